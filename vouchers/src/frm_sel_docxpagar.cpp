/*
 * Two pickers of documents pending payment, each leaving the chosen id_documento in retorno. Both
 * init methods first put "X" there, so leaving without a choice, or a failed load, still gives a
 * definite answer. The first picker reads its answer from the current row of one flat grid. The
 * second loads the pending documents once and works from that copy: a clicked creditor rebuilds
 * filas_ and the list, the list's current row fills the detail boxes, and a double click takes the
 * document. filas_ links list rows to rows of pendientes_, so the two must be rebuilt together.
 */
#include "vouchers/frm_sel_docxpagar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "mesa_comun.h"
#include "zentavo/contexto.h"

namespace vouchers {

using zv::Valor;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// An invalid date and the one zv treats as empty both give an empty string, so no placeholder date
// shows. 5 March 2024 gives "05/03/2024".
QString dma(const Valor& v) {
    const QDate f = v.fecha();
    return f.isValid() && !zv::es_fecha_vacia(f) ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

sel_docxpagar::sel_docxpagar(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("sel_docxpagar"));
    setWindowTitle(QStringLiteral("Documentos Pendientes de Pago"));
    auto* capa = new QVBoxLayout(this);
    grddocumentos = new ui::grddatos(this);
    grddocumentos->setObjectName(QStringLiteral("grddocumentos"));
    // Without edit triggers a double click cannot open a cell editor, which leaves it free to mean
    // "choose this row".
    grddocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(grddocumentos, 1);
    btnseleccionar = new ui::btn(QStringLiteral("Seleccionar"), this);
    btnseleccionar->setObjectName(QStringLiteral("btnseleccionar"));
    capa->addWidget(btnseleccionar, 0, Qt::AlignRight);
    connect(btnseleccionar, &QPushButton::clicked, this, &sel_docxpagar::seleccionar);
    // The index is dropped because seleccionar reads the grid's current row, so the button and the
    // double click share one path.
    connect(grddocumentos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { seleccionar(); });
    resize(900, 420);
}

bool sel_docxpagar::init(const ui::Argumentos&) {
    retorno = Valor(QStringLiteral("X"));
    const auto c = datos::Contabilidad().documento_pendiente_x_pagar();
    // Only a query without a result stops the screen. A result with no rows still opens it, with
    // an empty grid.
    if (!c) return false;
    grddocumentos->set_cursor(*c);
    grddocumentos->set_encabezados({S("Documento"), S("Serie"), S("Numero"), S("Fecha Emisión"), S("Razón Social"), S("Total "),
                                    S("Saldo"), S("Fecha Vencimiento")});
    // Columns count from 0, so 5 is the total and 6 the balance. These numbers and the headings
    // rely on the column order of the query.
    grddocumentos->modelo().set_decimales(5, 2);
    grddocumentos->modelo().set_decimales(6, 2);
    // The eight headings cover columns 0 to 7 and the rest are hidden. Hidden columns stay in the
    // cursor, so seleccionar can read id_documento by name whether or not it shows.
    for (int k = 8; k < grddocumentos->modelo().columnCount(); ++k) grddocumentos->setColumnHidden(k, true);
    if (!c->vacio()) grddocumentos->set_fila_actual(0);
    return true;
}

void sel_docxpagar::seleccionar() {
    const int f = grddocumentos->fila_actual();
    // With no current row nothing closes and retorno keeps its "X".
    if (f < 0 || f >= grddocumentos->cursor().num_filas()) return;
    retorno = Valor(mesa::texto(grddocumentos->cursor(), f, "id_documento"));
    cerrar();
}

frm_seleccion_ctas_x_pagar::frm_seleccion_ctas_x_pagar(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_seleccion_ctas_x_pagar"));
    grdacreedores = new ui::grddatos(this);
    grdacreedores->setObjectName(QStringLiteral("grdacreedores"));
    grdacreedores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbldocumentos = new QLabel(S("Documentos Pendietes de Pago [Doble Click para Seleccionar]"), this);
    lstdocumentos = new QListWidget(this);
    lstdocumentos->setObjectName(QStringLiteral("lstdocumentos"));
    txtfecemision = mesa::lectura(this, "txtfecemision");
    txtfecvenc = mesa::lectura(this, "txtfecvenc");
    txttotal = mesa::importe(this, "txttotal");
    txtsaldo = mesa::importe(this, "txtsaldo");
    txtsustento = mesa::lectura(this, "txtsustento");
    txtestadodetraccion = mesa::lectura(this, "txtestadodetraccion");
    txtestadopago = mesa::lectura(this, "txtestadopago");
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(grdacreedores, 1);
    auto* abajo = new QHBoxLayout;
    auto* lista = new QVBoxLayout;
    lista->addWidget(lbldocumentos);
    lista->addWidget(lstdocumentos, 1);
    abajo->addLayout(lista, 1);
    auto* f = new QFormLayout;
    f->addRow(S("Fec. Emisión"), txtfecemision);
    f->addRow(S("Fec. Vncmto"), txtfecvenc);
    f->addRow(S("Total Documento"), txttotal);
    f->addRow(S("Saldo Documento"), txtsaldo);
    f->addRow(S("Sustento Documento"), txtsustento);
    f->addRow(S("Estado de Detracción"), txtestadodetraccion);
    f->addRow(S("Estado de Pago"), txtestadopago);
    abajo->addLayout(f, 1);
    capa->addLayout(abajo, 1);
    connect(grdacreedores, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { elegir_acreedor(i.row()); });
    // This signal also comes with -1 when the list loses its current row, and elegir_documento
    // then blanks the boxes.
    connect(lstdocumentos, &QListWidget::currentRowChanged, this, &frm_seleccion_ctas_x_pagar::elegir_documento);
    // The item is turned into its position, which is also its index in filas_ because both are
    // filled in step.
    connect(lstdocumentos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { seleccionar(lstdocumentos->row(i)); });
    resize(820, 560);
}

bool frm_seleccion_ctas_x_pagar::init(const ui::Argumentos&) {
    retorno = Valor(QStringLiteral("X"));
    const auto c = datos::Contabilidad().documentos_pendiente_x_pagar();
    if (!c) return false;
    // Kept for the life of the screen, since filas_ stores row numbers of this cursor. Sorting or
    // filtering it later would make those numbers point at other documents.
    pendientes_ = *c;
    // One row for each pair of numruc and razsocial, with saldo totalled: balances of 100.00 and
    // 50.50 for one creditor show as 150.50. The sort touches this grouped cursor and not
    // pendientes_.
    zv::Cursor acreedores = pendientes_.agrupar({S("numruc"), S("razsocial")}, {S("saldo")});
    acreedores.ordenar({{S("razsocial")}});
    grdacreedores->set_cursor(acreedores);
    grdacreedores->set_encabezados({S("R.U.C."), S("Razón Social"), S("Total Deuda")});
    grdacreedores->modelo().set_decimales(2, 2);
    if (!acreedores.vacio()) {
        grdacreedores->set_fila_actual(0);
        // Setting the row from code does not emit clicked, so the first creditor's documents are
        // loaded by hand here.
        elegir_acreedor(0);
    }
    return true;
}

// Rebuilds the list by scanning pendientes_ for the creditor's numruc. If rows 0, 3 and 7 match,
// filas_ becomes {0, 3, 7} and list row 1 stands for row 3 of pendientes_.
void frm_seleccion_ctas_x_pagar::elegir_acreedor(int fila) {
    const zv::Cursor& a = grdacreedores->cursor();
    // Emptied before the list, because clearing the list can call elegir_documento, which must not
    // find the former creditor's rows.
    filas_.clear();
    lstdocumentos->clear();
    if (fila < 0 || fila >= a.num_filas()) return;
    const QString ruc = mesa::texto(a, fila, "numruc");
    for (int i = 0; i < pendientes_.num_filas(); ++i) {
        if (mesa::texto(pendientes_, i, "numruc") != ruc) continue;
        filas_.push_back(i);
        lstdocumentos->addItem(mesa::texto(pendientes_, i, "documento") + QStringLiteral(": ") + mesa::texto(pendientes_, i, "sernum"));
    }
    // Making row 0 current fires currentRowChanged, and that is what fills the detail boxes.
    if (!filas_.empty()) lstdocumentos->setCurrentRow(0);
}

void frm_seleccion_ctas_x_pagar::elegir_documento(int fila) {
    const bool hay = fila >= 0 && fila < static_cast<int>(filas_.size());
    const int f = hay ? filas_[static_cast<std::size_t>(fila)] : -1;
    // Evaluates the column only when a document is chosen, so f is never used as a row while it is
    // -1.
    const auto t = [&](const char* c) { return hay ? mesa::texto(pendientes_, f, c) : QString(); };
    txtfecemision->setText(hay ? dma(pendientes_.valor(f, S("fec_emision"))) : QString());
    txtfecvenc->setText(hay ? dma(pendientes_.valor(f, S("fecvenc"))) : QString());
    txttotal->set_valor(hay ? mesa::numero(pendientes_, f, "total") : zv::Decimal());
    txtsaldo->set_valor(hay ? mesa::numero(pendientes_, f, "saldo") : zv::Decimal());
    txtsustento->setText(t("sustento"));
    txtestadodetraccion->setText(t("estado_detraccion"));
    txtestadopago->setText(t("estado_pago"));
}

// Takes a row of the list, not of pendientes_, and goes through filas_ to reach the document.
void frm_seleccion_ctas_x_pagar::seleccionar(int fila) {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return;
    retorno = Valor(mesa::texto(pendientes_, filas_[static_cast<std::size_t>(fila)], "id_documento"));
    cerrar();
}

}  // namespace vouchers
