// The lease text composed from a contract and the cooperative's parameters (without printing, and
// then its one preview), the instalment schedule of a loan or aid request, and the prints that
// stop at a failed query.
#include <gtest/gtest.h>

#include "members/generales.h"
#include "reportes_prueba.h"
#include "reports/reportes.h"
#include "zentavo/parametros.h"

namespace {

using datos::Reportes;

// Checks the lease and the instalment schedule against rows seeded once for the suite and
// cooperative parameters set again before each test. The lease is examined twice: as three text
// blocks composed straight from a contract cursor, then as the PDF of the job captured when the
// program runs. The schedule goes through its report dialog and is read back from the captured
// job. Tests that loop over cases clear the recorded screens, messages and jobs themselves,
// because those recorders are shared between cases. The table-renaming test must put each table
// back before the next query needs it.
class ContratoCronograma : public reports::prueba::BaseImpresiones {
protected:
    static void SetUpTestSuite() {
        // The base suite goes first: the rows below refer to persons by id, and this list inserts
        // none of them.
        BaseImpresiones::SetUpTestSuite();
        // The loan's instalments are inserted as 03, 01, 02, so a schedule that prints them in
        // order cannot owe that to the insertion order. The amounts add up by hand: 3 x 500 is the
        // loan of 1500, and 2 x 300 is the 600 paid out on the aid, not the 800 requested.
        QStringList sentencias = {
            "INSERT INTO gen_estpiso (id_estado, descripcion) VALUES ('91', 'CEMENTO PULIDO')",
            "INSERT INTO gen_estparedes (id_estado, descripcion) VALUES ('91', 'TARRAJEADO Y PINTADO')",
            "INSERT INTO gen_puestos (id_puesto, codinterno, nummet2, numambientes, tipo_puerta, id_estparedes, id_estpiso)"
            " VALUES ('00081', 'B-12', 9.5, 2, 'ER', '91', '91'), ('00082', 'C-03', 6, 1, 'MD', '91', '91')",
            "INSERT INTO gen_contratos_cabecera (id_contrato, id_persona, direc_persona, id_puesto, fec_inicio, fec_fin,"
            " monto_mensual, monto_garantia) VALUES"
            " ('K000000001', '66666666', 'JR. LAS BEGONIAS 123, LIMA', '00081', '2025-07-21', '2027-01-20', 1250.50, 2500),"
            " ('K000000002', '77777777', 'AV. PERU 456', '00082', '2026-03-05', '2027-03-04', 350, 700)",
            // A loan of three monthly instalments and an aid repaid in two.
            "INSERT INTO crd_prestamo (id_solicitud, tipo, fecsolicitud, id_solicitante, id_garante, monto_solicitado,"
            " forma_pago, numpagos, estado) VALUES ('PR00000001', 'A', '2026-07-01', 'S0000002', 'S0000003', 1500, 'M', 3,"
            " 'P')",
            "INSERT INTO aux_registro_auxilio (id_solicitud, fecsolictud, tipo_solicitud, id_solicitante, monto_solicitado,"
            " monto_desembolo, estado) VALUES ('AX00000001', '2026-06-15', 'S', 'S0000001', 800, 600, 'D'),"
            // Its counter has no prefix either: an aid may carry a loan request's id.
            " ('PR00000001', '2026-06-01', 'M', 'S0000004', 500, 500, 'D')",
            "INSERT INTO crd_prestamo_cronograma (id_registro, id_solicitud, numpago, fecha_pago, capital, interes, total,"
            " estado) VALUES"
            " ('CR00000003', 'PR00000001', '03', '2026-10-01', 500, 15, 515, 'S'),"
            " ('CR00000001', 'PR00000001', '01', '2026-08-01', 500, 15, 515, 'G'),"
            " ('CR00000002', 'PR00000001', '02', '2026-09-01', 500, 15, 515, 'S'),"
            " ('CR00000011', 'AX00000001', '01', '2026-07-15', 300, 6, 306, 'C'),"
            " ('CR00000012', 'AX00000001', '02', '2026-08-14', 300, 6, 306, 'C')",
        };
        // One detail row per month: the contract's term counts them.
        QStringList meses;
        // The counter is padded to seven digits, so i = 1 gives KD10000001 and i = 18 gives
        // KD10000018. Eighteen rows match the dates of the first contract, 21 July 2025 to 20
        // January 2027.
        for (int i = 1; i <= 18; ++i) meses << QStringLiteral("('KD1%1', 'K000000001', %2)").arg(i, 7, 10, QChar(u'0')).arg(i);
        // The KD2 prefix keeps these ids apart from the first contract's, although both counters
        // start at 1. The twelve rows give the second lease its "12 (DOCE) meses".
        for (int i = 1; i <= 12; ++i) meses << QStringLiteral("('KD2%1', 'K000000002', %2)").arg(i, 7, 10, QChar(u'0')).arg(i);
        // All thirty detail rows go into one INSERT, appended last so that it follows the contract
        // headers in the list.
        sentencias << QStringLiteral("INSERT INTO gen_contratos_detalle (id_registro, id_contrato, nummes) VALUES ") + meses.join(u',');
        ejecutar(sentencias);
    }
    void SetUp() override {
        BaseImpresiones::SetUp();
        // Every value is different from the others, so a fragment found in the lease shows which
        // parameter reached which place: gen01 is expected as the RUC, gen06 as the manager's DNI,
        // gen08 as the entry and gen09 as the registry record.
        const char* parametros[][2] = {{"gen01", "20100200300"},
                                       {"gen02", "COOPERATIVA DE SERVICIOS MERCADO CENTRAL LTDA."},
                                       {"gen03", "AV. GRAU 1050, LA VICTORIA"},
                                       {"gen05", "GERENTE GENERAL"},
                                       {"gen06", "09876543"},
                                       {"gen07", "ROSA ELENA QUISPE MAMANI"},
                                       {"gen08", "C00004"},
                                       {"gen09", "11012345"}};
        // The parameters live in the shared context, so they are written before each test, after
        // the base has done its own preparation.
        for (const auto& p : parametros)
            zv::ctx().oparametros->set(QString::fromLatin1(p[0]), zv::Valor(QString::fromLatin1(p[1])));
    }
    // Fetches the contract row that the text functions take. A failed or empty query is recorded
    // as a test failure, but the helper still returns a cursor, an empty one when there is no
    // result, so nothing is dereferenced by mistake. EXPECT is used because a fatal ASSERT cannot
    // appear in a function that returns a value.
    zv::Cursor contrato(const char* id) {
        const auto c = datos::Generales().obtener_datos_contrato(QString::fromLatin1(id));
        EXPECT_TRUE(c && !c->vacio());
        return c ? *c : zv::Cursor();
    }
};

// Composes the text without printing, so each block can be examined before layout and page breaks
// touch it. The two contracts differ in term, start day and amounts; the second starts on the 5th,
// which shows that the day is written with two digits, "05".
TEST_F(ContratoCronograma, TextoDelContratoConSusValores) {
    struct Caso {
        const char* contrato;
        std::vector<const char*> bloque1;
    };
    const Caso casos[] = {
        {"K000000001",
         {"CONTRATO DE ARRENDAMIENTO", "COOPERATIVA DE SERVICIOS MERCADO CENTRAL LTDA., con RUC N° 20100200300",
          "con domicilio en AV. GRAU 1050, LA VICTORIA", "su GERENTE GENERAL, don(ña) ROSA ELENA QUISPE MAMANI",
          "DNI N° 09876543", "asiento C00004 de la partida 11012345", "TORRES VEGA MARIA, identificado(a) con DNI N° 66666666",
          "JR. LAS BEGONIAS 123, LIMA", "el puesto B-12", "9.5 metros cuadrados",
          "es de 18 (DIECIOCHO) meses, que se inicia el 21 de julio del 2025 y vence el 20 de enero del 2027",
          "S/ 1250.50 (MIL DOSCIENTOS CINCUENTA CON 50/100 SOLES)", "el día 21 de cada mes",
          "S/ 2500.00 (DOS MIL QUINIENTOS CON 00/100 SOLES)"}},
        {"K000000002",
         {"es de 12 (DOCE) meses, que se inicia el 05 de marzo del 2026 y vence el 04 de marzo del 2027",
          "S/ 350.00 (TRESCIENTOS CINCUENTA CON 00/100 SOLES)", "el día 05 de cada mes"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contrato);
        // The signing date is passed in rather than taken from the clock, which is what lets the
        // third block be checked for "el 27 de julio del 2026" on any day.
        const QStringList b = Reportes::bloques_contrato(contrato(c.contrato), QDate(2026, 7, 27));
        // Fatal, because the checks below index b[0] to b[2].
        ASSERT_EQ(b.size(), 3);
        // The fragments hold accents and the degree sign, so they are read as UTF-8; Latin-1 would
        // turn each of those characters into two and never match.
        for (const char* s : c.bloque1) EXPECT_TRUE(b[0].contains(QString::fromUtf8(s))) << s << "\n" << b[0].toStdString();
        // The line breaks at both seams belong to the middle block. If the first block ended in
        // one, or the third began with one, the joined text would gain an extra blank line there.
        EXPECT_TRUE(b[1].startsWith(u'\n') && b[1].endsWith(u'\n')) << "block 2 between empty lines";
        EXPECT_FALSE(b[0].endsWith(u'\n'));
        EXPECT_FALSE(b[2].startsWith(u'\n'));
        // Joined with nothing in between, so the text searched below has just the breaks that the
        // blocks bring.
        const QString todo = b.join(QString());
        EXPECT_FALSE(todo.contains(u'{')) << "every value merged";
        // The fourteen headings in order, each once, and the paragraphs numbered by clause.
        const char* ordinales[] = {"PRIMERA", "SEGUNDA", "TERCERA", "CUARTA", "QUINTA", "SEXTA", "SÉTIMA", "OCTAVA", "NOVENA",
                                   "DÉCIMA", "DÉCIMO PRIMERA", "DÉCIMO SEGUNDA", "DÉCIMO TERCERA", "DÉCIMO CUARTA"};
        // Starting at -1 accepts a heading at position 0 and still rejects a missing one, since
        // indexOf then returns -1 and -1 is not greater than -1.
        qsizetype previo = -1;
        for (const char* o : ordinales) {
            // The leading word and the colon are both part of the search. "PRIMERA:" alone would
            // also be found inside "DÉCIMO PRIMERA:".
            const QString encabezado = QStringLiteral("CLÁUSULA ") + QString::fromUtf8(o) + u':';
            const qsizetype i = todo.indexOf(encabezado);
            EXPECT_GT(i, previo) << o;
            EXPECT_EQ(todo.count(encabezado), 1) << o;
            // The maximum keeps the last position found when a heading is missing, so one absence
            // does not weaken the order check of the headings after it.
            previo = std::max(previo, i);
        }
        // Counted without an ordinal or colon, so a fifteenth clause, or a mention of another
        // clause in this same spelling within a paragraph, would fail here.
        EXPECT_EQ(todo.count(QStringLiteral("CLÁUSULA ")), 14);
        // The line break in front ties each number to the start of a line; without it "1.1 " would
        // also be found inside "11.1 ".
        for (const char* p : {"\n1.1 ", "\n1.2 ", "\n4.3 ", "\n7.1 ", "\n7.2 ", "\n14.1 "})
            EXPECT_TRUE(todo.contains(QString::fromLatin1(p))) << p;
        EXPECT_TRUE(b[1].contains(QStringLiteral("\nj) Devolver EL BIEN")));
        EXPECT_TRUE(b[2].contains(QStringLiteral("el 27 de julio del 2026")));
    }
    // Codes must arrive as words: the floor and wall code 91 as its two descriptions, and the door
    // type ER as the roll-up door.
    const QStringList b = Reportes::bloques_contrato(contrato("K000000001"), QDate(2026, 7, 27));
    ASSERT_EQ(b.size(), 3);
    for (const char* s : {"CANT. AMBIENTES: 2", "ACABADOS PISO: CEMENTO PULIDO", "PUERTA: PUERTA ENRROLABLE",
                          "PAREDES: TARRAJEADO Y PINTADO"})
        EXPECT_TRUE(b[2].contains(QString::fromLatin1(s))) << s;
    EXPECT_EQ(Reportes::firma_contrato(contrato("K000000001")), QStringLiteral("TORRES VEGA MARIA\nDNI:66666666"));
}

TEST_F(ContratoCronograma, ContratoEnUnaVistaPreviaSinDialogoNiMenu) {
    // Run by program name, the way a caller outside the class would, so the registration is
    // exercised together with the method.
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("generar_contrato"), {zv::Valor("K000000001")}));
    EXPECT_TRUE(guion->pantallas().isEmpty());
    EXPECT_EQ(reconstrucciones, 0);
    // Fatal, because trabajos[0] is read next.
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(captura->trabajos[0].vista_previa);
    EXPECT_EQ(captura->trabajos[0].reporte, QStringLiteral("rpt_contrato"));
    const QString t = reports::prueba::texto_pdf(captura->trabajos[0].pdf);
    for (const char* s : {"CONTRATO DE ARRENDAMIENTO", "CLÁUSULA PRIMERA", "CLÁUSULA DÉCIMO CUARTA", "EL ARRENDADOR",
                          "LA ARRENDATARIA", "DNI:66666666"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The signature in two lines: the name, then "DNI:" and the number.
    const QStringList lineas = t.split(u'\n');
    // The lease body writes the number as "DNI N° 66666666", so the form with a colon finds the
    // signature and not the paragraph that identifies the tenant.
    const auto firma = std::find_if(lineas.begin(), lineas.end(), [](const QString& l) { return l.contains(QStringLiteral("DNI:66666666")); });
    ASSERT_NE(firma, lineas.end());
    EXPECT_FALSE(firma->contains(QStringLiteral("TORRES VEGA MARIA")));
    // Guards the step back below: std::prev on the first line would be undefined.
    ASSERT_NE(firma, lineas.begin());
    EXPECT_TRUE(std::prev(firma)->contains(QStringLiteral("TORRES VEGA MARIA"))) << t.toStdString();
}

TEST_F(ContratoCronograma, ContratoQueNoExisteAvisaYNoMuestraNada) {
    // Called on the class itself, to see the false result. The one message names the id that was
    // looked up, and no job is left behind.
    EXPECT_FALSE(Reportes().generar_contrato(QStringLiteral("K999999999")));
    EXPECT_EQ(msg().textos(), QStringList{"No se encontró el contrato K999999999"});
    EXPECT_TRUE(captura->trabajos.empty());
}

// Prints one loan and one aid through the same program, which gets nothing but the request id. The
// expected totals follow from the seeded instalments: 3 x 15 is 45.00 of interest and 3 x 515 is
// 1,545.00 for the loan, and 2 x 306 is 612.00 for the aid.
TEST_F(ContratoCronograma, CronogramaTrasElDialogoSinReconstruirElMenu) {
    struct Caso {
        const char* solicitud;
        QStringList textos;
        const char* cuota;  // the amount of each of its instalments
        int cuotas;
    };
    const Caso casos[] = {
        {"PR00000001",
         {"CRONOGRAMA DE PAGOS", "AUX. ECONOMICO", "ALVAREZ QUISPE LUIS", "ZAPATA LEON CARMEN", "MENSUAL", "1,500.00", "01",
          "01/08/2026", "ORDEN EMITIDA", "02", "01/09/2026", "03", "01/10/2026", "1,500.00", "45.00", "1,545.00"},
         "515.00",
         3},
        {"AX00000001", {"ASISTENCIA DE SALUD", "PEREZ ROJAS ANA", "600.00", "15/07/2026", "14/08/2026", "612.00"},
         "306.00",
         2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.solicitud);
        // The counts below are per request, so what the previous case recorded has to go first.
        guion->limpiar();
        captura->trabajos.clear();
        reconstrucciones = 0;
        // The answer is set before the program starts, because the dialog opens and closes inside
        // that call.
        responder_dialogo(QStringLiteral("Rpt_Crono_Prestamo|PDF|  1|0"));
        ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("cronograma_prestamos"), {zv::Valor(c.solicitud)}));
        EXPECT_EQ(guion->pantallas(), QStringList{"frm_imprimir_reporte"});
        EXPECT_EQ(reconstrucciones, 1) << "only the dialog's own close";
        const QString t = unico_trabajo();
        en_orden(t, c.textos);
        // An aid of type M carries the same id as the loan. If it were picked up too, its kind
        // could appear here or each instalment could print twice, which the next check counts.
        EXPECT_FALSE(t.contains(QStringLiteral("FALLECIMIENTO")));
        // The totals cannot inflate the count: "1,545.00" does not contain "515.00", nor "612.00"
        // contain "306.00".
        EXPECT_EQ(t.count(QString::fromLatin1(c.cuota)), c.cuotas) << "each instalment once";
    }
}

// A failed query stops after the gateway's message: no dialog, no preview, nothing printed.
TEST_F(ContratoCronograma, ConsultaFallidaNoImprimeNada) {
    struct Caso {
        const char* programa;
        std::vector<zv::Valor> argumentos;
        const char* tabla;
    };
    const Caso casos[] = {
        {"generar_contrato", {zv::Valor("K000000001")}, "gen_contratos_cabecera"},
        {"cronograma_prestamos", {zv::Valor("PR00000001")}, "crd_prestamo_cronograma"},
        {"docemitidos_x_periodo_resumen", {zv::Valor(QDate(2026, 3, 1)), zv::Valor(QDate(2026, 3, 31))}, "ctb_docemitidos_cab"},
    };
    // One connection is held for the whole test and does the renaming both ways.
    conexion::Ambito a;
    ASSERT_TRUE(a);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.programa);
        guion->limpiar();
        msg().limpiar();
        captura->trabajos.clear();
        const QString tabla = QString::fromLatin1(c.tabla);
        // Moving the table aside makes the real query fail at the server. This is fatal on
        // purpose: with the table still in place the program would take its normal path and wait
        // on nothing prepared here.
        ASSERT_EQ(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("RENAME TABLE %1 TO zt_%1_aparte").arg(tabla)), 0);
        // Not fatal, so that control always reaches the rename below; leaving the test here would
        // keep the table aside for whatever runs next.
        EXPECT_TRUE(ui::ejecutar_programa(QString::fromLatin1(c.programa), c.argumentos));
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("RENAME TABLE zt_%1_aparte TO %1").arg(tabla));
        // Exactly one box: the failure is told once, with no second message such as "not found" on
        // top.
        EXPECT_EQ(msg().cajas().size(), 1u) << msg().textos().join(u'\n').toStdString();
        EXPECT_TRUE(guion->pantallas().isEmpty());
        EXPECT_TRUE(captura->trabajos.empty());
    }
}

// Pairs each layout with a cursor that has the columns it will be given, so a column renamed on
// one side shows up without reading a printed page. The lease rows come from the three text
// blocks, and the schedule rows straight from the stored procedure.
TEST_F(ContratoCronograma, CadaDisenoLeeColumnasQueSuMetodoDa) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    const auto crono = gestor_bd::consultar(a.cn(), QStringLiteral("CALL aux_cronograma_prestamos(?)"), {zv::Valor("PR00000001")});
    // Fatal, because the cursor is dereferenced when the cases are built.
    ASSERT_TRUE(crono);
    struct Caso {
        const char* diseno;
        zv::Cursor datos;
    };
    const Caso casos[] = {
        {"rpt_contrato", Reportes::filas_contrato(Reportes::bloques_contrato(contrato("K000000001"), QDate(2026, 7, 27)))},
        {"Rpt_Crono_Prestamo", *crono}};
    for (const Caso& c : casos) lee_columnas_de(c.diseno, c.datos);
}

}  // namespace
