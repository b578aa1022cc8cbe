#pragma once
// Several workstations starting at once, each a process of the running test program with its own
// context and connection: the program runs one (disabled) case of its own in each.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>
#include <vector>

namespace zv::prueba {

// Starts `n` processes of this program running only `caso` (a DISABLED_ case, which reads the
// database from ZENTAVO_ESTACION_BD), all at once, and expects each to pass.
inline void en_procesos(int n, const QString& caso, const QString& bd) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("ZENTAVO_ESTACION_BD"), bd);
    // ctest's shard and report settings belong to this run, not to the workstations'.
    for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT", "GTEST_FILTER"})
        entorno.remove(QString::fromLatin1(v));
    std::vector<std::unique_ptr<QProcess>> estaciones;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(entorno);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + caso});
        estaciones.push_back(std::move(p));
    }
    for (auto& p : estaciones) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString salida = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << salida.toStdString();
        EXPECT_TRUE(salida.contains(QStringLiteral("[  PASSED  ] 1 test."))) << salida.toStdString();
    }
}

}  // namespace zv::prueba
