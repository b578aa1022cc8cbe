// The voucher from a person's pending items offscreen: the order list, the tax split on the
// workstation, the discount totals, the checks in their order (the new refusals among them,
// writing nothing), a saved voucher with the server's number, and a save the server refuses.
#include "billing/caja.h"
#include "mesa_prueba.h"
#include "vouchers/docemitir.h"
#include "vouchers/frm_emitir_comprobante.h"
#include "zentavo/entidades.h"

namespace {

using vouchers::frm_emitir_comprobante;
using zv::Decimal;
using zv::Valor;

// The parse result is dereferenced unchecked, so pass only well-formed literals such as "23.60".
Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Helpers that drive the voucher screen as a cashier would: each sets a widget and then calls the
// screen's handler itself, so the tests don't depend on which combo signal the screen listens to.
// The reading helpers flatten grids and boxes into one string, so a mismatch prints the whole row
// at once.
class Pendientes : public vouchers::prueba::MesaPrueba {
protected:
    // Entries read "label=id" in display order, so one comparison covers labels, ids and sorting.
    static QStringList ordenes(const frm_emitir_comprobante& f) {
        QStringList r;
        for (int i = 0; i < f.cmborden->count(); ++i) r << f.cmborden->itemText(i) + u'=' + f.cmborden->itemData(i).toString();
        return r;
    }
    // An id that is not in the list makes findData give -1, which leaves the combo without a
    // selection before the handler runs.
    static void elegir(frm_emitir_comprobante& f, const char* id) {
        f.cmborden->setCurrentIndex(f.cmborden->findData(QString::fromLatin1(id)));
        f.elegir_orden();
    }
    // The series is matched against the end of the label, because the label also carries other
    // text before it. Without a match the selection stays as it was, yet the handler still runs.
    static void documento(frm_emitir_comprobante& f, const char* serie) {
        for (int i = 0; i < f.cmbdocumento->count(); ++i)
            if (f.cmbdocumento->itemText(i).endsWith(QString::fromLatin1(serie))) f.cmbdocumento->setCurrentIndex(i);
        f.elegir_documento();
    }
    // Row of an order line by its id; a negative result means the grid doesn't hold it.
    static int fila(const frm_emitir_comprobante& f, const char* linea) {
        return f.grditems->cursor().localizar(QStringLiteral("id_registro"), Valor(linea));
    }
    // "afecto inafecto exonerado impuesto total" of an item.
    static QString item(const frm_emitir_comprobante& f, const char* linea) {
        const zv::Cursor& c = f.grditems->cursor();
        const int i = fila(f, linea);
        // An absent line gives an empty string, so the comparison fails readably and no invalid
        // row is read.
        if (i < 0) return QString();
        QStringList v;
        for (const char* k : {"afecto", "inafecto", "exonerado", "impuesto", "total"}) v << c.valor(i, QLatin1String(k)).numero().texto(2);
        return v.join(u' ');
    }
    // Order of the figures: taxed, untaxed, exempt, tax, total, then the discount's taxed part and
    // its tax part.
    static QString totales(const frm_emitir_comprobante& f) {
        QStringList t;
        for (ui::txtnumdec* c : {f.txtafecto, f.txtinafecto, f.txtexonerado, f.txtimpuesto, f.txttotal, f.txtdscto_afecto,
                                 f.txtdscto_impuesto})
            t << c->valor().texto(2);
        return t.join(u' ');
    }
    // Fingerprint "headers/lines/last number of series 011". The number is part of it so that a
    // refusal which used up a correlative would show even with no row written.
    static QString escrito() {
        return texto("SELECT CONCAT((SELECT COUNT(*) FROM ctb_docemitidos_cab), '/', (SELECT COUNT(*) FROM ctb_docemitidos_det), '/',"
                     " (SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '011'))");
    }
};

// Starts from discounts already granted, then follows the selection on one form: split per item,
// totals after marking, cash and change, and finally the list of every order together.
TEST_F(Pendientes, OrdenesDivisionYDescuentos) {
    // Discounts of 23.60 granted at the panel's server step: of a taxed and of an untaxed concept.
    ASSERT_FALSE(datos::Caja().descuento_linea("R000000044", "D000000441", dec("23.60"), "AUTORIZADO", "US001", zv::ahora_estacion()).isEmpty());
    // R000000045 carries the untaxed concept 0150; its discount has to stay free of tax in the
    // totals further down.
    ASSERT_FALSE(datos::Caja().descuento_linea("R000000045", "D000000451", dec("23.60"), "AUTORIZADO", "US001", zv::ahora_estacion()).isEmpty());
    frm_emitir_comprobante f;
    // A null person is refused, and the same form can still be initialised afterwards with a real
    // one.
    EXPECT_FALSE(f.init({Valor()}));
    ASSERT_TRUE(f.init({Valor("P0000042")}));
    // "X" is the answer while nothing has been issued; a successful save turns it into "S".
    EXPECT_EQ(f.retorno.texto(), "X");
    // The higher order number comes first and the entry for all orders closes the list, under the
    // reserved id XXXXXXXXXX.
    EXPECT_EQ(ordenes(f), (QStringList{"R001-00000045=R000000045", "R001-00000044=R000000044", "TODOS=XXXXXXXXXX"}));
    // The first entry is already loaded: order 45 has its line and its discount, two rows.
    EXPECT_EQ(f.grditems->cursor().num_filas(), 2);
    elegir(f, "R000000044");
    // Prices include 18% tax: 200.00 / 1.18 = 169.49, and the remaining 30.51 is the tax.
    EXPECT_EQ(item(f, "D000000441"), "169.49 0.00 0.00 30.51 200.00");
    EXPECT_EQ(item(f, "D000000442"), "30.00 0.00 0.00 5.40 35.40");
    const zv::Cursor& c = f.grditems->cursor();
    // A discount row is found by its concept 0140, since its own id is generated when it is
    // granted and isn't known here.
    const int d = c.localizar([](const zv::Cursor& x, int i) { return x.valor(i, QStringLiteral("id_concepto")).texto() == "0140"; });
    ASSERT_GE(d, 0);
    EXPECT_EQ(c.valor(d, QStringLiteral("descripcion")).texto(), "0140 - DESCUENTO JULIO 2026");
    f.marcar(fila(f, "D000000442"));
    // Cash is entered after marking: 50.00 against a total of 35.40 leaves 14.60 of change.
    f.txtrecibido->set_valor(dec("50.00"));
    f.recibido();
    EXPECT_EQ(f.txtvuelto->valor().texto(2), "14.60");
    // Every selection change sets the cash back to 0.00.
    f.marcar(d);
    EXPECT_EQ(totales(f), "30.00 -23.60 0.00 5.40 11.80 20.00 3.60");
    EXPECT_EQ(f.txtrecibido->valor().texto(2), "0.00");
    EXPECT_EQ(f.txtvuelto->valor().texto(2), "0.00");
    // The shortcut copies the total into the cash box, which makes the change zero.
    f.igual();
    EXPECT_EQ(f.txtrecibido->valor().texto(2), "11.80");
    EXPECT_EQ(f.txtvuelto->valor().texto(2), "0.00");
    // The untaxed concept's discount goes whole to "Dscto Afecto".
    elegir(f, "XXXXXXXXXX");
    // Two rows of order 45 and three of order 44, whose two lines come with one discount.
    EXPECT_EQ(f.grditems->cursor().num_filas(), 5);
    // Loading another order drops the earlier marks, so the totals start again from zero.
    EXPECT_EQ(totales(f), "0.00 0.00 0.00 0.00 0.00 0.00 0.00");
    const zv::Cursor& t = f.grditems->cursor();
    // Both discounts share concept 0140; id_concep_dscto, the concept being discounted, tells them
    // apart.
    for (int i = 0; i < t.num_filas(); ++i)
        if (t.valor(i, QStringLiteral("id_concepto")).texto() == "0140" &&
            t.valor(i, QStringLiteral("id_concep_dscto")).texto() == "0150")
            f.marcar(i);
    // A discount marked by itself makes the total negative. Nothing is split off as tax, unlike
    // the 20.00 and 3.60 of the taxed one.
    EXPECT_EQ(totales(f), "0.00 -23.60 0.00 0.00 -23.60 23.60 0.00");
    // A concept flagged both ways shows nothing to pay.
    frm_emitir_comprobante g;
    ASSERT_TRUE(g.init({Valor("P0000041")}));
    elegir(g, "R000000042");
    EXPECT_EQ(item(g, "D000000422"), "0.00 0.00 0.00 0.00 0.00");
    // The exempt neighbour in the same order keeps its 10.00, so the zeros above belong to that
    // one concept.
    EXPECT_EQ(item(g, "D000000421"), "0.00 0.00 10.00 0.00 10.00");
}

// Each row is a voucher that would be refused for the one reason its message names, run on a fresh
// form. The order of the checks matters where a row could fail more than one of them.
TEST_F(Pendientes, ChequeosEnOrdenSinEscribir) {
    // Limits are offsets from the workstation's clock: tomorrow and three days back are refused,
    // while two days back is accepted in the saving test.
    const QDate hoy = zv::ahora_estacion().date();
    const struct {
        const char* persona;
        const char* serie;  // empty: no document
        QDate fecha;
        const char* orden;
        QStringList lineas;
        const char* recibido;  // typed after the lines are chosen
        // Leaves the fund combo without a selection just before issuing.
        bool sin_fondo;
        const char* mensaje;
    } casos[] = {
        {"P0000042", "", hoy, "R000000044", {"D000000442"}, "35.40", false, "Seleccione documento a emitir"},
        {"P0000042", "R011", hoy.addDays(1), "R000000044", {"D000000442"}, "35.40", false, "No puede emitir a futuro"},
        {"P0000042", "R011", hoy, "R000000044", {"D000000442"}, "0.00", false, "Debe de ingresar el monto recibido"},
        {"P0000042", "R011", hoy.addDays(-3), "R000000044", {"D000000442"}, "35.40", false, "Fecha de emisión no valida"},
        {"P0000042", "R011", hoy.addDays(-4), "R000000044", {"D000000442"}, "35.40", false, "Fecha de emisión no valida"},
        {"P0000042", "R011", hoy, "R000000044", {}, "35.40", false, "No se puede registrar el comprobante"},
        {"P0000041", "F001", hoy, "R000000041", {"D000000411"}, "20.00", false, "Este comprobante se debe emitir a un RUC"},
        {"P0000042", "R011", hoy, "R000000044", {"D000000442"}, "35.40", true, "Seleccione fondo de operaciones"},
        {"P0000042", "R011", hoy, "R000000044", {"D000000442"}, "35.39", false, "Error de calculo en el vuelto"},
        {"P0000041", "R011", hoy, "R000000042", {"D000000421", "D000000422"}, "10.00", false,
         "El concepto 0170 - CONCEPTO MIXTO está configurado como afecto y exonerado a la vez: corrija el concepto antes de emitir"},
    };
    // A new form and an empty message list per row keep a refusal from leaking into the next case.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.mensaje);
        msg().limpiar();
        frm_emitir_comprobante f;
        ASSERT_TRUE(f.init({Valor(k.persona)}));
        if (*k.serie) documento(f, k.serie);
        f.cntfecemision->mostrar_fecha(k.fecha);
        elegir(f, k.orden);
        // Marking comes before the cash because a change of selection resets it to 0.00. The
        // temporary from toLatin1() lives until the end of this statement, long enough for the
        // pointer handed to fila.
        for (const QString& l : k.lineas) f.marcar(fila(f, l.toLatin1().constData()));
        // 35.39 is one cent short of the 35.40 due, the smallest amount that makes the change
        // negative.
        f.txtrecibido->set_valor(dec(k.recibido));
        f.recibido();
        if (k.sin_fondo) f.cmbfondo->setCurrentIndex(-1);
        f.emitir();
        // Comparing the whole list proves that one message was shown: the first failed check ends
        // the attempt.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
        // No header, no line, and 117 still the last number used.
        EXPECT_EQ(escrito(), "0/0/117");
        EXPECT_FALSE(f.cerrado());
    }
}

// Two lines are paid with cash to spare, and another station takes the previewed number in
// between.
TEST_F(Pendientes, GuardaEnUnaLlamadaConElNumeroDelServidor) {
    const QDate hoy = zv::ahora_estacion().date();
    frm_emitir_comprobante f;
    ASSERT_TRUE(f.init({Valor("P0000042")}));
    documento(f, "R011");
    // The preview is the series' last number plus one, 117 + 1; it reserves nothing.
    EXPECT_EQ(f.txtnumero->text(), "00000118");
    f.cntfecemision->mostrar_fecha(hoy.addDays(-2));  // the earliest date accepted
    elegir(f, "R000000044");
    f.marcar(fila(f, "D000000441"));
    f.marcar(fila(f, "D000000442"));
    // 200.00 + 35.40 = 235.40, so 250.00 leaves 14.60.
    f.txtrecibido->set_valor(dec("250.00"));
    f.recibido();
    f.txtglosa->setText("PAGO JULIO");
    // Another workstation issues first: the number comes from the server, not the preview.
    {
        conexion::Ambito a;
        // Uses up 118 on the server while the form still shows it, which leaves 119 for the save.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("CALL ctb_generar_correlativo_documento('011')"));
    }
    msg().limpiar();
    // "No" to both closing questions keeps the attach and print steps from running.
    msg().respuesta_por_omision = zv::Respuesta::No;
    f.emitir();
    EXPECT_EQ(msg().textos(), (QStringList{"¿Desea adjuntar documento escaneado?", "¿Desea imprimir el Comprobante?"}));
    EXPECT_EQ(f.retorno.texto(), "S");
    EXPECT_TRUE(f.cerrado());
    // After the save the box shows the number really assigned.
    EXPECT_EQ(f.txtnumero->text(), "00000119");
    // Header sums come from the two lines: 169.49 + 30.00 = 199.49 and 30.51 + 5.40 = 35.91. The
    // issue date is the one chosen on the form, two days back, and differs from the registration
    // date.
    EXPECT_EQ(texto("SELECT CONCAT(serie, '-', correlativo, ' ', fec_emision, ' ', fec_registro, ' ', CAST(subtotal AS DECIMAL(12,2)),"
                    " ' ', CAST(impuesto AS DECIMAL(12,2)), ' ', CAST(total AS DECIMAL(12,2)), ' ',"
                    " CAST(monto_recibido AS DECIMAL(12,2)), ' ', CAST(monto_vuelto AS DECIMAL(12,2))) FROM ctb_docemitidos_cab"),
              QStringLiteral("R011-00000119 %1 2026-07-27 199.49 35.91 235.40 250.00 14.60").arg(hoy.addDays(-2).toString(Qt::ISODate)));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(id_detorden, ':', CAST(total AS DECIMAL(12,2)), ':', desc_concepto, ':',"
                    " adicional_concepto) ORDER BY id_detorden) FROM ctb_docemitidos_det"),
              "D000000441:200.00:MANTENIMIENTO MENSUAL:JULIO 2026,D000000442:35.40:MANTENIMIENTO MENSUAL:JULIO 2026");
    // Both lines and the order itself are left with a balance of 0.00.
    EXPECT_EQ(orden("R000000044"), "235.40/0.00 D000000441:200.00:0.00,D000000442:35.40:0.00");
    EXPECT_EQ(cabeceras_descuadradas(), 0);
}

// A line paid by another workstation after the screen read it: refused, nothing written, the
// screen stays open to choose again.
TEST_F(Pendientes, GuardadoRechazadoPorElServidor) {
    frm_emitir_comprobante f;
    ASSERT_TRUE(f.init({Valor("P0000042")}));
    documento(f, "R011");
    elegir(f, "R000000044");
    f.marcar(fila(f, "D000000442"));
    // The form now holds D000000442 with 35.40 due, the figure that is about to go stale.
    f.igual();
    {
        // This payment goes straight to the data layer, so the open form isn't told of it. It
        // takes 0.40 from the line, leaving 35.00 against the 35.40 the form will send.
        vouchers::Documento doc;
        doc.oCabecera = entidades::aaaentidadesaaa(QStringLiteral("ctb_docemitidos_cab"));
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Valor>>{
                 {"tipo_documento", Valor("I")}, {"id_doctrib", Valor("003")}, {"id_serie", Valor("011")}, {"serie", Valor("R011")},
                 {"fec_emision", Valor(QDate(2026, 7, 27))}, {"id_persona", Valor("P0000042")}, {"id_user_genera", Valor("US001")},
                 {"estado", Valor(1)}, {"fec_registro", Valor(QDate(2026, 7, 27))}, {"fpago", Valor("CT0")}, {"total", Valor(dec("0.40"))}})
            doc.oCabecera.set(QString::fromLatin1(c), v);
        // The single line repeats the header's 0.40, so the two agree.
        entidades::aaaentidadesaaa d(QStringLiteral("ctb_docemitidos_det"));
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Valor>>{
                 {"id_detorden", Valor("D000000442")}, {"id_concepto", Valor("0112")}, {"total", Valor(dec("0.40"))},
                 {"id_caja", Valor("001")}, {"estado", Valor(1)}, {"fecmovcj", Valor(QDate(2026, 7, 27))},
                 {"id_control", Valor("C000000041")}})
            d.set(QString::fromLatin1(c), v);
        doc.agregar(d);
        const auto r = datos::DocEmitir().registrar_comprobante(doc);
        ASSERT_TRUE(r && r->valor(0, QStringLiteral("estado")).entero() == 1);
    }
    // Taken after the other payment, so the comparison below covers just the form's own attempt.
    const QString antes = escrito();
    msg().limpiar();
    f.emitir();
    // One message also means that the attach and print questions were not reached.
    ASSERT_EQ(msg().textos().size(), 1);
    EXPECT_TRUE(msg().textos().first().startsWith("No se pudo registrar la cabecera del documento: Una línea de orden ya no tiene el saldo"))
        << msg().textos().first().toStdString();
    EXPECT_EQ(escrito(), antes);
    EXPECT_FALSE(f.cerrado());
    EXPECT_EQ(f.retorno.texto(), "X");
}

}  // namespace

namespace {

// The menu's program asks for the person first; a closed picker opens nothing.
TEST_F(Pendientes, ElProgramaDelMenuPideLaPersona) {
    // "X" is what the scripted picker answers when closed without a choice.
    guion->responder_con("frm_buscar_persona", Valor("X"));
    // A cancelled picker still counts as the program having run, hence true.
    EXPECT_TRUE(ui::ejecutar_programa("emitir_comprobante_persona"));
    EXPECT_EQ(guion->pantallas(), QStringList{"frm_buscar_persona"});
    guion->limpiar();
    guion->responder_con("frm_buscar_persona", Valor("P0000042"));
    // The voucher screen is closed as soon as it opens, so its answer stays at "X".
    guion->responder("frm_emitir_comprobante", [](ui::form_base& p) { p.cerrar(); });
    EXPECT_TRUE(ui::ejecutar_programa("emitir_comprobante_persona"));
    EXPECT_EQ(guion->pantallas(), (QStringList{"frm_buscar_persona", "frm_emitir_comprobante"}));
    // The picked person's id is handed on as the first argument of the voucher screen.
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "P0000042");
    EXPECT_EQ(guion->aperturas().back().retorno.texto(), "X");
}

}  // namespace
