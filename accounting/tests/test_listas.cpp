// The accounting lookup lists over the test database: what each keeps, shows and binds.
#include <gtest/gtest.h>

#include "accounting/ctrs_contables.h"
#include "contabilidad_prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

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

// The received-types list keeps received credit notes (the received side of cmbdoctrib does not);
// the detraction list shows the id and the name and leaves inactive rates out.
TEST_F(Listas, TiposRecibidosYDetracciones) {
    {
        conexion::Ambito a;
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral(
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, recepcion, valor_inverso, estado) VALUES"
            " ('061', 'NOTA DE CREDITO RECIBIDA', 1, 1, 1), ('062', 'GUIA RECIBIDA', 1, 0, 0)")), 0);
    }
    accounting::cmbdocrecibe recibe;
    EXPECT_EQ(valores(recibe), (QStringList{"004", "061"}));
    recibe.set_value(QStringLiteral("061"));
    EXPECT_EQ(recibe.texto_mostrado(), QStringLiteral("NOTA DE CREDITO RECIBIDA"));

    accounting::cmbdetraccion detraccion;
    EXPECT_EQ(valores(detraccion), (QStringList{"000", "001"}));
    detraccion.set_value(QStringLiteral("001"));
    EXPECT_EQ(detraccion.texto_mostrado(), QStringLiteral("001 - SERVICIOS"));
    EXPECT_TRUE(msg().cajas().empty());
}

}  // namespace
