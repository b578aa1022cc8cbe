// The lease documents read back: the current text after the template's letterhead with the
// contract's values, the renewal's guarantee clause, the older text's fixed file name replaced on
// a rerun, and a missing template or an unknown contract leaving no file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "contracts/contratos.h"
#include "contratos_prueba.h"
#include "plataforma/documentos.h"
#include "plataforma/shell.h"

namespace {

// Works in a temporary program folder holding copies of the two templates, so a test can delete a
// template and its output never lands in the real folder. The launcher is replaced by one that
// records its arguments, so no document is really opened.
class DocumentosContrato : public contracts::prueba::BasePantallas {
protected:
    void SetUp() override {
        BasePantallas::SetUp();
        ASSERT_TRUE(programa.isValid());
        // Kept before the context is pointed elsewhere: it is the source of the template copies
        // and the value TearDown puts back.
        repo_ = zv::ctx().carpeta_programa;
        ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Plantillas"))));
        for (const char* p : {"PltContrato.docx", "PltContrato.doc"})
            ASSERT_TRUE(QFile::copy(repo_ + QStringLiteral("/Plantillas/") + QLatin1String(p),
                                    programa.filePath(QStringLiteral("Plantillas/") + QLatin1String(p))));
        zv::ctx().carpeta_programa = programa.path();
        // Answers true, as if the program had started, and keeps the previous launcher for
        // TearDown.
        previo_ = shell::instalar_lanzador([this](const QString&, const QStringList& args) {
            abiertos << args;
            return true;
        });
        // The values are chosen to be recognisable in the text. 7 March to 6 December is exactly
        // nine months, the cents force the 75/100 and 50/100 wording, and the signing date, 2
        // March, differs from the start.
        datos::contrato k;
        k.id_persona = QStringLiteral("87654321");
        k.direccion = QStringLiteral("JR. AMAZONAS 450");
        k.id_puesto = QStringLiteral("00002");
        k.usolocal = QStringLiteral("VENTA DE ABARROTES");
        k.fecinicio = QDate(2026, 3, 7);
        k.fecfin = QDate(2026, 12, 6);
        k.monto_mensual = *zv::Decimal::desde_texto(QStringLiteral("1180.75"));
        k.monto_garantia = *zv::Decimal::desde_texto(QStringLiteral("2361.50"));
        k.fec_generacion = QDate(2026, 3, 2);
        auto r = datos::Contratos().generar_contrato(k);
        ASSERT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
        id_ = r->valor(0, "idcontrato").texto();
    }
    // The recording launcher captures this fixture, so it must be gone before the fixture is
    // destroyed; the program folder goes back before the temporary one is deleted.
    void TearDown() override {
        shell::instalar_lanzador(previo_);
        zv::ctx().carpeta_programa = repo_;
        BasePantallas::TearDown();
    }
    // A folder not created yet gives an empty list, which is what the tests for no output rely on.
    // The pattern covers the whole name, so *.doc does not pick up a .docx.
    QStringList salidas(const char* filtro) const {
        return QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({QString::fromLatin1(filtro)}, QDir::Files);
    }
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value;
    // after a failed open the texts compared later will not match.
    QString leer_documento(const QString& archivo) const {
        documentos::Docx d;
        EXPECT_TRUE(d.abrir(programa.filePath(QStringLiteral("OutFile/") + archivo)));
        return d.texto();
    }
    QTemporaryDir programa;
    QString repo_, id_;
    QStringList abiertos;
    shell::Lanzador previo_;
};

TEST_F(DocumentosContrato, TextoActualTrasElMembreteConLosDatosDelContrato) {
    ASSERT_TRUE(datos::Contratos().generar_contrato_nuevo(id_));
    ASSERT_EQ(salidas("Ct*.docx").size(), 1);
    const QString t = leer_documento(salidas("Ct*.docx").first());
    const qsizetype membrete = t.indexOf(QStringLiteral("COOPERATIVA DE SERVICIOS MÚLTIPLES DEL MERCADO"));
    // The letterhead must be the very first text, at position 0. That also makes the comparison
    // below strict: a missing value gives -1 and fails like one placed before the letterhead.
    ASSERT_EQ(membrete, 0);
    // Day 07 comes from the start date and 02 de marzo from the signing date, so swapping the two
    // dates would be noticed. The amounts are checked in figures and in words.
    for (const char* v : {"(NUEVE) meses", "el día 07 de cada mes", "S/ 1180.75 (MIL CIENTO OCHENTA CON 75/100 SOLES)",
                          "07 de marzo del 2026", "S/ 2361.50 (DOS MIL TRESCIENTOS SESENTA Y UN CON 50/100 SOLES)",
                          "QUISPE MAMANI ROSA", "DNI: 87654321", "el 02 de marzo del 2026."}) {
        EXPECT_GT(t.indexOf(QString::fromUtf8(v)), membrete) << v;
    }
    // The increase belongs to the renewal's clause and must not show in a new contract.
    EXPECT_FALSE(t.contains(QStringLiteral("se incrementa")));
    EXPECT_EQ(abiertos.size(), 1);
    // A new file every run.
    ASSERT_TRUE(datos::Contratos().generar_contrato_nuevo(id_));
    // The second run adds a file beside the first, unlike the older text, which reuses one name
    // per contract.
    EXPECT_EQ(salidas("Ct*.docx").size(), 2);
}

// Turns the registered contract into a renewal directly in the table, then compares the two
// writers on the same row.
TEST_F(DocumentosContrato, UnaRenovacionMuestraLaGarantiaYSuAumento) {
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE gen_contratos_cabecera SET tipo_contrato = 'R', ajuste_garantia = 60"
                                       " WHERE id_contrato = ?"),
                        {id_}),
              1);
    const QString aumento = QStringLiteral("se incrementa en S/ 60.00 (SESENTA CON 00/100 SOLES)");
    ASSERT_TRUE(datos::Contratos().generar_contrato_nuevo(id_));
    const QString t = leer_documento(salidas("Ct*.docx").first());
    // The guarantee and its increase are stated apart: 2361.50 stays as it is and 60.00 goes in
    // its own phrase, not as a sum of 2421.50.
    EXPECT_TRUE(t.contains(QStringLiteral("la suma de S/ 2361.50 (DOS MIL TRESCIENTOS SESENTA Y UN CON 50/100 SOLES)")));
    EXPECT_TRUE(t.contains(aumento));
    EXPECT_FALSE(t.contains(QStringLiteral("entrega en garantía")));
    // The writer no screen calls keeps the new contract's clause.
    ASSERT_TRUE(QFile::remove(programa.filePath(QStringLiteral("OutFile/") + salidas("Ct*.docx").first())));
    // The earlier document has been removed, so the first name found below can only be the one
    // this call writes.
    ASSERT_TRUE(datos::Contratos().generar_contrato_renovado(id_));
    const QString n = leer_documento(salidas("Ct*.docx").first());
    EXPECT_FALSE(n.contains(aumento));
    EXPECT_TRUE(n.contains(QStringLiteral("entrega en garantía")));
}

TEST_F(DocumentosContrato, TextoAnteriorEnUnArchivoPorContratoReemplazado) {
    // The seed leaves the counter at 456 and this is the next number. The file names and titles
    // below are written out in full and depend on it.
    ASSERT_EQ(id_, QStringLiteral("0000000457"));
    ASSERT_TRUE(datos::Contratos().generar_archivo_contrato(id_));
    // The name is ct, the year and the last four digits of the id: 2026 and 0457 give
    // ct20260457.doc.
    EXPECT_EQ(salidas("*.doc"), QStringList{QStringLiteral("ct20260457.doc")});
    QString t = leer_documento(QStringLiteral("ct20260457.doc"));
    EXPECT_GT(t.indexOf(QStringLiteral("CONTRATO DE ARRENDAMIENTO: 2026-0457")), 0);
    for (const char* v : {"9 (NUEVE) meses", "S/ 1180.75 (MIL CIENTO OCHENTA CON 75/100 SOLES)", "el puesto B-02",
                          "CANT. AMBIENTES: 01 (UN)", "DNI N° 87654321"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v;
    // Changes a value that is printed, so the second run can be told from the first by its content
    // and not just by the file's name.
    sentencia(QStringLiteral("UPDATE gen_contratos_cabecera SET direc_persona = 'AV. GRAU 77' WHERE id_contrato = ?"), {id_});
    ASSERT_TRUE(datos::Contratos().generar_archivo_contrato(id_));
    EXPECT_EQ(salidas("*.doc"), QStringList{QStringLiteral("ct20260457.doc")});
    t = leer_documento(QStringLiteral("ct20260457.doc"));
    EXPECT_TRUE(t.contains(QStringLiteral("AV. GRAU 77")));
    EXPECT_FALSE(t.contains(QStringLiteral("JR. AMAZONAS 450")));
    // A single title shows the file was written anew; text appended to the old document would give
    // two.
    EXPECT_EQ(t.count(QStringLiteral("CONTRATO DE ARRENDAMIENTO: 2026-0457")), 1);
    // One launch for each of the two runs.
    EXPECT_EQ(abiertos.size(), 2);
}

TEST_F(DocumentosContrato, SinPlantillaOContratoNoHayArchivo) {
    struct Caso {
        const char* plantilla;  // removed first; nullptr: none
        QString contrato;
        // A pointer to the writer under test, so both documents go through the same checks.
        bool (datos::Contratos::*escritor)(const QString&) const;
        const char* mensaje;
    };
    // The order counts: the first two cases each delete a template, and the last two put both
    // back, leaving the unknown contract as the one reason to fail.
    const std::vector<Caso> casos = {
        {"PltContrato.docx", id_, &datos::Contratos::generar_contrato_nuevo, "La plantilla no existe"},
        {"PltContrato.doc", id_, &datos::Contratos::generar_archivo_contrato, "La plantilla no existe"},
        {nullptr, QStringLiteral("0000009999"), &datos::Contratos::generar_contrato_nuevo,
         "No se encontró el contrato 0000009999"},
        {nullptr, QStringLiteral("0000009999"), &datos::Contratos::generar_archivo_contrato,
         "No se encontró el contrato 0000009999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        if (c.plantilla) {
            ASSERT_TRUE(QFile::remove(programa.filePath(QStringLiteral("Plantillas/") + QLatin1String(c.plantilla))));
        } else {
            // The result of the copy is not checked because QFile::copy refuses to overwrite: in
            // the last case both templates are already in place and it returns false.
            for (const char* p : {"PltContrato.docx", "PltContrato.doc"})
                QFile::copy(repo_ + QStringLiteral("/Plantillas/") + QLatin1String(p),
                            programa.filePath(QStringLiteral("Plantillas/") + QLatin1String(p)));
        }
        msg().limpiar();
        EXPECT_FALSE((datos::Contratos().*c.escritor)(c.contrato));
        // Compares the whole list, so the failure must give this one message and no other.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        // Looks for files of any name: a half-written document would count as well.
        EXPECT_TRUE(salidas("*").isEmpty());
    }
    EXPECT_TRUE(abiertos.isEmpty());
}

}  // namespace
