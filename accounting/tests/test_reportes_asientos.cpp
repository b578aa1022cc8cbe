// The entry report screens' checks in their order and what they hand the report service, one
// document's entry with its exchange rates, the postings made and a concept's unposted documents.
#include <gtest/gtest.h>

#include "accounting/frm_reportes_asientos.h"
#include "accounting/pantallas.h"
#include "contabilidad_prueba.h"
#include "members/pantallas.h"
#include "ui/pantallas.h"

namespace {

using zv::Valor;
using namespace accounting;

// Document 0000000701 (issued 15/07/2025, cancelled since) posted in four lines on three
// accounts; the seeded rate of that day is replaced per case.
void sembrar_documento() {
    conexion::Ambito a;
    if (!a) return;
    // The statements run in array order: accounts first, then the document, then the four entry
    // lines that refer to both. INSERT IGNORE lets the accounts be there already, while the
    // document and its lines must be new or their insert fails. Debits are 200 + 175 = 375 and
    // credits 317.80 + 57.20 = 375, so the entry balances. Account 121201 takes both debit lines,
    // which is why four lines come down to three accounts.
    const char* sentencias[] = {
        "INSERT IGNORE INTO ctb_plcuentas VALUES ('40', 'TRIBUTOS', 'T', '', '4', 'PASIVO', 'PASIVO', 1),"
        " ('70', 'VENTAS', 'T', '', '7', 'INGRESOS', 'INGRESOS', 1),"
        " ('401111', 'IGV POR PAGAR', 'D', '4011', '4', 'PASIVO', 'PASIVO', 5)",
        // A cancelled document of its own (no posting source reads it), issued on the seeded rate's day.
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo,"
        " fec_emision, id_persona, razsocial, total, estado) VALUES ('0000000701', 'I', '001', '001', 'F001',"
        " '00000701', '2025-07-15', 'S0000001', 'PEREZ O''NEIL ANA', 375, 0)",
        "INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, haber, tipo_documento, fec_asiento,"
        " fec_registro, user_registra, tipo, torigen, id_cabecera, id_detalle) VALUES"
        " ('0000000711', '202509', '121201', 200, 0, '004', '2025-07-15', '2025-08-02', 'U0001', 'A', 'C', '0000000701', 'L000000711'),"
        " ('0000000712', '202509', '121201', 175, 0, '004', '2025-07-15', '2025-08-02', 'U0001', 'A', 'C', '0000000701', 'L000000712'),"
        " ('0000000713', '202509', '701101', 0, 317.80, '004', '2025-07-15', '2025-08-02', 'U0001', 'A', 'C', '0000000701', 'L000000711'),"
        " ('0000000714', '202509', '401111', 0, 57.20, '004', '2025-07-15', '2025-08-02', 'U0001', 'A', 'C', '0000000701', 'L000000711')",
    };
    // A negative result marks a failed statement. ADD_FAILURE records it with its text but does
    // not stop the loop, so one run reports every statement that fails.
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << "sembrado: " << s;
    }
}

// Fixture for the report screens: screens are opened by name through the registry, their buttons
// are clicked in code, and the report programs are replaced by recorders that write to llamadas
// instead of producing a report.
class ReportesAsientos : public accounting::prueba::BaseContabilidad {
protected:
    // Seeded per case, after the case's state was put back, so that other suites never see it.
    void SetUp() override {
        // The base goes first because it puts the stored state back; rows seeded before it would
        // not be sure to survive.
        BaseContabilidad::SetUp();
        sembrar_documento();
        ui::registrar_pantallas();
        members::registrar_pantallas();
        accounting::registrar_pantallas();
        // A new script per case, so answers and openings noted by one case are not seen by the
        // next.
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
        // The workstation's clock stands still at August 2026, which makes 202608 the current
        // month and 202609 the first future one. The period cases below depend on this date, so
        // moving it means moving them too.
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 8, 14), QTime(10, 0)); };
        // The report service's programs as they are called.
        for (const char* p : {"asientos_x_periodo", "asientos_detallado_por_periodo", "asientos_documentos_periodo"}) {
            // The name is kept as a QString and captured by value, because the recorder runs long
            // after this turn of the loop has ended.
            const QString nombre = QString::fromLatin1(p);
            ui::registrar_programa(nombre, [this, nombre](const ui::Argumentos& a) {
                // A call becomes one text, the program's name followed by its arguments, such as
                // "asientos_x_periodo|202608|202608|1|40|70". One comparison then covers the
                // program, the number of arguments and their order.
                QStringList t{nombre};
                for (const Valor& v : a) t << v.texto();
                llamadas << t.join(u'|');
            });
        }
    }
    // The script is installed globally, so it is taken out here and does not outlast the case.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    // Splits a six-digit period between the two controls: "202609" gives 2026 for the year and
    // "09" for the month. actualizar() comes last so that it works on the new year and month
    // together.
    static void elegir(members::cntctbperiodo* c, const QString& periodo) {
        c->SpnAnio->setValue(periodo.left(4).toInt());
        c->CmbPeriodo->set_value(periodo.mid(4, 2));
        c->actualizar();
    }
    // Only changes the rate row of 15/07/2025, the day the document was issued. It relies on that
    // row being seeded already, since an UPDATE that matches no row adds none.
    static void tasa(const char* compra, const char* venta) {
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE ctb_tcambio SET compra = ?, venta = ? WHERE idfecha = '20250715'"),
                                      {Valor(compra), Valor(venta)});
    }
    std::shared_ptr<ui::GuionPantallas> guion;
    // Calls recorded since the last clear(), oldest first. Tests that loop over cases clear it at
    // the start of each turn.
    QStringList llamadas;
};

// The trial balance's checks in their order, then the call with the filter or without it.
TEST_F(ReportesAsientos, AsientosPorPeriodoCompruebaEnSuOrden) {
    // One attempt to generate the report: the two periods, the account filter or the "all" box,
    // and what must come of it.
    struct Caso {
        const char* nombre;
        const char* desde;
        const char* hasta;
        bool todo;
        const char* cta_desde;
        const char* cta_hasta;
        const char* resultado;  // the message, or the call
    };
    // The order of the checks is proved by rows that break more than one rule. The first has no
    // starting account and also reversed periods, yet the account message must win. The third
    // reaches into September 2026 and also lacks the final account, and the future message must
    // win. In the last two rows the argument after the periods is 1 with an account filter and 0
    // without one, where both accounts are sent as 0.
    const Caso casos[] = {
        {"sin cuenta inicial", "202609", "202601", false, "", "", "Seleccione Inicio de Filtro de Cuenta"},
        {"periodos al reves", "202609", "202601", false, "70", "", "Error de Seleccione del Periodo a mostrar"},
        {"a futuro", "202601", "202609", false, "70", "", "No puede Reportar a futuro"},
        {"sin cuenta final", "202601", "202608", false, "70", "", "Seleccione Fin de Filtro de Cuenta"},
        {"filtro al reves", "202601", "202608", false, "70", "40", "Error del filtro de Cuentas"},
        {"mes actual", "202608", "202608", false, "40", "70", "asientos_x_periodo|202608|202608|1|40|70"},
        {"todo el plan", "202601", "202608", true, "", "", "asientos_x_periodo|202601|202608|0|0|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        llamadas.clear();
        // Each case opens its own screen and closes it at the end, so a ticked box or a chosen
        // account does not carry over.
        const ui::Apertura a = ui::abrir(QStringLiteral("frm_asientos_periodo"));
        auto* f = dynamic_cast<frm_asientos_periodo*>(a.pantalla);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Asientos Contables por Periodo");
        elegir(f->cntdesde, QString::fromLatin1(c.desde));
        elegir(f->cnthasta, QString::fromLatin1(c.hasta));
        f->cmbcta_desde->set_value(QString::fromLatin1(c.cta_desde));
        f->cmbcta_hasta->set_value(QString::fromLatin1(c.cta_hasta));
        // Ticking the box must both disable the starting account and empty it, so no old choice is
        // left behind in a disabled list.
        if (c.todo) {
            f->chktodo->setChecked(true);
            EXPECT_FALSE(f->cmbcta_desde->isEnabled());
            EXPECT_TRUE(f->cmbcta_desde->value().isEmpty());
        }
        // Boxes pile up over the cases, so the count before the click is what shows that an
        // accepted report raised no new one.
        const int cajas = static_cast<int>(msg().cajas().size());
        f->btngenerar->click();
        // A '|' in the expected text tells a recorded call from a message; messages in this table
        // must therefore never contain one.
        if (QString::fromLatin1(c.resultado).contains(u'|')) {
            EXPECT_EQ(static_cast<int>(msg().cajas().size()), cajas);
            EXPECT_EQ(llamadas, QStringList{QString::fromLatin1(c.resultado)});
        } else {
            // A refusal needs both halves: its message is the latest one shown, and no report
            // program was called.
            EXPECT_EQ(msg().textos().back(), QString::fromUtf8(c.resultado));
            EXPECT_TRUE(llamadas.isEmpty());
        }
        f->cerrar();
    }
    // The title lists: titles only, code " - " description.
    const ui::Apertura a = ui::abrir(QStringLiteral("frm_asientos_periodo"));
    auto* f = dynamic_cast<frm_asientos_periodo*>(a.pantalla);
    ASSERT_TRUE(f);
    QStringList items;
    for (int i = 0; i < f->cmbcta_desde->count(); ++i) items << f->cmbcta_desde->itemText(i);
    EXPECT_TRUE(items.contains(QStringLiteral("10 - EFECTIVO Y EQUIVALENTES"))) << items.join(u',').toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("70 - VENTAS")));
    // The separator at position 2 means a two-character code, as in "70 - VENTAS". A detail
    // account such as 401111 would put it at position 6 and fail here.
    for (const QString& i : items) EXPECT_EQ(i.indexOf(QStringLiteral(" - ")), 2) << i.toStdString();
    // Sorting whole texts amounts to sorting by code, because the code comes first and has the
    // same length in every item.
    QStringList ordenados = items;
    ordenados.sort();
    EXPECT_EQ(items, ordenados);
    f->cerrar();
}

// The two other report screens: the period checks, then their program with the two periods.
TEST_F(ReportesAsientos, LasOtrasDosPantallasDeReporte) {
    for (const char* p : {"frm_asientos_detallado_x_periodo", "frm_asientos_detalle_x_documento_periodo"}) {
        SCOPED_TRACE(p);
        llamadas.clear();
        const ui::Apertura a = ui::abrir(QString::fromLatin1(p));
        // Both screens are handled through the one type frm_rango_asientos, which gives access to
        // the period controls and the button.
        auto* f = dynamic_cast<frm_rango_asientos*>(a.pantalla);
        ASSERT_TRUE(f);
        elegir(f->cntdesde, QStringLiteral("202601"));
        elegir(f->cnthasta, QStringLiteral("202609"));
        f->btngenerar->click();
        EXPECT_EQ(msg().textos().back(), "No puede Reportar a futuro");
        // 202512 to 202601 is reversed only across the year: month 12 is greater than month 01, so
        // comparing months alone would let it pass.
        elegir(f->cnthasta, QStringLiteral("202512"));
        f->btngenerar->click();
        EXPECT_EQ(msg().textos().back(), "Error de Seleccione del Periodo a mostrar");
        elegir(f->cntdesde, QStringLiteral("202608"));
        elegir(f->cnthasta, QStringLiteral("202608"));
        f->btngenerar->click();
        // Exactly one call after three clicks: the two refused ones reached no program, and the
        // current month is accepted as both ends.
        ASSERT_EQ(llamadas.size(), 1);
        EXPECT_TRUE(llamadas.first().endsWith(QLatin1String("|202608|202608")));
        // Compares two truth values: the detailed screen must call the program starting with
        // "asientos_detallado", and the other screen must not.
        EXPECT_EQ(llamadas.first().startsWith(QLatin1String("asientos_detallado")),
                  QString::fromLatin1(p) == QLatin1String("frm_asientos_detallado_x_periodo"));
        f->cerrar();
    }
}

// Four lines on three accounts: three rows whose sums equal the totals, converted at the day's
// buying or selling rate; a rate of zero counts as none; a document never posted opens nothing.
TEST_F(ReportesAsientos, AsientoDeUnDocumentoConSuTipoDeCambio) {
    // The rates to store for the day, whether the rate list must be enabled, and the converted
    // totals expected at the buying and at the selling rate.
    struct Caso {
        const char* nombre;
        const char* compra;
        const char* venta;
        bool lista;
        const char* debe_compra;
        const char* debe_venta;
    };
    // 375 / 3.750 = 100.00 and 375 / 3.780 = 99.206..., shown as 99.21. In the second row the
    // selling rate is still 3.780, but a buying rate of zero is enough to disable the list and
    // leave both totals at 0.00.
    const Caso casos[] = {
        {"con tasa", "3.750", "3.780", true, "100.00", "99.21"},
        {"tasa cero", "0.000", "3.780", false, "0.00", "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The rate is stored before the screen opens, because the converted totals are checked
        // straight after opening.
        tasa(c.compra, c.venta);
        const ui::Apertura a = ui::abrir(QStringLiteral("frm_asiento_documento"), {Valor("0000000701")});
        auto* f = dynamic_cast<frm_asiento_documento*>(a.pantalla);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Asiento de Documento");
        EXPECT_EQ(f->txtdocumento->text(), "FACTURA - F001-00000701");
        EXPECT_EQ(f->txtoperacion->text(), "INGRESO");
        EXPECT_EQ(f->txtcontabilizado->text(), "JUAN TORRES VEGA");
        EXPECT_EQ(f->txtfec_documento->text(), "15/07/2025");
        // This date comes from the lines' fec_registro, 2025-08-02, while the one above is the
        // document's own day, 2025-07-15.
        EXPECT_EQ(f->txtfec_actualizacion->text(), "02/08/2025");
        const zv::Cursor& g = f->grdasiento->cursor();
        // The two debit lines of 121201, 200 and 175, are merged into one row of 375; the sums
        // below show that merging lost nothing.
        ASSERT_EQ(g.num_filas(), 3);
        EXPECT_EQ(g.sumar(QStringLiteral("debe")), zv::Decimal(375));
        EXPECT_EQ(g.sumar(QStringLiteral("haber")), zv::Decimal(375));
        EXPECT_EQ(f->txtdebe->text(), "375.00");
        EXPECT_EQ(f->txthaber->text(), "375.00");
        EXPECT_EQ(f->cmbtcambio->isEnabled(), c.lista);
        EXPECT_EQ(f->txtdebe_me->text(), c.debe_compra);
        EXPECT_EQ(f->txthaber_me->text(), c.debe_compra);
        // The list opens on "C", the buying rate. Choosing "V" is followed by an explicit click
        // signal, which stands for the user's pick and precedes the check of the new totals. With
        // the list disabled this step is skipped and the totals must stay at zero.
        if (c.lista) {
            EXPECT_EQ(f->cmbtcambio->value(), "C");
            f->cmbtcambio->set_value(QStringLiteral("V"));
            emit f->cmbtcambio->click();
        }
        EXPECT_EQ(f->txtdebe_me->text(), c.debe_venta);
        EXPECT_EQ(f->txthaber_me->text(), c.debe_venta);
        f->cerrar();
    }
    // Refusal is seen in abierta being false together with the message. For the empty id below,
    // only the failure to open is checked.
    const ui::Apertura a = ui::abrir(QStringLiteral("frm_asiento_documento"), {Valor("0000000003")});
    EXPECT_FALSE(a.abierta);
    EXPECT_EQ(msg().textos().back(), "El documento no ha sido contabilizado");
    EXPECT_FALSE(ui::abrir(QStringLiteral("frm_asiento_documento"), {Valor("")}).abierta);
}

// The control screen lists what was posted, by type and period; the documents screen lists what a
// concept still has unposted in a period.
TEST_F(ReportesAsientos, ControlDeContabilizacionYDocumentosSinContabilizar) {
    const ui::Apertura a = ui::abrir(QStringLiteral("frn_control_contabilización"));
    auto* f = dynamic_cast<frn_control_contabilizacion*>(a.pantalla);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Control de Procesos Cobtabilización");
    const zv::Cursor& c = f->grdcontrol->cursor();
    ASSERT_EQ(c.num_columnas(), 4);
    EXPECT_EQ(f->grdcontrol->model()->headerData(3, Qt::Horizontal).toString(), "Procesado por");
    // The seeded posting of entry type 001 in 202507 by U0001.
    const int r = c.localizar([](const zv::Cursor& k, int i) {
        return k.valor(i, 0).texto() == QLatin1String("PROVISION DE ORDENES") && k.valor(i, 1).texto() == QLatin1String("JULIO - 2025");
    });
    ASSERT_GE(r, 0);
    EXPECT_EQ(c.valor(r, 3).texto(), "JUAN TORRES VEGA");
    EXPECT_EQ(c.valor(r, 2).fecha(), QDate(2025, 8, 2));
    f->cerrar();

    // The answer is registered before the screen is opened, and its checks run while the script
    // handles that opening. A failed ASSERT in here leaves only the lambda, not the test.
    guion->responder(QStringLiteral("frm_ver_documentos"), [](ui::form_base& b) {
        auto& v = dynamic_cast<frm_ver_documentos&>(b);
        const zv::Cursor& d = v.grddocumentos->cursor();
        ASSERT_EQ(d.num_columnas(), 4);
        ASSERT_EQ(d.num_filas(), 1);
        EXPECT_EQ(d.valor(0, 0).texto(), "F001");
        EXPECT_EQ(d.valor(0, 2).texto(), "PEREZ O'NEIL ANA");
        EXPECT_EQ(v.grddocumentos->model()->headerData(2, Qt::Horizontal).toString(), "Razóns Social");
    });
    ui::abrir(QStringLiteral("frm_ver_documentos"), {Valor("0002"), Valor("202507")});
    // Without these checks the test would also pass if the screen never appeared, because the
    // expectations inside the answer would simply not run.
    ASSERT_FALSE(guion->aperturas().empty());
    EXPECT_EQ(guion->aperturas().back().pantalla, "frm_ver_documentos");
    EXPECT_TRUE(guion->aperturas().back().mostrada);
}

}  // namespace
