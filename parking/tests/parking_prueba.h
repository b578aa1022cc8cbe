#pragma once
// The parking lot of the tests: two attendants, three vehicle types (the van has no day tariff),
// vehicles paying cash and on credit, and a sheet of 10/06/2026 with one line; in the older model
// a daily sheet 00000010 of 10/06/2026 and a period sheet 00000011; the workstation's
// clock stands at 10/06/2026 09:40 and the user is US001.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <variant>

#include "parking/pantallas.h"
#include "plataforma/shell.h"
#include "prueba.h"
#include "prueba_servicios.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace parking::prueba {

using Respuesta = zv::prueba::RespuestaServicio;
using zv::prueba::CasoServicio;
using zv::prueba::correr_casos;

inline const QDateTime kReloj(QDate(2026, 6, 10), QTime(9, 40, 12));

class BaseCochera : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        conexion::Ambito a;
        ASSERT_TRUE(a);
        const char* sentencias[] = {
            "INSERT INTO gen_cargos VALUES ('009', 'VIGILANTE', 1)",
            "INSERT INTO gen_personal VALUES ('40000001', 'HUAMAN', 'SOTO', 'PEDRO', '009', 1, '', 0),"
            " ('40000002', 'ALVA', 'RIOS', 'LUIS', '009', 1, '', 0)",
            "INSERT INTO chc_tipoautos VALUES ('001', 'AUTO', 5.00, 3.00, 1), ('002', 'CAMIONETA', 8.00, 0.00, 1),"
            " ('003', 'MOTO', 2.50, 1.50, 0)",
            "INSERT INTO chc_vehiculos VALUES ('0000A1', '001', 'ROJO', 'ANA PAZ', 'CT', 1),"
            " ('0000B2', '002', 'AZUL', 'JUAN RIOS', 'CR', 1), ('0000C3', '003', 'NEGRO', 'LUZ VERA', 'CT', 1)",
            "INSERT INTO prg_periodo VALUES ('202606', 'JUNIO - 2026', '2026-06-30')",
            "INSERT INTO chc_cochera_cabecera VALUES ('00000001', '2026-06-10', '40000001', 1),"
            " ('00000002', '2026-05-20', '40000002', 2)",
            "INSERT INTO chc_cochera_detalle VALUES ('C000000001', '00000001', '0000C3', 2.50, 'N', 'CT', '0000000000',"
            " 'US001', '2026-06-10', '08:00', '2026-06-10', '0000C320260610N'),"
            " ('C000000002', '00000002', '0000A1', 5.00, 'N', 'CT', '0000000000', 'US001', '2026-05-20', '07:00',"
            " '2026-05-20', '0000A120260520N'),"
            " ('C000000003', '00000002', '0000B2', 8.00, 'N', 'CR', 'D000000099', 'US001', '2026-05-20', '07:05',"
            " '2026-05-20', '0000B220260520N')",
            "UPDATE prg_tablas SET Valor_Indice = 10 WHERE Id_Tabla = 'COC01'",
            // The older model: a daily sheet (a plate at night and by day, a billed credit line)
            // and a period sheet; the motorbike type is out of use.
            "INSERT INTO proc_tipovehiculos VALUES ('001', 'AUTO', 4.00, 2.50, 1), ('002', 'CAMIONETA', 6.00, 0.00, 1),"
            " ('003', 'MOTO', 2.00, 1.00, 0)",
            "INSERT INTO proc_registro_cochera VALUES"
            " ('R000000001', '00000010', '2026-06-10', 'ABC123', 'N', '001', 'ROJO', 'ANA PAZ', 'CT', 4.00, '40000001',"
            " '0000000000', 'D'),"
            " ('R000000002', '00000010', '2026-06-10', 'ABC123', 'D', '001', 'ROJO', 'ANA PAZ', 'CT', 2.50, '40000001',"
            " '0000000000', 'D'),"
            " ('R000000003', '00000010', '2026-06-10', 'BBB222', 'N', '002', 'AZUL', 'JUAN RIOS', 'CR', 6.00, '40000001',"
            " 'D000000099', 'D'),"
            " ('R000000004', '00000011', '2026-06-01', 'ABC123', 'N', '001', 'GRIS', 'ANA PAZ', 'CR', 4.00, 'XXXXXXXX',"
            " '0000000000', 'P'),"
            " ('R000000005', '00000011', '2026-06-03', 'CCC333', 'D', '003', 'NEGRO', 'LUZ VERA', 'CT', 1.00, 'XXXXXXXX',"
            " '0000000000', 'P')",
            "UPDATE prg_tablas SET Valor_Indice = 5 WHERE Id_Tabla = 'PRC01'",
            "UPDATE prg_tablas SET Valor_Indice = 3 WHERE Id_Tabla = 'PRC02'",
        };
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
    void SetUp() override {
        PruebaBD::SetUp();
        zv::ctx().reloj_estacion = [] { return kReloj; };
        auto usuario = std::make_shared<zv::Registro>();
        usuario->set(QStringLiteral("id_usuario"), zv::Valor(QStringLiteral("US001")));
        zv::ctx().ouser = usuario;
        parking::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // A record of a table with the given values, the others at their initial values.
    static zv::Registro registro(const QString& tabla, const std::vector<std::pair<QString, zv::Valor>>& valores) {
        entidades::aaaentidadesaaa r(tabla);
        for (const auto& [k, v] : valores) r.set(k, v);
        return r;
    }
    // The first value of the first row of a literal query, or null.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    // The lines of a plate as "shift amount key document", by key.
    static QStringList lineas(const QString& placa) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(),
            QStringLiteral("SELECT tipo_estadia, importe, idbusca, id_comprobante, horregistro FROM chc_cochera_detalle"
                           " WHERE placa = ? ORDER BY idbusca"),
            {placa});
        QStringList r;
        for (int f = 0; c && f < c->num_filas(); ++f)
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(c->valor(f, 0).texto(), c->valor(f, 1).numero().texto(2), c->valor(f, 2).texto(),
                          c->valor(f, 3).texto(), c->valor(f, 4).texto());
        return r;
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

// Screens that export: the program's folder is a temporary one holding the sheet template, and
// the spreadsheet program is never started.
class BaseExportes : public BaseCochera {
protected:
    void SetUp() override {
        BaseCochera::SetUp();
        repo_ = zv::ctx().carpeta_programa;
        ASSERT_TRUE(QDir().mkpath(programa.filePath("Plantillas")));
        for (const QString& f : QDir(repo_ + "/Plantillas").entryList({"*Cochera*"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(repo_ + "/Plantillas/" + f, programa.filePath("Plantillas/" + f)));
        zv::ctx().carpeta_programa = programa.path();
        lanzador_ = shell::instalar_lanzador([this](const QString&, const QStringList& a) {
            abiertos << a;
            return true;
        });
    }
    void TearDown() override {
        shell::instalar_lanzador(lanzador_);
        zv::ctx().carpeta_programa = repo_;
        BaseCochera::TearDown();
    }
    // The exports in OutFile/.
    QStringList exportados() const { return QDir(programa.filePath("OutFile")).entryList({"MvCj*"}, QDir::Files); }
    QTemporaryDir programa;
    QStringList abiertos;

private:
    QString repo_;
    shell::Lanzador lanzador_;
};

}  // namespace parking::prueba
