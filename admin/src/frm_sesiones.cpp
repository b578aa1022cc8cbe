/*
 * Shows one user's sessions in two screens, a coloured tree and a plain grid, and lets the
 * logged-in user choose what the quick-access bar holds. Both session screens take the user id as
 * first argument and draw their rows from sesiones_de, so filter and order are the same in both.
 * The bar screen keeps the ticks in its grid's cursor next to the stored state; double clicks
 * change the cursor alone, and the closing step writes the differences and rebuilds the bar.
 */
#include "admin/frm_sesiones.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "admin/frm_panel_seguiridad.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/seguridad.h"
#include "zentavo/tareas_inicio.h"

namespace admin {

namespace {

// Returns the widget it was given, so creating, naming and storing it fit in one expression and
// the member keeps its concrete type.
template <class T>
T* con_nombre(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// A close date shows blank while it is in the year 1900 (an open session).
QString fecha_cierre(const zv::Valor& v) {
    const QDate d = v.fecha();
    return !d.isValid() || d.year() == 1900 ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The user's sessions, newest start first (by date and, within a date, by time).
zv::Cursor sesiones_de(const QString& id_usuario) {
    // A failed query gives an empty cursor, so callers see the same thing as for a user without
    // sessions.
    auto c = datos::Seguridad().sesiones_usuarios();
    if (!c) return {};
    // The stored id is trimmed before the comparison but id_usuario is not, so callers must pass
    // it already trimmed, as both init methods do.
    zv::Cursor r = c->filtrar(
        [&](const zv::Cursor& f, int i) { return f.valor(i, "id_user").texto().trimmed() == id_usuario; });
    r.ordenar({{QStringLiteral("fec_inicio"), true}, {QStringLiteral("hor_inicio"), true}});
    return r;
}

}  // namespace

// ---------------------------------------------------------------- session list

frm_sesiones_usuario::frm_sesiones_usuario(QWidget* padre) : ui::form_base(padre) {
    lstsesiones = con_nombre(new ui::lstplus(this), "lstsesiones");
    lstsesiones->setColumnCount(5);
    lstsesiones->setHeaderLabels({QStringLiteral("Id Sesión"), QStringLiteral("Fec. Inicio"), QStringLiteral("Hora"),
                                  QStringLiteral("Fec. Cierre"), QStringLiteral("Hora")});
    lstsesiones->header()->setStretchLastSection(false);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lstsesiones);
    resize(520, 420);
}

// Returns false for a blank id or a user that can't be read, before any row is added. The title
// needs the user record itself, so a user without sessions still gets a named, empty list.
bool frm_sesiones_usuario::init(const ui::Argumentos& args) {
    const QString id = args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    auto u = datos::Seguridad().registro_a_objeto(QStringLiteral("seg_usuarios"), id);
    if (!u || !u->valido()) return false;
    setWindowTitle(QStringLiteral("Registro de Sesiones de: ") + u->get("nombre_usuario").texto().trimmed());
    const zv::Cursor filas = sesiones_de(id);
    for (int i = 0; i < filas.num_filas(); ++i) {
        auto* n = new QTreeWidgetItem(lstsesiones);
        n->setText(0, filas.valor(i, "id_sesion").texto().trimmed());
        n->setText(1, filas.valor(i, "fec_inicio").fecha().toString(QStringLiteral("dd/MM/yyyy")));
        n->setText(2, filas.valor(i, "hor_inicio").texto().trimmed());
        n->setText(3, fecha_cierre(filas.valor(i, "fec_cierre")));
        n->setText(4, filas.valor(i, "hor_cierre").texto().trimmed());
        // State 1 gives a blue row and any other state a red one; the colour is set cell by cell
        // because a tree item has no single foreground for the whole row.
        const QColor color = filas.valor(i, "estado").numero().a_entero() == 1 ? QColor(0, 128, 192) : QColor(255, 0, 0);
        for (int k = 0; k < 5; ++k) n->setForeground(k, color);
    }
    // Widths are fitted once the rows are in, since they depend on the cell contents.
    for (int k = 0; k < 5; ++k) lstsesiones->resizeColumnToContents(k);
    return true;
}

// ---------------------------------------------------------------- older session list

frm_sesiones_x_usuario::frm_sesiones_x_usuario(QWidget* padre) : ui::form_base(padre) {
    grdsesiones = con_nombre(new ui::grddatos(this), "grdsesiones");
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdsesiones);
    resize(620, 420);
}

bool frm_sesiones_x_usuario::init(const ui::Argumentos& args) {
    const QString id = args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    const zv::Cursor filas = sesiones_de(id);
    QString nombre;
    if (!filas.vacio()) {
        // The session rows carry the user's name, so the separate user query runs only when there
        // are none. If that finds nothing either, the title is the id followed by a bare dash.
        nombre = filas.valor(0, "nombre_usuario").texto().trimmed();
    } else if (auto u = datos::Seguridad().usuario_obtener_x_id(id); u && !u->vacio()) {
        nombre = u->valor(0, "nombre_usuario").texto().trimmed();  // a user without sessions
    }
    setWindowTitle(id + QStringLiteral(" - ") + nombre);
    // The field order here, the values in agregar_fila and the headings below go together by
    // position; a column moved in one must be moved in all three.
    zv::Cursor grilla(QStringLiteral("Cur_sesiones"),
                      {{QStringLiteral("fec_inicio")}, {QStringLiteral("hor_inicio")}, {QStringLiteral("fec_cierre")},
                       {QStringLiteral("hor_cierre")}, {QStringLiteral("desc_estado")}, {QStringLiteral("id_sesion")}});
    for (int i = 0; i < filas.num_filas(); ++i) {
        // Dates enter the grid as dd/MM/yyyy text, which would sort by day first, so the order
        // must come from sesiones_de, where they are still dates.
        grilla.agregar_fila({filas.valor(i, "fec_inicio").fecha().toString(QStringLiteral("dd/MM/yyyy")),
                             filas.valor(i, "hor_inicio").texto().trimmed(), fecha_cierre(filas.valor(i, "fec_cierre")),
                             filas.valor(i, "hor_cierre").texto().trimmed(), filas.valor(i, "desc_estado").texto().trimmed(),
                             filas.valor(i, "id_sesion").texto().trimmed()});
    }
    grdsesiones->set_cursor(std::move(grilla));
    grdsesiones->set_encabezados({QStringLiteral("Fecha Ingreso"), QStringLiteral("Hora Inicio"),
                                  QStringLiteral("Fecha Cierre"), QStringLiteral("Hora Cierre"), QStringLiteral("Estado"),
                                  QStringLiteral("Id. Sesión")});
    grdsesiones->resizeColumnsToContents();
    return true;
}

// ---------------------------------------------------------------- quick-access bar set-up

namespace {
// Positions in the cursor that actualizar_grilla builds. The order must follow its field list, and
// kInicial to kIdMenu must stay together because they are hidden as a range.
enum Columna { kEleccion, kTexto, kInicial, kTipo, kIdMenu };
const QString kFijo = QStringLiteral("M0199");
}  // namespace

frm_opciones_brapida::frm_opciones_brapida(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Set de Barra de Acceso Rápido"));
    grdopciones = con_nombre(new ui::grddatos(this), "grdopciones");
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdopciones);
    resize(480, 520);
    connect(grdopciones, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { cambiar(i.row()); });
}

bool frm_opciones_brapida::init(const ui::Argumentos&) {
    actualizar_grilla();
    return true;
}

void frm_opciones_brapida::actualizar_grilla() {
    zv::Cursor filas(QStringLiteral("Cur_barra"), {{QStringLiteral("eleccion")},
                                                   {QStringLiteral("texto")},
                                                   {QStringLiteral("inicial")},
                                                   {QStringLiteral("tipo")},
                                                   {QStringLiteral("id_menu")}});
    // When the query fails the grid stays empty, and closing the screen then has no differences to
    // write.
    if (auto c = datos::Seguridad().opciones_barra_x_usuario(id_usuario_sesion())) {
        for (int i = 0; i < c->num_filas(); ++i) {
            const QString texto = c->valor(i, "texto_mostrar").texto().trimmed();
            if (texto == QLatin1String("\\-")) continue;  // separators
            const QString id = c->valor(i, "id_menu").texto().trimmed();
            const int guardada = c->valor(i, "btnbarra").texto().trimmed() == QLatin1String("1") ? 1 : 0;
            // Indents the text by the id length less three: a five-character id such as M0199 gets
            // two blanks, and ids of three characters or fewer get none. The kFijo row is ticked
            // whatever is stored; with a stored 0 it differs from kInicial, so closing the screen
            // adds it to the bar.
            filas.agregar_fila({id == kFijo ? 1 : guardada, QString(std::max<qsizetype>(0, id.size() - 3), u' ') + texto,
                                guardada, c->valor(i, "tipo").texto().trimmed().toUpper(), id});
        }
    }
    grdopciones->set_cursor(std::move(filas));
    grdopciones->set_encabezados({QString(), QStringLiteral("Descripcion de la Opcion")});
    grdopciones->modelo().set_columna_check(kEleccion);
    for (int k = kInicial; k <= kIdMenu; ++k) grdopciones->setColumnHidden(k, true);
    grdopciones->setColumnWidth(kEleccion, 28);
    grdopciones->horizontalHeader()->setSectionResizeMode(kTexto, QHeaderView::Stretch);
}

// Toggles the tick of one row in memory. The fixed option and types other than LE are refused with
// a notice; LE can be compared directly because actualizar_grilla stored the type trimmed and in
// upper case.
void frm_opciones_brapida::cambiar(int fila) {
    const zv::Cursor& c = grdopciones->cursor();
    if (fila < 0 || fila >= c.num_filas()) return;
    if (c.valor(fila, kIdMenu).texto() == kFijo) {
        zv::mensajes().aviso(QStringLiteral("Esta opcion esta presente en la barra de acceso por defecto"));
        return;
    }
    if (c.valor(fila, kTipo).texto() != QLatin1String("LE")) {
        zv::mensajes().aviso(QStringLiteral("No es posible asignarle botón en la barra de acceso rapido"));
        return;
    }
    // The change goes through the model, not the const cursor read above, and touches kEleccion
    // alone, so kInicial still holds the stored state for the comparison on closing.
    grdopciones->modelo().modificar([fila](zv::Cursor& f) {
        f.set_valor(fila, kEleccion, zv::Valor(f.valor(fila, kEleccion).entero() == 1 ? 0 : 1));
    });
}

void frm_opciones_brapida::actualizar_barra() {
    const QString id_usuario = id_usuario_sesion();
    const datos::Seguridad s;
    const zv::Cursor& c = grdopciones->cursor();
    for (int i = 0; i < c.num_filas(); ++i) {
        const long long eleccion = c.valor(i, kEleccion).entero();
        // Only real changes reach the database: a row ticked and unticked again is back at its
        // kInicial value and is skipped.
        if (eleccion == c.valor(i, kInicial).entero()) continue;
        const QString id_menu = c.valor(i, kIdMenu).texto();
        // The first failure ends the loop, so later rows are not attempted, while the bar is still
        // rebuilt below.
        if ((eleccion == 1 ? s.agregar_opcion_barra(id_usuario, id_menu) : s.quitar_opcion_barra(id_usuario, id_menu)) <= 0)
            break;  // the gateway said why; the bar shows what is stored
    }
    zv::inicio::reconstruir_barra();
}

// Choices are written before the base class carries out its own closing step, while the grid and
// its cursor are still in use.
void frm_opciones_brapida::paso_cierre() {
    actualizar_barra();
    ui::form_base::paso_cierre();
}

}  // namespace admin
