/*
 * Seeds a known set of staff, users, menu entries and rights once per suite, then gives each test
 * a logged-in US001 and an empty screen script. The suite step installs the test context first,
 * because the literal statements after it open their connection scope with no argument. It then
 * empties the tables it fills, so the fixed keys can be inserted. The login and the script live in
 * shared program state, and tearing down takes the script out again. Tests change the login with
 * entrar_como and read stored user columns with columna.
 */
#pragma once
// Fixture of the user, rights and session tests: three staff members, three users (a super user,
// a cashier and an inactive one), a small menu and the screens answered by a script.
#include <QLineEdit>

#include "admin_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"
#include "zentavo/tareas_inicio.h"

namespace admin::prueba {

class BaseUsuarios : public BaseAdmin {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        // Other suites of the process seed users and staff of their own.
        for (const char* t : {"seg_usuarios", "gen_personal", "gen_cargos", "seg_menu", "seg_menu_permiso",
                              "seg_atribuser_det", "prg_user_opcion_barra", "seg_sesiones"})
            sentencia(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        sentencia("INSERT INTO gen_cargos (id_cargo, descripcion, estado) VALUES ('001', 'ADMINISTRADOR', 1),"
                  " ('002', 'CAJERO', 1)");
        sentencia("INSERT INTO gen_personal (numdni, apepat, apemat, nombres, id_cargo, estado) VALUES"
                  " ('41234567', 'RAMOS', 'TICONA', 'ROSA', '001', 1), ('42345678', 'HUAMAN', 'CCOPA', 'LUIS', '002', 1),"
                  " ('43456789', 'FLORES', 'CONDORI', 'ANA', '002', 1)");
        // One hash is bound to the three placeholders below, so the three users share the same
        // password.
        const zv::Valor clave(seguridad::hash_clave(QStringLiteral("Clave.2026")));
        // US003 is inactive and its id_personal matches no staff row. US002 has different
        // registration and update dates, so a mix-up of the two columns shows.
        sentencia("INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal, clave_usuario, super_usuario,"
                  " cambia_clave, user_crea, fecha_registro, mostrar_menu, fec_actualiza, user_actualiza, estado) VALUES"
                  " ('US001', 'ADMIN', '41234567', ?, 1, 0, 'US001', '2026-01-02', 1, '2026-01-02', 'US001', 1),"
                  " ('US002', 'CAJERO', '42345678', ?, 0, 0, 'US001', '2026-02-03', 0, '2026-03-04', 'US001', 1),"
                  " ('US003', 'BAJA', 'XXXXXXXX', ?, 0, 0, 'US001', '2026-02-03', 0, '2026-02-03', 'US001', 0)",
                  {clave, clave, clave});
        // Kept in step with the ids typed above: the last is US003, so the value is 3.
        sentencia("UPDATE prg_tablas SET Valor_Indice = 3 WHERE Id_Tabla = 'SEG01'");
        // Ids nest by prefix, as in M01, M0103, M010301. The four backslashes reach the server as
        // two, which its default string syntax stores as one.
        sentencia("INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES"
                  " ('M01', 'MN', 'Sistema', '', '', 0), ('M0101', 'LE', 'Cambiar Clave', '', 'DO FORM x', 0),"
                  " ('M0102', 'LE', '\\\\-', '', '', 0), ('M0103', 'SM', 'Consultas', '', '', 0),"
                  " ('M010301', 'LE', 'Saldos', '', 'DO FORM y', 0), ('M0199', 'LE', 'Salir', '', 'DO salir', 0),"
                  " ('M02', 'MN', 'Caja', '', '', 0), ('M0201', 'LE', 'Cobrar', '', 'DO FORM z', 0)");
        sentencia("INSERT INTO seg_menu_permiso (id_usuario, id_menu) VALUES ('US002', 'M0101'), ('US002', 'M0199')");
        sentencia("INSERT INTO seg_atribuser_det (id_atributo, id_usuario, valor) VALUES ('CJA01', 'US002', 1),"
                  " ('CJA03', 'US002', 2), ('CJA04', 'US002', 0)");
    }
    void SetUp() override {
        BaseAdmin::SetUp();
        entrar_como(QStringLiteral("US001"), 1);
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override {
        ui::instalar_guion_pantallas(nullptr);
        zv::inicio::registrar_ventana(nullptr, nullptr);
    }
    // The logged-in user of the context.
    static void entrar_como(const QString& id, int super) {
        // A new record on each call, so no field of an earlier login carries over.
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), zv::Valor(id));
        u->set(QStringLiteral("super_usuario"), zv::Valor(super));
        zv::ctx().ouser = u;
    }
    // One column of a user's stored row.
    static zv::Valor columna(const QString& id, const char* nombre) {
        // A placeholder cannot stand for a column name, so nombre is joined into the text and must
        // be a real column.
        return leer(QStringLiteral("SELECT ") + QString::fromLatin1(nombre) + QStringLiteral(" FROM seg_usuarios WHERE id_usuario = ?"),
                    {zv::Valor(id)});
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

}  // namespace admin::prueba
