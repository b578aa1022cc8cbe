// Lays a layout's bands out over the rows of a cursor, page by page, and paints the pages.
// Two steps: the layout step evaluates every text (sums, counts, page numbers) and places the bands;
// the painting step draws them, filling in the page count, which is known only at the end.
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <set>

#include "plataforma/reportes.h"
#include "reportes_diseno.h"
#include "zentavo/contexto.h"
#include "zentavo/sistema.h"

namespace reportes {

namespace {

// Stands for the page count inside an evaluated text until the last page is known.
const QChar kTotalPaginas(0xE000);

// Capture 1 is the function, 2 the column and 3 the scope, with the spaces around them left out:
// "suma( Total , grupo )" gives "suma", "Total" and "grupo". The column may be empty, as in
// "cuenta()", and so may the scope; evaluar then picks the scope from the band.
const QRegularExpression& re_agregado() {
    static const QRegularExpression re(
        QStringLiteral("^(suma|cuenta)\\(\\s*([^,\\)]*?)\\s*(?:,\\s*(reporte|grupo|pagina)\\s*)?\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

}  // namespace

// cargar_texto checks each expression's format here, so a layout with an unknown one is refused at
// load instead of surfacing while printing. A name added to formatear has to be added here too.
bool formato_valido(const QString& f) {
    static const QStringList simples{
        QString(),        QStringLiteral("monto"),       QStringLiteral("entero"),     QStringLiteral("fecha"),
        QStringLiteral("fechahora"), QStringLiteral("hora"), QStringLiteral("letras"), QStringLiteral("letras_simple"),
        QStringLiteral("fecha_larga"), QStringLiteral("mayusculas"), QStringLiteral("minusculas"),
        QStringLiteral("recortar"), QStringLiteral("numero")};
    if (simples.contains(f.toLower())) return true;
    static const QRegularExpression con_n(QStringLiteral("^(numero|miles|ceros):(\\d{1,2})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    auto m = con_n.match(f);
    // The digit count may reach 10 for "numero" and "miles" and 20 for "ceros": "miles:10" and
    // "ceros:20" pass, "miles:11" and "ceros:21" do not.
    return m.hasMatch() && m.captured(2).toInt() <= 10 + (m.captured(1).toLower() == QLatin1String("ceros") ? 10 : 0);
}

QString formatear(const zv::Valor& v, const QString& formato) {
    const QString f = formato.toLower();
    if (f.isEmpty()) return v.mostrar();
    if (f == QLatin1String("recortar")) return v.mostrar().trimmed();
    if (f == QLatin1String("mayusculas")) return v.mostrar().toUpper();
    if (f == QLatin1String("minusculas")) return v.mostrar().toLower();
    // A null or an empty date prints as blank in the three date formats, before any of them is
    // applied.
    if (f == QLatin1String("fecha") || f == QLatin1String("fechahora") || f == QLatin1String("fecha_larga")) {
        if (v.es_nulo()) return QString();
        const QDate d = v.fecha();
        if (zv::es_fecha_vacia(d)) return QString();
        if (f == QLatin1String("fecha")) return d.toString(QStringLiteral("dd/MM/yyyy"));
        if (f == QLatin1String("fechahora")) return v.fecha_hora().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        return procedimientos::Sistema().fecha_larga(d);
    }
    // Tested before the null check below, so a value that is not a date with time goes through
    // mostrar, nulls included.
    if (f == QLatin1String("hora")) {
        if (v.es_fecha_hora()) return v.fecha_hora().toString(QStringLiteral("HH:mm"));
        return v.mostrar();
    }
    // Number formats: a null shows blank, anything else is read as a number.
    if (v.es_nulo()) return QString();
    const zv::Decimal n = v.numero();
    if (f == QLatin1String("monto")) return n.texto_miles(2);
    if (f == QLatin1String("numero")) return n.texto(2);
    if (f == QLatin1String("entero")) return n.texto(0);
    if (f == QLatin1String("letras")) return procedimientos::Sistema().numero_a_letra(n);
    if (f == QLatin1String("letras_simple")) return procedimientos::Sistema().numero_a_letra(n, true);
    // The formats left carry a digit count after the colon: "miles:3" splits into "miles" and 3.
    const int dos_puntos = f.indexOf(u':');
    const QString clase = f.left(dos_puntos);
    const int cifras = f.mid(dos_puntos + 1).toInt();
    if (clase == QLatin1String("numero")) return n.texto(cifras);
    if (clase == QLatin1String("miles")) return n.texto_miles(cifras);
    if (clase == QLatin1String("ceros")) {
        // The sign stays outside the padding, so -42 with "ceros:5" gives "-00042". A number with
        // more digits than asked keeps them all, since rightJustified does not cut.
        const QString t = n.abs().texto(0);
        return (n.negativo() ? QStringLiteral("-") : QString()) + t.rightJustified(cifras, u'0');
    }
    return v.mostrar();
}

namespace {

// Running count and sums for one scope: the whole report, the current page or one group level. A
// column with no entry yet reads as zero.
struct Acumulado {
    QHash<QString, zv::Decimal> sumas;  // by column, lower case
    int cuenta = 0;
    void reiniciar() {
        sumas.clear();
        cuenta = 0;
    }
};

// One element placed on a page, with its text already evaluated. It points into the Diseno, which
// must therefore outlive the pages and stay unchanged until they are painted.
struct Dibujo {
    const Elemento* e;
    double x, y, alto;  // mm on the page; alto may have grown for wrapped text
    QString texto;
};

// Measuring and painting both take their font from here; if they differed, wrapped text would not
// fit the height reserved for it. An element without its own font or size takes the layout's.
QFont fuente_de(const Diseno& d, const Elemento& e) {
    QFont f(e.fuente.isEmpty() ? d.fuente : e.fuente);
    f.setPointSizeF(e.tamano > 0 ? e.tamano : d.tamano);
    f.setBold(e.negrita);
    f.setItalic(e.cursiva);
    f.setUnderline(e.subrayado);
    // No ligatures: "fi" stays two letters, so a PDF's text reads and searches as printed.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Walks the cursor once and turns bands into pages of Dibujo. Its counters and finished pages are
// never reset, so each run needs a new object.
class Maquetador {
public:
    Maquetador(const Diseno& d, const zv::Cursor& c, const Globales& g, QPaintDevice& dev)
        : d_(d), c_(c), g_(g), dev_(dev), grupos_(d.grupos.size()) {
        // Collects, in lower case, the columns that aggregates in the texts name, so acumular adds
        // up just those for each row.
        for (const Banda* b : bandas()) {
            for (const Elemento& e : b->elementos) {
                for (const Pieza& p : e.piezas) {
                    auto m = re_agregado().match(p.texto);
                    if (m.hasMatch() && !m.captured(2).isEmpty()) columnas_suma_.insert(m.captured(2).toLower());
                }
            }
        }
    }

    std::vector<std::vector<Dibujo>> maquetar() {
        // The title opens the first page, above its page header.
        nueva_pagina(false);
        // Row -1 stands for "no row" throughout this class, as when the cursor is empty.
        colocar(d_.titulo, c_.vacio() ? -1 : 0, Ambito::Reporte);
        if (d_.encabezado_pagina.presente) {
            fila_actual_ = c_.vacio() ? -1 : 0;
            ubicar(d_.encabezado_pagina, fila_actual_, Ambito::Pagina, -1);
            // With a title above it the page already has content, so a band that does not fit may
            // move to the next page. Without one the page still counts as fresh.
            al_inicio_ = !d_.titulo.presente;
        }
        const int n = c_.num_filas();
        const int ng = static_cast<int>(d_.grupos.size());
        for (int i = 0; i < n; ++i) {
            // desde is the outermost group level that changes at this row. Row 0 opens every
            // level; a row where no key changes keeps desde at ng, so no group closes or opens.
            int desde = i == 0 ? 0 : ng;
            for (int k = 0; i > 0 && k < ng; ++k) {
                if (clave(k, i) != clave(k, i - 1)) {
                    desde = k;
                    break;
                }
            }
            // Feet close from the innermost level outwards, on the last row of the ended group and
            // before the totals are reset. With two levels, a change in level 0 prints feet 1 and
            // 0, then headers 0 and 1; a change in level 1 alone touches just level 1.
            for (int k = ng - 1; i > 0 && k >= desde; --k) colocar(d_.grupos[k].pie, i - 1, Ambito::Grupo, k);
            for (int k = desde; k < ng; ++k) {
                // Must come after the foot has read these totals and before this row is added to
                // them.
                grupos_[k].reiniciar();
                // One counter serves all levels. Opening a level also opens those inside it, so it
                // counts the rows of the innermost group.
                fila_grupo_ = 0;
                // A page that is still fresh is used as it is, which avoids leaving an empty one
                // behind.
                if (d_.grupos[k].nueva_pagina && i > 0 && !al_inicio_) salto();
                colocar(d_.grupos[k].encabezado, i, Ambito::Grupo, k);
            }
            // The row is added by a callback that colocar runs after a possible page break and
            // before evaluating the band. The closing page's foot thus leaves this row out, while
            // the row's own running totals include it and its #fila starts at 1.
            colocar(d_.detalle, i, Ambito::Reporte, -1, [&] {
                acumular(i);
                ++fila_;
                ++fila_grupo_;
            });
        }
        // The loop closes a group when the next one begins, so the last group of each level is
        // still open here. An empty cursor opened none.
        for (int k = ng - 1; n > 0 && k >= 0; --k) colocar(d_.grupos[k].pie, n - 1, Ambito::Grupo, k);
        colocar(d_.resumen, n - 1, Ambito::Reporte);
        cerrar_pagina();
        // Moves the pages out of the object; the Dibujo entries keep pointing at the layout, not
        // at this class.
        return std::move(paginas_);
    }

private:
    enum class Ambito { Reporte, Grupo, Pagina };

    std::vector<const Banda*> bandas() const {
        std::vector<const Banda*> r{&d_.titulo, &d_.encabezado_pagina, &d_.detalle, &d_.resumen, &d_.pie_pagina};
        for (const Grupo& g : d_.grupos) {
            r.push_back(&g.encabezado);
            r.push_back(&g.pie);
        }
        return r;
    }

    // Joins the trimmed values of the level's columns, each followed by a control character as
    // separator. Without it, "ab" and "c" would give the same key as "a" and "bc".
    QString clave(int nivel, int fila) const {
        QString k;
        for (const QString& col : d_.grupos[static_cast<size_t>(nivel)].por)
            k += c_.valor(fila, col).texto().trimmed() + QChar(0x1F);
        return k;
    }

    // Adds the row to the report, the page and every group level at once. Each total is cleared on
    // its own schedule: the page's in nueva_pagina, a group's when it opens, the report's not at
    // all.
    void acumular(int fila) {
        auto sumar = [&](Acumulado& a) {
            ++a.cuenta;
            for (const QString& col : columnas_suma_) a.sumas[col] += c_.valor(fila, col).numero();
        };
        sumar(reporte_);
        sumar(pagina_);
        for (Acumulado& g : grupos_) sumar(g);
    }

    // Lowest point a band may reach, in mm from the top. A 297 mm page with a 10 mm margin and a
    // 15 mm foot gives 272.
    double limite() const { return d_.papel.height() - d_.margen_inf - (d_.pie_pagina.presente ? d_.pie_pagina.alto : 0); }

    // The page number and the page totals change before the header is placed, so the header shows
    // the new number and starts from zero sums. The previous page's foot must be placed before
    // this call.
    void nueva_pagina(bool con_encabezado = true) {
        paginas_.emplace_back();
        ++pagina_num_;
        y_ = d_.margen_sup;
        pagina_.reiniciar();
        if (con_encabezado && d_.encabezado_pagina.presente) {
            // The page header reads the row being printed when the page begins.
            ubicar(d_.encabezado_pagina, fila_actual_, Ambito::Pagina, -1);
        }
        // The page header does not count as content: a band that follows it directly is placed
        // here even if it is too tall.
        al_inicio_ = true;
    }

    // The foot sits at a fixed height above the bottom margin. ubicar draws at y_, so y_ is moved
    // there and then put back.
    void cerrar_pagina() {
        if (!d_.pie_pagina.presente) return;
        const double y = y_;
        y_ = d_.papel.height() - d_.margen_inf - d_.pie_pagina.alto;
        ubicar(d_.pie_pagina, fila_actual_ < 0 ? -1 : fila_actual_, Ambito::Pagina, -1);
        y_ = y;
    }

    void salto() {
        cerrar_pagina();
        nueva_pagina();
    }

    // Places a band, starting a new page first if it does not fit. The order matters: measure,
    // break the page, run antes, then evaluate and place.
    void colocar(const Banda& b, int fila, Ambito ambito, int nivel = -1, const std::function<void()>& antes = {}) {
        if (!b.presente) {
            // An absent band still runs its callback, so a report with no detail band still gets
            // its totals and row counts.
            if (antes) antes();
            return;
        }
        const double alto = alto_banda(b, fila);
        // A page begun here shows this row in its header.
        fila_actual_ = fila;
        // The small tolerance keeps rounding in the added heights from pushing out a band that
        // fits exactly. A fresh page takes the band anyway, since another break would just leave
        // an empty page.
        if (y_ + alto > limite() + 1e-6 && !al_inicio_) salto();
        if (antes) antes();
        ubicar(b, fila, ambito, nivel, alto);
        al_inicio_ = false;
    }

    // Places the band's elements at the current height and moves down by the band's height.
    void ubicar(const Banda& b, int fila, Ambito ambito, int nivel, double alto = -1) {
        // The page header and foot pass no height and keep the one in the layout, which limite and
        // alto_banda rely on.
        if (alto < 0) alto = b.alto;
        for (const Elemento& e : b.elementos) {
            // A hidden element leaves its space blank; the band still moves y_ down by its full
            // height.
            if (!e.visible_si.isEmpty() && !verdadero(evaluar(e.visible_si, fila, ambito, nivel))) continue;
            Dibujo dib{&e, d_.margen_izq + e.x, y_ + e.y, e.alto, {}};
            if (e.tipo == Elemento::Tipo::Texto) {
                dib.texto = texto(e, fila, ambito, nivel);
                if (e.ajustar) dib.alto = std::max(e.alto, alto_texto(e, dib.texto));
            }
            paginas_.back().push_back(std::move(dib));
        }
        y_ += alto;
    }

    // Height the band needs for this row: the layout's own, or more when a wrapped text reaches
    // lower. A text at y 2 that measures 10.5 mm makes an 8 mm band 12.5 mm high.
    double alto_banda(const Banda& b, int fila) {
        double alto = b.alto;
        for (const Elemento& e : b.elementos) {
            if (e.tipo != Elemento::Tipo::Texto || !e.ajustar) continue;
            // Sums are not needed to measure: only wrapped texts grow, and they hold words.
            alto = std::max(alto, e.y + alto_texto(e, texto(e, fila, Ambito::Reporte, -1)));
        }
        // Caps the band at the room between the page header and the foot, so a very long text
        // cannot ask for more than one page.
        const double maximo = limite() - d_.margen_sup - (d_.encabezado_pagina.presente ? d_.encabezado_pagina.alto : 0);
        return std::min(alto, maximo);
    }

    // Measures in the pixels of the device that will paint, because line breaks depend on its font
    // metrics, then converts back to mm with half a millimetre to spare. At 254 dpi, 100 px of
    // text gives 10 + 0.5 mm. The huge rectangle height leaves the text free to grow.
    double alto_texto(const Elemento& e, const QString& t) const {
        const double px_mm = dev_.logicalDpiY() / 25.4;
        QFontMetricsF fm(fuente_de(d_, e), &dev_);
        const QRectF r = fm.boundingRect(QRectF(0, 0, e.ancho * dev_.logicalDpiX() / 25.4, 1e6),
                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
        return r.height() / px_mm + 0.5;
    }

    // Decides visible_si: null, zero, blank text and an empty date hide the element.
    static bool verdadero(const zv::Valor& v) {
        if (v.es_nulo()) return false;
        if (v.es_numero()) return !v.numero().es_cero();
        if (v.es_texto()) return !v.texto().trimmed().isEmpty();
        return !zv::es_fecha_vacia(v.fecha());
    }

    QString texto(const Elemento& e, int fila, Ambito ambito, int nivel) {
        QString r;
        for (const Pieza& p : e.piezas) {
            if (!p.expresion) {
                r += p.texto;
            } else if (p.texto.compare(QLatin1String("#paginas"), Qt::CaseInsensitive) == 0) {
                // A one-character mark goes in because the total is unknown during layout;
                // pintar_pagina swaps it for the number.
                r += kTotalPaginas;
            } else {
                r += formatear(evaluar(p.texto, fila, ambito, nivel), p.formato);
            }
        }
        return r;
    }

    // The first character picks the source: "@" a global, "#" a counter or the clock. Anything
    // else is tried as an aggregate and then taken as a column of the row. An unknown global or
    // counter gives an empty value.
    zv::Valor evaluar(const QString& expr, int fila, Ambito ambito, int nivel) {
        if (expr.startsWith(u'@')) return g_.buscar(expr.mid(1)).value_or(zv::Valor());
        if (expr.startsWith(u'#')) {
            const QString n = expr.mid(1).toLower();
            if (n == QLatin1String("pagina")) return zv::Valor(pagina_num_);
            if (n == QLatin1String("fila")) return zv::Valor(fila_);
            if (n == QLatin1String("fila_grupo")) return zv::Valor(fila_grupo_);
            if (n == QLatin1String("fecha")) return zv::Valor(zv::ahora_estacion().date());
            if (n == QLatin1String("hora")) return zv::Valor(zv::ahora_estacion().time().toString(QStringLiteral("HH:mm")));
            return {};
        }
        auto m = re_agregado().match(expr);
        if (m.hasMatch()) {
            // With no scope written, a page band reads the page's totals, a group band those of
            // its own level, and other bands the report's. So "suma(total)" is a subtotal in a
            // group foot and a running total in the detail. A "grupo" asked for outside a group
            // band means the innermost group, or the report if there are no groups.
            const Acumulado* a = &reporte_;
            const QString pedido = m.captured(3).toLower();
            if (pedido == QLatin1String("pagina") || (pedido.isEmpty() && ambito == Ambito::Pagina)) a = &pagina_;
            else if ((pedido == QLatin1String("grupo") || pedido.isEmpty()) && ambito == Ambito::Grupo && nivel >= 0)
                a = &grupos_[static_cast<size_t>(nivel)];
            else if (pedido == QLatin1String("grupo") && !grupos_.empty()) a = &grupos_.back();
            if (m.captured(1).toLower() == QLatin1String("cuenta")) return zv::Valor(a->cuenta);
            return zv::Valor(a->sumas.value(m.captured(2).toLower()));
        }
        return c_.valor(fila, expr);
    }

    const Diseno& d_;
    const zv::Cursor& c_;
    const Globales& g_;
    QPaintDevice& dev_;
    std::set<QString> columnas_suma_;
    std::vector<std::vector<Dibujo>> paginas_;
    Acumulado reporte_, pagina_;
    // Parallel to d_.grupos, outermost level first.
    std::vector<Acumulado> grupos_;
    // Top of the next band, in mm from the top edge of the paper.
    double y_ = 0;
    int pagina_num_ = 0;
    int fila_ = 0, fila_grupo_ = 0;
    // Row that the page header and foot read their columns from, or -1 for none.
    int fila_actual_ = -1;
    // True until a band other than the page header or foot is placed on the page; it stops breaks
    // that would leave an empty page.
    bool al_inicio_ = true;
};

void pintar_pagina(QPainter& p, const Diseno& d, const std::vector<Dibujo>& dibujos, int total) {
    // Positions are kept in mm and scaled here, each axis by its own resolution, as a device may
    // differ between them. Elements are painted in list order, so later ones cover earlier ones.
    const double kx = p.device()->logicalDpiX() / 25.4;
    const double ky = p.device()->logicalDpiY() / 25.4;
    for (const Dibujo& dib : dibujos) {
        const Elemento& e = *dib.e;
        const QRectF r(dib.x * kx, dib.y * ky, e.ancho * kx, dib.alto * ky);
        switch (e.tipo) {
            case Elemento::Tipo::Texto: {
                p.setFont(fuente_de(d, e));
                p.setPen(Qt::black);
                int flags = e.alinear == Alineacion::Derecha  ? Qt::AlignRight
                            : e.alinear == Alineacion::Centro ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
                // Wrapped text starts at the top of its grown box; other text stays on one line,
                // centred vertically.
                flags |= e.ajustar ? (Qt::AlignTop | Qt::TextWordWrap) : (Qt::AlignVCenter | Qt::TextSingleLine);
                QString t = dib.texto;
                // Replaced before drawing, so centred and right-aligned texts are aligned by the
                // real number's width.
                t.replace(kTotalPaginas, QString::number(total));
                p.drawText(r, flags, t);
                break;
            }
            case Elemento::Tipo::Linea:
                // At least one pixel wide: 0.1 mm at 96 dpi would be about 0.4 px.
                p.setPen(QPen(Qt::black, std::max(1.0, e.grosor * kx)));
                p.drawLine(QPointF(dib.x * kx, dib.y * ky), QPointF((dib.x + e.ancho) * kx, (dib.y + e.alto) * ky));
                break;
            case Elemento::Tipo::Caja:
                // A thickness of zero leaves out the outline and an empty fill colour leaves out
                // the fill, each independently.
                p.setPen(e.grosor > 0 ? QPen(Qt::black, std::max(1.0, e.grosor * kx)) : QPen(Qt::NoPen));
                p.setBrush(e.relleno.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(QColor(e.relleno)));
                p.drawRect(r);
                p.setBrush(Qt::NoBrush);
                break;
            case Elemento::Tipo::Imagen: {
                if (e.imagen.isNull()) break;
                QRectF destino = r;
                if (e.proporcional) {
                    // Fits the image inside the box and anchors it at the top left: a 200 x 100
                    // image in a 40 x 40 mm box is drawn 40 x 20.
                    const QSizeF s = QSizeF(e.imagen.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    destino = QRectF(r.topLeft(), s);
                }
                p.drawImage(destino, e.imagen);
                break;
            }
        }
    }
}

}  // namespace

// --- Globales ---

void Globales::set(const QString& nombre, const zv::Valor& v) { valores_[nombre.trimmed().toLower()] = v; }
// Records live apart from plain values and are reached field by field as "name.field".
void Globales::set(const QString& nombre, const zv::Registro& r) { objetos_[nombre.trimmed().toLower()] = r; }

// Names are trimmed and lowered as in set. "empresa.ciudad" splits at the first dot and looks for
// the field "ciudad" in the record "empresa"; a name without a dot searches plain values.
std::optional<zv::Valor> Globales::buscar(const QString& nombre) const {
    const QString n = nombre.trimmed().toLower();
    const int punto = n.indexOf(u'.');
    if (punto < 0) {
        auto it = valores_.find(n);
        if (it == valores_.end()) return std::nullopt;
        return *it;
    }
    auto it = objetos_.find(n.left(punto));
    if (it == objetos_.end() || !it->existe(n.mid(punto + 1))) return std::nullopt;
    return it->get(n.mid(punto + 1));
}

// --- Reporte ---

Reporte::Reporte() = default;
// Defined where Diseno is a complete type, which destroying the owned layout requires.
Reporte::~Reporte() = default;
Reporte::Reporte(Reporte&&) noexcept = default;
Reporte& Reporte::operator=(Reporte&&) noexcept = default;

bool Reporte::cargar(const QString& nombre) {
    QString n = nombre.trimmed();
    // QFileInfo does not split at backslashes on Linux, so they become slashes first:
    // "..\otros\ticket" is reduced to "ticket" and then looked up as "Reportes/ticket.zrl".
    n.replace(u'\\', u'/');
    n = QFileInfo(n).fileName();  // a layout name, never a path
    if (n.isEmpty()) {
        error_ = QStringLiteral("No se indicó el reporte");
        return false;
    }
    if (!n.endsWith(QLatin1String(".zrl"), Qt::CaseInsensitive)) n += QStringLiteral(".zrl");
    const QString ruta = zv::ruta_programa(QStringLiteral("Reportes/") + n);
    if (!QFileInfo(ruta).isFile()) {
        error_ = QStringLiteral("No existe el reporte %1").arg(nombre.trimmed());
        d_.reset();
        return false;
    }
    return cargar_archivo(ruta);
}

bool Reporte::cargar_archivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("No se pudo leer el reporte %1").arg(ruta);
        d_.reset();
        return false;
    }
    const bool ok = cargar_texto(f.readAll());
    // Puts the file name in front of the reader's message, so the user knows which layout failed.
    if (!ok) error_ = QFileInfo(ruta).fileName() + QStringLiteral(", ") + error_;
    if (ok && d_->nombre.isEmpty()) d_->nombre = QFileInfo(ruta).completeBaseName();
    return ok;
}

// Builds and checks a separate Diseno and stores it only once all bands pass. A failure drops any
// earlier layout, so d_ never holds a half-checked one.
bool Reporte::cargar_texto(const QByteArray& texto) {
    auto d = std::make_unique<Diseno>();
    QString error;
    if (!leer_diseno(texto, d.get(), &error)) {
        error_ = error;
        d_.reset();
        return false;
    }
    auto revisar = [&](const Banda& b) {
        for (const Elemento& e : b.elementos) {
            for (const Pieza& p : e.piezas) {
                if (p.expresion && !formato_valido(p.formato)) {
                    error = QStringLiteral("formato desconocido \"%1\"").arg(p.formato);
                    return false;
                }
                if (p.expresion && p.texto.isEmpty()) {
                    error = QStringLiteral("expresión vacía entre llaves");
                    return false;
                }
            }
        }
        return true;
    };
    // The short-circuit stops at the first failing band, which keeps its message from being
    // overwritten.
    bool ok = revisar(d->titulo) && revisar(d->encabezado_pagina) && revisar(d->detalle) && revisar(d->resumen) &&
              revisar(d->pie_pagina);
    for (const Grupo& g : d->grupos) ok = ok && revisar(g.encabezado) && revisar(g.pie);
    if (!ok) {
        error_ = error;
        d_.reset();
        return false;
    }
    d_ = std::move(d);
    error_.clear();
    return true;
}

// Lists the columns that the layout uses and the cursor lacks, each once whatever its case, so a
// caller can report them before printing. Without a loaded layout the list is empty.
QStringList Reporte::columnas_faltantes(const zv::Cursor& datos) const {
    QStringList r;
    if (!d_) return r;
    auto revisar = [&](const QString& expr) {
        QString col = expr.trimmed();
        if (col.isEmpty() || col.startsWith(u'@') || col.startsWith(u'#')) return;
        // An aggregate is checked by its column: "suma(importe, grupo)" looks for "importe", while
        // "cuenta()" names none and passes.
        if (auto m = re_agregado().match(col); m.hasMatch()) col = m.captured(2);
        if (!col.isEmpty() && !datos.tiene_columna(col) && !r.contains(col, Qt::CaseInsensitive)) r << col;
    };
    std::vector<const Banda*> bandas{&d_->titulo, &d_->encabezado_pagina, &d_->detalle, &d_->resumen, &d_->pie_pagina};
    for (const Grupo& g : d_->grupos) {
        bandas.push_back(&g.encabezado);
        bandas.push_back(&g.pie);
        for (const QString& c : g.por) revisar(c);
    }
    for (const Banda* b : bandas) {
        for (const Elemento& e : b->elementos) {
            revisar(e.visible_si);
            for (const Pieza& p : e.piezas)
                if (p.expresion) revisar(p.texto);
        }
    }
    return r;
}

QString Reporte::nombre() const { return d_ ? d_->nombre : QString(); }
QString Reporte::cursor() const { return d_ ? d_->cursor : QString(); }

// Must run before a painter begins on the device, as pintar does not set the page itself; a_pdf
// shows the order.
void Reporte::preparar(QPagedPaintDevice& dev) const {
    if (!d_) return;
    const QSizeF papel = d_->papel;
    const bool horizontal = papel.width() > papel.height();
    // QPageSize takes the upright size and the orientation turns it, so a 279 x 216 mm layout is
    // passed as 216 x 279 with Landscape.
    const QPageSize tam(horizontal ? papel.transposed() : papel, QPageSize::Millimeter, QString(),
                        QPageSize::FuzzyMatch);
    QPageLayout pagina(tam, horizontal ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    // The layout keeps its own margins; a printer's minimum margins must not shift it.
    pagina.setMode(QPageLayout::FullPageMode);
    dev.setPageLayout(pagina);
}

// Returns the number of pages painted. maquetar yields at least one even for an empty cursor, so 0
// means that no layout is loaded or the device could not be painted on.
int Reporte::pintar(QPagedPaintDevice& dev, const zv::Cursor& datos, const Globales& g) const {
    if (!d_) return 0;
    Maquetador m(*d_, datos, g, dev);
    const auto paginas = m.maquetar();
    QPainter p;
    if (!p.begin(&dev)) return 0;
    const int total = static_cast<int>(paginas.size());
    for (int i = 0; i < total; ++i) {
        // Beginning the painter already opens the first page, so new ones are asked for from the
        // second on.
        if (i > 0) dev.newPage();
        pintar_pagina(p, *d_, paginas[static_cast<size_t>(i)], total);
    }
    p.end();
    return total;
}

bool Reporte::a_pdf(const QString& ruta, const zv::Cursor& datos, const Globales& g) const {
    if (!d_) return false;
    QPdfWriter w(ruta);
    w.setCreator(QStringLiteral("zentavo"));
    w.setTitle(d_->nombre);
    preparar(w);
    return pintar(w, datos, g) > 0;
}

}  // namespace reportes
