#pragma once
// A record object: ordered properties named after the columns of a table (case-blind names).
// Objects of registro_a_objeto carry first the property "Valido" ("S" found, "N" not found).
#include <QString>
#include <utility>
#include <vector>

#include "zentavo/valor.h"

namespace zv {

class Registro {
public:
    Registro() = default;
    explicit Registro(QString tabla) : tabla_(std::move(tabla)) {}

    const QString& tabla() const { return tabla_; }
    void set_tabla(const QString& t) { tabla_ = t; }

    // Adds the property, or replaces its value when it exists (keeping its position).
    void set(const QString& nombre, const Valor& v);
    // The property's value; a null value when absent.
    const Valor& get(const QString& nombre) const;
    const Valor& operator[](const QString& nombre) const { return get(nombre); }
    bool existe(const QString& nombre) const;
    int num_propiedades() const { return static_cast<int>(props_.size()); }
    const std::vector<std::pair<QString, Valor>>& propiedades() const { return props_; }

    // For objects of registro_a_objeto.
    bool valido() const { return get(QStringLiteral("Valido")).texto() == QLatin1String("S"); }

private:
    int indice(const QString& nombre) const;
    QString tabla_;
    std::vector<std::pair<QString, Valor>> props_;
};

}  // namespace zv
