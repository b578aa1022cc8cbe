// Every cash-desk method of the data service against the test database: the procedure it calls
// with its values, and the shape of its answer (the leading columns in order, a positive result
// for a write, false after a server failure with the gateway's one message).
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <variant>

#include "billing/caja.h"
#include "cajas_prueba.h"

namespace {

using datos::Caja;
using zv::Valor;

zv::Registro registro(const QString& tabla, const std::vector<std::pair<QString, Valor>>& valores) {
    entidades::aaaentidadesaaa r(tabla);
    for (const auto& [k, v] : valores) r.set(k, v);
    return r;
}

using R = std::variant<std::optional<zv::Cursor>, int>;

struct Caso {
    const char* metodo;
    const char* llamada;   // the captured call; for a write only the procedure
    int valores_registro;  // > 0: a write with that many values
    std::function<R(const Caja&)> correr;
    QStringList columnas;
    std::function<void(const zv::Cursor&)> revisar = nullptr;
};

class CajaBD : public cashdesk::prueba::BaseCajas {};

int fila_de(const zv::Cursor& c, const QString& col, const QString& v) { return c.localizar(col, Valor(v)); }
zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }

zv::Registro sesion(const QString& id, const QString& fondo, int estado) {
    return registro("cja_control_caja", {{"id_control", id}, {"id_fondo", fondo}, {"fecha_apertura", QDate(2026, 7, 27)},
                                         {"fecha_cierre", QDate()}, {"hora_apertura", "08:00"}, {"hora_cierre", ""},
                                         {"monto_apertura", dec("300.00")}, {"monto_cierre", estado == 0 ? dec("300.00") : dec("0")},
                                         {"id_usuario", "U0002"}, {"estado", estado}});
}

zv::Registro conteo(const QString& id, const QString& tipo, const QString& control) {
    return registro("cja_detalle_cierre_caja",
                    {{"id_registro", id}, {"tipo", tipo}, {"id_control", control}, {"b100s", 1}, {"b020s", 2}, {"m050c", 1},
                     {"monto_total", dec("140.50")}, {"ajuste", dec("2.30")}, {"monto_cierre", dec("142.80")}});
}

zv::Registro arqueo_reg(const QString& id) {
    return registro("cja_arqueo", {{"id_arqueo", id}, {"id_fondo", "001"}, {"id_control", "C000000010"}, {"area_arquea", "ADM"},
                                   {"resp_arqueo", "ROSA QUISPE"}, {"motivo", "CONTROL SORPRESA"},
                                   {"fecha", QDate(2026, 7, 21)}, {"hor_inicio", "11:00"}, {"hor_fin", "11:20"},
                                   {"monto_control", dec("142.80")}, {"monto_arqueo", dec("142.80")}, {"anotacion", "CONFORME"},
                                   {"estado", 1}});
}

zv::Registro bitacora(const QString& id, const QString& justifica) {
    return registro("cja_bitacora_descuentos", {{"id_registro", id}, {"id_reg_origen_dscto", "D000000001"},
                                                {"id_reg_descuento", "D000000002"}, {"justifica", justifica},
                                                {"id_user", "U0002"}, {"fecregistro", QDate(2026, 7, 27)}, {"hora", "10:00"}});
}

std::vector<Caso> casos() {
    auto q = [](auto f) { return [f](const Caja& g) -> R { return f(g); }; };
    const QStringList control = {"id_control", "id_fondo", "fecha_apertura", "fecha_cierre", "hora_apertura", "hora_cierre",
                                 "monto_apertura", "monto_cierre", "id_usuario", "estado"};
    const QStringList dinero = {"id_registro", "tipo", "id_control", "b200s", "b100s", "b050s", "b020s", "b010s", "m005s",
                                "m002s", "m001s", "m050c", "m020c", "m010c", "monto_total", "ajuste", "monto_cierre"};
    const QStringList arqueo = {"id_arqueo", "id_fondo", "id_control", "area_arquea", "resp_arqueo", "motivo", "fecha",
                                "hor_inicio", "hor_fin", "monto_control", "monto_arqueo", "anotacion", "estado"};
    const QStringList bit = {"id_registro", "id_reg_origen_dscto", "id_reg_descuento", "justifica", "id_user", "fecregistro",
                             "hora"};
    return {
        // Funds and sessions
        {"fondoop_crear", "cja_crear_fondo", 9, q([](const Caja& g) {
             return g.fondoop_crear(registro("cja_fondoopera_cab", {{"id_fondo", "050"}, {"descripcion", "BANCO CONTINENTAL"},
                                                                    {"fec_apertura", QDate(2026, 7, 27)}, {"monto_apertura", 0},
                                                                    {"saldo_actual", 0}, {"user_responsable", "U0001"},
                                                                    {"fec_cierre", QDate()}, {"estado", 1}, {"tipo", "B"}}));
         }), {}},
        {"controlcaja_insertar", "cjacontrolcaja_Insertar", 10,
         q([](const Caja& g) { return g.controlcaja_insertar(sesion("C000000050", "004", 1)); }), {}},
        {"controlcaja_modificar", "cjacontrolcaja_Modificar", 10,
         q([](const Caja& g) { return g.controlcaja_modificar(sesion("C000000050", "004", 0)); }), {}},
        {"aperturar_caja", "cja_aperturar_caja", 6,
         q([](const Caja& g) { return g.aperturar_caja(sesion("C000000051", "004", 1)); }), {}},
        {"fondos_aperturados", "CALL cja_fondos_aperturados()", 0, q([](const Caja& g) { return g.fondos_aperturados(); }),
         {"desc_fondo", "id_ctrlfondo"},
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(c.valor(0, "id_ctrlfondo").texto(), "C000000051|004");
             EXPECT_EQ(c.valor(0, "desc_fondo").texto(), "CAJA MERCADO");
         }},
        {"fondos_no_aperturados", "CALL cja_fondos_no_aperturados()", 0,
         q([](const Caja& g) { return g.fondos_no_aperturados(); }), {"descripcion", "id_fondo"},
         [](const zv::Cursor& c) {
             // Active and without an open session: not the inactive 002 nor the opened 004.
             QStringList ids;
             for (int i = 0; i < c.num_filas(); ++i) ids << c.valor(i, "id_fondo").texto();
             ids.sort();
             EXPECT_EQ(ids, (QStringList{"001", "003", "005", "050"}));
         }},
        {"cjas_x_cerrar_x_usuario", "CALL cjas_x_cerrar_x_usuario('U0002')", 0,
         q([](const Caja& g) { return g.cjas_x_cerrar_x_usuario("U0002"); }), {"fondo", "id_control", "id_fondo"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "id_control").texto(), "C000000051"); }},
        {"verificar_caja_sin_cerrar_anterior", "CALL verificar_caja_sin_cerrar_anterior('U0002')", 0,
         q([](const Caja& g) { return g.verificar_caja_sin_cerrar_anterior("U0002"); }), {"id_control"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},  // opened on 27/07/2026, before the server's today
        {"verificar_caja_abierta_actual", "CALL verificar_caja_abierta_actual('U0002')", 0,
         q([](const Caja& g) { return g.verificar_caja_abierta_actual("U0002"); }), {"id_control"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},
        {"ultimo_cierre_caja", "CALL cja_ultimo_cierre('005')", 0, q([](const Caja& g) { return g.ultimo_cierre_caja(" 005 "); }),
         {"fecha_cierre", "monto_cierre"},
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(c.valor(0, "fecha_cierre").fecha(), QDate(2026, 7, 25));
             EXPECT_EQ(c.valor(0, "monto_cierre").numero(), dec("212.75"));
         }},
        {"periodos_control_caja", "CALL cja_periodos_control_caja('005')", 0,
         q([](const Caja& g) { return g.periodos_control_caja("005"); }), {"nombre_periodo", "id_periodo"},
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(c.valor(0, "nombre_periodo").texto(), "JULIO - 2026");
             EXPECT_EQ(c.valor(0, "id_periodo").entero(), 202607);
         }},
        {"fondos_operaciones_con_cierres", "CALL cja_fondosoperaciones_cierres()", 0,
         q([](const Caja& g) { return g.fondos_operaciones_con_cierres(); }),
         {"descripcion", "id_fondo", "tipo", "estado", "desc_estado", "fec_apertura", "fec_cierre", "responsable", "cargo_respons"},
         [](const zv::Cursor& c) {
             const int i = fila_de(c, "id_fondo", "003");
             ASSERT_GE(i, 0);
             EXPECT_EQ(c.valor(i, "tipo").texto(), "B");
             EXPECT_EQ(c.valor(i, "responsable").texto(), "JUAN TORRES VEGA");
             EXPECT_EQ(c.valor(i, "cargo_respons").texto(), "CAJERO");
             EXPECT_EQ(c.valor(fila_de(c, "id_fondo", "002"), "desc_estado").texto(), "INACTIVO");
         }},
        {"cierres_x_fondo", "CALL cja_cierres_x_fondo('001')", 0, q([](const Caja& g) { return g.cierres_x_fondo("001"); }),
         {"id_periodo", "periodo", "responsable", "fecha_apertura", "hora_apertura", "fecha_cierre", "hora_cierre",
          "monto_apertura", "ingresos", "egresos", "monto_cierre", "id_control"}},
        {"cierres_x_fondo_periodo", "CALL cja_cierres_x_fondo_periodo('005','202607')", 0,
         q([](const Caja& g) { return g.cierres_x_fondo_periodo("005", "202607"); }),
         {"fecha_apertura", "hora_apertura", "monto_apertura", "ingresos", "egresos", "monto_cierre", "fecha_cierre",
          "hora_cierre", "id_control"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 2); EXPECT_EQ(c.valor(0, "id_control").texto(), "C000000020"); }},
        {"controles_movimientos_caja_x_control", "CALL ctrcaja_movimientos_x_control('001')", 0,
         q([](const Caja& g) { return g.controles_movimientos_caja_x_control("001"); }),
         {"opera", "fecmov", "doc_emitido", "ser_doc", "cor_doc", "razon_social", "total_documento", "archivos", "id_control",
          "id_documento"},
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 2);  // the cancelled document is not moved money
             EXPECT_EQ(c.valor(fila_de(c, "id_documento", "DOC0000002"), "opera").texto(), "E");
             EXPECT_EQ(c.valor(0, "archivos").texto(), "0");
         }},
        {"detalle_documento", "CALL cja_detalle_documento('DOC0000001')", 0,
         q([](const Caja& g) { return g.detalle_documento("DOC0000001"); }),
         {"id_concepto", "concepto", "subtotal", "impuesto", "total", "documento"},
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 2);
             EXPECT_EQ(c.valor(0, "documento").texto(), "BOLETA DE VENTA B001-00000007");
         }},
        {"controles_de_caja_x_fondo", "CALL ctrcja_controles_x_fondo('005')", 0,
         q([](const Caja& g) { return g.controles_de_caja_x_fondo("005"); }), control,
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},
        {"controlcaja_listado", "CALL cjacontrolcaja_Listado()", 0, q([](const Caja& g) { return g.controlcaja_listado(); }),
         control, [](const zv::Cursor& c) { EXPECT_EQ(c.num_columnas(), 10); }},
        {"controlcaja_obtener_x_id", "CALL cjacontrolcaja_ObtenerxId('C000000050')", 0,
         q([](const Caja& g) { return g.controlcaja_obtener_x_id("C000000050"); }), control,
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "estado").entero(), 0); }},
        // Closing figures
        {"precalculo_cierre_caja", "CALL cja_precalc_cierre('C000000010')", 0,
         q([](const Caja& g) { return g.precalculo_cierre_caja("C000000010"); }),
         {"fecha_apertura", "hora_apertura", "monto_apertura", "ingresos", "egresos", "mcierre", "tipo"}},
        {"calcular_cierre_caja", "CALL rpt_cierre_caja('C000000010')", 0,
         q([](const Caja& g) { return g.calcular_cierre_caja("C000000010"); }),
         {"fec_apertura", "hor_apertura", "monto_apertura", "ingreso", "egreso"}},
        {"detalle_cierre", "CALL cja_detalle_cierre('C000000010')", 0, q([](const Caja& g) { return g.detalle_cierre("C000000010"); }),
         {"id_documento", "tipo_doc", "tipo_movimiento", "documento", "serie", "correlativo", "razsocial", "total_afecto",
          "total_inafecto", "total_exonerado", "total_impuesto", "total_documento", "descripcion", "afecto", "inafecto",
          "exonerado", "impuesto", "total", "desc_fondo", "user_respons_fondo", "nomape_respons_fondo", "user_respons_control",
          "nomape_respons_control", "fecha_apertura", "hora_apertura", "fecha_cierre", "hora_cierre", "monto_apertura",
          "monto_cierre", "id_control"},
         [](const zv::Cursor& c) {
             EXPECT_EQ(c.num_filas(), 3);  // two lines of the income, one of the expense
             EXPECT_EQ(c.valor(0, "nomape_respons_control").texto(), "JUAN TORRES VEGA");
         }},
        {"cierre_caja_cabecera", "CALL cja_cierre_caja_cabecera('C000000010')", 0,
         q([](const Caja& g) { return g.cierre_caja_cabecera("C000000010"); }), {"id_control", "desc_fondo"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "mcierre").numero(), dec("142.80")); }},
        {"cierre_caja_detalle", "CALL cja_cierre_caja_detalle('C000000010')", 0,
         q([](const Caja& g) { return g.cierre_caja_detalle("C000000010"); }),
         {"sernum", "tipo_doctributario", "razsocial", "operacion", "total_doc"},
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 2);
             EXPECT_EQ(c.valor(fila_de(c, "sernum", "B001-00000007"), "total_doc").numero(), dec("118.00"));
         }},
        {"cierre_caja_descuento", "CALL cja_cierre_caja_descuentos('C000000010')", 0,
         q([](const Caja& g) { return g.cierre_caja_descuento("C000000010"); }),
         {"documento", "desc_concepto", "justifica", "generado_x", "monto_descuento"},
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(c.valor(0, "documento").texto(), "R001-00000001");
             EXPECT_EQ(c.valor(0, "desc_concepto").texto(), "APORTE MENSUAL");
             EXPECT_EQ(c.valor(0, "monto_descuento").numero(), dec("5.00"));
         }},
        // Counts
        {"cjadinero_insertar", "cjadetallecierrecaja_Insertar", 17,
         q([](const Caja& g) { return g.cjadinero_insertar(conteo("K000000050", "C", "C000000010")); }), {}},
        {"cjadinero_modificar", "cjadetallecierrecaja_Modificar", 17,
         q([](const Caja& g) { return g.cjadinero_modificar(conteo("K000000050", "C", "C000000010")); }), {}},
        {"cjadinero_listado", "CALL cjadetallecierrecaja_Listado()", 0, q([](const Caja& g) { return g.cjadinero_listado(); }),
         dinero},
        {"cjadinero_obtener_x_id", "CALL cjadetallecierrecaja_ObtenerxId('K000000050')", 0,
         q([](const Caja& g) { return g.cjadinero_obtener_x_id("K000000050"); }), dinero,
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "b020s").entero(), 2); }},
        {"arqueo_insertar", "cjaarqueo_Insertar", 13, q([](const Caja& g) { return g.arqueo_insertar(arqueo_reg("A000000050")); }),
         {}},
        {"arqueo_modificar", "cjaarqueo_Modificar", 13, q([](const Caja& g) { return g.arqueo_modificar(arqueo_reg("A000000050")); }),
         {}},
        {"arqueo", "CALL rpt_arqueo('A000000050')", 0, q([](const Caja& g) { return g.arqueo("A000000050"); }),
         {"id_arqueo", "id_fondo", "desc_fondo"}, [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},
        {"lista_arqueo", "CALL cja_lista_arqueo()", 0, q([](const Caja& g) { return g.lista_arqueo(); }),
         {"id_arqueo", "fecha", "fondo", "hor_inicio", "hor_fin"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "fondo").texto(), "CAJA PRINCIPAL"); }},
        {"arqueo_listado", "CALL cjaarqueo_Listado()", 0, q([](const Caja& g) { return g.arqueo_listado(); }), arqueo},
        {"arqueo_obtener_x_id", "CALL cjaarqueo_ObtenerxId('A000000050')", 0,
         q([](const Caja& g) { return g.arqueo_obtener_x_id("A000000050"); }), arqueo,
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},
        // Orders, discount log, income
        {"oc_x_persona", "CALL cja_oc_x_persona('S0000001')", 0, q([](const Caja& g) { return g.oc_x_persona("S0000001"); }),
         {"idpuesto", "desc_puesto", "tipoasigna", "orden", "fecemision", "nom_periodo", "monto", "saldo", "fvencimiento", "glosa",
          "id_registro"},
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(c.valor(0, "tipoasigna").texto(), "S");
             EXPECT_EQ(c.valor(0, "orden").texto(), "R001-00000001");
         }},
        {"detalle_recibo_emitido", "CALL cja_detalle_recibo_emitido('R000000001')", 0,
         q([](const Caja& g) { return g.detalle_recibo_emitido("R000000001"); }),
         {"desc_concepto", "adic_concepto", "monto", "saldo", "id_concepto", "id_registro", "id_cabecera", "id_concep_dscto"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},
        {"bitacora_dscto_insertar", "cjabitacoradescuentos_Insertar", 7,
         q([](const Caja& g) { return g.bitacora_dscto_insertar(bitacora("B000000050", "PEDIDO DE GERENCIA")); }), {}},
        {"bitacora_dscto_modificar", "cjabitacoradescuentos_Modificar", 7,
         q([](const Caja& g) { return g.bitacora_dscto_modificar(bitacora("B000000050", "ACUERDO DE CONSEJO")); }), {}},
        {"bitacora_dscto_listado", "CALL cjabitacoradescuentos_Listado()", 0,
         q([](const Caja& g) { return g.bitacora_dscto_listado(); }), bit,
         [](const zv::Cursor& c) {
             EXPECT_EQ(c.valor(fila_de(c, "id_registro", "B000000050"), "justifica").texto(), "ACUERDO DE CONSEJO");
         }},
        {"bitacora_dscto_obtener_x_id", "CALL cjabitacoradescuentos_ObtenerxId('B000000001')", 0,
         q([](const Caja& g) { return g.bitacora_dscto_obtener_x_id("B000000001"); }), bit},
        {"ingresos_todos", "CALL rpt_todos_ingresos()", 0, q([](const Caja& g) { return g.ingresos_todos(); }),
         {"id_concepto", "id_periodo", "id_puesto", "desc_puesto", "monto", "saldo"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); EXPECT_EQ(c.valor(0, "desc_puesto").texto(), "A-01"); }},
        {"lista_conceptos_utilizados", "CALL cja_lista_conceptos_utilizados()", 0,
         q([](const Caja& g) { return g.lista_conceptos_utilizados(); }), {"id_concepto", "desc_larga"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},
    };
}

TEST_F(CajaBD, CadaMetodoLlamaASuProcedimientoYDevuelveSuForma) {
    zv::ctx().lproduccion = false;  // the gateway captures the text of each call
    const Caja g;
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.metodo);
        msg().limpiar();
        const R r = c.correr(g);
        EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
        const QString proc = QString::fromUtf8(c.llamada).section(u'(', 0, 0).remove(QStringLiteral("CALL ")).trimmed();
        const std::optional<QString> capturada = gestor_bd::comando_capturado(proc);
        ASSERT_TRUE(capturada.has_value());
        if (c.valores_registro > 0) {
            EXPECT_EQ(zv::prueba::contar_valores(*capturada), c.valores_registro) << capturada->toStdString();
            ASSERT_TRUE(std::holds_alternative<int>(r));
            EXPECT_GT(std::get<int>(r), 0);
            continue;
        }
        EXPECT_EQ(*capturada, QString::fromUtf8(c.llamada));
        const auto& cur = std::get<std::optional<zv::Cursor>>(r);
        ASSERT_TRUE(cur.has_value());
        EXPECT_EQ(zv::prueba::primeras_columnas(*cur, static_cast<int>(c.columnas.size())), c.columnas);
        if (c.revisar) c.revisar(*cur);
    }
}

// After a server failure the method hands back false, and the only box is the gateway's.
TEST_F(CajaBD, UnaFallaDelServidorDevuelveFalsoConElMensajeDelGestor) {
    const Caja g;
    const QString largo(30, u'9');
    struct Falla {
        const char* caso;
        std::function<bool()> fallo;
        const char* rechazo = nullptr;  // a procedure's own refusal (SQLSTATE 45000)
    };
    const std::vector<Falla> fallas = {
        {"controlcaja_insertar de un id que ya existe",
         [&] { return g.controlcaja_insertar(sesion("C000000010", "004", 0)) == 0; }},
        {"aperturar_caja de un fondo inactivo", [&] { return g.aperturar_caja(sesion("C000000060", "002", 1)) == 0; },
         "El fondo de operaciones no está activo"},
        {"aperturar_caja de un fondo que no existe", [&] { return g.aperturar_caja(sesion("C000000061", "999", 1)) == 0; },
         "El fondo de operaciones no existe"},
        {"aperturar_caja con un monto que no es el del último cierre",
         [&] { return g.aperturar_caja(sesion("C000000062", "005", 1)) == 0; },
         "El saldo de apertura ya no es el del último cierre del fondo; vuelva a elegir el fondo"},
        {"cjadinero_insertar que no cuadra", [&] {
             zv::Registro r = conteo("K000000060", "C", "C000000021");
             r.set(QStringLiteral("ajuste"), dec("0.00"));
             return g.cjadinero_insertar(r) == 0;
         }},
        {"cjadinero_insertar con más de 999 piezas", [&] {
             zv::Registro r = conteo("K000000061", "A", "A000000001");
             r.set(QStringLiteral("b200s"), 1000);
             return g.cjadinero_insertar(r) == 0;
         }},
        {"arqueo_insertar de un id que ya existe", [&] {
             g.arqueo_insertar(arqueo_reg("A000000060"));
             msg().limpiar();
             return g.arqueo_insertar(arqueo_reg("A000000060")) == 0;
         }},
        {"bitacora_dscto_insertar de un cajero sin caja aperturada",
         [&] { return g.bitacora_dscto_insertar(bitacora("B000000071", "X")) == 0; },
         "No existen cajas aperturadas del usuario: el descuento no se puede registrar"},
        {"bitacora_dscto_insertar de un id que ya existe",
         [&] {
             g.controlcaja_insertar(sesion("C000000070", "004", 1));
             msg().limpiar();
             return g.bitacora_dscto_insertar(bitacora("B000000001", "X")) == 0;
         }},
        {"cierres_x_fondo con un valor que el servidor rechaza", [&] { return !g.cierres_x_fondo(largo); }},
        {"precalculo_cierre_caja con un valor que el servidor rechaza", [&] { return !g.precalculo_cierre_caja(largo); }},
    };
    for (const Falla& f : fallas) {
        SCOPED_TRACE(f.caso);
        msg().limpiar();
        EXPECT_TRUE(f.fallo());
        EXPECT_EQ(msg().cajas().size(), 1u) << msg().textos().join(u'\n').toStdString();
        if (f.rechazo) {
            EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
            EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(f.rechazo));
        } else {
            EXPECT_NE(gestor_bd::ultimo_fallo().sqlstate, "45000");
        }
    }
}

// The one rule of a session's money, the same in every query that shows it.
TEST_F(CajaBD, LasCifrasDeUnaSesionSonLasMismasEnCadaConsulta) {
    const Caja g;
    const auto pre = g.precalculo_cierre_caja(QStringLiteral("C000000010"));
    ASSERT_TRUE(pre && pre->num_filas() == 1);
    EXPECT_EQ(pre->valor(0, "monto_apertura").numero(), dec("60.00"));
    EXPECT_EQ(pre->valor(0, "ingresos").numero(), dec("118.00"));
    EXPECT_EQ(pre->valor(0, "egresos").numero(), dec("35.20"));
    EXPECT_EQ(pre->valor(0, "mcierre").numero(), dec("142.80"));
    EXPECT_EQ(pre->valor(0, "tipo").texto(), "C");
    const auto rpt = g.calcular_cierre_caja(QStringLiteral("C000000010"));
    ASSERT_TRUE(rpt && rpt->num_filas() == 1);
    EXPECT_EQ(rpt->valor(0, "ingreso").numero(), dec("118.00"));
    EXPECT_EQ(rpt->valor(0, "egreso").numero(), dec("35.20"));
    const auto fondo = g.cierres_x_fondo(QStringLiteral("001"));
    ASSERT_TRUE(fondo);
    const int i = fondo->localizar(QStringLiteral("id_control"), Valor(QStringLiteral("C000000010")));
    ASSERT_GE(i, 0);
    EXPECT_EQ(fondo->valor(i, "ingresos").numero(), dec("118.00"));
    EXPECT_EQ(fondo->valor(i, "egresos").numero(), dec("35.20"));
    EXPECT_EQ(fondo->valor(i, "periodo").texto(), "JULIO - 2026");
    EXPECT_EQ(fondo->valor(i, "responsable").texto(), "JUAN TORRES VEGA");

    // A session without documents: zero figures, and one detail row that holds no document.
    const auto sur = g.precalculo_cierre_caja(QStringLiteral("C000000021"));
    ASSERT_TRUE(sur && sur->num_filas() == 1);
    EXPECT_EQ(sur->valor(0, "ingresos").numero(), dec("0"));
    EXPECT_EQ(sur->valor(0, "mcierre").numero(), dec("200.00"));
    const auto det = g.detalle_cierre(QStringLiteral("C000000021"));
    ASSERT_TRUE(det && det->num_filas() == 1);
    EXPECT_TRUE(det->valor(0, "id_documento").es_nulo());
    EXPECT_EQ(det->valor(0, "monto_apertura").numero(), dec("200.00"));
    EXPECT_EQ(det->valor(0, "desc_fondo").texto(), "CAJA SUR");
    const auto docs = g.cierre_caja_detalle(QStringLiteral("C000000021"));
    ASSERT_TRUE(docs);
    EXPECT_EQ(docs->num_filas(), 0);
}

// A fund never closed carries forward its own opening amount, with the empty date.
TEST_F(CajaBD, UnFondoNuncaCerradoDaSuMontoDeAperturaYLaFechaVacia) {
    const auto c = Caja().ultimo_cierre_caja(QStringLiteral("004"));
    ASSERT_TRUE(c && c->num_filas() == 1);
    EXPECT_TRUE(zv::es_fecha_vacia(c->valor(0, "fecha_cierre").fecha()));
    EXPECT_EQ(c->valor(0, "monto_cierre").numero(), dec("300.00"));
}

}  // namespace
