// The day's exchange rate against a loopback lookup: stored once per day with the lookup's rates
// and the user, nothing for an answer without rates, a day stored meanwhile by another
// workstation kept without a message; the browser by period; the month filled afterwards.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>

#include "accounting/contabilidad.h"
#include "accounting/pantallas.h"
#include "accounting/tcambio.h"
#include "contabilidad_prueba.h"
#include "zentavo/tareas_inicio.h"

namespace {

using namespace accounting;
using zv::Valor;

// Stands in for the exchange-rate service: answers every date with the same body and records
// the dates asked; `al_pedir` runs before the answer leaves.
class Tasas {
public:
    // The server listens on its own thread, and the constructor returns once it is running, so a
    // test can send its first request straight away.
    Tasas() {
        srv_.Get("/v2/sunat/tipo-cambio", [this](const httplib::Request& q, httplib::Response& r) {
            std::function<void()> antes;
            {
                // The lock covers the body, the status, the list of dates and the hook, which the
                // test's thread changes while the server's thread reads them. It is released
                // before the hook runs, so a hook may itself call responder or fechas without
                // blocking on the same mutex.
                std::lock_guard<std::mutex> l(m_);
                fechas_.push_back(QString::fromStdString(q.get_param_value("date")));
                r.status = estado_;
                r.set_content(cuerpo_, "application/json");
                // Taking the hook out leaves an empty one behind: it runs for one request, and
                // later requests are answered without it until al_pedir sets another.
                antes = std::exchange(al_pedir_, {});
            }
            if (antes) antes();
        });
        // Binding comes before the thread starts, so the port the system picked is already known
        // when base() builds the address.
        puerto_ = srv_.bind_to_any_port("127.0.0.1");
        hilo_ = std::thread([this] { srv_.listen_after_bind(); });
        while (!srv_.is_running()) std::this_thread::yield();
    }
    ~Tasas() {
        // Stopping makes the listen call return, which lets the join finish. Destroying a thread
        // that is still joinable would end the whole test program.
        srv_.stop();
        hilo_.join();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(puerto_); }
    void responder(int estado, std::string cuerpo) {
        std::lock_guard<std::mutex> l(m_);
        estado_ = estado;
        cuerpo_ = std::move(cuerpo);
    }
    void al_pedir(std::function<void()> f) {
        std::lock_guard<std::mutex> l(m_);
        al_pedir_ = std::move(f);
    }
    QStringList fechas() {
        std::lock_guard<std::mutex> l(m_);
        return fechas_;
    }
    // Points the lookup's address at this server. The handler reads nothing but the date
    // parameter, so the token's text does not change the answer.
    datos::Apis apis() const {
        datos::AjustesApis a;
        a.base_tcambio = base();
        a.token_tcambio = QStringLiteral("Bearer t");
        return datos::Apis(a, QString());
    }

private:
    httplib::Server srv_;
    int puerto_ = 0;
    std::thread hilo_;
    std::mutex m_;
    int estado_ = 200;
    // Three decimals on purpose: the stored row reads back as 3.7120 and 3.7190, which shows that
    // nothing was rounded to two.
    std::string cuerpo_ = R"({"precioCompra":3.712,"precioVenta":3.719})";
    std::function<void()> al_pedir_;
    QStringList fechas_;
};

class TipoCambio : public accounting::prueba::BaseContabilidad {
protected:
    void SetUp() override {
        BaseContabilidad::SetUp();
        // The user the rates are stored under: U0001 is what the tests expect in user_registra for
        // rows that come from the lookup.
        auto u = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        zv::ctx().ouser = u;
    }
    // The context is shared by the whole process, so the user is taken out again after each test.
    void TearDown() override { zv::ctx().ouser.reset(); }
    static long long filas(const QString& idfecha) {
        return leer(QStringLiteral("SELECT COUNT(*) FROM ctb_tcambio WHERE idfecha = ?"), {Valor(idfecha)}).entero();
    }
    static QString fila(const QString& idfecha) {
        // One text per row makes a single comparison cover date, both rates and user. CONCAT_WS
        // skips nulls, so a null column shortens the text and the comparison fails.
        return leer(QStringLiteral("SELECT CONCAT_WS('|', fecha, compra, venta, user_registra) FROM ctb_tcambio "
                                   "WHERE idfecha = ?"),
                    {Valor(idfecha)})
            .texto();
    }
    // What another workstation stores through the same procedure.
    static void otra_estacion_guarda(const QDate& d) {
        zv::Registro r(QStringLiteral("ctb_tcambio"));
        // The key is the date without separators: 28 July 2026 gives "20260728", the form that
        // filas and fila search by.
        r.set(QStringLiteral("idfecha"), d.toString(QStringLiteral("yyyyMMdd")));
        r.set(QStringLiteral("fecha"), d);
        // Rates and user differ from those of the lookup, so a test can tell whose row survived.
        r.set(QStringLiteral("compra"), QStringLiteral("3.5"));
        r.set(QStringLiteral("venta"), QStringLiteral("3.6"));
        r.set(QStringLiteral("user_registra"), QStringLiteral("U0002"));
        EXPECT_GT(datos::Contabilidad().tc_insertar(r), 0);
    }
};

TEST_F(TipoCambio, ElPrimerInicioDelDiaGuardaUnaFilaYLosSiguientesNada) {
    Tasas s;
    auto apis = s.apis();
    const QDate d(2026, 7, 27);
    act_tcambio(d, apis);
    EXPECT_EQ(fila(QStringLiteral("20260727")), QStringLiteral("2026-07-27|3.7120|3.7190|U0001"));
    EXPECT_EQ(s.fechas(), QStringList{QStringLiteral("2026-07-27")});

    // Later starts find the row and do not ask the lookup again, even with other rates on offer.
    s.responder(200, R"({"precioCompra":9.1,"precioVenta":9.2})");
    act_tcambio(d, apis);
    act_tcambio(d, apis);
    EXPECT_EQ(filas(QStringLiteral("20260727")), 1);
    EXPECT_EQ(fila(QStringLiteral("20260727")), QStringLiteral("2026-07-27|3.7120|3.7190|U0001"));
    // The row count alone would not prove this, since a second insert for the same day could also
    // leave one row. The list of dates shows that no second request went out.
    EXPECT_EQ(s.fechas().size(), 1);
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(TipoCambio, UnDiaGuardadoPorOtraEstacionEntreTantoSeConservaSinMensaje) {
    Tasas s;
    auto apis = s.apis();
    const QDate d(2026, 7, 28);
    // Both workstations found no row; the other one stores first, while ours waits for the lookup.
    s.al_pedir([d] { otra_estacion_guarda(d); });
    // Order of events: no row is found, the lookup is asked, the hook stores 3.5 and 3.6 for
    // U0002, and then the answer with 3.712 and 3.719 arrives too late to be kept.
    act_tcambio(d, apis);
    EXPECT_EQ(filas(QStringLiteral("20260728")), 1);
    EXPECT_EQ(fila(QStringLiteral("20260728")), QStringLiteral("2026-07-28|3.5000|3.6000|U0002"));
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
}

TEST_F(TipoCambio, UnaRespuestaSinLasDosTasasNoGuardaNadaNiAvisa) {
    // The error 500 case carries two good rates, so it is the status that must reject it. The zero
    // case has a number in both places, so being numeric is not enough.
    const struct {
        const char* caso;
        int estado;
        const char* cuerpo;
    } casos[] = {
        {"sin claves", 200, "{}"},
        {"solo compra", 200, R"({"precioCompra":3.7})"},
        {"venta vacía", 200, R"({"precioCompra":3.7,"precioVenta":""})"},
        {"no numérica", 200, R"({"precioCompra":"N/D","precioVenta":3.7})"},
        {"cero", 200, R"({"precioCompra":0,"precioVenta":3.7})"},
        {"error del servicio", 500, R"({"precioCompra":3.7,"precioVenta":3.8})"},
        {"cuerpo vacío", 200, ""},
    };
    Tasas s;
    auto apis = s.apis();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        s.responder(c.estado, c.cuerpo);
        // The same day serves all the cases because none may leave a row. If one did, the next
        // start would find it and not ask, and the count of requests at the end would fall short.
        act_tcambio(QDate(2026, 7, 29), apis);
        EXPECT_EQ(filas(QStringLiteral("20260729")), 0);
        EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
    }
    // The next start asks again.
    EXPECT_EQ(s.fechas().size(), static_cast<qsizetype>(std::size(casos)));
}

TEST_F(TipoCambio, ElMesSeLlenaSoloEnLosDiasSinFila) {
    Tasas s;
    otra_estacion_guarda(QDate(2025, 1, 5));
    otra_estacion_guarda(QDate(2025, 1, 20));
    // tcambio2024 takes no arguments, so the address reaches it through the environment. It is
    // removed right after the call so that later tests do not inherit it.
    qputenv("ZENTAVO_API_TCAMBIO", s.base().toUtf8());
    tcambio2024();
    qunsetenv("ZENTAVO_API_TCAMBIO");
    // 31 is the 2 days stored beforehand plus the 29 filled from the lookup.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_tcambio WHERE idfecha LIKE '202501%'")).entero(), 31);
    EXPECT_EQ(fila(QStringLiteral("20250105")), QStringLiteral("2025-01-05|3.5000|3.6000|U0002"));
    EXPECT_EQ(fila(QStringLiteral("20250120")), QStringLiteral("2025-01-20|3.5000|3.6000|U0002"));
    EXPECT_EQ(fila(QStringLiteral("20250131")), QStringLiteral("2025-01-31|3.7120|3.7190|U0001"));
    QStringList esperadas;
    for (QDate d(2025, 1, 1); d <= QDate(2025, 1, 31); d = d.addDays(1))
        if (d.day() != 5 && d.day() != 20) esperadas << d.toString(QStringLiteral("yyyy-MM-dd"));
    // Comparing whole lists checks three things at once: the two stored days were not asked, no
    // day was asked twice, and the requests went in date order.
    EXPECT_EQ(s.fechas(), esperadas);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_tcambio WHERE idfecha LIKE '202502%'")).entero(), 0);
}

TEST_F(TipoCambio, SinDireccionDelServicioElInicioNoPreguntaNiAvisa) {
    qunsetenv("ZENTAVO_API_TCAMBIO");
    // Called without the Apis argument, so the address is not supplied by the test, and the
    // variable is cleared first in case the machine running it has one set.
    act_tcambio(QDate(2026, 7, 30));
    EXPECT_EQ(filas(QStringLiteral("20260730")), 0);
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(TipoCambio, ElNavegadorListaPeriodosRecientesPrimeroYSusDiasDelUltimo) {
    // Inserted out of date order and across two months, so the order expected below has to come
    // from the browser and not from the insertion.
    for (const char* dia : {"20250801", "20250716", "20250805"}) {
        const QDate d = QDate::fromString(QString::fromLatin1(dia), QStringLiteral("yyyyMMdd"));
        ASSERT_GT(sentencia(QStringLiteral("INSERT INTO ctb_tcambio VALUES (?, ?, 3.7, 3.8, 'U0001')"),
                            {Valor(QString::fromLatin1(dia)), Valor(d)}),
                  0);
    }
    frm_tcambio f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tipo de Cambio"));
    // Reads the values held by the grid's cursor, not the text it displays. They are trimmed, so
    // padding around a month's name does not matter.
    const auto columna = [](const ui::grddatos* g, int c) {
        QStringList r;
        for (int i = 0; i < g->cursor().num_filas(); ++i) r << g->cursor().valor(i, c).texto().trimmed();
        return r;
    };
    EXPECT_EQ(columna(f.grdperiodos, 0), (QStringList{QStringLiteral("AGOSTO - 2025"), QStringLiteral("JULIO - 2025")}));
    // No period has been chosen yet: on opening, the days shown are those of the first row,
    // August. Column 3 then shows the user's full name, where the table holds U0001.
    EXPECT_EQ(columna(f.grddias, 0), (QStringList{QStringLiteral("2025-08-05"), QStringLiteral("2025-08-01")}));
    EXPECT_EQ(columna(f.grddias, 3), (QStringList{QStringLiteral("JUAN TORRES VEGA"), QStringLiteral("JUAN TORRES VEGA")}));
    // Rows count from zero, so 1 is July. Its 2025-07-15 row, with 3.551, is not inserted here: it
    // belongs to the data the fixture starts with.
    f.mostrar_periodo(1);
    EXPECT_EQ(columna(f.grddias, 0), (QStringList{QStringLiteral("2025-07-16"), QStringLiteral("2025-07-15")}));
    EXPECT_EQ(columna(f.grddias, 1), (QStringList{QStringLiteral("3.7"), QStringLiteral("3.551")}));
    // Shown as stored, not cut to two decimals.
    EXPECT_EQ(f.grddias->modelo().texto(1, 1), QStringLiteral("3.5510"));
    EXPECT_EQ(f.grddias->modelo().texto(1, 2), QStringLiteral("3.5590"));
}

TEST_F(TipoCambio, ElTrabajoDelDiaOcupaSuLugar) {
    // The list of start tasks is global. Emptying it first means that a task found below was
    // registered by this call, and emptying it at the end leaves nothing for other tests.
    zv::inicio::limpiar();
    accounting::registrar_pantallas();
    const auto t = zv::inicio::tareas();
    const auto it = std::find_if(t.begin(), t.end(), [](const auto& x) { return x.nombre == QLatin1String("act_tcambio"); });
    // Must stop the test here: the next line reads through the iterator, which is not valid at the
    // end of the list.
    ASSERT_NE(it, t.end());
    EXPECT_EQ(it->orden, zv::inicio::orden_tcambio);
    zv::inicio::limpiar();
}

}  // namespace
