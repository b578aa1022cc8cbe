#pragma once
// Files kept in the database (gen_archivos): a whole file per row, tied to any record by its
// identifier, typed by gen_archivos_tipo (whose extension names the temporary copy).
//
// A file is stored with its row in one statement (guardar_archivo, guardar_contenido): there is
// never a row without content. The two-step form (insertar_linea_archivo, then subir_archivo_bd)
// stays for callers that draw the identifier themselves; until its second step has run the row
// is neither listed nor read back.
#include <QByteArray>
#include <QString>
#include <optional>

#include "zentavo/datos.h"

namespace datos {

class Archivo : public aaadatosaaa {
public:
    // The largest file stored: it travels in one statement, well below the server's packet size
    // (max_allowed_packet, 16 MB by default).
    static constexpr qint64 kTamanoMaximo = 8 * 1024 * 1024;
    static QString texto_tamano_maximo();  // the refusal's message

    // gen_insertar_linea_file with id_registro, id_documento, id_tipo, descripcion: the row
    // without content. 1, or 0 after the gateway's message.
    int insertar_linea_archivo(const zv::Registro& reg) const;
    // Writes the file at `ruta` into the row `id` (one literal update, the content bound as
    // binary). False without a message for an empty id or path; with its message for a missing
    // file ("La ruta que ha cargado no existe"), one over the limit, one that cannot be read, a
    // failed update and an id that names no row.
    bool subir_archivo_bd(const QString& id, const QString& ruta) const;
    // Writes the stored bytes into TmpFiles/<id>.<extension> (replacing an earlier copy) and
    // gives its path; nullopt after the message. The copy's name is built only from an id and an
    // extension of letters and digits; anything else is refused before anything is written.
    std::optional<QString> descargar_archivo_bd(const QString& id) const;
    // Opens the file with the desktop's program through the shell layer (only its allowed
    // document types; never anything executable). "El archivo no ha existe" when nothing is there.
    bool ver_archivo(const QString& ruta) const;
    // descargar_archivo_bd, then ver_archivo when a path came back.
    bool abrir_archivo_bd(const QString& id) const;

    // The files of a record that have content: descripcion, tipo_archivo, id_registro, id_tipo,
    // id_documento.
    std::optional<zv::Cursor> archivos_x_documento(const QString& id_documento) const;
    // At most one row of an issued document: tipo_documento, documento, serie, correlativo, razsocial.
    std::optional<zv::Cursor> obtener_datos_documento(const QString& id_documento) const;
    // The files of a link: kind "D" a record's, "T" a type's (same columns as archivos_x_documento).
    std::optional<zv::Cursor> lista_archivos_x_vinculo(const QString& tipo, const QString& id) const;
    // 1, or 0 after the gateway's message.
    int eliminar_archivo_bd(const QString& id) const;
    // Every row of gen_archivos_tipo (id_tipo, descripcion, extension), in the server's order.
    std::optional<zv::Cursor> tipos_archivo() const;

    // Stores the file at `ruta` for the record `id_documento`, row and content in one statement;
    // the new id_registro (drawn from GEN14), or empty after the message. The file is checked
    // (present, within the limit) before it is read, and only a registered type is written. Opens
    // no transaction of its own: a caller may store inside its conexion::Transaccion.
    QString guardar_archivo(const QString& id_documento, const QString& id_tipo, const QString& descripcion,
                            const QString& ruta) const;
    // The same for content already in memory (a signed XML just produced). `id_archivo`, when
    // given, is an id_registro the caller drew from GEN14 before its transaction (so that the
    // counter is not held while the content travels); otherwise it is drawn here.
    QString guardar_contenido(const QString& id_documento, const QString& id_tipo, const QString& descripcion,
                              const QByteArray& contenido, const QString& id_archivo = QString()) const;
    // The content of the file at `ruta`, checked first (present, within the limit); nullopt
    // after the message.
    std::optional<QByteArray> leer_archivo(const QString& ruta) const;

    // TmpFiles under the program's folder.
    static QString carpeta_temporal();
};

}  // namespace datos
