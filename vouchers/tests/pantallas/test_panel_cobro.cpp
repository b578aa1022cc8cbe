// The payment panel offscreen: the person's stalls by kind, the chosen stall's orders and debt,
// the lines shown; F4 kept to cja02 and to unpaid lines; the discount dialog's checks and the
// discount written with its header and log row in one server step; the documents of a line.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "billing/caja.h"
#include "billing/frm_ordenes_varias.h"
#include "billing/objeto_dialogo.h"
#include "mesa_prueba.h"
#include "vouchers/docemitir.h"
#include "vouchers/frm_panel_cobro.h"
#include "zentavo/entidades.h"

namespace {

using vouchers::frm_panel_cobro;
using zv::Decimal;
using zv::Valor;

// The member's current account, opened by name with one argument.
class CuentaCorriente : public ui::form_base {
public:
    using ui::form_base::form_base;
    // The panel passes the person's id as this single argument; the last test reads it back from
    // the recorded opening.
    int num_argumentos() const override { return 1; }
};

// The parse result is dereferenced unchecked, so pass only literals that form a valid decimal.
Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Fixture for the tests below. The order helpers turn grids and table rows into plain strings, so
// a whole expected state can be compared in one line.
class Panel : public vouchers::prueba::MesaPrueba {
protected:
    // Gives one string per row, the named columns joined by a space in the order asked for. A
    // blank text column still leaves its separator, so expected strings must allow for it.
    static QStringList filas(const zv::Cursor& c, const QStringList& columnas) {
        QStringList r;
        for (int f = 0; f < c.num_filas(); ++f) {
            QStringList v;
            for (const QString& k : columnas) {
                const Valor& x = c.valor(f, k);
                // Numbers always take two decimals, so a paid mark of 1 reads "1.00"; dates read
                // as day/month/year and the rest as trimmed text.
                v << (x.es_numero() ? x.numero().texto(2) : x.es_fecha() ? x.fecha().toString(QStringLiteral("dd/MM/yyyy"))
                                                                          : x.texto().trimmed());
            }
            r << v.join(u' ');
        }
        return r;
    }
    // The id goes both into the text box and to the loader, because the unknown-person case checks
    // that the box is emptied afterwards.
    static void cargar(frm_panel_cobro& f, const char* id) {
        f.txtid_persona->setText(QString::fromLatin1(id));
        f.cargar_persona(QString::fromLatin1(id));
    }
    // Finds a row by line id, so the tests don't depend on grid order. A result below 0 means the
    // line isn't there.
    static int fila(const zv::Cursor& c, const char* id) { return c.localizar(QStringLiteral("id_registro"), Valor(id)); }
    // The discount dialog answers with a line, an amount and a justification.
    void descontar(const char* linea, const char* monto, const char* justifica) {
        // This only registers the answer; it runs when the dialog opens, so call it before
        // f.descuento(). The lambda copies the pointers and not the texts, which is enough for
        // string literals.
        guion->responder("frm_dscto_orden", [=](ui::form_base& p) {
            auto& d = dynamic_cast<vouchers::frm_dscto_orden&>(p);
            // The item data only has to begin with the line id. An id that matches nothing gives
            // index -1, which leaves the combo with no selection; the "no item chosen" case relies
            // on that.
            d.cmbitem->setCurrentIndex(d.cmbitem->findData(QString::fromLatin1(linea), Qt::UserRole, Qt::MatchStartsWith));
            d.txtmonto->set_valor(dec(monto));
            d.txtjustifica->setText(QString::fromUtf8(justifica));
            d.registrar();
        });
    }
};

// Loads five ids. P0000042 shows that the debt spans the stall's orders, 235.40 + 100.00 = 335.40,
// while the lines belong to the first order alone, 200.00 + 35.40 = 235.40. The seven-character
// P000004 loads nothing and raises no message, unlike the unknown ZZZZZZZZ.
TEST_F(Panel, PuestosOrdenesYLineasDeUnaPersona) {
    const struct {
        const char* id;
        QStringList puestos;  // description, kind caption, stall id
        // Whether the stall grid is disabled. Here that holds for the person with exactly one
        // stall, where there is nothing to choose; with three stalls or none the grid stays
        // enabled.
        bool bloqueado;
        const char* deuda;    // of the first stall
        QStringList ordenes;  // paid mark, number, due date, balance of the first stall
        QStringList lineas;   // of its first order
        const char* mensaje;
    } casos[] = {
        {"P0000041",
         {"A-041 ALQUILER PU041", "A-042 CONT. TERM. PU042", "OTRAS OP OPE.VAR. XXXXX"},
         false, "25.00", {"0.00 R001-00000041 15/07/2026 25.00"},
         {"MANTENIMIENTO MENSUAL JULIO 2026 20.00 20.00", "VENTA BASES 15.00 5.00"}, ""},
        {"P0000042", {"B-043 ASIGNADO PU043"}, true, "335.40",
         {"0.00 R001-00000044 20/07/2026 235.40", "0.00 R001-00000045 20/06/2026 100.00"},
         {"MANTENIMIENTO MENSUAL JULIO 2026 200.00 200.00", "MANTENIMIENTO MENSUAL 35.40 35.40"}, ""},
        {"P000004", {}, false, "0.00", {}, {}, ""},
        {"P0000043", {}, false, "0.00", {}, {}, ""},
        {"ZZZZZZZZ", {}, false, "0.00", {}, {},
         "El Id. Persona /  documento de indetidad no se encuentra registrado en la base de datos"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.id);
        // The message log outlives each panel, so it is emptied before every case to keep the
        // comparison exact.
        msg().limpiar();
        frm_panel_cobro f;
        ASSERT_TRUE(f.init({}));
        cargar(f, k.id);
        // An empty expected text stands for no message at all, not for a blank one.
        EXPECT_EQ(msg().textos(), *k.mensaje ? QStringList{QString::fromUtf8(k.mensaje)} : QStringList{});
        EXPECT_EQ(filas(f.grdpuestos->cursor(), {"desc_puesto", "tipo", "idpuesto"}), k.puestos);
        EXPECT_EQ(!f.grdpuestos->isEnabled(), k.bloqueado);
        EXPECT_EQ(f.txtdeuda->valor().texto(2), k.deuda);
        QStringList ordenes;
        const zv::Cursor& o = f.grdordenes->cursor();
        // The paid mark is read by position, as column 0, and ".00" is added by hand so the row
        // looks like the output of filas. Moving that column in the order grid would break this
        // check.
        for (int i = 0; i < o.num_filas(); ++i)
            ordenes << QString::number(o.valor(i, 0).entero()) + QStringLiteral(".00 ") +
                           filas(o, {"orden", "fvencimiento", "saldo"}).at(i);
        EXPECT_EQ(ordenes, k.ordenes);
        EXPECT_EQ(filas(f.grddetalle->cursor(), {"descripcion", "monto", "saldo"}), k.lineas);
        if (*k.mensaje) {
            EXPECT_TRUE(f.txtid_persona->text().isEmpty());
        }
    }
    // The other stalls: the ended contract's order is due on its issue date (no due date); the
    // paid order of no stall carries the mark and adds nothing to the debt.
    frm_panel_cobro f;
    ASSERT_TRUE(f.init({}));
    cargar(f, "P0000041");
    // Changing the current row is enough to refresh the orders, the lines, the debt and the
    // caption; no load method is called here.
    f.grdpuestos->set_fila_actual(1);
    EXPECT_EQ(filas(f.grdordenes->cursor(), {"pagado", "orden", "fvencimiento"}), QStringList{"0.00 R001-00000042 01/06/2026"});
    EXPECT_EQ(f.lbldetalle->text(), "Detalle de la Orden: R001-00000042");
    f.grdpuestos->set_fila_actual(2);
    EXPECT_EQ(filas(f.grdordenes->cursor(), {"pagado", "saldo"}), QStringList{"1.00 0.00"});
    EXPECT_EQ(f.txtdeuda->valor().texto(2), "0.00");
    EXPECT_EQ(f.txtglosa->text(), "VARIOS");
}

// The cases fix the order of the steps: permission first, with no question asked; then the
// confirmation; then the refusal of a line that has payments. D000000412 has 15.00 charged and
// 5.00 left, so it is refused even after a yes.
TEST_F(Panel, F4BorraSoloLineasSinPagoYConPermiso) {
    const struct {
        int cja02;
        const char* linea;
        zv::Respuesta respuesta;
        QStringList mensajes;
        // Written as header amount/balance, then id:amount:balance for each line. Deleting
        // D000000411 takes 20.00 off both header figures: 35.00/25.00 becomes 15.00/5.00.
        const char* queda;  // the order afterwards
    } casos[] = {
        {0, "D000000411", zv::Respuesta::Si, {"El usuario logueado no tiene acceso a esta atribución"},
         "35.00/25.00 D000000411:20.00:20.00,D000000412:15.00:5.00,D000000413:0.00:0.00"},
        {1, "D000000412", zv::Respuesta::Si, {"Este proceso es irreversible", "Este Iten no se pude eliminar"},
         "35.00/25.00 D000000411:20.00:20.00,D000000412:15.00:5.00,D000000413:0.00:0.00"},
        {1, "D000000411", zv::Respuesta::No, {"Este proceso es irreversible"},
         "35.00/25.00 D000000411:20.00:20.00,D000000412:15.00:5.00,D000000413:0.00:0.00"},
        {1, "D000000411", zv::Respuesta::Si, {"Este proceso es irreversible"},
         "15.00/5.00 D000000412:15.00:5.00,D000000413:0.00:0.00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.linea) + " cja02 " + std::to_string(k.cja02));
        // A case may delete a line, so the data is restored before each one; otherwise the result
        // would depend on the order of the table.
        reponer_estado();
        usuario(k.cja02);
        msg().limpiar();
        // Answers the confirmation question. The case without permission also has a yes here,
        // which shows that the answer can't get round the permission.
        msg().respuesta_por_omision = k.respuesta;
        frm_panel_cobro f;
        ASSERT_TRUE(f.init({}));
        cargar(f, "P0000041");
        f.grddetalle->set_fila_actual(fila(f.grddetalle->cursor(), k.linea));
        // The key acts on the grid's current row, so the row must be set first.
        QTest::keyClick(f.grddetalle, Qt::Key_F4);
        EXPECT_EQ(msg().textos(), k.mensajes);
        EXPECT_EQ(orden("R000000041"), k.queda);
        // Cuts the balance out of the expected text: after the slash comes "5.00 D000000412...",
        // and the part before the first space is "5.00". It equals the debt because this stall has
        // a single order.
        EXPECT_EQ(f.txtdeuda->valor().texto(2), QString(k.queda).section(u'/', 1).section(u' ', 0, 0));
    }
}

// A line paid in part by a voucher after the panel showed it is refused by the server.
TEST_F(Panel, F4DeUnaLineaPagadaMientrasTanto) {
    frm_panel_cobro f;
    ASSERT_TRUE(f.init({}));
    cargar(f, "P0000041");
    f.grddetalle->set_fila_actual(fila(f.grddetalle->cursor(), "D000000411"));
    // The voucher is issued straight through the data layer, so the open panel isn't told and
    // still holds the line as unpaid.
    vouchers::Documento doc;
    doc.oCabecera = entidades::aaaentidadesaaa(QStringLiteral("ctb_docemitidos_cab"));
    // The list type is spelled out because a range-for can't deduce it from nested braces.
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Valor>>{
             {"tipo_documento", Valor("I")}, {"id_doctrib", Valor("003")}, {"id_serie", Valor("011")}, {"serie", Valor("R011")},
             {"fec_emision", Valor(QDate(2026, 7, 27))}, {"id_persona", Valor("P0000041")}, {"id_user_genera", Valor("US001")},
             {"estado", Valor(1)}, {"fec_registro", Valor(QDate(2026, 7, 27))}, {"fpago", Valor("CT0")},
             {"total", Valor(dec("1.00"))}})
        doc.oCabecera.set(QString::fromLatin1(c), v);
    // id_detorden ties the voucher's line to the order line it pays. Its total of 1.00 matches the
    // header's.
    entidades::aaaentidadesaaa d(QStringLiteral("ctb_docemitidos_det"));
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Valor>>{
             {"id_detorden", Valor("D000000411")}, {"id_concepto", Valor("0112")}, {"total", Valor(dec("1.00"))},
             {"id_caja", Valor("001")}, {"estado", Valor(1)}, {"fecmovcj", Valor(QDate(2026, 7, 27))},
             {"id_control", Valor("C000000041")}})
        d.set(QString::fromLatin1(c), v);
    doc.agregar(d);
    const auto r = datos::DocEmitir().emitir_comprobante(doc);
    // Without an issued voucher the rest would prove nothing, so the test stops here; a returned
    // row reports success with estado 1 and otherwise carries the error text.
    ASSERT_TRUE(r && !r->vacio());
    ASSERT_EQ(r->valor(0, QStringLiteral("estado")).entero(), 1) << r->valor(0, QStringLiteral("error")).texto().toStdString();
    msg().limpiar();
    msg().respuesta_por_omision = zv::Respuesta::Si;
    f.eliminar_linea(f.grddetalle->fila_actual());
    // Two messages are expected: the confirmation, then the refusal. The first shows that the
    // panel itself still took the line for unpaid.
    ASSERT_EQ(msg().textos().size(), 2);
    EXPECT_TRUE(msg().textos().at(1).contains("Este Iten no se pude eliminar")) << msg().textos().at(1).toStdString();
    // Only the voucher's 1.00 has moved: the line goes from 20.00 to 19.00 and the header from
    // 25.00 to 24.00, while the charged amounts stay.
    EXPECT_EQ(orden("R000000041"), "35.00/24.00 D000000411:20.00:19.00,D000000412:15.00:5.00,D000000413:0.00:0.00");
}

// The amounts sit at the limit: 20.01 against a balance of 20.00 is refused, while 5.00 against
// exactly 5.00 is accepted. The justification with a bar in it must be stored whole.
TEST_F(Panel, DescuentoDialogoYServidor) {
    const char* base = "35.00/25.00 D000000411:20.00:20.00,D000000412:15.00:5.00,D000000413:0.00:0.00";
    const struct {
        const char* linea;
        const char* monto;
        const char* justifica;
        QStringList mensajes;
        bool escrito;
    } casos[] = {
        {"", "1.00", "X", {"Seleccione Item Afecto"}, false},
        {"D000000411", "1.00", "", {"Ingrese justificación"}, false},
        {"D000000411", "0.00", "AUTORIZADO", {"Ingrese Monto a descontar"}, false},
        {"D000000411", "20.01", "AUTORIZADO", {"El descuento no puede ser mayor al saldo actual"}, false},
        {"D000000411", "7.35", "AUTORIZADO | GERENCIA", {}, true},
        {"D000000412", "5.00", "SALDO COMPLETO", {}, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.linea) + " " + k.monto);
        reponer_estado();
        msg().limpiar();
        frm_panel_cobro f;
        ASSERT_TRUE(f.init({}));
        cargar(f, "P0000041");
        guion->limpiar();
        // An empty id would be a prefix of every item and select one, so a text that matches none
        // is sent instead.
        descontar(*k.linea ? k.linea : "ZZZ", k.monto, k.justifica);
        f.descuento();
        EXPECT_EQ(msg().textos(), k.mensajes);
        // A refusal must leave both the order and the discount log untouched.
        if (!k.escrito) {
            EXPECT_EQ(orden("R000000041"), base);
            EXPECT_EQ(texto("SELECT COUNT(*) FROM cja_bitacora_descuentos"), "0");
            continue;
        }
        // The log row links the two lines: id_reg_origen_dscto is the discounted line and
        // id_reg_descuento the new one that carries the discount.
        const QString nueva = texto("SELECT id_reg_descuento FROM cja_bitacora_descuentos WHERE id_reg_origen_dscto = ?",
                                    {Valor(k.linea)});
        ASSERT_FALSE(nueva.isEmpty());
        // The discount is a line of its own with negative amount and balance; the original line
        // isn't rewritten. id_concep_dscto keeps the concept of the discounted line, so 7.35 off
        // D000000411 reads "0140 -7.35 -7.35 0112 ...".
        EXPECT_EQ(texto("SELECT CONCAT(id_concepto, ' ', CAST(monto AS DECIMAL(12,2)), ' ', CAST(saldo AS DECIMAL(12,2)), ' ',"
                        " id_concep_dscto, ' ', id_periodo, ' ', id_user_emite, ' ', fecha) FROM cja_recibo_det"
                        " WHERE id_registro = ?", {Valor(nueva)}),
                  QStringLiteral("0140 -%1 -%1 %2 202607 US001 2026-07-27")
                      .arg(QString::fromLatin1(k.monto), QString(k.linea) == "D000000411" ? "0112" : "0150"));
        // The count and the values come in one string; with a count of 1, each MAX is simply that
        // row's value.
        EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), ' ', MAX(justifica), ' ', MAX(id_user), ' ', MAX(fecregistro), ' ', MAX(hora),"
                        " ' ', MAX(id_control)) FROM cja_bitacora_descuentos"),
                  QStringLiteral("1 %1 US001 2026-07-27 10:00 C000000041").arg(QString::fromUtf8(k.justifica)));
        // Header amount and balance both fall by the discount: 7.35 gives 27.65/17.65. The
        // trailing space in the comparison makes the balance match to its last digit.
        const Decimal monto = dec("35.00") - dec(k.monto), saldo = dec("25.00") - dec(k.monto);
        EXPECT_TRUE(orden("R000000041").startsWith(monto.texto(2) + u'/' + saldo.texto(2) + u' ')) << orden("R000000041").toStdString();
        EXPECT_EQ(cabeceras_descuadradas(), 0);
        // The panel shows the order again, with the new line.
        EXPECT_GE(fila(f.grddetalle->cursor(), nueva.toLatin1().constData()), 0);
    }
}

// The server's own checks, for a line whose balance fell after the dialog read it and for a
// cashier with no open session: refused, nothing written.
TEST_F(Panel, DescuentoRechazadoPorElServidor) {
    // These cases call the server step directly, past the dialog's checks. D000000421 isn't a line
    // of R000000041, and 7.355 has a third decimal, which is refused with the amount message.
    // Nothing is restored between cases because each must leave the data as it was.
    const struct {
        const char* linea;
        const char* monto;
        const char* usuario;
        const char* mensaje;
    } casos[] = {
        {"D000000412", "5.01", "US001", "El descuento no puede ser mayor al saldo actual"},
        {"D000000411", "7.355", "US001", "Ingrese Monto a descontar"},
        {"D000000421", "1.00", "US001", "La linea de la orden de cobro no existe"},
        {"D000000411", "1.00", "US009", "No existen cajas aperturadas del usuario"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linea);
        msg().limpiar();
        // An empty result means refusal; the reason arrives separately, as exactly one message.
        EXPECT_TRUE(datos::Caja()
                        .descuento_linea("R000000041", k.linea, dec(k.monto), "AUTORIZADO", k.usuario, zv::ahora_estacion())
                        .isEmpty());
        ASSERT_EQ(msg().textos().size(), 1);
        EXPECT_TRUE(msg().textos().first().contains(QString::fromUtf8(k.mensaje))) << msg().textos().first().toStdString();
        EXPECT_EQ(orden("R000000041"), "35.00/25.00 D000000411:20.00:20.00,D000000412:15.00:5.00,D000000413:0.00:0.00");
        EXPECT_EQ(texto("SELECT COUNT(*) FROM cja_bitacora_descuentos"), "0");
    }
}

TEST_F(Panel, AgregarLineaCopiarYDocumentosDeUnaLinea) {
    frm_panel_cobro f;
    ASSERT_TRUE(f.init({}));
    cargar(f, "P0000041");
    // Closed without registering: nothing.
    guion->responder("frm_addingreso", [](ui::form_base& p) { p.cerrar(); });
    f.agregar_linea();
    EXPECT_EQ(orden("R000000041"), "35.00/25.00 D000000411:20.00:20.00,D000000412:15.00:5.00,D000000413:0.00:0.00");
    guion->responder("frm_addingreso", [](ui::form_base& p) {
        // The dialog's answer travels through this shared record and not through a return value,
        // so it has to be filled before the dialog closes.
        zv::Registro* o = billing::objeto_en_curso();
        ASSERT_NE(o, nullptr);
        o->set(QStringLiteral("Id_Concepto"), Valor("0150"));
        o->set(QStringLiteral("Monto"), Valor(dec("12.50")));
        o->set(QStringLiteral("Proceso"), Valor("S"));
        p.cerrar();
    });
    f.agregar_linea();
    // The new 12.50 is added to both header figures: 35.00 + 12.50 = 47.50 and 25.00 + 12.50 =
    // 37.50.
    EXPECT_EQ(texto("SELECT CONCAT(CAST(monto AS DECIMAL(12,2)), '/', CAST(saldo AS DECIMAL(12,2))) FROM cja_recibo_cab"
                    " WHERE id_registro = 'R000000041'"),
              "47.50/37.50");
    EXPECT_EQ(cabeceras_descuadradas(), 0);
    // Two lines were shown before, plus the new one. D000000413, with zero amount and balance, is
    // in the order but not in the grid.
    EXPECT_EQ(f.grddetalle->cursor().num_filas(), 3);
    EXPECT_EQ(f.txtdeuda->valor().texto(2), "37.50");

    msg().limpiar();
    // Copying works on the current row, so it is chosen again by id now that a line has been
    // added.
    f.grddetalle->set_fila_actual(fila(f.grddetalle->cursor(), "D000000411"));
    f.copiar();
    EXPECT_EQ(QApplication::clipboard()->text(), "MANTENIMIENTO MENSUAL JULIO 2026");
    EXPECT_EQ(msg().textos(), QStringList{"SE HA COPIADO: MANTENIMIENTO MENSUAL JULIO 2026"});

    // Nothing paid of the first line; the second was paid in part.
    msg().limpiar();
    f.documentos_linea(fila(f.grddetalle->cursor(), "D000000411"));
    EXPECT_EQ(msg().textos(), QStringList{"El item no tiene documento emitido"});
    // This line has 15.00 - 5.00 = 10.00 paid, so the screen of its documents opens with the line
    // id as its first argument.
    f.documentos_linea(fila(f.grddetalle->cursor(), "D000000412"));
    EXPECT_EQ(guion->pantallas().last(), "frm_comprobantes_x_item");
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "D000000412");

    // The current account opens by name with the person (a stand-in until loans register it).
    if (!ui::existe_pantalla("frm_ctacte_socio")) ui::registrar_pantalla<CuentaCorriente>(QStringLiteral("frm_ctacte_socio"));
    f.cuenta_corriente();
    EXPECT_EQ(guion->pantallas().last(), "frm_ctacte_socio");
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "P0000041");
}

}  // namespace
