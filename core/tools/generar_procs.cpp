// zentavo-generar-procs: the record-level procedures of every table with a single-column primary
// key, for db/instalar. Reads tab-separated rows on standard input:
//   C <table> <column> <type> <"*" or ""> <char width> <digits> <decimals>   (structure, in column order)
//   P <procedure>                                                          (procedures that exist)
// and writes, for the mariadb client, the four procedures of each table that do not exist yet.
// A table whose only column is its key gets no modify procedure (it would have nothing to set).
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

#include "zentavo/cursor.h"
#include "zentavo/generador.h"

namespace {

zv::Cursor cursor_estructura() {
    using zv::Columna;
    using zv::TipoColumna;
    return zv::Cursor(QStringLiteral("estructura"),
                      {Columna{QStringLiteral("columna")}, Columna{QStringLiteral("tipo_dato")},
                       Columna{QStringLiteral("indice")}, Columna{QStringLiteral("ancho_caracter")},
                       Columna{QStringLiteral("ancho_numerico")}, Columna{QStringLiteral("decimales")}});
}

void escribir(const QString& definicion) {
    QString t = definicion;
    t.replace(u'\r', u'\n');
    std::cout << t.toStdString() << " $$\n";
}

}  // namespace

int main() {
    QMap<QString, zv::Cursor> tablas;
    QSet<QString> existentes;
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const QStringList c = QString::fromStdString(linea).split(u'\t');
        if (c.size() >= 2 && c[0] == u'P') {
            existentes.insert(c[1].trimmed().toLower());
        } else if (c.size() >= 8 && c[0] == u'C') {
            auto it = tablas.find(c[1]);
            if (it == tablas.end()) it = tablas.insert(c[1], cursor_estructura());
            it->agregar_fila(zv::Fila{c[2], c[3], c[4], c[5], c[6], c[7]});
        }
    }

    std::cout << "DELIMITER $$\n";
    int generados = 0;
    for (auto it = tablas.cbegin(); it != tablas.cend(); ++it) {
        const zv::Cursor& est = it.value();
        int claves = 0;
        for (int i = 0; i < est.num_filas(); ++i)
            if (est.valor(i, 2).texto() == u'*') ++claves;
        if (claves != 1) continue;
        const generador::Procedimientos p = generador::generar(it.key(), est);
        const QString n = QString(it.key()).remove(u'_').toLower();
        auto falta = [&](const char* sufijo) { return !existentes.contains(n + QLatin1String(sufijo)); };
        if (falta("_insertar")) { escribir(p.insertar); ++generados; }
        if (est.num_filas() > 1 && falta("_modificar")) { escribir(p.modificar); ++generados; }
        if (falta("_listado")) { escribir(p.listado); ++generados; }
        if (falta("_obtenerxid")) { escribir(p.obtenerxid); ++generados; }
    }
    std::cout << "DELIMITER ;\n";
    std::fprintf(stderr, "zentavo-generar-procs: %d procedimientos\n", generados);
    return 0;
}
