// The server-side registration screen: its checks in order, each writing nothing, and the
// message of a registered contract.
#include <gtest/gtest.h>

#include "contracts/frm_genera_contrato.h"
#include "contracts/pantallas.h"
#include "contratos_prueba.h"
#include "ui/pantallas.h"

namespace {

class GeneraContrato : public contracts::prueba::BasePantallas {
protected:
};

// The defaults are a complete, valid entry: six months at 350. A case names just the field it
// spoils, so the message it gets can only come from that field.
struct Entrada {
    bool persona = true;
    const char* direccion = "JR. AMAZONAS 450";
    bool puesto = true;
    const char* uso = "ABARROTES";
    QDate inicio{2025, 8, 1};
    QDate fin{2026, 1, 31};
    int renta = 350;
};

// Fills the form in the order of the checks, starting with the person, as the address opens
// disabled. A false `persona` or `puesto` leaves that choice untouched instead of setting it
// empty.
void llenar(contracts::frm_genera_contrato& s, const Entrada& e) {
    if (e.persona) s.cargar_persona(QStringLiteral("87654321"));
    s.txtdireccion->setText(QString::fromUtf8(e.direccion));
    if (e.puesto) s.cmbpuesto->set_value(QStringLiteral("00007"));
    s.txtuso->setText(QString::fromUtf8(e.uso));
    s.fecfirma->mostrar_fecha(QDate(2025, 7, 30));
    s.fecinicio->mostrar_fecha(e.inicio);
    s.fecfin->mostrar_fecha(e.fin);
    s.txtmonto->set_valor(zv::Decimal(e.renta));
    s.txtgarantia->set_valor(zv::Decimal(700));
}

TEST_F(GeneraContrato, CadaControlEnSuOrdenSinEscribir) {
    struct Caso {
        const char* mensaje;
        Entrada e;
    };
    // The short period is tested at its edge. From 1 to 30 August is 29 days apart and refused;
    // the next test ends on the 31st, 30 days apart, and is accepted.
    std::vector<Caso> casos = {
        {"Seleccione persona", {.persona = false}},
        {"Ingrese dirección", {.direccion = ""}},
        {"Seleccione Puesto", {.puesto = false}},
        {"Ingrese uso del local", {.uso = ""}},
        {"Error de fecha de Inicio y fin", {.inicio = QDate(2025, 9, 1), .fin = QDate(2025, 8, 1)}},
        {"Periodo muy corto para generar el alquiler", {.inicio = QDate(2025, 8, 1), .fin = QDate(2025, 8, 21)}},
        {"Periodo muy corto para generar el alquiler", {.inicio = QDate(2025, 8, 1), .fin = QDate(2025, 8, 30)}},
        {"Ingrese Merced Conductiva", {.renta = 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        guion->responder(QStringLiteral("frm_genera_contrato"), [&](ui::form_base& f) {
            auto& s = static_cast<contracts::frm_genera_contrato&>(f);
            llenar(s, c.e);
            s.btngenerar->click();
            // A refusal leaves the screen open for correction, so the test has to close it itself.
            EXPECT_FALSE(s.cerrado());
            s.pedir_cierre();
        });
        // X is the result of a screen closed without registering; a registration returns the
        // contract's id.
        EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frm_genera_contrato")).texto(), QStringLiteral("X"));
        // One message exactly: the first check that fails stops the rest.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_cabecera")).entero(), 0);
    }
}

TEST_F(GeneraContrato, RegistraYMuestraCodigoYOrden) {
    guion->responder(QStringLiteral("frm_genera_contrato"), [&](ui::form_base& f) {
        auto& s = static_cast<contracts::frm_genera_contrato&>(f);
        EXPECT_FALSE(s.txtdireccion->isEnabled());
        // Replaces the end date alone; the start stays at 1 August, which makes this the shortest
        // period accepted.
        llenar(s, Entrada{.fin = QDate(2025, 8, 31)});  // exactly 30 days
        EXPECT_TRUE(s.txtgarantia->isEnabled());
        EXPECT_EQ(s.txtnombre->text(), QStringLiteral("ROSA QUISPE MAMANI"));
        s.btngenerar->click();
    });
    const QString id = ui::abrir_pantalla(QStringLiteral("frm_genera_contrato")).texto();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_NE(id, QStringLiteral("X"));
    // The seeded series stands at 41, so the order is number 42, padded to eight digits.
    EXPECT_EQ(msg().textos().last(), QStringLiteral("Se genero el registro de contrato: 2025-%1\nOrden de Cobro: R002-00000042")
                                         .arg(id.mid(6, 4)));
    // The 30 days make one month row.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_contrato = ?"), {id}).entero(), 1);
    // The opening order carries the guarantee and the first month: 700 + 350 = 1050.
    EXPECT_EQ(leer(QStringLiteral("SELECT monto FROM cja_recibo_cab")).numero(), zv::Decimal(1050));
}

}  // namespace
