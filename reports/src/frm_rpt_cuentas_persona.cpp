/*
 * Asks for a date range and, once both dates are present and in order, asks for the report of
 * receipts per person.
 */
#include "reports/frm_rpt_cuentas_persona.h"

#include "rango_fechas.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"

namespace reports {

frm_rpt_cuentas_persona::frm_rpt_cuentas_persona(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Reporte de Recibos Emitidos por Periodo por Persona"));
    setModal(false);
    // Must come before the connect below, which needs the button.
    detalle::armar_rango(this, txtdesde, txthasta, btnimprimir, QStringLiteral("btnimprimir"), QStringLiteral("&Imprimir"));
    resize(560, 130);  // the whole title shows
    connect(btnimprimir, &QPushButton::clicked, this, [this] { imprimir(); });
}

void frm_rpt_cuentas_persona::imprimir() {
    const auto desde = txtdesde->fecha_caja();
    const auto hasta = txthasta->fecha_caja();
    // The order of the tests matters: both dates are known to exist before they are compared.
    // Equal dates pass, giving a range of one day.
    const QString falta = !desde               ? QStringLiteral("Ingrese Inicio de Rango")
                          : !hasta             ? QStringLiteral("Ingrese Fin de Rango")
                          : *desde > *hasta    ? QStringLiteral("Error de Fechas")
                                               : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    datos::Reportes().cuentas_x_persona(*desde, *hasta);
}

}  // namespace reports
