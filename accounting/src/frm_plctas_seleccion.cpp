/*
 * Shows the chart of accounts in two modal pickers, a flat list that can be filtered and a tree,
 * and hands back the chosen account code through retorno. Both start with retorno at "X" and
 * replace it only when an account is accepted, so closing the window any other way tells the
 * caller that nothing was chosen. The list reads the plan once in init() and rebuilds its grid
 * from that copy at each filter change. The tree is built once, and its nodes carry the kind and
 * code that the final check needs. Kinds T, S and D drive the colours in both.
 */
#include "accounting/frm_plctas_seleccion.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace accounting {

using datos::Contabilidad;

namespace {

// Any kind other than T or S, a blank one included, gets the green of the detail accounts.
QColor color_de(const QString& tipo) {
    if (tipo == u'T') return QColor(255, 128, 0);
    if (tipo == u'S') return QColor(0, 64, 128);
    return QColor(0, 128, 0);
}

// Each line in the colour of its account's kind (hidden column 2).
class ColorPorTipo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        // The kind is read from column 2 of the same row through the model, so hiding that column
        // in the view does not matter. Moving the column in filtrar() would break the colours.
        const QColor c = color_de(i.sibling(i.row(), 2).data().toString().trimmed());
        o->palette.setColor(QPalette::Text, c);
        o->palette.setColor(QPalette::HighlightedText, Qt::white);
    }
};

// A line of the list: one blank per code character beyond two, the code, " - ", the description.
QString linea(const QString& id, const QString& descripcion) {
    // Deeper codes are indented further: "10" gets no blanks and "1011" gets two, giving "  1011 -
    // Caja". The max keeps the count from going negative for a code of one character or none.
    return QString(std::max<qsizetype>(0, id.size() - 2), u' ') + id + QStringLiteral(" - ") + descripcion;
}

// With the one-pixel pen the square covers pixels 1 to 10 of 12, which leaves a transparent margin
// of one pixel on each side.
QIcon cuadro(const QColor& c) {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setBrush(c);
    g.setPen(c.darker());
    g.drawRect(1, 1, 9, 9);
    return QIcon(p);
}

}  // namespace

// con_filtro decides two things: whether the criterion, filter and legend are shown, and whether
// seleccionar() accepts only accounts of kind D. Without it the filter widgets still exist but
// stay hidden, because init() and filtrar() read them in both modes.
frm_plctas_seleccion::frm_plctas_seleccion(bool con_filtro, QWidget* padre)
    : ui::form_base(padre), solo_detalle_(con_filtro) {
    setModal(true);
    setWindowTitle(con_filtro ? QStringLiteral("Selección de Cuenta Registro") : QStringLiteral("Selección de Cuenta"));
    cmbcriterio = new ui::cmb(this);
    cmbcriterio->setObjectName(QStringLiteral("cmbcriterio"));
    cmbcriterio->agregar(QStringLiteral("Descripción"), QStringLiteral("D"));
    cmbcriterio->agregar(QStringLiteral("Id. Cuenta"), QStringLiteral("C"));
    txtfiltro = new ui::txt(this);
    txtfiltro->setObjectName(QStringLiteral("txtfiltro"));
    grdcuentas = new ui::grddatos(this);
    grdcuentas->setObjectName(QStringLiteral("grdcuentas"));
    grdcuentas->setItemDelegate(new ColorPorTipo(grdcuentas));
    btnseleccionar = new ui::btn(QStringLiteral("&Seleccionar"), this);
    btnseleccionar->setObjectName(QStringLiteral("btnseleccionar"));
    connect(btnseleccionar, &QPushButton::clicked, this, &frm_plctas_seleccion::seleccionar);
    connect(grdcuentas, &QAbstractItemView::doubleClicked, this, &frm_plctas_seleccion::seleccionar);

    auto* v = new QVBoxLayout(this);
    if (con_filtro) {
        // Connected after the criteria were added, so filling the combo does not run the slot
        // before the grid exists.
        connect(cmbcriterio, &QComboBox::currentIndexChanged, this, &frm_plctas_seleccion::cambiar_criterio);
        connect(txtfiltro, &QLineEdit::textChanged, this, &frm_plctas_seleccion::filtrar);
        auto* f = new QHBoxLayout;
        f->addWidget(new ui::etiqueta(QStringLiteral("Criterio"), this));
        f->addWidget(cmbcriterio);
        f->addWidget(new ui::etiqueta(QStringLiteral("Filtro"), this));
        f->addWidget(txtfiltro, 1);
        v->addLayout(f);
    } else {
        cmbcriterio->hide();
        txtfiltro->hide();
    }
    v->addWidget(grdcuentas, 1);
    auto* pie = new QHBoxLayout;
    if (con_filtro) {
        const std::pair<const char*, const char*> leyendas[] = {
            {"Cuenta Titulo", "T"}, {"Subcuenta", "S"}, {"Cta Detalle - Registro", "D"}};
        for (const auto& [texto, tipo] : leyendas) {
            auto* e = new ui::etiqueta(QString::fromUtf8(texto), this);
            QPalette p = e->palette();
            p.setColor(QPalette::WindowText, color_de(QString::fromLatin1(tipo)));
            e->setPalette(p);
            pie->addWidget(e);
        }
    }
    pie->addStretch();
    pie->addWidget(btnseleccionar);
    v->addLayout(pie);
    resize(560, 520);
}

bool frm_plctas_seleccion::init(const ui::Argumentos&) {
    retorno = zv::Valor(QStringLiteral("X"));
    // A failed query leaves an empty plan, and the screen then opens with an empty list.
    plan_ = Contabilidad().plcuentas_listado().value_or(zv::Cursor());
    cmbcriterio->set_value(QStringLiteral("D"));
    txtfiltro->clear();
    // Called outright because the two lines above may change nothing and so emit nothing, and
    // because without the filter no signal is connected at all.
    filtrar();
    return true;
}

// A new criterion empties the filter; the code criterion takes digits only, twelve at most.
void frm_plctas_seleccion::cambiar_criterio() {
    const bool codigo = cmbcriterio->value() == u'C';
    // Signals are held so that clearing the text does not rebuild the list; the single call to
    // filtrar() below does it once, with the new criterion. The text is cleared before the limits
    // change, so no letters remain under the digits-only rule.
    txtfiltro->blockSignals(true);
    txtfiltro->clear();
    txtfiltro->blockSignals(false);
    if (codigo) {
        txtfiltro->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtfiltro));
        txtfiltro->setMaxLength(12);
    } else {
        txtfiltro->setValidator(nullptr);
        // This is the usual maximum length of a QLineEdit, so the limit of twelve is lifted.
        txtfiltro->setMaxLength(32767);
    }
    filtrar();
    txtfiltro->setFocus();
}

// Rebuilds the grid from plan_ without querying again. The match ignores case and may fall
// anywhere in the text: with the code criterion, "10" finds both "1011" and "4210". An empty
// filter keeps every row.
void frm_plctas_seleccion::filtrar() {
    const QString f = txtfiltro->text().trimmed().toUpper();
    const QString columna = cmbcriterio->value() == u'C' ? QStringLiteral("id_cuenta") : QStringLiteral("descripcion");
    // The column order is fixed: the delegate reads the kind at 2, and seleccionar() reads the
    // code at 1 and the kind at 2.
    zv::Cursor filas(zv::generar_nombre_cursor(),
                     {{QStringLiteral("linea")}, {QStringLiteral("id_cuenta")}, {QStringLiteral("tipo")}});
    for (int i = 0; i < plan_.num_filas(); ++i) {
        if (!f.isEmpty() && !plan_.valor(i, columna).texto().toUpper().contains(f)) continue;
        const QString id = plan_.valor(i, QStringLiteral("id_cuenta")).texto().trimmed();
        filas.agregar_fila({linea(id, plan_.valor(i, QStringLiteral("descripcion")).texto().trimmed()), id,
                            plan_.valor(i, QStringLiteral("tipo")).texto().trimmed()});
    }
    grdcuentas->set_cursor(std::move(filas));
    grdcuentas->set_encabezados({solo_detalle_ ? QStringLiteral("Descripción de la Cuenta")
                                               : QStringLiteral("Descripción de Cuenta")});
    grdcuentas->setColumnHidden(1, true);
    grdcuentas->setColumnHidden(2, true);
    grdcuentas->horizontalHeader()->setStretchLastSection(false);
    grdcuentas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The first match becomes current, so the button can accept it without a click on the grid.
    if (grdcuentas->cursor().num_filas() > 0) grdcuentas->set_fila_actual(0);
}

void frm_plctas_seleccion::seleccionar() {
    const int f = grdcuentas->fila_actual();
    const zv::Cursor& c = grdcuentas->cursor();
    // Without the filter any kind of account is accepted, and a missing row is ignored silently.
    // With it, a missing row and a T or S account both get the message, and the window stays open.
    if (f < 0 || (solo_detalle_ && c.valor(f, 2).texto().trimmed() != u'D')) {
        if (solo_detalle_) zv::mensajes().aviso(QStringLiteral("Debe de seleccionar una cuenta detalle o de registro"));
        return;
    }
    retorno = zv::Valor(c.valor(f, 1).texto().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- tree

frm_selcuentas::frm_selcuentas(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Seleccionar Cuenta Contable"));
    twvcuentas = new QTreeWidget(this);
    twvcuentas->setObjectName(QStringLiteral("twvcuentas"));
    twvcuentas->setHeaderHidden(true);
    connect(twvcuentas, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n) { elegir(n); });
    auto* v = new QVBoxLayout(this);
    v->addWidget(twvcuentas);
    resize(520, 560);
}

// Nodes in nivel order; an account without a placed parent stands at the top.
bool frm_selcuentas::init(const ui::Argumentos&) {
    retorno = zv::Valor(QStringLiteral("X"));
    auto cur = Contabilidad().plctas_estructura();
    // Without data the window still opens, with an empty tree and retorno at "X".
    if (!cur) return true;
    // A parent is only found among nodes already created, so lower levels must come first.
    // Otherwise a child read before its parent would land at the top.
    cur->ordenar({{QStringLiteral("nivel")}});
    const QIcon iconos[] = {cuadro(color_de(QStringLiteral("T"))), cuadro(color_de(QStringLiteral("S"))),
                            cuadro(color_de(QStringLiteral("D")))};
    QHash<QString, QTreeWidgetItem*> nodos;
    for (int i = 0; i < cur->num_filas(); ++i) {
        const QString clave = cur->valor(i, QStringLiteral("identifica")).texto().trimmed();
        const QString padre = cur->valor(i, QStringLiteral("id_padre")).texto().trimmed();
        const QString id = cur->valor(i, QStringLiteral("id_cuenta")).texto().trimmed();
        const QString tipo = cur->valor(i, QStringLiteral("tipo")).texto().trimmed();
        if (nodos.contains(clave)) continue;  // keys are unique in the tree
        // A T account goes to the top even when it names a parent.
        QTreeWidgetItem* arriba = tipo == u'T' || padre.isEmpty() ? nullptr : nodos.value(padre, nullptr);
        auto* n = arriba ? new QTreeWidgetItem(arriba) : new QTreeWidgetItem(twvcuentas);
        n->setText(0, id + QStringLiteral(" - ") + cur->valor(i, QStringLiteral("descripcion")).texto().trimmed());
        // The node keeps kind and code together, as in "D|1011", and elegir() splits them again.
        n->setData(0, Qt::UserRole, tipo + u'|' + id);
        // The index follows the order of iconos; a kind other than S or D takes the first icon.
        n->setIcon(0, iconos[tipo == u'S' ? 1 : tipo == u'D' ? 2 : 0]);
        nodos.insert(clave, n);
    }
    twvcuentas->expandAll();
    if (twvcuentas->topLevelItemCount() > 0) twvcuentas->setCurrentItem(twvcuentas->topLevelItem(0));
    return true;
}

// Accepts only nodes of kind D. From "D|1011" the first section gives the kind, and everything
// after the first bar gives the code "1011".
void frm_selcuentas::elegir(QTreeWidgetItem* nodo) {
    if (!nodo) return;
    const QString etiqueta = nodo->data(0, Qt::UserRole).toString();
    if (etiqueta.section(u'|', 0, 0) != u'D') {
        zv::mensajes().aviso(QStringLiteral("EL item seleccionado no es una cuenta de registro"));
        return;
    }
    retorno = zv::Valor(etiqueta.section(u'|', 1));
    cerrar();
}

}  // namespace accounting
