/*
 * Issues a voucher for parking registrations, either for the unbilled cash ones of one template or
 * for credit ones picked from a date range. The shared base class drives a chain of choices:
 * document type, series and number, payment condition, then date and cash fund, with tipo_ and
 * qseries_ holding what the later steps read. Each dialog's init calls llenar_tipos, which those
 * choices depend on. To issue, a dialog checks the fields, takes the common header from documento,
 * adds client, lines and amounts, and passes it to escribir with the registration ids. After a
 * successful write, terminar stores the new id, offers printing and closes.
 */
#include "parking/frm_comprobantes_antiguos.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "billing/frm_comprobantes_anteriores.h"
#include "comprobantes_comun.h"
#include "members/generales.h"
#include "parking/cochera.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "vouchers/envio.h"
#include "zentavo/contexto.h"
#include "zentavo/datos.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace parking {

using namespace comprobantes;
using zv::Decimal;
using zv::Valor;

namespace {

// The Overview's split of an amount: tariffs with the tax inside give the base in cents and the
// tax as the rest; an untaxed type is all base.
LineaPrograma partir(const Decimal& a, bool afecto) {
    // Only subtotal, impuesto and total are set here; the caller adds the line's text. The total
    // keeps the amount exactly as received, so the caller must already have added any tax that the
    // amount lacks.
    LineaPrograma l;
    const billing::DivisionIgv d = billing::dividir_igv(a, afecto, 2);
    l.subtotal = d.subtotal;
    l.impuesto = d.impuesto;
    l.total = a;
    return l;
}

// Pads the count with zeros to three digits and trims the description: 7 and "AUTO " give "007
// AUTO".
QString adicional(int cantidad, const QString& descripcion) {
    // A count above 999 is written whole.
    return QStringLiteral("%1 ").arg(cantidad, 3, 10, QChar(u'0')) + descripcion.trimmed();
}

}  // namespace

// ---------------------------------------------------------------- the shared choices

frm_comprobante_antiguo::frm_comprobante_antiguo(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    cmbdocumento = lista(this, "cmbdocumento");
    cmbserie = lista(this, "cmbserie");
    txtnumero = lectura(this, "txtnumero");
    cmbcondicion = lista(this, "cmbcondicion");
    // The second value of each pair is the code the rest of the class works with. "CT0" is
    // compared literally wherever cash differs from credit, and vencimiento receives the same code
    // to work out the due date, so a changed code must be changed in all those places.
    for (auto [t, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CONTADO", "CT0"}, {"CRED. 7 DÍAS", "C07"}, {"CRED 15 DÍAS", "C15"}, {"CRED. 30 DÍAS", "C30"}})
        cmbcondicion->agregar(QString::fromUtf8(t), QString::fromLatin1(v));
    // No condition is chosen at first, which keeps the date box disabled in habilitar and makes
    // the checks before issuing ask for one.
    cmbcondicion->setCurrentIndex(-1);
    cntfecemision = fecha(this, "cntfecemision");
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    btnemitir = new ui::btn(QStringLiteral("Emitir Comprobante"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));
    connect(cmbdocumento, &ui::cmb::click, this, &frm_comprobante_antiguo::elegir_documento);
    connect(cmbserie, &ui::cmb::click, this, &frm_comprobante_antiguo::elegir_serie);
    connect(cmbcondicion, &ui::cmb::click, this, &frm_comprobante_antiguo::elegir_condicion);
}

void frm_comprobante_antiguo::llenar_tipos() {
    // Offers only the types whose row has estado 1, ingreso 1 and valor_inverso 0; a row that
    // misses one of the three is left out.
    llenar_documentos(cmbdocumento, [](const zv::Cursor& c, int f) {
        return entero(c, f, "estado") == 1 && entero(c, f, "ingreso") == 1 && entero(c, f, "valor_inverso") == 0;
    });
    // The series are read once and kept. Choosing a type or a series afterwards works on this
    // copy, so the number shown is a preview; the one really used comes back from escribir.
    qseries_ = series();
    habilitar();
}

// Recomputes which boxes can be used from what is filled in so far, so it has to run after each
// change of type, series or condition. A number opens the condition, a condition opens the date,
// and cash opens the fund.
void frm_comprobante_antiguo::habilitar() {
    const bool numero = !txtnumero->text().isEmpty();
    const QString condicion = cmbcondicion->value();
    // This method only switches the series off, when there is no type; it never switches it back
    // on.
    if (cmbdocumento->value().isEmpty()) cmbserie->setEnabled(false);
    const bool credito_libre = tipo_.get(QStringLiteral("credito")).entero() != 0;
    cmbcondicion->setEnabled(numero && credito_libre);
    cntfecemision->setEnabled(!condicion.isEmpty());
    // With a single fund there is nothing to choose, so the list stays disabled even for cash.
    cmbfondo->setEnabled(numero && condicion == QLatin1String("CT0") && cmbfondo->count() > 1);
}

void frm_comprobante_antiguo::elegir_documento() {
    // Emptied before the lookup, so that a cleared choice or a failed read does not leave the
    // flags of the previous type in force for credit, tax and sending.
    tipo_ = zv::Registro();
    const QString id = cmbdocumento->value();
    if (const auto t = id.isEmpty() ? std::nullopt : datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("ctb_doctributario"), id))
        tipo_ = *t;
    ofrecer_series(id, qseries_, cmbserie, txtnumero, true);
    // ofrecer_series may leave a series selected; its next number is then shown at once, without
    // waiting for the user to pick from the list.
    if (cmbserie->currentIndex() >= 0) txtnumero->setText(numero_siguiente(qseries_, cmbserie->value()));
    // A type that gives no credit is always cash.
    if (tipo_.get(QStringLiteral("credito")).entero() == 0) {
        cmbcondicion->set_value(QStringLiteral("CT0"));
    } else {
        cmbcondicion->setCurrentIndex(-1);
    }
    // Called directly because the condition has just been set from code: the fund list and the
    // enabled boxes must follow it. It ends in habilitar, so this method needs no call of its own.
    elegir_condicion();
}

void frm_comprobante_antiguo::elegir_serie() {
    txtnumero->setText(numero_siguiente(qseries_, cmbserie->value()));
    habilitar();
}

// Keeps the fund list in step with the condition: cash loads the funds, while any other condition,
// or none, leaves no fund selected.
void frm_comprobante_antiguo::elegir_condicion() {
    if (cmbcondicion->value() == QLatin1String("CT0")) {
        llenar_fondos(cmbfondo);
    } else {
        // Filled first: a list filled later would choose its only fund again.
        cmbfondo->preparar();
        cmbfondo->setCurrentIndex(-1);
    }
    habilitar();
}

// Reports the first missing field and returns false, or returns true when all are present. The
// texts come from the caller, and the order of the table is the order in which the user is asked.
// The fund is demanded only for cash, since credit moves no money yet.
bool frm_comprobante_antiguo::comprobar(const char* tipo, const char* serie, const char* condicion, const char* fecha,
                                        const char* fondo) {
    const struct {
        bool falta;
        const char* mensaje;
    } checks[] = {
        {cmbdocumento->value().isEmpty(), tipo},
        {cmbserie->value().isEmpty(), serie},
        {cmbcondicion->value().isEmpty(), condicion},
        {!cntfecemision->value(), fecha},
        {cmbcondicion->value() == QLatin1String("CT0") && cmbfondo->value().isEmpty(), fondo},
    };
    for (const auto& k : checks)
        if (k.falta) {
            // The texts are plain char literals with accented letters, so they have to be decoded
            // as UTF-8.
            aviso(QString::fromUtf8(k.mensaje));
            return false;
        }
    return true;
}

// Builds the part of the header that both dialogs share; client, amounts, lines and descriptions
// are left for the caller. It does no checking itself, so it must be called after the required
// fields have been verified.
DocumentoPrograma frm_comprobante_antiguo::documento() const {
    DocumentoPrograma d;
    const QString condicion = cmbcondicion->value();
    const bool contado = condicion == QLatin1String("CT0");
    d.id_doctrib = cmbdocumento->value();
    d.id_serie = cmbserie->value();
    d.serie = cmbserie->currentText();
    // Both callers refuse to go on without a date, so the empty QDate is only a fallback. The due
    // date below is derived from this value.
    d.fec_emision = cntfecemision->value().value_or(QDate());
    d.fpago = condicion;
    d.fecvenc = vencimiento(d.fec_emision, condicion);
    d.id_caja = contado ? cmbfondo->id_fondo() : QString();
    d.id_control = contado ? cmbfondo->id_control() : QString();
    // On credit there is no cash movement: fund and control stay empty, and the movement date
    // takes the fixed 1900 date instead of the issue date.
    d.fecmovcj = contado ? d.fec_emision : QDate(1900, 1, 1);
    d.percontab = QString();
    return d;
}

// Writes the document and marks its registrations as billed through a callback given to
// escribir_documento. An empty result means that nothing was issued, and the callers then leave
// the dialog open with its data.
std::optional<DocumentoEscrito> frm_comprobante_antiguo::escribir(const DocumentoPrograma& d, const QStringList& registros) {
    QStringList orden = registros;
    // Works on a sorted copy, so the registrations are marked in id order whatever the order in
    // which the user picked them.
    std::sort(orden.begin(), orden.end());
    // The callback receives the id of the new document and stops at the first registration for
    // which marcar_facturado does not return exactly 1, answering false. It holds orden by
    // reference, so it must not outlive this call.
    return escribir_documento(d, [&orden](const QString& id) {
        const datos::Cochera cochera;
        for (const QString& r : orden)
            if (cochera.marcar_facturado(r, id) != 1) return false;
        return true;
    });
}

void frm_comprobante_antiguo::terminar(const QString& id_documento) {
    // The result is set before accept closes the dialog, so the caller can read the id of the new
    // document whether or not the user chose to print.
    retorno = Valor(id_documento);
    if (zv::mensajes().preguntar(QStringLiteral("Desea imprmir el comprobante")))
        ui::ejecutar_programa(QStringLiteral("genera_docemitido"), {Valor(id_documento)});
    accept();
}

// ---------------------------------------------------------------- per day

frm_genera_comprobante_cochera::frm_genera_comprobante_cochera(QWidget* padre) : frm_comprobante_antiguo(padre) {
    setWindowTitle(QStringLiteral("Generación de Comprobante de Cochera por día"));
    grditems = new ui::grddatos(this);
    grditems->setObjectName(QStringLiteral("grditems"));
    txttotal = importe(this, "txttotal");
    txttotal->setEnabled(false);
    connect(btnemitir, &QPushButton::clicked, this, &frm_genera_comprobante_cochera::emitir);
    auto* items = new QGroupBox(QStringLiteral("Items a Facturar"), this);
    (new QVBoxLayout(items))->addWidget(grditems);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Total a Facturar"), txttotal);
    // The base class creates these controls but lays none of them out; each dialog places them in
    // its own form.
    f->addRow(QStringLiteral("Documento a Emitir"), cmbdocumento);
    auto* serie = new QHBoxLayout;
    serie->addWidget(cmbserie, 1);
    serie->addWidget(txtnumero, 1);
    f->addRow(QStringLiteral("Serie - Correlativo"), serie);
    f->addRow(QStringLiteral("Condición de Pago"), cmbcondicion);
    f->addRow(QStringLiteral("Fecha de Emisión"), cntfecemision);
    f->addRow(QStringLiteral("Fondo de Operaciones Afecto (Caja)"), cmbfondo);
    f->addRow(QString(), btnemitir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(items, 1);
    v->addLayout(f);
    resize(620, 520);
}

// Expects the template in the first argument. It returns false when the template is blank, the
// query fails or nothing is left to bill; only the last case tells the user.
bool frm_genera_comprobante_cochera::init(const ui::Argumentos& args) {
    plantilla_ = args[0].texto().trimmed();
    if (plantilla_.isEmpty()) return false;
    const auto c = datos::Cochera().registros_x_plantilla(plantilla_);
    if (!c) return false;
    // A row can be billed when it was paid in cash and its voucher id is still ten zeros, the mark
    // of a registration without a voucher. The "CT" here is the registration's own payment code,
    // not the "CT0" of the condition list.
    zv::Cursor facturables = c->filtrar([](const zv::Cursor& x, int f) {
        return texto(x, f, "fpago") == QLatin1String("CT") && texto(x, f, "id_comprobante") == QLatin1String("0000000000");
    });
    if (facturables.vacio()) {
        aviso(QStringLiteral("No hay items para facturar en esta plantilla"));
        return false;
    }
    // The proposed issue date is that of the first billable row, not today's.
    cntfecemision->mostrar_fecha(facturables.valor(0, QStringLiteral("fecha")).fecha());
    std::vector<ItemCochera> items;
    for (int f = 0; f < facturables.num_filas(); ++f) {
        // These ids are what emitir later marks as billed, so they must cover exactly the rows
        // that feed the summary and its total.
        registros_ << texto(facturables, f, "id_registro");
        items.push_back({texto(facturables, f, "id_registro"), texto(facturables, f, "id_tipo"), texto(facturables, f, "tipo"),
                         facturables.valor(f, QStringLiteral("importe")).numero()});
    }
    const std::vector<ResumenCochera> r = resumen_cochera(items);
    mostrar_resumen(grditems, r, false, {"Cantidad", "Descripción del Vehiculo", "SubTotal "});
    Decimal total;
    // Adding up the groups gives the same total as adding the rows, and emitir uses it as the
    // total of the document.
    for (const ResumenCochera& x : r) total += x.monto;
    txttotal->set_valor(total);
    llenar_tipos();
    // Left empty until terminar fills it, so a dialog closed without issuing returns no id.
    retorno = Valor();
    return true;
}

void frm_genera_comprobante_cochera::emitir() {
    if (!comprobar("Seleccione Documento a emitir", "Seleccione serie del documento a emitir", "Seleccione Condición de Pago",
                   "Ingrese fecha de emisión", "Seleccione el fondo de operaciones"))
        return;
    const bool afecto = tipo_.get(QStringLiteral("afecto_igv")).entero() == 1;
    DocumentoPrograma d = documento();
    // This voucher names no real client: one parameter serves as both person id and document
    // number, and another gives the name.
    const QString generico = parametro("prc02");
    d.id_persona = generico;
    d.numdni = generico;
    d.razsocial = parametro("prc03");
    // The lines come from the summary on screen, one for each vehicle type, rather than one for
    // each registration.
    const zv::Cursor& r = grditems->cursor();
    for (int f = 0; f < r.num_filas(); ++f) {
        LineaPrograma l = partir(r.valor(f, QStringLiteral("monto")).numero(), afecto);
        l.adicional_concepto = adicional(static_cast<int>(entero(r, f, "cantd")), texto(r, f, "tipo_vehiculo"));
        d.lineas.push_back(l);
    }
    // The header is split on the total, each line on its own amount.
    const LineaPrograma cab = partir(txttotal->valor(), afecto);
    // The two splits can differ by a cent. With a rate of 18, three lines of 5.00 have a base of
    // 4.24 each, 12.72 together, while the total of 15.00 has a base of 12.71. The header's
    // figures must therefore not be replaced by the sum of the lines.
    d.subtotal = cab.subtotal;
    d.impuesto = cab.impuesto;
    d.total = cab.total;
    // Cash leaves nothing owing; on credit the whole total remains as the balance.
    d.saldo = d.fpago == QLatin1String("CT0") ? Decimal() : cab.total;
    d.monto_recibido = cab.total;
    d.glosa = QStringLiteral("COMPROBANTE EMITIDO DE ACUERDO A LA PLANTILLA DE REGISTRO DE CHOCHERA: ") + plantilla_;
    d.desc_concepto = QStringLiteral("SERVICIO DE COCHERA - ");
    const auto escrito = escribir(d, registros_);
    // On failure the dialog stays open with everything as it was, so the user can try again.
    if (!escrito) return;
    // Replaces the preview with the number actually assigned during the write.
    txtnumero->setText(escrito->correlativo);
    terminar(escrito->id_documento);
}

// ---------------------------------------------------------------- on credit

frm_emitir_comprobate_cochera::frm_emitir_comprobate_cochera(QWidget* padre) : frm_comprobante_antiguo(padre) {
    setWindowTitle(QStringLiteral("Generación de Comprobante de Cochera a Credito"));
    cntdesde = fecha(this, "cntdesde");
    cnthasta = fecha(this, "cnthasta");
    btnconsultar = new ui::btn(QStringLiteral("Consultar"), this);
    btnconsultar->setObjectName(QStringLiteral("btnconsultar"));
    grdlista = new ui::grddatos(this);
    grdlista->setObjectName(QStringLiteral("grdlista"));
    grdresumen = new ui::grddatos(this);
    grdresumen->setObjectName(QStringLiteral("grdresumen"));
    txttotal = importe(this, "txttotal");
    txttotal->setEnabled(false);
    chkigv = new ui::chk(QStringLiteral("Los Precios Incluyen IGV"), this);
    chkigv->setObjectName(QStringLiteral("chkigv"));
    optbuscar = new ui::opts(this, Qt::Horizontal);
    optbuscar->setObjectName(QStringLiteral("optbuscar"));
    for (const char* o : {"Id. Persona", "D.N.I.", "R.U.C."}) optbuscar->agregar_opcion(QString::fromLatin1(o));
    txtid_persona = new ui::txt(this);
    txtid_persona->setObjectName(QStringLiteral("txtid_persona"));
    // The length limits match the exact lengths that the searches require: 8 for the person id and
    // the D.N.I., 11 for the R.U.C.
    txtid_persona->setMaxLength(8);
    txtdni = new ui::txt(this);
    txtdni->setObjectName(QStringLiteral("txtdni"));
    txtdni->setMaxLength(8);
    txtruc = new ui::txt(this);
    txtruc->setObjectName(QStringLiteral("txtruc"));
    txtruc->setMaxLength(11);
    txtrazsocial = new ui::txt(this);
    txtrazsocial->setObjectName(QStringLiteral("txtrazsocial"));
    txtrazsocial->setMaxLength(160);
    // All four start disabled; choosing a search option opens one of the first three, and
    // nombre_libre opens the name.
    for (ui::txt* t : {txtid_persona, txtdni, txtruc, txtrazsocial}) t->setEnabled(false);

    connect(btnconsultar, &QPushButton::clicked, this, &frm_emitir_comprobate_cochera::consultar);
    connect(grdlista, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(optbuscar, &ui::opts::cambio, this, &frm_emitir_comprobate_cochera::elegir_busqueda);
    // editingFinished comes from Enter or from leaving the box, not from setText. The searches can
    // therefore fill each other's boxes without setting off further searches.
    connect(txtid_persona, &QLineEdit::editingFinished, this, &frm_emitir_comprobate_cochera::buscar_id);
    connect(txtdni, &QLineEdit::editingFinished, this, &frm_emitir_comprobate_cochera::buscar_dni);
    connect(txtruc, &QLineEdit::editingFinished, this, &frm_emitir_comprobate_cochera::buscar_ruc);
    connect(btnemitir, &QPushButton::clicked, this, &frm_emitir_comprobate_cochera::emitir);

    auto* rango = new QHBoxLayout;
    rango->addWidget(new ui::etiqueta(QStringLiteral("Desde"), this));
    rango->addWidget(cntdesde);
    rango->addWidget(new ui::etiqueta(QStringLiteral("Hasta"), this));
    rango->addWidget(cnthasta);
    rango->addWidget(btnconsultar);
    rango->addStretch(1);
    auto* resumen = new QGroupBox(QStringLiteral("Resumen de Selección"), this);
    auto* vr = new QVBoxLayout(resumen);
    vr->addWidget(grdresumen, 1);
    auto* tot = new QFormLayout;
    tot->addRow(QStringLiteral("Total "), txttotal);
    vr->addLayout(tot);
    vr->addWidget(chkigv);
    auto* medio = new QHBoxLayout;
    medio->addWidget(grdlista, 3);
    medio->addWidget(resumen, 2);
    auto* doc = new QFormLayout;
    doc->addRow(QStringLiteral("Doc. Emitir"), cmbdocumento);
    auto* serie = new QHBoxLayout;
    serie->addWidget(cmbserie, 1);
    serie->addWidget(txtnumero, 1);
    doc->addRow(QStringLiteral("Serie - Correlativo"), serie);
    doc->addRow(QStringLiteral("Condición de Pago"), cmbcondicion);
    doc->addRow(QStringLiteral("Fecha de Emisión"), cntfecemision);
    doc->addRow(QStringLiteral("Fondo de Operaciones Afecto (Caja)"), cmbfondo);
    auto* cliente = new QGroupBox(QStringLiteral("Cliente"), this);
    auto* fc = new QGridLayout(cliente);
    fc->addWidget(new ui::etiqueta(QStringLiteral("Buscar por"), this), 0, 0);
    fc->addWidget(optbuscar, 0, 1, 1, 3);
    fc->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), this), 1, 0);
    fc->addWidget(txtid_persona, 1, 1);
    fc->addWidget(new ui::etiqueta(QStringLiteral("D.N.I."), this), 1, 2);
    fc->addWidget(txtdni, 1, 3);
    fc->addWidget(new ui::etiqueta(QStringLiteral("R.U.C."), this), 2, 0);
    fc->addWidget(txtruc, 2, 1);
    fc->addWidget(new ui::etiqueta(QStringLiteral("Razón Social | Apelldios y Nombres"), this), 3, 0);
    fc->addWidget(txtrazsocial, 3, 1, 1, 3);
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(doc, 1);
    abajo->addWidget(cliente, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(rango);
    v->addLayout(medio, 1);
    v->addLayout(abajo);
    v->addWidget(btnemitir, 0, Qt::AlignRight);
    resize(1060, 640);
}

bool frm_emitir_comprobate_cochera::init(const ui::Argumentos&) {
    llenar_tipos();
    cntfecemision->mostrar_fecha(zv::ahora_estacion().date());
    // Shows an empty table with the same columns that consultar fills, so that resumir can read
    // the marks before any query has been made.
    mostrar_items(grdlista, tabla(QStringLiteral("qLista"), kItems), "tvehc", {"Fecha", "Plantilla", "Placa", "Descripción", "Monto"});
    grdlista->set_encabezados({QString(), QStringLiteral("Fecha"), QStringLiteral("Plantilla"), QStringLiteral("Placa"),
                               QStringLiteral("Descripción"), QStringLiteral("Monto")});
    resumir();
    retorno = Valor();
    return true;
}

// Both dates are required and may be the same day. Each query replaces the list, so marks made on
// the previous one are lost and the summary starts again.
void frm_emitir_comprobate_cochera::consultar() {
    const auto desde = cntdesde->value(), hasta = cnthasta->value();
    if (!desde) return aviso(QStringLiteral("Seleccione Fecha de Inicio de la consulta"));
    if (!hasta) return aviso(QStringLiteral("Seleccione Fecha de Cierre de la consulta"));
    if (*desde > *hasta) return aviso(QStringLiteral("Error de coherencia de las fechas"));
    const auto c = datos::Cochera().servcochera_credito_sin_facturar_x_fechas(*desde, *hasta);
    // The list's own columns in the grid's shape: the registration's id and its type's.
    zv::Cursor filas = tabla(QStringLiteral("qLista"), kItems);
    // The loop also tests c, so a failed query shows an empty list instead of keeping the old
    // rows. The values must follow the column order of kItems; the last two, registration id and
    // type id, are needed later for billing and grouping.
    for (int f = 0; c && f < c->num_filas(); ++f)
        filas.agregar_fila({c->valor(f, QStringLiteral("sel")), c->valor(f, QStringLiteral("fecha")),
                            Valor(texto(*c, f, "numplantilla")), Valor(texto(*c, f, "placa")),
                            Valor(texto(*c, f, "desc_vehiculo")), c->valor(f, QStringLiteral("importe")),
                            Valor(texto(*c, f, "id_registro")), Valor(texto(*c, f, "id_tipo"))});
    mostrar_items(grdlista, filas, "tvehc", {"Fecha", "Plantilla", "Placa", "Descripción", "Monto"});
    resumir();
}

// Toggling a row and recomputing belong together: emitir takes the document total from txttotal,
// which must always match the marks.
void frm_emitir_comprobate_cochera::marcar(int fila) {
    alternar(grdlista, fila);
    resumir();
}

// Groups the marked rows by vehicle type and adds up the groups. The total shown is the sum of the
// tariffs as stored; when they do not include the tax, it is emitir that adds it, so 100.00 here
// becomes 118.00 on the voucher at a rate of 18.
void frm_emitir_comprobate_cochera::resumir() {
    const std::vector<ResumenCochera> r = resumen_cochera(marcados(grdlista->cursor(), "tvehc"));
    mostrar_resumen(grdresumen, r, false, {"Cantidad", "Descripcion del Vehiculo", "Monto"});
    Decimal total;
    for (const ResumenCochera& x : r) total += x.monto;
    txttotal->set_valor(total);
}

// Clears the client completely before opening another search, so data found by one key cannot be
// mixed with data typed for another.
void frm_emitir_comprobate_cochera::elegir_busqueda() {
    const int o = optbuscar->value();
    ui::txt* cajas[] = {txtid_persona, txtdni, txtruc};
    for (ui::txt* t : cajas) t->clear();
    txtrazsocial->clear();
    txtrazsocial->setEnabled(false);
    // Options count from 1 and the array from 0: option 2 enables cajas[1], the D.N.I. box. A
    // value outside 1 to 3 leaves all three disabled.
    for (int i = 0; i < 3; ++i) cajas[i]->setEnabled(o == i + 1);
    if (o >= 1 && o <= 3) cajas[o - 1]->setFocus();
}

// The way out when a search finds no single match: the user types the name by hand, and the number
// already typed stays in its box.
void frm_emitir_comprobate_cochera::nombre_libre() {
    txtrazsocial->clear();
    txtrazsocial->setEnabled(true);
    txtrazsocial->setFocus();
}

namespace {

// Joins both surnames, a comma and the given names. It reads row 0 without checking, so the cursor
// must hold a row; the callers make sure of exactly one.
QString nombre_persona(const zv::Cursor& c) {
    return texto(c, 0, "apepat") + u' ' + texto(c, 0, "apemat") + QStringLiteral(", ") + texto(c, 0, "nombres");
}

}  // namespace

void frm_emitir_comprobate_cochera::buscar_id() {
    const QString id = txtid_persona->text().trimmed();
    // A number of any other length is treated as unfinished: nothing is searched and the other
    // boxes keep their contents.
    if (id.size() != 8) return;
    const auto c = datos::Generales().persona_obtener_x_id(id);
    if (!c || c->num_filas() != 1) return nombre_libre();
    txtdni->setText(texto(*c, 0, "numdni"));
    txtruc->setText(texto(*c, 0, "numruc"));
    txtrazsocial->setText(nombre_persona(*c));
}

// Tries three sources in turn and stops at the first that answers: the registered persons, then
// obtener_dni_comprobante, and last nombre_por_documento. A query counts only with exactly one
// row, so an ambiguous result falls through to the next source.
void frm_emitir_comprobate_cochera::buscar_dni() {
    const QString dni = txtdni->text().trimmed();
    if (dni.size() != 8) return;
    const datos::Generales g;
    if (const auto c = g.persona_obterner_x_dni(dni); c && c->num_filas() == 1) {
        txtid_persona->setText(texto(*c, 0, "id_persona"));
        txtruc->setText(texto(*c, 0, "numruc"));
        txtrazsocial->setText(nombre_persona(*c));
        return;
    }
    if (const auto c = g.obtener_dni_comprobante(dni); c && c->num_filas() == 1) {
        txtid_persona->setText(texto(*c, 0, "id_persona"));
        txtruc->setText(texto(*c, 0, "numruc"));
        // This source gives the name as one field, whereas a person's record has it in parts that
        // nombre_persona must join.
        txtrazsocial->setText(texto(*c, 0, "razsocial"));
        return;
    }
    const QString web = billing::nombre_por_documento(dni, ajustes_apis);
    if (web.isEmpty()) return nombre_libre();
    // The last source gives only a name, so an id or R.U.C. left from an earlier search must be
    // removed or it would be issued with the new name.
    txtid_persona->clear();
    txtruc->clear();
    txtrazsocial->setText(web);
}

void frm_emitir_comprobate_cochera::buscar_ruc() {
    const QString ruc = txtruc->text().trimmed();
    if (ruc.size() != 11) return;
    const datos::Generales g;
    // Both queries run before the loop begins, since the list is built first. The order still
    // decides which one wins: a single registered person is preferred to the data from
    // obtener_ruc_comprobante.
    for (const auto& c : {g.personas_obtener_x_ruc(ruc), g.obtener_ruc_comprobante(ruc)})
        if (c && c->num_filas() == 1) {
            txtid_persona->setText(texto(*c, 0, "id_persona"));
            txtdni->setText(texto(*c, 0, "numdni"));
            txtrazsocial->setText(texto(*c, 0, "razsocial"));
            return;
        }
    const QString web = billing::nombre_por_documento(ruc, ajustes_apis);
    if (web.isEmpty()) return nombre_libre();
    txtrazsocial->setText(web);
}

void frm_emitir_comprobate_cochera::emitir() {
    // A zero total stands for nothing marked, and this is tested before any field is asked for.
    if (txttotal->valor().es_cero()) return aviso(QStringLiteral("No ha seleccionado datos incluidos en el comprobante"));
    // Same pattern as comprobar, with its own texts and one more condition: a client name, which
    // may have been found by a search or typed by hand.
    const struct {
        bool falta;
        const char* mensaje;
    } checks[] = {
        {cmbdocumento->value().isEmpty(), "Seleccione Documento a Emitir"},
        {cmbserie->value().isEmpty(), "Seleccione la Serie"},
        {cmbcondicion->value().isEmpty(), "Seleccione Condiciones de Pago"},
        {!cntfecemision->value(), "Ingrese fecha de emisión del documento"},
        {txtrazsocial->text().trimmed().isEmpty(), "Seleccione un cliente"},
        {cmbcondicion->value() == QLatin1String("CT0") && cmbfondo->value().isEmpty(), "Seleccione fondo de Operaciones Afecto"},
    };
    for (const auto& k : checks)
        if (k.falta) return aviso(QString::fromUtf8(k.mensaje));
    const bool afecto = tipo_.get(QStringLiteral("afecto_igv")).entero() == 1;
    const bool incluye = chkigv->isChecked();
    // The rate is a percentage, so 18 gives a factor of 1.18. A tariff of 50.00 without tax
    // becomes 59.00, which partir splits into 50.00 and 9.00 on a taxed type. If the box says that
    // the tax is included, 50.00 stays the total and splits into 42.37 and 7.63.
    const Decimal factor = Decimal(1) + tasa_igv() / Decimal(100);
    // The amount a row or the document carries: the tariffs as they are when they include the
    // tax, else with the tax added, in cents.
    const auto monto = [&](const Decimal& a) { return incluye ? a : (a * factor).redondear(2); };
    DocumentoPrograma d = documento();
    // The marks are read once, and both the ids to be billed and the lines come from that same
    // list, so the voucher covers exactly the registrations it marks.
    const std::vector<ItemCochera> items = marcados(grdlista->cursor(), "tvehc");
    QStringList registros;
    for (const ItemCochera& i : items) registros << i.id_regitro;
    for (const ResumenCochera& r : resumen_cochera(items)) {
        LineaPrograma l = partir(monto(r.monto), afecto);
        l.adicional_concepto = r.tipo_vehiculo.trimmed();
        d.lineas.push_back(l);
    }
    // Converts the summed tariffs in one step, using the same rule as the lines, so that header
    // and lines agree on whether tax had to be added.
    const LineaPrograma cab = partir(monto(txttotal->valor()), afecto);
    d.id_persona = txtid_persona->text().trimmed();
    d.numdni = txtdni->text().trimmed();
    d.numruc = txtruc->text().trimmed();
    d.razsocial = txtrazsocial->text();
    d.subtotal = cab.subtotal;
    d.impuesto = cab.impuesto;
    d.total = cab.total;
    d.saldo = d.fpago == QLatin1String("CT0") ? Decimal() : cab.total;
    d.monto_recibido = cab.total;
    d.desc_concepto = QStringLiteral("SERVICIO DE COCHERA - ");
    const auto escrito = escribir(d, registros);
    if (!escrito) return;
    txtnumero->setText(escrito->correlativo);
    // Sent only once committed; the driver records the send state itself.
    if (tipo_.get(QStringLiteral("envsunat")).entero() == 1 && tipo_.get(QStringLiteral("resumen_diario")).entero() == 0 &&
        tipo_.get(QStringLiteral("cod_sunat")).texto().trimmed() == QLatin1String("01")) {
        // Reached only by types that are sent one by one: sending switched on, daily summary off
        // and code "01". If dalu is set, its value goes along with the call; otherwise the
        // one-argument form is used.
        if (dalu) vouchers::enviar_comprobante(escrito->id_documento, *dalu);
        else vouchers::enviar_comprobante(escrito->id_documento);
    }
    terminar(escrito->id_documento);
}

}  // namespace parking
