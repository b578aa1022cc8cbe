// The daily-summary screens offscreen: the new-summary screen's list, ticks, refusals and
// registration, and the list screen around it.
#include <QTest>

#include "einvoice/frm_listado_resumenes.h"
#include "resumen_prueba.h"
#include "ui/pantallas.h"

namespace {

using einvoice::frm_add_resumen_diario;
using einvoice::frm_listado_resumenes;
using zv::Valor;

// Puts a scripted answerer in front of the database fixture: a screen that would wait for a user
// is handed to a callback instead, so a test can work it offscreen and read what it returned. The
// tests share one script, guion, in which answers are stored under the name the screen is opened
// by.
class PantallasResumen : public einvoice::prueba::BaseResumen {
protected:
    // The base comes first because it prepares the database and clock the screens read. The
    // screens must be registered before a test asks ui::abrir for one by name, and the script must
    // be in place before any of them opens.
    void SetUp() override {
        BaseResumen::SetUp();
        einvoice::registrar_pantallas_resumen();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // The script is taken out before the base is torn down, so no callback holding a test's locals
    // stays installed for the next test.
    void TearDown() override {
        ui::instalar_guion_pantallas(nullptr);
        BaseResumen::TearDown();
    }
    // Opens the new-summary screen, works it and answers what it returned.
    Valor nuevo(std::function<void(frm_add_resumen_diario&)> accion) {
        // The action is captured by value because the script keeps the callback after this
        // function's parameter is gone. The cast is to a reference, so a screen of another type
        // under this name throws std::bad_cast instead of passing a null on.
        guion->responder(QStringLiteral("frm_add_resumen_diario"),
                         [accion](ui::form_base& f) { accion(dynamic_cast<frm_add_resumen_diario&>(f)); });
        // The callback runs inside abrir, so by the time retorno is read the action has finished.
        // It is the new summary's id, or "X" when nothing was registered.
        return ui::abrir(QStringLiteral("frm_add_resumen_diario")).retorno;
    }
    // Reads column 0 of the cursor, where the tick is kept as 0 or 1, in row order: with three
    // rows and the second ticked it gives {0, 1, 0}. It looks at the data under the grid and not
    // at what is painted.
    static QList<int> ticks(const frm_add_resumen_diario& f) {
        QList<int> r;
        for (int i = 0; i < f.grddocumentos->cursor().num_filas(); ++i) r << static_cast<int>(f.grddocumentos->cursor().valor(i, 0).entero());
        return r;
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

// Follows the ticks through one opening of the screen: a double click turns one row on and off,
// the button turns all on, and a new date must bring a list with none. Carried-over ticks would
// register documents the user never chose.
TEST_F(PantallasResumen, LaFechaCargaLosCandidatosYCambiarlaLimpiaLasMarcas) {
    nuevo([&](frm_add_resumen_diario& f) {
        EXPECT_EQ(f.windowTitle(), "Generación de Nuevo Resumen");
        EXPECT_EQ(f.cntfecha1->value(), QDate(2026, 7, 27)) << "the workstation's date";
        EXPECT_EQ(f.grddocumentos->cursor().num_filas(), 3) << "today's candidates at once";
        EXPECT_EQ(f.lblayuda->text(), "Doble click sobre registro para seleccionar");
        QStringList encabezados;
        // Six columns have headings, and the tick's is blank. The document's id sits after them in
        // column 6, which is read further down to tell which list is loaded.
        for (int c = 0; c < 6; ++c) encabezados << f.grddocumentos->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(encabezados, QStringList({"", "Documento", "Serie", "Numero", "Razon Social", "Total Emitido"}));
        // The text comes from the model, so this checks the thousands separator and the two
        // decimals the user sees, not the number stored in the cursor.
        EXPECT_EQ(f.grddocumentos->model()->data(f.grddocumentos->model()->index(0, 5)).toString(), "1,180.00");
        // The signal is emitted by hand in place of a mouse. It is sent twice on row 1: the first
        // takes the tick from 0 to 1, the second back to 0, and the neighbouring rows must not
        // move.
        emit f.grddocumentos->doubleClicked(f.grddocumentos->model()->index(1, 1));
        EXPECT_EQ(ticks(f), QList<int>({0, 1, 0}));
        emit f.grddocumentos->doubleClicked(f.grddocumentos->model()->index(1, 1));
        EXPECT_EQ(ticks(f), QList<int>({0, 0, 0}));
        f.btntodos->click();
        EXPECT_EQ(ticks(f), QList<int>({1, 1, 1}));
        // Another date, left: its list, nothing ticked.
        f.cntfecha1->mostrar_fecha(QDate(2026, 8, 3));
        // The three ticks just set belonged to the old list. The new one has five rows, so five
        // zeros prove both the reload and the cleared ticks.
        EXPECT_EQ(ticks(f), QList<int>({0, 0, 0, 0, 0}));
        // Column 6 is the document id, so the rows are known to be those of 3 August and not
        // merely five of something.
        EXPECT_EQ(f.grddocumentos->cursor().valor(0, 6).texto(), registro[0]);
        // The box emptied and left keeps the list.
        f.cntfecha1->TxtFecha->clear();
        // Leaving the box is run by hand, since no focus moves here. An empty date must not be
        // taken as a date without documents, which would wipe the list: the five rows stay.
        f.cntfecha1->salir_fecha();
        EXPECT_EQ(f.grddocumentos->cursor().num_filas(), 5);
    });
}

TEST_F(PantallasResumen, RegistrarRechazaLaGrillaVaciaYSinMarcas) {
    // Counted before the screen opens, so that the comparison at the end shows neither refusal
    // left a header behind.
    const int antes = resumenes();
    const Valor r = nuevo([&](frm_add_resumen_diario& f) {
        // Three candidates are listed and none is ticked, which gives the first of the two
        // refusals.
        f.btnregistrar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Debe de seleccionar al menos un documento"});
        // textos() is compared as a whole list, so the first refusal has to go before the second
        // one is provoked.
        msg().limpiar();
        // A day without candidates. Zero rows also means zero ticks, so both refusals would fit;
        // getting the other message shows that the empty list is tested first. Ticking all on an
        // empty grid must do nothing.
        f.cntfecha1->mostrar_fecha(QDate(2026, 12, 31));
        EXPECT_EQ(f.grddocumentos->cursor().num_filas(), 0);
        f.btntodos->click();
        f.btnregistrar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Debe de existir al menos un documento"});
        // A refusal leaves the screen open so that the user can correct the choice.
        EXPECT_FALSE(f.cerrado());
    });
    // "X" is what the list screen receives when the new-summary screen ends without registering.
    EXPECT_EQ(r.texto(), "X");
    EXPECT_EQ(resumenes(), antes);
}

TEST_F(PantallasResumen, ElNuevoResumenQuedaComoFilaActualDeLaLista) {
    // This screen is not modal, so abrir comes back while it is still open, and the test works it
    // through lista.pantalla until it closes it at the end.
    ui::Apertura lista = ui::abrir(QStringLiteral("frm_listado_resumenes"));
    auto* l = dynamic_cast<frm_listado_resumenes*>(lista.pantalla);
    ASSERT_TRUE(l);
    const int filas = l->grdresumenes->cursor().num_filas();
    QString nuevo_id;
    // The answer has to be stored before btnnuevo is clicked, because the new-summary screen opens
    // and finishes inside that click. The id is taken from retorno after registering, while the
    // screen still exists.
    guion->responder(QStringLiteral("frm_add_resumen_diario"), [&](ui::form_base& b) {
        auto& f = dynamic_cast<frm_add_resumen_diario&>(b);
        f.btntodos->click();
        f.btnregistrar->click();
        nuevo_id = f.retorno.texto();
    });
    l->btnnuevo->click();
    // An empty id must stop the test here: startsWith("") is true for any text, so the check of
    // the documents' marks below would pass without proving anything.
    ASSERT_FALSE(nuevo_id.isEmpty());
    EXPECT_EQ(msg().textos(), QStringList{"Se Genero el Resumen Diario de Compobantes: " + nuevo_id});
    // No reload is called here: the list has to refresh itself once the screen returns an id.
    EXPECT_EQ(l->grdresumenes->cursor().num_filas(), filas + 1);
    const int f = l->grdresumenes->fila_actual();
    // The row number is used as an index on the next lines, so "no current row" must end the test
    // first.
    ASSERT_GE(f, 0);
    EXPECT_EQ(l->grdresumenes->cursor().valor(f, 0).texto(), nuevo_id);
    EXPECT_EQ(l->grdresumenes->cursor().valor(f, QStringLiteral("estado")).texto(), "GENERADO");
    // A document's mark begins with the id of the summary holding it, so this ties today's
    // documents to the new header.
    for (const QString& d : hoy) EXPECT_TRUE(marca(d).startsWith(nuevo_id));

    // Ticking only documents another summary holds: the message alone, "X", no new row.
    msg().limpiar();
    // Replays a race: the rows are listed and ticked while still free, then claimed through
    // another call, so the screen registers from a stale list. The claim itself, not the list,
    // must decide.
    const Valor r = nuevo([&](frm_add_resumen_diario& f) {
        f.cntfecha1->mostrar_fecha(QDate(2026, 8, 3));
        f.btntodos->click();
        // Another workstation claims them first.
        datos::Dalu().registrar_resumen(QDate(2026, 8, 3), registro);
        // Drops whatever the direct registration put up, so that what remains is the screen's own
        // message.
        msg().limpiar();
        f.btnregistrar->click();
    });
    EXPECT_EQ(r.texto(), "X");
    EXPECT_EQ(msg().textos(),
              QStringList{"No se genero resumen por que los documento seleccionados ya estan registrado en otro Resumen"});
    // The other summary was registered outside this screen, so the list needs a reload to see it.
    // Two rows above the start: the one made by the button and the other workstation's. A third
    // would be a header without documents.
    l->cargar();
    EXPECT_EQ(l->grdresumenes->cursor().num_filas(), filas + 2) << "only the other workstation's";
    lista.pantalla->close();
}

TEST_F(PantallasResumen, EnviarRechazaUnResumenAceptadoORechazado) {
    // A failed registration becomes an empty id, which the next line stops on.
    const QString id = datos::Dalu().registrar_resumen(QDate(2026, 8, 3), registro).value_or(QString());
    ASSERT_FALSE(id.isEmpty());
    {
        // State 2, accepted, is written straight into the table so that no send is needed. The
        // inner block ends the connection scope before the screens open.
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE dalu_resumendiario_cab SET estado = 2 WHERE id_resumen = ?"),
                                      {Valor(id)});
    }
    ui::Apertura lista = ui::abrir(QStringLiteral("frm_listado_resumenes"));
    auto* l = dynamic_cast<frm_listado_resumenes*>(lista.pantalla);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "Generación de Resumen Diarios de Comprobantes");
    EXPECT_FALSE(l->isModal());
    QStringList encabezados;
    for (int c = 0; c < 9; ++c) encabezados << l->grdresumenes->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(encabezados, QStringList({"Id. Resumen", "Fecha Generación", "Hora Genera", "Generado por", "Código de Resumen Generado",
                                        "Fecha Envio", "Hora Envio", "Usuario Envio", "Estado"}));
    EXPECT_TRUE(l->grdresumenes->isColumnHidden(9));
    const zv::Cursor& c = l->grdresumenes->cursor();
    // The row is found by id because the test takes no order of the list for granted. The send
    // button works on the current row, so it has to be set before the click.
    for (int f = 0; f < c.num_filas(); ++f)
        if (c.valor(f, 0).texto() == id) l->grdresumenes->set_fila_actual(f);
    // A summary not yet sent holds 1900-01-01 as its send date, and the UPDATE above changed the
    // state alone. Column 5 must turn that date into blank text.
    EXPECT_EQ(l->grdresumenes->model()->data(l->grdresumenes->model()->index(l->grdresumenes->fila_actual(), 5)).toString(), "")
        << "an empty send date shows blank";
    l->btnenviar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Este Resumen no se puede enviar"});
    // The message is not enough: the script's record of opened screens shows the refusal came
    // before the send screen was created.
    EXPECT_TRUE(guion->pantallas().filter(QStringLiteral("frm_genxml_resdiario")).isEmpty());

    // A registered one opens the send screen with its documents by type.
    const QString otro = datos::Dalu().registrar_resumen(QDate(2026, 8, 4), resumen_xml).value_or(QString());
    // The second summary was registered behind the screen's back, so the list is loaded again and
    // the current row is looked for anew.
    l->cargar();
    for (int f = 0; f < l->grdresumenes->cursor().num_filas(); ++f)
        if (l->grdresumenes->cursor().valor(f, 0).texto() == otro) l->grdresumenes->set_fila_actual(f);
    guion->responder(QStringLiteral("frm_genxml_resdiario"), [&](ui::form_base& b) {
        auto& g = dynamic_cast<einvoice::frm_genxml_resdiario&>(b);
        EXPECT_EQ(g.windowTitle(), "Generación y Envio de Resumen Diario");
        EXPECT_EQ(g.txtid_resumen->text(), otro);
        EXPECT_TRUE(g.txtid_resumen->isReadOnly());
        QStringList filas;
        const auto* m = g.grdtotales->model();
        // The three columns are joined with a bar, so a single comparison covers the number of
        // rows, their order and their text.
        for (int f = 0; f < m->rowCount(); ++f)
            filas << m->data(m->index(f, 0)).toString() + u'|' + m->data(m->index(f, 1)).toString() + u'|' +
                         m->data(m->index(f, 2)).toString();
        // The four documents are grouped by type: three receipts adding up to 261.50 and one
        // credit note of 118.00.
        EXPECT_EQ(filas, QStringList({"BOLETA DE VENTA ELECTRONICA|3|261.50", "NOTA DE CREDITO BOLETA|1|118.00"}));
    });
    l->btnenviar->click();
    // One opening after two clicks: the refused one added none.
    EXPECT_EQ(guion->pantallas().filter(QStringLiteral("frm_genxml_resdiario")).size(), 1);
    lista.pantalla->close();
}

}  // namespace
