/*
 * Lets the user find an income concept by typing part of its name and, on a double click, requests
 * its Excel report between two periods. init loads the concepts into conceptos_, buscar searches
 * that copy at each change of the text without a new query, and generar checks the choices before
 * handing them on. Until init has run, a search has nothing to find.
 */
#include "reports/frm_reporte_ingresos_x_conceptos.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace reports {

using zv::Valor;

frm_reporte_ingresos_x_conceptos::frm_reporte_ingresos_x_conceptos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Reporte de Emisión  Cobro y Saldo de Conceptos por Periodo"));
    txtbuscar = new ui::txt(this);
    txtbuscar->setObjectName(QStringLiteral("txtbuscar"));
    lstconceptos = new ui::lst(this);
    lstconceptos->setObjectName(QStringLiteral("lstconceptos"));
    cmbdesde = new members::cmbperiodo(this);
    cmbdesde->setObjectName(QStringLiteral("cmbdesde"));
    cmbhasta = new members::cmbperiodo(this);
    cmbhasta->setObjectName(QStringLiteral("cmbhasta"));
    auto* periodos = new QGridLayout;
    periodos->addWidget(new QLabel(QStringLiteral("Desde"), this), 0, 0);
    periodos->addWidget(cmbdesde, 0, 1);
    periodos->addWidget(new QLabel(QStringLiteral("Hasta"), this), 0, 2);
    periodos->addWidget(cmbhasta, 0, 3);
    periodos->setColumnStretch(1, 1);
    periodos->setColumnStretch(3, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Seleccione Concepto"), this));
    v->addWidget(txtbuscar);
    v->addWidget(lstconceptos, 1);
    v->addLayout(periodos);
    v->addWidget(new QLabel(QStringLiteral("Doble clic sobre el concepto para generar el archivo Excel"), this));
    resize(560, 420);
    connect(txtbuscar, &QLineEdit::textChanged, this, [this](const QString& t) { buscar(t); });
    connect(lstconceptos, &QListWidget::itemDoubleClicked, this, [this] { generar(); });
}

bool frm_reporte_ingresos_x_conceptos::init(const ui::Argumentos&) {
    // A fresh cursor each time keeps concepts from piling up if init runs again. If the read fails
    // it stays empty and the form still opens, with searches that find nothing.
    conceptos_ = zv::Cursor(zv::generar_nombre_cursor(), {{QStringLiteral("desc_larga")}, {QStringLiteral("id_concepto")}});
    if (const auto cur = datos::Caja().concepto_listado()) {
        for (int f = 0; f < cur->num_filas(); ++f) {
            // Only concepts flagged with 1 in ingreso are offered.
            if (cur->valor(f, QStringLiteral("ingreso")).entero() != 1) continue;
            conceptos_.agregar_fila({Valor(cur->valor(f, QStringLiteral("desc_larga")).texto().trimmed()),
                                     Valor(cur->valor(f, QStringLiteral("id_concepto")).texto().trimmed())});
        }
        // Sorted once here, so the matches that buscar adds in cursor order come out
        // alphabetically.
        conceptos_.ordenar({{QStringLiteral("desc_larga")}});
    }
    txtbuscar->clear();
    // Needed as well as the clear above: a box that is already empty emits no textChanged, so
    // buscar would not run to empty the list.
    lstconceptos->limpiar();
    return true;
}

void frm_reporte_ingresos_x_conceptos::buscar(const QString& texto) {
    lstconceptos->limpiar();
    const QString t = texto.trimmed();
    // A blank search leaves the list empty instead of showing every concept.
    if (t.isEmpty()) return;
    for (int f = 0; f < conceptos_.num_filas(); ++f) {
        const QString desc = conceptos_.valor(f, 0).texto();
        // The text may appear anywhere and in either case: "agu" finds "Consumo de Agua". The id
        // travels as the entry's value, which generar reads back.
        if (desc.contains(t, Qt::CaseInsensitive)) lstconceptos->agregar(desc, conceptos_.valor(f, 1).texto());
    }
}

void frm_reporte_ingresos_x_conceptos::generar() {
    const QString concepto = lstconceptos->value();
    // Without a selected concept the request is dropped silently, unlike the period checks, which
    // tell the user what is lacking.
    if (concepto.isEmpty()) return;
    auto& msg = zv::mensajes();
    const QString desde = cmbdesde->value().trimmed(), hasta = cmbhasta->value().trimmed();
    if (desde.isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione periodo de inicio a consultar"));
        return;
    }
    if (hasta.isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione periodo de fin del periodo a consultar"));
        return;
    }
    // Periods are compared as numbers, so "202401" to "202312" is refused, while equal periods are
    // accepted and give a range of one.
    if (desde.toLongLong() > hasta.toLongLong()) {
        msg.aviso(QStringLiteral("Error de seleccion de periodo"));
        return;
    }
    datos::Reportes().excel_consilidado_ingresos_persona_periodo(concepto, desde, hasta);
}

}  // namespace reports
