#pragma once
// What start-up and shutdown call in later subsystems, filled in by those subsystems as they land:
// the start-of-day jobs in their fixed order, the open-cash checks and the unread-message line.
// A subsystem registers them in its <carpeta>::registrar_pantallas(), which the program calls at
// start-up (app::registrar_todo()); nothing registers itself from a static object:
//
//     zv::inicio::registrar_tarea(zv::inicio::orden_carga_interes, QStringLiteral("prg_carga_interes"),
//                                 &billing::prg_carga_interes);
//
// Until a job is registered its place is empty and start-up goes on.
#include <QString>
#include <functional>
#include <vector>

namespace zv::inicio {

// The places of the start-of-day jobs, in the order start-up runs them.
inline constexpr int orden_recibos_alquiler = 10;   // Contratos.generar_recibos_alquiler
inline constexpr int orden_termino_contrato = 20;   // Contratos.proceso_termino_contrato
inline constexpr int orden_carga_interes = 30;      // prg_carga_interes
inline constexpr int orden_redondear_ordenes = 40;  // prg_redondear_ordenes
inline constexpr int orden_cuota_fracc = 50;        // genera_cuota_fracc
inline constexpr int orden_cuota_prestamo = 60;     // genera_cuota_prestamo
inline constexpr int orden_tcambio = 70;            // act_tcambio with today's date

struct Tarea {
    int orden;
    QString nombre;
    std::function<void()> ejecutar;
};

// Adds a job; jobs of equal place run in the order they were added.
void registrar_tarea(int orden, const QString& nombre, std::function<void()> ejecutar);
// The registered jobs in their running order.
std::vector<Tarea> tareas();
// Runs every job to its end, one after the other; a job that throws does not stop the next.
void ejecutar_tareas();
// Tests: forgets every registration (jobs and checks).
void limpiar();

// Open-cash checks of the cash desk, given the user id: true when the user has such a session.
// Unset: no session is known (false).
using Verificacion = std::function<bool(const QString& id_usuario)>;
void registrar_caja_sin_cerrar_anterior(Verificacion v);  // start-up warning
void registrar_caja_abierta_actual(Verificacion v);       // shutdown reminder from 16:00
bool caja_sin_cerrar_anterior(const QString& id_usuario);
bool caja_abierta_actual(const QString& id_usuario);

// The unread-message line of the clock panel ("Tiene n mensajes sin leer"); unset: empty line.
using Mensajes_sin_leer = std::function<QString(const QString& id_usuario)>;
void registrar_mensajes_sin_leer(Mensajes_sin_leer f);
QString mensajes_sin_leer(const QString& id_usuario);

// What other subsystems ask of the main window, which the program sets once it stands: the
// clock panel's unread-message line brought up to date (the list of internal messages calls it
// in production mode) and the quick-access bar built anew (after its editor saved). Both do
// nothing before the main window exists.
void registrar_ventana(std::function<void()> refrescar_mensajes, std::function<void()> reconstruir_barra);
void refrescar_mensajes_sin_leer();
void reconstruir_barra();

}  // namespace zv::inicio
