// The parameter editors offscreen against the test database: what each one shows, which codes a
// save writes (only those the user changed, so that another workstation's change made meanwhile
// and a stored value a control cannot show both survive), their checks, messages and failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <map>

#include "admin/frm_parametros.h"
#include "admin/frm_parametros_parciales.h"
#include "admin/frm_parametros_sistema.h"
#include "admin_prueba.h"
#include "members/ctrs_personas.h"
#include "prueba_servicios.h"
#include "ui/dialogos_archivo.h"
#include "zentavo/parametros.h"

namespace {

using zv::Decimal;
using zv::Valor;

// The result is dereferenced unchecked, so the text must be a valid number. Meant for literals in
// these tests.
Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }
// This workstation's parameters object as it stands now.
const procedimientos::Parametros& param() { return *zv::ctx().oparametros; }

// The stored value of every code.
using Valores = std::map<QString, QString>;

class Editores : public admin::prueba::BaseAdmin {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        // Each concept has a part: 0004 and 0009 are active incomes, 0023 is an expense, 0039 is
        // an income used for rounding, and 0099 is inactive, so the lists do not offer it.
        sentencia(
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, egreso, estado) VALUES "
            "('0004', 'ALQUILER DE PUESTO', 'ALQUILER', 1, 0, 1), "
            "('0009', 'APORTACION MENSUAL', 'APORTACION', 1, 0, 1), "
            "('0023', 'DEVOLUCION DE GARANTIA', 'DEV. GARANTIA', 0, 1, 1), "
            "('0039', 'REDONDEO', 'REDONDEO', 1, 0, 1), "
            "('0099', 'CUOTA ANTIGUA', 'ANTIGUA', 1, 0, 0)");
        // Two members, so that the two officer codes can hold different people and a swap between
        // them would be noticed.
        sentencia(
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, id_estado) VALUES "
            "('S0000001', '10293847', 'HUAMAN', 'CONDORI', 'JUSTINA', 1, '01'), "
            "('S0000002', '20394857', 'QUISPE', 'TICONA', 'MARCELINO', 1, '01')");
        sentencia(
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, estado) VALUES "
            "('005', 'RECIBO DE EGRESO', 1, 1)");
        // Codes grow by two digits per level: 08, 0801, 080108. The blanks around WANCHAQ are
        // deliberate, as the editor is expected to show and store the name without them.
        sentencia(
            "INSERT INTO gen_ubigeo (Tipo, Id_Ubigeo, Descripcion) VALUES "
            "('DP', '15', 'LIMA'), ('PV', '1501', 'LIMA'), ('DT', '150101', 'LIMA'), "
            "('DP', '08', 'CUSCO'), ('PV', '0801', 'CUSCO'), ('DT', '080108', ' WANCHAQ ')");
        // Every code an editor shows holds a value it can show.
        const char* const valores[][2] = {
            {"GEN01", "20123456789"}, {"GEN02", "COOPERATIVA PRUEBA"}, {"GEN03", "AV. UNO 100"},
            {"GEN04", "JR. DOS 200"}, {"GEN05", "PRESIDENTE"}, {"GEN06", "40123456"},
            {"GEN07", "JUAN PEREZ"}, {"GEN08", "ASIENTO A1"}, {"GEN09", "PARTIDA 11"},
            {"GEN10", "4"}, {"GEN12", "MERCADO"}, {"GEN13", "150101"},
            {"GEN14", "LIMA"}, {"GEN15", "LIMA"}, {"GEN16", "LIMA"},
            {"CJA16", "5.00"}, {"CJA19", "10"}, {"CJA20", "005"}, {"CJA21", "700.00"},
            {"CJA26", "8"}, {"CJA32", "2"}, {"CJA39", "0039"}, {"SET01", "2"}, {"SET05", "18"},
            {"CRD01", "3000.00"}, {"CRD02", "S0000001"}, {"CRD03", "S0000002"}, {"CRD05", "1.5"},
            {"CRD07", "500.00"}, {"CRD08", "1500.00"}, {"CTB01", "0009"}, {"CTB02", "V"},
            {"FAC01", "0101"}, {"FAC02", "0000"}, {"FAC03", "PEN"}, {"FAC04", "2.1"}, {"FAC05", "2.0"},
            {"FAC06", "C:\\SFS\\DATA\\"}, {"FAC07", "ZZ"}, {"FAC08", "1000"},
            {"FAC09", "C:\\SFS\\bd\\BDFacturador.db"}, {"FAC10", "C:\\SFS\\"},
        };
        // poner only updates, so a code without a row stays absent instead of being created.
        for (const auto& v : valores) poner(v[0], QString::fromUtf8(v[1]));
        // The concept codes: income ones an active income concept, expense ones an expense concept.
        sentencia(
            "UPDATE prg_parametros SET valor_parametro = '0009' WHERE id_parametro IN ("
            "'CJA01','CJA02','CJA03','CJA04','CJA05','CJA06','CJA08','CJA09','CJA10','CJA11','CJA12','CJA13',"
            "'CJA14','CJA15','CJA17','CJA28','CJA29','CJA30','CJA31','CJA33','CJA35')");
        sentencia(
            "UPDATE prg_parametros SET valor_parametro = '0023' WHERE id_parametro IN ("
            "'CJA23','CJA25','CJA36','CJA37','CJA38','CDR06')");
    }
    // The parameters object is built after the base has set up the database and is replaced for
    // each test. A change made to it in memory therefore does not reach the next test.
    void SetUp() override {
        BaseAdmin::SetUp();
        dialogos_ = std::make_shared<ui::DialogosGuion>();
        ui::instalar_dialogos(dialogos_);
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    }
    void TearDown() override { ui::instalar_dialogos(nullptr); }

    static void poner(const QString& codigo, const QString& valor) {
        sentencia("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = ?", {Valor(valor), Valor(codigo)});
    }
    // Asks the server directly, so a value that changed only in this workstation's object does not
    // show here.
    static QString guardado(const QString& codigo) {
        return leer("SELECT valor_parametro FROM prg_parametros WHERE id_parametro = ?", {Valor(codigo)}).texto();
    }
    static Valores todos() {
        conexion::Ambito a;
        Valores r;
        const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT id_parametro, valor_parametro FROM prg_parametros"));
        // The test on c sits in the loop condition, so a failed read gives an empty map instead of
        // a crash.
        for (int i = 0; c && i < c->num_filas(); ++i) r[c->valor(i, 0).texto()] = c->valor(i, 1).texto();
        return r;
    }
    // Another workstation saves a value on its own connection.
    static void otra_estacion(const QString& codigo, const QString& valor) {
        bool disponible = false;
        // The server's address and login are read again to open a connection apart from the
        // context's own. The change then arrives as it would from another machine, without
        // touching this workstation's object.
        const zv::prueba::Servidor s = zv::prueba::leer_servidor(&disponible);
        ASSERT_TRUE(disponible);
        auto cn = conexion::MySql::desde_valores(QStringLiteral("ESTACION02"), QStringLiteral("MariaDB Unicode"), s.host,
                                                 zv::ctx().oconexion->base_datos(), s.usuario, s.clave,
                                                 QStringLiteral("Port=") + s.puerto);
        // The procedure must report one row. A failed ASSERT here leaves this helper but not the
        // test that called it.
        ASSERT_EQ(zv::prueba::llamar(*cn, QStringLiteral("seg_actualizar_valor_parametro"), {Valor(codigo), Valor(valor)}),
                  1);
    }
    static QStringList avisos() {
        // If the context holds another kind of notice object the cast gives null, and the list
        // comes back empty.
        auto* a = dynamic_cast<zv::AvisosRegistro*>(zv::ctx().avisos.get());
        return a ? a->avisos : QStringList();
    }
    static void pulsar(QWidget& pantalla, const char* boton) {
        auto* b = pantalla.findChild<QPushButton*>(QString::fromLatin1(boton));
        // Finds the button by its object name. If it is missing the helper stops before the click,
        // though the calling test goes on.
        ASSERT_NE(b, nullptr);
        b->click();
    }
    // Gives the control's widget as the type the test expects. A wrong type is reported and null
    // returned, so a caller that uses the result at once must name the real class.
    template <class W>
    static W* de(const admin::Control& c) {
        auto* w = dynamic_cast<W*>(c.widget);
        EXPECT_NE(w, nullptr);
        return w;
    }
    std::shared_ptr<ui::DialogosGuion> dialogos_;
};

// ---------------------------------------------------------------- seven pages

TEST_F(Editores, LasSietePaginasGrabanSoloLoQueCambioYLaEstacionTomaElValorEnseguida) {
    // Run with and without a change by the user. Even with nothing to write, the save must
    // succeed, reload the parameters, give its message and close.
    for (const bool cambia : {true, false}) {
        SCOPED_TRACE(cambia ? "cambia set05" : "sin cambios");
        // Puts the database back between rounds: the first leaves SET05 at 16.5, while the second
        // expects 18. The object is rebuilt afterwards so that it matches.
        reponer_estado();
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
        msg().limpiar();
        admin::frm_parametros_sistema f;
        ASSERT_TRUE(f.init({}));
        EXPECT_EQ(f.pgfparametros->count(), 7);
        EXPECT_TRUE(f.codigos_cambiados().isEmpty());
        // Taken before the other station writes, which is why CJA09 is left out of the comparison
        // below.
        const Valores antes = todos();
        // Comes after init, so the form still shows the old concept 0009. Writing every control
        // back would undo the 0004 saved here.
        otra_estacion(QStringLiteral("CJA09"), QStringLiteral("0004"));
        if (cambia) de<ui::txtnumdec>(f.control(QStringLiteral("set05")))->set_valor(dec("16.5"));
        EXPECT_EQ(f.codigos_cambiados(), cambia ? QStringList{"set05"} : QStringList{});

        EXPECT_TRUE(f.grabar_parametros());
        Valores despues = todos();
        EXPECT_EQ(despues["CJA09"], "0004");
        // Compared as numbers, because the stored text may carry extra decimals.
        EXPECT_EQ(Decimal::prefijo_numerico(despues["SET05"]), cambia ? dec("16.5") : dec("18"));
        // Goes through the whole table, including codes that have no control, so a write to the
        // wrong code would be found.
        for (const auto& [codigo, valor] : antes) {
            if (codigo != "CJA09" && codigo != "SET05") {
                EXPECT_EQ(despues[codigo], valor) << codigo.toStdString();
            }
        }
        // The workstation works with the new values at once.
        EXPECT_EQ(param().numero(QStringLiteral("set05")), cambia ? dec("16.5") : dec("18"));
        // This station did not write CJA09, so finding 0004 here shows that the save reloads the
        // parameters from the server instead of copying its own controls.
        EXPECT_EQ(param().texto(QStringLiteral("cja09")), "0004");
        EXPECT_EQ(msg().textos(), QStringList{"Parametros Grabados Satisfactoriamente"});
        EXPECT_EQ(avisos().front(), "Actualizado Parametros del Sistema");
        EXPECT_EQ(avisos().back(), "Parametros Grabados Satisfactoriamente");
        EXPECT_TRUE(f.cerrado());
    }
}

// Two values are changed in memory only. Seeing them on screen proves that the form fills its
// controls from the object, while the rows still hold the seeded values.
TEST_F(Editores, LasSietePaginasMuestranLosValoresDeLaEstacion) {
    // The workstation's object, not the rows just read.
    zv::ctx().oparametros->set(QStringLiteral("gen02"), Valor(QStringLiteral("RAZON CARGADA")));
    zv::ctx().oparametros->set(QStringLiteral("crd05"), Valor(dec("2.75")));
    admin::frm_parametros_sistema f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Parametros del Sistema");
    EXPECT_FALSE(f.isModal());
    EXPECT_TRUE(f.sin_cierre());
    EXPECT_EQ(de<ui::txt>(f.control(QStringLiteral("gen02")))->text(), "RAZON CARGADA");
    // 2.75 is exact in binary, so comparing the double with equality is sound.
    EXPECT_EQ(de<QDoubleSpinBox>(f.control(QStringLiteral("crd05")))->value(), 2.75);
    EXPECT_EQ(de<QDoubleSpinBox>(f.control(QStringLiteral("crd05")))->singleStep(), 0.01);
    EXPECT_EQ(de<ui::txtnumdec>(f.control(QStringLiteral("crd01")))->mascara(), "99,999.99");
    // Shown as given names followed by the two surnames, although the table keeps the surnames
    // first.
    EXPECT_EQ(de<members::cntobtpersona>(f.control(QStringLiteral("crd02")))->txtNombres->text(),
              "JUSTINA HUAMAN CONDORI");
    EXPECT_EQ(de<ui::cmb>(f.control(QStringLiteral("cja20")))->texto_mostrado(), "RECIBO DE EGRESO");
    EXPECT_EQ(de<ui::cmb>(f.control(QStringLiteral("ctb02")))->texto_mostrado(), "VENTA");
    EXPECT_EQ(de<QSpinBox>(f.control(QStringLiteral("gen10")))->minimum(), 0);
    EXPECT_EQ(de<QSpinBox>(f.control(QStringLiteral("gen10")))->maximum(), 9);
    // Every page code has a row here, so every one is in use, in the listing's order.
    const QStringList uso = f.codigos_en_uso();
    // Depends on the rows of prg_parametros and on the form's controls, so a code added to the
    // editor changes this count.
    EXPECT_EQ(uso.size(), 63);
    EXPECT_EQ(uso.front(), "cdr06");
    EXPECT_EQ(uso.back(), "set05");
}

// Two counters carry the same label text, so the test ties each one to its code by its position on
// the page.
TEST_F(Editores, LosDosContadoresDeMt3EscribenCja19YCja26) {
    admin::frm_parametros_sistema f;
    ASSERT_TRUE(f.init({}));
    std::vector<QSpinBox*> contadores;
    for (QLabel* l : f.findChildren<QLabel*>()) {
        // The label leads to its counter through the buddy link. With no buddy of that type a null
        // would be added.
        if (l->text() == QStringLiteral("MT3 a asignar por medidor de agua no funcional"))
            contadores.push_back(qobject_cast<QSpinBox*>(l->buddy()));
    }
    ASSERT_EQ(contadores.size(), 2u);
    // In the order they stand on the page.
    if (contadores[0]->y() > contadores[1]->y()) std::swap(contadores[0], contadores[1]);
    // Two different numbers, so crossed wiring would show: the upper counter's 3 belongs in CJA19
    // and the lower one's 7 in CJA26.
    contadores[0]->setValue(3);
    contadores[1]->setValue(7);
    EXPECT_TRUE(f.grabar_parametros());
    EXPECT_EQ(Decimal::prefijo_numerico(guardado("CJA19")), dec("3"));
    EXPECT_EQ(Decimal::prefijo_numerico(guardado("CJA26")), dec("7"));
}

// Breaks the save half way. What was written before the failure stays written, the form stays
// open, and the second attempt has only the rest to do.
TEST_F(Editores, UnaEscrituraFallidaDetieneElGrabadoYUnReintentoEscribeLoQueFalta) {
    admin::frm_parametros_sistema f;
    ASSERT_TRUE(f.init({}));
    // Keeps the current object, so that a replacement can be told from an object still in use.
    const auto objeto = zv::ctx().oparametros;
    de<ui::txt>(f.control(QStringLiteral("gen02")))->setText(QStringLiteral("NUEVA RAZON"));
    de<ui::txtnumdec>(f.control(QStringLiteral("set05")))->set_valor(dec("16"));
    // With its row gone, writing SET05 fails. GEN02 is written before it, so the test sees one
    // success followed by one failure.
    ASSERT_EQ(sentencia("DELETE FROM prg_parametros WHERE id_parametro = 'SET05'"), 1);

    EXPECT_FALSE(f.grabar_parametros());
    const QStringList textos = msg().textos();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].startsWith("No se ha podido ejecuta el comando"));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("El parámetro indicado no existe")));
    EXPECT_EQ(textos[1], "No se Grabo un paramatro");
    EXPECT_EQ(guardado("GEN02"), "NUEVA RAZON");
    // A save that stops does not reload the parameters: the object is the same one and still holds
    // the old name, although the row already has the new one.
    EXPECT_EQ(zv::ctx().oparametros, objeto);
    EXPECT_EQ(objeto->texto(QStringLiteral("gen02")), "COOPERATIVA PRUEBA");
    EXPECT_FALSE(f.cerrado());

    // The row is back: the second press writes only what was not written.
    sentencia("INSERT INTO prg_parametros (id_parametro, titulo_parametro, valor_parametro, tipo_dato, grupo) "
              "VALUES ('SET05', 'Porcentaje de IGV', '18', 'N', 'SET')");
    // GEN02 is no longer listed, which shows that the form moves its reference value forward as
    // each code is written, not at the end.
    EXPECT_EQ(f.codigos_cambiados(), QStringList{"set05"});
    EXPECT_TRUE(f.grabar_parametros());
    EXPECT_EQ(Decimal::prefijo_numerico(guardado("SET05")), dec("16"));
    EXPECT_TRUE(f.cerrado());
}

// Three path buttons on one form: a database file, a folder, and a folder dialog that is
// cancelled. The boxes are read-only, so the buttons are the way to change them.
TEST_F(Editores, LosBotonesDeRutaPreguntanYUnaCancelacionVaciaLaCaja) {
    struct Caso {
        const char* codigo;
        const char* respuesta;  // "" cancels
        bool carpeta;
        const char* titulo;
        QString en_la_caja;
    };
    // A chosen folder is stored with a closing separator, which depends on the platform: /srv/Sfs
    // becomes /srv/Sfs/ on Linux.
    const QString sep = QDir::separator();
    // FAC06 starts with a stored folder, so the empty text expected for it proves that cancelling
    // clears the box and does not merely leave it untouched.
    const Caso casos[] = {
        {"fac09", "/srv/Sfs/bd/BDFacturador.db", false, "Seleccione Archivo de Base de Datos",
         QStringLiteral("/srv/Sfs/bd/BDFacturador.db")},
        {"fac10", "/srv/Sfs", true, "Seleccione donde se instalo el Facturador Sunat", QStringLiteral("/srv/Sfs") + sep},
        {"fac06", "", true, "Seleccione donde se crearán los archivos de Facturación", QString()},
    };
    admin::frm_parametros_sistema f;
    ASSERT_TRUE(f.init({}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Clears the earlier requests, so that the single one expected below belongs to this
        // button.
        dialogos_->limpiar();
        dialogos_->responder(QString::fromLatin1(c.respuesta));
        const QString codigo = QString::fromLatin1(c.codigo);
        // Buttons and boxes are found by name, btn or txt followed by the code, so renaming either
        // breaks this lookup.
        auto* boton = f.findChild<QPushButton*>(QStringLiteral("btn") + codigo);
        ASSERT_NE(boton, nullptr);
        boton->click();
        ASSERT_EQ(dialogos_->pedidos().size(), 1u);
        const ui::PedidoDialogo& p = dialogos_->pedidos().front();
        EXPECT_EQ(p.carpeta, c.carpeta);
        EXPECT_EQ(p.titulo, QString::fromUtf8(c.titulo));
        if (c.carpeta) {
            EXPECT_EQ(p.texto, "Seleccione Carpeta");
            EXPECT_FALSE(p.inicio.isEmpty());
        } else {
            EXPECT_EQ(p.extension, "db");
            EXPECT_EQ(p.boton, "Seleccione");
            EXPECT_EQ(p.texto, "Base Datos ");
        }
        auto* caja = f.findChild<ui::txt*>(QStringLiteral("txt") + codigo);
        ASSERT_NE(caja, nullptr);
        EXPECT_TRUE(caja->isReadOnly());
        EXPECT_EQ(caja->text(), c.en_la_caja);
    }
    EXPECT_TRUE(f.grabar_parametros());
    // One save writes the three boxes, the emptied one included, so clearing a path counts as a
    // change.
    for (const Caso& c : casos) EXPECT_EQ(guardado(QString::fromLatin1(c.codigo).toUpper()), c.en_la_caja);
}

// ---------------------------------------------------------------- every editor of a concept

TEST_F(Editores, UnConceptoQueLaListaNoOfreceConservaSuValor) {
    struct Caso {
        const char* pantalla;
        const char* codigo;
        const char* valor;
        const char* boton;
    };
    const Caso casos[] = {
        {"frm_parametros_sistema", "cja09", "0099", "btngrabar"},  // inactive
        {"frm_parametros_sistema", "cja39", "0039", "btngrabar"},  // an income concept on an expense list
        {"frm_parametros", "cja09", "0099", "btnactualizar"},
        {"frm_parconcepauto", "cja09", "0099", "btnactualizar"},
        {"frm_parconcepauto", "cja23", "0099", "btnactualizar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + c.codigo);
        reponer_estado();
        const QString codigo = QString::fromLatin1(c.codigo);
        // The row is changed before the object is rebuilt, so editors that read from either source
        // start with the same value.
        poner(codigo.toUpper(), QString::fromLatin1(c.valor));
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
        msg().limpiar();
        std::unique_ptr<ui::form_base> f;
        // Points into the form, so it can be used only while f holds that form.
        const admin::Control* control = nullptr;
        // Each editor has its own control method and the common base is used here only as a
        // holder, so the control is fetched while the concrete type is still known.
        if (QLatin1String(c.pantalla) == QLatin1String("frm_parametros_sistema")) {
            auto* p = new admin::frm_parametros_sistema;
            f.reset(p);
            ASSERT_TRUE(f->init({}));
            control = &p->control(codigo);
        } else if (QLatin1String(c.pantalla) == QLatin1String("frm_parametros")) {
            auto* p = new admin::frm_parametros;
            f.reset(p);
            ASSERT_TRUE(f->init({}));
            control = &p->control(codigo);
        } else {
            auto* p = new admin::frm_parconcepauto;
            f.reset(p);
            ASSERT_TRUE(f->init({}));
            control = &p->control(codigo);
        }
        // Makes sure that the case is the intended one: the control does read as empty before the
        // button is pressed.
        EXPECT_EQ(control->leer().texto(), "");
        pulsar(*f, c.boton);
        EXPECT_TRUE(f->cerrado());
        EXPECT_EQ(guardado(codigo.toUpper()), QString::fromLatin1(c.valor));
    }
}

// ---------------------------------------------------------------- single page

TEST_F(Editores, LaPaginaUnicaLeeDelServidorYEscribeSusAnchosEnSuOrden) {
    // The workstation still holds older values.
    zv::ctx().oparametros->set(QStringLiteral("cja16"), Valor(dec("3")));
    zv::ctx().oparametros->set(QStringLiteral("gen02"), Valor(QStringLiteral("RAZON VIEJA")));
    // Three sources are told apart for CJA16: 3 in memory, 7.5 in the row now, and 5.00 from the
    // seed.
    poner(QStringLiteral("CJA16"), QStringLiteral("7.5"));
    admin::frm_parametros f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configuración de Parametros del Sistema"));
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(de<ui::txtnumdec>(f.control(QStringLiteral("cja16")))->valor(), dec("7.5"));
    EXPECT_EQ(de<ui::txt>(f.control(QStringLiteral("gen02")))->text(), "COOPERATIVA PRUEBA");

    struct Caso {
        const char* codigo;
        std::function<void(const admin::Control&)> cambiar;
        const char* guardado;
    };
    // Returns an action for later use. It keeps just the pointer to the text, which is fine for
    // the literals passed here.
    auto numero = [](const char* v) {
        return [v](const admin::Control& c) { de<ui::txtnumdec>(c)->set_valor(dec(v)); };
    };
    auto contador = [](int v) { return [v](const admin::Control& c) { de<QSpinBox>(c)->setValue(v); }; };
    // Listed in the order in which the editor writes. The last text is the exact form stored: 5
    // becomes 5.000000, 16 becomes 16.00, and the counter's 3 for CJA32 becomes 3.00. The name
    // loses its outer blanks.
    const Caso casos[] = {
        {"gen02", [](const admin::Control& c) { de<ui::txt>(c)->setText(QStringLiteral("  NUEVA RAZON ")); },
         "NUEVA RAZON"},
        {"cja16", numero("5"), "5.000000"},
        {"cja21", numero("1234.5"), "1234.500000"},
        {"set05", numero("16"), "16.00"},
        {"gen10", contador(7), "7"},
        {"cja19", numero("12"), "12"},
        {"cja32", contador(3), "3.00"},
    };
    for (const Caso& c : casos) c.cambiar(f.control(QString::fromLatin1(c.codigo)));
    EXPECT_TRUE(f.grabar());
    for (const Caso& c : casos) EXPECT_EQ(guardado(QString::fromLatin1(c.codigo).toUpper()), c.guardado) << c.codigo;
    const QString pre = QStringLiteral("Actualizando Parametros del Sistema: ");
    // One notice per changed code, in the same order as the cases above, between an opening and a
    // closing one. A code that was not touched would add a line and fail the comparison.
    EXPECT_EQ(avisos(), (QStringList{"Actualizando Parametros del Sistema", pre + "Razón Social",
                                     pre + "Monto Mínimo de Cobro", pre + "Monto Máximo de pago sin comprobante",
                                     pre + "Valor Porcentual del I.G.V.", pre + "Factor de Puestos ",
                                     pre + "MT3 por Medidor de Agua no Funcional ",
                                     pre + "Porcentaje de Recargo por pago a destiempo",
                                     "Actualizando los Valores de los Parametros del Sistema"}));
    EXPECT_EQ(msg().textos(), QStringList{"Parametros del Sistema Actualizados"});
    EXPECT_TRUE(f.cerrado());
    // Six decimals read back as the same number.
    EXPECT_EQ(param().numero(QStringLiteral("cja16")), dec("5"));
}

TEST_F(Editores, LaPaginaUnicaTomaRecargoYPuestosDeUnoANueveYSuCierreNoGraba) {
    // 0 lies below the counter's range of 1 to 9, so the control cannot show what is stored.
    poner(QStringLiteral("CJA32"), QStringLiteral("0"));
    admin::frm_parametros f;
    ASSERT_TRUE(f.init({}));
    for (const char* codigo : {"cja32", "gen10"}) {
        SCOPED_TRACE(codigo);
        QSpinBox* s = de<QSpinBox>(f.control(QString::fromLatin1(codigo)));
        // A QSpinBox brings a value outside its range to the nearest limit: 0 becomes 1 and 10
        // becomes 9.
        s->setValue(0);
        EXPECT_EQ(s->value(), 1);
        s->setValue(10);
        EXPECT_EQ(s->value(), 9);
    }
    de<ui::txt>(f.control(QStringLiteral("gen02")))->setText(QStringLiteral("OTRA"));
    // Closing drops the edited name and both moved counters. CJA32 keeps its 0 even though the
    // screen could not show it.
    f.reject();
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(guardado("GEN02"), "COOPERATIVA PRUEBA");
    EXPECT_EQ(guardado("CJA32"), "0");
    EXPECT_EQ(guardado("GEN10"), "4");
    EXPECT_TRUE(msg().textos().isEmpty());
}

// ---------------------------------------------------------------- officers

TEST_F(Editores, CargosRechazaEnSuOrdenYGrabaConTodoCompleto) {
    // The editor's six codes are emptied in the rows, and the object is rebuilt afterwards, so the
    // form opens with nothing filled in.
    for (const char* c : {"CRD02", "CRD03", "GEN05", "GEN06", "GEN07", "GEN08"}) poner(c, QString());
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    admin::frm_parcargos f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Parametros de Cargos y Nombramientos");
    // Builds an action that loads a member into the control of a code. It refers to f, so it must
    // not outlive the form.
    auto persona = [&f](const char* codigo, const char* id) {
        return [&f, codigo, id] {
            de<members::cntobtpersona>(f.control(QString::fromLatin1(codigo)))->cargar_datos(QString::fromLatin1(id));
        };
    };
    auto texto = [&f](const char* codigo, const char* t) {
        return [&f, codigo, t] { de<ui::txt>(f.control(QString::fromLatin1(codigo)))->setText(QString::fromUtf8(t)); };
    };
    struct Paso {
        std::function<void()> antes;
        const char* mensaje;
    };
    // The steps build on each other: each fills one more field and presses the button, so the
    // complaint moves on to the next missing field. Six fields give six refusals, and the seventh
    // press saves.
    const Paso pasos[] = {
        {[] {}, "Seleccione al Presidente del Concejo Administrativo"},
        {persona("crd02", "S0000001"), "Seleccione al Presidente del Comite de Asistencia y Previsión Social"},
        {persona("crd03", "S0000002"), "Ingrese Cargo del Representante Legal"},
        {texto("gen05", "PRESIDENTE"), "Ingrese DNI del Representante Legal"},
        {texto("gen06", "40123456"), "Ingrese Nombres y Apellidos de Representante Legal"},
        {texto("gen07", "JUAN PEREZ"), "Asiento  Nombramiento Registros Públicos"},
        {texto("gen08", "ASIENTO 12"), "Parametros de Cargos y Nombramiento Actualizados"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje);
        msg().limpiar();
        p.antes();
        pulsar(f, "btnactualizar");
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(p.mensaje)});
        // While the form is open nothing may be stored. CRD02 shows it best, as its control is
        // filled from the second step on.
        if (!f.cerrado()) {
            EXPECT_EQ(guardado("CRD02"), "");
        }
    }
    EXPECT_TRUE(f.cerrado());
    const char* const esperados[][2] = {{"CRD02", "S0000001"}, {"CRD03", "S0000002"}, {"GEN05", "PRESIDENTE"},
                                        {"GEN06", "40123456"}, {"GEN07", "JUAN PEREZ"}, {"GEN08", "ASIENTO 12"}};
    for (const auto& e : esperados) EXPECT_EQ(guardado(e[0]), e[1]) << e[0];
    // The object also has the new officer, so the save reloaded the parameters.
    EXPECT_EQ(param().texto(QStringLiteral("crd02")), "S0000001");
}

// ---------------------------------------------------------------- company data

TEST_F(Editores, DatosGeneralesPideRucYResuelveElUbigeo) {
    {
        admin::frm_pargenerales f;
        ASSERT_TRUE(f.init({}));
        EXPECT_EQ(f.windowTitle(), "Parametros Datos Genearles");
        f.caja(QStringLiteral("gen01"))->clear();
        pulsar(f, "btnactualizar");
        EXPECT_EQ(msg().textos(), QStringList{"Ingrese Ruc"});
        EXPECT_FALSE(f.cerrado());
        EXPECT_EQ(guardado("GEN01"), "20123456789");
    }
    struct Caso {
        const char* codigo;
        const char* departamento;
        const char* provincia;
        const char* distrito;
        const char* mensaje;  // "" saved
    };
    // 080108 finds its three levels. 08010 has only five digits and finds none, not even CUSCO.
    // 080199 finds the first two but no district, and a missing district is enough to refuse the
    // save.
    const Caso casos[] = {
        {"080108", "CUSCO", "CUSCO", "WANCHAQ", ""},
        {"08010", "", "", "", "Ingrese Ubigeo"},
        {"080199", "CUSCO", "CUSCO", "", "Ingrese Ubigeo"},
        {"", "", "", "", "Ingrese Ubigeo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The first case saves CUSCO, so the rows must be put back before the next form opens and
        // expects LIMA.
        reponer_estado();
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
        msg().limpiar();
        admin::frm_pargenerales f;
        ASSERT_TRUE(f.init({}));
        EXPECT_EQ(f.caja(QStringLiteral("gen14"))->text(), "LIMA");
        auto* ubigeo = dynamic_cast<members::txtvalida*>(f.caja(QStringLiteral("gen13")));
        ASSERT_NE(ubigeo, nullptr);
        ubigeo->setText(QString::fromLatin1(c.codigo));
        // Called directly, since an offscreen test moves no focus. It returns true for the unknown
        // codes as well: leaving the box is allowed and the refusal comes with the save.
        ASSERT_TRUE(ubigeo->validar());  // the box's leaving step
        EXPECT_EQ(f.caja(QStringLiteral("gen14"))->text(), c.departamento);
        EXPECT_EQ(f.caja(QStringLiteral("gen15"))->text(), c.provincia);
        EXPECT_EQ(f.caja(QStringLiteral("gen16"))->text(), c.distrito);
        pulsar(f, "btnactualizar");
        if (*c.mensaje) {
            EXPECT_EQ(msg().textos(), QStringList{c.mensaje});
            EXPECT_FALSE(f.cerrado());
            // After a refusal neither the code nor the names may have been written, so the old
            // location stays complete.
            EXPECT_EQ(guardado("GEN13"), "150101");
            EXPECT_EQ(guardado("GEN16"), "LIMA");
        } else {
            EXPECT_TRUE(msg().textos().isEmpty());
            EXPECT_TRUE(f.cerrado());
            EXPECT_EQ(guardado("GEN13"), c.codigo);
            EXPECT_EQ(guardado("GEN14"), c.departamento);
            EXPECT_EQ(guardado("GEN15"), c.provincia);
            // The stored district has no outer blanks, although the row in gen_ubigeo has them.
            EXPECT_EQ(guardado("GEN16"), c.distrito);
            EXPECT_EQ(param().texto(QStringLiteral("gen16")), c.distrito);
        }
    }
}

// If the names of the previous code stayed after a failed read, 080108 could be saved next to
// LIMA. They must be cleared, which in turn blocks the save.
TEST_F(Editores, UnaLecturaFallidaDelUbigeoNoDejaNombresDeOtroCodigo) {
    admin::frm_pargenerales f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.caja(QStringLiteral("gen16"))->text(), "LIMA");
    // Renaming the table makes the read fail on the server. The expected 0 is the number of rows
    // such a statement touches, while -1 would mean failure.
    ASSERT_EQ(sentencia("RENAME TABLE gen_ubigeo TO gen_ubigeo_aparte"), 0);
    f.caja(QStringLiteral("gen13"))->setText(QStringLiteral("080108"));
    f.resolver_ubigeo();
    // Put back before the checks, so that the database is whole again whatever they find.
    sentencia("RENAME TABLE gen_ubigeo_aparte TO gen_ubigeo");
    EXPECT_FALSE(msg().textos().isEmpty());
    for (const char* c : {"gen14", "gen15", "gen16"}) EXPECT_EQ(f.caja(QString::fromLatin1(c))->text(), "") << c;
    msg().limpiar();
    // The table is readable again, but the names are still empty, so the save refuses and the row
    // keeps 150101.
    pulsar(f, "btnactualizar");
    EXPECT_EQ(msg().textos(), QStringList{"Ingrese Ubigeo"});
    EXPECT_EQ(guardado("GEN13"), "150101");
}

// ---------------------------------------------------------------- automatic-charge concepts

TEST_F(Editores, ConceptosAutomaticosAvisaPorCadaListaVaciaYLasConserva) {
    // Two ways for a list to end up empty: a concept that exists but is inactive, and a code that
    // matches no concept.
    poner(QStringLiteral("CJA04"), QStringLiteral("0099"));  // inactive
    poner(QStringLiteral("CJA03"), QStringLiteral("0777"));  // no such concept
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    admin::frm_parconcepauto f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Conceptos de Cargos Automáticos"));
    // This editor does offer the income concept 0039 for CJA39, whereas the seven-page editor
    // leaves it blank.
    EXPECT_EQ(de<ui::cmb>(f.control(QStringLiteral("cja39")))->texto_mostrado(), "REDONDEO");
    de<ui::cmb>(f.control(QStringLiteral("cja09")))->set_value(QStringLiteral("0004"));
    de<QSpinBox>(f.control(QStringLiteral("gen10")))->setValue(6);
    pulsar(f, "btnactualizar");
    // One warning for each of the two empty lists, then the closing message. The warnings do not
    // stop the save: the two real changes are written and the two hidden values survive.
    EXPECT_EQ(msg().textos(), (QStringList{"Existe un Campo sin valor registrado", "Existe un Campo sin valor registrado",
                                           QStringLiteral("Parametros de Conceptos de Cargos Automáticos")}));
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(guardado("CJA04"), "0099");
    EXPECT_EQ(guardado("CJA03"), "0777");
    EXPECT_EQ(guardado("CJA09"), "0004");
    EXPECT_EQ(guardado("GEN10"), "6");
    EXPECT_EQ(param().texto(QStringLiteral("cja09")), "0004");
}

// ---------------------------------------------------------------- menu

TEST_F(Editores, LosCincoEditoresSeAbrenPorSuNombre) {
    for (const char* p : {"frm_parametros_sistema", "frm_parametros", "frm_pargenerales", "frm_parcargos",
                          "frm_parconcepauto"}) {
        EXPECT_TRUE(ui::existe_pantalla(QString::fromLatin1(p))) << p;
    }
    // A listing that cannot be read keeps the two full editors closed.
    ASSERT_EQ(sentencia("RENAME TABLE prg_parametros TO prg_parametros_aparte"), 0);
    // The results are kept and checked after the table has its name back, so a failed check cannot
    // leave the database without it.
    const ui::Apertura a = ui::abrir(QStringLiteral("frm_parametros_sistema"));
    const ui::Apertura b = ui::abrir(QStringLiteral("frm_parametros"));
    sentencia("RENAME TABLE prg_parametros_aparte TO prg_parametros");
    EXPECT_FALSE(a.abierta);
    EXPECT_FALSE(b.abierta);
}

}  // namespace
