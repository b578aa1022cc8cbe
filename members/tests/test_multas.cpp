// Assembly attendance and the fine run: the attendance screen's marks and writes, and the fines
// raised on the server in one transaction (who is fined, what each order holds, a second run or
// a second workstation refused, a failure leaving nothing).
#include <gtest/gtest.h>

#include "dos_estaciones.h"
#include "members/ctrs_contenedores.h"
#include "members/frm_asistencia_asamblea.h"
#include "members/generales.h"
#include "members_prueba.h"
#include "ui/pantallas.h"

namespace {

using members::frm_generar_multas;
using members::frm_regasistencia_asamblea;
using zv::Valor;

// Drives the attendance and fine screens against the database, then reads the tables back. Data
// starts in Multas::SetUp, passes through marcar_ausentes, which saves attendance to
// gen_asistencia_asamblea, and ends in correr, which raises orders for members without a row
// there. MultasCorrida saves the absences before its cases start. The cases share one assembly,
// series S01 and the msg() log, which must be emptied before a case compares the whole list of
// messages. A guion handler has to be registered before its screen is opened.
const QString kAsamblea = QStringLiteral("0000000701");

// Members aged 68 (holding stall 00002), 69 (no stall), 70 and 71 at the assembly of 1 September
// 2026, the four absent in the fine runs; two more, and every other member, present.
class Multas : public members::prueba::BasePantallas {
protected:
    // Seeded per case, so that the tables are put back for the other suites of the database.
    void SetUp() override {
        BasePantallas::SetUp();
        // Birth dates put two absentees below 70 on the day of the assembly and two at or above
        // it: 1957-03-01 gives 69, 1956-03-01 gives 70. CJA17 names concept 0017, which the orders
        // must carry, and index 200 in CJA04 makes the first order 0000000201. Changing the dates,
        // the fine or the identifiers means changing the expectations below. A failed statement is
        // reported and the loop goes on.
        for (const char* s : {
                 "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, fecnac, socio, fecregistro,"
                 " id_estado) VALUES"
                 " ('S0000101', '40000101', 'ALVA', 'RIOS', 'CARLOS', '1958-03-01', 1, '2020-01-01', '01'),"
                 " ('S0000102', '40000102', 'BRAVO', 'SOTO', 'ELENA', '1957-03-01', 1, '2020-01-01', '01'),"
                 " ('S0000103', '40000103', 'CASTRO', 'LUNA', 'PEDRO', '1956-03-01', 1, '2020-01-01', '01'),"
                 " ('S0000104', '40000104', 'DIAZ', 'PAZ', 'MARIA', '1955-03-01', 1, '2020-01-01', '01'),"
                 " ('S0000105', '40000105', 'ESPINOZA', 'ROJAS', 'LUIS', '1980-01-01', 1, '2020-01-01', '01'),"
                 " ('S0000106', '40000106', 'FLORES', 'CAMA', 'IRMA', '1985-01-01', 1, '2020-01-01', '01')",
                 "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
                 " ('0000000101', '2025-02-01', 'S', 'S0000101', '00002', 1)",
                 "INSERT INTO gen_asamblea_cab (id_asamblea, tipo_asamblea, fecasamblea, horaasamble, descripcion,"
                 " obligaasist, montomulta, idperiodo, feclimpago, estado) VALUES"
                 " ('0000000701', 'O', '2026-09-01', '18:00', 'ASAMBLEA GENERAL', 1, 12.50, '', '2026-08-25', 1)",
                 "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
                 " ('0017', 'MULTA POR INASISTENCIA', 'MULTA', 1, 1)",
                 "UPDATE prg_parametros SET valor_parametro = '0017' WHERE id_parametro = 'CJA17'",
                 "UPDATE prg_tablas SET Valor_Indice = 200 WHERE Id_Tabla IN ('CJA04', 'CJA05')",
             })
            if (sentencia(QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
    }
    static long long contar(const QString& sql) { return leer(sql).entero(); }
    // Marks `ausentes` absent (everyone else present) as the screen would, and saves.
    void marcar_ausentes(const QStringList& ausentes) {
        frm_regasistencia_asamblea f;
        ASSERT_TRUE(f.init({Valor(kAsamblea)}));
        const zv::Cursor& c = f.grdsocios->cursor();
        // marcar(i) flips a row, so it is called just where the state is wrong, which is when
        // marcado(i) equals presence in the absent list: marked and listed is flipped off,
        // unmarked and unlisted is flipped on, marked but unlisted is left alone. Trimming keeps
        // padding blanks from hiding a match.
        for (int i = 0; i < c.num_filas(); ++i)
            if (f.marcado(i) == ausentes.contains(c.valor(i, 0).texto().trimmed())) f.marcar(i);
        f.actualizar();
        ASSERT_EQ(msg().textos().last(), "Asistencia Asamblea Actualizada");
    }
    static long long socios() {
        return leer("SELECT COUNT(*) FROM gen_personas WHERE socio = 1 AND id_persona LIKE 'S%'").entero();
    }
    static QStringList presentes() {
        conexion::Ambito a;
        auto c = gestor_bd::consultar(a.cn(),
                                      QStringLiteral("SELECT id_socio FROM gen_asistencia_asamblea WHERE id_asamblea = ?"
                                                     " ORDER BY id_socio"),
                                      {kAsamblea});
        QStringList l;
        for (int i = 0; c && i < c->num_filas(); ++i) l << c->valor(i, 0).texto();
        return l;
    }
};

// Three saves follow the row of S0000103: written, deleted when his mark is removed, and written
// again. The identifiers are compared because a row that merely stayed in place would give the
// right final count too.
TEST_F(Multas, LaPrimeraAperturaMarcaATodosYDesmarcarBorraYVolverAMarcarDaOtroId) {
    {
        frm_regasistencia_asamblea f;
        ASSERT_TRUE(f.init({Valor(kAsamblea)}));
        EXPECT_EQ(f.windowTitle(), "Registro de Asistencia Asamblea");
        ASSERT_EQ(f.grdsocios->cursor().num_filas(), socios());
        for (int i = 0; i < f.grdsocios->cursor().num_filas(); ++i) EXPECT_TRUE(f.marcado(i)) << i;
        f.actualizar();
    }
    EXPECT_EQ(presentes().size(), socios());
    const QString antes =
        leer("SELECT id_registro FROM gen_asistencia_asamblea WHERE id_socio = 'S0000103'").texto();
    marcar_ausentes({"S0000103"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM gen_asistencia_asamblea WHERE id_socio = 'S0000103'"), 0);
    EXPECT_EQ(presentes().size(), socios() - 1);
    marcar_ausentes({});
    const QString despues =
        leer("SELECT id_registro FROM gen_asistencia_asamblea WHERE id_socio = 'S0000103'").texto();
    // An empty text would mean that no row was found, and would pass the inequality below by
    // itself.
    EXPECT_FALSE(despues.isEmpty());
    EXPECT_NE(despues, antes);

    // Without an assembly the screen does not open.
    frm_regasistencia_asamblea sin;
    EXPECT_FALSE(sin.init({Valor()}));
}

// The screen is opened before the rival row is inserted, so it still takes S0000103 as one to be
// written. That order is what makes its insert collide.
TEST_F(Multas, UnFalloAMitadYUnSegundoIntentoDejanUnaFilaPorPresente) {
    frm_regasistencia_asamblea f;
    ASSERT_TRUE(f.init({Valor(kAsamblea)}));
    // Another workstation records S0000103 meanwhile: this screen's insert for him is refused.
    ASSERT_EQ(sentencia("INSERT INTO gen_asistencia_asamblea VALUES ('X000000001', ?, 'S0000103')", {kAsamblea}), 1);
    f.actualizar();
    EXPECT_TRUE(msg().textos().contains("No se pudo actualizar la asistencia de CASTRO LUNA PEDRO"));
    EXPECT_FALSE(msg().textos().contains("Asistencia Asamblea Actualizada"));
    EXPECT_LT(presentes().size(), socios());
    for (int i = 0; i < f.grdsocios->cursor().num_filas(); ++i) EXPECT_TRUE(f.marcado(i));  // marks kept
    msg().limpiar();
    // The same screen saves again without reopening or new marks. The count must equal the number
    // of members, so the rival row stands for him and is not doubled.
    f.actualizar();
    EXPECT_EQ(msg().textos(), QStringList{"Asistencia Asamblea Actualizada"});
    EXPECT_EQ(presentes().size(), socios());
}

class MultasCorrida : public Multas {
protected:
    // The base set-up comes first, as marcar_ausentes opens the assembly it inserts. Saving leaves
    // a confirmation in the log, emptied here so that the cases can compare complete message
    // lists.
    void SetUp() override {
        Multas::SetUp();
        marcar_ausentes({"S0000101", "S0000102", "S0000103", "S0000104"});
        msg().limpiar();
    }
    // Runs the fine screen; `respuesta` answers its question.
    Valor correr(zv::Respuesta respuesta = zv::Respuesta::Si) {
        // The handler captures respuesta by reference, so it must run before correr returns. The
        // answer is queued before the click because the question is asked during the click. After
        // a No the screen stays open, and the handler has to close it.
        guion->responder("frm_generar_multas", [&](ui::form_base& p) {
            auto& f = static_cast<frm_generar_multas&>(p);
            f.cntfecemision->mostrar_fecha(QDate(2026, 9, 2));
            f.cntserie1->CmbSerie->set_value("S01");
            msg().responder(respuesta);
            f.btnprocesar->click();
            if (respuesta == zv::Respuesta::No) f.cerrar();
        });
        // The cases expect 1 for a completed run and 0 for one refused, declined or failed.
        return ui::abrir_pantalla("frm_generar_multas", {Valor(kAsamblea)});
    }
};

// Two of the four absentees are fined, S0000101 at 68 and S0000102 at 69. S0000103 is already 70
// on the day of the assembly, so the limit itself is exempt.
TEST_F(MultasCorrida, SoloLosAusentesMenoresDeSetentaRecibenSuOrden) {
    const long long correl = leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
    EXPECT_EQ(correr().entero(), 1);
    EXPECT_EQ(msg().textos().last(), "Asamblea Cerrada, Proceso terminado, multas asigndas");
    EXPECT_EQ(contar("SELECT estado FROM gen_asamblea_cab WHERE id_asamblea = '0000000701'"), 0);

    conexion::Ambito a;
    // The join makes a header without detail, or with two, change the row count. Sorting by
    // correlativo lets row i be matched with esperado[i].
    auto c = gestor_bd::consultar(
        a.cn(),
        QStringLiteral("SELECT c.id_persona, c.correlativo, c.fecemision, c.id_periodo, c.glosa, c.idpuesto, c.monto,"
                       " c.saldo, c.serie, c.tipo_recibo, d.id_concepto, d.id_asamblea, d.monto, d.id_periodo"
                       " FROM cja_recibo_cab c JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro"
                       " WHERE d.id_asamblea = ? ORDER BY c.correlativo"),
        {kAsamblea});
    ASSERT_TRUE(c);
    ASSERT_EQ(c->num_filas(), 2);
    // The period follows the workstation clock and not the issue date, which is fixed at 2
    // September 2026.
    const QString periodo = zv::ahora_estacion().date().toString("yyyyMM");
    const struct {
        const char* persona;
        const char* puesto;
    } esperado[] = {{"S0000101", "00002"}, {"S0000102", ""}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c->valor(i, 0).texto(), esperado[i].persona);
        // Numbers run on from the series without a gap, padded to eight digits: from 5 they would
        // be 00000006 and 00000007.
        EXPECT_EQ(c->valor(i, 1).texto(), QStringLiteral("%1").arg(correl + 1 + i, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(c->valor(i, 2).fecha(), QDate(2026, 9, 2));
        EXPECT_EQ(c->valor(i, 3).texto(), periodo);
        EXPECT_EQ(c->valor(i, 4).texto(), "MULTA GENERADA POR INASISTENCIA DE LA ASAMBLEA | CHARLA : 0000000701");
        EXPECT_EQ(c->valor(i, 5).texto(), esperado[i].puesto);
        EXPECT_EQ(c->valor(i, 6).numero(), *zv::Decimal::desde_texto("12.50"));
        EXPECT_EQ(c->valor(i, 7).numero(), *zv::Decimal::desde_texto("12.50"));
        EXPECT_EQ(c->valor(i, 8).texto(), "R001");
        EXPECT_EQ(c->valor(i, 9).texto(), "I");
        EXPECT_EQ(c->valor(i, 10).texto(), "0017");
        EXPECT_EQ(c->valor(i, 11).texto(), "0000000701");
        EXPECT_EQ(c->valor(i, 12).numero(), *zv::Decimal::desde_texto("12.50"));
        EXPECT_EQ(c->valor(i, 13).texto(), periodo);
    }
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), correl + 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM prg_bloque_correlativo"), 0);

    // A second run is refused by the screen, and by the server when it is called anyway.
    msg().limpiar();
    EXPECT_EQ(correr().entero(), 0);
    EXPECT_EQ(msg().textos(), QStringList{"La Asamblea seleccionada ya esta cerrada o anulada, no se puede procesar"});
    // This call bypasses the screen's check to show that the server refuses too. SQLSTATE 45000 is
    // the one MySQL sets aside for errors that a routine raises itself.
    EXPECT_FALSE(datos::Generales().generar_multas_asamblea(kAsamblea, "S01", QDate(2026, 9, 2), periodo, "US001"));
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "La Asamblea seleccionada ya esta cerrada o anulada, no se puede procesar");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_asamblea = '0000000701'"), 2);
}

// The log holds the question alone, so declining shows no success or error text. The assembly
// stays at estado 1, which a later run needs.
TEST_F(MultasCorrida, ResponderNoNoEscribeNadaYCerrarDevuelveCero) {
    EXPECT_EQ(correr(zv::Respuesta::No).entero(), 0);
    EXPECT_EQ(msg().textos(), QStringList{"Este proceso serará el control de asistencia y se registrará las deudas por "
                                          "multas,¿Seguro de Continar?"});
    EXPECT_EQ(contar("SELECT estado FROM gen_asamblea_cab WHERE id_asamblea = '0000000701'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_asamblea = '0000000701'"), 0);
}

TEST_F(MultasCorrida, SinSerieSeRehusaYSinAsambleaNoAbre) {
    guion->responder("frm_generar_multas", [&](ui::form_base& p) {
        auto& f = static_cast<frm_generar_multas&>(p);
        f.cntserie1->CmbSerie->set_value("");
        f.btnprocesar->click();
        f.cerrar();
    });
    // With a single income series the chooser preselects it; emptied, the run is refused.
    EXPECT_EQ(ui::abrir_pantalla("frm_generar_multas", {Valor(kAsamblea)}).entero(), 0);
    EXPECT_EQ(msg().textos(), QStringList{"Seleccione Recibo a Emitir"});
    frm_generar_multas sin;
    EXPECT_FALSE(sin.init({Valor()}));
}

TEST_F(MultasCorrida, DosEstacionesALaVezGeneranUnSoloJuegoDeMultas) {
    // Each station writes to its own slot, chosen by n, so the results need no lock.
    int hechos[2] = {0, 0};
    gestor_bd::Fallo fallos[2];
    members::prueba::en_dos_estaciones([&](int n, conexion::MySql& cn) {
        // The routine is called directly, since the screen's check could stop the second run
        // before it reached the server.
        hechos[n] = members::prueba::llamar(cn, QStringLiteral("gen_generar_multas_asamblea"),
                                            {kAsamblea, QStringLiteral("S01"), QDate(2026, 9, 2),
                                             QStringLiteral("202609"), QStringLiteral("US001")},
                                            &fallos[n]);
    });
    EXPECT_EQ(hechos[0] + hechos[1], 1);
    // Either station may win. The loser is the one whose result is not 1: with hechos at {1, 0}
    // its error is fallos[1].
    const gestor_bd::Fallo& perdedor = fallos[hechos[0] == 1 ? 1 : 0];
    EXPECT_EQ(perdedor.sqlstate, "45000");
    EXPECT_EQ(perdedor.texto, "La Asamblea seleccionada ya esta cerrada o anulada, no se puede procesar");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_asamblea = '0000000701'"), 2);
    EXPECT_EQ(contar("SELECT COUNT(DISTINCT c.correlativo) FROM cja_recibo_cab c"
                     " JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro WHERE d.id_asamblea = '0000000701'"),
              2);
}

TEST_F(MultasCorrida, UnFalloEnLaUltimaOrdenDejaLaAsambleaAbiertaYNingunaOrden) {
    // The last order's identifier is already taken: its insert fails, and with it the whole run.
    const long long cab = leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CJA04'").entero();
    const long long correl = leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
    // With CJA04 at 200 the run takes 0000000201 and 0000000202 for its two orders. Planting the
    // second lets the first go through before the collision; another number of fined members would
    // need another offset.
    ASSERT_EQ(sentencia("INSERT INTO cja_recibo_cab (id_registro) VALUES (?)",
                        {QStringLiteral("%1").arg(cab + 2, 10, 10, QLatin1Char('0'))}),
              1);
    EXPECT_EQ(correr().entero(), 0);
    EXPECT_FALSE(msg().textos().contains("Asamblea Cerrada, Proceso terminado, multas asigndas"));
    EXPECT_EQ(contar("SELECT estado FROM gen_asamblea_cab WHERE id_asamblea = '0000000701'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_asamblea = '0000000701'"), 0);
    // The planted header has no fine text, so the glosa filter leaves it out.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'MULTA%'"), 0);
    // The series and the identifier counter go back as well, so a failed run leaves no gap in the
    // numbering.
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), correl);
    EXPECT_EQ(leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CJA04'").entero(), cab);
}

}  // namespace
