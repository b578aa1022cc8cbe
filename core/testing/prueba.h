#pragma once
// Test support for every subsystem's tests: a test database on the private server, loaded by
// db/instalar from every subsystem's sql/, and a test context (scripted messages, fixed clocks,
// fixed workstation name). Link `zentavo_prueba`.
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace zv::prueba {

struct Servidor {
    QString host, puerto, usuario, clave, socket;
};
// From the environment (ZENTAVO_DB_*) or <repo>/.var/mariadb/conexion.env; GTEST_SKIP-worthy
// when neither exists (disponible false), except under ctest and scripts/test
// (ZENTAVO_PRUEBA_SERVIDOR=obligatorio), where a database test then fails.
Servidor leer_servidor(bool* disponible = nullptr);

// Ends the server session of oconexion's open connection from a connection of its own and waits
// until the server has ended it: the next statement on it fails as on a lost connection.
void cortar_conexion();

// Drops and creates the database and loads it with db/instalar. False on failure (reason in *error).
bool crear_base_datos(const QString& nombre, QString* error = nullptr);

// The procedures of these subsystems only go into the process's database (db/instalar --solo;
// every table still loads). Call from main() before RUN_ALL_TESTS, e.g. core's tests need only
// {"core", "admin"}. Without a call every subsystem's SQL loads.
void cargar_solo(const QStringList& carpetas);

// Fixed clocks of the test context.
QDateTime ahora_prueba();  // 2026-07-27 10:00:00

// Installs a fresh test context: scripted messages, passing notices recorded, both clocks fixed
// at ahora_prueba(), workstation "ESTACION01", lproduccion true, program folder = the repository,
// and, when `bd` is given, oconexion to that database on the private server.
std::shared_ptr<MensajesGuion> instalar_contexto_prueba(const QString& bd = QString());

// Base fixture: one database per test process, named zp_<program>_<pid>, created once by
// db/instalar and dropped when the program ends; every case the process runs shares it (ctest runs
// a program's cases in a few processes side by side: cmake/pruebas.cmake). Each test gets a fresh
// context with a fresh MensajesGuion and oconexion to that database.
//
// Each case starts from the state its suite set up, never from what another case wrote: the first
// case of a suite saves every table (after the suite's SetUpTestSuite seeded what it needs), every
// later case of the suite and the next suite's SetUpTestSuite put back each table whose rows
// changed (TRUNCATE, then the saved rows, with the table's INSERT triggers taken away for the copy
// and put back as they were: the rows were valid when saved, but a trigger may read tables that
// are not back yet). A fixture that seeds does so in its SetUpTestSuite,
// after calling PruebaBD::SetUpTestSuite(). Tables a case creates itself and procedures are not
// put back. Costs a CHECKSUM TABLE per case and the copy of the tables that changed.
class PruebaBD : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    static QString nombre_bd();
    // What SetUp does before every case but its suite's first (for the tests of this fixture).
    static void reponer_estado();
    MensajesGuion& msg() { return *msg_; }
    std::shared_ptr<MensajesGuion> msg_;
};

}  // namespace zv::prueba
