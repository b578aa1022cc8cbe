/*
 * Lets the user held in the shared context change their own password. init shows who the user is
 * and decides whether the form can be closed without a change; actualizar checks the three boxes
 * in turn, verifies the current password and writes the new hash. The record in memory is updated
 * and the form closed only after that write succeeds.
 */
#include "frm_cambia_clave_usuario.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controles.h"
#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"

namespace app {

frm_cambia_clave_usuario::frm_cambia_clave_usuario(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_cambia_clave_usuario"));
    setWindowTitle(QStringLiteral("Actualizar Clave de Acceso"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    txtusuario_ = new QLineEdit(this);
    txtusuario_->setObjectName(QStringLiteral("txtusuario"));
    txtnombre_ = new QLineEdit(this);
    txtnombre_->setObjectName(QStringLiteral("txtnombre"));
    txtusuario_->setEnabled(false);
    txtnombre_->setEnabled(false);
    txtactual_ = caja_clave(this, QStringLiteral("txtactual"));
    txtnueva_ = caja_clave(this, QStringLiteral("txtnueva"));
    txtrepite_ = caja_clave(this, QStringLiteral("txtrepite"));
    campos->addRow(QStringLiteral("Usuario"), txtusuario_);
    campos->addRow(QStringLiteral("Nombre y Apellidos"), txtnombre_);
    campos->addRow(QStringLiteral("Ingrese la Clave Actual"), txtactual_);
    campos->addRow(QStringLiteral("Ingrese la Nueva Clave"), txtnueva_);
    campos->addRow(QStringLiteral("Repita la Nueva Clave"), txtrepite_);
    capa->addLayout(campos);
    chkmostrar_ = new QCheckBox(QStringLiteral("Mostrar  la Contraseña"), this);
    chkmostrar_->setObjectName(QStringLiteral("chkmostrar"));
    capa->addWidget(chkmostrar_);
    auto* btnactualizar = new QPushButton(QStringLiteral("&Actualizar"), this);
    btnactualizar->setObjectName(QStringLiteral("btnactualizar"));
    capa->addWidget(btnactualizar, 0, Qt::AlignRight);
    // The echo mode changes only what is displayed; text() still gives the typed characters.
    connect(chkmostrar_, &QCheckBox::toggled, this, [this](bool si) {
        for (QLineEdit* t : {txtactual_, txtnueva_, txtrepite_}) t->setEchoMode(si ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(btnactualizar, &QPushButton::clicked, this, &frm_cambia_clave_usuario::actualizar);
    setMinimumWidth(420);
}

bool frm_cambia_clave_usuario::init(const ui::Argumentos& args) {
    // A first argument that is present, not null and not 0 forces the change; otherwise the close
    // button stays.
    const bool forzado = !args.empty() && !args[0].es_nulo() && args[0].entero() != 0;
    set_sin_cierre(forzado);
    const auto& c = zv::ctx();
    // actualizar relies on this check, since it dereferences ouser without looking again.
    if (!c.ouser) return false;
    txtusuario_->setText(c.ouser->get("nombre_usuario").texto().trimmed());
    QStringList nombre;
    if (c.opersonal) {
        // Empty parts are left out so that the join gives no double space: "A", "" and "C" become
        // "A C".
        for (const char* p : {"nombres", "apepat", "apemat"}) {
            const QString parte = c.opersonal->get(QString::fromLatin1(p)).texto().trimmed();
            if (!parte.isEmpty()) nombre << parte;
        }
    }
    txtnombre_->setText(nombre.join(QLatin1Char(' ')));
    txtactual_->setFocus();
    return true;
}

void frm_cambia_clave_usuario::actualizar() {
    auto& m = zv::mensajes();
    auto& usuario = *zv::ctx().ouser;
    // Spaces at both ends don't count in a password. The login form trims its box in the same way,
    // so the two must be changed together.
    const QString actual = txtactual_->text().trimmed();
    const QString nueva = txtnueva_->text().trimmed();
    const QString repite = txtrepite_->text().trimmed();
    if (actual.isEmpty()) { m.aviso(QStringLiteral("Ingrese Clave Actual")); txtactual_->setFocus(); return; }
    if (nueva.isEmpty()) { m.aviso(QStringLiteral("Ingrese Nueva Clave")); txtnueva_->setFocus(); return; }
    if (repite.isEmpty()) { m.aviso(QStringLiteral("Repita la Nueva Clave")); txtrepite_->setFocus(); return; }
    const QString id = usuario.get("id_usuario").texto().trimmed();
    datos::Seguridad seguridad;
    // The stored value is taken from the user record in memory. A wrong current password empties
    // all three boxes, while a mismatch further down keeps the current one.
    if (!seguridad.verificar_clave(id, usuario.get("clave_usuario").texto(), actual)) {
        m.aviso(QStringLiteral("La Clave Actual no es correcta"));
        txtactual_->clear();
        txtnueva_->clear();
        txtrepite_->clear();
        txtactual_->setFocus();
        return;
    }
    if (nueva != repite) {
        m.aviso(QStringLiteral("La verificación de la clave no coincide con la nueva clave"));
        txtnueva_->clear();
        txtrepite_->clear();
        txtnueva_->setFocus();
        return;
    }
    // An empty hash stops before the write, and a result of zero or less counts as a failed write;
    // both leave the form open.
    const QString hash = seguridad::hash_clave(nueva);
    // Only the password columns are written, never the user row as this run holds it.
    if (hash.isEmpty() || seguridad.cambiar_clave_usuario(id, hash, zv::ahora_estacion().date()) <= 0) return;
    // Without this, a second change in the same run would be checked against the old hash.
    usuario.set(QStringLiteral("clave_usuario"), hash);
    usuario.set(QStringLiteral("cambia_clave"), 0);
    m.aviso(QStringLiteral("La Clave del Usuario se cambio satisfactoriamente"));
    cerrar();
}

}  // namespace app
