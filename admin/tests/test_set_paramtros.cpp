// The parameter browser offscreen: which groups and rows each user sees, the group click, and a
// failed read that keeps the screen closed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "admin/frm_set_paramtros.h"
#include "admin_prueba.h"

namespace {

using admin::frm_set_paramtros;
using zv::Valor;

// Keeps the list's order, so comparing the result checks the sequence of the entries as well as
// their texts.
QStringList entradas(const ui::lst* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

// Runs the parameter browser for an ordinary user and for the maintenance user, who is named in an
// ini file. The suite marks the visible groups once; each test then gets its own temporary program
// folder and starts as CAJERO.
class Navegador : public admin::prueba::BaseAdmin {
protected:
    // Hides the base's static function of the same name, so that one has to be called explicitly.
    // The updates are made once and hold for the whole suite.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());  // the seeds below need its connection
        // Company data and general settings for everyone; CEM only for maintenance.
        sentencia("UPDATE prg_parametros SET Cambio_Usuario = CASE WHEN grupo IN ('GEN', 'SET') THEN 1 ELSE 0 END");
        // Blanks around the title and lower case inside it: the list must show it as PORCENTAJE DE
        // IGV.
        sentencia("UPDATE prg_parametros SET titulo_parametro = '  Porcentaje de igv ' WHERE id_parametro = 'SET05'");
    }
    void SetUp() override {
        BaseAdmin::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        zv::ctx().carpeta_programa = carpeta.path();
        usuario(QStringLiteral("CAJERO"));
    }
    // Puts a whole new record in the context. The id stays the same while the name varies, since
    // the maintenance user is recognised by name.
    void usuario(const QString& nombre) {
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), Valor(QStringLiteral("00002")));
        u->set(QStringLiteral("nombre_usuario"), Valor(nombre));
        zv::ctx().ouser = u;
    }
    // Can be called repeatedly: mkpath accepts an existing folder and WriteOnly truncates the old
    // file. The text reaches the disk when f is destroyed at the end, before the form reads it.
    void mantenimiento(const QString& nombre) {
        ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("Soporte")));
        QFile f(carpeta.filePath(QStringLiteral("Soporte/administracion.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[mantenimiento]\nusuario=%1\n").arg(nombre).toUtf8());
    }
    QTemporaryDir carpeta;
};

TEST_F(Navegador, UnUsuarioComunVeSoloLosGruposMarcados) {
    frm_set_paramtros f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Formulario Base");
    EXPECT_EQ(entradas(f.lstgrupo), (QStringList{"GEN", "SET"}));
    f.mostrar_grupo(QStringLiteral("SET"));
    EXPECT_EQ(entradas(f.lstparametros),
              (QStringList{"DECIMALES DE MONTOS", "PRIMER AÑO DEL TABLERO DE PERIODOS",
                           "PRIMER DÍA DEL MES PARA ALQUILER DE MESAS", "PORCENTAJE DE IGV"}));
    // Row 3 is the fourth entry; its value is the parameter id, not the text.
    f.lstparametros->setCurrentRow(3);
    EXPECT_EQ(f.lstparametros->value(), "SET05");
    // A second group replaces the first's entries.
    f.lstgrupo->setCurrentRow(0);
    // setCurrentRow does not emit itemClicked, so the click is sent by hand.
    emit f.lstgrupo->itemClicked(f.lstgrupo->item(0));
    EXPECT_EQ(f.lstparametros->count(), 15);
    EXPECT_EQ(f.lstparametros->item(0)->text(), "RUC DE LA COOPERATIVA");
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Navegador, ElUsuarioDeMantenimientoVeTodo) {
    struct Caso {
        const char* nombre;
        const char* ajuste;  // nullptr: no setting at all
        const char* usuario;
        bool todo;
    };
    // The last case matters because an empty setting equals an empty user name, and that match
    // must not open everything.
    const Caso casos[] = {
        {"el usuario configurado", "SOPORTE", "SOPORTE", true},
        {"comparado sin blancos", " SOPORTE ", "SOPORTE  ", true},
        {"otro usuario", "SOPORTE", "CAJERO", false},
        {"sin ajuste", nullptr, "SOPORTE", false},
        {"ajuste vacio", "", "", false},
    };
    const long long filas = leer("SELECT COUNT(*) FROM prg_parametros").entero();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Drops the previous case's file, or "sin ajuste" would still find a setting.
        QFile::remove(carpeta.filePath(QStringLiteral("Soporte/administracion.ini")));
        if (c.ajuste) mantenimiento(QString::fromLatin1(c.ajuste));
        usuario(QString::fromLatin1(c.usuario));
        frm_set_paramtros f;
        ASSERT_TRUE(f.init({}));
        // 19 is the 15 GEN rows plus the 4 SET rows.
        EXPECT_EQ(f.filas().num_filas(), c.todo ? filas : 19);
        EXPECT_EQ(f.lstgrupo->findItems(QStringLiteral("CEM"), Qt::MatchExactly).size(), c.todo ? 1 : 0);
    }
}

TEST_F(Navegador, UnaLecturaFallidaNoAbreLaPantalla) {
    ASSERT_EQ(sentencia("RENAME TABLE prg_parametros TO prg_parametros_aparte"), 0);
    const ui::Apertura a = ui::abrir(QStringLiteral("frm_set_paramtros"));
    // Renamed back before the checks, because the suite's tests share this table.
    sentencia("RENAME TABLE prg_parametros_aparte TO prg_parametros");
    EXPECT_FALSE(a.abierta);
    EXPECT_FALSE(msg().textos().isEmpty());
    EXPECT_EQ(leer("SELECT COUNT(*) FROM prg_parametros WHERE id_parametro = 'GEN01'").entero(), 1);
}

}  // namespace
