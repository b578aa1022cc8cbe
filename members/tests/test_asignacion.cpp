// Assignment of stalls to members: the order each kind raises, the screen's checks, the release,
// and what the server's one transaction guarantees (two workstations on one stall, a failure
// halfway leaves nothing).
#include <gtest/gtest.h>

#include <QSet>
#include <latch>
#include <thread>

#include "members/frm_asignacion_puestos.h"
#include "members/generales.h"
#include "members_prueba.h"

namespace {

using members::frm_asigpuesto;
using zv::Valor;

// The cases share one database, so those that assign use members and stalls of their own, and
// totals are compared with counts taken just before. A new case needs fresh identifiers, because a
// member who already holds a stall is refused.
class Asignacion : public members::prueba::BasePantallas {
protected:
    // The base goes first because it installs the context and the common seed that these rows
    // build on. The static flag keeps the inserts from running twice when the suite is set up
    // again in the same process, as with a repeated run.
    static void SetUpTestSuite() {
        BasePantallas::SetUpTestSuite();
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        // The four parameters point at concepts priced 40, 30, 15.50 and 80, from which the
        // expected totals follow. The CASE has no ELSE, so the WHERE must name the same four
        // parameters or the others would become NULL. Stalls 00191 to 00193 carry numpuesto 3 and
        // the other two carry 1.
        const char* sentencias[] = {
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
            " ('0101', 'DERECHO DE INGRESO', 'INGRESO', 1, 1), ('0102', 'PERMUTA FAMILIAR', 'PERMUTA', 1, 1),"
            " ('0128', 'GASTO ADMINISTRATIVO', 'ADMIN', 1, 1), ('0129', 'APORTE INICIAL', 'APORTE', 1, 1)",
            "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, monto, estado) VALUES"
            " ('0000000101', '0101', '2020-01-01', 40, 1), ('0000000102', '0102', '2020-01-01', 30, 1),"
            " ('0000000128', '0128', '2020-01-01', 15.50, 1), ('0000000129', '0129', '2020-01-01', 80, 1)",
            "UPDATE prg_parametros SET valor_parametro = CASE id_parametro WHEN 'CJA01' THEN '0101' WHEN 'CJA02' THEN"
            " '0102' WHEN 'CJA28' THEN '0128' WHEN 'CJA29' THEN '0129' END WHERE id_parametro IN ('CJA01', 'CJA02',"
            " 'CJA28', 'CJA29')",
            "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio) VALUES"
            " ('S0000091', '91919191', '10919191911', 'LOPEZ', 'RAMOS', 'ANA', 1),"
            " ('S0000092', '92929292', '', 'GOMEZ', 'SOTO', 'LUIS', 1),"
            " ('S0000093', '93939393', '', 'DIAZ', 'CRUZ', 'EVA', 1),"
            " ('S0000094', '94949494', '', 'RIOS', 'PAZ', 'JOSE', 1),"
            " ('S0000095', '95959595', '', 'VEGA', 'LUNA', 'RUTH', 1)",
            "INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, numpuesto, tipo_puerta, id_estparedes,"
            " estado) VALUES ('00191', 'M-191', '001', 9, 3, 'ER', '01', 1), ('00192', 'M-192', '001', 9, 3, 'ER', '01', 1),"
            " ('00193', 'M-193', '001', 9, 3, 'ER', '01', 1), ('00194', 'M-194', '001', 9, 1, 'ER', '01', 1),"
            " ('00195', 'M-195', '001', 9, 1, 'ER', '01', 1)",
        };
        // Zero is accepted because an UPDATE may touch no row; only -1 is a failure, and the
        // statement is then printed.
        for (const char* s : sentencias)
            EXPECT_GE(sentencia(QString::fromUtf8(s)), 0) << s;
    }
    void SetUp() override {
        BasePantallas::SetUp();
        // A fixed clock makes the dates checkable: the period 202608 and the release date
        // 2026-08-15 match it, while the default assignment date lies a month earlier, so a mix-up
        // of the two shows.
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 8, 15), QTime(9, 0)); };
    }
    // Works the assignment screen as a user: date, member from the search, stall and kind.
    Valor asignar(const char* socio, const char* puesto, const char* tipo, const QDate& fecha = QDate(2026, 7, 20)) {
        // Queued before the screen opens, since the click on btnbuscar asks for the person in the
        // middle of the lambda below.
        guion->responder_con("frm_listado_buscar_persona", Valor(socio));
        guion->responder("frm_asigpuesto", [=](ui::form_base& p) {
            auto& f = static_cast<frm_asigpuesto&>(p);
            f.cntfecha1->mostrar_fecha(fecha);
            f.btnbuscar->click();
            f.cmbpuesto->set_value(puesto);
            f.cmbtipo->set_value(tipo);
            f.btnasignar->click();
        });
        // The lambda runs inside this call. The result is the stall's id after an assignment and X
        // when a check or the server refused it.
        return ui::abrir_pantalla("frm_asigpuesto");
    }
    // The table name is spliced into the text because it cannot be bound; callers pass literals.
    static long long contar(const char* tabla) {
        return leer(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla))).entero();
    }
};

// Follows one assignment of each kind through the message, the order's header, its lines and the
// link, and checks that they agree on amounts, dates and number.
TEST_F(Asignacion, CadaTipoLevantaSuOrdenConLasLineasDeSusConceptos) {
    struct Caso {
        const char *socio, *puesto, *tipo;
        QStringList lineas;
        const char* total;
    };
    // The first line is the concept's price times numpuesto: 40 x 3 = 120.00 for N and 30 x 3 =
    // 90.00 for P. The 15.50 and 80.00 are charged once per assignment, giving 215.50 and 185.50.
    // H has no first line, so 15.50 + 80.00 = 95.50.
    const Caso casos[] = {
        {"S0000091", "00191", "N", {"120.00", "15.50", "80.00"}, "215.50"},
        {"S0000092", "00192", "P", {"90.00", "15.50", "80.00"}, "185.50"},
        {"S0000093", "00193", "H", {"15.50", "80.00"}, "95.50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        msg().limpiar();
        // Read afresh for each case because each order moves the shared series on. A counter at 5
        // means the next order must be 00000006.
        const long long antes = leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
        EXPECT_EQ(asignar(c.socio, c.puesto, c.tipo).texto(), c.puesto);
        const QString correlativo = QString::number(antes + 1).rightJustified(8, u'0');
        EXPECT_EQ(msg().textos(), QStringList{"Se asigno correctamente el puesto al socio, se generaró la Orden de "
                                              "Cobro: R001 - " + correlativo +
                                              " la encontrará en Registro de Pago de Recibos"});
        // Member and stall together pick out the order just raised; the remaining checks go by its
        // id.
        const Valor orden = leer("SELECT id_registro FROM cja_recibo_cab WHERE idpuesto = ? AND id_persona = ?",
                                 {c.puesto, c.socio});
        ASSERT_FALSE(orden.es_nulo());
        EXPECT_EQ(leer("SELECT monto FROM cja_recibo_cab WHERE id_registro = ?", {orden}).numero().texto(2), c.total);
        EXPECT_EQ(leer("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?", {orden}).numero().texto(2), c.total);
        // mid(2) drops the two leading zeros, so 00191 becomes 191 and the text ends in M-191, the
        // stall's codinterno.
        EXPECT_EQ(leer("SELECT glosa FROM cja_recibo_cab WHERE id_registro = ?", {orden}).texto(),
                  QStringLiteral("ORDEN DE COBRO POR ASIGNACION DEL PUESTO: M-%1").arg(QString::fromLatin1(c.puesto).mid(2)));
        // The period is that of the fixed clock, August, although the order is issued on the
        // chosen date in July.
        EXPECT_EQ(leer("SELECT id_periodo FROM cja_recibo_cab WHERE id_registro = ?", {orden}).texto(), "202608");
        EXPECT_EQ(leer("SELECT fecemision FROM cja_recibo_cab WHERE id_registro = ?", {orden}).fecha(), QDate(2026, 7, 20));
        EXPECT_EQ(leer("SELECT correlativo FROM cja_recibo_cab WHERE id_registro = ?", {orden}).texto(), correlativo);
        // The cast fixes two decimals so the amounts compare as text, and the ordering by id makes
        // the sequence of lines part of the check: 120.00,15.50,80.00 for N.
        EXPECT_EQ(leer("SELECT GROUP_CONCAT(CAST(monto AS DECIMAL(12,2)) ORDER BY id_registro SEPARATOR ',')"
                       " FROM cja_recibo_det WHERE id_cabecera = ?",
                       {orden})
                      .texto(),
                  c.lineas.join(u','));
        // The previous check settled how many lines there are; the same count under these
        // conditions means that each is unpaid and in the right period.
        EXPECT_EQ(leer("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera = ? AND saldo = monto AND id_periodo ="
                       " '202608'",
                       {orden})
                      .entero(),
                  c.lineas.size());
        EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_socio = ? AND id_puesto = ? AND tipo = 'S'"
                       " AND estado = 1 AND fec_asigna = '2026-07-20'",
                       {c.socio, c.puesto})
                      .entero(),
                  1);
    }
}

// Each row trips one check and leaves the rest valid. Member S0000094 holds no stall, while
// S0000001 already holds 00001 from the common seed.
TEST_F(Asignacion, LasComprobacionesDeLaPantallaNoEscribenNada) {
    struct Caso {
        const char *socio, *puesto, *tipo;
        const char* mensaje;
    };
    // X as the member is the search screen's answer when nobody is chosen, so the form must still
    // count the member as missing.
    const Caso casos[] = {
        {"S0000094", "00194", "", "Seleccione Tipo de Asignacion"},
        {"X", "00194", "N", "Seleccione Al socio"},
        {"S0000094", "", "N", "Seleccione puesto a asignar"},
        {"S0000001", "00194", "N", "El Socio ya tiene puestos asignados"},
    };
    const long long links = contar("gen_socio_puesto"), ordenes = contar("cja_recibo_cab");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        EXPECT_TRUE(ui::es_x(asignar(c.socio, c.puesto, c.tipo)));
        EXPECT_EQ(msg().textos(), QStringList{c.mensaje});
    }
    EXPECT_EQ(contar("gen_socio_puesto"), links);
    EXPECT_EQ(contar("cja_recibo_cab"), ordenes);
}

TEST_F(Asignacion, LiberarPermiteAsignarDeNuevoAlSocio) {
    ASSERT_EQ(asignar("S0000095", "00195", "H").texto(), "00195");
    members::control_asignacion_puestos c;
    c.init({});
    // localizar gives a negative number when the stall is not listed, which must not reach
    // set_fila_actual.
    const int f = c.grdasignados->cursor().localizar("id_puesto", Valor("00195"));
    ASSERT_GE(f, 0);
    c.grdasignados->set_fila_actual(f);
    msg().limpiar();
    // The answer has to be waiting before the click, because the release asks for confirmation
    // while it runs.
    msg().responder(zv::Respuesta::Si);
    c.btnliberar->click();
    EXPECT_EQ(msg().textos(), (QStringList{"Este proceso liberá el puesto seleccionado del socio, este proceso es "
                                           "irreversible, ¿Seguro de continuar?",
                                           "El puesto ha sido liberado"}));
    EXPECT_LT(c.grdasignados->cursor().localizar("id_puesto", Valor("00195")), 0);
    // The member has a single link at this point, so the query needs no ordering. The release
    // takes the clock's date, not the date of the assignment.
    EXPECT_EQ(leer("SELECT fec_baja FROM gen_socio_puesto WHERE id_socio = 'S0000095'").fecha(), QDate(2026, 8, 15));
    msg().limpiar();
    // The same pair again: a released link must no longer count against either the member or the
    // stall.
    EXPECT_EQ(asignar("S0000095", "00195", "H").texto(), "00195");
    EXPECT_TRUE(msg().textos().first().startsWith("Se asigno correctamente"));
    // Through the control screen: the list comes back on the new assignment.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_socio = 'S0000095' AND estado = 1").entero(), 1);
}

// Makes the order's header fail on the server and checks that the link and the lines of the same
// assignment are gone with it.
TEST_F(Asignacion, UnFalloEnLaCabeceraNoDejaNiVinculoNiLineas) {
    ASSERT_GE(sentencia("INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, tipo_puerta,"
                        " id_estparedes, estado) VALUES ('00196', 'M-196', '001', 9, 'ER', '01', 1)"),
              0);
    ASSERT_GE(sentencia("INSERT INTO gen_personas (id_persona, numdni, apepat, nombres, socio) VALUES"
                        " ('S0000096', '96969696', 'MORA', 'IVAN', 1)"),
              0);
    // While it exists, this trigger rejects order headers from any connection, so later cases
    // depend on its removal at the end.
    ASSERT_GE(sentencia("CREATE TRIGGER prueba_cab_falla BEFORE INSERT ON cja_recibo_cab FOR EACH ROW"
                        " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Cabecera rechazada en la prueba'"),
              0);
    const long long lineas = contar("cja_recibo_det"), links = contar("gen_socio_puesto");
    EXPECT_TRUE(ui::es_x(asignar("S0000096", "00196", "N")));
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
    // The test's own wording shows that this trigger stopped the call and not another rule that
    // also signals 45000.
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "Cabecera rechazada en la prueba");
    EXPECT_EQ(contar("cja_recibo_det"), lineas);
    EXPECT_EQ(contar("gen_socio_puesto"), links);
    // The checks since the trigger was created are EXPECTs, which do not end the case, so the
    // removal is reached even if one of them fails.
    ASSERT_GE(sentencia("DROP TRIGGER prueba_cab_falla"), 0);
}

// Two workstations assign one free stall to two members at the same moment.
TEST_F(Asignacion, DosEstacionesNoAsignanElMismoPuestoADosSocios) {
    ASSERT_GE(sentencia("INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, tipo_puerta,"
                        " id_estparedes, estado) VALUES ('00197', 'M-197', '001', 9, 'ER', '01', 1)"),
              0);
    ASSERT_GE(sentencia("INSERT INTO gen_personas (id_persona, numdni, apepat, nombres, socio) VALUES"
                        " ('S0000097', '97979797', 'ALBA', 'NOE', 1), ('S0000098', '98989898', 'BRAVO', 'OLGA', 1)"),
              0);
    bool disponible = false;
    const zv::prueba::Servidor s = zv::prueba::leer_servidor(&disponible);
    ASSERT_TRUE(disponible);
    const QString bd = zv::ctx().oconexion->base_datos();
    // Holds both threads until each has its connection; otherwise the time taken to connect could
    // let one finish before the other starts.
    std::latch salida(2);
    // Each thread writes only its own element and the test reads them after both joins, so no lock
    // is needed.
    bool bien[2] = {false, false};
    auto estacion = [&](int n) {
        auto cn = conexion::MySql::desde_valores(QStringLiteral("ESTACION%1").arg(n), QStringLiteral("MariaDB Unicode"),
                                                 s.host, bd, s.usuario, s.clave, QStringLiteral("Port=") + s.puerto);
        salida.arrive_and_wait();
        conexion::Ambito a(*cn);
        gestor_bd::MySql g;
        g.set_procedimiento(QStringLiteral("gen_asignar_puesto_socio"));
        // Parameters go by position: member, stall, kind, date, period and user. Only the member
        // differs between the two workstations.
        for (const Valor& v : {Valor(n == 0 ? "S0000097" : "S0000098"), Valor("00197"), Valor("N"),
                               Valor(QDate(2026, 8, 15)), Valor("202608"), Valor("US001")})
            g.add_parametro(v);
        const auto cur = a ? g.ejecutar(*cn, zv::generar_nombre_cursor()) : std::nullopt;
        // A refused call gives no cursor, so success means that the procedure returned a row.
        bien[n] = cur && !cur->vacio();
    };
    std::thread a(estacion, 0), b(estacion, 1);
    a.join();
    b.join();
    // Either workstation may win, so the check asks for one success and one refusal without naming
    // the winner.
    EXPECT_NE(bien[0], bien[1]);
    // Counts links in any state, so even an inactive one left by the losing call would show.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_puesto = '00197'").entero(), 1);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM cja_recibo_cab WHERE idpuesto = '00197'").entero(), 1);
}

// The payment screens of the older assignment screens are not built yet: stand-ins by their names.
class pago_sustituto : public ui::form_base {
public:
    explicit pago_sustituto(QWidget* padre = nullptr) : ui::form_base(padre) {}
    // The assignment screens open the payment screen with one argument, the id of the order.
    int num_argumentos() const override { return 1; }
};

// The older screens write the link and the order first and then open the payment. A payment that
// is not completed leaves them written, and a second click must not write them again.
TEST_F(Asignacion, LasPantallasAntiguasPasanAlPagoYNoRepitenLaAsignacion) {
    ui::registrar_pantalla<pago_sustituto>(QStringLiteral("frm_generar_comprobante_pago"));
    ui::registrar_pantalla<pago_sustituto>(QStringLiteral("frm_procesar_cobro"));
    ASSERT_GE(sentencia("INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, numpuesto, tipo_puerta,"
                        " id_estparedes, estado) VALUES ('00181', 'M-181', '001', 9, 3, 'ER', '01', 1),"
                        " ('00182', 'M-182', '001', 9, 1, 'ER', '01', 1)"),
              0);
    ASSERT_GE(sentencia("INSERT INTO gen_personas (id_persona, numdni, apepat, nombres, socio) VALUES"
                        " ('S0000181', '18181818', 'PRADO', 'ALEX', 1), ('S0000182', '18281828', 'QUIROZ', 'BETY', 1)"),
              0);
    struct Caso {
        const char *pantalla, *pago, *socio, *puesto;
        // The two values the screen must pass to the person search, which differ between the two
        // screens.
        Valor busqueda_tipo;
        Valor busqueda_opcion;
        // An empty text means that the returned value is not checked for that screen.
        const char* retorno;  // after "S"
    };
    const Caso casos[] = {
        {"frm_asigna_puesto", "frm_generar_comprobante_pago", "S0000181", "00181", "S", 1, "00181"},
        {"frm_asigna_socio_puesto", "frm_procesar_cobro", "S0000182", "00182", "S", Valor(), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pantalla);
        msg().limpiar();
        // The openings are read by position further down, so those of the previous screen must not
        // be in front.
        guion->limpiar();
        // First the payment screen answers "X": the screen stays open; a second "Asignar" writes nothing.
        guion->responder_con("frm_listado_buscar_persona", Valor(c.socio));
        guion->responder_con(c.pago, Valor("X"));
        // The second click is refused before any payment opens, so this S stays queued for the
        // click made after the release.
        guion->responder_con(c.pago, Valor("S"));
        guion->responder(c.pantalla, [&](ui::form_base& p) {
            // Both screens derive from this base, which lets one lambda work either of them.
            auto& f = static_cast<members::frm_asigna_base&>(p);
            f.btnbuscar->click();
            f.cmbpuesto->set_value(c.puesto);
            f.btnasignar->click();
            EXPECT_FALSE(f.cerrado());
            EXPECT_FALSE(f.txtid_asignacion->text().isEmpty());
            f.btnasignar->click();  // refused by the server: the member holds the link now
            EXPECT_FALSE(f.cerrado());
        });
        const Valor r = ui::abrir_pantalla(c.pantalla);
        if (*c.retorno) {
            EXPECT_TRUE(ui::es_x(r));
        }
        EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_socio = ?", {c.socio}).entero(), 1);
        EXPECT_EQ(leer("SELECT COUNT(*) FROM cja_recibo_cab WHERE id_persona = ?", {c.socio}).entero(), 1);
        const Valor orden = leer("SELECT id_registro FROM cja_recibo_cab WHERE id_persona = ?", {c.socio});
        // Both orders are 30.00 although the stalls have numpuesto 3 and 1: these screens do not
        // multiply the price.
        EXPECT_EQ(leer("SELECT monto FROM cja_recibo_cab WHERE id_registro = ?", {orden}).numero().texto(2), "30.00");
        EXPECT_EQ(leer("SELECT glosa FROM cja_recibo_cab WHERE id_registro = ?", {orden}).texto(),
                  "GENERADO AUTOMATICAMENTE POR LA ASIGNACIÓN DEL PUESTO A SOCIO");
        EXPECT_EQ(leer("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera = ?", {orden}).entero(), 1);
        // The link refers to the order's line, not to its header.
        EXPECT_EQ(leer("SELECT id_recingreso FROM gen_socio_puesto WHERE id_socio = ?", {c.socio}).texto(),
                  leer("SELECT id_registro FROM cja_recibo_det WHERE id_cabecera = ?", {orden}).texto());
        const auto& a = guion->aperturas();
        // Stops the case before the indexing below could run past the end of the list.
        ASSERT_GE(a.size(), 2u);
        EXPECT_EQ(a[0].pantalla, "frm_listado_buscar_persona");
        EXPECT_EQ(a[0].argumentos[0], c.busqueda_tipo);
        EXPECT_EQ(a[0].argumentos[1], c.busqueda_opcion);
        EXPECT_EQ(a[1].argumentos[0], orden);

        // With the link released, the payment screen answering "S" finishes the assignment.
        ASSERT_GE(sentencia("UPDATE gen_socio_puesto SET estado = 0 WHERE id_socio = ?", {c.socio}), 0);
        msg().limpiar();
        guion->responder_con("frm_listado_buscar_persona", Valor(c.socio));
        guion->responder(c.pantalla, [&](ui::form_base& p) {
            auto& f = static_cast<members::frm_asigna_base&>(p);
            f.btnbuscar->click();
            f.cmbpuesto->set_value(c.puesto);
            f.btnasignar->click();
            EXPECT_TRUE(f.cerrado());
        });
        const Valor r2 = ui::abrir_pantalla(c.pantalla);
        EXPECT_EQ(msg().textos(), QStringList{"Asignación de Puesto Efectuada"});
        if (*c.retorno) {
            EXPECT_EQ(r2.texto(), c.retorno);
        }
    }
}

}  // namespace
