// The tree view: nodes by key under their parent's key, tree order and tick boxes of their own.
#include <QTest>

#include "prueba_ui.h"
#include "ui/ctrs_genericos.h"

namespace {

QStringList claves(const ui::twv& t) {
    QStringList r;
    for (const QTreeWidgetItem* n : t.nodos()) r << ui::twv::clave(n);
    return r;
}

TEST(Twv, NodosBajoLaClaveDeSuPadre) {
    ui::twv t;
    struct Caso {
        const char* clave;
        const char* padre;
        bool agregado;
    } casos[] = {
        {"M01", "", true},
        {"M0101", "M01", true},
        {"M02", "", true},
        {"M0201", "M02", true},
        {"M0102", "M01", true},
        {"M010101", "M0101", true},
        {"M0901", "M09", true},   // parent not in the tree: a root node
        {"M01", "", false},       // key already used
        {"  ", "M01", false},     // no key
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(t.agregar(QString::fromLatin1(c.clave), QStringLiteral("x"), QString::fromLatin1(c.padre)) != nullptr,
                  c.agregado);
    }
    EXPECT_EQ(t.num_nodos(), 7);
    EXPECT_EQ(claves(t), (QStringList{"M01", "M0101", "M010101", "M0102", "M02", "M0201", "M0901"}));
    EXPECT_EQ(t.nodo("M0102")->parent(), t.nodo("M01"));
    EXPECT_EQ(t.nodo("M0901")->parent(), nullptr);
    t.limpiar();
    EXPECT_EQ(t.num_nodos(), 0);
    EXPECT_EQ(t.nodo("M01"), nullptr);
    EXPECT_NE(t.agregar("M01", "otra vez"), nullptr);
}

TEST(Twv, UnaMarcaNoPasaAHijosNiAPadres) {
    ui::twv t;
    t.agregar("M01", "Sistema");
    t.set_casillas(true);  // also on the nodes already there
    t.agregar("M0101", "Clave", "M01");
    t.agregar("M0102", "Salir", "M01");
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    t.expandAll();
    auto clic_en_casilla = [&](QTreeWidgetItem* n) {
        // The tick box stands at the left of the text, inside the row's indentation.
        const QRect r = t.visualItemRect(n);
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    };
    clic_en_casilla(t.nodo("M01"));
    EXPECT_TRUE(ui::twv::marcado(t.nodo("M01")));
    EXPECT_FALSE(ui::twv::marcado(t.nodo("M0101")));
    EXPECT_FALSE(ui::twv::marcado(t.nodo("M0102")));
    ui::twv::set_marcado(t.nodo("M01"), false);
    ui::twv::set_marcado(t.nodo("M0101"), true);
    EXPECT_EQ(t.nodo("M01")->checkState(0), Qt::Unchecked);
    ui::twv::set_color(t.nodo("M0102"), QColor(255, 0, 0));
    ui::twv::set_negrita(t.nodo("M01"), true);
    EXPECT_EQ(ui::twv::color(t.nodo("M0102")), QColor(255, 0, 0));
    EXPECT_TRUE(ui::twv::negrita(t.nodo("M01")));
    EXPECT_FALSE(ui::twv::negrita(t.nodo("M0101")));
}

}  // namespace
