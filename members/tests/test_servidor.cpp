// What the server decides whatever a screen sends: a series' counter moves only by drawing, a
// billed contract month keeps its order links, a monthly order with payments is not deleted, a
// screen that shows some columns writes only those; and two workstations saving at once draw
// distinct identifiers.
#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <latch>
#include <thread>

#include "members/generales.h"
#include "dos_estaciones.h"
#include "members_prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace {

using datos::Generales;
using zv::Valor;
using members::prueba::en_dos_estaciones;
using members::prueba::llamar;

// The last call was refused by the server with this text.
void rechazado(const char* texto) {
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(texto));
}

class Servidor : public members::prueba::BaseMiembros {
protected:
    long long sentencia(const QString& sql, const std::vector<Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
};

TEST_F(Servidor, EditarUnaSerieNoMueveSuCorrelativo) {
    const Generales g;
    auto serie = g.registro_a_objeto(QStringLiteral("gen_series_recibos"), QStringLiteral("S01"));
    ASSERT_TRUE(serie && serie->valido());
    const long long cargado = serie->get(QStringLiteral("correlativo")).entero();
    // Meanwhile another workstation saves two orders in the series.
    procedimientos::sistema().generar_correlativo_recibo(QStringLiteral("S01"));
    const QString ultimo = procedimientos::sistema().generar_correlativo_recibo(QStringLiteral("S01"));
    serie->set(QStringLiteral("estado"), 1);
    ASSERT_GT(g.serie_modificar(*serie), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'")).entero(),
              ultimo.toLongLong());
    EXPECT_GE(ultimo.toLongLong(), cargado + 2);
    // Nor does an edit move it forward: the number is not editable once the series exists.
    serie->set(QStringLiteral("correlativo"), ultimo.toLongLong() + 50);
    ASSERT_GT(g.serie_modificar(*serie), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'")).entero(),
              ultimo.toLongLong());
    EXPECT_EQ(procedimientos::sistema().generar_correlativo_recibo(QStringLiteral("S01")).toLongLong(),
              ultimo.toLongLong() + 1);
}

// A write that would rewrite a series' number is refused, not silently changed: only drawing
// moves it (one step up).
TEST_F(Servidor, ElCorrelativoDeUnaSerieSoloAvanzaAlSacarUnNumero) {
    const QString leer_correlativo = QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'");
    const long long antes = leer(leer_correlativo).entero();
    for (const long long otro : {antes - 1, antes + 5, 0LL}) {
        SCOPED_TRACE(otro);
        EXPECT_LT(sentencia(QStringLiteral("UPDATE gen_series_recibos SET correlativo = ? WHERE id_serie = 'S01'"), {otro}), 0);
        rechazado("El correlativo de la serie solo avanza al emitir un documento");
        EXPECT_EQ(msg().cajas().size(), 1u);
        msg().limpiar();
    }
    EXPECT_EQ(leer(leer_correlativo).entero(), antes);
    // Other columns of the row are written as sent.
    EXPECT_EQ(sentencia(QStringLiteral("UPDATE gen_series_recibos SET estado = 1, correlativo = correlativo WHERE id_serie = 'S01'")),
              1);
}

// A screen that loaded a contract month before it was billed sends the links empty: the save is
// refused with the server's reason and nothing of it is written; the month keeps its links until
// its order is deleted.
TEST_F(Servidor, UnMesDeContratoFacturadoEntretantoConservaSusEnlaces) {
    const Generales g;
    auto mes = g.registro_a_objeto(QStringLiteral("gen_contratos_detalle"), QStringLiteral("0000000001"));
    ASSERT_TRUE(mes && mes->valido());
    // The month is billed while the screen holds the row it loaded.
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE gen_contratos_detalle SET id_cabrecibo = 'R000000001', id_detrecibo = "
                                       "'D000000001' WHERE id_registro = '0000000001'")),
              1);
    mes->set(QStringLiteral("monto"), 280);
    EXPECT_EQ(g.contratodet_modificar(*mes), 0);
    rechazado("El mes del contrato ya está facturado en una orden de cobro");
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_TRUE(msg().textos().at(0).endsWith(QStringLiteral("\nEl mes del contrato ya está facturado en una orden de cobro")));
    auto ahora = g.contratodet_obtener_x_id(QStringLiteral("0000000001"));
    ASSERT_TRUE(ahora && ahora->num_filas() == 1);
    EXPECT_EQ(ahora->valor(0, "monto").numero(), zv::Decimal(300));
    EXPECT_EQ(ahora->valor(0, "id_cabrecibo").texto(), "R000000001");
    EXPECT_EQ(ahora->valor(0, "id_detrecibo").texto(), "D000000001");
    // Reloaded, the same edit goes through with the links it now carries.
    msg().limpiar();
    mes = g.registro_a_objeto(QStringLiteral("gen_contratos_detalle"), QStringLiteral("0000000001"));
    ASSERT_TRUE(mes && mes->valido());
    mes->set(QStringLiteral("monto"), 280);
    EXPECT_GT(g.contratodet_modificar(*mes), 0);
    EXPECT_TRUE(msg().cajas().empty());
    // While the order exists no statement releases the month; once it is gone, one does.
    EXPECT_LT(sentencia(QStringLiteral("UPDATE gen_contratos_detalle SET id_cabrecibo = '', id_detrecibo = '' "
                                       "WHERE id_registro = '0000000001'")),
              0);
    rechazado("El mes del contrato ya está facturado en una orden de cobro");
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE cja_recibo_cab SET id_registro = 'R000000002' WHERE id_registro = 'R000000001'")), 1);
    EXPECT_EQ(sentencia(QStringLiteral("UPDATE gen_contratos_detalle SET id_cabrecibo = '', id_detrecibo = '', monto = 300 "
                                       "WHERE id_registro = '0000000001'")),
              1);
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE cja_recibo_cab SET id_registro = 'R000000001' WHERE id_registro = 'R000000002'")), 1);
}

// A screen that loaded a billed month before its order was deleted saves the month with the links
// of an order that is gone: refused, or the month would never be billed again.
TEST_F(Servidor, UnMesNoQuedaEnlazadoAUnaOrdenQueYaNoExiste) {
    const Generales g;
    auto mes = g.registro_a_objeto(QStringLiteral("gen_contratos_detalle"), QStringLiteral("0000000001"));
    ASSERT_TRUE(mes && mes->valido());
    ASSERT_EQ(mes->get(QStringLiteral("id_cabrecibo")).texto(), QString());
    mes->set(QStringLiteral("id_cabrecibo"), QStringLiteral("R000009999"));
    mes->set(QStringLiteral("id_detrecibo"), QStringLiteral("D000009999"));
    mes->set(QStringLiteral("monto"), 290);
    EXPECT_EQ(g.contratodet_modificar(*mes), 0);
    rechazado("La orden de cobro del mes del contrato no existe");
    EXPECT_EQ(msg().cajas().size(), 1u);
    auto ahora = g.contratodet_obtener_x_id(QStringLiteral("0000000001"));
    ASSERT_TRUE(ahora && ahora->num_filas() == 1);
    EXPECT_EQ(ahora->valor(0, "monto").numero(), zv::Decimal(300));
    EXPECT_EQ(ahora->valor(0, "id_cabrecibo").texto(), QString());
    EXPECT_EQ(ahora->valor(0, "id_detrecibo").texto(), QString());
    // Linked to an order that exists, the month is billed.
    mes->set(QStringLiteral("id_cabrecibo"), QStringLiteral("R000000001"));
    mes->set(QStringLiteral("id_detrecibo"), QStringLiteral("D000000001"));
    mes->set(QStringLiteral("monto"), 300);
    msg().limpiar();
    EXPECT_GT(g.contratodet_modificar(*mes), 0);
    EXPECT_TRUE(msg().cajas().empty());
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE cja_recibo_cab SET id_registro = 'R000000002' WHERE id_registro = 'R000000001'")), 1);
    sentencia(QStringLiteral("UPDATE gen_contratos_detalle SET id_cabrecibo = '', id_detrecibo = '' WHERE id_registro = '0000000001'"));
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE cja_recibo_cab SET id_registro = 'R000000001' WHERE id_registro = 'R000000002'")), 1);
}

// Each stall screen writes only the columns it shows: the editor (frm_puestos_dato) leaves the
// active flag and the meter codes as stored, the catalogue leaves the number of rooms. Each save
// starts from a fresh record object, as the screens do.
TEST_F(Servidor, UnaPantallaParcialGrabaSoloSusColumnas) {
    const Generales g;
    ASSERT_GE(sentencia(QStringLiteral(
                  "INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, cnxelect, medluz, mlfunciona,"
                  " tipo_puerta, id_estparedes, numpuesto, tgrasa, estado, codmedluz, codmedagua, numambientes) VALUES"
                  " ('00090', 'P-90', '001', 10, 1, 'MP', 1, 'ER', '01', 1, 'N', 1, 'ML-90', 'MA-90', 3)")),
              1);
    const QString fila = QStringLiteral(
        "SELECT CONCAT_WS('|', codinterno, nummet2, estado, codmedluz, codmedagua, numambientes) FROM gen_puestos "
        "WHERE id_puesto = '00090'");
    auto editor = [](double metros, int ambientes) {
        entidades::aaaentidadesaaa r(QStringLiteral("gen_puestos"));
        r.set(QStringLiteral("id_puesto"), QStringLiteral("00090"));
        r.set(QStringLiteral("codinterno"), QStringLiteral("P-90"));
        r.set(QStringLiteral("id_categoria"), QStringLiteral("001"));
        r.set(QStringLiteral("nummet2"), zv::Decimal::desde_double(metros, 2));
        r.set(QStringLiteral("tipo_puerta"), QStringLiteral("ER"));
        r.set(QStringLiteral("id_estparedes"), QStringLiteral("01"));
        r.set(QStringLiteral("numpuesto"), 1);
        r.set(QStringLiteral("tgrasa"), QStringLiteral("N"));
        r.set(QStringLiteral("numambientes"), ambientes);
        return r;
    };
    ASSERT_GT(g.puesto_dato_modificar(editor(12.5, 4)), 0);
    EXPECT_EQ(leer(fila).texto(), QStringLiteral("P-90|12.50|1|ML-90|MA-90|4"));

    // The catalogue shows the flag and the codes but not the rooms.
    auto cat = editor(11, 0);
    cat.set(QStringLiteral("estado"), 0);
    cat.set(QStringLiteral("codmedluz"), QStringLiteral("ML-91"));
    cat.set(QStringLiteral("codmedagua"), QString());
    ASSERT_GT(g.puesto_modificar(cat), 0);
    EXPECT_EQ(leer(fila).texto(), QStringLiteral("P-90|11.00|0|ML-91||4"));

    // A new stall from the editor starts active and without codes, with the rooms it was given;
    // from the catalogue it gets one room.
    auto nuevo = editor(9, 2);
    nuevo.set(QStringLiteral("id_puesto"), QStringLiteral("00091"));
    nuevo.set(QStringLiteral("codinterno"), QStringLiteral("P-91"));
    ASSERT_GT(g.puesto_dato_insertar(nuevo), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', estado, codmedluz, numambientes) FROM gen_puestos WHERE id_puesto = "
                                  "'00091'")).texto(),
              QStringLiteral("1||2"));
    cat.set(QStringLiteral("id_puesto"), QStringLiteral("00092"));
    cat.set(QStringLiteral("codinterno"), QStringLiteral("P-92"));
    ASSERT_GT(g.puesto_insertar(cat), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT numambientes FROM gen_puestos WHERE id_puesto = '00092'")).entero(), 1);

    // Rooms below one are refused by the server, not replaced.
    EXPECT_EQ(g.puesto_dato_modificar(editor(12, 0)), 0);
    rechazado("El número de ambientes del puesto debe ser mayor que cero");
    EXPECT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(leer(fila).texto(), QStringLiteral("P-90|11.00|0|ML-91||4"));
    sentencia(QStringLiteral("DELETE FROM gen_puestos WHERE id_puesto IN ('00090', '00091', '00092')"));
}

// The lines of a stall's monthly order, in order, for stalls of each kind: a member pays the
// contribution, the social assistance and the maintenance per stall unit; electricity and water go
// by reading with their minimums, or by fixed charge, or not at all with an external meter; the
// table rental only for a stall enabled for it. The header's amount and balance are their sum.
TEST_F(Servidor, LaOrdenMensualLlevaLasLineasDeCadaClaseDePuesto) {
    const Generales g;
    const char* preparar[] = {
        "INSERT INTO gen_personas (id_persona, numdni, apepat, nombres, socio, id_estado) VALUES"
        " ('S0000061', '61616161', 'ROJAS', 'EVA', 1, '00')",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
        " ('0006', 'AGUA', 'AGUA', 1, 1), ('0010', 'LUZ FIJA', 'LUZF', 1, 1), ('0011', 'AGUA FIJA', 'AGUAF', 1, 1),"
        " ('0012', 'MANTENIMIENTO', 'MANT', 1, 1), ('0013', 'ASISTENCIA', 'ASIS', 1, 1),"
        " ('0014', 'MESAS', 'MESAS', 1, 1), ('0015', 'CABLE', 'CABLE', 1, 1)",
        "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, monto, estado) VALUES"
        " ('0000000061', '0006', '2020-01-01', 2.5, 1), ('0000000062', '0010', '2020-01-01', 8, 1),"
        " ('0000000063', '0011', '2020-01-01', 6, 1), ('0000000064', '0012', '2020-01-01', 3.3333, 1),"
        " ('0000000065', '0013', '2020-01-01', 4, 1), ('0000000066', '0015', '2020-01-01', 7, 1)",
        "INSERT INTO gen_puestos (id_puesto, codinterno, nummet2, cnxelect, medluz, mlfunciona, cnxagua, medagua,"
        " mafunciona, cnxcable, alqmesa, numpuesto, estado) VALUES"
        " ('00061', 'M-61', 9, 1, 'MP', 1, 0, '', 0, 1, 1, 2, 1),"
        " ('00062', 'M-62', 9, 1, 'ME', 0, 1, 'MP', 0, 0, 0, 3, 1),"
        " ('00063', 'M-63', 9, 1, 'SM', 0, 1, 'MP', 1, 0, 0, 2, 1),"
        " ('00064', 'M-64', 9, 0, '', 0, 1, 'SM', 1, 0, 0, 1, 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('0000000061', '2025-01-01', 'S', 'S0000061', '00061', 1),"
        " ('0000000062', '2025-01-01', 'A', '87654321', '00062', 1),"
        " ('0000000063', '2025-01-01', 'A', '87654321', '00063', 1),"
        " ('0000000064', '2025-01-01', 'A', '87654321', '00064', 1)",
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, monto_facturar) VALUES"
        " ('0000000061', '00061', '202609', 12)",
        "INSERT INTO gen_consumo_agua (id_registro, id_puesto, id_periodo, monto_facturar) VALUES"
        " ('0000000063', '00063', '202609', 30)",
        "INSERT INTO gen_consumo_alquiler_mesas (id_registro, id_puesto, monto_calculo, id_perfactura) VALUES"
        " ('0000000061', '00061', 15, '202609'), ('0000000062', '00062', 9, '202609')",
    };
    for (const char* q : preparar) ASSERT_GE(sentencia(QString::fromUtf8(q)), 0) << q;
    const std::pair<const char*, const char*> parametros[] = {
        {"CJA06", "0006"}, {"CJA10", "0010"}, {"CJA11", "0011"}, {"CJA12", "0012"}, {"CJA13", "0013"},
        {"CJA14", "0014"}, {"CJA15", "0015"}, {"CJA16", "20"}, {"CJA26", "5"}};
    for (const auto& [id, valor] : parametros)
        sentencia(QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = ?"), {valor, id});

    struct Caso {
        const char* puesto;
        QStringList lineas;  // concept=amount[@link], in order
    };
    const Caso casos[] = {
        // Member, 2 units, cable, own meter read below the minimum cja16, no water, table rental.
        {"00061", {"0001=10", "0013=4", "0012=6.67", "0015=7", "0009=20@0000000061", "0011=6", "0014=15@0000000061"}},
        // Tenant: external electricity meter, own water meter out of order (cja26 m3 at cja06), a
        // rental row but no rental flag.
        {"00062", {"0011=12.5"}},
        // Tenant: no electricity meter (fixed, not per unit), own water meter read above its minimum.
        {"00063", {"0010=8", "0006=30@0000000063"}},
        // Tenant: no electricity connection nor meter (fixed); a water "SM" marked working is no
        // combination that charges.
        {"00064", {"0010=8"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.puesto);
        ASSERT_GT(g.generar_ord_cobro_mensual(QString::fromUtf8(c.puesto), QStringLiteral("202609"), QStringLiteral("U0001")), 0);
        conexion::Ambito a;
        const auto lineas = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT d.id_concepto, d.monto, d.saldo, CONCAT(d.id_medluz, d.id_medagua, d.id_alqmesa), c.monto,"
                               " c.saldo FROM ope_recmens_puesto o JOIN cja_recibo_cab c ON c.id_registro = o.id_recibo"
                               " JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro"
                               " WHERE o.id_puesto = ? AND o.id_periodo = '202609' ORDER BY d.id_registro"),
            {QString::fromUtf8(c.puesto)});
        ASSERT_TRUE(lineas.has_value());
        QStringList vistas;
        zv::Decimal suma;
        for (int i = 0; i < lineas->num_filas(); ++i) {
            const QString enlace = lineas->valor(i, 3).texto();
            vistas << lineas->valor(i, 0).texto() + u'=' + lineas->valor(i, 1).numero().texto() +
                          (enlace.isEmpty() ? QString() : u'@' + enlace);
            EXPECT_EQ(lineas->valor(i, 2).numero(), lineas->valor(i, 1).numero());
            suma += lineas->valor(i, 1).numero();
        }
        EXPECT_EQ(vistas.join(u' ').toStdString(), c.lineas.join(u' ').toStdString());
        ASSERT_FALSE(lineas->vacio());
        EXPECT_EQ(lineas->valor(0, 4).numero(), suma);
        EXPECT_EQ(lineas->valor(0, 5).numero(), suma);
    }
    for (const auto& [id, valor] : parametros)
        sentencia(QStringLiteral("UPDATE prg_parametros SET valor_parametro = '' WHERE id_parametro = ?"), {id});
}

// A monthly order is deleted only while nothing of it is paid; then its readings, rentals and
// contract months are free to be billed again.
TEST_F(Servidor, UnaOrdenMensualConPagosNoSeElimina) {
    const Generales g;
    struct Pago {
        const char* caso;
        const char* marcar;    // what a payment left on the order
        const char* deshacer;
    };
    const Pago pagos[] = {
        {"un pago registrado", "INSERT INTO cja_recibo_pago (id_registro, id_recibo) VALUES ('P000000001', ?)",
         "DELETE FROM cja_recibo_pago WHERE id_recibo = ?"},
        {"una línea pagada en caja",
         "UPDATE cja_recibo_det SET id_regmovcaja = 'M000000001' WHERE id_cabecera = ? LIMIT 1",
         "UPDATE cja_recibo_det SET id_regmovcaja = '' WHERE id_cabecera = ?"},
        {"una línea pagada en parte", "UPDATE cja_recibo_det SET saldo = saldo - 1 WHERE id_cabecera = ? LIMIT 1",
         "UPDATE cja_recibo_det SET saldo = monto WHERE id_cabecera = ?"},
    };
    ASSERT_GT(g.generar_ord_cobro_mensual(QStringLiteral("00001"), QStringLiteral("202612"), QStringLiteral("U0001")), 0)
        << msg().textos().join(u'\n').toStdString();
    const Valor orden = leer(QStringLiteral("SELECT id_recibo FROM ope_recmens_puesto WHERE id_puesto = '00001' AND "
                                            "id_periodo = '202612'"));
    ASSERT_FALSE(orden.texto().isEmpty());
    sentencia(QStringLiteral("UPDATE gen_contratos_detalle SET id_cabrecibo = ?, id_detrecibo = 'X' WHERE id_registro = "
                             "'0000000001'"),
              {orden});
    for (const Pago& p : pagos) {
        SCOPED_TRACE(p.caso);
        msg().limpiar();
        ASSERT_GE(sentencia(QString::fromUtf8(p.marcar), {orden}), 1);
        EXPECT_EQ(g.eliminar_orden_cobro(QStringLiteral("00001"), QStringLiteral("202612")), 0);
        rechazado("La orden de cobro tiene pagos registrados, no se puede eliminar");
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No se ha podido ejecuta el comando\n"
                                                             "La orden de cobro tiene pagos registrados, no se puede eliminar")});
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE id_registro = ?"), {orden}).entero(), 1);
        sentencia(QString::fromUtf8(p.deshacer), {orden});
    }
    msg().limpiar();
    EXPECT_GT(g.eliminar_orden_cobro(QStringLiteral("00001"), QStringLiteral("202612")), 0);
    EXPECT_TRUE(msg().cajas().empty());
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera = ?"), {orden}).entero(), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_recibo = ?"), {orden}).entero(), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT id_cabrecibo FROM gen_contratos_detalle WHERE id_registro = '0000000001'")).texto(),
              QString());
}

// Each draws GEN03 and inserts a category, as the editor does.
TEST_F(Servidor, DosEstacionesQueGrabanALaVezObtienenIdentificadoresDistintos) {
    constexpr int kPorEstacion = 40;
    std::vector<QString> ids[2];
    int fallos[2] = {0, 0};
    en_dos_estaciones([&](int n, conexion::MySql& cn) {
        for (int i = 0; i < kPorEstacion; ++i) {
            gestor_bd::MySql indice;
            indice.set_procedimiento(QStringLiteral("prg_generar_indice"));
            indice.add_parametro(QStringLiteral("GEN03"));
            const auto cur = conexion::Ambito(cn) ? indice.ejecutar(cn, zv::generar_nombre_cursor()) : std::nullopt;
            QString id;
            if (cur && !cur->vacio())
                id = cur->valor(0, QStringLiteral("valor_indice")).texto().rightJustified(3, u'0');
            if (id.isEmpty() || llamar(cn, QStringLiteral("gencategoriapuestos_Insertar"),
                                       {id, QStringLiteral("CATEGORIA %1-%2").arg(n).arg(i), 1}) <= 0)
                ++fallos[n];
            ids[n].push_back(id);
        }
    });
    EXPECT_EQ(fallos[0] + fallos[1], 0);
    QSet<QString> todos;
    for (const auto& v : ids)
        for (const QString& id : v) todos.insert(id);
    EXPECT_EQ(todos.size(), 2 * kPorEstacion);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_categoria_puestos WHERE descripcion LIKE 'CATEGORIA %'")).entero(),
              2 * kPorEstacion);
}

// A stall has one holder: a link to a stall that another person holds is refused, the holder's own
// further link (a renewed contract) is not, and a released stall can be assigned again.
TEST_F(Servidor, UnPuestoOcupadoNoSeAsignaAOtraPersona) {
    const Generales g;
    auto enlace = [&](const char* id, const char* tipo, const char* persona, const char* puesto, int estado) {
        entidades::aaaentidadesaaa r(QStringLiteral("gen_socio_puesto"));
        r.set(QStringLiteral("id_registro"), QString::fromUtf8(id));
        r.set(QStringLiteral("fec_asigna"), QDate(2026, 7, 1));
        r.set(QStringLiteral("tipo"), QString::fromUtf8(tipo));
        r.set(QStringLiteral("id_socio"), QString::fromUtf8(persona));
        r.set(QStringLiteral("id_puesto"), QString::fromUtf8(puesto));
        r.set(QStringLiteral("estado"), estado);
        return r;
    };
    // 00001 is held by S0000001.
    EXPECT_EQ(g.sociopuesto_insertar(enlace("0000000070", "A", "87654321", "00001", 1)), 0);
    rechazado("El puesto ya está asignado a otra persona");
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_registro = '0000000070'")).entero(), 0);
    // A released link cannot be made active again for another person either.
    ASSERT_GT(g.sociopuesto_insertar(enlace("0000000071", "A", "87654321", "00001", 0)), 0);
    EXPECT_EQ(g.sociopuesto_modificar(enlace("0000000071", "A", "87654321", "00001", 1)), 0);
    rechazado("El puesto ya está asignado a otra persona");
    // The holder's own second link on the stall is accepted.
    ASSERT_GT(g.sociopuesto_insertar(enlace("0000000072", "A", "S0000001", "00001", 1)), 0);
    EXPECT_GT(g.sociopuesto_modificar(enlace("0000000072", "A", "S0000001", "00001", 0)), 0);
    // Once the holder's link is released, the stall goes to the other person.
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE gen_socio_puesto SET estado = 0 WHERE id_registro = '0000000001'")), 1);
    EXPECT_GT(g.sociopuesto_modificar(enlace("0000000071", "A", "87654321", "00001", 1)), 0);
    EXPECT_GT(g.sociopuesto_modificar(enlace("0000000071", "A", "87654321", "00001", 0)), 0);
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE gen_socio_puesto SET estado = 1 WHERE id_registro = '0000000001'")), 1);
}

// Two workstations assign the same free stall to two persons at once: one of them gets it.
TEST_F(Servidor, DosEstacionesNoAsignanElMismoPuestoADosPersonas) {
    const char* personas[2] = {"S0000001", "87654321"};
    int hechos[2] = {0, 0};
    gestor_bd::Fallo fallos[2];
    en_dos_estaciones([&](int n, conexion::MySql& cn) {
        hechos[n] = llamar(cn, QStringLiteral("gensociopuesto_Insertar"),
                           {QStringLiteral("000000008%1").arg(n), QDate(2026, 7, 1), QStringLiteral("A"),
                            QString::fromUtf8(personas[n]), QStringLiteral("00002"), QString(), QString(), QDate(),
                            QStringLiteral("U0001"), 0, 1},
                           &fallos[n]);
    });
    EXPECT_EQ(hechos[0] + hechos[1], 1);
    const gestor_bd::Fallo& perdedor = fallos[hechos[0] == 1 ? 1 : 0];
    EXPECT_EQ(perdedor.sqlstate, QStringLiteral("45000"));
    EXPECT_EQ(perdedor.texto, QStringLiteral("El puesto ya está asignado a otra persona"));
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_puesto = '00002' AND estado = 1")).entero(),
              1);
    sentencia(QStringLiteral("DELETE FROM gen_socio_puesto WHERE id_puesto = '00002' AND id_registro LIKE '000000008%'"));
}

// Both ask for the same stall's monthly order of one period: one order is built, the other
// workstation is refused, and the series gives one number.
TEST_F(Servidor, DosEstacionesNoFacturanDosVecesElMismoPuestoYPeriodo) {
    const long long serie = leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'")).entero();
    int hechos[2] = {0, 0};
    gestor_bd::Fallo fallos[2];
    en_dos_estaciones([&](int n, conexion::MySql& cn) {
        hechos[n] = llamar(cn, QStringLiteral("gen_generar_recmensual"),
                           {QStringLiteral("00001"), QStringLiteral("202605"), QStringLiteral("U0001")}, &fallos[n]);
    });
    EXPECT_EQ(hechos[0] + hechos[1], 1);
    const gestor_bd::Fallo& perdedor = fallos[hechos[0] == 1 ? 1 : 0];
    EXPECT_EQ(perdedor.sqlstate, QStringLiteral("45000"));
    EXPECT_EQ(perdedor.texto, QStringLiteral("El puesto ya tiene orden de cobro mensual en el periodo"));
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto = '00001' AND "
                                  "id_periodo = '202605'")).entero(),
              1);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE idpuesto = '00001' AND id_periodo = '202605'"))
                  .entero(),
              1);
    EXPECT_EQ(leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'")).entero(), serie + 1);
}

}  // namespace
