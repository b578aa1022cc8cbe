/*
 * Checks a cell value that may be null, text, number, date or date and time, and then a property
 * record, scripted message boxes and the current context. Conversions of a value fall back to
 * zero, the empty date or empty text instead of failing. The context tests install their own
 * zv::Contexto, work through free functions such as ctx() and mensajes(), and put the previous one
 * back at the end. Without that last step the replaced context would stay in force for later
 * tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "test_valores_comun.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/registro.h"
#include "zentavo/valor.h"

using zv::Decimal;
using zv::Valor;

namespace {

using zv::prueba_valores::d;

TEST(Valor, TiposYNulo) {
    EXPECT_TRUE(Valor().es_nulo());
    EXPECT_TRUE(Valor("x").es_texto());
    EXPECT_TRUE(Valor(5).es_numero());
    EXPECT_TRUE(Valor(QDate(2024, 3, 5)).es_fecha());
    EXPECT_TRUE(Valor(QDateTime(QDate(2024, 3, 5), QTime(8, 0))).es_fecha_hora());
    // A null reads as the neutral value of each type, so the converted result alone does not tell
    // it from real empty data; es_nulo() does.
    EXPECT_EQ(Valor().texto(), "");
    EXPECT_EQ(Valor().numero(), Decimal());
    EXPECT_EQ(Valor().fecha(), zv::fecha_vacia());
    EXPECT_NE(Valor(), Valor(""));  // null and the empty text are different values
    EXPECT_EQ(Valor(d("2.50")), Valor(d("2.5")));
}

TEST(Valor, ConversionesQueNuncaFallan) {
    EXPECT_EQ(Valor(" 18.0000000000 ").numero(), Decimal(18));
    EXPECT_EQ(Valor("abc").numero(), Decimal());
    // A date has no numeric reading, so it gives 0 just as unreadable text does.
    EXPECT_EQ(Valor(QDate(2024, 3, 5)).numero(), Decimal());
    EXPECT_EQ(Valor(-7).entero(), -7);
    // The decimals are cut towards zero, not rounded to -8.
    EXPECT_EQ(Valor(d("-7.9")).entero(), -7);

    // With the year last, the day comes first: 05/03/2024 is 5 March. A time after the date is
    // ignored, and a day that does not exist, such as 31/02, gives the empty date.
    const struct {
        const char* texto;
        QDate fecha;
    } fechas[] = {
        {"2024-03-05", QDate(2024, 3, 5)},       {"2024/03/05", QDate(2024, 3, 5)},
        {"05/03/2024", QDate(2024, 3, 5)},       {"5/3/2024", QDate(2024, 3, 5)},
        {"20240305", QDate(2024, 3, 5)},         {"2024-03-05 17:45:10", QDate(2024, 3, 5)},
        {"", zv::fecha_vacia()},                 {"no es fecha", zv::fecha_vacia()},
        {"31/02/2024", zv::fecha_vacia()},
    };
    for (const auto& c : fechas) EXPECT_EQ(Valor(c.texto).fecha(), c.fecha) << c.texto;

    EXPECT_EQ(Valor("2024-03-05 17:45:10").fecha_hora(), QDateTime(QDate(2024, 3, 5), QTime(17, 45, 10)));
    // Fractions of a second are dropped, so .250 still equals 17:45:10.
    EXPECT_EQ(Valor("2024-03-05 17:45:10.250").fecha_hora(), QDateTime(QDate(2024, 3, 5), QTime(17, 45, 10)));
    // A date alone becomes midnight of that day.
    EXPECT_EQ(Valor(QDate(2024, 3, 5)).fecha_hora(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(Valor(QDateTime(QDate(2024, 3, 5), QTime(8, 0))).fecha(), QDate(2024, 3, 5));
    EXPECT_EQ(Valor(QDate()).fecha(), zv::fecha_vacia());  // an invalid date reads as the empty one
}

TEST(Valor, TextoInterno) {
    // Text comes back untouched, blanks included. Numbers lose their trailing zeros and dates put
    // the year first, unlike the day-first form mostrar gives.
    EXPECT_EQ(Valor("  tal cual ").texto(), "  tal cual ");
    EXPECT_EQ(Valor(d("18.50")).texto(), "18.5");
    EXPECT_EQ(Valor(QDate(2024, 3, 5)).texto(), "2024-03-05");
    EXPECT_EQ(Valor(QDateTime(QDate(2024, 3, 5), QTime(17, 5, 9))).texto(), "2024-03-05 17:05:09");
}

TEST(Valor, MostrarAlUsuario) {
    // With decimales at -1 a number shows only the digits it needs, so 2.5000 becomes 2.5; with 2
    // it is rounded and padded, so 1234.5 becomes 1234.50. Text, dates and null do not depend on
    // it.
    const struct {
        Valor valor;
        int decimales;
        const char* esperado;
    } casos[] = {
        {Valor(QDate(2024, 3, 5)), -1, "05/03/2024"},
        {Valor(zv::fecha_vacia()), -1, ""},
        {Valor(QDate(1900, 6, 30)), -1, ""},  // any date of 1900 is the empty date
        {Valor(QDate()), -1, ""},
        {Valor(QDateTime(QDate(2024, 3, 5), QTime(17, 5, 9))), -1, "05/03/2024 17:05:09"},
        {Valor(QDateTime(zv::fecha_vacia(), QTime(0, 0))), -1, ""},
        {Valor(d("1234.5")), 2, "1234.50"},
        {Valor(d("2.345")), 2, "2.35"},
        {Valor(d("-2.5")), 2, "-2.50"},
        {Valor(d("2.5000")), -1, "2.5"},
        {Valor(7), 0, "7"},
        {Valor("ABC"), 2, "ABC"},
        {Valor(), 2, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(c.valor.mostrar(c.decimales), QString::fromLatin1(c.esperado)) << c.esperado;
}

TEST(Valor, FechaVacia) {
    EXPECT_EQ(zv::fecha_vacia(), QDate(1900, 1, 1));
    // An invalid date and the last day of 1900 both count as empty; 1 January 1901 is already a
    // real date.
    EXPECT_TRUE(zv::es_fecha_vacia(QDate()));
    EXPECT_TRUE(zv::es_fecha_vacia(QDate(1900, 12, 31)));
    EXPECT_FALSE(zv::es_fecha_vacia(QDate(1901, 1, 1)));
}

TEST(Registro, PropiedadesSinDistinguirMayusculas) {
    zv::Registro r(QStringLiteral("gen_personas"));
    r.set(QStringLiteral("Valido"), Valor("S"));
    r.set(QStringLiteral("id_persona"), Valor("S0000001"));
    r.set(QStringLiteral("monto"), Valor(d("0.00")));
    // Four calls to set leave three properties. The entry stays at index 1 and keeps the spelling
    // it was first given.
    r.set(QStringLiteral("ID_PERSONA"), Valor("S0000002"));  // replaces, keeps its place
    ASSERT_EQ(r.num_propiedades(), 3);
    EXPECT_EQ(r.propiedades()[1].first, "id_persona");
    EXPECT_EQ(r.get(QStringLiteral("Id_Persona")).texto(), "S0000002");
    EXPECT_EQ(r[QStringLiteral("MONTO")].numero(), Decimal());
    EXPECT_TRUE(r.existe(QStringLiteral("valido")));
    EXPECT_FALSE(r.existe(QStringLiteral("nombre")));
    // A missing property reads as null, so existe() is the way to tell it from one that was set to
    // null.
    EXPECT_TRUE(r.get(QStringLiteral("nombre")).es_nulo());
    // valido() follows the property of that name, whatever its case: "S" makes it true, "N" false,
    // and a record without it is not valid.
    EXPECT_TRUE(r.valido());
    r.set(QStringLiteral("VALIDO"), Valor("N"));
    EXPECT_FALSE(r.valido());
    EXPECT_FALSE(zv::Registro().valido());
    EXPECT_EQ(r.tabla(), "gen_personas");
}

TEST(MensajesGuion, RegistraCadaCajaYRespondeDelGuion) {
    zv::MensajesGuion m;
    // Answers are queued and used in this order, one for each question, so the first preguntar
    // gets Si and the second No.
    m.responder(zv::Respuesta::Si);
    m.responder(zv::Respuesta::No);
    m.aviso(QStringLiteral("Aviso uno"));  // an OK box does not take an answer from the script
    EXPECT_TRUE(m.preguntar(QStringLiteral("¿Primera?"), QStringLiteral("Título")));
    EXPECT_FALSE(m.preguntar(QStringLiteral("¿Segunda?")));
    // Script exhausted: the default answer, read as the nearest button of the box.
    EXPECT_FALSE(m.preguntar(QStringLiteral("¿Tercera?")));
    // This box has neither Si nor No. The initial default therefore comes out as Cancelar, and
    // once the default is Si the same box gives Reintentar.
    EXPECT_EQ(m.mostrar(QStringLiteral("¿Reintentar?"), QString(), zv::Botones::ReintentarCancelar,
                        zv::Icono::Pregunta),
              zv::Respuesta::Cancelar);
    m.respuesta_por_omision = zv::Respuesta::Si;
    EXPECT_EQ(m.mostrar(QStringLiteral("¿Reintentar?"), QString(), zv::Botones::ReintentarCancelar,
                        zv::Icono::Pregunta),
              zv::Respuesta::Reintentar);
    // A queued answer goes before the default, which is still Si at this point.
    m.responder(zv::Respuesta::Cancelar);
    EXPECT_EQ(m.mostrar(QStringLiteral("¿Guardar?"), QString(), zv::Botones::SiNoCancelar, zv::Icono::Pregunta),
              zv::Respuesta::Cancelar);

    // One notice, three calls to preguntar and three to mostrar. Boxes are recorded whether their
    // answer came from the script or from the default.
    ASSERT_EQ(m.cajas().size(), 7u);
    EXPECT_EQ(m.textos().first(), "Aviso uno");
    EXPECT_EQ(m.cajas()[0].botones, zv::Botones::Ok);
    EXPECT_EQ(m.cajas()[0].icono, zv::Icono::Ninguno);
    EXPECT_EQ(m.cajas()[0].titulo, "");
    EXPECT_EQ(m.cajas()[1].titulo, "Título");
    EXPECT_EQ(m.cajas()[1].respuesta, zv::Respuesta::Si);
    EXPECT_EQ(m.cajas()[2].respuesta, zv::Respuesta::No);
    m.limpiar();
    EXPECT_TRUE(m.cajas().empty());
}

TEST(Contexto, InstalarYReponer) {
    auto propio = std::make_shared<zv::Contexto>();
    // The test keeps its own pointer to the script, so it can read the recorded boxes after they
    // were raised through zv::mensajes().
    auto guion = std::make_shared<zv::MensajesGuion>();
    propio->mensajes = guion;
    // A fixed clock makes the result of ahora_estacion() an exact value that can be compared.
    propio->reloj_estacion = [] { return QDateTime(QDate(2026, 7, 27), QTime(10, 0)); };
    auto previo = zv::instalar_contexto(propio);
    // Comparing addresses proves that ctx() hands out the installed object itself and not a copy.
    EXPECT_EQ(&zv::ctx(), propio.get());
    zv::mensajes().aviso(QStringLiteral("hola"));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("hola")});
    EXPECT_EQ(zv::ahora_estacion(), QDateTime(QDate(2026, 7, 27), QTime(10, 0)));
    zv::instalar_contexto(previo);
    EXPECT_EQ(&zv::ctx(), previo.get());
}

TEST(Contexto, SinServicioDeMensajesNingunaPreguntaEsSi) {
    // This context has no message service set. mensajes() can still be called, and the question
    // comes back as no, so nothing is confirmed without a user.
    auto previo = zv::instalar_contexto(std::make_shared<zv::Contexto>());
    EXPECT_FALSE(zv::mensajes().preguntar(QStringLiteral("¿Borrar todo?")));
    zv::instalar_contexto(previo);
}

TEST(Contexto, RutaDelProgramaSinDistinguirMayusculas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Graficos/Iconos")));
    // An empty file will do, since only its name on disk matters to the lookup.
    QFile f(dir.path() + QStringLiteral("/Graficos/Iconos/SistIcono.ico"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto propio = std::make_shared<zv::Contexto>();
    propio->carpeta_programa = dir.path();
    // From here to the restore at the end use EXPECT, not ASSERT: a failed ASSERT returns at once
    // and would leave this context installed, pointing at a deleted folder.
    auto previo = zv::instalar_contexto(propio);

    // Backslashes count as separators, and the result has the spelling found on disk,
    // SistIcono.ico, not the one asked for. The next call differs in the case of the folders too.
    EXPECT_EQ(zv::ruta_programa(QStringLiteral("Graficos\\Iconos\\SISTICONO.ICO")),
              dir.path() + QStringLiteral("/Graficos/Iconos/SistIcono.ico"));
    EXPECT_EQ(zv::ruta_programa(QStringLiteral("graficos/iconos/sisticono.ico")),
              dir.path() + QStringLiteral("/Graficos/Iconos/SistIcono.ico"));
    // Nothing matches: the joined path, as written.
    EXPECT_EQ(zv::ruta_programa(QStringLiteral("Reportes\\rptRecibo.frx")),
              dir.path() + QStringLiteral("/Reportes/rptRecibo.frx"));
    zv::instalar_contexto(previo);
}

}  // namespace
