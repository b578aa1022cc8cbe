// The three monthly-order screens offscreen, with the scripted message service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QRadioButton>

#include "billing/frm_ordenes_mensuales.h"
#include "billing/pantallas.h"
#include "mensual_prueba.h"
#include "members/ctrs_especificos.h"
#include "members/generales.h"
#include "ui/cntfecha.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace {

using billing::Generacion;
using zv::Valor;

// Shares the lookups of the screen tests. They read the database or the loaded grid afresh on each
// call, so a test can compare the state before and after an action.
class Pantallas : public billing::prueba::BaseMensual {
protected:
    // SetUp runs before each test, so the screens are registered again every time in the same
    // process.
    void SetUp() override {
        BaseMensual::SetUp();
        billing::registrar_pantallas();
    }
    // The cast gives null when the installed notice service is not the recording one, and the list
    // is then empty. Tests that call last() on it need at least one notice to have been recorded.
    static QStringList avisos() {
        auto* a = dynamic_cast<zv::AvisosRegistro*>(zv::ctx().avisos.get());
        return a ? a->avisos : QStringList();
    }
    // Last number drawn from series S01. Comparing it before and after a refusal shows whether a
    // number was used up.
    static long long correlativo() { return leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(); }
    // Finds a stall's row in the grid as it is loaded now; a negative result means the stall is
    // not listed. Reloading or sorting can move rows, so ask again after each action and don't
    // keep the index.
    static int fila(const ui::grddatos* g, const char* puesto) {
        return g->cursor().localizar("id_puesto", Valor(puesto));
    }
    // Collects the captions the user sees, such as JULIO - 2026. The period code behind the
    // selected one, such as 202607, comes from value().
    static QStringList items(const ui::cmb* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    // Only these stalls stay active.
    static void solo(const QStringList& puestos) {
        // FIND_IN_SET returns the position in a comma-separated list, or 0 when the id is missing.
        // One statement thus turns the listed stalls on and the others off. The list must be
        // joined without spaces, or the ids after the first would not match.
        sentencia(QStringLiteral("UPDATE gen_puestos SET estado = IF(FIND_IN_SET(id_puesto, ?) > 0, 1, 0)"),
                  {puestos.join(u',')});
    }
};

// ---------------------------------------------------------------- frm_genera_ocobro_mensual

// The member's stall built from the list: its six lines, the header, the gloss with the user's
// names, the control row, the message and the reloaded list.
TEST_F(Pantallas, LineaALineaConstruyeLaOrdenDelSocio) {
    billing::frm_genera_ocobro_mensual f;
    // The period has to be chosen before the list is loaded, because cargar_listado refuses to
    // work without one.
    f.cmbperiodo->set_value("202607");
    f.cargar_listado();
    const int i = fila(f.grdpuestos, "00001");
    // A missing stall stops the test here, before a negative index reaches set_fila_actual.
    ASSERT_GE(i, 0);
    f.grdpuestos->set_fila_actual(i);
    f.generar_seleccionado();
    EXPECT_EQ(msg().textos(), QStringList{"Se ha generado la Orden de Cobro Mensual por el: A-01 del periodo: JULIO - 2026"});
    // The six lines add up to the header amount checked below: 12.00 + 3.00 + 12.00 + 27.35 + 7.50
    // + 18.00 = 79.85.
    EXPECT_EQ(lineas("00001", "202607"), QStringLiteral("0009=12.00 0013=3.00 0012=12.00 0005=27.35@L 0011=7.50 0014=18.00@M"));
    // The control row links stall and period to the receipt header, so its id leads to the header
    // and to the lines.
    const QString cab = leer("SELECT id_recibo FROM ope_recmens_puesto WHERE id_puesto = '00001' AND id_periodo = '202607'").texto();
    EXPECT_EQ(leer("SELECT monto FROM cja_recibo_cab WHERE id_registro = ?", {cab}).numero().texto(2), QStringLiteral("79.85"));
    // Nothing has been paid yet, so the balance must equal the full amount.
    EXPECT_EQ(leer("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?", {cab}).numero().texto(2), QStringLiteral("79.85"));
    EXPECT_EQ(leer("SELECT glosa FROM cja_recibo_cab WHERE id_registro = ?", {cab}).texto(),
              QStringLiteral("Orden de Cobro generada el: 27/07/2026 por: JUAN TORRES VEGA"));
    EXPECT_EQ(leer("SELECT serie FROM cja_recibo_cab WHERE id_registro = ?", {cab}).texto(), QStringLiteral("R001"));
    EXPECT_EQ(leer("SELECT id_persona FROM cja_recibo_cab WHERE id_registro = ?", {cab}).texto(), QStringLiteral("S0000001"));
    EXPECT_EQ(leer("SELECT MIN(id_user_emite) FROM cja_recibo_det WHERE id_cabecera = ?", {cab}).texto(), QStringLiteral("U0001"));
    // Generating reloads the list, and the cursor must come back to the same stall. The second
    // attempt below depends on this, as it selects no row.
    EXPECT_EQ(f.grdpuestos->fila_actual(), fila(f.grdpuestos, "00001"));
    EXPECT_EQ(f.grdpuestos->cursor().valor(f.grdpuestos->fila_actual(), "ocobro").entero(), 1);
    EXPECT_EQ(avisos().last(), QStringLiteral("Generación Terminada"));

    msg().limpiar();
    // The stall now has its order, so the repeated call may show only the refusal and must not
    // report a new order.
    f.generar_seleccionado();
    EXPECT_EQ(msg().textos(), QStringList{"la Orden de Cobro ya ha sido generada"});
}

// Under a rental link the same stall gets no member lines; an emission date of the following
// month still gives an order of the chosen period.
TEST_F(Pantallas, LineaALineaBajoAlquilerYConFechaDelMesSiguiente) {
    sentencia("UPDATE gen_socio_puesto SET tipo = 'A' WHERE id_registro = '0000000001'");
    billing::frm_genera_ocobro_mensual f;
    f.cmbperiodo->set_value("202607");
    // The emission date falls in August while the chosen period is July. A period derived from the
    // date would give 202608, and the checks below tell the two apart.
    f.cntfecha->set_value(QDate(2026, 8, 3));
    f.cargar_listado();
    f.grdpuestos->set_fila_actual(fila(f.grdpuestos, "00001"));
    f.generar_seleccionado();
    EXPECT_EQ(lineas("00001", "202607"), QStringLiteral("0005=27.35@L 0011=7.50 0014=18.00@M"));
    EXPECT_EQ(leer("SELECT monto FROM cja_recibo_cab WHERE idpuesto = '00001'").numero().texto(2), QStringLiteral("52.85"));
    EXPECT_EQ(leer("SELECT id_periodo FROM cja_recibo_cab WHERE idpuesto = '00001'").texto(), QStringLiteral("202607"));
    EXPECT_EQ(leer("SELECT fecemision FROM cja_recibo_cab WHERE idpuesto = '00001'").fecha(), QDate(2026, 8, 3));
    // The list marks the stall for the chosen period, so an order filed under the month of its
    // date would leave this at 0.
    EXPECT_EQ(f.grdpuestos->cursor().valor(fila(f.grdpuestos, "00001"), "ocobro").entero(), 1);
}

// The screen's own refusals, each before anything is drawn: no period, a missing reading.
TEST_F(Pantallas, LineaALineaRechazaSinPeriodoYSinLectura) {
    billing::frm_genera_ocobro_mensual f;
    f.cargar_listado();
    EXPECT_EQ(msg().textos(), QStringList{"Selecione Periodo a Procesar"});
    msg().limpiar();
    // Stall 00001 is refused because its electricity reading is removed here. Stall 00202 needs no
    // preparation, as the base data already leaves it without a water reading.
    sentencia("DELETE FROM gen_consumo_electrico WHERE id_puesto = '00001'");
    f.cmbperiodo->set_value("202607");
    f.cargar_listado();
    const long long antes = correlativo();
    // generar_orden takes the row index and reports the outcome as a value, so a run over many
    // stalls can go on after a refusal.
    EXPECT_EQ(f.generar_orden(fila(f.grdpuestos, "00001")), Generacion::Rechazada);
    EXPECT_EQ(f.generar_orden(fila(f.grdpuestos, "00202")), Generacion::Rechazada);
    EXPECT_EQ(msg().textos(),
              (QStringList{"No se puede generar la Orden de Cobro por que no se ha registrado la medida electrica del periodo",
                           "No se puede generar la Orden de Cobro por que no se ha registrado la medida de agua del periodo"}));
    // The check on the readings must come before a number is drawn, or each refused stall would
    // leave a gap in the series.
    EXPECT_EQ(correlativo(), antes);
}

// The run over all stalls: refused stalls say why and the run goes on; then "Proceso Terminado".
TEST_F(Pantallas, LineaALineaTodos) {
    // Keeping four stalls makes the outcome countable: 00001 and 00202 are refused, 00201 is not
    // listed, and 00103 is the only one to get an order.
    solo({"00001", "00103", "00202", "00201"});
    sentencia("DELETE FROM gen_consumo_electrico WHERE id_puesto = '00001'");
    billing::frm_genera_ocobro_mensual f;
    f.cmbperiodo->set_value("202607");
    f.cargar_listado();
    ASSERT_EQ(f.grdpuestos->cursor().num_filas(), 3);  // a stall without holder is not listed
    f.generar_todos();
    // The exact list also shows that the successful stall adds no message of its own during a run.
    // It appears only among the notices.
    EXPECT_EQ(msg().textos(),
              (QStringList{"No se puede generar la Orden de Cobro por que no se ha registrado la medida electrica del periodo",
                           "No se puede generar la Orden de Cobro por que no se ha registrado la medida de agua del periodo",
                           "Proceso Terminado"}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_periodo = '202607'"), 1);
    EXPECT_EQ(f.grdpuestos->cursor().valor(fila(f.grdpuestos, "00103"), "ocobro").entero(), 1);
    // filter matches by substring, so the notice may go on after the surname. A count of one shows
    // that the stall was handled a single time.
    EXPECT_EQ(avisos().filter("Procesando el Puesto: R-00103 Responsable: QUISPE").size(), 1);
    EXPECT_EQ(avisos().last(), QStringLiteral("Generación Terminada"));
}

// ---------------------------------------------------------------- frm_generar_recibo_mensual

// The four refusals of a double click, each with its message, and no call to the server.
TEST_F(Pantallas, ServidorRechazaLosCuatroCasos) {
    sentencia("DELETE FROM gen_consumo_electrico WHERE id_puesto = '00101'");
    // This order is made through the data layer before the screen opens, so the screen has to
    // learn of it from the list it loads.
    ASSERT_GT(datos::Generales().generar_ord_cobro_mensual("00103", "202607", "U0001"), 0);
    billing::frm_generar_recibo_mensual f;
    ASSERT_TRUE(f.init({}));
    f.cmbperiodo->set_value("202607");
    f.cargar_datos("202607");
    // The baseline is taken after the order for 00103, which has already drawn a number.
    const long long antes = correlativo();
    msg().limpiar();
    struct Caso {
        const char* puesto;
        const char* texto;
    };
    // Each stall fails for a different reason. 00103 has its order and 00101 has lost its reading,
    // both arranged above, while 00202 and 00201 are refused on the base data alone.
    const Caso casos[] = {
        {"00103", "Este puesto ya tiene recibo mensual generado para este periodo"},
        {"00101", "Este puesto requiere que este registrada la medida de consumo electrico para el periodo correspondiente"},
        {"00202", "Este puesto requiere que este registrada la medida de consumo de agua para el periodo correspondiente"},
        {"00201", "Este puesto no se encuentra asignado ni alquilado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.puesto);
        msg().limpiar();
        EXPECT_EQ(f.generar_orden(fila(f.grdpuestos, c.puesto)), Generacion::Rechazada);
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.texto)});
    }
    EXPECT_EQ(correlativo(), antes);
    // The single row is the one for 00103 made at the start, so the four refusals added none.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto"), 1);

    msg().limpiar();
    // A stall without obstacles is accepted on the same loaded screen, which shows that the
    // refusals above come from the stalls and not from the way the screen was set up.
    EXPECT_EQ(f.generar_orden(fila(f.grdpuestos, "00109")), Generacion::Generada);
    EXPECT_EQ(msg().textos(), QStringList{"Orden de Cobro generada"});
    EXPECT_EQ(f.grdpuestos->cursor().valor(fila(f.grdpuestos, "00109"), "gen").entero(), 1);
}

// Five stalls: one with its order, one without its working meter's reading, one without holder,
// and two that get theirs.
TEST_F(Pantallas, ServidorPendientesCuentaLasOrdenesGeneradas) {
    solo({"00103", "00101", "00201", "00104", "00109"});
    sentencia("DELETE FROM gen_consumo_electrico WHERE id_puesto = '00101'");
    ASSERT_GT(datos::Generales().generar_ord_cobro_mensual("00103", "202607", "U0001"), 0);
    billing::frm_generar_recibo_mensual f;
    ASSERT_TRUE(f.init({}));
    ASSERT_EQ(f.cmbperiodo->value(), QStringLiteral("202607"));
    // This screen also lists 00201, the stall without holder, which the line-by-line screen leaves
    // out. It is therefore up to the run to pass over it.
    ASSERT_EQ(f.grdpuestos->cursor().num_filas(), 5);
    msg().limpiar();
    f.generar_pendientes();
    // The count is padded to three digits and covers only orders made in this run. 00103 already
    // had one, and 00101 and 00201 are passed over without a message, which leaves 00104 and
    // 00109.
    EXPECT_EQ(msg().textos(), QStringList{"Se han generado: 002 Odenes de cobro"});
    EXPECT_TRUE(avisos().contains("Procesando: R-00104"));
    EXPECT_FALSE(avisos().contains("Procesando: R-00103"));
    EXPECT_TRUE(avisos().contains("Se han generado: 002 Odenes de cobro"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto IN ('00104', '00109')"), 2);
    EXPECT_EQ(f.grdpuestos->cursor().valor(fila(f.grdpuestos, "00104"), "gen").entero(), 1);

    msg().limpiar();
    // A second run finds nothing left to do and must report zero. Counting the stalls that already
    // have an order would show up here.
    f.generar_pendientes();
    EXPECT_EQ(msg().textos(), QStringList{"Se han generado: 000 Odenes de cobro"});
}

// The server refuses the second stall the run sends: the first keeps its order, the third gets
// none, the refusal is shown as the gateway shows a refused call, and the count follows.
TEST_F(Pantallas, ServidorPendientesSeDetieneEnElRechazoDelServidor) {
    solo({"00103", "00109", "00112"});
    // With concept 0011 inactive, stall 00109 has nothing to be charged for. The screen's own
    // checks don't catch this, so the refusal comes from the server in the middle of the run.
    sentencia("UPDATE cja_seteo_conceptos SET estado = 0 WHERE id_concepto = '0011'");
    billing::frm_generar_recibo_mensual f;
    ASSERT_TRUE(f.init({}));
    msg().limpiar();
    f.generar_pendientes();
    // The count comes after the refusal and is 001, because the order for 00103 made before the
    // stop is kept and not rolled back.
    EXPECT_EQ(msg().textos(), (QStringList{"No se ha podido ejecuta el comando\nEl puesto no tiene cargos en el periodo",
                                           "Se han generado: 001 Odenes de cobro"}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto = '00103'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto IN ('00109', '00112')"), 0);
    EXPECT_EQ(f.grdpuestos->cursor().valor(fila(f.grdpuestos, "00103"), "gen").entero(), 1);
}

// The delete: an unpaid order after Yes by a user with cja05; the screen's refusals; a
// surcharged order refused by the server. Refused orders stay.
TEST_F(Pantallas, ServidorEliminaSoloUnaOrdenSinPagar) {
    const datos::Generales g;
    for (const char* p : {"00103", "00104", "00109"}) ASSERT_GT(g.generar_ord_cobro_mensual(p, "202607", "U0001"), 0);
    // Lowering the balance by 5 below the amount is enough to make the order count as partly paid,
    // without a payment row.
    sentencia("UPDATE cja_recibo_cab SET saldo = saldo - 5 WHERE idpuesto = '00104'");
    sentencia("UPDATE cja_recibo_cab SET castigado = 1 WHERE idpuesto = '00109'");
    // The number is read now because the last case deletes the header, and its messages must still
    // quote it.
    const QString numero = leer("SELECT CONCAT(serie, ' - ', correlativo) FROM cja_recibo_cab WHERE idpuesto = '00103'").texto();
    billing::frm_generar_recibo_mensual f;
    ASSERT_TRUE(f.init({}));
    struct Caso {
        const char* caso;
        const char* puesto;
        int cja05;
        bool responder;
        QStringList textos;
        long long quedan;
    };
    // The order of the rows matters: 00103 is first refused for lack of the attribute and must
    // survive, so that the last row can delete it. The first three cases end without the question,
    // while the surcharged order gets as far as the question and is then refused by the server.
    // Stall 00105 expects 0 receipts because it had none to begin with.
    const Caso casos[] = {
        {"sin orden", "00105", 1, false, {"La Orden de Cobro no ha sido generada"}, 0},
        {"pagada en parte", "00104", 1, false,
         {"Esta Orden ha sido ya cobrado parcial o totalmente, por lo que no se puede eliminar"}, 1},
        {"sin el atributo", "00103", 0, false, {"El usuario logueado no tiene acceso a este atributo"}, 1},
        {"con recargo", "00109", 1, true,
         {"¿Esta seguro de eliminar la Orden: " +
              leer("SELECT CONCAT(serie, ' - ', correlativo) FROM cja_recibo_cab WHERE idpuesto = '00109'").texto() + "?",
          "No se ha podido ejecuta el comando\nEste Orden de Cobro cuenta con recargo por pago a destiempo, no es posible "
          "eliminarla"},
         1},
        {"sin pagar", "00103", 1, true,
         {"¿Esta seguro de eliminar la Orden: " + numero + "?", "Orden de Cobro: " + numero + " ha sido eliminado"}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        zv::ctx().ouser->set("cja05", Valor(c.cja05));
        msg().limpiar();
        // An answer is queued only for the cases that reach the question, so none is left over for
        // a later case.
        if (c.responder) msg().responder(zv::Respuesta::Si);
        // The row is looked up again for each case, since a deletion reloads the list.
        f.grdpuestos->set_fila_actual(fila(f.grdpuestos, c.puesto));
        f.eliminar_orden();
        EXPECT_EQ(msg().textos(), c.textos);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE idpuesto = ?", {c.puesto}), c.quedan);
    }
    // The reloaded list must show the stall as free again, so that a new order could be made for
    // it.
    EXPECT_EQ(f.grdpuestos->cursor().valor(fila(f.grdpuestos, "00103"), "gen").entero(), 0);
}

// With the workstation on 15/08/2026 the periods run from AGOSTO - 2026 down to ENERO - 2024.
TEST_F(Pantallas, ServidorListaLosPeriodosDesde2024HastaElMesActual) {
    // The clock is replaced before the screen is built, because init fills the period list from
    // it.
    zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 8, 15), QTime(9, 0)); };
    billing::frm_generar_recibo_mensual f;
    ASSERT_TRUE(f.init({}));
    const QStringList p = items(f.cmbperiodo);
    // Twelve months of 2024, twelve of 2025 and eight of 2026 make 32 entries.
    ASSERT_EQ(p.size(), 32);
    EXPECT_EQ(p.first(), QStringLiteral("AGOSTO - 2026"));
    EXPECT_EQ(p.last(), QStringLiteral("ENERO - 2024"));
    EXPECT_EQ(f.cmbperiodo->value(), QStringLiteral("202608"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Generación de Recibo Mensual / Orden de Cobro"));
}

// The sort options re-sort the loaded list.
TEST_F(Pantallas, ServidorOrdenaLaLista) {
    billing::frm_generar_recibo_mensual f;
    ASSERT_TRUE(f.init({}));
    // The four columns shown carry their captions.
    QStringList vistas;
    // Walks the columns in grid order and joins each visible caption to its field name. A swapped
    // caption, a changed order or a column shown by mistake then breaks the same comparison.
    for (int col = 0; col < f.grdpuestos->cursor().num_columnas(); ++col)
        if (!f.grdpuestos->isColumnHidden(col))
            vistas << f.grdpuestos->modelo().headerData(col, Qt::Horizontal, Qt::DisplayRole).toString() + u'=' +
                          f.grdpuestos->cursor().columna(col).nombre;
    EXPECT_EQ(vistas, (QStringList{"Gen=gen", "Código de Identificación=descripcion", "Id. Puesto=id_puesto",
                                   "Responsable del Puesto=responsable"}));
    f.optorden->opcion(2)->click();
    const zv::Cursor& c = f.grdpuestos->cursor();
    // Guards the loop below, which would pass without comparing anything on a list of one row or
    // none.
    ASSERT_GT(c.num_filas(), 2);
    for (int i = 1; i < c.num_filas(); ++i)
        EXPECT_LE(c.valor(i - 1, "id_puesto").texto(), c.valor(i, "id_puesto").texto());
}

// ---------------------------------------------------------------- frm_generacion_recibo

TEST_F(Pantallas, TableroListaLosPeriodosDesdeSet03) {
    struct Caso {
        int set03;
        int cuantos;
        const char* primero;
        const char* ultimo;
    };
    // The list runs from January of the year in set03 to the current month, July 2026. For 2025
    // that is 12 + 7 = 19 entries and for 2026 it is 7, while 2027 lies ahead and gives none.
    const Caso casos[] = {{2025, 19, "JULIO - 2026", "ENERO - 2025"}, {2026, 7, "JULIO - 2026", "ENERO - 2026"},
                          {2027, 0, "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.set03);
        // The parameter has to be set before the screen is created, since init builds the period
        // list from it.
        zv::ctx().oparametros->set("set03", Valor(c.set03));
        billing::frm_generacion_recibo f;
        ASSERT_TRUE(f.init({}));
        const QStringList p = items(f.cmbperiodo);
        ASSERT_EQ(p.size(), c.cuantos);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Formulario Base"));
        // With no period to ask for, the grid has no columns at all, which differs from a query
        // that returned no rows. The continue also keeps first() and last() away from an empty
        // list.
        if (c.cuantos == 0) {
            EXPECT_EQ(f.grdpuestos->cursor().num_columnas(), 0) << "no se pidió la lista de puestos";
            continue;
        }
        EXPECT_EQ(p.first(), QString::fromLatin1(c.primero));
        EXPECT_EQ(p.last(), QString::fromLatin1(c.ultimo));
        EXPECT_EQ(f.cmbperiodo->value(), QStringLiteral("202607"));
        EXPECT_GT(f.grdpuestos->cursor().num_filas(), 0);
    }
}

TEST_F(Pantallas, TableroMuestraElEstadoDeCadaPuesto) {
    // One order exists before the screen opens, so the first load must already tell 00103 from
    // 00104.
    ASSERT_GT(datos::Generales().generar_ord_cobro_mensual("00103", "202607", "U0001"), 0);
    zv::ctx().oparametros->set("set03", Valor(2026));
    billing::frm_generacion_recibo f;
    ASSERT_TRUE(f.init({}));
    const zv::Cursor& c = f.grdpuestos->cursor();
    EXPECT_EQ(c.valor(fila(f.grdpuestos, "00103"), "recmensual").texto(), QStringLiteral("1"));
    EXPECT_EQ(c.valor(fila(f.grdpuestos, "00104"), "recmensual").texto(), QStringLiteral("0"));
    // The list arrives sorted by id_socio. The comparison allows equal neighbours, as one id may
    // appear on several rows.
    for (int i = 1; i < c.num_filas(); ++i) EXPECT_LE(c.valor(i - 1, "id_socio").texto(), c.valor(i, "id_socio").texto());
    // Another order asks the server again: the new order shows.
    ASSERT_GT(datos::Generales().generar_ord_cobro_mensual("00104", "202607", "U0001"), 0);
    // The order for 00104 was made behind the open screen, so rows merely sorted again in memory
    // would still show 0. The cursor is also fetched anew below, since the click reloads the grid.
    f.optorden->opcion(2)->click();
    EXPECT_EQ(f.grdpuestos->cursor().valor(fila(f.grdpuestos, "00104"), "recmensual").texto(), QStringLiteral("1"));
}

}  // namespace
