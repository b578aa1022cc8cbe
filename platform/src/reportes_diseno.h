#pragma once
// The parsed form of a layout file (.zrl). Measures are millimetres from the band's top-left.
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace reportes {

enum class Alineacion { Izquierda, Centro, Derecha };

// A fragment of a text: literal, or an expression {dato|formato} evaluated at each placement.
struct Pieza {
    bool expresion = false;
    QString texto;    // the literal, or the expression's data part
    QString formato;  // for expressions; empty: how the value shows by itself
};

struct Elemento {
    enum class Tipo { Texto, Linea, Caja, Imagen };
    Tipo tipo = Tipo::Texto;
    double x = 0, y = 0, ancho = 0, alto = 0;  // a line goes from (x, y) to (x + ancho, y + alto)
    // Texts.
    std::vector<Pieza> piezas;
    Alineacion alinear = Alineacion::Izquierda;
    QString fuente;       // empty: the layout's
    double tamano = 0;    // points; 0: the layout's
    bool negrita = false, cursiva = false, subrayado = false;
    bool ajustar = false;  // wraps inside its width; a detail band grows to fit it
    QString visible_si;    // an expression: the element shows only when it is not empty or zero
    // Lines and boxes.
    double grosor = 0.2;   // mm
    QString relleno;       // a box's fill colour (#rrggbb); empty: none
    // Pictures.
    QImage imagen;
    bool proporcional = true;
};

struct Banda {
    bool presente = false;
    double alto = 0;
    std::vector<Elemento> elementos;
};

struct Grupo {
    QStringList por;  // columns whose change starts a new group
    bool nueva_pagina = false;
    Banda encabezado, pie;
};

struct Diseno {
    QString nombre, cursor;
    QSizeF papel{210, 297};  // width x height as printed
    double margen_izq = 10, margen_sup = 10, margen_der = 10, margen_inf = 10;
    QString fuente = QStringLiteral("DejaVu Sans");
    double tamano = 9;
    Banda titulo, encabezado_pagina, detalle, resumen, pie_pagina;
    std::vector<Grupo> grupos;  // outermost first
};

// Reads a layout; false with the reason (and its line) in *error.
bool leer_diseno(const QByteArray& xml, Diseno* d, QString* error);
// Splits "Página {#pagina} de {#paginas}" into fragments; false for an unclosed brace.
bool leer_plantilla(const QString& texto, std::vector<Pieza>* piezas);

}  // namespace reportes
