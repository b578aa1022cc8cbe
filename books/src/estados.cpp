/*
 * Computes the profit and loss statement and two balance sheets from journal lines.
 * lineas_periodos fetches the lines, sumar_por_cuenta reduces them to one debit and credit total
 * per account, and each statement adds those totals by account prefix. The fixed balance goes
 * through a one-row cursor of figures that its line formulas name, while the configurable one
 * takes its lines and accounts from two cursors given by the caller. Apart from the two queries,
 * the functions work only on the cursors they receive.
 */
#include "books/estados.h"

#include <QHash>

#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace books {

using zv::Columna;
using zv::Cursor;
using zv::Decimal;
using zv::TipoColumna;

namespace {

Columna texto(const char* n, int ancho) { return {QString::fromLatin1(n), TipoColumna::Texto, ancho, 0}; }
// Amount columns have two decimals, the precision sumar_por_cuenta already rounds each line to.
Columna monto(const char* n) { return {QString::fromLatin1(n), TipoColumna::Numero, 10, 2}; }

// Debit minus credit ("D") or credit minus debit ("H") over the accounts beginning with a prefix.
Decimal sumar(const std::vector<SaldoCuenta>& saldos, const QString& prefijo, bool deudor,
              const QStringList& excepto = {}) {
    Decimal s;
    for (const auto& c : saldos) {
        // Matches by leading characters, so "10" would also take in "101" and "104".
        if (!c.id_cuenta.startsWith(prefijo)) continue;
        bool fuera = false;
        // An excepted prefix drops the account even though it matches the main one: "3011" counts
        // for "30" unless "301" is excepted.
        for (const QString& e : excepto) fuera = fuera || c.id_cuenta.startsWith(e);
        if (fuera) continue;
        s += deudor ? c.debe - c.haber : c.haber - c.debe;
    }
    return s;
}

}  // namespace

// Both ends are included, so the same period twice gives that period alone. No connection gives
// nullopt, which is different from a cursor without rows.
std::optional<Cursor> lineas_periodos(const QString& desde, const QString& hasta) {
    conexion::Ambito a;
    if (!a) return std::nullopt;
    return gestor_bd::consultar(a.cn(),
                                QStringLiteral("SELECT id_periodo, id_cuenta, debe, haber FROM ctb_asientos "
                                               "WHERE id_periodo >= ? AND id_periodo <= ?"),
                                {desde.trimmed(), hasta.trimmed()}, zv::generar_nombre_cursor());
}

// Runs the stored procedure on a connection held for this call; nullopt when there is none.
std::optional<Cursor> anios_asientos() {
    conexion::Ambito a;
    if (!a) return std::nullopt;
    gestor_bd::MySql gb;
    gb.set_procedimiento(QStringLiteral("ctb_anios_asientos"));
    return gb.ejecutar(a.cn(), zv::generar_nombre_cursor());
}

// Accounts come out in the order they first appear, with debit and credit kept apart so that each
// statement can choose its own sign.
std::vector<SaldoCuenta> sumar_por_cuenta(const Cursor& lineas) {
    std::vector<SaldoCuenta> r;
    // Maps an account to its position in r. Positions stay valid when the vector grows, which
    // pointers to its elements would not.
    QHash<QString, int> indice;
    const int ccta = lineas.indice_columna(QStringLiteral("id_cuenta"));
    const int cdebe = lineas.indice_columna(QStringLiteral("debe"));
    const int chaber = lineas.indice_columna(QStringLiteral("haber"));
    // A cursor without one of the three columns gives no balances, and the statements built on it
    // show zeros.
    if (ccta < 0 || cdebe < 0 || chaber < 0) return r;
    for (const auto& f : lineas.filas()) {
        const QString cuenta = f[ccta].texto().trimmed();
        auto it = indice.constFind(cuenta);
        if (it == indice.constEnd()) {
            it = indice.insert(cuenta, static_cast<int>(r.size()));
            r.push_back({cuenta, {}, {}});
        }
        auto& s = r[*it];
        // Each line's difference is taken with two decimals.
        s.debe += f[cdebe].numero().redondear(2);
        // Rounded before adding, not after: two lines of 0.005 give 0.02, while rounding their sum
        // would give 0.01.
        s.haber += f[chaber].numero().redondear(2);
    }
    return r;
}

// ---------------------------------------------------------------- profit and loss

namespace {

// An account prefix and the side it is taken from; sign selection reads only the first letter of
// calculo.
struct Regla {
    const char* grupo;
    const char* calculo;
};
// 70, 76 and 75 add; the rest are subtracted by the statement and so take their debit side.
constexpr Regla kReglas[] = {{"70", "H-D"}, {"97", "D-H"}, {"73", "D-H"}, {"76", "H-D"}, {"74", "D-H"}, {"67", "D-H"},
                             {"69", "D-H"}, {"75", "H-D"}, {"94", "D-H"}, {"68", "D-H"}, {"95", "D-H"}, {"82", "D-H"}};

}  // namespace

// Exposes kReglas as a cursor, so the rules shown are the ones estado_perdidas_ganancias applies.
Cursor reglas_perdidas_ganancias() {
    Cursor q(QStringLiteral("qcnfctas"), {texto("codcta", 2), texto("calculo", 3)});
    for (const auto& r : kReglas) q.agregar_fila({QString::fromLatin1(r.grupo), QString::fromLatin1(r.calculo)});
    return q;
}

// Works down from net sales to the net result. With 70 at 1000, 73 at 50, 74 at 30 and 69 at 600,
// net sales are 920 and gross profit 320; expenses of 100, 40 and 10 in 94, 95 and 97 leave an
// operating result of 170.
Cursor estado_perdidas_ganancias(const Cursor& lineas) {
    const auto saldos = sumar_por_cuenta(lineas);
    QHash<QString, Decimal> s;
    for (const auto& r : kReglas)
        s[QString::fromLatin1(r.grupo)] = sumar(saldos, QString::fromLatin1(r.grupo), r.calculo[0] == 'D');
    // A prefix absent from kReglas would silently read as zero, so a new term below needs its rule
    // there first.
    const auto S = [&](const char* g) { return s.value(QString::fromLatin1(g)); };
    const Decimal N = S("70") - S("73") - S("74");
    const Decimal B = N - S("69");
    const Decimal O = B - (S("94") + S("95") + S("97"));
    // Income minus expense: 76 at 20 and 75 at 5, less 67 at 15 and 68 at 8, give 2. Added to an
    // operating result of 170, that makes 172 before tax.
    const Decimal F = (S("76") + S("75")) - (S("67") + S("68"));
    const Decimal A = O + F;
    Cursor q(QStringLiteral("qResultado"), {texto("descripcion", 120), monto("monto"),
                                            {QStringLiteral("orden"), TipoColumna::Numero, 2, 0}, texto("tipo", 2)});
    const auto fila = [&](const char* d, const Decimal& m, int orden, const char* tipo) {
        // The descriptions are UTF-8 literals, and their leading blanks are kept as indentation.
        q.agregar_fila({QString::fromUtf8(d), m, orden, QString::fromLatin1(tipo)});
    };
    fila("INGRESO OPERACIONAL", {}, 1, "TT");
    fila("  Venta Netas", N, 2, "DT");
    fila("  Costo de Ventas", S("69"), 3, "DT");
    fila("UTILIDAD BRUTA", B, 4, "RS");
    fila(" Gastos Administrativos", S("94"), 5, "DT");
    fila(" Gastos de Ventas", S("95"), 6, "DT");
    fila(" Otros Gastos Operativos", S("97"), 7, "DT");
    fila("RESULTADO OPERATIVO", O, 8, "DT");
    fila("  Ingresos Financieros", S("76"), 9, "DT");
    fila("  Gastos Financieros", S("67"), 10, "DT");
    fila("  Otros Ingresos", S("75"), 11, "DT");
    fila("  Otros Gastos", S("68"), 12, "DT");
    fila("TOTAL DE GASTOS FINANCIEROS", F, 13, "RS");
    fila("RESULTADO ANTES DE IMPUESTO", A, 13, "RS");
    fila("  Impuesto a las Renta", S("82"), 12, "DT");
    // The tax is subtracted only here: 172 before tax with 12 in account 82 leaves 160.
    fila("RESULTADO NETO", A - S("82"), 13, "RS");
    return q;
}

// ---------------------------------------------------------------- fixed balance sheet

namespace {

// One figure of the fixed balance: the accounts to add and the side that counts as positive.
struct Prefijo {
    const char* prefijo;
    bool deudor;  // "DH" debit minus credit, else "HD"
};
// Each entry becomes a column named "C" plus its prefix, and kLineas uses those names. 39 is taken
// from the credit side, so accumulated depreciation comes out positive and the asset formulas must
// subtract it.
constexpr Prefijo kPrefijos[] = {{"101", true}, {"102", true}, {"104", true}, {"106", true}, {"12", true},
                                 {"13", true},  {"14", true},  {"20", true},  {"30", true},  {"333", true},
                                 {"334", true}, {"39", false}, {"401", false}, {"404", false}, {"41", false},
                                 {"42", false}, {"46", false}, {"49", false}, {"45", false}, {"301", false},
                                 {"304", false}, {"305", false}, {"306", false}, {"307", false}, {"308", false},
                                 {"309", false}};

// The equity accounts of lines 28 to 33, which C30 leaves to them.
const QStringList kPatrimonio30{"301", "304", "305", "306", "307", "308", "309"};

#define ZV_TOTAL_ACTIVO "C101+C102+C104+C106+C12+C13+C14+C20+C30+C333+C334-C39"

struct LineaFija {
    const char* orden;
    const char* descripcion;
    const char* tipo;
    const char* formula;  // signed prefix figures; empty: 0.00
};
// The rows appear in this order. Every figure in a formula needs its prefix in kPrefijos, and a
// total repeats the figures of its detail lines, so an account added to a detail must be added to
// its totals too.
constexpr LineaFija kLineas[] = {
    {"01", "ACTIVO", "TT", ""},
    {"02", " Activo Corriente", "ST", ""},
    {"03", "  Caja y fondos fijos (101 + 102)", "DT", "C101+C102"},
    {"04", "  Cuentas corrientes en instituciones financieras (104)", "DT", "C104"},
    {"05", "  Cuentas de ahorro (106)", "DT", "C106"},
    {"06", "  Cuentas por cobrar comerciales - terceros (12)", "DT", "C12"},
    {"07", "  Cuentas por cobrar comerciales - socios (13+14)", "DT", "C13+C14"},
    {"08", "  Mercadería (20)", "DT", "C20"},
    {"09", " Total Activo Corriente", "SR", "C101+C102+C104+C106+C12+C13+C14+C20"},
    {"10", " Activo No Corriente", "ST", ""},
    {"11", "  Inversiones mobiliarias (30)", "DT", "C30"},
    {"12", "  Inmuebles, maquinaria y equipo (333+334)", "DT", "C333+C334"},
    {"13", "  Depreciación acumulada (39)", "DT", "C39"},
    {"14", " Total Activo No Corriente", "SR", "C30+C333+C334-C39"},
    {"15", "TOTAL ACTIVO", "SR", ZV_TOTAL_ACTIVO},
    {"16", "PASIVO", "TT", ""},
    {"17", " Pasivo Corriente", "ST", ""},
    {"18", "  Tributos por pagar (401,404)", "DT", "C401+C404"},
    {"19", "  Remuneraciones y participaciones por pagar (41)", "DT", "C41"},
    {"20", "  Cuentas por pagar comerciales - terceros (42)", "DT", "C42"},
    {"21", "  Cuentas por pagar diversas \u2013 corto plazo (46)", "DT", "C46"},
    {"22", "  Provisiones corrientes (49)", "DT", "C49"},
    {"23", " Total Pasivo Corriente", "SR", "C401+C404+C41+C42+C46+C49"},
    {"24", " Pasivo No Corriente", "ST", ""},
    {"25", "  Obligaciones financieras (largo plazo) (45)", "DT", "C45"},
    {"26", "  Total Pasivo No Corriente", "SR", "C45"},
    {"27", "PATRIMONIO", "TT", ""},
    {"28", "  Aportes obligatorios (301)", "DT", "C301"},
    {"29", "  Fondo de reserva legal (304)", "DT", "C304"},
    {"30", "  Fondo de educación y capacitación(305)", "DT", "C305"},
    {"31", "  Fondo de previsión social (306)", "DT", "C306"},
    {"32", "  Excedentes no distribuidos(307 - 308)", "DT", "C307+C308"},
    {"33", " Resultados del ejercicio (309)", "DT", "C309"},
    {"34", "TOTAL PATRIMONIO", "TT", "C301+C304+C305+C306+C307+C308+C309"},
    {"35", " Verificación de Cuadre", "ST", ""},
    {"36", "  Total de Activo", "DT", ZV_TOTAL_ACTIVO},
    {"37", "  Total Pasivo + Patrominio", "DT",
     "C45+C401+C404+C41+C42+C46+C49+C301+C304+C305+C306+C307+C308+C309"},
};
#undef ZV_TOTAL_ACTIVO

// The value of a formula of signed figures ("C30+C333-C39") over qBalance's only row.
Decimal evaluar(const QString& formula, const Cursor& figuras) {
    // With C30 at 100, C333 at 500 and C39 at 150, "C30+C333-C39" gives 450.
    Decimal r;
    int i = 0;
    while (i < formula.size()) {
        // Read before the sign is skipped; the first term has no sign and is added.
        const bool resta = formula.at(i) == u'-';
        if (formula.at(i) == u'+' || formula.at(i) == u'-') ++i;
        int fin = i;
        while (fin < formula.size() && formula.at(fin) != u'+' && formula.at(fin) != u'-') ++fin;
        const Decimal v = figuras.valor(0, formula.mid(i, fin - i)).numero();
        r += resta ? -v : v;
        // Stops on the next sign, not after it, so the following turn can read it.
        i = fin;
    }
    return r;
}

}  // namespace

// Columns and cells are added in the same loop, which keeps them aligned; the row goes in once all
// the columns exist.
Cursor figuras_balance(const Cursor& lineas) {
    const auto saldos = sumar_por_cuenta(lineas);
    Cursor q(QStringLiteral("qBalance"), {texto("Id_Linea", 2)});
    zv::Fila fila{QStringLiteral("01")};
    for (const auto& p : kPrefijos) {
        const QString pre = QString::fromLatin1(p.prefijo);
        q.agregar_columna({QStringLiteral("C") + pre, TipoColumna::Numero, 10, 2});
        // Only "30" has exceptions. Without them, the equity accounts would count both in C30 and
        // in their own figures.
        fila.push_back(sumar(saldos, pre, p.deudor, pre == QLatin1String("30") ? kPatrimonio30 : QStringList()).redondear(2));
    }
    q.agregar_fila(std::move(fila));
    return q;
}

// desde and hasta are only copied onto each row; the caller must already have limited lineas to
// that range.
Cursor balance_general(const Cursor& lineas, const QString& desde, const QString& hasta) {
    const Cursor figuras = figuras_balance(lineas);
    Cursor q(QStringLiteral("qResultado"), {texto("descripcion", 120), monto("monto"), texto("tipo", 2), texto("orden", 2),
                                            texto("desde", 35), texto("hasta", 35), texto("formula", 245),
                                            {QStringLiteral("mostrar"), TipoColumna::Numero, 1, 0}});
    for (const auto& l : kLineas) {
        const QString formula = QString::fromLatin1(l.formula);
        const QString tipo = QString::fromLatin1(l.tipo);
        // Decided by tipo: TT and ST rows get mostrar 0, the others 1.
        const bool titulo = tipo == QLatin1String("TT") || tipo == QLatin1String("ST");
        q.agregar_fila({QString::fromUtf8(l.descripcion), formula.isEmpty() ? Decimal() : evaluar(formula, figuras), tipo,
                        QString::fromLatin1(l.orden), desde, hasta, formula, titulo ? 0 : 1});
    }
    return q;
}

// ---------------------------------------------------------------- configurable balance sheet

const char* const kGruposBalance[5] = {"AC", "AI", "PC", "PI", "PT"};

// Joins the three inputs: detalle gives the lines, config the account codes of each line, and
// lineas the balances. Each line goes to resultado and, when its tipo is one of the five group
// codes, also to that group and its total.
BalanceConfigurable balance_configurable(const Cursor& lineas, const Cursor& detalle, const Cursor& config) {
    // Debit minus credit per title code: the first two characters of the account.
    QHash<QString, Decimal> por_titulo;
    // The sign is the same for every group: title 42 with debit 100 and credit 300 gives -200.
    for (const auto& s : sumar_por_cuenta(lineas)) por_titulo[s.id_cuenta.left(2)] += s.debe - s.haber;

    // Must keep the order of kGruposBalance, since the same index g picks the code, the cursor and
    // the total.
    static const char* const kNombres[5] = {"qActCorr", "qActNCor", "qPasCorr", "qPasNCor", "qPatrimonio"};
    const std::vector<Columna> columnas{texto("descripcion", 150), monto("monto"), texto("id_linea", 4), texto("tipo", 2)};
    BalanceConfigurable b;
    b.resultado = Cursor(QStringLiteral("qResultado"), columnas);
    for (int g = 0; g < 5; ++g) b.grupos[g] = Cursor(QString::fromLatin1(kNombres[g]), columnas);
    for (int i = 0; i < detalle.num_filas(); ++i) {
        // Rows of other documents in detalle are passed over.
        if (detalle.valor(i, QStringLiteral("documento")).texto().trimmed() != QLatin1String("BG")) continue;
        const QString linea = detalle.valor(i, QStringLiteral("id_linea")).texto().trimmed();
        Decimal m;
        // A line may have several config rows, and their codes add up; with none, the line is
        // still listed with zero.
        for (int k = 0; k < config.num_filas(); ++k) {
            if (config.valor(k, QStringLiteral("id_linea")).texto().trimmed() != linea) continue;
            const QString codigo = config.valor(k, QStringLiteral("id_cuenta")).texto().trimmed();
            // Only a two-character code names a title; a longer one matches no line.
            if (codigo.size() == 2) m += por_titulo.value(codigo);
        }
        const QString tipo = detalle.valor(i, QStringLiteral("tipo")).texto().trimmed();
        const zv::Fila fila{detalle.valor(i, QStringLiteral("descripcion")).texto().trimmed(), m, linea, tipo};
        b.resultado.agregar_fila(fila);
        for (int g = 0; g < 5; ++g) {
            // A tipo outside the five codes leaves the line in resultado only, outside the totals.
            if (tipo != QLatin1String(kGruposBalance[g])) continue;
            b.grupos[g].agregar_fila(fila);
            b.totales[g] += m;
        }
    }
    return b;
}

}  // namespace books
