/*
 * Takes a loan or health assistance application from a member, with an optional guarantor. Each
 * choice unlocks the next: the type opens the member search, an accepted applicant opens the
 * amount, and a nonzero amount opens the payment terms for type A. habilitar derives these states
 * from the controls and solicitante_, so the handlers that change them call it again. elegir_socio
 * decides whether a member is accepted and sets maximo_, which salir_monto applies to the amount.
 * registrar checks for gaps, sends the application and returns its id through retorno.
 */
#include "loans/frm_regprestamo.h"

#include "comunes.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "loans/auxecon.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace loans {

namespace {

// One member's box: "Socio", its "...", "Permanecia", "Aportaciones" and "Deudas ".
QGroupBox* caja_socio(const QString& titulo, QWidget* padre, ui::txt* socio, ui::btn* boton, ui::txt* permanencia,
                      ui::txtnumdec* aportes, ui::txtnumdec* deudas) {
    // The controls arrive as children of the form, but adding them to this layout makes the group
    // box their parent. That is why disabling the box also disables everything inside it, as
    // habilitar does with cntgarante.
    auto* g = new QGroupBox(titulo, padre);
    auto* l = new QGridLayout(g);
    l->addWidget(new QLabel(QStringLiteral("Socio"), g), 0, 0);
    l->addWidget(socio, 0, 1, 1, 3);
    l->addWidget(boton, 0, 4);
    l->addWidget(new QLabel(QStringLiteral("Permanecia"), g), 1, 0);
    l->addWidget(permanencia, 1, 1, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Aportaciones"), g), 2, 0);
    l->addWidget(aportes, 2, 1);
    l->addWidget(new QLabel(QStringLiteral("Deudas "), g), 2, 2);
    l->addWidget(deudas, 2, 3);
    socio->setMinimumWidth(320);
    return g;
}

}  // namespace

QString texto_permanencia(const QDate& ingreso, const QDate& hoy) {
    // A missing date, or one in 1900 or earlier, is treated as not recorded.
    if (!ingreso.isValid() || ingreso.year() <= 1900) return QStringLiteral("SIN INFORMACIÓN REGISTRADA");
    const long long dias = ingreso.daysTo(hoy);
    // Years are counted as 365 days, ignoring leap days, and the remaining days are scaled to
    // twelfths of a year. For 800 days this gives 2 years with 70 days left, and 12 * 70 / 365
    // truncates to 2, so the text is "02 AÑOS Y 02 MESES". The largest remainder, 364 days, gives
    // 11, so the months never reach 12.
    const long long anios = dias / 365;
    const long long meses = 12 * (dias - 365 * anios) / 365;
    return QStringLiteral("%1 AÑOS Y %2 MESES").arg(anios, 2, 10, QLatin1Char('0')).arg(meses, 2, 10, QLatin1Char('0'));
}

frm_regprestamo::frm_regprestamo(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Solictud"));
    cmbtipo = control(new ui::cmb(this), "cmbtipo");
    cmbtipo->agregar(QStringLiteral("AUX. ECONOMICO"), QStringLiteral("A"));
    cmbtipo->agregar(QStringLiteral("ASIST. SALUD"), QStringLiteral("M"));
    // Starts with nothing chosen, so that the user has to pick a type before the member search is
    // enabled.
    cmbtipo->setCurrentIndex(-1);
    txtsocio = control(new ui::txt(this), "txtsocio", true);
    btnsocio = control(new ui::btn(QStringLiteral("..."), this), "btnsocio");
    txtpermanencia = control(new ui::txt(this), "txtpermanencia", true);
    txtaportaciones = control(new ui::txtnumdec(6, 2, this), "txtaportaciones", true);
    txtdeudas = control(new ui::txtnumdec(6, 2, this), "txtdeudas", true);
    chkgarante = control(new ui::chk(QStringLiteral("Socio Garante Solidario"), this), "chkgarante");
    txtgarante = control(new ui::txt(this), "txtgarante", true);
    btngarante = control(new ui::btn(QStringLiteral("..."), this), "btngarante");
    txtpermgarante = control(new ui::txt(this), "txtpermgarante", true);
    txtaportgarante = control(new ui::txtnumdec(6, 2, this), "txtaportgarante", true);
    txtdeudagarante = control(new ui::txtnumdec(6, 2, this), "txtdeudagarante", true);
    txtmonto = control(new ui::txtnumdec(6, 2, this), "txtmonto");
    cmbperiodo = control(new ui::cmb(this), "cmbperiodo");
    cmbperiodo->agregar(QStringLiteral("DIARIO"), QStringLiteral("D"));
    cmbperiodo->agregar(QStringLiteral("MENSUAL"), QStringLiteral("M"));
    cmbperiodo->agregar(QStringLiteral("01 PAGO"), QStringLiteral("T"));
    cmbperiodo->setCurrentIndex(-1);
    spnpagos = control(new QSpinBox(this), "spnpagos");
    spnpagos->setRange(0, 360);
    fecsolicitud = control(new ui::cntfecha(this), "fecsolicitud");
    btnregistrar = control(new ui::btn(QStringLiteral("&Registar"), this), "btnregistrar");

    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Tipo de Solicitud"), cmbtipo);
    v->addLayout(f);
    v->addWidget(caja_socio(QStringLiteral("Socio Solicitante"), this, txtsocio, btnsocio, txtpermanencia,
                            txtaportaciones, txtdeudas));
    v->addWidget(chkgarante);
    cntgarante = caja_socio(QString(), this, txtgarante, btngarante, txtpermgarante, txtaportgarante, txtdeudagarante);
    cntgarante->setObjectName(QStringLiteral("cntgarante"));
    v->addWidget(cntgarante);
    auto* g = new QFormLayout;
    g->addRow(QStringLiteral("Monto Solicitado"), txtmonto);
    g->addRow(QStringLiteral("Periodo de Pagos"), cmbperiodo);
    g->addRow(QStringLiteral("Num. de Pagos"), spnpagos);
    g->addRow(QStringLiteral("Fecha de Solicitud"), fecsolicitud);
    v->addLayout(g);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);

    // Signals are connected after all controls exist, because habilitar reads and changes many of
    // them at once.
    connect(cmbtipo, &ui::cmb::click, this, [this] { elegir_tipo(); });
    connect(btnsocio, &QPushButton::clicked, this, [this] { elegir_socio(false); });
    connect(btngarante, &QPushButton::clicked, this, [this] { elegir_socio(true); });
    connect(chkgarante, &QCheckBox::toggled, this, [this] { habilitar(); });
    connect(txtmonto, &ui::txt::perdio_foco, this, [this] { salir_monto(); });
    // Runs on each edit, so the period box opens or closes while the amount is being typed; the
    // cap is applied only when the field loses focus.
    connect(txtmonto, &QLineEdit::textChanged, this, [this] { habilitar(); });
    connect(cmbperiodo, &ui::cmb::click, this, [this] { elegir_periodo(); });
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
}

bool frm_regprestamo::init(const ui::Argumentos&) {
    fecsolicitud->mostrar_fecha(hoy());
    habilitar();
    return true;
}

// Works out every state afresh from current values and keeps none of its own, so it can be called
// at any time after construction.
void frm_regprestamo::habilitar() {
    const QString tipo = cmbtipo->value();
    btnsocio->setEnabled(!tipo.isEmpty());
    cntgarante->setEnabled(chkgarante->isChecked());
    // A guarantor can be searched for only once an applicant has been chosen.
    btngarante->setEnabled(chkgarante->isChecked() && !solicitante_.id.isEmpty());
    txtmonto->setEnabled(solicitante_.aceptado);
    cmbperiodo->setEnabled(tipo == QLatin1String("A") && txtmonto->valor() != zv::Decimal(0));
    // A single payment (T) leaves no number to choose, so the counter stays locked at the 1 set by
    // elegir_periodo.
    spnpagos->setEnabled(tipo == QLatin1String("A") && !cmbperiodo->value().isEmpty() &&
                         cmbperiodo->value() != QLatin1String("T"));
}

void frm_regprestamo::elegir_tipo() {
    cmbperiodo->setCurrentIndex(-1);
    // The minimum must go back to 0 first: elegir_periodo leaves it at 1, and the spin box would
    // then turn the 0 below into 1. registrar relies on 0 to mean that no number was chosen.
    spnpagos->setRange(0, 360);
    spnpagos->setValue(0);
    habilitar();
}

void frm_regprestamo::elegir_periodo() {
    const QString p = cmbperiodo->value();
    // Daily payments allow 1 to 360, monthly 1 to 12, and a single payment exactly 1. The value
    // restarts at 1 so that a count from the previous period is not carried over.
    spnpagos->setRange(1, p == QLatin1String("D") ? 360 : p == QLatin1String("M") ? 12 : 1);
    spnpagos->setValue(1);
    habilitar();
}

// One routine serves both boxes; the flag picks the member record and the controls to fill.
void frm_regprestamo::elegir_socio(bool garante) {
    Socio& s = garante ? garante_ : solicitante_;
    ui::txt* nombre = garante ? txtgarante : txtsocio;
    ui::txt* permanencia = garante ? txtpermgarante : txtpermanencia;
    ui::txtnumdec* aportes = garante ? txtaportgarante : txtaportaciones;
    ui::txtnumdec* deudas = garante ? txtdeudagarante : txtdeudas;
    // The previous member is wiped before the search opens, so a cancelled search or a failed
    // query leaves the box blank instead of showing someone no longer selected.
    nombre->clear();
    permanencia->clear();
    aportes->set_valor(zv::Decimal(0));
    deudas->set_valor(zv::Decimal(0));
    s = Socio{};
    habilitar();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_listado_buscar_persona"), {QStringLiteral("S"), 1}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    const auto c = datos::AuxEcon().status_socio(r.texto().trimmed());
    if (!c || c->vacio()) return;
    s.id = c->valor(0, "id_socio").texto().trimmed();
    nombre->setText(s.id + QStringLiteral(" - ") + c->valor(0, "apenom").texto().trimmed());
    aportes->set_valor(c->valor(0, "saldo_aportacion").numero());
    deudas->set_valor(c->valor(0, "deuda_actual").numero());
    const zv::Valor ingreso = c->valor(0, "fecingreso");
    // A null date becomes an invalid QDate, which texto_permanencia reports as no information and
    // the one-year test below lets through.
    const QDate dia = ingreso.es_nulo() ? QDate() : ingreso.fecha();
    permanencia->setText(texto_permanencia(dia, hoy()));
    if (!garante || chkgarante->isChecked()) {
        const QString rol = garante ? QStringLiteral("garante") : QStringLiteral("solicitante");
        // Membership must have lasted at least 365 days: 364 is refused and 365 passes. This is
        // tested before debts, so a member who fails both sees only this message.
        if (dia.isValid() && dia.year() > 1900 && dia.daysTo(hoy()) < 365) {
            zv::mensajes().aviso(QStringLiteral("El socio %1 no esta habilitado para solicitar el prestamo de acuerdo al "
                                                "Art. 04 Inciso a del Reglamento Interno de Comité de Crédito")
                                     .arg(rol));
        } else if (deudas->valor() > zv::Decimal(0)) {
            zv::mensajes().aviso(QStringLiteral("El socio %1 no esta habilitado para solicitar el prestamo de acuerdo al "
                                                "Art. 03 del Reglamento Interno de Comité de Crédito")
                                     .arg(rol));
        } else {
            const auto& p = zv::ctx().oparametros;
            const zv::Decimal tope = p ? p->numero(QStringLiteral("crd01")) : zv::Decimal(0);
            s.aceptado = true;
            // The cap is the lower of the member's contributions and parameter crd01. With a limit
            // of 500.00, contributions of 800.00 give 500.00 and contributions of 300.00 give
            // 300.00. Without a parameter object the limit is zero.
            s.maximo = aportes->valor() < tope ? aportes->valor() : tope;
            maximo_ = s.maximo;
        }
    }
    // A refused applicant closes the amount; the cap in force is the last accepted member's.
    if (!garante && !s.aceptado) txtmonto->set_valor(zv::Decimal(0));
    habilitar();
}

void frm_regprestamo::salir_monto() {
    // An amount equal to the cap is accepted. With a cap of 500.00, an entry of 650.00 is replaced
    // by 500.00 after the notice.
    if (txtmonto->valor() <= maximo_) return;
    zv::mensajes().aviso(
        QStringLiteral("El Monto Solicitado, supera al monto maximo permitido, se corregira automaticamente"));
    txtmonto->set_valor(maximo_);
    habilitar();
}

void frm_regprestamo::registrar() {
    const QString tipo = cmbtipo->value();
    // The first gap found is the one reported, in the order the form is filled in. Period and
    // number of payments are required only for type A, since their controls stay locked for type
    // M.
    const QString falta =
        tipo.isEmpty()                                       ? QStringLiteral("Seleccione tipo de Solicitud")
        : solicitante_.id.isEmpty()                          ? QStringLiteral("Seleccione Socio")
        : chkgarante->isChecked() && garante_.id.isEmpty()  ? QStringLiteral("Seleccione Garante")
        : txtmonto->valor() == zv::Decimal(0)               ? QStringLiteral("Ingrese Monto de Prestamo")
        : tipo == QLatin1String("A") && cmbperiodo->value().isEmpty() ? QStringLiteral("Seleccione Periodos de Pago")
        : tipo == QLatin1String("A") && spnpagos->value() == 0        ? QStringLiteral("Seleccione numero de pagos")
                                                                      : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    datos::solicitud_prestamo s;
    s.tipo = tipo;
    s.fecsolicitud = fecsolicitud->fecha_caja().value_or(hoy());
    s.id_solicitante = solicitante_.id;
    // A guarantor counts only while the box is ticked; the server tests it again.
    s.id_garante = chkgarante->isChecked() ? garante_.id : QString();
    s.monto = txtmonto->valor();
    // Type M is sent with an empty payment form and zero payments, whatever the controls hold.
    s.forma_pago = tipo == QLatin1String("A") ? cmbperiodo->value() : QString();
    s.numpagos = tipo == QLatin1String("A") ? spnpagos->value() : 0;
    s.hoy = hoy();
    const auto r = datos::AuxEcon().registrar_solicitud(s);
    // Without a result row the form stays open with its data, so the user can try again.
    if (!r || r->vacio()) return;
    zv::mensajes().aviso(QStringLiteral("Solictud Registrada"));
    retorno = r->valor(0, "id_solicitud").texto();
    cerrar();
}

}  // namespace loans
