/*
 * Gives market stalls to members and takes them back. The control screen lists the current links,
 * opens frm_asigpuesto to add one and ends one by updating its record. An assignment is a single
 * call to Generales::asignar_puesto_socio, whose row brings the data of the link and of the
 * collection order created with it. The older screens share one base class and differ in the
 * Diseno handed to it; after the assignment they go on to a payment screen and close only when it
 * reports success.
 */
#include "members/frm_asignacion_puestos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace members {

using datos::Generales;
using zv::Valor;

namespace {

// Empty when the context has no user. The result goes with each assignment as its last argument.
QString usuario_actual() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

}  // namespace

// ---------------------------------------------------------------- control screen

control_asignacion_puestos::control_asignacion_puestos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Control de Puestos - Socios"));
    optordenar = con_nombre(new ui::opts(this, Qt::Horizontal), "optordenar");
    // Kept in the order of columnas in cargar, which turns the option number into the sort column.
    for (const char* o : {"Id. Puesto", "Cod. Puesto", "Id. Socio", "Apellidos y Nombres"})
        optordenar->agregar_opcion(QString::fromUtf8(o));
    // Set before the grid exists and before cambio is connected, so choosing the first order
    // cannot start a load here; init does the first one.
    optordenar->set_value(1);
    grdasignados = con_nombre(new ui::grddatos(this), "grdasignados");
    btnasignar = con_nombre(new ui::btn(QStringLiteral("&Asignar Puesto"), this), "btnasignar");
    btnliberar = con_nombre(new ui::btn(QStringLiteral("&Liberar Puesto"), this), "btnliberar");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));
    // The lambda drops whatever the signal carries, so cargar runs with its default argument and
    // goes to the first row.
    connect(optordenar, &ui::opts::cambio, this, [this] { cargar(); });
    connect(btnasignar, &QPushButton::clicked, this, &control_asignacion_puestos::asignar);
    connect(btnliberar, &QPushButton::clicked, this, &control_asignacion_puestos::liberar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Ordenar"), this));
    arriba->addWidget(optordenar);
    arriba->addStretch();
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnasignar);
    pie->addWidget(btnliberar);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdasignados, 1);
    v->addLayout(pie);
    resize(760, 460);
}

bool control_asignacion_puestos::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// Reads the links again on each call, even for a change of order, then sorts them in memory and
// looks for the stall named in actual. An empty or unlisted stall falls back to the first row.
void control_asignacion_puestos::cargar(const QString& actual) {
    static const char* const columnas[] = {"id_puesto", "desc_puesto", "id_socio", "socio"};
    const auto cur = Generales().lista_puestos_asignados_socios();
    // Sorting needs a cursor of its own that can be changed; when the query gives none, the grid
    // gets an empty list.
    zv::Cursor filas = cur ? *cur : zv::Cursor();
    const int opcion = optordenar->value();
    // Option 3 sorts by columnas[2], "id_socio". A value outside 1 to 4 falls back to "id_puesto",
    // so the index stays inside the array.
    filas.ordenar({{QString::fromLatin1(columnas[opcion >= 1 && opcion <= 4 ? opcion - 1 : 0])}});
    grdasignados->set_cursor(std::move(filas));
    grdasignados->set_encabezados({QStringLiteral("Id. Puesto"), QStringLiteral("Cod. Puesto"),
                                   QStringLiteral("Id. Socio"), QStringLiteral("Apellidos y Nombres"),
                                   QStringLiteral("Fecha Asigna")});
    // Columns past the five with headings are hidden but remain in the cursor, where liberar reads
    // id_registro by name.
    for (int c = 5; c < grdasignados->modelo().columnCount(); ++c) grdasignados->setColumnHidden(c, true);
    // The row is looked up in the grid's own cursor, because filas has been moved away and the
    // position must be the one after sorting.
    const int f = actual.isEmpty() ? 0 : grdasignados->cursor().localizar(QStringLiteral("id_puesto"), Valor(actual));
    grdasignados->set_fila_actual(f < 0 ? 0 : f);
}

// frm_asigpuesto answers with the stall assigned, which becomes the current row of the refreshed
// list. A cancelled assignment skips the reload.
void control_asignacion_puestos::asignar() {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_asigpuesto"), {}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    cargar(r.texto().trimmed());
}

// A release ends the link only: the stall and the order stay as they are.
void control_asignacion_puestos::liberar() {
    if (!zv::mensajes().preguntar(QStringLiteral("Este proceso liberá el puesto seleccionado del socio, este proceso "
                                                 "es irreversible, ¿Seguro de continuar?"),
                                  QString(), zv::Icono::Ninguno))
        return;
    const int f = grdasignados->fila_actual();
    // Without a current row the identifier is empty, and the test of reg below ends the release if
    // no valid record comes back.
    const QString id = f < 0 ? QString() : grdasignados->cursor().valor(f, QStringLiteral("id_registro")).texto();
    const Generales g;
    // The whole record is read and only two of its fields are changed, so the others are handed
    // back as they were.
    auto reg = g.registro_a_objeto(QStringLiteral("gen_socio_puesto"), id.trimmed());
    if (!reg || !reg->valido()) return;
    // The end date and state 0 go together to mark the link as finished; the record itself is
    // kept.
    reg->set(QStringLiteral("fec_baja"), zv::ahora_estacion().date());
    reg->set(QStringLiteral("estado"), 0);
    if (g.sociopuesto_modificar(*reg) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("El puesto ha sido liberado"));
    cargar();
}

// ---------------------------------------------------------------- assignment screen

frm_asigpuesto::frm_asigpuesto(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Asignación de Puesto - Socio"));
    cntfecha1 = con_nombre(new ui::cntfecha(this), "cntfecha1");
    txtsocio = con_nombre(new ui::txt(this), "txtsocio");
    // Shows the name only. The identifier that gets saved is in id_socio, so the box must not be
    // open to typing.
    txtsocio->setReadOnly(true);
    txtsocio->setFocusPolicy(Qt::NoFocus);
    btnbuscar = con_nombre(new ui::btn(QStringLiteral("..."), this), "btnbuscar");
    btnbuscar->setFixedWidth(30);
    cmbpuesto = con_nombre(new cmbpuestos(this), "cmbpuesto");
    cmbtipo = con_nombre(new ui::cmb(this), "cmbtipo");
    // The letter chosen is passed as it is to asignar_puesto_socio. Nothing is selected at first,
    // so the user has to decide the kind each time.
    cmbtipo->agregar(QStringLiteral("NUEVA ASIGNACION"), QStringLiteral("N"));
    cmbtipo->agregar(QStringLiteral("POR PERMUTA FAMILIAR"), QStringLiteral("P"));
    cmbtipo->agregar(QStringLiteral("POR HERENCIA"), QStringLiteral("H"));
    cmbtipo->setCurrentIndex(-1);
    btnasignar = con_nombre(new ui::btn(QStringLiteral("&Asignar Puesto"), this), "btnasignar");
    btnsalir = con_nombre(new ui::btncancelar(this), "btnsalir");
    btnsalir->setText(QStringLiteral("&Salir"));
    connect(btnbuscar, &QPushButton::clicked, this, &frm_asigpuesto::buscar_socio);
    connect(btnasignar, &QPushButton::clicked, this, &frm_asigpuesto::asignar);
    connect(btnsalir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Fecha"), this), 0, 0);
    g->addWidget(cntfecha1, 0, 1, Qt::AlignLeft);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Socio"), this), 1, 0);
    auto* socio = new QHBoxLayout;
    socio->addWidget(txtsocio, 1);
    socio->addWidget(btnbuscar);
    g->addLayout(socio, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Puesto"), this), 2, 0);
    g->addWidget(cmbpuesto, 2, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo"), this), 3, 0);
    g->addWidget(cmbtipo, 3, 1);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnasignar);
    pie->addWidget(btnsalir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(520, 220);
}

// The answer is "X" until asignar succeeds, which the control screen reads as cancelled. The date
// proposed is today's and can be changed.
bool frm_asigpuesto::init(const ui::Argumentos&) {
    retorno = Valor(QStringLiteral("X"));
    cntfecha1->mostrar_fecha(zv::ahora_estacion().date());
    cmbpuesto->preparar();  // the free stalls as they are when the screen opens
    return true;
}

// The choice is read back from the database before it is accepted. If the search is cancelled or
// the person cannot be read, the member chosen earlier stays.
void frm_asigpuesto::buscar_socio() {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_listado_buscar_persona"), {Valor("S"), Valor(1)}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    const auto cur = Generales().persona_obtener_x_id(r.texto().trimmed());
    if (!cur || cur->vacio()) return;
    // Identifier and name come from the same row and are set together, so the member shown is the
    // one that will be saved.
    id_socio = cur->valor(0, QStringLiteral("id_persona")).texto().trimmed();
    txtsocio->setText(cur->valor(0, QStringLiteral("apepat")).texto().trimmed() + u' ' +
                      cur->valor(0, QStringLiteral("apemat")).texto().trimmed() + QStringLiteral(", ") +
                      cur->valor(0, QStringLiteral("nombres")).texto().trimmed());
}

// The checks on the form come first and stop at the first missing item; the query comes last
// because it needs a chosen member.
bool frm_asigpuesto::validar() {
    if (falta_dato(!cntfecha1->value(), cntfecha1, "Ingrese fecha de registro") ||
        falta_dato(cmbtipo->value().isEmpty(), cmbtipo, "Seleccione Tipo de Asignacion") ||
        falta_dato(id_socio.isEmpty(), btnbuscar, "Seleccione Al socio") ||
        falta_dato(cmbpuesto->value().isEmpty(), cmbpuesto, "Seleccione puesto a asignar"))
        return false;
    const auto activos = Generales().socio_puestos_activos(id_socio);
    // Without an answer it cannot be known whether the member already has a stall, so the
    // assignment does not go on.
    if (!activos) return false;
    // An empty result counts as no stalls. With activos at 0 the assignment goes ahead; with 1 it
    // stops and points at the search button.
    return !falta_dato(!activos->vacio() && activos->valor(0, QStringLiteral("activos")).entero() > 0, btnbuscar,
                       "El Socio ya tiene puestos asignados");
}

// The date of the assignment and the month of the order are separate values: an assignment dated
// 30 April and entered on 2 May keeps its April date, while its order falls in May.
void frm_asigpuesto::asignar() {
    if (!validar()) return;
    // The order belongs to the workstation's month whatever the date of the assignment.
    const auto cur = Generales().asignar_puesto_socio(id_socio, cmbpuesto->value(), cmbtipo->value(),
                                                      *cntfecha1->value(),
                                                      Generales::periodo_de(zv::ahora_estacion().date()),
                                                      usuario_actual());
    if (!cur || cur->vacio()) return;  // the gateway has shown the server's reason; nothing was written
    zv::mensajes().aviso(QStringLiteral("Se asigno correctamente el puesto al socio, se generaró la Orden de Cobro: ") +
                         cur->valor(0, QStringLiteral("serie")).texto().trimmed() + QStringLiteral(" - ") +
                         cur->valor(0, QStringLiteral("correlativo")).texto().trimmed() +
                         QStringLiteral(" la encontrará en Registro de Pago de Recibos"));
    // Set only after the assignment is written; it lets the control screen place itself on the new
    // row.
    retorno = Valor(cmbpuesto->value());
    cerrar();
}

}  // namespace members

// ---------------------------------------------------------------- older assignment screens

namespace members {

// The design is moved into d_ before the body runs, so everything below must read d_ and not d,
// which no longer holds the texts.
frm_asigna_base::frm_asigna_base(Diseno d, QWidget* padre) : ui::form_base(padre), d_(std::move(d)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Asignación de Puesto a Socio"));
    QWidget* caja_fecha = nullptr;
    // The payment screen's name also decides the kind of date box. Just one of txtfecha and
    // cntfecha1 is created here, and init, fecha and asignar find out which by testing the
    // pointers.
    if (d_.pantalla_pago == QLatin1String("frm_procesar_cobro")) {
        txtfecha = con_nombre(new ui::txt(this), "txtfecha");
        txtfecha->setInputMask(QStringLiteral("99/99/9999"));
        caja_fecha = txtfecha;
    } else {
        cntfecha1 = con_nombre(new ui::cntfecha(this), "cntfecha1");
        caja_fecha = cntfecha1;
    }
    cntpersona1 = new cntpersona(this);
    btnbuscar = con_nombre(boton_buscar(this), "btnbuscar");
    cmbpuesto = con_nombre(new cmbpuestos(this), "cmbpuesto");
    txtid_asignacion = con_nombre(new ui::txt(this), "txtid_asignacion");
    txtid_asignacion->setReadOnly(true);
    txtid_asignacion->setFocusPolicy(Qt::NoFocus);
    btnasignar = con_nombre(new ui::btn(QStringLiteral("&Asignar"), this), "btnasignar");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));
    connect(btnbuscar, &QPushButton::clicked, this, &frm_asigna_base::buscar_socio);
    connect(btnasignar, &QPushButton::clicked, this, &frm_asigna_base::asignar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Asignación"), this), 0, 0);
    g->addWidget(txtid_asignacion, 0, 1, Qt::AlignLeft);
    g->addWidget(new ui::etiqueta(d_.etiqueta_fecha, this), 1, 0);
    g->addWidget(caja_fecha, 1, 1, Qt::AlignLeft);
    g->addWidget(new ui::etiqueta(d_.etiqueta_socio, this), 2, 0, Qt::AlignTop);
    auto* socio = new QHBoxLayout;
    socio->addWidget(cntpersona1, 1);
    socio->addWidget(btnbuscar, 0, Qt::AlignTop);
    g->addLayout(socio, 2, 1);
    g->addWidget(new ui::etiqueta(d_.etiqueta_puesto, this), 3, 0);
    g->addWidget(cmbpuesto, 3, 1);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnasignar);
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(640, 260);
}

// Only a design that answers with the stall starts from "X"; the other leaves retorno alone from
// beginning to end. The stall list is prepared here, on opening, and not in the constructor.
bool frm_asigna_base::init(const ui::Argumentos&) {
    if (d_.contesta_puesto) retorno = Valor(QStringLiteral("X"));
    const QDate hoy = zv::ahora_estacion().date();
    if (cntfecha1) cntfecha1->mostrar_fecha(hoy);
    // Written with two-digit day and month to fill the 99/99/9999 mask, and in the same format
    // fecha uses to read it back.
    if (txtfecha) txtfecha->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    cmbpuesto->preparar();
    return true;
}

// Gives one kind of result for both date boxes. The masked box accepts any digits, so the text is
// parsed: 31/02 of any year is not a date and gives nullopt, as does a half-filled box.
std::optional<QDate> frm_asigna_base::fecha() const {
    if (cntfecha1) return cntfecha1->value();
    const QDate f = QDate::fromString(txtfecha->text(), QStringLiteral("dd/MM/yyyy"));
    return f.isValid() ? std::optional<QDate>(f) : std::nullopt;
}

// The person box is emptied first; a search closed without a choice leaves it empty.
void frm_asigna_base::buscar_socio() {
    cntpersona1->limipar_datos();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_listado_buscar_persona"), d_.busqueda, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    // The identifier has to be in place before cargar_persona, which searches by it.
    cntpersona1->id_persona = r.texto().trimmed();
    cntpersona1->cargar_persona();
}

// Writes the assignment first and asks for payment afterwards, so by the time the payment screen
// opens the link and its order already exist.
void frm_asigna_base::asignar() {
    const std::optional<QDate> f = fecha();
    // Tests the box and not id_persona, because the box is filled only once the person has really
    // been read.
    if (falta_dato(cntpersona1->txtIdPersona->text().trimmed().isEmpty(), btnbuscar, "Seleccione Socio Activo") ||
        falta_dato(cmbpuesto->value().isEmpty(), cmbpuesto, "Seleccione Puesto"))
        return;
    // The cast gives both branches a common type, as the two date boxes are of different classes.
    // Past this line f holds a date and can be dereferenced.
    if (falta_dato(!f, cntfecha1 ? static_cast<QWidget*>(cntfecha1) : txtfecha, "Ingrese fecha de registro")) return;
    // The order belongs to the month of the assignment date.
    const auto cur = Generales().asignar_puesto_socio(cntpersona1->txtIdPersona->text().trimmed(), cmbpuesto->value(),
                                                      QStringLiteral("A"), *f, Generales::periodo_de(*f),
                                                      usuario_actual());
    if (!cur || cur->vacio()) return;  // the gateway has shown the server's reason; nothing was written
    // Shown before the payment screen opens, so the number of the assignment stays in view
    // whatever the payment answers.
    txtid_asignacion->setText(cur->valor(0, QStringLiteral("id_registro")).texto().trimmed());
    const QString orden = cur->valor(0, QStringLiteral("id_recibo")).texto().trimmed();
    // The payment screen receives the identifier of the order just created, taken from the same
    // row as the assignment.
    const Valor pago = ui::abrir_pantalla(d_.pantalla_pago, {Valor(orden)}, this);
    // Only the text "S" counts as paid. The type is tested first because the answer may be
    // something other than text; without an "S" the screen stays open and gives no notice.
    if (!(pago.es_texto() && pago.texto().trimmed() == QLatin1String("S"))) return;
    zv::mensajes().aviso(QStringLiteral("Asignación de Puesto Efectuada"));
    // The stall is reported only after payment, so a caller of this kind of screen sees "X" until
    // then.
    if (d_.contesta_puesto) retorno = Valor(cmbpuesto->value());
    cerrar();
}

// Uses the date control, since its payment screen is not frm_procesar_cobro, and the final true
// makes it answer with the stall assigned.
frm_asigna_puesto::frm_asigna_puesto(QWidget* padre)
    : frm_asigna_base({QStringLiteral("Fecha de Asignación"), QStringLiteral("Socio"),
                       QStringLiteral("Seleccione Puesto"), {Valor("S"), Valor(1)},
                       QStringLiteral("frm_generar_comprobante_pago"), true},
                      padre) {}

// Naming frm_procesar_cobro brings the masked text box for the date. Its member search gets one
// argument where the other design passes two, and the final false means the caller receives no
// stall.
frm_asigna_socio_puesto::frm_asigna_socio_puesto(QWidget* padre)
    : frm_asigna_base({QStringLiteral("Fecha Asignación"), QStringLiteral("Socio"),
                       QStringLiteral("Seleccione Puesto a Asignar"), {Valor("S")},
                       QStringLiteral("frm_procesar_cobro"), false},
                      padre) {}

}  // namespace members
