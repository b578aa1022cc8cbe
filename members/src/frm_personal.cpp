/*
 * Maintains the staff register and records daily entry and exit hours under one row key per person
 * and day. The attendance screens look a person up by DNI, and those that record decide between
 * entry "I" and exit "S" from the day's row before calling DiaAsistencia::registrar. Lookups have
 * three outcomes that callers must keep apart: no value for a failed query, a record that is not
 * valido() for a missing row, and a valid record. The staff list opens the editor by its screen
 * name and reloads when a DNI comes back instead of "X".
 */
#include "members/frm_personal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace members {

using datos::Generales;
using zv::Valor;

namespace {

// Trims the column, so a field holding only blanks counts as empty; cargar_evento depends on this
// when it tests the exit hour.
QString texto(const zv::Registro& r, const char* c) { return r.get(QString::fromLatin1(c)).texto().trimmed(); }

QString hhmm(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm")); }

// The check of the time box (txthora): hours 0-23, minutes 0-59; false after the warning, with
// the box set back to "00:00".
bool hora_valida(ui::txt* caja) {
    // The parts are cut by position, so the hour needs two digits: "7:30" yields "7:" as its hour,
    // toInt fails and the time is refused.
    const QString t = caja->text().trimmed();
    bool ok_h = false, ok_m = false;
    const int h = t.left(2).toInt(&ok_h);
    const int m = t.mid(3, 2).toInt(&ok_m);
    // The length test must stay ahead of t.at(2), which may not be called on a shorter string.
    // "24:00" fails on the hour range, while "12-30" passes both ranges and fails on the
    // separator.
    if (!ok_h || !ok_m || h < 0 || h > 23 || m < 0 || m > 59 || t.size() < 5 || t.at(2) != u':') {
        zv::mensajes().mostrar(QStringLiteral("Hora fuera de rango (00:00 - 23:59)."), QStringLiteral("Error"),
                               zv::Botones::Ok, zv::Icono::Exclamacion);
        caja->setText(QStringLiteral("00:00"));
        return false;
    }
    // Rewriting the box from the parsed numbers drops whatever follows the minutes: "07:45:10" is
    // accepted and becomes "07:45".
    caja->setText(QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')));
    return true;
}

// A column of captions and their controls.
QGridLayout* rejilla(QWidget* padre, std::initializer_list<std::pair<const char*, QWidget*>> filas) {
    auto* g = new QGridLayout;
    int fila = 0;
    for (const auto& [etiqueta, control] : filas) {
        g->addWidget(new ui::etiqueta(QString::fromUtf8(etiqueta), padre), fila, 0);
        // The row advances only in this second call, so a caption and its control share a row.
        g->addWidget(control, fila++, 1);
    }
    g->setColumnStretch(1, 1);
    return g;
}

// Read-only alone would still let Tab and clicks put the focus in the box. hora_manual has to undo
// both settings to make the time editable.
void solo_lectura(ui::txt* t) {
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
}

// The staff DNI of a user (its id_personal); empty when there is none.
std::optional<QString> dni_de_usuario(const QString& id_usuario) {
    // The result has three cases: no value when the query fails, an empty string when the user
    // does not exist or has no staff link, and otherwise the DNI.
    const auto u = Generales().registro_a_objeto(QStringLiteral("seg_usuarios"), id_usuario);
    if (!u) return std::nullopt;
    return u->valido() ? texto(*u, "id_personal") : QString();
}

}  // namespace

// ---------------------------------------------------------------- shared

std::optional<zv::Registro> DiaAsistencia::personal(const QString& dni) {
    // Returns no value when the query fails and a record that is not valido() when nobody has this
    // DNI.
    return Generales().registro_a_objeto(QStringLiteral("gen_personal"), dni.trimmed());
}

// The key is the DNI followed by the day as yyyyMMdd, 16 characters for an eight-digit DNI.
// registrar builds the same key when it inserts; if the two ever differed, a stored entry would
// not be found again.
std::optional<zv::Registro> DiaAsistencia::fila(const QString& dni, const QDate& dia) {
    return Generales().registro_a_objeto(QStringLiteral("gen_regasistencia"),
                                         dni.trimmed() + dia.toString(QStringLiteral("yyyyMMdd")));
}

// Puts the given names first, then the paternal and maternal surnames.
QString DiaAsistencia::nombre(const zv::Registro& p) {
    return QStringList{texto(p, "nombres"), texto(p, "apepat"), texto(p, "apemat")}.join(u' ');
}

// An entry inserts the day's row and an exit completes it, so the caller must have decided the
// event from fila beforehand. True means that at least one row was written; a failed lookup, a
// missing row or a write that touches nothing gives false.
bool DiaAsistencia::registrar(const QString& dni, const QDate& dia, bool ingreso, const QString& hora) {
    const Generales g;
    const QString d = dia.toString(QStringLiteral("yyyyMMdd"));
    if (ingreso) {
        entidades::aaaentidadesaaa r(QStringLiteral("gen_regasistencia"));
        r.set(QStringLiteral("id_registro"), dni.trimmed() + d);
        r.set(QStringLiteral("id_persona"), dni.trimmed());
        r.set(QStringLiteral("id_fecha"), d);
        r.set(QStringLiteral("fecha"), dia);
        // Only hours and minutes are kept: a running clock's "08:15:42" is stored as "08:15". The
        // content is not checked here, so callers validate typed times first.
        r.set(QStringLiteral("horingreso"), hora.left(5));
        // An empty exit hour marks the day as still open; cargar_evento reads it that way.
        r.set(QStringLiteral("horsalida"), QString());
        return g.regasistencia_insertar(r) > 0;
    }
    // The row is read again and only its exit hour is changed, so the entry hour already stored is
    // written back as it was. Without a row there is no entry to complete, and the call fails.
    auto r = fila(dni, dia);
    if (!r || !r->valido()) return false;
    r->set(QStringLiteral("horsalida"), hora.left(5));
    return g.regasistencia_modificar(*r) > 0;
}

// ---------------------------------------------------------------- staff list

frm_personal_listado::frm_personal_listado(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Listado de Personal"));
    grdpersonal = con_nombre(new ui::grddatos(this), "grdpersonal");
    btnnuevo1 = con_nombre(new ui::btnnuevo(this), "btnnuevo1");
    btneditar1 = con_nombre(new ui::btneditar(this), "btneditar1");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));
    connect(btnnuevo1, &QPushButton::clicked, this, [this] { abrir_editor(QString()); });
    connect(btneditar1, &QPushButton::clicked, this, [this] {
        // With no current row the index is negative and an empty DNI is passed, which opens the
        // editor in add mode. Column 0 is the DNI because actualizar_grilla projects numdni first;
        // moving that column would break this read.
        const int f = grdpersonal->fila_actual();
        abrir_editor(f < 0 ? QString() : grdpersonal->cursor().valor(f, 0).texto().trimmed());
    });
    // A double click goes through the button, so both ways of editing share one handler.
    connect(grdpersonal, &QAbstractItemView::doubleClicked, btneditar1, &QPushButton::click);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnnuevo1);
    pie->addWidget(btneditar1);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdpersonal, 1);
    v->addLayout(pie);
    resize(720, 420);
}

bool frm_personal_listado::init(const ui::Argumentos&) {
    actualizar_grilla();
    return true;
}

// Reloads the grid and selects the row of the given DNI. With an empty DNI, or one absent from the
// list, the first row is selected.
void frm_personal_listado::actualizar_grilla(const QString& actual) {
    const auto cur = Generales().personal_listado();
    // A failed query shows an empty grid instead of stale rows. The order of the columns matters
    // to the captions, to the check column at index 3 and to the edit button.
    grdpersonal->set_cursor(cur ? cur->proyectar({QStringLiteral("numdni"), QStringLiteral("apenom"),
                                                  QStringLiteral("cargo"), QStringLiteral("estado")})
                                : zv::Cursor());
    grdpersonal->set_encabezados({QStringLiteral("D.N.I."), QStringLiteral("Apellidos y Nombres"),
                                  QStringLiteral("Cargo"), QStringLiteral("Activo")});
    grdpersonal->modelo().set_columna_check(3);
    grdpersonal->setColumnWidth(1, 300);
    const int f = actual.isEmpty() ? 0 : grdpersonal->cursor().localizar(QStringLiteral("numdni"), Valor(actual));
    grdpersonal->set_fila_actual(f < 0 ? 0 : f);
}

void frm_personal_listado::abrir_editor(const QString& dni) {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_personal_datos"), {Valor(dni)}, this);
    // "X" is what the editor returns when it is cancelled, and false covers a screen that returned
    // no DNI; in both cases the grid and its selection stay as they are.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    actualizar_grilla(r.texto().trimmed());
}

// ---------------------------------------------------------------- staff editor

frm_personal_datos::frm_personal_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtnumdni = con_nombre(new ui::txt(this), "txtnumdni");
    txtnumdni->setMaxLength(8);
    txtapepat = con_nombre(new ui::txt(this), "txtapepat");
    txtapepat->setMaxLength(40);
    txtapemat = con_nombre(new ui::txt(this), "txtapemat");
    txtapemat->setMaxLength(40);
    txtnombres = con_nombre(new ui::txt(this), "txtnombres");
    txtnombres->setMaxLength(45);
    cmbcargo = con_nombre(new ui::cmb(this), "cmbcargo");
    chkestado = con_nombre(new ui::chk(QStringLiteral("Activo"), this), "chkestado");
    chkregasistencia = con_nombre(new ui::chk(QStringLiteral("Registro de Asistencia"), this), "chkregasistencia");
    btngrabar = con_nombre(new ui::btngrabar(this), "btngrabar");
    btncancelar = con_nombre(new ui::btncancelar(this), "btncancelar");
    connect(btngrabar, &QPushButton::clicked, this, &frm_personal_datos::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = Valor(QStringLiteral("X"));
        cerrar();
    });
    auto* g = rejilla(this, {{"Num. D.N.I.", txtnumdni},
                             {"Apellido Paterno", txtapepat},
                             {"Apellido Materno", txtapemat},
                             {"Nombres", txtnombres},
                             {"Cargo", cmbcargo}});
    // rowCount grows with each call: the five captioned rows occupy 0 to 4, so this box goes to
    // row 5 and the next one to row 6.
    g->addWidget(chkestado, g->rowCount(), 1);
    g->addWidget(chkregasistencia, g->rowCount(), 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(460, 280);
}

// Offers only active posts, showing the description and keeping id_cargo as the value that grabar
// stores.
bool frm_personal_datos::llenar_cargos() {
    // The scope object supplies the connection, so it is tested before cn() is used and stays
    // alive while the query runs.
    conexion::Ambito a;
    if (!a) return false;
    const auto c = gestor_bd::consultar(
        a.cn(), QStringLiteral("SELECT id_cargo, descripcion FROM gen_cargos WHERE estado = ? ORDER BY descripcion"),
        {Valor(1)});
    if (!c) return false;
    for (int f = 0; f < c->num_filas(); ++f)
        cmbcargo->agregar(c->valor(f, 1).texto().trimmed(), c->valor(f, 0).texto().trimmed());
    // Undoes the automatic selection of the first entry, so that a new person's post has to be
    // chosen and grabar can detect that it was not.
    cmbcargo->setCurrentIndex(-1);
    return true;
}

// Decides between adding and editing. An empty DNI or one without a row gives add mode with the
// DNI box left blank; a failed query gives false.
bool frm_personal_datos::init(const ui::Argumentos& args) {
    // Cancelling is the default result, and only a successful grabar replaces it with the DNI.
    retorno = Valor(QStringLiteral("X"));
    // The posts must be loaded before the record is shown, because set_value further down selects
    // one of them.
    if (!llenar_cargos()) return false;
    const QString dni = args.empty() ? QString() : args.at(0).texto().trimmed();
    const auto reg = dni.isEmpty() ? std::optional<zv::Registro>() : DiaAsistencia::personal(dni);
    if (!dni.isEmpty() && !reg) return false;
    if (!reg || !reg->valido()) {
        setWindowTitle(QStringLiteral("Agregar Registro de Personal"));
        accion = QStringLiteral("N");
        // A new person starts as active, and the disabled box keeps it so; its value is still read
        // when saving.
        chkestado->set_value(1);
        chkestado->setEnabled(false);
        chkregasistencia->set_value(0);
        return true;
    }
    setWindowTitle(QStringLiteral("Edición de Datos de Personal"));
    accion = QStringLiteral("E");
    txtnumdni->setText(texto(*reg, "numdni"));
    // The DNI identifies the record being modified, so it cannot be changed while editing.
    txtnumdni->setEnabled(false);
    txtapepat->setText(texto(*reg, "apepat"));
    txtapemat->setText(texto(*reg, "apemat"));
    txtnombres->setText(texto(*reg, "nombres"));
    cmbcargo->set_value(texto(*reg, "id_cargo"));
    chkestado->set_value(static_cast<int>(reg->get(QStringLiteral("estado")).entero()));
    chkregasistencia->set_value(static_cast<int>(reg->get(QStringLiteral("regasistencia")).entero()));
    return true;
}

void frm_personal_datos::grabar() {
    const auto falta = falta_dato;
    // The chain stops at the first missing field, so the user gets one warning at a time, in the
    // order of the form.
    if (falta(txtnumdni->text().trimmed().isEmpty(), txtnumdni, "Debe Ingresar DNI") ||
        falta(txtapepat->text().trimmed().isEmpty(), txtapepat, "Debe de Ingresar Apellido Paterno") ||
        falta(txtapemat->text().trimmed().isEmpty(), txtapemat, "Debe de Ingresar Apellido Materno") ||
        falta(txtnombres->text().trimmed().isEmpty(), txtnombres, "Debe de Ingresar Nombres") ||
        falta(cmbcargo->value().isEmpty(), cmbcargo, "Seleccione Cargo Actual"))
        return;
    entidades::aaaentidadesaaa r(QStringLiteral("gen_personal"));
    r.set(QStringLiteral("numdni"), txtnumdni->text().trimmed());
    r.set(QStringLiteral("apepat"), txtapepat->text().trimmed());
    r.set(QStringLiteral("apemat"), txtapemat->text().trimmed());
    r.set(QStringLiteral("nombres"), txtnombres->text().trimmed());
    r.set(QStringLiteral("id_cargo"), cmbcargo->value());
    r.set(QStringLiteral("estado"), chkestado->value());
    r.set(QStringLiteral("id_usuario"), QString());  // the user's id_personal holds the link
    r.set(QStringLiteral("regasistencia"), chkregasistencia->value());
    const Generales g;
    // A result of zero or less means that nothing was written. The dialog then stays open with its
    // data, and retorno still says "X".
    if ((accion == QLatin1String("N") ? g.personal_insertar(r) : g.personal_modificar(r)) <= 0) return;
    // The DNI goes back to the list, which uses it to select the saved row after reloading.
    retorno = Valor(txtnumdni->text().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- frm_regasistper

frm_regasistper::frm_regasistper(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Registro Asistencia"));
    txtdni = con_nombre(new ui::txt(this), "txtdni");
    // The mask admits digits only, at most eight; salir_dni still checks the length because the
    // box can be left half filled.
    txtdni->setInputMask(QStringLiteral("99999999"));
    txtnombre = con_nombre(new ui::txt(this), "txtnombre");
    txtevento = con_nombre(new ui::txt(this), "txtevento");
    txthora = con_nombre(new ui::txt(this), "txthora");
    txtfecha = con_nombre(new ui::txt(this), "txtfecha");
    for (ui::txt* t : {txtnombre, txtevento, txthora, txtfecha}) solo_lectura(t);
    btnregistrar = con_nombre(new ui::btn(QStringLiteral("&Registrar"), this), "btnregistrar");
    reloj = new ui::crono(this);
    reloj->setInterval(1000);
    connect(reloj, &QTimer::timeout, this, &frm_regasistper::tic);
    connect(txtdni, &ui::txt::perdio_foco, this, &frm_regasistper::salir_dni);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_regasistper::registrar);
    for (int tecla : {Qt::Key_F3, Qt::Key_F12}) {
        auto* s = new QShortcut(QKeySequence(tecla), this);
        // The keys work while the focus is in this form or in one of its controls, not elsewhere
        // in the application.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, &frm_regasistper::hora_manual);
    }
    auto* g = rejilla(this, {{"Dni: ", txtdni},
                             {"Apellidos y Nombres", txtnombre},
                             {"Evento:", txtevento},
                             {"Hora:", txthora},
                             {"Fecha:", txtfecha}});
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    resize(440, 220);
}

// Without a user the DNI is typed by hand and loaded when the box loses focus. With a user, the
// linked DNI is loaded at once and the result is that of cargar.
bool frm_regasistper::init(const ui::Argumentos& args) {
    const QString usuario = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (usuario.isEmpty()) {
        txtdni->setFocus();
        return true;
    }
    const auto dni = dni_de_usuario(usuario);
    if (!dni) return false;
    txtdni->setText(*dni);
    txtdni->setEnabled(false);
    return cargar();
}

void frm_regasistper::salir_dni() {
    // A disabled DNI box means that a person is already loaded, so losing focus must not load
    // again. registrar reads the same state.
    if (!txtdni->isEnabled()) return;
    const QString dni = txtdni->text().trimmed();
    if (dni.isEmpty()) {
        txtdni->clear();
        txtevento->clear();
        // Clearing the event along with the box keeps registrar from using one decided for an
        // earlier DNI.
        evento_.clear();
        return;
    }
    if (dni.size() != 8) {
        txtdni->setFocus();
        return;
    }
    cargar();
}

// Checks that the person exists and has attendance control on, then shows the data and settles the
// event for today. The steps that change the form come after the last refusal, so a refused DNI
// fills in nothing.
bool frm_regasistper::cargar() {
    const QString dni = txtdni->text().trimmed();
    const auto p = DiaAsistencia::personal(dni);
    // Enables the box again because init disables it before loading; otherwise the user could not
    // type another DNI.
    auto rehusar = [this](const char* m) {
        zv::mensajes().aviso(QString::fromUtf8(m));
        txtdni->setEnabled(true);
        txtdni->setFocus();
        return false;
    };
    if (!p) return rehusar("El dni ingresaod no esta registrado");
    if (!p->valido()) return rehusar("El dni ingresaod no esta registrado");
    if (p->get(QStringLiteral("regasistencia")).entero() != 1) return rehusar("No configura registro de asistencia");
    const QDateTime ahora = zv::ahora_estacion();
    // The lookup and the date on screen use the same clock reading, so they cannot fall on
    // different days.
    const auto f = DiaAsistencia::fila(dni, ahora.date());
    if (!f) return rehusar("El dni ingresaod no esta registrado");
    txtdni->setEnabled(false);
    txtnombre->setText(DiaAsistencia::nombre(*p));
    txtfecha->setText(ahora.date().toString(QStringLiteral("dd/MM/yyyy")));
    // Puts the time back under the clock's control, in case hora_manual had made it editable.
    solo_lectura(txthora);
    // The timer first fires after a full second, so this call fills the time at once.
    tic();
    reloj->start();
    // The choice rests on whether today's row exists, without looking at its exit hour: no row
    // means entry, a row means exit.
    evento_ = f->valido() ? QStringLiteral("S") : QStringLiteral("I");
    txtevento->setText(evento_ == QLatin1String("S") ? QStringLiteral("SALIDA") : QStringLiteral("INGRESO"));
    return true;
}

void frm_regasistper::tic() { txthora->setText(zv::ahora_estacion().toString(QStringLiteral("HH:mm:ss"))); }

// Stops the clock first, since the next tick would overwrite what the user types. The box starts
// from the current hour and minutes, and its being editable is what later tells registrar to check
// the time.
void frm_regasistper::hora_manual() {
    reloj->stop();
    txthora->setText(hhmm(zv::ahora_estacion()));
    txthora->setReadOnly(false);
    txthora->setFocusPolicy(Qt::StrongFocus);
    txthora->setFocus();
}

void frm_regasistper::registrar() {
    if (txtdni->text().trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese DNI del Registrante"));
        return;
    }
    // A DNI that has been typed but not loaded leaves the box enabled, and then there is no event
    // to store.
    if (txtdni->isEnabled() || evento_.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Carge información del registrante"));
        return;
    }
    // A typed time is checked as the time box checks it; unchecked, any five characters would be
    // stored.
    if (!txthora->isReadOnly() && !hora_valida(txthora)) return;
    const bool ingreso = evento_ == QLatin1String("I");
    // The day comes from the station clock and not from the box on screen. If storing fails, the
    // form stays open and the clock, when it was running, goes on.
    if (!DiaAsistencia::registrar(txtdni->text(), zv::ahora_estacion().date(), ingreso, txthora->text())) return;
    reloj->stop();
    zv::mensajes().aviso(QStringLiteral("Registro de: ") + txtevento->text() + QStringLiteral("Registrado"));
    cerrar();
}

// ---------------------------------------------------------------- frm_registro_asistencia

namespace {

// Monday comes first, to match QDate::dayOfWeek, which counts from 1 for Monday to 7 for Sunday;
// tic subtracts one to get the index.
const char* const kDias[] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};

}  // namespace

frm_registro_asistencia::frm_registro_asistencia(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Registro de Asistencia"));
    txtdni = con_nombre(new ui::txt(this), "txtdni");
    txtdni->setMaxLength(8);
    lblnombre = con_nombre(new ui::etiqueta(this), "lblnombre");
    lblevento = con_nombre(new ui::etiqueta(this), "lblevento");
    txtfecha = con_nombre(new ui::txt(this), "txtfecha");
    txthora = con_nombre(new ui::txthora(this), "txthora");
    txtfecha->setEnabled(false);
    txthora->setEnabled(false);
    lblreloj = con_nombre(new ui::etiqueta(this), "lblreloj");
    lblfecha = con_nombre(new ui::etiqueta(this), "lblfecha");
    lblreloj->setVisible(false);
    lblfecha->setVisible(false);
    btnregistrar = con_nombre(new ui::btn(QStringLiteral("&Registrar Asistencia"), this), "btnregistrar");
    reloj = new ui::crono(this);
    reloj->setInterval(1000);
    connect(reloj, &QTimer::timeout, this, &frm_registro_asistencia::tic);
    connect(txtdni, &ui::txt::perdio_foco, this, &frm_registro_asistencia::salir_dni);
    connect(txtfecha, &ui::txt::perdio_foco, this, &frm_registro_asistencia::cargar_evento);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_registro_asistencia::registrar);
    auto* s = new QShortcut(QKeySequence(Qt::Key_F3), this);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, &frm_registro_asistencia::correccion);
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Num. DNI"), this), 0, 0);
    g->addWidget(txtdni, 0, 1);
    g->addWidget(lblnombre, 1, 0, 1, 3);
    g->addWidget(lblevento, 2, 0, 1, 3);
    g->addWidget(txtfecha, 3, 0);
    g->addWidget(txthora, 3, 1);
    g->addWidget(lblreloj, 4, 0);
    g->addWidget(lblfecha, 4, 1, 1, 2);
    g->setColumnStretch(2, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    resize(520, 240);
}

bool frm_registro_asistencia::init(const ui::Argumentos& args) {
    // The first tick must come before salir_dni, because it fills the date box that cargar_evento
    // parses. With an empty date no event would be decided.
    tic();
    reloj->start();
    const QString usuario = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (usuario.isEmpty()) return true;
    const auto dni = dni_de_usuario(usuario);
    if (!dni) return false;
    if (!dni->isEmpty()) {
        txtdni->setText(*dni);
        salir_dni();
    }
    return true;
}

// Refreshes the clock labels every second, and also the date and time to be stored until a
// correction begins.
void frm_registro_asistencia::tic() {
    const QDateTime ahora = zv::ahora_estacion();
    lblreloj->setText(ahora.toString(QStringLiteral("HH:mm:ss")));
    lblfecha->setText(QString::fromLatin1(kDias[ahora.date().dayOfWeek() - 1]) + QStringLiteral(", ") +
                      procedimientos::sistema().fecha_larga(ahora.date()).toUpper());
    lblreloj->setVisible(true);
    lblfecha->setVisible(true);
    // After F3 the boxes belong to the user; only the labels keep running.
    if (manual_) return;
    txtfecha->setText(ahora.date().toString(QStringLiteral("dd/MM/yyyy")));
    txthora->setText(hhmm(ahora));
}

// Corrections cannot be turned off again in this form: nothing sets manual_ back once the boxes
// are enabled.
void frm_registro_asistencia::correccion() {
    manual_ = true;
    txtfecha->setEnabled(true);
    txthora->setEnabled(true);
}

// Acts only on a full eight-character DNI and only while the box is enabled. A failed query leaves
// the box open for another try.
void frm_registro_asistencia::salir_dni() {
    if (!txtdni->isEnabled() || txtdni->text().trimmed().size() != 8) return;
    const auto p = DiaAsistencia::personal(txtdni->text());
    if (!p) return;
    txtdni->setEnabled(false);
    // encontrado_ is what the later steps rely on: while it is false, cargar_evento and registrar
    // do nothing.
    encontrado_ = p->valido();
    lblnombre->setText(encontrado_ ? DiaAsistencia::nombre(*p) : QString());
    cargar_evento();
}

// Runs after the person is loaded and again whenever the date box loses focus, so a corrected date
// gets its own event.
void frm_registro_asistencia::cargar_evento() {
    if (!encontrado_) return;
    const QDate dia = QDate::fromString(txtfecha->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    const auto f = dia.isValid() ? DiaAsistencia::fila(txtdni->text(), dia) : std::nullopt;
    if (!f) return;
    // An earlier date may have disabled the button because its day was complete, so it is enabled
    // before the new day is judged.
    btnregistrar->setEnabled(true);
    if (!f->valido()) {
        evento_ = QStringLiteral("I");
        lblevento->setText(QStringLiteral("INGRESO"));
    } else if (texto(*f, "horsalida").isEmpty()) {
        evento_ = QStringLiteral("S");
        lblevento->setText(QStringLiteral("SALIDA"));
    } else {
        // With both hours stored nothing is left to record; the empty event also makes registrar
        // return early.
        evento_.clear();
        lblevento->setText(QStringLiteral("REGISTRO EFECTUADO"));
        btnregistrar->setEnabled(false);
    }
}

// Uses the day in the date box, which may be a corrected one. The date must parse and the time
// must pass validar before anything is written.
void frm_registro_asistencia::registrar() {
    if (!encontrado_ || evento_.isEmpty()) return;
    const QDate dia = QDate::fromString(txtfecha->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid() || !txthora->validar()) return;
    const bool ingreso = evento_ == QLatin1String("I");
    if (!DiaAsistencia::registrar(txtdni->text(), dia, ingreso, txthora->text())) return;
    reloj->stop();
    zv::mensajes().aviso(ingreso ? QStringLiteral("Se registro el ingreso") : QStringLiteral("Se registro su salida"));
    cerrar();
}

// ---------------------------------------------------------------- frm_regasistencia

frm_regasistencia::frm_regasistencia(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Registro de Asistencia"));
    txtdni = con_nombre(new ui::txt(this), "txtdni");
    txtdni->setMaxLength(8);
    txtnombres = con_nombre(new ui::txt(this), "txtnombres");
    solo_lectura(txtnombres);
    txtfecha = con_nombre(new ui::txt(this), "txtfecha");
    txtfecha->setReadOnly(true);
    txtfecha->setFocusPolicy(Qt::NoFocus);
    cmbhora = con_nombre(new ui::cmb(this), "cmbhora");
    cmbminuto = con_nombre(new ui::cmb(this), "cmbminuto");
    // Captions and values have two digits, so hour 7 is "07" and matches the "HH" text that init
    // selects.
    for (int h = 0; h < 24; ++h) cmbhora->agregar(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')), QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    for (int m = 0; m < 60; ++m) cmbminuto->agregar(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    cmbevento = con_nombre(new ui::cmb(this), "cmbevento");
    cmbevento->agregar(QStringLiteral("INGRESO"), QStringLiteral("I"));
    cmbevento->agregar(QStringLiteral("SALIDA"), QStringLiteral("S"));
    cmbevento->setCurrentIndex(-1);
    // The event is never chosen by hand; decidir_evento sets it from the stored row.
    cmbevento->setEnabled(false);
    btnanterior = con_nombre(new ui::btn(QStringLiteral("<"), this), "btnanterior");
    btnsiguiente = con_nombre(new ui::btn(QStringLiteral(">"), this), "btnsiguiente");
    btnanterior->setVisible(false);
    btnsiguiente->setVisible(false);
    btnregistrar = con_nombre(new ui::btn(QStringLiteral("&Registrar"), this), "btnregistrar");
    btnregistrar->setFocusPolicy(Qt::NoFocus);
    connect(txtdni, &ui::txt::perdio_foco, this, &frm_regasistencia::salir_dni);
    connect(btnanterior, &QPushButton::clicked, this, [this] { mover_fecha(-1); });
    connect(btnsiguiente, &QPushButton::clicked, this, [this] { mover_fecha(1); });
    connect(btnregistrar, &QPushButton::clicked, this, &frm_regasistencia::registrar);
    // The shortcut needs the focus in the date box, which takes none until salir_dni has accepted
    // a person. Corrections are therefore out of reach before that.
    auto* s = new QShortcut(QKeySequence(Qt::Key_F3), txtfecha);
    s->setContext(Qt::WidgetShortcut);
    connect(s, &QShortcut::activated, this, &frm_regasistencia::correccion);
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Doc. Identidad"), this), 0, 0);
    g->addWidget(txtdni, 0, 1, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Nombres"), this), 1, 0);
    g->addWidget(txtnombres, 1, 1, 1, 4);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fecha"), this), 2, 0);
    g->addWidget(btnanterior, 2, 1);
    g->addWidget(txtfecha, 2, 2);
    g->addWidget(btnsiguiente, 2, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Hora"), this), 3, 0);
    g->addWidget(cmbhora, 3, 1, 1, 2);
    g->addWidget(cmbminuto, 3, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Evento"), this), 4, 0);
    g->addWidget(cmbevento, 4, 1, 1, 3);
    g->setColumnStretch(4, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    resize(460, 230);
}

bool frm_regasistencia::init(const ui::Argumentos& args) {
    // The flag keeps the screen from rebuilding the menu when it closes.
    if (!args.empty() && args.at(0).es_numero() && args.at(0).entero() != 0) set_reconstruye_menu(false);
    // One reading of the clock supplies the day, hour and minutes. No timer runs here, so the time
    // to be stored is that of opening the screen unless it is corrected.
    const QDateTime ahora = zv::ahora_estacion();
    dia_ = ahora.date();
    txtfecha->setText(dia_.toString(QStringLiteral("dd/MM/yyyy")));
    cmbhora->set_value(ahora.toString(QStringLiteral("HH")));
    cmbminuto->set_value(ahora.toString(QStringLiteral("mm")));
    cmbhora->setEnabled(false);
    cmbminuto->setEnabled(false);
    return true;
}

// Once a person is accepted, cargado_ makes later focus changes return at once, so the lookup is
// not repeated.
void frm_regasistencia::salir_dni() {
    if (cargado_) return;
    const QString dni = txtdni->text().trimmed();
    if (dni.size() != 8) {
        txtdni->setFocus();
        return;
    }
    const auto p = DiaAsistencia::personal(dni);
    if (!p) return;
    // Clears the box and returns the focus to it, so the next attempt starts empty.
    auto rehusar = [this](const char* m) {
        zv::mensajes().aviso(QString::fromUtf8(m));
        txtdni->clear();
        txtdni->setFocus();
    };
    if (!p->valido()) return rehusar("El Dni Ingresado no esta registrado");
    if (p->get(QStringLiteral("regasistencia")).entero() != 1)
        return rehusar("La Persona no requiere registrar asistencia");
    txtnombres->setText(DiaAsistencia::nombre(*p));
    cargado_ = true;
    // Opens the rest of the form to the keyboard; the date box needs focus for its F3 shortcut to
    // work.
    txtfecha->setFocusPolicy(Qt::StrongFocus);
    btnregistrar->setFocusPolicy(Qt::StrongFocus);
    decidir_evento();
}

// Depends on both the DNI and dia_, so it runs after the person is loaded and after each change of
// day. A stored row selects exit, no row selects entry.
void frm_regasistencia::decidir_evento() {
    const auto f = DiaAsistencia::fila(txtdni->text(), dia_);
    if (!f) return;
    cmbevento->set_value(f->valido() ? QStringLiteral("S") : QStringLiteral("I"));
}

// Switches correction mode on and off, using the visibility of the arrow button as its state.
// Turning it off locks the controls but keeps the day and time already picked.
void frm_regasistencia::correccion() {
    const bool si = !btnanterior->isVisible();
    btnanterior->setVisible(si);
    btnsiguiente->setVisible(si);
    cmbhora->setEnabled(si);
    cmbminuto->setEnabled(si);
}

// dia_ holds the day that is stored and the box only displays it, so both are updated together.
// addDays crosses month ends: one day back from the 1st gives the last day of the previous month.
void frm_regasistencia::mover_fecha(int dias) {
    dia_ = dia_.addDays(dias);
    txtfecha->setText(dia_.toString(QStringLiteral("dd/MM/yyyy")));
    if (cargado_) decidir_evento();
}

void frm_regasistencia::registrar() {
    if (!cargado_ || cmbevento->value().isEmpty()) return;
    // The combos hold only valid two-digit values, so the result has the form "07:05" and needs no
    // further check.
    const QString hora = cmbhora->value() + QLatin1Char(':') + cmbminuto->value();
    if (!DiaAsistencia::registrar(txtdni->text(), dia_, cmbevento->value() == QLatin1String("I"), hora)) return;
    zv::mensajes().aviso(QStringLiteral("Registro de Asistencia Grabado"));
    cerrar();
}

// ---------------------------------------------------------------- frm_reg_asistencia

frm_reg_asistencia::frm_reg_asistencia(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    txtdni = con_nombre(new ui::txt(this), "txtdni");
    txtdni->setInputMask(QStringLiteral("99999999"));
    txtnombre = con_nombre(new ui::txt(this), "txtnombre");
    txtevento = con_nombre(new ui::txt(this), "txtevento");
    txtfecha = con_nombre(new ui::txt(this), "txtfecha");
    txthora = con_nombre(new ui::txt(this), "txthora");
    for (ui::txt* t : {txtnombre, txtevento, txtfecha, txthora}) solo_lectura(t);
    btnregistrar = con_nombre(new ui::btn(QStringLiteral("&Registrar"), this), "btnregistrar");
    reloj = new ui::crono(this);
    reloj->setInterval(1000);
    connect(reloj, &QTimer::timeout, this, &frm_reg_asistencia::tic);
    connect(txtdni, &ui::txt::perdio_foco, this, &frm_reg_asistencia::salir_dni);
    auto* g = rejilla(this, {{"Dni: ", txtdni},
                             {"Apellidos y Nombres", txtnombre},
                             {"Evento:", txtevento},
                             {"Hora:", txthora},
                             {"Fecha:", txtfecha}});
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    resize(440, 220);
}

// A user's DNI goes through the same check as a typed one; when the user has none, the box stays
// enabled for typing.
bool frm_reg_asistencia::init(const ui::Argumentos& args) {
    const QString usuario = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (usuario.isEmpty()) return true;
    const auto dni = dni_de_usuario(usuario);
    if (!dni) return false;
    txtdni->setText(*dni);
    salir_dni();
    return true;
}

// Ignores incomplete numbers and repeated calls after loading. A person who is missing or has
// attendance control off is refused with a notice, and the box stays enabled.
void frm_reg_asistencia::salir_dni() {
    const QString dni = txtdni->text().trimmed();
    if (!txtdni->isEnabled() || dni.size() != 8) return;
    const auto p = DiaAsistencia::personal(dni);
    if (!p) return;
    if (!p->valido() || p->get(QStringLiteral("regasistencia")).entero() != 1) {
        zv::mensajes().aviso(p->valido() ? QStringLiteral("No configura registro de asistencia")
                                         : QStringLiteral("El dni ingresaod no esta registrado"));
        txtdni->setFocus();
        return;
    }
    txtdni->setEnabled(false);
    txtnombre->setText(DiaAsistencia::nombre(*p));
    txtfecha->setText(zv::ahora_estacion().date().toString(QStringLiteral("dd/MM/yyyy")));
    // Shows the time at once; the timer alone would leave the box empty for its first second.
    tic();
    reloj->start();
}

void frm_reg_asistencia::tic() { txthora->setText(zv::ahora_estacion().toString(QStringLiteral("HH:mm:ss"))); }

}  // namespace members
