#include "books/libro_electronico.h"

#include <QDir>
#include <QFileInfo>

#include "books/escritura.h"
#include "zentavo/codigo_pagina.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/decimal.h"

namespace books {

namespace {

const QString kExistente = QStringLiteral(
    "Este archivo ya sido generado en esta estación, para volverlo a generar debes de elimanr la version anterior del "
    "repositario de esta estación");

void nota(const QString& t) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t);
}

QString nombre_libro(Libro l) {
    switch (l) {
    case Libro::Diario: return QStringLiteral("EL LIBRO DIARIO DE: ");
    case Libro::Mayor: return QStringLiteral("EL LIBRO MAYOR DE: ");
    case Libro::CajaBancos: return QStringLiteral("EL LIBRO CAJA Y BANCOS DE: ");
    }
    return QString();
}

}  // namespace

QString ruta_libro(Libro l, const QString& ruc, const QString& periodo) {
    const QString sufijo = l == Libro::Diario  ? QStringLiteral("0005010000111")
                           : l == Libro::Mayor ? QStringLiteral("0006010000111")
                                               : QStringLiteral("01010000001111");
    return QDir(zv::ruta_programa(QStringLiteral("OutFile")))
        .absoluteFilePath(QStringLiteral("LE") + ruc.trimmed() + periodo.trimmed() + sufijo + QStringLiteral(".txt"));
}

bool libro_existente(const QString& ruta) {
    if (!QFileInfo::exists(ruta)) return false;
    zv::mensajes().aviso(kExistente);
    return true;
}

QString linea_diario(const zv::Cursor& d, int f) {
    auto v = [&](const char* c) { return d.valor(f, QString::fromLatin1(c)); };
    const QString id = campo_texto(v("id_registro"));
    const QStringList c{campo_texto(v("id_periodo")) + QStringLiteral("00"), id, id, campo_fecha(v("fec_asiento")),
                        campo_texto(v("id_cuenta")), campo_texto(v("desc_cuenta")),
                        campo_texto(v("sercor_documento")) + u' ' + campo_texto(v("glosa")), campo_monto(v("debe")),
                        campo_monto(v("haber")), QStringLiteral("1")};
    return c.join(u'|') + u'|';
}

QStringList lineas_servidor(const zv::Cursor& c) {
    QStringList r;
    const int col = c.indice_columna(QStringLiteral("linea"));
    for (int f = 0; col >= 0 && f < c.num_filas(); ++f) r << c.valor(f, col).texto().trimmed();
    return r;
}

Resultado escribir_libro(Libro l, const QString& ruta, const QStringList& lineas, const QString& nomperiodo) {
    if (lineas.isEmpty()) return Resultado::SinLineas;
    if (libro_existente(ruta)) return Resultado::Existente;
    QByteArray texto;
    const int n = static_cast<int>(lineas.size());
    for (int i = 0; i < n; ++i) {
        texto += '\r';
        texto += procedimientos::texto_cp1252(lineas[i].trimmed());
        nota(QStringLiteral("Generado Archivo al: ") + (zv::Decimal((i + 1) * 100) / zv::Decimal(n)).redondear(2).texto(2) + u'%');
    }
    // Complete under a temporary name first: a partial file would refuse the real one later.
    switch (guardar_archivo(ruta, texto, false)) {
    case Guardado::Existente:
        zv::mensajes().aviso(kExistente);
        return Resultado::Existente;
    case Guardado::Fallo:
        zv::mensajes().aviso(QStringLiteral("No se pudo escribir el archivo ") + ruta);
        return Resultado::Fallo;
    case Guardado::Escrito:
        break;
    }
    const QString fin = nombre_libro(l) + nomperiodo.trimmed() + QStringLiteral("SE EXPORTO AL ARCHIVO: ") + ruta;
    nota(fin);
    zv::mensajes().aviso(fin);
    return Resultado::Escrito;
}

}  // namespace books
