// The member roll, the assembly lists and the summons list: each printed through the print dialog
// into a captured PDF whose text is read back.
#include <QRegularExpression>

#include "members/frm_listas_asamblea.h"
#include "members/frm_padron_socios.h"
#include "members/listas_asamblea.h"
#include "reportes_prueba.h"
#include "reports/reportes.h"

namespace {

using reports::prueba::BaseReportes;

// Each name is found, in this order.
void en_orden(const QString& texto, const QStringList& nombres) {
    // Starts at -1 so that a name at offset 0 still counts as later. Positions are those of a
    // name's first appearance in the whole text, and names that are not listed may stand between
    // them without being noticed.
    qsizetype previo = -1;
    for (const QString& n : nombres) {
        const qsizetype i = texto.indexOf(n);
        // ASSERT leaves this helper but not the test that called it, so the caller goes on with
        // its other checks.
        ASSERT_GE(i, 0) << n.toStdString() << " no está en:\n" << texto.toStdString();
        EXPECT_GT(i, previo) << n.toStdString() << " fuera de orden en:\n" << texto.toStdString();
        previo = i;
    }
}

// Adds nothing to the base; it gives these tests a suite name of their own.
class Padron : public BaseReportes {};

TEST_F(Padron, GenerarSegunFormaOrdenYAportes) {
    struct Caso {
        const char* forma;
        const char* orden;
        bool aportes;
        QStringList nombres;
        bool con_aporte;  // 100.50 of S0000001 shows
    };
    // The amount is expected exactly where aportes is true. Some cases list fewer names than the
    // roll has, since en_orden checks just the ones given.
    const Caso casos[] = {
        // Nothing chosen: names first, in the server's order (by identifier).
        {"", "", false, {"ANA PEREZ ROJAS", "LUIS ALVAREZ QUISPE", "CARMEN ZAPATA LEON"}, false},
        // Surnames first, youngest first.
        {"A", "E", true, {"ALVAREZ QUISPE LUIS", "ZAPATA LEON CARMEN", "PEREZ ROJAS ANA"}, true},
        {"N", "N", true, {"ANA PEREZ ROJAS", "CARMEN ZAPATA LEON", "ELENA QUIROZ PAZ", "LUIS ALVAREZ QUISPE"}, true},
        {"A", "F", false, {"ALVAREZ QUISPE LUIS", "ZAPATA LEON CARMEN", "PEREZ ROJAS ANA", "QUIROZ PAZ ELENA"}, false},
    };
    for (const Caso& c : casos) {
        // Adds the combination, such as "A/E", to failures reported inside the helpers too, which
        // otherwise would not tell which case was running.
        SCOPED_TRACE(std::string(c.forma) + "/" + c.orden);
        // unico_trabajo wants a single captured job, so the one from the previous round has to go
        // first.
        captura->trabajos.clear();
        // A new form per case keeps the earlier choices from carrying over.
        members::frm_padron_socios f;
        f.cmbmostrar->set_value(QString::fromLatin1(c.forma));
        // set_value is followed by an explicit call to the handler. It has to come before the
        // order is set, because choosing a form clears the order, as
        // MostrarVaciaOrdenarYUnaXNoImprime shows.
        if (*c.forma) f.elegir_forma();
        f.cmbordenar->set_value(QString::fromLatin1(c.orden));
        f.chkaportes->set_value(c.aportes ? 1 : 0);
        // The answer must be waiting before generar opens the print dialog.
        responder_dialogo(QStringLiteral("rptPadronSocio|PDF|  1|0"));
        f.generar();
        const QString t = unico_trabajo();
        en_orden(t, c.nombres);
        EXPECT_EQ(t.contains(QStringLiteral("100.50")), c.con_aporte) << t.toStdString();
        // The pattern wants white space right before the 0, so an amount such as 10.00 is not
        // counted.
        if (!c.con_aporte) {
            // Every member's line ends in 0.00 (five members).
            EXPECT_EQ(t.count(QRegularExpression(QStringLiteral("\\s0\\.00\\s*\\n"))), 6) << t.toStdString();
        }
        EXPECT_TRUE(t.contains(QStringLiteral("A-01"))) << "código de puesto";
    }
    // Messages are not cleared between rounds, so this covers the four cases together.
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

TEST_F(Padron, MostrarVaciaOrdenarYUnaXNoImprime) {
    members::frm_padron_socios f;
    // The order cannot be chosen until a form has been, since its labels depend on the form.
    EXPECT_FALSE(f.cmbordenar->isEnabled());
    f.cmbmostrar->set_value(QStringLiteral("A"));
    f.elegir_forma();
    EXPECT_TRUE(f.cmbordenar->isEnabled());
    // Stops the test on a wrong count because items 0 and 3 are read below.
    ASSERT_EQ(f.cmbordenar->count(), 4);
    EXPECT_EQ(f.cmbordenar->itemText(0), QStringLiteral("Apellidos y Nombres"));
    f.cmbordenar->set_value(QStringLiteral("E"));
    f.cmbmostrar->set_value(QStringLiteral("N"));
    f.elegir_forma();
    // Going from A to N drops the order E chosen before and relabels the first item to suit the
    // new form. A null QString equals an empty one, so either passes.
    EXPECT_EQ(f.cmbordenar->value(), QString());
    EXPECT_EQ(f.cmbordenar->itemText(0), QStringLiteral("Nombres y Apellidos"));
    EXPECT_EQ(f.cmbordenar->itemData(3).toString(), QStringLiteral("P"));

    // With this answer the dialog is opened but no job reaches the capture, so both facts are
    // checked: one opening, no print.
    responder_dialogo(QStringLiteral("X"));
    f.generar();
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(guion->pantallas(), QStringList{QStringLiteral("frm_imprimir_reporte")});
    ASSERT_EQ(guion->aperturas().size(), 1u);
    // The dialog's first argument is the report name, the same one that begins the scripted answer
    // in the printing test.
    EXPECT_EQ(guion->aperturas()[0].argumentos.at(0).texto(), QStringLiteral("rptPadronSocio"));
    EXPECT_EQ(guion->aperturas()[0].argumentos.at(1).texto(), QStringLiteral("C"));
}

class ListasAsamblea : public BaseReportes {};

TEST_F(ListasAsamblea, PaginasPorDeudaYExoneracionPorEdad) {
    members::frm_lista_socios_asamb f;
    ASSERT_TRUE(f.init({zv::Valor(QStringLiteral("A000000001"))})) << msg().textos().join(u'\n').toStdString();
    // These refer to the cursors of the form's grids, so the form has to outlive them.
    const zv::Cursor& h = f.grdhabilitados->cursor();
    const zv::Cursor& i = f.grdinhabilitados->cursor();
    QStringList ids_h;
    for (int r = 0; r < h.num_filas(); ++r) ids_h << h.valor(r, 0).texto();
    // 0.00 entitled (S0000003 paid July in full), 0.01 not; both pages by identifier.
    EXPECT_EQ(ids_h, (QStringList{"S0000001", "S0000003", "S0000004", "S0000005"}));
    ASSERT_EQ(i.num_filas(), 1);
    EXPECT_EQ(i.valor(0, QStringLiteral("id_persona")).texto(), QStringLiteral("S0000002"));
    // 70 on the payment limit is exempt, 69 is not.
    EXPECT_EQ(h.valor(h.localizar(QStringLiteral("id_persona"), QStringLiteral("S0000004")), QStringLiteral("exmulta")).entero(), 1);
    EXPECT_EQ(h.valor(h.localizar(QStringLiteral("id_persona"), QStringLiteral("S0000005")), QStringLiteral("exmulta")).entero(), 0);
    EXPECT_EQ(f.pgfsocios->tabText(0), QStringLiteral("Habilitados"));
    EXPECT_EQ(f.pgfsocios->tabText(1), QStringLiteral("Inhabilitados"));

    // A null assembly makes init return false. It is tried on a second form so that the loaded one
    // plays no part.
    members::frm_lista_socios_asamb sin;
    EXPECT_FALSE(sin.init({zv::Valor()}));
}

TEST_F(ListasAsamblea, ImprimeTipoYFiltro) {
    members::frm_lista_socios_asamb f;
    ASSERT_TRUE(f.init({zv::Valor(QStringLiteral("A000000001"))}));
    responder_dialogo(QStringLiteral("rpt_asist_asamblea|PDF|  1|0"));
    // Printing the barred list must bring the one member of that page and leave out S. PEREZ's
    // side of the roll, so a name from each page is looked for.
    f.imprimir(QStringLiteral("I"));
    QString t = unico_trabajo();
    EXPECT_TRUE(t.contains(QStringLiteral("EXTRAORDINARIA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("SOCIOS INHABILES"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ALVAREZ QUISPE LUIS")));
    EXPECT_FALSE(t.contains(QStringLiteral("PEREZ ROJAS ANA")));

    // Without this the job above would still be there and the next one would not be the only one.
    captura->trabajos.clear();
    responder_dialogo(QStringLiteral("rpt_asist_asamblea|PDF|  1|0"));
    // Goes to the report without the form, to reach another assembly type and the entitled list.
    datos::Reportes().imprimir_lista_asamblea(QStringLiteral("A000000002"), QStringLiteral("H"), QStringLiteral("202607"));
    t = unico_trabajo();
    EXPECT_TRUE(t.contains(QStringLiteral("OTROS / VARIAS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("SOCIOS HABILES"))) << t.toStdString();
    // ZAPATA ahead of QUIROZ shows that this list is not sorted by surname.
    en_orden(t, {"PEREZ ROJAS ANA", "ZAPATA LEON CARMEN", "QUIROZ PAZ ELENA", "RAMOS PAZ OSCAR"});
    // Only the member aged 70 or more on the limit is marked.
    EXPECT_EQ(t.count(QStringLiteral("EXONERADO DE MULTA")), 2) << t.toStdString();
}

// Works on cursors built by hand, so it needs no fixture or database.
TEST(ListasAsambleaReglas, UnSocioConSaldoAFavorNoEstaEnNingunaLista) {
    zv::Cursor s(QStringLiteral("c"), {{QStringLiteral("id_persona")}, {QStringLiteral("numdni")}, {QStringLiteral("apenom")},
                                       {QStringLiteral("anios")}, {QStringLiteral("deuda"), zv::TipoColumna::Numero, 12, 2}});
    // A debt of -5 is neither zero, which would entitle, nor above zero, which would bar. This row
    // goes in first, so finding S1 at row 0 shows that it was left out and not merely placed
    // later.
    s.agregar_fila({QStringLiteral("S2"), QStringLiteral("2"), QStringLiteral("B"), QStringLiteral(""), zv::Valor(zv::Decimal(-5))});
    s.agregar_fila({QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("70"), zv::Valor(zv::Decimal(0))});
    const zv::Cursor h = members::socios_asamblea(s, QStringLiteral("H"));
    ASSERT_EQ(h.num_filas(), 1);
    EXPECT_EQ(h.valor(0, 0).texto(), QStringLiteral("S1"));
    EXPECT_EQ(members::socios_asamblea(s, QStringLiteral("I")).num_filas(), 0);
    // An unknown filter letter gives an empty list, and an unknown assembly type below gives an
    // empty description.
    EXPECT_EQ(members::socios_asamblea(s, QStringLiteral("X")).num_filas(), 0);
    EXPECT_EQ(datos::Reportes::desc_tipo_asamblea(QStringLiteral("Z")), QString());
}

class Citacion : public BaseReportes {};

TEST_F(Citacion, RechazosNoImprimen) {
    struct Caso {
        const char* titulo;
        bool socios, inquilinos;
        const char* mensaje;
    };
    // The first title is blanks only and is refused although both boxes are ticked. The second
    // case has a title, so the missing kind of person is what gets reported.
    const Caso casos[] = {
        {"   ", true, true, "Debe de ingresar el titulo"},
        {"CITACION", false, false, "Debe de seleccionar al menos un tipo de persona a incluir en la lista"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        members::frm_generar_citacion f;
        f.txttitulo->setText(QString::fromLatin1(c.titulo));
        f.chksocios->set_value(c.socios);
        f.chkinquilinos->set_value(c.inquilinos);
        f.generar();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromLatin1(c.mensaje)});
        // Has to stop on a wrong count before box 0 is read; the box carries no caption.
        ASSERT_EQ(msg().cajas().size(), 1u);
        EXPECT_EQ(msg().cajas()[0].titulo, QString());
    }
    // Checked after the loop, so it holds for both rejections: neither got as far as the print
    // dialog.
    EXPECT_TRUE(guion->aperturas().empty());
    EXPECT_TRUE(captura->trabajos.empty());
}

TEST_F(Citacion, SoloInquilinosPorNombreNumerados) {
    members::frm_generar_citacion f;
    f.txttitulo->setText(QStringLiteral("  ENTREGA DE CITACION A ASAMBLEA  "));
    // The members' box is not touched, so this relies on it starting unticked; the absence of
    // PEREZ below confirms it.
    f.chkinquilinos->set_value(1);
    responder_dialogo(QStringLiteral("RptListaCargo|PDF|  1|0"));
    f.generar();
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_EQ(guion->aperturas()[0].argumentos.at(0).texto(), QStringLiteral("RptListaCargo"));
    const QString t = unico_trabajo();
    EXPECT_TRUE(t.contains(QStringLiteral("ENTREGA DE CITACION A ASAMBLEA"))) << t.toStdString();
    // The columns are matched with flexible spacing, since text taken from a PDF has no fixed
    // gaps. 77777777 is numbered before 66666666, so the order is by name and not by identifier.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("1\\s+77777777\\s+77777777\\s+BENITEZ SOTO JORGE")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("2\\s+66666666\\s+66666666\\s+TORRES VEGA MARIA")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("88888888"))) << "sin nombre";
    EXPECT_FALSE(t.contains(QStringLiteral("PEREZ"))) << "sin socios";
}

// The S rows come out by identifier, S0000001 before S0000002 although they were added the other
// way round, with the second BETA and the blank name dropped. S0000001 appears again among the A
// rows, so repeats are removed within a part and not across the two. The numbering runs on from
// one part to the next, 1 to 4.
TEST(CitacionReglas, RepetidosUnaVezSinNombreFueraYCadaParteEnSuOrden) {
    zv::Cursor p(QStringLiteral("c"), {{QStringLiteral("id_socio")}, {QStringLiteral("numdni")}, {QStringLiteral("persona")},
                                       {QStringLiteral("tipo")}});
    p.agregar_fila({QStringLiteral("S0000002"), QStringLiteral("2"), QStringLiteral("BETA"), QStringLiteral("S")});
    p.agregar_fila({QStringLiteral("S0000001"), QStringLiteral("1"), QStringLiteral("ZETA"), QStringLiteral("S")});
    p.agregar_fila({QStringLiteral("S0000002"), QStringLiteral("2"), QStringLiteral("BETA"), QStringLiteral("S")});
    p.agregar_fila({QStringLiteral("S0000003"), QStringLiteral("3"), QStringLiteral("  "), QStringLiteral("S")});
    p.agregar_fila({QStringLiteral("9"), zv::Valor(), QStringLiteral("OMEGA"), QStringLiteral("A")});
    p.agregar_fila({QStringLiteral("S0000001"), QStringLiteral("1"), QStringLiteral("ZETA"), QStringLiteral("A")});
    const zv::Cursor l = datos::Reportes::filas_lista_cargo(p, true, true);
    // Guards the loop below, which indexes the four expected texts by row.
    ASSERT_EQ(l.num_filas(), 4);
    const QStringList esperado = {"1 S0000001 ZETA", "2 S0000002 BETA", "3 9 OMEGA", "4 S0000001 ZETA"};
    for (int i = 0; i < l.num_filas(); ++i)
        EXPECT_EQ(l.valor(i, QStringLiteral("num")).texto() + u' ' + l.valor(i, QStringLiteral("id_socio")).texto() + u' ' +
                      l.valor(i, QStringLiteral("persona")).texto(),
                  esperado[i]);
    // Row 2 is OMEGA, whose numdni was added as a null.
    EXPECT_EQ(l.valor(2, QStringLiteral("numdni")).texto(), QString()) << "un nulo es texto vacío";
}

}  // namespace
