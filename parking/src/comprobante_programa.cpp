/*
 * Writes a voucher for parking as a header, its lines and the billed marks, all inside one
 * transaction. Ids for the document and its lines are generated first; then the caller's marcar
 * callback runs, the cash session and fund are locked for a cash sale, the number is drawn, and
 * the rows are inserted. Any step that fails returns nullopt before the commit. Amounts, balance
 * and due date are stored as the caller supplies them, and the payment condition helpers turn a
 * code into days of credit.
 */
#include "parking/comprobante_programa.h"

#include "vouchers/docemitir.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace parking {

using zv::Valor;

// Reads the days from the two digits after "C": "C07" gives 7 and "C30" gives 30. "CT0", another
// length or a tail that is not a number gives 0, so an unknown code falls due on the issue date.
int dias_condicion(const QString& fpago) {
    const QString f = fpago.trimmed();
    return f.size() == 3 && f.startsWith(u'C') && f != QLatin1String("CT0") ? f.mid(1).toInt() : 0;
}

// Counts calendar days, not months: "C30" issued on 31 January of a common year falls due on 2
// March.
QDate vencimiento(const QDate& emision, const QString& fpago) { return emision.addDays(dias_condicion(fpago)); }

std::optional<DocumentoEscrito> escribir_documento(const DocumentoPrograma& d,
                                                   const std::function<bool(const QString& id_documento)>& marcar) {
    const auto& sistema = procedimientos::sistema();
    const QString id = sistema.generar_indice(QStringLiteral("DTE01")).trimmed();
    if (id.isEmpty()) return std::nullopt;
    std::vector<QString> ids;
    // One id per line, kept in line order so that ids[i] belongs to lineas[i] in the insert loop.
    for (size_t i = 0; i < d.lineas.size(); ++i) {
        ids.push_back(sistema.generar_indice(QStringLiteral("DTE02")).trimmed());
        if (ids.back().isEmpty()) return std::nullopt;
    }
    const auto& p = zv::ctx().oparametros;
    const QString concepto = p ? p->texto(QStringLiteral("prc01")).trimmed() : QString();
    const auto& u = zv::ctx().ouser;
    const QString usuario = u ? u->get(QStringLiteral("id_usuario")).texto() : QString();
    const datos::DocEmitir doc;

    conexion::Transaccion t;
    // The marks are made with the new id before its header exists, but inside the transaction, so
    // they are confirmed only together with the document. A false from marcar gives up the whole
    // write.
    if (!t || !marcar(id)) return std::nullopt;
    // Cash goes into its session's fund: both locked before the number, the fund moved once the
    // lines stand.
    const bool contado = !d.id_control.trimmed().isEmpty();
    if (contado && doc.bloquear_caja_y_fondo(d.id_control, d.id_caja) != 1) return std::nullopt;
    // The number is drawn only after the marks and locks have succeeded, so a refusal there uses
    // no number of the series.
    const QString numero = sistema.generar_correlativo_doc_emitido(d.id_serie).trimmed();
    if (numero.isEmpty()) return std::nullopt;
    // Pads to eight digits, "123" becoming "00000123"; a longer number is kept whole, not cut.
    const QString correlativo = numero.rightJustified(8, u'0');
    entidades::aaaentidadesaaa cab(QStringLiteral("ctb_docemitidos_cab"));
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Valor>>{
             {"id_documento", Valor(id)}, {"tipo_documento", Valor("I")}, {"id_doctrib", Valor(d.id_doctrib)},
             {"id_serie", Valor(d.id_serie)}, {"serie", Valor(d.serie)}, {"correlativo", Valor(correlativo)},
             {"fec_emision", Valor(d.fec_emision)}, {"id_persona", Valor(d.id_persona)}, {"numdni", Valor(d.numdni)},
             {"numruc", Valor(d.numruc)}, {"razsocial", Valor(d.razsocial.trimmed())}, {"subtotal", Valor(d.subtotal)},
             {"impuesto", Valor(d.impuesto)}, {"total", Valor(d.total)}, {"saldo", Valor(d.saldo)},
             {"envio_sunat", Valor(0)}, {"resp_sunat", Valor(0)}, {"estado_sunat", Valor("000")},
             {"id_user_genera", Valor(usuario)}, {"estado", Valor(1)}, {"fec_registro", Valor(zv::ahora_estacion().date())},
             {"fpago", Valor(d.fpago)}, {"fecvenc", Valor(d.fecvenc)}, {"monto_recibido", Valor(d.monto_recibido)},
             {"glosa", Valor(d.glosa)}, {"id_resumencomp", Valor("0000000000")}, {"id_docreferencia", Valor("0000000000")}})
        cab.set(QString::fromLatin1(k), v);
    if (doc.documentocab_insertar(cab) != 1) return std::nullopt;
    for (size_t i = 0; i < d.lineas.size(); ++i) {
        // The concept, fund, session and accounting fields repeat on every line from the document;
        // only the id, the additional text and the three amounts differ.
        const LineaPrograma& l = d.lineas[i];
        entidades::aaaentidadesaaa det(QStringLiteral("ctb_docemitidos_det"));
        for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Valor>>{
                 {"id_registro", Valor(ids[i])}, {"id_documento", Valor(id)}, {"id_detorden", Valor(d.id_detorden)},
                 {"id_concepto", Valor(concepto)}, {"desc_concepto", Valor(d.desc_concepto)},
                 {"adicional_concepto", Valor(l.adicional_concepto)}, {"subtotal", Valor(l.subtotal)},
                 {"impuesto", Valor(l.impuesto)}, {"total", Valor(l.total)}, {"id_caja", Valor(d.id_caja)},
                 {"estado", Valor(1)}, {"fecmovcj", Valor(d.fecmovcj)}, {"contabilizado", Valor(0)},
                 {"percontab", Valor(d.percontab)}, {"id_control", Valor(d.id_control)}})
            det.set(QString::fromLatin1(k), v);
        if (doc.documentosdet_insertar(det) != 1) return std::nullopt;
    }
    if (contado && doc.mover_fondos_documento(id) != 1) return std::nullopt;
    // The id and number are returned only after the commit succeeds, so a caller holding them can
    // rely on the document being stored.
    if (!t.confirmar()) return std::nullopt;
    return DocumentoEscrito{id, correlativo};
}

}  // namespace parking
