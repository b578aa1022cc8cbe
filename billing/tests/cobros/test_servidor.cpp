// The collection-control data service and the server steps behind the screens: the hand change
// of a line, a line added to an order, the mass orders and the advance order.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "billing/caja.h"
#include "billing/ctrcobro.h"
#include "billing/ocobros.h"
#include "cobros_prueba.h"

namespace {

using zv::Valor;
using zv::prueba::primeras_columnas;

// No screens or script here: the tests call the data classes and procedures directly on the seeded
// rows.
class Servidor : public billing::prueba::BaseCobros {};

// Turns a column into text so that a whole column can be compared in one line. A null becomes
// "(nulo)", distinct from an empty text; dates come out as ISO and numbers with two decimals, so
// 20 reads "20.00".
QStringList columna(const zv::Cursor& c, const char* nombre) {
    QStringList r;
    for (int f = 0; f < c.num_filas(); ++f) {
        const Valor& v = c.valor(f, QLatin1String(nombre));
        r << (v.es_nulo() ? QStringLiteral("(nulo)") : v.es_fecha() ? v.fecha().toString(Qt::ISODate) : v.es_numero() ? v.numero().texto(2) : v.texto().trimmed());
    }
    return r;
}

// One table for the four queries: the columns the screens read by position, the rows and the
// rules each procedure decides.
TEST_F(Servidor, CtrCobroDaSusColumnasYFilas) {
    // The lambdas in the table hold this object by reference, so it is declared before them and
    // outlives the loop that calls them.
    const datos::CtrCobro cc;
    struct Caso {
        const char* caso;
        std::function<datos::CtrCobro::Consulta()> llamar;
        QStringList columnas;
        std::function<void(const zv::Cursor&)> comprobar;
    };
    const std::vector<Caso> casos = {
        {"órdenes de la persona, la más reciente primero", [&] { return cc.ordenes_x_idpersona("S0000011"); },
         {"orden", "tipo_orden", "puesto", "fecemision", "periodo", "monto", "saldo", "id_registro", "idpuesto"},
         [](const zv::Cursor& c) {
             EXPECT_EQ(columna(c, "id_registro"), (QStringList{"R000000003", "R000000002", "R000000001", "R000000004"}));
             EXPECT_EQ(columna(c, "puesto"), (QStringList{"", "B-12", "B-11", "B-11"}));
             EXPECT_EQ(columna(c, "idpuesto"), (QStringList{"", "00012", "00011", "00011"}));
             EXPECT_EQ(columna(c, "orden").first(), QStringLiteral("R001 - 00000003"));
             EXPECT_EQ(columna(c, "tipo_orden").first(), QStringLiteral("INGRESO"));
             EXPECT_EQ(columna(c, "periodo").first(), QStringLiteral("JULIO - 2026"));
             // The last order is fully paid and is still listed: the query does not drop orders
             // with a zero balance.
             EXPECT_EQ(columna(c, "saldo"), (QStringList{"20.00", "55.00", "80.00", "0.00"}));
         }},
        {"una persona sin órdenes: conjunto vacío", [&] { return cc.ordenes_x_idpersona("20000013"); },
         {"orden", "tipo_orden", "puesto", "fecemision", "periodo", "monto", "saldo", "id_registro", "idpuesto"},
         [](const zv::Cursor& c) { EXPECT_TRUE(c.vacio()); }},
        {"líneas con su documento válido, no el anulado", [&] { return cc.detalle_orden_cobro("R000000004"); },
         {"id_concepto", "concepto", "monto", "comprob", "numcomprob", "feccobro", "id_registro", "id_docemitido"},
         [](const zv::Cursor& c) {
             // One element in the list also shows that the annulled document does not make the
             // line appear twice.
             EXPECT_EQ(columna(c, "comprob"), QStringList{"BOLETA DE VENTA"});
             EXPECT_EQ(columna(c, "numcomprob"), QStringList{"B001 - 00000008"});
             EXPECT_EQ(columna(c, "feccobro"), QStringList{"2026-05-07"});
             EXPECT_EQ(columna(c, "id_docemitido"), QStringList{"DOC0000002"});
         }},
        {"una línea sin documento y otra de un comprobante antiguo", [&] { return cc.detalle_orden_cobro("R000000002"); },
         {"id_concepto", "concepto", "monto", "comprob", "numcomprob", "feccobro", "id_registro", "id_docemitido"},
         [](const zv::Cursor& c) {
             EXPECT_EQ(columna(c, "id_registro"), (QStringList{"D000000002", "D000000003"}));
             EXPECT_EQ(columna(c, "concepto"), (QStringList{"MANTENIMIENTO MENSUAL", "CONSUMO ELECTRICO FIJO"}));
             EXPECT_EQ(columna(c, "numcomprob"), (QStringList{"", "R002 - 00000031"}));
             EXPECT_EQ(columna(c, "comprob"), (QStringList{"", "RECIBO DE INGRESO"}));
             // The line without a document keeps a real null as its date, while its text columns
             // come back empty.
             EXPECT_EQ(columna(c, "feccobro"), (QStringList{"(nulo)", "2026-07-06"}));
             // The old receipt supplies a number and a date but no id of an issued document, so
             // this column is empty for both lines.
             EXPECT_EQ(columna(c, "id_docemitido"), (QStringList{"", ""}));
         }},
        {"periodos adelantados sin los ya atendidos", [&] { return cc.periodos_adelantados("202607", "00011", "S0000011"); },
         {"sel", "nomperiodo", "id_periodo"},
         [](const zv::Cursor& c) {
             const QStringList p = columna(c, "id_periodo");
             // 202607 to 202706 is twelve months; taking out 202608, already served, leaves
             // eleven.
             EXPECT_EQ(p.size(), 11);
             EXPECT_FALSE(p.contains("202608"));
             EXPECT_EQ(p.mid(0, 3), (QStringList{"202607", "202609", "202610"}));
             EXPECT_EQ(p.last(), QStringLiteral("202706"));
             EXPECT_EQ(columna(c, "nomperiodo").mid(0, 3), (QStringList{"JULIO - 2026", "SEPTIEMBRE - 2026", "OCTUBRE - 2026"}));
             EXPECT_FALSE(columna(c, "sel").contains("1"));
         }},
        {"otro puesto ofrece el periodo que el primero ya tiene", [&] { return cc.periodos_adelantados("202612", "00013", ""); },
         {"sel", "nomperiodo", "id_periodo"},
         [](const zv::Cursor& c) { EXPECT_EQ(columna(c, "id_periodo").mid(0, 2), (QStringList{"202612", "202701"})); }},
        {"puestos activos", [&] { return cc.puestos_activos(); }, {"id_puesto", "codinterno", "descripcion", "id_socio"},
         [](const zv::Cursor& c) {
             EXPECT_TRUE(columna(c, "id_puesto").contains("00011"));
             EXPECT_FALSE(columna(c, "id_puesto").contains("00024"));
             EXPECT_EQ(c.valor(c.localizar("id_puesto", Valor("00013")), "id_socio").texto(), QStringLiteral("20000012"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto r = c.llamar();
        // A failed query stops the test here, because the lines below dereference the result.
        ASSERT_TRUE(r.has_value());
        // Only as many columns as the case names are compared, and in order, since position is
        // what the screens rely on.
        EXPECT_EQ(primeras_columnas(*r, c.columnas.size()), c.columnas);
        c.comprobar(*r);
    }
}

TEST_F(Servidor, UnPeriodoMalFormadoSeRechaza) {
    // "2026-7" has six characters, as many as a correct period, so a check of length alone would
    // let it through.
    EXPECT_FALSE(datos::CtrCobro().periodos_adelantados("2026-7", "00011", "").has_value());
    // 45000 is the SQLSTATE for conditions raised with SIGNAL, so the refusal is a deliberate one
    // and not a data error of the server.
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("El periodo debe tener la forma AAAAMM"));
}

// The hand change: each case from the seeded rows; a refusal writes nothing.
TEST_F(Servidor, CambioAMano) {
    struct Caso {
        const char* caso;
        const char* linea;
        const char* columna;
        const char* nuevo;
        const char* justifica;
        // For a refused case these two hold the starting amounts, which is how the table says that
        // nothing moved.
        const char* queda_linea;   // monto/saldo after
        const char* queda_orden;
        const char* bitacora;      // "M 80.00 65.00", empty when refused
        const char* rechazo;
    };
    // A change moves monto and saldo of the line and of its header by the same difference: setting
    // the balance of D000000002 from 30 to 20 gives 70/20 and takes the header from 140/55 to
    // 130/45. For -1, which is also under the 50 collected, the message is the one about negative
    // values, so that rule is tested first. A justification of blanks counts as none.
    const Caso casos[] = {
        {"sin pagar, emitido a 65", "D000000001", "M", "65", "MAL CALCULADO", "65.00/65.00", "65.00/65.00", "M 80.00 65.00", ""},
        {"pagado en parte, saldo a 20", "D000000002", "S", "20", "DESCUENTO", "70.00/20.00", "130.00/45.00", "S 30.00 20.00", ""},
        {"pagado en parte, emitido a 60", "D000000002", "M", "60", "AJUSTE", "60.00/10.00", "120.00/35.00", "M 80.00 60.00", ""},
        {"el mismo valor también queda anotado", "D000000001", "M", "80", "REVISADO", "80.00/80.00", "80.00/80.00",
         "M 80.00 80.00", ""},
        {"emitido por debajo de lo pagado", "D000000002", "M", "45", "AJUSTE", "80.00/30.00", "140.00/55.00", "",
         "El monto emitido no puede ser menor a lo ya cobrado de la linea: S/. 50.00"},
        {"un valor negativo", "D000000002", "M", "-1", "AJUSTE", "80.00/30.00", "140.00/55.00", "",
         "El nuevo valor no puede ser menor a cero"},
        {"saldo negativo", "D000000001", "S", "-0.01", "AJUSTE", "80.00/80.00", "80.00/80.00", "",
         "El nuevo valor no puede ser menor a cero"},
        {"sin justificación", "D000000001", "S", "10", "  ", "80.00/80.00", "80.00/80.00", "", "Debe de ingresar una justificación"},
        {"una línea que no existe", "D000000099", "M", "10", "X", "(ninguna)", "80.00/80.00", "",
         "La linea de la orden de cobro no existe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share two lines and their headers, so each one starts again from 80/80 and
        // 80/30 for the lines and 80/80 and 140/55 for the headers, whatever the previous case
        // left.
        sentencia("UPDATE cja_recibo_det SET monto = 80, saldo = IF(id_registro = 'D000000001', 80, 30) WHERE id_registro IN "
                  "('D000000001', 'D000000002')");
        sentencia("UPDATE cja_recibo_cab SET monto = IF(id_registro = 'R000000001', 80, 140), saldo = IF(id_registro = "
                  "'R000000001', 80, 55) WHERE id_registro IN ('R000000001', 'R000000002')");
        // Emptied for each case, because a refusal is checked by counting zero rows in the whole
        // table.
        sentencia("DELETE FROM cja_bitacora_modificacion_detrecibo");
        const QString linea = QString::fromLatin1(c.linea);
        const int r = datos::Caja().recdet_modificar_monto(linea, c.columna, *zv::Decimal::desde_texto(c.nuevo), c.justifica,
                                                           "U0001", QDate(2026, 7, 27));
        // Kept at once, before the queries below use the database again.
        const auto fallo = gestor_bd::ultimo_fallo();
        // The line that does not exist is paired with R000000001 too, which has to keep its 80/80.
        const QString orden = linea == QLatin1String("D000000002") ? "R000000002" : "R000000001";
        EXPECT_EQ(montos("cja_recibo_det", linea), QString::fromLatin1(c.queda_linea));
        EXPECT_EQ(montos("cja_recibo_cab", orden), QString::fromLatin1(c.queda_orden));
        if (*c.rechazo) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(fallo.sqlstate, QStringLiteral("45000"));
            EXPECT_EQ(fallo.texto, QString::fromUtf8(c.rechazo));
            EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_bitacora_modificacion_detrecibo"), 0);
            continue;
        }
        EXPECT_EQ(r, 1);
        // User, date and justification are part of the condition, so a row logged with another
        // value in one of them is not found and the comparison fails.
        EXPECT_EQ(leer("SELECT CONCAT_WS(' ', colafecta, FORMAT(valor_original, 2), FORMAT(nuevo_valor, 2)) FROM "
                       "cja_bitacora_modificacion_detrecibo WHERE id_detrecibo = ? AND id_usuario = 'U0001' AND feccambio = "
                       "'2026-07-27' AND justificacion = ?",
                       {linea, QString::fromLatin1(c.justifica)})
                      .texto(),
                  QString::fromLatin1(c.bitacora));
    }
}

// A failure after the line and the header were changed (the log row refused) leaves both as
// they were.
TEST_F(Servidor, CambioAManoQueFallaAlAnotarNoDejaNada) {
    // Creating a trigger affects no rows, hence zero or more as success. It is an ASSERT because
    // without the trigger the change would go through and the rest would prove nothing.
    ASSERT_GE(sentencia("CREATE TRIGGER zp_falla_bitacora BEFORE INSERT ON cja_bitacora_modificacion_detrecibo FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'"),
              0);
    EXPECT_EQ(datos::Caja().recdet_modificar_monto("D000000002", "M", zv::Decimal(60), "AJUSTE", "U0001", QDate(2026, 7, 27)), 0);
    // Dropped before the checks: a trigger belongs to the schema, and one left behind would refuse
    // the log row of every later change.
    sentencia("DROP TRIGGER IF EXISTS zp_falla_bitacora");
    // Without the failure the line would now be 60.00/10.00 and the header 120.00/35.00.
    EXPECT_EQ(montos("cja_recibo_det", "D000000002"), QStringLiteral("80.00/30.00"));
    EXPECT_EQ(montos("cja_recibo_cab", "R000000002"), QStringLiteral("140.00/55.00"));
}

TEST_F(Servidor, LineaAgregadaDejaLaOrdenEnLaSumaDeSusLineas) {
    // A header that no longer matched its lines is brought to their sums with the new line.
    sentencia("UPDATE cja_recibo_cab SET monto = 1, saldo = 1 WHERE id_registro = 'R000000002'");
    // The lines add up to 140/55, and 15 more gives 155/70. Adding 15 to the altered header would
    // have given 16/16, so the header is recomputed from its lines and not just increased.
    EXPECT_EQ(datos::CtrCobro().agregar_linea("R000000002", "0001", zv::Decimal(15)), 1);
    EXPECT_EQ(montos("cja_recibo_cab", "R000000002"), QStringLiteral("155.00/70.00"));
    // A line added this way has an empty period, an empty user and 1900-01-01 as its date. They
    // are empty texts and not nulls, since CONCAT would return null if one of its arguments were.
    EXPECT_EQ(leer("SELECT CONCAT(id_periodo, '|', id_user_emite, '|', fecha, '|', FORMAT(saldo, 2)) FROM cja_recibo_det "
                   "WHERE id_cabecera = 'R000000002' AND id_concepto = '0001'")
                  .texto(),
              QStringLiteral("||1900-01-01|15.00"));

    // Taken after the successful addition, so the two refusals that follow are compared with an
    // order that already has the new line.
    const QString antes = conteos();
    EXPECT_EQ(datos::CtrCobro().agregar_linea("R000000099", "0001", zv::Decimal(15)), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("La orden de cobro no existe"));
    // The refusal now comes from the insert of the line itself, and the header must stay at 155/70
    // instead of taking the 5.
    fallar_en_linea("0009");
    EXPECT_EQ(datos::CtrCobro().agregar_linea("R000000002", "0009", zv::Decimal(5)), 0);
    quitar_falla();
    EXPECT_EQ(conteos(), antes);
    EXPECT_EQ(montos("cja_recibo_cab", "R000000002"), QStringLiteral("155.00/70.00"));
}

TEST_F(Servidor, OrdenesParaVariasPersonasRechazadasNoDejanNada) {
    const datos::OCobros oc;
    // Both values serve the three refusals together: they are read again once, at the end, so a
    // trace left by one of them would show there.
    const QString antes = conteos();
    const auto correl = leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
    EXPECT_EQ(oc.generar_ordenes_personas({"30000002", "30000004"}, {}, QDate(2026, 7, 27), "G", "U0001"), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("Debe de agregar al menos un concepto a la orden de cobro"));
    // The failure is on the second concept, so 0009 comes before it in each order.
    fallar_en_linea("0012");
    EXPECT_EQ(oc.generar_ordenes_personas({"30000002", "30000004"}, {{"0009", zv::Decimal(5)}, {"0012", zv::Decimal(7)}},
                                          QDate(2026, 7, 27), "G", "U0001"),
              0);
    quitar_falla();
    // The first person is registered and the second is not: an order for the first must not
    // remain.
    EXPECT_EQ(oc.generar_ordenes_personas({"30000002", "9999999X"}, {{"0009", zv::Decimal(5)}}, QDate(2026, 7, 27), "G", "U0001"), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("Una de las personas seleccionadas no esta registrada"));
    EXPECT_EQ(conteos(), antes);
    // The series gives back its number too; otherwise a failed run would leave a gap in the
    // correlatives.
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), correl);
}

// Three periods and two concepts: six lines period by period, one header of their sum in the
// current period with the person's name as payer, three control rows naming it.
TEST_F(Servidor, OrdenAdelantada) {
    // 202608 is left out of the list because this stall already has an order for it, and one
    // served period is enough to refuse the whole request.
    const QString id = datos::OCobros().generar_orden_adelantada("00011", "S0000011", {"202607", "202609", "202610"},
                                                                 {"0009", "0010"}, QDate(2026, 7, 27), "GLOSA", "U0001");
    // Stops here with the database's own text on failure, because the checks below all search by
    // this id.
    ASSERT_FALSE(id.isEmpty()) << gestor_bd::ultimo_fallo().texto.toStdString() << " " << msg().textos().join(u'|').toStdString();
    // Each period costs 12 + 25 = 37, and three periods make 111. Nothing is collected yet, so the
    // balance is the same.
    EXPECT_EQ(montos("cja_recibo_cab", id), QStringLiteral("111.00/111.00"));
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', id_periodo, idpuesto, rsocial, correlativo, numdni, ruc) FROM cja_recibo_cab "
                   "WHERE id_registro = ?",
                   {id})
                  .texto(),
              QStringLiteral("202607|00011|ELENA RAMOS CCORI|00000041|41111111|10411111111"));
    // Sorted by the id of the line, so the text shows the order of writing: the periods outside,
    // the concepts inside.
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(CONCAT(id_periodo, ':', id_concepto, '=', FORMAT(monto, 2)) ORDER BY id_registro "
                   "SEPARATOR ' ') FROM cja_recibo_det WHERE id_cabecera = ?",
                   {id})
                  .texto(),
              QStringLiteral("202607:0009=12.00 202607:0010=25.00 202609:0009=12.00 202609:0010=25.00 "
                             "202610:0009=12.00 202610:0010=25.00"));
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(id_periodo ORDER BY id_periodo) FROM ope_recmens_puesto WHERE id_recibo = ? AND "
                   "id_puesto = '00011' AND id_persona = 'S0000011'",
                   {id})
                  .texto(),
              QStringLiteral("202607,202609,202610"));
}

// Refused whole, with nothing written and no number drawn: a period already served, a stall whose
// meters need readings, a failure in the middle.
TEST_F(Servidor, OrdenAdelantadaRechazadaNoDejaNada) {
    struct Caso {
        const char* caso;
        const char* puesto;
        QStringList periodos;
        QStringList conceptos;
        // Concept whose line is made to fail, or empty for the cases that the procedure refuses by
        // its own rules.
        const char* falla;
        const char* texto;
    };
    // In the first case 202607 is free and only 202608 is taken, yet no order is made for the free
    // one. The meter case goes straight to the data class, which shows that the rule holds on this
    // path without the dialog. In the last case 0009 is accepted and 0012 then fails, after the
    // order was begun.
    const Caso casos[] = {
        {"un periodo ya atendido", "00011", {"202607", "202608"}, {"0009"}, "",
         "El puesto ya tiene orden de cobro del periodo AGOSTO - 2026, no se genero la orden"},
        {"medidor de luz que funciona", "00021", {"202609"}, {"0009"}, "",
         "Este puesto no se puede crear una orden de pago adelantados, por que el medidor de luz requiere medida"},
        {"sin periodos", "00011", {}, {"0009"}, "", "Debe de seleccionar al menos un periodo"},
        {"sin conceptos", "00011", {"202609"}, {}, "", "Debe de seleccionar al menos un concepto a agregar"},
        {"falla en la segunda línea", "00011", {"202609", "202610"}, {"0009", "0012"}, "0012", "falla de prueba"},
    };
    const QString antes = conteos();
    const auto correl = leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        if (*c.falla) fallar_en_linea(c.falla);
        EXPECT_TRUE(datos::OCobros()
                        .generar_orden_adelantada(c.puesto, "S0000011", c.periodos, c.conceptos, QDate(2026, 7, 27), "G", "U0001")
                        .isEmpty());
        // Saved before quitar_falla(), which works on the database as well and might replace it.
        const auto fallo = gestor_bd::ultimo_fallo();
        // Called for each case, also when no failure was set, so that one meant for the last case
        // cannot stay active.
        quitar_falla();
        EXPECT_EQ(fallo.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(conteos(), antes);
    }
    // Checked once for the five cases: a number drawn by a refused order and not returned would
    // show here.
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), correl);
}

// Two workstations ordering the same periods of one stall at once: one order, its control rows.
TEST_F(Servidor, DosEstacionesUnaOrdenAdelantada) {
    // Both stations add to it from their own threads, so it has to be atomic.
    std::atomic<int> bien{0};
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) {
        // The procedure is called on each station's own connection, because two sessions have to
        // compete for the same periods. Periods and concepts travel as JSON arrays. The returned
        // values are added up, so one success and one refusal give 1.
        bien += zv::prueba::llamar(cn, "cja_generar_orden_adelantada",
                                   {Valor("00013"), Valor("20000012"), Valor("[\"202609\",\"202610\"]"), Valor("[\"0009\"]"),
                                    Valor(QDate(2026, 7, 27)), Valor("G"), Valor("U0001")});
    });
    EXPECT_EQ(bien.load(), 1);
    // One row for each of the two periods; four would mean that both stations got their order
    // through.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto = '00013'"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE idpuesto = '00013'"), 2);  // the seeded one and the new one
}

}  // namespace
