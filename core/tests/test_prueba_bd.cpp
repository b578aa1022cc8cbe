// The shared test database: what one case writes is put back before the next case, so that every
// case sees the state its suite seeded, whatever ran before it in the same process.
#include <gtest/gtest.h>

#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace {

using zv::Valor;

class EstadoCompartido : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        sql("INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('Z01', 'Z001', 5, 'I', 1)");
    }
    static long long sql(const char* sentencia, const std::vector<Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(sentencia), valores) : -1;
    }
    static Valor leer(const char* consulta) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), QString::fromUtf8(consulta)) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : Valor();
    }
};

TEST_F(EstadoCompartido, LoQueEscribeUnCasoNoLlegaAlSiguiente) {
    const QString version = leer("SELECT valor_parametro FROM prg_parametros WHERE id_parametro = 'PRG01'").texto();
    const long long mapa = leer("SELECT COUNT(*) FROM prg_excelmapa").entero();
    ASSERT_GT(mapa, 0);
    // A row changed in an installed table, rows deleted, a row added to a table empty at install,
    // and a series counter drawn forward (its trigger refuses to move it back by UPDATE).
    ASSERT_EQ(sql("UPDATE prg_parametros SET valor_parametro = 'CAMBIADO' WHERE id_parametro = 'PRG01'"), 1);
    ASSERT_GT(sql("DELETE FROM prg_excelmapa WHERE codcolumna > 10"), 0);
    ASSERT_EQ(sql("INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta) VALUES ('0077', 'DE UN CASO', 'UC')"), 1);
    ASSERT_EQ(procedimientos::sistema().generar_correlativo_recibo(QStringLiteral("Z01")).toLongLong(), 6);

    reponer_estado();

    EXPECT_EQ(leer("SELECT valor_parametro FROM prg_parametros WHERE id_parametro = 'PRG01'").texto(), version);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM prg_excelmapa").entero(), mapa);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM cja_conceptos").entero(), 0);
    // The suite's own seed stays as it was seeded.
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'Z01'").entero(), 5);
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
}

}  // namespace
