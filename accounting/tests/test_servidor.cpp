// What the accounting queries give on the period 202507 and what the server decides whatever a
// screen sends: the rows of each posting source, the member's balance, payments of one payable
// from eight workstations, a series edited while vouchers draw numbers, and the refusals.
#include <gtest/gtest.h>

#include <QSet>
#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

#include "accounting/contabilidad.h"
#include "contabilidad_prueba.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/conexion.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace {

using datos::Contabilidad;
using zv::Valor;

// Fixture for tests that talk to the real test database; sentencia() lets them prepare rows
// without going through the accounting class.
class Servidor : public accounting::prueba::BaseContabilidad {
protected:
    // Returns what the gateway returns, or -1 when there is no connection, so a caller expecting 1
    // affected row fails in either case.
    static long long sentencia(const QString& sql, const std::vector<Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
};

// Dereferences the parsed result without a check, so it is meant for literals that are known to be
// valid numbers.
zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }
// Trims the text so that padding around a stored value does not decide a comparison.
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).texto().trimmed(); }
zv::Decimal numero(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).numero(); }

// The rows of a cursor as "col1|col2|..." texts, amounts with two decimals.
QStringList filas(const zv::Cursor& c, const QStringList& columnas) {
    // Numbers are tested first, then dates, and the rest is taken as trimmed text. An amount of 40
    // becomes "40.00" and a date "2025-07-15". An empty last column leaves a trailing '|', as in
    // the expected "D000000001|...|R|".
    QStringList r;
    for (int f = 0; f < c.num_filas(); ++f) {
        QStringList campos;
        for (const QString& col : columnas) {
            const Valor& v = c.valor(f, col);
            campos << (v.es_numero() ? v.numero().redondear(2).texto(2)
                       : v.es_fecha() ? v.fecha().toString(QStringLiteral("yyyy-MM-dd"))
                                      : v.texto().trimmed());
        }
        r << campos.join(u'|');
    }
    return r;
}

// The posting sources of 202507 give exactly their lines: the order's three lines (the discount
// naming the taxed concept), the valid lines of valid documents, and the ready-made lines with
// twelve X where the concept has no link.
TEST_F(Servidor, CadaFuenteDeAsientosDaSusLineasDelPeriodo) {
    const Contabilidad c;
    // One query with the columns to compare and the rows it must give. When solo_columna is set,
    // only the rows holding solo_valor in that column are compared.
    struct Fuente {
        const char* nombre;
        std::function<Contabilidad::Consulta()> correr;
        QStringList columnas;
        QStringList esperado;
        QString solo_columna = QString(), solo_valor = QString();  // empty: every row
    };
    // The discount shows how signs are handled: the order's line carries -11.80, but its
    // ready-made lines carry a positive 11.80 with the sides swapped, credit before debit. The
    // withdrawal L000000005 is swapped in the same way. In the last source, lines whose account is
    // twelve X have no account description and contabilizar at 0, while those with a real account
    // have 1. The lambdas hold the local accounting object by reference, so they may only run
    // within this test.
    const std::vector<Fuente> fuentes = {
        {"datos_provisiones_x_periodo", [&] { return c.datos_provisiones_x_periodo("202507"); },
         {"id_registro", "id_cabecera", "id_concepto", "monto", "fecha", "tipo_origen", "id_concep_dscto"},
         {"D000000001|R000000001|0001|236.00|2025-07-01|R|", "D000000002|R000000001|0002|40.00|2025-07-01|R|",
          "D000000003|R000000001|0003|-11.80|2025-07-05|R|0001"}},
        {"datos_asientos_x_periodo", [&] { return c.datos_asientos_x_periodo("202507"); },
         {"id_registro", "id_cabecera", "id_concepto", "monto", "tipo_origen", "fecha"},
         {"L000000001|0000000001|0001|236.00|C|2025-07-15", "L000000002|0000000001|0002|40.00|C|2025-07-15"},
         "id_cabecera", "0000000001"},
        {"datos_docemitidos_x_periodo", [&] { return c.datos_docemitidos_x_periodo("202507"); },
         {"id_documento", "id_registro", "doctrib", "id_concepto", "fecha", "total"},
         {"0000000001|L000000001|001|0001|2025-07-15|236.00", "0000000001|L000000002|001|0002|2025-07-15|40.00"},
         "id_documento", "0000000001"},
        {"obtener_registros_asientos_provision", [&] { return c.obtener_registros_asientos_provision("202507"); },
         {"id_registro", "id_concepto", "id_cuenta", "debe", "haber", "fecha"},
         {"D000000001|0001|121201|236.00|0.00|2025-07-01", "D000000001|0001|701101|0.00|236.00|2025-07-01",
          "D000000002|0002|XXXXXXXXXXXX|40.00|0.00|2025-07-01", "D000000002|0002|XXXXXXXXXXXX|0.00|40.00|2025-07-01",
          "D000000003|0003|XXXXXXXXXXXX|0.00|11.80|2025-07-05", "D000000003|0003|XXXXXXXXXXXX|11.80|0.00|2025-07-05"}},
        {"obtener_registros_asientos_mvcaja", [&] { return c.obtener_registros_asientos_mvcaja("202507"); },
         {"id_registro", "id_cuenta", "debe", "haber"},
         {"L000000001|XXXXXXXXXXXX|236.00|0.00", "L000000001|XXXXXXXXXXXX|0.00|236.00",
          "L000000002|XXXXXXXXXXXX|40.00|0.00", "L000000002|XXXXXXXXXXXX|0.00|40.00",
          "L000000005|XXXXXXXXXXXX|0.00|50.00", "L000000005|XXXXXXXXXXXX|50.00|0.00"}},
        {"obtener_registros_asientos_reconoc", [&] { return c.obtener_registros_asientos_reconoc("202507"); },
         {"id_registro", "debe", "haber"},
         {"L000000001|236.00|0.00", "L000000001|0.00|236.00", "L000000002|40.00|0.00", "L000000002|0.00|40.00"}},
        {"obtener_registros_procesar_asientos", [&] { return c.obtener_registros_procesar_asientos("202507"); },
         {"id_registro", "tipo_operacion", "docemitido", "docsustento", "sernum_docsustento"},
         {"L000000005|E|RECIBO DE EGRESO E001-00000002|FACTURA RECIBIDA|F010-00000123",
          "L000000005|E|RECIBO DE EGRESO E001-00000002|FACTURA RECIBIDA|F010-00000123"},
         "id_registro", "L000000005"},
        {"obtener_registros_procesar_provicional", [&] { return c.obtener_registros_procesar_provicional("202507"); },
         {"id_registro", "id_cuenta", "desc_cuenta", "tipo", "contabilizar"},
         {"D000000001|121201|EMITIDAS EN CARTERA|D|1", "D000000001|701101|VENTA DE SERVICIOS|H|1",
          "D000000002|XXXXXXXXXXXX||D|0", "D000000002|XXXXXXXXXXXX||H|0", "D000000003|XXXXXXXXXXXX||H|0",
          "D000000003|XXXXXXXXXXXX||D|0"}},
    };
    for (const Fuente& f : fuentes) {
        SCOPED_TRACE(f.nombre);
        auto cur = f.correr();
        ASSERT_TRUE(cur.has_value());
        // Without a filter the whole result is compared, so an extra row fails the case; with one,
        // rows of other documents are left out first.
        zv::Cursor solo = f.solo_columna.isEmpty()
                              ? *cur
                              : cur->filtrar([&](const zv::Cursor& k, int i) {
                                    return k.valor(i, f.solo_columna).texto().trimmed() == f.solo_valor;
                                });
        // Both sides are ordered lists, so the order of the rows counts as well as their content.
        EXPECT_EQ(filas(solo, f.columnas), f.esperado);
    }
    // Nothing of another period.
    EXPECT_EQ(c.datos_provisiones_x_periodo("202508")->num_filas(), 0);
    EXPECT_EQ(c.datos_asientos_x_periodo("202508")->num_filas(), 0);
    // The queries must also be silent: not one of them, including those that found no rows, may
    // raise a message box.
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Servidor, LaListaDePeriodosContabilizadosDeUnTipoMuestraElPeriodo) {
    ui::cmbpercontabilizados lista;
    // The type is set before loading because the load reads its periods for that type.
    lista.id_tipo = QStringLiteral("001");
    ASSERT_TRUE(lista.cargar_periodos());
    ASSERT_EQ(lista.count(), 1);
    // The list's value is the period code 202507, while what the user sees is the month's name and
    // the year.
    lista.set_value(QStringLiteral("202507"));
    EXPECT_EQ(lista.texto_mostrado(), QStringLiteral("JULIO - 2025"));
    lista.id_tipo = QStringLiteral("050");  // a type without lines
    // A type without periods still loads successfully. The count of 0 also shows that a second
    // load drops the item left by the first.
    ASSERT_TRUE(lista.cargar_periodos());
    EXPECT_EQ(lista.count(), 0);
}

// Deposits of 150.00 and 40.00 and a withdrawal of 60.00 leave 130.00.
TEST_F(Servidor, ElSaldoDeLaCuentaCorrienteSonDepositosMenosRetiros) {
    const Contabilidad c;
    auto saldos = c.saldo_ctacte_socio();
    ASSERT_TRUE(saldos);
    // The member's row is found by id, not by position, and a negative index means it is absent;
    // the check must come before the reads below.
    const int i = saldos->localizar(QStringLiteral("id_persona"), Valor(QStringLiteral("S0000001")));
    ASSERT_GE(i, 0);
    EXPECT_EQ(numero(*saldos, i, "monto"), dec("130.00"));
    EXPECT_EQ(texto(*saldos, i, "apenom"), QStringLiteral("PEREZ O'NEIL ANA"));
    // A member without movements gets a cursor with no rows, which is different from the empty
    // result of a failed query.
    auto vacia = c.ctacte_socio(QStringLiteral("S0000002"));
    ASSERT_TRUE(vacia);
    EXPECT_EQ(vacia->num_filas(), 0);
}

// The boxes of several workstations at once, counted under a lock (the scripted service is for
// one thread).
class MensajesContados : public zv::ServicioMensajes {
public:
    zv::Respuesta mostrar(const QString&, const QString&, zv::Botones, zv::Icono) override {
        std::lock_guard<std::mutex> l(m_);
        ++cajas;
        return zv::Respuesta::Ok;
    }
    // Written only under the lock. The test reads it without one, after all threads have been
    // joined.
    int cajas = 0;

private:
    std::mutex m_;
};

// Runs `trabajo` on n workstations at once, each with its own connection to the test database.
void en_estaciones(int n, const std::function<void(int estacion, conexion::MySql& cn)>& trabajo) {
    // ASSERT_TRUE leaves only this function when there is no server; the caller goes on and fails
    // on its own counts.
    bool disponible = false;
    const zv::prueba::Servidor s = zv::prueba::leer_servidor(&disponible);
    ASSERT_TRUE(disponible);
    // The database name is read from the shared context once, before any thread exists, and all
    // workstations connect to that same database.
    const QString bd = zv::ctx().oconexion->base_datos();
    // Holds every thread until all n have built their connection, so the work really overlaps
    // instead of the first one finishing while the last connects.
    std::latch salida(n);
    auto estacion = [&](int k) {
        // The connection is created inside the thread and belongs to it alone, since one MySQL
        // connection cannot serve several threads at the same time.
        auto cn = conexion::MySql::desde_valores(QStringLiteral("ESTACION%1").arg(k), QStringLiteral("MariaDB Unicode"),
                                                 s.host, bd, s.usuario, s.clave, QStringLiteral("Port=") + s.puerto);
        salida.arrive_and_wait();
        trabajo(k, *cn);
    };
    std::vector<std::thread> hilos;
    for (int k = 0; k < n; ++k) hilos.emplace_back(estacion, k);
    // Joining before returning is required: the threads use the latch, the server data and the
    // work by reference, and these live in this call.
    for (auto& h : hilos) h.join();
}

// Eight workstations pay 1.00 a hundred times each on a payable of 500.00: exactly 500 payments go
// through, the other 300 are refused, and the balance ends at 0.00, never below.
TEST_F(Servidor, OchoEstacionesPagandoUnDocumentoNoLoDejanNegativo) {
    ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO ctb_docxpagar (id_documento, id_doctrib, total, saldo)"
                                       " VALUES ('0000000090', '004', 500, 500)")),
              1);
    // Atomic because all eight threads add to them.
    std::atomic<int> pagados{0}, rechazados{0};
    auto contados = std::make_shared<MensajesContados>();
    // The scripted service is kept and put back after the threads have ended. The exchange happens
    // while only the test's own thread is running, so no workstation sees it change.
    const auto guion = zv::ctx().mensajes;
    zv::ctx().mensajes = contados;
    en_estaciones(8, [&](int, conexion::MySql& cn) {
        for (int i = 0; i < 100; ++i) {
            // Each payment opens its own scope on the workstation's connection, so the 800 calls
            // are separate and the server must put them in order by itself.
            conexion::Ambito a(cn);
            const long long r = gestor_bd::ejecutar_sentencia(
                cn, QStringLiteral("CALL ctb_docxpagar_rebajar_saldo(?, ?)"),
                {Valor(QStringLiteral("0000000090")), Valor(zv::Decimal(1))});
            // A negative result is a refusal. With 500.00 to pay and 1.00 per call, 500 calls can
            // succeed and 800 - 500 = 300 cannot, whichever workstation makes them.
            if (r >= 0) ++pagados;
            else ++rechazados;
        }
    });
    zv::ctx().mensajes = guion;
    // One box per refusal: a second message for the same refusal, or a silent one, would change
    // this count.
    EXPECT_EQ(contados->cajas, 300);
    EXPECT_EQ(pagados.load(), 500);
    EXPECT_EQ(rechazados.load(), 300);
    EXPECT_EQ(leer(QStringLiteral("SELECT saldo FROM ctb_docxpagar WHERE id_documento = '0000000090'")).numero(),
              zv::Decimal(0));
    // Writing the payable back from a screen never puts a balance back.
    const Contabilidad c;
    auto doc = c.registro_a_objeto(QStringLiteral("ctb_docxpagar"), QStringLiteral("0000000090"));
    ASSERT_TRUE(doc && doc->valido());
    // Two fields are changed in the object: the balance, which must be ignored, and the support
    // text, which must be stored. The text proves that the update really wrote the row.
    doc->set(QStringLiteral("saldo"), zv::Decimal(500));
    doc->set(QStringLiteral("sustento"), QStringLiteral("CORREGIDO"));
    ASSERT_GT(c.docxpagar_modificar(*doc), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT saldo FROM ctb_docxpagar WHERE id_documento = '0000000090'")).numero(),
              zv::Decimal(0));
    EXPECT_EQ(leer(QStringLiteral("SELECT sustento FROM ctb_docxpagar WHERE id_documento = '0000000090'")).texto(),
              QStringLiteral("CORREGIDO"));
}

// A payment refused by the server: false with the server's one message, the balance unchanged.
TEST_F(Servidor, UnPagoMayorAlSaldoSeRechaza) {
    ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO ctb_docxpagar (id_documento, id_doctrib, total, saldo)"
                                       " VALUES ('0000000091', '004', 20, 20)")),
              1);
    const Contabilidad c;
    struct Caso {
        const char* nombre;
        QString id;
        zv::Decimal monto;
        const char* texto;
    };
    // The first amount exceeds the balance of 20 by a single cent, the smallest step that must be
    // refused. The other two show that zero and an unknown document each have their own message.
    for (const Caso& k : {Caso{"mayor al saldo", "0000000091", dec("20.01"),
                               "El monto a pagar es mayor al saldo pendiente del documento"},
                          Caso{"cero", "0000000091", zv::Decimal(0), "El monto a pagar debe ser mayor a cero"},
                          Caso{"documento inexistente", "0000009999", zv::Decimal(1), "El documento por pagar no existe"}}) {
        SCOPED_TRACE(k.nombre);
        msg().limpiar();
        EXPECT_EQ(c.docxpagar_rebajar_saldo(k.id, k.monto), 0);
        // 45000 is the standard state for a condition raised by a SIGNAL statement, so the refusal
        // is the procedure's own decision and not a syntax or connection error.
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(k.texto));
        ASSERT_EQ(msg().cajas().size(), 1u) << msg().textos().join(u'\n').toStdString();
        // Only the end of the box is compared, which leaves room for whatever text the gateway
        // puts before the server's message.
        EXPECT_TRUE(msg().textos().at(0).endsWith(QString::fromUtf8(k.texto)));
    }
    EXPECT_EQ(leer(QStringLiteral("SELECT saldo FROM ctb_docxpagar WHERE id_documento = '0000000091'")).numero(),
              zv::Decimal(20));
    // Paying exactly the balance is accepted, so the limit is "greater than", not "greater than or
    // equal". It also confirms that the three refusals left the document payable.
    EXPECT_GT(c.docxpagar_rebajar_saldo(QStringLiteral("0000000091"), zv::Decimal(20)), 0);
}

// The series editor saves the number it read before three vouchers drew theirs: the counter stays
// at the last number drawn, and the next voucher draws the one after it.
TEST_F(Servidor, GuardarUnaSerieNoRetrocedeSuCorrelativo) {
    const Contabilidad c;
    auto serie = c.registro_a_objeto(QStringLiteral("ctb_serie_doc"), QStringLiteral("002"));
    ASSERT_TRUE(serie && serie->valido());
    // This is the number the editor would still be holding; the object is not read again before it
    // is saved.
    const long long leido = serie->get(QStringLiteral("correlativo")).entero();
    QString ultimo;
    // The drawn number comes back as text, so it is converted before comparing: if the counter was
    // at n, the third draw must give n + 3.
    for (int i = 0; i < 3; ++i) ultimo = procedimientos::sistema().generar_correlativo_doc_emitido(QStringLiteral("002"));
    EXPECT_EQ(ultimo.toLongLong(), leido + 3);
    serie->set(QStringLiteral("activo"), 1);
    // The save succeeds although the object carries the old number n; the stored counter must stay
    // at n + 3, and the next draw must give n + 4. Falling back to n would hand out numbers
    // already used.
    ASSERT_GT(c.seriedoc_modificar(*serie), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '002'")).entero(),
              ultimo.toLongLong());
    EXPECT_EQ(procedimientos::sistema().generar_correlativo_doc_emitido(QStringLiteral("002")).toLongLong(),
              ultimo.toLongLong() + 1);
}

// After a server failure the method hands back false, the gateway's message is the only box, and
// nothing stored changes.
TEST_F(Servidor, UnaFallaDelServidorDevuelveFalsoConElMensajeDelGestor) {
    const Contabilidad c;
    // Thirty digits where a period has six, so that the server itself rejects the value.
    const QString largo(30, u'9');
    // Builds a record with the id of an account that already exists and a different description.
    // If the repeated insert overwrote the row, the description read at the end would show it.
    auto cuenta = [](const QString& descripcion) {
        entidades::aaaentidadesaaa r(QStringLiteral("ctb_plcuentas"));
        r.set(QStringLiteral("id_cuenta"), QStringLiteral("701101"));
        r.set(QStringLiteral("descripcion"), descripcion);
        r.set(QStringLiteral("tipo"), QStringLiteral("D"));
        return r;
    };
    // fallo returns true when the method reported its failure, so every row is checked the same
    // way whether the method gives a number or an optional result.
    struct Falla {
        const char* caso;
        std::function<bool()> fallo;
        int cajas;
    };
    // The repeated code uses a new id_registro, 0000000099, so the clash can only come from the
    // pair of table 010 and code 01, not from the record's id.
    const std::vector<Falla> fallas = {
        {"una cuenta insertada dos veces", [&] { return c.plcuentas_insertar(cuenta(QStringLiteral("OTRA"))) == 0; }, 1},
        {"un código de tabla repetido en su tabla", [&] {
             entidades::aaaentidadesaaa r(QStringLiteral("ctb_sunat_det"));
             r.set(QStringLiteral("id_registro"), QStringLiteral("0000000099"));
             r.set(QStringLiteral("id_tabsunat"), QStringLiteral("010"));
             r.set(QStringLiteral("cod_sunat"), QStringLiteral("01"));
             return c.sunatdet_insertar(r) == 0;
         }, 1},
        {"una consulta con un valor que el servidor rechaza", [&] { return !c.datos_provisiones_x_periodo(largo); }, 1},
        // Another letter names no procedure: the gateway's two messages for a call without name.
        {"periodos_para_contabilizar con otra letra", [&] { return !c.periodos_para_contabilizar(QStringLiteral("X")); }, 2},
    };
    for (const Falla& f : fallas) {
        SCOPED_TRACE(f.caso);
        // Cleared before each case so that the number of boxes belongs to that case alone.
        msg().limpiar();
        EXPECT_TRUE(f.fallo());
        EXPECT_EQ(static_cast<int>(msg().cajas().size()), f.cajas) << msg().textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(leer(QStringLiteral("SELECT descripcion FROM ctb_plcuentas WHERE id_cuenta = '701101'")).texto(),
              QStringLiteral("VENTA DE SERVICIOS"));
    msg().limpiar();
    // Called again after clearing, because the loop only counted the boxes; here their texts and
    // their order are compared.
    c.periodos_para_contabilizar(QStringLiteral("X"));
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("No ha asignado nombre de procedimiento almacenado para este proceso"),
                                           QStringLiteral("No se ha asignado el procedimiento de la base de datos")}));
    // The same code in another table is accepted.
    entidades::aaaentidadesaaa r(QStringLiteral("ctb_sunat_det"));
    r.set(QStringLiteral("id_registro"), QStringLiteral("0000000098"));
    r.set(QStringLiteral("id_tabsunat"), QStringLiteral("001"));
    r.set(QStringLiteral("cod_sunat"), QStringLiteral("01"));
    // Code 01 goes in under table 001, which shows that a code must be unique within its table and
    // not across all of them.
    EXPECT_GT(c.sunatdet_insertar(r), 0);
}

}  // namespace
