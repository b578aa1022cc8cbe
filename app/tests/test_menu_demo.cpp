// The demonstration's menu rows: every command they hold is well formed and names a screen or
// a program that the program registers, so no menu entry of the demonstration ends in
// "Error ejecutando comando".
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "programa.h"
#include "ui/pantallas.h"
#include "zentavo/raiz.h"

namespace app::prueba {
namespace {

TEST(MenuDemo, CadaComandoAbreAlgoRegistrado) {
    registrar_todo();
    const QDir demo(QStringLiteral(ZENTAVO_RAIZ "/db/demo"));
    const QStringList archivos = demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(archivos.isEmpty());
    // A command is a quoted SQL text starting with DO; the demonstration quotes texts with '.
    static const QRegularExpression comando(QStringLiteral("'(DO [^']*)'"), QRegularExpression::CaseInsensitiveOption);
    int vistos = 0;
    for (const QString& nombre : archivos) {
        QFile f(demo.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(nombre);
        const QString sql = QString::fromUtf8(f.readAll());
        for (auto it = comando.globalMatch(sql); it.hasNext();) {
            const QString texto = it.next().captured(1);
            SCOPED_TRACE(qPrintable(nombre + ": " + texto));
            ++vistos;
            QString error;
            const auto c = ui::analizar_comando(texto, &error);
            ASSERT_TRUE(c) << qPrintable(error);
            if (c->es_pantalla) {
                EXPECT_TRUE(ui::existe_pantalla(c->nombre));
            } else {
                EXPECT_TRUE(ui::existe_programa(c->nombre));
            }
        }
    }
    EXPECT_GT(vistos, 0);
}

}  // namespace
}  // namespace app::prueba
