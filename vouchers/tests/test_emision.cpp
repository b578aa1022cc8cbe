// Issuing a voucher in one server call, on a small cooperative: an order with a charge and a
// discount, a second order, an open session of the cashier and a closed one, a receipt series
// at 120. Also every DocEmitir method's call and the shape of its answer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <atomic>
#include <functional>
#include <variant>

#include "prueba.h"
#include "prueba_servicios.h"
#include "vouchers/docemitir.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

// gtest finds PrintTo through the namespace of the argument, and QString lives in the global one,
// so this overload stays outside the anonymous namespace. With it a failed comparison shows the
// quoted text instead of the object's bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using vouchers::Documento;
using zv::Decimal;
using zv::Valor;

// Fixture for the issue tests. The rows are seeded once for the suite, while the expected numbers
// count from those rows in each test: the first one expects 00000121 as its number, and so does
// the eight-station one, with 800 documents in the series. A test must therefore start with the
// series at 120 and without another test's documents.
class Emision : public zv::prueba::PruebaBD {
protected:
    // A static SetUpTestSuite here hides the one of PruebaBD, so the base version has to be called
    // by hand, before the context is installed on nombre_bd().
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // The balances are tied together: order R000000031 has 38, which is its charge of 40 plus
        // its discount of -2, and R000000032 has the 10 of its one line. Session C000000001 is
        // open on fund 001 and C000000002 is closed on fund 002; the refusal cases depend on that
        // pairing. Changing a figure here changes the texts expected below.
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio) VALUES"
            " ('S0000031', '43333333', 'PAREDES', 'CHAVEZ', 'ROSA', 1)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, estado, afecto_impuesto) VALUES"
            " ('0112', 'MANTENIMIENTO MENSUAL', 1, 1, 1), ('0140', 'DESCUENTO', 1, 1, 0), ('0150', 'VENTA BASES', 1, 1, 0)",
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo, fecemision, id_persona, monto, saldo) VALUES"
            " ('R000000031', 'I', 'R001', '00000031', '2026-07-01', 'S0000031', 38, 38),"
            " ('R000000032', 'I', 'R001', '00000032', '2026-07-01', 'S0000031', 10, 10)",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo) VALUES"
            " ('D000000031', 'R000000031', '0112', 40, 40), ('D000000032', 'R000000031', '0140', -2, -2),"
            " ('D000000033', 'R000000032', '0112', 10, 10)",
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat) VALUES"
            " ('003', 'RECIBO DE CAJA', 1, 1, 1, 'XX')",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('011', '003', 'R011', 120, 1)",
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('001', 'CAJA PRINCIPAL', 1),"
            " ('002', 'CAJA CHICA', 1)",
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado) VALUES"
            " ('C000000001', '001', '2026-07-15', 'US001', 1), ('C000000002', '002', '2026-07-14', 'US001', 0)",
        };
        conexion::Ambito a;
        ASSERT_TRUE(a);
        // A negative result marks a failed statement. ADD_FAILURE does not stop the loop, so one
        // run reports each row that could not be inserted, with the messages gathered so far.
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << s << "\n" << guion->textos().join(u'\n').toStdString();
    }

    // Gives the first cell of the first row. Without a connection, with a failed query or with no
    // rows it gives an empty Valor, so a read that went wrong appears as a mismatch in the
    // caller's comparison and not as a crash.
    static Valor leer(const QString& sql) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : Valor();
    }
    // What a refusal must leave as it was.
    static QString estado_base() {
        // One text holds the number of documents, the number of lines, the series number, each
        // order line as id:balance:fund, and the order balances. Before the first issue it reads
        // 0/0/120/D000000031:40.00:,D000000032:-2.00:,D000000033:10.00:/38.00,10.00. The casts to
        // two decimals and the ORDER BY inside each GROUP_CONCAT keep equal states equal as text.
        return leer("SELECT CONCAT((SELECT COUNT(*) FROM ctb_docemitidos_cab), '/', (SELECT COUNT(*) FROM ctb_docemitidos_det),"
                    " '/', (SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '011'), '/',"
                    " (SELECT GROUP_CONCAT(CONCAT(id_registro, ':', CAST(saldo AS DECIMAL(12,2)), ':', id_fondo_cab)"
                    " ORDER BY id_registro) FROM cja_recibo_det WHERE id_cabecera LIKE 'R00000003_'), '/',"
                    " (SELECT GROUP_CONCAT(CAST(saldo AS DECIMAL(12,2)) ORDER BY id_registro) FROM cja_recibo_cab"
                    " WHERE id_registro LIKE 'R00000003_'))")
            .texto();
    }

    // Makes one line whose whole amount is inafecto. The defaults name the open session and its
    // own fund, so a test about sessions passes both arguments. XXXXXXXXXX as the order line means
    // that the line comes from no order. The amount is given as text to keep it an exact decimal;
    // text that does not parse has no value to dereference.
    static zv::Registro detalle(const char* orden, const char* concepto, const char* total, const char* control = "C000000001",
                                const char* caja = "001") {
        entidades::aaaentidadesaaa d(QStringLiteral("ctb_docemitidos_det"));
        d.set(QStringLiteral("id_detorden"), Valor(orden));
        d.set(QStringLiteral("id_concepto"), Valor(concepto));
        d.set(QStringLiteral("desc_concepto"), Valor("LINEA"));
        d.set(QStringLiteral("adicional_concepto"), Valor(" "));
        d.set(QStringLiteral("total"), Valor(*Decimal::desde_texto(QString::fromLatin1(total))));
        d.set(QStringLiteral("inafecto"), Valor(*Decimal::desde_texto(QString::fromLatin1(total))));
        d.set(QStringLiteral("id_caja"), Valor(caja));
        d.set(QStringLiteral("estado"), Valor(1));
        d.set(QStringLiteral("fecmovcj"), Valor(QDate(2026, 7, 15)));
        d.set(QStringLiteral("id_control"), Valor(control));
        return d;
    }
    // Builds a document for the seeded person and series 011, adding the lines through agregar so
    // that they get their numbered properties and the count is kept.
    static Documento documento(std::vector<zv::Registro> lineas) {
        Documento doc;
        doc.oCabecera = entidades::aaaentidadesaaa(QStringLiteral("ctb_docemitidos_cab"));
        // The glosa carries a line break and a bar on purpose: both are separators of the document
        // text, so each document built here also exercises their change into blanks.
        const std::pair<const char*, Valor> valores[] = {
            {"tipo_documento", Valor("I")}, {"id_doctrib", Valor("003")}, {"id_serie", Valor("011")},
            {"serie", Valor("R011")}, {"fec_emision", Valor(QDate(2026, 7, 15))}, {"id_persona", Valor("S0000031")},
            {"numdni", Valor("43333333")}, {"razsocial", Valor("PAREDES CHAVEZ ROSA")}, {"id_user_genera", Valor("US001")},
            {"estado", Valor(1)}, {"fec_registro", Valor(QDate(2026, 7, 15))}, {"fpago", Valor("CT0")},
            {"glosa", Valor("PAGO\nDE JULIO | AGOSTO")}};
        for (const auto& [k, v] : valores) doc.oCabecera.set(QString::fromLatin1(k), v);
        // The header total is added up from the lines, so the two agree whatever lines a test
        // passes: 25.00 - 2.00 + 7.50 gives 30.50.
        Decimal total;
        for (const zv::Registro& l : lineas) {
            total += l.get(QStringLiteral("total")).numero();
            doc.agregar(l);
        }
        doc.oCabecera.set(QStringLiteral("total"), Valor(total));
        doc.oCabecera.set(QStringLiteral("total_inafecto"), Valor(total));
        return doc;
    }
    // Returns estado with the text of the error column. On success that column carries the id of
    // the new document, on a refusal the reason. An estado of -1 means that no row came back,
    // which keeps it apart from the 0 of a refusal.
    static std::pair<int, QString> emitir(const Documento& d) {
        const auto r = datos::DocEmitir().emitir_comprobante(d);
        if (!r || r->vacio()) return {-1, QString()};
        return {static_cast<int>(r->valor(0, QStringLiteral("estado")).entero()), r->valor(0, QStringLiteral("error")).texto()};
    }
};

TEST_F(Emision, TresLineasTomanIdsYNumeroDelServidorYBajanLasOrdenes) {
    const auto [estado, id] = emitir(documento({detalle("D000000031", "0112", "25.00"), detalle("D000000032", "0140", "-2.00"),
                                                detalle("XXXXXXXXXX", "0150", "7.50")}));
    // The test must stop here on a refusal: id would then be an error message, and it is joined
    // into the queries below.
    ASSERT_EQ(estado, 1) << id.toStdString();
    EXPECT_EQ(leer("SELECT CONCAT(correlativo, '|', CAST(total AS DECIMAL(12,2)), '|', glosa, '|', id_resumencomp)"
                   " FROM ctb_docemitidos_cab WHERE id_documento = '" + id + "'").texto(),
              "00000121|30.50|PAGO DE JULIO   AGOSTO|0000000000");
    // Sorting by id_registro gives the lines in the order they were passed, so the server hands
    // out line ids in that order. The XXXXXXXXXX mark is stored as an empty id_detorden.
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(CONCAT(id_detorden, ':', CAST(total AS DECIMAL(12,2))) ORDER BY id_registro SEPARATOR ' ')"
                   " FROM ctb_docemitidos_det WHERE id_documento = '" + id + "'").texto(),
              "D000000031:25.00 D000000032:-2.00 :7.50");
    EXPECT_EQ(leer("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '011'").entero(), 121);
    // The charge falls by 25, the discount is settled; both name the fund; their order falls by
    // the net; the other order and the line from no order move nothing.
    EXPECT_EQ(estado_base(), "1/3/121/D000000031:15.00:001,D000000032:0.00:001,D000000033:10.00:/15.00,10.00");
}

// Each refusal has to name its reason and leave the text of estado_base as it was, including the
// series number, since a number taken and not used would leave a hole.
TEST_F(Emision, UnRechazoNoEscribeNadaYNoMueveLaSerie) {
    const QString antes = estado_base();
    struct Caso {
        const char* nombre;
        std::vector<zv::Registro> lineas;
        const char* motivo;
    };
    // Each case breaks one rule. D000000033 has 10.00 left, so 10.01 is too much, while 1.005
    // would fit but is not a whole number of cents. The discount has -2.00 left: 2.00 has the
    // wrong sign and -3.00 goes past it. Two payments of 1.00 would fit in 10.00 and are refused
    // for naming the same line twice. C000000001 is open, but on fund 001 and not 002.
    const std::vector<Caso> casos = {
        {"pagada de mas", {detalle("D000000033", "0112", "10.01")}, "ya no tiene el saldo"},
        {"signo opuesto", {detalle("D000000032", "0140", "2.00")}, "ya no tiene el saldo"},
        {"descuento mayor", {detalle("D000000032", "0140", "-3.00")}, "ya no tiene el saldo"},
        {"fraccion de centimo", {detalle("D000000033", "0112", "1.005")}, "ya no tiene el saldo"},
        {"dos veces la misma", {detalle("D000000033", "0112", "1.00"), detalle("D000000033", "0112", "1.00")}, "dos veces"},
        {"caja cerrada", {detalle("XXXXXXXXXX", "0150", "5.00", "C000000002", "002")}, "cerrada"},
        {"caja de otro fondo", {detalle("XXXXXXXXXX", "0150", "5.00", "C000000001", "002")}, "no es la abierta"},
        {"linea inexistente", {detalle("D000000099", "0112", "5.00")}, "no existe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto [estado, error] = emitir(documento(c.lineas));
        EXPECT_EQ(estado, 0);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.motivo))) << error.toStdString();
        EXPECT_EQ(estado_base(), antes);
    }

    // A failure forced on the last line's insert undoes the header, the lines and the number.
    {
        // The trigger fires on concept 0150 alone, and the document below has it on its second
        // line, after a line that is valid by itself.
        conexion::Ambito a;
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral(
            "CREATE TRIGGER prueba_falla_ultima BEFORE INSERT ON ctb_docemitidos_det FOR EACH ROW"
            " BEGIN IF NEW.id_concepto = '0150' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")), 0);
    }
    const auto [estado, error] = emitir(documento({detalle("D000000031", "0112", "5.00"), detalle("XXXXXXXXXX", "0150", "1.00")}));
    {
        // The trigger is dropped before the checks, because other tests issue lines of concept
        // 0150 and would fail with it in place.
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP TRIGGER prueba_falla_ultima"));
    }
    EXPECT_EQ(estado, 0);
    // The server hands back the text of the signal itself in the error column.
    EXPECT_EQ(error, "falla forzada");
    EXPECT_EQ(estado_base(), antes);
}

// The connection dies under the call: estado 0, and no box of the gateway's (the caller shows its own).
TEST_F(Emision, UnaConexionPerdidaDaEstadoCeroSinMensaje) {
    const QString antes = estado_base();
    const Documento doc = documento({detalle("D000000033", "0112", "1.00")});  // its records read the server
    // This scope is opened before the cut and held during the call, so the issue runs with a
    // connection that is already lost.
    conexion::Ambito propia;
    ASSERT_TRUE(propia);
    zv::prueba::cortar_conexion();
    msg().limpiar();
    const auto [estado, error] = emitir(doc);
    // An estado of 0 and not -1 shows that emitir_comprobante answers with a row of its own even
    // when the server cannot send one.
    EXPECT_EQ(estado, 0);
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    EXPECT_FALSE(gestor_bd::ultimo_fallo().vacio());
    // The scope is closed by hand before estado_base, which opens its own and needs a working
    // connection.
    propia.cerrar();
    EXPECT_EQ(estado_base(), antes);
}

// Calls the procedure directly, since these texts are ones that texto_documento would not write.
// It must answer one row with estado 0 and write nothing.
TEST_F(Emision, UnTextoMalFormadoSeRechazaSinEscribir) {
    const QString antes = estado_base();
    const auto bueno = vouchers::texto_documento(documento({detalle("XXXXXXXXXX", "0150", "5.00")}));
    ASSERT_TRUE(bueno);
    struct Caso {
        const char* nombre;
        QString texto;
    };
    QString monto = *bueno, fecha = *bueno, linea = *bueno;
    monto.replace(QStringLiteral("|5.0000000000|"), QStringLiteral("|5,00|"));
    fecha.replace(QStringLiteral("|2026-07-15|0|"), QStringLiteral("|2026-02-30|0|"));
    linea.replace(QStringLiteral("\rD|"), QStringLiteral("\rD|x|"));
    const Caso casos[] = {{"monto", monto}, {"fecha", fecha}, {"linea", linea}, {"sin cabecera", linea.mid(2)}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        conexion::Ambito a;
        const auto r = gestor_bd::consultar(a.cn(), QStringLiteral("CALL docemitir_procesar_file_comprobante(?)"), {c.texto});
        ASSERT_TRUE(r && r->num_filas() == 1);
        EXPECT_EQ(r->valor(0, 0).entero(), 0);
        EXPECT_EQ(estado_base(), antes);
    }
}

// A file with one zero byte inside the header and another after the last CR must still issue its
// document. The process id in the name keeps two runs from sharing the file.
TEST_F(Emision, UnArchivoConNulosEmiteSuDocumento) {
    const auto texto = vouchers::texto_documento(documento({detalle("D000000033", "0112", "4.00")}));
    ASSERT_TRUE(texto);
    QByteArray bytes = texto->toUtf8();
    bytes.insert(3, '\0');
    bytes.append('\0');
    const QString ruta = QDir::temp().filePath(QStringLiteral("zv_docemi_%1.txt").arg(QCoreApplication::applicationPid()));
    {
        // The inner scope closes the file, so the bytes are on disk before
        // emitir_documento_ingreso opens it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    msg().limpiar();
    EXPECT_EQ(datos::DocEmitir().emitir_documento_ingreso(ruta), 1) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(leer("SELECT CAST(saldo AS DECIMAL(12,2)) FROM cja_recibo_det WHERE id_registro = 'D000000033'").numero().texto(2), "6.00");

    // The same file again pays beyond the balance: refused by the server, shown once.
    QFile f(ruta);
    // WriteOnly empties the file first, so it now holds just a header with a single field. This f
    // lives to the end of the test, hence the explicit close before the call.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("C|roto\r"));
    f.close();
    msg().limpiar();
    EXPECT_EQ(datos::DocEmitir().emitir_documento_ingreso(ruta), 0);
    EXPECT_EQ(msg().textos().size(), 1);
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
    QFile::remove(ruta);
}

// One call of the issue on a workstation's own connection: estado, or -1 without a row.
int emitir_en(conexion::MySql& cn, const QString& texto) {
    // Binds the scope to the station's own connection, so the threads do not share one.
    conexion::Ambito a(cn);
    const auto r = gestor_bd::consultar(cn, QStringLiteral("CALL docemitir_procesar_file_comprobante(?)"), {texto});
    return r && !r->vacio() ? static_cast<int>(r->valor(0, 0).entero()) : -1;
}

// The text is built once, before the stations start, because making the records reads the server;
// the threads only read it.
TEST_F(Emision, OchoEstacionesNumeranOchocientosSinHuecoYUnaLineaSePagaUnaVez) {
    const auto texto = vouchers::texto_documento(documento({detalle("XXXXXXXXXX", "0150", "1.00", "", "001")}));
    ASSERT_TRUE(texto);
    std::atomic<int> emitidos{0};
    zv::prueba::en_estaciones(8, [&](int, conexion::MySql& cn) {
        // The comparison adds 1 for an issued document and 0 for anything else, with no second
        // try, so 800 means that none of the 8 x 100 calls was refused.
        for (int i = 0; i < 100; ++i) emitidos += emitir_en(cn, *texto) == 1;
    });
    // From 121 to 920 there are 800 numbers, and with 800 distinct ones there is neither a hole
    // nor a repeat. The series ends at 120 + 800 = 920.
    EXPECT_EQ(emitidos.load(), 800);
    EXPECT_EQ(leer("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT correlativo), '|', MIN(correlativo), '|', MAX(correlativo))"
                   " FROM ctb_docemitidos_cab WHERE id_serie = '011'").texto(),
              "800|800|00000121|00000920");
    EXPECT_EQ(leer("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '011'").entero(), 920);

    // Two stations pay the full 10.00 of the same line. Whichever comes second finds 0.00 left and
    // is refused, so line and order end at 0.00 and not at -10.00.
    const auto paga = vouchers::texto_documento(documento({detalle("D000000033", "0112", "10.00")}));
    ASSERT_TRUE(paga);
    std::atomic<int> unos{0}, ceros{0};
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) {
        const int e = emitir_en(cn, *paga);
        (e == 1 ? unos : ceros) += 1;
    });
    EXPECT_EQ(unos.load(), 1);
    EXPECT_EQ(ceros.load(), 1);
    EXPECT_EQ(leer("SELECT CONCAT(CAST(d.saldo AS DECIMAL(12,2)), '|', CAST(c.saldo AS DECIMAL(12,2))) FROM cja_recibo_det d"
                   " JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera WHERE d.id_registro = 'D000000033'").texto(),
              "0.00|0.00");
}

}  // namespace
