/*
 * A modal dialog that charges for parking items picked from a list and issues one voucher for
 * them. The dates and the payment type feed cargar_items, which fills the grid; a change of marks
 * or of the tax option runs calcular, which rebuilds the summary and the amounts. Choosing a
 * document offers its series, and the series gives a preview of the number. emitir checks the
 * screen, turns it into text through comprobante() and sends it to DocEmitir. The marks in the
 * grid's cursor are the shared state: both the amounts shown and the voucher's items are derived
 * from them.
 */
#include "parking/frm_emision_comprobante_cochera.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "comprobantes_comun.h"
#include "ui/modelo_cursor.h"
#include "vouchers/docemitir.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace parking {

using namespace comprobantes;

frm_emision_comprobante_cochera::frm_emision_comprobante_cochera(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Cobro y Emisión de Comprobante por Cochera"));
    setModal(true);
    cntdesde = fecha(this, "cntdesde");
    cnthasta = fecha(this, "cnthasta");
    cmbtipo_items = lista(this, "cmbtipo_items");
    cmbtipo_items->agregar(QStringLiteral("CRÉDITO"), QStringLiteral("CR"));
    cmbtipo_items->agregar(QStringLiteral("CONTADO"), QStringLiteral("CT"));
    // No type is selected at the start, so cargar_items returns early until the user picks one,
    // even with both dates filled.
    cmbtipo_items->setCurrentIndex(-1);
    grditems = new ui::grddatos(this);
    grditems->setObjectName(QStringLiteral("grditems"));
    grdresumen = new ui::grddatos(this);
    grdresumen->setObjectName(QStringLiteral("grdresumen"));
    txtsubtotal = importe(this, "txtsubtotal");
    txtimpuesto = importe(this, "txtimpuesto");
    txttotal = importe(this, "txttotal");
    optigv = new ui::opts(this);
    optigv->setObjectName(QStringLiteral("optigv"));
    optigv->agregar_opcion(QStringLiteral("Tarifa incluye el impuesto"));
    optigv->agregar_opcion(QStringLiteral("Tarifa no incluye impuesto"));
    // Option 1 means the tariff already holds the tax, option 2 that the tax comes on top. It is
    // set before the change signal is connected further down, so calcular does not run on a
    // half-built form.
    optigv->set_value(1);
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    cmbdocumento = lista(this, "cmbdocumento");
    cmbserie = lista(this, "cmbserie");
    txtnumero = lectura(this, "txtnumero");
    txtnumero->setMinimumWidth(txtnumero->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    cntfecemision = fecha(this, "cntfecemision");
    cntcliente = new members::cntselpersona(this);
    btnemitir = new ui::btn(QStringLiteral("&Emitir"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));

    // Both grids start with an empty table that already has its columns, so there is a cursor to
    // read before the first load.
    grditems->set_cursor(tabla(QStringLiteral("qListado"), kItems));
    grdresumen->set_cursor(tabla(QStringLiteral("qResumen"), kResumen));
    // The filters can be filled in any order: each one calls cargar_items, and the call that finds
    // all three present does the load.
    for (ui::cntfecha* f : {cntdesde, cnthasta}) connect(f, &ui::cntfecha::cambio_valor, this, &frm_emision_comprobante_cochera::cargar_items);
    connect(cmbtipo_items, &ui::cmb::click, this, &frm_emision_comprobante_cochera::cargar_items);
    connect(cmbtipo_items, &ui::cmb::salida, this, &frm_emision_comprobante_cochera::cargar_items);
    connect(grditems, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    // Clicking a row toggles its mark; a double click on the header marks the whole list, and only
    // on the first column.
    connect(grditems->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int c) {
        if (c == 0) marcar_todos();
    });
    connect(optigv, &ui::opts::cambio, this, &frm_emision_comprobante_cochera::calcular);
    connect(cmbdocumento, &ui::cmb::click, this, &frm_emision_comprobante_cochera::elegir_documento);
    connect(cmbserie, &ui::cmb::click, this, &frm_emision_comprobante_cochera::elegir_serie);
    connect(btnemitir, &QPushButton::clicked, this, &frm_emision_comprobante_cochera::emitir);

    auto* periodo = new QGroupBox(QStringLiteral("Periodo"), this);
    auto* fp = new QFormLayout(periodo);
    fp->addRow(QStringLiteral("Desde"), cntdesde);
    fp->addRow(QStringLiteral("Hasta"), cnthasta);
    auto* tipo = new QFormLayout;
    tipo->addRow(QStringLiteral("Tipo de Items"), cmbtipo_items);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(periodo);
    arriba->addLayout(tipo);
    arriba->addStretch(1);
    auto* montos = new QFormLayout;
    montos->addRow(QStringLiteral("SubTotal"), txtsubtotal);
    montos->addRow(QStringLiteral("Impuesto"), txtimpuesto);
    montos->addRow(QStringLiteral("Total"), txttotal);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(grdresumen, 1);
    derecha->addLayout(montos);
    derecha->addWidget(optigv);
    auto* medio = new QHBoxLayout;
    medio->addWidget(grditems, 3);
    medio->addLayout(derecha, 2);
    auto* doc = new QGridLayout;
    doc->addWidget(new ui::etiqueta(QStringLiteral("Fondo de Operaciones"), this), 0, 0);
    doc->addWidget(cmbfondo, 0, 1, 1, 3);
    doc->addWidget(new ui::etiqueta(QStringLiteral("Documento"), this), 1, 0);
    doc->addWidget(cmbdocumento, 1, 1, 1, 3);
    doc->addWidget(new ui::etiqueta(QStringLiteral("Serie - Correlativo"), this), 2, 0);
    doc->addWidget(cmbserie, 2, 1);
    doc->addWidget(txtnumero, 2, 2);
    doc->addWidget(new ui::etiqueta(QStringLiteral("Fec. Emisión"), this), 3, 0);
    doc->addWidget(cntfecemision, 3, 1);
    doc->setColumnStretch(1, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(doc, 1);
    abajo->addWidget(cntcliente, 2);
    abajo->addWidget(btnemitir, 0, Qt::AlignBottom);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addLayout(medio, 1);
    v->addLayout(abajo);
    resize(1040, 640);
}

bool frm_emision_comprobante_cochera::init(const ui::Argumentos&) {
    // Only documents that can be issued, are subject to the tax and do not carry the inverse value
    // flag are offered, which is why calcular can split every sum into subtotal and tax without
    // looking at the document.
    llenar_documentos(cmbdocumento, [](const zv::Cursor& c, int f) {
        return entero(c, f, "emite") == 1 && entero(c, f, "afecto_igv") == 1 && entero(c, f, "valor_inverso") == 0;
    });
    qseries_ = series();
    cntfecemision->mostrar_fecha(zv::ahora_estacion().date());
    // The generic customer registered under DNI 00000000.
    cntcliente->CmbTipo->set_value(QStringLiteral("D"));
    cntcliente->txtBuscar->setText(QStringLiteral("00000000"));
    cntcliente->validar_busqueda();
    cmbfondo->preparar();
    cmbserie->setEnabled(false);
    mostrar_items(grditems, tabla(QStringLiteral("qListado"), kItems));
    // Run on the empty list, this clears the amounts and locks the document list until something
    // is marked.
    calcular();
    // The result is cleared, so a form closed without issuing does not hand back the id of an
    // earlier voucher.
    retorno = zv::Valor();
    return true;
}

void frm_emision_comprobante_cochera::cargar_items() {
    const auto desde = cntdesde->value(), hasta = cnthasta->value();
    const QString forma = cmbtipo_items->value().trimmed();
    // With a filter missing, the list and its marks stay as they are.
    if (!desde || !hasta || forma.isEmpty()) return;
    const auto c = datos::DocEmitir().cochera_items_x_facturar(forma, *desde, *hasta);
    // A failed query shows an empty list instead of keeping rows that no longer match the filters.
    // The amounts are then worked out again, because the marks that fed them went with the old
    // rows.
    mostrar_items(grditems, c ? *c : tabla(QStringLiteral("qListado"), kItems));
    calcular();
}

void frm_emision_comprobante_cochera::marcar(int fila) {
    alternar(grditems, fila);
    calcular();
}

void frm_emision_comprobante_cochera::marcar_todos() {
    // Every mark is set to 1 rather than toggled, so rows already marked stay marked and repeating
    // it changes nothing.
    grditems->modelo().modificar([](zv::Cursor& c) {
        for (int f = 0; f < c.num_filas(); ++f) c.set_valor(f, QStringLiteral("sel"), zv::Valor(1));
    });
    calcular();
}

// Everything shown is worked out afresh from the marked rows: they are grouped into the summary,
// its amounts are added up, and the sum is split by rate and tax option. Nothing is adjusted step
// by step, so the method can be called at any time and must be called after each change of marks,
// rows or option.
void frm_emision_comprobante_cochera::calcular() {
    const std::vector<ItemCochera> items = marcados(grditems->cursor(), "tvehc");
    const std::vector<ResumenCochera> r = resumen_cochera(items);
    mostrar_resumen(grdresumen, r, true);
    zv::Decimal suma;
    for (const ResumenCochera& x : r) suma += x.monto;
    // Any option value other than 2 counts as 1. comprobante() applies the same rule; the two must
    // stay alike, or the voucher would differ from the amounts on screen.
    const MontosCochera m = montos_cochera(suma, tasa_igv(), optigv->value() == 2 ? 2 : 1);
    txtsubtotal->set_valor(m.subtotal);
    txtimpuesto->set_valor(m.impuesto);
    txttotal->set_valor(m.total);
    // A document can be chosen only while there is something to bill. Removing the last mark locks
    // the list but does not clear the choice, so emitir tests the total for itself.
    cmbdocumento->setEnabled(!m.total.es_cero());
}

void frm_emision_comprobante_cochera::elegir_documento() {
    ofrecer_series(cmbdocumento->value(), qseries_, cmbserie, txtnumero, false);
    // If a series is already selected after the offer, its number is filled in at once instead of
    // waiting for the user to click it.
    if (cmbserie->currentIndex() >= 0) elegir_serie();
}

void frm_emision_comprobante_cochera::elegir_serie() {
    // The number is worked out from the series fetched in init, so it is a preview and reserves
    // nothing. Choosing a series also puts the issue date back to the workstation's today,
    // replacing a date typed before.
    txtnumero->setText(numero_siguiente(qseries_, cmbserie->value()));
    cntfecemision->mostrar_fecha(zv::ahora_estacion().date());
}

// Gathers the screen into one value without checking it. A blank issue date travels on as a null
// QDate, and texto_comprobante_cochera is the step that may still refuse the data.
ComprobanteCochera frm_emision_comprobante_cochera::comprobante() const {
    ComprobanteCochera c;
    c.fondo = cmbfondo->value();
    c.id_doctrib = cmbdocumento->value();
    c.id_serie = cmbserie->value();
    c.fec_emision = cntfecemision->value().value_or(QDate());
    c.id_persona = cntcliente->txtIdPersona->text();
    c.numdni = cntcliente->txtDni->text();
    c.numruc = cntcliente->TxtRuc->text();
    c.razsocial = cntcliente->txtRazSocial->text();
    c.opcion = optigv->value() == 2 ? 2 : 1;
    c.id_usuario = usuario();
    // The marks are read again here, from the same cursor and type column as in calcular, so the
    // voucher carries the items behind the amounts shown.
    c.items = marcados(grditems->cursor(), "tvehc");
    return c;
}

void frm_emision_comprobante_cochera::emitir() {
    // All conditions are evaluated while the array is built, so each must be harmless whatever the
    // others say. The first true one, in this order, gives the message and ends the method.
    const struct {
        bool falta;
        const char* mensaje;
    } checks[] = {
        {txttotal->valor().es_cero(), "Seleccione items a facturar"},
        {cmbfondo->value().isEmpty(), "Seleccione fondo de operaciones"},
        {cmbdocumento->value().isEmpty(), "Seleccione documento a emitir"},
        {cmbserie->value().isEmpty(), "Seleccione serie del documento a emitir"},
        {cntcliente->txtRazSocial->text().trimmed().isEmpty(), "Seleccione cliente"},
    };
    for (const auto& k : checks)
        if (k.falta) return aviso(QString::fromUtf8(k.mensaje));
    QString motivo;
    // An empty result means no text could be made; the reason comes back in motivo and nothing has
    // been sent.
    const auto t = texto_comprobante_cochera(comprobante(), tasa_igv(), &motivo);
    if (!t) return aviso(motivo);
    const auto r = datos::DocEmitir().emitir_comprobante_cocehera(*t);
    // Success needs a row, an estado of 1 and an id that is not blank. All other outcomes leave id
    // empty and share one message, with the form still open.
    const QString id = r && !r->vacio() && r->valor(0, QStringLiteral("estado")).texto().trimmed() == u'1'
                           ? r->valor(0, QStringLiteral("id_docgenerado")).texto().trimmed()
                           : QString();
    if (id.isEmpty()) return aviso(QStringLiteral("El comprobante no se pudo generar"));
    // The number the server gave: another workstation may have issued on the series meanwhile.
    QString serie = cmbserie->currentText(), numero = txtnumero->text();
    // If the document cannot be read back, the message falls back on the series and number shown
    // on screen; the voucher exists either way.
    if (const auto d = datos::DocEmitir().documentocab_obtener_x_id(id); d && !d->vacio()) {
        serie = d->valor(0, QStringLiteral("serie")).texto().trimmed();
        numero = d->valor(0, QStringLiteral("correlativo")).texto().trimmed();
    }
    aviso(cmbdocumento->value() + QStringLiteral(": ") + serie + u'-' + numero + QStringLiteral(" SE HA GENERADO SATASIFACTORIAMENTE"));
    // The id must be stored before accept() closes the dialog, as it is the form's result.
    retorno = zv::Valor(id);
    accept();
}

}  // namespace parking
