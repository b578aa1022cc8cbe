/*
 * Renews rental contracts through two separate screens, one that starts from the person and one
 * that starts from the stall, plus a picker that lists people with contracts to renew. Both
 * renewal screens load the old contract, propose the day after its end as the new start, validate
 * the input and fill a Renovacion. They share two helpers: parar reports a bad field, and renovar
 * sends the request and announces the collection order. On success each offers to produce the
 * contract file and closes; retorno holds "X" until then.
 */
#include "contracts/frm_renovar_contrato.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "contracts/contratos.h"
#include "members/generales.h"
#include "nombrado.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace contracts {

namespace {

// Shows the message, moves the focus to the field at fault and gives false. The callers below
// return nothing, so they cast the result to void in order to report and leave in one statement.
bool parar(const char* mensaje, QWidget* foco) {
    zv::mensajes().aviso(QString::fromUtf8(mensaje));
    if (foco) foco->setFocus();
    return false;
}

// The order's message and the renewal's answer row, shown alike by both screens.
std::optional<zv::Cursor> renovar(const datos::Contratos::Renovacion& r) {
    auto c = datos::Contratos().renovar_contrato(r);
    // A missing result and one with no rows both count as failure, which callers see as an empty
    // optional. No message is shown here in that case, and the row reads below can rely on row 0.
    if (!c || c->vacio()) return std::nullopt;
    zv::mensajes().aviso(QStringLiteral("Se ha generado la orden de cobro: ") + texto(*c, 0, "serie") + u'-' +
                         texto(*c, 0, "correlativo") +
                         QStringLiteral("; Genere los comprobantes adecuados en la opción Registro de Pago de Recibos"));
    return c;
}

}  // namespace

// ---------------------------------------------------------------- frm_lista_personas_renovar_contrato

frm_lista_personas_renovar_contrato::frm_lista_personas_renovar_contrato(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Seleccione Persona"));
    grdpersonas = nombrado(new ui::grddatos(this), "grdpersonas");
    // With editing off, a double click on a row is free to mean "select this person".
    grdpersonas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdpersonas->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnseleccionar = nombrado(new ui::btn(QStringLiteral("&Seleccionar"), this), "btnseleccionar");
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdpersonas, 1);
    v->addWidget(btnseleccionar, 0, Qt::AlignRight);
    connect(grdpersonas, &QAbstractItemView::doubleClicked, this, [this] { seleccionar(); });
    connect(btnseleccionar, &QPushButton::clicked, this, [this] { seleccionar(); });
    resize(480, 420);
}

bool frm_lista_personas_renovar_contrato::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    auto c = datos::Contratos().lista_personas_renovar_contratos();
    // Without a list the grid is left as it is, but init still reports success.
    if (!c) return true;
    // Sorted before it goes to the grid, because seleccionar uses the grid's current row as an
    // index into the grid's cursor, so both must have the same order.
    c->ordenar({{QStringLiteral("persona")}});
    grdpersonas->set_cursor(*c);
    grdpersonas->set_encabezados({QStringLiteral("Apellidos y Nombres")});
    // Just the first column is shown, under the one heading set above. The others are hidden
    // rather than removed, since seleccionar still reads id_persona from the cursor.
    for (int i = 1; i < c->num_columnas(); ++i) grdpersonas->setColumnHidden(i, true);
    // The first row is made current so the button works at once; -1 means no current row when the
    // list is empty.
    grdpersonas->set_fila_actual(c->vacio() ? -1 : 0);
    return true;
}

void frm_lista_personas_renovar_contrato::seleccionar() {
    const QString id = texto(grdpersonas->cursor(), grdpersonas->fila_actual(), "id_persona");
    // A blank id means there is no usable row, so the picker stays open instead of returning
    // nothing.
    if (id.isEmpty()) return;
    retorno = id;
    cerrar();
}

// ---------------------------------------------------------------- frm_renovar_contrato_alquiler

frm_renovar_contrato_alquiler::frm_renovar_contrato_alquiler(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Renovación de Contrato"));
    btnbuscar = nombrado(new ui::btn(QStringLiteral("&Buscar"), this), "btnbuscar");
    txtidpersona = nombrado(new ui::txt(this), "txtidpersona");
    txtdni = nombrado(new ui::txt(this), "txtdni");
    txtruc = nombrado(new ui::txt(this), "txtruc");
    txtnombre = nombrado(new ui::txt(this), "txtnombre");
    cmbcontrato = nombrado(new ui::cmb(this), "cmbcontrato");
    txtpuesto = nombrado(new ui::txt(this), "txtpuesto");
    txtcustodia = nombrado(new ui::txtnumdec(2, this), "txtcustodia");
    txtcodigo = nombrado(new ui::txt(this), "txtcodigo");
    txtcodigo->setInputMask(QStringLiteral("9999-9999"));
    // The list type is spelled out because it mixes txt and txtnumdec pointers, from which no
    // common type would be deduced.
    for (ui::txt* t : std::initializer_list<ui::txt*>{txtidpersona, txtdni, txtruc, txtnombre, txtpuesto, txtcustodia,
                                                      txtcodigo})
        t->setReadOnly(true);
    txtdireccion = nombrado(new ui::txt(this), "txtdireccion");
    txtuso = nombrado(new ui::txt(this), "txtuso");
    fecinicio = nombrado(new ui::cntfecha(this), "fecinicio");
    fecfin = nombrado(new ui::cntfecha(this), "fecfin");
    fecfirma = nombrado(new ui::cntfecha(this), "fecfirma");
    txtmonto = nombrado(new ui::txtnumdec(2, this), "txtmonto");
    txtgarantia = nombrado(new ui::txtnumdec(2, this), "txtgarantia");
    btnregistrar = nombrado(new ui::btn(QStringLiteral("&Registrar Renovación"), this), "btnregistrar");
    auto* id = new QHBoxLayout;
    id->addWidget(txtidpersona);
    id->addWidget(btnbuscar);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Persona"), id);
    f->addRow(QStringLiteral("D.N.I."), txtdni);
    f->addRow(QStringLiteral("R.U.C."), txtruc);
    f->addRow(QStringLiteral("Apellidos y Nombres"), txtnombre);
    f->addRow(QStringLiteral("Seleccione Contrato"), cmbcontrato);
    f->addRow(QStringLiteral("Puesto a Alquilar"), txtpuesto);
    f->addRow(QStringLiteral("Garantia en Custodia"), txtcustodia);
    f->addRow(QStringLiteral("Cod. Contrato"), txtcodigo);
    f->addRow(QStringLiteral("Dirección"), txtdireccion);
    f->addRow(QStringLiteral("Uso de Local"), txtuso);
    f->addRow(QStringLiteral("Fecha de Inicio"), fecinicio);
    f->addRow(QStringLiteral("Fecha de Fin"), fecfin);
    f->addRow(QStringLiteral("Fecha Firma"), fecfirma);
    f->addRow(QStringLiteral("Monto Alquiler"), txtmonto);
    f->addRow(QStringLiteral("Monto Garantia"), txtgarantia);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    connect(btnbuscar, &QPushButton::clicked, this, [this] {
        // Clearing comes before the picker opens, so cancelling leaves an empty form. It is also
        // needed because cargar_persona adds contracts to the list without emptying it first.
        limpiar();
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_lista_personas_renovar_contrato"));
        if (!ui::es_falso(r) && !ui::es_x(r)) cargar_persona(r.texto().trimmed());
    });
    connect(cmbcontrato, &ui::cmb::click, this, [this] { elegir_contrato(); });
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
}

bool frm_renovar_contrato_alquiler::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    return true;
}

// Returns the form to its starting state: texts, dates, contract list and the rows behind that
// list.
void frm_renovar_contrato_alquiler::limpiar() {
    for (QLineEdit* t : std::initializer_list<QLineEdit*>{txtidpersona, txtdni, txtruc, txtnombre, txtpuesto, txtcustodia,
                                                          txtcodigo, txtdireccion, txtuso, txtmonto, txtgarantia})
        t->clear();
    for (ui::cntfecha* c : {fecinicio, fecfin, fecfirma}) c->set_value(std::nullopt);
    cmbcontrato->limpiar();
    // Undoes the lock that cargar_persona puts on the list when the previous person had a single
    // contract.
    cmbcontrato->setEnabled(true);
    // Dropped together with the list entries, since elegir_contrato looks up the chosen id in
    // these rows.
    contratos_ = zv::Cursor();
}

// Shows the person and offers their renewable contracts. It expects limpiar to have run, so if the
// person is not found the form simply stays empty.
void frm_renovar_contrato_alquiler::cargar_persona(const QString& id_persona) {
    const auto p = datos::Generales().persona_obtener_x_id(id_persona);
    if (!p || p->vacio()) return;
    txtidpersona->setText(texto(*p, 0, "id_persona"));
    txtdni->setText(texto(*p, 0, "numdni"));
    txtruc->setText(texto(*p, 0, "numruc"));
    txtnombre->setText(texto(*p, 0, "apepat") + u' ' + texto(*p, 0, "apemat") + QStringLiteral(", ") +
                       texto(*p, 0, "nombres"));
    const auto c = datos::Contratos().contratos_x_persona_a_renovar(id_persona);
    if (!c) return;
    // The rows are kept after this call ends, so that choosing a contract later needs no further
    // query.
    contratos_ = *c;
    // Each entry shows code, stall and use, but carries id_contrato as its value; that id is what
    // elegir_contrato and registrar read.
    for (int i = 0; i < c->num_filas(); ++i)
        cmbcontrato->agregar(texto(*c, i, "cod_contrato") + QStringLiteral(" - ") + texto(*c, i, "desc_puesto") +
                                 QStringLiteral(": ") + texto(*c, i, "uso_local"),
                             texto(*c, i, "id_contrato"));
    cmbcontrato->setCurrentIndex(-1);
    // With one contract there is nothing to choose: it is selected, the list is locked and its
    // data are loaded directly. With several, nothing is selected and the user must pick.
    if (c->num_filas() == 1) {
        cmbcontrato->setCurrentIndex(0);
        cmbcontrato->setEnabled(false);
        elegir_contrato();
    }
}

void frm_renovar_contrato_alquiler::elegir_contrato() {
    const int f = contratos_.localizar(QStringLiteral("id_contrato"), cmbcontrato->value());
    // Nothing is overwritten when the list's value matches no stored row, as when no contract is
    // selected.
    if (f < 0) return;
    txtpuesto->setText(texto(contratos_, f, "desc_puesto"));
    // This is the guarantee of the old contract, shown for reference; the new amount is typed into
    // txtgarantia.
    txtcustodia->set_valor(contratos_.valor(f, QStringLiteral("monto_garantia")).numero());
    txtdireccion->setText(texto(contratos_, f, "direc_persona"));
    txtuso->setText(texto(contratos_, f, "uso_local"));
    // The renewal follows on without a gap: a contract ending on 31 December 2024 proposes 1
    // January 2025.
    fecinicio->mostrar_fecha(contratos_.valor(f, QStringLiteral("fec_fin")).fecha().addDays(1));
}

// Validates in form order and stops at the first problem, then sends the renewal. The date
// comparisons come after the presence checks because they dereference the optionals.
void frm_renovar_contrato_alquiler::registrar() {
    const auto inicio = fecinicio->value(), fin = fecfin->value(), firma = fecfirma->value();
    if (txtidpersona->text().trimmed().isEmpty()) return (void)parar("Seleccione Inquilino", btnbuscar);
    if (cmbcontrato->value().isEmpty()) return (void)parar("Seleccione Contrato a Renovar", cmbcontrato);
    if (txtdireccion->text().trimmed().isEmpty()) return (void)parar("Ingrese Dirección", txtdireccion);
    if (txtuso->text().trimmed().isEmpty()) return (void)parar("Ingrese Uso del Local", txtuso);
    if (!inicio) return (void)parar("Ingrese Fecha de Inicio", fecinicio);
    if (!fin) return (void)parar("Ingrese Fecha de Fin", fecfin);
    if (!firma) return (void)parar("Ingrese Fecha de Firma de Contrato", fecfirma);
    if (txtmonto->valor() == zv::Decimal(0)) return (void)parar("Ingrese el Monto de Merced Conductiva", txtmonto);
    if (txtgarantia->valor() == zv::Decimal(0)) return (void)parar("Ingrese El Monto de Garantia en Custodia", txtgarantia);
    // Tested before the 30-day minimum, which reversed dates would also fail, so that the user
    // gets the more precise message.
    if (*inicio > *fin) return (void)parar("La fecha de fin no puede ser menor a la de inicio", fecfin);
    // Limits late signing only. For a start on 1 March, signing on 31 March is 30 days and passes,
    // while 1 April is 31 and is refused; signing before the start gives a negative count and
    // passes.
    if (inicio->daysTo(*firma) > 30) return (void)parar("No puede firmar el contrato a mas de un mes de su inicio", fecfirma);
    if (inicio->daysTo(*fin) < 30)
        return (void)parar("Error de Incoherencia de Fechas, El Contrato debe de tener al menos una duración de 30 días",
                           fecfin);
    datos::Contratos::Renovacion r;
    // This is the id of the contract being renewed; the id of the new one comes back in the answer
    // row.
    r.id_contrato = cmbcontrato->value();
    r.direccion = txtdireccion->text().trimmed().toUpper();
    r.uso = txtuso->text().trimmed();
    r.inicio = *inicio;
    r.fin = *fin;
    r.firma = *firma;
    r.renta = txtmonto->valor();
    r.garantia = txtgarantia->valor();
    r.id_usuario = usuario_actual();
    const auto c = renovar(r);
    // After a failed renewal the form stays open with the entered data, and retorno is still "X".
    if (!c) return;
    const QString id = texto(*c, 0, "idcontrato");
    txtcodigo->setText(texto(*c, 0, "cod_contrato"));
    retorno = id;
    // The renewal is already registered, so the answer decides only whether the file is generated.
    if (zv::mensajes().preguntar(
            QStringLiteral("Se ha registrado la renoación del contrato, ¿Desea generar el archivo de contrato?")))
        datos::Contratos().generar_archivo_contrato(id);
    cerrar();
}

// ---------------------------------------------------------------- frm_renovar_contrato

frm_renovar_contrato::frm_renovar_contrato(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Renovación de Contrato"));
    cntpuesto = nombrado(new members::cntdtpuesto(this), "cntpuesto");
    cmbcontrato = nombrado(new ui::cmb(this), "cmbcontrato");
    txttitular = nombrado(new ui::txt(this), "txttitular");
    txttitular->setReadOnly(true);
    edtdireccion = nombrado(new ui::edtlargo(this), "edtdireccion");
    txtcustodia = nombrado(new ui::txtnumdec(2, this), "txtcustodia");
    txtcustodia->setReadOnly(true);
    fecinicio = nombrado(new ui::cntfecha(this), "fecinicio");
    fecfin = nombrado(new ui::cntfecha(this), "fecfin");
    fecfirma = nombrado(new ui::cntfecha(this), "fecfirma");
    txtmonto = nombrado(new ui::txtnumdec(2, this), "txtmonto");
    txtgarantia = nombrado(new ui::txtnumdec(2, this), "txtgarantia");
    txtuso = nombrado(new ui::txt(this), "txtuso");
    // The use is limited to 40 characters as it is typed.
    txtuso->setMaxLength(40);
    btngenerar = nombrado(new ui::btn(QStringLiteral("&Generar Renovación"), this), "btngenerar");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Seleccione Contrato a Renovar"), cmbcontrato);
    f->addRow(QStringLiteral("Titular"), txttitular);
    f->addRow(QStringLiteral("Dirección"), edtdireccion);
    f->addRow(QStringLiteral("Garantia en Custodia"), txtcustodia);
    auto* fechas = new QFormLayout;
    fechas->addRow(QStringLiteral("Inicio"), fecinicio);
    fechas->addRow(QStringLiteral("Fin"), fecfin);
    fechas->addRow(QStringLiteral("Firma"), fecfirma);
    auto* marco = new QGroupBox(QStringLiteral("Fechas"), this);
    marco->setLayout(fechas);
    auto* g = new QFormLayout;
    g->addRow(QStringLiteral("Nueva Merced Conductiva"), txtmonto);
    g->addRow(QStringLiteral("Nuevo Monto en Garantia"), txtgarantia);
    g->addRow(QStringLiteral("Uso Local"), txtuso);
    auto* v = new QVBoxLayout(this);
    v->addWidget(cntpuesto);
    v->addLayout(f);
    v->addWidget(marco);
    v->addLayout(g);
    v->addWidget(btngenerar, 0, Qt::AlignRight);
    // Choosing a stall reloads the contract list, and choosing a contract then fills in the
    // holder, address, guarantee and start.
    connect(cntpuesto->CmbPuesto, &ui::cmb::click, this, [this] { elegir_puesto(); });
    connect(cmbcontrato, &ui::cmb::click, this, [this] { elegir_contrato(); });
    // Besides these date changes, habilitar runs from the constructor, init and elegir_puesto, the
    // places where the stall or the dates may have changed.
    for (ui::cntfecha* c : {fecinicio, fecfin, fecfirma})
        connect(c, &ui::cntfecha::cambio_valor, this, [this] { habilitar(); });
    connect(btngenerar, &QPushButton::clicked, this, [this] { generar(); });
    habilitar();
}

bool frm_renovar_contrato::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    habilitar();
    return true;
}

// Two independent rules: the contract list needs a stall, and the end date opens the signing date,
// which in turn opens the amount. The second part reads the fecfirma state set one line earlier,
// so the order must stay.
void frm_renovar_contrato::habilitar() {
    cmbcontrato->setEnabled(!cntpuesto->CmbPuesto->value().isEmpty());
    fecfirma->setEnabled(fecfin->value().has_value());
    txtmonto->setEnabled(fecfirma->isEnabled() && fecfirma->value().has_value());
}

void frm_renovar_contrato::elegir_puesto() {
    // Emptied before the query, so that if no answer comes the list does not keep contracts of the
    // stall chosen before.
    cmbcontrato->limpiar();
    const auto c = datos::Contratos().lista_contratos_x_renovar_x_puesto(cntpuesto->CmbPuesto->value());
    // The user sees the holder's name, while the value behind it is the contract id, so two
    // contracts of one holder remain distinct.
    if (c)
        for (int i = 0; i < c->num_filas(); ++i) cmbcontrato->agregar(texto(*c, i, "titular"), texto(*c, i, "id_contrato"));
    // Nothing is chosen automatically, even when the stall has a single contract.
    cmbcontrato->setCurrentIndex(-1);
    habilitar();
}

void frm_renovar_contrato::elegir_contrato() {
    // The contract is read again by its id, as this screen keeps no rows from the list. An empty
    // answer leaves the fields untouched.
    const auto k = datos::Contratos().contratocab_obtener_x_id(cmbcontrato->value());
    if (!k || k->vacio()) return;
    // The holder's name needs a second query; if that one finds nobody, the address, guarantee and
    // start date are still filled in.
    if (const auto p = datos::Generales().persona_obtener_x_id(texto(*k, 0, "id_persona")); p && !p->vacio())
        txttitular->setText(texto(*p, 0, "nombres") + u' ' + texto(*p, 0, "apepat") + u' ' + texto(*p, 0, "apemat"));
    edtdireccion->set_value(texto(*k, 0, "direc_persona"));
    txtcustodia->set_valor(k->valor(0, QStringLiteral("monto_garantia")).numero());
    // Same rule as on the other screen: the new period starts the day after the old one ends.
    fecinicio->mostrar_fecha(k->valor(0, QStringLiteral("fec_fin")).fecha().addDays(1));
}

// Checks the input, renews, then opens the collection screen for the new order before offering the
// contract file.
void frm_renovar_contrato::generar() {
    const auto inicio = fecinicio->value(), fin = fecfin->value(), firma = fecfirma->value();
    if (edtdireccion->value().trimmed().isEmpty()) return (void)parar("Ingrese Dirección del Arrendatario", edtdireccion);
    if (!inicio) return (void)parar("Ingrese fecha de Inicio", fecinicio);
    if (!fin) return (void)parar("Ingrese fecha de termino", fecfin);
    if (!firma) return (void)parar("Ingrese fecha de Firma del contrato", fecfirma);
    if (txtmonto->valor() == zv::Decimal(0)) return (void)parar("Ingrese Monto de Merced Conductiva", txtmonto);
    if (txtgarantia->valor() == zv::Decimal(0)) return (void)parar("Ingrese Monto de Garantia", txtgarantia);
    // This also rejects an end before the start, where the count is negative. A start on 1 June
    // needs an end of 1 July or later.
    if (inicio->daysTo(*fin) < 30)
        return (void)parar("Error de Incoherencia de Fechas, El Contrato debe de tener al menos una duración de 30 días",
                           fecfin);
    // The start may lie at most 30 days in the past: on 31 May, 1 May gives 30 and passes, and 30
    // April gives 31 and is refused. A future start gives a negative count and passes.
    if (inicio->daysTo(zv::ahora_estacion().date()) > 30) return (void)parar("Error de Fecha de Inicio", fecinicio);
    if (cmbcontrato->value().isEmpty()) return (void)parar("Seleccione Contrato a Renovar", cmbcontrato);
    datos::Contratos::Renovacion r;
    r.id_contrato = cmbcontrato->value();
    r.direccion = edtdireccion->value().trimmed().toUpper();
    r.uso = txtuso->text().trimmed();
    r.inicio = *inicio;
    r.fin = *fin;
    r.firma = *firma;
    r.renta = txtmonto->valor();
    r.garantia = txtgarantia->valor();
    r.id_usuario = usuario_actual();
    // Set on this screen only; the renewal by person leaves modo at its default.
    r.modo = QStringLiteral("S");
    const auto c = renovar(r);
    if (!c) return;
    // This screen answers "S" for success, not the contract id that the renewal by person returns.
    retorno = QStringLiteral("S");
    // Takes the order id from the answer row. The screen's own result is ignored, so the file
    // question follows whatever happened there.
    ui::abrir_pantalla(QStringLiteral("frm_procesar_cobro"), {texto(*c, 0, "id_orden")});
    if (zv::mensajes().preguntar(
            QStringLiteral("Se Registro la Renovación de contrato, ¿Desea generar el archivo de contrato?")))
        datos::Contratos().generar_contrato_nuevo(texto(*c, 0, "idcontrato"));
    cerrar();
}

}  // namespace contracts
