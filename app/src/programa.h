#pragma once
// Start-up (`main`) and shutdown (`cerrar`) of the desktop program, in their fixed order.
// The screens are opened by name through the screen registry, so tests answer them.
#include <QString>
#include <memory>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/registro.h"

namespace conexion { class MySql; }

namespace app {

class VentanaPrincipal;
class MenSistema;

// The version of this workstation program, in the form of parameter prg01.
inline const QString version_programa = QStringLiteral("14.00 [20260727]");
inline const QString titulo_programa =
    QStringLiteral("Zentavo 14.00 - Sistema de Control Interno para Cooperativas de Servicios Especiales");

struct Opciones {
    // The connection list; empty: <program folder>/Soporte/SetEmpresa.txt.
    QString lista_conexiones;
    // Tests: keep the connection already in the context instead of the list's default entry.
    bool conexion_del_contexto = false;
};

// The name of the first entry whose predeterminado is 1, trimmed; empty when there is none.
QString conexion_predeterminada(const zv::Cursor& lista);
// True when prg01 (trimmed) begins with the built-in version text.
bool version_vigente(const QString& prg01);
// The update message of a version mismatch.
QString mensaje_actualizacion(const QString& prg01, const QString& prg06, const QString& prg07);

// Step 14: ouser from seg_usuarios with its staff record and post (oPersonal, oCargo).
void construir_usuario(const QString& id_usuario);

class Programa {
public:
    explicit Programa(Opciones opciones = {});
    ~Programa();

    // Steps of start-up up to the close handler. False when start-up ended the program.
    bool iniciar();
    // The close handler: true when the program ends (session closed), false when it goes on.
    bool cerrar();
    // The system's shutdown or logout request. With interaction allowed it is the close handler
    // (false: the user said No, the shutdown is to be cancelled); without it nothing can be asked
    // and the session record is closed at once, so that it is not left open.
    bool apagado_del_sistema(bool interaccion);

    VentanaPrincipal* ventana() const { return ventana_.get(); }
    MenSistema* menu() const { return menu_.get(); }

private:
    bool leer_mensajes_sistema(zv::Cursor& mensajes);
    void escribir_sesion();
    void ofrecer_asistencia();
    void cerrar_sesion();

    Opciones opciones_;
    std::unique_ptr<VentanaPrincipal> ventana_;
    std::unique_ptr<MenSistema> menu_;
};

// Registers the screens and programs of the desktop program in the screen registry.
void registrar_pantallas();

}  // namespace app
