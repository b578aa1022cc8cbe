/*
 * Dialogs that charge an existing order. frm_generar_comprobante_pago issues one voucher for the
 * items the user marks, and can go on with the rest. frm_procesar_cobro goes through the voucher
 * types the order calls for and opens frm_recibe_dinero for each, to get the series, the fund and
 * the cash received. Those two talk through a shared record, in which Procesado = "S" means that
 * the payment was confirmed. The two order screens start with retorno at "X" and change it to "S"
 * when their work is through.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja_abierta.h"
#include "billing/frm_comprobantes_anteriores.h"
#include "billing/objeto_dialogo.h"
#include "members/generales.h"
#include "ordenes_comun.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace billing {

using zv::Decimal;
using zv::Valor;

namespace {

void aviso(const char* t) { zv::mensajes().aviso(QString::fromUtf8(t)); }
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }

ui::txt* solo_lectura(const char* nombre, QWidget* padre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(true);
    return t;
}

}  // namespace

// ---------------------------------------------------------------- frm_generar_comprobante_pago

frm_generar_comprobante_pago::frm_generar_comprobante_pago(QWidget* padre) : frm_comprobante_base(padre) {
    setWindowTitle(QStringLiteral("Emisión de Comprobante"));
    setModal(true);
    txtidpersona = solo_lectura("txtidpersona", this);
    txtdni = solo_lectura("txtdni", this);
    txtruc = solo_lectura("txtruc", this);
    txtnombres = solo_lectura("txtnombres", this);
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    grdlineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chktodos = new ui::chk(QStringLiteral("Seleccionar Todos"), this);
    chktodos->setObjectName(QStringLiteral("chktodos"));
    // A click on any cell of a row marks or unmarks it, not just one on the check column.
    connect(grdlineas, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(chktodos, &QCheckBox::clicked, this, &frm_generar_comprobante_pago::marcar_todos);
    connect(btnemitir, &QPushButton::clicked, this, &frm_generar_comprobante_pago::emitir_comprobante);

    auto* p = new QGridLayout;
    p->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), this), 0, 0);
    p->addWidget(txtidpersona, 0, 1);
    p->addWidget(new ui::etiqueta(QStringLiteral("D.N.I."), this), 0, 2);
    p->addWidget(txtdni, 0, 3);
    p->addWidget(new ui::etiqueta(QStringLiteral("R.U.C."), this), 0, 4);
    p->addWidget(txtruc, 0, 5);
    p->addWidget(new ui::etiqueta(QStringLiteral("Nombres y Apellidos"), this), 1, 0);
    p->addWidget(txtnombres, 1, 1, 1, 5);
    auto* t = new QGridLayout;
    t->addWidget(chktodos, 0, 0);
    t->addWidget(new ui::etiqueta(QStringLiteral("Total"), this), 0, 2);
    t->addWidget(txttotal, 0, 3);
    t->addWidget(cntdocseremitido1, 1, 0, 1, 4);
    t->addWidget(new ui::etiqueta(QStringLiteral("Fec. Emisión"), this), 2, 0);
    t->addWidget(cntfecha1, 2, 1);
    t->addWidget(new ui::etiqueta(QStringLiteral("Monto Recibido"), this), 3, 0);
    t->addWidget(txtrecibido, 3, 1);
    t->addWidget(btnigual, 3, 2);
    t->addWidget(new ui::etiqueta(QStringLiteral("Vuelto"), this), 4, 0);
    t->addWidget(txtvuelto, 4, 1);
    t->addWidget(new ui::etiqueta(QStringLiteral("Fondo de Operaciones"), this), 5, 0);
    t->addWidget(cmbfondo, 5, 1, 1, 3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(p);
    v->addWidget(grdlineas, 1);
    v->addLayout(t);
    v->addWidget(btnemitir, 0, Qt::AlignRight);
    resize(720, 560);
}

// Without an order id or without its items the screen does not open. retorno begins as "X", so
// closing early does not look like a finished charge.
bool frm_generar_comprobante_pago::init(const ui::Argumentos& args) {
    id_orden_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_orden_.isEmpty()) return false;
    retorno = Valor(QStringLiteral("X"));
    return cargar_lineas();
}

// Runs when the screen opens and again after a partial issue, so besides the pending items it also
// resets each voucher control to its starting state.
bool frm_generar_comprobante_pago::cargar_lineas() {
    const auto d = datos::Caja().item_x_facturar_x_idorden(id_orden_);
    if (!d) return false;
    zv::Cursor l(QStringLiteral("qItems"), {{QStringLiteral("sel"), zv::TipoColumna::Numero},
                                           {QStringLiteral("descripcion"), zv::TipoColumna::Texto},
                                           {QStringLiteral("saldo"), zv::TipoColumna::Numero, 16, 2},
                                           {QStringLiteral("id_registro"), zv::TipoColumna::Texto},
                                           {QStringLiteral("id_cabecera"), zv::TipoColumna::Texto},
                                           {QStringLiteral("id_concepto"), zv::TipoColumna::Texto}});
    for (int i = 0; i < d->num_filas(); ++i)
        l.agregar_fila({Valor(0), texto(*d, i, "desc_concepto"), d->valor(i, QStringLiteral("saldo")).numero(),
                        texto(*d, i, "id_registro"), texto(*d, i, "id_cabecera"), texto(*d, i, "id_concepto")});
    // The person's data is taken from the first row, which serves for the whole order.
    if (!d->vacio()) {
        txtidpersona->setText(texto(*d, 0, "id_persona"));
        txtdni->setText(texto(*d, 0, "numdni"));
        txtruc->setText(texto(*d, 0, "numruc"));
        txtnombres->setText(texto(*d, 0, "nomape"));
    }
    grdlineas->set_cursor(std::move(l));
    grdlineas->set_encabezados({QStringLiteral("Sel"), QStringLiteral("Descripción de Concepto"), QStringLiteral("Monto")});
    grdlineas->modelo().set_columna_check(0);
    grdlineas->modelo().set_decimales(2, 2);
    // The hidden columns carry the ids that emitir_comprobante needs for each line, so they have
    // to stay in the cursor.
    for (int col : {3, 4, 5}) grdlineas->setColumnHidden(col, true);
    chktodos->setChecked(false);
    // The loaded type goes together with the choice in the combo; otherwise afecto and
    // doc_requerido would still answer for the previous voucher.
    tipo.reset();
    cntdocseremitido1->CmbDocumento->set_value(QString());
    cntdocseremitido1->CmbSerie->limpiar();
    cntdocseremitido1->TxtCorrelativo->clear();
    txtrecibido->set_valor(Decimal(0));
    cmbfondo->set_value(QString());
    cntfecha1->mostrar_fecha(zv::ahora_estacion().date());
    // Nothing is marked after a load, so this brings the total and the change back to zero.
    sumar();
    return true;
}

// Adds up only the rows whose first column is 1: with balances of 50, 30 and 20 and the first and
// last marked, the total is 70. The change depends on the total, so it is updated at once.
void frm_generar_comprobante_pago::sumar() {
    txttotal->set_valor(lineas().sumar(QStringLiteral("saldo"), [](const zv::Cursor& c, int f) { return c.valor(f, 0).entero() == 1; }));
    calcular_vuelto();
}

// Switches the mark of one row between 0 and 1; a row number outside the list is ignored.
void frm_generar_comprobante_pago::marcar(int fila) {
    if (fila < 0 || fila >= lineas().num_filas()) return;
    grdlineas->modelo().modificar([fila](zv::Cursor& c) { c.set_valor(fila, 0, Valor(c.valor(fila, 0).entero() == 1 ? 0 : 1)); });
    sumar();
}

// Gives every row the state of the check box. It is connected to clicked, which setChecked does
// not emit, so the reset in cargar_lineas does not pass through here.
void frm_generar_comprobante_pago::marcar_todos() {
    const int v = chktodos->isChecked() ? 1 : 0;
    grdlineas->modelo().modificar([v](zv::Cursor& c) {
        for (int f = 0; f < c.num_filas(); ++f) c.set_valor(f, 0, Valor(v));
    });
    sumar();
}

// Issues one voucher for the marked rows, then closes if they were all there was or reloads what
// is left. At least one row with a balance has to be marked, as verificar refuses a total of zero.
void frm_generar_comprobante_pago::emitir_comprobante() {
    if (!verificar()) return;
    // This comes after verificar because the document required is known only once a type has been
    // chosen.
    if (doc_requerido() == QLatin1String("R") && txtruc->text().trimmed().isEmpty())
        return aviso("El Documento no se puede generar por que no cuenta con RUC");
    if (!caja_abierta_para_cobrar(cmbfondo->value())) return;
    datos::Caja::Comprobante c = comprobante();
    c.id_persona = txtidpersona->text().trimmed();
    c.numdni = txtdni->text().trimmed();
    c.numruc = txtruc->text().trimmed();
    c.razonsocial = txtnombres->text().trimmed();
    // The total is split without rounding, the same way as each line below, so the bases of the
    // lines add up to this subtotal except for the precision of the division.
    const DivisionIgv d = dividir_igv(c.total, afecto(), -1);
    c.subtotal = d.subtotal;
    c.impuesto = d.impuesto;
    const zv::Cursor& l = lineas();
    int marcadas = 0;
    for (int i = 0; i < l.num_filas(); ++i) {
        if (l.valor(i, 0).entero() != 1) continue;
        ++marcadas;
        const Decimal monto = l.valor(i, 2).numero();
        const DivisionIgv dl = dividir_igv(monto, afecto(), -1);
        // id_registro ties the line of the voucher to the item of the order that it pays.
        c.lineas.push_back({texto(l, i, "id_registro"), texto(l, i, "id_concepto"), texto(l, i, "descripcion"), dl.subtotal,
                            dl.impuesto, monto});
    }
    const auto r = emitir(c);
    if (!r) return;
    imprimir_con_eleccion(r->valor(0, 0).texto().trimmed());
    // With five rows listed and five marked, nothing is left and the screen closes with "S". With
    // three marked, it stays open on the remaining items and retorno keeps its "X".
    if (marcadas == l.num_filas()) {
        retorno = Valor(QStringLiteral("S"));
        return cerrar();
    }
    cargar_lineas();
}

// ---------------------------------------------------------------- frm_recibe_dinero

frm_recibe_dinero::frm_recibe_dinero(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Recepción de Efectivo"));
    setModal(true);
    txtdocumento = solo_lectura("txtdocumento", this);
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    txtmonto->setReadOnly(true);
    cmbserie = new ui::cmb(this);
    cmbserie->setObjectName(QStringLiteral("cmbserie"));
    cntfecha1 = new ui::cntfecha(ui::cntfecha::Diseno{.cargar_dia_hoy = true}, this);
    cntfecha1->setObjectName(QStringLiteral("cntfecha1"));
    cmbfondo = new cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    txtrecibido = new ui::txtnumdec(2, this);
    txtrecibido->setObjectName(QStringLiteral("txtrecibido"));
    btnigual = new ui::btn(QStringLiteral("="), this);
    btnigual->setObjectName(QStringLiteral("btnigual"));
    txtvuelto = new ui::txtnumdec(2, this);
    txtvuelto->setObjectName(QStringLiteral("txtvuelto"));
    txtvuelto->setReadOnly(true);
    // Needs a sign because the change stays below zero until the amount received covers the
    // document.
    txtvuelto->set_con_signo(true);
    btnconfirmar = new ui::btn(QStringLiteral("&Confirmar"), this);
    btnconfirmar->setObjectName(QStringLiteral("btnconfirmar"));
    connect(txtrecibido, &QLineEdit::textEdited, this, &frm_recibe_dinero::calcular_vuelto);
    connect(btnigual, &QPushButton::clicked, this, &frm_recibe_dinero::igualar);
    connect(btnconfirmar, &QPushButton::clicked, this, &frm_recibe_dinero::confirmar);
    auto* g = new QGridLayout(this);
    int f = 0;
    // Adds one row to the form and moves f on; the confirm button later uses the row that f ends
    // on.
    auto par = [&](const char* etiqueta, QWidget* control, QWidget* extra = nullptr) {
        g->addWidget(new ui::etiqueta(QString::fromUtf8(etiqueta), this), f, 0);
        g->addWidget(control, f, 1);
        if (extra) g->addWidget(extra, f, 2);
        ++f;
    };
    par("Documento a Emitir", txtdocumento);
    par("Monto del Documento", txtmonto);
    par("Serie Documento a Emitir", cmbserie);
    par("Fecha de Emisión", cntfecha1);
    par("Fondo de Operaciones", cmbfondo);
    par("Monto del Recibido", txtrecibido, btnigual);
    par("Vuelto Entregado", txtvuelto);
    g->addWidget(btnconfirmar, f, 1, 1, 2, Qt::AlignRight);
    resize(480, 300);
}

// Takes the voucher type and the amount from the shared record, and refuses to open if either is
// missing or zero. Procesado then stays as the caller left it, "N", so frm_procesar_cobro passes
// over a group with nothing to pay.
bool frm_recibe_dinero::init(const ui::Argumentos&) {
    if (zv::Registro* o = objeto_en_curso()) objeto_ = o;
    const QString tipo = objeto_->get(QStringLiteral("Id_Documento")).texto().trimmed();
    const Decimal monto = objeto_->get(QStringLiteral("Monto")).numero();
    if (tipo.isEmpty() || monto == Decimal(0)) return false;
    const datos::Contabilidad ctb;
    const auto t = ctb.doctrib_obtener_x_id(tipo);
    if (!t) return false;
    // A type that is not found only leaves the name blank; the series below are still searched
    // with its id.
    if (!t->vacio()) txtdocumento->setText(texto(*t, 0, "descripcion"));
    txtmonto->set_valor(monto);
    const auto s = ctb.listado_series_documento();
    if (!s) return false;
    cmbserie->limpiar();
    // The list brings the series of different documents, so only those of this type are added,
    // showing the series and keeping its id as the value.
    for (int i = 0; i < s->num_filas(); ++i)
        if (texto(*s, i, "id_documento") == tipo) cmbserie->agregar(texto(*s, i, "serie"), texto(*s, i, "id_serie"));
    if (cmbserie->count() == 0) {
        aviso("No existen series seteadas para este comprobante");
        return false;
    }
    // A single series is chosen and locked. With several, none is chosen, so the user has to pick
    // one and confirmar can tell if that was not done.
    const bool una = cmbserie->count() == 1;
    cmbserie->setCurrentIndex(una ? 0 : -1);
    cmbserie->setEnabled(!una);
    cntfecha1->mostrar_fecha(zv::ahora_estacion().date());
    cmbfondo->preparar();
    txtrecibido->set_valor(Decimal(0));
    calcular_vuelto();
    return true;
}

void frm_recibe_dinero::calcular_vuelto() { txtvuelto->set_valor(txtrecibido->valor() - txtmonto->valor()); }

// Setting the amount from code does not emit textEdited, so the change has to be recalculated
// here.
void frm_recibe_dinero::igualar() {
    txtrecibido->set_valor(txtmonto->valor());
    calcular_vuelto();
}

// Nothing is written to the shared record until every check has passed, so a refused confirmation
// leaves the caller's values as they were.
void frm_recibe_dinero::confirmar() {
    calcular_vuelto();
    if (cmbserie->value().isEmpty()) return aviso("Seleccione Serie de Documento");
    if (cmbfondo->value().isEmpty()) return aviso("Selecccione  Fondo de Operaciones");
    // This also covers an amount left at zero: a document of 80 with nothing received gives -80.
    // Receiving 100 gives a change of 20 and passes.
    if (txtvuelto->valor() < Decimal(0)) return aviso("Error en el ingreso de Monto Recibido");
    // The cash box is checked here, before the dialog closes, and emitir_tipo does not check it
    // again.
    if (!caja_abierta_para_cobrar(cmbfondo->value())) return;
    objeto_->set(QStringLiteral("Id_Serie"), Valor(cmbserie->value()));
    objeto_->set(QStringLiteral("Serie"), Valor(cmbserie->texto_mostrado()));
    objeto_->set(QStringLiteral("Id_Fondo"), Valor(cmbfondo->value()));
    objeto_->set(QStringLiteral("Recibido"), Valor(txtrecibido->valor()));
    objeto_->set(QStringLiteral("Vuelto"), Valor(txtvuelto->valor()));
    objeto_->set(QStringLiteral("FEmision"), cntfecha1->valor());
    // This mark makes emitir_tipo go on to issue the voucher, so it is set after the data it
    // vouches for.
    objeto_->set(QStringLiteral("Procesado"), Valor(QStringLiteral("S")));
    cerrar();
}

// ---------------------------------------------------------------- frm_procesar_cobro

frm_procesar_cobro::frm_procesar_cobro(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Emisión de Comprobante de Pago"));
    setModal(true);
    lsttipos = new ui::lst(this);
    lsttipos->setObjectName(QStringLiteral("lsttipos"));
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    grdlineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    txttotal = new ui::txtnumdec(2, this);
    txttotal->setObjectName(QStringLiteral("txttotal"));
    txttotal->setReadOnly(true);
    btnemitir = new ui::btn(QStringLiteral("&Emitir"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));
    // Choosing a type only shows its lines; the vouchers are issued by the button, for the whole
    // list.
    connect(lsttipos, &ui::lst::click, this, [this] { mostrar_tipo(lsttipos->value()); });
    connect(btnemitir, &QPushButton::clicked, this, &frm_procesar_cobro::emitir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new ui::etiqueta(QStringLiteral("Comprobantes a Emitir"), this));
    v->addWidget(lsttipos);
    v->addWidget(grdlineas, 1);
    auto* t = new QHBoxLayout;
    t->addStretch();
    t->addWidget(new ui::etiqueta(QStringLiteral("Total Comprobante"), this));
    t->addWidget(txttotal);
    t->addWidget(btnemitir);
    v->addLayout(t);
    resize(620, 460);
}

// Loads the lines of the order once into qlineas_, and the later changes of type filter that copy
// without a new query.
bool frm_procesar_cobro::init(const ui::Argumentos& args) {
    id_orden_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_orden_.isEmpty()) return false;
    retorno = Valor(QStringLiteral("X"));
    const auto d = datos::Caja().ordenesxcobrar_x_id(id_orden_);
    if (!d) return false;
    qlineas_ = *d;
    // Gives one entry per distinct code and description, sorted by code, which is also the order
    // in which emitir goes through them.
    zv::Cursor tipos = qlineas_.distintos({QStringLiteral("comprob_emitir"), QStringLiteral("comporb_emitir_desc")});
    tipos.ordenar({{QStringLiteral("comprob_emitir")}});
    lsttipos->limpiar();
    for (int i = 0; i < tipos.num_filas(); ++i)
        lsttipos->agregar(texto(tipos, i, "comporb_emitir_desc"), texto(tipos, i, "comprob_emitir"));
    if (lsttipos->count() > 0) {
        lsttipos->setCurrentRow(0);
        mostrar_tipo(lsttipos->value());
    }
    return true;
}

// Shows the lines of one voucher type that still have a balance. It is more than display:
// emitir_tipo takes its amount from txttotal and its lines from this grid, so this has to run for
// the same type just before.
void frm_procesar_cobro::mostrar_tipo(const QString& id_doctrib) {
    zv::Cursor l(QStringLiteral("qDetalle"), {{QStringLiteral("descripcion"), zv::TipoColumna::Texto},
                                             {QStringLiteral("monto"), zv::TipoColumna::Numero, 16, 2},
                                             {QStringLiteral("id_registro"), zv::TipoColumna::Texto},
                                             {QStringLiteral("id_concepto"), zv::TipoColumna::Texto}});
    for (int i = 0; i < qlineas_.num_filas(); ++i) {
        const Decimal saldo = qlineas_.valor(i, QStringLiteral("saldo")).numero();
        // Lines already paid are left out, so a type can end up with an empty grid and a total of
        // zero.
        if (texto(qlineas_, i, "comprob_emitir") != id_doctrib || saldo <= Decimal(0)) continue;
        l.agregar_fila({texto(qlineas_, i, "desc_concepto"), saldo, texto(qlineas_, i, "id_registro"),
                        texto(qlineas_, i, "id_concepto")});
    }
    txttotal->set_valor(l.sumar(QStringLiteral("monto")));
    grdlineas->set_cursor(std::move(l));
    grdlineas->set_encabezados({QStringLiteral("Descripcion"), QStringLiteral("Monto")});
    grdlineas->modelo().set_decimales(1, 2);
    // The two hidden columns hold id_registro and id_concepto, which emitir_tipo reads back for
    // each line.
    grdlineas->setColumnHidden(2, true);
    grdlineas->setColumnHidden(3, true);
}

// Works through the types from first to last, whichever one was selected. If emitir_tipo returns
// false the pass stops, the screen stays open and retorno keeps its "X"; vouchers issued earlier
// in the pass are not undone.
void frm_procesar_cobro::emitir() {
    for (int i = 0; i < lsttipos->count(); ++i) {
        lsttipos->setCurrentRow(i);
        const QString id = lsttipos->value();
        // Puts this type's lines and total in the controls that emitir_tipo reads.
        mostrar_tipo(id);
        if (!emitir_tipo(id, lsttipos->texto_mostrado())) return;
    }
    // The assignment screens rely on "S" once the pass is through, a group left unpaid included.
    retorno = Valor(QStringLiteral("S"));
    cerrar();
}

// Returns true when the pass may go on, either because the voucher was issued or because the
// payment was not confirmed. It returns false when a needed lookup or the write itself fails,
// which stops the types that follow.
bool frm_procesar_cobro::emitir_tipo(const QString& id_doctrib, const QString& descripcion) {
    zv::Registro o;
    // The names set here are those that frm_recibe_dinero reads and fills in. Starting from "N"
    // makes closing that dialog without confirming count as not paid.
    o.set(QStringLiteral("Procesado"), Valor(QStringLiteral("N")));
    for (const char* p : {"Id_Serie", "Serie", "Id_Fondo"}) o.set(QLatin1String(p), Valor(QString()));
    for (const char* p : {"Recibido", "Vuelto"}) o.set(QLatin1String(p), Valor(Decimal(0)));
    o.set(QStringLiteral("FEmision"), Valor());
    o.set(QStringLiteral("Id_Documento"), Valor(id_doctrib));
    o.set(QStringLiteral("Monto"), Valor(txttotal->valor()));
    if (!abrir_con_objeto(QStringLiteral("frm_recibe_dinero"), o, this)) return true;
    if (o.get(QStringLiteral("Procesado")).texto() != QLatin1String("S")) return true;
    const auto t = datos::Contabilidad().doctrib_obtener_x_id(id_doctrib);
    const auto orden = datos::Caja().reccab_obtener_x_id(id_orden_);
    if (!t || !orden || orden->vacio()) return false;
    // A type that comes back without a row is treated as untaxed.
    const bool afecto = !t->vacio() && t->valor(0, QStringLiteral("afecto_igv")).entero() == 1;
    datos::Caja::Comprobante c;
    c.id_doctrib = id_doctrib;
    c.id_serie = o.get(QStringLiteral("Id_Serie")).texto();
    c.fecha = o.get(QStringLiteral("FEmision")).fecha();
    // The dialog passes its date on without checking it, so an invalid one is replaced by the
    // station's current date.
    if (!c.fecha.isValid()) c.fecha = zv::ahora_estacion().date();
    c.id_persona = texto(*orden, 0, "id_persona");
    c.numdni = texto(*orden, 0, "numdni");
    c.numruc = texto(*orden, 0, "ruc");
    // The name comes from the person's own record, as given names and then both surnames. An order
    // without a person, or a person that is not found, leaves it empty and the voucher is still
    // issued.
    if (!c.id_persona.isEmpty()) {
        const auto p = datos::Generales().persona_obtener_x_id(c.id_persona);
        if (!p) return false;
        if (!p->vacio()) {
            QStringList partes;
            for (const char* col : {"nombres", "apepat", "apemat"}) partes << texto(*p, 0, col);
            c.razonsocial = partes.join(u' ').trimmed();
        }
    }
    // This is the total of the group as it was passed to the payment dialog, which does not change
    // it.
    c.total = o.get(QStringLiteral("Monto")).numero();
    // Rounded to six decimals, here and in the lines: with the rate at 18, a total of 100 gives
    // 84.745763 and 15.254237.
    const DivisionIgv d = dividir_igv(c.total, afecto, 6);
    c.subtotal = d.subtotal;
    c.impuesto = d.impuesto;
    c.estado_sunat = QStringLiteral("NO");
    c.periodo_de_linea = true;
    c.id_fondo = o.get(QStringLiteral("Id_Fondo")).texto();
    c.recibido = o.get(QStringLiteral("Recibido")).numero();
    c.vuelto = o.get(QStringLiteral("Vuelto")).numero();
    c.id_usuario = comun::usuario("id_usuario");
    c.fec_generacion = zv::ahora_estacion().date();
    // The grid still holds the lines that mostrar_tipo left for this type, so they match the total
    // above.
    const zv::Cursor& l = grdlineas->cursor();
    for (int i = 0; i < l.num_filas(); ++i) {
        const Decimal monto = l.valor(i, 1).numero();
        const DivisionIgv dl = dividir_igv(monto, afecto, 6);
        c.lineas.push_back({texto(l, i, "id_registro"), texto(l, i, "id_concepto"), texto(l, i, "descripcion"), dl.subtotal,
                            dl.impuesto, monto});
    }
    // This form does not derive from frm_comprobante_base, so it calls the data layer directly and
    // repeats the check for an empty answer.
    const auto r = datos::Caja().emitir_comprobante_anterior(c);
    if (!r || r->vacio()) {
        aviso("No se pudo grabar la cabecera del documento tributario");
        return false;
    }
    // Names the order and the new voucher in the question; the description from the list stands in
    // when the type has no row.
    const QString pregunta = QStringLiteral("Se Proceso el cobro la Orden: ") + texto(*orden, 0, "serie") + QStringLiteral(" - ") +
                             texto(*orden, 0, "correlativo") + u'\r' + QStringLiteral("Se Genero: ") +
                             (t->vacio() ? descripcion : texto(*t, 0, "descripcion")) + QStringLiteral(": ") +
                             texto(*r, 0, "serie") + QStringLiteral(" - ") + texto(*r, 0, "numero") + u'\r' +
                             QStringLiteral("¿Desea Impimir el Comprobante?");
    // The voucher is already written, so declining to print still counts as success and the pass
    // goes on.
    if (zv::mensajes().preguntar(pregunta))
        ui::ejecutar_programa(QStringLiteral("emision_documento_tributario"), {texto(*r, 0, "id_documento")});
    return true;
}

}  // namespace billing
