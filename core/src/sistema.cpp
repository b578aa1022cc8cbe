// The server-backed services of Sistema; the pure text services are in sistema_textos.cpp.
#include "zentavo/sistema.h"

#include <QSysInfo>

#include "zentavo/contexto.h"
#include "zentavo/datos.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace procedimientos {

namespace {

// The six steps of a call, with the "NCD" names of this object's working result sets.
std::optional<zv::Cursor> llamar(const QString& procedimiento, const QString& valor) {
    gestor_bd::MySql g;
    g.set_procedimiento(procedimiento);
    g.add_parametro(valor);
    auto cn = zv::ctx().oconexion;
    if (!cn) {
        zv::mensajes().aviso(QStringLiteral("No existe el Hangle de conexión correcto"));
        return std::nullopt;
    }
    conexion::Ambito a(*cn);
    return g.ejecutar(*cn, zv::generar_nombre_cursor(QStringLiteral("NCD")));
}

QString rellenar(long long n, int ancho) {
    return QString::number(n).rightJustified(std::max(ancho, 0), u'0');
}

QString correlativo(const QString& procedimiento, const QString& id_serie) {
    const auto cur = llamar(procedimiento, id_serie);
    if (!cur || cur->vacio()) return QString();
    return rellenar(cur->valor(0, QStringLiteral("correlativo")).entero(), 8);
}

}  // namespace

// The identifier is formatted by the server's one drawer (gen_nuevo_indice), which keeps every
// digit of a counter that has outgrown its width.
QString Sistema::generar_indice(const QString& codigo) const {
    const auto cur = llamar(QStringLiteral("prg_generar_indice"), codigo);
    if (!cur || cur->vacio()) return QString();
    return cur->valor(0, QStringLiteral("indice")).texto().trimmed();
}

QString Sistema::generar_correlativo_recibo(const QString& id_serie) const {
    return correlativo(QStringLiteral("prg_genera_correlativo_recibo"), id_serie);
}

QString Sistema::generar_correlativo_doc_emitido(const QString& id_serie) const {
    return correlativo(QStringLiteral("ctb_generar_correlativo_documento"), id_serie);
}

zv::Decimal Sistema::obtener_valor_actual_concepto(const QString& id_concepto) const {
    const auto cur = llamar(QStringLiteral("cja_obtener_valor_actual_concepto"), id_concepto);
    if (!cur || cur->vacio()) return zv::Decimal();
    return cur->valor(0, QStringLiteral("monto")).numero();
}

QDateTime Sistema::obtener_fecha_hora_servidor() const {
    const zv::Contexto& c = zv::ctx();
    if (c.reloj_servidor) return c.reloj_servidor();
    if (c.oconexion) {
        std::optional<zv::Cursor> cur;
        {
            conexion::Ambito a(*c.oconexion);
            cur = gestor_bd::consultar(*c.oconexion, QStringLiteral("Select sysdate() as Fecha From Dual"), {},
                                       zv::generar_nombre_cursor(QStringLiteral("NCD")));
        }
        if (cur && !cur->vacio()) {
            const QDateTime f = cur->valor(0, 0).fecha_hora();
            if (f.isValid()) return f;
        }
    }
    // The failure has been shown; the callers need a date at once, and the workstation's is the
    // nearest one at hand.
    return zv::ahora_estacion();
}

QDate Sistema::obtener_fecha_actual() const { return obtener_fecha_hora_servidor().date(); }

QString Sistema::obtener_hora_actual() const {
    return obtener_fecha_hora_servidor().time().toString(QStringLiteral("HH:mm"));
}

QString Sistema::obtener_nombre_maquina() const {
    const QString n = zv::ctx().nombre_maquina.trimmed();
    return n.isEmpty() ? QSysInfo::machineHostName().trimmed() : n;
}

Sistema& sistema() {
    auto& s = zv::ctx().osistema;
    if (!s) s = std::make_shared<Sistema>();
    return *s;
}

Parametros& parametros() {
    auto& p = zv::ctx().oparametros;
    if (p) return *p;
    static Parametros vacio(false);
    return vacio;
}

}  // namespace procedimientos
