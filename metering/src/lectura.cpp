#include "metering/lectura.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include "metering/operaciones.h"
#include "zentavo/contexto.h"
#include "zentavo/datos.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace metering {

using zv::Decimal;
using zv::Valor;

const DatosServicio& datos_servicio(Servicio s) {
    static const DatosServicio luz{QStringLiteral("gen_consumo_electrico"), QStringLiteral("OPE01"), QStringLiteral("cja05")};
    static const DatosServicio agua{QStringLiteral("gen_consumo_agua"), QStringLiteral("OPE02"), QStringLiteral("cja06")};
    static const DatosServicio mesas{QStringLiteral("gen_consumo_alquiler_mesas"), QStringLiteral("OPE03"),
                                     QStringLiteral("cja14")};
    switch (s) {
    case Servicio::Luz: return luz;
    case Servicio::Agua: return agua;
    case Servicio::Mesas: break;
    }
    return mesas;
}

bool toma_servicio(const zv::Registro& puesto, Servicio s) {
    switch (s) {
    case Servicio::Luz:
        return puesto.get(QStringLiteral("cnxelect")).entero() == 1 &&
               puesto.get(QStringLiteral("medluz")).texto().trimmed() == QLatin1String("MP");
    case Servicio::Agua:
        return puesto.get(QStringLiteral("cnxagua")).entero() == 1 &&
               puesto.get(QStringLiteral("medagua")).texto().trimmed() == QLatin1String("MP");
    case Servicio::Mesas: break;
    }
    return puesto.get(QStringLiteral("alqmesa")).entero() == 1;
}

Decimal tarifa(Servicio s) {
    auto& c = zv::ctx();
    if (!c.osistema || !c.oparametros) return Decimal();
    return c.osistema->obtener_valor_actual_concepto(c.oparametros->texto(datos_servicio(s).concepto));
}

Decimal importe(const Decimal& t, const Decimal& cantidad, const Variante& v) {
    const Decimal m = t * cantidad;
    return v.redondea ? m.redondear(6) : m;
}

QString periodo_actual() { return datos::Operaciones::periodo_actual(); }

QString usuario_actual() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// The blank record of the table, built from the server's structure once per process: a period's
// sheet writes thousands of rows.
zv::Registro base_vacia(Servicio s) {
    static QHash<QString, zv::Registro> vacios;
    const QString& tabla = datos_servicio(s).tabla;
    auto it = vacios.find(tabla);
    if (it == vacios.end() || it->num_propiedades() == 0) it = vacios.insert(tabla, entidades::aaaentidadesaaa(tabla));
    return *it;
}

namespace {

// The record to write: the stored one when the screen starts from it, else a fresh one of the
// table; a new entry gets its identifier now.
zv::Registro base_registro(Servicio s, const QString& id, const Variante& v, bool* nuevo) {
    const DatosServicio& d = datos_servicio(s);
    *nuevo = id.trimmed().isEmpty();
    if (!*nuevo && v.carga_guardado) {
        const datos::aaaDatosaaa base;
        // "Valido" is no column: the record writes skip it.
        if (auto r = base.registro_a_objeto(d.tabla, id); r && r->valido()) return *r;
    }
    zv::Registro r = base_vacia(s);
    r.set(QStringLiteral("id_registro"), *nuevo ? zv::ctx().osistema->generar_indice(d.codigo) : id.trimmed());
    return r;
}

int escribir(Servicio s, bool nuevo, const zv::Registro& r) {
    const datos::Operaciones o;
    switch (s) {
    case Servicio::Luz: return nuevo ? o.consumoluz_insertar(r) : o.consumoluz_modificar(r);
    case Servicio::Agua: return nuevo ? o.consumoagua_insertar(r) : o.consumoagua_modificar(r);
    case Servicio::Mesas: break;
    }
    return nuevo ? o.regalqmesa_insertar(r) : o.regalqmesa_modificar(r);
}

// The columns an update of a reading writes under the variant: never its stall, period or billed
// mark, so that a mark stamped since the screen loaded the row stays.
QStringList columnas_cambiadas(const Variante& v) {
    QStringList c{QStringLiteral("med_anterior"), QStringLiteral("medida"), QStringLiteral("monto_tarif"),
                  QStringLiteral("calc_consumo"), QStringLiteral("monto_facturar")};
    if (!v.conserva_guardado && !v.conserva_anterior) c << QStringLiteral("cambio_medidor") << QStringLiteral("id_userreg");
    if (!v.conserva_guardado) c << QStringLiteral("fec_medida");
    return c;
}

}  // namespace

namespace {

// The fields a save sets on a reading record (the rules above), the tariff given.
void llenar_lectura(zv::Registro& r, bool nuevo, const Lectura& l, const Variante& v, const Decimal& t) {
    const bool guarda_anterior = !nuevo && v.conserva_anterior;
    const Decimal anterior = guarda_anterior ? r.get(QStringLiteral("med_anterior")).numero()
                             : l.cambio_medidor ? Decimal()
                                                : l.anterior;
    const Decimal consumo = l.medida - anterior;
    r.set(QStringLiteral("id_puesto"), l.id_puesto);
    r.set(QStringLiteral("id_periodo"), l.id_periodo);
    r.set(QStringLiteral("med_anterior"), anterior);
    r.set(QStringLiteral("medida"), l.medida);
    const bool guarda = !nuevo && (v.conserva_guardado || v.conserva_anterior);
    if (!guarda) {
        r.set(QStringLiteral("cambio_medidor"), l.cambio_medidor ? 1 : 0);
        r.set(QStringLiteral("id_userreg"), usuario_actual());
        r.set(QStringLiteral("id_detrec"), QString());
    }
    if (nuevo || !v.conserva_guardado)
        r.set(QStringLiteral("fec_medida"), l.fecha.isValid() ? Valor(l.fecha) : Valor(QDate(1900, 1, 1)));
    r.set(QStringLiteral("monto_tarif"), t);
    r.set(QStringLiteral("calc_consumo"), consumo);
    r.set(QStringLiteral("monto_facturar"), importe(t, consumo, v));
}

}  // namespace

int modificar_lectura(Servicio s, const zv::Registro& r, const QStringList& columnas) {
    return datos::Operaciones().lectura_modificar(s == Servicio::Luz ? QStringLiteral("L") : QStringLiteral("A"), r,
                                                  columnas);
}

Grabacion grabar_lectura(Servicio s, const Lectura& l, const Variante& v) {
    bool nuevo = false;
    Grabacion g{base_registro(s, l.id_registro, v, &nuevo), 0};
    if (g.registro.get(QStringLiteral("id_registro")).texto().isEmpty()) return g;  // no identifier drawn
    llenar_lectura(g.registro, nuevo, l, v, tarifa(s));
    g.resultado = nuevo ? escribir(s, true, g.registro)
                        : modificar_lectura(s, g.registro, columnas_cambiadas(v));
    return g;
}

// ---------------------------------------------------------------- a sheet's many rows

// The amount is stored at the column's six places, which is what a rounding variant gives too.
GrabadorLecturas::GrabadorLecturas(Servicio s, const Variante&) : s_(s) {
    const auto& c = zv::ctx();
    concepto_ = c.oparametros ? c.oparametros->texto(datos_servicio(s).concepto) : QString();
}

GrabadorLecturas::~GrabadorLecturas() = default;

// A block of rows in one call of ope_grabar_lecturas_hoja, the one rule of a sheet's reading on the
// server (identifiers from the drawer, the tariff in force, insert or rewrite, the refusals), in one
// transaction. The values go in the gateway's own text forms, as a direct call would bind them.
int GrabadorLecturas::grabar(const std::vector<Lectura>& filas) {
    if (!ambito_) return 0;
    if (filas.empty()) return 1;
    if (!llamada_)
        llamada_.emplace(gestor_bd::Preparada::llamada(ambito_.cn(), QStringLiteral("ope_grabar_lecturas_hoja"), 4));
    auto texto = [](const Valor& v) { return QJsonValue(gestor_bd::forma_texto(0, v).valparam); };
    QJsonArray bloque;
    for (const Lectura& l : filas) {
        const Decimal anterior = l.cambio_medidor ? Decimal() : l.anterior;
        bloque.append(QJsonArray{texto(l.id_registro.trimmed()), texto(l.id_puesto), texto(l.id_periodo),
                                 texto(l.cambio_medidor ? 1 : 0), texto(anterior), texto(l.medida),
                                 texto(l.fecha.isValid() ? Valor(l.fecha) : Valor(QDate(1900, 1, 1)))});
    }
    const std::vector<Valor> valores{s_ == Servicio::Luz ? QStringLiteral("L") : QStringLiteral("A"), usuario_actual(),
                                     concepto_, QString::fromUtf8(QJsonDocument(bloque).toJson(QJsonDocument::Compact))};
    return llamada_->ejecutar(valores) >= 0 ? 1 : 0;
}

int GrabadorLecturas::grabar(const Lectura& l) { return grabar(std::vector<Lectura>{l}); }

Grabacion grabar_alquiler(const Alquiler& a, const Variante& v) {
    bool nuevo = false;
    Grabacion g{base_registro(Servicio::Mesas, a.id_registro, v, &nuevo), 0};
    if (g.registro.get(QStringLiteral("id_registro")).texto().isEmpty()) return g;
    zv::Registro& r = g.registro;
    const QDate vacia(1900, 1, 1);
    r.set(QStringLiteral("id_puesto"), a.id_puesto);
    r.set(QStringLiteral("num_mesas"), a.mesas);
    r.set(QStringLiteral("desde"), a.desde.isValid() ? a.desde : vacia);
    r.set(QStringLiteral("hasta"), vacia);
    r.set(QStringLiteral("numdias"), a.dias);
    r.set(QStringLiteral("monto_calculo"),
          a.monto ? *a.monto : importe(tarifa(Servicio::Mesas), Decimal(a.mesas) * Decimal(a.dias), v));
    r.set(QStringLiteral("id_perfactura"), a.id_periodo);
    r.set(QStringLiteral("id_recibo"), QString());
    g.resultado = escribir(Servicio::Mesas, nuevo, r);
    return g;
}

}  // namespace metering
