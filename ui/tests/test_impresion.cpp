// The print dialogs and the message dialog, opened by name and answered as a user would.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "prueba_ui.h"
#include "ui/frm_imprimir_reporte.h"
#include "ui/frm_mensaje.h"
#include "ui/frm_sel_impresion.h"
#include "ui/impresoras.h"

namespace {

// Each test opens a dialog by name through ui::abrir_pantalla after giving guion() a responder,
// which receives the open form, works its controls and checks its state. The value the dialog
// returns is compared once that call comes back. Tests on this fixture start from a fixed list of
// two printers, some replacing it midway, and the last test runs on PruebaUi directly because the
// message dialog needs no printers. Messages raised along the way are read from msg(), which is
// cleared where a test must count only the latest ones.
class Impresion : public PruebaUi {
protected:
    void SetUp() override {
        PruebaUi::SetUp();
        // One name has mixed case and the other a trailing blank, so tests can see that the dialog
        // offers "hp-laserjet " as "HP-LASERJET". The default carries the same blank as its list
        // entry.
        ui::fijar_impresoras(QStringList{QStringLiteral("Epson_L3110"), QStringLiteral("hp-laserjet ")},
                             QStringLiteral("hp-laserjet "));
    }
    void TearDown() override {
        // nullopt withdraws the fixed list. An empty list would not do, since it stands for a
        // station with no printers.
        ui::fijar_impresoras(std::nullopt);
        PruebaUi::TearDown();
    }

    // Opens the print dialog by name; `elegir` works it; returns the answer.
    zv::Valor imprimir(const ui::Argumentos& args, std::function<void(ui::frm_imprimir_reporte&)> elegir) {
        // The responder must be registered before the screen is opened, because abrir_pantalla
        // returns only with the answer. `elegir` is captured by value, so the stored responder
        // does not depend on this call's parameter. The cast is unchecked and relies on the name
        // opening this class.
        guion().responder(QStringLiteral("frm_imprimir_reporte"), [elegir](ui::form_base& p) {
            elegir(static_cast<ui::frm_imprimir_reporte&>(p));
        });
        return ui::abrir_pantalla(QStringLiteral("frm_imprimir_reporte"), args);
    }
};

// The answer is report, printer, copies and preview flag joined by "|". Copies are padded on the
// left to three places, so 3 gives "  3" and 12 gives " 12", while the report name keeps its
// trailing blank.
TEST_F(Impresion, RespuestasParaVistaPreviaEImpresora) {
    struct Caso {
        const char* reporte;
        const char* formato;
        const char* impresora;  // nullptr: the one preselected
        int copias;
        bool vista;
        const char* respuesta;
    };
    const Caso casos[] = {
        {"rpt_recibo", "C", nullptr, 3, false, "rpt_recibo|HP-LASERJET|  3|0"},
        {"rpt_recibo", "C", nullptr, 3, true, "rpt_recibo|HP-LASERJET|  1|1"},
        {"rpt_lista_medidas ", "C", "EPSON_L3110", 1, false, "rpt_lista_medidas |EPSON_L3110|  1|0"},
        {"rpt_recibo_medio", "M", nullptr, 12, false, "rpt_recibo_medio|HP-LASERJET| 12|0"},
        {"rpt_padron", "C", nullptr, 99, false, "rpt_padron|HP-LASERJET| 99|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        QString titulo;
        const zv::Valor r = imprimir({zv::Valor(c.reporte), zv::Valor(c.formato)}, [&](ui::frm_imprimir_reporte& d) {
            titulo = d.windowTitle();
            EXPECT_FALSE(d.cmbformato->isEnabled()) << "a format given by the caller is locked";
            // The name is given in upper case because that is how the combo lists it; a null
            // leaves the default printer selected.
            if (c.impresora) d.cmbimpresora->set_value(QString::fromLatin1(c.impresora));
            // Copies go in before the preview is ticked, since ticking forces them to 1 and locks
            // the box. That is why the second case sets 3 and still answers "  1|1".
            d.spncopias->setValue(c.copias);
            if (c.vista) d.chkvista->click();
            d.btnimprimir->click();
        });
        EXPECT_EQ(r.texto(), QString::fromLatin1(c.respuesta));
        EXPECT_EQ(titulo, QStringLiteral("Impresión de: ") + QString::fromLatin1(c.reporte));
    }
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Impresion, ListaDeImpresorasEnMayusculasConLaActualElegida) {
    ui::set_impresora_actual(QStringLiteral("EPSON_L3110"));
    // The name is matched without regard to case: "EPSON_L3110" selects the entry spelled
    // "Epson_L3110", and that spelling is what is read back.
    EXPECT_EQ(ui::impresora_actual(), QStringLiteral("Epson_L3110")) << "made current in the system's spelling";
    imprimir({zv::Valor("rpt_recibo")}, [](ui::frm_imprimir_reporte& d) {
        ASSERT_EQ(d.cmbimpresora->count(), 2);
        EXPECT_EQ(d.cmbimpresora->itemText(0), QStringLiteral("EPSON_L3110"));
        EXPECT_EQ(d.cmbimpresora->itemText(1), QStringLiteral("HP-LASERJET"));
        EXPECT_EQ(d.cmbimpresora->value(), QStringLiteral("EPSON_L3110"));
        EXPECT_TRUE(d.lblsinimpresora->isHidden());
        EXPECT_TRUE(d.cmbformato->isEnabled());
        EXPECT_EQ(d.cmbformato->value(), QString());
        // Choosing a printer puts its name on the clipboard.
        d.cmbimpresora->set_value(QStringLiteral("HP-LASERJET"));
        // The new choice is set before the click is emitted, so the clipboard must hold it and not
        // the preselected EPSON_L3110.
        emit d.cmbimpresora->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("HP-LASERJET"));
    });
}

TEST_F(Impresion, NegativasDejanLaPantallaAbiertaYCerrarlaDaX) {
    struct Caso {
        const char* como;
        std::function<void(ui::frm_imprimir_reporte&)> preparar;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"0 copias", [](ui::frm_imprimir_reporte& d) { d.spncopias->setValue(0); },
         "Debe de solicitar al menos un 1 copia"},
        {"sin formato", [](ui::frm_imprimir_reporte& d) { d.cmbformato->setCurrentIndex(-1); },
         "Seleccione Formato de impresión"},
        {"sin impresora", [](ui::frm_imprimir_reporte& d) { d.cmbimpresora->setCurrentIndex(-1); },
         "Seleccione impresora"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        // Boxes from the previous case are dropped, so the count of one below belongs to this case
        // alone.
        msg().limpiar();
        const zv::Valor r = imprimir({zv::Valor("rpt_recibo")}, [&](ui::frm_imprimir_reporte& d) {
            d.cmbformato->set_value(QStringLiteral("C"));
            d.spncopias->setValue(2);
            // This runs after a valid format and two copies are set, so it spoils exactly one
            // choice and the message has a single cause. Run earlier, its change would be
            // overwritten.
            c.preparar(d);
            d.btnimprimir->click();
            EXPECT_FALSE(d.cerrado());
            // Comparing with a std::string compares the text, not the pointers. Only the first
            // case expects 0 copies; the others keep the 2 set above.
            EXPECT_EQ(d.spncopias->value(), c.mensaje == std::string("Debe de solicitar al menos un 1 copia") ? 0 : 2)
                << "the choices stay";
            d.close();
        });
        EXPECT_TRUE(ui::es_x(r));
        ASSERT_EQ(msg().cajas().size(), 1u);
        EXPECT_EQ(msg().cajas()[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(msg().cajas()[0].titulo, QString());
        EXPECT_EQ(msg().cajas()[0].botones, zv::Botones::Ok);
    }
}

// Unticking the preview unlocks the box but does not bring back the earlier 5. The range starts at
// 0, so a zero can be entered and is refused only when printing.
TEST_F(Impresion, VistaPreviaFijaUnaCopiaYAlQuitarlaLaLibera) {
    imprimir({zv::Valor("rpt_recibo"), zv::Valor("C")}, [](ui::frm_imprimir_reporte& d) {
        d.spncopias->setValue(5);
        d.chkvista->click();
        EXPECT_EQ(d.spncopias->value(), 1);
        EXPECT_FALSE(d.spncopias->isEnabled());
        d.chkvista->click();
        EXPECT_EQ(d.spncopias->value(), 1);
        EXPECT_TRUE(d.spncopias->isEnabled());
        EXPECT_EQ(d.spncopias->minimum(), 0);
        EXPECT_EQ(d.spncopias->maximum(), 99);
    });
}

TEST_F(Impresion, SinReporteNoSeAbreYSinImpresorasSoloHayVistaPrevia) {
    bool abierta = false;
    guion().responder(QStringLiteral("frm_imprimir_reporte"), [&](ui::form_base&) { abierta = true; });
    // With no report argument the call answers false before any form is shown, so the responder
    // never runs.
    EXPECT_TRUE(ui::es_falso(ui::abrir_pantalla(QStringLiteral("frm_imprimir_reporte"))));
    EXPECT_FALSE(abierta);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Debes de pasar el reporte")});
    // The unused responder is dropped before imprimir registers another under the same name.
    guion().limpiar();

    // Without printers: printing says to choose one, a preview needs none.
    msg().limpiar();
    ui::fijar_impresoras(QStringList{});
    const zv::Valor r = imprimir({zv::Valor("rpt_recibo"), zv::Valor("C")}, [](ui::frm_imprimir_reporte& d) {
        EXPECT_EQ(d.cmbimpresora->count(), 0);
        EXPECT_FALSE(d.lblsinimpresora->isHidden());
        EXPECT_EQ(d.lblsinimpresora->text(), QStringLiteral("No hay impresoras instaladas en esta estación."));
        d.btnimprimir->click();
        EXPECT_FALSE(d.cerrado());
        d.chkvista->click();
        d.btnimprimir->click();
        EXPECT_TRUE(d.cerrado());
    });
    // The printer field stays empty between its bars, which keeps the four fields in place. The
    // single message comes from the first attempt, made without preview.
    EXPECT_EQ(r.texto(), QStringLiteral("rpt_recibo||  1|1"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Seleccione impresora")});
}

// A name such as "caja|piso1" would give the answer five fields instead of four.
TEST_F(Impresion, ImpresoraConBarraEnSuNombreNoSeOfrece) {
    // CUPS allows "|" in a printer's name; the answer could not carry it.
    ui::fijar_impresoras(QStringList{QStringLiteral("caja|piso1"), QStringLiteral("Epson_L3110")},
                         QStringLiteral("caja|piso1"));
    const zv::Valor r = imprimir({zv::Valor("rpt_recibo"), zv::Valor("C")}, [](ui::frm_imprimir_reporte& d) {
        ASSERT_EQ(d.cmbimpresora->count(), 1);
        EXPECT_EQ(d.cmbimpresora->itemText(0), QStringLiteral("EPSON_L3110"));
        // When the default is filtered out, nothing is selected, rather than the first remaining
        // printer, so the user must choose.
        EXPECT_EQ(d.cmbimpresora->value(), QString()) << "the default cannot be offered";
        EXPECT_TRUE(d.lblsinimpresora->isHidden());
        d.btnimprimir->click();
        EXPECT_FALSE(d.cerrado());
        d.cmbimpresora->set_value(QStringLiteral("EPSON_L3110"));
        d.btnimprimir->click();
    });
    EXPECT_EQ(r.texto(), QStringLiteral("rpt_recibo|EPSON_L3110|  1|0"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Seleccione impresora")});
    // A list holding only such names behaves as an empty one: no items, and the notice is shown.
    ui::fijar_impresoras(QStringList{QStringLiteral("a|b")});
    imprimir({zv::Valor("rpt_recibo")}, [](ui::frm_imprimir_reporte& d) {
        EXPECT_EQ(d.cmbimpresora->count(), 0);
        EXPECT_FALSE(d.lblsinimpresora->isHidden());
    });
}

TEST_F(Impresion, PreguntaDeImpresionSoloSeCierraConSusBotones) {
    struct Caso {
        const char* boton;
        int respuesta;
    };
    for (const Caso c : {Caso{"btna4", 1}, Caso{"btncontinuo", 2}, Caso{"btnnoimprimir", 0}}) {
        SCOPED_TRACE(c.boton);
        guion().responder(QStringLiteral("frm_sel_impresion"), [&](ui::form_base& p) {
            EXPECT_EQ(p.windowTitle(), QStringLiteral("Impresión de Documento"));
            EXPECT_EQ(p.retorno.entero(), 0);
            // Escape and close() are both tried before the check, so the form must still be open
            // for the button click that gives the answer.
            QTest::keyClick(&p, Qt::Key_Escape);
            p.close();
            EXPECT_FALSE(p.cerrado()) << "neither the close box nor Escape closes it";
            EXPECT_FALSE(p.windowFlags() & Qt::WindowCloseButtonHint);
            p.findChild<QPushButton*>(QString::fromLatin1(c.boton))->click();
        });
        EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frm_sel_impresion")).entero(), c.respuesta);
    }
    // Built directly, without abrir_pantalla, just to read its captions. It has no parent, so the
    // test deletes it.
    auto* q = new ui::frm_sel_impresion(nullptr);
    EXPECT_EQ(q->btna4->text(), QStringLiteral("Imprimir en  A4"));
    EXPECT_EQ(q->btncontinuo->text(), QStringLiteral("Imprimir  Continuo 1/2  Formato"));
    EXPECT_EQ(q->btnnoimprimir->text(), QStringLiteral("No Imprimir"));
    delete q;
}

// Set 1 answers 1 or 2 and set 2 answers 3 or 4; a null set or 3 shows a lone accept button
// answering 2. So btnaceptar gives 3 or 2 depending on the set. Text is trimmed, and an empty or
// null one is replaced by "Prueba de Pantalla".
TEST_F(PruebaUi, DialogoDeMensajeSegunSuJuegoDeBotones) {
    struct Caso {
        zv::Valor texto, juego;
        const char* boton;
        int respuesta;
        const char* mostrado;
        const char* lectura;
    };
    const Caso casos[] = {
        {zv::Valor("  ¿Grabar? "), zv::Valor(1), "btnsi", 1, "¿Grabar?", "¿Grabar?\nSI\nNO"},
        {zv::Valor("¿Grabar?"), zv::Valor(1), "btnno", 2, "¿Grabar?", "¿Grabar?\nSI\nNO"},
        {zv::Valor("Listo"), zv::Valor(2), "btnaceptar", 3, "Listo", "Listo\nAceptar\nCancelar"},
        {zv::Valor("Listo"), zv::Valor(2), "btncancelar", 4, "Listo", "Listo\nAceptar\nCancelar"},
        {zv::Valor(""), zv::Valor(), "btnaceptar", 2, "Prueba de Pantalla", "Prueba de Pantalla\nAceptar"},
        {zv::Valor(), zv::Valor(3), "btnaceptar", 2, "Prueba de Pantalla", "Prueba de Pantalla\nAceptar"},
    };
    int reconstrucciones = 0;
    // The counter is installed before the first dialog opens, so a rebuild caused by any case is
    // counted.
    zv::ctx().reconstruir_menu = [&] { ++reconstrucciones; };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        guion().responder(QStringLiteral("frm_mensaje"), [&](ui::form_base& p) {
            auto& m = static_cast<ui::frm_mensaje&>(p);
            EXPECT_TRUE(ui::es_falso(m.retorno));
            // Expected texts are decoded as UTF-8 because they hold characters such as "¿"; the
            // button names are plain ASCII, so Latin-1 serves for them.
            EXPECT_EQ(m.lbmensaje->text(), QString::fromUtf8(c.mostrado));
            EXPECT_EQ(m.texto_lectura(), QString::fromUtf8(c.lectura));
            // The voice button must exist exactly when tiene_voz() is true, so the check holds on
            // stations with or without speech.
            EXPECT_EQ(m.findChild<QPushButton*>(QStringLiteral("btnvoz")) != nullptr, ui::frm_mensaje::tiene_voz());
            m.close();
            EXPECT_FALSE(m.cerrado());
            m.findChild<QPushButton*>(QString::fromLatin1(c.boton))->click();
        });
        EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frm_mensaje"), {c.texto, c.juego}).entero(), c.respuesta);
    }
    EXPECT_EQ(reconstrucciones, 0) << "the message dialog rebuilds no menu";
}

}  // namespace
