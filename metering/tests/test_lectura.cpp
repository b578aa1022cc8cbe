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

// The empty derivation gives these cases a suite name of their own, so they can be run apart from
// the other suites built on BaseMedidas.
class ReglasLectura : public metering::prueba::BaseMedidas {};

// Takes the number as text so that 0.664 is exact and does not arrive as the nearest double. The
// result is dereferenced without a check, so the literal must be one that desde_texto can read.
Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Sets three switches by position. conserva_anterior keeps its default, so a case that needs it
// sets the field by hand.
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
        // Expected med_anterior, calc_consumo, monto_tarif and monto_facturar, in that order. The
        // measure has no field here because it is compared with the one in the reading itself.
        Decimal anterior, consumo, tarifa, monto;
        const char* usuario;
        QDate fecha;
        const char* enlace;
    };
    const QDate hoy(2026, 7, 27), junio(2026, 6, 28);
    // The amount is (measure - previous) x tariff: 150 - 100 = 50 units at 0.664 give 33.2, and
    // 1300.5 - 1000 = 300.5 at 2.5 give 751.25. After a meter change the previous value counts as
    // 0 although 150 is handed in, so all 150 units are charged: 99.6. Each case has a stall and
    // period of its own, because the rows stay in the shared table while the loop runs.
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
        // An empty identifier asks for a new row, and the record that comes back is how the test
        // learns which one was drawn. A given identifier must come back unchanged, or the checks
        // below would read another row.
        if (c.lectura.id_registro.isEmpty()) {
            EXPECT_EQ(id.size(), 10);
        } else {
            EXPECT_EQ(id, c.lectura.id_registro);
        }
        const QString tabla = metering::datos_servicio(c.servicio).tabla;
        // Table and column names cannot be bound as parameters, so they are spliced into the text;
        // the identifier is bound.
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
        // An update that inserted a second row could still pass the column checks above; the count
        // for the stall and period catches it.
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_puesto = ? AND id_periodo = ?").arg(tabla),
                       {c.lectura.id_puesto, c.lectura.id_periodo}).entero(), 1);
    }
}

// A reading a build stamped after the screen listed it unbilled is refused by every writer of
// readings, whatever the screen's variant: its values and its mark stay as the build left them.
TEST_F(ReglasLectura, UnaLecturaSelladaDespuesDeListarlaNoSeReescribe) {
    struct Caso {
        const char* caso;
        Variante variante;
        bool hoja;  // written through the sheet's block instead of one save
    };
    Variante entera;
    entera.redondea = false;
    entera.carga_guardado = false;
    Variante anterior;
    anterior.conserva_anterior = true;
    const Caso casos[] = {
        {"la pantalla de un puesto", variante(true, true, false), false},
        {"la que conserva fecha, usuario y enlace", variante(false, true, true), false},
        {"la que conserva la medida anterior", anterior, false},
        {"la que escribe entero", entera, false},
        {"la hoja del mes", entera, true},
    };
    // Joins the columns into one text so that a single comparison covers them all. id_detrec is
    // among them, so a save that kept the values but dropped the mark would show as well.
    const QString sql = QStringLiteral("SELECT CONCAT_WS('|', medida, calc_consumo, monto_facturar, id_userreg, id_detrec)"
                                       " FROM gen_consumo_agua WHERE id_registro = 'W000000003'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        msg().limpiar();
        // Puts the mark on the row as a build would between the screen's listing and its save.
        // Exactly one row must change, or the case would go on against an unmarked reading.
        ASSERT_EQ(sentencia(QStringLiteral("UPDATE gen_consumo_agua SET id_detrec = 'D000000009' WHERE id_registro = 'W000000003'")),
                  1);
        const QString antes = leer(sql).texto();
        // The reading itself says nothing of the mark, as on a screen that listed the row before
        // it was billed. A save that went through would leave 40 in medida and so differ from the
        // text taken above.
        const Lectura l{"W000000003", "00002", "202606", false, Decimal(5), Decimal(40), QDate(2026, 7, 27)};
        int r = 0;
        if (c.hoja) {
            metering::GrabadorLecturas g(Servicio::Agua, c.variante);
            r = g.grabar(l);
        } else {
            r = metering::grabar_lectura(Servicio::Agua, l, c.variante).resultado;
        }
        EXPECT_EQ(r, 0);
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("La medida ya está facturada y no puede modificarse"));
        EXPECT_EQ(leer(sql).texto(), antes);
        // Takes the mark off again so that the next case starts from an unbilled row and its own
        // marking changes one row.
        ASSERT_EQ(sentencia(QStringLiteral("UPDATE gen_consumo_agua SET id_detrec = '' WHERE id_registro = 'W000000003'")), 1);
    }
}

// The first save has 4 tables x 5 days = 20 and expects 40, which puts the tariff at 2. The second
// has 3 x 10 = 30 and expects 60, so the amount must be worked out again on an update.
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

    // The same object now carries the identifier that was drawn, which turns the second save into
    // an update. The count at the end shows that no second rental was added for the stall and
    // period.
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
    // A service needs both the connection and the meter code MP: ME, SM and an empty code take
    // nothing, nor does MP with cnx 0. The trailing space in "MP " must not matter. Tables follow
    // alqmesa alone, as the ME case with alqmesa 1 shows.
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
        // Water is checked against c.luz because the record got the same connection and meter code
        // for both services.
        EXPECT_EQ(metering::toma_servicio(p, Servicio::Agua), c.luz);
        EXPECT_EQ(metering::toma_servicio(p, Servicio::Mesas), c.mesas);
    }
}

}  // namespace

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper but not the
// test that called it, which goes on with the failure recorded. Zero rows touched counts as
// success; a negative result does not.
void escribir(const QString& sql, const std::vector<Valor>& valores) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), sql, valores), 0);
}

// The sheets' one-call save stores what the row-by-row save (identifier, tariff, write) stores:
// each case is saved the old way, the row scrambled (or removed, for a new one), then saved again
// through GrabadorLecturas and compared column by column, amounts to the cent and beyond.
TEST_F(ReglasLectura, LaHojaGuardaEnUnaLlamadaLoMismoQueFilaPorFila) {
    struct Caso {
        const char* caso;
        Servicio servicio;
        Lectura lectura;
    };
    const QDate hoy(2026, 7, 27);
    // The measures are chosen to give more than two decimals: 250.35 - 40 = 210.35 at 0.664 is
    // 139.6724, and 300.55 at 2.5 is 751.375. Rounding on one path alone would show. The last case
    // hands in a null date, which both paths must treat alike.
    const std::vector<Caso> casos = {
        {"una lectura nueva de luz", Servicio::Luz, {"", "00003", "202601", false, Decimal(40), d("250.35"), hoy}},
        {"una de luz guardada, repreciada", Servicio::Luz, {"L000000002", "00001", "202606", false, Decimal(100), d("187.4"), hoy}},
        {"un cambio de medidor de agua", Servicio::Agua, {"", "00003", "202601", true, Decimal(150), Decimal(150), hoy}},
        {"una de agua guardada, con decimales", Servicio::Agua, {"W000000004", "00004", "202606", false, d("1000"), d("1300.55"), QDate()}},
    };
    Variante hoja;
    hoja.redondea = false;
    hoja.carga_guardado = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto& ds = metering::datos_servicio(c.servicio);
        // id_registro is left out of the text because a new reading gets a different identifier on
        // the second save; the other columns must match.
        auto fila = [&](const QString& id) {
            return leer(QStringLiteral("SELECT CONCAT_WS('|', id_puesto, cambio_medidor, id_periodo, med_anterior, medida, fec_medida,"
                                       " id_userreg, id_detrec, monto_tarif, calc_consumo, monto_facturar) FROM %1 WHERE id_registro = ?")
                            .arg(ds.tabla), {id}).texto();
        };
        auto contador = [&] { return leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = ?", {ds.codigo}).entero(); };
        const metering::Grabacion antes = metering::grabar_lectura(c.servicio, c.lectura, hoja);
        ASSERT_GT(antes.resultado, 0) << msg().textos().join(u'\n').toStdString();
        const QString id_antes = antes.registro.get("id_registro").texto();
        const QString esperado = fila(id_antes);
        // Without this, two rows that were both missing would compare as equal empty texts and the
        // case would pass.
        ASSERT_FALSE(esperado.isEmpty());
        if (c.lectura.id_registro.isEmpty()) {
            escribir(QStringLiteral("DELETE FROM %1 WHERE id_registro = ?").arg(ds.tabla), {id_antes});
        } else {
            // Overwrites the row with values that no case expects, such as 9 in cambio_medidor, so
            // that a column the sheet's save failed to write stays visibly wrong. The stall,
            // period and id_detrec keep their values.
            escribir(QStringLiteral("UPDATE %1 SET cambio_medidor = 9, med_anterior = 0, medida = 0, fec_medida = '2000-01-01',"
                                " id_userreg = 'X', monto_tarif = 0, calc_consumo = 0, monto_facturar = 0"
                                " WHERE id_registro = ?").arg(ds.tabla), {id_antes});
        }
        // Read after the reference save, so a number drawn there is not counted against the
        // sheet's save.
        const long long numero = contador();
        {
            metering::GrabadorLecturas g(c.servicio, hoja);
            ASSERT_EQ(g.grabar(c.lectura), 1) << msg().textos().join(u'\n').toStdString();
        }
        QString id = c.lectura.id_registro;
        if (id.isEmpty()) {
            // A fresh identifier from the server's counter, one step on.
            EXPECT_EQ(contador(), numero + 1);
            // grabar returns a number and no record, so the new identifier is found by stall and
            // period. The reference row was deleted above, which leaves one match.
            id = leer(QStringLiteral("SELECT id_registro FROM %1 WHERE id_puesto = ? AND id_periodo = ?").arg(ds.tabla),
                      {c.lectura.id_puesto, c.lectura.id_periodo}).texto();
            EXPECT_EQ(id.size(), 10);
            EXPECT_NE(id, id_antes);
        } else {
            EXPECT_EQ(contador(), numero);
        }
        EXPECT_EQ(fila(id), esperado);
    }
}

// A refused row stops nothing of the rows before it and leaves nothing of itself: a reading on an
// order is not rewritten, and a second reading of a stall's period is refused with the counter
// untouched (the row's call is one transaction). The gateway's refusal carries the server's text.
TEST_F(ReglasLectura, UnaFilaRechazadaDejaLasAnterioresYNadaDeSi) {
    Variante hoja;
    hoja.redondea = false;
    hoja.carga_guardado = false;
    const QDate hoy(2026, 7, 27);
    auto contador = [] { return leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'OPE01'").entero(); };
    metering::GrabadorLecturas g(Servicio::Luz, hoja);
    ASSERT_EQ(g.grabar({"", "00003", "202601", false, Decimal(0), Decimal(10), hoy}), 1);
    const auto facturada = leer("SELECT CONCAT_WS('|', medida, monto_facturar) FROM gen_consumo_electrico"
                                " WHERE id_registro = 'L000000001'").texto();
    EXPECT_EQ(g.grabar({"L000000001", "00001", "202605", false, Decimal(0), Decimal(999), hoy}), 0);
    // 45000 is the SQLSTATE for a condition raised by SIGNAL in a stored routine, which tells this
    // refusal from one raised by a key or a lost connection.
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000")) << gestor_bd::ultimo_fallo().texto.toStdString();
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("La medida ya está facturada y no puede modificarse"));
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', medida, monto_facturar) FROM gen_consumo_electrico WHERE id_registro = 'L000000001'")
                  .texto(), facturada);

    metering::GrabadorLecturas otro(Servicio::Luz, hoja);
    const long long numero = contador();
    // Stall 00001 already has an electricity reading in 202606 and this one comes without an
    // identifier, so it asks for a second row. The counter must not keep a number drawn for it.
    EXPECT_EQ(otro.grabar({"", "00001", "202606", false, Decimal(150), Decimal(200), hoy}), 0);
    EXPECT_EQ(contador(), numero);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_consumo_electrico WHERE id_puesto = '00001' AND id_periodo = '202606'").entero(), 1);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_consumo_electrico WHERE id_puesto = '00003' AND id_periodo = '202601'").entero(), 1);
}

namespace {

// A sheet's block is one transaction: a refused row leaves nothing of its block, neither the rows
// around it nor the identifiers drawn for them, and the gateway carries the refusal. The next block
// is written as usual.
TEST_F(ReglasLectura, UnaFilaRechazadaDejaSuBloqueSinEscribir) {
    struct Caso {
        const char* caso;
        const char* periodo;  // of the rows around the refused one
        Lectura rechazada;
        const char* texto;    // the refusal's text; empty: the server's own (the stall's period key)
    };
    const QDate hoy(2026, 7, 27);
    // The rows around the refused one use 202601 in the first case and 202602 in the second. Each
    // case ends by really writing them, so a shared period would make the second case fail on rows
    // left by the first.
    const std::vector<Caso> casos = {
        {"una medida facturada", "202601", {"L000000001", "00001", "202605", false, Decimal(0), Decimal(999), hoy},
         "La medida ya está facturada y no puede modificarse"},
        {"una segunda medida del periodo del puesto", "202602", {"", "00001", "202606", false, Decimal(150), Decimal(200), hoy},
         ""},
    };
    Variante hoja;
    hoja.redondea = false;
    hoja.carga_guardado = false;
    auto contador = [] { return leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'OPE01'").entero(); };
    auto cuantas = [](const char* puesto, const QString& periodo) {
        return leer("SELECT COUNT(*) FROM gen_consumo_electrico WHERE id_puesto = ? AND id_periodo = ?",
                    {QString::fromLatin1(puesto), periodo}).entero();
    };
    const auto facturada = [] {
        return leer("SELECT CONCAT_WS('|', medida, monto_facturar) FROM gen_consumo_electrico WHERE id_registro = 'L000000001'")
            .texto();
    };
    const QString antes_facturada = facturada();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString periodo = QString::fromLatin1(c.periodo);
        const long long numero = contador();
        metering::GrabadorLecturas g(Servicio::Luz, hoja);
        // The refused reading sits in the middle, so the checks below cover both a row handed in
        // before it and one after it.
        EXPECT_EQ(g.grabar(std::vector<Lectura>{{"", "00003", periodo, false, Decimal(0), Decimal(10), hoy},
                                                c.rechazada,
                                                {"", "00004", periodo, false, Decimal(0), Decimal(20), hoy}}),
                  0);
        EXPECT_FALSE(gestor_bd::ultimo_fallo().sqlstate.isEmpty());
        if (*c.texto) {
            EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(c.texto));
        }
        EXPECT_EQ(cuantas("00003", periodo), 0);
        EXPECT_EQ(cuantas("00004", periodo), 0);
        EXPECT_EQ(contador(), numero);
        EXPECT_EQ(cuantas("00001", "202606"), 1);
        EXPECT_EQ(facturada(), antes_facturada);
        // The same rows without the refused one: both new, with the next two identifiers in order.
        ASSERT_EQ(g.grabar(std::vector<Lectura>{{"", "00003", periodo, false, Decimal(0), Decimal(10), hoy},
                                                {"", "00004", periodo, false, Decimal(0), Decimal(20), hoy}}),
                  1) << msg().textos().join(u'\n').toStdString();
        // grabar gave 1 for two rows, so its result tells success and not how many were written;
        // the counter shows that two identifiers were drawn.
        EXPECT_EQ(contador(), numero + 2);
        auto id_de = [&](const char* puesto) {
            return leer("SELECT id_registro FROM gen_consumo_electrico WHERE id_puesto = ? AND id_periodo = ?",
                        {QString::fromLatin1(puesto), periodo}).texto();
        };
        // The identifiers are texts of equal length with zero-padded digits, so comparing them as
        // text follows their numbers. The block must number its rows in the order they were handed
        // in.
        EXPECT_LT(id_de("00003"), id_de("00004"));
        EXPECT_EQ(id_de("00004").right(9).toLongLong(), numero + 2);
    }
}

}  // namespace
