// Renewal by the tenant's screen and by stall, on a contract the registration procedure wrote:
// the order for each guarantee change, the checks, the earlier contract left active with its
// guarantee passed over once, and the older screen's order and payment screen.
#include <gtest/gtest.h>

#include "contracts/contratos.h"
#include "contracts/frm_renovar_contrato.h"
#include "contratos_prueba.h"
#include "ui/pantallas.h"

namespace {

// Stands in for the payment screen under its registered name, so a renewal that opens it returns
// at once. It keeps the argument it was given for the test to compare with the order.
class suplente : public ui::form_base {
public:
    using ui::form_base::form_base;
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& a) override {
        ultimo() = a.empty() ? QString() : a.at(0).texto();
        retorno = QStringLiteral("X");
        return true;
    }
    // Static because the test reads it after the screen has closed, when the instance may be gone.
    // It is shared by all tests, so SetUp clears it.
    static QString& ultimo() {
        static QString s;
        return s;
    }
};

// A renewal that is accepted as it stands: it starts the day after the earlier contract ends, runs
// twelve months and raises the guarantee from 400 to 480. Tests change one field at a time.
struct Entrada {
    QDate inicio{2026, 2, 1};
    QDate fin{2027, 1, 31};
    QDate firma{2026, 1, 25};
    int renta = 380;
    int garantia = 480;
};

class Renovacion : public contracts::prueba::BasePantallas {
protected:
    void SetUp() override {
        BasePantallas::SetUp();
        ui::registrar_pantalla<suplente>(QStringLiteral("frm_procesar_cobro"));
        suplente::ultimo().clear();
        datos::contrato k;
        k.id_persona = QStringLiteral("87654321");
        k.direccion = QStringLiteral("JR. AMAZONAS 450");
        k.id_puesto = QStringLiteral("00001");
        k.usolocal = QStringLiteral("ABARROTES");
        k.fecinicio = QDate(2025, 8, 1);
        k.fecfin = QDate(2026, 1, 31);
        k.monto_mensual = zv::Decimal(350);
        // Every adjustment in these tests is measured from this 400.
        k.monto_garantia = zv::Decimal(400);
        k.fec_generacion = QDate(2025, 7, 28);
        k.id_user = QStringLiteral("US001");
        auto r = datos::Contratos().generar_contrato(k);
        // Without the earlier contract there is nothing to renew, so a failure here ends the test
        // before its body runs.
        ASSERT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
        anterior = r->valor(0, "idcontrato").texto();
    }
    // Through the tenant's screen; its answer.
    QString renovar(const Entrada& e) {
        guion->responder(QStringLiteral("frm_renovar_contrato_alquiler"), [&](ui::form_base& f) {
            auto& s = static_cast<contracts::frm_renovar_contrato_alquiler&>(f);
            s.cargar_persona(QStringLiteral("87654321"));
            // Loading the tenant is enough to pick the contract and lock the choice. The proposed
            // start is the day after the old end, January 31 giving February 1, and the guarantee
            // held is the earlier 400. These checks run on every call, so the earlier contract
            // must be renewable whenever renovar is used.
            EXPECT_EQ(s.cmbcontrato->value(), anterior);
            EXPECT_FALSE(s.cmbcontrato->isEnabled());
            EXPECT_EQ(s.fecinicio->value(), std::optional<QDate>(QDate(2026, 2, 1)));
            EXPECT_EQ(s.txtcustodia->valor(), zv::Decimal(400));
            // From here the proposed values are overwritten with those of the case.
            s.fecinicio->mostrar_fecha(e.inicio);
            s.fecfin->mostrar_fecha(e.fin);
            s.fecfirma->mostrar_fecha(e.firma);
            s.txtmonto->set_valor(zv::Decimal(e.renta));
            s.txtgarantia->set_valor(zv::Decimal(e.garantia));
            s.btnregistrar->click();
            // A refused renewal leaves the screen open; closing it makes the answer "X".
            if (!s.cerrado()) s.pedir_cierre();
        });
        return ui::abrir_pantalla(QStringLiteral("frm_renovar_contrato_alquiler")).texto();
    }
    QString anterior;
};

TEST_F(Renovacion, LaOrdenSegunElCambioDeGarantia) {
    struct Caso {
        int garantia;
        int ajuste;
        bool linea_garantia;
    };
    // The adjustment is the new guarantee minus the 400 held: 480 gives 80 and a line on the
    // order, 400 gives 0 and no line, 360 gives -40, which is stored on the contract but not put
    // on the order.
    for (const Caso& c : {Caso{480, 80, true}, Caso{400, 0, false}, Caso{360, -40, false}}) {
        SCOPED_TRACE(c.garantia);
        // Removes what the previous case wrote and keeps the earlier contract with its months,
        // assignment and order.
        sentencia(QStringLiteral("DELETE FROM gen_contratos_detalle WHERE id_contrato <> ?"), {anterior});
        sentencia(QStringLiteral("DELETE FROM gen_socio_puesto WHERE id_registro NOT IN"
                                 " (SELECT id_asignacion FROM gen_contratos_cabecera WHERE id_contrato = ?) AND tipo = 'A'"),
                  {anterior});
        sentencia(QStringLiteral("DELETE FROM cja_recibo_det WHERE id_contrato <> ?"), {anterior});
        // Relies on the delete just before it: an order whose lines are gone belongs to a removed
        // renewal.
        sentencia(QStringLiteral("DELETE FROM cja_recibo_cab WHERE id_registro NOT IN (SELECT id_cabecera FROM cja_recibo_det)"));
        sentencia(QStringLiteral("DELETE FROM gen_contratos_cabecera WHERE id_contrato <> ?"), {anterior});
        // The previous case passed this guarantee over and left the mark at 0. Without setting it
        // back to 1 the next renewal would be refused.
        sentencia(QStringLiteral("UPDATE gen_contratos_cabecera SET devolv_garantia = 1 WHERE id_contrato = ?"), {anterior});
        msg().limpiar();
        const QString id = renovar(Entrada{.garantia = c.garantia});
        ASSERT_NE(id, QStringLiteral("X")) << msg().textos().join(u'\n').toStdString();
        auto k = filas(QStringLiteral("SELECT tipo_contrato, ajuste_garantia, monto_garantia, devolv_garantia, estado,"
                                      " cod_contrato, id_asignacion FROM gen_contratos_cabecera WHERE id_contrato = ?"),
                       {id});
        ASSERT_TRUE(k && k->num_filas() == 1);
        EXPECT_EQ(k->valor(0, 0).texto(), QStringLiteral("R"));
        EXPECT_EQ(k->valor(0, 1).numero(), zv::Decimal(c.ajuste));
        EXPECT_EQ(k->valor(0, 5).texto(), QStringLiteral("2026-") + id.mid(6, 4));
        // February 2026 to January 2027 is twelve months.
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_contrato = ?"), {id}).entero(), 12);
        auto o = filas(QStringLiteral("SELECT c.serie, c.id_serie, c.monto, c.fecemision, c.id_periodo, c.glosa"
                                      " FROM gen_contratos_detalle d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabrecibo"
                                      " WHERE d.id_contrato = ? AND d.nummes = 1"),
                       {id});
        ASSERT_TRUE(o && o->num_filas() == 1);
        EXPECT_EQ(o->valor(0, 0).texto(), QStringLiteral("R002"));
        EXPECT_EQ(o->valor(0, 1).texto(), QStringLiteral("S02"));
        // 380 + 80 = 460 when the guarantee rises, and 380 in the other two cases: a lower
        // guarantee does not reduce the order.
        EXPECT_EQ(o->valor(0, 2).numero(), zv::Decimal(380 + (c.linea_garantia ? c.ajuste : 0)));
        // The order is dated on the contract's start, not on the signing day of January 25.
        EXPECT_EQ(o->valor(0, 3).fecha(), QDate(2026, 2, 1));
        EXPECT_EQ(o->valor(0, 5).texto(), QStringLiteral("ORDEN POR GENRACIÓN DEL CONTRATO: 2026-") + id.mid(6, 4));
        auto l = filas(QStringLiteral("SELECT id_concepto, monto FROM cja_recibo_det WHERE id_contrato = ? ORDER BY id_concepto"),
                       {id});
        ASSERT_TRUE(l);
        ASSERT_EQ(l->num_filas(), c.linea_garantia ? 2 : 1);
        // The rent concept sorts last, so it is the final row whether or not a guarantee line
        // comes before it.
        EXPECT_EQ(l->valor(l->num_filas() - 1, 0).texto(), QStringLiteral("0004"));
        if (c.linea_garantia) {
            EXPECT_EQ(l->valor(0, 1).numero(), zv::Decimal(c.ajuste));
        }
        // The earlier contract: still active, its months and assignment, its guarantee passed over.
        auto a = filas(QStringLiteral("SELECT estado, devolv_garantia, id_asignacion FROM gen_contratos_cabecera WHERE id_contrato = ?"),
                       {anterior});
        EXPECT_EQ(a->valor(0, 0).entero(), 1);
        EXPECT_EQ(a->valor(0, 1).entero(), 0);
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_contrato = ?"), {anterior}).entero(), 6);
        EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM gen_socio_puesto WHERE id_registro = ?"), {a->valor(0, 2)}).entero(), 1);
        // Both assignments of the stall are active at the same time, the earlier contract's and
        // the renewal's; the renewal does not close the old one.
        EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM gen_socio_puesto WHERE id_registro = ?"), {k->valor(0, 6)}).entero(), 1);
    }
}

TEST_F(Renovacion, UnaGarantiaPasaUnaSolaVez) {
    ASSERT_NE(renovar(Entrada{}), QStringLiteral("X"));
    const long long contratos = leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_cabecera")).entero();
    const long long ordenes = leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab")).entero();
    // Calls the data layer directly with values that would otherwise be acceptable, so the refusal
    // cannot come from the screen's own checks.
    datos::Contratos::Renovacion r;
    r.id_contrato = anterior;
    r.direccion = QStringLiteral("JR. AMAZONAS 450");
    r.uso = QStringLiteral("ABARROTES");
    r.inicio = QDate(2026, 2, 1);
    r.fin = QDate(2027, 1, 31);
    r.firma = QDate(2026, 1, 25);
    r.renta = zv::Decimal(380);
    r.garantia = zv::Decimal(400);
    msg().limpiar();
    EXPECT_FALSE(datos::Contratos().renovar_contrato(r));
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("El contrato ya fue renovado o terminado")));
    // 45000 is the SQLSTATE for an error raised on purpose in SQL, so the refusal comes from the
    // database, not from a failed connection or a broken statement.
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_cabecera")).entero(), contratos);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab")).entero(), ordenes);
    // Nor is an ended contract renewed.
    sentencia(QStringLiteral("UPDATE gen_contratos_cabecera SET estado = 0, devolv_garantia = 1 WHERE id_contrato = ?"), {anterior});
    // The guarantee mark was set back to 1 together with estado 0, so only the ended state can
    // cause this refusal.
    EXPECT_FALSE(datos::Contratos().renovar_contrato(r));
}

TEST_F(Renovacion, PlazosRechazados) {
    struct Caso {
        const char* mensaje;
        Entrada e;
    };
    // With a start of February 1, an end of February 26 is only 25 days later, and signing on
    // March 13 is 40 days after the start, while March 3, accepted below, is exactly 30. An end of
    // January 31 is also under 30 days but gets its own message, so the reversed-dates check has
    // to come before the one on length.
    const std::vector<Caso> casos = {
        {"Error de Incoherencia de Fechas, El Contrato debe de tener al menos una duración de 30 días",
         {.fin = QDate(2026, 2, 26)}},
        {"No puede firmar el contrato a mas de un mes de su inicio", {.firma = QDate(2026, 3, 13)}},
        {"La fecha de fin no puede ser menor a la de inicio", {.fin = QDate(2026, 1, 31)}},
    };
    const long long contratos = leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_cabecera")).entero();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        EXPECT_EQ(renovar(c.e), QStringLiteral("X"));
        // The full list is compared, so a second message from a later check would fail the case.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_cabecera")).entero(), contratos);
    }
    // Signing 30 days after the start is accepted.
    EXPECT_NE(renovar(Entrada{.firma = QDate(2026, 3, 3)}), QStringLiteral("X"));
}

// The by-stall screen: its own code now, S01/ORCB on the signing day, the guarantee line for any
// adjustment, then the payment screen with the order.
TEST_F(Renovacion, PorPuesto) {
    guion->responder(QStringLiteral("frm_renovar_contrato"), [&](ui::form_base& f) {
        auto& s = static_cast<contracts::frm_renovar_contrato&>(f);
        // Its stall picker offers free stalls only; the let stall is put in it as a user cannot.
        s.cntpuesto->CmbPuesto->preparar();
        s.cntpuesto->CmbPuesto->agregar(QStringLiteral("B-01"), QStringLiteral("00001"));
        s.cntpuesto->CmbPuesto->set_value(QStringLiteral("00001"));
        s.elegir_puesto();
        // The order of calls matters: the stall is chosen first, then one of its contracts, and
        // elegir_contrato then fills in the holder checked below.
        s.cmbcontrato->set_value(anterior);
        s.elegir_contrato();
        EXPECT_EQ(s.txttitular->text(), QStringLiteral("ROSA QUISPE MAMANI"));
        // The dates follow the station clock, and the year expected in the contract's code is
        // taken from the same clock.
        s.fecinicio->mostrar_fecha(zv::ahora_estacion().date());
        s.fecfin->mostrar_fecha(zv::ahora_estacion().date().addYears(1));
        s.fecfirma->mostrar_fecha(zv::ahora_estacion().date());
        s.txtmonto->set_valor(zv::Decimal(380));
        s.txtgarantia->set_valor(zv::Decimal(400));
        s.txtuso->setText(QStringLiteral("ABARROTES"));
        s.btngenerar->click();
        if (!s.cerrado()) s.pedir_cierre();
    });
    msg().limpiar();
    EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frm_renovar_contrato")).texto(), QStringLiteral("S"))
        << msg().textos().join(u'\n').toStdString();
    // The earlier contract is not of type 'R', so this finds the renewal without knowing its id.
    auto k = filas(QStringLiteral("SELECT id_contrato, cod_contrato, ajuste_garantia FROM gen_contratos_cabecera"
                                  " WHERE tipo_contrato = 'R'"));
    ASSERT_TRUE(k && k->num_filas() == 1);
    EXPECT_EQ(k->valor(0, 1).texto(),
              QString::number(zv::ahora_estacion().date().year()) + u'-' + k->valor(0, 0).texto().mid(6, 4));
    auto o = filas(QStringLiteral("SELECT c.id_registro, c.id_serie, c.serie, c.monto FROM gen_contratos_detalle d"
                                  " JOIN cja_recibo_cab c ON c.id_registro = d.id_cabrecibo WHERE d.id_contrato = ? AND d.nummes = 1"),
                   {k->valor(0, 0)});
    ASSERT_TRUE(o && o->num_filas() == 1);
    EXPECT_EQ(o->valor(0, 1).texto(), QStringLiteral("S01"));
    EXPECT_EQ(o->valor(0, 2).texto(), QStringLiteral("ORCB"));
    EXPECT_EQ(o->valor(0, 3).numero(), zv::Decimal(380));
    // The guarantee stays at 400, so the adjustment is 0. This screen still writes a line for it,
    // giving two lines that add up to 380, where the tenant's screen would write one.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera = ?"), {o->valor(0, 0)}).entero(), 2);
    // The payment screen must be opened with the id of the order that month 1 points to.
    EXPECT_EQ(suplente::ultimo(), o->valor(0, 0).texto());
}

}  // namespace
