// The lease contract's text, previewed straight away, and the instalment schedule of a loan or
// aid request.
#include <QRegularExpression>

#include "members/generales.h"
#include "plataforma/reportes.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace datos {

// Defined outside this file; bloques_contrato calls it each time and interprets the line markers
// in the wording.
QString texto_contrato_arrendamiento();  // recursos/contrato_arrendamiento.txt

namespace {

// The clause ordinals in the order the wording numbers its clauses.
const char* const kOrdinales[] = {"PRIMERA",        "SEGUNDA",        "TERCERA",       "CUARTA",       "QUINTA",
                                  "SEXTA",          "SÉTIMA",         "OCTAVA",        "NOVENA",       "DÉCIMA",
                                  "DÉCIMO PRIMERA", "DÉCIMO SEGUNDA", "DÉCIMO TERCERA", "DÉCIMO CUARTA"};

// Counts from 1: 1 gives PRIMERA and 14 gives DÉCIMO CUARTA. Beyond the list it falls back to
// digits, so a fifteenth clause reads "15". The names are decoded as UTF-8 for their accents.
QString ordinal(int n) {
    constexpr int total = static_cast<int>(std::size(kOrdinales));
    return n >= 1 && n <= total ? QString::fromUtf8(kOrdinales[n - 1]) : QString::number(n);
}

// Without a parameter service in the context the value is blank, and so is its place in the
// contract.
QString parametro(const char* codigo) {
    const auto& p = zv::ctx().oparametros;
    return p ? p->texto(QString::fromLatin1(codigo)).trimmed() : QString();
}

// An amount as the contract writes it in figures: two decimals, no thousands separator.
QString cifra(const zv::Valor& v) { return v.numero().redondear(2).texto(2); }

}  // namespace

// Merges the contract's first row into the wording and returns its text in blocks, one more than
// the "%%" lines that divide it. An empty cursor gives an empty list. renovacion selects which of
// the marked line variants are kept.
QStringList Reportes::bloques_contrato(const zv::Cursor& contrato, const QDate& hoy, bool renovacion) {
    if (contrato.vacio()) return {};
    const auto col = [&contrato](const char* c) -> const zv::Valor& { return contrato.valor(0, QString::fromLatin1(c)); };
    const auto txt = [&col](const char* c) { return col(c).texto().trimmed(); };
    const procedimientos::Sistema sistema;

    const zv::Valor& meses = col("nummeses");
    // The month count may arrive as a number or as text. Text that is not a number counts as 0 for
    // the wording in letters, while the figure shows that text as it stands.
    const long long n_meses = meses.es_numero() ? meses.numero().a_entero() : meses.texto().trimmed().toLongLong();
    const QDate inicio = col("fec_inicio").fecha();
    // The keys are in lower case because placeholders are lowered before the lookup; a key with a
    // capital would never be found.
    const QHash<QString, QString> valores = {
        {QStringLiteral("gen01"), parametro("gen01")},
        {QStringLiteral("gen02"), parametro("gen02")},
        {QStringLiteral("gen03"), parametro("gen03")},
        {QStringLiteral("gen05"), parametro("gen05")},
        {QStringLiteral("gen06"), parametro("gen06")},
        {QStringLiteral("gen07"), parametro("gen07")},
        {QStringLiteral("gen08"), parametro("gen08")},
        {QStringLiteral("gen09"), parametro("gen09")},
        {QStringLiteral("arrendatario"), txt("nomape_arrenda")},
        {QStringLiteral("dni"), txt("numdni_arrenda")},
        {QStringLiteral("direccion"), txt("direc_persona")},
        {QStringLiteral("puesto"), txt("puesto")},
        {QStringLiteral("mt2"), reportes::formatear(col("mt2"), QString()).trimmed()},
        {QStringLiteral("meses"), meses.es_numero() ? QString::number(n_meses) : meses.texto().trimmed()},
        {QStringLiteral("meses_letras"), sistema.numero_a_letra(zv::Decimal(n_meses), true)},
        {QStringLiteral("fec_inicio"), sistema.fecha_larga(inicio)},
        {QStringLiteral("fec_fin"), sistema.fecha_larga(col("fec_fin").fecha())},
        {QStringLiteral("renta"), cifra(col("monto_mensual"))},
        {QStringLiteral("renta_letras"), sistema.numero_a_letra(col("monto_mensual").numero().redondear(2))},
        {QStringLiteral("dia_pago"), zv::es_fecha_vacia(inicio) ? QString() : QString::number(inicio.day()).rightJustified(2, u'0')},
        {QStringLiteral("garantia"), cifra(col("monto_garantia"))},
        {QStringLiteral("garantia_letras"), sistema.numero_a_letra(col("monto_garantia").numero().redondear(2))},
        {QStringLiteral("ajuste"), cifra(col("ajuste_garantia"))},
        {QStringLiteral("ajuste_letras"), sistema.numero_a_letra(col("ajuste_garantia").numero().redondear(2))},
        {QStringLiteral("ambientes"), reportes::formatear(col("numambiente"), QString()).trimmed()},
        {QStringLiteral("piso"), txt("estpiso")},
        {QStringLiteral("puerta"), txt("tipo_puerta")},
        {QStringLiteral("paredes"), txt("estpared")},
        {QStringLiteral("hoy"), sistema.fecha_larga(hoy)},
    };

    // One pass over the wording, so a merged value is never read as a placeholder itself.
    static const QRegularExpression marca(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    // Clause numbering runs on across blocks, while paragraph numbering restarts at each clause.
    int clausula = 0, parrafo = 0;
    // Starts with one empty block so that cerrar always has a last block to fill.
    QStringList bloques{QString()};
    QStringList lineas;
    // Stores the gathered lines in the last block and clears them for the next, so it must run
    // before a new block is appended.
    const auto cerrar = [&] {
        bloques.back() = lineas.join(u'\n');
        lineas.clear();
    };
    const QStringList texto = texto_contrato_arrendamiento().split(u'\n');
    const QString variante = renovacion ? QStringLiteral("[R] ") : QStringLiteral("[N] ");
    for (QString linea : texto) {
        if (linea.startsWith(u'#')) continue;
        if (linea.startsWith(QLatin1String("[N] ")) || linea.startsWith(QLatin1String("[R] "))) {
            // A line marked for the other variant is dropped whole; for the chosen one only the
            // four-character mark is removed. Unmarked lines belong to both.
            if (!linea.startsWith(variante)) continue;
            linea = linea.mid(4);
        }
        if (linea.trimmed() == QLatin1String("%%")) {
            cerrar();
            bloques << QString();
            continue;
        }
        QString r;
        qsizetype desde = 0;
        for (auto it = marca.globalMatch(linea); it.hasNext();) {
            const auto m = it.next();
            // Copies the plain text between the previous placeholder and this one.
            r += linea.mid(desde, m.capturedStart() - desde);
            const QString nombre = m.captured(1);
            // This name and "P" are matched in capitals exactly. The first {CLAUSULA} gives
            // "CLÁUSULA PRIMERA" and two {P} after it give 1.1 and 1.2; the next {CLAUSULA} gives
            // SEGUNDA, and its first {P} gives 2.1.
            if (nombre == QLatin1String("CLAUSULA")) {
                parrafo = 0;
                r += QStringLiteral("CLÁUSULA ") + ordinal(++clausula);
            } else if (nombre == QLatin1String("P")) {
                r += QStringLiteral("%1.%2").arg(clausula).arg(++parrafo);
            } else {
                // A name not in the table merges as empty text, with no warning.
                r += valores.value(nombre.toLower());
            }
            desde = m.capturedEnd();
        }
        // Adds what follows the last placeholder, or the whole line when it has none.
        lineas << r + linea.mid(desde);
    }
    // The file's last line end gives no line of its own.
    if (!lineas.isEmpty() && lineas.back().isEmpty()) lineas.removeLast();
    // The last block has no "%%" after it, so it is closed here.
    cerrar();
    return bloques;
}

// One row for each block, in order; an empty block still makes a row.
zv::Cursor Reportes::filas_contrato(const QStringList& bloques) {
    zv::Cursor datos(QStringLiteral("qRptDatos"), {{QStringLiteral("parparrafo"), zv::TipoColumna::Texto}});
    for (const QString& b : bloques) datos.agregar_fila({zv::Valor(b)});
    return datos;
}

// Gives the name, a line break and "DNI:" followed by the number, or nothing for an empty cursor.
QString Reportes::firma_contrato(const zv::Cursor& contrato) {
    if (contrato.vacio()) return QString();
    // The report engine breaks lines at "\n" (where the older engine took a carriage return).
    return contrato.valor(0, QStringLiteral("nomape_arrenda")).texto().trimmed() + u'\n' + QStringLiteral("DNI:") +
           contrato.valor(0, QStringLiteral("numdni_arrenda")).texto().trimmed();
}

// A failed query returns false without a message, while a contract not found is reported to the
// user. On success the result is that of vista_previa, so unlike the prints through imprimir it
// does reflect the preview's outcome.
bool Reportes::generar_contrato(const QString& id_contrato) const {
    const auto contrato = Generales().obtener_datos_contrato(id_contrato);
    if (!contrato) return false;
    if (contrato->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No se encontró el contrato %1").arg(id_contrato.trimmed()));
        return false;
    }
    const QStringList bloques = bloques_contrato(*contrato, zv::ahora_estacion().date());
    if (bloques.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("No se pudo leer el texto del contrato"));
        return false;
    }
    reportes::Globales g;
    g.set(QStringLiteral("pcfirma"), zv::Valor(firma_contrato(*contrato)));
    return reportes::vista_previa(QStringLiteral("rpt_contrato"), filas_contrato(bloques), g);
}

// Prints the schedule rows in the order the procedure returns them; false means the query gave no
// cursor.
bool Reportes::cronograma_prestamos(const QString& id_solicitud) const {
    auto c = consultar(QStringLiteral("aux_cronograma_prestamos"), {id_solicitud});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptCrono"));
    imprimir(QStringLiteral("Rpt_Crono_Prestamo"), QStringLiteral("C"), *c, {}, false);
    return true;
}

}  // namespace datos
