// The generic controls, the Cursor model and the time box.
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMessageBox>
#include <QWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include "prueba_ui.h"
#include "ui/controles_genericos.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "ui/mensajes_qt.h"
#include "ui/modelo_cursor.h"
#include "zentavo/parametros.h"

namespace {

using Controles = PruebaUi;

// Dereferences the parsed result without looking at it, so it may be given only literals that are
// valid numbers.
zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }

TEST_F(Controles, CajasDeTextoPonenMayusculasYLasDeClaveNo) {
    ui::txt t;
    // The accented letters go through teclear, because QTest::keyClicks cannot send them; they
    // must turn to capitals like the plain ones, while digits and the hyphen pass unchanged.
    teclear(&t, QStringLiteral("juan pérez ñandú 12-b"));
    EXPECT_EQ(t.text(), QStringLiteral("JUAN PÉREZ ÑANDÚ 12-B"));

    ui::txt usuario_sol;
    // With the capitals turned off, the text keeps the case in which it was typed.
    usuario_sol.set_mayusculas(false);
    QTest::keyClicks(&usuario_sol, QStringLiteral("UsuarioSol"));
    EXPECT_EQ(usuario_sol.text(), QStringLiteral("UsuarioSol"));

    ui::txtclave clave;
    QTest::keyClicks(&clave, QStringLiteral(" Secreto1 "));
    // The box keeps the blanks around the password in its text, and clave gives it without them.
    // Its case is not changed either.
    EXPECT_EQ(clave.text(), QStringLiteral(" Secreto1 "));
    EXPECT_EQ(clave.clave(), QStringLiteral("Secreto1"));
    EXPECT_EQ(clave.echoMode(), QLineEdit::Password);
    // One asterisk stands for each character held: eight for the word and two for the blanks.
    EXPECT_EQ(clave.displayText(), QString(10, QChar(u'*')));
    // Sixteen more characters on top of the ten would make 26, so the box must stop at 20.
    QTest::keyClicks(&clave, QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(clave.text().size(), 20);

    ui::edtlargo e;
    teclear(&e, QStringLiteral("observación larga"));
    EXPECT_EQ(e.value(), QStringLiteral("OBSERVACIÓN LARGA"));
    // 244 characters leave room for just one more: of the three typed next, b goes in as a capital
    // B and the other two are refused.
    e.set_value(QString(244, u'A'));
    // Typing goes in at the cursor, so it is moved to the end for the new letter to be the last
    // one.
    e.moveCursor(QTextCursor::End);
    QTest::keyClicks(&e, QStringLiteral("bcd"));
    EXPECT_EQ(e.value().size(), ui::edtlargo::kMaximo);
    EXPECT_TRUE(e.value().endsWith(u'B'));
}

TEST_F(Controles, CajaNumericaTomaSuMascaraDeSet01YNueveEnteros) {
    struct Caso {
        int set01;
        const char* mascara;
        const char* tecleado;
        const char* texto;
        const char* valor;
    };
    // The rows cover the limits in turn: the tenth whole digit is refused, extra decimals are
    // dropped without rounding, and with zero decimals the point is not taken, so 12.5 becomes
    // 125.
    const Caso casos[] = {
        {2, "999,999,999.99", "1234567890", "123456789", "123456789"},
        {2, "999,999,999.99", "1234.5678", "1234.56", "1234.56"},
        {0, "999,999,999.", "12.5", "125", "125"},
        {3, "999,999,999.999", "0.1234", "0.123", "0.123"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // The parameter must be set before the box is built, because the box takes its number of
        // decimals at that moment.
        zv::ctx().oparametros->set(QStringLiteral("set01"), zv::Valor(c.set01));
        ui::txtnumdec n;
        EXPECT_EQ(n.mascara(), QString::fromLatin1(c.mascara));
        EXPECT_EQ(n.valor(), zv::Decimal(0));
        // A new box holds a zero, so it is emptied first; otherwise the typed digits would mix
        // with the text already there.
        n.clear();
        QTest::keyClicks(&n, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(n.text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(n.valor(), dec(c.valor));
    }
    // Built before set01 changes, a box keeps the places it started with.
    zv::ctx().oparametros->set(QStringLiteral("set01"), zv::Valor(2));
    ui::txtnumdec n;
    zv::ctx().oparametros->set(QStringLiteral("set01"), zv::Valor(4));
    EXPECT_EQ(n.mascara(), QStringLiteral("999,999,999.99"));
    // Setting a value rounds, where typing cuts: 1234567.555 becomes 1234567.56. The text gets
    // thousands separators, and valor must read the number back through them.
    n.set_valor(dec("1234567.555"));
    EXPECT_EQ(n.text(), QStringLiteral("1,234,567.56"));
    EXPECT_EQ(n.valor(), dec("1234567.56"));
}

TEST_F(Controles, UnaCajaNumericaConSignoTomaYMuestraElMenos) {
    struct Caso {
        bool con_signo;
        const char* tecleado;
        const char* texto;
        const char* valor;
        const char* mostrado;  // set_valor(valor) away from the focus
    };
    // Each row is typed and then set again from code, so it covers both ways in. A lone minus
    // stays in the text as typed but counts as zero, and shows as 0.00 once it is set.
    const Caso casos[] = {
        {true, "-12.5", "-12.5", "-12.5", "-12.50"},
        {true, "-1234.567", "-1234.56", "-1234.56", "-1,234.56"},
        {true, "-", "-", "0", "0.00"},
        {true, "3-4", "34", "34", "34.00"},  // the sign only leads
        {false, "-12.5", "12.5", "12.5", "12.50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        ui::txtnumdec n(2, nullptr);
        // The sign is off until asked for, as the box at the end of this test shows, so it must be
        // turned on before the minus is typed.
        n.set_con_signo(c.con_signo);
        n.clear();
        QTest::keyClicks(&n, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(n.text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(n.valor(), dec(c.valor));
        // Setting the same amount from code rewrites the text with two fixed decimals and
        // thousands separators: -1234.56 turns into -1,234.56.
        n.set_valor(dec(c.valor));
        EXPECT_EQ(n.text(), QString::fromLatin1(c.mostrado));
    }
    // Without the sign a negative amount shows as its size, as the boxes always did.
    ui::txtnumdec n(2, nullptr);
    n.set_valor(dec("-7.25"));
    EXPECT_EQ(n.text(), QStringLiteral("7.25"));
}

TEST_F(Controles, UnaCajaNumericaAngostaTomaSoloSusEnteros) {
    struct Caso {
        int enteros, decimales;
        const char* mascara;
        const char* tecleado;
        const char* texto;
    };
    // Once the whole digits are full, further ones are dropped but the point is still taken: with
    // 5 and 2, typing 1234567.891 keeps 12345, skips 67, takes the point and then 89.
    const Caso casos[] = {
        {5, 2, "99,999.99", "1234567.891", "12345.89"},
        {3, 0, "999.", "12345", "123"},
        {4, 1, "9,999.9", "0.25", "0.2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mascara);
        // This constructor takes both sizes, so the box does not depend on set01 as the default
        // one does.
        ui::txtnumdec n(c.enteros, c.decimales, nullptr);
        EXPECT_EQ(n.mascara(), QString::fromLatin1(c.mascara));
        n.clear();
        QTest::keyClicks(&n, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(n.text(), QString::fromLatin1(c.texto));
    }
}

// A screen with a combo and a box after it, reacting to the combo's choice.
class frm_combo : public ui::form_base {
public:
    frm_combo() {
        combo = new ui::cmb(this);
        combo->setObjectName(QStringLiteral("cmbcategoria"));
        // The blanks after this title and before its identifier are deliberate: the tests compare
        // the identifier with its blank, which shows that agregar keeps it.
        combo->agregar(QStringLiteral("PRIMERA "), QStringLiteral(" 01"));
        combo->agregar(QStringLiteral("SEGUNDA"), QStringLiteral("02"));
        // QComboBox selects the first item added to an empty list, so the choice is removed here
        // to start with none.
        combo->setCurrentIndex(-1);
        despues = new ui::txt(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(combo);
        l->addWidget(despues);
        // Stores the identifier read while the signal is being handled, so a choice made too late
        // would show up as a wrong entry.
        connect(combo, &ui::cmb::click, this, [this] { elegidos << combo->value(); });
        connect(combo, &ui::cmb::salida, this, [this] { ++salidas; });
    }
    // Both widgets are children of the form, which deletes them; the pointers only give the tests
    // access.
    ui::cmb* combo;
    ui::txt* despues;
    // elegidos keeps the identifiers in the order of the clicks, and salidas counts how often the
    // combo announced that it was being left.
    QStringList elegidos;
    int salidas = 0;
};

TEST_F(Controles, EnterEnUnaListaVaciaEligeLaPrimeraYCorreLaReaccion) {
    frm_combo f;
    QTest::keyClick(f.combo, Qt::Key_Return);
    EXPECT_EQ(f.combo->currentIndex(), 0);
    // indice counts from 1 where currentIndex counts from 0, so the first item is 1 and 0
    // respectively.
    EXPECT_EQ(f.combo->indice(), 1);
    // Enter must run the same reaction as a choice by hand, exactly once, and then leave the
    // combo.
    EXPECT_EQ(f.elegidos, QStringList{QStringLiteral(" 01")});
    EXPECT_EQ(f.salidas, 1);

    // With a choice made, Enter confirms it.
    f.combo->set_value(QStringLiteral("02"));
    // The keypad key is a different key code from Return and must act the same. It confirms the
    // second item and does not jump back to the first.
    QTest::keyClick(f.combo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.elegidos.last(), QStringLiteral("02"));
    EXPECT_EQ(f.salidas, 2);

    // The catalogue lists do not choose on Enter.
    frm_combo g;
    // With this turned off, Enter on an empty choice must neither select an item nor run the
    // reaction.
    g.combo->set_enter_elige_primero(false);
    QTest::keyClick(g.combo, Qt::Key_Return);
    EXPECT_EQ(g.combo->currentIndex(), -1);
    EXPECT_TRUE(g.elegidos.isEmpty());
}

TEST_F(Controles, ListasDeDosColumnasDanElIdentificadorOculto) {
    ui::cmb c;
    c.agregar(QStringLiteral("ENERO"), QStringLiteral("01"));
    c.agregar(QStringLiteral("FEBRERO"), QStringLiteral("02"));
    // Adding the items selected the first one, so the choice is removed to see what an empty list
    // answers.
    c.setCurrentIndex(-1);
    EXPECT_EQ(c.value(), QString());
    EXPECT_EQ(c.texto_mostrado(), QString());
    // The identifier is matched without regard to the trailing blank, and value gives back the
    // stored one, not the one passed in.
    c.set_value(QStringLiteral("02 "));
    EXPECT_EQ(c.value(), QStringLiteral("02"));
    EXPECT_EQ(c.texto_mostrado(), QStringLiteral("FEBRERO"));
    c.set_value(QStringLiteral("13"));
    EXPECT_EQ(c.currentIndex(), -1) << "an identifier not listed leaves nothing chosen";
    // The combo takes no free text, so what it shows comes from its items.
    EXPECT_FALSE(c.isEditable());

    // The list box follows the same contract as the combo: the title is shown, the identifier is
    // the value, and an empty text means no choice.
    ui::lst l;
    l.agregar(QStringLiteral("ACTIVO"), QStringLiteral("1"));
    l.agregar(QStringLiteral("INACTIVO"), QStringLiteral("0"));
    EXPECT_EQ(l.value(), QString());
    l.set_value(QStringLiteral("0"));
    EXPECT_EQ(l.value(), QStringLiteral("0"));
    EXPECT_EQ(l.texto_mostrado(), QStringLiteral("INACTIVO"));
}

// Screens read value() when the current row changes; a click must have chosen the item by then,
// as the arrow keys do.
TEST_F(Controles, ListaElegidaConElRatonOConLasFlechasDaSuValorAlCambiar) {
    ui::lst l;
    for (const char* v : {"10", "20", "30"}) l.agregar(QStringLiteral("TITULO %1").arg(QLatin1String(v)), QLatin1String(v));
    l.resize(200, 120);
    l.show();
    // The clicks below are aimed at item rectangles, which are reliable only once the window is
    // really on the screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    QStringList oidos;
    // The value is read inside the signal, as the screens do; a list that updated its choice after
    // the signal would give the previous identifier here.
    QObject::connect(&l, &QListWidget::currentRowChanged, [&](int) { oidos << l.value(); });
    int clics = 0;
    QObject::connect(&l, &ui::lst::click, [&] { ++clics; });
    // The mouse events go to the viewport because that is the widget that receives them in an item
    // view, and visualItemRect is given in its coordinates.
    QTest::mouseClick(l.viewport(), Qt::LeftButton, Qt::NoModifier, l.visualItemRect(l.item(1)).center());
    QTest::mouseClick(l.viewport(), Qt::LeftButton, Qt::NoModifier, l.visualItemRect(l.item(0)).center());
    QTest::keyClick(l.viewport(), Qt::Key_Down);
    // The two clicks choose the second and the first item, and the Down key moves back to the
    // second.
    EXPECT_EQ(oidos, (QStringList{"20", "10", "20"}));
    EXPECT_EQ(l.value(), "20");
    // The arrow key changes the row without sending click, so only the two mouse clicks are
    // counted.
    EXPECT_EQ(clics, 2);
}

TEST_F(Controles, PeriodosContabilizadosSinTipoNoTocanLaLista) {
    QStringList pedidos;
    // Records each type asked for, which shows whether the list queried at all, and answers type
    // 99 with no result to play a failed query.
    ui::cmbpercontabilizados::set_fuente([&](const QString& tipo) -> std::optional<zv::Cursor> {
        pedidos << tipo;
        if (tipo == QLatin1String("99")) return std::nullopt;
        zv::Cursor c(QStringLiteral("Cur"), {{QStringLiteral("nomperiodo")}, {QStringLiteral("id_periodo")}});
        // The blanks at the end of this title and before its identifier must be gone once the list
        // is loaded.
        c.agregar_fila({zv::Valor("MARZO 2024 "), zv::Valor(" 202403")});
        c.agregar_fila({zv::Valor("ENERO 2024"), zv::Valor("202401")});
        return c;
    });
    ui::cmbpercontabilizados p;
    // An item already in the list lets the test tell a list left alone from one that was emptied.
    p.agregar(QStringLiteral("ANTERIOR"), QStringLiteral("000000"));
    // Without a type the load gives up before it reaches the source: it returns false, keeps the
    // old item and asks nothing.
    EXPECT_FALSE(p.cargar_periodos());
    EXPECT_EQ(p.count(), 1);
    EXPECT_TRUE(pedidos.isEmpty());

    p.id_tipo = QStringLiteral("02");
    EXPECT_TRUE(p.cargar_periodos());
    // A count of two shows that the load replaced the earlier item and did not add to it.
    ASSERT_EQ(p.count(), 2);
    EXPECT_EQ(p.itemText(0), QStringLiteral("MARZO 2024"));
    EXPECT_EQ(p.itemData(0).toString(), QStringLiteral("202403"));
    // Loading leaves nothing chosen, so the user has to pick a period.
    EXPECT_EQ(p.value(), QString());

    p.id_tipo = QStringLiteral("99");
    p.cargar_periodos();
    EXPECT_EQ(p.count(), 0) << "a failed query leaves the list empty";
    // The source refers to the local list pedidos and is shared by the class, so it must be
    // removed before that list goes out of scope.
    ui::cmbpercontabilizados::set_fuente(nullptr);
}

TEST_F(Controles, GrupoDeOpcionesEmpiezaSinEleccionYContadorEntre0y99) {
    ui::opts o;
    o.agregar_opcion(QStringLiteral("Socio"));
    o.agregar_opcion(QStringLiteral("Inquilino"));
    // Options are numbered from 1, which leaves 0 to mean that none is chosen.
    EXPECT_EQ(o.value(), 0);
    o.opcion(2)->click();
    EXPECT_EQ(o.value(), 2);
    // Setting 0 must clear the choice made by the click, and not leave the last option marked.
    o.set_value(0);
    EXPECT_EQ(o.value(), 0);
    // The object names follow the same numbering from 1.
    EXPECT_EQ(o.opcion(1)->objectName(), QStringLiteral("Option1"));

    ui::cont c;
    EXPECT_EQ(c.value(), 0);
    // Values outside the range are brought to the nearest limit and not ignored: 150 becomes 99
    // and -1 becomes 0.
    c.setValue(150);
    EXPECT_EQ(c.value(), 99);
    c.setValue(-1);
    EXPECT_EQ(c.value(), 0);

    ui::chk k;
    // The check box gives its state as a number, 0 or 1, and not as a bool.
    EXPECT_EQ(k.value(), 0);
    k.set_value(1);
    EXPECT_EQ(k.value(), 1);

    // The ampersand is part of the caption and marks the letter that works as the keyboard
    // shortcut.
    EXPECT_EQ(ui::btnnuevo().text(), QStringLiteral("&Nuevo Registro"));
    EXPECT_EQ(ui::btneditar().text(), QStringLiteral("&Editar Registro"));
    EXPECT_EQ(ui::btngrabar().text(), QStringLiteral("&Grabar"));
    EXPECT_EQ(ui::btncancelar().text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(ui::btn().text(), QString());
    // Keeps a focused button from being pressed by Enter in a dialog, where Qt does so for
    // automatic default buttons.
    EXPECT_FALSE(ui::btn().autoDefault());
    EXPECT_EQ(ui::pf_gen().count(), 1);
    EXPECT_EQ(ui::lbtexto().text(), QStringLiteral("Texto"));
    EXPECT_EQ(ui::btngral().caption(), QStringLiteral("Boton"));
}

TEST(ModeloCursor, MuestraFechasImportesYTextosComoElSistema) {
    // Each column gives its type, width and decimals. The type decides the alignment, and the
    // decimals take part in how a number is shown.
    zv::Cursor c(QStringLiteral("Cur"), {{QStringLiteral("id"), zv::TipoColumna::Texto, 8, 0},
                                         {QStringLiteral("fecha"), zv::TipoColumna::Fecha, 0, 0},
                                         {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2},
                                         {QStringLiteral("cantidad"), zv::TipoColumna::Numero, 4, 0},
                                         {QStringLiteral("activo"), zv::TipoColumna::Numero, 1, 0}});
    c.agregar_fila({zv::Valor("S0000001"), zv::Valor(QDate(2024, 3, 5)), zv::Valor(dec("1234.5")), zv::Valor(7),
                    zv::Valor(1)});
    // The second row holds the edge cases: an empty date that shows as blank, a negative amount
    // that rounds from -18.255 to -18.26, and a fraction in a column declared without decimals.
    c.agregar_fila({zv::Valor("S0000002"), zv::Valor(zv::fecha_vacia()), zv::Valor(dec("-18.255")),
                    zv::Valor(dec("2.5")), zv::Valor(0)});
    ui::ModeloCursor m;
    m.set_cursor(c);
    m.set_columna_check(4);
    struct Caso {
        int fila, columna;
        const char* texto;
        bool derecha;
    };
    // In the column without decimals, 7 shows as it is, but 2.5 shows as 2.50, so the fraction is
    // not lost from sight. Texts and dates are not aligned to the right, numbers are.
    const Caso casos[] = {
        {0, 0, "S0000001", false}, {0, 1, "05/03/2024", false}, {1, 1, "", false},
        {0, 2, "1,234.50", true},  {1, 2, "-18.26", true},      {0, 3, "7", true},
        {1, 3, "2.50", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.fila << "," << k.columna);
        const QModelIndex i = m.index(k.fila, k.columna);
        EXPECT_EQ(m.data(i).toString(), QString::fromLatin1(k.texto));
        const auto alineado = Qt::Alignment(m.data(i, Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(bool(alineado & Qt::AlignRight), k.derecha);
    }
    // The check column turns the numbers 1 and 0 into check states; the number itself stays in the
    // cursor.
    EXPECT_EQ(m.data(m.index(0, 4), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.data(m.index(1, 4), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(m.setData(m.index(1, 4), Qt::Checked, Qt::CheckStateRole)) << "a shown check is not editable";
    // The second argument makes the check editable. Without it the same setData call, just above,
    // has to return false.
    m.set_columna_check(4, true);
    EXPECT_TRUE(m.setData(m.index(1, 4), Qt::Checked, Qt::CheckStateRole));
    // The edit must reach the cursor held by the model, since that is where the new state is read
    // back from.
    EXPECT_EQ(m.cursor().valor(1, 4).entero(), 1);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("monto"));
    // Two captions are given for five columns, so the third one falls back to its column name,
    // monto.
    m.set_encabezados({QStringLiteral("Id."), QStringLiteral("Fecha")});
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Fecha"));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("monto"));

    // Changes to the cursor go through modificar, and the row count of the model has to follow the
    // change.
    m.modificar([](zv::Cursor& k) { k.eliminar_fila(0); });
    EXPECT_EQ(m.rowCount(), 1);
}

TEST_F(Controles, GrillaDeCatalogoTieneSusColumnasYDobleClicEdita) {
    ui::form_base f;
    auto* g = new ui::grdlista(&f);
    auto* editar = new ui::btneditar(&f);
    // The grid and the button share a form and nothing here connects them: the double click has to
    // find the button by itself, so its name is set beforehand.
    editar->setObjectName(QStringLiteral("btneditar1"));
    QSignalSpy pulsado(editar, &QPushButton::clicked);
    zv::Cursor c(QStringLiteral("Cur"), {{QStringLiteral("id_categoria")}, {QStringLiteral("descripcion")},
                                         {QStringLiteral("estado"), zv::TipoColumna::Numero}});
    c.agregar_fila({zv::Valor("01"), zv::Valor("PRIMERA"), zv::Valor(1)});
    // No captions or check column are set after this, so those checked below are the grid's own.
    g->set_cursor(c);
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Id. "));
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descripción"));
    EXPECT_EQ(g->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Activo"));
    EXPECT_EQ(g->model()->data(g->model()->index(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(g->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(g->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Loading the rows selects none of them; -1 means that there is no current row.
    EXPECT_EQ(g->fila_actual(), -1);
    g->set_fila_actual(0);
    EXPECT_EQ(g->fila_actual(), 0);
    // The signal is emitted directly instead of playing two mouse clicks. It comes from the
    // description column, since any cell of the row should do for editing.
    emit g->doubleClicked(g->model()->index(0, 1));
    EXPECT_EQ(pulsado.count(), 1);
}

// The grid column rule on a listing of persons: no caption clipped, the names take the width
// left, the check boxes and codes only what they need; given widths are starting widths.
TEST_F(Controles, ColumnasDeLaGrillaSegunSuContenidoYElNombreTomaElResto) {
    zv::Cursor c(QStringLiteral("Cur"), {{QStringLiteral("apenom")}, {QStringLiteral("numdni")},
                                         {QStringLiteral("socio"), zv::TipoColumna::Numero},
                                         {QStringLiteral("inquilino"), zv::TipoColumna::Numero},
                                         {QStringLiteral("otro"), zv::TipoColumna::Numero}, {QStringLiteral("id_persona")}});
    // The names are far longer than the other contents, so the first column is the natural one to
    // take the spare width. The flags vary only in the socio column.
    for (int i = 0; i < 30; ++i)
        c.agregar_fila({zv::Valor(QStringLiteral("QUISPE MAMANI, MARIA DEL CARMEN %1").arg(i)), zv::Valor("40112233"),
                        zv::Valor(i % 2), zv::Valor(1), zv::Valor(0), zv::Valor(QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')))});
    struct Caso {
        const char* caso;
        std::vector<int> anchos;  // given by the screen
        int ancho_vista;
    };
    // The given widths are too small for their captions, so the grid must raise them. The narrow
    // view checks the same rules where there may be no spare width left.
    const std::vector<Caso> casos = {
        {"sin anchos", {}, 760},
        {"anchos que recortan los títulos", {60, 20, 10, 10, 10}, 760},
        {"una pantalla angosta", {}, 420},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        ui::grddatos g;
        g.resize(k.ancho_vista, 300);
        g.set_cursor(c);
        g.set_encabezados({QStringLiteral("Apellidos y Nombres"), QStringLiteral("DNI"), QStringLiteral("Socio"),
                           QStringLiteral("Inquilino"), QStringLiteral("Otro")});
        for (int col = 2; col <= 4; ++col) g.modelo().set_columna_check(col);
        // The identifier column stays in the cursor but hidden, so the loops below stop at column
        // 4.
        g.setColumnHidden(5, true);
        g.set_anchos(k.anchos);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        // The pending resize and layout events are processed first, because the column widths are
        // settled only after them.
        QCoreApplication::processEvents();
        const QHeaderView* h = g.horizontalHeader();
        EXPECT_EQ(g.columna_estirada(), 0);
        int total = 0;
        for (int col = 0; col < 5; ++col) {
            // sectionSizeHint is the width that the header needs to show its caption whole.
            EXPECT_GE(g.columnWidth(col), h->sectionSizeHint(col)) << "caption of column " << col << " clipped";
            if (col > 0) {
                EXPECT_GT(g.columnWidth(0), g.columnWidth(col)) << "column " << col;
            }
            total += g.columnWidth(col);
        }
        // Normally the columns add up to the view. If the other columns leave too little, the
        // names shrink no further than their caption and the total passes the view: with 350 for
        // the others and a caption of 150, a view of 420 gives 500, while a view of 760 gives 760.
        EXPECT_EQ(total, std::max(g.viewport()->width(), total - g.columnWidth(0) + h->sectionSizeHint(0)))
            << "the names fill the view";
        // A check box needs no more than its caption, so these columns may pass that width by two
        // pixels at most.
        for (int col = 2; col <= 4; ++col) EXPECT_LE(g.columnWidth(col), h->sectionSizeHint(col) + 2) << "check " << col;
        // Only the wide views have room for the longest name; in the narrow one it may be cut, so
        // it is not checked there.
        if (k.ancho_vista >= 700) {
            int nombre = 0;
            for (int f = 0; f < c.num_filas(); ++f) nombre = std::max(nombre, g.sizeHintForIndex(g.modelo().index(f, 0)).width());
            EXPECT_GE(g.columnWidth(0), nombre) << "the longest name is read whole";
        }
        // The user may still widen a column; it keeps its width when the grid is resized.
        g.setColumnWidth(1, g.columnWidth(1) + 40);
        // The width is read back after the change, so the comparison below uses what the grid
        // really applied.
        const int dni = g.columnWidth(1);
        g.resize(k.ancho_vista + 100, 300);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.columnWidth(1), dni);
    }
}

// A listing whose opening size is too narrow for its captions opens wide enough to show them all.
TEST_F(Controles, UnaPantallaAngostaParaSuGrillaSeAbreMasAncha) {
    zv::Cursor c(QStringLiteral("Cur"), {{QStringLiteral("id_puesto")}, {QStringLiteral("categoria")},
                                         {QStringLiteral("cnxelect"), zv::TipoColumna::Numero},
                                         {QStringLiteral("cnxagua"), zv::TipoColumna::Numero},
                                         {QStringLiteral("alqmesa"), zv::TipoColumna::Numero}});
    // The contents are short and the captions long, so it is the captions that ask for the width.
    c.agregar_fila({zv::Valor("00001"), zv::Valor("FRUTAS Y VERDURAS"), zv::Valor(1), zv::Valor(0), zv::Valor(1)});
    ui::form_base f;
    auto* g = new ui::grddatos(&f);
    auto* v = new QVBoxLayout(&f);
    v->addWidget(g);
    // This opening size is deliberately too small for the five captions, and the form has to grow
    // by itself when shown.
    f.resize(260, 200);
    g->set_cursor(c);
    g->set_encabezados({QStringLiteral("Id. Puesto"), QStringLiteral("Categoria"), QStringLiteral("Conexión Electrica"),
                        QStringLiteral("Conexion Agua"), QStringLiteral("Alquiler Mesas")});
    for (int col = 2; col <= 4; ++col) g->modelo().set_columna_check(col);
    f.setModal(false);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QCoreApplication::processEvents();
    // Only growth is required, not an exact width, because that depends on the font and the style.
    EXPECT_GT(f.width(), 260);
    int total = 0;
    for (int col = 0; col < 5; ++col) {
        EXPECT_GE(g->columnWidth(col), g->horizontalHeader()->sectionSizeHint(col)) << "column " << col;
        total += g->columnWidth(col);
    }
    // The sum of the columns must fit the visible part of the grid, so no caption needs scrolling
    // to be read.
    EXPECT_LE(total, g->viewport()->width()) << "every caption in sight";
    f.cerrar();
}

TEST_F(Controles, CajaDeHoraRechazaLoQueEstaFueraDeRango) {
    struct Caso {
        const char* tecleado;
        bool valida;
        const char* queda;
    };
    // The digits are typed without the colon, which the box supplies. The refused rows are an hour
    // past 23, a minute past 59 and an unfinished time.
    const Caso casos[] = {
        {"2359", true, "23:59"}, {"0705", true, "07:05"}, {"2400", false, "00:00"},
        {"1260", false, "00:00"}, {"9", false, "00:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // The cases share one message script, so it is emptied to count only the boxes of the
        // current case.
        msg().limpiar();
        ui::txthora h;
        EXPECT_EQ(h.text(), QStringLiteral("00:00"));
        h.clear();
        // Typing goes in at the cursor, so it must stand on the first digit of the hour.
        h.setCursorPosition(0);
        QTest::keyClicks(&h, QString::fromLatin1(c.tecleado));
        // validar does more than answer: on a refusal it shows the message and puts the box back
        // to 00:00.
        EXPECT_EQ(h.validar(), c.valida);
        EXPECT_EQ(h.text(), QString::fromLatin1(c.queda));
        if (c.valida) {
            EXPECT_TRUE(msg().cajas().empty());
        } else {
            // An ASSERT and not an EXPECT, because the lines below read the first box and there
            // must be one.
            ASSERT_EQ(msg().cajas().size(), 1u);
            EXPECT_EQ(msg().cajas()[0].texto, QStringLiteral("Hora fuera de rango (00:00 - 23:59)."));
            EXPECT_EQ(msg().cajas()[0].titulo, QStringLiteral("Error"));
            EXPECT_EQ(msg().cajas()[0].icono, zv::Icono::Exclamacion);
        }
    }
}

// --- the Qt message service and the notices ---

TEST(MensajesQt, CajasConBotonesEnEspanolYSuRespuesta) {
    // Pairs the set of buttons and the icon of the message service with the captions and the Qt
    // icon expected for them.
    struct Caso {
        zv::Botones botones;
        zv::Icono icono;
        QStringList captions;
        QMessageBox::Icon icono_qt;
    };
    const Caso casos[] = {
        {zv::Botones::Ok, zv::Icono::Ninguno, {QStringLiteral("Aceptar")}, QMessageBox::NoIcon},
        {zv::Botones::OkCancelar, zv::Icono::Informacion, {QStringLiteral("Aceptar"), QStringLiteral("Cancelar")},
         QMessageBox::Information},
        {zv::Botones::SiNo, zv::Icono::Pregunta, {QStringLiteral("Sí"), QStringLiteral("No")}, QMessageBox::Question},
        {zv::Botones::SiNoCancelar, zv::Icono::Exclamacion,
         {QStringLiteral("Sí"), QStringLiteral("No"), QStringLiteral("Cancelar")}, QMessageBox::Warning},
        {zv::Botones::ReintentarCancelar, zv::Icono::Error, {QStringLiteral("Reintentar"), QStringLiteral("Cancelar")},
         QMessageBox::Critical},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.captions.join(u',').toStdString());
        QMessageBox caja;
        // preparar fills in the box without opening it, so its contents can be checked without a
        // user to answer.
        ui::MensajesQt::preparar(caja, QStringLiteral("¿Desea grabar?"), QStringLiteral("Reintente Conexión"), c.botones,
                                 c.icono);
        EXPECT_EQ(caja.text(), QStringLiteral("¿Desea grabar?"));
        EXPECT_EQ(caja.windowTitle(), QStringLiteral("Reintente Conexión"));
        EXPECT_EQ(caja.icon(), c.icono_qt);
        QStringList captions;
        for (QAbstractButton* b : caja.buttons()) captions << b->text();
        // The number of buttons is compared and each caption is looked up, so an extra button
        // fails the test but their order does not.
        EXPECT_EQ(captions.size(), c.captions.size());
        for (const QString& k : c.captions) EXPECT_TRUE(captions.contains(k)) << k.toStdString();
        // Closed without a button: the escape button's answer (Cancelar, No or Aceptar).
        const zv::Respuesta cerrada = ui::MensajesQt::respuesta(caja);
        // A box with both No and Cancelar answers Cancelar, and so does the one with Reintentar;
        // No is the answer only when the box offers just Sí and No.
        const zv::Respuesta esperada = c.botones == zv::Botones::Ok     ? zv::Respuesta::Ok
                                       : c.botones == zv::Botones::SiNo ? zv::Respuesta::No
                                                                        : zv::Respuesta::Cancelar;
        EXPECT_EQ(cerrada, esperada);
    }
    QMessageBox caja;
    ui::MensajesQt::preparar(caja, QStringLiteral("¿Salir?"), QString(), zv::Botones::SiNo, zv::Icono::Pregunta);
    // The button is found by its caption and clicked on a box that is not open; respuesta must
    // still read which one it was.
    for (QAbstractButton* b : caja.buttons())
        if (b->text() == QStringLiteral("Sí")) b->click();
    EXPECT_EQ(ui::MensajesQt::respuesta(caja), zv::Respuesta::Si);
}

// The system's boxes nearly all have an empty title. A window whose title is empty gets the
// program's name from the X11 platform ("zentavo" over every message): the box's window must
// carry a blank title instead.
TEST(MensajesQt, TituloVacioNoMuestraElNombreDelPrograma) {
    QMessageBox caja;
    ui::MensajesQt::preparar(caja, QStringLiteral("Ingrese Nombre de Usuario"), QString(), zv::Botones::Ok,
                             zv::Icono::Ninguno);
    // windowHandle is null until the native window exists, so the box has to be shown before its
    // title can be read.
    caja.show();
    ASSERT_TRUE(caja.windowHandle());
    const QString titulo = caja.windowHandle()->title();
    // The two checks together ask for a title made only of blanks: not empty, yet nothing to read.
    EXPECT_FALSE(titulo.isEmpty());
    EXPECT_EQ(titulo.trimmed(), QString());
    caja.close();
}

TEST(MensajesQt, UnaCajaDeVerdadEsperaAlUsuario) {
    ui::MensajesQt m;
    // Scheduled before mostrar, which blocks: the timer fires once the box runs its own event
    // loop, and without the click the call would not return.
    QTimer::singleShot(0, [] {
        // While the box is open it is the active modal widget, which is how the callback reaches
        // it without a pointer.
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(caja);
        for (QAbstractButton* b : caja->buttons())
            if (b->text() == QStringLiteral("No")) b->click();
    });
    // mostrar returns only after the click, so the answer also proves that the box waited for it.
    EXPECT_EQ(m.mostrar(QStringLiteral("¿Continuar?"), QStringLiteral("Atención"), zv::Botones::SiNo, zv::Icono::Pregunta),
              zv::Respuesta::No);
}

TEST(AvisosQt, AvisoPasajeroNoEspera) {
    ui::AvisosQt a;
    // The call returns at once, with no event loop and no answer to wait for, so the checks can
    // follow directly.
    a.aviso_pasajero(QStringLiteral("Generando órdenes..."), 2);
    EXPECT_EQ(a.ultimo(), QStringLiteral("Generando órdenes..."));
    QLabel* ventana = nullptr;
    // The service gives no pointer to its window, so it is searched among the top-level ones by
    // its text.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && l->text() == a.ultimo()) ventana = l;
    ASSERT_TRUE(ventana) << "without a main window the notice shows in a small window";
    // Closed by hand so that the notice does not stay on the screen for the second half of the
    // test.
    ventana->close();

    // The main window appears after the service was created and used, so the service must look for
    // it at each notice and not once at the start.
    QMainWindow principal;
    principal.show();
    a.aviso_pasajero(QStringLiteral("Listo"));
    // With a visible main window the notice goes to its status bar.
    EXPECT_EQ(principal.statusBar()->currentMessage(), QStringLiteral("Listo"));
}

}  // namespace
