/*
 * Base form and dialogs for issuing a voucher with its tax split, change and fund. Choosing a
 * voucher type loads its record into tipo, which decides whether amounts are taxed and which
 * identity document is needed; verificar then checks the form, comprobante collects the common
 * data and emitir sends it. In frm_emitir_documento_tributario the lines are typed by hand through
 * frm_agregar_concepto_comprob, which answers through a record shared with its caller, where
 * Proceso = 1 means the line was accepted.
 */
#include "billing/frm_comprobantes_anteriores.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja_abierta.h"
#include "billing/objeto_dialogo.h"
#include "ordenes_comun.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace billing {

using zv::Decimal;
using zv::Valor;

namespace {

void aviso(const char* t) { zv::mensajes().aviso(QString::fromUtf8(t)); }

// A set01 of zero or less falls back to 2 decimals. The forms call this while they are being
// built, so the parameters must be loaded before any of them is created.
int decimales_montos() {
    const int d = static_cast<int>(zv::ctx().oparametros->valor(QStringLiteral("set01")).entero());
    return d > 0 ? d : 2;
}

ui::txtnumdec* monto_solo_lectura(const char* nombre, QWidget* padre) {
    auto* t = new ui::txtnumdec(decimales_montos(), padre);
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(true);
    return t;
}

}  // namespace

// Splits an amount that already includes the tax. The tax is the remainder rather than a second
// calculation, so both parts always add up to monto. With set05 at 18, 118 gives 100 and 18, and
// 100 at 2 decimals gives 84.75 and 15.25. A negative decimales leaves the base unrounded, and an
// untaxed amount comes back whole with zero tax.
DivisionIgv dividir_igv(const Decimal& monto, bool afecto, int decimales) {
    if (!afecto) return {monto, Decimal(0)};
    const Decimal tasa = zv::ctx().oparametros->numero(QStringLiteral("set05"));
    Decimal base = monto / (Decimal(1) + tasa / Decimal(100));
    if (decimales >= 0) base = base.redondear(decimales);
    return {base, monto - base};
}

// Eight characters go to the DNI query and any other length to the RUC query, so the caller must
// check the length first. A failed query or an answer without a name gives an empty text.
QString nombre_por_documento(const QString& numero, const std::optional<datos::AjustesApis>& ajustes) {
    datos::Apis apis;
    // Settings from the caller replace the default ones, but the token is carried over from the
    // default object, which is why that object is built first.
    if (ajustes) apis = datos::Apis(*ajustes, apis.token);
    if (numero.length() == 8) {
        const auto r = apis.ejecutar_consulta_dni(numero);
        if (!r) return QString();
        const auto p = [&](const char* k) { return r->get(QLatin1String(k)).texto().trimmed(); };
        // Without this test an answer with three blank parts would give the separators alone,
        // which is not an empty text and would pass for a name.
        if (p("apellidopaterno").isEmpty() && p("apellidomaterno").isEmpty() && p("nombres").isEmpty()) return QString();
        return p("apellidopaterno") + u' ' + p("apellidomaterno") + QStringLiteral(", ") + p("nombres");
    }
    const auto r = apis.ejecutar_consulta_ruc(numero);
    return r ? r->get(QStringLiteral("razonsocial")).texto().trimmed() : QString();
}

// ---------------------------------------------------------------- frm_comprobante_base

frm_comprobante_base::frm_comprobante_base(QWidget* padre) : ui::form_base(padre) {
    // Only the shared controls are created and connected here. A derived form places them in its
    // own layout and connects btnemitir to its own method.
    cntdocseremitido1 = new accounting::cntdocseremitido(this);
    cntfecha1 = new ui::cntfecha(ui::cntfecha::Diseno{.cargar_dia_hoy = true}, this);
    cntfecha1->setObjectName(QStringLiteral("cntfecha1"));
    txttotal = monto_solo_lectura("txttotal", this);
    txtrecibido = new ui::txtnumdec(decimales_montos(), this);
    txtrecibido->setObjectName(QStringLiteral("txtrecibido"));
    btnigual = new ui::btn(QStringLiteral("="), this);
    btnigual->setObjectName(QStringLiteral("btnigual"));
    txtvuelto = monto_solo_lectura("txtvuelto", this);
    // The change is negative while less than the total has been received, and verificar depends on
    // seeing that sign.
    txtvuelto->set_con_signo(true);
    cmbfondo = new cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    btnemitir = new ui::btn(QStringLiteral("&Emitir Comprobante"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));
    // textEdited fires when the user types but not when code sets the text, so igualar has to
    // recalculate by itself.
    connect(txtrecibido, &QLineEdit::textEdited, this, &frm_comprobante_base::calcular_vuelto);
    connect(btnigual, &QPushButton::clicked, this, &frm_comprobante_base::igualar);
    // The container fills the series first (it connected before this).
    connect(cntdocseremitido1->CmbDocumento, &ui::cmb::click, this, &frm_comprobante_base::tipo_elegido);
}

void frm_comprobante_base::calcular_vuelto() { txtvuelto->set_valor(txtrecibido->valor() - txttotal->valor()); }

void frm_comprobante_base::igualar() {
    txtrecibido->set_valor(txttotal->valor());
    calcular_vuelto();
}

// While no type is loaded nothing counts as taxed, and doc_requerido likewise answers with an
// empty text.
bool frm_comprobante_base::afecto() const { return tipo && tipo->get(QStringLiteral("afecto_igv")).entero() == 1; }

QString frm_comprobante_base::doc_requerido() const {
    return tipo ? tipo->get(QStringLiteral("doc_requerido")).texto().trimmed() : QString();
}

// The old type is dropped first, so an empty choice or a failed lookup leaves no type at all
// instead of the tax rule of the previous one.
void frm_comprobante_base::tipo_elegido() {
    tipo.reset();
    const QString id = cntdocseremitido1->CmbDocumento->value();
    if (id.isEmpty()) return;
    const auto c = datos::Contabilidad().doctrib_obtener_x_id(id);
    if (!c || c->vacio()) return;
    // The row is copied into a record by column name, so that tipo can outlive the cursor it came
    // from.
    zv::Registro r;
    for (int i = 0; i < c->num_columnas(); ++i) r.set(c->columna(i).nombre, c->valor(0, i));
    tipo = r;
}

// Stops at the first check that fails and shows only that message; the comma expressions show the
// message and then return false.
bool frm_comprobante_base::verificar() {
    if (cntdocseremitido1->CmbDocumento->value().isEmpty()) return aviso("Seleccione el comprobante a emitir"), false;
    if (cntdocseremitido1->CmbSerie->value().isEmpty()) return aviso("Selecione Serie de Emisión"), false;
    if (txttotal->valor() == Decimal(0)) return aviso("Debe de Seleccionar la menos un item"), false;
    if (cmbfondo->value().isEmpty()) return aviso("Debe de selecionar un Fondo de Operaciones a Afectarse"), false;
    // The total may have changed since the amount received was typed, as adding a line does not
    // update the change. Recalculating here makes the sign test below use current figures: a total
    // of 80 with 50 received gives -30 and is refused.
    calcular_vuelto();
    if (txtrecibido->valor() == Decimal(0)) return aviso("Debe de ingresar el monto recibido"), false;
    if (txtvuelto->valor() < Decimal(0)) return aviso("Error de calculo en el vuelto"), false;
    return true;
}

// Collects only what the derived forms have in common. The caller still has to fill in the person,
// the tax split and the lines before it calls emitir.
datos::Caja::Comprobante frm_comprobante_base::comprobante() const {
    datos::Caja::Comprobante c;
    c.id_doctrib = cntdocseremitido1->CmbDocumento->value();
    c.id_serie = cntdocseremitido1->CmbSerie->value();
    // With no date in the control, the station's current date is used.
    c.fecha = cntfecha1->value().value_or(zv::ahora_estacion().date());
    c.total = txttotal->valor();
    c.estado_sunat = QStringLiteral("KO");
    c.id_fondo = cmbfondo->value();
    c.recibido = txtrecibido->valor();
    c.vuelto = txtvuelto->valor();
    c.id_usuario = comun::usuario("id_usuario");
    c.fec_generacion = zv::ahora_estacion().date();
    return c;
}

// Returns the server's row, whose first column the callers use as the document's id for printing,
// or nullopt after telling the user. On success the number given by the server is also shown in
// the form.
std::optional<zv::Cursor> frm_comprobante_base::emitir(const datos::Caja::Comprobante& c) {
    auto r = datos::Caja().emitir_comprobante_anterior(c);
    if (!r || r->vacio()) {
        // The gateway has shown the server's reason; nothing of the voucher was written.
        aviso("No se pudo grabar la cabecera del documento tributario");
        return std::nullopt;
    }
    cntdocseremitido1->TxtCorrelativo->setText(r->valor(0, QStringLiteral("numero")).texto().trimmed());
    return r;
}

// Cancelling affects the printing alone: this is called once emitir has succeeded, so the voucher
// already exists.
void frm_comprobante_base::imprimir_con_eleccion(const QString& id_documento) {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_sel_impresion"), {}, this);
    if (r.es_nulo() || r.entero() == 0) return aviso("Impresión Cancelada");
    ui::ejecutar_programa(QStringLiteral("emision_documento_tributario"), {id_documento});
}

// ---------------------------------------------------------------- frm_emitir_documento_tributario

frm_emitir_documento_tributario::frm_emitir_documento_tributario(QWidget* padre) : frm_comprobante_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Comprobante "));
    setModal(false);
    lblidentidad = new ui::etiqueta(QStringLiteral("RUC"), this);
    lblidentidad->setObjectName(QStringLiteral("lblidentidad"));
    txtidentidad = new members::txtvalida(this);
    txtidentidad->setObjectName(QStringLiteral("txtidentidad"));
    txtidentidad->setMaxLength(11);
    // The answer is true whatever the lookup finds, so an unknown number does not count as an
    // invalid entry.
    txtidentidad->validar = [this] {
        salir_identidad();
        return true;
    };
    txtrazonsocial = new ui::txt(this);
    txtrazonsocial->setObjectName(QStringLiteral("txtrazonsocial"));
    txtrazonsocial->setReadOnly(true);
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    btnagregar = new ui::btn(QStringLiteral("Agregar Item"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btneliminar = new ui::btn(QStringLiteral("Eliminar Item"), this);
    btneliminar->setObjectName(QStringLiteral("btneliminar"));
    txtsubtotal = monto_solo_lectura("txtsubtotal", this);
    txtimpuesto = monto_solo_lectura("txtimpuesto", this);
    connect(btnagregar, &QPushButton::clicked, this, &frm_emitir_documento_tributario::agregar_item);
    connect(btneliminar, &QPushButton::clicked, this, &frm_emitir_documento_tributario::eliminar_item);
    connect(btnemitir, &QPushButton::clicked, this, &frm_emitir_documento_tributario::emitir_comprobante);

    auto* g = new QGridLayout;
    int f = 0;
    g->addWidget(cntdocseremitido1, f++, 0, 1, 4);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fec. Emisión"), this), f, 0);
    g->addWidget(cntfecha1, f++, 1);
    g->addWidget(lblidentidad, f, 0);
    g->addWidget(txtidentidad, f++, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Razón Social | Nombres y Apellidos"), this), f, 0);
    g->addWidget(txtrazonsocial, f++, 1, 1, 3);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnagregar);
    botones->addWidget(btneliminar);
    botones->addStretch();
    auto* t = new QGridLayout;
    int r = 0;
    // Adds one row of label, control and optional extra button, then moves r on, so the order of
    // the calls below is the order on screen.
    auto par = [&](const char* etiqueta, QWidget* control, QWidget* extra = nullptr) {
        t->addWidget(new ui::etiqueta(QString::fromUtf8(etiqueta), this), r, 0);
        t->addWidget(control, r, 1);
        if (extra) t->addWidget(extra, r, 2);
        ++r;
    };
    par("SubTotal", txtsubtotal);
    par("Impuesto", txtimpuesto);
    par("Total", txttotal);
    par("Monto Recibido", txtrecibido, btnigual);
    par("Vuelto", txtvuelto);
    par("Fondo de Operaciones", cmbfondo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botones);
    v->addWidget(grdlineas, 1);
    v->addLayout(t);
    v->addWidget(btnemitir, 0, Qt::AlignRight);
    resize(720, 560);
}

// Sets up an empty list of lines whose column order matters: agregar_item adds its values in this
// order and emitir_comprobante reads columns 0, 1 and 2 by number. The amounts are held with six
// decimals.
bool frm_emitir_documento_tributario::init(const ui::Argumentos&) {
    grdlineas->set_cursor(zv::Cursor(QStringLiteral("qItems"), {{QStringLiteral("id_concepto"), zv::TipoColumna::Texto, 4},
                                                              {QStringLiteral("descripcion"), zv::TipoColumna::Texto, 240},
                                                              {QStringLiteral("monto"), zv::TipoColumna::Numero, 16, 6}}));
    grdlineas->set_encabezados({QStringLiteral("Id.Concepto"), QStringLiteral("Descripción"), QStringLiteral("Precio")});
    grdlineas->modelo().set_decimales(2, 2);
    grdlineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cntfecha1->mostrar_fecha(zv::ahora_estacion().date());
    cmbfondo->preparar();
    calcular_totales();
    return true;
}

// Only a type that asks for "D" takes 8 digits; any other, or no type yet, takes 11.
int frm_emitir_documento_tributario::largo_identidad() const { return doc_requerido() == QLatin1String("D") ? 8 : 11; }

// Extends the base step, which has to run first because the label, the length and the tax all come
// from the record it loads. The identity is cleared because a number typed for one kind of
// document does not fit the other.
void frm_emitir_documento_tributario::tipo_elegido() {
    frm_comprobante_base::tipo_elegido();
    const QString req = doc_requerido();
    if (req == QLatin1String("R")) lblidentidad->setText(QStringLiteral("R.U.C."));
    if (req == QLatin1String("D")) lblidentidad->setText(QStringLiteral("D.N.I."));
    txtidentidad->setMaxLength(largo_identidad());
    txtidentidad->clear();
    txtrazonsocial->clear();
    // The lines are split by the type chosen now.
    calcular_totales();
}

// The name is looked up only when the number has the exact length for the type, so a partial entry
// makes no query.
void frm_emitir_documento_tributario::salir_identidad() {
    const QString numero = txtidentidad->text().trimmed();
    if (numero.length() == largo_identidad()) txtrazonsocial->setText(nombre_por_documento(numero, ajustes_apis));
}

// The total is split as a whole and rounded to 2 decimals, while emitir_comprobante splits each
// line unrounded. At 18 per cent, two lines of 50 show a subtotal of 84.75, though the bases of
// the lines add up to 84.7457 and a little more.
void frm_emitir_documento_tributario::calcular_totales() {
    const Decimal total = grdlineas->cursor().sumar(QStringLiteral("monto"));
    // Lines added before a type is chosen stay untaxed until one is.
    const DivisionIgv d = dividir_igv(total, afecto(), 2);
    txtsubtotal->set_valor(d.subtotal);
    txtimpuesto->set_valor(d.impuesto);
    txttotal->set_valor(total);
}

// The dialog writes into linea, so the record must live until the call returns. Proceso starts at
// 0 and only the dialog's agregar sets it to 1, so closing the dialog any other way adds no line.
void frm_emitir_documento_tributario::agregar_item() {
    zv::Registro linea;
    linea.set(QStringLiteral("Proceso"), Valor(0));
    if (!abrir_con_objeto(QStringLiteral("frm_agregar_concepto_comprob"), linea, this)) return;
    if (linea.get(QStringLiteral("Proceso")).entero() != 1) return;
    grdlineas->modelo().modificar([&linea](zv::Cursor& c) {
        c.agregar_fila({linea.get(QStringLiteral("Id_Concepto")), linea.get(QStringLiteral("Descripcion")),
                        linea.get(QStringLiteral("Monto"))});
    });
    calcular_totales();
}

void frm_emitir_documento_tributario::eliminar_item() {
    // A negative row means that no line is selected.
    const int f = grdlineas->fila_actual();
    if (f < 0) return;
    grdlineas->modelo().modificar([f](zv::Cursor& c) { c.eliminar_fila(f); });
    calcular_totales();
}

// The checks on the form come first and the one on the cash box last, and nothing is sent unless
// both pass. After a failed emitir the form stays open with its data, so the user can try again.
void frm_emitir_documento_tributario::emitir_comprobante() {
    if (!verificar() || !caja_abierta_para_cobrar(cmbfondo->value())) return;
    datos::Caja::Comprobante c = comprobante();
    const QString numero = txtidentidad->text().trimmed();
    // The number goes in the field that the type asks for; a type that asks for neither sends no
    // identity number.
    if (doc_requerido() == QLatin1String("D")) c.numdni = numero;
    if (doc_requerido() == QLatin1String("R")) c.numruc = numero;
    c.razonsocial = txtrazonsocial->text().trimmed();
    c.subtotal = txtsubtotal->valor();
    c.impuesto = txtimpuesto->valor();
    const zv::Cursor& l = grdlineas->cursor();
    for (int i = 0; i < l.num_filas(); ++i) {
        const Decimal monto = l.valor(i, 2).numero();
        // With -1 the base keeps its full precision, and the two parts still add up to the amount
        // of the line.
        const DivisionIgv d = dividir_igv(monto, afecto(), -1);
        // The first value is where the order forms put id_registro. It is empty here because these
        // lines do not come from an order.
        c.lineas.push_back({QString(), l.valor(i, 0).texto(), l.valor(i, 1).texto(), d.subtotal, d.impuesto, monto});
    }
    const auto r = emitir(c);
    if (!r) return;
    // The voucher is already issued at this point, so the form closes whether or not the user
    // wants it printed.
    if (zv::mensajes().preguntar(QStringLiteral("Comprobante Emitido, ¿Desea imprimir?")))
        ui::ejecutar_programa(QStringLiteral("emision_documento_tributario"), {r->valor(0, 0).texto().trimmed()});
    cerrar();
}

// ---------------------------------------------------------------- frm_agregar_concepto_comprob

frm_agregar_concepto_comprob::frm_agregar_concepto_comprob(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Agregar Linea a Comprobante"));
    setModal(true);
    txtidconcepto = new members::txtvalida(this);
    txtidconcepto->setObjectName(QStringLiteral("txtidconcepto"));
    txtidconcepto->setMaxLength(4);
    // salir_concepto returns false only for a code that is not registered; the other outcomes
    // count as valid.
    txtidconcepto->validar = [this] { return salir_concepto(); };
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setReadOnly(true);
    txtanotacion = new ui::txt(this);
    txtanotacion->setObjectName(QStringLiteral("txtanotacion"));
    // The line text is stored in 400 characters: 240 of description, a blank and the note.
    txtanotacion->setMaxLength(150);
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    btnbuscar = members::boton_buscar(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnagregar = new ui::btn(QStringLiteral("&Agregar"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    connect(btnbuscar, &QPushButton::clicked, this, &frm_agregar_concepto_comprob::buscar);
    connect(btnagregar, &QPushButton::clicked, this, &frm_agregar_concepto_comprob::agregar);
    auto* g = new QGridLayout(this);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Concepto"), this), 0, 0);
    g->addWidget(txtidconcepto, 0, 1);
    g->addWidget(btnbuscar, 0, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(txtdescripcion, 1, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Anotación"), this), 2, 0);
    g->addWidget(txtanotacion, 2, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Monto"), this), 3, 0);
    g->addWidget(txtmonto, 3, 1);
    g->addWidget(btnagregar, 4, 3);
    resize(560, 200);
}

bool frm_agregar_concepto_comprob::init(const ui::Argumentos&) {
    // From here on objeto_ points at the record of whoever opened the dialog, so agregar writes
    // straight into the caller's data. That record must outlive the dialog.
    if (zv::Registro* o = objeto_en_curso()) objeto_ = o;
    objeto_->set(QStringLiteral("Proceso"), Valor(0));
    return true;
}

// Checks the typed code and, if it is an income concept, fills in the description and gets the
// note and the amount ready. An empty code or one of zeros counts as nothing typed.
bool frm_agregar_concepto_comprob::salir_concepto() {
    const QString escrito = txtidconcepto->text().trimmed();
    if (escrito.isEmpty()) return true;
    // Codes have four characters, so "7" becomes "0007" before the lookup.
    const QString id = escrito.rightJustified(4, u'0');
    if (id == QLatin1String("0000")) {
        txtidconcepto->clear();
        return true;
    }
    txtidconcepto->setText(id);
    const auto c = datos::Caja().concepto_obtener_x_id(id);
    if (!c) return true;  // the gateway has said why
    if (c->vacio()) {
        aviso("El Código ingresado no esta registrado");
        txtidconcepto->clear();
        txtidconcepto->setFocus();
        return false;
    }
    if (c->valor(0, QStringLiteral("ingreso")).entero() == 0) {
        aviso("El Concepto no es un ingreso");
        txtidconcepto->clear();
        return true;
    }
    txtdescripcion->setText(c->valor(0, QStringLiteral("desc_larga")).texto().trimmed());
    txtanotacion->clear();
    // The note and the amount start afresh, so that those entered for another concept are not
    // carried over to this one.
    txtmonto->set_valor(Decimal(0));
    txtanotacion->setFocus();
    return true;
}

// The fields are emptied before the selection screen opens, so cancelling it leaves the dialog
// blank rather than on the earlier concept.
void frm_agregar_concepto_comprob::buscar() {
    for (ui::txt* t : {static_cast<ui::txt*>(txtidconcepto), txtdescripcion, txtanotacion}) t->clear();
    txtmonto->set_valor(Decimal(0));
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_selconcepto"), {QStringLiteral("I")}, this);
    if (r.es_nulo() || ui::es_x(r)) return;
    txtidconcepto->setText(r.texto().trimmed());
    // A code picked from the list goes through the same padding and checks as a typed one.
    salir_concepto();
}

void frm_agregar_concepto_comprob::agregar() {
    // The description is read-only and salir_concepto fills it in, so an empty one means that no
    // concept has been accepted yet.
    if (txtdescripcion->text().trimmed().isEmpty()) return aviso("Selecione Concepto");
    if (txtmonto->valor() == Decimal(0)) return aviso("Ingrese Monto");
    objeto_->set(QStringLiteral("Id_Concepto"), Valor(txtidconcepto->text().trimmed()));
    // The outer trim removes the joining blank when there is no note.
    objeto_->set(QStringLiteral("Descripcion"),
                 Valor((txtdescripcion->text().trimmed() + u' ' + txtanotacion->text().trimmed()).trimmed()));
    objeto_->set(QStringLiteral("Monto"), Valor(txtmonto->valor()));
    // Set last, once the line is complete, because agregar_item takes the other values only when
    // it finds 1 here.
    objeto_->set(QStringLiteral("Proceso"), Valor(1));
    cerrar();
}

}  // namespace billing
