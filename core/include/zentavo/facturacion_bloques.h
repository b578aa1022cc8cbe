#pragma once
// The start-of-day billing jobs (rent months, aid instalments): the due rows go to the server in
// blocks, and one call bills a whole block, each row in its own transaction there
// (cont_facturar_meses, crd_facturar_cuotas). A round trip per row cost more than the billing.
#include <QStringList>
#include <functional>
#include <optional>

#include "zentavo/cursor.h"

namespace zv::inicio {

// Rows per call: the notices still move, and a block costs a few milliseconds on the server.
inline constexpr int filas_por_bloque = 100;

// The block's ids as the block billers take them: a JSON array, in billing order.
QString ids_bloque(const QStringList& ids);

// A block biller's answer (`procesados`, `mensaje`): the rows handled before a failure, or
// nullopt once the failure is shown (the gateway's message, or the block's own refusal through
// gestor_bd::informar_rechazo, with its text in ultimo_fallo()).
std::optional<int> respuesta_bloque(const std::optional<Cursor>& respuesta);

// Walks `pendientes` in their order, filas_por_bloque rows at a time: `aviso(fila)` for each row
// of a block, then `facturar(ids)` with the block's `columna_id` values. Ends at the first block
// not handled whole (false), as a failure ends the job.
bool facturar_por_bloques(const Cursor& pendientes, const QString& columna_id, const std::function<void(int)>& aviso,
                          const std::function<std::optional<int>(const QStringList&)>& facturar);

}  // namespace zv::inicio
