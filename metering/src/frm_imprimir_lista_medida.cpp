/*
 * Starts two reports from small selection screens. One turns the chosen sort option into a letter
 * code and passes it to the meter-reading list; the other shows the register of stalls and passes
 * the id of the double-clicked one to the consumption report. Both hand over a single text
 * argument through ui::ejecutar_programa.
 */
#include "metering/frm_imprimir_lista_medida.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace metering {

// ---------------------------------------------------------------- frm_imprimir_lista_medida

frm_imprimir_lista_medida::frm_imprimir_lista_medida(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Impresión de Lista para Toma de Medidas"));
    optorden = new ui::opts(this);
    optorden->setObjectName(QStringLiteral("optorden"));
    // codigo_orden maps these options by number, so adding or reordering them means changing its
    // cases as well.
    optorden->agregar_opcion(QStringLiteral("Por Responsable"));
    optorden->agregar_opcion(QStringLiteral("Por Puesto"));
    optorden->agregar_opcion(QStringLiteral("Identificador"));
    btngenerar = new ui::btn(QStringLiteral("Generar &Reporte"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    connect(btngenerar, &QPushButton::clicked, this, &frm_imprimir_lista_medida::generar);
    auto* grupo = new QGroupBox(QStringLiteral("Ordenar por"), this);
    (new QVBoxLayout(grupo))->addWidget(optorden);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addLayout(botones);
    resize(380, 200);
}

// Translates the option into the report's argument: 1 gives "P", 2 gives "B" and 3 gives "S". Any
// other value, such as no choice made, gives an empty string, which generar takes as a reason to
// warn and stop.
QString frm_imprimir_lista_medida::codigo_orden() const {
    switch (optorden->value()) {
    case 1: return QStringLiteral("P");
    case 2: return QStringLiteral("B");
    case 3: return QStringLiteral("S");
    default: return QString();
    }
}

void frm_imprimir_lista_medida::generar() {
    const QString codigo = codigo_orden();
    if (codigo.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione un criterio de ordenamiento"));
        return;
    }
    ui::ejecutar_programa(QStringLiteral("lista_toma_medida"), {codigo});
}

// ---------------------------------------------------------------- frm_padron_puestos

frm_padron_puestos::frm_padron_puestos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Consumo de Servicios"));
    grdpuestos = new ui::grddatos(this);
    grdpuestos->setObjectName(QStringLiteral("grdpuestos"));
    connect(grdpuestos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { exportar(i.row()); });
    (new QVBoxLayout(this))->addWidget(grdpuestos);
    resize(520, 480);
}

bool frm_padron_puestos::init(const ui::Argumentos&) {
    auto padron = datos::Generales().padron_puestos();
    // Starts as an empty cursor that already has the three columns, so the headings and the hidden
    // column below have something to apply to when the query fails.
    zv::Cursor c(QString(), {{QStringLiteral("codinterno")}, {QStringLiteral("descripcion")}, {QStringLiteral("id_puesto")}});
    // Both checks come before the projection: the query may give no result, or a result without
    // the id that exportar needs.
    if (padron && padron->tiene_columna(QStringLiteral("id_puesto"))) {
        c = padron->proyectar({QStringLiteral("codinterno"), QStringLiteral("descripcion"), QStringLiteral("id_puesto")});
        c.ordenar({{QStringLiteral("codinterno")}});
    }
    grdpuestos->set_cursor(std::move(c));
    grdpuestos->set_encabezados({QStringLiteral("Cod. Puesto"), QStringLiteral("Descripción")});
    // Column 2 is id_puesto. It stays in the cursor for exportar but is not shown, which is why
    // only two headings are given.
    grdpuestos->setColumnHidden(2, true);
    // An empty list has no row 0 to select, so -1 is passed instead.
    grdpuestos->set_fila_actual(grdpuestos->cursor().vacio() ? -1 : 0);
    return true;
}

void frm_padron_puestos::exportar(int fila) {
    const zv::Cursor& c = grdpuestos->cursor();
    // The row comes from a view index, so it is checked against the cursor before use.
    if (fila < 0 || fila >= c.num_filas()) return;
    // The report gets the hidden id rather than the displayed stall code.
    ui::ejecutar_programa(QStringLiteral("consumo_x_puesto"), {c.valor(fila, QStringLiteral("id_puesto")).texto().trimmed()});
}

}  // namespace metering
