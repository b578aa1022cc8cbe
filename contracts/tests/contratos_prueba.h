/*
 * Seeds one database per test program and gives the fixtures short ways to read and write it.
 * BaseContratos inserts its rows once, in the suite set-up, and each of its static helpers opens a
 * connection scope for a single call. BasePantallas then loads the parameters, registers the
 * screens and installs a fresh script before each test. The order matters: the seed changes
 * parameter rows, so it has to run before the parameters are loaded.
 */
#pragma once
// The test database of the contracts, seeded once per test program: a tenant and a member, ten
// free stalls and one the member holds, the order series of cja18 and the guarantee and rent
// concepts (cja03, cja04).
#include <QString>

#include "contracts/pantallas.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

// Stays in the global namespace because the test library finds PrintTo through the argument's own
// namespace, and QString lives in the global one; inside contracts::prueba it would not be found.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace contracts::prueba {

class BaseContratos : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        // One flag for all the suites that inherit this function: a second suite in the same
        // program runs the base set-up and returns here, so the rows are not inserted twice.
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // The numbers set here come back in the tests. With the counters at 456 the first contract
        // is 0000000457, and with series S02 at 41 the first order is R002-00000042.
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, sexo, fecnac, socio,"
            " fecregistro, inquilino) VALUES"
            " ('87654321', '87654321', '', 'QUISPE', 'MAMANI', 'ROSA', 'F', '1990-05-05', 0, '2021-01-01', 1),"
            " ('S0000001', '12345678', '10123456781', 'PEREZ', 'O''NEIL', 'ANA', 'F', '1950-03-10', 1, '2020-01-01', 0)",
            "INSERT INTO gen_categoria_puestos VALUES ('001', 'ABARROTES', 1)",
            "INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, estado) VALUES"
            " ('00001', 'B-01', '001', 1), ('00002', 'B-02', '001', 1), ('00003', 'B-03', '001', 1),"
            " ('00004', 'B-04', '001', 1), ('00005', 'B-05', '001', 1), ('00006', 'B-06', '001', 1),"
            " ('00007', 'B-07', '001', 1), ('00008', 'B-08', '001', 1), ('00009', 'B-09', '001', 1),"
            " ('00010', 'B-10', '001', 1), ('00011', 'B-11', '001', 1)",
            "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado)"
            " VALUES ('0000000001', '2020-01-01', 'S', 'S0000001', '00011', 1)",
            "UPDATE prg_tablas SET Valor_Indice = 456 WHERE Id_Tabla IN ('GEN06', 'GEN09', 'GEN10', 'CJA04', 'CJA05')",
            "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES"
            " ('S02', 'R002', 41, 'I', 1), ('S01', 'ORCB', 7, 'I', 1)",
            "UPDATE prg_parametros SET valor_parametro = 'S02' WHERE id_parametro = 'CJA18'",
            "UPDATE prg_parametros SET valor_parametro = '0003' WHERE id_parametro = 'CJA03'",
            "UPDATE prg_parametros SET valor_parametro = '0004' WHERE id_parametro = 'CJA04'",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
            " ('0003', 'GARANTIA DE ALQUILER', 'GARANTIA', 1, 1), ('0004', 'ALQUILER DE PUESTO', 'ALQUILER', 1, 1)",
        };
        conexion::Ambito a;
        ASSERT_TRUE(a);
        for (const char* s : sentencias) {
            // A negative result is a failure. The loop goes on after one, so a single run reports
            // each statement that failed.
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
        }
    }
    // First column of the first row. No connection, a failed query and no rows all give the same
    // empty value; use filas where the difference matters.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    static std::optional<zv::Cursor> filas(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
    }
    // Gives -1 without a connection, otherwise the gateway's own result, which callers compare
    // with 1 when one row must be touched.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
};

// Base of the screen and job tests: the parameters loaded as at start-up, this folder's screens
// registered and modal screens answered by `guion`.
class BasePantallas : public BaseContratos {
protected:
    // A new script for each test, so an answer prepared by one test cannot reach the next.
    void SetUp() override {
        BaseContratos::SetUp();
        ASSERT_TRUE(zv::ctx().oparametros->cargar_parametros());
        contracts::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // The answers are lambdas that capture the test's locals by reference, so the script is taken
    // out before they could be called again.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    std::shared_ptr<ui::GuionPantallas> guion;
};

}  // namespace contracts::prueba
