// The editable grid: a refused entry opens no editor, a typed value reaches the cursor, the leaving
// check sees the value the cell had on entering and may put it back, and red rows.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <functional>
#include <memory>
#include <QTest>

#include "ui/grdeditable.h"

namespace {

using zv::Valor;

zv::Cursor hoja() {
    zv::Cursor c("hoja", {{"puesto", zv::TipoColumna::Texto}, {"medida", zv::TipoColumna::Numero}, {"bloqueo", zv::TipoColumna::Numero}});
    c.agregar_fila({Valor("A-01"), Valor(100), Valor(0)});
    c.agregar_fila({Valor("A-02"), Valor(50), Valor(1)});
    return c;
}

TEST(GrdEditable, EntradaSalidaYFilasRojas) {
    ui::grdeditable g;
    g.set_cursor(hoja());
    g.set_columna_editable(1);
    std::vector<std::pair<int, Valor>> salidas;
    g.set_al_entrar([&](int fila, int) { return g.cursor().valor(fila, "bloqueo").entero() == 0; });
    g.set_al_salir([&](int fila, int col, const Valor& antes) {
        salidas.emplace_back(fila, antes);
        if (g.cursor().valor(fila, col).numero() < 0) g.cambiar(fila, "medida", antes);
    });
    g.set_fila_roja([](const zv::Cursor& c, int f) { return c.valor(f, "bloqueo").entero() == 1; });

    struct Caso {
        const char* caso;
        int fila, columna;
        const char* texto;
        bool entra;
        zv::Decimal queda;
    };
    const std::vector<Caso> casos = {
        {"un valor escrito", 0, 1, "120.5", true, *zv::Decimal::desde_texto("120.5")},
        {"un valor que el chequeo devuelve", 0, 1, "-3", true, *zv::Decimal::desde_texto("120.5")},
        {"un texto que no es número deja la celda", 0, 1, "abc", true, *zv::Decimal::desde_texto("120.5")},
        {"una fila bloqueada", 1, 1, "70", false, zv::Decimal(50)},
        {"una columna no editable", 0, 0, "X", false, *zv::Decimal::desde_texto("120.5")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(g.escribir(c.fila, c.columna, QString::fromLatin1(c.texto)), c.entra);
        EXPECT_EQ(g.cursor().valor(c.fila, 1).numero(), c.queda);
    }
    ASSERT_EQ(salidas.size(), 3u);
    EXPECT_EQ(salidas[0].second, Valor(100));
    EXPECT_EQ(salidas[1].second.numero(), *zv::Decimal::desde_texto("120.5"));
    // Passing through a cell without typing runs the check too.
    EXPECT_TRUE(g.pasar(0, 1));
    EXPECT_EQ(salidas.size(), 4u);
    EXPECT_EQ(g.modelo().data(g.modelo().index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(g.modelo().data(g.modelo().index(0, 0), Qt::ForegroundRole).isValid());
}

}  // namespace

// A click on the row already chosen is the user's "edit this cell" gesture: Qt opens the editor
// only after the double-click interval, so the grid must not take the cell for open before then.
TEST(GrdEditable, OtroClickEnLaFilaElegidaNoTrabaLaGrilla) {
    QStyleHints* estilo = QGuiApplication::styleHints();
    const int intervalo = estilo->mouseDoubleClickInterval();
    estilo->setMouseDoubleClickInterval(0);
    const std::unique_ptr<void, std::function<void(void*)>> restaurar(
        estilo, [=](void*) { estilo->setMouseDoubleClickInterval(intervalo); });
    ui::grdeditable g;
    g.set_cursor(hoja());
    g.set_columna_editable(1);
    int entradas = 0;
    g.set_al_entrar([&](int, int) {
        ++entradas;
        return true;
    });
    g.resize(400, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const QModelIndex celda = g.modelo().index(0, 1);
    const QPoint punto = g.visualRect(celda).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, punto);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, punto);
    EXPECT_EQ(g.indexWidget(celda), nullptr) << "no editor is open yet";
    EXPECT_EQ(entradas, 0) << "the screen is asked when the editor opens, not before";

    // Qt's delayed edit (its wait made nil here) opens the cell, asking the screen once.
    QCoreApplication::processEvents();
    EXPECT_EQ(entradas, 1);
    auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(celda));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("130"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate queues the commit
    EXPECT_EQ(g.cursor().valor(0, 1).numero(), zv::Decimal(130));

    // And every other cell still edits.
    EXPECT_TRUE(g.escribir(1, 1, QStringLiteral("75")));
    EXPECT_EQ(g.cursor().valor(1, 1).numero(), zv::Decimal(75));
}
