/*
 * Shows issued documents in several list windows and runs actions on the selected row, such as
 * attachments, printing, cancellation, searches and electronic file generation. The id_documento
 * column, hidden in the grids, ties it together: actions pass that id to other screens, searches
 * return one through retorno, and ubicar_documento moves the grid to it. The lists that reload
 * remember the selected id first and look it up again in the new rows. Cancellation happens in a
 * separate screen, and the list is read again only when that screen answers 1. The last class just
 * loads a list and keeps it.
 */
#include "vouchers/frm_listas_documentos.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProcess>
#include <QSettings>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "einvoice/facturacion.h"
#include "metering/operaciones.h"
#include "mesa_comun.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace vouchers {

namespace {

using mesa::aviso;
using mesa::texto;

// Reads the flag from the session user. Without a user the answer is no.
bool puede_anular() {
    const auto& u = zv::ctx().ouser;
    return u && u->get(QStringLiteral("cja03")).entero() != 0;
}

// Id of the current row, or an empty string when no row is current. Callers test for the empty
// string before they open a screen, so a click on an empty list does nothing. The grid's cursor
// must have an id_documento column.
QString fila_id(const ui::grddatos* g) {
    const int f = g->fila_actual();
    return f < 0 ? QString() : texto(g->cursor(), f, "id_documento");
}

// Used for two styles of button: with a text beside the icon, or icon only, where the text is
// empty and the wording goes into the tooltip. The icon comes from the parent's style, so padre
// cannot be null.
ui::btn* boton(QWidget* padre, const char* nombre, const QString& texto, QStyle::StandardPixmap icono, const QString& consejo = {}) {
    auto* b = new ui::btn(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setIcon(padre->style()->standardIcon(icono));
    if (!consejo.isEmpty()) b->setToolTip(consejo);
    return b;
}

// Whole rows and one at a time, because the actions work on a single current document. The object
// name is a default that a caller may replace.
ui::grddatos* grilla(QWidget* padre) {
    auto* g = new ui::grddatos(padre);
    g->setObjectName(QStringLiteral("grddocumentos"));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// Every cell in its row's colour.
class DelegadoKind : public QStyledItemDelegate {
public:
    explicit DelegadoKind(ui::grddatos* g) : QStyledItemDelegate(g), g_(g) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        // The base call goes first because it fills the option, palette included; a colour set
        // before it could be overwritten.
        QStyledItemDelegate::initStyleOption(o, i);
        o->palette.setColor(QPalette::Text, frm_documetos_emitidos::color_fila(g_->cursor(), i.row()));
    }

private:
    ui::grddatos* g_;
};

// The control lists' cancellation: the right, the state, the question, then the earlier
// cancellation screen; true when it cancelled.
bool anular_desde_lista(const ui::grddatos* g, bool anulado) {
    if (g->fila_actual() < 0) return false;
    if (!puede_anular()) {
        aviso(QStringLiteral("No tiene permiso para esta operación"));
        return false;
    }
    if (anulado) {
        aviso(QStringLiteral("Este documento ya esta anulado"));
        return false;
    }
    if (!zv::mensajes().preguntar(QStringLiteral("Seguro de anular documento"))) return false;
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_anular_documento"), {zv::Valor(fila_id(g))});
    // Only a numeric 1 counts as done. Whatever else the screen returns, for instance after being
    // closed, leaves the list as it is.
    return r.es_numero() && r.entero() == 1;
}

void buscar_en_lista(ui::grddatos* g, const QString& pantalla);

}  // namespace

namespace {

// The search screen is given by name and has to return a document id. False, the "X" that a search
// window starts with, and blank text all mean that nothing was chosen, and the grid keeps its row.
void buscar_en_lista(ui::grddatos* g, const QString& pantalla) {
    const zv::Valor r = ui::abrir_pantalla(pantalla);
    if (ui::es_falso(r) || ui::es_x(r) || r.texto().trimmed().isEmpty()) return;
    ubicar_documento(g, r.texto().trimmed());
}

}  // namespace

// Searches the rows the grid holds and not the database. In a list filtered by fund, a document of
// another fund is therefore reported as not registered.
bool ubicar_documento(ui::grddatos* grid, const QString& id_documento) {
    const int f = grid->cursor().localizar(QStringLiteral("id_documento"), zv::Valor(id_documento));
    if (f < 0) {
        aviso(QStringLiteral("Documento no registrado"));
        return false;
    }
    grid->set_fila_actual(f);
    grid->viewport()->update();
    return true;
}

// ---------------------------------------------------------------- frm_control_doc_emitidos

frm_control_doc_emitidos::frm_control_doc_emitidos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Control de Documentos Emitidos"));
    grddocumentos = grilla(this);
    btnadjuntos = boton(this, "btnadjuntos", QStringLiteral("Archivos Adjuntos"), QStyle::SP_DirOpenIcon);
    btnimprimir = boton(this, "btnimprimir", QStringLiteral("Imprimir Documento"), QStyle::SP_FileIcon);
    btnanular = boton(this, "btnanular", QStringLiteral("Anular Documento"), QStyle::SP_TrashIcon);
    btnbuscar = boton(this, "btnbuscar", QStringLiteral("Buscar por Documento"), QStyle::SP_FileDialogContentsView);
    btnfiltro = boton(this, "btnfiltro", QStringLiteral("Filtro Compuesto"), QStyle::SP_FileDialogDetailedView);
    btnseleccionado = boton(this, "btnseleccionado", QStringLiteral("Seleccionado"), QStyle::SP_ArrowRight);
    btnpendientes = boton(this, "btnpendientes", QStringLiteral("Todos Pendientes"), QStyle::SP_MediaSeekForward);
    btngestor = boton(this, "btngestor", QStringLiteral("Gestor Sunat"), QStyle::SP_ComputerIcon);
    btnreporte = boton(this, "btnreporte", QStringLiteral("Imprimir Reporte"), QStyle::SP_FileDialogListView);
    btnasiento = boton(this, "btnasiento", QStringLiteral("Ver Asiento"), QStyle::SP_FileDialogInfoView);

    connect(btnadjuntos, &QPushButton::clicked, this, &frm_control_doc_emitidos::adjuntos);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_control_doc_emitidos::imprimir);
    connect(btnanular, &QPushButton::clicked, this, &frm_control_doc_emitidos::anular);
    // Both search buttons take the same path; only the screen that supplies the id differs.
    connect(btnbuscar, &QPushButton::clicked, this, [this] { buscar(QStringLiteral("frm_buscar_x_documento")); });
    connect(btnfiltro, &QPushButton::clicked, this, [this] { buscar(QStringLiteral("frm_buscar_documento")); });
    connect(btnseleccionado, &QPushButton::clicked, this, &frm_control_doc_emitidos::seleccionado);
    connect(btnpendientes, &QPushButton::clicked, this, &frm_control_doc_emitidos::pendientes);
    connect(btngestor, &QPushButton::clicked, this, &frm_control_doc_emitidos::gestor);
    connect(btnreporte, &QPushButton::clicked, this, [] { ui::abrir_pantalla(QStringLiteral("frm_resumen_documento")); });
    // The id is taken at the moment of the click, so the entry shown belongs to the row selected
    // then.
    connect(btnasiento, &QPushButton::clicked, this, [this] {
        if (const QString id = actual(); !id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_asiento_documento"), {zv::Valor(id)});
    });

    // Builds one titled box of buttons; the order in the list is the order from top to bottom.
    const auto grupo = [this](const char* titulo, std::initializer_list<ui::btn*> botones) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        auto* v = new QVBoxLayout(g);
        for (ui::btn* b : botones) v->addWidget(b);
        return g;
    };
    auto* lado = new QVBoxLayout;
    lado->addWidget(grupo("Opciones Basicas", {btnadjuntos, btnimprimir, btnanular}));
    lado->addWidget(grupo("Busqueda", {btnbuscar, btnfiltro}));
    lado->addWidget(grupo("Generación Files", {btnseleccionado, btnpendientes, btngestor}));
    lado->addWidget(grupo("Contabilidad", {btnreporte, btnasiento}));
    lado->addStretch();
    auto* h = new QHBoxLayout(this);
    h->addWidget(grddocumentos, 1);
    h->addLayout(lado);
    resize(1100, 560);
}

bool frm_control_doc_emitidos::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// Reloads the list and keeps the user's place. It runs on opening and again after a cancellation
// or a file generation, so that the state columns show the new values.
void frm_control_doc_emitidos::cargar() {
    // Positions count here: 5 is the amount, 6 and 7 are drawn as checks, and the first nine have
    // headings. The names from index 9 on are hidden but stay readable by name, as pendientes does
    // with facelect.
    static const QStringList kColumnas = {"documento", "serie",   "correlativo", "fec_emision", "razsocial",
                                          "total",     "estado",  "envio_sunat", "adjuntos",    "cod_sunat",
                                          "facelect",  "fecgen",  "id_documento"};
    // Must be read before set_cursor replaces the rows it comes from.
    const QString antes = actual();
    const auto l = datos::DocEmitir().lista_docemitidos();
    // A failed query gives an empty table with the same columns, so the settings by index and the
    // searches by name below still find them.
    grddocumentos->set_cursor(l ? l->proyectar(kColumnas) : mesa::tabla(QStringLiteral("qDocumentos"), kColumnas));
    grddocumentos->set_encabezados({QStringLiteral("Documento Emitido"), QStringLiteral("Serie"), QStringLiteral("Correlativo"),
                                    QStringLiteral("Fecha de Emisión"), QStringLiteral("Razón Social | Nombres y Apellidos"),
                                    QStringLiteral("Monto"), QStringLiteral("Act."), QStringLiteral("G.F."), QStringLiteral("Files")});
    grddocumentos->modelo().set_decimales(5, 2);
    grddocumentos->modelo().set_columna_check(6);
    grddocumentos->modelo().set_columna_check(7);
    for (int c = 9; c < kColumnas.size(); ++c) grddocumentos->setColumnHidden(c, true);
    const int f = grddocumentos->cursor().localizar(QStringLiteral("id_documento"), zv::Valor(antes));
    // The same document if it is still listed, otherwise the first row, or -1 when the list is
    // empty.
    grddocumentos->set_fila_actual(f >= 0 ? f : (grddocumentos->cursor().vacio() ? -1 : 0));
}

QString frm_control_doc_emitidos::actual() const { return fila_id(grddocumentos); }

void frm_control_doc_emitidos::adjuntos() {
    if (const QString id = actual(); !id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_archivos_x_documento"), {zv::Valor(id)});
}

void frm_control_doc_emitidos::imprimir() {
    if (const QString id = actual(); !id.isEmpty()) ui::ejecutar_programa(QStringLiteral("genera_docemitido"), {zv::Valor(id)});
}

void frm_control_doc_emitidos::anular() {
    const int f = grddocumentos->fila_actual();
    // In this list an estado of 0 means cancelled. With no current row the flag is false, and
    // anular_desde_lista stops at its own row check.
    if (anular_desde_lista(grddocumentos, f >= 0 && grddocumentos->cursor().valor(f, QStringLiteral("estado")).entero() == 0)) cargar();
}

void frm_control_doc_emitidos::buscar(const QString& pantalla) { buscar_en_lista(grddocumentos, pantalla); }

// The id is taken before the reload, and the reload comes before the message, so the user reads
// the result with the updated list behind it.
void frm_control_doc_emitidos::seleccionado() {
    const bool hecho = datos::Facturacion().generar_documento_electronico(actual());
    cargar();
    aviso(hecho ? QStringLiteral("Se genero los archivos de facturación electrónica se generarón satasifactoriamente")
                : QStringLiteral("No se generarón los archivos de facturación electrónica"));
}

// Goes through the loaded rows and generates files for those that are electronic documents
// (facelect 1) and not yet flagged (envio_sunat 0). A row with 1 and 1, or with 0 and 0, is passed
// over.
void frm_control_doc_emitidos::pendientes() {
    if (!zv::mensajes().preguntar(QStringLiteral("Se va han generar todos los pendientes,¿Seguro de continuar?"))) return;
    // A copy and not a reference, so the loop keeps its rows whatever happens to the grid during
    // the run.
    const zv::Cursor l = grddocumentos->cursor();
    const datos::Facturacion fac;
    for (int f = 0; f < l.num_filas(); ++f)
        if (l.valor(f, QStringLiteral("facelect")).entero() == 1 && l.valor(f, QStringLiteral("envio_sunat")).entero() == 0)
            fac.generar_documento_electronico(texto(l, f, "id_documento"));
    // One reload after the whole run, not one per document.
    cargar();
    aviso(QStringLiteral("Archivos Generados"));
}

void frm_control_doc_emitidos::gestor() {
    // The tray is an outside program of the offline issuer's folder; this platform runs its batch
    // file through the installation's launcher, never through a shell.
    const QSettings ini(zv::ruta_programa(QStringLiteral("Soporte/efactura.ini")), QSettings::IniFormat);
    // A missing file or key gives an empty string, which is refused below before anything is
    // started.
    const QString lanzador = ini.value(QStringLiteral("facturador/lanzador")).toString().trimmed();
    const auto& p = zv::ctx().oparametros;
    const QString carpeta = einvoice::carpeta_parametro(p ? p->texto(QStringLiteral("fac10")) : QString());
    // The name is appended without a separator, so carpeta has to end with one.
    const QString bandeja = carpeta + QStringLiteral("abrirBandeja.bat");
    if (lanzador.isEmpty()) return aviso(QStringLiteral("No se ha configurado el programa que abre la bandeja del facturador"));
    // The empty folder is tested on its own: the bare file name would otherwise be looked for in
    // the current working directory.
    if (carpeta.isEmpty() || !QFileInfo(bandeja).isFile()) return aviso(QStringLiteral("No existe el archivo ") + bandeja);
    // execute waits for the launcher to end, so this window does not respond until then. The path
    // travels as a separate argument and needs no quoting, even with spaces in the folder name.
    QProcess::execute(lanzador, {bandeja});
}

// ---------------------------------------------------------------- frm_documetos_emitidos

frm_documetos_emitidos::frm_documetos_emitidos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Control de Documentos Emitidos"));
    grddocumentos = grilla(this);
    // The row colour comes from this delegate and needs tipo_documento in the cursor, which is why
    // cargar keeps that column even in its empty table.
    grddocumentos->setItemDelegate(new DelegadoKind(grddocumentos));
    btnadjuntos = boton(this, "btnadjuntos", QString(), QStyle::SP_DirOpenIcon, QStringLiteral("Archivos Adjuntos"));
    btnimprimir = boton(this, "btnimprimir", QString(), QStyle::SP_FileIcon, QStringLiteral("Imprimir Documento"));
    btnanular = boton(this, "btnanular", QString(), QStyle::SP_TrashIcon, QStringLiteral("Anular Documento"));
    btnbuscar = boton(this, "btnbuscar", QString(), QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar por Documento"));
    btnfiltro = boton(this, "btnfiltro", QString(), QStyle::SP_FileDialogDetailedView, QStringLiteral("Filtro Compuesto"));
    connect(btnadjuntos, &QPushButton::clicked, this, [this] {
        if (const QString id = actual(); !id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_archivos_x_documento"), {zv::Valor(id)});
    });
    connect(btnimprimir, &QPushButton::clicked, this, [this] {
        if (const QString id = actual(); !id.isEmpty()) ui::ejecutar_programa(QStringLiteral("genera_docemitido"), {zv::Valor(id)});
    });
    connect(btnanular, &QPushButton::clicked, this, &frm_documetos_emitidos::anular);
    // This window uses a different screen for the search by document than the control list above;
    // the returned id is handled the same way.
    connect(btnbuscar, &QPushButton::clicked, this, [this] { buscar(QStringLiteral("frmbusardocs")); });
    connect(btnfiltro, &QPushButton::clicked, this, [this] { buscar(QStringLiteral("frm_buscar_documento")); });
    auto* pie = new QHBoxLayout;
    for (ui::btn* b : {btnadjuntos, btnimprimir, btnanular, btnbuscar, btnfiltro}) pie->addWidget(b);
    pie->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(grddocumentos, 1);
    v->addLayout(pie);
    resize(1100, 560);
}

QColor frm_documetos_emitidos::color_fila(const zv::Cursor& c, int fila) {
    const QString kind = texto(c, fila, "tipo_documento");
    if (kind == QLatin1String("N")) return QColor(Qt::darkGreen);
    if (kind == QLatin1String("I")) return QColor(Qt::blue);
    return QColor(Qt::red);
}

bool frm_documetos_emitidos::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// Unlike the control list, this one keeps whatever columns the query returns: the known ones go
// first in a fixed order, the rest follow hidden.
void frm_documetos_emitidos::cargar() {
    static const QStringList kPrimeras = {"documento", "sernum", "fec_emision", "razsocial", "condicion",
                                          "total",     "topera", "desc_estado", "marca"};
    const QString antes = actual();
    zv::Cursor l = datos::DocEmitir().lista_docemitidos().value_or(zv::Cursor());
    // Tests for the column and not for rows, because a failed query leaves a cursor without
    // columns, while a valid but empty result still has them. The three names added to the visible
    // ones serve the tick mark, the row colour and the row's id.
    if (!l.tiene_columna(QStringLiteral("id_documento"))) l = mesa::tabla(QStringLiteral("qDocumentos"), kPrimeras + QStringList{"adjuntos", "tipo_documento", "id_documento"});
    // The attachment count shows as a tick mark, or nothing when there is none.
    const int marca = l.agregar_columna({QStringLiteral("marca")});
    for (int f = 0; f < l.num_filas(); ++f)
        l.set_valor(f, marca, zv::Valor(l.valor(f, QStringLiteral("adjuntos")).numero().es_cero() ? QString() : QStringLiteral("✓")));
    // The headings and the decimals rely on fixed positions, so the nine visible names lead.
    // Columns not among them are appended once each and start at index 9, where hiding begins; an
    // extra column in the query cannot shift the visible ones.
    QStringList orden = kPrimeras;
    for (const zv::Columna& c : l.columnas())
        if (!orden.contains(c.nombre)) orden << c.nombre;
    grddocumentos->set_cursor(l.proyectar(orden));
    grddocumentos->set_encabezados({QStringLiteral("Documento Emitido"), QStringLiteral("Serie|Numero"), QStringLiteral("Fecha de Emisión"),
                                    QStringLiteral("Razón Social"), QStringLiteral("Condición"), QStringLiteral("Total"),
                                    QStringLiteral("Tipo de Operación"), QStringLiteral("Estado"), QString()});
    grddocumentos->modelo().set_decimales(5, 2);
    for (int c = kPrimeras.size(); c < orden.size(); ++c) grddocumentos->setColumnHidden(c, true);
    const int f = grddocumentos->cursor().localizar(QStringLiteral("id_documento"), zv::Valor(antes));
    grddocumentos->set_fila_actual(f >= 0 ? f : (grddocumentos->cursor().vacio() ? -1 : 0));
}

QString frm_documetos_emitidos::actual() const { return fila_id(grddocumentos); }

void frm_documetos_emitidos::anular() {
    const int f = grddocumentos->fila_actual();
    // This list carries the state as text, compared exactly, capitals included.
    if (anular_desde_lista(grddocumentos, f >= 0 && texto(grddocumentos->cursor(), f, "desc_estado") == QLatin1String("ANULADO"))) cargar();
}

void frm_documetos_emitidos::buscar(const QString& pantalla) { buscar_en_lista(grddocumentos, pantalla); }

// ---------------------------------------------------------------- frm_buscar_documento

frm_buscar_documento::frm_buscar_documento(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Buscar Documentos Emitidos"));
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    cmboperacion = new ui::cmb(this);
    cmboperacion->setObjectName(QStringLiteral("cmboperacion"));
    // The stored value equals the label because mostrar compares it directly with the topera text
    // of each row.
    cmboperacion->agregar(QStringLiteral("INGRESO"), QStringLiteral("INGRESO"));
    cmboperacion->agregar(QStringLiteral("EGRESO"), QStringLiteral("EGRESO"));
    cmboperacion->setCurrentIndex(-1);
    cntdesde = new ui::cntfecha(this);
    cntdesde->setObjectName(QStringLiteral("cntdesde"));
    cnthasta = new ui::cntfecha(this);
    cnthasta->setObjectName(QStringLiteral("cnthasta"));
    btnmostrar = new ui::btn(QStringLiteral("Mostrar"), this);
    btnmostrar->setObjectName(QStringLiteral("btnmostrar"));
    txtnombre = new ui::txt(this);
    txtnombre->setObjectName(QStringLiteral("txtnombre"));
    grdresultados = grilla(this);
    // Replaces the name given by grilla, as this grid holds search results.
    grdresultados->setObjectName(QStringLiteral("grdresultados"));
    grdresultados->set_cursor(mesa::tabla(QStringLiteral("qResultados"), {"razsocial", "sernum", "total", "id_documento"}));

    connect(btnmostrar, &QPushButton::clicked, this, &frm_buscar_documento::mostrar);
    connect(txtnombre, &QLineEdit::textEdited, this, &frm_buscar_documento::escribir_nombre);
    // A double click is the way to choose; closing the window any other way leaves "X" as the
    // result.
    connect(grdresultados, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { elegir(i.row()); });

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new ui::etiqueta(QStringLiteral("Operación"), this));
    filtro->addWidget(cmboperacion);
    filtro->addWidget(new ui::etiqueta(QStringLiteral("Documento"), this));
    filtro->addWidget(cmbdocumento, 1);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(new ui::etiqueta(QStringLiteral("Desde"), this));
    fechas->addWidget(cntdesde);
    fechas->addWidget(new ui::etiqueta(QStringLiteral("Hasta"), this));
    fechas->addWidget(cnthasta);
    fechas->addWidget(btnmostrar);
    fechas->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(filtro);
    v->addLayout(fechas);
    v->addWidget(txtnombre);
    v->addWidget(grdresultados, 1);
    resize(640, 480);
}

bool frm_buscar_documento::init(const ui::Argumentos&) {
    // Set before the query, so that a window that fails to load or is closed answers with the
    // value buscar_en_lista takes as nothing chosen.
    retorno = zv::Valor(QStringLiteral("X"));
    const auto l = datos::DocEmitir().lista_docemitidos();
    if (!l) return false;
    todos_ = *l;
    // The combo offers only document names that occur in the list, each once and in alphabetical
    // order.
    zv::Cursor tipos = todos_.distintos({QStringLiteral("documento")});
    tipos.ordenar({{QStringLiteral("documento")}});
    for (int f = 0; f < tipos.num_filas(); ++f) cmbdocumento->agregar(texto(tipos, f, "documento"), texto(tipos, f, "documento"));
    cmbdocumento->setCurrentIndex(-1);
    return true;
}

void frm_buscar_documento::mostrar() {
    // Every filter is needed; a date left empty shows nothing.
    const QString operacion = cmboperacion->value(), documento = cmbdocumento->value();
    const auto desde = cntdesde->value(), hasta = cnthasta->value();
    // Starts empty and is put in the grid in any case, so results of an earlier search do not stay
    // on screen when a filter is missing.
    zv::Cursor r = mesa::tabla(QStringLiteral("qResultados"), {"razsocial", "sernum", "total", "id_documento", "fec_emision"});
    if (!operacion.isEmpty() && !documento.isEmpty() && desde && hasta) {
        r = todos_.filtrar([&](const zv::Cursor& c, int f) {
            const QDate d = c.valor(f, QStringLiteral("fec_emision")).fecha();
            // All conditions must hold, and both end dates are included: from the 1st to the 31st
            // also finds documents of the 1st and of the 31st.
            return texto(c, f, "topera") == operacion && texto(c, f, "documento") == documento && d >= *desde && d <= *hasta;
        });
        // Ordering by name places equal beginnings next to each other, so escribir_nombre lands at
        // the start of a run of similar names and the user can read on from there. Documents of
        // one person follow by date.
        r.ordenar({{QStringLiteral("razsocial")}, {QStringLiteral("fec_emision")}});
        // The projection fixes the positions used below: the amount at 2, and the id and the date
        // at 3 and 4, both hidden. The id has to remain, since elegir returns it.
        r = r.proyectar({"razsocial", "sernum", "total", "id_documento", "fec_emision"});
    }
    grdresultados->set_cursor(r);
    grdresultados->set_encabezados({QStringLiteral("Razón Social"), QStringLiteral("Documento"), QStringLiteral("Monto")});
    grdresultados->modelo().set_decimales(2, 2);
    grdresultados->setColumnHidden(3, true);
    grdresultados->setColumnHidden(4, true);
    // Set even when nothing was found; from here on, typing a name moves through the results.
    mostrado_ = true;
}

// Moves the selection as the user types and removes no rows. The match is by beginning and case
// sensitive: "GAR" finds "GARCIA", "gar" does not. Clearing the box goes back to the first row,
// and a text without a match leaves the selection where it was.
void frm_buscar_documento::escribir_nombre() {
    if (!mostrado_) return;
    const QString t = txtnombre->text().trimmed();
    const zv::Cursor& r = grdresultados->cursor();
    const int f = t.isEmpty() ? (r.vacio() ? -1 : 0)
                              : r.localizar([&](const zv::Cursor& c, int i) { return texto(c, i, "razsocial").startsWith(t); });
    if (f >= 0) grdresultados->set_fila_actual(f);
}

void frm_buscar_documento::elegir(int fila) {
    const zv::Cursor& r = grdresultados->cursor();
    // An index outside the results is ignored, so retorno changes only for a real row.
    if (fila < 0 || fila >= r.num_filas()) return;
    retorno = zv::Valor(texto(r, fila, "id_documento"));
    cerrar();
}

// ---------------------------------------------------------------- frm_listado_documentos_emitidos

frm_listado_documentos_emitidos::frm_listado_documentos_emitidos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Control de Documentos Emitidos"));
    cmbfondo = new ui::cmb(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    grddocumentos = grilla(this);
    btnadjuntos = boton(this, "btnadjuntos", QString(), QStyle::SP_DirOpenIcon, QStringLiteral("Archivos Adjuntos"));
    btnimprimir = boton(this, "btnimprimir", QString(), QStyle::SP_FileIcon, QStringLiteral("Imprimir Documento"));
    btnreporte = boton(this, "btnreporte", QString(), QStyle::SP_FileDialogListView, QStringLiteral("Reporte por periodo de fecha"));
    btnanular = boton(this, "btnanular", QString(), QStyle::SP_TrashIcon, QStringLiteral("Anular el Documento"));
    btnbuscar = boton(this, "btnbuscar", QString(), QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar por Documento"));
    btnfiltro = boton(this, "btnfiltro", QString(), QStyle::SP_FileDialogDetailedView, QStringLiteral("Filtro Compuesto"));
    btnasiento = boton(this, "btnasiento", QString(), QStyle::SP_FileDialogInfoView, QStringLiteral("Ver Asientos Contable"));
    btndetallado = boton(this, "btndetallado", QString(), QStyle::SP_DriveHDIcon,
                         QStringLiteral("Reporte de Detallado de Documentos Emitidos"));
    // activated is emitted for a choice by the user and not for changes made in code, so filling
    // the combo in init does not load the list each time; init calls cargar once at the end.
    connect(cmbfondo, &QComboBox::activated, this, &frm_listado_documentos_emitidos::cargar);
    connect(btnadjuntos, &QPushButton::clicked, this, [this] {
        if (const QString id = fila_id(grddocumentos); !id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_archivos_x_documento"), {zv::Valor(id)});
    });
    connect(btnimprimir, &QPushButton::clicked, this, [this] {
        if (const QString id = fila_id(grddocumentos); !id.isEmpty()) ui::ejecutar_programa(QStringLiteral("genera_docemitido"), {zv::Valor(id)});
    });
    // The two reports open without a document id, so they work with no row selected.
    connect(btnreporte, &QPushButton::clicked, this, [] { ui::abrir_pantalla(QStringLiteral("frm_resumen_documento")); });
    connect(btnanular, &QPushButton::clicked, this, &frm_listado_documentos_emitidos::anular);
    connect(btnbuscar, &QPushButton::clicked, this, [this] { buscar(QStringLiteral("frm_buscar_x_documento")); });
    connect(btnfiltro, &QPushButton::clicked, this, [this] { buscar(QStringLiteral("frm_buscar_documento")); });
    connect(btnasiento, &QPushButton::clicked, this, [this] {
        if (const QString id = fila_id(grddocumentos); !id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_asiento_documento"), {zv::Valor(id)});
    });
    connect(btndetallado, &QPushButton::clicked, this, [] { ui::abrir_pantalla(QStringLiteral("frm_detallado_x_periodo")); });
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Mostrar Fondo de Operación"), this));
    arriba->addWidget(cmbfondo, 1);
    auto* pie = new QHBoxLayout;
    for (ui::btn* b : {btnadjuntos, btnimprimir, btnreporte, btnanular, btnbuscar, btnfiltro, btnasiento, btndetallado}) pie->addWidget(b);
    pie->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grddocumentos, 1);
    v->addLayout(pie);
    resize(1100, 560);
}

bool frm_listado_documentos_emitidos::init(const ui::Argumentos&) {
    // The active funds first, each group by description; last, every fund.
    zv::Cursor f = datos::Caja().fondoop_listado().value_or(zv::Cursor());
    // If the query fails the cursor has no estado column; the funds are skipped and the window
    // still opens with the entry for all of them.
    if (f.tiene_columna(QStringLiteral("estado"))) {
        const int activa = f.agregar_columna({QStringLiteral("activa")});
        // The flag is inverted so that an ascending sort puts active funds on top: estado 1
        // becomes 0, anything else becomes 1.
        for (int i = 0; i < f.num_filas(); ++i) f.set_valor(i, activa, zv::Valor(f.valor(i, QStringLiteral("estado")).entero() == 1 ? 0 : 1));
        f.ordenar({{QStringLiteral("activa")}, {QStringLiteral("descripcion")}});
        for (int i = 0; i < f.num_filas(); ++i)
            cmbfondo->agregar(texto(f, i, "descripcion") + (f.valor(i, QStringLiteral("estado")).entero() == 1 ? QStringLiteral(" [ACTIVA]")
                                                                                                                  : QStringLiteral(" [INACTIVA]")),
                              texto(f, i, "id_fondo"));
    }
    // Not a fund id but a marker: cargar compares with exactly this text to leave the filter out,
    // so the two have to be changed together.
    cmbfondo->agregar(QStringLiteral("TODOS LOS FONDOS DE OPERACIONES"), QStringLiteral("XXXXX"));
    cmbfondo->setCurrentIndex(cmbfondo->count() - 1);
    // Has to come after the selection above, because cargar reads the fund from the combo.
    cargar();
    return true;
}

// Queries again on each call, also when only the fund changes, and then narrows the rows to that
// fund. The document selected before stays selected if it belongs to the new fund; otherwise the
// first row is taken.
void frm_listado_documentos_emitidos::cargar() {
    // Index 6 is the amount, 8 and 10 are checks. The last two are hidden but needed: id_fondo for
    // the filter and id_documento for the actions.
    static const QStringList kColumnas = {"tipo_movimiento", "documento", "sernum",      "fec_emision", "fec_registro", "razsocial",   "total",
                                          "forma_pago",      "estado",    "adjuntos",    "envio_sunat", "id_fondo",     "id_documento"};
    const QString antes = fila_id(grddocumentos);
    const auto l = datos::Contabilidad().listado_documentos_emitidos();
    // Holds the rows of all funds; the grid gets either this cursor or the filtered rows.
    todos_ = l ? l->proyectar(kColumnas) : mesa::tabla(QStringLiteral("qDocumentos"), kColumnas);
    const QString fondo = cmbfondo->value();
    grddocumentos->set_cursor(fondo == QLatin1String("XXXXX") ? todos_ : todos_.filtrar([&](const zv::Cursor& c, int f) {
        return texto(c, f, "id_fondo") == fondo;
    }));
    grddocumentos->set_encabezados({QStringLiteral("Tipo"), QStringLiteral("Documento"), QStringLiteral("Ser-Num"),
                                    QStringLiteral("Fec. Emisión"), QStringLiteral("Fec. Operación"), QStringLiteral("Razon Social"),
                                    QStringLiteral("Total"), QStringLiteral("Forma de Pago"), QStringLiteral("Estado"),
                                    QStringLiteral("Adjunt."), QStringLiteral("Envio Sunat")});
    grddocumentos->modelo().set_decimales(6, 2);
    grddocumentos->modelo().set_columna_check(8);
    grddocumentos->modelo().set_columna_check(10);
    grddocumentos->setColumnHidden(11, true);
    grddocumentos->setColumnHidden(12, true);
    const int f = grddocumentos->cursor().localizar(QStringLiteral("id_documento"), zv::Valor(antes));
    grddocumentos->set_fila_actual(f >= 0 ? f : (grddocumentos->cursor().vacio() ? -1 : 0));
}

// Opens its own cancellation screen directly and does not go through anular_desde_lista. The
// answer follows the same convention: a numeric 1 reloads the list, anything else leaves it.
void frm_listado_documentos_emitidos::anular() {
    const QString id = fila_id(grddocumentos);
    if (id.isEmpty()) return;
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_anula_documento"), {zv::Valor(id)});
    if (r.es_numero() && r.entero() == 1) cargar();
}

void frm_listado_documentos_emitidos::buscar(const QString& pantalla) { buscar_en_lista(grddocumentos, pantalla); }

// ---------------------------------------------------------------- frm_doc_emitidos

frm_doc_emitidos::frm_doc_emitidos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Listado de Documentos Tributarios Emitidos"));
    grddocumentos = grilla(this);
    btngrafica = boton(this, "btngrafica", QStringLiteral("Representación Grafica"), QStyle::SP_FileIcon);
    btnxml = boton(this, "btnxml", QStringLiteral("Generación de XML"), QStyle::SP_FileDialogDetailedView);
    btnreenviar = boton(this, "btnreenviar", QStringLiteral("Reenviar a Sunat"), QStyle::SP_ArrowForward);
    btnanular = boton(this, "btnanular", QStringLiteral("Anular Comprobante"), QStyle::SP_TrashIcon);
    connect(btngrafica, &QPushButton::clicked, this, [this] {
        if (const QString id = fila_id(grddocumentos); !id.isEmpty())
            ui::ejecutar_programa(QStringLiteral("emision_documento_tributario"), {zv::Valor(id)});
    });
    for (ui::btn* b : {btnxml, btnreenviar, btnanular})
        connect(b, &QPushButton::clicked, this, [] { aviso(QStringLiteral("Sin Conexion a Servidor Sunat")); });
    auto* pie = new QHBoxLayout;
    for (ui::btn* b : {btngrafica, btnxml, btnreenviar, btnanular}) pie->addWidget(b);
    pie->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(grddocumentos, 1);
    v->addLayout(pie);
    resize(1000, 520);
}

// Opens even when the query fails, with an empty grid in place of an error result.
bool frm_doc_emitidos::init(const ui::Argumentos&) {
    const auto l = datos::Operaciones().documentos_emitidos();
    // The query's cursor is used as it comes, without a projection, so its column order has to
    // match the names listed here for the fallback; headings, decimals and hidden columns all go
    // by position.
    grddocumentos->set_cursor(l ? *l : mesa::tabla(QStringLiteral("qDocumentos"), {"desc_documento", "numdoc", "razonsocial", "fecemision",
                                                                                     "subtotal", "impuesto", "total", "envio_sunat",
                                                                                     "resp_sunat", "estado_sunat", "id_documento"}));
    grddocumentos->set_encabezados({QStringLiteral("Doocumento"), QStringLiteral("Serie - Numero"),
                                    QStringLiteral("Razón Social | Apellidos y Nombres"), QStringLiteral("Fecha Emisión"),
                                    QStringLiteral("SubTotal"), QStringLiteral("Impuesto"), QStringLiteral("Total"),
                                    QStringLiteral("Envio Sunat"), QStringLiteral("Rpta Sunat"), QStringLiteral("Estado")});
    for (int c = 4; c <= 6; ++c) grddocumentos->modelo().set_decimales(c, 2);
    // The limit comes from the cursor, so columns the query returns beyond the ten with headings
    // are hidden too.
    for (int c = 10; c < grddocumentos->cursor().num_columnas(); ++c) grddocumentos->setColumnHidden(c, true);
    // There is no earlier selection to restore, as this list is loaded once; an empty list gets no
    // current row.
    if (!grddocumentos->cursor().vacio()) grddocumentos->set_fila_actual(0);
    return true;
}

// ---------------------------------------------------------------- frm_paneldocumentos

frm_paneldocumentos::frm_paneldocumentos(QWidget* padre) : ui::form_base(padre) {}

bool frm_paneldocumentos::init(const ui::Argumentos&) {
    // A failed query leaves a cursor without columns and init still returns true, so code that
    // reads documentos_ has to allow for missing columns as well as for no rows.
    documentos_ = datos::Caja().lista_documentos_generados().value_or(zv::Cursor());
    return true;
}

}  // namespace vouchers
