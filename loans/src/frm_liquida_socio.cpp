/*
 * Settles a member's account: it adds up what is to be returned, lists what the member owes and
 * records the settlement. init refuses members who cannot be settled, then fills both grids and
 * their totals. liquidar depends on that state, sending the displayed total and, if the box is
 * ticked, walking the debt grid to open a payment screen for each row. The settlement is recorded
 * before any debt is collected, and the debts paid are then discounted from it.
 */
#include "loans/frm_liquida_socio.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "comunes.h"
#include "loans/auxecon.h"
#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/mensajes.h"

namespace loans {

frm_liquida_socio::frm_liquida_socio(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Liquidación de Socio"));
    grdmontos = control(new ui::grddatos(this), "grdmontos");
    txttotal = control(new ui::txtnumdec(5, 2, this), "txttotal", true);
    grddeudas = control(new ui::grddatos(this), "grddeudas");
    txtdeudas = control(new ui::txtnumdec(5, 2, this), "txtdeudas", true);
    chkcobrar = control(new ui::chk(QStringLiteral("Procesar Cobro de Deuda con Saldo a Devolver"), this), "chkcobrar");
    btnliquidar = control(new ui::btn(QStringLiteral("&Liquidar"), this), "btnliquidar");
    auto* f1 = new QFormLayout;
    f1->addRow(QStringLiteral("Total Calculo de Montos  Devolver"), txttotal);
    auto* f2 = new QFormLayout;
    f2->addRow(QStringLiteral("Total Deudas"), txtdeudas);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdmontos);
    v->addLayout(f1);
    v->addWidget(grddeudas);
    v->addLayout(f2);
    v->addWidget(chkcobrar);
    v->addWidget(btnliquidar, 0, Qt::AlignRight);
    connect(btnliquidar, &QPushButton::clicked, this, [this] { liquidar(); });
}

bool frm_liquida_socio::init(const ui::Argumentos& args) {
    id_socio_ = args.at(0).texto().trimmed();
    if (id_socio_.isEmpty()) return false;
    const datos::Generales g;
    const auto p = datos::AuxEcon().registro_a_objeto(QStringLiteral("gen_personas"), id_socio_);
    if (!p) return false;
    // A person can be on file without being a member, so finding the record is not enough.
    if (p->get(QStringLiteral("socio")).entero() == 0) {
        zv::mensajes().aviso(QStringLiteral("El registro seleccionado no es socio"));
        return false;
    }
    const auto puestos = g.obtener_puestos_asignados_x_socio(id_socio_);
    if (!puestos) return false;
    if (*puestos > zv::Decimal(0)) {
        zv::mensajes().aviso(QStringLiteral(
            "No se puede previsualizar o generar la liquidación de Socio por que el socio tiene puestos aun asignados"));
        return false;
    }
    const auto fila = g.liqidasocio_obtener_x_id(id_socio_);
    if (!fila) return false;
    // A row whose monto_liquida is zero does not count as a settlement. It lets the form go on and
    // supplies the accumulated amount for the first line below.
    if (!fila->vacio() && fila->valor(0, "monto_liquida").numero() > zv::Decimal(0)) {
        zv::mensajes().aviso(QStringLiteral("Ya Existe liquidación de este Socio"));
        return false;
    }
    const auto montos = g.liquida_montos_devolver(id_socio_);
    const auto deudas = g.deudas_socio_liquida(id_socio_);
    if (!montos || !deudas) return false;
    zv::Cursor lineas(QStringLiteral("qMontos"),
                      {{QStringLiteral("desc_concepto")}, {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2}});
    // The accumulated amount always gets a line, at zero when there is no row. With 100.00
    // accumulated and two concepts of 20.00 and 30.00, the grid has three lines and the total is
    // 150.00.
    lineas.agregar_fila({QStringLiteral("ACUMULADO A DICIEMBRE DEL 2023"),
                         zv::Valor(fila->vacio() ? zv::Decimal(0) : fila->valor(0, "monto_acumulado").numero())});
    // Only the concepts are numbered, starting at 1.
    for (int i = 0; i < montos->num_filas(); ++i)
        lineas.agregar_fila({QStringLiteral("%1 %2").arg(i + 1).arg(montos->valor(i, "desc_concepto").texto().trimmed()),
                             montos->valor(i, "monto")});
    // The sum has to be taken before the next statement, since lineas is moved into the grid and
    // must not be read afterwards.
    txttotal->set_valor(lineas.sumar(QStringLiteral("monto")));
    grdmontos->set_cursor(std::move(lineas));
    grdmontos->set_encabezados({QStringLiteral("Descripción"), QStringLiteral("Monto")});
    grdmontos->modelo().set_decimales(1, 2);
    txtdeudas->set_valor(deudas->sumar(QStringLiteral("saldo")));
    grddeudas->set_cursor(*deudas);
    grddeudas->set_encabezados({QStringLiteral("Puesto"), QStringLiteral("Orden Cobro"), QStringLiteral("Fecha de Emisión"),
                                QStringLiteral("Periodo"), QStringLiteral("Monto")});
    grddeudas->modelo().set_decimales(4, 2);
    chkcobrar->setChecked(false);
    // With a debt total of zero the box stays locked and unticked, so liquidar skips the
    // collection loop.
    chkcobrar->setEnabled(txtdeudas->valor() != zv::Decimal(0));
    return true;
}

void frm_liquida_socio::liquidar() {
    const datos::AuxEcon aux;
    // If the settlement cannot be recorded, no payment screen opens and the form stays open.
    if (!aux.liquidar_socio(id_socio_, txttotal->valor(), hoy())) return;
    if (chkcobrar->isChecked()) {
        // The loop walks a local cursor rather than asking the grid for its own while other
        // screens are open.
        const zv::Cursor deudas = grddeudas->cursor();
        for (int i = 0; i < deudas.num_filas(); ++i) {
            // The screens open one after another in grid order. With debts of 40.00 and 25.00, if
            // the first gives S and the second does not, a single discount of 40.00 is sent.
            const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_generar_comprobante_pago"),
                                                   {deudas.valor(i, "id_registro").texto().trimmed()}, this);
            // Only an order paid whole lowers what is owed, by its balance as listed.
            if (r.es_texto() && r.texto() == QLatin1String("S"))
                aux.descontar_liquidacion(id_socio_, deudas.valor(i, "saldo").numero());
        }
    }
    // Also reached when some debts were left unpaid, because the settlement itself is already
    // recorded.
    zv::mensajes().aviso(QStringLiteral("Liquidación de Socio efectuada"));
    cerrar();
}

}  // namespace loans
