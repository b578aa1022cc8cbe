#pragma once
// Record classes: a record object of a table, its properties built from the server's structure
// of that table (char/varchar: empty text; decimal: 0.00; date: the empty date; integer kinds: 0;
// other texts: empty; datetime: the empty date). The system's `aaaentidadesaaa`.
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/registro.h"

namespace entidades {

class aaaentidadesaaa : public zv::Registro {
public:
    // Asks the server for the table's structure (one call) and adds the properties.
    explicit aaaentidadesaaa(const QString& tabla);
    bool cargar_propiedades();
    std::optional<zv::Cursor> obtener_estructura_tabla() const;

    // Developer generators: the four record-level procedures and the wrapper method texts.
    void crea_proc_bd();
    void crear_codigo_clase();

    QString proc_insertar, proc_modificar, proc_listado, proc_obtxid;
    QString clainsertar, clamodificar, clalistado, claobtxid, objent;
    zv::Cursor qClases;  // proceso, codigo
};

// A record object of `tabla` (tables are named exactly like their record classes).
inline aaaentidadesaaa crear(const QString& tabla) { return aaaentidadesaaa(tabla); }

}  // namespace entidades
