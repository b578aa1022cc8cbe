/*
 * Lists the users in a grid and opens the editor, rights, attributes and sessions screens for the
 * selected one; the editor itself is the second class here. The list passes an id, or an empty
 * value for a new user, and the editor answers through retorno with the saved id or X. On a saved
 * id the list reloads and selects that user again. In the editor, init picks new or edit mode in
 * accion and fills oreg, which grabar later completes and stores.
 */
#include "admin/frm_usuarios_listado.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "admin/frm_panel_seguiridad.h"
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

// Last names, a comma and a blank, first names; a user without staff member shows nothing.
QString apellidos_y_nombres(const QString& apellidos, const QString& nombres) {
    // The comma appears only when both parts remain after trimming: "Rojas" and "Ana" give "Rojas,
    // Ana", while "Rojas" alone stays "Rojas".
    const QString a = apellidos.trimmed(), n = nombres.trimmed();
    if (a.isEmpty()) return n;
    return n.isEmpty() ? a : a + QStringLiteral(", ") + n;
}

}  // namespace

// ---------------------------------------------------------------- list

frm_usuarios_listado::frm_usuarios_listado(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Listado de Usuarios"));
    grdusuarios = con_nombre(new ui::grddatos(this), "grdusuarios");
    btnnuevo = con_nombre(new ui::btnnuevo(this), "btnnuevo");
    btneditar = con_nombre(new ui::btneditar(this), "btneditar");
    btnpermisos = con_nombre(new ui::btn(QStringLiteral("Permisos de Acceso"), this), "btnpermisos");
    btnatributos = con_nombre(new ui::btn(QStringLiteral("Atributos del Usuario"), this), "btnatributos");
    btnsesiones = con_nombre(new ui::btn(QStringLiteral("&Sesiones Usuario"), this), "btnsesiones");
    auto* pie = new QHBoxLayout;
    for (ui::btn* b : std::initializer_list<ui::btn*>{btnnuevo, btneditar, btnpermisos, btnatributos, btnsesiones})
        pie->addWidget(b);
    pie->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdusuarios, 1);
    v->addLayout(pie);
    resize(760, 440);

    // An empty id asks editar for a new user. The edit button passes id_actual, which is also
    // empty when no row is selected, so it then opens the editor in new mode.
    connect(btnnuevo, &QPushButton::clicked, this, [this] { editar(QString()); });
    connect(btneditar, &QPushButton::clicked, this, [this] { editar(id_actual()); });
    connect(btnpermisos, &QPushButton::clicked, this, [this] { abrir_para_actual("frm_permisos_usuario"); });
    connect(btnatributos, &QPushButton::clicked, this, [this] { abrir_para_actual("setatribuser"); });
    connect(btnsesiones, &QPushButton::clicked, this, [this] { abrir_para_actual("frm_sesiones_x_usuario"); });
    // A double click goes through the edit button, so both share one path; on an empty grid it
    // does nothing.
    connect(grdusuarios, &QAbstractItemView::doubleClicked, this, [this] {
        if (!grdusuarios->cursor().vacio()) btneditar->click();
    });
}

bool frm_usuarios_listado::init(const ui::Argumentos&) {
    // Runs before the list is read, so the grid shows the users as they stand after this update.
    datos::Seguridad().actualizar_registro_atributos_en_usuarios();
    actualizar_grilla();
    return true;
}

// Rebuilds the whole grid from the database; a failed query leaves it empty. The new cursor
// replaces the old one, so a row number held from before no longer points to the same user.
void frm_usuarios_listado::actualizar_grilla() {
    zv::Cursor filas(QStringLiteral("Cur_usuarios"), {{QStringLiteral("nombre_usuario")},
                                                      {QStringLiteral("apenom")},
                                                      {QStringLiteral("cargo")},
                                                      {QStringLiteral("estado")},
                                                      {QStringLiteral("id_usuario")}});
    if (auto c = datos::Seguridad().usuario_listado()) {
        for (int i = 0; i < c->num_filas(); ++i) {
            // Values follow the field order above, and the column numbers used below (1, 3 and 4)
            // depend on it. The state is reduced to 1 or 0 for the check column, so any value
            // other than 1 shows as inactive.
            filas.agregar_fila({c->valor(i, "nombre_usuario").texto().trimmed(),
                                apellidos_y_nombres(c->valor(i, "apellidos").texto(), c->valor(i, "nombres").texto()),
                                c->valor(i, "cargo").texto().trimmed(),
                                zv::Valor(c->valor(i, "estado").numero().a_entero() == 1 ? 1 : 0),
                                c->valor(i, "id_usuario").texto().trimmed()});
        }
    }
    // Sorting by full name puts users without a staff member first, as their apenom is empty; the
    // user name then orders them among themselves.
    filas.ordenar({{QStringLiteral("apenom")}, {QStringLiteral("nombre_usuario")}});
    grdusuarios->set_cursor(std::move(filas));
    grdusuarios->set_encabezados({QStringLiteral("Nombre de Usuario"), QStringLiteral("Apellidos y Nombres"),
                                  QStringLiteral("Cargo"), QStringLiteral("Activo")});
    grdusuarios->modelo().set_columna_check(3);
    grdusuarios->setColumnHidden(4, true);
    // The names take the spare width; the check column never stretches.
    QHeaderView* h = grdusuarios->horizontalHeader();
    h->setStretchLastSection(false);
    grdusuarios->resizeColumnsToContents();
    // Set after the columns are fitted to their contents, so that the names column alone gives up
    // its fitted width.
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    grdusuarios->set_fila_actual(grdusuarios->cursor().vacio() ? -1 : 0);
}

// Reads the id from the hidden last column by field name, and gives an empty string when there is
// no current row.
QString frm_usuarios_listado::id_actual() const {
    const int f = grdusuarios->fila_actual();
    if (f < 0 || grdusuarios->cursor().vacio()) return QString();
    return grdusuarios->cursor().valor(f, "id_usuario").texto().trimmed();
}

// Opens the editor and uses its answer once it has closed. A false or X answer leaves the grid as
// it was, with its selection.
void frm_usuarios_listado::editar(const QString& id_usuario) {
    const ui::Argumentos args{id_usuario.isEmpty() ? zv::Valor() : zv::Valor(id_usuario)};
    const zv::Valor r = ui::abrir(QStringLiteral("frm_usuarios_datos"), args, this).retorno;
    if (ui::es_falso(r) || ui::es_x(r)) return;
    actualizar_grilla();
    // The reload selects the first row and may have moved the user, so the row is searched again
    // by id; if it isn't found, the first row stays selected.
    const int f = grdusuarios->cursor().localizar(QStringLiteral("id_usuario"), zv::Valor(r.texto().trimmed()));
    if (f >= 0) grdusuarios->set_fila_actual(f);
}

// Without a selected user nothing opens, because the screens reached from here need an id as their
// argument.
void frm_usuarios_listado::abrir_para_actual(const char* pantalla) {
    const QString id = id_actual();
    if (id.isEmpty()) return;
    ui::abrir(QString::fromLatin1(pantalla), {zv::Valor(id)}, this);
}

// ---------------------------------------------------------------- older editor

frm_usuarios_datos::frm_usuarios_datos(QWidget* padre) : ui::form_base(padre) {
    set_sin_cierre(true);
    // Makes the display-only fields in one way; the user name is built apart because it can be
    // typed in for a new user.
    auto solo_lectura = [this](const char* nombre, int largo) {
        auto* t = con_nombre(new ui::txt(this), nombre);
        t->setMaxLength(largo);
        t->setReadOnly(true);
        return t;
    };
    txtid_usuario = solo_lectura("txtid_usuario", 10);
    // Names and post are the linked staff member's (the staff link screen sets it).
    txtapellidos = solo_lectura("txtapellidos", 85);
    txtnombres = solo_lectura("txtnombres", 60);
    txtnombre_usuario = con_nombre(new ui::txt(this), "txtnombre_usuario");
    txtnombre_usuario->setMaxLength(20);
    txtcargo = solo_lectura("txtcargo", 120);
    chksuper = con_nombre(new ui::chk(QStringLiteral("Super Usuario"), this), "chksuper");
    chkcambia = con_nombre(new ui::chk(QStringLiteral("Cambiar Clave en proximo Inicio de Sesión"), this), "chkcambia");
    chkactivo = con_nombre(new ui::chk(QStringLiteral("Activo"), this), "chkactivo");
    btngrabar = con_nombre(new ui::btngrabar(this), "btngrabar");
    btncancelar = con_nombre(new ui::btncancelar(this), "btncancelar");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Id. Usuario"), txtid_usuario);
    form->addRow(QStringLiteral("Apellidos"), txtapellidos);
    form->addRow(QStringLiteral("Nombres"), txtnombres);
    form->addRow(QStringLiteral("Nombre Usuario"), txtnombre_usuario);
    form->addRow(QStringLiteral("Cargo Actual"), txtcargo);
    form->addRow(QString(), chksuper);
    form->addRow(QString(), chkcambia);
    form->addRow(QString(), chkactivo);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngrabar);
    botones->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    resize(520, 320);
    connect(btngrabar, &QPushButton::clicked, this, [this] { grabar(); });
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        // Cancelling answers X, which the list takes as nothing saved and so skips its reload.
        retorno = zv::Valor(QStringLiteral("X"));
        cerrar();
    });
}

// A blank id starts a new user, any other id loads that user for editing. Returns false if the
// record can't be read or doesn't exist, and in that case oreg is not filled.
bool frm_usuarios_datos::init(const ui::Argumentos& args) {
    // Set before anything else, so a screen that ends without a successful save still answers X.
    retorno = zv::Valor(QStringLiteral("X"));
    const QString id = args[0].texto().trimmed();
    // Only a super user may change this mark; grabar checks the session again and doesn't rely on
    // the disabled box.
    chksuper->setEnabled(sesion_es_super());
    if (id.isEmpty()) {
        accion = QStringLiteral("N");
        setWindowTitle(QStringLiteral("Registro de Nuevo Usuario"));
        // For a new user these two boxes only inform: they are ticked and locked, and the new-user
        // branch of grabar doesn't read them.
        chkactivo->set_value(1);
        chkcambia->set_value(1);
        chkactivo->setEnabled(false);
        chkcambia->setEnabled(false);
        fecha_registro_ = procedimientos::sistema().obtener_fecha_actual();
        oreg = entidades::crear(QStringLiteral("seg_usuarios"));
        txtnombre_usuario->setFocus();
        return true;
    }
    accion = QStringLiteral("E");
    auto c = datos::Seguridad().usuario_obtener_x_id(id);
    if (!c || c->vacio()) return false;
    oreg = zv::Registro(QStringLiteral("seg_usuarios"));
    // Copies every column of the query's first row, so oreg also carries fields that have no
    // control on this screen, and grabar sends them back with the changed ones.
    for (int i = 0; i < c->num_columnas(); ++i) oreg.set(c->columna(i).nombre, c->valor(0, i));
    setWindowTitle(QStringLiteral("Modificar Datos del Usuario"));
    txtid_usuario->setText(oreg.get("id_usuario").texto().trimmed());
    txtapellidos->setText(oreg.get("apellidos").texto().trimmed());
    txtnombres->setText(oreg.get("nombres").texto().trimmed());
    txtnombre_usuario->setText(oreg.get("nombre_usuario").texto().trimmed());
    // The name is fixed once the user exists, which is why grabar checks for duplicates only in
    // new mode.
    txtnombre_usuario->setReadOnly(true);
    txtcargo->setText(oreg.get("cargo").texto().trimmed());
    chksuper->set_value(static_cast<int>(oreg.get("super_usuario").numero().a_entero()));
    chkcambia->set_value(static_cast<int>(oreg.get("cambia_clave").numero().a_entero()));
    chkactivo->set_value(oreg.get("estado").numero().a_entero() == 1 ? 1 : 0);
    return true;
}

// Stores the user and closes the screen. Each early return leaves it open with the typed data and
// with retorno still X, so the user can correct and try again.
void frm_usuarios_datos::grabar() {
    const QString nombre = txtnombre_usuario->text().trimmed();
    if (nombre.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Nombre de Usuario"));
        txtnombre_usuario->setFocus();
        return;
    }
    const datos::Seguridad s;
    // For a session without super rights the value comes from oreg, so saving keeps the mark the
    // record already had.
    const int super = sesion_es_super() ? chksuper->value() : static_cast<int>(oreg.get("super_usuario").numero().a_entero());
    if (accion == QLatin1String("N")) {
        // An empty optional means the query failed, which is not the same as a free name, so the
        // save stops in that case too.
        auto existe = s.obtener_usuario_x_nomuser(nombre);
        if (!existe) return;
        if (!existe->vacio()) {
            zv::mensajes().aviso(QStringLiteral("El nombre de usuario ya ha sido registrado"));
            txtnombre_usuario->setFocus();
            return;
        }
        QString clave;
        // The date obtained in init is preferred; the workstation clock serves only if that one is
        // not valid.
        const QDate registro = fecha_registro_.isValid() ? fecha_registro_ : zv::ahora_estacion().date();
        if (!insertar_usuario_nuevo(oreg, nombre, super, 0, registro, &clave)) return;
        s.actualizar_registro_atributos_en_usuarios();
        // The temporary password is filled in by the insertion through its last argument, so it
        // can be shown only after that has succeeded.
        zv::mensajes().aviso(QStringLiteral("Nuevo Usuario Registrado"));
        mostrar_clave_temporal(nombre, clave);
    } else {
        // Only these fields change in oreg; the name is left alone. Date and user record who made
        // this update.
        oreg.set("super_usuario", zv::Valor(super));
        oreg.set("cambia_clave", zv::Valor(chkcambia->value()));
        oreg.set("estado", zv::Valor(chkactivo->value()));
        oreg.set("fec_actualiza", zv::Valor(zv::ahora_estacion().date()));
        oreg.set("user_actualiza", zv::Valor(id_usuario_sesion()));
        // A result of zero or less counts as not saved: no success notice appears and the screen
        // stays open.
        if (s.usuario_modificar_marcas_anterior(oreg) <= 0) return;
        zv::mensajes().aviso(QStringLiteral("Datos del Usuario Actualizados"));
    }
    // Replaces the X with the user's id, which the list uses to find and select the row after its
    // reload.
    retorno = zv::Valor(oreg.get("id_usuario").texto().trimmed());
    cerrar();
}

}  // namespace admin
