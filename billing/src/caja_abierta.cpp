/*
 * Tells whether the current user has a cash session open on a fund, and shows the notice when the
 * query finds none.
 */
#include "billing/caja_abierta.h"

#include "billing/caja.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace billing {

bool caja_abierta_para_cobrar(const QString& id_fondo) {
    const auto& u = zv::ctx().ouser;
    const QString usuario = u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
    const auto c = datos::Caja().caja_abierta_usuario_fondo(id_fondo.trimmed(), usuario);
    // A failed query also blocks charging, but without the notice, as the session's state is
    // unknown.
    if (!c) return false;
    if (c->vacio()) {
        zv::mensajes().aviso(QString::fromUtf8(kSinCajaAbierta));
        return false;
    }
    return true;
}

}  // namespace billing
