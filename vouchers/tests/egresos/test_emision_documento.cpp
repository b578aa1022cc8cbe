// The income and expense voucher screen offscreen: payment condition and due date, the ten-place
// split, the checks with the new refusals (writing nothing), a credit voucher as stored, the
// recipient of earlier documents, the line picker, and the order mode's balances.
#include "egresos_prueba.h"
#include "vouchers/frm_emision_documento.h"

namespace {

using vouchers::frm_add_concepto;
using vouchers::frm_emision_documento;
using zv::Decimal;
using zv::Valor;

Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

class Emision : public vouchers::prueba::EgresosPrueba {
protected:
    // Movement, type and series chosen as the user would; the condition too when given.
    static void preparar(frm_emision_documento& f, const char* tipo, const char* serie, const char* fpago) {
        f.cmbdocumento->set_value(QString::fromLatin1(tipo));
        f.elegir_documento();
        if (f.cmbserie->isEnabled()) {
            f.cmbserie->set_value(QString::fromLatin1(serie));
            f.elegir_serie();
        }
        if (*fpago && f.cmbfpago->isEnabled()) {
            f.cmbfpago->set_value(QString::fromLatin1(fpago));
            f.elegir_fpago();
        }
    }
    static void destinatario(frm_emision_documento& f, int criterio, const char* valor) {
        f.optbuscar->set_value(criterio);
        f.elegir_criterio();
        ui::txt* t = criterio == 1 ? f.txtid_persona : criterio == 2 ? f.txtdni : f.txtruc;
        t->setText(QString::fromLatin1(valor));
        f.buscar(criterio == 1 ? u'P' : criterio == 2 ? u'D' : u'R');
    }
    static void sustento(frm_emision_documento& f) {
        f.cmbsustento->set_value("016");
        f.txtserie_sustento->setText("R001");
        f.txtnumero_sustento->setText("00000456");
        f.cmbautoriza->set_value("GR");
    }
};

TEST_F(Emision, CondicionDePagoYVencimiento) {
    cajero(1);
    const struct {
        const char* op;
        const char* tipo;
        const char* serie;
        const char* fpago;
        QDate emision;
        bool condicion_abierta;
        const char* condicion;
        QDate vence;
    } casos[] = {
        // A type without credit locks cash.
        {"E", "014", "141", "", QDate(2024, 2, 26), false, "CT0", QDate(2024, 2, 26)},
        {"I", "013", "131", "C07", QDate(2024, 2, 26), true, "C07", QDate(2024, 3, 4)},
        {"I", "013", "131", "C15", QDate(2024, 3, 20), true, "C15", QDate(2024, 4, 4)},
        {"I", "013", "131", "CT0", QDate(2024, 3, 20), true, "CT0", QDate(2024, 3, 20)},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.fpago);
        frm_emision_documento f;
        ASSERT_TRUE(f.init({Valor(k.op), Valor()}));
        EXPECT_FALSE(f.isModal());
        EXPECT_TRUE(f.cntfecemision->isEnabled());
        preparar(f, k.tipo, k.serie, k.fpago);
        EXPECT_EQ(f.cmbfpago->isEnabled(), k.condicion_abierta);
        EXPECT_EQ(f.cmbfpago->value(), QString::fromLatin1(k.condicion));
        poner_fecha(f.cntfecemision, k.emision);
        EXPECT_EQ(f.documento().oCabecera.get("fecvenc").fecha(), k.vence);
    }
    // Without the right the issue date stays today's.
    cajero(0);
    frm_emision_documento g;
    ASSERT_TRUE(g.init({Valor(), Valor()}));
    EXPECT_FALSE(g.cntfecemision->isEnabled());
    EXPECT_TRUE(g.cmboperacion->isEnabled());
    EXPECT_FALSE(g.cmbdocumento->isEnabled());
}

TEST_F(Emision, ChequeosYRechazosSinEscribir) {
    cajero(1);
    const struct {
        const char* nombre;
        const char* op;
        const char* tipo;
        const char* serie;
        const char* fpago;
        int criterio;
        const char* persona;
        const char* monto;     // one line of concept 0150 (I) or 0202 (E); empty: none
        const char* recibido;
        bool sustento;
        bool sin_fecha_sustento;
        const char* mensaje;
    } casos[] = {
        {"sin criterio", "I", "013", "131", "CT0", 0, "", "49.00", "49.00", false, false, "Seleccione Criterio de Busqueda de Persona"},
        {"sin destinatario", "I", "013", "131", "CT0", 2, "", "49.00", "49.00", false, false, "Seleccione un destinatario permitido"},
        {"recibido distinto", "I", "013", "131", "CT0", 1, "P0000041", "49.00", "50.00", false, false,
         "El monto recibido no coincide con lo cancelado"},
        {"sin recibido", "I", "013", "131", "CT0", 1, "P0000041", "49.00", "0.00", false, false, "Debe de ingresar el monto recibido"},
        {"factura sin RUC", "I", "001", "021", "", 1, "P0000041", "49.00", "49.00", false, false,
         "Este comprobante se debe emitir a un RUC"},
        {"sin condicion", "I", "013", "131", "", 1, "P0000041", "49.00", "49.00", false, false, "Seleccione Forma de Pago"},
        {"egreso sin sustento", "E", "014", "141", "", 1, "P0000041", "49.00", "0.00", false, false, "Seleccione documento de sustento"},
        {"egreso sin fecha", "E", "014", "141", "", 1, "P0000041", "49.00", "0.00", true, true,
         "No es posible registrar un egreso sin documento de sustento"},
        {"sin lineas", "E", "014", "141", "", 1, "P0000041", "", "0.00", true, false, "Debe de ingresar detalle"},
    };
    const QString antes = contar_documentos();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        msg().limpiar();
        frm_emision_documento f;
        ASSERT_TRUE(f.init({Valor(k.op), Valor()}));
        preparar(f, k.tipo, k.serie, k.fpago);
        if (k.criterio) destinatario(f, k.criterio, k.persona);
        if (*k.monto) {
            ASSERT_TRUE(f.agregar_respuesta(QString::fromLatin1(*k.op == 'I' ? "0150|VENTA BASES|.|" : "0202|SERVICIO DE TRANSPORTE|.|") +
                                            QString::fromLatin1(k.monto)));
        }
        if (k.sustento) sustento(f);
        if (k.sin_fecha_sustento) poner_fecha(f.cntfecsustento, QDate());
        f.txtrecibido->set_valor(dec(k.recibido));
        f.recibido();
        f.grabar();
        ASSERT_FALSE(msg().textos().isEmpty());
        EXPECT_EQ(msg().textos().last(), QString::fromUtf8(k.mensaje));
        EXPECT_FALSE(f.cerrado());
    }
    EXPECT_EQ(contar_documentos(), antes);
}

TEST_F(Emision, CreditoConDivisionADiezDecimales) {
    frm_emision_documento f;
    ASSERT_TRUE(f.init({Valor("I"), Valor()}));
    preparar(f, "013", "131", "C07");
    EXPECT_FALSE(f.cmbfondo->isEnabled());
    EXPECT_FALSE(f.txtrecibido->isEnabled());
    destinatario(f, 1, "P0000042");
    EXPECT_EQ(f.txtnombre->text(), "FLORES SOTO, LUIS");
    EXPECT_EQ(f.txtruc->text(), "20555444333");
    ASSERT_TRUE(f.agregar_respuesta("0150|VENTA BASES|LOTE 3|50.00"));
    EXPECT_EQ(f.grdlineas->cursor().valor(0, 0).texto(), "VENTA BASES / LOTE 3");
    const vouchers::Documento d = f.documento();
    const zv::Registro* l = d.get("oDetalle01");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->get("subtotal").numero().texto(10), "42.3728813559");
    EXPECT_EQ(l->get("impuesto").numero().texto(10), "7.6271186441");
    EXPECT_EQ(d.oCabecera.get("subtotal").numero().texto(10), "42.3728813559");
    f.grabar();
    ASSERT_TRUE(f.cerrado()) << msg().textos().join(u'\n').toStdString();
    const QString id = f.retorno.texto();
    EXPECT_EQ(id, ultimo());
    EXPECT_EQ(cabecera(id, "tipo_documento, fpago, correlativo, CAST(saldo AS DECIMAL(12,2)), CAST(total AS DECIMAL(12,2)), CAST(monto_recibido AS DECIMAL(12,2)),"
                           " subtotal, impuesto, id_persona"),
              "I C07 00000001 50.00 50.00 0.00 42.372881 7.627119 P0000042");
    // No fund, no session, no cash date; a line of no order is stored without one.
    EXPECT_EQ(lineas(id, "CONCAT('[', id_caja, id_control, id_detorden, ']'), fecmovcj, subtotal"), "[] 1900-01-01 42.372881");
}

TEST_F(Emision, DestinatarioDeDocumentosAnteriores) {
    // A recipient typed by hand on an earlier voucher: a DNI of no person, without an id.
    {
        frm_emision_documento f;
        ASSERT_TRUE(f.init({Valor("I"), Valor()}));
        preparar(f, "013", "131", "CT0");
        destinatario(f, 2, "45555555");
        EXPECT_TRUE(f.txtnombre->isEnabled());
        f.txtnombre->setText("PEDRO CASAS");
        ASSERT_TRUE(f.agregar_respuesta("0150|VENTA BASES|.|10.00"));
        f.igual();
        f.grabar();
        ASSERT_TRUE(f.cerrado()) << msg().textos().join(u'\n').toStdString();
    }
    frm_emision_documento g;
    ASSERT_TRUE(g.init({Valor("I"), Valor()}));
    preparar(g, "013", "131", "CT0");
    g.txtid_persona->setText("ZZ");
    destinatario(g, 2, "45555555");
    EXPECT_EQ(g.txtnombre->text(), "PEDRO CASAS");
    EXPECT_EQ(g.txtid_persona->text(), "");
    EXPECT_EQ(g.txtruc->text(), "");
    EXPECT_FALSE(g.txtnombre->isEnabled());
    // A RUC of 10 characters is not looked up.
    destinatario(g, 3, "2055544433");
    EXPECT_EQ(g.txtnombre->text(), "");
    EXPECT_FALSE(g.txtnombre->isEnabled());
}

TEST_F(Emision, SelectorDeLinea) {
    const struct {
        const char* tipo;
        const char* codigo;
        const char* queda;       // the code box afterwards
        const char* descripcion;
        bool monto_abierto;
        const char* monto;
        const char* mensaje;     // last message, empty for none
    } casos[] = {
        {"I", "7", "0007", "ALQUILER DE MESA", true, "0.00", ""},
        {"I", "0201", "", "", true, "0.00", "El concepto ingresado no es un ingreso"},
        {"E", "0150", "", "", true, "0.00", "El concepto ingresado no es un egreso"},
        {"I", "9876", "", "", true, "0.00", "El código de concepto no esta registrado"},
        {"I", "203", "0203", "CUOTA FIJA", false, "12.35", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.codigo);
        msg().limpiar();
        frm_add_concepto p;
        ASSERT_TRUE(p.init({Valor(k.tipo)}));
        EXPECT_EQ(p.retorno.texto(), "X");
        p.txtid_concepto->setText(QString::fromLatin1(k.codigo));
        p.cargar_concepto();
        EXPECT_EQ(p.txtid_concepto->text(), QString::fromLatin1(k.queda));
        EXPECT_EQ(p.txtdescripcion->text(), QString::fromLatin1(k.descripcion));
        EXPECT_EQ(p.txtmonto->isEnabled(), k.monto_abierto);
        EXPECT_EQ(p.txtmonto->valor().texto(2), QString::fromLatin1(k.monto));
        EXPECT_EQ(msg().textos().isEmpty() ? QString() : msg().textos().last(), QString::fromUtf8(k.mensaje));
    }
    frm_add_concepto p;
    ASSERT_TRUE(p.init({Valor("I")}));
    p.agregar();
    EXPECT_EQ(msg().textos().last(), "Ingrese Concepto");
    p.txtid_concepto->setText("7");
    p.cargar_concepto();
    p.agregar();
    EXPECT_EQ(msg().textos().last(), "Ingrese un monto");
    p.txtmonto->set_valor(dec("15.50"));
    p.txtadicional->setText("MESA | 4");
    p.agregar();
    EXPECT_TRUE(p.cerrado());
    EXPECT_EQ(p.retorno.texto(), "0007|ALQUILER DE MESA|MESA   4|15.50");
}

TEST_F(Emision, ModoOrdenBajaCadaLineaLoQuePaga) {
    frm_emision_documento f;
    ASSERT_TRUE(f.init({Valor("I"), Valor("R000000061")}));
    EXPECT_TRUE(f.isModal());
    EXPECT_TRUE(f.btnagregar->isHidden());
    EXPECT_FALSE(f.optbuscar->isEnabled());
    EXPECT_EQ(f.txtid_persona->text(), "P0000043");
    EXPECT_EQ(f.txtnombre->text(), "ROJAS VEGA, EVA");
    const zv::Cursor& c = f.grdlineas->cursor();
    ASSERT_EQ(c.num_filas(), 2);
    EXPECT_EQ(c.valor(0, QStringLiteral("monto")).numero().texto(2), "50.00");
    EXPECT_EQ(c.valor(0, QStringLiteral("descripcion")).texto(), "VENTA BASES JULIO 2026 - JULIO 2026");
    EXPECT_EQ(f.txttotal->valor().texto(2), "70.00");
    f.marcar(1);  // the second line stays owed
    EXPECT_EQ(f.txttotal->valor().texto(2), "50.00");
    preparar(f, "013", "131", "CT0");
    f.igual();
    f.grabar();
    ASSERT_TRUE(f.cerrado()) << msg().textos().join(u'\n').toStdString();
    const QString id = f.retorno.texto();
    EXPECT_EQ(id, ultimo());
    EXPECT_EQ(orden("R000000061"), "100.00/20.00 D000000611:80.00:0.00,D000000612:20.00:20.00");
    EXPECT_EQ(cabecera(id, "id_puesto, id_persona"), "PU041 P0000043");
    EXPECT_EQ(lineas(id, "id_detorden, CAST(total AS DECIMAL(12,2)), id_caja, id_control"), "D000000611 50.00 001 C000000041");
    EXPECT_EQ(texto("SELECT id_fondo_cab FROM cja_recibo_det WHERE id_registro = 'D000000611'"), "001");
    EXPECT_EQ(cabeceras_descuadradas(), 0);
    // The order is settled: a second voucher for it has nothing left to pay on that line.
    frm_emision_documento g;
    ASSERT_TRUE(g.init({Valor("I"), Valor("R000000061")}));
    EXPECT_EQ(g.grdlineas->cursor().num_filas(), 1);
    g.btncancelar->click();
    EXPECT_EQ(g.retorno.texto(), "X");
}

// A caller waits for the screen with an order: the new id, or "X" after "Cancelar".
TEST_F(Emision, ElLlamadorLeeElIdOX) {
    guion->responder("frm_emision_documento", [](ui::form_base& p) { static_cast<frm_emision_documento&>(p).btncancelar->click(); });
    EXPECT_EQ(ui::abrir_pantalla("frm_emision_documento", {Valor("I"), Valor("R000000061")}).texto(), "X");
    guion->responder("frm_emision_documento", [](ui::form_base& p) {
        auto& f = static_cast<frm_emision_documento&>(p);
        f.cmbdocumento->set_value("013");
        f.elegir_documento();
        f.cmbserie->set_value("131");
        f.elegir_serie();
        f.cmbfpago->set_value("CT0");
        f.elegir_fpago();
        f.igual();
        f.grabar();
    });
    const QString id = ui::abrir_pantalla("frm_emision_documento", {Valor("I"), Valor("R000000061")}).texto();
    EXPECT_EQ(id, ultimo());
    EXPECT_EQ(orden("R000000061"), "100.00/0.00 D000000611:80.00:0.00,D000000612:20.00:0.00");
}

// An expense voucher of two lines from the fund, never sent.
TEST_F(Emision, EgresoDeDosLineas) {
    frm_emision_documento f;
    ASSERT_TRUE(f.init({Valor("E"), Valor()}));
    EXPECT_FALSE(f.cmbdocumento->isEnabled());  // the only expense type
    EXPECT_EQ(f.cmbdocumento->value(), "014");
    EXPECT_EQ(f.cmbfpago->value(), "CT0");
    EXPECT_FALSE(f.txtrecibido->isEnabled());
    destinatario(f, 3, "20555444333");
    EXPECT_EQ(f.txtid_persona->text(), "P0000042");
    sustento(f);
    ASSERT_TRUE(f.agregar_respuesta("0202|SERVICIO DE TRANSPORTE|FLETE|120.00"));
    ASSERT_TRUE(f.agregar_respuesta("0201|COMPRA DE MATERIALES|CEMENTO|30.50"));
    EXPECT_EQ(f.txttotal->valor().texto(2), "150.50");
    f.grdlineas->set_fila_actual(1);
    msg().responder(zv::Respuesta::No);
    f.eliminar_linea();
    EXPECT_EQ(msg().cajas().back().titulo, "Confirme Ación");
    EXPECT_EQ(msg().textos().last(), "¿SEGURO DE ELIMINAR LA LINEA: COMPRA DE MATERIALES / CEMENTO?");
    EXPECT_EQ(f.grdlineas->cursor().num_filas(), 2);
    f.grabar();
    ASSERT_TRUE(f.cerrado()) << msg().textos().join(u'\n').toStdString();
    const QString id = f.retorno.texto();
    EXPECT_EQ(cabecera(id, "tipo_documento, id_doc_sustento, serdoc_sustento, numdoc_sutento, autoriza, envio_sunat, estado_sunat,"
                           " CAST(total AS DECIMAL(12,2)), CAST(impuesto AS DECIMAL(12,2))"),
              "E 016 R001 00000456 GR 0 000 150.50 0.00");
    EXPECT_EQ(lineas(id, "id_concepto, CAST(total AS DECIMAL(12,2)), id_caja, id_control"),
              "0202 120.00 001 C000000041;0201 30.50 001 C000000041");
}

}  // namespace

namespace {

// A voucher the server refuses (its order paid meanwhile from another screen): the message with
// the server's reason, nothing written, the screen still open.
TEST_F(Emision, RechazoDelServidorNoEscribeNada) {
    frm_emision_documento a, b;
    for (frm_emision_documento* f : {&a, &b}) {
        ASSERT_TRUE(f->init({Valor("I"), Valor("R000000061")}));
        preparar(*f, "013", "131", "CT0");
        f->igual();
    }
    a.grabar();
    ASSERT_TRUE(a.cerrado());
    const QString antes = contar_documentos();
    msg().limpiar();
    b.grabar();
    EXPECT_FALSE(b.cerrado());
    EXPECT_EQ(b.retorno.texto(), "X");
    ASSERT_FALSE(msg().textos().isEmpty());
    EXPECT_TRUE(msg().textos().last().startsWith("No se pudo registrar la cabecera del documento: Una línea de orden ya no tiene el saldo"))
        << msg().textos().last().toStdString();
    EXPECT_EQ(contar_documentos(), antes);
    EXPECT_EQ(orden("R000000061"), "100.00/0.00 D000000611:80.00:0.00,D000000612:20.00:0.00");
}

}  // namespace
