// The status and history screens offscreen: a member's contributions counted and summed, the
// stall history's "Hasta", the loads that find nobody or are not tried, the tenant's contract
// months, and the history's summary, detail, payment dates, search and print button.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "persons/frm_hist_persona.h"
#include "persons_prueba.h"

namespace {

using persons::frm_hist_persona;
using persons::frm_histpersona;
using zv::Valor;

// Helpers that drive the status screen as a user would and read back what it shows as lists of
// text.
class HistPersona : public persons::prueba::BasePersonas {
protected:
    // Chooses the option and types into its box, then leaves it.
    static void buscar(frm_hist_persona& f, int opcion, const QString& valor) {
        // The option comes first: choosing one empties the boxes and enables only its own, so text
        // typed earlier would be lost.
        f.optbuscar->opcion(opcion)->click();
        // Option 1 searches by person id; the other value used here, 2, searches by DNI.
        ui::txt* t = opcion == 1 ? f.txtid_persona : f.txtnumdni;
        t->setText(valor);
        // Setting the text does not move the focus, so the signal that starts the search is
        // emitted by hand.
        emit t->perdio_foco();
    }
    // Joins the visible cells of row f in column order. Hidden columns are skipped, so the
    // expected lists hold only what the user sees, and hiding or showing a column changes their
    // length.
    static QStringList fila(const ui::grddatos* g, int f) {
        QStringList r;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c)) r << const_cast<ui::grddatos*>(g)->modelo().texto(f, c);
        return r;
    }
    // Count and amount in pairs: generated, paid, owed.
    static QStringList aportes(const frm_hist_persona& f) {
        return {f.txtgeneradas->text(), f.txtmonto_generadas->text(), f.txtpagadas->text(),
                f.txtmonto_pagadas->text(), f.txtadeudadas->text(), f.txtmonto_adeudadas->text()};
    }
};

// Follows the seeded member through the whole screen: identity, contributions, stalls, and a
// contract grid that stays empty because the seed gives her no contract.
TEST_F(HistPersona, UnSocioCuentaSusAportacionesYMuestraSusPuestos) {
    frm_hist_persona f;
    buscar(f, 1, QStringLiteral("S0000001"));
    EXPECT_TRUE(msg().textos().isEmpty());
    EXPECT_EQ(f.txtnumdni->text(), "12345678");
    EXPECT_EQ(f.txtnombres->text(), "ANA PEREZ LOPEZ");
    EXPECT_EQ(f.txtstatus->text(), "SOCIO");
    // 10.00 with balances 0.00, 4.00 and -2.00; the electricity line is no contribution.
    EXPECT_EQ(aportes(f), (QStringList{"3", "30.00", "1", "10.00", "2", "2.00"}));
    // Two links are seeded for this member, the released one first. Only that row may show its end
    // date, 01/05/2024.
    ASSERT_EQ(f.grdpuestos->cursor().num_filas(), 2);
    EXPECT_EQ(fila(f.grdpuestos, 0), (QStringList{"S", "LIBERADO", "A-01", "01/02/2020", "01/05/2024"}));
    // In force: no end shown, though the row carries one.
    EXPECT_EQ(fila(f.grdpuestos, 1), (QStringList{"S", "ACTIVO", "A-02", "02/05/2024", ""}));
    EXPECT_EQ(f.grdcontratos->cursor().num_filas(), 0);
}

TEST_F(HistPersona, LoQueSeBuscaYLoQueSeMuestra) {
    struct Caso {
        const char* nombre;
        int opcion;
        const char* valor;
        const char* id;      // the id box afterwards
        const char* status;  // the status box afterwards
        const char* mensaje; // "" none
    };
    // A text shorter than eight characters, or an empty one, starts no search and gives no
    // message. The nine digits lose their last one, which leaves 12345678, the member's DNI, so
    // the member is found. An unknown value of full length gives the message and clears both
    // boxes.
    const Caso casos[] = {
        {"member by DNI", 2, "12345678", "S0000001", "SOCIO", ""},
        {"third party, no member", 1, "40000001", "40000001", "ARRENDATARIO", ""},
        {"tenant by DNI", 2, "40000002", "40000002", "ARRENDATARIO", ""},
        {"seven characters: nothing", 1, "S000000", "S000000", "", ""},
        {"nine digits are cut to eight by the box", 2, "123456789", "", "SOCIO", ""},
        {"empty: nothing", 1, "", "", "", ""},
        {"unknown id", 1, "S0009999", "", "", "El Valor Ingresado no se encuentra registrado"},
        {"unknown DNI", 2, "99999999", "", "", "El Valor Ingresado no se encuentra registrado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        msg().limpiar();
        frm_hist_persona f;
        buscar(f, c.opcion, QString::fromUtf8(c.valor));
        // The expected id is compared for searches by id only; the rows searched by DNI are judged
        // by status and messages.
        if (c.opcion == 1) {
            EXPECT_EQ(f.txtid_persona->text(), QString::fromUtf8(c.id));
        }
        EXPECT_EQ(f.txtstatus->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(msg().textos(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        if (*c.mensaje) {
            EXPECT_TRUE(f.txtid_persona->text().isEmpty());
            EXPECT_TRUE(f.txtnumdni->text().isEmpty());
        }
    }
}

// Guards against figures left over from the previous person, both when a second one is loaded and
// when the search option changes.
TEST_F(HistPersona, CadaCargaEmpiezaDeCeroYElegirUnaOpcionVacia) {
    frm_hist_persona f;
    EXPECT_FALSE(f.txtid_persona->isEnabled());
    EXPECT_FALSE(f.txtnumdni->isEnabled());
    buscar(f, 1, QStringLiteral("S0000001"));
    ASSERT_EQ(f.txtstatus->text(), "SOCIO");
    // A person without contributions after a member: every box back at zero.
    buscar(f, 1, QStringLiteral("40000001"));
    // The seed has no receipts for 40000001, so anything but zeros here would be the member's 3
    // and 30.00 left behind.
    EXPECT_EQ(aportes(f), (QStringList{"0", "0.00", "0", "0.00", "0", "0.00"}));
    EXPECT_EQ(f.grdpuestos->cursor().num_filas(), 0);
    // The other option empties the boxes and enables only its own.
    f.optbuscar->opcion(2)->click();
    EXPECT_TRUE(f.txtid_persona->text().isEmpty());
    EXPECT_TRUE(f.txtnombres->text().isEmpty());
    EXPECT_TRUE(f.txtstatus->text().isEmpty());
    EXPECT_FALSE(f.txtid_persona->isEnabled());
    EXPECT_TRUE(f.txtnumdni->isEnabled());
}

// Contracts arrive with the person, but the months stay empty until a contract is chosen.
TEST_F(HistPersona, UnInquilinoVeSusContratosYLosMesesDelElegido) {
    frm_hist_persona f;
    buscar(f, 1, QStringLiteral("40000002"));
    ASSERT_EQ(f.grdcontratos->cursor().num_filas(), 1);
    EXPECT_EQ(fila(f.grdcontratos, 0), (QStringList{"2026-0001", "B-01", "VIGENTE"}));
    EXPECT_EQ(f.grddetalle->cursor().num_filas(), 0);
    // Takes the row of the contract grid, not the contract's id.
    f.mostrar_contrato(0);
    ASSERT_EQ(f.grddetalle->cursor().num_filas(), 2);
    // Row 1 is the second seeded month, July 2026 at 300.00.
    EXPECT_EQ(fila(f.grddetalle, 1), (QStringList{"2", "01/07/2026", "31/07/2026", "300.00", "", "300.00"}));
}

// ---------------------------------------------------------------- history

class HistoricoRecibos : public persons::prueba::BasePersonas {};

TEST_F(HistoricoRecibos, ListaBuscaYCargaLasLineasDeLaPersona) {
    frm_histpersona f;
    ASSERT_TRUE(f.init({}));
    ASSERT_EQ(f.lstpersonas->count(), 3);
    // The list is ordered by surname: ARCE, PEREZ, ZAVALA. The rows used below, such as 1 for the
    // member, depend on that order and on the seed holding just these three persons.
    EXPECT_EQ(f.lstpersonas->item(0)->text(), "ARCE VEGA, MARIA");
    EXPECT_EQ(f.lstpersonas->item(2)->text(), "ZAVALA RIOS, LUIS");
    // The start of the surname is enough, and blanks around the text are ignored. A text without a
    // match, or an empty one, goes to the first row.
    const struct {
        const char* texto;
        int fila;
    } busquedas[] = {{"PER", 1}, {"  ZAV ", 2}, {"QQ", 0}, {"", 0}};
    for (const auto& b : busquedas) {
        SCOPED_TRACE(b.texto);
        // Starting on the last row shows that "QQ" and the empty text really move the selection
        // back to 0.
        f.lstpersonas->setCurrentRow(2);
        f.txtbuscar->setText(QString::fromUtf8(b.texto));
        f.buscar(QString::fromUtf8(b.texto));
        EXPECT_EQ(f.lstpersonas->currentRow(), b.fila);
    }
    // Moving the list loads nobody; a click does.
    EXPECT_TRUE(f.id_cargado().isEmpty());
    f.lstpersonas->setCurrentRow(1);
    // Called directly in place of the click; it loads the person of the current row.
    f.cargar_actual();
    EXPECT_EQ(f.txtid_persona->text(), "S0000001");
    EXPECT_EQ(f.txtnumruc->text(), "10123456781");
    EXPECT_EQ(f.txtapenom->text(), "PEREZ LOPEZ, ANA");
    EXPECT_TRUE(f.chksocio->isChecked());
    EXPECT_FALSE(f.chksocio->isEnabled());

    // One row per concept: issued and owed summed.
    const ui::grddatos* r = f.grdresumen;
    // Contributions of 10 + 10 + 10 give 30.00 issued, and balances of 0 + 4 - 2 give 2.00 owed,
    // so an over-payment lowers the debt of its concept. Electricity is a single line of 33 with
    // nothing paid.
    ASSERT_EQ(r->cursor().num_filas(), 2);
    auto celda = [](const ui::grddatos* g, int fila, int col) { return const_cast<ui::grddatos*>(g)->modelo().texto(fila, col); };
    EXPECT_EQ((QStringList{celda(r, 0, 0), celda(r, 0, 1), celda(r, 0, 2)}), (QStringList{"APORTE MENSUAL", "30.00", "2.00"}));
    EXPECT_EQ((QStringList{celda(r, 1, 0), celda(r, 1, 1), celda(r, 1, 2)}), (QStringList{"ENERGIA ELECTRICA", "33.00", "33.00"}));
    // Every line in the order received; the paid one with its payment date, the part-paid one without.
    const ui::grddatos* d = f.grddetalle;
    // Three contributions and the electricity line. The part-paid one, row 1, has a fund movement
    // dated 2026-06-21 in the seed, yet its date cell must stay empty.
    ASSERT_EQ(d->cursor().num_filas(), 4);
    QStringList primera;
    for (int c = 0; c < 7; ++c) primera << celda(d, 0, c);
    EXPECT_EQ(primera, (QStringList{"APORTE", "MAYO - 2026", "10.00", "R001-00000001", "03/05/2026", "0.00", "20/05/2026"}));
    EXPECT_EQ(celda(d, 1, 6), "");
}

// Feeds the screen a hand-made cursor, which allows values of the paid mark that the seed does not
// produce.
TEST_F(HistoricoRecibos, SoloUnaLineaPagadaMuestraSuFechaDePago) {
    zv::Cursor lineas(QStringLiteral("curlineas"),
                      {{QStringLiteral("id_concepto")}, {QStringLiteral("dl_concepto")}, {QStringLiteral("dc_concepto")},
                       {QStringLiteral("nomperiodo")}, {QStringLiteral("monto"), zv::TipoColumna::Numero},
                       {QStringLiteral("saldo"), zv::TipoColumna::Numero}, {QStringLiteral("rec_emitido")},
                       {QStringLiteral("fecemision"), zv::TipoColumna::Fecha}, {QStringLiteral("pago")},
                       {QStringLiteral("fecpago"), zv::TipoColumna::Fecha}});
    // Every row carries the same payment date, so the mark alone decides whether it is shown.
    // "1.0" must count as 1, while "2" and an empty mark must not.
    const struct {
        const char* pago;
        const char* mostrada;
    } casos[] = {{"1", "20/05/2026"}, {"0", ""}, {"", ""}, {"2", ""}, {"1.0", "20/05/2026"}};
    for (const auto& c : casos)
        lineas.agregar_fila({Valor("0001"), Valor("APORTE MENSUAL"), Valor("APORTE"), Valor("MAYO - 2026"),
                             Valor(zv::Decimal(10)), Valor(zv::Decimal(0)), Valor("R001-1"), Valor(QDate(2026, 5, 3)),
                             Valor(c.pago), Valor(QDate(2026, 5, 20))});
    frm_histpersona f;
    f.mostrar_lineas(lineas);
    // Rows keep the order in which they were added, so row i belongs to case i; column 6 is the
    // payment date.
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].pago);
        EXPECT_EQ(f.grddetalle->modelo().texto(i, 6), QString::fromUtf8(casos[i].mostrada));
    }
}

// Printing needs a loaded person: the first call, made right after init(), must open nothing.
TEST_F(HistoricoRecibos, ImprimirAbreElResumenConLaPersonaCargada) {
    frm_histpersona f;
    ASSERT_TRUE(f.init({}));
    f.imprimir();
    EXPECT_TRUE(guion->aperturas().empty());
    // The answer has to be in place before the button opens the report screen by name.
    guion->responder_con(QStringLiteral("frm_rptresumenpersona"), Valor("X"));
    f.lstpersonas->setCurrentRow(1);
    f.cargar_actual();
    f.btnimprimir->click();
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_rptresumenpersona"});
    // The report receives the id of the person loaded, here row 1 of the list.
    EXPECT_EQ(guion->aperturas().at(0).argumentos.at(0).texto(), "S0000001");
    EXPECT_TRUE(guion->aperturas().at(0).mostrada);
}

}  // namespace
