/*
 * Shows the contracts due to end in a read-only modal list. The constructor builds the empty grid
 * and init fills it with a query of its own, returning false if that fails; an empty answer still
 * counts as success.
 */
#include "contracts/frm_alerta_contratos_x_terminar.h"

#include <QAbstractItemView>
#include <QVBoxLayout>

#include "contracts/contratos.h"

namespace contracts {

frm_alerta_contratos_x_terminar::frm_alerta_contratos_x_terminar(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Contratos por Procesar Termino"));
    setModal(true);
    grddatos = new ui::grddatos(this);
    grddatos->setObjectName(QStringLiteral("grddatos"));
    grddatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grddatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grddatos);
    resize(760, 360);
}

bool frm_alerta_contratos_x_terminar::init(const ui::Argumentos&) {
    auto c = datos::Contratos().contratos_vencidos_x_terminar();
    if (!c) return false;
    // The first six columns are taken by position, so the query's column order must match the
    // headings set below.
    grddatos->set_cursor(c->proyectar({c->columna(0).nombre, c->columna(1).nombre, c->columna(2).nombre,
                                       c->columna(3).nombre, c->columna(4).nombre, c->columna(5).nombre}));
    grddatos->set_encabezados({QStringLiteral("Contrato"), QStringLiteral("Puesto"), QStringLiteral("Titular"),
                               QStringLiteral("Fecha Termino"), QStringLiteral("Deuda Actual"),
                               QStringLiteral("Garantia Custodia")});
    // Columns count from 0: these are the debt and the guarantee.
    grddatos->modelo().set_decimales(4, 2);
    grddatos->modelo().set_decimales(5, 2);
    return true;
}

}  // namespace contracts
