#pragma once
// A result set: a named in-memory table with typed columns and rows, returned by value.
// What the screens used to do on "a local result set" they do on a Cursor: locate, filter,
// sort (Spanish collation for texts), sum, group, distinct, append, replace and delete rows.
// It is also the model behind grids and reports (ui::ModeloCursor, the report engine).
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "zentavo/valor.h"

namespace zv {

enum class TipoColumna { Texto, Numero, Fecha, FechaHora };

struct Columna {
    QString nombre;
    TipoColumna tipo = TipoColumna::Texto;
    int ancho = 0;      // characters of a text column or digits of a number column (0: unknown)
    int decimales = 0;  // places of a number column
};

using Fila = std::vector<Valor>;

class Cursor {
public:
    // A new unique name "Cur" + suffix (see generar_nombre_cursor).
    Cursor();
    explicit Cursor(QString nombre);
    Cursor(QString nombre, std::vector<Columna> columnas);

    const QString& nombre() const { return nombre_; }
    void set_nombre(const QString& n) { nombre_ = n; }

    // Structure. Column names are compared without regard to case.
    int agregar_columna(const Columna& c);  // returns its index; existing rows get a null there
    int num_columnas() const { return static_cast<int>(columnas_.size()); }
    const Columna& columna(int i) const { return columnas_.at(i); }
    const std::vector<Columna>& columnas() const { return columnas_; }
    int indice_columna(const QString& nombre) const;  // -1 when absent
    bool tiene_columna(const QString& nombre) const { return indice_columna(nombre) >= 0; }

    // Rows.
    int num_filas() const { return static_cast<int>(filas_.size()); }
    bool vacio() const { return filas_.empty(); }
    const Fila& fila(int i) const { return filas_.at(i); }
    const std::vector<Fila>& filas() const { return filas_; }
    // Values by position or by column name; an unknown column or row gives a null value.
    const Valor& valor(int fila, int columna) const;
    const Valor& valor(int fila, const QString& columna) const;
    void set_valor(int fila, int columna, const Valor& v);
    void set_valor(int fila, const QString& columna, const Valor& v);
    int agregar_fila();                   // a row of nulls; returns its index
    int agregar_fila(Fila valores);       // padded with nulls / cut to the column count
    void reemplazar_fila(int i, Fila valores);
    void eliminar_fila(int i);
    void eliminar_filas(const std::function<bool(const Cursor&, int)>& cumple);
    void vaciar() { filas_.clear(); }
    // Appends the rows of another cursor, matching columns by name (missing ones stay null).
    void anexar(const Cursor& otro);

    // Queries.
    // First row at or after `desde` for which `cumple` holds, or -1.
    int localizar(const std::function<bool(const Cursor&, int)>& cumple, int desde = 0) const;
    // First row whose column equals the value (texts compared trimmed and case-blind), or -1.
    int localizar(const QString& columna, const Valor& v, int desde = 0) const;
    Cursor filtrar(const std::function<bool(const Cursor&, int)>& cumple) const;
    // Sort by columns; texts by Spanish collation, case-blind; stable.
    struct Orden { QString columna; bool descendente = false; };
    void ordenar(const std::vector<Orden>& orden);
    Decimal sumar(const QString& columna) const;
    Decimal sumar(const QString& columna, const std::function<bool(const Cursor&, int)>& cumple) const;
    // One row per distinct combination of `claves`, with the sums of `sumas` (in that column order:
    // claves first, then sumas), in the order of first appearance.
    Cursor agrupar(const QStringList& claves, const QStringList& sumas) const;
    Cursor distintos(const QStringList& columnas) const;
    // A copy with only the named columns, in that order.
    Cursor proyectar(const QStringList& columnas) const;

private:
    QString nombre_;
    std::vector<Columna> columnas_;
    std::vector<Fila> filas_;
};

// "Cur" + "_" + nine letters and digits, never repeated within one run.
QString generar_nombre_cursor(const QString& prefijo = QStringLiteral("Cur"));

}  // namespace zv
