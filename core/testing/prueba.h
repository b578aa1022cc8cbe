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
// when neither exists (disponible false).
Servidor leer_servidor(bool* disponible = nullptr);

// Drops and creates the database and loads it with db/instalar. False on failure (reason in *error).
bool crear_base_datos(const QString& nombre, QString* error = nullptr);

// Fixed clocks of the test context.
QDateTime ahora_prueba();  // 2026-07-27 10:00:00

// Installs a fresh test context: scripted messages, passing notices recorded, both clocks fixed
// at ahora_prueba(), workstation "ESTACION01", lproduccion true, program folder = the repository,
// and, when `bd` is given, oconexion to that database on the private server.
std::shared_ptr<MensajesGuion> instalar_contexto_prueba(const QString& bd = QString());

// Base fixture: one database per test process (ctest runs each test in a process of its own, side
// by side), named zp_<program>_<pid>, created once by db/instalar and dropped when the program
// ends; each test gets a fresh context with a fresh MensajesGuion and oconexion to that database.
// A test may create its own tables and procedures in it.
class PruebaBD : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    static QString nombre_bd();
    MensajesGuion& msg() { return *msg_; }
    std::shared_ptr<MensajesGuion> msg_;
};

}  // namespace zv::prueba
