/*
 * Maintains document types, the series of issued documents and the series of receipts, each with a
 * list and an editor. A shared list form opens the editor with the id of the current row, or an
 * empty id for a new record, and reloads unless the editor was cancelled or refused. Each editor
 * sets its answer to "X" in init, decides between new ("N") and edit ("E") by whether the id finds
 * a record, and on saving validates, draws an id if new, writes, and answers that id. Check boxes
 * are tied to table columns through their object names, "chk" plus the column.
 */
#include "vouchers/frm_doctributarios.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace vouchers {

using datos::Contabilidad;
using zv::Valor;

namespace {

// The message comes first and the focus after it, so the user returns to the field that needs
// correcting.
bool avisar(QWidget* campo, const QString& texto) {
    zv::mensajes().aviso(texto);
    campo->setFocus();
    return false;
}

ui::txt* caja_texto(QWidget* f, const char* nombre, int largo, bool solo_lectura = false) {
    auto* t = new ui::txt(f);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMaxLength(largo);
    if (solo_lectura) {
        // A read-only box also leaves the tab order, so the keyboard moves only through fields
        // that can be changed.
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
    }
    return t;
}

ui::chk* casilla_nueva(QWidget* f, const QString& columna, const QString& caption) {
    auto* c = new ui::chk(caption, f);
    // This name is the link between box and column: casilla searches by it and the older type
    // editor strips the first three letters to get the column back. Renaming a box breaks its
    // loading and saving.
    c->setObjectName(QStringLiteral("chk") + columna);
    return c;
}

// "Grabar" and "Cancelar" at the foot of an editor; "Cancelar" answers "X".
QHBoxLayout* pie(ui::form_base* f, ui::btngrabar** grabar, ui::btncancelar** cancelar, QWidget* izquierda = nullptr) {
    *grabar = new ui::btngrabar(f);
    (*grabar)->setObjectName(QStringLiteral("btngrabar"));
    *cancelar = new ui::btncancelar(f);
    (*cancelar)->setObjectName(QStringLiteral("btncancelar"));
    // The answer is set before closing because the opener reads it to decide whether to reload.
    // The save button is only created here; each editor connects it to its own grabar after this
    // call has filled the pointer.
    QObject::connect(*cancelar, &QPushButton::clicked, f, [f] {
        f->retorno = Valor(QStringLiteral("X"));
        f->cerrar();
    });
    auto* p = new QHBoxLayout;
    // The optional widget, such as an "active" box, sits at the left edge; the stretch after it
    // pushes the two buttons to the right.
    if (izquierda) p->addWidget(izquierda);
    p->addStretch();
    p->addWidget(*grabar);
    p->addWidget(*cancelar);
    return p;
}

QString texto(const zv::Registro& r, const char* columna) { return r.get(QString::fromLatin1(columna)).texto().trimmed(); }
int bandera(const zv::Registro& r, const char* columna) {
    return static_cast<int>(r.get(QString::fromLatin1(columna)).entero());
}

// The first row of a cursor as a record of that table (the columns the procedure answered).
std::optional<zv::Registro> primera_fila(const std::optional<zv::Cursor>& c, const QString& tabla) {
    // A failed query and an empty one give the same result here, so callers test the cursor first
    // when the difference matters to them.
    if (!c || c->vacio()) return std::nullopt;
    zv::Registro r(tabla);
    for (int i = 0; i < c->num_columnas(); ++i) r.set(c->columna(i).nombre, c->valor(0, i));
    return r;
}

// Drawn at each attempt that passed the checks: an identifier of a failed insert is not reused.
QString nuevo_id(const char* codigo) { return procedimientos::sistema().generar_indice(QString::fromLatin1(codigo)); }

// The seventeen flags of a type in column order, with the type editor's captions.
struct Bandera {
    // The table column, also used to build the name of the box.
    const char* columna;
    const char* caption;
};
// This table drives the type editor: one box is built per entry, and loading and saving run over
// the same entries. A flag added here appears on screen and in the saved record with no other
// change, provided the table has that column.
const Bandera kBanderas[] = {
    {"emite", "Se emite (Registrar los cobros o ingresos)"},
    {"recepcion", "Se recepciona (Registrar los pagos que se efectuan)"},
    {"afecto_igv", "Documento afecto a impuesto (Tributario)"},
    {"valor_inverso", "Valor inverso (Nota de Crédito)"},
    {"envsunat", "Facturación electrónica"},
    {"ingreso", "Ingreso de caja (parametro para operaciones comerciales)"},
    {"egreso", "Egreso de caja (parametro para operaciones comerciales)"},
    {"credito", "Al crédito (Solo para documento que se emiten)"},
    {"estado", "Este documento esta activo"},
    {"mostrar_operacion", "Seleccionable en operaciones comunes"},
    {"resumen_diario", "Resumen Diario"},
    {"obliga_ruc", "Este Documento  solo se emite con RUC"},
    {"afecto_detraccion", "Este Documento puede tener detracción"},
    {"rc_screen", "Se incluye en el registro de compras (pantalla)"},
    {"rc_txt", "Se incluye en el registro de compras (archivo txt)"},
    {"rv_screen", "Se incluye en el registro de ventas (pantalla)"},
    {"rv_txt", "Se incluye en el registro de ventas (archivo txt)"},
};
// What only an issued type can be: cleared and locked while "Se emite" is not ticked.
const char* const kDeEmision[] = {"credito", "envsunat", "resumen_diario", "mostrar_operacion"};

}  // namespace

// ---------------------------------------------------------------- lists

frm_listado_editor::frm_listado_editor(const QString& titulo, const QString& editor, ui::grddatos* grilla,
                                       QWidget* padre)
    : ui::form_base(padre), grdlista1(grilla), editor_(editor) {
    setWindowTitle(titulo);
    // The derived class creates the grid without a parent; from here on this form owns it and Qt
    // deletes it with the form.
    grdlista1->setParent(this);
    grdlista1->setObjectName(QStringLiteral("grdlista1"));
    btnnuevo1 = new ui::btnnuevo(this);
    btnnuevo1->setObjectName(QStringLiteral("btnnuevo1"));
    btneditar1 = new ui::btneditar(this);
    btneditar1->setObjectName(QStringLiteral("btneditar1"));
    // An empty id tells the editor to start a new record.
    connect(btnnuevo1, &QPushButton::clicked, this, [this] { abrir_editor(QString()); });
    connect(btneditar1, &QPushButton::clicked, this, [this] {
        const int f = grdlista1->fila_actual();
        // With no current row the button does nothing. The id comes from the derived list, since
        // each one keeps it in a different column.
        if (f >= 0) abrir_editor(id_fila(f));
    });
    // grdlista edits on a double-click by itself.
    if (!qobject_cast<ui::grdlista*>(grdlista1))
        connect(grdlista1, &QAbstractItemView::doubleClicked, btneditar1, &QPushButton::click);
    auto* salir = new ui::btncancelar(this);
    salir->setObjectName(QStringLiteral("btnsalir"));
    salir->setText(QStringLiteral("&Salir"));
    // Leaving goes straight to cerrar and sets no answer, as a list has nothing to give back.
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);
    auto* b = new QHBoxLayout;
    b->addWidget(btnnuevo1);
    b->addWidget(btneditar1);
    b->addStretch();
    b->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdlista1, 1);
    v->addLayout(b);
    resize(600, 380);
}

bool frm_listado_editor::init(const ui::Argumentos&) {
    // Loading waits until init because cargar belongs to the derived class, and a virtual call
    // made in the base constructor would not reach it.
    cargar();
    return true;
}

void frm_listado_editor::abrir_editor(const QString& id) {
    const Valor r = ui::abrir_pantalla(editor_, {Valor(id)}, this);
    // "X" is a cancelled editor and false one that did not open; neither changed anything, so the
    // query is spared. After a save the whole list is read again, for new and edited records
    // alike.
    if (!ui::es_x(r) && !ui::es_falso(r)) cargar();
}

frm_doctrib_listado::frm_doctrib_listado(QWidget* padre)
    : frm_listado_editor(QStringLiteral("Listado de Documentos Tributarios"), QStringLiteral("frm_doctributarios_datos"),
                         new ui::grdlista, padre) {}

void frm_doctrib_listado::cargar() {
    // The cast below holds because this class's constructor passes a grdlista; a different grid
    // there needs a change here too. A failed query empties the list instead of keeping old rows.
    const auto c = Contabilidad().doctrib_listado();
    // grdlista's own captions and check column.
    static_cast<ui::grdlista*>(grdlista1)->set_cursor(c ? c->proyectar({QStringLiteral("id_doctrib"), QStringLiteral("descripcion"),
                                            QStringLiteral("estado")})
                            : zv::Cursor());
}

// The projection in cargar puts id_doctrib first, so column 0 is the id; reordering that
// projection would send the wrong value to the editor.
QString frm_doctrib_listado::id_fila(int fila) const { return grdlista1->cursor().valor(fila, 0).texto().trimmed(); }

frm_seriedoc_listado::frm_seriedoc_listado(QWidget* padre)
    : frm_listado_editor(QStringLiteral("Control de Serie Docuemntos a Emitir"), QStringLiteral("frm_add_serie_doc"),
                         new ui::grddatos, padre) {}

void frm_seriedoc_listado::cargar() {
    const auto c = Contabilidad().listado_series_documento();
    grdlista1->set_cursor(c ? *c : zv::Cursor());
    grdlista1->set_encabezados({QStringLiteral("Id. Serie"), QStringLiteral("Documento Tributario"), QStringLiteral("Serie"),
                                QStringLiteral("Correlativo"), QStringLiteral("Activo")});
    // Index 4 is "Activo", the last of the five headed columns, shown as a check box.
    grdlista1->modelo().set_columna_check(4);
    // A sixth column, when the query answers one, has no heading and is hidden; the test also
    // covers a failed query, which leaves no columns.
    if (c && c->num_columnas() > 5) grdlista1->setColumnHidden(5, true);
}

QString frm_seriedoc_listado::id_fila(int fila) const {
    // Reading by name keeps this independent of the order in which the query answers its columns.
    return grdlista1->cursor().valor(fila, QStringLiteral("id_serie")).texto().trimmed();
}

frm_serie_listado::frm_serie_listado(QWidget* padre)
    : frm_listado_editor(QStringLiteral("Listado de Series de Recibo"), QStringLiteral("frm_serie_datos"),
                         new ui::grddatos, padre) {}

void frm_serie_listado::cargar() {
    const auto c = datos::Generales().serie_listado();
    // The id goes last on purpose: the three visible columns match the headings, and id_serie at
    // index 3 is hidden yet still readable by id_fila.
    grdlista1->set_cursor(c ? c->proyectar({QStringLiteral("desc_tipo"), QStringLiteral("serie"), QStringLiteral("estado"),
                                            QStringLiteral("id_serie")})
                            : zv::Cursor());
    grdlista1->set_encabezados({QStringLiteral("Tipo de Recibo"), QStringLiteral("Serie"), QStringLiteral("Activo")});
    grdlista1->modelo().set_columna_check(2);
    // After a failed query the grid holds an empty cursor, so there is no fourth column to hide.
    if (c) grdlista1->setColumnHidden(3, true);
}

QString frm_serie_listado::id_fila(int fila) const {
    return grdlista1->cursor().valor(fila, QStringLiteral("id_serie")).texto().trimmed();
}

// ---------------------------------------------------------------- type editor

frm_doctributarios_datos::frm_doctributarios_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtid_doctrib = caja_texto(this, "txtid_doctrib", 3, true);
    txtdescripcion = caja_texto(this, "txtdescripcion", 60);
    txtcod_sunat = caja_texto(this, "txtcod_sunat", 2);
    txtid_doctrib->setFixedWidth(60);
    txtcod_sunat->setFixedWidth(40);
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Id."), this), 0, 0);
    g->addWidget(txtid_doctrib, 0, 1, Qt::AlignLeft);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción"), this), 1, 0);
    g->addWidget(txtdescripcion, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Sunat"), this), 1, 2);
    g->addWidget(txtcod_sunat, 1, 3);
    g->setColumnStretch(1, 1);
    auto* banderas = new QGridLayout;
    int i = 0;
    for (const Bandera& b : kBanderas) {
        // Captions carry accented letters and are read as UTF-8, while column names are plain
        // ASCII, for which Latin-1 is enough.
        ui::chk* c = casilla_nueva(this, QString::fromLatin1(b.columna), QString::fromUtf8(b.caption));
        chks.push_back(c);
        // Two columns, filled down the first one then the second.
        banderas->addWidget(c, i % 9, i / 9);
        ++i;
    }
    // This must follow the loop, since casilla finds only boxes already created. Qt emits clicked
    // for a press and not for setChecked, so the handler answers the user and not a change of
    // state made by code.
    connect(casilla(QStringLiteral("emite")), &QAbstractButton::clicked, this, &frm_doctributarios_datos::emite_cambiado);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(banderas);
    v->addStretch();
    v->addLayout(pie(this, &btngrabar, &btncancelar));
    connect(btngrabar, &QPushButton::clicked, this, &frm_doctributarios_datos::grabar);
}

ui::chk* frm_doctributarios_datos::casilla(const QString& columna) const {
    for (ui::chk* c : chks)
        if (c->objectName() == QStringLiteral("chk") + columna) return c;
    // Callers use the result without testing it, so each name they pass must be in kBanderas; that
    // includes the names in kDeEmision.
    return nullptr;
}

void frm_doctributarios_datos::emite_cambiado(bool marcado) {
    for (const char* col : kDeEmision) {
        ui::chk* c = casilla(QString::fromLatin1(col));
        // Unticking clears the four dependent flags as well as locking them, so a hidden choice
        // cannot be saved. Ticking again only unlocks them: a credit flag that was 1 before comes
        // back as 0.
        if (!marcado) c->set_value(0);
        c->setEnabled(marcado);
    }
}

bool frm_doctributarios_datos::init(const ui::Argumentos& args) {
    // Set before anything can fail, so that each way out except a completed save reads as
    // cancelled.
    retorno = Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (!id.isEmpty()) {
        const auto reg = Contabilidad().registro_a_objeto(QStringLiteral("ctb_doctributario"), id);
        // No result means the read failed and the form does not open. A result that is not a valid
        // record is different: it falls through to the new-record part below.
        if (!reg) return false;
        if (reg->valido()) {
            accion = QStringLiteral("E");
            // The whole record is kept, and grabar writes the screen's values over it, so columns
            // without a field here travel back as they were read.
            oreg = *reg;
            setWindowTitle(QStringLiteral("Modificación de Registro"));
            txtid_doctrib->setText(texto(oreg, "id_doctrib"));
            txtdescripcion->setText(texto(oreg, "descripcion"));
            txtcod_sunat->setText(texto(oreg, "cod_sunat"));
            for (const Bandera& b : kBanderas) casilla(QString::fromLatin1(b.columna))->set_value(bandera(oreg, b.columna));
            return true;
        }
    }
    accion = QStringLiteral("N");
    oreg = entidades::aaaentidadesaaa(QStringLiteral("ctb_doctributario"));
    setWindowTitle(QStringLiteral("Nuevo Registro de Documento Tributario"));
    // A new type starts with "Se emite" unticked, so its dependent flags have to start cleared and
    // locked.
    emite_cambiado(false);
    txtdescripcion->setFocus();
    return true;
}

void frm_doctributarios_datos::grabar() {
    if (txtdescripcion->text().trimmed().isEmpty()) {
        avisar(txtdescripcion, QStringLiteral("Ingrese descripción de documento"));
        return;
    }
    // A blank code is stored as "XX", and the box shows it too if the save fails and the form
    // stays open.
    if (txtcod_sunat->text().trimmed().isEmpty()) txtcod_sunat->setText(QStringLiteral("XX"));
    const bool nuevo = accion == QLatin1String("N");
    // The id is drawn after the checks, so a rejected form uses none up. An empty id means none
    // could be obtained, and nothing is written.
    if (nuevo) {
        const QString id = nuevo_id("CTB01");
        if (id.isEmpty()) return;
        txtid_doctrib->setText(id);
    }
    oreg.set(QStringLiteral("id_doctrib"), txtid_doctrib->text().trimmed());
    oreg.set(QStringLiteral("descripcion"), txtdescripcion->text().trimmed());
    oreg.set(QStringLiteral("cod_sunat"), txtcod_sunat->text().trimmed());
    oreg.set(QStringLiteral("tdoc_trib"), QStringLiteral("X"));
    for (const Bandera& b : kBanderas)
        oreg.set(QString::fromLatin1(b.columna), casilla(QString::fromLatin1(b.columna))->value());
    const Contabilidad c;
    // Zero or less means no row was written; the form stays open with what was typed and its
    // answer is still "X".
    if ((nuevo ? c.doctrib_insertar(oreg) : c.doctrib_modificar(oreg)) <= 0) return;
    // The id, new or existing, replaces "X" and makes the list reload.
    retorno = Valor(txtid_doctrib->text().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- older type editor

frm_doctrib_datos::frm_doctrib_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtid_doctrib = caja_texto(this, "txtid_doctrib", 3, true);
    txtid_doctrib->setFixedWidth(60);
    txtdescripcion = caja_texto(this, "txtdescripcion", 60);
    txtcod_sunat = caja_texto(this, "txtcod_sunat", 2);
    txtcod_sunat->setFixedWidth(40);
    chkestado = casilla_nueva(this, QStringLiteral("estado"), QStringLiteral("Documento Activo"));
    chkemite = casilla_nueva(this, QStringLiteral("emite"), QStringLiteral("Este documeto se emite"));
    chkrecepcion = casilla_nueva(this, QStringLiteral("recepcion"), QStringLiteral("Este documeto se recepciona"));
    chkafecto_igv = casilla_nueva(this, QStringLiteral("afecto_igv"), QStringLiteral("Afecto a I.G.V. (Tributario)"));
    chkvalor_inverso =
        casilla_nueva(this, QStringLiteral("valor_inverso"), QStringLiteral("Valor Inverso (Notas de Crédito)"));
    chkenvsunat = casilla_nueva(this, QStringLiteral("envsunat"), QStringLiteral("Se Emite en Facturación Electrónica"));
    chkingreso = casilla_nueva(this, QStringLiteral("ingreso"), QStringLiteral("Documento de Ingreso a Caja"));
    chkegreso = casilla_nueva(this, QStringLiteral("egreso"), QStringLiteral("Documento de Egreso a Caja"));
    chkcredito = casilla_nueva(this, QStringLiteral("credito"), QStringLiteral("Permite Emitir a Crédito"));
    chkmostrar_operacion =
        casilla_nueva(this, QStringLiteral("mostrar_operacion"), QStringLiteral("Mostrar en selecctor de emisión"));

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Id."), this), 0, 0);
    g->addWidget(txtid_doctrib, 0, 1, Qt::AlignLeft);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripcion"), this), 1, 0);
    g->addWidget(txtdescripcion, 1, 1);
    g->setColumnStretch(1, 1);
    // Adding a box to the group's layout makes the group its parent. The loops over findChildren
    // still reach it because that search goes down through all levels.
    auto grupo = [this](const QString& titulo, std::initializer_list<QWidget*> hijos) {
        auto* b = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(b);
        for (QWidget* h : hijos) l->addWidget(h);
        return b;
    };
    auto* codigo = new QWidget(this);
    auto* lc = new QHBoxLayout(codigo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new ui::etiqueta(QStringLiteral("Código de Documento Sunat"), codigo));
    lc->addWidget(txtcod_sunat);
    lc->addStretch();
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(grupo(QStringLiteral("Operación General"), {chkestado, chkemite, chkrecepcion, chkmostrar_operacion}));
    grupos->addWidget(grupo(QStringLiteral("Operación Comercial"), {chkingreso, chkegreso, chkcredito}));
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(grupos);
    v->addWidget(grupo(QStringLiteral("Parametros Tributarios"), {chkafecto_igv, chkvalor_inverso, chkenvsunat, codigo}));
    v->addStretch();
    v->addLayout(pie(this, &btngrabar, &btncancelar));
    connect(btngrabar, &QPushButton::clicked, this, &frm_doctrib_datos::grabar);
    // Credit applies to issued types, so unticking clears and locks it; ticking unlocks it but
    // leaves it at 0.
    connect(chkemite, &QAbstractButton::clicked, this, [this](bool marcado) {
        if (!marcado) chkcredito->set_value(0);
        chkcredito->setEnabled(marcado);
    });
    connect(chkenvsunat, &QAbstractButton::clicked, this, [this](bool marcado) {
        // Ticking empties the code and opens the box for a real one; unticking puts "XX" back and
        // locks it. Either click replaces what the box held, including a code loaded from the
        // record.
        txtcod_sunat->setText(marcado ? QString() : QStringLiteral("XX"));
        txtcod_sunat->setEnabled(marcado);
    });
}

bool frm_doctrib_datos::init(const ui::Argumentos& args) {
    retorno = Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    // The code box starts locked for new and existing types alike, and is opened by a click on the
    // electronic invoicing box.
    txtcod_sunat->setEnabled(false);
    if (!id.isEmpty()) {
        const auto c = Contabilidad().doctrib_obtener_x_id(id);
        if (!c) return false;
        if (auto reg = primera_fila(c, QStringLiteral("ctb_doctributario"))) {
            accion = QStringLiteral("E");
            oreg = std::move(*reg);
            setWindowTitle(QStringLiteral("Edición de Documento Tributario"));
            txtid_doctrib->setText(texto(oreg, "id_doctrib"));
            txtdescripcion->setText(texto(oreg, "descripcion"));
            txtcod_sunat->setText(texto(oreg, "cod_sunat"));
            // Dropping the three letters of "chk" gives the column, so chkcredito reads "credito".
            // A box added to this form must therefore be named after a column of the record.
            for (ui::chk* c : findChildren<ui::chk*>())
                c->set_value(bandera(oreg, c->objectName().mid(3).toLatin1().constData()));
            // The click handler does not run while a record loads, so the lock on credit is worked
            // out here from the loaded "emite".
            chkcredito->setEnabled(chkemite->value() == 1);
            return true;
        }
    }
    // A new type is always active.
    accion = QStringLiteral("N");
    setWindowTitle(QStringLiteral("Registro Nuevo Documento"));
    chkcredito->setEnabled(false);
    txtcod_sunat->setText(QStringLiteral("XX"));
    chkestado->set_value(1);
    // The box is locked so that a new type cannot be saved as inactive; that is left to a later
    // edit.
    chkestado->setEnabled(false);
    txtdescripcion->setFocus();
    return true;
}

void frm_doctrib_datos::grabar() {
    if (txtdescripcion->text().trimmed().isEmpty()) {
        avisar(txtdescripcion, QStringLiteral("Ingrese Descripción"));
        return;
    }
    // A type that is neither issued nor received would have no use, so at least one of the two is
    // required.
    if (chkemite->value() == 0 && chkrecepcion->value() == 0) {
        avisar(chkemite, QStringLiteral("Seleccione al menos una opcion de Emisión | Recepción"));
        return;
    }
    const bool nuevo = accion == QLatin1String("N");
    if (nuevo) {
        const QString id = nuevo_id("CTB01");
        if (id.isEmpty()) return;
        txtid_doctrib->setText(id);
    }
    // A fresh record is filled, not the one that was loaded, so an edit sends just what this
    // screen sets. That is why it uses its own update call and not the one of the full editor.
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_doctributario"));
    reg.set(QStringLiteral("id_doctrib"), txtid_doctrib->text().trimmed());
    reg.set(QStringLiteral("descripcion"), txtdescripcion->text().trimmed());
    reg.set(QStringLiteral("cod_sunat"), txtcod_sunat->text().trimmed());  // empty: the server stores "XX"
    reg.set(QStringLiteral("tdoc_trib"), QStringLiteral("X"));
    // The same naming rule as in init, the other way round: each box writes the column named after
    // its "chk".
    for (ui::chk* c : findChildren<ui::chk*>()) reg.set(c->objectName().mid(3), c->value());
    // The seven columns this screen does not show: a new type gets 0 (the record's start), an
    // edit writes only the shown ones, so they keep what they hold on the server.
    const Contabilidad c;
    if ((nuevo ? c.doctrib_insertar(reg) : c.doctrib_modificar_operacion(reg)) <= 0) return;
    zv::mensajes().aviso(nuevo ? QStringLiteral("Nuevo Documento Grabado") : QStringLiteral("Documento Actualizado"));
    retorno = Valor(txtid_doctrib->text().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- document-series editor

frm_add_serie_doc::frm_add_serie_doc(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    txtid_serie = caja_texto(this, "txtid_serie", 3, true);
    txtserie = caja_texto(this, "txtserie", 4);
    // Locked until a type is selected; the handler below opens it, also when init selects the type
    // of an existing series.
    txtserie->setEnabled(false);
    txtcorrelativo = caja_texto(this, "txtcorrelativo", 8, true);
    chkactivo = casilla_nueva(this, QStringLiteral("activo"), QStringLiteral("Activo"));
    // The series is typed once its type is chosen.
    connect(cmbdocumento, &QComboBox::currentIndexChanged, this,
            [this](int i) { txtserie->setEnabled(i >= 0); });
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Documento Tributario"), this), 0, 0);
    g->addWidget(cmbdocumento, 0, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Serie"), this), 1, 0);
    g->addWidget(txtid_serie, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Serie"), this), 2, 0);
    g->addWidget(txtserie, 2, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Correlativo"), this), 2, 2);
    g->addWidget(txtcorrelativo, 2, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie(this, &btngrabar, &btncancelar, chkactivo));
    connect(btngrabar, &QPushButton::clicked, this, &frm_add_serie_doc::grabar);
    resize(520, 190);
}

bool frm_add_serie_doc::init(const ui::Argumentos& args) {
    retorno = Valor(QStringLiteral("X"));
    const auto tipos = Contabilidad().doctrib_listado();
    if (!tipos) return false;
    for (int i = 0; i < tipos->num_filas(); ++i) {
        // Only types that are both issued and active are offered, since the series kept here
        // number issued documents.
        if (tipos->valor(i, QStringLiteral("emite")).entero() != 1 || tipos->valor(i, QStringLiteral("estado")).entero() != 1)
            continue;
        cmbdocumento->agregar(tipos->valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                              tipos->valor(i, QStringLiteral("id_doctrib")).texto().trimmed());
    }
    // Undoes the selection Qt makes on the first item added. It has to come before the edit
    // branch, which selects the type of the loaded series.
    cmbdocumento->setCurrentIndex(-1);
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (!id.isEmpty()) {
        const auto c = Contabilidad().seriedoc_obtener_x_id(id);
        if (!c) return false;
        if (const auto reg = primera_fila(c, QStringLiteral("ctb_serie_doc"))) {
            accion = QStringLiteral("E");
            setWindowTitle(QStringLiteral("Edición de Serie"));
            cmbdocumento->set_value(texto(*reg, "id_documento"));
            txtid_serie->setText(texto(*reg, "id_serie"));
            txtserie->setText(texto(*reg, "serie"));
            // The number is stored as an integer and shown with eight places, so 57 reads
            // 00000057, matching the width of the box.
            txtcorrelativo->setText(QString::number(reg->get(QStringLiteral("correlativo")).entero()).rightJustified(8, u'0'));
            chkactivo->set_value(bandera(*reg, "activo"));
            return true;
        }
    }
    accion = QStringLiteral("N");
    setWindowTitle(QStringLiteral("Registro de Serie"));
    // A new series starts from zero, and the box is read-only, so the user cannot choose another
    // start.
    txtcorrelativo->setText(QStringLiteral("00000000"));
    chkactivo->set_value(1);
    // A new series is saved as active; it can be switched off once it exists.
    chkactivo->setEnabled(false);
    cmbdocumento->setFocus();
    return true;
}

void frm_add_serie_doc::grabar() {
    // With no type selected the combo's value is empty, and this check comes first because the
    // series box is locked until then.
    if (cmbdocumento->value().isEmpty()) {
        avisar(cmbdocumento, QStringLiteral("Seleccione Documento"));
        return;
    }
    if (txtserie->text().trimmed().isEmpty()) {
        avisar(txtserie, QStringLiteral("Ingrese Serie"));
        return;
    }
    const bool nuevo = accion == QLatin1String("N");
    if (nuevo) {
        const QString id = nuevo_id("CTB02");
        // Without an id nothing is written, and the form keeps what was typed.
        if (id.isEmpty()) return;
        txtid_serie->setText(id);
    }
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_serie_doc"));
    reg.set(QStringLiteral("id_serie"), txtid_serie->text().trimmed());
    reg.set(QStringLiteral("id_documento"), cmbdocumento->value());
    reg.set(QStringLiteral("serie"), txtserie->text().trimmed());
    // As shown; on an edit the server keeps the number drawn meanwhile (seriedoc_modificar).
    reg.set(QStringLiteral("correlativo"), txtcorrelativo->text().trimmed().toLongLong());
    reg.set(QStringLiteral("activo"), chkactivo->value());
    const Contabilidad c;
    // Zero or less is a failed write: no confirmation is shown and the form stays open for another
    // try.
    if ((nuevo ? c.seriedoc_insertar(reg) : c.seriedoc_modificar(reg)) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Registro de Serie Grabado | Modificado"));
    retorno = Valor(txtid_serie->text().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- receipt-series editor

frm_serie_datos::frm_serie_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtid_serie = caja_texto(this, "txtid_serie", 3, true);
    txtserie = caja_texto(this, "txtserie", 4);
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    // The user sees the word and the table stores the letter; value and set_value work with the
    // letter.
    cmbtipo->agregar(QStringLiteral("INGRESO"), QStringLiteral("I"));
    cmbtipo->agregar(QStringLiteral("EGRESO"), QStringLiteral("E"));
    // Qt would otherwise leave "INGRESO" selected, and the check in grabar could not tell a choice
    // from a default.
    cmbtipo->setCurrentIndex(-1);
    txtcorrelativo = new ui::txtnumdec(8, 0, this);
    txtcorrelativo->setObjectName(QStringLiteral("txtcorrelativo"));
    chkestado = casilla_nueva(this, QStringLiteral("estado"), QStringLiteral("Activa"));
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Serie"), this), 0, 0);
    g->addWidget(txtid_serie, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Serie"), this), 1, 0);
    g->addWidget(txtserie, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Recibo"), this), 2, 0);
    g->addWidget(cmbtipo, 2, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Correlativo"), this), 3, 0);
    g->addWidget(txtcorrelativo, 3, 1);
    g->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie(this, &btngrabar, &btncancelar, chkestado));
    connect(btngrabar, &QPushButton::clicked, this, &frm_serie_datos::grabar);
    resize(420, 210);
}

bool frm_serie_datos::init(const ui::Argumentos& args) {
    retorno = Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (!id.isEmpty()) {
        const auto c = datos::Generales().serie_obtener_x_id(id);
        // A failed read stops the form from opening, while an id that matches no row continues
        // below as a new series.
        if (!c) return false;
        if (const auto reg = primera_fila(c, QStringLiteral("gen_series_recibos"))) {
            accion = QStringLiteral("E");
            setWindowTitle(QStringLiteral("Edición de Registro de Serie"));
            txtid_serie->setText(texto(*reg, "id_serie"));
            txtserie->setText(texto(*reg, "serie"));
            cmbtipo->set_value(texto(*reg, "tipo"));
            txtcorrelativo->set_valor(reg->get(QStringLiteral("correlativo")).numero());
            // The number can be set when the series is created and is locked from then on. grabar
            // reads the box all the same, so an edit sends back the number that was loaded.
            txtcorrelativo->setEnabled(false);
            chkestado->set_value(bandera(*reg, "estado"));
            return true;
        }
    }
    accion = QStringLiteral("N");
    setWindowTitle(QStringLiteral("Registro de Nueva Serie"));
    // Zero is the suggested start; the box stays open, so a new series can continue from another
    // number.
    txtcorrelativo->set_valor(zv::Decimal());
    chkestado->set_value(1);
    chkestado->setEnabled(false);
    txtserie->setFocus();
    return true;
}

void frm_serie_datos::grabar() {
    if (txtserie->text().trimmed().isEmpty()) {
        avisar(txtserie, QStringLiteral("Ingrese Serie para el recibo"));
        return;
    }
    // The type decides whether the series numbers income or expense receipts, so it has no default
    // and must be chosen.
    if (cmbtipo->value().isEmpty()) {
        avisar(cmbtipo, QStringLiteral("Seleccione el Tipo de Recibo"));
        return;
    }
    const bool nuevo = accion == QLatin1String("N");
    if (nuevo) {
        const QString id = nuevo_id("GEN05");
        if (id.isEmpty()) return;
        txtid_serie->setText(id);
    }
    entidades::aaaentidadesaaa reg(QStringLiteral("gen_series_recibos"));
    reg.set(QStringLiteral("id_serie"), txtid_serie->text().trimmed());
    reg.set(QStringLiteral("serie"), txtserie->text().trimmed());
    reg.set(QStringLiteral("correlativo"), txtcorrelativo->valor());
    reg.set(QStringLiteral("tipo"), cmbtipo->value());
    reg.set(QStringLiteral("estado"), chkestado->value());
    const datos::Generales g;
    // As in the other editors, zero or less keeps the form open with "X" as its answer, so the
    // list does not reload.
    if ((nuevo ? g.serie_insertar(reg) : g.serie_modificar(reg)) <= 0) return;
    zv::mensajes().aviso(nuevo ? QStringLiteral("Nuevo Registro de Serie Grabado")
                               : QStringLiteral("Registro de Serie Actualizado"));
    // Set only after the write succeeded; the list takes this id as the sign that there is
    // something new to read.
    retorno = Valor(txtid_serie->text().trimmed());
    cerrar();
}

}  // namespace vouchers
