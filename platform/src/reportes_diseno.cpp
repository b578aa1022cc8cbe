/*
 * Turns the XML of a layout into a Diseno, or reports the first mistake found. leer_diseno checks
 * the root, settles paper, margins and font, then hands the bands to a Lector, which reads their
 * elements and splits texts into fragments through leer_plantilla. One Lector serves the whole
 * call: a bad value is replaced by its default but leaves fallo set, and later checks of that flag
 * decide the outcome. Once the bands are read, their heights are tested against the page.
 */
#include "reportes_diseno.h"

#include <QColor>
#include <QRegularExpression>
#include <cstring>
#include <set>

#include "xml.h"
#include "zentavo/contexto.h"

namespace reportes {

using namespace plataforma;

namespace {

// State of one reading. error belongs to the caller and may be null; fallo is never cleared once
// set, so a Lector serves one layout.
struct Lector {
    QString* error;
    bool fallo = false;

    // Only the first failure writes its message; later ones leave it alone. The result is false in
    // every case, so a bool caller can report and leave in one statement.
    bool fallar(const xmlNode* n, const QString& texto) {
        if (!fallo && error) {
            *error = n ? QStringLiteral("línea %1: %2").arg(xmlGetLineNo(n)).arg(texto) : texto;
        }
        fallo = true;
        return false;
    }

    // Every attribute must be one the element knows: a misspelt one would silently do nothing.
    bool atributos(const xmlNode* n, std::initializer_list<const char*> validos) {
        for (xmlAttr* a = n->properties; a; a = a->next) {
            bool ok = false;
            for (const char* v : validos) ok = ok || std::strcmp(reinterpret_cast<const char*>(a->name), v) == 0;
            if (!ok) {
                return fallar(n, QStringLiteral("atributo desconocido \"%1\" en <%2>")
                                     .arg(QString::fromUtf8(reinterpret_cast<const char*>(a->name)),
                                          QString::fromUtf8(reinterpret_cast<const char*>(n->name))));
            }
        }
        return true;
    }

    // A blank or absent attribute gives omision without an error. Text that isn't a number, or a
    // number under -1000 or over 10000, also gives omision but sets fallo, so the caller goes on
    // and must look at fallo before accepting what it built.
    double numero(const xmlNode* n, const char* nombre, double omision) {
        const QString t = xml::atributo(n, nombre).trimmed();
        if (t.isEmpty()) return omision;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || v < -1000 || v > 10000) {
            fallar(n, QStringLiteral("\"%1\" no es una medida válida para %2").arg(t, QString::fromUtf8(nombre)));
            return omision;
        }
        return v;
    }

    bool logico(const xmlNode* n, const char* nombre, bool omision = false) {
        const QString t = xml::atributo(n, nombre).trimmed().toLower();
        if (t.isEmpty()) return omision;
        if (t == QLatin1String("si") || t == QLatin1String("sí") || t == QLatin1String("1") || t == QLatin1String("true"))
            return true;
        if (t == QLatin1String("no") || t == QLatin1String("0") || t == QLatin1String("false")) return false;
        fallar(n, QStringLiteral("\"%1\" debe ser si o no").arg(QString::fromUtf8(nombre)));
        return omision;
    }

    // Returns nothing: a bad value shows only through fallo, which elemento tests when it ends.
    void estilo_texto(const xmlNode* n, Elemento& e) {
        const QString a = xml::atributo(n, "alinear").trimmed().toLower();
        if (a == QLatin1String("derecha")) e.alinear = Alineacion::Derecha;
        else if (a == QLatin1String("centro")) e.alinear = Alineacion::Centro;
        else if (!a.isEmpty() && a != QLatin1String("izquierda")) fallar(n, QStringLiteral("alinear: izquierda, centro o derecha"));
        e.fuente = xml::atributo(n, "fuente").trimmed();
        e.tamano = numero(n, "tamano", 0);
        e.negrita = logico(n, "negrita");
        e.cursiva = logico(n, "cursiva");
        e.subrayado = logico(n, "subrayado");
        e.ajustar = logico(n, "ajustar");
        e.visible_si = xml::atributo(n, "visible_si").trimmed();
    }

    bool elemento(xmlNode* n, Banda& b) {
        Elemento e;
        if (xml::es(n, "texto") || xml::es(n, "campo")) {
            if (!atributos(n, {"x", "y", "ancho", "alto", "alinear", "fuente", "tamano", "negrita", "cursiva",
                               "subrayado", "ajustar", "visible_si", "dato", "formato"})) {
                return false;
            }
            e.tipo = Elemento::Tipo::Texto;
            estilo_texto(n, e);
            if (xml::es(n, "campo")) {
                const QString dato = xml::atributo(n, "dato").trimmed();
                if (dato.isEmpty()) return fallar(n, QStringLiteral("<campo> sin dato"));
                // The whole field is one expression, so dato does not go through leer_plantilla
                // and braces or bars in it are not split here.
                e.piezas.push_back({true, dato, xml::atributo(n, "formato").trimmed()});
            } else if (!leer_plantilla(xml::texto(n), &e.piezas)) {
                return fallar(n, QStringLiteral("llave sin cerrar en el texto"));
            }
        } else if (xml::es(n, "linea")) {
            if (!atributos(n, {"x1", "y1", "x2", "y2", "grosor"})) return false;
            e.tipo = Elemento::Tipo::Linea;
            e.x = numero(n, "x1", 0);
            e.y = numero(n, "y1", 0);
            // The end point is stored as a distance from the start: x1=10 and x2=60 give ancho 50,
            // while x1=60 and x2=10 give -50. A missing x2 takes the start's value, which makes
            // the line vertical; a missing y2 makes it horizontal.
            e.ancho = numero(n, "x2", e.x) - e.x;
            e.alto = numero(n, "y2", e.y) - e.y;
            e.grosor = numero(n, "grosor", 0.2);
            // Added here because a line may have a zero or negative ancho or alto, which the size
            // checks below would refuse.
            b.elementos.push_back(std::move(e));
            return !fallo;
        } else if (xml::es(n, "caja")) {
            if (!atributos(n, {"x", "y", "ancho", "alto", "grosor", "relleno"})) return false;
            e.tipo = Elemento::Tipo::Caja;
            e.grosor = numero(n, "grosor", 0.2);
            e.relleno = xml::atributo(n, "relleno").trimmed();
            if (!e.relleno.isEmpty() && !QColor::isValidColorName(e.relleno))
                return fallar(n, QStringLiteral("color de relleno no válido"));
        } else if (xml::es(n, "imagen")) {
            if (!atributos(n, {"x", "y", "ancho", "alto", "archivo", "proporcional"})) return false;
            e.tipo = Elemento::Tipo::Imagen;
            e.proporcional = logico(n, "proporcional", true);
            const QString archivo = xml::atributo(n, "archivo").trimmed();
            if (archivo.isEmpty()) return fallar(n, QStringLiteral("<imagen> sin archivo"));
            // A missing picture leaves its place empty rather than stopping a voucher.
            if (!e.imagen.load(zv::ruta_programa(archivo)))
                qWarning("Reporte: no se pudo leer la imagen %s", qUtf8Printable(archivo));
        } else {
            return fallar(n, QStringLiteral("elemento desconocido <%1>")
                                 .arg(QString::fromUtf8(reinterpret_cast<const char*>(n->name))));
        }
        e.x = numero(n, "x", 0);
        e.y = numero(n, "y", 0);
        e.ancho = numero(n, "ancho", 0);
        e.alto = numero(n, "alto", 0);
        // Boxes and pictures need both measures. A text needs only its width: without a positive
        // alto it gets 5 mm.
        if (e.tipo != Elemento::Tipo::Texto && (e.ancho <= 0 || e.alto <= 0))
            return fallar(n, QStringLiteral("ancho y alto deben ser mayores que cero"));
        if (e.tipo == Elemento::Tipo::Texto && e.ancho <= 0)
            return fallar(n, QStringLiteral("un texto necesita su ancho"));
        if (e.tipo == Elemento::Tipo::Texto && e.alto <= 0) e.alto = 5;
        b.elementos.push_back(std::move(e));
        return !fallo;
    }

    bool banda(xmlNode* n, Banda& b) {
        if (!atributos(n, {"alto"})) return false;
        if (b.presente) return fallar(n, QStringLiteral("banda repetida"));
        // Set before the contents are read, so a second band of the same kind is refused even if
        // the first was empty.
        b.presente = true;
        b.alto = numero(n, "alto", 0);
        if (b.alto < 0) return fallar(n, QStringLiteral("alto negativo"));
        for (xmlNode* h : xml::hijos(n))
            if (!elemento(h, b)) return false;
        return !fallo;
    }
};

// Gives width and height in millimetres; no text means A4. The text is lowercased first, so
// "80X200" matches the custom form and gives 80 by 200, while "10x50" fails because each side must
// be between 20 and 2000.
QSizeF papel(const QString& t, bool* ok) {
    *ok = true;
    const QString p = t.trimmed().toLower();
    if (p.isEmpty() || p == QLatin1String("a4")) return {210, 297};
    if (p == QLatin1String("a5")) return {148, 210};
    if (p == QLatin1String("media")) return {210, 148.5};  // half of an A4 sheet, across
    if (p == QLatin1String("carta")) return {215.9, 279.4};
    if (p == QLatin1String("oficio")) return {215.9, 330.2};
    auto m = QRegularExpression(QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$")).match(p);
    if (m.hasMatch()) {
        const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
        if (w >= 20 && h >= 20 && w <= 2000 && h <= 2000) return {w, h};
    }
    *ok = false;
    return {};
}

}  // namespace

// Walks the text once, gathering plain characters in literal and adding them as a fragment when an
// expression starts or the text ends. "Total {importe|0.00}" gives the literal "Total " and the
// expression importe with format 0.00. Empty text gives no fragments and succeeds; after false,
// piezas may hold fragments from before the unclosed brace.
bool leer_plantilla(const QString& texto, std::vector<Pieza>* piezas) {
    piezas->clear();
    QString literal;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // Doubled braces have to be tested before single ones. In "{{{a}}}" the first two give a
        // literal {, the third opens the expression a, and the last two give a literal }.
        if (c == u'{' && i + 1 < texto.size() && texto[i + 1] == u'{') {
            literal += u'{';
            ++i;
        } else if (c == u'}' && i + 1 < texto.size() && texto[i + 1] == u'}') {
            literal += u'}';
            ++i;
        } else if (c == u'{') {
            const int fin = texto.indexOf(u'}', i + 1);
            if (fin < 0) return false;
            if (!literal.isEmpty()) piezas->push_back({false, literal, {}});
            literal.clear();
            const QString expr = texto.mid(i + 1, fin - i - 1);
            // Only the first bar splits: "a|b|c" has data "a" and format "b|c".
            const int barra = expr.indexOf(u'|');
            piezas->push_back({true, (barra < 0 ? expr : expr.left(barra)).trimmed(),
                               barra < 0 ? QString() : expr.mid(barra + 1).trimmed()});
            // Leaves i on the closing brace; the loop's own step moves past it.
            i = fin;
        } else {
            literal += c;
        }
    }
    if (!literal.isEmpty()) piezas->push_back({false, literal, {}});
    return true;
}

// d is reset only once the root has passed its first checks, so an earlier failure leaves it
// untouched. A later one leaves it partly filled, not fit for use.
bool leer_diseno(const QByteArray& texto, Diseno* d, QString* error) {
    Lector l{error};
    xml::Doc doc = xml::parsear(texto);
    xmlNode* raiz = xml::raiz(doc.get());
    if (!raiz) return l.fallar(nullptr, QStringLiteral("el diseño no es XML válido"));
    if (!xml::es(raiz, "reporte")) return l.fallar(raiz, QStringLiteral("se esperaba <reporte>"));
    if (!l.atributos(raiz, {"nombre", "cursor", "papel", "orientacion", "margenes", "fuente", "tamano"})) return false;
    *d = Diseno{};
    d->nombre = xml::atributo(raiz, "nombre").trimmed();
    d->cursor = xml::atributo(raiz, "cursor").trimmed();
    bool ok = false;
    d->papel = papel(xml::atributo(raiz, "papel"), &ok);
    if (!ok) return l.fallar(raiz, QStringLiteral("papel: A4, A5, media, carta, oficio o ANCHOxALTO en mm"));
    const QString orientacion = xml::atributo(raiz, "orientacion").trimmed().toLower();
    if (orientacion == QLatin1String("horizontal")) {
        // Sides are swapped only when the sheet is taller than wide: A4 becomes 297 by 210, but
        // media, 210 by 148.5, already lies across and stays.
        if (d->papel.height() > d->papel.width()) d->papel.transpose();
    } else if (!orientacion.isEmpty() && orientacion != QLatin1String("vertical"))
        return l.fallar(raiz, QStringLiteral("orientacion: vertical u horizontal"));
    const QString margenes = xml::atributo(raiz, "margenes").trimmed();
    if (!margenes.isEmpty()) {
        // The order is left, top, right, bottom, each from 0 to 100 mm. "10" sets the four sides;
        // "10,15,10,20" gives top 15 and bottom 20; the gap in "10,,10,10" fails as a number.
        const QStringList m = margenes.split(u',');
        std::vector<double> v;
        for (const QString& x : m) {
            bool okm = false;
            v.push_back(x.trimmed().toDouble(&okm));
            if (!okm || v.back() < 0 || v.back() > 100) return l.fallar(raiz, QStringLiteral("margenes no válidos"));
        }
        if (v.size() == 1) v = {v[0], v[0], v[0], v[0]};
        if (v.size() != 4) return l.fallar(raiz, QStringLiteral("margenes: uno o cuatro valores (izq,sup,der,inf)"));
        d->margen_izq = v[0];
        d->margen_sup = v[1];
        d->margen_der = v[2];
        d->margen_inf = v[3];
    }
    if (!xml::atributo(raiz, "fuente").trimmed().isEmpty()) d->fuente = xml::atributo(raiz, "fuente").trimmed();
    // A bad number comes back as 9 and passes the next test; fallo still makes the reading fail,
    // in the band loop or at the final return.
    d->tamano = l.numero(raiz, "tamano", 9);
    if (d->tamano <= 0) return l.fallar(raiz, QStringLiteral("tamano debe ser mayor que cero"));

    for (xmlNode* n : xml::hijos(raiz)) {
        if (xml::es(n, "titulo")) l.banda(n, d->titulo);
        else if (xml::es(n, "encabezado_pagina")) l.banda(n, d->encabezado_pagina);
        else if (xml::es(n, "detalle")) l.banda(n, d->detalle);
        else if (xml::es(n, "resumen")) l.banda(n, d->resumen);
        else if (xml::es(n, "pie_pagina")) l.banda(n, d->pie_pagina);
        else if (xml::es(n, "grupo")) {
            if (!l.atributos(n, {"por", "nueva_pagina"})) return false;
            Grupo g;
            for (const QString& c : xml::atributo(n, "por").split(u',', Qt::SkipEmptyParts)) g.por << c.trimmed();
            if (g.por.isEmpty()) return l.fallar(n, QStringLiteral("<grupo> sin columnas en por"));
            g.nueva_pagina = l.logico(n, "nueva_pagina");
            for (xmlNode* h : xml::hijos(n)) {
                if (xml::es(h, "encabezado")) l.banda(h, g.encabezado);
                else if (xml::es(h, "pie")) l.banda(h, g.pie);
                else l.fallar(h, QStringLiteral("dentro de <grupo> solo van <encabezado> y <pie>"));
            }
            d->grupos.push_back(std::move(g));
        } else {
            l.fallar(n, QStringLiteral("banda desconocida <%1>").arg(QString::fromUtf8(reinterpret_cast<const char*>(n->name))));
        }
        // The results of banda are ignored above; this check stops the reading at the first child
        // with an error.
        if (l.fallo) return false;
    }
    // A band shares its page with the page header and footer, so together they must fit between
    // the margins. A4 upright with margins of 10 leaves 277 mm; a header of 20 and a footer of 10
    // leave 247 for the tallest band. Declared heights are compared, not those after a text has
    // wrapped.
    const double util = d->papel.height() - d->margen_sup - d->margen_inf;
    const double fijas = d->encabezado_pagina.alto + d->pie_pagina.alto;
    for (const Banda* b : {&d->titulo, &d->detalle, &d->resumen}) {
        if (b->alto + fijas > util) return l.fallar(raiz, QStringLiteral("una banda no cabe en la página"));
    }
    for (const Grupo& g : d->grupos) {
        if (g.encabezado.alto + fijas > util || g.pie.alto + fijas > util)
            return l.fallar(raiz, QStringLiteral("una banda no cabe en la página"));
    }
    return !l.fallo;
}

}  // namespace reportes
