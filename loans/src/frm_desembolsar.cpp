/*
 * Lists the requests for economic aid that await payment and lets the user pay out or reject one.
 * The list passes the id of the selected request to the payout form, which shows the loan with its
 * instalments and collects the expense document. The choices there depend on one another in a
 * fixed direction: type, series with its number, payment condition, fund. Handlers call those
 * further down, so a change high up also resets or re-enables what lies below. The payout form
 * keeps retorno at X until the payout has succeeded, and the list reloads on other results.
 */
#include "loans/frm_desembolsar.h"

#include "comunes.h"

#include "listas_egreso.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/ctrs_caja.h"
#include "loans/auxecon.h"
#include "reports/reportes.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace loans {

namespace {

long long entero(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).entero(); }
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).texto().trimmed(); }

}  // namespace

// ---------------------------------------------------------------- the payout

frm_desembolsar_prestamo::frm_desembolsar_prestamo(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Desembolsar "));
    txtsolicitante = control(new ui::txt(this), "txtsolicitante", true);
    txtgarante = control(new ui::txt(this), "txtgarante", true);
    txtmonto = control(new ui::txtnumdec(6, 2, this), "txtmonto", true);
    txtfecsolicitud = control(new ui::txt(this), "txtfecsolicitud", true);
    fecdesembolso = control(new ui::cntfecha(this), "fecdesembolso");
    txtcuotas = control(new ui::txt(this), "txtcuotas", true);
    grdcronograma = control(new ui::grddatos(this), "grdcronograma");
    txtintereses = control(new ui::txtnumdec(6, 2, this), "txtintereses", true);
    cmbmovimiento = control(new ui::cmb(this), "cmbmovimiento");
    cmbdocumento = control(new ui::cmb(this), "cmbdocumento");
    cmbserie = control(new ui::cmb(this), "cmbserie");
    txtcorrelativo = control(new ui::txt(this), "txtcorrelativo", true);
    cmbcondicion = control(new ui::cmb(this), "cmbcondicion");
    cmbfondo = control(new billing::cmbfonop(this), "cmbfondo");
    btndesembolsar = control(new ui::btn(QStringLiteral("&Desembolsar"), this), "btndesembolsar");
    for (QWidget* w : std::initializer_list<QWidget*>{txtsolicitante, txtgarante}) w->setMinimumWidth(320);

    // The movement is fixed and only displayed: desembolsar() doesn't pass it on.
    cmbmovimiento->agregar(QStringLiteral("EGRESO"), QStringLiteral("E"));
    cmbmovimiento->set_value(QStringLiteral("E"));
    cmbmovimiento->setEnabled(false);
    // CT0 is the code that elegir_documento() sets and that elegir_condicion() and desembolsar()
    // test; it alone involves a fund.
    cmbcondicion->agregar(QStringLiteral("CONTADO"), QStringLiteral("CT0"));
    cmbcondicion->agregar(QStringLiteral("CRED. 7 DÍAS"), QStringLiteral("C07"));
    cmbcondicion->agregar(QStringLiteral("CRED 15 DÍAS"), QStringLiteral("C15"));
    cmbcondicion->agregar(QStringLiteral("CRED. 30 DÍAS"), QStringLiteral("C30"));
    cmbcondicion->setCurrentIndex(-1);

    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("Solicitante"), txtsolicitante);
    datos->addRow(QStringLiteral("Garante"), txtgarante);
    datos->addRow(QStringLiteral("Monto"), txtmonto);
    datos->addRow(QStringLiteral("Fec. Solict."), txtfecsolicitud);
    datos->addRow(QStringLiteral("Fec. Desembolso"), fecdesembolso);
    datos->addRow(QStringLiteral("Cuotas"), txtcuotas);
    auto* crono = new QGroupBox(QStringLiteral("Cronogramas de Pagos"), this);
    auto* vc = new QVBoxLayout(crono);
    vc->addWidget(grdcronograma);
    auto* fi = new QFormLayout;
    fi->addRow(QStringLiteral("Total de Intereses"), txtintereses);
    vc->addLayout(fi);
    auto* egreso = new QGroupBox(QStringLiteral("Datos del Egreso - Desembolso"), this);
    auto* fe = new QFormLayout(egreso);
    fe->addRow(QStringLiteral("Movimiento"), cmbmovimiento);
    fe->addRow(QStringLiteral("Documento"), cmbdocumento);
    fe->addRow(QStringLiteral("Serie"), cmbserie);
    fe->addRow(QStringLiteral("Correlativo"), txtcorrelativo);
    fe->addRow(QStringLiteral("Cond. Pago"), cmbcondicion);
    fe->addRow(QStringLiteral("Fondo de Operaciones Afecto (Caja)"), cmbfondo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(datos);
    v->addWidget(crono);
    v->addWidget(egreso);
    v->addWidget(btndesembolsar, 0, Qt::AlignRight);

    connect(fecdesembolso, &ui::cntfecha::cambio_valor, this, [this] { fechar_cuotas(); });
    connect(fecdesembolso->TxtFecha, &ui::txt::perdio_foco, this, [this] { fechar_cuotas(); });
    connect(cmbdocumento, &ui::cmb::click, this, [this] { elegir_documento(); });
    connect(cmbserie, &ui::cmb::click, this, [this] { elegir_serie(); });
    connect(cmbcondicion, &ui::cmb::click, this, [this] { elegir_condicion(); });
    connect(btndesembolsar, &QPushButton::clicked, this, [this] { desembolsar(); });
}

bool frm_desembolsar_prestamo::init(const ui::Argumentos& args) {
    retorno = QStringLiteral("X");
    id_ = args.at(0).texto().trimmed();
    if (id_.isEmpty()) return false;
    // The query gives one row per instalment, so the data of the loan itself is taken from row 0,
    // which the check for an empty result guarantees.
    const auto p = datos::AuxEcon().datos_prestamo(id_);
    if (!p || p->vacio()) return false;
    forma_ = texto(*p, 0, "forma_pago");
    txtsolicitante->setText(texto(*p, 0, "apenom_solicitante"));
    txtgarante->setText(texto(*p, 0, "apenom_garante"));
    txtmonto->set_valor(p->valor(0, "monto_solicitado").numero());
    txtfecsolicitud->setText(p->valor(0, "fec_solicitud").fecha().toString(QStringLiteral("dd/MM/yyyy")));
    fecdesembolso->mostrar_fecha(zv::ahora_estacion().date());
    // Health assistance has no instalments: its one row carries none.
    zv::Cursor cuotas = p->filtrar([](const zv::Cursor& c, int f) { return !c.valor(f, "id_registro").es_nulo(); })
                            .proyectar({QStringLiteral("numpago"), QStringLiteral("capital"), QStringLiteral("interes"),
                                        QStringLiteral("total"), QStringLiteral("fecha_pago"), QStringLiteral("id_registro")});
    // Count and interest are taken before the cursor is moved into the grid. A request without
    // instalments shows a count of 0.
    txtcuotas->setText(QString::number(cuotas.num_filas()));
    txtintereses->set_valor(cuotas.sumar(QStringLiteral("interes")));
    grdcronograma->set_cursor(std::move(cuotas));
    grdcronograma->set_encabezados({QStringLiteral("# Cuota"), QStringLiteral("Capital"), QStringLiteral("Interes"),
                                    QStringLiteral("Total"), QStringLiteral("Fecha Cobro Programada")});
    grdcronograma->set_anchos({60, 90, 90, 90, 130, 0});
    for (int c = 1; c <= 3; ++c) grdcronograma->modelo().set_decimales(c, 2);
    // Runs after set_cursor() because it edits the rows held by the grid, and after forma_ and the
    // payout date have been set, since both decide the result.
    fechar_cuotas();

    const auto tipos = llenar_tipos_egreso(cmbdocumento);
    const auto series = datos::Contabilidad().seriedoc_listado();
    if (!tipos || !series) return false;
    tipos_ = *tipos;
    series_ = *series;
    // Both must be disabled before elegir_documento() is called below, because that call may
    // enable them again.
    cmbcondicion->setEnabled(false);
    cmbfondo->setEnabled(false);
    if (tipos_.num_filas() == 1) {
        cmbdocumento->setCurrentIndex(0);
        cmbdocumento->setEnabled(false);
        elegir_documento();
    }
    return true;
}

void frm_desembolsar_prestamo::fechar_cuotas() {
    const QDate dia = fecdesembolso->fecha_caja().value_or(zv::ahora_estacion().date());
    // Other payment forms keep the dates that came from the query.
    if (forma_ != QLatin1String("M") && forma_ != QLatin1String("D") && forma_ != QLatin1String("T")) return;
    grdcronograma->modelo().modificar([&](zv::Cursor& c) {
        for (int i = 0; i < c.num_filas(); ++i) {
            // D puts instalment n at n + 1 days after the payout, M and T at 30n + 1 days. From 1
            // March, D gives 3 March for instalment 1; M gives 1 April for instalment 1 and 1 May
            // for instalment 2. A numpago that is no number counts as 0 and falls on the day after
            // the payout.
            const long long n = c.valor(i, "numpago").texto().trimmed().toLongLong();
            c.set_valor(i, "fecha_pago", zv::Valor(dia.addDays(forma_ == QLatin1String("D") ? n + 1 : 30 * n + 1)));
        }
    });
}

// Starts the chain again for a new type. The old number goes first, so that it can't enable the
// condition or the fund for a series not yet chosen; with a single series elegir_serie() sets the
// new number before the condition is enabled below.
void frm_desembolsar_prestamo::elegir_documento() {
    const QString tipo = cmbdocumento->value();
    txtcorrelativo->clear();
    if (llenar_series_egreso(cmbserie, series_, tipo) == 1) elegir_serie();
    const int t = tipos_.localizar(QStringLiteral("id_doctrib"), tipo);
    // A type whose credito is 0 can only be paid in cash: the condition is set to CT0 and locked.
    // If the type isn't found, t is negative and the condition is left unselected.
    const bool contado = t >= 0 && entero(tipos_, t, "credito") == 0;
    cmbcondicion->set_value(contado ? QStringLiteral("CT0") : QString());
    if (!contado) cmbcondicion->setCurrentIndex(-1);
    cmbcondicion->setEnabled(!contado && !txtcorrelativo->text().isEmpty());
    // Called directly so that the fund follows the condition set here by code.
    elegir_condicion();
}

void frm_desembolsar_prestamo::elegir_serie() {
    txtcorrelativo->setText(siguiente_numero(series_, cmbserie->value()));
    const int t = tipos_.localizar(QStringLiteral("id_doctrib"), cmbdocumento->value());
    // Same rule as in elegir_documento(), so both must change together. For a type with credito 0
    // and two series, the condition is already CT0, and picking a series sets the number and with
    // it opens the fund.
    const bool contado_fijo = t >= 0 && entero(tipos_, t, "credito") == 0;
    cmbcondicion->setEnabled(!contado_fijo && !txtcorrelativo->text().isEmpty());
    elegir_condicion();
}

// A fund takes part only in cash payments. For other conditions the earlier choice is cleared,
// otherwise desembolsar() would still pass it on. Even for cash the fund waits for a number.
void frm_desembolsar_prestamo::elegir_condicion() {
    const bool contado = cmbcondicion->value() == QLatin1String("CT0");
    if (!contado) cmbfondo->setCurrentIndex(-1);
    cmbfondo->setEnabled(contado && !txtcorrelativo->text().isEmpty());
}

void frm_desembolsar_prestamo::desembolsar() {
    // The first missing choice is reported. A fund is required only with CT0, since
    // elegir_condicion() clears it otherwise.
    const QString falta = cmbdocumento->value().isEmpty() ? QStringLiteral("Seleccione el tipo de documento de egreso")
                          : cmbserie->value().isEmpty()   ? QStringLiteral("Seleccione la serie del documento de egreso")
                          : cmbcondicion->value().isEmpty() ? QStringLiteral("Seleccione la condición de pago")
                          : cmbcondicion->value() == QLatin1String("CT0") && cmbfondo->value().isEmpty()
                              ? QStringLiteral("Seleccione el Fondo de Operaciones")
                              : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    // Last chance to stop: the payout is not requested before this answer.
    if (!zv::mensajes().preguntar(
            QStringLiteral("Se Procederá con el desembolso y generación de la documentación\n¿Confirma acción?")))
        return;
    const QDate dia = fecdesembolso->fecha_caja().value_or(zv::ahora_estacion().date());
    // Brings the dates shown in line with dia. The call below receives dia but not the dates in
    // the grid.
    fechar_cuotas();
    const datos::AuxEcon aux;
    const auto r = aux.desembolsar_prestamo({id_, dia, cmbdocumento->value(), cmbserie->value(), cmbcondicion->value(),
                                             cmbfondo->value(), usuario(), zv::ahora_estacion().date()});
    // No result row leaves the form open with retorno still X, so the user can change the data and
    // repeat.
    if (!r || r->vacio()) return;
    // Both printouts are optional and come after the payout, so retorno becomes OK whatever the
    // answers.
    if (zv::mensajes().preguntar(QStringLiteral("Recibo Generado, ¿Desea Imprimir el Recibo de Egreso?")))
        datos::Reportes().genera_docemitido(r->valor(0, "id_documento").texto().trimmed());
    if (zv::mensajes().preguntar(QStringLiteral("Desea imprimir el Compromiso de pago"))) aux.cronograma_prestamo(id_);
    retorno = QStringLiteral("OK");
    cerrar();
}

// ---------------------------------------------------------------- the list

frm_solicitudes_x_procesar::frm_solicitudes_x_procesar(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Procesar Solicitud de Auxilio Economico"));
    grdsolicitudes = control(new ui::grddatos(this), "grdsolicitudes");
    btndesembolsar = control(new ui::btn(QStringLiteral("&Desembolsar"), this), "btndesembolsar");
    btnrechazar = control(new ui::btn(QStringLiteral("&Rechasar"), this), "btnrechazar");
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btndesembolsar);
    b->addWidget(btnrechazar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdsolicitudes);
    v->addLayout(b);
    connect(btndesembolsar, &QPushButton::clicked, this, [this] { desembolsar(); });
    connect(btnrechazar, &QPushButton::clicked, this, [this] { rechazar(); });
}

bool frm_solicitudes_x_procesar::init(const ui::Argumentos&) { return cargar(); }

// Also used as the refresh after a payout or a rejection. A null result returns false and leaves
// the rows already shown in place.
bool frm_solicitudes_x_procesar::cargar() {
    const auto c = datos::AuxEcon().solictudes_x_desembolsar();
    if (!c) return false;
    // One row per request: the query repeats it for each instalment.
    zv::Cursor filas = c->distintos({QStringLiteral("id_solicitud"), QStringLiteral("fec_solicitud"),
                                     QStringLiteral("apenom_solicitante"), QStringLiteral("apenom_garante"),
                                     QStringLiteral("monto_solicitado")});
    grdsolicitudes->set_cursor(std::move(filas));
    grdsolicitudes->set_encabezados({QStringLiteral("Id. Solicitud"), QStringLiteral("Fecha de Solictud"),
                                     QStringLiteral("Solicitante"), QStringLiteral("Garante"),
                                     QStringLiteral("Monto Solicitado")});
    grdsolicitudes->modelo().set_decimales(4, 2);
    // Selecting the first row gives actual() an id right away; an empty list leaves it without
    // one, and both buttons then do nothing.
    if (grdsolicitudes->cursor().num_filas() > 0) grdsolicitudes->set_fila_actual(0);
    return true;
}

QString frm_solicitudes_x_procesar::actual() const {
    const int f = grdsolicitudes->fila_actual();
    return f < 0 ? QString() : grdsolicitudes->cursor().valor(f, "id_solicitud").texto().trimmed();
}

void frm_solicitudes_x_procesar::desembolsar() {
    const QString id = actual();
    if (id.isEmpty()) return;
    // Only X skips the reload, so a payout that ended with OK has the list read again.
    if (!ui::es_x(ui::abrir_pantalla(QStringLiteral("frm_desembolsar_prestamo"), {id}))) cargar();
}

void frm_solicitudes_x_procesar::rechazar() {
    const QString id = actual();
    if (id.isEmpty()) return;
    if (!zv::mensajes().preguntar(QStringLiteral("¿Seguro de rechazar la solicitud?"))) return;
    datos::AuxEcon().rechazar_prestamo(id);
    // Reading the list again, rather than removing the row here, shows the requests as they are
    // stored.
    cargar();
}

}  // namespace loans
