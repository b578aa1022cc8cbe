/*
 * Shows one receipt with its responsible person and its lines, above a combo for the destination
 * fund. The loading happens in init, which takes the receipt id from its first argument and copies
 * the query's rows into a cursor of its own. The grid setup that follows relies on the column
 * order of that cursor.
 */
#include "cashdesk/frm_registro_pago_recibo.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "billing/ctrs_caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "metering/operaciones.h"
#include "ui/ctrs_genericos.h"

namespace cashdesk {

frm_registro_pago_recibo::frm_registro_pago_recibo(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_registro_pago_recibo"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    txtrecibo = caja_lectura(this, QStringLiteral("txtrecibo"));
    txtresponsable = caja_lectura(this, QStringLiteral("txtresponsable"));
    campos->addRow(QStringLiteral("Recibo"), txtrecibo);
    campos->addRow(QStringLiteral("Responsable"), txtresponsable);
    capa->addLayout(campos);
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    grdlineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(grdlineas, 1);
    auto* destino = new QFormLayout;
    cmbfondo = new billing::cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    destino->addRow(QStringLiteral("Seleccione Fondo Destino"), cmbfondo);
    capa->addLayout(destino);
    resize(560, 360);
}

// A missing or blank id, or a failed query, returns false. A query without rows still returns
// true, with the header boxes blank and an empty grid.
bool frm_registro_pago_recibo::init(const ui::Argumentos& args) {
    id_recibo = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_recibo.isEmpty()) return false;
    const auto filas = datos::Operaciones().datos_recibo(id_recibo);
    if (!filas) return false;
    // The header is read from the first line, which an empty result doesn't have.
    if (!filas->vacio()) {
        txtrecibo->setText(filas->valor(0, QStringLiteral("sernum")).texto().trimmed());
        txtresponsable->setText(filas->valor(0, QStringLiteral("nomape")).texto().trimmed());
    }
    // Every line of the order marked as chosen.
    zv::Cursor lineas(QStringLiteral("qLineas"), {{QStringLiteral("sel"), zv::TipoColumna::Numero, 1},
                                                  {QStringLiteral("desc_concepto")},
                                                  {QStringLiteral("monto"), zv::TipoColumna::Numero, 9, 2},
                                                  {QStringLiteral("saldo"), zv::TipoColumna::Numero, 9, 2},
                                                  {QStringLiteral("id_registro")}});
    // Values are matched to the columns by position, so this order must follow the declaration
    // above.
    for (int i = 0; i < filas->num_filas(); ++i)
        lineas.agregar_fila({zv::Valor(1), zv::Valor(filas->valor(i, QStringLiteral("desc_concepto")).texto().trimmed()),
                             filas->valor(i, QStringLiteral("monto")), filas->valor(i, QStringLiteral("saldo")),
                             filas->valor(i, QStringLiteral("id_registro"))});
    grdlineas->set_cursor(std::move(lineas));
    // Column 0 is sel, the mark set to 1 in each row, which is why its heading is blank.
    grdlineas->modelo().set_columna_check(0);
    grdlineas->set_encabezados({QString(), QStringLiteral("Concepto"), QStringLiteral("Monto Emitido"), QStringLiteral("Saldo")});
    grdlineas->set_anchos({30, 280, 100, 100});
    // The record id stays in the cursor with its line but out of sight, so it has no heading or
    // width above.
    grdlineas->setColumnHidden(4, true);
    cmbfondo->preparar();
    return true;
}

}  // namespace cashdesk
