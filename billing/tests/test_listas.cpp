// The billing lookup lists offscreen: what each keeps, in which order, and what it preselects.
#include <gtest/gtest.h>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "billing_prueba.h"
#include "zentavo/parametros.h"

namespace {

class Listas : public billing::prueba::BaseCaja {};

// The rows, once the list has filled itself.
QStringList mostrados(const ui::cmb& c) {
    c.preparar();
    QStringList r;
    for (int i = 0; i < c.count(); ++i) r << c.itemText(i);
    return r;
}

TEST_F(Listas, CmbconceptosMuestraLosTextosCortosDelTipoEnOrdenDeDescripcionLarga) {
    struct Caso {
        const char* tipo;
        QStringList textos;
    };
    const std::vector<Caso> casos = {
        // UTILES DE OFICINA after MOVILIDAD LOCAL; the inactive ALQUILER DE LOCAL ANTIGUO is left out.
        {"E", {"MOVILIDAD", "UTILES"}},
        {"I", {"APORTE", "DSCTO", "MULTA"}},
        {"", {"APORTE", "DSCTO", "MOVILIDAD", "MULTA", "UTILES"}},
        {"T", {"APORTE", "DSCTO", "MOVILIDAD", "MULTA", "UTILES"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        billing::cmbconceptos l(QString::fromLatin1(c.tipo));
        QStringList t = mostrados(l);
        // Only the seeded concepts: other tests of this program may add their own.
        t.removeIf([](const QString& s) { return !QStringList{"APORTE", "DSCTO", "MOVILIDAD", "MULTA", "UTILES",
                                                              "ALQ.ANT"}.contains(s); });
        EXPECT_EQ(t, c.textos);
        EXPECT_EQ(l.indice(), 0);
    }
    billing::cmbconceptos e(QStringLiteral("E"));
    e.set_value(QStringLiteral("0050"));
    EXPECT_EQ(e.texto_mostrado(), "UTILES");
}

TEST_F(Listas, CmbfonopDejaFueraLosFondosInactivosYEmpiezaEnElFondoPorDefecto) {
    zv::ctx().oparametros->set(QStringLiteral("cja34"), zv::Valor(QStringLiteral("003")));
    billing::cmbfonop l;
    EXPECT_FALSE(mostrados(l).contains("CAJA ANTIGUA"));
    EXPECT_TRUE(mostrados(l).contains("CAJA PRINCIPAL"));
    EXPECT_EQ(l.texto_mostrado(), "BANCO DE LA NACION");
    // The inactive fund is still in the data service's list.
    const auto todos = datos::Caja().fondoop_listado();
    ASSERT_TRUE(todos.has_value());
    EXPECT_GE(todos->localizar(QStringLiteral("id_fondo"), zv::Valor(QStringLiteral("002"))), 0);
    // A default that names an inactive fund, or none, leaves nothing chosen.
    for (const char* f : {"002", "999"}) {
        zv::ctx().oparametros->set(QStringLiteral("cja34"), zv::Valor(QString::fromLatin1(f)));
        billing::cmbfonop otra;
        EXPECT_EQ(otra.indice(), 0) << f;
    }
}

}  // namespace
