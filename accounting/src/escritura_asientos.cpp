/*
 * Writes a set of entry lines as one run, using stored procedures. A first call opens the run and
 * returns its id, the lines are then staged in JSON blocks under that id, and a last call applies
 * them and returns the numbers assigned. Because staging commits block by block, a failed load or
 * apply tries to discard the run instead of relying on a rollback. The state in the result tells
 * the caller which stage was reached.
 */
#include "accounting/escritura_asientos.h"

#include <optional>

#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/registro.h"

namespace accounting {

namespace {

using Estado = ResultadoEscritura::Estado;

QString usuario_actual() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

QChar letra(CorridaAsientos::Reemplazo r) {
    switch (r) {
    case CorridaAsientos::Reemplazo::Ninguno: return u'N';
    case CorridaAsientos::Reemplazo::Automaticas: return u'A';
    case CorridaAsientos::Reemplazo::Todas: return u'T';
    }
    // Reached only by a value outside the enumerators; it then means no replacement.
    return u'N';
}

// A JSON string: quotes, backslashes and control characters escaped.
void json_texto(QString& out, const QString& t) {
    out += u'"';
    for (const QChar c : t) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}

// The block of lines [desde, hasta) as the staging procedure reads it.
QString bloque_json(const std::vector<LineaAsiento>& lineas, size_t desde, size_t hasta) {
    QString out;
    out.reserve(static_cast<qsizetype>((hasta - desde) * 110));
    out += u'[';
    for (size_t i = desde; i < hasta; ++i) {
        const LineaAsiento& l = lineas[i];
        // An invalid date travels as 1900-01-01, so the field is not sent empty.
        const QDate f = l.fec_asiento.isValid() ? l.fec_asiento : QDate(1900, 1, 1);
        if (i > desde) out += u',';
        out += u'[';
        // Each line is an array of eight strings without names, so the order of these appends is
        // what identifies the fields. Amounts go as text with two decimals, such as "25.00".
        json_texto(out, l.id_cuenta.trimmed());
        out += u',';
        json_texto(out, l.debe.texto(2));
        out += u',';
        json_texto(out, l.haber.texto(2));
        out += u',';
        json_texto(out, l.id_regasiento.trimmed());
        out += u',';
        json_texto(out, f.toString(QStringLiteral("yyyy-MM-dd")));
        out += u',';
        json_texto(out, l.torigen.trimmed());
        out += u',';
        json_texto(out, l.id_cabecera.trimmed());
        out += u',';
        json_texto(out, l.id_detalle.trimmed());
        out += u']';
    }
    out += u']';
    return out;
}

// A lost connection leaves nothing to clear on the server side of this opening.
bool conexion_perdida() {
    const gestor_bd::Fallo& f = gestor_bd::ultimo_fallo();
    // SQLSTATE class 08 covers connection errors; 2006 and 2013 are the MySQL client codes for a
    // server that has gone away and a connection lost during a query.
    return f.sqlstate.startsWith(QStringLiteral("08")) || f.codigo == 2006 || f.codigo == 2013;
}

// Cleans up a staged run after a failure. Its own outcome is not reported, because the caller has
// already set the state it will return.
void descartar(conexion::MySql& cn, long long corrida) {
    if (conexion_perdida()) return;
    conexion::Ambito a(cn);
    if (!a) return;
    gestor_bd::MySql g;
    g.set_procedimiento(QStringLiteral("ctb_corrida_asientos_descartar"));
    g.add_parametro(zv::Valor(zv::Decimal(corrida)));
    g.ejecutar(cn);
}

}  // namespace

ResultadoEscritura escribir_asientos(const CorridaAsientos& corrida, const std::vector<LineaAsiento>& lineas,
                                     const ProgresoEscritura& progreso) {
    ResultadoEscritura res;
    conexion::MySql& cn = *zv::ctx().oconexion;
    const QString usuario = corrida.user_registra.trimmed().isEmpty() ? usuario_actual() : corrida.user_registra;
    const QDate registro = corrida.fec_registro.isValid() ? corrida.fec_registro : zv::ahora_estacion().date();
    const int total = static_cast<int>(lineas.size());

    // Held in an optional so that the loop can close this opening and make a new one halfway
    // through the run.
    std::optional<conexion::Ambito> ambito;
    ambito.emplace(cn);
    if (!*ambito) return res;

    long long id_corrida = 0;
    {
        gestor_bd::MySql g;
        g.set_procedimiento(QStringLiteral("ctb_corrida_asientos_iniciar"));
        g.add_parametro(corrida.id_periodo);
        g.add_parametro(corrida.tipo_documento);
        g.add_parametro(usuario);
        auto c = g.ejecutar(cn, QString());
        if (!c || c->vacio()) return res;
        id_corrida = c->valor(0, 0).entero();
    }

    // The lines go in statements of kAsientosPorSentencia, each committed on its own; the
    // connection is renewed after every kAsientosPorConexion of them.
    size_t hecho = 0;
    // With no lines the loop is skipped and the apply call still runs, with a count of 0.
    while (hecho < lineas.size()) {
        std::optional<gestor_bd::Preparada> cargar;
        cargar.emplace(gestor_bd::Preparada::llamada(cn, QStringLiteral("ctb_corrida_asientos_cargar"), 3));
        const size_t tramo = std::min(lineas.size(), hecho + static_cast<size_t>(kAsientosPorConexion));
        while (hecho < tramo) {
            const size_t hasta = std::min(tramo, hecho + static_cast<size_t>(kAsientosPorSentencia));
            // The second argument is the 1-based position of the block's first line: 1 for the
            // first block, 501 for the second if blocks held 500 lines.
            if (cargar->ejecutar({zv::Valor(zv::Decimal(id_corrida)), zv::Valor(zv::Decimal(static_cast<long long>(hecho + 1))),
                                  zv::Valor(bloque_json(lineas, hecho, hasta))}) < 0) {
                res.estado = Estado::FalloCarga;
                cargar.reset();
                descartar(cn, id_corrida);
                return res;
            }
            hecho = hasta;
            if (progreso) progreso(static_cast<int>(hecho), total);
        }
        // True after each full stretch, since stretches start at multiples of
        // kAsientosPorConexion; a shorter last one keeps its connection for the apply call. The
        // prepared call is released first because it belongs to the connection about to be closed.
        if (hecho % kAsientosPorConexion == 0) {
            cargar.reset();
            ambito.reset();
            ambito.emplace(cn);
            if (!*ambito) {
                res.estado = Estado::FalloCarga;
                return res;
            }
        }
    }

    gestor_bd::MySql g;
    g.set_procedimiento(QStringLiteral("ctb_corrida_asientos_aplicar"));
    g.add_parametro(zv::Valor(zv::Decimal(id_corrida)));
    g.add_parametro(corrida.id_periodo);
    g.add_parametro(corrida.tipo_documento);
    g.add_parametro(corrida.tipo);
    g.add_parametro(QString(letra(corrida.reemplazo)));
    g.add_parametro(corrida.numeracion == CorridaAsientos::Numeracion::TrasIndice ? QStringLiteral("G")
                                                                                   : QStringLiteral("C"));
    g.add_parametro(registro);
    g.add_parametro(usuario);
    g.add_parametro(zv::Valor(zv::Decimal(static_cast<long long>(total))));
    auto c = g.ejecutar(cn, QString());
    // An empty reply counts as a failure too, because the assigned numbers are read from its first
    // row.
    if (!c || c->vacio()) {
        res.estado = Estado::FalloAplicar;
        descartar(cn, id_corrida);
        return res;
    }
    res.estado = Estado::Escrita;
    res.primero = c->valor(0, "primero").entero();
    res.ultimo = c->valor(0, "ultimo").entero();
    res.contador = c->valor(0, "contador").entero();
    return res;
}

}  // namespace accounting
