/*
 * Runs a modal screen that lists the stalls in a grid and shows the chosen one in a panel beside
 * it, and a small screen with the assignment history of one stall. The state lives in accion ("N"
 * new, "E" edit, empty while browsing) and in the widgets themselves. modo_consulta reloads the
 * list and goes on to cargar_fila, which fetches the full record of one row; agregar and editar
 * unlock the panel, and grabar validates, writes and goes back to browsing. Electricity and water
 * share one set of rules through Servicio, which groups the connection box, meter kind, working
 * box and meter code of one supply.
 */
#include "members/frm_catalogo_puestos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "members/generales.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace members {

using datos::Generales;
using zv::Valor;

namespace {

// The catalogue offers no outside meter; a stall stored with one shows it and keeps it unless
// another kind is chosen.
void tipos_medidor(ui::cmb* c, const QString& actual) {
    // The list is rebuilt for each stall, so an "ME" entry offered for the last one does not
    // linger for the next. Callers that want a value selected set it afterwards.
    c->limpiar();
    llenar_medidores(c, actual == QLatin1String("ME"));
}

}  // namespace

// Widgets come first, then the connections, then the layout. luz() and agua() hand out pointers to
// the meter controls, so they may be called only once those controls exist.
frm_datos_pueto::frm_datos_pueto(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Catálogo de Puestos"));
    grdpuestos = con_nombre(new ui::grddatos(this), "grdpuestos");
    txtid_puesto = con_nombre(new ui::txt(this), "txtid_puesto");
    txtid_puesto->setReadOnly(true);
    txtcodinterno = con_nombre(new ui::txt(this), "txtcodinterno");
    txtcodinterno->setMaxLength(20);
    cmbcategoria1 = con_nombre(new cmbcategoria(this), "cmbcategoria");
    spnnumpuesto = con_nombre(new QSpinBox(this), "spnnumpuesto");
    // Zero can be shown but not saved: validar refuses it. A stored count above maximo_puestos()
    // is cut to that maximum by the spin box, and a later save would write the cut value.
    spnnumpuesto->setRange(0, maximo_puestos());
    txtnummet2 = con_nombre(new ui::txtnumdec(2, this), "txtnummet2");
    cmbestparedes = con_nombre(new cmbestpared(this), "cmbestparedes");
    cmbtipo_puerta = con_nombre(new ui::cmb(this), "cmbtipo_puerta");
    llenar_puertas(cmbtipo_puerta);
    cmbestpiso = con_nombre(new cmbpisos(this), "cmbestpiso");
    chkcnxelect = con_nombre(new ui::chk(QStringLiteral("Cx. Eléc."), this), "chkcnxelect");
    cmbmedluz = con_nombre(new ui::cmb(this), "cmbmedluz");
    chkmlfunciona = con_nombre(new ui::chk(QStringLiteral("Funcional"), this), "chkmlfunciona");
    txtcodmedluz = con_nombre(new ui::txt(this), "txtcodmedluz");
    txtcodmedluz->setMaxLength(20);
    chkcnxagua = con_nombre(new ui::chk(QStringLiteral("Cx. Agua"), this), "chkcnxagua");
    cmbmedagua = con_nombre(new ui::cmb(this), "cmbmedagua");
    chkmafunciona = con_nombre(new ui::chk(QStringLiteral("Funcional"), this), "chkmafunciona");
    txtcodmedagua = con_nombre(new ui::txt(this), "txtcodmedagua");
    txtcodmedagua->setMaxLength(20);
    cmbtgrasa = con_nombre(new ui::cmb(this), "cmbtgrasa");
    llenar_trampa_grasa(cmbtgrasa);
    chkcnxcable = con_nombre(new ui::chk(QStringLiteral("Cuenta con Conexión de Cable"), this), "chkcnxcable");
    chkalqmesa = con_nombre(new ui::chk(QStringLiteral("Habilitado para Alquiler de Mesas"), this), "chkalqmesa");
    edtdescripcion = con_nombre(new ui::edtlargo(this), "edtdescripcion");
    edtdescripcion->set_maximo(kDescripcionPuesto);
    chkestado = con_nombre(new ui::chk(QStringLiteral("Activo"), this), "chkestado");
    txtresponsable = con_nombre(new ui::txt(this), "txtresponsable");
    txtesta_asigna = con_nombre(new ui::txt(this), "txtesta_asigna");
    btnagregar = con_nombre(new ui::btn(QStringLiteral("&Agregar Puesto"), this), "btnagregar");
    btneditar = con_nombre(new ui::btn(QStringLiteral("&Editar Registro"), this), "btneditar");
    btngrabar = con_nombre(new ui::btn(QStringLiteral("&Grabar Registro"), this), "btngrabar");
    btncancelar = con_nombre(new ui::btn(QStringLiteral("&Cancelar Registro"), this), "btncancelar");
    tipos_medidor(cmbmedluz, QString());
    tipos_medidor(cmbmedagua, QString());

    // Qt emits clicked for a user's click, not when code calls setChecked, so loading a row cannot
    // be relied on to run these rules. agregar and editar call them directly to settle the meter
    // controls.
    for (const Servicio& s : {luz(), agua()}) {
        // The Servicio is captured by value because the list it comes from ends with the loop; the
        // copy keeps the widget pointers it needs.
        connect(s.conexion, &QCheckBox::clicked, this, [s] { regla_conexion(s); });
        connect(s.tipo, &ui::cmb::click, this, [s] { regla_tipo(s); });
        connect(s.funciona, &QCheckBox::clicked, this, [s] { regla_funciona(s); });
    }
    connect(grdpuestos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { cargar_fila(i.row()); });
    connect(btnagregar, &QPushButton::clicked, this, &frm_datos_pueto::agregar);
    connect(btneditar, &QPushButton::clicked, this, &frm_datos_pueto::editar);
    connect(btngrabar, &QPushButton::clicked, this, &frm_datos_pueto::grabar);
    connect(btncancelar, &QPushButton::clicked, this, &frm_datos_pueto::cancelar);

    auto* g = new QGridLayout;
    int fila = 0;
    // Labels sit in columns 0 and 2, controls in 1 and 3. The row is captured by reference, so
    // each ++fila below moves the next pair down. With col 0 and ancho 3 the control spans columns
    // 1 to 3; with col 2 the label goes in column 2 and the control in column 3 of the same row.
    auto par = [&](const QString& etiqueta, QWidget* control, int col = 0, int ancho = 1) {
        g->addWidget(new ui::etiqueta(etiqueta, this), fila, col);
        g->addWidget(control, fila, col + 1, 1, ancho);
    };
    par(QStringLiteral("Id. Puesto"), txtid_puesto);
    g->addWidget(chkestado, fila, 3);
    ++fila;
    par(QStringLiteral("Código Interno de Identificación"), txtcodinterno, 0, 3);
    ++fila;
    par(QStringLiteral("Categoria del Puesto"), cmbcategoria1, 0, 3);
    ++fila;
    par(QStringLiteral("# Puestos"), spnnumpuesto);
    par(QStringLiteral("Mts 2"), txtnummet2, 2);
    ++fila;
    par(QStringLiteral("Estado de Paredes"), cmbestparedes);
    par(QStringLiteral("Tipo de Puerta"), cmbtipo_puerta, 2);
    ++fila;
    par(QStringLiteral("Tipo de Piso"), cmbestpiso);
    ++fila;
    // Unlike par, this moves to the next row itself, so no ++fila follows its calls.
    auto servicio = [&](const char* codigo, const Servicio& s) {
        g->addWidget(s.conexion, fila, 0);
        g->addWidget(s.tipo, fila, 1);
        g->addWidget(s.funciona, fila, 2);
        auto* h = new QHBoxLayout;
        h->addWidget(new ui::etiqueta(QString::fromUtf8(codigo), this));
        h->addWidget(s.codigo, 1);
        g->addLayout(h, fila, 3);
        ++fila;
    };
    servicio("Cód. Medidor", luz());
    servicio("Cód. Meidor", agua());
    par(QStringLiteral("Serv.  de Trampa de Grasa"), cmbtgrasa, 0, 3);
    ++fila;
    g->addWidget(chkcnxcable, fila, 1);
    g->addWidget(chkalqmesa, fila, 3);
    ++fila;
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción y Anotación"), this), fila, 0, Qt::AlignTop);
    g->addWidget(edtdescripcion, fila, 1, 1, 3);
    ++fila;
    par(QStringLiteral("Responsable"), txtresponsable, 0, 3);
    ++fila;
    par(QStringLiteral("Estado de Asignación"), txtesta_asigna, 0, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* panel = new QGroupBox(this);
    panel->setLayout(g);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnagregar);
    botones->addWidget(btneditar);
    botones->addStretch();
    botones->addWidget(btngrabar);
    botones->addWidget(btncancelar);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(panel, 1);
    derecha->addLayout(botones);
    auto* h = new QHBoxLayout(this);
    grdpuestos->setMinimumWidth(460);
    h->addWidget(grdpuestos, 1);
    h->addLayout(derecha, 1);
    resize(1000, 600);
}

// Opens in browse mode even when there are no stalls to list; the panel is then blank and agregar
// still works.
bool frm_datos_pueto::init(const ui::Argumentos&) {
    modo_consulta();
    return true;
}

// Used on opening, after a save and after a cancel. actual is the identifier of the stall to
// select again; when empty, the first row is taken.
void frm_datos_pueto::modo_consulta(const QString& actual) {
    const auto cur = Generales().puesto_listado();
    // The headings set below go by position, so they must keep the order of this projection. When
    // the listing gives no cursor, an empty one takes its place and the grid shows no rows.
    zv::Cursor filas = cur ? cur->proyectar({QStringLiteral("categoria"), QStringLiteral("id_puesto"),
                                             QStringLiteral("codinterno")})
                           : zv::Cursor();
    filas.ordenar({{QStringLiteral("codinterno")}});
    grdpuestos->set_cursor(std::move(filas));
    grdpuestos->set_encabezados({QStringLiteral("Categoria  de Puesto"), QStringLiteral("Id. Puesto"),
                                 QStringLiteral("Código Interno de Identificación")});
    grdpuestos->resizeColumnsToContents();
    // Looked up only after sorting and handing the rows to the grid, because the row number must
    // refer to the order on display.
    const int f = actual.isEmpty() ? 0 : grdpuestos->cursor().localizar(QStringLiteral("id_puesto"), Valor(actual));
    accion.clear();
    editando(false);
    // A stall that is no longer listed falls back to row 0. With an empty list, cargar_fila(0)
    // finds 0 >= 0 and stops after blanking the panel.
    cargar_fila(f < 0 ? 0 : f);
}

// Brings the panel to the state of a blank new stall. Index -1 leaves the lists without a choice,
// so validar will ask for the compulsory ones.
void frm_datos_pueto::limpiar_panel() {
    for (ui::txt* t : {txtid_puesto, txtcodinterno, txtcodmedluz, txtcodmedagua, txtresponsable, txtesta_asigna})
        t->clear();
    for (ui::chk* c : {chkcnxelect, chkmlfunciona, chkcnxagua, chkmafunciona, chkcnxcable, chkalqmesa, chkestado})
        c->set_value(0);
    for (ui::cmb* c : std::initializer_list<ui::cmb*>{cmbcategoria1, cmbestparedes, cmbtipo_puerta, cmbestpiso, cmbtgrasa})
        c->setCurrentIndex(-1);
    tipos_medidor(cmbmedluz, QString());
    tipos_medidor(cmbmedagua, QString());
    // One is the least validar accepts, so an ordinary single stall needs no typing here, while
    // the zero area below has to be replaced before saving.
    spnnumpuesto->setValue(1);
    txtnummet2->set_valor(zv::Decimal(0));
    edtdescripcion->set_value(QString());
}

// The panel is cleared before any check, so a row out of range or a failed fetch leaves it blank
// instead of showing the previous stall. The blank identifier then keeps editar from starting.
void frm_datos_pueto::cargar_fila(int fila) {
    grdpuestos->set_fila_actual(fila);
    limpiar_panel();
    const zv::Cursor& filas = grdpuestos->cursor();
    if (fila < 0 || fila >= filas.num_filas()) return;
    // The grid holds just three columns, so the rest of the record is fetched here by identifier.
    const auto cur = Generales().datos_puesto(filas.valor(fila, QStringLiteral("id_puesto")).texto().trimmed());
    if (!cur || cur->vacio()) return;
    auto texto = [&cur](const char* c) { return cur->valor(0, QString::fromLatin1(c)).texto().trimmed(); };
    auto entero = [&cur](const char* c) { return static_cast<int>(cur->valor(0, QString::fromLatin1(c)).entero()); };
    txtid_puesto->setText(texto("id_puesto"));
    txtcodinterno->setText(texto("codinterno"));
    cmbcategoria1->set_value(texto("id_categoria"));
    spnnumpuesto->setValue(entero("numpuesto"));
    txtnummet2->set_valor(cur->valor(0, QStringLiteral("nummet2")).numero());
    cmbestparedes->set_value(texto("id_estparedes"));
    cmbtipo_puerta->set_value(texto("tipo_puerta"));
    cmbestpiso->set_value(texto("id_estpiso"));
    chkcnxelect->set_value(entero("cnxelect"));
    // The list has to be rebuilt before the value is set: "ME" can be selected only when the
    // stored kind has caused it to be offered. Water follows the same order below.
    tipos_medidor(cmbmedluz, texto("medluz"));
    cmbmedluz->set_value(texto("medluz"));
    chkmlfunciona->set_value(entero("mlfunciona"));
    txtcodmedluz->setText(texto("codmedluz"));
    chkcnxagua->set_value(entero("cnxagua"));
    tipos_medidor(cmbmedagua, texto("medagua"));
    cmbmedagua->set_value(texto("medagua"));
    chkmafunciona->set_value(entero("mafunciona"));
    txtcodmedagua->setText(texto("codmedagua"));
    cmbtgrasa->set_value(texto("tgrasa"));
    chkcnxcable->set_value(entero("cnxcable"));
    chkalqmesa->set_value(entero("alqmesa"));
    edtdescripcion->set_value(texto("descripcion"));
    chkestado->set_value(entero("estado"));
    txtresponsable->setText(texto("responsable"));
    txtesta_asigna->setText(texto("esta_asigna"));
}

// Browse mode locks the panel and opens the list; editing does the reverse, with the controls a
// user types into and the meter controls as the dependent rules leave them.
void frm_datos_pueto::editando(bool si) {
    grdpuestos->setEnabled(!si);
    btnagregar->setEnabled(!si);
    btneditar->setEnabled(!si);
    btngrabar->setEnabled(si);
    btncancelar->setEnabled(si);
    // Everything is shut first, in both modes, so an edit starts from a known state. The element
    // type is spelled out because the list mixes several widget classes.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtid_puesto, txtcodinterno, cmbcategoria1, spnnumpuesto, txtnummet2, cmbestparedes, cmbtipo_puerta,
             cmbestpiso, chkcnxelect, cmbmedluz, chkmlfunciona, txtcodmedluz, chkcnxagua, cmbmedagua, chkmafunciona,
             txtcodmedagua, cmbtgrasa, chkcnxcable, chkalqmesa, edtdescripcion, chkestado, txtresponsable,
             txtesta_asigna})
        w->setEnabled(false);
    if (!si) return;
    // The identifier, the responsible person, the assignment state, the active box and the meter
    // details are left out and stay shut. The regla_ methods open the meter details, and editar
    // opens the active box.
    for (QWidget* w : std::initializer_list<QWidget*>{txtcodinterno, cmbcategoria1, cmbestparedes, cmbtipo_puerta,
                                                      cmbestpiso, spnnumpuesto, txtnummet2, chkcnxelect, chkcnxagua,
                                                      cmbtgrasa, chkcnxcable, chkalqmesa, edtdescripcion})
        w->setEnabled(true);
}

// Ticking the connection opens only the meter kind; the working box and the code wait for the next
// two rules. Unticking it empties all three, so a stall without the service is not saved with
// leftover meter data.
void frm_datos_pueto::regla_conexion(const Servicio& s) {
    const bool si = s.conexion->value() == 1;
    s.tipo->setEnabled(si);
    s.tipo->setFocusPolicy(si ? Qt::StrongFocus : Qt::NoFocus);
    if (si) return;
    s.tipo->setCurrentIndex(-1);
    s.funciona->set_value(0);
    s.funciona->setEnabled(false);
    s.funciona->setFocusPolicy(Qt::NoFocus);
    s.codigo->clear();
    s.codigo->setEnabled(false);
}

// "MP" may work; an outside meter or none is not the cooperative's to read.
void frm_datos_pueto::regla_tipo(const Servicio& s) {
    const QString tipo = s.tipo->value();
    // With no kind chosen yet, as just after the connection is ticked, the working box and the
    // code stay as they were.
    if (tipo.isEmpty()) return;
    const bool propio = tipo == QLatin1String("MP");
    s.funciona->setEnabled(propio);
    s.funciona->setFocusPolicy(propio ? Qt::StrongFocus : Qt::NoFocus);
    // Moving away from "MP" unticks the working box in code, so regla_funciona is called here to
    // erase and shut the meter code. A working "MP" meter with code 77 switched to another kind
    // ends with the box at 0 and no code.
    if (!propio) {
        s.funciona->set_value(0);
        regla_funciona(s);
    }
}

// The code belongs to a working meter only: unticking the box erases it, and ticking it again
// opens an empty field.
void frm_datos_pueto::regla_funciona(const Servicio& s) {
    const bool si = s.funciona->value() == 1;
    s.codigo->setEnabled(si);
    if (!si) s.codigo->clear();
}

// The panel is cleared before the rules run. Both connection boxes are then 0, so meter kind,
// working box and code stay shut until a connection is ticked. The active box stays locked, since
// editando does not open it.
void frm_datos_pueto::agregar() {
    limpiar_panel();
    chkestado->set_value(1);  // a new stall is always active
    accion = QStringLiteral("N");
    editando(true);
    regla_conexion(luz());
    regla_conexion(agua());
}

void frm_datos_pueto::editar() {
    // A blank identifier means no stall is loaded, so there is nothing to edit.
    if (txtid_puesto->text().trimmed().isEmpty()) return;
    accion = QStringLiteral("E");
    editando(true);
    // The rules run in the order connection, kind, working, each relying on the one before.
    // Connected with "MP", working and code 77, all the controls open and the code is kept;
    // connected with "ME", the working box goes to 0 and the code is erased. Without a connection
    // the first rule has already emptied everything, so the rest is skipped.
    for (const Servicio& s : {luz(), agua()}) {
        regla_conexion(s);
        if (s.conexion->value() != 1) continue;
        regla_tipo(s);
        // A shut box means that regla_tipo has already cleared the code, or that no kind is
        // stored; in the second case the code is left alone.
        if (s.funciona->isEnabled()) regla_funciona(s);
    }
    // Editing starts from active whatever was stored, and the box is opened here, so a stall is
    // retired by unticking it before saving.
    chkestado->set_value(1);
    chkestado->setEnabled(true);
}

// The chain stops at the first gap, so the user is told of one missing item at a time and the
// later conditions are not evaluated.
bool frm_datos_pueto::validar() {
    const auto falta = falta_dato;
    // A code is demanded only in the one case where the rules open its field: connected, kind "MP"
    // and working. An "MP" meter marked as not working passes without one.
    auto sin_codigo = [](const Servicio& s) {
        return s.conexion->value() == 1 && s.tipo->value() == QLatin1String("MP") && s.funciona->value() == 1 &&
               s.codigo->text().trimmed().isEmpty();
    };
    return !(
        falta(txtcodinterno->text().trimmed().isEmpty(), txtcodinterno, "Seleccione Código Interno de Identificación") ||
        falta(cmbcategoria1->value().isEmpty(), cmbcategoria1, "Seleccione Categoria del Puesto") ||
        falta(cmbestparedes->value().isEmpty(), cmbestparedes, "Seleccione Estado de Paredes") ||
        falta(cmbtipo_puerta->value().isEmpty(), cmbtipo_puerta, "Seleccione Tipo de Puerta") ||
        falta(cmbestpiso->value().isEmpty(), cmbestpiso, "Seleccione el tipo de piso") ||
        falta(spnnumpuesto->value() == 0, spnnumpuesto, "Al menos debe de tener un puesto registrado") ||
        falta(txtnummet2->valor().es_cero(), txtnummet2, "El metraje no pude ser 0.00") ||
        falta(sin_codigo(luz()), txtcodmedluz, "Ingrese Código de Medidor de Luz asignado") ||
        falta(sin_codigo(agua()), txtcodmedagua, "Ingrese Código de Medidor de Agua"));
}

// Uses the same column names as cargar_fila, so a new column has to be added in both. The
// responsible person and the assignment state are shown but not written.
void frm_datos_pueto::datos_a_objeto(zv::Registro& r) const {
    r.set(QStringLiteral("id_puesto"), txtid_puesto->text().trimmed());
    r.set(QStringLiteral("codinterno"), txtcodinterno->text().trimmed());
    r.set(QStringLiteral("id_categoria"), cmbcategoria1->value());
    r.set(QStringLiteral("nummet2"), txtnummet2->valor());
    r.set(QStringLiteral("cnxelect"), chkcnxelect->value());
    r.set(QStringLiteral("medluz"), cmbmedluz->value());
    r.set(QStringLiteral("mlfunciona"), chkmlfunciona->value());
    r.set(QStringLiteral("cnxagua"), chkcnxagua->value());
    r.set(QStringLiteral("medagua"), cmbmedagua->value());
    r.set(QStringLiteral("mafunciona"), chkmafunciona->value());
    r.set(QStringLiteral("descripcion"), edtdescripcion->value().trimmed());
    r.set(QStringLiteral("tipo_puerta"), cmbtipo_puerta->value());
    r.set(QStringLiteral("id_estparedes"), cmbestparedes->value());
    r.set(QStringLiteral("id_estpiso"), cmbestpiso->value());
    r.set(QStringLiteral("cnxcable"), chkcnxcable->value());
    r.set(QStringLiteral("alqmesa"), chkalqmesa->value());
    r.set(QStringLiteral("numpuesto"), spnnumpuesto->value());
    r.set(QStringLiteral("tgrasa"), cmbtgrasa->value());
    r.set(QStringLiteral("estado"), chkestado->value());
    r.set(QStringLiteral("codmedluz"), txtcodmedluz->text().trimmed());
    r.set(QStringLiteral("codmedagua"), txtcodmedagua->text().trimmed());
}

void frm_datos_pueto::grabar() {
    if (!validar()) return;
    const bool nuevo = accion == QLatin1String("N");
    // grabar_puesto gets the identifier box and a callback in place of a finished record, so the
    // panel is read when it calls back. On failure the screen stays in edit mode with accion
    // unchanged, and the user can try again or cancel.
    if (!grabar_puesto(nuevo, txtid_puesto, [this](zv::Registro& r) { datos_a_objeto(r); },
                       &Generales::puesto_insertar, &Generales::puesto_modificar))
        return;
    zv::mensajes().aviso(nuevo ? QStringLiteral("Datos de nuevo puesto grabado")
                               : QStringLiteral("Datos del puesto actualizado"));
    // The identifier is taken as text before the call, since modo_consulta clears the panel on its
    // way to selecting the saved stall.
    modo_consulta(txtid_puesto->text().trimmed());
}

// Drops the typed values by loading from the database again. No identifier is passed, so the
// selection returns to the first row.
void frm_datos_pueto::cancelar() { modo_consulta(); }

// ---------------------------------------------------------------- history

frm_historial_puesto::frm_historial_puesto(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    grdhistorial = con_nombre(new ui::grddatos(this), "grdhistorial");
    btnaccion = con_nombre(new ui::btn(QStringLiteral("Asignar Puesto"), this), "btnaccion");
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnaccion);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdhistorial, 1);
    v->addLayout(pie);
    resize(640, 320);
}

// Needs the stall's identifier as first argument and refuses to open without it. The result is "X"
// from the start, the same answer the catalogue editor gives when cancelled.
bool frm_historial_puesto::init(const ui::Argumentos& args) {
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id.isEmpty()) return false;
    retorno = Valor(QStringLiteral("X"));
    const auto cur = Generales().historial_puesto(id);
    zv::Cursor filas = cur ? *cur : zv::Cursor();
    // Assignments in force are counted before the cursor is moved into the grid, because filas
    // must not be read after the move.
    int en_vigor = 0;
    for (int f = 0; f < filas.num_filas(); ++f)
        if (filas.valor(f, QStringLiteral("estado")).entero() == 1) ++en_vigor;
    grdhistorial->set_cursor(std::move(filas));
    grdhistorial->set_encabezados({QStringLiteral("Responsable"), QStringLiteral("Tipo de Asignación"),
                                   QStringLiteral("Fec. Asigna"), QStringLiteral("Fec. Baja"),
                                   QStringLiteral("Estado")});
    // The five headings cover columns 0 to 4; whatever the query returns beyond them stays in the
    // grid but hidden. With seven columns, 5 and 6 are hidden.
    for (int c = 5; c < grdhistorial->modelo().columnCount(); ++c) grdhistorial->setColumnHidden(c, true);
    // Two or more in force read as one: the stall still has to be released.
    btnaccion->setText(en_vigor == 0 ? QStringLiteral("Asignar Puesto") : QStringLiteral("Dar de Baja"));
    return true;
}

}  // namespace members
