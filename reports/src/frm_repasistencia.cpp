/*
 * Asks for two dates and runs the attendance report for that range.
 */
#include "reports/frm_repasistencia.h"

#include "rango_fechas.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"

namespace reports {

frm_repasistencia::frm_repasistencia(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Reporte de Asistencia"));
    setModal(false);
    // Has to come before the connect below, which needs btngenerar.
    detalle::armar_rango(this, txtdesde, txthasta, btngenerar, QStringLiteral("btngenerar"), QStringLiteral("&Generar"));
    resize(340, 130);
    connect(btngenerar, &QPushButton::clicked, this, [this] { generar(); });
}

void frm_repasistencia::generar() {
    const auto desde = txtdesde->fecha_caja();
    const auto hasta = txthasta->fecha_caja();
    // The dates are checked one at a time, so if both are absent only the initial one is asked
    // for. The form stays open after a message and after the report.
    if (!desde) {
        zv::mensajes().aviso(QStringLiteral("Ingrese fecha Inicial"));
        return;
    }
    if (!hasta) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Fecha Final"));
        return;
    }
    datos::Reportes().generar_registro_asistencia(*desde, *hasta);
}

}  // namespace reports
