/*
 * Collects the options for the members' register and passes them to the report program. The order
 * list depends on the name form: choosing a form in cmbmostrar runs elegir_forma, which rebuilds
 * and enables cmbordenar. generar then reads the three controls as they stand.
 */
#include "members/frm_padron_socios.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/pantallas.h"

namespace members {

frm_padron_socios::frm_padron_socios(QWidget* padre) : form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Padron de Socios"));
    cmbmostrar = new ui::cmb(this);
    cmbmostrar->setObjectName(QStringLiteral("cmbmostrar"));
    cmbmostrar->agregar(QStringLiteral("Apelllidos y Nombres"), QStringLiteral("A"));
    cmbmostrar->agregar(QStringLiteral("Nombres y Apellidos"), QStringLiteral("N"));
    // QComboBox selects the first entry added to an empty list; -1 undoes that, so the user has to
    // choose a form.
    cmbmostrar->setCurrentIndex(-1);
    cmbmostrar->setMinimumWidth(220);
    cmbordenar = new ui::cmb(this);
    cmbordenar->setObjectName(QStringLiteral("cmbordenar"));
    cmbordenar->setEnabled(false);  // until a name form is chosen
    chkaportes = new ui::chk(QStringLiteral("Mostrar aportaciones acumuladas"), this);
    chkaportes->setObjectName(QStringLiteral("chkaportes"));
    btngenerar = new ui::btn(QStringLiteral("Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Mostrar"), this), 0, 0);
    g->addWidget(cmbmostrar, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Ordenar por"), this), 1, 0);
    g->addWidget(cmbordenar, 1, 1);
    g->addWidget(chkaportes, 2, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(abajo);

    connect(cmbmostrar, &ui::cmb::click, this, [this] { elegir_forma(); });
    connect(btngenerar, &QPushButton::clicked, this, &frm_padron_socios::generar);
}

// Clearing comes first because every choice adds four entries; without it, a second choice would
// leave eight.
void frm_padron_socios::elegir_forma() {
    cmbordenar->limpiar();
    const QString forma = cmbmostrar->value();
    cmbordenar->setEnabled(!forma.isEmpty());
    if (forma.isEmpty()) return;
    // Only the caption follows the name form. The value is "N" in both cases, so the report learns
    // the form from cmbmostrar's value and not from this one.
    cmbordenar->agregar(forma == QLatin1String("A") ? QStringLiteral("Apellidos y Nombres")
                                                    : QStringLiteral("Nombres y Apellidos"),
                        QStringLiteral("N"));
    cmbordenar->agregar(QStringLiteral("Numero de Folio"), QStringLiteral("F"));
    cmbordenar->agregar(QStringLiteral("Edad del Socio"), QStringLiteral("E"));
    cmbordenar->agregar(QStringLiteral("Código de Puesto"), QStringLiteral("P"));
    cmbordenar->setCurrentIndex(-1);
}

void frm_padron_socios::generar() {
    // The arguments are positional: name form, order, accumulated contributions.
    ui::ejecutar_programa(QStringLiteral("padron_socios"),
                          {cmbmostrar->value(), cmbordenar->value(), zv::Valor(chkaportes->value())});
}

}  // namespace members
