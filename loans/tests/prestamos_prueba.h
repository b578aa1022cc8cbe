#pragma once
// The test database of loans and aid, seeded once per test program: members with a year or more of
// membership and contributions, one of 200 days, one in debt, one without an entry date; the cap
// crd01 3,000.00 and the rate crd05 1.5.
#include <QString>

#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace loans::prueba {

class BasePrestamos : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, fecregistro) VALUES"
            " ('S0000001', '11111111', 'PEREZ', 'O''NEIL', 'ANA', 1, '2020-01-01'),"
            " ('S0000002', '22222222', 'ROJAS', 'LUNA', 'JUAN', 1, '2024-11-01'),"
            " ('S0000003', '33333333', 'DIAZ', 'SOTO', 'LUIS', 1, '2019-03-01'),"
            " ('S0000004', '44444444', 'VERA', 'PAZ', 'ROSA', 1, '1900-01-01'),"
            " ('S0000005', '55555555', 'CRUZ', 'RIOS', 'EVA', 1, '2021-06-01')",
            "INSERT INTO gen_liquida_socio (id_socio, monto_acumulado) VALUES"
            " ('S0000001', 5000.00), ('S0000002', 5000.00), ('S0000003', 5000.00), ('S0000004', 650.00),"
            " ('S0000005', 5000.00)",
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_persona, monto, saldo) VALUES"
            " ('0000000900', 'I', 'S0000003', 15.00, 15.00)",
            "UPDATE prg_parametros SET valor_parametro = '3000.00' WHERE id_parametro = 'CRD01'",
            "UPDATE prg_parametros SET valor_parametro = '1.5' WHERE id_parametro = 'CRD05'",
        };
        conexion::Ambito a;
        ASSERT_TRUE(a);
        for (const char* s : sentencias) {
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
        }
    }
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    static std::optional<zv::Cursor> filas(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
    }
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
};

}  // namespace loans::prueba
