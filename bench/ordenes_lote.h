#pragma once
// Shared pieces of the order benchmarks: running a list of set-up statements, the elapsed time,
// and the reference every order writer is measured against: the server's own insert of the same
// headers and lines again (new ids beginning with "B", the other period), one statement per table
// and one commit; the rounds in which a writer and that reference take turns are in rondas.h.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "rondas.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/valor.h"

namespace zv::banco {

inline bool ejecutar_todas(conexion::MySql& cn, std::initializer_list<QString> sentencias, const char* que) {
    for (const QString& s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) {
            std::fprintf(stderr, "%s: %s\n", que, qPrintable(s));
            return false;
        }
    }
    return true;
}

inline double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The headers and lines of period `desde` copied to period `hacia` in one transaction.
inline bool copiar_ordenes_en_lote(conexion::MySql& cn, const QString& desde, const QString& hacia) {
    conexion::Transaccion tr(cn);
    const bool bien = ejecutar_todas(
        cn,
        {QStringLiteral("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision,"
                        " id_persona, numdni, ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento,"
                        " castigado) SELECT CONCAT('B', SUBSTRING(id_registro, 2)), tipo_recibo, id_serie, serie, correlativo,"
                        " fecemision, id_persona, numdni, ruc, '%2', monto, saldo, idpuesto, glosa, rsocial, autoriza,"
                        " fvencimiento, castigado FROM cja_recibo_cab WHERE id_periodo = '%1'")
             .arg(desde, hacia),
         QStringLiteral("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja,"
                        " id_periodo, id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato, id_asamblea,"
                        " id_fondo_cab, id_concep_dscto, fecha) SELECT CONCAT('B', SUBSTRING(id_registro, 2)),"
                        " CONCAT('B', SUBSTRING(id_cabecera, 2)), id_concepto, monto, saldo, id_regmovcaja, '%2', id_user_emite,"
                        " id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato, id_asamblea, id_fondo_cab,"
                        " id_concep_dscto, fecha FROM cja_recibo_det WHERE id_periodo = '%1'")
             .arg(desde, hacia)},
        "lote");
    return bien && tr.confirmar();
}

// A statement and its bound values.
struct Sentencia {
    QString sql;
    std::vector<zv::Valor> valores;
};

// The statements in one transaction, in seconds through the commit; 0 when one fails.
inline double lote_cronometrado(conexion::MySql& cn, std::initializer_list<Sentencia> sentencias) {
    const auto t = std::chrono::steady_clock::now();
    conexion::Transaccion tr(cn);
    for (const Sentencia& s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, s.sql, s.valores) < 0) {
            std::fprintf(stderr, "lote: %s\n", qPrintable(s.sql));
            return 0.0;
        }
    }
    return tr.confirmar() ? segundos_desde(t) : 0.0;
}

// The order lines of period `origen` again in period `destino`, their ids and their headers' ids
// led by `letra`.
inline Sentencia copia_lineas(const QString& origen, const QString& letra, const QString& destino) {
    return {QStringLiteral("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo,"
                           " id_user_emite, id_medluz, id_medagua, id_alqmesa, fecha) SELECT CONCAT(?, SUBSTRING(id_registro, 2)),"
                           " CONCAT(?, SUBSTRING(id_cabecera, 2)), id_concepto, monto, saldo, ?, id_user_emite, id_medluz,"
                           " id_medagua, id_alqmesa, fecha FROM cja_recibo_det WHERE id_periodo = ?"),
            {letra, letra, destino, origen}};
}

// The stalls' control rows of period `origen` again in period `destino`, ids led by `letra`.
inline Sentencia copia_control(const QString& origen, const QString& letra, const QString& destino) {
    return {QStringLiteral("INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo) SELECT"
                           " CONCAT(?, SUBSTRING(id_registro, 2)), ?, id_persona, id_puesto, CONCAT(?, SUBSTRING(id_recibo, 2))"
                           " FROM ope_recmens_puesto WHERE id_periodo = ?"),
            {letra, destino, letra, origen}};
}

}  // namespace zv::banco
