#include "admin/frm_recepcion.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "admin/archivo.h"
#include "controles_admin.h"
#include "members/generales.h"
#include "ui/dialogos_archivo.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace admin {

namespace {

void aviso(const QString& texto) { zv::mensajes().aviso(texto); }

// Gives an empty string when the context holds no user; registrar stores the result as
// id_userregistra.
QString usuario_actual() {
    const zv::Registro* u = zv::ctx().ouser.get();
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// Pads with a zero: 7 gives "07" and 15 stays "15". The hour and minute lists and the values set
// in init both go through here, so that they match.
QString dos_cifras(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The grid shows only its first `visibles` columns.
void mostrar_columnas(ui::grddatos* g, int visibles) {
    // Hidden columns stay in the cursor and can still be read by name. With visibles at 5, columns
    // 0 to 4 show and the rest are hidden.
    for (int i = 0; i < g->cursor().num_columnas(); ++i) g->setColumnHidden(i, i >= visibles);
}

}  // namespace

// ---------------------------------------------------------------- the day's register

frm_documentos_recepcionados::frm_documentos_recepcionados(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Documentos de Mesa de Partes"));
    setModal(false);
    txtfecha = con_nombre(new ui::cntfecha(this), "txtfecha");
    grddocumentos = con_nombre(new ui::grddatos(this), "grddocumentos");
    btnanterior = con_nombre(new ui::btn(this), "btnanterior");
    btnanterior->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    btnanterior->setToolTip(QStringLiteral("Día anterior"));
    btnsiguiente = con_nombre(new ui::btn(this), "btnsiguiente");
    btnsiguiente->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    btnsiguiente->setToolTip(QStringLiteral("Día siguiente"));
    btnagregar = con_nombre(new ui::btn(QStringLiteral("Agregar Documento"), this), "btnagregar");
    btnimprimir = con_nombre(new ui::btn(QStringLiteral("Imprimir Registro"), this), "btnimprimir");

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Fecha"), this));
    arriba->addWidget(txtfecha);
    arriba->addWidget(btnanterior);
    arriba->addWidget(btnsiguiente);
    arriba->addStretch();
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnagregar);
    abajo->addWidget(btnimprimir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grddocumentos);
    v->addLayout(abajo);
    resize(760, 420);

    // A date that has been emptied is ignored, so the grid keeps the last day listed.
    connect(txtfecha, &ui::cntfecha::cambio_valor, this, [this] {
        if (txtfecha->value()) llenar_grilla();
    });
    connect(btnanterior, &QPushButton::clicked, this, [this] { mover_dia(-1); });
    connect(btnsiguiente, &QPushButton::clicked, this, [this] { mover_dia(1); });
    connect(grddocumentos, &QAbstractItemView::doubleClicked, this, [this] { abrir_escaneo(); });
    connect(btnagregar, &QPushButton::clicked, this, [this] { agregar_documento(); });
    connect(btnimprimir, &QPushButton::clicked, this,
            [this] { ui::abrir(QStringLiteral("frm_imprimir_docrecep"), {}, this); });
}

bool frm_documentos_recepcionados::init(const ui::Argumentos&) {
    // Without the blocker, setting the date would fire cambio_valor and fill the grid a second
    // time.
    const QSignalBlocker b(txtfecha);
    txtfecha->mostrar_fecha(zv::ahora_estacion().date());
    // The result is not passed on: if the query fails the form still opens, and another day can be
    // tried from there.
    llenar_grilla();
    return true;
}

// Lists the day in txtfecha. With no date, or when the query fails, it returns false before
// touching the grid, so the rows already there remain.
bool frm_documentos_recepcionados::llenar_grilla() {
    if (!txtfecha->value()) return false;
    auto c = datos::Generales().docrecepcionados_x_fecha(*txtfecha->value());
    if (!c) return false;
    grddocumentos->set_cursor(std::move(*c));
    grddocumentos->set_encabezados({QStringLiteral("Id. Documento"), QStringLiteral("Remitente"),
                                    QStringLiteral("Documento"), QStringLiteral("Fecha Recepción"),
                                    QStringLiteral("Hora")});
    // The column count is read from the grid's own cursor, so set_cursor has to come first.
    mostrar_columnas(grddocumentos, 5);
    grddocumentos->set_anchos({100, 260, 180, 110, 60});
    return true;
}

// Steps from the date shown, or from today when the box is empty, so -1 on an empty box lands on
// yesterday. The signal is blocked for the same reason as in init, and the grid is filled by the
// explicit call.
void frm_documentos_recepcionados::mover_dia(int dias) {
    const QDate base = txtfecha->value().value_or(zv::ahora_estacion().date());
    const QSignalBlocker b(txtfecha);
    txtfecha->mostrar_fecha(base.addDays(dias));
    llenar_grilla();
}

// Serves the double click, but works on the grid's current row; with no current row it does
// nothing.
void frm_documentos_recepcionados::abrir_escaneo() {
    const int f = grddocumentos->fila_actual();
    if (f < 0) return;
    datos::Archivo().abrir_archivo_bd(grddocumentos->cursor().valor(f, QStringLiteral("id_archivo")).texto());
}

// The registration form returns "X" until a document has been stored, and then the new id. Only a
// result that is neither "X" nor false refills the grid, and it does so for the day already on
// screen.
void frm_documentos_recepcionados::agregar_documento() {
    const zv::Valor r = ui::abrir(QStringLiteral("frm_registro_recepcion_documento"), {}, this).retorno;
    if (!ui::es_x(r) && !ui::es_falso(r)) llenar_grilla();
}

// ---------------------------------------------------------------- registration

void cmbpersonal_activo::llenar() {
    const auto c = datos::Generales().personal_listado();
    // A failed query leaves the list as it was.
    if (!c) return;
    for (int i = 0; i < c->num_filas(); ++i) {
        // Staff whose estado is not 1 are left out, so they cannot be chosen as addressee.
        if (c->valor(i, QStringLiteral("estado")).entero() != 1) continue;
        // The text shown is apenom with cargo in brackets; the value behind it is numdni, which
        // registrar stores as id_destino.
        agregar(c->valor(i, QStringLiteral("apenom")).texto().trimmed() + QStringLiteral(" (") +
                    c->valor(i, QStringLiteral("cargo")).texto().trimmed() + u')',
                c->valor(i, QStringLiteral("numdni")).texto().trimmed());
    }
    // Nobody is preselected, so the addressee has to be a deliberate choice.
    setCurrentIndex(-1);
}

frm_registro_recepcion_documento::frm_registro_recepcion_documento(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Recepcion"));
    txtid = caja_lectura(this, "txtid");
    // The id is filled in by registrar, so the box stays out of the tab order.
    txtid->setFocusPolicy(Qt::NoFocus);
    txtid->setMaximumWidth(140);
    cmbtdocumento = con_nombre(new members::cmbtdocrec(this), "cmbtdocumento");
    txtcodigo = con_nombre(new ui::txt(this), "txtcodigo");
    txtcodigo->setMaxLength(20);
    spnfolios = con_nombre(new ui::cont(this), "spnfolios");
    // The range starts at 0 so that an untouched box can be told from a real count; revisar
    // refuses 0.
    spnfolios->setRange(0, 9999);
    spnfolios->setMaximumWidth(90);
    txtremitente = con_nombre(new ui::txt(this), "txtremitente");
    txtremitente->setMaxLength(160);
    cmbdestino = con_nombre(new cmbpersonal_activo(this), "cmbdestino");
    txtfecha = con_nombre(new ui::cntfecha(this), "txtfecha");
    cmbhora = con_nombre(new ui::cmb(this), "cmbhora");
    // Text and value are the same padded string, and the value is what gets stored: nine o'clock
    // is "09".
    for (int h = 0; h < 24; ++h) cmbhora->agregar(dos_cifras(h), dos_cifras(h));
    cmbminuto = con_nombre(new ui::cmb(this), "cmbminuto");
    for (int m = 0; m < 60; ++m) cmbminuto->agregar(dos_cifras(m), dos_cifras(m));
    txttenor = con_nombre(new ui::txt(this), "txttenor");
    txttenor->setMaxLength(240);
    txtobserva = con_nombre(new ui::txt(this), "txtobserva");
    txtobserva->setMaxLength(240);
    cmbtipoarchivo = con_nombre(new ui::cmb(this), "cmbtipoarchivo");
    cmbtipoarchivo->agregar(QStringLiteral("Documento PDF"), QStringLiteral("pdf"));
    cmbtipoarchivo->agregar(QStringLiteral("Fotografia"), QStringLiteral("jpg"));
    // Starts with no kind chosen; revisar insists on one, and registrar derives the stored type
    // from it.
    cmbtipoarchivo->setCurrentIndex(-1);
    txtruta = caja_lectura(this, "txtruta");
    // The path must keep its letter case, as some file systems treat names that differ in case as
    // different files.
    txtruta->set_mayusculas(false);
    txtruta->setMaxLength(160);
    btnbuscar = con_nombre(new ui::btn(this), "btnbuscar");
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnbuscar->setToolTip(QStringLiteral("Buscar Archivo"));
    btnregistrar = con_nombre(new ui::btn(QStringLiteral("&Registrar"), this), "btnregistrar");

    auto* hora = new QHBoxLayout;
    hora->addWidget(txtfecha);
    hora->addSpacing(12);
    hora->addWidget(new QLabel(QStringLiteral("Hora:"), this));
    hora->addWidget(cmbhora);
    hora->addWidget(new QLabel(QStringLiteral("Minuto:"), this));
    hora->addWidget(cmbminuto);
    hora->addStretch();
    auto* archivo = new QHBoxLayout;
    archivo->addWidget(txtruta, 1);
    archivo->addWidget(btnbuscar);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Id. Documento"), txtid);
    form->addRow(QStringLiteral("Documento Recibido"), cmbtdocumento);
    form->addRow(QStringLiteral("Código | Numero"), txtcodigo);
    form->addRow(QStringLiteral("# Folios"), spnfolios);
    form->addRow(QStringLiteral("Remitente"), txtremitente);
    form->addRow(QStringLiteral("Seleccione Destinatario"), cmbdestino);
    form->addRow(QStringLiteral("Fecha de Recepción"), hora);
    form->addRow(QStringLiteral("Tenor / Descripción del Documento"), txttenor);
    form->addRow(QStringLiteral("Observacion | Anotación"), txtobserva);
    form->addRow(QStringLiteral("Tipo Archivo"), cmbtipoarchivo);
    form->addRow(QStringLiteral("Archivo Pdf / Jpg del Documento"), archivo);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    resize(640, 420);

    connect(btnbuscar, &QPushButton::clicked, this, [this] { elegir_archivo(); });
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
}

bool frm_registro_recepcion_documento::init(const ui::Argumentos&) {
    // Stands until registrar succeeds, so closing the window in any other way tells the caller
    // that nothing was added.
    retorno = zv::Valor(QStringLiteral("X"));
    // The clock is read once, so date, hour and minute belong to the same instant even around
    // midnight.
    const QDateTime ahora = zv::ahora_estacion();
    txtfecha->mostrar_fecha(ahora.date());
    cmbhora->set_value(dos_cifras(ahora.time().hour()));
    cmbminuto->set_value(dos_cifras(ahora.time().minute()));
    return true;
}

void frm_registro_recepcion_documento::elegir_archivo() {
    // The old path goes before the dialog opens, and whatever the dialog gives back replaces it.
    // An empty answer therefore leaves no path, and revisar will ask for one.
    txtruta->clear();
    txtruta->setText(ui::pedir_archivo(QString(), QStringLiteral("Archivo Pdf / Jpg del Documento")));
}

// Returns true only when the form can be stored. Otherwise it shows one notice, puts the focus
// where the user can correct the entry and returns false.
bool frm_registro_recepcion_documento::revisar() {
    struct Revision {
        bool falla;
        const char* mensaje;
        QWidget* foco;
    };
    // Every condition is evaluated while the table is built, so none may rely on an earlier one
    // having passed. The order of the rows decides which notice comes first when several fields
    // are missing. The path row sends the focus to btnbuscar, since the path is picked with that
    // button.
    const Revision revisiones[] = {
        {cmbtdocumento->value().isEmpty(), "Seleccione Documento a Recepcionar", cmbtdocumento},
        {txtcodigo->text().trimmed().isEmpty(), "Ingrese Código | Numero", txtcodigo},
        {spnfolios->value() == 0, "Seleccione el Numero de Folios", spnfolios},
        {txtremitente->text().trimmed().isEmpty(), "Ingrese Remitente", txtremitente},
        {txttenor->text().trimmed().isEmpty(), "Ingrese Tenor del documento", txttenor},
        {cmbdestino->value().isEmpty(), "Seleccione Destinatario", cmbdestino},
        {!txtfecha->value(), "Ingrese fecha de Recepción", txtfecha},
        {cmbhora->value().isEmpty(), "Ingrese Hora", cmbhora},
        {cmbminuto->value().isEmpty(), "Ingrese Minutos de Recepcion", cmbminuto},
        {cmbtipoarchivo->value().isEmpty(), "Seleccione tipo de archivo a asignar", cmbtipoarchivo},
        {txtruta->text().trimmed().isEmpty(), "Seleccione Archivo adjunto, escaneo del documento recibido", btnbuscar},
    };
    for (const Revision& r : revisiones) {
        if (!r.falla) continue;
        // The messages hold accented letters as UTF-8 bytes, hence this conversion and not the
        // Latin-1 one used for column names.
        aviso(QString::fromUtf8(r.mensaje));
        r.foco->setFocus();
        return false;
    }
    // The scan is looked at before anything is written: present and within the limit.
    const QFileInfo fi(txtruta->text().trimmed());
    // Fails for a folder as well as for a path that does not exist.
    if (!fi.isFile()) {
        aviso(QStringLiteral("La ruta que ha cargado no existe"));
        btnbuscar->setFocus();
        return false;
    }
    // A file of exactly kTamanoMaximo bytes passes; one byte more is refused.
    if (fi.size() > datos::Archivo::kTamanoMaximo) {
        aviso(datos::Archivo::texto_tamano_maximo());
        btnbuscar->setFocus();
        return false;
    }
    return true;
}

// Each early return leaves the form open with its fields intact and retorno still at "X", so the
// user can press the button again.
void frm_registro_recepcion_documento::registrar() {
    if (!revisar()) return;
    // The scan is read and both identifiers drawn before the transaction: the counter rows are
    // not held while up to 8 MB travel, so other workstations drawing a document or a file id do
    // not wait for it (a number lost to a failure is harmless).
    const datos::Archivo archivos;
    const auto escaneo = archivos.leer_archivo(txtruta->text().trimmed());
    if (!escaneo) return;
    // Two separate counters are used: MP002 numbers the document and GEN14 the stored file. A
    // blank result means that no number was obtained.
    const QString id = zv::ctx().osistema->generar_indice(QStringLiteral("MP002")).trimmed();
    if (id.isEmpty()) return;
    const QString id_archivo = zv::ctx().osistema->generar_indice(QStringLiteral("GEN14")).trimmed();
    if (id_archivo.isEmpty()) return;
    // Shown before the write, so after a failure the box holds a number that was not used; the
    // next attempt draws and shows another.
    txtid->setText(id);
    // The document and its scan are written together or not at all: a failure leaves nothing,
    // so "Registrar" again registers the document once.
    conexion::Transaccion t;
    // The returns below do no explicit undo: leaving without confirmar is what discards the rows,
    // so t has to live until both writes are done.
    if (!t) return;
    auto reg = entidades::crear(QStringLiteral("mp_documento"));
    reg.set(QStringLiteral("id_registro"), zv::Valor(id));
    reg.set(QStringLiteral("id_tdocumento"), zv::Valor(cmbtdocumento->value()));
    reg.set(QStringLiteral("coddocumento"), zv::Valor(txtcodigo->text().trimmed()));
    reg.set(QStringLiteral("numfolio"), zv::Valor(spnfolios->value()));
    reg.set(QStringLiteral("nomremite"), zv::Valor(txtremitente->text().trimmed()));
    // The date can be dereferenced here because revisar has already refused an empty one.
    reg.set(QStringLiteral("fecrecepcion"), zv::Valor(*txtfecha->value()));
    reg.set(QStringLiteral("horrecep"), zv::Valor(cmbhora->value()));
    reg.set(QStringLiteral("minrecep"), zv::Valor(cmbminuto->value()));
    reg.set(QStringLiteral("id_destino"), zv::Valor(cmbdestino->value()));
    reg.set(QStringLiteral("desc_tenor"), zv::Valor(txttenor->text().trimmed()));
    reg.set(QStringLiteral("observa"), zv::Valor(txtobserva->text().trimmed()));
    reg.set(QStringLiteral("id_userregistra"), zv::Valor(usuario_actual()));
    if (datos::Generales().docrecep_insertar(reg) <= 0) return;
    // The type follows the kind picked in the list, not the file's extension: "pdf" gives "01" and
    // the other choice, "jpg", gives "02".
    const QString tipo = cmbtipoarchivo->value() == QLatin1String("pdf") ? QStringLiteral("01") : QStringLiteral("02");
    // The order of the test matters: confirmar runs only after the scan has been stored and a
    // non-empty result came back, so a document is never committed without its scan.
    if (archivos.guardar_contenido(id, tipo, QStringLiteral("REGISTRO RECEPCION:") + id, *escaneo, id_archivo).isEmpty() ||
        !t.confirmar())
        return;
    aviso(QStringLiteral("Registro Efecutado"));
    // Replaces the "X" only after the commit; this is the value that makes the daily register
    // refill.
    retorno = zv::Valor(id);
    cerrar();
}

// ---------------------------------------------------------------- consultation

frm_consulta_recepcion::frm_consulta_recepcion(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Consulta de Documentos Recepcionados"));
    setModal(false);
    grdperiodo = con_nombre(new ui::grddatos(this), "grdperiodo");
    grdremitentes = con_nombre(new ui::grddatos(this), "grdremitentes");
    txtbuscar = con_nombre(new ui::txt(this), "txtbuscar");
    grddocumento = con_nombre(new ui::grddatos(this), "grddocumento");
    txtrecepcionado = caja_lectura(this, "txtrecepcionado");
    txtdirigido = caja_lectura(this, "txtdirigido");
    txtcargo = caja_lectura(this, "txtcargo");
    txtmotivo = caja_lectura(this, "txtmotivo");
    txtobserva = caja_lectura(this, "txtobserva");
    txtfolio = caja_lectura(this, "txtfolio");
    txtregistrado = caja_lectura(this, "txtregistrado");
    btnver = con_nombre(new ui::btn(this), "btnver");
    btnver->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnver->setToolTip(QStringLiteral("Ver Documento Escaneado"));
    btnver->setFixedWidth(40);

    auto* periodos = new QVBoxLayout;
    periodos->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    periodos->addWidget(grdperiodo);
    auto* remitentes = new QVBoxLayout;
    remitentes->addWidget(new QLabel(QStringLiteral("Remitentes"), this));
    auto* buscar = new QHBoxLayout;
    buscar->addWidget(new QLabel(QStringLiteral("Buscar Remitente"), this));
    buscar->addWidget(txtbuscar, 1);
    remitentes->addLayout(buscar);
    remitentes->addWidget(grdremitentes);
    auto* documentos = new QVBoxLayout;
    documentos->addWidget(new QLabel(QStringLiteral("Documento"), this));
    documentos->addWidget(grddocumento);
    auto* detalle = new QFormLayout;
    detalle->addRow(QStringLiteral("Recepcionado"), txtrecepcionado);
    detalle->addRow(QStringLiteral("Diigido a"), txtdirigido);
    detalle->addRow(QStringLiteral("Cargo"), txtcargo);
    detalle->addRow(QStringLiteral("Motivo del Documento"), txtmotivo);
    detalle->addRow(QStringLiteral("Observiación"), txtobserva);
    detalle->addRow(QStringLiteral("Folio"), txtfolio);
    detalle->addRow(QStringLiteral("Registrado por"), txtregistrado);
    detalle->addRow(QString(), btnver);
    documentos->addLayout(detalle);
    auto* h = new QHBoxLayout(this);
    h->addLayout(periodos, 2);
    h->addLayout(remitentes, 3);
    h->addLayout(documentos, 4);
    resize(980, 480);

    // Turns an invalid index into -1, which the elegir_ methods take as "nothing selected".
    const auto fila_de = [](const QModelIndex& i) { return i.isValid() ? i.row() : -1; };
    // These connections belong to the selection model the grid has now. They depend on the grids
    // keeping that model when set_cursor loads new rows, because a view given another model also
    // gets another selection model.
    connect(grdperiodo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, fila_de](const QModelIndex& i) { elegir_periodo(fila_de(i)); });
    connect(grdremitentes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, fila_de](const QModelIndex& i) { elegir_remitente(fila_de(i)); });
    connect(grddocumento->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, fila_de](const QModelIndex& i) { elegir_documento(fila_de(i)); });
    // textEdited fires for typing but not for changes made by code, so the clear() in
    // elegir_periodo does not start a search.
    connect(txtbuscar, &QLineEdit::textEdited, this, [this](const QString& t) { buscar_remitente(t); });
    connect(btnver, &QPushButton::clicked, this, [this] { abrir_escaneo(); });
}

bool frm_consulta_recepcion::init(const ui::Argumentos&) {
    auto c = datos::Generales().registro_todos_recepcion();
    if (!c) return false;
    // Kept for the life of the form: the later selections filter this copy and do not query again,
    // so documents registered meanwhile appear only when the form is loaded anew.
    todos_ = std::move(*c);
    // One row per period; both columns are kept because the name is shown while the identifier
    // does the sorting and filtering.
    zv::Cursor periodos = todos_.distintos({QStringLiteral("id_periodo"), QStringLiteral("nomperiodo")});
    periodos.ordenar({{QStringLiteral("id_periodo"), true}});
    // Shown by name; the identifier rides along hidden.
    grdperiodo->set_cursor(periodos.proyectar({QStringLiteral("nomperiodo"), QStringLiteral("id_periodo")}));
    grdperiodo->set_encabezados({QStringLiteral("Periodo")});
    mostrar_columnas(grdperiodo, 1);
    grdperiodo->horizontalHeader()->setStretchLastSection(true);
    // Making a row current starts the chain through the connections: elegir_periodo fills the
    // senders, elegir_remitente the documents and elegir_documento the detail boxes.
    grdperiodo->set_fila_actual(0);
    return true;
}

// Lists each sender of the period once, in name order, then readies the search box for typing.
void frm_consulta_recepcion::elegir_periodo(int fila) {
    const QString periodo = fila < 0 ? QString() : grdperiodo->cursor().valor(fila, QStringLiteral("id_periodo")).texto();
    zv::Cursor remitentes =
        todos_.filtrar([&](const zv::Cursor& c, int f) { return c.valor(f, QStringLiteral("id_periodo")).texto() == periodo; })
            .distintos({QStringLiteral("nomremite")});
    remitentes.ordenar({{QStringLiteral("nomremite")}});
    grdremitentes->set_cursor(std::move(remitentes));
    grdremitentes->set_encabezados({QStringLiteral("Remitente")});
    grdremitentes->horizontalHeader()->setStretchLastSection(true);
    txtbuscar->clear();
    txtbuscar->setFocus();
    grdremitentes->set_fila_actual(0);
    // An empty grid has no row to become current, so the documents and detail of the previous
    // period are cleared by hand.
    if (grdremitentes->cursor().vacio()) elegir_remitente(-1);
}

// Moves the selection to the first sender that starts with the typed text, ignoring case; it does
// not filter the list. Typing "muni" stops at the first name beginning with "MUNI". Blank text
// goes back to the first row.
void frm_consulta_recepcion::buscar_remitente(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        grdremitentes->set_fila_actual(0);
        return;
    }
    const int f = grdremitentes->cursor().localizar([&](const zv::Cursor& c, int i) {
        return c.valor(i, QStringLiteral("nomremite")).texto().trimmed().startsWith(t, Qt::CaseInsensitive);
    });
    // With no match the selection stays where it was, and so do the documents shown.
    if (f >= 0) grdremitentes->set_fila_actual(f);
}

void frm_consulta_recepcion::elegir_remitente(int fila) {
    const QString remitente =
        fila < 0 ? QString() : grdremitentes->cursor().valor(fila, QStringLiteral("nomremite")).texto();
    // Every document of the sender, of all periods.
    zv::Cursor docs = todos_.filtrar([&](const zv::Cursor& c, int f) {
        // The row test is needed because remitente is empty when nothing is selected, and would
        // otherwise match documents whose sender is blank.
        return fila >= 0 && c.valor(f, QStringLiteral("nomremite")).texto() == remitente;
    });
    // Date first, then time; the id settles the order of documents received at the same moment.
    docs.ordenar({{QStringLiteral("fecrecepcion")}, {QStringLiteral("hora")}, {QStringLiteral("id_registro")}});
    // This column exists only in memory. It joins the kind and the code, so "OFICIO" and "123"
    // show as "OFICIO 123".
    const int col = docs.agregar_columna({QStringLiteral("mostrado"), zv::TipoColumna::Texto, 120});
    for (int i = 0; i < docs.num_filas(); ++i) {
        docs.set_valor(i, col,
                       zv::Valor(docs.valor(i, QStringLiteral("documento")).texto().trimmed() + u' ' +
                                 docs.valor(i, QStringLiteral("coddocumento")).texto().trimmed()));
    }
    // The joined text goes first because the grid shows one column only. The original columns
    // follow it, hidden, since elegir_documento and abrir_escaneo read them by name.
    QStringList columnas{QStringLiteral("mostrado")};
    for (const zv::Columna& c : todos_.columnas()) columnas << c.nombre;
    grddocumento->set_cursor(docs.proyectar(columnas));
    grddocumento->set_encabezados({QStringLiteral("Documento")});
    mostrar_columnas(grddocumento, 1);
    grddocumento->horizontalHeader()->setStretchLastSection(true);
    grddocumento->set_fila_actual(0);
    // As with the senders, an empty result has no row to select, so the detail boxes are blanked
    // directly.
    if (grddocumento->cursor().vacio()) elegir_documento(-1);
}

// Copies the chosen row into the read-only boxes. A fila of -1 empties every one of them, so no
// detail of an earlier document is left behind.
void frm_consulta_recepcion::elegir_documento(int fila) {
    const zv::Cursor& c = grddocumento->cursor();
    // Checks fila before reading, so the calls below need no test of their own.
    const auto t = [&](const char* col) { return fila < 0 ? QString() : c.valor(fila, QString::fromLatin1(col)).texto().trimmed(); };
    txtrecepcionado->setText(fila < 0 ? QString()
                                      : c.valor(fila, QStringLiteral("fecrecepcion")).mostrar() + u' ' + t("hora"));
    txtdirigido->setText(t("perrececep"));
    txtcargo->setText(t("carrecep"));
    txtmotivo->setText(t("desc_tenor"));
    txtobserva->setText(t("observa"));
    txtfolio->setText(fila < 0 ? QString() : c.valor(fila, QStringLiteral("numfolio")).mostrar(0));
    txtregistrado->setText(t("usuario"));
}

void frm_consulta_recepcion::abrir_escaneo() {
    // Without a current document there is no id_archivo to read, so the button does nothing.
    const int f = grddocumento->fila_actual();
    if (f < 0) return;
    datos::Archivo().abrir_archivo_bd(grddocumento->cursor().valor(f, QStringLiteral("id_archivo")).texto());
}

// ---------------------------------------------------------------- kinds of received documents

frm_tipo_docum_recep::frm_tipo_docum_recep(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Mantenimiento de Tipo de Documentos a Recepcionar"));
    setModal(false);
    grdtipos = con_nombre(new ui::grddatos(this), "grdtipos");
    txtid = caja_lectura(this, "txtid");
    txtdescripcion = con_nombre(new ui::txt(this), "txtdescripcion");
    txtdescripcion->setMaxLength(90);
    chkactivo = con_nombre(new ui::chk(QStringLiteral("Activo"), this), "chkactivo");
    btn1 = con_nombre(new ui::btn(this), "btn1");
    btn2 = con_nombre(new ui::btn(this), "btn2");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Id. Tipo"), txtid);
    form->addRow(QStringLiteral("Descripción"), txtdescripcion);
    form->addRow(QString(), chkactivo);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btn1);
    botones->addWidget(btn2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdtipos);
    v->addLayout(form);
    v->addLayout(botones);
    resize(560, 440);

    // Keeps the fields in step with the selected kind; losing the selection clears them.
    connect(grdtipos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { mostrar_fila(i.isValid() ? i.row() : -1); });
    connect(btn1, &QPushButton::clicked, this, [this] { boton1(); });
    connect(btn2, &QPushButton::clicked, this, [this] { boton2(); });
}

bool frm_tipo_docum_recep::init(const ui::Argumentos&) {
    // Sets the button texts and enabled fields before any row is shown; the form then opens only
    // if the list could be read.
    poner_estado(Estado::Navegar);
    return llenar_grilla();
}

// Reloads the kinds and selects the one with the given id, or the first when the id is blank or
// not found. A failed query leaves grid and fields untouched.
bool frm_tipo_docum_recep::llenar_grilla(const QString& id_tdoc) {
    auto c = datos::Generales().tdocrec_listado();
    if (!c) return false;
    // Fixes the column order that the next lines count on: 1 is the description that stretches and
    // 2 the estado drawn as a check box.
    grdtipos->set_cursor(c->proyectar({QStringLiteral("id_tdoc"), QStringLiteral("descripcion"), QStringLiteral("estado")}));
    grdtipos->set_encabezados({QStringLiteral("Id. Tipo"), QStringLiteral("Descripción"), QStringLiteral("Activo")});
    grdtipos->modelo().set_columna_check(2);
    grdtipos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const int f = id_tdoc.isEmpty() ? 0 : grdtipos->cursor().localizar(QStringLiteral("id_tdoc"), zv::Valor(id_tdoc));
    // localizar gives a negative number when the id is absent, so -1 becomes row 0.
    grdtipos->set_fila_actual(std::max(f, 0));
    // Called directly because selecting the row that is already current raises no change signal,
    // and the fields would keep text the user had typed and cancelled.
    mostrar_fila(grdtipos->fila_actual());
    return true;
}

void frm_tipo_docum_recep::mostrar_fila(int fila) {
    const zv::Cursor& c = grdtipos->cursor();
    txtid->setText(fila < 0 ? QString() : c.valor(fila, QStringLiteral("id_tdoc")).texto().trimmed());
    txtdescripcion->setText(fila < 0 ? QString() : c.valor(fila, QStringLiteral("descripcion")).texto().trimmed());
    chkactivo->set_value(fila < 0 ? 0 : static_cast<int>(c.valor(fila, QStringLiteral("estado")).entero()));
}

// The one place where estado_ changes, so fields and buttons cannot drift from it. The grid is
// disabled outside Navegar because a change of row would overwrite what is being typed. The check
// box opens only in Editar, since a new kind starts as active.
void frm_tipo_docum_recep::poner_estado(Estado e) {
    estado_ = e;
    const bool navegar = e == Estado::Navegar;
    grdtipos->setEnabled(navegar);
    txtdescripcion->setEnabled(!navegar);
    chkactivo->setEnabled(e == Estado::Editar);
    btn1->setText(navegar ? QStringLiteral("Nuevo") : QStringLiteral("Grabar"));
    btn2->setText(navegar ? QStringLiteral("Editar") : QStringLiteral("Cancelar"));
}

// Acts as "Nuevo" while browsing and as "Grabar" in the other two states.
void frm_tipo_docum_recep::boton1() {
    if (estado_ != Estado::Navegar) {
        grabar();
        return;
    }
    // Blanking the id also decides where a cancel lands: boton2 passes it to llenar_grilla, which
    // then picks the first row.
    txtid->clear();
    txtdescripcion->clear();
    chkactivo->set_value(1);
    poner_estado(Estado::Nuevo);
    txtdescripcion->setFocus();
}

// Acts as "Editar" while browsing, where it needs a selected row, and as "Cancelar" otherwise.
void frm_tipo_docum_recep::boton2() {
    if (estado_ == Estado::Navegar) {
        if (grdtipos->fila_actual() < 0) return;
        poner_estado(Estado::Editar);
        txtdescripcion->setFocus();
        return;
    }
    poner_estado(Estado::Navegar);
    // Reading the list again discards what was typed. After an edit the same kind is selected once
    // more; after a cancelled new one, the first.
    llenar_grilla(txtid->text().trimmed());
}

bool frm_tipo_docum_recep::grabar() {
    const bool nuevo = estado_ == Estado::Nuevo;
    QString id = txtid->text().trimmed();
    if (nuevo) {
        // Only a new kind draws a number, and each attempt draws its own; an edit keeps the id
        // shown.
        id = zv::ctx().osistema->generar_indice(QStringLiteral("MP001")).trimmed();
        if (id.isEmpty()) return false;
    }
    auto reg = entidades::crear(QStringLiteral("mp_tipodocumento"));
    reg.set(QStringLiteral("id_tdoc"), zv::Valor(id));
    reg.set(QStringLiteral("descripcion"), zv::Valor(txtdescripcion->text().trimmed()));
    reg.set(QStringLiteral("estado"), zv::Valor(chkactivo->value()));
    const datos::Generales g;
    // One record serves both cases and estado_ alone decides between insert and update, so it must
    // not change before this line.
    if ((nuevo ? g.tdocrec_insertar(reg) : g.tdocrec_modificar(reg)) <= 0) return false;  // stays in its state
    poner_estado(Estado::Navegar);
    // The list is read again so that the grid shows the stored row, with the saved kind selected.
    llenar_grilla(id);
    return true;
}

}  // namespace admin
