// The offline issuer's text files: every kind of voucher against its golden files, the notes of
// both cancellations giving the same positive files, the refusals, and the stored values that
// must not name a path.
#include <QDirIterator>

#include "facturacion_prueba.h"

namespace {

using einvoice::prueba::BaseFacturacion;
using einvoice::prueba::carpeta_pruebas;
using einvoice::prueba::leer;

// The fixture has the same name as the class it tests, so inside a test the bare name means the
// fixture. That is why the bodies spell out datos::Facturacion.
class Facturacion : public BaseFacturacion {
protected:
    QString patrones() const { return carpeta_pruebas() + QStringLiteral("/patrones/emisor/"); }
    // Builds the file name without its extension: issuer's RUC, type code, then series and number
    // from numero(id), as in 20123456789-01-F001-00000045. The caller passes the type code, so it
    // has to match the kind of document behind the id.
    QString stem(const QString& id, const char* codigo) const {
        return QStringLiteral("20123456789-") + QLatin1String(codigo) + u'-' + numero(id);
    }
    // Needed between cases that share the input folder, because each one compares the whole list
    // of files and a leftover would count as an extra.
    void vaciar() {
        for (const QString& f : archivos()) QFile::remove(entrada.filePath(f));
    }
};

using Escritor = bool (datos::Facturacion::*)(const QString&) const;

TEST_F(Facturacion, CadaComprobanteComoSusArchivosPatron) {
    datos::Facturacion fa;
    struct Caso {
        const char* nombre;
        Escritor escribir;
        QString id;
        const char* codigo;
        QStringList extensiones;
    };
    // Extensions are listed in the order archivos() returns the names, since the two lists are
    // compared position by position. Only the credit documents expect a .dpa file.
    const QStringList factura = {".cab", ".det", ".dpa", ".ley", ".pag", ".tri"};
    // The notes expect a .not file where invoices and receipts have a .cab. The last case sends a
    // document of the first one through the dispatcher and expects the same set of files as the
    // direct writer gives.
    const Caso casos[] = {
        {"factura al contado", &datos::Facturacion::generar_txts_factura, f_contado, "01", {".cab", ".det", ".ley", ".pag", ".tri"}},
        {"factura al credito con descuento", &datos::Facturacion::generar_txts_factura, f_credito, "01", factura},
        {"boleta a un DNI en tres lineas", &datos::Facturacion::generar_txts_boleta, b_dni, "03", {".cab", ".det", ".ley", ".tri"}},
        {"boleta a un RUC", &datos::Facturacion::generar_txts_boleta, b_ruc, "03", {".cab", ".det", ".ley", ".tri"}},
        {"nota de una factura al credito", &datos::Facturacion::genera_txts_ncredito, n_factura, "07",
         {".det", ".dpa", ".ley", ".not", ".pag", ".tri"}},
        {"nota de una boleta", &datos::Facturacion::genera_txts_ncredito, n_boleta, "07", {".det", ".ley", ".not", ".tri"}},
        {"despachador", &datos::Facturacion::generar_documento_electronico, f_contado, "01",
         {".cab", ".det", ".ley", ".pag", ".tri"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // f_contado is used by two cases and each expects to start unsent, so the mark left by the
        // earlier write has to be undone first.
        reponer_estado();
        vaciar();
        EXPECT_EQ(enviado(c.id), 0);
        // The parentheses around fa.*c.escribir are required, because the call would otherwise
        // bind before the member pointer is applied.
        ASSERT_TRUE((fa.*c.escribir)(c.id));
        EXPECT_EQ(enviado(c.id), 1);
        const QString s = stem(c.id, c.codigo);
        QStringList esperados;
        for (const QString& e : c.extensiones) esperados << s + e;
        // Comparing the full list catches a missing file and an unexpected one alike, and stops
        // the case before contents are compared.
        ASSERT_EQ(archivos(), esperados);
        for (const QString& f : esperados) {
            SCOPED_TRACE(f.toStdString());
            const QByteArray patron = leer(patrones() + f);
            // An empty golden file would match an empty output, so it has to fail here and not
            // pass as equal.
            ASSERT_FALSE(patron.isEmpty());
            EXPECT_EQ(QString::fromUtf8(leer(entrada.filePath(f))), QString::fromUtf8(patron));
        }
    }
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
}

// The cancellation's note (stored with the invoice's sign) and the earlier one's (stored
// negative, the reference in its glosa) of one invoice: the same files, every total positive and
// the discount line negative.
TEST_F(Facturacion, LasNotasDeAmbasAnulacionesDanLosMismosArchivos) {
    datos::Facturacion fa;
    ASSERT_TRUE(fa.genera_txts_ncredito(n_factura));
    ASSERT_TRUE(fa.genera_txts_ncredito(n_anterior));
    const QString a = stem(n_factura, "07"), b = stem(n_anterior, "07");
    // The two notes have different numbers, so only the file names may differ. Contents are
    // compared as raw bytes, which includes separators and line ends.
    for (const char* e : {".not", ".det", ".tri", ".ley", ".pag", ".dpa"}) {
        SCOPED_TRACE(e);
        const QByteArray una = leer(entrada.filePath(a + QLatin1String(e)));
        // One check is enough for both sides: if this file has content and the other equals it,
        // neither is empty.
        EXPECT_FALSE(una.isEmpty());
        EXPECT_EQ(una, leer(entrada.filePath(b + QLatin1String(e))));
    }
    const QString ley = QString::fromUtf8(leer(entrada.filePath(b + QStringLiteral(".ley"))));
    // The total in words agrees with the detail lines below: 300 less 50 is 250, and with 18% tax
    // (45) that makes 295.
    EXPECT_EQ(ley, "1000|DOSCIENTOS NOVENTA Y CINCO CON 00/100 SOLES");
    // Lines are separated by a carriage return, with none after the last, or the split would give
    // a third piece. A line feed after the return would land in the first field of the next line
    // and leave field 5 alone.
    const QStringList det = QString::fromUtf8(leer(entrada.filePath(b + QStringLiteral(".det")))).split(u'\r');
    ASSERT_EQ(det.size(), 2);
    EXPECT_EQ(det[0].split(u'|')[5], "300.0000000000");
    EXPECT_EQ(det[1].split(u'|')[5], "-50.0000000000");
}

TEST_F(Facturacion, LasNegativasMuestranSuMensajeYNoEscribenNiMarcan) {
    datos::Facturacion fa;
    struct Caso {
        const char* nombre;
        Escritor escribir;
        QString id;
        const char* mensaje;
    };
    const char* no_registrado = "Este documento no se encuentra registrado";
    // The first three refusals come from the dispatcher, the next four from calling each writer
    // directly with an unknown id. The missing RUC is tried both ways, so the check must hold
    // whichever entry is used.
    const Caso casos[] = {
        {"sin documento", &datos::Facturacion::generar_documento_electronico, "", "Debe de seleccionar un documento"},
        {"documento interno", &datos::Facturacion::generar_documento_electronico, interno, "Este no es un documento electrónico"},
        {"despachador, no existe", &datos::Facturacion::generar_documento_electronico, "D999999999", no_registrado},
        {"factura, no existe", &datos::Facturacion::generar_txts_factura, "D999999999", no_registrado},
        {"boleta, no existe", &datos::Facturacion::generar_txts_boleta, "D999999999", no_registrado},
        {"nota, no existe", &datos::Facturacion::genera_txts_ncredito, "D999999999", no_registrado},
        {"anterior, no existe", &datos::Facturacion::generar_files_txt, "D999999999", no_registrado},
        {"factura sin RUC", &datos::Facturacion::generar_txts_factura, f_sin_ruc, "No se puede generar, falta RUC"},
        {"despachador, factura sin RUC", &datos::Facturacion::generar_documento_electronico, f_sin_ruc,
         "No se puede generar, falta RUC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clearing per case lets the count below mean exactly one message for this refusal, not a
        // running total.
        msg().limpiar();
        EXPECT_FALSE((fa.*c.escribir)(c.id));
        // Stops the case if there is no box, since the next lines index the first one.
        ASSERT_EQ(msg().cajas().size(), 1u);
        EXPECT_EQ(msg().cajas()[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(msg().cajas()[0].titulo, "");
        EXPECT_TRUE(archivos().isEmpty());
        // The empty id and the D999999999 ones have no stored row whose mark could be read, so
        // only the real documents are asked for theirs.
        if (!c.id.startsWith(u'D') && !c.id.isEmpty()) {
            EXPECT_EQ(enviado(c.id), 0);
        }
    }
}

// What writes nothing without a message: a code without a writer, a stored value that would
// name another path, an input folder that is not there, a receptor the older writer cannot name.
TEST_F(Facturacion, SinEscritorRutaAjenaOCarpetaFaltanteNoEscribeNiMarca) {
    datos::Facturacion fa;
    // Empty or null members mean no change: a null sentencia leaves the row alone, an empty fac06
    // keeps the normal input folder and an empty gen01 sets no issuer RUC.
    struct Caso {
        const char* nombre;
        Escritor escribir;
        QString id;
        const char* sentencia;
        QString fac06, gen01;
    };
    // This folder is never created, so the writer has to stop at a path that does not exist and
    // must not make it.
    const QString falta = raiz.filePath(QStringLiteral("no_existe")) + u'/';
    // The ../X values cover the stored parts of a file name in turn: series, number and issuer's
    // RUC. Each one alone must be enough to stop the write.
    const Caso casos[] = {
        {"nota de debito", &datos::Facturacion::generar_documento_electronico, debito, nullptr, {}, {}},
        {"serie ../X", &datos::Facturacion::generar_txts_boleta, b_ruc, "UPDATE ctb_docemitidos_cab SET serie = '../X' WHERE id_documento = ?", {}, {}},
        {"numero ../X", &datos::Facturacion::generar_txts_factura, f_contado,
         "UPDATE ctb_docemitidos_cab SET correlativo = '../X' WHERE id_documento = ?", {}, {}},
        {"RUC del emisor ../X", &datos::Facturacion::generar_txts_factura, f_contado, nullptr, {}, "../X"},
        {"sin carpeta de entrada", &datos::Facturacion::generar_txts_factura, f_contado, nullptr, falta, {}},
        {"anterior, sin carpeta de entrada", &datos::Facturacion::generar_files_txt, f_contado, nullptr, falta, {}},
        {"anterior, receptor X", &datos::Facturacion::generar_files_txt, interno, nullptr, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reponer_estado();
        msg().limpiar();
        // A fresh parameter object drops the folder or RUC a previous case set. It has to come
        // before set_entrada and the gen01 line, or their values would be lost with the old
        // object.
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
        set_entrada(c.fac06.isEmpty() ? entrada.path() + u'/' : c.fac06);
        if (!c.gen01.isEmpty()) zv::ctx().oparametros->set(QStringLiteral("gen01"), zv::Valor(c.gen01));
        // The inner scope ends the connection's lifetime before the writer runs. Requiring one
        // updated row proves the bad value really is stored, since otherwise the case would test
        // an ordinary document.
        if (c.sentencia) {
            conexion::Ambito a;
            ASSERT_EQ(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromLatin1(c.sentencia), {zv::Valor(c.id)}), 1);
        }
        EXPECT_FALSE((fa.*c.escribir)(c.id));
        EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(enviado(c.id), 0);
        int escritos = 0;
        // Walks everything under raiz and not just the input folder, because a name with ../ in it
        // would put the file somewhere else.
        for (QDirIterator it(raiz.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++escritos;
        EXPECT_EQ(escritos, 0);
    }
}

// A text with a bar or a line end would shift every later field; the folder as the parameter
// editor stores it ends in a backslash; a second write replaces the first and leaves no payment
// file the document no longer has.
TEST_F(Facturacion, TextosSinSeparadoresCarpetaConBarraInvertidaYReescritura) {
    {
        conexion::Ambito a;
        // The value is bound as a parameter, so the bar and the line end reach the table exactly
        // as written here.
        ASSERT_EQ(gestor_bd::ejecutar_sentencia(
                      a.cn(), QStringLiteral("UPDATE ctb_docemitidos_cab SET razsocial = ? WHERE id_documento = ?"),
                      {zv::Valor(QStringLiteral("SAN|JUAN\r\nS.A.C.")), zv::Valor(f_contado)}),
                  1);
    }
    QString carpeta = entrada.path() + u'/';
    carpeta.replace(u'/', u'\\');
    // Blanks on both sides are added to the backslashes, so the writer must trim the value as well
    // as turn the separators round.
    set_entrada(QStringLiteral("  ") + carpeta + QStringLiteral("  "));
    const QString s = stem(f_contado, "01");
    // 5000 bytes is meant to outlast the new text: a write that did not truncate would leave a
    // tail of x after the last bar, and the final piece checked below would not be empty.
    ASSERT_TRUE(einvoice::prueba::escribir(entrada.filePath(s + QStringLiteral(".cab")), QByteArray(5000, 'x')));
    // A cash invoice writes no .dpa, so nothing would overwrite this one; the writer has to delete
    // it for the next check to hold.
    ASSERT_TRUE(einvoice::prueba::escribir(entrada.filePath(s + QStringLiteral(".dpa")), "250.00|2026-08-14|PEN|"));
    ASSERT_TRUE(datos::Facturacion().generar_txts_factura(f_contado));
    EXPECT_FALSE(QFileInfo::exists(entrada.filePath(s + QStringLiteral(".dpa"))));
    const QStringList cab = QString::fromUtf8(leer(entrada.filePath(s + QStringLiteral(".cab")))).split(u'|');
    // Eighteen fields, each closed by a bar, split into nineteen pieces, the last of them empty.
    ASSERT_EQ(cab.size(), 19);
    // Each separator becomes one blank: the bar gives a single one after SAN, while the carriage
    // return and line feed give two after JUAN.
    EXPECT_EQ(cab[7], "SAN JUAN  S.A.C.");
    EXPECT_EQ(cab[18], "");
}

// The older writer, which nothing calls: its own field forms and no mark.
TEST_F(Facturacion, ElEscritorAnteriorComoSusArchivosPatron) {
    // Its golden files stand in their own folder, anterior/, because the same receipt gives
    // different field forms here than with the current writer.
    ASSERT_TRUE(datos::Facturacion().generar_files_txt(b_dni));
    const QString s = stem(b_dni, "03");
    EXPECT_EQ(archivos(), QStringList({s + ".cab", s + ".det", s + ".ley", s + ".tri"}));
    for (const char* e : {".cab", ".det", ".ley", ".tri"}) {
        SCOPED_TRACE(e);
        const QByteArray patron = leer(patrones() + QStringLiteral("anterior/") + s + QLatin1String(e));
        ASSERT_FALSE(patron.isEmpty());
        EXPECT_EQ(QString::fromUtf8(leer(entrada.filePath(s + QLatin1String(e)))), QString::fromUtf8(patron));
    }
    // The current writers leave this at 1 after a successful write; this one must leave the
    // document unsent.
    EXPECT_EQ(enviado(b_dni), 0);
}

}  // namespace
