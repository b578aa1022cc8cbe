#pragma once
// The HTTP client (libcurl): one synchronous request at a time, with a connect and a total
// time-out, certificate verification always on, https (plain http only to this machine), a bounded
// answer.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace http {

struct Opciones {
    long conexion_ms = 10000;  // connecting
    long total_ms = 30000;     // the whole request
    QString archivo_ca;        // extra CA bundle (PEM); empty: the system's
    long max_bytes = 16L * 1024 * 1024;
    int max_redirecciones = 3;
    // HTTP Basic credentials handed to curl (no header of the caller's); never logged. Empty
    // user: none.
    QString usuario, clave;
};

using Cabeceras = QList<QPair<QString, QString>>;

// https to any host; plain http only to this machine (tests, a local relay), since whatever the
// request carries would cross the network in the clear.
bool direccion_permitida(const QString& url);

struct Respuesta {
    bool ok = false;          // an HTTP answer arrived (any status)
    long estado = 0;          // HTTP status
    QByteArray cuerpo;
    bool tiempo_agotado = false;
    bool sin_conexion = false;  // the request never left: refused address, no host, no connection
    QString error;            // why it failed; never holds the address or its query
    bool exito() const { return ok && estado >= 200 && estado < 300; }
};

class Cliente {
public:
    explicit Cliente(Opciones o = {}) : o_(std::move(o)) {}
    Respuesta get(const QString& url, const Cabeceras& cabeceras = {}) const;
    Respuesta post(const QString& url, const QByteArray& cuerpo, const QString& tipo, const Cabeceras& cabeceras = {}) const;

private:
    Respuesta pedir(const QString& url, const QByteArray* cuerpo, const QString& tipo, const Cabeceras& cab) const;
    Opciones o_;
};

}  // namespace http
