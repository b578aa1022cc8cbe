#pragma once
// Base of every data service (the system's `aaadatosaaa`): each method of a data service wraps
// one stored procedure. consultar/ejecutar do the six steps (gateway, name, values, open, run,
// close) so that a method is one line:
//
//     std::optional<zv::Cursor> Generales::categorias_listado() {
//         return consultar("gencategoriapuestos_Listado");
//     }
//
// Data services keep no state and show no message of their own (the gateway does).
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "zentavo/cursor.h"
#include "zentavo/registro.h"
#include "zentavo/valor.h"

namespace datos {

class aaadatosaaa {
public:
    virtual ~aaadatosaaa() = default;

    QString generar_nombre_cursor() const;
    // Structure rows of a table (columna, tipo_dato, indice, ancho_caracter, ancho_numerico,
    // decimales) through prg_estrucura_tabla; nullopt for an empty name (no message) or a failed call.
    // Asked of the server once per process and database (see olvidar_estructuras).
    std::optional<zv::Cursor> obtener_estructura_tabla(const QString& tabla) const;
    // One row by its key: "Valido" "S"/"N" then the columns. nullopt for an empty table or key
    // (with the message). Table and key column are checked against the server's structure before
    // they are named in the statement; the key is bound.
    std::optional<zv::Registro> registro_a_objeto(const QString& tabla, const QString& clave) const;
    // Every row of prg_excelmapa (codcolumna, nomcolumna); an empty cursor after a failure.
    zv::Cursor obtener_mapa_excel() const;

protected:
    // A procedure that returns rows, into a new cursor name.
    std::optional<zv::Cursor> consultar(const QString& procedimiento, const std::vector<zv::Valor>& valores = {}) const;
    // A statement: 1 on success, 0 on failure.
    int ejecutar(const QString& procedimiento, const std::vector<zv::Valor>& valores = {}) const;
    // A record-level insert or modify: every property of the record in its order.
    int ejecutar_registro(const QString& procedimiento, const zv::Registro& reg) const;
    // A write of the columns a screen owns: those properties, in the given order (a column the
    // record lacks goes as null). The procedure writes only them, so the others keep their values.
    int ejecutar_registro(const QString& procedimiento, const zv::Registro& reg, const QStringList& columnas) const;
};

// Forgets the table structures learnt from the server (after a table was created or altered at
// run time).
void olvidar_estructuras();

// The generic data service, for callers that need only the base's services.
class aaaDatosaaa : public aaadatosaaa {};

}  // namespace datos
