/*
 * Lists the stalls in a grid and edits one of them in a modal form, with helper functions for
 * filling combo boxes, checking fields and saving a stall. The list passes an id to the editor, or
 * an empty text for a new stall, and refreshes on the id that comes back unless it is "X" or
 * false. Electricity and water follow the same rules: the connection box controls the meter kind,
 * and the meter kind controls the meter state. User clicks and the loading of a record both go
 * through those two rules, so their order matters in both cases. Saving goes through
 * grabar_puesto, which draws the id before the record is filled.
 */
#include "members/frm_puestos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace members {

using datos::Generales;
using zv::Valor;

// Each entry pairs the text shown with the code that is stored. aplicar_tipo and cargar_registro
// compare against "MP", so that code cannot change here alone. With con_externo false the "ME"
// choice is left out.
void llenar_medidores(ui::cmb* c, bool con_externo) {
    c->agregar(QStringLiteral("MEDIDOR COOPERATIVA"), QStringLiteral("MP"));
    if (con_externo) c->agregar(QStringLiteral("MEDIDOR EXTERNO"), QStringLiteral("ME"));
    c->agregar(QStringLiteral("SIN MEDIDOR"), QStringLiteral("SM"));
    // A combo box selects its first item as soon as one is added, so the reset to "nothing chosen"
    // has to come last. validar relies on it to notice a kind that was not picked.
    c->setCurrentIndex(-1);
}

// The codes "ER" and "MD" are what goes into tipo_puerta. The box starts with nothing chosen, and
// validar insists on a choice.
void llenar_puertas(ui::cmb* c) {
    c->agregar(QStringLiteral("PUERTA ENRROLABLE"), QStringLiteral("ER"));
    c->agregar(QStringLiteral("PUERTA MADERA ABATIBLE"), QStringLiteral("MD"));
    c->setCurrentIndex(-1);
}

// The codes "N", "A" and "B" are stored in tgrasa. Nothing is preselected, and the stall editor
// accepts the form without a choice here.
void llenar_trampa_grasa(ui::cmb* c) {
    c->agregar(QStringLiteral("NO AFECTO A PAGO"), QStringLiteral("N"));
    c->agregar(QStringLiteral("PAGO DE TARIFA 01"), QStringLiteral("A"));
    c->agregar(QStringLiteral("PAGO DE TARIFA 02"), QStringLiteral("B"));
    c->setCurrentIndex(-1);
}

// Returns falla unchanged and, when it is true, also shows the message and moves the focus to the
// field. That makes it fit into a chain of ||, where the first failing check ends the chain. The
// person form uses it as well.
bool falta_dato(bool falla, QWidget* campo, const char* mensaje) {
    if (!falla) return false;
    // The messages hold accented letters, as in "Código", so they are read as UTF-8.
    zv::mensajes().aviso(QString::fromUtf8(mensaje));
    campo->setFocus();
    return true;
}

// Common save path for a stall form: llenar copies that form's fields into the record, and the two
// member pointers name the gateway methods for insert and update. Returns true only when the
// gateway gives a number above 0; the caller shows the success message and closes the form.
bool grabar_puesto(bool nuevo, ui::txt* id, const std::function<void(zv::Registro&)>& llenar,
                   int (Generales::*insertar)(const zv::Registro&) const,
                   int (Generales::*modificar)(const zv::Registro&) const) {
    if (nuevo) {
        const QString nuevo_id = procedimientos::sistema().generar_indice(QStringLiteral("GEN04"));
        // Without an index nothing is written and the form stays open.
        if (nuevo_id.isEmpty()) return false;
        // The id goes into the box before llenar runs, because llenar reads it from there; the
        // other way round the record would be inserted without its new id.
        id->setText(nuevo_id);
    }
    entidades::aaaentidadesaaa reg(QStringLiteral("gen_puestos"));
    llenar(reg);
    const Generales g;
    // Picks one of the two methods and calls it on g. An update uses the id already in the box.
    return (g.*(nuevo ? insertar : modificar))(reg) > 0;
}

// Upper limit for the number of stalls, from parameter "gen10". A value of 25 gives 25, 1500 is
// cut to 999, and 0 or a negative number gives the default of 99. The cut is made in long long,
// before the cast, so a huge value cannot overflow the int.
int maximo_puestos() {
    const long long n = procedimientos::parametros().numero(QStringLiteral("gen10")).a_entero();
    return n >= 1 ? static_cast<int>(qMin(n, 999LL)) : 99;
}

namespace {

// Connection box rule: unticked, no meter kind and "No Funcional", both locked; ticked, both open,
// no kind and no state chosen.
void aplicar_conexion(ui::chk* conexion, ui::cmb* tipo, ui::opts* estado) {
    const bool si = conexion->value() == 1;
    // The kind is cleared on ticking as well as on unticking, so a kind chosen earlier is lost
    // when the box is switched off and on again.
    tipo->setCurrentIndex(-1);
    tipo->setEnabled(si);
    estado->setEnabled(si);
    // State 0 is "none chosen" and 2 is "No Funcional", following the order of the options in
    // opciones_estado.
    estado->set_value(si ? 0 : 2);
}

// Meter kind rule: "MP" leaves the state to the user; an outside meter or none does not work here.
void aplicar_tipo(ui::cmb* tipo, ui::opts* estado) {
    // With no kind chosen, the state stays as aplicar_conexion left it.
    if (tipo->value().isEmpty()) return;
    const bool propio = tipo->value() == QLatin1String("MP");
    // For "MP" the state is reset to none even if one was chosen before, so a caller that has a
    // stored state must set it after this call.
    estado->set_value(propio ? 0 : 2);
    estado->setEnabled(propio);
}

// The order gives the values used throughout the form: 1 is "Funcional", 2 is "No Funcional" and 0
// is none. Both meters use this helper, so their values mean the same.
ui::opts* opciones_estado(QWidget* padre, const char* nombre) {
    auto* o = con_nombre(new ui::opts(padre, Qt::Horizontal), nombre);
    o->agregar_opcion(QStringLiteral("Funcional"));
    o->agregar_opcion(QStringLiteral("No Funcional"));
    return o;
}

}  // namespace

// ---------------------------------------------------------------- list

frm_puestos_listado::frm_puestos_listado(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Listado de Puestos"));
    cmbordenar = con_nombre(new ui::cmb(this), "cmbordenar");
    // The stored code of each entry is the column name that actualizar_grilla hands to ordenar, so
    // it must match a column of the projection there.
    cmbordenar->agregar(QStringLiteral("Id. Puesto"), QStringLiteral("id_puesto"));
    cmbordenar->agregar(QStringLiteral("Código Interno"), QStringLiteral("codinterno"));
    cmbordenar->setCurrentIndex(0);
    grdpuestos = con_nombre(new ui::grddatos(this), "grdpuestos");
    btnnuevo1 = con_nombre(new ui::btnnuevo(this), "btnnuevo1");
    btneditar1 = con_nombre(new ui::btneditar(this), "btneditar1");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    // The id of the current stall is read before the grid is rebuilt, so the cursor stays on the
    // same stall after it moves to another row in the new order.
    connect(cmbordenar, &ui::cmb::click, this, [this] {
        const int f = grdpuestos->fila_actual();
        actualizar_grilla(f < 0 ? QString() : grdpuestos->cursor().valor(f, 0).texto().trimmed());
    });
    connect(btnnuevo1, &QPushButton::clicked, this, [this] { abrir_editor(QString()); });
    connect(btneditar1, &QPushButton::clicked, this, [this] {
        const int f = grdpuestos->fila_actual();
        // Column 0 is id_puesto. With no current row the id is empty and the editor opens for a
        // new stall.
        abrir_editor(f < 0 ? QString() : grdpuestos->cursor().valor(f, 0).texto().trimmed());
    });
    connect(grdpuestos, &QAbstractItemView::doubleClicked, btneditar1, &QPushButton::click);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Ordenar por"), this));
    arriba->addWidget(cmbordenar);
    arriba->addStretch();
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnnuevo1);
    pie->addWidget(btneditar1);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdpuestos, 1);
    v->addLayout(pie);
    resize(820, 460);
}

bool frm_puestos_listado::init(const ui::Argumentos&) {
    actualizar_grilla();
    return true;
}

// Reloads the stalls, sorts them by the chosen column and puts the cursor on the id in actual, or
// on row 0 when that id is empty or not found.
void frm_puestos_listado::actualizar_grilla(const QString& actual) {
    const auto cur = Generales().puesto_listado();
    // The projection fixes the column order that the headings, the tick columns and the decimals
    // below refer to by position. When the query gives no cursor, an empty one takes its place.
    zv::Cursor filas =
        cur ? cur->proyectar(
                  {QStringLiteral("id_puesto"), QStringLiteral("codinterno"), QStringLiteral("categoria"),
                   QStringLiteral("nummet2"), QStringLiteral("numambientes"), QStringLiteral("cnxelect"),
                   QStringLiteral("cnxagua"), QStringLiteral("alqmesa"), QStringLiteral("cnxcable")})
            : zv::Cursor();
    const QString orden = cmbordenar->value();
    if (!orden.isEmpty()) filas.ordenar({{orden}});
    // Everything that changes filas comes before this move; from here on the rows are read through
    // the grid's own cursor.
    grdpuestos->set_cursor(std::move(filas));
    grdpuestos->set_encabezados({QStringLiteral("Id. Puesto"), QStringLiteral("Cod. Interno"),
                                 QStringLiteral("Categoria"), QStringLiteral("Mt2"),
                                 QStringLiteral("Num. Ambientes"), QStringLiteral("Conexión Electrica"),
                                 QStringLiteral("Conexion Agua"), QStringLiteral("Alquiler Mesas"),
                                 QStringLiteral("Conexion Cable")});
    // Columns 5 to 8 are cnxelect, cnxagua, alqmesa and cnxcable, flags shown as ticks.
    for (int c = 5; c <= 8; ++c) grdpuestos->modelo().set_columna_check(c);
    // Column 3 is nummet2, shown with two decimals: 12.5 appears as 12.50.
    grdpuestos->modelo().set_decimales(3, 2);
    const int f =
        actual.isEmpty() ? 0 : grdpuestos->cursor().localizar(QStringLiteral("id_puesto"), Valor(actual));
    grdpuestos->set_fila_actual(f < 0 ? 0 : f);
}

// "X" or a false value means nothing was saved, so the grid keeps its rows and position. Otherwise
// the result is the id of the saved stall.
void frm_puestos_listado::abrir_editor(const QString& id) {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_puestos_dato"), {Valor(id)}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    actualizar_grilla(r.texto().trimmed());
}

// ---------------------------------------------------------------- editor

frm_puestos_dato::frm_puestos_dato(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtid_puesto = con_nombre(new ui::txt(this), "txtid_puesto");
    // Filled by cargar_registro or by grabar_puesto, never by the user.
    txtid_puesto->setReadOnly(true);
    txtid_puesto->setFocusPolicy(Qt::NoFocus);
    txtcodinterno = con_nombre(new ui::txt(this), "txtcodinterno");
    txtcodinterno->setMaxLength(20);
    cmbcategoria1 = con_nombre(new cmbcategoria(this), "cmbcategoria");
    txtnummet2 = con_nombre(new ui::txtnumdec(this), "txtnummet2");
    chkcnxelect =
        con_nombre(new ui::chk(QStringLiteral("Conexión de Electrica Instalada"), this), "chkcnxelect");
    cmbmedluz = con_nombre(new ui::cmb(this), "cmbmedluz");
    llenar_medidores(cmbmedluz, true);
    optmlfunciona = opciones_estado(this, "optmlfunciona");
    chkcnxagua =
        con_nombre(new ui::chk(QStringLiteral("Conexión de Agua y Desagüe Instalada"), this), "chkcnxagua");
    cmbmedagua = con_nombre(new ui::cmb(this), "cmbmedagua");
    llenar_medidores(cmbmedagua, true);
    optmafunciona = opciones_estado(this, "optmafunciona");
    edtdescripcion = con_nombre(new ui::edtlargo(this), "edtdescripcion");
    edtdescripcion->set_maximo(kDescripcionPuesto);
    cmbtipo_puerta = con_nombre(new ui::cmb(this), "cmbtipo_puerta");
    llenar_puertas(cmbtipo_puerta);
    cmbestparedes = con_nombre(new cmbestpared(this), "cmbestparedes");
    cmbestpiso = con_nombre(new cmbpisos(this), "cmbestpiso");
    chkcnxcable =
        con_nombre(new ui::chk(QStringLiteral("Cuenta con Conexión de Cable"), this), "chkcnxcable");
    chkalqmesa =
        con_nombre(new ui::chk(QStringLiteral("Habilitado para Alquiler de Mesas"), this), "chkalqmesa");
    spnnumpuesto = con_nombre(new QSpinBox(this), "spnnumpuesto");
    // The lower bound of 1 means that a stall record always counts at least one stall; the upper
    // bound is read once, when the form is built.
    spnnumpuesto->setRange(1, maximo_puestos());
    cmbtgrasa = con_nombre(new ui::cmb(this), "cmbtgrasa");
    llenar_trampa_grasa(cmbtgrasa);
    spnnumambientes = con_nombre(new ui::cont(this), "spnnumambientes");
    btngrabar = con_nombre(new ui::btngrabar(this), "btngrabar");
    btncancelar = con_nombre(new ui::btncancelar(this), "btncancelar");

    // clicked comes from a user action and not from setChecked, so code that sets the box itself
    // must call aplicar_conexion afterwards, as nuevo_registro and cargar_registro do.
    connect(chkcnxelect, &QCheckBox::clicked, this,
            [this] { aplicar_conexion(chkcnxelect, cmbmedluz, optmlfunciona); });
    connect(chkcnxagua, &QCheckBox::clicked, this,
            [this] { aplicar_conexion(chkcnxagua, cmbmedagua, optmafunciona); });
    // Choosing a kind sets the state again, so picking "ME" after "MP" switches to "No Funcional"
    // and locks it.
    connect(cmbmedluz, &ui::cmb::click, this, [this] { aplicar_tipo(cmbmedluz, optmlfunciona); });
    connect(cmbmedagua, &ui::cmb::click, this, [this] { aplicar_tipo(cmbmedagua, optmafunciona); });
    // The description takes no focus while the square metres are 0.
    connect(txtnummet2, &QLineEdit::textChanged, this, [this] {
        // NoFocus keeps out both the mouse and the Tab key, and the policy is set again at each
        // change of the number.
        edtdescripcion->setFocusPolicy(txtnummet2->valor().es_cero() ? Qt::NoFocus : Qt::StrongFocus);
    });
    connect(btngrabar, &QPushButton::clicked, this, &frm_puestos_dato::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = Valor(QStringLiteral("X"));
        cerrar();
    });

    auto* g = new QGridLayout;
    int fila = 0;
    // Puts a label and its control side by side on the row fila, which is captured by reference
    // and moved on by each ++fila. Column 2 begins the second pair of a row.
    auto par = [&](const QString& etiqueta, QWidget* control, int col = 0, int ancho = 1) {
        g->addWidget(new ui::etiqueta(etiqueta, this), fila, col);
        g->addWidget(control, fila, col + 1, 1, ancho);
    };
    par(QStringLiteral("Identificador"), txtid_puesto);
    par(QStringLiteral("Cod. Identif."), txtcodinterno, 2);
    ++fila;
    par(QStringLiteral("Categoria"), cmbcategoria1, 0, 3);
    ++fila;
    par(QStringLiteral("Metraje Cuadrado"), txtnummet2);
    par(QStringLiteral("# Puestos"), spnnumpuesto, 2);
    ++fila;

    // Builds the group for one service, so electricity and water get the same layout. The controls
    // were created with the form as parent; adding them to the layout of caja makes caja their
    // parent.
    auto servicio = [this](const QString& titulo, ui::chk* chk, ui::cmb* tipo, ui::opts* estado) {
        auto* caja = new QGroupBox(titulo, this);
        auto* s = new QGridLayout(caja);
        s->addWidget(chk, 0, 0, 1, 2);
        s->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Medidor"), caja), 1, 0);
        s->addWidget(tipo, 1, 1);
        s->addWidget(new ui::etiqueta(QStringLiteral("Estado de Medidor"), caja), 2, 0);
        s->addWidget(estado, 2, 1);
        return caja;
    };
    // Each group takes two of the four grid columns, which puts electricity and water next to each
    // other.
    g->addWidget(servicio(QStringLiteral("Electricidad"), chkcnxelect, cmbmedluz, optmlfunciona), fila, 0, 1,
                 2);
    g->addWidget(servicio(QStringLiteral("Agua"), chkcnxagua, cmbmedagua, optmafunciona), fila, 2, 1, 2);
    ++fila;
    par(QStringLiteral("Puerta del Puesto"), cmbtipo_puerta);
    par(QStringLiteral("Estado de Paredes"), cmbestparedes, 2);
    ++fila;
    par(QStringLiteral("Pisos"), cmbestpiso);
    par(QStringLiteral("Numero de Ambientes"), spnnumambientes, 2);
    ++fila;
    par(QStringLiteral("Afecto a Pago de Trampa de Grasa"), cmbtgrasa, 0, 3);
    ++fila;
    g->addWidget(chkcnxcable, fila, 1);
    g->addWidget(chkalqmesa, fila, 3);
    ++fila;
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción | Anota"), this), fila, 0, Qt::AlignTop);
    g->addWidget(edtdescripcion, fila, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(760, 560);
}

// retorno starts as "X", so leaving without saving reads as a cancel. A missing or blank id means
// a new stall.
bool frm_puestos_dato::init(const ui::Argumentos& args) {
    retorno = Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id.isEmpty()) {
        nuevo_registro();
        return true;
    }
    return cargar_registro(id);
}

void frm_puestos_dato::nuevo_registro() {
    setWindowTitle(QStringLiteral("Nuevo Registro de Puesto"));
    accion = QStringLiteral("N");
    spnnumpuesto->setValue(1);
    // The boxes are cleared first because aplicar_conexion reads them. The result for both
    // services is no meter kind and "No Funcional", both locked until the user ticks the
    // connection.
    chkcnxelect->set_value(0);
    chkcnxagua->set_value(0);
    aplicar_conexion(chkcnxelect, cmbmedluz, optmlfunciona);
    aplicar_conexion(chkcnxagua, cmbmedagua, optmafunciona);
}

bool frm_puestos_dato::cargar_registro(const QString& id) {
    const auto cur = Generales().puesto_obtener_x_id(id);
    if (!cur) return false;  // the gateway has said why
    // An id with no row behind it opens the form for a new stall, with the same starting values as
    // an empty id.
    if (cur->vacio()) {
        nuevo_registro();
        return true;
    }
    auto texto = [&cur](const char* c) { return cur->valor(0, QString::fromLatin1(c)).texto().trimmed(); };
    auto entero = [&cur](const char* c) {
        return static_cast<int>(cur->valor(0, QString::fromLatin1(c)).entero());
    };
    txtid_puesto->setText(texto("id_puesto"));
    txtcodinterno->setText(texto("codinterno"));
    cmbcategoria1->set_value(texto("id_categoria"));
    txtnummet2->set_valor(cur->valor(0, QStringLiteral("nummet2")).numero());
    edtdescripcion->set_value(texto("descripcion"));
    cmbtipo_puerta->set_value(texto("tipo_puerta"));
    cmbestparedes->set_value(texto("id_estparedes"));
    cmbestpiso->set_value(texto("id_estpiso"));
    chkcnxcable->set_value(entero("cnxcable"));
    chkalqmesa->set_value(entero("alqmesa"));  // a stored null reads as 0
    // A stored 0 or null becomes 1, the lowest value that the spin box accepts.
    spnnumpuesto->setValue(qMax(1, entero("numpuesto")));
    cmbtgrasa->set_value(texto("tgrasa"));
    spnnumambientes->setValue(entero("numambientes"));

    // Ties the three controls of a service to the names of their columns, so that the loop below
    // runs the same steps for both.
    struct Servicio {
        ui::chk* conexion;
        ui::cmb* tipo;
        ui::opts* estado;
        const char *cnx, *med, *funciona;
    };
    for (const Servicio& s :
         {Servicio{chkcnxelect, cmbmedluz, optmlfunciona, "cnxelect", "medluz", "mlfunciona"},
          Servicio{chkcnxagua, cmbmedagua, optmafunciona, "cnxagua", "medagua", "mafunciona"}}) {
        s.conexion->set_value(entero(s.cnx));
        // Applies the rule for the tick just loaded. It clears the kind and the state, so the
        // stored values must be set after it.
        aplicar_conexion(s.conexion, s.tipo, s.estado);
        // Without a connection the stored kind and state are ignored; the controls stay locked on
        // "No Funcional".
        if (s.conexion->value() != 1) continue;
        s.tipo->set_value(texto(s.med));
        // Locks or opens the state according to the stored kind, and resets it to none for "MP".
        aplicar_tipo(s.tipo, s.estado);
        // Only a cooperative meter takes its state from the row. With "MP" and a stored 1 the
        // result is "Funcional"; with "MP" and 0 it is "No Funcional"; with "ME" it stays "No
        // Funcional" whatever is stored.
        if (s.tipo->value() == QLatin1String("MP")) s.estado->set_value(entero(s.funciona) == 1 ? 1 : 2);
    }
    accion = QStringLiteral("E");
    setWindowTitle(QStringLiteral("Edición de Datos de Puestos"));
    return true;
}

// Stops at the first check that fails, with its message and the focus on that field. A meter kind
// is required only where the connection is ticked, since the box is locked otherwise.
bool frm_puestos_dato::validar() {
    const auto falta = falta_dato;
    return !(falta(txtcodinterno->text().trimmed().isEmpty(), txtcodinterno, "Ingrese Código Interno") ||
             falta(cmbcategoria1->value().isEmpty(), cmbcategoria1, "Seleccione Categoria de Puesto") ||
             falta(txtnummet2->valor().es_cero(), txtnummet2, "Ingrese Metraje Cuadrado del Puesto") ||
             falta(chkcnxelect->value() == 1 && cmbmedluz->value().isEmpty(), cmbmedluz,
                   "Seleccione el Tipo de Medidor de Luz") ||
             falta(chkcnxagua->value() == 1 && cmbmedagua->value().isEmpty(), cmbmedagua,
                   "Seleccione el Tipo de Medidor de Agua") ||
             falta(cmbestparedes->value().isEmpty(), cmbestparedes, "Seleccione Estado de Pared") ||
             falta(cmbtipo_puerta->value().isEmpty(), cmbtipo_puerta, "Seleccione Estado de Puerta") ||
             falta(spnnumambientes->value() == 0, spnnumambientes, "Ingrese Numero de Ambientes"));
}

// Copies the form into the record for both insert and update. For a new stall grabar_puesto has
// already put the drawn id into the box that is read first.
void frm_puestos_dato::datos_a_objeto(zv::Registro& r) const {
    r.set(QStringLiteral("id_puesto"), txtid_puesto->text().trimmed());
    r.set(QStringLiteral("codinterno"), txtcodinterno->text().trimmed());
    r.set(QStringLiteral("id_categoria"), cmbcategoria1->value());
    r.set(QStringLiteral("nummet2"), txtnummet2->valor());
    r.set(QStringLiteral("cnxelect"), chkcnxelect->value());
    r.set(QStringLiteral("medluz"), cmbmedluz->value());
    // With no state chosen the flag keeps the fresh record's value.
    if (optmlfunciona->value() != 0) r.set(QStringLiteral("mlfunciona"), optmlfunciona->value() == 1 ? 1 : 0);
    r.set(QStringLiteral("cnxagua"), chkcnxagua->value());
    // Without a water connection the code is empty, because aplicar_conexion cleared the choice;
    // the same holds for medluz.
    r.set(QStringLiteral("medagua"), cmbmedagua->value());
    // "Funcional" is stored as 1 and "No Funcional", option 2, as 0. With option 0 the field is
    // not set, as for electricity.
    if (optmafunciona->value() != 0) r.set(QStringLiteral("mafunciona"), optmafunciona->value() == 1 ? 1 : 0);
    r.set(QStringLiteral("descripcion"), edtdescripcion->value().trimmed());
    r.set(QStringLiteral("tipo_puerta"), cmbtipo_puerta->value());
    r.set(QStringLiteral("id_estparedes"), cmbestparedes->value());
    r.set(QStringLiteral("id_estpiso"), cmbestpiso->value());
    r.set(QStringLiteral("cnxcable"), chkcnxcable->value());
    r.set(QStringLiteral("alqmesa"), chkalqmesa->value());
    r.set(QStringLiteral("numpuesto"), spnnumpuesto->value());
    r.set(QStringLiteral("tgrasa"), cmbtgrasa->value());
    r.set(QStringLiteral("numambientes"), spnnumambientes->value());
}

void frm_puestos_dato::grabar() {
    if (!validar()) return;
    const bool nuevo = accion == QLatin1String("N");
    // The lambda is run inside grabar_puesto, after the id has been set. A false result leaves the
    // form open with everything typed.
    if (!grabar_puesto(nuevo, txtid_puesto, [this](zv::Registro& r) { datos_a_objeto(r); },
                       &Generales::puesto_dato_insertar, &Generales::puesto_dato_modificar))
        return;
    // Read from the box because a new stall got its id during the save; the list uses it to find
    // the row.
    retorno = Valor(txtid_puesto->text().trimmed());
    zv::mensajes().aviso(nuevo ? QStringLiteral("Datos del Nuevo Puesto Grabados")
                               : QStringLiteral("Datos del Puesto actualizados"));
    cerrar();
}

}  // namespace members
