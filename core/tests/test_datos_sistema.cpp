// Parameters and the server-backed system services: typing, reload, identifiers, correlatives
// (also drawn by parallel connections), the concept value, server clock, workstation.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>
#include <thread>

#include "prueba.h"
#include "test_valores_comun.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace {

using procedimientos::Parametros;
using zv::Valor;

// Type C trims the text, N reads a number and F reads a date. A value that cannot be read gives
// the empty value of its type, zero or fecha_vacia(), and not a null.
TEST(Parametros, TipadoDeUnValor) {
    struct Caso {
        const char* valor;
        const char* tipo;
        Valor esperado;
    };
    // N reads the leading number and drops the rest, so "  12.5abc" gives 12.5 and "abc" gives 0.
    // F takes day/month/year with a four-digit year; an ISO date, 31 February or a two-digit year
    // gives the empty date. A lower-case n counts as N, and an unknown type such as Z is treated
    // as text.
    const Caso casos[] = {
        {"  COOPERATIVA  ", "C", Valor("COOPERATIVA")},
        {"", "C", Valor("")},
        {"", "N", Valor(0)},
        {"18", "N", Valor(18)},
        {"18.0000000000", "N", Valor(18)},
        {"  12.5abc", "N", Valor(zv::prueba_valores::d("12.5"))},
        {"-3", "N", Valor(-3)},
        {"abc", "N", Valor(0)},
        {"", "F", Valor(zv::fecha_vacia())},
        {"05/03/2024", "F", Valor(QDate(2024, 3, 5))},
        {"5/3/2024", "F", Valor(QDate(2024, 3, 5))},
        {"2024-03-05", "F", Valor(zv::fecha_vacia())},
        {"31/02/2024", "F", Valor(zv::fecha_vacia())},
        {"05/03/24", "F", Valor(zv::fecha_vacia())},
        {" x ", "n", Valor(0)},
        {" x ", "Z", Valor("x")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " / " + c.tipo);
        EXPECT_EQ(Parametros::tipar(QString::fromUtf8(c.valor), QString::fromUtf8(c.tipo)), c.esperado);
    }
}

// Adds a direct way to write rows, so that each test prepares its own counters and parameters
// without going through the services it checks.
class Servicios : public zv::prueba::PruebaBD {
protected:
    // The values are bound to the question marks in order. With no connection the result is -1.
    long long ejecutar(const QString& sql, const std::vector<Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
};

TEST_F(Servicios, LosParametrosSeLeenSinImportarMayusculasYSeReemplazan) {
    ejecutar(QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = ?"), {Valor("18"), Valor("SET05")});
    ejecutar(QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = ?"),
             {Valor("COOP  "), Valor("GEN02")});
    // The parameters are read when the object is built, so the updates above have to come first.
    const Parametros viejos;
    EXPECT_EQ(viejos.numero(QStringLiteral("set05")).texto(), QStringLiteral("18"));
    EXPECT_EQ(viejos.numero(QStringLiteral("SET05")).texto(), QStringLiteral("18"));
    // The value was stored with trailing blanks, which typing as text removes.
    EXPECT_EQ(viejos.texto(QStringLiteral("Gen02")), QStringLiteral("COOP"));
    EXPECT_TRUE(viejos.numero(QStringLiteral("cja32")).es_cero());
    // An unknown code is not an error: existe is false and valor is a null, with no message.
    // Callers can therefore tell it apart from a parameter whose value is zero.
    EXPECT_FALSE(viejos.existe(QStringLiteral("zzz99")));
    EXPECT_TRUE(viejos.valor(QStringLiteral("zzz99")).es_nulo());

    ejecutar(QStringLiteral("UPDATE prg_parametros SET valor_parametro = '10' WHERE id_parametro = 'SET05'"));
    // An existing object keeps the values it was built with. The 10 just stored is seen only by
    // one built afterwards.
    EXPECT_EQ(viejos.numero(QStringLiteral("set05")).texto(), QStringLiteral("18"));
    const Parametros nuevos;
    EXPECT_EQ(nuevos.numero(QStringLiteral("set05")).texto(), QStringLiteral("10"));
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Servicios, ElListadoTieneCadaCodigoDeParametro) {
    // The numbering has gaps, such as gen11 and set02, so the codes cannot be produced by
    // counting. cdr06 is spelled that way in the list and is looked up as it stands.
    const QString codigos = QStringLiteral(
        "gen01 gen02 gen03 gen04 gen05 gen06 gen07 gen08 gen09 gen10 gen12 gen13 gen14 gen15 gen16 "
        "cja01 cja02 cja03 cja04 cja05 cja06 cja07 cja08 cja09 cja10 cja11 cja12 cja13 cja14 cja15 cja16 cja17 cja18 "
        "cja19 cja20 cja21 cja22 cja23 cja24 cja25 cja26 cja27 cja28 cja29 cja30 cja31 cja32 cja33 cja34 cja35 cja36 "
        "cja37 cja38 cja39 crd01 crd02 crd03 crd05 crd07 crd08 cdr06 fac01 fac02 fac03 fac04 fac05 fac06 fac07 fac08 "
        "fac09 fac10 fac11 fac12 fac13 fac14 fac15 fac16 fac17 fac18 fac19 set01 set03 set04 set05 ctb01 ctb02 ctb04 "
        "per01 per02 prc01 prc02 prc03 cem01 cem02 cem03 cem04 cem05 api01 prg01 prg03 prg05 prg06 prg07 prg08");
    const Parametros p;
    for (const QString& c : codigos.split(u' ')) EXPECT_TRUE(p.existe(c)) << c.toStdString();
    const auto lista = p.listar_parametros();
    ASSERT_TRUE(lista.has_value());
    for (const char* col : {"id_parametro", "titulo_parametro", "valor_parametro", "tipo_dato", "grupo"})
        EXPECT_TRUE(lista->tiene_columna(QString::fromUtf8(col))) << col;
}

// Both drawers, the program's (generar_indice) and the server's (gen_nuevo_indice, which the
// procedures that build records call), give the same identifiers; a counter that has outgrown
// its width keeps every digit, so no identifier is given twice.
TEST_F(Servicios, IdentificadoresConPrefijoYAncho) {
    // Valor_Indice holds the last number given, so the next identifier uses that number plus one:
    // 122 gives 00000123. The width includes the prefix, so PE with a width of 10 leaves eight
    // digits. ZTLL1 to ZTLL3 are set at the point where the number outgrows its width.
    ejecutar(QStringLiteral("INSERT INTO prg_tablas (Id_Tabla, pre_indice, Valor_Indice, ancho_indice) VALUES "
                            "('ZTPE1', 'PE', 0, 10), ('ZTSP1', NULL, 122, 8), ('ZTPE2', 'PE', 999, 10), "
                            "('ZTLL1', NULL, 9999, 4), ('ZTLL2', 'S', 9999999, 8), ('ZTLL3', 'PE', 12344, 4)"));
    const procedimientos::Sistema& s = procedimientos::sistema();
    // The procedure leaves its result in @zt_id, a variable of the server session. The CALL and
    // the SELECT therefore have to run on the same connection, which the scope holds for both.
    auto servidor = [this](const QString& codigo) {
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("CALL gen_nuevo_indice(?, @zt_id)"), {Valor(codigo)});
        const auto cur = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT @zt_id AS id"));
        return cur && !cur->vacio() ? cur->valor(0, 0).texto() : QStringLiteral("(fallo)");
    };
    struct Caso {
        const char* codigo;
        const char* programa;  // generar_indice
        const char* servidor;  // then gen_nuevo_indice
    };
    // Each row draws twice from one counter, first through the program and then through the
    // server, so the second identifier must be the next number. GEN01 and GEN05 are not inserted
    // here and must already be in prg_tablas.
    const Caso casos[] = {
        {"ZTPE1", "PE00000001", "PE00000002"}, {"ZTPE2", "PE00001000", "PE00001001"},
        {"ZTSP1", "00000123", "00000124"},     {"GEN01", "S0000001", "S0000002"},
        {"GEN05", "S01", "S02"},
        // Past the width: 10000 is not cut to 1000, nor S10000000 to S1000000.
        {"ZTLL1", "10000", "10001"},           {"ZTLL2", "S10000000", "S10000001"},
        {"ZTLL3", "PE12345", "PE12346"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(s.generar_indice(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.programa));
        EXPECT_EQ(servidor(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.servidor));
    }
    // No box has been shown so far, so the list compared below holds only the message of the
    // unknown code.
    EXPECT_TRUE(msg().cajas().empty());

    // An unknown code gives an empty text and one message, whose second line is the server's own.
    EXPECT_EQ(s.generar_indice(QStringLiteral("NOEXI")), QString());
    EXPECT_EQ(msg().textos(),
              QStringList{QStringLiteral("No se ha podido obtener el cursor requerido\nCódigo de identificador desconocido")});
    // 45000 is the SQL state for errors that a procedure raises itself, and the last failure keeps
    // it with the bare text, without the program's first line.
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("Código de identificador desconocido"));
}

TEST_F(Servicios, Correlativos) {
    // The stored number is the last one used: 0 leads to 00000001 and 456 to 00000457, padded to
    // eight digits.
    ejecutar(QStringLiteral("INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'ORCB', 0, 'I', 1)"));
    ejecutar(QStringLiteral("INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('001', '001', 'F001', 456, 1)"));
    const procedimientos::Sistema& s = procedimientos::sistema();
    EXPECT_EQ(s.generar_correlativo_recibo(QStringLiteral("S01")), QStringLiteral("00000001"));
    EXPECT_EQ(s.generar_correlativo_recibo(QStringLiteral("S01")), QStringLiteral("00000002"));
    EXPECT_EQ(s.generar_correlativo_doc_emitido(QStringLiteral("001")), QStringLiteral("00000457"));
    // The series editor saves the row as it loaded it, before that document: the number stays.
    {
        gestor_bd::MySql g;
        g.set_procedimiento(QStringLiteral("ctbseriedoc_Modificar"));
        // The parameters follow the order of the columns: id_serie, id_documento, serie,
        // correlativo and activo. The 456 is out of date, as the document above has already moved
        // the counter to 457.
        for (const Valor& v : {Valor("001"), Valor("001"), Valor("F002"), Valor(456), Valor(1)}) g.add_parametro(v);
        conexion::Ambito a;
        EXPECT_EQ(g.ejecutar(a.cn()), 1);
    }
    // Had the editor's 456 been written, this draw would give 00000457 a second time.
    EXPECT_EQ(s.generar_correlativo_doc_emitido(QStringLiteral("001")), QStringLiteral("00000458"));
    EXPECT_TRUE(msg().cajas().empty());
    // An unknown series gives an empty text and a box for each of the two calls.
    EXPECT_EQ(s.generar_correlativo_recibo(QStringLiteral("X99")), QString());
    EXPECT_EQ(s.generar_correlativo_doc_emitido(QStringLiteral("X99")), QString());
    EXPECT_EQ(msg().cajas().size(), 2u);
}

// Workstations share counters only through the server: connections drawing at once never get
// the same value, and none is skipped.
TEST_F(Servicios, ConexionesParalelasNuncaRecibenElMismoValor) {
    ejecutar(QStringLiteral("INSERT INTO prg_tablas (Id_Tabla, pre_indice, Valor_Indice, ancho_indice) VALUES ('ZTPAR', NULL, 0, 10)"));
    ejecutar(QStringLiteral("INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S77', 'PAR', 0, 'I', 1)"));
    // Eight threads with 40 draws each make 320 for each counter. Both start at 0, so the values
    // expected are 1 to 320.
    constexpr int kHilos = 8, kPorHilo = 40;
    const zv::prueba::Servidor srv = zv::prueba::leer_servidor();
    // The outer vectors get their full size before the threads start and are not resized. Each
    // thread appends only to its own element, so no lock is needed.
    std::vector<std::vector<long long>> indices(kHilos), correlativos(kHilos);
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h) {
        // h is captured by value because the loop changes it while the thread runs. The rest is
        // captured by reference and stays alive until the joins below.
        hilos.emplace_back([&, h] {
            // Each thread opens its own connection, as separate workstations would, so only the
            // server can keep their draws apart.
            auto cn = conexion::MySql::desde_valores(QStringLiteral("HILO"), QStringLiteral("MariaDB Unicode"),
                                                     srv.host + u':' + srv.puerto, nombre_bd(), srv.usuario, srv.clave);
            for (int i = 0; i < kPorHilo; ++i) {
                // Each round draws from both counters and sends the number to the vector that
                // belongs to this thread.
                for (const auto& [proc, valor, columna, destino] :
                     {std::tuple{"prg_generar_indice", "ZTPAR", "valor_indice", &indices[h]},
                      std::tuple{"prg_genera_correlativo_recibo", "S77", "correlativo", &correlativos[h]}}) {
                    gestor_bd::MySql g;
                    g.set_procedimiento(QString::fromUtf8(proc));
                    g.add_parametro(QString::fromUtf8(valor));
                    conexion::Ambito a(*cn);
                    if (!a) return;
                    const auto cur = g.ejecutar(*cn, zv::generar_nombre_cursor());
                    // Only successful draws are stored, so a failed one shows up below as a total
                    // under 320.
                    if (cur && !cur->vacio()) destino->push_back(cur->valor(0, QString::fromUtf8(columna)).entero());
                }
            }
        });
    }
    // The results may be read only once all the threads have ended.
    for (auto& t : hilos) t.join();
    for (const auto* todos : {&indices, &correlativos}) {
        std::set<long long> vistos;
        size_t total = 0;
        for (const auto& v : *todos) {
            total += v.size();
            vistos.insert(v.begin(), v.end());
        }
        // These checks work together: 320 draws, all different, with 1 as the lowest and 320 as
        // the highest, leave no room for a repeated or skipped number.
        EXPECT_EQ(total, static_cast<size_t>(kHilos * kPorHilo));
        EXPECT_EQ(vistos.size(), total);
        // An empty set has no first element to read, so the test stops here in that case.
        ASSERT_FALSE(vistos.empty());
        EXPECT_EQ(*vistos.begin(), 1);
        EXPECT_EQ(*vistos.rbegin(), kHilos * kPorHilo);
    }
}

TEST_F(Servicios, ValorActualDeUnConcepto) {
    // Concept 0001 has a closed period at 20 and an open one at 25.5, and the open one must win.
    // Concept 0002 has only a closed period.
    ejecutar(QStringLiteral("INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta) VALUES ('0001', 'APORTE', 'AP'), ('0002', 'SIN VALOR', 'SV')"));
    ejecutar(QStringLiteral("INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES "
                            "('0000000001', '0001', '2025-01-01', '2025-12-31', 20, 0),"
                            "('0000000002', '0001', '2026-01-01', '1900-01-01', 25.5, 1),"
                            "('0000000003', '0002', '2025-01-01', '2025-06-30', 7, 0)"));
    const procedimientos::Sistema& s = procedimientos::sistema();
    EXPECT_EQ(s.obtener_valor_actual_concepto(QStringLiteral("0001")).texto(2), QStringLiteral("25.50"));
    // A concept without a current value and one that does not exist both give zero without a
    // message, so the caller cannot tell them apart by the result.
    EXPECT_TRUE(s.obtener_valor_actual_concepto(QStringLiteral("0002")).es_cero());
    EXPECT_TRUE(s.obtener_valor_actual_concepto(QStringLiteral("9999")).es_cero());
    EXPECT_TRUE(msg().cajas().empty());
}

// The first half takes the clock and the workstation name from the test context. The second half
// removes both, to reach the paths that ask the server and the machine.
TEST_F(Servicios, FechaYHoraDelServidorYNombreDeLaEstacion) {
    const procedimientos::Sistema& s = procedimientos::sistema();
    EXPECT_EQ(s.obtener_fecha_actual(), zv::prueba::ahora_prueba().date());
    EXPECT_EQ(s.obtener_hora_actual(), QStringLiteral("10:00"));
    EXPECT_EQ(s.obtener_nombre_maquina(), QStringLiteral("ESTACION01"));

    // With no clock in the context, the date and time are asked of the server.
    zv::ctx().reloj_servidor = nullptr;
    const QDateTime servidor = s.obtener_fecha_hora_servidor();
    // The margin of a whole day allows for a server set to another time zone.
    EXPECT_LT(std::abs(servidor.secsTo(QDateTime::currentDateTime())), 3600 * 24);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(s.obtener_hora_actual()).hasMatch());
    EXPECT_TRUE(msg().cajas().empty());
    // With the name cleared, the service has to find one by itself. It depends on the machine, so
    // only its not being empty is checked.
    zv::ctx().nombre_maquina.clear();
    EXPECT_FALSE(s.obtener_nombre_maquina().isEmpty());
}

}  // namespace
