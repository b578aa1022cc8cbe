// The search of an issued document by type, series and number, on documents of the one-call issue.
#include "mesa_prueba.h"
#include "vouchers/frm_buscar_x_documento.h"
#include "ui/pantallas.h"

namespace {

using zv::Valor;

class Busquedas : public vouchers::prueba::MesaPrueba {};

TEST_F(Busquedas, BuscarPorNumero) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, id_doctrib, id_serie,"
                                                                    " serie, correlativo) VALUES ('DB00000015', '002', '032', 'B002',"
                                                                    " '00000015'), ('DB00000016', '003', '011', 'R011', '00000015')")),
              0);
    vouchers::frm_buscar_x_documento f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.retorno.texto(), "X");
    // Issued and active types only, by description; nothing enterable before a type.
    QStringList tipos;
    for (int i = 0; i < f.cmbdocumento->count(); ++i) tipos << f.cmbdocumento->itemText(i);
    EXPECT_EQ(tipos, QStringList({"BOLETA ELECTRONICA", "FACTURA ELECTRONICA", "NOTA DE CREDITO", "RECIBO DE CAJA", "TICKET INTERNO"}));
    EXPECT_FALSE(f.cmbserie->isEnabled());
    EXPECT_FALSE(f.txtcorrelativo->isEnabled());
    // A type with a single series: chosen and disabled at once.
    f.cmbdocumento->set_value(QStringLiteral("003"));
    f.elegir_documento();
    EXPECT_EQ(f.cmbserie->value(), "R011");
    EXPECT_FALSE(f.cmbserie->isEnabled());
    EXPECT_TRUE(f.txtcorrelativo->isEnabled());
    EXPECT_FALSE(f.btnbuscar->isEnabled());
    // Two series: one to choose; 15 searches 00000015.
    f.cmbdocumento->set_value(QStringLiteral("002"));
    f.elegir_documento();
    EXPECT_TRUE(f.cmbserie->isEnabled());
    EXPECT_FALSE(f.txtcorrelativo->isEnabled());
    f.cmbserie->set_value(QStringLiteral("B001"));
    f.txtcorrelativo->setText("15");
    EXPECT_TRUE(f.btnbuscar->isEnabled());
    f.buscar();
    EXPECT_EQ(f.txtcorrelativo->text(), "00000015");
    EXPECT_EQ(msg().textos(), QStringList({"Doocumento no existe"}));
    EXPECT_FALSE(f.cerrado());
    f.cmbserie->set_value(QStringLiteral("B002"));
    f.buscar();
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(f.retorno.texto(), "DB00000015");
}

// The live cancellation's menu entry asks for the document first and opens the cancellation with
// the one found; a search closed without one opens nothing more.
TEST_F(Busquedas, ElMenuDeLaAnulacionPideElDocumento) {
    guion->responder_con(QStringLiteral("frm_buscar_x_documento"), Valor("X"));
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("anular_comprobante_documento")));
    EXPECT_EQ(guion->pantallas(), QStringList({"frm_buscar_x_documento"}));
    guion->responder_con(QStringLiteral("frm_buscar_x_documento"), Valor("DB00000015"));
    guion->responder_con(QStringLiteral("frm_anular_comprobante"), Valor(0));
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("anular_comprobante_documento")));
    ASSERT_EQ(guion->pantallas(), QStringList({"frm_buscar_x_documento", "frm_buscar_x_documento", "frm_anular_comprobante"}));
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "DB00000015");
}

}  // namespace
