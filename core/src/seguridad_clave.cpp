// Password hashing: Argon2id through libsodium. A stored value that is not an Argon2id text is
// an old password in the reversible scrambled form; it is compared by unscrambling it once, and
// the caller replaces it by the hash.
#include <sodium.h>

#include <QByteArray>

#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"

namespace seguridad {

namespace {
bool sodio_listo() {
    static const bool listo = sodium_init() >= 0;
    return listo;
}
}  // namespace

bool es_hash(const QString& almacenado) {
    return almacenado.trimmed().startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

QString hash_clave(const QString& clave) {
    if (!sodio_listo()) return {};
    const QByteArray texto = clave.trimmed().toUtf8();
    char salida[crypto_pwhash_STRBYTES];
    const bool minimo = zv::ctx().clave_costo_minimo;
    if (crypto_pwhash_str_alg(salida, texto.constData(), static_cast<unsigned long long>(texto.size()),
                              minimo ? crypto_pwhash_argon2id_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              minimo ? crypto_pwhash_argon2id_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return {};
    }
    return QString::fromLatin1(salida);
}

Comparacion comparar_clave(const QString& tecleada, const QString& almacenado) {
    const QString limpia = tecleada.trimmed();
    const QString guardado = almacenado.trimmed();
    if (guardado.isEmpty()) return Comparacion::Distinta;
    if (es_hash(guardado)) {
        if (!sodio_listo()) return Comparacion::Distinta;
        const QByteArray h = guardado.toLatin1();
        const QByteArray t = limpia.toUtf8();
        return crypto_pwhash_str_verify(h.constData(), t.constData(), static_cast<unsigned long long>(t.size())) == 0
                   ? Comparacion::Igual
                   : Comparacion::Distinta;
    }
    // Old form: an empty typed password never matches, whatever the stored symbols unscramble to.
    if (limpia.isEmpty()) return Comparacion::Distinta;
    const QString claro = procedimientos::sistema().desencriptar(guardado);
    const QByteArray a = claro.toUtf8();
    const QByteArray b = limpia.toUtf8();
    if (a.size() != b.size() || sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) != 0)
        return Comparacion::Distinta;
    return Comparacion::IgualAntigua;
}

}  // namespace seguridad
