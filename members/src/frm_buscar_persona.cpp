/*
 * Offers four dialogs for picking a person, each answering through retorno with the person's id.
 * Their init methods load a list once, put "X" in retorno as the answer before any choice, and
 * later searches work on the rows in memory without asking the server again. Two dialogs filter a
 * list box by contained text; the other two share a base class that keeps all rows in a grid and
 * jumps to the first name beginning with the text. Searches compare case exactly.
 */
#include "members/frm_buscar_persona.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "members/generales.h"
#include "zentavo/contexto.h"

namespace members {

using datos::Generales;
using zv::Valor;

namespace {

const QString kApenom = QStringLiteral("apenom");
const QString kId = QStringLiteral("id_persona");

// Missing, null and blank arguments all give omision. Other text is trimmed and put in upper case,
// so " i " arrives as "I" and callers compare with capitals alone.
QString argumento_texto(const ui::Argumentos& args, size_t i, const QString& omision) {
    if (i >= args.size() || args[i].es_nulo()) return omision;
    const QString t = args[i].texto().trimmed().toUpper();
    return t.isEmpty() ? omision : t;
}

// The rows of a person list that pass `cumple`, with the name column `apenom` as the dialog shows it.
zv::Cursor nombres_de(const Generales::Consulta& personas, bool marcar_socios) {
    // The name comes first and the id second. frm_busqueda_inicial relies on this order when it
    // hides column 1.
    zv::Cursor c(zv::generar_nombre_cursor(), {{kApenom}, {kId}});
    // A failed query gives an empty cursor that still has both columns, so the dialogs can show it
    // like any other.
    if (!personas) return c;
    for (int f = 0; f < personas->num_filas(); ++f) {
        QString nombre = nombre_persona(*personas, f);
        // The suffix is added before sorting and becomes part of the name, so searching for
        // "SOCIO" finds the members.
        if (marcar_socios && personas->valor(f, QStringLiteral("socio")).entero() == 1)
            nombre += QStringLiteral(" (SOCIO)");
        c.agregar_fila({Valor(nombre), Valor(personas->valor(f, kId).texto().trimmed())});
    }
    c.ordenar({{kApenom}});
    return c;
}

// Each entry shows the name and carries the trimmed id as its value, which is what the lists'
// value() is later read for.
void llenar(ui::lst* lista, const zv::Cursor& filas) {
    lista->limpiar();
    for (int f = 0; f < filas.num_filas(); ++f)
        lista->agregar(filas.valor(f, kApenom).texto(), filas.valor(f, kId).texto().trimmed());
}

ui::btn* boton_seleccionar(QWidget* padre) {
    auto* b = new ui::btn(QStringLiteral("&Seleccionar"), padre);
    b->setObjectName(QStringLiteral("btnseleccionar"));
    return b;
}

// The search box "Buscar" over the list, "Seleccionar" below on the right.
void disponer(QDialog* d, QWidget* buscar, QWidget* lista, QWidget* seleccionar) {
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Buscar"), d));
    arriba->addWidget(buscar, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(seleccionar);
    auto* v = new QVBoxLayout(d);
    v->addLayout(arriba);
    v->addWidget(lista, 1);
    v->addLayout(pie);
    d->resize(460, 420);
}

}  // namespace

// Joins the parts as "A B, C". The separators stay when a part is empty, so without apemat the
// result is "A , C".
QString nombre_persona(const zv::Cursor& c, int fila) {
    return c.valor(fila, QStringLiteral("apepat")).texto().trimmed() + u' ' +
           c.valor(fila, QStringLiteral("apemat")).texto().trimmed() + QStringLiteral(", ") +
           c.valor(fila, QStringLiteral("nombres")).texto().trimmed();
}

// ---------------------------------------------------------------- frm_listado_buscar_persona

frm_listado_buscar_persona::frm_listado_buscar_persona(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Buscar Persona"));
    cmbmostrar = new ui::cmb(this);
    cmbmostrar->setObjectName(QStringLiteral("cmbmostrar"));
    cmbmostrar->agregar(QStringLiteral("Todos"), QStringLiteral("1"));
    cmbmostrar->agregar(QStringLiteral("Personas con Deuda"), QStringLiteral("2"));
    cmbmostrar->agregar(QStringLiteral("Personsas sin Deuda"), QStringLiteral("3"));
    // Nothing is chosen until init sets the option. The click handler is connected further down,
    // so filling the box here cannot start mostrar.
    cmbmostrar->setCurrentIndex(-1);
    txtfiltro = new ui::txt(this);
    txtfiltro->setObjectName(QStringLiteral("txtfiltro"));
    lstpersonas = new ui::lst(this);
    lstpersonas->setObjectName(QStringLiteral("lstpersonas"));
    btnseleccionar = boton_seleccionar(this);

    connect(cmbmostrar, &ui::cmb::click, this, [this] {
        mostrar();
        txtfiltro->setFocus();
    });
    connect(txtfiltro, &QLineEdit::textChanged, this, &frm_listado_buscar_persona::filtrar);
    // A single click already stores the id in retorno, before "Seleccionar" is pressed. An empty
    // value leaves the earlier answer alone.
    connect(lstpersonas, &ui::lst::click, this, [this] {
        const QString id = lstpersonas->value();
        if (!id.isEmpty()) retorno = Valor(id);
    });
    // Double-clicking goes through the button, so both ways of choosing run the same checks in
    // seleccionar.
    connect(lstpersonas, &QListWidget::itemDoubleClicked, this, [this] { btnseleccionar->click(); });
    connect(btnseleccionar, &QPushButton::clicked, this, &frm_listado_buscar_persona::seleccionar);

    auto* arriba = new QGridLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Mostrar"), this), 0, 0);
    arriba->addWidget(cmbmostrar, 0, 1);
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Filtrar por"), this), 1, 0);
    arriba->addWidget(txtfiltro, 1, 1);
    arriba->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnseleccionar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(lstpersonas, 1);
    v->addLayout(pie);
    resize(460, 420);
}

bool frm_listado_buscar_persona::init(const ui::Argumentos& args) {
    const QString tipo = argumento_texto(args, 0, QStringLiteral("T"));
    // Without a usable second argument the dialog starts on option 2, persons with debt. Numbers
    // outside 1 to 3 do the same: 7 becomes 2.
    long long opcion = args.size() > 1 && !args[1].es_nulo() ? args[1].entero() : 2;
    if (opcion < 1 || opcion > 3) opcion = 2;

    const auto cur = Generales().listado_personas_para_buscar();
    if (cur) {
        // "S" keeps rows with socio 1 and "I" those with socio 0; any other type keeps everybody.
        // This is done once, and mostrar filters the result by debt.
        qpersonas_ = cur->filtrar([&tipo](const zv::Cursor& c, int f) {
            const long long socio = c.valor(f, QStringLiteral("socio")).entero();
            return tipo == u'S' ? socio == 1 : tipo == u'I' ? socio == 0 : true;
        });
    }
    retorno = Valor(QStringLiteral("X"));
    cmbmostrar->set_value(QString::number(opcion));
    mostrar();
    txtfiltro->setFocus();
    return true;
}

// A choice of "Mostrar" clears the filter and lists its rows in the server's order.
void frm_listado_buscar_persona::mostrar() {
    const QString opcion = cmbmostrar->value();
    qmostrados_ = qpersonas_.filtrar([&opcion](const zv::Cursor& c, int f) {
        // Rounding comes first so that fractions of a cent don't count as debt: 0.004 becomes 0.00
        // and falls under option 3, while 0.01 falls under option 2. A negative balance matches
        // neither and appears under option 1 alone.
        const zv::Decimal deuda = c.valor(f, QStringLiteral("tdeuda")).numero().redondear(2);
        if (opcion == u'2') return deuda > zv::Decimal(0);
        if (opcion == u'3') return deuda.es_cero();
        return true;
    });
    // Clearing the box emits textChanged at once. Without the flag, filtrar would find an empty
    // box and run mostrar a second time inside this call.
    mostrando_ = true;
    txtfiltro->clear();
    mostrando_ = false;
    llenar_lista();
}

// Typing narrows the rows now listed; only an empty box brings rows back.
void frm_listado_buscar_persona::filtrar() {
    if (mostrando_) return;
    const QString texto = txtfiltro->text().trimmed();
    // A box holding just blanks counts as empty, and mostrar then removes the blanks as well.
    if (texto.isEmpty()) {
        mostrar();
        return;
    }
    // The source is the list already narrowed, not qpersonas_. After typing "AB", deleting the B
    // filters the "AB" rows by "A", so the same rows stay.
    qmostrados_ = qmostrados_.filtrar([&texto](const zv::Cursor& c, int f) {
        return c.valor(f, kApenom).texto().contains(texto, Qt::CaseSensitive);
    });
    llenar_lista();
}

void frm_listado_buscar_persona::llenar_lista() { llenar(lstpersonas, qmostrados_); }

void frm_listado_buscar_persona::seleccionar() {
    const QString id = lstpersonas->value();
    // With no row chosen the dialog stays open and retorno is not touched, unlike
    // frm_buscar_persona, which closes with empty text.
    if (id.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione un registro"));
        return;
    }
    retorno = Valor(id);
    cerrar();
}

// ---------------------------------------------------------------- frm_buscar_persona

frm_buscar_persona::frm_buscar_persona(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Buscar Persona Registrada"));
    txtbuscar = new ui::txt(this);
    txtbuscar->setObjectName(QStringLiteral("txtbuscar"));
    lstpersonas = new ui::lst(this);
    lstpersonas->setObjectName(QStringLiteral("lstpersonas"));
    // Needed for eventFilter to receive the list's key presses before the list handles them.
    lstpersonas->installEventFilter(this);
    btnseleccionar = boton_seleccionar(this);

    connect(txtbuscar, &QLineEdit::textChanged, this, &frm_buscar_persona::buscar);
    connect(lstpersonas, &QListWidget::itemDoubleClicked, this, [this] { btnseleccionar->click(); });
    connect(btnseleccionar, &QPushButton::clicked, this, &frm_buscar_persona::seleccionar);

    disponer(this, txtbuscar, lstpersonas, btnseleccionar);
}

bool frm_buscar_persona::init(const ui::Argumentos&) {
    // qtodos_ keeps the full list for the life of the dialog; buscar derives the visible rows from
    // it. A failed load gives an empty list and the dialog still opens.
    qtodos_ = nombres_de(Generales().persona_listado(), true);
    qmostrados_ = qtodos_;
    llenar(lstpersonas, qmostrados_);
    retorno = Valor(QStringLiteral("X"));
    txtbuscar->setFocus();
    return true;
}

void frm_buscar_persona::buscar() {
    const QString texto = txtbuscar->text().trimmed();
    // Each search starts from the full list, so shortening the text brings rows back.
    qmostrados_ = texto.isEmpty() ? qtodos_ : qtodos_.filtrar([&texto](const zv::Cursor& c, int f) {
        return c.valor(f, kApenom).texto().contains(texto, Qt::CaseSensitive);
    });
    llenar(lstpersonas, qmostrados_);
}

// Enter in the list presses "Seleccionar".
bool frm_buscar_persona::eventFilter(QObject* o, QEvent* e) {
    if (o == lstpersonas && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            btnseleccionar->click();
            // Returning true consumes the key, so the list doesn't react to it as well. Other keys
            // go on to the base class.
            return true;
        }
    }
    return ui::form_base::eventFilter(o, e);
}

// No row chosen answers the empty text, which callers read as no person.
void frm_buscar_persona::seleccionar() {
    retorno = Valor(lstpersonas->value().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- begins-with dialogs

frm_busqueda_inicial::frm_busqueda_inicial(QWidget* padre) : ui::form_base(padre) {
    txtbuscar = new ui::txt(this);
    txtbuscar->setObjectName(QStringLiteral("txtbuscar"));
    grdpersonas = new ui::grddatos(this);
    grdpersonas->setObjectName(QStringLiteral("grdpersonas"));
    btnseleccionar = boton_seleccionar(this);

    connect(txtbuscar, &QLineEdit::textChanged, this, &frm_busqueda_inicial::buscar);
    connect(grdpersonas, &QAbstractItemView::doubleClicked, this, [this] { btnseleccionar->click(); });
    connect(btnseleccionar, &QPushButton::clicked, this, &frm_busqueda_inicial::seleccionar);

    disponer(this, txtbuscar, grdpersonas, btnseleccionar);
}

// Derived classes call this from init with the name in column 0 and the id in column 1. The id
// column is hidden but must stay in the cursor, because seleccionar reads it from the current row.
void frm_busqueda_inicial::cargar(zv::Cursor personas) {
    grdpersonas->set_cursor(std::move(personas));
    grdpersonas->set_encabezados({QStringLiteral("Apellidos y Nombres")});
    grdpersonas->setColumnHidden(1, true);
    grdpersonas->set_fila_actual(0);
    retorno = Valor(QStringLiteral("X"));
    txtbuscar->setFocus();
}

// The first row, in the grid's order, whose trimmed name begins with the trimmed text; none
// leaves no row current.
void frm_busqueda_inicial::buscar() {
    const QString texto = txtbuscar->text().trimmed();
    const zv::Cursor& c = grdpersonas->cursor();
    // Empty text matches the first row, since every string begins with it, so clearing the box
    // returns to the top.
    const int f = c.localizar([&texto](const zv::Cursor& k, int i) {
        return k.valor(i, kApenom).texto().trimmed().startsWith(texto);
    });
    // A failed search passes -1 on purpose: seleccionar then answers empty text instead of the row
    // that was current before.
    grdpersonas->set_fila_actual(f);
    if (f >= 0) grdpersonas->scrollTo(grdpersonas->model()->index(f, 0));
    grdpersonas->viewport()->update();
}

void frm_busqueda_inicial::seleccionar() {
    const int f = grdpersonas->fila_actual();
    retorno = Valor(f < 0 ? QString() : grdpersonas->cursor().valor(f, kId).texto().trimmed());
    cerrar();
}

frm_lista_socios_activos::frm_lista_socios_activos(QWidget* padre) : frm_busqueda_inicial(padre) {
    setWindowTitle(QStringLiteral("Busqueda de Socio Activo"));
}

bool frm_lista_socios_activos::init(const ui::Argumentos& args) {
    const Generales g;
    // "I" lists the active tenants; anything else, including no argument, lists the active
    // members.
    const auto cur = argumento_texto(args, 0, QStringLiteral("S")) == u'I' ? g.lista_inquilinos_activos()
                                                                           : g.lista_socios_activos();
    zv::Cursor filas(zv::generar_nombre_cursor(), {{kApenom}, {kId}});
    if (cur) {
        // These lists bring the full name ready in one column, so rows are just trimmed and keep
        // the order received, without the joining and sorting of nombres_de.
        for (int f = 0; f < cur->num_filas(); ++f)
            filas.agregar_fila({Valor(cur->valor(f, kApenom).texto().trimmed()),
                                Valor(cur->valor(f, kId).texto().trimmed())});
    }
    cargar(std::move(filas));
    return true;
}

frm_listapersonas_registradas::frm_listapersonas_registradas(QWidget* padre) : frm_busqueda_inicial(padre) {
    setWindowTitle(QStringLiteral("Busqueda y Selección de Persona"));
}

bool frm_listapersonas_registradas::init(const ui::Argumentos&) {
    // Members are not labelled here, so the grid shows plain names.
    cargar(nombres_de(Generales().persona_listado(), false));
    return true;
}

}  // namespace members
