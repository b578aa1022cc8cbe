/*
 * Dialogs for choosing billing concepts and for setting their amounts. The pickers fill a list or
 * grid from the Caja catalogue, keep the concepts flagged as income or expense, and hand the
 * chosen id back through retorno, where "X" stands for no choice. Their init has to run first,
 * since it loads the rows and puts that "X" in place. The amounts dialog reads the sets of one
 * concept, remembers the one in force and compares the input with it before requesting a new set.
 * The expense dialog borrows the grid picker and writes its result into the object obtained by
 * init, not into retorno.
 */
#include "billing/frm_sel_conceptos.h"

#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/objeto_dialogo.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace billing {

using datos::Caja;
using zv::Valor;

namespace {

const QString kId = QStringLiteral("id_concepto");
const QString kDesc = QStringLiteral("desc_larga");

// Normalises the first argument to "I" or "E": " e " gives "E". A missing or null argument and any
// other text give an empty string, which the init methods treat as a refusal to open.
QString tipo_de(const ui::Argumentos& args) {
    if (args.empty() || args[0].es_nulo()) return QString();
    const QString t = args[0].texto().trimmed().toUpper();
    return t == QLatin1String("I") || t == QLatin1String("E") ? t : QString();
}

// Tests the flag column that belongs to the type. Anything other than "I" reads the egreso column,
// so callers must pass a value already checked by tipo_de or fixed in a constructor.
bool del_tipo(const zv::Cursor& c, int f, const QString& tipo) {
    return c.valor(f, tipo == u'I' ? QStringLiteral("ingreso") : QStringLiteral("egreso")).entero() == 1;
}

// The catalogue's concepts that pass `cumple`, as (desc_larga, id_concepto), trimmed.
zv::Cursor conceptos(const std::function<bool(const zv::Cursor&, int)>& cumple) {
    // The column order matters: the description is column 0 and the id column 1, and
    // frm_selconcepto hides column 1 by position.
    zv::Cursor r(zv::generar_nombre_cursor(), {{kDesc}, {kId}});
    const auto cur = Caja().concepto_listado();
    // A failed read yields an empty cursor that still has both columns, so callers can sort,
    // filter or show it without a separate error path.
    if (!cur) return r;
    for (int f = 0; f < cur->num_filas(); ++f) {
        if (!cumple(*cur, f)) continue;
        r.agregar_fila({Valor(cur->valor(f, kDesc).texto().trimmed()), Valor(cur->valor(f, kId).texto().trimmed())});
    }
    return r;
}

// Builds a button owned by its parent widget. The icon name is relative to the Graficos folder
// under the program folder; an empty name leaves the button without an icon.
ui::btn* boton(const QString& nombre, const QString& caption, const QString& icono, const QString& ayuda, QWidget* p) {
    auto* b = new ui::btn(caption, p);
    b->setObjectName(nombre);
    if (!icono.isEmpty()) {
        const QString ruta = zv::ctx().carpeta_programa + QStringLiteral("/Graficos/") + icono;
        b->setIcon(QIcon(ruta));
    }
    b->setToolTip(ayuda);
    return b;
}

}  // namespace

// ---------------------------------------------------------------- frm_lista_conceptos

frm_lista_conceptos::frm_lista_conceptos(QWidget* padre, const QString& caption_seleccionar) : ui::form_base(padre) {
    txtbuscar = new ui::txt(this);
    txtbuscar->setObjectName(QStringLiteral("txtbuscar"));
    lstconceptos = new ui::lst(this);
    lstconceptos->setObjectName(QStringLiteral("lstconceptos"));
    btnseleccionar = boton(QStringLiteral("btnseleccionar"), caption_seleccionar, QStringLiteral("Pngs/buscar.png"),
                           QStringLiteral("Seleccionar el concepto"), this);
    btnnuevo = boton(QStringLiteral("btnnuevo"), QStringLiteral("&Nuevo"), QString(),
                     QStringLiteral("Registrar un concepto nuevo"), this);
    // Each keystroke rebuilds the list from the rows held in memory, with no new catalogue read.
    connect(txtbuscar, &QLineEdit::textChanged, this, &frm_lista_conceptos::filtrar);
    // Goes through the button because each derived dialog connects its own handler to it; a double
    // click therefore follows the same acceptance rule as the button, whichever dialog is open.
    connect(lstconceptos, &QListWidget::itemDoubleClicked, this, [this] { btnseleccionar->click(); });

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Buscar"), this));
    arriba->addWidget(txtbuscar, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnnuevo);
    pie->addStretch();
    pie->addWidget(btnseleccionar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(lstconceptos, 1);
    v->addLayout(pie);
    resize(480, 420);
}

// Derived classes call this from init once the type is known. It keeps the matching rows in
// qconceptos_, which filtrar reads on every later change of the search text.
void frm_lista_conceptos::cargar(const QString& tipo) {
    qconceptos_ = conceptos([&tipo](const zv::Cursor& c, int f) { return del_tipo(c, f, tipo); });
    qconceptos_.ordenar({{kDesc}});
    // Stays as the answer unless a selection or a newly registered concept replaces it.
    retorno = Valor(QStringLiteral("X"));
    // Called directly because textChanged does not fire when the search box has not changed, and
    // the list would otherwise start out empty.
    filtrar();
    txtbuscar->setFocus();
}

// An empty box lists every kept concept; otherwise those whose long description contains the text.
void frm_lista_conceptos::filtrar() {
    const QString texto = txtbuscar->text().trimmed();
    lstconceptos->limpiar();
    for (int f = 0; f < qconceptos_.num_filas(); ++f) {
        const QString desc = qconceptos_.valor(f, kDesc).texto();
        // The comparison is case-sensitive and finds the text anywhere: "LUZ" matches "PAGO DE
        // LUZ" but not "Pago de luz". The id travels with the item as its value, which elegido
        // returns.
        if (texto.isEmpty() || desc.contains(texto)) lstconceptos->agregar(desc, qconceptos_.valor(f, kId).texto());
    }
}

// The row test comes first so that a list without a current row gives an empty string instead of a
// stale or undefined value.
QString frm_lista_conceptos::elegido() const { return lstconceptos->currentRow() < 0 ? QString() : lstconceptos->value(); }

// Opens the given editor and, if it returns an id, closes this dialog with that id as though it
// had been picked from the list. The list needs no reload for that reason. "X", false and blank
// answers mean nothing was registered, and the user stays in the list with retorno untouched.
void frm_lista_conceptos::nuevo(const QString& editor, const ui::Argumentos& args) {
    const Valor r = ui::abrir_pantalla(editor, args, this);
    if (ui::es_x(r) || ui::es_falso(r) || r.texto().trimmed().isEmpty()) return;
    retorno = Valor(r.texto().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- frm_selec_concepto

frm_selec_concepto::frm_selec_concepto(QWidget* padre) : frm_lista_conceptos(padre, QStringLiteral("&Seleccionar")) {
    // Closes even without a current row, in which case retorno is an empty string and not "X".
    // Callers have to tell the two apart, unlike with frm_seladd, which stays open.
    connect(btnseleccionar, &QPushButton::clicked, this, [this] {
        retorno = Valor(elegido());
        cerrar();
    });
    // tipo_ is read at the moment of the click, by which time init has set it, so the editor
    // receives the same type as the list shows.
    connect(btnnuevo, &QPushButton::clicked, this, [this] { nuevo(QStringLiteral("frm_conp_datos"), {tipo_}); });
}

// Refuses to open without a valid type, before any catalogue read. The type chosen here drives the
// title, the filter and the argument for the concept editor.
bool frm_selec_concepto::init(const ui::Argumentos& args) {
    tipo_ = tipo_de(args);
    if (tipo_.isEmpty()) return false;
    setWindowTitle(tipo_ == u'I' ? QStringLiteral("Selección de Concepto por Ingreso")
                                 : QStringLiteral("Selección de Concepto por Egreso"));
    cargar(tipo_);
    return true;
}

// ---------------------------------------------------------------- frm_seladdingreso, frm_seladdegreso

frm_seladd::frm_seladd(QWidget* padre, const QString& caption, const QString& tipo)
    : frm_lista_conceptos(padre, QStringLiteral("&Seleccionar")), tipo_(tipo) {
    setWindowTitle(caption);
    connect(btnseleccionar, &QPushButton::clicked, this, [this] {
        const QString id = elegido();
        // With nothing selected the dialog stays open, so an accepted answer from here is never an
        // empty id.
        if (id.isEmpty()) return;
        retorno = Valor(id);
        cerrar();
    });
    // This editor is opened without arguments, so the type of the list is not passed on to it.
    connect(btnnuevo, &QPushButton::clicked, this, [this] { nuevo(QStringLiteral("frm_concepto_datos"), {}); });
}

// Ignores its arguments: the type comes from the derived class through the constructor, so there
// is nothing to validate and the dialog opens even when the list is empty.
bool frm_seladd::init(const ui::Argumentos&) {
    cargar(tipo_);
    return true;
}

frm_seladdingreso::frm_seladdingreso(QWidget* padre)
    : frm_seladd(padre, QStringLiteral("Busqueda de Conceptos de Ingreso"), QStringLiteral("I")) {}

frm_seladdegreso::frm_seladdegreso(QWidget* padre)
    : frm_seladd(padre, QStringLiteral("Busqueda de Conceptos de Egresos"), QStringLiteral("E")) {}

// ---------------------------------------------------------------- frm_selconcepto

frm_selconcepto::frm_selconcepto(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Seleccionar Concepto"));
    set_sin_cierre(true);
    txtbuscar = new ui::txt(this);
    txtbuscar->setObjectName(QStringLiteral("txtbuscar"));
    grdconceptos = new ui::grddatos(this);
    grdconceptos->setObjectName(QStringLiteral("grdconceptos"));
    btnseleccionar = new ui::btn(QStringLiteral("&Seleccionar"), this);
    btnseleccionar->setObjectName(QStringLiteral("btnseleccionar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));

    connect(txtbuscar, &QLineEdit::textChanged, this, &frm_selconcepto::buscar);
    // Reuses the button's handler so that both ways of choosing read the row and close in the same
    // manner.
    connect(grdconceptos, &QAbstractItemView::doubleClicked, this, [this] { btnseleccionar->click(); });
    connect(btnseleccionar, &QPushButton::clicked, this, [this] {
        const int f = grdconceptos->fila_actual();
        // The id comes from the grid's cursor, not from the visible cells, because its column is
        // hidden. Without a current row the answer is an empty string.
        retorno = Valor(f < 0 ? QString() : grdconceptos->cursor().valor(f, kId).texto());
        cerrar();
    });
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = Valor(QStringLiteral("X"));
        cerrar();
    });

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Buscar"), this));
    arriba->addWidget(txtbuscar, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnseleccionar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdconceptos, 1);
    v->addLayout(pie);
    resize(480, 420);
}

// Unlike frm_selec_concepto, a bad type is announced to the user before the dialog refuses to
// open.
bool frm_selconcepto::init(const ui::Argumentos& args) {
    const QString tipo = tipo_de(args);
    if (tipo.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de pasar un parametro de tipo de concepto: I=Ingreso E=Egreso"));
        return false;
    }
    // Besides the type flag, this picker demands estado equal to 1, which the list dialogs do not
    // check. The rows keep the catalogue's order, as no sort is applied.
    grdconceptos->set_cursor(conceptos([&tipo](const zv::Cursor& c, int f) {
        return del_tipo(c, f, tipo) && c.valor(f, QStringLiteral("estado")).entero() == 1;
    }));
    // One heading is enough for two columns because the second, the id, is hidden on the next
    // step.
    grdconceptos->set_encabezados({QStringLiteral("Listado de Conceptos")});
    grdconceptos->setColumnHidden(1, true);
    // The first row starts out current, so pressing the button at once returns it; -1 marks an
    // empty grid.
    grdconceptos->set_fila_actual(grdconceptos->cursor().num_filas() > 0 ? 0 : -1);
    retorno = Valor(QStringLiteral("X"));
    txtbuscar->setFocus();
    return true;
}

// The first concept, in the grid's order, whose long description begins with the typed text.
void frm_selconcepto::buscar() {
    const QString texto = txtbuscar->text().trimmed();
    const zv::Cursor& c = grdconceptos->cursor();
    // This moves the current row and leaves the rows in place, whereas filtrar in the list dialogs
    // removes those that do not match. The comparison is case-sensitive, and an empty text matches
    // the first row.
    const int f = c.localizar([&texto](const zv::Cursor& k, int i) { return k.valor(i, kDesc).texto().startsWith(texto); });
    // With no match the current row stays where it was, so a selection made then returns the
    // earlier concept.
    if (f < 0) return;
    grdconceptos->set_fila_actual(f);
    grdconceptos->scrollTo(grdconceptos->model()->index(f, 0));
}

// ---------------------------------------------------------------- frm_set_conceptos

frm_set_conceptos::frm_set_conceptos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Set de Valores de Concepto"));
    cntdesde = new ui::cntfecha(this);
    cntdesde->setObjectName(QStringLiteral("cntdesde"));
    txtmonto = new ui::txtnumdec(this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    grdhistorico = new ui::grddatos(this);
    grdhistorico->setObjectName(QStringLiteral("grdhistorico"));
    btngrabar = boton(QStringLiteral("btngrabar"), QStringLiteral("&Grabar"), QStringLiteral("Iconos/caja.png"),
                      QStringLiteral("Grabar el nuevo monto"), this);
    connect(btngrabar, &QPushButton::clicked, this, &frm_set_conceptos::grabar);

    auto* vigente = new QGroupBox(QStringLiteral("Valor Vigente"), this);
    auto* g = new QGridLayout(vigente);
    g->addWidget(new ui::etiqueta(QStringLiteral("Desde"), vigente), 0, 0);
    g->addWidget(cntdesde, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Monto "), vigente), 1, 0);
    g->addWidget(txtmonto, 1, 1);
    auto* historico = new QGroupBox(QStringLiteral("Historico"), this);
    auto* h = new QVBoxLayout(historico);
    h->addWidget(grdhistorico);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(vigente);
    v->addWidget(historico, 1);
    v->addLayout(pie);
    resize(420, 420);
}

// Needs a concept id to open. A failed or empty lookup of that concept costs just the title; the
// sets are still read and the dialog opens.
bool frm_set_conceptos::init(const ui::Argumentos& args) {
    id_concepto_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_concepto_.isEmpty()) return false;
    const auto c = Caja().concepto_obtener_x_id(id_concepto_);
    if (c && c->num_filas() > 0)
        setWindowTitle(id_concepto_ + QStringLiteral(" - ") + c->valor(0, QStringLiteral("desc_corta")).texto().trimmed());
    leer_sets();
    // Must follow leer_sets, which fills these members. Without a set in force the fields keep
    // their initial state, ready for a first set.
    if (con_vigente_) {
        cntdesde->mostrar_fecha(desde_vigente_);
        txtmonto->set_valor(monto_vigente_);
    }
    return true;
}

// The set in force (when the concept has exactly one) and the closed sets in the grid.
void frm_set_conceptos::leer_sets() {
    // Cleared before reading, so a failed read leaves no values from an earlier call for grabar to
    // compare against.
    con_vigente_ = false;
    desde_vigente_ = QDate();
    monto_vigente_ = zv::Decimal();
    zv::Cursor cerrados(zv::generar_nombre_cursor(), {{QStringLiteral("fec_inicio")}, {QStringLiteral("fec_fin")},
                                                      {QStringLiteral("monto")}});
    const auto sets = Caja().historico_set_conceptos(id_concepto_);
    if (sets) {
        const zv::Cursor vigentes = sets->filtrar(
            [](const zv::Cursor& k, int f) { return k.valor(f, QStringLiteral("estado")).entero() == 1; });
        // With none or several rows in estado 1 there is no single reference, and the dialog
        // behaves as if no set were in force.
        if (vigentes.num_filas() == 1) {
            con_vigente_ = true;
            desde_vigente_ = vigentes.valor(0, QStringLiteral("fec_inicio")).fecha();
            monto_vigente_ = vigentes.valor(0, QStringLiteral("monto")).numero();
        }
        for (int f = 0; f < sets->num_filas(); ++f) {
            // Rows in estado 1 never reach the history grid, whether or not one of them was taken
            // as the set in force.
            if (sets->valor(f, QStringLiteral("estado")).entero() == 1) continue;
            cerrados.agregar_fila({sets->valor(f, QStringLiteral("fec_inicio")), sets->valor(f, QStringLiteral("fec_fin")),
                                   sets->valor(f, QStringLiteral("monto"))});
        }
    }
    // Done even after a failed read, which empties the grid. The cursor is moved, so cerrados must
    // not be used past this point.
    grdhistorico->set_cursor(std::move(cerrados));
    grdhistorico->set_encabezados({QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Montos")});
}

// Nothing happens for the start or the amount of the set in force (an empty date and 0 without
// one). The new set goes through the server's step, which closes the set in force the day before;
// a start not after the set in force is refused there with its message.
void frm_set_conceptos::grabar() {
    const std::optional<QDate> desde = cntdesde->fecha_caja();
    const QDate d = desde.value_or(QDate());
    const zv::Decimal monto = txtmonto->valor();
    const bool fecha_igual = con_vigente_ ? d == desde_vigente_ : !d.isValid() || zv::es_fecha_vacia(d);
    const bool monto_igual = monto == (con_vigente_ ? monto_vigente_ : zv::Decimal());
    // Both values have to differ. With a set of 50.00 in force from 1 March, entering 60.00 and
    // leaving 1 March does nothing, and so does moving to 1 April with 50.00; 1 April with 60.00
    // goes on to the server.
    if (fecha_igual || monto_igual) return;
    // Saved now because leer_sets overwrites con_vigente_, and after a successful save it would
    // describe the new set. The final message depends on the state before the save.
    const bool habia_vigente = con_vigente_;
    const int r = Caja().nuevo_set_concepto(id_concepto_, d, monto);
    // Runs on failure too, so the grid and the comparison values follow the stored data while the
    // user's input stays in the fields.
    leer_sets();
    // A result of zero or less keeps the dialog open for another attempt.
    if (r <= 0) return;
    zv::mensajes().aviso(habia_vigente ? QStringLiteral("Monto de Concepto Actualizado")
                                       : QStringLiteral("Monto de Concepto Agregrado"));
    cerrar();
}

frm_selegreso::frm_selegreso(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Seleccione Concepto de Egreso"));
    txtid_concepto = new ui::txt(this);
    txtid_concepto->setObjectName(QStringLiteral("txtid_concepto"));
    // Matches the four digits to which buscar_concepto pads the code.
    txtid_concepto->setMaxLength(4);
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    // Filled by buscar_concepto alone, never typed. seleccionar relies on this and takes a
    // non-empty description as the sign that a concept was found.
    txtdescripcion->setReadOnly(true);
    txtdescripcion->setFocusPolicy(Qt::NoFocus);
    txtmonto = new ui::txtnumdec(this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    btnbuscar = new ui::btn(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnseleccionar = new ui::btn(QStringLiteral("&Seleccionar"), this);
    btnseleccionar->setObjectName(QStringLiteral("btnseleccionar"));
    // Leaving the code field triggers the lookup, so a typed code is resolved without pressing a
    // button.
    connect(txtid_concepto, &ui::txt::perdio_foco, this, &frm_selegreso::buscar_concepto);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_selegreso::buscar);
    connect(btnseleccionar, &QPushButton::clicked, this, &frm_selegreso::seleccionar);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(txtid_concepto);
    codigo->addWidget(btnbuscar);
    codigo->addStretch();
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Id. Concepto"), this), 0, 0);
    g->addLayout(codigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(txtdescripcion, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Monto"), this), 2, 0);
    g->addWidget(txtmonto, 2, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(btnseleccionar, 0, Qt::AlignRight);
    resize(460, 150);
}

// The object in progress receives the result. Refusing to open without one is what lets
// seleccionar use objeto_ without a null check.
bool frm_selegreso::init(const ui::Argumentos&) {
    objeto_ = objeto_en_curso();
    return objeto_ != nullptr;
}

// Resolves the code in the field, whether typed or brought by the picker, and leaves the dialog
// ready for the amount. A code that is unknown or not an expense is wiped along with the
// description.
void frm_selegreso::buscar_concepto() {
    const QString escrito = txtid_concepto->text().trimmed();
    if (escrito.isEmpty()) return;
    // Pads with zeros on the left, so "25" is looked up and displayed as "0025".
    const QString codigo = escrito.rightJustified(4, u'0');
    txtid_concepto->setText(codigo);
    auto vaciar = [this] {
        txtid_concepto->clear();
        txtdescripcion->clear();
    };
    // Typing "0" pads to "0000", which counts as no code: the fields are emptied without a message
    // or a lookup.
    if (codigo == QLatin1String("0000")) return vaciar();
    const auto c = Caja().concepto_obtener_x_id(codigo);
    if (!c) return;
    if (c->vacio()) {
        zv::mensajes().aviso(QStringLiteral("El Código ingresado no esta registrado"));
        vaciar();
        // Focus returns to the code after an unknown one, so it can be typed again.
        txtid_concepto->setFocus();
        return;
    }
    if (c->valor(0, QStringLiteral("egreso")).entero() == 0) {
        zv::mensajes().aviso(QStringLiteral("El Concepto no es un egreso"));
        return vaciar();
    }
    txtdescripcion->setText(c->valor(0, QStringLiteral("desc_larga")).texto().trimmed());
    // The amount restarts at zero after each successful lookup, even for the same code, so an
    // amount entered for one concept is not carried to another.
    txtmonto->set_valor(zv::Decimal());
    txtmonto->setFocus();
}

// Empties the three fields before opening the picker, so cancelling it leaves a blank form and not
// the previous concept.
void frm_selegreso::buscar() {
    txtid_concepto->clear();
    txtdescripcion->clear();
    txtmonto->clear();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_selconcepto"), {zv::Valor(QStringLiteral("E"))}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    txtid_concepto->setText(r.texto().trimmed());
    // Called explicitly because setText does not cause the loss of focus that normally starts the
    // lookup. If the picker closed with no row chosen, the id is empty and the lookup returns at
    // once.
    buscar_concepto();
}

// Checks the concept first and the amount second, and writes to objeto_ after both pass, so a
// refused attempt leaves that object unchanged.
void frm_selegreso::seleccionar() {
    if (txtdescripcion->text().trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione un Concepto"));
        return;
    }
    if (txtmonto->valor().es_cero()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese un monto"));
        txtmonto->setFocus();
        return;
    }
    objeto_->set(QStringLiteral("id_concepto"), zv::Valor(txtid_concepto->text().trimmed()));
    objeto_->set(QStringLiteral("descripcion"), zv::Valor(txtdescripcion->text().trimmed()));
    objeto_->set(QStringLiteral("monto"), zv::Valor(txtmonto->valor()));
    cerrar();
}

}  // namespace billing
