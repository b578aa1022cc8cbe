/*
 * Offers two lists of stalls from which a measuring screen is opened for the one double-clicked.
 * Each init sets a starting order and calls cargar, which queries datos::Operaciones, sorts
 * through the shared helper and refills the grid; choosing another order runs cargar again. The
 * opened screen receives the stall's id_puesto as its single argument. The first list adds a
 * search box that jumps to a matching row, and the second shows service flags as check boxes.
 */
#include "metering/frm_puestos_medidas.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "metering/operaciones.h"
#include "ui/pantallas.h"

namespace metering {

namespace {

// Gives the callers a cursor in every case: a query without a result becomes an empty one, which
// they show as an empty grid.
zv::Cursor ordenado(std::optional<zv::Cursor> c, const QString& columna) {
    if (!c) return zv::Cursor();
    c->ordenar({{columna}});
    // The explicit move is needed because *c is not the name of a local object, so a plain return
    // would copy the whole cursor.
    return std::move(*c);
}

}  // namespace

// ---------------------------------------------------------------- frm_registrar_medidas

frm_registrar_medidas::frm_registrar_medidas(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Medidas de Servicios"));
    setModal(true);
    optorden = new ui::opts(this, Qt::Horizontal);
    optorden->setObjectName(QStringLiteral("optorden"));
    // The order of these options must match columnas in cargar, and buscar also counts on the
    // second one being the person.
    optorden->agregar_opcion(QStringLiteral("Descripción de Puesto"));
    optorden->agregar_opcion(QStringLiteral("Por Responsable"));
    optorden->agregar_opcion(QStringLiteral("Id. Persona"));
    txtbuscar = new ui::txt(this);
    txtbuscar->setObjectName(QStringLiteral("txtbuscar"));
    grdpuestos = new ui::grddatos(this);
    grdpuestos->setObjectName(QStringLiteral("grdpuestos"));
    connect(optorden, &ui::opts::cambio, this, [this](int) { cargar(); });
    connect(txtbuscar, &QLineEdit::textChanged, this, &frm_registrar_medidas::buscar);
    connect(grdpuestos, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { abrir_puesto(i.row()); });

    auto* orden = new QHBoxLayout;
    orden->addWidget(new ui::etiqueta(QStringLiteral("Ordenar por"), this));
    orden->addWidget(optorden, 1);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new ui::etiqueta(QStringLiteral("Buscar: "), this));
    busca->addWidget(txtbuscar, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(orden);
    v->addLayout(busca);
    v->addWidget(grdpuestos, 1);
    resize(720, 480);
}

bool frm_registrar_medidas::init(const ui::Argumentos&) {
    // Starts in order of person id, the one order in which searching is switched off. It is set
    // before cargar, which reads it.
    optorden->set_value(3);
    cargar();
    return true;
}

// Reads the list again in the chosen order; the search box is emptied, and only the first two
// orders search.
void frm_registrar_medidas::cargar() {
    static const QString columnas[] = {QStringLiteral("desc_puesto"), QStringLiteral("persona"), QStringLiteral("id_socio")};
    // Clamping keeps the array index valid: 3 gives columnas[2], id_socio, and a value of 0 is
    // taken as 1, desc_puesto.
    const int orden = qBound(1, optorden->value(), 3);
    const datos::Operaciones o;
    grdpuestos->set_cursor(ordenado(o.lista_puesto_disponible_medida(), columnas[orden - 1]));
    grdpuestos->set_encabezados({QStringLiteral("Id. "), QStringLiteral("Puesto"), QStringLiteral("Persona"),
                                 QStringLiteral("M.L."), QStringLiteral("M.A."), QStringLiteral("A.M.")});
    // Only the first six columns have headings. Any further ones are hidden but stay in the
    // cursor, where they can be read by name.
    for (int c = 6; c < grdpuestos->cursor().num_columnas(); ++c) grdpuestos->hideColumn(c);
    {
        // Clearing the box would emit textChanged and call buscar in the middle of the reload.
        const QSignalBlocker b(txtbuscar);
        txtbuscar->clear();
    }
    txtbuscar->setEnabled(orden != 3);
}

void frm_registrar_medidas::buscar(const QString& texto) {
    const QString t = texto.trimmed();
    // An emptied box leaves the current row where it is.
    if (t.isEmpty()) return;
    // Searches the column the list is sorted by, so rows that share a prefix sit next to each
    // other and the first one is selected.
    const QString columna = optorden->value() == 2 ? QStringLiteral("persona") : QStringLiteral("desc_puesto");
    const int fila = grdpuestos->cursor().localizar([&](const zv::Cursor& c, int f) {
        // Matches from the start of the text and respects case: "Ma" finds "Maria" but neither
        // "maria" nor "Ana Maria".
        return c.valor(f, columna).texto().trimmed().startsWith(t);
    });
    grdpuestos->set_fila_actual(fila);
}

void frm_registrar_medidas::abrir_puesto(int fila) {
    const zv::Cursor& c = grdpuestos->cursor();
    // The row number comes from the view, so it is checked against the cursor before its id is
    // read.
    if (fila < 0 || fila >= c.num_filas()) return;
    // The list is the parent, so the modeless screen takes input while the list stays open.
    ui::abrir_pantalla(QStringLiteral("frm_registro_medida_servicios"),
                       {c.valor(fila, QStringLiteral("id_puesto")).texto().trimmed()}, this);
}

// ---------------------------------------------------------------- frm_reg_medida_servicio

frm_reg_medida_servicio::frm_reg_medida_servicio(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Medidas de Servicios"));
    setModal(false);
    optorden = new ui::opts(this, Qt::Horizontal);
    optorden->setObjectName(QStringLiteral("optorden"));
    optorden->agregar_opcion(QStringLiteral("Id. Puesto"));
    optorden->agregar_opcion(QStringLiteral("Código de Puesto"));
    optorden->agregar_opcion(QStringLiteral("Indentificador de Socio"));
    optorden->agregar_opcion(QStringLiteral("Responsable / Titular"));
    grdpuestos = new ui::grddatos(this);
    grdpuestos->setObjectName(QStringLiteral("grdpuestos"));
    connect(optorden, &ui::opts::cambio, this, [this](int) { cargar(); });
    connect(grdpuestos, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { abrir_puesto(i.row()); });
    auto* orden = new QHBoxLayout;
    orden->addWidget(new ui::etiqueta(QStringLiteral("Ordenar por"), this));
    orden->addWidget(optorden, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(orden);
    v->addWidget(grdpuestos, 1);
    resize(760, 480);
}

bool frm_reg_medida_servicio::init(const ui::Argumentos&) {
    // Sets the order before loading, because cargar sorts by it; option 1 is id_puesto.
    optorden->set_value(1);
    cargar();
    return true;
}

// The flags come as text "1"/"0" and are shown as check boxes.
void frm_reg_medida_servicio::cargar() {
    static const QString columnas[] = {QStringLiteral("id_puesto"), QStringLiteral("desc_puesto"),
                                       QStringLiteral("id_socio"), QStringLiteral("responsable")};
    // The option is held within 1..4 so that orden - 1 cannot leave the four-entry array.
    const int orden = qBound(1, optorden->value(), 4);
    const datos::Operaciones o;
    zv::Cursor c = ordenado(o.puestos_habil_para_medidas(), columnas[orden - 1]);
    for (const char* bandera : {"medluz", "medagua", "alqmesa"}) {
        const QString col = QString::fromLatin1(bandera);
        // A result without this flag column is left as it is. The empty cursor of a failed query
        // passes through the same way.
        if (!c.tiene_columna(col)) continue;
        // Any text other than "1" after trimming counts as off, so " 1 " becomes 1 while an empty
        // text becomes 0. The conversion is done before the cursor is moved into the grid.
        for (int f = 0; f < c.num_filas(); ++f)
            c.set_valor(f, col, zv::Valor(c.valor(f, col).texto().trimmed() == QLatin1String("1") ? 1 : 0));
    }
    grdpuestos->set_cursor(std::move(c));
    grdpuestos->set_encabezados({QStringLiteral("Id. Puesto"), QStringLiteral("Código Puesto"), QStringLiteral("Identific."),
                                 QStringLiteral("Responsable"), QStringLiteral("Tipo"), QStringLiteral("M.E."),
                                 QStringLiteral("M.A."), QStringLiteral("A.M.")});
    // Columns 5 to 7 are the ones headed M.E., M.A. and A.M.; the fixed indexes depend on the
    // column order of the query.
    for (int col = 5; col < 8; ++col) grdpuestos->modelo().set_columna_check(col);
}

void frm_reg_medida_servicio::abrir_puesto(int fila) {
    const zv::Cursor& c = grdpuestos->cursor();
    // Ignores a row outside the current list, so a value is read only from an existing row.
    if (fila < 0 || fila >= c.num_filas()) return;
    ui::abrir_pantalla(QStringLiteral("frm_regmedidaserv"), {c.valor(fila, QStringLiteral("id_puesto")).texto().trimmed()},
                       this);
}

}  // namespace metering
