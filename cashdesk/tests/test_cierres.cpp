// Looking back at closings: the fund's periods and sessions, every fund with closings, the
// detail of one session, and the order shown with its lines.
#include <gtest/gtest.h>

#include <QLabel>

#include "billing/ctrs_caja.h"
#include "cashdesk/frm_cierres.h"
#include "cashdesk/frm_registro_pago_recibo.h"
#include "impresion_prueba.h"
#include "zentavo/parametros.h"

namespace {

using cashdesk::frm_documentos_cierre;
using cashdesk::prueba::en_orden;

// Checks the screens that look back at closings by opening them on sessions in the database and
// comparing what their grids show. A default fund is set before init, init loads that fund's
// periods and sessions, and choosing a period or a document refills the grid below it. The detail
// screen is opened by session identifier and builds its summary with resumen, which is also tested
// alone on a cursor made by hand. The last test opens an order by screen name and reads its lines.
class Cierres : public cashdesk::prueba::BaseImpresion {
protected:
    // The base prepares the context first. The parameters are created just when the context has
    // none, so an existing object is reused and a test that depends on the default fund sets it
    // itself.
    void SetUp() override {
        BaseImpresion::SetUp();
        if (!zv::ctx().oparametros) zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>(false);
    }
    // Parameter cja34 holds the fund that the screens preselect in init.
    static void fondo_por_omision(const char* id) { zv::ctx().oparametros->set(QStringLiteral("cja34"), zv::Valor(QString::fromLatin1(id))); }
    // Fund 005 gets a June session besides its two of July, and one still open today.
    void dos_periodos() {
        // IGNORE lets the period exist already. That may affect 0 rows, so the check accepts 0 and
        // fails on negative results.
        ASSERT_GE(sentencia(QStringLiteral("INSERT IGNORE INTO prg_periodo VALUES ('202606', 'JUNIO - 2026', '2026-06-30')")), 0);
        // The open session carries 1900-01-01 and a blank hour as its closing, which the grid has
        // to show as empty.
        ASSERT_GE(sentencia(QStringLiteral(
                      "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura, hora_cierre,"
                      " monto_apertura, monto_cierre, id_usuario, estado) VALUES"
                      " ('C000000030', '005', '2026-06-10', '2026-06-10', '08:00', '17:00', 120, 150, 'U0001', 0),"
                      " ('C000000031', '005', '2026-07-27', '1900-01-01', '08:15', '', 212.75, 0, 'U0001', 1)")),
                  0);
    }
    // Reads the text as the model shows it, with the cursor giving the number of rows, and trims
    // padding so that plain literals can be compared. The cast is there to call modelo() from a
    // const grid; nothing is changed. An empty grid gives an empty list.
    static QStringList columna(const ui::grddatos* g, int c) {
        QStringList r;
        for (int i = 0; i < g->cursor().num_filas(); ++i) r << const_cast<ui::grddatos*>(g)->modelo().texto(i, c).trimmed();
        return r;
    }
};

// The newest period is selected on opening, and its sessions are listed without a further choice.
// Printing then acts on the session shown after the period changes and sends two jobs, the closing
// and the discount log.
TEST_F(Cierres, ConsultaDeCierresEligeElPeriodoMasRecienteEImprimeCierreYBitacora) {
    dos_periodos();
    fondo_por_omision("005");
    cashdesk::frm_cierres_caja f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.cmbfondo->value(), "005");
    EXPECT_EQ(columna(f.grdperiodos, 0), (QStringList{"JULIO - 2026", "JUNIO - 2026"}));
    EXPECT_EQ(f.grdperiodos->fila_actual(), 0);
    // July's sessions in the server's order, newest first; the open one has no closing.
    EXPECT_EQ(columna(f.grdcierres, 1), (QStringList{"27/07/2026-08:15", "25/07/2026-08:05", "24/07/2026-08:00"}));
    EXPECT_EQ(columna(f.grdcierres, 2), (QStringList{"", "25/07/2026-16:40", "24/07/2026-17:00"}));
    // The open session comes first with 0.00, as it has no closing amount yet.
    EXPECT_EQ(columna(f.grdcierres, 6), (QStringList{"0.00", "212.75", "200.00"}));
    EXPECT_EQ(columna(f.grdcierres, 0).first(), "JUAN TORRES VEGA");
    // Row 1 is June, whose single session, C000000030, becomes the one to print.
    f.elegir_periodo(1);
    EXPECT_EQ(columna(f.grdcierres, 1), QStringList{"10/06/2026-08:00"});
    EXPECT_TRUE(f.btnimprimir->isEnabled());
    responder_impresion(QStringLiteral("rptcierre"));
    responder_impresion(QStringLiteral("rptbitadscto"));
    f.btnimprimir->click();
    ASSERT_EQ(captura->trabajos.size(), 2u);
    // The opening of 120.00 and the closing of 150.00 are those inserted by dos_periodos, which
    // ties the job to the June session.
    en_orden(trabajo(0), {QStringLiteral("CAJA SUR"), QStringLiteral("C000000030"), QStringLiteral("120.00"), QStringLiteral("150.00")});
    EXPECT_TRUE(trabajo(1).contains(QStringLiteral("BITÁCORA DE DESCUENTOS"))) << trabajo(1).toStdString();
}

// A default that the list does not hold must not stop the screen from opening: init still
// succeeds, the combo stays at index 0 with no fund, and the grids are empty.
TEST_F(Cierres, UnFondoPorOmisionFueraDeLaListaAbreSinFondoYGrillasVacias) {
    // 002 is inactive: not in the active funds' list; 999 is in no list.
    fondo_por_omision("002");
    cashdesk::frm_cierres_caja a;
    ASSERT_TRUE(a.init({}));
    EXPECT_EQ(a.cmbfondo->indice(), 0);
    EXPECT_EQ(a.grdperiodos->cursor().num_filas(), 0);
    EXPECT_EQ(a.grdcierres->cursor().num_filas(), 0);
    EXPECT_FALSE(a.btnimprimir->isEnabled());
    fondo_por_omision("999");
    cashdesk::frm_consulta_cierres b;
    ASSERT_TRUE(b.init({}));
    EXPECT_EQ(b.cmbfondo->indice(), 0);
    EXPECT_EQ(b.lstperiodos->count(), 0);
    EXPECT_EQ(b.grdcierres->cursor().num_filas(), 0);
    // No session row: the detail opens nothing.
    b.btndetalle->click();
    // The attempt to open the detail is recorded even though the screen is not shown: with no
    // session under the cursor it declines to open.
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_FALSE(guion->aperturas()[0].mostrada);
}

// Here a period's sessions run from oldest to newest, the reverse of the other screen. The amounts
// are the openings: Friday's 150.00, Saturday's 200.00 and Monday's 212.75.
TEST_F(Cierres, FondosConCierresMuestranSuEstadoSusPeriodosYLasSesionesDelPeriodo) {
    dos_periodos();
    fondo_por_omision("005");
    cashdesk::frm_consulta_cierres f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.lbltipo->text(), QStringLiteral("TIPO: C") + QString(15, u' ') + QStringLiteral("ACTIVO DESDE: 01/07/2026"));
    EXPECT_EQ(f.lblresponsable->text(), "RESPONSABLE: JUAN TORRES VEGA / CAJERO");
    EXPECT_EQ(f.lstperiodos->count(), 2);
    EXPECT_EQ(f.lstperiodos->value(), "202607");
    EXPECT_EQ(columna(f.grdcierres, 0), (QStringList{"VIERNES", "SABADO", "LUNES"}));
    EXPECT_EQ(columna(f.grdcierres, 3), (QStringList{"150.00", "200.00", "212.75"}));
    // The closed fund shows its closing date.
    f.cmbfondo->set_value(QStringLiteral("002"));
    // Called after set_value so that the labels, periods and sessions are those of the newly set
    // fund.
    f.cargar_fondo();
    EXPECT_TRUE(f.lbltipo->text().endsWith(QStringLiteral("INACTIVO DESDE: 31/12/2025"))) << f.lbltipo->text().toStdString();
    // The detail of the session under the cursor.
    f.cmbfondo->set_value(QStringLiteral("005"));
    f.cargar_fondo();
    // Row 1 in this order is Saturday's session, C000000021, the identifier expected in the title
    // below.
    f.grdcierres->set_fila_actual(1);
    QString titulo;
    // The title is copied while the detail is open, because the form belongs to the click and may
    // be gone once it returns. titulo is captured by reference and so must outlive that click.
    guion->responder(QStringLiteral("frm_documentos_cierre"), [&titulo](ui::form_base& d) { titulo = d.windowTitle(); });
    f.btndetalle->click();
    EXPECT_EQ(titulo, "Detalle del Cierre: C000000021 - CAJA SUR / JUAN TORRES VEGA");
}

// Follows one session from its rows to the screen: the three lines of one voucher must appear as a
// single document, with the lines themselves in the detail grid.
TEST_F(Cierres, DetalleDeUnCierreConUnDocumentoDeTresLineas) {
    // A session open at 40.00 takes a document of three lines and one expense, then is closed.
    ASSERT_GE(sentencia(QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura,"
                                       " monto_apertura, id_usuario, estado) VALUES ('C000000040', '004', '2026-07-27', '08:00', 40,"
                                       " 'U0001', 1)")),
              0);
    // The headers carry the kind, "I" for income and "E" for expense, which decides the summary
    // group each document goes to.
    ASSERT_GE(sentencia(QStringLiteral(
                  "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
                  " id_persona, razsocial, subtotal, impuesto, total, estado) VALUES"
                  " ('DOC0000040', 'I', '03', 'B001', '00000040', '2026-07-27', 'S0000001', 'PEREZ O''NEIL ANA', 30, 0, 30, 1),"
                  " ('DOC0000041', 'E', '50', 'E001', '00000041', '2026-07-27', '', 'LIBRERIA CENTRAL', 12.5, 0, 12.5, 1)")),
              0);
    // Each line points to its document through id_documento and to the session through id_control;
    // the session's documents are found by way of the lines, as the headers hold no session.
    ASSERT_GE(sentencia(QStringLiteral(
                  "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, subtotal, impuesto,"
                  " total, id_caja, estado, fecmovcj, id_control) VALUES"
                  " ('DD00000040', 'DOC0000040', '0001', 'APORTE ENERO', 10, 0, 10, '004', 1, '2026-07-27', 'C000000040'),"
                  " ('DD00000041', 'DOC0000040', '0001', 'APORTE FEBRERO', 10, 0, 10, '004', 1, '2026-07-27', 'C000000040'),"
                  " ('DD00000042', 'DOC0000040', '0001', 'APORTE MARZO', 10, 0, 10, '004', 1, '2026-07-27', 'C000000040'),"
                  " ('DD00000043', 'DOC0000041', '0050', 'UTILES', 12.5, 0, 12.5, '004', 1, '2026-07-27', 'C000000040')")),
              0);
    // The closing amount agrees with the movements: 40.00 + 30.00 - 12.50 = 57.50.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE cja_control_caja SET estado = 0, fecha_cierre = '2026-07-27', hora_cierre = '17:00',"
                                       " monto_cierre = 57.50 WHERE id_control = 'C000000040'")),
              0);
    frm_documentos_cierre f;
    ASSERT_TRUE(f.init({zv::Valor(QStringLiteral("C000000040"))}));
    EXPECT_EQ(f.id_cierre, "C000000040");
    EXPECT_EQ(f.windowTitle(), "Detalle del Cierre: C000000040 - CAJA MERCADO / JUAN TORRES VEGA");
    EXPECT_EQ(columna(f.grdresumen, 0), (QStringList{"APERTURA", "INGRESOS", "EGRESOS", "CIERRE"}));
    // The income is 30.00, the voucher's three lines of 10 taken once. Reading the header total
    // again for each line would give 90.00.
    EXPECT_EQ(columna(f.grdresumen, 5), (QStringList{"40.00", "30.00", "12.50", "57.50"}));
    EXPECT_EQ(columna(f.grddocumentos, 1), (QStringList{"BOLETA DE VENTA", "COMPROBANTE DE EGRESO"}));
    EXPECT_EQ(columna(f.grddocumentos, 7), (QStringList{"30.00", "12.50"}));
    // The first document's lines are loaded by init, before any choice.
    EXPECT_EQ(columna(f.grddetalle, 0), (QStringList{"APORTE ENERO", "APORTE FEBRERO", "APORTE MARZO"}));
    // Moving to the expense replaces the detail instead of adding to it.
    f.elegir_documento(1);
    EXPECT_EQ(columna(f.grddetalle, 0), QStringList{"UTILES"});
    cashdesk::prueba::capturar(f, "ZENTAVO_CAPTURA_DOCUMENTOS_CIERRE");
    responder_impresion(QStringLiteral("rptcierrecaja"));
    f.btnimprimir->click();
    EXPECT_EQ(guion->pantallas(), QStringList{"frm_imprimir_reporte"});
    ASSERT_EQ(captura->trabajos.size(), 1u);
    en_orden(trabajo(), {QStringLiteral("CAJA MERCADO"), QStringLiteral("B001-00000040"), QStringLiteral("E001-00000041")});
}

// Groups without documents are left out of the summary rather than shown as 0.00, so just the
// opening and closing rows remain, both 40.00.
TEST_F(Cierres, UnaSesionSinDocumentosSoloTieneAperturaYCierre) {
    ASSERT_GE(sentencia(QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, fecha_cierre,"
                                       " hora_apertura, hora_cierre, monto_apertura, monto_cierre, id_usuario, estado) VALUES"
                                       " ('C000000041', '004', '2026-07-26', '2026-07-26', '08:00', '17:00', 40, 40, 'U0001', 0)")),
              0);
    frm_documentos_cierre f;
    ASSERT_TRUE(f.init({zv::Valor(QStringLiteral("C000000041"))}));
    EXPECT_EQ(columna(f.grdresumen, 0), (QStringList{"APERTURA", "CIERRE"}));
    EXPECT_EQ(columna(f.grdresumen, 5), (QStringList{"40.00", "40.00"}));
    EXPECT_EQ(f.grddocumentos->cursor().num_filas(), 0);
    EXPECT_EQ(f.grddetalle->cursor().num_filas(), 0);
    // An empty identifier keeps the screen closed.
    frm_documentos_cierre vacio;
    // init refuses the empty identifier by returning false.
    EXPECT_FALSE(vacio.init({zv::Valor(QString())}));
}

// resumen works on the cursor it is given, without a session in the database. It groups documents
// by movement, adds up their totals and places the groups around the opening and closing rows.
TEST(ResumenCierre, CadaGrupoEnSuRango) {
    // The column names and numeric types are what resumen reads, so they have to follow the
    // documents cursor of the detail screen.
    zv::Cursor docs(QString(), {{QStringLiteral("tipo_doc")}, {QStringLiteral("tipo_movimiento")},
                                {QStringLiteral("total_afecto"), zv::TipoColumna::Numero},
                                {QStringLiteral("total_inafecto"), zv::TipoColumna::Numero},
                                {QStringLiteral("total_exonerado"), zv::TipoColumna::Numero},
                                {QStringLiteral("total_impuesto"), zv::TipoColumna::Numero},
                                {QStringLiteral("total_documento"), zv::TipoColumna::Numero}});
    // movimiento is the label a document is grouped under, and tipo decides where that group is
    // placed.
    struct Doc {
        const char* tipo;
        const char* movimiento;
        int total;
    };
    // Two income kinds, an expense before them, a document of another kind.
    const Doc ds[] = {{"E", "EGRESO", 7}, {"I", "INGRESO", 10}, {"I", "COBRO ", 4}, {"I", "INGRESO", 5}, {"X", "OTRO", 1}};
    // The four partial amounts are 0, so the totals checked below come from total_documento.
    for (const Doc& d : ds) docs.agregar_fila({d.tipo, d.movimiento, 0, 0, 0, 0, d.total});
    const zv::Cursor r = frm_documentos_cierre::resumen(docs, zv::Decimal(100), zv::Decimal(111));
    QStringList etiquetas, totales;
    for (int i = 0; i < r.num_filas(); ++i) {
        etiquetas << r.valor(i, "movimiento").texto();
        totales << r.valor(i, "total").numero().texto(2);
    }
    // The order comes from the kind and not from the input: the expense is given first yet lands
    // after both income groups, and the unknown kind goes ahead of the opening. "COBRO " becomes
    // "COBROS", so the trailing space is removed before the plural is formed.
    EXPECT_EQ(etiquetas, (QStringList{"OTROS", "APERTURA", "INGRESOS", "COBROS", "EGRESOS", "CIERRE"}));
    // The two INGRESO rows add up to 10 + 5 = 15.00 although another row lies between them; 100.00
    // and 111.00 are the amounts passed in.
    EXPECT_EQ(totales, (QStringList{"1.00", "100.00", "15.00", "4.00", "7.00", "111.00"}));
}

// The screen is opened by name, so this also covers its registration under that name. The order's
// two lines must arrive with their signs, 30.00 and -5.00, and both already marked in sel.
TEST_F(Cierres, ElRegistroDePagoDeReciboMuestraLaOrdenYSusLineas) {
    const ui::Apertura a = ui::abrir_no_modal(QStringLiteral("frm_registro_pago_recibo"), {zv::Valor(QStringLiteral("R000000001"))});
    ASSERT_TRUE(a.abierta);
    // The opener returns a general screen pointer; qobject_cast gives null if the name led to
    // another class, and the check after it stops the test before the pointer is used.
    auto* f = qobject_cast<cashdesk::frm_registro_pago_recibo*>(a.pantalla);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->id_recibo, "R000000001");
    EXPECT_EQ(f->txtrecibo->text(), "R001-00000001");
    EXPECT_EQ(f->txtresponsable->text(), "PEREZ O'NEIL ANA");
    EXPECT_EQ(columna(f->grdlineas, 1), (QStringList{"APORTE MENSUAL", "DESCUENTO"}));
    EXPECT_EQ(columna(f->grdlineas, 2), (QStringList{"30.00", "-5.00"}));
    EXPECT_EQ(f->grdlineas->cursor().valor(0, "sel").entero(), 1);
    EXPECT_EQ(f->grdlineas->cursor().valor(1, "sel").entero(), 1);
    EXPECT_GT(f->cmbfondo->count(), 0);
    f->cerrar();
    // With an empty identifier the same name opens nothing.
    EXPECT_FALSE(ui::abrir_no_modal(QStringLiteral("frm_registro_pago_recibo"), {zv::Valor(QString())}).abierta);
}

}  // namespace
