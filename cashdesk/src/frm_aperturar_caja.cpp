/*
 * Opens a fund's cash session for the logged-in user. init lists the funds not yet opened;
 * choosing one runs elegir_fondo, which takes the opening amount from the fund's last closing and
 * stamps the date and time. aperturar then checks the password, draws an identifier and sends the
 * whole record to the server in one call. The members monto_, fecha_ and hora_ carry the figures
 * from the choice to the record, so a choice must come before the opening.
 */
#include "cashdesk/frm_aperturar_caja.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/motivo_servidor.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"

namespace cashdesk {

frm_aperturar_caja::frm_aperturar_caja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_aperturar_caja"));
    setWindowTitle(QStringLiteral("Aperutra Diaria de Fondo"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    txtusuario = caja_lectura(this, QStringLiteral("txtusuario"));
    cmbfondo = new ui::cmb(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    // The amount is not typed: it comes from the last closing, and aperturar stores monto_ rather
    // than this box's text.
    txtmonto->setReadOnly(true);
    txtmonto->setFocusPolicy(Qt::NoFocus);
    txtfecha = caja_lectura(this, QStringLiteral("txtfecha"));
    txthora = caja_lectura(this, QStringLiteral("txthora"));
    txtreferencia = caja_lectura(this, QStringLiteral("txtreferencia"));
    txtclave = new ui::txtclave(this);
    txtclave->setObjectName(QStringLiteral("txtclave"));
    campos->addRow(QStringLiteral("Usuario"), txtusuario);
    campos->addRow(QStringLiteral("Fondo"), cmbfondo);
    campos->addRow(QStringLiteral("Saldo de Apertura"), txtmonto);
    auto* fila_fecha = new QHBoxLayout;
    fila_fecha->addWidget(txtfecha);
    fila_fecha->addWidget(new QLabel(QStringLiteral("Hora"), this));
    fila_fecha->addWidget(txthora);
    campos->addRow(QStringLiteral("Fecha"), fila_fecha);
    campos->addRow(QString(), txtreferencia);
    campos->addRow(QStringLiteral("Clave"), txtclave);
    capa->addLayout(campos);
    btnaperturar = new ui::btn(QStringLiteral("&Aperturar"), this);
    btnaperturar->setObjectName(QStringLiteral("btnaperturar"));
    capa->addWidget(btnaperturar, 0, Qt::AlignRight);
    txtmonto->set_valor(zv::Decimal(0));
    connect(cmbfondo, &ui::cmb::click, this, &frm_aperturar_caja::elegir_fondo);
    connect(btnaperturar, &QPushButton::clicked, this, &frm_aperturar_caja::aperturar);
    setMinimumWidth(520);
}

// False means the screen has nothing to work with: either the read of the funds failed or none is
// left to open, and only the latter is announced here.
bool frm_aperturar_caja::init(const ui::Argumentos&) {
    const auto& c = zv::ctx();
    QStringList nombre;
    if (c.opersonal) {
        for (const char* p : {"nombres", "apepat", "apemat"}) {
            const QString parte = c.opersonal->get(QString::fromLatin1(p)).texto().trimmed();
            // Blank name parts are skipped so the join leaves no double spaces; the bracketed user
            // name is added even when no personal data is loaded.
            if (!parte.isEmpty()) nombre << parte;
        }
    }
    const QString usuario = c.ouser ? c.ouser->get(QStringLiteral("nombre_usuario")).texto().trimmed() : QString();
    nombre << QStringLiteral("[%1]").arg(usuario);
    txtusuario->setText(nombre.join(u' '));

    const auto fondos = datos::Caja().fondos_no_aperturados();
    if (!fondos) return false;
    if (fondos->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No hay fondo de operaciones por aperturar"));
        return false;
    }
    for (int i = 0; i < fondos->num_filas(); ++i)
        cmbfondo->agregar(fondos->valor(i, "descripcion").texto().trimmed(), fondos->valor(i, "id_fondo").texto().trimmed());
    // Nothing is preselected, because the amount, date and time are filled only by elegir_fondo
    // when the user picks a fund.
    cmbfondo->setCurrentIndex(-1);
    return true;
}

void frm_aperturar_caja::elegir_fondo() {
    if (cmbfondo->value().isEmpty()) return;
    // Cleared before the read because cargar_saldo leaves monto_ alone when the read fails or
    // finds no closing; otherwise the amount of the previously chosen fund would carry over.
    monto_ = zv::Decimal(0);
    txtmonto->set_valor(monto_);
    cargar_saldo();
    // Date and time of the choice are those stored, not those of the button.
    const QDateTime ahora = zv::ahora_estacion();
    fecha_ = ahora.date();
    hora_ = ahora.time().toString(QStringLiteral("HH:mm"));
    txtfecha->setText(fecha_.toString(QStringLiteral("dd/MM/yyyy")));
    txthora->setText(hora_);
}

// Three outcomes: a failed read leaves the reference blank and the amount at zero; a fund with no
// closing gets the reference without a date and 0.00; a closing supplies both its date and its
// amount.
void frm_aperturar_caja::cargar_saldo() {
    txtreferencia->setText(QString());
    const auto cierre = datos::Caja().ultimo_cierre_caja(cmbfondo->value().trimmed());
    if (!cierre) return;
    QString fecha;
    if (!cierre->vacio()) {
        const QDate f = cierre->valor(0, "fecha_cierre").fecha();
        // An empty closing date is left out of the text, but the row's amount is still taken.
        if (!zv::es_fecha_vacia(f)) fecha = f.toString(QStringLiteral("dd/MM/yyyy"));
        monto_ = cierre->valor(0, "monto_cierre").numero();
    }
    txtreferencia->setText(QStringLiteral("Saldo de Apertura de acuerdo al cierre del: ") + fecha);
    txtmonto->set_valor(monto_);
}

void frm_aperturar_caja::aperturar() {
    if (cmbfondo->value().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione fondo de operaciones"));
        return;
    }
    // The password comes before the identifier is drawn, so a mistyped one does not use up a
    // number.
    if (!clave_aceptada(txtclave->clave())) return;
    const QString id_usuario = usuario_actual();
    // Drawn at each attempt: a refused opening uses up its identifier.
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CJA14"));
    if (id.isEmpty()) return;
    entidades::aaaentidadesaaa reg(QStringLiteral("cja_control_caja"));
    reg.set(QStringLiteral("id_control"), id);
    reg.set(QStringLiteral("id_fondo"), cmbfondo->value().trimmed());
    reg.set(QStringLiteral("fecha_apertura"), fecha_);
    // A session starts with its closing half blank: null date, empty time and zero amount.
    reg.set(QStringLiteral("fecha_cierre"), QDate());
    reg.set(QStringLiteral("hora_apertura"), hora_);
    reg.set(QStringLiteral("hora_cierre"), QString());
    reg.set(QStringLiteral("monto_apertura"), monto_);
    reg.set(QStringLiteral("monto_cierre"), zv::Decimal(0));
    reg.set(QStringLiteral("id_usuario"), id_usuario);
    reg.set(QStringLiteral("estado"), 1);
    // Zero or less means the server did not open the session. The screen stays open with the
    // choice intact for another try, and the server's own text is added unless the refusal was a
    // procedure's SIGNAL (45000), already shown.
    if (datos::Caja().aperturar_caja(reg) <= 0) return mostrar_motivo_servidor();
    zv::mensajes().aviso(QStringLiteral("Apertura de Caja:\n%1\nProceso Efectuado").arg(cmbfondo->texto_mostrado()));
    cerrar();
}

}  // namespace cashdesk
