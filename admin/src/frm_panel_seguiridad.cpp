/*
 * Administers user accounts through a panel with a user list and read-only details, an editor for
 * new and existing users, and a form that links a user to an employee or undoes the link. The
 * panel keeps the last user listing in filas_ and fills the account details from it, while
 * attributes and menu access are queried for each selected user. Child screens are opened by name
 * with the user's id and answer through retorno; after a change the panel reloads the listing and
 * selects the user again. New accounts get a random temporary password, of which only the hash is
 * stored.
 */
#include "admin/frm_panel_seguiridad.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"

namespace admin {

namespace {

template <class T>
T* con_nombre(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The legends and the list rows take their colours from these same constants, so changing one
// keeps both in step. Blue is permitted, red is denied and green marks menu rows that aren't
// options.
const QColor kAzul(0, 128, 192), kRojo(255, 0, 0), kVerde(0, 128, 0);

// An invalid date and the program's empty-date value both become an empty string, so no
// placeholder date is shown. 5 March 2024 gives "05/03/2024".
QString fecha_texto(const zv::Valor& v) {
    const QDate d = v.fecha();
    return !d.isValid() || zv::es_fecha_vacia(d) ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A line of a colour legend: a small coloured square and its text.
QWidget* leyenda(QWidget* padre, const std::vector<std::pair<QColor, QString>>& entradas) {
    auto* w = new QWidget(padre);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto& [color, texto] : entradas) {
        auto* cuadro = new QLabel(w);
        cuadro->setFixedSize(12, 12);
        // color.name() writes the colour as #rrggbb, the form the style sheet accepts: kAzul (0,
        // 128, 192) becomes #0080c0.
        cuadro->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #555;").arg(color.name()));
        h->addWidget(cuadro);
        h->addWidget(new QLabel(texto, w));
        h->addSpacing(10);
    }
    // The stretch takes the spare width, which keeps the squares and texts together on the left.
    h->addStretch();
    return w;
}

// Builds the tree widgets used as plain one-column lists; the single section stretches to fill the
// width.
ui::lstplus* lista_una_columna(QWidget* padre, const char* nombre, const QString& titulo) {
    auto* l = con_nombre(new ui::lstplus(padre), nombre);
    l->setColumnCount(1);
    l->setHeaderLabels({titulo});
    l->header()->setStretchLastSection(true);
    return l;
}

// Constructing the item with the list as parent both appends it and hands its ownership to the
// list. The id travels in UserRole, so a row can be identified without parsing its text.
QTreeWidgetItem* linea(ui::lstplus* l, const QString& texto, const QColor& color, const QString& etiqueta) {
    auto* n = new QTreeWidgetItem(l);
    n->setText(0, texto);
    n->setForeground(0, color);
    n->setData(0, Qt::UserRole, etiqueta);
    return n;
}

}  // namespace

// Empty when there is no session user. The result is what gets stored as the creator or last
// editor of an account.
QString id_usuario_sesion() {
    const zv::Registro* u = zv::ctx().ouser.get();
    return u ? u->get("id_usuario").texto().trimmed() : QString();
}

// No session user means false, and only the value 1 counts as super user.
bool sesion_es_super() {
    const zv::Registro* u = zv::ctx().ouser.get();
    return u && u->get("super_usuario").numero().a_entero() == 1;
}

// Fills u and inserts it, changing the caller's record even when a later step fails. The super
// user flag is stored as received, so the caller must have settled beforehand whether the session
// may grant it. The clave pointer may be null; otherwise it receives the readable temporary
// password, and only after a successful insert.
bool insertar_usuario_nuevo(zv::Registro& u, const QString& nombre, int super_usuario, int mostrar_menu,
                            const QDate& fecha, QString* clave) {
    const QString temporal = clave_temporal();
    const QString hash = seguridad::hash_clave(temporal);
    // An empty hash means hashing failed. It is tested before an id is requested, so no id is
    // asked for on behalf of an account that can't be stored.
    if (hash.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("No se pudo preparar la clave del usuario"));
        return false;
    }
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("SEG01"));
    if (id.trimmed().isEmpty()) return false;
    u.set("id_usuario", zv::Valor(id));
    u.set("nombre_usuario", zv::Valor(nombre.trimmed()));
    // This value stands for "no employee linked"; frm_vinc_user_personal::init treats it the same
    // as an empty id.
    u.set("id_personal", zv::Valor(QStringLiteral("XXXXXXXX")));
    // Only the hash goes into the record. The readable password exists just in this call and in
    // the caller's string.
    u.set("clave_usuario", zv::Valor(hash));
    u.set("super_usuario", zv::Valor(super_usuario));
    // The password was generated, not chosen by the user, so the account starts with the change
    // flag set.
    u.set("cambia_clave", zv::Valor(1));
    u.set("user_crea", zv::Valor(id_usuario_sesion()));
    u.set("fecha_registro", zv::Valor(fecha));
    u.set("mostrar_menu", zv::Valor(mostrar_menu));
    u.set("fec_actualiza", zv::Valor(fecha));
    u.set("user_actualiza", zv::Valor(id_usuario_sesion()));
    u.set("estado", zv::Valor(1));
    if (datos::Seguridad().usuario_insertar(u) <= 0) return false;
    // Handed over last, so a caller never shows a password for an account that wasn't saved.
    if (clave) *clave = temporal;
    return true;
}

// Builds ten characters from a set of 56 that leaves out I, O, l, o, 0 and 1, which are easily
// confused when copied by hand.
QString clave_temporal() {
    static const QString simbolos = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    QString r;
    auto* azar = QRandomGenerator::system();  // the system's cryptographic source
    // bounded excludes its upper limit, so with 56 symbols the index runs from 0 to 55 and stays
    // inside the string.
    for (int i = 0; i < 10; ++i) r += simbolos.at(static_cast<int>(azar->bounded(static_cast<quint32>(simbolos.size()))));
    return r;
}

void mostrar_clave_temporal(const QString& nombre_usuario, const QString& clave) {
    // Both values go in through a single arg call, which replaces the two markers in one pass; a
    // user name containing "%2" is therefore not taken for a marker.
    zv::mensajes().aviso(QStringLiteral("Clave temporal del usuario %1: %2\n\nEntréguela al usuario: se muestra solo "
                                        "esta vez y deberá cambiarla al iniciar su primera sesión.")
                             .arg(nombre_usuario.trimmed(), clave),
                         QStringLiteral("Clave Temporal"), zv::Icono::Informacion);
}

// ---------------------------------------------------------------- panel

frm_panel_seguiridad::frm_panel_seguiridad(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Panel de Seguridad"));
    lstusuarios = con_nombre(new ui::lst(this), "lstusuarios");
    lstusuarios->setIconSize(QSize(16, 16));
    lstusuarios->setMinimumWidth(190);

    // These fields only display data. Read-only, unlike disabled, still lets the text be selected
    // and copied.
    auto solo_lectura = [this](const char* nombre) {
        auto* t = con_nombre(new ui::txt(this), nombre);
        t->setReadOnly(true);
        return t;
    };
    // Check boxes have no read-only mode, so they are disabled to keep clicks from changing what
    // is shown.
    auto casilla = [this](const QString& texto, const char* nombre) {
        auto* c = con_nombre(new ui::chk(texto, this), nombre);
        c->setEnabled(false);
        return c;
    };
    txtnombre_usuario = solo_lectura("txtnombre_usuario");
    txtpersonal = solo_lectura("txtpersonal");
    txtcargo = solo_lectura("txtcargo");
    txtcreado = solo_lectura("txtcreado");
    txtactualiza = solo_lectura("txtactualiza");
    chksuper = casilla(QStringLiteral("Super Usuario "), "chksuper");
    chkcambia = casilla(QStringLiteral("Cambia Clave "), "chkcambia");
    chkmenu = casilla(QStringLiteral("Mostrar Menú lateral"), "chkmenu");
    chkactivo = casilla(QStringLiteral("Usuario Activo"), "chkactivo");
    lstatributos = lista_una_columna(this, "lstatributos", QStringLiteral("Descripción del Atributo"));
    lstmenu = lista_una_columna(this, "lstmenu", QStringLiteral("Acceso de Menú"));

    btnnuevo = con_nombre(new ui::btn(QStringLiteral("&Nuevo Usuario"), this), "btnnuevo");
    btneditar = con_nombre(new ui::btn(QStringLiteral("&Editar Usuario"), this), "btneditar");
    btnvincular = con_nombre(new ui::btn(QStringLiteral("&Vinculación Personal"), this), "btnvincular");
    btnatributos = con_nombre(new ui::btn(QStringLiteral("&Atributos de Usuario"), this), "btnatributos");
    btnpermisos = con_nombre(new ui::btn(QStringLiteral("&Permisos de Acceso"), this), "btnpermisos");
    btnsesiones = con_nombre(new ui::btn(QStringLiteral("&Sesiones del Usuario"), this), "btnsesiones");

    auto* cuenta = new QGroupBox(QStringLiteral("Datos de la Cuenta"), this);
    auto* form = new QGridLayout(cuenta);
    form->addWidget(new QLabel(QStringLiteral("Nombre de Usuario"), cuenta), 0, 0);
    form->addWidget(txtnombre_usuario, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Apellidos y Nombres"), cuenta), 1, 0);
    // The name and the job title span columns 1 to 3, since the rows with two label and field
    // pairs use four columns.
    form->addWidget(txtpersonal, 1, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Cargo Actual"), cuenta), 2, 0);
    form->addWidget(txtcargo, 2, 1, 1, 3);
    form->addWidget(chksuper, 3, 0);
    form->addWidget(chkcambia, 3, 1);
    form->addWidget(chkmenu, 3, 2);
    form->addWidget(chkactivo, 3, 3);
    form->addWidget(new QLabel(QStringLiteral("Creado por"), cuenta), 4, 0);
    form->addWidget(txtcreado, 4, 1);
    form->addWidget(new QLabel(QStringLiteral("Ult. Actualiza"), cuenta), 4, 2);
    form->addWidget(txtactualiza, 4, 3);
    // Only the columns that hold fields grow with the window; the label columns keep their natural
    // width.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto* atributos = new QVBoxLayout;
    atributos->addWidget(lstatributos);
    atributos->addWidget(leyenda(this, {{kAzul, QStringLiteral("Opción Permitida")},
                                        {kRojo, QStringLiteral("Opción no Permitida ")}}));
    auto* menu = new QVBoxLayout;
    menu->addWidget(lstmenu);
    menu->addWidget(leyenda(this, {{kVerde, QStringLiteral("Menu o SubMenu")},
                                   {kAzul, QStringLiteral("Opción con Acceso")},
                                   {kRojo, QStringLiteral("Opción sin Acceso")}}));
    auto* listas = new QHBoxLayout;
    listas->addLayout(atributos, 1);
    listas->addLayout(menu, 1);

    auto* botones = new QHBoxLayout;
    for (ui::btn* b : {btnnuevo, btneditar, btnvincular, btnatributos, btnpermisos, btnsesiones}) botones->addWidget(b);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(cuenta);
    derecha->addLayout(listas, 1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(lstusuarios);
    cuerpo->addLayout(derecha, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cuerpo, 1);
    v->addLayout(botones);
    resize(1160, 620);

    connect(lstusuarios, &ui::lst::click, this, [this] { cargar_usuario(elegido()); });
    // An empty id asks the editor for a new user.
    connect(btnnuevo, &QPushButton::clicked, this, [this] { editar(QString()); });
    connect(btneditar, &QPushButton::clicked, this, [this] { editar(elegido()); });
    // The second argument says whether a true result should reload the panel. Viewing sessions
    // passes false, so the list and selection stay as they are.
    connect(btnvincular, &QPushButton::clicked, this, [this] { abrir_para_elegido("frm_vinc_user_personal", true); });
    connect(btnatributos, &QPushButton::clicked, this, [this] { abrir_para_elegido("fmr_atributos_x_usuario", true); });
    connect(btnpermisos, &QPushButton::clicked, this, [this] { abrir_para_elegido("frm_permisos_users", true); });
    connect(btnsesiones, &QPushButton::clicked, this, [this] { abrir_para_elegido("frm_sesiones_usuario", false); });
}

// Returns true even if the listing fails; the panel then opens with an empty list.
bool frm_panel_seguiridad::init(const ui::Argumentos&) {
    actualizar_grilla();
    return true;
}

// Runs before each load, so nothing from the previous user remains when the next one is missing or
// only partly available.
void frm_panel_seguiridad::limpiar_detalle() {
    for (ui::txt* t : {txtnombre_usuario, txtpersonal, txtcargo, txtcreado, txtactualiza}) t->clear();
    for (ui::chk* c : {chksuper, chkcambia, chkmenu, chkactivo}) c->set_value(0);
    lstatributos->clear();
    lstmenu->clear();
}

// Rebuilds the list from a fresh query and drops both selection and details. Callers that want a
// user shown afterwards must select the id again and then call cargar_usuario.
void frm_panel_seguiridad::actualizar_grilla() {
    lstusuarios->limpiar();
    limpiar_detalle();
    auto c = datos::Seguridad().listado_usuarios();
    // A failed query leaves an empty cursor rather than the old rows, so filas_ always matches the
    // list on screen.
    filas_ = c ? std::move(*c) : zv::Cursor();
    // Both icons are loaded once here and shared by the rows.
    const QIcon marcado(zv::ruta_programa(QStringLiteral("Graficos\\pngs\\Marcado.png")));
    const QIcon desmarcado(zv::ruta_programa(QStringLiteral("Graficos\\pngs\\DesMarcado.png")));
    for (int i = 0; i < filas_.num_filas(); ++i) {
        // The item's value is the trimmed id, the same form in which later selections pass it to
        // set_value.
        lstusuarios->agregar(filas_.valor(i, "nombre_usuario").texto().trimmed(),
                             filas_.valor(i, "id_usuario").texto().trimmed());
        // The new line was appended, so the last item is the one that needs the icon.
        QListWidgetItem* item = lstusuarios->item(lstusuarios->count() - 1);
        const bool activo = filas_.valor(i, "estado").numero().a_entero() == 1;
        item->setIcon(activo ? marcado : desmarcado);
        // Which picture the line carries, for whoever reads the list (tests among them).
        item->setData(Qt::UserRole + 1, activo ? QStringLiteral("Marcado.png") : QStringLiteral("DesMarcado.png"));
    }
    // Leaves no current row and no highlight, in keeping with the details cleared above.
    lstusuarios->setCurrentRow(-1);
    lstusuarios->clearSelection();
}

// Shows one user, given the id. Account fields reflect the last actualizar_grilla, while
// attributes and menu are read from the database now.
void frm_panel_seguiridad::cargar_usuario(const QString& id_usuario) {
    limpiar_detalle();
    const QString id = id_usuario.trimmed();
    if (id.isEmpty()) return;
    const int f = filas_.localizar("id_usuario", zv::Valor(id));
    // An id that isn't in the loaded listing leaves the details blank.
    if (f < 0) return;
    txtnombre_usuario->setText(filas_.valor(f, "nombre_usuario").texto().trimmed());
    txtpersonal->setText(filas_.valor(f, "personal_asignado").texto().trimmed());
    txtcargo->setText(filas_.valor(f, "cargo").texto().trimmed());
    chksuper->set_value(static_cast<int>(filas_.valor(f, "super_usuario").numero().a_entero()));
    chkcambia->set_value(static_cast<int>(filas_.valor(f, "cambia_clave").numero().a_entero()));
    chkmenu->set_value(static_cast<int>(filas_.valor(f, "mostrar_menu").numero().a_entero()));
    // Any state other than 1 is shown as inactive, so the box only receives 0 or 1.
    chkactivo->set_value(filas_.valor(f, "estado").numero().a_entero() == 1 ? 1 : 0);
    // The outer trim removes the separating space when one half is missing: "admin" with a date
    // gives "admin 05/03/2024", and with no date just "admin".
    txtcreado->setText((filas_.valor(f, "nomuser_crea").texto().trimmed() + QLatin1Char(' ') +
                        fecha_texto(filas_.valor(f, "fecha_registro")))
                           .trimmed());
    txtactualiza->setText((filas_.valor(f, "nomuser_actualiza").texto().trimmed() + QLatin1Char(' ') +
                           fecha_texto(filas_.valor(f, "fec_actualiza")))
                              .trimmed());

    const datos::Seguridad s;
    // The two lists load independently; if one query fails, that list stays empty and the rest of
    // the panel is still filled.
    if (auto a = s.lista_atributos_x_usuario(id)) {
        for (int i = 0; i < a->num_filas(); ++i) {
            // Only a value of exactly 1 is permitted; any other number is painted red.
            const bool permitido = a->valor(i, "valor").numero() == zv::Decimal(1);
            linea(lstatributos, a->valor(i, "desc_atributo").texto().trimmed(), permitido ? kAzul : kRojo,
                  a->valor(i, "id_atributo").texto().trimmed());
        }
    }
    if (auto m = s.menu_x_usuario_acceso(id)) {
        for (int i = 0; i < m->num_filas(); ++i) {
            const QString id_menu = m->valor(i, "id_menu").texto().trimmed();
            // Rows of type LE, in either letter case, are the options that can be granted. The
            // rest are menus or submenus and are painted green whatever their access value.
            const bool hoja = m->valor(i, "tipo").texto().trimmed().toUpper() == QLatin1String("LE");
            const bool acceso = m->valor(i, "acceso").numero().a_entero() > 0;
            // Depth is derived from the id's length: three characters give no indent, five give
            // two spaces. The lower bound of zero covers shorter ids, for which the subtraction
            // would be negative.
            const QString sangria(std::max<qsizetype>(0, id_menu.size() - 3), QLatin1Char(' '));
            linea(lstmenu, sangria + m->valor(i, "texto_mostrar").texto().trimmed(),
                  !hoja ? kVerde : (acceso ? kAzul : kRojo), id_menu);
        }
    }
}

// Opens the editor for an existing user, or for a new one when the id is empty, and refreshes the
// panel if something was saved.
void frm_panel_seguiridad::editar(const QString& id_usuario) {
    const ui::Argumentos args{id_usuario.isEmpty() ? zv::Valor() : zv::Valor(id_usuario)};
    const zv::Valor r = ui::abrir(QStringLiteral("frm_user_datos"), args, this).retorno;
    // The editor starts with X as its result and replaces it with the user's id on saving, so X or
    // a false value means there is nothing to refresh.
    if (ui::es_falso(r) || ui::es_x(r)) return;
    actualizar_grilla();
    // Selecting by the returned id also works for a new user, whose id wasn't known before the
    // editor closed.
    lstusuarios->set_value(r.texto().trimmed());
    cargar_usuario(elegido());
}

// Common path of the buttons that act on the selected user; with nobody selected, no screen opens.
void frm_panel_seguiridad::abrir_para_elegido(const char* pantalla, bool recargar) {
    // The id is kept in a local because actualizar_grilla clears the selection, and it is needed
    // afterwards to select the same user.
    const QString id = elegido();
    if (id.isEmpty()) return;
    const zv::Valor r = ui::abrir(QString::fromLatin1(pantalla), {zv::Valor(id)}, this).retorno;
    // The child screen must answer true for a reload; closing it without a change keeps the panel
    // as it was.
    if (!recargar || !es_verdadero(r)) return;
    actualizar_grilla();
    lstusuarios->set_value(id);
    cargar_usuario(elegido());
}

// ---------------------------------------------------------------- user editor

frm_user_datos::frm_user_datos(QWidget* padre) : ui::form_base(padre) {
    txtid_usuario = con_nombre(new ui::txt(this), "txtid_usuario");
    txtid_usuario->setReadOnly(true);
    txtnombre_usuario = con_nombre(new ui::txt(this), "txtnombre_usuario");
    txtnombre_usuario->setMaxLength(20);
    chksuper = con_nombre(new ui::chk(QStringLiteral("Super Usuario"), this), "chksuper");
    chkcambia = con_nombre(new ui::chk(QStringLiteral("Cambiar Clave"), this), "chkcambia");
    chkmenu = con_nombre(new ui::chk(QStringLiteral("Mostrar Menu Lateral"), this), "chkmenu");
    chkactivo = con_nombre(new ui::chk(QStringLiteral("Usuario Activo"), this), "chkactivo");
    btngrabar = con_nombre(new ui::btngrabar(this), "btngrabar");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Id. Usuario"), txtid_usuario);
    form->addRow(QStringLiteral("Nombre de Usuario"), txtnombre_usuario);
    auto* casillas = new QGridLayout;
    casillas->addWidget(chksuper, 0, 0);
    casillas->addWidget(chkcambia, 0, 1);
    casillas->addWidget(chkmenu, 1, 0);
    casillas->addWidget(chkactivo, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngrabar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(casillas);
    v->addLayout(botones);
    resize(420, 190);
    connect(btngrabar, &QPushButton::clicked, this, [this] { grabar(); });
}

bool frm_user_datos::init(const ui::Argumentos& args) {
    // The cancelled result is set first, so closing the window without saving returns X. Only
    // grabar overwrites it.
    retorno = zv::Valor(QStringLiteral("X"));
    const QString id = args[0].texto().trimmed();
    // No id means a new user; otherwise the result depends on whether the record can be loaded.
    if (id.isEmpty()) {
        nuevo_registro();
        return true;
    }
    return cargar_registro(id);
}

// Prepares the form for a new account. The password change and active boxes are ticked and locked
// because insertar_usuario_nuevo stores 1 in both, whatever the form says.
void frm_user_datos::nuevo_registro() {
    accion = QStringLiteral("N");
    setWindowTitle(QStringLiteral("Nuevo Registro de Usuario"));
    chkcambia->set_value(1);
    chkactivo->set_value(1);
    chkcambia->setEnabled(false);
    chkactivo->setEnabled(false);
    chkmenu->set_value(0);
    // Only a super user may change this box; grabar tests the session again instead of relying on
    // the box being disabled.
    chksuper->setEnabled(sesion_es_super());
    // Starts from an empty seg_usuarios record, which insertar_usuario_nuevo fills when the form
    // is saved.
    oreg = entidades::crear(QStringLiteral("seg_usuarios"));
    txtnombre_usuario->setFocus();
}

bool frm_user_datos::cargar_registro(const QString& id_usuario) {
    accion = QStringLiteral("E");
    auto r = datos::Seguridad().registro_a_objeto(QStringLiteral("seg_usuarios"), id_usuario);
    if (!r || !r->valido()) return false;
    // The whole record is kept, so grabar changes the edited fields and leaves the others as they
    // were read.
    oreg = *r;
    setWindowTitle(QStringLiteral("Edición de Usuario"));
    txtid_usuario->setText(oreg.get("id_usuario").texto().trimmed());
    txtnombre_usuario->setText(oreg.get("nombre_usuario").texto().trimmed());
    // The user name can't be changed after creation; the edit branch of grabar doesn't set it
    // either.
    txtnombre_usuario->setReadOnly(true);
    chksuper->set_value(static_cast<int>(oreg.get("super_usuario").numero().a_entero()));
    chkcambia->set_value(static_cast<int>(oreg.get("cambia_clave").numero().a_entero()));
    chkmenu->set_value(static_cast<int>(oreg.get("mostrar_menu").numero().a_entero()));
    chkactivo->set_value(oreg.get("estado").numero().a_entero() == 1 ? 1 : 0);
    chksuper->setEnabled(sesion_es_super());
    return true;
}

// Saves according to accion, N for a new user and anything else for an edit. Each failure returns
// with the form open and the result still X, so the caller sees a change only when one was
// written.
void frm_user_datos::grabar() {
    const QString nombre = txtnombre_usuario->text().trimmed();
    if (nombre.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Nombre de usuario"));
        txtnombre_usuario->setFocus();
        return;
    }
    const datos::Seguridad s;
    const QDate hoy = zv::ahora_estacion().date();
    // Whoever is not a super user keeps the flag as it was, whatever the box says.
    const int super = sesion_es_super() ? chksuper->value() : static_cast<int>(oreg.get("super_usuario").numero().a_entero());
    if (accion == QLatin1String("N")) {
        auto existe = s.obtener_usuario_por_nomuser(nombre);
        // A failed lookup is different from an empty one: without an answer it isn't known whether
        // the name is free, so nothing is saved.
        if (!existe) return;
        if (!existe->vacio()) {
            zv::mensajes().aviso(QStringLiteral("El nombre de usuario ya esta registrado"));
            txtnombre_usuario->setFocus();
            return;
        }
        QString clave;
        if (!insertar_usuario_nuevo(oreg, nombre, super, chkmenu->value(), hoy, &clave)) return;
        zv::mensajes().aviso(QStringLiteral("Datos del Usuario grabados, actualizados"));
        // This is the moment to hand over the password, since afterwards the account holds only
        // its hash.
        mostrar_clave_temporal(nombre, clave);
    } else {
        // An edit touches the four flags and the data of the last update; the creator and
        // registration date aren't set here.
        oreg.set("super_usuario", zv::Valor(super));
        oreg.set("cambia_clave", zv::Valor(chkcambia->value()));
        oreg.set("mostrar_menu", zv::Valor(chkmenu->value()));
        oreg.set("estado", zv::Valor(chkactivo->value()));
        oreg.set("fec_actualiza", zv::Valor(hoy));
        oreg.set("user_actualiza", zv::Valor(id_usuario_sesion()));
        if (s.usuario_modificar_marcas(oreg) <= 0) return;
        zv::mensajes().aviso(QStringLiteral("Datos del Usuario grabados, actualizados"));
    }
    // For a new user the id was written into oreg by insertar_usuario_nuevo, which takes the
    // record by reference. The panel uses it to select the saved user.
    retorno = zv::Valor(oreg.get("id_usuario").texto().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- staff link

frm_vinc_user_personal::frm_vinc_user_personal(QWidget* padre) : ui::form_base(padre) {
    cmbpersonal = con_nombre(new ui::cmb(this), "cmbpersonal");
    cmbpersonal->setMinimumWidth(320);
    btnproceso = con_nombre(new ui::btn(this), "btnproceso");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Selecione Empleado"), cmbpersonal);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnproceso);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    resize(480, 110);
    connect(btnproceso, &QPushButton::clicked, this, [this] { procesar(); });
}

// Decides once, from the stored record, whether this window links or unlinks, and sets up the
// title, button and combo to match. A blank id or a record that can't be loaded returns false.
bool frm_vinc_user_personal::init(const ui::Argumentos& args) {
    retorno = zv::Valor();  // false
    id_usuario_ = args[0].texto().trimmed();
    if (id_usuario_.isEmpty()) return false;
    const datos::Seguridad s;
    auto r = s.registro_a_objeto(QStringLiteral("seg_usuarios"), id_usuario_);
    if (!r || !r->valido()) return false;
    oreg = *r;
    const QString personal = oreg.get("id_personal").texto().trimmed();
    // An empty id or the XXXXXXXX marker means no employee is linked, so the form offers to link
    // one; any other value, such as "12345678", means it offers to unlink.
    vincular_ = personal.isEmpty() || personal == QLatin1String("XXXXXXXX");
    if (vincular_) {
        // If this query fails the window still opens, with nothing to choose; procesar then stops
        // at its check for a selected employee.
        if (auto c = s.personal_sin_usuarios()) {
            for (int i = 0; i < c->num_filas(); ++i)
                cmbpersonal->agregar(c->valor(i, "personal").texto().trimmed(), c->valor(i, "numdni").texto().trimmed());
        }
        // A combo box selects its first item when it is filled, so the selection is removed to
        // make the user choose an employee.
        cmbpersonal->setCurrentIndex(-1);
        setWindowTitle(QStringLiteral("Vincular Empleado a Usuario"));
        btnproceso->setText(QStringLiteral("&Vincular"));
    } else {
        // Unlinking needs only the user's id, so the combo is left empty and disabled.
        cmbpersonal->setEnabled(false);
        setWindowTitle(QStringLiteral("Desvincular Empleado a Usuario"));
        btnproceso->setText(QStringLiteral("&Desvincular"));
    }
    return true;
}

// Carries out the action chosen in init. If no row is affected the window stays open and the
// result remains false.
void frm_vinc_user_personal::procesar() {
    const datos::Seguridad s;
    if (vincular_) {
        const QString numdni = cmbpersonal->value();
        if (numdni.isEmpty()) {
            zv::mensajes().aviso(QStringLiteral("Debe de seleccionar personal"));
            cmbpersonal->setFocus();
            return;
        }
        if (s.vincular_personal(id_usuario_, numdni) <= 0) return;
    } else if (s.desvincular_personal(id_usuario_) <= 0) {
        return;
    }
    zv::mensajes().aviso(QStringLiteral("Proceso Ejecutado"));
    // A true result is what makes the panel reload its list and show the user with the new link
    // state.
    retorno = zv::Valor(1);  // true
    cerrar();
}

}  // namespace admin
