// Unpacking a receipt: what a hostile or broken archive may not do to the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "einvoice/paquete.h"

namespace {

// One entry of a test archive, written under exactly this name. With enlace set it becomes a Unix
// symbolic link, and datos is then the target's path instead of file content.
struct Entrada {
    const char* nombre;
    QByteArray datos;
    bool enlace = false;
};

// An archive written with libzip itself, so that it may hold what ours never writes.
QByteArray zip_de(const std::vector<Entrada>& entradas) {
    QTemporaryDir d;
    const QByteArray ruta = QFile::encodeName(d.filePath(QStringLiteral("x.zip")));
    int e = 0;
    zip_t* z = zip_open(ruta.constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    for (const Entrada& en : entradas) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close.
        // The entries must therefore outlive that call, which they do because they are held by
        // reference.
        zip_source_t* s = zip_source_buffer(z, en.datos.constData(), static_cast<zip_uint64_t>(en.datos.size()), 0);
        const zip_int64_t i = zip_file_add(z, en.nombre, s, ZIP_FL_ENC_UTF_8);
        // Unix archives keep the file mode in the upper 16 bits of the external attributes, hence
        // the shift. Without the link type there, the entry would be an ordinary file containing a
        // path.
        if (en.enlace) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    // The archive reaches the disk here, so it can't be read back any earlier.
    zip_close(z);
    QFile f(QString::fromLocal8Bit(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists files and folders at any depth, hidden ones too, as paths relative to the folder. Sorted,
// because a directory iterator promises no order.
QStringList contenido(const QString& carpeta) {
    QStringList r;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) r << QDir(carpeta).relativeFilePath(it.next());
    r.sort();
    return r;
}

TEST(Paquete, UnaConstanciaHostilNoEscribeNada) {
    QTemporaryDir raiz;
    // Two levels below the root on purpose: "../x.xml" would land in cdrs, still inside the tree
    // that is listed afterwards, so an escape would show.
    const QString destino = raiz.filePath(QStringLiteral("cdrs/R-1"));
    struct Caso {
        const char* nombre;
        std::vector<Entrada> entradas;
        const char* motivo;
    };
    // The limit used is 1500 bytes. One entry of 2048 passes it alone; two of 1000 pass it only as
    // a sum of 2000, so the total has to be counted. The first case puts a good entry before the
    // bad one, to show that nothing is written until the whole archive is accepted.
    const Caso casos[] = {
        {"sube de carpeta", {{"R-1.xml", "<a/>"}, {"../x.xml", "<a/>"}}, "ruta no permitida: ../x.xml"},
        {"sube en medio", {{"d/../../x.xml", "<a/>"}}, "ruta no permitida"},
        {"absoluta", {{"/tmp/x.xml", "<a/>"}}, "ruta no permitida"},
        {"barra invertida", {{"..\\x.xml", "<a/>"}}, "ruta no permitida"},
        {"unidad", {{"C:x.xml", "<a/>"}}, "ruta no permitida"},
        {"enlace", {{"R-1.xml", "/etc/passwd", true}}, "contiene un enlace"},
        {"demasiado grande", {{"R-1.xml", QByteArray(2048, 'a')}}, "demasiado grande"},
        {"grande entre dos", {{"a.xml", QByteArray(1000, 'a')}, {"b.xml", QByteArray(1000, 'b')}}, "demasiado grande"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir().mkpath(destino);
        // A file from an earlier receipt. It must survive each refusal, so the old folder can't be
        // emptied before the new archive has been checked.
        ASSERT_TRUE(QFile(destino + QStringLiteral("/anterior.xml")).open(QIODevice::WriteOnly));
        QString error;
        EXPECT_FALSE(einvoice::desempacar(zip_de(c.entradas), destino, 1500, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.motivo))) << error.toStdString();
        EXPECT_EQ(contenido(raiz.path()), (QStringList{"cdrs", "cdrs/R-1", "cdrs/R-1/anterior.xml"}));
    }
    QString error;
    EXPECT_FALSE(einvoice::desempacar("no es un zip", destino, 1500, &error));
    EXPECT_EQ(error, "El archivo recibido no es un ZIP");
}

TEST(Paquete, LaCarpetaQuedaConLoQueTraeElArchivo) {
    QTemporaryDir raiz;
    const QString destino = raiz.filePath(QStringLiteral("R-1"));
    // An old subfolder with a file in it, so that replacing has to remove a tree and not just
    // loose files.
    QDir().mkpath(destino + QStringLiteral("/viejo"));
    ASSERT_TRUE(QFile(destino + QStringLiteral("/viejo/R-0.xml")).open(QIODevice::WriteOnly));
    QString error;
    // A name ending in a slash makes a folder entry, which has no content.
    const auto zip = einvoice::zip_en_memoria({{QStringLiteral("dummy/"), QByteArray()}, {QStringLiteral("R-1.xml"), "<r/>"}}, &error);
    ASSERT_TRUE(zip) << error.toStdString();
    ASSERT_TRUE(einvoice::desempacar(*zip, destino, 1500, &error)) << error.toStdString();
    // The old subfolder is gone: the folder is replaced by the archive's content, not merged with
    // it.
    EXPECT_EQ(contenido(destino), (QStringList{"R-1.xml", "dummy"}));
    QFile f(destino + QStringLiteral("/R-1.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<r/>");
}

}  // namespace
