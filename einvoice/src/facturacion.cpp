/*
 * Turns the stored rows of an invoice, receipt or note into a set of bar-separated text files that
 * share one path stem and differ in extension. The rows come from a named query: the first one
 * serves as header and each one gives a detail line. `escribir_documento` serves the three
 * document classes and marks the document as sent once its files are written; `generar_files_txt`
 * writes a layout of its own and leaves the mark alone. Fields are positional, so every text
 * passes through `limpio` and every empty value still takes its place.
 */
#include "einvoice/facturacion.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "einvoice/ubl.h"
#include "zentavo/contexto.h"
#include "zentavo/decimal.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace einvoice {

// Backslashes become slashes, which Qt takes on every platform: " C:\datos\fe " gives
// "C:/datos/fe".
QString ruta_parametro(const QString& valor) {
    QString r = valor.trimmed();
    r.replace(u'\\', u'/');
    return r;
}

// Ends the folder with one slash so that a file name can be appended directly. An empty value
// stays empty instead of becoming "/", and `raiz` counts on that to refuse a folder that is not
// set.
QString carpeta_parametro(const QString& valor) {
    QString r = ruta_parametro(valor);
    if (!r.isEmpty() && !r.endsWith(u'/')) r += u'/';
    return r;
}

}  // namespace einvoice

namespace datos {

namespace {

// The files have no escape: a bar or a line end inside a text would shift every later field, so
// it becomes a blank; other control characters (a stray NUL) are dropped, as in the XML writers.
QString limpio(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == u'|' || c == u'\r' || c == u'\n')
            r += u' ';
        else if (c.unicode() >= 0x20)
            r += c;
    }
    // Trimmed last, so that blanks made from bars or line ends at the edges go too: "|A|B" plus a
    // line end gives "A B".
    return r.trimmed();
}

QString m(const zv::Decimal& d) { return einvoice::importe(d); }                 // M12 and M10
QString v10(const zv::Decimal& d) { return d.redondear(10).texto(10); }          // V10
// Whole units without decimals, 12.40 giving "12"; used by the layout of `generar_files_txt`.
QString entero(const zv::Decimal& d) { return d.redondear(0).texto(0); }

// An invalid date gives an empty text, so the field keeps its place in the line.
QString fecha(const zv::Valor& v) {
    const QDate d = v.fecha();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Each field followed by "|"; `ultima_sin_barra` for the lines whose last field has none.
QString linea(const QStringList& campos, bool ultima_sin_barra = false) {
    // {"a", "", "c"} gives "a||c|", or "a||c" without the last bar. Nothing is escaped here: the
    // fields must come already cleaned.
    QString r = campos.join(u'|');
    if (!ultima_sin_barra) r += u'|';
    return r;
}

// One row of the document's data; amounts times `signo` (-1 for a note stored negative).
struct Fila {
    // A reference, not a copy: the cursor must outlive the row object, which is why callers keep
    // the query result in a local of their own.
    const zv::Cursor& c;
    int i;
    zv::Decimal signo = zv::Decimal(1);
    QString t(const char* col) const { return limpio(c.valor(i, QLatin1String(col)).texto()); }
    // The sign reaches every number read through here: a stored -118.00 with `signo` -1 comes out
    // as 118.00. A percentage must not take it, so `texto_det` reads those from the cursor itself.
    zv::Decimal n(const char* col) const { return c.valor(i, QLatin1String(col)).numero() * signo; }
    QString f(const char* col) const { return fecha(c.valor(i, QLatin1String(col))); }
    // Credit means that the due date differs from the issue date. They are compared as formatted
    // days, so a time of day does not count, and two invalid dates are equal and give cash.
    bool credito() const { return f("fecvencim") != f("fec_emision"); }
};

// The words of a note's glosa: reason, affected code, series, number. The last three are read
// from the end, so a bar typed in the reason does not shift them.
struct Glosa {
    QString motivo, codigo, serie, numero;
    // A short glosa is padded to four parts with empty ones, so the four indexes read at the end
    // exist even for an empty text, which splits into a single empty part.
    explicit Glosa(const QString& texto) {
        QStringList p = texto.split(u'|');
        for (QString& s : p) s = s.trimmed();
        // "Error|en RUC|01|F001|123" has five parts: the last three stay as code, series and
        // number, and the first two are joined again as "Error en RUC".
        if (p.size() > 4) {
            const QStringList cola = p.mid(p.size() - 3);
            p = QStringList{p.mid(0, p.size() - 3).join(u' ')} + cola;
        }
        while (p.size() < 4) p << QString();
        motivo = limpio(p[0]);
        codigo = limpio(p[1]);
        serie = limpio(p[2]);
        numero = limpio(p[3]);
    }
};

// The type code follows from whether the row has a `numruc`; `numero_identidad` then reads the
// column that goes with the code, so both must be given the same `tipo`.
QString identidad(const Fila& h) { return h.t("numruc").isEmpty() ? QStringLiteral("1") : QStringLiteral("6"); }
QString numero_identidad(const QString& tipo, const Fila& h) { return tipo == u'6' ? h.t("numruc") : h.t("numdni"); }

// One line per row, separated by a carriage return alone, with none after the last. The order of
// the fields is the format: a value that does not apply stays as an empty or zero field, since
// removing it would shift the rest. `poriscitem` and `portriotroitem` skip the row's sign, or a
// note stored negative would show a rate of 18 as -18.
QString texto_det(const zv::Cursor& filas, const zv::Decimal& signo) {
    QStringList lineas;
    for (int i = 0; i < filas.num_filas(); ++i) {
        const Fila l{filas, i, signo};
        lineas << linea({l.t("codumedida"), QStringLiteral("1.00"), l.t("id_concepto"), l.t("codprodsunat"),
                         l.t("descripcion"), v10(l.n("valunitario")), m(l.n("impuesto")), l.t("codigv"),
                         m(l.n("monto_igv")), m(l.n("bimponible")), l.t("nomimpuesto"), l.t("codimpuesto"),
                         l.t("tipoafectacion"), l.t("porcigv"), l.t("codtriisc"), m(l.n("mtoiscitem")),
                         m(l.n("mtobaseiscitem")), l.t("nomtributoiscitem"), l.t("codtiptributoiscitem"), l.t("tipsisisc"),
                         m(filas.valor(i, QStringLiteral("poriscitem")).numero()), l.t("codtriotro"),
                         m(l.n("mtotriotroitem")), m(l.n("mtobasetriotroitem")), l.t("nomtributootroitem"),
                         l.t("codtiptributootroitem"), m(filas.valor(i, QStringLiteral("portriotroitem")).numero()),
                         l.t("codtriicbper"), m(l.n("mtotriicbperitem")), l.t("ctdbolsastriicbperitem"),
                         l.t("nomtributoicbperitem"), l.t("codtiptributoicbperitem"), l.t("mtotriicbperunidad"),
                         v10(l.n("mtovalorventaitem")), m(l.n("mtoprecioventaunitario")),
                         v10(l.n("mtovalorreferencialunitario"))});
    }
    return lineas.join(u'\r');
}

// Taken from the header row's own totals, not added up over the lines, and written without a
// closing bar.
QString texto_tri(const Fila& h) {
    return linea({h.t("codigv"), h.t("nomimpuesto"), h.t("codimpuesto"), m(h.n("afecto")), m(h.n("sumtributos"))}, true);
}

// The amount in words. The caller passes the total with its sign already corrected, so that a note
// stored negative is spelled as a positive amount.
QString texto_ley(const zv::Decimal& total) {
    return QStringLiteral("1000|") + procedimientos::sistema().numero_a_letra(total);
}

// ".pag" and, on credit, ".dpa" of an invoice's first row.
void pagos(const Fila& h, QString* pag, QString* dpa) {
    // Credit is written as one instalment of the whole total on the due date. Both pointers are
    // written through without a test, so neither may be null.
    if (h.credito()) {
        *pag = linea({QStringLiteral("Credito"), m(h.n("total")), h.t("moneda")});
        *dpa = linea({m(h.n("total")), h.f("fecvencim"), h.t("moneda")});
    } else {
        *pag = linea({QStringLiteral("Contado"), QStringLiteral("0.00"), h.t("moneda")});
        // The empty text tells `escribir_documento` to delete a ".dpa" left by an earlier write
        // instead of writing one.
        dpa->clear();
    }
}

// Replaces the file: deleted first, then written whole, UTF-8 without a byte-order mark.
bool escribir(const QString& ruta, const QString& texto) {
    QFile::remove(ruta);
    QFile f(ruta);
    const QByteArray b = texto.toUtf8();
    // Sizes are compared in UTF-8 bytes, not characters ("ñ" counts two), so a short write is
    // noticed; the flush brings out errors that buffering would hold back.
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size() && f.flush();
}

// The literals are UTF-8, so they are decoded as such; read as Latin-1, "electrónico" would show
// garbled.
void aviso(const char* texto) { zv::mensajes().aviso(QString::fromUtf8(texto)); }

// <fac06><gen01>-<code>-<series>-<number>, or empty when a part would name another path.
QString raiz(const Fila& h) {
    const QString carpeta = einvoice::carpeta_parametro(procedimientos::parametros().texto(QStringLiteral("fac06")));
    const QString nombre = einvoice::nombre_documento(procedimientos::parametros().texto(QStringLiteral("gen01")),
                                                      h.t("codsunat_documento"), h.t("serie"), h.t("correlativo"));
    // Callers take the empty result as a refusal and return before any file is touched.
    if (carpeta.isEmpty() || nombre.isEmpty()) return QString();
    return carpeta + nombre;
}

// The time of writing, not one stored with the document: writing it again later gives another
// header.
QString hora_escritura() { return zv::ahora_estacion().time().toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

// No value means that the query failed, an empty cursor that there is no such document. Callers
// return quietly on the first and show a notice on the second.
std::optional<zv::Cursor> Facturacion::obtener_datos_documento(const QString& id_documento) const {
    return consultar(QStringLiteral("fe_datos_facturacion"), {zv::Valor(id_documento)});
}

std::optional<zv::Cursor> Facturacion::documentos_emitidos() const {
    return consultar(QStringLiteral("fe_documentos_emitidos"));
}

// Three outcomes: no value when the query failed, an empty text when no invoice matches, otherwise
// the invoice's id, ready for `obtener_datos_documento`.
std::optional<QString> Facturacion::factura_afectada(const QString& serie, const QString& correlativo) const {
    const auto c = consultar(QStringLiteral("fe_factura_afectada"), {zv::Valor(serie), zv::Valor(correlativo)});
    if (!c) return std::nullopt;
    return c->vacio() ? QString() : c->valor(0, 0).texto().trimmed();
}

int Facturacion::marcar_enviado(const QString& id_documento) const {
    return ejecutar(QStringLiteral("fe_marcar_enviado"), {zv::Valor(id_documento)});
}

// Three dates of one type in a row: the compiler will not notice two swapped, so keep the order
// load, send, generation in the call as well as in the parameter list.
int Facturacion::registrar_fechas_emisor(const QString& id_documento, const QDate& feccarga, const QDate& fecenvio,
                                         const QDate& fecgen) const {
    return ejecutar(QStringLiteral("fe_registrar_fechas_emisor"),
                    {zv::Valor(id_documento), zv::Valor(feccarga), zv::Valor(fecenvio), zv::Valor(fecgen)});
}

// This and the next two differ only in the class they pass; the checks and the writing are in
// `escribir_documento`.
bool Facturacion::generar_txts_factura(const QString& id_documento) const {
    return escribir_documento(id_documento, Clase::Factura);
}

bool Facturacion::generar_txts_boleta(const QString& id_documento) const {
    return escribir_documento(id_documento, Clase::Boleta);
}

bool Facturacion::genera_txts_ncredito(const QString& id_documento) const {
    return escribir_documento(id_documento, Clase::Nota);
}

// Chooses the writer by the code stored with the document, for callers that have just the id. The
// rows read here serve for that choice; the writer reads them again for itself.
bool Facturacion::generar_documento_electronico(const QString& id_documento) const {
    if (id_documento.trimmed().isEmpty()) {
        aviso("Debe de seleccionar un documento");
        return false;
    }
    const auto filas = obtener_datos_documento(id_documento);
    if (!filas) return false;
    if (filas->vacio()) {
        aviso("Este documento no se encuentra registrado");
        return false;
    }
    const QString codigo = filas->valor(0, QStringLiteral("codsunat_documento")).texto().trimmed();
    // Told apart from the codes without a writer, which end in a plain false with no notice.
    if (codigo == QLatin1String("XX")) {
        aviso("Este no es un documento electrónico");
        return false;
    }
    if (codigo == QLatin1String("01")) return generar_txts_factura(id_documento);
    if (codigo == QLatin1String("03")) return generar_txts_boleta(id_documento);
    if (codigo == QLatin1String("07")) return genera_txts_ncredito(id_documento);
    return false;  // no writer: nothing was written
}

// Every refusal comes before the first file is touched: failed query, unknown document, invoice
// without `numruc`, no usable path. After that the texts are built in memory and written in one
// loop.
bool Facturacion::escribir_documento(const QString& id_documento, Clase clase) const {
    const auto filas = obtener_datos_documento(id_documento);
    if (!filas) return false;
    if (filas->vacio()) {
        aviso("Este documento no se encuentra registrado");
        return false;
    }
    const bool nota = clase == Clase::Nota;
    // A note is written with a positive total: one stored negative (the earlier cancellation)
    // is inverted, one stored with its document's sign is written as it is.
    const zv::Decimal signo = nota && filas->valor(0, QStringLiteral("total")).numero().negativo() ? zv::Decimal(-1)
                                                                                                  : zv::Decimal(1);
    const Fila h{*filas, 0, signo};
    // Only an invoice demands the RUC; a receipt or a note falls back to the DNI through
    // `identidad`.
    if (clase == Clase::Factura && h.t("numruc").isEmpty()) {
        aviso("No se puede generar, falta RUC");
        return false;
    }
    const QString stem = raiz(h);
    if (stem.isEmpty()) return false;

    QString cabecera, pag, dpa;
    if (nota) {
        const Glosa g(filas->valor(0, QStringLiteral("glosa")).texto());
        const QString tipo = identidad(h);
        // A note carries the affected document as series and number, such as "F001-123", where the
        // other classes carry the due date near the start; the two headers are not
        // interchangeable.
        cabecera = linea({h.t("toperacion"), h.f("fec_emision"), hora_escritura(), h.t("codlocal"), tipo,
                          numero_identidad(tipo, h), h.t("razsocial"), h.t("moneda"), QStringLiteral("01"), g.motivo,
                          g.codigo, g.serie + u'-' + g.numero, m(h.n("sumtributos")), m(h.n("total")), m(h.n("afecto")),
                          QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), m(h.n("total")),
                          h.t("ublversion"), h.t("custversion")});
        // Only a note with this reason code carries payment files, and they describe the invoice
        // it affects. In every other note `pag` and `dpa` stay empty and the loop below removes
        // old ones.
        if (g.codigo == QLatin1String("01") && h.t("codsunat_documento") == QLatin1String("07")) {
            // Two steps: series and number give the invoice's id, the id gives its rows. If either
            // finds nothing the note is still written, without payment files.
            const auto afectada = factura_afectada(g.serie, g.numero);
            const auto datos = afectada && !afectada->isEmpty() ? obtener_datos_documento(*afectada) : std::nullopt;
            // Built without the note's sign: the invoice's amounts go as they are stored.
            if (datos && !datos->vacio()) pagos(Fila{*datos, 0}, &pag, &dpa);
        }
    } else {
        // The fixed "6" rests on the check above, which has refused an invoice with no `numruc`.
        const QString tipo = clase == Clase::Factura ? QStringLiteral("6") : identidad(h);
        // The fourth field is the due date on credit and "-" on cash, never empty.
        cabecera = linea({h.t("toperacion"), h.f("fec_emision"), hora_escritura(),
                          h.credito() ? h.f("fecvencim") : QStringLiteral("-"), h.t("codlocal"), tipo,
                          numero_identidad(tipo, h), h.t("razsocial"), h.t("moneda"), m(h.n("sumtributos")),
                          m(h.n("afecto")), m(h.n("total")), QStringLiteral("0.00"), QStringLiteral("0.00"),
                          QStringLiteral("0.00"), m(h.n("total")), h.t("ublversion"), h.t("custversion")});
        // A receipt gets no payment files, so any with its stem are deleted below.
        if (clase == Clase::Factura) pagos(h, &pag, &dpa);
    }

    const std::pair<QString, QString> archivos[] = {
        {nota ? QStringLiteral(".not") : QStringLiteral(".cab"), cabecera},
        {QStringLiteral(".det"), texto_det(*filas, signo)},
        {QStringLiteral(".tri"), texto_tri(h)},
        {QStringLiteral(".ley"), texto_ley(h.n("total"))},
        {QStringLiteral(".pag"), pag},
        {QStringLiteral(".dpa"), dpa},
    };
    for (const auto& [extension, texto] : archivos) {
        // Only these two may be left out; an empty text for another extension is still written as
        // a file.
        const bool pago = extension == QLatin1String(".pag") || extension == QLatin1String(".dpa");
        if (pago && texto.isEmpty()) {
            // An earlier write's payment files would describe a payment this one does not.
            QFile::remove(stem + extension);
            continue;
        }
        // The first failure returns before `marcar_enviado`, so the document is not marked; files
        // already written in this run stay on disk.
        if (!escribir(stem + extension, texto)) return false;
    }
    marcar_enviado(id_documento);  // the gateway shows a failure; the files are written either way
    return true;
}

// Works on the stored amounts without turning a note's sign, writes no payment files and never
// calls `marcar_enviado`.
bool Facturacion::generar_files_txt(const QString& id_documento) const {
    const auto filas = obtener_datos_documento(id_documento);
    if (!filas) return false;
    if (filas->vacio()) {
        aviso("Este documento no se encuentra registrado");
        return false;
    }
    const Fila h{*filas, 0};
    // "R" fixes the identity type at "6", "D" lets the presence of `numruc` decide, and any other
    // value ends the call with no notice and nothing written.
    const QString recep = h.t("docidentf_recept");
    QString tipo;
    if (recep == QLatin1String("R"))
        tipo = QStringLiteral("6");
    else if (recep == QLatin1String("D"))
        tipo = h.t("numruc").isEmpty() ? QStringLiteral("1") : QStringLiteral("6");
    else
        return false;
    const QString stem = raiz(h);
    if (stem.isEmpty()) return false;

    // Unlike the header of `escribir_documento`, discounts, charges and advances come from the row
    // as whole numbers, and the last amount is `total_venta`.
    const QString cab = linea({h.t("toperacion"), h.f("fec_emision"), hora_escritura(),
                               h.credito() ? h.f("fecvencim") : QStringLiteral("-"), h.t("codlocal"), tipo,
                               numero_identidad(tipo, h), h.t("razsocial"), h.t("moneda"), m(h.n("sumtributos")),
                               m(h.n("afecto")), m(h.n("total")), entero(h.n("descuentos")), entero(h.n("cargos")),
                               entero(h.n("anticipos")), m(h.n("total_venta")), h.t("ublversion"), h.t("custversion")});
    // The header is looked for on disk as well, before the other files are started.
    if (!escribir(stem + QStringLiteral(".cab"), cab) || !QFileInfo::exists(stem + QStringLiteral(".cab"))) return false;

    QStringList det;
    for (int i = 0; i < filas->num_filas(); ++i) {
        const Fila l{*filas, i};
        // The rate is cut to its first two characters, "18.00" giving "18". The price with tax is
        // the sum of two columns: 100 and 18 give "118.0000000000". These lines end without a bar.
        det << linea({l.t("codumedida"), QStringLiteral("1.0000000000"), l.t("id_concepto"), QStringLiteral("-"),
                      l.t("descripcion"), v10(l.n("valunitario")), m(l.n("impuesto")), l.t("codigv"),
                      m(l.n("monto_igv")), m(l.n("bimponible")), l.t("nomimpuesto"), l.t("codimpuesto"),
                      l.t("tipoafectacion"), l.t("porcigv").left(2), l.t("codtriisc"), entero(l.n("mtoiscitem")),
                      entero(l.n("mtobaseiscitem")), l.t("nomtributoiscitem"), l.t("codtiptributoiscitem"),
                      l.t("tipsisisc"), entero(l.n("poriscitem")), l.t("codtriotro"), entero(l.n("mtotriotroitem")),
                      entero(l.n("mtobasetriotroitem")), entero(l.n("mtotriicbperitem")), l.t("codtiptributootroitem"),
                      entero(l.n("portriotroitem")), l.t("codtriicbper"), entero(l.n("mtotriicbperitem")),
                      l.t("ctdbolsastriicbperitem"), l.t("nomtributoicbperitem"), l.t("codtiptributoicbperitem"),
                      l.t("mtotriicbperunidad"), v10(l.n("valunitario") + l.n("impuesto")), m(l.n("valunitario")),
                      v10(l.n("mtovalorreferencialunitario"))},
                     true);
    }
    const QString tri = linea({h.t("codigv"), h.t("nomimpuesto"), h.t("codimpuesto"), m(h.n("valunitario")),
                               m(h.n("impuesto"))});
    // This layout closes the line with a bar, which `texto_ley` does not.
    const QString ley = QStringLiteral("1000|") + procedimientos::sistema().numero_a_letra(h.n("total_venta")) + u'|';
    // Written in this order and stopped at the first failure, so true means that all four files
    // were written.
    return escribir(stem + QStringLiteral(".det"), det.join(u'\r')) && escribir(stem + QStringLiteral(".tri"), tri) &&
           escribir(stem + QStringLiteral(".ley"), ley);
}

}  // namespace datos
