// The assembly register offscreen: the list's refusals, the editor's checks and what it stores,
// and a closed assembly staying closed whatever an edit writes back.
#include <gtest/gtest.h>

#include <QTest>

#include "members/frm_asambleas.h"
#include "members_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/gestor_bd.h"

namespace {

using members::frm_asamblea_listado;
using members::frm_regasamblea;
using zv::Valor;

// The seed stores no assembly, and the first two cases need gen_asamblea_cab empty when they run.
// The replies queued in guion act as the user, so the editor's own code runs while its lambda
// works the controls.
class Asambleas : public members::prueba::BasePantallas {
protected:
    // A column name cannot be a bound value, so col goes into the text while id stays a parameter.
    // An id with no row gives a null Valor.
    static Valor columna(const QString& id, const char* col) {
        return leer(QStringLiteral("SELECT %1 FROM gen_asamblea_cab WHERE id_asamblea = ?")
                        .arg(QString::fromLatin1(col)),
                    {id});
    }
    // Fills what every save needs; the case then changes one thing.
    static void llenar_valido(frm_regasamblea& f) {
        f.opttipo->set_value(1);
        QTest::keyClicks(f.txtdescripcion, "asamblea ordinaria");
        f.cntfecasamblea->mostrar_fecha(QDate(2026, 8, 15));
        f.txthoraasamble->setText("18:30");
        f.cntfeclimpago->mostrar_fecha(QDate(2026, 8, 10));
    }
};

// With no row to act on, each button must stop at its message before it opens a screen. Attendance
// and closing share one text, hence the repeated entry.
TEST_F(Asambleas, ConLaListaVaciaLosTresBotonesDeAccionRehusan) {
    frm_asamblea_listado l;
    ASSERT_TRUE(l.init({}));
    ASSERT_EQ(l.grdasambleas->cursor().num_filas(), 0);
    l.btnimprimir->click();
    l.btnasistencia->click();
    l.btncerrar->click();
    EXPECT_EQ(msg().textos(), (QStringList{"No se puede imprimir listado de la asamblea seleccionada",
                                           "No se puede modificar asistencia de la asamblea seleccionada",
                                           "No se puede modificar asistencia de la asamblea seleccionada"}));
    EXPECT_TRUE(guion->pantallas().isEmpty());

    // "Editar Registro" on the empty list opens the editor for a new assembly.
    guion->responder("frm_regasamblea", [](ui::form_base& p) {
        EXPECT_EQ(p.windowTitle(), "Registrar Asamblea");
        EXPECT_EQ(p.accion, "N");
        // Leaves as a user who gives up, so the editor returns without storing an assembly and the
        // next case still finds none.
        p.retorno = Valor("X");
        p.cerrar();
    });
    l.btneditar1->click();
    // The lambda's checks run only if the editor opens, so this line is what proves that the click
    // reached it.
    EXPECT_EQ(guion->pantallas(), QStringList{"frm_regasamblea"});
}

// Each case starts from a form that would save, spoils one thing and expects a single message,
// which ties that message to the spoiled field.
TEST_F(Asambleas, LasSeisComprobacionesEnOrdenYLaHoraFueraDeRango) {
    struct Caso {
        const char* nombre;
        std::function<void(frm_regasamblea&)> estropear;
        QStringList mensajes;
    };
    const std::vector<Caso> casos = {
        {"sin tipo", [](frm_regasamblea& f) { f.opttipo->set_value(0); }, {"Seleccione tipo de asamblea"}},
        {"sin titulo", [](frm_regasamblea& f) { f.txtdescripcion->clear(); },
         {"Ingrese Descripción y/o Titulo de la Asamblea"}},
        {"sin fecha", [](frm_regasamblea& f) { f.cntfecasamblea->set_value(std::nullopt); },
         {"Ingrese la fecha de la Asamblea"}},
        {"sin hora", [](frm_regasamblea& f) { f.txthoraasamble->clear(); }, {"Ingrese la hora de la asamblea"}},
        {"hora 25:10", [](frm_regasamblea& f) { f.txthoraasamble->setText("25:10"); },
         {"Hora fuera de rango (00:00 - 23:59)."}},
        {"minutos 61", [](frm_regasamblea& f) { f.txthoraasamble->setText("10:61"); },
         {"Hora fuera de rango (00:00 - 23:59)."}},
        {"obligatoria sin multa",
         [](frm_regasamblea& f) {
             // A real click runs the handler that enables the fine; no amount is entered, so the
             // save has to stop there.
             f.chkobligaasist->click();
             EXPECT_TRUE(f.txtmontomulta->isEnabled());
         },
         {"Debe de agregar un monto de multa"}},
        {"sin fecha limite", [](frm_regasamblea& f) { f.cntfeclimpago->set_value(std::nullopt); },
         {"Agregue la fecha limite del pagos para habilita"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The message log outlives the form, so without this a case would also see the texts of
        // the cases before it.
        msg().limpiar();
        frm_regasamblea f;
        ASSERT_TRUE(f.init({Valor()}));
        llenar_valido(f);
        c.estropear(f);
        f.btngrabar->click();
        EXPECT_EQ(msg().textos(), c.mensajes);
        EXPECT_TRUE(f.txtid_asamblea->text().isEmpty());  // nothing drawn, nothing written
    }
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_asamblea_cab").entero(), 0);
}

// Ticks the box, enters a fine and unticks it, then follows the value through to the stored row.
TEST_F(Asambleas, SinAsistenciaObligatoriaLaMultaSeGuardaEnCeroYSinPeriodoVacio) {
    guion->responder("frm_regasamblea", [](ui::form_base& p) {
        auto& f = static_cast<frm_regasamblea&>(p);
        EXPECT_FALSE(f.txtmontomulta->isEnabled());
        llenar_valido(f);
        f.chkobligaasist->click();
        // An amount has to be there before the box is unticked; otherwise a zero in the table
        // would not show that unticking clears it.
        f.txtmontomulta->set_valor(*zv::Decimal::desde_texto("15.00"));
        f.chkobligaasist->click();  // unticked again: the fine goes back to 0.00
        EXPECT_FALSE(f.txtmontomulta->isEnabled());
        f.btngrabar->click();
    });
    const Valor id = ui::abrir_pantalla("frm_regasamblea", {});
    ASSERT_FALSE(ui::es_x(id));
    EXPECT_EQ(msg().textos(), QStringList{"Datos de la Asamblea Grabado"});
    const QString i = id.texto();
    EXPECT_EQ(columna(i, "montomulta").numero(), zv::Decimal());
    EXPECT_EQ(columna(i, "obligaasist").entero(), 0);
    EXPECT_EQ(columna(i, "idperiodo").texto(), "");
    EXPECT_EQ(columna(i, "estado").entero(), 1);
    EXPECT_EQ(columna(i, "tipo_asamblea").texto(), "O");
    EXPECT_EQ(columna(i, "horaasamble").texto(), "18:30");
    EXPECT_EQ(columna(i, "descripcion").texto(), "ASAMBLEA ORDINARIA");
}

// The editor loads the row while estado is 1, the row is closed behind it, and the save must
// change the description without bringing back the 1.
TEST_F(Asambleas, UnaAsambleaCerradaEditadaYGrabadaSigueCerrada) {
    ASSERT_GT(sentencia("INSERT INTO gen_asamblea_cab (id_asamblea, tipo_asamblea, fecasamblea, horaasamble,"
                        " descripcion, obligaasist, montomulta, idperiodo, feclimpago, estado) VALUES"
                        " ('0000000501', 'E', '2026-07-01', '09:00', 'ELECCIONES', 1, 12.50, '202606',"
                        " '2026-06-30', 1)"),
              0);
    // Workstation A opens the editor on the open assembly; meanwhile B's fine run closes it.
    guion->responder("frm_regasamblea", [this](ui::form_base& p) {
        auto& f = static_cast<frm_regasamblea&>(p);
        EXPECT_EQ(f.windowTitle(), "Edición de Datos de Asamblea");
        // Type 2 is the stored 'E', as type 1 is the 'O' checked in the saving case.
        EXPECT_EQ(f.opttipo->value(), 2);
        EXPECT_EQ(f.txtmontomulta->valor(), *zv::Decimal::desde_texto("12.50"));
        EXPECT_EQ(f.cmbperiodo1->value(), "202606");
        // Runs after the editor has loaded and before its save; in another order the editor would
        // not be holding an outdated row.
        EXPECT_EQ(sentencia("UPDATE gen_asamblea_cab SET estado = 0 WHERE id_asamblea = '0000000501'"), 1);
        f.txtdescripcion->setText("ELECCIONES 2026");
        f.btngrabar->click();
    });
    EXPECT_EQ(ui::abrir_pantalla("frm_regasamblea", {Valor("0000000501")}).texto(), "0000000501");
    EXPECT_EQ(columna("0000000501", "descripcion").texto(), "ELECCIONES 2026");
    EXPECT_EQ(columna("0000000501", "estado").entero(), 0);

    // The list then refuses it; any other writer is refused by the server.
    frm_asamblea_listado l;
    l.init({});
    l.btnasistencia->click();
    EXPECT_EQ(msg().textos().last(), "No se puede modificar asistencia de la asamblea seleccionada");
    // sentencia gives -1 on failure and 0 when no row matches, so below zero means the server
    // refused the change.
    EXPECT_LT(sentencia("UPDATE gen_asamblea_cab SET estado = 1 WHERE id_asamblea = '0000000501'"), 0);
    // 45000 is the SQLSTATE for conditions raised by SIGNAL; the text then tells which rule spoke.
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
    EXPECT_TRUE(gestor_bd::ultimo_fallo().texto.contains("no se puede volver a abrir"));
}

}  // namespace
