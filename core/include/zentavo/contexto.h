#pragma once
// The process context: what the system calls its process-wide objects (osistema, oconexion,
// oparametros, ouser, osesion, omenu, lproduccion) lives here, reached through zv::ctx().
// Tests install their own context: a test database, a scripted message service, fixed clocks
// and a fixed workstation name.
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "zentavo/mensajes.h"
#include "zentavo/registro.h"

namespace conexion { class MySql; }
namespace procedimientos { class Parametros; class Sistema; }

namespace zv {

struct Contexto {
    std::shared_ptr<ServicioMensajes> mensajes;
    std::shared_ptr<ServicioAvisos> avisos;

    std::shared_ptr<procedimientos::Sistema> osistema;
    std::shared_ptr<conexion::MySql> oconexion;
    std::shared_ptr<procedimientos::Parametros> oparametros;
    std::shared_ptr<Registro> ouser;   // logged-in user with its attributes
    std::shared_ptr<Registro> opersonal;  // ouser.oPersonal: the user's staff record
    std::shared_ptr<Registro> ocargo;     // ouser.oCargo: the staff member's post
    std::shared_ptr<Registro> osesion; // this run's session record
    bool lproduccion = true;           // false only in the developer start

    // Rebuilds the menu bar; set by the main window once the menu exists (screens call it on close).
    std::function<void()> reconstruir_menu;

    // The program's folder: Plantillas/, Reportes/, Graficos/, Soporte/ are found there.
    QString carpeta_programa;

    // The two clocks. An empty reloj_servidor asks the server ("Select sysdate()").
    std::function<QDateTime()> reloj_estacion;
    std::function<QDateTime()> reloj_servidor;
    // The workstation identifier; empty means the operating system's host name.
    QString nombre_maquina;

    // Tests only (zv::prueba sets it): Argon2id password hashes at libsodium's least cost, so that a
    // test creating users takes milliseconds. The program never sets it.
    bool clave_costo_minimo = false;

    // ODBC driver name for the offline issuer's SQLite database (this platform: "SQLite3").
    QString driver_sqlite = QStringLiteral("SQLite3");
};

Contexto& ctx();
// Replaces the process context (start-up and test fixtures). Returns the previous one.
std::shared_ptr<Contexto> instalar_contexto(std::shared_ptr<Contexto> nuevo);

// Shorthands.
ServicioMensajes& mensajes();
QDateTime ahora_estacion();

// A run-time asset looked up in the program's folder: "\" read as "/", case-blind per component.
// Returns the existing path, or the joined path when nothing matches.
QString ruta_programa(const QString& relativa);

}  // namespace zv
