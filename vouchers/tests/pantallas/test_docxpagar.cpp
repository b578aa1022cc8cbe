// The payable documents' registration screens and list offscreen: the name found by RUC, the
// tax split and detraction of each screen, the due date worked out again at "Registrar", the
// duplicate refused by both screens and by two workstations at once, the fields that open in
// order, and the list's three states with their texts and colours.
#include <atomic>

#include "accounting/contabilidad.h"
#include "mesa_prueba.h"
#include "prueba_servicios.h"
#include "vouchers/frm_docxpagar.h"

namespace {

using vouchers::frm_doc_x_pagar;
using vouchers::frm_documento_x_pagar_add;
using vouchers::frm_listado_cunetas_x_pagar;
using zv::Decimal;
using zv::Valor;

// Dereferences the parse result without looking at it, so the text passed has to be a well-formed
// decimal such as "236.00".
Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Drives both registration screens by calling their handlers directly, then compares the screen
// fields with the row stored in ctb_docxpagar. One test ends by expecting that whole table to be
// empty, so every test needs to start with no payables left by another. Tests that count rows use
// a series of their own.
class DocxPagar : public vouchers::prueba::MesaPrueba {
protected:
    // Hides the base function of the same name, so the base has to be called by hand, and first,
    // before the inserts use the connection. INSERT IGNORE keeps rows that already exist, which
    // lets the seed run again on the same database.
    static void SetUpTestSuite() {
        MesaPrueba::SetUpTestSuite();
        conexion::Ambito a;
        // Type 101 is taxed and admits detraction, while 102 does neither; the tax and detraction
        // cases rest on that pair. All four types have recepcion and estado at 1, so the absence
        // of 103 and 104 from the screen's list has to come from their other columns.
        for (const char* s : {
                 "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion, recepcion, afecto_igv, afecto_detraccion, cod_sunat,"
                 " estado, valor_inverso) VALUES ('101', 'FACTURA RECIBIDA', 1, 1, 1, '01', 1, 0),"
                 " ('102', 'RECIBO POR HONORARIOS', 1, 0, 0, '02', 1, 0), ('103', 'NOTA DE CREDITO RECIBIDA', 1, 1, 0, '07', 1, 1),"
                 " ('104', 'VALE INTERNO', 1, 0, 0, 'XX', 1, 0)",
                 "INSERT IGNORE INTO ctb_detracciones (id_detraccion, descripcion, porcentaje, estado) VALUES ('037', 'SERVICIOS', 10, 1)",
             })
            gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s));
    }
    // The newer screen filled from top to bottom, as the user does.
    static void llenar(frm_documento_x_pagar_add& f, const char* ruc, const char* nombre, const char* tipo, const char* serie,
                       const char* numero, QDate emision, const char* condicion, const char* total, const char* tasa) {
        // Fields are set from code and the matching salir_ or elegir_ handler is then called by
        // hand, because the handlers do the lookup, the padding and the sums. The RUC goes first:
        // the document type stays closed until there is a name.
        f.txtruc->setText(QString::fromLatin1(ruc));
        f.salir_ruc();
        // The name is typed only when the RUC was not found and the field was left open. For a
        // known RUC the argument is ignored and the name found stays.
        if (!f.txtrazon->isReadOnly()) f.txtrazon->setText(QString::fromUtf8(nombre));
        f.cmbdocumento->set_value(QString::fromLatin1(tipo));
        f.elegir_documento();
        f.txtserie->setText(QString::fromLatin1(serie));
        f.txtcorrelativo->setText(QString::fromLatin1(numero));
        f.salir_correlativo();
        // The issue date has to be in place before the condition is chosen, since choosing it
        // works out the due date shown from that date.
        f.txtfecemision->mostrar_fecha(emision);
        f.cmbcondicion->set_value(QString::fromLatin1(condicion));
        f.elegir_condicion();
        // Leaving the total splits it into base and tax at 18 %: 236.00 gives 200.00 and 36.00.
        f.txttotal->set_valor(dec(total));
        f.salir_total();
        // A type without detraction leaves the combo disabled, and the rate passed is then not
        // used. This comes after the total because the detraction amount is a percentage of it.
        if (f.cmbdetraccion->isEnabled()) {
            f.cmbdetraccion->set_value(QString::fromLatin1(tasa));
            f.elegir_detraccion();
        }
        // Typed in small letters on purpose: the stored text is expected in capitals.
        f.txtsustento->setText(QStringLiteral("servicio de limpieza"));
        f.salir_sustento();
        f.cmbautoriza->set_value(QStringLiteral("GR"));
    }
    static void llenar(frm_doc_x_pagar& f, const char* tipo, const char* serie, const char* numero, QDate emision, const char* ruc,
                       const char* nombre, const char* total) {
        // The older screen runs in another order: type, series and number first, and the RUC only
        // after the dates. Condition C15 and authoriser CS are fixed here, so expected rows for
        // this overload have to count on fifteen days.
        f.cmbdocumento->set_value(QString::fromLatin1(tipo));
        f.elegir_documento();
        f.txtserie->setText(QString::fromLatin1(serie));
        f.txtcorrelativo->setText(QString::fromLatin1(numero));
        f.salir_correlativo();
        f.txtfecemision->mostrar_fecha(emision);
        f.cmbcondicion->set_value(QStringLiteral("C15"));
        f.elegir_condicion();
        f.txtruc->setText(QString::fromLatin1(ruc));
        f.salir_ruc();
        if (!f.txtrazon->isReadOnly()) f.txtrazon->setText(QString::fromUtf8(nombre));
        f.txttotal->set_valor(dec(total));
        f.salir_total();
        f.cmbautoriza->set_value(QStringLiteral("CS"));
    }
    // The stored payable: "type serie-number ruc name forpago fecvenc afecto/impuesto/total saldo
    // detraccion id_detraccion monto_detrac emisor sustento autroiza".
    static QString guardado(const QString& id) {
        // CONCAT_WS skips NULL but keeps an empty string as a double space. NULLIF turns an empty
        // issuer into NULL, so a payable whose RUC belongs to no registered person reads without a
        // gap.
        return texto("SELECT CONCAT_WS(' ', id_doctrib, CONCAT(serie, '-', correlativo), numruc, razsocial, forpago, fecvenc,"
                     " CONCAT(afecto, '/', impuesto, '/', total), saldo, detraccion, id_detraccion, monto_detrac,"
                     " NULLIF(id_emisor, ''), sustento, autroiza) FROM ctb_docxpagar WHERE id_documento = ?",
                     {Valor(id)});
    }
    static int cuantos(const char* serie) {
        return static_cast<int>(leer("SELECT COUNT(*) FROM ctb_docxpagar WHERE serie = ?", {Valor(serie)}).entero());
    }
};

// A first payable is registered so that its RUC is known only through an earlier document; each
// case then opens a fresh screen, so no name is carried over from the one before.
TEST_F(DocxPagar, ElNombreSeBuscaPorRucEnPersonasYEnDocumentosAnteriores) {
    frm_documento_x_pagar_add primero;
    ASSERT_TRUE(primero.init({}));
    llenar(primero, "20600000001", "SERVICIOS GENERALES SAC", "101", "F001", "77", QDate(2025, 1, 15), "CT0", "118.00", "000");
    primero.registrar();
    // The return value is "X" until a document is registered, then it holds the new identifier.
    // Anything other than "X" therefore proves the row was saved.
    ASSERT_NE(primero.retorno.texto(), "X");

    // acepta is what salir_ruc returns, and se_escribe tells whether the name is left open for
    // typing. In order: a registered person, an earlier creditor, an unknown RUC, one with ten
    // digits instead of eleven, and an empty one, which is accepted but opens nothing.
    const struct {
        const char* ruc;
        bool acepta;
        const char* nombre;
        bool se_escribe;
    } casos[] = {
        {"20555444333", true, "LUIS FLORES SOTO", false},
        {"20600000001", true, "SERVICIOS GENERALES SAC", false},
        {"20999999999", true, "", true},
        {"2055544433", false, "", false},
        {"", true, "", false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.ruc);
        frm_documento_x_pagar_add f;
        ASSERT_TRUE(f.init({}));
        EXPECT_EQ(f.retorno.texto(), "X");
        EXPECT_FALSE(f.cmbdocumento->isEnabled());
        f.txtruc->setText(QString::fromLatin1(k.ruc));
        EXPECT_EQ(f.salir_ruc(), k.acepta);
        if (!k.acepta) continue;
        EXPECT_EQ(f.txtrazon->text(), QString::fromUtf8(k.nombre));
        EXPECT_EQ(!f.txtrazon->isReadOnly(), k.se_escribe);
        // The type opens as soon as a name is found. The unknown RUC is accepted with an empty
        // name, so its type stays closed until the user writes one.
        EXPECT_EQ(f.cmbdocumento->isEnabled(), *k.nombre != 0);
    }
    // Received types only, by description: no credit note, no internal one.
    frm_documento_x_pagar_add f;
    ASSERT_TRUE(f.init({}));
    QStringList tipos;
    for (int i = 0; i < f.cmbdocumento->count(); ++i) tipos << f.cmbdocumento->itemText(i);
    // (Another suite of the program may add received types of its own.)
    EXPECT_GE(tipos.indexOf("FACTURA RECIBIDA"), 0);
    // Holds even when other types stand between the two, since it compares positions and not fixed
    // indexes.
    EXPECT_GT(tipos.indexOf("RECIBO POR HONORARIOS"), tipos.indexOf("FACTURA RECIBIDA"));
    // indexOf gives -1 for a text that is not in the list, hence the check for a negative result.
    for (const char* fuera : {"NOTA DE CREDITO RECIBIDA", "VALE INTERNO", "RECIBO DE CAJA"}) EXPECT_LT(tipos.indexOf(fuera), 0) << fuera;
    QStringList ordenados = tipos;
    ordenados.sort();
    EXPECT_EQ(tipos, ordenados);
}

// Checks the amounts twice for the newer screen, first as shown and then as stored, and the older
// screen against the same total of 236.00, where the type decides whether tax is taken out.
TEST_F(DocxPagar, ImportesDetraccionYVencimientoSeGuardanComoSeMuestran) {
    // esperado follows the layout of guardado. An empty tasa marks the case whose detraction combo
    // has to be disabled; its row is stored with 0, 000 and 0.00.
    const struct {
        const char* nombre;
        const char* tipo;
        const char* tasa;
        const char* esperado;
    } casos[] = {
        // The newer screen splits the total whatever the type; 10 % of 236.00.
        {"gravado con detracción", "101", "037", "101 F002-00000001 20999999999 ACME SAC C30 2025-02-19 200.00/36.00/236.00 236.00 1 037 23.60 SERVICIO DE LIMPIEZA GR"},
        {"sin detracción posible", "102", "", "102 F002-00000002 20999999999 ACME SAC C30 2025-02-19 200.00/36.00/236.00 236.00 0 000 0.00 SERVICIO DE LIMPIEZA GR"},
    };
    int n = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        frm_documento_x_pagar_add f;
        ASSERT_TRUE(f.init({}));
        // The counter gives each case its own number within series F002, so the second is not
        // refused as a duplicate of the first.
        llenar(f, "20999999999", "ACME SAC", k.tipo, "F002", ++n == 1 ? "1" : "2", QDate(2025, 1, 15), "C30", "236.00", k.tasa);
        EXPECT_EQ(f.txtafecto->valor().texto(2), "200.00");
        EXPECT_EQ(f.txtimpuesto->valor().texto(2), "36.00");
        EXPECT_EQ(f.txtfecvcmto->text(), "14/02/2025");
        if (*k.tasa) EXPECT_EQ(f.txtmontodetrac->valor().texto(2), "23.60");
        else EXPECT_FALSE(f.cmbdetraccion->isEnabled());
        // The issue date changed after the condition: the due date shown stays, the one stored follows it.
        f.txtfecemision->mostrar_fecha(QDate(2025, 1, 20));
        // Moving the issue date alone does not refresh the due date on screen. registrar works it
        // out again, so the stored one falls five days later than the one shown here.
        EXPECT_EQ(f.txtfecvcmto->text(), "14/02/2025");
        // Messages pile up between calls; without clearing them the exact comparison below would
        // also see earlier ones.
        msg().limpiar();
        f.registrar();
        EXPECT_EQ(msg().textos(), QStringList{"Documento Registrado"});
        EXPECT_EQ(guardado(f.retorno.texto()), QString::fromUtf8(k.esperado));
    }
    // The older screen: an untaxed type keeps the total as its base; a taxed one splits it.
    frm_doc_x_pagar g;
    ASSERT_TRUE(g.init({}));
    // The name can be empty because this RUC belongs to a registered person and the screen fills
    // it in.
    llenar(g, "102", "E001", "5", QDate(2025, 1, 15), "20555444333", "", "236.00");
    EXPECT_EQ(g.txtrazon->text(), "LUIS FLORES SOTO");
    EXPECT_EQ(g.txtafecto->valor().texto(2) + u'/' + g.txtimpuesto->valor().texto(2), "236.00/0.00");
    EXPECT_FALSE(g.chkdetraccion->isEnabled());
    msg().limpiar();
    g.registrar();
    EXPECT_EQ(msg().textos(), QStringList{"Registro de Documento por pagar ha sido registrado"});
    // Fifteen days are added to the issue date, and "5" is stored padded to eight digits. The
    // expected text ends in a space because id_detraccion is an empty string here, not NULL, and
    // CONCAT_WS still puts its separator before it.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', correlativo, fecvenc, afecto, impuesto, id_emisor, detraccion, id_detraccion)"
                    " FROM ctb_docxpagar WHERE serie = 'E001'"),
              "00000005 2025-01-30 236.00 0.00 P0000042 0 ");
    frm_doc_x_pagar h;
    ASSERT_TRUE(h.init({}));
    // Same total as above with a taxed type: 236.00 / 1.18 = 200.00, leaving 36.00 of tax. This
    // one is not registered; only the fields are checked.
    llenar(h, "101", "E002", "6", QDate(2025, 1, 15), "20999999999", "ACME SAC", "236.00");
    EXPECT_EQ(h.txtafecto->valor().texto(2) + u'/' + h.txtimpuesto->valor().texto(2), "200.00/36.00");
    EXPECT_TRUE(h.chkdetraccion->isEnabled());
}

// On the older screen each field opens the next one. On the newer one registrar is called with one
// more field filled each time, to see which message comes first.
TEST_F(DocxPagar, ElOrdenDeLosCamposYLosMensajes) {
    frm_doc_x_pagar g;
    ASSERT_TRUE(g.init({}));
    EXPECT_FALSE(g.txtserie->isEnabled());
    g.cmbdocumento->set_value(QStringLiteral("101"));
    g.elegir_documento();
    EXPECT_TRUE(g.txtserie->isEnabled());
    EXPECT_FALSE(g.txtcorrelativo->isEnabled());
    g.txtserie->setText(QStringLiteral("E009"));
    g.txtcorrelativo->setText(QStringLiteral("0"));
    g.salir_correlativo();
    // Eight zeros keep the issue date closed.
    EXPECT_EQ(g.txtcorrelativo->text(), "00000000");
    EXPECT_FALSE(g.txtfecemision->isEnabled());
    g.txtcorrelativo->setText(QStringLiteral("12"));
    g.salir_correlativo();
    EXPECT_EQ(g.txtcorrelativo->text(), "00000012");
    EXPECT_TRUE(g.txtfecemision->isEnabled());
    msg().limpiar();
    // Type, series and number are valid by now, so the missing issue date is the first thing
    // registrar finds.
    g.registrar();
    EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8("Ingrese fecha de emisión")});

    frm_documento_x_pagar_add f;
    ASSERT_TRUE(f.init({}));
    // The order of the checks in registrar: each call stops at the first field missing and gives
    // one message. The messages are cleared once, so the three calls leave exactly these three
    // texts.
    const char* orden[] = {"Ingrese Ruc del Emisor / Acreedor", "Ingrese Razón Social", "Seleccione Documento Emitido"};
    msg().limpiar();
    f.registrar();
    f.txtruc->setText(QStringLiteral("20999999999"));
    // The RUC is unknown, so the name stays empty and the next call complains about it instead of
    // the RUC.
    f.salir_ruc();
    f.registrar();
    f.txtrazon->setText(QStringLiteral("ACME SAC"));
    f.registrar();
    QStringList esperados;
    for (const char* t : orden) esperados << QString::fromUtf8(t);
    EXPECT_EQ(msg().textos(), esperados);
    // None of the refused calls may leave a row. The count covers the whole table.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM ctb_docxpagar").entero(), 0);
}

// The duplicate is tried from the newer screen, from the older one, and finally straight at the
// stored procedure from two connections, where no screen check can step in.
TEST_F(DocxPagar, UnDuplicadoSeRechazaEnAmbasPantallasYEnDosEstaciones) {
    frm_documento_x_pagar_add a;
    ASSERT_TRUE(a.init({}));
    llenar(a, "20999999999", "ACME SAC", "101", "D001", "9", QDate(2025, 3, 1), "CT0", "50.00", "000");
    a.registrar();
    ASSERT_EQ(cuantos("D001"), 1);
    // The newer screen used to register it twice.
    frm_documento_x_pagar_add b;
    ASSERT_TRUE(b.init({}));
    llenar(b, "20999999999", "ACME SAC", "101", "D001", "9", QDate(2025, 3, 1), "CT0", "50.00", "000");
    msg().limpiar();
    // The counter is read before the refused attempt and again after it. An equal value shows that
    // the duplicate is found before a new identifier is taken.
    const QString contador = texto("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CTB08'");
    b.registrar();
    EXPECT_EQ(msg().textos(), QStringList{"Este documento ya ha sido registrado"});
    EXPECT_EQ(b.retorno.texto(), "X");
    EXPECT_EQ(texto("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CTB08'"), contador) << "no identifier drawn";
    frm_doc_x_pagar g;
    ASSERT_TRUE(g.init({}));
    // The same type, series, number and RUC as the document saved by the newer screen, so the
    // refusal has to work across screens.
    llenar(g, "101", "D001", "9", QDate(2025, 3, 1), "20999999999", "ACME SAC", "50.00");
    msg().limpiar();
    g.registrar();
    EXPECT_EQ(msg().textos(), QStringList{"Este documento ya ha sido registrado"});
    EXPECT_EQ(cuantos("D001"), 1);

    // Two workstations at once, each with its own id: one row.
    std::atomic<int> hechos{0};
    zv::prueba::en_estaciones(2, [&](int e, conexion::MySql& cn) {
        // The two calls differ only in the identifier, built from the station number. They cannot
        // clash on it, so the refusal has to come from the document's own data.
        std::vector<Valor> v = {Valor(QStringLiteral("PX0000000%1").arg(e)), Valor("101"), Valor("D002"), Valor("00000001"),
                                Valor(QDate(2025, 3, 1)), Valor(""), Valor("20999999999"), Valor(""), Valor("ACME SAC"), Valor("CT0"),
                                Valor(QDate(2025, 3, 1)), Valor(Decimal(10)), Valor(Decimal(0)), Valor(Decimal(10)), Valor(Decimal(10)),
                                Valor("X"), Valor("GR"), Valor(QDate(2025, 3, 1)), Valor("US001"), Valor(0), Valor(0), Valor("000"),
                                Valor(Decimal(0))};
        // Both stations add to the same counter, which is why it is atomic. A sum of 1 means one
        // call inserted its row and the other reported none.
        hechos += zv::prueba::llamar(cn, QStringLiteral("ctbdocxpagar_Insertar"), v);
    });
    EXPECT_EQ(hechos.load(), 1);
    EXPECT_EQ(cuantos("D002"), 1);
}

// Registers one payable for each state through the newer screen, settles the first, and then reads
// the state both in the list and in the detail panel.
TEST_F(DocxPagar, ElListadoMuestraLosTresEstadosConSusColores) {
    // The state runs by the server's date.
    const QDate hoy = leer("SELECT CURDATE()").fecha();
    QString ids[3];
    // L001 and L003 are equally old, so L001 showing as paid proves that a settled balance counts
    // before the date. L003 has seven days of credit from sixty days ago and is 53 days overdue;
    // L002 still has thirty days to run.
    const struct {
        const char* serie;
        QDate emision;
        const char* condicion;
    } docs[] = {{"L001", hoy.addDays(-60), "CT0"}, {"L002", hoy, "C30"}, {"L003", hoy.addDays(-60), "C07"}};
    for (int i = 0; i < 3; ++i) {
        frm_documento_x_pagar_add f;
        ASSERT_TRUE(f.init({}));
        llenar(f, "20999999999", "ACME SAC", "101", docs[i].serie, "1", docs[i].emision, docs[i].condicion, "100.00", "000");
        f.registrar();
        ids[i] = f.retorno.texto();
    }
    // Takes the whole 100.00 off the first balance, leaving zero. It is done before the list
    // opens, so its rows are read with the payment in place.
    ASSERT_EQ(datos::Contabilidad().docxpagar_rebajar_saldo(ids[0], Decimal(100)), 1);
    frm_listado_cunetas_x_pagar l;
    ASSERT_TRUE(l.init({}));
    const struct {
        int doc;
        const char* estado;
        const char* leyenda;
        QColor color;
    } casos[] = {{0, "PAGADO", "PAGADO", QColor(0, 128, 0)},
                 {1, "PENDIENTE PAGO", "PENDIENTE DE PAGO", QColor(255, 128, 0)},
                 {2, "VENCIDO PEND. PAGO", "PENDIENTE DE PAGO Y VENCIDO", QColor(255, 0, 0)}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.estado);
        // Rows are found by identifier, so the test does not depend on how the list is sorted. A
        // negative result means the row is missing.
        const int f = l.grddocumentos->cursor().localizar(QStringLiteral("id_documento"), Valor(ids[k.doc]));
        ASSERT_GE(f, 0);
        // The grid and the label word the same state differently, which is why each case carries
        // two texts.
        EXPECT_EQ(l.grddocumentos->cursor().valor(f, 3).texto(), k.estado);
        l.mostrar(f);
        EXPECT_EQ(l.lblestado->text(), k.leyenda);
        EXPECT_EQ(l.lblestado->palette().color(QPalette::Window), k.color);
        EXPECT_EQ(l.txtdocumento->text(), QString("FACTURA RECIBIDA: ") + docs[k.doc].serie + "-00000001");
    }
    EXPECT_EQ(l.grdhistorial->modelo().headerData(0, Qt::Horizontal).toString(), "Documento Emitido");
    // No row chosen: the pay button does nothing.
    l.grddocumentos->set_fila_actual(-1);
    l.pagar();
}

}  // namespace
