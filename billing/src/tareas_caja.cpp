#include "billing/tareas_caja.h"

#include "billing/caja.h"
#include "members/generales.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace billing {

namespace {

// Orders served per server transaction: large enough for the set-based writes to pay, small
// enough that the locks are short and the notes move.
constexpr int kLote = 500;

QString usuario() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

QString parametro(const char* codigo) {
    const auto& p = zv::ctx().oparametros;
    return p ? p->texto(QString::fromLatin1(codigo)).trimmed() : QString();
}

void nota(const QString& texto, int segundos = 0) {
    if (zv::ctx().avisos) zv::ctx().avisos->aviso_pasajero(texto, segundos);
}

}  // namespace

void prg_carga_interes() {
    const QDate hoy = zv::ahora_estacion().date();
    if (hoy < QDate(2024, 12, 1)) return;
    const QString c31 = parametro("cja31");
    const zv::Decimal pct = zv::ctx().oparametros ? zv::ctx().oparametros->numero(QStringLiteral("cja32")) : zv::Decimal();
    // Without a surcharge concept or a percentage there is nothing to charge: no order is marked.
    if (c31.isEmpty() || pct <= zv::Decimal(0)) return;
    const QString c39 = parametro("cja39");
    const datos::Caja caja;
    const auto candidatos = caja.candidatos_recargo(hoy);
    if (!candidatos) return;
    const long long total = candidatos->num_filas();
    long long hechas = 0;
    while (hechas < total) {
        const auto l = caja.cargar_interes_lote(hoy, c31, pct, c39, usuario(), kLote);
        if (!l || l->procesadas == 0) break;
        hechas = std::min(total, hechas + l->procesadas);
        nota(QStringLiteral("Procesando Recargo por pago a destiempo ") + QString::number(hechas) + QStringLiteral(" de ") +
             QString::number(total) + u'.');
    }
    nota(QString(), 1);
}

void prg_redondear_ordenes() {
    const QString c39 = parametro("cja39");
    if (c39.isEmpty()) return;
    const datos::Caja caja;
    bool hubo = false;
    for (;;) {
        const auto l = caja.redondear_lote(c39, usuario(), kLote);
        if (!l || l->procesadas == 0) break;
        if (!hubo) nota(QStringLiteral("Calculando y asignado redondeo a Recibos pendientes"));
        hubo = true;
    }
    if (hubo) nota(QString(), 1);
}

void genera_cuota_fracc() {
    const QString serie = parametro("cja18");
    const QString c35 = parametro("cja35");
    // Without the order series or the instalment concept an order could not be written whole.
    if (serie.isEmpty() || c35.isEmpty()) return;
    const auto s = datos::Generales().serie_obtener_x_id(serie);
    if (!s || s->vacio()) return;
    const QDate hoy = zv::ahora_estacion().date();
    const datos::Caja caja;
    const auto cuotas = caja.cuotas_fracc_pendientes(hoy);
    if (!cuotas) return;
    for (int f = 0; f < cuotas->num_filas(); ++f) {
        const QString id = cuotas->valor(f, QStringLiteral("id_registro")).texto().trimmed();
        if (!caja.facturar_cuota_fracc(id, hoy, serie, c35, usuario())) return;
    }
}

}  // namespace billing
