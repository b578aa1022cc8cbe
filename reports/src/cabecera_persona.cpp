/*
 * Builds the controls of a person block and fills them from one lookup by identifier. crear has to
 * run first, because cargar and limpiar use the control pointers it sets without testing them.
 * cargar tells a failed read from a read that found nobody, and takes its text from the first row
 * through texto and apellidos_nombres.
 */
#include "cabecera_persona.h"

#include <QHBoxLayout>

#include "members/ctrs_personas.h"
#include "members/generales.h"

namespace reports::historial {

namespace {

QString texto(const zv::Cursor& c, const char* columna) { return c.valor(0, QString::fromLatin1(columna)).texto().trimmed(); }

ui::txt* solo_lectura(QWidget* padre, const char* nombre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

}  // namespace

QString apellidos_nombres(const zv::Cursor& p) {
    // texto reads row 0, so a cursor without rows has to leave before it; cargar relies on this
    // and passes an empty person without a test of its own.
    if (p.vacio()) return QString();
    return texto(p, "apepat") + u' ' + texto(p, "apemat") + QStringLiteral(", ") + texto(p, "nombres");
}

// Each control gets padre as its Qt parent and is deleted with it. The grid is created without a
// parent, so the caller has to install it in a widget or another layout.
QGridLayout* CabeceraPersona::crear(QWidget* padre) {
    txtid_persona = new ui::txt(padre);
    txtid_persona->setObjectName(QStringLiteral("txtid_persona"));
    txtid_persona->setMaxLength(8);
    btnbuscar = members::boton_buscar(padre);
    txtnumdni = solo_lectura(padre, "txtnumdni");
    txtnumruc = solo_lectura(padre, "txtnumruc");
    txtnombres = solo_lectura(padre, "txtnombres");
    chksocio = new ui::chk(QStringLiteral("Es Socio"), padre);
    chksocio->setObjectName(QStringLiteral("chksocio"));
    // Mouse events pass through the box and it takes no focus, so the user cannot toggle it, yet
    // it is not greyed out as a disabled box would be.
    chksocio->setAttribute(Qt::WA_TransparentForMouseEvents);
    chksocio->setFocusPolicy(Qt::NoFocus);
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), padre), 0, 0);
    auto* id = new QHBoxLayout;
    id->addWidget(txtid_persona);
    id->addWidget(btnbuscar);
    id->addStretch();
    g->addLayout(id, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("D.N.I."), padre), 0, 2);
    g->addWidget(txtnumdni, 0, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("R.U.C."), padre), 0, 4);
    g->addWidget(txtnumruc, 0, 5);
    g->addWidget(new ui::etiqueta(QStringLiteral("Apellidos y Nombres"), padre), 1, 0);
    g->addWidget(txtnombres, 1, 1, 1, 4);
    g->addWidget(chksocio, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(5, 1);
    return g;
}

bool CabeceraPersona::cargar(const QString& id) {
    const auto p = datos::Generales().persona_obtener_x_id(id);
    // A failed read leaves before any control is touched, so the block still shows what it showed
    // before.
    if (!p) return false;
    const bool hay = !p->vacio();
    txtnumdni->setText(hay ? texto(*p, "numdni") : QString());
    txtnumruc->setText(hay ? texto(*p, "numruc") : QString());
    txtnombres->setText(apellidos_nombres(*p));
    chksocio->set_value(hay ? static_cast<int>(p->valor(0, QStringLiteral("socio")).entero()) : 0);
    return true;
}

void CabeceraPersona::limpiar() {
    for (ui::txt* t : {txtid_persona, txtnumdni, txtnumruc, txtnombres}) t->clear();
}

}  // namespace reports::historial
