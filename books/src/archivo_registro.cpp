/*
 * Builds the text files of the purchase and sales registers, one document per line with its fields
 * separated by bars. A cursor row becomes a Documento through documento_de_fila, which hides the
 * column names of each source; linea then picks one of four field layouts by register and
 * generation, and escribir_archivo gathers the lines and saves them in OutFile. Fields count by
 * position, so the loops that add blanks or zeros carry the field numbers as their bounds. An
 * existing file is refused both before building the lines and while saving.
 */
#include "books/archivo_registro.h"

#include "books/escritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/codigo_pagina.h"

namespace books {

namespace {

QString limpio(const zv::Valor& v) { return campo_texto(v); }

// Cleaned first and cut afterwards, so leading blanks don't use up the 100 characters.
QString nombre(const zv::Valor& v) { return limpio(v).left(100); }

QDate fecha_de(const zv::Valor& v) {
    // Null and the empty-date marker both become an invalid QDate, so a caller needs only
    // isValid().
    if (v.es_nulo()) return QDate();
    const QDate f = v.fecha();
    return zv::es_fecha_vacia(f) ? QDate() : f;
}

QString fecha(const zv::Valor& v) { return campo_fecha(v); }

QString monto(const zv::Valor& v) { return campo_monto(v); }

// Due date, empty when it is the emission date.
QString vencimiento_distinto(const Documento& d) {
    // A missing due date is invalid here and so doesn't count as equal. With both dates 05/03/2024
    // the field is empty; a due date of 04/04/2024 is written.
    const QDate e = fecha_de(d.emision), v = fecha_de(d.vencimiento);
    return v.isValid() && v == e ? QString() : fecha(d.vencimiento);
}

// The same text campo_monto gives for zero. A null amount differs: it is written as an empty
// field.
const QString kCero = QStringLiteral("0.00");

// Forty-one fields: fourteen listed, zeros in 15 to 22, total, currency and exchange rate in 23 to
// 25, and the closing "1" in 41. Adding or dropping a field means shifting the bounds of the loops
// after it.
QStringList campos_compra_actual(const QString& periodo, const Documento& d) {
    const QString deposito = limpio(d.coddeposito);
    QStringList c{periodo + QStringLiteral("00"), limpio(d.id_documento), QStringLiteral("M00001"), fecha(d.emision),
                  fecha(d.vencimiento), limpio(d.cod_sunat), limpio(d.serie), QStringLiteral("0"), limpio(d.numero),
                  QString(), limpio(d.numdoc_cliente), nombre(d.razsocial), monto(d.afecto), monto(d.impuesto)};
    for (int i = 15; i <= 22; ++i) c << kCero;
    c << monto(d.total) << QStringLiteral("PEN") << monto(d.tcambio);
    for (int i = 26; i <= 30; ++i) c << QString();
    // Fields 31 and 32 go together: without a deposit code the date stays empty too, even when the
    // document has a due date.
    c << (deposito.isEmpty() ? QString() : fecha(d.vencimiento)) << deposito;
    for (int i = 33; i <= 40; ++i) c << QString();
    c << QStringLiteral("1");
    return c;
}

// Also 41 fields, but with the discounts in 14 and 16, the exempt and unaffected amounts in 17 and
// 18, and the "1" in 32 followed by nine blanks.
QStringList campos_venta_actual(const QString& periodo, const Documento& d) {
    const QString id = limpio(d.id_documento);
    // Field 3 takes seven characters of the id after skipping three: "0010000123" gives "0000123".
    // An id of three characters or fewer leaves it empty.
    QStringList c{periodo + QStringLiteral("00"), id, id.mid(3, 7), fecha(d.emision), vencimiento_distinto(d),
                  limpio(d.cod_sunat), limpio(d.serie), limpio(d.numero), limpio(d.coddoc_cliente),
                  limpio(d.numdoc_cliente), nombre(d.razsocial), kCero, monto(d.afecto), monto(d.dscto_afecto),
                  monto(d.impuesto), monto(d.dscto_igv), monto(d.exonerado), monto(d.inafecto), kCero, kCero,
                  monto(d.total), QStringLiteral("PEN"), kCero};
    for (int i = 24; i <= 31; ++i) c << QString();
    c << QStringLiteral("1");
    for (int i = 33; i <= 41; ++i) c << QString();
    return c;
}

// Forty fields, with "1" in both 39 and 40. Field 11 is the fixed "6", so coddoc_cliente is not
// read.
QStringList campos_compra_primera(const QString& periodo, const Documento& d) {
    const QString deposito = limpio(d.coddeposito);
    QStringList c{periodo + QStringLiteral("00"), limpio(d.id_documento), QStringLiteral("M1"), fecha(d.emision),
                  vencimiento_distinto(d), limpio(d.cod_sunat), limpio(d.serie), QString(), limpio(d.numero),
                  QString(), QStringLiteral("6"), limpio(d.numdoc_cliente), nombre(d.razsocial), monto(d.afecto),
                  monto(d.impuesto)};
    for (int i = 16; i <= 22; ++i) c << kCero;
    c << monto(d.total) << QStringLiteral("PEN") << monto(d.tcambio);
    for (int i = 26; i <= 30; ++i) c << QString();
    // Dated with the emission date, where campos_compra_actual takes the due date, so the two
    // layouts can't share this step.
    c << (deposito.isEmpty() ? QString() : fecha(d.emision)) << deposito;
    for (int i = 33; i <= 38; ++i) c << QString();
    c << QStringLiteral("1") << QStringLiteral("1");
    return c;
}

// Thirty fields. Up to field 25 it matches campos_compra_primera, except that field 11 comes from
// the document instead of being fixed.
QStringList campos_venta_primera(const QString& periodo, const Documento& d) {
    QStringList c{periodo + QStringLiteral("00"), limpio(d.id_documento), QStringLiteral("M1"), fecha(d.emision),
                  vencimiento_distinto(d), limpio(d.cod_sunat), limpio(d.serie), QString(), limpio(d.numero),
                  QString(), limpio(d.coddoc_cliente), limpio(d.numdoc_cliente), nombre(d.razsocial),
                  monto(d.afecto), monto(d.impuesto)};
    for (int i = 16; i <= 22; ++i) c << kCero;
    c << monto(d.total) << QStringLiteral("PEN") << monto(d.tcambio);
    for (int i = 26; i <= 28; ++i) c << QString();
    c << QStringLiteral("1") << QStringLiteral("1");
    return c;
}

// A column the cursor lacks reads as null instead of failing, and ends up as an empty field. The
// null is static because the function returns a reference.
const zv::Valor& columna(const zv::Cursor& c, int fila, const char* nombre) {
    static const zv::Valor nulo;
    const int i = c.indice_columna(QString::fromLatin1(nombre));
    return i < 0 ? nulo : c.valor(fila, i);
}

QString texto_registro(Registro r) { return r == Registro::Compras ? QStringLiteral("Compras") : QStringLiteral("Ventas"); }

}  // namespace

// The columns read before the switch have the same name in the four sources; the rest are mapped
// per source, and a field its source lacks keeps its default value.
Documento documento_de_fila(const zv::Cursor& c, int f, Origen o) {
    auto v = [&](const char* n) { return columna(c, f, n); };
    Documento d;
    d.id_documento = v("id_documento");
    d.serie = v("serie");
    d.numero = v("correlativo");
    d.razsocial = v("razsocial");
    d.total = v("total");
    d.tcambio = v("tcambio");
    switch (o) {
    case Origen::Libro:
        d.emision = v("fec_emision");
        d.vencimiento = v("fecvenc");
        d.cod_sunat = v("cod_sunat");
        d.coddoc_cliente = v("coddoc_cliente");
        d.numdoc_cliente = v("numdoc_cliente");
        d.afecto = v("total_afecto");
        d.dscto_afecto = v("dscto_afecto");
        d.impuesto = v("total_impuesto");
        d.dscto_igv = v("dscto_igv");
        d.exonerado = v("total_exonerado");
        d.inafecto = v("inafecto");
        d.coddeposito = v("coddeposito");
        break;
    case Origen::Version:
        d.emision = v("femision");
        d.vencimiento = v("fvenc");
        d.cod_sunat = v("coddoc_sunat");
        d.coddoc_cliente = v("coddoccliente");
        d.numdoc_cliente = v("numdoccliente");
        d.afecto = v("afecto");
        d.dscto_afecto = v("descuento");
        d.impuesto = v("impuesto");
        d.dscto_igv = v("dscto_igv");
        d.exonerado = v("exonerado");
        d.inafecto = v("inafecto");
        d.coddeposito = v("coddep_detraccion");
        break;
    // The discounts, exempt amounts and coddoc_cliente stay unset; campos_compra_primera doesn't
    // read them, but campos_venta_actual would.
    case Origen::PrimeraCompra:
        d.emision = v("fecemision");
        d.vencimiento = v("fvncto");
        d.cod_sunat = v("cod_sunat");
        d.numdoc_cliente = v("numruc");
        d.afecto = v("subtotal");
        d.impuesto = v("impuesto");
        d.coddeposito = v("coddeposito");
        break;
    case Origen::PrimeraVenta:
        d.emision = v("fec_emision");
        d.vencimiento = v("fecvenc");
        d.cod_sunat = v("cod_sunat");
        d.coddoc_cliente = v("tipodoc_cliente");
        d.numdoc_cliente = v("numdocumento");
        d.afecto = v("subtotal");
        d.impuesto = v("impuesto");
        break;
    }
    return d;
}

// The four suffixes differ, so the registers of one RUC and period don't share a name and the
// existing-file refusal applies to each separately.
QString nombre_archivo(Registro r, Generacion g, const QString& ruc, const QString& periodo) {
    QString sufijo;
    if (r == Registro::Compras) {
        sufijo = g == Generacion::Actual ? QStringLiteral("08010000110") : QStringLiteral("000801000011");
    } else {
        sufijo = g == Generacion::Actual ? QStringLiteral("0014010000001") : QStringLiteral("0014010000111");
    }
    return QStringLiteral("LE") + ruc.trimmed() + periodo.trimmed() + sufijo;
}

// The layouts append "00" to the period, so it is trimmed first: "202401 " must give "20240100".
QString linea(Registro r, Generacion g, const QString& periodo, const Documento& d) {
    const QString p = periodo.trimmed();
    QStringList c;
    if (g == Generacion::Actual) {
        c = r == Registro::Compras ? campos_compra_actual(p, d) : campos_venta_actual(p, d);
    } else {
        c = r == Registro::Compras ? campos_compra_primera(p, d) : campos_venta_primera(p, d);
    }
    // The last field is closed by a bar too, so 41 fields give 41 bars.
    return c.join(u'|') + u'|';
}

Escritura escribir_archivo(Registro r, Generacion g, const QString& periodo, const QString& nombre,
                           const std::vector<Documento>& documentos) {
    auto& m = zv::mensajes();
    const QString carpeta = zv::ruta_programa(QStringLiteral("OutFile"));
    // Fallo is the starting result; the write-error exit returns it without setting it.
    Escritura e{Resultado::Fallo, QDir(carpeta).absoluteFilePath(nombre + QStringLiteral(".txt"))};
    const bool actual = g == Generacion::Actual;
    const QString existente = actual ? QStringLiteral("Este archivo ya ha sido generado, si quiere volver a generarlo debe eliminarlo del repositorio de esta pc")
                                     : QStringLiteral("Ya ha sido generado el archivo de registro de ") + texto_registro(r).toLower();
    if (QFileInfo::exists(e.ruta)) {
        m.aviso(existente);
        e.resultado = Resultado::Existente;
        return e;
    }
    QByteArray texto;
    for (const Documento& d : documentos) {
        const QString l = linea(r, g, periodo, d);
        // Only the first generation limits the line: 254 characters pass, 255 are left out with a
        // notice, and the remaining documents are still written. The line ending is not counted.
        if (!actual && l.size() > 254) {
            m.aviso(QStringLiteral("Esta linea no se puede incluir en el Registro de ") + texto_registro(r));
            continue;
        }
        texto += procedimientos::texto_cp1252(l) + (actual ? QByteArray("\r") : QByteArray("\r\n"));
    }
    // An empty file would count as the register generated and refuse the real one later.
    if (texto.isEmpty()) {
        // Reached with no documents or with all of them left out; the caller learns it from the
        // result, since no message is shown here.
        e.resultado = Resultado::SinLineas;
        return e;
    }
    // Written under a temporary name and renamed when complete: a half-written file under the
    // register's name would count as generated. It never replaces a file.
    switch (guardar_archivo(e.ruta, texto, false)) {
    // The file appeared after the check at the top, so the user gets the same refusal.
    case Guardado::Existente:
        m.aviso(existente);
        e.resultado = Resultado::Existente;
        return e;
    case Guardado::Fallo:
        m.aviso(QStringLiteral("No se pudo escribir el archivo ") + e.ruta);
        return e;
    case Guardado::Escrito:
        break;
    }
    e.resultado = Resultado::Escrito;
    if (actual) {
        m.aviso((r == Registro::Compras ? QStringLiteral("Se ha generado el archivo de registro de compras")
                                        : QStringLiteral("Se ha generado el archivo de registro de venta")) +
                u'\n' + e.ruta);
    } else {
        m.aviso(QStringLiteral("Archivo generado correctamente en: ") + e.ruta, QStringLiteral("PLE Registro ") + texto_registro(r),
                zv::Icono::Informacion);
    }
    return e;
}

}  // namespace books
