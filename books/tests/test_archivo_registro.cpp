// The register files, compared byte for byte with files written from the authority's layouts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "books/archivo_registro.h"
#include "prueba.h"
#include "zentavo/contexto.h"

using namespace books;

namespace {

// Parses text so that amounts such as 10.005 are exact, without passing through a binary
// floating-point value. The text must be a valid number.
zv::Valor d(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }
zv::Valor f(int a, int m, int dia) { return QDate(a, m, dia); }
// Decodes UTF-8, which the accented names in the fixtures need.
zv::Valor t(const char* s) { return QString::fromUtf8(s); }

// Purchases: the authority's example; blanks around values, a "|" and a CR in the name, "Ñ",
// "é" and a character outside the code page, a negative total and a rate of three decimals; a
// name of 130 characters without a deposit code; a line too long for the first generation.
std::vector<Documento> compras() {
    // The fields are given by position, so a new field in the middle of Documento shifts the
    // values in these lists. An empty pair of braces leaves a default value. Here 250.00 and 45.00
    // add up to 295.00.
    Documento p1{t("DRC0000871"), f(2025, 11, 12), f(2025, 12, 12), t("01"), t("F002"), t("00004410"), {},
                 t("20555666777"), t("FERRETERIA EL SOL SAC"), d("250.00"), {}, d("45.00"), {}, {}, {},
                 d("295.00"), d("3.756"), t("0004123456")};
    // The third decimal of -100.005 is exactly half a cent, so the expected file also pins down
    // how a negative half is written.
    Documento p2{t("  DRC0000872 "), f(2025, 11, 15), f(2025, 11, 15), t("07"), t(" F002 "), t("00004411"), {},
                 t(" 20555666777 "), t("  COMERCIAL ÑANDÚ|E.I.R.L.\ré Ł  "), d("-100.005"), {}, d("-18"), {}, {},
                 {}, d("-118.005"), d("1"), {}};
    // The prefix has 14 characters and the filler 116, which makes the 130. The deposit code is
    // made of blanks, which is a different input from the missing one of the document before.
    Documento p3{t("DRC0000873"), f(2025, 11, 20), {}, t("01"), t("E001"), t("00000015"), {}, t("20666777888"),
                 zv::Valor(QStringLiteral("DISTRIBUIDORA ") + QString(116, u'X')), d("10.005"), {}, d("1.8"), {},
                 {}, {}, d("11.805"), d("3.756"), t("   ")};
    // The 150 digits of the number are what makes this line too long.
    Documento p4{t("DRC0000874"), f(2025, 11, 21), f(2025, 12, 21), t("01"), t("F003"), zv::Valor(QString(150, u'9')),
                 {}, t("20666777888"), t("LARGO SAC"), d("1"), {}, d("0.18"), {}, {}, {}, d("1.18"), d("1"), {}};
    // The order matters: the cases take the first n documents, and the test without lines picks
    // the long one by its index, 3.
    return {p1, p2, p3, p4};
}

// Sales: a ten-character id, due date equal to the emission date, a null amount; an amount wider
// than ten characters; a credit note with the empty date as due date; a line too long.
std::vector<Documento> ventas() {
    // 50.76 and 9.14 add up to 59.90; the empty braces after the tax are the null amount.
    Documento s1{t("DVT0001234"), f(2025, 11, 5), f(2025, 11, 5), t("03"), t("B001"), t("00000123"), t("1"),
                 t("45678912"), t("JUAN PÉREZ"), d("50.76"), d("0"), d("9.14"), {}, d("0"), d("0"), d("59.90"),
                 d("1"), {}};
    // 12345678901.5 takes 13 characters, which is past the ten that the fixture means to exceed.
    Documento s2{t("DVT0001235"), f(2025, 11, 6), f(2025, 12, 6), t("01"), t("F001"), t("00000456"), t("6"),
                 t("20111222333"), t("MERCADO SEÑORIAL SAC"), d("1000"), d("10"), d("178.2"), d("1.8"), d("5"),
                 d("12345678901.5"), d("1175.7"), d("1"), {}};
    // The empty date is a real value of the program, not a null, so it tests another path than the
    // missing due date of the next document.
    Documento s3{t("DVT0001236"), f(2025, 11, 7), zv::Valor(zv::fecha_vacia()), t("07"), t("FC01"), t("00000007"),
                 t("6"), t("20111222333"), t("MERCADO SEÑORIAL SAC"), d("-10"), d("0"), d("-1.8"), d("0"), d("0"),
                 d("0"), d("-11.8"), d("1"), {}};
    Documento s4{t("DVT0001237"), f(2025, 11, 8), {}, t("01"), t("F001"), zv::Valor(QString(250, u'9')), t("6"),
                 t("20111222333"), t("MERCADO SEÑORIAL SAC"), d("1"), d("0"), d("0.18"), d("0"), d("0"), d("0"),
                 d("1.18"), d("1"), {}};
    // As with the purchases, the long line has to stay at index 3.
    return {s1, s2, s3, s4};
}

// A file that cannot be opened gives a marker text, so it is not mistaken for an existing file
// without content.
QByteArray leer(const QString& ruta) {
    QFile a(ruta);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("(no existe)");
}

// Every test gets a temporary program folder, so the register files of one test cannot make
// another refuse to write. The scripted messages are kept in msg_ to compare the boxes shown.
class ArchivoRegistro : public ::testing::Test {
protected:
    void SetUp() override {
        msg_ = zv::prueba::instalar_contexto_prueba();
        ASSERT_TRUE(dir_.isValid());
        zv::ctx().carpeta_programa = dir_.path();
    }
    QString salida() const { return dir_.filePath(QStringLiteral("OutFile")); }
    // Hidden files are listed too, so a temporary file left behind under a dotted name would also
    // be noticed.
    QStringList en_salida() const { return QDir(salida()).entryList(QDir::Files | QDir::Hidden); }
    std::shared_ptr<zv::MensajesGuion> msg_;
    QTemporaryDir dir_;
};

// One generation of a register: which rows go in, the file name that must come out, the fixture to
// compare with and the messages expected.
struct Caso {
    Registro registro;
    Generacion generacion;
    int documentos;      // the first n of the register's rows
    const char* carpeta; // the fixture's folder
    const char* nombre;
    QStringList cajas;   // every box, in order
};

// Stands for the full path in the expected messages, which is known only at run time because the
// folder is temporary.
const QString kRuta = QStringLiteral("%RUTA%");

}  // namespace

// For each register and generation, checks the name, the result, the path, the bytes, the content
// of the folder and the boxes shown.
TEST_F(ArchivoRegistro, CadaFormatoByteAByte) {
    const QString lc = QStringLiteral("Esta linea no se puede incluir en el Registro de Compras");
    const QString lv = QStringLiteral("Esta linea no se puede incluir en el Registro de Ventas");
    const QString ok = QStringLiteral("Archivo generado correctamente en: ") + kRuta;
    // The current generation is tried with up to three documents, the first one with four. There
    // the fourth is left out with a warning, and the file is still written, so the warning comes
    // before the success message.
    const std::vector<Caso> casos{
        {Registro::Compras, Generacion::Actual, 1, "una", "LE2045678901220251108010000110",
         {QStringLiteral("Se ha generado el archivo de registro de compras\n") + kRuta}},
        {Registro::Compras, Generacion::Actual, 3, "varias", "LE2045678901220251108010000110",
         {QStringLiteral("Se ha generado el archivo de registro de compras\n") + kRuta}},
        {Registro::Ventas, Generacion::Actual, 1, "una", "LE204567890122025110014010000001",
         {QStringLiteral("Se ha generado el archivo de registro de venta\n") + kRuta}},
        {Registro::Ventas, Generacion::Actual, 3, "varias", "LE204567890122025110014010000001",
         {QStringLiteral("Se ha generado el archivo de registro de venta\n") + kRuta}},
        {Registro::Compras, Generacion::Primera, 1, "una", "LE20456789012202511000801000011", {ok}},
        {Registro::Compras, Generacion::Primera, 4, "varias", "LE20456789012202511000801000011", {lc, ok}},
        {Registro::Ventas, Generacion::Primera, 1, "una", "LE204567890122025110014010000111", {ok}},
        {Registro::Ventas, Generacion::Primera, 4, "varias", "LE204567890122025110014010000111", {lv, ok}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.nombre), QString::fromLatin1(c.carpeta)).toStdString());
        // The "una" and "varias" cases share a file name, so without this the second would be
        // refused as already generated.
        QDir(salida()).removeRecursively();
        msg_->limpiar();
        // The blanks around the number must not reach the file name.
        const QString nombre = nombre_archivo(c.registro, c.generacion, QStringLiteral(" 20456789012 "), QStringLiteral("202511"));
        EXPECT_EQ(nombre, QString::fromLatin1(c.nombre));
        auto docs = c.registro == Registro::Compras ? compras() : ventas();
        // Cuts the list to the first n documents; n never exceeds the four available.
        docs.resize(c.documentos);
        const Escritura e = escribir_archivo(c.registro, c.generacion, QStringLiteral("202511"), nombre, docs);
        EXPECT_EQ(e.resultado, Resultado::Escrito);
        EXPECT_EQ(e.ruta, QDir(salida()).absoluteFilePath(nombre + QStringLiteral(".txt")));
        // The folder of the fixtures comes from a macro set at build time; below it the path is
        // the case's folder and then the generated name.
        const QByteArray esperado = leer(QStringLiteral(ZV_BOOKS_ARCHIVOS "/%1/%2.txt").arg(QString::fromLatin1(c.carpeta), nombre));
        EXPECT_EQ(leer(e.ruta), esperado);
        // Nothing else is left in the folder: the temporary file took the register's name.
        EXPECT_EQ(en_salida(), QStringList{nombre + QStringLiteral(".txt")});
        QStringList cajas;
        for (const QString& x : c.cajas) cajas << QString(x).replace(kRuta, e.ruta);
        EXPECT_EQ(msg_->textos(), cajas);
        if (c.generacion == Generacion::Primera) {
            ASSERT_FALSE(msg_->cajas().empty());
            // The last box is the success message, because a warning about a dropped line is shown
            // earlier. Title and icon are checked for the first generation alone.
            EXPECT_EQ(msg_->cajas().back().titulo, c.registro == Registro::Compras ? QStringLiteral("PLE Registro Compras")
                                                                                  : QStringLiteral("PLE Registro Ventas"));
            EXPECT_EQ(msg_->cajas().back().icono, zv::Icono::Informacion);
        }
    }
}

// Writes a file, then asks for the same name again with more documents, and expects a refusal with
// one message and the old bytes intact.
TEST_F(ArchivoRegistro, UnArchivoExistenteNoSeToca) {
    // The text of the first generation is only a beginning; the name of the register is appended
    // when the comparison is made.
    const std::vector<std::pair<Generacion, QString>> casos{
        {Generacion::Actual, QStringLiteral("Este archivo ya ha sido generado, si quiere volver a generarlo debe eliminarlo del repositorio de esta pc")},
        {Generacion::Primera, QStringLiteral("Ya ha sido generado el archivo de registro de ")},
    };
    for (Registro r : {Registro::Compras, Registro::Ventas}) {
        for (const auto& [g, texto] : casos) {
            const QString nombre = nombre_archivo(r, g, QStringLiteral("20456789012"), QStringLiteral("202511"));
            const auto docs = r == Registro::Compras ? compras() : ventas();
            // Written with one document, while the second call brings four, so an overwrite would
            // show up as different bytes.
            ASSERT_EQ(escribir_archivo(r, g, QStringLiteral("202511"), nombre, {docs[0]}).resultado, Resultado::Escrito);
            const QString ruta = QDir(salida()).absoluteFilePath(nombre + QStringLiteral(".txt"));
            const QByteArray antes = leer(ruta);
            msg_->limpiar();
            const Escritura e = escribir_archivo(r, g, QStringLiteral("202511"), nombre, docs);
            EXPECT_EQ(e.resultado, Resultado::Existente);
            const QString esperado = g == Generacion::Actual ? texto
                                                             : texto + (r == Registro::Compras ? QStringLiteral("compras") : QStringLiteral("ventas"));
            EXPECT_EQ(msg_->textos(), QStringList{esperado});
            EXPECT_EQ(leer(ruta), antes);
        }
    }
    // Two registers by two generations give four names, none overwriting another.
    EXPECT_EQ(en_salida().size(), 4);
}

TEST_F(ArchivoRegistro, SinLineasNiArchivoNiMensaje) {
    // No documents, or only a line too long for the first generation: an empty file would count
    // as the register generated and refuse the real one later.
    for (Registro r : {Registro::Compras, Registro::Ventas}) {
        // An empty list must end in silence for both generations, since no line was dropped that
        // would need a warning.
        for (Generacion g : {Generacion::Actual, Generacion::Primera}) {
            msg_->limpiar();
            const QString nombre = nombre_archivo(r, g, QStringLiteral("20456789012"), QStringLiteral("202511"));
            EXPECT_EQ(escribir_archivo(r, g, QStringLiteral("202511"), nombre, {}).resultado, Resultado::SinLineas);
            EXPECT_TRUE(msg_->textos().isEmpty());
        }
        // The long document alone: its line is dropped, which leaves nothing to write. The single
        // message expected below is the warning, with no success box after it.
        const QString nombre = nombre_archivo(r, Generacion::Primera, QStringLiteral("20456789012"), QStringLiteral("202511"));
        const auto docs = r == Registro::Compras ? compras() : ventas();
        EXPECT_EQ(escribir_archivo(r, Generacion::Primera, QStringLiteral("202511"), nombre, {docs[3]}).resultado,
                  Resultado::SinLineas);
        EXPECT_EQ(msg_->textos().size(), 1);
    }
    // Checked once after both registers, so a file left by one of the earlier calls would appear
    // here.
    EXPECT_TRUE(en_salida().isEmpty());
}

TEST(NombreArchivo, LargosDeLosNombresActuales) {
    // The version log finds earlier versions by these names: the two differ by two characters.
    EXPECT_EQ(nombre_archivo(Registro::Compras, Generacion::Actual, QStringLiteral("20456789012"), QStringLiteral("202511")).size(), 30);
    EXPECT_EQ(nombre_archivo(Registro::Ventas, Generacion::Actual, QStringLiteral("20456789012"), QStringLiteral("202511")).size(), 32);
}

// The same five fields have to come out whichever names the source uses. Each cursor holds just
// the names of its own origin, so reading with another origin's names would not find the four that
// vary.
TEST(DocumentoDeFila, CadaOrigenLeeSusColumnas) {
    struct C {
        Origen origen;
        QStringList columnas;  // the names of emission date, number of the client, base, deposit
    };
    const std::vector<C> casos{
        {Origen::Libro, {"fec_emision", "numdoc_cliente", "total_afecto", "coddeposito"}},
        {Origen::Version, {"femision", "numdoccliente", "afecto", "coddep_detraccion"}},
        {Origen::PrimeraCompra, {"fecemision", "numruc", "subtotal", "coddeposito"}},
    };
    for (const C& c : casos) {
        zv::Cursor cur;
        // The values of the row are matched to the columns by position, so id_documento is added
        // last, as it is in the row below.
        for (const QString& n : c.columnas) cur.agregar_columna({n});
        cur.agregar_columna({QStringLiteral("id_documento")});
        cur.agregar_fila({f(2025, 11, 3), t("20555666777"), d("12.5"), t("0001"), t("DRC0000001")});
        const Documento doc = documento_de_fila(cur, 0, c.origen);
        EXPECT_EQ(doc.emision, f(2025, 11, 3));
        EXPECT_EQ(doc.numdoc_cliente, t("20555666777"));
        EXPECT_EQ(doc.afecto, d("12.5"));
        EXPECT_EQ(doc.coddeposito, t("0001"));
        EXPECT_EQ(doc.id_documento, t("DRC0000001"));
    }
}
