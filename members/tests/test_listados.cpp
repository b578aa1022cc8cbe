// The stall listings join each stall to its current link through the view gen_vinculo_actual
// instead of the stored function gen_link_actual: they must give the same rows, in the same
// order, as their earlier form, over stalls with several active links (a newer one, one of the
// same day), released links, no link, inactive stalls, readings and monthly orders.
#include <gtest/gtest.h>

#include "listados_puestos.h"
#include "members_prueba.h"

namespace {

class Listados : public members::prueba::BaseMiembros {};

QStringList filas(const zv::Cursor& c) {
    QStringList r;
    for (int f = 0; f < c.num_filas(); ++f) {
        QStringList celdas;
        for (int k = 0; k < c.num_columnas(); ++k) celdas << c.valor(f, k).texto();
        r << celdas.join(u'|');
    }
    return r;
}

TEST_F(Listados, DanLasMismasFilasQueConLaFuncionEnLaUnion) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    auto& cn = a.cn();
    ASSERT_TRUE(members::listados::sembrar(cn, 120)) << msg().textos().join(u'\n').toStdString();
    ASSERT_TRUE(members::listados::crear_anteriores(cn)) << msg().textos().join(u'\n').toStdString();
    for (const auto& l : members::listados::listados()) {
        SCOPED_TRACE(l.procedimiento);
        const auto ahora = gestor_bd::consultar(cn, members::listados::llamada(l), members::listados::argumentos(l));
        const auto antes = gestor_bd::consultar(cn, members::listados::llamada(l, true), members::listados::argumentos(l));
        ASSERT_TRUE(ahora && antes);
        EXPECT_GT(ahora->num_filas(), 10);
        EXPECT_EQ(filas(*ahora), filas(*antes));
    }
    // A single stall's data names the holder of its current link: the newer rental of stall B0004,
    // the same-day link with the higher id of stall B0007, nobody for stall B0009.
    for (const auto& [puesto, responsable] : {std::pair{"B0004", "APELLIDO M4 NOMBRE"}, std::pair{"B0007", "APELLIDO M7 NOMBRE"},
                                              std::pair{"B0009", ""}}) {
        const auto d = gestor_bd::consultar(cn, QStringLiteral("CALL gen_puesto_datos(?)"), {zv::Valor(puesto)});
        ASSERT_TRUE(d && d->num_filas() == 1) << puesto;
        EXPECT_EQ(d->valor(0, QStringLiteral("responsable")).texto(), QString::fromUtf8(responsable)) << puesto;
        EXPECT_EQ(d->valor(0, QStringLiteral("esta_asigna")).texto(),
                  *responsable ? QStringLiteral("ASIGNADO") : QStringLiteral("LIBRE"))
            << puesto;
    }
    const auto tipo = gestor_bd::consultar(
        cn, QStringLiteral("SELECT tipo, id_registro FROM gen_vinculo_actual WHERE id_puesto IN ('B0004', 'B0007') "
                           "ORDER BY id_puesto"));
    ASSERT_TRUE(tipo && tipo->num_filas() == 2);
    EXPECT_EQ(filas(*tipo), (QStringList{QStringLiteral("A|B000000043"), QStringLiteral("A|B000000073")}));
    for (const auto& l : members::listados::listados())
        gestor_bd::ejecutar_sentencia(cn, QStringLiteral("DROP PROCEDURE zt_anterior_") + QString::fromUtf8(l.procedimiento));
    EXPECT_TRUE(members::listados::sembrar(cn, 0));  // the other tests of the database see its seed alone
}

}  // namespace
