/*
 * Passes message operations to stored database routines by name: inserts and updates take a whole
 * record, while queries take an id or nothing and give an optional cursor.
 */
#include "admin/mensajes.h"

namespace datos {

int Mensajes::mensajes_insertar(const zv::Registro& m) const { return ejecutar_registro("prgmensajes_Insertar", m); }
int Mensajes::mensajes_modificar(const zv::Registro& m) const { return ejecutar_registro("prgmensajes_Modificar", m); }
std::optional<zv::Cursor> Mensajes::mensajes_listado() const { return consultar("prgmensajes_Listado"); }
std::optional<zv::Cursor> Mensajes::mensajes_obtener_x_id(const QString& id) const {
    return consultar("prgmensajes_ObtenerxId", {id});
}
std::optional<zv::Cursor> Mensajes::lista_mensajes_x_usuario(const QString& id) const {
    return consultar("prg_lista_mensajes", {id});
}
std::optional<zv::Cursor> Mensajes::leer_mensaje(const QString& id) const { return consultar("prg_mensaje_x_Id", {id}); }
QString Mensajes::mensajes_sin_leer_x_usuario(const QString& id) const {
    const auto c = consultar("prg_mensajes_sin_leer", {id});
    // A failed query and an empty result both give an empty text. A count of zero still gives a
    // full sentence, "Tiene 0 mensajes sin leer".
    if (!c || c->vacio()) return QString();
    return QStringLiteral("Tiene ") + c->valor(0, "numcorreo").texto().trimmed() + QStringLiteral(" mensajes sin leer");
}

}  // namespace datos
