/*
 * Splits a lease into its months, builds its code and passes contract reads and writes on to named
 * server procedures. A query's answer can be missing or can hold no rows, so callers here test
 * both before reading row 0. The jobs further down build on these calls: due months are billed in
 * blocks with passing notices, contracts due to end open an alert screen, and two fill-in runs
 * report when they finish.
 */
#include "contracts/contratos.h"

#include "nombrado.h"

#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/facturacion_bloques.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace datos {

namespace {

// The start of the month that lies `k` calendar months after `inicio`'s, on inicio's day, or on
// the 1st of the following month when that month lacks the day.
QDate inicio_mes(const QDate& inicio, int k) {
    // Counting from the 1st keeps addMonths from clamping the day to the month's end. From 31 Jan
    // 2023, k = 1 finds only 28 days in February and gives 1 Mar, while k = 2 gives 31 Mar.
    const QDate primero = QDate(inicio.year(), inicio.month(), 1).addMonths(k);
    if (inicio.day() <= primero.daysInMonth()) return QDate(primero.year(), primero.month(), inicio.day());
    return primero.addMonths(1);
}

}  // namespace

// Both ends count, so a lease that starts and ends on the same day still has one month. An invalid
// date, or an end before the start, gives an empty list.
std::vector<MesContrato> meses_contrato(const QDate& inicio, const QDate& fin) {
    std::vector<MesContrato> meses;
    if (!inicio.isValid() || !fin.isValid() || fin < inicio) return meses;
    QDate desde = inicio;
    for (int k = 1; desde <= fin; ++k) {
        // Each start is worked out from inicio, not from the month before, so a short month does
        // not shift the later ones. A lease from 31 Jan 2023 runs 31 Jan to 28 Feb, 1 Mar to 30
        // Mar, then 31 Mar to 30 Apr, with no gap or overlap.
        const QDate siguiente = inicio_mes(inicio, k);
        // The last date is the month's own start for the first month and three days before the
        // start for later ones: a second month starting 15 Feb carries 12 Feb. The month's end is
        // the day before the next start, even where that lies past fin.
        meses.push_back({k, desde, siguiente.addDays(-1), k == 1 ? desde : desde.addDays(-3)});
        desde = siguiente;
    }
    return meses;
}

QString codigo_contrato(const QDate& firma, const QString& id_contrato) {
    // Takes the seventh to tenth characters of the id: a signing in 2024 with id 0000001234 gives
    // 2024-1234. The id must come unshortened, since the positions are fixed.
    return QString::number(firma.year()).rightJustified(4, u'0') + u'-' + id_contrato.mid(6, 4);
}

using Consulta = Contratos::Consulta;

int Contratos::contratocab_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("gencontratoscabecera_Insertar"), reg);
}
int Contratos::contratocab_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("gencontratoscabecera_Modificar"), reg);
}
// frm_modifca_contrato fills its boxes from this row by the column names cod_contrato,
// direc_persona and uso_local.
Consulta Contratos::contratocab_obtener_x_id(const QString& id_contrato) const {
    return consultar(QStringLiteral("gencontratoscabecera_ObtenerxId"), {id_contrato});
}
Consulta Contratos::contratocab_listado() const { return consultar(QStringLiteral("gencontratoscabecera_Listado")); }

int Contratos::modificar_datos_contrato(const QString& id_contrato, const QString& direccion,
                                        const QString& uso) const {
    return ejecutar(QStringLiteral("cont_modificar_datos_contrato"), {id_contrato, direccion, uso});
}
// id_registro is the id of one month's row, not of the contract. frm_cambio_monto takes a result
// of 0 or less as not done.
int Contratos::cambiar_monto_mes(const QString& id_registro, const zv::Decimal& monto) const {
    return ejecutar(QStringLiteral("cont_cambiar_monto_mes"), {id_registro, monto});
}

int Contratos::reservar_puesto(const QString& id_puesto, const QString& id_persona) const {
    return ejecutar(QStringLiteral("cont_reservar_puesto"), {id_puesto, id_persona});
}

Consulta Contratos::lista_contratos_activos() const { return consultar(QStringLiteral("gen_contratos_listado_activos")); }
Consulta Contratos::listado_contratos() const { return consultar(QStringLiteral("contratos_listado_contratos")); }
Consulta Contratos::detalle_contratos(const QString& id_contrato) const {
    return consultar(QStringLiteral("contratos_detalle_contratos"), {id_contrato});
}
Consulta Contratos::detalle_contrato(const QString& id_contrato) const {
    return consultar(QStringLiteral("cont_detalle_contrato"), {id_contrato});
}
Consulta Contratos::detalle_contatos_estado() const { return consultar(QStringLiteral("cont_detalle_estado_contratos")); }
Consulta Contratos::lista_contratantes() const { return consultar(QStringLiteral("cont_lista_contratantes")); }
Consulta Contratos::lista_contratos_x_persona(const QString& id_persona) const {
    return consultar(QStringLiteral("cont_contratos_x_persona"), {id_persona});
}
Consulta Contratos::lista_contratos_x_renovar_x_puesto(const QString& id_puesto) const {
    return consultar(QStringLiteral("cont_contratos_x_renovar"), {id_puesto});
}
Consulta Contratos::contratos_x_persona_a_renovar(const QString& id_persona) const {
    return consultar(QStringLiteral("cont_contratos_x_persona_a_renovar"), {id_persona});
}
Consulta Contratos::lista_personas_renovar_contratos() const {
    return consultar(QStringLiteral("gen_personas_renovar_contrato"));
}
Consulta Contratos::personas_para_renovar_contratos() const {
    return consultar(QStringLiteral("cont_personas_renovar_contrato"));
}
Consulta Contratos::contratos_x_renovar_x_persona(const QString& id_persona) const {
    return consultar(QStringLiteral("cont_contratos_x_renovar_x_persona"), {id_persona});
}
Consulta Contratos::datos_terminar_contrato(const QString& id_contrato) const {
    return consultar(QStringLiteral("contr_datos_terminar_contrato"), {id_contrato});
}
// generar_recibos_alquiler reads id_registro and desc_puesto from these rows by name, and depends
// on their order.
Consulta Contratos::verificar_meses_vencidos() const { return consultar(QStringLiteral("cont_verificar_meses_vencidos")); }
Consulta Contratos::contratos_vencidos_x_terminar() const {
    return consultar(QStringLiteral("contr_vencidos_x_terminar"));
}
// Source of the older lease document; generar_archivo_contrato merges the first row's columns by
// name.
Consulta Contratos::datos_contrato_archivo(const QString& id_contrato) const {
    return consultar(QStringLiteral("cont_datos_contratro_archivo"), {id_contrato});
}

// The values travel by position, so their order here has to stay that of the procedure's
// parameters; a new field of contrato reaches the server only once it is added to this list.
Consulta Contratos::generar_contrato(const contrato& c) const {
    return consultar(QStringLiteral("gen_registrar_contrato"),
                     {c.id_persona, c.direccion, c.id_puesto, c.usolocal, c.fecinicio, c.fecfin, c.monto_mensual,
                      c.monto_garantia, c.estado, c.fec_generacion, c.tipo_contrato, c.devol_garantia,
                      c.ajuste_garantia, c.id_user});
}

Consulta Contratos::renovar_contrato(const Renovacion& r) const {
    return consultar(QStringLiteral("cont_renovar_contrato"), {r.id_contrato, r.direccion, r.uso, r.inicio, r.fin, r.firma,
                                                              r.renta, r.garantia, r.id_usuario, r.modo});
}

int Contratos::resolver_contrato(const QString& id_contrato, const QDate& fecha, const QString& id_mes,
                                 const QString& id_recdet) const {
    return ejecutar(QStringLiteral("cont_resolver_contrato"), {id_contrato, fecha, id_mes, id_recdet});
}

// The month ids go as one comma-joined text, so two ids A and B arrive as A,B and an empty list as
// an empty text. The penalty flag goes as 1 or 0.
Consulta Contratos::terminar_contrato(const QString& id_contrato, const QStringList& meses, bool penalidad,
                                      const QString& id_fondo, const QDate& fecha, const QString& id_usuario) const {
    return consultar(QStringLiteral("cont_terminar_contrato"),
                     {id_contrato, meses.join(u','), penalidad ? 1 : 0, id_fondo, fecha, id_usuario});
}

std::optional<int> Contratos::facturar_mes(const QString& id_registro, const QString& id_serie,
                                          const QString& id_concepto, const QString& id_usuario) const {
    const auto c = consultar(QStringLiteral("cont_facturar_mes"), {id_registro, id_serie, id_concepto, id_usuario});
    // No answer and an answer without rows both give nullopt, which keeps them apart from a number
    // the server really returned, 0 included.
    if (!c || c->vacio()) return std::nullopt;
    return static_cast<int>(c->valor(0, 0).entero());
}

// The block form of facturar_mes: one server call for several months, used by
// generar_recibos_alquiler as its billing step.
std::optional<int> Contratos::facturar_meses(const QStringList& meses, const QString& id_serie, const QString& id_concepto,
                                            const QString& id_usuario) const {
    return zv::inicio::respuesta_bloque(consultar(QStringLiteral("cont_facturar_meses"),
                                                  {zv::inicio::ids_bloque(meses), id_serie, id_concepto, id_usuario}));
}

void Contratos::generar_recibos_alquiler() const {
    const QString serie = contracts::parametro("cja18");
    const QString concepto = contracts::parametro("cja04");
    const QString usuario = contracts::usuario_actual();
    const auto meses = verificar_meses_vencidos();
    // A failed query and a day with nothing due both end the job here without a notice.
    if (!meses || meses->vacio()) return;
    // Notices are optional: with no notice object in the context the billing still runs, silently.
    auto nota = [](const QString& texto, int segundos = 0) {
        if (zv::ctx().avisos) zv::ctx().avisos->aviso_pasajero(texto, segundos);
    };
    // The server gives them earliest first; each is billed under its own lock, so a month
    // another workstation billed meanwhile is skipped.
    const bool completo = zv::inicio::facturar_por_bloques(
        *meses, QStringLiteral("id_registro"),
        [&](int f) {
            // f is a row of meses, so the notice names the stall of the row being reported.
            nota(QStringLiteral("Generando Recibo de Alquiler del Puesto ") +
                 meses->valor(f, QStringLiteral("desc_puesto")).texto().trimmed());
        },
        [&](const QStringList& ids) { return facturar_meses(ids, serie, concepto, usuario); });
    // The closing notice is given only when the block run reports that it completed.
    if (completo) nota(QStringLiteral(" Generación del recibos de alquiler pendientes terminado"), 5);
}

void Contratos::proceso_termino_contrato() const {
    const auto c = contratos_vencidos_x_terminar();
    if (!c || c->vacio()) return;
    // The rows fetched above only decide whether to open the screen; it takes no arguments and
    // runs the same query again in its own init.
    ui::abrir_pantalla(QStringLiteral("frm_alerta_contratos_x_terminar"));
}

// A result of 0 from the server call gives false and skips the closing message; the caller sees
// only the flag.
bool Contratos::proceso_generar_detalle_contrato() const {
    if (!ejecutar(QStringLiteral("cont_generar_meses_faltantes"))) return false;
    zv::mensajes().aviso(QStringLiteral("Proceso terminado"));
    return true;
}

bool Contratos::asignacion_automatica_contrato() const {
    if (!ejecutar(QStringLiteral("cont_asignar_puestos_faltantes"))) return false;
    zv::mensajes().aviso(QStringLiteral("Asignacion Terminada"));
    return true;
}

}  // namespace datos
