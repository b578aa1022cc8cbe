/*
 * Asks the user for an existing file or folder through a replaceable service. pedir_archivo and
 * pedir_carpeta pack their arguments into a request and pass it to the installed service, a Qt
 * dialog unless instalar_dialogos has put in another. An empty string is the answer when nothing
 * was chosen. DialogosGuion answers from a prepared queue, so screens can run without a display.
 */
#include "ui/dialogos_archivo.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "zentavo/contexto.h"

namespace ui {

namespace {

class DialogosQt : public ServicioDialogos {
public:
    QString pedir(const PedidoDialogo& p) override {
        // A dialog that nobody can see would wait for ever.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            qWarning("Sin pantalla no se abre ningún diálogo de archivos: falta instalar ui::DialogosGuion");
            return QString();
        }
        QString inicio = p.inicio;
        // Without a given start the dialog opens in the program's folder, or in the current one if
        // that is not set.
        if (inicio.isEmpty()) inicio = zv::ctx().carpeta_programa.isEmpty() ? QDir::currentPath() : zv::ctx().carpeta_programa;
        QFileDialog d(QApplication::activeWindow(), p.titulo.isEmpty() ? p.texto : p.titulo, inicio);
        if (p.carpeta) {
            d.setFileMode(QFileDialog::Directory);
            d.setOption(QFileDialog::ShowDirsOnly, true);
        } else {
            d.setFileMode(QFileDialog::ExistingFile);
            if (!p.extension.isEmpty()) {
                // "pdf" without a text gives the filter "PDF (*.pdf *.PDF)".
                const QString e = p.extension.trimmed();
                // Extensions compare case-blind, as on the system the files come from.
                d.setNameFilter(QStringLiteral("%1 (*.%2 *.%3)")
                                    .arg(p.texto.trimmed().isEmpty() ? e.toUpper() : p.texto.trimmed(), e.toLower(),
                                         e.toUpper()));
            }
        }
        if (!p.boton.isEmpty()) d.setLabelText(QFileDialog::Accept, p.boton);
        if (!p.texto.isEmpty()) d.setLabelText(QFileDialog::FileName, p.texto);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        return QDir::toNativeSeparators(d.selectedFiles().constFirst());
    }
};

std::shared_ptr<ServicioDialogos>& servicio() {
    // One service for the whole process, created on first use.
    static std::shared_ptr<ServicioDialogos> s = std::make_shared<DialogosQt>();
    return s;
}

}  // namespace

QString DialogosGuion::pedir(const PedidoDialogo& pedido) {
    // The request is kept even when no answer is left, so it can be inspected later; running out
    // of answers looks like a cancelled dialog.
    pedidos_.push_back(pedido);
    if (respuestas_.empty()) return QString();
    QString r = respuestas_.front();
    respuestas_.pop_front();
    return r;
}

QString pedir_archivo(const QString& extension, const QString& texto, const QString& titulo, const QString& boton) {
    PedidoDialogo p;
    p.extension = extension.trimmed();
    p.texto = texto;
    p.titulo = titulo;
    p.boton = boton;
    return servicio()->pedir(p);
}

QString pedir_carpeta(const QString& texto, const QString& titulo, const QString& inicio) {
    PedidoDialogo p;
    p.carpeta = true;
    p.texto = texto;
    p.titulo = titulo;
    p.inicio = inicio;
    return servicio()->pedir(p);
}

std::shared_ptr<ServicioDialogos> instalar_dialogos(std::shared_ptr<ServicioDialogos> s) {
    std::shared_ptr<ServicioDialogos> previo = servicio();
    // Null brings back the Qt dialogs. The previous service is returned so that the caller can
    // reinstall it.
    servicio() = s ? std::move(s) : std::make_shared<DialogosQt>();
    return previo;
}

}  // namespace ui
