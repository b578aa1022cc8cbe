/*
 * Lets the user correct the amount of one current-account movement in a modal dialog. init() has
 * to succeed before modificar() makes sense: it loads the movement named by the first argument
 * into movimiento_, shows its amount and presets the result. The button runs modificar(), which
 * writes a copy carrying the new amount. The dialog closes itself only after the write reports
 * success; a zero amount or a refused write leaves it open.
 */
#include "persons/frm_modificar_monto_ctacte.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "members/frm_puestos.h"
#include "zentavo/contexto.h"

namespace persons {

using members::con_nombre;

frm_modificar_monto_ctacte::frm_modificar_monto_ctacte(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Modificación de Monto Registrado"));
    // The column's two places; a withdrawal is negative, so the sign is kept.
    txtmonto_mod = con_nombre(new ui::txtnumdec(2, this), "txtmonto");
    txtmonto_mod->set_con_signo(true);
    btnmodificar = con_nombre(new ui::btn(QStringLiteral("&Modificar"), this), "btnmodificar");
    connect(btnmodificar, &QPushButton::clicked, this, &frm_modificar_monto_ctacte::modificar);

    auto* encabezado = new ui::etiqueta(QStringLiteral("Opción de Modificación de Monto Registrado"), this);
    QFont f = encabezado->font();
    f.setBold(true);
    encabezado->setFont(f);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new ui::etiqueta(QStringLiteral("Modificar Monto"), this));
    fila->addWidget(txtmonto_mod, 1);
    fila->addWidget(btnmodificar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(encabezado);
    v->addLayout(fila);
    resize(420, 110);
}

bool frm_modificar_monto_ctacte::init(const ui::Argumentos& args) {
    const QString id = args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    const auto reg = datos::Contabilidad().registro_a_objeto(QStringLiteral("ctb_ctacte_socio"), id);
    if (!reg) return false;  // the gateway has shown its failure
    // A movement that is not there would be "changed" by an update that touches no row.
    if (!reg->valido()) {
        zv::mensajes().aviso(QStringLiteral("El movimiento indicado no se encuentra registrado"));
        return false;
    }
    movimiento_ = *reg;
    txtmonto_mod->set_valor(movimiento_.get(QStringLiteral("monto")).numero());
    // The result until a change succeeds, so closing the dialog untouched hands "X" to the caller.
    retorno = zv::Valor(QStringLiteral("X"));
    return true;
}

void frm_modificar_monto_ctacte::modificar() {
    // Rounded before the zero test, so 0.004 becomes 0.00 and is refused instead of being stored
    // as zero.
    const zv::Decimal monto = txtmonto_mod->valor().redondear(2);
    if (monto.es_cero()) {
        zv::mensajes().aviso(QStringLiteral("Debe de Ingresar un monto"));
        txtmonto_mod->setFocus();
        return;
    }
    // The change is made on a copy; if the write is refused, movimiento_ still holds the movement
    // as loaded.
    zv::Registro r = movimiento_;
    r.set(QStringLiteral("monto"), zv::Valor(monto));
    if (datos::Contabilidad().regmovimctacte_modificar_monto(r) <= 0) return;  // the gateway has said why
    movimiento_ = r;
    zv::mensajes().aviso(QStringLiteral("Monto modificado"));
    retorno = zv::Valor(movimiento_.get(QStringLiteral("id_registro")).texto().trimmed());
    cerrar();
}

}  // namespace persons
