#include "members/pantallas.h"

#include "members/frm_catalogos.h"
#include "ui/pantallas.h"

namespace members {

void registrar_pantallas() {
    ui::registrar_pantalla<frm_categoria_listado>(QStringLiteral("frm_categoria_listado"));
    ui::registrar_pantalla<frm_estpared_listado>(QStringLiteral("frm_estpared_listado"));
    ui::registrar_pantalla<frm_estpiso_listado>(QStringLiteral("frm_estpiso_listado"));
    ui::registrar_pantalla<frm_motalbj_listado>(QStringLiteral("frm_motalbj_listado"));
    ui::registrar_pantalla<frm_categoria_datos>(QStringLiteral("frm_categoria_datos"));
    ui::registrar_pantalla<frm_estpared_datos>(QStringLiteral("frm_estpared_datos"));
    ui::registrar_pantalla<frm_estpiso_datos>(QStringLiteral("frm_estpiso_datos"));
    ui::registrar_pantalla<frm_motalbj_datos>(QStringLiteral("frm_motalbj_datos"));
}

}  // namespace members
