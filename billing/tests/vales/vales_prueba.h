#pragma once
// The test database of the older vouchers and expenses, seeded once per program: a person without
// a tax number (S0000041) and a company with one (S0000042); issued types 03 BOLETA (taxed, DNI
// required), 01 FACTURA (taxed, RUC required) and RI RECIBO DE INGRESO (untaxed, neither, two series),
// the others one series each, and a type without series; received types FC (taxed) and RH (untaxed); an
// expense receipt series E01 at 5; income concepts 0005 (taxed) and 0009, expense concepts 0050 and
// 0051; the fund F01 at 1,000.00 with U0001's open session and F02 without one; orders:
// O000000001 (40.00 and 20.00, S0000041), O000000002 (three lines of 10.00, 15.00, 25.00),
// O000000003 (S0000042: taxed 30.00 and 20.00 on FACTURA, 15.00 on BOLETA) and O000000004 (12.00).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/decimal.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/registro.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace billing::prueba {

inline zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }

inline void sembrar(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino, id_estado) VALUES"
        " ('S0000041', '41414141', '', 'QUISPE', 'MAMANI', 'ROSA', 1, 0, '01'),"
        " ('S0000042', '42424242', '20424242421', 'COMERCIAL', 'ANDINA', 'SAC', 1, 0, '01')",
        "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, recepcion, afecto_igv, estado, doc_requerido, cod_sunat)"
        " VALUES ('03', 'BOLETA DE VENTA', 1, 0, 1, 1, 'D', '03'), ('01', 'FACTURA', 1, 0, 1, 1, 'R', '01'),"
        " ('RI', 'RECIBO DE INGRESO', 1, 0, 0, 1, '', 'XX'), ('NS', 'NOTA SIN SERIE', 1, 0, 0, 1, '', 'XX'),"
        " ('FC', 'FACTURA DE COMPRA', 0, 1, 1, 1, '', '01'), ('RH', 'RECIBO POR HONORARIOS', 0, 1, 0, 1, '', '02')",
        "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES"
        " ('S03', '03', 'B001', 10, 1), ('S01', '01', 'F001', 20, 1), ('SRI', 'RI', 'R001', 0, 1), ('SR2', 'RI', 'R002', 0, 1)",
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('E01', 'E001', 5, 'E', 1),"
        " ('I01', 'I001', 0, 'I', 1)",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado,"
        " afecto_impuesto) VALUES ('0005', 'CONSUMO ELECTRICO', 'LUZ', 'M', 1, 0, 1, 1),"
        " ('0009', 'APORTACION DE SOCIO', 'APORTE', 'F', 1, 0, 1, 0), ('0050', 'UTILES DE OFICINA', 'UTILES', 'M', 0, 1, 1, 0),"
        " ('0051', 'MOVILIDAD', 'MOVIL', 'M', 0, 1, 1, 0)",
        "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, saldo_actual, estado) VALUES"
        " ('F01', 'CAJA CENTRAL', 1000, 1), ('F02', 'CAJA CHICA', 500, 1)",
        "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura, id_usuario, estado)"
        " VALUES ('C000000001', 'F01', '2026-07-27', '08:00', 1000, 'U0001', 1)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,"
        " ruc, id_periodo, monto, saldo) VALUES"
        " ('O000000001', 'I', 'I01', 'I001', '00000001', '2026-06-05', 'S0000041', '41414141', '', '202606', 60, 60),"
        " ('O000000002', 'I', 'I01', 'I001', '00000002', '2026-06-05', 'S0000041', '41414141', '', '202606', 50, 50),"
        " ('O000000003', 'I', 'I01', 'I001', '00000003', '2026-07-01', 'S0000042', '42424242', '20424242421', '202607', 65, 65),"
        " ('O000000004', 'I', 'I01', 'I001', '00000004', '2026-07-01', 'S0000041', '41414141', '', '202607', 12, 12)",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_medluz) VALUES"
        " ('L000000011', 'O000000001', '0009', 40, 40, '202605', ''), ('L000000012', 'O000000001', '0005', 20, 20, '202606', 'M000000001'),"
        " ('L000000021', 'O000000002', '0009', 10, 10, '202606', ''), ('L000000022', 'O000000002', '0009', 15, 15, '202606', ''),"
        " ('L000000023', 'O000000002', '0009', 25, 25, '202606', ''),"
        " ('L000000031', 'O000000003', '0005', 30, 30, '202607', ''), ('L000000032', 'O000000003', '0005', 20, 20, '202607', ''),"
        " ('L000000033', 'O000000003', '0009', 15, 15, '202607', ''), ('L000000041', 'O000000004', '0009', 12, 12, '202607', '')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

class BaseVales : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        zv::ctx().ouser = u;
        for (const auto& [p, v] : {std::pair{"set05", "18"}, {"set01", "2"}, {"cja34", "F01"}})
            zv::ctx().oparametros->set(QString::fromLatin1(p), zv::Valor(v));
    }
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    static QString texto(const char* sql, const std::vector<zv::Valor>& valores = {}) {
        return leer(QString::fromUtf8(sql), valores).texto();
    }
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    static long long contar(const char* sql) { return leer(QString::fromUtf8(sql)).entero(); }
    static QString fondo(const char* id) {
        return leer(QStringLiteral("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = ?"), {QString::fromLatin1(id)})
            .numero()
            .texto(2);
    }
    // Rows of the tables an issue writes, to see that a refusal wrote nothing.
    static long long escritos() {
        return contar("SELECT (SELECT COUNT(*) FROM ctb_doctrib_emite_cab) + (SELECT COUNT(*) FROM ctb_doctrib_emite_det)"
                      " + (SELECT COUNT(*) FROM ctb_doctrib_recibe_cab) + (SELECT COUNT(*) FROM cja_recibo_cab WHERE tipo_recibo = 'E')");
    }
    // A trigger refusing the insert of a voucher line of `concepto`, dropped when the case ends.
    struct FalloForzado {
        explicit FalloForzado(const char* tabla, const char* concepto) {
            sentencia(QStringLiteral("DROP TRIGGER IF EXISTS zp_falla_vale"));
            EXPECT_GE(sentencia(QStringLiteral("CREATE TRIGGER zp_falla_vale BEFORE INSERT ON %1 FOR EACH ROW BEGIN IF "
                                               "NEW.id_concepto = '%2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                               "'falla de prueba'; END IF; END")
                                    .arg(QLatin1String(tabla), QLatin1String(concepto))),
                      0);
        }
        ~FalloForzado() { sentencia(QStringLiteral("DROP TRIGGER IF EXISTS zp_falla_vale")); }
    };
};

// The screens of these tests and of the libraries they open, the modal screens answered from a
// script and the two prints recorded instead of run.
class PantallasVales : public BaseVales {
protected:
    void SetUp() override;
    void TearDown() override { ui::instalar_guion_pantallas(previo); }
    std::shared_ptr<ui::GuionPantallas> guion, previo;
    QStringList impresiones;  // "program(arguments)"
};

// A line dialog's concept box left with what was typed: what it then holds, the description and
// the messages shown. Both line dialogs have the box, its leaving step and the description.
struct CasoConcepto {
    const char* escrito;
    const char* queda;
    const char* descripcion;
    QStringList mensajes;
};
template <class Dialogo>
void probar_concepto(const std::vector<CasoConcepto>& casos, zv::MensajesGuion& msg) {
    for (const CasoConcepto& k : casos) {
        SCOPED_TRACE(k.escrito);
        msg.limpiar();
        Dialogo d;
        ASSERT_TRUE(d.init({}));
        d.txtidconcepto->setText(QString::fromLatin1(k.escrito));
        d.salir_concepto();
        EXPECT_EQ(d.txtidconcepto->text(), QString::fromLatin1(k.queda));
        EXPECT_EQ(d.txtdescripcion->text(), QString::fromLatin1(k.descripcion));
        EXPECT_EQ(msg.textos(), k.mensajes);
    }
}

}  // namespace billing::prueba
