// Reading a sheet back for imports: values as the file holds them, without a spreadsheet program.
#include <QHash>

#include "excel_comun.h"
#include "paquete.h"
#include "plataforma/excel.h"
#include "xml.h"

namespace excel {

using namespace plataforma;

namespace {

// The valor methods return references, so the value for an absent cell has to outlive the call.
const zv::Valor& nulo() {
    static const zv::Valor v;
    return v;
}

// The text of a string item: its own <t>, or the runs' <t>, leaving out phonetic readings.
QString texto_cadena(xmlNode* si) {
    QString r;
    // Phonetic readings are neither t nor r elements, so they drop out here. Runs holding "Ho" and
    // "la" give "Hola".
    for (xmlNode* h : xml::hijos(si)) {
        if (xml::es(h, "t")) r += xml::texto(h);
        if (xml::es(h, "r")) r += xml::texto(xml::hijo(h, "t"));
    }
    return r;
}

// Numbers as written ("1234.5", "1.5E-3", "-2E+5"), exactly; nullopt for anything else.
std::optional<zv::Decimal> numero(const QString& texto) {
    const QString t = texto.trimmed();
    const int e = t.indexOf(u'E', 0, Qt::CaseInsensitive);
    if (e < 0) return zv::Decimal::desde_texto(t);
    auto mantisa = zv::Decimal::desde_texto(t.left(e));
    bool ok = false;
    const int exp = t.mid(e + 1).toInt(&ok);
    // The limit on the exponent also bounds the loops below.
    if (!mantisa || !ok || exp > 26) return std::nullopt;
    if (exp < -20) return zv::Decimal();  // below the ten places held
    // Only one of the two loops runs. "1.5E-3" starts at 1.5 and is divided by ten three times:
    // 0.0015.
    zv::Decimal r = *mantisa;
    for (int i = 0; i < exp; ++i) r *= zv::Decimal(10);
    for (int i = 0; i > exp; --i) r /= zv::Decimal(10);
    return r;
}

// "FF156082" or "156082" -> the colour; nullopt for theme and indexed colours.
std::optional<QColor> color_rgb(const xmlNode* n) {
    if (!n) return std::nullopt;
    const QString rgb = xml::atributo(n, "rgb");
    if (rgb.size() != 8 && rgb.size() != 6) return std::nullopt;
    // Eight digits start with the alpha value, which right(6) drops.
    const QColor c(u'#' + rgb.right(6));
    if (!c.isValid()) return std::nullopt;
    return c;
}

// Built-in formats have no code in the file, so the common ones are listed here. Other ids read as
// "General", which affects only the described look: es_formato_fecha decides separately what is a
// date.
QString codigo_integrado(int id) {
    static const QHash<int, QString> codigos{
        {0, QStringLiteral("General")}, {1, QStringLiteral("0")},        {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},   {4, QStringLiteral("#,##0.00")}, {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},  {14, QStringLiteral("mm-dd-yy")}, {22, QStringLiteral("m/d/yy h:mm")},
        {49, QStringLiteral("@")}};
    return codigos.value(id, QStringLiteral("General"));
}

// The look of each cell style of styles.xml, in cellXfs order.
std::vector<EstiloCelda> leer_estilos(xmlNode* raiz) {
    QHash<int, QString> codigos;
    for (xmlNode* f : xml::hijos(xml::hijo(raiz, "numFmts"), "numFmt"))
        codigos[xml::atributo(f, "numFmtId").toInt()] = xml::atributo(f, "formatCode");
    const auto fuentes = xml::hijos(xml::hijo(raiz, "fonts"), "font");
    const auto rellenos = xml::hijos(xml::hijo(raiz, "fills"), "fill");
    const auto bordes = xml::hijos(xml::hijo(raiz, "borders"), "border");
    // An xf refers to fonts, fills and borders by position. An index outside the list gives null,
    // and the caller then leaves those fields at their defaults.
    auto de = [](const std::vector<xmlNode*>& lista, const xmlNode* xf, const char* atributo) -> xmlNode* {
        bool ok = false;
        int i = xml::atributo(xf, atributo).toInt(&ok);
        if (!ok) i = 0;  // an xf without the attribute takes the first of the list
        return i >= 0 && i < static_cast<int>(lista.size()) ? lista[static_cast<size_t>(i)] : nullptr;
    };
    // <b/> and <b val="1"/> are on, <b val="0"/> off.
    auto activo = [](xmlNode* fuente, const char* nombre) {
        xmlNode* n = xml::hijo(fuente, nombre);
        if (!n) return false;
        const QString v = xml::atributo(n, "val");
        return v.isEmpty() || v == QLatin1String("1") || v == QLatin1String("true");
    };
    std::vector<EstiloCelda> r;
    for (xmlNode* xf : xml::hijos(xml::hijo(raiz, "cellXfs"), "xf")) {
        EstiloCelda e;
        if (xmlNode* fuente = de(fuentes, xf, "fontId")) {
            e.negrita = activo(fuente, "b");
            e.cursiva = activo(fuente, "i");
            e.tamano = xml::atributo(xml::hijo(fuente, "sz"), "val").toDouble();
            e.color = color_rgb(xml::hijo(fuente, "color"));
        }
        if (xmlNode* relleno = de(rellenos, xf, "fillId")) {
            xmlNode* patron = xml::hijo(relleno, "patternFill");
            // In a solid fill the visible colour is fgColor. Other patterns leave relleno unset.
            if (xml::atributo(patron, "patternType") == QLatin1String("solid")) e.relleno = color_rgb(xml::hijo(patron, "fgColor"));
        }
        if (xmlNode* borde = de(bordes, xf, "borderId")) {
            QStringList lados;
            for (const char* lado : {"left", "right", "top", "bottom"}) lados << xml::atributo(xml::hijo(borde, lado), "style");
            // One style is reported only if the four sides agree: four times "thin" gives "thin",
            // three "thin" and one "medium" leave borde as it was.
            if (lados.count(lados.first()) == 4 && lados.first() != QLatin1String("none")) e.borde = lados.first();
        }
        const int id = xml::atributo(xf, "numFmtId").toInt();
        // A code defined in the file wins over the built-in table.
        e.numero = codigos.contains(id) ? codigos.value(id) : codigo_integrado(id);
        static const QHash<QString, QString> horizontal{{QStringLiteral("left"), QStringLiteral("izquierda")},
                                                       {QStringLiteral("center"), QStringLiteral("centro")},
                                                       {QStringLiteral("right"), QStringLiteral("derecha")}};
        // Alignments outside the table, such as "justify", give an empty text.
        e.alinear = horizontal.value(xml::atributo(xml::hijo(xf, "alignment"), "horizontal"));
        static const QHash<QString, QString> vertical{{QStringLiteral("top"), QStringLiteral("arriba")},
                                                     {QStringLiteral("center"), QStringLiteral("centro")},
                                                     {QStringLiteral("bottom"), QStringLiteral("abajo")}};
        e.vertical = vertical.value(xml::atributo(xml::hijo(xf, "alignment"), "vertical"));
        // One entry per xf, none skipped, because a cell's s attribute is the position in this
        // list.
        r.push_back(std::move(e));
    }
    return r;
}

}  // namespace

// Cells without an entry of their own get the sheet's default look. The map holds positions in
// estilos_, not pointers, so the list can grow.
const EstiloCelda& Hoja::estilo(int fila, int columna) const {
    auto it = estilo_de_.find({fila, columna});
    return it == estilo_de_.end() ? omision_ : estilos_[it->second];
}

const EstiloCelda& Hoja::estilo(const QString& dir) const {
    int f = 0, c = 0;
    if (!leer_direccion(dir, &f, &c)) return omision_;
    return estilo(f, c);
}

std::optional<double> Hoja::ancho_columna(int columna) const {
    auto it = anchos_.find(columna);
    if (it == anchos_.end()) return std::nullopt;
    return it->second;
}

// Stores each distinct look once and lets cells share it by index.
void Hoja::set_estilo(int fila, int columna, EstiloCelda e) {
    // A sheet has few distinct looks; the one set last is the likeliest.
    size_t i = estilos_.size();
    // This is the entry with the highest row and column; when leer_hoja fills a sheet in row
    // order, that is the cell before. Equal neighbours thus skip the search below.
    const auto ultimo = estilo_de_.empty() ? estilos_.size() : estilo_de_.rbegin()->second;
    if (ultimo < estilos_.size() && estilos_[ultimo] == e) {
        i = ultimo;
    } else {
        for (size_t k = 0; k < estilos_.size(); ++k)
            if (estilos_[k] == e) { i = k; break; }
    }
    // e is moved only here, after the last comparison that needs it.
    if (i == estilos_.size()) estilos_.push_back(std::move(e));
    estilo_de_[{fila, columna}] = i;
}

void Hoja::set_estilo_omision(EstiloCelda e) { omision_ = std::move(e); }

void Hoja::set_ancho_columna(int columna, double ancho) { anchos_[columna] = ancho; }

// An absent cell and a cell holding null look the same to the caller.
const zv::Valor& Hoja::valor(int fila, int columna) const {
    auto it = celdas_.find({fila, columna});
    return it == celdas_.end() ? nulo() : it->second;
}

const zv::Valor& Hoja::valor(const QString& dir) const {
    int f = 0, c = 0;
    if (!leer_direccion(dir, &f, &c)) return nulo();
    return valor(f, c);
}

// Keys are ordered by row first, so the last key has the highest row. An empty sheet gives 0.
int Hoja::ultima_fila() const { return celdas_.empty() ? 0 : celdas_.rbegin()->first.first; }

// Has to visit each cell, since the last key need not have the highest column: with cells (1, 9)
// and (2, 3) the answer is 9.
int Hoja::ultima_columna() const {
    int r = 0;
    for (const auto& [pos, v] : celdas_) r = std::max(r, pos.second);
    return r;
}

// Unlike ultima_fila, this passes over nulls and text made only of spaces, so padding below a
// table does not count as data.
int Hoja::ultima_fila_con_valor(int columna) const {
    int r = 0;
    for (const auto& [pos, v] : celdas_) {
        if (pos.second != columna || v.es_nulo()) continue;
        if (v.es_texto() && v.texto().trimmed().isEmpty()) continue;
        r = std::max(r, pos.first);
    }
    return r;
}

void Hoja::set(int fila, int columna, zv::Valor v) { celdas_[{fila, columna}] = std::move(v); }

// Loads the shared strings and styles first, because the cells refer to both by index, then the
// column widths, the cells and the merged ranges. On failure it returns nullopt and, if error is
// given, the reason.
std::optional<Hoja> leer_hoja(const QString& ruta, const QString& nombre, QString* error) {
    QString err;
    auto fallar = [&](const QString& e) -> std::optional<Hoja> {
        if (error) *error = e;
        return std::nullopt;
    };
    Paquete pkg;
    if (!pkg.abrir(ruta, true)) return fallar(pkg.error());
    auto est = excel_comun::leer_estructura(pkg, &err);
    if (!est) return fallar(err);

    // An empty name means the active sheet, whose index leer_estructura has already checked. A
    // given name is compared without regard to case or outer spaces.
    int indice = est->activa;
    if (!nombre.trimmed().isEmpty()) {
        indice = -1;
        for (size_t i = 0; i < est->hojas.size(); ++i)
            if (est->hojas[i].nombre.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) indice = static_cast<int>(i);
        if (indice < 0) return fallar(QStringLiteral("No existe la hoja %1").arg(nombre));
    }
    const auto& info = est->hojas[static_cast<size_t>(indice)];

    // Cells of type "s" hold a position in this list, so each item is kept, even an empty one.
    std::vector<QString> cadenas;
    if (!est->parte_cadenas.isEmpty()) {
        if (auto datos = pkg.leer(est->parte_cadenas)) {
            xml::Doc doc = xml::parsear(*datos);
            for (xmlNode* si : xml::hijos(xml::raiz(doc.get()), "si")) cadenas.push_back(texto_cadena(si));
        }
    }
    // Which cell styles show dates, and how each looks.
    std::vector<bool> estilo_fecha;
    // Runs parallel to estilo_fecha: both have one entry per xf, in the same order.
    std::vector<EstiloCelda> estilos;
    if (!est->parte_estilos.isEmpty()) {
        if (auto datos = pkg.leer(est->parte_estilos)) {
            xml::Doc doc = xml::parsear(*datos);
            xmlNode* raiz = xml::raiz(doc.get());
            QHash<int, QString> codigos;
            for (xmlNode* f : xml::hijos(xml::hijo(raiz, "numFmts"), "numFmt"))
                codigos[xml::atributo(f, "numFmtId").toInt()] = xml::atributo(f, "formatCode");
            for (xmlNode* x : xml::hijos(xml::hijo(raiz, "cellXfs"), "xf")) {
                const int id = xml::atributo(x, "numFmtId").toInt();
                estilo_fecha.push_back(excel_comun::es_formato_fecha(id, codigos.value(id)));
            }
            estilos = leer_estilos(raiz);
        }
    }

    auto datos = pkg.leer(info.parte);
    xml::Doc doc = datos ? xml::parsear(*datos) : nullptr;
    if (!doc) return fallar(QStringLiteral("La hoja %1 no se puede leer").arg(info.nombre));

    Hoja hoja;
    hoja.nombre = info.nombre;
    // The first xf is the look of cells that name no style.
    if (!estilos.empty()) hoja.set_estilo_omision(estilos.front());
    for (xmlNode* col : xml::hijos(xml::hijo(xml::raiz(doc.get()), "cols"), "col")) {
        bool ok = false;
        const double ancho = xml::atributo(col, "width").toDouble(&ok);
        if (!ok) continue;
        // One col element can cover a range of columns. Limiting it to 1 to 16384 bounds the loop
        // whatever the file says.
        const int max = std::min(xml::atributo(col, "max").toInt(), 16384);
        for (int c = std::max(1, xml::atributo(col, "min").toInt()); c <= max; ++c) hoja.set_ancho_columna(c, ancho);
    }
    // The r attribute of rows and cells is optional; without it, the position is one past the
    // previous. After row 5, a row without r is row 6.
    int fila_implicita = 0;
    for (xmlNode* row : xml::hijos(xml::hijo(xml::raiz(doc.get()), "sheetData"), "row")) {
        bool ok = false;
        int fila = xml::atributo(row, "r").toInt(&ok);
        if (!ok) fila = fila_implicita + 1;
        fila_implicita = fila;
        int col_implicita = 0;
        for (xmlNode* c : xml::hijos(row, "c")) {
            const QString ref = xml::atributo(c, "r");
            int col = ref.isEmpty() ? col_implicita + 1 : excel_comun::columna_de_referencia(ref);
            // A reference without a usable column counts as if it were missing.
            if (col <= 0) col = col_implicita + 1;
            col_implicita = col;
            bool con_estilo = false;
            // Without the attribute s is 0, so the date test further down uses the first style.
            const int s = xml::atributo(c, "s").toInt(&con_estilo);
            // Style 0 is not stored, because set_estilo_omision already covers it.
            if (con_estilo && s > 0 && s < static_cast<int>(estilos.size())) hoja.set_estilo(fila, col, estilos[static_cast<size_t>(s)]);
            // The formula is kept beside the value; what goes into the cell is the result saved in
            // v.
            if (xmlNode* f = xml::hijo(c, "f")) hoja.formulas[{fila, col}] = xml::texto(f);
            const QString t = xml::atributo(c, "t");
            const QString v = xml::texto(xml::hijo(c, "v"));
            zv::Valor valor;
            if (t == QLatin1String("s")) {
                bool ok_i = false;
                const int i = v.trimmed().toInt(&ok_i);
                // An index outside the list leaves the value null, and the cell is then not
                // stored.
                if (ok_i && i >= 0 && i < static_cast<int>(cadenas.size())) valor = cadenas[static_cast<size_t>(i)];
            } else if (t == QLatin1String("inlineStr")) {
                valor = texto_cadena(xml::hijo(c, "is"));
            } else if (t == QLatin1String("str") || t == QLatin1String("e")) {
                // Formula texts and errors are kept as text, so "#N/A" arrives as those
                // characters.
                valor = v;
            } else if (t == QLatin1String("b")) {
                valor = zv::Valor(v.trimmed() == QLatin1String("1") ? 1 : 0);
            } else if (t == QLatin1String("d")) {
                // The first ten characters are the date: "2024-03-05T10:30:00" gives 5 March 2024
                // without the time.
                const QDate f = QDate::fromString(v.left(10), Qt::ISODate);
                if (f.isValid()) valor = f;
            } else if (!v.isEmpty()) {
                if (auto n = numero(v)) {
                    if (s >= 0 && s < static_cast<int>(estilo_fecha.size()) && estilo_fecha[static_cast<size_t>(s)]) {
                        // The whole part counts days and the fraction is the time of day: 45292.75
                        // is 2024-01-01 plus 0.75 * 86400 = 64800 seconds, 18:00.
                        const QDate f = excel_comun::fecha_de_serial(n->a_entero(), est->fecha1904);
                        // Rounding is needed because a third of a day is stored inexactly:
                        // 0.3333333333 * 86400 is just under 28800, and would otherwise show as
                        // 07:59:59.
                        const long long segundos = (n->fraccion() * zv::Decimal(86400)).redondear(0).a_entero();
                        // A serial without a time becomes a plain date, not midnight.
                        if (segundos > 0) valor = QDateTime(f, QTime(0, 0).addSecs(static_cast<int>(segundos)));
                        else valor = f;
                    } else {
                        valor = *n;
                    }
                } else {
                    // Content that does not parse as a number is kept as text, not lost.
                    valor = v;
                }
            }
            // Cells with only a style or a formula get no value entry, so they do not extend
            // ultima_fila.
            if (!valor.es_nulo()) hoja.set(fila, col, std::move(valor));
        }
    }
    for (xmlNode* m : xml::hijos(xml::hijo(xml::raiz(doc.get()), "mergeCells"), "mergeCell"))
        hoja.combinadas << xml::atributo(m, "ref");
    if (xmlNode* vista = xml::hijo(xml::hijo(xml::raiz(doc.get()), "sheetViews"), "sheetView")) {
        const auto selecciones = xml::hijos(vista, "selection");
        // A view split into panes can have one selection per pane; the last one listed is taken.
        if (!selecciones.empty()) hoja.celda_activa = xml::atributo(selecciones.back(), "activeCell");
    }
    return hoja;
}

}  // namespace excel
