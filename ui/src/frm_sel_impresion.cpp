/*
 * Asks how to print a document and returns the choice in retorno: 1 for A4, 2 for the continuous
 * half format, 0 for not printing. Escape and the close box are off, so the user leaves through
 * one of the buttons, which stores its number and then closes.
 */
#include "ui/frm_sel_impresion.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

frm_sel_impresion::frm_sel_impresion(QWidget* padre) : form_base(padre) {
    setWindowTitle(QStringLiteral("Impresión de Documento"));
    set_sin_cierre(true);
    auto* pregunta = new etiqueta(QStringLiteral("¿Desea Imrimir el Documento?"), this);
    pregunta->setObjectName(QStringLiteral("lblpregunta"));
    pregunta->setAlignment(Qt::AlignCenter);
    QFont f = pregunta->font();
    f.setPointSize(f.pointSize() + 2);
    f.setBold(true);
    pregunta->setFont(f);

    btna4 = new btn(QStringLiteral("Imprimir en  A4"), this);
    btna4->setObjectName(QStringLiteral("btna4"));
    btncontinuo = new btn(QStringLiteral("Imprimir  Continuo 1/2  Formato"), this);
    btncontinuo->setObjectName(QStringLiteral("btncontinuo"));
    btnnoimprimir = new btn(QStringLiteral("No Imprimir"), this);
    btnnoimprimir->setObjectName(QStringLiteral("btnnoimprimir"));

    auto* fila = new QHBoxLayout;
    int n = 1;
    for (btn* b : {btna4, btncontinuo, btnnoimprimir}) {
        // The third button has n = 3, and 3 % 3 gives 0; reordering the list changes the answers.
        const int respuesta = n++ % 3;  // 1, 2, 0
        b->setMinimumHeight(32);
        connect(b, &QPushButton::clicked, this, [this, respuesta] {
            retorno = zv::Valor(respuesta);
            cerrar();
        });
        fila->addWidget(b);
    }
    auto* v = new QVBoxLayout(this);
    v->addWidget(pregunta);
    v->addLayout(fila);
}

bool frm_sel_impresion::init(const Argumentos&) {
    // The same value as No Imprimir, so a form ended without a click means not printing.
    retorno = zv::Valor(0);
    return true;
}

}  // namespace ui
