/*
 * Modal dialog that previews a person's receipt history. init runs first: it fetches the lines
 * once, keeps them in lineas_ and offers their years. generar then filters that stored copy,
 * without a new query, and closes the dialog.
 */
#include "reports/frm_rptresumenpersona.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "billing/caja.h"
#include "plataforma/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace reports {

frm_rptresumenpersona::frm_rptresumenpersona(QWidget* padre) : form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Imprimir Historico"));
    cmbanio = new ui::cmb(this);
    cmbanio->setObjectName(QStringLiteral("cmbanio"));
    chksaldo = new ui::chk(QStringLiteral("Mostrar solo Saldo Deudor"), this);
    chksaldo->setObjectName(QStringLiteral("chksaldo"));
    btngenerar = new ui::btn(QStringLiteral("Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Generar Desde"), this), 0, 0);
    g->addWidget(cmbanio, 0, 1);
    g->addWidget(chksaldo, 1, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(abajo);
    connect(btngenerar, &QPushButton::clicked, this, &frm_rptresumenpersona::generar);
}

// Needs the person's identifier as first argument. Returns false when it is blank, the query fails
// or there are no lines; only the last case shows a notice here.
bool frm_rptresumenpersona::init(const ui::Argumentos& args) {
    const QString id = args.at(0).texto().trimmed();
    if (id.isEmpty()) return false;
    auto lineas = datos::Caja().detalle_emitido_cobrado_x_persona(id);
    if (!lineas) return false;
    if (lineas->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No hay Registros a mostrar"));
        return false;
    }
    // Moved rather than copied, so lineas must not be read after this; the loop below uses
    // lineas_.
    lineas_ = std::move(*lineas);
    lineas_.set_nombre(QStringLiteral("qRptDatos"));
    QStringList anios;
    for (int i = 0; i < lineas_.num_filas(); ++i) {
        const QString a = lineas_.valor(i, QStringLiteral("anio")).texto().trimmed();
        if (!a.isEmpty() && !anios.contains(a)) anios << a;
    }
    // Newest year first, compared as numbers.
    std::sort(anios.begin(), anios.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& a : anios) cmbanio->agregar(a, a);
    cmbanio->setCurrentIndex(-1);
    // A single year is chosen and locked.
    if (anios.size() == 1) {
        cmbanio->set_value(anios.front());
        cmbanio->setEnabled(false);
    }
    return true;
}

// Keeps the lines from the given year on and, if asked, only those with a balance above zero. A
// blank year becomes 0, which means no limit; with 2022, lines of 2021 drop out and those of 2022
// stay.
zv::Cursor frm_rptresumenpersona::filas(const zv::Cursor& lineas, const QString& desde, bool solo_deudor) {
    const int anio = desde.trimmed().toInt();
    zv::Cursor c = lineas.filtrar([&](const zv::Cursor& l, int i) {
        if (anio > 0 && l.valor(i, QStringLiteral("anio")).texto().trimmed().toInt() < anio) return false;
        return !solo_deudor || l.valor(i, QStringLiteral("saldo")).numero() > zv::Decimal(0);
    });
    // The result gets the same cursor name as lineas_, set explicitly on what goes to the report.
    c.set_nombre(QStringLiteral("qRptDatos"));
    return c;
}

// A year is not required: with none chosen, the whole history is previewed.
void frm_rptresumenpersona::generar() {
    reportes::vista_previa(QStringLiteral("Rpt_Detallado_Asociado"), filas(lineas_, cmbanio->value(), chksaldo->isChecked()));
    cerrar();
}

}  // namespace reports
