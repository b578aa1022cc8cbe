/*
 * Shows the files attached to a document and lets the user open, add and delete them.
 * adjuntos_base has the grid and the actions, and frm_archivos_x_documento adds a heading with the
 * document's data. Adding opens frm_cargar_documentio by its name, with the document's identifier
 * as argument; its retorno tells the list whether to reload. init must run before a screen is
 * used, since it sets the id_documento that the queries and the upload depend on.
 */
#include "admin/frm_archivos.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "admin/archivo.h"
#include "controles_admin.h"
#include "ui/dialogos_archivo.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace admin {

namespace {

void aviso(const QString& texto) { zv::mensajes().aviso(texto); }

}  // namespace

// ---------------------------------------------------------------- attachment screens

adjuntos_base::adjuntos_base(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Archivos Relacionados"));
    grdarchivos = con_nombre(new ui::grddatos(this), "grdarchivos");
    btnsubir = con_nombre(new ui::btn(this), "btnsubir");
    btnsubir->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    btnsubir->setToolTip(QStringLiteral("Cargar Archivo"));
    btneliminar = con_nombre(new ui::btn(this), "btneliminar");
    btneliminar->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btneliminar->setToolTip(QStringLiteral("Eliminar Archivo"));

    // Stays empty here; it holds the place above the buttons where a derived screen puts its
    // heading.
    cabecera_ = new QVBoxLayout;
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnsubir);
    botones->addWidget(btneliminar);
    botones->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(cabecera_);
    v->addLayout(botones);
    v->addWidget(grdarchivos);
    resize(620, 360);

    connect(grdarchivos, &QAbstractItemView::doubleClicked, this, [this] { abrir_seleccionado(); });
    connect(btnsubir, &QPushButton::clicked, this, [this] { subir(); });
    connect(btneliminar, &QPushButton::clicked, this, [this] { eliminar(); });
}

// Without an identifier it returns false before querying. A failed load of the grid does not make
// it fail: the screen still opens.
bool adjuntos_base::init(const ui::Argumentos& args) {
    id_documento = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_documento.isEmpty()) return false;
    retorno = zv::Valor(1);  // however it is closed
    llenar_grilla();
    return true;
}

// If the query fails the grid keeps its previous rows. The cursor goes in first, because the
// headings and the hidden columns apply to the columns it brings.
bool adjuntos_base::llenar_grilla() {
    auto c = datos::Archivo().archivos_x_documento(id_documento);
    if (!c) return false;
    grdarchivos->set_cursor(std::move(*c));
    grdarchivos->set_encabezados({QStringLiteral("Descripción del Documento"), QStringLiteral("Tipo Archivo")});
    // Only description and type are shown. The hidden columns remain in the cursor, where opening
    // and deleting look up id_registro by name.
    for (int i = 2; i < grdarchivos->cursor().num_columnas(); ++i) grdarchivos->setColumnHidden(i, true);
    grdarchivos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdarchivos->setColumnWidth(1, 180);
    return true;
}

void adjuntos_base::abrir_seleccionado() {
    const int f = grdarchivos->fila_actual();
    // A negative row means that none is selected, so there is nothing to open.
    if (f < 0) return;
    datos::Archivo().abrir_archivo_bd(grdarchivos->cursor().valor(f, QStringLiteral("id_registro")).texto());
}

void adjuntos_base::subir() {
    const zv::Valor r = ui::abrir(QStringLiteral("frm_cargar_documentio"), {zv::Valor(id_documento)}, this).retorno;
    // The upload form returns "X" unless it saved something, and then the new identifier; only in
    // that case is the query repeated.
    if (!ui::es_x(r) && !ui::es_falso(r)) llenar_grilla();
}

void adjuntos_base::eliminar() {
    const int f = grdarchivos->fila_actual();
    if (f < 0) return;
    // Read before the question appears, so the answer applies to the row that was selected when
    // the button was pressed.
    const QString id = grdarchivos->cursor().valor(f, QStringLiteral("id_registro")).texto();
    if (!zv::mensajes().preguntar(QStringLiteral("¿Esta seguro de eliminar el registroa?"))) return;
    // A failed delete has shown the gateway's message; the grid stays as it was.
    if (datos::Archivo().eliminar_archivo_bd(id) > 0) llenar_grilla();
}

frm_adjuntos_general::frm_adjuntos_general(QWidget* padre) : adjuntos_base(padre) {}

// The base constructor has already built cabecera_ and the grid, so the heading can simply be
// added to its place. The company name spans three columns, and the second pair of boxes gets
// twice the spare width of the first.
frm_archivos_x_documento::frm_archivos_x_documento(QWidget* padre) : adjuntos_base(padre) {
    txttipodoc = caja_lectura(this, "txttipodoc");
    txtdocumento = caja_lectura(this, "txtdocumento");
    txtserie = caja_lectura(this, "txtserie");
    txtcorrelativo = caja_lectura(this, "txtcorrelativo");
    txtrazsocial = caja_lectura(this, "txtrazsocial");
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tipo Documento"), this), 0, 0);
    g->addWidget(txttipodoc, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Documento"), this), 0, 2);
    g->addWidget(txtdocumento, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Serie"), this), 1, 0);
    g->addWidget(txtserie, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Correlativo"), this), 1, 2);
    g->addWidget(txtcorrelativo, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Razón Social"), this), 2, 0);
    g->addWidget(txtrazsocial, 2, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 2);
    cabecera_->addLayout(g);
    resize(680, 420);
}

bool frm_archivos_x_documento::init(const ui::Argumentos& args) {
    // The base goes first: it sets the id_documento that the heading's query uses.
    if (!adjuntos_base::init(args)) return false;
    const auto c = datos::Archivo().obtener_datos_documento(id_documento);
    // The heading is only informative: if its query fails or finds no row, the boxes stay empty
    // and the attachments are still listed.
    if (c && !c->vacio()) {
        txttipodoc->setText(c->valor(0, QStringLiteral("tipo_documento")).texto().trimmed());
        txtdocumento->setText(c->valor(0, QStringLiteral("documento")).texto().trimmed());
        txtserie->setText(c->valor(0, QStringLiteral("serie")).texto().trimmed());
        txtcorrelativo->setText(c->valor(0, QStringLiteral("correlativo")).texto().trimmed());
        txtrazsocial->setText(c->valor(0, QStringLiteral("razsocial")).texto().trimmed());
    }
    return true;
}

// ---------------------------------------------------------------- upload

frm_cargar_documentio::frm_cargar_documentio(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Cargar Archivo a base de Datos"));
    cmbtipo = con_nombre(new ui::cmb(this), "cmbtipo");
    txtdescripcion = con_nombre(new ui::txt(this), "txtdescripcion");
    txtdescripcion->setMaxLength(240);
    txtruta = caja_lectura(this, "txtruta");
    // Leaves the path's letters as chosen, since guardar_archivo receives it from this box.
    txtruta->set_mayusculas(false);
    btnarchivo = con_nombre(new ui::btn(this), "btnarchivo");
    btnarchivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnarchivo->setToolTip(QStringLiteral("Seleccione Archivo"));
    btncargar = con_nombre(new ui::btn(QStringLiteral("&Cargar"), this), "btncargar");

    auto* ruta = new QHBoxLayout;
    ruta->addWidget(txtruta, 1);
    ruta->addWidget(btnarchivo);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tipó"), cmbtipo);
    form->addRow(QStringLiteral("Descripción"), txtdescripcion);
    form->addRow(QStringLiteral("Seleccione Archivo"), ruta);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btncargar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    resize(560, 170);

    connect(btnarchivo, &QPushButton::clicked, this, [this] { elegir_archivo(); });
    connect(btncargar, &QPushButton::clicked, this, [this] { cargar(); });
}

// Prepares the upload for one document and refuses an empty identifier. If the types cannot be
// read the form still opens, but with no type to choose revisar_descripcion_y_tipo lets neither
// button go on.
bool frm_cargar_documentio::init(const ui::Argumentos& args) {
    id_documento = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_documento.isEmpty()) return false;
    // Set at the start so that closing the form without saving tells the list not to reload.
    retorno = zv::Valor(QStringLiteral("X"));
    // Kept after filling the combo box, because elegir_archivo takes the extension of the chosen
    // type from it.
    if (auto c = datos::Archivo().tipos_archivo()) tipos_ = std::move(*c);
    for (int i = 0; i < tipos_.num_filas(); ++i) {
        cmbtipo->agregar(tipos_.valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                         tipos_.valor(i, QStringLiteral("id_tipo")).texto().trimmed());
    }
    // No type is preselected, so the user has to choose one instead of saving under the first by
    // oversight.
    cmbtipo->setCurrentIndex(-1);
    return true;
}

// Stops at the first missing field, description before type, and puts the focus on it. Both
// buttons call it, because the fields can be emptied again between choosing the file and loading
// it.
bool frm_cargar_documentio::revisar_descripcion_y_tipo() {
    if (txtdescripcion->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Seleccione Descripción"));
        txtdescripcion->setFocus();
        return false;
    }
    if (cmbtipo->value().isEmpty()) {
        aviso(QStringLiteral("Seleccione tipo de archivo"));
        cmbtipo->setFocus();
        return false;
    }
    return true;
}

void frm_cargar_documentio::elegir_archivo() {
    if (!revisar_descripcion_y_tipo()) return;
    txtruta->clear();
    // The dialog's filter comes from the type, which is why the type must be chosen before the
    // file. A type not found in tipos_ gives an empty extension.
    const int i = tipos_.localizar(QStringLiteral("id_tipo"), zv::Valor(cmbtipo->value()));
    const QString extension = i < 0 ? QString() : tipos_.valor(i, QStringLiteral("extension")).texto().trimmed();
    txtruta->setText(ui::pedir_archivo(extension, QStringLiteral("Seleccione Archivo")));
}

// Checks everything again, then saves. The form closes only when an identifier comes back;
// otherwise it stays open with its fields filled and retorno still "X".
void frm_cargar_documentio::cargar() {
    if (!revisar_descripcion_y_tipo()) return;
    if (txtruta->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Seleccione ruta de archivo"));
        btnarchivo->setFocus();
        return;
    }
    // Row and content in one statement: a failure leaves nothing behind, and "Cargar" may be
    // pressed again.
    const QString id = datos::Archivo().guardar_archivo(id_documento, cmbtipo->value(), txtdescripcion->text().trimmed(),
                                                        txtruta->text().trimmed());
    if (id.isEmpty()) return;
    // Must be set before closing, since subir reads retorno once the form is done.
    retorno = zv::Valor(id);
    cerrar();
}

}  // namespace admin
