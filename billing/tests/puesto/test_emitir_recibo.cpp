// frm_emitir_recibo_mensual offscreen: its checks, what one press writes for each active stall,
// and a second press that writes nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "billing/frm_emitir_recibo_mensual.h"
#include "members/ctrs_contenedores.h"
#include "puesto_prueba.h"
#include "plataforma/reportes.h"
#include "reports/pantallas.h"
#include "ui/cntfecha.h"
#include "ui/pantallas.h"

namespace {

using billing::prueba::Puesto;
using zv::Valor;

// Runs the monthly order screen without its user, by filling its controls and calling procesar,
// then reads the result back from the database. Each test adds its stalls, narrows the active ones
// to them with solo, fills the form with preparar and compares what was written. The fixture
// queries tie an order to its stall through the control row in ope_recmens_puesto, so an order
// with no such row for 202606 does not show up in ordenes.
class EmitirRecibo : public billing::prueba::BasePuesto {
protected:
    // The UPDATE has no WHERE, so it also switches off each stall not in the list. Call it after
    // agregar_puesto, since it reaches only rows that already exist. The ids are joined with bare
    // commas because FIND_IN_SET would take a space as part of the id.
    static void solo(const QStringList& puestos) {
        sentencia(QStringLiteral("UPDATE gen_puestos SET estado = IF(FIND_IN_SET(id_puesto, ?) > 0, 1, 0)"),
                  {puestos.join(u',')});
    }
    static void preparar(billing::frm_emitir_recibo_mensual& f) {
        f.cntperiodo->id_periodo = QStringLiteral("202606");
        f.cntserie->CmbSerie->set_value("S02");
        f.cntfecha->set_value(QDate(2026, 7, 1));
    }
    // Each order of the series S02 as "person|stall|period|date|dni|ruc|amount=balance: lines".
    static QStringList ordenes() {
        conexion::Ambito a;
        // The two trailing flags are 1 when the balance equals the amount and when the amount
        // equals the sum of the lines. The header's stall and period come back as empty strings,
        // which CONCAT_WS keeps, hence the "|||" before the date in the expected rows. The stall
        // before '>' comes from the control row instead. Sorting by correlative gives the order in
        // which numbers were drawn.
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT c.id_registro, CONCAT_WS('|', c.id_persona, c.idpuesto, c.id_periodo, c.fecemision, "
                                   "c.numdni, c.ruc, FORMAT(c.monto, 4), c.monto = c.saldo, c.monto = (SELECT SUM(d.monto) "
                                   "FROM cja_recibo_det d WHERE d.id_cabecera = c.id_registro)), o.id_puesto "
                                   "FROM cja_recibo_cab c JOIN ope_recmens_puesto o ON o.id_recibo = c.id_registro "
                                   "AND o.id_periodo = '202606' WHERE c.id_serie = 'S02' ORDER BY c.correlativo"));
        // A failed query gives a row that matches no expected order, so it cannot pass for an
        // empty list.
        if (!c) return {QStringLiteral("(fallo)")};
        QStringList r;
        for (int f = 0; f < c->num_filas(); ++f)
            r << c->valor(f, 2).texto() + u'>' + c->valor(f, 1).texto() + QStringLiteral(": ") +
                     lineas_orden(c->valor(f, 0).texto());
        return r;
    }
};

// Each case fills one more field than the one before and expects a single message, which fixes the
// order of the checks: with everything missing, only the period is asked for.
TEST_F(EmitirRecibo, Comprobaciones) {
    billing::frm_emitir_recibo_mensual f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Generación de Recibo Mensual"));
    struct Caso {
        const char* caso;
        const char* periodo;
        const char* serie;
        bool fecha;
        const char* texto;
    };
    const std::vector<Caso> casos = {
        {"sin periodo", "", "", false, "Seleccione Periodo a Emitir"},
        {"sin serie", "202606", "", false, "Seleccione Serie de Recibos a Emitir"},
        {"sin fecha", "202606", "S02", false, "Ingrese fecha de emisión del comprobante"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The whole message list is compared below, so the previous case's text has to go first.
        msg().limpiar();
        f.cntperiodo->id_periodo = QString::fromLatin1(c.periodo);
        f.cntserie->CmbSerie->set_value(QString::fromLatin1(c.serie));
        f.cntfecha->set_value(c.fecha ? std::optional<QDate>(QDate(2026, 7, 1)) : std::nullopt);
        EXPECT_EQ(f.procesar(), 0);
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), 0);
    }
}

// The first press returns the number of orders made and the second returns 0, with the same form
// and data. The amounts are the sums of the lines: for 00601, 12.00 + 3.00 + 4.33 + 20.00 = 39.33.
TEST_F(EmitirRecibo, UnaOrdenPorPuestoYNadaDosVeces) {
    agregar_puesto({"00601", 1, "MP", 1, 0, "", 0, "S0000001", "S"});
    agregar_puesto({"00602", 1, "MP", 1, 1, "SM", 0});
    agregar_puesto({"00603", 1, "ME", 1, 1, "ME", 1});
    agregar_puesto({"00604", 1, "SM", 0, 1, "MP", 1});
    // 00601: two readings not billed up to the period, the older one is billed; 00602 none.
    lectura("L", "L601A", "00601", "202605", "0", "20.00");
    lectura("L", "L601B", "00601", "202606", "0", "30.00");
    lectura("A", "A604A", "00604", "202606", "0", "9.10");
    lectura("L", "L604X", "00604", "202607", "0", "50.00");  // after the period
    solo({"00601", "00602", "00603", "00604"});
    billing::frm_emitir_recibo_mensual f;
    preparar(f);
    EXPECT_EQ(f.procesar(), 4);
    const QStringList esperado = {
        "00601>S0000001|||2026-07-01|12345678|10123456781|39.3300|1|1: 0009=12.0000 0013=3.0000 0012=4.3300 0007=20.0000",
        "00602>I0000001|||2026-07-01|87654321||11.8300|1|1: 0012=4.3300 0007=0.0000 0011=7.5000",
        "00603>I0000001|||2026-07-01|87654321||4.3300|1|1: 0012=4.3300 0007=0.0000 0006=0.0000",
        "00604>I0000001|||2026-07-01|87654321||38.4300|1|1: 0012=4.3300 0010=25.0000 0006=9.1000",
    };
    // Kept to compare with the state after the second press.
    const QStringList hechas = ordenes();
    EXPECT_EQ(hechas, esperado);
    // The billed readings carry their line; the other reading and the stall without one stay unbilled.
    EXPECT_EQ(leer("SELECT d.id_concepto FROM gen_consumo_electrico e JOIN cja_recibo_det d ON d.id_registro = e.id_detrec "
                   "WHERE e.id_registro = 'L601A'")
                  .texto(),
              QStringLiteral("0007"));
    EXPECT_EQ(leer("SELECT d.id_concepto FROM gen_consumo_agua e JOIN cja_recibo_det d ON d.id_registro = e.id_detrec "
                   "WHERE e.id_registro = 'A604A'")
                  .texto(),
              QStringLiteral("0006"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM gen_consumo_electrico WHERE id_registro IN ('L601B', 'L604X') AND id_detrec = ''"), 2);
    // The total counts the stalls that solo left active, so a stray active stall would change this
    // text.
    EXPECT_EQ(f.lblavance->text(), QStringLiteral("Procesando 4 de 4"));
    // The series starts at 7, so four orders take 8 to 11 and the box ends on the last number
    // drawn.
    EXPECT_EQ(f.cntserie->TxtNumero->text(), QStringLiteral("00000011"));

    const long long lineas = contar("SELECT COUNT(*) FROM cja_recibo_det");
    // All four stalls now have their control row for 202606, so they are passed over and the
    // series stays at 11.
    EXPECT_EQ(f.procesar(), 0);
    EXPECT_EQ(ordenes(), hechas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det"), lineas);
    EXPECT_EQ(contar("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S02'"), 11);
    // The list is not cleared between presses, so this covers both: passing over a stall shows no
    // message.
    EXPECT_TRUE(msg().textos().isEmpty());
}

// With the box ticked each new order goes to the print dialog of rpt_recibo (full page), and is
// printed to the captured PDF.
TEST_F(EmitirRecibo, ImprimirDirectamente) {
    agregar_puesto({"00611", 0, "", 0, 1, "SM", 0});
    agregar_puesto({"00612", 0, "", 0, 0, "", 0, "S0000001", "S"});
    solo({"00611", "00612"});
    ui::registrar_pantallas();
    reports::registrar_pantallas();
    QTemporaryDir carpeta;
    // The capture stands in for the print service and offers a single printer, "PDF", the name the
    // scripted answers below choose.
    auto captura = std::make_shared<reportes::ImpresionCaptura>(carpeta.path(), QStringList{QStringLiteral("PDF")});
    auto previo = reportes::instalar_servicio_impresion(captura);
    auto guion = std::make_shared<ui::GuionPantallas>();
    auto guion_previo = ui::instalar_guion_pantallas(guion);
    // One answer is queued for each of the two orders, as the dialog opens once per order.
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), Valor("rpt_recibo|PDF|1|0"));
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), Valor("rpt_recibo|PDF|1|0"));
    billing::frm_emitir_recibo_mensual f;
    preparar(f);
    f.chkimprimir->setChecked(true);
    EXPECT_EQ(f.procesar(), 2);
    reportes::instalar_servicio_impresion(previo);
    ui::instalar_guion_pantallas(guion_previo);
    QStringList dialogos;
    for (const auto& a : guion->aperturas())
        if (a.pantalla == QLatin1String("frm_imprimir_reporte"))
            dialogos << a.argumentos.at(0).texto() + u'/' + a.argumentos.at(1).texto();
    EXPECT_EQ(dialogos, (QStringList{"rpt_recibo/C", "rpt_recibo/C"}));
    // An ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(captura->trabajos.size(), 2u);
    EXPECT_EQ(captura->trabajos.front().reporte, QStringLiteral("rpt_recibo"));
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

}  // namespace
