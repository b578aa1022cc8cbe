/*
 * Runs the entry form for expense vouchers and a small dialog that works out a detraction amount.
 * The form loads document types and series in init(), gathers the supporting document, the payee
 * and the concept lines, and keeps those lines in the cursor behind grdlineas. Totals and the
 * voucher itself are both summed from that cursor, so the amount boxes are display only.
 * registrar() checks the inputs, turns them into a Documento, has it stored, then prints and
 * closes. The dialog receives a base amount, a detraction id and a deposit code, and hands back
 * text with bars between its parts through retorno.
 */
#include "vouchers/frm_registro_egreso.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "mesa_comun.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "vouchers/detraccion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"

namespace vouchers {

namespace {

using mesa::aviso;
using mesa::caja;
using mesa::fecha;
using mesa::campo;
using mesa::numero;
using mesa::texto;


// Reads one record by id and treats a row whose Valido is not "S" as if it did not exist. Callers
// therefore need a single test for both a missing and an annulled record.
std::optional<zv::Registro> leer(const char* tabla, const QString& id) {
    auto r = datos::aaaDatosaaa().registro_a_objeto(QLatin1String(tabla), id);
    if (!r || campo(*r, "Valido") != QLatin1String("S")) return std::nullopt;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- frm_registro_egreso

frm_registro_egreso::frm_registro_egreso(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Egreso"));
    setModal(false);
    cmbsustento = new ui::cmb(this);
    cmbsustento->setObjectName(QStringLiteral("cmbsustento"));
    txtserie_sustento = caja(this, "txtserie_sustento", 4);
    txtnumero_sustento = caja(this, "txtnumero_sustento", 8);
    cntfecsustento = fecha(this, "cntfecsustento");
    chkdetraccion = new ui::chk(QStringLiteral("Sujeto a Detracción"), this);
    chkdetraccion->setObjectName(QStringLiteral("chkdetraccion"));
    cmbdetraccion = new accounting::cmbdetraccion(this);
    cmbdetraccion->setObjectName(QStringLiteral("cmbdetraccion"));
    txtcoddeposito = caja(this, "txtcoddeposito", 12);
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    cmbserie = new ui::cmb(this);
    cmbserie->setObjectName(QStringLiteral("cmbserie"));
    txtcorrelativo = mesa::lectura(this, "txtcorrelativo");
    cntfecemision = fecha(this, "cntfecemision");
    cntfecoperacion = fecha(this, "cntfecoperacion");
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    optbuscar = new ui::opts(this, Qt::Horizontal);
    optbuscar->setObjectName(QStringLiteral("optbuscar"));
    optbuscar->agregar_opcion(QStringLiteral("Id. Persona"));
    optbuscar->agregar_opcion(QStringLiteral("Por D.N.I."));
    optbuscar->agregar_opcion(QStringLiteral("Por R.U.C."));
    txtid_persona = caja(this, "txtid_persona", 8);
    txtdni = caja(this, "txtdni", 8);
    txtruc = caja(this, "txtruc", 11);
    txtnombre = caja(this, "txtnombre", 240);
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    btnagregar = new ui::btn(this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btnagregar->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btneliminar = new ui::btn(this);
    btneliminar->setObjectName(QStringLiteral("btneliminar"));
    btneliminar->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    txtafecto = mesa::importe(this, "txtafecto");
    txtinafecto = mesa::importe(this, "txtinafecto");
    txtexonerado = mesa::importe(this, "txtexonerado");
    txtimpuesto = mesa::importe(this, "txtimpuesto");
    txttotal = mesa::importe(this, "txttotal");
    cmbautoriza = new ui::cmb(this);
    cmbautoriza->setObjectName(QStringLiteral("cmbautoriza"));
    cmbautoriza->agregar(QStringLiteral("CONCEJO DE ADMINISTRACIÓN"), QStringLiteral("CS"));
    cmbautoriza->agregar(QStringLiteral("GERENCIA"), QStringLiteral("GR"));
    // A Qt combo selects its first item as soon as one is added, so the index goes back to -1 to
    // leave the authorisation unchosen until the user picks one.
    cmbautoriza->setCurrentIndex(-1);
    txtglosa = caja(this, "txtglosa", 245);
    btnregistrar = new ui::btn(QStringLiteral("&Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));

    // The cursor has to be in place before the decimals and hidden columns below are set, since
    // the hiding loop asks it for its number of columns.
    grdlineas->set_cursor(tabla_egreso(QStringLiteral("qLineas")));
    grdlineas->set_encabezados({QStringLiteral("Descripción"), QStringLiteral("Afecto"), QStringLiteral("Inafecto"),
                                QStringLiteral("Exonerado"), QStringLiteral("Impuesto"), QStringLiteral("Monto")});
    // Column 0 is the description and columns 1 to 5 are the amounts, in the order of the headings
    // above.
    for (int k = 1; k <= 5; ++k) grdlineas->modelo().set_decimales(k, 2);
    // Columns from 6 on have no heading and are hidden, but they stay in the cursor, where
    // documento() can still read fields by name.
    for (int k = 6; k < grdlineas->cursor().num_columnas(); ++k) grdlineas->setColumnHidden(k, true);

    // QComboBox::activated fires on a user's choice and not on setCurrentIndex(), so code that
    // selects an entry itself must call the matching slot, as init() does for a single document
    // type. QCheckBox::toggled is different: it also fires when code changes the tick, though not
    // when the state stays the same.
    connect(cmbsustento, &QComboBox::activated, this, &frm_registro_egreso::elegir_sustento);
    connect(chkdetraccion, &QCheckBox::toggled, this, &frm_registro_egreso::marcar_detraccion);
    connect(cmbdocumento, &QComboBox::activated, this, &frm_registro_egreso::elegir_documento);
    connect(cmbserie, &QComboBox::activated, this, &frm_registro_egreso::elegir_serie);
    connect(optbuscar, &ui::opts::cambio, this, &frm_registro_egreso::elegir_criterio);
    // editingFinished comes on Enter and on loss of focus, so the same number may be searched more
    // than once. The letter tells buscar() which box to read and how many characters to expect.
    connect(txtid_persona, &QLineEdit::editingFinished, this, [this] { buscar(u'P'); });
    connect(txtdni, &QLineEdit::editingFinished, this, [this] { buscar(u'D'); });
    connect(txtruc, &QLineEdit::editingFinished, this, [this] { buscar(u'R'); });
    mesa::rellenar_al_salir(txtnumero_sustento);
    connect(btnagregar, &QPushButton::clicked, this, &frm_registro_egreso::agregar_linea);
    connect(btneliminar, &QPushButton::clicked, this, &frm_registro_egreso::eliminar_linea);
    connect(txtglosa, &QLineEdit::editingFinished, this, [this] { txtglosa->setText(txtglosa->text().trimmed().toUpper()); });
    connect(btnregistrar, &QPushButton::clicked, this, &frm_registro_egreso::registrar);

    auto* sus = new QFormLayout;
    sus->addRow(QStringLiteral("Documento de Sustento"), cmbsustento);
    auto* sn = new QHBoxLayout;
    sn->addWidget(txtserie_sustento);
    sn->addWidget(txtnumero_sustento);
    sn->addWidget(new ui::etiqueta(QStringLiteral("Fec. Emisión"), this));
    sn->addWidget(cntfecsustento);
    sus->addRow(QStringLiteral("Serie - Correlativo"), sn);
    sus->addRow(chkdetraccion, cmbdetraccion);
    sus->addRow(QStringLiteral("Cód. Deposito"), txtcoddeposito);
    sus->addRow(QStringLiteral("Buscar"), optbuscar);
    sus->addRow(QStringLiteral("Id. Persona"), txtid_persona);
    sus->addRow(QStringLiteral("D.N.I."), txtdni);
    sus->addRow(QStringLiteral("R.U.C."), txtruc);
    sus->addRow(QStringLiteral("Nombres"), txtnombre);
    auto* doc = new QFormLayout;
    doc->addRow(QStringLiteral("Documento a Emitir"), cmbdocumento);
    auto* num = new QHBoxLayout;
    num->addWidget(cmbserie);
    num->addWidget(txtcorrelativo);
    doc->addRow(QStringLiteral("Serie - Correlativo"), num);
    doc->addRow(QStringLiteral("Fec. Emisión"), cntfecemision);
    doc->addRow(QStringLiteral("Fec. Operación"), cntfecoperacion);
    doc->addRow(QStringLiteral("Fondo de Opeaciones"), cmbfondo);
    doc->addRow(QStringLiteral("Autorizado por"), cmbautoriza);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(sus, 1);
    arriba->addLayout(doc, 1);
    auto* tot = new QGridLayout;
    int c = 0;
    for (auto [t, w] : std::initializer_list<std::pair<const char*, ui::txtnumdec*>>{
             {"Afecto", txtafecto}, {"Inafecto", txtinafecto}, {"Exonerado", txtexonerado}, {"Impuesto", txtimpuesto}, {"Total", txttotal}}) {
        tot->addWidget(new ui::etiqueta(QString::fromLatin1(t), this), 0, c);
        tot->addWidget(w, 1, c++);
    }
    auto* pie = new QHBoxLayout;
    pie->addWidget(new ui::etiqueta(QStringLiteral("Anotación | Observacion | Sustento"), this));
    pie->addWidget(txtglosa, 1);
    pie->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addLayout(mesa::grilla_con_botones(grdlineas, btnagregar, btneliminar), 1);
    v->addLayout(tot);
    v->addLayout(pie);
    resize(1060, 640);
}

// Fills both document combos from one list of active types and sets the starting state of the
// form. It gives up before touching any widget if either the types or the series cannot be listed.
bool frm_registro_egreso::init(const ui::Argumentos&) {
    const datos::Contabilidad ctb;
    const auto tipos = ctb.doctrib_listado();
    const auto series = ctb.seriedoc_listado();
    if (!tipos || !series) return false;
    // Only types with estado 1 are kept. The sort runs before the combos are filled, so both show
    // their entries by description.
    qtipos_ = tipos->filtrar([](const zv::Cursor& c, int f) { return c.valor(f, QStringLiteral("estado")).entero() == 1; });
    qtipos_.ordenar({{QStringLiteral("descripcion")}});
    // The series are kept in a member because elegir_documento() and elegir_serie() look up series
    // and next numbers in it later, without another query.
    qseries_ = *series;
    for (int f = 0; f < qtipos_.num_filas(); ++f) {
        const auto v = [&](const char* k) { return qtipos_.valor(f, QLatin1String(k)).entero(); };
        // The two tests are independent, so a type can land in both combos: received and not of
        // inverse value for the supporting document, issued and of expense kind for the voucher.
        if (v("recepcion") == 1 && v("valor_inverso") == 0) cmbsustento->agregar(texto(qtipos_, f, "descripcion"), texto(qtipos_, f, "id_doctrib"));
        if (v("emite") == 1 && v("egreso") == 1) cmbdocumento->agregar(texto(qtipos_, f, "descripcion"), texto(qtipos_, f, "id_doctrib"));
    }
    cmbsustento->setCurrentIndex(-1);
    cmbdocumento->setCurrentIndex(-1);
    // With a single type to issue there is nothing to choose: it is selected, its series are
    // loaded by a direct call, since no activated signal comes, and the combo is locked.
    if (cmbdocumento->count() == 1) {
        cmbdocumento->setCurrentIndex(0);
        elegir_documento();
        cmbdocumento->setEnabled(false);
    }
    cntfecemision->mostrar_fecha(zv::ahora_estacion().date());
    chkdetraccion->setChecked(false);
    // Called directly because setChecked(false) on a box that is already clear sends no toggled
    // signal, and the detraction fields would otherwise stay enabled.
    marcar_detraccion();
    chkdetraccion->setEnabled(false);
    // The payee boxes start closed, so a search criterion must be picked first. elegir_criterio()
    // then opens one number box, and buscar() opens the name when a D.N.I. or R.U.C. is not found.
    for (ui::txt* t : {txtid_persona, txtdni, txtruc, txtnombre}) t->setEnabled(false);
    cmbautoriza->setEnabled(false);
    return true;
}

// The supporting document decides whether a detraction is possible. If its type has
// afecto_detraccion 1 the box may be ticked, and a tick already there is kept; otherwise the tick,
// the rate and the deposit code are all dropped before the box is locked.
void frm_registro_egreso::elegir_sustento() {
    const auto t = leer("ctb_doctributario", cmbsustento->value());
    if (t && t->get(QStringLiteral("afecto_detraccion")).entero() == 1) {
        chkdetraccion->setEnabled(true);
        return;
    }
    chkdetraccion->setChecked(false);
    marcar_detraccion();
    chkdetraccion->setEnabled(false);
}

// Clears the rate and the deposit code on every change, in both directions, so values from an
// earlier tick cannot come back when the box is ticked again.
void frm_registro_egreso::marcar_detraccion() {
    const bool si = chkdetraccion->isChecked();
    cmbdetraccion->setCurrentIndex(-1);
    txtcoddeposito->clear();
    cmbdetraccion->setEnabled(si);
    txtcoddeposito->setEnabled(si);
}

// Reloads the series for the chosen type and then refreshes the number, which would otherwise
// still belong to the series of the previous type.
void frm_registro_egreso::elegir_documento() {
    mesa::llenar_series(cmbserie, qseries_, cmbdocumento->value());
    elegir_serie();
}

// Shows the next number according to the list read in init(). It is a preview: registrar()
// replaces it with the number that comes back from the save.
void frm_registro_egreso::elegir_serie() {
    txtcorrelativo->setText(mesa::siguiente_numero(qseries_, cmbserie->value()));
}

// Empties and locks the three number boxes, then opens the one that matches the option, so at most
// one of them holds a value when the voucher is built. Options count from 1; any other value
// leaves all three closed.
void frm_registro_egreso::elegir_criterio() {
    for (ui::txt* t : {txtid_persona, txtdni, txtruc}) {
        t->clear();
        t->setEnabled(false);
    }
    ui::txt* elegida = optbuscar->value() == 1 ? txtid_persona : optbuscar->value() == 2 ? txtdni : optbuscar->value() == 3 ? txtruc : nullptr;
    if (!elegida) return;
    elegida->setEnabled(true);
    elegida->setFocus();
}

void frm_registro_egreso::buscar(QChar criterio) {
    ui::txt* t = criterio == u'P' ? txtid_persona : criterio == u'D' ? txtdni : txtruc;
    const QString valor = t->text().trimmed();
    // A number is searched only at its full length, 11 characters for R.U.C. and 8 for the other
    // two. A shorter entry is ignored without a message, as is a box that is not the active one.
    if (!t->isEnabled() || valor.size() != (criterio == u'R' ? 11 : 8)) return;
    const mesa::Destinatario d = mesa::buscar_destinatario(criterio, valor, false);
    if (d.encontrado) {
        // Only the searched number is kept with the name: the voucher names the payee as found.
        txtnombre->setText(QStringList{d.nombres, d.apepat, d.apemat}.join(u' ').trimmed());
        txtnombre->setEnabled(false);
        return;
    }
    // An unknown person id is an error, since there is no such record to name. An unknown D.N.I.
    // or R.U.C. is accepted, and the code below opens the name box so the payee can be typed by
    // hand.
    if (criterio == u'P') {
        for (ui::txt* x : {txtdni, txtruc, txtnombre}) x->clear();
        return aviso(QStringLiteral("El codigo de persona no existe"));
    }
    txtnombre->setEnabled(true);
    txtnombre->setFocus();
}

// The rate and deposit code are demanded before the concept screen opens, because
// agregar_respuesta() needs both to build the line and its detraction.
void frm_registro_egreso::agregar_linea() {
    if (chkdetraccion->isChecked()) {
        if (cmbdetraccion->value().isEmpty()) return aviso(QStringLiteral("Seleccione la detracción"));
        if (txtcoddeposito->text().trimmed().isEmpty()) return aviso(QStringLiteral("Ingrese el código del deposito"));
    }
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_add_concepto"), {zv::Valor("E")}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    agregar_respuesta(r.texto());
}

// Takes an answer of exactly four parts: concept id, two texts and the amount. For example
// "0012|ALQUILER|MARZO|150.00" gives the description "ALQUILER  MARZO" and the amount 150.00.
// Empty parts still count, but a fifth part, an unreadable amount or a concept that leer() rejects
// returns false with the grid unchanged.
bool frm_registro_egreso::agregar_respuesta(const QString& respuesta) {
    const QStringList p = respuesta.split(u'|');
    if (p.size() != 4) return false;
    const auto monto = zv::Decimal::desde_texto(p[3].trimmed());
    const auto concepto = leer("cja_conceptos", p[0].trimmed());
    if (!monto || !concepto) return false;
    // Left empty when no detraction applies, which linea_egreso() can tell apart from a rate of
    // zero.
    std::optional<zv::Decimal> porcentaje;
    if (chkdetraccion->isChecked()) {
        const auto tasa = leer("ctb_detracciones", cmbdetraccion->value());
        if (!tasa) return false;
        porcentaje = tasa->get(QStringLiteral("porcentaje")).numero();
    }
    const auto l = linea_egreso(*concepto, p[1].trimmed() + QStringLiteral("  ") + p[2].trimmed(), p[2], *monto, porcentaje);
    if (!l) return false;
    grdlineas->modelo().modificar(
        [&](zv::Cursor& c) { agregar_con_detraccion(c, *l, cmbdetraccion->value(), txtcoddeposito->text()); });
    totales();
    return true;
}

// Does nothing without a valid current row, and asks before removing. The row goes through
// quitar_con_detraccion() rather than a plain delete, the counterpart of agregar_con_detraccion()
// used when adding.
void frm_registro_egreso::eliminar_linea() {
    const int f = grdlineas->fila_actual();
    if (f < 0 || f >= grdlineas->cursor().num_filas()) return;
    if (!mesa::confirmar_eliminar(texto(grdlineas->cursor(), f, "descripcion"))) return;
    grdlineas->modelo().modificar([f](zv::Cursor& c) { quitar_con_detraccion(c, f); });
    totales();
}

// Must follow every change to the lines, as both adding and removing do; nothing else refreshes
// the boxes. The authorisation combo is open only while the total is above zero.
void frm_registro_egreso::totales() {
    const zv::Cursor& c = grdlineas->cursor();
    txtafecto->set_valor(c.sumar(QStringLiteral("afecto")));
    txtinafecto->set_valor(c.sumar(QStringLiteral("inafecto")));
    txtexonerado->set_valor(c.sumar(QStringLiteral("exonerado")));
    txtimpuesto->set_valor(c.sumar(QStringLiteral("impuesto")));
    txttotal->set_valor(c.sumar(QStringLiteral("monto")));
    cmbautoriza->setEnabled(txttotal->valor() > zv::Decimal(0));
}

// Builds the header and the lines from the widgets and the cursor without checking them, so
// registrar() has to run its checks first. A blank emission date, for instance, would go in as an
// invalid QDate.
Documento frm_registro_egreso::documento() const {
    Documento doc;
    const QDate emision = cntfecemision->fecha_caja().value_or(QDate());
    // Written where a date is blank. registrar() insists on the supporting document's date but not
    // on the operation date, so fec_registro can really be saved as 1900-01-01.
    const QDate vacia(1900, 1, 1);
    const zv::Cursor& c = grdlineas->cursor();
    const bool detraccion = chkdetraccion->isChecked();
    // Row of the detraction line, negative when there is none; monto_detraccion is then zero.
    const int fd = fila_detraccion(c);
    const auto tasa = detraccion ? leer("ctb_detracciones", cmbdetraccion->value()) : std::nullopt;
    zv::Registro cab = mesa::cabecera_ingreso();
    const std::pair<const char*, zv::Valor> valores[] = {
        {"tipo_documento", zv::Valor("E")}, {"id_doctrib", zv::Valor(cmbdocumento->value())}, {"id_serie", zv::Valor(cmbserie->value())},
        {"serie", zv::Valor(cmbserie->currentText().trimmed())}, {"fec_emision", zv::Valor(emision)},
        {"id_persona", zv::Valor(txtid_persona->text().trimmed())}, {"numdni", zv::Valor(txtdni->text().trimmed())},
        {"numruc", zv::Valor(txtruc->text().trimmed())}, {"razsocial", zv::Valor(txtnombre->text().trimmed())},
        {"subtotal", zv::Valor(c.sumar(QStringLiteral("afecto")))}, {"total_inafecto", zv::Valor(c.sumar(QStringLiteral("inafecto")))},
        {"total_exonerado", zv::Valor(c.sumar(QStringLiteral("exonerado")))}, {"impuesto", zv::Valor(c.sumar(QStringLiteral("impuesto")))},
        {"total", zv::Valor(c.sumar(QStringLiteral("monto")))}, {"dscto_sinimp", zv::Valor(zv::Decimal(0))},
        {"estado_sunat", zv::Valor("000")}, {"id_doc_sustento", zv::Valor(cmbsustento->value())},
        {"serdoc_sustento", zv::Valor(txtserie_sustento->text().trimmed())},
        {"numdoc_sutento", zv::Valor(txtnumero_sustento->text().trimmed())},
        {"fecemi_docsustento", zv::Valor(cntfecsustento->fecha_caja().value_or(vacia))},
        {"fec_registro", zv::Valor(cntfecoperacion->fecha_caja().value_or(vacia))}, {"fecvenc", zv::Valor(emision)},
        {"monto_recibido", zv::Valor(zv::Decimal(0))}, {"autoriza", zv::Valor(cmbautoriza->value())},
        {"glosa", zv::Valor(txtglosa->text().trimmed().toUpper())},
        {"id_detraccion", zv::Valor(detraccion ? cmbdetraccion->value() : QString())},
        {"porc_detraccion", zv::Valor(tasa ? tasa->get(QStringLiteral("porcentaje")).numero() : zv::Decimal(0))},
        // What the voucher pays into the deposit: its detraction line, not the whole total at the rate.
        {"monto_detraccion", zv::Valor(detraccion && fd >= 0 ? numero(c, fd, "monto") : zv::Decimal(0))},
        {"coddeposito", zv::Valor(detraccion ? txtcoddeposito->text().trimmed() : QString())}};
    // The values are laid over the record from cabecera_ingreso(), so any field not named above
    // keeps what that function gave it.
    for (const auto& [k, v] : valores) cab.set(QLatin1String(k), v);
    doc.oCabecera = cab;
    // Taken once before the loop, so all lines carry the same movement date even if midnight
    // passes meanwhile. It is the workstation's date, not the emission date typed in the form.
    const QDate hoy = zv::ahora_estacion().date();
    for (int f = 0; f < c.num_filas(); ++f) {
        zv::Registro det = mesa::linea_ingreso();
        const std::pair<const char*, zv::Valor> linea[] = {
            {"id_detorden", zv::Valor("XXXXXXXXXX")}, {"id_concepto", zv::Valor(texto(c, f, "id_concepto"))},
            {"desc_concepto", zv::Valor(texto(c, f, "desc_concepto"))}, {"adicional_concepto", zv::Valor(texto(c, f, "adicional"))},
            {"subtotal", zv::Valor(numero(c, f, "afecto"))}, {"impuesto", zv::Valor(numero(c, f, "impuesto"))},
            {"exonerado", zv::Valor(numero(c, f, "exonerado"))}, {"inafecto", zv::Valor(numero(c, f, "inafecto"))},
            {"total", zv::Valor(numero(c, f, "monto"))}, {"id_caja", zv::Valor(cmbfondo->id_fondo())},
            {"fecmovcj", zv::Valor(hoy)}, {"percontab", zv::Valor("XXXXXX")}, {"id_control", zv::Valor(cmbfondo->id_control())}};
        for (const auto& [k, x] : linea) det.set(QLatin1String(k), x);
        // A refused line ends the loop and leaves the rest out. registrar() turns away a voucher
        // above kMaxDetalles beforehand, so lines are not dropped here for being too many.
        if (!doc.agregar(det)) break;
    }
    return doc;
}

// Checks, saves, then closes with the new id in retorno. The table is filled completely before the
// first message is chosen, so each condition must hold up with the other fields empty; the order
// of the rows decides which message the user sees first.
void frm_registro_egreso::registrar() {
    const zv::Cursor& c = grdlineas->cursor();
    const struct {
        bool falla;
        const char* mensaje;
    } chequeos[] = {
        {cmbsustento->value().isEmpty(), "Seleccione Documento de Sustento"},
        {txtserie_sustento->text().trimmed().isEmpty(), "Ingrese Serie del documento de sustento"},
        {txtnumero_sustento->text().trimmed().isEmpty(), "Ingrese Correlativo de documento de sustento"},
        {!cntfecsustento->fecha_caja(), "Ingrese fecha de emisión de documento de sustento"},
        {cmbdocumento->value().isEmpty(), "Seleccione Documento a Emitir"},
        {cmbserie->value().isEmpty() || txtcorrelativo->text().trimmed().isEmpty(), "Seleccione Serie del Documento a Emitir"},
        {!cntfecemision->fecha_caja(), "Ingrese fecha de emisión del documento"},
        {cmbfondo->value().isEmpty(), "Seleccione Fondo de Operaciones"},
        {optbuscar->value() == 0, "Seleccione Criterio de Busqueda de Persona"},
        {txtnombre->text().trimmed().isEmpty(), "Ingrese Nombres / Razón Social"},
        {c.vacio() || c.sumar(QStringLiteral("monto")) == zv::Decimal(0), "Debe de ingresar detalle"},
        // A ticked detraction without a rate would record a detraction of no rate.
        {chkdetraccion->isChecked() && cmbdetraccion->value().isEmpty(), "Seleccione la detracción"},
    };
    for (const auto& ch : chequeos)
        if (ch.falla) return aviso(QString::fromUtf8(ch.mensaje));
    // Tells the user how many lines to take out: 102 lines against the limit of 99 named in the
    // message asks for 3.
    if (c.num_filas() > Documento::kMaxDetalles)
        return aviso(QStringLiteral("Un comprobante lleva a lo más 99 líneas: quite %1").arg(c.num_filas() - Documento::kMaxDetalles));
    const mesa::Emitido e = mesa::registrar(documento(), QStringLiteral("No se pudo registrar el egreso"));
    // An empty id means nothing was registered. The form stays open with its data, so the user can
    // correct it and try again.
    if (e.id.isEmpty()) return;
    txtcorrelativo->setText(e.correlativo);
    // Set before cerrar(), so the id is already in place when the form closes.
    retorno = zv::Valor(e.id);
    mesa::adjuntar_e_imprimir(e.id, this);
    cerrar();
}

// ---------------------------------------------------------------- frm_agregar_detraccion

frm_agregar_detraccion::frm_agregar_detraccion(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Agregar el Concepto de Detracción"));
    txtconcepto = mesa::lectura(this, "txtconcepto");
    txttexto = caja(this, "txttexto", 245);
    txtcoddeposito = caja(this, "txtcoddeposito", 12);
    txtmonto = mesa::importe(this, "txtmonto");
    btnagregar = new ui::btn(QStringLiteral("&Agregar"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    connect(btnagregar, &QPushButton::clicked, this, &frm_agregar_detraccion::agregar);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Concepto"), txtconcepto);
    f->addRow(QStringLiteral("Descripción"), txttexto);
    f->addRow(QStringLiteral("Cód. Deposito"), txtcoddeposito);
    f->addRow(QStringLiteral("Monto "), txtmonto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnagregar, 0, Qt::AlignRight);
    resize(560, 180);
}

// Expects three arguments in this order: base amount, detraction id and deposit code. Returns
// false, with the boxes untouched, if the rate or the detraction concept is missing or not valid.
bool frm_agregar_detraccion::init(const ui::Argumentos& args) {
    const auto tasa = leer("ctb_detracciones", args[1].texto().trimmed());
    const auto concepto = leer("cja_conceptos", concepto_detraccion());
    if (!tasa || !concepto) return false;
    const zv::Decimal porcentaje = tasa->get(QStringLiteral("porcentaje")).numero();
    const QString codigo = args[2].texto().trimmed();
    txtconcepto->setText(campo(*concepto, "id_concepto") + QStringLiteral(" - ") + campo(*concepto, "desc_larga"));
    txttexto->setText(campo(*tasa, "descripcion") + QStringLiteral("PORCENTAJE: ") + porcentaje.texto(2) + QStringLiteral(" COD. DEPOSITO ") +
                      codigo);
    // With no code given the box stays blank for the user to fill in.
    if (!codigo.isEmpty()) txtcoddeposito->setText(codigo);
    // The amount is the base times the rate over 100, rounded to cents only at the end: 1234.56 at
    // 4 gives 49.3824, shown as 49.38.
    txtmonto->set_valor((args[0].numero() * porcentaje / zv::Decimal(100)).redondear(2));
    return true;
}

// Returns three parts: the code and description joined by a space, the code again, and the amount
// with two decimals. Code "123", text "FLETE" and 49.38 give "123 FLETE|123|49.38".
void frm_agregar_detraccion::agregar() {
    // The answer is split at its bars: a bar typed in a box must not shift the amount.
    const QString codigo = txtcoddeposito->text().trimmed().replace(u'|', u' ');
    retorno = zv::Valor(codigo + u' ' + txttexto->text().trimmed().replace(u'|', u' ') + u'|' + codigo + u'|' + txtmonto->valor().texto(2));
    cerrar();
}

}  // namespace vouchers
