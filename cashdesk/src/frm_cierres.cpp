/*
 * Shows cash sessions in three forms: two list the sessions of a fund by period, and the third
 * breaks one session down into documents and lines. The first form loads a fund's sessions once
 * into sesiones_ and filters them in memory, while the second queries the server again for each
 * period chosen. Identifiers needed by a later step travel in hidden trailing columns, so column
 * order, headings and the first hidden index must change together. The third form keeps its lines
 * in lineas_ and derives the summary, the document list and the line detail from them.
 */
#include "cashdesk/frm_cierres.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace cashdesk {

namespace {

using zv::TipoColumna;

QString S(const char* t) { return QString::fromUtf8(t); }

// A session that is still open carries a closing date of the year 1900.
bool abierta(const QDate& cierre) { return !cierre.isValid() || cierre.year() == 1900; }

// Joins date and hour with a hyphen and no spaces, so both fit in one text column; the hour is
// shown as the server wrote it, only trimmed.
QString fecha_hora(const QDate& f, const zv::Valor& hora) {
    return f.toString(QStringLiteral("dd/MM/yyyy")) + u'-' + hora.texto().trimmed();
}

// The money columns of the cursors built in this file share this definition, so changing it
// affects the session lists and the summary alike.
zv::Columna monto(const char* nombre) { return {S(nombre), TipoColumna::Numero, 9, 2}; }

// Gives an empty string when no parameters are loaded; the caller then hands that empty value to
// the combo.
QString fondo_por_omision() {
    const auto& p = zv::ctx().oparametros;
    return p ? p->texto(QStringLiteral("cja34")).trimmed() : QString();
}

// Amounts with two places ("999,999.99"), whatever places the server's column has.
void dos_decimales(ui::grddatos* g, int desde, int hasta) {
    // The last column is included: 3 to 7 sets five columns.
    for (int c = desde; c <= hasta; ++c) g->modelo().set_decimales(c, 2);
}

// Hides from the given index to the last column. It counts the columns of the model now in the
// grid, so it has to run after set_cursor. Hidden columns stay in the cursor and can still be read
// by name.
void ocultar_desde(ui::grddatos* g, int columna) {
    for (int i = columna; i < g->modelo().columnCount(); ++i) g->setColumnHidden(i, true);
}

// Grids made here are read-only, since they only display query results; the parent widget owns
// them.
ui::grddatos* grilla(QWidget* padre, const char* nombre) {
    auto* g = new ui::grddatos(padre);
    g->setObjectName(S(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

}  // namespace

// ---------------------------------------------------------------- Consulta de Cierres

frm_cierres_caja::frm_cierres_caja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_cierres_caja"));
    setWindowTitle(QStringLiteral("Consulta de Cierres"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    cmbfondo = new billing::cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    campos->addRow(QStringLiteral("Fondo de Operaciones"), cmbfondo);
    capa->addLayout(campos);
    auto* grillas = new QHBoxLayout;
    grdperiodos = grilla(this, "grdperiodos");
    grdperiodos->setMaximumWidth(200);
    grdcierres = grilla(this, "grdcierres");
    grillas->addWidget(grdperiodos);
    grillas->addWidget(grdcierres, 1);
    capa->addLayout(grillas, 1);
    btnimprimir = new ui::btn(QStringLiteral("Impimir Cierre"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    // Printing stays disabled until elegir_periodo has put at least one session in the grid.
    btnimprimir->setEnabled(false);
    capa->addWidget(btnimprimir, 0, Qt::AlignRight);
    connect(cmbfondo, &ui::cmb::click, this, &frm_cierres_caja::cargar_fondo);
    // Only the row matters: a click on any cell of the row picks the period.
    connect(grdperiodos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { elegir_periodo(i.row()); });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_cierres_caja::imprimir);
    resize(900, 420);
}

bool frm_cierres_caja::init(const ui::Argumentos&) {
    cmbfondo->preparar();
    // Loads the fund that preparar may have left selected; with no fund selected, cargar_fondo
    // returns at once.
    cargar_fondo();
    return true;
}

// Reduces the sessions to one row per period, so ten sessions in two periods give two rows. The
// visible name comes first and id_periodo second, because cargar_fondo hides everything from
// column 1 on and elegir_periodo still needs the identifier.
zv::Cursor frm_cierres_caja::periodos(const zv::Cursor& sesiones) {
    zv::Cursor p = sesiones.distintos({QStringLiteral("periodo"), QStringLiteral("id_periodo")});
    p.ordenar({{QStringLiteral("id_periodo"), true}});
    return p;
}

// Builds the display rows of one period from the sessions already in memory. Columns 0 to 6 match
// the seven headings set in elegir_periodo, and id_control sits at index 7 to be hidden there and
// read by imprimir.
zv::Cursor frm_cierres_caja::sesiones_de(const zv::Cursor& sesiones, const QString& id_periodo) {
    zv::Cursor r(QStringLiteral("qCierres"), {{S("responsable")}, {S("apertura")}, {S("cierre")}, monto("monto_apertura"),
                                              monto("ingresos"), monto("egresos"), monto("monto_cierre"), {S("id_control")}});
    for (int i = 0; i < sesiones.num_filas(); ++i) {
        // The stored identifier is trimmed before comparing, so id_periodo must arrive trimmed
        // too, as elegir_periodo passes it.
        if (sesiones.valor(i, S("id_periodo")).texto().trimmed() != id_periodo) continue;
        const QDate cierre = sesiones.valor(i, S("fecha_cierre")).fecha();
        // Values follow the column order declared above. A session that is still open gets a blank
        // closing text instead of its 1900 date.
        r.agregar_fila({zv::Valor(sesiones.valor(i, S("responsable")).texto().trimmed()),
                        fecha_hora(sesiones.valor(i, S("fecha_apertura")).fecha(), sesiones.valor(i, S("hora_apertura"))),
                        abierta(cierre) ? QString() : fecha_hora(cierre, sesiones.valor(i, S("hora_cierre"))),
                        sesiones.valor(i, S("monto_apertura")), sesiones.valor(i, S("ingresos")), sesiones.valor(i, S("egresos")),
                        sesiones.valor(i, S("monto_cierre")), sesiones.valor(i, S("id_control"))});
    }
    return r;
}

void frm_cierres_caja::cargar_fondo() {
    const QString id_fondo = cmbfondo->value().trimmed();
    if (id_fondo.isEmpty()) return;
    // Both grids and the button are reset before the query, so rows of the previous fund cannot be
    // printed under the new one.
    grdperiodos->set_cursor(zv::Cursor());
    grdcierres->set_cursor(zv::Cursor());
    btnimprimir->setEnabled(false);
    const auto filas = datos::Caja().cierres_x_fondo(id_fondo);
    // A failed query is treated like a fund without sessions: the grids stay empty and printing
    // stays disabled.
    sesiones_ = filas ? *filas : zv::Cursor();
    grdperiodos->set_cursor(periodos(sesiones_));
    grdperiodos->set_encabezados({QStringLiteral("Peiodo")});
    ocultar_desde(grdperiodos, 1);
    grdperiodos->horizontalHeader()->setStretchLastSection(true);
    if (grdperiodos->cursor().num_filas() > 0) {
        grdperiodos->set_fila_actual(0);
        // The clicked signal comes from the mouse only, so selecting the row in code needs this
        // direct call to fill the second grid.
        elegir_periodo(0);
    }
}

// Fills the session grid for one row of the period grid without going back to the server. A row
// outside the list is ignored, leaving the grid as it is.
void frm_cierres_caja::elegir_periodo(int fila) {
    const zv::Cursor& p = grdperiodos->cursor();
    if (fila < 0 || fila >= p.num_filas()) return;
    grdcierres->set_cursor(sesiones_de(sesiones_, p.valor(fila, S("id_periodo")).texto().trimmed()));
    grdcierres->set_encabezados({QStringLiteral("Responsable"), QStringLiteral("Apertura"), QStringLiteral("Cierre"),
                                 QStringLiteral("Monto Apertura"), QStringLiteral("Ingresos"), QStringLiteral("Egresos"),
                                 QStringLiteral("Monto Cierre")});
    grdcierres->set_anchos({200, 120, 120, 95, 95, 95, 95});
    // Column 7 is id_control, needed by imprimir but not meant for display.
    ocultar_desde(grdcierres, 7);
    const bool hay = grdcierres->cursor().num_filas() > 0;
    if (hay) grdcierres->set_fila_actual(0);
    btnimprimir->setEnabled(hay);
}

// Takes the session from the current row of the grid and passes the same id_control to both
// programs; without a valid row nothing is launched.
void frm_cierres_caja::imprimir() {
    const int fila = grdcierres->fila_actual();
    if (fila < 0 || fila >= grdcierres->cursor().num_filas()) return;
    const QString id_control = grdcierres->cursor().valor(fila, S("id_control")).texto().trimmed();
    ui::ejecutar_programa(QStringLiteral("cierre_caja"), {id_control});
    ui::ejecutar_programa(QStringLiteral("bitacora_dsctos"), {id_control});
}

// ---------------------------------------------------------------- every fund with closings

frm_consulta_cierres::frm_consulta_cierres(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_consulta_cierres"));
    setWindowTitle(QStringLiteral("Consulta de Cierres de Caja / Fondos de Operaciones"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    cmbfondo = new ui::cmb(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    campos->addRow(QStringLiteral("Seleccione Fondo de Operaciones"), cmbfondo);
    capa->addLayout(campos);
    lbltipo = new QLabel(this);
    lbltipo->setObjectName(QStringLiteral("lbltipo"));
    lblresponsable = new QLabel(this);
    lblresponsable->setObjectName(QStringLiteral("lblresponsable"));
    capa->addWidget(lbltipo);
    capa->addWidget(lblresponsable);
    auto* grillas = new QHBoxLayout;
    lstperiodos = new ui::lst(this);
    lstperiodos->setObjectName(QStringLiteral("lstperiodos"));
    lstperiodos->setMaximumWidth(180);
    grdcierres = grilla(this, "grdcierres");
    grillas->addWidget(lstperiodos);
    grillas->addWidget(grdcierres, 1);
    capa->addLayout(grillas, 1);
    btndetalle = new ui::btn(QStringLiteral("Detalle del Cierre"), this);
    btndetalle->setObjectName(QStringLiteral("btndetalle"));
    capa->addWidget(btndetalle, 0, Qt::AlignRight);
    connect(cmbfondo, &ui::cmb::click, this, &frm_consulta_cierres::cargar_fondo);
    connect(lstperiodos, &ui::lst::click, this, &frm_consulta_cierres::elegir_periodo);
    connect(btndetalle, &QPushButton::clicked, this, &frm_consulta_cierres::ver_detalle);
    resize(980, 440);
}

bool frm_consulta_cierres::init(const ui::Argumentos&) {
    const auto filas = datos::Caja().fondos_operaciones_con_cierres();
    // The funds are kept because cargar_fondo later reads type, state, dates and person in charge
    // from them instead of querying again.
    fondos_ = filas ? *filas : zv::Cursor();
    for (int i = 0; i < fondos_.num_filas(); ++i)
        cmbfondo->agregar(fondos_.valor(i, S("descripcion")).texto().trimmed(), fondos_.valor(i, S("id_fondo")).texto().trimmed());
    cmbfondo->set_value(fondo_por_omision());
    // Called directly so the labels and periods of the default fund appear on opening; it returns
    // at once if no fund ended up selected.
    cargar_fondo();
    return true;
}

// Refreshes the two labels from fondos_ and then reloads the periods from the server, which in
// turn loads the sessions of the first one.
void frm_consulta_cierres::cargar_fondo() {
    const QString id_fondo = cmbfondo->value().trimmed();
    if (id_fondo.isEmpty()) return;
    const int f = fondos_.localizar(S("id_fondo"), zv::Valor(id_fondo));
    if (f >= 0) {
        // State 1 means the fund is open, so the label counts from its opening date; for other
        // states it counts from the closing date.
        const bool abierto = fondos_.valor(f, S("estado")).entero() == 1;
        const QDate desde = fondos_.valor(f, abierto ? S("fec_apertura") : S("fec_cierre")).fecha();
        lbltipo->setText(QStringLiteral("TIPO: ") + fondos_.valor(f, S("tipo")).texto().trimmed() + QString(15, u' ') +
                         fondos_.valor(f, S("desc_estado")).texto().trimmed() + QStringLiteral(" DESDE: ") +
                         desde.toString(QStringLiteral("dd/MM/yyyy")));
        lblresponsable->setText(QStringLiteral("RESPONSABLE: ") + fondos_.valor(f, S("responsable")).texto().trimmed() +
                                QStringLiteral(" / ") + fondos_.valor(f, S("cargo_respons")).texto().trimmed());
    }
    // Cleared before the query, so a failure leaves empty lists rather than the periods and
    // sessions of the previous fund.
    lstperiodos->limpiar();
    grdcierres->set_cursor(zv::Cursor());
    const auto periodos = datos::Caja().periodos_control_caja(id_fondo);
    if (!periodos) return;
    for (int i = 0; i < periodos->num_filas(); ++i) {
        const long long codigo = periodos->valor(i, S("id_periodo")).entero();
        // The list value is the period code padded with zeros to six digits: 912 becomes 000912,
        // while a six-digit code is unchanged. elegir_periodo sends this text to the query as it
        // stands.
        lstperiodos->agregar(periodos->valor(i, S("nombre_periodo")).texto().trimmed(),
                             QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')));
    }
    if (lstperiodos->count() > 0) {
        lstperiodos->setCurrentRow(0);
        // Loads the sessions of the first period explicitly, without relying on the selection made
        // in code to raise the list's click signal.
        elegir_periodo();
    }
}

// Queries the sessions of the selected fund and period and rebuilds the grid with the weekday in
// front. A failed query still produces an empty grid with its headings.
void frm_consulta_cierres::elegir_periodo() {
    const QString id_fondo = cmbfondo->value().trimmed();
    const QString periodo = lstperiodos->value();
    if (id_fondo.isEmpty() || periodo.isEmpty()) return;
    const auto filas = datos::Caja().cierres_x_fondo_periodo(id_fondo, periodo);
    zv::Cursor r(QStringLiteral("qCierres"), {{S("dia")}, {S("fecha_apertura"), TipoColumna::Fecha}, {S("hora_apertura")},
                                              monto("monto_apertura"), monto("ingresos"), monto("egresos"), monto("monto_cierre"),
                                              {S("fecha_cierre"), TipoColumna::Fecha}, {S("hora_cierre")}, {S("id_control")}});
    // The copy below reads the first eight result columns by position, so a narrower result is
    // skipped. Their order in the query must match columns 1 to 8 of the cursor declared above.
    if (filas && filas->num_columnas() >= 8) {
        for (int i = 0; i < filas->num_filas(); ++i) {
            // The weekday is derived from position 0, the opening date, and stays blank if the
            // lookup gives nothing.
            zv::Fila fila{zv::Valor(procedimientos::sistema().obtener_dia_semana(filas->valor(i, 0).fecha()).value_or(QString()).trimmed())};
            // Positions 0 to 7 land in columns 1 to 8 because the weekday already holds column 0;
            // id_control is then added by name as column 9.
            for (int c = 0; c < 8; ++c) fila.push_back(filas->valor(i, c));
            fila.push_back(filas->valor(i, S("id_control")));
            r.agregar_fila(std::move(fila));
        }
    }
    grdcierres->set_cursor(std::move(r));
    grdcierres->set_encabezados({S("Día Apertura"), QStringLiteral("Fecha  de Apertura"), QStringLiteral("Hora Apert."),
                                 QStringLiteral("Monto Apertura"), QStringLiteral("Ingresos"), QStringLiteral("Egresos"),
                                 QStringLiteral("Monto Cierre"), QStringLiteral("Fecha de  Cierre"), QStringLiteral("Hora Cierre")});
    // Nine headed columns, 0 to 8, stay visible; id_control at index 9 is kept for ver_detalle.
    ocultar_desde(grdcierres, 9);
    if (grdcierres->cursor().num_filas() > 0) grdcierres->set_fila_actual(0);
}

// Opens the detail form for the current row. Without a valid row it passes an empty identifier,
// for which frm_documentos_cierre::init returns false.
void frm_consulta_cierres::ver_detalle() {
    const int fila = grdcierres->fila_actual();
    const QString id = fila >= 0 && fila < grdcierres->cursor().num_filas()
                           ? grdcierres->cursor().valor(fila, S("id_control")).texto().trimmed()
                           : QString();
    ui::abrir_modal(QStringLiteral("frm_documentos_cierre"), {zv::Valor(id)}, this);
}

// ---------------------------------------------------------------- one session in detail

frm_documentos_cierre::frm_documentos_cierre(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_documentos_cierre"));
    auto* capa = new QVBoxLayout(this);
    // Adds a caption to the layout at the moment of the call, so each call has to come just before
    // the grid it describes.
    const auto titulo = [this, capa](const char* texto) { capa->addWidget(new QLabel(S(texto), this)); };
    titulo("Resumen del Cierre");
    grdresumen = grilla(this, "grdresumen");
    capa->addWidget(grdresumen, 1);
    titulo("Documentos Emitidos");
    grddocumentos = grilla(this, "grddocumentos");
    capa->addWidget(grddocumentos, 2);
    titulo("Detalle del Documento Seleccionado");
    grddetalle = grilla(this, "grddetalle");
    capa->addWidget(grddetalle, 1);
    btnimprimir = new ui::btn(QStringLiteral("Imprimir Cierre Detallado"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    capa->addWidget(btnimprimir, 0, Qt::AlignRight);
    connect(grddocumentos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { elegir_documento(i.row()); });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_documentos_cierre::imprimir);
    resize(900, 620);
}

// Turns detail lines into one row per document. Lines without a document are dropped, and the
// fields kept are document totals repeated on each line, so distintos folds them together. A
// document of 118.00 with three lines gives one row; without this step resumen would add 354.00.
zv::Cursor frm_documentos_cierre::documentos(const zv::Cursor& lineas) {
    zv::Cursor d = lineas.filtrar([](const zv::Cursor& c, int f) { return !c.valor(f, S("id_documento")).es_nulo(); })
                       .distintos({S("id_documento"), S("documento"), S("tipo_doc"), S("tipo_movimiento"), S("total_afecto"),
                                   S("total_inafecto"), S("total_exonerado"), S("total_impuesto"), S("total_documento"),
                                   S("razsocial")});
    d.ordenar({{S("id_documento")}});
    return d;
}

// Builds the summary: an opening row, one row per document type and movement with its summed
// totals, and a closing row. It expects the cursor made by documentos, with one row per document,
// or the sums would be inflated. The opening and closing amounts are taken as given, not
// calculated from the groups.
zv::Cursor frm_documentos_cierre::resumen(const zv::Cursor& documentos, const zv::Decimal& apertura, const zv::Decimal& cierre) {
    const QStringList totales{S("total_afecto"), S("total_inafecto"), S("total_exonerado"), S("total_impuesto"),
                              S("total_documento")};
    const zv::Cursor grupos = documentos.agrupar({S("tipo_doc"), S("tipo_movimiento")}, totales);
    zv::Cursor r(QStringLiteral("qResumen"), {{S("movimiento")}, monto("afecto"), monto("inafecto"), monto("exonerado"),
                                              monto("impuesto"), monto("total"), {S("rango"), TipoColumna::Numero, 1}});
    r.agregar_fila({zv::Valor(QStringLiteral("APERTURA")), {}, {}, {}, {}, zv::Valor(apertura), zv::Valor(1)});
    for (int i = 0; i < grupos.num_filas(); ++i) {
        const QString tipo = grupos.valor(i, S("tipo_doc")).texto().trimmed();
        // The rank fixes the row order: opening 1, type I 2, type E 3, closing 4. Other types get
        // 0 and so sort ahead of the opening row.
        const int rango = tipo == QLatin1String("I") ? 2 : tipo == QLatin1String("E") ? 3 : 0;
        // An S is added to form the plural, so a movement named INGRESO is listed as INGRESOS.
        zv::Fila f{zv::Valor(grupos.valor(i, S("tipo_movimiento")).texto().trimmed() + u'S')};
        // The totals list follows the same order as the afecto to total columns of the summary, so
        // values are placed by position; change both together.
        for (const QString& t : totales) f.push_back(grupos.valor(i, t));
        f.push_back(zv::Valor(rango));
        r.agregar_fila(std::move(f));
    }
    r.agregar_fila({zv::Valor(QStringLiteral("CIERRE")), {}, {}, {}, {}, zv::Valor(cierre), zv::Valor(4)});
    // Groups were added in whatever order agrupar gave them, so the rows are sorted here by the
    // hidden rank.
    r.ordenar({{S("rango")}});
    return r;
}

// Expects the session identifier as first argument and returns false if it is absent or blank. The
// identifier is stored for imprimir, and one query feeds the three grids.
bool frm_documentos_cierre::init(const ui::Argumentos& args) {
    id_cierre = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_cierre.isEmpty()) return false;
    const auto filas = datos::Caja().detalle_cierre(id_cierre);
    lineas_ = filas ? *filas : zv::Cursor();
    zv::Decimal apertura, cierre;
    // Session data is repeated on the detail lines, so the first row is enough for the title and
    // both amounts.
    if (!lineas_.vacio()) {
        setWindowTitle(QStringLiteral("Detalle del Cierre: ") + lineas_.valor(0, S("id_control")).texto().trimmed() +
                       QStringLiteral(" - ") + lineas_.valor(0, S("desc_fondo")).texto().trimmed() + QStringLiteral(" / ") +
                       lineas_.valor(0, S("nomape_respons_control")).texto().trimmed());
        apertura = lineas_.valor(0, S("monto_apertura")).numero();
        cierre = lineas_.valor(0, S("monto_cierre")).numero();
    } else {
        // With no lines the title falls back to the identifier received, and the summary still
        // shows its opening and closing rows.
        setWindowTitle(QStringLiteral("Detalle del Cierre: ") + id_cierre);
    }
    const zv::Cursor docs = documentos(lineas_);
    grdresumen->set_cursor(resumen(docs, apertura, cierre));
    grdresumen->set_encabezados({QStringLiteral("Movimiento"), QStringLiteral("Afecto"), QStringLiteral("Inafecto"),
                                 QStringLiteral("Exonerado"), QStringLiteral("Impuesto"), QStringLiteral("Total")});
    grdresumen->set_anchos({220, 95, 95, 95, 95, 95});
    // Index 6 is the sorting rank, which has no heading.
    ocultar_desde(grdresumen, 6);
    // Puts the eight headed columns first and id_documento last, at index 8, where it is hidden
    // but available to elegir_documento.
    grddocumentos->set_cursor(docs.proyectar({S("tipo_movimiento"), S("documento"), S("razsocial"), S("total_afecto"),
                                              S("total_inafecto"), S("total_exonerado"), S("total_impuesto"),
                                              S("total_documento"), S("id_documento")}));
    grddocumentos->set_encabezados({QStringLiteral("Tipo"), QStringLiteral("Documento Emitido"), S("Razón Social"),
                                    QStringLiteral("Afecto"), QStringLiteral("Inafecto"), QStringLiteral("Exonerado"),
                                    QStringLiteral("Impuesto"), QStringLiteral("Total")});
    grddocumentos->set_anchos({80, 200, 200, 80, 80, 80, 80, 80});
    // Columns 3 to 7 are the five amounts, after type, document and name.
    dos_decimales(grddocumentos, 3, 7);
    ocultar_desde(grddocumentos, 8);
    if (!docs.vacio()) {
        grddocumentos->set_fila_actual(0);
        // Shows the lines of the first document at once, since setting the row in code does not
        // raise clicked.
        elegir_documento(0);
    }
    return true;
}

// Shows the lines of one document by filtering lineas_, with no new query. Rows outside the list
// are ignored.
void frm_documentos_cierre::elegir_documento(int fila) {
    const zv::Cursor& d = grddocumentos->cursor();
    if (fila < 0 || fila >= d.num_filas()) return;
    // Keeps the highlighted row in step with the detail when the call names a different row.
    if (grddocumentos->fila_actual() != fila) grddocumentos->set_fila_actual(fila);
    const QString id = d.valor(fila, S("id_documento")).texto().trimmed();
    const zv::Cursor del_doc =
        lineas_.filtrar([&id](const zv::Cursor& c, int f) { return c.valor(f, S("id_documento")).texto().trimmed() == id; });
    grddetalle->set_cursor(del_doc.proyectar({S("descripcion"), S("afecto"), S("inafecto"), S("exonerado"), S("impuesto"), S("total")}));
    grddetalle->set_encabezados({S("Descripción del Concepto"), QStringLiteral("Afecto"), QStringLiteral("Inafecto"),
                                 QStringLiteral("Exon."), QStringLiteral("Impuesto"), QStringLiteral("Total")});
    grddetalle->set_anchos({340, 85, 85, 85, 85, 85});
    // The five amounts follow the description in column 0.
    dos_decimales(grddetalle, 1, 5);
}

void frm_documentos_cierre::imprimir() { ui::ejecutar_programa(QStringLiteral("generar_cierre_caja"), {id_cierre}); }

}  // namespace cashdesk
