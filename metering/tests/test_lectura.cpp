// The rules of a reading as a table of cases, against the test database: what one save stores for
// a new reading, a meter change, an update re-priced at the tariff in force, an update that keeps
// the stored date, user and link, and a table rental; and which services a stall takes.
#include <gtest/gtest.h>

#include "metering/lectura.h"
#include "metering_prueba.h"

namespace {

using metering::Alquiler;
using metering::Lectura;
using metering::Servicio;
using metering::Variante;
using zv::Decimal;
using zv::Valor;

class ReglasLectura : public metering::prueba::BaseMedidas {};

Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

Variante variante(bool redondea, bool carga, bool conserva) {
    Variante v;
    v.redondea = redondea;
    v.carga_guardado = carga;
    v.conserva_guardado = conserva;
    return v;
}

TEST_F(ReglasLectura, LoQueGuardaUnaLectura) {
    struct Caso {
        const char* caso;
        Servicio servicio;
        Lectura lectura;
        Variante variante;
        int cambio;
        Decimal anterior, consumo, tarifa, monto;
        const char* usuario;
        QDate fecha;
        const char* enlace;
    };
    const QDate hoy(2026, 7, 27), junio(2026, 6, 28);
    const std::vector<Caso> casos = {
        {"una lectura nueva toma la tarifa vigente", Servicio::Luz,
         {"", "00003", "202601", false, Decimal(0), Decimal(250), hoy}, variante(true, true, false),
         0, Decimal(0), Decimal(250), d("0.664"), d("166"), "US002", hoy, ""},
        {"el cambio de medidor deja la anterior en 0", Servicio::Luz,
         {"", "00003", "202602", true, Decimal(150), Decimal(150), hoy}, variante(true, true, false),
         1, Decimal(0), Decimal(150), d("0.664"), d("99.6"), "US002", hoy, ""},
        {"grabar otra vez reprecia a la tarifa del momento", Servicio::Luz,
         {"L000000002", "00001", "202606", false, Decimal(100), Decimal(150), hoy}, variante(true, true, false),
         0, Decimal(100), Decimal(50), d("0.664"), d("33.2"), "US002", hoy, ""},
        {"la pantalla que conserva deja fecha, usuario y enlace", Servicio::Agua,
         {"W000000003", "00002", "202606", false, Decimal(5), Decimal(12), hoy}, variante(false, true, true),
         0, Decimal(5), Decimal(7), d("2.5"), d("17.5"), "US001", junio, ""},
        {"la pantalla que escribe entero no lee lo guardado", Servicio::Agua,
         {"W000000004", "00004", "202606", false, d("1000"), d("1300.5"), hoy}, variante(false, false, false),
         0, Decimal(1000), d("300.5"), d("2.5"), d("751.25"), "US002", hoy, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const metering::Grabacion g = metering::grabar_lectura(c.servicio, c.lectura, c.variante);
        ASSERT_GT(g.resultado, 0) << msg().textos().join(u'\n').toStdString();
        const QString id = g.registro.get("id_registro").texto();
        if (c.lectura.id_registro.isEmpty()) {
            EXPECT_EQ(id.size(), 10);
        } else {
            EXPECT_EQ(id, c.lectura.id_registro);
        }
        const QString tabla = metering::datos_servicio(c.servicio).tabla;
        auto col = [&](const char* columna) {
            return leer(QStringLiteral("SELECT %1 FROM %2 WHERE id_registro = ?").arg(QString::fromLatin1(columna), tabla),
                        {id});
        };
        EXPECT_EQ(col("cambio_medidor").entero(), c.cambio);
        EXPECT_EQ(col("med_anterior").numero(), c.anterior);
        EXPECT_EQ(col("medida").numero(), c.lectura.medida);
        EXPECT_EQ(col("calc_consumo").numero(), c.consumo);
        EXPECT_EQ(col("monto_tarif").numero(), c.tarifa);
        EXPECT_EQ(col("monto_facturar").numero(), c.monto);
        EXPECT_EQ(col("id_userreg").texto(), QString::fromLatin1(c.usuario));
        EXPECT_EQ(col("fec_medida").fecha(), c.fecha);
        EXPECT_EQ(col("id_detrec").texto(), QString::fromLatin1(c.enlace));
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_puesto = ? AND id_periodo = ?").arg(tabla),
                       {c.lectura.id_puesto, c.lectura.id_periodo}).entero(), 1);
    }
}

TEST_F(ReglasLectura, UnAlquilerEsTarifaPorMesasPorDias) {
    Alquiler a;
    a.id_puesto = "00003";
    a.id_periodo = "202601";
    a.mesas = 4;
    a.dias = 5;
    const auto nuevo = metering::grabar_alquiler(a, variante(true, true, false));
    ASSERT_GT(nuevo.resultado, 0);
    const Valor id = nuevo.registro.get("id_registro");
    EXPECT_EQ(leer("SELECT monto_calculo FROM gen_consumo_alquiler_mesas WHERE id_registro = ?", {id}).numero(), 40);
    EXPECT_EQ(leer("SELECT id_perfactura FROM gen_consumo_alquiler_mesas WHERE id_registro = ?", {id}).texto(), "202601");
    EXPECT_EQ(leer("SELECT desde FROM gen_consumo_alquiler_mesas WHERE id_registro = ?", {id}).fecha(), QDate(1900, 1, 1));

    a.id_registro = id.texto();
    a.dias = 10;
    a.mesas = 3;
    ASSERT_GT(metering::grabar_alquiler(a, variante(false, false, false)).resultado, 0);
    EXPECT_EQ(leer("SELECT monto_calculo FROM gen_consumo_alquiler_mesas WHERE id_registro = ?", {id}).numero(), 60);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_consumo_alquiler_mesas WHERE id_puesto = '00003' AND id_perfactura = '202601'")
                  .entero(), 1);
}

TEST(ReglasServicio, QueServiciosTomaUnPuesto) {
    struct Caso {
        int cnx;
        const char* medidor;
        int alqmesa;
        bool luz, mesas;
    };
    const std::vector<Caso> casos = {
        {1, "MP", 0, true, false}, {1, "ME", 1, false, true}, {1, "SM", 0, false, false},
        {0, "MP", 0, false, false}, {1, "", 0, false, false}, {1, "MP ", 1, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.medidor) + " cnx " + std::to_string(c.cnx));
        zv::Registro p("gen_puestos");
        p.set("cnxelect", c.cnx);
        p.set("medluz", c.medidor);
        p.set("cnxagua", c.cnx);
        p.set("medagua", c.medidor);
        p.set("alqmesa", c.alqmesa);
        EXPECT_EQ(metering::toma_servicio(p, Servicio::Luz), c.luz);
        EXPECT_EQ(metering::toma_servicio(p, Servicio::Agua), c.luz);
        EXPECT_EQ(metering::toma_servicio(p, Servicio::Mesas), c.mesas);
    }
}

}  // namespace
