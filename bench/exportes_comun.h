#pragma once
// What the spreadsheet-export benchmarks share: a database of their own, a program folder holding
// the templates (the exports opened by nobody), the seeding statements, and the closing line with
// both rates and their ratio against the 50% target.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

#include "prueba.h"
#include "plataforma/shell.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace bench_exportes {

inline bool ejecutar(conexion::MySql& cn, const QString& sql) {
    if (gestor_bd::ejecutar_sentencia(cn, sql) >= 0) return true;
    std::fprintf(stderr, "falló: %s\n", qPrintable(sql.left(120)));
    return false;
}

// Creates the database `<prefijo>_<pid>`, installs the test context on it and moves the program
// folder into `carpeta` with copies of the templates. False after saying why.
inline bool preparar(const QString& prefijo, QTemporaryDir& carpeta, const QStringList& plantillas, QString* bd) {
    *bd = QStringLiteral("%1_%2").arg(prefijo).arg(getpid());
    QString error;
    if (!zv::prueba::crear_base_datos(*bd, &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return false;
    }
    zv::prueba::instalar_contexto_prueba(*bd);
    const QString repo = zv::ctx().carpeta_programa;
    QDir().mkpath(carpeta.filePath(QStringLiteral("Plantillas")));
    for (const QString& p : plantillas)
        QFile::copy(repo + QStringLiteral("/Plantillas/") + p, carpeta.filePath(QStringLiteral("Plantillas/") + p));
    zv::ctx().carpeta_programa = carpeta.path();
    shell::instalar_lanzador([](const QString&, const QStringList&) { return true; });
    return true;
}

inline void borrar(const QString& bd) {
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE `") + bd + u'`');
}

// Prints both rates and the ratio; true when it reaches 50%.
inline bool informar(const char* quien, double celdas, double segundos, double segundos_relleno) {
    const double a = celdas / segundos, b = celdas / segundos_relleno;
    std::printf("  %s: %9.0f celdas/s (%.2f s)\n", quien, a, segundos);
    std::printf("  el rellenador con las celdas en memoria: %9.0f celdas/s (%.2f s)\n", b, segundos_relleno);
    std::printf("  razón: %.1f%% (mínimo 50%%)%s\n", 100 * a / b, a / b >= 0.5 ? "" : "  NO ALCANZA");
    return a / b >= 0.5;
}

}  // namespace bench_exportes
