/*
 * Shows the stalls' electricity and water readings on two tab pages, one period at a time, and
 * lets a reading be corrected in a modal dialog. The list form loads both services whole through
 * leer_medidas, and mostrar filters the held list by the period chosen on the page, so changing
 * period reads nothing from the server. A double click opens the dialog with the service letter
 * and the reading's identifier; the dialog loads that record, recomputes the consumption, writes
 * it back and returns 1. On a positive return the list form reloads both services and selects the
 * corrected row again.
 */
#include "metering/frm_registro_medidas.h"

#include "formulario.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "members/generales.h"
#include "metering/lectura.h"
#include "metering/operaciones.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace metering {

using zv::Decimal;
using zv::Valor;

namespace {

const QString kPeriodo = QStringLiteral("id_periodo");
const QString kDescPeriodo = QStringLiteral("desc_periodo");
const QString kRegistro = QStringLiteral("id_registro");

// The distinct periods of a reading list, newest first.
zv::Cursor periodos_de(const zv::Cursor& medidas) {
    // Two named columns are set up even without data, because init gives two headings and hides
    // column 0 whatever this returns. A list that failed to load has no id_periodo column and ends
    // up here as zero rows.
    zv::Cursor p(QString(), {{kPeriodo}, {kDescPeriodo}});
    if (medidas.tiene_columna(kPeriodo)) {
        p = medidas.distintos({kPeriodo, kDescPeriodo});
        p.ordenar({{kPeriodo, true}});
    }
    return p;
}

// A period's readings as the grid shows them (the identifier last, hidden), by stall code
// descending; a reading without a stall shows a blank code.
zv::Cursor medidas_de(const zv::Cursor& todas, const QString& periodo) {
    // The order matters to mostrar, which works by position: headings for the first seven, two
    // decimals on column 4 (monto_facturar) and column 7 (id_registro) hidden. Moving a name here
    // means changing those numbers, the empty cursor below and the trimming loop on column 0.
    static const QStringList columnas = {QStringLiteral("cod_puesto"),     QStringLiteral("med_anterior"),
                                         QStringLiteral("medida"),         QStringLiteral("calc_consumo"),
                                         QStringLiteral("monto_facturar"), QStringLiteral("fec_medida"),
                                         QStringLiteral("user_registro"),  kRegistro};
    zv::Cursor vacia(QString(), {{columnas[0]}, {columnas[1], zv::TipoColumna::Numero}, {columnas[2], zv::TipoColumna::Numero},
                                 {columnas[3], zv::TipoColumna::Numero}, {columnas[4], zv::TipoColumna::Numero, 9, 2},
                                 {columnas[5], zv::TipoColumna::Fecha}, {columnas[6]}, {columnas[7]}});
    if (periodo.isEmpty() || !todas.tiene_columna(kPeriodo)) return vacia;
    zv::Cursor m = todas.filtrar([&](const zv::Cursor& c, int f) { return c.valor(f, kPeriodo).texto().trimmed() == periodo; })
                       .proyectar(columnas);
    for (int f = 0; f < m.num_filas(); ++f) m.set_valor(f, 0, Valor(m.valor(f, 0).texto().trimmed()));
    m.ordenar({{columnas[0], true}});
    return m;
}

}  // namespace

// ---------------------------------------------------------------- frm_registro_medidas

frm_registro_medidas::frm_registro_medidas(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Control de Medidas de Servicios"));
    pgfmedidas = new ui::pf_gen(this);
    pgfmedidas->setObjectName(QStringLiteral("pgfmedidas"));
    pgfmedidas->setTabText(0, QStringLiteral("Registro de Medidas de Consumo Eléctrico"));
    auto* pagina2 = new QWidget(pgfmedidas);
    pagina2->setObjectName(QStringLiteral("Page2"));
    pgfmedidas->addTab(pagina2, QStringLiteral("Registro de Medidas de Consumo Agua"));
    // Both letters are set before armar_pagina, which picks the object name suffix from them;
    // corregir later passes the same letter to the dialog.
    luz.servicio = QStringLiteral("E");
    agua.servicio = QStringLiteral("A");
    armar_pagina(luz, pgfmedidas->pagina(1));
    armar_pagina(agua, pgfmedidas->pagina(2));

    cmbanio = new ui::cmb(this);
    cmbanio->setObjectName(QStringLiteral("cmbanio"));
    btngenerar = new ui::btn(QStringLiteral("&Generar Excel"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    connect(btngenerar, &QPushButton::clicked, this, &frm_registro_medidas::generar_excel);
    auto* excel = new QHBoxLayout;
    excel->addWidget(new ui::etiqueta(QStringLiteral("Generar Excel de Control de Medidas"), this));
    excel->addWidget(cmbanio);
    excel->addWidget(btngenerar);
    excel->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(pgfmedidas, 1);
    v->addLayout(excel);
    resize(1000, 560);
}

void frm_registro_medidas::armar_pagina(Pagina& p, QWidget* pagina) {
    const QString sufijo = p.servicio == QLatin1String("E") ? QStringLiteral("_luz") : QStringLiteral("_agua");
    p.periodos = new ui::grddatos(pagina);
    p.periodos->setObjectName(QStringLiteral("grdperiodos") + sufijo);
    p.medidas = new ui::grddatos(pagina);
    p.medidas->setObjectName(QStringLiteral("grdmedidas") + sufijo);
    // The slots hold a reference to the page, which works because luz and agua are members of the
    // form that receives the signals; a local Pagina passed here would be left dangling by the
    // time a slot ran.
    connect(p.periodos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, &p](const QModelIndex&) { mostrar(p); });
    connect(p.medidas, &QAbstractItemView::doubleClicked, this, [this, &p](const QModelIndex& i) { corregir(p, i.row()); });
    auto* h = new QHBoxLayout(pagina);
    h->addWidget(p.periodos, 1);
    h->addWidget(p.medidas, 4);
}

bool frm_registro_medidas::init(const ui::Argumentos&) {
    const int actual = zv::ahora_estacion().date().year();
    for (int anio = 2024; anio <= actual; ++anio) cmbanio->agregar(QString::number(anio), QString::number(anio));
    cmbanio->set_value(QString::number(actual));
    leer_medidas();
    for (Pagina* p : {&luz, &agua}) {
        {
            // Without the block, filling the grid and choosing its row could fire
            // currentRowChanged and run mostrar on a half-prepared page; it is called once, below,
            // after the block ends.
            const QSignalBlocker b(p->periodos->selectionModel());
            p->periodos->set_cursor(periodos_de(p->todas));
            p->periodos->set_encabezados({QString(), QStringLiteral("Periodo")});  // the identifier is hidden
            p->periodos->setColumnHidden(0, true);
            p->periodos->set_fila_actual(p->periodos->cursor().vacio() ? -1 : 0);
        }
        mostrar(*p);
    }
    return true;
}

// Replaces both lists. A query that fails leaves an empty cursor without columns, not the earlier
// data; periodos_de and medidas_de test for id_periodo before using it.
void frm_registro_medidas::leer_medidas() {
    const datos::Generales g;
    auto l = g.medidas_luz();
    luz.todas = l ? std::move(*l) : zv::Cursor();
    auto a = g.medidas_agua();
    agua.todas = a ? std::move(*a) : zv::Cursor();
}

QString frm_registro_medidas::periodo(const Pagina& p) const {
    const int f = p.periodos->fila_actual();
    // An empty text means no period row is selected, and medidas_de answers it with an empty
    // table. The trim matches the one applied to each reading when filtering.
    return f < 0 ? QString() : p.periodos->cursor().valor(f, kPeriodo).texto().trimmed();
}

void frm_registro_medidas::mostrar(Pagina& p) {
    p.medidas->set_cursor(medidas_de(p.todas, periodo(p)));
    p.medidas->set_encabezados({QStringLiteral("Puesto"), QStringLiteral("Desde"), QStringLiteral("Hasta"),
                                QStringLiteral("Calculo"), QStringLiteral("Monto"), QStringLiteral("Fecha Registro"),
                                QStringLiteral("Usuario Registro")});
    p.medidas->modelo().set_decimales(4, 2);  // "99,999.99"
    p.medidas->setColumnHidden(7, true);
    p.medidas->set_fila_actual(p.medidas->cursor().vacio() ? -1 : 0);
}

void frm_registro_medidas::corregir(Pagina& p, int fila) {
    const zv::Cursor& m = p.medidas->cursor();
    if (fila < 0 || fila >= m.num_filas()) return;
    // Copied out before the dialog opens: m refers to the grid's own cursor, which mostrar
    // replaces after a correction, while the identifier is still needed to find the row.
    const QString id = m.valor(fila, kRegistro).texto().trimmed();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_medida_cambio"), {p.servicio, id}, this);
    // frm_medida_cambio starts its return value at 0 and sets 1 only after a successful write, so
    // closing it without saving skips the reload.
    if (!r.es_numero() || r.entero() <= 0) return;
    // Both lists again from the server; each page keeps its chosen period (its period list stays).
    leer_medidas();
    for (Pagina* q : {&luz, &agua}) mostrar(*q);
    // Found by identifier, since the reload may have added, removed or moved rows. When it is
    // gone, the first row chosen by mostrar stays selected.
    const int nueva = p.medidas->cursor().localizar(kRegistro, Valor(id));
    if (nueva >= 0) p.medidas->set_fila_actual(nueva);
}

void frm_registro_medidas::generar_excel() {
    const QString anio = cmbanio->value();
    if (anio.isEmpty()) return;
    ui::ejecutar_programa(QStringLiteral("generar_excel_medidas"), {anio});
}

// ---------------------------------------------------------------- frm_medida_cambio

frm_medida_cambio::frm_medida_cambio(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Cambio de Valores de Medidas"));
    txtmed_anterior = new ui::txtnumdec(2, this);
    txtmed_anterior->setObjectName(QStringLiteral("txtmed_anterior"));
    txtmedida = new ui::txtnumdec(2, this);
    txtmedida->setObjectName(QStringLiteral("txtmedida"));
    txtcalculo = new ui::txt(this);
    solo_lectura(txtcalculo, "txtcalculo");
    txtcalculo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fecregistro = new ui::cntfecha(this);
    fecregistro->setObjectName(QStringLiteral("fecregistro"));
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    btnactualizar = new ui::btn(QStringLiteral("&Actualizar"), this);
    btnactualizar->setObjectName(QStringLiteral("btnactualizar"));
    connect(txtmed_anterior, &ui::txt::perdio_foco, this, &frm_medida_cambio::calcular);
    connect(txtmedida, &ui::txt::perdio_foco, this, &frm_medida_cambio::calcular);
    connect(btnactualizar, &QPushButton::clicked, this, &frm_medida_cambio::actualizar);
    Formulario(this)
        .fila(QStringLiteral("Medida Anterior"), txtmed_anterior)
        .fila(QStringLiteral("Medida Actual"), txtmedida)
        .fila(QStringLiteral("Calculo"), txtcalculo)
        .fila(QStringLiteral("Fec.Registro"), fecregistro)
        .fila(QStringLiteral("Monto Facturar"), txtmonto)
        .terminar(btnactualizar);
    resize(420, 260);
}

// Expects the service letter, E or A in either case, and the reading's identifier; with anything
// else, or with no such record, it returns false before filling a field. retorno is set first so
// that each early exit leaves 0 for the caller.
bool frm_medida_cambio::init(const ui::Argumentos& args) {
    retorno = Valor(0);
    servicio_ = args.empty() ? QString() : args[0].texto().trimmed().toUpper();
    const QString id = args.size() < 2 ? QString() : args[1].texto().trimmed();
    if (id.isEmpty() || (servicio_ != QLatin1String("E") && servicio_ != QLatin1String("A"))) return false;
    const datos::Operaciones o;
    auto r = o.registro_a_objeto(servicio_ == QLatin1String("E") ? QStringLiteral("gen_consumo_electrico")
                                                                 : QStringLiteral("gen_consumo_agua"),
                                 id);
    // A reading that is gone (deleted at another workstation) is not written back as a blank row.
    if (!r || !r->valido()) {
        if (r) zv::mensajes().aviso(QStringLiteral("El registro de medida no existe"));
        return false;
    }
    reg_ = *r;
    txtmed_anterior->set_valor(reg_.get(QStringLiteral("med_anterior")).numero());
    txtmedida->set_valor(reg_.get(QStringLiteral("medida")).numero());
    // The stored consumption is shown as it is, even if it differs from the two readings; the
    // difference replaces it once calcular runs.
    mostrar_calculo(reg_.get(QStringLiteral("calc_consumo")).numero());
    fecregistro->mostrar_fecha(reg_.get(QStringLiteral("fec_medida")).fecha());
    txtmonto->set_valor(reg_.get(QStringLiteral("monto_facturar")).numero());
    return true;
}

void frm_medida_cambio::mostrar_calculo(const Decimal& c) {
    // Keeps the full value for saving; the text shows it with two decimals and is not read back.
    calculo_ = c;
    txtcalculo->setText(c.texto_miles(2));
}

// Whatever its sign: a current reading below the previous one is a negative consumption.
void frm_medida_cambio::calcular() { mostrar_calculo(txtmedida->valor() - txtmed_anterior->valor()); }

void frm_medida_cambio::actualizar() {
    // Run again here because the button can be triggered from the keyboard while an edited field
    // still has the focus, and the stored consumption must match the readings written with it.
    calcular();
    zv::Registro r = reg_;
    r.set(QStringLiteral("med_anterior"), Valor(txtmed_anterior->valor()));
    r.set(QStringLiteral("medida"), Valor(txtmedida->valor()));
    r.set(QStringLiteral("calc_consumo"), Valor(calculo_));
    r.set(QStringLiteral("fec_medida"), Valor(fecregistro->value().value_or(zv::fecha_vacia())));
    // The amount as the user leaves it; one left as shown keeps its stored places.
    const Decimal guardado = reg_.get(QStringLiteral("monto_facturar")).numero();
    const Decimal monto = txtmonto->valor();
    // With 12.345678 stored the field shows 12.35: left alone, 12.35 equals the rounded stored
    // amount and 12.345678 is written back; changed to 12.40, it differs and 12.40 is written.
    r.set(QStringLiteral("monto_facturar"), Valor(monto == guardado.redondear(txtmonto->decimales()) ? guardado : monto));
    // Only what the screen edits: a billed mark stamped since the row was loaded stays, and a
    // billed reading is refused by the server.
    if (modificar_lectura(servicio_ == QLatin1String("E") ? Servicio::Luz : Servicio::Agua, r,
                          {QStringLiteral("med_anterior"), QStringLiteral("medida"), QStringLiteral("calc_consumo"),
                           QStringLiteral("fec_medida"), QStringLiteral("monto_facturar")}) <= 0)
        return;
    // Reached only when the write gave a positive result; otherwise the dialog stays open with the
    // typed values and retorno still 0.
    zv::mensajes().aviso(QStringLiteral("Medida Modificada"));
    retorno = Valor(1);
    cerrar();
}

}  // namespace metering
