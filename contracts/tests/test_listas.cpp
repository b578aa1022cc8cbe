// The contract lists on contracts registered by the registration procedure: holders by person,
// the refusals of the working lists, the debts each screen shows, the detail of a contract
// without months, and the export read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "contracts/contratos.h"
#include "contracts/frm_contratos_listas.h"
#include "contratos_prueba.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"

namespace {

// Adds a second person with the same full name and a different id, so a list that grouped holders
// by name would merge the two.
class Listas : public contracts::prueba::BasePantallas {
protected:
    void SetUp() override {
        BasePantallas::SetUp();
        // A second ROSA QUISPE MAMANI: another person of the same name.
        ASSERT_EQ(sentencia(QStringLiteral(
                      "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, sexo, fecnac, socio,"
                      " fecregistro, inquilino) VALUES ('11223344', '11223344', '', 'QUISPE', 'MAMANI', 'ROSA', 'F',"
                      " '1985-01-01', 0, '2021-01-01', 1)")),
                  1);
    }
    // Registers a contract at 350 with a guarantee of 700 and returns its id, or an empty text if
    // the call gave no result. Without `firma` it is signed three days before the start; pass one
    // when the opening order's date matters to the test.
    static QString registrar(const char* persona, const char* puesto, QDate inicio, QDate fin, QDate firma = QDate()) {
        datos::contrato k;
        k.id_persona = QString::fromLatin1(persona);
        k.direccion = QStringLiteral("JR. AMAZONAS 450");
        k.id_puesto = QString::fromLatin1(puesto);
        k.usolocal = QStringLiteral("ABARROTES");
        k.fecinicio = inicio;
        k.fecfin = fin;
        k.monto_mensual = zv::Decimal(350);
        k.monto_garantia = zv::Decimal(700);
        k.fec_generacion = firma.isValid() ? firma : inicio.addDays(-3);
        k.id_user = QStringLiteral("US001");
        auto r = datos::Contratos().generar_contrato(k);
        EXPECT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
        return r ? r->valor(0, "idcontrato").texto() : QString();
    }
    // The server's own day, which the state query compares with.
    static QDate hoy() { return leer(QStringLiteral("SELECT CURDATE()")).fecha(); }
};

// Three contracts under one name but two ids: two belong to 87654321 and one to 11223344. Both
// screens must show two holders.
TEST_F(Listas, DosPersonasDeUnNombreSonDosTitulares) {
    registrar("87654321", "00001", QDate(2025, 8, 1), QDate(2026, 1, 31));
    registrar("87654321", "00002", QDate(2025, 9, 1), QDate(2026, 2, 28));
    registrar("11223344", "00003", QDate(2025, 8, 1), QDate(2026, 1, 31));
    contracts::frm_contratos_lista lista;
    ASSERT_TRUE(lista.init({}));
    // Two rows for three contracts: one per person, neither one per name nor one per contract.
    EXPECT_EQ(lista.grdtitulares->cursor().num_filas(), 2);
    EXPECT_EQ(lista.grdcontratos->cursor().num_filas(), 1);  // the first holder: 11223344 sorts first
    lista.cargar(QStringLiteral("87654321"));
    ASSERT_EQ(lista.grdcontratos->cursor().num_filas(), 2);
    // The later start comes first, so row 0 is the contract of September, not the one of August.
    EXPECT_EQ(lista.grdcontratos->cursor().valor(0, QStringLiteral("fec_inicio")).fecha(), QDate(2025, 9, 1));

    contracts::frm_estado_contratros estado;
    ASSERT_TRUE(estado.init({}));
    EXPECT_EQ(estado.grdtitulares->cursor().num_filas(), 2);
    // Unlike the list above, which opens on its first holder, this screen starts with none
    // selected.
    EXPECT_EQ(estado.grdtitulares->fila_actual(), -1);
    // Selecting the row is what fills the other two grids; the holder is located by id, as the
    // name would match both.
    estado.grdtitulares->set_fila_actual(estado.grdtitulares->cursor().localizar(QStringLiteral("id_persona"),
                                                                                  QStringLiteral("87654321")));
    EXPECT_EQ(estado.grdcontratos->cursor().num_filas(), 2);
    // Both of this person's contracts last six months, so 6 means the months of one contract are
    // shown and not the 12 of the two together.
    EXPECT_EQ(estado.grdmeses->cursor().num_filas(), 6);
}

TEST_F(Listas, FinalizarUnContratoTerminadoNoAbreNada) {
    const QString id = registrar("87654321", "00001", QDate(2025, 8, 1), QDate(2026, 1, 31));
    // Ends the contract in the table before the list is loaded, so the screen reads it as already
    // finished.
    sentencia(QStringLiteral("UPDATE gen_contratos_cabecera SET estado = 0 WHERE id_contrato = ?"), {id});
    // Set by the answer to the termination screen. It must stay false, and if the screen did open,
    // the answer would close it and let the test go on to report it.
    bool abierta = false;
    guion->responder(QStringLiteral("frm_terminar_contrato"), [&](ui::form_base& f) {
        abierta = true;
        f.pedir_cierre();
    });
    contracts::frm_contratos_lista lista;
    ASSERT_TRUE(lista.init({}));
    lista.cargar(QStringLiteral("87654321"));
    // Makes sure the button acts on the finished contract and that the refusal is not due to an
    // empty selection.
    ASSERT_EQ(lista.contrato_actual(), id);
    msg().limpiar();
    lista.btnfinalizar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("El contrato ya esta terminado")});
    EXPECT_FALSE(abierta);
}

// Runs the same edit as user US009 under different rights; in each case either the screen opens or
// the refusal is shown.
TEST_F(Listas, ElCambioDeDatosPideElDerechoCON01) {
    const QString id = registrar("87654321", "00001", QDate(2025, 8, 1), QDate(2026, 1, 31));
    struct Caso {
        int super_usuario;
        std::optional<int> guardado;  // the stored CON01, none when nullopt
        bool edita;
    };
    // A stored CON01 decides whatever the user is: 0 stops a super user and 1 lets an ordinary one
    // in. With nothing stored, the super user flag decides.
    const std::vector<Caso> casos = {{0, std::nullopt, false}, {1, std::nullopt, true}, {1, 0, false}, {0, 1, true}};
    // Kept to give the session its own user back after the loop.
    const auto previo = zv::ctx().ouser;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.super_usuario << " " << c.guardado.value_or(-1));
        // Removes the row of the earlier case, so that a case with nullopt really has no stored
        // right.
        sentencia(QStringLiteral("DELETE FROM seg_atribuser_det WHERE id_usuario = 'US009'"));
        if (c.guardado)
            sentencia(QStringLiteral("INSERT INTO seg_atribuser_det (id_atributo, id_usuario, valor) VALUES ('CON01', 'US009', ?)"),
                      {*c.guardado});
        // The new user has to be in the context before the rights are loaded, because the load
        // takes no user and must find it there.
        zv::ctx().ouser = std::make_shared<zv::Registro>();
        zv::ctx().ouser->set(QStringLiteral("id_usuario"), QStringLiteral("US009"));
        zv::ctx().ouser->set(QStringLiteral("super_usuario"), c.super_usuario);
        ASSERT_TRUE(datos::Seguridad().cargar_atributos_usuario());
        bool abierta = false;
        guion->responder(QStringLiteral("frm_modifca_contrato"), [&](ui::form_base& f) {
            abierta = true;
            f.pedir_cierre();
        });
        contracts::frm_contratos_listado listado;
        ASSERT_TRUE(listado.init({}));
        ASSERT_EQ(listado.contrato_actual(), id);
        msg().limpiar();
        listado.editar();
        EXPECT_EQ(abierta, c.edita);
        // The message must be there exactly when the screen did not open, so a silent refusal
        // fails too.
        EXPECT_EQ(msg().textos().contains(QStringLiteral("El usuario no tiene permisos para cambiar datos del contrato")),
                  !c.edita);
    }
    zv::ctx().ouser = previo;
}

// One contract uses fixed past dates and the other counts from the server's day, which keeps its
// first month not yet due on whatever day the test runs. It lasts 58 days so that it also has a
// second month to look at.
TEST_F(Listas, LaDeudaDeCadaPantalla) {
    // Month 1 billed by the registration and past due; months 2 to 6 unbilled with past dates.
    const QString vencido = registrar("87654321", "00001", QDate(2025, 8, 1), QDate(2026, 1, 31));
    // Month 1 billed on an order issued ten days from now: owed, not yet due.
    const QString por_vencer = registrar("11223344", "00002", hoy().addDays(12), hoy().addDays(70), hoy().addDays(10));

    zv::Decimal deuda;
    guion->responder(QStringLiteral("frm_detalle_contrato"), [&](ui::form_base& f) {
        // Copied out while the screen is open, as the form cannot be relied on after it closes.
        deuda = static_cast<contracts::frm_detalle_contrato&>(f).txtdeuda->valor();
        EXPECT_EQ(static_cast<contracts::frm_detalle_contrato&>(f).grdmeses->cursor().num_filas(), 6);
        f.pedir_cierre();
    });
    ui::abrir_pantalla(QStringLiteral("frm_detalle_contrato"), {vencido});
    // Of six months at 350 just the first has an order. The other five are past their dates but
    // unbilled, so they do not count: 350, not 2100.
    EXPECT_EQ(deuda, zv::Decimal(350));

    contracts::frm_estado_contratros estado;
    ASSERT_TRUE(estado.init({}));
    struct Caso {
        const char* persona;
        const char* estado_mes1;
        int deuda_mes1;
    };
    // The state screen counts a month as debt once it is overdue: VENCIDO shows its 350, POR
    // VENCER shows 0 although the order is unpaid.
    for (const Caso& c : {Caso{"87654321", "VENCIDO", 350}, Caso{"11223344", "POR VENCER", 0}}) {
        SCOPED_TRACE(c.persona);
        estado.grdtitulares->set_fila_actual(
            estado.grdtitulares->cursor().localizar(QStringLiteral("id_persona"), QString::fromLatin1(c.persona)));
        // Taken after the holder is selected, since that selection loads the months.
        const zv::Cursor& m = estado.grdmeses->cursor();
        ASSERT_FALSE(m.vacio());
        EXPECT_EQ(m.valor(0, QStringLiteral("estado_mes")).texto(), QString::fromLatin1(c.estado_mes1));
        EXPECT_EQ(m.valor(0, QStringLiteral("deuda")).numero(), zv::Decimal(c.deuda_mes1));
        // The second month of either contract has no order, so it shows no debt even when its date
        // has passed, as it has for 87654321.
        EXPECT_EQ(m.valor(1, QStringLiteral("estado_mes")).texto(), QStringLiteral("SIN ORDEN"));
        EXPECT_EQ(m.valor(1, QStringLiteral("deuda")).numero(), zv::Decimal(0));
    }
    (void)por_vencer;
}

TEST_F(Listas, UnContratoSinMesesNoTieneDetalle) {
    const QString id = registrar("87654321", "00001", QDate(2025, 8, 1), QDate(2026, 1, 31));
    // Deletes from the dependent rows upwards: order lines, orders, then the contract's months.
    // The contract's header stays, which is the state under test.
    sentencia(QStringLiteral("DELETE FROM cja_recibo_det"));
    sentencia(QStringLiteral("DELETE FROM cja_recibo_cab"));
    sentencia(QStringLiteral("DELETE FROM gen_contratos_detalle WHERE id_contrato = ?"), {id});
    bool abierta = false;
    guion->responder(QStringLiteral("frm_detalle_contrato"), [&](ui::form_base& f) {
        abierta = true;
        f.pedir_cierre();
    });
    msg().limpiar();
    ui::abrir_pantalla(QStringLiteral("frm_detalle_contrato"), {id});
    // The screen must refuse before it is shown: one message and no empty form.
    EXPECT_FALSE(abierta);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No existe información a mostrar")});
}

// Adds to the lists a temporary program folder with a copy of the export's template, so a test can
// delete it, and a launcher that records the file instead of opening it.
class Exportacion : public Listas {
protected:
    void SetUp() override {
        Listas::SetUp();
        ASSERT_TRUE(programa.isValid());
        repo_ = zv::ctx().carpeta_programa;
        ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Plantillas"))));
        ASSERT_TRUE(QFile::copy(repo_ + QStringLiteral("/Plantillas/Cont_Activos.xlsx"),
                                programa.filePath(QStringLiteral("Plantillas/Cont_Activos.xlsx"))));
        zv::ctx().carpeta_programa = programa.path();
        previo_ = shell::instalar_lanzador([this](const QString&, const QStringList& a) {
            abiertos << a;
            return true;
        });
    }
    // Undoes the set-up before the base runs its own: the launcher holds a pointer to this
    // fixture, and the folder it set is about to be deleted.
    void TearDown() override {
        shell::instalar_lanzador(previo_);
        zv::ctx().carpeta_programa = repo_;
        Listas::TearDown();
    }
    QTemporaryDir programa;
    QString repo_;
    QStringList abiertos;
    shell::Lanzador previo_;
};

// Checks the count by month of the end date, whatever the year. The contracts end in November
// 2025, November 2026 and February 2026, which gives 2 for November and 1 for February.
TEST_F(Exportacion, CuentaLosVencimientosPorMes) {
    registrar("87654321", "00001", QDate(2024, 12, 1), QDate(2025, 11, 30));
    registrar("87654321", "00002", QDate(2025, 11, 6), QDate(2026, 11, 5));
    registrar("11223344", "00003", QDate(2025, 8, 11), QDate(2026, 2, 10));
    contracts::frm_contratos_activos s;
    ASSERT_TRUE(s.init({}));
    const auto ruta = s.generar_excel();
    ASSERT_TRUE(ruta);
    // The result goes to the temporary files folder, leaving the template as it was for the next
    // export.
    EXPECT_TRUE(ruta->contains(QStringLiteral("/TmpFiles/")));
    EXPECT_EQ(abiertos.size(), 1);
    const auto h = excel::leer_hoja(*ruta);
    ASSERT_TRUE(h);
    // Column 10 holds the counts, with the month's row at 6 plus its number: November is 6 + 11 =
    // 17 and February 6 + 2 = 8.
    EXPECT_EQ(h->valor(17, 10).numero(), zv::Decimal(2));
    EXPECT_EQ(h->valor(8, 10).numero(), zv::Decimal(1));
    EXPECT_EQ(h->valor(9, 10).numero(), zv::Decimal(0));  // the template's
    // The contracts are listed from row 7, so three of them fill rows 7 to 9 and row 10 must be
    // empty.
    for (int f = 7; f <= 9; ++f) EXPECT_FALSE(h->valor(f, 1).texto().isEmpty()) << f;
    EXPECT_TRUE(h->valor(10, 1).texto().isEmpty());
    // The cell must read back as a real date, not as text that looks like one.
    EXPECT_EQ(h->valor(7, 5).fecha().isValid(), true);
}

// With no contract registered the export still succeeds and gives a copy of the template; then,
// with the template gone, the same screen gives no file.
TEST_F(Exportacion, SinContratosActivosLaPlantillaTalCual) {
    contracts::frm_contratos_activos s;
    ASSERT_TRUE(s.init({}));
    const auto ruta = s.generar_excel();
    ASSERT_TRUE(ruta);
    const auto h = excel::leer_hoja(*ruta);
    const auto t = excel::leer_hoja(programa.filePath(QStringLiteral("Plantillas/Cont_Activos.xlsx")));
    ASSERT_TRUE(h && t);
    // Covers the first twelve list rows and the twelve month counts, with the row above them.
    // Texts are compared, so a count written over the template's own would show.
    for (int f = 6; f <= 18; ++f)
        for (int c = 1; c <= 10; ++c) EXPECT_EQ(h->valor(f, c).texto(), t->valor(f, c).texto()) << f << "," << c;
    ASSERT_TRUE(QFile::remove(programa.filePath(QStringLiteral("Plantillas/Cont_Activos.xlsx"))));
    msg().limpiar();
    // No path is returned once the template is missing, and the single message gives the reason.
    EXPECT_FALSE(s.generar_excel());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
}

}  // namespace
