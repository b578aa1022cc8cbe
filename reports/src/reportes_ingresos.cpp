// Income of one concept by stall and period: issued, owed and paid per period of a range, with
// their totals, into a copy of rpt_concep_periodo.xlsx under TmpFiles/.
#include <QColor>
#include <QHash>
#include <map>

#include "billing/caja.h"
#include "members/generales.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace datos {

namespace {

using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

// A group is three columns wide, counted from D: the first takes D to F, the second G to I. Both
// the headings and the amounts start from this constant, so they stay aligned.
constexpr int kColumnaGrupos = 4;  // D
constexpr int kFilaPeriodos = 8;
constexpr int kFilaTitulos = 9;
constexpr int kFilaInicio = 10;
const QColor kFondoEncabezado(21, 96, 130);

// Text that is not a number reads as 0. A blank lower bound therefore lets in all positive
// periods, and a blank upper bound lets in none of them.
long long numero_periodo(const QString& periodo) { return periodo.trimmed().toLongLong(); }

}  // namespace

// Both bounds are included and are compared as numbers: from 202401 to 202403, the period 202403
// is kept and 202404 is not. Bounds given in reverse order give an empty cursor.
zv::Cursor Reportes::periodos_del_rango(const zv::Cursor& periodos, const QString& desde, const QString& hasta) {
    zv::Cursor r(QStringLiteral("qPeriodos"), {{QStringLiteral("id_periodo"), TipoColumna::Texto, 6},
                                               {QStringLiteral("nomperiodo"), TipoColumna::Texto, 40}});
    const long long d = numero_periodo(desde), h = numero_periodo(hasta);
    const int col_id = periodos.indice_columna(QStringLiteral("id_periodo"));
    const int col_nombre = periodos.indice_columna(QStringLiteral("nomperiodo"));
    for (int i = 0; i < periodos.num_filas(); ++i) {
        const QString id = periodos.valor(i, col_id).texto().trimmed();
        const long long n = id.toLongLong();
        if (n >= d && n <= h) r.agregar_fila({Valor(id), Valor(periodos.valor(i, col_nombre).texto().trimmed())});
    }
    // This order decides the groups' order from left to right, in consolidado_ingresos as well as
    // in the sheet's headings.
    r.ordenar({{QStringLiteral("id_periodo")}});
    return r;
}

// Gives one row per stall: its id and description, three amounts for each period of rango, then
// three totals. With two periods that makes 2 + 6 + 3 = 11 columns. escribir_consolidado reads
// them by position, so the layout must change in both places.
zv::Cursor Reportes::consolidado_ingresos(const zv::Cursor& lineas, const zv::Cursor& rango, const QString& concepto,
                                          const QString& desde_dado, const QString& hasta_dado) {
    std::vector<zv::Columna> columnas = {{QStringLiteral("Id_Puesto"), TipoColumna::Texto, 5},
                                         {QStringLiteral("Desc_Puesto"), TipoColumna::Texto, 60}};
    QHash<QString, int> grupo;  // period -> its group
    for (int p = 0; p < rango.num_filas(); ++p) {
        const QString id = rango.valor(p, 0).texto();
        // The group is the period's row number in rango. If an id came twice, the later row would
        // take all its amounts and the earlier group would stay at zero.
        grupo.insert(id, p);
        // Column names are the letter and the period id, for example E202401, S202401 and P202401.
        // The letters' order matches the places 0, 1 and 2 of the sums below.
        for (const QChar letra : {u'E', u'S', u'P'}) columnas.push_back({letra + id, TipoColumna::Numero, 10, 2});
    }
    for (const char* t : {"Emi_Total", "Sal_Total", "Pag_Total"})
        columnas.push_back({QString::fromLatin1(t), TipoColumna::Numero, 10, 2});
    zv::Cursor r(QStringLiteral("qResultado"), std::move(columnas));

    // Each stall's sums by key, in one pass over the lines; the map keeps the stalls in id order.
    struct Puesto {
        QString descripcion;
        std::vector<Decimal> montos;  // issued, owed, paid per group
    };
    std::map<QString, Puesto> puestos;
    const size_t num_montos = static_cast<size_t>(3 * rango.num_filas());
    const QString buscado = concepto.trimmed();
    // Column positions are looked up once, before the loop, instead of by name for each line.
    const int col_concepto = lineas.indice_columna(QStringLiteral("id_concepto"));
    const int col_periodo = lineas.indice_columna(QStringLiteral("id_periodo"));
    const int col_puesto = lineas.indice_columna(QStringLiteral("id_puesto"));
    const int col_desc = lineas.indice_columna(QStringLiteral("desc_puesto"));
    const int col_monto = lineas.indice_columna(QStringLiteral("monto"));
    const int col_saldo = lineas.indice_columna(QStringLiteral("saldo"));
    // The bounds are needed again for lines whose period has no group: they tell a period inside
    // the range from one outside it.
    const long long desde = numero_periodo(desde_dado), hasta = numero_periodo(hasta_dado);
    for (int i = 0; i < lineas.num_filas(); ++i) {
        if (lineas.valor(i, col_concepto).texto().trimmed() != buscado) continue;
        const QString periodo = lineas.valor(i, col_periodo).texto().trimmed();
        const auto g = grupo.constFind(periodo);
        // A period of the range that the period table lacks has no group: its line adds nowhere,
        // though its stall is listed.
        if (g == grupo.constEnd()) {
            const long long n = numero_periodo(periodo);
            if (n < desde || n > hasta) continue;
        }
        const QString id = lineas.valor(i, col_puesto).texto().trimmed();
        // try_emplace leaves an existing stall alone, so the description comes from the first line
        // seen for that stall.
        auto [it, nuevo] = puestos.try_emplace(id);
        if (nuevo) {
            it->second.descripcion = lineas.valor(i, col_desc).texto().trimmed();
            // The vector gets its full size here and is not resized later, which keeps the offsets
            // below within bounds for each group.
            it->second.montos.assign(num_montos, Decimal());
        }
        // The stall is already registered at this point, so it appears in the result, with zeros
        // if none of its lines has a group.
        if (g == grupo.constEnd()) continue;
        // Each line is rounded before it is added, so the sums are sums of amounts with two
        // decimals and not a rounded total.
        const Decimal monto = lineas.valor(i, col_monto).numero().redondear(2);
        const Decimal saldo = lineas.valor(i, col_saldo).numero().redondear(2);
        // Group g owns the three places from 3 * g on: group 2 uses 6, 7 and 8.
        Decimal* m = it->second.montos.data() + 3 * static_cast<size_t>(*g);
        m[0] += monto;
        m[1] += saldo;
        // The paid amount is not read from the lines but derived: 50.00 issued with 20.00 still
        // owed counts as 30.00 paid.
        m[2] += monto - saldo;
    }
    for (const auto& [id, p] : puestos) {
        zv::Fila f;
        // The 5 stands for the id, the description and the three totals.
        f.reserve(num_montos + 5);
        f.push_back(Valor(id));
        f.push_back(Valor(p.descripcion));
        Decimal total[3];
        for (size_t k = 0; k < num_montos; ++k) {
            f.push_back(Valor(p.montos[k]));
            // The remainder by 3 picks the total: places 0, 3 and 6 are issued, 1, 4 and 7 owed,
            // 2, 5 and 8 paid.
            total[k % 3] += p.montos[k];
        }
        for (const Decimal& t : total) f.push_back(Valor(t));
        r.agregar_fila(std::move(f));
    }
    return r;
}

// Expects rango and resultado from the same run, since the headings follow the rows of rango and
// the amounts are taken by position. Returns false at the first cell that fails, and leaves saving
// to the caller.
bool Reportes::escribir_consolidado(excel::Libro& libro, const QString& concepto, const QString& nombre_desde,
                                    const QString& nombre_hasta, const zv::Cursor& rango, const zv::Cursor& resultado) {
    const excel::Formato periodo{.alinear = QStringLiteral("centro"), .vertical = QStringLiteral("centro"),
                                 .relleno = kFondoEncabezado, .color = QColor(Qt::white)};
    const excel::Formato titulo{.relleno = kFondoEncabezado, .color = QColor(Qt::white)};
    const excel::Formato monto{.numero = QStringLiteral("#,##0.00")};
    // One group more than there are periods; the last one carries the totals under the same three
    // titles.
    const int grupos = rango.num_filas() + 1;
    bool ok = true;
    for (int g = 0; ok && g < grupos; ++g) {
        // For g = 2 this is 4 + 6 = 10, column J. The period's name is merged over this column and
        // the two to its right.
        const int col = kColumnaGrupos + 3 * g;
        ok = libro.escribir_texto(kFilaPeriodos, col, g < rango.num_filas() ? rango.valor(g, 1).texto() : QStringLiteral("TOTALES")) &&
             libro.combinar(excel::direccion(kFilaPeriodos, col) + u':' + excel::direccion(kFilaPeriodos, col + 2)) &&
             libro.escribir_texto(kFilaTitulos, col, QStringLiteral("EMITIDO")) &&
             libro.escribir_texto(kFilaTitulos, col + 1, QStringLiteral("SALDO")) &&
             libro.escribir_texto(kFilaTitulos, col + 2, QStringLiteral("PAGADO"));
        // The format goes on all three cells of the merged heading and not just on the first.
        for (int k = 0; ok && k < 3; ++k)
            ok = libro.formato(kFilaPeriodos, col + k, periodo) && libro.formato(kFilaTitulos, col + k, titulo);
    }
    // The totals count as one more group here, so with two periods this is 9, read from f[2] to
    // f[10].
    const int num_montos = 3 * grupos;
    for (int r = 0; ok && r < resultado.num_filas(); ++r) {
        const zv::Fila& f = resultado.fila(r);
        const int fila = kFilaInicio + r;
        ok = libro.escribir_texto(fila, 2, f[0].texto()) && libro.escribir_texto(fila, 3, f[1].texto());
        for (int k = 0; ok && k < num_montos; ++k)
            ok = libro.escribir_numero(fila, kColumnaGrupos + k, f[static_cast<size_t>(2 + k)].numero()) &&
                 libro.formato(fila, kColumnaGrupos + k, monto);
    }
    // A period the table lacks leaves its name's cell empty.
    return ok && libro.escribir_texto(4, 4, concepto) &&
           (nombre_desde.isEmpty() || libro.escribir_texto(5, 4, nombre_desde)) &&
           (nombre_hasta.isEmpty() || libro.escribir_texto(5, 10, nombre_hasta));
}

// The queries and the grouping come before the template is copied, so a failed query leaves no
// unused copy behind. A query or copy that gives nothing ends the run without a message from here.
void Reportes::excel_consilidado_ingresos_persona_periodo(const QString& concepto_dado, const QString& desde_dado,
                                                           const QString& hasta_dado) const {
    const QString concepto = concepto_dado.trimmed(), desde = desde_dado.trimmed(), hasta = hasta_dado.trimmed();
    auto& avisos = *zv::ctx().avisos;
    avisos.aviso_pasajero(QStringLiteral("Generando archivo Excel, espere por favor"));
    // Fetches the lines of all concepts and periods; consolidado_ingresos does the filtering.
    const auto lineas = Caja().ingresos_todos();
    if (!lineas) return;
    const auto periodos = Generales().periodos_listado();
    if (!periodos) return;
    const zv::Cursor rango = periodos_del_rango(*periodos, desde, hasta);
    const zv::Cursor resultado = consolidado_ingresos(*lineas, rango, concepto, desde, hasta);
    const auto ruta = plantillas::copiar(QStringLiteral("rpt_concep_periodo.xlsx"), QString(), QStringLiteral("TmpFiles"));
    if (!ruta) return;
    // The heading names the concept as the catalogue has it; the period names come from the table.
    QString texto_concepto = concepto + QStringLiteral(" - ");
    // If the catalogue has no such concept, the heading stays as the code and the dash, for
    // example "015 - ", and the report still goes on.
    if (const auto reg = registro_a_objeto(QStringLiteral("cja_conceptos"), concepto))
        texto_concepto += reg->get(QStringLiteral("desc_larga")).texto().trimmed();
    // Searches the full period list, not just the range. It gives an empty text for an unknown id,
    // which escribir_consolidado takes as the sign to leave the cell alone.
    const auto nombre = [&](const QString& id) {
        const int i = periodos->localizar(QStringLiteral("id_periodo"), Valor(id));
        return i < 0 ? QString() : periodos->valor(i, QStringLiteral("nomperiodo")).texto().trimmed();
    };
    auto& msg = zv::mensajes();
    excel::Libro libro;
    // The steps depend on this order: nothing is written to a workbook that did not open, and
    // nothing is saved after a failed write.
    if (!libro.abrir(*ruta) || !escribir_consolidado(libro, texto_concepto, nombre(desde), nombre(hasta), rango, resultado) ||
        !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    avisos.aviso_pasajero(QStringLiteral("Archivo Excel Generado"), 1);
    msg.aviso(QStringLiteral("Archivo Excel Generado"));
    shell::abrir_archivo(*ruta);
}

}  // namespace datos
