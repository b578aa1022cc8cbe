/*
 * Issues one parking voucher in two stages. First the user fills in document, series, customer,
 * period, payment condition and fund; cargar_items checks them, loads the items of the period and
 * locks those fields. Then items are marked, resumir keeps the summary in step, and emitir turns
 * that summary into document lines, works out the tax itself and writes everything through
 * escribir_documento, with a callback that marks the items as billed. The series fetched by init
 * feed the number preview, and habilitar_fondo is called again after each choice that can open or
 * lock the fund.
 */
#include "parking/frm_genera_comprob_cochera.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "comprobantes_comun.h"
#include "parking/coch.h"
#include "parking/comprobante_programa.h"
#include "ui/modelo_cursor.h"
#include "zentavo/contexto.h"
#include "zentavo/datos.h"
#include "zentavo/parametros.h"

namespace parking {

using namespace comprobantes;
using zv::Decimal;
using zv::Valor;

frm_genera_comprob_cochera::frm_genera_comprob_cochera(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Emisión de Comprobante de Servicio de Cochera"));
    setModal(false);
    cmbtipo_items = lista(this, "cmbtipo_items");
    cmbtipo_items->agregar(QStringLiteral("CONTADO"), QStringLiteral("CT"));
    cmbtipo_items->agregar(QStringLiteral("CRÉDITO"), QStringLiteral("CR"));
    cmbtipo_items->setCurrentIndex(-1);
    cmbdocumento = lista(this, "cmbdocumento");
    cmbserie = lista(this, "cmbserie");
    txtnumero = lectura(this, "txtnumero");
    cntdesde = fecha(this, "cntdesde");
    cnthasta = fecha(this, "cnthasta");
    txtnumdoc = new ui::txt(this);
    txtnumdoc->setObjectName(QStringLiteral("txtnumdoc"));
    txtnumdoc->setMaxLength(11);
    txtrazsocial = new ui::txt(this);
    txtrazsocial->setObjectName(QStringLiteral("txtrazsocial"));
    txtrazsocial->setMaxLength(160);
    cntfecemision = fecha(this, "cntfecemision");
    cmbcondicion = lista(this, "cmbcondicion");
    // These codes are more than list values: CT0 is compared as text in four methods to tell cash
    // from credit, and emitir passes the code to vencimiento for the due date. A changed code has
    // to be changed there too.
    for (auto [t, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CONTADO", "CT0"}, {"CRÉDITO 07 DÍAS", "C07"}, {"CRÉDITO 15 DÍAS", "C15"}, {"CRÉDITO 30 DÍAS", "C30"}})
        cmbcondicion->agregar(QString::fromUtf8(t), QString::fromLatin1(v));
    cmbcondicion->setCurrentIndex(-1);
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    chkigv = new ui::chk(QStringLiteral("Los montos incluyen Igv"), this);
    chkigv->setObjectName(QStringLiteral("chkigv"));
    grditems = new ui::grddatos(this);
    grditems->setObjectName(QStringLiteral("grditems"));
    grdresumen = new ui::grddatos(this);
    grdresumen->setObjectName(QStringLiteral("grdresumen"));
    btncargar = new ui::btn(QStringLiteral("Cargar Items"), this);
    btncargar->setObjectName(QStringLiteral("btncargar"));
    btnemitir = new ui::btn(QStringLiteral("Emitir Comprobante"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));
    // Locked until cargar_items has checked the fields, since emitir does not repeat those checks.
    btnemitir->setEnabled(false);

    connect(cmbdocumento, &ui::cmb::click, this, &frm_genera_comprob_cochera::elegir_documento);
    connect(cmbserie, &ui::cmb::click, this, &frm_genera_comprob_cochera::elegir_serie);
    connect(txtnumdoc, &QLineEdit::editingFinished, this, &frm_genera_comprob_cochera::salir_numdoc);
    connect(cmbcondicion, &ui::cmb::click, this, &frm_genera_comprob_cochera::elegir_condicion);
    connect(btncargar, &QPushButton::clicked, this, &frm_genera_comprob_cochera::cargar_items);
    connect(btnemitir, &QPushButton::clicked, this, &frm_genera_comprob_cochera::emitir);
    connect(grditems, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(grditems->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c == 0) marcar_todos();
    });

    auto* f = new QGridLayout;
    int r = 0;
    // Adds one labelled row and moves r on; a field without a companion spans both columns. After
    // the ten calls r is 10, so the check box takes row 10, the buttons row 11, and row 12 absorbs
    // the spare height.
    const auto fila = [&](const char* etiqueta, QWidget* a, QWidget* b = nullptr) {
        f->addWidget(new ui::etiqueta(QString::fromUtf8(etiqueta), this), r, 0);
        f->addWidget(a, r, 1, 1, b ? 1 : 2);
        if (b) f->addWidget(b, r, 2);
        ++r;
    };
    fila("Tipo Items a Facturar", cmbtipo_items);
    fila("Documento a  Emitir", cmbdocumento);
    fila("Serie - Correlativo", cmbserie, txtnumero);
    fila("Desde", cntdesde);
    fila("Hasta", cnthasta);
    fila("Ruc | Dni ", txtnumdoc);
    fila("Razón Social ", txtrazsocial);
    fila("Fecha Emisión", cntfecemision);
    fila("Condición de Pago", cmbcondicion);
    fila("Fondo de Operaciones | Caja", cmbfondo);
    f->addWidget(chkigv, r++, 1, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btncargar);
    botones->addWidget(btnemitir);
    f->addLayout(botones, r, 1, 1, 2);
    f->setRowStretch(r + 1, 1);
    auto* grillas = new QVBoxLayout;
    grillas->addWidget(grditems, 3);
    grillas->addWidget(grdresumen, 1);
    auto* h = new QHBoxLayout(this);
    h->addLayout(f, 2);
    h->addLayout(grillas, 3);
    resize(1080, 600);
}

bool frm_genera_comprob_cochera::init(const ui::Argumentos&) {
    // Unlike the other voucher form, this one also offers documents not subject to the tax, but it
    // asks for those flagged as income.
    llenar_documentos(cmbdocumento, [](const zv::Cursor& c, int f) {
        return entero(c, f, "emite") == 1 && entero(c, f, "valor_inverso") == 0 && entero(c, f, "ingreso") == 1;
    });
    qseries_ = series();
    // The customer starts as the one held in the parameters: prc02 fills the number and prc03 the
    // name.
    txtnumdoc->setText(parametro("prc02"));
    txtrazsocial->setText(parametro("prc03"));
    mostrar_items(grditems, tabla(QStringLiteral("qItems"), kItems), "tvehc", {"Fecha", "Plantilla", "Placa", "Tipo Vehiculo", "Monto"});
    resumir();
    cmbserie->setEnabled(false);
    habilitar_fondo();
    retorno = Valor();
    return true;
}

void frm_genera_comprob_cochera::elegir_documento() {
    // Emptied first, so with no document chosen or a failed lookup the previous document's data
    // cannot linger. The flag read from it below must then come from the new document or be
    // absent.
    tipo_ = zv::Registro();
    const QString id = cmbdocumento->value();
    if (const auto t = id.isEmpty() ? std::nullopt : datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("ctb_doctributario"), id))
        tipo_ = *t;
    ofrecer_series(id, qseries_, cmbserie, txtnumero, true);
    cmbserie->setFocus();
    if (cmbserie->currentIndex() >= 0) elegir_serie();
    const bool afecto = tipo_.get(QStringLiteral("afecto_igv")).entero() == 1;
    // The box starts ticked for a document subject to the tax and can be changed by the user; for
    // the others it is cleared and locked.
    chkigv->setChecked(afecto);
    chkigv->setEnabled(afecto);
    habilitar_fondo();
}

void frm_genera_comprob_cochera::elegir_serie() {
    // A preview from the series loaded in init; the number shown at the end is the one
    // escribir_documento returns. The fund is looked at again because it stays locked while this
    // field is empty.
    txtnumero->setText(numero_siguiente(qseries_, cmbserie->value()));
    cntfecemision->mostrar_fecha(zv::ahora_estacion().date());
    habilitar_fondo();
}

void frm_genera_comprob_cochera::salir_numdoc() {
    // Leaving the number field replaces the name: 00000000 brings back the default one and any
    // other number clears it. The name therefore has to be typed after the number.
    txtrazsocial->setText(txtnumdoc->text().trimmed() == QLatin1String("00000000") ? parametro("prc03") : QString());
}

void frm_genera_comprob_cochera::elegir_condicion() {
    if (cmbcondicion->value() == QLatin1String("CT0")) {
        llenar_fondos(cmbfondo);
    } else {
        // Filled first: a list filled later would choose its only fund again.
        cmbfondo->preparar();
        // A credit sale takes no fund, so none may stay selected from an earlier cash choice.
        cmbfondo->setCurrentIndex(-1);
    }
    habilitar_fondo();
}

// The fund is chosen once a number is previewed and the condition is cash; a single open fund is
// chosen for the user and stays locked.
void frm_genera_comprob_cochera::habilitar_fondo() {
    // btncargar also serves as the sign that the fields are still open: cargar_items disables it,
    // and from then on no call here can unlock the fund. With two funds, cash and a number shown,
    // the list opens; with one it does not.
    const bool contado = cmbcondicion->value() == QLatin1String("CT0");
    cmbfondo->setEnabled(btncargar->isEnabled() && contado && !txtnumero->text().isEmpty() && cmbfondo->count() > 1);
}

void frm_genera_comprob_cochera::cargar_items() {
    // The first true condition gives the message. The fund is demanded for cash only, and the two
    // date checks are what allow the dates to be dereferenced in the query below.
    const struct {
        bool falta;
        const char* mensaje;
    } checks[] = {
        {cmbdocumento->value().isEmpty(), "Seleccione Documento a Emitir"},
        {txtnumero->text().isEmpty(), "Debe de Seleccionar Serie del documento a emitir"},
        {txtnumdoc->text().trimmed().isEmpty(), "Ingrese Ruc o DNI del Cliente"},
        {txtrazsocial->text().trimmed().isEmpty(), "Ingrese Razón Social"},
        {cmbtipo_items->value().isEmpty(), "Seleccione el tipo de Items"},
        {!cntdesde->value(), "Ingrese Inicio de Periodo de Busqueda"},
        {!cnthasta->value(), "Ingrese Fin de Periodo de Busqueda"},
        {cmbcondicion->value().isEmpty(), "Seleccione Condición de Pago"},
        {cmbcondicion->value() == QLatin1String("CT0") && cmbfondo->value().isEmpty(), "Seleccione el fondo de operaciones"},
    };
    for (const auto& k : checks)
        if (k.falta) return aviso(QString::fromUtf8(k.mensaje));
    const auto c = datos::Coch().items_x_facturar(cmbtipo_items->value(), *cntdesde->value(), *cnthasta->value());
    // A failed query shows an empty list, and emitir then stops for lack of marked items.
    mostrar_items(grditems, c ? *c : tabla(QStringLiteral("qItems"), kItems), "id_tipo",
                  {"Fecha", "Plantilla", "Placa", "Tipo Vehiculo", "Monto"});
    resumir();
    // From here the customer, period and condition are frozen, so the items listed keep matching
    // the fields that emitir will read. The marks and the tax box remain open to change.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbdocumento, cntfecemision, cmbcondicion, cmbfondo, txtnumdoc,
                                                      txtrazsocial, cmbtipo_items, cntdesde, cnthasta, btncargar})
        w->setEnabled(false);
    cmbserie->setEnabled(false);
    btnemitir->setEnabled(true);
}

void frm_genera_comprob_cochera::marcar(int fila) {
    alternar(grditems, fila);
    resumir();
}

void frm_genera_comprob_cochera::marcar_todos() {
    // Sets every mark instead of toggling, so rows marked before are kept.
    grditems->modelo().modificar([](zv::Cursor& c) {
        for (int f = 0; f < c.num_filas(); ++f) c.set_valor(f, QStringLiteral("sel"), Valor(1));
    });
    resumir();
}

void frm_genera_comprob_cochera::resumir() {
    // The summary grid is for display; emitir builds its own from the marks and does not read it
    // back.
    mostrar_resumen(grdresumen, resumen_cochera(marcados(grditems->cursor(), "tvehc")), false,
                    {"Cantd", "Tipo de Vehiculo", "Monto"});
}

void frm_genera_comprob_cochera::emitir() {
    const std::vector<ItemCochera> items = marcados(grditems->cursor(), "tvehc");
    const std::vector<ResumenCochera> resumen = resumen_cochera(items);
    if (resumen.empty()) return aviso(QStringLiteral("Debe de seleccionar al menos un item"));
    const QString numero = txtnumdoc->text().trimmed();
    // The length alone decides the kind of customer: 8 characters are taken as a DNI and 11 as a
    // RUC, and any other length is refused before anything is built.
    if (numero.size() != 8 && numero.size() != 11)
        return aviso(QStringLiteral("No se puede generar el comprobante, datos del cliente incorrectos"));
    const bool dni = numero.size() == 8;
    // The factor in two places, as the tariffs' tax was always figured here.
    const Decimal factor = (tasa_igv() / Decimal(100) + Decimal(1)).redondear(2);
    const bool incluye = chkigv->isChecked();
    // One side is rounded to cents and the tax is the difference, so subtotal plus tax gives the
    // total exactly. At a rate of 18 the factor is 1.18: 10.00 with tax included gives 8.47 and
    // 1.53, and 10.00 without it gives a total of 11.80 with 1.80 of tax.
    const auto partir = [&](const Decimal& a, LineaPrograma& l) {
        l.subtotal = incluye ? (a / factor).redondear(2) : a;
        l.total = incluye ? a : (a * factor).redondear(2);
        l.impuesto = l.total - l.subtotal;
    };
    DocumentoPrograma d;
    Decimal t;
    for (const ResumenCochera& r : resumen) {
        LineaPrograma l;
        // The count is padded to three digits, so 7 vehicles give a text that starts with 007 and
        // a space, followed by the vehicle type.
        l.adicional_concepto = QStringLiteral("%1 ").arg(r.cantd, 3, 10, QChar(u'0')) + r.tipo_vehiculo.trimmed();
        partir(r.monto, l);
        d.lineas.push_back(l);
        t += r.monto;
    }
    LineaPrograma cab;
    // The header is split from the whole sum and rounded once, not added up from the lines. Three
    // lines of 10.00 with tax included at 18 have subtotals of 8.47 each, 25.41 together, while
    // the header gets 30.00 / 1.18 = 25.42.
    partir(t, cab);
    const QString condicion = cmbcondicion->value();
    const bool contado = condicion == QLatin1String("CT0");
    d.id_doctrib = cmbdocumento->value();
    d.id_serie = cmbserie->value();
    d.serie = cmbserie->currentText();
    // A blank date becomes the workstation's today. It has to be settled here, because the due
    // date and the cash movement date below are both taken from it.
    d.fec_emision = cntfecemision->value().value_or(zv::ahora_estacion().date());
    // A DNI doubles as the person id; with a RUC that id is left empty and the number goes to
    // numruc alone.
    d.id_persona = dni ? numero : QString();
    d.numdni = dni ? numero : QString();
    d.numruc = dni ? QString() : numero;
    d.razsocial = txtrazsocial->text();
    d.subtotal = cab.subtotal;
    d.impuesto = cab.impuesto;
    d.total = cab.total;
    // What is owed or was received is the document's total, tax included.
    d.saldo = contado ? Decimal() : cab.total;
    d.monto_recibido = contado ? cab.total : Decimal();
    d.fpago = condicion;
    d.fecvenc = vencimiento(d.fec_emision, condicion);
    d.glosa = QStringLiteral("COMPROBANTE GENERADO POR REGISTRO DE INGRESO A COCHERA");
    d.desc_concepto = QStringLiteral("SERVICIO DE COHERA ");
    d.id_detorden = QStringLiteral("XXXXXXXXXX");
    // The fund's ids go only with a cash sale; on credit both stay empty.
    d.id_caja = contado ? cmbfondo->id_fondo() : QString();
    d.id_control = contado ? cmbfondo->id_control() : QString();
    d.fecmovcj = d.fec_emision;
    std::vector<QString> lineas;
    for (const ItemCochera& i : items) lineas.push_back(i.id_regitro);
    // Sorting makes the order of the updates depend on the ids and not on the grid, so two
    // workstations billing the same items reach them in the same order.
    std::sort(lineas.begin(), lineas.end());
    // The callback receives the id of the new document and ties each item to it. An update that
    // does not report exactly one row stops the loop and returns false, so an item that could not
    // be marked is not passed over in silence.
    const auto escrito = escribir_documento(d, [&lineas](const QString& id) {
        const datos::Coch coch;
        for (const QString& l : lineas)
            if (coch.marcar_facturado(l, id) != 1) return false;
        return true;
    });
    // Without a result there is no number to show: the form stays open with its marks, and retorno
    // stays empty.
    if (!escrito) return;
    aviso(QStringLiteral("DOCUMENTO: ") + cmbdocumento->currentText() + QStringLiteral(": ") + d.serie + QStringLiteral(" - ") +
          escrito->correlativo + QStringLiteral(" fue emitido correctamente"));
    retorno = Valor(escrito->id_documento);
    accept();
}

}  // namespace parking
