#pragma once
// The UBL 2.1 texts of an invoice and of a credit note, built from the rows of their procedures
// (dalu_factura_contado, dalu_notacredito): header values from the first row, one line per row.
// UTF-8 without a byte-order mark, one element a line indented by two blanks, CR LF.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace einvoice {

enum class FormaPago { Contado, Credito };

// `monto_letras` is the payable total in words (the invoice's note).
QByteArray texto_factura(const zv::Cursor& filas, FormaPago forma, const QString& monto_letras);
QByteArray texto_nota_credito(const zv::Cursor& filas);

// The daily summary (SummaryDocuments) of the rows of dalu_documentos_para_xml_resdiario, one
// line per row, under `codigo` with both its dates `fecha` (the documents' issue date). Bytes in
// ISO-8859-1, as its declaration says: Ñ Ú Á É Í Ü flattened, Ó and small letters kept; a
// character the encoding cannot carry refuses the whole text, named in *error.
std::optional<QByteArray> texto_resumen(const zv::Cursor& filas, const QString& codigo, const QDate& fecha, QString* error);

// The document's file stem: RUC-type-series-number, each part trimmed. Empty when a part is
// empty or holds anything but ASCII letters and digits: the stored values name a path.
QString nombre_documento(const QString& ruc, const QString& tipo, const QString& serie, const QString& numero);

// Accented capitals flattened (Ñ Ú Á É Í Ü Ó to N U A E I U O); everything else as it is.
QString aplanar_mayusculas(QString texto);

// Document amounts: rounded half away from zero, exactly two decimals.
QString importe(const zv::Decimal& d);
// Line values of an invoice: rounded to two decimals, at most two written ("1", "33.33").
QString valor_linea(const zv::Decimal& d);

}  // namespace einvoice
