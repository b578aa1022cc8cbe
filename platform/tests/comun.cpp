/*
 * Gives each fixture test a temporary program folder and installs a context built on it, then puts
 * the earlier context back when the test ends. The remaining helpers deal with outside programs.
 * Processes are started in ejecutar alone, and the LibreOffice conversion and both PDF readers go
 * through it, so a failed run reaches them as nullopt.
 */
#include "comun.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace prueba_plataforma {

void ConCarpeta::SetUp() {
    ASSERT_TRUE(carpeta.isValid());
    // ZV_CONSERVAR_PRUEBAS=1 keeps the folders for looking at what a test wrote.
    if (qEnvironmentVariableIntValue("ZV_CONSERVAR_PRUEBAS")) carpeta.setAutoRemove(false);
    auto c = std::make_shared<zv::Contexto>();
    // msg_ and the context share one message object, which is how msg() lets a test read the boxes
    // the program raised.
    msg_ = std::make_shared<zv::MensajesGuion>();
    c->mensajes = msg_;
    c->avisos = std::make_shared<zv::AvisosRegistro>();
    c->carpeta_programa = carpeta.path();
    // Both clocks return one fixed moment, so whatever reads them gets the same value on every
    // run.
    c->reloj_estacion = [] { return QDateTime(QDate(2026, 7, 27), QTime(10, 0)); };
    c->reloj_servidor = c->reloj_estacion;
    previo_ = zv::instalar_contexto(c);
}

void ConCarpeta::TearDown() { zv::instalar_contexto(previo_); }

std::optional<QString> ConCarpeta::con_libreoffice(const QString& soffice, const QString& archivo, const QString& filtro,
                                                   const QString& extension, QString destino) const {
    if (destino.isEmpty()) destino = ruta(QStringLiteral("lo"));
    // A profile inside the test folder keeps this run apart from a LibreOffice already open on the
    // machine, which could otherwise take over the request or hold the profile lock.
    const QStringList args{QStringLiteral("-env:UserInstallation=file://") + ruta(QStringLiteral("perfil-lo")),
                           QStringLiteral("--headless"),
                           QStringLiteral("--norestore"),
                           QStringLiteral("--convert-to"),
                           filtro,
                           QStringLiteral("--outdir"),
                           destino,
                           archivo};
    if (!ejecutar(soffice, args)) return std::nullopt;
    // Only the last suffix is replaced: a.b.docx with extension txt is looked for as a.b.txt. The
    // file must exist as well, since a zero exit code alone is not taken as proof of a conversion.
    const QString salida = destino + u'/' + QFileInfo(archivo).completeBaseName() + u'.' + extension;
    if (!QFileInfo(salida).isFile()) return std::nullopt;
    return salida;
}

QString leer_texto(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool hay_programa(const QString& programa) { return !QStandardPaths::findExecutable(programa).isEmpty(); }

QString libreoffice() {
    for (const QString& p : {QStringLiteral("soffice"), QStringLiteral("libreoffice")})
        if (hay_programa(p)) return p;
    return QString();
}

std::optional<QString> ejecutar(const QString& programa, const QStringList& argumentos, int segundos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted() || !p.waitForFinished(segundos * 1000)) {
        // Waiting again after kill() lets the process end before the QProcess is destroyed.
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::optional<QString> texto_pdf(const QString& ruta) {
    return ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
}

int paginas_pdf(const QString& ruta) {
    auto info = ejecutar(QStringLiteral("pdfinfo"), {ruta});
    if (!info) return -1;
    auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
    // -1 covers both a failed run and output without a page line; "Pages:    3" gives 3.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace prueba_plataforma
