// The older vouchers (by their type's formato), the egress voucher of a payout, the expense receipt
// in its two sizes and the dot-matrix start, each printed through the print dialog into a PDF.
#include <gtest/gtest.h>

#include "reportes_prueba.h"
#include "reports/reportes.h"
#include "ui/frm_imprimir_reporte.h"
#include "ui/impresoras.h"

namespace {

using datos::Reportes;

// Seeds vouchers, receipts and the expense orders behind them, then prints each through its entry
// point and reads the captured job. Most tests queue an answer for the scripted dialog; the
// expense receipt drives the real dialog's controls instead, and the dot-matrix start opens no
// dialog at all. The recorders for dialogs, messages, jobs and menu rebuilds belong to the
// fixture, so a test that loops over cases has to empty those it checks before each one. The last
// test sets the layouts against the columns of their procedures.
class ComprobantesAntiguos : public reports::prueba::BaseImpresiones {
protected:
    static void SetUpTestSuite() {
        BaseImpresiones::SetUpTestSuite();
        // The rows are linked by their ids and numbers, which must be changed together. The
        // refund's voucher line VD00000011 names order RE00000002 and its line RF00000003, which
        // names it back. The invoice VE00000002 is tied to the expense receipt only through the
        // receipt number E001-00000005 that both carry. The separate UPDATE gives a type and a RUC
        // to that invoice alone, so the refund voucher keeps none.
        ejecutar({
            "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion, cod_sunat, envsunat) VALUES"
            " ('V01', 'BOLETA DE VENTA', '03', 0), ('V02', 'RECIBO DE INGRESO', 'XX', 0),"
            " ('V03', 'NOTA DE CREDITO', '07', 0), ('V04', 'FACTURA DE PROVEEDOR', '01', 0)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, egreso) VALUES"
            " ('0191', 'MANTENIMIENTO DE PUERTAS', 0, 1), ('0192', 'MATERIALES DE LIMPIEZA', 0, 1),"
            " ('0193', 'DEVOLUCION DE GARANTIA', 0, 1)",
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion) VALUES ('091', 'CAJA PRINCIPAL')",
            // Older vouchers: a receipt of two lines, a sales receipt and a credit note.
            "INSERT INTO ctb_doctrib_emite_cab (id_documento, id_doctrib, serie, numero, fecemision, id_persona, numdni,"
            " razonsocial, subtotal, impuesto, total, monto_recibido, vuelto_entregado) VALUES"
            " ('VA00000001', 'V02', 'R001', '00000041', '2026-07-20', '66666666', '66666666', 'TORRES VEGA MARIA', 80, 0,"
            " 80, 100, 20),"
            " ('VA00000002', 'V01', 'B001', '00000042', '2026-07-21', '77777777', '77777777', 'BENITEZ SOTO JORGE',"
            " 42.37, 7.63, 50, 50, 0),"
            " ('VA00000003', 'V03', 'N001', '00000003', '2026-07-22', '77777777', '77777777', 'BENITEZ SOTO JORGE', 0, 0,"
            " 10, 0, 0)",
            "INSERT INTO ctb_doctrib_emite_det (id_registro, id_documento, id_concepto, desc_larga, subtotal, impuesto,"
            " monto, id_perafecta) VALUES"
            " ('VD00000001', 'VA00000001', '0101', '', 50, 0, 50, '202607'),"
            " ('VD00000002', 'VA00000001', '0102', 'CONSUMO DE AGUA JULIO', 30, 0, 30, ''),"
            " ('VD00000003', 'VA00000002', '0101', 'ALQUILER DE MESA', 42.37, 7.63, 50, ''),"
            " ('VD00000004', 'VA00000003', '0101', 'DEVOLUCION', 0, 0, 10, '')",
            // A guarantee refund: an egress voucher without supporting document and its one line.
            "INSERT INTO ctb_doctrib_recibe_cab (id_documento, id_serie, serie, numero, fecemision, id_persona, numdni,"
            " razonsocial, total, serrecibo, numrecibo) VALUES"
            " ('VE00000001', 'E01', 'XXXX', 'XXXXXXXX', '2026-07-23', 'S0000003', '33333333', 'ZAPATA LEON CARMEN', 150,"
            " 'E001', '00000006'),"
            // The supporting invoice of the expense receipt below.
            " ('VE00000002', 'E01', 'F001', '00001234', '2026-07-24', '', '', 'FERRETERIA EL PERNO SAC', 80.5, 'E001',"
            " '00000005')",
            "UPDATE ctb_doctrib_recibe_cab SET id_doctrib = 'V04', numruc = '20123456789' WHERE id_documento = 'VE00000002'",
            // Its expense order, paid out at once, which the voucher line names as the refund writes it.
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
            " id_periodo, monto, saldo, glosa) VALUES ('RE00000002', 'E', 'E03', 'E003', '00000001', '2026-07-23',"
            " 'S0000003', '202607', 150, 0, 'DEVOLUCION DE GARANTIA POR FINALIZACIÓN DE CONTRATO')",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo)"
            " VALUES ('RF00000003', 'RE00000002', '0193', 150, 0, 'VD00000011', '202607')",
            "INSERT INTO ctb_doctrib_emite_det (id_registro, id_documento, id_concepto, desc_larga, monto, id_ordcobro_cab,"
            " id_ordcobro_det, id_fondo_cab) VALUES ('VD00000011', 'VE00000001', '0193', '', 150, 'RE00000002',"
            " 'RF00000003', '091')",
            // The expense receipt E001-00000005 of two lines.
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, ruc, rsocial,"
            " id_periodo, monto, saldo, glosa, autoriza) VALUES ('RE00000001', 'E', 'E01', 'E001', '00000005', '2026-07-24',"
            " '20123456789', 'FERRETERIA EL PERNO SAC', '202607', 80.5, 0, 'CANDADOS Y ESCOBAS PARA EL PABELLON B', 'GR')",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_fondo_cab) VALUES"
            " ('RF00000001', 'RE00000001', '0191', 50, 0, '202607', '091'),"
            " ('RF00000002', 'RE00000001', '0192', 30.5, 0, '202607', '091')",
        });
    }
};

// Each formato opens one dialog for its own layout; a voucher of another formato, or one the server
// does not know, opens none and says why.
TEST_F(ComprobantesAntiguos, CadaFormatoConSuDisenoYLosDemasConUnAviso) {
    // An empty dialogo means that nothing may be printed, and then aviso holds the one message
    // expected; the two are never both filled.
    struct Caso {
        const char* documento;
        const char* dialogo;  // "" none
        std::vector<const char*> textos;
        const char* aviso;  // "" none
    };
    // The first voucher covers the filled-in texts: its line with a blank description prints the
    // concept's name and its period 202607 as JULIO - 2026, and the change is 100 - 80 = 20.00.
    // The second checks the tax split, 42.37 + 7.63 = 50.00. The third exists but has no layout
    // and the fourth does not exist, so each needs its own message.
    const Caso casos[] = {
        {"VA00000001", "recibo_ingegr/C",
         {"RECIBO DE INGRESO", "R001-00000041", "TORRES VEGA MARIA", "ALQUILER DE PUESTO", "JULIO - 2026", "50.00",
          "CONSUMO DE AGUA JULIO", "30.00", "80.00", "VUELTO", "20.00", "OCHENTA CON 00/100 SOLES"},
         ""},
        {"VA00000002", "blfcventa/C", {"BOLETA DE VENTA", "B001-00000042", "BENITEZ SOTO JORGE", "ALQUILER DE MESA", "42.37",
                                       "7.63", "50.00"}, ""},
        {"VA00000003", "", {}, "El comprobante VA00000003 es de un tipo que no tiene formato de impresión"},
        {"NOEXISTE00", "", {}, "No se encontró el comprobante NOEXISTE00: no hay nada que imprimir"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        // The cases share one fixture, so what the previous one recorded is dropped; otherwise its
        // dialog, job or rebuilds would be counted again.
        guion->limpiar();
        msg().limpiar();
        captura->trabajos.clear();
        reconstrucciones = 0;
        const QString dialogo = QString::fromLatin1(c.dialogo);
        // The part before the slash is the layout, so recibo_ingegr/C becomes the answer
        // recibo_ingegr|PDF|  1|0. For a case without a dialog no answer is queued, so none is
        // left waiting for the next case.
        if (!dialogo.isEmpty()) responder_dialogo(dialogo.section(u'/', 0, 0) + QStringLiteral("|PDF|  1|0"));
        // Called directly because the result matters: true when the voucher was printed, false
        // when it was refused.
        EXPECT_EQ(Reportes().emision_documento_tributario(QString::fromLatin1(c.documento)), !dialogo.isEmpty());
        EXPECT_EQ(dialogos(), dialogo.isEmpty() ? QStringList() : QStringList{dialogo});
        // An empty aviso must become an empty list and not a list holding one empty text, which
        // would never match.
        EXPECT_EQ(msg().textos(), QString::fromUtf8(c.aviso).isEmpty() ? QStringList() : QStringList{QString::fromUtf8(c.aviso)});
        // A refused voucher has no job to read, so the case ends here, before unico_trabajo is
        // asked for one.
        if (dialogo.isEmpty()) {
            EXPECT_TRUE(captura->trabajos.empty());
            continue;
        }
        EXPECT_EQ(reconstrucciones, 2) << "the dialog's close and the print protocol";
        const QString t = unico_trabajo();
        // Presence only: the order of the texts is not checked here.
        for (const char* s : c.textos) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    }
}

TEST_F(ComprobantesAntiguos, ReciboDeEgresoConSusLineas) {
    responder_dialogo(QStringLiteral("rec_egreso|PDF|  1|0"));
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("recibo_egreso_caja"), {zv::Valor("VE00000001")}));
    EXPECT_EQ(dialogos(), QStringList{"rec_egreso/C"});
    EXPECT_EQ(reconstrucciones, 2);
    const QString t = unico_trabajo();
    // The number is that of the receipt, E001-00000006, because the voucher's own series and
    // number are filled with X. Having no supporting document it prints NINGUNO in that place, and
    // fund 091 appears by its name.
    for (const char* s : {"RECIBO DE EGRESO DE CAJA", "E001-00000006", "ZAPATA LEON CARMEN", "NINGUNO", "DEVOLUCION DE GARANTIA",
                          "CAJA PRINCIPAL", "150.00", "CIENTO CINCUENTA CON 00/100 SOLES"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// The half-page flag picks the layout and the format the real dialog shows, locked.
TEST_F(ComprobantesAntiguos, ReciboDeGastoEnHojaEnteraOMedia) {
    // The real dialog needs a printer to offer, so the list is fixed to a single one instead of
    // depending on the machine that runs the test.
    ui::fijar_impresoras(QStringList{QStringLiteral("PDF")}, QStringLiteral("PDF"));
    struct Caso {
        bool medio;
        const char* reporte;
        const char* formato;
    };
    // The same receipt in both cases; only the flag changes, and with it both the layout and the
    // format shown.
    const Caso casos[] = {{false, "recegreso", "Formato Completo"}, {true, "rpt_egresomitad", "Medio Formato"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.reporte);
        guion->limpiar();
        captura->trabajos.clear();
        QString formato;
        bool bloqueado = false;
        // Answers with code instead of a text, to look at the dialog while it is open. The
        // captures by reference hold because the dialog runs inside the ejecutar_programa call
        // below, while these locals are alive.
        guion->responder(QStringLiteral("frm_imprimir_reporte"), [&](ui::form_base& p) {
            // Valid only because the answer is registered under the name of this very form.
            auto& d = static_cast<ui::frm_imprimir_reporte&>(p);
            // The controls are read before the click, since the click prints and ends the dialog.
            formato = d.cmbformato->currentText();
            bloqueado = !d.cmbformato->isEnabled();
            d.btnimprimir->click();
        });
        // The flag travels as a number, 1 for the half page and 0 for the full one.
        ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("genera_recibo_egreso"),
                                          {zv::Valor("RE00000001"), zv::Valor(c.medio ? 1 : 0)}));
        EXPECT_EQ(formato, QString::fromLatin1(c.formato));
        EXPECT_TRUE(bloqueado);
        // Fatal on purpose, as the first job is indexed right after.
        ASSERT_EQ(captura->trabajos.size(), 1u);
        EXPECT_EQ(captura->trabajos[0].reporte, QString::fromLatin1(c.reporte));
        const QString t = reports::prueba::texto_pdf(captura->trabajos[0].pdf);
        // Both sizes must carry the same content. GR prints as GERENCIA, the invoice is found
        // through the receipt number, and the total is 50.00 + 30.50 = 80.50.
        for (const char* s : {"RECIBO DE EGRESO", "E001-00000005", "FERRETERIA EL PERNO SAC", "20123456789", "GERENCIA",
                              "FACTURA DE PROVEEDOR F001-00001234", "MANTENIMIENTO DE PUERTAS", "50.00",
                              "MATERIALES DE LIMPIEZA", "30.50", "80.50", "CANDADOS Y ESCOBAS"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    }
    // Lifts the fixed printer list, which is set outside the fixture and would otherwise stay in
    // force for later tests.
    ui::fijar_impresoras(std::nullopt);
}

TEST_F(ComprobantesAntiguos, InicioDeImpresoraMatricialEnUnSoloTrabajoCrudo) {
    // With no dialog to choose a printer, the job goes to the current one, so it is set first.
    reportes::set_impresora_actual(QStringLiteral("EPSON_LX350"));
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("inicia_impresora_matrcial")));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("EPSON_LX350"));
    // The length is given explicitly and must change with the bytes: the four escape sequences
    // take 2 + 3 + 2 + 3 = 10. All of them are expected in one raw job and not in one job each.
    EXPECT_EQ(captura->trabajos[0].crudo, QByteArray("\x1b" "@" "\x1b" "k" "\x01" "\x1b" "P" "\x1b" "x" "\x01", 10));
    EXPECT_TRUE(guion->pantallas().isEmpty());
}

// Every layout here reads only columns its method's rows have.
TEST_F(ComprobantesAntiguos, CadaDisenoLeeColumnasQueSuProcedimientoDa) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    struct Caso {
        const char* diseno;
        const char* llamada;
        const char* id;
    };
    // Two layouts share the voucher procedure and two share the receipt procedure, so a column
    // dropped from either breaks both. Each is called with a seeded id that the tests above print.
    const Caso casos[] = {{"recibo_ingegr", "CALL rpt_emision_documento_trib(?)", "VA00000001"},
                          {"blfcventa", "CALL rpt_emision_documento_trib(?)", "VA00000002"},
                          {"rec_egreso", "CALL rpt_recibo_egreso(?)", "VE00000001"},
                          {"recegreso", "CALL rpt_reciboegreso(?)", "RE00000001"},
                          {"rpt_egresomitad", "CALL rpt_reciboegreso(?)", "RE00000001"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.diseno);
        const auto filas = gestor_bd::consultar(a.cn(), QString::fromLatin1(c.llamada), {zv::Valor(c.id)});
        // Stops before the result is dereferenced when the call itself failed.
        ASSERT_TRUE(filas);
        // A wrong or vanished id would give no rows, so that is reported apart from a missing
        // column.
        EXPECT_FALSE(filas->vacio());
        lee_columnas_de(c.diseno, *filas);
    }
}

}  // namespace
