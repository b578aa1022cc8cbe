#pragma once
// ZIP archives in memory (libzip): the package of a signed document and the receipt that comes
// back in the authority's answer.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace einvoice {

using Entradas = QList<QPair<QString, QByteArray>>;  // a name ending in "/" is a folder entry

// An archive of these entries (stored, not deflated), built in memory; nullopt with the reason.
std::optional<QByteArray> zip_en_memoria(const Entradas& entradas, QString* error);

// The entries of an archive (folders included, in their order); nullopt when it is no ZIP or an
// entry is larger than `max_bytes` once unpacked.
std::optional<Entradas> leer_zip(const QByteArray& zip, qint64 max_bytes, QString* error);

// Unpacks into `carpeta`, emptied first. Refused before anything is written: an entry whose name
// is absolute or climbs out ("..", a drive letter, a backslash), a symbolic link, more than
// `max_bytes` in all. The folder holds exactly the archive's files and folders afterwards.
bool desempacar(const QByteArray& zip, const QString& carpeta, qint64 max_bytes, QString* error);

}  // namespace einvoice
