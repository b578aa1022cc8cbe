/*
 * Splits a person's outstanding debt into instalments and shows the agreements already made. In
 * frm_refinac_deuda the user loads a person, marks debts and builds a schedule through
 * frm_add_cuota_refinac, which hands back one instalment as text with bars between its parts;
 * generar saves only when both sums agree. frm_fraccionamiento lists the agreements and passes the
 * selected id to the two read-only views or to the commitment report. The grids' cursors hold the
 * working state, so totals are computed from them each time and not kept apart.
 */
#include "billing/frm_fraccionamiento.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "billing/tareas_caja.h"
#include "members/generales.h"
#include "ui/cntfecha.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace billing {

namespace {

// Name of the mark column: 1 means the debt is taken into the agreement, 0 that it is not.
const QString kSel = QStringLiteral("sel");

QString texto(const zv::Cursor& c, int fila, const QString& columna) { return c.valor(fila, columna).texto().trimmed(); }

// Gives an empty string when no user object is set in the context.
QString usuario() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// Shows the first `visibles` columns of a query under the headings, the rest hidden.
void mostrar(ui::grddatos* g, zv::Cursor c, const QStringList& encabezados) {
    // The cursor is moved into the grid, so the column count below is read from the grid's own
    // cursor and no longer from c.
    g->set_cursor(std::move(c));
    g->set_encabezados(encabezados);
    // Hidden columns stay in the cursor and can still be read by name. Ten columns under six
    // headings show 0 to 5 and hide 6 to 9, which is how the record ids travel with the rows.
    for (int col = 0; col < g->cursor().num_columnas(); ++col) g->setColumnHidden(col, col >= encabezados.size());
}

// The column order is a contract with agregar_cuota, which appends its rows by position: number,
// date, description, amount.
zv::Cursor cronograma_vacio() {
    return zv::Cursor(QString(), {{QStringLiteral("numcuota")},
                                  {QStringLiteral("fecha"), zv::TipoColumna::Fecha},
                                  {QStringLiteral("descripcion")},
                                  {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2}});
}

}  // namespace

// ---------------------------------------------------------------- frm_refinac_deuda

frm_refinac_deuda::frm_refinac_deuda(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Fraccionamiento de Deuda"));
    txtidpersona = new ui::txt(this);
    txtidpersona->setObjectName(QStringLiteral("txtidpersona"));
    // Person ids have exactly eight characters; the handlers below and cargar_persona count on the
    // same length.
    txtidpersona->setMaxLength(8);
    btnbuscar = new ui::btn(QStringLiteral("..."), this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setFixedWidth(32);
    lblnombre = new ui::etiqueta(this);
    lblnombre->setObjectName(QStringLiteral("lblnombre"));
    grditems = new ui::grddatos(this);
    grditems->setObjectName(QStringLiteral("grditems"));
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    txtmonto->setReadOnly(true);
    grdcuotas = new ui::grddatos(this);
    grdcuotas->setObjectName(QStringLiteral("grdcuotas"));
    btnagregar = new ui::btn(QStringLiteral("Agregar Cuota"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btngenerar = new ui::btn(QStringLiteral("Generar Fraccionamiento"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));

    // Both grids get their columns before recalcular runs, since it reads the cursor of grditems.
    mostrar(grdcuotas, cronograma_vacio(),
            {QStringLiteral("Num. Cuota"), QStringLiteral("Fecha"), QStringLiteral("Descripción"), QStringLiteral("Monto")});
    // The first six columns are shown under headings and the last four are hidden. cargar_persona
    // fills the rows by position, so a column added or moved here must be added or moved there
    // too.
    zv::Cursor items(QString(), {{kSel, zv::TipoColumna::Numero}, {QStringLiteral("orden")},
                                 {QStringLiteral("fecemision"), zv::TipoColumna::Fecha}, {QStringLiteral("nomperiodo")},
                                 {QStringLiteral("descripcion")}, {QStringLiteral("saldo"), zv::TipoColumna::Numero, 12, 2},
                                 {QStringLiteral("id_registro")}, {QStringLiteral("id_cabecera")},
                                 {QStringLiteral("id_concepto")}, {QStringLiteral("reembolsa"), zv::TipoColumna::Numero}});
    mostrar(grditems, std::move(items),
            {QString(), QStringLiteral("Orden Cobro"), QStringLiteral("Fecha Emision"), QStringLiteral("Periodo"),
             QStringLiteral("Descripción del Concepto"), QStringLiteral("Deuda")});
    grditems->modelo().set_columna_check(0);
    grditems->modelo().set_decimales(5, 2);
    grditems->set_anchos({30, 110, 90, 120, 400, 90});
    grdcuotas->modelo().set_decimales(3, 2);
    grdcuotas->set_anchos({80, 90, 260, 100});
    recalcular();

    // The eighth character typed starts the lookup at once, without leaving the field.
    connect(txtidpersona, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.trimmed().size() == 8) cargar_persona();
    });
    // Covers text that did not trigger the lookup while typing. An id equal to the loaded one is
    // not loaded again, because a reload would drop the marks the user has set.
    connect(txtidpersona, &QLineEdit::editingFinished, this, [this] {
        const QString t = txtidpersona->text().trimmed();
        if (!t.isEmpty() && t != id_persona_) cargar_persona();
    });
    connect(btnbuscar, &QPushButton::clicked, this, &frm_refinac_deuda::buscar_persona);
    connect(grditems, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    // Only a double click on the heading of the mark column marks every row.
    connect(grditems->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int s) {
        if (s == 0) marcar_todos();
    });
    connect(btnagregar, &QPushButton::clicked, this, &frm_refinac_deuda::agregar_cuota);
    connect(btngenerar, &QPushButton::clicked, this, &frm_refinac_deuda::generar);

    auto* persona = new QHBoxLayout;
    persona->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), this));
    persona->addWidget(txtidpersona);
    persona->addWidget(btnbuscar);
    persona->addWidget(lblnombre, 1);
    auto* monto = new QHBoxLayout;
    monto->addStretch();
    monto->addWidget(new ui::etiqueta(QStringLiteral("Monto a Financiar"), this));
    monto->addWidget(txtmonto);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnagregar);
    botones->addStretch();
    botones->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(persona);
    v->addWidget(grditems, 3);
    v->addLayout(monto);
    v->addWidget(grdcuotas, 2);
    v->addLayout(botones);
    resize(860, 600);
}

// Replaces the person and the list of debts. Text that is not eight characters long is ignored and
// leaves the current person as is.
void frm_refinac_deuda::cargar_persona() {
    const QString id = txtidpersona->text().trimmed().toUpper();
    if (id.size() != 8) return;
    // Person, name and debts are cleared before the query, so a failed or empty lookup leaves no
    // earlier person on screen and generar refuses to go on.
    id_persona_.clear();
    lblnombre->clear();
    grditems->modelo().modificar([](zv::Cursor& c) { c.vaciar(); });
    recalcular();
    const auto p = datos::Generales().persona_obtener_x_id(id);
    if (!p) return;
    if (p->vacio()) {
        zv::mensajes().aviso(QStringLiteral("El Id. de Persona ingresado no esta registrado en la Base de Datos"));
        return;
    }
    QString nombre = texto(*p, 0, QStringLiteral("nombres")) + u' ' + texto(*p, 0, QStringLiteral("apepat")) + u' ' +
                     texto(*p, 0, QStringLiteral("apemat"));
    // The two flags are independent, so a person who is both gets both lines under the name.
    if (p->valor(0, QStringLiteral("socio")).entero() == 1) nombre += QStringLiteral("\nSOCIO ");
    if (p->valor(0, QStringLiteral("inquilino")).entero() == 1) nombre += QStringLiteral("\nINQUILINO");
    lblnombre->setText(nombre);
    // Kept only once the person is found. If the query for the debts then fails, the person stays
    // loaded with an empty list.
    id_persona_ = id;
    const auto items = datos::Contabilidad().items_x_cobrar_x_persona(id);
    if (!items) return;
    // Every debt starts unmarked, so the amount to finance is 0 right after loading. The cells
    // must follow the column order set in the constructor.
    grditems->modelo().modificar([&](zv::Cursor& c) {
        for (int f = 0; f < items->num_filas(); ++f) {
            c.agregar_fila({zv::Valor(0), items->valor(f, QStringLiteral("orden")), items->valor(f, QStringLiteral("fecemision")),
                            items->valor(f, QStringLiteral("nomperiodo")),
                            texto(*items, f, QStringLiteral("descripcion")) + texto(*items, f, QStringLiteral("adic_concepto")),
                            zv::Valor(items->valor(f, QStringLiteral("saldo")).numero()),
                            items->valor(f, QStringLiteral("id_registro")), items->valor(f, QStringLiteral("id_cabecera")),
                            items->valor(f, QStringLiteral("id_concepto")),
                            zv::Valor(items->valor(f, QStringLiteral("reembolsa")).entero())});
        }
    });
    recalcular();
}

// The current person is dropped before the search opens, so cancelling it leaves the id empty and
// generar blocked until someone is loaded.
void frm_refinac_deuda::buscar_persona() {
    txtidpersona->clear();
    lblnombre->clear();
    id_persona_.clear();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_listado_buscar_persona"), {}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    // Text set by code does not emit textEdited, so the lookup has to be called here.
    txtidpersona->setText(r.texto().trimmed());
    cargar_persona();
}

// The range check ignores a row outside the list. A second double click on the same row takes the
// mark off again.
void frm_refinac_deuda::marcar(int fila) {
    if (fila < 0 || fila >= grditems->cursor().num_filas()) return;
    grditems->modelo().modificar([fila](zv::Cursor& c) { c.set_valor(fila, kSel, zv::Valor(c.valor(fila, kSel).entero() == 1 ? 0 : 1)); });
    recalcular();
}

// Sets every mark and never clears one: rows already marked stay marked.
void frm_refinac_deuda::marcar_todos() {
    grditems->modelo().modificar([](zv::Cursor& c) {
        for (int f = 0; f < c.num_filas(); ++f) c.set_valor(f, kSel, zv::Valor(1));
    });
    // Marks change the sum, so each method that touches them or the rows ends by refreshing the
    // amount field.
    recalcular();
}

// Adds the balances of the marked rows only: with 120.50 marked, 80 unmarked and 79.50 marked the
// result is 200. With no mark it is 0.
zv::Decimal frm_refinac_deuda::monto_financiar() const {
    zv::Decimal t;
    const zv::Cursor& c = grditems->cursor();
    for (int f = 0; f < c.num_filas(); ++f)
        if (c.valor(f, kSel).entero() == 1) t += c.valor(f, QStringLiteral("saldo")).numero();
    return t;
}

// Adds all the rows of the schedule, the initial instalment included.
zv::Decimal frm_refinac_deuda::suma_cuotas() const {
    zv::Decimal t;
    const zv::Cursor& c = grdcuotas->cursor();
    for (int f = 0; f < c.num_filas(); ++f) t += c.valor(f, QStringLiteral("monto")).numero();
    return t;
}

void frm_refinac_deuda::recalcular() { txtmonto->set_valor(monto_financiar()); }

// Offers what the schedule does not cover yet: with 300 marked and instalments of 100 and 50, the
// dialog gets 150 as its upper limit.
void frm_refinac_deuda::agregar_cuota() {
    const zv::Decimal restante = monto_financiar() - suma_cuotas();
    // Compared at two decimals, so a difference below half a cent counts as covered.
    if (restante.redondear(2).es_cero()) {
        zv::mensajes().aviso(QStringLiteral("ya se cubrio toda la deuda con las cuotas agregadas"));
        return;
    }
    // The row count serves as the number of the next instalment. An empty schedule passes 0, which
    // the dialog treats as the initial payment; the row after that is 1.
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_add_cuota_refinac"),
                                           {zv::Valor(grdcuotas->cursor().num_filas()), zv::Valor(restante)}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    const QStringList partes = r.texto().split(u'|');
    // The answer must have exactly four parts in the order that frm_add_cuota_refinac::agregar
    // writes them. A part count, date or amount that cannot be read adds no row.
    if (partes.size() != 4) return;
    const QDate fecha = QDate::fromString(partes[1], QStringLiteral("dd/MM/yyyy"));
    const auto monto = zv::Decimal::desde_texto(partes[3]);
    if (!fecha.isValid() || !monto) return;
    grdcuotas->modelo().modificar([&](zv::Cursor& c) { c.agregar_fila({partes[0], zv::Valor(fecha), partes[2], zv::Valor(*monto)}); });
}

// Checks person, marked debts, schedule and sums in that order, and calls the server only when all
// four hold. Each refusal leaves the form open with its data.
void frm_refinac_deuda::generar() {
    const zv::Cursor& items = grditems->cursor();
    std::vector<datos::Caja::ItemFraccion> tomados;
    // Each marked debt goes with its hidden id_registro and the full balance shown; a part of a
    // debt cannot be taken.
    for (int f = 0; f < items.num_filas(); ++f)
        if (items.valor(f, kSel).entero() == 1)
            tomados.push_back({texto(items, f, QStringLiteral("id_registro")), items.valor(f, QStringLiteral("saldo")).numero()});
    const zv::Cursor& cron = grdcuotas->cursor();
    if (id_persona_.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese el Id. de la Persona cuya deuda se fracciona"));
        return;
    }
    if (tomados.empty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione las deudas a fraccionar"));
        return;
    }
    if (cron.num_filas() == 0) {
        zv::mensajes().aviso(QStringLiteral("Agregue las cuotas del fraccionamiento"));
        return;
    }
    // The sums must be equal to the cent in both directions. With 300 marked, a schedule of 299.99
    // is refused, and so is one that became too high because a debt was unmarked afterwards.
    if (suma_cuotas().redondear(2) != monto_financiar().redondear(2)) {
        zv::mensajes().aviso(QStringLiteral("Las cuotas no coinciden"));
        return;
    }
    std::vector<datos::Caja::CuotaFraccion> cuotas;
    // The number is kept as padded text in the grid, so "03" becomes 3 here.
    for (int f = 0; f < cron.num_filas(); ++f)
        cuotas.push_back({static_cast<int>(texto(cron, f, QStringLiteral("numcuota")).toInt()),
                          cron.valor(f, QStringLiteral("fecha")).fecha(), cron.valor(f, QStringLiteral("monto")).numero()});
    const QString id = datos::Caja().grabar_fraccionamiento(id_persona_, zv::ahora_estacion().date(), usuario(), tomados, cuotas);
    if (id.isEmpty()) return;  // the gateway has said why; nothing was written
    // Runs only after the save has returned an id, so a rejected agreement never reaches this
    // step.
    genera_cuota_fracc();
    zv::mensajes().aviso(QStringLiteral("Fraccionamiento Generado"));
    cerrar();
}

// ---------------------------------------------------------------- frm_add_cuota_refinac

frm_add_cuota_refinac::frm_add_cuota_refinac(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Agregar Cuota"));
    txtnumero = new ui::txt(this);
    txtnumero->setObjectName(QStringLiteral("txtnumero"));
    txtnumero->setReadOnly(true);
    cntfecha = new ui::cntfecha(this);
    cntfecha->setObjectName(QStringLiteral("cntfecha"));
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setReadOnly(true);
    // The same limit of 30 is applied again when agregar builds the answer.
    txtdescripcion->setMaxLength(30);
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    btnagregar = new ui::btn(QStringLiteral("Agregar"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    connect(btnagregar, &QPushButton::clicked, this, &frm_add_cuota_refinac::agregar);
    auto* f = new QGridLayout(this);
    f->addWidget(new ui::etiqueta(QStringLiteral("Num. Cuota"), this), 0, 0);
    f->addWidget(txtnumero, 0, 1);
    f->addWidget(new ui::etiqueta(QStringLiteral("Fecha de Vencimiento"), this), 1, 0);
    f->addWidget(cntfecha, 1, 1);
    f->addWidget(new ui::etiqueta(QStringLiteral("Descripción"), this), 2, 0);
    f->addWidget(txtdescripcion, 2, 1);
    f->addWidget(new ui::etiqueta(QStringLiteral("Monto"), this), 3, 0);
    f->addWidget(txtmonto, 3, 1);
    f->addWidget(btnagregar, 4, 1);
}

// Needs two arguments: the instalment number, counted from 0, and the amount still uncovered.
bool frm_add_cuota_refinac::init(const ui::Argumentos& args) {
    // Set first, so closing the window without adding returns X, which the caller takes as no
    // instalment.
    retorno = zv::Valor("X");
    const int n = static_cast<int>(args[0].entero());
    restante_ = args[1].numero();
    // Padded to two digits: 0 gives 00 and 3 gives 03. Numbers above 99 keep all their digits.
    const QString num = QString::number(n).rightJustified(2, u'0');
    txtnumero->setText(num);
    // Number 0 is the initial payment: it falls on the workstation's current day and the date is
    // locked. For later instalments the user enters the due date.
    if (n == 0) {
        const QDate hoy = zv::ahora_estacion().date();
        cntfecha->mostrar_fecha(hoy);
        cntfecha->set_value(hoy);
        cntfecha->setEnabled(false);
        txtdescripcion->setText(QStringLiteral("CUOTA INICIAL"));
    } else {
        txtdescripcion->setText(QStringLiteral("CUOTA ") + num);
    }
    txtmonto->set_valor(zv::Decimal(0));
    return true;
}

void frm_add_cuota_refinac::agregar() {
    const std::optional<QDate> fecha = cntfecha->value();
    // Refuses an empty or invalid date, and one that is not later than the first day of 1900.
    if (!fecha || !fecha->isValid() || *fecha <= QDate(1900, 1, 1)) {
        zv::mensajes().aviso(QStringLiteral("Ingrese fecha de vencimiento"));
        return;
    }
    // Rounded before the checks, so what is tested is what is sent: 0.004 becomes 0.00 and is
    // refused.
    const zv::Decimal monto = txtmonto->valor().redondear(2);
    if (monto <= zv::Decimal(0)) {
        zv::mensajes().aviso(QStringLiteral("Ingrese monto a pagar"));
        return;
    }
    // An amount equal to the remainder is accepted, and that is how the last instalment closes the
    // schedule.
    if (monto > restante_) {
        zv::mensajes().aviso(QStringLiteral("El monto no puede ser mayor al saldo por pagar"));
        return;
    }
    // agregar_cuota splits this text at the bars and reads the date with the same format, so
    // separator, order and format must change in both places together.
    retorno = zv::Valor(txtnumero->text() + u'|' + fecha->toString(QStringLiteral("dd/MM/yyyy")) + u'|' +
                        txtdescripcion->text().trimmed().left(30) + u'|' + monto.texto(2));
    cerrar();
}

// ---------------------------------------------------------------- frm_fraccionamiento

frm_fraccionamiento::frm_fraccionamiento(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Fraccionamiento de Deudas"));
    setModal(false);
    grdlista = new ui::grddatos(this);
    grdlista->setObjectName(QStringLiteral("grdlista"));
    btnnuevo = new ui::btn(QStringLiteral("Nuevo Fraccionamiento"), this);
    btnnuevo->setObjectName(QStringLiteral("btnnuevo"));
    btnconceptos = new ui::btn(QStringLiteral("Conceptos Financiados"), this);
    btnconceptos->setObjectName(QStringLiteral("btnconceptos"));
    btncuotas = new ui::btn(QStringLiteral("Cuotas"), this);
    btncuotas->setObjectName(QStringLiteral("btncuotas"));
    btncompromiso = new ui::btn(QStringLiteral("Compromiso de Pago"), this);
    btncompromiso->setObjectName(QStringLiteral("btncompromiso"));
    connect(btnnuevo, &QPushButton::clicked, this, [this] { ui::abrir_pantalla(QStringLiteral("frm_refinac_deuda"), {}, this); });
    connect(btnconceptos, &QPushButton::clicked, this, [this] {
        const QString id = seleccionado();
        // With no row selected the id is empty and the button does nothing; the next two buttons
        // follow the same rule.
        if (!id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_items_fracciona"), {id}, this);
    });
    connect(btncuotas, &QPushButton::clicked, this, [this] {
        const QString id = seleccionado();
        if (!id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_cuotas_x_refinac"), {id}, this);
    });
    connect(btncompromiso, &QPushButton::clicked, this, [this] {
        const QString id = seleccionado();
        if (!id.isEmpty()) ui::ejecutar_programa(QStringLiteral("rpt_compromiso_fraccionamiento"), {id});
    });
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnnuevo);
    botones->addWidget(btnconceptos);
    botones->addWidget(btncuotas);
    botones->addWidget(btncompromiso);
    botones->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdlista, 1);
    v->addLayout(botones);
    resize(900, 480);
}

bool frm_fraccionamiento::init(const ui::Argumentos&) {
    auto c = datos::Caja().lista_refinanciamiento();
    // A failed query still lets the window open, with an empty list, so a new agreement can be
    // started from it.
    if (!c) return true;
    mostrar(grdlista, std::move(*c),
            {QStringLiteral("Id. Operacion"), QStringLiteral("Socio | Arrendatario"), QStringLiteral("DNI"),
             QStringLiteral("Fecha "), QStringLiteral("Fecha Fin"), QStringLiteral("Num Cuotas"), QStringLiteral("Monto Total")});
    // Index 6 is the total amount, the last of the seven visible columns; this and the widths go
    // by position in the query.
    grdlista->modelo().set_decimales(6, 2);
    grdlista->set_anchos({90, 300, 80, 80, 80, 80, 100});
    // Selecting the first row gives the buttons an agreement to work on from the start.
    if (grdlista->cursor().num_filas() > 0) grdlista->set_fila_actual(0);
    return true;
}

// Reads the id from column 0 by position, so the query must keep it first. No current row, or one
// out of range, gives an empty string.
QString frm_fraccionamiento::seleccionado() const {
    const int f = grdlista->fila_actual();
    if (f < 0 || f >= grdlista->cursor().num_filas()) return QString();
    return grdlista->cursor().valor(f, 0).texto().trimmed();
}

// ---------------------------------------------------------------- the two views

frm_cuotas_x_refinac::frm_cuotas_x_refinac(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Cuotas por Fraccionamiento"));
    setModal(false);
    grdcuotas = new ui::grddatos(this);
    grdcuotas->setObjectName(QStringLiteral("grdcuotas"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdcuotas);
    resize(520, 360);
}

// The agreement id is the first argument. A blank id or a failed query returns false, while an
// agreement without rows still opens with an empty grid.
bool frm_cuotas_x_refinac::init(const ui::Argumentos& args) {
    const QString id = args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    auto c = datos::Caja().cuotas_x_refinac(id);
    if (!c) return false;
    mostrar(grdcuotas, std::move(*c), {QStringLiteral("Cuota"), QStringLiteral("Fec. Venc."), QStringLiteral("Monto"),
                                       QStringLiteral("Doc.Emitido")});
    // Index 2 is the amount, the third heading above.
    grdcuotas->modelo().set_decimales(2, 2);
    grdcuotas->set_anchos({60, 90, 90, 110});
    return true;
}

frm_items_fracciona::frm_items_fracciona(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Items Componentes del Fraccionamiento"));
    grditems = new ui::grddatos(this);
    grditems->setObjectName(QStringLiteral("grditems"));
    txttotal = new ui::txtnumdec(2, this);
    txttotal->setObjectName(QStringLiteral("txttotal"));
    txttotal->setReadOnly(true);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new ui::etiqueta(QStringLiteral("Total"), this));
    total->addWidget(txttotal);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grditems, 1);
    v->addLayout(total);
    resize(760, 400);
}

// Takes the agreement id as the other view does, and adds a total under the grid.
bool frm_items_fracciona::init(const ui::Argumentos& args) {
    const QString id = args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    auto c = datos::Caja().items_fraccionamiento(id);
    if (!c) return false;
    zv::Decimal suma;
    // The sum is taken before the cursor is moved into the grid, since c must not be read after
    // that. An agreement without rows gives a total of 0.
    for (int f = 0; f < c->num_filas(); ++f) suma += c->valor(f, QStringLiteral("monto")).numero();
    mostrar(grditems, std::move(*c),
            {QStringLiteral("Id. Orden"), QStringLiteral("Fecha Emision"), QStringLiteral("Fecha Vencimiento"),
             QStringLiteral("Id. Concepto"), QStringLiteral("Concepto"), QStringLiteral("Monto")});
    grditems->modelo().set_decimales(5, 2);
    grditems->set_anchos({110, 90, 110, 80, 260, 90});
    if (grditems->cursor().num_filas() > 0) grditems->set_fila_actual(0);
    txttotal->set_valor(suma);
    return true;
}

}  // namespace billing
