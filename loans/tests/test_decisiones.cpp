// Decisions on aid requests and loan payouts on the server: what each approval writes, the
// refusals that write nothing, a failure halfway, and two workstations deciding one request.
#include <gtest/gtest.h>

#include "cajas_prueba.h"
#include "loans/auxecon.h"
#include "prestamos_prueba.h"
#include "prueba_servicios.h"

namespace {

using zv::Decimal;
using zv::Valor;

// Builds a decision paid from fund F01 through the open session of U0001; tests change single
// fields afterwards. The decision's date and today's fall in different months on purpose of the
// checks: the egress line's period 202502 follows the first, the order's period 202503 follows the
// second. The modes C, S and V take different routes on the server, and que is A to approve or R
// to reject.
datos::decision_auxilio decision(const QString& modo, const QString& id, const QString& que, int monto, int cuotas) {
    datos::decision_auxilio d;
    d.modo = modo;
    d.id_solicitud = id;
    d.decision = que;
    d.fecha = QDate(2025, 2, 10);
    d.monto = Decimal(monto);
    d.cuotas = cuotas;
    d.id_control = QStringLiteral("C000000001");
    d.id_fondo = QStringLiteral("F01");
    d.id_usuario = QStringLiteral("U0001");
    d.hoy = QDate(2025, 3, 4);
    return d;
}

class Decisiones : public loans::prueba::BaseDecisiones {
protected:
    static QString texto(const QString& sql, const std::vector<Valor>& v = {}) { return leer(sql, v).texto(); }
    // Sums the documents, their lines, the orders of series S02 and the instalments, so zero
    // proves that a refused decision left none of them. Instalments are counted for ids that begin
    // with A0000001, so a new test's request must keep that prefix.
    static long long escritos() {
        return contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM ctb_docemitidos_cab) + (SELECT COUNT(*) FROM "
                                     "ctb_docemitidos_det) + (SELECT COUNT(*) FROM cja_recibo_cab WHERE id_serie = 'S02')"
                                     " + (SELECT COUNT(*) FROM crd_prestamo_cronograma WHERE id_solicitud LIKE 'A0000001%')"));
    }
};

// Type A charges 2 percent a month on the capital still owed: 1500 in three parts of 500 gives
// 30.00, 20.00 and 10.00, due 15 days apart. Type B charges 1.75 percent on 200: each part rounds
// to 66.67, so interest falls on 200.00, 133.33 and 66.66, giving 3.50, 2.33 and 1.17. The last
// total is 66.67 plus 1.17, 67.84, with no adjustment for the rounding.
TEST_F(Decisiones, AprobacionConCronogramaRedondeaCadaCuota) {
    struct Caso {
        const char* tipo;
        int monto, cuotas;
        // One entry per instalment in order; the loop below indexes them up to cuotas, so the
        // lengths must agree.
        std::vector<const char*> interes, total, vence;
    };
    const Caso casos[] = {
        {"A", 1500, 3, {"30.00", "20.00", "10.00"}, {"530.00", "520.00", "510.00"},
         {"2025-02-25", "2025-03-12", "2025-03-27"}},
        {"B", 200, 3, {"3.50", "2.33", "1.17"}, {"70.17", "69.00", "67.84"}, {"2025-03-12", "2025-04-11", "2025-05-11"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString id = QStringLiteral("A00000010%1").arg(++n);
        solicitud_auxilio(id, QString::fromUtf8(c.tipo), QStringLiteral("S0000001"), c.monto);
        const auto r = datos::AuxEcon().decidir_solicitud(decision("C", id, "A", c.monto, c.cuotas));
        ASSERT_TRUE(r && r->num_filas() == 1) << msg().textos().join(u'\n').toStdString();
        const QString doc = r->valor(0, "id_documento").texto();
        // The cast fixes two decimals and CONCAT turns the amount into text, so the comparison is
        // on the digits themselves.
        const auto q = filas(QStringLiteral("SELECT numpago, CONCAT(CAST(interes AS DECIMAL(12,2))), CONCAT(CAST(total AS DECIMAL(12,2))),"
                                            " DATE_FORMAT(fecha_pago, '%Y-%m-%d'), estado FROM crd_prestamo_cronograma"
                                            " WHERE id_solicitud = ? ORDER BY numpago"),
                             {id});
        // Fatal, because the loop reads the rows by position.
        ASSERT_TRUE(q && q->num_filas() == c.cuotas);
        for (int k = 0; k < c.cuotas; ++k) {
            EXPECT_EQ(q->valor(k, 0).texto(), QStringLiteral("0%1").arg(k + 1));
            EXPECT_EQ(q->valor(k, 1).texto(), QString::fromUtf8(c.interes[k]));
            EXPECT_EQ(q->valor(k, 2).texto(), QString::fromUtf8(c.total[k]));
            EXPECT_EQ(q->valor(k, 3).texto(), QString::fromUtf8(c.vence[k]));
            EXPECT_EQ(q->valor(k, 4).texto(), QStringLiteral("C"));
        }
        // CONCAT_WS skips nulls but keeps empty text, so the two bars at the end show that
        // id_orden and id_cabdocegreso hold empty text and not null. This type's plan is its
        // instalments, so no order is expected.
        EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', estado, aprobador, id_socio_pdte, fec_desembolso,"
                                       " CAST(monto_desembolo AS DECIMAL(12,2)), id_caja, id_orden, id_cabdocegreso)"
                                       " FROM aux_registro_auxilio WHERE id_solicitud = ?"),
                        {id}),
                  QStringLiteral("D|CSAD|S0000002|2025-02-10|%1.00|F01||").arg(c.monto));
        // The glosa must be the description of the aid type, so it is read from the type's own row
        // instead of being written here.
        EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', tipo_documento, id_doctrib, id_serie, serie, fec_emision,"
                                       " razsocial, CAST(total AS DECIMAL(12,2)), fpago, autoriza, glosa, estado_sunat,"
                                       " id_user_genera) FROM ctb_docemitidos_cab WHERE id_documento = ?"),
                        {doc}),
                  QStringLiteral("E|009|E01|E001|2025-02-10|PEREZ O'NEIL, ANA|%1.00|CT0|CS|%2|000|U0001")
                      .arg(c.monto)
                      .arg(texto(QStringLiteral("SELECT descripcion FROM ope_confauxecon WHERE id_tipo = ?"),
                                 {QString::fromUtf8(c.tipo)})));
        // The period 202502 is the month of the decision, 2025-02-10, not of today's date,
        // 2025-03-04. The final bar again stands for an empty column, the order line that this
        // route does not write.
        EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', id_concepto, desc_concepto, id_caja, id_control, percontab,"
                                       " fecmovcj, id_detorden) FROM ctb_docemitidos_det WHERE id_documento = ?"),
                        {doc}),
                  QStringLiteral("0050|DESEMBOLSO DE AUXILIO ECONOMICO|F01|C000000001|202502|2025-02-10|"));
        EXPECT_TRUE(texto(QStringLiteral("SELECT adicional_concepto FROM ctb_docemitidos_det WHERE id_documento = ?"), {doc})
                        .endsWith(QStringLiteral(" a 003 CUOTAS")));
    }
    // Both approvals number from E01, which stood at 10, so the numbers run on without a gap.
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(correlativo ORDER BY correlativo) FROM ctb_docemitidos_cab")),
              QStringLiteral("00000011,00000012"));
}

// Type O has gen_orden 1, so the approval writes one order to collect the money in place of a
// schedule.
TEST_F(Decisiones, TipoDeUnaOrdenEscribeLaOrdenSinCuotas) {
    solicitud_auxilio(QStringLiteral("A000000111"), QStringLiteral("O"), QStringLiteral("S0000001"), 400);
    const auto r = datos::AuxEcon().decidir_solicitud(decision("C", "A000000111", "A", 400, 1));
    ASSERT_TRUE(r) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM crd_prestamo_cronograma WHERE id_solicitud = 'A000000111'")), 0);
    const auto o = filas(QStringLiteral("SELECT c.serie, c.correlativo, c.fecemision, c.id_periodo,"
                                        " CONCAT(CAST(c.monto AS DECIMAL(12,2))), CONCAT(CAST(c.saldo AS DECIMAL(12,2))), c.fvencimiento,"
                                        " c.glosa, c.rsocial, c.autoriza, d.id_concepto, d.id_regmovcaja,"
                                        " CONCAT(CAST(d.saldo AS DECIMAL(12,2))) FROM cja_recibo_cab c"
                                        " JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro WHERE c.id_registro = ?"),
                         {r->valor(0, "id_orden")});
    // Each order line would repeat the header in this join, so a single row also proves that the
    // order has one line.
    ASSERT_TRUE(o && o->num_filas() == 1);
    // The number follows S02's 70. The due date is dias_cuota01, 30 days, after 2025-02-10, while
    // the period is the month of today's date. At zero interest the amount and the balance are
    // both 400.00, the concept is the type's collection concept 0051, and the president named is
    // the member set in CRD02.
    const QStringList esperado = {"R002", "00000071", "2025-02-10", "202503", "400.00", "400.00", "2025-03-12",
                                  "ADELANTO A UNA SOLA ORDEN Aprobado por: COMITE DE CREDITOS | CONCEJO DE "
                                  "ADMINISTRACIÓN / JUAN ROJAS LUNA",
                                  "ANA PEREZ O'NEIL", "CS", "0051", "A000000111", "400.00"};
    for (int i = 0; i < esperado.size(); ++i) {
        const Valor v = o->valor(0, i);
        // Date columns are turned into ISO text, so one list of strings can hold all the expected
        // values.
        EXPECT_EQ(v.es_fecha() ? v.fecha().toString(Qt::ISODate) : v.texto(), esperado[i]) << i;
    }
    EXPECT_TRUE(texto(QStringLiteral("SELECT adicional_concepto FROM ctb_docemitidos_det")).endsWith(" a 001 CUOTAS"));
}

// A rejection pays nothing, so it must pass with no session, no fund and no amount. An approval
// without a fund is refused in the next test.
TEST_F(Decisiones, RechazoEscribeSoloLaSolicitud) {
    solicitud_auxilio(QStringLiteral("A000000121"), QStringLiteral("A"), QStringLiteral("S0000001"), 900);
    auto d = decision("C", "A000000121", "R", 0, 0);
    d.id_control.clear();
    d.id_fondo.clear();
    const auto r = datos::AuxEcon().decidir_solicitud(d);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valor(0, "id_solicitud").texto(), QStringLiteral("A000000121"));
    // A rejected request keeps 1900-01-01 as its payout date and 0.00 as its amount, yet records
    // who decided and when.
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', estado, fecha_aprobacion, aprobador, id_socio_pdte,"
                                   " fec_desembolso, CAST(monto_desembolo AS DECIMAL(12,2)), id_caja)"
                                   " FROM aux_registro_auxilio WHERE id_solicitud = 'A000000121'")),
              QStringLiteral("R|2025-02-10|CSAD|S0000002|1900-01-01|0.00|"));
    EXPECT_EQ(escritos(), 0);
}

// Request 131 stays pending and receives the bad decisions one after another; each must leave it
// as it was, or the next case would be refused for another reason. Request 132 is marked as paid
// beforehand for the cases of a second decision.
TEST_F(Decisiones, RechazosDelServidorNoEscribenNada) {
    solicitud_auxilio(QStringLiteral("A000000131"), QStringLiteral("A"), QStringLiteral("S0000001"), 900);
    solicitud_auxilio(QStringLiteral("A000000132"), QStringLiteral("A"), QStringLiteral("S0000001"), 900);
    ASSERT_GE(sentencia(QStringLiteral("UPDATE aux_registro_auxilio SET estado = 'D' WHERE id_solicitud = 'A000000132'")),
              0);
    struct Caso {
        const char* mensaje;
        datos::decision_auxilio d;
    };
    auto sin_fondo = decision("C", "A000000131", "A", 900, 3);
    sin_fondo.id_fondo.clear();
    auto otra_caja = decision("C", "A000000131", "A", 900, 3);
    otra_caja.id_control = QStringLiteral("C000000002");
    otra_caja.id_fondo = QStringLiteral("F02");
    // The values sit just outside the limits: type A allows 1 to 6 instalments, so 0 and 7 fail,
    // and 901 is one more than the 900 requested. The session C000000002 is open but belongs to
    // another user. A request already processed refuses a rejection too, not just an approval.
    const Caso casos[] = {
        {"Seleccione Estado", decision("C", "A000000131", "", 900, 3)},
        {"Ingrese Monto Aprobado", decision("C", "A000000131", "A", 0, 3)},
        {"Seleccione Fondo de Operaciones", sin_fondo},
        {"Numero de Cuotas no valido", decision("C", "A000000131", "A", 900, 0)},
        {"Numero de Cuotas no valido", decision("C", "A000000131", "A", 900, 7)},
        {"El fondo de operaciones no tiene una caja aperturada por el usuario", otra_caja},
        {"La Solicitud ya ha sido procesada", decision("C", "A000000132", "A", 900, 3)},
        {"La Solicitud ya ha sido procesada", decision("S", "A000000132", "R", 0, 0)},
        {"No se puede aprobar un monto mayor al solicitado", decision("V", "A000000131", "A", 901, 0)},
        {"Debe de agregar el monto Aprobado", decision("V", "A000000131", "A", 0, 0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        EXPECT_FALSE(datos::AuxEcon().decidir_solicitud(c.d));
        // 45000 is the SQLSTATE for conditions raised by SIGNAL, so this tells a refusal by the
        // server's own rules from an ordinary SQL error.
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(escritos(), 0);
        EXPECT_EQ(texto(QStringLiteral("SELECT estado FROM aux_registro_auxilio WHERE id_solicitud = 'A000000131'")),
                  QStringLiteral("S"));
    }
}

// The decision itself is valid; the trigger makes it fail at the egress line, so what the test
// measures is whether the steps around that line are undone with it.
TEST_F(Decisiones, FalloEnLaLineaDelEgresoDejaLaSolicitudPendiente) {
    solicitud_auxilio(QStringLiteral("A000000141"), QStringLiteral("A"), QStringLiteral("S0000001"), 600);
    cashdesk::prueba::FalloForzado f(QStringLiteral("prueba_falla_linea_egreso"),
                                     QStringLiteral("BEFORE INSERT ON ctb_docemitidos_det FOR EACH ROW "
                                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fallo forzado'"));
    ASSERT_TRUE(f.ok());
    EXPECT_FALSE(datos::AuxEcon().decidir_solicitud(decision("C", "A000000141", "A", 600, 3)));
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("fallo forzado"));
    EXPECT_EQ(texto(QStringLiteral("SELECT estado FROM aux_registro_auxilio WHERE id_solicitud = 'A000000141'")),
              QStringLiteral("S"));
    EXPECT_EQ(escritos(), 0);
    // The series is back at 10, so the failed egress used up no number.
    EXPECT_EQ(contar(QStringLiteral("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = 'E01'")), 10);
}

// Four workstations approve one request at the same moment, each on its own connection. One may
// pay, leaving one document and 3 instalments where four payments would have left 12.
TEST_F(Decisiones, DosEstacionesAprobandoLaMismaSolicitudPaganUnaVez) {
    solicitud_auxilio(QStringLiteral("A000000151"), QStringLiteral("A"), QStringLiteral("S0000001"), 900);
    std::atomic<int> hechas{0};
    zv::prueba::en_estaciones(4, [&](int, conexion::MySql& cn) {
        const auto d = decision("C", "A000000151", "A", 900, 3);
        // Called as a procedure with the values in parameter order; the calls that go through add
        // 1 each.
        hechas += zv::prueba::llamar(cn, QStringLiteral("aux_decidir_solicitud"),
                                     {d.modo, d.id_solicitud, d.decision, d.fecha, d.monto, d.cuotas, d.id_control,
                                      d.id_fondo, d.id_usuario, d.hoy});
    });
    EXPECT_EQ(hechas.load(), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ctb_docemitidos_cab")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM crd_prestamo_cronograma WHERE id_solicitud = 'A000000151'")), 3);
}

// Mode S decides for the other committee: the approver is CSCS and the president is S0000005 from
// CRD03, where mode C records CSAD and S0000002. The aid is not paid back, so no order is written.
TEST_F(Decisiones, AprobacionDelDerecho) {
    solicitud_auxilio(QStringLiteral("A000000161"), QStringLiteral("S"), QStringLiteral("S0000001"), 350);
    const auto r = datos::AuxEcon().decidir_solicitud(decision("S", "A000000161", "A", 350, 0));
    ASSERT_TRUE(r) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', estado, aprobador, id_socio_pdte, id_caja)"
                                   " FROM aux_registro_auxilio WHERE id_solicitud = 'A000000161'")),
              QStringLiteral("D|CSCS|S0000005|F01"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', CAST(c.total AS DECIMAL(12,2)), c.glosa, d.adicional_concepto,"
                                   " d.percontab) FROM ctb_docemitidos_cab c JOIN ctb_docemitidos_det d"
                                   " ON d.id_documento = c.id_documento WHERE c.id_documento = ?"),
                    {r->valor(0, "id_documento")}),
              QStringLiteral("350.00|ASISTENCIA DE SALUD|POR ASISTENCIA DE SALUD|202502"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE id_serie = 'S02'")), 0);
}

// Mode V takes the egress concept from the parameters CJA36, CJA37 and CJA38 by aid type, not from
// the type's own concept 0050. The approver also depends on the type, and of the three types the
// one that is paid back, A, gets an order.
TEST_F(Decisiones, ProcesoAntiguoPorTipo) {
    struct Caso {
        const char* tipo;
        const char* solicitud;
        const char* aprobador;
        const char* concepto;
        bool orden;
    };
    const Caso casos[] = {{"A", "A000000171", "CSAD", "0037", true}, {"S", "A000000172", "CAPS", "0036", false},
                          {"M", "A000000173", "CSAD", "0038", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString id = QString::fromUtf8(c.solicitud);
        solicitud_auxilio(id, QString::fromUtf8(c.tipo), QStringLiteral("S0000001"), 1000);
        // Approves 800 of the 1000 requested; less than the request is allowed, and the order
        // below must be for the approved amount.
        const auto r = datos::AuxEcon().decidir_solicitud(decision("V", id, "A", 800, 0));
        ASSERT_TRUE(r) << msg().textos().join(u'\n').toStdString();
        const QString doc = r->valor(0, "id_documento").texto();
        const QString orden = r->valor(0, "id_orden").texto();
        EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', aprobador, id_orden, id_cabdocegreso) FROM"
                                       " aux_registro_auxilio WHERE id_solicitud = ?"),
                        {id}),
                  QString::fromUtf8(c.aprobador) + u'|' + orden + u'|' + doc);
        // This route leaves the additional text empty, hence the two bars together, and fills the
        // period with X's where modes C and S write 202502.
        EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', c.razsocial, c.fecvenc, d.id_concepto, d.adicional_concepto,"
                                       " d.percontab) FROM ctb_docemitidos_cab c JOIN ctb_docemitidos_det d"
                                       " ON d.id_documento = c.id_documento WHERE c.id_documento = ?"),
                        {doc}),
                  QStringLiteral("ANA PEREZ O'NEIL|2025-02-10|%1||XXXXXX").arg(QString::fromUtf8(c.concepto)));
        EXPECT_EQ(orden.isEmpty(), !c.orden);
        if (c.orden) {
            // The due date 2025-08-09 is 180 days after the decision of 2025-02-10. The order uses
            // the same concept, 0037, as the egress, and its period is the month of today's date.
            EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', c.fvencimiento, c.id_periodo, c.glosa,"
                                           " CAST(c.monto AS DECIMAL(12,2)), d.id_concepto) FROM cja_recibo_cab c"
                                           " JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro"
                                           " WHERE c.id_registro = ?"),
                            {orden}),
                      QStringLiteral("2025-08-09|202503|AUTORIZADO POR: CONCEJO ADMINISTRATIVO PRESIDENTE: JUAN "
                                     "ROJAS LUNA|800.00|0037"));
        }
    }
}

// ---------------------------------------------------------------- loan payouts

class Desembolsos : public loans::prueba::BaseDecisiones {
protected:
    // Registers a request for 600 and gives its id, or empty text when it is refused, so a test
    // can check the id before using it.
    static QString prestamo(const QString& tipo, const QString& forma, int n) {
        datos::solicitud_prestamo s{tipo, QDate(2025, 5, 2), QStringLiteral("S0000001"), QString(), Decimal(600),
                                    forma, n, QDate(2025, 5, 2)};
        const auto r = datos::AuxEcon().registrar_solicitud(s);
        return r && !r->vacio() ? r->valor(0, 0).texto() : QString();
    }
    // The braces fill the payout by position. Today's date stays at 2025-05-20 while the payment
    // date may vary, which lets a test pay on another day.
    static datos::desembolso_prestamo pago(const QString& id, const QDate& fecha = QDate(2025, 5, 20)) {
        return {id, fecha, QStringLiteral("009"), QStringLiteral("E01"), QStringLiteral("CT0"), QStringLiteral("F01"),
                QStringLiteral("U0001"), QDate(2025, 5, 20)};
    }
    // Joins the due dates in instalment order, so a whole schedule is compared as one string and a
    // missing or extra instalment shows as well.
    static QString fechas(const QString& id) {
        return leer(QStringLiteral("SELECT GROUP_CONCAT(DATE_FORMAT(fecha_pago, '%d/%m/%Y') ORDER BY numpago"
                                   " SEPARATOR ' ') FROM crd_prestamo_cronograma WHERE id_solicitud = ?"),
                    {id})
            .texto();
    }
};

// The schedule is dated from the day of payment, not from the request of 2025-05-02.
TEST_F(Desembolsos, FechasDeLasCuotasSegunLaFechaDelPago) {
    struct Caso {
        const char* forma;
        QDate fecha;
        const char* fechas;
    };
    // Monthly, the first instalment falls on the same day of the next month and the rest follow
    // every 30 days, which is why 20/07 leads to 19/08. Daily, the first falls two days after the
    // payment and the rest day by day, so paying on 21/05 moves all three by one day. Form T has
    // one instalment a month later.
    const Caso casos[] = {
        {"M", QDate(2025, 5, 20), "20/06/2025 20/07/2025 19/08/2025"},
        {"D", QDate(2025, 5, 20), "22/05/2025 23/05/2025 24/05/2025"},
        {"D", QDate(2025, 5, 21), "23/05/2025 24/05/2025 25/05/2025"},
        {"T", QDate(2025, 5, 20), "20/06/2025"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        const QString id = prestamo(QStringLiteral("A"), QString::fromUtf8(c.forma), *c.forma == 'T' ? 1 : 3);
        ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
        const auto r = datos::AuxEcon().desembolsar_prestamo(pago(id, c.fecha));
        ASSERT_TRUE(r) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(fechas(id), QString::fromUtf8(c.fechas));
        // The column fecha_1_pago takes the day of the payout, not that of the first instalment:
        // paid on 2025-05-20, the monthly loan's first instalment is due on 20/06. The loan must
        // also carry the two ids that the call returned.
        EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', estado, fecha_1_pago, id_prestamo, id_docdesembolso)"
                                      " FROM crd_prestamo WHERE id_solicitud = ?"),
                       {id})
                      .texto(),
                  QStringLiteral("P|%1|%2|%3")
                      .arg(c.fecha.toString(Qt::ISODate), r->valor(0, "id_prestamo").texto(),
                           r->valor(0, "id_documento").texto()));
    }
}

// Each loan type numbers its loans from a counter of its own in prg_tablas. The ids CRD02 and
// CRD03 are rows of that table here, apart from the parameters of the same name that hold the
// presidents.
TEST_F(Desembolsos, EgresoPorTipoDePrestamo) {
    struct Caso {
        const char* tipo;
        const char* codigo;
        const char* adicional;
    };
    const Caso casos[] = {{"A", "CRD02", "PRESTAMO INYECCIÓN CAPITAL"}, {"M", "CRD03", "AYUDA SOCIAL MEDICA"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString id = prestamo(QString::fromUtf8(c.tipo), QStringLiteral("M"), 2);
        const long long antes = contar(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = ?"),
                                       {QString::fromUtf8(c.codigo)});
        const auto r = datos::AuxEcon().desembolsar_prestamo(pago(id));
        ASSERT_TRUE(r) << msg().textos().join(u'\n').toStdString();
        // One more than before, so the payout took exactly one number from its type's counter.
        EXPECT_EQ(contar(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = ?"),
                         {QString::fromUtf8(c.codigo)}),
                  antes + 1);
        const QString prestamo_id = r->valor(0, "id_prestamo").texto();
        // The glosa ends in the new loan's id, so the text is tied to the id that the call
        // returned. The line expects concept 0060 together with the text DESEMBOLSO DE AUXILIO
        // ECONOMICO, and the loan type decides the additional text.
        EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', c.fec_emision, c.fecvenc, c.razsocial, c.numdni,"
                                      " CAST(c.total AS DECIMAL(12,2)), CAST(c.impuesto AS DECIMAL(12,2)), c.glosa,"
                                      " d.id_concepto, d.desc_concepto, d.adicional_concepto, d.id_caja)"
                                      " FROM ctb_docemitidos_cab c JOIN ctb_docemitidos_det d ON d.id_documento ="
                                      " c.id_documento WHERE c.id_documento = ?"),
                       {r->valor(0, "id_documento")})
                      .texto(),
                  QStringLiteral("2025-05-20|2025-05-20|PEREZ O'NEIL ANA|11111111|600.00|0.00|EGRESO EMITIDO PARA "
                                 "DESEMBOLOSO DEL AUXILIO %1|0060|DESEMBOLSO DE AUXILIO ECONOMICO|%2|F01")
                      .arg(prestamo_id, QString::fromUtf8(c.adicional)));
    }
}

// One loan serves all the cases, since a refusal must leave it in state R. The accepted payout at
// the end uses the same loan, which shows that the refusals did not block it.
TEST_F(Desembolsos, RechazosNoEscribenNada) {
    const QString id = prestamo(QStringLiteral("A"), QStringLiteral("M"), 2);
    auto sin_serie = pago(id);
    sin_serie.id_serie.clear();
    auto serie_ajena = pago(id);
    // E02 exists and is active, but it belongs to type 010 and not to the 009 of this payout.
    serie_ajena.id_serie = QStringLiteral("E02");
    auto sin_fondo = pago(id);
    sin_fondo.id_fondo.clear();
    auto sin_tipo = pago(id);
    sin_tipo.id_doctrib.clear();
    const std::pair<const char*, datos::desembolso_prestamo> casos[] = {
        {"Seleccione la serie del documento de egreso", sin_serie},
        {"No se ha definido la serie del documento de egreso", serie_ajena},
        {"Seleccione el Fondo de Operaciones", sin_fondo},
        {"Seleccione el tipo de documento de egreso", sin_tipo},
    };
    for (const auto& [mensaje, d] : casos) {
        SCOPED_TRACE(mensaje);
        EXPECT_FALSE(datos::AuxEcon().desembolsar_prestamo(d));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(mensaje));
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ctb_docemitidos_cab")), 0);
        EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM crd_prestamo WHERE id_solicitud = ?"), {id}).texto(),
                  QStringLiteral("R"));
    }
    // A credit condition pays from no fund.
    auto credito = pago(id);
    // The request still names fund F01; the condition alone keeps it off the egress line.
    credito.condicion = QStringLiteral("C15");
    const auto r = datos::AuxEcon().desembolsar_prestamo(credito);
    ASSERT_TRUE(r);
    // The refusals wrote no lines, so the one read here belongs to this payout.
    EXPECT_EQ(leer(QStringLiteral("SELECT id_caja FROM ctb_docemitidos_det")).texto(), QString());
}

// Checks that a loan is paid once when four workstations try together, and that a paid loan can no
// longer be rejected while a pending one can.
TEST_F(Desembolsos, DosPagosALaVezYElRechazoDeUnPagado) {
    const QString id = prestamo(QStringLiteral("A"), QStringLiteral("M"), 2);
    std::atomic<int> hechos{0};
    zv::prueba::en_estaciones(4, [&](int, conexion::MySql& cn) {
        const auto d = pago(id);
        // The fifth value is the payment condition and the sixth the fund; the order is that of
        // the procedure's parameters.
        hechos += zv::prueba::llamar(cn, QStringLiteral("crd_desembolsar_prestamo"),
                                     {d.id_solicitud, d.fecha, d.id_doctrib, d.id_serie, d.condicion, d.id_fondo,
                                      d.id_usuario, d.hoy});
    });
    EXPECT_EQ(hechos.load(), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ctb_docemitidos_cab")), 1);
    // Zero means that no loan was rejected; the state must still be P, not X.
    EXPECT_EQ(datos::AuxEcon().rechazar_prestamo(id), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("La Solicitud ya ha sido procesada"));
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM crd_prestamo WHERE id_solicitud = ?"), {id}).texto(),
              QStringLiteral("P"));
    // A loan of type M registered with no payment form and no instalments; still pending, so its
    // rejection counts 1 and ends in state X.
    const QString otro = prestamo(QStringLiteral("M"), QString(), 0);
    EXPECT_EQ(datos::AuxEcon().rechazar_prestamo(otro), 1);
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM crd_prestamo WHERE id_solicitud = ?"), {otro}).texto(),
              QStringLiteral("X"));
}

}  // namespace
