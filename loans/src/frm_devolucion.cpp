/*
 * Shows the settlements awaiting payment and pays them out in full or in part. Double-clicking a
 * row hands its member id to the payment form, whose init loads the balance and the receipt series
 * and whose registrar checks the entry and stores the payment. The balance read in init is the
 * ceiling that registrar applies, so init has to succeed before a payment can be made. Back in the
 * list, the rows are fetched again unless the payment form gave false or X.
 */
#include "loans/frm_devolucion.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/ctrs_caja.h"
#include "comunes.h"
#include "loans/auxecon.h"
#include "members/ctrs_contenedores.h"
#include "members/generales.h"
#include "reports/reportes.h"
#include "ui/pantallas.h"
#include "zentavo/mensajes.h"

namespace loans {

// ---------------------------------------------------------------- the pending list

frm_lista_liquidaciones_deudas::frm_lista_liquidaciones_deudas(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Liquidaciones de Socios Pendiente de Pago"));
    grdliquidaciones = control(new ui::grddatos(this), "grdliquidaciones");
    btnimprimir = control(new ui::btn(QStringLiteral("Imprimir Listado"), this), "btnimprimir");
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdliquidaciones);
    v->addWidget(btnimprimir, 0, Qt::AlignRight);
    connect(grdliquidaciones, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { pagar(i.row()); });
    connect(btnimprimir, &QPushButton::clicked, this, [this] {
        // The list is fetched again before printing, and a failed fetch cancels the report.
        if (cargar()) datos::Reportes().lista_deudas_liquida();
    });
}

bool frm_lista_liquidaciones_deudas::init(const ui::Argumentos&) { return cargar(); }

// The grid is replaced only after the query succeeds, so a failure leaves the earlier rows in
// place. The result serves both as the outcome of init and as the go-ahead for printing.
bool frm_lista_liquidaciones_deudas::cargar() {
    auto c = datos::Generales().liquidaciones_adeuda();
    if (!c) return false;
    grdliquidaciones->set_cursor(std::move(*c));
    grdliquidaciones->set_encabezados({QStringLiteral("Id. Liquidación"), QStringLiteral("Fecha Liquidación"),
                                       QStringLiteral("Socio"), QStringLiteral("Monto Liquidación"), QStringLiteral("Saldo")});
    grdliquidaciones->set_anchos({100, 110, 260, 110, 100, 0});
    // Columns count from zero: 3 is the settlement amount and 4 the balance.
    grdliquidaciones->modelo().set_decimales(3, 2);
    grdliquidaciones->modelo().set_decimales(4, 2);
    if (grdliquidaciones->cursor().num_filas() > 0) grdliquidaciones->set_fila_actual(0);
    return true;
}

void frm_lista_liquidaciones_deudas::pagar(int fila) {
    // An invalid QModelIndex has row -1, which must not reach the cursor.
    if (fila < 0) return;
    const QString id = grdliquidaciones->cursor().valor(fila, "id_socio").texto().trimmed();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_pago_devolucion"), {id}, this);
    // A stored payment changes the balance, and a fully paid settlement may leave the list, so the
    // query is run again.
    if (!ui::es_falso(r) && !ui::es_x(r)) cargar();
}

// ---------------------------------------------------------------- the refund

frm_pago_devolucion::frm_pago_devolucion(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Pago de Devolución de Conceptos Ahorro"));
    cntserie = control(members::cntserie::crear(QStringLiteral("E"), this), "cntserie");
    cmbfondo = control(new billing::cmbfonop(this), "cmbfondo");
    cmbseriedoc = control(new ui::cmb(this), "cmbseriedoc");
    feccobro = control(new ui::cntfecha(this), "feccobro");
    txtmonto = control(new ui::txtnumdec(5, 2, this), "txtmonto");
    btnregistrar = control(new ui::btn(QStringLiteral("Registrar Egreso"), this), "btnregistrar");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Orden de Pago"), cntserie);
    f->addRow(QStringLiteral("Fondo de Operaciones"), cmbfondo);
    f->addRow(QStringLiteral("Serie Emitir"), cmbseriedoc);
    f->addRow(QStringLiteral("Fecha de Cobro"), feccobro);
    f->addRow(QStringLiteral("Monto a Pagar"), txtmonto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
}

bool frm_pago_devolucion::init(const ui::Argumentos& args) {
    // X stands until registrar stores a payment and puts the document id here, which lets the list
    // tell a payment from a form that was merely closed.
    retorno = QStringLiteral("X");
    id_socio_ = args.at(0).texto().trimmed();
    if (id_socio_.isEmpty()) return false;
    const auto l = datos::AuxEcon().registro_a_objeto(QStringLiteral("gen_liquida_socio"), id_socio_);
    if (!l) return false;
    // Read once on opening and not refreshed before the payment is sent.
    saldo_ = l->get(QStringLiteral("saldo_liquida")).numero();
    const auto series = datos::Contabilidad().listado_series_documento();
    if (!series) return false;
    // Parameter cja20 holds the document type whose series may be used; series of other types are
    // left out.
    const QString tipo = parametro_texto("cja20");
    for (int i = 0; i < series->num_filas(); ++i)
        if (series->valor(i, "id_documento").texto().trimmed() == tipo)
            cmbseriedoc->agregar(series->valor(i, "serie").texto().trimmed(), series->valor(i, "id_serie").texto().trimmed());
    // The first matching series is selected, or none if nothing matched, and the box is locked so
    // that the user cannot switch to another.
    cmbseriedoc->setCurrentIndex(cmbseriedoc->count() > 0 ? 0 : -1);
    cmbseriedoc->setEnabled(false);
    feccobro->mostrar_fecha(hoy());
    return true;
}

void frm_pago_devolucion::registrar() {
    const zv::Decimal monto = txtmonto->valor();
    // The chain stops at the first unmet condition, so the user gets one message at a time. With a
    // balance of 150.00, an amount of 150.00 passes and 150.01 is refused.
    const QString falta =
        cmbfondo->value().isEmpty() ? QStringLiteral("Seleccione Fondo de Operaciones afectado para el pago de la devolucion")
        : monto == zv::Decimal(0)   ? QStringLiteral("Debe de ingresar un Monto a Pagar")
        : monto < zv::Decimal(0)    ? QStringLiteral("El monto a pagar debe ser mayor a 0.00")
        : monto > saldo_            ? QStringLiteral("Debe de Inresar un monto no mayor al que se adeuda")
        : cntserie->CmbSerie->value().isEmpty() ? QStringLiteral("Seleccione la serie de la orden de pago")
                                                : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    // The collection date falls back to today when the date control yields no value. Today is also
    // sent separately as the last field, so the two dates can differ.
    const auto r = datos::AuxEcon().pagar_devolucion({id_socio_, feccobro->fecha_caja().value_or(hoy()),
                                                      cntserie->CmbSerie->value(), cmbfondo->value(), cmbseriedoc->value(),
                                                      monto, usuario(), hoy()});
    // Without a result row the form stays open with the entry intact and retorno still at X.
    if (!r || r->vacio()) return;
    const QString doc = r->valor(0, "id_documento").texto().trimmed();
    // Set before the print question, so the caller learns of the payment whichever answer is
    // given.
    retorno = doc;
    if (zv::mensajes().preguntar(QStringLiteral("Egreso Registrado, ¿Desea Imprimir el Recibo de Egreso?")))
        datos::Reportes().recibo_egreso_caja(doc);
    cerrar();
}

}  // namespace loans
