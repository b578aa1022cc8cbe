/*
 * Offers a single button that asks for the report of stalls by member or tenant.
 */
#include "reports/frm_rpt_socio_puesto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "reports/reportes.h"

namespace reports {

// The label, button and layout belong to the form through Qt's parent chain, which deletes them
// with it.
frm_rpt_socio_puesto::frm_rpt_socio_puesto(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Impresión de Reporte"));
    auto* etiqueta = new QLabel(QStringLiteral("Impresión de Asignación Puestos / Socio - Arrendatario"), this);
    btnimprimir = new ui::btn(QStringLiteral("&Imprimir"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnimprimir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(etiqueta);
    v->addLayout(botones);
    connect(btnimprimir, &QPushButton::clicked, this, [this] { imprimir(); });
}

// There is no input to check, so the click goes straight to the report.
void frm_rpt_socio_puesto::imprimir() { datos::Reportes().reporte_puestos_x_socio(); }

}  // namespace reports
