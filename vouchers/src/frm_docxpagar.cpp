/*
 * Screens for registering documents payable and a list for consulting and paying them. A shared
 * base builds the controls, keeps the accepted document types in tipos_, works out due date and
 * tax, and writes the record; two derived screens add their layout, their own field gating in
 * habilitar and their own registrar. Registration runs in a fixed order: required fields,
 * duplicate lookup, recalculated figures, a newly drawn identifier, then insertar. The list opens
 * the newer screen or the payment screen and reloads according to the value it gets back.
 */
#include "vouchers/frm_docxpagar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "cashdesk/ctrs_cajas.h"
#include "mesa_comun.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace vouchers {

using mesa::aviso;
using zv::Decimal;
using zv::Valor;

namespace {

// Shown text, stored code and days of credit. vencimiento_pago takes the days from the second and
// third characters of the code, not from the number beside it, so the two must agree: C15 goes
// with 15. The code is also what insertar writes to forpago, so renaming one affects stored
// records.
const CondicionPago kCondiciones[] = {
    {"CONTADO", "CT0", 0}, {"CRÉDITO A 7 DÍAS", "C07", 7}, {"CRÉDITO A  15 DÍAS", "C15", 15}, {"CRÉDITO A  30 DÍAS", "C30", 30}};

// The literals hold accented letters in UTF-8, so text with accents has to pass through here
// rather than through QLatin1String.
QString S(const char* t) { return QString::fromUtf8(t); }
// An invalid date and the system's empty date both give blank text, so a missing date shows as an
// empty box.
QString dma(const QDate& f) { return f.isValid() && !zv::es_fecha_vacia(f) ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Shows the message first and then moves the focus, so the user lands on the field to correct. The
// result is always false; the registrar methods discard it with a void cast to warn and leave in
// one statement.
bool avisar(QWidget* campo, const char* texto) {
    aviso(S(texto));
    campo->setFocus();
    return false;
}

// The object is owned by padre through Qt's parent link. The length limit matters to later steps,
// such as the 8 characters that salir_correlativo pads to.
ui::txt* caja(QWidget* padre, const char* nombre, int largo) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setMaxLength(largo);
    return t;
}

// Read-only boxes hold figures the code works out or loads, which the user can see but not type
// over.
ui::txtnumdec* importe(QWidget* padre, const char* nombre, bool lectura) {
    auto* t = new ui::txtnumdec(6, 2, padre);
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(lectura);
    return t;
}

// The rate is a percentage, which dividir_total divides by 100. Without loaded parameters it is
// zero, and then the whole total counts as taxable base with no tax.
Decimal igv() {
    const auto& p = zv::ctx().oparametros;
    return p ? p->numero(QStringLiteral("set05")) : Decimal();
}

// Names, paternal and maternal surnames of a person, each trimmed, joined by one blank.
QString nombre_persona(const zv::Cursor& c, int f) {
    QStringList partes;
    for (const char* col : {"nombres", "apepat", "apemat"}) partes << mesa::texto(c, f, col);
    return partes.join(u' ');
}

}  // namespace

// Hands out the static table itself, so the caller must not free it. The count goes to n, which
// has to point to a valid int.
const CondicionPago* condiciones_pago(int* n) {
    *n = static_cast<int>(std::size(kCondiciones));
    return kCondiciones;
}

// Adds the two digits after the first letter of the code: C07 gives "07", so 10 March becomes 17
// March. For CT0 the piece is "T0", which toInt turns into 0, so a cash document falls due on its
// issue date. An invalid issue date gives an invalid result.
QDate vencimiento_pago(const QDate& emision, const QString& codigo) {
    return emision.isValid() ? emision.addDays(codigo.mid(1, 2).toInt()) : QDate();
}

// ---------------------------------------------------------------- shared registration

frm_registro_docxpagar::frm_registro_docxpagar(QWidget* padre) : ui::form_base(padre) {
    // The base creates the common controls but no layout; each derived constructor places them in
    // its own order and connects the total, the RUC, the document type and the register button to
    // its own methods.
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    txtserie = caja(this, "txtserie", 4);
    txtcorrelativo = caja(this, "txtcorrelativo", 8);
    txtfecemision = new ui::cntfecha(this);
    txtfecemision->setObjectName(QStringLiteral("txtfecemision"));
    cmbcondicion = new ui::cmb(this);
    cmbcondicion->setObjectName(QStringLiteral("cmbcondicion"));
    for (const CondicionPago& c : kCondiciones) cmbcondicion->agregar(S(c.texto), QLatin1String(c.codigo));
    // Starting with no entry selected makes the user choose, since registrar refuses an empty
    // condition. The authorisation and document type lists start the same way.
    cmbcondicion->setCurrentIndex(-1);
    txtfecvcmto = mesa::lectura(this, "txtfecvcmto");
    txtruc = caja(this, "txtruc", 11);
    txtrazon = caja(this, "txtrazon", 160);
    txttotal = importe(this, "txttotal", false);
    txtafecto = importe(this, "txtafecto", true);
    txtimpuesto = importe(this, "txtimpuesto", true);
    txtsustento = caja(this, "txtsustento", 245);
    cmbautoriza = new ui::cmb(this);
    cmbautoriza->setObjectName(QStringLiteral("cmbautoriza"));
    cmbautoriza->agregar(S("CONCEJO DE ADMINISTRACIÓN"), QStringLiteral("CS"));
    cmbautoriza->agregar(S("GERENCIA"), QStringLiteral("GR"));
    cmbautoriza->setCurrentIndex(-1);
    btnregistrar = new ui::btn(QStringLiteral("Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(txtcorrelativo, &QLineEdit::editingFinished, this, &frm_registro_docxpagar::salir_correlativo);
    connect(txtsustento, &QLineEdit::editingFinished, this, &frm_registro_docxpagar::salir_sustento);
    // activated fires on a choice by the user and not when code changes the selection, so code
    // that sets a list must call the follow-up method itself.
    connect(cmbcondicion, QOverload<int>::of(&QComboBox::activated), this, [this](int) { elegir_condicion(); });
    // textChanged also fires when code sets the text, so a name filled in by a RUC lookup unlocks
    // the next fields just as typing does.
    for (QLineEdit* t : {static_cast<QLineEdit*>(txtserie), static_cast<QLineEdit*>(txtcorrelativo),
                         static_cast<QLineEdit*>(txtrazon), static_cast<QLineEdit*>(txtruc)})
        connect(t, &QLineEdit::textChanged, this, [this] { habilitar(); });
    // A new issue date refreshes the gating but not the due date on display, which is worked out
    // in elegir_condicion; registrar calls that method again before saving.
    connect(txtfecemision, &ui::cntfecha::cambio_valor, this, [this] { habilitar(); });
    connect(cmbautoriza, QOverload<int>::of(&QComboBox::activated), this, [this](int) { habilitar(); });
}

// Fills tipos_ and the list from one query. A failed query returns false, and init then fails in
// both screens. tipos_ has to stay loaded afterwards because tipo_elegido and bandera_tipo look up
// the chosen type in it.
bool frm_registro_docxpagar::cargar_tipos() {
    const auto c = datos::Contabilidad().doctrib_listado();
    if (!c) return false;
    tipos_ = *c;
    // The predicate marks rows to drop. A type stays when it can be received, is not of inverse
    // value, is active and its cod_sunat is not XX; failing one of the four is enough to remove
    // it.
    tipos_.eliminar_filas([](const zv::Cursor& t, int f) {
        const auto b = [&](const char* col) { return t.valor(f, QLatin1String(col)).entero(); };
        return !(b("recepcion") == 1 && b("valor_inverso") == 0 && b("estado") == 1 && mesa::texto(t, f, "cod_sunat") != QLatin1String("XX"));
    });
    // Sorting comes before the loop because the list takes its entries in row order.
    tipos_.ordenar({{QStringLiteral("descripcion")}});
    for (int i = 0; i < tipos_.num_filas(); ++i)
        cmbdocumento->agregar(mesa::texto(tipos_, i, "descripcion"), mesa::texto(tipos_, i, "id_doctrib"));
    cmbdocumento->setCurrentIndex(-1);
    return true;
}

// Gives the row in tipos_ of the chosen type, or a negative number when none is chosen. Callers
// test for below zero before using it as a row.
int frm_registro_docxpagar::tipo_elegido() const {
    return cmbdocumento->value().isEmpty() ? -1 : tipos_.localizar(QStringLiteral("id_doctrib"), Valor(cmbdocumento->value()));
}

// With no type chosen the flag reads as 0, the same as a type that has the flag off, so callers
// need no separate test for an empty selection.
int frm_registro_docxpagar::bandera_tipo(const char* columna) const {
    const int f = tipo_elegido();
    return f < 0 ? 0 : static_cast<int>(tipos_.valor(f, QLatin1String(columna)).entero());
}

void frm_registro_docxpagar::salir_correlativo() {
    const QString n = txtcorrelativo->text().trimmed();
    // Pads with zeros on the left to 8 characters, so 123 becomes 00000123 and the duplicate
    // lookup compares numbers in one form. A blank number stays blank, otherwise it would turn
    // into eight zeros and pass as filled in.
    if (!n.isEmpty()) txtcorrelativo->setText(n.rightJustified(8, u'0'));
    habilitar();
}

// Works from the date and condition as they stand now, so it can be called again at any time.
// Without an issue date the due date is cleared instead of keeping an old one.
void frm_registro_docxpagar::elegir_condicion() {
    const auto emision = txtfecemision->value();
    txtfecvcmto->setText(emision ? dma(vencimiento_pago(*emision, cmbcondicion->value())) : QString());
    habilitar();
}

// Tidies what the user sees on leaving the field; insertar applies the same trim and upper case
// again to the value it stores.
void frm_registro_docxpagar::salir_sustento() { txtsustento->setText(txtsustento->text().trimmed().toUpper()); }

// The total includes the tax, so the base is total / (1 + rate / 100), rounded to 2 decimals. With
// a rate of 18, a total of 100.00 gives a base of 84.75 and a tax of 15.25. Without tax the base
// is the whole total and the tax is zero.
void frm_registro_docxpagar::dividir_total(bool con_igv) {
    const Decimal total = txttotal->valor();
    const Decimal afecto = con_igv ? (total / (Decimal(1) + igv() / Decimal(100))).redondear(2) : total;
    txtafecto->set_valor(afecto);
    // The tax is the remainder and is not calculated from the rate, so base and tax add up to the
    // total exactly whatever the rounding did.
    txtimpuesto->set_valor(total - afecto);
}

// Builds the record from the controls plus the values that differ between the two screens. It
// checks nothing itself: registrar must have validated the fields and refreshed base and tax
// first. True means that docxpagar_insertar answered exactly 1.
bool frm_registro_docxpagar::insertar(const QString& id, const QString& id_emisor, int detraccion, const QString& id_detraccion,
                                      const Decimal& monto_detrac) {
    entidades::aaaentidadesaaa r(QStringLiteral("ctb_docxpagar"));
    const QDate emision = txtfecemision->value().value_or(QDate());
    const auto& u = zv::ctx().ouser;
    // Column names paired with their values. A new document starts with saldo equal to total and
    // pago_detrac at 0. The due date is calculated again from date and code instead of being read
    // back from its text box, and the user identifier is blank when no user is loaded.
    const std::pair<const char*, Valor> valores[] = {
        {"id_documento", Valor(id)}, {"id_doctrib", Valor(cmbdocumento->value())}, {"serie", Valor(txtserie->text().trimmed())},
        {"correlativo", Valor(txtcorrelativo->text().trimmed())}, {"fec_emision", Valor(emision)}, {"id_emisor", Valor(id_emisor)},
        {"numruc", Valor(txtruc->text().trimmed())}, {"numdni", Valor(QString())}, {"razsocial", Valor(txtrazon->text().trimmed())},
        {"forpago", Valor(cmbcondicion->value())}, {"fecvenc", Valor(vencimiento_pago(emision, cmbcondicion->value()))},
        {"afecto", Valor(txtafecto->valor())}, {"impuesto", Valor(txtimpuesto->valor())}, {"total", Valor(txttotal->valor())},
        {"saldo", Valor(txttotal->valor())}, {"sustento", Valor(txtsustento->text().trimmed().toUpper())},
        {"autroiza", Valor(cmbautoriza->value())}, {"fecregistro", Valor(zv::ahora_estacion().date())},
        {"id_userreg", u ? u->get(QStringLiteral("id_usuario")) : Valor(QString())}, {"detraccion", Valor(detraccion)},
        {"pago_detrac", Valor(0)}, {"id_detraccion", Valor(id_detraccion)}, {"monto_detrac", Valor(monto_detrac)}};
    for (const auto& [k, v] : valores) r.set(QLatin1String(k), v);
    return datos::Contabilidad().docxpagar_insertar(r) == 1;
}

// ---------------------------------------------------------------- newer screen

frm_documento_x_pagar_add::frm_documento_x_pagar_add(QWidget* padre) : frm_registro_docxpagar(padre) {
    setObjectName(QStringLiteral("frm_documento_x_pagar_add"));
    setWindowTitle(QStringLiteral("Registrar Documento por Pagar"));
    cmbdetraccion = new accounting::cmbdetraccion(this);
    cmbdetraccion->setObjectName(QStringLiteral("cmbdetraccion"));
    txtmontodetrac = importe(this, "txtmontodetrac", true);
    auto* capa = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("R.U.C."), txtruc);
    f->addRow(S("Razón Social"), txtrazon);
    f->addRow(QStringLiteral("Documento Emitido"), cmbdocumento);
    f->addRow(QStringLiteral("Serie"), txtserie);
    f->addRow(QStringLiteral("Correlativo"), txtcorrelativo);
    f->addRow(S("Fec. Emisión"), txtfecemision);
    f->addRow(S("Condición | Forma de Pago"), cmbcondicion);
    f->addRow(QStringLiteral("Fec. Vcmto"), txtfecvcmto);
    f->addRow(QStringLiteral("Total"), txttotal);
    f->addRow(QStringLiteral("Afecto"), txtafecto);
    f->addRow(QStringLiteral("Impuesto"), txtimpuesto);
    f->addRow(S("Seleccione Detracción"), cmbdetraccion);
    f->addRow(S("Monto Detracción"), txtmontodetrac);
    f->addRow(QStringLiteral("Sustento del Documento"), txtsustento);
    f->addRow(QStringLiteral("Autorizado por"), cmbautoriza);
    capa->addLayout(f);
    capa->addWidget(btnregistrar, 0, Qt::AlignRight);
    // salir_ruc refuses a number that is not empty and not 11 characters long, and the focus then
    // returns to the field. An empty number is accepted, so the user can still leave it.
    connect(txtruc, &QLineEdit::editingFinished, this, [this] {
        if (!salir_ruc()) txtruc->setFocus();
    });
    connect(cmbdocumento, QOverload<int>::of(&QComboBox::activated), this, [this](int) { elegir_documento(); });
    connect(txttotal, &QLineEdit::editingFinished, this, &frm_documento_x_pagar_add::salir_total);
    connect(cmbdetraccion, QOverload<int>::of(&QComboBox::activated), this, [this](int) { elegir_detraccion(); });
    connect(btnregistrar, &QPushButton::clicked, this, &frm_documento_x_pagar_add::registrar);
    setMinimumWidth(520);
}

bool frm_documento_x_pagar_add::init(const ui::Argumentos&) {
    // The result is set to X before anything can fail, so closing the screen without registering
    // tells nuevo that there is nothing to reload.
    retorno = Valor(QStringLiteral("X"));
    if (!cargar_tipos()) return false;
    // The name opens for typing only after salir_ruc has looked up a RUC and found no name for it.
    txtrazon->setReadOnly(true);
    habilitar();
    return true;
}

// Unlocks the fields as a chain: name, type, series, number, date, condition, total, then the last
// three. Most steps test isEnabled on the one before, so the statements must keep this order, and
// emptying an early field locks those after it.
void frm_documento_x_pagar_add::habilitar() {
    const bool nombre = !txtrazon->text().trimmed().isEmpty();
    cmbdocumento->setEnabled(nombre);
    txtserie->setEnabled(nombre && tipo_elegido() >= 0);
    txtcorrelativo->setEnabled(txtserie->isEnabled() && !txtserie->text().trimmed().isEmpty());
    txtfecemision->setEnabled(txtcorrelativo->isEnabled() && !txtcorrelativo->text().trimmed().isEmpty());
    cmbcondicion->setEnabled(txtfecemision->isEnabled() && txtfecemision->value().has_value());
    txttotal->setEnabled(cmbcondicion->isEnabled() && !cmbcondicion->value().isEmpty());
    const bool con_total = txttotal->isEnabled() && txttotal->valor() != Decimal();
    cmbdetraccion->setEnabled(con_total && bandera_tipo("afecto_detraccion") == 1);
    // Types not subject to detraction leave that list disabled, but elegir_documento has put 000
    // in it, so the value is not empty and this field still opens.
    txtsustento->setEnabled(con_total && !cmbdetraccion->value().isEmpty());
    cmbautoriza->setEnabled(txttotal->isEnabled() && txttotal->valor() > Decimal());
}

// Finds the issuer's name in three steps: registered persons, then names on earlier documents
// payable, then typing by hand. False means the number has the wrong length, in which case the
// name is left as it was. Only the length is tested here, not the digits.
bool frm_documento_x_pagar_add::salir_ruc() {
    const QString ruc = txtruc->text().trimmed();
    nombre_escrito_ = false;
    if (ruc.isEmpty()) {
        txtrazon->clear();
        txtrazon->setReadOnly(true);
        habilitar();
        return true;
    }
    if (ruc.size() != 11) return false;
    // The old name goes before the lookups, so a number without a match cannot keep the name of
    // the previous one.
    txtrazon->clear();
    const datos::Contabilidad c;
    const auto personas = c.personas_x_ruc(ruc, true);
    if (personas && !personas->vacio()) {
        txtrazon->setText(nombre_persona(*personas, 0));
        txtrazon->setReadOnly(true);
    } else if (const auto previos = c.docxpagar_razsocial_x_ruc(ruc); previos && !previos->vacio()) {
        // A name used before for this RUC is taken again and locked, which keeps the spelling the
        // same from one document to the next.
        txtrazon->setText(mesa::texto(*previos, 0, "razsocial"));
        txtrazon->setReadOnly(true);
    } else {
        nombre_escrito_ = true;
        txtrazon->setReadOnly(false);
    }
    habilitar();
    return true;
}

// A type outside the detraction scheme gets code 000 by itself; for the others the earlier choice
// and its amount are wiped so that the user must choose again.
void frm_documento_x_pagar_add::elegir_documento() {
    if (bandera_tipo("afecto_detraccion") == 0) {
        cmbdetraccion->set_value(QStringLiteral("000"));
        // set_value does not raise activated, so the amount has to be refreshed by a direct call.
        elegir_detraccion();
    } else {
        cmbdetraccion->setCurrentIndex(-1);
        txtmontodetrac->set_valor(Decimal());
    }
    habilitar();
}

void frm_documento_x_pagar_add::salir_total() {
    // This screen splits every positive total with tax, while the older one looks at the
    // afecto_igv flag of the type.
    if (txttotal->valor() > Decimal()) dividir_total(true);
    habilitar();
}

// Total times the percentage of the chosen code, rounded to 2 decimals: a total of 1234.56 at 10
// percent gives 123.456 and so 123.46. An empty code, a failed query or an unknown code gives
// zero.
Decimal frm_documento_x_pagar_add::detraccion_de(const QString& id_detraccion) const {
    if (id_detraccion.isEmpty()) return Decimal();
    const auto t = datos::Contabilidad().detraccion_obtener_x_id(id_detraccion);
    const Decimal porcentaje = t && !t->vacio() ? mesa::numero(*t, 0, "porcentaje") : Decimal();
    return (txttotal->valor() * porcentaje / Decimal(100)).redondear(2);
}

void frm_documento_x_pagar_add::elegir_detraccion() {
    txtmontodetrac->set_valor(detraccion_de(cmbdetraccion->value()));
    habilitar();
}

// The checks follow the order of the fields on screen and stop at the first gap, with one message
// and the focus on that field. Nothing is written until they have passed and the duplicate lookup
// has come back empty.
void frm_documento_x_pagar_add::registrar() {
    if (txtruc->text().trimmed().isEmpty()) return void(avisar(txtruc, "Ingrese Ruc del Emisor / Acreedor"));
    if (txtrazon->text().trimmed().isEmpty()) return void(avisar(txtrazon, "Ingrese Razón Social"));
    if (tipo_elegido() < 0) return void(avisar(cmbdocumento, "Seleccione Documento Emitido"));
    if (txtserie->text().trimmed().isEmpty()) return void(avisar(txtserie, "Ingrese Serie"));
    if (txtcorrelativo->text().trimmed().isEmpty()) return void(avisar(txtcorrelativo, "Ingrese Correlativo"));
    if (!txtfecemision->value()) return void(avisar(txtfecemision, "Ingrese Fecha de Emisión"));
    if (cmbcondicion->value().isEmpty()) return void(avisar(cmbcondicion, "Seleccione condiciones de pago"));
    if (txttotal->valor() == Decimal()) return void(avisar(txttotal, "Ingrese Total del documento"));
    if (cmbdetraccion->value().isEmpty()) return void(avisar(cmbdetraccion, "Seleccione Detracción del Documento"));
    if (txtsustento->text().trimmed().isEmpty()) return void(avisar(txtsustento, "Ingrese Sustento del documento"));
    if (cmbautoriza->value().isEmpty()) return void(avisar(cmbautoriza, "Seleccione Autorización del Documento"));
    // Said before an identifier is drawn; two workstations at once still meet the server's key.
    const auto ya = datos::Contabilidad().docxpagar_registrado(txtruc->text().trimmed(), cmbdocumento->value(), txtserie->text().trimmed(),
                                                               txtcorrelativo->text().trimmed());
    // No result means the query failed, which is different from an empty one. Registration stops
    // here because it is not known whether the document exists.
    if (!ya) return;
    if (!ya->vacio()) return aviso(QStringLiteral("Este documento ya ha sido registrado"));
    // What is stored follows what is shown now, whatever was typed after each figure was worked out.
    elegir_condicion();
    dividir_total(true);
    const QString tasa = cmbdetraccion->value();
    const Decimal monto = detraccion_de(tasa);
    // The same amount goes to the box and to insertar, so screen and record agree.
    txtmontodetrac->set_valor(monto);
    // The identifier is drawn last, so a rejected form or a duplicate does not ask for one.
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CTB08"));
    // Code 000 is stored with the detraction flag at 0 and any other code with 1. No person is
    // linked, so the issuer identifier is blank. If no identifier comes back or the insert fails,
    // the screen stays open with the data still in it.
    if (id.isEmpty() || !insertar(id, QString(), tasa == QLatin1String("000") ? 0 : 1, tasa, monto)) return;
    aviso(QStringLiteral("Documento Registrado"));
    // Replaces the X set in init with the new identifier before closing; nuevo uses it to select
    // the document in the reloaded list.
    retorno = Valor(id);
    cerrar();
}

// ---------------------------------------------------------------- older screen

frm_doc_x_pagar::frm_doc_x_pagar(QWidget* padre) : frm_registro_docxpagar(padre) {
    setObjectName(QStringLiteral("frm_doc_x_pagar"));
    setWindowTitle(QStringLiteral("Registro de Documento por Pagar"));
    setModal(false);
    // Here detraction is a plain yes or no: registrar stores the flag with an empty code and a
    // zero amount.
    chkdetraccion = new ui::chk(S("Documento Sujeto a Detracción"), this);
    chkdetraccion->setObjectName(QStringLiteral("chkdetraccion"));
    auto* capa = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Tipo de Documento"), cmbdocumento);
    f->addRow(QString(), chkdetraccion);
    f->addRow(QStringLiteral("Serie"), txtserie);
    f->addRow(QStringLiteral("Correlativo"), txtcorrelativo);
    f->addRow(S("Fec. Emisión"), txtfecemision);
    f->addRow(S("Condición de Pago"), cmbcondicion);
    f->addRow(QStringLiteral("Fec. Vencim."), txtfecvcmto);
    f->addRow(QStringLiteral("Ruc."), txtruc);
    f->addRow(S("Razón Social"), txtrazon);
    f->addRow(QStringLiteral("Total"), txttotal);
    f->addRow(QStringLiteral("Afecto"), txtafecto);
    f->addRow(QStringLiteral("Impuesto"), txtimpuesto);
    f->addRow(QStringLiteral("Autorizado por"), cmbautoriza);
    f->addRow(S("Sustento o Anotación"), txtsustento);
    capa->addLayout(f);
    capa->addWidget(btnregistrar, 0, Qt::AlignRight);
    connect(cmbdocumento, QOverload<int>::of(&QComboBox::activated), this, [this](int) { elegir_documento(); });
    connect(txtruc, &QLineEdit::editingFinished, this, &frm_doc_x_pagar::salir_ruc);
    connect(txttotal, &QLineEdit::editingFinished, this, &frm_doc_x_pagar::salir_total);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_doc_x_pagar::registrar);
    setMinimumWidth(520);
}

bool frm_doc_x_pagar::init(const ui::Argumentos&) {
    if (!cargar_tipos()) return false;
    // With no type chosen yet, this call clears and disables the check box and runs habilitar for
    // the starting state.
    elegir_documento();
    return true;
}

// The chain here is type, series, number, then condition, RUC, name, total and authorisation. The
// order of the statements matters because they read the state set just above. The remarks field is
// not part of the chain, and registrar does not require it.
void frm_doc_x_pagar::habilitar() {
    txtserie->setEnabled(tipo_elegido() >= 0);
    txtcorrelativo->setEnabled(txtserie->isEnabled() && !txtserie->text().trimmed().isEmpty());
    const QString numero = txtcorrelativo->text().trimmed();
    // The date also stays closed for a number of eight zeros, which is what salir_correlativo
    // makes of a single 0. The condition needs just a number that is not blank.
    txtfecemision->setEnabled(txtcorrelativo->isEnabled() && !numero.isEmpty() && numero != QLatin1String("00000000"));
    cmbcondicion->setEnabled(txtcorrelativo->isEnabled() && !numero.isEmpty());
    txtruc->setEnabled(cmbcondicion->isEnabled() && !cmbcondicion->value().isEmpty());
    txtrazon->setEnabled(txtruc->isEnabled() && !txtruc->text().trimmed().isEmpty());
    txttotal->setEnabled(txtrazon->isEnabled() && !txtrazon->text().trimmed().isEmpty());
    cmbautoriza->setEnabled(txttotal->isEnabled() && txttotal->valor() > Decimal());
}

void frm_doc_x_pagar::elegir_documento() {
    const bool puede = bandera_tipo("afecto_detraccion") == 1;
    // The tick is removed as well as disabled, because registrar reads isChecked even on a
    // disabled box and would otherwise store a tick left over from another type.
    if (!puede) chkdetraccion->setChecked(false);
    chkdetraccion->setEnabled(puede);
    habilitar();
}

// Looks the RUC up among registered persons once it has 11 characters. A match fills and locks the
// name and moves on to the total; otherwise the name is emptied and opened for typing.
void frm_doc_x_pagar::salir_ruc() {
    const QString ruc = txtruc->text().trimmed();
    if (ruc.size() != 11) return;
    id_emisor_.clear();
    const auto personas = datos::Contabilidad().personas_x_ruc(ruc, false);
    if (personas && !personas->vacio()) {
        txtrazon->setText(nombre_persona(*personas, 0));
        txtrazon->setReadOnly(true);
        // The document is linked to a person only when exactly one matches. With two or more, the
        // first name is shown but the identifier stays blank, since the right person is not known.
        if (personas->num_filas() == 1) id_emisor_ = mesa::texto(*personas, 0, "id_persona");
        // A disabled control does not accept the focus, so the gating is refreshed before
        // setFocus; the other branch does the same.
        habilitar();
        txttotal->setFocus();
    } else {
        txtrazon->clear();
        txtrazon->setReadOnly(false);
        habilitar();
        txtrazon->setFocus();
    }
}

void frm_doc_x_pagar::salir_total() {
    // Types without the afecto_igv flag put the whole total in the base and leave the tax at zero.
    if (txttotal->valor() > Decimal()) dividir_total(bandera_tipo("afecto_igv") == 1);
    habilitar();
}

// Same sequence as in the newer screen: checks, duplicate lookup, recalculation, identifier,
// insert. No identifier is handed back through retorno here.
void frm_doc_x_pagar::registrar() {
    if (tipo_elegido() < 0) return void(avisar(cmbdocumento, "Seleccione Documento"));
    if (txtserie->text().trimmed().isEmpty()) return void(avisar(txtserie, "Ingrese Serie"));
    if (txtcorrelativo->text().trimmed().isEmpty()) return void(avisar(txtcorrelativo, "Ingrese correlativo"));
    if (!txtfecemision->value()) return void(avisar(txtfecemision, "Ingrese fecha de emisión"));
    if (cmbcondicion->value().isEmpty()) return void(avisar(cmbcondicion, "Ingrese Condición de Pago"));
    if (txtruc->text().trimmed().isEmpty()) return void(avisar(txtruc, "Ingrese R.U.C."));
    if (txtrazon->text().trimmed().isEmpty()) return void(avisar(txtrazon, "Ingrese Razón Social"));
    if (txttotal->valor() == Decimal()) return void(avisar(txttotal, "Ingrese Monto del Documento"));
    if (cmbautoriza->value().isEmpty()) return void(avisar(cmbautoriza, "Seleccione Autorización"));
    const auto ya = datos::Contabilidad().docxpagar_registrado(txtruc->text().trimmed(), cmbdocumento->value(), txtserie->text().trimmed(),
                                                               txtcorrelativo->text().trimmed());
    if (!ya) return;
    if (!ya->vacio()) return aviso(QStringLiteral("Este documento ya ha sido registrado"));
    // Due date, base and tax are worked out again because the date, the type or the total may have
    // changed since they were last shown. The split must use the same flag as salir_total.
    elegir_condicion();
    dividir_total(bandera_tipo("afecto_igv") == 1);
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CTB08"));
    if (id.isEmpty() || !insertar(id, id_emisor_, chkdetraccion->isChecked() ? 1 : 0, QString(), Decimal())) return;
    aviso(QStringLiteral("Registro de Documento por pagar ha sido registrado"));
    cerrar();
}

// ---------------------------------------------------------------- list

frm_listado_cunetas_x_pagar::frm_listado_cunetas_x_pagar(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_listado_cunetas_x_pagar"));
    setWindowTitle(QStringLiteral("Listado de Documentos por Pagar"));
    setModal(false);
    grddocumentos = new ui::grddatos(this);
    grddocumentos->setObjectName(QStringLiteral("grddocumentos"));
    grddocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grddocumentos->setShowGrid(true);
    const auto lectura = [this](const char* n) { return mesa::lectura(this, n); };
    txtdocumento = lectura("txtdocumento");
    txtruc = lectura("txtruc");
    txtrazon = lectura("txtrazon");
    txtemision = lectura("txtemision");
    txtfpago = lectura("txtfpago");
    txtvcmto = lectura("txtvcmto");
    txtafecto = importe(this, "txtafecto", true);
    txtimpuesto = importe(this, "txtimpuesto", true);
    txttotal = importe(this, "txttotal", true);
    txtsaldo = importe(this, "txtsaldo", true);
    txtdetraccion = lectura("txtdetraccion");
    txtmontodetrac = importe(this, "txtmontodetrac", true);
    txtsustento = lectura("txtsustento");
    txtautoriza = lectura("txtautoriza");
    txtregistro = lectura("txtregistro");
    txtusuario = lectura("txtusuario");
    lblestado = new QLabel(this);
    lblestado->setObjectName(QStringLiteral("lblestado"));
    lblestado->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint the state colour that mostrar puts in its palette.
    lblestado->setAutoFillBackground(true);
    lblestado->setMinimumHeight(28);
    grdhistorial = new ui::grddatos(this);
    grdhistorial->setObjectName(QStringLiteral("grdhistorial"));
    grdhistorial->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnnuevo = new ui::btn(QStringLiteral("Nuevo"), this);
    btnnuevo->setObjectName(QStringLiteral("btnnuevo"));
    btnnuevo->setToolTip(QStringLiteral("Registro de Nuevo Documento"));
    btnpagar = new ui::btn(QStringLiteral("Pagar"), this);
    btnpagar->setObjectName(QStringLiteral("btnpagar"));
    auto* capa = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(grddocumentos, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnnuevo);
    botones->addWidget(btnpagar);
    botones->addStretch(1);
    izquierda->addLayout(botones);
    capa->addLayout(izquierda, 3);
    auto* derecha = new QVBoxLayout;
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Documento"), txtdocumento);
    f->addRow(QStringLiteral("R.U.C."), txtruc);
    f->addRow(S("Razón Social"), txtrazon);
    f->addRow(S("Emisión"), txtemision);
    f->addRow(QStringLiteral("F. Pago"), txtfpago);
    f->addRow(QStringLiteral("Vcmto"), txtvcmto);
    f->addRow(QStringLiteral("Afecto"), txtafecto);
    f->addRow(QStringLiteral("Imp."), txtimpuesto);
    f->addRow(QStringLiteral("Total "), txttotal);
    f->addRow(QStringLiteral("Saldo"), txtsaldo);
    f->addRow(S("Detracción"), txtdetraccion);
    f->addRow(QStringLiteral("Monto Detracc."), txtmontodetrac);
    f->addRow(QStringLiteral("Sustento del Documento"), txtsustento);
    f->addRow(QStringLiteral("Autorizado por"), txtautoriza);
    f->addRow(QStringLiteral("Registro"), txtregistro);
    f->addRow(QStringLiteral("Usuario"), txtusuario);
    derecha->addLayout(f);
    derecha->addWidget(lblestado);
    derecha->addWidget(grdhistorial, 1);
    capa->addLayout(derecha, 2);
    // Only a click is connected, so code that changes the current row must call mostrar itself, as
    // cargar does.
    connect(grddocumentos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { mostrar(i.row()); });
    connect(btnnuevo, &QPushButton::clicked, this, &frm_listado_cunetas_x_pagar::nuevo);
    connect(btnpagar, &QPushButton::clicked, this, &frm_listado_cunetas_x_pagar::pagar);
    resize(1100, 600);
}

bool frm_listado_cunetas_x_pagar::init(const ui::Argumentos&) {
    // A failed first load does not stop the screen from opening; it comes up with an empty list.
    cargar();
    return true;
}

// Short wording for the grid column; leyenda_estado has the longer one for the label. A state code
// other than V, N or R gives blank text in both.
QString frm_listado_cunetas_x_pagar::texto_estado(const QString& e) {
    return e == QLatin1String("V") ? QStringLiteral("PAGADO")
           : e == QLatin1String("N") ? QStringLiteral("PENDIENTE PAGO")
           : e == QLatin1String("R") ? QStringLiteral("VENCIDO PEND. PAGO")
                                     : QString();
}

QString frm_listado_cunetas_x_pagar::leyenda_estado(const QString& e) {
    return e == QLatin1String("V") ? QStringLiteral("PAGADO")
           : e == QLatin1String("N") ? QStringLiteral("PENDIENTE DE PAGO")
           : e == QLatin1String("R") ? QStringLiteral("PENDIENTE DE PAGO Y VENCIDO")
                                     : QString();
}

QColor frm_listado_cunetas_x_pagar::color_estado(const QString& e) {
    return e == QLatin1String("V") ? QColor(0, 128, 0)
           : e == QLatin1String("N") ? QColor(255, 128, 0)
           : e == QLatin1String("R") ? QColor(255, 0, 0)
                                     : QColor();
}

// Reloads the list and selects the given document, or the first row if none is given or it is no
// longer there. If the query fails, the rows already on screen are kept.
void frm_listado_cunetas_x_pagar::cargar(const QString& id_documento) {
    const auto c = datos::Contabilidad().listado_registro_documentos_x_pagar();
    if (!c) return;
    documentos_ = *c;
    // The grid gets a reduced copy with one row per document, in the same order as documentos_.
    // mostrar and pagar use the grid's row number as an index into documentos_, so sorting or
    // filtering only one of the two would show or pay the wrong document.
    zv::Cursor filas(QStringLiteral("qDocxPagar"), {{S("documento")}, {S("numdocumento")}, {S("razsocial")}, {S("estado")}, {S("id_documento")}});
    for (int i = 0; i < documentos_.num_filas(); ++i)
        filas.agregar_fila({mesa::texto(documentos_, i, "documento"), mesa::texto(documentos_, i, "numdocumento"),
                            mesa::texto(documentos_, i, "razsocial"), texto_estado(mesa::texto(documentos_, i, "estadodoc")),
                            mesa::texto(documentos_, i, "id_documento")});
    grddocumentos->set_cursor(filas);
    grddocumentos->set_encabezados({S("Doc. Recepcionado"), S("Serie-Correlativo"), S("Emisor / Acreedor"), S("Estado Actual")});
    // Column 4 holds the document identifier, which travels with the row but is not shown.
    grddocumentos->setColumnHidden(4, true);
    int f = id_documento.isEmpty() ? 0 : documentos_.localizar(S("id_documento"), Valor(id_documento));
    if (f < 0) f = 0;
    // An empty list passes -1 here and to mostrar, which then blanks the details.
    grddocumentos->set_fila_actual(documentos_.vacio() ? -1 : f);
    mostrar(documentos_.vacio() ? -1 : f);
}

// Fills the detail panel from one row of documentos_. A row out of range is allowed: the three
// small readers then return blank text or zero, so the same statements also clear the panel.
void frm_listado_cunetas_x_pagar::mostrar(int f) {
    const bool hay = f >= 0 && f < documentos_.num_filas();
    const auto t = [&](const char* c) { return hay ? mesa::texto(documentos_, f, c) : QString(); };
    const auto n = [&](const char* c) { return hay ? mesa::numero(documentos_, f, c) : Decimal(); };
    const auto d = [&](const char* c) { return hay ? dma(documentos_.valor(f, QLatin1String(c)).fecha()) : QString(); };
    txtdocumento->setText(hay ? t("documento") + QStringLiteral(": ") + t("numdocumento") : QString());
    txtruc->setText(t("numruc"));
    txtrazon->setText(t("razsocial"));
    txtemision->setText(d("fec_emision"));
    txtfpago->setText(t("forma_pago"));
    txtvcmto->setText(d("fecvenc"));
    txtafecto->set_valor(n("afecto"));
    txtimpuesto->set_valor(n("impuesto"));
    txttotal->set_valor(n("total"));
    txtsaldo->set_valor(n("saldo"));
    txtdetraccion->setText(t("detraccion"));
    txtmontodetrac->set_valor(n("monto_detrac"));
    txtsustento->setText(t("sustento"));
    txtautoriza->setText(t("desc_autoriza"));
    txtregistro->setText(d("fecregistro"));
    txtusuario->setText(t("nomusuario"));
    const QString estado = t("estadodoc");
    lblestado->setText(leyenda_estado(estado));
    QPalette p = lblestado->palette();
    // With a document the background shows its state under white text. Without one, both colours
    // are taken from the form again, so the colour of the last document does not linger.
    p.setColor(QPalette::Window, hay ? color_estado(estado) : palette().color(QPalette::Window));
    p.setColor(QPalette::WindowText, hay ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    lblestado->setPalette(p);
    // Payments are queried from the server each time a row is shown. When there is no row or the
    // query fails, an empty table with the same four columns takes their place, so the headings
    // and decimals set below still fit.
    const auto h = hay ? datos::Contabilidad().historial_pagos_documento(t("id_documento")) : std::nullopt;
    grdhistorial->set_cursor(h ? *h : mesa::tabla(S("qHistorial"), {S("documento"), S("sernum"), S("fec_emision"), S("total")}));
    grdhistorial->set_encabezados({S("Documento Emitido"), S("Serie - Correlativo"), S("Fec. Emisión"), S("Total")});
    grdhistorial->modelo().set_decimales(3, 2);
    // The history query may return more columns than the four with headings; the rest are hidden.
    for (int k = 4; k < grdhistorial->modelo().columnCount(); ++k) grdhistorial->setColumnHidden(k, true);
}

void frm_listado_cunetas_x_pagar::nuevo() {
    const Valor r = ui::abrir_pantalla(S("frm_documento_x_pagar_add"), {}, this);
    // A cancelled or refused registration leaves the list alone. Otherwise the result is the new
    // identifier, and the reload puts the selection on that document.
    if (!ui::es_x(r) && !ui::es_falso(r)) cargar(r.texto());
}

void frm_listado_cunetas_x_pagar::pagar() {
    const int f = grddocumentos->fila_actual();
    // Covers an empty list and a grid with no current row.
    if (f < 0 || f >= documentos_.num_filas()) return;
    const QString id = mesa::texto(documentos_, f, "id_documento");
    const Valor r = ui::abrir_pantalla(S("frm_pago_documento"), {Valor(id)}, this);
    // Reloads only when the payment screen returns text that is neither blank nor the cancel mark.
    // The selection stays on the same document, so its new balance, state and payments are shown
    // at once.
    if (r.es_texto() && !r.texto().isEmpty() && !ui::es_x(r)) cargar(id);
}

}  // namespace vouchers
