// Session lists and the quick-access bar set-up: what they show, what closing the set-up stores,
// and the bar rebuilt afterwards.
#include <gtest/gtest.h>

#include "admin/frm_sesiones.h"
#include "admin_usuarios.h"

namespace {

using zv::Valor;

// Seeds four sessions and one bar entry, logs US002 in and counts bar rebuilds before each test.
// The list tests open their screens through ui::abrir, with the checks in a responder registered
// beforehand. The bar tests hold the set-up form themselves, drive its grid by signals and compare
// the stored bar before and after closing.
class Sesiones : public admin::prueba::BaseUsuarios {
protected:
    void SetUp() override {
        BaseUsuarios::SetUp();
        // The rows go in as S1, S2, S3 while the lists expect S2, S3, S1, so insertion order
        // cannot pass for the sort. S1 and S3 share a date, which leaves the hour to order them.
        // An open session is stored with estado 1, close date 1900-01-01 and an empty close hour.
        // S4 belongs to US001 and must stay out of US002's lists.
        sentencia("INSERT INTO seg_sesiones (id_sesion, id_user, fec_inicio, hor_inicio, fec_cierre, hor_cierre, id_equipo,"
                  " estado) VALUES"
                  " ('S1', 'US002', '2026-07-20', '08:05', '2026-07-20', '17:10', 'ESTACION01', 0),"
                  " ('S2', 'US002', '2026-07-27', '07:55', '1900-01-01', '', 'ESTACION01', 1),"
                  " ('S3', 'US002', '2026-07-20', '14:30', '2026-07-20', '18:00', 'ESTACION02', 0),"
                  " ('S4', 'US001', '2026-07-27', '09:00', '1900-01-01', '', 'ESTACION03', 1)");
        sentencia("INSERT INTO prg_user_opcion_barra (id_usuario, id_menu) VALUES ('US002', 'M0101')");
        entrar_como("US002", 0);
        // gtest builds a new fixture object for each test, so the callback is registered here each
        // time to count on the current object, from 0.
        zv::inicio::registrar_ventana(nullptr, [this] { ++reconstrucciones; });
    }
    // Reads the table, not the form, so a test can tell what was stored from what the grid shows.
    // The ORDER BY keeps comparisons independent of storage order. A null result skips the loop
    // and gives an empty list, the same as a user without entries.
    static QStringList barra(const char* id) {
        conexion::Ambito a;
        auto c = gestor_bd::consultar(a.cn(), "SELECT id_menu FROM prg_user_opcion_barra WHERE id_usuario = ? ORDER BY id_menu",
                                      {Valor(id)});
        QStringList r;
        for (int i = 0; c && i < c->num_filas(); ++i) r << c->valor(i, 0).texto();
        return r;
    }
    // Built without ui::abrir so that the test keeps the form, calls cerrar() itself and can look
    // at the database on both sides of that call.
    std::unique_ptr<admin::frm_opciones_brapida> abrir_barra() {
        auto f = std::make_unique<admin::frm_opciones_brapida>();
        f->init({});
        return f;
    }
    // Finds a row by its menu id, so the tests do not depend on grid positions; an id that is not
    // in the grid gives -1.
    static int fila(const admin::frm_opciones_brapida& f, const char* id) {
        return f.grdopciones->cursor().localizar("id_menu", Valor(id));
    }
    int reconstrucciones = 0;
};

TEST_F(Sesiones, ListaDeSesiones) {
    // A null user id must keep the list from opening.
    EXPECT_FALSE(ui::abrir("frm_sesiones_usuario", {Valor()}).abierta);
    guion->responder("frm_sesiones_usuario", [](ui::form_base& f) {
        auto* l = static_cast<admin::frm_sesiones_usuario&>(f).lstsesiones;
        EXPECT_EQ(f.windowTitle(), "Registro de Sesiones de: CAJERO");
        QStringList encabezados;
        for (int k = 0; k < l->columnCount(); ++k) encabezados << l->headerItem()->text(k);
        EXPECT_EQ(encabezados, (QStringList{"Id Sesión", "Fec. Inicio", "Hora", "Fec. Cierre", "Hora"}));
        const QColor azul(0, 128, 192), rojo(255, 0, 0);
        // Newest first: S2 of the 27th, then the two of the 20th by hour, 14:30 before 08:05. Blue
        // marks the open session and red the closed ones.
        struct Linea {
            QStringList textos;
            QColor color;
        } lineas[] = {
            {{"S2", "27/07/2026", "07:55", "", ""}, azul},  // open: no close date or time
            {{"S3", "20/07/2026", "14:30", "20/07/2026", "18:00"}, rojo},
            {{"S1", "20/07/2026", "08:05", "20/07/2026", "17:10"}, rojo},
        };
        // Asserted because the loop dereferences three items. A failure here leaves the responder
        // only; the test goes on after ui::abrir.
        ASSERT_EQ(l->topLevelItemCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QStringList textos;
            for (int k = 0; k < 5; ++k) textos << l->topLevelItem(i)->text(k);
            EXPECT_EQ(textos, lineas[i].textos);
            EXPECT_EQ(l->topLevelItem(i)->foreground(0).color(), lineas[i].color);
        }
    });
    EXPECT_TRUE(ui::abrir("frm_sesiones_usuario", {Valor("US002")}).abierta);
    // A user who never logged in.
    guion->responder("frm_sesiones_usuario", [](ui::form_base& f) {
        EXPECT_EQ(static_cast<admin::frm_sesiones_usuario&>(f).lstsesiones->topLevelItemCount(), 0);
    });
    EXPECT_TRUE(ui::abrir("frm_sesiones_usuario", {Valor("US003")}).abierta);
}

TEST_F(Sesiones, ListaAntiguaDeSesiones) {
    EXPECT_FALSE(ui::abrir("frm_sesiones_x_usuario", {Valor()}).abierta);
    guion->responder("frm_sesiones_x_usuario", [](ui::form_base& f) {
        auto* g = static_cast<admin::frm_sesiones_x_usuario&>(f).grdsesiones;
        EXPECT_EQ(f.windowTitle(), "US002 - CAJERO");
        QStringList encabezados;
        for (int k = 0; k < 6; ++k) encabezados << g->model()->headerData(k, Qt::Horizontal).toString();
        EXPECT_EQ(encabezados,
                  (QStringList{"Fecha Ingreso", "Hora Inicio", "Fecha Cierre", "Hora Cierre", "Estado", "Id. Sesión"}));
        // The same sessions in the same order, but the state is a word in its own column. Cells
        // are read through the model, so the blanks for an open session's 1900-01-01 are checked
        // as displayed.
        const QStringList filas[] = {{"27/07/2026", "07:55", "", "", "ABIERTA", "S2"},
                                     {"20/07/2026", "14:30", "20/07/2026", "18:00", "CERRADA", "S3"},
                                     {"20/07/2026", "08:05", "20/07/2026", "17:10", "CERRADA", "S1"}};
        ASSERT_EQ(g->model()->rowCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QStringList textos;
            for (int k = 0; k < 6; ++k) textos << g->model()->data(g->model()->index(i, k)).toString();
            EXPECT_EQ(textos, filas[i]);
        }
    });
    ui::abrir("frm_sesiones_x_usuario", {Valor("US002")});
    guion->responder("frm_sesiones_x_usuario", [](ui::form_base& f) {
        EXPECT_EQ(f.windowTitle(), "US003 - BAJA");
        EXPECT_EQ(static_cast<admin::frm_sesiones_x_usuario&>(f).grdsesiones->model()->rowCount(), 0);
    });
    ui::abrir("frm_sesiones_x_usuario", {Valor("US003")});
}

TEST_F(Sesiones, BarraMuestraLasHojasDelMenuDelUsuario) {
    auto f = abrir_barra();
    EXPECT_EQ(f->windowTitle(), "Set de Barra de Acceso Rápido");
    const zv::Cursor& c = f->grdopciones->cursor();
    EXPECT_EQ(fila(*f, "M0102"), -1);  // the separator
    // M0101 is chosen because the fixture stored it; M0199 is chosen although no row exists for
    // it. Each menu level indents the text by two blanks, so M010301, on the third level, starts
    // with four.
    struct Caso {
        const char* id;
        const char* texto;
        int elegida;
    } casos[] = {{"M01", "Sistema", 0},          {"M0101", "  Cambiar Clave", 1}, {"M0103", "  Consultas", 0},
                 {"M010301", "    Saldos", 0},  {"M0199", "  Salir", 1},         {"M0201", "  Cobrar", 0}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.id);
        const int i = fila(*f, k.id);
        ASSERT_GE(i, 0);
        EXPECT_EQ(c.valor(i, 1).texto(), k.texto);
        EXPECT_EQ(c.valor(i, 0).entero(), k.elegida);
    }
    EXPECT_EQ(f->grdopciones->model()->headerData(1, Qt::Horizontal).toString(), "Descripcion de la Opcion");
    EXPECT_EQ(f->grdopciones->model()->headerData(0, Qt::Horizontal).toString(), "");
    EXPECT_TRUE(f->grdopciones->isColumnHidden(2));
}

TEST_F(Sesiones, DobleClicYCierreGuardanLoQueCambio) {
    auto f = abrir_barra();
    // The double clicks run in this order on one form, so their effects add up: M010301 goes 0, 1,
    // 0. M01 and M0103 are refused because they have entries below them.
    struct Caso {
        const char* id;
        const char* mensaje;  // nullptr: the choice flips
    } casos[] = {
        {"M0199", "Esta opcion esta presente en la barra de acceso por defecto"},
        {"M01", "No es posible asignarle botón en la barra de acceso rapido"},
        {"M0103", "No es posible asignarle botón en la barra de acceso rapido"},
        {"M0201", nullptr},   // a leaf without access may be chosen
        {"M0101", nullptr},   // taken off
        {"M010301", nullptr}, // flipped twice: nothing stored
        {"M010301", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        msg().limpiar();
        const int i = fila(*f, c.id);
        const long long antes = f->grdopciones->cursor().valor(i, 0).entero();
        // The signal is emitted on the text column, yet the value that flips is in column 0.
        emit f->grdopciones->doubleClicked(f->grdopciones->model()->index(i, 1));
        if (c.mensaje) {
            EXPECT_EQ(msg().textos(), QStringList{c.mensaje});
            EXPECT_EQ(f->grdopciones->cursor().valor(i, 0).entero(), antes);
        } else {
            EXPECT_TRUE(msg().cajas().empty());
            EXPECT_EQ(f->grdopciones->cursor().valor(i, 0).entero(), 1 - antes);
        }
    }
    EXPECT_EQ(barra("US002"), QStringList{"M0101"});  // nothing before closing
    EXPECT_EQ(reconstrucciones, 0);
    // Closing stores the difference from the table: M0201 and M0199 go in, M0101 goes out.
    f->cerrar();
    // M0199 was missing and is stored; the bar is rebuilt once.
    EXPECT_EQ(barra("US002"), (QStringList{"M0199", "M0201"}));
    EXPECT_EQ(reconstrucciones, 1);
    EXPECT_TRUE(msg().cajas().empty());
}

// The same user on another workstation stored the same changes first: no failure.
TEST_F(Sesiones, CambiosYaGuardadosEnOtraEstacionNoFallan) {
    // The form must load before the statements below, so that it closes with a view of the bar
    // that is out of date.
    auto f = abrir_barra();
    emit f->grdopciones->doubleClicked(f->grdopciones->model()->index(fila(*f, "M0201"), 1));
    emit f->grdopciones->doubleClicked(f->grdopciones->model()->index(fila(*f, "M0101"), 1));
    // These two statements leave the table just as the form is about to: its additions are already
    // there and its removal has no row left.
    sentencia("INSERT INTO prg_user_opcion_barra (id_usuario, id_menu) VALUES ('US002', 'M0201'), ('US002', 'M0199')");
    sentencia("DELETE FROM prg_user_opcion_barra WHERE id_usuario = 'US002' AND id_menu = 'M0101'");
    f->cerrar();
    EXPECT_TRUE(msg().cajas().empty()) << qPrintable(msg().textos().join(" / "));
    EXPECT_EQ(barra("US002"), (QStringList{"M0199", "M0201"}));
    EXPECT_EQ(reconstrucciones, 1);
}

}  // namespace
