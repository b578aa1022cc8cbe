/*
 * Sends GET and POST requests through libcurl, with a fresh handle for each call. Both public
 * methods end in pedir, which checks the address, sets up the transfer, runs it and fills a
 * Respuesta. While it runs, curl hands the body block by block to recibir, which appends it to the
 * response up to a size limit. Failures are reported in the Respuesta, and ok only means that the
 * exchange was completed: a 404 also has ok set, so callers must look at estado.
 */
#include <curl/curl.h>

#include <QRegularExpression>
#include <QUrl>
#include <mutex>

#include "plataforma/http.h"

namespace http {

namespace {

// State shared between pedir and recibir during one transfer. datos points to the body of the
// response being built and is not owned, so that response must outlive the transfer.
struct Recepcion {
    QByteArray* datos;
    long maximo;
    bool excedido = false;
};

size_t recibir(char* p, size_t tam, size_t n, void* usuario) {
    auto* r = static_cast<Recepcion*>(usuario);
    const size_t bytes = tam * n;
    // Checked before appending, so the body never grows past the limit: with a maximum of 1000 and
    // 900 bytes held, a block of 200 is refused whole. The flag lets pedir tell this case from
    // other write errors.
    if (r->datos->size() + static_cast<qsizetype>(bytes) > r->maximo) {
        r->excedido = true;
        return 0;  // aborts the transfer
    }
    r->datos->append(p, static_cast<qsizetype>(bytes));
    return bytes;
}

// Global initialisation must happen once before any handle is used, and several threads may make
// the first request at the same time.
void iniciar_curl() {
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool direccion_permitida(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()) return false;
    const QString esquema = u.scheme().toLower();
    if (esquema == QLatin1String("https")) return true;
    if (esquema != QLatin1String("http")) return false;
    const QString h = u.host().toLower();
    static const QRegularExpression v4(QStringLiteral("^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    return h == QLatin1String("localhost") || h == QLatin1String("::1") || v4.match(h).hasMatch();
}

Respuesta Cliente::get(const QString& url, const Cabeceras& cabeceras) const {
    return pedir(url, nullptr, QString(), cabeceras);
}

Respuesta Cliente::post(const QString& url, const QByteArray& cuerpo, const QString& tipo,
                        const Cabeceras& cabeceras) const {
    return pedir(url, &cuerpo, tipo, cabeceras);
}

// A null cuerpo means GET. Any other pointer means POST, even if the body is empty.
Respuesta Cliente::pedir(const QString& url, const QByteArray* cuerpo, const QString& tipo, const Cabeceras& cab) const {
    Respuesta r;
    const QString u = url.trimmed();
    if (!direccion_permitida(u)) {
        r.sin_conexion = true;
        r.error = QStringLiteral("Dirección no válida");
        return r;
    }
    iniciar_curl();
    CURL* c = curl_easy_init();
    if (!c) {
        r.sin_conexion = true;
        r.error = QStringLiteral("No se pudo iniciar el cliente HTTP");
        return r;
    }
    const QByteArray direccion = u.toUtf8();
    Recepcion rec{&r.cuerpo, o_.max_bytes};
    char error[CURL_ERROR_SIZE] = {0};
    curl_slist* lista = nullptr;
    for (const auto& [nombre, valor] : cab) {
        // A header value with a line break would inject headers of its own.
        if (nombre.contains(u'\r') || nombre.contains(u'\n') || valor.contains(u'\r') || valor.contains(u'\n') ||
            nombre.contains(u':')) {
            r.sin_conexion = true;
            r.error = QStringLiteral("Cabecera no válida");
            curl_slist_free_all(lista);
            curl_easy_cleanup(c);
            return r;
        }
        // curl copies the string into the list, so the temporary may go away after the call.
        lista = curl_slist_append(lista, (nombre + QStringLiteral(": ") + valor).toUtf8().constData());
    }
    // Without this header curl labels a POST body as a web form.
    if (cuerpo && !tipo.isEmpty())
        lista = curl_slist_append(lista, (QStringLiteral("Content-Type: ") + tipo).toUtf8().constData());

    curl_easy_setopt(c, CURLOPT_URL, direccion.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Stricter than the line above: even a request that began as http on this machine can only be
    // redirected to https.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, o_.max_redirecciones > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(o_.max_redirecciones));
    // 0 would mean no limit to curl: a request always has both.
    const Opciones omision;
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, o_.conexion_ms > 0 ? o_.conexion_ms : omision.conexion_ms);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, o_.total_ms > 0 ? o_.total_ms : omision.total_ms);
    // Keeps curl from using signals for timeouts, which would be a problem in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = o_.archivo_ca.toLocal8Bit();
    if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recibir);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &rec);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "zentavo");
    if (lista) curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);
    const QByteArray usuario = o_.usuario.toUtf8(), clave = o_.clave.toUtf8();
    if (!usuario.isEmpty()) {
        // Basic only: curl never offers them to another host (CURLOPT_UNRESTRICTED_AUTH stays off).
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, clave.constData());
    }
    if (cuerpo) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // curl keeps only the pointer, so the body must live until the transfer ends; the caller's
        // reference ensures that. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, cuerpo->constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(cuerpo->size()));
    }

    const CURLcode res = curl_easy_perform(c);
    if (res == CURLE_OK) {
        r.ok = true;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.estado);
    } else {
        // Other failures, such as a rejected certificate or an oversized response, leave both
        // flags false and are told apart only by the error text.
        r.tiempo_agotado = res == CURLE_OPERATION_TIMEDOUT;
        r.sin_conexion = res == CURLE_COULDNT_RESOLVE_HOST || res == CURLE_COULDNT_RESOLVE_PROXY ||
                         res == CURLE_COULDNT_CONNECT || res == CURLE_URL_MALFORMAT ||
                         res == CURLE_UNSUPPORTED_PROTOCOL;
        // curl's generic text only: its detail buffer may repeat the address, and with it a token.
        r.error = rec.excedido ? QStringLiteral("La respuesta es demasiado grande")
                               : QString::fromUtf8(curl_easy_strerror(res));
        // Drops what had arrived before the failure, so a partial body is not taken for a full
        // one.
        r.cuerpo.clear();
    }
    curl_slist_free_all(lista);
    curl_easy_cleanup(c);
    return r;
}

}  // namespace http
