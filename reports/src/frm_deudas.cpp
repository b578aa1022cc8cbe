/*
 * Holds the screens that show outstanding debts and send them to Excel or to a print preview. They
 * share one path: a query returns rows or nothing, the rows go to a grid or straight to a
 * workbook, and abrir_copia and guardar handle the template copy and its errors. Two screens,
 * cdr_pendiente_pago and frm_rptdeudas, load their data once in init and keep it in a member that
 * the grids and the export both use. The others query when the user picks a period or presses a
 * button.
 */
#include "reports/frm_deudas.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "members/ctrs_contenedores.h"
#include "members/ctrs_especificos.h"
#include "plataforma/plantillas.h"
#include "plataforma/reportes.h"
#include "plataforma/shell.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace reports {

using zv::Cursor;

namespace {

// The parent passed here owns the grid under Qt's rules, so the forms keep plain pointers and
// delete nothing.
ui::grddatos* grid(QWidget* padre, const char* nombre) {
    auto* g = new ui::grddatos(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    return g;
}

ui::btn* boton(QWidget* padre, const QString& caption, const char* nombre) {
    auto* b = new ui::btn(caption, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// Does nothing when the context has no notifier, so callers need no check of their own.
void nota(const QString& texto, int segundos = 0) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(texto, segundos);
}

// Gives callers a usable object even when the context holds no parameters. The fallback is static
// because a reference to it is returned and must outlive the call.
const procedimientos::Parametros& parametros() {
    static const procedimientos::Parametros vacios(false);
    const auto& p = zv::ctx().oparametros;
    return p ? *p : vacios;
}

// Amount columns from `desde` to `hasta` (0-based) with two decimals.
void montos(ui::grddatos* g, int desde, int hasta, int decimales = 2) {
    // Both ends are included, so 3 to 10 sets eight columns. When `hasta` is below `desde` nothing
    // is set, a case that mostrar_persona of cdr_pendiente_pago relies on for its empty board.
    for (int c = desde; c <= hasta; ++c) g->modelo().set_decimales(c, decimales);
}

// Clicking or moving to a row of a list runs `mostrar` with the row.
template <class F>
void al_elegir(ui::grddatos* g, F mostrar) {
    // The grid is also the context object of the connection, so the handler goes away with the
    // grid.
    QObject::connect(g, &QTableView::clicked, g, [mostrar](const QModelIndex& i) { mostrar(i.row()); });
}

// A template copied and opened; nullopt after the message ("La plantilla no existe" or why the
// copy could not be opened).
struct Copia {
    QString ruta;
    // Held by pointer so that a Copia can be moved out of abrir_copia without moving the book
    // itself.
    std::unique_ptr<excel::Libro> libro;
};
std::optional<Copia> abrir_copia(const QString& plantilla, const QString& prefijo) {
    const auto ruta = plantillas::copiar(plantilla, prefijo);
    if (!ruta) return std::nullopt;
    Copia c{*ruta, std::make_unique<excel::Libro>()};
    if (!c.libro->abrir(c.ruta)) {
        zv::mensajes().aviso(c.libro->error());
        return std::nullopt;
    }
    return c;
}

// `ok` is the outcome of the writes. When it is false the save is skipped, so a half-written book
// is not saved here, and the book's error is shown. Callers go on to open the file only after a
// true result.
bool guardar(Copia& c, bool ok) {
    if (ok && c.libro->guardar()) return true;
    zv::mensajes().aviso(c.libro->error());
    return false;
}

}  // namespace

// ---------------------------------------------------------------- cdr_pendiente_pago

cdr_pendiente_pago::cdr_pendiente_pago(QWidget* padre) : form_base(padre) {
    setWindowTitle(QStringLiteral("Cuadro de Pago Pendientes"));
    grdpersonas = grid(this, "grdpersonas");
    grddetalle = grid(this, "grddetalle");
    btnexcel = boton(this, QStringLiteral("&Generar Excel Todos"), "btnexcel");
    auto* h = new QHBoxLayout;
    h->addWidget(grdpersonas, 4);
    h->addWidget(grddetalle, 7);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnexcel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(h);
    v->addLayout(abajo);
    resize(1240, 560);
    al_elegir(grdpersonas, [this](int f) { mostrar_persona(f); });
    connect(btnexcel, &QPushButton::clicked, this, &cdr_pendiente_pago::generar_excel);
}

// Both reads must succeed, otherwise the method returns false before the grids are touched.
// cuadro_ has to exist before the call to mostrar_persona, which returns at once without it.
bool cdr_pendiente_pago::init(const ui::Argumentos&) {
    const auto multas = datos::Reportes().conceptos_multa();
    if (!multas) return false;
    auto lineas = datos::Caja().datos_deudas_periodo();
    if (!lineas) return false;
    // The fine concepts travel as a list of trimmed ids, so PendientesPago can be built without a
    // query of its own for them.
    QStringList fines;
    for (int i = 0; i < multas->num_filas(); ++i) fines << multas->valor(i, 0).texto().trimmed();
    cuadro_ = std::make_unique<PendientesPago>(std::move(*lineas), fines, parametros());
    grdpersonas->set_cursor(cuadro_->personas());
    grdpersonas->set_encabezados({QStringLiteral("Id."), QStringLiteral("Apelldios y Nombres")});
    // The third column is hidden but still needed: mostrar_persona reads it to choose between the
    // member headings and the others.
    grdpersonas->setColumnHidden(2, true);
    grdpersonas->set_anchos({80, 330});
    // With nobody in debt, -1 asks for the empty board instead of a row that does not exist.
    mostrar_persona(cuadro_->personas().vacio() ? -1 : 0);
    return true;
}

// Shows one person's debts, or an empty board for -1. It is called from init, from a click on the
// list and from the export, so it also moves the selection in the list itself.
void cdr_pendiente_pago::mostrar_persona(int fila) {
    if (!cuadro_) return;
    // The empty board takes the member headings, and the test on `fila` comes first so that -1 is
    // never used to read a row.
    const bool socio =
        fila < 0 || PendientesPago::columnas_socio(cuadro_->personas().valor(fila, 2).texto());
    if (fila >= 0) grdpersonas->set_fila_actual(fila);
    Cursor c = fila < 0 ? Cursor(QStringLiteral("qCuadro"), {{QStringLiteral("nomperiodo")}}) : cuadro_->cuadro(fila);
    // The count is taken now because the cursor is moved into the grid on the next line.
    const int n = c.num_columnas();
    grddetalle->set_cursor(std::move(c));
    grddetalle->set_encabezados(PendientesPago::encabezados(socio));
    // The first column is the period and the last one is hidden for a real person, so the amounts
    // lie between them. With 10 columns, 1 to 8 get decimals and 9 is hidden. The empty board has
    // one column, so the range 1 to -1 sets nothing and its only column stays visible.
    montos(grddetalle, 1, n - 2);
    grddetalle->setColumnHidden(n - 1, fila >= 0);
    // The period's name and eight amounts of "99,999.99" fit without a scroll bar.
    std::vector<int> anchos{118};
    // The first width stays at 118 and the added ones are 78: 10 columns give 118 followed by nine
    // times 78. The minimum of 1 keeps the list from becoming empty.
    anchos.resize(static_cast<size_t>(std::max(n, 1)), 78);
    grddetalle->set_anchos(anchos);
    if (fila >= 0 && !grddetalle->cursor().vacio()) grddetalle->set_fila_actual(0);
}

void cdr_pendiente_pago::generar_excel() {
    if (!cuadro_) return;
    auto copia = abrir_copia(QStringLiteral("hist_Deudas.xlsx"), QStringLiteral("CdResumen"));
    if (!copia) return;
    const Cursor& ps = cuadro_->personas();
    // The callback receives a person's index in personas(), announces that person and shows the
    // matching board, so the screen follows the export. Afterwards the grids stay on the last
    // person handed to it.
    const bool ok = cuadro_->escribir(*copia->libro, [&](int p) {
        nota(QStringLiteral("Generando Excel: ") + ps.valor(p, 0).texto().trimmed() + QStringLiteral(" - ") +
             ps.valor(p, 1).texto().trimmed());
        mostrar_persona(p);
    });
    if (!guardar(*copia, ok)) return;
    nota(QStringLiteral("EXCEL GENERADO"));
    shell::abrir_archivo(copia->ruta);
    zv::mensajes().aviso(QStringLiteral("Excel Generado"));
}

// ---------------------------------------------------------------- cdr_socio_periodo

cdr_socio_periodo::cdr_socio_periodo(QWidget* padre) : form_base(padre) {
    setWindowTitle(QStringLiteral("Cuadro de Pendientes de Pago por Socio"));
    cmbperiodo = new members::cmbperiodo(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    cmbtipo->agregar(QStringLiteral("Por Periodo"), QStringLiteral("P"));
    cmbtipo->agregar(QStringLiteral("Acumulador"), QStringLiteral("A"));
    cmbtipo->set_value(QStringLiteral("P"));
    optorden = new ui::opts(this, Qt::Horizontal);
    optorden->setObjectName(QStringLiteral("optorden"));
    optorden->agregar_opcion(QStringLiteral("Id. Persona"));
    optorden->agregar_opcion(QStringLiteral("Apellidos y Nombres"));
    optorden->agregar_opcion(QStringLiteral("Puesto "));
    optorden->set_value(1);
    pgfcuadros = new ui::pf_gen(this);
    pgfcuadros->setObjectName(QStringLiteral("pgfcuadros"));
    while (pgfcuadros->count() > 0) pgfcuadros->removeTab(0);
    grdsocios = grid(this, "grdsocios");
    grdinquilinos = grid(this, "grdinquilinos");
    // The order of the tabs matters: generar_excel takes index 0 to be the members and anything
    // else the tenants.
    pgfcuadros->addTab(grdsocios, QStringLiteral("Socios"));
    pgfcuadros->addTab(grdinquilinos, QStringLiteral("Inquilinos"));
    btnexcel = boton(this, QStringLiteral("&Generar Excel"), "btnexcel");
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodo"), this), 0, 0);
    g->addWidget(cmbperiodo, 0, 1);
    g->addWidget(cmbtipo, 0, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Ordenar"), this), 1, 0);
    g->addWidget(optorden, 1, 1, 1, 2);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnexcel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(pgfcuadros);
    v->addLayout(abajo);
    resize(1100, 560);
    // The signals are connected last, after the starting values are set and both grids exist, so
    // the setup above does not start a query. From here on a change of period, type or order
    // reloads both boards.
    connect(cmbperiodo, &ui::cmb::click, this, &cdr_socio_periodo::refrescar);
    connect(cmbtipo, &ui::cmb::click, this, &cdr_socio_periodo::refrescar);
    connect(optorden, &ui::opts::cambio, this, [this](int) { refrescar(); });
    connect(btnexcel, &QPushButton::clicked, this, &cdr_socio_periodo::generar_excel);
}

// Loads both boards for the chosen period. The members come first; if their query fails, the
// tenants are not read and both grids stay empty. If only the second fails, the members remain on
// screen.
void cdr_socio_periodo::refrescar() {
    const QString per = cmbperiodo->value();
    // With no period chosen the grids are left exactly as they are.
    if (per.isEmpty()) return;
    // These lists fix the column order of the grids, so the headings and the ranges given to
    // montos below depend on them. In the first, the amounts run from mantenimiento at 3 to multas
    // at 10; in the second, from alquiler at 3 to alqmesas at 6. A new field means changing all
    // three places.
    static const QStringList socio = {"id_socio",   "apenom",    "desc_puesto", "mantenimiento", "aprotacion", "asistencia",
                                      "cons_elect", "cons_agua", "cable",       "alqmesas",      "multas"};
    static const QStringList inquilino = {"id_socio",   "apenom",    "desc_puesto", "alquiler",
                                          "cons_elect", "cons_agua", "alqmesas"};
    // The grids are emptied before the queries so that a failed read cannot leave another period's
    // rows under the new choice.
    grdsocios->set_cursor(Cursor(QStringLiteral("qSocios")));
    grdinquilinos->set_cursor(Cursor(QStringLiteral("qInquilinos")));
    const bool acumulado = cmbtipo->value() == QLatin1String("A");
    const datos::Caja caja;
    auto s = acumulado ? caja.cuadro_periodo_socio_acum(per) : caja.cuadro_periodo_socio(per);
    if (!s) return;
    Cursor cs = s->proyectar(socio);
    // Sorting is done before the cursor goes to the grid. The export reads the grid's cursor, so
    // the workbook comes out in the same order.
    ordenar_cuadro(cs, optorden->value());
    grdsocios->set_cursor(std::move(cs));
    grdsocios->set_encabezados({"Id. Persona", "Apellidos y Nombres", "Puesto", "Manten.", "Aportación", "Asistencia",
                                "Cons. Eléctrico", "Cons. Agua", "Cable", "Alquiler Mesas", "Multas"});
    montos(grdsocios, 3, 10);
    auto i = acumulado ? caja.cuadro_periodo_inquilino_acum(per) : caja.cuadro_periodo_inquilino(per);
    if (!i) return;
    Cursor ci = i->proyectar(inquilino);
    ordenar_cuadro(ci, optorden->value());
    grdinquilinos->set_cursor(std::move(ci));
    grdinquilinos->set_encabezados({"Id. Persona", "Apellidos y Nombres", "Puesto", "Alquiler", "Cons. Elect.",
                                    "Cons. Agua", "Alquiler Mesas"});
    montos(grdinquilinos, 3, 6);
}

// Exports the visible tab alone, from the rows already in its grid and without a new query. The
// tab decides the template, the grid and the layout that escribir_cuadro_periodo is told to use,
// so the three must change together.
void cdr_socio_periodo::generar_excel() {
    const QString per = cmbperiodo->value();
    // Before a period is chosen the boards hold nothing to export.
    if (per.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione el Periodo a exportar"));
        return;
    }
    const bool socios = pgfcuadros->currentIndex() == 0;
    auto copia = abrir_copia(socios ? QStringLiteral("cdr_per_socio.xlsx") : QStringLiteral("cdr_per_inquilino.xlsx"),
                             QStringLiteral("CS"));
    if (!copia) return;
    const Cursor& filas = (socios ? grdsocios : grdinquilinos)->cursor();
    if (!guardar(*copia, escribir_cuadro_periodo(*copia->libro, filas, per, cmbperiodo->texto_mostrado(), socios))) return;
    shell::abrir_archivo(copia->ruta);
    zv::mensajes().aviso(QStringLiteral("Hoja de Excel Generada"));
}

// ---------------------------------------------------------------- frm_hist_deudas

frm_hist_deudas::frm_hist_deudas(QWidget* padre) : form_base(padre) {
    setWindowTitle(QStringLiteral("Deudas a Periodo"));
    cmbperiodo = new members::cmbperiodo(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    btnexcel = boton(this, QStringLiteral("Genera Excel"), "btnexcel");
    auto* g = new QGridLayout(this);
    g->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), this), 0, 0);
    g->addWidget(cmbperiodo, 0, 1);
    g->addWidget(btnexcel, 1, 1, Qt::AlignRight);
    resize(380, 110);
    connect(btnexcel, &QPushButton::clicked, this, &frm_hist_deudas::generar_excel);
}

void frm_hist_deudas::generar_excel() {
    const QString per = cmbperiodo->value();
    if (per.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione el Periodo"));
        return;
    }
    nota(QStringLiteral("Generando Archivo en Excel"));
    const auto filas = datos::Contabilidad().reporte_deudas_a_periodo(per);
    if (!filas) return;
    auto copia = abrir_copia(QStringLiteral("PlDeudaxPer.xlsx"), QStringLiteral("MvCj"));
    if (!copia) return;
    // The order here is the order of sheet columns 1 to 6, and the limit of the inner loop must
    // match it. Rows start at 5, below the period's name in row 2.
    static const char* const campos[] = {"socio", "apenom", "id_concepto", "desc_concepto", "saldo", "id_periodo"};
    bool ok = copia->libro->escribir(2, 2, zv::Valor(cmbperiodo->texto_mostrado()));
    for (int r = 0; ok && r < filas->num_filas(); ++r)
        for (int k = 0; ok && k < 6; ++k) ok = copia->libro->escribir(5 + r, 1 + k, filas->valor(r, QString::fromLatin1(campos[k])));
    if (!guardar(*copia, ok)) return;
    nota(QString(), 1);
    zv::mensajes().aviso(QStringLiteral("Excel Generado"));
    shell::abrir_archivo(copia->ruta);
    // Reached only after a successful save; the earlier returns leave the form open.
    cerrar();
}

// ---------------------------------------------------------------- frm_analitico_deudas

frm_analitico_deudas::frm_analitico_deudas(QWidget* padre) : form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Analitico de Deudas"));
    cntperiodo = new members::cntperiodo(this);
    btngenerar = boton(this, QStringLiteral("Grenerar"), "btngenerar");
    auto* g = new QGridLayout(this);
    g->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodo"), this), 0, 0);
    g->addWidget(cntperiodo, 0, 1);
    g->addWidget(btngenerar, 1, 1, Qt::AlignRight);
    connect(btngenerar, &QPushButton::clicked, this, &frm_analitico_deudas::generar);
}

void frm_analitico_deudas::generar() {
    auto& msg = zv::mensajes();
    // Month and year are checked separately so that the message names what is lacking, and
    // id_periodo is used only once both are chosen.
    if (cntperiodo->CmbMes->value().isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione Mes del Periodo"));
        return;
    }
    if (cntperiodo->CmbAnio->value().isEmpty()) {
        msg.aviso(QStringLiteral("Sleccione Año del Periodo"));
        return;
    }
    const auto filas = datos::Contabilidad().deudas_al_periodo(cntperiodo->id_periodo);
    if (!filas) return;
    auto copia = abrir_copia(QStringLiteral("PlAnalDeuda.xlsx"), QStringLiteral("MvCj"));
    if (!copia) return;
    // Entry k goes to column 1 + k and line r to row 7 + r, so the balance of the third line lands
    // in row 9, column 8. The limit of 8 in the loop must match this list.
    static const char* const campos[] = {"id_persona", "apenom", "id_concepto", "concepto",
                                         "id_puesto",  "puesto", "nom_periodo", "saldo"};
    // Builds the heading from the texts shown in the two combos, for example "Marzo" and "2024"
    // into "Marzo - 2024".
    bool ok = copia->libro->escribir(4, 2,
                                     zv::Valor(cntperiodo->CmbMes->texto_mostrado().trimmed() + QStringLiteral(" - ") +
                                               cntperiodo->CmbAnio->texto_mostrado().trimmed()));
    for (int r = 0; ok && r < filas->num_filas(); ++r)
        for (int k = 0; ok && k < 8; ++k) ok = copia->libro->escribir(7 + r, 1 + k, filas->valor(r, QString::fromLatin1(campos[k])));
    if (!guardar(*copia, ok)) return;
    msg.aviso(QStringLiteral("Excel Generado"));
    shell::abrir_archivo(copia->ruta);
}

// ---------------------------------------------------------------- frm_rptdeudas_al_periodo

frm_rptdeudas_al_periodo::frm_rptdeudas_al_periodo(QWidget* padre) : form_base(padre) {
    setWindowTitle(QStringLiteral("Reportes de Deudas"));
    cntperiodo = new members::cntperiodo(this);
    grddeudas = grid(this, "grddeudas");
    btnmostrar = boton(this, QStringLiteral("&Mostrar"), "btnmostrar");
    btndetallado = boton(this, QStringLiteral("Imprimir &Detallado"), "btndetallado");
    btnconsolidado = boton(this, QStringLiteral("Imprimir &Consolidado"), "btnconsolidado");
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Deudas Al:"), this));
    arriba->addWidget(cntperiodo);
    arriba->addWidget(btnmostrar);
    arriba->addStretch();
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btndetallado);
    abajo->addWidget(btnconsolidado);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grddeudas);
    v->addLayout(abajo);
    resize(1270, 540);
    // An empty cursor is run through filas_consolidadas so that the grid has its columns before
    // the first query. The headings, decimals and widths set next need those columns.
    grddeudas->set_cursor(filas_consolidadas(Cursor()));
    grddeudas->set_encabezados({"Id. Persona", "Apellidios y Nombres", "Mantenim.", "Aportac.", "Asist. Social",
                                "Cons. Elect.", "Cons. Agua", "Conex. Cable", "Alquiler Mesas", "SubTotal", "Multas",
                                "Total"});
    // This board takes its number of decimals from the parameter set01 instead of the usual two.
    montos(grddeudas, 2, 11, static_cast<int>(parametros().numero(QStringLiteral("set01")).a_entero()));
    anchos_tablero();
    connect(btnmostrar, &QPushButton::clicked, this, [this] { mostrar(); });
    connect(btndetallado, &QPushButton::clicked, this, &frm_rptdeudas_al_periodo::imprimir_detallado);
    connect(btnconsolidado, &QPushButton::clicked, this, &frm_rptdeudas_al_periodo::imprimir_consolidado);
}

// One width for each of the twelve headings. mostrar applies them again after it replaces the
// rows.
void frm_rptdeudas_al_periodo::anchos_tablero() {
    grddeudas->set_anchos({78, 240, 80, 76, 96, 88, 84, 96, 106, 84, 76, 84});
}

// Reloads the board for the chosen period and tells the print methods whether they may go on. A
// period without debts still returns true, with an empty board; false means that no full period
// was chosen or that the query failed.
bool frm_rptdeudas_al_periodo::mostrar() {
    // Clearing comes before the checks, so after a false result the board is empty and does not
    // show an earlier period.
    grddeudas->modelo().modificar([](Cursor& c) { c.vaciar(); });
    const QString per = cntperiodo->id_periodo;
    // A complete id has four digits of year and two of month, as in "202403"; another length means
    // the choice is not finished.
    if (per.size() != 6) {
        zv::mensajes().aviso(QStringLiteral("Seleccione Periodo a Mostrar"));
        return false;
    }
    const auto deudas = datos::Caja().deudas_pendientes_x_periodo(per);
    if (!deudas) return false;
    const Cursor filas = filas_consolidadas(*deudas);
    // Headings and decimals are not set again here. They date from the constructor, so
    // filas_consolidadas must give the same columns for real rows as for an empty cursor.
    grddeudas->modelo().modificar([&](Cursor& c) { c = filas; });
    anchos_tablero();
    if (!filas.vacio()) grddeudas->set_fila_actual(0);
    return true;
}

// Runs mostrar first because the period may have changed since the board was last loaded. That way
// the rows and the title in pconsol belong to the same period.
void frm_rptdeudas_al_periodo::imprimir_consolidado() {
    if (!mostrar()) return;
    reportes::Globales g;
    g.set(QStringLiteral("pconsol"), zv::Valor(titulo_consolidado(cntperiodo->id_periodo)));
    reportes::vista_previa(QStringLiteral("RptDeudas"), grddeudas->cursor(), g);
}

// Its lines come from a query of their own, but mostrar still runs first: it checks the period and
// brings the board to it. If it returns false, no preview opens.
void frm_rptdeudas_al_periodo::imprimir_detallado() {
    if (!mostrar()) return;
    reportes::Globales g;
    g.set(QStringLiteral("pconsol"), zv::Valor(titulo_consolidado(cntperiodo->id_periodo)));
    const auto lineas = datos::Caja().detalle_deuda_socios_al_periodo(cntperiodo->id_periodo);
    if (!lineas) return;
    reportes::vista_previa(QStringLiteral("RptDeudasdet"), filas_detalladas(*lineas, parametros()), g);
}

// ---------------------------------------------------------------- frm_deudas_conceptos

frm_deudas_conceptos::frm_deudas_conceptos(QWidget* padre) : form_base(padre) {
    setWindowTitle(QStringLiteral("Reporte Deudas"));
    btnexcel = boton(this, QStringLiteral("Generar Excel"), "btnexcel");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new ui::etiqueta(QStringLiteral("Generar Deudas por Concepto"), this));
    v->addWidget(btnexcel, 0, Qt::AlignRight);
    connect(btnexcel, &QPushButton::clicked, this, &frm_deudas_conceptos::generar_excel);
}

// Needs both the debts and the catalogue of concepts, since cruce_conceptos combines the two. All
// reading and crossing is done before the template is copied, so a failed query leaves no new file
// behind.
void frm_deudas_conceptos::generar_excel() {
    const auto lineas = datos::Contabilidad().deudas_totales();
    if (!lineas) return;
    const auto catalogo = datos::Caja().concepto_listado();
    if (!catalogo) return;
    const CruceConceptos cruce = cruce_conceptos(*lineas, *catalogo);
    auto copia = abrir_copia(QStringLiteral("DeuConcp.xlsx"), QStringLiteral("MvCj"));
    if (!copia) return;
    if (!guardar(*copia, escribir_cruce(*copia->libro, cruce))) return;
    shell::abrir_archivo(copia->ruta);
    // The one box of these screens under the program's own title.
    const QString titulo = QCoreApplication::applicationName();
    zv::mensajes().aviso(QStringLiteral("Procesado"), titulo.isEmpty() ? QStringLiteral("zentavo") : titulo);
}

// ---------------------------------------------------------------- frm_rptdeudas

frm_rptdeudas::frm_rptdeudas(QWidget* padre) : form_base(padre) {
    setWindowTitle(QStringLiteral("Reporte de Deudas Pendientes"));
    grdpersonas = grid(this, "grdpersonas");
    grdlineas = grid(this, "grdlineas");
    txttotal = new ui::txtnumdec(2, this);
    txttotal->setObjectName(QStringLiteral("txttotal"));
    txttotal->setReadOnly(true);
    btnexcel = boton(this, QStringLiteral("&Excel"), "btnexcel");
    auto* h = new QHBoxLayout;
    h->addWidget(grdpersonas, 2);
    h->addWidget(grdlineas, 3);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(btnexcel);
    abajo->addStretch();
    abajo->addWidget(new ui::etiqueta(QStringLiteral("Total de Deuda"), this));
    abajo->addWidget(txttotal);
    auto* v = new QVBoxLayout(this);
    v->addLayout(h);
    v->addLayout(abajo);
    resize(1100, 520);
    al_elegir(grdpersonas, [this](int f) { mostrar_persona(f); });
    connect(btnexcel, &QPushButton::clicked, this, &frm_rptdeudas::generar_excel);
}

// Reads the debts once; the later clicks and the export work on deudas_. It must be set before
// mostrar_persona is called, which does nothing without it.
bool frm_rptdeudas::init(const ui::Argumentos&) {
    auto lineas = datos::Contabilidad().deudas_totales();
    if (!lineas) return false;
    deudas_ = std::make_unique<DeudasPersona>(std::move(*lineas));
    grdpersonas->set_cursor(deudas_->personas());
    grdpersonas->set_encabezados({QStringLiteral("Id. Persona"), QStringLiteral("Apellidos y Nombres")});
    mostrar_persona(deudas_->personas().vacio() ? -1 : 0);
    return true;
}

// Shows one person's lines and their total. A row of -1 leaves the selection alone and is passed
// on to lineas.
void frm_rptdeudas::mostrar_persona(int fila) {
    if (!deudas_) return;
    if (fila >= 0) grdpersonas->set_fila_actual(fila);
    const Cursor l = deudas_->lineas(fila);
    Cursor c = l.proyectar({QStringLiteral("id_concepto"), QStringLiteral("desc_concepto"), QStringLiteral("fecemision"),
                            QStringLiteral("per_asignado"), QStringLiteral("saldo"), QStringLiteral("user_registra")});
    // The total is summed from the same lines that fill the grid, so the two agree.
    txttotal->set_valor(l.sumar(QStringLiteral("saldo")));
    grdlineas->set_cursor(std::move(c));
    grdlineas->set_encabezados({QStringLiteral("Id. Concepto"), QStringLiteral("Descripción del Concepto"),
                                QStringLiteral("Fec. Emision"), QStringLiteral("Periodo"), QStringLiteral("Saldo"),
                                QStringLiteral("Usuario Reg.")});
    // Column 4 is saldo, the only amount in the projection above; moving that field means changing
    // this index.
    montos(grdlineas, 4, 4);
}

void frm_rptdeudas::generar_excel() {
    if (!deudas_) return;
    auto copia = abrir_copia(QStringLiteral("RptDeudas.xlsx"), QStringLiteral("MvCj"));
    if (!copia) return;
    // As each index arrives, the callback announces the person and shows their lines, so the grids
    // change while the book is being written.
    const bool ok = deudas_->escribir(*copia->libro, [&](int p) {
        nota(QStringLiteral("GENERADO REPORTE DE: ") + deudas_->personas().valor(p, 1).texto().trimmed());
        mostrar_persona(p);
    });
    if (!guardar(*copia, ok)) return;
    nota(QStringLiteral("ARCHIVO DE EXCEL GENEADO"), 1);
    shell::abrir_archivo(copia->ruta);
}

}  // namespace reports
