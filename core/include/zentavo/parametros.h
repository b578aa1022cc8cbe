#pragma once
// System parameters (`oparametros`): one value per row of prg_parametros, named by its code
// (case-blind), typed by tipo_dato: "C" trimmed text, "F" date d/m/yyyy (empty date otherwise),
// "N" the number the text begins with (0 otherwise). Replaced whole to reload.
#include <QHash>
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/valor.h"

namespace procedimientos {

class Parametros : public datos::aaadatosaaa {
public:
    Parametros();                       // runs cargar_parametros
    explicit Parametros(bool cargar);   // false: empty object (tests)
    bool cargar_parametros();           // false when the rows could not be read
    std::optional<zv::Cursor> listar_parametros() const;  // prg_parametros_listado

    // A code without a row gives a null value (texto "" / numero 0 / fecha vacía).
    const zv::Valor& valor(const QString& codigo) const;
    QString texto(const QString& codigo) const { return valor(codigo).texto(); }
    zv::Decimal numero(const QString& codigo) const { return valor(codigo).numero(); }
    QDate fecha(const QString& codigo) const { return valor(codigo).fecha(); }
    bool existe(const QString& codigo) const;
    // Applies the typing rule to one row's stored text.
    static zv::Valor tipar(const QString& valor_parametro, const QString& tipo_dato);
    void set(const QString& codigo, const zv::Valor& v);  // tests and the loader

private:
    QHash<QString, zv::Valor> valores_;  // key: code in lower case
};

}  // namespace procedimientos
