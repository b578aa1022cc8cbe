/*
 * Builds and reads ZIP archives in memory with libzip, and unpacks one into a folder. Both
 * directions share Entradas, pairs of name and bytes in which a name ending in a slash stands for
 * a folder without data. desempacar() reads the whole archive with leer_zip() and tests its names
 * before it touches the disk, so an archive refused at that stage leaves the folder as it was.
 * Refusals come back as an empty optional or false, with the reason in `error` if the caller
 * passed a pointer.
 */
#include "einvoice/paquete.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace einvoice {

namespace {

// Tests whole path parts, so "a/../b" is refused while "a..b/c" passes. Empty parts are skipped,
// which lets folder names with their closing slash through; a leading slash is refused before
// that.
bool nombre_seguro(const QString& n) {
    if (n.isEmpty() || n.startsWith(u'/') || n.contains(u'\\') || n.contains(u':') || n.contains(QChar(0))) return false;
    for (const QString& parte : n.split(u'/', Qt::SkipEmptyParts))
        if (parte == QLatin1String("..") || parte == QLatin1String(".")) return false;
    return true;
}

}  // namespace

std::optional<QByteArray> zip_en_memoria(const Entradas& entradas, QString* error) {
    const auto falla = [&](const QString& t) -> std::optional<QByteArray> {
        if (error) *error = t;
        return std::nullopt;
    };
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t* z = destino ? zip_open_from_source(destino, ZIP_TRUNCATE, &ze) : nullptr;
    zip_error_fini(&ze);
    if (!z) {
        // The archive takes over its source only when the open succeeds; after a failure it is
        // still ours to free.
        if (destino) zip_source_free(destino);
        return falla(QStringLiteral("No se pudo crear el ZIP"));
    }
    zip_source_keep(destino);  // closing the archive would free it; its bytes are read after
    for (const auto& [nombre, datos] : entradas) {
        const QByteArray n = nombre.toUtf8();
        zip_int64_t i = -1;
        if (nombre.endsWith(u'/')) {
            i = zip_dir_add(z, n.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip reads the entry's bytes only at close, while `entradas` still holds them.
            zip_source_t* s = zip_source_buffer(z, datos.constData(), static_cast<zip_uint64_t>(datos.size()), 0);
            // With ZIP_FL_OVERWRITE a repeated file name replaces the earlier entry instead of
            // failing.
            i = s ? zip_file_add(z, n.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
            // zip_file_add() owns the source only on success, so a refused one is freed here.
            if (s && i < 0) zip_source_free(s);
            // Stored, not deflated: libzip sets up a deflate state per entry, which costs about a
            // sixth of a signature (bench/bench_firma), and a document of a few kilobytes travels
            // in one request either way.
            if (i >= 0 && zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0) < 0) i = -1;
        }
        // Two references are let go: zip_discard() drops the archive's, and zip_source_free() the
        // one kept above. Each later exit must also release the kept one.
        if (i < 0) {
            zip_discard(z);
            zip_source_free(destino);
            return falla(QStringLiteral("No se pudo agregar al ZIP: ") + nombre);
        }
    }
    // A failed close leaves the archive open, so it still has to be discarded.
    if (zip_close(z) < 0) {
        zip_discard(z);
        zip_source_free(destino);
        return falla(QStringLiteral("No se pudo cerrar el ZIP"));
    }
    QByteArray res;
    zip_stat_t st;
    // The finished bytes exist in the source only after zip_close(). A short read empties `res`,
    // which the test below turns into a failure, so a truncated archive is not returned.
    if (zip_source_stat(destino, &st) == 0 && zip_source_open(destino) == 0) {
        res.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t n = zip_source_read(destino, res.data(), st.size);
        zip_source_close(destino);
        if (n != static_cast<zip_int64_t>(st.size)) res.clear();
    }
    zip_source_free(destino);
    if (res.isEmpty()) return falla(QStringLiteral("No se pudo leer el ZIP creado"));
    return res;
}

// Returns all entries or none. `max_bytes` bounds each entry's unpacked size and also their sum.
std::optional<Entradas> leer_zip(const QByteArray& zip, qint64 max_bytes, QString* error) {
    const auto falla = [&](const QString& t) -> std::optional<Entradas> {
        if (error) *error = t;
        return std::nullopt;
    };
    zip_error_t ze;
    zip_error_init(&ze);
    // The zero tells libzip not to free the buffer, which belongs to `zip`; it is used in place
    // until the archive is discarded.
    zip_source_t* s = zip_source_buffer_create(zip.constData(), static_cast<zip_uint64_t>(zip.size()), 0, &ze);
    zip_t* z = s ? zip_open_from_source(s, ZIP_RDONLY, &ze) : nullptr;
    zip_error_fini(&ze);
    if (!z) {
        if (s) zip_source_free(s);
        return falla(QStringLiteral("El archivo recibido no es un ZIP"));
    }
    Entradas r;
    qint64 total = 0;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            zip_discard(z);
            return falla(QStringLiteral("El ZIP recibido está dañado"));
        }
        const QString nombre = QString::fromUtf8(st.name);
        zip_uint8_t so = 0;
        zip_uint32_t atributos = 0;
        // For entries made on Unix the upper 16 bits of the attributes hold the file mode, which
        // is what tells a symbolic link from a plain file.
        if (zip_file_get_external_attributes(z, static_cast<zip_uint64_t>(i), 0, &so, &atributos) == 0 &&
            so == ZIP_OPSYS_UNIX && S_ISLNK(atributos >> 16)) {
            zip_discard(z);
            return falla(QStringLiteral("El ZIP recibido contiene un enlace: ") + nombre);
        }
        if (nombre.endsWith(u'/')) {
            r.append({nombre, QByteArray()});
            continue;
        }
        // The announced size is tested before memory is reserved for it. With a limit of 100,
        // entries of 60 and 50 stop at the second, since the sum is 110 although each one fits.
        total += static_cast<qint64>(st.size);
        if (static_cast<qint64>(st.size) > max_bytes || total > max_bytes) {
            zip_discard(z);
            return falla(QStringLiteral("El ZIP recibido es demasiado grande"));
        }
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        QByteArray datos(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        // One byte more than announced is asked, so a size that lies is caught.
        QByteArray extra(1, '\0');
        const zip_int64_t leidos = f ? zip_fread(f, datos.data(), st.size) : -1;
        const zip_int64_t sobra = f ? zip_fread(f, extra.data(), 1) : -1;
        if (f) zip_fclose(f);
        // The second read must give 0, the end of the data. A failed open sets both counts to -1
        // and ends here as well.
        if (leidos != static_cast<zip_int64_t>(st.size) || sobra != 0) {
            zip_discard(z);
            return falla(QStringLiteral("El ZIP recibido está dañado"));
        }
        r.append({nombre, datos});
    }
    // Nothing was changed, so the archive is discarded instead of closed, which also frees its
    // source.
    zip_discard(z);
    return r;
}

// Replaces the folder's contents with those of the archive. Once the removal starts the old
// contents are not restored, even if a later step returns false.
bool desempacar(const QByteArray& zip, const QString& carpeta, qint64 max_bytes, QString* error) {
    const auto entradas = leer_zip(zip, max_bytes, error);
    if (!entradas) return false;
    for (const auto& e : *entradas)
        if (!nombre_seguro(e.first)) {
            if (error) *error = QStringLiteral("El ZIP recibido contiene una ruta no permitida: ") + e.first;
            return false;
        }
    QDir d(carpeta);
    if (d.exists() && !d.removeRecursively()) {
        if (error) *error = QStringLiteral("No se pudo vaciar la carpeta: ") + carpeta;
        return false;
    }
    // removeRecursively() deletes the folder itself too, so it has to be made again.
    if (!QDir().mkpath(carpeta)) {
        if (error) *error = QStringLiteral("No se pudo crear la carpeta: ") + carpeta;
        return false;
    }
    for (const auto& [nombre, datos] : *entradas) {
        const QString ruta = d.absoluteFilePath(nombre);
        if (nombre.endsWith(u'/')) {
            QDir().mkpath(ruta);
            continue;
        }
        // An archive may list a file without its folder: "a/b.txt" alone needs "a" created first.
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size()) {
            if (error) *error = QStringLiteral("No se pudo escribir: ") + ruta;
            return false;
        }
    }
    return true;
}

}  // namespace einvoice
