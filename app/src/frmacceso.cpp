/*
 * Checks a user name and password and hands the user's id back in retorno. iniciar_sesion goes
 * through empty boxes, unknown user, waiting time, password and active state in that order, and
 * the first failure leaves the form open. Before that, F3 in the name box lets the user change the
 * connection, which the label then names. The session itself is not built here.
 */
#include "frmacceso.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controles.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"

namespace app {

frmacceso::frmacceso(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frmacceso"));
    setWindowTitle(QStringLiteral("Inicie Sesión"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    set_reconstruye_menu(false);
    auto* capa = new QVBoxLayout(this);
    lblconexion_ = new QLabel(this);
    lblconexion_->setObjectName(QStringLiteral("lblconexion"));
    capa->addWidget(lblconexion_);
    auto* campos = new QFormLayout;
    txtusuario_ = caja_texto(this, QStringLiteral("txtusuario"), 20);
    txtclave_ = caja_clave(this, QStringLiteral("txtclave"));
    // Stays disabled until the name box holds more than spaces; the textChanged handler below
    // switches it both ways.
    txtclave_->setEnabled(false);
    campos->addRow(QStringLiteral("Nombre de Usuario"), txtusuario_);
    campos->addRow(QStringLiteral("Clave de Acceso"), txtclave_);
    capa->addLayout(campos);
    auto* botones = new QHBoxLayout;
    auto* btnasistencia = new QToolButton(this);
    btnasistencia->setObjectName(QStringLiteral("btnasistencia"));
    btnasistencia->setIcon(QIcon(zv::ruta_programa(QStringLiteral("Graficos/Iconos/condopera.ico"))));
    btnasistencia->setIconSize(QSize(24, 24));
    auto* btningresar = new QPushButton(QStringLiteral("&Iniciar Sesión"), this);
    btningresar->setObjectName(QStringLiteral("btningresar"));
    botones->addWidget(btnasistencia);
    botones->addStretch();
    botones->addWidget(btningresar);
    capa->addLayout(botones);
    connect(txtusuario_, &QLineEdit::textChanged, this,
            [this](const QString& t) { txtclave_->setEnabled(!t.trimmed().isEmpty()); });
    connect(btningresar, &QPushButton::clicked, this, &frmacceso::iniciar_sesion);
    connect(txtclave_, &QLineEdit::returnPressed, this, &frmacceso::iniciar_sesion);
    connect(btnasistencia, &QToolButton::clicked, this,
            [this] { ui::abrir_pantalla(QStringLiteral("frm_regasistper"), {}, this); });
    // Without this filter, eventFilter would not see the keys typed in the name box and F3 would
    // do nothing.
    txtusuario_->installEventFilter(this);
    setMinimumWidth(380);
}

bool frmacceso::init(const ui::Argumentos&) {
    // Closing the form without a completed login returns this "X".
    retorno = QStringLiteral("X");
    // Kept in a field because the label is written again after a change of connection.
    prg01_ = procedimientos::parametros().texto(QStringLiteral("prg01"));
    escribir_conexion();
    // The attendance screen belongs to the staff registers; without them there is no button.
    if (auto* b = findChild<QToolButton*>(QStringLiteral("btnasistencia")))
        b->setVisible(ui::existe_pantalla(QStringLiteral("frm_regasistper")));
    txtusuario_->setFocus();
    return true;
}

QString frmacceso::texto_conexion() const { return lblconexion_->text(); }

void frmacceso::escribir_conexion() {
    const auto& cn = zv::ctx().oconexion;
    // With no connection the label is a space followed by prg01_.
    lblconexion_->setText((cn ? cn->nombre_conexion().trimmed() : QString()) + QLatin1Char(' ') + prg01_);
}

bool frmacceso::eventFilter(QObject* o, QEvent* e) {
    if (o == txtusuario_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        elegir_conexion();
        // Returning true ends the handling of F3, so the box doesn't receive it; other events go
        // on to the base form.
        return true;
    }
    return ui::form_base::eventFilter(o, e);
}

void frmacceso::elegir_conexion() {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_conexiones_lista"), {}, this);
    // The list form returns 1 even when the old connection was kept; the label then gets the same
    // text again.
    if (r.es_numero() && r.entero() == 1) escribir_conexion();
    txtusuario_->setText(txtusuario_->text().trimmed());
}

void frmacceso::iniciar_sesion() {
    auto& m = zv::mensajes();
    const QString nombre = txtusuario_->text().trimmed();
    const QString clave = txtclave_->text().trimmed();
    if (nombre.isEmpty()) {
        m.aviso(QStringLiteral("Ingrese Nombre de Usuario"));
        txtusuario_->setFocus();
        return;
    }
    if (clave.isEmpty()) {
        m.aviso(QStringLiteral("Ingrese Clave de Acceso"));
        txtclave_->setFocus();
        return;
    }
    datos::Seguridad seguridad;
    auto filas = seguridad.obtener_usuario_por_nomuser(nombre);
    // A null result is a failed query and an empty one an unknown name, so only the second gets a
    // message here.
    if (!filas) return;
    if (filas->vacio()) {
        m.aviso(QStringLiteral("El nombre de usuario no se encuentra registrado"));
        txtusuario_->clear();
        txtclave_->clear();
        txtusuario_->setFocus();
        return;
    }
    const QString id = filas->valor(0, "id_usuario").texto().trimmed();
    // After repeated wrong passwords the next attempt waits; nobody is shut out for good.
    const long long espera = seguridad.espera_acceso(id);
    // The wait is tested before the password, so even the right one is refused until it ends, and
    // such an attempt is not recorded here as a failure.
    if (espera > 0) {
        m.aviso(QStringLiteral("Demasiados intentos con clave errada, espere %1 segundos antes de volver a intentar")
                    .arg(espera));
        txtclave_->clear();
        txtclave_->setFocus();
        return;
    }
    if (!seguridad.verificar_clave(id, filas->valor(0, "clave_usuario").texto(), clave)) {
        // The failure is recorded under the same id that espera_acceso is asked about above.
        seguridad.registrar_fallo_acceso(id);
        m.aviso(QStringLiteral("La Clave de Acceso ingresada no es correcta"));
        txtclave_->clear();
        txtclave_->setFocus();
        return;
    }
    // This comes before the state check, so a right password clears the failures of an inactive
    // user too.
    seguridad.limpiar_fallos_acceso(id);
    // Only 1 counts as active. The test follows the password check, so this message appears only
    // after the right password.
    if (filas->valor(0, "estado").numero().a_entero() != 1) {
        m.aviso(QStringLiteral("El usuario se encuentra inactivo, no puede iniciar sesión"));
        txtclave_->clear();
        txtusuario_->setFocus();
        return;
    }
    // The caller gets the id from the database row, not the name that was typed.
    retorno = id;
    cerrar();
}

}  // namespace app
