/*
 * Builds the XML text of three e-invoicing documents (an invoice, a credit note and a summary of
 * documents) from the rows of a query. Each writer takes header data from row 0 through a Fila,
 * then adds one line element per row, pushing elements in document order through a Texto that
 * keeps the indentation. Texto writes what it is given, so values must be escaped or wrapped in
 * CDATA before they reach it. The finished text has accented capitals flattened and is then
 * encoded, as UTF-8 for the invoice and the note and as ISO-8859-1 for the summary, the one writer
 * that can report failure.
 */
#include "einvoice/ubl.h"

#include <QDate>
#include <optional>
#include <QRegularExpression>

#include "einvoice/espacios.h"

namespace einvoice {

namespace {

// The constants come from the header as Latin-1 text. They are turned into QString once here
// because the writers pass them to atr(), which takes a QString.
const QString kCbc = QLatin1String(kNsCbc);
const QString kCac = QLatin1String(kNsCac);
const QString kExt = QLatin1String(kNsExt);

// Characters XML 1.0 cannot carry at all (C0 controls but tab, LF, CR) are dropped: a typed
// control character must not make the whole document unreadable.
QString legible(const QString& s) {
    QString r;
    r.reserve(s.size());
    // The test works on UTF-16 units. The halves of a surrogate pair are far above 0x20, so
    // characters outside the basic plane pass through whole.
    for (QChar c : s)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') r += c;
    return r;
}

// Makes a value fit for element content: trimmed, cleared of control characters, then escaped. The
// ampersand must be replaced first, or the ones brought in by "&lt;" and "&gt;" would be escaped
// again. For example " A & <B> " becomes "A &amp; &lt;B&gt;". Running it twice on the same text
// gives "&amp;amp;", so a value must pass through it once.
QString escapar(const QString& s) {
    QString r = legible(s.trimmed());
    r.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    return r;
}

// A CDATA section cannot hold "]]>": it is split over two sections.
QString cdata(const QString& s) {
    // "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>": the first section ends after "a]]" and the
    // second starts with ">b", so a parser joins them back into the original. The argument must be
    // raw text, since entities are not decoded inside CDATA.
    QString r = legible(s.trimmed());
    r.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + r + QStringLiteral("]]>");
}

// Returns the attribute with a leading space, so results can be chained and put straight after an
// element name: atr("currencyID", "PEN") gives ' currencyID="PEN"'. It escapes the value itself,
// quotes included, so callers pass raw text (Fila::t, not Fila::e).
QString atr(const char* nombre, const QString& valor) {
    QString v = escapar(valor);
    v.replace(u'"', QStringLiteral("&quot;"));
    return u' ' + QLatin1String(nombre) + QStringLiteral("=\"") + v + u'"';
}

// An invalid or missing date gives an empty string. The element that receives it is still written,
// with no content.
QString fecha(const zv::Valor& v) {
    const QDate d = v.fecha();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Collects the document line by line, two spaces of indentation per open element and CRLF after
// each line. It keeps a depth but no stack of names: callers must close elements in reverse order
// with the same names, as nothing here checks it.
class Texto {
public:
    void linea(const QString& s) { t_ += QString(nivel_ * 2, u' ') + s + QStringLiteral("\r\n"); }
    void abrir(const QString& n, const QString& atributos = QString()) {
        // The opening tag is written before the level rises, and cerrar() lowers the level before
        // writing, so both tags of an element stand in the same column.
        linea(u'<' + n + atributos + u'>');
        ++nivel_;
    }
    void cerrar(const QString& n) {
        --nivel_;
        linea(QStringLiteral("</") + n + u'>');
    }
    // `contenido` is already escaped (or a CDATA section).
    void hoja(const QString& n, const QString& contenido, const QString& atributos = QString()) {
        // Tags and content go on one line, so that no line break or indentation becomes part of
        // the value.
        linea(u'<' + n + atributos + u'>' + contenido + QStringLiteral("</") + n + u'>');
    }
    // Gives the buffer itself, not a copy. The credit note uses this to cut the final line break
    // in place.
    QString& texto() { return t_; }

private:
    QString t_;
    int nivel_ = 0;
};

// A view of one row. It holds a reference to the cursor, so it must not outlive it. A row index
// past the end reads as empty text or a default Decimal instead of reaching the cursor, which lets
// the writers build a header from row 0 even when the query returned no rows.
struct Fila {
    const zv::Cursor& c;
    int i;
    // The raw, trimmed text, for atr() and cdata(), which do their own treatment, and for
    // comparisons. Text that goes directly into an element must come from e() instead.
    QString t(const char* col) const { return i < c.num_filas() ? c.valor(i, QLatin1String(col)).texto().trimmed() : QString(); }
    QString e(const char* col) const { return escapar(t(col)); }
    zv::Decimal n(const char* col) const { return i < c.num_filas() ? c.valor(i, QLatin1String(col)).numero() : zv::Decimal(); }
    QString f(const char* col) const { return i < c.num_filas() ? fecha(c.valor(i, QLatin1String(col))) : QString(); }
};

// The empty place the signer fills.
void extensiones(Texto& x) {
    x.abrir(QStringLiteral("ext:UBLExtensions"));
    x.abrir(QStringLiteral("ext:UBLExtension"));
    // Both tags stay on one line, so the element holds no whitespace at all.
    x.linea(QStringLiteral("<ext:ExtensionContent></ext:ExtensionContent>"));
    x.cerrar(QStringLiteral("ext:UBLExtension"));
    x.cerrar(QStringLiteral("ext:UBLExtensions"));
}

// The signatory; `ruc` and `nombre` already escaped (or a CDATA section).
void firma(Texto& x, const QString& ruc, const QString& nombre) {
    // The ID "SIGN-EMPRESA" and the URI "#SIGN-EMPRESA" below name the same signature. If one is
    // changed the other must follow, or the reference points at nothing.
    x.abrir(QStringLiteral("cac:Signature"));
    x.hoja(QStringLiteral("cbc:ID"), QStringLiteral("SIGN-EMPRESA"));
    x.abrir(QStringLiteral("cac:SignatoryParty"));
    x.linea(QStringLiteral("<cac:PartyIdentification><cbc:ID>") + ruc + QStringLiteral("</cbc:ID></cac:PartyIdentification>"));
    x.linea(QStringLiteral("<cac:PartyName><cbc:Name>") + nombre + QStringLiteral("</cbc:Name></cac:PartyName>"));
    x.cerrar(QStringLiteral("cac:SignatoryParty"));
    x.abrir(QStringLiteral("cac:DigitalSignatureAttachment"));
    x.linea(QStringLiteral("<cac:ExternalReference><cbc:URI>#SIGN-EMPRESA</cbc:URI></cac:ExternalReference>"));
    x.cerrar(QStringLiteral("cac:DigitalSignatureAttachment"));
    x.cerrar(QStringLiteral("cac:Signature"));
}

// Writes the issuer's block, shared by the invoice and the credit note, so a change here reaches
// both. The summary writes a shorter one of its own. Both queries must therefore supply the same
// emisor_ columns.
void proveedor(Texto& x, const Fila& h) {
    x.abrir(QStringLiteral("cac:AccountingSupplierParty"));
    x.hoja(QStringLiteral("cbc:CustomerAssignedAccountID"), h.e("emisor_ruc"), atr("schemeID", QStringLiteral("6")));
    x.hoja(QStringLiteral("cbc:AdditionalAccountID"), QStringLiteral("0000"));
    x.abrir(QStringLiteral("cac:Party"));
    x.linea(QStringLiteral("<cac:PartyIdentification><cbc:ID") + atr("schemeID", QStringLiteral("6")) + u'>' +
            h.e("emisor_ruc") + QStringLiteral("</cbc:ID></cac:PartyIdentification>"));
    x.linea(QStringLiteral("<cac:PartyName><cbc:Name>") + h.e("emisor_razsocial") + QStringLiteral("</cbc:Name></cac:PartyName>"));
    x.abrir(QStringLiteral("cac:PartyLegalEntity"));
    x.hoja(QStringLiteral("cbc:RegistrationName"), h.e("emisor_razsocial"));
    x.abrir(QStringLiteral("cac:RegistrationAddress"));
    x.hoja(QStringLiteral("cbc:AddressTypeCode"), QStringLiteral("0"),
           atr("listAgencyName", QStringLiteral("PE:SUNAT")) + atr("listName", QStringLiteral("Establecimientos anexos")));
    x.hoja(QStringLiteral("cbc:CityName"), h.e("emisor_ciudad"));
    x.hoja(QStringLiteral("cbc:CountrySubentity"), h.e("emisor_departamento"));
    x.hoja(QStringLiteral("cbc:District"), h.e("emisor_distrito"));
    x.linea(QStringLiteral("<cac:AddressLine><cbc:Line>") + h.e("emisor_direcfiscal") + QStringLiteral("</cbc:Line></cac:AddressLine>"));
    x.linea(QStringLiteral("<cac:Country><cbc:IdentificationCode>PE</cbc:IdentificationCode></cac:Country>"));
    x.cerrar(QStringLiteral("cac:RegistrationAddress"));
    x.cerrar(QStringLiteral("cac:PartyLegalEntity"));
    x.cerrar(QStringLiteral("cac:Party"));
    x.cerrar(QStringLiteral("cac:AccountingSupplierParty"));
}

// The IGV scheme, common to all three documents. The optional attributes go on its ID element; the
// credit note's totals are the one place that sets them.
void esquema_igv(Texto& x, const QString& atributos_id = QString()) {
    x.abrir(QStringLiteral("cac:TaxScheme"));
    x.hoja(QStringLiteral("cbc:ID"), QStringLiteral("1000"), atributos_id);
    x.hoja(QStringLiteral("cbc:Name"), QStringLiteral("IGV"));
    x.hoja(QStringLiteral("cbc:TaxTypeCode"), QStringLiteral("VAT"));
    x.cerrar(QStringLiteral("cac:TaxScheme"));
}

// Writes the document's tax total with a single subtotal, so the same IGV amount appears twice:
// once as the total and once in the subtotal beside its taxable base. `mon` is the ready-made
// currencyID attribute from atr(), not a bare currency code.
void total_impuestos(Texto& x, const Fila& h, const QString& mon, const QString& atributos_esquema) {
    x.abrir(QStringLiteral("cac:TaxTotal"));
    x.hoja(QStringLiteral("cbc:TaxAmount"), importe(h.n("totales_igv")), mon);
    x.abrir(QStringLiteral("cac:TaxSubtotal"));
    x.hoja(QStringLiteral("cbc:TaxableAmount"), importe(h.n("totales_valorventa")), mon);
    x.hoja(QStringLiteral("cbc:TaxAmount"), importe(h.n("totales_igv")), mon);
    x.abrir(QStringLiteral("cac:TaxCategory"));
    esquema_igv(x, atributos_esquema);
    x.cerrar(QStringLiteral("cac:TaxCategory"));
    x.cerrar(QStringLiteral("cac:TaxSubtotal"));
    x.cerrar(QStringLiteral("cac:TaxTotal"));
}

// How an invoice line and a credit-note line differ.
struct FormaLinea {
    // The instances below are filled by position, so adding or moving a field here means changing
    // both initializer lists. Several neighbours are QString, and a swap between them would still
    // compile.
    const char* cantidad;                       // the quantity's element
    QString (*formato)(const zv::Decimal&);     // line values
    QString atributos_tipo_precio;
    QString categoria;                          // the tax category's ID; empty: the affectation code
    QString atributos_categoria;
    QString atributos_exencion;
    bool nota;                                  // the note's line element and CDATA description
};

// Writes one detail line in either form. The caller supplies `precio`, the price under
// PricingReference, because the two documents derive it differently, while cac:Price near the end
// comes from item_precunit in both. `numero` is the line's position counted from 1.
void linea(Texto& x, const Fila& l, int numero, const QString& mon, const FormaLinea& f, const zv::Decimal& precio) {
    const QString elemento = f.nota ? QStringLiteral("cac:CreditNoteLine") : QStringLiteral("cac:InvoiceLine");
    x.abrir(elemento);
    x.hoja(QStringLiteral("cbc:ID"), QString::number(numero));
    // The unit goes in raw because atr() escapes it; using l.e() here would escape it twice.
    x.hoja(QLatin1String(f.cantidad), f.formato(l.n("item_cantidad")), atr("unitCode", l.t("item_undmedida")));
    x.hoja(QStringLiteral("cbc:LineExtensionAmount"), f.formato(l.n("item_valorventa")), mon);
    x.abrir(QStringLiteral("cac:PricingReference"));
    x.abrir(QStringLiteral("cac:AlternativeConditionPrice"));
    x.hoja(QStringLiteral("cbc:PriceAmount"), f.formato(precio), mon);
    x.hoja(QStringLiteral("cbc:PriceTypeCode"), QStringLiteral("01"), f.atributos_tipo_precio);
    x.cerrar(QStringLiteral("cac:AlternativeConditionPrice"));
    x.cerrar(QStringLiteral("cac:PricingReference"));
    x.abrir(QStringLiteral("cac:TaxTotal"));
    x.hoja(QStringLiteral("cbc:TaxAmount"), f.formato(l.n("item_igv")), mon);
    x.abrir(QStringLiteral("cac:TaxSubtotal"));
    x.hoja(QStringLiteral("cbc:TaxableAmount"), f.formato(l.n("item_valorventa")), mon);
    x.hoja(QStringLiteral("cbc:TaxAmount"), f.formato(l.n("item_igv")), mon);
    x.abrir(QStringLiteral("cac:TaxCategory"));
    // The invoice leaves `categoria` empty, so its lines show the row's affectation code here and
    // again as the exemption reason code. The note sets "S", and the affectation code then appears
    // in the reason code alone.
    x.hoja(QStringLiteral("cbc:ID"), f.categoria.isEmpty() ? l.e("item_tipoafectacion") : f.categoria, f.atributos_categoria);
    x.hoja(QStringLiteral("cbc:Percent"), QStringLiteral("18.00"));
    x.hoja(QStringLiteral("cbc:TaxExemptionReasonCode"), l.e("item_tipoafectacion"), f.atributos_exencion);
    esquema_igv(x);
    x.cerrar(QStringLiteral("cac:TaxCategory"));
    x.cerrar(QStringLiteral("cac:TaxSubtotal"));
    x.cerrar(QStringLiteral("cac:TaxTotal"));
    // The two branches carry the same text for a parser. The CDATA branch must take the raw text,
    // and the other the escaped one.
    x.linea(QStringLiteral("<cac:Item><cbc:Description>") + (f.nota ? cdata(l.t("item_descripcion")) : l.e("item_descripcion")) +
            QStringLiteral("</cbc:Description></cac:Item>"));
    x.linea(QStringLiteral("<cac:Price><cbc:PriceAmount") + mon + u'>' + f.formato(l.n("item_precunit")) +
            QStringLiteral("</cbc:PriceAmount></cac:Price>"));
    x.cerrar(elemento);
}

// Flattening runs over the whole document, tags included. That does no harm to the markup, because
// the element and attribute names written here are plain ASCII.
QByteArray terminar(QString& t) { return aplanar_mayusculas(t).toUtf8(); }

}  // namespace

// Rounds to two decimals and asks for two in the text as well, for the document's totals and for
// the amounts on the note's lines.
QString importe(const zv::Decimal& d) { return d.redondear(2).texto(2); }

// Rounds to two decimals like importe(), but leaves the number of decimals shown to texto(). Its
// signature must stay equal to importe's, since FormaLinea::formato points to either one.
QString valor_linea(const zv::Decimal& d) { return d.redondear(2).texto(); }

// Replaces seven accented capitals by their plain letter and leaves lower case alone: "PEÑA"
// becomes "PENA", "Peña" stays. It takes its argument by value, so the caller's text is unchanged.
QString aplanar_mayusculas(QString t) {
    static const std::pair<char16_t, char16_t> pares[] = {
        {u'Ñ', u'N'}, {u'Ú', u'U'}, {u'Á', u'A'}, {u'É', u'E'}, {u'Í', u'I'}, {u'Ü', u'U'}, {u'Ó', u'O'}};
    for (const auto& [de, a] : pares) t.replace(QChar(de), QChar(a));
    return t;
}

// Joins the four parts with hyphens: "20123456789", "01", "F001" and "42" give
// "20123456789-01-F001-42". A part that is empty after trimming, or holds anything but ASCII
// letters and digits, makes the whole result empty, so callers must test for that. Since no part
// can contain a hyphen, slash or dot, the name splits back into its four parts and holds no path.
QString nombre_documento(const QString& ruc, const QString& tipo, const QString& serie, const QString& numero) {
    static const QRegularExpression valida(QStringLiteral("^[A-Za-z0-9]+$"));
    QStringList partes;
    for (const QString& p : {ruc, tipo, serie, numero}) {
        const QString v = p.trimmed();
        if (!valida.match(v).hasMatch()) return QString();
        partes << v;
    }
    return partes.join(u'-');
}

// Header columns are read from row 0 and item columns from each row, so the query must supply the
// header on its first row. `monto_letras` is raw text and is escaped here. With no rows the result
// is still a document, with empty header values and no lines.
QByteArray texto_factura(const zv::Cursor& filas, FormaPago forma, const QString& monto_letras) {
    const Fila h{filas, 0};
    // Built once and put on each amount below. It takes the raw currency from t() because atr()
    // does the escaping.
    const QString mon = atr("currencyID", h.t("factura_moneda"));
    Texto x;
    x.linea(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The prefixes declared here (cac, cbc, ext) are the ones written as fixed text in the element
    // names. Dropping a declaration would leave the document malformed for a namespace-aware
    // parser.
    x.abrir(QStringLiteral("Invoice"), atr("xmlns", QLatin1String(kNsInvoice)) +
                                           atr("xmlns:cac", kCac) + atr("xmlns:cbc", kCbc) + atr("xmlns:ext", kExt));
    extensiones(x);
    x.hoja(QStringLiteral("cbc:UBLVersionID"), QStringLiteral("2.1"));
    x.hoja(QStringLiteral("cbc:CustomizationID"), QStringLiteral("2.0"));
    x.hoja(QStringLiteral("cbc:ProfileID"), QStringLiteral("0101"));
    x.hoja(QStringLiteral("cbc:ID"), h.e("factura_serie") + u'-' + h.e("factura_correlativo"));
    x.hoja(QStringLiteral("cbc:IssueDate"), h.f("factura_fecemision"));
    x.hoja(QStringLiteral("cbc:InvoiceTypeCode"), h.e("factura_tcomprobante"), atr("listID", QStringLiteral("0101")));
    x.hoja(QStringLiteral("cbc:Note"), escapar(monto_letras), atr("languageLocaleID", QStringLiteral("1000")));
    x.hoja(QStringLiteral("cbc:DocumentCurrencyCode"), h.e("factura_moneda"));

    firma(x, h.e("emisor_ruc"), h.e("emisor_razsocial"));

    proveedor(x, h);

    x.abrir(QStringLiteral("cac:AccountingCustomerParty"));
    x.abrir(QStringLiteral("cac:Party"));
    x.linea(QStringLiteral("<cac:PartyIdentification><cbc:ID") + atr("schemeID", QStringLiteral("6")) + u'>' +
            h.e("cliente_numdocumento") + QStringLiteral("</cbc:ID></cac:PartyIdentification>"));
    x.linea(QStringLiteral("<cac:PartyName><cbc:Name>") + h.e("cliente_razsocial") + QStringLiteral("</cbc:Name></cac:PartyName>"));
    x.abrir(QStringLiteral("cac:PartyLegalEntity"));
    x.hoja(QStringLiteral("cbc:RegistrationName"), h.e("cliente_razsocial"));
    x.cerrar(QStringLiteral("cac:PartyLegalEntity"));
    x.cerrar(QStringLiteral("cac:Party"));
    x.cerrar(QStringLiteral("cac:AccountingCustomerParty"));

    x.abrir(QStringLiteral("cac:PaymentTerms"));
    x.hoja(QStringLiteral("cbc:ID"), QStringLiteral("FormaPago"));
    // A cash sale needs one PaymentTerms block. Any other form needs two: the first states the
    // amount on credit, the second a single instalment for the full amount with the due date. With
    // a total of 118.00, both blocks say 118.00 and the date stands in "Cuota001" alone.
    if (forma == FormaPago::Contado) {
        x.hoja(QStringLiteral("cbc:PaymentMeansID"), QStringLiteral("Contado"));
        x.hoja(QStringLiteral("cbc:PaymentDueDate"), h.f("factura_fecvencimiento"));
        x.cerrar(QStringLiteral("cac:PaymentTerms"));
    } else {
        x.hoja(QStringLiteral("cbc:PaymentMeansID"), QStringLiteral("Credito"));
        x.hoja(QStringLiteral("cbc:Amount"), importe(h.n("totales_totalpagar")), mon);
        x.cerrar(QStringLiteral("cac:PaymentTerms"));
        x.abrir(QStringLiteral("cac:PaymentTerms"));
        x.hoja(QStringLiteral("cbc:ID"), QStringLiteral("FormaPago"));
        x.hoja(QStringLiteral("cbc:PaymentMeansID"), QStringLiteral("Cuota001"));
        x.hoja(QStringLiteral("cbc:Amount"), importe(h.n("totales_totalpagar")), mon);
        x.hoja(QStringLiteral("cbc:PaymentDueDate"), h.f("factura_fecvencimiento"));
        x.cerrar(QStringLiteral("cac:PaymentTerms"));
    }

    total_impuestos(x, h, mon, QString());

    x.abrir(QStringLiteral("cac:LegalMonetaryTotal"));
    x.hoja(QStringLiteral("cbc:LineExtensionAmount"), importe(h.n("totales_valorventa")), mon);
    // The sum is made before rounding. Amounts of 10.004 and 1.804 give 11.808, written as 11.81,
    // whereas rounding each first would give 11.80.
    x.hoja(QStringLiteral("cbc:TaxInclusiveAmount"), importe(h.n("totales_valorventa") + h.n("totales_igv")), mon);
    x.hoja(QStringLiteral("cbc:PayableAmount"), importe(h.n("totales_totalpagar")), mon);
    x.cerrar(QStringLiteral("cac:LegalMonetaryTotal"));

    // The empty `categoria` is what makes linea() use the row's affectation code as the tax
    // category.
    const FormaLinea forma_linea{
        "cbc:InvoicedQuantity", valor_linea,
        atr("listAgencyName", QStringLiteral("PE:SUNAT")) + atr("listName", QStringLiteral("Tipo de Precio")) +
            atr("listURI", QStringLiteral("urn:pe:gob:sunat:cpe:see:gem:catalogos:catalogo16")),
        QString(), QString(),
        atr("listAgencyName", QStringLiteral("PE:SUNAT")) + atr("listName", QStringLiteral("Afectacion del IGV")) +
            atr("listURI", QStringLiteral("urn:pe:gob:sunat:cpe:see:gem:catalogos:catalogo07")),
        false};
    for (int i = 0; i < filas.num_filas(); ++i) {
        const Fila l{filas, i};
        const zv::Decimal cantidad = l.n("item_cantidad");
        // The price with tax: the line's total over its quantity (a quantity of 0 counts as 1).
        linea(x, l, i + 1, mon, forma_linea, l.n("item_total") / (cantidad.es_cero() ? zv::Decimal(1) : cantidad));
    }
    x.cerrar(QStringLiteral("Invoice"));
    // The invoice keeps the line break after its closing tag; the note and the summary remove
    // theirs.
    return terminar(x.texto());
}

// Follows the invoice's pattern with nc_ and docafecto_ columns. It writes no cac:Signature and no
// payment terms, and adds the reference to the document it corrects.
QByteArray texto_nota_credito(const zv::Cursor& filas) {
    const Fila h{filas, 0};
    const QString mon = atr("currencyID", h.t("nc_moneda"));
    Texto x;
    x.linea(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.abrir(QStringLiteral("CreditNote"), atr("xmlns", QLatin1String(kNsCreditNote)) +
                                              atr("xmlns:cac", kCac) + atr("xmlns:cbc", kCbc) + atr("xmlns:ext", kExt));
    // The same elements that extensiones() writes, on a single line. A change to that structure
    // has to be made in both places.
    x.linea(QStringLiteral("<ext:UBLExtensions><ext:UBLExtension><ext:ExtensionContent></ext:ExtensionContent>"
                           "</ext:UBLExtension></ext:UBLExtensions>"));
    x.hoja(QStringLiteral("cbc:UBLVersionID"), QStringLiteral("2.1"));
    x.hoja(QStringLiteral("cbc:CustomizationID"), QStringLiteral("2.0"));
    x.hoja(QStringLiteral("cbc:ID"), h.e("nc_serie") + u'-' + h.e("nc_correlativo"));
    x.hoja(QStringLiteral("cbc:IssueDate"), h.f("nc_fecemision"));
    x.hoja(QStringLiteral("cbc:DocumentCurrencyCode"), h.e("nc_moneda"));

    // Used for both ReferenceID and the billing reference, so the two cannot name different
    // documents.
    const QString afectado = h.e("docafecto_serie") + u'-' + h.e("docafecto_correlativo");
    x.abrir(QStringLiteral("cac:DiscrepancyResponse"));
    x.hoja(QStringLiteral("cbc:ReferenceID"), afectado);
    x.hoja(QStringLiteral("cbc:ResponseCode"), h.e("docafecto_motivo"));
    x.hoja(QStringLiteral("cbc:Description"), h.e("docafecto_descmotivo"));
    x.cerrar(QStringLiteral("cac:DiscrepancyResponse"));
    x.abrir(QStringLiteral("cac:BillingReference"));
    x.abrir(QStringLiteral("cac:InvoiceDocumentReference"));
    x.hoja(QStringLiteral("cbc:ID"), afectado);
    x.hoja(QStringLiteral("cbc:DocumentTypeCode"), h.e("docafecto_tipodocumento"));
    x.cerrar(QStringLiteral("cac:InvoiceDocumentReference"));
    x.cerrar(QStringLiteral("cac:BillingReference"));

    proveedor(x, h);

    x.abrir(QStringLiteral("cac:AccountingCustomerParty"));
    x.abrir(QStringLiteral("cac:Party"));
    // The customer's document type comes from the row here, whereas the invoice writes a fixed
    // one. It is passed raw since it goes through atr().
    x.linea(QStringLiteral("<cac:PartyIdentification><cbc:ID") + atr("schemeAgencyName", QStringLiteral("PE:SUNAT")) +
            atr("schemeID", h.t("cliente_tdocumento")) + atr("schemeName", QStringLiteral("Documento de Identidad")) +
            atr("schemeURI", QStringLiteral("urn:pe:gob:sunat:cpe:see:gem:catalogos:catalogo06")) + u'>' +
            h.e("cliente_numdocumento") + QStringLiteral("</cbc:ID></cac:PartyIdentification>"));
    x.abrir(QStringLiteral("cac:PartyLegalEntity"));
    x.hoja(QStringLiteral("cbc:RegistrationName"), cdata(h.t("cliente_razsocial")));
    x.cerrar(QStringLiteral("cac:PartyLegalEntity"));
    x.cerrar(QStringLiteral("cac:Party"));
    x.cerrar(QStringLiteral("cac:AccountingCustomerParty"));

    total_impuestos(x, h, mon, atr("schemeID", QStringLiteral("UN/ECE 5153")) + atr("schemeAgencyID", QStringLiteral("6")));

    x.abrir(QStringLiteral("cac:LegalMonetaryTotal"));
    x.hoja(QStringLiteral("cbc:LineExtensionAmount"), importe(h.n("totales_valorventa")), mon);
    // Taken directly from the amount to pay, not added up from value and tax as in the invoice.
    // Allowances and charges are fixed at 0.00.
    x.hoja(QStringLiteral("cbc:TaxInclusiveAmount"), importe(h.n("totales_totalpagar")), mon);
    x.hoja(QStringLiteral("cbc:AllowanceTotalAmount"), QStringLiteral("0.00"), mon);
    x.hoja(QStringLiteral("cbc:ChargeTotalAmount"), QStringLiteral("0.00"), mon);
    x.hoja(QStringLiteral("cbc:PayableAmount"), importe(h.n("totales_totalpagar")), mon);
    x.cerrar(QStringLiteral("cac:LegalMonetaryTotal"));

    // Here `formato` is importe and the category is the fixed "S". The two empty strings leave the
    // price type and the exemption code without attributes.
    const FormaLinea forma_linea{
        "cbc:CreditedQuantity", importe, QString(), QStringLiteral("S"),
        atr("schemeID", QStringLiteral("UN/ECE 5305")) +
            atr("schemeAgencyName", QStringLiteral("United Nations Economic Commission for Europe")),
        QString(), true};
    for (int i = 0; i < filas.num_filas(); ++i) {
        const Fila l{filas, i};
        // The note gives the unit price as the reference price too, so there is no division and no
        // special case for a quantity of 0.
        linea(x, l, i + 1, mon, forma_linea, l.n("item_precunit"));
    }
    x.cerrar(QStringLiteral("CreditNote"));
    QString& t = x.texto();
    // The two characters are the CRLF that Texto::linea puts after each line. The cut must come
    // right after the root is closed and before the text is encoded.
    t.chop(2);  // the root's closing tag ends the file
    return terminar(t);
}

// Returns nullopt when a character does not fit the declared encoding, and fills `error` if the
// caller gave one; on success `error` is left untouched. The parameter `fecha` hides the helper of
// that name inside this function, which is why the date is formatted by hand below.
std::optional<QByteArray> texto_resumen(const zv::Cursor& filas, const QString& codigo, const QDate& fecha, QString* error) {
    const Fila h{filas, 0};
    const QString pen = atr("currencyID", QStringLiteral("PEN"));
    const QString dia = fecha.isValid() ? fecha.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    Texto x;
    x.linea(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    x.abrir(QStringLiteral("SummaryDocuments"), atr("xmlns", QLatin1String(kNsSummaryDocuments)) + atr("xmlns:cac", kCac) +
                                                    atr("xmlns:cbc", kCbc) + atr("xmlns:ext", kExt) +
                                                    atr("xmlns:sac", QLatin1String(kNsSac)));
    extensiones(x);
    x.hoja(QStringLiteral("cbc:UBLVersionID"), QStringLiteral("2.0"));
    x.hoja(QStringLiteral("cbc:CustomizationID"), QStringLiteral("1.1"));
    x.hoja(QStringLiteral("cbc:ID"), escapar(codigo));
    // Both dates take the same day; an invalid date leaves both elements empty.
    x.hoja(QStringLiteral("cbc:ReferenceDate"), dia);
    x.hoja(QStringLiteral("cbc:IssueDate"), dia);

    // The name goes in as CDATA, so it must be the raw text from t().
    firma(x, h.e("emisor_ruc"), cdata(h.t("emisor_razsocial")));

    x.abrir(QStringLiteral("cac:AccountingSupplierParty"));
    x.hoja(QStringLiteral("cbc:CustomerAssignedAccountID"), h.e("emisor_ruc"));
    x.hoja(QStringLiteral("cbc:AdditionalAccountID"), QStringLiteral("6"));
    x.abrir(QStringLiteral("cac:Party"));
    x.linea(QStringLiteral("<cac:PartyLegalEntity><cbc:RegistrationName>") + cdata(h.t("emisor_razsocial")) +
            QStringLiteral("</cbc:RegistrationName></cac:PartyLegalEntity>"));
    x.cerrar(QStringLiteral("cac:Party"));
    x.cerrar(QStringLiteral("cac:AccountingSupplierParty"));

    for (int i = 0; i < filas.num_filas(); ++i) {
        const Fila l{filas, i};
        // Kept raw because it is compared with "07" and "08" further down, and escaped when
        // written.
        const QString tipo = l.t("tdocumento");
        x.abrir(QStringLiteral("sac:SummaryDocumentsLine"));
        x.hoja(QStringLiteral("cbc:LineID"), QString::number(i + 1));
        x.hoja(QStringLiteral("cbc:DocumentTypeCode"), escapar(tipo));
        x.hoja(QStringLiteral("cbc:ID"), l.e("serie") + u'-' + l.e("numero"));
        x.hoja(QStringLiteral("sac:DocumentSerialID"), l.e("serie"));
        // Start and end carry the same number, so each summary line covers exactly one document.
        x.hoja(QStringLiteral("sac:StartDocumentNumberID"), l.e("numero"));
        x.hoja(QStringLiteral("sac:EndDocumentNumberID"), l.e("numero"));
        x.abrir(QStringLiteral("cac:AccountingCustomerParty"));
        x.hoja(QStringLiteral("cbc:CustomerAssignedAccountID"), l.e("cliente_numdocumento"));
        x.hoja(QStringLiteral("cbc:AdditionalAccountID"), l.e("cliente_tdocumento"));
        x.cerrar(QStringLiteral("cac:AccountingCustomerParty"));
        x.abrir(QStringLiteral("cac:Status"));
        // A row whose estado is 1 gets condition "1"; any other value gets "3".
        x.hoja(QStringLiteral("cbc:ConditionCode"), filas.valor(i, QStringLiteral("estado")).entero() == 1 ? QStringLiteral("1")
                                                                                                          : QStringLiteral("3"));
        x.cerrar(QStringLiteral("cac:Status"));
        x.hoja(QStringLiteral("sac:TotalAmount"), importe(l.n("importe_total")), pen);
        // Three payment blocks are written for each document, in this order, even when an amount
        // is zero. Each pair ties a column to its instruction code, so they must be edited
        // together.
        const std::pair<const char*, const char*> pagos[] = {{"gravadas", "01"}, {"exoneradas", "02"}, {"inafecta", "03"}};
        for (const auto& [columna, instruccion] : pagos) {
            x.abrir(QStringLiteral("sac:BillingPayment"));
            x.hoja(QStringLiteral("cbc:PaidAmount"), importe(l.n(columna)), pen);
            x.hoja(QStringLiteral("cbc:InstructionID"), QLatin1String(instruccion));
            x.cerrar(QStringLiteral("sac:BillingPayment"));
        }
        x.abrir(QStringLiteral("cac:TaxTotal"));
        x.hoja(QStringLiteral("cbc:TaxAmount"), importe(l.n("igv")), pen);
        x.abrir(QStringLiteral("cac:TaxSubtotal"));
        x.hoja(QStringLiteral("cbc:TaxAmount"), importe(l.n("igv")), pen);
        x.abrir(QStringLiteral("cac:TaxCategory"));
        esquema_igv(x);
        x.cerrar(QStringLiteral("cac:TaxCategory"));
        x.cerrar(QStringLiteral("cac:TaxSubtotal"));
        x.cerrar(QStringLiteral("cac:TaxTotal"));
        // Types 07 and 08 also name the document they refer to, so the _ref columns matter for
        // those rows alone.
        if (tipo == QLatin1String("07") || tipo == QLatin1String("08")) {
            x.abrir(QStringLiteral("sac:DocumentReference"));
            x.hoja(QStringLiteral("cbc:ID"), l.e("serie_ref") + u'-' + l.e("correlativo_ref"));
            x.hoja(QStringLiteral("cbc:DocumentTypeCode"), l.e("tdocumento_ref"));
            x.cerrar(QStringLiteral("sac:DocumentReference"));
        }
        x.cerrar(QStringLiteral("sac:SummaryDocumentsLine"));
    }
    x.cerrar(QStringLiteral("SummaryDocuments"));
    // A copy, unlike in the credit note, so the changes below do not touch the Texto.
    QString t = x.texto();
    t.chop(2);  // the root's closing tag ends the file
    // The summary keeps Ó (ISO-8859-1 carries it); the other accented capitals are flattened.
    static const std::pair<char16_t, char16_t> pares[] = {
        {u'Ñ', u'N'}, {u'Ú', u'U'}, {u'Á', u'A'}, {u'É', u'E'}, {u'Í', u'I'}, {u'Ü', u'U'}};
    for (const auto& [de, a] : pares) t.replace(QChar(de), QChar(a));
    // Goes by code points, not UTF-16 units, so a character outside the basic plane is reported
    // once, whole. The euro sign, U+20AC, stops here, and a short code is padded to four digits:
    // 153 is shown as U+0153. Without this check toLatin1() would lose the character without any
    // sign.
    for (const char32_t c : t.toUcs4()) {
        if (c > 0xFF) {
            if (error)
                *error = QStringLiteral("El resumen lleva un carácter que ISO-8859-1 no admite: \"%1\" (U+%2)")
                             .arg(QString::fromUcs4(&c, 1), QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0'));
            return std::nullopt;
        }
    }
    return t.toLatin1();
}

}  // namespace einvoice
