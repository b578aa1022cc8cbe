#pragma once
// Sales receipts for the daily-summary tests, issued through the real one-call issue: a receipt
// type and its credit-note type (both sent in the daily summary) with their series, and receipts
// of several issue dates, each date kept for one test so the cases do not meet.
#include <QDir>

#include "efactura_prueba.h"
#include "zentavo/registro.h"

namespace einvoice::prueba {

class BaseResumen : public BaseEfactura {
protected:
    static constexpr Tipo kBoleta{"043", "043", "B002"};
    static constexpr Tipo kNotaBoleta{"048", "048", "BC02"};

    // n receipts of that date, 118.00 each to a customer with a DNI.
    static QStringList boletas(const QDate& fecha, int n) {
        QStringList ids;
        const Linea gravada{"MANTENIMIENTO MENSUAL", "AGOSTO 2026", "100.00", "18.00", "0", "0", "118.00", "0112"};
        for (int i = 0; i < n; ++i) ids << emitir("CT0", fecha, "", "QUISPE MAMANI JUAN", {gravada}, "41111111", kBoleta, fecha);
        return ids;
    }

    static inline QStringList hoy, registro, concurrencia, codigos, otra_fecha, ocho, envio, resumen_xml;
    static inline QString factura_registro;

    static void SetUpTestSuite() {
        BaseEfactura::SetUpTestSuite();
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        {
            conexion::Ambito a;
            ASSERT_TRUE(a);
            const char* sentencias[] = {
                "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat, envsunat, credito,"
                " afecto_igv, resumen_diario, valor_inverso) VALUES"
                " ('043', 'BOLETA DE VENTA ELECTRONICA', 1, 1, 1, '03', 1, 0, 1, 1, 0),"
                " ('048', 'NOTA DE CREDITO BOLETA', 1, 1, 1, '07', 1, 0, 1, 1, 1)",
                "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES"
                " ('043', '043', 'B002', 120, 1), ('048', '048', 'BC02', 3, 1)",
            };
            for (const char* s : sentencias) ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)), 0) << s;
        }
        // The workstation's date in the tests: the new-summary screen opens on it.
        const QDate hoy_dia(2026, 7, 27);
        hoy << emitir("CT0", hoy_dia, "", "MERCADO CENTRAL S.A.", {{"ALQUILER DE PUESTO", "", "1000.00", "180.00", "0", "0", "1180.00", "0112"}},
                      "41111111", kBoleta, hoy_dia);
        hoy << boletas(hoy_dia, 2);
        registro = boletas(QDate(2026, 8, 3), 5);
        factura_registro = emitir("CT0", QDate(2026, 8, 3), "20999888777", "COMERCIAL SAN JUAN S.A.C.",
                                  {{"MANTENIMIENTO MENSUAL", "", "100.00", "18.00", "0", "0", "118.00", "0112"}}, "",
                                  kFactura, QDate(2026, 8, 3));
        // The summary's golden text: a taxed receipt, an unaffected one to a customer with no
        // document, a cancelled one and the credit note that cancelled it.
        const QDate dia(2026, 8, 4);
        resumen_xml << boletas(dia, 1);
        resumen_xml << emitir("CT0", dia, "", "VENTA EN MOSTRADOR", {{"VENTA DE BASES", "", "0", "0", "0", "25.50", "25.50", "0150"}}, "",
                              kBoleta, dia);
        const QString anulada = boletas(dia, 1).value(0);
        resumen_xml << anulada << nota_de(anulada, "ERROR EN EL COBRO", kNotaBoleta, false, dia);
        concurrencia = boletas(QDate(2026, 8, 11), 4);
        codigos = boletas(QDate(2026, 8, 6), 4);
        otra_fecha = boletas(QDate(2026, 8, 7), 1);
        ocho = boletas(QDate(2026, 8, 10), 8);
        envio = boletas(QDate(2026, 9, 1), 2);
        for (const QStringList* l : {&hoy, &registro, &concurrencia, &codigos, &otra_fecha, &ocho, &envio, &resumen_xml})
            for (const QString& id : *l) ASSERT_FALSE(id.isEmpty());
        ASSERT_FALSE(factura_registro.isEmpty());
    }

    void SetUp() override {
        BaseEfactura::SetUp();
        auto u = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
        u->set(QStringLiteral("id_usuario"), zv::Valor("US001"));
        zv::ctx().ouser = u;
    }

    // The document's claim, send mark, send date and its stored summary files.
    static QString marca(const QString& id) {
        return consultar(QStringLiteral("SELECT CONCAT(c.id_resumencomp, ' ', c.envio_sunat, ' ', c.fecenvio, ' ',"
                                        " (SELECT COUNT(*) FROM gen_archivos a WHERE a.id_documento = c.id_documento AND a.id_tipo = '04'"
                                        " AND a.descripcion = 'ARCHIVO XML RESUMEN DE COMPROBANTES'))"
                                        " FROM ctb_docemitidos_cab c WHERE c.id_documento = ?"),
                         {zv::Valor(id)})
            .texto();
    }
    // estado, codigo_resumen, resp_sunat of a summary.
    static QString cabecera(const QString& id) {
        return consultar(QStringLiteral("SELECT CONCAT(estado, '|', codigo_resumen, '|', resp_sunat) FROM dalu_resumendiario_cab"
                                        " WHERE id_resumen = ?"),
                         {zv::Valor(id)})
            .texto();
    }
    static int resumenes() {
        return static_cast<int>(consultar(QStringLiteral("SELECT COUNT(*) FROM dalu_resumendiario_cab")).entero());
    }
};

}  // namespace einvoice::prueba
