/*
 * Shows the journal, the general ledger and the cash and bank book by period, and prints each or
 * writes it to a text file. The journal loads a whole period into qdatos_ and narrows it in memory
 * from account to day to entry. The other two build their grid rows from server sets and ask the
 * server again for the lines of the file. The three file exports keep one order: build the path,
 * stop if libro_existente answers true, gather the lines, then call escribir_libro.
 */
#include "books/frm_libros.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "accounting/contabilidad.h"
#include "books/comun.h"
#include "members/frm_puestos.h"
#include "zentavo/contexto.h"
#include "zentavo/sistema.h"

namespace books {

using members::con_nombre;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// Trimmed, so ids padded with blanks still compare equal in the filters below. Amounts and dates
// are read through valor() instead, to keep their kind.
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, S(col)).texto().trimmed(); }

void nota(const QString& t) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t);
}

// Shared by the combo and the lists, so they show the periods in the same order. An unanswered
// query is passed on as an empty optional, which the callers turn into an empty list.
std::optional<zv::Cursor> periodos_contabilizados() {
    auto c = datos::Contabilidad().lista_periodos_contabilizados();
    if (c) c->ordenar({{QStringLiteral("id_periodo"), true}});
    return c;
}

// The period list of the ledger, filled on first need.
class cmbperiodos_libro : public ui::cmb {
public:
    using ui::cmb::cmb;

protected:
    void llenar() override {
        marcar_llena();
        clear();
        const auto c = periodos_contabilizados();
        for (int f = 0; c && f < c->num_filas(); ++f) agregar(texto(*c, f, "nomperiodo"), texto(*c, f, "id_periodo"));
        // Qt selects the first item added to an empty combo; this takes the selection back, so no
        // period counts as chosen until the user picks one.
        setCurrentIndex(-1);
    }
};

ui::grddatos* rejilla(QWidget* padre, const char* nombre) { return con_nombre(new ui::grddatos(padre), nombre); }

zv::Columna monto(const char* nombre) { return {S(nombre), zv::TipoColumna::Numero, 12, 2}; }

}  // namespace

// Empties the list before filling it, so a second call does not repeat periods and a failed query
// leaves none. The name is what is shown; the id is what value() gives the forms.
void llenar_periodos(ui::lst* l) {
    l->limpiar();
    const auto c = periodos_contabilizados();
    for (int f = 0; c && f < c->num_filas(); ++f) l->agregar(texto(*c, f, "nomperiodo"), texto(*c, f, "id_periodo"));
}

// --- journal ---

frn_genera_libro_diario::frn_genera_libro_diario(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(S("Visuzalización y Generación de Libro Diario"));
    lstPeriodos = con_nombre(new ui::lst(this), "lstPeriodos");
    lstPeriodos->setMaximumWidth(200);
    GrdResumen = rejilla(this, "GrdResumen");
    GrdDias = rejilla(this, "GrdDias");
    GrdAsientos = rejilla(this, "GrdAsientos");
    Etiqueta2 = con_nombre(new ui::etiqueta(this), "Etiqueta2");
    btngenerar = con_nombre(new ui::btn(S("Generar txt"), this), "btngenerar");
    btnimprimir = con_nombre(new ui::btn(S("Imprmir Libro "), this), "btnimprimir");

    // The periods take the left column over all four rows, the summary spans the other two
    // columns, and days and entries sit side by side beneath it.
    auto* g = new QGridLayout(this);
    g->addWidget(lstPeriodos, 0, 0, 4, 1);
    g->addWidget(new QLabel(S("Resumen / Acumulacion del Periodo"), this), 0, 1, 1, 2);
    g->addWidget(GrdResumen, 1, 1, 1, 2);
    g->addWidget(GrdDias, 2, 1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Etiqueta2);
    derecha->addWidget(GrdAsientos, 1);
    g->addLayout(derecha, 2, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btngenerar);
    botones->addWidget(btnimprimir);
    g->addLayout(botones, 3, 1, 1, 2);
    g->setRowStretch(1, 3);
    g->setRowStretch(2, 2);
    g->setColumnStretch(2, 1);
    resize(1000, 620);

    // Clicks cascade downwards: a period reloads all three grids, an account the days and entries,
    // a day only the entries.
    connect(lstPeriodos, &ui::lst::click, this, &frn_genera_libro_diario::obtener_datos_periodo);
    connect(GrdResumen, &QAbstractItemView::clicked, this, &frn_genera_libro_diario::cargar_dias);
    connect(GrdDias, &QAbstractItemView::clicked, this, &frn_genera_libro_diario::cargar_asientos);
    connect(btngenerar, &QPushButton::clicked, this, &frn_genera_libro_diario::generar_txt);
    connect(btnimprimir, &QPushButton::clicked, this, &frn_genera_libro_diario::imprimir);
}

bool frn_genera_libro_diario::init(const ui::Argumentos&) {
    llenar_periodos(lstPeriodos);
    return true;
}

void frn_genera_libro_diario::obtener_datos_periodo() {
    nota(S("Obteniendo Asientos"));
    const QString periodo = lstPeriodos->value().trimmed();
    if (periodo.isEmpty()) return;
    const auto c = datos::Contabilidad().datos_libro_diario(periodo);
    if (!c) return;
    // Rows, id and name change together and only once the data has arrived. After a failed load
    // the former three still agree, so the file and the report stay consistent.
    qdatos_ = *c;
    qdatos_.set_nombre(QStringLiteral("qDatos"));
    periodo_ = periodo;
    nomperiodo_ = lstPeriodos->texto_mostrado().trimmed();
    // One row per account with its debits and credits added up: two lines of one account with
    // debits of 40 and 60 give a single row with 100.
    zv::Cursor resumen = qdatos_.agrupar({QStringLiteral("id_cuenta"), QStringLiteral("desc_cuenta")},
                                         {QStringLiteral("debe"), QStringLiteral("haber")});
    resumen.ordenar({{QStringLiteral("id_cuenta")}});
    resumen.set_nombre(QStringLiteral("qResumen"));
    GrdResumen->set_cursor(std::move(resumen));
    GrdResumen->set_encabezados({S("Cuenta"), S("Descripción"), S("Debe"), S("Haber")});
    GrdResumen->modelo().set_decimales(2, 2);
    GrdResumen->modelo().set_decimales(3, 2);
    // Selecting a row from code does not emit clicked, so cargar_dias is called by hand to fill
    // the lower grids.
    GrdResumen->set_fila_actual(0);
    cargar_dias();
}

// Rebuilds the days of the selected account from qdatos_, then goes on to the entries. With no
// account selected the grid gets a set without rows but with the same columns, so the headings and
// the hidden column still apply.
void frn_genera_libro_diario::cargar_dias() {
    const int f = GrdResumen->fila_actual();
    zv::Cursor dias(QStringLiteral("qDias"), {{QStringLiteral("fecha"), zv::TipoColumna::Fecha},
                                              {QStringLiteral("nomdia"), zv::TipoColumna::Texto, 9},
                                              {QStringLiteral("id_cuenta"), zv::TipoColumna::Texto, 12}});
    if (f >= 0) {
        const QString cuenta = texto(GrdResumen->cursor(), f, "id_cuenta");
        // The set drops repeated dates and std::greater puts the latest first: lines of days 3, 5
        // and 3 give 5, then 3.
        std::set<QDate, std::greater<QDate>> fechas;
        for (int i = 0; i < qdatos_.num_filas(); ++i)
            if (texto(qdatos_, i, "id_cuenta") == cuenta) fechas.insert(qdatos_.valor(i, QStringLiteral("fec_asiento")).fecha());
        // The weekday is asked for once per distinct date; without an answer the name is left
        // blank and the day is still listed.
        for (const QDate& d : fechas)
            dias.agregar_fila({zv::Valor(d), zv::Valor(procedimientos::sistema().obtener_dia_semana(d).value_or(QString())),
                               zv::Valor(cuenta)});
    }
    GrdDias->set_cursor(std::move(dias));
    GrdDias->set_encabezados({S("Fecha"), S("Nombre Día")});
    GrdDias->setColumnHidden(2, true);
    GrdDias->set_fila_actual(0);
    cargar_asientos();
}

// Needs a row in both upper grids, the account from one and the date from the other. cargar_dias
// calls it last, when the days already belong to the selected account.
void frn_genera_libro_diario::cargar_asientos() {
    const int fr = GrdResumen->fila_actual(), fd = GrdDias->fila_actual();
    if (fr < 0 || fd < 0) return;
    const QString cuenta = texto(GrdResumen->cursor(), fr, "id_cuenta");
    const QDate fecha = GrdDias->cursor().valor(fd, QStringLiteral("fecha")).fecha();
    // Compares account and date just as cargar_dias read them, so a listed day has at least one
    // line here.
    zv::Cursor lineas = qdatos_.filtrar([&](const zv::Cursor& x, int i) {
        return texto(x, i, "id_cuenta") == cuenta && x.valor(i, QStringLiteral("fec_asiento")).fecha() == fecha;
    });
    lineas.ordenar({{QStringLiteral("id_registro")}});
    zv::Cursor asientos(QStringLiteral("qAsientos"), {{QStringLiteral("id_registro"), zv::TipoColumna::Texto, 10}, monto("debe"),
                                                      monto("haber"), {QStringLiteral("concepto"), zv::TipoColumna::Texto, 250}});
    // The concept joins three fields with a blank between them; an empty field still leaves its
    // blank.
    for (int i = 0; i < lineas.num_filas(); ++i)
        asientos.agregar_fila({lineas.valor(i, QStringLiteral("id_registro")), lineas.valor(i, QStringLiteral("debe")),
                               lineas.valor(i, QStringLiteral("haber")),
                               zv::Valor(texto(lineas, i, "concepto_linea") + u' ' + texto(lineas, i, "adicional_concepto") +
                                         u' ' + texto(lineas, i, "sercor_documento"))});
    GrdAsientos->set_cursor(std::move(asientos));
    GrdAsientos->set_encabezados({S("Id. Asiento"), S("Debe"), S("Haber"), S("Concepto ")});
    Etiqueta2->setText(cuenta + S(" - ") + texto(GrdResumen->cursor(), fr, "desc_cuenta") + u' ' +
                       texto(GrdDias->cursor(), fd, "nomdia") + u' ' + fecha.toString(QStringLiteral("dd/MM/yyyy")));
}

void frn_genera_libro_diario::generar_txt() {
    if (periodo_.isEmpty()) return;
    // Path and lines both come from the loaded period, not from the list's present selection. The
    // existing file is checked before the lines are built, so stopping there writes nothing.
    const QString ruta = ruta_libro(Libro::Diario, ruc_cooperativa(), periodo_);
    if (libro_existente(ruta)) return;
    escribir_libro(Libro::Diario, ruta, lineas_diario(qdatos_), nomperiodo_);
}

void frn_genera_libro_diario::imprimir() {
    if (periodo_.isEmpty()) return;
    reportes::Globales g;
    g.set(QStringLiteral("pperiodo"), zv::Valor(nomperiodo_));
    // Prints the whole loaded period, whatever account and day are selected.
    imprimir_reporte(QStringLiteral("rptLibroDiario"), qdatos_, g);
}

// --- general ledger ---

frm_genera_libro_mayor::frm_genera_libro_mayor(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(S("Generación de Libro Mayor"));
    CmbPeriodo = con_nombre(new cmbperiodos_libro(this), "CmbPeriodo");
    CmbPeriodo->setMinimumWidth(200);
    GrdLibro = rejilla(this, "GrdLibro");
    btnimprimir = con_nombre(new ui::btn(S("Imprimir"), this), "btnimprimir");
    btngenerar = con_nombre(new ui::btn(S("Genera txt"), this), "btngenerar");
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(S("Seleccione Periodo"), this));
    arriba->addWidget(CmbPeriodo);
    arriba->addStretch(1);
    arriba->addWidget(btnimprimir);
    arriba->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(GrdLibro, 1);
    resize(900, 560);
    connect(CmbPeriodo, &ui::cmb::click, this, [this] { cargar(); });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_genera_libro_mayor::imprimir);
    connect(btngenerar, &QPushButton::clicked, this, &frm_genera_libro_mayor::generar_txt);
}

// Nothing to fill here: the combo gets its periods through its own llenar().
bool frm_genera_libro_mayor::init(const ui::Argumentos&) { return true; }

// Answers whether the chosen period is now in the grid, which generar_txt relies on. On false the
// grid keeps what it had, since it is set only after all the rows are built.
bool frm_genera_libro_mayor::cargar() {
    const QString periodo = CmbPeriodo->value().trimmed();
    if (periodo.isEmpty()) return false;
    const auto c = datos::Contabilidad().libro_mayor(periodo);
    if (!c) return false;
    // Order matters twice: the first five columns are the visible ones, and the rows below are
    // filled by position. The other five stay hidden in the cursor that imprimir hands to the
    // report.
    zv::Cursor l(QStringLiteral("qLibMayor"), {{QStringLiteral("cuenta"), zv::TipoColumna::Texto, 250}, monto("saldo_inicial"),
                                               monto("debe_mes"), monto("haber_mes"), monto("saldo_final"),
                                               {QStringLiteral("nomperiodo")}, {QStringLiteral("nivel"), zv::TipoColumna::Numero, 2},
                                               {QStringLiteral("tipo")}, {QStringLiteral("id_periodo")}, {QStringLiteral("id_cuenta")}});
    for (int f = 0; f < c->num_filas(); ++f) {
        const long long nivel = c->valor(f, QStringLiteral("nivel")).entero();
        // Indents the account by its depth: level 1 gets no blanks, level 3 gets two. max keeps
        // level 0 from asking for a negative length.
        const QString cuenta = QString(static_cast<int>(std::max(0LL, nivel - 1)), u' ') + texto(*c, f, "id_cuenta") + S(" - ") +
                               texto(*c, f, "descripcion");
        zv::Fila fila{zv::Valor(cuenta)};
        // These names must follow the order of l's columns after cuenta, or values would land
        // under the wrong heading.
        for (const char* n : {"saldo_inicial", "debe_mes", "haber_mes", "saldo_final", "nomperiodo", "nivel", "tipo", "id_periodo",
                              "id_cuenta"})
            fila.push_back(c->valor(f, S(n)));
        l.agregar_fila(std::move(fila));
    }
    GrdLibro->set_cursor(std::move(l));
    GrdLibro->set_encabezados({S("Descripción de Cuenta"), S("Saldo Inicial"), S("Debe"), S("Haber"), S("Saldo")});
    for (int i = 0; i < GrdLibro->modelo().columnCount(); ++i) GrdLibro->setColumnHidden(i, i >= 5);
    return true;
}

void frm_genera_libro_mayor::generar_txt() {
    const QString periodo = CmbPeriodo->value().trimmed();
    // Reloads first, so the grid shows the period being written and a failed load stops the file.
    // The file's lines come from a separate query below, not from the grid.
    if (periodo.isEmpty() || !cargar()) return;
    const QString ruta = ruta_libro(Libro::Mayor, ruc_cooperativa(), periodo);
    if (libro_existente(ruta)) return;
    const auto c = datos::Contabilidad().genera_txt_libro_mayor(periodo);
    if (!c) return;
    escribir_libro(Libro::Mayor, ruta, lineas_servidor(*c), CmbPeriodo->texto_mostrado());
}

void frm_genera_libro_mayor::imprimir() {
    // No columns means nothing has been loaded yet; a period loaded without rows does have columns
    // and is still printed.
    if (GrdLibro->cursor().num_columnas() == 0) return;
    reportes::Globales g;
    g.set(QStringLiteral("pperiodo"), zv::Valor(CmbPeriodo->texto_mostrado()));
    imprimir_reporte(QStringLiteral("rptlibromayor"), GrdLibro->cursor(), g);
}

// --- cash and bank book ---

frm_genera_libro_cajabancos::frm_genera_libro_cajabancos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(S("Lirbo de Caja y Bancos"));
    lstPeriodos = con_nombre(new ui::lst(this), "lstPeriodos");
    lstPeriodos->setMaximumWidth(200);
    CmbCuenta = con_nombre(new ui::cmb(this), "CmbCuenta");
    CmbCuenta->setMinimumWidth(260);
    OptFiltro = con_nombre(new ui::opts(this, Qt::Horizontal), "OptFiltro");
    // The order of these two calls gives the values cargar() tests: 1 for Documento, 2 for
    // Detallado. 0 means no choice.
    OptFiltro->agregar_opcion(S("Documento"));
    OptFiltro->agregar_opcion(S("Detallado"));
    GrdResultado = rejilla(this, "GrdResultado");
    btnimprimir = con_nombre(new ui::btn(S("&Imprimir Libro"), this), "btnimprimir");
    btngenerar = con_nombre(new ui::btn(S("&Generar Archivo TXT"), this), "btngenerar");
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(S("Seleccione Cuenta"), this));
    arriba->addWidget(CmbCuenta);
    arriba->addWidget(OptFiltro);
    arriba->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(btnimprimir);
    abajo->addWidget(btngenerar);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(arriba);
    derecha->addWidget(GrdResultado, 1);
    derecha->addLayout(abajo);
    auto* h = new QHBoxLayout(this);
    h->addWidget(lstPeriodos);
    h->addLayout(derecha, 1);
    resize(1000, 560);
    // The new period may open the account combo, so habilitar runs here too. cargar returns by
    // itself while the account or the view is missing.
    connect(lstPeriodos, &ui::lst::click, this, [this] {
        habilitar();
        cargar();
    });
    // A new account clears both the view and the rows, so a view must be picked again to load.
    // Otherwise the former account's rows would stand under the new name.
    connect(CmbCuenta, &ui::cmb::click, this, [this] {
        OptFiltro->set_value(0);
        GrdResultado->set_cursor(zv::Cursor());
        habilitar();
    });
    connect(OptFiltro, &ui::opts::cambio, this, [this](int v) {
        if (v > 0) cargar();
    });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_genera_libro_cajabancos::imprimir);
    connect(btngenerar, &QPushButton::clicked, this, &frm_genera_libro_cajabancos::generar_txt);
}

bool frm_genera_libro_cajabancos::init(const ui::Argumentos&) {
    llenar_periodos(lstPeriodos);
    CmbCuenta->limpiar();
    const auto c = datos::Contabilidad().cajabancos_cuentas();
    for (int f = 0; c && f < c->num_filas(); ++f)
        CmbCuenta->agregar(texto(*c, f, "id_cuenta") + S(" - ") + texto(*c, f, "cuenta"), texto(*c, f, "id_cuenta"));
    // A lone account is selected outright, and habilitar keeps the combo disabled because there is
    // nothing to choose. With several, none is preselected.
    CmbCuenta->setCurrentIndex(CmbCuenta->count() == 1 ? 0 : -1);
    // Testing c keeps a failed query from being announced as a lack of accounts.
    if (c && CmbCuenta->count() == 0) zv::mensajes().aviso(S("No existen asientos de la cuenta"));
    habilitar();
    return true;
}

// Opens the account combo once a period is chosen and there are several accounts, and the view
// once there is an account. Must be called after each change to either, as the states are not
// recomputed elsewhere.
void frm_genera_libro_cajabancos::habilitar() {
    CmbCuenta->setEnabled(CmbCuenta->count() > 1 && !lstPeriodos->value().isEmpty());
    OptFiltro->setEnabled(!CmbCuenta->value().isEmpty());
}

void frm_genera_libro_cajabancos::cargar() {
    const QString periodo = lstPeriodos->value().trimmed(), cuenta = CmbCuenta->value().trimmed();
    const int vista = OptFiltro->value();
    if (periodo.isEmpty() || cuenta.isEmpty() || vista == 0) return;
    // Blanked before the queries, so a failure leaves no rows of the previous choice on screen.
    GrdResultado->set_cursor(zv::Cursor());
    datos::Contabilidad ctb;
    const auto s = ctb.saldo_inicial_cuenta(cuenta, periodo);
    if (!s) return;
    auto m = ctb.informacion_asientos_x_cuenta_periodo(cuenta, periodo);
    if (!m) return;
    // A period without a balance row starts from 0; a query that failed has already returned
    // above.
    const zv::Decimal inicial = s->vacio() ? zv::Decimal(0) : s->valor(0, QStringLiteral("saldo")).numero();
    zv::Cursor r(QStringLiteral("qResultado"), {{QStringLiteral("fecasiento"), zv::TipoColumna::Fecha},
                                                {QStringLiteral("glosa"), zv::TipoColumna::Texto, 250}, monto("debe"),
                                                monto("haber"), monto("saldo"),
                                                {QStringLiteral("id_cabecera"), zv::TipoColumna::Texto, 10},
                                                {QStringLiteral("tlinea"), zv::TipoColumna::Texto, 1}});
    // The id begins with four digits of year and two of month: 202403 gives year 2024 and month 3,
    // with day 1.
    const QDate primero(periodo.left(4).toInt(), periodo.mid(4, 2).toInt(), 1);
    // The opening row is marked S in tlinea, the movements M. It is added even when the period has
    // no movements, so a loaded grid has at least one row.
    r.agregar_fila({zv::Valor(primero), zv::Valor(S("SALDO INICIAL - CIERRE DEL PERIODO ANTERIOR")), zv::Valor(zv::Decimal(0)),
                    zv::Valor(zv::Decimal(0)), zv::Valor(inicial), zv::Valor(QString()), zv::Valor("S")});
    zv::Decimal saldo = inicial;
    // Adds a movement and carries the balance: from 100, a debit of 50 gives 150, then a credit of
    // 30 gives 120. saldo is captured by reference, so the order of calls is the order of the
    // balance. The gloss is cut to the 250 its column holds.
    auto agregar = [&](const zv::Valor& fecha, const QString& glosa, const zv::Decimal& debe, const zv::Decimal& haber,
                       const QString& cabecera) {
        saldo = saldo + debe - haber;
        r.agregar_fila({fecha, zv::Valor(glosa.left(250)), zv::Valor(debe), zv::Valor(haber), zv::Valor(saldo), zv::Valor(cabecera),
                        zv::Valor("M")});
    };
    if (vista == 1) {
        // One row per header, date, reference and gloss (an empty gloss counts as one blank).
        struct Grupo {
            zv::Valor fecha;
            QString referencia, glosa;
            zv::Decimal debe, haber;
        };
        // The map both merges and sorts: rows come out by header id, then date, reference and
        // gloss, and the running balance follows that order, not the server's.
        std::map<std::tuple<QString, QDate, QString, QString>, Grupo> grupos;
        for (int f = 0; f < m->num_filas(); ++f) {
            const QString glosa = texto(*m, f, "glosa_documento");
            const auto clave = std::make_tuple(texto(*m, f, "id_cabecera"), m->valor(f, QStringLiteral("fec_asiento")).fecha(),
                                               texto(*m, f, "documento_referencia"), glosa.isEmpty() ? S(" ") : glosa);
            Grupo& g = grupos[clave];
            g.fecha = m->valor(f, QStringLiteral("fec_asiento"));
            g.referencia = texto(*m, f, "documento_referencia");
            // Keeps the gloss as it came; the blank that replaces an empty one stands only in the
            // key.
            g.glosa = glosa;
            g.debe += m->valor(f, QStringLiteral("debe")).numero();
            g.haber += m->valor(f, QStringLiteral("haber")).numero();
        }
        for (const auto& [clave, g] : grupos) agregar(g.fecha, g.referencia + u'/' + g.glosa, g.debe, g.haber, std::get<0>(clave));
    } else {
        // One row per line, in the order received, so the balance moves line by line.
        for (int f = 0; f < m->num_filas(); ++f)
            agregar(m->valor(f, QStringLiteral("fec_asiento")),
                    texto(*m, f, "documento_referencia") + u'/' + texto(*m, f, "desc_concepto") + u'/' + texto(*m, f, "adic_concepto"),
                    m->valor(f, QStringLiteral("debe")).numero(), m->valor(f, QStringLiteral("haber")).numero(),
                    texto(*m, f, "id_cabecera"));
    }
    GrdResultado->set_cursor(std::move(r));
    GrdResultado->set_encabezados({S("Fecha"), S("Glosa / Documento"), S("Debe (Ingreso)"), S("Haber (Egreso)"), S("Saldo")});
    // The header id and the row mark are hidden but remain in the cursor that goes to the report.
    for (int i = 0; i < GrdResultado->modelo().columnCount(); ++i) GrdResultado->setColumnHidden(i, i >= 5);
    GrdResultado->set_fila_actual(0);
}

void frm_genera_libro_cajabancos::imprimir() {
    // The opening row is present after each load, so an empty cursor means nothing is loaded for
    // the present choice.
    if (GrdResultado->cursor().vacio()) return;
    reportes::Globales g;
    g.set(QStringLiteral("pidperiodo"), zv::Valor(lstPeriodos->value()));
    g.set(QStringLiteral("pperiodo"), zv::Valor(lstPeriodos->texto_mostrado()));
    g.set(QStringLiteral("pcuenta"), zv::Valor(CmbCuenta->texto_mostrado()));
    g.set(QStringLiteral("pfiltro"), zv::Valor(OptFiltro->value() == 1 ? S("POR DOCUMENTO EMITIDO") : S("DETALLADO DE MOVIMIENTOS")));
    imprimir_reporte(QStringLiteral("RptCjaBcos"), GrdResultado->cursor(), g);
}

void frm_genera_libro_cajabancos::generar_txt() {
    const QString periodo = lstPeriodos->value().trimmed();
    // Only the period is needed: the query below takes no account or view, so the file does not
    // depend on what the grid shows.
    if (periodo.isEmpty()) return;
    const QString ruta = ruta_libro(Libro::CajaBancos, ruc_cooperativa(), periodo);
    if (libro_existente(ruta)) return;
    const auto c = datos::Contabilidad().genera_libro_cjabco(periodo);
    if (!c) return;
    escribir_libro(Libro::CajaBancos, ruta, lineas_servidor(*c), lstPeriodos->texto_mostrado());
}

}  // namespace books
