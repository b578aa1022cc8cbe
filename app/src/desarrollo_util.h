#pragma once
// Developer utilities: the index listing of the database and the file-header probe.
#include <QString>
#include <optional>

#include "zentavo/cursor.h"

namespace app {

// One row per column of each index of each table of the current database (nomtabla,
// nomcolumna, nomindice). Table names are checked before they are named in a statement.
std::optional<zv::Cursor> prg_indices_bdatos();
// The first three bytes of a file as hexadecimal pairs ("EF BB BF"); nullopt when unreadable.
std::optional<QString> cabecera_archivo(const QString& ruta);
// The probe with its dialog, box and clipboard.
void test_sll();
// Posts a fixed sample invoice as JSON to the e-invoicing web service of the settings
// (base_facturador + "/procesar_documento.php") and puts the answer text on the clipboard;
// nullopt (after a message) when the address is unset or the request failed.
std::optional<QString> test_api();
// The developer start: process objects without login, menu or session.
bool setdesarrollo();

}  // namespace app
