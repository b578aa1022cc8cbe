// Workstations at once on the private server: a voucher racing the panel's delete or discount of
// the line it pays (one wins, every header stays the sum of its lines), and eight workstations
// issuing 1,000 vouchers over the lines of 50 orders (1,000 numbers, no balance below zero, each
// line lowered exactly by the voucher lines naming it).
#include <atomic>

#include "mesa_prueba.h"
#include "prueba_servicios.h"
#include "vouchers/documento.h"
#include "vouchers/frm_emitecomprobante.h"
#include "vouchers/frm_emitir_comprobante.h"
#include "zentavo/entidades.h"

namespace {

using zv::Decimal;
using zv::Valor;

// Races voucher issue against other writes on the same order lines, with each workstation on its
// own MySQL connection. A test seeds or picks its orders, writes the voucher texts on its own
// thread, and hands them to en_estaciones, whose workers only send statements and update atomics.
// The checks then read the tables, because which workstation wins a race is left to scheduling and
// only the final rows can be held to a rule. Order and line ids follow a formula, so a test can
// name a seeded row without reading it back.
class Concurrencia : public vouchers::prueba::MesaPrueba {
protected:
    // The text of a receipt voucher paying `monto` of each line.
    static QString texto_pago(const QStringList& lineas, const char* monto) {
        // The header total is derived, `monto` times the number of lines, so that header and lines
        // agree: two lines of 0.35 give 0.70. `monto` must be valid decimal text.
        vouchers::Documento doc;
        doc.oCabecera = entidades::aaaentidadesaaa(QStringLiteral("ctb_docemitidos_cab"));
        const Decimal m = *Decimal::desde_texto(QString::fromLatin1(monto));
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Valor>>{
                 {"tipo_documento", Valor("I")}, {"id_doctrib", Valor("003")}, {"id_serie", Valor("011")}, {"serie", Valor("R011")},
                 {"fec_emision", Valor(QDate(2026, 7, 27))}, {"id_persona", Valor("P0000043")}, {"id_user_genera", Valor("US001")},
                 {"estado", Valor(1)}, {"fec_registro", Valor(QDate(2026, 7, 27))}, {"fpago", Valor("CT0")},
                 {"total", Valor(m * Decimal(static_cast<int>(lineas.size())))}})
            doc.oCabecera.set(QString::fromLatin1(c), v);
        for (const QString& l : lineas) {
            entidades::aaaentidadesaaa d(QStringLiteral("ctb_docemitidos_det"));
            for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Valor>>{
                     {"id_detorden", Valor(l)}, {"id_concepto", Valor("0150")}, {"total", Valor(m)}, {"inafecto", Valor(m)},
                     {"id_caja", Valor("001")}, {"estado", Valor(1)}, {"fecmovcj", Valor(QDate(2026, 7, 27))},
                     {"id_control", Valor("C000000041")}})
                d.set(QString::fromLatin1(c), v);
            doc.agregar(d);
        }
        // A document that cannot be written as text comes back as an empty string, which callers
        // should check before sending it.
        return vouchers::texto_documento(doc).value_or(QString());
    }
    static int emitir_en(conexion::MySql& cn, const QString& texto) {
        conexion::Ambito a(cn);
        // The procedure's first cell is the result, and 1 is what the tests count as issued. A
        // failed call and an empty result both become -1, so callers compare with 1 and not with
        // zero.
        const auto r = gestor_bd::consultar(cn, QStringLiteral("CALL docemitir_procesar_file_comprobante(?)"), {texto});
        return r && !r->vacio() ? static_cast<int>(r->valor(0, 0).entero()) : -1;
    }
    static bool llamar_en(conexion::MySql& cn, const QString& sql, const std::vector<Valor>& valores) {
        conexion::Ambito a(cn);
        // Zero affected rows still counts as success; only a negative result, a statement that
        // failed, gives false. A refusal by the procedure is therefore seen here only if it
        // arrives as an SQL error.
        return gestor_bd::ejecutar_sentencia(cn, sql, valores) >= 0;
    }
    // n orders of P0000043, "RC<nnnnnnnn>", each with `lineas` lines of `monto` ("LC<order><k>").
    static void ordenes(int n, int lineas, const char* monto) {
        conexion::Ambito a;
        for (int i = 1; i <= n; ++i) {
            // Order 7 becomes RC00000007, and its last eight characters, 00000007, serve as the
            // correlativo.
            const QString o = QStringLiteral("RC%1").arg(i, 8, 10, QChar(u'0'));
            // The server multiplies lines by amount for both monto and saldo, so the header starts
            // equal to the sum of its lines: 4 lines of 100.00 give 400.00 in each. The later
            // header checks depend on this start.
            gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo,"
                                                                 " fecemision, id_persona, monto, saldo) VALUES (?, 'I', 'R009', ?,"
                                                                 " '2026-07-01', 'P0000043', ? * ?, ? * ?)"),
                                          {Valor(o), Valor(o.right(8)), Valor(lineas), Valor(monto), Valor(lineas), Valor(monto)});
            for (int k = 1; k <= lineas; ++k)
                gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto,"
                                                                     " monto, saldo) VALUES (?, ?, '0150', ?, ?)"),
                                              {Valor(QStringLiteral("LC%1%2").arg(i, 6, 10, QChar(u'0')).arg(k, 2, 10, QChar(u'0'))),
                                               Valor(o), Valor(monto), Valor(monto)});
        }
    }
    static QString linea(int orden, int k) { return QStringLiteral("LC%1%2").arg(orden, 6, 10, QChar(u'0')).arg(k, 2, 10, QChar(u'0')); }
};

TEST_F(Concurrencia, UnComprobanteContraElBorradoOElDescuentoDeSuLinea) {
    constexpr int kRondas = 16;
    // Each round has its own order with a single line, so the outcome of one round cannot
    // influence the next.
    ordenes(kRondas, 1, "10.00");
    int borrados = 0, pagados = 0;
    for (int r = 1; r <= kRondas; ++r) {
        SCOPED_TRACE(r);
        const QString l = linea(r, 1), o = QStringLiteral("RC%1").arg(r, 8, 10, QChar(u'0'));
        const QString pago = texto_pago({l}, "10.00");
        // Both are written by the workers and read after en_estaciones returns. The starting
        // values stand for "not issued" and "refused", so a call that never succeeded reads as a
        // failure.
        std::atomic<int> emitido{-1};
        std::atomic<bool> panel{false};
        zv::prueba::en_estaciones(2, [&](int e, conexion::MySql& cn) {
            if (e == 0) {
                emitido = emitir_en(cn, pago);
            } else if (r % 2 == 0) {
                panel = llamar_en(cn, QStringLiteral("CALL cja_panel_eliminar_linea(?)"), {Valor(l)});
            } else {
                panel = llamar_en(cn, QStringLiteral("CALL cja_panel_descuento(?, ?, 3, 'AUTORIZADO', 'US001', '2026-07-27', '10:00', '202607')"),
                                  {Valor(o), Valor(l)});
            }
        });
        // Even rounds race the delete, where exactly one side must succeed. Odd rounds race the
        // discount, and no winner is demanded there; they are judged by the row checks here and
        // after the loop.
        if (r % 2 == 0) {
            // The voucher or the delete, never both: a voucher never pays a line that is gone.
            EXPECT_NE(emitido.load() == 1, panel.load());
            borrados += panel.load() ? 1 : 0;
        }
        pagados += emitido.load() == 1 ? 1 : 0;
        // The outer join keeps voucher lines whose order line is missing, so any count above 0
        // means a payment left pointing at nothing.
        EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_det d LEFT JOIN cja_recibo_det l ON l.id_registro = d.id_detorden"
                        " WHERE d.id_detorden = ? AND l.id_registro IS NULL", {Valor(l)}),
                  "0");
    }
    EXPECT_EQ(cabeceras_descuadradas(), 0);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM cja_recibo_det WHERE id_registro LIKE 'LC%' AND saldo < 0"), "0");
    // A discount leaves its own line; a discount after the payment is refused.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM cja_bitacora_descuentos b JOIN cja_recibo_det d ON d.id_registro = b.id_reg_descuento"
                    " WHERE d.monto = -3"),
              texto("SELECT COUNT(*) FROM cja_recibo_det WHERE id_concepto = '0140' AND id_cabecera LIKE 'RC%'"));
    // Without at least one paid round the checks above could pass with no voucher ever issued. The
    // number of deletes is only recorded, since the deletes may lose every race.
    EXPECT_GT(pagados, 0);
    RecordProperty("borrados", borrados);
}

// The two voucher screens paying one order line at once: one voucher.
TEST_F(Concurrencia, LasDosPantallasPaganUnaLineaUnaVez) {
    vouchers::frm_emitecomprobante a;
    ASSERT_TRUE(a.init({Valor("P0000042")}));
    a.cmbdocumento->setCurrentIndex(a.cmbdocumento->findText("RECIBO DE CAJA"));
    a.elegir_documento();
    // The order is marked first because the line is then looked up in grdlineas; both screens must
    // end on line D000000442 of order R000000044.
    a.marcar_orden(a.grdselector->cursor().localizar(QStringLiteral("id"), Valor("R000000044")));
    a.marcar_linea(a.grdlineas->cursor().localizar(QStringLiteral("id_registro"), Valor("D000000442")));
    vouchers::frm_emitir_comprobante b;
    ASSERT_TRUE(b.init({Valor("P0000042")}));
    b.cmbdocumento->setCurrentIndex(b.cmbdocumento->findData(QStringLiteral("011")));
    b.elegir_documento();
    b.cmborden->setCurrentIndex(b.cmborden->findData(QStringLiteral("R000000044")));
    b.elegir_orden();
    b.marcar(b.grditems->cursor().localizar(QStringLiteral("id_registro"), Valor("D000000442")));
    const QString textos[] = {vouchers::texto_documento(a.documento()).value_or(QString()),
                              vouchers::texto_documento(b.documento(QDate(2026, 7, 27))).value_or(QString())};
    // An empty text would make one workstation fail by itself, and the count of one below would
    // then pass without a race.
    ASSERT_FALSE(textos[0].isEmpty() || textos[1].isEmpty());
    std::atomic<int> unos{0};
    // Each workstation sends the text of a different screen, and the comparison adds 1 or 0, so
    // two accepted vouchers would leave 2.
    zv::prueba::en_estaciones(2, [&](int e, conexion::MySql& cn) { unos += emitir_en(cn, textos[e]) == 1; });
    EXPECT_EQ(unos.load(), 1);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_det WHERE id_detorden = 'D000000442'"), "1");
    // The header's 235.40 is 200.00 plus 35.40; after one payment of 35.40 its balance is the
    // 200.00 still owed on line D000000441.
    EXPECT_EQ(orden("R000000044"), "235.40/200.00 D000000441:200.00:200.00,D000000442:35.40:0.00");
}

TEST_F(Concurrencia, OchoEstacionesMilComprobantesSobreCincuentaOrdenes) {
    // 8 workstations times 125 make 1,000 vouchers over 200 lines.
    constexpr int kOrdenes = 50, kLineas = 4, kPorEstacion = 125;
    ordenes(kOrdenes, kLineas, "100.00");
    // The texts are written before the workstations start: a record reads its table's structure
    // through the program's one connection, which is not to be shared between threads.
    std::vector<QString> textos;
    for (int j = 0; j < 8 * kPorEstacion; ++j) {
        // Two lines of neighbouring orders, so that workstations meet on the same rows.
        const int n = j * 7;
        const int a = n % (kOrdenes * kLineas), b = (n + 5) % (kOrdenes * kLineas);
        textos.push_back(texto_pago({linea(a / kLineas + 1, a % kLineas + 1), linea(b / kLineas + 1, b % kLineas + 1)}, "0.35"));
        ASSERT_FALSE(textos.back().isEmpty());
    }
    std::atomic<int> emitidos{0};
    zv::prueba::en_estaciones(8, [&](int e, conexion::MySql& cn) {
        // Workstation e takes its own block of 125 texts, so no text is sent twice: workstation 1
        // sends 125 to 249.
        for (int i = 0; i < kPorEstacion; ++i) emitidos += emitir_en(cn, textos[static_cast<size_t>(e * kPorEstacion + i)]) == 1;
    });
    EXPECT_EQ(emitidos.load(), 8 * kPorEstacion);
    // From 118 to 1117 there are exactly 1,000 numbers, so 1,000 distinct values between those
    // ends leave neither a gap nor a repeat. MIN and MAX work on the text because the numbers are
    // zero-padded to one width.
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT correlativo), '|', MIN(correlativo), '|', MAX(correlativo))"
                    " FROM ctb_docemitidos_cab WHERE id_serie = '011'"),
              "1000|1000|00000118|00001117");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM cja_recibo_det WHERE saldo < 0 AND id_registro LIKE 'LC%'"), "0");
    // Each line lowered exactly by what the voucher lines naming it paid.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM cja_recibo_det l WHERE l.id_registro LIKE 'LC%' AND l.monto - l.saldo <>"
                    " IFNULL((SELECT SUM(d.total) FROM ctb_docemitidos_det d WHERE d.id_detorden = l.id_registro), 0)"),
              "0");
    // 1,000 vouchers times 2 lines times 0.35 is 700.00, which catches a payment lost from both
    // sides of the comparison above.
    EXPECT_EQ(leer("SELECT SUM(monto - saldo) FROM cja_recibo_det WHERE id_registro LIKE 'LC%'").numero().texto(2), "700.00");
    EXPECT_EQ(cabeceras_descuadradas(), 0);
}

}  // namespace
