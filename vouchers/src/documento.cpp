/*
 * Writes a document as bar-separated text: a "C" line for the header, then a "D" line for each
 * detail. Two tables fix which fields are written, in what order and form; linea walks a table and
 * valor formats each field. agregar numbers the details from 1, and texto_documento fetches them
 * by those numbered names.
 */
#include "vouchers/documento.h"

#include "zentavo/decimal.h"
#include "zentavo/valor.h"

namespace vouchers {

namespace {

// How a column is written: text, date, flag, or an amount with that many decimals.
enum class Forma { Texto, Fecha, Bandera, Monto };
struct Columna {
    const char* nombre;
    Forma forma;
    int decimales = 0;
};

constexpr Forma T = Forma::Texto, F = Forma::Fecha, B = Forma::Bandera, M = Forma::Monto;

// Each name is the key read from the record, and its place here is its place in the text:
// inserting or moving an entry shifts the fields after it.
const Columna kCabecera[] = {
    {"id_documento", T}, {"tipo_documento", T}, {"id_doctrib", T}, {"id_serie", T}, {"serie", T},
    {"correlativo", T}, {"fec_emision", F}, {"id_persona", T}, {"numdni", T}, {"numruc", T}, {"razsocial", T},
    {"subtotal", M, 10}, {"total_inafecto", M, 10}, {"total_exonerado", M, 10}, {"impuesto", M, 10},
    {"total", M, 10}, {"dscto_sinimp", M, 2}, {"dscto_impuesto", M, 2}, {"saldo", M, 10}, {"envio_sunat", B},
    {"resp_sunat", B}, {"estado_sunat", T}, {"id_doc_sustento", T}, {"serdoc_sustento", T},
    {"numdoc_sutento", T}, {"fecemi_docsustento", F}, {"id_user_genera", T}, {"estado", B},
    {"id_user_anula", T}, {"motv_anulacion", T}, {"fec_registro", F}, {"fec_anula", F}, {"fpago", T},
    {"fecvenc", F}, {"monto_recibido", M, 6}, {"monto_vuelto", M, 6}, {"id_puesto", T}, {"autoriza", T},
    {"glosa", T}, {"feccarga", F}, {"fecenvio", F}, {"fecgen", F}, {"id_resumencomp", T},
    {"id_docreferencia", T}, {"id_detraccion", T}, {"porc_detraccion", M, 2}, {"monto_detraccion", M, 2},
    {"coddeposito", T},
};

const Columna kDetalle[] = {
    {"id_registro", T}, {"id_documento", T}, {"id_detorden", T}, {"id_concepto", T}, {"desc_concepto", T},
    {"adicional_concepto", T}, {"subtotal", M, 10}, {"impuesto", M, 10}, {"exonerado", M, 10},
    {"inafecto", M, 10}, {"total", M, 10}, {"id_caja", T}, {"estado", B}, {"fecmovcj", F},
    {"contabilizado", B}, {"percontab", T}, {"id_control", T},
};

// Text that does not parse as a number counts as 0 instead of failing.
zv::Decimal numero(const zv::Valor& v) {
    if (v.es_numero()) return v.numero();
    return zv::Decimal::desde_texto(v.texto()).value_or(zv::Decimal());
}

QString valor(const zv::Valor& v, const Columna& c) {
    switch (c.forma) {
        case Forma::Texto: {
            QString t = v.texto();
            // Bars and line breaks delimit the format, so each becomes a space: "A|B" is written
            // "A B" and cannot shift the fields after it.
            for (QChar& ch : t)
                if (ch == u'|' || ch == u'\r' || ch == u'\n') ch = u' ';
            return t.trimmed();
        }
        case Forma::Fecha: {
            // Null, invalid and empty dates all become 1900-01-01, so a date field is never blank.
            const QDate d = v.es_nulo() ? QDate() : v.fecha();
            return d.isValid() && !zv::es_fecha_vacia(d) ? d.toString(QStringLiteral("yyyy-MM-dd"))
                                                         : QStringLiteral("1900-01-01");
        }
        case Forma::Bandera:
            // Written as a whole number, not forced to 0 or 1: a 2 stays 2.
            return QString::number(numero(v).a_entero());
        case Forma::Monto:
            return numero(v).texto(c.decimales);
    }
    return QString();
}

// The table's size is deduced, so a new column needs no count changed. The last field also gets
// its bar, and the line ends in a carriage return without a line feed.
template <size_t N>
QString linea(const char* tipo, const zv::Registro& r, const Columna (&columnas)[N]) {
    QString s = QString::fromLatin1(tipo) + u'|';
    for (const Columna& c : columnas) s += valor(r.get(QString::fromLatin1(c.nombre)), c) + u'|';
    return s + u'\r';
}

}  // namespace

// Two digits, padded with zero: 5 gives "oDetalle05" and 12 gives "oDetalle12".
QString nombre_detalle(int n) { return QStringLiteral("oDetalle%1").arg(n, 2, 10, QChar(u'0')); }

// Points at the stored record, not a copy, so it must not outlive the document; null when the name
// is absent.
const zv::Registro* Documento::get(const QString& propiedad) const {
    const auto it = detalles_.find(propiedad);
    return it == detalles_.end() ? nullptr : &it->second;
}

bool Documento::agregar(const zv::Registro& detalle) {
    // A full document is refused with its count and details unchanged.
    if (ItmDet >= kMaxDetalles) return false;
    ++ItmDet;
    set(nombre_detalle(ItmDet), detalle);
    return true;
}

// A count out of range or a numbered detail that is absent yields no text at all, rather than a
// document short of lines. With no details, the header line alone is returned.
std::optional<QString> texto_documento(const Documento& doc) {
    if (doc.ItmDet < 0 || doc.ItmDet > Documento::kMaxDetalles) return std::nullopt;
    QString s = linea("C", doc.oCabecera, kCabecera);
    for (int n = 1; n <= doc.ItmDet; ++n) {
        const zv::Registro* d = doc.get(nombre_detalle(n));
        if (!d) return std::nullopt;
        s += linea("D", *d, kDetalle);
    }
    return s;
}

}  // namespace vouchers
