#pragma once
// The offline issuer's text files (`Datos.Facturacion`): the outside program on the workstation
// reads each voucher as small pipe-separated files from its input folder (parameter fac06) and
// sends it on its own. Each writer reads the document's rows (fe_datos_facturacion), writes its
// files under the stem <fac06>/<gen01>-<code>-<series>-<number> and marks the document handed
// over (envio_sunat 1). Field layout and the rules of our own: einvoice/README.md.
#include <QDate>
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"

namespace datos {

class Facturacion : public aaadatosaaa {
public:
    // fe_datos_facturacion: one row per line, the header on every row; nullopt after the gateway's message.
    std::optional<zv::Cursor> obtener_datos_documento(const QString& id_documento) const;
    // fe_documentos_emitidos: the board's list.
    std::optional<zv::Cursor> documentos_emitidos() const;
    // fe_factura_afectada: the invoice of that series and number (type code "01"), "" when none.
    std::optional<QString> factura_afectada(const QString& serie, const QString& correlativo) const;
    // fe_marcar_enviado.
    int marcar_enviado(const QString& id_documento) const;
    // fe_registrar_fechas_emisor: the issuer's three dates, and envio_sunat 1.
    int registrar_fechas_emisor(const QString& id_documento, const QDate& feccarga, const QDate& fecenvio,
                                const QDate& fecgen) const;

    // The writers: false when refused (with its message) or when a file could not be written
    // (then the document is not marked); true once every file is written and the mark asked.
    bool generar_txts_factura(const QString& id_documento) const;
    bool generar_txts_boleta(const QString& id_documento) const;
    bool genera_txts_ncredito(const QString& id_documento) const;
    // By the document's code; false for a code without a writer.
    bool generar_documento_electronico(const QString& id_documento) const;
    // The older writer (.cab, .det, .tri, .ley for any code; no payment files, no mark).
    bool generar_files_txt(const QString& id_documento) const;

private:
    enum class Clase { Factura, Boleta, Nota };
    bool escribir_documento(const QString& id_documento, Clase clase) const;
};

}  // namespace datos

namespace einvoice {

// A file path held in a parameter ("C:\SFS\bd\BDFacturador.db"): trimmed, "\" read as "/".
QString ruta_parametro(const QString& valor);
// A folder path held in a parameter ("C:\SFS\DATA\"): trimmed, "\" read as "/", ending in "/"
// (empty stays empty).
QString carpeta_parametro(const QString& valor);

}  // namespace einvoice
