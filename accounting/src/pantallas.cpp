#include "accounting/pantallas.h"

#include "accounting/frm_plan_contable.h"
#include "accounting/frm_plctas_seleccion.h"
#include "accounting/frm_tablas_contables.h"
#include "ui/pantallas.h"

namespace accounting {

void registrar_pantallas() {
    ui::registrar_pantalla<frm_tasiento_listado>(QStringLiteral("frm_tasiento_listado"));
    ui::registrar_pantalla<frm_tasiento_datos>(QStringLiteral("frm_tasiento_datos"));
    ui::registrar_pantalla<frm_tablassunat_listado>(QStringLiteral("frm_tablassunat_listado"));
    ui::registrar_pantalla<frm_tablasunat_datos>(QStringLiteral("frm_tablasunat_datos"));
    ui::registrar_pantalla<frm_plctas_seleccion>(QStringLiteral("frm_plctas_seleccion"));
    ui::registrar_pantalla<frm_seleccion_ctacontable>(QStringLiteral("frm_seleccion_ctacontable"));
    ui::registrar_pantalla<frm_selcuentas>(QStringLiteral("frm_selcuentas"));
    ui::registrar_pantalla<frm_ctb_plcontable>(QStringLiteral("frm_ctb_plcontable"));
    ui::registrar_pantalla<frm_add_ctactble>(QStringLiteral("frm_add_ctactble"));
    ui::registrar_pantalla<frm_modf_cta>(QStringLiteral("frm_modf_cta"));
    ui::registrar_pantalla<frm_plcuentas>(QStringLiteral("frm_plcuentas"));
    ui::registrar_pantalla<frn_plcta_datos>(QStringLiteral("frn_plcta_datos"));
}

}  // namespace accounting
