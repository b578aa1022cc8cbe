/*
 * Bills the rows of a cursor in consecutive blocks: the trimmed ids of each block go to a function
 * supplied by the caller, and the first block that fails or reports a count other than its size
 * ends the run. Two helpers turn a list of ids into compact JSON text and a server's answer into a
 * count or a reported refusal.
 */
#include "zentavo/facturacion_bloques.h"

#include <QJsonArray>
#include <algorithm>
#include <QJsonDocument>

#include "zentavo/gestor_bd.h"

namespace zv::inicio {

QString ids_bloque(const QStringList& ids) {
    QJsonArray a;
    for (const QString& id : ids) a.append(id.trimmed());
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// An absent answer yields nothing and adds no message, whereas an empty cursor or a nonblank
// mensaje is reported here before returning nothing.
std::optional<int> respuesta_bloque(const std::optional<Cursor>& respuesta) {
    if (!respuesta) return std::nullopt;
    if (respuesta->vacio()) {
        gestor_bd::informar_rechazo(QStringLiteral("El servidor no informó lo facturado"));
        return std::nullopt;
    }
    const QString rechazo = respuesta->valor(0, QStringLiteral("mensaje")).texto().trimmed();
    if (!rechazo.isEmpty()) {
        gestor_bd::informar_rechazo(rechazo);
        return std::nullopt;
    }
    return static_cast<int>(respuesta->valor(0, QStringLiteral("procesados")).entero());
}

bool facturar_por_bloques(const Cursor& pendientes, const QString& columna_id, const std::function<void(int)>& aviso,
                          const std::function<std::optional<int>(const QStringList&)>& facturar) {
    for (int desde = 0; desde < pendientes.num_filas(); desde += filas_por_bloque) {
        const int hasta = std::min(pendientes.num_filas(), desde + filas_por_bloque);
        QStringList ids;
        for (int f = desde; f < hasta; ++f) {
            if (aviso) aviso(f);
            ids << pendientes.valor(f, columna_id).texto().trimmed();
        }
        const auto hechas = facturar(ids);
        // Blocks accepted earlier are not undone here, so false does not mean that nothing was
        // billed.
        if (!hechas) return false;
        if (*hechas != ids.size()) {
            gestor_bd::informar_rechazo(QStringLiteral("El servidor no facturó todo el bloque"));
            return false;
        }
    }
    return true;
}

}  // namespace zv::inicio
