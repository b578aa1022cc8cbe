/*
 * Lists the assemblies and edits them, and opens the screens for printing, attendance and fines on
 * the selected one. The list passes an identifier to each screen and, when the editor or the fines
 * screen reports a change, reads everything again and returns to the same assembly. The editor
 * answers through retorno, which holds "X" from init until a save succeeds and the saved
 * identifier after that. Its init has to run before grabar, since it leaves accion and estado_
 * set, and these decide between insert and update and which state is stored.
 */
#include "members/frm_asambleas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace members {

using datos::Generales;
using zv::Valor;

namespace {

// Loading goes the other way, position plus one: "C" is at position 2 and selects option 3,
// "Charla". Option 0 is left for no choice, so the letters must keep the order in which the editor
// adds its options.
const char* const kTipos = "OECV";  // option n is kTipos[n - 1]

}  // namespace

// ---------------------------------------------------------------- list

frm_asamblea_listado::frm_asamblea_listado(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Listado de Asambleas Registradas"));
    grdasambleas = con_nombre(new ui::grddatos(this), "grdasambleas");
    btnnuevo1 = con_nombre(new ui::btnnuevo(this), "btnnuevo1");
    btneditar1 = con_nombre(new ui::btneditar(this), "btneditar1");
    btnimprimir = con_nombre(new ui::btn(QStringLiteral("&Imprimir Listado"), this), "btnimprimir");
    btnasistencia = con_nombre(new ui::btn(QStringLiteral("&Registro Asistencia"), this), "btnasistencia");
    btncerrar = con_nombre(new ui::btn(QStringLiteral("C&errar Asistencia"), this), "btncerrar");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(btnnuevo1, &QPushButton::clicked, this, [this] { abrir_editor(QString()); });
    connect(btneditar1, &QPushButton::clicked, this, [this] { abrir_editor(id_actual()); });
    // A double click presses the edit button instead of calling the editor, so both take one path
    // and a disabled button would stop both.
    connect(grdasambleas, &QAbstractItemView::doubleClicked, btneditar1, &QPushButton::click);
    connect(btnimprimir, &QPushButton::clicked, this, [this] {
        // Printing, attendance and closing ask for an open assembly at the moment of the click,
        // since the current row can change at any time. The test also fails when there is no row,
        // so the identifier passed on belongs to a real one.
        if (!abierta_actual()) {
            zv::mensajes().aviso(QStringLiteral("No se puede imprimir listado de la asamblea seleccionada"));
            return;
        }
        ui::abrir_pantalla(QStringLiteral("frm_lista_socios_asamb"), {Valor(id_actual())}, this);
    });
    connect(btnasistencia, &QPushButton::clicked, this, [this] {
        if (!abierta_actual()) {
            zv::mensajes().aviso(QStringLiteral("No se puede modificar asistencia de la asamblea seleccionada"));
            return;
        }
        ui::abrir_pantalla(QStringLiteral("frm_regasistencia_asamblea"), {Valor(id_actual())}, this);
    });
    connect(btncerrar, &QPushButton::clicked, this, [this] {
        if (!abierta_actual()) {
            zv::mensajes().aviso(QStringLiteral("No se puede modificar asistencia de la asamblea seleccionada"));
            return;
        }
        // Taken once, before the other screen opens, so that the refresh goes back to the assembly
        // that was sent there.
        const QString id = id_actual();
        const Valor r = ui::abrir_pantalla(QStringLiteral("frm_generar_multas"), {Valor(id)}, this);
        // Only an answer of 1 causes a new read; the null test comes first because a screen may
        // close without answering.
        if (!r.es_nulo() && r.entero() == 1) actualizar_grilla(id);
    });
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* botones = new QVBoxLayout;
    for (QWidget* b : {static_cast<QWidget*>(btnnuevo1), static_cast<QWidget*>(btneditar1),
                       static_cast<QWidget*>(btnimprimir), static_cast<QWidget*>(btnasistencia),
                       static_cast<QWidget*>(btncerrar)})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(salir);
    auto* h = new QHBoxLayout(this);
    h->addWidget(grdasambleas, 1);
    h->addLayout(botones);
    resize(760, 420);
}

bool frm_asamblea_listado::init(const ui::Argumentos&) {
    actualizar_grilla();
    return true;
}

// Reads the list anew and goes to the assembly named in actual, or to the first row when actual is
// empty or no longer listed.
void frm_asamblea_listado::actualizar_grilla(const QString& actual) {
    const auto cur = Generales().asamblea_listado();
    // The projection fixes the column positions: 0 identifier, 1 description, 2 state. id_actual
    // and abierta_actual read by those numbers, so a change of order here must be made there too.
    // A null result is shown as an empty list.
    grdasambleas->set_cursor(
        cur ? cur->proyectar({QStringLiteral("id_asamblea"), QStringLiteral("descripcion"), QStringLiteral("estado")})
            : zv::Cursor());
    grdasambleas->set_encabezados({QStringLiteral("Id."), QStringLiteral("Descripción")});
    // The state has no heading and is hidden, but it stays in the cursor for abierta_actual.
    grdasambleas->setColumnHidden(2, true);
    grdasambleas->setColumnWidth(1, 480);
    const int f = actual.isEmpty()
                      ? 0
                      : grdasambleas->cursor().localizar(QStringLiteral("id_asamblea"), Valor(actual));
    grdasambleas->set_fila_actual(f < 0 ? 0 : f);
}

// Empty when no row is current, and frm_regasamblea::init takes an empty identifier as a request
// for a new record.
QString frm_asamblea_listado::id_actual() const {
    const int f = grdasambleas->fila_actual();
    return f < 0 ? QString() : grdasambleas->cursor().valor(f, 0).texto().trimmed();
}

// State 1 is the open one, the same value nuevo_registro gives to a new assembly. No row counts as
// not open.
bool frm_asamblea_listado::abierta_actual() const {
    const int f = grdasambleas->fila_actual();
    return f >= 0 && grdasambleas->cursor().valor(f, 2).entero() == 1;
}

// An empty id asks for a new assembly. The editor answers with the saved identifier, generated or
// not, so the refreshed list can land on a row that was not there before; a cancelled edit leaves
// the grid untouched.
void frm_asamblea_listado::abrir_editor(const QString& id) {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_regasamblea"), {Valor(id)}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    actualizar_grilla(r.texto().trimmed());
}

// ---------------------------------------------------------------- editor

frm_regasamblea::frm_regasamblea(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtid_asamblea = con_nombre(new ui::txt(this), "txtid_asamblea");
    txtid_asamblea->setReadOnly(true);
    txtid_asamblea->setFocusPolicy(Qt::NoFocus);
    opttipo = con_nombre(new ui::opts(this, Qt::Horizontal), "opttipo");
    // Options count from 1 in this order, so a new one needs its letter at the same place in
    // kTipos.
    for (const char* t : {"Ordinaria", "Extraordinaria", "Charla", "Otros"})
        opttipo->agregar_opcion(QString::fromLatin1(t));
    txtdescripcion = con_nombre(new ui::txt(this), "txtdescripcion");
    txtdescripcion->setMaxLength(240);  // the column's width
    cntfecasamblea = con_nombre(new ui::cntfecha(this), "cntfecasamblea");
    txthoraasamble = con_nombre(new ui::txthora(this), "txthoraasamble");
    chkobligaasist = con_nombre(new ui::chk(QStringLiteral("Asistencia Obligatoria"), this), "chkobligaasist");
    txtmontomulta = con_nombre(new ui::txtnumdec(this), "txtmontomulta");
    cmbperiodo1 = con_nombre(new cmbperiodo(this), "cmbperiodo1");
    cntfeclimpago = con_nombre(new ui::cntfecha(this), "cntfeclimpago");
    btngrabar = con_nombre(new ui::btngrabar(this), "btngrabar");
    btncancelar = con_nombre(new ui::btncancelar(this), "btncancelar");

    // clicked answers the user and not a value set by code, which is why nuevo_registro and
    // cargar_registro call aplicar_obligatoria themselves.
    connect(chkobligaasist, &QCheckBox::clicked, this, &frm_regasamblea::aplicar_obligatoria);
    connect(btngrabar, &QPushButton::clicked, this, &frm_regasamblea::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = Valor(QStringLiteral("X"));
        cerrar();
    });

    auto* g = new QGridLayout;
    int fila = 0;
    // Puts a label in column 0 and its control across columns 1 to 3, then moves down a row. Rows
    // with two controls are placed by hand and advance fila with the second one.
    auto par = [&](const QString& etiqueta, QWidget* control) {
        g->addWidget(new ui::etiqueta(etiqueta, this), fila, 0);
        g->addWidget(control, fila++, 1, 1, 3);
    };
    par(QStringLiteral("Id. Registro"), txtid_asamblea);
    par(QStringLiteral("Tipo de Asamblea"), opttipo);
    par(QStringLiteral("Descripción | Titulo de la Asamblea"), txtdescripcion);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fecha y Hora Asamblea"), this), fila, 0);
    g->addWidget(cntfecasamblea, fila, 1);
    g->addWidget(txthoraasamble, fila++, 2);
    g->addWidget(chkobligaasist, fila, 1);
    g->addWidget(txtmontomulta, fila++, 2);
    par(QStringLiteral("Periodo Validar"), cmbperiodo1);
    par(QStringLiteral("Fec. Lim. Pago"), cntfeclimpago);
    g->setColumnStretch(3, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(640, 330);
}

// The answer starts as "X", so closing without a successful save reads as a cancelled edit to the
// list.
bool frm_regasamblea::init(const ui::Argumentos& args) {
    retorno = Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id.isEmpty()) {
        nuevo_registro();
        return true;
    }
    return cargar_registro(id);
}

// Also serves cargar_registro when the identifier asked for does not exist. The box is unticked
// before aplicar_obligatoria, which reads it to clear and disable the fine.
void frm_regasamblea::nuevo_registro() {
    setWindowTitle(QStringLiteral("Registrar Asamblea"));
    accion = QStringLiteral("N");
    estado_ = 1;
    chkobligaasist->set_value(0);
    aplicar_obligatoria();
}

// Answers false only when the query gives no cursor; an identifier without a record turns into a
// new registration. accion becomes "E" just for a record that was really read, so grabar updates
// that one and inserts the rest.
bool frm_regasamblea::cargar_registro(const QString& id) {
    const auto cur = Generales().asamblea_obtener_x_id(id);
    if (!cur) return false;  // the gateway has said why
    if (cur->vacio()) {
        nuevo_registro();
        return true;
    }
    auto v = [&cur](const char* c) { return cur->valor(0, QString::fromLatin1(c)); };
    txtid_asamblea->setText(v("id_asamblea").texto().trimmed());
    // A letter that is not in kTipos gives -1 and leaves nothing selected, so validar will make
    // the user choose.
    const int tipo = QString::fromLatin1(kTipos).indexOf(v("tipo_asamblea").texto().trimmed());
    opttipo->set_value(tipo < 0 ? 0 : tipo + 1);
    txtdescripcion->setText(v("descripcion").texto().trimmed());
    if (v("fecasamblea").fecha().isValid()) cntfecasamblea->mostrar_fecha(v("fecasamblea").fecha());
    txthoraasamble->setText(v("horaasamble").texto().trimmed());
    chkobligaasist->set_value(static_cast<int>(v("obligaasist").entero()));
    // Must come after the tick it reads. The stored fine is loaded after it, because with the box
    // unticked this call sets the amount to zero.
    aplicar_obligatoria();
    txtmontomulta->set_valor(v("montomulta").numero());
    // A year of 1900 or earlier is treated as no date and is not put in the box.
    if (v("feclimpago").fecha().isValid() && v("feclimpago").fecha().year() > 1900)
        cntfeclimpago->mostrar_fecha(v("feclimpago").fecha());
    cmbperiodo1->set_value(v("idperiodo").texto().trimmed());
    // Kept aside because no control shows it; grabar writes it back, so editing does not change
    // the state.
    estado_ = static_cast<int>(v("estado").entero());
    accion = QStringLiteral("E");
    setWindowTitle(QStringLiteral("Edición de Datos de Asamblea"));
    return true;
}

// Unticking loses the amount, and ticking again enables the box at zero, so validar then asks for
// a fine.
void frm_regasamblea::aplicar_obligatoria() {
    const bool si = chkobligaasist->value() == 1;
    if (!si) txtmontomulta->set_valor(zv::Decimal());
    txtmontomulta->setEnabled(si);
}

// The conditions are joined with ||, so checking stops at the first missing item. grabar relies on
// a true answer before it reads the dates and the type letter.
bool frm_regasamblea::validar() {
    const auto falta = falta_dato;
    if (falta(opttipo->value() == 0, opttipo, "Seleccione tipo de asamblea") ||
        falta(txtdescripcion->text().trimmed().isEmpty(), txtdescripcion,
              "Ingrese Descripción y/o Titulo de la Asamblea") ||
        falta(!cntfecasamblea->value(), cntfecasamblea, "Ingrese la fecha de la Asamblea") ||
        falta(txthoraasamble->text().remove(u':').trimmed().isEmpty(), txthoraasamble,
              "Ingrese la hora de la asamblea"))
        return false;
    // The mask alone would store "99:99": the time is checked as the time box checks it.
    if (!txthoraasamble->validar()) {
        txthoraasamble->setFocus();
        return false;
    }
    // The amount is required only with mandatory attendance, but the payment limit is required in
    // both cases, as grabar dereferences it without a further test.
    return !(falta(chkobligaasist->value() == 1 && txtmontomulta->valor().es_cero(), txtmontomulta,
                   "Debe de agregar un monto de multa") ||
             falta(!cntfeclimpago->value(), cntfeclimpago, "Agregue la fecha limite del pagos para habilita"));
}

void frm_regasamblea::grabar() {
    if (!validar()) return;
    const bool nuevo = accion == QLatin1String("N");
    if (nuevo) {
        // The identifier is generated after the checks, so a form turned down by validar does not
        // use one up. An empty one ends the save before anything is written.
        const QString id = procedimientos::sistema().generar_indice(QStringLiteral("GEN11"));
        if (id.isEmpty()) return;
        txtid_asamblea->setText(id);
    }
    entidades::aaaentidadesaaa r(QStringLiteral("gen_asamblea_cab"));
    r.set(QStringLiteral("id_asamblea"), txtid_asamblea->text().trimmed());
    // validar has ruled out option 0, which would read before the start of kTipos. Option 2 takes
    // kTipos[1], the letter "E".
    r.set(QStringLiteral("tipo_asamblea"), QString(QLatin1Char(kTipos[opttipo->value() - 1])));
    r.set(QStringLiteral("fecasamblea"), *cntfecasamblea->value());
    r.set(QStringLiteral("horaasamble"), txthoraasamble->text());
    r.set(QStringLiteral("descripcion"), txtdescripcion->text().trimmed());
    const bool obligatoria = chkobligaasist->value() == 1;
    r.set(QStringLiteral("obligaasist"), obligatoria ? 1 : 0);
    // Zero is written when attendance is optional, even if the disabled box still shows an amount
    // loaded from the record.
    r.set(QStringLiteral("montomulta"), obligatoria ? txtmontomulta->valor() : zv::Decimal());
    r.set(QStringLiteral("idperiodo"), cmbperiodo1->value());
    r.set(QStringLiteral("feclimpago"), *cntfeclimpago->value());
    r.set(QStringLiteral("estado"), estado_);
    const Generales g;
    // A result of zero or less counts as not saved: the editor stays open with its data, and
    // retorno is still "X".
    if ((nuevo ? g.asamblea_insertar(r) : g.asamblea_modificar(r)) <= 0) return;
    retorno = Valor(txtid_asamblea->text().trimmed());
    zv::mensajes().aviso(QStringLiteral("Datos de la Asamblea Grabado"));
    cerrar();
}

}  // namespace members
