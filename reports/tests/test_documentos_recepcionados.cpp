// The print of received correspondence: the range in either order, its heading, and nothing
// done while a date is missing.
#include "reportes_prueba.h"
#include "reports/frm_imprimir_docrecep.h"
#include "reports/reportes.h"

namespace {

// Fixture for a printed report: the output is examined as the text of the captured print job, so
// no templates or export folder are prepared.
class DocumentosRecepcionados : public reports::prueba::BaseReportes {
protected:
    static void SetUpTestSuite() {
        BaseReportes::SetUpTestSuite();
        // Holds the connection that the statements below use through a.cn(), so it has to live
        // until the loop ends.
        conexion::Ambito a;
        // The three documents sit on the edges of July 2026: the first day, the last day at 23:59
        // and 1 August at 00:00, one minute later. A range that loses its last day, or takes in
        // one too many, changes the total of 2.
        for (const char* s : {
                 "INSERT INTO mp_tipodocumento VALUES ('001', 'OFICIO', 1), ('002', 'CARTA', 1)",
                 "INSERT INTO gen_cargos VALUES ('009', 'SECRETARIA', 1)",
                 "INSERT INTO gen_personal (numdni, apepat, apemat, nombres, id_cargo, estado) VALUES"
                 " ('40404040', 'LOPEZ', 'RUIZ', 'ROSA', '009', 1)",
                 "INSERT INTO mp_documento (id_registro, id_tdocumento, coddocumento, numfolio, nomremite, fecrecepcion,"
                 " horrecep, minrecep, id_destino, desc_tenor) VALUES"
                 " ('0000000101', '001', 'OF-11', 2, 'MUNICIPALIDAD DE LIMA', '2026-07-01', '09', '05', '40404040', 'LICENCIA'),"
                 " ('0000000102', '002', 'CA-7', 1, 'SEDAPAL', '2026-07-31', '23', '59', '40404040', 'CORTE DE AGUA'),"
                 " ('0000000103', '002', 'CA-8', 1, 'LUZ DEL SUR', '2026-08-01', '00', '00', '40404040', 'FUERA')",
             }) {
            // A negative result means that the statement failed. ADD_FAILURE records it with its
            // text and lets the rest run, so one run shows every failing statement.
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
        }
    }
};

TEST_F(DocumentosRecepcionados, ElRangoEnCualquierOrdenVaAlPdfConSuEncabezado) {
    struct Caso {
        QDate desde, hasta;
        const char* encabezado;
    };
    // Both cases must select the same two documents. The heading, however, repeats the dates as
    // they were entered, so the second one reads from the 31st to the 1st.
    const Caso casos[] = {
        {QDate(2026, 7, 1), QDate(2026, 7, 31), "PERIODO MOSTRADO DESDE 01/07/2026 HASTA EL 31/07/2026"},
        {QDate(2026, 7, 31), QDate(2026, 7, 1), "PERIODO MOSTRADO DESDE 31/07/2026 HASTA EL 01/07/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.encabezado);
        // Jobs and script are emptied on each round, as unico_trabajo() expects the job of this
        // round alone.
        captura->trabajos.clear();
        guion->limpiar();
        responder_dialogo(QStringLiteral("Rpt_MPartes|PDF|  1|0"));
        // The answer has to be queued before the form is opened. It fills in the dates, prints,
        // and checks that the form closed itself.
        guion->responder(QStringLiteral("frm_imprimir_docrecep"), [&](ui::form_base& f) {
            auto& s = dynamic_cast<reports::frm_imprimir_docrecep&>(f);
            s.txtdesde->mostrar_fecha(c.desde);
            s.txthasta->mostrar_fecha(c.hasta);
            s.btnimprimir->click();
            EXPECT_TRUE(s.cerrado());
        });
        ui::abrir(QStringLiteral("frm_imprimir_docrecep"));
        const QString t = unico_trabajo();
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.encabezado))) << t.toStdString();
        for (const char* n : {"MUNICIPALIDAD DE LIMA", "OFICIO OF-11", "SEDAPAL", "CARTA CA-7", "LOPEZ RUIZ ROSA"})
            EXPECT_TRUE(t.contains(QString::fromLatin1(n))) << n << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("LUZ DEL SUR"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("TOTAL: 2 DOCUMENTOS"))) << t.toStdString();
    }
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

TEST_F(DocumentosRecepcionados, ConUnaFechaVaciaNoHaceNada) {
    // Round 0 fills only the end date and round 1 only the start date. In both, the form must stay
    // open without a print dialogue or a job.
    for (int falta = 0; falta < 2; ++falta) {
        SCOPED_TRACE(falta);
        reports::frm_imprimir_docrecep f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Documentos Recepcionados"));
        (falta == 0 ? f.txthasta : f.txtdesde)->mostrar_fecha(QDate(2026, 7, 1));
        f.btnimprimir->click();
        EXPECT_FALSE(f.cerrado());
        EXPECT_TRUE(guion->aperturas().empty());
        EXPECT_TRUE(captura->trabajos.empty());
    }
}

}  // namespace
