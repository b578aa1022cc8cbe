/*
 * Fixture and helpers for tests of the accounting statements. A test derived from BaseEstados
 * posts entries with asentar, runs screens whose answers come from guion, and checks results
 * through leer or by turning a captured PDF into text with texto_pdf. The print service and the
 * screen script are installed globally, so setup puts the test's own in place and teardown takes
 * them out again.
 */
#pragma once
// What the statement tests share: entries written through the journal's write step, the print
// capture and the screen answers.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "accounting/escritura_asientos.h"
#include "books/pantallas.h"
#include "plataforma/reportes.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

namespace books::prueba {

// Amounts are decimal texts such as "150.00"; both sides must parse, so the unused one is written
// "0" and not left empty.
struct Movimiento {
    const char* cuenta;
    const char* debe;
    const char* haber;
};

// One entry of the period, dated its first day, as a manual entry is written.
inline void asentar(const QString& periodo, std::initializer_list<Movimiento> movimientos) {
    accounting::CorridaAsientos c;
    c.id_periodo = periodo;
    c.tipo_documento = QStringLiteral("AM");
    c.tipo = QStringLiteral("M");
    c.reemplazo = accounting::CorridaAsientos::Reemplazo::Ninguno;
    // Period 202503 gives 1 March 2025.
    const QDate fecha(periodo.left(4).toInt(), periodo.mid(4, 2).toInt(), 1);
    std::vector<accounting::LineaAsiento> lineas;
    for (const auto& m : movimientos)
        lineas.push_back({QString::fromLatin1(m.cuenta), *zv::Decimal::desde_texto(QString::fromLatin1(m.debe)),
                          *zv::Decimal::desde_texto(QString::fromLatin1(m.haber)), QStringLiteral("XXXXXXXXXX"), fecha,
                          QString(), QString(), QString()});
    // A failed assertion leaves only this function; the calling test goes on, marked as failed.
    ASSERT_TRUE(accounting::escribir_asientos(c, lineas).ok()) << periodo.toStdString();
}

inline QString texto_pdf(const QString& ruta) {
    QProcess p;
    // The final dash sends the text to standard output, where it is read back; if the tool cannot
    // start, the result is an empty string.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints captured to PDF, modal screens answered from a script.
class BaseEstados : public zv::prueba::PruebaBD {
protected:
    void SetUp() override {
        PruebaBD::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        captura = std::make_shared<reportes::ImpresionCaptura>(carpeta.path());
        // The service in use before is kept so that TearDown can put it back.
        previo = reportes::instalar_servicio_impresion(captura);
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
        // Both registrations run before the test body, so scripted screens can be found by key.
        ui::registrar_pantallas();
        books::registrar_pantallas();
    }
    void TearDown() override {
        ui::instalar_guion_pantallas(nullptr);
        reportes::instalar_servicio_impresion(previo);
        reportes::set_impresora_actual(QString());
    }
    // Gives the first column of the first row; a failed query and an empty result both yield a
    // default Valor.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(a.cn(), sql, valores);
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    // Receives the captured PDFs and is deleted with the fixture, so they must be read within the
    // test.
    QTemporaryDir carpeta;
    std::shared_ptr<reportes::ImpresionCaptura> captura;
    std::shared_ptr<reportes::ServicioImpresion> previo;
    std::shared_ptr<ui::GuionPantallas> guion;
};

}  // namespace books::prueba
