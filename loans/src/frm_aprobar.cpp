/*
 * Decides aid requests: one form approves or rejects a request in two modes, an older one does the
 * same with an amount ceiling, and a list form opens the older one for its selected row. In the
 * two deciding forms, init loads the request and locks the amount and fund, choosing a state runs
 * elegir_estado to open or close them, and the button validates and hands a decision_auxilio to
 * decidir_solicitud. Results travel through retorno: init sets "X" and a completed decision puts
 * the request id there before cerrar. The list form reloads on answers other than "X".
 */
#include "loans/frm_aprobar.h"

#include "comunes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cashdesk/ctrs_cajas.h"
#include "loans/auxecon.h"
#include "reports/reportes.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace loans {

namespace {

// A person that is not found becomes an empty record, so callers can pass the result straight to
// nombre_persona without a null test.
zv::Registro persona(const QString& id) {
    auto r = datos::AuxEcon().registro_a_objeto(QStringLiteral("gen_personas"), id);
    return r ? *r : zv::Registro();
}

// The fund choice emptied and open again; a single open session stays chosen and locked.
void reabrir_fondos(cashdesk::cmbfondosop* c) {
    // The count is read after preparar, because both the index and the lock depend on it: with 0
    // entries nothing is chosen and the box is locked, with 1 that entry is chosen and locked,
    // with 3 nothing is chosen and the user must pick.
    c->preparar();
    c->setCurrentIndex(c->count() == 1 ? 0 : -1);
    c->setEnabled(c->count() > 1);
}

// Counterpart of reabrir_fondos for a state that pays nothing out: even a single session is left
// unchosen, so no earlier choice stays in the box.
void cerrar_fondos(cashdesk::cmbfondosop* c) {
    c->preparar();
    c->setCurrentIndex(-1);
    c->setEnabled(false);
}

// The order of the options fixes their values: elegir_estado and the confirming methods read 1 as
// "Aprobar", 2 as "Rechazar" and 0 as nothing chosen yet. Swapping the two lines would turn
// approvals into rejections.
ui::opts* opciones_estado(QWidget* padre) {
    auto* o = control(new ui::opts(padre, Qt::Horizontal), "optestado");
    o->agregar_opcion(QStringLiteral("Aprobar"));
    o->agregar_opcion(QStringLiteral("Rechazar"));
    return o;
}

// The question is skipped when the decision gave back no document id, as there is then nothing to
// print.
void preguntar_imprimir(const QString& id_documento) {
    if (id_documento.isEmpty()) return;
    if (zv::mensajes().preguntar(QStringLiteral("Desea Imprimir el Documento de Egreso")))
        datos::Reportes().genera_docemitido(id_documento);
}

}  // namespace

// With nombres "ANA", apepat "ROJAS" and apemat "DIAZ" this gives "ROJAS DIAZ, ANA" when surnames
// go first and "ANA ROJAS DIAZ" otherwise. The separators are added even when a part is blank.
QString nombre_persona(const zv::Registro& p, bool apellidos_primero) {
    const QString n = p.get(QStringLiteral("nombres")).texto().trimmed();
    const QString a = p.get(QStringLiteral("apepat")).texto().trimmed();
    const QString m = p.get(QStringLiteral("apemat")).texto().trimmed();
    return apellidos_primero ? a + u' ' + m + QStringLiteral(", ") + n : n + u' ' + a + u' ' + m;
}

// ---------------------------------------------------------------- the approval screens

frm_aprobar_derecho::frm_aprobar_derecho(QWidget* padre) : frm_aprobar_derecho(QStringLiteral("S"), padre) {}

// The loan screen is the same form in mode "C": that shows the installments, makes confirmar check
// them and is sent along with the decision.
frm_aprobar_prestamo::frm_aprobar_prestamo(QWidget* padre) : frm_aprobar_derecho(QStringLiteral("C"), padre) {}

// Builds the same controls in both modes, so the other methods can write to spncuotas without
// asking which mode is on. Values are loaded later, by init.
frm_aprobar_derecho::frm_aprobar_derecho(const QString& modo, QWidget* padre) : ui::form_base(padre), modo_(modo) {
    txtcodigo = control(new ui::txt(this), "txtcodigo", true);
    txtsolicitante = control(new ui::txt(this), "txtsolicitante", true);
    optestado = opciones_estado(this);
    txtautoriza = control(new ui::txt(this), "txtautoriza", true);
    txtpresidente = control(new ui::txt(this), "txtpresidente", true);
    txtsolicitado = control(new ui::txtnumdec(6, 2, this), "txtsolicitado", true);
    txtaprobado = control(new ui::txtnumdec(6, 2, this), "txtaprobado");
    spncuotas = control(new QSpinBox(this), "spncuotas");
    // A QSpinBox stops at 99 by default; without the wider range a longer term would be cut to 99.
    // Zero must stay possible because it is the value for a rejection and for a term not yet
    // entered.
    spncuotas->setRange(0, 360);
    fecaprob = control(new ui::cntfecha(this), "fecaprob");
    cmbfondo = control(new cashdesk::cmbfondosop(this), "cmbfondo");
    btnconfirmar = control(new ui::btn(QStringLiteral("&Confirmar"), this), "btnconfirmar");

    // Names and the committee's text are read whole.
    for (QWidget* w : std::initializer_list<QWidget*>{txtsolicitante, txtautoriza, txtpresidente}) w->setMinimumWidth(380);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), txtcodigo);
    f->addRow(QStringLiteral("Solicitante:"), txtsolicitante);
    f->addRow(QStringLiteral("Estado"), optestado);
    f->addRow(QStringLiteral("Autoriza"), txtautoriza);
    f->addRow(QStringLiteral("Presidente"), txtpresidente);
    f->addRow(QStringLiteral("Solicitado"), txtsolicitado);
    f->addRow(QStringLiteral("Aprobado"), txtaprobado);
    // In mode "S" the spin box has no row in the layout, and as a child of the form it would still
    // be drawn over the other controls if it were not hidden.
    if (modo_ == QLatin1String("C")) f->addRow(QStringLiteral("Cuotas"), spncuotas);
    else spncuotas->hide();
    f->addRow(QStringLiteral("Fecha Aprob"), fecaprob);
    f->addRow(QStringLiteral("Fondo de Operaciones "), cmbfondo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnconfirmar, 0, Qt::AlignRight);
    // The state choice drives which fields are open, so elegir_estado must run on each change and
    // not just when confirming.
    connect(optestado, &ui::opts::cambio, this, [this](int e) { elegir_estado(e); });
    connect(btnconfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
}

// Equal bounds leave no term to choose: with 12 and 12 the form fills in 12 and locks the box,
// while with 6 and 24 it starts at 0 and the user enters a number.
bool frm_aprobar_derecho::cuotas_fijas() const {
    return tipo_.get(QStringLiteral("num_min_cuota")).entero() == tipo_.get(QStringLiteral("num_max_cuota")).entero();
}

// Takes the request id as its first argument and returns false when the id is blank or when the
// request or its type cannot be read. The fields that depend on the decision stay locked until a
// state is chosen.
bool frm_aprobar_derecho::init(const ui::Argumentos& args) {
    // Set before the first return, so that leaving the form without a completed decision tells the
    // caller "X", meaning that nothing changed.
    retorno = QStringLiteral("X");
    const QString id = args.at(0).texto().trimmed();
    if (id.isEmpty()) return false;
    const datos::AuxEcon aux;
    auto s = aux.registro_a_objeto(QStringLiteral("aux_registro_auxilio"), id);
    if (!s) return false;
    solicitud_ = *s;
    auto t = aux.registro_a_objeto(QStringLiteral("ope_confauxecon"), solicitud_.get(QStringLiteral("tipo_solicitud")).texto());
    if (!t) return false;
    // cuotas_fijas and confirmar read the installment bounds from this record, so it has to be in
    // place before the spin box is filled below.
    tipo_ = *t;
    setWindowTitle(QStringLiteral("PROCESAR: ") + tipo_.get(QStringLiteral("descripcion")).texto().trimmed());
    txtcodigo->setText(id);
    txtsolicitante->setText(nombre_persona(persona(solicitud_.get(QStringLiteral("id_solicitante")).texto())));
    // The committee text and the president follow the aid type's own comite column, not modo_: "C"
    // takes the person in parameter crd02, other values the one in crd03.
    const bool credito = tipo_.get(QStringLiteral("comite")).texto().trimmed() == QLatin1String("C");
    txtautoriza->setText(credito ? QStringLiteral("COMITE DE CREDITOS | CONCEJO DE ADMINISTRACIÓN")
                                 : QStringLiteral("COMITE DE ASISTENCIA Y PREVISIÓN SOCIAL"));
    txtpresidente->setText(nombre_persona(persona(parametro_texto(credito ? "crd02" : "crd03"))));
    txtsolicitado->set_valor(solicitud_.get(QStringLiteral("monto_solicitado")).numero());
    // The approved amount starts at zero instead of copying the requested one, so the user has to
    // type it; confirmar refuses an approval that is still at zero.
    txtaprobado->set_valor(zv::Decimal(0));
    spncuotas->setValue(cuotas_fijas() ? static_cast<int>(tipo_.get(QStringLiteral("num_min_cuota")).entero()) : 0);
    fecaprob->mostrar_fecha(hoy());
    txtaprobado->setEnabled(false);
    spncuotas->setEnabled(false);
    cmbfondo->setEnabled(false);
    return true;
}

// State 2 wipes and locks what belongs to an approval, state 1 opens it again, and other values
// change nothing. confirmar relies on this, since it sends the amount, installments and fund just
// as the controls hold them.
void frm_aprobar_derecho::elegir_estado(int estado) {
    if (estado == 2) {
        txtaprobado->set_valor(zv::Decimal(0));
        spncuotas->setValue(0);
        txtaprobado->setEnabled(false);
        spncuotas->setEnabled(false);
        cerrar_fondos(cmbfondo);
        // Once the amount, installments and fund are closed, the date is the field a rejection
        // still has to settle.
        fecaprob->TxtFecha->setFocus();
    } else if (estado == 1) {
        reabrir_fondos(cmbfondo);
        txtaprobado->setEnabled(true);
        // A rejection chosen earlier has set the installments to 0, so a fixed term must be put
        // back: with bounds 12 and 12, "Rechazar" gives 0 and a later "Aprobar" gives 12 again.
        if (cuotas_fijas()) spncuotas->setValue(static_cast<int>(tipo_.get(QStringLiteral("num_min_cuota")).entero()));
        spncuotas->setEnabled(!cuotas_fijas());
        txtaprobado->setFocus();
    }
}

// Validates, sends the decision and closes. When a check or the decision itself fails, the form
// stays open with its values and retorno remains "X".
void frm_aprobar_derecho::confirmar() {
    const int estado = optestado->value();
    const bool aprobar = estado == 1;
    // The first failed check gives the message, and those after the state apply to approvals
    // alone. Installments count in mode "C": with bounds 6 and 24, 5 and 25 are refused, while 0
    // passes only if the minimum allows it and the type's gen_orden is not 0.
    const QString falta = estado == 0                                         ? QStringLiteral("Seleccione Estado")
                          : aprobar && txtaprobado->valor() == zv::Decimal(0) ? QStringLiteral("Ingrese Monto Aprobado")
                          : aprobar && cmbfondo->value().isEmpty() ? QStringLiteral("Seleccione Fondo de Operaciones")
                          : aprobar && modo_ == QLatin1String("C") &&
                                  (spncuotas->value() < tipo_.get(QStringLiteral("num_min_cuota")).entero() ||
                                   spncuotas->value() > tipo_.get(QStringLiteral("num_max_cuota")).entero() ||
                                   (spncuotas->value() == 0 && tipo_.get(QStringLiteral("gen_orden")).entero() == 0))
                              ? QStringLiteral("Numero de Cuotas no valido")
                              : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    datos::decision_auxilio d;
    d.modo = modo_;
    d.id_solicitud = txtcodigo->text();
    // A state of 0 has been stopped above, so what is not an approval here is a rejection.
    d.decision = aprobar ? QStringLiteral("A") : QStringLiteral("R");
    // An empty date box counts as today on the workstation's clock.
    d.fecha = fecaprob->fecha_caja().value_or(hoy());
    // For a rejection these are already 0, because elegir_estado cleared both boxes.
    d.monto = txtaprobado->valor();
    d.cuotas = spncuotas->value();
    d.id_control = cmbfondo->id_control();
    d.id_fondo = cmbfondo->id_fondo();
    d.id_usuario = usuario();
    d.hoy = hoy();
    const auto r = datos::AuxEcon().decidir_solicitud(d);
    // No rows means no decision was recorded, so neither the print question nor the success notice
    // may follow.
    if (!r || r->vacio()) return;
    preguntar_imprimir(r->valor(0, "id_documento").texto().trimmed());
    zv::mensajes().aviso(QStringLiteral("Proceso de Solicitud de Satisfactorio"));
    // The id must replace "X" before cerrar, as it is what makes the calling list reload.
    retorno = d.id_solicitud;
    cerrar();
}

// ---------------------------------------------------------------- the older processing

frm_procesar_solicitud_auxilio::frm_procesar_solicitud_auxilio(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Procesar Solicitud"));
    txtidsolicitud = control(new ui::txt(this), "txtidsolicitud", true);
    txttipo = control(new ui::txt(this), "txttipo", true);
    txtsolicitante = control(new ui::txt(this), "txtsolicitante", true);
    txtfondosolicitante = control(new ui::txtnumdec(6, 2, this), "txtfondosolicitante", true);
    txtgarante = control(new ui::txt(this), "txtgarante", true);
    txtfondogarante = control(new ui::txtnumdec(6, 2, this), "txtfondogarante", true);
    txtsolicitado = control(new ui::txtnumdec(6, 2, this), "txtsolicitado", true);
    txtevaluado = control(new ui::txt(this), "txtevaluado", true);
    txtpresidente = control(new ui::txt(this), "txtpresidente", true);
    fecproceso = control(new ui::cntfecha(this), "fecproceso");
    optestado = opciones_estado(this);
    txtmonto = control(new ui::txtnumdec(6, 2, this), "txtmonto");
    cmbfondo = control(new cashdesk::cmbfondosop(this), "cmbfondo");
    btnprocesar = control(new ui::btn(QStringLiteral("&Procesar y Desembolsar"), this), "btnprocesar");

    // These four hold full names or committee titles and need more room than the default width.
    for (QWidget* w : std::initializer_list<QWidget*>{txtsolicitante, txtgarante, txtevaluado, txtpresidente})
        w->setMinimumWidth(320);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Solicitud"), txtidsolicitud);
    f->addRow(QStringLiteral("Tipo"), txttipo);
    f->addRow(QStringLiteral("Solicitante"), cashdesk::par(txtsolicitante, txtfondosolicitante));
    f->addRow(QStringLiteral("Garante"), cashdesk::par(txtgarante, txtfondogarante));
    f->addRow(QStringLiteral("Solicitado"), txtsolicitado);
    f->addRow(QStringLiteral("Evaluado por"), txtevaluado);
    f->addRow(QStringLiteral("Presidente"), txtpresidente);
    f->addRow(QStringLiteral("Fecha Proceso"), fecproceso);
    f->addRow(QStringLiteral("Estado "), optestado);
    f->addRow(QStringLiteral("Monto a Desembolsar"), txtmonto);
    f->addRow(QStringLiteral("Fondo Op."), cmbfondo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnprocesar, 0, Qt::AlignRight);
    connect(optestado, &ui::opts::cambio, this, [this](int e) { elegir_estado(e); });
    connect(btnprocesar, &QPushButton::clicked, this, [this] { procesar(); });
}

// Unlike the approval form, this one gets names, funds and amounts from a single query row, and
// returns false if the id is blank or the query brings no row.
bool frm_procesar_solicitud_auxilio::init(const ui::Argumentos& args) {
    retorno = QStringLiteral("X");
    id_ = args.at(0).texto().trimmed();
    if (id_.isEmpty()) return false;
    const auto c = datos::AuxEcon().obtener_solicitiud_a_procesar(id_);
    if (!c || c->vacio()) return false;
    txtidsolicitud->setText(id_);
    txttipo->setText(c->valor(0, "desc_tipo_solicitud").texto().trimmed());
    txtsolicitante->setText(c->valor(0, "solicitante").texto().trimmed());
    txtfondosolicitante->set_valor(c->valor(0, "fondo_solicitante").numero());
    // The null test has to come before the text is taken, since a null guarantor is shown as "NO
    // REQUIERE" and not as a blank name.
    const zv::Valor garante = c->valor(0, "garante");
    txtgarante->setText(garante.es_nulo() ? QStringLiteral("NO REQUIERE") : garante.texto().trimmed());
    txtfondogarante->set_valor(c->valor(0, "fondo_garante").numero());
    txtsolicitado->set_valor(c->valor(0, "monto_solicitado").numero());
    // Here the request's own type decides: "S" shows the assistance committee with the president
    // in crd03, other types the council with the one in crd02.
    const bool salud = c->valor(0, "tipo_solicitud").texto().trimmed() == QLatin1String("S");
    txtevaluado->setText(salud ? QStringLiteral("COMITE DE ASISTENCIA Y PREVISIÓN SOCIAL")
                               : QStringLiteral("CONCEJO ADMINISTRATIVO"));
    txtpresidente->setText(nombre_persona(persona(parametro_texto(salud ? "crd03" : "crd02"))));
    fecproceso->mostrar_fecha(hoy());
    txtmonto->setEnabled(false);
    cmbfondo->setEnabled(false);
    return true;
}

// Each change of state sets the amount back to zero, so a figure typed for an approval is not sent
// with a rejection, and must be typed again after going back to "Aprobar".
void frm_procesar_solicitud_auxilio::elegir_estado(int estado) {
    txtmonto->set_valor(zv::Decimal(0));
    txtmonto->setEnabled(estado == 1);
    // "Rechazar" then "Aprobar" opens the fund choice again, as the approval screens do.
    if (estado == 1) {
        reabrir_fondos(cmbfondo);
        txtmonto->setFocus();
    } else {
        cerrar_fondos(cmbfondo);
    }
}

void frm_procesar_solicitud_auxilio::procesar() {
    const int estado = optestado->value();
    const bool aprobar = estado == 1;
    const zv::Decimal monto = txtmonto->valor();
    // An approval may not exceed the request: with 500.00 requested, 500.00 passes and 500.01 is
    // refused. A rejection skips the amount and fund checks.
    const QString falta =
        estado == 0                            ? QStringLiteral("Seleccione Estado")
        : aprobar && monto == zv::Decimal(0)   ? QStringLiteral("Debe de agregar el monto Aprobado")
        : aprobar && monto > txtsolicitado->valor() ? QStringLiteral("No se puede aprobar un monto mayor al solicitado")
        : aprobar && cmbfondo->value().isEmpty()
            ? QStringLiteral("Seleccione el Fondo de Operaciones afecto para del desembolso")
            : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    datos::decision_auxilio d;
    // Mode "V" tells decidir_solicitud that the decision comes from this form; the approval
    // screens send "S" or "C". There is no installment control here, so cuotas is not assigned.
    d.modo = QStringLiteral("V");
    d.id_solicitud = id_;
    d.decision = aprobar ? QStringLiteral("A") : QStringLiteral("R");
    d.fecha = fecproceso->fecha_caja().value_or(hoy());
    d.monto = monto;
    d.id_control = cmbfondo->id_control();
    d.id_fondo = cmbfondo->id_fondo();
    d.id_usuario = usuario();
    d.hoy = hoy();
    const auto r = datos::AuxEcon().decidir_solicitud(d);
    // The form stays open and retorno stays "X" when nothing was recorded, so the waiting list is
    // not reloaded.
    if (!r || r->vacio()) return;
    zv::mensajes().aviso(QStringLiteral("Proceso de Solicitud de Satisfactorio"));
    retorno = id_;
    cerrar();
}

// ---------------------------------------------------------------- the older requests waiting

frm_solicitudes_auxilio_antiguas::frm_solicitudes_auxilio_antiguas(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Solicitudes de Auxilio por Procesar"));
    grdsolicitudes = control(new ui::grddatos(this), "grdsolicitudes");
    btnprocesar = control(new ui::btn(QStringLiteral("&Procesar"), this), "btnprocesar");
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdsolicitudes);
    v->addWidget(btnprocesar, 0, Qt::AlignRight);
    connect(btnprocesar, &QPushButton::clicked, this, [this] { procesar(); });
    // A double click on a row does the same as the button, working on the grid's current row.
    connect(grdsolicitudes, &QAbstractItemView::doubleClicked, this, [this] { procesar(); });
}

bool frm_solicitudes_auxilio_antiguas::init(const ui::Argumentos&) { return cargar(); }

// Fills the grid from a fresh query, both on opening and after a request is processed. If the
// query fails it returns false before touching the grid, which keeps its earlier rows.
bool frm_solicitudes_auxilio_antiguas::cargar() {
    auto c = datos::AuxEcon().solicitudes_antiguas_x_procesar();
    if (!c) return false;
    // The cursor is moved into the grid, so from here on rows are read through
    // grdsolicitudes->cursor() and not through c.
    grdsolicitudes->set_cursor(std::move(*c));
    grdsolicitudes->set_encabezados({QStringLiteral("Id. Solicitud"), QStringLiteral("Fecha"), QStringLiteral("Tipo"),
                                     QStringLiteral("Solicitante"), QStringLiteral("Monto Solicitado")});
    grdsolicitudes->set_anchos({90, 80, 160, 240, 100});
    // An empty list has no row to select; procesar then finds a negative row and does nothing.
    if (grdsolicitudes->cursor().num_filas() > 0) grdsolicitudes->set_fila_actual(0);
    return true;
}

void frm_solicitudes_auxilio_antiguas::procesar() {
    const int fila = grdsolicitudes->fila_actual();
    if (fila < 0) return;
    const QString id = grdsolicitudes->cursor().valor(fila, "id_solicitud").texto().trimmed();
    // "X" means the request was left undecided, so the list and its selected row are kept; after
    // other answers the list is read again.
    if (!ui::es_x(ui::abrir_pantalla(QStringLiteral("frm_procesar_solicitud_auxilio"), {id}))) cargar();
}

}  // namespace loans
