/*
 * Provides the widgets that show a person or let the user find one: a read-only card filled from
 * an identifier, a box for typing or searching an identifier, and a selector that looks up by kind
 * of number. The typed boxes are of type txtvalida, which runs a check as the focus leaves and
 * takes the cursor back when the check answers false. Lookups go through Generales, and the row
 * that comes back is copied, trimmed, into boxes the user cannot reach. A null cursor and an empty
 * one are different outcomes: the first gives no result to judge, the second says that nobody
 * matched.
 */
#include "members/ctrs_personas.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QIcon>
#include <utility>

#include "members/generales.h"
#include "ui/form_base.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace members {

using datos::Generales;

namespace {

// NoFocus goes with read-only so that neither Tab nor a click stops in a box that only shows
// results.
ui::txt* caja_lectura(const QString& nombre, QWidget* padre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(nombre);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

ui::etiqueta* etiqueta(const QString& texto, QWidget* padre) { return new ui::etiqueta(texto, padre); }

// Wide enough for `caracteres` capitals and digits, so no number shows cut.
void ancho_para(QWidget* w, int caracteres) {
    // For 8 characters the width measured is that of nine N; the extra letter leaves room for the
    // frame and margins. The font is the one the widget has at the time of the call.
    w->setMinimumWidth(w->fontMetrics().horizontalAdvance(QString(caracteres + 1, u'N')));
}

}  // namespace

// The search button of the selectors: the picture buscar.png of the program's folder.
ui::btn* boton_buscar(QWidget* padre) {
    auto* b = new ui::btn(padre);
    b->setObjectName(QStringLiteral("btnbuscar"));
    b->setToolTip(QStringLiteral("Buscar"));
    const QString ruta = zv::ruta_programa(QStringLiteral("Graficos/Pngs/buscar.png"));
    // The picture is looked for at run time, so a folder without it still gives a usable button,
    // marked with dots.
    if (QFileInfo::exists(ruta)) {
        b->setIcon(QIcon(ruta));
        b->setIconSize(QSize(16, 16));
    } else {
        b->setText(QStringLiteral("..."));
    }
    b->setFixedWidth(30);
    return b;
}

// A message box or another window taking the focus is no leaving: checking then would show the
// message again as the box loses the focus to it, and again, without end.
void txtvalida::focusOutEvent(QFocusEvent* e) {
    // The base class does its own handling first, and does it even when the check below is
    // skipped.
    ui::txt::focusOutEvent(e);
    if (validando_ || !validar || e->reason() == Qt::PopupFocusReason ||
        e->reason() == Qt::ActiveWindowFocusReason)
        return;
    // validar may move the focus or open a window, and that can bring a second focus-out here
    // before the first has ended. The flag makes the nested call return at once, and it stays up
    // until the focus has been taken back.
    validando_ = true;
    if (!validar()) setFocus(Qt::OtherFocusReason);
    validando_ = false;
}

// ---------------------------------------------------------------- cntpersona

cntpersona::cntpersona(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntpersona"));
    txtIdPersona = caja_lectura(QStringLiteral("txtIdPersona"), this);
    txtDni = caja_lectura(QStringLiteral("txtDni"), this);
    txtRuc = caja_lectura(QStringLiteral("txtRuc"), this);
    txtNombres = caja_lectura(QStringLiteral("txtNombres"), this);
    auto* g = new QGridLayout(this);
    g->addWidget(etiqueta(QStringLiteral("Id. Persona"), this), 0, 0);
    g->addWidget(txtIdPersona, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("D.N.I."), this), 0, 2);
    g->addWidget(txtDni, 0, 3);
    g->addWidget(etiqueta(QStringLiteral("R.U.C."), this), 0, 4);
    g->addWidget(txtRuc, 0, 5);
    // Only the first pair spells out its type; the ones after it are converted to it, which turns
    // each box into a QWidget pointer.
    for (auto [caja, caracteres] : {std::pair<QWidget*, int>{txtIdPersona, 8}, {txtDni, 8}, {txtRuc, 11}})
        ancho_para(caja, caracteres);
    g->addWidget(etiqueta(QStringLiteral("Apelldios y Nombres"), this), 1, 0);
    g->addWidget(txtNombres, 1, 1, 1, 5);
    g->setColumnStretch(5, 1);
}

// The caller sets id_persona first, as the lookup takes no argument. Unless exactly one row comes
// back the boxes keep what they had, so a caller that changes person empties the card beforehand
// with limipar_datos.
void cntpersona::cargar_persona() {
    const auto cur = Generales().persona_obtener_x_id(id_persona.trimmed());
    if (!cur || cur->num_filas() != 1) return;
    txtIdPersona->setText(cur->valor(0, QStringLiteral("id_persona")).texto().trimmed());
    txtDni->setText(cur->valor(0, QStringLiteral("numdni")).texto().trimmed());
    txtRuc->setText(cur->valor(0, QStringLiteral("numruc")).texto().trimmed());
    // Surnames go first: apepat "A", apemat "B" and nombres "C" show as "A B, C".
    txtNombres->setText(cur->valor(0, QStringLiteral("apepat")).texto().trimmed() + u' ' +
                        cur->valor(0, QStringLiteral("apemat")).texto().trimmed() + QStringLiteral(", ") +
                        cur->valor(0, QStringLiteral("nombres")).texto().trimmed());
}

// id_persona is emptied along with the boxes, so a later cargar_persona cannot bring back the
// previous person by itself.
void cntpersona::limipar_datos() {
    id_persona.clear();
    txtIdPersona->clear();
    txtDni->clear();
    txtRuc->clear();
    txtNombres->clear();
}

// ---------------------------------------------------------------- cntobtpersona

cntobtpersona::cntobtpersona(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntobtpersona"));
    txtIdPersona = new txtvalida(this);
    txtIdPersona->setObjectName(QStringLiteral("txtIdPersona"));
    txtIdPersona->setMaxLength(8);
    // The lookup waits for the focus to leave the box; typing alone queries nothing.
    txtIdPersona->validar = [this] { return salir_id(); };
    txtNombres = caja_lectura(QStringLiteral("txtNombres"), this);
    btnbuscar = boton_buscar(this);
    connect(btnbuscar, &QPushButton::clicked, this, &cntobtpersona::buscar);

    auto* g = new QGridLayout(this);
    g->addWidget(etiqueta(QStringLiteral("Id. Persona"), this), 0, 0);
    g->addWidget(txtIdPersona, 0, 1);
    g->addWidget(btnbuscar, 0, 2);
    g->addWidget(etiqueta(QStringLiteral("Nombres y Apellidos"), this), 1, 0);
    g->addWidget(txtNombres, 1, 1, 1, 3);
    ancho_para(txtIdPersona, 8);
    g->setColumnStretch(3, 1);
}

// Leaving the box looks the person up; it never keeps the focus.
bool cntobtpersona::salir_id() {
    const QString t = txtIdPersona->text().trimmed();
    // Short identifiers are filled with zeros on the left, so "45" becomes "00000045", the 8
    // characters cargar_datos demands. An empty box is not padded, or it would turn into a search
    // for "00000000".
    if (!t.isEmpty()) txtIdPersona->setText(t.rightJustified(8, u'0'));
    cargar_datos(txtIdPersona->text().trimmed());
    return true;
}

// Answers true only when a person was found and shown. A blank identifier is turned down silently
// and one of another length with a notice; the previous person is dropped only after both tests.
bool cntobtpersona::cargar_datos(const QString& id) {
    const QString buscado = id.trimmed();
    if (buscado.isEmpty()) return false;
    if (buscado.size() != 8) {
        zv::mensajes().aviso(
            QStringLiteral("El Id.  de Persona solicitado no cumple con el formato adecuado"));
        return false;
    }
    txtNombres->clear();
    // The identifier goes with the names box: a screen must not save a person it no longer shows.
    id_persona.clear();
    const auto cur = Generales().persona_obtener_x_id(buscado);
    if (!cur) return false;
    // An empty cursor means the query ran and matched nobody, so the user is told here; the null
    // one above ends without a notice from this method.
    if (cur->vacio()) {
        zv::mensajes().aviso(QStringLiteral("El Id. Persona Ingresado no esta registrado"));
        return false;
    }
    id_persona = cur->valor(0, QStringLiteral("id_persona")).texto().trimmed();
    txtIdPersona->setText(id_persona);
    // The given names come first here, without a comma: "C A B" where the read-only card shows "A
    // B, C".
    txtNombres->setText(QStringList{cur->valor(0, QStringLiteral("nombres")).texto().trimmed(),
                                    cur->valor(0, QStringLiteral("apepat")).texto().trimmed(),
                                    cur->valor(0, QStringLiteral("apemat")).texto().trimmed()}
                            .join(u' '));
    return true;
}

// A search closed without a choice leaves the current person in place. A chosen identifier passes
// through cargar_datos, so it meets the same checks as a typed one.
void cntobtpersona::buscar() {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_lista_socios_activos"), {}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    cargar_datos(r.texto());
}

// ---------------------------------------------------------------- cntselpersona

cntselpersona::cntselpersona(QWidget* padre) : ui::cnt(padre) {
    setObjectName(QStringLiteral("cntselpersona"));
    CmbTipo = new ui::cmb(this);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    CmbTipo->agregar(QStringLiteral("Id. Socio | Persona"), QStringLiteral("P"));
    CmbTipo->agregar(QStringLiteral("D.N.I"), QStringLiteral("D"));
    CmbTipo->agregar(QStringLiteral("R.U.C."), QStringLiteral("R"));
    // No kind of search is selected at the start; elegir_tipo and validar_busqueda both test for
    // an empty value and do nothing with it.
    CmbTipo->setCurrentIndex(-1);
    CmbTipo->setMinimumContentsLength(16);
    txtBuscar = new txtvalida(this);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    // Room for the longest number, the 11 of a R.U.C.; elegir_tipo adjusts the limit to the kind
    // chosen.
    txtBuscar->setMaxLength(11);
    txtBuscar->validar = [this] { return validar_busqueda(); };
    txtIdPersona = caja_lectura(QStringLiteral("txtIdPersona"), this);
    txtDni = caja_lectura(QStringLiteral("txtDni"), this);
    TxtRuc = caja_lectura(QStringLiteral("TxtRuc"), this);
    txtRazSocial = caja_lectura(QStringLiteral("txtRazSocial"), this);
    txtRazSocial->setMaxLength(160);
    connect(CmbTipo, &ui::cmb::click, this, &cntselpersona::elegir_tipo);

    auto* g = new QGridLayout(this);
    g->addWidget(etiqueta(QStringLiteral("Opción de Busqueda"), this), 0, 0);
    g->addWidget(CmbTipo, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("Id | Numero"), this), 0, 2);
    g->addWidget(txtBuscar, 0, 3, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Id. Persona"), this), 1, 0);
    g->addWidget(txtIdPersona, 1, 1);
    g->addWidget(etiqueta(QStringLiteral("D.N.I."), this), 1, 2);
    g->addWidget(txtDni, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("R.U.C."), this), 1, 4);
    g->addWidget(TxtRuc, 1, 5);
    g->addWidget(etiqueta(QStringLiteral("Razón Social"), this), 2, 0);
    g->addWidget(txtRazSocial, 2, 1, 1, 5);
    for (auto [caja, caracteres] :
         {std::pair<QWidget*, int>{txtBuscar, 11}, {txtIdPersona, 8}, {txtDni, 8}, {TxtRuc, 11}})
        ancho_para(caja, caracteres);
    g->setColumnStretch(5, 1);
}

// Touches the results only: the typed number, the kind of search and whether txtRazSocial can be
// edited stay as they are.
void cntselpersona::vaciar_datos() {
    txtIdPersona->clear();
    txtDni->clear();
    TxtRuc->clear();
    txtRazSocial->clear();
}

// Choosing a kind starts the search afresh, because a number typed for one kind means nothing for
// another. The limit becomes 11 for "R" and 8 for "P" and "D".
void cntselpersona::elegir_tipo() {
    const QString tipo = CmbTipo->value();
    if (tipo.isEmpty()) return;
    txtBuscar->setMaxLength(tipo == u'R' ? 11 : 8);
    txtBuscar->clear();
    vaciar_datos();
    txtBuscar->setFocus();
}

// Answers false, which keeps the cursor in the box, in one case: kind "P" with no match. The other
// endings let the user move on.
bool cntselpersona::validar_busqueda() {
    const QString texto = txtBuscar->text().trimmed();
    // An emptied search also locks txtRazSocial again, undoing the editing that an unmatched
    // number allows further down.
    if (texto.isEmpty()) {
        vaciar_datos();
        txtRazSocial->setReadOnly(true);
        txtRazSocial->setFocusPolicy(Qt::NoFocus);
        return true;
    }
    const QString tipo = CmbTipo->value();
    // Without a search type there is nothing to search by.
    if (tipo.isEmpty()) return true;
    const auto cur = Generales().buscar_persona_x_tipo_numero(tipo, texto);
    // Without a result the old data must go, or the boxes would show a person who does not match
    // the number typed.
    if (!cur) {
        vaciar_datos();
        return true;
    }
    if (cur->vacio()) {
        // An internal identifier has to exist already, while a D.N.I. or R.U.C. may belong to
        // somebody not registered yet and is accepted below.
        if (tipo == u'P') {
            zv::mensajes().aviso(QStringLiteral("EL Id de socio | persona o esta registrado"));
            return false;
        }
        // The boxes are emptied before the number is put in its own. With kind "D" and an
        // unmatched "12345678", txtDni shows that number, the other results are blank and the name
        // can be typed by hand.
        vaciar_datos();
        (tipo == u'D' ? txtDni : TxtRuc)->setText(texto);
        txtRazSocial->setReadOnly(false);
        txtRazSocial->setFocusPolicy(Qt::StrongFocus);
        return true;
    }
    txtIdPersona->setText(cur->valor(0, QStringLiteral("id_persona")).texto().trimmed());
    txtDni->setText(cur->valor(0, QStringLiteral("numdni")).texto().trimmed());
    TxtRuc->setText(cur->valor(0, QStringLiteral("numruc")).texto().trimmed());
    txtRazSocial->setText(cur->valor(0, QStringLiteral("razsocial")).texto().trimmed());
    return true;
}

}  // namespace members
