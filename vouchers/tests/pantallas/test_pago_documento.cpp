// The payment of payable documents offscreen, on payables registered through their screen: the
// figures shown, the amount refused above the direct balance, the detraction ticked into the
// total, the voucher written with both lines and the payable settled in one server call, the
// detraction paid alone, the server's refusals writing nothing, two payments at once; the
// concept picker's modes and refusals; the two pickers of pending documents.
#include <atomic>

#include "accounting/contabilidad.h"
#include "mesa_prueba.h"
#include "prueba_servicios.h"
#include "vouchers/frm_docxpagar.h"
#include "vouchers/frm_pago_documento.h"
#include "vouchers/frm_sel_docxpagar.h"

namespace {

using vouchers::frm_documento_x_pagar_add;
using vouchers::frm_listado_conceptos;
using vouchers::frm_pago_documento;
using zv::Decimal;
using zv::Valor;

// Dereferences the parse unchecked; every argument has to be a valid number.
Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Payables are created through their own screen instead of by SQL, so the payment is tested on the
// balances and detraction that registration really stores. The SQL helpers then read the payable
// and the voucher back as one string each.
class PagoDocumento : public vouchers::prueba::MesaPrueba {
protected:
    // Catalogue rows are inserted once for the suite, and INSERT IGNORE leaves existing ones
    // alone. The concepts differ on purpose: 0181 is usable, 0182 is untaxed, 0183 has a fixed
    // 45.50, 0184 lacks the accounting setup, 0185 is fixed without an amount, and 0190 receives
    // the detraction. Series E001 starts at 30, so 31 is the next number.
    static void SetUpTestSuite() {
        MesaPrueba::SetUpTestSuite();
        conexion::Ambito a;
        for (const char* s : {
                 "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion, recepcion, afecto_igv, afecto_detraccion, cod_sunat,"
                 " estado, valor_inverso, emite, egreso) VALUES ('111', 'FACTURA PROVEEDOR', 1, 1, 1, '01', 1, 0, 0, 0),"
                 " ('211', 'COMPROBANTE DE EGRESO', 0, 0, 0, 'XX', 1, 0, 1, 1)",
                 "INSERT IGNORE INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('211', '211', 'E001', 30, 1)",
                 "INSERT IGNORE INTO ctb_detracciones (id_detraccion, descripcion, porcentaje, estado) VALUES ('038', 'SERVICIOS', 10, 1)",
                 "INSERT IGNORE INTO cja_conceptos (id_concepto, desc_larga, egreso, estado, afecto_impuesto, exonerado, tipo_calculo) VALUES"
                 " ('0181', 'PAGO A PROVEEDORES', 1, 1, 1, 0, 'V'), ('0182', 'PAGO SIN IGV', 1, 1, 0, 0, 'V'),"
                 " ('0183', 'CUOTA FIJA', 1, 1, 1, 0, 'F'), ('0184', 'SIN CONFIGURAR', 1, 1, 1, 0, 'V'),"
                 " ('0185', 'CUOTA SIN MONTO', 1, 1, 1, 0, 'F'), ('0190', 'PAGO DE DETRACCION', 1, 1, 0, 0, 'V')",
                 "INSERT IGNORE INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, monto, estado) VALUES"
                 " ('SC00000183', '0183', '2025-01-01', 45.50, 1)",
                 "INSERT IGNORE INTO ctb_cnfconceptos (id_registro, id_concepto) VALUES ('CF00000181', '0181'), ('CF00000182', '0182'),"
                 " ('CF00000183', '0183'), ('CF00000185', '0185'), ('CF00000190', '0190')",
                 "UPDATE prg_parametros SET valor_parametro = '0190' WHERE id_parametro = 'ctb04'",
             })
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
    }
    // The suite writes ctb04 to the table; this sets the same value in the parameters held in
    // memory, which the running program reads.
    void SetUp() override {
        MesaPrueba::SetUp();
        zv::ctx().oparametros->set(QStringLiteral("ctb04"), Valor("0190"));
    }
    // A payable of FACTURA PROVEEDOR registered through the newer screen: its id.
    static QString registrar(const char* serie, const char* total, const char* tasa) {
        // Follows the entry order of the screen and calls the leave and choose handlers by hand,
        // since setting a field from code doesn't move the focus.
        frm_documento_x_pagar_add f;
        if (!f.init({})) return QString();
        f.txtruc->setText(QStringLiteral("20888777666"));
        f.salir_ruc();
        f.txtrazon->setText(QStringLiteral("PROVEEDORA DEL SUR SAC"));
        f.cmbdocumento->set_value(QStringLiteral("111"));
        f.elegir_documento();
        f.txtserie->setText(QString::fromLatin1(serie));
        // Typed short; leaving the field pads it to 00000015, the form seen later in the voucher.
        f.txtcorrelativo->setText(QStringLiteral("15"));
        f.salir_correlativo();
        f.txtfecemision->mostrar_fecha(QDate(2026, 7, 1));
        f.cmbcondicion->set_value(QStringLiteral("C30"));
        f.elegir_condicion();
        f.txttotal->set_valor(dec(total));
        f.salir_total();
        // "038" is the 10% rate seeded above, so 1000.00 carries a detraction of 100.00; "000"
        // leaves the payable without one.
        f.cmbdetraccion->set_value(QString::fromLatin1(tasa));
        f.elegir_detraccion();
        f.txtsustento->setText(QStringLiteral("MANTENIMIENTO"));
        f.cmbautoriza->set_value(QStringLiteral("GR"));
        f.registrar();
        // An "X" answer, meaning not registered, becomes an empty id that callers can assert on.
        return f.retorno.texto() == QLatin1String("X") ? QString() : f.retorno.texto();
    }
    // The picker answers a concept, an annotation and an amount.
    void concepto(const char* respuesta) { guion->responder_con(QStringLiteral("frm_listado_conceptos"), Valor(respuesta)); }
    // Reads "balance flag", where flag 1 says that the detraction has been paid.
    static QString payable(const QString& id) {
        return texto("SELECT CONCAT(saldo, ' ', pago_detrac) FROM ctb_docxpagar WHERE id_documento = ?", {Valor(id)});
    }
    // The voucher: header "type serie-number total sustento-type serie-number ruc detraction deposit"
    // then each line "concept:total:fund:session".
    static QString comprobante(const QString& id) {
        // CONCAT_WS leaves out null fields without a gap, so a null would shift the text and fail
        // the comparison. Lines are ordered by id_registro, which puts the direct payment before
        // the detraction.
        return texto("SELECT CONCAT_WS(' ', c.tipo_documento, c.id_doctrib, c.serie, CAST(c.total AS DECIMAL(12,2)), c.id_doc_sustento,"
                     " CONCAT(c.serdoc_sustento, '-', c.numdoc_sutento), c.numruc, CAST(c.monto_detraccion AS DECIMAL(12,2)),"
                     " c.coddeposito, '|', (SELECT GROUP_CONCAT(CONCAT(l.id_concepto, ':', CAST(l.total AS DECIMAL(12,2)), ':', l.id_caja,"
                     " ':', l.id_control) ORDER BY l.id_registro SEPARATOR ' ') FROM ctb_docemitidos_det l"
                     " WHERE l.id_documento = c.id_documento)) FROM ctb_docemitidos_cab c WHERE c.id_documento = ?",
                     {Valor(id)});
    }
};

// Goes through the whole payment on one form, refusals first, and then looks at the fund, the
// voucher, the payable, its history and the list of payables.
TEST_F(PagoDocumento, MilConDetraccionSePagaEnteroYQuedaPagado) {
    const QString id = registrar("F100", "1000.00", "038");
    ASSERT_FALSE(id.isEmpty());
    frm_pago_documento f;
    ASSERT_TRUE(f.init({Valor(id)}));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Pagao de Documento a Crédito"));
    EXPECT_EQ(f.txtacreedor->text(), "20888777666 - PROVEEDORA DEL SUR SAC");
    EXPECT_EQ(f.txtdocumentopagar->text(), "FACTURA PROVEEDOR: F100 - 00000015");
    // Document total, balance, detraction pending and direct balance, in that order.
    const auto figuras = [&] {
        QStringList r;
        for (ui::txtnumdec* t : {f.txttotaldoc, f.txtsaldo, f.txtsaldodetrac, f.txtsaldodirecto}) r << t->valor().texto(2);
        return r.join(u' ');
    };
    // 10% of 1000.00 is held back as detraction, so 900.00 can be paid directly.
    EXPECT_EQ(figuras(), "1000.00 1000.00 100.00 900.00");
    // One expense type and one series: chosen and locked, the next number previewed.
    EXPECT_FALSE(f.cmbdocumento->isEnabled());
    EXPECT_EQ(f.cmbserie->value(), "211");
    EXPECT_EQ(f.txtnumero->text(), "00000031");
    // The fund's key joins the cash session and the fund, since the voucher's lines need both.
    EXPECT_EQ(f.cmbfondo->value(), "C000000041|001");
    // The detraction can't be ticked until a concept has been accepted.
    EXPECT_FALSE(f.chkdetraccion->isEnabled());

    // A cent over the direct balance, or an untaxed concept: no concept chosen.
    const struct {
        // Scripted answer of the concept picker: concept, annotation and amount, separated by
        // bars.
        const char* respuesta;
        const char* mensaje;
    } rechazos[] = {
        {"0181|FACTURA F100|900.01", "El monto ingresado no puede ser mayor al saldo deudor"},
        {"0182|X|10.00", "EL CONCEPTO: PAGO SIN IGV NO ESTA AFECTO A IMPUESTO, NO ES POSIBLE REGISTARLO PARA EL PAGO DE CUENTAS POR PAGAR"},
    };
    // The same form takes both refusals, which shows that a rejected concept leaves it ready for
    // another try.
    for (const auto& k : rechazos) {
        SCOPED_TRACE(k.respuesta);
        concepto(k.respuesta);
        msg().limpiar();
        f.buscar_concepto();
        EXPECT_EQ(msg().textos(), QStringList{k.mensaje});
        EXPECT_TRUE(f.txtconcepto->text().isEmpty());
    }
    msg().limpiar();
    // With no concept held, the payment stops at this message.
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{"Seleccione concepto de pago"});

    concepto("0181|FACTURA F100|900.00");
    // Exactly the direct balance is accepted; one cent more was refused above.
    f.buscar_concepto();
    EXPECT_EQ(f.txtconcepto->text(), "0181-PAGO A PROVEEDORES");
    EXPECT_EQ(f.txttotalegreso->valor().texto(2), "900.00");
    EXPECT_TRUE(f.chkdetraccion->isEnabled());
    // Ticking adds the 100.00 to the 900.00. Unticking takes it off again further down, so the
    // total follows the box and doesn't build up.
    f.chkdetraccion->setChecked(true);
    EXPECT_EQ(f.txttotalegreso->valor().texto(2), "1000.00");
    msg().limpiar();
    // A ticked detraction needs its deposit code before anything is sent.
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8("Ingrese el código del deposito de la detracción")});
    f.chkdetraccion->setChecked(false);
    EXPECT_EQ(f.txttotalegreso->valor().texto(2), "900.00");
    f.chkdetraccion->setChecked(true);
    f.txtcoddeposito->setText(QStringLiteral("DEP-4471"));
    capturar(f, "ZV_CAPTURA_PAGO_DOCUMENTO");
    // Read before and after, because the fund's starting balance isn't fixed by this test.
    const auto fondo = [] { return leer("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = '001'").numero(); };
    const zv::Decimal antes = fondo();
    msg().limpiar();
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{"Egreso generado correctamente"});
    // The whole payment, detraction included, left the fund.
    EXPECT_EQ((antes - fondo()).texto(2), "1000.00");
    // On success the form answers the new voucher's id.
    const QString egreso = f.retorno.texto();
    ASSERT_FALSE(egreso.isEmpty());
    // One voucher with two lines, 900.00 on the chosen concept and 100.00 on the detraction
    // concept from ctb04, adding up to the header's 1000.00.
    EXPECT_EQ(comprobante(egreso), "E 211 E001 1000.00 111 F100-00000015 20888777666 100.00 DEP-4471 | 0181:900.00:001:C000000041"
                                   " 0190:100.00:001:C000000041");
    // 1000.00 - 900.00 - 100.00 leaves nothing, and the detraction is flagged as paid.
    EXPECT_EQ(payable(id), "0.00 1");
    // In the history and shown paid; paid, it does not open again.
    const auto h = datos::Contabilidad().historial_pagos_documento(id);
    ASSERT_TRUE(h.has_value());
    EXPECT_GE(h->localizar(QStringLiteral("id_documento"), Valor(egreso)), 0);
    vouchers::frm_listado_cunetas_x_pagar l;
    ASSERT_TRUE(l.init({}));
    const int fila = l.grddocumentos->cursor().localizar(QStringLiteral("id_documento"), Valor(id));
    ASSERT_GE(fila, 0);
    EXPECT_EQ(l.grddocumentos->cursor().valor(fila, 3).texto(), "PAGADO");
    l.grddocumentos->set_fila_actual(fila);
    l.mostrar(fila);
    // The history counts vouchers, not lines: the two lines show as one payment.
    EXPECT_EQ(l.grdhistorial->cursor().num_filas(), 1);
    capturar(l, "ZV_CAPTURA_CUENTAS_X_PAGAR");
    msg().limpiar();
    // A settled payable is refused at init, before any figures are shown.
    EXPECT_FALSE(frm_pago_documento().init({Valor(id)}));
    EXPECT_EQ(msg().textos(), QStringList{"El documento ya ha sido pagado"});
}

// With the direct part already paid, the detraction has to be payable without a direct line beside
// it.
TEST_F(PagoDocumento, LaDetraccionSolaSePagaCuandoNoSeDebeNadaDirecto) {
    const QString id = registrar("F101", "1000.00", "038");
    // Lowers the balance to 100.00, which is exactly the pending detraction, so the direct balance
    // is 0.00.
    ASSERT_EQ(datos::Contabilidad().docxpagar_rebajar_saldo(id, Decimal(900)), 1);
    frm_pago_documento f;
    ASSERT_TRUE(f.init({Valor(id)}));
    EXPECT_EQ(f.txtsaldodirecto->valor().texto(2), "0.00");
    // The picker offers 50.00, but nothing is owed directly, so the form keeps the concept and
    // sets the amount to 0.00.
    concepto("0181|DETRACCION F101|50.00");
    f.buscar_concepto();
    EXPECT_EQ(f.txtmonto->valor().texto(2), "0.00");
    f.chkdetraccion->setChecked(true);
    f.txtcoddeposito->setText(QStringLiteral("DEP-9"));
    // The total is the detraction alone: 0.00 + 100.00.
    EXPECT_EQ(f.txttotalegreso->valor().texto(2), "100.00");
    f.generar();
    const QString egreso = f.retorno.texto();
    ASSERT_FALSE(egreso.isEmpty());
    // No line is written for concept 0181, because its amount is zero; the voucher holds the 0190
    // line by itself.
    EXPECT_EQ(comprobante(egreso), "E 211 E001 100.00 111 F101-00000015 20888777666 100.00 DEP-9 | 0190:100.00:001:C000000041");
    EXPECT_EQ(payable(id), "0.00 1");
}

// Calls the data layer directly, past the form's own checks, to show that the server enforces the
// rules by itself.
TEST_F(PagoDocumento, ElServidorRechazaYNoEscribeNada) {
    const QString id = registrar("F102", "1000.00", "038");
    // A second session of the same fund, closed (estado 0), for the case that tries to pay from
    // it.
    ASSERT_TRUE(sentencia("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado)"
                          " VALUES ('C000000049', '001', '2026-07-01', 'US001', 0)"));
    // Voucher count and last number of series 211: a refusal must neither write nor use up a
    // number.
    const auto contar = [] { return texto("SELECT CONCAT((SELECT COUNT(*) FROM ctb_docemitidos_cab), '/', (SELECT correlativo FROM"
                                          " ctb_serie_doc WHERE id_serie = '211'))"); };
    const QString antes = contar();
    // Every case runs on the same payable, which works because a refusal leaves it at 1000.00 with
    // the detraction unpaid.
    const struct {
        const char* nombre;
        const char* control;
        const char* monto;
        int detraccion;
        const char* deposito;
        const char* monto_detrac;
        const char* motivo;
    } casos[] = {
        {"más que lo directo", "C000000041", "900.01", 0, "", "0", "El monto ingresado no puede ser mayor al saldo deudor"},
        {"otra detracción", "C000000041", "900.00", 1, "D-1", "90.00", "El monto de la detracción no es el del documento"},
        {"sin depósito", "C000000041", "900.00", 1, "", "100.00", "Ingrese el código del deposito de la detracción"},
        {"caja cerrada", "C000000049", "10.00", 0, "", "0", "La caja está cerrada: no se puede registrar un documento en ella"},
        {"nada", "C000000041", "0", 0, "", "0", "No se ha ingresado monto a pagar correctamente"},
        {"fracción de céntimo", "C000000041", "10.005", 0, "", "0",
         "Los montos del pago no cuadran: el total es el pago directo más la detracción"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The total sent is m + d, so the sums agree in every case. The wrong detraction, for
        // example, sends 90.00 where the document has 100.00.
        const Decimal m = dec(k.monto), d = dec(k.monto_detrac);
        const auto r = datos::DocEmitir().pago_documento_credito("211", "211", QDate(2026, 7, 27), k.control, "001", "0181", "X", m,
                                                                 k.detraccion, k.deposito, d, m + d, id, "US001");
        // A refusal comes back as no result; the reason is read from the last failure.
        EXPECT_FALSE(r.has_value());
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(k.motivo));
        EXPECT_EQ(payable(id), "1000.00 0");
        EXPECT_EQ(contar(), antes);
    }
    // The detraction is paid once.
    ASSERT_TRUE(datos::DocEmitir().pago_documento_credito("211", "211", QDate(2026, 7, 27), "C000000041", "001", "0181", "", Decimal(100),
                                                          1, "D-2", Decimal(100), Decimal(200), id, "US001"));
    // Balance is not the obstacle here: after the first payment of 200.00 there are 800.00 left.
    // The second attempt fails because the detraction has already been paid.
    EXPECT_FALSE(datos::DocEmitir().pago_documento_credito("211", "211", QDate(2026, 7, 27), "C000000041", "001", "0181", "", Decimal(100),
                                                           1, "D-3", Decimal(100), Decimal(200), id, "US001"));
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8("La detracción del documento ya fue pagada o no la tiene"));
    // 1000.00 - 200.00, lowered once.
    EXPECT_EQ(payable(id), "800.00 1");
}

// Two stations pay 600 at the same time. Either fits in 1000.00 by itself but both together don't,
// so the server has to check and lower the balance as one step.
TEST_F(PagoDocumento, DosPagosDe600SobreMilUnSoloComprobante) {
    // Without a detraction the full 1000.00 is direct balance, so the amount is the sole limit.
    const QString id = registrar("F103", "1000.00", "000");
    ASSERT_FALSE(id.isEmpty());
    const QString antes = texto("SELECT COUNT(*) FROM ctb_docemitidos_cab");
    // Atomic because both stations add to it concurrently.
    std::atomic<int> pagos{0};
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) {
        // Ties the data layer to this station's own connection for the length of the body.
        conexion::Ambito a(cn);
        const auto r = gestor_bd::consultar(cn, QStringLiteral("CALL docemitir_procesar_egreso_pago_credito('211', '211', '2026-07-27',"
                                                               " 'C000000041', '001', '0181', '', 600, 0, '', 0, 600, ?, 'US001')"),
                                            {Valor(id)});
        // Adds 1 just for an answer whose first field is 1; a failed or empty answer adds 0.
        pagos += r && !r->vacio() && r->valor(0, 0).entero() == 1;
    });
    EXPECT_EQ(pagos.load(), 1);
    // 1000.00 - 600.00. The losing payment finds 400.00 and leaves no trace in the balance or the
    // voucher count.
    EXPECT_EQ(payable(id), "400.00 0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_cab").toInt(), antes.toInt() + 1);
}

// Covers both modes of the picker on one form: typing an id, then searching the list and
// confirming.
TEST_F(PagoDocumento, ElSelectorDeConceptos) {
    frm_listado_conceptos p;
    // The picker needs a mode such as "E"; an empty one is refused.
    EXPECT_FALSE(frm_listado_conceptos().init({Valor("")}));
    ASSERT_TRUE(p.init({Valor("E")}));
    EXPECT_EQ(p.windowTitle(), QString::fromUtf8("Selección de Concepto de Egreso"));
    EXPECT_EQ(p.retorno.texto(), "X");
    // Configured concepts first (green), then the others (red), each by description.
    QStringList filas;
    // The flag in the item's user data is 1 for a configured concept and 0 for the rest, so the
    // order can be checked without looking at colours.
    for (int i = 0; i < p.lstconceptos->count(); ++i)
        filas << p.lstconceptos->item(i)->text() + u':' + p.lstconceptos->item(i)->data(Qt::UserRole).toString();
    EXPECT_GE(filas.indexOf("CUOTA FIJA:1"), 0);
    EXPECT_LT(filas.indexOf("PAGO A PROVEEDORES:1"), filas.indexOf("SIN CONFIGURAR:0"));
    // The list ends with a concept that isn't configured, so that group comes after the configured
    // one.
    EXPECT_EQ(filas.last().right(2), ":0");

    // The rows share one form and depend on their order: the 45.50 expected for 0181 at the end is
    // what 0183 left in the box. That last row also shows that the box, locked for a fixed amount,
    // opens again.
    const struct {
        const char* id;
        bool acepta;
        const char* mensaje;
        // Amount shown after acceptance; refused rows leave it empty because they skip that check.
        const char* monto;
        bool monto_abierto;
    } casos[] = {
        {"181", true, "", "0.00", true},
        {"0999", false, "El código ingresado no esta registrado", "", false},
        {"0184", false, "El concepto seleccinado no se puede registrar por que no tiene configiración contable vigente", "", false},
        {"0183", true, "", "45.50", false},
        {"0185", false, "El concepto que ha seleccionado requiere configuración de monto vigente", "", false},
        {"0181", true, "", "45.50", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.id);
        msg().limpiar();
        p.txtidconcepto->setText(QString::fromLatin1(k.id));
        EXPECT_EQ(p.validar_id(), k.acepta);
        EXPECT_EQ(msg().textos(), *k.mensaje ? QStringList{QString::fromUtf8(k.mensaje)} : QStringList{});
        // A refused id ends its case here, with nothing further expected of the amount box.
        if (!k.acepta) continue;
        // The first row types "181" and it is completed to the four digits of "0181".
        EXPECT_EQ(p.txtidconcepto->text().size(), 4);
        EXPECT_EQ(p.txtmonto->valor().texto(2), k.monto);
        // A fixed concept locks its configured amount; a variable one leaves the box open for
        // typing.
        EXPECT_EQ(!p.txtmonto->isReadOnly(), k.monto_abierto);
    }
    // The list mode: filtered as typed, a double-click back to entry mode with the id checked.
    p.modo_lista();
    EXPECT_TRUE(p.en_lista());
    EXPECT_TRUE(p.txtdescripcion->text().isEmpty());
    p.txtfiltro->setText(QStringLiteral("PROVEE"));
    ASSERT_EQ(p.lstconceptos->count(), 1);
    // Picking a row goes through the same check as a typed id, which fills in the code.
    p.elegir_fila(0);
    EXPECT_FALSE(p.en_lista());
    EXPECT_EQ(p.txtidconcepto->text(), "0181");
    msg().limpiar();
    p.seleccionar();
    // The 45.50 from the typed cases is gone after the trip through the list, so confirming asks
    // for an amount.
    EXPECT_EQ(msg().textos(), QStringList{"Ingrese monto"});
    p.txtadicional->setText(QStringLiteral("factura f100"));
    p.txtmonto->set_valor(dec("12.50"));
    p.seleccionar();
    // The annotation is put in capitals. This bar-separated text is the same form that the payment
    // screen's scripted answers use.
    EXPECT_EQ(p.retorno.texto(), "0181|FACTURA F100|12.50");
}

// Two payables of one creditor, without detraction, are offered by a flat picker and by one that
// starts from the creditor.
TEST_F(PagoDocumento, LosSelectoresDePendientes) {
    const QString a = registrar("F104", "300.00", "000");
    const QString b = registrar("F105", "200.00", "000");
    vouchers::sel_docxpagar s;
    ASSERT_TRUE(s.init({}));
    EXPECT_EQ(s.retorno.texto(), "X");
    // The second payable is looked up by id, so the answer has to follow the selected row.
    const int f = s.grddocumentos->cursor().localizar(QStringLiteral("id_documento"), Valor(b));
    ASSERT_GE(f, 0);
    s.grddocumentos->set_fila_actual(f);
    s.seleccionar();
    EXPECT_EQ(s.retorno.texto(), b);

    vouchers::frm_seleccion_ctas_x_pagar c;
    ASSERT_TRUE(c.init({}));
    const zv::Cursor& acreedores = c.grdacreedores->cursor();
    const int r = acreedores.localizar(QStringLiteral("numruc"), Valor("20888777666"));
    ASSERT_GE(r, 0);
    // The creditor's row adds up the pending balances: 300.00 + 200.00.
    EXPECT_EQ(acreedores.valor(r, QStringLiteral("saldo")).numero().texto(2), "500.00");
    c.elegir_acreedor(r);
    ASSERT_EQ(c.lstdocumentos->count(), 2);
    // The prefix is exactly 19 characters long, including the trailing space; the number after it
    // depends on which payable comes first.
    EXPECT_EQ(c.lstdocumentos->item(0)->text().left(19), "FACTURA PROVEEDOR: ");
    // The first document is selected on loading, which fills the payment status without a click.
    EXPECT_EQ(c.lstdocumentos->currentRow(), 0);
    EXPECT_FALSE(c.txtestadopago->text().isEmpty());
    c.seleccionar(1);
    // Either id is accepted, because the order of the two documents isn't fixed by this test.
    EXPECT_TRUE(c.retorno.texto() == a || c.retorno.texto() == b);
    EXPECT_NE(c.retorno.texto(), "X");
}

}  // namespace
