// Menu bar, side tree, toolbar, splash and the small utilities, without a database unless named.
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "comun.h"
#include "busqueda.h"
#include "desarrollo_util.h"
#include "frm_cambia_clave_usuario.h"
#include "frm_conexiones.h"
#include "frmacceso.h"
#include "frm_inicio.h"
#include "zentavo/conexion.h"
#include "men_sistema.h"
#include "mobiliario.h"
#include "programa.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace app::prueba {
namespace {

// Builds a menu cursor from literal rows. A value's position alone decides its column, so each row
// must list its nine values in the order of the names below.
zv::Cursor filas_menu(std::initializer_list<std::vector<const char*>> filas) {
    zv::Cursor c("Men_prueba", {{"id_menu"}, {"tipo"}, {"texto_mostrar"}, {"opcion"}, {"mpadre"}, {"icono"},
                                {"acceso"}, {"comando"}, {"imgopcion"}});
    for (const auto& f : filas) {
        zv::Fila fila;
        for (const char* v : f) fila.push_back(zv::Valor(v));
        // Column 6 is acceso. The literals are all text, so "1" is turned into the number 1 here,
        // before the row is added. The index is not checked: a row needs at least seven values.
        fila[6] = zv::Valor(QString::fromLatin1(f.begin()[6]).toInt());
        c.agregar_fila(fila);
    }
    return c;
}

// The rows come out of order on purpose: M0201 stands before its parent M02, and M0101 after its
// sibling's parent line. The bar must therefore be put together from the id_menu and mpadre codes
// and not from the order of arrival.
TEST(Menu, BarraDesdeLasFilas) {
    const auto filas = filas_menu({
        {"M0201", "LE", "Personas", "2", "M02", "", "1", "DO FORM frm_personas", "0"},
        {"M01", "MN", "Sistema", "", "", "", "1", "", "0"},
        {"M0101", "SM", "Utilidades", "1", "M01", "", "0", "", "0"},
        {"M010101", "LE", "Acerca", "1", "M0101", "acerca.ico", "1", "DO FORM frm_acerca", "0"},
        {"M0102", "LE", "\\-", "2", "M01", "", "1", "", "0"},
        {"M0103", "LE", "Bloqueada", "3", "M01", "", "0", "DO FORM frm_acerca", "0"},
        {"M02", "MN", "Registros", "", "", "", "1", "", "0"},
        {"M03", "XX", "Nada", "", "", "", "1", "", "0"},
    });
    QMenuBar barra;
    MenSistema::construir(barra, filas);
    const auto pads = barra.actions();
    // Of the three rows without a parent only the two of type MN become pads; M03 has type XX and
    // leaves no trace. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(pads.size(), 2);
    EXPECT_EQ(pads[0]->text(), "Sistema");
    EXPECT_EQ(pads[1]->text(), "Registros");
    QMenu* sistema = pads[0]->menu();
    const auto items = sistema->actions();
    // M01 has three children: the sub-menu M0101, the separator M0102, whose text is a backslash
    // and a hyphen, and M0103. M0103 has acceso 0 and so is shown but disabled, while M0101 has
    // acceso 0 too and stays enabled.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Utilidades");
    EXPECT_TRUE(items[0]->isEnabled());  // a sub-menu is never disabled
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_EQ(items[0]->menu()->actions()[0]->text(), "Acerca");
    EXPECT_EQ(pads[1]->menu()->actions()[0]->text(), "Personas");
    // An empty icon name does not give an empty path: it falls back to the system icon under the
    // program folder.
    EXPECT_EQ(ruta_icono_menu(""), zv::ruta_programa("Graficos/Iconos/Sistema.ico"));
}

// The side tree treats the same kind of rows differently from the bar: a separator row gives no
// node, and an entry without access stays in the tree, told apart by its data.
TEST(Menu, ArbolLateral) {
    QWidget ventana;
    ventana.resize(800, 600);
    CntMenu menu(&ventana);
    menu.cargar_menu(filas_menu({
        {"M01", "MN", "Sistema", "", "", "", "1", "", "0"},
        {"M0101", "LE", "Sin acceso", "1", "M01", "", "0", "DO FORM frm_inexistente", "0"},
        {"M0102", "LE", "Con acceso", "2", "M01", "", "1", "DO FORM frm_acerca", "0"},
        {"M0103", "LE", "\\-", "3", "M01", "", "1", "", "0"},
    }));
    ASSERT_EQ(menu.arbol()->topLevelItemCount(), 1);
    auto* raiz = menu.arbol()->topLevelItem(0);
    EXPECT_EQ(menu.arbol()->currentItem(), raiz);
    // Three rows hang from M01 but only two become nodes, since M0103 is a separator.
    ASSERT_EQ(raiz->childCount(), 2);
    // The node carries its type, access and command joined by bars under UserRole + 1. A change to
    // this layout must reach both the code that writes the text and the code that reads it.
    EXPECT_EQ(raiz->child(0)->data(0, Qt::UserRole + 1).toString(), "LE|0|DO FORM frm_inexistente");
    EXPECT_EQ(raiz->child(1)->foreground(0).color(), QColor(0, 128, 192));
    EXPECT_EQ(raiz->foreground(0).color(), QColor(0, 128, 64));
    // The context is replaced before any node is run, so that a message box would be recorded in
    // msg and could be counted instead of waiting for a user.
    auto msg = zv::prueba::instalar_contexto_prueba();
    menu.ejecutar_nodo(raiz->child(0));  // no access: nothing runs, nothing is shown
    menu.ejecutar_nodo(raiz);
    EXPECT_TRUE(msg->cajas().empty());
}

// Four rows give three buttons: M0102 has btnbarra 0 and is left out. The others are placed 50
// pixels apart, at 0, 50 and 100, and named Btn01 onwards by their place on the bar, not by their
// menu code.
TEST(Barra, BotonesDeAccesoRapido) {
    zv::Cursor filas("Cur_barra", {{"id_menu"}, {"texto_mostrar"}, {"tipo"}, {"btnbarra"}, {"icono"}, {"acceso"},
                                   {"comando"}});
    filas.agregar_fila({"M0199", "Salir", "LE", "1", "salir.png", 1, "DO salir"});
    filas.agregar_fila({"M0101", "Clave", "LE", "1", "clave.png", 1, "DO FORM frm_cambia_clave_usuario"});
    filas.agregar_fila({"M0102", "No elegida", "LE", "0", "", 1, ""});
    filas.agregar_fila({"M0103", "Sin acceso", "LE", "1", "", 0, "DO FORM frm_acerca"});
    QWidget ventana;
    zv::prueba::instalar_contexto_prueba();
    CntNewBarra barra(&ventana, 0);
    barra.construir(filas);
    const auto botones = barra.findChildren<QToolButton*>();
    ASSERT_EQ(botones.size(), 3);
    EXPECT_EQ(botones[0]->objectName(), "Btn01");
    EXPECT_EQ(botones[0]->toolTip(), "Clave");
    EXPECT_EQ(botones[1]->x(), 50);
    // This is M0103. Lack of access disables the button but does not free its place.
    EXPECT_FALSE(botones[1]->isEnabled());
    EXPECT_EQ(botones[2]->objectName(), "Btn03");
    EXPECT_EQ(botones[2]->toolTip(), "Salir");  // M0199 last, whatever its place in the rows
    EXPECT_EQ(botones[2]->x(), 100);
    EXPECT_EQ(botones[2]->property("comando").toString(), "DO salir");
}

// Drives the splash by calling tic directly, so the count of ticks does not depend on a timer or
// on the speed of the machine.
TEST(Splash, CreceYEsperaSetentaYCincoTics) {
    zv::prueba::instalar_contexto_prueba();
    frm_brevant f;
    f.init({});
    int tics = 0, lleno_en = -1;
    // The limit of 1000 ends the loop if the form never closes; the check on cerrado below then
    // fails instead of the test hanging.
    while (!f.cerrado() && tics < 1000) {
        f.tic();
        ++tics;
        const QRect r = f.geometria_imagen();
        // Keeps only the first tick after which the image measures 600 by 250. That tick is itself
        // left out of the difference checked at the end, which counts what follows it.
        if (lleno_en < 0 && r.width() == 600 && r.height() == 250) lleno_en = tics;
    }
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(f.retorno.texto(), "S");
    EXPECT_EQ(f.geometria_imagen(), QRect(0, 0, 600, 250));
    // The two growth ticks that find it full, then 75 ticks of 40 up to 3000.
    EXPECT_EQ(tics - lleno_en, 76);
}

TEST(Acerca, ProductoYContacto) {
    auto msg = zv::prueba::instalar_contexto_prueba();
    // The product text must take the version up to the bracket and drop the rest, giving 14.00
    // from this value.
    zv::ctx().oparametros->set("prg01", zv::Valor("14.00 [20260727]"));
    frm_acerca f;
    f.init({});
    EXPECT_EQ(f.producto(), "Zentavo 14.00");
    f.info_contacto();
    ASSERT_EQ(msg->cajas().size(), 1u);
    // The contact values are empty here, and both labels are still shown, each on its own line
    // after a carriage return.
    EXPECT_EQ(msg->cajas()[0].texto, "\rCorreo: \rCelular: ");
    EXPECT_EQ(msg->cajas()[0].titulo, "Contacto Brevant Soluciones");
}

// The default connection is the first row whose predeterminado is set, with its name trimmed:
// PRODUCCION wins over OTRA, which is marked as well. With no row marked the result is an empty
// text.
TEST(Inicio, ConexionPredeterminadaYVersion) {
    zv::Cursor lista("Cur_lista", {{"nomconexion"}, {"predeterminado"}});
    lista.agregar_fila({"PRUEBAS", 0});
    lista.agregar_fila({" PRODUCCION ", 1});
    lista.agregar_fila({"OTRA", 1});
    EXPECT_EQ(conexion_predeterminada(lista), "PRODUCCION");
    lista.set_valor(1, "predeterminado", 0);
    lista.set_valor(2, "predeterminado", 0);
    EXPECT_EQ(conexion_predeterminada(lista), "");
    // Blanks around the version are ignored, but the number in brackets counts: the next line
    // differs only there and is refused.
    EXPECT_TRUE(version_vigente(" 14.00 [20260727] "));
    EXPECT_FALSE(version_vigente("14.00 [20260728]"));
}

TEST(Desarrollo, CabeceraDeArchivo) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("bom.txt");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first three bytes are the UTF-8 byte order mark. The escape \xBF ends at the h because h
    // is not a hexadecimal digit; a text starting with a to f would be swallowed by it.
    f.write("\xEF\xBB\xBFhola");
    // Closing writes out what QFile still buffers, so the function below finds the bytes on disk.
    f.close();
    EXPECT_EQ(cabecera_archivo(ruta).value_or("?"), "EF BB BF");
    EXPECT_FALSE(cabecera_archivo(dir.filePath("no-existe")).has_value());
}

// TEST_F takes its suite name from the fixture class, so this empty class gives the index test its
// own name on top of what BaseApp provides.
class Indices : public BaseApp {};

// Checks both sides of the list: a known primary key must be in it, and a table created without
// any index must not. A search that finds nothing gives a negative row number.
TEST_F(Indices, ListaDeIndicesDeLaBase) {
    sql("CREATE TABLE IF NOT EXISTS zz_sin_indices (a INT)");
    auto r = prg_indices_bdatos();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->nombre(), "qResultado");
    EXPECT_GE(r->localizar([](const zv::Cursor& c, int i) {
        return c.valor(i, "nomtabla").texto() == "seg_usuarios" && c.valor(i, "nomindice").texto() == "PRIMARY" &&
               c.valor(i, "nomcolumna").texto() == "id_usuario";
    }), 0);
    EXPECT_LT(r->localizar("nomtabla", zv::Valor("zz_sin_indices")), 0);
}

}  // namespace
}  // namespace app::prueba

namespace app::prueba {
namespace {

// The program folder is pointed at an empty temporary directory, so the first form finds no
// connections file and must offer its exit button; the second one reads a file with two
// connections.
TEST(Conexiones, ListaVaciaTieneSalidaYLaPredeterminadaSeElige) {
    QTemporaryDir dir;
    zv::prueba::instalar_contexto_prueba();
    zv::ctx().carpeta_programa = dir.path();
    {
        frm_conexiones_lista vacia;
        vacia.init({});
        auto* salir = vacia.findChild<QPushButton*>("btnsalir");
        ASSERT_NE(salir, nullptr);
        // isHidden reads the button's own state, so the check does not depend on the window being
        // on screen.
        EXPECT_FALSE(salir->isHidden());
        vacia.elegir(nullptr);  // nothing chosen: nothing happens
        EXPECT_FALSE(vacia.cerrado());
        salir->click();
        EXPECT_TRUE(vacia.cerrado());
        EXPECT_EQ(vacia.retorno.entero(), 1);
    }
    // QFile does not create folders, so Soporte must exist before the file is opened.
    QDir(dir.path()).mkpath("Soporte");
    QFile f(dir.filePath("Soporte/SetEmpresa.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The last argument of linea marks the default. It is set on the second line, so a list that
    // merely selected its first row would fail below.
    f.write((conexion::FileConexion::linea("PRUEBAS", "MariaDB Unicode", "h", "b", "u", "c", 0) + "\r\n" +
             conexion::FileConexion::linea("PRODUCCION", "MariaDB Unicode", "h", "b", "u", "c", 1) + "\r\n")
                .toUtf8());
    f.close();
    frm_conexiones_lista lista;
    lista.init({});
    ASSERT_EQ(lista.lista()->count(), 2);
    EXPECT_EQ(lista.lista()->currentItem()->text(), "PRODUCCION");
    EXPECT_TRUE(lista.findChild<QPushButton*>("btnsalir")->isHidden());
}

// Six ticks leave the text and bar untouched; the seventh loads the parameters, and does so by
// putting a new object in the context, which is why the old one is kept for comparison.
TEST(Inicio, VentanaDeInicioCargaLosParametrosAlSeptimoTic) {
    zv::prueba::instalar_contexto_prueba();
    frm_iniciar f;
    f.init({});
    for (int i = 0; i < 6; ++i) f.tic();
    EXPECT_EQ(f.texto(), "");
    EXPECT_EQ(f.largo_barra(), 0);
    const auto antes = zv::ctx().oparametros;
    f.tic();
    EXPECT_EQ(f.texto(), "Cargando los parametros");
    EXPECT_EQ(f.largo_barra(), 400);
    EXPECT_NE(zv::ctx().oparametros, antes);
    f.set_valor(37.9);
    // The full bar is 400 long, so 37.9 percent is 151.6; the expected 151 shows that the fraction
    // is cut, not rounded.
    EXPECT_EQ(f.largo_barra(), 151);
}

}  // namespace
}  // namespace app::prueba

namespace app::prueba {
namespace {

TEST(Busqueda, ArchivoSinCarpetaEnElOrdenDeLasCarpetas) {
    QTemporaryDir dir;
    zv::prueba::instalar_contexto_prueba();
    zv::ctx().carpeta_programa = dir.path();
    QDir raiz(dir.path());
    raiz.mkpath("Graficos/Iconos");
    raiz.mkpath("Reportes");
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this lambda,
    // not the test. The file is closed when f goes out of scope.
    auto crear = [&](const QString& relativa) {
        QFile f(dir.filePath(relativa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    crear("Graficos/Iconos/uno.ico");
    crear("Reportes/uno.ico");
    crear("Reportes/rpt.frx");
    // The name exists in two folders and the one in Graficos/Iconos must win. Given with its
    // folder, as two lines below, the other copy is found, and the backslash is accepted as a
    // separator.
    EXPECT_EQ(buscar_archivo("uno.ico"), dir.filePath("Graficos/Iconos/uno.ico"));
    EXPECT_EQ(buscar_archivo(" RPT.FRX "), dir.filePath("Reportes/rpt.frx"));  // case-blind, as on the old platform
    EXPECT_EQ(buscar_archivo("Reportes\\uno.ico"), dir.filePath("Reportes/uno.ico"));
    EXPECT_EQ(buscar_archivo("falta.ico"), "");
}

}  // namespace
}  // namespace app::prueba

namespace app::prueba {
namespace {

// Every password box of the program's screens keeps the case typed and shows "*", and the
// other boxes of the login turn letters into capitals.
TEST(Claves, CajasDeClaveMuestranAsteriscos) {
    zv::prueba::instalar_contexto_prueba();
    frmacceso acceso;
    frm_cambia_clave_usuario cambio;
    frm_conexiones_datos datos;
    struct Caso {
        QWidget* pantalla;
        const char* caja;
        int largo;
    } casos[] = {{&acceso, "txtclave", 20},  {&cambio, "txtactual", 20}, {&cambio, "txtnueva", 20},
                 {&cambio, "txtrepite", 20}, {&datos, "txtclave", 59}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caja);
        auto* t = caso.pantalla->findChild<QLineEdit*>(caso.caja);
        ASSERT_NE(t, nullptr);
        // A disabled box ignores key events, so each one is enabled before typing, whatever state
        // its screen starts in.
        t->setEnabled(true);
        QTest::keyClicks(t, "Clave.9x");
        EXPECT_EQ(t->text(), "Clave.9x");
        // The typed text has eight characters, hence eight asterisks, while text() still returns
        // it as typed.
        EXPECT_EQ(t->displayText(), QString(8, QChar(u'*')));
        EXPECT_EQ(t->maxLength(), caso.largo);
    }
    auto* usuario = acceso.findChild<QLineEdit*>("txtusuario");
    ASSERT_NE(usuario, nullptr);
    QTest::keyClicks(usuario, "cajero");
    EXPECT_EQ(usuario->text(), "CAJERO");
}

}  // namespace
}  // namespace app::prueba
