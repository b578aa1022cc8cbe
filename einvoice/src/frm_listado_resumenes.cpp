/*
 * Three screens handle daily summaries of documents: one lists them, one picks a date's documents
 * and registers them as a new summary, and one shows totals per document type and sends. The list
 * opens the other two by name and waits for an answer. Both start with "X" in `retorno` and
 * replace it only on success. Each query goes through a fresh datos::Dalu, whose empty optional
 * ends the step without touching the grid. After either child screen the list reloads and finds
 * its row again by summary id, not by position.
 */
#include "einvoice/frm_listado_resumenes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "einvoice/dalu.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace einvoice {

using zv::Valor;

namespace {

void aviso(const QString& t) { zv::mensajes().aviso(t); }

// The grid takes no typing and selects one whole row, so fila_actual() is enough to name the row
// an action works on. Ticks in the candidate grid are therefore changed by code, through marcar()
// and marcar_todos().
ui::grddatos* grilla(const char* nombre, QWidget* padre) {
    auto* g = new ui::grddatos(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

ui::btn* boton(const char* nombre, const QString& caption, QWidget* padre) {
    auto* b = new ui::btn(caption, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

}  // namespace

// ---------------------------------------------------------------- frm_listado_resumenes

frm_listado_resumenes::frm_listado_resumenes(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Resumen Diarios de Comprobantes"));
    setModal(false);
    grdresumenes = grilla("grdresumenes", this);
    btnnuevo = boton("btnnuevo", QStringLiteral("Nuevo Resumen Diario"), this);
    btnenviar = boton("btnenviar", QStringLiteral("Enviar Sunat"), this);
    btnsalir = boton("btnsalir", QStringLiteral("Salir"), this);
    connect(btnnuevo, &QPushButton::clicked, this, &frm_listado_resumenes::nuevo);
    connect(btnenviar, &QPushButton::clicked, this, &frm_listado_resumenes::enviar);
    connect(btnsalir, &QPushButton::clicked, this, &ui::form_base::pedir_cierre);
    auto* b = new QHBoxLayout;
    b->addWidget(btnnuevo);
    b->addWidget(btnenviar);
    b->addStretch(1);
    b->addWidget(btnsalir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdresumenes, 1);
    v->addLayout(b);
    resize(980, 480);
}

// The answer is true even when cargar() got no list, so a failed query does not by itself stop the
// screen.
bool frm_listado_resumenes::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// Swaps in a whole new cursor and goes back to row 0, so a caller that wants another row must
// select it afterwards, as nuevo() and enviar() do. If the query fails, the rows already shown
// stay.
void frm_listado_resumenes::cargar() {
    auto c = datos::Dalu().listado_resumenes();
    if (!c) return;
    grdresumenes->set_cursor(std::move(*c));
    // Headings go by position: nine of them for columns 0 to 8, in the order the query returns its
    // columns. A change in that order must be followed here and in the hidden column 9 below.
    grdresumenes->set_encabezados({QStringLiteral("Id. Resumen"), QStringLiteral("Fecha Generación"), QStringLiteral("Hora Genera"),
                                   QStringLiteral("Generado por"), QStringLiteral("Código de Resumen Generado"),
                                   QStringLiteral("Fecha Envio"), QStringLiteral("Hora Envio"), QStringLiteral("Usuario Envio"),
                                   QStringLiteral("Estado")});
    // The ticket travels with the rows but is not shown.
    grdresumenes->setColumnHidden(9, true);
    // An empty list has no row 0 to select.
    if (grdresumenes->cursor().num_filas() > 0) grdresumenes->set_fila_actual(0);
}

// False or "X" means that no summary was registered, and the list is left alone. Any other answer
// is the new summary's id: the list is reloaded and the row with that id in column 0 is selected.
// Both sides are trimmed, so padding in the stored id does not spoil the match.
void frm_listado_resumenes::nuevo() {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_add_resumen_diario"), {}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    cargar();
    const zv::Cursor& c = grdresumenes->cursor();
    for (int f = 0; f < c.num_filas(); ++f)
        if (c.valor(f, 0).texto().trimmed() == r.texto().trimmed()) grdresumenes->set_fila_actual(f);
}

void frm_listado_resumenes::enviar() {
    const zv::Cursor& c = grdresumenes->cursor();
    const int f = grdresumenes->fila_actual();
    // With an empty grid no value of f passes this test, so no row is read below.
    if (f < 0 || f >= c.num_filas()) return;
    // A registered summary goes out; one sent without an answer is settled the same way.
    const QString estado = c.valor(f, QStringLiteral("estado")).texto().trimmed();
    if (estado != QLatin1String("GENERADO") && estado != QLatin1String("ENVIADO")) {
        aviso(QStringLiteral("Este Resumen no se puede enviar"));
        return;
    }
    // The id is kept as its own string because cargar() replaces the cursor below, and row f may
    // then hold a different summary.
    const QString id = c.valor(f, 0).texto().trimmed();
    ui::abrir_pantalla(QStringLiteral("frm_genxml_resdiario"), {Valor(id)}, this);
    // Whatever the send screen answered, the state it recorded is shown.
    cargar();
    // cargar() has left row 0 selected, so the sent summary is looked up again by id. If it is no
    // longer listed, row 0 stays selected.
    const zv::Cursor& n = grdresumenes->cursor();
    for (int i = 0; i < n.num_filas(); ++i)
        if (n.valor(i, 0).texto().trimmed() == id) grdresumenes->set_fila_actual(i);
}

// ---------------------------------------------------------------- frm_add_resumen_diario

frm_add_resumen_diario::frm_add_resumen_diario(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Nuevo Resumen"));
    setModal(true);
    cntfecha1 = new ui::cntfecha(this);
    cntfecha1->setObjectName(QStringLiteral("cntfecha1"));
    grddocumentos = grilla("grddocumentos", this);
    lblayuda = new ui::etiqueta(QStringLiteral("Doble click sobre registro para seleccionar"), this);
    lblayuda->setObjectName(QStringLiteral("lblayuda"));
    btntodos = boton("btntodos", QStringLiteral("Seleccionar Todos"), this);
    btnregistrar = boton("btnregistrar", QStringLiteral("Registrar"), this);
    // A new date rebuilds the candidate rows, which also drops the ticks made so far. Clearing the
    // date leaves the old rows in place, which is why registrar() asks for the date again.
    connect(cntfecha1, &ui::cntfecha::cambio_valor, this, [this] {
        if (cntfecha1->value()) cargar();
    });
    connect(grddocumentos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btntodos, &QPushButton::clicked, this, &frm_add_resumen_diario::marcar_todos);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_add_resumen_diario::registrar);
    auto* p = new QHBoxLayout;
    p->addWidget(new ui::etiqueta(QStringLiteral("Fecha de Emisión de Comprobantes"), this));
    p->addWidget(cntfecha1);
    p->addStretch(1);
    auto* b = new QHBoxLayout;
    b->addWidget(lblayuda);
    b->addStretch(1);
    b->addWidget(btntodos);
    b->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(p);
    v->addWidget(grddocumentos, 1);
    v->addLayout(b);
    resize(820, 480);
}

bool frm_add_resumen_diario::init(const ui::Argumentos&) {
    // "X" is the answer until registrar() succeeds, so closing the screen early reads as a cancel
    // in nuevo().
    retorno = Valor(QStringLiteral("X"));
    // Leaving the box with the date loads its candidates (cambio_valor).
    cntfecha1->mostrar_fecha(zv::ahora_estacion().date());
    // A load that already ran through cambio_valor has left seven columns, even if it found no
    // documents. Testing columns instead of rows therefore avoids a second query on a date without
    // candidates.
    if (grddocumentos->cursor().num_columnas() == 0) cargar();
    return true;
}

// Copies the query's rows into a local cursor that has a tick column in front, so ticks live only
// in this screen until registrar() reads them. Without a date or a query result the grid keeps
// what it had.
void frm_add_resumen_diario::cargar() {
    const auto fecha = cntfecha1->value();
    if (!fecha) return;
    const auto d = datos::Dalu().documentos_para_resumen_diario(*fecha);
    if (!d) return;
    // Positions in this cursor matter: marcar(), marcar_todos() and registrar() use column 0 for
    // the tick, registrar() takes the id from column 6, and the decimals below are set on column
    // 5.
    zv::Cursor l(QStringLiteral("qDocumentos"), {{QStringLiteral("sel"), zv::TipoColumna::Numero},
                                                {QStringLiteral("desc_documento"), zv::TipoColumna::Texto},
                                                {QStringLiteral("serie"), zv::TipoColumna::Texto},
                                                {QStringLiteral("numero"), zv::TipoColumna::Texto},
                                                {QStringLiteral("razsocial"), zv::TipoColumna::Texto},
                                                {QStringLiteral("total_emitido"), zv::TipoColumna::Numero, 16, 2},
                                                {QStringLiteral("id_documento"), zv::TipoColumna::Texto}});
    for (int i = 0; i < d->num_filas(); ++i) {
        const auto t = [&](const char* c) { return d->valor(i, QLatin1String(c)).texto().trimmed(); };
        // Each row starts unticked, and its values must follow the column order declared above.
        l.agregar_fila({Valor(0), t("desc_documento"), t("serie"), t("numero"), t("razsocial"),
                        d->valor(i, QStringLiteral("total_emitido")).numero(), t("id_documento")});
    }
    grddocumentos->set_cursor(std::move(l));
    // The tick column gets an empty heading, and the hidden id in column 6 gets none, so six
    // headings serve seven columns.
    grddocumentos->set_encabezados({QString(), QStringLiteral("Documento"), QStringLiteral("Serie"), QStringLiteral("Numero"),
                                    QStringLiteral("Razon Social"), QStringLiteral("Total Emitido")});
    grddocumentos->modelo().set_columna_check(0);
    grddocumentos->modelo().set_decimales(5, 2);
    grddocumentos->setColumnHidden(6, true);
}

// Flips the tick of one row: 1 becomes 0, and anything else becomes 1. The range test lets callers
// pass a row index straight from the view.
void frm_add_resumen_diario::marcar(int fila) {
    if (fila < 0 || fila >= grddocumentos->cursor().num_filas()) return;
    grddocumentos->modelo().modificar([fila](zv::Cursor& c) { c.set_valor(fila, 0, Valor(c.valor(fila, 0).entero() == 1 ? 0 : 1)); });
}

// Sets each tick to 1 instead of flipping it, so rows already ticked stay ticked and a second
// click changes nothing.
void frm_add_resumen_diario::marcar_todos() {
    grddocumentos->modelo().modificar([](zv::Cursor& c) {
        for (int f = 0; f < c.num_filas(); ++f) c.set_valor(f, 0, Valor(1));
    });
}

// Ends in one of three ways. No result from the gateway keeps the screen open with its ticks, an
// empty id closes it with "X", and a real id closes it with that id for nuevo() to select.
void frm_add_resumen_diario::registrar() {
    const zv::Cursor& c = grddocumentos->cursor();
    if (c.num_filas() == 0) {
        aviso(QStringLiteral("Debe de existir al menos un documento"));
        return;
    }
    // Gathers the ids of the ticked rows in grid order: with ticks 1, 0, 1 the list holds the ids
    // of rows 0 and 2.
    QStringList ids;
    for (int f = 0; f < c.num_filas(); ++f)
        if (c.valor(f, 0).entero() == 1) ids << c.valor(f, 6).texto().trimmed();
    if (ids.isEmpty()) {
        aviso(QStringLiteral("Debe de seleccionar al menos un documento"));
        return;
    }
    // The box may have been cleared while its rows were still showing, so the date is checked here
    // and not taken for granted.
    const auto fecha = cntfecha1->value();
    if (!fecha) return;
    const auto id = datos::Dalu().registrar_resumen(*fecha, ids);
    if (!id) return;  // the gateway has shown why; nothing was written
    // An empty id differs from a missing one: the call did answer, but no summary was made from
    // these documents.
    if (id->isEmpty()) {
        aviso(QStringLiteral("No se genero resumen por que los documento seleccionados ya estan registrado en otro Resumen"));
        retorno = Valor(QStringLiteral("X"));
        cerrar();
        return;
    }
    aviso(QStringLiteral("Se Genero el Resumen Diario de Compobantes: ") + *id);
    // The answer is set before cerrar(), so that nuevo() gets the id and not the "X" left by
    // init().
    retorno = Valor(*id);
    cerrar();
}

// ---------------------------------------------------------------- frm_genxml_resdiario

frm_genxml_resdiario::frm_genxml_resdiario(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación y Envio de Resumen Diario"));
    setModal(true);
    txtid_resumen = new ui::txt(this);
    txtid_resumen->setObjectName(QStringLiteral("txtid_resumen"));
    txtid_resumen->setReadOnly(true);
    grdtotales = grilla("grdtotales", this);
    btnenviar = boton("btnenviar", QStringLiteral("Enviar"), this);
    connect(btnenviar, &QPushButton::clicked, this, &frm_genxml_resdiario::enviar);
    auto* p = new QGridLayout;
    p->addWidget(new ui::etiqueta(QStringLiteral("Id. Resumen"), this), 0, 0);
    p->addWidget(txtid_resumen, 0, 1);
    p->setColumnStretch(2, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(p);
    v->addWidget(grdtotales, 1);
    v->addWidget(btnenviar, 0, Qt::AlignRight);
    resize(520, 320);
}

// Needs the summary id as first argument and refuses to start without it, or when its documents
// cannot be read. The totals are worked out here from the single documents and are only shown;
// enviar() passes on the id alone.
bool frm_genxml_resdiario::init(const ui::Argumentos& args) {
    id_resumen_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_resumen_.isEmpty()) return false;
    retorno = Valor(QStringLiteral("X"));
    txtid_resumen->setText(id_resumen_);
    const auto d = datos::Dalu().documentos_para_xml_resdiario(id_resumen_);
    if (!d) return false;
    // Grouped by the type's description, in the order the types first appear.
    zv::Cursor t(QStringLiteral("qTotales"), {{QStringLiteral("documento"), zv::TipoColumna::Texto},
                                              {QStringLiteral("cantidad"), zv::TipoColumna::Numero},
                                              {QStringLiteral("monto"), zv::TipoColumna::Numero, 16, 2}});
    // Each document is added to the row of its type, found by a linear search. For Factura 100,
    // Boleta 50, Factura 20 the result is Factura with 2 and 120.00, then Boleta with 1 and 50.00.
    for (int i = 0; i < d->num_filas(); ++i) {
        const QString doc = d->valor(i, QStringLiteral("desc_documento")).texto().trimmed();
        int f = 0;
        while (f < t.num_filas() && t.valor(f, 0).texto() != doc) ++f;
        // When the search runs off the end, f equals the old row count, which is just the index
        // the appended row gets. The row starts at zero because the two additions below also count
        // its first document.
        if (f == t.num_filas()) t.agregar_fila({Valor(doc), Valor(0), Valor(zv::Decimal(0))});
        t.set_valor(f, 1, Valor(t.valor(f, 1).entero() + 1));
        t.set_valor(f, 2, Valor(t.valor(f, 2).numero() + d->valor(i, QStringLiteral("importe_total")).numero()));
    }
    grdtotales->set_cursor(std::move(t));
    grdtotales->set_encabezados({QStringLiteral("Documento"), QStringLiteral("Cantd"), QStringLiteral("Monto")});
    grdtotales->modelo().set_decimales(2, 2);
    return true;
}

// Without a ticket the screen stays open and `retorno` keeps its "X". The list reloads in either
// case, so it does not depend on this answer.
void frm_genxml_resdiario::enviar() {
    const datos::Dalu::EnvioResumen r = datos::Dalu().enviar_resumen(id_resumen_);
    // Once the authority holds it (a ticket), the screen is done; otherwise the user may retry.
    if (r.ticket.isEmpty()) return;
    // The answer joins the id and r.firmado with a bar, so a reader must split it to get the id.
    retorno = Valor(id_resumen_ + u'|' + r.firmado);
    cerrar();
}

// The names given here must match the strings passed to ui::abrir_pantalla(), since the list opens
// its two child screens by name.
void registrar_pantallas_resumen() {
    ui::registrar_pantalla<frm_listado_resumenes>(QStringLiteral("frm_listado_resumenes"));
    ui::registrar_pantalla<frm_add_resumen_diario>(QStringLiteral("frm_add_resumen_diario"));
    ui::registrar_pantalla<frm_genxml_resdiario>(QStringLiteral("frm_genxml_resdiario"));
}

}  // namespace einvoice
