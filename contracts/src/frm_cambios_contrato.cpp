/*
 * Two small dialogs that correct stored contract data: one the address and use of a contract, the
 * other the amount of one of its months. In both, init loads the current values and sets the
 * answer to not done, and the button's actualizar sends the change to the server. Only a result
 * above 0 changes the answer and closes the dialog; otherwise it stays open with what was typed.
 */
#include "contracts/frm_cambios_contrato.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "contracts/contratos.h"
#include "nombrado.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace contracts {

namespace {

ui::btn* boton_actualizar(QWidget* padre) {
    auto* b = new ui::btn(QStringLiteral("&Actualizar"), padre);
    b->setObjectName(QStringLiteral("btnactualizar"));
    return b;
}

// Returns the same pointer with its own type, so a box can be created, named and locked in one
// expression.
template <class T>
T* solo_lectura(T* w) {
    w->setReadOnly(true);
    return w;
}

}  // namespace

frm_modifca_contrato::frm_modifca_contrato(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Modificación de Datos de Contratos"));
    txtcodigo = solo_lectura(nombrado(new ui::txt(this), "txtcodigo"));
    edtdireccion = nombrado(new ui::edtlargo(this), "edtdireccion");
    txtuso = nombrado(new ui::txt(this), "txtuso");
    btnactualizar = boton_actualizar(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código de Contrato"), txtcodigo);
    f->addRow(QStringLiteral("Dirección Registrada"), edtdireccion);
    f->addRow(QStringLiteral("Uso de Local"), txtuso);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnactualizar, 0, Qt::AlignRight);
    connect(btnactualizar, &QPushButton::clicked, this, [this] { actualizar(); });
}

bool frm_modifca_contrato::init(const ui::Argumentos& args) {
    // 0 is the answer unless actualizar succeeds and sets 1, so closing the window in any other
    // way reports no change.
    retorno = 0;
    id_contrato_ = args.at(0).texto().trimmed();
    if (id_contrato_.isEmpty()) return false;
    const auto c = datos::Contratos().contratocab_obtener_x_id(id_contrato_);
    if (!c || c->vacio()) return false;
    txtcodigo->setText(c->valor(0, QStringLiteral("cod_contrato")).texto());
    edtdireccion->set_value(c->valor(0, QStringLiteral("direc_persona")).texto());
    txtuso->setText(c->valor(0, QStringLiteral("uso_local")).texto());
    return true;
}

// The address is stored trimmed and in capitals, the use only trimmed.
void frm_modifca_contrato::actualizar() {
    // Only these two columns are written: a rent, state or link stored meanwhile stands.
    if (datos::Contratos().modificar_datos_contrato(id_contrato_, edtdireccion->value().trimmed().toUpper(),
                                                    txtuso->text().trimmed()) <= 0)
        return;
    zv::mensajes().aviso(QStringLiteral("Datos de los contratos modificados"));
    retorno = 1;
    cerrar();
}

frm_cambio_monto::frm_cambio_monto(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Cambio de Monto Registrado"));
    txtiditem = solo_lectura(nombrado(new ui::txt(this), "txtiditem"));
    txtidconcepto = solo_lectura(nombrado(new ui::txt(this), "txtidconcepto"));
    txtconcepto = solo_lectura(nombrado(new ui::txt(this), "txtconcepto"));
    txtmontoactual = solo_lectura(nombrado(new ui::txtnumdec(2, this), "txtmontoactual"));
    txtnuevomonto = nombrado(new ui::txtnumdec(2, this), "txtnuevomonto");
    btnactualizar = boton_actualizar(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Item"), txtiditem);
    f->addRow(QStringLiteral("Id. Concepto"), txtidconcepto);
    f->addRow(QStringLiteral("Concepto"), txtconcepto);
    f->addRow(QStringLiteral("Monto Actual"), txtmontoactual);
    f->addRow(QStringLiteral("Nuevo Monto"), txtnuevomonto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnactualizar, 0, Qt::AlignRight);
    connect(btnactualizar, &QPushButton::clicked, this, [this] { actualizar(); });
}

bool frm_cambio_monto::init(const ui::Argumentos& args) {
    const QString id = args.at(0).texto().trimmed();
    auto reg = datos::Contratos().registro_a_objeto(QStringLiteral("gen_contratos_detalle"), id);
    if (!reg) return false;
    // The whole stored row is kept, so that the record still holds the month's other columns when
    // the dialog ends.
    oreg = *reg;
    // Set before the user can act, so leaving without saving answers N.
    devolver(QStringLiteral("N"));
    // The same parameter that generar_recibos_alquiler bills under, so the concept shown is that
    // of the rent orders.
    const QString concepto = parametro("cja04");
    txtiditem->setText(id);
    txtidconcepto->setText(concepto);
    // The description is only for display: if the concept is not found the box stays empty and the
    // dialog still opens.
    if (const auto c = datos::Caja().concepto_obtener_x_id(concepto); c && !c->vacio())
        txtconcepto->setText(c->valor(0, QStringLiteral("desc_larga")).texto().trimmed());
    txtmontoactual->set_valor(oreg.get(QStringLiteral("monto")).numero());
    txtnuevomonto->setFocus();
    return true;
}

// Keeps the record's Hecho and the return value equal; set the outcome through here, not on one of
// them alone.
void frm_cambio_monto::devolver(const QString& hecho) {
    oreg.set(QStringLiteral("Hecho"), hecho);
    retorno = hecho;
}

// Zero and a rise each need a yes, a plain reduction does not. With 350.00 stored, 0.00 asks the
// first question, 400.00 the second and 300.00 goes straight to the server. A no leaves the dialog
// open and nothing written.
void frm_cambio_monto::actualizar() {
    const zv::Decimal nuevo = txtnuevomonto->valor();
    if (nuevo == zv::Decimal(0) &&
        !zv::mensajes().preguntar(QStringLiteral("Esta cambiando el monto a 0.00, lo que se considerar el item no "
                                                 "generará deuda, ¿Seguro de Continuar?")))
        return;
    if (nuevo > txtmontoactual->valor() &&
        !zv::mensajes().preguntar(
            QStringLiteral("Esta cambiando el monto a un valor superior al registrado, ¿Seguro de Continuar?")))
        return;
    if (datos::Contratos().cambiar_monto_mes(txtiditem->text(), nuevo) <= 0) return;
    // Follows the server's acceptance, so the record takes the new amount only once it is stored.
    oreg.set(QStringLiteral("monto"), nuevo);
    zv::mensajes().aviso(QStringLiteral("Monto a Cobrar Modificado"));
    devolver(QStringLiteral("S"));
    cerrar();
}

}  // namespace contracts
