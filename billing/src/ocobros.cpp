/*
 * Turns collection-order requests into named database operations. Most methods pass a name and a
 * positional argument list to consultar, whose result may be missing, or to ejecutar, which gives
 * back an int. obtener_id_medida is the exception: it picks its own SQL and opens its own
 * connection. Lists of ids or lines are packed by the local JSON helpers so that each travels as
 * one text argument.
 */
#include "billing/ocobros.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace datos {

OCobros::Consulta OCobros::puestos_ordenes_x_periodo(const QString& id_periodo) const {
    return consultar(QStringLiteral("gen_puestos_ordenes_x_periodo"), {id_periodo});
}

OCobros::Consulta OCobros::lista_puestos_activos() const { return consultar(QStringLiteral("gen_lista_puesto_activos")); }

OCobros::Consulta OCobros::recmensual_x_puesto(const QString& id_puesto) const {
    return consultar(QStringLiteral("gen_recmensual_x_puesto"), {id_puesto});
}

// Has three outcomes that callers must keep apart: nullopt when the type is neither E nor A, or
// the connection or query fails; sin_medida() when the query works but finds no row; otherwise the
// trimmed id. With several rows the lowest id_registro wins, because of the ORDER BY. For example,
// " a " becomes "A" and reads gen_consumo_agua.
std::optional<QString> OCobros::obtener_id_medida(const QString& tipo, const QString& id_puesto,
                                                  const QString& id_periodo) const {
    const QString t = tipo.trimmed().toUpper();
    QString sql;
    if (t == QLatin1String("E"))
        sql = QStringLiteral("SELECT id_registro FROM gen_consumo_electrico WHERE id_puesto = ? AND id_periodo = ? "
                             "ORDER BY id_registro");
    else if (t == QLatin1String("A"))
        sql = QStringLiteral("SELECT id_registro FROM gen_consumo_agua WHERE id_puesto = ? AND id_periodo = ? "
                             "ORDER BY id_registro");
    else
        return std::nullopt;
    // Opened after the type is resolved, so an unsupported type returns without needing a
    // connection.
    conexion::Ambito a;
    if (!a) return std::nullopt;
    const auto c = gestor_bd::consultar(a.cn(), sql, {id_puesto.trimmed(), id_periodo.trimmed()});
    if (!c) return std::nullopt;
    return c->vacio() ? sin_medida() : c->valor(0, 0).texto().trimmed();
}

int OCobros::generar_orden_mensual(const QString& id_puesto, const QString& id_periodo, const QString& id_persona,
                                   const QDate& fecemision, const QString& glosa, const QString& id_usuario) const {
    return ejecutar(QStringLiteral("cja_generar_ocobro_mensual"),
                    {id_puesto, id_periodo, id_persona, fecemision, glosa, id_usuario});
}

int OCobros::generar_orden_tagua(const QString& id_puesto, const QString& id_persona, const QString& numdni,
                                 const QString& ruc, const QString& rsocial, const QString& tgrasa, const QDate& fecha,
                                 const QString& id_usuario) const {
    return ejecutar(QStringLiteral("cja_generar_orden_tagua"),
                    {id_puesto, id_persona, numdni, ruc, rsocial, tgrasa, fecha, id_usuario});
}

OCobros::Consulta OCobros::emitir_recibo_concepto(const QString& id_concepto, const QString& id_persona,
                                                  const zv::Decimal& monto, const QString& id_serie, bool recibe,
                                                  const QString& id_fondo, const zv::Decimal& recibido,
                                                  const zv::Decimal& vuelto, const QDate& fecha,
                                                  const QString& id_usuario) const {
    // Arguments are matched by position, so this list must keep its order. The flag recibe goes as
    // the number 1 or 0.
    return consultar(QStringLiteral("cja_emitir_recibo_concepto"),
                     {id_concepto, id_persona, monto, id_serie, recibe ? 1 : 0, id_fondo, recibido, vuelto, fecha,
                      id_usuario});
}

OCobros::Consulta OCobros::cargos_contrato(const QString& id_contrato) const {
    return consultar(QStringLiteral("cja_cargos_contrato"), {id_contrato});
}

OCobros::Consulta OCobros::generar_orden_contrato(const QString& id_contrato, const QString& id_serie, const QDate& fecha,
                                                  bool recibe, const QString& id_fondo, const zv::Decimal& recibido,
                                                  const zv::Decimal& vuelto, const QString& id_usuario) const {
    // Here fecha comes before the recibe flag, while cja_emitir_recibo_concepto takes it after
    // vuelto; the two lists cannot be copied from one another.
    return consultar(QStringLiteral("cja_generar_orden_contrato"),
                     {id_contrato, id_serie, fecha, recibe ? 1 : 0, id_fondo, recibido, vuelto, id_usuario});
}

namespace {

QString json(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }

// Trims each entry but keeps order, duplicates and blanks: {" 202607", "202608 "} becomes
// ["202607","202608"].
QJsonArray textos(const QStringList& l) {
    QJsonArray a;
    for (const QString& t : l) a.append(t.trimmed());
    return a;
}

}  // namespace

// People and lines travel as two independent arrays, with no pairing between them here. Each line
// is itself a two-element array, concept id first and amount second, so the receiver reads it by
// position. An empty list is still sent, as [].
int OCobros::generar_ordenes_personas(const QStringList& personas, const std::vector<LineaOrden>& lineas,
                                      const QDate& fecha, const QString& glosa, const QString& id_usuario) const {
    QJsonArray l;
    // Amounts travel as decimal text, never through a binary float.
    for (const LineaOrden& x : lineas) l.append(QJsonArray{x.id_concepto.trimmed(), x.monto.texto(6)});
    return ejecutar(QStringLiteral("cja_generar_ordenes_personas"), {json(textos(personas)), json(l), fecha, glosa, id_usuario});
}

// Returns the first value of the first row, trimmed. Periods and concepts are sent as separate
// JSON arrays, so their lengths need not match.
QString OCobros::generar_orden_adelantada(const QString& id_puesto, const QString& id_persona, const QStringList& periodos,
                                          const QStringList& conceptos, const QDate& fecha, const QString& glosa,
                                          const QString& id_usuario) const {
    const auto c = consultar(QStringLiteral("cja_generar_orden_adelantada"),
                             {id_puesto, id_persona, json(textos(periodos)), json(textos(conceptos)), fecha, glosa, id_usuario});
    // A failed query and a result without rows both give an empty string, so callers can test only
    // whether an id came back.
    if (!c || c->vacio()) return {};
    return c->valor(0, 0).texto().trimmed();
}

}  // namespace datos
