// The older expense screen offscreen: the checks in order (an expense without lines refused), the
// expense order, its lines, the received document and the fund by kind of supporting document and
// beneficiary, the two print formats and the way back to the opening state; its line dialog.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QRadioButton>

#include "billing/frm_egreso.h"
#include "billing/objeto_dialogo.h"
#include "identidad_prueba.h"
#include "vales_prueba.h"

namespace {

using billing::frm_additemegreso;
using billing::frm_egreso;
using billing::prueba::dec;

// Fills and saves the expense screen without a display, then reads back the expense order, its
// lines, the received document and the fund. llenar leaves a form that lacks nothing but its
// lines, and agregar adds those through the line dialog; a test then changes the part it is about
// and presses save. Answers for the line dialog, the print choice and the closing question must be
// queued before the call that opens them. The fund starts at 1000.
class Egreso : public billing::prueba::PantallasVales {
protected:
    void agregar(frm_egreso& f, const char* concepto, const char* monto) {
        // Queued before agregar_item, because the dialog opens and closes inside that call. The
        // concept is looked up by calling salir_concepto directly, standing in for the focus
        // leaving the field, and this must happen before registrar, which refuses a line without a
        // concept.
        guion->responder(QStringLiteral("frm_additemegreso"), [=](ui::form_base& p) {
            auto& d = dynamic_cast<frm_additemegreso&>(p);
            d.txtidconcepto->setText(QString::fromLatin1(concepto));
            d.salir_concepto();
            d.txtmonto->set_valor(dec(monto));
            d.registrar();
        });
        f.agregar_item();
    }
    // Everything a save needs: series, fund, a beneficiary by DNI, management, no supporting document.
    void llenar(frm_egreso& f) {
        f.cmbserie->set_value(QStringLiteral("E01"));
        f.cmbfondo->set_value(QStringLiteral("F01"));
        // The beneficiary fields are disabled while no search option is chosen, so the option is
        // clicked before the DNI is typed. Option 1 searches by person id, 2 by DNI and 3 by RUC.
        f.optbuscar->opcion(2)->click();
        f.txtdni->setText(QStringLiteral("41414141"));
        f.salir_dni();
        f.cmbautoriza->set_value(QStringLiteral("GR"));
        // With this box ticked the save asks for no supporting type, series or number.
        f.chksindoc->setChecked(true);
    }
    // 0 cancels the print, 1 prints with format argument 0 and 2 with format argument 1.
    void imprimir(int como) { guion->responder_con(QStringLiteral("frm_sel_impresion"), zv::Valor(como)); }
    // Supplies the settings for the name lookups. They are handed to a screen before its init, and
    // llenar already relies on them when it leaves the DNI field.
    billing::prueba::Identidad identidad;
};

// The cases begin with a form that would save and then take something away, so the one message
// expected comes from that gap. Where the supporting type is missing, its series and number are
// missing too, which shows that the type is asked for first and then the series.
TEST_F(Egreso, LasComprobacionesVanEnSuOrdenYNoEscribenNada) {
    struct Caso {
        const char* caso;
        std::function<void(frm_egreso&)> quitar;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin serie", [](frm_egreso& f) { f.cmbserie->set_value(QString()); }, "Seleccione Serie del Recibo a Emitir"},
        {"sin fecha", [](frm_egreso& f) { f.cntfecha1->set_value(std::nullopt); }, "Ingrese la fecha de emisión"},
        {"sin fondo", [](frm_egreso& f) { f.cmbfondo->set_value(QString()); }, "Seleccione el Fondo de Operaciones"},
        {"sin criterio", [](frm_egreso& f) { f.optbuscar->set_value(0); }, "Seleccione un criterio de busqueda de proveedor"},
        {"DNI sin nombre", [](frm_egreso& f) { f.txtdni->setText(QStringLiteral("49999999")); f.salir_dni(); },
         "Seleccione un proveedor o beneficiario"},
        {"sin comprobante de sustento", [](frm_egreso& f) { f.chksindoc->setChecked(false); }, "Seleccione Comprobante de Sustento"},
        {"sin serie de sustento", [](frm_egreso& f) { f.chksindoc->setChecked(false); f.cmbdocumento->set_value(QStringLiteral("FC")); },
         "Ingrese Serie del Comprobante de Sustento"},
        {"sin número de sustento",
         [](frm_egreso& f) {
             // Unticking the box brings the supporting document back into play. With type and
             // series given, the number is the one piece still missing.
             f.chksindoc->setChecked(false);
             f.cmbdocumento->set_value(QStringLiteral("FC"));
             f.txtseriedoc->setText(QStringLiteral("F001"));
         },
         "Ingrese Numero del Comprobante de Sustento"},
        {"sin autorización", [](frm_egreso& f) { f.cmbautoriza->set_value(QString()); }, "Seleccione Autorización del egreso"},
        {"sin líneas", [](frm_egreso& f) { f.grdlineas->set_fila_actual(0); f.eliminar_item(); }, "Agregue al menos un concepto de egreso"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        frm_egreso f;
        f.ajustes_apis = identidad.ajustes();
        ASSERT_TRUE(f.init({}));
        llenar(f);
        // The line is added in every case, also in the last, where eliminar_item takes it away
        // again. That case thus covers a grid emptied by the user and not one that was never
        // filled.
        agregar(f, "0050", "10");
        k.quitar(f);
        // Must come after quitar: the search for an unknown DNI may leave a message of its own,
        // and the list below has to hold the save's message alone.
        msg().limpiar();
        f.btngrabar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(escritos(), 0);
        // The receipt number is given when the expense is saved, so a refused save leaves the
        // field empty.
        EXPECT_EQ(f.txtnumero->text(), QString());
    }
}

// Follows a save from the form to the tables for three kinds of support and three ways of naming
// the beneficiary. The expense order is stored with a zero balance because it is paid as it is
// registered, and the fund drops by its total.
TEST_F(Egreso, LoGrabadoSegunSustentoYBeneficiario) {
    struct Caso {
        const char* caso;
        const char* documento;  // empty: "Sin Documento de Sustento"
        int opcion;
        const char* buscado;
        std::vector<std::pair<const char*, const char*>> lineas;
        int impresion;
        const char* orden;     // id_persona|numdni|ruc|rsocial|monto|saldo|autoriza|glosa|id_periodo
        const char* recibido;  // id_doctrib|serie|numero|id_persona|numdni|numruc|razonsocial|subtotal|impuesto|total|serrecibo
        const char* fondo;
        const char* impreso;   // "": cancelled
    };
    // A taxed support splits its total: 236 / 1.18 = 200 plus 36 of tax, whatever the amounts of
    // the lines. The other two carry no tax, so subtotal equals total. Without a document, the
    // type is stored empty and the series and number are filled with X. The fund ends at 1000 -
    // 236 = 764, 1000 - 118 = 882 and 1000 - 50 = 950.
    const Caso casos[] = {
        {"sustento gravado por DNI", "FC", 2, "41414141", {{"0050", "200"}, {"0051", "36"}}, 1,
         "|41414141||QUISPE MAMANI, ROSA|236.00|0.00|GR|COMPRA|202607",
         "FC|F001|00000045||41414141||QUISPE MAMANI, ROSA|200.00|36.00|236.00|E001", "764.00", "0"},
        {"sin sustento por RUC", "", 3, "20424242421", {{"0050", "118"}}, 2,
         "||20424242421|COMERCIAL ANDINA SAC|118.00|0.00|GR|COMPRA|202607",
         "|XXXX|XXXXXXXX|||20424242421|COMERCIAL ANDINA SAC|118.00|0.00|118.00|E001", "882.00", "1"},
        {"sustento sin IGV por persona", "RH", 1, "S0000042", {{"0051", "50"}}, 0,
         "S0000042|42424242|20424242421|SAC COMERCIAL ANDINA|50.00|0.00|GR|COMPRA|202607",
         "RH|F001|00000045|S0000042|42424242|20424242421|SAC COMERCIAL ANDINA|50.00|0.00|50.00|E001", "950.00", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        // Puts the tables back as they were, so that each case starts with the fund at 1000, takes
        // receipt number 6 and leaves a single received document for the queries without a WHERE.
        reponer_estado();
        msg().limpiar();
        impresiones.clear();
        frm_egreso f;
        f.ajustes_apis = identidad.ajustes();
        ASSERT_TRUE(f.init({}));
        llenar(f);
        // Replaces the search by DNI that llenar made. The row for the RUC expects an empty DNI,
        // so changing the option must also drop the beneficiary found before.
        f.optbuscar->opcion(k.opcion)->click();
        if (k.opcion == 1) {
            f.txtidpersona->setText(QString::fromLatin1(k.buscado));
            f.salir_persona();
        } else if (k.opcion == 2) {
            f.txtdni->setText(QString::fromLatin1(k.buscado));
            f.salir_dni();
        } else {
            f.txtruc->setText(QString::fromLatin1(k.buscado));
            f.salir_ruc();
        }
        f.txtglosa->setText(QStringLiteral("COMPRA"));
        // An empty document text gives true, which ticks the box for an expense without support.
        f.chksindoc->setChecked(!*k.documento);
        if (*k.documento) {
            f.cmbdocumento->set_value(QString::fromLatin1(k.documento));
            f.txtseriedoc->setText(QStringLiteral("F001"));
            f.txtnumdoc->setText(QStringLiteral("45"));
            // The number is padded to eight digits when the field gains focus, so the event is
            // sent by hand. sendEvent delivers it before returning, which is why an event on the
            // stack is enough here.
            QFocusEvent entra(QEvent::FocusIn);
            QCoreApplication::sendEvent(f.txtnumdoc, &entra);
            EXPECT_EQ(f.txtnumdoc->text(), QStringLiteral("00000045"));
        }
        for (const auto& [c, m] : k.lineas) agregar(f, c, m);
        imprimir(k.impresion);
        // Answers No to the question about registering another receipt, which lets the screen
        // close.
        msg().responder(zv::Respuesta::No);
        f.btngrabar->click();
        // Income orders share this table, so the filter on tipo_recibo is needed to reach the
        // expense just written. The highest id is the newest one.
        const QString orden = texto("SELECT MAX(id_registro) FROM cja_recibo_cab WHERE tipo_recibo = 'E'");
        EXPECT_EQ(texto("SELECT CONCAT_WS('|', id_persona, numdni, ruc, rsocial, CAST(monto AS DECIMAL(12,2)),"
                        " CAST(saldo AS DECIMAL(12,2)), autoriza, glosa, id_periodo) FROM cja_recibo_cab WHERE id_registro = ?",
                        {orden}),
                  QString::fromUtf8(k.orden));
        EXPECT_EQ(texto("SELECT CONCAT_WS('|', id_doctrib, serie, numero, id_persona, numdni, numruc, razonsocial,"
                        " CAST(subtotal AS DECIMAL(12,2)), CAST(impuesto AS DECIMAL(12,2)), CAST(total AS DECIMAL(12,2)),"
                        " serrecibo) FROM ctb_doctrib_recibe_cab"),
                  QString::fromUtf8(k.recibido));
        // The fund is the last field of a line's text, so counting "|F01" counts the lines that
        // were written with their fund. It has to match the number of lines entered.
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', id_concepto, CAST(monto AS DECIMAL(12,2)), CAST(saldo AS DECIMAL(12,2)),"
                        " id_fondo_cab) ORDER BY id_registro) FROM cja_recibo_det WHERE id_cabecera = ?", {orden})
                      .count(QStringLiteral("|F01")),
                  static_cast<int>(k.lineas.size()));
        EXPECT_EQ(fondo("F01"), QString::fromLatin1(k.fondo));
        // The series stood at 5, so this receipt is number 6. The received document carries the
        // same number, which ties the two records together.
        EXPECT_EQ(f.txtnumero->text(), QStringLiteral("00000006"));
        EXPECT_EQ(texto("SELECT numrecibo FROM ctb_doctrib_recibe_cab"), QStringLiteral("00000006"));
        if (*k.impreso)
            EXPECT_EQ(impresiones, QStringList{QStringLiteral("genera_recibo_egreso(%1,%2)").arg(orden, QLatin1String(k.impreso))});
        else
            EXPECT_TRUE(msg().textos().contains(QStringLiteral("Impresión Cancelada")));
        EXPECT_EQ(msg().textos().last(), QStringLiteral("¿Desea registrar otro recibo de egreso?"));
        EXPECT_TRUE(f.cerrado());
    }
}

// Answering Yes keeps the screen open and has to leave it as init did, so that nothing of the
// saved receipt slips into the next one.
TEST_F(Egreso, OtroReciboVuelveAlEstadoDeApertura) {
    frm_egreso f;
    f.ajustes_apis = identidad.ajustes();
    ASSERT_TRUE(f.init({}));
    llenar(f);
    agregar(f, "0050", "10");
    imprimir(0);
    msg().responder(zv::Respuesta::Si);
    f.btngrabar->click();
    EXPECT_FALSE(f.cerrado());
    EXPECT_EQ(f.optbuscar->value(), 0);
    // The casts give the list elements one common type. Without them the braces would mix
    // different widget classes and the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(f.txtidpersona), static_cast<QWidget*>(f.txtdni), static_cast<QWidget*>(f.txtruc),
                       static_cast<QWidget*>(f.btnpersona)})
        EXPECT_FALSE(w->isEnabled());
    // llenar had ticked this box, so finding it clear shows a real reset, and the document type
    // can be chosen again.
    EXPECT_FALSE(f.chksindoc->isChecked());
    EXPECT_TRUE(f.cmbdocumento->isEnabled());
    EXPECT_EQ(f.txtnumero->text(), QString());
    EXPECT_EQ(f.cmbserie->value(), QString());
    EXPECT_EQ(f.cmbfondo->value(), QString());
    EXPECT_TRUE(f.grdlineas->cursor().vacio());
    EXPECT_EQ(f.cntfecha1->value(), zv::ahora_estacion().date());
}

// Covers the line dialog by itself: first how it resolves a typed concept, then what it demands
// before it accepts the line.
TEST_F(Egreso, ElDialogoDeLineaSoloTomaConceptosDeEgreso) {
    // A row gives the code typed, what remains in the field, the name shown and the messages. A
    // short code such as 50 stays as typed with no name and no message. A full code that is an
    // income concept, or is not registered, is cleared and reported.
    billing::prueba::probar_concepto<frm_additemegreso>({
        {"50", "50", "", {}},
        {"0050", "0050", "UTILES DE OFICINA", {}},
        {"0009", "", "", {QStringLiteral("No es un Concepto de Egreso")}},
        {"0077", "", "", {QStringLiteral("El codigo ingresado no esta registrado")}},
    }, msg());
    zv::Registro linea;
    linea.set(QStringLiteral("Proceso"), zv::Valor(QStringLiteral("N")));
    // Three attempts in one opening: without a concept, with a concept but no amount, and
    // complete. The first two are refused and leave the dialog open, so the third can still
    // succeed.
    guion->responder(QStringLiteral("frm_additemegreso"), [](ui::form_base& p) {
        auto& d = dynamic_cast<frm_additemegreso&>(p);
        d.registrar();
        d.txtidconcepto->setText(QStringLiteral("0051"));
        d.salir_concepto();
        d.registrar();
        d.txtmonto->set_valor(dec("4.5"));
        d.registrar();
    });
    // Drops the messages left by the concept checks above, so the next list holds only the two
    // refusals.
    msg().limpiar();
    ASSERT_TRUE(billing::abrir_con_objeto(QStringLiteral("frm_additemegreso"), linea));
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("Seleccione concepto"), QStringLiteral("Ingrese Monto de egreso")}));
    EXPECT_EQ(linea.get(QStringLiteral("Proceso")).texto(), QStringLiteral("S"));
    EXPECT_EQ(linea.get(QStringLiteral("Descripcion")).texto(), QStringLiteral("MOVILIDAD"));
    EXPECT_EQ(linea.get(QStringLiteral("Monto")).numero(), dec("4.5"));
}

}  // namespace
