// frm_emitir_comprobate_cochera (the older model's credit voucher) offscreen: the range and its
// ticks, the tax added or included in cents, the customer lookups in order (the web ones against
// a local identity service), and the invoice sent through the payment desk's send step against
// the local peer of the bill service once the document is committed.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "comprobantes_prueba.h"
#include "efactura_prueba.h"
#include "par_sunat.h"
#include "parking/frm_comprobantes_antiguos.h"
#include "vales/identidad_prueba.h"
#include "vouchers/envio.h"

namespace {

using einvoice::prueba::Guion;
using einvoice::prueba::ParSunat;
using parking::frm_emitir_comprobate_cochera;
using zv::Valor;

class CreditoCochera : public parking::prueba::BaseComprobantes {
protected:
    // Credit registrations of June (and a cash one), seeded with the suite so that a case's
    // reponer_estado keeps them.
    static void SetUpTestSuite() {
        BaseComprobantes::SetUpTestSuite();
        // Skips the inserts when the rows are already in the database, as can happen when a
        // derived suite runs this same setup.
        if (texto("SELECT COUNT(*) FROM proc_registro_cochera WHERE id_registro = 'R000000031'") == "1") return;
        // The amounts serve the tax cases: 25.00 gives an exact tax, 7.77 needs rounding and 4.00
        // is billed with the tax included. The cash registration of 9.00 falls within the same
        // dates and must not be listed.
        registro_antiguo("R000000031", "00000030", "001", "25.00", "CR", QDate(2026, 6, 5));
        registro_antiguo("R000000032", "00000030", "002", "7.77", "CR", QDate(2026, 6, 6), "BBB222");
        registro_antiguo("R000000033", "00000031", "001", "4.00", "CR", QDate(2026, 6, 20), "CCC333");
        registro_antiguo("R000000034", "00000031", "001", "9.00", "CT", QDate(2026, 6, 20), "DDD444");
    }
    void SetUp() override {
        BaseComprobantes::SetUp();
        // Printing is not under test here, so the program is registered with an empty body.
        ui::registrar_programa("genera_docemitido", [](const ui::Argumentos&) {});
    }
    static void elegir(ui::cmb* c, const char* valor) {
        c->set_value(QString::fromLatin1(valor));
        emit c->click();
    }
    // The default range is the whole of June, which takes in all the seeded registrations.
    static void consultar(frm_emitir_comprobate_cochera& f, QDate desde = QDate(2026, 6, 1), QDate hasta = QDate(2026, 6, 30)) {
        f.cntdesde->mostrar_fecha(desde);
        f.cnthasta->mostrar_fecha(hasta);
        f.consultar();
    }
    static void marcar(frm_emitir_comprobate_cochera& f, std::initializer_list<const char*> ids) {
        // Finds the row by id because its position depends on the range listed. Marking a row that
        // is already ticked clears the tick, which the first case of LasComprobacionesEnOrden
        // uses.
        for (const char* id : ids) f.marcar(f.grdlista->cursor().localizar(QStringLiteral("id_regitro"), Valor(id)));
    }
    // The receipt type, a credit condition, a customer typed for a DNI nobody has.
    static void preparar(frm_emitir_comprobate_cochera& f, const char* tipo = "004", const char* condicion = "C15") {
        // Leaves a form that lacks only the ticked registrations. The list is filled first, then
        // the type, then the condition that depends on it, and the customer last.
        ASSERT_TRUE(f.init({}));
        consultar(f);
        elegir(f.cmbdocumento, tipo);
        elegir(f.cmbcondicion, condicion);
        // Option 2 is the search by DNI; elegir_busqueda() has to run before the number is typed,
        // as it opens the matching box.
        f.optbuscar->set_value(2);
        f.elegir_busqueda();
        // This DNI is that of the seeded person P0000052, so the search fills in RIOS VEGA, ANA.
        f.txtdni->setText(QStringLiteral("46666666"));
        f.buscar_dni();
    }
};

TEST_F(CreditoCochera, ElRangoListaLosRegistrosACreditoSinFacturar) {
    frm_emitir_comprobate_cochera f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Generación de Comprobante de Cochera a Credito");
    EXPECT_FALSE(f.chkigv->isChecked());
    EXPECT_EQ(f.cntfecemision->value(), QDate(2026, 6, 10));
    struct Caso {
        std::optional<QDate> desde, hasta;
        const char* mensaje;
    };
    // No start date, no end date, and a start after the end: each gives a single message and
    // leaves the list empty.
    for (const Caso& k : {Caso{std::nullopt, QDate(2026, 6, 30), "Seleccione Fecha de Inicio de la consulta"},
                          Caso{QDate(2026, 6, 1), std::nullopt, "Seleccione Fecha de Cierre de la consulta"},
                          Caso{QDate(2026, 6, 30), QDate(2026, 6, 1), "Error de coherencia de las fechas"}}) {
        f.cntdesde->set_value(k.desde);
        f.cnthasta->set_value(k.hasta);
        msg().limpiar();
        f.consultar();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(f.grdlista->cursor().num_filas(), 0);
    }
    consultar(f);
    // Three of the four registrations, as the cash one is left out.
    EXPECT_EQ(f.grdlista->cursor().num_filas(), 3);
    // 25.00 + 4.00 = 29.00.
    marcar(f, {"R000000031", "R000000033"});
    EXPECT_EQ(f.txttotal->valor().texto(2), "29.00");
    // A second listing replaces the list and its summary.
    consultar(f, QDate(2026, 6, 6), QDate(2026, 6, 30));
    // Starting on 6 June drops the registration of the 5th. The ticks made on the earlier list no
    // longer count, so the total is back to 0.00.
    EXPECT_EQ(f.grdlista->cursor().num_filas(), 2);
    EXPECT_EQ(f.txttotal->valor().texto(2), "0.00");
}

TEST_F(CreditoCochera, ElImpuestoSeSumaEnCentimosYElSaldoEsElTotal) {
    struct Caso {
        const char* registro;
        bool incluye;
        const char* condicion;
        const char* cabecera;
    };
    // The first two add the tax: 25.00 + 4.50 = 29.50, and 7.77 x 1.18 = 9.1686, rounded to 9.17
    // with 1.40 of tax. The third takes it out: 4.00 / 1.18 gives 3.39 and 0.61. C15 falls due on
    // 25/06/2026 and leaves the total as balance, while CT0 leaves none. The numbers run from 8 to
    // 10 because the state is not reset between cases.
    for (const Caso& k : {Caso{"R000000031", false, "C15", "R005-00000008 25.00/4.50/29.50 29.50 29.50 C15 25/06/2026"},
                          Caso{"R000000032", false, "C15", "R005-00000009 7.77/1.40/9.17 9.17 9.17 C15 25/06/2026"},
                          Caso{"R000000033", true, "CT0", "R005-00000010 3.39/0.61/4.00 0.00 4.00 CT0 10/06/2026"}}) {
        SCOPED_TRACE(k.cabecera);
        frm_emitir_comprobate_cochera f;
        preparar(f, "004", k.condicion);
        // Ticked means that the amounts listed already include the tax.
        f.chkigv->setChecked(k.incluye);
        marcar(f, {k.registro});
        f.emitir();
        const QString id = f.retorno.texto();
        ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(cabecera(id), k.cabecera);
        EXPECT_EQ(texto("SELECT CONCAT_WS('|', id_persona, numdni, numruc, razsocial, glosa) FROM ctb_docemitidos_cab"
                        " WHERE id_documento = ?", {Valor(id)}),
                  "P0000052|46666666||RIOS VEGA, ANA|");
        // Only the ticked registration may name the document; the others of the range stay
        // unbilled.
        EXPECT_EQ(marcadas_antiguas(id), QString::fromLatin1(k.registro));
        // The line holds the bare type name, without the count that the per-day voucher puts in
        // front of it.
        EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_det WHERE id_documento = ? AND adicional_concepto IN ('AUTO', 'CAMIONETA')",
                        {Valor(id)}),
                  "1");
    }
}

TEST_F(CreditoCochera, LasComprobacionesEnOrden) {
    struct Caso {
        const char* mensaje;
        std::function<void(frm_emitir_comprobate_cochera&)> quitar;
    };
    // As in the per-day test, most cases also clear the field checked next, so the single message
    // shows which check comes first. The first case ticks the same registration again, which
    // unticks it.
    const Caso casos[] = {
        {"No ha seleccionado datos incluidos en el comprobante", [](frm_emitir_comprobate_cochera& f) { marcar(f, {"R000000031"}); }},
        {"Seleccione Documento a Emitir", [](frm_emitir_comprobate_cochera& f) { f.cmbdocumento->setCurrentIndex(-1); f.cmbserie->setCurrentIndex(-1); }},
        {"Seleccione la Serie", [](frm_emitir_comprobate_cochera& f) { f.cmbserie->setCurrentIndex(-1); f.cmbcondicion->setCurrentIndex(-1); }},
        {"Seleccione Condiciones de Pago", [](frm_emitir_comprobate_cochera& f) { f.cmbcondicion->setCurrentIndex(-1); f.cntfecemision->set_value(std::nullopt); }},
        {"Ingrese fecha de emisión del documento", [](frm_emitir_comprobate_cochera& f) { f.cntfecemision->set_value(std::nullopt); f.txtrazsocial->clear(); }},
        {"Seleccione un cliente", [](frm_emitir_comprobate_cochera& f) { f.txtrazsocial->clear(); }},
        {"Seleccione fondo de Operaciones Afecto", [](frm_emitir_comprobate_cochera& f) {
             // A credit condition needs no fund, so the case changes to cash before clearing the
             // fund box; otherwise this check would not be reached.
             elegir(f.cmbcondicion, "CT0");
             f.cmbfondo->setCurrentIndex(-1);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        frm_emitir_comprobate_cochera f;
        preparar(f);
        marcar(f, {"R000000031"});
        k.quitar(f);
        msg().limpiar();
        f.emitir();
        // Exactly one message: the checks stop at the first failure, and nothing is written.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(documentos(), 0);
    }
}

TEST_F(CreditoCochera, LasBusquedasDelClienteEnOrden) {
    billing::prueba::Identidad web;
    // A recipient of an earlier document only, by DNI and by RUC.
    sentencia("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo, fec_emision,"
              " id_persona, numdni, numruc, razsocial, estado) VALUES ('D000000081', 'I', '004', 'S05', 'R005', '00000001',"
              " '2026-05-01', '', '47777777', '20477777771', 'TALLER SOTO EIRL', 1)");
    struct Caso {
        int opcion;
        const char* numero;
        const char* esperado;  // id | dni | ruc | name, name box open
    };
    // The options are 1 for the code, 2 for the DNI and 3 for the RUC. A search tries the
    // registered persons, then the recipients of earlier documents, then the web service. When
    // none of them knows the number, it stays in its box and the name box opens for typing; the
    // short code P00001 leaves the name box closed. The same person is named with a comma by code
    // or DNI and without one by RUC.
    const Caso casos[] = {
        {1, "P0000051", "P0000051|45555555|10455555551|PAZ LUNA, ROSA|0"},
        {1, "P0000099", "P0000099||||1"},
        {1, "P00001", "P00001||||0"},
        {2, "45555555", "P0000051|45555555|10455555551|PAZ LUNA, ROSA|0"},
        {2, "47777777", "|47777777|20477777771|TALLER SOTO EIRL|0"},
        {2, "41414141", "|41414141||QUISPE MAMANI, ROSA|0"},
        {2, "48888888", "|48888888|||1"},
        {3, "10455555551", "P0000051|45555555|10455555551|PAZ LUNA ROSA|0"},
        {3, "20477777771", "|47777777|20477777771|TALLER SOTO EIRL|0"},
        {3, "20424242421", "||20424242421|COMERCIAL ANDINA SAC|0"},
        {3, "20999999991", "||20999999991||1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.numero);
        frm_emitir_comprobate_cochera f;
        // Set before any lookup, so that the web searches go to the local service.
        f.ajustes_apis = web.ajustes();
        ASSERT_TRUE(f.init({}));
        f.optbuscar->set_value(k.opcion);
        f.elegir_busqueda();
        // The box that belongs to the option; it must be open while the name box stays closed
        // until a search finds nothing.
        ui::txt* caja = k.opcion == 1 ? f.txtid_persona : k.opcion == 2 ? f.txtdni : f.txtruc;
        EXPECT_TRUE(caja->isEnabled());
        EXPECT_FALSE(f.txtrazsocial->isEnabled());
        caja->setText(QString::fromLatin1(k.numero));
        if (k.opcion == 1) f.buscar_id();
        else if (k.opcion == 2) f.buscar_dni();
        else f.buscar_ruc();
        // The bool prints as 0 or 1, which gives the last field of the expected text.
        EXPECT_EQ(QStringList({f.txtid_persona->text(), f.txtdni->text(), f.txtruc->text(), f.txtrazsocial->text(),
                               QString::number(f.txtrazsocial->isEnabled())})
                      .join(u'|'),
                  QString::fromLatin1(k.esperado));
    }
}

// Adds to the credit fixture what sending an invoice needs: a signing certificate, a local peer of
// the bill service, and a temporary program folder with its own settings file.
class CreditoEnvio : public CreditoCochera {
protected:
    void SetUp() override {
        CreditoCochera::SetUp();
        ASSERT_TRUE(programa.isValid());
        const auto& c = einvoice::prueba::certificado();
        ASSERT_TRUE(c.ok) << c.error.toStdString();
        QString error;
        auto firmante = einvoice::Firmante::cargar(c.pfx, c.clave, &error);
        ASSERT_TRUE(firmante) << error.toStdString();
        // The user the peer expects is the seeded GEN01 followed by FAC15, and its password is the
        // one stored scrambled in FAC16. If either side changes alone, the peer and the sender no
        // longer agree.
        par = std::make_unique<ParSunat>(QStringLiteral("20123456789MODDATOS"), QStringLiteral("clave:Sol1"),
                                         einvoice::prueba::leer(c.pem), firmante,
                                         einvoice::prueba::carpeta_pruebas() + QStringLiteral("/xsd"));
        // Kept so that TearDown can put it back; the context is shared by the tests of this
        // program.
        repo_ = zv::ctx().carpeta_programa;
        zv::ctx().carpeta_programa = programa.path();
        QDir(programa.path()).mkpath(QStringLiteral("Soporte"));
        // The file is looked for under the program folder, which is why that folder is replaced
        // and Soporte created first. The certificate's password is written scrambled, unlike its
        // path.
        QSettings ini(programa.filePath(QStringLiteral("Soporte/efactura.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("efactura/carpeta_base"), programa.path());
        ini.setValue(QStringLiteral("efactura/certificado"), c.pfx);
        ini.setValue(QStringLiteral("efactura/clave_certificado"), procedimientos::sistema().encriptar(c.clave));
        ini.setValue(QStringLiteral("http/total_ms"), 1500);
        // Writes the settings to disk now, before a send reads them through another object.
        ini.sync();
        // Replaces the parameters that the base setup filled in; from here on only fac19, the
        // address of the service, is set by hand, and it points at the local peer.
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
        zv::ctx().oparametros->set(QStringLiteral("fac19"), Valor(par->direccion()));
    }
    // The peer goes first, while the temporary folder is still the current one; then the folder is
    // restored and the base teardown runs last.
    void TearDown() override {
        par.reset();
        zv::ctx().carpeta_programa = repo_;
        CreditoCochera::TearDown();
    }
    // An invoice to a RUC customer of one credit registration, at the credit screen.
    QString emitir(const char* tipo, const char* registro = "R000000031") {
        // Returns an empty id when the screen does not open or nothing is written; the callers
        // assert on that.
        frm_emitir_comprobate_cochera f;
        if (!f.init({})) return QString();
        consultar(f);
        elegir(f.cmbdocumento, tipo);
        // Type 002 has two active series, so the box stays open and one must be chosen. Type 001
        // has only one, already set.
        if (f.cmbserie->isEnabled()) elegir(f.cmbserie, "S21");
        elegir(f.cmbcondicion, "CT0");
        f.optbuscar->set_value(3);
        f.elegir_busqueda();
        // The RUC of the seeded person P0000051.
        f.txtruc->setText(QStringLiteral("10455555551"));
        f.buscar_ruc();
        marcar(f, {registro});
        // Answers No to any question without a queued answer, such as the one about printing.
        msg().respuesta_por_omision = zv::Respuesta::No;
        f.emitir();
        return f.retorno.texto();
    }
    // envio_sunat, resp_sunat, estado_sunat, feccarga, fecenvio, stored signed files.
    static QString estado(const QString& id) {
        return texto("SELECT CONCAT(c.envio_sunat, ' ', c.resp_sunat, ' ', c.estado_sunat, ' ', c.feccarga, ' ', c.fecenvio, ' ',"
                     " (SELECT COUNT(*) FROM gen_archivos a WHERE a.id_documento = c.id_documento AND a.id_tipo = '04'))"
                     " FROM ctb_docemitidos_cab c WHERE c.id_documento = ?",
                     {Valor(id)});
    }
    // The folder and its contents are deleted together with the fixture.
    QTemporaryDir programa;
    QString repo_;
    std::unique_ptr<ParSunat> par;
};

// Four outcomes of a send: accepted, service out of reach, a reply that is no XML, and a type 002
// document that is not sent at this point. In each of them the document must exist and keep its
// registration, because the send runs after the commit. In the expected state, 0 0 X is a send
// that never got out and 1 0 X is one that left without a usable answer.
TEST_F(CreditoEnvio, LaFacturaSeEnviaUnaVezGrabadaYElDriverRegistraElEstado) {
    const QString hoy = zv::ahora_estacion().date().toString(QStringLiteral("yyyy-MM-dd"));
    const struct {
        const char* nombre;
        const char* tipo;
        Guion guion;
        bool sin_servicio;
        size_t peticiones;
        QString estado;
    } casos[] = {
        {"aceptada", "001", Guion::Acepta, false, 1, "1 1 0 " + hoy + ' ' + hoy + " 1"},
        {"sin servicio", "001", Guion::Acepta, true, 0, "0 0 X 1900-01-01 1900-01-01 0"},
        {"sin respuesta", "001", Guion::NoXml, false, 1, "1 0 X 1900-01-01 1900-01-01 0"},
        {"boleta", "002", Guion::Acepta, false, 0, "0 0 000 1900-01-01 1900-01-01 0"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Undoes the previous case's document, so that registration R000000031 can be billed
        // again.
        reponer_estado();
        // Clears the files left by the previous case, so that they cannot influence this one.
        QDir(programa.filePath(QStringLiteral("Dalu"))).removeRecursively();
        msg().limpiar();
        par->guion(k.guion);
        // The peer keeps its requests across the cases, so only the difference is compared.
        const size_t antes = par->peticiones().size();
        // Nothing is expected to listen on this local port, so the connection fails and the peer
        // sees no request.
        if (k.sin_servicio) zv::ctx().oparametros->set(QStringLiteral("fac19"), Valor("http://127.0.0.1:1/billService"));
        const QString id = emitir(k.tipo);
        // Put back before the assertions, so that the next case starts from the working address.
        zv::ctx().oparametros->set(QStringLiteral("fac19"), Valor(par->direccion()));
        ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(par->peticiones().size() - antes, k.peticiones);
        EXPECT_EQ(estado(id), k.estado);
        // Committed whatever the send did: the registration is billed.
        EXPECT_EQ(marcadas_antiguas(id), "R000000031");
    }
}

// An answer that never came, and a send that never left, are settled by a later send.
TEST_F(CreditoEnvio, UnReenvioResuelveLaRespuestaDesconocidaYElEnvioPendiente) {
    const QString hoy = zv::ahora_estacion().date().toString(QStringLiteral("yyyy-MM-dd"));
    // The first document reaches the peer but gets no usable answer; the second, further down,
    // does not reach it at all.
    par->guion(Guion::NoXml);
    const QString id = emitir("001");
    ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
    ASSERT_EQ(estado(id), "1 0 X 1900-01-01 1900-01-01 0");
    zv::ctx().oparametros->set(QStringLiteral("fac19"), Valor("http://127.0.0.1:1/billService"));
    // Uses another registration, as R000000031 is already billed by the first document.
    const QString pendiente = emitir("001", "R000000033");
    zv::ctx().oparametros->set(QStringLiteral("fac19"), Valor(par->direccion()));
    ASSERT_FALSE(pendiente.isEmpty()) << msg().textos().join(u'\n').toStdString();
    ASSERT_EQ(estado(pendiente), "0 0 X 1900-01-01 1900-01-01 0");
    par->guion(Guion::Acepta);
    // Both starting states must end the same way: accepted, dated today and with one signed file
    // stored, so sending again does not add a second file for the first document.
    for (const QString& d : {id, pendiente}) {
        EXPECT_EQ(vouchers::enviar_comprobante(d), vouchers::ResultadoEnvio::Aceptado);
        EXPECT_EQ(estado(d), "1 1 0 " + hoy + ' ' + hoy + " 1");
    }
}

}  // namespace
