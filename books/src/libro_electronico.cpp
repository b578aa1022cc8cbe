/*
 * Builds the text lines of an accounting book and saves them as a file that is not replaced once
 * it exists. Lines come either from journal rows, composed field by field in linea, or ready-made
 * from a result set with a "linea" column. Either list can go to escribir_libro with a path such
 * as ruta_libro gives; it joins the lines, saves them and reports the outcome both to the user and
 * as a Resultado.
 */
#include "books/libro_electronico.h"

#include <QDir>
#include <QFileInfo>

#include "books/escritura.h"
#include "zentavo/codigo_pagina.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/decimal.h"

namespace books {

namespace {

const QString kExistente = QStringLiteral(
    "Este archivo ya sido generado en esta estación, para volverlo a generar debes de elimanr la version anterior del "
    "repositario de esta estación");

void nota(const QString& t) {
    // The avisos service may be absent from the context; the note is then dropped and the work
    // goes on.
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t);
}

QString nombre_libro(Libro l) {
    switch (l) {
    case Libro::Diario: return QStringLiteral("EL LIBRO DIARIO DE: ");
    case Libro::Mayor: return QStringLiteral("EL LIBRO MAYOR DE: ");
    case Libro::CajaBancos: return QStringLiteral("EL LIBRO CAJA Y BANCOS DE: ");
    }
    return QString();
}

}  // namespace

QString ruta_libro(Libro l, const QString& ruc, const QString& periodo) {
    // Anything other than Diario or Mayor takes the last suffix. With period 202503, a Diario name
    // is LE, the trimmed ruc, 202503, 0005010000111 and .txt, with no separators.
    const QString sufijo = l == Libro::Diario  ? QStringLiteral("0005010000111")
                           : l == Libro::Mayor ? QStringLiteral("0006010000111")
                                               : QStringLiteral("01010000001111");
    return QDir(zv::ruta_programa(QStringLiteral("OutFile")))
        .absoluteFilePath(QStringLiteral("LE") + ruc.trimmed() + periodo.trimmed() + sufijo + QStringLiteral(".txt"));
}

bool libro_existente(const QString& ruta) {
    // Has a side effect: a true result means the user has already been warned, so callers need not
    // warn again.
    if (!QFileInfo::exists(ruta)) return false;
    zv::mensajes().aviso(kExistente);
    return true;
}

namespace {

// The columns of datos_libro_diario the journal line reads, found once per set.
struct ColumnasDiario {
    // Looking up columns by name once spares a search for every field of every row.
    explicit ColumnasDiario(const zv::Cursor& d)
        : periodo(d.indice_columna(QStringLiteral("id_periodo"))), registro(d.indice_columna(QStringLiteral("id_registro"))),
          fecha(d.indice_columna(QStringLiteral("fec_asiento"))), cuenta(d.indice_columna(QStringLiteral("id_cuenta"))),
          nombre(d.indice_columna(QStringLiteral("desc_cuenta"))), documento(d.indice_columna(QStringLiteral("sercor_documento"))),
          glosa(d.indice_columna(QStringLiteral("glosa"))), debe(d.indice_columna(QStringLiteral("debe"))),
          haber(d.indice_columna(QStringLiteral("haber"))) {}
    int periodo, registro, fecha, cuenta, nombre, documento, glosa, debe, haber;
};

QString linea(const zv::Cursor& d, int f, const ColumnasDiario& k) {
    static const zv::Valor nulo;
    // A negative index means the set lacks that column; the field then goes through the formatters
    // as a null value instead of reading outside the row.
    auto v = [&](int c) -> const zv::Valor& { return c < 0 ? nulo : d.valor(f, c); };
    const QString id = campo_texto(v(k.registro));
    QString l;
    l.reserve(160);
    // The period gets a fixed 00, so 202503 opens the line as 20250300|. The record id fills two
    // consecutive fields, and document and glosa share one, joined by a space that stays even when
    // either is empty.
    l += campo_texto(v(k.periodo)) + QStringLiteral("00|") + id + u'|' + id + u'|' + campo_fecha(v(k.fecha)) + u'|' +
         campo_texto(v(k.cuenta)) + u'|' + campo_texto(v(k.nombre)) + u'|' + campo_texto(v(k.documento)) + u' ' +
         campo_texto(v(k.glosa)) + u'|' + campo_monto(v(k.debe)) + u'|' + campo_monto(v(k.haber)) + QStringLiteral("|1|");
    return l;
}

}  // namespace

// Looks the columns up again on each call; for a whole set use lineas_diario, which shares one
// lookup.
QString linea_diario(const zv::Cursor& d, int f) { return linea(d, f, ColumnasDiario(d)); }

QStringList lineas_diario(const zv::Cursor& d) {
    const ColumnasDiario k(d);
    QStringList r;
    r.reserve(d.num_filas());
    for (int f = 0; f < d.num_filas(); ++f) r << linea(d, f, k);
    return r;
}

QStringList lineas_servidor(const zv::Cursor& c) {
    QStringList r;
    const int col = c.indice_columna(QStringLiteral("linea"));
    // Testing col in the loop condition makes a set without the column give an empty list, which
    // escribir_libro answers with SinLineas.
    for (int f = 0; col >= 0 && f < c.num_filas(); ++f) r << c.valor(f, col).texto().trimmed();
    return r;
}

Resultado escribir_libro(Libro l, const QString& ruta, const QStringList& lineas, const QString& nomperiodo) {
    // Tested before the file check, so an empty book returns without any message.
    if (lineas.isEmpty()) return Resultado::SinLineas;
    if (libro_existente(ruta)) return Resultado::Existente;
    QByteArray texto;
    const int n = static_cast<int>(lineas.size());
    for (int i = 0; i < n; ++i) {
        // The carriage return goes before each line, so the text starts with one and the last line
        // has no terminator.
        texto += '\r';
        texto += procedimientos::texto_cp1252(lineas[i].trimmed());
        // Percentage of lines done, to two decimals: the first of 3 lines gives 100 / 3 = 33.33.
        // The test here also avoids the decimal work when nobody is listening.
        if (zv::ctx().avisos)
            nota(QStringLiteral("Generado Archivo al: ") + (zv::Decimal((i + 1) * 100) / zv::Decimal(n)).redondear(2).texto(2) + u'%');
    }
    // Complete under a temporary name first: a partial file would refuse the real one later.
    switch (guardar_archivo(ruta, texto, false)) {
    // The file may have appeared after the check above, so the save can still find it and the same
    // warning is repeated.
    case Guardado::Existente:
        zv::mensajes().aviso(kExistente);
        return Resultado::Existente;
    case Guardado::Fallo:
        zv::mensajes().aviso(QStringLiteral("No se pudo escribir el archivo ") + ruta);
        return Resultado::Fallo;
    case Guardado::Escrito:
        break;
    }
    const QString fin = nombre_libro(l) + nomperiodo.trimmed() + QStringLiteral("SE EXPORTO AL ARCHIVO: ") + ruta;
    nota(fin);
    zv::mensajes().aviso(fin);
    return Resultado::Escrito;
}

}  // namespace books
