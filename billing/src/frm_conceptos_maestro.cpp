/*
 * Shows the concept catalogue in a grid and provides two modal dialogs for it: an editor for one
 * concept and a search that returns the id of the concept picked. The buttons hand the current
 * concept to another screen; an id coming back from the editor or the accounting setup makes the
 * grid reload and go to that concept, while one from the search only moves the current row. The
 * editor holds the record in oreg, either loaded or new, puts the values of its boxes over it and
 * then inserts or updates it. Both dialogs answer through retorno, with "X" for a cancel.
 */
#include "billing/frm_conceptos_maestro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "billing/frm_conceptos_anteriores.h"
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

// Follows the order of the options in frm_conceptos_datos: option n is the code at index n - 1.
// The older editors list their codes as F, L, A, M, so an option number means something else there
// and only the code may be shared.
const QStringList kCalculos = {QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("F"), QStringLiteral("A")};

// Missing and null arguments both give an empty string. The edit button depends on this when it
// passes an empty Valor as the type in order to reach the second argument.
QString argumento(const ui::Argumentos& args, size_t i) {
    return i < args.size() && !args[i].es_nulo() ? args[i].texto().trimmed() : QString();
}

// The parent widget owns the button and deletes it, so callers may keep the plain pointer.
ui::btn* boton(const QString& nombre, const QString& caption, QWidget* p) {
    auto* b = new ui::btn(caption, p);
    b->setObjectName(nombre);
    return b;
}

}  // namespace

// ---------------------------------------------------------------- frm_conceptos_maestro

frm_conceptos_maestro::frm_conceptos_maestro(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Catalogo de Conceptos"));
    setModal(false);
    grdconceptos = new ui::grddatos(this);
    grdconceptos->setObjectName(QStringLiteral("grdconceptos"));
    btnnuevo = boton(QStringLiteral("btnnuevo"), QStringLiteral("&Nuevo Concepto"), this);
    btneditar = boton(QStringLiteral("btneditar"), QStringLiteral("&Editar Concepto"), this);
    btnset = boton(QStringLiteral("btnset"), QStringLiteral("&Set de Montos"), this);
    btnconfig = boton(QStringLiteral("btnconfig"), QStringLiteral("&Configuración Contable"), this);
    btnfiltro = boton(QStringLiteral("btnfiltro"), QString(), this);
    // This button has no caption, so the icon and the tooltip are all that tells the user what it
    // does.
    btnfiltro->setIcon(QIcon(zv::ctx().carpeta_programa + QStringLiteral("/Graficos/Pngs/buscar.png")));
    btnfiltro->setToolTip(QStringLiteral("Buscar Concepto"));
    btncuadro = boton(QStringLiteral("btncuadro"), QStringLiteral("C&uadro Configuración"), this);
    btnimprimir = boton(QStringLiteral("btnimprimir"), QStringLiteral("&Imprimir"), this);

    connect(btnnuevo, &QPushButton::clicked, this, [this] { editar({}); });
    connect(btneditar, &QPushButton::clicked, this, [this] {
        // The editor expects the type first and the id second. The type is left empty here so that
        // the stored flags are shown and can still be changed.
        if (!actual().isEmpty()) editar({Valor(), actual()});
    });
    connect(btnset, &QPushButton::clicked, this,
            [this] { set_de_montos_anterior(grdconceptos->cursor(), grdconceptos->fila_actual(), this); });
    connect(btnconfig, &QPushButton::clicked, this, [this] {
        if (actual().isEmpty()) return;
        const Valor r = ui::abrir_pantalla(QStringLiteral("frm_ctb_configuracion_conceptos"), {actual()}, this);
        // Any result other than "X" or false is taken as a concept id: the rows are read again and
        // that concept becomes current.
        if (!ui::es_x(r) && !ui::es_falso(r)) leer(r.texto().trimmed());
    });
    connect(btnfiltro, &QPushButton::clicked, this, [this] {
        const Valor r = ui::abrir_pantalla(QStringLiteral("frm_buscar_concepto"), {}, this);
        // A search changes no data, so moving the current row is enough and nothing is read again.
        if (!ui::es_x(r) && !ui::es_falso(r)) posicionar(r.texto().trimmed());
    });
    connect(btncuadro, &QPushButton::clicked, this,
            [this] { ui::ejecutar_comando(QStringLiteral("DO config_ctble_conceptos"), this); });
    connect(btnimprimir, &QPushButton::clicked, this,
            [this] { ui::ejecutar_comando(QStringLiteral("DO listado_conceptos"), this); });

    auto* pie = new QHBoxLayout;
    for (ui::btn* b : {btnnuevo, btneditar, btnset, btnconfig, btnfiltro}) pie->addWidget(b);
    pie->addStretch();
    pie->addWidget(btncuadro);
    pie->addWidget(btnimprimir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdconceptos, 1);
    v->addLayout(pie);
    resize(900, 500);
}

bool frm_conceptos_maestro::init(const ui::Argumentos&) {
    leer();
    return true;
}

// Every concept with its flags as check boxes; the calculation code rides along hidden for
// "Set de Montos".
void frm_conceptos_maestro::leer(const QString& posicion) {
    // This list sets both what is copied and the column positions. The headings, the check columns
    // and the hidden column below are all given by position, so a name inserted in the middle
    // would shift them.
    const QStringList columnas = {QStringLiteral("id_concepto"), QStringLiteral("desc_larga"), QStringLiteral("ingreso"),
                                  QStringLiteral("egreso"), QStringLiteral("ahorro"), QStringLiteral("afecto_recargo"),
                                  QStringLiteral("afecto_impuesto"), QStringLiteral("confctbl"),
                                  QStringLiteral("desc_tcalculo"), QStringLiteral("estado"), QStringLiteral("tipo_calculo")};
    std::vector<zv::Columna> cols;
    for (const QString& c : columnas) cols.push_back({c});
    zv::Cursor filas(zv::generar_nombre_cursor(), cols);
    // When the query gives no result the grid still gets its columns and headings, just without
    // rows.
    if (const auto cur = Contabilidad().listado_conceptos()) {
        for (int f = 0; f < cur->num_filas(); ++f) {
            zv::Fila fila;
            for (const QString& c : columnas) {
                // For the confctbl text, toInt gives 0 when it is blank or not a number, so such a
                // row shows an unticked box; "1 " is trimmed and becomes 1.
                const Valor v = cur->valor(f, c);
                // confctbl is a text holding 1 or 0
                fila.push_back(c == QLatin1String("confctbl") ? Valor(zv::Decimal(v.texto().trimmed().toInt())) : v);
            }
            filas.agregar_fila(fila);
        }
    }
    // The contents of filas are given away here, so the code below asks the grid's own cursor for
    // rows.
    grdconceptos->set_cursor(std::move(filas));
    // Ten headings for eleven columns: the last column, tipo_calculo, is hidden and needs none.
    grdconceptos->set_encabezados({QStringLiteral("Id. Concepto"), QStringLiteral("Descripción"), QStringLiteral("Ing."),
                                   QStringLiteral("Egr."), QStringLiteral("Ret."), QStringLiteral("A.R."),
                                   QStringLiteral("A.I."), QStringLiteral("C.Ctb"), QStringLiteral("Descripcion Calculo"),
                                   QStringLiteral("Activo")});
    // Positions 2 to 7 run from ingreso to confctbl and 9 is estado. Position 8, desc_tcalculo, is
    // left out because it holds text.
    for (int c : {2, 3, 4, 5, 6, 7, 9}) grdconceptos->modelo().set_columna_check(c);
    grdconceptos->setColumnHidden(10, true);
    // The first row is made current before the search for posicion, so it remains the choice when
    // that concept is no longer in the list.
    grdconceptos->set_fila_actual(grdconceptos->cursor().num_filas() > 0 ? 0 : -1);
    if (!posicion.isEmpty()) posicionar(posicion);
}

// Makes the concept's row current and scrolls it into view. An id that isn't in the grid leaves
// the current row where it was.
void frm_conceptos_maestro::posicionar(const QString& id_concepto) {
    const int f = grdconceptos->cursor().localizar(QStringLiteral("id_concepto"), Valor(id_concepto));
    if (f < 0) return;
    grdconceptos->set_fila_actual(f);
    grdconceptos->scrollTo(grdconceptos->model()->index(f, 0));
}

// An empty result means that no row is current; the buttons that call this then do nothing.
QString frm_conceptos_maestro::actual() const {
    const int f = grdconceptos->fila_actual();
    return f < 0 ? QString() : grdconceptos->cursor().valor(f, QStringLiteral("id_concepto")).texto().trimmed();
}

// The grid holds copies of the rows, so a saved change becomes visible only through a new read. A
// cancel skips that and keeps the current row.
void frm_conceptos_maestro::editar(const ui::Argumentos& args) {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_conceptos_datos"), args, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    leer(r.texto().trimmed());
}

// ---------------------------------------------------------------- frm_conceptos_datos

frm_conceptos_datos::frm_conceptos_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtid = new ui::txt(this);
    txtid->setObjectName(QStringLiteral("txtid"));
    txtid->setReadOnly(true);
    // Two separate boxes and not one choice, because a concept may be income and expense at once;
    // grabar asks for at least one of them.
    chkingreso = new ui::chk(QStringLiteral("Ingreso"), this);
    chkingreso->setObjectName(QStringLiteral("chkingreso"));
    chkegreso = new ui::chk(QStringLiteral("Egreso"), this);
    chkegreso->setObjectName(QStringLiteral("chkegreso"));
    txtdesclarga = new ui::txt(this);
    txtdesclarga->setObjectName(QStringLiteral("txtdesclarga"));
    txtdesclarga->setMaxLength(120);
    txtdesccorta = new ui::txt(this);
    txtdesccorta->setObjectName(QStringLiteral("txtdesccorta"));
    txtdesccorta->setMaxLength(45);
    chkahorro = new ui::chk(QStringLiteral("Reembolsable"), this);
    chkahorro->setObjectName(QStringLiteral("chkahorro"));
    chkestado = new ui::chk(QStringLiteral("Activo"), this);
    chkestado->setObjectName(QStringLiteral("chkestado"));
    optcalculo = new ui::opts(this);
    optcalculo->setObjectName(QStringLiteral("optcalculo"));
    // The captions have to stay in the order of kCalculos: MONTO FIJO is the third option and is
    // therefore stored as "F".
    for (const char* c : {"VARIBLE POR DOCUMENTO", "CALCULO POR LECTURA", "MONTO FIJO", "CALCULO POR DIA"})
        optcalculo->agregar_opcion(QString::fromUtf8(c));
    chkimpuesto = new ui::chk(QStringLiteral("Afecto a Impuesto"), this);
    chkimpuesto->setObjectName(QStringLiteral("chkimpuesto"));
    chkexonerado = new ui::chk(QStringLiteral("Exonerado"), this);
    chkexonerado->setObjectName(QStringLiteral("chkexonerado"));
    chkrecargo = new ui::chk(QStringLiteral("Afecto a Recargo Administrativo (No Socios)"), this);
    chkrecargo->setObjectName(QStringLiteral("chkrecargo"));
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));

    connect(chkegreso, &QCheckBox::toggled, this, [this](bool si) {
        // The tick is cleared as well as locked because grabar reads the box even when it is
        // disabled. A concept that is both income and expense counts as an expense here.
        if (si) chkahorro->set_value(0);
        chkahorro->setEnabled(!si);
    });
    connect(chkimpuesto, &QCheckBox::toggled, this, [this] { bloqueos(); });
    connect(chkexonerado, &QCheckBox::toggled, this, [this] { bloqueos(); });
    connect(btngrabar, &QPushButton::clicked, this, &frm_conceptos_datos::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = Valor(QStringLiteral("X"));
        cerrar();
    });

    auto* g = new QGridLayout;
    int fila = 0;
    auto poner = [&](const char* caption, QWidget* w) {
        g->addWidget(new ui::etiqueta(QString::fromUtf8(caption), this), fila, 0);
        g->addWidget(w, fila++, 1);
    };
    poner("Id. Concepto", txtid);
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(chkingreso);
    tipos->addWidget(chkegreso);
    tipos->addStretch();
    g->addLayout(tipos, fila++, 1);
    poner("Desc. Larga", txtdesclarga);
    poner("Desc. Corta", txtdesccorta);
    g->addWidget(chkahorro, fila++, 1);
    g->addWidget(chkestado, fila++, 1);
    poner("Tipo Calculo", optcalculo);
    g->addWidget(chkimpuesto, fila++, 1);
    g->addWidget(chkexonerado, fila++, 1);
    g->addWidget(chkrecargo, fila++, 1);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(520, 420);
}

// Ticking the tax flag locks the exemption and the reverse.
void frm_conceptos_datos::bloqueos() {
    // The tax flag is tested first and so wins if both are ticked: the exemption is already
    // cleared when the next line looks at it. Clearing a box can call this method again through
    // toggled, but that signal comes only with a real change, so the calls come to an end. With
    // neither ticked, both boxes stay open.
    if (chkimpuesto->isChecked()) chkexonerado->set_value(0);
    if (chkexonerado->isChecked()) chkimpuesto->set_value(0);
    chkexonerado->setEnabled(!chkimpuesto->isChecked());
    chkimpuesto->setEnabled(!chkexonerado->isChecked());
}

// Both arguments are optional: a type, then a concept id. An id loads that concept, no id starts a
// new one, and a type of "I" or "E" then fixes the two type boxes in either case. Returns false
// only when an id is given and no valid record is found for it.
bool frm_conceptos_datos::init(const ui::Argumentos& args) {
    const QString tipo = argumento(args, 0).toUpper();
    const QString id = argumento(args, 1);
    if (!id.isEmpty()) {
        const auto r = Contabilidad().registro_a_objeto(QStringLiteral("cja_conceptos"), id);
        if (!r || !r->valido()) return false;
        nuevo_ = false;
        // The whole record is kept, not just the fields with a box, so grabar passes the remaining
        // columns to the update as they were loaded.
        oreg = *r;
        setWindowTitle(QStringLiteral("Edición de Datos de Concepto"));
        auto n = [this](const char* c) { return static_cast<int>(oreg.get(QLatin1String(c)).entero()); };
        txtid->setText(oreg.get(QStringLiteral("id_concepto")).texto().trimmed());
        txtdesclarga->setText(oreg.get(QStringLiteral("desc_larga")).texto().trimmed());
        txtdesccorta->setText(oreg.get(QStringLiteral("desc_corta")).texto().trimmed());
        chkingreso->set_value(n("ingreso"));
        chkegreso->set_value(n("egreso"));
        chkahorro->set_value(n("ahorro"));
        chkestado->set_value(n("estado"));
        // An unknown or empty code gives index -1 and so option 0, no choice, which grabar will
        // refuse. The code "F" at index 2 gives option 3.
        optcalculo->set_value(static_cast<int>(kCalculos.indexOf(oreg.get(QStringLiteral("tipo_calculo")).texto().trimmed())) + 1);
        chkimpuesto->set_value(n("afecto_impuesto"));
        chkexonerado->set_value(n("exonerado"));
        chkrecargo->set_value(n("afecto_recargo"));
    } else {
        // A new concept gets a record for the same table, so grabar can fill and store it in the
        // same way as a loaded one.
        oreg = entidades::aaaentidadesaaa(QStringLiteral("cja_conceptos"));
        setWindowTitle(QStringLiteral("Agregar Nuevo Registro"));
        // A new concept is always saved as active; the box can be unticked only in a later edit.
        chkestado->set_value(1);
        chkestado->setEnabled(false);
    }
    // Comes after the load on purpose: the type passed in takes the place of the stored flags, and
    // the locked boxes keep it that way. Any other text is ignored and leaves the boxes open.
    if (tipo == QLatin1String("I") || tipo == QLatin1String("E")) {
        chkingreso->set_value(tipo == QLatin1String("I") ? 1 : 0);
        chkegreso->set_value(tipo == QLatin1String("E") ? 1 : 0);
        chkingreso->setEnabled(false);
        chkegreso->setEnabled(false);
    }
    // The toggle handlers run only when a box changes. A concept whose flags are all 0 triggers
    // none of them, so the locks are set here for the opening state.
    chkahorro->setEnabled(!chkegreso->isChecked());
    chkexonerado->setEnabled(!chkimpuesto->isChecked());
    chkimpuesto->setEnabled(!chkexonerado->isChecked());
    return true;
}

void frm_conceptos_datos::grabar() {
    // All the conditions are worked out when the array is built, and the loop then shows the
    // message of the first one that fails. The dialog stays open in that case and nothing has been
    // written.
    const std::pair<bool, const char*> chequeos[] = {
        {!chkingreso->isChecked() && !chkegreso->isChecked(),
         "Debe de selecciona al menos un tipo de concepto: Ingreso o Egreso"},
        {txtdesclarga->text().trimmed().isEmpty(), "Ingrese Descripción Larga"},
        {txtdesccorta->text().trimmed().isEmpty(), "Ingrese Descripción Corta"},
        {optcalculo->value() == 0, "Seleccione tipo de calculo"},
    };
    for (const auto& [falla, mensaje] : chequeos) {
        if (!falla) continue;
        zv::mensajes().aviso(QString::fromUtf8(mensaje));
        return;
    }
    // Drawn after the checks, so a rejected form uses up no index. An edit keeps the id loaded by
    // init.
    if (nuevo_) txtid->setText(procedimientos::sistema().generar_indice(QStringLiteral("CJA01")));
    oreg.set(QStringLiteral("id_concepto"), txtid->text().trimmed());
    oreg.set(QStringLiteral("desc_larga"), txtdesclarga->text().trimmed());
    oreg.set(QStringLiteral("desc_corta"), txtdesccorta->text().trimmed());
    // The check above has refused option 0, so the index is at least 0 here; without that check
    // at() would be called with -1.
    oreg.set(QStringLiteral("tipo_calculo"), kCalculos.at(optcalculo->value() - 1));
    oreg.set(QStringLiteral("ahorro"), chkahorro->value());
    oreg.set(QStringLiteral("ingreso"), chkingreso->value());
    oreg.set(QStringLiteral("egreso"), chkegreso->value());
    oreg.set(QStringLiteral("estado"), chkestado->value());
    oreg.set(QStringLiteral("afecto_impuesto"), chkimpuesto->value());
    oreg.set(QStringLiteral("afecto_recargo"), chkrecargo->value());
    oreg.set(QStringLiteral("exonerado"), chkexonerado->value());
    const Contabilidad c;
    // Zero or less counts as a failed write: the dialog stays open with its contents, and retorno
    // doesn't get the id.
    if ((nuevo_ ? c.conceptos_insertar(oreg) : c.conceptos_modificar(oreg)) <= 0) return;
    retorno = Valor(txtid->text().trimmed());
    cerrar();
}

// ---------------------------------------------------------------- frm_buscar_concepto

frm_buscar_concepto::frm_buscar_concepto(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Buscar Concepto"));
    setModal(true);
    txtcriterio = new ui::txt(this);
    txtcriterio->setObjectName(QStringLiteral("txtcriterio"));
    lstconceptos = new ui::lst(this);
    lstconceptos->setObjectName(QStringLiteral("lstconceptos"));
    // The search runs again on each change of the text. It works on the rows that init has read,
    // so typing causes no new query.
    connect(txtcriterio, &QLineEdit::textChanged, this, &frm_buscar_concepto::buscar);
    connect(lstconceptos, &QListWidget::itemDoubleClicked, this, [this] {
        // This is the id stored with the list entry, not the description shown. Without one, the
        // double click is ignored and the dialog stays open.
        const QString id = lstconceptos->value();
        if (id.isEmpty()) return;
        retorno = Valor(id);
        cerrar();
    });
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Criterio de Busqueda"), this));
    arriba->addWidget(txtcriterio, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(lstconceptos, 1);
    resize(460, 400);
}

// Reads the concepts once for the life of the dialog. If that gives no result the dialog opens all
// the same, and a search simply finds nothing.
bool frm_buscar_concepto::init(const ui::Argumentos&) {
    if (const auto cur = datos::Caja().concepto_listado()) {
        qconceptos_ = *cur;
        // buscar goes through the rows in order, so sorting once here is what puts the matches in
        // order of description.
        qconceptos_.ordenar({{QStringLiteral("desc_larga")}});
    }
    // A dialog closed without a double click on a concept then counts as cancelled, and the
    // catalogue keeps its current row.
    retorno = Valor(QStringLiteral("X"));
    return true;
}

// Empty until something is typed; then the concepts whose long description contains it.
void frm_buscar_concepto::buscar() {
    // Cleared before the test for empty text, so that deleting the criterion also removes the old
    // matches.
    lstconceptos->limpiar();
    const QString texto = txtcriterio->text().trimmed();
    if (texto.isEmpty()) return;
    for (int f = 0; f < qconceptos_.num_filas(); ++f) {
        const QString desc = qconceptos_.valor(f, QStringLiteral("desc_larga")).texto().trimmed();
        // The match may lie anywhere in the description but is case-sensitive, as is the default
        // of contains: "agua" finds "Desagua" but not "AGUA". The id goes in with the description
        // so that a double click can return it.
        if (desc.contains(texto)) lstconceptos->agregar(desc, qconceptos_.valor(f, QStringLiteral("id_concepto")).texto().trimmed());
    }
}

}  // namespace billing
