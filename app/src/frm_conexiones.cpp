/*
 * Lets the user pick the program's connection, or fill in and test one connection record. The list
 * form turns a double-clicked name into a connection and puts it in the shared context. The data
 * form moves values from oreg to the boxes in init and back in grabar, where they must open a
 * connection before the form closes with "S". Neither form writes the connection list; the tested
 * record stays in oreg.
 */
#include "frm_conexiones.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controles.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"

namespace app {

frm_conexiones_lista::frm_conexiones_lista(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_conexiones_lista"));
    setWindowTitle(QStringLiteral("Seleccionar Conexión"));
    set_reconstruye_menu(false);
    set_sin_cierre(true);
    auto* capa = new QVBoxLayout(this);
    lstconexiones_ = new QListWidget(this);
    lstconexiones_->setObjectName(QStringLiteral("lstconexiones"));
    capa->addWidget(lstconexiones_);
    // The way out when the list holds no entry: the current connection stays.
    btnsalir_ = new QPushButton(QStringLiteral("&Salir"), this);
    btnsalir_->setObjectName(QStringLiteral("btnsalir"));
    capa->addWidget(btnsalir_, 0, Qt::AlignRight);
    connect(lstconexiones_, &QListWidget::itemDoubleClicked, this, &frm_conexiones_lista::elegir);
    connect(btnsalir_, &QPushButton::clicked, this, [this] { cerrar(); });
    setMinimumSize(320, 240);
}

bool frm_conexiones_lista::init(const ui::Argumentos&) {
    // The result is 1 however the form is left, even by Salir; the login form writes its
    // connection text again on that value.
    retorno = 1;
    const zv::Cursor lista = conexion::FileConexion().obtener_cursor_conexiones();
    // The first entry marked 1 wins: marks 0, 1, 1 select row 1. With no mark elegida stays -1 and
    // no row is selected here. Rows are appended, so init is meant to run once per form.
    int elegida = -1;
    for (int i = 0; i < lista.num_filas(); ++i) {
        lstconexiones_->addItem(lista.valor(i, "nomconexion").texto().trimmed());
        if (elegida < 0 && lista.valor(i, "predeterminado").numero().a_entero() == 1) elegida = i;
    }
    if (elegida >= 0) lstconexiones_->setCurrentRow(elegida);
    const bool vacia = lista.vacio();
    // With entries in the list, elegir is the only method here that closes the form.
    btnsalir_->setVisible(vacia);
    if (vacia) {
        auto* aviso = new QLabel(QStringLiteral("No hay conexiones registradas en Soporte/SetEmpresa.txt"), this);
        aviso->setObjectName(QStringLiteral("lblvacia"));
        // The cast holds because the constructor gives the form a QVBoxLayout; position 0 puts the
        // notice above the list.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, aviso);
    }
    return true;
}

void frm_conexiones_lista::elegir(QListWidgetItem* item) {
    if (!item || item->text().trimmed().isEmpty()) return;
    auto cn = conexion::MySql::crear(item->text().trimmed());
    // When no connection is made, the form stays open and the context keeps the one it had.
    if (!cn) return;
    zv::ctx().oconexion = cn;
    cerrar();
}

frm_conexiones_datos::frm_conexiones_datos(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_conexiones_datos"));
    set_sin_cierre(true);
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    // These boxes are plain line edits, so case is kept in the server, database and user names;
    // the connection name goes through caja_texto, which uses capitals.
    auto caja = [this](const char* nombre) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nombre));
        return t;
    };
    txtnombre_ = caja_texto(this, QStringLiteral("txtnombre"), 40);
    txtservidor_ = caja("txtservidor");
    txtbdatos_ = caja("txtbdatos");
    txtdriver_ = caja("txtdriver");
    txtusuario_ = caja("txtusuario");
    txtclave_ = caja_clave(this, QStringLiteral("txtclave"));
    // caja_clave allows 20 characters, so the limit is raised here for database passwords.
    txtclave_->setMaxLength(59);
    campos->addRow(QStringLiteral("Nombre de Conexión"), txtnombre_);
    campos->addRow(QStringLiteral("IP Servidor o Host"), txtservidor_);
    campos->addRow(QStringLiteral("Nombre de Base de Datos"), txtbdatos_);
    campos->addRow(QStringLiteral("Nombre de Drivers"), txtdriver_);
    campos->addRow(QStringLiteral("Usuario BD"), txtusuario_);
    campos->addRow(QStringLiteral("Clave de usuario"), txtclave_);
    capa->addLayout(campos);
    auto* botones = new QHBoxLayout;
    auto* btngrabar = new QPushButton(QStringLiteral("&Grabar"), this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    auto* btncancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    botones->addStretch();
    botones->addWidget(btngrabar);
    botones->addWidget(btncancelar);
    capa->addLayout(botones);
    connect(btngrabar, &QPushButton::clicked, this, &frm_conexiones_datos::grabar);
    connect(btncancelar, &QPushButton::clicked, this, &frm_conexiones_datos::cancelar);
    setMinimumWidth(420);
}

bool frm_conexiones_datos::init(const ui::Argumentos& args) {
    retorno = QStringLiteral("X");
    const QString arg = args.empty() ? QString() : args[0].texto().trimmed();
    // No argument, an empty one or "N" starts a new record; other text, such as "LOCAL", is the
    // name of an entry to edit.
    accion = arg.isEmpty() || arg == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("E");
    oreg = zv::Registro();
    for (const char* p : {"nomconexion", "driver", "servidor", "bdatos", "usuario", "clave"})
        oreg.set(QString::fromLatin1(p), QString());
    oreg.set(QStringLiteral("accion"), accion);
    if (accion == QLatin1String("E")) {
        const zv::Cursor lista = conexion::FileConexion().obtener_cursor_conexiones();
        const int i = lista.localizar(QStringLiteral("nomconexion"), arg);
        // A name that isn't in the list makes init fail, with retorno still "X".
        if (i < 0) return false;
        for (const char* p : {"nomconexion", "driver", "servidor", "bdatos", "usuario", "clave"})
            oreg.set(QString::fromLatin1(p), lista.valor(i, QString::fromLatin1(p)).texto().trimmed());
    }
    txtnombre_->setText(oreg.get("nomconexion").texto());
    txtservidor_->setText(oreg.get("servidor").texto());
    txtbdatos_->setText(oreg.get("bdatos").texto());
    txtdriver_->setText(oreg.get("driver").texto());
    txtusuario_->setText(oreg.get("usuario").texto());
    txtclave_->setText(oreg.get("clave").texto());
    const bool nueva = accion == QLatin1String("N");
    setWindowTitle(nueva ? QStringLiteral("Registro de Nueva Conexión") : QStringLiteral("Edición de Conexion"));
    // The name is the key by which the entry is found, so it is fixed while editing.
    txtnombre_->setEnabled(nueva);
    return true;
}

void frm_conexiones_datos::grabar() {
    oreg.set(QStringLiteral("nomconexion"), txtnombre_->text().trimmed());
    oreg.set(QStringLiteral("servidor"), txtservidor_->text().trimmed());
    oreg.set(QStringLiteral("bdatos"), txtbdatos_->text().trimmed());
    oreg.set(QStringLiteral("driver"), txtdriver_->text().trimmed());
    oreg.set(QStringLiteral("usuario"), txtusuario_->text().trimmed());
    oreg.set(QStringLiteral("clave"), txtclave_->text().trimmed());
    // The arguments don't follow the order on screen: the driver comes second, before the server.
    auto prueba = conexion::MySql::desde_valores(oreg.get("nomconexion").texto(), oreg.get("driver").texto(),
                                                 oreg.get("servidor").texto(), oreg.get("bdatos").texto(),
                                                 oreg.get("usuario").texto(), oreg.get("clave").texto());
    // The Ambito is a temporary that ends with this condition, while prueba lives to the end of
    // the method. On failure the boxes and oreg keep what was typed and retorno stays "X".
    if (!conexion::Ambito(prueba.get())) {
        zv::mensajes().aviso(QStringLiteral("La Conexión no se pudo realizar"));
        return;
    }
    retorno = QStringLiteral("S");
    cerrar();
}

void frm_conexiones_datos::cancelar() {
    // A caller that reads oreg after Cancelar finds no leftover values; the boxes are not touched.
    for (const char* p : {"nomconexion", "driver", "servidor", "bdatos", "usuario", "clave"})
        oreg.set(QString::fromLatin1(p), QString());
    oreg.set(QStringLiteral("accion"), QStringLiteral("X"));
    retorno = QStringLiteral("X");
    cerrar();
}

}  // namespace app
