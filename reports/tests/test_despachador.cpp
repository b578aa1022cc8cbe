// The report dispatcher of the menu and the small print screens: what each runs, what each
// refuses, and whether it stays open afterwards.
#include <QFile>
#include <QRegularExpression>

#include "impresiones_prueba.h"
#include "reports/frm_repasistencia.h"
#include "reports/frm_resumen_documento.h"
#include "reports/frm_rpt_cuentas_persona.h"
#include "reports/frm_rpt_socio_puesto.h"
#include "reports/prgreportes.h"
#include "ui/pantallas.h"

namespace {

using reports::prueba::en_orden;

// Runs report codes through the dispatcher as the menu does, using the command text stored in the
// demonstration menu script. Setup remembers the program folder, then prepares a folder with one
// spreadsheet template and four layouts. Each test judges the outcome by what was recorded:
// dialogs opened, jobs captured, files exported and messages shown. A second fixture further down
// seeds a few rows and clicks the buttons of the small print screens, checking what they refuse
// and whether they stay open.
class Despachador : public reports::prueba::BaseListasExportes {
protected:
    void SetUp() override {
        reports::prueba::BaseListasExportes::SetUp();
        // Read before the folder is prepared, so that comando_demo looks for the script under the
        // folder in force at this point.
        repositorio = zv::ctx().carpeta_programa;
        preparar_carpeta({QStringLiteral("PlPuestos.xlsx")},
                         {QStringLiteral("rptdeudaacum.zrl"), QStringLiteral("RptDeudaxConcepto.zrl"),
                          QStringLiteral("RptListaContratos.zrl"), QStringLiteral("RptHistContratos.zrl")});
    }
    // The command text of the demonstration menu row that carries the code.
    QString comando_demo(const QString& codigo) const {
        // Returns the command without its SQL quotes, for example DO prgreportes WITH "DXP" for
        // the code DXP. An unreadable script and a code with no row both give an empty string,
        // which the caller must check. The code enters the pattern as it is, which suits plain
        // letters.
        QFile f(repositorio + QStringLiteral("/db/demo/menu_reports_listas.sql"));
        if (!f.open(QIODevice::ReadOnly)) return QString();
        const QRegularExpression re(QStringLiteral("'(DO prgreportes WITH \"%1\")'").arg(codigo));
        return re.match(QString::fromUtf8(f.readAll())).captured(1);
    }
    QString repositorio;
};

// Takes the command from the menu script instead of writing it here, so a code changed in the menu
// but not in the dispatcher, or the reverse, fails the test.
TEST_F(Despachador, CadaCodigoDelMenuCorreSuReporte) {
    struct Caso {
        const char* codigo;
        const char* dialogo;  // empty: the stall register export
    };
    const Caso casos[] = {{"DXP", "rptdeudaacum"},      {"DXC", "RptDeudaxConcepto"}, {"CCT", "RptListaContratos"},
                          {"CHC", "RptHistContratos"}, {"PPT", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        limpiar();
        const QString comando = comando_demo(QString::fromLatin1(c.codigo));
        // Stops before an empty command is run, which would hide the real cause, a missing menu
        // row.
        ASSERT_FALSE(comando.isEmpty()) << "sin fila de menú";
        const QString dialogo = QString::fromLatin1(c.dialogo);
        // The answer is prepared just for the codes that open a dialog; the stall register must
        // finish without asking anything.
        if (!dialogo.isEmpty()) al_pdf(dialogo);
        EXPECT_TRUE(ui::ejecutar_comando(comando)) << msg().textos().join(u'\n').toStdString();
        if (dialogo.isEmpty()) {
            EXPECT_TRUE(dialogos().isEmpty());
            // The export is found by the start of its file name and confirmed by a single message,
            // whereas the printed reports below show none.
            EXPECT_FALSE(exportado(QStringLiteral("Pdr")).isEmpty());
            EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Reporte en Excel Generado")});
        } else {
            EXPECT_EQ(dialogos(), QStringList{dialogo + QStringLiteral("/C")});
            EXPECT_EQ(captura->trabajos.size(), 1u);
            EXPECT_EQ(reconstrucciones, 2);
            EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
        }
    }
}

// Separates two outcomes: a code that is empty or all blanks returns false, while an unknown one
// returns true and does nothing. Neither leaves a dialog, a job, an export or a message.
TEST_F(Despachador, CodigoVacioDaFalsoYUnoDesconocidoNoHaceNada) {
    EXPECT_FALSE(reports::prgreportes(QString()));
    EXPECT_FALSE(reports::prgreportes(QStringLiteral("   ")));
    EXPECT_TRUE(ui::ejecutar_comando(QStringLiteral("DO prgreportes WITH \"ZZZ\"")));
    // "PP" is the beginning of the valid code PPT and still runs nothing, so codes are matched
    // whole and not by prefix.
    EXPECT_TRUE(reports::prgreportes(QStringLiteral("PP")));
    EXPECT_TRUE(guion->aperturas().empty());
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_TRUE(exportados(QStringLiteral("")).isEmpty());
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

// Seeds one row or so per screen, chosen to test the edges of the date ranges: an attendance on 2
// February 2026, and two receipts on consecutive days, 10 and 11 March, of which the one-day print
// must show just the first.
class PantallasImpresion : public reports::prueba::BaseListas {
protected:
    static void SetUpTestSuite() {
        // The base rows are needed as well: the stall report is also checked for a member who is
        // not inserted here.
        reports::prueba::BaseListas::SetUpTestSuite();
        sembrar_sql({
            "INSERT INTO gen_personal (numdni, apepat, apemat, nombres, id_cargo, estado, regasistencia) VALUES"
            " ('41000001', 'MEZA', 'LARA', 'HUGO', '', 1, 1)",
            "INSERT INTO gen_regasistencia (id_registro, id_persona, id_fecha, fecha, horingreso, horsalida) VALUES"
            " ('R410000010202', '41000001', '20260202', '2026-02-02', '07:52', '17:00')",
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres) VALUES"
            " ('P4100001', '41000011', 'CANO', 'RIOS', 'IRMA')",
            "INSERT INTO gen_puestos (id_puesto, codinterno, estado) VALUES ('04101', 'Q-41', 1)",
            "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
            " ('0000004101', '2026-01-15', 'A', 'P4100001', '04101', 1)",
            "INSERT INTO cja_recibo_cab (id_registro, serie, correlativo, fecemision, id_persona, id_periodo, monto, saldo)"
            " VALUES ('RC41000001', 'R041', '00000001', '2026-03-10', 'P4100001', '202603', 25, 25),"
            " ('RC41000002', 'R041', '00000002', '2026-03-11', 'P4100001', '202603', 17, 0)",
        });
    }
};

// Goes through one open screen step by step, so each click builds on the dates left by the one
// before: no dates, then the first alone, then both. The screen is not modal and has to stay
// usable after printing.
TEST_F(PantallasImpresion, AsistenciaPideLasFechasYQuedaAbierta) {
    reports::frm_repasistencia f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Reporte de Asistencia"));
    EXPECT_FALSE(f.isModal());
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Ingrese fecha Inicial")});
    msg().limpiar();
    f.txtdesde->mostrar_fecha(QDate(2026, 2, 28));
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Ingrese Fecha Final")});
    EXPECT_TRUE(guion->aperturas().empty());
    EXPECT_TRUE(captura->trabajos.empty());

    // Reversed dates: the range still prints, and the screen keeps them for another range.
    msg().limpiar();
    // The range runs from 28 February back to 1 February, and the attendance of 2 February must
    // still be printed.
    f.txthasta->mostrar_fecha(QDate(2026, 2, 1));
    al_pdf(QStringLiteral("rptasistencia"));
    f.btngenerar->click();
    EXPECT_EQ(dialogos(), QStringList{QStringLiteral("rptasistencia/C")});
    EXPECT_TRUE(unico_trabajo().contains(QStringLiteral("MEZA LARA HUGO")));
    EXPECT_FALSE(f.cerrado());
    // The boxes keep the dates as typed; putting the range in order must not swap them on the
    // screen.
    EXPECT_EQ(f.txtdesde->fecha_caja(), QDate(2026, 2, 28));
    EXPECT_EQ(f.txthasta->fecha_caja(), QDate(2026, 2, 1));
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

// Unlike the attendance screen, this one is modal, refuses without any message, and closes once it
// has run the report.
TEST_F(PantallasImpresion, ResumenDeDocumentosSoloConElRangoEnOrden) {
    QList<ui::Argumentos> llamadas;
    // The program name is bound to a recorder, so the call and its arguments can be examined
    // without printing the summary.
    ui::registrar_programa(QStringLiteral("docemitidos_x_periodo_resumen"),
                           [&](const ui::Argumentos& a) { llamadas.push_back(a); });
    struct Caso {
        // An absent value leaves that date box untouched, which is how a missing limit is tried.
        std::optional<QDate> desde, hasta;
        bool corre;
    };
    const Caso casos[] = {
        {QDate(2026, 3, 31), QDate(2026, 3, 1), false},
        {std::nullopt, QDate(2026, 3, 1), false},
        {QDate(2026, 3, 1), std::nullopt, false},
        {QDate(2026, 3, 1), QDate(2026, 3, 1), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desde.value_or(QDate()).toString().toStdString() + " " +
                     c.hasta.value_or(QDate()).toString().toStdString());
        llamadas.clear();
        // A new screen for each case, because a date left from the previous one would fill the box
        // that should be empty.
        reports::frm_resumen_documento f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Resumen "));
        EXPECT_TRUE(f.isModal());
        if (c.desde) f.txtdesde->mostrar_fecha(*c.desde);
        if (c.hasta) f.txthasta->mostrar_fecha(*c.hasta);
        f.btngenerar->click();
        // Closing goes together with running: after a refusal the screen stays so the dates can be
        // corrected.
        EXPECT_EQ(f.cerrado(), c.corre);
        // Fatal, because llamadas[0] is read next.
        ASSERT_EQ(llamadas.size(), c.corre ? 1 : 0);
        if (c.corre) {
            // The order of the arguments matters: start first, end second. The accepted case has
            // the same day in both, so a single day counts as a range in order.
            EXPECT_EQ(llamadas[0].at(0).fecha(), *c.desde);
            EXPECT_EQ(llamadas[0].at(1).fecha(), *c.hasta);
        }
    }
    // Checked once after the loop; messages are not cleared between cases, so this covers all
    // four.
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

// The screen takes no input here: one click prints the report, and both kinds of link, S for the
// member and A for the tenant, must appear with their stall and date.
TEST_F(PantallasImpresion, SocioPuestoImprimeYQuedaAbierta) {
    reports::frm_rpt_socio_puesto f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Impresión de Reporte"));
    al_pdf(QStringLiteral("rptsociopuesto"));
    f.btnimprimir->click();
    EXPECT_FALSE(f.cerrado());
    EXPECT_EQ(dialogos(), QStringList{QStringLiteral("rptsociopuesto/C")});
    // The base fixture's member with stall A-01, and a tenant's link as well.
    const QString t = unico_trabajo();
    EXPECT_TRUE(en_orden(t, {QStringLiteral("S0000003"), QStringLiteral("ZAPATA LEON CARMEN"), QStringLiteral("A-01"),
                             QStringLiteral("S"), QStringLiteral("01/01/2020")}));
    EXPECT_TRUE(en_orden(t, {QStringLiteral("P4100001"), QStringLiteral("CANO RIOS IRMA"), QStringLiteral("Q-41"),
                             QStringLiteral("A"), QStringLiteral("15/01/2026")}));
    EXPECT_EQ(reconstrucciones, 2);
}

// Checks which complaint comes first when several could apply: the start date, then the end date,
// then their order. One day in both boxes is a valid range.
TEST_F(PantallasImpresion, CuentasPorPersonaRechazaEnOrdenYAceptaUnDia) {
    struct Caso {
        std::optional<QDate> desde, hasta;
        const char* mensaje;
    };
    const Caso casos[] = {
        {std::nullopt, std::nullopt, "Ingrese Inicio de Rango"},
        {QDate(2026, 3, 10), std::nullopt, "Ingrese Fin de Rango"},
        {QDate(2026, 3, 11), QDate(2026, 3, 10), "Error de Fechas"},
    };
    // One screen serves all the cases, so their order matters: dates are added and never cleared,
    // and the second case depends on the end box still being empty.
    reports::frm_rpt_cuentas_persona f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Reporte de Recibos Emitidos por Periodo por Persona"));
    EXPECT_FALSE(f.isModal());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        if (c.desde) f.txtdesde->mostrar_fecha(*c.desde);
        if (c.hasta) f.txthasta->mostrar_fecha(*c.hasta);
        f.btnimprimir->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromLatin1(c.mensaje)});
        // One box per click, so the checks stop at the first fault instead of listing them all.
        ASSERT_EQ(msg().cajas().size(), 1u);
        EXPECT_EQ(msg().cajas()[0].titulo, QString());
    }
    EXPECT_TRUE(guion->aperturas().empty());
    EXPECT_TRUE(captura->trabajos.empty());

    // The same day in both boxes prints that day's order, not the next day's.
    msg().limpiar();
    // Both boxes are overwritten, since the last refused case left 11 March and 10 March in them.
    f.txtdesde->mostrar_fecha(QDate(2026, 3, 10));
    f.txthasta->mostrar_fecha(QDate(2026, 3, 10));
    al_pdf(QStringLiteral("rptcuentaspersona"));
    f.btnimprimir->click();
    EXPECT_FALSE(f.cerrado());
    EXPECT_EQ(dialogos(), QStringList{QStringLiteral("rptcuentaspersona/C")});
    const QString t = unico_trabajo();
    EXPECT_TRUE(en_orden(t, {QStringLiteral("P4100001 - CANO RIOS IRMA"), QStringLiteral("R041 - 00000001"),
                             QStringLiteral("10/03/2026"), QStringLiteral("25.00")}));
    EXPECT_FALSE(t.contains(QStringLiteral("R041 - 00000002"))) << t.toStdString();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

}  // namespace
