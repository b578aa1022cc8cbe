#include "reports/reportes.h"

#include "accounting/contabilidad.h"
#include "plataforma/reportes.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace datos {

void Reportes::imprimir(const QString& reporte, const QString& formato, const zv::Cursor& datos) const {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_imprimir_reporte"), {reporte, formato});
    if (!ui::es_x(r) && !ui::es_falso(r)) reportes::imprimir_segun_respuesta(r.texto(), datos);
    if (zv::ctx().lproduccion && zv::ctx().reconstruir_menu) zv::ctx().reconstruir_menu();
}

zv::Cursor Reportes::filas_plan_cuentas(const zv::Cursor& plan) {
    struct Fila {
        QString id, nombre, tipo;
        long long nivel;
    };
    std::vector<Fila> filas;
    QStringList clases;
    for (int i = 0; i < plan.num_filas(); ++i) {
        filas.push_back({plan.valor(i, QStringLiteral("id_cuenta")).texto().trimmed(),
                         plan.valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                         plan.valor(i, QStringLiteral("tipo")).texto().trimmed(),
                         plan.valor(i, QStringLiteral("nivel")).entero()});
        const QString clase = plan.valor(i, QStringLiteral("id_clasifica")).texto().trimmed();
        const QString texto = plan.valor(i, QStringLiteral("desc_subclasifica")).texto().trimmed();
        if (!clases.contains(clase + u'\x1f' + texto)) {
            clases << clase + u'\x1f' + texto;
            filas.push_back({clase, texto, QStringLiteral("X"), 0});
        }
    }
    // By code as text; a class row ("4") comes before its titles ("40").
    std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) { return a.id < b.id; });
    zv::Cursor c(QStringLiteral("qRptPlCtas"), {{QStringLiteral("descripcion")}, {QStringLiteral("desc_tipo")},
                                                {QStringLiteral("tipo")}, {QStringLiteral("nivel"), zv::TipoColumna::Numero}});
    for (const Fila& f : filas) {
        const QString tipo = f.tipo == u'X'   ? QStringLiteral("CLASE")
                             : f.tipo == u'T' ? QStringLiteral("CUENTA TITULO")
                             : f.tipo == u'S' ? QStringLiteral("SUB. CUENTA")
                             : f.tipo == u'D' ? QStringLiteral("CUENTA DETALLE | REGISTRO")
                                              : QString();
        c.agregar_fila({QString(std::max<qsizetype>(0, f.id.size() - 1), u' ') + f.id + QStringLiteral(" - ") + f.nombre,
                        tipo, f.tipo, zv::Valor(zv::Decimal(f.nivel))});
    }
    return c;
}

bool Reportes::plan_cuentas() const {
    const auto plan = Contabilidad().plcuentas_listado();
    if (!plan) return false;
    imprimir(QStringLiteral("rpt_plctas"), QStringLiteral("C"), filas_plan_cuentas(*plan));
    return true;
}

}  // namespace datos
