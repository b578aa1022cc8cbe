// The older model's vehicle types offscreen: the save's refusals, the capitals, the state always
// 1, a fresh id after a failed write, and the list that opens the edit screen.
#include <gtest/gtest.h>

#include <QTest>

#include "parking/frm_tvehiculo.h"
#include "parking_prueba.h"

namespace {

using parking::frm_tvehiculo_datos;
using parking::frm_tvehiculo_listado;
using zv::Valor;

// Each check reads the database again through these two helpers, so the tests compare what was
// really stored and not what a form still holds in memory.
class TipoVehiculo : public parking::prueba::BaseCochera {
protected:
    // The whole table becomes one string, ordered by id so the comparison is stable. One
    // comparison then catches a changed, added or missing row. CONCAT_WS skips nulls, so a null
    // column would shorten its row.
    static QString tipos() {
        return leer("SELECT GROUP_CONCAT(CONCAT_WS(' ', id_tipo, descripcion, tarif_noct, tarif_diur, estado)"
                    " ORDER BY id_tipo SEPARATOR ', ') FROM proc_tipovehiculos")
            .texto();
    }
    // Compared as text. It stands at 3 beside the seeded types 001 to 003, so the next id handed
    // out is 004.
    static QString contador() { return leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'PRC02'").texto(); }
};

TEST_F(TipoVehiculo, UnaDescripcionVaciaOUnaTarifaNocturnaCeroONegativaNoGuardan) {
    struct Caso {
        const char* descripcion;
        const char* noct;
        const char* diur;
        const char* mensaje;
    };
    // Each case breaks one rule and keeps the other values valid. A night rate of 0 and one of -4
    // give different messages, while a day rate is refused only below zero.
    const Caso casos[] = {{"", "4", "2", "Ingrese Descripción"},
                          {"BUS", "0", "2", "Debe de ingresar un monto de tarifa nocturna"},
                          {"BUS", "-4", "2", "La tarifa no puede ser menor a 0.00"},
                          {"BUS", "4", "-2", "La tarifa no puede ser menor a 0.00"}};
    const QString antes = tipos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Cleared for each case, because the check below expects a list holding exactly one
        // message.
        msg().limpiar();
        frm_tvehiculo_datos f;
        // A null argument opens the form for a new type; an id, as in the edit test, opens that
        // row.
        ASSERT_TRUE(f.init({Valor()}));
        f.txtdescripcion->setText(c.descripcion);
        f.txttarif_noct->setText(c.noct);
        f.txttarif_diur->setText(c.diur);
        f.btngrabar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_FALSE(f.cerrado());
        EXPECT_TRUE(f.txtid_tipo->text().isEmpty());
    }
    EXPECT_EQ(tipos(), antes);
    // A refusal must come before an id is drawn: the counter has not moved after four failed
    // saves.
    EXPECT_EQ(contador(), "3");
}

TEST_F(TipoVehiculo, UnTipoNuevoSeGuardaEnMayusculasConTarifaDiurnaCero) {
    frm_tvehiculo_datos f;
    ASSERT_TRUE(f.init({Valor()}));
    EXPECT_EQ(f.windowTitle(), "Registro de Tipo de Vehiculo");
    EXPECT_TRUE(f.sin_cierre());
    EXPECT_FALSE(f.txtid_tipo->isEnabled());
    EXPECT_EQ(f.txttarif_noct->valor(), zv::Decimal());
    f.reject();  // neither Escape nor the close box leave it
    EXPECT_FALSE(f.cerrado());
    // Typed key by key in lower case; the stored row further down must read MOTO LINEAL.
    QTest::keyClicks(f.txtdescripcion, "moto lineal");
    f.txttarif_noct->setText("3.5");
    f.btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Registro Grabado | Actualizado"});
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(f.retorno.texto(), "004");
    // The day rate was never touched and is stored as 0.00. The three seeded rows must come out
    // unchanged, including state 0 on 003.
    EXPECT_EQ(tipos(), "001 AUTO 4.00 2.50 1, 002 CAMIONETA 6.00 0.00 1, 003 MOTO 2.00 1.00 0, 004 MOTO LINEAL 3.50 0.00 1");
}

TEST_F(TipoVehiculo, UnaEdicionGuardaEstadoUnoYUnFalloNoGastaElIdDelSiguiente) {
    {
        frm_tvehiculo_datos f;
        ASSERT_TRUE(f.init({Valor("003")}));
        EXPECT_EQ(f.windowTitle(), "Edición de Tipo de Vehiculo");
        EXPECT_EQ(f.txtdescripcion->text(), "MOTO");
        EXPECT_EQ(f.txttarif_diur->valor(), zv::Decimal::desde_texto("1").value());
        f.txttarif_diur->setText("1.2");
        f.btngrabar->click();
        EXPECT_EQ(f.retorno.texto(), "003");
    }
    // 003 starts with state 0, so the 1 here comes from the save, along with 1.2 stored as 1.20.
    EXPECT_EQ(leer("SELECT CONCAT_WS(' ', tarif_diur, estado) FROM proc_tipovehiculos WHERE id_tipo = '003'").texto(),
              "1.20 1");

    frm_tvehiculo_datos f;
    ASSERT_TRUE(f.init({Valor()}));
    f.txtdescripcion->setText("BUS");
    f.txttarif_noct->setText("9");
    // With the table renamed the insert fails, yet the counter in prg_tablas can still be read and
    // advanced.
    ASSERT_GE(sentencia("RENAME TABLE proc_tipovehiculos TO proc_tipovehiculos_fuera"), 0);
    msg().limpiar();
    f.btngrabar->click();
    // Put back before the checks, since the second click needs the table.
    ASSERT_GE(sentencia("RENAME TABLE proc_tipovehiculos_fuera TO proc_tipovehiculos"), 0);
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido ejecuta el comando"});
    EXPECT_FALSE(f.cerrado());
    // The id was drawn before the write failed, so the box already shows 004.
    EXPECT_EQ(f.txtid_tipo->text(), "004");
    f.btngrabar->click();
    // The retry on the same form draws 005 and does not reuse the 004 in its box; the count below
    // proves that one row was written, not two.
    EXPECT_EQ(f.retorno.texto(), "005");
    EXPECT_EQ(leer("SELECT COUNT(*) FROM proc_tipovehiculos WHERE id_tipo IN ('004', '005')").numero().a_entero(), 1);
}

TEST_F(TipoVehiculo, ElListadoAbreLaEdicionYSeLeeDeNuevoTrasGrabar) {
    frm_tvehiculo_listado l;
    ASSERT_TRUE(l.init({}));
    EXPECT_EQ(l.windowTitle(), "Listado de Tipo de Vehiculos");
    ASSERT_EQ(l.grdtipos->cursor().num_filas(), 3);
    EXPECT_EQ(l.grdtipos->cursor().num_columnas(), 4);
    // Rows count from zero, so this is 002, the id expected as the edit form's argument.
    l.grdtipos->set_fila_actual(1);
    // Plays the user on the opened form. The cast relies on the name given here matching the
    // form's real type.
    guion->responder("frm_tvehiculo_datos", [](ui::form_base& p) {
        auto& d = static_cast<frm_tvehiculo_datos&>(p);
        d.txtdescripcion->setText("CAMIONETA 4X4");
        d.btngrabar->click();
    });
    l.btneditar->click();
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), "002");
    EXPECT_EQ(l.grdtipos->cursor().valor(1, "descripcion").texto(), "CAMIONETA 4X4");
    EXPECT_EQ(l.grdtipos->fila_actual(), 1);

    // With nothing listed "Editar" asks for a new type; "X" reads nothing again.
    ASSERT_GE(sentencia("DELETE FROM proc_tipovehiculos"), 0);
    // The rows were deleted behind the list's back, so it must read them again before it knows it
    // is empty.
    l.actualizar();
    guion->limpiar();
    guion->responder_con("frm_tvehiculo_datos", Valor("X"));
    l.btneditar->click();
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_TRUE(guion->aperturas()[0].argumentos[0].es_nulo());
    EXPECT_TRUE(l.grdtipos->cursor().vacio());
}

}  // namespace
