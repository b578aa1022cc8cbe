/*
 * Holds startup jobs and callbacks that other code registers, so they can be invoked from here
 * without knowing who provides them. Everything lives in one shared Registros; each single
 * callback replaces the previous one, while jobs accumulate. Calling a callback that was not
 * registered does nothing or gives a neutral answer.
 */
#include "zentavo/tareas_inicio.h"

#include <algorithm>

namespace zv::inicio {

namespace {
struct Registros {
    std::vector<Tarea> tareas;
    Verificacion caja_anterior, caja_actual;
    Mensajes_sin_leer mensajes;
    std::function<void()> refrescar, barra;
};
// Built on first use: registrations come from static objects of other libraries.
Registros& registros() {
    static Registros r;
    return r;
}
}  // namespace

void registrar_tarea(int orden, const QString& nombre, std::function<void()> ejecutar) {
    registros().tareas.push_back({orden, nombre, std::move(ejecutar)});
}

std::vector<Tarea> tareas() {
    // Sorting a copy leaves the registration order intact and lets a running job register another
    // without disturbing the loop in ejecutar_tareas. Equal orden values keep their registration
    // order: 10, 5, 10 runs as 5, first 10, second 10.
    auto lista = registros().tareas;
    std::stable_sort(lista.begin(), lista.end(), [](const Tarea& a, const Tarea& b) { return a.orden < b.orden; });
    return lista;
}

void ejecutar_tareas() {
    for (const auto& t : tareas()) {
        if (!t.ejecutar) continue;
        try {
            t.ejecutar();
        } catch (...) {
            // Each job reports its own failures; the next one still runs.
        }
    }
}

// Drops the jobs and all callbacks together.
void limpiar() { registros() = Registros{}; }

void registrar_caja_sin_cerrar_anterior(Verificacion v) { registros().caja_anterior = std::move(v); }
void registrar_caja_abierta_actual(Verificacion v) { registros().caja_actual = std::move(v); }
// Without a registered check the answer is false, the same as "no such cash box".
bool caja_sin_cerrar_anterior(const QString& id) { return registros().caja_anterior && registros().caja_anterior(id); }
bool caja_abierta_actual(const QString& id) { return registros().caja_actual && registros().caja_actual(id); }

void registrar_mensajes_sin_leer(Mensajes_sin_leer f) { registros().mensajes = std::move(f); }
QString mensajes_sin_leer(const QString& id) { return registros().mensajes ? registros().mensajes(id) : QString(); }

void registrar_ventana(std::function<void()> refrescar_mensajes, std::function<void()> reconstruir) {
    registros().refrescar = std::move(refrescar_mensajes);
    registros().barra = std::move(reconstruir);
}
void refrescar_mensajes_sin_leer() {
    if (registros().refrescar) registros().refrescar();
}
void reconstruir_barra() {
    if (registros().barra) registros().barra();
}

}  // namespace zv::inicio
