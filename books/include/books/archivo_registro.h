#pragma once
// The tax authority's electronic-ledger files of the purchase and sales registers: the file name,
// one line per document in the layout of each register and generation, and the writing into
// OutFile/ (never over an existing file).
#include <QString>
#include <vector>

#include "zentavo/cursor.h"
#include "zentavo/valor.h"

namespace books {

enum class Registro { Compras, Ventas };
// Actual: the current layouts (lines ended by CR). Primera: the first-generation layouts
// (CR LF, lines of at most 254 characters).
enum class Generacion { Actual, Primera };

// One document's values; a null value or the empty date is an empty field.
struct Documento {
    zv::Valor id_documento, emision, vencimiento, cod_sunat, serie, numero, coddoc_cliente, numdoc_cliente,
        razsocial, afecto, dscto_afecto, impuesto, dscto_igv, exonerado, inafecto, total, tcambio, coddeposito;
};

// Where a row of documents comes from: each result set names the values its own way.
enum class Origen {
    Libro,         // ctb_libro_registro_compras / _ventas
    Version,       // ctb_genera_reg_comventa
    PrimeraCompra, // ctb_obtener_datos_registro_compras (subtotal and impuesto already split)
    PrimeraVenta,  // ctb_obtener_datos_registro_ventas (idem)
};
Documento documento_de_fila(const zv::Cursor& c, int fila, Origen origen);

// "LE" + tax number + period + the register's suffix, without folder and ".txt".
QString nombre_archivo(Registro r, Generacion g, const QString& ruc, const QString& periodo);

// One line, its fields each followed by "|", without its line end.
QString linea(Registro r, Generacion g, const QString& periodo, const Documento& d);

enum class Resultado {
    Escrito,    // the file is complete under its name; the completion message was shown
    Existente,  // a file of that name was there: refused with its message, nothing written
    SinLineas,  // no line to write: no file, no message
    Fallo,      // the file could not be written: message shown, nothing left under the name
};
struct Escritura {
    Resultado resultado;
    QString ruta;  // the full path of the register file
};

// Writes OutFile/ + `nombre` + ".txt" with one line per document in order, showing the refusals,
// notices and completion message of the register and generation. The text goes to a temporary
// file first and takes its name only when complete, and never replaces a file.
Escritura escribir_archivo(Registro r, Generacion g, const QString& periodo, const QString& nombre,
                           const std::vector<Documento>& documentos);

}  // namespace books
