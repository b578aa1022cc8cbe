#pragma once
// Without a screen (QT_QPA_PLATFORM=offscreen, as the tests run) nobody can answer a preview
// window, take a printed page or look at an opened file: the system back ends refuse then, so a
// test that forgot to install its capture fails instead of hanging or printing for real.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>

namespace plataforma {

inline bool sin_pantalla() {
    const QString p = QGuiApplication::platformName();
    if (!p.isEmpty()) return p == QLatin1String("offscreen");
    return qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
}

}  // namespace plataforma
