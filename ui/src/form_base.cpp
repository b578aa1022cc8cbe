/*
 * Gives dialogs one closing path: buttons, Escape and the close box all end in done(), which runs
 * paso_cierre() the first time only. pedir_cierre() and reject() ask confirmar_cierre() first,
 * while cerrar() closes without asking.
 */
#include "ui/form_base.h"

#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>

#include "zentavo/contexto.h"

namespace ui {

namespace {

QIcon icono_programa() {
    // Built on the first call and kept, so a missing file stays a null icon until the program
    // ends.
    static const QIcon icono = [] {
        const QString ruta = zv::ruta_programa(QStringLiteral("Graficos/Iconos/SISTICONO.ICO"));
        return QFileInfo::exists(ruta) ? QIcon(ruta) : QIcon();
    }();
    return icono;
}

}  // namespace

form_base::form_base(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Formulario Base"));
    setModal(true);
    const QIcon icono = icono_programa();
    if (!icono.isNull()) setWindowIcon(icono);
}

form_base::~form_base() = default;

bool form_base::init(const Argumentos&) { return true; }

void form_base::set_sin_cierre(bool si) {
    sin_cierre_ = si;
    Qt::WindowFlags f = windowFlags();
    f.setFlag(Qt::WindowCloseButtonHint, !si);
    f.setFlag(Qt::WindowSystemMenuHint, !si);
    // Qt hides a visible widget when its flags change, so call this before showing the dialog.
    setWindowFlags(f);
}

void form_base::cerrar() {
    if (!cerrado_) done(QDialog::Accepted);
}

void form_base::pedir_cierre() {
    if (cerrado_ || !confirmar_cierre()) return;
    cerrar();
}

// Escape and the close box (QDialog's close event rejects).
void form_base::reject() {
    if (sin_cierre_) return;
    if (!cerrado_ && !confirmar_cierre()) return;
    QDialog::reject();
}

void form_base::done(int resultado) {
    if (!cerrado_) {
        // Set before paso_cierre(), so a done() reached from inside that step does not run it
        // twice.
        cerrado_ = true;
        paso_cierre();
    }
    QDialog::done(resultado);
}

void form_base::paso_cierre() {
    if (reconstruye_menu_) reconstruir_menu_si_procede();
}

void form_base::reconstruir_menu_si_procede() {
    const zv::Contexto& c = zv::ctx();
    if (c.lproduccion && c.reconstruir_menu) c.reconstruir_menu();
}

void form_base::keyPressEvent(QKeyEvent* e) {
    // A plain Return moves on like Tab; QDialog would press the default button instead.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        focusNextChild();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace ui
