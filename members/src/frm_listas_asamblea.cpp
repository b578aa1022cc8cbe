/*
 * Shows the members entitled and not entitled to attend an assembly on two tabs, and gathers the
 * options for a delivery listing. In frm_lista_socios_asamb, init must succeed first: it stores
 * the assembly and period ids, runs one member query and splits its result by the letters "H" and
 * "I". The print buttons then pass those stored ids and the same letters to the report program.
 * frm_generar_citacion stands apart: it checks its own inputs and hands them straight to another
 * report program.
 */
#include "members/frm_listas_asamblea.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "members/generales.h"
#include "members/listas_asamblea.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace members {

namespace {

ui::grddatos* rejilla(QWidget* padre, const QString& nombre) {
    auto* g = new ui::grddatos(padre);
    g->setObjectName(nombre);
    return g;
}

// Expects a cursor with four columns in the order of the captions; the widths follow that order
// too. The check column is counted from zero, so 3 is "Exon. Multa", the fourth one.
void mostrar_lista(ui::grddatos* g, zv::Cursor c) {
    g->set_cursor(std::move(c));
    g->set_encabezados({QStringLiteral("Id. Socio"), QStringLiteral("DNI"), QStringLiteral("Apellidos y Nombres"),
                        QStringLiteral("Exon. Multa")});
    g->modelo().set_columna_check(3);
    g->set_anchos({90, 80, 320, 80});
}

}  // namespace

frm_lista_socios_asamb::frm_lista_socios_asamb(QWidget* padre) : form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Impresión de Listas de Socios para Asamblea"));
    pgfsocios = new ui::pf_gen(this);
    pgfsocios->setObjectName(QStringLiteral("pgfsocios"));
    pgfsocios->removeTab(0);  // the frame's own first page; the two lists bring theirs
    grdhabilitados = rejilla(this, QStringLiteral("grdhabilitados"));
    grdinhabilitados = rejilla(this, QStringLiteral("grdinhabilitados"));
    btnimprimir_h = new ui::btn(QStringLiteral("Imprimir"), this);
    btnimprimir_h->setObjectName(QStringLiteral("btnimprimir_h"));
    btnimprimir_i = new ui::btn(QStringLiteral("Imprimir"), this);
    btnimprimir_i->setObjectName(QStringLiteral("btnimprimir_i"));
    // Builds one tab from a grid and its button. Adding them to the page's layout makes the page
    // their Qt parent, although both were created with the dialog as parent.
    const auto pagina = [this](ui::grddatos* g, ui::btn* b, const QString& titulo) {
        auto* p = new QWidget(pgfsocios);
        auto* v = new QVBoxLayout(p);
        v->addWidget(g);
        auto* abajo = new QHBoxLayout;
        abajo->addStretch();
        abajo->addWidget(b);
        v->addLayout(abajo);
        pgfsocios->addTab(p, titulo);
    };
    pagina(grdhabilitados, btnimprimir_h, QStringLiteral("Habilitados"));
    pagina(grdinhabilitados, btnimprimir_i, QStringLiteral("Inhabilitados"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(pgfsocios);
    resize(640, 460);

    connect(btnimprimir_h, &QPushButton::clicked, this, [this] { imprimir(QStringLiteral("H")); });
    connect(btnimprimir_i, &QPushButton::clicked, this, [this] { imprimir(QStringLiteral("I")); });
}

// Needs at least one argument, the assembly id. The result is false for a blank id, a failed query
// or an unknown assembly, and only the last of these raises a notice here.
bool frm_lista_socios_asamb::init(const ui::Argumentos& args) {
    id_asamblea_ = args.at(0).texto().trimmed();
    if (id_asamblea_.isEmpty()) return false;
    const datos::Generales gen;
    const auto asamblea = gen.asamblea_obtener_x_id(id_asamblea_);
    // An empty optional means that the query failed; an assembly that does not exist arrives as a
    // cursor without rows and is handled next.
    if (!asamblea) return false;
    if (asamblea->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No existe la asamblea ") + id_asamblea_);
        return false;
    }
    idperiodo_ = asamblea->valor(0, QStringLiteral("idperiodo")).texto();
    // The period and the payment deadline both come from the assembly's row, so this query has to
    // follow the lookup. Its single result feeds both grids, which keeps the two lists drawn from
    // the same reading of the data.
    const auto socios = gen.lista_socios_asamblea_actual(idperiodo_, asamblea->valor(0, QStringLiteral("feclimpago")).fecha());
    if (!socios) return false;
    mostrar_lista(grdhabilitados, socios_asamblea(*socios, QStringLiteral("H")));
    mostrar_lista(grdinhabilitados, socios_asamblea(*socios, QStringLiteral("I")));
    return true;
}

// The argument order is assembly, list letter, period. Both ids are members filled by init, so
// this relies on init having succeeded.
void frm_lista_socios_asamb::imprimir(const QString& tipo) {
    ui::ejecutar_programa(QStringLiteral("imprimir_lista_asamblea"), {id_asamblea_, tipo, idperiodo_});
}

frm_generar_citacion::frm_generar_citacion(QWidget* padre) : form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Generación de Listado para Cargo"));
    txttitulo = new ui::txt(this);
    txttitulo->setObjectName(QStringLiteral("txttitulo"));
    txttitulo->setMaxLength(240);
    txttitulo->setMinimumWidth(380);
    chksocios = new ui::chk(QStringLiteral("Socios"), this);
    chksocios->setObjectName(QStringLiteral("chksocios"));
    chkinquilinos = new ui::chk(QStringLiteral("Inquilinos"), this);
    chkinquilinos->setObjectName(QStringLiteral("chkinquilinos"));
    btngenerar = new ui::btn(QStringLiteral("Generar Listado"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));

    auto* incluir = new QGroupBox(QStringLiteral("Incluir en la Lista a"), this);
    auto* h = new QHBoxLayout(incluir);
    h->addWidget(chksocios);
    h->addWidget(chkinquilinos);
    h->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(new ui::etiqueta(QStringLiteral("Titulo del Documento"), this));
    v->addWidget(txttitulo);
    v->addWidget(incluir);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btngenerar);
    v->addLayout(abajo);

    connect(btngenerar, &QPushButton::clicked, this, &frm_generar_citacion::generar);
}

// Stops at the first problem with a notice and starts the report only when there is a title and at
// least one group. A title made of blanks counts as empty because it is trimmed first.
void frm_generar_citacion::generar() {
    const QString titulo = txttitulo->value().trimmed();
    if (titulo.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de ingresar el titulo"));
        txttitulo->setFocus();
        return;
    }
    if (!chksocios->isChecked() && !chkinquilinos->isChecked()) {
        zv::mensajes().aviso(QStringLiteral("Debe de seleccionar al menos un tipo de persona a incluir en la lista"));
        return;
    }
    // Both check values are passed even when one is off, so the positions stay fixed: title,
    // members, tenants.
    ui::ejecutar_programa(QStringLiteral("imprimir_lista_cargo"),
                          {titulo, zv::Valor(chksocios->value()), zv::Valor(chkinquilinos->value())});
}

}  // namespace members
