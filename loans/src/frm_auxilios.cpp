/*
 * Takes in aid requests and follows them: a register lists the unprocessed ones and opens screens
 * to add, attach to, decide or view the schedule of the selected one. Two entry forms, one driven
 * by configured aid types and an older one with fixed types and a guarantor, pick members through
 * the same search screen and save through registrar_solicitud_auxilio. Each screen answers through
 * retorno, "X" until something is chosen or saved and an id afterwards, and the register uses that
 * id to reload on the new row.
 */
#include "loans/frm_auxilios.h"

#include "comunes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "loans/auxecon.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace loans {

namespace {

// The member search of these screens: the chosen id, or empty.
QString buscar_socio(QWidget* padre) {
    // The parent is passed on so that the search opens over the calling form. A false answer and
    // an "X" both mean no member was chosen, and callers need to test just for an empty id.
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_sel_socio_aux"), {}, padre);
    return ui::es_falso(r) || ui::es_x(r) ? QString() : r.texto().trimmed();
}

// "1200.00": two places, no thousands separator.
QString sin_miles(const zv::Decimal& d) { return d.redondear(2).texto(2); }

}  // namespace

// Shared last step of both entry forms: gets an id, inserts the request and announces it. An empty
// return means that nothing was inserted, and the forms then stay open. Amounts and members are
// stored as given, so callers do their checks first.
QString registrar_solicitud_auxilio(const QDate& fecha, const QString& tipo, const QString& solicitante,
                                    const zv::Decimal& fondo_solicitante, const QString& garante,
                                    const zv::Decimal& fondo_garante, const zv::Decimal& monto) {
    entidades::aaaentidadesaaa r(QStringLiteral("aux_registro_auxilio"));
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CRD05"));
    // Without an id there is no key to insert under, so it stops before the record is filled.
    if (id.isEmpty()) return QString();
    r.set(QStringLiteral("id_solicitud"), id);
    r.set(QStringLiteral("fecsolictud"), fecha);
    r.set(QStringLiteral("tipo_solicitud"), tipo);
    r.set(QStringLiteral("id_solicitante"), solicitante);
    r.set(QStringLiteral("id_garante"), garante);
    r.set(QStringLiteral("monto_solicitado"), monto);
    r.set(QStringLiteral("fondo_solicitante"), fondo_solicitante);
    // A fund without a guarantor would mean nothing, so it is forced to 0 when the id is empty,
    // whatever the caller passed.
    r.set(QStringLiteral("fondo_garante"), garante.isEmpty() ? zv::Decimal(0) : fondo_garante);
    // "S" marks the request as not yet processed; frm_auxilios_economicos::procesar refuses
    // requests in another state.
    r.set(QStringLiteral("estado"), QStringLiteral("S"));
    // The insert reports a row count, so zero or less is a failure and the notice with the id must
    // not appear.
    if (datos::AuxEcon().regauxilio_insertar(r) <= 0) return QString();
    zv::mensajes().aviso(QStringLiteral("La Solicitud: ") + id + QStringLiteral(" ha sido registrado "));
    return id;
}

// ---------------------------------------------------------------- member selection

frm_sel_socio_aux::frm_sel_socio_aux(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Seleccione Socio"));
    txtfiltro = control(new ui::txt(this), "txtfiltro");
    lstsocios = control(new ui::lst(this), "lstsocios");
    btnseleccionar = control(new ui::btn(QStringLiteral("&Seleccionar"), this), "btnseleccionar");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Filtro de Busqueda"), txtfiltro);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(lstsocios);
    v->addWidget(btnseleccionar, 0, Qt::AlignRight);
    // The list is narrowed while the user types, with no search button.
    connect(txtfiltro, &QLineEdit::textChanged, this, [this] { filtrar(); });
    connect(btnseleccionar, &QPushButton::clicked, this, [this] { seleccionar(); });
    connect(lstsocios, &QListWidget::itemDoubleClicked, this, [this] { seleccionar(); });
}

// Loads the members once and keeps those who may ask for aid in socios_; typing in the filter
// afterwards works on that copy without a new query.
bool frm_sel_socio_aux::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    const auto c = datos::AuxEcon().listado_socios_para_auxilio();
    if (!c) return false;
    socios_ = c->filtrar([](const zv::Cursor& s, int f) {
        return s.valor(f, "deuda").numero() == zv::Decimal(0) &&
               s.valor(f, "ult_asitsocial").texto().trimmed().toDouble() == 0;
    });
    // filtrar adds names in row order, so sorting once here keeps each filtered list alphabetical.
    socios_.ordenar({{QStringLiteral("apenom")}});
    filtrar();
    return true;
}

// Rebuilds the list from scratch on each change of the filter. An empty filter shows everyone kept
// by init; "per" finds "LOPEZ PEREZ", as case is ignored and the match may be anywhere in the
// name.
void frm_sel_socio_aux::filtrar() {
    const QString t = txtfiltro->text().trimmed();
    lstsocios->limpiar();
    for (int i = 0; i < socios_.num_filas(); ++i) {
        const QString nombre = socios_.valor(i, "apenom").texto().trimmed();
        // The id goes in as the entry's value, which seleccionar reads back; the name is for
        // display.
        if (t.isEmpty() || nombre.contains(t, Qt::CaseInsensitive))
            lstsocios->agregar(nombre, socios_.valor(i, "id_socio").texto().trimmed());
    }
}

// Serves the button and the double click. With nothing selected it leaves the form open, and
// retorno changes from "X" just before closing.
void frm_sel_socio_aux::seleccionar() {
    const QString id = lstsocios->value();
    if (id.isEmpty()) return;
    retorno = id;
    cerrar();
}

// ---------------------------------------------------------------- the register

frm_auxilios_economicos::frm_auxilios_economicos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro y Control de Auxilios Economicos y Asistencia Social "));
    grdsolicitudes = control(new ui::grddatos(this), "grdsolicitudes");
    btnregistrar = control(new ui::btn(QStringLiteral("Registrar Solicitud"), this), "btnregistrar");
    btnadjuntar = control(new ui::btn(QStringLiteral("Adjuntar Archivo "), this), "btnadjuntar");
    btnprocesar = control(new ui::btn(QStringLiteral("Procesar Solicitud"), this), "btnprocesar");
    btncronograma = control(new ui::btn(QStringLiteral("Cronograma de Pagos"), this), "btncronograma");
    auto* b = new QHBoxLayout;
    for (ui::btn* x : {btnregistrar, btnadjuntar, btnprocesar, btncronograma}) b->addWidget(x);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdsolicitudes);
    v->addLayout(b);
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
    connect(btnadjuntar, &QPushButton::clicked, this, [this] { adjuntar(); });
    connect(btnprocesar, &QPushButton::clicked, this, [this] { procesar(); });
    connect(btncronograma, &QPushButton::clicked, this, [this] { cronograma(); });
}

bool frm_auxilios_economicos::init(const ui::Argumentos&) { return cargar(); }

// Reloads the register and selects the row with the id in posicionar, or the first row when none
// is given. A failed query returns false and leaves the grid as it was.
bool frm_auxilios_economicos::cargar(const QString& posicionar) {
    auto c = datos::AuxEcon().listar_solicitudes_no_procesadas();
    if (!c) return false;
    grdsolicitudes->set_cursor(std::move(*c));
    grdsolicitudes->set_encabezados({QStringLiteral("Código"), QStringLiteral("Fecha Solicitud"), QStringLiteral("Tipo "),
                                     QStringLiteral("Socio Solicitante"), QStringLiteral("Monto "),
                                     QStringLiteral("Estado")});
    // The widths go by position: six for the headed columns and 0 for the four that follow, which
    // have no heading.
    grdsolicitudes->set_anchos({90, 90, 160, 240, 90, 100, 0, 0, 0, 0});
    // Columns count from 0, so 4 is the amount.
    grdsolicitudes->modelo().set_decimales(4, 2);
    const auto& filas = grdsolicitudes->cursor();
    // localizar gives a negative row when the id is no longer listed, and the selection then falls
    // back to the first row.
    const int f = posicionar.isEmpty() ? 0 : filas.localizar(QStringLiteral("id_solicitud"), posicionar);
    if (filas.num_filas() > 0) grdsolicitudes->set_fila_actual(f < 0 ? 0 : f);
    return true;
}

// Id of the selected request, or empty when no row is selected; the button handlers use it as
// their guard against an empty list.
QString frm_auxilios_economicos::actual() const {
    const int f = grdsolicitudes->fila_actual();
    return f < 0 ? QString() : grdsolicitudes->cursor().valor(f, "id_solicitud").texto().trimmed();
}

void frm_auxilios_economicos::registrar() {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_solictud_auxeconomico"), {}, this);
    // Reloads just after a saved request and selects it; a cancelled form leaves the list and the
    // current row alone.
    if (!ui::es_falso(r) && !ui::es_x(r)) cargar(r.texto().trimmed());
}

void frm_auxilios_economicos::adjuntar() {
    const QString id = actual();
    // Attaching does not reload the list, and the answer of the screen is ignored.
    if (!id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_adjuntos_general"), {id}, this);
}

// Chooses the deciding screen for the selected request. The request is read again from its table
// instead of trusting the grid, because another workstation may have decided it since the list was
// loaded.
void frm_auxilios_economicos::procesar() {
    const QString id = actual();
    if (id.isEmpty()) return;
    const datos::AuxEcon aux;
    const auto s = aux.registro_a_objeto(QStringLiteral("aux_registro_auxilio"), id);
    if (!s) return;
    if (s->get(QStringLiteral("estado")).texto().trimmed() != QLatin1String("S")) {
        zv::mensajes().aviso(QStringLiteral("La Solicitud ya ha sido procesada"));
        return;
    }
    const auto t = aux.registro_a_objeto(QStringLiteral("ope_confauxecon"), s->get(QStringLiteral("tipo_solicitud")).texto());
    if (!t) return;
    // The type's committee picks the screen: "C" opens the loan approval, with installments, and
    // "S" the one without them. For another value nothing opens.
    const QString comite = t->get(QStringLiteral("comite")).texto().trimmed();
    const QString pantalla = comite == QLatin1String("C")   ? QStringLiteral("frm_aprobar_prestamo")
                             : comite == QLatin1String("S") ? QStringLiteral("frm_aprobar_derecho")
                                                            : QString();
    if (pantalla.isEmpty()) return;
    // After a decision the list is read again around the same id; if that request is no longer
    // listed, cargar selects the first row.
    if (!ui::es_x(ui::abrir_pantalla(pantalla, {id}, this))) cargar(id);
}

void frm_auxilios_economicos::cronograma() {
    const QString id = actual();
    if (!id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_crono_prestamo"), {id}, this);
}

// ---------------------------------------------------------------- the request by aid type

frm_solictud_auxeconomico::frm_solictud_auxeconomico(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registrar Solicitud"));
    txtsolicitante = control(new ui::txt(this), "txtsolicitante", true);
    txtsolicitante->setMinimumWidth(320);
    btnsolicitante = control(new ui::btn(QStringLiteral("..."), this), "btnsolicitante");
    cmbtipo = control(new ui::cmb(this), "cmbtipo");
    txtmonto = control(new ui::txtnumdec(5, 2, this), "txtmonto");
    fecsolicitud = control(new ui::cntfecha(this), "fecsolicitud");
    btnregistrar = control(new ui::btn(QStringLiteral("&Registrar"), this), "btnregistrar");
    auto* socio = new QHBoxLayout;
    socio->addWidget(txtsolicitante);
    socio->addWidget(btnsolicitante);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Solicitante"), socio);
    f->addRow(QStringLiteral("Tipo "), cmbtipo);
    f->addRow(QStringLiteral("Monto Solicitado"), txtmonto);
    f->addRow(QStringLiteral("Fec. Solicitud"), fecsolicitud);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    connect(btnsolicitante, &QPushButton::clicked, this, [this] { elegir_solicitante(); });
    // Choosing a type sets the amount and its bounds, so elegir_tipo has to run before registrar
    // compares them.
    connect(cmbtipo, &ui::cmb::click, this, [this] { elegir_tipo(); });
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
}

// Opens with no applicant and the type list locked, so the user has to start with the member. The
// configured types stay in tipos_, where elegir_tipo looks up the bounds.
bool frm_solictud_auxeconomico::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    const auto t = datos::AuxEcon().confaux_listado();
    if (!t) return false;
    tipos_ = *t;
    tipos_.ordenar({{QStringLiteral("descripcion")}});
    for (int i = 0; i < tipos_.num_filas(); ++i)
        cmbtipo->agregar(tipos_.valor(i, "descripcion").texto().trimmed(), tipos_.valor(i, "id_tipo").texto().trimmed());
    // Filling a combo box can leave its first entry selected; -1 makes sure that the type is a
    // deliberate choice.
    cmbtipo->setCurrentIndex(-1);
    cmbtipo->setEnabled(false);
    fecsolicitud->mostrar_fecha(hoy());
    return true;
}

// Clears the earlier applicant before searching, so a cancelled search or a failed read leaves
// none and registrar will refuse to go on.
void frm_solictud_auxeconomico::elegir_solicitante() {
    id_socio_.clear();
    aportes_ = zv::Decimal(0);
    txtsolicitante->clear();
    cmbtipo->setEnabled(false);
    const QString id = buscar_socio(this);
    if (id.isEmpty()) return;
    const auto c = datos::AuxEcon().obtener_socio(id);
    if (!c || c->vacio()) return;
    id_socio_ = c->valor(0, "id_socio").texto().trimmed();
    // The contributions are kept because elegir_tipo may use them as the upper bound and registrar
    // stores them with the request; that is why the type opens after they are known.
    aportes_ = c->valor(0, "saldo_aportacion").numero();
    txtsolicitante->setText(c->valor(0, "apenom").texto().trimmed());
    cmbtipo->setEnabled(true);
}

// Sets minimo_ and maximo_ for the chosen type and prepares the amount box; with no matching type
// it changes nothing.
void frm_solictud_auxeconomico::elegir_tipo() {
    const int t = tipos_.localizar(QStringLiteral("id_tipo"), cmbtipo->value());
    if (t < 0) return;
    minimo_ = tipos_.valor(t, "monto_minimo").numero();
    maximo_ = tipos_.valor(t, "monto_maximo").numero();
    // Equal bounds mean a fixed amount: with 300 and 300 the box shows 300 and is locked. This
    // returns before the cap by contributions, which therefore never lowers a fixed amount.
    if (minimo_ == maximo_) {
        txtmonto->set_valor(minimo_);
        txtmonto->setEnabled(false);
        return;
    }
    txtmonto->set_valor(zv::Decimal(0));
    txtmonto->setEnabled(true);
    // For types with devolucion 1 the member's contributions cap the maximum: with a maximum of
    // 2000, contributions of 1500 lower it to 1500, and 2500 leave it at 2000.
    if (tipos_.valor(t, "devolucion").entero() == 1 && aportes_ <= maximo_) maximo_ = aportes_;
}

// Checks applicant, type and amount in that order and shows the first one lacking. Amounts outside
// the bounds need a Yes; answering No returns to the form with its values kept.
void frm_solictud_auxeconomico::registrar() {
    const zv::Decimal monto = txtmonto->valor();
    const QString falta = id_socio_.isEmpty()              ? QStringLiteral("Seleccione Solicitante")
                          : cmbtipo->value().isEmpty()      ? QStringLiteral("Seleccione Tipo")
                          : monto == zv::Decimal(0)         ? QStringLiteral("Ingrese Monto solicitado")
                                                            : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    // Outside the bounds the request still goes on after a Yes, as the committee decides.
    if ((monto < minimo_ || monto > maximo_) &&
        !zv::mensajes().preguntar(
            QStringLiteral("El monto ingresado excede al posible de solicitar, ¿Desea Continuar con la solicitud?")))
        return;
    // This form has no guarantor, so it passes an empty id and a zero fund. An empty date box is
    // taken as today.
    const QString id = registrar_solicitud_auxilio(fecsolicitud->fecha_caja().value_or(hoy()), cmbtipo->value(), id_socio_,
                                                   aportes_, QString(), zv::Decimal(0), monto);
    if (id.isEmpty()) return;
    retorno = id;
    cerrar();
}

// ---------------------------------------------------------------- the older request

frm_registro_solicitud_aux::frm_registro_solicitud_aux(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Solicitud - Auxilio Economico - Asistencia Social"));
    fecsolicitud = control(new ui::cntfecha(this), "fecsolicitud");
    cmbtipo = control(new ui::cmb(this), "cmbtipo");
    // The codes "A", "S" and "M" are stored with the request and are also what habilitar,
    // elegir_tipo and salir_monto compare against, so a change here must be made there too.
    cmbtipo->agregar(QStringLiteral("AUXILIO ECONOMICO - INYECCION DE CAPITAL"), QStringLiteral("A"));
    cmbtipo->agregar(QStringLiteral("ASISTENCIA SOCIAL MOTIVOS DE SALUD"), QStringLiteral("S"));
    cmbtipo->agregar(QStringLiteral("APOYO POR FALLECIMIENTO"), QStringLiteral("M"));
    cmbtipo->setCurrentIndex(-1);
    txtsolicitante = control(new ui::txt(this), "txtsolicitante", true);
    btnsolicitante = control(new ui::btn(QStringLiteral("..."), this), "btnsolicitante");
    txtgarante = control(new ui::txt(this), "txtgarante", true);
    btngarante = control(new ui::btn(QStringLiteral("..."), this), "btngarante");
    txtmonto = control(new ui::txtnumdec(5, 2, this), "txtmonto");
    btnregistrar = control(new ui::btn(QStringLiteral("&Registrar"), this), "btnregistrar");
    for (QWidget* w : std::initializer_list<QWidget*>{txtsolicitante, txtgarante}) w->setMinimumWidth(320);
    // Puts a name box and its search button side by side, for the applicant and the guarantor.
    auto fila = [](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        return h;
    };
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Fec. de Solicitud"), fecsolicitud);
    f->addRow(QStringLiteral("Tipo"), cmbtipo);
    f->addRow(QStringLiteral("Solicitante"), fila(txtsolicitante, btnsolicitante));
    f->addRow(QStringLiteral("Garante"), fila(txtgarante, btngarante));
    f->addRow(QStringLiteral("Monto Solic."), txtmonto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    connect(cmbtipo, &ui::cmb::click, this, [this] { elegir_tipo(); });
    connect(btnsolicitante, &QPushButton::clicked, this, [this] { elegir_solicitante(); });
    connect(btngarante, &QPushButton::clicked, this, [this] { elegir_garante(); });
    // The limits are checked when the cursor leaves the amount, not at each digit, so a partly
    // typed figure raises no notice.
    connect(txtmonto, &ui::txt::perdio_foco, this, [this] { salir_monto(); });
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
}

bool frm_registro_solicitud_aux::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    fecsolicitud->mostrar_fecha(hoy());
    habilitar();
    return true;
}

// Derives the locks from the type, the applicant and the date, so it must be called after one of
// them changes in code. The guarantor opens just for type "A" with an applicant and a date; the
// amount needs an applicant and stays locked for "M", where elegir_tipo sets it.
void frm_registro_solicitud_aux::habilitar() {
    const bool fecha = fecsolicitud->fecha_caja().has_value();
    btnsolicitante->setEnabled(!cmbtipo->value().isEmpty() && fecha);
    btngarante->setEnabled(cmbtipo->value() == QLatin1String("A") && !solicitante_.id.isEmpty() && fecha);
    txtmonto->setEnabled(!solicitante_.id.isEmpty() && cmbtipo->value() != QLatin1String("M"));
}

void frm_registro_solicitud_aux::elegir_tipo() {
    // The guarantor and its name go; the applicant stays chosen and shown.
    garante_ = Socio{};
    txtgarante->clear();
    const QString t = cmbtipo->value();
    // Type "M" takes its amount from parameter crd08; the other types start again from zero, which
    // drops a figure typed under the limits of another type.
    txtmonto->set_valor(t == QLatin1String("M") ? parametro_numero("crd08") : zv::Decimal(0));
    // The date is restored before habilitar runs, because an empty one would keep both search
    // buttons closed.
    if (!fecsolicitud->fecha_caja()) fecsolicitud->mostrar_fecha(hoy());
    habilitar();
}

// Fills the member and the name box together, and just on success: on a failed read both keep what
// they had, so the callers clear them beforehand.
bool frm_registro_solicitud_aux::leer_socio(const QString& id, Socio& s, ui::txt* nombre) {
    const auto c = datos::AuxEcon().obtener_socio(id);
    if (!c || c->vacio()) return false;
    s.id = c->valor(0, "id_socio").texto().trimmed();
    s.aportes = c->valor(0, "saldo_aportacion").numero();
    nombre->setText(c->valor(0, "apenom").texto().trimmed());
    return true;
}

// A new applicant also drops the guarantor, who was checked against the earlier one.
void frm_registro_solicitud_aux::elegir_solicitante() {
    solicitante_ = Socio{};
    garante_ = Socio{};
    txtsolicitante->clear();
    txtgarante->clear();
    // Called twice on purpose: here it closes the guarantor and the amount while no applicant is
    // chosen, and after the search it opens them if one was read.
    habilitar();
    const QString id = buscar_socio(this);
    if (!id.isEmpty()) leer_socio(id, solicitante_, txtsolicitante);
    habilitar();
}

void frm_registro_solicitud_aux::elegir_garante() {
    garante_ = Socio{};
    txtgarante->clear();
    const QString id = buscar_socio(this);
    if (id.isEmpty()) return;
    // The ids are compared before leer_socio, so choosing the applicant as guarantor shows the
    // notice and leaves the guarantor empty.
    if (id == solicitante_.id) {
        zv::mensajes().aviso(QStringLiteral("El solicitante y el Garante no puede ser el mismo socio"));
        return;
    }
    leer_socio(id, garante_, txtgarante);
}

// Lowers an amount above the limit of its type and, for "A", tells whether a guarantor is needed.
// Type "M" has no check here because its amount is set by parameter.
void frm_registro_solicitud_aux::salir_monto() {
    const QString t = cmbtipo->value();
    if (t == QLatin1String("S")) {
        const zv::Decimal tope = parametro_numero("crd07");
        // Only a higher amount is lowered: with a limit of 500, typing 800 shows the notice and
        // leaves 500, while 500 itself passes unchanged.
        if (txtmonto->valor() > tope) {
            zv::mensajes().aviso(QStringLiteral("El Monto Maximo a otorgar por Asistencia Social es de: S/.") + sin_miles(tope));
            txtmonto->set_valor(tope);
        }
    } else if (t == QLatin1String("A")) {
        const zv::Decimal tope = parametro_numero("crd01");
        if (txtmonto->valor() > tope) {
            zv::mensajes().aviso(QStringLiteral("El Monto Maximo para Auxilio Economico es de S/.") + sin_miles(tope));
            txtmonto->set_valor(tope);
        }
        // Read again after the limit, so that the guarantor check uses the lowered figure. For
        // 1000 with applicant contributions of 600 and no guarantor, the notice suggests 600.00; a
        // guarantor with 800 does not cover it and one with 1000 does. Contributions are compared
        // one by one, not added up, and these notices leave the amount as it is.
        const zv::Decimal monto = txtmonto->valor();
        if (solicitante_.aportes < monto && garante_.id.isEmpty())
            zv::mensajes().aviso(QStringLiteral("EL monto del prestamo requiere de un garante, o reducirlo a: ") +
                                 sin_miles(solicitante_.aportes));
        else if (solicitante_.aportes < monto && garante_.aportes < monto)
            zv::mensajes().aviso(QStringLiteral("El Garante no cubre el monto requerido"));
    }
}

// Type, date and applicant are required, and the first one lacking gives the message.
void frm_registro_solicitud_aux::registrar() {
    const QString falta = cmbtipo->value().isEmpty()            ? QStringLiteral("Seleccione Tipo de solicitud")
                          : !fecsolicitud->fecha_caja()          ? QStringLiteral("Ingrese la fecha de la solicitud")
                          : solicitante_.id.isEmpty()            ? QStringLiteral("Seleccione Solicitante")
                                                                 : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    // The date can be dereferenced because an empty box was stopped above. With no guarantor
    // chosen garante_ is still blank, so an empty id goes in and the fund is stored as 0.
    const QString id = registrar_solicitud_auxilio(*fecsolicitud->fecha_caja(), cmbtipo->value(), solicitante_.id,
                                                   solicitante_.aportes, garante_.id, garante_.aportes, txtmonto->valor());
    // An empty id means the request was not saved: the form stays open and retorno stays "X".
    if (id.isEmpty()) return;
    retorno = id;
    cerrar();
}

}  // namespace loans
