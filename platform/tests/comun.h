#pragma once
// Shared by the platform tests: a throw-away program folder with its own context.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

#include <ostream>

#include "zentavo/valor.h"

// Readable failures for the types the tests compare.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
namespace zv {
inline void PrintTo(const Valor& v, std::ostream* os) {
    static const char* tipos[] = {"nulo", "texto", "numero", "fecha", "fechahora"};
    *os << tipos[static_cast<int>(v.tipo())] << ":" << v.texto().toStdString();
}
}  // namespace zv

namespace prueba_plataforma {

class ConCarpeta : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString ruta(const QString& relativa) const { return carpeta.path() + u'/' + relativa; }
    // Converts a file with LibreOffice (headless, a profile of this test's own) into the folder
    // (the test's "lo" when empty); the converted file's path, or nullopt.
    std::optional<QString> con_libreoffice(const QString& soffice, const QString& archivo, const QString& filtro,
                                           const QString& extension, QString destino = QString()) const;
    zv::MensajesGuion& msg() { return *msg_; }

    QTemporaryDir carpeta;
    std::shared_ptr<zv::MensajesGuion> msg_;
    std::shared_ptr<zv::Contexto> previo_;
};

// Runs a program; its standard output, or nullopt when it can't run or fails.
std::optional<QString> ejecutar(const QString& programa, const QStringList& argumentos, int segundos = 120);
bool hay_programa(const QString& programa);
// LibreOffice's program ("soffice" or "libreoffice"), or empty when it is not installed.
QString libreoffice();

// A test that needs an outside program fails without it: scripts/instalar-paquetes installs them
// from the folders' paquetes.txt, so on CI a missing one is a fault, not a reason to pass.
// ZENTAVO_OMITIR_FALTANTES=1 skips such tests instead, on a machine that can't have the program.
#define REQUIERE_PROGRAMA(hay, nombre)                                                                \
    if (!(hay)) {                                                                                     \
        if (qEnvironmentVariableIntValue("ZENTAVO_OMITIR_FALTANTES")) GTEST_SKIP() << nombre << " no está instalado"; \
        FAIL() << nombre << " no está instalado (scripts/instalar-paquetes; ZENTAVO_OMITIR_FALTANTES=1 lo omite)"; \
    }
// A file's text (UTF-8); empty when it can't be read.
QString leer_texto(const QString& ruta);
// The text of a PDF (pdftotext -layout), or nullopt.
std::optional<QString> texto_pdf(const QString& ruta);
int paginas_pdf(const QString& ruta);

}  // namespace prueba_plataforma
