/*
 * Maps the security operations (users, permissions, toolbar options, attributes, parameters,
 * sessions and screen locks) onto named database procedures. Reads hand back an optional cursor,
 * which is checked before any row is touched; writes pass either loose arguments or a whole
 * Registro. A few procedures answer with a flag in their first row, and those are reduced here to
 * a bool or to 1 or 0. Password checking joins the comparison and hashing functions of the
 * seguridad namespace with the procedure that replaces a stored password. User attributes are not
 * returned but written into the user's own Registro, where they sit beside its ordinary fields.
 */
#include "zentavo/seguridad.h"

#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace datos {

using zv::Cursor;
using zv::Registro;
using zv::Valor;

// The record goes without a list of names here, whereas the two marcas calls below spell out the
// fields that belong to their procedures.
int Seguridad::usuario_insertar(const Registro& u) const { return ejecutar_registro("segusuarios_Insertar", u); }
int Seguridad::usuario_modificar(const Registro& u) const { return ejecutar_registro("segusuarios_Modificar", u); }
std::optional<Cursor> Seguridad::usuario_listado() const { return consultar("seg_usuario_listado"); }
std::optional<Cursor> Seguridad::usuario_obtener_x_id(const QString& id) const {
    return consultar("seg_usuario_obtener_x_id", {id});
}
std::optional<Cursor> Seguridad::obtener_usuario_x_nomuser(const QString& nombre) const {
    // The name is trimmed here, so spaces typed around it do not reach the search;
    // usuario_obtener_x_id passes its id exactly as given.
    return consultar("seg_obtener_usuario_x_nomuser", {nombre.trimmed()});
}
std::optional<Cursor> Seguridad::obtener_usuario_por_nomuser(const QString& nombre) const {
    return obtener_usuario_x_nomuser(nombre);
}

// Differs from usuario_modificar_marcas_anterior in the procedure called and in one field,
// mostrar_menu. Each list belongs to its own procedure, so a field added to one must not be copied
// blindly to the other.
int Seguridad::usuario_modificar_marcas(const Registro& u) const {
    return ejecutar_registro("seg_usuario_modificar_marcas", u,
                             {"id_usuario", "super_usuario", "cambia_clave", "mostrar_menu", "estado", "fec_actualiza",
                              "user_actualiza"});
}
int Seguridad::usuario_modificar_marcas_anterior(const Registro& u) const {
    return ejecutar_registro("seg_usuario_modificar_marcas_ant", u,
                             {"id_usuario", "super_usuario", "cambia_clave", "estado", "fec_actualiza", "user_actualiza"});
}
int Seguridad::vincular_personal(const QString& u, const QString& p) const {
    return ejecutar("seg_vincular_personal", {u, p});
}
int Seguridad::desvincular_personal(const QString& u) const { return ejecutar("seg_desvincular_personal", {u}); }

std::optional<Cursor> Seguridad::accesos_menu_usuarios(const QString& id) const {
    return consultar("seg_acceso_menu_x_usuario", {id});
}
int Seguridad::agregar_permiso(const QString& u, const QString& m) const { return ejecutar("seg_agregar_permiso", {u, m}); }
int Seguridad::quitar_permiso(const QString& u, const QString& m) const { return ejecutar("seg_quitar_permiso", {u, m}); }
std::optional<Cursor> Seguridad::menu_x_usuario_acceso(const QString& id) const {
    return consultar("seg_menu_x_usuario_acceso", {id});
}
long long Seguridad::obtener_permiso_opcion(const QString& u, const QString& m) const {
    auto c = consultar("obtener_permiso_opcion", {u, m});
    // A failed call, an empty result and a stored permission of 0 all give 0, so the caller cannot
    // tell them apart.
    if (!c || c->vacio()) return 0;
    return c->valor(0, "permiso").entero();
}
std::optional<Cursor> Seguridad::opciones_barra_x_usuario(const QString& id) const {
    return consultar("prg_opciones_barra_x_usuario", {id});
}

int Seguridad::agregar_opcion_barra(const QString& u, const QString& m) const {
    return ejecutar("prg_agregar_opcion_barra", {u, m});
}
int Seguridad::quitar_opcion_barra(const QString& u, const QString& m) const {
    return ejecutar("prg_quitar_opcion_barra", {u, m});
}

std::optional<Cursor> Seguridad::lista_atributos_x_usuario(const QString& id) const {
    return consultar("seg_listaatributos_x_usuario", {id});
}
// Changes the database only. Attributes already loaded into a user's Registro keep their old value
// until cargar_atributos_usuario runs again.
int Seguridad::modificar_atributo(const QString& a, const QString& u, const zv::Decimal& v) const {
    return ejecutar("seg_modificar_atributo_user", {a, u, v});
}
void Seguridad::actualizar_registro_atributos_en_usuarios() const { ejecutar("seg_completar_atributos"); }

bool Seguridad::cargar_atributos_usuario() const {
    // Loads into the user held by the context. With no user there, the answer is false and no
    // query is sent.
    return zv::ctx().ouser && cargar_atributos_usuario(*zv::ctx().ouser);
}

// One call for every attribute: a flag the user has no row for follows super_usuario, a number
// is 0. After a failed call (the gateway has said why) the user keeps no attribute of this load.
bool Seguridad::cargar_atributos_usuario(Registro& usuario) const {
    // The id and the super_usuario flag are read before the loop because usuario.set writes into
    // this same record while the rows are processed.
    const QString id_usuario = usuario.get("id_usuario").texto().trimmed();
    const bool super = usuario.get("super_usuario").entero() == 1;
    const auto atributos = consultar("seg_atributos_usuario", {id_usuario});
    if (!atributos) return false;
    for (int i = 0; i < atributos->num_filas(); ++i) {
        const QString id = atributos->valor(i, "id_atributo").texto().trimmed();
        const QString tipo = atributos->valor(i, "tipo_dato").texto().trimmed().toUpper();
        const bool hay = atributos->valor(i, "tiene").entero() == 1;
        const zv::Decimal valor = atributos->valor(i, "valor").numero();
        // A flag (L) is stored as a whole number and a number (N) keeps its decimals; a row of
        // another type sets nothing. For example, an L row with tiene = 0 gives 1 to a user whose
        // super_usuario is 1 and 0 to the rest, while with tiene = 1 and valor = 0 even a super
        // user gets 0.
        if (tipo == QLatin1String("L")) {
            usuario.set(id, hay ? Valor(valor.a_entero()) : Valor(super ? 1 : 0));
        } else if (tipo == QLatin1String("N")) {
            usuario.set(id, hay ? Valor(valor) : Valor(0));
        }
    }
    return true;
}

std::optional<Cursor> Seguridad::lista_usuarios_activos() const { return consultar("seg_lista_usuarios_activos"); }
std::optional<Cursor> Seguridad::mensajes_sistema_activos() const { return consultar("prg_mensajes_sistema_activos"); }

int Seguridad::parametros_insertar(const Registro& p) const { return ejecutar_registro("prgparametros_Insertar", p); }
int Seguridad::parametros_modificar(const Registro& p) const { return ejecutar_registro("prgparametros_Modificar", p); }
std::optional<Cursor> Seguridad::parametros_listado() const { return consultar("prgparametros_Listado"); }
std::optional<Cursor> Seguridad::parametros_obtener_x_id(const QString& id) const {
    return consultar("prgparametros_ObtenerxId", {id});
}
// The value travels as a Valor, so one procedure serves parameters of different types.
int Seguridad::actualizar_valor_parametro(const QString& id, const Valor& v) const {
    return ejecutar("seg_actualizar_valor_parametro", {id, v});
}

int Seguridad::sesion_insertar(const Registro& s) const { return ejecutar_registro("segsesiones_Insertar", s); }
int Seguridad::sesion_modificar(const Registro& s) const { return ejecutar_registro("segsesiones_Modificar", s); }
std::optional<Cursor> Seguridad::sesion_listado() const { return consultar("segsesiones_Listado"); }
std::optional<Cursor> Seguridad::sesion_obtener_x_id(const QString& id) const {
    return consultar("segsesiones_ObtenerxId", {id});
}
std::optional<Cursor> Seguridad::sesiones_usuarios() const { return consultar("seg_sesiones_usuario"); }

// These four maintain and list the lock rows as plain records. Taking or releasing a lock goes
// through tomar_bloqueo and liberar_bloqueo, whose procedures report whether it succeeded.
int Seguridad::bloqueo_insertar(const Registro& b) const { return ejecutar_registro("prgbloqueopantalla_Insertar", b); }
int Seguridad::bloqueo_modificar(const Registro& b) const { return ejecutar_registro("prgbloqueopantalla_Modificar", b); }
std::optional<Cursor> Seguridad::bloqueo_listado() const { return consultar("prgbloqueopantalla_Listado"); }
std::optional<Cursor> Seguridad::bloqueo_obtener_x_id(const QString& id) const {
    return consultar("prgbloqueopantalla_ObtenerxId", {id});
}
bool Seguridad::tomar_bloqueo(const QString& pantalla, const QString& usuario, const QString& equipo,
                              const QDate& fecha, const QString& hora) const {
    auto c = consultar("seg_tomar_bloqueo", {pantalla, usuario, equipo, fecha, hora});
    // The lock is held only when the first row says tomado = 1. A failed call or an empty result
    // counts as not taken, so a caller never goes on believing it has a lock the server did not
    // confirm.
    return c && !c->vacio() && c->valor(0, "tomado").entero() == 1;
}
bool Seguridad::liberar_bloqueo(const QString& pantalla, const QString& usuario, const QString& equipo) const {
    auto c = consultar("seg_liberar_bloqueo", {pantalla, usuario, equipo});
    // False means the release was not confirmed, whether the procedure refused it or the call
    // itself failed.
    return c && !c->vacio() && c->valor(0, "liberado").entero() == 1;
}

std::optional<Cursor> Seguridad::listado_usuarios() const { return consultar("seg_listado_usuarios"); }
std::optional<Cursor> Seguridad::personal_sin_usuarios() const { return consultar("seg_personal_sin_usuarios"); }

int Seguridad::cambiar_clave_usuario(const QString& id, const QString& hash, const QDate& fecha) const {
    auto c = consultar("seg_cambiar_clave_usuario", {id, hash, fecha});
    // The procedure reports its count in a row, so this is a query rather than an ejecutar.
    // Exactly one changed user gives 1; anything else, including a failed call, gives 0.
    return c && !c->vacio() && c->valor(0, "cambiados").entero() == 1 ? 1 : 0;
}
int Seguridad::reemplazar_clave_usuario(const QString& id, const QString& anterior, const QString& nueva) const {
    // Unlike cambiar_clave_usuario, this sends the previous stored value along with the new one
    // and no date. The result is read the same way, from cambiados.
    auto c = consultar("seg_reemplazar_clave_usuario", {id, anterior, nueva});
    return c && !c->vacio() && c->valor(0, "cambiados").entero() == 1 ? 1 : 0;
}

bool Seguridad::verificar_clave(const QString& id_usuario, const QString& almacenado, const QString& tecleada) const {
    // The comparison has three outcomes because a match against the old stored form must also
    // trigger an upgrade to a hash. Both kinds of match return true to the caller.
    switch (seguridad::comparar_clave(tecleada, almacenado)) {
    case seguridad::Comparacion::Distinta:
        return false;
    case seguridad::Comparacion::IgualAntigua: {
        const QString hash = seguridad::hash_clave(tecleada);
        // hash_clave returns an empty text when hashing fails, and that must never overwrite a
        // stored password. The old value then stays and the next successful check tries again. The
        // result of the replacement is ignored on purpose of the answer: the typed password has
        // already matched, so the user is accepted either way.
        if (!hash.isEmpty()) reemplazar_clave_usuario(id_usuario, almacenado, hash);
        return true;
    }
    case seguridad::Comparacion::Igual:
        return true;
    }
    // Reached only by a value outside the three enumerators, which is treated as no match.
    return false;
}

long long Seguridad::espera_acceso(const QString& id) const {
    auto c = consultar("seg_espera_acceso", {id});
    if (!c || c->vacio()) return 0;
    // Reading through numero() also accepts a value that arrives as text, so "30" gives 30.
    return c->valor(0, "espera").numero().a_entero();
}
// verificar_clave neither records nor clears failures, so its callers have to use this pair
// themselves.
int Seguridad::registrar_fallo_acceso(const QString& id) const { return ejecutar("seg_registrar_fallo_acceso", {id}); }
int Seguridad::limpiar_fallos_acceso(const QString& id) const { return ejecutar("seg_limpiar_fallos_acceso", {id}); }

}  // namespace datos
