// The two workstation registration screens: the rows a registration leaves (and where the two
// differ), their checks in order writing nothing, a failure part-way leaving nothing, and a stall
// let by another workstation after the screen listed it.
#include <gtest/gtest.h>

#include "contracts/contratos.h"
#include "contracts/frm_contrato_nuevo.h"
#include "contracts/frm_registro_contrato.h"
#include "contratos_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace {

// The defaults describe a registration both screens accept, so a test overrides only the field it
// is about and any refusal can be put down to that field. Tests do this with designated
// initializers, which need this to stay an aggregate and the fields to be named in declaration
// order, as with .inicio before .fin.
struct Entrada {
    bool persona = true;
    const char* direccion = "JR. AMAZONAS 450";
    const char* puesto = "00001";
    // Signing falls in July and the start in August, so a period of 202507 can be told from
    // 202508. Start and end span six months, the number of detail rows the first test expects.
    std::optional<QDate> firma = QDate(2025, 7, 28);
    std::optional<QDate> inicio = QDate(2025, 8, 1);
    std::optional<QDate> fin = QDate(2026, 1, 31);
    int renta = 350;
    int garantia = 700;
};

// An empty date leaves the control exactly as the screen opened it, which is how the missing-date
// cases are produced.
void poner(ui::cntfecha* c, const std::optional<QDate>& f) {
    if (f) c->mostrar_fecha(*f);
}

// Setting the text from code does not leave the field, so the handler for leaving it is called by
// hand to look the tenant up. With persona false neither step runs and the screen has no tenant.
void llenar(contracts::frm_registro_contrato& s, const Entrada& e) {
    if (e.persona) {
        s.txtidpersona->setText(QStringLiteral("87654321"));
        s.salir_id_persona();
    }
    s.txtdireccion->setText(QString::fromUtf8(e.direccion));
    s.cntpuesto->CmbPuesto->set_value(QString::fromLatin1(e.puesto));
    s.txtuso->setText(QStringLiteral("VENTA DE ABARROTES"));
    poner(s.fecinicio, e.inicio);
    poner(s.fechasta, e.fin);
    poner(s.fecfirma, e.firma);
    s.txtmonto->set_valor(zv::Decimal(e.renta));
    s.txtgarantia->set_valor(zv::Decimal(e.garantia));
}

// Same data as the other overload, but this screen needs its handlers called: elegir_puesto after
// the stall is set, armar_meses once dates and rent are in place. Both also run in the rejected
// cases, with an empty stall, a missing date or reversed dates, and must stay silent there because
// those cases expect a single message.
void llenar(contracts::frm_contrato_nuevo& s, const Entrada& e) {
    if (e.persona) s.cargar_persona(QStringLiteral("87654321"));
    s.txtdireccion->setText(QString::fromUtf8(e.direccion));
    s.cmbpuesto->set_value(QString::fromLatin1(e.puesto));
    s.elegir_puesto();
    s.txtuso->setText(QStringLiteral("VENTA DE ABARROTES"));
    poner(s.fecfirma, e.firma);
    poner(s.fecinicio, e.inicio);
    poner(s.fecfin, e.fin);
    s.txtmonto->set_valor(zv::Decimal(e.renta));
    s.armar_meses();
    s.txtgarantia->set_valor(zv::Decimal(e.garantia));
}

// What each screen writes differently, in one place.
struct Pantalla {
    const char* nombre;
    // A plain function pointer, so it can only hold static functions, which have no fixture
    // instance to work with.
    QString (*registrar)(const Entrada&);  // opens, fills, saves; the screen's answer
    // When true the answer is the tenant's id; otherwise it is the id of the new contract.
    bool devuelve_persona;
    // The year that opens cod_contrato, before the dash.
    int anio_codigo;
    bool emite_3_dias_antes;  // later months due three days before their start
    // The period on the month 1 rent line. The order's header carries 202507 for both screens, so
    // only the line differs.
    const char* periodo_mes1;
    // Whether a guarantee of 0 still gets its own order line.
    bool garantia_cero_con_linea;
};

// F must be the class registered under nombre, since the static_cast is not checked. The handler
// is set before the screen opens because abrir_pantalla gives back the answer only once the screen
// has closed. It holds e by reference, so it has to run before this function returns. A refused
// save leaves the screen open; with cerrar_sin_guardar it is then closed and the answer is "X".
template <class F>
QString abrir_y_registrar(const char* nombre, const Entrada& e, std::shared_ptr<ui::GuionPantallas> guion,
                          bool cerrar_sin_guardar = false) {
    guion->responder(QString::fromLatin1(nombre), [&](ui::form_base& f) {
        auto& s = static_cast<F&>(f);
        llenar(s, e);
        s.btnregistrar->click();
        if (!s.cerrado() && cerrar_sin_guardar) s.pedir_cierre();
    });
    return ui::abrir_pantalla(QString::fromLatin1(nombre)).texto();
}

class RegistroEstacion : public contracts::prueba::BasePantallas {
protected:
    // Lets the static registro and nuevo reach the current test's script. The pointer outlives
    // each test, so SetUp has to replace it every time.
    static std::shared_ptr<ui::GuionPantallas>& guion_actual() {
        static std::shared_ptr<ui::GuionPantallas> g;
        return g;
    }
    // The script is picked up after the base class has done its own set-up. The three name parts
    // of the operator are what the order's gloss is expected to show, joined by single spaces.
    void SetUp() override {
        BasePantallas::SetUp();
        guion_actual() = guion;
        zv::ctx().opersonal = std::make_shared<zv::Registro>();
        zv::ctx().opersonal->set(QStringLiteral("nombres"), QStringLiteral("LUIS"));
        zv::ctx().opersonal->set(QStringLiteral("apepat"), QStringLiteral("CAJA"));
        zv::ctx().opersonal->set(QStringLiteral("apemat"), QStringLiteral("ROJAS"));
    }
    // Passes true so that a refused registration closes the screen and comes back as "X" instead
    // of leaving it open.
    static QString registro(const Entrada& e) {
        return abrir_y_registrar<contracts::frm_registro_contrato>("frm_registro_contrato", e, guion_actual(), true);
    }
    static QString nuevo(const Entrada& e) {
        return abrir_y_registrar<contracts::frm_contrato_nuevo>("frm_contrato_nuevo", e, guion_actual(), true);
    }
    // The expected differences between the screens. The second screen takes the code's year from
    // the station clock, so it is read at run time, while the first gives 2025 from the contract's
    // own dates.
    std::vector<Pantalla> pantallas() const {
        return {{"frm_registro_contrato", &registro, false, 2025, true, "202508", true},
                {"frm_contrato_nuevo", &nuevo, true, zv::ahora_estacion().date().year(), false, "202507", false}};
    }
    // The next screen of a loop registers on an empty register again.
    static void vaciar() {
        // Rows that refer to others go first: month rows and receipt lines before the receipts and
        // contracts they point to. The number counters are not reset, so order numbers go on
        // rising from one screen to the next.
        for (const char* t : {"gen_contratos_detalle", "cja_recibo_det", "cja_recibo_cab", "gen_contratos_cabecera"})
            sentencia(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Only type 'A' rows, the kind a registration adds, are removed; other rows in the table
        // stay.
        sentencia(QStringLiteral("DELETE FROM gen_socio_puesto WHERE tipo = 'A'"));
    }
    // A table name cannot be a bound parameter, so it is put into the text; callers pass literals.
    static long long contar(const char* tabla) {
        return leer(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).entero();
    }
};

TEST_F(RegistroEstacion, DejaCabeceraAsignacionMesesYOrdenEnlazadaConElMes1) {
    for (const Pantalla& p : pantallas()) {
        SCOPED_TRACE(p.nombre);
        vaciar();
        msg().limpiar();
        // Read before registering, because saving advances the counter. It holds the last number
        // used: 7 gives an expected "00000008".
        const QString numero = QString::number(
            leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'")).entero() + 1)
                                   .rightJustified(8, u'0');
        const QString r = p.registrar(Entrada{});
        auto k = filas(QStringLiteral("SELECT id_contrato, cod_contrato, id_asignacion, estado, tipo_contrato,"
                                      " devolv_garantia, monto_mensual, monto_garantia, id_persona FROM gen_contratos_cabecera"));
        // Everything below reads row 0, so the test stops here unless there is exactly one
        // contract, and prints the screen's messages to show why.
        ASSERT_TRUE(k && k->num_filas() == 1) << msg().textos().join(u'\n').toStdString();
        const QString id = k->valor(0, 0).texto();
        EXPECT_EQ(r, p.devuelve_persona ? QStringLiteral("87654321") : id);
        // The code is the year, a dash and characters 7 to 10 of the contract id: if those are
        // 0012, the first screen gives 2025-0012.
        EXPECT_EQ(k->valor(0, 1).texto(), QStringLiteral("%1-%2").arg(p.anio_codigo).arg(id.mid(6, 4)));
        EXPECT_EQ(k->valor(0, 3).entero(), 1);
        EXPECT_EQ(k->valor(0, 4).texto(), QStringLiteral("N"));
        EXPECT_EQ(k->valor(0, 5).entero(), 1);
        EXPECT_EQ(k->valor(0, 7).numero(), zv::Decimal(700));
        // Follows id_asignacion from the contract, so the assignment must be the linked one as
        // well as being active for this stall and tenant.
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_registro = ? AND tipo = 'A'"
                                      " AND estado = 1 AND id_puesto = '00001' AND id_socio = '87654321'"),
                       {k->valor(0, 2)})
                      .entero(),
                  1);

        auto m = filas(QStringLiteral("SELECT nummes, id_registro, id_cabrecibo, id_detrecibo, monto, fec_inicio,"
                                      " fec_fin, fec_emitir FROM gen_contratos_detalle WHERE id_contrato = ? ORDER BY nummes"),
                       {id});
        ASSERT_TRUE(m);
        ASSERT_EQ(m->num_filas(), 6);
        // The stored rows are compared with what meses_contrato gives for the same dates. The row
        // count is asserted first because the loop indexes both by month.
        const auto meses = datos::meses_contrato(QDate(2025, 8, 1), QDate(2026, 1, 31));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(m->valor(i, 5).fecha(), meses[i].inicio) << i;
            EXPECT_EQ(m->valor(i, 6).fecha(), meses[i].fin) << i;
            // The two screens share start and end dates but not the issue date: one stores the
            // earlier emitir date, the other the month's own start.
            EXPECT_EQ(m->valor(i, 7).fecha(), p.emite_3_dias_antes ? meses[i].emitir : meses[i].inicio) << i;
            EXPECT_EQ(m->valor(i, 4).numero(), zv::Decimal(350));
            // Only month 1 is billed at registration, so later months must have no order yet.
            if (i > 0) {
                EXPECT_EQ(m->valor(i, 2).texto(), QString()) << i;
            }
        }
        const QString orden = m->valor(0, 2).texto();
        auto o = filas(QStringLiteral("SELECT monto, saldo, id_serie, serie, id_periodo, idpuesto, glosa, fecemision,"
                                      " correlativo FROM cja_recibo_cab WHERE id_registro = ?"),
                       {orden});
        ASSERT_TRUE(o && o->num_filas() == 1);
        // 700 of guarantee plus 350 for the first month. The balance equals the total because
        // nothing has been paid.
        EXPECT_EQ(o->valor(0, 0).numero(), zv::Decimal(1050));
        EXPECT_EQ(o->valor(0, 1).numero(), zv::Decimal(1050));
        EXPECT_EQ(o->valor(0, 2).texto(), QStringLiteral("S01"));
        EXPECT_EQ(o->valor(0, 3).texto(), QStringLiteral("ORCB"));
        EXPECT_EQ(o->valor(0, 4).texto(), QStringLiteral("202507"));
        EXPECT_EQ(o->valor(0, 8).texto(), numero);
        // The two screens write the number differently, with or without spaces around the dash,
        // and either form is accepted.
        EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("ORCB-") + numero) ||
                    msg().textos().join(u'\n').contains(QStringLiteral("ORCB - ") + numero));
        // Sorting by concept fixes the positions: row 0 is 0003, the guarantee, and row 1 is 0004,
        // the rent.
        auto l = filas(QStringLiteral("SELECT id_registro, id_concepto, monto, id_contrato, id_detcontrato, id_periodo"
                                      " FROM cja_recibo_det WHERE id_cabecera = ? ORDER BY id_concepto"),
                       {orden});
        ASSERT_TRUE(l && l->num_filas() == 2);
        EXPECT_EQ(l->valor(0, 1).texto(), QStringLiteral("0003"));
        EXPECT_EQ(l->valor(0, 2).numero(), zv::Decimal(700));
        EXPECT_EQ(l->valor(1, 1).texto(), QStringLiteral("0004"));
        EXPECT_EQ(l->valor(1, 2).numero(), zv::Decimal(350));
        EXPECT_EQ(l->valor(1, 3).texto(), id);
        // The link runs both ways: the rent line names the month's row here, and the month's row
        // names the rent line two checks below.
        EXPECT_EQ(l->valor(1, 4).texto(), m->valor(0, 1).texto());
        EXPECT_EQ(l->valor(1, 5).texto(), QString::fromLatin1(p.periodo_mes1));
        EXPECT_EQ(m->valor(0, 3).texto(), l->valor(1, 0).texto());
        // The start-of-day job finds month 1 billed.
        EXPECT_EQ(datos::Contratos().facturar_mes(m->valor(0, 1).texto(), QStringLiteral("S02"), QStringLiteral("0004"),
                                                  QStringLiteral("US001")),
                  std::optional<int>(0));
    }
    // The gloss and the message of each.
    EXPECT_TRUE(leer(QStringLiteral("SELECT glosa FROM cja_recibo_cab"))
                    .texto()
                    .startsWith(QStringLiteral("ORDEN GENERADA POR: LUIS CAJA ROJAS POR CONTRATO: ")));
    // The counter goes up once per registration and is never reset, so the second screen of the
    // loop takes 00000009 and the first took 00000008.
    EXPECT_TRUE(msg().textos().last().endsWith(QStringLiteral("\nORDEN DE COBRO: ORCB - 00000009\n \nSe genero satifactoriamente")));
}

TEST_F(RegistroEstacion, GarantiaCeroSoloLaPantallaDeRegistroEscribeSuLinea) {
    for (const Pantalla& p : pantallas()) {
        SCOPED_TRACE(p.nombre);
        vaciar();
        p.registrar(Entrada{.garantia = 0});
        // The rent line is there in both cases; the extra one is a guarantee line of 0, which
        // leaves the order's total at 350.
        EXPECT_EQ(contar("cja_recibo_det"), p.garantia_cero_con_linea ? 2 : 1);
        EXPECT_EQ(leer(QStringLiteral("SELECT monto FROM cja_recibo_cab")).numero(), zv::Decimal(350));
    }
}

TEST_F(RegistroEstacion, CadaControlEnSuOrdenSinEscribir) {
    struct Caso {
        const char* registro;
        const char* nuevo;
        Entrada e;
    };
    // Each case spoils one field and pairs it with the message of each screen. Texts are compared
    // exactly, including the double space and odd spellings, so they must change together with the
    // screens. The last case ends one day before it starts, the smallest reversed range.
    const std::vector<Caso> casos = {
        {"Determine Datos del Arrendatario", "Seleccione Arrendatario", {.persona = false}},
        {"Ingrese Dirección del Arrendatario", "Ingrese direccion del arredantario", {.direccion = ""}},
        {"Seleccione el Bien Materia de este Contrato", "Seleccione Puesto", {.puesto = ""}},
        {"Ingrese Fecha de Generación del Contrato", "Ingrese fecha de firma de documento", {.firma = std::nullopt}},
        {"Ingrese Fecha de  Inicio del Contrato", "Ingrese Fecha de Incio", {.inicio = std::nullopt}},
        {"Ingrese Fecha de Fin de Contrato", "Ingrese fecha de fin", {.fin = std::nullopt}},
        {"Ingrese el Monto de la Merced Conductiva", "Ingrese Merced Conductiva", {.renta = 0}},
        {"Error de Fechas de Inicio y Fin", "Error de fechas", {.inicio = QDate(2025, 9, 1), .fin = QDate(2025, 8, 31)}},
    };
    for (const Pantalla& p : pantallas()) {
        for (const Caso& c : casos) {
            const bool es_registro = QLatin1String(p.nombre) == QLatin1String("frm_registro_contrato");
            SCOPED_TRACE(std::string(p.nombre) + ": " + (es_registro ? c.registro : c.nuevo));
            msg().limpiar();
            EXPECT_EQ(p.registrar(c.e), QStringLiteral("X"));
            // Comparing the whole list proves that exactly one message appeared, which is why the
            // messages are cleared before each case.
            EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(es_registro ? c.registro : c.nuevo)});
            EXPECT_EQ(contar("gen_contratos_cabecera"), 0);
            EXPECT_EQ(contar("cja_recibo_cab"), 0);
        }
    }
}

// The registration screen checks the signing date after the end, the new-contract one before the
// start: each in its own order (above); a lease of one day is one month in both.
TEST_F(RegistroEstacion, UnDiaEsUnMes) {
    for (const Pantalla& p : pantallas()) {
        SCOPED_TRACE(p.nombre);
        vaciar();
        // Start and end on the same day is the shortest lease accepted; one day less is the date
        // error tested above.
        p.registrar(Entrada{.inicio = QDate(2025, 8, 1), .fin = QDate(2025, 8, 1)});
        EXPECT_EQ(contar("gen_contratos_detalle"), 1);
    }
}

// A failure at the third month undoes everything written before it, numbers included.
TEST_F(RegistroEstacion, UnaFallaEnElTercerMesNoDejaNada) {
    // Raises an error just before month 3 is stored, when months 1 and 2 are already written. If
    // the trigger cannot be created the test stops, since the registration would then succeed and
    // the checks would mean nothing.
    ASSERT_GE(sentencia(QStringLiteral(
                  "CREATE TRIGGER prueba_falla_mes3 BEFORE INSERT ON gen_contratos_detalle FOR EACH ROW"
                  " BEGIN IF NEW.nummes = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")),
              0);
    // Taken as a baseline rather than assumed to be zero, because this table can hold rows that no
    // registration wrote.
    const long long socio = contar("gen_socio_puesto");
    const zv::Valor numero = leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'"));
    const zv::Valor indice = leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'GEN09'"));
    for (const Pantalla& p : pantallas()) {
        SCOPED_TRACE(p.nombre);
        msg().limpiar();
        EXPECT_EQ(p.registrar(Entrada{}), QStringLiteral("X"));
        EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("falla forzada")));
        EXPECT_EQ(contar("gen_contratos_cabecera"), 0);
        EXPECT_EQ(contar("gen_contratos_detalle"), 0);
        EXPECT_EQ(contar("gen_socio_puesto"), socio);
        EXPECT_EQ(contar("cja_recibo_cab"), 0);
        EXPECT_EQ(contar("cja_recibo_det"), 0);
        // The order number and the table index must go back too, or the failed attempt would leave
        // a gap in the numbering.
        EXPECT_EQ(leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'")).entero(),
                  numero.entero());
        EXPECT_EQ(leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'GEN09'")).entero(),
                  indice.entero());
    }
    // Left in place, the trigger would break any later registration of three months or more. The
    // checks in the loop are EXPECT, which do not end the test, so a failed one still reaches this
    // line.
    sentencia(QStringLiteral("DROP TRIGGER prueba_falla_mes3"));
}

// The stall was free when the screen listed it; another workstation lets it before "Registrar".
TEST_F(RegistroEstacion, PuestoAlquiladoMientrasTantoNoSeAlquilaDosVeces) {
    for (const Pantalla& p : pantallas()) {
        SCOPED_TRACE(p.nombre);
        vaciar();
        msg().limpiar();
        const QString nombre = QString::fromLatin1(p.nombre);
        guion->responder(nombre, [&](ui::form_base& f) {
            // The handler only gets the base type, so the name decides which class to cast to and
            // which overload fills it.
            if (nombre == QLatin1String("frm_registro_contrato"))
                llenar(static_cast<contracts::frm_registro_contrato&>(f), Entrada{});
            else
                llenar(static_cast<contracts::frm_contrato_nuevo&>(f), Entrada{});
            // Plays the other workstation: a contract for the same stall is written directly,
            // after the screen has been filled and before its button is pressed.
            datos::contrato k;
            k.id_persona = QStringLiteral("S0000001");
            k.direccion = QStringLiteral("AV. LOS HEROES 12");
            k.id_puesto = QStringLiteral("00001");
            k.usolocal = QStringLiteral("FRUTAS");
            k.fecinicio = QDate(2025, 8, 1);
            k.fecfin = QDate(2026, 7, 31);
            k.monto_mensual = zv::Decimal(300);
            k.fec_generacion = QDate(2025, 7, 20);
            auto r = datos::Contratos().generar_contrato(k);
            ASSERT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
            // Found by object name because the two screens share no type that declares the button.
            f.findChild<QPushButton*>(QStringLiteral("btnregistrar"))->click();
            EXPECT_FALSE(f.cerrado());
            f.pedir_cierre();
        });
        EXPECT_EQ(ui::abrir_pantalla(nombre).texto(), QStringLiteral("X"));
        EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("El puesto ya está asignado a otra persona")));
        // The one contract, the one active assignment and the one order are those of the other
        // workstation; the refused screen adds nothing to them.
        EXPECT_EQ(contar("gen_contratos_cabecera"), 1);
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_puesto = '00001' AND estado = 1")).entero(),
                  1);
        EXPECT_EQ(contar("cja_recibo_cab"), 1);
    }
}

}  // namespace
