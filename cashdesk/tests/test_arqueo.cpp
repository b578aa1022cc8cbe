// Cash counts: the count screen through its states, the list and its sheet, and the server
// steps behind them (the record and its denomination row together, the count-in-progress marks
// behind PRG08). The workstation's clock is fixed at 27/07/2026 10:00.
#include <gtest/gtest.h>

#include <QTest>

#include "billing/caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/frm_registro_arqueo.h"
#include "impresion_prueba.h"

namespace {

using cashdesk::frm_registro_arqueo;
using cashdesk::prueba::en_orden;
using zv::prueba::en_estaciones;
using zv::prueba::llamar;
using Estado = frm_registro_arqueo::Estado;

// Follows a cash count from the choice of a session to the stored record and its printed sheet.
// Starting takes the screen from Eligiendo to Iniciado, and evaluating compares the pieces plus
// the adjustment with the session's amount and leads to Evaluado; finishing then stores the record
// and its money row and closes the screen. PRG08 reads "A" while a count is marked as in progress
// and "I" otherwise, so it is checked around each step. Sessions must be opened before init, which
// refuses to open without one. Some tests call the server steps directly to act as several
// workstations.
class Arqueo : public cashdesk::prueba::BaseImpresion {
protected:
    static QString prg08() {
        return leer(QStringLiteral("SELECT valor_parametro FROM prg_parametros WHERE id_parametro = 'PRG08'")).texto();
    }
    // A screen on its one session, started by CONTABILIDAD.
    static void iniciar(frm_registro_arqueo& f) {
        // No session is picked because the screen settles on the only open one; with two open
        // sessions the caller must choose in cmbcaja first. The name is typed in lower case and
        // ends up stored as ROSA DIAZ.
        elegir(f.cmbarea, QStringLiteral("CTB"));
        QTest::keyClicks(f.txtresponsable, QStringLiteral("rosa diaz"));
        f.edtmotivo->set_value(QStringLiteral("ARQUEO SORPRESA"));
        f.btniniciar->click();
    }
    // Sets only the counters named and leaves the rest as they were, so a recount must set to 0
    // the pieces it drops.
    static void piezas(frm_registro_arqueo& f, std::initializer_list<std::pair<const char*, int>> p) {
        for (const auto& [col, n] : p) f.cntdinero->contador(QString::fromLatin1(col))->setValue(n);
    }
    // Joins each record of a session with its money row into one text, fields split by "|" and
    // records by ";". The LEFT JOIN keeps a record that lacks its money row, and CONCAT_WS skips
    // nulls, so the text would then stop after the annotation and fail the comparison.
    static QString arqueos_de(const QString& id_control) {
        return leer(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', a.area_arquea, a.resp_arqueo, a.motivo, a.fecha, a.hor_inicio,"
                                   " a.hor_fin, a.monto_control, a.monto_arqueo, a.anotacion, d.monto_total, d.ajuste,"
                                   " d.monto_cierre, d.id_control = a.id_arqueo) ORDER BY a.id_arqueo SEPARATOR ';')"
                                   " FROM cja_arqueo a LEFT JOIN cja_detalle_cierre_caja d ON d.tipo = 'A' AND"
                                   " d.id_control = a.id_arqueo WHERE a.id_control = ?"),
                    {id_control})
            .texto();
    }
};

TEST_F(Arqueo, ElInicioRechazaEnSuOrdenYEvaluarEsperaAlInicio) {
    // Two open sessions leave the session combo enabled and unfilled, which the first refusal
    // needs; with a single session it is disabled.
    abrir_sesion(QStringLiteral("C000000401"), QStringLiteral("004"), "65.00", "0");
    abrir_sesion(QStringLiteral("C000000402"), QStringLiteral("001"), "10.00", "0");
    frm_registro_arqueo f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Registro de Arqueo de Caja");
    EXPECT_TRUE(f.cmbcaja->isEnabled());
    EXPECT_FALSE(f.btnevaluar->isEnabled());
    EXPECT_FALSE(f.cntdinero->isEnabled());
    struct Paso {
        std::function<void()> preparar;
        const char* mensaje;
    };
    // The steps build on each other: each fills just the field the previous message asked for, so
    // the next message shows which check follows.
    const std::vector<Paso> pasos = {
        {[] {}, "Seleccione registro de caja"},
        {[&] { elegir(f.cmbcaja, QStringLiteral("C000000401")); }, "Seleccione consejo o area"},
        {[&] { elegir(f.cmbarea, QStringLiteral("VIG")); }, "Ingrese responsable del arqueo"},
        {[&] { QTest::keyClicks(f.txtresponsable, QStringLiteral("rosa diaz")); }, "Ingrese motivo del arqueo"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje);
        p.preparar();
        msg().limpiar();
        f.btniniciar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(p.mensaje)});
        EXPECT_EQ(f.estado(), Estado::Eligiendo);
    }
    // Pieces may be counted once a session is chosen, before the start.
    EXPECT_TRUE(f.cntdinero->isEnabled());
    // A refused start must not reach the server: no mark is left and PRG08 stays "I".
    EXPECT_EQ(prg08(), "I");
    EXPECT_EQ(contar(QStringLiteral("cja_arqueo_en_curso")), 0);
    // The finish before an evaluation.
    msg().limpiar();
    f.btnterminar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Debe de ingresar una anotación del cierre"});
    // The motive was the last field missing, so this next start goes through.
    f.edtmotivo->set_value(QStringLiteral("CONTROL"));
    msg().limpiar();
    f.btniniciar->click();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(f.estado(), Estado::Iniciado);
    EXPECT_TRUE(f.sin_cierre());
    EXPECT_FALSE(f.btniniciar->isEnabled());
    EXPECT_TRUE(f.btnevaluar->isEnabled());
    EXPECT_FALSE(f.cmbcaja->isEnabled());
    // The expected amount is the 65.00 the session was opened with, and the start time comes from
    // the fixed clock.
    EXPECT_EQ(f.txtcalculo->text(), "65.00");
    EXPECT_EQ(f.txthora_inicio->text(), "10:00");
    EXPECT_EQ(prg08(), "A");
    msg().limpiar();
    f.btnterminar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Debe de ingresar una anotación del cierre"});
    // Starting leaves only the in-progress mark; the record itself is written by a finish that
    // goes through.
    EXPECT_EQ(contar(QStringLiteral("cja_arqueo")), 0);
}

TEST_F(Arqueo, UnConteoIgualConAjustePasaSinPreguntaYSeGuardaEntero) {
    abrir_sesion(QStringLiteral("C000000411"), QStringLiteral("004"), "65.00", "0");
    frm_registro_arqueo f;
    ASSERT_TRUE(f.init({}));
    EXPECT_FALSE(f.cmbcaja->isEnabled());
    iniciar(f);
    ASSERT_EQ(f.estado(), Estado::Iniciado);
    // The pieces come to 50 + 10 + 2 + 0.50 = 62.50. The adjustment of 2.50 brings the count to
    // the expected 65.00, so evaluating asks nothing.
    piezas(f, {{"b050s", 1}, {"b010s", 1}, {"m002s", 1}, {"m050c", 1}});
    EXPECT_EQ(f.txttotal_dinero->text(), "62.50");
    f.txtajuste->setText(QStringLiteral("2.50"));
    cashdesk::prueba::capturar(f, "ZENTAVO_CAPTURA_ARQUEO");
    msg().limpiar();
    f.btnevaluar->click();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(f.estado(), Estado::Evaluado);
    // Once evaluated, the expected amount is masked and the pieces are locked, while the
    // annotation opens for the finish.
    EXPECT_EQ(f.txtcalculo->text(), "*********");
    EXPECT_FALSE(f.cntdinero->isEnabled());
    EXPECT_TRUE(f.edtanotacion->isEnabled());
    f.edtanotacion->set_value(QStringLiteral("  conforme  "));
    // Both the answer and the print reply are set up before the click, because the finish asks and
    // prints within it.
    msg().responder(zv::Respuesta::Si);
    responder_impresion(QStringLiteral("RptArqueo"));
    f.btnterminar->click();
    EXPECT_EQ(msg().textos(), (QStringList{"Arqueo Registrado", "¿Desde imprimir hoja de arqueo?"}));
    EXPECT_TRUE(f.cerrado());
    // The pieces alone (62.50), the adjustment (2.50) and their sum (65.00) are stored apart, and
    // the annotation is trimmed and put in upper case.
    EXPECT_EQ(arqueos_de(QStringLiteral("C000000411")),
              "CTB|ROSA DIAZ|ARQUEO SORPRESA|2026-07-27|10:00|10:00|65.00|65.00|CONFORME|62.50|2.50|65.00|1");
    EXPECT_EQ(prg08(), "I");
    const QString t = trabajo();
    en_orden(t, {QStringLiteral("ARQUEO DE CAJA"), QStringLiteral("CONTABILIDAD"), QStringLiteral("62.50"),
                 QStringLiteral("ARQUEO CONFORME")});
}

TEST_F(Arqueo, SobranteRespondidoNoNoGuardaYFaltanteRespondidoSiQuedaEnPapel) {
    abrir_sesion(QStringLiteral("C000000421"), QStringLiteral("004"), "100.00", "0");
    frm_registro_arqueo f;
    ASSERT_TRUE(f.init({}));
    iniciar(f);
    // One b100s already matches the expected 100.00, so the extra coin alone makes the surplus.
    piezas(f, {{"b100s", 1}, {"m010c", 1}});
    msg().limpiar();
    msg().responder(zv::Respuesta::No);
    f.btnevaluar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Existe un excedente en el conteo de dinero, ¿Desea registrar el arqueo?"});
    // Answering No returns to the running count with the pieces still editable, so it can be
    // corrected without a new start.
    EXPECT_EQ(f.estado(), Estado::Iniciado);
    EXPECT_TRUE(f.cntdinero->isEnabled());
    EXPECT_EQ(contar(QStringLiteral("cja_arqueo")), 0);
    // Recounted short: asked again, answered Yes.
    piezas(f, {{"m010c", 0}, {"b050s", 0}, {"b100s", 0}, {"b020s", 4}, {"b010s", 1}, {"m001s", 9}});
    msg().limpiar();
    msg().responder(zv::Respuesta::Si);
    f.btnevaluar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Existe un faltante en el conteo de dinero, ¿Desea registrar el arqueo?"});
    ASSERT_EQ(f.estado(), Estado::Evaluado);
    f.edtanotacion->set_value(QStringLiteral("FALTA UN SOL"));
    msg().limpiar();
    msg().responder(zv::Respuesta::No);
    f.btnterminar->click();
    EXPECT_TRUE(f.cerrado());
    // Declining to print still stores the record and closes the screen, only without a print job.
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(arqueos_de(QStringLiteral("C000000421")),
              "CTB|ROSA DIAZ|ARQUEO SORPRESA|2026-07-27|10:00|10:00|100.00|99.00|FALTA UN SOL|99.00|0.00|99.00|1");
    // Printed later from the list: the shortage is on the sheet.
    cashdesk::frm_arqueos l;
    ASSERT_TRUE(l.init({}));
    ASSERT_EQ(l.grdarqueos->cursor().num_filas(), 1);
    EXPECT_EQ(l.grdarqueos->model()->headerData(4, Qt::Horizontal).toString(), "H. FIn");
    responder_impresion(QStringLiteral("RptArqueo"));
    // A double click on a row of the list prints that stored count, so the shortage of 100.00 -
    // 99.00 = 1.00 must come from the saved amounts.
    emit l.grdarqueos->doubleClicked(l.grdarqueos->model()->index(0, 2));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    en_orden(trabajo(), {QStringLiteral("100.00"), QStringLiteral("99.00"), QStringLiteral("FALTANTE DE S/. 1.00")});
}

TEST_F(Arqueo, UnFalloEnLaFilaDeDineroNoDejaNadaYElSegundoIntentoGuardaUnaVez) {
    abrir_sesion(QStringLiteral("C000000431"), QStringLiteral("004"), "20.00", "0");
    frm_registro_arqueo f;
    ASSERT_TRUE(f.init({}));
    iniciar(f);
    piezas(f, {{"b020s", 1}});
    f.btnevaluar->click();
    ASSERT_EQ(f.estado(), Estado::Evaluado);
    f.edtanotacion->set_value(QStringLiteral("SIN NOVEDAD"));
    {
        // The trigger rejects only money rows of type 'A', those of a count, so the failure comes
        // while the count is being stored. It is in force within this block only, and the retry
        // below runs without it.
        cashdesk::prueba::FalloForzado falla(QStringLiteral("zp_falla_arqueo"),
                                             QStringLiteral("BEFORE INSERT ON cja_detalle_cierre_caja FOR EACH ROW "
                                                            "IF NEW.tipo = 'A' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT ="
                                                            " 'fila rechazada'; END IF"));
        ASSERT_TRUE(falla.ok());
        msg().limpiar();
        f.btnterminar->click();
        EXPECT_FALSE(f.cerrado());
        // The screen stays evaluated with its annotation, so finishing again is enough, with no
        // need to count or evaluate again.
        EXPECT_EQ(f.estado(), Estado::Evaluado);
        EXPECT_EQ(contar(QStringLiteral("cja_arqueo WHERE id_control = 'C000000431'")), 0);
        EXPECT_EQ(contar(QStringLiteral("cja_detalle_cierre_caja WHERE tipo = 'A'")), 0);
        // The count has not been stored, so it still counts as in progress.
        EXPECT_EQ(prg08(), "A");
    }
    msg().limpiar();
    f.btnterminar->click();
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(contar(QStringLiteral("cja_arqueo WHERE id_control = 'C000000431'")), 1);
    EXPECT_EQ(contar(QStringLiteral("cja_detalle_cierre_caja WHERE tipo = 'A'")), 1);
    EXPECT_EQ(prg08(), "I");
}

// Two counts at once on two workstations: PRG08 stays "A" while the other still runs.
TEST_F(Arqueo, DosArqueosALaVezDejanPrg08HastaQueTerminaElUltimo) {
    abrir_sesion(QStringLiteral("C000000441"), QStringLiteral("004"), "40.00", "0");
    const datos::Caja caja;
    ASSERT_GT(caja.iniciar_arqueo(QStringLiteral("ESTACION01"), QStringLiteral("C000000441"), QStringLiteral("09:00")), 0);
    ASSERT_GT(caja.iniciar_arqueo(QStringLiteral("ESTACION02"), QStringLiteral("C000000441"), QStringLiteral("09:05")), 0);
    EXPECT_EQ(prg08(), "A");
    // Stores a count as the given workstation would, over the connection it receives. The suffix n
    // keeps both identifiers unique, the pieces worth 100.00 less the adjustment of 60.00 give the
    // 40.00 of the session, and the last argument tells whose mark to release.
    const auto registrar = [](conexion::MySql& cn, const QString& estacion, const QString& n) {
        return llamar(cn, QStringLiteral("cja_registrar_arqueo"),
                      {QStringLiteral("A00000044") + n, QStringLiteral("004"), QStringLiteral("C000000441"), QStringLiteral("ADM"),
                       QStringLiteral("LUIS"), QStringLiteral("RUTINA"), QDate(2026, 7, 27), QStringLiteral("09:00"),
                       QStringLiteral("09:20"), dec("40.00"), dec("40.00"), QStringLiteral("OK"), 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                       0, dec("100.00"), dec("-60.00"), QStringLiteral("K00000044") + n, estacion});
    };
    std::atomic<int> hechos{0};
    en_estaciones(1, [&](int, conexion::MySql& cn) { hechos += registrar(cn, QStringLiteral("ESTACION01"), QStringLiteral("1")); });
    // The first workstation's mark is gone but the second's remains, so the parameter may not drop
    // yet.
    EXPECT_EQ(prg08(), "A");
    en_estaciones(1, [&](int, conexion::MySql& cn) { hechos += registrar(cn, QStringLiteral("ESTACION02"), QStringLiteral("2")); });
    EXPECT_EQ(hechos.load(), 2);
    EXPECT_EQ(prg08(), "I");
    // A mark of an earlier day goes when the next count is stored.
    sentencia(QStringLiteral("INSERT INTO cja_arqueo_en_curso VALUES ('ESTACION09', 'C000000441', CURDATE() - INTERVAL 1 DAY, '08:00')"));
    ASSERT_GT(caja.iniciar_arqueo(QStringLiteral("ESTACION01"), QStringLiteral("C000000441"), QStringLiteral("11:00")), 0);
    en_estaciones(1, [&](int, conexion::MySql& cn) { hechos += registrar(cn, QStringLiteral("ESTACION01"), QStringLiteral("3")); });
    EXPECT_EQ(prg08(), "I");
    EXPECT_EQ(contar(QStringLiteral("cja_arqueo_en_curso")), 0);
}

TEST_F(Arqueo, ElCierreBorraLasMarcasDeSuCajaYUnaCajaCerradaNoSeArquea) {
    abrir_sesion(QStringLiteral("C000000451"), QStringLiteral("003"), "0.00", "0");
    const datos::Caja caja;
    ASSERT_GT(caja.iniciar_arqueo(QStringLiteral("ESTACION01"), QStringLiteral("C000000451"), QStringLiteral("09:00")), 0);
    EXPECT_EQ(prg08(), "A");
    entidades::aaaentidadesaaa conteo(QStringLiteral("cja_detalle_cierre_caja"));
    // Takes the column names from the screen's own list of pieces, so the closing row has a value
    // for each of them.
    for (const auto& p : cashdesk::cnt_dinero::piezas()) conteo.set(QString::fromLatin1(p.columna), 0);
    conteo.set(QStringLiteral("monto_total"), dec("0"));
    conteo.set(QStringLiteral("ajuste"), dec("0"));
    conteo.set(QStringLiteral("id_registro"), QStringLiteral("K000000451"));
    ASSERT_GT(caja.cerrar_caja(QStringLiteral("C000000451"), QStringLiteral("U0001"), QDate(2026, 7, 27), QStringLiteral("12:00"),
                               dec("0"), conteo),
              0);
    // The count was never finished; closing the session is what removed its mark and released the
    // parameter.
    EXPECT_EQ(prg08(), "I");
    // A refused start returns 0 and leaves its reason in ultimo_fallo; it must not turn PRG08 back
    // to "A" either.
    EXPECT_EQ(caja.iniciar_arqueo(QStringLiteral("ESTACION01"), QStringLiteral("C000000451"), QStringLiteral("12:05")), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("La caja ya no está abierta para un arqueo"));
    EXPECT_EQ(prg08(), "I");
}

TEST_F(Arqueo, SinCajasPorArquearNoAbre) {
    frm_registro_arqueo f;
    // With no open session init returns false after telling the user, so the screen is not shown
    // with an empty choice.
    EXPECT_FALSE(f.init({}));
    EXPECT_EQ(msg().textos(), QStringList{"No existen cajas por arquear"});
}

}  // namespace
