/*
 * Turns a document number or a date into one GET request and the JSON reply into a flat record.
 * Settings come from the ini file and then the environment, and the constructor joins them into
 * address prefixes. Each query checks its input and its configured base before pedir sends
 * anything; pedir keeps the reply in ores and passes the body to crear_objeto_resultado, which
 * runs Aplanador over it and fills odevolver. Both members outlive the call, and a failed query
 * leaves the earlier odevolver in place, so callers must go by the returned value.
 */
#include "plataforma/apis.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace datos {

namespace {

QString sin_barra_final(QString s) {
    s = s.trimmed();
    while (s.endsWith(u'/')) s.chop(1);
    return s;
}

// Reads the flat objects these services answer, keeping numbers as written ("3.750" stays
// "3.750"). Members of an object one level down come through by their own key unless the top
// level has it; lists of plain values read as their items joined by ", ".
class Aplanador : public nlohmann::json_sax<nlohmann::json> {
public:
    zv::Registro reg;
    bool ok = true;

    // A null still creates its property, with an empty text; inside a list it is skipped.
    bool null() override { return valor(QString()); }
    bool boolean(bool v) override { return valor(v ? QStringLiteral("TRUE") : QStringLiteral("FALSE")); }
    bool number_integer(number_integer_t v) override { return valor(QString::number(v)); }
    bool number_unsigned(number_unsigned_t v) override { return valor(QString::number(v)); }
    bool number_float(number_float_t, const string_t& s) override { return valor(QString::fromStdString(s)); }
    bool string(string_t& s) override { return valor(QString::fromStdString(s)); }
    bool binary(binary_t&) override { return valor(QString()); }
    bool start_object(std::size_t) override {
        // An empty stack after the root was seen means a second top-level object; returning false
        // stops the parser.
        if (pila_.empty() && raiz_vista_) return false;
        raiz_vista_ = true;
        pila_.push_back({false, clave_});
        return true;
    }
    bool end_object() override {
        pila_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (pila_.empty()) return ok = false;  // the answer must be an object
        pila_.push_back({true, clave_});
        lista_.clear();
        return true;
    }
    bool end_array() override {
        // The key comes from the saved level, because objects inside the list may have changed
        // clave_ since it opened.
        const Nivel n = pila_.back();
        pila_.pop_back();
        // Size 1 after the pop means the list hung directly from the root; deeper lists are
        // dropped. An empty list gives an empty text.
        if (pila_.size() == 1) poner(n.clave, lista_.join(QStringLiteral(", ")), true);
        lista_.clear();
        return true;
    }
    bool key(string_t& k) override {
        clave_ = QString::fromStdString(k).trimmed().toUpper();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return ok = false;
    }

private:
    struct Nivel {
        bool lista;
        QString clave;
    };

    // Places a plain value by depth. {"a":1,"b":{"c":2,"d":{"e":3}}} gives A=1 and C=2; E sits at
    // depth 3 and is dropped, and B and D get no property of their own.
    bool valor(const QString& v) {
        if (pila_.empty()) return ok = false;  // a bare value is no object
        const Nivel& n = pila_.back();
        if (n.lista) {
            // Size 2 is a list directly under the root: ["a",null,"b"] ends as "A, B".
            if (pila_.size() == 2 && !v.isEmpty()) lista_ << v.toUpper();
        } else if (pila_.size() == 1) {
            poner(clave_, v, true);
        } else if (pila_.size() == 2) {
            poner(clave_, v, false);
        }
        return true;
    }

    // Makes the outcome independent of the order of the keys: a top-level value is written
    // whenever it arrives, a nested one only while de_arriba_ lacks its key. Between two nested
    // objects sharing a key, the later one is written last.
    void poner(const QString& clave, const QString& v, bool arriba) {
        if (clave.isEmpty()) return;
        if (arriba) {
            reg.set(clave, v.toUpper());
            de_arriba_ << clave;
        } else if (!de_arriba_.contains(clave)) {
            reg.set(clave, v.toUpper());
        }
    }

    // One entry per open object or list, so its size is the current depth and 1 means inside the
    // root.
    std::vector<Nivel> pila_;
    QString clave_;
    QStringList lista_, de_arriba_;
    bool raiz_vista_ = false;
};

}  // namespace

AjustesApis AjustesApis::de_instalacion() {
    AjustesApis a;
    const QString archivo = zv::ruta_programa(QStringLiteral("Soporte/servicios.ini"));
    const QSettings ini(archivo, QSettings::IniFormat);
    a.base_identidad = ini.value(QStringLiteral("identidad/base")).toString().trimmed();
    a.base_tcambio = ini.value(QStringLiteral("tipo_cambio/base")).toString().trimmed();
    a.token_tcambio = ini.value(QStringLiteral("tipo_cambio/token")).toString().trimmed();
    a.base_facturador = ini.value(QStringLiteral("facturador/base")).toString().trimmed();
    // A time-out that does not read as a positive number keeps its default: none at all would
    // leave the cashier waiting on a service that never answers.
    const auto ms = [&](const char* clave, long omision) {
        bool ok = false;
        const long v = ini.value(QLatin1String(clave)).toString().trimmed().toLong(&ok);
        return ok && v > 0 ? v : omision;
    };
    a.http.conexion_ms = ms("http/conexion_ms", 10000);
    a.http.total_ms = ms("http/total_ms", 20000);
    a.http.archivo_ca = ini.value(QStringLiteral("http/archivo_ca")).toString().trimmed();
    // Tested before the environment is read, so it concerns only a token kept in the file. It
    // warns and carries on.
    if (!a.token_tcambio.isEmpty() &&
        (QFileInfo(archivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))) {
        qWarning("Soporte/servicios.ini guarda un token y otros usuarios pueden leerlo: dele permiso 600");
    }
    // A variable that is set but empty counts too, and blanks out the file's value.
    if (qEnvironmentVariableIsSet("ZENTAVO_API_IDENTIDAD")) a.base_identidad = qEnvironmentVariable("ZENTAVO_API_IDENTIDAD");
    if (qEnvironmentVariableIsSet("ZENTAVO_API_TCAMBIO")) a.base_tcambio = qEnvironmentVariable("ZENTAVO_API_TCAMBIO");
    if (qEnvironmentVariableIsSet("ZENTAVO_API_TCAMBIO_TOKEN"))
        a.token_tcambio = qEnvironmentVariable("ZENTAVO_API_TCAMBIO_TOKEN");
    if (qEnvironmentVariableIsSet("ZENTAVO_API_FACTURADOR")) a.base_facturador = qEnvironmentVariable("ZENTAVO_API_FACTURADOR");
    return a;
}

// api01 is stored scrambled, like the other secrets among the parameters, and unscrambled here only.
Apis::Apis()
    : Apis(AjustesApis::de_instalacion(),
           zv::ctx().oparametros
               ? procedimientos::sistema().desencriptar(zv::ctx().oparametros->texto(QStringLiteral("api01")).trimmed())
               : QString()) {}

Apis::Apis(const AjustesApis& ajustes, const QString& token_identidad) : ajustes_(ajustes) {
    // Unlike the prefixes below, the token is joined to the address at each request, so a later
    // change to it takes effect on the next query.
    token = token_identidad.trimmed();
    const QString identidad = sin_barra_final(ajustes.base_identidad);
    dirdni = identidad + QStringLiteral("/api/v1/dni/");
    dirruc = identidad + QStringLiteral("/api/v1/ruc/");
    dirtcambio = sin_barra_final(ajustes.base_tcambio) + QStringLiteral("/v2/sunat/tipo-cambio?date=");
}

std::optional<zv::Registro> Apis::ejecutar_consulta_dni(const QString& dni) {
    return consulta_documento(dni, 8, QStringLiteral("dni"), dirdni);
}

std::optional<zv::Registro> Apis::ejecutar_consulta_ruc(const QString& ruc) {
    return consulta_documento(ruc, 11, QStringLiteral("ruc"), dirruc);
}

std::optional<zv::Registro> Apis::consulta_documento(const QString& numero, int ancho, const QString& tipo,
                                                     const QString& prefijo) {
    // The width is measured after trimming, so " 12345678 " passes as a DNI of 8.
    const QString n = numero.trimmed();
    if (n.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de Pasar un numero de %1").arg(tipo));
        return std::nullopt;
    }
    if (n.size() != ancho) {
        zv::mensajes().aviso(QStringLiteral("El ancho del %1 no es correcto").arg(tipo));
        return std::nullopt;
    }
    // The number becomes part of the address: digits only.
    for (QChar c : n) {
        // Compared with '0' to '9' because QChar::isDigit would also accept the digits of other
        // scripts.
        if (c < u'0' || c > u'9') {
            zv::mensajes().aviso(QStringLiteral("El numero de %1 solo debe tener digitos").arg(tipo));
            return std::nullopt;
        }
    }
    // The token travels in the address: only over TLS (or to this machine).
    if (!http::direccion_permitida(ajustes_.base_identidad)) {
        zv::mensajes().aviso(QStringLiteral("El servicio de consulta de documentos no está configurado con una dirección https"));
        return std::nullopt;
    }
    // Encoding keeps the token a single query value: "a+b&c" travels as "a%2Bb%26c". The pieces
    // are joined with + because arg() would take "%2" for a place marker.
    return pedir(prefijo + n + QStringLiteral("?token=") + QString::fromLatin1(QUrl::toPercentEncoding(token)), {});
}

std::optional<zv::Registro> Apis::ejecutar_consulta_tcambio(const QDate& fecha) {
    // Returns without a message, unlike a refused document number.
    if (!fecha.isValid() || zv::es_fecha_vacia(fecha)) return std::nullopt;
    if (!http::direccion_permitida(ajustes_.base_tcambio)) {
        zv::mensajes().aviso(QStringLiteral("El servicio de tipo de cambio no está configurado con una dirección https"));
        return std::nullopt;
    }
    // The date goes as 2025-01-15, and the token is sent as configured, with no scheme word put
    // before it.
    return pedir(dirtcambio + fecha.toString(QStringLiteral("yyyy-MM-dd")),
                 {{QStringLiteral("Authorization"), ajustes_.token_tcambio},
                  {QStringLiteral("Accept"), QStringLiteral("application/json")}});
}

std::optional<zv::Registro> Apis::pedir(const QString& url, const http::Cabeceras& cabeceras) {
    // Replaced before any check, so after nullopt the caller can still read the status and body
    // here. A query refused earlier leaves the previous answer.
    ores = http::Cliente(ajustes_.http).get(url, cabeceras);
    if (!ores.ok) {
        // Never the address: it carries the token.
        qWarning("Consulta externa fallida: %s", qUtf8Printable(ores.error));
        zv::mensajes().aviso(ores.tiempo_agotado ? QStringLiteral("El servicio de consulta no respondió a tiempo")
                                                 : QStringLiteral("No se pudo conectar con el servicio de consulta"));
        return std::nullopt;
    }
    // A status such as 404 is only logged; the user sees no message.
    if (!ores.exito()) {
        qWarning("Consulta externa: el servicio respondió %ld", ores.estado);
        return std::nullopt;
    }
    if (!crear_objeto_resultado(QString::fromUtf8(ores.cuerpo))) {
        // An empty body gives nullopt silently; only a body with unusable content is reported.
        if (!ores.cuerpo.trimmed().isEmpty()) zv::mensajes().aviso(QStringLiteral("La respuesta del servicio de consulta no es válida"));
        return std::nullopt;
    }
    return odevolver;
}

bool Apis::crear_objeto_resultado(const QString& texto) {
    if (texto.trimmed().isEmpty()) return false;
    // A new reader for each text, since its stack, seen keys and root flag are not reset.
    Aplanador a;
    const std::string s = texto.toStdString();
    // The final true is strict mode: anything but blanks after the object fails the parse.
    const bool leido = nlohmann::json::sax_parse(s, &a, nlohmann::json::input_format_t::json, true);
    if (!leido || !a.ok) return false;
    // Moved only after a complete parse, so a reply broken halfway leaves no partial record.
    odevolver = std::move(a.reg);
    return true;
}

bool Apis::ejecutar_linea() {
    if (linea.trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("No hay comando"));
        return false;
    }
    // Text typed at run time is never run as program code.
    qWarning("ejecutar_linea: no se ejecuta texto de programa");
    // Both paths return false; this one leaves a log line and shows nothing.
    return false;
}

}  // namespace datos
