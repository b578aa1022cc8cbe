#pragma once
// Internal messages between users (prg_mensajes): one method per procedure.
#include <optional>

#include "zentavo/datos.h"

namespace datos {

class Mensajes : public aaadatosaaa {
public:
    int mensajes_insertar(const zv::Registro& mensaje) const;   // nine columns in table order
    int mensajes_modificar(const zv::Registro& mensaje) const;  // likewise, the key first
    std::optional<zv::Cursor> mensajes_listado() const;
    std::optional<zv::Cursor> mensajes_obtener_x_id(const QString& id_mensaje) const;
    // de, fecha_envio, titulo, estado, id_mensaje of the messages addressed to the user.
    std::optional<zv::Cursor> lista_mensajes_x_usuario(const QString& id_usuario) const;
    // de, fecha_envio, titulo, mensaje, leido, encriptado of one message.
    std::optional<zv::Cursor> leer_mensaje(const QString& id_mensaje) const;
    // "Tiene n mensajes sin leer"; empty after a failed call (the gateway has shown its message).
    QString mensajes_sin_leer_x_usuario(const QString& id_usuario) const;
};

}  // namespace datos
