#include "vouchers/frm_anulaciones.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "einvoice/dalu.h"
#include "mesa_comun.h"
#include "ui/modelo_cursor.h"
#include "vouchers/docemitir.h"
#include "vouchers/envio.h"
#include "zentavo/contexto.h"
#include "zentavo/datos.h"
#include "zentavo/parametros.h"

namespace vouchers {

namespace {

using mesa::aviso;
using mesa::campo;
using mesa::importe;
using mesa::lectura;
using mesa::texto;

// Goes to the server with each cancellation made in the dialogs; it is empty when no user is set
// in the context.
QString usuario() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// A missing user counts as having no permission, and any nonzero cja03 grants it.
bool puede_anular() {
    const auto& u = zv::ctx().ouser;
    return u && u->get(QStringLiteral("cja03")).entero() != 0;
}

// Gives an empty string while the parameters are not loaded, so callers that compare a type with a
// parameter must rule out empty values first.
QString parametro(const char* id) {
    const auto& p = zv::ctx().oparametros;
    return p ? p->texto(QLatin1String(id)).trimmed() : QString();
}

QDate hoy() { return zv::ahora_estacion().date(); }

// Dates up to 01/01/1900 stand for no date and are shown blank; 2 January 1900 is the first one
// printed, as 02/01/1900.
QString fecha(const zv::Valor& v) {
    const QDate d = v.fecha();
    return d.isValid() && d > QDate(1900, 1, 1) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The next number of a series row: its last number plus one, eight digits.
QString siguiente(const zv::Cursor& series, int f) {
    // A negative row means that no series was found and gives an empty text. A last number of 41
    // gives 00000042, and a longer number is not cut. The result is for display: the dialogs send
    // the type and series to the server, not this number.
    return f < 0 ? QString() : QString::number(series.valor(f, QStringLiteral("correlativo")).entero() + 1).rightJustified(8, u'0');
}

// A row whose Valido is not "S" is treated as if it did not exist, so callers need a single test
// for both cases.
std::optional<zv::Registro> leer(const char* tabla, const QString& id) {
    auto r = datos::aaaDatosaaa().registro_a_objeto(QLatin1String(tabla), id);
    if (!r || campo(*r, "Valido") != QLatin1String("S")) return std::nullopt;
    return r;
}

// Already cancelled: state 0, or a cancellation date left by one that kept it valid.
bool anulado(const zv::Registro& cab) {
    // The 1900 limit is the same as in fecha; without it a placeholder date would make a live
    // document look cancelled.
    const QDate d = cab.get(QStringLiteral("fec_anula")).fecha();
    return cab.get(QStringLiteral("estado")).entero() == 0 || (d.isValid() && d > QDate(1900, 1, 1));
}

// The opening checks shared by the two current cancellations; the header and its type.
bool abrir(const QString& id, zv::Registro& cab, zv::Registro& tipo) {
    // An empty id or an unreadable header fails without a notice; a lack of permission, an earlier
    // cancellation and a refused type each tell the user why.
    if (id.isEmpty()) return false;
    if (!puede_anular()) {
        aviso(QStringLiteral("No tiene permiso para esta operación"));
        return false;
    }
    auto c = leer("ctb_docemitidos_cab", id);
    if (!c) return false;
    if (anulado(*c)) {
        aviso(QStringLiteral("Este documento ya ha sido anulado"));
        return false;
    }
    auto t = leer("ctb_doctributario", campo(*c, "id_doctrib"));
    // A type with valor_inverso 1 cannot be cancelled here. A type that cannot be read does not
    // stop the opening; the caller's tipo then stays as it was passed in.
    if (t && t->get(QStringLiteral("valor_inverso")).entero() == 1) {
        aviso(QStringLiteral("Este documento no se puede eliminar"));
        return false;
    }
    // The output records are written only after every check has passed, so a false return leaves
    // the caller's records untouched.
    cab = *c;
    if (t) tipo = *t;
    return true;
}

// A note of a type sent one by one goes to the authority now; one that goes in the daily
// summary waits for it.
void enviar_nota(const QString& id_nota, const QString& id_tipo) {
    if (id_nota.isEmpty()) return;
    const auto t = leer("ctb_doctributario", id_tipo);
    // The result of the send is not passed on: the cancellation is already registered by this
    // point, and enviar_comprobante tells the user how the send went.
    if (!t || t->get(QStringLiteral("envsunat")).entero() != 1 || t->get(QStringLiteral("resumen_diario")).entero() != 0) return;
    enviar_comprobante(id_nota);
}

ui::txt* sustento(QWidget* padre, const char* nombre, int largo) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setMaxLength(largo);
    return t;
}

ui::cmb* lista(QWidget* padre, const char* nombre) {
    auto* c = new ui::cmb(padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

ui::btn* boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new ui::btn(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

}  // namespace

// ---------------------------------------------------------------- frm_anular_comprobante

frm_anular_comprobante::frm_anular_comprobante(QWidget* padre) : ui::form_base(padre) {
    txtdocumento = lectura(this, "txtdocumento");
    txtserie_correlativo = lectura(this, "txtserie_correlativo");
    txtfec_emision = lectura(this, "txtfec_emision");
    txtmonto = importe(this, "txtmonto");
    txtcliente = lectura(this, "txtcliente");
    cmbdocumento = lista(this, "cmbdocumento");
    cmbserie = lista(this, "cmbserie");
    txtcorrelativo = lectura(this, "txtcorrelativo");
    txtsustento = sustento(this, "txtsustento", 240);
    btnanular = boton(this, "btnanular", QStringLiteral("Anular Documento"));

    // activated fires when the user picks an entry, not when code calls setCurrentIndex. That is
    // why code that preselects an entry also calls elegir_documento or elegir_serie itself.
    connect(cmbdocumento, &QComboBox::activated, this, &frm_anular_comprobante::elegir_documento);
    connect(cmbserie, &QComboBox::activated, this, &frm_anular_comprobante::elegir_serie);
    connect(btnanular, &QPushButton::clicked, this, &frm_anular_comprobante::anular);

    auto* doc = new QFormLayout;
    doc->addRow(QStringLiteral("Documento"), txtdocumento);
    doc->addRow(QStringLiteral("Serie - Correlativo"), txtserie_correlativo);
    doc->addRow(QStringLiteral("Fec. Emisión"), txtfec_emision);
    doc->addRow(QStringLiteral("Monto"), txtmonto);
    doc->addRow(QStringLiteral("Cliente"), txtcliente);
    auto* nota = new QGroupBox(QStringLiteral("Nota de Crédito"), this);
    auto* fn = new QFormLayout(nota);
    fn->addRow(QStringLiteral("Documento"), cmbdocumento);
    fn->addRow(QStringLiteral("Serie"), cmbserie);
    fn->addRow(QStringLiteral("Correlativo"), txtcorrelativo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(doc);
    v->addWidget(nota);
    v->addWidget(new ui::etiqueta(QStringLiteral("Sustento"), this));
    v->addWidget(txtsustento);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnanular);
    v->addLayout(pie);
    // The height of 0 leaves the real height to the minimum size of the layout.
    resize(620, 0);
}

bool frm_anular_comprobante::init(const ui::Argumentos& args) {
    id_ = args.empty() ? QString() : args[0].texto().trimmed();
    zv::Registro cab, tipo;
    if (!abrir(id_, cab, tipo)) return false;
    // abrir has checked the header; the fields on screen come from this second query, and init
    // also fails if it gives no row.
    const auto d = datos::Dalu().obtener_datos_documento(id_);
    if (!d || d->vacio()) return false;
    txtdocumento->setText(texto(*d, 0, "documento"));
    txtserie_correlativo->setText(texto(*d, 0, "serie") + QStringLiteral(" - ") + texto(*d, 0, "correlativo"));
    txtfec_emision->setText(fecha(d->valor(0, QStringLiteral("fec_emision"))));
    txtmonto->set_valor(d->valor(0, QStringLiteral("total")).numero());
    txtcliente->setText(texto(*d, 0, "razsocial"));
    const bool ingreso = texto(*d, 0, "tipo_documento") == QLatin1String("I");
    setWindowTitle(ingreso ? QStringLiteral("ANULACION DE OPERACIÓN DE INGRESO") : QStringLiteral("ANULACION DE OPERACION DE EGRESO"));

    QString tipo_nota;
    const QString doctrib = texto(*d, 0, "id_doctrib");
    // The original type chooses the note: fac11 leads to fac13 and fac12 to fac14, for income
    // documents only. The test for an empty doctrib matters because an unset parameter is also
    // empty and would match it.
    if (ingreso && !doctrib.isEmpty() && doctrib == parametro("fac11")) tipo_nota = parametro("fac13");
    else if (ingreso && !doctrib.isEmpty() && doctrib == parametro("fac12")) tipo_nota = parametro("fac14");
    if (!tipo_nota.isEmpty()) {
        const auto t = leer("ctb_doctributario", tipo_nota);
        // Both the note type and its series must be read; otherwise series_ stays empty and the
        // document is cancelled without a note.
        if (auto s = datos::DocEmitir().series_x_documento_emitir(tipo_nota); s && t) {
            series_ = *s;
            for (int f = 0; f < series_.num_filas(); ++f) cmbdocumento->agregar(campo(*t, "descripcion"), tipo_nota);
        }
    }
    if (series_.num_filas() > 0) {
        cmbdocumento->setCurrentIndex(0);
        elegir_documento();
    }
    // With one series it is already selected and with none there is nothing to pick, so both lists
    // are locked in these cases.
    const bool elegir = series_.num_filas() > 1;
    cmbdocumento->setEnabled(elegir);
    cmbserie->setEnabled(elegir);
    return true;
}

// series_ was loaded in init for the one note type in use, so this refills the series list without
// a query and preselects the first.
void frm_anular_comprobante::elegir_documento() {
    cmbserie->limpiar();
    for (int f = 0; f < series_.num_filas(); ++f) cmbserie->agregar(texto(series_, f, "serie"), texto(series_, f, "id_serie"));
    if (series_.num_filas() > 0) {
        cmbserie->setCurrentIndex(0);
        elegir_serie();
    }
}

void frm_anular_comprobante::elegir_serie() {
    // The row is found by id_serie and not by position in the list, so the number belongs to the
    // chosen series whatever the order of the rows.
    txtcorrelativo->setText(siguiente(series_, series_.localizar(QStringLiteral("id_serie"), zv::Valor(cmbserie->value()))));
}

void frm_anular_comprobante::anular() {
    const QString motivo = txtsustento->text().trimmed();
    // The reason is trimmed first, so one made of spaces is refused too.
    if (motivo.isEmpty()) {
        aviso(QStringLiteral("Ingrese el sustento de la anuación"));
        txtsustento->setFocus();
        return;
    }
    const QString serie = cmbserie->value();
    // The type is cleared when there is no series, so the server never receives a note type
    // without the series to number it.
    const QString tipo = serie.isEmpty() ? QString() : cmbdocumento->value();
    const auto r = datos::DocEmitir().anular_comprobante(id_, usuario(), motivo, hoy(), tipo, serie);
    if (!r || r->vacio()) return;
    // The row carries the id of the new note. When no note was made it is empty and enviar_nota
    // returns at once.
    enviar_nota(texto(*r, 0, "id_documento"), tipo);
    retorno = zv::Valor(1);  // true
    cerrar();
}

// ---------------------------------------------------------------- frm_anula_documento

frm_anula_documento::frm_anula_documento(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Anular Documento"));
    txtid_documento = lectura(this, "txtid_documento");
    txtdocumento = lectura(this, "txtdocumento");
    txtserie = lectura(this, "txtserie");
    txtcorrelativo = lectura(this, "txtcorrelativo");
    txtfec_emision = lectura(this, "txtfec_emision");
    txtmonto = importe(this, "txtmonto");
    txtrazsocial = lectura(this, "txtrazsocial");
    cmbdocnota = lista(this, "cmbdocnota");
    cmbserienota = lista(this, "cmbserienota");
    txtcorrelativonota = lectura(this, "txtcorrelativonota");
    txtmotivo = sustento(this, "txtmotivo", 245);
    btnregistrar = boton(this, "btnregistrar", QStringLiteral("Registrar Anulación"));

    connect(cmbdocnota, &QComboBox::activated, this, &frm_anula_documento::elegir_documento);
    connect(cmbserienota, &QComboBox::activated, this, &frm_anula_documento::elegir_serie);
    // The box shows the reason as it will be stored, in capitals; registrar applies the same
    // change again to the text it sends.
    connect(txtmotivo, &QLineEdit::editingFinished, this, [this] { txtmotivo->setText(txtmotivo->text().trimmed().toUpper()); });
    connect(btnregistrar, &QPushButton::clicked, this, &frm_anula_documento::registrar);

    auto* doc = new QFormLayout;
    doc->addRow(QStringLiteral("Id. Documento"), txtid_documento);
    doc->addRow(QStringLiteral("Documento"), txtdocumento);
    doc->addRow(QStringLiteral("Serie"), txtserie);
    doc->addRow(QStringLiteral("Correlativo"), txtcorrelativo);
    doc->addRow(QStringLiteral("Fec. Emisión"), txtfec_emision);
    doc->addRow(QStringLiteral("Monto"), txtmonto);
    doc->addRow(QStringLiteral("Emitido a:"), txtrazsocial);
    auto* nota = new QGroupBox(QStringLiteral("Documento a Emitirse"), this);
    // init finds the group by this name to disable it, so both places must keep the same text.
    nota->setObjectName(QStringLiteral("grpnota"));
    auto* fn = new QFormLayout(nota);
    fn->addRow(QStringLiteral("Documento"), cmbdocnota);
    fn->addRow(QStringLiteral("Serie"), cmbserienota);
    fn->addRow(QStringLiteral("Correlativo"), txtcorrelativonota);
    auto* v = new QVBoxLayout(this);
    v->addLayout(doc);
    v->addWidget(nota);
    v->addWidget(new ui::etiqueta(QStringLiteral("Sustento o Motivo de la Anulación del Documento"), this));
    v->addWidget(txtmotivo);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnregistrar);
    v->addLayout(pie);
    resize(620, 0);
}

bool frm_anula_documento::init(const ui::Argumentos& args) {
    const QString id = args.empty() ? QString() : args[0].texto().trimmed();
    zv::Registro tipo;
    // cab_ is a member because registrar later takes the id, series and number of the document
    // from it.
    if (!abrir(id, cab_, tipo)) return false;
    txtid_documento->setText(campo(cab_, "id_documento"));
    txtdocumento->setText(campo(tipo, "descripcion"));
    txtserie->setText(campo(cab_, "serie"));
    txtcorrelativo->setText(campo(cab_, "correlativo"));
    txtfec_emision->setText(fecha(cab_.get(QStringLiteral("fec_emision"))));
    txtmonto->set_valor(cab_.get(QStringLiteral("total")).numero().redondear(2));
    txtrazsocial->setText(campo(cab_, "razsocial"));

    auto* grupo = findChild<QGroupBox*>(QStringLiteral("grpnota"));
    const QString cod = campo(tipo, "cod_sunat");
    // Types without a usable SUNAT code take no note. The group is disabled with its lists still
    // empty, and registrar then asks for a cancellation alone.
    if (cod == QLatin1String("XX") || cod.isEmpty()) {
        grupo->setEnabled(false);
        return true;
    }
    if (auto t = datos::Contabilidad().doctrib_listado()) tipos_ = *t;
    const auto de = [&](int f, const char* c) { return tipos_.valor(f, QLatin1String(c)).entero(); };
    // A type that is not sent to SUNAT gets a note that is not sent either: the loop offers active
    // types with valor_inverso 1 and envsunat 0.
    if (tipo.get(QStringLiteral("envsunat")).entero() == 0) {
        for (int f = 0; f < tipos_.num_filas(); ++f)
            if (de(f, "valor_inverso") == 1 && de(f, "envsunat") == 0 && de(f, "estado") == 1)
                cmbdocnota->agregar(texto(tipos_, f, "descripcion"), texto(tipos_, f, "id_doctrib"));
        // A single candidate is selected and locked. With several, nothing is preselected, so the
        // user has to choose the type knowingly.
        if (cmbdocnota->count() == 1) {
            cmbdocnota->setCurrentIndex(0);
            cmbdocnota->setEnabled(false);
            elegir_documento();
        } else {
            cmbdocnota->setCurrentIndex(-1);
        }
        return true;
    }
    // An electronic invoice's note is fac13 while it is active; a receipt's is fac14 whatever its state.
    QString nota;
    if (cod == QLatin1String("01")) {
        const int f = tipos_.localizar(QStringLiteral("id_doctrib"), zv::Valor(parametro("fac13")));
        if (f >= 0 && de(f, "estado") == 1) nota = parametro("fac13");
    } else if (cod == QLatin1String("03")) {
        nota = parametro("fac14");
    }
    // A parameter that names a type absent from the listing gives a negative row, and the note
    // lists then stay empty.
    const int f = nota.isEmpty() ? -1 : tipos_.localizar(QStringLiteral("id_doctrib"), zv::Valor(nota));
    if (f >= 0) {
        cmbdocnota->agregar(texto(tipos_, f, "descripcion"), nota);
        cmbdocnota->setCurrentIndex(0);
        elegir_documento();
    }
    // The parameters fix the type of an electronic note, so the user cannot change it; the series
    // can still be chosen when there are several.
    cmbdocnota->setEnabled(false);
    return true;
}

void frm_anula_documento::elegir_documento() {
    cmbserienota->limpiar();
    txtcorrelativonota->clear();
    // The series of the previous type are dropped before the read. If the read fails, none of them
    // can remain to be listed or numbered under the new type.
    series_ = zv::Cursor();
    if (auto s = datos::Contabilidad().seriedoc_listado()) {
        const QString tipo = cmbdocnota->value();
        // The listing covers more than one type; its id_documento column is matched here against
        // the id of the chosen note type, not against an issued document.
        series_ = s->filtrar([&](const zv::Cursor& c, int f) { return texto(c, f, "id_documento") == tipo; });
    }
    for (int f = 0; f < series_.num_filas(); ++f) cmbserienota->agregar(texto(series_, f, "serie"), texto(series_, f, "id_serie"));
    // One series is selected and locked; with two or more the list stays open with none selected,
    // and the number is blank until the user picks one.
    cmbserienota->setEnabled(series_.num_filas() != 1);
    if (series_.num_filas() == 1) {
        cmbserienota->setCurrentIndex(0);
        elegir_serie();
    } else {
        cmbserienota->setCurrentIndex(-1);
    }
}

void frm_anula_documento::elegir_serie() {
    txtcorrelativonota->setText(siguiente(series_, series_.localizar(QStringLiteral("id_serie"), zv::Valor(cmbserienota->value()))));
}

void frm_anula_documento::registrar() {
    const QString tipo = cmbdocnota->value();
    const QString serie = cmbserienota->value();
    // A type needs its series, but having no type at all is accepted and means a cancellation
    // without a note.
    if (!tipo.isEmpty() && serie.isEmpty()) {
        aviso(QStringLiteral("Elija la serie de la nota de crédito"));
        return;
    }
    // The reason column holds 240 characters; the box takes 245.
    const QString motivo = txtmotivo->text().trimmed().toUpper().left(240);
    const auto r = datos::DocEmitir().anula_documento(campo(cab_, "id_documento"), usuario(), motivo, hoy(), tipo, serie);
    // The dialog stays open with the reason still typed, so the user can try again.
    if (!r || r->vacio()) return;
    QString m = QStringLiteral("El Documento ") + txtdocumento->text() + u' ' + campo(cab_, "serie") + u' ' +
                campo(cab_, "correlativo") + QStringLiteral(" se ha anulado");
    const QString nota = texto(*r, 0, "id_documento");
    if (!nota.isEmpty()) {
        // The note is sent before the closing message is shown, so a notice about the send appears
        // first and the summary of the cancellation last.
        enviar_nota(nota, tipo);
        m += QStringLiteral("\nSe genero la Nota de Crédito: ") + texto(*r, 0, "serie") + u'-' + texto(*r, 0, "correlativo");
    }
    aviso(m);
    retorno = zv::Valor(1);  // true
    cerrar();
}

// ---------------------------------------------------------------- frm_anular_documento

frm_anular_documento::frm_anular_documento(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Anulación de Documento | Movimiento en Caja"));
    txtdocumento = lectura(this, "txtdocumento");
    txtserie_correlativo = lectura(this, "txtserie_correlativo");
    txtfec_emision = lectura(this, "txtfec_emision");
    txtrazsocial = lectura(this, "txtrazsocial");
    txttotal = importe(this, "txttotal");
    cmbdocumento = lista(this, "cmbdocumento");
    cmbserie = lista(this, "cmbserie");
    txtcorrelativo = lectura(this, "txtcorrelativo");
    txtanotacion = sustento(this, "txtanotacion", 215);
    btnprocesar = boton(this, "btnprocesar", QStringLiteral("Procesar Anulación"));

    connect(cmbdocumento, &QComboBox::activated, this, &frm_anular_documento::elegir_documento);
    connect(cmbserie, &QComboBox::activated, this, &frm_anular_documento::elegir_serie);
    connect(btnprocesar, &QPushButton::clicked, this, &frm_anular_documento::procesar);

    auto* doc = new QFormLayout;
    doc->addRow(QStringLiteral("Documento Emitido"), txtdocumento);
    doc->addRow(QStringLiteral("Serie - Correlativo"), txtserie_correlativo);
    doc->addRow(QStringLiteral("Fecha de Emisión"), txtfec_emision);
    doc->addRow(QStringLiteral("Razón Social | Nombres y Apellidos"), txtrazsocial);
    doc->addRow(QStringLiteral("Total Documento"), txttotal);
    auto* nota = new QFormLayout;
    nota->addRow(QStringLiteral("Documento"), cmbdocumento);
    nota->addRow(QStringLiteral("Serie"), cmbserie);
    nota->addRow(QStringLiteral("Correlativo"), txtcorrelativo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(doc);
    v->addLayout(nota);
    v->addWidget(new ui::etiqueta(QStringLiteral("Anotación | Justificación de Operación"), this));
    v->addWidget(txtanotacion);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnprocesar);
    v->addLayout(pie);
    resize(620, 0);
}

bool frm_anular_documento::init(const ui::Argumentos& args) {
    const QString id = args.empty() ? QString() : args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    // This dialog does not use abrir: the user's permission is checked in procesar, so the
    // document can be viewed without it.
    auto c = leer("ctb_docemitidos_cab", id);
    if (!c) return false;
    cab_ = *c;
    // Set before the user can act, so closing the window without processing returns 0.
    retorno = zv::Valor(0);
    const auto tipo = leer("ctb_doctributario", campo(cab_, "id_doctrib"));
    txtdocumento->setText(tipo ? campo(*tipo, "descripcion") : QString());
    txtserie_correlativo->setText(campo(cab_, "serie") + u'-' + campo(cab_, "correlativo"));
    txtfec_emision->setText(fecha(cab_.get(QStringLiteral("fec_emision"))));
    txtrazsocial->setText(campo(cab_, "razsocial"));
    txttotal->set_valor(cab_.get(QStringLiteral("total")).numero());

    // A document marked as sent needs a credit note to be cancelled, and one that was not sent is
    // cancelled by an internal movement. procesar follows the same flag, so it is kept in a
    // member.
    con_nota_ = cab_.get(QStringLiteral("envio_sunat")).entero() == 1;
    if (con_nota_) {
        if (auto t = datos::Contabilidad().doctrib_listado()) {
            const auto de = [&](int f, const char* col) { return t->valor(f, QLatin1String(col)).entero(); };
            // A type is offered only if it passes all four flags: active, sent to SUNAT, with
            // inverse value and allowed to be issued.
            for (int f = 0; f < t->num_filas(); ++f)
                if (de(f, "estado") == 1 && de(f, "envsunat") == 1 && de(f, "valor_inverso") == 1 && de(f, "emite") == 1)
                    cmbdocumento->agregar(texto(*t, f, "descripcion"), texto(*t, f, "id_doctrib"));
        }
        if (cmbdocumento->count() == 1) {
            cmbdocumento->setCurrentIndex(0);
            cmbdocumento->setEnabled(false);
            elegir_documento();
        } else {
            cmbdocumento->setCurrentIndex(-1);
        }
        return true;
    }
    // This entry only tells the user what will happen. Its "XXX" value does not reach the server,
    // because procesar sends an empty type and series when con_nota_ is false.
    cmbdocumento->agregar(QStringLiteral("MOVIMIENTO DE ANULACION DE DOCUMENTO"), QStringLiteral("XXX"));
    cmbdocumento->setCurrentIndex(0);
    cmbdocumento->setEnabled(false);
    cmbserie->setEnabled(false);
    return true;
}

void frm_anular_documento::elegir_documento() {
    cmbserie->limpiar();
    txtcorrelativo->clear();
    // Emptied first, so that a failed query does not leave the series of the type chosen before.
    series_ = zv::Cursor();
    if (auto s = datos::DocEmitir().series_x_documento_emitir(cmbdocumento->value())) series_ = *s;
    for (int f = 0; f < series_.num_filas(); ++f) cmbserie->agregar(texto(series_, f, "serie"), texto(series_, f, "id_serie"));
    // With exactly one series there is nothing to choose, so it is selected, locked and numbered
    // at once.
    cmbserie->setEnabled(series_.num_filas() != 1);
    if (series_.num_filas() == 1) {
        cmbserie->setCurrentIndex(0);
        elegir_serie();
    } else {
        cmbserie->setCurrentIndex(-1);
    }
}

void frm_anular_documento::elegir_serie() {
    txtcorrelativo->setText(siguiente(series_, series_.localizar(QStringLiteral("id_serie"), zv::Valor(cmbserie->value()))));
}

void frm_anular_documento::procesar() {
    if (!puede_anular()) {
        aviso(QStringLiteral("El usuario logueado no puede ejecutar esta operación"));
        return;
    }
    const QString motivo = txtanotacion->text().trimmed();
    // The note's gloss is split at "|" by the offline issuer's writer.
    if (motivo.contains(u'|') || motivo.contains(u'\n') || motivo.contains(u'\r')) {
        aviso(QStringLiteral("La anotación no puede llevar el carácter | ni saltos de línea"));
        txtanotacion->setFocus();
        return;
    }
    const QString tipo = con_nota_ ? cmbdocumento->value() : QString();
    const QString serie = con_nota_ ? cmbserie->value() : QString();
    // When a note is needed both parts must be chosen; several candidates leave the lists without
    // a selection, which is caught here.
    if (con_nota_ && (tipo.isEmpty() || serie.isEmpty())) {
        aviso(QStringLiteral("Elija el tipo y la serie de la nota de crédito"));
        return;
    }
    // Unlike the other two dialogs, this one does not call enviar_nota after the cancellation.
    const auto r = datos::DocEmitir().anular_documento(campo(cab_, "id_documento"), usuario(), motivo, hoy(), tipo, serie);
    if (!r || r->vacio()) {
        aviso(QStringLiteral("No se pudo anular el documento"));
        return;
    }
    aviso(QStringLiteral("\n") + txtdocumento->text() + u'\n' + campo(cab_, "serie") + QStringLiteral(" - ") +
          campo(cab_, "correlativo") + QStringLiteral("\n¡PROCESO DE ANULACIÓN CORRECTO!"));
    retorno = zv::Valor(1);
    cerrar();
}

// ---------------------------------------------------------------- frm_documentos_emitidos

frm_documentos_emitidos::frm_documentos_emitidos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Anulación de Documentos Generados"));
    grdperiodos = new ui::grddatos(this);
    grdperiodos->setObjectName(QStringLiteral("grdperiodos"));
    grddocumentos = new ui::grddatos(this);
    grddocumentos->setObjectName(QStringLiteral("grddocumentos"));
    btnanular = new ui::btn(this);
    btnanular->setObjectName(QStringLiteral("btnanular"));
    btnanular->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btnanular->setToolTip(QStringLiteral("Anular"));
    // An empty table with the right columns lets the grid be set up before any data is read.
    // id_periodo is hidden but stays in the cursor, where elegir_periodo reads it by name.
    grdperiodos->set_cursor(mesa::tabla(QStringLiteral("qPeriodos"), {"periodo", "id_periodo"}));
    grdperiodos->set_encabezados({QStringLiteral("Periodo Emisión")});
    grdperiodos->set_anchos({0, 0});
    grdperiodos->setColumnHidden(1, true);
    grddocumentos->set_cursor(mesa::tabla(QStringLiteral("qDocumentos"), {"documento", "sernum", "fecemision", "razonsocial", "total",
                                                                        "estado", "id_documento", "envisunat", "tipo"}));
    connect(grdperiodos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { elegir_periodo(i.row()); });
    connect(btnanular, &QPushButton::clicked, this, &frm_documentos_emitidos::anular);
    auto* h = new QHBoxLayout(this);
    h->addWidget(grdperiodos);
    auto* v = new QVBoxLayout;
    v->addWidget(grddocumentos, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnanular);
    v->addLayout(pie);
    resize(620, 0);
    h->addLayout(v, 1);
}

bool frm_documentos_emitidos::init(const ui::Argumentos&) {
    // No period is requested at the start, so the documents grid stays empty until a period is
    // found or clicked.
    cargar(QString());
    return true;
}

void frm_documentos_emitidos::cargar(const QString& periodo) {
    // A failed read becomes a cursor without columns. The next step tests for id_periodo and falls
    // back to an empty period table, so that distintos is not asked for columns that do not exist.
    todos_ = datos::Caja().lista_documentos_generados().value_or(zv::Cursor());
    zv::Cursor p = todos_.tiene_columna(QStringLiteral("id_periodo")) ? todos_.distintos({QStringLiteral("id_periodo"), QStringLiteral("periodo")})
                                                                      : mesa::tabla(QStringLiteral("qPeriodos"), {"id_periodo", "periodo"});
    p.ordenar({{QStringLiteral("id_periodo"), false}});
    grdperiodos->set_cursor(p.proyectar({QStringLiteral("periodo"), QStringLiteral("id_periodo")}));
    grdperiodos->setColumnHidden(1, true);
    // The period is located in the grid's own cursor, after sorting and projecting, so the row
    // number is the one the grid shows.
    const int f = grdperiodos->cursor().localizar(QStringLiteral("id_periodo"), zv::Valor(periodo));
    elegir_periodo(f);
}

void frm_documentos_emitidos::elegir_periodo(int fila) {
    const zv::Cursor& p = grdperiodos->cursor();
    const QString periodo = fila < 0 ? QString() : p.valor(fila, QStringLiteral("id_periodo")).texto();
    if (fila >= 0) grdperiodos->set_fila_actual(fila);
    zv::Cursor d = fila < 0 ? zv::Cursor() : todos_.filtrar([&](const zv::Cursor& c, int f) {
        return c.valor(f, QStringLiteral("id_periodo")).texto() == periodo;
    });
    // With no period or a failed load there are no columns to project, so an empty table with the
    // same nine columns is used. Both branches must list them in the same order, since the code
    // below addresses them by position.
    if (d.num_columnas() == 0) {
        grddocumentos->set_cursor(mesa::tabla(QStringLiteral("qDocumentos"), {"documento", "sernum", "fecemision", "razonsocial",
                                                                             "total", "estado", "id_documento", "envisunat", "tipo"}));
    } else {
        grddocumentos->set_cursor(d.proyectar({"documento", "sernum", "fecemision", "razonsocial", "total", "estado", "id_documento",
                                               "envisunat", "tipo"}));
    }
    grddocumentos->set_encabezados({QStringLiteral("Documento"), QStringLiteral("Serie y Numero"), QStringLiteral("Fecha Emisión"),
                                    QStringLiteral("Razón Social"), QStringLiteral("Total "), QStringLiteral("Estado")});
    // Column 4, counting from 0, is total and is shown with two decimals.
    grddocumentos->modelo().set_decimales(4, 2);
    // Columns 6 to 8 are id_documento, envisunat and tipo: of no use on screen, but anular reads
    // them from the selected row.
    for (int c = 6; c < 9; ++c) grddocumentos->setColumnHidden(c, true);
}

void frm_documentos_emitidos::anular() {
    const zv::Cursor& d = grddocumentos->cursor();
    const int f = grddocumentos->fila_actual();
    if (f < 0) return;
    // Documents with envisunat 1 are turned away before the permission check, because they are
    // cancelled elsewhere.
    if (d.valor(f, QStringLiteral("envisunat")).entero() == 1) {
        aviso(QStringLiteral("Este Documento se Elimina por el modulo de Sunat"));
        return;
    }
    if (!puede_anular()) {
        aviso(QStringLiteral("El Usuario no tiene permiso para anular documento"));
        return;
    }
    if (!zv::mensajes().preguntar(QStringLiteral("Esta Seguro de Eliminar el documento"))) return;
    // Both values are copied out now, since d refers to the grid's cursor and cargar replaces it
    // further down.
    const QString id = texto(d, f, "id_documento");
    const QString tipo = texto(d, f, "tipo");
    // The server step corrects the funds the lines moved in the same transaction.
    const datos::Caja caja;
    // The type picks the call, "I" for income and "E" for expense; with another value neither runs
    // and the list is just loaded again.
    if (tipo == QLatin1String("I")) caja.anular_documento_ingreso(id);
    else if (tipo == QLatin1String("E")) caja.anular_documento_egreso(id);
    const int p = grdperiodos->fila_actual();
    // The id of the current period is taken before cargar rebuilds the list, and by id instead of
    // row. If the period at row 2 moves to row 1, it is still selected again; if it has gone, the
    // documents grid is cleared.
    cargar(p < 0 ? QString() : grdperiodos->cursor().valor(p, QStringLiteral("id_periodo")).texto());
}

}  // namespace vouchers
