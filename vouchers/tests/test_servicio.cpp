// Every DocEmitir method on the test database: the call it makes (procedure and values in order,
// or for a record write the number of values) and the shape of its answer; a failure is false
// with the gateway's one message; a header written back after one change keeps the rest.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "prueba.h"
#include "prueba_servicios.h"
#include "vouchers/docemitir.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

namespace {

using datos::DocEmitir;
using zv::Decimal;
using zv::Valor;

// Fixture for the DocEmitir methods: one fund, one series and one document type shared by the
// tests, plus builders for a full header and a line. The headers of the three tests carry the same
// type, series and number under different ids, so a test can insert its own only if those of the
// previous one are gone.
class Servicio : public zv::prueba::PruebaBD {
protected:
    // Hides the static of the same name in PruebaBD, which is why that one is called first by
    // hand.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // A stand-in for the procedure that the payables work writes: the call and the answer's
        // columns are this service's contract (the payment's own steps are tested offscreen with
        // its screen).
        const char* sentencias[] = {
            "DROP PROCEDURE IF EXISTS docemitir_procesar_egreso_pago_credito",
            "CREATE PROCEDURE docemitir_procesar_egreso_pago_credito(a VARCHAR(3), b VARCHAR(3), c DATE, d VARCHAR(10),"
            " e VARCHAR(3), f VARCHAR(4), g VARCHAR(240), h DECIMAL(16,6), i INT, j VARCHAR(30), k DECIMAL(16,6),"
            " l DECIMAL(16,6), m VARCHAR(10), n VARCHAR(10)) SELECT '1' AS estado, 'E000000001' AS iddocumento",
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado) VALUES ('013', 'RECIBO', 1, 1, 1)",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('031', '013', 'R031', 7, 1)",
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('031', 'CAJA', 1)",
        };
        // The scope must hold a connection before any statement runs; the assertion leaves the
        // set-up at once if it does not.
        conexion::Ambito a;
        ASSERT_TRUE(a);
        // The statements run in the order listed, which the DROP before the CREATE needs: creating
        // a procedure that already exists is an error. A failed one is reported and the loop goes
        // on.
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << s << "\n" << guion->textos().join(u'\n').toStdString();
    }

    // Gives a value to each of the 48 columns of the header; the id alone changes from call to
    // call. The eight dates are all different, so two date columns swapped on the way to the table
    // would be noticed. The amounts agree with each other: 10 + 2 + 3 + 1 = 16, and 20 received
    // leaves 4 of change. A column added to the table needs a value here and a new count in the
    // tests below.
    static zv::Registro cabecera(const QString& id) {
        entidades::aaaentidadesaaa r(QStringLiteral("ctb_docemitidos_cab"));
        const std::pair<const char*, Valor> valores[] = {
            {"id_documento", Valor(id)}, {"tipo_documento", Valor("I")}, {"id_doctrib", Valor("013")},
            {"id_serie", Valor("031")}, {"serie", Valor("R031")}, {"correlativo", Valor("00000901")},
            {"fec_emision", Valor(QDate(2026, 7, 15))}, {"id_persona", Valor("S0000041")}, {"numdni", Valor("44444444")},
            {"numruc", Valor("10444444441")}, {"razsocial", Valor("LUNA PAZ EVA")}, {"subtotal", Valor(Decimal(10))},
            {"total_inafecto", Valor(Decimal(2))}, {"total_exonerado", Valor(Decimal(3))},
            {"impuesto", Valor(Decimal(1))}, {"total", Valor(Decimal(16))}, {"dscto_sinimp", Valor(Decimal(1))},
            {"dscto_impuesto", Valor(Decimal(0))}, {"saldo", Valor(Decimal(16))}, {"envio_sunat", Valor(1)},
            {"resp_sunat", Valor(1)}, {"estado_sunat", Valor("0")}, {"id_doc_sustento", Valor("013")},
            {"serdoc_sustento", Valor("F001")}, {"numdoc_sutento", Valor("123")},
            {"fecemi_docsustento", Valor(QDate(2026, 7, 1))}, {"id_user_genera", Valor("US001")}, {"estado", Valor(1)},
            {"id_user_anula", Valor("US002")}, {"motv_anulacion", Valor("ERROR")}, {"fec_registro", Valor(QDate(2026, 7, 16))},
            {"fec_anula", Valor(QDate(2026, 7, 17))}, {"fpago", Valor("C07")}, {"fecvenc", Valor(QDate(2026, 7, 22))},
            {"monto_recibido", Valor(Decimal(20))}, {"monto_vuelto", Valor(Decimal(4))}, {"id_puesto", Valor("00041")},
            {"autoriza", Valor("GR")}, {"glosa", Valor("PRIMERA")}, {"feccarga", Valor(QDate(2026, 7, 18))},
            {"fecenvio", Valor(QDate(2026, 7, 19))}, {"fecgen", Valor(QDate(2026, 7, 20))},
            {"id_resumencomp", Valor("0000000007")}, {"id_docreferencia", Valor("0000000008")},
            {"id_detraccion", Valor("022")}, {"porc_detraccion", Valor(Decimal(12))},
            {"monto_detraccion", Valor(Decimal(2))}, {"coddeposito", Valor("DEP-1")}};
        for (const auto& [k, v] : valores) r.set(QString::fromLatin1(k), v);
        return r;
    }
    // Sets five properties and leaves the others as the record for ctb_docemitidos_det was built.
    // The write still sends 17 values, so an unset property is sent too and not skipped. The total
    // of 16 matches the header made by cabecera, and 031 is the fund seeded for the suite.
    static zv::Registro linea(const QString& id, const QString& documento) {
        entidades::aaaentidadesaaa r(QStringLiteral("ctb_docemitidos_det"));
        r.set(QStringLiteral("id_registro"), Valor(id));
        r.set(QStringLiteral("id_documento"), Valor(documento));
        r.set(QStringLiteral("id_detorden"), Valor("XXXXXXXXXX"));
        r.set(QStringLiteral("total"), Valor(Decimal(16)));
        r.set(QStringLiteral("id_caja"), Valor("031"));
        return r;
    }
};

// Each case gives the method's name, the call expected, the number of values, the invocation and
// the columns of the answer. Record writes give just the procedure name with a count, 48 for a
// header and 17 for a line; the other cases spell out the whole call and leave the count at 0.
TEST_F(Servicio, CadaMetodoLlamaASuProcedimientoYDevuelveSuForma) {
    // The one lambda that captures by reference uses these two dates, so they must outlive casos.
    // In the call they appear with slashes, as in '2026/07/01'.
    const QDate d1(2026, 7, 1), d2(2026, 7, 31);
    // The insert of T000000001 is listed before its change and its reads, and the header before
    // the line L000000001 that belongs to it. Keep that order when adding cases. The column lists
    // can be partial: documentocab_listado names three of the header's columns.
    const std::vector<zv::prueba::CasoServicio<DocEmitir>> casos = {
        {"documentocab_insertar", "ctbdocemitidoscab_Insertar", 48,
         [](const DocEmitir& s) { return s.documentocab_insertar(cabecera("T000000001")); }, {}},
        {"documentocab_modificar", "ctbdocemitidoscab_Modificar", 48,
         [](const DocEmitir& s) { return s.documentocab_modificar(cabecera("T000000001")); }, {}},
        {"documentocab_listado", "CALL ctbdocemitidoscab_Listado()", 0,
         [](const DocEmitir& s) { return s.documentocab_listado(); }, {"id_documento", "tipo_documento", "id_doctrib"}},
        {"documentocab_obtener_x_id", "CALL ctbdocemitidoscab_ObtenerxId('T000000001')", 0,
         [](const DocEmitir& s) { return s.documentocab_obtener_x_id("T000000001"); }, {"id_documento", "tipo_documento"}},
        {"documentosdet_insertar", "ctbdocemitidosdet_Insertar", 17,
         [](const DocEmitir& s) { return s.documentosdet_insertar(linea("L000000001", "T000000001")); }, {}},
        {"documentosdet_modificar", "ctbdocemitidosdet_Modificar", 17,
         [](const DocEmitir& s) { return s.documentosdet_modificar(linea("L000000001", "T000000001")); }, {}},
        {"documentosdet_listado", "CALL ctbdocemitidosdet_Listado()", 0,
         [](const DocEmitir& s) { return s.documentosdet_listado(); }, {"id_registro", "id_documento", "id_detorden"}},
        {"documentosdet_obtener_x_id", "CALL ctbdocemitidosdet_ObtenerxId('L000000001')", 0,
         [](const DocEmitir& s) { return s.documentosdet_obtener_x_id("L000000001"); }, {"id_registro", "id_documento"}},
        {"info_orden_comprobante", "CALL info_orden_para_comprobante('R000000041')", 0,
         [](const DocEmitir& s) { return s.info_orden_comprobante("R000000041"); },
         {"id_persona", "id_puesto", "desc_larga", "adcional", "nomperiodo", "monto", "id_concepto", "id_registro"}},
        {"lista_docemitidos", "CALL docemit_lista_docemitidos()", 0,
         [](const DocEmitir& s) { return s.lista_docemitidos(); },
         {"documento", "serie", "correlativo", "sernum", "fec_emision", "razsocial", "total", "estado", "envio_sunat",
          "adjuntos", "cod_sunat", "facelect", "fecgen", "topera", "tipo_documento", "id_documento", "condicion",
          "desc_estado"}},
        {"detalle_comprobante", "CALL docemitido_detalle('T000000001')", 0,
         [](const DocEmitir& s) { return s.detalle_comprobante("T000000001"); }, {"id_registro", "id_detorden", "total"}},
        {"movimientos_x_caja", "CALL cja_movs_caja('031')", 0, [](const DocEmitir& s) { return s.movimientos_x_caja("031"); },
         {"id_documento", "id_registro", "fecemision", "doctrib", "serie", "correlativo", "id_persona", "numdni",
          "numruc", "razon_social", "subtotal_doc", "impuesto_doc", "total_doc", "desc_concepto", "adicional_concepto",
          "subtotal", "impuesto", "total", "doc_sustento", "serdoc_sustento", "numdoc_sustento", "tipo_movimiento"}},
        {"cabeceras_caja", "CALL cja_cabecera_caja()", 0, [](const DocEmitir& s) { return s.cabeceras_caja(); },
         {"id_fondo", "descripcion", "apenom_responsable", "fec_apertura", "monto_apertura", "saldo_actual", "descestado"}},
        {"obtener_documento_emitido", "CALL ctb_obtener_documento_emitido('T000000001')", 0,
         [](const DocEmitir& s) { return s.obtener_documento_emitido("T000000001"); },
         {"documento", "sernum", "subtotal", "impuesto", "total", "fecemision", "fecvencm", "id_documento"}},
        {"doc_series_ingresos", "CALL ctb_documentos_emitir_ingreso()", 0,
         [](const DocEmitir& s) { return s.doc_series_ingresos(); },
         {"documento", "id_serie", "serie", "correlativo", "id_documento"}},
        {"items_x_facturar_x_persona", "CALL cja_items_x_facturar_x_persona('S0000041')", 0,
         [](const DocEmitir& s) { return s.items_x_facturar_x_persona("S0000041"); },
         {"id_cabecera", "orden", "id_registro", "id_concepto", "desc_concepto", "adic_concepto", "saldo",
          "conc_afecto_impuesto", "conc_exonerado", "id_concep_dscto"}},
        {"series_x_documento_emitir", "CALL ctb_series_x_documento_emitir('013')", 0,
         [](const DocEmitir& s) { return s.series_x_documento_emitir("013"); }, {"id_serie", "serie", "correlativo"}},
        {"items_x_facturar_x_persona_puesto", "CALL emidoc_items_x_facturar_x_persona_puesto('S0000041')", 0,
         [](const DocEmitir& s) { return s.items_x_facturar_x_persona_puesto("S0000041"); },
         {"id_cabecera", "ordcobro", "id_puesto", "desc_puesto", "id_registro", "id_concepto", "desc_concepto",
          "adic_concepto", "afecto", "inafecto", "exonerado", "impuesto", "saldo", "id_concep_dscto"}},
        {"listado_conceptos_configurados", "CALL cja_listado_conceptos_configurados('E')", 0,
         [](const DocEmitir& s) { return s.listado_conceptos_configurados("E"); }, {"id_concepto", "desc_larga", "config"}},
        {"pago_documento_credito",
         "CALL docemitir_procesar_egreso_pago_credito('013','031','2026/07/15','C000000041','031','0150','PAGO',"
         "'90.0000000000','1.0000000000','D-77','10.0000000000','100.0000000000','P000000001','US001')",
         0,
         [](const DocEmitir& s) {
             // The fourteen arguments reach the procedure in the order of the method's parameters.
             // The plain 1 is written as '1.0000000000', like the Decimal amounts, so the expected
             // text fixes the ten decimals as well as the order. Swapping 10 and 100, for example,
             // would change the call and fail the case.
             return s.pago_documento_credito("013", "031", QDate(2026, 7, 15), "C000000041", "031", "0150", "PAGO",
                                             Decimal(90), 1, "D-77", Decimal(10), Decimal(100), "P000000001", "US001");
         },
         {"estado", "iddocumento"}},
        {"cochera_items_x_facturar", "CALL cochera_items_x_facturar('CT','2026/07/01','2026/07/31')", 0,
         [&](const DocEmitir& s) { return s.cochera_items_x_facturar("CT", d1, d2); },
         {"sel", "fecha", "id_plantilla", "placa", "tipo_vehiculo", "importe", "id_regitro", "tvehc"}},
        {"emitir_comprobante_cocehera", "CALL docemitir_comprobante_cochera('C|X|')", 0,
         [](const DocEmitir& s) { return s.emitir_comprobante_cocehera("C|X|"); }, {"estado", "id_docgenerado", "error"}},
    };
    // The message collector is passed along with the cases, so that what the gateway shows during
    // a call can be looked at too.
    zv::prueba::correr_casos(DocEmitir(), casos, msg());
}

// Goes through three failures, two of a write and one of a read. The messages are cleared before
// each one, so the list compared afterwards belongs to that call alone.
TEST_F(Servicio, UnaFallaDaFalsoConUnSoloMensaje) {
    // This first insert has to work, otherwise the refusals below would prove nothing. It needs a
    // table free of any other header with series R031 and number 00000901.
    ASSERT_EQ(DocEmitir().documentocab_insertar(cabecera("T000000002")), 1);
    msg().limpiar();
    EXPECT_EQ(DocEmitir().documentocab_insertar(cabecera("T000000002")), 0) << "the id is taken";
    // The list must hold exactly this one message, compared letter by letter, so a change of
    // wording in the gateway has to be repeated here.
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido ejecuta el comando"});

    msg().limpiar();
    // The header's type, series and number are printed once: a second document with them fails.
    zv::Registro otro = cabecera("T000000003");
    // The id T000000003 is new, so the refusal can come from the repeated type, series and number
    // and not from the key.
    EXPECT_EQ(DocEmitir().documentocab_insertar(otro), 0);
    EXPECT_EQ(msg().textos().size(), 1);

    {
        // With the table renamed, the procedure still exists but its query cannot run, which makes
        // a read fail on demand. MySQL commits a RENAME at once and no rollback undoes it, so the
        // name has to be put back at the end of the test.
        conexion::Ambito a;
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("RENAME TABLE ctb_serie_doc TO ctb_serie_doc_fuera")), 0);
    }
    msg().limpiar();
    // A failed read is an empty optional, which a caller can tell from a result that has no rows.
    // The read also has its own message, different from the one for a write.
    EXPECT_FALSE(DocEmitir().series_x_documento_emitir("013").has_value());
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido obtener el cursor requerido"});
    conexion::Ambito a;
    // Gives the table its name back, since the series case of this suite reads it. The checks
    // above are EXPECT and not ASSERT, so this line is reached even when one of them fails.
    ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("RENAME TABLE ctb_serie_doc_fuera TO ctb_serie_doc")), 0);
}

// Takes the path of an edit: read the header, copy it into a fresh record, change one property,
// write the whole record back and read it again. As the change sends all 48 values, a property
// lost in the copy would overwrite its column with a default.
TEST_F(Servicio, UnaCabeceraReescritaTrasUnCambioConservaLasOtras47Columnas) {
    ASSERT_EQ(DocEmitir().documentocab_insertar(cabecera("T000000004")), 1);
    const auto leida = DocEmitir().registro_a_objeto(QStringLiteral("ctb_docemitidos_cab"), QStringLiteral("T000000004"));
    // Two conditions are checked, because the optional can hold a record that is not valid; its
    // properties are read only after both hold.
    ASSERT_TRUE(leida && leida->valido());
    entidades::aaaentidadesaaa escrita(QStringLiteral("ctb_docemitidos_cab"));
    // Pins the number of properties the fresh record takes from the table. When a column is added,
    // this fails first and points to the counts of 48 and 47 used in these tests.
    ASSERT_EQ(escrita.num_propiedades(), 48);
    // The loop sets only names that escrita already has, so the record keeps its 48 properties and
    // takes each value from the one that was read.
    for (const auto& [k, v] : escrita.propiedades()) escrita.set(k, leida->get(k));
    escrita.set(QStringLiteral("glosa"), Valor("SEGUNDA"));
    ASSERT_EQ(DocEmitir().documentocab_modificar(escrita), 1);
    const auto despues = DocEmitir().registro_a_objeto(QStringLiteral("ctb_docemitidos_cab"), QStringLiteral("T000000004"));
    ASSERT_TRUE(despues && despues->valido());
    int iguales = 0;
    for (const auto& [k, v] : escrita.propiedades()) {
        // The glosa is the one property changed on purpose, so it is left out here and checked by
        // itself after the loop.
        if (k == QLatin1String("glosa")) continue;
        // The values are compared as text, which serves dates, amounts and strings alike. The
        // property name is printed because the loop would not otherwise say which column differs.
        EXPECT_EQ(despues->get(k).texto(), leida->get(k).texto()) << k.toStdString();
        iguales += despues->get(k).texto() == leida->get(k).texto();
    }
    // Counting the matches guards against a loop that walks too few properties and passes without
    // comparing them: 48 less the glosa leaves 47.
    EXPECT_EQ(iguales, 47);
    EXPECT_EQ(despues->get(QStringLiteral("glosa")).texto(), "SEGUNDA");
    // Every value set above survived the round trip (no column fell back to its default).
    EXPECT_EQ(despues->get(QStringLiteral("id_resumencomp")).texto(), "0000000007");
    // The loop compares two reads with each other, so a column that was never stored would match
    // itself. This check and its neighbours compare with the values that cabecera set.
    EXPECT_EQ(despues->get(QStringLiteral("coddeposito")).texto(), "DEP-1");
    // Read as a date and not as text, so the column must come back as a real QDate.
    EXPECT_EQ(despues->get(QStringLiteral("fecvenc")).fecha(), QDate(2026, 7, 22));
}

}  // namespace
