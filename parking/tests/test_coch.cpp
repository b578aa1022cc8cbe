// The parking data service on the test database: every method's call and the shape of its
// answer, a failure reported once, and what the server guarantees when workstations meet: one
// line per plate, date and shift, one header per sheet number, billed lines kept as billed.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <variant>

#include "parking/coch.h"
#include "parking_prueba.h"
#include "zentavo/entidades.h"

namespace {

using datos::Coch;
using zv::Valor;
using parking::prueba::Respuesta;

// Fixture over BaseCochera's rows. The tests rely on sheet 00000001 (open, June), sheet 00000002
// (closed, May) and plates 0000A1, 0000B2 and 0000C3, of which 0000B2 carries the billed line
// C000000003; changing those rows moves the expected values below.
class ServicioCoch : public parking::prueba::BaseCochera {
protected:
    // Builds the twelve values of a sheet line, dated 10/06/2026. idbusca repeats plate, date and
    // shift, so 0000A1 with N gives 0000A120260610N; a test that needs another date has to change
    // fecha and idbusca together, or the key no longer describes the line.
    static zv::Registro linea(const QString& id, const QString& placa, const QString& turno, const QString& plantilla = "00000001") {
        return registro("chc_cochera_detalle",
                        {{"id_regitro", Valor(id)}, {"id_plantilla", Valor(plantilla)}, {"placa", Valor(placa)},
                         {"importe", Valor(zv::Decimal(5))}, {"tipo_estadia", Valor(turno)}, {"forma_pago", Valor("CT")},
                         {"id_comprobante", Valor("0000000000")}, {"id_userreg", Valor("US001")},
                         {"fecregistro", Valor(QDate(2026, 6, 10))}, {"horregistro", Valor("09:40")},
                         {"fecha", Valor(QDate(2026, 6, 10))}, {"idbusca", Valor(placa + "20260610" + turno)}});
    }
};

TEST_F(ServicioCoch, CadaMetodoLlamaASuProcedimientoYDevuelveSuForma) {
    const QDate d1(2026, 5, 1), d2(2026, 6, 30);
    // One record serves both the insert and the update, so the update writes back what was just
    // stored. Its number, like plate 0000D4 and type 004 below, must be one the fixture does not
    // hold, or the insert ends in a duplicate key.
    const zv::Registro cab = registro("chc_cochera_cabecera", {{"id_plantilla", Valor("00000009")},
                                                               {"fecha", Valor(QDate(2026, 6, 11))},
                                                               {"id_responsable", Valor("40000002")},
                                                               {"estado", Valor(zv::Decimal(1))}});
    const zv::Registro veh = registro("chc_vehiculos", {{"placa", Valor("0000D4")}, {"tipo", Valor("001")},
                                                        {"color", Valor("GRIS")}, {"chofer", Valor("EVA")},
                                                        {"fpago", Valor("CR")}, {"estado", Valor(zv::Decimal(1))}});
    const zv::Registro tipo = registro("chc_tipoautos", {{"id_tipo", Valor("004")}, {"descripcion", Valor("BUS")},
                                                         {"tarif_noct", Valor(zv::Decimal(12))},
                                                         {"tarif_diur", Valor(zv::Decimal(10))},
                                                         {"estado", Valor(zv::Decimal(1))}});
    const std::vector<parking::prueba::CasoServicio<Coch>> casos = {
        {"listado_plantillas", "CALL chc_todas_plantillas()", 0, [](const Coch& c) { return c.listado_plantillas(); },
         {"id_periodo", "nomperiodo", "id_plantilla", "fecha", "responsable", "desc_estado", "estado"}},
        {"plantcab_insertar", "chccocheracabecera_Insertar", 4, [&](const Coch& c) { return c.plantcab_insertar(cab); }, {}},
        {"plantcab_modificar", "chccocheracabecera_Modificar", 4, [&](const Coch& c) { return c.plantcab_modificar(cab); }, {}},
        {"plantcab_listado", "CALL chccocheracabecera_Listado()", 0, [](const Coch& c) { return c.plantcab_listado(); },
         {"id_plantilla", "fecha", "id_responsable", "estado"}},
        {"plantcab_obtener_x_id", "CALL chccocheracabecera_ObtenerxId('00000001')", 0,
         [](const Coch& c) { return c.plantcab_obtener_x_id("00000001"); }, {"id_plantilla", "fecha"}},
        {"plantdet_insertar", "chccocheradetalle_Insertar", 12,
         [&](const Coch& c) { return c.plantdet_insertar(linea("0000000090", "0000D4", "N")); }, {}},
        {"plantdet_modificar", "chccocheradetalle_Modificar", 12,
         [&](const Coch& c) { return c.plantdet_modificar(linea("0000000090", "0000D4", "D")); }, {}},
        {"plantdet_listado", "CALL chccocheradetalle_Listado()", 0, [](const Coch& c) { return c.plantdet_listado(); },
         {"id_regitro", "id_plantilla", "placa", "importe"}},
        {"plantdet_obtener_x_id", "CALL chccocheradetalle_ObtenerxId('C000000001')", 0,
         [](const Coch& c) { return c.plantdet_obtener_x_id("C000000001"); }, {"id_regitro", "id_plantilla"}},
        {"buscar_registro_x_idbusca", "CALL chc_buscar_registro_x_idbusca('0000C320260610N')", 0,
         [](const Coch& c) { return c.buscar_registro_x_idbusca("0000C320260610N"); }, {"id_regitro"}},
        {"vehic_insertar", "chcvehiculos_Insertar", 6, [&](const Coch& c) { return c.vehic_insertar(veh); }, {}},
        {"vehic_modificar", "chcvehiculos_Modificar", 6, [&](const Coch& c) { return c.vehic_modificar(veh); }, {}},
        {"vehic_listado", "CALL chcvehiculos_Listado()", 0, [](const Coch& c) { return c.vehic_listado(); },
         {"placa", "tipo", "color", "chofer"}},
        {"vehic_obtener_x_id", "CALL chcvehiculos_ObtenerxId('0000A1')", 0,
         [](const Coch& c) { return c.vehic_obtener_x_id("0000A1"); }, {"placa", "tipo"}},
        {"tvehic_insertar", "chctipoautos_Insertar", 5, [&](const Coch& c) { return c.tvehic_insertar(tipo); }, {}},
        {"tvehic_modificar", "chctipoautos_Modificar", 5, [&](const Coch& c) { return c.tvehic_modificar(tipo); }, {}},
        {"tvehic_listado", "CALL chctipoautos_Listado()", 0, [](const Coch& c) { return c.tvehic_listado(); },
         {"id_tipo", "descripcion"}},
        {"tvehic_obtener_x_id", "CALL chctipoautos_ObtenerxId('002')", 0,
         [](const Coch& c) { return c.tvehic_obtener_x_id("002"); }, {"id_tipo", "descripcion", "tarif_noct", "tarif_diur"}},
        {"detalle_plantilla", "CALL chc_detalle_plantilla('00000002')", 0,
         [](const Coch& c) { return c.detalle_plantilla("00000002"); },
         {"placa", "tipo_vehiculo", "color", "chofer", "turno", "forma_pago", "importe", "id_regitro", "id_comprobante"}},
        {"conteo_vehiculos_x_plantilla", "CALL chc_conteo_vehiculos_x_plantilla('00000002')", 0,
         [](const Coch& c) { return c.conteo_vehiculos_x_plantilla("00000002"); },
         {"id_tipo", "descripcion", "total_ingresos", "cntd_contado", "cntd_credito", "monto_contado", "monto_credito",
          "no_facturado", "facturado", "total"}},
        {"items_x_facturar", "CALL chc_items_cochera_x_facturar('CT','2026/05/01','2026/06/30')", 0,
         [&](const Coch& c) { return c.items_x_facturar("CT", d1, d2); },
         {"fecha", "id_plantilla", "placa", "tipo_vehiculo", "importe", "id_regitro", "id_tipo"}},
        {"contar_placa", "CALL chc_contar_placa('0000A1')", 0,
         [](const Coch& c) { return Respuesta(c.contar_placa("0000A1")); }, {}},
        {"eliminar_registro", "CALL chc_eliminar_registro('0000000090')", 0,
         [](const Coch& c) { return Respuesta(c.eliminar_registro("0000000090")); }, {}},
        {"reemplazar_placa", "CALL chc_reemplazar_placa('0000D4','0000E5')", 0,
         [](const Coch& c) { return c.reemplazar_placa("0000D4", "0000E5"); }, {}},
    };
    parking::prueba::correr_casos(Coch(), casos, msg());
}

TEST_F(ServicioCoch, UnaConsultaOUnaEscrituraFallidaDaFalsoConUnSoloMensaje) {
    {
        // Hiding the table makes the listing's query fail at the server. A rename is DDL, which
        // MySQL commits at once, so no rollback brings the table back; the checks in between are
        // EXPECT and not ASSERT, so a failed one still reaches the rename that restores it.
        ASSERT_GE(sentencia("RENAME TABLE chc_tipoautos TO chc_tipoautos_fuera"), 0);
        msg().limpiar();
        // A failed query is an absent cursor, while a query that finds nothing is a present but
        // empty one, as the CR range in the next test shows.
        EXPECT_FALSE(Coch().tvehic_listado().has_value());
        EXPECT_EQ(msg().textos(), QStringList{"No se ha podido obtener el cursor requerido"});
        ASSERT_GE(sentencia("RENAME TABLE chc_tipoautos_fuera TO chc_tipoautos"), 0);
    }
    msg().limpiar();
    // The sheet number is taken: a duplicate key is the gateway's plain message.
    const zv::Registro cab = registro("chc_cochera_cabecera", {{"id_plantilla", Valor("00000001")},
                                                               {"fecha", Valor(QDate(2026, 6, 10))},
                                                               {"id_responsable", Valor("40000001")},
                                                               {"estado", Valor(zv::Decimal(1))}});
    // Write methods return a plain number, and 0 is the failure. The message has a single line
    // here; a refusal by one of the server's own rules adds its text on a second line, as the
    // billed-line test expects.
    EXPECT_EQ(Coch().plantcab_insertar(cab), 0);
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido ejecuta el comando"});
}

TEST_F(ServicioCoch, ListadosConSuPeriodoEstadoYConteos) {
    const auto l = Coch().listado_plantillas();
    ASSERT_TRUE(l);
    ASSERT_EQ(l->num_filas(), 2);
    EXPECT_EQ(l->valor(0, "id_plantilla").texto(), "00000001");  // latest date first
    EXPECT_EQ(l->valor(0, "nomperiodo").texto(), "JUNIO - 2026");
    EXPECT_EQ(l->valor(0, "responsable").texto().simplified(), "HUAMAN SOTO PEDRO");
    EXPECT_EQ(l->valor(0, "desc_estado").texto(), "ABIERTA");
    EXPECT_EQ(l->valor(1, "id_periodo").texto(), "202605");
    EXPECT_EQ(l->valor(1, "nomperiodo").texto(), "MAYO - 2026");  // no period row: month and year
    EXPECT_EQ(l->valor(1, "desc_estado").texto(), "CERRADA");

    // Counts of the closed sheet: a cash line of a car, a billed credit line of a van.
    const auto c = Coch().conteo_vehiculos_x_plantilla("00000002");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->num_filas(), 2);
    // Columns follow the order given for conteo_vehiculos_x_plantilla in the case table. In the
    // AUTO row, 1 entry is 1 cash plus 0 credit, and 5.00 splits into 5.00 cash and 0.00 credit,
    // then again into 5.00 unbilled and 0.00 billed; the CAMIONETA row does the same with 8.00.
    // Each split of the money has to add up to the last column.
    const QStringList esperado[] = {{"001", "AUTO", "1", "1", "0", "5.00", "0.00", "5.00", "0.00", "5.00"},
                                    {"002", "CAMIONETA", "1", "0", "1", "0.00", "8.00", "0.00", "8.00", "8.00"}};
    for (int f = 0; f < 2; ++f) {
        QStringList fila;
        for (int col = 0; col < 10; ++col) {
            const Valor v = c->valor(f, col);
            // The first five columns are codes, names and counts and compare as text. From column
            // 5, monto_contado, they are amounts, written with two decimals so that 5 and 5.00
            // compare equal.
            fila << (col >= 5 ? v.numero().texto(2) : v.texto());
        }
        EXPECT_EQ(fila, esperado[f]);
    }

    // Only the unbilled lines of the payment form, dated in the range whichever way it is given.
    const auto cr = Coch().items_x_facturar("CR", QDate(2026, 6, 30), QDate(2026, 5, 1));
    ASSERT_TRUE(cr);
    EXPECT_TRUE(cr->vacio());
    const auto ct = Coch().items_x_facturar("CT", QDate(2026, 6, 30), QDate(2026, 5, 1));
    ASSERT_TRUE(ct);
    ASSERT_EQ(ct->num_filas(), 2);
    EXPECT_EQ(ct->valor(0, "id_regitro").texto(), "C000000002");
    EXPECT_EQ(ct->valor(1, "tipo_vehiculo").texto(), "MOTO");
}

TEST_F(ServicioCoch, UnaLineaFacturadaNoCambiaNiSeBorra) {
    const Coch coch;
    auto facturada = coch.registro_a_objeto("chc_cochera_detalle", "C000000003");
    ASSERT_TRUE(facturada && facturada->valido());
    zv::Registro igual("chc_cochera_detalle");
    // The loaded object lists a Valido entry besides the line's columns. It is dropped because the
    // update sends the twelve values of the line.
    for (const auto& [k, v] : facturada->propiedades())
        if (k != "Valido") igual.set(k, v);
    // The 1 shows that the guard compares old and new values instead of refusing every update of a
    // billed line. It also means the return value tells acceptance, not that something changed.
    EXPECT_EQ(coch.plantdet_modificar(igual), 1) << "its own values written back change nothing";

    struct Cambio {
        const char* columna;
        Valor valor;
    };
    // Each value differs from the stored one: 8.00 to 1, N to D, D000000099 to D000000100, CR to
    // CT. An equal value would be accepted like the unchanged record above and would test nothing.
    const Cambio cambios[] = {{"importe", Valor(zv::Decimal(1))},
                              {"tipo_estadia", Valor("D")},
                              {"id_comprobante", Valor("D000000100")},  // a second voucher's mark
                              {"forma_pago", Valor("CT")}};
    for (const Cambio& c : cambios) {
        SCOPED_TRACE(c.columna);
        msg().limpiar();
        // A fresh copy keeps the changes from piling up; otherwise the importe changed in the
        // first round would still be refused in the later ones and hide a column the guard
        // ignores.
        zv::Registro r = igual;
        r.set(c.columna, c.valor);
        EXPECT_EQ(coch.plantdet_modificar(r), 0);
        // 45000 is the SQLSTATE for a condition raised with SIGNAL in the server's code, which
        // tells this refusal from a key or connection error.
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
        EXPECT_EQ(msg().textos(), (QStringList{"No se ha podido ejecuta el comando\nEl item ya forma parte de un comprobante"}));
    }
    EXPECT_EQ(lineas("0000B2"), QStringList{"N 8.00 0000B220260520N D000000099 07:05"});

    // The answer has two levels: its presence says the call ran, its value how many lines went.
    // The billed line gives 0 in a successful call, the unbilled C000000002 gives 1.
    const auto n = coch.eliminar_registro("C000000003");
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 0);
    const auto m = coch.eliminar_registro("C000000002");
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, 1);
}

TEST_F(ServicioCoch, ElCambioDeTurnoNoRepiteUnaClaveDeLaPlacaYFecha) {
    const Coch coch;
    ASSERT_EQ(coch.plantdet_insertar(linea("0000000091", "0000A1", "N")), 1);
    ASSERT_EQ(coch.plantdet_insertar(linea("0000000092", "0000A1", "D")), 1);
    msg().limpiar();
    EXPECT_EQ(coch.plantdet_modificar(linea("0000000092", "0000A1", "N")), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "La placa ya tiene registrado ese turno en ese día");
}

TEST_F(ServicioCoch, ElReemplazoDePlacaMueveLineasClavesYVehiculoOSeRechazaEntero) {
    const Coch coch;
    // B2 has a billed line of 20/05 on the closed sheet; C3 a line of 10/06.
    ASSERT_EQ(coch.reemplazar_placa("0000B2", "0000Z9"), 1);
    EXPECT_TRUE(lineas("0000B2").isEmpty());
    EXPECT_EQ(lineas("0000Z9"), QStringList{"N 8.00 0000Z920260520N D000000099 07:05"});
    EXPECT_EQ(leer("SELECT tipo FROM chc_vehiculos WHERE placa = '0000Z9'").texto(), "002");
    EXPECT_FALSE(leer("SELECT COUNT(*) FROM chc_vehiculos WHERE placa = '0000B2'").numero().a_entero());

    struct Rechazo {
        const char* original;
        const char* reemplazo;
        const char* texto;
    };
    ASSERT_EQ(coch.plantdet_insertar(linea("0000000093", "0000A1", "N")), 1);  // A1 and C3 both on 10/06, night
    const Rechazo rechazos[] = {
        {"0000A1", "0000A1", "La placa de reemplazo es la misma placa original"},
        {"0000A1", "0000C3", "La placa de reemplazo ya tiene registros en la misma fecha y turno que la placa original"},
    };
    for (const Rechazo& r : rechazos) {
        SCOPED_TRACE(r.reemplazo);
        EXPECT_EQ(coch.reemplazar_placa(r.original, r.reemplazo), 0);
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, r.texto);
    }
    // 0000A1 keeps both lines although only its night line of 10/06 clashes. The other one could
    // have moved, so the counts show that the replacement is refused as a whole.
    EXPECT_EQ(lineas("0000A1").size(), 2);
    EXPECT_EQ(lineas("0000C3").size(), 1);
    // The vehicle row stays when the new plate has one of its own.
    ASSERT_EQ(coch.plantdet_insertar(linea("0000000094", "0000C3", "D")), 1);
    ASSERT_EQ(coch.reemplazar_placa("0000C3", "0000A1"), 0);
}

TEST_F(ServicioCoch, DosEstacionesConLaMismaPlacaTurnoOPlantillaGuardanUnaSola) {
    int lineas_ok = 0, cabeceras_ok = 0;
    std::mutex m;
    zv::prueba::en_estaciones(4, [&](int i, conexion::MySql& cn) {
        // The line id differs per station, i = 3 giving 0000000103, so the four inserts contest
        // the key 0000A120260610N and not the id. The sheet header after it is the same for all,
        // so there the number itself is contested.
        const int l = zv::prueba::llamar(
            cn, "chccocheradetalle_Insertar",
            {Valor(QStringLiteral("00000001%1").arg(i, 2, 10, QChar('0'))), Valor("00000001"), Valor("0000A1"),
             Valor(zv::Decimal(5)), Valor("N"), Valor("CT"), Valor("0000000000"), Valor("US001"), Valor(QDate(2026, 6, 10)),
             Valor("09:40"), Valor(QDate(2026, 6, 10)), Valor("0000A120260610N")});
        const int c = zv::prueba::llamar(cn, "chccocheracabecera_Insertar",
                                         {Valor("00000077"), Valor(QDate(2026, 6, 12)), Valor("40000001"), Valor(zv::Decimal(1))});
        // Held only for the sums. Taking the lock before the two calls would run the stations one
        // after another, and the race under test would be gone.
        std::lock_guard g(m);
        lineas_ok += l;
        cabeceras_ok += c;
    });
    EXPECT_EQ(lineas_ok, 1);
    EXPECT_EQ(cabeceras_ok, 1);
    // 0000A1 also has a line on another date, which the filter leaves out of the count.
    EXPECT_EQ(lineas("0000A1").filter("20260610").size(), 1);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM chc_cochera_cabecera WHERE id_plantilla = '00000077'").numero().a_entero(), 1);
}

}  // namespace
