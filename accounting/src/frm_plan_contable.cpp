/*
 * Browses and maintains the chart of accounts. Two windows load the whole listing into plan_ and
 * filter it in memory, one by class and title, the other by title alone. They open modal dialogs
 * by screen name, and each dialog's init sets retorno to "X" until a save succeeds and puts the
 * account code there. The window then calls cargar with that code, which reads the listing again
 * and selects the title from its first two characters. Account kinds are the letters T for titles,
 * S for subaccounts and D for detail accounts.
 */
#include "accounting/frm_plan_contable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"

namespace accounting {

using datos::Contabilidad;

namespace {

// Longest account code, in characters, that either dialog will insert. The notices spell out the
// 12 as text, so they must change together with this value.
constexpr int kLargoMaximo = 12;

// Reads one field of a row as trimmed text, so comparisons with kind letters and codes ignore
// surrounding blanks. The overload below does the same for a single record.
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).texto().trimmed(); }
QString texto(const zv::Registro& r, const char* col) { return r.get(QString::fromLatin1(col)).texto().trimmed(); }

QIcon imagen(const char* nombre) { return QIcon(zv::ruta_programa(QStringLiteral("Graficos\\Iconos\\") + QString::fromLatin1(nombre))); }

// Shows the notice first and then moves the focus, so the user lands on the field to correct. The
// result is false in every case; the callers here ignore it and return on their own.
bool avisar(QWidget* campo, const QString& t) {
    zv::mensajes().aviso(t);
    if (campo) campo->setFocus();
    return false;
}

// Builds a field that only displays. Without a focus policy it is skipped by the Tab key, which
// then moves between the controls the user can change.
ui::txt* solo_lectura(QWidget* padre, const char* nombre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

// Wires a cancel button so that the form gives back "X", which the opening window takes as no
// change and skips its reload.
void con_cancelar(ui::form_base* f, ui::btncancelar* b) {
    // The form is the context object of the connection, so Qt drops the lambda when the form is
    // destroyed and f cannot dangle.
    QObject::connect(b, &QPushButton::clicked, f, [f] {
        f->retorno = zv::Valor(QStringLiteral("X"));
        f->cerrar();
    });
}

}  // namespace

// Derives the level from the code's length alone: "10" gives 1, "104" gives 2, "1041" gives 3 and
// "104105" gives 4. Lengths without a case, such as 7, 9 or 12, give 0.
int nivel_de_codigo(int largo) {
    switch (largo) {
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5:
        case 6: return 4;
        case 8: return 5;
        case 10: return 6;
        default: return 0;
    }
}

// ---------------------------------------------------------------- classified chart

frm_ctb_plcontable::frm_ctb_plcontable(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Plan Contable"));
    cmbclasifica = new ui::cmb(this);
    cmbclasifica->setObjectName(QStringLiteral("cmbclasifica"));
    lsttitulos = new ui::lst(this);
    lsttitulos->setObjectName(QStringLiteral("lsttitulos"));
    lstcuentas = new ui::lst(this);
    lstcuentas->setObjectName(QStringLiteral("lstcuentas"));
    btnagregar = new ui::btn(QStringLiteral("&Agregar Cuenta"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btneliminar = new ui::btn(QStringLiteral("&Eliminar Cuenta"), this);
    btneliminar->setObjectName(QStringLiteral("btneliminar"));
    btnimprimir = new ui::btn(QStringLiteral("&Imprimir Plan Contable"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    auto* salir = new ui::btncancelar(this);
    salir->setObjectName(QStringLiteral("btnsalir"));
    salir->setText(QStringLiteral("&Salir"));

    // The three controls form a chain: a new class refills the titles, and a new title refills the
    // accounts. cargar and mostrar_titulos block signals while filling, to keep the chain from
    // running on half-built lists.
    connect(cmbclasifica, &QComboBox::currentIndexChanged, this, &frm_ctb_plcontable::mostrar_titulos);
    connect(lsttitulos, &QListWidget::currentRowChanged, this, &frm_ctb_plcontable::mostrar_cuentas);
    connect(lstcuentas, &QListWidget::itemDoubleClicked, this, &frm_ctb_plcontable::modificar);
    connect(btnagregar, &QPushButton::clicked, this, &frm_ctb_plcontable::agregar);
    connect(btneliminar, &QPushButton::clicked, this, &frm_ctb_plcontable::eliminar);
    connect(btnimprimir, &QPushButton::clicked, this,
            [this] { ui::ejecutar_comando(QStringLiteral("DO plan_cuentas"), this); });
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new ui::etiqueta(QStringLiteral("Clasificación de Plan Contable"), this));
    izquierda->addWidget(cmbclasifica);
    izquierda->addWidget(new ui::etiqueta(QStringLiteral("Cuentas Titulos"), this));
    izquierda->addWidget(lsttitulos, 1);
    auto* derecha = new QVBoxLayout;
    auto* cab = new QHBoxLayout;
    cab->addWidget(new ui::etiqueta(QStringLiteral("Sub Cuentas y Cuentas"), this));
    cab->addStretch();
    cab->addWidget(new ui::etiqueta(QStringLiteral("Doble Click para Modificar"), this));
    derecha->addLayout(cab);
    derecha->addWidget(lstcuentas, 1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 2);
    cuerpo->addLayout(derecha, 3);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnagregar);
    botones->addWidget(btneliminar);
    botones->addWidget(btnimprimir);
    botones->addStretch();
    botones->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cuerpo, 1);
    v->addLayout(botones);
    resize(900, 560);
}

// Takes no arguments and opens even when the listing could not be read; the lists are then simply
// empty.
bool frm_ctb_plcontable::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// Classes are the distinct pairs of class code and second class description, by class code.
void frm_ctb_plcontable::cargar(const QString& codigo) {
    // A failed listing is replaced by an empty cursor, so the code below needs no separate error
    // path and ends in the branch that clears both lists.
    plan_ = Contabilidad().plcuentas_listado().value_or(zv::Cursor());
    zv::Cursor clases = plan_.distintos({QStringLiteral("id_clasifica"), QStringLiteral("desc_subclasifica")});
    clases.ordenar({{QStringLiteral("id_clasifica")}});
    // Clearing the combo and adding its first entry both change the current index, and each change
    // would otherwise run mostrar_titulos.
    cmbclasifica->blockSignals(true);
    cmbclasifica->limpiar();
    for (int i = 0; i < clases.num_filas(); ++i)
        cmbclasifica->agregar(texto(clases, i, "id_clasifica") + QStringLiteral(" - ") + texto(clases, i, "desc_subclasifica"),
                              texto(clases, i, "id_clasifica"));
    cmbclasifica->blockSignals(false);
    // With no classes there is no index change to refresh the lists, so they are emptied here to
    // remove accounts from an earlier load.
    if (cmbclasifica->count() == 0) {
        lsttitulos->limpiar();
        lstcuentas->limpiar();
        return;
    }
    // The first character of the code is looked up as the class, so "104105" looks for "1".
    // findData gives -1 when there is none, and max turns that into the first class.
    const int clase = codigo.isEmpty() ? 0 : std::max(0, cmbclasifica->findData(codigo.left(1)));
    // Adding entries has already made index 0 current, and setting the same index again emits
    // nothing. Going through -1 guarantees a change signal, and so a refill of the titles, even
    // when clase is 0.
    cmbclasifica->setCurrentIndex(-1);
    cmbclasifica->setCurrentIndex(clase);
    // The title must be chosen before the account, because changing the title refills lstcuentas
    // and would lose the selection. A code of exactly two characters is itself a title, so no
    // account is selected for it.
    if (codigo.size() >= 2) {
        lsttitulos->set_value(codigo.left(2));
        if (codigo.size() > 2) lstcuentas->set_value(codigo);
    }
}

// Lists the titles of the current class, selects the first one and shows its accounts.
void frm_ctb_plcontable::mostrar_titulos() {
    const QString clase = cmbclasifica->value();
    // Emptying a list that has a current row would emit currentRowChanged and run mostrar_cuentas
    // in the middle of the refill.
    lsttitulos->blockSignals(true);
    lsttitulos->limpiar();
    for (int i = 0; i < plan_.num_filas(); ++i) {
        if (texto(plan_, i, "tipo") != u'T' || texto(plan_, i, "id_clasifica") != clase) continue;
        lsttitulos->agregar(texto(plan_, i, "id_cuenta") + QStringLiteral(" - ") + texto(plan_, i, "descripcion"),
                            texto(plan_, i, "id_cuenta"));
        lsttitulos->item(lsttitulos->count() - 1)->setIcon(imagen("CtaSub.png"));
    }
    lsttitulos->blockSignals(false);
    lsttitulos->setCurrentRow(lsttitulos->count() > 0 ? 0 : -1);
    // Needed when the class has no titles: the row is then -1 with no change to signal, and the
    // accounts of the previous class would stay on screen.
    mostrar_cuentas();
}

// Every account that is not a title and whose code begins with the title's two characters.
void frm_ctb_plcontable::mostrar_cuentas() {
    const QString titulo = lsttitulos->value();
    // Cleared before the test for a title, so having no title leaves an empty list and not the old
    // accounts.
    lstcuentas->limpiar();
    if (titulo.isEmpty()) return;
    for (int i = 0; i < plan_.num_filas(); ++i) {
        const QString id = texto(plan_, i, "id_cuenta");
        // Membership comes from the code and not from id_padre: under title "10" both "104" and
        // "104105" are listed, whatever their depth.
        if (texto(plan_, i, "tipo") == u'T' || !id.startsWith(titulo.left(2))) continue;
        lstcuentas->agregar(id + QStringLiteral(" - ") + texto(plan_, i, "descripcion"), id);
        // The entry just added is the last one. Detail accounts get their own icon, and every
        // other kind shares the title icon.
        lstcuentas->item(lstcuentas->count() - 1)
            ->setIcon(imagen(texto(plan_, i, "tipo") == u'D' ? "CTADETALLE.PNG" : "CtaTitulo.png"));
    }
}

// Opens the add dialog for the selected title. After a save the returned code reloads the chart
// and ends up selected; a cancelled dialog leaves everything as it was.
void frm_ctb_plcontable::agregar() {
    const QString titulo = lsttitulos->value();
    if (titulo.isEmpty()) return;
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_add_ctactble"), {zv::Valor(titulo)}, this);
    if (!ui::es_x(r) && !ui::es_falso(r)) cargar(r.texto().trimmed());
}

// Runs on a double click on an account. The reload afterwards picks up the new description and
// selects the same account again.
void frm_ctb_plcontable::modificar() {
    const QString id = lstcuentas->value();
    if (id.isEmpty()) return;
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_modf_cta"), {zv::Valor(id)}, this);
    if (!ui::es_x(r) && !ui::es_falso(r)) cargar(r.texto().trimmed());
}

// Deletes the selected account after confirmation and goes back to its title.
void frm_ctb_plcontable::eliminar() {
    const QString id = lstcuentas->value();
    if (id.isEmpty()) return;
    if (!zv::mensajes().preguntar(QStringLiteral("Esta seguro de eliminar la Cuenta:\n") + lstcuentas->texto_mostrado(),
                                  QStringLiteral("Confirme acción")))
        return;
    const QString titulo = lsttitulos->value();
    // Zero or less means nothing was deleted, so the lists are left alone and the selection stays.
    if (Contabilidad().plcuentas_eliminar(id) <= 0) return;
    // The deleted code can no longer be selected, so the title's code is passed, which restores
    // the class and the title only.
    cargar(titulo);
}

// ---------------------------------------------------------------- add under a title

frm_add_ctactble::frm_add_ctactble(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Agregar Cuenta"));
    txtclasifica = solo_lectura(this, "txtclasifica");
    txttitulo = solo_lectura(this, "txttitulo");
    cmbsubcuenta = new ui::cmb(this);
    cmbsubcuenta->setObjectName(QStringLiteral("cmbsubcuenta"));
    opttipo = new ui::opts(this, Qt::Horizontal);
    opttipo->setObjectName(QStringLiteral("opttipo"));
    // The order of the two options fixes their values: 1 is a subaccount and 2 a detail account,
    // which grabar turns into S and D. The value is 0 while nothing is chosen.
    opttipo->agregar_opcion(QStringLiteral("Sub Cuenta"));
    opttipo->agregar_opcion(QStringLiteral("Cuenta Detalle / Registro"));
    txtprefijo = solo_lectura(this, "txtprefijo");
    txtsegmento = new ui::txt(this);
    txtsegmento->setObjectName(QStringLiteral("txtsegmento"));
    txtsegmento->setMaxLength(2);
    // Stays disabled until a kind of account is chosen; the toggled handlers below enable it.
    txtsegmento->setEnabled(false);
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setMaxLength(150);
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    connect(btngrabar, &QPushButton::clicked, this, &frm_add_ctactble::grabar);
    con_cancelar(this, btncancelar);
    // Options are numbered from 1, hence the bounds of this loop.
    for (int n = 1; n <= opttipo->num_opciones(); ++n)
        connect(opttipo->opcion(n), &QRadioButton::toggled, this, [this] { txtsegmento->setEnabled(opttipo->value() > 0); });
    connect(txtsegmento, &ui::txt::perdio_foco, this, &frm_add_ctactble::completar_segmento);
    // Choosing a subaccount makes its code the prefix of the new one. The segment and description
    // are cleared because they were typed for the previous prefix.
    connect(cmbsubcuenta, &ui::cmb::click, this, [this] {
        txtprefijo->setText(cmbsubcuenta->value());
        txtsegmento->clear();
        txtdescripcion->clear();
        txtsegmento->setFocus();
    });
    // activated is emitted only for a choice made by the user, so setting the index in init does
    // not trigger the handler above.
    connect(cmbsubcuenta, &QComboBox::activated, cmbsubcuenta, &ui::cmb::click);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Clasificación"), this), 0, 0);
    g->addWidget(txtclasifica, 0, 1, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Cuenta Titulo"), this), 1, 0);
    g->addWidget(txttitulo, 1, 1, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Sub Cuenta"), this), 2, 0);
    g->addWidget(cmbsubcuenta, 2, 1, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Cuenta"), this), 3, 0);
    g->addWidget(opttipo, 3, 1, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Cuenta"), this), 4, 0);
    g->addWidget(txtprefijo, 4, 1);
    g->addWidget(txtsegmento, 4, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Desc. Cuenta"), this), 5, 0);
    g->addWidget(txtdescripcion, 5, 1, 1, 2);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(620, 260);
}

// Expects the code of a title. It keeps the title's record in titulo_, because grabar copies the
// class fields from there, and offers the subaccounts that can act as parent.
bool frm_add_ctactble::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id.isEmpty()) return false;
    const Contabilidad c;
    const auto reg = c.registro_a_objeto(QStringLiteral("ctb_plcuentas"), id);
    if (!reg || !reg->valido()) return false;
    titulo_ = *reg;
    txtclasifica->setText(texto(titulo_, "id_clasifica") + QStringLiteral("  ") + texto(titulo_, "desc_clasifica") +
                          u'|' + texto(titulo_, "desc_subclasifica"));
    txttitulo->setText(texto(titulo_, "id_cuenta") + QStringLiteral("  ") + texto(titulo_, "descripcion"));
    // No class code: nothing can be added under this title.
    txtdescripcion->setEnabled(!texto(titulo_, "id_clasifica").isEmpty());
    const auto plan = c.plcuentas_listado();
    if (!plan) return false;
    for (int i = 0; i < plan->num_filas(); ++i) {
        // Only accounts of kind S that share the title's first two characters are offered: detail
        // accounts never appear as parents here.
        const QString sub = texto(*plan, i, "id_cuenta");
        if (texto(*plan, i, "tipo") == u'S' && sub.startsWith(id.left(2)))
            cmbsubcuenta->agregar(sub + QStringLiteral(" - ") + texto(*plan, i, "descripcion"), sub);
    }
    // Leaves no subaccount chosen, so the user has to pick one and the prefix always comes from
    // that choice.
    cmbsubcuenta->setCurrentIndex(-1);
    return true;
}

// Pads a single character on the left, so "5" becomes "05". A blank segment stays blank, which
// lets grabar report it as missing instead of as "00".
void frm_add_ctactble::completar_segmento() {
    const QString s = txtsegmento->text().trimmed();
    if (!s.isEmpty()) txtsegmento->setText(s.rightJustified(2, u'0'));
}

// Tests the input in screen order and stops at the first problem, with a notice on the field
// concerned. The table is consulted only after every local test has passed.
void frm_add_ctactble::grabar() {
    // Repeated here so that the code is built from two characters even if the field has not lost
    // the focus before the save.
    completar_segmento();
    const QString prefijo = txtprefijo->text().trimmed(), segmento = txtsegmento->text().trimmed();
    if (cmbsubcuenta->value().isEmpty() || prefijo.isEmpty()) {
        avisar(cmbsubcuenta, QStringLiteral("Seleccione SubCuenta"));
        return;
    }
    if (opttipo->value() == 0) {
        avisar(opttipo, QStringLiteral("Seleccione tipo de Cuenta"));
        return;
    }
    if (segmento.isEmpty()) {
        avisar(txtsegmento, QStringLiteral("Ingrese Codigo de cuenta"));
        return;
    }
    // Also catches a single "0", which the padding has just turned into "00".
    if (segmento == QLatin1String("00")) {
        avisar(txtsegmento, QStringLiteral("Ingrese un código de cuenta correcto"));
        return;
    }
    // Prefix "1041" with segment "05" gives "104105".
    const QString codigo = prefijo + segmento;
    // A prefix of 10 characters still fits, since 10 + 2 = 12, while one of 11 or 12 is refused.
    // The focus goes to the subaccount because the segment is already at its two characters and
    // only a shorter prefix helps.
    if (codigo.size() > kLargoMaximo) {
        avisar(cmbsubcuenta, QStringLiteral("El código de cuenta no puede pasar de 12 caracteres"));
        return;
    }
    if (txtdescripcion->text().trimmed().isEmpty()) {
        avisar(txtdescripcion, QStringLiteral("Ingrese Descripción de la Cuenta"));
        return;
    }
    const Contabilidad c;
    const auto ya = c.plcuentas_obtener_x_id(codigo);
    // No result means the lookup itself failed, so the save stops instead of assuming that the
    // code is free.
    if (!ya) return;
    if (!ya->vacio()) {
        avisar(txtsegmento, QStringLiteral("El código ingresado ya esta registrado"));
        return;
    }
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_plcuentas"));
    reg.set(QStringLiteral("id_cuenta"), codigo);
    reg.set(QStringLiteral("descripcion"), txtdescripcion->text().trimmed());
    reg.set(QStringLiteral("tipo"), opttipo->value() == 1 ? QStringLiteral("S") : QStringLiteral("D"));
    // The prefix is the full code of the chosen subaccount, so it doubles as the parent's code.
    reg.set(QStringLiteral("id_padre"), prefijo);
    // The class fields come from the title, which places the new account in the same class as the
    // rest of its branch.
    reg.set(QStringLiteral("id_clasifica"), texto(titulo_, "id_clasifica"));
    reg.set(QStringLiteral("desc_clasifica"), texto(titulo_, "desc_clasifica"));
    reg.set(QStringLiteral("desc_subclasifica"), texto(titulo_, "desc_subclasifica"));
    reg.set(QStringLiteral("nivel"), nivel_de_codigo(static_cast<int>(codigo.size())));
    // When the insert fails the dialog stays open with its input, and retorno still says "X".
    if (c.plcuentas_insertar(reg) <= 0) return;
    // The opening window uses this code to reload the chart and select the new account.
    retorno = zv::Valor(codigo);
    cerrar();
}

// ---------------------------------------------------------------- description of an account

frm_modf_cta::frm_modf_cta(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Modificación de Cuenta"));
    txtclasifica = solo_lectura(this, "txtclasifica");
    txtid_cuenta = solo_lectura(this, "txtid_cuenta");
    txttipo = solo_lectura(this, "txttipo");
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setMaxLength(150);
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    connect(btngrabar, &QPushButton::clicked, this, &frm_modf_cta::grabar);
    con_cancelar(this, btncancelar);
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Clasificación"), this), 0, 0);
    g->addWidget(txtclasifica, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Cuenta"), this), 1, 0);
    g->addWidget(txtid_cuenta, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo Cuenta"), this), 2, 0);
    g->addWidget(txttipo, 2, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Desc. Cuenta"), this), 3, 0);
    g->addWidget(txtdescripcion, 3, 1);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(560, 200);
}

// Loads the account to be changed. A blank argument, a failed read or an unknown code returns
// false with no notice.
bool frm_modf_cta::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id.isEmpty()) return false;
    const auto reg = Contabilidad().registro_a_objeto(QStringLiteral("ctb_plcuentas"), id);
    if (!reg || !reg->valido()) return false;
    // The whole record is kept, not just the fields shown, because grabar needs all of it to build
    // the update.
    cuenta_ = *reg;
    txtclasifica->setText(texto(cuenta_, "id_clasifica") + QStringLiteral(" - ") + texto(cuenta_, "desc_clasifica") +
                          u'|' + texto(cuenta_, "desc_subclasifica"));
    txtid_cuenta->setText(texto(cuenta_, "id_cuenta"));
    // Any kind other than D is shown as a subaccount.
    txttipo->setText(texto(cuenta_, "tipo") == u'D' ? QStringLiteral("DETALLE|REGISTRO") : QStringLiteral("SUB CUENTA"));
    txtdescripcion->setText(texto(cuenta_, "descripcion"));
    return true;
}

// Changes nothing but the description; the code and the kind are only displayed.
void frm_modf_cta::grabar() {
    if (txtdescripcion->text().trimmed().isEmpty()) {
        avisar(txtdescripcion, QStringLiteral("Ingrese Descripción"));
        return;
    }
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_plcuentas"));
    // Carries the stored values over, so the fields that are not on the screen go into the update
    // unchanged. The names are filtered because the loaded record may hold properties that the
    // entity does not have.
    for (const auto& [nombre, valor] : cuenta_.propiedades())
        if (reg.existe(nombre)) reg.set(nombre, valor);
    // Must come after the copy, which would otherwise put the old description back.
    reg.set(QStringLiteral("descripcion"), txtdescripcion->text().trimmed());
    if (Contabilidad().plcuentas_modificar(reg) <= 0) return;
    retorno = zv::Valor(texto(cuenta_, "id_cuenta"));
    cerrar();
}

// ---------------------------------------------------------------- compact chart

frm_plcuentas::frm_plcuentas(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Plan Contable"));
    grdtitulos = new ui::grddatos(this);
    grdtitulos->setObjectName(QStringLiteral("grdtitulos"));
    txttitulo = solo_lectura(this, "txttitulo");
    grdcuentas = new ui::grddatos(this);
    grdcuentas->setObjectName(QStringLiteral("grdcuentas"));
    btnagregar = new ui::btn(QStringLiteral("&Agregar"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btneditar = new ui::btn(QStringLiteral("&Editar"), this);
    btneditar->setObjectName(QStringLiteral("btneditar"));
    auto* salir = new ui::btncancelar(this);
    salir->setObjectName(QStringLiteral("btnsalir"));
    salir->setText(QStringLiteral("&Salir"));
    // A click passes no code, so the accounts of the title are shown with none preselected.
    connect(grdtitulos, &QAbstractItemView::clicked, this, [this] { mostrar_cuentas(); });
    connect(btnagregar, &QPushButton::clicked, this, &frm_plcuentas::agregar);
    connect(btneditar, &QPushButton::clicked, this, &frm_plcuentas::editar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(txttitulo);
    derecha->addWidget(grdcuentas, 1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(grdtitulos, 2);
    cuerpo->addLayout(derecha, 3);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnagregar);
    botones->addWidget(btneditar);
    botones->addStretch();
    botones->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cuerpo, 1);
    v->addLayout(botones);
    resize(900, 560);
}

bool frm_plcuentas::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// Titles by code; a returned code selects its title and the account.
void frm_plcuentas::cargar(const QString& codigo) {
    plan_ = Contabilidad().plcuentas_listado().value_or(zv::Cursor());
    // The first column is the text shown, the second the bare code, kept hidden so that localizar
    // and mostrar_cuentas need not cut it out of the text.
    zv::Cursor titulos(zv::generar_nombre_cursor(), {{QStringLiteral("titulo")}, {QStringLiteral("id_cuenta")}});
    zv::Cursor t = plan_.filtrar([](const zv::Cursor& c, int i) { return texto(c, i, "tipo") == u'T'; });
    t.ordenar({{QStringLiteral("id_cuenta")}});
    for (int i = 0; i < t.num_filas(); ++i)
        titulos.agregar_fila({texto(t, i, "id_cuenta") + QStringLiteral(" - ") + texto(t, i, "descripcion"),
                              texto(t, i, "id_cuenta")});
    // Looked up before the cursor is moved into the grid, since titulos must not be read after
    // that. Code "104105" looks for title "10"; no code or an unknown title gives -1.
    const int elegido = codigo.size() >= 2 ? titulos.localizar(QStringLiteral("id_cuenta"), zv::Valor(codigo.left(2))) : -1;
    grdtitulos->set_cursor(std::move(titulos));
    grdtitulos->set_encabezados({QStringLiteral("Cuenta Titulo")});
    grdtitulos->setColumnHidden(1, true);
    grdtitulos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Without a title to select, the right side is emptied, so accounts from before the reload do
    // not remain.
    if (elegido >= 0) {
        grdtitulos->set_fila_actual(elegido);
        mostrar_cuentas(codigo);
    } else {
        txttitulo->clear();
        grdcuentas->set_cursor(zv::Cursor());
    }
}

// The title's accounts: the code indented by its characters beyond three, the kind beside it.
void frm_plcuentas::mostrar_cuentas(const QString& codigo) {
    // The current row of the title grid decides what is shown, which is why cargar selects the
    // title before it calls this method.
    const int f = grdtitulos->fila_actual();
    if (f < 0) return;
    txttitulo->setText(grdtitulos->cursor().valor(f, 0).texto());
    const QString titulo = grdtitulos->cursor().valor(f, 1).texto().trimmed();
    // Built new for each title. agregar and editar read it by position: 1 is the kind, 2 the code
    // and 3 the parent's code, the last two being hidden.
    zv::Cursor filas(zv::generar_nombre_cursor(),
                     {{QStringLiteral("descripcion")}, {QStringLiteral("tipo")}, {QStringLiteral("id_cuenta")},
                      {QStringLiteral("id_padre")}});
    for (int i = 0; i < plan_.num_filas(); ++i) {
        const QString id = texto(plan_, i, "id_cuenta");
        // Titles are left out, and the rest belong here when their code begins with the title's
        // full code.
        if (texto(plan_, i, "tipo") == u'T' || !id.startsWith(titulo)) continue;
        // The indent shows the depth: a code of 3 characters gets no spaces and one of 6 gets 3.
        // The max keeps shorter codes from asking for a negative count.
        filas.agregar_fila({QString(std::max<qsizetype>(0, id.size() - 3), u' ') + id + QStringLiteral(" - ") +
                                texto(plan_, i, "descripcion"),
                            texto(plan_, i, "tipo"), id, texto(plan_, i, "id_padre")});
    }
    // Found while filas is still intact, because the next line moves it away; the row is selected
    // only once the grid has its new contents.
    const int elegida = codigo.isEmpty() ? -1 : filas.localizar(QStringLiteral("id_cuenta"), zv::Valor(codigo));
    grdcuentas->set_cursor(std::move(filas));
    grdcuentas->set_encabezados({QStringLiteral("Descripción"), QStringLiteral("Tipo")});
    grdcuentas->setColumnHidden(2, true);
    grdcuentas->setColumnHidden(3, true);
    grdcuentas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (elegida >= 0) grdcuentas->set_fila_actual(elegida);
}

// Adds an account below the selected one, so without a selected account nothing happens.
void frm_plcuentas::agregar() {
    const int f = grdcuentas->fila_actual();
    if (f < 0) return;
    // Detail accounts are the leaves of the chart, so they cannot become a parent.
    if (grdcuentas->cursor().valor(f, 1).texto().trimmed() == u'D') {
        zv::mensajes().aviso(QStringLiteral("No puede agregar cuenta por un nivel debajo de la cuenta seleccionada"));
        return;
    }
    // The selected account goes in as the parent, and the empty second argument tells the dialog
    // to create a new account.
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frn_plcta_datos"),
                                           {grdcuentas->cursor().valor(f, 2), zv::Valor(QString())}, this);
    if (!ui::es_x(r) && !ui::es_falso(r)) cargar(r.texto().trimmed());
}

void frm_plcuentas::editar() {
    const int f = grdcuentas->fila_actual();
    if (f < 0) return;
    // Here the parent comes from the hidden id_padre column and the selected code goes second,
    // which puts the dialog into edit mode.
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frn_plcta_datos"),
                                           {grdcuentas->cursor().valor(f, 3), grdcuentas->cursor().valor(f, 2)}, this);
    if (!ui::es_x(r) && !ui::es_falso(r)) cargar(r.texto().trimmed());
}

// ---------------------------------------------------------------- account under a parent

frn_plcta_datos::frn_plcta_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    txtsuperior = solo_lectura(this, "txtsuperior");
    txtprefijo = solo_lectura(this, "txtprefijo");
    txtsegmento = new ui::txt(this);
    txtsegmento->setObjectName(QStringLiteral("txtsegmento"));
    txtsegmento->setMaxLength(2);
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setMaxLength(150);
    chkregistro = new ui::chk(QStringLiteral("Cuenta de Registro"), this);
    chkregistro->setObjectName(QStringLiteral("chkregistro"));
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    connect(btngrabar, &QPushButton::clicked, this, &frn_plcta_datos::grabar);
    con_cancelar(this, btncancelar);
    connect(txtsegmento, &ui::txt::perdio_foco, this, &frn_plcta_datos::completar_segmento);
    // The description can be typed only while the segment holds something other than blanks.
    connect(txtsegmento, &QLineEdit::textChanged, this,
            [this](const QString& t) { txtdescripcion->setEnabled(!t.trimmed().isEmpty()); });
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Cuenta Superior"), this), 0, 0);
    g->addWidget(txtsuperior, 0, 1, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Cuenta"), this), 1, 0);
    g->addWidget(txtprefijo, 1, 1);
    g->addWidget(txtsegmento, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción"), this), 2, 0);
    g->addWidget(txtdescripcion, 2, 1, 1, 2);
    g->addWidget(chkregistro, 3, 1, 1, 2);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(560, 200);
}

// Takes the parent's code and, for an edit, the account's own code. The parent must exist in both
// cases, since its code is the prefix shown and its description is displayed.
bool frn_plcta_datos::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    const QString padre = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (padre.isEmpty()) return false;
    const Contabilidad c;
    const auto sup = c.plcuentas_obtener_x_id(padre);
    if (!sup || sup->vacio()) return false;
    txtsuperior->setText(padre + QStringLiteral(" - ") + texto(*sup, 0, "descripcion"));
    txtprefijo->setText(padre);
    const QString id = args.size() > 1 ? args.at(1).texto().trimmed() : QString();
    if (id.isEmpty()) {
        // "N" marks a new account and "E" an edit; grabar tests this to choose between insert and
        // update.
        accion = QStringLiteral("N");
        setWindowTitle(QStringLiteral("Registro de Nueva Cuenta"));
        chkregistro->set_value(1);
        // Set by hand because the segment starts out empty, so no textChanged has come to disable
        // the field.
        txtdescripcion->setEnabled(false);
        txtsegmento->setFocus();
        return true;
    }
    const auto reg = c.registro_a_objeto(QStringLiteral("ctb_plcuentas"), id);
    if (!reg || !reg->valido()) return false;
    cuenta_ = *reg;
    accion = QStringLiteral("E");
    setWindowTitle(QStringLiteral("Edición de Cuenta Contable"));
    // Drops the parent's length from the front of the code: "104105" under "1041" leaves "05".
    // This relies on the code beginning with that of its parent.
    txtsegmento->setText(id.mid(padre.size()));
    // The code of an existing account is fixed, and this state also tells completar_segmento not
    // to touch the field.
    txtsegmento->setReadOnly(true);
    txtdescripcion->setText(texto(cuenta_, "descripcion"));
    txtdescripcion->setEnabled(true);
    chkregistro->set_value(texto(cuenta_, "tipo") == u'D' ? 1 : 0);
    // The kind is shown but cannot be changed in an edit; grabar saves the stored one.
    chkregistro->setEnabled(false);
    return true;
}

void frn_plcta_datos::completar_segmento() {
    const QString s = txtsegmento->text().trimmed();
    // Only a segment the user can type is padded. Account "105" under "10" shows "5" in an edit
    // and must keep it, as "05" would not match its code.
    if (!s.isEmpty() && !txtsegmento->isReadOnly()) txtsegmento->setText(s.rightJustified(2, u'0'));
}

// Saves both new and edited accounts. The segment and description are tested in both modes, the
// length and the duplicate only for a new code.
void frn_plcta_datos::grabar() {
    completar_segmento();
    const QString segmento = txtsegmento->text().trimmed();
    if (segmento.isEmpty()) {
        avisar(txtsegmento, QStringLiteral("Ingrese código de cuenta"));
        return;
    }
    if (txtdescripcion->text().trimmed().isEmpty()) {
        avisar(txtdescripcion, QStringLiteral("Ingrese descripción de la cuenta"));
        return;
    }
    const bool nuevo = accion == QLatin1String("N");
    const QString codigo = txtprefijo->text().trimmed() + segmento;
    const Contabilidad c;
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_plcuentas"));
    if (nuevo) {
        if (codigo.size() > kLargoMaximo) {
            avisar(txtsegmento, QStringLiteral("El código de cuenta no puede pasar de 12 caracteres"));
            return;
        }
        // A failed lookup stops the save without a notice from here; a lookup that finds rows
        // means the code is taken.
        const auto ya = c.plcuentas_obtener_x_id(codigo);
        if (!ya) return;
        if (!ya->vacio()) {
            avisar(txtsegmento,
                   QStringLiteral("No se puede grabar, el Id. Cuenta ya se encuentra registrado en la base de datos"));
            return;
        }
        reg.set(QStringLiteral("id_cuenta"), codigo);
        // A ticked box makes a detail account, which agregar in the grid window will then refuse
        // as a parent.
        reg.set(QStringLiteral("tipo"), chkregistro->value() == 1 ? QStringLiteral("D") : QStringLiteral("S"));
        reg.set(QStringLiteral("id_padre"), txtprefijo->text().trimmed());
        reg.set(QStringLiteral("nivel"), 0);
    } else {
        // An edit starts from the stored record, so the code, kind and parent go back as they were
        // loaded.
        for (const auto& [nombre, valor] : cuenta_.propiedades())
            if (reg.existe(nombre)) reg.set(nombre, valor);
    }
    // Shared by both modes and placed after the copy, so in an edit the typed description replaces
    // the stored one.
    reg.set(QStringLiteral("descripcion"), txtdescripcion->text().trimmed());
    if ((nuevo ? c.plcuentas_insertar(reg) : c.plcuentas_modificar(reg)) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Datos de Cuenta Contable Grabado | Actualizado"));
    // An edit returns the code from the loaded record and a new account the one just built, and
    // the grid window selects whichever it gets.
    retorno = zv::Valor(nuevo ? codigo : texto(cuenta_, "id_cuenta"));
    cerrar();
}

}  // namespace accounting
