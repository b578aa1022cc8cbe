/*
 * Builds and fills two screens about a person from the query results of datos::Generales and
 * datos::Caja. On the status screen, leaving a search box starts a load that clears the old data,
 * finds the person and then fills stalls, contributions and contracts; a click on a contract fills
 * the month grid. The history screen reads its name list in init, and choosing a name loads that
 * person and splits the order lines into a summary and a detail. Both constructors end by running
 * the clearing path, so the grids have columns and headings before any person is loaded.
 */
#include "persons/frm_hist_persona.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "members/frm_puestos.h"
#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace persons {

using members::con_nombre;
using zv::Cursor;
using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

namespace {

// Integer digits of the amount masks ("999,999." and the places of set01).
constexpr int kEnteros = 6;

// Ids, codes and names are read through here, so padding in a column never reaches a box, a joined
// name or the next query.
QString texto(const Cursor& c, int f, const char* columna) {
    return c.valor(f, QString::fromUtf8(columna)).texto().trimmed();
}

// NoFocus also takes the box out of the tab order, while code can still set its text. The same
// pointer comes back so the call can wrap a creation.
ui::txt* solo_lectura(ui::txt* t) {
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

// Starts at 0 because a count is shown even before a person is loaded.
ui::txt* contador(QWidget* padre, const char* nombre) {
    auto* t = solo_lectura(con_nombre(new ui::txt(padre), nombre));
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setText(QStringLiteral("0"));
    t->setMaximumWidth(70);
    return t;
}

// The decimals are fixed when the box is built, so a change of set01 reaches these boxes only on a
// newly opened screen. The grids ask for the setting each time they are filled.
ui::txtnumdec* importe(QWidget* padre, const char* nombre) {
    // The owed sum may be below zero (an over-paid contribution).
    auto* t = con_nombre(new ui::txtnumdec(kEnteros, decimales_montos(), padre), nombre);
    t->set_con_signo(true);
    solo_lectura(t);
    t->setMaximumWidth(120);
    return t;
}

ui::etiqueta* titulo(const QString& t, QWidget* padre) {
    auto* e = new ui::etiqueta(t, padre);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    return e;
}

// "PATERNO MATERNO, NOMBRES", each part trimmed.
QString apellidos_nombres(const Cursor& c, int f) {
    // The separators stay even when a part is empty: PEREZ, no second surname and ANA give "PEREZ
    // , ANA". The history list sorts and searches on this text, so changing the format changes
    // both.
    return texto(c, f, "apepat") + u' ' + texto(c, f, "apemat") + QStringLiteral(", ") + texto(c, f, "nombres");
}

}  // namespace

// The result is held between 0 and 8: a set01 of 12 gives 8 and one of -1 gives 0.
int decimales_montos() {
    const auto& p = zv::ctx().oparametros;
    // The parameters may not be loaded at all, so the pointer is tested before it is asked for
    // set01.
    if (!p || !p->existe(QStringLiteral("set01"))) return 2;
    // The bounds are applied before the cast to int, so a very large setting cannot wrap round.
    return static_cast<int>(qBound(0LL, p->numero(QStringLiteral("set01")).a_entero(), 8LL));
}

// ---------------------------------------------------------------- status

frm_hist_persona::frm_hist_persona(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Status de Persona Registrada"));
    optbuscar = con_nombre(new ui::opts(this, Qt::Horizontal), "optbuscar");
    optbuscar->agregar_opcion(QStringLiteral("Por Id. Persona"));
    optbuscar->agregar_opcion(QStringLiteral("por D.N.I."));
    txtid_persona = con_nombre(new ui::txt(this), "txtid_persona");
    // Matches the exact length the leaving step asks for; the two must change together.
    txtid_persona->setMaxLength(8);
    // Both boxes start disabled, and choosing a search option is what enables one of them.
    txtid_persona->setEnabled(false);
    txtnumdni = con_nombre(new ui::txt(this), "txtnumdni");
    txtnumdni->setMaxLength(8);
    txtnumdni->setEnabled(false);
    txtnombres = solo_lectura(con_nombre(new ui::txt(this), "txtnombres"));
    txtstatus = solo_lectura(con_nombre(new ui::txt(this), "txtstatus"));
    grdpuestos = con_nombre(new ui::grddatos(this), "grdpuestos");
    txtgeneradas = contador(this, "txtgeneradas");
    txtmonto_generadas = importe(this, "txtmonto_generadas");
    txtpagadas = contador(this, "txtpagadas");
    txtmonto_pagadas = importe(this, "txtmonto_pagadas");
    txtadeudadas = contador(this, "txtadeudadas");
    txtmonto_adeudadas = importe(this, "txtmonto_adeudadas");
    grdcontratos = con_nombre(new ui::grddatos(this), "grdcontratos");
    grddetalle = con_nombre(new ui::grddatos(this), "grddetalle");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(optbuscar, &ui::opts::cambio, this, &frm_hist_persona::elegir_busqueda);
    // Both boxes share one slot, which works out from the chosen option which box counts.
    connect(txtid_persona, &ui::txt::perdio_foco, this, &frm_hist_persona::salir_busqueda);
    connect(txtnumdni, &ui::txt::perdio_foco, this, &frm_hist_persona::salir_busqueda);
    // Wired to mouse clicks alone: moving through the contracts with the keyboard leaves the month
    // grid as it was.
    connect(grdcontratos, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { mostrar_contrato(i.row()); });
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* persona = new QGridLayout;
    persona->addWidget(new ui::etiqueta(QStringLiteral("Buscar por"), this), 0, 0);
    persona->addWidget(optbuscar, 0, 1, 1, 2);
    persona->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), this), 1, 0);
    persona->addWidget(txtid_persona, 1, 1);
    persona->addWidget(new ui::etiqueta(QStringLiteral("D.N.I."), this), 1, 2);
    persona->addWidget(txtnumdni, 1, 3);
    persona->addWidget(new ui::etiqueta(QStringLiteral("Nombres y Apellidos"), this), 2, 0);
    persona->addWidget(txtnombres, 2, 1, 1, 3);
    persona->addWidget(new ui::etiqueta(QStringLiteral("Status"), this), 3, 0);
    persona->addWidget(txtstatus, 3, 1);
    persona->setColumnStretch(3, 1);

    auto* aportes = new QGridLayout;
    aportes->addWidget(titulo(QStringLiteral("***Información de Socio***"), this), 0, 0, 1, 3);
    aportes->addWidget(new ui::etiqueta(QStringLiteral("Monto"), this), 1, 2);
    // Ties each label to its count and amount box; the order here is the order on screen.
    const struct {
        const char* texto;
        ui::txt* numero;
        ui::txtnumdec* monto;
    } filas[] = {{"Generadas", txtgeneradas, txtmonto_generadas},
                 {"Pagadas", txtpagadas, txtmonto_pagadas},
                 {"Adeudadas", txtadeudadas, txtmonto_adeudadas}};
    int f = 2;
    for (const auto& r : filas) {
        aportes->addWidget(new ui::etiqueta(QString::fromUtf8(r.texto), this), f, 0);
        aportes->addWidget(r.numero, f, 1);
        aportes->addWidget(r.monto, f, 2);
        ++f;
    }
    // The three rows took 2 to 4, so f is now 5, an empty row that absorbs spare height and keeps
    // the figures at the top.
    aportes->setRowStretch(f, 1);

    auto* medio = new QHBoxLayout;
    auto* historial = new QVBoxLayout;
    historial->addWidget(titulo(QStringLiteral("Historial de Puestos"), this));
    historial->addWidget(grdpuestos, 1);
    medio->addLayout(historial, 3);
    medio->addLayout(aportes, 2);

    auto* contratos = new QHBoxLayout;
    contratos->addWidget(grdcontratos, 2);
    contratos->addWidget(grddetalle, 3);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(salir);

    auto* v = new QVBoxLayout(this);
    v->addLayout(persona);
    v->addLayout(medio, 1);
    v->addWidget(titulo(QStringLiteral("***Datos de Contratos en caso de arrendamiento***"), this));
    v->addLayout(contratos, 1);
    v->addLayout(pie);
    resize(900, 620);
    // Must come after all the widgets exist, since it writes to the boxes and gives the three
    // grids their columns.
    limpiar();
}

// Leaves the two search boxes alone, because a load calls this too; a change of search option
// empties them itself.
void frm_hist_persona::limpiar() {
    txtnombres->clear();
    txtstatus->clear();
    for (ui::txt* t : {txtgeneradas, txtpagadas, txtadeudadas}) t->setText(QStringLiteral("0"));
    // The totals are zeroed here directly, since the contributions step has no branch for an empty
    // id as the stall and contract steps do.
    for (ui::txtnumdec* t : {txtmonto_generadas, txtmonto_pagadas, txtmonto_adeudadas}) t->set_valor(Decimal(0));
    mostrar_puestos(QString());
    // This empties the month grid as well, through the call that ends the contracts step.
    mostrar_contratos(QString());
}

// The boxes are emptied before they are enabled or disabled, so a leaving step set off by the
// focus moving finds no 8-character text and loads nothing.
void frm_hist_persona::elegir_busqueda(int opcion) {
    txtid_persona->clear();
    txtnumdni->clear();
    limpiar();
    // A value other than 1 or 2 gives null, which disables both boxes.
    ui::txt* activa = opcion == 1 ? txtid_persona : opcion == 2 ? txtnumdni : nullptr;
    txtid_persona->setEnabled(activa == txtid_persona);
    txtnumdni->setEnabled(activa == txtnumdni);
    // Comes after the enabling, as a disabled widget cannot take the focus.
    if (activa) activa->setFocus();
}

// Runs each time a box is left, so leaving it again with the same 8 characters repeats the load.
void frm_hist_persona::salir_busqueda() {
    const int opcion = optbuscar->value();
    ui::txt* activa = opcion == 1 ? txtid_persona : opcion == 2 ? txtnumdni : nullptr;
    if (!activa || !activa->isEnabled()) return;
    const QString valor = activa->text().trimmed();
    // A shorter text is ignored without a message, and the person already on screen stays.
    if (valor.size() != 8) return;
    cargar(opcion == 1, valor);
}

void frm_hist_persona::cargar(bool por_id, const QString& valor) {
    // Cleared before the query, so a failed or empty search never leaves the previous person's
    // figures beside the new value.
    limpiar();
    const datos::Generales g;
    const auto p = por_id ? g.persona_obtener_x_id(valor) : g.persona_obterner_x_dni(valor);
    if (!p) return;  // the gateway has shown its failure
    // An empty result means the query worked and found nobody, unlike the missing result above.
    // The message is given here and both boxes are emptied for another try.
    if (p->vacio()) {
        zv::mensajes().aviso(QStringLiteral("El Valor Ingresado no se encuentra registrado"));
        txtid_persona->clear();
        txtnumdni->clear();
        return;
    }
    // The id comes from the row found and not from what was typed, because a search by identity
    // number still needs it for the three queries below.
    const QString id = texto(*p, 0, "id_persona");
    // Both boxes are filled, the disabled one too, so either search shows the complete pair.
    txtid_persona->setText(id);
    txtnumdni->setText(texto(*p, 0, "numdni"));
    // The outer trim covers a missing first or last part only; an empty middle one leaves two
    // spaces, as in "ANA  PEREZ".
    txtnombres->setText(
        QStringList{texto(*p, 0, "nombres"), texto(*p, 0, "apepat"), texto(*p, 0, "apemat")}.join(u' ').trimmed());
    // Any value other than 1 is shown as ARRENDATARIO, so this is no proof that a contract exists.
    txtstatus->setText(p->valor(0, QStringLiteral("socio")).entero() == 1 ? QStringLiteral("SOCIO")
                                                                          : QStringLiteral("ARRENDATARIO"));
    mostrar_puestos(id);
    // Asked for tenants as well as members: the status above does not decide which sections are
    // filled.
    mostrar_aportaciones(id);
    mostrar_contratos(id);
}

// The grid's cursor is built here with fixed columns and then filled from the query. With an empty
// id or a failed query it goes in with no rows, which is how the grid is cleared.
void frm_hist_persona::mostrar_puestos(const QString& id) {
    Cursor filas(QStringLiteral("curpuestos"), {{QStringLiteral("tipo")},
                                                {QStringLiteral("desc_estado")},
                                                {QStringLiteral("desc_puesto")},
                                                {QStringLiteral("fec_asigna"), TipoColumna::Fecha},
                                                {QStringLiteral("fec_baja"), TipoColumna::Fecha}});
    if (!id.isEmpty())
        if (const auto h = datos::Generales().hist_asigna_persona_puesto(id))
            for (int f = 0; f < h->num_filas(); ++f) {
                // An assignment in force has no end, whatever its row carries.
                const bool activa = h->valor(f, QStringLiteral("estado")).entero() == 1;
                // Values are placed by position and must follow the column order declared above. A
                // row with state 1 and an end date of 31 May is shown with an empty end date.
                filas.agregar_fila({Valor(texto(*h, f, "tipo")), Valor(texto(*h, f, "desc_estado")),
                                    Valor(texto(*h, f, "desc_puesto")), Valor(h->valor(f, QStringLiteral("fec_asigna")).fecha()),
                                    Valor(activa ? zv::fecha_vacia() : h->valor(f, QStringLiteral("fec_baja")).fecha())});
            }
    // The rows are moved into the grid, so filas must not be read after this line.
    grdpuestos->set_cursor(std::move(filas));
    grdpuestos->set_encabezados({QStringLiteral("Tipo"), QStringLiteral("Estado"), QStringLiteral("Puesto"),
                                 QStringLiteral("Desde"), QStringLiteral("Hasta")});
    grdpuestos->set_anchos({45, 90, 90, 85, 85});
}

// Contributions of 10 each with balances 0, 4 and -2 show 3 generated for 30, 1 paid for 10 and 2
// owed for 2.
void frm_hist_persona::mostrar_aportaciones(const QString& id) {
    const auto a = datos::Generales().aportaciones_x_socio(id);
    // On failure the zeros set by the clearing step stay on screen.
    if (!a) return;
    int pagadas = 0;
    Decimal generado(0), pagado(0), adeudado(0);
    for (int f = 0; f < a->num_filas(); ++f) {
        const Decimal monto = a->valor(f, QStringLiteral("monto")).numero();
        const Decimal saldo = a->valor(f, QStringLiteral("saldo")).numero();
        generado += monto;
        // Paid means a balance of exactly zero. What was paid towards an open contribution appears
        // in neither sum, so paid plus owed need not equal generated: 10 and 2 against 30 in the
        // example.
        if (saldo.es_cero()) {
            ++pagadas;
            pagado += monto;
        } else {
            // Adds the balance and not the amount, so a negative balance lowers the total owed.
            adeudado += saldo;
        }
    }
    txtgeneradas->setText(QString::number(a->num_filas()));
    txtmonto_generadas->set_valor(generado);
    txtpagadas->setText(QString::number(pagadas));
    txtmonto_pagadas->set_valor(pagado);
    txtadeudadas->setText(QString::number(a->num_filas() - pagadas));
    txtmonto_adeudadas->set_valor(adeudado);
}

// The query result goes into the grid as it is, so its first three columns must be code, stall and
// state, in the order of the headings. The empty cursor repeats that layout for a blank id or a
// failed query.
void frm_hist_persona::mostrar_contratos(const QString& id) {
    std::optional<Cursor> c;
    if (!id.isEmpty()) c = datos::Generales().contratos_x_persona(id);
    grdcontratos->set_cursor(c ? std::move(*c) : Cursor(QStringLiteral("curcontratos"),
                                                        {{QStringLiteral("cod_contrato")},
                                                         {QStringLiteral("puesto")},
                                                         {QStringLiteral("estado")},
                                                         {QStringLiteral("id_contrato")}}));
    grdcontratos->set_encabezados({QStringLiteral("Id. Contrato"), QStringLiteral("Puesto Afecto"), QStringLiteral("Estado")});
    // Columns from the fourth on are hidden but kept, because the month grid needs id_contrato
    // from the chosen row.
    for (int k = 3; k < grdcontratos->cursor().num_columnas(); ++k) grdcontratos->setColumnHidden(k, true);
    grdcontratos->set_anchos({90, 95, 80});
    // Row -1 empties the month grid, so it never shows months of a contract that has left the
    // list.
    mostrar_contrato(-1);
}

// A row outside the list runs no query and shows an empty grid, which makes -1 usable as a way to
// clear it.
void frm_hist_persona::mostrar_contrato(int fila) {
    std::optional<Cursor> d;
    const Cursor& k = grdcontratos->cursor();
    // The id is read by column name, so it is found wherever the query places it among the hidden
    // columns.
    if (fila >= 0 && fila < k.num_filas())
        d = datos::Generales().detalle_contrato(k.valor(fila, QStringLiteral("id_contrato")).texto().trimmed());
    // A failed query falls back to the same empty layout, so months of an earlier contract do not
    // remain.
    grddetalle->set_cursor(d ? std::move(*d) : Cursor(QStringLiteral("curdetalle"),
                                                      {{QStringLiteral("nummes")},
                                                       {QStringLiteral("fec_inicio"), TipoColumna::Fecha},
                                                       {QStringLiteral("fec_fin"), TipoColumna::Fecha},
                                                       {QStringLiteral("monto"), TipoColumna::Numero},
                                                       {QStringLiteral("orden")},
                                                       {QStringLiteral("saldo"), TipoColumna::Numero}}));
    grddetalle->set_encabezados({QStringLiteral("Per."), QStringLiteral("Desde"), QStringLiteral("Hasta"),
                                 QStringLiteral("Monto"), QStringLiteral("Recibo"), QStringLiteral("Por Cobrar")});
    // Positions count from zero: 3 is the amount and 5 the balance still to collect. They must
    // follow any change in the column order.
    grddetalle->modelo().set_decimales(3, decimales_montos());
    grddetalle->modelo().set_decimales(5, decimales_montos());
    // Hides whatever the query returns beyond the six columns that have headings.
    for (int k2 = 6; k2 < grddetalle->cursor().num_columnas(); ++k2) grddetalle->setColumnHidden(k2, true);
    grddetalle->set_anchos({40, 80, 80, 75, 115, 75});
}

// ---------------------------------------------------------------- history

frm_histpersona::frm_histpersona(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Historico de Recibos Emitidos a Personas"));
    txtbuscar = con_nombre(new ui::txt(this), "txtbuscar");
    lstpersonas = con_nombre(new ui::lst(this), "lstpersonas");
    txtid_persona = solo_lectura(con_nombre(new ui::txt(this), "txtid_persona"));
    txtnumdni = solo_lectura(con_nombre(new ui::txt(this), "txtnumdni"));
    txtnumruc = solo_lectura(con_nombre(new ui::txt(this), "txtnumruc"));
    txtapenom = solo_lectura(con_nombre(new ui::txt(this), "txtapenom"));
    chksocio = con_nombre(new ui::chk(QStringLiteral("Socio"), this), "chksocio");
    // The user cannot change the tick; it is set from the loaded person.
    chksocio->setEnabled(false);
    grdresumen = con_nombre(new ui::grddatos(this), "grdresumen");
    grddetalle = con_nombre(new ui::grddatos(this), "grddetalle");
    btnimprimir = con_nombre(new ui::btn(QStringLiteral("Imprimir Detallado"), this), "btnimprimir");
    auto* salir = con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    // Typing moves the selection at each change of text but loads nobody; loading waits for a
    // click or an activation in the list.
    connect(txtbuscar, &QLineEdit::textChanged, this, &frm_histpersona::buscar);
    connect(lstpersonas, &QListWidget::itemClicked, this, [this] { cargar_actual(); });
    // Activation lets the keyboard load a person too. Where one gesture sends both signals, the
    // load simply runs twice.
    connect(lstpersonas, &QListWidget::itemActivated, this, [this] { cargar_actual(); });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_histpersona::imprimir);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new ui::etiqueta(QStringLiteral("Buscar por Apellidos y Nombres"), this));
    izquierda->addWidget(txtbuscar);
    izquierda->addWidget(new ui::etiqueta(QStringLiteral("Apellidos y Nombres"), this));
    izquierda->addWidget(lstpersonas, 1);

    auto* datos_persona = new QGridLayout;
    datos_persona->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), this), 0, 0);
    datos_persona->addWidget(txtid_persona, 0, 1);
    datos_persona->addWidget(chksocio, 0, 2);
    datos_persona->addWidget(new ui::etiqueta(QStringLiteral("D.N.I."), this), 1, 0);
    datos_persona->addWidget(txtnumdni, 1, 1);
    datos_persona->addWidget(new ui::etiqueta(QStringLiteral("R.U.C."), this), 1, 2);
    datos_persona->addWidget(txtnumruc, 1, 3);
    datos_persona->addWidget(new ui::etiqueta(QStringLiteral("Apellidos y Nombres"), this), 2, 0);
    datos_persona->addWidget(txtapenom, 2, 1, 1, 3);
    datos_persona->setColumnStretch(3, 1);

    auto* derecha = new QVBoxLayout;
    derecha->addLayout(datos_persona);
    derecha->addWidget(titulo(QStringLiteral("Consolidado (Resumen)"), this));
    derecha->addWidget(grdresumen, 1);
    derecha->addWidget(titulo(QStringLiteral("Detallado"), this));
    derecha->addWidget(grddetalle, 2);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnimprimir);
    pie->addStretch();
    pie->addWidget(salir);
    derecha->addLayout(pie);

    auto* h = new QHBoxLayout(this);
    h->addLayout(izquierda, 2);
    h->addLayout(derecha, 5);
    resize(1100, 640);
    // An empty id runs no query, but it gives both grids their columns and headings.
    cargar(QString());
}

// A failed listing leaves the list empty and the screen still opens, since the result is true
// either way.
bool frm_histpersona::init(const ui::Argumentos&) {
    const auto p = datos::Generales().persona_listado();
    // The shown name is put together from three columns, so the rows are copied into a cursor that
    // holds it as one column and can be sorted by it.
    Cursor filas(QStringLiteral("curpersonas"), {{QStringLiteral("nombre")}, {QStringLiteral("id_persona")}});
    if (p)
        for (int f = 0; f < p->num_filas(); ++f)
            filas.agregar_fila({Valor(apellidos_nombres(*p, f)), Valor(texto(*p, f, "id_persona"))});
    // Sorting comes before the list is filled: the search takes the first match, so the order
    // decides which name it lands on.
    filas.ordenar({{QStringLiteral("nombre")}});
    lstpersonas->limpiar();
    for (int f = 0; f < filas.num_filas(); ++f)
        lstpersonas->agregar(filas.valor(f, 0).texto(), filas.valor(f, 1).texto());
    // Selects the first name without loading it, so the right side stays empty until the user
    // chooses.
    if (lstpersonas->count() > 0) lstpersonas->setCurrentRow(0);
    txtbuscar->setFocus();
    return true;
}

// Scans from the top and ignores case. With ALVAREZ, PERALTA and PEREZ, "per" selects row 1 and
// "pere" row 2, while "x" matches nothing and goes back to row 0. Accented letters count as
// different from plain ones.
void frm_histpersona::buscar(const QString& t) {
    const QString buscado = t.trimmed();
    int fila = 0;
    if (!buscado.isEmpty())
        for (int i = 0; i < lstpersonas->count(); ++i)
            if (lstpersonas->item(i)->text().startsWith(buscado, Qt::CaseInsensitive)) {
                fila = i;
                break;
            }
    // The guard keeps an empty list from being asked for row 0.
    if (lstpersonas->count() > 0) lstpersonas->setCurrentRow(fila);
}

void frm_histpersona::cargar_actual() { cargar(lstpersonas->value().trimmed()); }

// The loaded id is emptied first and set again only once the person is found, so printing cannot
// use the previous person after a failed load. Never pass id_cargado_ itself as the argument: it
// is a reference and would be emptied with it.
void frm_histpersona::cargar(const QString& id) {
    id_cargado_.clear();
    for (ui::txt* t : {txtid_persona, txtnumdni, txtnumruc, txtapenom}) t->clear();
    chksocio->set_value(0);
    // Stays without a value when there is no id, the person is not found or the query fails; each
    // of these ends in empty grids.
    std::optional<Cursor> lineas;
    if (!id.isEmpty()) {
        const auto p = datos::Generales().persona_obtener_x_id(id);
        if (p && !p->vacio()) {
            id_cargado_ = texto(*p, 0, "id_persona");
            txtid_persona->setText(id_cargado_);
            txtnumdni->setText(texto(*p, 0, "numdni"));
            txtnumruc->setText(texto(*p, 0, "numruc"));
            txtapenom->setText(apellidos_nombres(*p, 0));
            chksocio->set_value(p->valor(0, QStringLiteral("socio")).entero() == 1 ? 1 : 0);
            lineas = datos::Caja().detalle_emitido_cobrado_x_persona(id_cargado_);
        }
    }
    // Called on every path, so the lines of the person shown before are always replaced.
    mostrar_lineas(lineas);
}

// Builds both grids from one set of lines, so the summary and the detail cannot come from
// different readings of the data.
void frm_histpersona::mostrar_lineas(const std::optional<Cursor>& lineas) {
    const int d = decimales_montos();

    Cursor resumen(QStringLiteral("curresumen"), {{QStringLiteral("dl_concepto")},
                                                  {QStringLiteral("monto"), TipoColumna::Numero},
                                                  {QStringLiteral("saldo"), TipoColumna::Numero}});
    Cursor detalle(QStringLiteral("curdetalle"), {{QStringLiteral("dc_concepto")},
                                                  {QStringLiteral("nomperiodo")},
                                                  {QStringLiteral("monto"), TipoColumna::Numero},
                                                  {QStringLiteral("rec_emitido")},
                                                  {QStringLiteral("fecemision"), TipoColumna::Fecha},
                                                  {QStringLiteral("saldo"), TipoColumna::Numero},
                                                  {QStringLiteral("fecpago"), TipoColumna::Fecha}});
    if (lineas) {
        // Groups by id as well as name, so two concepts with the same name keep separate rows.
        // Lines of 50 with balance 0 and 30 with balance 30 under one concept give 80 issued and
        // 30 owed.
        const Cursor grupos = lineas->agrupar({QStringLiteral("id_concepto"), QStringLiteral("dl_concepto")},
                                              {QStringLiteral("monto"), QStringLiteral("saldo")});
        for (int f = 0; f < grupos.num_filas(); ++f)
            resumen.agregar_fila({Valor(texto(grupos, f, "dl_concepto")), grupos.valor(f, QStringLiteral("monto")),
                                  grupos.valor(f, QStringLiteral("saldo"))});
        // One detail row for each line, in the order received; the values must follow the column
        // order declared above.
        for (int f = 0; f < lineas->num_filas(); ++f) {
            // The payment date means something only on a paid line.
            const bool pagada = lineas->valor(f, QStringLiteral("pago")).entero() == 1;
            detalle.agregar_fila({Valor(texto(*lineas, f, "dc_concepto")), Valor(texto(*lineas, f, "nomperiodo")),
                                  lineas->valor(f, QStringLiteral("monto")), Valor(texto(*lineas, f, "rec_emitido")),
                                  Valor(lineas->valor(f, QStringLiteral("fecemision")).fecha()),
                                  lineas->valor(f, QStringLiteral("saldo")),
                                  Valor(pagada ? lineas->valor(f, QStringLiteral("fecpago")).fecha() : zv::fecha_vacia())});
        }
    }
    grdresumen->set_cursor(std::move(resumen));
    grdresumen->set_encabezados({QStringLiteral("Descripción del Concepto"), QStringLiteral("Emitido"), QStringLiteral("Deuda")});
    // Columns 1 and 2 are the summary's two sums; column 0 is the concept's name.
    grdresumen->modelo().set_decimales(1, d);
    grdresumen->modelo().set_decimales(2, d);
    grdresumen->set_anchos({300, 100, 100});
    grddetalle->set_cursor(std::move(detalle));
    grddetalle->set_encabezados({QStringLiteral("Desc. Concepto"), QStringLiteral("Periodo"), QStringLiteral("Monto"),
                                 QStringLiteral("Recibo Emitido"), QStringLiteral("Fec. Emisión"),
                                 QStringLiteral("Saldo (Deuda)"), QStringLiteral("Fec. Pago")});
    // In the detail the amounts sit at positions 2 and 5, apart from each other because the
    // receipt and its date come between them.
    grddetalle->modelo().set_decimales(2, d);
    grddetalle->modelo().set_decimales(5, d);
    grddetalle->set_anchos({120, 115, 75, 115, 85, 90, 80});
}

void frm_histpersona::imprimir() {
    if (id_cargado_.isEmpty()) return;
    // Passes the loaded person's id and not the list's current one: a search may have moved the
    // selection since, and the report must match what is on screen.
    ui::abrir_pantalla(QStringLiteral("frm_rptresumenpersona"), {Valor(id_cargado_)}, this);
}

}  // namespace persons
