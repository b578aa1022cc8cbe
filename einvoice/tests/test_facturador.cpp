// The electronic-documents board over an offline issuer's database that each case builds (our own
// table behind the issuer's view vista_documento, made with the sqlite3 command): the issuer's
// date texts, the dates copied into the documents that want them, the two send buttons.
#include <QProcess>

#include "einvoice/frm_facturador.h"
#include "facturacion_prueba.h"
#include "ui/ctrs_genericos.h"

namespace {

using einvoice::prueba::BaseFacturacion;
using einvoice::prueba::leer;

TEST(FechaEmisor, SoloDiaMesYAnioDeCuatroCifrasEnLosPrimerosDiezCaracteres) {
    struct Caso {
        const char* texto;
        QDate fecha;
    };
    // An invalid QDate() stands for a refused text: one-digit day or month, year first, dashes, a
    // two-digit year, or a day that does not exist such as 31 February. The third case expects the
    // date to be found behind ten characters of other text.
    const Caso casos[] = {
        {"05/03/2026 10:20:30", QDate(2026, 3, 5)},
        {"05/03/2026", QDate(2026, 3, 5)},
        {"generado: 27/07/2026 a las 09:00", QDate(2026, 7, 27)},
        {"5/3/2026 10:20", QDate()},
        {"2026-03-05 10:20:30", QDate()},
        {"2026/03/05", QDate()},
        {"27-07-2026", QDate()},
        {"27/07/26", QDate()},
        {"31/02/2026", QDate()},
        {"", QDate()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(einvoice::fecha_emisor(QString::fromUtf8(c.texto)), c.fecha);
    }
}

// Cases write the issuer's database with crear_emisor, let the form load it through the path in
// fac09, and then compare estado or estados with what the load or a button should have changed in
// our own table.
class Facturador : public BaseFacturacion {
protected:
    // A note issued in the receipts' series: its number is that of the receipt to a RUC.
    static inline QString b_nota;
    // These values must match the document type and series rows inserted in SetUpTestSuite, or the
    // note could not be issued in B001.
    static constexpr Tipo kNotaMismaSerie{"011", "031", "B001"};

    static void SetUpTestSuite() {
        BaseFacturacion::SetUpTestSuite();
        // Google Test can run the suite set-up again in one process, for instance when tests are
        // repeated. A second pass would insert the same rows and issue another note, so it returns
        // early.
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // The series starts at 121 so that the next number issued is 122, the one the receipt to a
        // RUC already has in B001.
        const char* sentencias[] = {
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat, envsunat, valor_inverso)"
            " VALUES ('011', 'NOTA DE CREDITO ELECTRONICA B', 1, 1, 1, '07', 1, 1)",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('031', '011', 'B001', 121, 1)",
        };
        {
            conexion::Ambito a;
            ASSERT_TRUE(a);
            ejecutar(a.cn(), sentencias, *guion);
        }
        const Linea gravada{"MANTENIMIENTO MENSUAL", "AGOSTO 2026", "250.00", "45.00", "0", "0", "295.00", "0112"};
        // Dated 15 July, before the 20 July limit used in the pending-documents test, so this
        // extra note is not among those sent there.
        b_nota = emitir("CT0", QDate(2026, 7, 15), "", "QUISPE MAMANI JUAN", {gravada}, "41111111", kNotaMismaSerie);
        ASSERT_FALSE(b_nota.isEmpty()) << guion->textos().join(u'\n').toStdString();
    }

    // A null pointer becomes SQL NULL, which differs from an empty text. The number comes before
    // the type here, the reverse of the table's order.
    struct Fila {
        const char *num_docu, *tip_docu, *feccarga, *fecenvio, *fecgen;
    };

    // The issuer's database: our own table, the issuer's view over it.
    void crear_emisor(const std::vector<Fila>& filas) {
        // The view renames the date columns, fec_carg to feccarga and so on, so a reader has to
        // use the view's names and not the table's.
        QString sql = QStringLiteral(
            "CREATE TABLE documento (num_ruc TEXT, tip_docu TEXT, num_docu TEXT, fec_carg TEXT, fec_envi TEXT, fec_gene TEXT,"
            " des_obse TEXT, ind_situ TEXT, resultado TEXT);\n"
            "CREATE VIEW vista_documento AS SELECT num_docu, fec_carg AS feccarga, fec_envi AS fecenvio, fec_gene AS fecgen,"
            " tip_docu, des_obse, ind_situ, resultado FROM documento;\n");
        // Doubles single quotes so that a value cannot end its own SQL literal, and gives NULL
        // without quotes for a null pointer.
        const auto q = [](const char* t) {
            return t ? u'\'' + QString::fromUtf8(t).replace(u'\'', QStringLiteral("''")) + u'\'' : QStringLiteral("NULL");
        };
        // The type is passed before the number to suit the column order. Passing all five texts to
        // one arg call replaces the markers in a single pass, so a percent sign in a value is not
        // taken for a marker.
        for (const Fila& f : filas)
            sql += QStringLiteral("INSERT INTO documento VALUES ('20123456789', %1, %2, %3, %4, %5, '', '03', '');\n")
                       .arg(q(f.tip_docu), q(f.num_docu), q(f.feccarga), q(f.fecenvio), q(f.fecgen));
        // A test may build the database more than once, and CREATE TABLE would fail on the file
        // left by the earlier call.
        QFile::remove(bd_emisor());
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {bd_emisor()});
        // The sqlite3 command has to be on the path. A failed ASSERT here returns from this helper
        // only, and the calling test carries on.
        ASSERT_TRUE(p.waitForStarted());
        p.write(sql.toUtf8());
        // Closing the input tells sqlite3 that the script has ended; without it the process would
        // keep waiting and the next line would time out.
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    // Only names the path. The file does not exist until crear_emisor runs, which the test without
    // a database depends on.
    QString bd_emisor() const { return raiz.filePath(QStringLiteral("BDFacturador.db")); }

    void SetUp() override {
        BaseFacturacion::SetUp();
        // As the parameter editor stores it.
        QString ruta = bd_emisor();
        zv::ctx().oparametros->set(QStringLiteral("fac09"), zv::Valor(ruta.replace(u'/', u'\\')));
    }

    // Every document's hand-over state and issuer dates.
    static QStringList estados() {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT CONCAT_WS(' ', id_documento, envio_sunat, feccarga, fecenvio, fecgen)"
                                   " FROM ctb_docemitidos_cab ORDER BY id_documento"));
        QStringList r;
        for (int i = 0; c && i < c->num_filas(); ++i) r << c->valor(i, 0).texto();
        return r;
    }

    // The same text for one document and without its id, such as "1 2026-07-20 2026-07-21
    // 2026-07-20"; 1900-01-01 stands for a date not yet set.
    static QString estado(const QString& id) {
        return consultar(QStringLiteral("SELECT CONCAT_WS(' ', envio_sunat, feccarga, fecenvio, fecgen) FROM ctb_docemitidos_cab"
                                        " WHERE id_documento = ?"),
                         {zv::Valor(id)})
            .texto();
    }

    // Returns -1 when the document is not listed, which the first test uses to show that an
    // internal document is left out. Ids are trimmed because the cursor may hold them padded.
    static int fila_de(const einvoice::frm_facturador& f, const QString& id) {
        const zv::Cursor& c = f.grddocumentos->cursor();
        for (int i = 0; i < c.num_filas(); ++i)
            if (c.valor(i, QStringLiteral("id_documento")).texto().trimmed() == id) return i;
        return -1;
    }

    // Gives an empty text when no row is current, so a comparison with an id fails instead of
    // reading row -1.
    static QString actual(const einvoice::frm_facturador& f) {
        const int i = f.grddocumentos->fila_actual();
        return i < 0 ? QString() : f.grddocumentos->cursor().valor(i, QStringLiteral("id_documento")).texto().trimmed();
    }
};

TEST_F(Facturador, LaCargaCopiaLasFechasSinEscribirLaBaseDelEmisor) {
    ASSERT_TRUE(datos::Facturacion().generar_txts_factura(f_contado));  // marked by the writer, no dates yet
    const std::vector<Fila> filas = {
        {"F001-00000045", "01", "20/07/2026 08:00:00", "21/07/2026 09:30:00", "20/07/2026 08:01:00"},
        {"F001-99999999", "01", "20/07/2026", "20/07/2026", "20/07/2026"},  // no such document
        // Two rows of one number count as one, the last read standing.
        {" B001-00000122 ", "", "1/7/2026 10:00", "19/07/2026", "18/07/2026"},
        {"B001-00000122", "03", "22/07/2026", "2026-07-23", nullptr},
    };
    crear_emisor(filas);
    // The bytes are kept before the form exists, so opening, reading or closing the database may
    // not alter a single one.
    const QByteArray antes = leer(bd_emisor());
    const QStringList estados_antes = estados();
    einvoice::frm_facturador f;
    ASSERT_TRUE(f.cargar_base_facturador()) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(leer(bd_emisor()), antes);
    EXPECT_EQ(estado(f_contado), "1 2026-07-20 2026-07-21 2026-07-20");
    // The first row's 19/07 and 18/07 must not survive: the second row replaces it whole, and its
    // year-first text and NULL both end as 1900-01-01. The document was unsent, so the load also
    // set its mark.
    EXPECT_EQ(estado(b_ruc), "1 2026-07-22 1900-01-01 1900-01-01");
    QStringList cambiados;
    const QStringList despues = estados();
    ASSERT_EQ(despues.size(), estados_antes.size());
    for (int i = 0; i < despues.size(); ++i)
        if (despues[i] != estados_antes[i]) cambiados << despues[i].section(u' ', 0, 0);
    // Exactly these two may change, in id order; the row for a number we do not have must touch
    // nothing.
    EXPECT_EQ(cambiados, QStringList({f_contado, b_ruc}));
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();

    // The list: every electronic document, highest number first, the dates as stored.
    const zv::Cursor& c = f.grddocumentos->cursor();
    ASSERT_GT(c.num_filas(), 0);
    EXPECT_EQ(c.num_columnas(), 17);
    // Equal neighbours are accepted because two documents can share a number, as b_nota and b_ruc
    // do.
    for (int i = 1; i < c.num_filas(); ++i)
        EXPECT_GE(c.valor(i - 1, QStringLiteral("numdoc")).texto(), c.valor(i, QStringLiteral("numdoc")).texto());
    EXPECT_GE(fila_de(f, f_contado), 0);
    EXPECT_LT(fila_de(f, interno), 0);

    // A document already generated by the issuer keeps its dates.
    crear_emisor({{"F001-00000045", "01", "25/07/2026", "25/07/2026", "25/07/2026"}});
    ASSERT_TRUE(f.cargar_base_facturador());
    EXPECT_EQ(estado(f_contado), "1 2026-07-20 2026-07-21 2026-07-20");
}

// A receipt and a note share series and number: the issuer's type says which one it means.
TEST_F(Facturador, DosDocumentosDeUnNumeroLosDistingueElTipoDelEmisor) {
    // The premise of the test: if the numbers differed, the type would decide nothing and both
    // cases would pass for the wrong reason.
    ASSERT_EQ(numero(b_nota), numero(b_ruc));
    struct Caso {
        const char* tipo;
        QString marcado, intacto;
    };
    // The same number is tried with each type, so a load that took the first or last match by
    // number alone would fail one of the two.
    const Caso casos[] = {{"07", b_nota, b_ruc}, {"03", b_ruc, b_nota}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Undoes the mark and dates of the previous pass, whose marked document is the one that
        // must now stay untouched.
        reponer_estado();
        crear_emisor({{"B001-00000122", c.tipo, "20/07/2026", "20/07/2026", "20/07/2026"}});
        einvoice::frm_facturador f;
        ASSERT_TRUE(f.cargar_base_facturador());
        EXPECT_EQ(estado(c.marcado), "1 2026-07-20 2026-07-20 2026-07-20");
        EXPECT_EQ(estado(c.intacto), "0 1900-01-01 1900-01-01 1900-01-01");
    }
}

TEST_F(Facturador, SinLaBaseDelEmisorNoHayConexionNiLista) {
    einvoice::frm_facturador f;
    EXPECT_FALSE(f.cargar_base_facturador());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La conexion no se realizo")});
    EXPECT_EQ(f.grddocumentos->cursor().num_filas(), 0);
    // Opening a missing SQLite path creates an empty file by default, so the form has to avoid
    // leaving one behind.
    EXPECT_FALSE(QFile::exists(bd_emisor()));
}

// From three days before the workstation's date, unsent only, in the list's order; the last one
// sent is current afterwards, the first row when none was.
TEST_F(Facturador, EnviarPendientesTomaLosNoEnviadosDeLosUltimosTresDias) {
    // An empty database lets the load succeed without copying any date, so later changes come from
    // the button.
    crear_emisor({});
    {
        conexion::Ambito a;
        ASSERT_EQ(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE ctb_docemitidos_cab SET envio_sunat = 1 WHERE id_documento = ?"),
                                                {zv::Valor(n_boleta)}),
                  1);
    }
    zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 7, 23), QTime(9, 0)); };  // from 20/07
    einvoice::frm_facturador f;
    ASSERT_TRUE(f.cargar_base_facturador());
    // Taken after the load and before the click, to isolate what the button changes.
    const QStringList antes = estados();
    f.cmdpendientes->click();
    // The notes of 20/07 not yet sent; the note of the receipt was, the rest are older.
    QStringList enviados;
    const QStringList despues = estados();
    for (int i = 0; i < despues.size(); ++i)
        if (despues[i] != antes[i]) enviados << despues[i].section(u' ', 0, 0);
    QStringList esperados = {n_factura, n_anterior, id_nota, id_nota_dni};
    // estados() runs in id order, so the expected ids are sorted the same way before comparing.
    esperados.sort();
    EXPECT_EQ(enviados, esperados);
    // Four notes give four .not files, and no .cab means that no invoice or receipt was sent along
    // with them.
    EXPECT_EQ(archivos().filter(QStringLiteral(".not")).size(), 4);
    EXPECT_TRUE(archivos().filter(QStringLiteral(".cab")).isEmpty());
    // The list runs highest number first: the lowest of the notes was sent last.
    EXPECT_EQ(actual(f), id_nota);

    // Three days before 30 August is the 27th, later than the documents here, so the second click
    // finds nothing to send.
    zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 8, 30), QTime(9, 0)); };
    // Starts away from the first row so that ending on row 0 shows the button moved there.
    f.grddocumentos->set_fila_actual(3);
    const QStringList archivos_antes = archivos();
    f.cmdpendientes->click();
    EXPECT_EQ(archivos(), archivos_antes);
    EXPECT_EQ(f.grddocumentos->fila_actual(), 0);
}

TEST_F(Facturador, EnviarSeleccionadoEscribeDeNuevoUnDocumentoYaEnviado) {
    crear_emisor({});
    ASSERT_TRUE(datos::Facturacion().generar_txts_factura(f_contado));
    const QString cab = entrada.filePath(QStringLiteral("20123456789-01-") + numero(f_contado) + QStringLiteral(".cab"));
    // Replaces the good file with a marker text, so only a real second write can bring back the
    // proper first fields.
    ASSERT_TRUE(einvoice::prueba::escribir(cab, "viejo"));
    einvoice::frm_facturador f;
    ASSERT_TRUE(f.cargar_base_facturador());
    const int fila = fila_de(f, f_contado);
    ASSERT_GE(fila, 0);
    f.grddocumentos->set_fila_actual(fila);
    f.cmdenviar->click();
    EXPECT_TRUE(leer(cab).startsWith("0101|2026-07-15|"));
    EXPECT_EQ(actual(f), f_contado);
    // The mark was already 1 and stays so; the issuer's database has no rows, so the dates remain
    // unset.
    EXPECT_EQ(estado(f_contado), "1 1900-01-01 1900-01-01 1900-01-01");
}

}  // namespace
