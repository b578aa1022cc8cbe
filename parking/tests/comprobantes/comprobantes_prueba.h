/*
 * Gives the voucher tests a common fixture on a test database. The suite setup seeds the tables
 * once, and the setup of each test then fixes the clock, the parameters, the user and a fresh
 * script that answers and records the dialogs. Static helpers insert registrations and read
 * documents back as one compact string, so a test can compare a whole header or set of lines in
 * one assertion. A derived fixture that overrides a setup or teardown step has to call the one
 * here, setups first and teardown last.
 */
#pragma once
// The parking vouchers' cooperative: IGV 18 %, the parking concept (prc01) and the generic
// customer (prc02, prc03); three vehicle types and a vehicle of each kind; the cashier US002 with
// the open session CT00000031 of fund F03 and a closed session of fund F04; a receipt type "004"
// with series "S05" at 7, an invoice type with one series, a sales receipt type with two; the
// workstation's clock at 10/06/2026 09:40. Sheet lines are written through the parking service.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "parking/coch.h"
#include "parking/cochera.h"
#include "parking/pantallas.h"
#include "parking/texto_cochera.h"
#include "prueba.h"
#include "prueba_servicios.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/decimal.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

// QStrings print as text in failures (the same printer as einvoice's test header, which some
// of these tests include too).
#include "efactura_prueba.h"

namespace parking::prueba {

// Due dates in the tests count from this day: 30 days of credit give 10/07/2026, and 15 give
// 25/06/2026.
inline const QDateTime kReloj(QDate(2026, 6, 10), QTime(9, 40, 12));

class BaseComprobantes : public zv::prueba::PruebaBD {
protected:
    // Seeds in dependency order: the base suite first, then the test context, then the plain SQL
    // rows, and last the rows written through the parking services. A derived suite adds its own
    // rows after calling this.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        // The returned script is kept so that a failed seed statement can print the messages
        // recorded so far.
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        conexion::Ambito a;
        ASSERT_TRUE(a);
        const auto ya = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT COUNT(*) FROM chc_tipoautos"));
        // The vehicle types are inserted after the SQL block below, so rows in that table mean the
        // block has already run on this database. Running it again would insert the same keys
        // twice.
        if (ya && !ya->vacio() && ya->valor(0, 0).entero() > 0) return;
        // Adjacent literals join into one statement and a comma ends it. The parameter UPDATE has
        // no WHERE, so its ELSE branch is what keeps the value of the parameters not named.
        const char* sentencias[] = {
            "UPDATE prg_parametros SET valor_parametro = CASE id_parametro WHEN 'set05' THEN '18' WHEN 'prc01' THEN '0190'"
            " WHEN 'prc02' THEN '00000000' WHEN 'prc03' THEN 'CLIENTES VARIOS'"
            // The cooperative as the electronic invoice names it.
            " WHEN 'GEN01' THEN '20123456789' WHEN 'GEN02' THEN 'COOPERATIVA DE SERVICIOS MÚLTIPLES MERCADO'"
            " WHEN 'GEN03' THEN 'AV. LOS ÁLAMOS 123' WHEN 'GEN14' THEN 'LIMA' WHEN 'GEN15' THEN 'LIMA'"
            " WHEN 'GEN16' THEN 'ATE' WHEN 'FAC03' THEN 'PEN' WHEN 'FAC07' THEN 'ZZ' WHEN 'FAC15' THEN 'MODDATOS'"
            " ELSE valor_parametro END",
            "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio) VALUES"
            " ('00000000', '00000000', '', 'CLIENTES', 'VARIOS', '', 0),"
            " ('P0000051', '45555555', '10455555551', 'PAZ', 'LUNA', 'ROSA', 0),"
            " ('P0000052', '46666666', '', 'RIOS', 'VEGA', 'ANA', 0)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, estado, afecto_impuesto, exonerado) VALUES"
            " ('0190', 'SERVICIO DE COCHERA', 1, 1, 1, 0)",
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat, obliga_ruc, envsunat,"
            " valor_inverso, afecto_igv, credito, resumen_diario) VALUES"
            " ('004', 'RECIBO DE COCHERA', 1, 1, 1, 'XX', 0, 0, 0, 1, 1, 0),"
            " ('001', 'FACTURA ELECTRONICA', 1, 1, 1, '01', 1, 1, 0, 1, 1, 0),"
            " ('002', 'BOLETA ELECTRONICA', 1, 1, 1, '03', 0, 1, 0, 1, 0, 1),"
            " ('005', 'RECIBO INAFECTO', 1, 1, 1, 'XX', 0, 0, 0, 0, 0, 0),"
            " ('007', 'NOTA DE CREDITO', 1, 1, 1, '07', 0, 1, 1, 1, 0, 0)",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES"
            " ('S05', '004', 'R005', 7, 1), ('S11', '001', 'F011', 20, 1), ('S21', '002', 'B021', 3, 1),"
            " ('S22', '002', 'B022', 0, 1), ('S23', '002', 'B023', 0, 0), ('S31', '005', 'I031', 0, 1)",
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('F03', 'CAJA COCHERA', 1),"
            " ('F04', 'CAJA CERRADA', 1)",
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado) VALUES"
            " ('CT00000031', 'F03', '2026-06-10', 'US002', 1), ('CT00000030', 'F04', '2026-06-09', 'US002', 0)",
        };
        // A negative result means the statement failed. ADD_FAILURE does not stop the loop, so one
        // run reports all the statements that fail. The text is read as UTF-8 because of the
        // accented names.
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << s << "\n" << guion->textos().join(u'\n').toStdString();
        // The service password is stored scrambled, as the parameter editor stores it.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = 'FAC16'"),
                                      {zv::Valor(procedimientos::sistema().encriptar(QStringLiteral("clave:Sol1")))});
        // Vehicle types live in two tables: these three go to chc_tipoautos with a night and a day
        // rate.
        const datos::Coch coch;
        // The numbers are the night rate and then the day rate, so AUTO costs 5 by night and 3 by
        // day.
        for (const auto& [id, desc, noct, diur] : std::initializer_list<std::tuple<const char*, const char*, int, int>>{
                 {"001", "AUTO", 5, 3}, {"002", "CAMIONETA", 8, 6}, {"003", "MOTO", 2, 1}})
            EXPECT_EQ(coch.tvehic_insertar(registro("chc_tipoautos", {{"id_tipo", zv::Valor(id)}, {"descripcion", zv::Valor(desc)},
                                                                       {"tarif_noct", zv::Valor(zv::Decimal(noct))},
                                                                       {"tarif_diur", zv::Valor(zv::Decimal(diur))},
                                                                       {"estado", zv::Valor(1)}})),
                      1);
        // The older model has its own type table, with a night rate only. Codes 001 and 002 carry
        // the same descriptions as above, and there is no 003 here.
        const datos::Cochera cochera;
        for (const auto& [id, desc] : std::initializer_list<std::pair<const char*, const char*>>{{"001", "AUTO"}, {"002", "CAMIONETA"}})
            EXPECT_EQ(cochera.tipo_vehiculo_insertar(registro("proc_tipovehiculos", {{"id_tipo", zv::Valor(id)},
                                                                                    {"descripcion", zv::Valor(desc)},
                                                                                    {"tarif_noct", zv::Valor(zv::Decimal(4))},
                                                                                    {"estado", zv::Valor(1)}})),
                      1);
        // The sheet that linea() writes its lines to; the number is fixed in both places and must
        // stay the same.
        EXPECT_EQ(coch.plantcab_insertar(registro("chc_cochera_cabecera", {{"id_plantilla", zv::Valor("00000050")},
                                                                           {"fecha", zv::Valor(QDate(2026, 6, 10))},
                                                                           {"estado", zv::Valor(1)}})),
                  1);
    }
    void SetUp() override {
        PruebaBD::SetUp();
        // The tests write dates as literals, so the workstation clock has to return the same
        // instant on every call.
        zv::ctx().reloj_estacion = [] { return kReloj; };
        // These in-memory values repeat the ones seeded in prg_parametros; change both together.
        auto& p = *zv::ctx().oparametros;
        p.set(QStringLiteral("set05"), zv::Valor(zv::Decimal(18)));
        p.set(QStringLiteral("prc01"), zv::Valor("0190"));
        p.set(QStringLiteral("prc02"), zv::Valor("00000000"));
        p.set(QStringLiteral("prc03"), zv::Valor("CLIENTES VARIOS"));
        // US002 is also the user of the seeded cash sessions, of which only CT00000031 is open.
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), zv::Valor("US002"));
        zv::ctx().ouser = u;
        ui::registrar_pantallas();
        parking::registrar_pantallas();
        // A new script for each test keeps messages and queued answers from leaking into the next
        // one. Installing it returns the script it replaces, which TearDown needs.
        guion = std::make_shared<ui::GuionPantallas>();
        previo = ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(previo); }

    // Builds the entity of the given table and sets the listed fields on it; a column not listed
    // stays as the entity's constructor left it.
    static zv::Registro registro(const char* tabla, const std::vector<std::pair<const char*, zv::Valor>>& valores) {
        entidades::aaaentidadesaaa r{QString::fromLatin1(tabla)};
        for (const auto& [k, v] : valores) r.set(QString::fromLatin1(k), v);
        return r;
    }
    // A vehicle of a type and its sheet line of sheet 00000050, written as the sheet screen does.
    static void linea(const QString& id, const QString& placa, const char* tipo, const char* importe,
                      const char* forma_pago = "CT", const QDate& fecha = QDate(2026, 6, 10)) {
        const datos::Coch coch;
        // The result of the vehicle insert is not checked, so a second line for a plate already on
        // file is judged only by the line insert below.
        coch.vehic_insertar(registro("chc_vehiculos", {{"placa", zv::Valor(placa)}, {"tipo", zv::Valor(tipo)},
                                                       {"fpago", zv::Valor(forma_pago)}, {"estado", zv::Valor(1)}}));
        // idbusca joins plate, date and shift, as in ABC12320260610N. The amount text must be a
        // valid decimal because it is dereferenced directly. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        ASSERT_EQ(coch.plantdet_insertar(registro(
                      "chc_cochera_detalle",
                      {{"id_regitro", zv::Valor(id)}, {"id_plantilla", zv::Valor("00000050")}, {"placa", zv::Valor(placa)},
                       {"importe", zv::Valor(*zv::Decimal::desde_texto(QString::fromLatin1(importe)))},
                       {"tipo_estadia", zv::Valor("N")}, {"forma_pago", zv::Valor(forma_pago)},
                       {"id_comprobante", zv::Valor("0000000000")}, {"id_userreg", zv::Valor("US002")},
                       {"fecregistro", zv::Valor(fecha)}, {"horregistro", zv::Valor("08:00")}, {"fecha", zv::Valor(fecha)},
                       {"idbusca", zv::Valor(placa + fecha.toString(QStringLiteral("yyyyMMdd")) + u'N')}})),
                  1);
    }

    // An older-model registration of a sheet, written as the older sheet screen does.
    static void registro_antiguo(const char* id, const char* plantilla, const char* tipo, const char* importe,
                                 const char* fpago = "CT", const QDate& fecha = QDate(2026, 6, 10), const char* placa = "ABC123") {
        // Goes through the older service and table, apart from the rows of linea(). The plate
        // defaults to ABC123, so tests that put several vehicles on a sheet pass a different one
        // for each.
        ASSERT_EQ(datos::Cochera().registro_cochera_insertar(registro(
                      "proc_registro_cochera",
                      {{"id_registro", zv::Valor(id)}, {"numplantilla", zv::Valor(plantilla)}, {"fecha", zv::Valor(fecha)},
                       {"placa", zv::Valor(placa)}, {"turno", zv::Valor("N")}, {"id_tipo", zv::Valor(tipo)},
                       {"color", zv::Valor("ROJO")}, {"chofer", zv::Valor("ANA PAZ")}, {"fpago", zv::Valor(fpago)},
                       {"importe", zv::Valor(*zv::Decimal::desde_texto(QString::fromLatin1(importe)))},
                       {"responsable", zv::Valor("40000001")}, {"id_comprobante", zv::Valor("0000000000")},
                       {"tipo", zv::Valor("D")}})),
                  1);
    }
    // Ids of the older registrations that name a document, in order and joined by commas, for
    // instance R000000011,R000000012.
    static QString marcadas_antiguas(const QString& id) {
        return texto("SELECT GROUP_CONCAT(id_registro ORDER BY id_registro) FROM proc_registro_cochera WHERE id_comprobante = ?",
                     {zv::Valor(id)});
    }

    // Returns the first column of the first row. No connection, a failed query and an empty result
    // all give an empty value, so an expected empty text does not tell these cases apart.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    static QString texto(const QString& sql, const std::vector<zv::Valor>& valores = {}) { return leer(sql, valores).texto(); }
    // Returns -1 without a connection; as in the seeding loop, a negative result is a failure.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    // A document's header as "serie-correlativo subtotal/impuesto/total saldo recibido fpago fecvenc".
    static QString cabecera(const QString& id) {
        // The casts fix two decimals whatever the column's scale, so amounts compare as text.
        // CONCAT gives NULL as soon as one of the columns is NULL, so a missing value spoils the
        // whole string instead of leaving a gap.
        return texto("SELECT CONCAT(serie, '-', correlativo, ' ', CAST(subtotal AS DECIMAL(12,2)), '/', CAST(impuesto AS DECIMAL(12,2)),"
                     " '/', CAST(total AS DECIMAL(12,2)), ' ', CAST(saldo AS DECIMAL(12,2)), ' ',"
                     " CAST(monto_recibido AS DECIMAL(12,2)), ' ', fpago, ' ', DATE_FORMAT(fecvenc, '%d/%m/%Y'))"
                     " FROM ctb_docemitidos_cab WHERE id_documento = ?",
                     {zv::Valor(id)});
    }
    // Its lines as "adicional subtotal/impuesto/total fondo sesion", in id order, joined by "; ".
    static QString lineas(const QString& id) {
        // The ORDER BY inside the aggregate is needed, as the order of the joined lines would
        // otherwise be undefined. A line without fund and session ends in two spaces, which the
        // credit tests expect.
        return texto("SELECT GROUP_CONCAT(CONCAT(adicional_concepto, '|', CAST(subtotal AS DECIMAL(12,2)), '/',"
                     " CAST(impuesto AS DECIMAL(12,2)), '/', CAST(total AS DECIMAL(12,2)), ' ', id_caja, ' ', id_control)"
                     " ORDER BY id_registro SEPARATOR '; ') FROM ctb_docemitidos_det WHERE id_documento = ?",
                     {zv::Valor(id)});
    }
    // Sheet lines naming a document.
    static QString marcadas(const QString& id) {
        // The counterpart of marcadas_antiguas() for the rows written by linea().
        return texto("SELECT GROUP_CONCAT(id_regitro ORDER BY id_regitro) FROM chc_cochera_detalle WHERE id_comprobante = ?",
                     {zv::Valor(id)});
    }
    // Counts the whole table, so comparing it with 0 or 1 depends on the documents of earlier
    // tests having been undone.
    static int documentos() { return static_cast<int>(leer("SELECT COUNT(*) FROM ctb_docemitidos_cab").entero()); }

    // guion is the script in use during the test; previo is the one that was installed before it.
    std::shared_ptr<ui::GuionPantallas> guion, previo;
};

}  // namespace parking::prueba
