// The books over a generated year: the journal's summary, the ledger's balances and the
// opening balances of the next period add up to the lines written.
#include <gtest/gtest.h>

#include <QMap>

#include "accounting/contabilidad.h"
#include "anio_generado.h"
#include "books/frm_libros.h"
#include "libros_prueba.h"

using namespace books;
using namespace books::prueba;

namespace {

// A year apart from the 2021 periods that BaseRegistros inserts, so the twelve new rows of
// prg_periodo do not clash with them.
const QString kAnio = QStringLiteral("2020");

class AnioLibros : public BaseRegistros {
protected:
    static void SetUpTestSuite() {
        BaseRegistros::SetUpTestSuite();
        auto m = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // The journal lines of the base suite go, so the totals and the list of twelve periods
        // depend on the generated year alone.
        sentencia(QStringLiteral("DELETE FROM ctb_asientos"));
        for (int mes = 1; mes <= 12; ++mes) {
            const QString p = kAnio + QString::number(mes).rightJustified(2, u'0');
            sentencia(QStringLiteral("INSERT INTO prg_periodo (id_periodo, nomperiodo) VALUES (?, ?)"), {p, QStringLiteral("MES ") + p});
        }
        zv::ctx().oconexion->desconectar();
        QString error;
        // The 80 rows per month expected by the summary test depend on these arguments; change
        // them together.
        ASSERT_TRUE(generar_anio({kAnio, 23, 40}, &error)) << error.toStdString();
        ASSERT_TRUE(m->textos().isEmpty()) << m->textos().join(u'\n').toStdString();
    }
    static void elegir_lst(ui::lst* l, const QString& valor) {
        l->set_value(valor);
        emit l->click();
    }
    // The month is padded to two digits: 3 gives "202003".
    static QString periodo(int mes) { return kAnio + QString::number(mes).rightJustified(2, u'0'); }
    // debe|haber of the period's journal lines, summed by the server.
    static QString sumas_servidor(const QString& p) {
        // The casts fix two decimals, so the result reads like "80.50|80.50" and can be compared
        // as text with what the screen's cursor gives through texto(2).
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT CONCAT(CAST(SUM(debe) AS DECIMAL(14,2)), '|', CAST(SUM(haber) AS DECIMAL(14,2))) "
                                   "FROM ctb_asientos WHERE id_periodo = ?"),
            {p});
        return c && !c->vacio() ? c->valor(0, 0).texto() : QString();
    }
};

}  // namespace

// Each period is chosen in the list as a user would, then the grid's totals are held against an
// independent sum made by the server. The debe and haber must also agree, as the generated entries
// balance.
TEST_F(AnioLibros, ElResumenDelDiarioSumaLasLineasDeCadaPeriodo) {
    frn_genera_libro_diario f;
    ASSERT_TRUE(f.init({}));
    ASSERT_EQ(f.lstPeriodos->count(), 12);
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        elegir_lst(f.lstPeriodos, periodo(mes));
        const zv::Cursor& r = f.GrdResumen->cursor();
        EXPECT_EQ(r.sumar("debe").texto(2) + u'|' + r.sumar("haber").texto(2), sumas_servidor(periodo(mes)));
        EXPECT_EQ(f.datos().num_filas(), 80);
        EXPECT_EQ(r.sumar("debe"), r.sumar("haber"));
    }
}

// Walks the months in order and carries each account's close to the next month. January is
// compared with an empty map, so its openings must be zero.
TEST_F(AnioLibros, ElMayorCuadraYCadaCuentaLlevaSusLineasUnaVez) {
    datos::Contabilidad ctb;
    QMap<QString, zv::Decimal> cierre_anterior;
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        const QString p = periodo(mes);
        const auto mayor = ctb.libro_mayor(p);
        const auto lineas = ctb.datos_libro_diario(p);
        ASSERT_TRUE(mayor && lineas);
        QMap<QString, zv::Decimal> cierre;
        int titulos = 0;
        for (int f = 0; f < mayor->num_filas(); ++f) {
            const QString cuenta = mayor->valor(f, "id_cuenta").texto().trimmed();
            SCOPED_TRACE(cuenta.toStdString());
            const zv::Decimal inicial = mayor->valor(f, "saldo_inicial").numero(), debe = mayor->valor(f, "debe_mes").numero(),
                              haber = mayor->valor(f, "haber_mes").numero(), final_ = mayor->valor(f, "saldo_final").numero();
            // With an opening of 100, a debe of 30 and a haber of 50, the close must be 80.
            EXPECT_EQ(final_, inicial + debe - haber);
            // Every line of the period under the account, once, whatever its level.
            zv::Decimal d(0), h(0);
            for (int i = 0; i < lineas->num_filas(); ++i) {
                // A title account gathers the lines whose code starts with its own: "12" takes a
                // line of "121201" and "10" does not. A detail account is matched the same way.
                if (!lineas->valor(i, "id_cuenta").texto().trimmed().startsWith(cuenta)) continue;
                d += lineas->valor(i, "debe").numero();
                h += lineas->valor(i, "haber").numero();
            }
            EXPECT_EQ(debe, d);
            EXPECT_EQ(haber, h);
            // The previous period's close is this one's opening.
            EXPECT_EQ(inicial, cierre_anterior.value(cuenta, zv::Decimal(0)));
            // Counts the rows that are not of type D, so that the check after the loop proves
            // title accounts were really among those compared.
            if (mayor->valor(f, "tipo").texto().trimmed() != QLatin1String("D")) ++titulos;
            cierre.insert(cuenta, final_);
        }
        EXPECT_GT(titulos, 0);
        // An account the ledger had before and not now would have lost its balance.
        for (auto it = cierre_anterior.cbegin(); it != cierre_anterior.cend(); ++it) EXPECT_TRUE(cierre.contains(it.key())) << it.key().toStdString();
        // The opening the cash and bank book reads is the same close.
        if (mes > 1) {
            for (const QString& c : cuentas_generadas()) {
                const auto s = ctb.saldo_inicial_cuenta(c, p);
                ASSERT_TRUE(s);
                // No row means no earlier movement and counts as zero, the same default used for
                // an account missing from the map.
                const zv::Decimal saldo = s->vacio() ? zv::Decimal(0) : s->valor(0, "saldo").numero();
                EXPECT_EQ(saldo, cierre_anterior.value(c, zv::Decimal(0))) << c.toStdString();
            }
        }
        // Replaced only once the month's checks are done, since they all read the previous close.
        cierre_anterior = cierre;
    }
}
