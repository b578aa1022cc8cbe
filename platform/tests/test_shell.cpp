/*
 * Checks how the shell module opens documents, without starting a real program: the fixture swaps
 * the launcher for one that records the program and its arguments and answers with a value the
 * test picks. The tests then read back the recorded path to inspect the private copy that was
 * handed over, and the message list to see what the user was told. GoogleTest builds a fresh
 * fixture for each test, so the record starts empty and the answer starts as true. The earlier
 * launcher has to go back in before the fixture dies.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "comun.h"
#include "plataforma/shell.h"

using namespace prueba_plataforma;

namespace {

class Shell : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        // The lambda keeps a pointer to this fixture, so it must not stay installed after
        // TearDown; the launcher it displaces is kept for that.
        previo = shell::instalar_lanzador([this](const QString& p, const QStringList& a) {
            lanzados.push_back({p, a});
            return respuesta;
        });
    }
    void TearDown() override {
        shell::instalar_lanzador(previo);
        ConCarpeta::TearDown();
    }
    std::vector<std::pair<QString, QStringList>> lanzados;
    bool respuesta = true;
    shell::Lanzador previo;
};

TEST_F(Shell, SoloTiposDeDocumento) {
    struct Caso {
        const char* nombre;
        bool permitido;
    };
    // The last suffix decides, whatever its case: FOTO.JPG passes and a.pdf.sh is refused. Near
    // relatives differ too, as xlsx passes and xlsm does not, and a name with no suffix or no text
    // is refused.
    const Caso casos[] = {{"factura.pdf", true}, {"FOTO.JPG", true}, {"x.png", true}, {"f.xml", true},
                          {"libro.xlsx", true},  {"c.docx", true},   {"l.txt", true}, {"a.sh", false},
                          {"a.desktop", false},  {"a.exe", false},   {"a.pdf.sh", false}, {"sinextension", false},
                          {"a.html", false},     {"a.xlsm", false},  {"a.doc", true}, {"", false}};
    for (const Caso& c : casos) EXPECT_EQ(shell::extension_permitida(QString::fromUtf8(c.nombre)), c.permitido) << c.nombre;
}

TEST_F(Shell, SeAbreUnaCopiaPrivadaQueNoSeEjecuta) {
    QFile f(ruta("Reporte de caja.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 prueba");
    f.close();
    // The source is made executable first, so that the permission check below proves the copy
    // drops those bits instead of never having had them.
    ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup));
    ASSERT_TRUE(shell::abrir_archivo(ruta("Reporte de caja.pdf")));
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_EQ(lanzados[0].first, QStringLiteral("xdg-open"));
    ASSERT_EQ(lanzados[0].second.size(), 1);
    const QFileInfo copia(lanzados[0].second[0]);
    EXPECT_EQ(copia.absolutePath(), QFileInfo(shell::carpeta_privada()).absoluteFilePath());
    EXPECT_EQ(copia.fileName(), QStringLiteral("Reporte de caja.pdf"));
    // Qt keeps one hex digit each for owner, user, group and others, so 0x7777 takes in every
    // read, write and execute bit. The expected value is 0x6600: read and write for owner and
    // user, nothing else.
    EXPECT_EQ(copia.permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser);
    EXPECT_EQ(QFileInfo(shell::carpeta_privada()).permissions() & 0x0077, 0);  // nobody else gets in
    QFile c(copia.filePath());
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), QByteArray("%PDF-1.4 prueba"));

    // The same name again gets a copy of its own.
    ASSERT_TRUE(shell::abrir_archivo(ruta("Reporte de caja.pdf")));
    ASSERT_EQ(lanzados.size(), 2u);
    EXPECT_NE(lanzados[1].second[0], lanzados[0].second[0]);
    EXPECT_TRUE(msg().textos().isEmpty());
}

TEST_F(Shell, ArchivosGuardadosConNombresExtranos) {
    // One name carries several dangers: parent folders, leading dashes that a program could read
    // as options, and shell characters. The copy must still land directly in the private folder
    // and keep its .xml suffix.
    ASSERT_TRUE(shell::abrir_contenido(QStringLiteral("../../etc/--carta;rm -rf $HOME.xml"), "<a/>"));
    ASSERT_EQ(lanzados.size(), 1u);
    const QFileInfo copia(lanzados[0].second[0]);
    EXPECT_EQ(copia.absolutePath(), QFileInfo(shell::carpeta_privada()).absoluteFilePath());
    EXPECT_FALSE(copia.fileName().startsWith(u'-'));
    EXPECT_FALSE(copia.fileName().contains(u';'));
    EXPECT_FALSE(copia.fileName().contains(u'$'));
    EXPECT_TRUE(copia.fileName().endsWith(QLatin1String(".xml")));
}

TEST_F(Shell, LoQueNoSeAbre) {
    EXPECT_FALSE(shell::abrir_contenido(QStringLiteral("virus.sh"), "#!/bin/sh"));
    EXPECT_FALSE(shell::abrir_archivo(ruta("noexiste.pdf")));
    respuesta = false;  // no program opens it on this machine
    EXPECT_FALSE(shell::abrir_contenido(QStringLiteral("nota.txt"), "hola"));
    // The count is one because the refused type and the absent file never reached the launcher;
    // only nota.txt did.
    ASSERT_EQ(lanzados.size(), 1u);
    const QString copia = QDir::toNativeSeparators(lanzados[0].second.at(0));
    // A written workbook that nothing opens: the message says where it was written.
    QFile libro(ruta("Med20260727.xlsx"));
    ASSERT_TRUE(libro.open(QIODevice::WriteOnly));
    libro.write("PK");
    libro.close();
    EXPECT_FALSE(shell::abrir_archivo(ruta("Med20260727.xlsx")));
    // Messages come in call order. For content given in memory the path is that of the written
    // copy, but for a file already on disk it is the original's path, not the copy's.
    EXPECT_EQ(msg().textos(),
              (QStringList{QStringLiteral("No se permite abrir archivos de tipo .sh"),
                           QStringLiteral("No existe el archivo noexiste.pdf"),
                           QStringLiteral("No se pudo abrir el archivo nota.txt; quedó grabado en:\n") + copia,
                           QStringLiteral("No se pudo abrir el archivo Med20260727.xlsx; quedó grabado en:\n") +
                               QDir::toNativeSeparators(QFileInfo(ruta("Med20260727.xlsx")).absoluteFilePath())}));
}

// Without a screen the system's opener starts nothing (nobody would see it); the test runs never
// reach a desktop program.
TEST_F(Shell, SinPantallaNoSeLanzaElAbridorDelSistema) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP() << "only without a screen";
    // An empty launcher brings back the system's own opener; the recording one is out of use, so
    // lanzados must stay empty. TearDown still restores the launcher saved in SetUp.
    shell::instalar_lanzador({});
    EXPECT_FALSE(shell::abrir_contenido(QStringLiteral("nota.txt"), "hola"));
    ASSERT_EQ(msg().textos().size(), 1);
    // Only the start is compared, since no launcher received the copy's path and the test cannot
    // know it.
    EXPECT_TRUE(msg().textos()[0].startsWith(QStringLiteral("No se pudo abrir el archivo nota.txt; quedó grabado en:\n")));
    EXPECT_TRUE(lanzados.empty());
}

}  // namespace
