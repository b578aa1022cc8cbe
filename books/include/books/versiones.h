#pragma once
// Recording a version of a purchase or sales register on the server (ctb_regcomven).
#include <QDate>
#include <QString>
#include <QStringList>

#include "books/archivo_registro.h"
#include "zentavo/conexion.h"

namespace books {

struct Generacion_version {
    QDate fecha;      // the workstation's calendar
    QString hora;     // "HH:MM"
    QString equipo;   // the workstation
    QString usuario;  // the user who generates
};

// Records `documentos` (ids, in tick order) as the next version of `nombre_file`, all or none.
// Returns the version recorded (with no documents, the one it would have been), or 0 after the
// gateway's message.
int registrar_version(conexion::MySql& cn, Registro r, const QString& periodo, const QString& nombre_file,
                      const QStringList& documentos, const Generacion_version& g);

}  // namespace books
