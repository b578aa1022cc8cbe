// Credit documents receivable offscreen: a credit voucher issued through the one-call issue is
// listed, collected whole into the cashier's open fund (balance, amount received, every line
// stamped), and leaves the list; the server step's refusals write nothing, a failure halfway
// leaves the document as it was, and two workstations collecting one document collect it once.
#include <QDate>
#include <atomic>

#include "mesa_prueba.h"
#include "prueba_servicios.h"
#include "vouchers/frm_ctas_cobrar.h"

namespace {

using vouchers::frm_cobrar_doc_credito;
using vouchers::frm_ctas_cobrar;
using zv::Decimal;
using zv::Valor;

// Issues credit vouchers and collects them by three routes: the list and collection screens, the
// DocEmitir call beneath them, and the stored procedure called directly from parallel connections.
// Each test starts from emitir_credito and compares the text from estado, which puts the header's
// amounts and every line's stamp in one string, so a partial write shows up as a difference. The
// tests rely on the fixture's open session C000000041 of fund 001 for user US001, and add or close
// sessions to reach the other cases.
class CtasCobrar : public vouchers::prueba::MesaPrueba {
protected:
    // A receipt voucher of P0000042 on 30 days' credit with lines of these totals, no fund or
    // session yet (a document without lines owes 120.00): its id.
    static QString emitir_credito(const std::vector<const char*>& totales) {
        // With no totals the header alone carries 120.00; otherwise the total is the sum of the
        // lines, so 200.00 and 50.00 give 250.00.
        std::vector<LineaPrueba> lineas;
        Decimal total = totales.empty() ? Decimal(120) : Decimal();
        for (const char* t : totales) {
            lineas.push_back({"0150", t, "VENTA BASES"});
            total += *Decimal::desde_texto(QString::fromLatin1(t));
        }
        // The balance starts equal to the total, which makes the whole amount due. The due date is
        // 30 days after issue, from July 1 to July 31. No fund, session or movement date is set on
        // the lines, so a later stamp can only come from the collection.
        return emitir_prueba({{"id_persona", Valor("P0000042")}, {"numruc", Valor("20555444333")},
                              {"razsocial", Valor("FLORES SOTO LUIS")}, {"fec_emision", Valor(QDate(2026, 7, 1))},
                              {"fpago", Valor("C30")}, {"fecvenc", Valor(QDate(2026, 7, 31))}, {"total", Valor(total)},
                              {"total_inafecto", Valor(total)}, {"saldo", Valor(total)}},
                             lineas);
    }
    // "saldo/monto_recibido" of the header and each line's "fund:session:date", in key order.
    static QString estado(const QString& id) {
        // A collected document of one line reads "0.00/30.00 002:C000000042:<date>", and one
        // without lines ends in "-". GROUP_CONCAT skips NULLs, so a line with a NULL in any of the
        // three fields would be missing from the text; the fixed order by key keeps comparisons
        // stable.
        return texto("SELECT CONCAT(CAST(c.saldo AS DECIMAL(12,2)), '/', CAST(c.monto_recibido AS DECIMAL(12,2)), ' ',"
                     " IFNULL((SELECT GROUP_CONCAT(CONCAT(d.id_caja, ':', d.id_control, ':', d.fecmovcj) ORDER BY d.id_registro)"
                     " FROM ctb_docemitidos_det d WHERE d.id_documento = c.id_documento), '-'))"
                     " FROM ctb_docemitidos_cab c WHERE c.id_documento = ?",
                     {Valor(id)});
    }
    // For collections made through the screen, whose date defaults to the workstation's day; the
    // direct calls pass a fixed date instead.
    static QString hoy() { return zv::ahora_estacion().date().toString(QStringLiteral("yyyy-MM-dd")); }
};

TEST_F(CtasCobrar, UnDocumentoDe250SeCobraEnteroYSaleDeLaLista) {
    const QString id = emitir_credito({"200.00", "50.00"});
    ASSERT_FALSE(id.isEmpty());
    frm_ctas_cobrar lista;
    ASSERT_TRUE(lista.init({}));
    const zv::Cursor& c = lista.grddocumentos->cursor();
    const int f = c.localizar(QStringLiteral("id_documento"), Valor(id));
    // Stops the test here because f is used as a row number below, and a negative one means the
    // document was not listed.
    ASSERT_GE(f, 0);
    EXPECT_EQ(lista.grddocumentos->modelo().texto(f, 5), "250.00");
    EXPECT_TRUE(lista.grddocumentos->isColumnHidden(8));
    // The collection is started for the current row, so the row has to be chosen first.
    lista.grddocumentos->set_fila_actual(f);

    // Counts how often the scripted reply runs. If the collection screen never opened, the
    // expectations inside the reply would be skipped unnoticed.
    int abierta = 0;
    // The reply must be in place before registrar_cobro, which opens the screen; the reply then
    // plays the user. The reference cast throws if another type of screen arrives.
    guion->responder("frm_cobrar_doc_credito", [&](ui::form_base& p) {
        auto& d = dynamic_cast<frm_cobrar_doc_credito&>(p);
        ++abierta;
        EXPECT_EQ(d.txtdocumento->text(), "RECIBO DE CAJA");
        EXPECT_EQ(d.txttotal->valor().texto(2), "250.00");
        EXPECT_EQ(d.txtfecvenc->text(), "31/07/2026");
        EXPECT_EQ(d.txtfeccobro->value(), zv::ahora_estacion().date());
        // The one open fund is chosen and locked.
        EXPECT_EQ(d.cmbfondo->value(), "C000000041|001");
        EXPECT_FALSE(d.cmbfondo->isEnabled());
        d.registrar();
    });
    msg().limpiar();
    lista.registrar_cobro();
    EXPECT_EQ(abierta, 1);
    EXPECT_EQ(msg().textos(), QStringList{"Se registro el pago del documento"});
    // The full 250.00 moves from balance to amount received, and both lines carry the same fund,
    // session and day.
    EXPECT_EQ(estado(id), "0.00/250.00 001:C000000041:" + hoy() + ",001:C000000041:" + hoy());
    // Read again: the document is gone; with nothing left the button says so.
    EXPECT_LT(lista.grddocumentos->cursor().localizar(QStringLiteral("id_documento"), Valor(id)), 0);
    // Other documents may still be listed, so the empty-list message is checked only when this one
    // was the last.
    if (lista.grddocumentos->cursor().vacio()) {
        msg().limpiar();
        lista.registrar_cobro();
        EXPECT_EQ(msg().textos(), QStringList{"No existe documentos por cobrar"});
    }
}

// A document without lines is settled on its header alone. The return value tells the caller what
// happened: 0 for a screen closed without registering, 1 after a collection.
TEST_F(CtasCobrar, SinLineasSoloLaCabeceraYCerrarDevuelveCero) {
    const QString id = emitir_credito({});
    ASSERT_FALSE(id.isEmpty());
    {
        // Opened and dropped without registering; the document stays collectable, as the second
        // screen on the same id shows.
        frm_cobrar_doc_credito d;
        ASSERT_TRUE(d.init({Valor(id)}));
        EXPECT_EQ(d.retorno.entero(), 0);
    }
    frm_cobrar_doc_credito d;
    ASSERT_TRUE(d.init({Valor(id)}));
    d.registrar();
    EXPECT_EQ(d.retorno.entero(), 1);
    EXPECT_EQ(estado(id), "0.00/120.00 -");

    // Not opened: no id; no open fund.
    EXPECT_FALSE(frm_cobrar_doc_credito().init({Valor("")}));
    // Closes the only open session. The document has already been collected by this point, yet the
    // one message expected is about the missing fund.
    ASSERT_TRUE(sentencia("UPDATE cja_control_caja SET estado = 0 WHERE id_control = 'C000000041'"));
    msg().limpiar();
    EXPECT_FALSE(frm_cobrar_doc_credito().init({Valor(id)}));
    EXPECT_EQ(msg().textos(), QStringList{"No existen fondos de operaciones Aperturados"});
}

TEST_F(CtasCobrar, VariosFondosSinElegirNoCobra) {
    const QString id = emitir_credito({"30.00"});
    ASSERT_TRUE(sentencia("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('002', 'CAJA CHICA', 1)"));
    // A second open session for the same user is what makes the fund a real choice; with a single
    // one the screen picks and locks it.
    ASSERT_TRUE(sentencia("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado)"
                          " VALUES ('C000000042', '002', '2026-07-27', 'US001', 1)"));
    frm_cobrar_doc_credito d;
    ASSERT_TRUE(d.init({Valor(id)}));
    EXPECT_TRUE(d.cmbfondo->isEnabled());
    msg().limpiar();
    d.registrar();
    EXPECT_EQ(msg().textos(), QStringList{"Seleccione fondo de operaciones"});
    // The line still has an empty fund, an empty session and the default date, so the refused
    // attempt wrote nothing.
    EXPECT_EQ(estado(id), "30.00/0.00 ::1900-01-01");
    // The combo's value is session then fund, joined by a bar, while estado prints the fund first.
    // The same screen remains usable after the refusal.
    d.cmbfondo->set_value(QStringLiteral("C000000042|002"));
    d.registrar();
    EXPECT_EQ(estado(id), "0.00/30.00 002:C000000042:" + hoy());
}

TEST_F(CtasCobrar, ElServidorRechazaYNoEscribeNada) {
    const QString id = emitir_credito({"40.00", "60.00"});
    ASSERT_TRUE(sentencia("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('002', 'CAJA CHICA', 1)"));
    // C000000043 is closed, and C000000044 is open but belongs to US009; they feed the
    // closed-session and other-user cases.
    ASSERT_TRUE(sentencia("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado) VALUES"
                          " ('C000000043', '001', '2026-07-20', 'US001', 0), ('C000000044', '002', '2026-07-27', 'US009', 1)"));
    // Taken before any attempt and compared after each one, so a write from any refused case would
    // be noticed.
    const QString antes = estado(id);
    const struct {
        const char* nombre;
        QString documento;
        const char* control;
        const char* total;
        const char* usuario;
        const char* motivo;
    } casos[] = {
        {"no existe", QStringLiteral("ZZZZZZZZZZ"), "C000000041", "100", "US001", "El documento no existe"},
        {"otro total", id, "C000000041", "99.99", "US001", "El documento cambió después de cargarlo: vuelva a abrirlo"},
        {"caja cerrada", id, "C000000043", "100", "US001", "La caja está cerrada: no se puede registrar un documento en ella"},
        {"caja de otro", id, "C000000044", "100", "US001", "El fondo de operaciones no tiene una caja aperturada por el usuario"},
        {"otro fondo", id, "C000000041", "100", "US001", "El fondo de operaciones no tiene una caja aperturada por el usuario"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        msg().limpiar();
        const QString nombre = QString::fromUtf8(k.nombre);
        // The "caja de otro" case sends that session's real fund, 002, leaving the user as the
        // only mismatch. The "otro fondo" case sends 002 with C000000041, which belongs to fund
        // 001, so there only the fund is wrong.
        const QString fondo = nombre == "otro fondo" || nombre == "caja de otro" ? QStringLiteral("002") : QStringLiteral("001");
        EXPECT_EQ(datos::DocEmitir().cobrar_documento_credito(k.documento, QString::fromLatin1(k.control), fondo,
                                                              QDate(2026, 7, 27), *Decimal::desde_texto(QString::fromLatin1(k.total)),
                                                              QString::fromLatin1(k.usuario)),
                  0);
        // 45000 is the state SIGNAL uses for a user-defined error, which tells a deliberate
        // refusal from a lost connection or a bad statement.
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(k.motivo));
        EXPECT_EQ(estado(id), antes);
    }
    // A failure on the second line leaves the header and the first line as they were.
    ASSERT_TRUE(sentencia("CREATE TRIGGER zp_falla_cobro BEFORE UPDATE ON ctb_docemitidos_det FOR EACH ROW"
                          " BEGIN IF NEW.total = 60 AND NEW.id_control <> OLD.id_control THEN"
                          " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fallo forzado'; END IF; END"));
    // The arguments are all valid, so the trigger is the only cause of failure: it lets the 40.00
    // line be stamped and stops at the 60.00 one.
    EXPECT_EQ(datos::DocEmitir().cobrar_documento_credito(id, "C000000041", "001", QDate(2026, 7, 27), Decimal(100), "US001"), 0);
    // Has to go before the next attempt, or the valid collection below would fail too.
    ASSERT_TRUE(sentencia("DROP TRIGGER zp_falla_cobro"));
    EXPECT_EQ(estado(id), antes);
    // Collected once, a second collection is refused and the balance stays at 0.00.
    EXPECT_EQ(datos::DocEmitir().cobrar_documento_credito(id, "C000000041", "001", QDate(2026, 7, 27), Decimal(100), "US001"), 1);
    // Same arguments as the call that just succeeded, so only the document's own state can cause
    // the refusal.
    EXPECT_EQ(datos::DocEmitir().cobrar_documento_credito(id, "C000000041", "001", QDate(2026, 7, 27), Decimal(100), "US001"), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "El documento ya fue cobrado");
    EXPECT_EQ(estado(id), "0.00/100.00 001:C000000041:2026-07-27,001:C000000041:2026-07-27");
}

TEST_F(CtasCobrar, DosEstacionesCobranUnDocumentoUnaVez) {
    const QString id = emitir_credito({"250.00"});
    ASSERT_FALSE(id.isEmpty());
    std::atomic<int> cobros{0};
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) {
        // Each worker calls the procedure on the connection it was given. The results are summed:
        // one collection and one refusal give 1, two collections would give 2.
        cobros += zv::prueba::llamar(cn, QStringLiteral("ctb_cobrar_documento_credito"),
                                     {Valor(id), Valor("C000000041"), Valor("001"), Valor(QDate(2026, 7, 27)), Valor(Decimal(250)),
                                      Valor("US001")});
    });
    EXPECT_EQ(cobros.load(), 1);
    EXPECT_EQ(estado(id), "0.00/250.00 001:C000000041:2026-07-27");
}

}  // namespace
