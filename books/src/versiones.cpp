/*
 * Records a generated purchase or sales register file, with its documents, through one stored
 * procedure call, and returns the integer the procedure answers with.
 */
#include "books/versiones.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "zentavo/gestor_bd.h"

namespace books {

int registrar_version(conexion::MySql& cn, Registro r, const QString& periodo, const QString& nombre_file,
                      const QStringList& documentos, const Generacion_version& g) {
    // The ids travel as one bound JSON text: the server inserts them in one statement.
    QJsonArray ids;
    for (const QString& id : documentos) ids.append(id.trimmed());
    conexion::Ambito a(cn);
    gestor_bd::MySql gb;
    // Parameters are added without names, so their order here has to follow the procedure's own.
    gb.set_procedimiento(QStringLiteral("ctb_registrar_version_regcomven"));
    gb.add_parametro(r == Registro::Compras ? QStringLiteral("C") : QStringLiteral("V"));
    gb.add_parametro(periodo);
    gb.add_parametro(nombre_file);
    // Ids 15 and 16 travel as ["15","16"]; an empty list still sends [].
    gb.add_parametro(QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact)));
    gb.add_parametro(g.fecha);
    gb.add_parametro(g.hora);
    gb.add_parametro(g.equipo);
    gb.add_parametro(g.usuario);
    const auto c = gb.ejecutar(cn, zv::generar_nombre_cursor());
    // Zero covers both a failed call and one that returned no row; callers cannot tell them apart.
    if (!c || c->vacio()) return 0;
    return static_cast<int>(c->valor(0, 0).entero());
}

}  // namespace books
