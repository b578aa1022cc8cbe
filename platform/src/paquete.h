#pragma once
// An Office Open XML package (a ZIP of XML parts): read parts, stage replacements, and write
// them back with libzip so that every part we did not touch stays byte for byte as it was.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct zip;

namespace plataforma {

class Paquete {
public:
    Paquete() = default;
    ~Paquete();
    Paquete(const Paquete&) = delete;
    Paquete& operator=(const Paquete&) = delete;

    // solo_lectura: never written back. False with the reason in error().
    bool abrir(const QString& ruta, bool solo_lectura = false);
    const QString& error() const { return error_; }

    bool existe(const QString& parte) const;
    // The part's bytes (staged content when replaced); nullopt when absent or too large.
    std::optional<QByteArray> leer(const QString& parte) const;
    QStringList partes() const;

    void reemplazar(const QString& parte, QByteArray contenido);
    void eliminar(const QString& parte);
    bool hay_cambios() const { return !cambios_.empty(); }
    // Writes the staged changes; the package is closed afterwards.
    bool guardar();

private:
    void cerrar();
    zip* z_ = nullptr;
    QString ruta_;
    QString error_;
    // Part name -> new content (nullopt: delete).
    std::map<QString, std::optional<QByteArray>> cambios_;
};

// Writes a new package from its parts (replacing any file of that name).
bool escribir_paquete(const QString& ruta, const std::vector<std::pair<QString, QByteArray>>& partes,
                      QString* error = nullptr);

}  // namespace plataforma
