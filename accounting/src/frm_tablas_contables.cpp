/*
 * Maintains two catalogues, the entry types and the entries of one code table, each through a
 * listing form and a modal editor. A listing opens its editor by name with the key of the current
 * row, or an empty key for a new record, and reloads unless the returned value means cancelled or
 * false. In an editor, init() sets retorno to "X" and accion to "N" or "E"; grabar() validates,
 * draws an identifier for a new record, writes it, and only then puts the key in retorno. The
 * code-table pair also passes along the table's identifier, which limits both the rows shown and
 * the duplicate check.
 */
#include "accounting/frm_tablas_contables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace accounting {

using datos::Contabilidad;

namespace {

// Creates the exit button itself, as a child of the form, and places it to the right of the
// stretch. The returned layout has no parent yet: the caller must add it to its own layout, which
// then owns it.
QHBoxLayout* botonera(ui::form_base* f, QPushButton* nuevo, QPushButton* editar) {
    auto* salir = new ui::btncancelar(f);
    salir->setObjectName(QStringLiteral("btnsalir"));
    salir->setText(QStringLiteral("&Salir"));
    QObject::connect(salir, &QPushButton::clicked, f, &ui::form_base::cerrar);
    auto* b = new QHBoxLayout;
    b->addWidget(nuevo);
    b->addWidget(editar);
    b->addStretch();
    b->addWidget(salir);
    return b;
}

// The editors' foot: the active flag on the left, the two buttons on the right.
QHBoxLayout* pie(ui::chk* estado, QPushButton* grabar, QPushButton* cancelar) {
    auto* p = new QHBoxLayout;
    p->addWidget(estado);
    p->addStretch();
    p->addWidget(grabar);
    p->addWidget(cancelar);
    return p;
}

// The focus moves after the notice, so the user lands on the field that needs attention. The
// result is always false.
bool avisar(QWidget* campo, const QString& texto) {
    zv::mensajes().aviso(texto);
    campo->setFocus();
    return false;
}

}  // namespace

// ---------------------------------------------------------------- entry types

frm_tasiento_listado::frm_tasiento_listado(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Tipo de Asientos Contables"));
    grdlista1 = new ui::grddatos(this);
    grdlista1->setObjectName(QStringLiteral("grdlista1"));
    btnnuevo1 = new ui::btnnuevo(this);
    btnnuevo1->setObjectName(QStringLiteral("btnnuevo1"));
    btnnuevo1->setText(QStringLiteral("&Nuevo"));
    btneditar1 = new ui::btneditar(this);
    btneditar1->setObjectName(QStringLiteral("btneditar1"));
    btneditar1->setText(QStringLiteral("&Editar"));
    connect(btnnuevo1, &QPushButton::clicked, this, [this] { abrir_editor(QString()); });
    connect(btneditar1, &QPushButton::clicked, this, [this] {
        // A negative row means that none is current, as in an empty grid; Edit then does nothing.
        const int f = grdlista1->fila_actual();
        if (f >= 0) abrir_editor(grdlista1->cursor().valor(f, 0).texto().trimmed());
    });
    // A double click goes through the button, so it gets the same row check as Edit and does
    // nothing while the button is disabled.
    connect(grdlista1, &QAbstractItemView::doubleClicked, btneditar1, &QPushButton::click);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdlista1, 1);
    v->addLayout(botonera(this, btnnuevo1, btneditar1));
    resize(560, 360);
}

// The form opens even when the listing cannot be read; cargar() then shows an empty grid with its
// headings.
bool frm_tasiento_listado::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// Identifier, description, origin as text and the active flag, in the listing's order.
void frm_tasiento_listado::cargar() {
    // The Edit handler reads the identifier from column 0 and the check mark is set on column 3,
    // so both positions must follow any change to this column list.
    zv::Cursor filas(zv::generar_nombre_cursor(),
                     {{QStringLiteral("id_tipo_asiento")}, {QStringLiteral("descripcion")}, {QStringLiteral("origen")},
                      {QStringLiteral("estado"), zv::TipoColumna::Numero}});
    if (const auto cur = Contabilidad().tasiento_listado()) {
        for (int i = 0; i < cur->num_filas(); ++i) {
            // Only "R" is shown as a generated receipt. Any other origin, a blank one included, is
            // shown as an issued document.
            const bool recibo = cur->valor(i, QStringLiteral("origen")).texto().trimmed() == u'R';
            filas.agregar_fila({cur->valor(i, QStringLiteral("id_tipo_asiento")).texto().trimmed(),
                                cur->valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                                recibo ? QStringLiteral("RECIBO GENERADO") : QStringLiteral("DOC. EMITIDO"),
                                cur->valor(i, QStringLiteral("estado"))});
        }
    }
    grdlista1->set_cursor(std::move(filas));
    grdlista1->set_encabezados(
        {QStringLiteral("Id. Tipo"), QStringLiteral("Descripción"), QStringLiteral("Origen"), QStringLiteral("Activo")});
    grdlista1->modelo().set_columna_check(3);
}

// Reloads the whole list after a save. A cancelled editor, or one whose result is false, leaves
// the grid and its current row untouched.
void frm_tasiento_listado::abrir_editor(const QString& id) {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_tasiento_datos"), {zv::Valor(id)}, this);
    if (!ui::es_x(r) && !ui::es_falso(r)) cargar();
}

frm_tasiento_datos::frm_tasiento_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtid_tipo_asiento = new ui::txt(this);
    txtid_tipo_asiento->setObjectName(QStringLiteral("txtid_tipo_asiento"));
    // The identifier is never typed: init() fills it for an existing record and grabar() for a new
    // one. It is also kept out of the tab order.
    txtid_tipo_asiento->setReadOnly(true);
    txtid_tipo_asiento->setFocusPolicy(Qt::NoFocus);
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setMaxLength(100);
    cmborigen = new ui::cmb(this);
    cmborigen->setObjectName(QStringLiteral("cmborigen"));
    // Each item pairs a visible text with the code that is stored. The "R" here is the value
    // frm_tasiento_listado::cargar() tests for, so the two must stay equal.
    cmborigen->agregar(QStringLiteral("POR RECIBO GENERADO"), QStringLiteral("R"));
    cmborigen->agregar(QStringLiteral("POR DOCUMENTO EMITIDO"), QStringLiteral("C"));
    // Qt selects the first item added to an empty combo box. Clearing the selection makes the user
    // choose, since grabar() refuses an empty origin.
    cmborigen->setCurrentIndex(-1);
    chkestado = new ui::chk(QStringLiteral("Activo"), this);
    chkestado->setObjectName(QStringLiteral("chkestado"));
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    connect(btngrabar, &QPushButton::clicked, this, &frm_tasiento_datos::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        // The listing reads "X" as cancelled and does not reload.
        retorno = zv::Valor(QStringLiteral("X"));
        cerrar();
    });
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Tipo"), this), 0, 0);
    g->addWidget(txtid_tipo_asiento, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(txtdescripcion, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Origen"), this), 2, 0);
    g->addWidget(cmborigen, 2, 1);
    g->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie(chkestado, btngrabar, btncancelar));
    resize(480, 190);
}

// Has three outcomes. A failed read returns false, a record that is found opens in edit mode, and
// an empty or unknown identifier falls through to a new record.
bool frm_tasiento_datos::init(const ui::Argumentos& args) {
    // Set before anything else, so every way out other than a successful save counts as a cancel.
    retorno = zv::Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (!id.isEmpty()) {
        const auto reg = Contabilidad().registro_a_objeto(QStringLiteral("ctb_tipo_asientos"), id);
        // A failed read is kept apart from a record that does not exist. Going on here would offer
        // an empty new record in place of the one asked for.
        if (!reg) return false;
        if (reg->valido()) {
            accion = QStringLiteral("E");
            setWindowTitle(QStringLiteral("Edición de Registro"));
            txtid_tipo_asiento->setText(reg->get(QStringLiteral("id_tipo_asiento")).texto().trimmed());
            txtdescripcion->setText(reg->get(QStringLiteral("descripcion")).texto().trimmed());
            cmborigen->set_value(reg->get(QStringLiteral("origen")).texto().trimmed());
            chkestado->set_value(static_cast<int>(reg->get(QStringLiteral("estado")).entero()));
            // The active flag can be changed only on an existing record; the branch for new ones
            // locks it at 1.
            chkestado->setEnabled(true);
            return true;
        }
    }
    // A new type is always active.
    accion = QStringLiteral("N");
    setWindowTitle(QStringLiteral("Nuevo Registro"));
    chkestado->set_value(1);
    chkestado->setEnabled(false);
    txtdescripcion->setFocus();
    return true;
}

// Checks the input before drawing an identifier, so an incomplete form uses none up. Each early
// return keeps the form open with what the user typed, and retorno still says "X".
void frm_tasiento_datos::grabar() {
    if (txtdescripcion->text().trimmed().isEmpty()) {
        avisar(txtdescripcion, QStringLiteral("Ingrese Descripcion"));
        return;
    }
    if (cmborigen->value().isEmpty()) {
        avisar(cmborigen, QStringLiteral("Seleccione Origen"));
        return;
    }
    const bool nuevo = accion == QLatin1String("N");
    if (nuevo) {
        // Drawn at each attempt: an identifier of a failed insert is not reused.
        const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CTB07"));
        // Without an identifier nothing is written, and the user can try again.
        if (id.isEmpty()) return;
        // The box carries the identifier from here on: both the record and the value returned to
        // the listing are read from it.
        txtid_tipo_asiento->setText(id);
    }
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_tipo_asientos"));
    reg.set(QStringLiteral("id_tipo_asiento"), txtid_tipo_asiento->text().trimmed());
    reg.set(QStringLiteral("descripcion"), txtdescripcion->text().trimmed());
    reg.set(QStringLiteral("estado"), chkestado->value());
    reg.set(QStringLiteral("origen"), cmborigen->value());
    const Contabilidad c;
    // A result of zero or less counts as not saved. The form stays open and accion is unchanged,
    // so a second attempt at a new record is again an insert.
    if ((nuevo ? c.tasiento_insertar(reg) : c.tasiento_modificar(reg)) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Se registro información del tipo de asiento"));
    retorno = zv::Valor(txtid_tipo_asiento->text().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- code tables

frm_tablassunat_listado::frm_tablassunat_listado(QWidget* padre) : ui::form_base(padre) {
    grdlista1 = new ui::grddatos(this);
    grdlista1->setObjectName(QStringLiteral("grdlista1"));
    btnnuevo1 = new ui::btnnuevo(this);
    btnnuevo1->setObjectName(QStringLiteral("btnnuevo1"));
    btneditar1 = new ui::btneditar(this);
    btneditar1->setObjectName(QStringLiteral("btneditar1"));
    connect(btnnuevo1, &QPushButton::clicked, this, [this] { abrir_editor(QString()); });
    connect(btneditar1, &QPushButton::clicked, this, [this] {
        const int f = grdlista1->fila_actual();
        // The key is read by name because it sits in the hidden last column, not in column 0 as in
        // the entry types' listing.
        if (f >= 0) abrir_editor(grdlista1->cursor().valor(f, QStringLiteral("id_registro")).texto().trimmed());
    });
    connect(grdlista1, &QAbstractItemView::doubleClicked, btneditar1, &QPushButton::click);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdlista1, 1);
    v->addLayout(botonera(this, btnnuevo1, btneditar1));
    resize(620, 400);
}

// Needs the code table's identifier as its first argument and refuses to open without it. The
// table's header row supplies the window title; if the header is not found the form still opens,
// with a blank title.
bool frm_tablassunat_listado::init(const ui::Argumentos& args) {
    id_tabsunat_ = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id_tabsunat_.isEmpty()) return false;
    const auto cab = Contabilidad().sunatcab_obtener_x_id(id_tabsunat_);
    if (!cab) return false;
    setWindowTitle(cab->vacio() ? QString() : cab->valor(0, QStringLiteral("desc_tabla")).texto().trimmed());
    cargar();
    return true;
}

// The table's entries in the listing's order: code, description, active flag (and the hidden key).
void frm_tablassunat_listado::cargar(const QString& id_registro) {
    // The first three columns match the three headings below; the fourth holds the key that the
    // editor needs.
    zv::Cursor filas(zv::generar_nombre_cursor(), {{QStringLiteral("cod_sunat")}, {QStringLiteral("descripcion")},
                                                   {QStringLiteral("estado"), zv::TipoColumna::Numero},
                                                   {QStringLiteral("id_registro")}});
    if (const auto cur = Contabilidad().sunatdet_listado()) {
        for (int i = 0; i < cur->num_filas(); ++i) {
            // The listing call takes no table argument, so the rows of other tables are dropped
            // here.
            if (cur->valor(i, QStringLiteral("id_tabsunat")).texto().trimmed() != id_tabsunat_) continue;
            filas.agregar_fila({cur->valor(i, QStringLiteral("cod_sunat")).texto().trimmed(),
                                cur->valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                                cur->valor(i, QStringLiteral("estado")),
                                cur->valor(i, QStringLiteral("id_registro")).texto().trimmed()});
        }
    }
    // The row is located before the cursor is moved into the grid, since filas can no longer be
    // relied on afterwards. With no key to look for, -1 leaves the selection alone.
    const int elegida = id_registro.isEmpty() ? -1 : filas.localizar(QStringLiteral("id_registro"), zv::Valor(id_registro));
    grdlista1->set_cursor(std::move(filas));
    grdlista1->set_encabezados({QStringLiteral("Cod."), QStringLiteral("Descripción"), QStringLiteral("Activo")});
    grdlista1->modelo().set_columna_check(2);
    // Qt ignores a request to hide a column that the view does not have yet, so the cursor has to
    // be set first.
    grdlista1->setColumnHidden(3, true);
    if (elegida >= 0) grdlista1->set_fila_actual(elegida);
}

// Passes the table first and the entry second, the order frm_tablasunat_datos::init() reads them
// in. After a save the editor returns the entry's key, and cargar() uses it to make that row
// current again.
void frm_tablassunat_listado::abrir_editor(const QString& id) {
    const zv::Valor r =
        ui::abrir_pantalla(QStringLiteral("frm_tablasunat_datos"), {zv::Valor(id_tabsunat_), zv::Valor(id)}, this);
    if (!ui::es_x(r) && !ui::es_falso(r)) cargar(r.texto().trimmed());
}

frm_tablasunat_datos::frm_tablasunat_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtcod_sunat = new ui::txt(this);
    txtcod_sunat->setObjectName(QStringLiteral("txtcod_sunat"));
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setMaxLength(230);
    chkestado = new ui::chk(QStringLiteral("Activo"), this);
    chkestado->setObjectName(QStringLiteral("chkestado"));
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    // The code is padded as soon as the field loses the focus, so the user sees its final form
    // before saving.
    connect(txtcod_sunat, &ui::txt::perdio_foco, this, &frm_tablasunat_datos::completar_codigo);
    connect(btngrabar, &QPushButton::clicked, this, &frm_tablasunat_datos::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = zv::Valor(QStringLiteral("X"));
        cerrar();
    });
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Código"), this), 0, 0);
    g->addWidget(txtcod_sunat, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(txtdescripcion, 1, 1, 1, 2);
    g->setColumnStretch(2, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie(chkestado, btngrabar, btncancelar));
    resize(560, 170);
}

// The first argument is the code table and is required; the second is the entry and may be missing
// or empty. A failed read returns false, while an entry that is not found opens as a new one.
bool frm_tablasunat_datos::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    id_tabsunat_ = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id_tabsunat_.isEmpty()) return false;
    const Contabilidad c;
    const auto cab = c.sunatcab_obtener_x_id(id_tabsunat_);
    if (!cab) return false;
    // A width of zero or less is raised to 1, since a maximum length of 0 would let nothing be
    // typed. If the table has no header row, ancho_ keeps the value it already had.
    if (!cab->vacio()) ancho_ = std::max(1, static_cast<int>(cab->valor(0, QStringLiteral("ancho_indice")).entero()));
    // The same width limits the typing and sets the padding in completar_codigo(), so a new code
    // ends up exactly ancho_ characters long.
    txtcod_sunat->setMaxLength(ancho_);
    const QString id = args.size() > 1 ? args.at(1).texto().trimmed() : QString();
    if (!id.isEmpty()) {
        const auto reg = c.registro_a_objeto(QStringLiteral("ctb_sunat_det"), id);
        if (!reg) return false;
        if (reg->valido()) {
            accion = QStringLiteral("E");
            id_registro_ = reg->get(QStringLiteral("id_registro")).texto().trimmed();
            setWindowTitle(QStringLiteral("Edición de Registro"));
            txtcod_sunat->setText(reg->get(QStringLiteral("cod_sunat")).texto().trimmed());
            // The code of an existing entry is fixed. Being read-only also stops
            // completar_codigo() from padding it, so it is saved as it was loaded, and grabar()
            // needs no duplicate check in edit mode.
            txtcod_sunat->setReadOnly(true);
            txtdescripcion->setText(reg->get(QStringLiteral("descripcion")).texto().trimmed());
            chkestado->set_value(static_cast<int>(reg->get(QStringLiteral("estado")).entero()));
            chkestado->setEnabled(true);
            return true;
        }
    }
    accion = QStringLiteral("N");
    setWindowTitle(QStringLiteral("Nuevo Registro"));
    chkestado->set_value(1);
    chkestado->setEnabled(false);
    txtcod_sunat->setFocus();
    return true;
}

// Pads a typed code with zeros on the left: with a width of 2, "5" becomes "05" and "12" stays as
// it is. An empty code is left empty, because padding would turn it into "00" and get it past the
// check in grabar().
void frm_tablasunat_datos::completar_codigo() {
    const QString c = txtcod_sunat->text().trimmed();
    if (!c.isEmpty() && !txtcod_sunat->isReadOnly()) txtcod_sunat->setText(c.rightJustified(ancho_, u'0'));
}

void frm_tablasunat_datos::grabar() {
    // Repeated here because saving does not have to go through a loss of focus. Without it "5"
    // would be compared with a stored "05" and not be found.
    completar_codigo();
    const QString codigo = txtcod_sunat->text().trimmed();
    if (codigo.isEmpty()) {
        avisar(txtcod_sunat, QStringLiteral("Ingrese Código del Registro"));
        return;
    }
    if (txtdescripcion->text().trimmed().isEmpty()) {
        avisar(txtdescripcion, QStringLiteral("Ingrese Descripción"));
        return;
    }
    const bool nuevo = accion == QLatin1String("N");
    const Contabilidad c;
    if (nuevo) {
        const auto todos = c.sunatdet_listado();
        // If the entries cannot be read, the save stops; the code is not assumed to be free.
        if (!todos) return;
        // A duplicate is the same code within the same table, so "01" may exist in several tables.
        // Both sides are trimmed, as stored values can carry trailing blanks.
        const int ya = todos->localizar([&](const zv::Cursor& k, int i) {
            return k.valor(i, QStringLiteral("id_tabsunat")).texto().trimmed() == id_tabsunat_ &&
                   k.valor(i, QStringLiteral("cod_sunat")).texto().trimmed() == codigo;
        });
        if (ya >= 0) {
            avisar(txtcod_sunat, QStringLiteral("El código de registro ingresado ya existe en la base de datos"));
            return;
        }
        // Two workstations past this check at once: the table's unique key refuses the second.
        const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CTB05"));
        if (id.isEmpty()) return;
        // Set only once a real identifier has been drawn. In edit mode the member already holds
        // the one init() loaded.
        id_registro_ = id;
    }
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_sunat_det"));
    reg.set(QStringLiteral("id_registro"), id_registro_);
    reg.set(QStringLiteral("id_tabsunat"), id_tabsunat_);
    reg.set(QStringLiteral("cod_sunat"), codigo);
    reg.set(QStringLiteral("descripcion"), txtdescripcion->text().trimmed());
    reg.set(QStringLiteral("estado"), chkestado->value());
    // After a refused insert the form stays open in new mode, so the next attempt repeats the
    // duplicate check and draws another identifier.
    if ((nuevo ? c.sunatdet_insertar(reg) : c.sunatdet_modificar(reg)) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Datos del registro grabados"));
    // The listing uses this key to find the saved row after reloading.
    retorno = zv::Valor(id_registro_);
    cerrar();
}

}  // namespace accounting
