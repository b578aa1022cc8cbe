/*
 * Gives each program test a known starting state on top of the database fixture: screens
 * registered, a fresh answer script, emptied user, session and menu tables, and one post with one
 * staff member. The helpers run SQL in a connection scope of their own and add users as a test
 * needs them. TearDown takes the answer script away before the base fixture ends.
 */
#include "comun.h"

#include "programa.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/seguridad.h"
#include "zentavo/tareas_inicio.h"

namespace app::prueba {

void BaseApp::SetUp() {
    PruebaBD::SetUp();
    // GoogleTest returns here even when the base set-up skipped or failed, so without this check
    // the statements below would run with no database ready.
    if (IsSkipped() || HasFatalFailure()) return;
    static bool registradas = false;
    if (!registradas) {
        app::registrar_todo();
        registradas = true;
    }
    pantallas_ = std::make_shared<ui::GuionPantallas>();
    ui::instalar_guion_pantallas(pantallas_);
    zv::inicio::limpiar();
    for (const char* t : {"seg_sesiones", "seg_usuarios", "seg_intentos_acceso", "seg_atribuser_det", "prg_msgsistema",
                          "gen_personal", "gen_cargos", "seg_menu", "seg_menu_permiso", "prg_user_opcion_barra"})
        sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    sql("UPDATE prg_bloqueo_pantalla SET estado = 0, id_user_actual = '', id_equipo = '', fec_inicio = '1900-01-01', "
        "hor_inicio = ''");
    // The stored version is set to the built-in one, so that version_vigente holds and start-up
    // does not stop at a mismatch.
    sql("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = 'PRG01'", {app::version_programa});
    sql("UPDATE prg_parametros SET valor_parametro = '0' WHERE id_parametro IN ('FAC17', 'FAC18')");
    sql("INSERT INTO gen_cargos (id_cargo, descripcion, estado) VALUES ('001', 'CAJERO', 1)");
    sql("INSERT INTO gen_personal (numdni, apepat, apemat, nombres, id_cargo, estado, id_usuario, regasistencia) "
        "VALUES ('41234567', 'HUAMAN', 'CCOPA', 'LUIS', '001', 1, '', 0)");
}

void BaseApp::TearDown() {
    ui::instalar_guion_pantallas(nullptr);
    zv::inicio::limpiar();
    PruebaBD::TearDown();
}

long long BaseApp::sql(const QString& sentencia, const std::vector<zv::Valor>& valores) {
    conexion::Ambito a;
    return a ? gestor_bd::ejecutar_sentencia(a.cn(), sentencia, valores) : -1;
}

zv::Cursor BaseApp::consulta(const QString& sentencia, const std::vector<zv::Valor>& valores) {
    conexion::Ambito a;
    if (!a) return {};
    auto c = gestor_bd::consultar(a.cn(), sentencia, valores);
    // A missing connection and a failed query both come back as a default-built cursor, not as an
    // error.
    return c ? *c : zv::Cursor();
}

void BaseApp::crear_usuario(const QString& id, const QString& nombre, const QString& clave, const QString& id_personal,
                            int super, int cambia_clave, int estado) {
    sql("INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal, clave_usuario, super_usuario, cambia_clave, "
        "user_crea, fecha_registro, mostrar_menu, fec_actualiza, user_actualiza, estado) "
        "VALUES (?, ?, ?, ?, ?, ?, 'US001', '2026-01-01', 0, '2026-01-01', 'US001', ?)",
        {id, nombre, id_personal, seguridad::hash_clave(clave), QString::number(super), QString::number(cambia_clave),
         QString::number(estado)});
}

void BaseApp::fijar_hora(int hora, int minuto) {
    // The day is fixed and the moment is captured by value, so the station clock stands still at
    // the given hour and minute.
    const QDateTime t(QDate(2026, 7, 27), QTime(hora, minuto));
    zv::ctx().reloj_estacion = [t] { return t; };
}

}  // namespace app::prueba
