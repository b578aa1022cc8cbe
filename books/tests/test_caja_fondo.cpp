// The cash book of one account and fund: checks, running balance over every period, print.
#include <gtest/gtest.h>

#include "books/frm_rpt_libro_caja_bancos.h"
#include "libros_prueba.h"

using namespace books;
using namespace books::prueba;

namespace {

// The journal's cash account in the market fund: October's debit 240.00 and credit 40.00,
// November's debit 75.50 and credit 5.00, and a November-dated debit of 10.00 posted to
// December; a line of the bank fund stays out.
class CajaFondo : public BaseLibros {
protected:
    // This static method hides the one of the base, so the base has to be called by name first.
    // The fund and the document details are stored before the entries, because an entry line names
    // no fund: it is reached through the line's detail and that detail's id_caja.
    static void SetUpTestSuite() {
        BaseLibros::SetUpTestSuite();
        auto m = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // Clearing the table first makes the fund counts exact: two of kind C and one of kind B.
        sentencia(QStringLiteral("DELETE FROM cja_fondoopera_cab"));
        sentencia(QStringLiteral("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, tipo) VALUES "
                                 "('001', 'CAJA FERIA', 'C'), ('002', 'CAJA ADMINISTRACION', 'C'), ('003', 'BANCO NACION', 'B')"));
        sentencia(QStringLiteral("DELETE FROM ctb_docemitidos_det"));
        // D000000006 hangs on fund 002, also of kind C. Its 99.00 is posted to the same account
        // and month as the lines of 001, so only the fund can keep it out of the results.
        sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, desc_concepto, total, id_caja) VALUES "
                                 "('D000000001', '0000000011', 'ALQUILER', 240, '001'), ('D000000002', '0000000011', 'DEVOLUCION', 40, '001'), "
                                 "('D000000003', '0000000011', 'ALQUILER', 75.5, '001'), ('D000000004', '0000000011', 'LUZ', 10, '001'), "
                                 "('D000000005', '0000000011', 'AGUA', 5, '001'), ('D000000006', '0000000011', 'OTRO', 99, '002')"));
        zv::ctx().oconexion->desconectar();
        // Builds a line on 1011 and then attaches the detail, the link to the fund. Amounts are
        // passed as text, one side being "0".
        auto l = [](const char* debe, const char* haber, const QDate& d, const char* det) {
            accounting::LineaAsiento x = linea("1011", debe, haber, d, "C", "0000000011");
            x.id_detalle = QString::fromLatin1(det);
            return x;
        };
        corrida("202110", "02", {l("240.00", "0", QDate(2021, 10, 5), "D000000001"), l("0", "40.00", QDate(2021, 10, 20), "D000000002")});
        corrida("202111", "02", {l("75.50", "0", QDate(2021, 11, 4), "D000000003"), l("0", "5.00", QDate(2021, 11, 28), "D000000005"),
                                 l("99.00", "0", QDate(2021, 11, 5), "D000000006")});
        // Period and date disagree on purpose: posted to 202112 but dated 25/11/2021. It separates
        // filtering by period from ordering by date.
        corrida("202112", "02", {l("10.00", "0", QDate(2021, 11, 25), "D000000004")});
        ASSERT_TRUE(m->textos().isEmpty()) << m->textos().join(u'\n').toStdString();
    }
    // Kind, then fund, then account: choosing a kind clears the other two, so another order would
    // lose them.
    static void elegir_todo(frm_rpt_libro_caja_bancos& f, const char* tipo, const char* fondo, const char* cuenta) {
        elegir(f.cmbtipo, QString::fromLatin1(tipo));
        elegir(f.cmbfondo, QString::fromLatin1(fondo));
        elegir(f.cmbcuenta, QString::fromLatin1(cuenta));
    }
};

}  // namespace

TEST_F(CajaFondo, LasComprobacionesEnOrden) {
    frm_rpt_libro_caja_bancos f;
    ASSERT_TRUE(f.init({}));
    struct Caso {
        const char* tipo;
        const char* fondo;
        const char* cuenta;
        const char* mensaje;
    };
    // The checks run as kind, fund, account, and stop at the first that fails: the first case
    // lacks all three and still expects a single message. The second gives an account but no fund,
    // and the fund is what gets reported. The last is complete and is turned away for its kind.
    for (const Caso& c : {Caso{"", "", "", "Seleccione Tipo de Cuenta"}, Caso{"C", "", "1011", "Seleccione Fondo de Operaciones"},
                          Caso{"C", "001", "", "Seleccione Cuenta Contable"}, Caso{"B", "003", "1011", "En Desarrollo"}}) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        f.cmbtipo->set_value(QString::fromLatin1(c.tipo));
        // The click is what makes the form react to the kind, and it clears fund and account, so
        // those are set afterwards. An empty kind is set without a click.
        if (*c.tipo) emit f.cmbtipo->click();
        f.cmbfondo->set_value(QString::fromLatin1(c.fondo));
        f.cmbcuenta->set_value(QString::fromLatin1(c.cuenta));
        f.btnmostrar->click();
        // Comparing the whole list also proves that no second message followed.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(f.grdlibro->cursor().vacio());
        EXPECT_EQ(f.txtsaldo->valor().texto(2), "0.00");
    }
    // A kind lists its own funds; choosing another kind clears the fund and the account.
    elegir_todo(f, "C", "001", "1011");
    EXPECT_EQ(f.cmbfondo->count(), 2);
    elegir(f.cmbtipo, "B");
    EXPECT_EQ(f.cmbfondo->count(), 1);
    EXPECT_EQ(f.cmbfondo->value(), "");
    EXPECT_EQ(f.cmbcuenta->value(), "");
    // Printing before a complete "Mostrar" does nothing.
    f.btnimprimir->click();
    // Every "Mostrar" on this form stopped at a check, so there is nothing to print and not even
    // the print dialog opens.
    EXPECT_TRUE(guion->aperturas().empty());
}

TEST_F(CajaFondo, SaldoCorridoSobreTodosLosPeriodos) {
    frm_rpt_libro_caja_bancos f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.cmbperiodo->count(), 3);
    elegir_todo(f, "C", "001", "1011");
    f.cmbperiodo->set_value(QStringLiteral("202111"));
    f.btnmostrar->click();
    // October brought forward: 240.00 - 40.00 = 200.00.
    EXPECT_EQ(f.txtsaldo->valor().texto(2), "200.00");
    EXPECT_EQ(columna(f.grdlibro->cursor(), "debe"), lista({"75.50", "0.00"}));
    // The December-posted line of 25/11 counts where its date puts it, unshown.
    EXPECT_EQ(columna(f.grdlibro->cursor(), "saldo"), lista({"275.50", "280.50"}));
    // Without a period: every row, nothing brought forward.
    f.cmbperiodo->setCurrentIndex(-1);
    f.btnmostrar->click();
    EXPECT_EQ(f.txtsaldo->valor().texto(2), "0.00");
    // From zero: +240.00, -40.00 = 200.00, +75.50 = 275.50, +10.00 = 285.50, -5.00 = 280.50. In
    // the November view the same 285.50 was stepped over without being listed, which is why 275.50
    // was followed there by 280.50.
    EXPECT_EQ(columna(f.grdlibro->cursor(), "saldo"), lista({"240.00", "200.00", "275.50", "285.50", "280.50"}));
    // The print is the last complete "Mostrar", also after one that stopped at a check.
    f.cmbperiodo->set_value(QStringLiteral("202112"));
    f.btnmostrar->click();
    // What is brought forward is the balance just before the period's first row, not the one at
    // the end of November. The December row is dated 25/11, so 200.00 + 75.50 = 275.50 counts,
    // while the 5.00 of 28/11 comes later.
    EXPECT_EQ(f.txtsaldo->valor().texto(2), "275.50");
    // Changing the kind empties fund and account, so the next "Mostrar" fails a check. The
    // December listing has to survive that for the print.
    elegir(f.cmbtipo, "B");
    f.btnmostrar->click();
    // The answer is queued before the click, since the print dialog is opened, and answered from
    // the script, during it.
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor("rptCjaBco|PDF|  2|0"));
    f.btnimprimir->click();
    ASSERT_EQ(captura->trabajos.size(), 2u);
    const QString pdf = texto_pdf(1);
    // 275.50 + 10.00 = 285.50 is the December row's balance; October's 240.00 would show that
    // other periods had slipped into the print.
    EXPECT_TRUE(pdf.contains("285.50")) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains("240.00")) << pdf.toStdString();
}

// Works on a hand-built cursor, with no form and no database, to reach a period without rows
// between two that have them.
TEST(CajaFondoCalculo, UnPeriodoSinFilasTraeElSaldoAnteriorASuPrimerDia) {
    zv::Cursor m(QStringLiteral("m"), {{QStringLiteral("id_registro")}, {QStringLiteral("fecha"), zv::TipoColumna::Fecha},
                                       {QStringLiteral("docemitido")}, {QStringLiteral("numdocumento")}, {QStringLiteral("id_cta_asociada")},
                                       {QStringLiteral("desc_cta_asociada")}, {QStringLiteral("debe"), zv::TipoColumna::Numero, 12, 2},
                                       {QStringLiteral("haber"), zv::TipoColumna::Numero, 12, 2}, {QStringLiteral("id_cuenta")},
                                       {QStringLiteral("desc_cuenta")}, {QStringLiteral("id_periodo")}});
    // One date's rows by id_registro: the balance between them follows it.
    m.agregar_fila({zv::Valor("0000000003"), zv::Valor(QDate(2021, 9, 9)), {}, {}, {}, {}, zv::Valor(zv::Decimal(0)),
                    zv::Valor(*zv::Decimal::desde_texto("0.10")), {}, {}, zv::Valor("202109")});
    m.agregar_fila({zv::Valor("0000000002"), zv::Valor(QDate(2021, 9, 9)), {}, {}, {}, {}, zv::Valor(*zv::Decimal::desde_texto("0.30")),
                    zv::Valor(zv::Decimal(0)), {}, {}, zv::Valor("202109")});
    m.agregar_fila({zv::Valor("0000000009"), zv::Valor(QDate(2021, 12, 1)), {}, {}, {}, {}, zv::Valor(zv::Decimal(5)),
                    zv::Valor(zv::Decimal(0)), {}, {}, zv::Valor("202112")});
    zv::Decimal antes;
    // An empty period asks for all rows. Rows 3 and 2 share a date and were added in reverse, so
    // sorting gives 0.30, then 0.30 - 0.10 = 0.20, then 5.20; in the order of insertion the
    // balance would have started at -0.10.
    const zv::Cursor todo = libro_caja_fondo(m, QString(), &antes);
    EXPECT_EQ(columna(todo, "id_registro"), lista({"0000000002", "0000000003", "0000000009"}));
    EXPECT_EQ(columna(todo, "saldo"), lista({"0.30", "0.20", "5.20"}));
    // October has no row to take a position from, so the balance is that of everything dated
    // before its first day: 0.20, without December's 5.
    const zv::Cursor octubre = libro_caja_fondo(m, QStringLiteral("202110"), &antes);
    EXPECT_TRUE(octubre.vacio());
    EXPECT_EQ(antes.texto(2), "0.20");
    // `antes` still holds 0.20 from the previous call, so this also proves that it is reset when
    // nothing precedes the period.
    libro_caja_fondo(m, QStringLiteral("202108"), &antes);
    EXPECT_EQ(antes.texto(2), "0.00");
}
