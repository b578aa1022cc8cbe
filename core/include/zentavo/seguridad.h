#pragma once
// The security data service (`Datos.Seguridad`): users, attributes, menu rights, quick-access
// rows, sessions, screen locks and the parameter-table wrappers; and the password hash.
// One line per method over the gateway, like every data service; it keeps no state.
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/registro.h"
#include "zentavo/valor.h"

namespace seguridad {

// Argon2id (libsodium crypto_pwhash_str): the encoded text holds algorithm, cost and salt. The cost
// is libsodium's interactive one; in tests (zv::ctx().clave_costo_minimo) its least.
// The password is trimmed first. Empty text when hashing failed (out of memory).
QString hash_clave(const QString& clave);
bool es_hash(const QString& almacenado);

enum class Comparacion {
    Distinta,
    Igual,
    // Matched a value still in the old reversible scrambled form: replace it by hash_clave.
    IgualAntigua,
};
// Compares a typed password (trimmed) with the stored value.
Comparacion comparar_clave(const QString& tecleada, const QString& almacenado);

}  // namespace seguridad

namespace datos {

class Seguridad : public aaadatosaaa {
public:
    int usuario_insertar(const zv::Registro& usuario) const;
    // Writes the whole row: administration only. The own-password change uses cambiar_clave_usuario.
    int usuario_modificar(const zv::Registro& usuario) const;
    std::optional<zv::Cursor> usuario_listado() const;
    std::optional<zv::Cursor> usuario_obtener_x_id(const QString& id_usuario) const;
    std::optional<zv::Cursor> obtener_usuario_x_nomuser(const QString& nombre_usuario) const;
    std::optional<zv::Cursor> obtener_usuario_por_nomuser(const QString& nombre_usuario) const;
    // The user editors' own writes: the flags they show and the last-change stamp (fec_actualiza,
    // user_actualiza), the older editor without mostrar_menu. Never the password or the staff link.
    int usuario_modificar_marcas(const zv::Registro& usuario) const;
    int usuario_modificar_marcas_anterior(const zv::Registro& usuario) const;
    // The staff link alone: refused while another user holds the staff member.
    int vincular_personal(const QString& id_usuario, const QString& id_personal) const;
    int desvincular_personal(const QString& id_usuario) const;

    std::optional<zv::Cursor> accesos_menu_usuarios(const QString& id_usuario) const;
    int agregar_permiso(const QString& id_usuario, const QString& id_menu) const;
    int quitar_permiso(const QString& id_usuario, const QString& id_menu) const;
    std::optional<zv::Cursor> menu_x_usuario_acceso(const QString& id_usuario) const;
    // The `permiso` number of the first row; 0 for no row or a failed call.
    long long obtener_permiso_opcion(const QString& id_usuario, const QString& id_menu) const;
    std::optional<zv::Cursor> opciones_barra_x_usuario(const QString& id_usuario) const;
    // One quick-access choice stored or removed; one already so is no failure.
    int agregar_opcion_barra(const QString& id_usuario, const QString& id_menu) const;
    int quitar_opcion_barra(const QString& id_usuario, const QString& id_menu) const;

    std::optional<zv::Cursor> lista_atributos_x_usuario(const QString& id_usuario) const;
    int modificar_atributo(const QString& id_atributo, const QString& id_usuario, const zv::Decimal& valor) const;
    // Gives every user a row (value 0) for every attribute; existing values stay.
    void actualizar_registro_atributos_en_usuarios() const;
    // One property per attribute on the user object (default: ctx().ouser), from one call;
    // false after a failed call (the gateway's message shown, no attribute set).
    bool cargar_atributos_usuario(zv::Registro& usuario) const;
    bool cargar_atributos_usuario() const;
    // Active users (mostrado: staff names and [user name]; id_usuario), for the user lists.
    std::optional<zv::Cursor> lista_usuarios_activos() const;
    // The active system messages of the start (id_mensaje, mensaje, salir_sistema).
    std::optional<zv::Cursor> mensajes_sistema_activos() const;

    int parametros_insertar(const zv::Registro& parametro) const;
    int parametros_modificar(const zv::Registro& parametro) const;
    std::optional<zv::Cursor> parametros_listado() const;
    std::optional<zv::Cursor> parametros_obtener_x_id(const QString& id_parametro) const;
    int actualizar_valor_parametro(const QString& id_parametro, const zv::Valor& valor) const;

    int sesion_insertar(const zv::Registro& sesion) const;
    int sesion_modificar(const zv::Registro& sesion) const;
    std::optional<zv::Cursor> sesion_listado() const;
    std::optional<zv::Cursor> sesion_obtener_x_id(const QString& id_sesion) const;
    std::optional<zv::Cursor> sesiones_usuarios() const;

    int bloqueo_insertar(const zv::Registro& bloqueo) const;
    int bloqueo_modificar(const zv::Registro& bloqueo) const;
    std::optional<zv::Cursor> bloqueo_listado() const;
    std::optional<zv::Cursor> bloqueo_obtener_x_id(const QString& id_pantalla) const;
    // One conditional update: true only for the one caller that found the lock free.
    bool tomar_bloqueo(const QString& id_pantalla, const QString& id_usuario, const QString& id_equipo,
                       const QDate& fecha, const QString& hora) const;
    // Frees the lock when this user on this workstation holds it.
    bool liberar_bloqueo(const QString& id_pantalla, const QString& id_usuario, const QString& id_equipo) const;

    std::optional<zv::Cursor> listado_usuarios() const;
    std::optional<zv::Cursor> personal_sin_usuarios() const;

    // Passwords. Only the password columns change.
    int cambiar_clave_usuario(const QString& id_usuario, const QString& hash, const QDate& fecha) const;
    int reemplazar_clave_usuario(const QString& id_usuario, const QString& anterior, const QString& nueva) const;
    // Checks a typed password against the user's stored value (login, own-password change, the
    // cash desk's re-check); an old scrambled value that matches is replaced by its hash.
    bool verificar_clave(const QString& id_usuario, const QString& almacenado, const QString& tecleada) const;
    // Repeated wrong passwords: seconds still to wait before the next attempt (0: go on).
    long long espera_acceso(const QString& id_usuario) const;
    int registrar_fallo_acceso(const QString& id_usuario) const;
    int limpiar_fallos_acceso(const QString& id_usuario) const;
};

}  // namespace datos
