// The accounting lookup lists over the test database: what each keeps, shows and binds.
#include <gtest/gtest.h>

#include "accounting/ctrs_contables.h"
#include "contabilidad_prueba.h"

namespace {

class Listas : public accounting::prueba::BaseContabilidad {};

QStringList valores(const ui::cmb& c) {
    c.preparar();
    QStringList r;
    for (int i = 0; i < c.count(); ++i) r << c.itemData(i).toString();
    return r;
}

TEST_F(Listas, TiposDeAsientoActivos) {
    accounting::cmbtasiento l;
    EXPECT_TRUE(valores(l).contains(QStringLiteral("001")));
    EXPECT_FALSE(valores(l).contains(QStringLiteral("002")));  // inactive
    l.set_value(QStringLiteral("001"));
    EXPECT_EQ(l.texto_mostrado(), QStringLiteral("PROVISION DE ORDENES"));
}

TEST_F(Listas, TiposDeDocumentoPorOpcion) {
    struct Caso {
        const char* opcion;
        QStringList esperados;  // in description order
    };
    // 003 reverses another (credit note), 005 is inactive: never listed.
    for (const Caso& k : {Caso{"E", {"002", "001", "006"}}, Caso{"R", {"004"}}}) {
        SCOPED_TRACE(k.opcion);
        accounting::cmbdoctrib l(QString::fromLatin1(k.opcion));
        QStringList v = valores(l);
        v.removeAll(QStringLiteral("050"));  // a type the data-service table may have added
        EXPECT_EQ(v, k.esperados);
    }
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Listas, TiposDeDocumentoSinOpcionQuedanVacios) {
    accounting::cmbdoctrib l;
    EXPECT_EQ(l.count(), 0);
    EXPECT_TRUE(msg().cajas().empty());
    EXPECT_FALSE(l.cargar_datos());
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Debe de asignar una opcion de recepción o emision")});
    l.set_opcion(QStringLiteral("r"));
    EXPECT_TRUE(l.cargar_datos());
    EXPECT_EQ(valores(l), QStringList{QStringLiteral("004")});
}

}  // namespace
