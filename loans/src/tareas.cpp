/*
 * Bills the loan instalments coming due at start-up: reads them once, then passes their
 * id_registro values in blocks to AuxEcon with one date, order series and user.
 */
#include "loans/tareas.h"

#include "loans/auxecon.h"
#include "zentavo/contexto.h"
#include "zentavo/facturacion_bloques.h"
#include "zentavo/parametros.h"

namespace loans {

void genera_cuota_prestamo() {
    const auto& p = zv::ctx().oparametros;
    const QString serie = p ? p->texto(QStringLiteral("cja18")).trimmed() : QString();
    // Without the order series no order could be written whole.
    if (serie.isEmpty()) return;
    const auto& u = zv::ctx().ouser;
    const QString usuario = u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
    // Taken once, so blocks billed on either side of midnight carry the same date.
    const QDate hoy = zv::ahora_estacion().date();
    const datos::AuxEcon aux;
    const auto cuotas = aux.cuotas_x_vencer();
    if (!cuotas) return;
    zv::inicio::facturar_por_bloques(*cuotas, QStringLiteral("id_registro"), {},
                                     [&](const QStringList& ids) { return aux.facturar_cuotas(ids, hoy, serie, usuario); });
}

}  // namespace loans
