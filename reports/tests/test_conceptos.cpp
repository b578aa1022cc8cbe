// The concept catalogue's prints, run by name as the concept screens run them, into a captured
// PDF: the catalogue, the concepts with their rules, the accounts per posting step and the rules
// by document type.
#include "accounting/contabilidad.h"
#include "reportes_prueba.h"
#include "reports/reportes.h"
#include "ui/pantallas.h"

namespace {

// Seeds three concepts with their rates, accounts and posting rules, and checks them at two
// levels. One test calls the row builder directly and looks at the exact rows, including blanks a
// PDF would hide. The other runs the four prints by name and searches the captured text in order,
// so that sorting and the translation of codes into words are seen as printed. The rows are seeded
// once and shared by both tests.
class Conceptos : public reports::prueba::BaseImpresiones {
protected:
    static void SetUpTestSuite() {
        BaseImpresiones::SetUpTestSuite();
        conexion::Ambito a;
        // The gaps in the data are wanted: account 999981 is not added to the chart, document type
        // XXX has no row, concept 0083 has no rule, and rule C000000083 goes in ahead of the two
        // that must precede it.
        const char* sentencias[] = {
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado,"
            " afecto_impuesto) VALUES ('0081', 'CUOTA SOCIAL PRUEBA', 'CUOTA', 'F', 1, 0, 1, 1),"
            " ('0082', 'PAGO LUZ PRUEBA', 'LUZ', 'M', 0, 1, 0, 0), ('0083', 'DONACION PRUEBA', 'DON', 'M', 1, 0, 1, 0)",
            "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES"
            " ('S000000081', '0081', '2025-01-01', '2026-02-28', 10, 0), ('S000000082', '0081', '2026-03-01', '1900-01-01',"
            " 12.5, 1)",
            // The class of the chart print's own rows, so that it gains no class.
            "INSERT INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_clasifica, desc_subclasifica) VALUES ('121281',"
            " 'CTAS POR COBRAR SOCIOS', 'D', '1', 'ACTIVO DISPONIBLE Y EXIGIBLE'), ('704181', 'INGRESOS POR CUOTAS', 'D',"
            " '1', 'ACTIVO DISPONIBLE Y EXIGIBLE')",
            "INSERT IGNORE INTO ctb_tipo_asientos (id_tipo_asiento, descripcion) VALUES ('081', 'PROVISION DE CUOTAS')",
            "INSERT INTO ctb_config_conceptos (id_registro, id_concepto, id_cuenta, id_tipo_asiento, columna, valor_asignar,"
            " fec_registro) VALUES ('C000000083', '0081', '999981', '081', 'H', 'T', '2026-05-03'),"
            " ('C000000081', '0081', '121281', '081', 'D', 'T', '2026-05-01'),"
            " ('C000000082', '0081', '704181', '081', 'H', 'A', '2026-05-02')",
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion) VALUES ('T81', 'TICKET DE PRUEBA')",
            "INSERT INTO ctb_cnfconceptos (id_registro, id_concepto, id_tasiento, id_doctrib, id_cuenta, columna,"
            " valor_asigna) VALUES ('N000000081', '0081', '081', 'T81', '704181', 'H', 'A'),"
            " ('N000000082', '0081', '081', 'XXX', '121281', 'D', 'T')",
            "INSERT INTO ctb_confg_conceptos (id_concepto, db_provic_afecto, hb_provic_afecto) VALUES ('0081', '121281',"
            " '704181')",
        };
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
    }
};

// A concept without rules stands alone; a concept's rules follow it in rule-id order whatever the
// order they come in; a rule whose account is not in the chart carries a single blank as its name.
TEST_F(Conceptos, CadaConceptoSeguidoDeSusReglasEnOrden) {
    const datos::Contabilidad ctb;
    const auto conceptos = ctb.listado_conceptos();
    // Not const, unlike the concepts, because it is sorted in place below.
    auto reglas = ctb.listado_config_conceptos();
    ASSERT_TRUE(conceptos && reglas);
    reglas->ordenar({{QStringLiteral("id_registro"), true}});
    const zv::Cursor q = datos::Reportes::filas_listado_conceptos(*conceptos, *reglas);
    EXPECT_EQ(q.nombre(), QStringLiteral("qRptLista"));
    QStringList lineas;
    for (int f = 0; f < q.num_filas(); ++f) {
        const QString id = q.valor(f, QStringLiteral("id_concepto")).texto();
        // The catalogue can hold other concepts, so only two are followed: 0081 with three rules
        // and 0083 with none.
        if (id == QLatin1String("0081") || id == QLatin1String("0083"))
            lineas << q.valor(f, QStringLiteral("tipo")).texto() + u' ' + q.valor(f, QStringLiteral("id_linea")).texto() +
                          u' ' + q.valor(f, QStringLiteral("desccuenta")).texto() + u'|';
    }
    // A line id is the concept plus ten characters: zeros for the concept itself, the rule's id
    // for a rule. As text 00810000000000 sorts before 0081C000000081, which keeps a concept ahead
    // of its rules. The unknown account shows two blanks before the bar, the separator and its
    // one-blank name, whereas a concept row has the separator alone.
    EXPECT_EQ(lineas, (QStringList{"C 00810000000000 |", "D 0081C000000081 CTAS POR COBRAR SOCIOS|",
                                   "D 0081C000000082 INGRESOS POR CUOTAS|", "D 0081C000000083  |",
                                   "C 00830000000000 |"}));
}

// Each print run by name: its layout in format "C", its rows in order, the menu rebuilt only after
// the catalogue and the rules by document.
TEST_F(Conceptos, LasCuatroImpresionesPorNombre) {
    struct Caso {
        const char* programa;
        const char* dialogo;
        int reconstrucciones;
        std::vector<const char*> en_orden;
        std::vector<const char*> ausentes;
    };
    // The catalogue lists income concepts before expenses, hence 0083 before 0082, and shows only
    // the active rate: 12.50 appears although its fec_fin is 1900-01-01, and the ended 10.00 must
    // not. In the accounts per step only the two filled columns give lines, so no IMPUESTO step
    // may print. In the rules by document the type XXX prints as ORDEN DE COBRO.
    const Caso casos[] = {
        {"catalogo_conceptos", "RptCatConceptos/C", 2,
         {"0081", "CUOTA SOCIAL PRUEBA", "INGRESO", "FIJO", "SI", "ACTIVO", "12.50", "01/03/2026", "0083", "0082",
          "PAGO LUZ PRUEBA", "EGRESO", "INACTIVO"},
         {"10.00"}},
        {"listado_conceptos", "rptconcpctb/C", 1,
         {"0081 - CUOTA SOCIAL PRUEBA", "121281 CTAS POR COBRAR SOCIOS", "DEBE", "MONTO TOTAL", "01/05/2026",
          "704181 INGRESOS POR CUOTAS", "HABER", "MONTO AFECTO", "999981", "03/05/2026", "0082 - PAGO LUZ PRUEBA"},
         {}},
        {"config_ctble_conceptos", "rptConfConcep/C", 1,
         {"0081 - CUOTA SOCIAL PRUEBA", "PROVISION AFECTO", "DEBE", "121281 CTAS POR COBRAR SOCIOS", "PROVISION AFECTO",
          "HABER", "704181 INGRESOS POR CUOTAS"},
         {"000000000000", "IMPUESTO"}},
        {"config_ctb_conceptos_documento", "rptconfigctbconceptos/C", 2,
         {"DOCUMENTO: T81 - TICKET DE PRUEBA", "0081 - CUOTA SOCIAL PRUEBA", "PROVISION DE CUOTAS", "704181", "HABER",
          "MONTO AFECTO", "DOCUMENTO: XXX - ORDEN DE COBRO", "121281 CTAS POR COBRAR SOCIOS", "DEBE", "MONTO TOTAL"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.programa);
        // Each case starts from empty recorders, because the dialogs, the job and the rebuild
        // count are compared as exact values.
        guion->limpiar();
        captura->trabajos.clear();
        reconstrucciones = 0;
        responder_dialogo(QString::fromLatin1(c.dialogo).section(u'/', 0, 0) + QStringLiteral("|PDF|1|0"));
        EXPECT_TRUE(ui::ejecutar_programa(QString::fromLatin1(c.programa)));
        EXPECT_EQ(dialogos(), QStringList{QString::fromLatin1(c.dialogo)});
        EXPECT_EQ(reconstrucciones, c.reconstrucciones);
        const QString t = unico_trabajo();
        // Starts at -1 so that the first search begins at position 0 and a text found there still
        // counts as later.
        qsizetype previo = -1;
        for (const char* s : c.en_orden) {
            // Searching past the previous match lets a repeated text such as PROVISION AFECTO be
            // required twice. A missing text gives -1, which is never greater than previo, so
            // absence and wrong order fail the same check.
            const qsizetype i = t.indexOf(QString::fromUtf8(s), previo + 1);
            EXPECT_GT(i, previo) << s << " fuera de orden en:\n" << t.toStdString();
            // After a missing text the position stays at the last match, so the remaining texts
            // are still judged from there instead of from the start.
            previo = std::max(previo, i);
        }
        for (const char* s : c.ausentes) EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    }
}

}  // namespace
