// The reading control board with its correction dialog, and the two screens that start the
// metering outputs (printed to PDF, exported and read back), offscreen against the test database.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include "metering/frm_imprimir_lista_medida.h"
#include "metering/frm_registro_medidas.h"
#include "metering/pantallas.h"
#include "metering_prueba.h"
#include "plataforma/excel.h"
#include "plataforma/reportes.h"
#include "plataforma/shell.h"
#include "reports/pantallas.h"
#include "ui/pantallas.h"
#include "zentavo/parametros.h"

namespace {

using metering::frm_imprimir_lista_medida;
using metering::frm_medida_cambio;
using metering::frm_padron_puestos;
using metering::frm_registro_medidas;
using zv::Decimal;
using zv::Valor;

Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// The print and export fixtures further down derive from this one, so they share its script, its
// registered screens and its parameter.
class ControlMedidas : public metering::prueba::BaseMedidas {
protected:
    void SetUp() override {
        BaseMedidas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The script recognises dialogs by screen name, so the names have to be registered before
        // a test makes a form open one.
        ui::registrar_pantallas();
        metering::registrar_pantallas();
        reports::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
        zv::ctx().oparametros->set("set01", Valor(2));
    }
    // Takes the global script out again, so that answers left over from one test cannot serve the
    // next.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // Returns one column from top to bottom, so comparing it with a list checks the order of the
    // rows as well as their content. Values are trimmed so that padding from the database does not
    // matter.
    static QStringList columna(const zv::Cursor& c, const char* nombre) {
        QStringList r;
        for (int i = 0; i < c.num_filas(); ++i) r << c.valor(i, QString::fromLatin1(nombre)).texto().trimmed();
        return r;
    }
    // The page p has to belong to the board f. Moving the period grid must be enough to change
    // what periodo() reports, and the readings grid follows it. A failed ASSERT ends this helper,
    // not the test.
    static void elegir_periodo(frm_registro_medidas& f, frm_registro_medidas::Pagina& p, const char* periodo) {
        const int fila = p.periodos->cursor().localizar("id_periodo", Valor(periodo));
        ASSERT_GE(fila, 0) << periodo;
        p.periodos->set_fila_actual(fila);
        EXPECT_EQ(f.periodo(p), QString::fromLatin1(periodo));
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

TEST_F(ControlMedidas, PeriodosRecientesPrimeroYCadaServicioEnSuPagina) {
    // A period with a water reading only.
    {
        // The block ends the use of this connection before the board is created and reads the new
        // rows.
        conexion::Ambito a;
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO prg_periodo VALUES ('202604', 'ABRIL - 2026', '2026-04-30')")), 0);
        // April gets a water reading and no electricity one, so it must appear among the periods
        // of the water page and be absent from the other.
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral(
            "INSERT INTO gen_consumo_agua (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo,"
            " monto_facturar, fec_medida, id_userreg) VALUES ('W000000009', '00002', '202604', 1, 5, 4, 10, '2026-04-28', 'US003')")), 0);
    }
    frm_registro_medidas f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Control de Medidas de Servicios"));
    EXPECT_EQ(f.pgfmedidas->tabText(0), QStringLiteral("Registro de Medidas de Consumo Eléctrico"));
    EXPECT_EQ(f.pgfmedidas->tabText(1), QStringLiteral("Registro de Medidas de Consumo Agua"));
    EXPECT_EQ(columna(f.luz.periodos->cursor(), "desc_periodo"), (QStringList{"JUNIO - 2026", "MAYO - 2026"}));
    EXPECT_EQ(columna(f.agua.periodos->cursor(), "desc_periodo"),
              (QStringList{"JUNIO - 2026", "MAYO - 2026", "ABRIL - 2026"}));
    // Each page on its newest period, its readings by stall code descending.
    EXPECT_EQ(f.periodo(f.luz), QStringLiteral("202606"));
    EXPECT_EQ(columna(f.agua.medidas->cursor(), "cod_puesto"), (QStringList{"A-04", "A-02", "A-01"}));
    // This is the text as shown on the grid, so it covers the formatting of the column and not
    // just the stored number.
    EXPECT_EQ(f.agua.medidas->modelo().texto(0, 4), QStringLiteral("586.75"));
    EXPECT_EQ(f.agua.medidas->modelo().headerData(6, Qt::Horizontal).toString(), QStringLiteral("Usuario Registro"));
    elegir_periodo(f, f.agua, "202604");
    // April holds the single reading inserted above, so a list of one user proves that the
    // readings followed the period.
    EXPECT_EQ(columna(f.agua.medidas->cursor(), "user_registro"), QStringList{"US003"});
    // The year list: 2024 to the workstation's year, the current one chosen.
    ASSERT_EQ(f.cmbanio->count(), 3);
    EXPECT_EQ(f.cmbanio->itemText(0), QStringLiteral("2024"));
    EXPECT_EQ(f.cmbanio->value(), QStringLiteral("2026"));
}

TEST_F(ControlMedidas, CorreccionGuardaLoEscritoYAmbasPaginasConservanSuPeriodo) {
    // May's electricity off its order line: a reading that may be corrected.
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE cja_recibo_det SET id_medluz = '' WHERE id_registro = 'D000000001'")), 1);
    frm_registro_medidas f;
    ASSERT_TRUE(f.init({}));
    // May is not the newest period, so a reload after the correction that fell back to the default
    // would show up as June.
    elegir_periodo(f, f.luz, "202605");
    elegir_periodo(f, f.agua, "202606");
    // The dialog on A-01's May electricity (0 -> 100): the current reading lowered below the
    // previous one, a date and an amount of the user's own.
    guion->responder("frm_medida_cambio", [](ui::form_base& s) {
        auto& m = dynamic_cast<frm_medida_cambio&>(s);
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Cambio de Valores de Medidas"));
        EXPECT_EQ(m.txtmedida->valor(), Decimal(100));
        EXPECT_TRUE(m.txtcalculo->isReadOnly());
        // 90 - 120 = -30. The correction accepts a reading below the previous one, which the
        // consumption register rejects, and shows the negative result.
        m.txtmed_anterior->set_valor(Decimal(120));
        m.txtmedida->set_valor(Decimal(90));
        m.calcular();
        EXPECT_EQ(m.calculo(), Decimal(-30));
        EXPECT_EQ(m.txtcalculo->text(), QStringLiteral("-30.00"));
        m.fecregistro->mostrar_fecha(QDate(2026, 5, 30));
        // The amount is independent of the consumption: 12.34 must be stored as typed and not
        // worked out from the tariff.
        m.txtmonto->set_valor(d("12.34"));
        m.actualizar();
    });
    // May has one electricity reading, so row 0 is the one freed above. The call returns after the
    // dialog has been worked by the script.
    f.corregir(f.luz, 0);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Medida Modificada")});
    ASSERT_EQ(guion->aperturas().size(), 1u);
    // The dialog receives the service letter and the identifier of the reading. It returns 1 after
    // a successful update and 0 otherwise.
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), QStringLiteral("E"));
    EXPECT_EQ(guion->aperturas()[0].argumentos[1].texto(), QStringLiteral("L000000001"));
    EXPECT_EQ(guion->aperturas()[0].retorno.entero(), 1);
    // Stored as typed; what the dialog does not show stays as read.
    struct Caso {
        const char* columna;
        Valor esperado;
    };
    // The first five columns are those the dialog edits or works out. The tariff, the user who
    // registered the reading, the stall and the period must come through the update unchanged.
    const Caso casos[] = {{"med_anterior", Valor(120)},      {"medida", Valor(90)},
                          {"calc_consumo", Valor(-30)},      {"monto_facturar", Valor(d("12.34"))},
                          {"fec_medida", Valor(QDate(2026, 5, 30))}, {"monto_tarif", Valor(d("0.5"))},
                          {"id_userreg", Valor("US001")},    {"id_puesto", Valor("00001")},
                          {"id_periodo", Valor("202605")}};
    // Both sides are compared as text, so one loop serves numbers, dates and codes alike.
    for (const Caso& c : casos) {
        EXPECT_EQ(leer(QStringLiteral("SELECT %1 FROM gen_consumo_electrico WHERE id_registro = 'L000000001'")
                           .arg(QString::fromLatin1(c.columna)))
                      .texto(),
                  c.esperado.texto())
            << c.columna;
    }
    // Both pages on the periods they had, the electricity one with the new values.
    EXPECT_EQ(f.periodo(f.luz), QStringLiteral("202605"));
    EXPECT_EQ(f.periodo(f.agua), QStringLiteral("202606"));
    // The board has read the page again, so the grid holds the corrected values and not those from
    // before the dialog.
    ASSERT_EQ(f.luz.medidas->cursor().num_filas(), 1);
    EXPECT_EQ(f.luz.medidas->cursor().valor(0, "medida").numero(), Decimal(90));
    EXPECT_EQ(f.luz.medidas->cursor().valor(0, "calc_consumo").numero(), Decimal(-30));
    EXPECT_EQ(columna(f.agua.medidas->cursor(), "cod_puesto"), (QStringList{"A-04", "A-02", "A-01"}));
}

// A billed reading is never written from the dialog: billed before it opened (a line names it)
// or stamped by a build while it was open (the dialog's copy still shows it unbilled).
TEST_F(ControlMedidas, CorreccionDeUnaMedidaFacturadaSeRechazaYConservaSuMarca) {
    struct Caso {
        const char* servicio;
        const char* tabla;
        const char* id;
        const char* marca_durante;  // statement run while the dialog is open, or nullptr
        const char* id_detrec;      // the mark stored after the refusal
    };
    // The first reading is billed through an order line that names it, while its own id_detrec is
    // empty. The second is unbilled when the dialog opens and receives its mark afterwards, so
    // actualizar() has to look at the database again and cannot rely on what it loaded.
    const Caso casos[] = {
        {"E", "gen_consumo_electrico", "L000000001", nullptr, ""},
        {"A", "gen_consumo_agua", "W000000003",
         "UPDATE gen_consumo_agua SET id_detrec = 'D000000009' WHERE id_registro = 'W000000003'", "D000000009"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // The message service is shared by the cases, so the texts of the previous one are cleared
        // before counting.
        msg().limpiar();
        // Sections 0 to 2 are the values, which must not change. Section 3 is the billing mark,
        // which in the second case does change between the two reads and is therefore compared
        // apart.
        const QString sql = QStringLiteral("SELECT CONCAT(medida, '|', calc_consumo, '|', monto_facturar, '|', id_detrec) FROM %1"
                                           " WHERE id_registro = '%2'")
                                .arg(QLatin1String(c.tabla), QLatin1String(c.id));
        const QString antes = leer(sql).texto();
        // The dialog is created directly and not through the script, which leaves room to run a
        // statement between init() and actualizar().
        frm_medida_cambio m;
        ASSERT_TRUE(m.init({Valor(c.servicio), Valor(c.id)}));
        if (c.marca_durante) {
            ASSERT_EQ(sentencia(QString::fromLatin1(c.marca_durante)), 1);
        }
        m.txtmedida->set_valor(Decimal(500));
        m.actualizar();
        // The return value stays 0, which tells the board that nothing was changed.
        EXPECT_EQ(m.retorno.entero(), 0);
        ASSERT_EQ(msg().textos().size(), 1);
        // The ending alone is compared, so the message may carry other words in front.
        EXPECT_TRUE(msg().textos()[0].endsWith(QStringLiteral("La medida ya está facturada y no puede modificarse")))
            << msg().textos()[0].toStdString();
        const QString despues = leer(sql).texto();
        EXPECT_EQ(despues.section(u'|', 0, 2), antes.section(u'|', 0, 2));
        // A write from the dialog's older copy would put back the empty mark; D000000009 has to
        // survive.
        EXPECT_EQ(despues.section(u'|', 3), QString::fromLatin1(c.id_detrec));
    }
}

TEST_F(ControlMedidas, CerrarSinActualizarNoReleeNiEscribe) {
    frm_registro_medidas f;
    ASSERT_TRUE(f.init({}));
    const QString antes = leer(QStringLiteral("SELECT medida FROM gen_consumo_agua WHERE id_registro = 'W000000004'")).texto();
    // The action types a 1 and ends without calling actualizar(), as a user would who closes the
    // dialog. The return is then 0, the stored reading stays and no message appears.
    guion->responder("frm_medida_cambio", [](ui::form_base& s) {
        dynamic_cast<frm_medida_cambio&>(s).txtmedida->set_valor(Decimal(1));
    });
    f.corregir(f.agua, 0);
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_EQ(guion->aperturas()[0].retorno.entero(), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT medida FROM gen_consumo_agua WHERE id_registro = 'W000000004'")).texto(), antes);
    EXPECT_TRUE(msg().textos().isEmpty());
}

TEST_F(ControlMedidas, DialogoNoAbreSinServicioNiMedida) {
    struct Caso {
        Valor servicio, id;
        bool abre;
        QStringList mensajes;
    };
    // A null argument or an unknown service is refused silently. An electricity identifier under
    // "A" is looked for among the water readings, is not found there and gives the message. The
    // lower-case "a" is accepted as water.
    const Caso casos[] = {
        {Valor(), Valor("L000000001"), false, {}},
        {Valor("E"), Valor(), false, {}},
        {Valor("X"), Valor("L000000001"), false, {}},
        {Valor("A"), Valor("L000000001"), false, {"El registro de medida no existe"}},
        {Valor("a"), Valor("W000000003"), true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servicio.texto().toStdString() + "/" + c.id.texto().toStdString());
        msg().limpiar();
        frm_medida_cambio m;
        EXPECT_EQ(m.init({c.servicio, c.id}), c.abre);
        // The return value is 0 from the start, also for a dialog that did open, until an update
        // succeeds.
        EXPECT_EQ(m.retorno.entero(), 0);
        EXPECT_EQ(msg().textos(), c.mensajes);
        if (c.abre) {
            // The consumption of the loaded reading is available right after init(), without a
            // call to calcular().
            EXPECT_EQ(m.calculo(), Decimal(4));
        }
    }
}

TEST_F(ControlMedidas, SinMedidasLasGrillasQuedanVaciasYElDobleClicNoHaceNada) {
    {
        // Both tables are emptied before the board exists, so init() has to succeed with no period
        // to select.
        conexion::Ambito a;
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DELETE FROM gen_consumo_electrico")), 0);
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DELETE FROM gen_consumo_agua")), 0);
    }
    frm_registro_medidas f;
    ASSERT_TRUE(f.init({}));
    for (auto* p : {&f.luz, &f.agua}) {
        EXPECT_TRUE(p->periodos->cursor().vacio());
        EXPECT_TRUE(p->medidas->cursor().vacio());
        // Row 0 does not exist on an empty grid. The call has to return before any dialog opens,
        // which the empty list of openings confirms.
        f.corregir(*p, 0);
    }
    EXPECT_TRUE(guion->aperturas().empty());
}

// Captions and buttons show whole. With ZENTAVO_CAPTURA set the board is also saved there as a
// picture (run under Xvfb with QT_QPA_PLATFORM=xcb to look at it).
TEST_F(ControlMedidas, ElTableroMuestraSusTextosEnteros) {
    frm_registro_medidas f;
    ASSERT_TRUE(f.init({}));
    f.show();
    // Widths are final once the pending show and layout events have run, so this comes before
    // measuring.
    QApplication::processEvents();
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        // Widgets that are not on view, such as those of the page behind, are left out because
        // they may not have been laid out yet.
        if (b->isVisible() && !b->text().isEmpty()) {
            // The size hint is the room the widget asks for its text; a smaller width would cut
            // the caption.
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        }
    }
    for (QLabel* l : f.findChildren<QLabel*>()) {
        if (l->isVisible()) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        }
    }
    EXPECT_FALSE(f.luz.periodos->isColumnHidden(1));
    EXPECT_EQ(f.luz.periodos->modelo().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Periodo"));
    // The identifier column stays in the grid, hidden from the user.
    EXPECT_TRUE(f.luz.medidas->isColumnHidden(7)) << "the identifier";
    // An unset variable reads as empty, so normal runs write nothing. The value is the path of the
    // picture file, not of a folder, and its extension selects the format.
    if (const QString ruta = qEnvironmentVariable("ZENTAVO_CAPTURA"); !ruta.isEmpty()) {
        EXPECT_TRUE(f.grab().save(ruta));
    }
    f.cerrar();
}

TEST_F(ControlMedidas, GenerarExcelPasaElAnioElegido) {
    QStringList anios;
    // A program registered under this name takes the place of the Excel output and notes the year
    // it is given. The first click passes the preselected 2026, the second the 2024 chosen in
    // between.
    ui::registrar_programa("generar_excel_medidas", [&](const ui::Argumentos& a) { anios << a.at(0).texto(); });
    frm_registro_medidas f;
    ASSERT_TRUE(f.init({}));
    f.btngenerar->click();
    f.cmbanio->set_value(QStringLiteral("2024"));
    f.btngenerar->click();
    EXPECT_EQ(anios, (QStringList{"2026", "2024"}));
}

// ---------------------------------------------------------------- the two print screens

class ImpresionesMedidas : public ControlMedidas {
protected:
    // Replaces the print service with one that keeps the jobs as PDF files in a temporary folder,
    // offering a single printer named PDF. The earlier service is kept for TearDown.
    void SetUp() override {
        ControlMedidas::SetUp();
        // The same test as in the parent is needed here, since its early return does not stop this
        // function.
        if (IsSkipped() || HasFatalFailure()) return;
        captura = std::make_shared<reportes::ImpresionCaptura>(carpeta.path(), QStringList{QStringLiteral("PDF")});
        previo = reportes::instalar_servicio_impresion(captura);
    }
    // Undoes the steps in reverse: the print service goes back first, then the parent removes the
    // script.
    void TearDown() override {
        reportes::instalar_servicio_impresion(previo);
        ControlMedidas::TearDown();
    }
    // Runs pdftotext, which has to be installed. With -layout the text keeps its place on the
    // page, and the final dash sends it to standard output. A timeout of 60 seconds or a failed
    // run gives an empty string, which makes the searches in the tests fail.
    static QString texto_pdf(const QString& ruta) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The folder is deleted with the fixture, so the captured PDFs have to be read within the
    // test.
    QTemporaryDir carpeta;
    std::shared_ptr<reportes::ImpresionCaptura> captura;
    std::shared_ptr<reportes::ServicioImpresion> previo;
};

TEST_F(ImpresionesMedidas, ListaSinCriterioSoloAvisa) {
    frm_imprimir_lista_medida f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Impresión de Lista para Toma de Medidas"));
    // 0 means that no order is chosen. The button must then warn and stop before the print dialog
    // is reached.
    EXPECT_EQ(f.optorden->value(), 0);
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Seleccione un criterio de ordenamiento")});
    EXPECT_TRUE(guion->aperturas().empty()) << "no print dialog";
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(ImpresionesMedidas, ListaEnElOrdenElegido) {
    struct Caso {
        int opcion;
        QStringList en_orden;
    };
    // Holders: A-01 PEREZ LOPEZ ANA, A-02 QUISPE MAMANI ROSA, A-03 DIAZ ROJAS LUIS, A-04 TORRES VEGA MARIA.
    const Caso casos[] = {
        {2, {"A-01", "A-02", "A-03", "A-04"}},
        {1, {"DIAZ ROJAS LUIS", "PEREZ LOPEZ ANA", "QUISPE MAMANI ROSA", "TORRES VEGA MARIA"}},
        {3, {"87654321", "S0000001", "S0000002", "S0000003"}},
    };
    frm_imprimir_lista_medida f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcion);
        // The same form prints three times, so the jobs are cleared to make index 0 the one of
        // this case.
        captura->trabajos.clear();
        // The print dialog opens during the click, so its answer has to be ready beforehand.
        guion->responder_con("frm_imprimir_reporte", Valor("rpt_lista_medidas|PDF|  1|0"));
        f.optorden->set_value(c.opcion);
        f.btngenerar->click();
        ASSERT_EQ(captura->trabajos.size(), 1u);
        const QString t = texto_pdf(captura->trabajos[0].pdf);
        // Starting at -1 also catches a missing text: indexOf() gives -1 for it, which is not
        // greater. Each later text has to begin after the one before.
        qsizetype previo_i = -1;
        for (const QString& n : c.en_orden) {
            const qsizetype i = t.indexOf(n);
            ASSERT_GT(i, previo_i) << n.toStdString() << "\n" << t.toStdString();
            previo_i = i;
        }
    }
    EXPECT_FALSE(f.cerrado()) << "stays open for another print";
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

class PadronPuestos : public ImpresionesMedidas {
protected:
    // Builds a small program folder with the template in it and points the context there, so that
    // the export reads and writes inside a temporary directory.
    void SetUp() override {
        ImpresionesMedidas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The real folder is read before the context is redirected below, because the template is
        // copied from it.
        const QString repo = zv::ctx().carpeta_programa;
        ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Plantillas"))));
        ASSERT_TRUE(QFile::copy(repo + QStringLiteral("/Plantillas/plConsumos.xlsx"),
                                programa.filePath(QStringLiteral("Plantillas/plConsumos.xlsx"))));
        zv::ctx().carpeta_programa = programa.path();
        // Reports success without starting anything, so a test run does not open the exported
        // workbook in a desktop program.
        lanzador_previo = shell::instalar_lanzador([](const QString&, const QStringList&) { return true; });
    }
    void TearDown() override {
        shell::instalar_lanzador(lanzador_previo);
        ImpresionesMedidas::TearDown();
    }
    // Gives bare file names, so a caller has to put the OutFile path in front. A folder that does
    // not exist yet yields an empty list.
    QStringList exportados() const {
        return QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({QStringLiteral("Pdr*.xlsx")}, QDir::Files);
    }
    QTemporaryDir programa;
    shell::Lanzador lanzador_previo;
};

TEST_F(PadronPuestos, DobleClicExportaElHistorialDelPuesto) {
    frm_padron_puestos f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Consumo de Servicios"));
    EXPECT_EQ(columna(f.grdpuestos->cursor(), "codinterno"), (QStringList{"A-01", "A-02", "A-03", "A-04"}));
    EXPECT_EQ(f.grdpuestos->modelo().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cod. Puesto"));
    // Plays a double click on row 0, which is A-01 according to the order checked above.
    f.exportar(0);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Creado")});
    const QStringList l = exportados();
    ASSERT_EQ(l.size(), 1);
    // The workbook is read back from disk, so the check covers what was written and not what was
    // meant to be.
    const auto hoja = excel::leer_hoja(programa.filePath(QStringLiteral("OutFile/") + l.first()));
    ASSERT_TRUE(hoja);
    struct Caso {
        int fila, columna;
        const char* texto;
    };
    // Positions are row and column in the sheet. Rows 14 and 15 are the history, oldest first.
    // May's electricity goes from 0 to 100, giving a reading of 100 and a consumption of 100, and
    // June starts from that 100 and ends at 150. June's last columns are 20, 35 and the
    // difference, 15.
    const Caso casos[] = {
        {5, 1, "A-01"}, {5, 5, "1"}, {6, 2, "PEREZ LOPEZ ANA"}, {7, 2, "ASIGNADO"},
        {10, 2, "SI"}, {11, 2, "MEDIDOR COOPERATIVA"}, {12, 2, "SI"}, {10, 5, "SI"}, {12, 5, "SI"},
        {14, 1, "MAYO - 2026"}, {14, 3, "100"}, {14, 4, "100"}, {14, 6, "20"},
        {15, 1, "JUNIO - 2026"}, {15, 2, "100"}, {15, 3, "150"}, {15, 5, "20"}, {15, 6, "35"}, {15, 7, "15"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(hoja->valor(c.fila, c.columna).texto(), QString::fromUtf8(c.texto)) << c.fila << "," << c.columna;
    // Row 15 is the last one filled in the first column, so the history has the two periods above
    // and no more.
    EXPECT_EQ(hoja->ultima_fila_con_valor(1), 15);
}

TEST_F(PadronPuestos, RegistroVacioElDobleClicNoHaceNada) {
    {
        conexion::Ambito a;
        // Stalls with estado 0 are left out of the list, so this empties it without deleting the
        // rows.
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE gen_puestos SET estado = 0")), 0);
    }
    frm_padron_puestos f;
    ASSERT_TRUE(f.init({}));
    EXPECT_TRUE(f.grdpuestos->cursor().vacio());
    // With no row to export, neither a file nor a message may appear, not even the notice that an
    // Excel was created.
    f.exportar(0);
    EXPECT_TRUE(exportados().isEmpty());
    EXPECT_TRUE(msg().textos().isEmpty());
}

}  // namespace
