/*
 * Closes a cash session: choosing one loads its figures, the operator counts the money, and
 * registering sends the closing together with the count. The type held in tipo_fondo, read along
 * with the figures, decides how the count works: type "B" takes the closing total as its counted
 * money, the others are counted piece by piece in cntdinero. The date and time of closing are kept
 * from the choice of the session until registrar sends them. A refused closing leaves the form
 * open for another attempt.
 */
#include "cashdesk/frm_newcierre_caja.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/motivo_servidor.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace cashdesk {

frm_newcierre_caja::frm_newcierre_caja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_newcierre_caja"));
    setWindowTitle(QStringLiteral("Registro de Cierre"));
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
    txtmonto = importe("txtmonto");
    txtingresos = importe("txtingresos");
    txtegresos = importe("txtegresos");
    txttotal_cierre = importe("txttotal_cierre");
    txtfecha_cierre = caja_lectura(this, QStringLiteral("txtfecha_cierre"));
    txthora_cierre = caja_lectura(this, QStringLiteral("txthora_cierre"));
    campos->addRow(QStringLiteral("Caja"), cmbcaja);
    campos->addRow(QStringLiteral("Fecha y Hora Apertura"), par(txtfecha_apertura, txthora_apertura));
    campos->addRow(QStringLiteral("Monto"), txtmonto);
    campos->addRow(QStringLiteral("Ingresos"), txtingresos);
    campos->addRow(QStringLiteral("Egresos"), txtegresos);
    campos->addRow(QStringLiteral("Total de Cierre"), txttotal_cierre);
    campos->addRow(QStringLiteral("Fec. y Hora Cierre"), par(txtfecha_cierre, txthora_cierre));
    capa->addLayout(campos);

    auto* grupo = new QGroupBox(QStringLiteral("Conteo de Dinero"), this);
    auto* capa_grupo = new QVBoxLayout(grupo);
    cntdinero = new cnt_dinero(grupo);
    cntdinero->setObjectName(QStringLiteral("cntdinero"));
    capa_grupo->addWidget(cntdinero);
    auto* totales = new QFormLayout;
    txttotal_dinero = importe("txttotal_dinero");
    txtajuste = importe("txtajuste");
    totales->addRow(QStringLiteral("Total de Dinero"), txttotal_dinero);
    totales->addRow(QStringLiteral("Ajuste de Cuadre"), txtajuste);
    capa_grupo->addLayout(totales);
    capa->addWidget(grupo);

    auto* pie = new QFormLayout;
    txtclave = new ui::txtclave(this);
    txtclave->setObjectName(QStringLiteral("txtclave"));
    pie->addRow(QStringLiteral("Ingrese clave de usuario "), txtclave);
    capa->addLayout(pie);
    btnregistrar = new ui::btn(QStringLiteral("&Registrar Cierre"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    capa->addWidget(btnregistrar, 0, Qt::AlignRight);

    // Nothing is counted before a session is chosen.
    cntdinero->setEnabled(false);
    connect(cntdinero, &cnt_dinero::cambio, this, &frm_newcierre_caja::calcular_dinero);
    connect(cmbcaja, &ui::cmb::click, this, &frm_newcierre_caja::elegir_caja);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_newcierre_caja::registrar);
    setMinimumWidth(560);
}

// Returns false when llenar_cajas_usuario gives no result. The callback is the same elegir_caja
// that a click on the combo runs, so a session is loaded in one way only.
bool frm_newcierre_caja::init(const ui::Argumentos&) {
    return llenar_cajas_usuario(cmbcaja, QStringLiteral("No existen cajas por cerrar"), [this] { elegir_caja(); }).has_value();
}

// Returns false, with the boxes untouched, if the query fails or has no row. It leaves the counted
// pieces and the closing stamp alone, which lets registrar call it again after a refusal without
// losing the operator's count.
bool frm_newcierre_caja::mostrar_cifras() {
    const auto cifras = datos::Caja().precalculo_cierre_caja(cmbcaja->value().trimmed());
    if (!cifras || cifras->vacio()) return false;
    const QDate apertura = cifras->valor(0, "fecha_apertura").fecha();
    txtfecha_apertura->setText(zv::es_fecha_vacia(apertura) ? QString() : apertura.toString(QStringLiteral("dd/MM/yyyy")));
    txthora_apertura->setText(cifras->valor(0, "hora_apertura").texto().trimmed());
    txtmonto->set_valor(cifras->valor(0, "monto_apertura").numero());
    txtingresos->set_valor(cifras->valor(0, "ingresos").numero());
    txtegresos->set_valor(cifras->valor(0, "egresos").numero());
    txttotal_cierre->set_valor(cifras->valor(0, "mcierre").numero());
    const QString tipo = cifras->valor(0, "tipo").texto().trimmed();
    // A blank type leaves tipo_fondo as it was; dinero does nothing while it is empty.
    if (!tipo.isEmpty()) tipo_fondo = tipo;
    return true;
}

// The order matters: dinero depends on the type and the closing total that mostrar_cifras has just
// loaded. When the figures can't be read, the count and the stamp stay as they were.
void frm_newcierre_caja::elegir_caja() {
    if (cmbcaja->value().isEmpty()) return;
    if (!mostrar_cifras()) return;
    dinero();
    // The closing is stamped with the moment the session was chosen.
    marcar_ahora(txtfecha_cierre, txthora_cierre, &fecha_cierre_, &hora_cierre_);
}

// Starts the count afresh for the loaded session. For type "B", 1500.00 to close gives a counted
// total of 1500.00 and an adjustment of 0, which already balances in registrar. For another type
// the total starts at 0 and the pieces have to be entered.
void frm_newcierre_caja::dinero() {
    if (tipo_fondo.isEmpty()) return;
    const bool banco = tipo_fondo == QLatin1String("B");
    cntdinero->reiniciar();
    cntdinero->setEnabled(!banco);
    txtajuste->set_lectura(banco);
    txtajuste->set_valor(zv::Decimal(0));
    txttotal_dinero->set_valor(banco ? txttotal_cierre->valor() : zv::Decimal(0));
}

void frm_newcierre_caja::calcular_dinero() {
    // Without this return, a change signal from the counter would replace a bank fund's total with
    // the sum of the pieces.
    if (tipo_fondo == QLatin1String("B")) return;
    txttotal_dinero->set_valor(cntdinero->total());
}

void frm_newcierre_caja::registrar() {
    const QString id_control = cmbcaja->value().trimmed();
    if (id_control.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione caja a cerrar"));
        return;
    }
    // The comparison has no tolerance. With 980.00 counted and 1000.00 to close, an adjustment of
    // 20.00 passes and one of 19.99 is refused. It comes before the password check and the
    // identifier, so an unbalanced count uses up neither.
    if (txttotal_dinero->valor() + txtajuste->valor() != txttotal_cierre->valor()) {
        zv::mensajes().aviso(QStringLiteral("La cuenta del dinero no cuadra con el monto a cerrar"));
        return;
    }
    if (!clave_aceptada(txtclave->clave())) return;
    // Drawn at each attempt: a refused closing uses up its identifier.
    const QString id_registro = procedimientos::sistema().generar_indice(QStringLiteral("CJA16"));
    if (id_registro.isEmpty()) return;
    entidades::aaaentidadesaaa conteo(QStringLiteral("cja_detalle_cierre_caja"));
    conteo.set(QStringLiteral("id_registro"), id_registro);
    cntdinero->a_registro(conteo);
    conteo.set(QStringLiteral("monto_total"), txttotal_dinero->valor());
    conteo.set(QStringLiteral("ajuste"), txtajuste->valor());
    // Only a result above zero counts as a closing. The count travels in the same call as the
    // total and the stamp taken when the session was chosen.
    if (datos::Caja().cerrar_caja(id_control, usuario_actual(), fecha_cierre_, hora_cierre_, txttotal_cierre->valor(), conteo) <=
        0) {
        // The && chain below reads the text of the last failure before mostrar_cifras runs a new
        // query, and its short circuit keeps any other refusal from reloading the figures.
        mostrar_motivo_servidor();
        // Documents issued since the figures were read: the new ones are shown, the counts kept
        // (a bank fund's counted total is its new amount).
        if (gestor_bd::ultimo_fallo().texto.startsWith(QLatin1String("Los montos de la caja cambiaron")) && mostrar_cifras() &&
            tipo_fondo == QLatin1String("B"))
            txttotal_dinero->set_valor(txttotal_cierre->valor());
        return;
    }
    zv::mensajes().aviso(QStringLiteral("Caja cerrada correctamente"));
    ui::ejecutar_programa(QStringLiteral("generar_cierre_caja"), {id_control});
    cerrar();
}

}  // namespace cashdesk
