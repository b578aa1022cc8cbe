#pragma once
// Spreadsheet exports and imports without a spreadsheet program: a workbook (.xlsx) copied from a
// template is filled by rewriting only its worksheet XML (plus styles.xml when a cell needs a new
// style), so the template's styles, merged cells, column widths, pictures and everything else
// stay as they were. Workbooks are read back for imports.
//
//     auto ruta = plantillas::copiar("plMedidas.xlsx", "MvCj");      // "La plantilla no existe"
//     if (!ruta) return false;
//     excel::Libro libro;
//     if (!libro.abrir(*ruta)) ...;
//     libro.escribir(5, 1, cur.valor(i, "codigo_interno"));         // row, column (1-based)
//     libro.escribir("C3", QDate(2025, 1, 15));                      // by address
//     libro.formato(5, 1, {.negrita = true});
//     libro.guardar();
//     shell::abrir_archivo(*ruta);
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "zentavo/decimal.h"
#include "zentavo/valor.h"

namespace excel {

// "B5" -> row 5, column 2 ("$B$5" accepted). False for anything else or beyond XFD1048576.
bool leer_direccion(const QString& direccion, int* fila, int* columna);
QString direccion(int fila, int columna);  // 5, 2 -> "B5"
QString letras_columna(int columna);       // 28 -> "AB"

// What a write changes of a cell's look; unset members keep the cell's current style.
// (LibroNuevo takes bold, italic and size only.)
struct Formato {
    std::optional<bool> negrita{};
    std::optional<bool> cursiva{};
    std::optional<double> tamano{};   // font size in points
    std::optional<QString> numero{};  // number format code: "#,##0.00", "0.000", "dd/mm/yyyy"
    std::optional<QString> alinear{}; // "izquierda", "centro", "derecha"
    std::optional<QString> vertical{}; // "arriba", "centro", "abajo"
    std::optional<QColor> relleno{};  // solid fill
    std::optional<QColor> color{};    // font colour
    std::optional<bool> borde{};      // a thin continuous line on all four sides (false: none)
};

class Libro {
public:
    Libro();
    ~Libro();
    Libro(const Libro&) = delete;
    Libro& operator=(const Libro&) = delete;

    // Opens an existing workbook; the active sheet is selected. False with error() set.
    bool abrir(const QString& ruta);
    const QString& error() const;
    QStringList hojas() const;
    bool seleccionar_hoja(const QString& nombre);  // by name, case-blind
    bool seleccionar_hoja(int indice);             // 0-based, in workbook order
    QString hoja_actual() const;

    // Writes into the selected sheet (rows and columns from 1). Texts stay texts ("00123" keeps its
    // zeros), numbers are numbers, dates are dates shown dd/mm/yyyy (a cell that has a date format
    // of its own keeps it); null and the empty date clear the value. The cell keeps its style.
    // Returns false for an address outside the sheet.
    bool escribir(int fila, int columna, const zv::Valor& valor);
    bool escribir(const QString& direccion, const zv::Valor& valor);
    bool escribir_texto(int fila, int columna, const QString& texto);
    bool escribir_numero(int fila, int columna, const zv::Decimal& numero);
    bool escribir_fecha(int fila, int columna, const QDate& fecha);
    // A date and time, shown dd/mm/yyyy hh:mm (or the date alone with con_hora false).
    bool escribir_fecha_hora(int fila, int columna, const QDateTime& momento, bool con_hora = true);
    bool formato(int fila, int columna, const Formato& f);
    bool formato(const QString& direccion, const Formato& f);
    // A formula ("=SUM(B7:B20)" or without "="); the workbook recalculates it when opened.
    bool escribir_formula(int fila, int columna, const QString& formula);
    // Merges a range ("E5:F5"); false for a bad range or one overlapping a merged range.
    bool combinar(const QString& rango);
    // The width of a column of the selected sheet, in characters (0 < ancho <= 255).
    bool ancho_columna(int columna, double ancho);
    // Makes `direccion` the selected sheet's active cell, the one the spreadsheet program shows
    // selected on opening ("A1": the workbook opens at its top-left corner).
    bool activar_celda(const QString& direccion);

    // Writes the changed parts back into the file. False with error() set.
    bool guardar();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The look of a cell read back: what its style gives, colours only when written as RGB.
struct EstiloCelda {
    bool negrita = false;
    bool cursiva = false;
    double tamano = 0;                // font size in points, 0 when the font gives none
    std::optional<QColor> color{};    // font colour
    std::optional<QColor> relleno{};  // colour of a solid fill
    QString borde{};                  // the line of all four sides ("thin", "medium"...); empty when
                                      // a side has none or the sides differ
    QString numero = QStringLiteral("General");  // number format code
    QString alinear{};                // "izquierda", "centro", "derecha"; empty when not set
    QString vertical{};               // "arriba", "centro", "abajo"; empty when not set
    bool operator==(const EstiloCelda&) const = default;
};

// A sheet read back: the values of its cells. Numbers come as exact decimals (as written in the
// file), texts from shared or inline strings, cells with a date format as dates, booleans as 0/1.
// Each cell's look and the widths the sheet gives its columns come too.
class Hoja {
public:
    QString nombre;
    const zv::Valor& valor(int fila, int columna) const;  // null when empty
    const zv::Valor& valor(const QString& direccion) const;
    // A cell without a style of its own (or absent) has the look of the workbook's first style.
    const EstiloCelda& estilo(int fila, int columna) const;
    const EstiloCelda& estilo(const QString& direccion) const;
    // The width of a column in characters; nullopt when the sheet leaves it at the default.
    std::optional<double> ancho_columna(int columna) const;
    int ultima_fila() const;     // 0 for an empty sheet
    int ultima_columna() const;
    // The last row that has a value in the column (0 when none).
    int ultima_fila_con_valor(int columna) const;
    void set(int fila, int columna, zv::Valor v);
    void set_estilo(int fila, int columna, EstiloCelda e);
    void set_estilo_omision(EstiloCelda e);
    void set_ancho_columna(int columna, double ancho);
    // The merged ranges of the sheet as written ("D8:F8"), in file order.
    QStringList combinadas;
    // The active cell of the sheet's first view ("A1"); empty when the sheet names none.
    QString celda_activa;
    // The formulas of the sheet's cells as written, without "=" ("SUM(B7:B9)"), by row and column.
    std::map<std::pair<int, int>, QString> formulas;

private:
    std::map<std::pair<int, int>, zv::Valor> celdas_;
    std::vector<EstiloCelda> estilos_;                    // each distinct look once
    std::map<std::pair<int, int>, size_t> estilo_de_;  // cell -> index into estilos_
    std::map<int, double> anchos_;
    EstiloCelda omision_;
};

// Reads one sheet: by name (case-blind), or the active sheet when the name is empty.
// nullopt with the reason in *error when the file or the sheet cannot be read.
std::optional<Hoja> leer_hoja(const QString& ruta, const QString& nombre = QString(), QString* error = nullptr);

// A new workbook written from scratch, for templates and test fixtures: one or more sheets of
// values with bold/italic/size, merged ranges and column widths. Strings go to sharedStrings.xml.
class LibroNuevo {
public:
    struct Celda {
        zv::Valor valor;
        Formato formato;
        bool relleno = false;  // a grey fill (headers)
        bool borde = false;    // a thin border all round
    };
    void agregar_hoja(const QString& nombre);  // becomes the current sheet
    void celda(int fila, int columna, const zv::Valor& valor, const Formato& f = {}, bool relleno = false,
               bool borde = false);
    void combinar(const QString& rango);        // "A1:D1"
    void ancho_columna(int columna, double ancho);  // in characters
    bool guardar(const QString& ruta, QString* error = nullptr) const;

private:
    struct HojaNueva {
        QString nombre;
        std::map<std::pair<int, int>, Celda> celdas;
        QStringList combinadas;
        std::map<int, double> anchos;
    };
    std::vector<HojaNueva> hojas_;
};

}  // namespace excel
