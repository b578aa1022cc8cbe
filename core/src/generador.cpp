/*
 * Builds the text of four stored procedures for one table (insert, update, list all, fetch by key)
 * from a cursor that describes its columns. The rows are first copied into column records, which
 * then give the parameter list shared by insert and update; the column marked as key supplies the
 * Where of update and fetch. Nothing is executed here: names and texts are returned together.
 */
#include "zentavo/generador.h"

#include <QStringList>

namespace generador {

namespace {

struct ColumnaEst {
    QString nombre, tipo, ancho_caracter, ancho_numerico, decimales;
    bool clave = false;
};

// Inside a procedure body a parameter named like a column would hide it, so the p prefix keeps the
// two apart: fecha_alta gives pfechaalta.
QString parametro(const QString& columna) { return u'p' + QString(columna).remove(u'_'); }

// Sizes left blank in the structure fall back to defaults: a varchar without width gives
// varchar(255), and a decimal of precision 10 without decimals gives decimal(10,2).
QString clausula_tipo(const ColumnaEst& c) {
    const QString t = c.tipo.trimmed().toLower();
    if (t == QLatin1String("char") || t == QLatin1String("varchar")) {
        const QString w = c.ancho_caracter.trimmed();
        return t + u'(' + (w.isEmpty() ? QStringLiteral("255") : w) + u')';
    }
    if (t == QLatin1String("decimal")) {
        const QString p = c.ancho_numerico.trimmed(), d = c.decimales.trimmed();
        return QStringLiteral("decimal(") + (p.isEmpty() ? QStringLiteral("12") : p) + u',' +
               (d.isEmpty() ? QStringLiteral("2") : d) + u')';
    }
    // enum and set need their lists of values; their text is what the caller sends anyway.
    if (t == QLatin1String("enum") || t == QLatin1String("set")) return QStringLiteral("varchar(255)");
    // date and the integer, date-time, time, text and binary kinds take the type name alone.
    return t;
}

}  // namespace

Procedimientos generar(const QString& tabla, const zv::Cursor& estructura) {
    std::vector<ColumnaEst> cols;
    const ColumnaEst* clave = nullptr;
    for (int i = 0; i < estructura.num_filas(); ++i) {
        ColumnaEst c;
        c.nombre = estructura.valor(i, QStringLiteral("columna")).texto().trimmed();
        c.tipo = estructura.valor(i, QStringLiteral("tipo_dato")).texto();
        c.ancho_caracter = estructura.valor(i, QStringLiteral("ancho_caracter")).texto();
        c.ancho_numerico = estructura.valor(i, QStringLiteral("ancho_numerico")).texto();
        c.decimales = estructura.valor(i, QStringLiteral("decimales")).texto();
        c.clave = estructura.valor(i, QStringLiteral("indice")).texto().trimmed() == u'*';
        cols.push_back(c);
    }
    // The key is looked up only once cols has stopped growing, because push_back may move the
    // elements and leave a pointer dangling. The first marked column wins.
    for (const ColumnaEst& c : cols) {
        if (c.clave) {
            clave = &c;
            break;
        }
    }

    const QString t = tabla.trimmed();
    // Only procedure names lose the underscores: detalle_factura gives detallefactura_insertar,
    // while the statements keep the table's own name.
    const QString n = QString(t).remove(u'_');
    Procedimientos p;
    p.nombre_insertar = n + QStringLiteral("_insertar");
    p.nombre_modificar = n + QStringLiteral("_modificar");
    p.nombre_listado = n + QStringLiteral("_listado");
    p.nombre_obtenerxid = n + QStringLiteral("_obtenerxId");

    QStringList firma, nombres, params;
    // One pass fills the three lists, so the Insert's columns and values match by position.
    for (const ColumnaEst& c : cols) {
        firma << parametro(c.nombre) + u' ' + clausula_tipo(c);
        nombres << c.nombre;
        params << parametro(c.nombre);
    }
    const QString cabeza = u'(' + firma.join(u',') + u')';
    const QString clave_nombre = clave ? clave->nombre : QString();
    const QString clave_param = clave ? parametro(clave->nombre) : QString();

    p.insertar = QStringList{QStringLiteral("Create Procedure ") + p.nombre_insertar + cabeza, QStringLiteral("Begin"),
                             QStringLiteral("Insert Into ") + t + u'(' + nombres.join(u',') + u')',
                             QStringLiteral(" Values (") + params.join(u',') + QStringLiteral(");"),
                             QStringLiteral("End;")}
                     .join(u'\r');

    // The update takes the same parameters as the insert, key included, since its Where needs that
    // value.
    QStringList mod{QStringLiteral("Create Procedure ") + p.nombre_modificar + cabeza, QStringLiteral("Begin"),
                    QStringLiteral("Update ") + t + QStringLiteral(" Set ")};
    QStringList asignaciones;
    for (const ColumnaEst& c : cols) {
        // Comparing addresses leaves out just the chosen key; another column marked with * is
        // still assigned.
        if (&c == clave) continue;
        asignaciones << c.nombre + QStringLiteral(" = ") + parametro(c.nombre);
    }
    // Every assignment but the last gets a comma: of three, those at 0 and 1 do and the one at 2
    // does not.
    for (qsizetype i = 0; i < asignaciones.size(); ++i)
        mod << asignaciones[i] + (i + 1 < asignaciones.size() ? QStringLiteral(",") : QString());
    mod << QStringLiteral("Where ") + clave_nombre + QStringLiteral(" = ") + clave_param + u';' << QStringLiteral("End;");
    p.modificar = mod.join(u'\r');

    p.listado = QStringList{QStringLiteral("Create Procedure ") + p.nombre_listado + QStringLiteral("()"),
                            QStringLiteral("Begin"), QStringLiteral("Select * From ") + t + u';', QStringLiteral("End;")}
                    .join(u'\r');

    // Fetching takes the key's parameter alone, typed by the same rule as in the insert and
    // update.
    p.obtenerxid = QStringList{QStringLiteral("Create Procedure ") + p.nombre_obtenerxid + u'(' +
                                   (clave ? clave_param + u' ' + clausula_tipo(*clave) : QString()) + u')',
                               QStringLiteral("Begin"), QStringLiteral("Select * From ") + t,
                               QStringLiteral("Where ") + clave_nombre + QStringLiteral(" = ") + clave_param + u';',
                               QStringLiteral("End;")}
                       .join(u'\r');
    return p;
}

}  // namespace generador
