// The books' text files compared byte for byte with the fixtures of archivos/libros (written by
// its escribir.py from the files' rules, apart from the program's writer).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "books/frm_libro_periodo.h"
#include "books/libro_electronico.h"
#include "prueba.h"
#include "zentavo/contexto.h"

using namespace books;

namespace {

// Reads the expected file in binary mode, so its line endings reach the comparison untouched.
// ZV_BOOKS_ARCHIVOS has to be a string literal macro, because it is joined to "/libros/" at
// compile time. A file that cannot be opened yields "(sin archivo)", which makes the comparison
// fail with a readable cause instead of passing against an empty result.
QByteArray fijo(const QString& nombre) {
    QFile f(QStringLiteral(ZV_BOOKS_ARCHIVOS "/libros/") + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sin archivo)");
}

// The parsed result is dereferenced unchecked, so pass well-formed decimal text. Amounts are
// written as text so that 98765.4 or -0.05 never goes through a binary double.
zv::Valor M(const char* t) { return zv::Valor(*zv::Decimal::desde_texto(QString::fromLatin1(t))); }
zv::Valor F(int a, int m, int d) { return zv::Valor(QDate(a, m, d)); }
// UTF-8 matters here: the journal rows carry "MUÑOZ" and "é", which a Latin-1 reading would split
// into two characters each.
zv::Valor T(const char* t) { return zv::Valor(QString::fromUtf8(t)); }

// A set of named columns, typed by the first row's values.
zv::Cursor conjunto(const QStringList& nombres, const std::vector<zv::Fila>& filas) {
    // `filas` must hold at least one row, since front() is read for the types, and that row must
    // be as wide as `nombres`.
    zv::Cursor c(QStringLiteral("qResultxt"));
    for (int i = 0; i < nombres.size(); ++i) {
        const zv::Valor& v = filas.front().at(i);
        // A first-row value that is neither number nor date makes a text column. Later rows do not
        // change it: in the sales case Col13 is numeric because the first row has 100 there,
        // although the second row leaves an empty text in it.
        c.agregar_columna({nombres[i], v.es_numero() ? zv::TipoColumna::Numero : v.es_fecha() ? zv::TipoColumna::Fecha : zv::TipoColumna::Texto});
    }
    for (const zv::Fila& f : filas) c.agregar_fila(f);
    return c;
}

// Col01 .. Col<n>, empty texts but where given; the identifier column first when `id` is given.
zv::Fila columnas(int n, const std::map<int, zv::Valor>& valores, const char* id = nullptr) {
    // With an identifier the row has n + 1 values and Col01 sits at index 1; without one it sits
    // at index 0. The `id` flag given to nombres_col has to agree, or names and values shift by
    // one.
    zv::Fila f;
    if (id) f.push_back(T(id));
    for (int i = 1; i <= n; ++i) f.push_back(valores.count(i) ? valores.at(i) : T(""));
    return f;
}
QStringList nombres_col(int n, bool id) {
    QStringList r;
    if (id) r << QStringLiteral("Id. Registro");
    // Pads to two digits, so 1 gives Col01 and 42 gives Col42.
    for (int i = 1; i <= n; ++i) r << QStringLiteral("Col") + QString::number(i).rightJustified(2, u'0');
    return r;
}

}  // namespace

TEST(ArchivosLibros, LibrosDelPeriodoByteAByte) {
    const QStringList diario{"Id Registro", "id_periodo", "llave", "correlativo", "id_cuenta", "codlocal", "ccosto", "tmoneda",
                             "tdoc_emisor", "numdocemisor", "tipo_comprob", "serdoc", "numdoc", "feccontable", "fecvencim",
                             "fecemision", "glosa", "glosaref", "debe", "haber", "codigo", "estoperacion"};
    // Values are positional and follow the 22 names above. The rows gather the awkward inputs: a
    // gloss with outer blanks, a 1900-01-01 due date, a separator and a line break inside a gloss,
    // accented letters, a negative amount below one, and a null `codigo` beside the empty text of
    // the first row.
    const std::vector<zv::Fila> filas_diario{
        {T("R1"), T("202511"), T("M00001"), T("M000000001"), T("1011"), T(""), T(""), T("PEN"), T("6"), T("20555666777"), T("01"),
         T("F001"), T("00000011"), F(2025, 11, 3), F(1900, 1, 1), F(2025, 11, 3), T("  COBRO DE ALQUILER  "), T(""), M("98765.4"),
         M("0"), T(""), T("1")},
        {T("R2"), T("202511"), T("M00002"), T("M000000002"), T("7011"), T(""), T(""), T("PEN"), T("1"), T("45879632"), T("03"),
         T("B001"), T("00000012"), F(2025, 11, 4), F(2025, 12, 4), F(2025, 11, 4), T("PAGO | LUZ\r\nMUÑOZ"), T("é"), M("-0.05"),
         M("7"), zv::Valor(), T("1")}};
    struct Caso {
        const char* pantalla;
        const char* archivo;
        zv::Cursor txt;
    };
    // `pantalla` is what texto_libro_periodo receives to tell the books apart; `archivo` only
    // finds the expected bytes and labels the failure, so the naming of the files is not tested
    // here. Columns left out of a map are empty texts, such as Col10 of the purchases. The
    // simplified journal is the one column-numbered set without the identifier column.
    const std::vector<Caso> casos{
        {"frm_librodiario_txt", "LDIARIO20251120251103.txt", conjunto(diario, filas_diario)},
        {"frm_libro_regcompra", "XLREGCOMPRA20251120251103.txt",
         conjunto(nombres_col(42, true),
                  {columnas(42, {{1, T("20251100")}, {2, T("0000000021")}, {3, T("M00001")}, {4, F(2025, 11, 12)}, {5, F(2025, 12, 12)},
                                 {6, T("01")}, {7, T("F002")}, {8, T("0")}, {9, T("00004410")}, {11, T("6")}, {12, T("20555666777")},
                                 {13, T(" FERRETERIA EL SOL SAC ")}, {14, M("250")}, {15, M("45")}, {16, M("0")}, {24, M("295")},
                                 {25, T("PEN")}, {26, M("3.756")}, {33, T("0004123456")}, {42, T("1")}},
                            "0000000021")})},
        {"frm_libro_regventa", "XLREGVENTA20251120251103.txt",
         conjunto(nombres_col(35, true),
                  {columnas(35, {{1, T("20251100")}, {2, T("0000000011")}, {3, T("0000011")}, {4, F(2025, 11, 12)}, {6, T("01")},
                                 {7, T("F001")}, {8, T("00000011")}, {9, T("6")}, {10, T("20555666777")}, {11, T("FERRETERIA | EL SOL")},
                                 {13, M("100")}, {15, M("18")}, {21, M("-118")}, {22, T("PEN")}, {23, M("0")}, {32, T("1")}},
                            "0000000011"),
                   columnas(35, {{1, T("20251100")}, {2, T("0000000012")}, {4, F(2025, 11, 13)}, {6, T("03")}, {11, zv::Valor()},
                                 {21, M("0.5")}, {22, T("PEN")}, {32, T("1")}},
                            "0000000012")})},
        {"frm_libro_cajabancos", "LCAJABANCOS20251120251103.txt",
         conjunto(nombres_col(19, true),
                  {columnas(19, {{1, T("20251100")}, {2, T("0000000003")}, {3, T("M000000003")}, {4, T("1011")}, {7, T("PEN")},
                                 {8, T("01")}, {9, T("F001")}, {10, T("00000011")}, {11, F(2025, 11, 3)}, {14, T("RECONOCIMIENTO ")},
                                 {16, M("50")}, {17, M("0")}, {19, T("1")}},
                            "0000000003")})},
        {"frm_libro_diario_simplificado", "DiarioSimplific20251120251103.txt",
         conjunto(nombres_col(9, false), {columnas(9, {{1, T("20251100")}, {2, T("0000000003")}, {3, T("M000000003")}, {4, T("1011")},
                                                       {5, F(2025, 11, 3)}, {6, T(" GLOSA ")}, {7, M("1234.5")}, {8, M("-15")},
                                                       {9, T("1")}})})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const QByteArray hecho = texto_libro_periodo(QString::fromLatin1(c.pantalla), c.txt);
        // A non-fatal check, so one differing book does not hide the state of the others; the
        // produced text is printed for comparison.
        EXPECT_EQ(hecho, fijo(QString::fromLatin1(c.archivo))) << hecho.toStdString();
    }
}

TEST(ArchivosLibros, DiarioMayorYCajaBancosByteAByte) {
    QTemporaryDir dir;
    auto msg = zv::prueba::instalar_contexto_prueba();
    // Must come before the first ruta_libro call, so that the books go under the temporary
    // directory, which is deleted with its contents when `dir` goes out of scope.
    zv::ctx().carpeta_programa = dir.path();
    const QStringList nombres{"id_periodo", "id_registro", "fec_asiento", "id_cuenta", "desc_cuenta", "debe", "haber",
                              "sercor_documento", "glosa"};
    const zv::Cursor datos = conjunto(nombres, {{T("202511"), T("0000000101"), F(2025, 11, 3), T("1011"), T(" CAJA PRINCIPAL "), M("0"),
                                                 M("0"), T(""), T("COBRO")},
                                                {T("202511"), T("0000000102"), F(2025, 11, 4), T("7011"), T("VENTA"), M("-15"), M("80.5"),
                                                 T("F001-00000011"), T("PAGO | NORTE\r\nX")}});
    QStringList diario;
    for (int f = 0; f < datos.num_filas(); ++f) diario << linea_diario(datos, f);
    // Lines as they arrive ready-made, with uneven outer blanks: two on both ends of the first,
    // one at the end of the second. The expected files settle what is left of them.
    const QStringList servidor{
        "  20251100|0000000101|M000000101|1011|||PEN||||||03/11/2025|03/11/2025|03/11/2025|COBRO||0.00|0.00||1|  ",
        "20251100|0000000102|M000000102|7011|||PEN|1|45879632|03|B001|00000012|04/11/2025|04/11/2025|04/11/2025|PAGO||-15.00|80.50||1| "};
    struct Caso {
        Libro libro;
        QStringList lineas;
        const char* archivo;
    };
    // The journal gets the lines built by linea_diario, the ledger both ready-made lines, and the
    // cash book just the first of them through mid(0, 1).
    for (const Caso& c : {Caso{Libro::Diario, diario, "LE204567890122025110005010000111.txt"},
                          Caso{Libro::Mayor, servidor, "LE204567890122025110006010000111.txt"},
                          Caso{Libro::CajaBancos, servidor.mid(0, 1), "LE2045678901220251101010000001111.txt"}}) {
        SCOPED_TRACE(c.archivo);
        // The RUC goes in with a blank on each side, yet the expected name runs straight from
        // LE20456789012 into 202511, so the path is built from the trimmed number.
        const QString ruta = ruta_libro(c.libro, QStringLiteral(" 20456789012 "), QStringLiteral("202511"));
        EXPECT_TRUE(ruta.endsWith(QStringLiteral("/OutFile/") + QString::fromLatin1(c.archivo))) << ruta.toStdString();
        // Fatal, because reading the file back makes sense only once it was written. The test does
        // not create OutFile, so the code under test has to.
        ASSERT_EQ(escribir_libro(c.libro, ruta, c.lineas, QStringLiteral("NOVIEMBRE 2025")), Resultado::Escrito);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), fijo(QString::fromLatin1(c.archivo)));
    }
    // No line: no file and no message.
    msg->limpiar();
    // December was not written above, so a file found at this path could only come from the empty
    // call.
    const QString vacio = ruta_libro(Libro::Mayor, QStringLiteral("20456789012"), QStringLiteral("202512"));
    EXPECT_EQ(escribir_libro(Libro::Mayor, vacio, {}, QStringLiteral("DICIEMBRE 2025")), Resultado::SinLineas);
    EXPECT_FALSE(QFile::exists(vacio));
    EXPECT_TRUE(msg->textos().isEmpty());
}
