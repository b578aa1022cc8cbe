/*
 * Ends a contract ahead of its agreed date, with a second screen that picks which active contract
 * to end. The picker leaves the chosen id in retorno, and the resolution screen takes such an id
 * as its first argument. There init loads the contract, its rent and the months without a receipt;
 * the two tick boxes propose amounts from that rent; procesar checks the input, issues the income
 * orders and then has the contract closed. The orders come before the closing because the closing
 * call needs the id of the line that bills the last month.
 */
#include "contracts/frm_resolver_contrato.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "billing/objeto_dialogo.h"
#include "contracts/contratos.h"
#include "nombrado.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace contracts {

namespace {

// One income order through the income order screen: the line's id, empty when none was written.
QString emitir_orden(const char* concepto, const QString& id_persona, const zv::Decimal& monto) {
    // r is filled in by the order screen and read afterwards; the concept goes in as a parameter
    // code, which parametro turns into its stored value.
    zv::Registro r;
    if (!billing::abrir_con_objeto(QStringLiteral("frm_emision_recibo"), r, nullptr,
                                   {parametro(concepto), id_persona, monto}))
        return QString();
    // A screen that ran without reporting S counts as no order, so callers need to test only for
    // an empty id.
    if (r.get(QStringLiteral("obtenido")).texto().trimmed() != QLatin1String("S")) return QString();
    return r.get(QStringLiteral("Id_Recdet")).texto().trimmed();
}

}  // namespace

frm_resolver_contrato::frm_resolver_contrato(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Resolución de Contrato"));
    txtidcontrato = nombrado(new ui::txt(this), "txtidcontrato");
    txttitular = nombrado(new ui::txt(this), "txttitular");
    txtbien = nombrado(new ui::txt(this), "txtbien");
    for (ui::txt* t : {txtidcontrato, txttitular, txtbien}) t->setReadOnly(true);
    fecprogramada = nombrado(new ui::cntfecha(this), "fecprogramada");
    fecprogramada->setEnabled(false);
    fectermino = nombrado(new ui::cntfecha(this), "fectermino");
    grdmeses = nombrado(new ui::grddatos(this), "grdmeses");
    grdmeses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chkpenalidad = nombrado(new ui::chk(QStringLiteral("Aplicar Penalidad"), this), "chkpenalidad");
    txtpenalidad = nombrado(new ui::txtnumdec(2, this), "txtpenalidad");
    txtpenalidad->setReadOnly(true);
    chkultimo = nombrado(new ui::chk(QStringLiteral("Generar Ultimo Recibo por Vencer"), this), "chkultimo");
    txtultimo = nombrado(new ui::txtnumdec(2, this), "txtultimo");
    txtultimo->setEnabled(false);
    btnprocesar = nombrado(new ui::btn(QStringLiteral("&Procesar Resolución"), this), "btnprocesar");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Contrato"), txtidcontrato);
    f->addRow(QStringLiteral("Titular"), txttitular);
    f->addRow(QStringLiteral("Bien"), txtbien);
    f->addRow(QStringLiteral("Fec. Termino Prog."), fecprogramada);
    f->addRow(QStringLiteral("Fecha de Termino"), fectermino);
    auto* g = new QFormLayout;
    g->addRow(chkpenalidad, txtpenalidad);
    g->addRow(chkultimo, txtultimo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(grdmeses, 1);
    v->addLayout(g);
    v->addWidget(btnprocesar, 0, Qt::AlignRight);
    // The lambda reads renta_ when the box is toggled, not when it is connected, so it sees the
    // rent init loads later. The penalty is two rents: with a rent of 150.00 the box shows 300.00,
    // and unticking puts back 0.
    connect(chkpenalidad, &QCheckBox::toggled, this,
            [this](bool si) { txtpenalidad->set_valor(si ? renta_ * zv::Decimal(2) : zv::Decimal(0)); });
    // Ticking proposes the full rent and opens the box so that a lower amount can be typed;
    // procesar checks that amount again.
    connect(chkultimo, &QCheckBox::toggled, this, [this](bool si) {
        txtultimo->set_valor(si ? renta_ : zv::Decimal(0));
        txtultimo->setEnabled(si);
    });
    connect(btnprocesar, &QPushButton::clicked, this, [this] { procesar(); });
    resize(640, 520);
}

// A false result means there is nothing to work on: no id, no such contract, a contract not in
// force, or a failed detail query. Only the contract already ended gets a message here.
bool frm_resolver_contrato::init(const ui::Argumentos& args) {
    retorno = zv::Valor();
    id_contrato_ = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id_contrato_.isEmpty()) return false;
    const datos::Contratos contratos;
    const auto k = contratos.contratocab_obtener_x_id(id_contrato_);
    if (!k || k->vacio()) return false;
    // State 1 is the value guardar_contrato_estacion gives a new contract; any other is refused as
    // ended.
    if (k->valor(0, QStringLiteral("estado")).entero() != 1) {
        zv::mensajes().aviso(QStringLiteral("El contrato ya esta terminado"));
        return false;
    }
    const auto d = contratos.detalle_contrato(id_contrato_);
    if (!d) return false;
    // Basis of the penalty, and both the proposal and the upper limit for the last month's
    // receipt.
    renta_ = k->valor(0, QStringLiteral("monto_mensual")).numero();
    id_persona_ = texto(*k, 0, "id_persona");
    inicio_ = k->valor(0, QStringLiteral("fec_inicio")).fecha();
    txtidcontrato->setText(id_contrato_);
    txttitular->setText(texto(*d, 0, "apenom_titular"));
    txtbien->setText(texto(*d, 0, "desc_puesto"));
    fecprogramada->mostrar_fecha(k->valor(0, QStringLiteral("fec_fin")).fecha());
    fectermino->mostrar_fecha(zv::ahora_estacion().date());
    zv::Cursor meses(QStringLiteral("qMeses"), {{QStringLiteral("mes")},
                                                {QStringLiteral("periodo")},
                                                {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2},
                                                {QStringLiteral("id_registro")}});
    const QString formato = QStringLiteral("dd/MM/yyyy");
    for (int i = 0; i < d->num_filas(); ++i) {
        // A month that already has a receipt is left out, so the grid holds just the months still
        // to be billed.
        if (!texto(*d, i, "recibo").isEmpty()) continue;
        meses.agregar_fila({texto(*d, i, "nummes"),
                            d->valor(i, QStringLiteral("fec_inicio")).fecha().toString(formato) + QStringLiteral(" - ") +
                                d->valor(i, QStringLiteral("fec_fin")).fecha().toString(formato),
                            d->valor(i, QStringLiteral("monto")).numero(), texto(*d, i, "id_registro")});
    }
    meses.ordenar({{QStringLiteral("mes")}});
    // Must follow the sort, since it takes whichever month ends up in row 0. With no rows texto
    // gives an empty id, which the code below and procesar read as no month to bill.
    primer_mes_ = texto(meses, 0, "id_registro");
    grdmeses->set_cursor(meses);
    grdmeses->set_encabezados({QStringLiteral("Mes"), QStringLiteral("Periodos por Vencer"), QStringLiteral("Monto"), QString()});
    grdmeses->setColumnHidden(3, true);
    // No month left to fall due: there is no last month to bill.
    chkultimo->setEnabled(!primer_mes_.isEmpty());
    return true;
}

// The checks run before the first order is issued, so a rejected date or amount leaves nothing
// billed. Each refusal shows its message and moves the focus to the control to correct.
void frm_resolver_contrato::procesar() {
    auto parar = [](const char* t, QWidget* foco) {
        zv::mensajes().aviso(QString::fromUtf8(t));
        if (foco) foco->setFocus();
    };
    const auto fecha = fectermino->value();
    if (!fecha) return parar("Ingrese la Fecha de Termino", fectermino);
    // The start date itself is accepted; only an earlier day is refused.
    if (*fecha < inicio_) return parar("La fecha de termino no puede ser anterior al inicio del contrato", fectermino);
    const bool ultimo = chkultimo->isChecked() && !primer_mes_.isEmpty();
    if (ultimo && txtultimo->valor() == zv::Decimal(0)) return parar("No se puede generar un recibo por 0.00", txtultimo);
    // The rent is the ceiling: with a rent of 150.00, 150.00 passes and 150.01 is refused.
    if (ultimo && txtultimo->valor() > renta_)
        return parar("No puede Cobrar mas de lo asignado como merced conductiva", txtultimo);
    // The line id is kept in a member, so if the closing below fails and the button is pressed
    // again, the same order is used and the month is not billed twice.
    if (ultimo && id_recdet_ultimo_.isEmpty()) id_recdet_ultimo_ = emitir_orden("cja04", id_persona_, txtultimo->valor());
    // The flag does the same for the penalty: it turns true once an order was written, and later
    // presses skip this step.
    if (chkpenalidad->isChecked() && !penalidad_emitida_)
        penalidad_emitida_ = !emitir_orden("cja08", id_persona_, txtpenalidad->valor()).isEmpty();
    // Month and line travel as a pair: without an issued line the month id is sent empty too. A
    // result of 0 or less keeps the screen open and retorno empty.
    if (datos::Contratos().resolver_contrato(id_contrato_, *fecha, id_recdet_ultimo_.isEmpty() ? QString() : primer_mes_,
                                             id_recdet_ultimo_) <= 0)
        return;
    retorno = QStringLiteral("S");
    zv::mensajes().aviso(QStringLiteral("Contrato: ") + id_contrato_ + QStringLiteral(" se ha resuleto Satisfactoriamente"));
    cerrar();
}

frm_elegir_contrato_activo::frm_elegir_contrato_activo(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Seleccione Contrato"));
    grdcontratos = nombrado(new ui::grddatos(this), "grdcontratos");
    grdcontratos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdcontratos->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnseleccionar = nombrado(new ui::btn(QStringLiteral("&Seleccionar"), this), "btnseleccionar");
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdcontratos, 1);
    v->addWidget(btnseleccionar, 0, Qt::AlignRight);
    connect(grdcontratos, &QAbstractItemView::doubleClicked, this, [this] { seleccionar(); });
    connect(btnseleccionar, &QPushButton::clicked, this, [this] { seleccionar(); });
    resize(760, 420);
}

// X stands for no choice and stays in retorno until seleccionar replaces it with an id.
bool frm_elegir_contrato_activo::init(const ui::Argumentos&) {
    retorno = QStringLiteral("X");
    const auto c = datos::Contratos().lista_contratos_activos();
    if (!c) return false;
    grdcontratos->set_cursor(*c);
    grdcontratos->set_encabezados({QStringLiteral("Cod. Contrato"), QStringLiteral("Apellidos y Nombres del Titular"),
                                   QStringLiteral("Bien "), QStringLiteral("Desde"), QStringLiteral("Hasta"),
                                   QStringLiteral("Fecha de Generación")});
    // Only the first six columns have headings; the rest are hidden but remain in the cursor,
    // where seleccionar can read them by name.
    for (int i = 6; i < c->num_columnas(); ++i) grdcontratos->setColumnHidden(i, true);
    // Row -1 for an empty list makes texto return an empty id, so seleccionar does nothing.
    grdcontratos->set_fila_actual(c->vacio() ? -1 : 0);
    return true;
}

void frm_elegir_contrato_activo::seleccionar() {
    const QString id = texto(grdcontratos->cursor(), grdcontratos->fila_actual(), "id_contrato");
    if (id.isEmpty()) return;
    retorno = id;
    cerrar();
}

}  // namespace contracts
