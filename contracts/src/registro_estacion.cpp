/*
 * Stores a new contract with everything that depends on it, inside one transaction. It reserves
 * the stall, draws all the numbers and ids, and then writes the contract header, the stall
 * assignment, the months, and a first collection order for the guarantee and the first month.
 * Last, the first month is updated to point at its order. A step that fails returns nullopt before
 * confirmar is reached, and the caller gets the new ids only after a confirmed transaction.
 */
#include "registro_estacion.h"

#include "nombrado.h"

#include "billing/caja.h"
#include "members/generales.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace contracts {

namespace {

// Year and month without a separator: 5 March 2024 gives 202403. An invalid date gives an empty
// string.
QString periodo(const QDate& f) { return f.toString(QStringLiteral("yyyyMM")); }


}  // namespace

std::optional<ContratoGuardado> guardar_contrato_estacion(const ContratoEstacion& c) {
    // At least one month is required: the first one is billed below, and ids_meses.front() would
    // be undefined on an empty list.
    if (c.meses.empty()) return std::nullopt;
    conexion::Transaccion t;
    if (!t) return std::nullopt;
    const datos::Contratos contratos;
    const datos::Generales generales;
    const datos::Caja caja;
    const procedimientos::Sistema sistema;
    // The stall is claimed before any counter is touched, so a refused stall uses up no number.
    if (contratos.reservar_puesto(c.id_puesto, c.id_persona) <= 0) return std::nullopt;

    // Counters last and in one order (the series, then the codes ascending), as every money path
    // takes them.
    const QString id_serie = QStringLiteral("S01");
    const QString serie = QStringLiteral("ORCB");
    ContratoGuardado g;
    g.serie = serie;
    g.correlativo = sistema.generar_correlativo_recibo(id_serie);
    if (g.correlativo.isEmpty()) return std::nullopt;
    // A guarantee line is written for an amount above zero, or for a zero amount when the caller
    // asks for the line explicitly.
    const bool con_garantia = c.linea_garantia_cero || c.garantia > zv::Decimal(0);
    g.id_orden = sistema.generar_indice(QStringLiteral("CJA04"));
    // The dash is a filler that gets past the check for empty ids below; it is never stored,
    // because the guarantee line is skipped in that case.
    const QString det_garantia = con_garantia ? sistema.generar_indice(QStringLiteral("CJA05")) : QStringLiteral("-");
    const QString det_mes = sistema.generar_indice(QStringLiteral("CJA05"));
    const QString asignacion = sistema.generar_indice(QStringLiteral("GEN06"));
    g.id_contrato = sistema.generar_indice(QStringLiteral("GEN09"));
    std::vector<QString> ids_meses;
    // One id per month, drawn up front so that all the counters are taken before the first insert;
    // ids_meses[i] belongs to c.meses[i].
    for (size_t i = 0; i < c.meses.size(); ++i) ids_meses.push_back(sistema.generar_indice(QStringLiteral("GEN10")));
    for (const QString& id : {g.id_orden, det_garantia, det_mes, asignacion, g.id_contrato})
        if (id.isEmpty()) return std::nullopt;
    for (const QString& id : ids_meses)
        if (id.isEmpty()) return std::nullopt;
    // The year padded to four digits, a hyphen, and four characters of the contract id from
    // position 6: year 2024 with id 0000001234 gives 2024-1234.
    g.cod_contrato = QString::number(c.anio_codigo).rightJustified(4, u'0') + u'-' + g.id_contrato.mid(6, 4);

    auto k = entidades::crear(QStringLiteral("gen_contratos_cabecera"));
    k.set(QStringLiteral("id_contrato"), g.id_contrato);
    k.set(QStringLiteral("id_persona"), c.id_persona);
    k.set(QStringLiteral("direc_persona"), c.direccion);
    k.set(QStringLiteral("id_puesto"), c.id_puesto);
    k.set(QStringLiteral("uso_local"), c.uso);
    k.set(QStringLiteral("fec_inicio"), c.inicio);
    k.set(QStringLiteral("fec_fin"), c.fin);
    k.set(QStringLiteral("monto_mensual"), c.renta);
    k.set(QStringLiteral("monto_garantia"), c.garantia);
    k.set(QStringLiteral("estado"), 1);
    // The same id becomes id_registro of the stall assignment written next, which ties the two
    // rows together.
    k.set(QStringLiteral("id_asignacion"), asignacion);
    k.set(QStringLiteral("fec_gencontrato"), c.firma);
    k.set(QStringLiteral("tipo_contrato"), QStringLiteral("N"));
    k.set(QStringLiteral("devolv_garantia"), 1);
    k.set(QStringLiteral("ajuste_garantia"), zv::Decimal(0));
    k.set(QStringLiteral("cod_contrato"), g.cod_contrato);
    if (contratos.contratocab_insertar(k) <= 0) {
        zv::mensajes().aviso(QStringLiteral("No se pudo grabar el contrato"));
        return std::nullopt;
    }

    auto s = entidades::crear(QStringLiteral("gen_socio_puesto"));
    s.set(QStringLiteral("id_registro"), asignacion);
    s.set(QStringLiteral("fec_asigna"), c.fec_asigna);
    s.set(QStringLiteral("tipo"), QStringLiteral("A"));
    s.set(QStringLiteral("id_socio"), c.id_persona);
    s.set(QStringLiteral("id_puesto"), c.id_puesto);
    s.set(QStringLiteral("id_userreg"), c.id_usuario);
    s.set(QStringLiteral("alqmesas"), 0);
    s.set(QStringLiteral("estado"), 1);
    if (generales.sociopuesto_insertar(s) <= 0) {
        zv::mensajes().aviso(QStringLiteral("No se pudo asignar el puesto al arrendatario"));
        return std::nullopt;
    }

    // Holds a copy of the first month's record, so that it can be updated once its order exists.
    auto mes1 = entidades::crear(QStringLiteral("gen_contratos_detalle"));
    for (size_t i = 0; i < c.meses.size(); ++i) {
        const datos::MesContrato& m = c.meses[i];
        auto d = entidades::crear(QStringLiteral("gen_contratos_detalle"));
        d.set(QStringLiteral("id_registro"), ids_meses[i]);
        d.set(QStringLiteral("id_contrato"), g.id_contrato);
        d.set(QStringLiteral("nummes"), m.nummes);
        d.set(QStringLiteral("fec_inicio"), m.inicio);
        d.set(QStringLiteral("fec_fin"), m.fin);
        d.set(QStringLiteral("fec_emitir"), m.emitir);
        d.set(QStringLiteral("monto"), c.renta);
        if (generales.contratodet_insertar(d) <= 0) return std::nullopt;
        if (i == 0) mes1 = d;
    }

    // The order keeps its own copy of the holder's DNI and RUC, so the person must be found before
    // it is written.
    const auto persona = generales.persona_obtener_x_id(c.id_persona);
    if (!persona || persona->vacio()) return std::nullopt;
    // Must equal the sum of the lines written below: a guarantee of 500.00 and a rent of 300.00
    // give 800.00, and without a guarantee line the total is the rent alone.
    const zv::Decimal total = (con_garantia ? c.garantia : zv::Decimal(0)) + c.renta;
    auto o = entidades::crear(QStringLiteral("cja_recibo_cab"));
    o.set(QStringLiteral("id_registro"), g.id_orden);
    o.set(QStringLiteral("tipo_recibo"), QStringLiteral("I"));
    o.set(QStringLiteral("id_serie"), id_serie);
    o.set(QStringLiteral("serie"), serie);
    o.set(QStringLiteral("correlativo"), g.correlativo);
    o.set(QStringLiteral("fecemision"), c.firma);
    o.set(QStringLiteral("id_persona"), c.id_persona);
    o.set(QStringLiteral("numdni"), persona->valor(0, QStringLiteral("numdni")).texto().trimmed());
    o.set(QStringLiteral("ruc"), persona->valor(0, QStringLiteral("numruc")).texto().trimmed());
    o.set(QStringLiteral("id_periodo"), periodo(c.firma));
    o.set(QStringLiteral("monto"), total);
    o.set(QStringLiteral("saldo"), total);
    o.set(QStringLiteral("idpuesto"), c.id_puesto);
    // Works on a copy, since c is const and replace changes the string in place. The code is
    // filled in here because it did not exist when the caller wrote the text.
    o.set(QStringLiteral("glosa"), QString(c.glosa).replace(QLatin1String("{codigo}"), g.cod_contrato));
    o.set(QStringLiteral("rsocial"), c.rsocial);
    // Without a valid due date the field is left unset.
    if (c.fvencimiento.isValid()) o.set(QStringLiteral("fvencimiento"), c.fvencimiento);
    o.set(QStringLiteral("castigado"), 0);
    if (caja.reccab_insertar(o) <= 0) return std::nullopt;

    // Adds one line to the order just inserted, with the whole amount still owed. id_mes links the
    // line to a contract month, and is empty for the guarantee.
    auto linea = [&](const QString& id, const char* concepto, const zv::Decimal& monto, const QString& per,
                     const QString& id_mes) {
        auto l = entidades::crear(QStringLiteral("cja_recibo_det"));
        l.set(QStringLiteral("id_registro"), id);
        l.set(QStringLiteral("id_cabecera"), g.id_orden);
        l.set(QStringLiteral("id_concepto"), parametro(concepto));
        l.set(QStringLiteral("monto"), monto);
        l.set(QStringLiteral("saldo"), monto);
        l.set(QStringLiteral("id_periodo"), per);
        l.set(QStringLiteral("id_user_emite"), c.id_usuario);
        l.set(QStringLiteral("id_contrato"), g.id_contrato);
        l.set(QStringLiteral("id_detcontrato"), id_mes);
        return caja.recdet_insertar(l) > 0;
    };
    if (con_garantia && !linea(det_garantia, "cja03", c.garantia, periodo(c.firma), QString())) return std::nullopt;
    // The rent line takes its period from the caller, while the guarantee line uses the month of
    // signing.
    if (!linea(det_mes, "cja04", c.renta, c.periodo_mes1, ids_meses.front())) return std::nullopt;

    // The link back from month to order can be stored only now, after both the order and its line
    // are in place. The later months get no such link here.
    mes1.set(QStringLiteral("id_cabrecibo"), g.id_orden);
    mes1.set(QStringLiteral("id_detrecibo"), det_mes);
    if (generales.contratodet_modificar(mes1) <= 0) return std::nullopt;
    if (!t.confirmar()) return std::nullopt;
    return g;
}

}  // namespace contracts
