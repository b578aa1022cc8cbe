/*
 * Builds four dialogs around one catalogue of concepts: a tree that lists them by group, a search
 * box, an edit form and a form for the dated amounts of a single concept. The tree is the hub: it
 * opens the others by name through ui::abrir_pantalla, hands over a concept id as argument and
 * reads their answer. Each dialog is built by its constructor and then needs init, which loads the
 * data and may return false when there is nothing to work on. The search and edit forms answer
 * through retorno, which starts as X and becomes a concept id only after a choice or a successful
 * save. Reads and writes go through Contabilidad, except new amounts, which go through Caja.
 */
#include "billing/frm_conceptos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace billing {

using datos::Contabilidad;
using zv::Valor;

namespace {

// Ids that the two group rows carry in the tree. They must match the id_concepto of those rows,
// because es_grupo compares them with the tag stored in each node.
const QString kGrupoIngreso = QStringLiteral("I0000");
const QString kGrupoEgreso = QStringLiteral("E0000");

// Tells a group heading from a real concept, so that the buttons that act on a concept can ignore
// the headings.
bool es_grupo(const QString& tag) { return tag == kGrupoIngreso || tag == kGrupoEgreso; }

// The parent p owns the button, so the dialog deletes it and no caller has to. The object name
// repeats the member name, which lets the widget be found by name.
ui::btn* boton(const QString& nombre, const QString& caption, QWidget* p) {
    auto* b = new ui::btn(caption, p);
    b->setObjectName(nombre);
    return b;
}

// The folder is read from the context on each call, so the context must be filled before the tree
// is built. A missing picture raises no error; the node just shows without an icon.
QIcon dibujo(const QString& archivo) {
    return QIcon(zv::ctx().carpeta_programa + QStringLiteral("/Graficos/Iconos/") + archivo);
}

}  // namespace

// ---------------------------------------------------------------- frm_conceptos_listado

frm_conceptos_listado::frm_conceptos_listado(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Catalogo de Conceptos"));
    setModal(false);
    treeconceptos = new QTreeWidget(this);
    treeconceptos->setObjectName(QStringLiteral("treeconceptos"));
    treeconceptos->setHeaderHidden(true);
    btnnuevo = boton(QStringLiteral("btnnuevo"), QStringLiteral("&Nuevo Concepto"), this);
    btneditar = boton(QStringLiteral("btneditar"), QStringLiteral("&Editar Concepto"), this);
    btnset = boton(QStringLiteral("btnset"), QStringLiteral("&Set de Montos"), this);
    btnbuscar = boton(QStringLiteral("btnbuscar"), QStringLiteral("&Buscar Concepto"), this);
    btnconfig = boton(QStringLiteral("btnconfig"), QStringLiteral("&Configuración Contable"), this);
    btnimprimir = boton(QStringLiteral("btnimprimir"), QStringLiteral("&Imprimir Listado"), this);
    btnimprimirconfig = boton(QStringLiteral("btnimprimirconfig"), QStringLiteral("Imprimir Config. &Contable"), this);

    // Empty arguments put the edit form in new-record mode with the type left open for the user to
    // choose.
    connect(btnnuevo, &QPushButton::clicked, this, [this] { editar({}); });
    connect(btneditar, &QPushButton::clicked, this, [this] {
        const QString tag = seleccionado();
        // With no current node the tag is empty, and passing it on would open the edit form as a
        // new record instead of an edit. A group heading is not a record to edit either.
        if (tag.isEmpty() || es_grupo(tag)) return;
        editar({tag});
    });
    connect(btnset, &QPushButton::clicked, this, [this] {
        const QString tag = seleccionado();
        if (tag.isEmpty() || es_grupo(tag)) return;
        ui::abrir_pantalla(QStringLiteral("frm_setconcepto"), {tag}, this);
    });
    connect(btnbuscar, &QPushButton::clicked, this, [this] {
        const Valor r = ui::abrir_pantalla(QStringLiteral("frm_filtro_concepto"), {}, this);
        // The search answers X when it closes without a choice, so the selection moves only for a
        // real id. The tree is not rebuilt here, since searching changes no data.
        if (!ui::es_x(r) && !ui::es_falso(r)) seleccionar_concepto(r.texto().trimmed());
    });
    connect(btnconfig, &QPushButton::clicked, this, [this] {
        const QString tag = seleccionado();
        if (tag.isEmpty() || es_grupo(tag)) return;
        ui::abrir_pantalla(QStringLiteral("frm_cnfctbconc"), {tag}, this);
    });
    connect(btnimprimir, &QPushButton::clicked, this,
            [this] { ui::ejecutar_comando(QStringLiteral("DO catalogo_conceptos"), this); });
    connect(btnimprimirconfig, &QPushButton::clicked, this,
            [this] { ui::ejecutar_comando(QStringLiteral("DO config_ctb_conceptos_documento"), this); });

    auto* botones = new QVBoxLayout;
    for (ui::btn* b : {btnnuevo, btneditar, btnset, btnbuscar, btnconfig, btnimprimir, btnimprimirconfig})
        botones->addWidget(b);
    // The stretch takes the spare height, which keeps the buttons together at the top of their
    // column.
    botones->addStretch();
    auto* h = new QHBoxLayout(this);
    // Stretch factor 1 gives the extra width to the tree while the button column keeps its natural
    // width.
    h->addWidget(treeconceptos, 1);
    h->addLayout(botones);
    resize(640, 480);
}

// Takes no arguments and succeeds even when the query brings no rows; the tree is then empty.
bool frm_conceptos_listado::init(const ui::Argumentos&) {
    construir();
    return true;
}

// Groups are roots with the group picture; every concept hangs from its group with the concept
// picture. Every node expanded, the first selected.
void frm_conceptos_listado::construir() {
    // Deletes every node, so no item pointer obtained before this call may be used after it.
    treeconceptos->clear();
    const auto cur = Contabilidad().lista_conceptos_clasif();
    // The rows stay in a member because seleccionar_concepto later searches them for the parent of
    // a concept. A failed query leaves an empty cursor, which the loop below passes over without
    // special handling.
    qarbol_ = cur ? *cur : zv::Cursor();
    // Parents have to come before their children, because a child is attached by looking up a node
    // already created. Sorting by nivel guarantees this as long as a parent has a lower nivel than
    // its children.
    if (cur) qarbol_.ordenar({{QStringLiteral("nivel")}});
    // Maps the identifica of each row to its node. It is a separate key from id_concepto because
    // the same concept can appear in two rows, one under each group.
    QHash<QString, QTreeWidgetItem*> nodos;
    const QIcon grupo = dibujo(QStringLiteral("caja.png")), concepto = dibujo(QStringLiteral("reportes.png"));
    for (int f = 0; f < qarbol_.num_filas(); ++f) {
        const QString clave = qarbol_.valor(f, QStringLiteral("identifica")).texto().trimmed();
        const QString padre = qarbol_.valor(f, QStringLiteral("id_padre")).texto().trimmed();
        const QString id = qarbol_.valor(f, QStringLiteral("id_concepto")).texto().trimmed();
        const QString desc = qarbol_.valor(f, QStringLiteral("descripcion")).texto().trimmed();
        QTreeWidgetItem* nodo = nullptr;
        // A row without id_padre becomes a root. For example, a row with identifica I0000 and no
        // parent is a root, and a later row whose id_padre is I0000 finds it in nodos and is added
        // beneath it.
        if (padre.isEmpty()) {
            nodo = new QTreeWidgetItem(treeconceptos, {desc});
            nodo->setIcon(0, grupo);
        } else if (QTreeWidgetItem* p = nodos.value(padre)) {
            nodo = new QTreeWidgetItem(p, {id + QStringLiteral(" - ") + desc});
            nodo->setIcon(0, concepto);
        } else {
            // A row whose parent has no node is left out of the tree, and so are its own
            // descendants, since its key never reaches nodos.
            continue;
        }
        // The tag is id_concepto, not the row key, because this is what the other dialogs expect
        // as argument and what seleccionado returns.
        nodo->setData(0, Qt::UserRole, id);
        nodos.insert(clave, nodo);
    }
    treeconceptos->expandAll();
    if (treeconceptos->topLevelItemCount() > 0) treeconceptos->setCurrentItem(treeconceptos->topLevelItem(0));
}

// Returns the tag of the current node, which may be a group id, so callers check es_grupo as well.
// An empty string means that no node is current.
QString frm_conceptos_listado::seleccionado() const {
    const QTreeWidgetItem* n = treeconceptos->currentItem();
    return n ? n->data(0, Qt::UserRole).toString() : QString();
}

// The node whose key is the concept's row in the tree; the first such row (a concept that is
// both income and expense hangs under both groups).
void frm_conceptos_listado::seleccionar_concepto(const QString& id_concepto) {
    const int f = qarbol_.localizar(QStringLiteral("id_concepto"), Valor(id_concepto));
    // An unknown or empty id leaves the current selection untouched.
    if (f < 0 || id_concepto.isEmpty()) return;
    const QString padre = qarbol_.valor(f, QStringLiteral("id_padre")).texto().trimmed();
    for (int i = 0; i < treeconceptos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = treeconceptos->topLevelItem(i);
        // The parent key from the row is compared with the tag of the root, which is its
        // id_concepto. The search therefore relies on group rows having the same value in
        // identifica and id_concepto.
        const bool es_su_grupo = g->data(0, Qt::UserRole).toString() == padre;
        // The group test sits in the loop condition, so the children of other groups are not
        // visited. Only direct children of a root are searched, not deeper levels.
        for (int k = 0; es_su_grupo && k < g->childCount(); ++k) {
            if (g->child(k)->data(0, Qt::UserRole).toString() != id_concepto) continue;
            treeconceptos->setCurrentItem(g->child(k));
            treeconceptos->scrollToItem(g->child(k));
            treeconceptos->setFocus();
            return;
        }
    }
}

// Serves both new and existing concepts; the arguments alone decide which. After a save the whole
// tree is rebuilt, since the description may have changed or a row been added, and the selection
// is then restored from the returned id. A cancelled form skips the rebuild and keeps the
// selection.
void frm_conceptos_listado::editar(const ui::Argumentos& args) {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_conp_datos"), args, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    construir();
    seleccionar_concepto(r.texto().trimmed());
}

// ---------------------------------------------------------------- frm_filtro_concepto

frm_filtro_concepto::frm_filtro_concepto(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Busqueda de Concepto"));
    cmbfiltro = new ui::cmb(this);
    cmbfiltro->setObjectName(QStringLiteral("cmbfiltro"));
    cmbfiltro->agregar(QStringLiteral("TODOS"), QStringLiteral("T"));
    cmbfiltro->agregar(QStringLiteral("INGRESOS"), QStringLiteral("I"));
    cmbfiltro->agregar(QStringLiteral("EGRESOS"), QStringLiteral("E"));
    txtcriterio = new ui::txt(this);
    txtcriterio->setObjectName(QStringLiteral("txtcriterio"));
    lstconceptos = new ui::lst(this);
    lstconceptos->setObjectName(QStringLiteral("lstconceptos"));

    connect(cmbfiltro, &ui::cmb::click, this, [this] { txtcriterio->setEnabled(!cmbfiltro->value().isEmpty()); });
    // Each change of the text runs the filter again, whereas changing the combo only enables or
    // disables the text box. The chosen type is read at the next change of the text.
    connect(txtcriterio, &QLineEdit::textChanged, this, &frm_filtro_concepto::filtrar);
    connect(lstconceptos, &QListWidget::itemDoubleClicked, this, [this] {
        const QString id = lstconceptos->value();
        if (id.isEmpty()) return;
        // The answer must be in place before cerrar, because the caller takes it once the dialog
        // has closed.
        retorno = Valor(id);
        cerrar();
    });

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Filtro"), this), 0, 0);
    g->addWidget(cmbfiltro, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Criterio Filtro"), this), 1, 0);
    g->addWidget(txtcriterio, 1, 1);
    g->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(lstconceptos, 1);
    resize(480, 420);
}

// Loads the concepts once and sorts them by long description; filtrar then works on this copy in
// memory without querying again. The list itself starts empty and fills when a criterion is typed.
bool frm_filtro_concepto::init(const ui::Argumentos&) {
    const auto cur = Contabilidad().conceptos_listado();
    if (cur) {
        qconceptos_ = *cur;
        qconceptos_.ordenar({{QStringLiteral("desc_larga")}});
    }
    // Stands for no choice until a double click replaces it with an id.
    retorno = Valor(QStringLiteral("X"));
    cmbfiltro->set_value(QStringLiteral("T"));
    txtcriterio->setEnabled(true);
    return true;
}

// The concepts of the filter whose long description contains the criterion; an empty criterion
// leaves the list as it is. The list narrows with every character typed.
void frm_filtro_concepto::filtrar() {
    const QString criterio = txtcriterio->text().trimmed();
    if (criterio.isEmpty()) return;
    const QString filtro = cmbfiltro->value();
    lstconceptos->limpiar();
    for (int f = 0; f < qconceptos_.num_filas(); ++f) {
        if (filtro == u'I' && qconceptos_.valor(f, QStringLiteral("ingreso")).entero() != 1) continue;
        if (filtro == u'E' && qconceptos_.valor(f, QStringLiteral("egreso")).entero() != 1) continue;
        const QString desc = qconceptos_.valor(f, QStringLiteral("desc_larga")).texto().trimmed();
        // The comparison distinguishes upper and lower case: the criterion LUZ finds PAGO DE LUZ,
        // but luz does not. It matches anywhere in the description, not just at the start.
        if (!desc.contains(criterio)) continue;
        const QString id = qconceptos_.valor(f, QStringLiteral("id_concepto")).texto().trimmed();
        // The visible text joins id and description, while the bare id is kept as the item's value
        // and is what the double click returns.
        lstconceptos->agregar(id + QStringLiteral(" - ") + desc, id);
    }
}

// ---------------------------------------------------------------- frm_conp_datos

frm_conp_datos::frm_conp_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    txtid = new ui::txt(this);
    txtid->setObjectName(QStringLiteral("txtid"));
    // The id is never typed: it is either loaded from the record or generated on saving.
    txtid->setReadOnly(true);
    txtdesclarga = new ui::txt(this);
    txtdesclarga->setObjectName(QStringLiteral("txtdesclarga"));
    // The limit applies to text set from code as well as to typing, so a longer stored description
    // is cut to 120 characters when loaded.
    txtdesclarga->setMaxLength(120);
    txtdesccorta = new ui::txt(this);
    txtdesccorta->setObjectName(QStringLiteral("txtdesccorta"));
    txtdesccorta->setMaxLength(45);
    chkestado = new ui::chk(QStringLiteral("Activo"), this);
    chkestado->setObjectName(QStringLiteral("chkestado"));
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    cmbtipo->agregar(QStringLiteral("INGRESO"), QStringLiteral("I"));
    cmbtipo->agregar(QStringLiteral("EGRESO"), QStringLiteral("E"));
    // No type is preselected, so the user has to choose one before grabar accepts the form. The
    // calculation mode below follows the same rule.
    cmbtipo->setCurrentIndex(-1);
    cmbcalculo = new ui::cmb(this);
    cmbcalculo->setObjectName(QStringLiteral("cmbcalculo"));
    cmbcalculo->agregar(QStringLiteral("MONTO VARIABLE POR DOCUMENTO"), QStringLiteral("M"));
    cmbcalculo->agregar(QStringLiteral("MONTO CALCULADO POR LECTURA"), QStringLiteral("L"));
    cmbcalculo->agregar(QStringLiteral("MONTO CALCULADO POR DIA (ALQUILER)"), QStringLiteral("A"));
    cmbcalculo->agregar(QStringLiteral("MONTO FIJO CONFIGURADO"), QStringLiteral("F"));
    cmbcalculo->setCurrentIndex(-1);
    chkahorro = new ui::chk(QStringLiteral("Rembolsable (Ahorro)"), this);
    chkahorro->setObjectName(QStringLiteral("chkahorro"));
    chkrecargo = new ui::chk(QStringLiteral("Afecto recargo por pago destiempo"), this);
    chkrecargo->setObjectName(QStringLiteral("chkrecargo"));
    auto* asignacion = new QGroupBox(QStringLiteral("Asignación Contable"), this);
    optasignacion = new ui::opts(asignacion, Qt::Horizontal);
    optasignacion->setObjectName(QStringLiteral("optasignacion"));
    // The order of these options fixes their values, counted from 1: Afecto is 1, Inafecto 2 and
    // Exonerado 3, with 0 for none chosen. Both init and grabar use these numbers, so reordering
    // the options would change what is stored.
    optasignacion->agregar_opcion(QStringLiteral("Afecto"));
    optasignacion->agregar_opcion(QStringLiteral("Inafecto"));
    optasignacion->agregar_opcion(QStringLiteral("Exonerado"));
    (new QVBoxLayout(asignacion))->addWidget(optasignacion);
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    connect(btngrabar, &QPushButton::clicked, this, &frm_conp_datos::grabar);

    auto* g = new QGridLayout;
    int fila = 0;
    // Adds a captioned row and advances fila. The check boxes carry their own text and go straight
    // into column 1, but they share the same counter, so the order of the calls is the order on
    // screen.
    auto poner = [&](const char* caption, QWidget* w) {
        g->addWidget(new ui::etiqueta(QString::fromUtf8(caption), this), fila, 0);
        g->addWidget(w, fila++, 1);
    };
    poner("Id. Concepto", txtid);
    poner("Desc. Larga", txtdesclarga);
    poner("Desc. Corta", txtdesccorta);
    g->addWidget(chkestado, fila++, 1);
    poner("Tipo", cmbtipo);
    poner("Modo de Calculo", cmbcalculo);
    g->addWidget(chkahorro, fila++, 1);
    g->addWidget(chkrecargo, fila++, 1);
    // Spans both columns, since the group box has its own title and needs no caption.
    g->addWidget(asignacion, fila++, 0, 1, 2);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(520, 380);
}

bool frm_conp_datos::init(const ui::Argumentos& args) {
    const QString arg = args.empty() || args[0].es_nulo() ? QString() : args[0].texto().trimmed().toUpper();
    retorno = Valor(QStringLiteral("X"));
    if (arg.isEmpty() || arg == QLatin1String("I") || arg == QLatin1String("E")) {
        accion = QStringLiteral("N");
        setWindowTitle(QStringLiteral("Nuevo registro de concepto"));
        oreg = entidades::aaaentidadesaaa(QStringLiteral("cja_conceptos"));
        chkestado->set_value(1);
        // A new concept starts active and cannot be created otherwise; the box can be changed only
        // when editing.
        chkestado->setEnabled(false);
        if (!arg.isEmpty()) {
            cmbtipo->set_value(arg);
            // A caller that names the type fixes it, so the user cannot switch it.
            cmbtipo->setEnabled(false);
        }
        return true;
    }
    const auto r = Contabilidad().registro_a_objeto(QStringLiteral("cja_conceptos"), arg);
    // Without a valid record the form reports failure before accion and oreg are set.
    if (!r || !r->valido()) return false;
    accion = QStringLiteral("E");
    // Editing starts from the full stored record, so fields that this form does not show keep
    // their values when grabar writes it back.
    oreg = *r;
    setWindowTitle(QStringLiteral("Edición de concepto"));
    auto n = [this](const char* c) { return oreg.get(QLatin1String(c)).entero(); };
    txtid->setText(oreg.get(QStringLiteral("id_concepto")).texto().trimmed());
    txtdesclarga->setText(oreg.get(QStringLiteral("desc_larga")).texto().trimmed());
    txtdesccorta->setText(oreg.get(QStringLiteral("desc_corta")).texto().trimmed());
    chkestado->set_value(static_cast<int>(n("estado")));
    // The type is shown only when exactly one flag is set. With both at 1 or both at 0 neither
    // line applies, and the combo stays without a selection.
    if (n("ingreso") == 1 && n("egreso") == 0) cmbtipo->set_value(QStringLiteral("I"));
    if (n("ingreso") == 0 && n("egreso") == 1) cmbtipo->set_value(QStringLiteral("E"));
    cmbcalculo->set_value(oreg.get(QStringLiteral("tipo_calculo")).texto().trimmed());
    chkahorro->set_value(static_cast<int>(n("ahorro")));
    chkrecargo->set_value(static_cast<int>(n("afecto_recargo")));
    // Turns two stored flags into one option, with exonerado taking precedence. For example,
    // exonerado 0 with afecto_impuesto 1 gives 1, and both at 0 give 2; grabar makes the reverse
    // conversion.
    optasignacion->set_value(n("exonerado") == 1 ? 3 : n("afecto_impuesto") == 1 ? 1 : 2);
    return true;
}

// Validates, copies the controls into oreg and inserts or updates according to accion. The form
// closes only after a successful write; otherwise it stays open with the entered data.
void frm_conp_datos::grabar() {
    struct Chequeo {
        bool falla;
        const char* mensaje;
    };
    // All conditions are evaluated as the table is built, but only the first failure in this order
    // is shown, so the user gets one message at a time.
    const Chequeo chequeos[] = {
        {cmbtipo->value().isEmpty(), "Seleccione tipo de concepto"},
        {txtdesclarga->text().trimmed().isEmpty(), "Ingrese descripción"},
        {txtdesccorta->text().trimmed().isEmpty(), "Ingrese Descripción Corta"},
        {cmbcalculo->value().isEmpty(), "Seleccione Modo de Calculo de cobro"},
        {optasignacion->value() == 0, "Seleccione asignación contable"},
    };
    for (const Chequeo& c : chequeos) {
        if (!c.falla) continue;
        zv::mensajes().aviso(QString::fromUtf8(c.mensaje));
        return;
    }
    const bool nuevo = accion == QLatin1String("N");
    // The id is requested only after every check has passed, so a rejected form does not ask for
    // one. It goes into txtid first, because both the record and the return value are read from
    // there.
    if (nuevo) txtid->setText(procedimientos::sistema().generar_indice(QStringLiteral("CJA01")));
    const bool ingreso = cmbtipo->value() == QLatin1String("I");
    const int asignacion = optasignacion->value();
    oreg.set(QStringLiteral("id_concepto"), txtid->text().trimmed());
    oreg.set(QStringLiteral("desc_larga"), txtdesclarga->text().trimmed());
    oreg.set(QStringLiteral("desc_corta"), txtdesccorta->text().trimmed());
    oreg.set(QStringLiteral("tipo_calculo"), cmbcalculo->value());
    oreg.set(QStringLiteral("ahorro"), chkahorro->value());
    // Exactly one of the two flags is written as 1, according to the combo.
    oreg.set(QStringLiteral("ingreso"), ingreso ? 1 : 0);
    oreg.set(QStringLiteral("egreso"), ingreso ? 0 : 1);
    oreg.set(QStringLiteral("estado"), chkestado->value());
    // Option 1 stores 1 and 0 in afecto_impuesto and exonerado, option 2 stores 0 and 0, and
    // option 3 stores 0 and 1, so the two are never both 1.
    oreg.set(QStringLiteral("afecto_impuesto"), asignacion == 1 ? 1 : 0);
    oreg.set(QStringLiteral("afecto_recargo"), chkrecargo->value());
    oreg.set(QStringLiteral("exonerado"), asignacion == 3 ? 1 : 0);
    const Contabilidad c;
    // A result of zero or less counts as failure: retorno stays X, so the list does not take the
    // attempt for a save.
    if ((nuevo ? c.conceptos_insertar(oreg) : c.conceptos_modificar(oreg)) <= 0) return;
    // Replaces the X with the id, which tells the list to rebuild and which concept to select.
    retorno = Valor(txtid->text().trimmed());
    zv::mensajes().aviso(QStringLiteral("Información del concepto grabada"));
    cerrar();
}

// ---------------------------------------------------------------- frm_setconcepto

frm_setconcepto::frm_setconcepto(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    grdsets = new ui::grddatos(this);
    grdsets->setObjectName(QStringLiteral("grdsets"));
    cntfecha = new ui::cntfecha(this);
    cntfecha->setObjectName(QStringLiteral("cntfecha"));
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    btnhabilitar = boton(QStringLiteral("btnhabilitar"), QStringLiteral("&Habilitar Actualización"), this);
    btngrabar = boton(QStringLiteral("btngrabar"), QStringLiteral("&Grabar Seteo Actualizado"), this);
    connect(btnhabilitar, &QPushButton::clicked, this, [this] {
        // The controls must be enabled before the focus is moved, because Qt does not give focus
        // to a disabled widget.
        modo_actualizacion(true);
        cntfecha->mostrar_fecha(zv::ahora_estacion().date());
        txtmonto->setFocus();
    });
    connect(btngrabar, &QPushButton::clicked, this, &frm_setconcepto::grabar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Fecha"), this), 0, 0);
    g->addWidget(cntfecha, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Monto"), this), 1, 0);
    g->addWidget(txtmonto, 1, 1);
    auto* pie = new QHBoxLayout;
    pie->addLayout(g);
    pie->addStretch();
    pie->addWidget(btnhabilitar);
    pie->addWidget(btngrabar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdsets, 1);
    v->addLayout(pie);
    resize(560, 400);
}

// Needs a concept id and fails without one. The form opens in reading mode, with the grid active
// and the entry controls locked.
bool frm_setconcepto::init(const ui::Argumentos& args) {
    id_concepto_ = args.empty() || args[0].es_nulo() ? QString() : args[0].texto().trimmed();
    if (id_concepto_.isEmpty()) return false;
    leer_sets();
    modo_actualizacion(false);
    return true;
}

// The set in force first, then the others by start date, newest first. The caption comes from
// the first row; a concept without sets takes it from the concept itself.
void frm_setconcepto::leer_sets() {
    // A cursor with just these four columns fixes their positions for the grid. The headings, the
    // decimals on column 2 and the check box on column 3 below all depend on this order.
    zv::Cursor filas(zv::generar_nombre_cursor(), {{QStringLiteral("fec_inicio")}, {QStringLiteral("fec_fin")},
                                                   {QStringLiteral("monto")}, {QStringLiteral("estado")}});
    const auto cur = Contabilidad().listado_set_x_concepto(id_concepto_);
    QString caption;
    if (cur && cur->num_filas() > 0) {
        // The query result is const, so the sorting is done on a copy.
        zv::Cursor c = *cur;
        c.ordenar({{QStringLiteral("estado"), true}, {QStringLiteral("fec_inicio"), true}});
        for (int f = 0; f < c.num_filas(); ++f)
            filas.agregar_fila({c.valor(f, QStringLiteral("fec_inicio")), c.valor(f, QStringLiteral("fec_fin")),
                                c.valor(f, QStringLiteral("monto")), c.valor(f, QStringLiteral("estado"))});
        // Read after sorting, so row 0 is the first one shown. With id 0012, description MATRICULA
        // and type INGRESO the caption is 0012 - MATRICULA [INGRESO].
        caption = c.valor(0, QStringLiteral("id_concepto")).texto().trimmed() + QStringLiteral(" - ") +
                  c.valor(0, QStringLiteral("desc_concepto")).texto().trimmed() + QStringLiteral(" [") +
                  c.valor(0, QStringLiteral("tipo_concepto")).texto().trimmed() + u']';
    } else if (const auto k = Contabilidad().conceptos_obtener_x_id(id_concepto_); k && k->num_filas() > 0) {
        const bool ingreso = k->valor(0, QStringLiteral("ingreso")).entero() == 1;
        const bool egreso = k->valor(0, QStringLiteral("egreso")).entero() == 1;
        // The type is worked out from the flags here. Income wins when both are set, and with
        // neither the brackets stay empty.
        caption = id_concepto_ + QStringLiteral(" - ") + k->valor(0, QStringLiteral("desc_larga")).texto().trimmed() +
                  QStringLiteral(" [") + (ingreso ? QStringLiteral("INGRESO") : egreso ? QStringLiteral("EGRESO") : QString()) +
                  u']';
    }
    setWindowTitle(caption);
    // Set even when there are no rows, so the grid still gets its columns and headings. The cursor
    // is moved, so filas must not be used after this line.
    grdsets->set_cursor(std::move(filas));
    grdsets->set_encabezados({QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Monto"), QStringLiteral("Activo")});
    grdsets->modelo().set_decimales(2, 2);
    grdsets->modelo().set_columna_check(3);
}

// Keeps reading and entry mutually exclusive: the grid and btnhabilitar are active exactly when
// the date, the amount and btngrabar are not.
void frm_setconcepto::modo_actualizacion(bool si) {
    cntfecha->setEnabled(si);
    txtmonto->setEnabled(si);
    btngrabar->setEnabled(si);
    grdsets->setEnabled(!si);
    btnhabilitar->setEnabled(!si);
}

void frm_setconcepto::grabar() {
    const std::optional<QDate> fecha = cntfecha->fecha_caja();
    // Covers both a control that yields no date and one that yields the empty date value.
    if (!fecha || zv::es_fecha_vacia(*fecha)) {
        zv::mensajes().aviso(QStringLiteral("Ingrese fecha de inicio de nuevo seteo"));
        return;
    }
    const zv::Decimal monto = txtmonto->valor();
    // A default Decimal is zero, so an amount left at 0.00 is refused before anything is written.
    if (monto == zv::Decimal()) {
        zv::mensajes().aviso(QStringLiteral("El monto no puede ser 0.00"));
        return;
    }
    // On failure the form stays in entry mode with the date and amount still in place, so the user
    // can try again.
    if (datos::Caja().nuevo_set_concepto(id_concepto_, *fecha, monto) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Actualización de Seteo efectuado"));
    // The sets are read again instead of adding a row by hand, so the grid shows what is stored,
    // in the right order, before it is unlocked.
    leer_sets();
    modo_actualizacion(false);
}

}  // namespace billing
