#pragma once
// The generator of record-level procedures from a table's structure rows. The developer tools
// and db/instalar use the same code, so no record-level procedure is written by hand.
#include <QString>

#include "zentavo/cursor.h"

namespace generador {

struct Procedimientos {
    QString insertar, modificar, listado, obtenerxid;  // CREATE PROCEDURE texts, lines split by "\r"
    QString nombre_insertar, nombre_modificar, nombre_listado, nombre_obtenerxid;
};

// `estructura`: the rows of prg_estrucura_tabla. Handles char, varchar, decimal, date and the
// integer, datetime and text kinds.
Procedimientos generar(const QString& tabla, const zv::Cursor& estructura);

}  // namespace generador
