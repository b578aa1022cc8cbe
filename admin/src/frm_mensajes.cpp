/*
 * Shows the session user's messages in a grid, sends new ones and reads them one at a time. The
 * list opens the composer and the reader by screen name through ui::abrir, and reloads itself
 * according to the reader's return value. The composer stores one prg_mensajes record, with the
 * body encrypted on request and a flag that says so. The reader uses that flag to decide whether
 * the session user must retype the password before the body is decrypted. The three screens take
 * the user's identity from the shared context in zv::ctx(), not from their arguments.
 */
#include "admin/frm_mensajes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "admin/mensajes.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"
#include "zentavo/tareas_inicio.h"

namespace admin {

namespace {

// Returns the same pointer with its concrete type, so a widget is created, named and stored in one
// expression.
template <class T>
T* con_nombre(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// Gives an empty string when the context holds no user. The value is trimmed, so padding doesn't
// reach the queries and records that use it.
QString usuario_actual(const char* columna) {
    const zv::Registro* u = zv::ctx().ouser.get();
    return u ? u->get(QString::fromLatin1(columna)).texto().trimmed() : QString();
}

// The text is left untrimmed because nombre_mostrado, which receives it, trims each part itself.
QString personal_actual(const char* columna) {
    const zv::Registro* p = zv::ctx().opersonal.get();
    return p ? p->get(QString::fromLatin1(columna)).texto() : QString();
}

}  // namespace

// Joins the parts that have text and puts the user name in brackets: "Ana", "", "Rojas " and
// "arojas" give "Ana Rojas [arojas]". A user with no staff names is still shown, as "[arojas]".
QString nombre_mostrado(const QString& nombres, const QString& apepat, const QString& apemat, const QString& usuario) {
    QStringList partes;
    for (const QString& p : {nombres, apepat, apemat})
        if (!p.trimmed().isEmpty()) partes << p.trimmed();
    partes << QStringLiteral("[") + usuario.trimmed() + QStringLiteral("]");
    return partes.join(u' ');
}

// ---------------------------------------------------------------- list

lista_mensajes::lista_mensajes(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Listado de Mensajes"));
    grdmensajes = con_nombre(new ui::grddatos(this), "grdmensajes");
    btnnuevo = con_nombre(new ui::btn(this), "btnnuevo");
    btnnuevo->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    btnnuevo->setToolTip(QStringLiteral("Nuevo Mensaje"));
    btnrefrescar = con_nombre(new ui::btn(this), "btnrefrescar");
    btnrefrescar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnrefrescar->setToolTip(QStringLiteral("Actualizar"));

    auto* botones = new QHBoxLayout;
    botones->addWidget(btnnuevo);
    botones->addWidget(btnrefrescar);
    botones->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(botones);
    v->addWidget(grdmensajes);
    resize(720, 420);

    connect(btnnuevo, &QPushButton::clicked, this, [] { ui::abrir(QStringLiteral("frm_enviar_correo")); });
    connect(btnrefrescar, &QPushButton::clicked, this, [this] { llenar_grilla(); });
    connect(grdmensajes, &QAbstractItemView::doubleClicked, this, [this] { abrir_mensaje(); });
}

// A cursor without rows still counts as a success; only a failed load makes init return false.
bool lista_mensajes::init(const ui::Argumentos&) { return llenar_grilla(); }

// Serves the first load, the refresh button and the return from the reader. When the query fails
// it leaves before touching the grid, so the rows already shown stay there.
bool lista_mensajes::llenar_grilla() {
    auto c = datos::Mensajes().lista_mensajes_x_usuario(usuario_actual("id_usuario"));
    if (!c) return false;
    grdmensajes->set_cursor(std::move(*c));
    grdmensajes->set_encabezados({QStringLiteral("De:"), QStringLiteral("Fecha"), QStringLiteral("Titulo"),
                                  QStringLiteral("Estado")});
    // Hides the columns beyond the four with headings; with seven columns those are 4, 5 and 6.
    // They remain in the cursor, where code can still read them by name. This has to follow
    // set_cursor, which supplies the column count.
    for (int i = 4; i < grdmensajes->cursor().num_columnas(); ++i) grdmensajes->setColumnHidden(i, true);
    // Reading a message changes how many are unread, so that count is refreshed along with each
    // successful load.
    zv::inicio::refrescar_mensajes_sin_leer();
    return true;
}

void lista_mensajes::abrir_mensaje() {
    const int f = grdmensajes->fila_actual();
    // A double click without a current row, or over an empty cursor, has no message to open.
    if (f < 0 || grdmensajes->cursor().vacio()) return;
    const zv::Valor id = grdmensajes->cursor().valor(f, QStringLiteral("id_mensaje"));
    const zv::Valor r = ui::abrir(QStringLiteral("frm_leermensaje"), {id}, this).retorno;
    // The reader's init sets its result to V once a message has loaded. Reloading then brings in
    // the read state it may have just written.
    if (!ui::es_x(r)) llenar_grilla();
}

// ---------------------------------------------------------------- compose

void cmbdestinatario::llenar() {
    // The query below runs on this scope's connection. Without one, the combo is left as it was.
    conexion::Ambito a;
    if (!a) return;
    // One read; the logged-in user's own id travels bound.
    auto c = gestor_bd::consultar(
        a.cn(),
        QStringLiteral("SELECT u.id_usuario, u.nombre_usuario, p.nombres, p.apepat, p.apemat FROM seg_usuarios u "
                       "LEFT JOIN gen_personal p ON p.numdni = u.id_personal WHERE u.estado = 1 AND u.id_usuario <> ?"),
        {zv::Valor(usuario_actual("id_usuario"))});
    if (!c) return;
    // The LEFT JOIN also returns users with no staff record; their name columns come back empty
    // and only the bracketed user name is shown.
    for (int i = 0; i < c->num_filas(); ++i) {
        // The visible text is the composed name, while the item's value is the trimmed id that
        // enviar stores as id_user_destino.
        agregar(nombre_mostrado(c->valor(i, "nombres").texto(), c->valor(i, "apepat").texto(),
                                c->valor(i, "apemat").texto(), c->valor(i, "nombre_usuario").texto()),
                c->valor(i, "id_usuario").texto().trimmed());
    }
    setCurrentIndex(-1);  // the user chooses the recipient
}

frm_enviar_correo::frm_enviar_correo(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Envio de Mensaje"));
    txtde = con_nombre(new ui::txt(this), "txtde");
    txtde->setReadOnly(true);
    cmbpara = con_nombre(new cmbdestinatario(this), "cmbpara");
    txttitulo = con_nombre(new ui::txt(this), "txttitulo");
    txttitulo->setMaxLength(90);
    txtmensaje = con_nombre(new ui::txt(this), "txtmensaje");
    // The limit counts typed characters. Encryption is applied later, in enviar, to the trimmed
    // text.
    txtmensaje->setMaxLength(120);
    chkencriptar = con_nombre(new ui::chk(QStringLiteral("Encriptar"), this), "chkencriptar");
    btnenviar = con_nombre(new ui::btn(QStringLiteral("Enviar"), this), "btnenviar");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("De:"), txtde);
    form->addRow(QStringLiteral("Para:"), cmbpara);
    form->addRow(QStringLiteral("Titulo:"), txttitulo);
    form->addRow(QStringLiteral("Mensaje"), txtmensaje);
    form->addRow(QString(), chkencriptar);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnenviar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    resize(560, 240);

    connect(cmbpara, &QComboBox::currentIndexChanged, this, [this] { habilitar(); });
    connect(txttitulo, &QLineEdit::textChanged, this, [this] { habilitar(); });
    connect(btnenviar, &QPushButton::clicked, this, [this] { enviar(); });
    // No signal has fired yet, so this first call puts the title and the body in their disabled
    // starting state.
    habilitar();
}

// The name shown here is only for display; enviar takes the sender's id from the context again.
bool frm_enviar_correo::init(const ui::Argumentos&) {
    txtde->setText(nombre_mostrado(personal_actual("nombres"), personal_actual("apepat"), personal_actual("apemat"),
                                   usuario_actual("nombre_usuario")));
    return true;
}

// Unlocks the fields in order: a chosen recipient enables the title, and a non-empty title enables
// the body. Only the enabled state changes, so text already typed is kept if an earlier field is
// emptied.
void frm_enviar_correo::habilitar() {
    txttitulo->setEnabled(cmbpara->currentIndex() >= 0);
    txtmensaje->setEnabled(!txttitulo->text().isEmpty());
}

// Checks recipient and body, builds the record, inserts it and closes only if the insert affected
// a row.
void frm_enviar_correo::enviar() {
    if (cmbpara->value().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione Destinatario"));
        cmbpara->setFocus();
        return;
    }
    // Trimming first makes a body of nothing but spaces count as empty.
    QString cuerpo = txtmensaje->text().trimmed();
    if (cuerpo.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese mensaje a enviar"));
        txtmensaje->setFocus();
        return;
    }
    const bool encriptado = chkencriptar->value() == 1;
    // The body is replaced before the record is filled, and the flag saved below must agree with
    // it: the reader relies on that flag to offer decryption.
    if (encriptado) cuerpo = procedimientos::sistema().encriptar(cuerpo);
    zv::Registro m(QStringLiteral("prg_mensajes"));
    // The id is requested only after both checks have passed, so an incomplete form doesn't ask
    // for one.
    m.set(QStringLiteral("id_mensaje"), zv::Valor(procedimientos::sistema().generar_indice(QStringLiteral("PRG00"))));
    m.set(QStringLiteral("id_user_envia"), zv::Valor(usuario_actual("id_usuario")));
    m.set(QStringLiteral("id_user_destino"), zv::Valor(cmbpara->value()));
    m.set(QStringLiteral("titulo"), zv::Valor(txttitulo->text().trimmed()));
    m.set(QStringLiteral("mensaje"), zv::Valor(cuerpo));
    m.set(QStringLiteral("fecha_envio"), zv::Valor(zv::ahora_estacion().date()));
    // A message starts unread with the empty-date value; frm_leermensaje::init replaces both on
    // the first opening.
    m.set(QStringLiteral("leido"), zv::Valor(0));
    m.set(QStringLiteral("fecha_lectura"), zv::Valor(zv::fecha_vacia()));
    m.set(QStringLiteral("encriptado"), zv::Valor(encriptado ? 1 : 0));
    // If no row was inserted the form stays open with the text still in it.
    if (datos::Mensajes().mensajes_insertar(m) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Mensaje enviado"));
    cerrar();
}

// ---------------------------------------------------------------- read

frm_leermensaje::frm_leermensaje(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Leer Mensaje"));
    txtde = con_nombre(new ui::txt(this), "txtde");
    txtfecha = con_nombre(new ui::txt(this), "txtfecha");
    txttitulo = con_nombre(new ui::txt(this), "txttitulo");
    edtmensaje = con_nombre(new QPlainTextEdit(this), "edtmensaje");
    for (QLineEdit* t : {static_cast<QLineEdit*>(txtde), static_cast<QLineEdit*>(txtfecha),
                         static_cast<QLineEdit*>(txttitulo)})
        t->setReadOnly(true);
    edtmensaje->setReadOnly(true);
    txtclave = con_nombre(new ui::txtclave(this), "txtclave");
    btnclave = con_nombre(new ui::btn(this), "btnclave");
    btnclave->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnclave->setToolTip(QStringLiteral("Ver mensaje"));

    auto* clave = new QHBoxLayout;
    clave->addWidget(txtclave);
    clave->addWidget(btnclave);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("De:"), txtde);
    form->addRow(QStringLiteral("Fecha"), txtfecha);
    form->addRow(QStringLiteral("Titulo"), txttitulo);
    form->addRow(QStringLiteral("Mensaje"), edtmensaje);
    form->addRow(QStringLiteral("Clave"), clave);
    resize(560, 320);
    connect(btnclave, &QPushButton::clicked, this, [this] { validar_clave(); });
}

// Needs the message id as its first argument. A blank id, a failed query or a missing message
// returns false before any field is filled.
bool frm_leermensaje::init(const ui::Argumentos& args) {
    const QString id = args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    const datos::Mensajes m;
    const auto c = m.leer_mensaje(id);
    if (!c || c->vacio()) return false;
    txtde->setText(c->valor(0, "de").texto());
    txtfecha->setText(c->valor(0, "fecha_envio").fecha().toString(QStringLiteral("dd/MM/yyyy")));
    txttitulo->setText(c->valor(0, "titulo").texto());
    // For an encrypted message this is still the encrypted text, and validar_clave later takes it
    // from this widget.
    edtmensaje->setPlainText(c->valor(0, "mensaje").texto().trimmed());
    const bool encriptado = c->valor(0, "encriptado").entero() == 1;
    // The password controls serve only encrypted messages; a plain one is readable at once.
    txtclave->setEnabled(encriptado);
    btnclave->setEnabled(encriptado);
    if (c->valor(0, "leido").entero() == 0) {
        // Marked read on its first opening; a failed write leaves it unread for the next one.
        auto reg = m.registro_a_objeto(QStringLiteral("prg_mensajes"), id);
        // The full record is fetched again and only the two reading fields are changed, so the
        // other columns are written back as they were loaded.
        if (reg && reg->valido()) {
            reg->set(QStringLiteral("leido"), zv::Valor(1));
            reg->set(QStringLiteral("fecha_lectura"), zv::Valor(zv::ahora_estacion().date()));
            m.mensajes_modificar(*reg);
        }
    }
    // Set only once the message is on screen; the list checks this value when the reader closes.
    retorno = zv::Valor(QStringLiteral("V"));
    return true;
}

// Checks the typed password against the session user's stored one and, if it matches, replaces the
// encrypted text with the readable one in place.
void frm_leermensaje::validar_clave() {
    const QString tecleada = txtclave->clave();
    if (tecleada.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Clave de Acceso del Usuario"));
        txtclave->setFocus();
        return;
    }
    const datos::Seguridad s;
    const auto u = s.obtener_usuario_x_nomuser(usuario_actual("nombre_usuario"));
    // A failed query and an unknown user both end as an empty value, which the next test handles
    // like a wrong password. That test comes first, so verificar_clave isn't called without a
    // stored value.
    const QString almacenado = u && !u->vacio() ? u->valor(0, "clave_usuario").texto() : QString();
    if (almacenado.isEmpty() || !s.verificar_clave(usuario_actual("id_usuario"), almacenado, tecleada)) {
        zv::mensajes().aviso(QStringLiteral("La clave de validación no es correcta"));
        txtclave->clear();
        txtclave->setFocus();
        return;
    }
    // Decrypts whatever the editor holds, so it must run once per message. Disabling the box and
    // the button afterwards prevents a second pass over text that is already readable.
    edtmensaje->setPlainText(procedimientos::sistema().desencriptar(edtmensaje->toPlainText()));
    txtclave->clear();
    txtclave->setEnabled(false);
    btnclave->setEnabled(false);
}

}  // namespace admin
