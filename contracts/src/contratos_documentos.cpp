// The lease documents: the current text appended to a copy of Plantillas/PltContrato.docx (a new
// OutFile/Ct<suffix>.docx each run) and the older text to a copy of Plantillas/PltContrato.doc
// (OutFile/ct<code>.doc, replaced each run). Both templates are .docx packages; the copy is
// saved and then opened with the desktop's program, which reads the text as written.
#include <QFileInfo>
#include <QRegularExpression>

#include "contracts/contratos.h"
#include "members/generales.h"
#include "nombrado.h"
#include "plataforma/documentos.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace datos {

namespace {

using contracts::parametro;

// Used for the whole current text and for the signature block of both documents; the clauses of
// the older text are added without it.
const documentos::FormatoTexto kFormato{.negrita = false, .tamano = 10};


// Gives two decimals in every case, so 350.5 prints as 350.50. The amounts in words are rounded to
// two places as well, which keeps figure and words in agreement.
QString cifra(const zv::Valor& v) { return v.numero().redondear(2).texto(2); }

// The first row of a contract's document data; a message of ours when the server has none.
std::optional<zv::Cursor> datos_documento(const std::optional<zv::Cursor>& c, const QString& id_contrato) {
    // A failed query is passed on without a message from here; only an answer with no rows is
    // reported to the user.
    if (!c) return std::nullopt;
    if (c->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No se encontró el contrato %1").arg(id_contrato.trimmed()));
        return std::nullopt;
    }
    // From here on the cursor has at least one row, which is what lets the callers read row 0
    // without testing again.
    return c;
}

// True means that the document was written to disk. It says nothing about the desktop's program,
// whose start is not checked.
bool guardar_y_abrir(documentos::Docx& doc, const QString& ruta) {
    if (!doc.guardar()) {
        zv::mensajes().aviso(QStringLiteral("No se pudo grabar el documento %1").arg(QFileInfo(ruta).fileName()));
        return false;
    }
    shell::abrir_archivo(ruta);
    return true;
}

// The seven leading returns leave the space to sign above the line. The label of the identity
// number comes inside dni, because the two documents word it differently.
void firmas(documentos::Docx& doc, const QString& nombre, const QString& dni) {
    doc.agregar_texto(QStringLiteral("\r\r\r\r\r\r\r____________________________________\r") + nombre + u'\r' + dni + u'\r',
                      kFormato);
}

// The current text: the fixed wording of the lease with the contract's data, its guarantee
// clause the renewal's when asked.
bool contrato_actual(const QString& id_contrato, bool segun_tipo) {
    // Tested before the query, so a missing template is reported at once and no data is fetched
    // for it.
    if (!plantillas::ruta_plantilla(QStringLiteral("PltContrato.docx"))) {
        zv::mensajes().aviso(QStringLiteral("La plantilla no existe"));
        return false;
    }
    const auto c = datos_documento(Generales().obtener_datos_contrato(id_contrato), id_contrato);
    if (!c) return false;
    // Reads row 0 with the blanks trimmed, so the comparison with R below also holds for a padded
    // column.
    const auto txt = [&c](const char* col) { return c->valor(0, QString::fromLatin1(col)).texto().trimmed(); };
    // tipo_contrato counts only when segun_tipo is set; with it off the flag stays false whatever
    // type the contract has.
    const bool renovacion = segun_tipo && txt("tipo_contrato") == QLatin1String("R");
    // The clauses come from Reportes, so their wording is changed there; only the title and the
    // signatures are written here. The date is that of fec_gencontrato.
    const QStringList bloques =
        Reportes::bloques_contrato(*c, c->valor(0, QStringLiteral("fec_gencontrato")).fecha(), renovacion);
    // Copied only after the data is in hand, so a contract that cannot be found leaves no new file
    // behind.
    const auto ruta = plantillas::copiar(QStringLiteral("PltContrato.docx"), QStringLiteral("Ct"));
    if (!ruta) return false;
    documentos::Docx doc;
    if (!doc.abrir(*ruta)) {
        zv::mensajes().aviso(doc.error());
        return false;
    }
    doc.agregar_texto(QStringLiteral("CONTRATO DE ARRENDAMIENTO DE PUESTO\r\r"), kFormato);
    // agregar_texto is given \r as the line end, so inner newlines are turned into it and one more
    // closes the block: A\nB becomes A\rB\r. The copy is needed because replace changes the string
    // it is called on.
    for (const QString& b : bloques) doc.agregar_texto(QString(b).replace(u'\n', u'\r') + u'\r', kFormato);
    doc.agregar_texto(QStringLiteral("\r"), kFormato);
    firmas(doc, txt("nomape_arrenda"), QStringLiteral("DNI: ") + txt("numdni_arrenda"));
    return guardar_y_abrir(doc, *ruta);
}

// The older text, sixteen clauses; {name} are the merged values.
const char* const kTextoAnterior[] = {
    "CONTRATO DE ARRENDAMIENTO: {cod_contrato}",
    "Conste por el presente documento el contrato de arrendamiento que celebran, de una parte, {gen02}, con RUC N° "
    "{gen01}, con domicilio en {gen03}, debidamente representada por su {gen05}, don(ña) {gen07}, identificado(a) con "
    "DNI N° {gen06}, cuyo nombramiento consta inscrito en la partida {gen09}, asiento {gen08}, del Registro Público, a "
    "quien en adelante se denominará EL ARRENDADOR; y, de la otra parte, {arrendatario}, identificado(a) con DNI N° "
    "{dni}, con domicilio en {direccion}, a quien en adelante se denominará EL ARRENDATARIO; en los términos "
    "siguientes:",
    "PRIMERA.- ANTECEDENTES: EL ARRENDADOR es propietario del inmueble en el que funciona el mercado que administra, "
    "ubicado en la dirección señalada en la introducción.",
    "SEGUNDA.- OBJETO: EL ARRENDADOR da en arrendamiento a EL ARRENDATARIO el puesto {puesto}, que este destinará a "
    "{uso}.",
    "TERCERA.- RENTA: La renta mensual es de S/ {renta} ({renta_letras}), que EL ARRENDATARIO pagará por adelantado "
    "cada mes.",
    "CUARTA.- GARANTÍA: EL ARRENDATARIO entrega en garantía la suma de S/ {garantia} ({garantia_letras}), que le será "
    "devuelta al término del contrato, cumplidas sus obligaciones.",
    "QUINTA.- PLAZO: El plazo del contrato es de {meses} ({meses_letras}) meses, del {fec_inicio} al {fec_fin}.",
    "SEXTA.- ESTADO DEL BIEN: EL ARRENDATARIO declara recibir el puesto en buen estado y se obliga a devolverlo así.\n"
    "SÉTIMA.- PENALIDAD: Por cada día de demora en la devolución del puesto EL ARRENDATARIO pagará una renta diaria "
    "adicional.\n"
    "OCTAVA.- OTRAS OBLIGACIONES: EL ARRENDATARIO cumplirá el reglamento interno del mercado.\n"
    "NOVENA.- ÁREAS LIBRES: Los pasadizos y áreas comunes se mantendrán libres de mercadería.\n"
    "DÉCIMA.- MEJORAS: Las mejoras requieren autorización escrita y quedan en beneficio del puesto.\n"
    "DÉCIMO PRIMERA.- INSPECCIÓN: EL ARRENDADOR podrá inspeccionar el puesto con aviso previo.\n"
    "DÉCIMO SEGUNDA.- LICENCIA: EL ARRENDATARIO obtendrá la licencia de funcionamiento de su giro.\n"
    "DÉCIMO TERCERA.- OTROS PAGOS: Los consumos de luz y agua y los tributos del giro son de cargo de EL ARRENDATARIO.\n"
    "DÉCIMO CUARTA.- RESOLUCIÓN: La falta de pago de dos rentas resuelve el contrato y da lugar al desalojo.\n"
    "DÉCIMO QUINTA.- JURISDICCIÓN: Las partes se someten a los jueces de Lima; EL ARRENDATARIO señala como domicilio "
    "el puesto {puesto}.",
    "DÉCIMO SEXTA.- ESPECIFICACIONES: El puesto presenta las características siguientes:\n"
    "CANT. AMBIENTES: {ambientes} ({ambientes_letras})\nACABADOS PISO: {piso}\nPUERTA: {puerta}\nPAREDES: {paredes}\n\n"
    "Las partes declaran su conformidad con todas las cláusulas de este contrato.\n\n"
    "Lima, {firma}.",
};

}  // namespace

bool Contratos::generar_contrato_nuevo(const QString& id_contrato) const { return contrato_actual(id_contrato, true); }

bool Contratos::generar_contrato_renovado(const QString& id_contrato) const {
    return contrato_actual(id_contrato, false);
}

// Fetches the data, prepares all merged values, copies the template and only then fills it in,
// clause by clause, before signing and opening. A failure at any step returns false, and the steps
// after it do not run.
bool Contratos::generar_archivo_contrato(const QString& id_contrato) const {
    const auto c = datos_documento(datos_contrato_archivo(id_contrato), id_contrato);
    if (!c) return false;
    // col gives the raw value, needed for amounts and dates; txt below is its trimmed text.
    const auto col = [&c](const char* n) -> const zv::Valor& { return c->valor(0, QString::fromLatin1(n)); };
    const auto txt = [&col](const char* n) { return col(n).texto().trimmed(); };
    const procedimientos::Sistema sistema;
    // The column is text: {meses} prints it as it comes, and this number serves only to write it
    // in words. Text that is not a whole number converts to 0.
    const long long meses = txt("meses").toLongLong();
    const long long ambientes = col("numambientes").numero().a_entero();
    // The keys are the names between braces in kTextoAnterior. A new placeholder needs an entry
    // here, spelled with lower-case letters, digits and underscores only, or the pattern below
    // will not find it. Counts are written in words with a second argument of true and amounts
    // without it; rooms are padded to two digits, so 3 prints as 03.
    const QHash<QString, QString> valores = {
        {QStringLiteral("cod_contrato"), txt("cod_contrato")},
        {QStringLiteral("gen01"), parametro("gen01")},
        {QStringLiteral("gen02"), parametro("gen02")},
        {QStringLiteral("gen03"), parametro("gen03")},
        {QStringLiteral("gen05"), parametro("gen05")},
        {QStringLiteral("gen06"), parametro("gen06")},
        {QStringLiteral("gen07"), parametro("gen07")},
        {QStringLiteral("gen08"), parametro("gen08")},
        {QStringLiteral("gen09"), parametro("gen09")},
        {QStringLiteral("arrendatario"), txt("nombres_arrenda")},
        {QStringLiteral("dni"), txt("dniarrenda")},
        {QStringLiteral("direccion"), txt("direc_persona")},
        {QStringLiteral("puesto"), txt("desc_puesto")},
        {QStringLiteral("uso"), col("uso_local").texto()},
        {QStringLiteral("renta"), cifra(col("monto_mensual"))},
        {QStringLiteral("renta_letras"), sistema.numero_a_letra(col("monto_mensual").numero().redondear(2))},
        {QStringLiteral("garantia"), cifra(col("monto_garantia"))},
        {QStringLiteral("garantia_letras"), sistema.numero_a_letra(col("monto_garantia").numero().redondear(2))},
        {QStringLiteral("meses"), txt("meses")},
        {QStringLiteral("meses_letras"), sistema.numero_a_letra(zv::Decimal(meses), true)},
        {QStringLiteral("fec_inicio"), sistema.fecha_larga(col("fec_inicio").fecha())},
        {QStringLiteral("fec_fin"), sistema.fecha_larga(col("fec_fin").fecha())},
        {QStringLiteral("ambientes"), QString::number(ambientes).rightJustified(2, u'0')},
        {QStringLiteral("ambientes_letras"), sistema.numero_a_letra(zv::Decimal(ambientes), true)},
        {QStringLiteral("piso"), txt("est_piso")},
        {QStringLiteral("puerta"), txt("puerta")},
        {QStringLiteral("paredes"), txt("est_pared")},
        {QStringLiteral("firma"), sistema.fecha_larga(col("fec_gencontrato").fecha())},
    };
    // The name depends on the contract's code alone: 2024-1234 gives ct20241234.doc, so a contract
    // always maps to the same file.
    const QString archivo = QStringLiteral("ct") + QString(txt("cod_contrato")).remove(u'-') + QStringLiteral(".doc");
    const auto ruta = plantillas::copiar_como(QStringLiteral("PltContrato.doc"), archivo);
    if (!ruta) return false;
    documentos::Docx doc;
    if (!doc.abrir(*ruta)) {
        zv::mensajes().aviso(doc.error());
        return false;
    }
    // One pass over each text, so a merged value is never read as a placeholder itself.
    static const QRegularExpression marca(QStringLiteral("\\{([a-z0-9_]+)\\}"));
    for (const char* parte : kTextoAnterior) {
        // The literals hold accented letters and the degree sign, so they are decoded as UTF-8.
        const QString texto = QString::fromUtf8(parte);
        QString r;
        // desde is the first character of texto not yet copied. In "El puesto {puesto}." the match
        // covers positions 10 to 17: the ten characters before it are copied, then the value, and
        // desde becomes 18, which leaves the final point for the tail.
        qsizetype desde = 0;
        for (auto it = marca.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            // A name without an entry in valores gives an empty string, so its placeholder
            // disappears from the document without an error.
            r += texto.mid(desde, m.capturedStart() - desde) + valores.value(m.captured(1));
            desde = m.capturedEnd();
        }
        // Adds what follows the last placeholder; a clause with none is copied whole here, as
        // desde is still 0.
        r += texto.mid(desde);
        // Newlines are converted after the merge, so one inside a merged value also becomes a line
        // end.
        doc.agregar_texto(r.replace(u'\n', u'\r') + u'\r');
    }
    // These four returns come on top of the seven that firmas adds itself.
    doc.agregar_texto(QStringLiteral("\r\r\r\r"));
    firmas(doc, txt("nombres_arrenda"), QStringLiteral("DNI N° ") + txt("dniarrenda"));
    return guardar_y_abrir(doc, *ruta);
}

}  // namespace datos
