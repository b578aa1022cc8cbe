#pragma once
// The payment desk's cooperative plus what the income and expense vouchers need: a credit income
// type that is taxed, a taxed credit invoice, an expense type (the only one), a received
// supplier's invoice subject to detraction and a receipt that is not, expense concepts (taxed,
// unaffected, exempt), a fixed-price income concept, an order whose line of 80.00 was paid 30.00
// before and one whose line of 80.00 names an older-model paying line, the detraction concept
// (ctb04) and a detraction rate of 10 %.
#include "mesa_prueba.h"
#include "ui/cntfecha.h"

namespace vouchers::prueba {

class EgresosPrueba : public MesaPrueba {
protected:
    static void SetUpTestSuite() {
        MesaPrueba::SetUpTestSuite();
        const char* sentencias[] = {
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, egreso, recepcion, estado, cod_sunat,"
            " obliga_ruc, envsunat, valor_inverso, credito, afecto_igv, afecto_detraccion) VALUES"
            " ('012', 'FACTURA AL CREDITO', 1, 1, 0, 0, 1, '01', 1, 1, 0, 1, 1, 0),"
            " ('013', 'RECIBO DE INGRESO', 1, 1, 0, 0, 1, 'XX', 0, 0, 0, 1, 1, 0),"
            " ('014', 'RECIBO DE EGRESO', 1, 0, 1, 0, 1, 'XX', 0, 0, 0, 0, 0, 0),"
            " ('015', 'FACTURA DE PROVEEDOR', 0, 0, 0, 1, 1, '01', 0, 0, 0, 0, 0, 1),"
            " ('016', 'RECIBO DE PROVEEDOR', 0, 0, 0, 1, 1, 'XX', 0, 0, 0, 0, 0, 0)",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES"
            " ('121', '012', 'F121', 10, 1), ('131', '013', 'I131', 0, 1), ('141', '014', 'E141', 0, 1)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, egreso, estado, afecto_impuesto, exonerado, tipo_calculo)"
            " VALUES ('0007', 'ALQUILER DE MESA', 1, 0, 1, 0, 0, 'V'), ('0203', 'CUOTA FIJA', 1, 0, 1, 0, 0, 'F'),"
            " ('0201', 'COMPRA DE MATERIALES', 0, 1, 1, 1, 0, 'V'), ('0202', 'SERVICIO DE TRANSPORTE', 0, 1, 1, 0, 0, 'V'),"
            " ('0204', 'PAGO DE ARBITRIOS', 0, 1, 1, 0, 1, 'V'), ('0205', 'GASTO MIXTO', 0, 1, 1, 1, 1, 'V'),"
            " ('0299', 'PAGO DE DETRACCION', 0, 1, 1, 0, 0, 'V')",
            "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, monto, estado) VALUES ('S000000203', '0203', 12.345, 1)",
            "INSERT INTO ctb_detracciones (id_detraccion, descripcion, porcentaje, estado) VALUES ('019', 'ARRENDAMIENTO', 10, 1)",
            "INSERT INTO prg_parametros (id_parametro, valor_parametro) VALUES ('ctb04', '0299')"
            " ON DUPLICATE KEY UPDATE valor_parametro = '0299'",
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo, fecemision, fvencimiento, id_persona,"
            " idpuesto, id_periodo, monto, saldo, glosa) VALUES"
            " ('R000000061', 'I', 'R001', '00000061', '2026-07-01', '2026-07-15', 'P0000043', 'PU041', '202607', 100, 70, 'VARIOS'),"
            " ('R000000062', 'I', 'R001', '00000062', '2026-07-02', '2026-07-16', 'P0000043', '', '202607', 139, 139, 'CUOTAS')",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_regmovcaja) VALUES"
            " ('D000000611', 'R000000061', '0150', 80, 50, '202607', ''), ('D000000612', 'R000000061', '0112', 20, 20, '202607', ''),"
            " ('D000000621', 'R000000062', '0150', 80, 80, '202607', 'MV00000007'), ('D000000622', 'R000000062', '0007', 59, 59, '', '')",
        };
        conexion::Ambito a;
        ASSERT_TRUE(a);
        const auto ya = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT COUNT(*) FROM ctb_doctributario WHERE id_doctrib = '014'"));
        if (ya && !ya->vacio() && ya->valor(0, 0).entero() > 0) return;
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
    }

    void SetUp() override {
        MesaPrueba::SetUp();
        zv::ctx().oparametros->set(QStringLiteral("ctb04"), zv::Valor("0299"));
        msg().respuesta_por_omision = zv::Respuesta::No;
    }

    // The cashier, with the right to change the issue date when `cja04`.
    static void cajero(int cja04) {
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), zv::Valor("US001"));
        u->set(QStringLiteral("cja04"), zv::Valor(cja04));
        zv::ctx().ouser = u;
    }
    static void poner_fecha(ui::cntfecha* c, const QDate& d) {
        if (d.isValid()) return c->mostrar_fecha(d);
        c->TxtFecha->clear();
        c->salir_fecha();
    }
    static QString contar_documentos() {
        return texto("SELECT CONCAT((SELECT COUNT(*) FROM ctb_docemitidos_cab), '/', (SELECT COUNT(*) FROM ctb_docemitidos_det))");
    }
    // The newest voucher's id.
    static QString ultimo() { return texto("SELECT id_documento FROM ctb_docemitidos_cab ORDER BY id_documento DESC LIMIT 1"); }
    // Columns of a voucher's header, joined by blanks.
    static QString cabecera(const QString& id, const char* columnas) {
        return texto(QStringLiteral("SELECT CONCAT_WS(' ', %1) FROM ctb_docemitidos_cab WHERE id_documento = ?").arg(QLatin1String(columnas)),
                     {zv::Valor(id)});
    }
    // Each line's columns joined by blanks, lines by ";" in id order.
    static QString lineas(const QString& id, const char* columnas) {
        return texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', %1) ORDER BY id_registro SEPARATOR ';')"
                                    " FROM ctb_docemitidos_det WHERE id_documento = ?")
                         .arg(QLatin1String(columnas)),
                     {zv::Valor(id)});
    }
};

}  // namespace vouchers::prueba
