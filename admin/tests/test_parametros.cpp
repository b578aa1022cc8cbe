// The parameter catalogue on the server: every code with its row and type, the record procedures
// of the editors, and the one-value write that neither cuts a long value nor accepts an unknown code.
#include <gtest/gtest.h>

#include "admin_prueba.h"
#include "zentavo/seguridad.h"

namespace {

using admin::prueba::BaseAdmin;
using zv::Valor;

// Adds nothing to the base. It only gives these tests a suite name of their own.
class Catalogo : public BaseAdmin {};

TEST_F(Catalogo, CadaCodigoTieneSuFilaYSuTipo) {
    struct Caso {
        const char* tipo;
        const char* codigos;
    };
    // Each string is split at single blanks, so every piece but the last must end in one. Without
    // it, two codes would merge, as in "GEN16CJA01", and neither would be looked up.
    const Caso casos[] = {
        {"C",
         "GEN01 GEN02 GEN03 GEN04 GEN05 GEN06 GEN07 GEN08 GEN09 GEN12 GEN13 GEN14 GEN15 GEN16 "
         "CJA01 CJA02 CJA03 CJA04 CJA05 CJA06 CJA07 CJA08 CJA09 CJA10 CJA11 CJA12 CJA13 CJA14 CJA15 CJA17 CJA18 "
         "CJA20 CJA22 CJA23 CJA24 CJA25 CJA27 CJA28 CJA29 CJA30 CJA31 CJA33 CJA34 CJA35 CJA36 CJA37 CJA38 CJA39 "
         "CRD02 CRD03 CDR06 FAC01 FAC02 FAC03 FAC04 FAC05 FAC06 FAC07 FAC08 FAC09 FAC10 FAC11 FAC12 FAC13 FAC14 "
         "FAC15 FAC16 FAC19 CTB01 CTB02 CTB03 CTB04 PER01 PER02 PRC01 PRC02 PRC03 CEM01 CEM04 CEM05 API01 "
         "PRG01 PRG03 PRG05 PRG06 PRG07 PRG08"},
        {"N",
         "GEN10 SET01 SET03 SET04 SET05 CJA16 CJA19 CJA21 CJA26 CJA32 CRD01 CRD05 CRD07 CRD08 FAC17 FAC18 "
         "CEM02 CEM03"},
    };
    int total = 0;
    for (const Caso& c : casos) {
        for (const QString& codigo : QString::fromLatin1(c.codigos).split(u' ')) {
            // Counts the codes listed above. Each one is checked to have its row, so an equal
            // COUNT(*) at the end means the table holds nothing else, and a new parameter must be
            // added to the list as well.
            ++total;
            EXPECT_EQ(leer("SELECT tipo_dato FROM prg_parametros WHERE id_parametro = ?", {codigo}).texto(),
                      QString::fromLatin1(c.tipo))
                << codigo.toStdString();
        }
    }
    // No row beyond the catalogue.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM prg_parametros").entero(), total);
}

TEST_F(Catalogo, ElListadoDaSusCincoColumnasEnOrden) {
    const auto lista = datos::Seguridad().parametros_listado();
    ASSERT_TRUE(lista.has_value());
    const QStringList esperadas{"id_parametro", "titulo_parametro", "valor_parametro", "tipo_dato", "grupo"};
    // Stops the test when the count differs, since the loop below indexes the columns by the
    // expected positions.
    ASSERT_EQ(lista->num_columnas(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i) EXPECT_EQ(lista->columnas()[i].nombre.toLower(), esperadas[i]);
    // The query for one code must give the same five columns as the listing.
    const auto uno = datos::Seguridad().parametros_obtener_x_id(QStringLiteral("CTB03"));
    ASSERT_TRUE(uno && uno->num_filas() == 1);
    EXPECT_EQ(uno->num_columnas(), esperadas.size());
}

TEST_F(Catalogo, InsertarYModificarPasanCincoValoresYRespetanLaMarca) {
    // The mark is set to 1 beforehand. The record passed below does not carry it, so a procedure
    // that reset it would be caught by the last check on GEN02.
    sentencia("UPDATE prg_parametros SET Cambio_Usuario = 1 WHERE id_parametro = 'GEN02'");
    zv::Registro r;
    r.set("id_parametro", Valor(QStringLiteral("GEN02")));
    r.set("titulo_parametro", Valor(QStringLiteral("Razón social")));
    r.set("valor_parametro", Valor(QStringLiteral("COOPERATIVA SAN JOSE")));
    r.set("tipo_dato", Valor(QStringLiteral("C")));
    r.set("grupo", Valor(QStringLiteral("GEN")));
    EXPECT_GT(datos::Seguridad().parametros_modificar(r), 0);
    EXPECT_EQ(leer("SELECT valor_parametro FROM prg_parametros WHERE id_parametro = 'GEN02'").texto(),
              "COOPERATIVA SAN JOSE");
    EXPECT_EQ(leer("SELECT Cambio_Usuario FROM prg_parametros WHERE id_parametro = 'GEN02'").entero(), 1);

    // The same record is reused under a new code, and the row it creates must start with the mark
    // at 0.
    r.set("id_parametro", Valor(QStringLiteral("ZZZ99")));
    EXPECT_GT(datos::Seguridad().parametros_insertar(r), 0);
    EXPECT_EQ(leer("SELECT Cambio_Usuario FROM prg_parametros WHERE id_parametro = 'ZZZ99'").entero(), 0);
    // The catalogue test accepts no extra row, so this one must go. The checks before it are
    // EXPECT, which lets the delete run even if one of them fails.
    sentencia("DELETE FROM prg_parametros WHERE id_parametro = 'ZZZ99'");
}

TEST_F(Catalogo, UnValorSeEscribeEnteroOFallaSinEscribirNada) {
    struct Caso {
        const char* nombre;
        QString codigo;
        QString valor;
        bool bien;
        const char* sqlstate;
        const char* texto;
    };
    // The prefix has 7 characters, since each doubled backslash is one, and 7 + 293 = 300.
    const QString largo = QStringLiteral("C:\\SFS\\") + QString(293, u'x');  // 300 characters
    // The limit is tried from both sides: 500 characters must be stored whole and 501 refused with
    // SQLSTATE 22001, data too long. The unknown code fails with 45000, the state for errors
    // raised by SQL code itself.
    const Caso casos[] = {
        {"300 caracteres", "FAC06", largo, true, "", ""},
        {"la columna entera", "FAC06", QString(500, u'y'), true, "", ""},
        {"codigo sin fila", "XYZ01", "1", false, "45000", "El parámetro indicado no existe"},
        {"mas largo que la columna", "FAC06", QString(501, u'z'), false, "22001", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts from a known value, so a refused write that had changed or cut the row
        // would show.
        sentencia("UPDATE prg_parametros SET valor_parametro = 'ANTES' WHERE id_parametro = 'FAC06'");
        msg().limpiar();
        const int r = datos::Seguridad().actualizar_valor_parametro(c.codigo, Valor(c.valor));
        // Taken right after the write, before leer runs a statement of its own.
        const gestor_bd::Fallo fallo = gestor_bd::ultimo_fallo();
        const QString guardado = leer("SELECT valor_parametro FROM prg_parametros WHERE id_parametro = 'FAC06'").texto();
        if (c.bien) {
            EXPECT_GT(r, 0);
            EXPECT_EQ(guardado, c.valor);
            EXPECT_TRUE(msg().cajas().empty());
        } else {
            EXPECT_EQ(r, 0);
            // For the unknown code too it is FAC06 that is read, which shows that the write did
            // not land on another row.
            EXPECT_EQ(guardado, "ANTES");
            EXPECT_EQ(fallo.sqlstate, QString::fromLatin1(c.sqlstate));
            // The text is compared only where the case gives one. For the value that is too long,
            // the SQLSTATE alone is checked.
            if (*c.texto) {
                EXPECT_EQ(fallo.texto, QString::fromUtf8(c.texto));
            }
            ASSERT_FALSE(msg().textos().isEmpty());
            EXPECT_TRUE(msg().textos().front().startsWith("No se ha podido ejecuta el comando"));
        }
    }
    // The failed write must not have created the row for the missing code either.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM prg_parametros WHERE id_parametro = 'XYZ01'").entero(), 0);
}

}  // namespace
