#pragma once
// The payment desk's screens against a small cooperative: a tenant with orders on a rented stall,
// on a stall whose contract ended and on no stall; a member with one assigned stall and two
// orders of taxed lines; a concept flagged both taxed and exempt; a person with nothing; the
// discount concept (ctb01) and IGV 18 %; a receipt type with one series at 117, electronic
// invoice and receipt types, a type without series; the cashier's open session; the
// cooperative's electronic-invoice parameters.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "billing/pantallas.h"
#include "efactura_prueba.h"
#include "cashdesk/pantallas.h"
#include "members/pantallas.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "vouchers/documento.h"
#include "vouchers/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/decimal.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace vouchers::prueba {

class MesaPrueba : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        const char* sentencias[] = {
            "UPDATE prg_parametros SET valor_parametro = '0140' WHERE id_parametro = 'ctb01'",
            "UPDATE prg_parametros SET valor_parametro = '18' WHERE id_parametro = 'set05'",
            // The cooperative as the electronic invoice names it.
            "UPDATE prg_parametros SET valor_parametro = CASE id_parametro"
            " WHEN 'GEN01' THEN '20123456789' WHEN 'GEN02' THEN 'COOPERATIVA DE SERVICIOS MÚLTIPLES MERCADO'"
            " WHEN 'GEN03' THEN 'AV. LOS ÁLAMOS 123' WHEN 'GEN14' THEN 'LIMA' WHEN 'GEN15' THEN 'LIMA'"
            " WHEN 'GEN16' THEN 'ATE' WHEN 'FAC03' THEN 'PEN' WHEN 'FAC07' THEN 'ZZ' WHEN 'FAC15' THEN 'MODDATOS'"
            " ELSE valor_parametro END",
            "INSERT INTO prg_periodo (id_periodo, nomperiodo) VALUES ('202607', 'JULIO 2026'), ('202606', 'JUNIO 2026')",
            "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio) VALUES"
            " ('P0000041', '41111111', '', 'QUISPE', 'MAMANI', 'ANA', 0),"
            " ('P0000042', '42222222', '20555444333', 'FLORES', 'SOTO', 'LUIS', 1),"
            " ('P0000043', '43333333', '', 'ROJAS', 'VEGA', 'EVA', 0)",
            "INSERT INTO gen_puestos (id_puesto, codinterno) VALUES ('PU041', 'A-041'), ('PU042', 'A-042'), ('PU043', 'B-043')",
            "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
            " ('SP00000041', '2025-01-01', 'I', 'P0000041', 'PU041', 1),"
            " ('SP00000042', '2024-01-01', 'I', 'P0000041', 'PU042', 0),"
            " ('SP00000043', '2020-01-01', 'S', 'P0000042', 'PU043', 1)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, estado, afecto_impuesto, exonerado) VALUES"
            " ('0112', 'MANTENIMIENTO MENSUAL', 1, 1, 1, 0), ('0140', 'DESCUENTO', 1, 1, 0, 0),"
            " ('0150', 'VENTA BASES', 1, 1, 0, 0), ('0160', 'ALQUILER', 1, 1, 0, 1), ('0170', 'CONCEPTO MIXTO', 1, 1, 1, 1)",
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo, fecemision, fvencimiento, id_persona,"
            " idpuesto, id_periodo, monto, saldo, glosa) VALUES"
            " ('R000000041', 'I', 'R001', '00000041', '2026-07-01', '2026-07-15', 'P0000041', 'PU041', '202607', 35, 25, 'ALQUILER JULIO'),"
            " ('R000000042', 'I', 'R001', '00000042', '2026-06-01', '1900-01-01', 'P0000041', 'PU042', '202606', 15, 15, 'CONTRATO'),"
            " ('R000000043', 'I', 'R001', '00000043', '2026-05-01', '2026-05-10', 'P0000041', '', '', 8, 0, 'VARIOS'),"
            " ('R000000044', 'I', 'R001', '00000044', '2026-07-02', '2026-07-20', 'P0000042', 'PU043', '202607', 235.40, 235.40, 'JULIO'),"
            " ('R000000045', 'I', 'R001', '00000045', '2026-06-02', '2026-06-20', 'P0000042', 'PU043', '202606', 100, 100, 'JUNIO')",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
            " ('D000000411', 'R000000041', '0112', 20, 20, '202607'), ('D000000412', 'R000000041', '0150', 15, 5, ''),"
            " ('D000000413', 'R000000041', '0150', 0, 0, ''), ('D000000421', 'R000000042', '0160', 10, 10, ''),"
            " ('D000000422', 'R000000042', '0170', 5, 5, ''),"
            " ('D000000431', 'R000000043', '0150', 8, 0, ''),"
            " ('D000000441', 'R000000044', '0112', 200, 200, '202607'), ('D000000442', 'R000000044', '0112', 35.40, 35.40, ''),"
            " ('D000000451', 'R000000045', '0150', 100, 100, '')",
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat, obliga_ruc, envsunat,"
            " valor_inverso) VALUES ('003', 'RECIBO DE CAJA', 1, 1, 1, 'XX', 0, 0, 0),"
            " ('001', 'FACTURA ELECTRONICA', 1, 1, 1, '01', 1, 1, 0), ('002', 'BOLETA ELECTRONICA', 1, 1, 1, '03', 0, 1, 0),"
            " ('007', 'NOTA DE CREDITO', 1, 1, 1, '07', 0, 1, 1), ('004', 'TICKET INTERNO', 1, 1, 1, 'XX', 0, 0, 0)",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES"
            " ('011', '003', 'R011', 117, 1), ('021', '001', 'F001', 41, 1), ('031', '002', 'B001', 9, 1),"
            " ('032', '002', 'B002', 5, 1), ('071', '007', 'FC01', 2, 1)",
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('001', 'CAJA PRINCIPAL', 1)",
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado) VALUES"
            " ('C000000041', '001', '2026-07-27', 'US001', 1)",
        };
        conexion::Ambito a;
        ASSERT_TRUE(a);
        // Every suite of the program shares the cooperative: an earlier suite's seed is kept.
        const auto ya = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT COUNT(*) FROM gen_personas WHERE id_persona = 'P0000041'"));
        if (ya && !ya->vacio() && ya->valor(0, 0).entero() > 0) return;
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << s << "\n" << guion->textos().join(u'\n').toStdString();
        // The service password is stored scrambled, as the parameter editor stores it.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = 'FAC16'"),
                                      {zv::Valor(procedimientos::sistema().encriptar(QStringLiteral("clave:Sol1")))});
    }

    void SetUp() override {
        PruebaBD::SetUp();
        auto& p = *zv::ctx().oparametros;
        p.set(QStringLiteral("ctb01"), zv::Valor("0140"));
        p.set(QStringLiteral("set05"), zv::Valor(zv::Decimal(18)));
        p.set(QStringLiteral("gen01"), zv::Valor("20100000001"));
        usuario(1);
        ui::registrar_pantallas();
        members::registrar_pantallas();
        billing::registrar_pantallas();
        cashdesk::registrar_pantallas();
        vouchers::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        previo = ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(previo); }

    // The logged-in cashier US001, with or without the right to delete an unpaid line.
    static void usuario(int cja02) {
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), zv::Valor("US001"));
        u->set(QStringLiteral("cja02"), zv::Valor(cja02));
        zv::ctx().ouser = u;
    }

    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    static QString texto(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        return leer(sql, valores).texto();
    }
    // An order's amount and balance and each of its lines' "id:amount:balance", in key order.
    static QString orden(const QString& id) {
        return texto("SELECT CONCAT(CAST(c.monto AS DECIMAL(12,2)), '/', CAST(c.saldo AS DECIMAL(12,2)), ' ',"
                     " IFNULL((SELECT GROUP_CONCAT(CONCAT(d.id_registro, ':', CAST(d.monto AS DECIMAL(12,2)), ':',"
                     " CAST(d.saldo AS DECIMAL(12,2))) ORDER BY d.id_registro) FROM cja_recibo_det d"
                     " WHERE d.id_cabecera = c.id_registro), '')) FROM cja_recibo_cab c WHERE c.id_registro = ?",
                     {zv::Valor(id)});
    }
    // Whether every order's header equals the sum of its lines.
    static int cabeceras_descuadradas() {
        return static_cast<int>(leer("SELECT COUNT(*) FROM cja_recibo_cab c WHERE c.monto <> IFNULL((SELECT SUM(d.monto)"
                                     " FROM cja_recibo_det d WHERE d.id_cabecera = c.id_registro), 0) OR c.saldo <>"
                                     " IFNULL((SELECT SUM(d.saldo) FROM cja_recibo_det d WHERE d.id_cabecera = c.id_registro), 0)")
                                    .entero());
    }

    // A line of a voucher issued by emitir_prueba: its concept, description, total (all of it
    // unaffected) and the fund, session and movement date it names (none by default).
    struct LineaPrueba {
        const char* concepto;
        const char* total;
        const char* descripcion = "LINEA";
        const char* caja = "";
        const char* control = "";
        QDate fecmovcj = QDate(1900, 1, 1);
    };
    // A receipt voucher of P0000041 in cash on 20/07/2026, total the sum of its lines, issued
    // through the one-call issue after the header values given: the new id, empty on a refusal.
    static QString emitir_prueba(std::initializer_list<std::pair<const char*, zv::Valor>> cabecera,
                                 const std::vector<LineaPrueba>& lineas) {
        vouchers::Documento doc;
        doc.oCabecera = entidades::aaaentidadesaaa(QStringLiteral("ctb_docemitidos_cab"));
        zv::Decimal total;
        for (const LineaPrueba& l : lineas) total += *zv::Decimal::desde_texto(QString::fromLatin1(l.total));
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, zv::Valor>>{
                 {"tipo_documento", zv::Valor("I")}, {"id_doctrib", zv::Valor("003")}, {"id_serie", zv::Valor("011")},
                 {"serie", zv::Valor("R011")}, {"fec_emision", zv::Valor(QDate(2026, 7, 20))},
                 {"id_persona", zv::Valor("P0000041")}, {"numdni", zv::Valor("41111111")},
                 {"razsocial", zv::Valor("QUISPE MAMANI ANA")}, {"id_user_genera", zv::Valor("US001")},
                 {"estado", zv::Valor(1)}, {"fpago", zv::Valor("CT0")}, {"total", zv::Valor(total)},
                 {"total_inafecto", zv::Valor(total)}})
            doc.oCabecera.set(QString::fromLatin1(c), v);
        for (const auto& [c, v] : cabecera) doc.oCabecera.set(QString::fromLatin1(c), v);
        for (const LineaPrueba& l : lineas) {
            const zv::Decimal m = *zv::Decimal::desde_texto(QString::fromLatin1(l.total));
            entidades::aaaentidadesaaa d(QStringLiteral("ctb_docemitidos_det"));
            for (const auto& [c, v] : std::initializer_list<std::pair<const char*, zv::Valor>>{
                     {"id_detorden", zv::Valor("XXXXXXXXXX")}, {"id_concepto", zv::Valor(l.concepto)},
                     {"desc_concepto", zv::Valor(l.descripcion)}, {"adicional_concepto", zv::Valor("JULIO")},
                     {"total", zv::Valor(m)}, {"inafecto", zv::Valor(m)}, {"estado", zv::Valor(1)}, {"id_caja", zv::Valor(l.caja)},
                     {"id_control", zv::Valor(l.control)}, {"fecmovcj", zv::Valor(l.fecmovcj)}})
                d.set(QString::fromLatin1(c), v);
            doc.agregar(d);
        }
        const auto r = datos::DocEmitir().registrar_comprobante(doc);
        EXPECT_TRUE(r && !r->vacio() && r->valor(0, 0).entero() == 1) << (r ? r->valor(0, 1).texto().toStdString() : "");
        return r && !r->vacio() && r->valor(0, 0).entero() == 1 ? r->valor(0, 1).texto() : QString();
    }
    // With the variable set to a file name, a picture of the screen as it stands (looked at under Xvfb).
    static void capturar(QWidget& w, const char* variable) {
        const QString ruta = qEnvironmentVariable(variable);
        if (ruta.isEmpty()) return;
        w.show();
        QCoreApplication::processEvents();
        w.grab().save(ruta);
    }
    static bool sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a && gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) >= 0;
    }

    std::shared_ptr<ui::GuionPantallas> guion, previo;
};

}  // namespace vouchers::prueba
