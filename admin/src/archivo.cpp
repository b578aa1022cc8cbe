/*
 * Moves files between the disk and the database table gen_archivos, with a size limit on what is
 * stored. Storing reads the whole file into memory and then writes row and content with one
 * INSERT; a row that already exists gets its content from an UPDATE instead. Opening goes the
 * other way: the content is fetched, written as a new file under TmpFiles and handed to the shell.
 * Size and name checks come before the write they protect, and a failed step ends the operation
 * with an empty result, false or a negative count.
 */
#include "admin/archivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "plataforma/shell.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace datos {

namespace {

void aviso(const QString& texto) { zv::mensajes().aviso(texto); }

// Letters and digits only: nothing that a path, a second extension or an option could read.
bool nombre_simple(const QString& s) {
    // The + refuses an empty text, and the missing dot refuses "tar.gz" as well as ".pdf"; "pdf"
    // passes.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]+$"));
    return re.match(s).hasMatch();
}

// A file fit to be stored: present and within the limit, looked at before it is read.
bool archivo_admisible(const QString& ruta) {
    const QFileInfo fi(ruta);
    // isFile() is false for a folder too, so a directory path gets the same message as a missing
    // one.
    if (!fi.isFile()) {
        aviso(QStringLiteral("La ruta que ha cargado no existe"));
        return false;
    }
    // A file of exactly kTamanoMaximo bytes passes; one byte more is refused.
    if (fi.size() > Archivo::kTamanoMaximo) {
        aviso(Archivo::texto_tamano_maximo());
        return false;
    }
    return true;
}

// An empty file gives an empty array, which is a success; only nullopt means that reading failed
// or the limit was passed.
std::optional<QByteArray> leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        aviso(QStringLiteral("No se pudo leer el archivo ") + QFileInfo(ruta).fileName());
        return std::nullopt;
    }
    QByteArray b = f.readAll();
    // The size may have changed since it was looked at.
    if (b.size() > Archivo::kTamanoMaximo) {
        aviso(Archivo::texto_tamano_maximo());
        return std::nullopt;
    }
    return b;
}

}  // namespace

QString Archivo::texto_tamano_maximo() {
    // The division is between integers, so a limit that is not a whole number of megabytes would
    // be shown rounded down.
    return QStringLiteral("El archivo pesa más de %1 MB, el máximo que se guarda en la base de datos")
        .arg(kTamanoMaximo / (1024 * 1024));
}

QString Archivo::carpeta_temporal() { return zv::ruta_programa(QStringLiteral("TmpFiles")); }

int Archivo::insertar_linea_archivo(const zv::Registro& reg) const {
    // The content is not among these fields; subir_archivo_bd writes it afterwards into the row
    // with the same id_registro.
    return ejecutar_registro(QStringLiteral("gen_insertar_linea_file"), reg,
                             {QStringLiteral("id_registro"), QStringLiteral("id_documento"), QStringLiteral("id_tipo"),
                              QStringLiteral("descripcion")});
}

bool Archivo::subir_archivo_bd(const QString& id, const QString& ruta) const {
    if (id.trimmed().isEmpty() || ruta.trimmed().isEmpty()) return false;
    // Read before the connection scope opens, so a refused file ends here without touching the
    // database.
    const auto bytes = leer_archivo(ruta);
    if (!bytes) return false;
    conexion::Ambito a;
    const long long n = gestor_bd::ejecutar_sentencia(
        a.cn(), QStringLiteral("UPDATE gen_archivos SET archivo = ? WHERE id_registro = ?"),
        {zv::Valor(*bytes), zv::Valor(id.trimmed())});
    if (n < 0) return false;  // the gateway has shown its message
    if (n == 0) {
        // Nothing was written: no row of that identifier.
        aviso(QStringLiteral("No existe el registro del archivo ") + id.trimmed());
        return false;
    }
    return true;
}

std::optional<QString> Archivo::descargar_archivo_bd(const QString& id) const {
    const auto c = consultar(QStringLiteral("gen_contenido_archivo"), {id.trimmed()});
    // No cursor means the query failed; an empty cursor, handled next, means it ran and found no
    // row.
    if (!c) {
        aviso(QStringLiteral("No se descargo el Archivo"));
        return std::nullopt;
    }
    if (c->vacio()) {
        aviso(QStringLiteral("No se desargo el archivo"));
        return std::nullopt;
    }
    const QString nombre = id.trimmed();
    const QString extension = c->valor(0, QStringLiteral("extension")).texto().trimmed();
    // Both parts become the file name below, so this must stay ahead of any path building: "A12"
    // with "pdf" gives TmpFiles/A12.pdf, while a separator or a dot in either part stops the
    // download.
    if (!nombre_simple(nombre) || !nombre_simple(extension)) {
        aviso(QStringLiteral("No se descargo el Archivo: el tipo de archivo \"%1\" no tiene una extensión válida")
                  .arg(c->valor(0, QStringLiteral("id_tipo")).texto().trimmed()));
        return std::nullopt;
    }
    const QString carpeta = carpeta_temporal();
    if (!QDir().mkpath(carpeta)) {
        aviso(QStringLiteral("No se descargo el Archivo: no se pudo crear la carpeta TmpFiles"));
        return std::nullopt;
    }
    const QString destino = QDir(carpeta).filePath(nombre + u'.' + extension);
    // A link or file already there goes first; the copy is then always a new file of ours.
    if ((QFileInfo::exists(destino) || QFileInfo(destino).isSymLink()) && !QFile::remove(destino)) {
        aviso(QStringLiteral("No se descargo el Archivo: la copia anterior está abierta en otro programa"));
        return std::nullopt;
    }
    // A binary column reads back one character per byte.
    const QByteArray bytes = c->valor(0, QStringLiteral("archivo")).bytes();
    QFile f(destino);
    // NewOnly makes the open fail if the name exists, which is why the old copy had to be removed
    // first. The file is created readable and writable by its owner only, and a write shorter than
    // the content counts as a failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(bytes) != bytes.size()) {
        f.remove();
        aviso(QStringLiteral("No se descargo el Archivo"));
        return std::nullopt;
    }
    // Closing flushes the buffered bytes, so the program that opens the path finds the complete
    // file.
    f.close();
    return destino;
}

bool Archivo::ver_archivo(const QString& ruta) const {
    if (ruta.trimmed().isEmpty() || !QFileInfo(ruta).isFile()) {
        aviso(QStringLiteral("El archivo no ha existe"));
        return false;
    }
    return shell::abrir_archivo(ruta);
}

bool Archivo::abrir_archivo_bd(const QString& id) const {
    const auto ruta = descargar_archivo_bd(id);
    // When the download fails, ver_archivo is not called and its message does not follow the one
    // already shown.
    return ruta && ver_archivo(*ruta);
}

std::optional<zv::Cursor> Archivo::archivos_x_documento(const QString& id_documento) const {
    return consultar(QStringLiteral("gen_archivos_x_documento"), {id_documento.trimmed()});
}

std::optional<zv::Cursor> Archivo::obtener_datos_documento(const QString& id_documento) const {
    return consultar(QStringLiteral("ctb_datos_documento"), {id_documento.trimmed()});
}

std::optional<zv::Cursor> Archivo::lista_archivos_x_vinculo(const QString& tipo, const QString& id) const {
    return consultar(QStringLiteral("gen_lista_archivos_x_vinculo"), {tipo.trimmed(), id.trimmed()});
}

int Archivo::eliminar_archivo_bd(const QString& id) const {
    return ejecutar(QStringLiteral("gen_eliminar_registro_archivo"), {id.trimmed()});
}

std::optional<zv::Cursor> Archivo::tipos_archivo() const { return consultar(QStringLiteral("genarchivostipo_Listado")); }

QString Archivo::guardar_archivo(const QString& id_documento, const QString& id_tipo, const QString& descripcion,
                                 const QString& ruta) const {
    if (id_documento.trimmed().isEmpty()) {
        aviso(QStringLiteral("Falta el registro al que pertenece el archivo"));
        return QString();
    }
    const auto bytes = leer_archivo(ruta);
    if (!bytes) return QString();
    return guardar_contenido(id_documento, id_tipo, descripcion, *bytes);
}

// Kept apart from the storing so that a caller can have the file checked and read first, then pass
// the bytes to guardar_contenido.
std::optional<QByteArray> Archivo::leer_archivo(const QString& ruta) const {
    if (!archivo_admisible(ruta)) return std::nullopt;
    return leer(ruta);
}

QString Archivo::guardar_contenido(const QString& id_documento, const QString& id_tipo, const QString& descripcion,
                                   const QByteArray& contenido, const QString& id_archivo) const {
    // Checked again because the bytes can come from a caller that did not use leer_archivo.
    if (contenido.size() > kTamanoMaximo) {
        aviso(texto_tamano_maximo());
        return QString();
    }
    conexion::Ambito a;
    // A caller that already holds an identifier passes it in id_archivo; otherwise a new one is
    // drawn from GEN14.
    const QString id = id_archivo.trimmed().isEmpty()
                           ? zv::ctx().osistema->generar_indice(QStringLiteral("GEN14")).trimmed()
                           : id_archivo.trimmed();
    if (id.isEmpty()) return QString();
    // Row and content in one literal statement with the content bound as binary, as the content
    // always travels (a procedure's LONGBLOB parameter costs this driver about twice as much);
    // only a registered type is written, so every stored file can be read back.
    const long long n = gestor_bd::ejecutar_sentencia(
        a.cn(),
        QStringLiteral("INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, descripcion, archivo) "
                       "SELECT ?, ?, t.id_tipo, ?, ? FROM gen_archivos_tipo t WHERE t.id_tipo = ?"),
        {zv::Valor(id), zv::Valor(id_documento.trimmed()), zv::Valor(descripcion), zv::Valor(contenido),
         zv::Valor(id_tipo.trimmed())});
    if (n < 0) return QString();  // the gateway has shown its message
    if (n == 0) {
        aviso(QStringLiteral("El tipo de archivo no está registrado"));
        return QString();
    }
    return id;
}

}  // namespace datos
