/*
 * Reads and edits zip packages through libzip, and writes new ones from a list of parts. In a
 * Paquete, edits wait in cambios_, where a part name maps to its new bytes or to nothing if it is
 * to be deleted. existe and leer look there before the archive, so they already see pending edits,
 * while partes lists only what the archive holds. guardar applies the edits and closes the
 * archive, so abrir is needed before going on. escribir_paquete works without a Paquete.
 */
#include "paquete.h"

#include <zip.h>

#include <QFile>

namespace plataforma {

namespace {
// A part bigger than this is refused: templates are small, and a crafted package must not make
// the program allocate without bound.
constexpr zip_uint64_t kMaxParte = 256ull * 1024 * 1024;

// The message belongs to the handle, so it must be fetched before the handle is discarded.
QString texto_error(zip_t* z) { return QString::fromUtf8(zip_strerror(z)); }
}  // namespace

Paquete::~Paquete() { cerrar(); }

void Paquete::cerrar() {
    // Releases the archive without writing anything to disk. Pending edits stay in cambios_ until
    // the next abrir.
    if (z_) zip_discard(z_);
    z_ = nullptr;
}

bool Paquete::abrir(const QString& ruta, bool solo_lectura) {
    // Opening again, even the same path, drops the previous archive and all edits not yet saved.
    cerrar();
    cambios_.clear();
    ruta_ = ruta;
    int codigo = 0;
    z_ = zip_open(QFile::encodeName(ruta).constData(), solo_lectura ? ZIP_RDONLY : 0, &codigo);
    if (!z_) {
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        error_ = QStringLiteral("%1: %2").arg(ruta, QString::fromUtf8(zip_error_strerror(&e)));
        zip_error_fini(&e);
        return false;
    }
    return true;
}

bool Paquete::existe(const QString& parte) const {
    auto c = cambios_.find(parte);
    // An entry without content marks a deleted part, which counts as missing even though the
    // archive still has it.
    if (c != cambios_.end()) return c->second.has_value();
    return z_ && zip_name_locate(z_, parte.toUtf8().constData(), 0) >= 0;
}

std::optional<QByteArray> Paquete::leer(const QString& parte) const {
    auto c = cambios_.find(parte);
    if (c != cambios_.end()) return c->second;
    if (!z_) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    // The size must be known and within the limit before the buffer is allocated. The caller gets
    // the same empty result for a missing part, an oversized one and a failed read.
    if (zip_stat(z_, parte.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > kMaxParte) {
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(z_, st.index, 0);
    if (!f) return std::nullopt;
    QByteArray datos(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    zip_int64_t leidos = 0;
    // zip_fread may return less than asked for, so it is repeated until the declared size is
    // reached. A shorter total is rejected below instead of returning a truncated part. An empty
    // part skips the loop and yields an empty array.
    while (leidos < static_cast<zip_int64_t>(st.size)) {
        const zip_int64_t n = zip_fread(f, datos.data() + leidos, st.size - static_cast<zip_uint64_t>(leidos));
        if (n <= 0) break;
        leidos += n;
    }
    zip_fclose(f);
    if (leidos != static_cast<zip_int64_t>(st.size)) return std::nullopt;
    return datos;
}

QStringList Paquete::partes() const {
    QStringList r;
    if (!z_) return r;
    const zip_int64_t n = zip_get_num_entries(z_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nombre = zip_get_name(z_, static_cast<zip_uint64_t>(i), 0);
        if (nombre) r << QString::fromUtf8(nombre);
    }
    return r;
}

void Paquete::reemplazar(const QString& parte, QByteArray contenido) { cambios_[parte] = std::move(contenido); }

void Paquete::eliminar(const QString& parte) { cambios_[parte] = std::nullopt; }

bool Paquete::guardar() {
    if (!z_) {
        error_ = QStringLiteral("El paquete no está abierto");
        return false;
    }
    for (auto& [parte, contenido] : cambios_) {
        const QByteArray nombre = parte.toUtf8();
        if (!contenido) {
            const zip_int64_t i = zip_name_locate(z_, nombre.constData(), 0);
            // Deleting a part that the archive does not have is not an error.
            if (i >= 0 && zip_delete(z_, static_cast<zip_uint64_t>(i)) != 0) {
                error_ = texto_error(z_);
                cerrar();
                return false;
            }
            continue;
        }
        // The buffer stays alive in cambios_ until zip_close has written it.
        zip_source_t* src = zip_source_buffer(z_, contenido->constData(), static_cast<zip_uint64_t>(contenido->size()), 0);
        if (!src || zip_file_add(z_, nombre.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over the source only when the add succeeds, so it is freed here
            // only on failure.
            if (src) zip_source_free(src);
            error_ = texto_error(z_);
            cerrar();
            return false;
        }
    }
    // A failed zip_close leaves the handle open, so cerrar has to discard it. After a success
    // libzip has already freed it, and z_ is just set to null.
    if (zip_close(z_) != 0) {
        error_ = QStringLiteral("%1: %2").arg(ruta_, texto_error(z_));
        cerrar();
        return false;
    }
    z_ = nullptr;
    cambios_.clear();
    return true;
}

// The buffers in partes are not copied and must stay valid until zip_close has written them.
bool escribir_paquete(const QString& ruta, const std::vector<std::pair<QString, QByteArray>>& partes, QString* error) {
    QFile::remove(ruta);
    int codigo = 0;
    // ZIP_EXCL makes this fail if the old file could not be removed, so new parts are never mixed
    // into an existing archive.
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_EXCL, &codigo);
    if (!z) {
        if (error) *error = QStringLiteral("No se pudo crear %1").arg(ruta);
        return false;
    }
    for (const auto& [nombre, datos] : partes) {
        zip_source_t* src = zip_source_buffer(z, datos.constData(), static_cast<zip_uint64_t>(datos.size()), 0);
        // Without the overwrite flag, a name that appears twice in partes makes the whole write
        // fail.
        if (!src || zip_file_add(z, nombre.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            if (error) *error = texto_error(z);
            zip_discard(z);
            return false;
        }
    }
    if (zip_close(z) != 0) {
        if (error) *error = texto_error(z);
        zip_discard(z);
        return false;
    }
    return true;
}

}  // namespace plataforma
