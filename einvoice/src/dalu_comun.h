#pragma once
// What the data service's files share: its messages, its folders and how it writes a file.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace datos::dalu_comun {

inline void error(const QString& texto, const QString& titulo = QStringLiteral("Error")) {
    zv::mensajes().aviso(texto, titulo, zv::Icono::Error);
}

inline QString carpeta(const QString& base, const QString& relativa) {
    const QString r = QDir(base).absoluteFilePath(relativa);
    QDir().mkpath(r);
    return r;
}

// Replaces the file. No sync to disk: every file of the chain is written again before it is used,
// and a send that stopped half-way is settled by sending again.
inline bool escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

// The authority's receipt is a few kilobytes; anything near this is not one.
constexpr qint64 kMaxConstancia = 8 * 1024 * 1024;

// The bill service (which also takes summaries and status queries): its address (fac19), user
// (gen01 + fac15) and password (fac16, unscrambled).
struct Servicio {
    QString direccion, usuario, clave;
};
inline Servicio servicio() {
    const procedimientos::Parametros& p = procedimientos::parametros();
    return {p.texto(QStringLiteral("fac19")).trimmed(),
            p.texto(QStringLiteral("gen01")).trimmed() + p.texto(QStringLiteral("fac15")).trimmed(),
            procedimientos::sistema().desencriptar(p.texto(QStringLiteral("fac16")).trimmed())};
}

inline QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace datos::dalu_comun
