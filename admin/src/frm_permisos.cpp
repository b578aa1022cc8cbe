/*
 * Edits what one user may do, through two trees of menu rights and two sets of on/off attributes.
 * Each dialog takes the user's id as its first argument, loads the stored state in init and
 * remembers it beside what is shown. Three of them wait for their button and then write just the
 * differences between the shown and the remembered state, while the third tree-or-list form in
 * order writes at each double click on a leaf. Reads and writes go through datos::Seguridad, and a
 * write that gives zero or less counts as failed.
 */
#include "admin/frm_permisos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/seguridad.h"

namespace admin {

namespace {

// Hands back the same pointer with its concrete type, so a widget can be created, named and stored
// in its member in one expression.
template <class T>
T* con_nombre(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// kMenu paints the nodes that are not leaves; the other two paint leaves with and without access.
const QColor kMenu(0, 64, 0), kConAcceso(0, 64, 128), kSinAcceso(255, 0, 0);

// What a node remembers: its type and its access ("LE|1").
QString etiqueta(const QString& tipo, bool acceso) { return tipo + (acceso ? QStringLiteral("|1") : QStringLiteral("|0")); }
// The part before the bar: "LE|1" gives "LE". A node with an empty label gives an empty type, so
// it is not taken for a leaf.
QString tipo_de(const QTreeWidgetItem* n) { return ui::twv::etiqueta(n).section(QLatin1Char('|'), 0, 0); }
// Anything but "1" after the bar, a missing part included, reads as no access.
bool acceso_de(const QTreeWidgetItem* n) { return ui::twv::etiqueta(n).section(QLatin1Char('|'), 1, 1) == QLatin1String("1"); }

// The layout installs itself on pantalla through its constructor, so call this once per screen: a
// widget accepts a single top-level layout. The stretch of 1 gives the spare height to the list
// and the button row keeps its own.
QVBoxLayout* con_boton(QWidget* pantalla, QWidget* lista, ui::btn* boton) {
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(boton);
    auto* v = new QVBoxLayout(pantalla);
    v->addWidget(lista, 1);
    v->addLayout(pie);
    return v;
}

}  // namespace

// ---------------------------------------------------------------- rights tree

frm_permisos_users::frm_permisos_users(QWidget* padre) : ui::form_base(padre) {
    twvmenu = con_nombre(new ui::twv(this), "twvmenu");
    twvmenu->set_casillas(true);
    btnactualizar = con_nombre(new ui::btn(QStringLiteral("&Actualizar Permisos"), this), "btnactualizar");
    con_boton(this, twvmenu, btnactualizar);
    resize(520, 560);
    connect(btnactualizar, &QPushButton::clicked, this, [this] { actualizar_permisos(); });
}

// Returns false on a blank id, an unknown user or a failed query; the tree is filled only once all
// three have passed.
bool frm_permisos_users::init(const ui::Argumentos& args) {
    id_usuario_ = args[0].texto().trimmed();
    if (id_usuario_.isEmpty()) return false;
    const datos::Seguridad s;
    auto u = s.registro_a_objeto(QStringLiteral("seg_usuarios"), id_usuario_);
    if (!u || !u->valido()) return false;
    setWindowTitle(QStringLiteral("Permisos de acceso del usuario: ") + u->get("nombre_usuario").texto().trimmed());
    auto filas = s.menu_x_usuario_acceso(id_usuario_);
    if (!filas) return false;
    for (int i = 0; i < filas->num_filas(); ++i) {
        const QString tipo = filas->valor(i, "tipo").texto().trimmed().toUpper();
        // An "MN" row becomes a root whatever its id_padre holds; other rows hang from the node
        // with that id.
        const QString padre = tipo == QLatin1String("MN") ? QString() : filas->valor(i, "id_padre").texto().trimmed();
        // Anything above zero grants access, so 2 counts just as 1 does.
        const bool acceso = filas->valor(i, "acceso").numero().a_entero() > 0;
        QTreeWidgetItem* n =
            twvmenu->agregar(filas->valor(i, "id_menu").texto(), filas->valor(i, "texto_mostrar").texto().trimmed(), padre);
        if (!n) continue;
        ui::twv::set_marcado(n, acceso);
        // The label keeps the access as loaded while the user changes the tick;
        // actualizar_permisos compares the two to find what to write.
        ui::twv::set_etiqueta(n, etiqueta(tipo, acceso));
    }
    twvmenu->expandAll();
    if (twvmenu->topLevelItemCount() > 0) twvmenu->setCurrentItem(twvmenu->topLevelItem(0));
    return true;
}

// Sends one call per changed leaf. A leaf loaded as "LE|0" and now ticked is added, one loaded as
// "LE|1" and now unticked is removed, and one whose tick still agrees with its label is passed
// over. Labels are not refreshed after a write because the dialog closes straight after the loop.
void frm_permisos_users::actualizar_permisos() {
    const datos::Seguridad s;
    for (QTreeWidgetItem* n : twvmenu->nodos()) {
        if (tipo_de(n) != QLatin1String("LE")) continue;  // only leaves carry a right
        const bool marcado = ui::twv::marcado(n);
        if (marcado == acceso_de(n)) continue;
        const QString id_menu = ui::twv::clave(n);
        const int r = marcado ? s.agregar_permiso(id_usuario_, id_menu) : s.quitar_permiso(id_usuario_, id_menu);
        if (r <= 0) break;  // the gateway said why; the panel then shows what is stored
    }
    // Also reached after a break, so 1 tells the caller that the pass ran, not that each change
    // was stored.
    retorno = zv::Valor(1);
    cerrar();
}

// ---------------------------------------------------------------- attribute editor

fmr_atributos_x_usuario::fmr_atributos_x_usuario(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Actualuzación de Parametros del Usuarios"));
    lstatributos = con_nombre(new ui::lstplus(this), "lstatributos");
    lstatributos->setColumnCount(1);
    lstatributos->setHeaderLabels({QStringLiteral("Descripción del Atributo")});
    btnactualizar = con_nombre(new ui::btn(QStringLiteral("&Actualizar Atributo"), this), "btnactualizar");
    con_boton(this, lstatributos, btnactualizar);
    resize(520, 360);
    connect(btnactualizar, &QPushButton::clicked, this, [this] { actualizar_atributos(); });
}

bool fmr_atributos_x_usuario::init(const ui::Argumentos& args) {
    id_usuario_ = args[0].texto().trimmed();
    if (id_usuario_.isEmpty()) return false;
    auto filas = datos::Seguridad().lista_atributos_x_usuario(id_usuario_);
    if (!filas) return false;
    for (int i = 0; i < filas->num_filas(); ++i) {
        // Only a stored 1 is ticked: any other value shows unticked and stays unless ticked.
        const bool marcado = filas->valor(i, "valor").numero() == zv::Decimal(1);
        // Built with the list as parent, the item is appended to it and owned by it.
        auto* n = new QTreeWidgetItem(lstatributos);
        n->setText(0, filas->valor(i, "desc_atributo").texto().trimmed());
        n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
        // A state is set for unticked rows too, since Qt draws no check box on an item that has no
        // check state.
        n->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
        // The item carries what the save needs: the attribute id under UserRole and the tick as
        // loaded under the next role.
        n->setData(0, Qt::UserRole, filas->valor(i, "id_atributo").texto().trimmed());
        n->setData(0, Qt::UserRole + 1, marcado);
    }
    return true;
}

// Compares each tick with the one loaded and writes 1 or 0 where they differ. A stored 5 loads
// unticked: left alone it stays 5, ticked it becomes 1. The first failed write ends the loop.
void fmr_atributos_x_usuario::actualizar_atributos() {
    const datos::Seguridad s;
    for (int i = 0; i < lstatributos->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* n = lstatributos->topLevelItem(i);
        const bool marcado = n->checkState(0) == Qt::Checked;
        if (marcado == n->data(0, Qt::UserRole + 1).toBool()) continue;
        if (s.modificar_atributo(n->data(0, Qt::UserRole).toString(), id_usuario_, zv::Decimal(marcado ? 1 : 0)) <= 0)
            break;
    }
    retorno = zv::Valor(1);
    cerrar();
}

// ---------------------------------------------------------------- older rights tree

frm_permisos_usuario::frm_permisos_usuario(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    twvmenu = con_nombre(new ui::twv(this), "twvmenu");
    auto* v = new QVBoxLayout(this);
    v->addWidget(twvmenu);
    resize(520, 560);
    connect(twvmenu, &ui::twv::nodo_doble_click, this, [this](QTreeWidgetItem* n) { cambiar_acceso(n); });
}

// A super user gets a notice and no tree, because that level needs no separate rights.
bool frm_permisos_usuario::init(const ui::Argumentos& args) {
    id_usuario_ = args[0].texto().trimmed();
    if (id_usuario_.isEmpty()) return false;
    const datos::Seguridad s;
    auto u = s.usuario_obtener_x_id(id_usuario_);
    if (!u || u->vacio()) return false;
    if (u->valor(0, "super_usuario").numero().a_entero() == 1) {
        zv::mensajes().aviso(QStringLiteral("El Usuario tiene el nivel de Super Usuario, no requiere configurar permisos"));
        return false;
    }
    setWindowTitle(QStringLiteral("Control de Accesos de: ") + u->valor(0, "nombres").texto().trimmed() +
                   QLatin1Char(' ') + u->valor(0, "apellidos").texto().trimmed() + QStringLiteral(" (") +
                   u->valor(0, "nombre_usuario").texto().trimmed() + QLatin1Char(')'));
    auto c = s.accesos_menu_usuarios(id_usuario_);
    if (!c) return false;
    // Rows whose text is a backslash and a hyphen are left out before the tree is built.
    zv::Cursor filas = c->filtrar([](const zv::Cursor& f, int i) {
        return f.valor(i, "texto_mostrar").texto().trimmed() != QLatin1String("\\-");
    });
    // A parent's id is the start of its child's id, so this order adds "01" before "0103" and the
    // parent node exists when the child asks for it.
    filas.ordenar({{QStringLiteral("id_menu")}});
    for (int i = 0; i < filas.num_filas(); ++i) {
        const QString id = filas.valor(i, "id_menu").texto().trimmed();
        const QString tipo = filas.valor(i, "tipo").texto().trimmed().toUpper();
        const bool hoja = tipo == QLatin1String("LE");
        const bool acceso = filas.valor(i, "acceso").numero().a_entero() > 0;
        // The parent comes from the id itself: dropping the last two characters turns "010203"
        // into "0102".
        const QString padre = tipo == QLatin1String("MN") ? QString() : id.left(id.size() - 2);
        QTreeWidgetItem* n = twvmenu->agregar(id, filas.valor(i, "texto_mostrar").texto().trimmed(), padre);
        if (!n) continue;
        ui::twv::set_etiqueta(n, etiqueta(tipo, acceso));
        ui::twv::set_negrita(n, !hoja);
        ui::twv::set_color(n, !hoja ? kMenu : (acceso ? kConAcceso : kSinAcceso));
    }
    twvmenu->expandAll();
    return true;
}

// Flips one leaf at once. The write goes first and the node changes only if it succeeded, so label
// and colour keep agreeing with what is stored: "LE|1" is removed, then becomes "LE|0" in
// kSinAcceso.
void frm_permisos_usuario::cambiar_acceso(QTreeWidgetItem* n) {
    if (!n || tipo_de(n) != QLatin1String("LE")) return;
    const datos::Seguridad s;
    const QString id_menu = ui::twv::clave(n);
    const bool acceso = acceso_de(n);
    if ((acceso ? s.quitar_permiso(id_usuario_, id_menu) : s.agregar_permiso(id_usuario_, id_menu)) <= 0) return;
    ui::twv::set_etiqueta(n, etiqueta(QStringLiteral("LE"), !acceso));
    ui::twv::set_color(n, acceso ? kSinAcceso : kConAcceso);
}

// ---------------------------------------------------------------- older attribute screen

namespace {
// The position is the link between an attribute, its check box and its entry in inicial_.
// Reordering this list means reordering the casillas arrays in init and actualizar too.
const char* const kAtributos[4] = {"CJA01", "CON01", "CJA03", "CJA04"};
}  // namespace

setatribuser::setatribuser(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Atributos de Usuario"));
    set_sin_cierre(true);
    chkcja01 = con_nombre(new ui::chk(QStringLiteral("Modificar montos de recibos emitidos"), this), "chkcja01");
    chkcon01 = con_nombre(new ui::chk(QStringLiteral("Modificar datos en Contratos generados"), this), "chkcon01");
    chkcja03 = con_nombre(new ui::chk(QStringLiteral("Anular Documentos de Cobro no Tributarios Emitidos"), this),
                          "chkcja03");
    chkcja04 = con_nombre(new ui::chk(QStringLiteral("Puede Modificar Fecha de Operación de Ingreso o Egreso"), this),
                          "chkcja04");
    btnactualizar = con_nombre(new ui::btn(QStringLiteral("&Actualizar"), this), "btnactualizar");
    auto* v = new QVBoxLayout(this);
    for (ui::chk* c : {chkcja01, chkcon01, chkcja03, chkcja04}) v->addWidget(c);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnactualizar);
    v->addLayout(pie);
    resize(440, 200);
    connect(btnactualizar, &QPushButton::clicked, this, [this] { actualizar(); });
}

bool setatribuser::init(const ui::Argumentos& args) {
    id_usuario_ = args[0].texto().trimmed();
    if (id_usuario_.isEmpty()) return false;
    auto filas = datos::Seguridad().lista_atributos_x_usuario(id_usuario_);
    if (!filas) return false;
    ui::chk* casillas[4] = {chkcja01, chkcon01, chkcja03, chkcja04};
    for (int k = 0; k < 4; ++k) {
        const int f = filas->localizar(QStringLiteral("id_atributo"), zv::Valor(QString::fromLatin1(kAtributos[k])));
        // A missing attribute and any value other than 1 both start as 0. Testing f first keeps
        // valor from being asked for a negative row.
        inicial_[k] = f >= 0 && filas->valor(f, "valor").numero() == zv::Decimal(1) ? 1 : 0;
        casillas[k]->set_value(inicial_[k]);
    }
    return true;
}

// Writes the boxes that differ from inicial_. A failed write closes the form without the closing
// notice and leaves the later boxes unsent; the notice does appear when nothing had changed.
void setatribuser::actualizar() {
    const datos::Seguridad s;
    const ui::chk* casillas[4] = {chkcja01, chkcon01, chkcja03, chkcja04};
    for (int k = 0; k < 4; ++k) {
        const int valor = casillas[k]->value();
        if (valor == inicial_[k]) continue;
        if (s.modificar_atributo(QString::fromLatin1(kAtributos[k]), id_usuario_, zv::Decimal(valor)) <= 0) {
            cerrar();
            return;
        }
    }
    zv::mensajes().aviso(QStringLiteral("Atributos del Usuario Actualizado"));
    cerrar();
}

}  // namespace admin
