// A person's orders (frm_registro_pagos), an order's detail (frm_detalle_recibo) and the
// issued-document search (frmbusardocs), offscreen, over a small cooperative of their own: a
// member with an order due on the workstation's day (a paid line, a discount line, a line of
// zero), an order due the day before, whose line has no period, and a settled order; a tenant
// whose only order is settled; a person whose order has no due date; an invoice and a boleta paying for a fee receipt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QRadioButton>
#include <QTest>
#include <ostream>

#include "billing/frm_registro_pagos.h"
#include "billing/frmbusardocs.h"
#include "billing/pantallas.h"
#include "members/ctrs_personas.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/mensajes.h"

// GoogleTest finds these overloads through the namespace of the argument type, so they stand in
// the global namespace, where QString lives, and not in the unnamed one below. A failed comparison
// then prints readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace {

using zv::Valor;

// A minimal screen registered under the name of the current-account screen, so that opening it can
// be recorded without its real data. It accepts one argument, ignores it and answers "X".
class suplente : public ui::form_base {
public:
    using ui::form_base::form_base;
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos&) override {
        retorno = Valor("X");
        return true;
    }
};

// Seeds the cooperative once for the suite, then gives each test fresh screens, programs, clock
// and script. Tests share the rows, so one that inserts must use ids that the others do not
// expect.
class OrdenesPersona : public zv::prueba::PruebaBD {
protected:
    // The base must run first, since nombre_bd() names the database that the context is installed
    // on. The script returned here collects the messages that are printed if a statement fails.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        conexion::Ambito a;
        ASSERT_TRUE(a);
        // Order R000000031 is built so that its total differs by screen: its lines are 40 + 12 - 2
        // + 0 = 50, the header amount, but 52 once the discount is left out. Its first line has a
        // period other than the order's and its second has none, which tells apart where the
        // description takes the month from.
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, inquilino) VALUES"
            " ('S0000031', '43333333', 'QUISPE', 'MAMANI', 'ANA ', 1, 0), ('20000032', '20000032', 'ROJAS', 'LIMA', 'JUAN', 0, 1),"
            " ('20000033', '20000033', 'PAZ', 'VERA', 'LUIS', 0, 0)",
            "INSERT INTO gen_puestos (id_puesto, codinterno, estado) VALUES ('00041', 'A-41', 1)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
            " ('0009', 'APORTACION DE SOCIO', 'APORTE', 1, 1), ('0012', 'MANTENIMIENTO MENSUAL', 'MANT', 1, 1),"
            " ('0040', 'DESCUENTO', 'DSCTO', 1, 1), ('0013', 'ASISTENCIA SOCIAL', 'ASIST', 1, 1)",
            "INSERT INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ('202603', 'MARZO - 2026', '2026-03-31'),"
            " ('202604', 'ABRIL - 2026', '2026-04-30')",
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
            " id_periodo, monto, saldo, idpuesto, fvencimiento) VALUES"
            " ('R000000031', 'I', 'S01', 'R001', '00000031', '2026-04-01', 'S0000031', '202604', 50, 25, '00041', '2026-04-10'),"
            " ('R000000032', 'I', 'S01', 'R001', '00000032', '2026-03-15', 'S0000031', '', 8, 8, '', '2026-04-09'),"
            " ('R000000033', 'I', 'S01', 'R001', '00000033', '2026-02-01', 'S0000031', '202603', 12, 0, '00041', '2026-02-10'),"
            " ('R000000034', 'I', 'S01', 'R001', '00000034', '2026-03-01', '20000032', '202603', 12, 0, '', '2026-03-10'),"
            " ('R000000035', 'I', 'S01', 'R001', '00000035', '2026-03-01', '20000033', '202603', 5, 5, '', '1900-01-01')",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
            " ('D000000031', 'R000000031', '0012', 40, 25, '202603'), ('D000000032', 'R000000031', '0009', 12, 0, ''),"
            " ('D000000033', 'R000000031', '0040', -2, 0, ''), ('D000000034', 'R000000031', '0013', 0, 0, ''),"
            " ('D000000035', 'R000000032', '0012', 8, 8, ''), ('D000000036', 'R000000033', '0009', 12, 0, ''),"
            " ('D000000037', 'R000000034', '0009', 12, 0, ''),"
            " ('D000000038', 'R000000035', '0013', 5, 5, '')",
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, recepcion) VALUES"
            " ('01', ' FACTURA ', 1, 1), ('03', 'BOLETA DE VENTA', 1, 0), ('RH', 'RECIBO POR HONORARIOS', 0, 1)",
            "INSERT INTO ctb_docemitidos_cab (id_documento, id_doctrib, serie, correlativo, id_doc_sustento, serdoc_sustento,"
            " numdoc_sutento) VALUES ('DOC0000031', '01', 'F002', '00004711', '', '', ''),"
            " ('DOC0000032', '03', 'B001', '00000009', 'RH', 'E001', '00000123')",
        };
        // A failing statement is reported with the messages gathered so far and the loop goes on,
        // so one run shows every broken statement.
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
    void SetUp() override {
        PruebaBD::SetUp();
        billing::registrar_pantallas();
        // Registered after the billing screens, under the name that the account button opens.
        ui::registrar_pantalla<suplente>(QStringLiteral("frm_ctacte_socio"));
        // Both programs just note their name and first argument. They are registered in each SetUp
        // because the lambda holds this, and GoogleTest builds a new fixture object for every
        // test.
        for (const char* p : {"generar_orden", "deuda_persona"})
            ui::registrar_programa(QString::fromLatin1(p), [this, p](const ui::Argumentos& a) {
                llamadas << QString::fromLatin1(p) + u' ' + a.at(0).texto();
            });
        // Fixes the day at 10/04/2026, the due date of R000000031 and one day after that of
        // R000000032. The pair therefore covers both sides of the overdue limit whatever the real
        // date is.
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 4, 10), QTime(9, 0)); };
        // A new script for each test, so the screens and openings it has recorded start from none.
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // Removes the script, so that no screen opened later is answered by this test's callbacks.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // What the screen shows: name | orders listed | chosen order | status | lines | total/balance.
    static QString estado(const billing::frm_registro_pagos& f) {
        QStringList ordenes, lineas;
        for (int i = 0; i < f.grdordenes->cursor().num_filas(); ++i) ordenes << f.grdordenes->cursor().valor(i, "id_registro").texto();
        for (int i = 0; i < f.grddetalle->cursor().num_filas(); ++i) lineas << f.grddetalle->cursor().valor(i, "id_registro").texto();
        // The current row is negative when no order is chosen, as with an empty list; the chosen
        // order is then shown as empty text instead of reading a row that does not exist.
        const int o = f.grdordenes->fila_actual();
        return QStringList{f.lblnombre->text(), ordenes.join(u','),
                           o < 0 ? QString() : f.grdordenes->cursor().valor(o, "id_registro").texto(), f.lblestado->text(),
                           lineas.join(u','), f.txttotal->text() + u'/' + f.txtsaldo->text()}
            .join(QStringLiteral(" | "));
    }
    // Sends the focus-out event straight to the widget, so the test does not depend on a window
    // really having the focus. sendEvent returns after the event is handled, so a local event
    // object is enough.
    static void salir(QWidget* w) {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
    // Chooses by id and not by row, because the position of an order changes when the settled ones
    // are listed.
    static void elegir_orden(billing::frm_registro_pagos& f, const char* id) {
        f.grdordenes->set_fila_actual(f.grdordenes->cursor().localizar("id_registro", Valor(id)));
    }
    std::shared_ptr<ui::GuionPantallas> guion;
    QStringList llamadas;
};

// The state right after loading S0000031: the settled R000000033 is hidden, the first order is
// chosen, and the total is 40 + 12 = 52 with a balance of 25 + 0.
constexpr const char* kAna = "ANA QUISPE MAMANI | R000000031,R000000032 | R000000031 | POR VENCER | D000000031,D000000032 | 52.00/25.00";
// Five empty fields and zero totals: what remains when no person is loaded.
constexpr const char* kVacio = " |  |  |  |  | 0.00/0.00";

// One form goes through all the cases in order, so each also checks that nothing of the previous
// person remains. The order matters: the short id comes after a loaded person, and there is
// something to empty.
TEST_F(OrdenesPersona, CargaDeLaPersona) {
    struct Caso {
        const char* escrito;  // typed into the box, after it was emptied
        bool sale;            // then the box is left
        const char* queda;
        const char* mensaje;  // empty: none
    };
    // An id has eight characters and the load starts when the eighth is typed. Seven typed
    // characters do nothing, while eight that match nobody give the message.
    const Caso casos[] = {
        {"S000003", false, kVacio, ""},
        {"S0000031", false, kAna, ""},
        {"S0000031", true, kAna, ""},  // leaving loads again, to the same
        {"S00003", true, kVacio, ""},  // fewer characters empty everything silently
        {"99999999", false, kVacio, "El Id. Persona ingreado no existe"},
        {"20000032", false, "JUAN ROJAS LIMA |  |  |  |  | 0.00/0.00", ""},  // every order settled
        // An order without a due date is not overdue.
        {"20000033", false, "LUIS PAZ VERA | R000000035 | R000000035 |  | D000000038 | 5.00/5.00", ""},
    };
    billing::frm_registro_pagos f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Formulario Base"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        msg().limpiar();
        // Two ways in: setText and leaving the box, or key by key from an empty box, which is what
        // lets the load react to the length.
        if (c.sale) {
            f.txtid_persona->setText(QString::fromLatin1(c.escrito));
            salir(f.txtid_persona);
        } else {
            f.txtid_persona->clear();
            QTest::keyClicks(f.txtid_persona, QString::fromLatin1(c.escrito));
        }
        EXPECT_EQ(estado(f), QString::fromUtf8(c.queda));
        // The first character of the expected text tells whether a message is expected; an empty
        // text means that the list must be empty too.
        EXPECT_EQ(msg().textos(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        for (const auto& caja : msg().cajas()) EXPECT_TRUE(caja.titulo.isEmpty());
    }
}

TEST_F(OrdenesPersona, VencimientoLineasYDeuda) {
    billing::frm_registro_pagos f;
    QTest::keyClicks(f.txtid_persona, QStringLiteral("S0000031"));
    ASSERT_EQ(estado(f), QString::fromUtf8(kAna));
    EXPECT_EQ(f.txtfecemision->text(), QStringLiteral("01/04/2026"));
    EXPECT_EQ(f.txtfecvencimiento->text(), QStringLiteral("10/04/2026"));
    // An order due on the workstation's own day is not overdue yet, so the status stays black.
    EXPECT_EQ(f.lblestado->palette().color(QPalette::WindowText), QColor(Qt::black));

    // The discount line and the zero line are neither listed nor totalled; a line with a balance
    // is drawn red; a line without period takes the order's.
    const zv::Cursor& d = f.grddetalle->cursor();
    // The description joins the concept's long name and the period's name. This line has its own
    // period, 202603, and keeps it although the order is of 202604.
    EXPECT_EQ(d.valor(0, "descripcion").texto(), QStringLiteral("MANTENIMIENTO MENSUAL - MARZO - 2026"));
    EXPECT_EQ(d.valor(1, "descripcion").texto(), QStringLiteral("APORTACION DE SOCIO - ABRIL - 2026"));
    auto& m = f.grddetalle->modelo();
    // The first line still owes 25 and is red. The second owes nothing, and the model gives no
    // colour at all for it, which leaves the view's default.
    EXPECT_EQ(m.data(m.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(m.texto(0, 1), QStringLiteral("40.00"));

    // Due the day before the workstation's date; a line of an order without period.
    elegir_orden(f, "R000000032");
    EXPECT_EQ(f.lblestado->text(), QStringLiteral("VENCIDO"));
    EXPECT_EQ(f.lblestado->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Neither the line nor its order has a period here, so the name part is empty and the
    // separator stays at the end.
    EXPECT_EQ(f.grddetalle->cursor().valor(0, "descripcion").texto(), QStringLiteral("MANTENIMIENTO MENSUAL - "));
    EXPECT_EQ(f.txttotal->text() + u'/' + f.txtsaldo->text(), QStringLiteral("8.00/8.00"));

    // The debt box: the settled order shows, and hides again; each listing chooses the first.
    f.chkdeuda->click();
    EXPECT_EQ(estado(f), QStringLiteral("ANA QUISPE MAMANI | R000000031,R000000032,R000000033 | R000000031 | POR VENCER | "
                                        "D000000031,D000000032 | 52.00/25.00"));
    elegir_orden(f, "R000000033");
    // The status goes by the due date alone: this order has a zero balance and still reads as
    // overdue, since it was due on 10/02/2026.
    EXPECT_EQ(f.lblestado->text(), QStringLiteral("VENCIDO"));
    f.chkdeuda->click();
    EXPECT_EQ(estado(f), QString::fromUtf8(kAna));
    // A new load sets the box on again.
    f.chkdeuda->click();
    // The click above left the box off, so the value of 1 checked below can come only from this
    // load.
    salir(f.txtid_persona);
    EXPECT_EQ(f.chkdeuda->value(), 1);
    EXPECT_EQ(estado(f), QString::fromUtf8(kAna));
}

TEST_F(OrdenesPersona, ImpresionesCuentaCorrienteYDetalle) {
    billing::frm_registro_pagos f;
    // Nothing without an id or an order.
    f.btnpendientes->click();
    f.btnimprimir->click();
    f.btnctacte->click();
    EXPECT_TRUE(llamadas.isEmpty());
    EXPECT_TRUE(guion->pantallas().isEmpty());

    // Choosing the second order makes the arguments telling: a button that took the first row
    // would give R000000031.
    QTest::keyClicks(f.txtid_persona, QStringLiteral("S0000031"));
    elegir_orden(f, "R000000032");
    f.btnpendientes->click();
    f.btnimprimir->click();
    f.btnctacte->click();
    // The signal is emitted by hand with row 1, the place of R000000032 in the list, in place of a
    // real double click.
    emit f.grdordenes->doubleClicked(f.grdordenes->model()->index(1, 0));
    // The debt button passes the person and the print button passes the order, in the order of the
    // clicks.
    EXPECT_EQ(llamadas, (QStringList{"deuda_persona S0000031", "generar_orden R000000032"}));
    // Fatal on purpose, since the next lines read both openings by position.
    ASSERT_EQ(guion->pantallas(), (QStringList{"frm_ctacte_socio", "frm_detalle_recibo"}));
    EXPECT_EQ(guion->aperturas().at(0).argumentos.at(0).texto(), QStringLiteral("S0000031"));
    EXPECT_EQ(guion->aperturas().at(1).argumentos.at(0).texto(), QStringLiteral("R000000032"));
}

TEST_F(OrdenesPersona, DetalleDeRecibo) {
    // An id of blanks counts as empty: init refuses it and the screen does not open, yet the
    // attempt is recorded as the first of the two openings checked at the end.
    EXPECT_FALSE(ui::abrir(QStringLiteral("frm_detalle_recibo"), {Valor("  ")}).abierta);
    // The callback runs while the screen is open, in place of a user. The cast to a reference
    // throws if another screen was opened under this name.
    guion->responder("frm_detalle_recibo", [](ui::form_base& b) {
        auto& d = dynamic_cast<billing::frm_detalle_recibo&>(b);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalle de Recibo"));
        // Every line the server gives, discount included.
        EXPECT_EQ(d.grddetalle->cursor().num_filas(), 4);
        EXPECT_EQ(d.grddetalle->modelo().headerData(2, Qt::Horizontal).toString(), QStringLiteral("Monto Emitido"));
        // The discount counts here: 40 + 12 - 2 + 0 = 50, while the person's screen shows 52 for
        // the same order.
        EXPECT_EQ(d.txttotal->text(), QStringLiteral("50.00"));
        EXPECT_EQ(d.txtsaldo->text(), QStringLiteral("25.00"));
        EXPECT_EQ(d.txttotal->mascara(), QStringLiteral("999,999,999.99"));
    });
    ui::abrir_pantalla(QStringLiteral("frm_detalle_recibo"), {Valor("R000000031")});
    ASSERT_EQ(guion->aperturas().size(), 2u);
    EXPECT_FALSE(guion->aperturas().at(0).mostrada);  // the empty id
    EXPECT_TRUE(guion->aperturas().at(1).mostrada);
}

// ---------------------------------------------------------------- frmbusardocs

QStringList documentos(const billing::frmbusardocs& d) {
    // Each entry is written as its visible text, an equals sign and the key stored with it, so one
    // comparison covers the order, the trimmed names and the codes.
    QStringList r;
    for (int i = 0; i < d.cmbdocumento->count(); ++i) r << d.cmbdocumento->itemText(i) + u'=' + d.cmbdocumento->itemData(i).toString();
    return r;
}

// The typed number is trimmed and filled with zeros to eight digits, so "4711" becomes 00004711
// and " 123" becomes 00000123. A hit closes the dialog with the document's id; a miss leaves it
// open with a message.
TEST_F(OrdenesPersona, BusquedaDeDocumentos) {
    struct Caso {
        int opcion;
        const char* tipo;
        const char* serie;   // typed
        const char* numero;  // typed
        const char* numero_queda;
        const char* halla;   // empty: a miss
    };
    // The fourth case is a real document, DOC0000031, sought as a supporting one: no row records
    // it as support, so it must miss. The fifth differs from the first by the series alone.
    const Caso casos[] = {
        {billing::frmbusardocs::kEmitido, "01", "f002", "4711", "00004711", "DOC0000031"},
        {billing::frmbusardocs::kEmitido, "03", "B001", "9", "00000009", "DOC0000032"},
        // The supporting document: found by what it records, not by its own type and number.
        {billing::frmbusardocs::kSustento, "RH", "e001", " 123", "00000123", "DOC0000032"},
        {billing::frmbusardocs::kSustento, "01", "F002", "4711", "00004711", ""},
        {billing::frmbusardocs::kEmitido, "01", "F003", "4711", "00004711", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + ' ' + c.serie + ' ' + c.numero);
        msg().limpiar();
        // The lambda takes the case by reference, which holds because it runs inside
        // abrir_pantalla, before the loop moves on.
        guion->responder("frmbusardocs", [&](ui::form_base& b) {
            auto& d = dynamic_cast<billing::frmbusardocs&>(b);
            // The option comes first because it fills the list of document types; a type set
            // earlier would have no entry to match.
            d.opttipo->opcion(c.opcion)->click();
            d.cmbdocumento->set_value(QString::fromLatin1(c.tipo));
            QTest::keyClicks(d.txtserie, QString::fromLatin1(c.serie));
            QTest::keyClicks(d.txtnumero, QString::fromLatin1(c.numero));
            // Called directly in place of leaving the box; this is the step that pads the number.
            d.salir_numero();
            EXPECT_EQ(d.txtnumero->text(), QString::fromLatin1(c.numero_queda));
            d.btnbuscar->click();
            EXPECT_EQ(d.cerrado(), *c.halla != 0);
        });
        // Without a hit the dialog keeps its initial answer, "X".
        EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frmbusardocs")).texto(), *c.halla ? QString::fromLatin1(c.halla) : QStringLiteral("X"));
        EXPECT_EQ(msg().textos(), *c.halla ? QStringList{} : QStringList{"Doocumento no existe"});
    }
}

// Follows one dialog through the chain of boxes, each enabled by the one before: option, document
// type, series, number. It then checks what a change of option keeps and what it clears.
TEST_F(OrdenesPersona, BusquedaOtraVezOpcionesYCierre) {
    guion->responder("frmbusardocs", [this](ui::form_base& b) {
        auto& d = dynamic_cast<billing::frmbusardocs&>(b);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Formulario Base"));
        EXPECT_EQ(d.opttipo->value(), 0);
        EXPECT_FALSE(d.cmbdocumento->isEnabled());
        EXPECT_FALSE(d.txtserie->isEnabled());
        d.btnbuscar->click();  // nothing chosen: nothing happens
        EXPECT_TRUE(msg().textos().isEmpty());

        d.opttipo->opcion(billing::frmbusardocs::kEmitido)->click();
        // This option lists the types with emite set, and the other one those with recepcion set.
        // FACTURA has both and appears in each list, without the blanks stored around its name.
        EXPECT_EQ(documentos(d), (QStringList{"FACTURA=01", "BOLETA DE VENTA=03"}));
        EXPECT_FALSE(d.txtserie->isEnabled());
        d.cmbdocumento->set_value(QStringLiteral("01"));
        EXPECT_TRUE(d.txtserie->isEnabled());
        EXPECT_FALSE(d.txtnumero->isEnabled());
        QTest::keyClicks(d.txtserie, QStringLiteral("f002"));
        EXPECT_TRUE(d.txtnumero->isEnabled());
        // No seeded document has this number, so the first search misses; the row inserted further
        // down makes the same text a hit.
        QTest::keyClicks(d.txtnumero, QStringLiteral("4712"));
        d.salir_numero();
        d.btnbuscar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Doocumento no existe"});
        EXPECT_FALSE(d.cerrado());
        msg().limpiar();

        // The other option refills the list; series and number stay for another try.
        d.opttipo->opcion(billing::frmbusardocs::kSustento)->click();
        EXPECT_EQ(documentos(d), (QStringList{"FACTURA=01", "RECIBO POR HONORARIOS=RH"}));
        // Refilling the list clears the chosen type, so it has to be set again before the last
        // search.
        EXPECT_EQ(d.cmbdocumento->value(), QString());
        // The series typed as f002 is held in capitals, and the number is already padded.
        EXPECT_EQ(d.txtserie->text() + u' ' + d.txtnumero->text(), QStringLiteral("F002 00004712"));
        d.opttipo->opcion(billing::frmbusardocs::kEmitido)->click();
        d.cmbdocumento->set_value(QStringLiteral("01"));
        // Each search asks the server: a document issued after the dialog opened is found.
        {
            // The inner block ends the use of this connection before the search asks for its own.
            conexion::Ambito a;
            ASSERT_EQ(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, "
                                                                           "id_doctrib, serie, correlativo) VALUES "
                                                                           "('DOC0000033', '01', 'F002', '00004712')")),
                      1);
        }
        d.btnbuscar->click();
        EXPECT_TRUE(d.cerrado());
        EXPECT_TRUE(msg().textos().isEmpty());
    });
    EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frmbusardocs")).texto(), QStringLiteral("DOC0000033"));

    // The close box answers "X".
    guion->responder("frmbusardocs", [](ui::form_base& b) { b.close(); });
    EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frmbusardocs")).texto(), QStringLiteral("X"));
}

}  // namespace
