// The debt and member-account prints: the sums per person and kind or concept, the current
// account's balance, and the layouts they print on.
#include <QRegularExpression>

#include "impresiones_prueba.h"
#include "reports/reportes.h"

namespace {

using reports::prueba::en_orden;

// Checks debt and member-account reports at two levels: printed through their dialogs from seeded
// rows, and as plain sums over cursors built in memory. The printed tests share a helper that
// clears the recorders, prepares the dialog's answer, calls the report and returns the text of its
// single job. The seeded amounts are small enough to add up by hand, and the same expected balance
// is used in both kinds of check.
class Deudas : public reports::prueba::BaseListas {
protected:
    // The amounts are chosen so that grouping shows. The three lines of 20.10 make the 60.30 on
    // the receipt header, and two of them share a concept, giving 40.20. The movements of S0000043
    // leave 250.00 + 10.00 - 75.50 = 184.50, with the 99.00 of type X left out.
    static void SetUpTestSuite() {
        // Concept 0101 is used below but not inserted here, so the base rows must already be in
        // place.
        reports::prueba::BaseListas::SetUpTestSuite();
        // S0000042 owes three lines; two tenants share a name and owe the same concept;
        // (none is flagged member or tenant, so the roll and summons lists of other suites keep theirs);
        // S0000043 has four current-account movements, S0000044 none.
        sembrar_sql({
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, inquilino) VALUES"
            " ('S0000042', '42000042', 'OCHOA', 'VERA', 'RUTH', 0, 0),"
            " ('42000051', '42000051', 'GUZMAN', 'PAZ', 'LUIS', 0, 0),"
            " ('42000052', '42000052', 'GUZMAN', 'PAZ', 'LUIS', 0, 0),"
            " ('S0000043', '42000043', 'FLORES', 'MENA', 'TITO', 0, 0),"
            " ('S0000044', '42000044', 'VILCA', 'SOTO', 'NORA', 0, 0)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta) VALUES ('0421', 'MANTENIMIENTO MENSUAL', 'MANT')",
            "INSERT INTO cja_recibo_cab (id_registro, serie, correlativo, fecemision, id_persona, id_periodo, monto, saldo)"
            " VALUES ('RD42000001', 'R042', '00000001', '2026-01-05', 'S0000042', '202601', 60.30, 60.30),"
            " ('RD42000002', 'R042', '00000002', '2026-01-05', '42000051', '202601', 11, 11),"
            " ('RD42000003', 'R042', '00000003', '2026-01-05', '42000052', '202601', 13, 13)",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
            " ('DD42000001', 'RD42000001', '0421', 20.10, 20.10, '202601'),"
            " ('DD42000002', 'RD42000001', '0421', 20.10, 20.10, '202601'),"
            " ('DD42000003', 'RD42000001', '0101', 20.10, 20.10, '202601'),"
            " ('DD42000004', 'RD42000002', '0421', 11, 11, '202601'),"
            " ('DD42000005', 'RD42000003', '0421', 13, 13, '202601')",
            "INSERT INTO ctb_ctacte_socio (id_registro, id_socio, tipo, descripcion, monto, fecregistro) VALUES"
            " ('CC42000001', 'S0000043', 'A', 'APORTE INICIAL', 250.00, '2026-01-02'),"
            " ('CC42000002', 'S0000043', 'A', 'APORTE ENERO', 10.00, '2026-01-31'),"
            " ('CC42000003', 'S0000043', 'R', 'RETIRO PARCIAL', 75.50, '2026-02-10'),"
            " ('CC42000004', 'S0000043', 'X', 'AJUSTE SIN TIPO', 99.00, '2026-02-11')",
            "INSERT INTO gen_liquida_socio (id_socio, id_liquidacion, fec_liquidacion, monto_liquida, saldo_liquida) VALUES"
            " ('S0000044', 'LQ42000001', '2026-02-20', 500.00, 125.40)",
        });
    }
    // The text of the only job, printed through `llamar` after the dialog of `reporte`.
    template <class F>
    QString imprimir(const QString& reporte, F llamar) {
        // Clearing first makes the dialog, rebuild and job counts below belong to this one print,
        // even when a test prints several reports in a row.
        limpiar();
        // The answer has to be ready before the call, since the dialog is opened from inside it.
        al_pdf(reporte);
        // Failures here are not fatal, so the text is still returned and the caller's own checks
        // add to the report.
        EXPECT_TRUE(llamar()) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(dialogos(), QStringList{reporte + QStringLiteral("/C")});
        EXPECT_EQ(reconstrucciones, 2);
        return unico_trabajo();
    }
};

// Debts of different concepts merge into one row per person, under a heading for members and
// another for tenants. The three lines of S0000042 fall under two concepts and must still come out
// as a single sum.
TEST_F(Deudas, AcumuladaUnaFilaPorPersonaYTipoConSuSuma) {
    const QString t = imprimir(QStringLiteral("rptdeudaacum"), [] { return datos::Reportes().deudas_acumuladas(); });
    // Members ("S") before tenants; the three lines of S0000042 as one row of 60.30.
    EXPECT_TRUE(en_orden(t, {QStringLiteral("SOCIOS"), QStringLiteral("OCHOA VERA RUTH"), QStringLiteral("INQUILINOS"),
                             QStringLiteral("GUZMAN PAZ LUIS")}));
    // Allows nothing but blanks between id, name and amount, so the 60.30 is proved to stand on
    // that person's row and not in some total.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("S0000042\\s+OCHOA VERA RUTH\\s+60\\.30")))) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("OCHOA VERA RUTH")), 1) << t.toStdString();
}

// Two persons with the same name and concept owe 11.00 and 13.00. Grouping by name would merge
// them into 24.00, so both ids and both amounts are looked for.
TEST_F(Deudas, PorConceptoPersonasDelMismoNombreQuedanAparte) {
    const QString t = imprimir(QStringLiteral("RptDeudaxConcepto"),
                               [] { return datos::Reportes().deudas_acumuladas_x_concepto(); });
    EXPECT_TRUE(t.contains(QStringLiteral("42000051 - GUZMAN PAZ LUIS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("42000052 - GUZMAN PAZ LUIS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("0421\\s+MANTENIMIENTO MENSUAL\\s+11\\.00")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("0421\\s+MANTENIMIENTO MENSUAL\\s+13\\.00")))) << t.toStdString();
    // The two lines of one concept of S0000042 in one row, its other concept apart.
    EXPECT_TRUE(en_orden(t, {QStringLiteral("S0000042 - OCHOA VERA RUTH"), QStringLiteral("ALQUILER DE PUESTO"),
                             QStringLiteral("20.10"), QStringLiteral("MANTENIMIENTO MENSUAL"), QStringLiteral("40.20"),
                             QStringLiteral("60.30")}));
}

// Uses no fixture: the two grouping functions take a cursor and return another, so they can be
// tried on handmade rows without a database.
TEST(DeudasReglas, ClaveDePersonaYConceptoYOrdenPorTipo) {
    // The amount column is numeric with two decimals, and the rows are added unsorted, with a
    // tenant first and that tenant's second line placed further down, so both grouping and
    // ordering have work to do.
    zv::Cursor l(QStringLiteral("c"), {{QStringLiteral("id_persona")}, {QStringLiteral("persona")}, {QStringLiteral("id_concepto")},
                                       {QStringLiteral("desc_concepto")}, {QStringLiteral("tipo")},
                                       {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2}});
    const auto fila = [&](const char* id, const char* nombre, const char* concepto, const char* tipo, const char* monto) {
        l.agregar_fila({QString::fromLatin1(id), QString::fromLatin1(nombre), QString::fromLatin1(concepto), QStringLiteral("X"),
                        QString::fromLatin1(tipo), zv::Valor(zv::Decimal::desde_texto(QString::fromLatin1(monto)).value())});
    };
    fila("I1", "BETA", "0001", "I", "1.10");
    fila("S1", "ZETA", "0001", "S", "0.10");
    fila("S1", "ZETA", "0002", "S", "0.20");
    fila("I1", "BETA", "0001", "I", "2.20");
    // "S1" + "0001" and "S10" + "001" would be one key only if the ids were cut; they are kept whole.
    fila("S10", "ZETA", "001", "S", "5.00");
    const zv::Cursor a = datos::Reportes::filas_deudas_acumuladas(l);
    // Five lines become three: S1 with 0.10 + 0.20, S10 with 5.00 and I1 with 1.10 + 2.20. Rows of
    // type S come before those of type I, which puts I1 last although it was added first.
    ASSERT_EQ(a.num_filas(), 3);
    EXPECT_EQ(a.valor(0, QStringLiteral("tipo")).texto(), QStringLiteral("S"));
    EXPECT_EQ(a.valor(2, QStringLiteral("id_persona")).texto(), QStringLiteral("I1"));
    EXPECT_EQ(a.valor(2, QStringLiteral("monto")).numero().texto(2), QStringLiteral("3.30"));
    const zv::Cursor c = datos::Reportes::filas_deudas_x_concepto(l);
    EXPECT_EQ(c.nombre(), QStringLiteral("qRptDeudaConcep"));
    // By concept there are four: I1 with 0001, S1 with 0001, S1 with 0002 and S10 with 001. S1
    // with 0001 and S10 with 001 both read "S10001" when joined, yet they must count as two.
    ASSERT_EQ(c.num_filas(), 4);
    // The group key is the person's id followed by the concept's, "I1" and "0001". Here the tenant
    // is the first row, so the members-first order of the accumulated list does not apply.
    EXPECT_EQ(c.valor(0, QStringLiteral("agrupador")).texto(), QStringLiteral("I10001"));
    EXPECT_EQ(c.valor(0, QStringLiteral("monto")).numero().texto(2), QStringLiteral("3.30"));
}

// Covers a member with movements and one with none. The second still prints, with a balance of
// 0.00, and the 125.40 pending on that member's liquidation does not enter the current account.
TEST_F(Deudas, HistorialDelSocioConSuSaldo) {
    struct Caso {
        const char* socio;
        const char* saldo;
    };
    for (const Caso& c : {Caso{"S0000043", "184.50"}, Caso{"S0000044", "0.00"}}) {
        SCOPED_TRACE(c.socio);
        const QString t = imprimir(QStringLiteral("rpthistaprota"),
                                   [&] { return datos::Reportes().imprimir_historial_aporta(QString::fromLatin1(c.socio)); });
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("SALDO DEL SOCIO S/\\.\\s+") + QString::fromLatin1(c.saldo))))
            << t.toStdString();
    }
    // The same rule tried directly on a cursor: type A adds, type R subtracts and another type,
    // here Z, changes nothing.
    zv::Cursor m(QStringLiteral("c"), {{QStringLiteral("tipo")}, {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2}});
    // These pairs hold whole numbers, so the withdrawal goes in as 0 and gets its cents below.
    for (const auto& [tipo, monto] : {std::pair{"A", 250}, {"A", 10}, {"R", 0}, {"Z", 7}})
        m.agregar_fila({QString::fromLatin1(tipo), zv::Valor(zv::Decimal(monto))});
    // Row 2, column 1 is the amount of the R line. The balance is then 250 + 10 - 75.50 = 184.50;
    // counting the Z line would give 191.50.
    m.set_valor(2, 1, zv::Valor(zv::Decimal::desde_texto(QStringLiteral("75.50")).value()));
    EXPECT_EQ(datos::Reportes::saldo_ctacte(m).texto(2), QStringLiteral("184.50"));
}

// Prints three lists in turn, which works because the helper clears the recorders before each one.
TEST_F(Deudas, ListasDeLiquidacionesSaldosYDeudaDeUnaPersona) {
    QString t = imprimir(QStringLiteral("Rpt_DeudasLiquida"), [] { return datos::Reportes().lista_deudas_liquida(); });
    EXPECT_TRUE(en_orden(t, {QStringLiteral("LQ42000001"), QStringLiteral("20/02/2026"), QStringLiteral("S0000044"),
                             QStringLiteral("VILCA SOTO NORA"), QStringLiteral("500.00"), QStringLiteral("125.40")}));
    // The amount to return is the current-account balance, so it must agree with the 184.50 of the
    // member's history.
    t = imprimir(QStringLiteral("rptListaDev"), [] { return datos::Reportes().imprimir_listado_x_devolver(); });
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("S0000043\\s+FLORES MENA TITO\\s+184\\.50")))) << "la X no cuenta\n" << t.toStdString();
    // Prints one person's debt on the same layout that the receipts-by-period screen uses, this
    // time chosen by person and not by dates.
    t = imprimir(QStringLiteral("rptcuentaspersona"), [] { return datos::Reportes().deuda_x_persona(QStringLiteral("S0000042")); });
    EXPECT_TRUE(en_orden(t, {QStringLiteral("S0000042 - OCHOA VERA RUTH"), QStringLiteral("R042 - 00000001"),
                             QStringLiteral("60.30")}));
    // Both persons of that name have unpaid receipts in the same period, so their absence shows
    // that the print is limited to the id given.
    EXPECT_FALSE(t.contains(QStringLiteral("GUZMAN"))) << t.toStdString();
}

}  // namespace
