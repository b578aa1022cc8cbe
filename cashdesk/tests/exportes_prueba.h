#pragma once
// Screens that export to spreadsheets: the program's folder is a temporary one holding copies of
// the repository's templates and layouts, the spreadsheet application is never started (what it
// was asked to open is kept), and the export written is read back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "impresion_prueba.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"

namespace cashdesk::prueba {

class BaseExportes : public BaseImpresion {
protected:
    void SetUp() override {
        BaseImpresion::SetUp();
        const QString repo = zv::ctx().carpeta_programa;
        for (const char* carpeta : {"Plantillas", "Reportes"}) {
            const QString c = QString::fromLatin1(carpeta);
            ASSERT_TRUE(QDir().mkpath(programa.filePath(c)));
            for (const QString& f : QDir(repo + u'/' + c).entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(repo + u'/' + c + u'/' + f, programa.filePath(c + u'/' + f)));
        }
        repo_ = repo;
        zv::ctx().carpeta_programa = programa.path();
        lanzador_previo = shell::instalar_lanzador([this](const QString&, const QStringList& args) {
            abiertos << args;
            return true;
        });
    }
    void TearDown() override {
        shell::instalar_lanzador(lanzador_previo);
        zv::ctx().carpeta_programa = repo_;
        BaseImpresion::TearDown();
    }
    // The exports of OutFile/ with that prefix, oldest name first.
    QStringList exportados(const QString& prefijo) const {
        QStringList r;
        for (const QString& f : QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({prefijo + u'*'}, QDir::Files, QDir::Time | QDir::Reversed))
            r << programa.filePath(QStringLiteral("OutFile/") + f);
        return r;
    }
    // The sheet of the only export with that prefix.
    excel::Hoja hoja(const QString& prefijo) const {
        const QStringList l = exportados(prefijo);
        EXPECT_EQ(l.size(), 1) << l.join(u' ').toStdString();
        QString error;
        const auto h = l.isEmpty() ? std::nullopt : excel::leer_hoja(l.first(), QString(), &error);
        EXPECT_TRUE(h.has_value()) << error.toStdString();
        return h ? *h : excel::Hoja();
    }
    void quitar_plantilla(const char* nombre) { QFile::remove(programa.filePath(QStringLiteral("Plantillas/") + QString::fromLatin1(nombre))); }

    QTemporaryDir programa;
    QStringList abiertos;
    shell::Lanzador lanzador_previo;

private:
    QString repo_;
};

}  // namespace cashdesk::prueba
