#pragma once
// What the workbook writer and reader share: where the parts of a workbook are, addresses,
// date serials and which number formats are dates.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "paquete.h"

namespace plataforma::excel_comun {

inline constexpr const char* kNsHoja = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

struct Estructura {
    QString parte_libro;  // "xl/workbook.xml"
    struct Hoja {
        QString nombre;
        QString parte;  // "xl/worksheets/sheet1.xml"
    };
    std::vector<Hoja> hojas;
    int activa = 0;
    bool fecha1904 = false;
    QString parte_estilos;  // empty when the workbook has none
    QString parte_cadenas;
};

std::optional<Estructura> leer_estructura(const Paquete& p, QString* error);

// Column number of a cell reference's letters ("AB12" -> 28), 0 when there are none.
int columna_de_referencia(const QString& ref);
int fila_de_referencia(const QString& ref);

// Days since the epoch of the workbook's date system.
long long serial_de_fecha(const QDate& f, bool fecha1904);
QDate fecha_de_serial(long long dias, bool fecha1904);

// Built-in date formats, and custom codes that show days, months or years outside quotes.
bool es_formato_fecha(int id, const QString& codigo);

}  // namespace plataforma::excel_comun
