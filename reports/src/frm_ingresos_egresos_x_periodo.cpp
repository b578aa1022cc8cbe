/*
 * Splits the issued document lines of one period into income and expense, each totalled by
 * concept. generar reads all the lines once and calls agrupar twice on them, leaving the results
 * in ingresos_ and egresos_. init has to prepare the period combo first, since its value drives
 * the filter.
 */
#include "reports/frm_ingresos_egresos_x_periodo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/ctrs_especificos.h"
#include "reports/gerencia.h"
#include "zentavo/contexto.h"

namespace reports {

frm_ingresos_egresos_x_periodo::frm_ingresos_egresos_x_periodo(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_ingresos_egresos_x_periodo"));
    setModal(false);
    cmbperiodo = new members::cmbperiodo(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    btngenerar = new ui::btn(this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* h = new QHBoxLayout;
    h->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), this));
    h->addWidget(cmbperiodo, 1);
    h->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(h);
    connect(btngenerar, &QPushButton::clicked, this, &frm_ingresos_egresos_x_periodo::generar);
}

bool frm_ingresos_egresos_x_periodo::init(const ui::Argumentos&) {
    cmbperiodo->preparar();
    return true;
}

// Filters first and groups afterwards, so other periods and the opposite movement type never reach
// the totals. Two lines of one concept with 50 and 30 become a single row with 80.
zv::Cursor frm_ingresos_egresos_x_periodo::agrupar(const zv::Cursor& lineas, const QString& periodo, const QString& tipo) {
    zv::Cursor g = lineas
                       .filtrar([&](const zv::Cursor& c, int f) {
                           return c.valor(f, QStringLiteral("perejecuta")).texto().trimmed() == periodo &&
                                  c.valor(f, QStringLiteral("tipo_movim")).texto().trimmed() == tipo;
                       })
                       .agrupar({QStringLiteral("id_concepto"), QStringLiteral("desc_concepto")}, {QStringLiteral("total")});
    // The flag asks for descending order, which puts the concept with the largest total first.
    g.ordenar({{QStringLiteral("total"), true}});
    return g;
}

void frm_ingresos_egresos_x_periodo::generar() {
    zv::ctx().avisos->aviso_pasajero(QStringLiteral("Obteniendo Información para el reporte"));
    const auto lineas = datos::Gerencia().todos_documentos_emitidos();
    // When the read fails, both members keep the results of the previous run.
    if (!lineas) return;
    // With no period chosen no line is kept.
    const QString periodo = cmbperiodo->value().trimmed();
    ingresos_ = agrupar(*lineas, periodo, QStringLiteral("I"));
    egresos_ = agrupar(*lineas, periodo, QStringLiteral("E"));
}

}  // namespace reports
