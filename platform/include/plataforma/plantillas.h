#pragma once
// Templates in Plantillas/ are copied, never opened in place: every export writes into its own
// copy under OutFile/ (or TmpFiles/) named by the use's prefix and a suffix unique to the export.
#include <QString>
#include <optional>

namespace plantillas {

// The template's path in the program's Plantillas folder ("\" read as "/", case-blind);
// nullopt when it does not exist.
std::optional<QString> ruta_plantilla(const QString& nombre);

// Copies Plantillas/<nombre> to <carpeta>/<prefijo><suffix><extension of the template>, creating
// the folder (relative to the program's folder) when missing. The copy is writable by its owner
// only. A missing template shows "La plantilla no existe" and gives nullopt; a failed copy shows
// why and gives nullopt.
std::optional<QString> copiar(const QString& nombre, const QString& prefijo,
                              const QString& carpeta = QStringLiteral("OutFile"));

// Copies Plantillas/<nombre> to <carpeta>/<archivo> under that fixed name, replacing the file a
// previous run left (a document made once per record). Messages and nullopt as copiar.
std::optional<QString> copiar_como(const QString& nombre, const QString& archivo,
                                   const QString& carpeta = QStringLiteral("OutFile"));

}  // namespace plantillas
