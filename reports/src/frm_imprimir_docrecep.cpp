/*
 * Asks for a date range, passes it to the report of received documents and then closes itself.
 */
#include "reports/frm_imprimir_docrecep.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "reports/reportes.h"

namespace reports {

frm_imprimir_docrecep::frm_imprimir_docrecep(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Documentos Recepcionados"));
    txtdesde = new ui::cntfecha(this);
    txtdesde->setObjectName(QStringLiteral("txtdesde"));
    txthasta = new ui::cntfecha(this);
    txthasta->setObjectName(QStringLiteral("txthasta"));
    btnimprimir = new ui::btn(QStringLiteral("&Imprimir"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Desde"), txtdesde);
    form->addRow(QStringLiteral("Hasta"), txthasta);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnimprimir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    resize(320, 130);
    // The button is the only trigger set up here; both dates are read at the click, so editing
    // them starts nothing.
    connect(btnimprimir, &QPushButton::clicked, this, [this] { imprimir(); });
}

void frm_imprimir_docrecep::imprimir() {
    // A date still being typed counts as given once it is a date.
    const auto desde = txtdesde->fecha_caja();
    const auto hasta = txthasta->fecha_caja();
    // With either date absent the click does nothing and the form stays open, so the user can
    // complete the range.
    if (!desde || !hasta) return;
    datos::Reportes().documentos_recepcionados(*desde, *hasta);
    // Closing does not depend on the report's result, which is not examined here.
    cerrar();
}

}  // namespace reports
