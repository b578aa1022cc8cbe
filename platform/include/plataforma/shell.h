#pragma once
// Opening a stored or produced file with the desktop's associated program (xdg-open). Only
// document types are opened (pdf, jpg, png, xml, xlsx, docx, txt, and doc: the older lease document, written as a .docx package under that name); the file is first copied into
// the process's private temporary folder (mode 0700) as a file that is never executable (0600),
// and that copy is what the program opens. The opener is started without a shell.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

bool extension_permitida(const QString& nombre);

// A file on disk (an export, a produced PDF). False after the message when it is refused, missing
// or cannot be opened (no program for its type: the message says where the file was written).
bool abrir_archivo(const QString& ruta);
// A file stored in the database: its bytes and its name (the extension says its type).
bool abrir_contenido(const QString& nombre, const QByteArray& datos);

// The private folder, created on first use.
QString carpeta_privada();

// Starts the opener; the program's starts xdg-open detached (and, without a screen, nothing).
// Tests install one that records.
using Lanzador = std::function<bool(const QString& programa, const QStringList& argumentos)>;
Lanzador instalar_lanzador(Lanzador l);  // returns the previous one; an empty one restores xdg-open

}  // namespace shell
