#include "reports/frm_resumen_documento.h"

#include "rango_fechas.h"
#include "ui/pantallas.h"

namespace reports {

frm_resumen_documento::frm_resumen_documento(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Resumen "));
    detalle::armar_rango(this, txtdesde, txthasta, btngenerar, QStringLiteral("btngenerar"), QStringLiteral("&Generar"));
    resize(320, 130);
    connect(btngenerar, &QPushButton::clicked, this, [this] { generar(); });
}

void frm_resumen_documento::generar() {
    const auto desde = txtdesde->fecha_caja();
    const auto hasta = txthasta->fecha_caja();
    if (!desde || !hasta || *desde > *hasta) return;
    // The summary is a program of the registry (the cash-desk prints register it); it has said
    // "No existe información a mostrar" itself when the range holds nothing, and the screen closes.
    ui::ejecutar_programa(QStringLiteral("docemitidos_x_periodo_resumen"), {zv::Valor(*desde), zv::Valor(*hasta)});
    cerrar();
}

}  // namespace reports
