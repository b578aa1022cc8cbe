// The monthly reading entry offscreen: locked rows and an empty date take no entry, a reading below
// the previous one is put back, a pick saves the sheet shown first, "Cerrar" asks about marked rows,
// and the rental sheet's amount.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "metering/frm_ingreso_medida.h"
#include "metering/pantallas.h"
#include "metering_prueba.h"
#include "ui/pantallas.h"

namespace {

using metering::frm_ingreso_alquiler_mesas;
using metering::frm_ingreso_medida;
using zv::Decimal;
using zv::Valor;

// Meant for literals: the parsed value is used without checking that the text was a number.
Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Serves both the reading sheet and the rental sheet, which is why abrir takes the screen's type.
// On the reading sheet column 5 is the current reading; on the rental sheet columns 4 and 5 are
// the two quantities multiplied by the price.
class Ingreso : public metering::prueba::BaseMedidas {
protected:
    // Nothing is registered when the base has skipped or failed.
    void SetUp() override {
        BaseMedidas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        metering::registrar_pantallas();
    }
    // Gives null when the screen opened is not a T, so the caller has to check before using it.
    template <class T>
    T* abrir(const QString& pantalla) {
        const ui::Apertura a = ui::abrir(pantalla);
        EXPECT_TRUE(a.abierta);
        return dynamic_cast<T*>(a.pantalla);
    }
    static int fila(const frm_ingreso_medida& f, const char* puesto) {
        return f.grdhoja->cursor().localizar("id_puesto", Valor(puesto));
    }
    // Reads the stored electricity record, not the grid, to tell what was really saved from what
    // is only shown.
    Valor lectura(const char* columna, const QString& puesto, const QString& periodo) {
        return leer(QStringLiteral("SELECT %1 FROM gen_consumo_electrico WHERE id_puesto = ? AND id_periodo = ?")
                        .arg(QString::fromLatin1(columna)),
                    {puesto, periodo});
    }
};

TEST_F(Ingreso, SinFechaOFilaBloqueadaNoSeEntraYUnaMenorVuelveAtras) {
    auto* f = abrir<frm_ingreso_medida>("frm_ingreso_medida_luz");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Registro de Medida de Consumo Electrico");
    f->elegir_periodo("202605");
    EXPECT_TRUE(msg().textos().isEmpty());  // the first pick saves nothing
    ASSERT_EQ(f->periodo_hoja(), "202605");
    const int a01 = fila(*f, "00001"), a03 = fila(*f, "00003");
    ASSERT_GE(a01, 0);
    ASSERT_GE(a03, 0);
    // The pick leaves the date empty, and until there is one even an unlocked row refuses entry.
    EXPECT_FALSE(f->grdhoja->escribir(a03, 5, "10"));  // no date yet
    f->cntfecha1->mostrar_fecha(QDate(2026, 5, 28));
    EXPECT_FALSE(f->grdhoja->escribir(a01, 5, "120"));  // its month has its order: locked
    EXPECT_TRUE(f->grdhoja->escribir(a03, 5, "10"));
    // The stall has no earlier reading to subtract, so the calculation equals the reading. The
    // mark in modif is what a later save or close looks for.
    EXPECT_EQ(f->grdhoja->cursor().valor(a03, "calculo").numero(), 10);
    EXPECT_EQ(f->grdhoja->cursor().valor(a03, "modif").entero(), 1);
    f->cerrar();
}

TEST_F(Ingreso, UnaMedidaMenorALaAnteriorVuelveYUnaIgualDaCero) {
    auto* f = abrir<frm_ingreso_medida>("frm_ingreso_medida_luz");
    ASSERT_NE(f, nullptr);
    f->elegir_periodo("202607");
    f->cntfecha1->mostrar_fecha(QDate(2026, 7, 26));
    const int a01 = fila(*f, "00001");
    ASSERT_GE(a01, 0);
    EXPECT_EQ(f->grdhoja->cursor().valor(a01, "medanterior").numero(), 150);
    // 140 is below the previous 150. The entry itself returns true, but the cell goes back to 0
    // and the row stays unmarked, so a save would not write it.
    EXPECT_TRUE(f->grdhoja->escribir(a01, 5, "140"));
    EXPECT_EQ(msg().textos(), QStringList{"No puede ingresar un valor menor a la medida ingersada"});
    EXPECT_EQ(f->grdhoja->cursor().valor(a01, "med_actual").numero(), 0);
    EXPECT_EQ(f->grdhoja->cursor().valor(a01, "modif").entero(), 0);
    msg().limpiar();
    // Equal to the previous reading is allowed and is saved with consumption and amount 0, with
    // the tariff in force still stored.
    EXPECT_TRUE(f->grdhoja->escribir(a01, 5, "150"));
    f->btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Información Grabada"});
    EXPECT_EQ(lectura("calc_consumo", "00001", "202607").numero(), 0);
    EXPECT_EQ(lectura("monto_facturar", "00001", "202607").numero(), 0);
    EXPECT_EQ(lectura("monto_tarif", "00001", "202607").numero(), d("0.664"));
    EXPECT_EQ(f->grdhoja->cursor().valor(fila(*f, "00001"), "modif").entero(), 0);  // shown afresh
    f->cerrar();
}

TEST_F(Ingreso, UnaEleccionGrabaLaHojaDeSuPeriodoYCerrarPregunta) {
    auto* f = abrir<frm_ingreso_medida>("frm_ingreso_medida_luz");
    ASSERT_NE(f, nullptr);
    f->elegir_periodo("202606");
    f->cntfecha1->mostrar_fecha(QDate(2026, 6, 28));
    const int a03 = fila(*f, "00003");
    ASSERT_GE(a03, 0);
    EXPECT_TRUE(f->grdhoja->escribir(a03, 5, "40"));
    // The second pick saves June's marked row without asking, then loads July.
    f->elegir_periodo("202607");
    EXPECT_EQ(msg().textos(), QStringList{"Información Grabada"});
    EXPECT_EQ(f->periodo_hoja(), "202607");
    EXPECT_EQ(lectura("medida", "00003", "202606").numero(), 40);  // the sheet's own period
    // 40 x 0.664 = 26.56, with no earlier reading to take off.
    EXPECT_EQ(lectura("monto_facturar", "00003", "202606").numero(), d("26.56"));

    msg().limpiar();
    EXPECT_TRUE(f->grdhoja->escribir(fila(*f, "00003"), 5, "55"));
    // The answer is queued before the click, because the question is asked and answered inside it.
    msg().responder(zv::Respuesta::Si);
    f->btncerrar->click();
    EXPECT_EQ(msg().textos(), (QStringList{"Existen registros por grabar, ¿Desea gabarlos?", "Información Grabada"}));
    EXPECT_EQ(lectura("medida", "00003", "202607").numero(), 55);
    // July's previous reading is the 40 that the pick has just saved for June.
    EXPECT_EQ(lectura("med_anterior", "00003", "202607").numero(), 40);
    EXPECT_TRUE(f->cerrado());
}

// Escape and the close box ask what "Cerrar" asks: a typed reading is saved on Yes, dropped on No,
// and Cancel keeps the sheet open with it, also while its cell is still being typed in.
TEST_F(Ingreso, EscapeYLaCasillaPreguntanComoCerrar) {
    // Each case joins a way of closing, an answer, and what must follow for the window and for the
    // stored reading.
    struct Caso {
        const char* caso;
        bool celda_abierta;  // typed without leaving the cell
        std::function<void(frm_ingreso_medida&)> cerrar;
        zv::Respuesta respuesta;
        bool cierra;
        bool grabada;
    };
    // The key goes to the window itself and not to the grid, so it stands for Escape with no cell
    // being edited.
    const auto escape = [](frm_ingreso_medida& f) { QTest::keyClick(&f, Qt::Key_Escape); };
    const auto casilla = [](frm_ingreso_medida& f) { f.close(); };
    const std::vector<Caso> casos = {
        {"Escape, Cancelar", false, escape, zv::Respuesta::Cancelar, false, false},
        {"casilla, Cancelar", true, casilla, zv::Respuesta::Cancelar, false, false},
        {"Escape, No", false, escape, zv::Respuesta::No, true, false},
        {"casilla con la celda abierta, Sí", true, casilla, zv::Respuesta::Si, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        msg().limpiar();
        // A QPointer turns null if the window is destroyed, so the later check can tell a closed
        // window from a deleted one.
        QPointer<frm_ingreso_medida> f = abrir<frm_ingreso_medida>("frm_ingreso_medida_luz");
        ASSERT_TRUE(f);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.data()));
        f->elegir_periodo("202607");
        f->cntfecha1->mostrar_fecha(QDate(2026, 7, 26));
        const int a03 = fila(*f, "00003");
        ASSERT_GE(a03, 0);
        const Decimal antes = lectura("medida", "00003", "202607").numero();
        const zv::Cursor& h = f->grdhoja->cursor();
        // Seven above the larger of the current and previous readings: never below the previous
        // one, which would be put back, and always different from what the sheet shows.
        const Decimal escrita = std::max(h.valor(a03, "med_actual").numero(), h.valor(a03, "medanterior").numero()) + Decimal(7);
        if (c.celda_abierta) {
            const QModelIndex i = f->grdhoja->modelo().index(a03, 5);
            f->grdhoja->setCurrentIndex(i);
            // Called through the base class, where the one-argument edit is a public slot.
            static_cast<QAbstractItemView*>(f->grdhoja)->edit(i);
            auto* editor = qobject_cast<QLineEdit*>(f->grdhoja->indexWidget(i));
            ASSERT_NE(editor, nullptr);
            // The text is only in the editor and not yet in the grid's data, so closing has to
            // take it in before it looks for marked rows.
            editor->setText(escrita.texto(0));
        } else {
            ASSERT_TRUE(f->grdhoja->escribir(a03, 5, escrita.texto(0)));
        }
        // Has to be set before closing, as the question comes up during that call.
        msg().responder(c.respuesta);
        c.cerrar(*f);
        ASSERT_FALSE(msg().textos().isEmpty());
        EXPECT_EQ(msg().textos().first(), "Existen registros por grabar, ¿Desea gabarlos?");
        EXPECT_EQ(msg().cajas().front().botones, zv::Botones::SiNoCancelar);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->cerrado(), c.cierra);
        // Only Yes may change the database; after No or Cancel the reading stored before must
        // still be there.
        EXPECT_EQ(lectura("medida", "00003", "202607").numero(), c.grabada ? escrita : antes);
        if (!c.cierra) {
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->grdhoja->cursor().valor(fila(*f, "00003"), "med_actual").numero(), escrita)
                << "the typed reading is still on the sheet";
            f->cerrar();
        }
        // Windows set to be deleted later are destroyed only when such events are delivered. No
        // event loop runs between the cases, so this does it before the next one opens its sheet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The sheet's seven headings; with ZENTAVO_CAPTURA_INGRESO set the screen is saved there as a
// picture (run under Xvfb to look at it).
TEST_F(Ingreso, LaHojaMuestraSusSieteColumnas) {
    auto* f = abrir<frm_ingreso_medida>("frm_ingreso_medida_luz");
    ASSERT_NE(f, nullptr);
    f->elegir_periodo("202607");
    f->cntfecha1->mostrar_fecha(QDate(2026, 7, 26));
    f->grdhoja->escribir(fila(*f, "00003"), 5, "12");
    QStringList vistos;
    // The cursor holds more columns than the user sees, so the hidden ones are passed over.
    for (int c = 0; c < f->grdhoja->cursor().num_columnas(); ++c)
        if (!f->grdhoja->isColumnHidden(c)) vistos << f->grdhoja->modelo().headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(vistos, (QStringList{"Puesto", "Identificador", "Apellidos y Nombres", "Condición", "Med. Anterior",
                                   "Med. Actual", "Calculo"}));
    if (const QString ruta = qEnvironmentVariable("ZENTAVO_CAPTURA_INGRESO"); !ruta.isEmpty()) {
        f->show();
        // Done after showing the window, so the picture has columns as wide as their contents.
        f->grdhoja->resizeColumnsToContents();
        EXPECT_TRUE(f->grab().save(ruta));
    }
    f->cerrar();
}

TEST_F(Ingreso, ElAlquilerCalculaDiasPorMesasPorPrecioAlSalir) {
    // The price is inserted before the screen opens, since it is checked right after opening, with
    // its four decimals kept.
    leer("INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, monto, estado)"
         " VALUES ('S000000099', '0014', '2026-07-01', 1.2345, 1)");
    auto* f = abrir<frm_ingreso_alquiler_mesas>("frm_ingreso_alquiler_mesas");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Registro de Medida de Alquiler de Mesas");
    EXPECT_EQ(f->precio(), d("1.2345"));
    f->elegir_periodo("202607");
    f->cntfecha1->mostrar_fecha(QDate(2026, 7, 26));
    const int a03 = f->grdhoja->cursor().localizar("id_puesto", Valor("00003"));
    ASSERT_GE(a03, 0);
    EXPECT_TRUE(f->grdhoja->escribir(a03, 4, "3"));
    // A negative quantity is reported, yet escribir still returns true, as it does for a low
    // reading.
    EXPECT_TRUE(f->grdhoja->escribir(a03, 5, "-2"));
    EXPECT_EQ(msg().textos(), QStringList{"No puede ingresar un valor negativo"});
    EXPECT_TRUE(f->grdhoja->escribir(a03, 5, "2"));
    // 3 x 2 x 1.2345 = 7.407, rounded to 7.41 only at the end; a price rounded first to 1.23 would
    // give 7.38.
    EXPECT_EQ(f->grdhoja->cursor().valor(a03, "calculo").numero(), d("7.41"));
    // A pick with marked rows asks before it drops them.
    msg().limpiar();
    msg().responder(zv::Respuesta::Si);
    f->elegir_periodo("202606");
    // Unlike the reading sheet, this one asks on a pick, and it saves on Yes without a closing
    // message.
    EXPECT_EQ(msg().textos(), QStringList{"Existen registros por grabar, ¿Desea gabarlos?"});
    EXPECT_EQ(leer("SELECT monto_calculo FROM gen_consumo_alquiler_mesas WHERE id_puesto = '00003'"
                   " AND id_perfactura = '202607'").numero(), d("7.41"));
    // On the rental sheet the save button also closes the screen.
    f->btngrabar->click();
    EXPECT_TRUE(f->cerrado());
}

}  // namespace
