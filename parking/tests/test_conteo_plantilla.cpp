// The older sheets' counts and plate replacement offscreen: the cash and credit totals, the
// replacement's refusals in order, its question, the unknown plate, and two plates merged with
// their billed lines.
#include <gtest/gtest.h>

#include "parking/cochera.h"
#include "parking/frm_conteo_plantilla.h"
#include "parking_prueba.h"

namespace {

using parking::frm_conteo_plantilla;
using parking::frm_remplaza_placa;
using zv::Respuesta;
using zv::Valor;

// Drives the summary and plate replacement forms through their own controls and compares what they
// show with what the table then holds. The replacement tests fill the two plate fields, queue the
// answer to the question and click, then read the messages and, through placas(), the whole
// registration table. The answer has to be queued before the click, because the question is asked
// and answered inside it.
class ConteoYReemplazo : public parking::prueba::BaseCochera {
protected:
    // Joins the whole table into one string ordered by id, so a single comparison catches a
    // changed plate, a lost row or an altered document number on any sheet.
    static QString placas() {
        return leer("SELECT GROUP_CONCAT(CONCAT(id_registro, ' ', placa, ' ', id_comprobante) ORDER BY id_registro"
                    " SEPARATOR ', ') FROM proc_registro_cochera")
            .texto();
    }
};

TEST_F(ConteoYReemplazo, ElConteoSumaContadoYCreditoPorSeparado) {
    frm_conteo_plantilla vacio;
    EXPECT_FALSE(vacio.init({Valor("  ")}));

    // A motorbike paid cash beside the sheet's cars (cash) and van (credit).
    ASSERT_EQ(datos::Cochera().registro_cochera_insertar(registro(
                  "proc_registro_cochera",
                  {{"id_registro", Valor("R000000006")}, {"numplantilla", Valor("00000010")},
                   {"fecha", Valor(QDate(2026, 6, 10))}, {"placa", Valor("CCC333")}, {"turno", Valor("N")},
                   {"id_tipo", Valor("003")}, {"color", Valor("NEGRO")}, {"chofer", Valor("LUZ VERA")},
                   {"fpago", Valor("CT")}, {"importe", Valor(zv::Decimal(2))}, {"responsable", Valor("40000001")},
                   {"id_comprobante", Valor("0000000000")}, {"tipo", Valor("D")}})),
              1);
    // The sheet already holds 4.00 and 2.50 cash and 6.00 credit, so with the 2.00 above cash is
    // 8.50, credit 6.00 and the total 14.50. Its four registrations come back as three rows, so
    // the grid groups them.
    frm_conteo_plantilla f;
    ASSERT_TRUE(f.init({Valor(" 00000010 ")}));
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.windowTitle(), "Resumen de Registros");
    ASSERT_EQ(f.grdconteo->cursor().num_filas(), 3);
    EXPECT_TRUE(f.grdconteo->isColumnHidden(3));
    EXPECT_EQ(f.txttotal_contado->valor().texto(2), "8.50");
    EXPECT_EQ(f.txttotal_credito->valor().texto(2), "6.00");
    EXPECT_EQ(f.txttotal->valor().texto(2), "14.50");
    EXPECT_TRUE(f.txttotal->isReadOnly());
}

TEST_F(ConteoYReemplazo, ElReemplazoSeNiegaEnOrdenYConNoNadaCambia) {
    struct Caso {
        const char* errada;
        const char* remplazo;
        const char* mensaje;
    };
    // The first case leaves both plates empty and still gets just the first message, which fixes
    // the order of the checks. The third differs in case alone, so the comparison must ignore
    // case.
    const Caso casos[] = {{"", "", "Ingrese Placa Errada"},
                          {"ABC123", " ", "Ingrese la Placa de Remplazo"},
                          {"abc123", "ABC123", "Remplazo no posible con el mismo valor"}};
    const QString antes = placas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        frm_remplaza_placa f;
        ASSERT_TRUE(f.init({}));
        f.txtplaca_errada->setText(c.errada);
        f.txtplaca_remplazo->setText(c.remplazo);
        f.btnremplazar->click();
        // The full list is compared, so a confirmation question shown before the refusal would
        // fail here too.
        EXPECT_EQ(msg().textos(), QStringList{c.mensaje});
    }
    frm_remplaza_placa f;
    ASSERT_TRUE(f.init({}));
    f.txtplaca_errada->setText("ABC123");
    f.txtplaca_remplazo->setText("XYZ789");
    msg().limpiar();
    msg().responder(Respuesta::No);
    f.btnremplazar->click();
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().cajas()[0].texto,
              "Este proceso es de remplazo cambiara a todos los registros encontrados, ¿Seguro de Continuar?");
    EXPECT_TRUE(msg().cajas()[0].titulo.isEmpty());
    EXPECT_EQ(placas(), antes);

    msg().limpiar();
    // An unknown plate is discovered after the user confirms, so the question comes first and
    // last() picks the result.
    f.txtplaca_errada->setText("QQQ111");
    msg().responder(Respuesta::Si);
    f.btnremplazar->click();
    EXPECT_EQ(msg().textos().last(), "La placa errada no esta registrado");
    EXPECT_EQ(placas(), antes);
    EXPECT_FALSE(f.cerrado());
}

TEST_F(ConteoYReemplazo, UnaPlacaRegistradaRecibeLasLineasDeLaErradaAunFacturadas) {
    frm_remplaza_placa f;
    ASSERT_TRUE(f.init({}));
    f.txtplaca_errada->setText("bbb222");
    f.txtplaca_remplazo->setText("abc123");
    msg().responder(Respuesta::Si);
    f.btnremplazar->click();
    // The plates were typed in lower case and still match. R000000003 takes the new plate but
    // keeps its document D000000099.
    EXPECT_EQ(msg().textos().last(), "Registros de placa remplazado");
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(placas(), "R000000001 ABC123 0000000000, R000000002 ABC123 0000000000, R000000003 ABC123 D000000099, "
                        "R000000004 ABC123 0000000000, R000000005 CCC333 0000000000");
}

}  // namespace
