// Recording register versions on the server: one transaction, serialised per file name.
#include <gtest/gtest.h>

#include <atomic>

#include "books/versiones.h"
#include "prueba.h"
#include "prueba_servicios.h"
#include "zentavo/gestor_bd.h"

using namespace books;

namespace {

// Records lists of documents through registrar_version and reads the rows back from ctb_regcomven.
// The function answers with the next version number of the file name, or 0 when it refuses, and a
// refusal must leave no row and use up no number. Version numbers depend on what earlier calls in
// the same test stored, so the order of calls matters. The last test makes the same calls from
// eight stations at once, each on the connection it is handed.
const QString kVentas = QStringLiteral("LE204567890122025110014010000001");
const QString kCompras = QStringLiteral("LE2045678901220251108010000110");
const Generacion_version kGen{QDate(2025, 12, 2), QStringLiteral("09:15"), QStringLiteral("ESTACION01"), QStringLiteral("U0001")};

class Versiones : public zv::prueba::PruebaBD {
protected:
    // The register chooses the file name, and the file name chooses the counter, so sales and
    // purchases count apart. Period and generation data are the same for all calls.
    int registrar(Registro r, const QStringList& ids) {
        conexion::Ambito a;
        return registrar_version(a.cn(), r, QStringLiteral("202511"), r == Registro::Compras ? kCompras : kVentas, ids, kGen);
    }
    // "version:id" of each row of a file, in id_registro order.
    QStringList filas(const QString& archivo) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(a.cn(),
                                            QStringLiteral("SELECT CONCAT(version, ':', id_documento) FROM ctb_regcomven "
                                                           "WHERE nombre_file = ? ORDER BY id_registro"),
                                            {archivo});
        QStringList r;
        for (int i = 0; c && i < c->num_filas(); ++i) r << c->valor(i, 0).texto();
        return r;
    }
    long long sentencia(const QString& sql) {
        conexion::Ambito a;
        return gestor_bd::ejecutar_sentencia(a.cn(), sql);
    }
};

}  // namespace

TEST_F(Versiones, CadaGeneracionLaSiguienteConSusDocumentos) {
    EXPECT_EQ(registrar(Registro::Ventas, {"DVT0000001", "DVT0000002"}), 1);
    EXPECT_EQ(registrar(Registro::Ventas, {"DVT0000003"}), 2);
    // A tick twice in the list is one document.
    EXPECT_EQ(registrar(Registro::Ventas, {"DVT0000005", "DVT0000004", "DVT0000005"}), 3);
    // Version 3 keeps the order of the list, 5 before 4, and the repeated id adds no row.
    EXPECT_EQ(filas(kVentas), (QStringList{"1:DVT0000001", "1:DVT0000002", "2:DVT0000003", "3:DVT0000005", "3:DVT0000004"}));
    // The purchase register of the period counts its own versions; the same id is another document.
    EXPECT_EQ(registrar(Registro::Compras, {"DVT0000001"}), 1);
    conexion::Ambito a;
    const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT COUNT(DISTINCT id_registro), MIN(registro), MAX(fecgenera), "
                                                               "MAX(horgenera), MAX(id_equipo), MAX(user_genera), MAX(id_periodo) "
                                                               "FROM ctb_regcomven WHERE nombre_file = ?"),
                                        {kVentas});
    ASSERT_TRUE(c);
    // Two, one and two documents make five rows, each with its own id_registro.
    EXPECT_EQ(c->valor(0, 0).entero(), 5);
    EXPECT_EQ(c->valor(0, 1).texto(), "V");
    EXPECT_EQ(c->valor(0, 2).fecha(), kGen.fecha);
    EXPECT_EQ(c->valor(0, 3).texto(), "09:15");
    EXPECT_EQ(c->valor(0, 4).texto(), "ESTACION01");
    EXPECT_EQ(c->valor(0, 5).texto(), "U0001");
    EXPECT_EQ(c->valor(0, 6).texto(), "202511");
}

TEST_F(Versiones, UnDocumentoYaRegistradoRechazaLaVersionEntera) {
    ASSERT_EQ(registrar(Registro::Ventas, {"DVT0000001"}), 1);
    msg().limpiar();
    // The fresh document comes first, so a version stored row by row would leave it behind.
    EXPECT_EQ(registrar(Registro::Ventas, {"DVT0000002", "DVT0000001"}), 0);
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido obtener el cursor requerido\n"
                                       "Este documento ya ha sido registrado en una version anterior del archivo"})
        << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(filas(kVentas), QStringList{"1:DVT0000001"});
    // Number 2, not 3: the refused attempt took no number and left this document free to register.
    EXPECT_EQ(registrar(Registro::Ventas, {"DVT0000002"}), 2);
}

TEST_F(Versiones, SinDocumentosNadaSeRegistra) {
    // An empty list is not a refusal: it gets the next number, 1, though no row will carry it.
    EXPECT_EQ(registrar(Registro::Ventas, {}), 1);
    EXPECT_TRUE(filas(kVentas).isEmpty());
}

TEST_F(Versiones, UnaFilaRechazadaNoDejaNingunaDeLaVersion) {
    // The trigger lets the first two documents in and refuses the third, so only undoing the whole
    // version can leave the table empty.
    ASSERT_GE(sentencia(QStringLiteral("CREATE TRIGGER prueba_regcomven_bi BEFORE INSERT ON ctb_regcomven FOR EACH ROW "
                                       "BEGIN IF NEW.id_documento = 'DVT0000003' THEN "
                                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fila rechazada'; END IF; END")),
              0);
    const int r = registrar(Registro::Ventas, {"DVT0000001", "DVT0000002", "DVT0000003"});
    sentencia(QStringLiteral("DROP TRIGGER prueba_regcomven_bi"));
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(filas(kVentas).isEmpty());
    EXPECT_EQ(registrar(Registro::Ventas, {"DVT0000001"}), 1);
}

TEST_F(Versiones, OchoEstacionesAlMismoRegistro) {
    // Own documents each: eight versions, one per workstation.
    zv::prueba::en_estaciones(8, [](int i, conexion::MySql& cn) {
        // The number is padded to seven digits: i = 0 gives DVT0000001 and i = 7 gives DVT0000008,
        // so no two stations share a document.
        EXPECT_GT(registrar_version(cn, Registro::Ventas, QStringLiteral("202511"), kVentas,
                                    {QStringLiteral("DVT%1").arg(i + 1, 7, 10, QLatin1Char('0'))}, kGen),
                  0);
    });
    QStringList versiones = filas(kVentas);
    // Only the part before the colon is kept, as which station gets which number is not fixed;
    // sorting as text works for single digits.
    for (QString& v : versiones) v = v.section(u':', 0, 0);
    versiones.sort();
    EXPECT_EQ(versiones, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    // The same documents: one version, seven refused.
    std::atomic<int> registradas{0};
    zv::prueba::en_estaciones(8, [&](int, conexion::MySql& cn) {
        // The losing stations get 0 and are not counted; the counter is atomic because the
        // stations run at the same time.
        if (registrar_version(cn, Registro::Compras, QStringLiteral("202511"), kCompras,
                              {QStringLiteral("DRC0000001"), QStringLiteral("DRC0000002")}, kGen) > 0)
            ++registradas;
    });
    EXPECT_EQ(registradas.load(), 1);
    EXPECT_EQ(filas(kCompras), (QStringList{"1:DRC0000001", "1:DRC0000002"}));
}
