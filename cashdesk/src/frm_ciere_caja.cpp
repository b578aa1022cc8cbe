/*
 * Lets a user close a cash box: pick it, see its figures, enter the key and send the closing to
 * the server. Choosing a box runs elegir_caja, which loads the amounts through mostrar_cifras and
 * then stamps the closing date and hour into the members that cerrar_caja later sends. The balance
 * sent is read back from the txtsaldo field, so the figures have to be loaded before closing.
 * After a successful closing the form launches two programs for the same box and closes itself.
 */
#include "cashdesk/frm_ciere_caja.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/motivo_servidor.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace cashdesk {

frm_ciere_caja::frm_ciere_caja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_ciere_caja"));
    setWindowTitle(QStringLiteral("Cierre de Caja "));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    cmbcaja = new ui::cmb(this);
    cmbcaja->setObjectName(QStringLiteral("cmbcaja"));
    txtfecha_apertura = caja_lectura(this, QStringLiteral("txtfecha_apertura"));
    txthora_apertura = caja_lectura(this, QStringLiteral("txthora_apertura"));
    const auto importe = [this](const char* nombre) {
        auto* t = new txtimporte(this);
        t->setObjectName(QString::fromLatin1(nombre));
        return t;
    };
    txtmonto_apertura = importe("txtmonto_apertura");
    txtingresos = importe("txtingresos");
    txtegresos = importe("txtegresos");
    txtsaldo = importe("txtsaldo");
    txtfecha_cierre = caja_lectura(this, QStringLiteral("txtfecha_cierre"));
    txthora_cierre = caja_lectura(this, QStringLiteral("txthora_cierre"));
    txtclave = new ui::txtclave(this);
    txtclave->setObjectName(QStringLiteral("txtclave"));
    campos->addRow(QStringLiteral("Seleccione Caja"), cmbcaja);
    campos->addRow(QStringLiteral("Fecha y Hora Apertura"), par(txtfecha_apertura, txthora_apertura));
    campos->addRow(QStringLiteral("Monto de Apertura"), txtmonto_apertura);
    campos->addRow(QStringLiteral("Ingresos"), txtingresos);
    campos->addRow(QStringLiteral("Egresos"), txtegresos);
    campos->addRow(QStringLiteral("Saldo Cierre"), txtsaldo);
    campos->addRow(QStringLiteral("Fecha y Hora Cierre"), par(txtfecha_cierre, txthora_cierre));
    campos->addRow(QStringLiteral("Clave"), txtclave);
    capa->addLayout(campos);
    btncerrar = new ui::btn(QStringLiteral("Cerrar Caja"), this);
    btncerrar->setObjectName(QStringLiteral("btncerrar"));
    capa->addWidget(btncerrar, 0, Qt::AlignRight);
    connect(cmbcaja, &ui::cmb::click, this, &frm_ciere_caja::elegir_caja);
    connect(btncerrar, &QPushButton::clicked, this, &frm_ciere_caja::cerrar_caja);
    setMinimumWidth(480);
}

// The form starts only if llenar_cajas_usuario returns a value; the callback gives it the same
// selection step that a click on the combo runs.
bool frm_ciere_caja::init(const ui::Argumentos&) {
    return llenar_cajas_usuario(cmbcaja, QStringLiteral("No existen cajas por cerrar"), [this] { elegir_caja(); }).has_value();
}

// Returns false and leaves the fields as they were when the query fails or brings no row, so
// elegir_caja can stop before stamping a closing time.
bool frm_ciere_caja::mostrar_cifras() {
    const auto cifras = datos::Caja().calcular_cierre_caja(cmbcaja->value().trimmed());
    if (!cifras || cifras->vacio()) return false;
    const QDate apertura = cifras->valor(0, "fec_apertura").fecha();
    txtfecha_apertura->setText(zv::es_fecha_vacia(apertura) ? QString() : apertura.toString(QStringLiteral("dd/MM/yyyy")));
    txthora_apertura->setText(cifras->valor(0, "hor_apertura").texto().trimmed());
    const zv::Decimal monto = cifras->valor(0, "monto_apertura").numero();
    const zv::Decimal ingreso = cifras->valor(0, "ingreso").numero();
    const zv::Decimal egreso = cifras->valor(0, "egreso").numero();
    txtmonto_apertura->set_valor(monto);
    txtingresos->set_valor(ingreso);
    txtegresos->set_valor(egreso);
    // The balance is worked out here: 100.00 at opening, 250.50 in and 40.00 out give 310.50, the
    // value cerrar_caja reads back.
    txtsaldo->set_valor(monto + ingreso - egreso);
    return true;
}

void frm_ciere_caja::elegir_caja() {
    if (cmbcaja->value().isEmpty()) return;
    if (!mostrar_cifras()) return;
    // The stamp is taken when the box is chosen, not when the button is pressed, and fills the
    // visible fields and the two members together.
    marcar_ahora(txtfecha_cierre, txthora_cierre, &fecha_cierre_, &hora_cierre_);
    txtclave->setFocus();
}

void frm_ciere_caja::cerrar_caja() {
    const QString id_control = cmbcaja->value().trimmed();
    if (id_control.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione caja a cerrar"));
        return;
    }
    // A refused key ends the attempt before anything is sent to the server.
    if (!clave_aceptada(txtclave->clave())) return;
    // A result of zero or less counts as a failed closing.
    if (datos::Caja().cerrar_caja_sin_conteo(id_control, usuario_actual(), fecha_cierre_, hora_cierre_, txtsaldo->valor()) <= 0) {
        mostrar_motivo_servidor();
        // This matches the start of the server's message, so rewording that message would stop the
        // refresh. The form stays open with the new amounts for another attempt.
        if (gestor_bd::ultimo_fallo().texto.startsWith(QLatin1String("Los montos de la caja cambiaron"))) mostrar_cifras();
        return;
    }
    zv::mensajes().aviso(QStringLiteral("Caja cerrada correctamente"));
    ui::ejecutar_programa(QStringLiteral("imprimir_cierre"), {id_control});
    ui::ejecutar_programa(QStringLiteral("bitacora_dsctos"), {id_control});
    cerrar();
}

}  // namespace cashdesk
