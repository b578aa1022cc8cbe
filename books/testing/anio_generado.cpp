#include "anio_generado.h"

#include <QDate>
#include <random>

#include "accounting/escritura_asientos.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

namespace books::prueba {

namespace {

// Sub-accounts of the national chart, one per title or prefix the statements and books read:
// the profit and loss groups, the fixed layout's prefixes (the equity ones under 30 and the rest
// of 30 apart), cash and bank (103 and 105 counted by no layout line), class 5 equity and a few
// titles nobody names (60, 71, 16, 38).
const char* const kSubcuentas[] = {
    "701", "731", "741", "691", "941", "951", "971", "761", "673", "751", "686", "821",
    "101", "102", "103", "104", "105", "106", "121", "131", "141", "201", "302", "301", "304", "305", "306",
    "307", "308", "309", "333", "334", "391", "401", "404", "411", "421", "451", "461", "491",
    "501", "591", "601", "711", "161", "381"};

}  // namespace

const QStringList& cuentas_generadas() {
    static const QStringList cuentas = [] {
        QStringList r;
        int i = 0;
        for (const char* s : kSubcuentas) {
            const QString sub = QString::fromLatin1(s);
            // Levels 3, 4 and 5 in turn: 1011, 101101, 10110101.
            switch (i++ % 3) {
            case 0: r << sub + u'1'; break;
            case 1: r << sub + QStringLiteral("101"); break;
            default: r << sub + QStringLiteral("10101"); break;
            }
        }
        return r;
    }();
    return cuentas;
}

bool preparar_plan_generado() {
    conexion::Ambito a;
    if (!a) return false;
    for (const QString& hoja : cuentas_generadas()) {
        // Every level between the title and the detail account, parent first (the national
        // chart lacks some sub-accounts the cooperative's layout names, such as 304 to 307).
        for (int largo : {3, 4, 6, 8}) {
            if (largo > hoja.size()) break;
            const QString codigo = hoja.left(largo);
            const QString padre = hoja.left(largo <= 4 ? largo - 1 : largo - 2);
            const long long r = gestor_bd::ejecutar_sentencia(
                a.cn(),
                QStringLiteral("INSERT IGNORE INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_padre, id_clasifica, "
                               "desc_clasifica, desc_subclasifica, nivel) "
                               "SELECT ?, CONCAT(p.descripcion, ' ', ?), ?, p.id_cuenta, p.id_clasifica, p.desc_clasifica, "
                               "p.desc_subclasifica, p.nivel + 1 FROM ctb_plcuentas p WHERE p.id_cuenta = ?"),
                {codigo, codigo, largo == hoja.size() ? QStringLiteral("D") : QStringLiteral("S"), padre});
            if (r < 0) return false;
        }
    }
    return true;
}

bool generar_anio(const AnioGenerado& g, QString* error) {
    if (!preparar_plan_generado()) {
        if (error) *error = QStringLiteral("no se pudo preparar el plan de cuentas");
        return false;
    }
    std::mt19937 azar(g.semilla);
    const QStringList& cuentas = cuentas_generadas();
    std::uniform_int_distribution<int> cuenta(0, static_cast<int>(cuentas.size()) - 1);
    std::uniform_int_distribution<int> centimos(1, 999999);
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate inicio(g.anio.toInt(), mes, 1);
        std::uniform_int_distribution<int> dia(0, inicio.daysInMonth() - 1);
        accounting::CorridaAsientos corrida;
        corrida.id_periodo = inicio.toString(QStringLiteral("yyyyMM"));
        corrida.tipo_documento = g.tipo_documento;
        corrida.tipo = QStringLiteral("M");
        corrida.reemplazo = accounting::CorridaAsientos::Reemplazo::Ninguno;
        std::vector<accounting::LineaAsiento> lineas;
        lineas.reserve(static_cast<size_t>(g.asientos_por_periodo) * 2);
        for (int k = 0; k < g.asientos_por_periodo; ++k) {
            const int d = cuenta(azar);
            int h = cuenta(azar);
            if (h == d) h = (h + 1) % static_cast<int>(cuentas.size());
            const zv::Decimal monto = zv::Decimal(centimos(azar)) / zv::Decimal(100);
            const QDate fecha = inicio.addDays(dia(azar));
            // The entry's two lines share their source, as the lines of one posted rule do.
            const QString reg = QStringLiteral("G%1%2%3").arg(g.anio.right(2)).arg(mes, 2, 10, QChar(u'0')).arg(k, 5, 10, QChar(u'0'));
            lineas.push_back({cuentas[d], monto, {}, reg, fecha, QStringLiteral("X"), reg, reg});
            lineas.push_back({cuentas[h], {}, monto, reg, fecha, QStringLiteral("X"), reg, reg});
        }
        const auto r = accounting::escribir_asientos(corrida, lineas);
        if (!r.ok()) {
            if (error) *error = QStringLiteral("no se pudo escribir el periodo ") + corrida.id_periodo;
            return false;
        }
    }
    return true;
}

}  // namespace books::prueba
