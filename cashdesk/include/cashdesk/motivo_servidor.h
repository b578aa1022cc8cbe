#pragma once
// After a refused opening, closing or count: a refusal the gateway showed without the server's
// own words (a key or type error, not a procedure's SIGNAL, whose text the gateway already shows)
// is followed by the server's text, so the cashier knows why.
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/mensajes.h"

namespace cashdesk {

inline void mostrar_motivo_servidor() {
    const gestor_bd::Fallo& f = gestor_bd::ultimo_fallo();
    if (f.sqlstate != QLatin1String("45000") && !f.texto.isEmpty())
        zv::mensajes().aviso(QStringLiteral("Motivo informado por el servidor: ") + f.texto);
}

}  // namespace cashdesk
