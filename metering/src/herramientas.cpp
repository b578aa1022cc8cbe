/*
 * Runs two bulk corrections directly on the database. The first rebuilds the chain of previous and
 * current readings of each stall from the stored consumptions, with one transaction per stall. The
 * second reprices the wholly unpaid charge lines of one period, deletes those of one concept and
 * brings the order totals into line, all in a single transaction. corregir_cadena does the chain
 * arithmetic without touching the database, and corregir supplies its input in period order and
 * writes back the rows that changed.
 */
#include "metering/herramientas.h"

#include <QHBoxLayout>
#include <QHash>
#include <QSet>

#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace metering {

using zv::Decimal;
using zv::Valor;

// Walks the readings in the order given, so they must come from oldest to newest. The running
// value keeps its decimals and just the results are rounded: from 100 with consumptions 20.4 and
// 10.4 it gives 100 to 120 and then 120 to 131 (130.8), where adding to the rounded 120 would end
// at 130.
std::vector<LecturaCorregida> corregir_cadena(const std::vector<EslabonLectura>& lecturas) {
    std::vector<LecturaCorregida> r;
    if (lecturas.empty()) return r;
    r.reserve(lecturas.size());
    Decimal corriente = lecturas.front().med_anterior;
    for (const EslabonLectura& l : lecturas) {
        // A previous reading of zero starts the chain again: after 131, one with zero and a
        // consumption of 7 gives 0 to 7. Other stored previous readings after the first are
        // ignored.
        if (l.med_anterior.es_cero()) corriente = Decimal();
        r.push_back({corriente.redondear(0), (corriente + l.calc_consumo).redondear(0)});
        corriente += l.calc_consumo;
    }
    return r;
}

// ---------------------------------------------------------------- frm_correccion_consumos

frm_correccion_consumos::frm_correccion_consumos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QString());
    btnluz = new ui::btn(QStringLiteral("LUZ"), this);
    btnluz->setObjectName(QStringLiteral("btnluz"));
    btnagua = new ui::btn(QStringLiteral("Agua"), this);
    btnagua->setObjectName(QStringLiteral("btnagua"));
    connect(btnluz, &QPushButton::clicked, this, [this] { corregir(QStringLiteral("E")); });
    connect(btnagua, &QPushButton::clicked, this, [this] { corregir(QStringLiteral("A")); });
    auto* h = new QHBoxLayout(this);
    h->addWidget(btnluz);
    h->addWidget(btnagua);
    resize(260, 80);
}

bool frm_correccion_consumos::corregir(const QString& servicio) {
    const bool agua = servicio == QLatin1String("A");
    // One of two table names of the program's own, never a value from outside.
    const QString tabla = agua ? QStringLiteral("gen_consumo_agua") : QStringLiteral("gen_consumo_electrico");
    auto& msg = zv::mensajes();
    const auto fallo = [&] {
        msg.aviso(QStringLiteral("error"));
        return false;
    };
    conexion::Ambito a;
    if (!a) return fallo();
    const auto puestos = gestor_bd::consultar(
        a.cn(), QStringLiteral("SELECT DISTINCT id_puesto FROM %1 WHERE id_puesto IS NOT NULL AND id_puesto <> ''"
                               " ORDER BY id_puesto").arg(tabla));
    if (!puestos) return fallo();
    // The order by period defines the chain, and the lock holds the rows so that no other session
    // changes them between this read and the updates. Columns are then used by position: 2 is
    // med_anterior, 3 medida and 4 calc_consumo.
    const QString leer = QStringLiteral("SELECT id_registro, id_periodo, med_anterior, medida, calc_consumo FROM %1"
                                        " WHERE id_puesto = ? ORDER BY id_periodo FOR UPDATE").arg(tabla);
    const QString escribir = QStringLiteral("UPDATE %1 SET med_anterior = ?, medida = ? WHERE id_registro = ?").arg(tabla);
    for (int p = 0; p < puestos->num_filas(); ++p) {
        const QString puesto = puestos->valor(p, 0).texto().trimmed();
        if (agua) zv::ctx().avisos->aviso_pasajero(puesto);
        // The stall's chain is read and written in one transaction: a failure leaves it whole.
        conexion::Transaccion t(a.cn());
        // Stalls confirmed earlier stay corrected when a later one fails, as each turn of the loop
        // has its own transaction; just the current stall is undone.
        if (!t) return fallo();
        const auto lecturas = gestor_bd::consultar(t.cn(), leer, {puesto});
        if (!lecturas) return fallo();
        std::vector<EslabonLectura> cadena;
        for (int i = 0; i < lecturas->num_filas(); ++i)
            cadena.push_back({lecturas->valor(i, 2).numero(), lecturas->valor(i, 4).numero()});
        const std::vector<LecturaCorregida> corregidas = corregir_cadena(cadena);
        for (int i = 0; i < lecturas->num_filas(); ++i) {
            // The result has one entry per row in the same order, which is what lets the index be
            // shared. Rows already right are skipped and no update is sent.
            const LecturaCorregida& c = corregidas[static_cast<size_t>(i)];
            if (c.med_anterior == lecturas->valor(i, 2).numero() && c.medida == lecturas->valor(i, 3).numero()) continue;
            if (gestor_bd::ejecutar_sentencia(t.cn(), escribir, {Valor(c.med_anterior), Valor(c.medida), lecturas->valor(i, 0)}) < 0)
                return fallo();
        }
        if (!t.confirmar()) return fallo();
    }
    if (agua) msg.aviso(QStringLiteral("ya Esta"));
    return true;
}

// ---------------------------------------------------------------- correccion_costo_servicios

namespace correccion_costos {
// Each entry gives a concept, its earlier rate and its new one; nuevo_monto applies them as a
// ratio. A water line of 24 becomes 24 / 12 * 13 = 26, and an electricity line of 45 becomes 45 /
// 0.90 * 1 = 50.
std::vector<Tarifa> tarifas() {
    return {{kConceptoLuz, Decimal::desde_texto(QStringLiteral("0.90")).value(), Decimal(1)},
            {kConceptoAgua, Decimal(12), Decimal(13)}};
}
}  // namespace correccion_costos

bool correccion_costo_servicios() {
    using namespace correccion_costos;
    auto& avisos = *zv::ctx().avisos;
    avisos.aviso_pasajero(QStringLiteral("Procesando Correcciones"));
    const auto terminar = [&](bool ok) {
        avisos.aviso_pasajero(QString());
        return ok;
    };
    // The lines still wholly unpaid (balance equal to the amount) on orders with a balance, that
    // this run has not repriced yet; locked until the run ends when read inside it.
    const auto candidatas = [](conexion::MySql& cn, bool bloquear) {
        // The log entry with this justification is what keeps a second run from raising a line
        // twice: without it 24 would go to 26 and then to 28.17. It works because the amount and
        // its log entry are written in the same transaction.
        return gestor_bd::consultar(
            cn,
            QStringLiteral("SELECT d.id_registro, d.id_cabecera, d.id_concepto, d.monto FROM cja_recibo_det d"
                           " JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera"
                           " WHERE d.id_periodo = ? AND d.id_concepto IN (?, ?, ?) AND c.saldo > 0 AND d.saldo = d.monto"
                           " AND NOT EXISTS (SELECT 1 FROM cja_bitacora_modificacion_detrecibo b"
                           "                  WHERE b.id_detrecibo = d.id_registro AND b.justificacion = ?)"
                           " ORDER BY d.id_cabecera, d.id_registro") +
                (bloquear ? QStringLiteral(" FOR UPDATE") : QString()),
            {kPeriodo, kConceptoLuz, kConceptoAgua, kConceptoQuitar, kJustificacion});
    };
    // The new amount of a repriced line; the amount itself for a line that keeps it.
    const auto nuevo_monto = [](const QString& concepto, const Decimal& monto) {
        for (const Tarifa& k : tarifas())
            if (k.concepto == concepto) return (monto / k.tarifa_anterior * k.tarifa_nueva).redondear(2);
        return monto;
    };
    // The log's identifiers are drawn before the run's transaction, one for each line to reprice
    // as it stands now: CJA08 is not held for the whole run (every line-amount change draws it). A
    // line that is new or changed when the run reads it again is left for another run; a number
    // lost to a failure is harmless.
    QHash<QString, Decimal> previstas;
    QStringList ids_log;
    {
        conexion::Ambito a;
        if (!a) return terminar(false);
        const auto antes = candidatas(a.cn(), false);
        if (!antes) return terminar(false);
        for (int i = 0; i < antes->num_filas(); ++i) {
            const QString concepto = antes->valor(i, 2).texto().trimmed();
            const Decimal monto = antes->valor(i, 3).numero();
            // Each candidate is remembered with its amount, also the lines to delete, because the
            // second read acts only on lines found here with the same amount.
            previstas.insert(antes->valor(i, 0).texto().trimmed(), monto);
            if (concepto == kConceptoQuitar || nuevo_monto(concepto, monto) == monto) continue;
            const QString id_log = zv::ctx().osistema->generar_indice(QStringLiteral("CJA08"));
            if (id_log.isEmpty()) return terminar(false);
            ids_log << id_log;
        }
    }
    conexion::Transaccion t;
    if (!t) return terminar(false);
    auto& cn = t.cn();
    const auto lineas = candidatas(cn, true);
    if (!lineas) return terminar(false);
    const QString usuario = zv::ctx().ouser ? zv::ctx().ouser->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
    const QDate hoy = zv::ahora_estacion().date();
    QStringList cabeceras;
    for (int i = 0; i < lineas->num_filas(); ++i) {
        const Valor id = lineas->valor(i, 0);
        const QString concepto = lineas->valor(i, 2).texto().trimmed();
        const Decimal monto = lineas->valor(i, 3).numero();
        const auto prevista = previstas.constFind(id.texto().trimmed());
        if (prevista == previstas.constEnd() || *prevista != monto) continue;
        long long hechas = 0;
        if (concepto == kConceptoQuitar) {
            hechas = gestor_bd::ejecutar_sentencia(
                cn, QStringLiteral("DELETE FROM cja_recibo_det WHERE id_registro = ? AND saldo = monto"), {id});
        } else {
            const Decimal nuevo = nuevo_monto(concepto, monto);
            if (nuevo == monto) continue;
            // Amount and balance take the same new value, which keeps the line wholly unpaid; the
            // condition on the balance repeats the test made when the line was selected.
            hechas = gestor_bd::ejecutar_sentencia(
                cn, QStringLiteral("UPDATE cja_recibo_det SET monto = ?, saldo = ? WHERE id_registro = ? AND saldo = monto"),
                {Valor(nuevo), Valor(nuevo), id});
            if (hechas == 1) {
                if (ids_log.isEmpty()) return terminar(false);  // one was drawn for each such line
                hechas = gestor_bd::ejecutar_sentencia(
                    cn,
                    QStringLiteral("INSERT INTO cja_bitacora_modificacion_detrecibo (id_registro, id_detrecibo, id_usuario,"
                                   " feccambio, colafecta, valor_original, nuevo_valor, justificacion)"
                                   " VALUES (?, ?, ?, ?, 'M', ?, ?, ?)"),
                    {ids_log.takeFirst(), id, usuario, hoy, Valor(monto), Valor(nuevo), kJustificacion});
            }
        }
        if (hechas == 0) {
            zv::mensajes().aviso(QStringLiteral("La línea %1 cambió durante la corrección; no se guardó nada")
                                     .arg(id.texto().trimmed()));
        }
        // Exactly one row must have been deleted, or updated and logged. Zero also gives the
        // notice above, and a negative result is a failed statement; both leave before confirmar,
        // so the earlier lines are not kept either.
        if (hechas != 1) return terminar(false);
        const QString cabecera = lineas->valor(i, 1).texto().trimmed();
        if (!cabeceras.contains(cabecera)) cabeceras << cabecera;
    }
    // Each order that changed takes the sums of the lines it still has.
    for (const QString& c : cabeceras) {
        // The left join keeps an order whose lines were all deleted: it finds no sums and IFNULL
        // sets both totals to 0. With unpaid lines of 26 and 50 left, both become 76.
        if (gestor_bd::ejecutar_sentencia(
                cn, QStringLiteral("UPDATE cja_recibo_cab c LEFT JOIN (SELECT id_cabecera, SUM(monto) AS monto, SUM(saldo) AS saldo"
                                   " FROM cja_recibo_det WHERE id_cabecera = ? GROUP BY id_cabecera) d"
                                   " ON d.id_cabecera = c.id_registro"
                                   " SET c.monto = IFNULL(d.monto, 0), c.saldo = IFNULL(d.saldo, 0) WHERE c.id_registro = ?"),
                {c, c}) < 0)
            return terminar(false);
    }
    // The closing message comes after the commit, so it is shown only for saved changes.
    if (!t.confirmar()) return terminar(false);
    terminar(true);
    zv::mensajes().aviso(QStringLiteral("ya esta reprocesado"));
    return true;
}

}  // namespace metering
