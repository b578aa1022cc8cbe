/*
 * Loads pending debts one by one, showing a passing notice before each. Both loads fetch their
 * pending list first, then call the server for each row in order and stop at the first failure, so
 * rows handled before it have already been sent.
 */
#include "billing/cargas_deudas.h"

#include "billing/ocobros.h"
#include "zentavo/contexto.h"

namespace billing {

namespace {

// Without a notice sink in the context the progress text is dropped and the load goes on.
void avisar(const QString& texto) {
    if (zv::ctx().avisos) zv::ctx().avisos->aviso_pasajero(texto);
}

}  // namespace

void prg_deudas_inquilinos() {
    const datos::OCobros oc;
    const auto filas = oc.dethumo_pendientes();
    if (!filas) return;
    for (int f = 0; f < filas->num_filas(); ++f) {
        avisar(QStringLiteral("Procesando ") + filas->valor(f, QStringLiteral("id_socio")).texto().trimmed());
        // A failure has been reported by the gateway; the load stops there.
        if (!oc.cargar_deuda_inquilino(filas->valor(f, QStringLiteral("id_fila")).entero())) return;
    }
    // Reached also when the list was empty, but not after a failed query or load.
    zv::mensajes().aviso(QStringLiteral("Proceso terminado"));
}

void prg_generar_deudas() {
    const datos::OCobros oc;
    const auto claves = oc.deudas_socio_pendientes();
    if (!claves) return;
    for (int f = 0; f < claves->num_filas(); ++f) {
        const QString socio = claves->valor(f, QStringLiteral("id_socio")).texto().trimmed();
        const QString periodo = claves->valor(f, QStringLiteral("id_periodo")).texto().trimmed();
        avisar(QStringLiteral("Procesando: ") + socio + periodo);
        if (!oc.cargar_deudas_socio(socio, periodo)) return;
    }
}

}  // namespace billing
