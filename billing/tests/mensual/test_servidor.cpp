// The monthly build on the server: one set of charge rules for both builders, one order per
// stall and period whatever the number of workstations, and nothing left of a failed build.
#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <optional>

#include "billing/ocobros.h"
#include "mensual_prueba.h"
#include "members/generales.h"

namespace {

using billing::prueba::reglas;
using zv::prueba::llamar;
using zv::Valor;

class Servidor : public billing::prueba::BaseMensual {
protected:
    static int linea_a_linea(conexion::MySql& cn, const QString& puesto, const QString& persona,
                             const QDate& emision = QDate(2026, 7, 27)) {
        return llamar(cn, QStringLiteral("cja_generar_ocobro_mensual"),
                      {puesto, QStringLiteral("202607"), persona, emision, QStringLiteral("GLOSA"), QStringLiteral("U0001")});
    }
    static long long ordenes(const QString& puesto) {
        return contar(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE idpuesto = ?"), {puesto});
    }
};

// Every row of tables E and W, and one other combination of each: the line-by-line build,
// gen_generar_recmensual and the pending run's block of all those stalls give the same lines,
// amounts and links.
TEST_F(Servidor, LasTresConstruccionesCobranLoMismoPorCadaRegla) {
    const datos::Generales g;
    QStringList bloque;
    for (const auto& r : reglas()) {
        SCOPED_TRACE(r.caso);
        const QString puesto = QString::fromLatin1(r.id_puesto);
        {
            conexion::Ambito a;
            ASSERT_EQ(linea_a_linea(a.cn(), puesto, QStringLiteral("I0000001")), 1) << msg().textos().join(u'\n').toStdString();
        }
        const QString programa = lineas(puesto, QStringLiteral("202607"));
        EXPECT_EQ(programa.toStdString(), r.lineas);
        if (r.luz[0]) {
            EXPECT_EQ(leer(QStringLiteral("SELECT d.id_medluz FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = "
                                          "d.id_cabecera WHERE c.idpuesto = ? AND d.id_medluz <> ''"), {puesto}).texto(),
                      leer(QStringLiteral("SELECT id_registro FROM gen_consumo_electrico WHERE id_puesto = ?"), {puesto}).texto());
        }
        ASSERT_GT(g.eliminar_orden_cobro(puesto, QStringLiteral("202607")), 0);
        ASSERT_GT(g.generar_ord_cobro_mensual(puesto, QStringLiteral("202607"), QStringLiteral("U0001")), 0);
        EXPECT_EQ(lineas(puesto, QStringLiteral("202607")), programa);
        ASSERT_GT(g.eliminar_orden_cobro(puesto, QStringLiteral("202607")), 0);
        bloque << puesto;
    }
    const auto hechas = g.generar_ord_cobro_mensual_lote(bloque, QStringLiteral("202607"), QStringLiteral("U0001"));
    ASSERT_TRUE(hechas);
    EXPECT_EQ(*hechas, bloque.size());
    for (const auto& r : reglas()) {
        SCOPED_TRACE(std::string("bloque: ") + r.caso);
        const QString puesto = QString::fromLatin1(r.id_puesto);
        EXPECT_EQ(lineas(puesto, QStringLiteral("202607")).toStdString(), r.lineas);
        EXPECT_EQ(leer(QStringLiteral("SELECT c.id_persona FROM ope_recmens_puesto o JOIN cja_recibo_cab c ON c.id_registro = "
                                      "o.id_recibo WHERE o.id_puesto = ? AND o.id_periodo = '202607'"), {puesto}).texto(),
                  QStringLiteral("I0000001"));
        if (r.luz[0]) {
            EXPECT_EQ(leer(QStringLiteral("SELECT d.id_medluz FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = "
                                          "d.id_cabecera WHERE c.idpuesto = ? AND d.id_medluz <> ''"), {puesto}).texto(),
                      leer(QStringLiteral("SELECT id_registro FROM gen_consumo_electrico WHERE id_puesto = ?"), {puesto}).texto());
        }
        if (r.agua[0]) {
            EXPECT_EQ(leer(QStringLiteral("SELECT d.id_medagua FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = "
                                          "d.id_cabecera WHERE c.idpuesto = ? AND d.id_medagua <> ''"), {puesto}).texto(),
                      leer(QStringLiteral("SELECT id_registro FROM gen_consumo_agua WHERE id_puesto = ?"), {puesto}).texto());
        }
    }
}

// The member's stall of three units: the member lines, its reading, the fixed water charge and
// the rental, in that order; the header is their sum and the control row names it. Held under a
// rental link, the same stall has no member lines.
TEST_F(Servidor, LaOrdenDelSocioYLaDelInquilino) {
    struct Caso {
        const char* caso;
        const char* tipo;
        const char* lineas;
        const char* total;
    };
    const Caso casos[] = {
        {"socio", "S", "0009=12.00 0013=3.00 0012=12.00 0005=27.35@L 0011=7.50 0014=18.00@M", "79.85"},
        {"alquiler", "A", "0005=27.35@L 0011=7.50 0014=18.00@M", "52.85"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        sentencia(QStringLiteral("UPDATE gen_socio_puesto SET tipo = ? WHERE id_registro = '0000000001'"),
                  {QString::fromLatin1(c.tipo)});
        for (const int via : {0, 1, 2}) {
            SCOPED_TRACE(via == 2 ? "bloque" : via == 1 ? "gen_generar_recmensual" : "línea a línea");
            if (via == 2) {
                ASSERT_EQ(datos::Generales().generar_ord_cobro_mensual_lote({"00001"}, "202607", "U0001"), 1);
            } else if (via == 1) {
                ASSERT_GT(datos::Generales().generar_ord_cobro_mensual("00001", "202607", "U0001"), 0);
            } else {
                conexion::Ambito a;
                ASSERT_EQ(linea_a_linea(a.cn(), "00001", "S0000001"), 1);
            }
            EXPECT_EQ(lineas("00001", "202607").toStdString(), c.lineas);
            const QString cab =
                leer("SELECT id_recibo FROM ope_recmens_puesto WHERE id_puesto = '00001' AND id_periodo = '202607'").texto();
            EXPECT_EQ(leer("SELECT monto FROM cja_recibo_cab WHERE id_registro = ?", {cab}).numero().texto(2), c.total);
            EXPECT_EQ(leer("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?", {cab}).numero().texto(2), c.total);
            EXPECT_EQ(leer("SELECT fvencimiento FROM cja_recibo_cab WHERE id_registro = ?", {cab}).fecha(), QDate(2026, 7, 31));
            ASSERT_GT(datos::Generales().eliminar_orden_cobro("00001", "202607"), 0);
        }
    }
}

// A working meter without its reading, a stall that is not active, an order already there: the
// server refuses with its text and writes nothing, the series keeps its number.
TEST_F(Servidor, LosRechazosDelServidorNoEscribenNada) {
    struct Caso {
        const char* caso;
        const char* preparar;
        const char* puesto;
        const char* texto;
    };
    const Caso casos[] = {
        {"falta la lectura de luz", "DELETE FROM gen_consumo_electrico WHERE id_puesto = '00101'", "00101",
         "Falta registrar la medida de luz del periodo"},
        {"falta la lectura de agua", "DELETE FROM gen_consumo_agua WHERE id_puesto = '00107'", "00107",
         "Falta registrar la medida de agua del periodo"},
        {"puesto inactivo", "UPDATE gen_puestos SET estado = 0 WHERE id_puesto = '00103'", "00103",
         "El puesto no existe o no está activo"},
        {"sin cargos", "UPDATE cja_seteo_conceptos SET estado = 0 WHERE id_concepto = '0010'", "00104",
         "El puesto no tiene cargos en el periodo"},
    };
    const long long serie = leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        sentencia(QString::fromUtf8(c.preparar));
        conexion::Ambito a;
        EXPECT_EQ(linea_a_linea(a.cn(), c.puesto, "I0000001"), 0);
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(ordenes(c.puesto), 0);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto = ?", {c.puesto}), 0);
    }
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), serie);
    {
        conexion::Ambito a;
        ASSERT_EQ(linea_a_linea(a.cn(), "00109", "I0000001"), 1);
        EXPECT_EQ(linea_a_linea(a.cn(), "00109", "I0000001"), 0);
    }
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("El puesto ya tiene orden de cobro mensual en el periodo"));
    EXPECT_EQ(ordenes("00109"), 1);
}

// A block the server refuses at its k-th stall: the stalls before it are built, in the order sent
// (their numbers follow that order), none after it, and the refusal is reported as the gateway
// reports a refused call.
TEST_F(Servidor, UnBloqueSeDetieneEnElPrimerPuestoRechazado) {
    struct Caso {
        const char* caso;
        const char* preparar;
        QStringList bloque;
        int hechas;
        const char* texto;
    };
    const Caso casos[] = {
        {"ninguno rechazado", "", {"00109", "00103", "00104"}, 3, ""},
        {"el primero sin lectura", "DELETE FROM gen_consumo_electrico WHERE id_puesto = '00101'", {"00101", "00103"}, 0,
         "Falta registrar la medida de luz del periodo"},
        {"el tercero sin cargos", "UPDATE cja_seteo_conceptos SET estado = 0 WHERE id_concepto = '0011'",
         {"00103", "00104", "00109", "00112"}, 2, "El puesto no tiene cargos en el periodo"},
        {"el segundo sin responsable", "", {"00103", "00201", "00104"}, 1, "El puesto no tiene responsable"},
        {"el segundo inactivo", "UPDATE gen_puestos SET estado = 0 WHERE id_puesto = '00104'", {"00103", "00104", "00109"},
         1, "El puesto no existe o no está activo"},
        {"el segundo ya tiene orden", "INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, "
         "id_recibo) VALUES ('X000000001', '202607', 'I0000001', '00104', '')", {"00103", "00104", "00109"}, 1,
         "El puesto ya tiene orden de cobro mensual en el periodo"},
        {"un puesto dos veces", "", {"00103", "00109", "00103", "00104"}, 2,
         "El puesto ya tiene orden de cobro mensual en el periodo"},
    };
    const datos::Generales g;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        reponer_estado();
        if (*c.preparar) {
            ASSERT_GE(sentencia(QString::fromUtf8(c.preparar)), 0);
        }
        const long long serie = leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
        msg().limpiar();
        EXPECT_EQ(g.generar_ord_cobro_mensual_lote(c.bloque, "202607", "U0001"), c.hechas);
        if (*c.texto) {
            EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
            EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(c.texto));
            EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No se ha podido ejecuta el comando\n") + QString::fromUtf8(c.texto)});
        } else {
            EXPECT_TRUE(msg().textos().isEmpty());
        }
        for (int i = 0; i < c.bloque.size(); ++i) {
            SCOPED_TRACE(c.bloque[i].toStdString());
            const QString correlativo = leer("SELECT c.correlativo FROM cja_recibo_cab c JOIN ope_recmens_puesto o ON "
                                             "o.id_recibo = c.id_registro WHERE o.id_puesto = ? AND o.id_periodo = '202607'",
                                             {c.bloque[i]}).texto();
            if (i < c.hechas) {
                EXPECT_EQ(correlativo, QString::number(serie + 1 + i).rightJustified(8, u'0'));
            } else if (c.bloque.indexOf(c.bloque[i]) == i) {
                EXPECT_EQ(ordenes(c.bloque[i]), 0);
            }
        }
        EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), serie + c.hechas);
    }
}

// Two workstations send overlapping blocks at once, in opposite orders: no deadlock, one order
// per stall; the block that waited finds the other's orders and stops at the first of them.
TEST_F(Servidor, DosBloquesQueSeCruzanDanUnaOrdenPorPuesto) {
    QStringList puestos;
    for (const auto& r : reglas()) puestos << QString::fromLatin1(r.id_puesto);
    QStringList al_reves = puestos;
    std::reverse(al_reves.begin(), al_reves.end());
    const QStringList bloques[2] = {puestos.mid(0, 9), al_reves.mid(0, 9)};
    std::optional<zv::Cursor> filas[2];
    QString fallos[2];
    zv::prueba::en_estaciones(2, [&](int n, conexion::MySql& cn) {
        conexion::Ambito a(cn);
        filas[n] = gestor_bd::consultar(cn, QStringLiteral("CALL gen_generar_recmensual_lote(?, ?, ?)"),
                                        {QStringLiteral("[\"%1\"]").arg(bloques[n].join(QStringLiteral("\",\""))),
                                         QStringLiteral("202607"), QStringLiteral("U0001")});
        if (!filas[n]) fallos[n] = gestor_bd::ultimo_fallo().texto;
    });
    // Whichever goes first builds its nine; the other builds the three before the first shared stall.
    long long hechas = 0;
    int detenidos = 0;
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(filas[n]) << fallos[n].toStdString();
        ASSERT_EQ(filas[n]->num_filas(), 1);
        hechas += filas[n]->valor(0, "generadas").entero();
        if (filas[n]->valor(0, "generadas").entero() < bloques[n].size()) {
            ++detenidos;
            EXPECT_EQ(filas[n]->valor(0, "generadas").entero(), 3);
            EXPECT_EQ(filas[n]->valor(0, "mensaje").texto(),
                      QStringLiteral("El puesto ya tiene orden de cobro mensual en el periodo"));
        }
    }
    EXPECT_EQ(detenidos, 1);
    EXPECT_EQ(hechas, 12);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_periodo = '202607'"), hechas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE id_periodo = '202607'"), hechas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM (SELECT id_puesto FROM ope_recmens_puesto WHERE id_periodo = '202607' "
                     "GROUP BY id_puesto HAVING COUNT(*) > 1) d"),
              0);
}

// An emission date in the following month: the order and its control row are of the chosen
// period, with that period's due date.
TEST_F(Servidor, LaFechaDeEmisionNoCambiaElPeriodo) {
    {
        conexion::Ambito a;
        ASSERT_EQ(linea_a_linea(a.cn(), "00103", "I0000001", QDate(2026, 8, 3)), 1);
    }
    const QString cab = leer("SELECT id_recibo FROM ope_recmens_puesto WHERE id_puesto = '00103' AND id_periodo = '202607'").texto();
    ASSERT_FALSE(cab.isEmpty());
    EXPECT_EQ(leer("SELECT id_periodo FROM cja_recibo_cab WHERE id_registro = ?", {cab}).texto(), QStringLiteral("202607"));
    EXPECT_EQ(leer("SELECT fecemision FROM cja_recibo_cab WHERE id_registro = ?", {cab}).fecha(), QDate(2026, 8, 3));
    EXPECT_EQ(leer("SELECT fvencimiento FROM cja_recibo_cab WHERE id_registro = ?", {cab}).fecha(), QDate(2026, 7, 31));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto = '00103' AND id_periodo = '202608'"), 0);
    EXPECT_EQ(leer("SELECT MIN(id_periodo) FROM cja_recibo_det WHERE id_cabecera = ?", {cab}).texto(), QStringLiteral("202607"));
}

// Eight workstations build the same stall and period at once: one order, one control row.
TEST_F(Servidor, OchoEstacionesFacturanElPuestoUnaSolaVez) {
    int hechos[8] = {};
    QString textos[8];
    zv::prueba::en_estaciones(8, [&](int n, conexion::MySql& cn) {
        hechos[n] = linea_a_linea(cn, "00001", "S0000001");
        if (!hechos[n]) textos[n] = gestor_bd::ultimo_fallo().texto;
    });
    int total = 0;
    for (int n = 0; n < 8; ++n) {
        total += hechos[n];
        if (!hechos[n]) {
            EXPECT_EQ(textos[n], QStringLiteral("El puesto ya tiene orden de cobro mensual en el periodo"));
        }
    }
    EXPECT_EQ(total, 1);
    EXPECT_EQ(ordenes("00001"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto = '00001'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera "
                     "WHERE c.idpuesto = '00001'"),
              6);
}

// A build that fails after its first line leaves no line, header or control row.
TEST_F(Servidor, UnaConstruccionQueFallaNoDejaNada) {
    ASSERT_GE(sentencia("CREATE TRIGGER zp_falla_segunda_linea BEFORE INSERT ON cja_recibo_det FOR EACH ROW "
                        "BEGIN IF EXISTS (SELECT 1 FROM cja_recibo_det WHERE id_cabecera = NEW.id_cabecera) THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; END"),
              0);
    const datos::Generales g;
    {
        conexion::Ambito a;
        EXPECT_EQ(linea_a_linea(a.cn(), "00001", "S0000001"), 0);
    }
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("falla de prueba"));
    EXPECT_EQ(g.generar_ord_cobro_mensual("00001", "202607", "U0001"), 0);
    // In a block, the stalls before the failing one go too.
    const long long serie = leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
    EXPECT_EQ(g.generar_ord_cobro_mensual_lote({"00103", "00109", "00001", "00104"}, "202607", "U0001"), std::nullopt);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("falla de prueba"));
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), serie);
    sentencia("DROP TRIGGER zp_falla_segunda_linea");
    EXPECT_EQ(ordenes("00001"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto"), 0);
}

// A surcharged order is not deleted, even unpaid.
TEST_F(Servidor, UnaOrdenConRecargoNoSeElimina) {
    const datos::Generales g;
    ASSERT_GT(g.generar_ord_cobro_mensual("00103", "202607", "U0001"), 0);
    sentencia("UPDATE cja_recibo_cab SET castigado = 1 WHERE idpuesto = '00103'");
    EXPECT_EQ(g.eliminar_orden_cobro("00103", "202607"), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto,
              QStringLiteral("Este Orden de Cobro cuenta con recargo por pago a destiempo, no es posible eliminarla"));
    EXPECT_EQ(ordenes("00103"), 1);
}

// The data service's methods: procedure, arguments and the columns the screens rely on.
TEST_F(Servidor, LosMetodosDeOCobros) {
    const datos::OCobros oc;
    ASSERT_GT(datos::Generales().generar_ord_cobro_mensual("00103", "202607", "U0001"), 0);
    const auto lista = oc.puestos_ordenes_x_periodo("202607");
    ASSERT_TRUE(lista);
    EXPECT_EQ(zv::prueba::primeras_columnas(*lista, 14),
              (QStringList{"id_puesto", "desc_puesto", "apenom_persona", "id_socio", "tipo", "generado", "id_regmedluz",
                           "id_regmedagua", "cnxelect", "medluz", "mlfunciona", "cnxagua", "medagua", "mafunciona"}));
    struct Fila {
        const char* puesto;
        const char* generado;
        const char* luz;
        const char* agua;
    };
    const Fila filas[] = {{"00103", "1", "XXXXXXXXXX", "XXXXXXXXXX"},
                          {"00101", "0", "0000000010", "XXXXXXXXXX"},
                          {"00107", "0", "XXXXXXXXXX", "0000000016"}};
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.puesto);
        const int i = lista->localizar("id_puesto", Valor(f.puesto));
        ASSERT_GE(i, 0);
        EXPECT_EQ(lista->valor(i, "generado").texto(), QString::fromLatin1(f.generado));
        EXPECT_EQ(lista->valor(i, "id_regmedluz").texto(), QString::fromLatin1(f.luz));
        EXPECT_EQ(lista->valor(i, "id_regmedagua").texto(), QString::fromLatin1(f.agua));
    }
    EXPECT_LT(lista->localizar("id_puesto", Valor("00201")), 0) << "un puesto sin responsable no se lista";

    const auto activos = oc.lista_puestos_activos();
    ASSERT_TRUE(activos);
    EXPECT_GE(activos->localizar("id_puesto", Valor("00201")), 0);
    const auto ordenes_puesto = oc.recmensual_x_puesto("00103");
    ASSERT_TRUE(ordenes_puesto);
    ASSERT_EQ(ordenes_puesto->num_filas(), 1);
    EXPECT_EQ(ordenes_puesto->valor(0, "id_periodo").texto(), QStringLiteral("202607"));
    EXPECT_EQ(ordenes_puesto->valor(0, "monto").numero().texto(2), QStringLiteral("25.00"));

    struct Medida {
        const char* tipo;
        const char* puesto;
        const char* periodo;
        std::optional<QString> id;
    };
    const Medida medidas[] = {{"E", "00101", "202607", QStringLiteral("0000000010")},
                              {"E", "00101", "202606", QStringLiteral("XXXXXXXXXX")},
                              {"A", "00107", "202607", QStringLiteral("0000000016")},
                              {"A", "00101", "202607", QStringLiteral("XXXXXXXXXX")},
                              {"Z", "00101", "202607", std::nullopt}};
    for (const Medida& m : medidas) {
        SCOPED_TRACE(std::string(m.tipo) + m.puesto + m.periodo);
        EXPECT_EQ(oc.obtener_id_medida(m.tipo, m.puesto, m.periodo), m.id);
    }
}

// The server's stall list reports a meter as working only where the build needs its reading.
TEST_F(Servidor, LaListaDelServidorMarcaSoloLosMedidoresQueSeLeen) {
    const auto c = datos::Generales().puestos_puesto_recibo_x_periodo("202607");
    ASSERT_TRUE(c);
    struct Fila {
        const char* puesto;
        int luz;
        int agua;
    };
    const Fila filas[] = {{"00101", 1, 0}, {"00104", 0, 0}, {"00106", 0, 0}, {"00107", 0, 1}, {"00112", 0, 0}};
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.puesto);
        const int i = c->localizar("id_puesto", Valor(f.puesto));
        ASSERT_GE(i, 0);
        EXPECT_EQ(c->valor(i, "mlfunciona").entero(), f.luz);
        EXPECT_EQ(c->valor(i, "mafunciona").entero(), f.agua);
    }
}

}  // namespace
