#include "mesa_comun.h"

#include "ui/ctrs_genericos.h"
#include "zentavo/entidades.h"

namespace vouchers::mesa {

ui::txt* lectura(QWidget* padre, const char* nombre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(true);
    return t;
}

ui::txtnumdec* importe(QWidget* padre, const char* nombre) {
    auto* t = new ui::txtnumdec(2, padre);
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(true);
    t->set_con_signo(true);
    return t;
}

zv::Registro cabecera_ingreso() {
    entidades::aaaentidadesaaa cab(QStringLiteral("ctb_docemitidos_cab"));
    const auto& u = zv::ctx().ouser;
    const zv::Valor vacia(QDate(1900, 1, 1));
    const zv::Valor cero(zv::Decimal(0));
    const zv::Valor nada{QString()};
    const std::pair<const char*, zv::Valor> valores[] = {
        {"id_documento", nada}, {"tipo_documento", zv::Valor("I")}, {"correlativo", nada}, {"dscto_impuesto", cero},
        {"saldo", cero}, {"envio_sunat", zv::Valor(0)}, {"resp_sunat", zv::Valor(0)}, {"estado_sunat", nada},
        {"id_doc_sustento", nada}, {"serdoc_sustento", nada}, {"numdoc_sutento", nada}, {"fecemi_docsustento", vacia},
        {"id_user_genera", u ? u->get(QStringLiteral("id_usuario")) : zv::Valor()}, {"estado", zv::Valor(1)},
        {"id_user_anula", nada}, {"motv_anulacion", nada}, {"fec_anula", vacia}, {"fpago", zv::Valor("CT0")},
        {"monto_vuelto", cero}, {"id_puesto", nada}, {"autoriza", nada}, {"feccarga", vacia}, {"fecenvio", vacia},
        {"fecgen", vacia}, {"id_resumencomp", zv::Valor("0000000000")}, {"id_docreferencia", zv::Valor("0000000000")},
        {"id_detraccion", nada}, {"porc_detraccion", cero}, {"monto_detraccion", cero}, {"coddeposito", nada}};
    for (const auto& [k, v] : valores) cab.set(QLatin1String(k), v);
    return cab;
}

zv::Registro linea_ingreso() {
    entidades::aaaentidadesaaa d(QStringLiteral("ctb_docemitidos_det"));
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, zv::Valor>>{
             {"id_registro", zv::Valor(QString())}, {"id_documento", zv::Valor(QString())}, {"estado", zv::Valor(1)},
             {"contabilizado", zv::Valor(0)}, {"percontab", zv::Valor(QString())}})
        d.set(QLatin1String(k), v);
    return d;
}

}  // namespace vouchers::mesa
