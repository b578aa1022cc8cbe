/*
 * Records a cash expense: a header with payee, fund and supporting document, and lines gathered by
 * a second dialog, saved together through registrar_egreso. nuevo puts the form in its starting
 * state, both on opening and when the user goes on to another receipt. The two dialogs share one
 * zv::Registro: agregar_item prepares it, frm_additemegreso writes the line into it and sets
 * Proceso to "S", and only then is a row added. The grid's cursor is the source of both the total
 * and the saved lines, so each change to it must be followed by sumar.
 */
#include "billing/frm_egreso.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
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

// Returns void, which lets the checks in grabar show a message and leave in one statement.
void aviso(const char* t) { zv::mensajes().aviso(QString::fromUtf8(t)); }
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }

// These stand in for series and number when there is no supporting document. They have the length
// of their boxes, 4 and 8, and are saved with the expense as they are.
const QString kSinSerie = QStringLiteral("XXXX");
const QString kSinNumero = QStringLiteral("XXXXXXXX");

// The supporting number is shown with its eight digits once the user clicks back into it.
class relleno_al_entrar : public QObject {
public:
    using QObject::QObject;

protected:
    // Pads with zeros on the left, so "123" becomes "00000123"; an empty box stays empty and a
    // longer text is not cut. The cast holds only while the filter is installed on a ui::txt.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) {
            auto* t = static_cast<ui::txt*>(o);
            const QString s = t->text().trimmed();
            if (!s.isEmpty() && t->isEnabled()) t->setText(s.rightJustified(8, u'0'));
        }
        // False lets the event go on to the box, which still needs it to take focus and place the
        // cursor.
        return false;
    }
};

}  // namespace

// ---------------------------------------------------------------- frm_egreso

frm_egreso::frm_egreso(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Egreso"));
    setModal(true);
    // Hands back the pointer with its own type, so a widget can be created, named and stored in
    // one statement.
    auto nombrar = [](auto* w, const char* n) {
        w->setObjectName(QLatin1String(n));
        return w;
    };
    cmbserie = nombrar(new ui::cmb(this), "cmbserie");
    txtnumero = nombrar(new ui::txt(this), "txtnumero");
    // Filled by grabar with the number the server assigns, so the user can't type one.
    txtnumero->setReadOnly(true);
    cntfecha1 = nombrar(new ui::cntfecha(ui::cntfecha::Diseno{.cargar_dia_hoy = true}, this), "cntfecha1");
    cmbfondo = nombrar(new cmbfonop(this), "cmbfondo");
    optbuscar = nombrar(new ui::opts(this, Qt::Horizontal), "optbuscar");
    // The order fixes the values used in elegir_busqueda and grabar: 1 for the person id, 2 for
    // D.N.I., 3 for R.U.C., and 0 for no choice. Moving an option means changing both.
    optbuscar->agregar_opcion(QStringLiteral("Id. Persona"));
    optbuscar->agregar_opcion(QStringLiteral("D.N.I."));
    optbuscar->agregar_opcion(QStringLiteral("R.U.C."));
    txtidpersona = nombrar(new members::txtvalida(this), "txtidpersona");
    txtidpersona->setMaxLength(8);
    txtidpersona->validar = [this] { return salir_persona(); };
    btnpersona = nombrar(members::boton_buscar(this), "btnpersona");
    txtdni = nombrar(new members::txtvalida(this), "txtdni");
    txtdni->setMaxLength(8);
    // salir_dni returns nothing, so the wrapper supplies the bool the hook expects; salir_persona
    // returns true on each of its paths as well.
    txtdni->validar = [this] {
        salir_dni();
        return true;
    };
    txtruc = nombrar(new members::txtvalida(this), "txtruc");
    txtruc->setMaxLength(11);
    txtruc->validar = [this] {
        salir_ruc();
        return true;
    };
    txtnombre = nombrar(new ui::txt(this), "txtnombre");
    txtnombre->setReadOnly(true);
    grdlineas = nombrar(new ui::grddatos(this), "grdlineas");
    // Lines can't be edited in place; they change through the two buttons, whose handlers bring
    // the total up to date.
    grdlineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnagregar = nombrar(new ui::btn(QStringLiteral("Agregar"), this), "btnagregar");
    btneliminar = nombrar(new ui::btn(QStringLiteral("Eliminar"), this), "btneliminar");
    txttotal = nombrar(new ui::txtnumdec(2, this), "txttotal");
    txttotal->setReadOnly(true);
    txtglosa = nombrar(new ui::txt(this), "txtglosa");
    txtglosa->setMaxLength(240);
    cmbautoriza = nombrar(new ui::cmb(this), "cmbautoriza");
    cmbautoriza->agregar(QStringLiteral("GERENCIA"), QStringLiteral("GR"));
    cmbautoriza->agregar(QStringLiteral("CONCEJO"), QStringLiteral("CS"));
    chksindoc = nombrar(new ui::chk(QStringLiteral("Sin Documento de Sustento"), this), "chksindoc");
    cmbdocumento = nombrar(new accounting::cmbdocrecibe(this), "cmbdocumento");
    txtseriedoc = nombrar(new ui::txt(this), "txtseriedoc");
    txtseriedoc->setMaxLength(4);
    txtnumdoc = nombrar(new ui::txt(this), "txtnumdoc");
    txtnumdoc->setMaxLength(8);
    // The box owns the filter, so both are destroyed together.
    txtnumdoc->installEventFilter(new relleno_al_entrar(txtnumdoc));
    btngrabar = nombrar(new ui::btngrabar(this), "btngrabar");
    btncancelar = nombrar(new ui::btncancelar(this), "btncancelar");

    connect(optbuscar, &ui::opts::cambio, this, &frm_egreso::elegir_busqueda);
    connect(btnpersona, &QPushButton::clicked, this, &frm_egreso::buscar_persona);
    connect(btnagregar, &QPushButton::clicked, this, &frm_egreso::agregar_item);
    connect(btneliminar, &QPushButton::clicked, this, &frm_egreso::eliminar_item);
    // toggled also fires when code changes the state, not just on a click.
    connect(chksindoc, &QCheckBox::toggled, this, &frm_egreso::marcar_sin_documento);
    connect(btngrabar, &QPushButton::clicked, this, &frm_egreso::grabar);
    connect(btncancelar, &QPushButton::clicked, this, &frm_egreso::cerrar);

    auto* g = new QGridLayout;
    // The row counter advances in the last widget of each row: cntfecha1 still lands in row 0,
    // column 4, and the fund then starts row 1.
    int f = 0;
    g->addWidget(new ui::etiqueta(QStringLiteral("Recibo de Egreso"), this), f, 0);
    g->addWidget(cmbserie, f, 1);
    g->addWidget(txtnumero, f, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fecha Emisión"), this), f, 3);
    g->addWidget(cntfecha1, f++, 4);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fondo de Operaciones "), this), f, 0);
    g->addWidget(cmbfondo, f++, 1, 1, 4);
    g->addWidget(new ui::etiqueta(QStringLiteral("Buscar por"), this), f, 0);
    g->addWidget(optbuscar, f++, 1, 1, 4);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), this), f, 0);
    g->addWidget(txtidpersona, f, 1);
    g->addWidget(btnpersona, f, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("D.N.I."), this), f, 3);
    g->addWidget(txtdni, f++, 4);
    g->addWidget(new ui::etiqueta(QStringLiteral("R.U.C."), this), f, 3);
    g->addWidget(txtruc, f++, 4);
    g->addWidget(new ui::etiqueta(QStringLiteral("Razón Social / Apellidos y Nombres"), this), f, 0);
    g->addWidget(txtnombre, f++, 1, 1, 4);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnagregar);
    botones->addWidget(btneliminar);
    botones->addStretch();
    botones->addWidget(new ui::etiqueta(QStringLiteral("Total Egreso"), this));
    botones->addWidget(txttotal);
    auto* d = new QGridLayout;
    int r = 0;
    d->addWidget(new ui::etiqueta(QStringLiteral("Anotación | Observacion | Glosa"), this), r, 0);
    d->addWidget(txtglosa, r++, 1, 1, 3);
    d->addWidget(new ui::etiqueta(QStringLiteral("Autorizado por:"), this), r, 0);
    d->addWidget(cmbautoriza, r++, 1);
    d->addWidget(chksindoc, r++, 0, 1, 2);
    d->addWidget(new ui::etiqueta(QStringLiteral("Comprobante"), this), r, 0);
    d->addWidget(cmbdocumento, r++, 1, 1, 3);
    d->addWidget(new ui::etiqueta(QStringLiteral("Numeración"), this), r, 0);
    d->addWidget(txtseriedoc, r, 1);
    d->addWidget(txtnumdoc, r++, 2);
    auto* fin = new QHBoxLayout;
    fin->addStretch();
    fin->addWidget(btngrabar);
    fin->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botones);
    v->addWidget(grdlineas, 1);
    v->addLayout(d);
    v->addLayout(fin);
    resize(760, 640);
}

// The arguments are ignored: the form opens blank each time.
bool frm_egreso::init(const ui::Argumentos&) {
    nuevo();
    return true;
}

// Everything is reset here, not in the constructor, because the same window is used again for the
// next receipt.
void frm_egreso::nuevo() {
    cmbserie->limpiar();
    if (const auto s = datos::Generales().serie_listado()) {
        // Offers only series of type "E" with estado 1; one of type "E" with estado 0 is left out.
        // If the listing fails the list stays empty.
        for (int i = 0; i < s->num_filas(); ++i)
            if (texto(*s, i, "tipo") == QLatin1String("E") && s->valor(i, QStringLiteral("estado")).entero() == 1)
                cmbserie->agregar(texto(*s, i, "serie"), texto(*s, i, "id_serie"));
    }
    // Nothing is preselected, so the series has to be a deliberate choice, which grabar checks.
    cmbserie->setCurrentIndex(-1);
    txtnumero->clear();
    cntfecha1->mostrar_fecha(zv::ahora_estacion().date());
    cmbfondo->preparar();
    cmbfondo->set_value(QString());
    optbuscar->set_value(0);
    // Called directly so that the payee boxes are cleared and disabled whether or not setting the
    // value emits cambio.
    elegir_busqueda(0);
    // The column order matters: agregar_item adds its values in this order and grabar reads the
    // amount as column 2.
    grdlineas->set_cursor(zv::Cursor(QStringLiteral("qItems"), {{QStringLiteral("id_concepto"), zv::TipoColumna::Texto, 4},
                                                              {QStringLiteral("descripcion"), zv::TipoColumna::Texto, 90},
                                                              {QStringLiteral("monto"), zv::TipoColumna::Numero, 16, 2}}));
    grdlineas->set_encabezados({QStringLiteral("Id. Concepto"), QStringLiteral("Descrición del Concepto"), QStringLiteral("Monto")});
    grdlineas->modelo().set_decimales(2, 2);
    // With the new empty cursor this brings the total back in step with the lines.
    sumar();
    txtglosa->clear();
    cmbautoriza->setCurrentIndex(-1);
    chksindoc->setChecked(false);
    // Needed besides the line above, because toggled is not emitted when the box was already
    // unticked, and series and number would then keep the last receipt's text.
    marcar_sin_documento();
    cmbserie->setFocus();
}

// Changing the criterion wipes the payee, so data found one way can't be saved under another. Just
// the box for the chosen option is enabled; option 0 disables them all.
void frm_egreso::elegir_busqueda(int opcion) {
    id_persona_.clear();
    for (ui::txt* t : {static_cast<ui::txt*>(txtidpersona), static_cast<ui::txt*>(txtdni), static_cast<ui::txt*>(txtruc), txtnombre})
        t->clear();
    txtidpersona->setEnabled(opcion == 1);
    btnpersona->setEnabled(opcion == 1);
    txtdni->setEnabled(opcion == 2);
    txtruc->setEnabled(opcion == 3);
}

// Returns false both when the query fails and when the person is unknown, and in those cases
// touches no box. Clearing stale data is left to the caller.
bool frm_egreso::leer_persona(const QString& id) {
    const auto p = datos::Generales().persona_obtener_x_id(id);
    if (!p) return false;
    if (p->vacio()) {
        aviso("Persona no registrada");
        return false;
    }
    // Taken from the row found, not from the typed text, and shown back in the box in that same
    // form.
    id_persona_ = texto(*p, 0, "id_persona");
    txtidpersona->setText(id_persona_);
    txtdni->setText(texto(*p, 0, "numdni"));
    txtruc->setText(texto(*p, 0, "numruc"));
    QStringList partes;
    for (const char* c : {"nombres", "apepat", "apemat"}) partes << texto(*p, 0, c);
    // Trimming removes the separators left by blank surnames at the end: "ANA" with two empty
    // surnames gives "ANA", not "ANA" and two spaces.
    txtnombre->setText(partes.join(u' ').trimmed());
    return true;
}

bool frm_egreso::salir_persona() {
    const QString id = txtidpersona->text().trimmed();
    if (id.isEmpty()) return true;
    // On failure the id and the details go, but the typed text stays in its box so the user can
    // correct it.
    if (!leer_persona(id)) {
        id_persona_.clear();
        for (ui::txt* t : {static_cast<ui::txt*>(txtdni), static_cast<ui::txt*>(txtruc), txtnombre}) t->clear();
    }
    return true;
}

void frm_egreso::buscar_persona() {
    // Cleared before the search, so a cancelled one leaves no payee and grabar stops at the
    // missing name.
    id_persona_.clear();
    for (ui::txt* t : {static_cast<ui::txt*>(txtidpersona), static_cast<ui::txt*>(txtdni), static_cast<ui::txt*>(txtruc), txtnombre})
        t->clear();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_buscar_persona"), {}, this);
    if (r.es_nulo() || ui::es_x(r)) return;
    txtidpersona->setText(r.texto().trimmed());
    // Runs the same lookup as a typed id, to fill in the name and documents.
    salir_persona();
}

void frm_egreso::salir_dni() {
    const QString n = txtdni->text().trimmed();
    // Looks the name up only once there are 8 characters. id_persona_ plays no part here:
    // elegir_busqueda emptied it, and grabar sends it only for option 1.
    if (n.length() == 8) txtnombre->setText(nombre_por_documento(n, ajustes_apis));
}

void frm_egreso::salir_ruc() {
    const QString n = txtruc->text().trimmed();
    // The same lookup for 11 characters.
    if (n.length() == 11) txtnombre->setText(nombre_por_documento(n, ajustes_apis));
}

// The total is recomputed from the rows each time, not adjusted, so it can't drift from them.
void frm_egreso::sumar() { txttotal->set_valor(grdlineas->cursor().sumar(QStringLiteral("monto"))); }

void frm_egreso::agregar_item() {
    zv::Registro linea;
    linea.set(QStringLiteral("Id_Concepto"), Valor(QString()));
    linea.set(QStringLiteral("Descripcion"), Valor(QString()));
    linea.set(QStringLiteral("Monto"), Valor());
    // Starts at "N" so that closing the dialog without registering is told apart from acceptance
    // and adds no row.
    linea.set(QStringLiteral("Proceso"), Valor(QStringLiteral("N")));
    if (!abrir_con_objeto(QStringLiteral("frm_additemegreso"), linea, this)) return;
    if (linea.get(QStringLiteral("Proceso")).texto() != QLatin1String("S")) return;
    grdlineas->modelo().modificar([&linea](zv::Cursor& c) {
        // The values must follow the column order set in nuevo. The amount is taken as a number so
        // that sumar can add it.
        c.agregar_fila({linea.get(QStringLiteral("Id_Concepto")), linea.get(QStringLiteral("Descripcion")),
                        Valor(linea.get(QStringLiteral("Monto")).numero())});
    });
    sumar();
}

void frm_egreso::eliminar_item() {
    const int f = grdlineas->fila_actual();
    // A negative row means nothing is selected.
    if (f < 0) return;
    grdlineas->modelo().modificar([f](zv::Cursor& c) { c.eliminar_fila(f); });
    sumar();
}

void frm_egreso::marcar_sin_documento() {
    const bool sin = chksindoc->isChecked();
    cmbdocumento->set_value(QString());
    txtseriedoc->setText(sin ? kSinSerie : QString());
    txtnumdoc->setText(sin ? kSinNumero : QString());
    for (QWidget* w : {static_cast<QWidget*>(cmbdocumento), static_cast<QWidget*>(txtseriedoc), static_cast<QWidget*>(txtnumdoc)})
        w->setEnabled(!sin);
}

// The checks run in order and the first that fails ends the method with its message, before
// anything is sent. Only then is the expense built, saved, offered for printing and followed by a
// new form or the closing of this one.
void frm_egreso::grabar() {
    const bool sin = chksindoc->isChecked();
    if (cmbserie->value().isEmpty()) return aviso("Seleccione Serie del Recibo a Emitir");
    // This check must stay ahead of the code that fills the expense, which dereferences the date.
    if (!cntfecha1->value()) return aviso("Ingrese la fecha de emisión");
    if (cmbfondo->value().isEmpty()) return aviso("Seleccione el Fondo de Operaciones");
    if (optbuscar->value() == 0) return aviso("Seleccione un criterio de busqueda de proveedor");
    if (txtnombre->text().trimmed().isEmpty()) return aviso("Seleccione un proveedor o beneficiario");
    // The three checks on the supporting document are skipped when the user has declared that
    // there is none.
    if (!sin && cmbdocumento->value().isEmpty()) return aviso("Seleccione Comprobante de Sustento");
    if (!sin && txtseriedoc->text().trimmed().isEmpty()) return aviso("Ingrese Serie del Comprobante de Sustento");
    if (!sin && txtnumdoc->text().trimmed().isEmpty()) return aviso("Ingrese Numero del Comprobante de Sustento");
    if (cmbautoriza->value().isEmpty()) return aviso("Seleccione Autorización del egreso");
    // Our own: an expense without lines would be recorded at 0.00 under a receipt number.
    if (grdlineas->cursor().vacio()) return aviso("Agregue al menos un concepto de egreso");

    datos::Caja::Egreso e;
    e.id_serie = cmbserie->value();
    e.fecha = *cntfecha1->value();
    // The id goes along only when the search was by person id; for D.N.I. or R.U.C. the expense
    // carries the document number and the name instead.
    e.id_persona = optbuscar->value() == 1 ? id_persona_ : QString();
    e.numdni = txtdni->text().trimmed();
    e.ruc = txtruc->text().trimmed();
    e.rsocial = txtnombre->text().trimmed();
    e.glosa = txtglosa->text().trimmed();
    e.autoriza = cmbautoriza->value();
    e.id_fondo = cmbfondo->value();
    // An empty type also skips the tax lookup below, so an expense without a document counts as
    // not subject to tax.
    e.id_doctrib = sin ? QString() : cmbdocumento->value();
    e.serie_sustento = txtseriedoc->text().trimmed();
    e.numero_sustento = txtnumdoc->text().trimmed();
    e.total = txttotal->valor();
    bool afecto = false;
    if (!e.id_doctrib.isEmpty()) {
        const auto t = datos::Contabilidad().doctrib_obtener_x_id(e.id_doctrib);
        // If the document type can't be read nothing is saved, because the split between subtotal
        // and tax would be unknown. A type that is read but not found counts as not subject.
        if (!t) return;
        afecto = !t->vacio() && t->valor(0, QStringLiteral("afecto_igv")).entero() == 1;
    }
    const DivisionIgv d = dividir_igv(e.total, afecto, 2);
    e.subtotal = d.subtotal;
    e.impuesto = d.impuesto;
    e.id_usuario = comun::usuario("id_usuario");
    e.fec_generacion = zv::ahora_estacion().date();
    const zv::Cursor& l = grdlineas->cursor();
    // Column 2 is monto, as laid out in nuevo. Rows of 10.00 and 5.50 go as two lines, next to the
    // total of 15.50 that sumar left in the box.
    for (int i = 0; i < l.num_filas(); ++i) e.lineas.push_back({texto(l, i, "id_concepto"), l.valor(i, 2).numero()});
    const auto r = datos::Caja().registrar_egreso(e);
    // No result or an empty one ends here with the form still filled in, so the user's entries are
    // not lost.
    if (!r || r->vacio()) return aviso("No se pudo grabar el encabezado del egreso");
    txtnumero->setText(texto(*r, 0, "correlativo"));
    const QString orden = texto(*r, 0, "id_orden");
    // The expense is already stored at this point, so cancelling the print leaves it recorded.
    const Valor impresion = ui::abrir_pantalla(QStringLiteral("frm_sel_impresion"), {}, this);
    // A null answer counts as 0, the cancelled case. Of the others, 2 is passed to the print
    // program as 1 and any different value as 0.
    const long long como = impresion.es_nulo() ? 0 : impresion.entero();
    if (como == 0)
        aviso("Impresión Cancelada");
    else
        ui::ejecutar_programa(QStringLiteral("genera_recibo_egreso"), {orden, Valor(como == 2 ? 1 : 0)});
    // On yes, nuevo clears the form and the window stays open; otherwise it closes.
    if (zv::mensajes().preguntar(QStringLiteral("¿Desea registrar otro recibo de egreso?"))) return nuevo();
    cerrar();
}

// ---------------------------------------------------------------- frm_additemegreso

frm_additemegreso::frm_additemegreso(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Agregar linea de Egreso"));
    setModal(true);
    txtidconcepto = new members::txtvalida(this);
    txtidconcepto->setObjectName(QStringLiteral("txtidconcepto"));
    txtidconcepto->setMaxLength(4);
    txtidconcepto->validar = [this] { return salir_concepto(); };
    btnbuscar = members::boton_buscar(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setReadOnly(true);
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    btnregistrar = new ui::btn(QStringLiteral("&Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(btnbuscar, &QPushButton::clicked, this, &frm_additemegreso::buscar);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_additemegreso::registrar);
    auto* g = new QGridLayout(this);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Concepto"), this), 0, 0);
    g->addWidget(txtidconcepto, 0, 1);
    g->addWidget(btnbuscar, 0, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción del Concepto"), this), 1, 0);
    g->addWidget(txtdescripcion, 1, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Monto"), this), 2, 0);
    g->addWidget(txtmonto, 2, 1);
    g->addWidget(btnregistrar, 3, 3);
    resize(520, 160);
}

bool frm_additemegreso::init(const ui::Argumentos&) {
    // Takes the record the caller passed to abrir_con_objeto; without one, objeto_ keeps what it
    // already points to. In agregar_item that record is a local variable, so it must not be used
    // once the call has returned.
    if (zv::Registro* o = objeto_en_curso()) objeto_ = o;
    // Anything other than "S" becomes "N", so the caller finds one of two known values.
    if (objeto_->get(QStringLiteral("Proceso")).texto() != QLatin1String("S"))
        objeto_->set(QStringLiteral("Proceso"), Valor(QStringLiteral("N")));
    return true;
}

// Returns true on each path: a wrong code is reported and cleared here, and not signalled through
// the result. Fewer than 4 characters count as unfinished and cause no query.
bool frm_additemegreso::salir_concepto() {
    const QString id = txtidconcepto->text().trimmed();
    if (id.length() < 4) return true;
    const auto c = datos::Caja().concepto_obtener_x_id(id);
    if (!c) return true;  // the gateway has said why
    // Has to come before the test of egreso, which reads row 0.
    if (c->vacio()) {
        aviso("El codigo ingresado no esta registrado");
        txtidconcepto->clear();
        return true;
    }
    // The concept exists but is not marked for expenses, so it is refused just like an unknown
    // code.
    if (c->valor(0, QStringLiteral("egreso")).entero() == 0) {
        aviso("No es un Concepto de Egreso");
        txtidconcepto->clear();
        return true;
    }
    // The description is filled in only here, after both checks have passed; its box is read-only.
    txtdescripcion->setText(c->valor(0, QStringLiteral("desc_larga")).texto().trimmed());
    txtmonto->setFocus();
    return true;
}

void frm_additemegreso::buscar() {
    // Emptied before the list opens, so that cancelling leaves no half-chosen line behind.
    txtidconcepto->clear();
    txtdescripcion->clear();
    txtmonto->set_valor(Decimal(0));
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_seladdegreso"), {}, this);
    if (r.es_nulo() || ui::es_x(r)) return;
    txtidconcepto->setText(r.texto().trimmed());
    // The chosen code passes the same checks as a typed one.
    salir_concepto();
}

// Nothing is written to the shared record until both checks have passed, so a refused attempt
// leaves it as it was.
void frm_additemegreso::registrar() {
    if (txtdescripcion->text().trimmed().isEmpty()) return aviso("Seleccione concepto");
    if (txtmonto->valor() == Decimal(0)) return aviso("Ingrese Monto de egreso");
    objeto_->set(QStringLiteral("Id_Concepto"), Valor(txtidconcepto->text().trimmed()));
    objeto_->set(QStringLiteral("Descripcion"), Valor(txtdescripcion->text().trimmed()));
    objeto_->set(QStringLiteral("Monto"), Valor(txtmonto->valor()));
    // This is the mark agregar_item waits for; without it the other values would be ignored.
    objeto_->set(QStringLiteral("Proceso"), Valor(QStringLiteral("S")));
    cerrar();
}

}  // namespace billing
