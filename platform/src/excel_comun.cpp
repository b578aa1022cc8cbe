/*
 * Finds the parts of an .xlsx package and converts cell addresses, date serials and number
 * formats. leer_estructura follows the relationships from the package root to the workbook and
 * from there to its sheets, styles and shared strings, resolving each target to a full part name.
 * The remaining functions keep no state; leer_direccion builds on columna_de_referencia and adds
 * the strict checks that one leaves out.
 */
#include "excel_comun.h"

#include <QDir>

#include "plataforma/excel.h"
#include "xml.h"

namespace plataforma::excel_comun {

namespace {

// Package paths have no leading slash. With base "xl", "worksheets/sheet1.xml" and
// "/xl/worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml".
QString resolver(const QString& carpeta_base, const QString& destino) {
    if (destino.startsWith(u'/')) return QDir::cleanPath(destino.mid(1));
    return QDir::cleanPath(carpeta_base.isEmpty() ? destino : carpeta_base + u'/' + destino);
}

QString carpeta_de(const QString& parte) {
    const int i = parte.lastIndexOf(u'/');
    return i < 0 ? QString() : parte.left(i);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
QString rels_de(const QString& parte) {
    const int i = parte.lastIndexOf(u'/');
    return (i < 0 ? QString() : parte.left(i + 1)) + QStringLiteral("_rels/") + parte.mid(i + 1) +
           QStringLiteral(".rels");
}

struct Relacion {
    QString id, tipo, destino;
};

// A missing relationships part gives an empty list. External targets are skipped because they name
// nothing inside the package.
std::vector<Relacion> leer_rels(const Paquete& p, const QString& parte_rels, const QString& carpeta_base) {
    std::vector<Relacion> r;
    auto datos = p.leer(parte_rels);
    if (!datos) return r;
    xml::Doc doc = xml::parsear(*datos);
    for (xmlNode* n : xml::hijos(xml::raiz(doc.get()), "Relationship")) {
        if (xml::atributo(n, "TargetMode") == QLatin1String("External")) continue;
        r.push_back({xml::atributo(n, "Id"), xml::atributo(n, "Type"),
                     resolver(carpeta_base, xml::atributo(n, "Target"))});
    }
    return r;
}

}  // namespace

// On success there is at least one sheet and activa is a valid index, which leer_hoja relies on.
// Types are compared by their ending, since the standard has two sets of URIs for them.
std::optional<Estructura> leer_estructura(const Paquete& p, QString* error) {
    Estructura e;
    for (const Relacion& r : leer_rels(p, QStringLiteral("_rels/.rels"), QString())) {
        if (r.tipo.endsWith(QLatin1String("/officeDocument"))) e.parte_libro = r.destino;
    }
    if (e.parte_libro.isEmpty()) e.parte_libro = QStringLiteral("xl/workbook.xml");
    auto datos = p.leer(e.parte_libro);
    xml::Doc libro = datos ? xml::parsear(*datos) : nullptr;
    if (!libro) {
        if (error) *error = QStringLiteral("El archivo no es un libro de Excel (.xlsx)");
        return std::nullopt;
    }
    const QString carpeta = carpeta_de(e.parte_libro);
    const std::vector<Relacion> rels = leer_rels(p, rels_de(e.parte_libro), carpeta);
    for (const Relacion& r : rels) {
        if (r.tipo.endsWith(QLatin1String("/styles"))) e.parte_estilos = r.destino;
        if (r.tipo.endsWith(QLatin1String("/sharedStrings"))) e.parte_cadenas = r.destino;
    }
    xmlNode* raiz = xml::raiz(libro.get());
    if (xmlNode* pr = xml::hijo(raiz, "workbookPr")) {
        const QString v = xml::atributo(pr, "date1904");
        e.fecha1904 = v == QLatin1String("1") || v == QLatin1String("true");
    }
    if (xmlNode* vista = xml::hijo(xml::hijo(raiz, "bookViews"), "workbookView")) {
        e.activa = xml::atributo(vista, "activeTab").toInt();
    }
    for (xmlNode* h : xml::hijos(xml::hijo(raiz, "sheets"), "sheet")) {
        const QString id = xml::atributo(h, "id", true);
        // Sheets whose relationship is not a worksheet, such as chart sheets, are left out.
        for (const Relacion& r : rels) {
            if (r.id == id && r.tipo.endsWith(QLatin1String("/worksheet"))) {
                e.hojas.push_back({xml::atributo(h, "name"), r.destino});
            }
        }
    }
    if (e.hojas.empty()) {
        if (error) *error = QStringLiteral("El libro no tiene hojas");
        return std::nullopt;
    }
    if (e.activa < 0 || e.activa >= static_cast<int>(e.hojas.size())) e.activa = 0;
    return e;
}

// Stops at the first character that is neither a letter A to Z nor "$". For "AB12", A gives 1 and
// B gives 1 * 26 + 2 = 28. Past 16384 (XFD) it returns 0, which also prevents overflow.
int columna_de_referencia(const QString& ref) {
    int col = 0;
    for (QChar c : ref) {
        if (c == u'$') continue;
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z') break;
        col = col * 26 + (u - u'A' + 1);
        if (col > 16384) return 0;
    }
    return col;
}

// Reads from the first digit on: "$B$7" gives 7, and a reference without digits gives 0.
int fila_de_referencia(const QString& ref) {
    int i = 0;
    while (i < ref.size() && !ref[i].isDigit()) ++i;
    return ref.mid(i).toInt();
}

// 2024-01-01 is 45292 here, and 43830 in the 1904 system.
long long serial_de_fecha(const QDate& f, bool fecha1904) {
    // 1899-12-30 absorbs the 1900 system's phantom 29 February for every date after it.
    return fecha1904 ? QDate(1904, 1, 1).daysTo(f) : QDate(1899, 12, 30).daysTo(f);
}

QDate fecha_de_serial(long long dias, bool fecha1904) {
    return fecha1904 ? QDate(1904, 1, 1).addDays(dias) : QDate(1899, 12, 30).addDays(dias);
}

bool es_formato_fecha(int id, const QString& codigo) {
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) {
        return true;
    }
    // Custom formats start at 164; a lower id not listed above is no date.
    if (id < 164 || codigo.isEmpty()) return false;
    bool comillas = false, corchete = false;
    for (int i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        // These characters make the next one literal, filler or spacing, so it is skipped too.
        if (c == u'\\' || c == u'_' || c == u'*') { ++i; continue; }
        if (c == u'"') { comillas = !comillas; continue; }
        if (comillas) continue;
        // Without this, the d of "[Red]0.00" would make a date of it.
        if (c == u'[') { corchete = true; continue; }
        if (c == u']') { corchete = false; continue; }
        if (corchete) continue;
        const QChar l = c.toLower();
        if (l == u'd' || l == u'm' || l == u'y') return true;
    }
    return false;
}

}  // namespace plataforma::excel_comun

namespace excel {

// Accepts "B7", "$b$7" and surrounding spaces, but not ranges such as "A1:B2". The outputs may be
// null and are written only on success.
bool leer_direccion(const QString& dir, int* fila, int* columna) {
    const QString d = dir.trimmed();
    int i = 0;
    if (i < d.size() && d[i] == u'$') ++i;
    const int inicio_letras = i;
    while (i < d.size() && d[i].isLetter() && d[i].unicode() < 128) ++i;
    if (i == inicio_letras || i - inicio_letras > 3) return false;
    const int col = plataforma::excel_comun::columna_de_referencia(d.mid(inicio_letras, i - inicio_letras));
    if (i < d.size() && d[i] == u'$') ++i;
    bool ok = false;
    const QString numero = d.mid(i);
    for (QChar c : numero)
        if (!c.isDigit() || c.unicode() >= 128) return false;
    const int f = numero.toInt(&ok);
    if (!ok || f < 1 || f > 1048576 || col < 1 || col > 16384) return false;
    if (fila) *fila = f;
    if (columna) *columna = col;
    return true;
}

// For 28, 27 % 26 = 1 gives B, then 27 / 26 = 1 gives A: "AB". Subtracting 1 is needed because
// there is no zero digit: 26 is "Z". Zero or less gives an empty text.
QString letras_columna(int columna) {
    QString r;
    while (columna > 0) {
        const int resto = (columna - 1) % 26;
        r.prepend(QChar(u'A' + resto));
        columna = (columna - 1) / 26;
    }
    return r;
}

QString direccion(int fila, int columna) { return letras_columna(columna) + QString::number(fila); }

}  // namespace excel
