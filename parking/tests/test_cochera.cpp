// The older parking data service on the test database: every method's call and the shape of its
// answer, a failure reported once, what the queries make of the sheets, and the billed-line guard
// of the registration update and delete.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "parking/cochera.h"
#include "parking_prueba.h"
#include "zentavo/entidades.h"

namespace {

using datos::Cochera;
using zv::Valor;
using parking::prueba::Respuesta;

// Fixture for the older tables. Sheet 00000010 holds R000000001 to R000000003 of 10/06, and sheet
// 00000011 two period lines, of 01/06 and 03/06; the exact rows, totals and orders expected below
// come from them.
class ServicioCochera : public parking::prueba::BaseCochera {
protected:
    // Builds the thirteen values of a registration. Sheet 00000012 and the date 12/06/2026 lie
    // apart from the fixture's own sheets and dates, so a stored line joins one of those sheets
    // only where a test changes its number.
    static zv::Registro linea(const QString& id, const QString& placa, const QString& turno) {
        return registro("proc_registro_cochera",
                        {{"id_registro", Valor(id)}, {"numplantilla", Valor("00000012")}, {"fecha", Valor(QDate(2026, 6, 12))},
                         {"placa", Valor(placa)}, {"turno", Valor(turno)}, {"id_tipo", Valor("001")},
                         {"color", Valor("VERDE")}, {"chofer", Valor("EVA LUNA")}, {"fpago", Valor("CT")},
                         {"importe", Valor(zv::Decimal(4))}, {"responsable", Valor("40000002")},
                         {"id_comprobante", Valor("0000000000")}, {"tipo", Valor("D")}});
    }
    // The stored registration as a record to write back.
    static zv::Registro guardado(const QString& id) {
        const auto r = Cochera().registro_a_objeto("proc_registro_cochera", id);
        zv::Registro reg("proc_registro_cochera");
        // An empty entity of the same table supplies the list of columns, so the record has the
        // full set even when the load fails; each value is then an empty Valor instead of a read
        // through an absent object.
        entidades::aaaentidadesaaa vacio("proc_registro_cochera");
        for (const auto& [k, v] : vacio.propiedades()) reg.set(k, r ? r->get(k) : Valor());
        return reg;
    }
    // Numbers are written with two decimals, so a count of 2 reads 2.00, dates as dd/MM/yyyy, and
    // the remaining text loses its padding. Joining with a bar lets one string check a row's
    // values and its column order together.
    static QString fila(const zv::Cursor& c, int f) {
        QStringList r;
        for (int col = 0; col < c.num_columnas(); ++col) {
            const Valor v = c.valor(f, col);
            r << (v.es_numero() ? v.numero().texto(2) : v.es_fecha() ? v.fecha().toString("dd/MM/yyyy") : v.texto().trimmed());
        }
        return r.join(u'|');
    }
    // An absent cursor gives the same empty list as one without rows, since c is tested before
    // num_filas(). A test that has to tell the two apart checks the optional itself.
    static QStringList filas(const std::optional<zv::Cursor>& c) {
        QStringList r;
        for (int f = 0; c && f < c->num_filas(); ++f) r << fila(*c, f);
        return r;
    }
};

TEST_F(ServicioCochera, CadaMetodoLlamaASuProcedimientoYDevuelveSuForma) {
    const QDate d1(2026, 6, 1), d2(2026, 6, 30);
    const zv::Registro tipo = registro("proc_tipovehiculos", {{"id_tipo", Valor("004")}, {"descripcion", Valor("BUS")},
                                                              {"tarif_noct", Valor(zv::Decimal(12))},
                                                              {"tarif_diur", Valor(zv::Decimal(10))},
                                                              {"estado", Valor(zv::Decimal(1))}});
    // Order matters: R000000090 is inserted with DDD444, modified, moved to EEE555 by
    // reemplazar_placa and deleted last, so each step finds the row the previous one left.
    // registros_x_plantilla and obtener_registros_plantilla both call proc_registros_x_plantilla
    // and expect the same columns, so a change in that procedure reaches both.
    const std::vector<parking::prueba::CasoServicio<Cochera>> casos = {
        {"tipo_vehiculo_insertar", "proctipovehiculos_Insertar", 5,
         [&](const Cochera& c) { return c.tipo_vehiculo_insertar(tipo); }, {}},
        {"tipo_vehiculo_modificar", "proctipovehiculos_Modificar", 5,
         [&](const Cochera& c) { return c.tipo_vehiculo_modificar(tipo); }, {}},
        {"tipo_vehiculo_listado", "CALL proctipovehiculos_Listado()", 0,
         [](const Cochera& c) { return c.tipo_vehiculo_listado(); },
         {"id_tipo", "descripcion", "tarif_noct", "tarif_diur", "estado"}},
        {"tipo_vehiculo_obtener_x_id", "CALL proctipovehiculos_ObtenerxId('001')", 0,
         [](const Cochera& c) { return c.tipo_vehiculo_obtener_x_id("001"); },
         {"id_tipo", "descripcion", "tarif_noct", "tarif_diur", "precio"}},
        {"registro_cochera_insertar", "procregistrocochera_Insertar", 13,
         [&](const Cochera& c) { return c.registro_cochera_insertar(linea("R000000090", "DDD444", "N")); }, {}},
        {"registro_cochera_modificar", "procregistrocochera_Modificar", 13,
         [&](const Cochera& c) { return c.registro_cochera_modificar(linea("R000000090", "DDD444", "D")); }, {}},
        {"registro_cochera_listado", "CALL procregistrocochera_Listado()", 0,
         [](const Cochera& c) { return c.registro_cochera_listado(); }, {"id_registro", "numplantilla", "fecha", "placa"}},
        {"registro_cochera_obtener_x_id", "CALL procregistrocochera_ObtenerxId('R000000001')", 0,
         [](const Cochera& c) { return c.registro_cochera_obtener_x_id("R000000001"); },
         {"fecha", "placa", "id_tipo", "color", "chofer", "turno", "fpago", "importe"}},
        {"registros_unicos_cohera", "CALL proc_registros_unicos_cohera()", 0,
         [](const Cochera& c) { return c.registros_unicos_cohera(); },
         {"placa", "tipo", "color", "chofer", "importe", "fpago", "id_tipo"}},
        {"registros_x_plantilla", "CALL proc_registros_x_plantilla('00000010')", 0,
         [](const Cochera& c) { return c.registros_x_plantilla("00000010"); },
         {"fecha", "responsable", "placa", "tipo", "color", "chofer", "turno", "fpago", "importe", "id_tipo",
          "id_comprobante", "id_registro"}},
        {"obtener_registros_plantilla", "CALL proc_registros_x_plantilla('00000011')", 0,
         [](const Cochera& c) { return c.obtener_registros_plantilla("00000011"); },
         {"fecha", "responsable", "placa", "tipo", "color", "chofer", "turno", "fpago", "importe", "id_tipo",
          "id_comprobante", "id_registro"}},
        {"servcochera_credito_sin_facturar_x_fechas",
         "CALL proc_servcochera_credito_sin_facturar_x_fechas('2026/06/01','2026/06/30')", 0,
         [&](const Cochera& c) { return c.servcochera_credito_sin_facturar_x_fechas(d1, d2); },
         {"sel", "fecha", "numplantilla", "placa", "desc_vehiculo", "importe", "chofer", "id_tipo", "id_registro"}},
        {"datos_vehiculos_plantillas", "CALL datos_vehiculos_plantillas('00000010')", 0,
         [](const Cochera& c) { return c.datos_vehiculos_plantillas("00000010"); }, {"tipo_vehiculo", "forma_pago", "placa"}},
        {"ingresos_x_placa_periodo", "CALL cochera_ingresos_x_placa_periodo('ABC123','2026/06/01','2026/06/30')", 0,
         [&](const Cochera& c) { return c.ingresos_x_placa_periodo("ABC123", d1, d2); },
         {"tipo_vehiculo", "color", "fecha", "numplantilla", "responsable", "chofer", "forma_pago", "importe", "comprobante"}},
        {"plantillas_cochera_registradas", "CALL proc_plantillas_cochera_registradas()", 0,
         [](const Cochera& c) { return c.plantillas_cochera_registradas(); }, {"plantilla", "fecha"}},
        {"resumen_ingresos_x_fecha", "CALL proc_resumen_cochera_x_periodo('2026/06/01','2026/06/30')", 0,
         [&](const Cochera& c) { return c.resumen_ingresos_x_fecha(d1, d2); }, {"descripcion", "numero", "monto", "id_tipo"}},
        {"detalle_ingreso_x_fecha", "CALL proc_detalle_cochera_x_periodo('2026/06/01','2026/06/30')", 0,
         [&](const Cochera& c) { return c.detalle_ingreso_x_fecha(d1, d2); }, {"descripcion", "id_tipo", "fecha", "importe"}},
        {"obtener_registro_vehiculo", "CALL coc_obtener_registro_auto('ABC123')", 0,
         [](const Cochera& c) { return c.obtener_registro_vehiculo("ABC123"); },
         {"id_tipo", "color", "chofer", "turno", "fpago", "placa"}},
        {"listado_plantillas_registrados", "CALL coc_listado_plantillas()", 0,
         [](const Cochera& c) { return c.listado_plantillas_registrados(); },
         {"numplantilla", "fecha", "tipo", "registros", "responsables"}},
        {"contar_registros_x_plantilla", "CALL coc_contar_registros_x_plantilla('00000010')", 0,
         [](const Cochera& c) { return c.contar_registros_x_plantilla("00000010"); }, {"items"}},
        {"conteo_plantilla", "CALL coc_conteo_plantilla('00000010')", 0,
         [](const Cochera& c) { return c.conteo_plantilla("00000010"); }, {"descripcion", "cantidad", "monto", "fpago"}},
        {"reemplazar_placa", "CALL coc_reemplazar_placa('DDD444','EEE555')", 0,
         [](const Cochera& c) { return c.reemplazar_placa("DDD444", "EEE555"); }, {}},
        {"eliminar_registro", "CALL coc_eliminar_registro('R000000090')", 0,
         [](const Cochera& c) { return Respuesta(c.eliminar_registro("R000000090")); }, {}},
    };
    parking::prueba::correr_casos(Cochera(), casos, msg());
    EXPECT_EQ(leer("SELECT COUNT(*) FROM proc_registro_cochera WHERE placa IN ('DDD444', 'EEE555')").numero().a_entero(), 0);
}

TEST_F(ServicioCochera, UnaConsultaOUnaEscrituraFallidaDaFalsoConUnSoloMensaje) {
    // The types table is hidden, not the registrations: registros_x_plantilla shows the type's
    // description in its column tipo and fails without that table. The rename has to be undone
    // before the test ends; the two checks in between are non-fatal, so they cannot skip it.
    ASSERT_GE(sentencia("RENAME TABLE proc_tipovehiculos TO proc_tipovehiculos_fuera"), 0);
    msg().limpiar();
    EXPECT_FALSE(Cochera().registros_x_plantilla("00000010").has_value());
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido obtener el cursor requerido"});
    ASSERT_GE(sentencia("RENAME TABLE proc_tipovehiculos_fuera TO proc_tipovehiculos"), 0);

    msg().limpiar();
    // The id is taken: a duplicate key is the gateway's plain message.
    EXPECT_EQ(Cochera().registro_cochera_insertar(guardado("R000000001")), 0);
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido ejecuta el comando"});
}

TEST_F(ServicioCochera, LasConsultasDanLosDatosDeCadaPlacaYPlantilla) {
    const Cochera c;
    // The night tariff is the price, also where the day tariff is 0.00.
    EXPECT_EQ(filas(c.tipo_vehiculo_obtener_x_id("002")), QStringList{"002|CAMIONETA|6.00|0.00|6.00|1.00"});
    // A plate's data come from its latest registration (the period line of 01/06 is older).
    EXPECT_EQ(filas(c.obtener_registro_vehiculo("ABC123")), QStringList{"001|ROJO|ANA PAZ|D|CT|ABC123"});
    EXPECT_TRUE(filas(c.obtener_registro_vehiculo("ZZZ999")).isEmpty());
    // One row per plate. ABC123 has 4.00 at N and 2.50 at D on 10/06, besides 4.00 on 01/06; the
    // 2.50 shows that R000000002 is the one taken. The extra parentheses keep the macro from
    // reading the commas inside the braces as separators of its own arguments.
    EXPECT_EQ(filas(c.registros_unicos_cohera()),
              (QStringList{"ABC123|AUTO|ROJO|ANA PAZ|2.50|CT|001", "BBB222|CAMIONETA|AZUL|JUAN RIOS|6.00|CR|002",
                           "CCC333|MOTO|NEGRO|LUZ VERA|1.00|CT|003"}));
    // By type description, then plate and date.
    EXPECT_EQ(filas(c.registros_x_plantilla("00000010")),
              (QStringList{"10/06/2026|40000001|ABC123|AUTO|ROJO|ANA PAZ|N|CT|4.00|001|0000000000|R000000001",
                           "10/06/2026|40000001|ABC123|AUTO|ROJO|ANA PAZ|D|CT|2.50|001|0000000000|R000000002",
                           "10/06/2026|40000001|BBB222|CAMIONETA|AZUL|JUAN RIOS|N|CR|6.00|002|D000000099|R000000003"}));
    EXPECT_TRUE(filas(c.registros_x_plantilla("00000099")).isEmpty());
    // The count reads 3 and not 3.00 because this column does not pass es_numero(), unlike the
    // counts of conteo_plantilla. An unknown sheet still gives one row, holding 0, where
    // registros_x_plantilla gives none.
    EXPECT_EQ(filas(c.contar_registros_x_plantilla("00000010")), QStringList{"3"});
    EXPECT_EQ(filas(c.contar_registros_x_plantilla("00000099")), QStringList{"0"});
    // Per description and payment form.
    EXPECT_EQ(filas(c.conteo_plantilla("00000010")), (QStringList{"AUTO|2.00|6.50|CT", "CAMIONETA|1.00|6.00|CR"}));

    // A period sheet names no attendant; a mixed sheet takes its earliest line's date and kind.
    EXPECT_EQ(filas(c.listado_plantillas_registrados()),
              (QStringList{"00000010|10/06/2026|D|3.00|HUAMAN SOTO PEDRO", "00000011|01/06/2026|P|2.00|"}));
    // Makes sheet 00000011 a mixed one: linea dates the row 12/06 with kind D, and only the sheet
    // number is replaced. The lambda runs at once so that the changed record can be passed in
    // place; linea is static, so no capture is needed.
    Cochera().registro_cochera_insertar([] {
        auto r = linea("R000000091", "DDD444", "N");
        r.set("numplantilla", Valor("00000011"));
        return r;
    }());
    const auto l = c.listado_plantillas_registrados();
    ASSERT_TRUE(l);
    // The count goes from 2 to 3 and the added line's attendant supplies a name, while date and
    // kind still come from the line of 01/06.
    EXPECT_EQ(fila(*l, 1), "00000011|01/06/2026|P|3.00|ALVA RIOS LUIS");
    EXPECT_EQ(filas(c.plantillas_cochera_registradas()),
              (QStringList{"00000010|10/06/2026", "00000011|01/06/2026"}));

    // Only unbilled credit lines of the range; the summary per type id, the detail per line.
    EXPECT_EQ(filas(c.servcochera_credito_sin_facturar_x_fechas(QDate(2026, 6, 1), QDate(2026, 6, 9))),
              QStringList{"0|01/06/2026|00000011|ABC123|AUTO|4.00|ANA PAZ|001|R000000004"});
    // Both ends of the range count: the lines of 10/06 are in, the 4.00 of 01/06 and the added
    // line of 12/06 are out. AUTO is 4.00 + 2.50 = 6.50 over two lines. The CAMIONETA line is
    // billed and still counted, unlike in the credit query above.
    EXPECT_EQ(filas(c.resumen_ingresos_x_fecha(QDate(2026, 6, 2), QDate(2026, 6, 10))),
              (QStringList{"AUTO|2.00|6.50|001", "CAMIONETA|1.00|6.00|002", "MOTO|1.00|1.00|003"}));
    // The lines dated exactly on the two limits, 01/06 and 03/06, are both returned.
    EXPECT_EQ(filas(c.detalle_ingreso_x_fecha(QDate(2026, 6, 1), QDate(2026, 6, 3))),
              (QStringList{"AUTO|001|01/06/2026|4.00", "MOTO|003|03/06/2026|1.00"}));
}

TEST_F(ServicioCochera, UnRegistroFacturadoNoCambiaNiSeBorra) {
    const Cochera c;
    const zv::Registro igual = guardado("R000000003");
    // Accepted with 1, so each refusal below is due to the column changed in that round and not to
    // the line being billed as such.
    EXPECT_EQ(c.registro_cochera_modificar(igual), 1) << "its own values written back change nothing";
    struct Cambio {
        const char* columna;
        Valor valor;
    };
    // The voucher is tried twice because its mark may be neither removed nor replaced. The plate
    // is refused here as well, although the last test shows reemplazar_placa moving this same
    // billed line to another plate.
    const Cambio cambios[] = {{"importe", Valor(zv::Decimal(1))},
                              {"turno", Valor("D")},
                              {"id_comprobante", Valor("0000000000")},  // un-billing it
                              {"id_comprobante", Valor("D000000100")},  // a second voucher's mark
                              {"responsable", Valor("XXXXXXXX")},
                              {"placa", Valor("ZZZ999")}};
    for (const Cambio& k : cambios) {
        SCOPED_TRACE(k.columna);
        msg().limpiar();
        // Starting again from igual tests one column per round; a change left over from an earlier
        // round would be refused by itself and hide a column that is not guarded.
        zv::Registro r = igual;
        r.set(k.columna, k.valor);
        EXPECT_EQ(c.registro_cochera_modificar(r), 0);
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
        EXPECT_EQ(msg().textos(), (QStringList{
                                      "No se ha podido ejecuta el comando\nNo puede eliminar este registro, es parte de un comprobante"}));
    }
    EXPECT_EQ(filas(c.registro_cochera_obtener_x_id("R000000003")),
              QStringList{"10/06/2026|BBB222|002|AZUL|JUAN RIOS|N|CR|6.00|R000000003|00000010|40000001|D000000099|D"});

    // An unbilled one changes; an unknown id is refused.
    zv::Registro libre = guardado("R000000001");
    libre.set("importe", Valor(zv::Decimal(5)));
    EXPECT_EQ(c.registro_cochera_modificar(libre), 1);
    EXPECT_EQ(leer("SELECT importe FROM proc_registro_cochera WHERE id_registro = 'R000000001'").numero().texto(2), "5.00");
    // The same record was accepted under its own id just before, so the id alone causes the
    // refusal. An unknown id is an error with its own text, not an update that quietly touches no
    // row.
    libre.set("id_registro", Valor("R000000999"));
    EXPECT_EQ(c.registro_cochera_modificar(libre), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "El registro de cochera no existe");

    // The billed line gives a present answer holding 0: the call ran and deleted nothing. The
    // unbilled R000000001 gives 1, even after its amount was changed above.
    const auto n = c.eliminar_registro("R000000003");
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 0);
    const auto m = c.eliminar_registro("R000000001");
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, 1);
}

TEST_F(ServicioCochera, ElReemplazoDePlacaFusionaAunLoFacturadoYRechazaLaMismaPlaca) {
    const Cochera c;
    // ABC123 already has R000000001 on 10/06 at shift N, the same date and shift as R000000003,
    // and the merge is accepted all the same, where the Coch service refuses such a clash. The
    // guard on updates of billed lines does not apply here either.
    ASSERT_EQ(c.reemplazar_placa("BBB222", "ABC123"), 1);
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(id_registro ORDER BY id_registro) FROM proc_registro_cochera"
                   " WHERE placa = 'ABC123'").texto(),
              "R000000001,R000000002,R000000003,R000000004");
    EXPECT_EQ(leer("SELECT id_comprobante FROM proc_registro_cochera WHERE id_registro = 'R000000003'").texto(), "D000000099");
    msg().limpiar();
    // The trailing blank does not make a different plate: both values count as the same one and
    // the replacement is refused.
    EXPECT_EQ(c.reemplazar_placa("ABC123", "ABC123 "), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "Remplazo no posible con el mismo valor");
}

}  // namespace
