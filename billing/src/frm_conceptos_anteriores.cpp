/*
 * Maintains the concepts of table cja_conceptos through a listing, three modal editors and a
 * dialog that links a concept to a ledger account. The editors share one base, which builds the
 * boxes, loads a stored row into them and writes it back; each derived editor reads its own
 * arguments, runs its own checks and only then calls the shared write. A dialog answers through
 * retorno with the concept id after a successful save, or "X" after a cancel. The listing opens an
 * editor and, when an id comes back, rereads its rows and returns to that concept.
 */
#include "billing/frm_conceptos_anteriores.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace billing {

using datos::Caja;
using zv::Valor;

namespace {

// A missing argument and a null one both come back as an empty string, so callers need only one
// test. The index is checked first, which makes a short argument list harmless.
QString argumento(const ui::Argumentos& args, size_t i) {
    return i < args.size() && !args[i].es_nulo() ? args[i].texto().trimmed() : QString();
}

// Matches upper case only; the init methods that use it pass the argument through toUpper first.
bool es_tipo(const QString& t) { return t == QLatin1String("I") || t == QLatin1String("E"); }

// The first failing check's message, shown; false when one failed.
bool pasa(std::initializer_list<std::pair<bool, const char*>> chequeos) {
    // The bool is true when the check fails, not when it passes. The caller's whole list is
    // evaluated before the loop starts, so a later condition can't count on an earlier one having
    // held.
    for (const auto& [falla, mensaje] : chequeos) {
        if (!falla) continue;
        // The messages are narrow literals with accented letters, so they have to be decoded as
        // UTF-8.
        zv::mensajes().aviso(QString::fromUtf8(mensaje));
        return false;
    }
    return true;
}

}  // namespace

// Opens the amounts screen for one row of a concept list; the listing below and the concept
// catalogue both use it. The cursor must carry the columns id_concepto, ingreso and tipo_calculo.
// A row of -1, which the grids give when nothing is current, is ignored without a message.
void set_de_montos_anterior(const zv::Cursor& c, int fila, QWidget* padre) {
    if (fila < 0 || fila >= c.num_filas()) return;
    // Only the income flag is tested, so a concept marked as both income and expense gets past
    // this point.
    if (c.valor(fila, QStringLiteral("ingreso")).entero() != 1) {
        zv::mensajes().aviso(QStringLiteral("No se configuran los egresos"));
        return;
    }
    if (c.valor(fila, QStringLiteral("tipo_calculo")).texto().trimmed() == QLatin1String("M")) {
        zv::mensajes().aviso(QStringLiteral("Los ingresos manuales no se pueden editar"));
        return;
    }
    ui::abrir_pantalla(QStringLiteral("frm_set_conceptos"), {c.valor(fila, QStringLiteral("id_concepto")).texto().trimmed()},
                       padre);
}

// ---------------------------------------------------------------- frm_editor_anterior

frm_editor_anterior::frm_editor_anterior(QWidget* padre, const Diseno& d) : ui::form_base(padre), d_(d) {
    // Builds the full set of boxes for each variant; the values in d decide captions, options and
    // which behaviour is switched on. The save button is left unconnected here, because each
    // derived constructor connects it to its own grabar.
    setModal(true);
    set_sin_cierre(d.sin_cierre);
    txtid = new ui::txt(this);
    txtid->setObjectName(QStringLiteral("txtid"));
    txtid->setReadOnly(true);
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    txtdesclarga = new ui::txt(this);
    txtdesclarga->setObjectName(QStringLiteral("txtdesclarga"));
    txtdesclarga->setMaxLength(120);
    txtdesccorta = new ui::txt(this);
    txtdesccorta->setObjectName(QStringLiteral("txtdesccorta"));
    txtdesccorta->setMaxLength(45);
    optcalculo = new ui::opts(this);
    optcalculo->setObjectName(QStringLiteral("optcalculo"));
    // The options must be listed in the same order as d.codigos: option n, counted from 1, stands
    // for the code at index n - 1.
    for (const QString& c : d.calculos) optcalculo->agregar_opcion(c);
    chkahorro = new ui::chk(d.caption_ahorro, this);
    chkahorro->setObjectName(QStringLiteral("chkahorro"));
    chkestado = new ui::chk(QStringLiteral("Activo"), this);
    chkestado->setObjectName(QStringLiteral("chkestado"));
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        // Callers test for "X" before they use the result as a concept id, so a cancel must not
        // leave any other text here.
        retorno = Valor(QStringLiteral("X"));
        cerrar();
    });
    // Without ordered entry the text boxes trigger nothing, and actualizar_bloqueos returns at
    // once if it is called.
    if (d.orden_entrada) {
        connect(txtdesclarga, &QLineEdit::textChanged, this, &frm_editor_anterior::actualizar_bloqueos);
        connect(txtdesccorta, &QLineEdit::textChanged, this, &frm_editor_anterior::actualizar_bloqueos);
    }

    auto* g = new QGridLayout;
    int fila = 0;
    // Puts a caption and its widget on the same grid row. The row number moves on only in the
    // second call, after the label has used it.
    auto poner = [&](const QString& caption, QWidget* w) {
        g->addWidget(new ui::etiqueta(caption, this), fila, 0);
        g->addWidget(w, fila++, 1);
    };
    poner(QStringLiteral("Id. Concepto"), txtid);
    if (d.con_tipo) {
        poner(d.caption_tipo, cmbtipo);
    } else {
        // The combo already has the form as its parent, so if it were merely left out of the grid
        // it would still appear, unplaced, in the corner of the form.
        cmbtipo->hide();
    }
    poner(QStringLiteral("Descripción Larga"), txtdesclarga);
    poner(QStringLiteral("Desc. Corta"), txtdesccorta);
    poner(QStringLiteral("Tipo de Calculo "), optcalculo);
    g->addWidget(chkahorro, fila++, 1);
    g->addWidget(chkestado, fila++, 1);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(500, 360);
}

// Each box opens once the one before it is filled (the type, where it leads, is the editor's).
void frm_editor_anterior::actualizar_bloqueos() {
    if (!d_.orden_entrada) return;
    txtdesccorta->setEnabled(!txtdesclarga->text().trimmed().isEmpty());
    // Reads the state that the line above has just set, so the two lines can't be swapped. With an
    // empty long description and "Agua" in the short one, the short box is locked and the
    // calculation options are locked with it, although the short text is filled.
    optcalculo->setEnabled(txtdesccorta->isEnabled() && !txtdesccorta->text().trimmed().isEmpty());
}

// Fills the boxes from the stored concept and turns the editor from insert to update. When the
// query gives no result or no rows it returns false before anything has changed. The type is not
// set here: derived editors work it out from the ingreso and egreso values left in oreg.
bool frm_editor_anterior::cargar(const QString& id_concepto) {
    const auto c = Caja().concepto_obtener_x_id(id_concepto);
    if (!c || c->num_filas() == 0) return false;
    nuevo_ = false;
    oreg = zv::Registro(QStringLiteral("cja_conceptos"));
    // Copies every column of the row, also those without a box, so that derived editors can read
    // them from oreg later.
    for (int i = 0; i < c->num_columnas(); ++i) oreg.set(c->columna(i).nombre, c->valor(0, i));
    txtid->setText(oreg.get(QStringLiteral("id_concepto")).texto().trimmed());
    txtdesclarga->setText(oreg.get(QStringLiteral("desc_larga")).texto().trimmed());
    txtdesccorta->setText(oreg.get(QStringLiteral("desc_corta")).texto().trimmed());
    set_calculo(oreg.get(QStringLiteral("tipo_calculo")).texto().trimmed());
    chkahorro->set_value(static_cast<int>(oreg.get(QStringLiteral("ahorro")).entero()));
    chkestado->set_value(static_cast<int>(oreg.get(QStringLiteral("estado")).entero()));
    return true;
}

// Turns the chosen option into its code. Options count from 1, so with the codes F, L, A, M option
// 2 gives "L"; 0, meaning no choice, falls outside the range and gives an empty string, which the
// checks in grabar look for.
QString frm_editor_anterior::calculo() const {
    const int v = optcalculo->value();
    return v >= 1 && v <= d_.codigos.size() ? d_.codigos.at(v - 1) : QString();
}

void frm_editor_anterior::set_calculo(const QString& codigo) {
    // indexOf gives -1 for an unknown or empty code, and adding 1 makes that 0, which selects no
    // option. The code "A" at index 2 becomes option 3.
    optcalculo->set_value(static_cast<int>(d_.codigos.indexOf(codigo)) + 1);
}

// Writes the boxes as one row and returns the concept id, or an empty string when the write fails.
// It checks nothing itself, so callers validate first. The type "A" sets both flags, "I" or "E"
// sets one, and any other text leaves both at 0.
QString frm_editor_anterior::escribir(const QString& tipo) {
    const int ingreso = tipo == QLatin1String("I") || tipo == QLatin1String("A") ? 1 : 0;
    const int egreso = tipo == QLatin1String("E") || tipo == QLatin1String("A") ? 1 : 0;
    // The id is drawn only at this point, after the caller's checks, so a form that is cancelled
    // or rejected uses up no index. An edit keeps the id that cargar put in the box.
    if (nuevo_) txtid->setText(procedimientos::sistema().generar_indice(QStringLiteral("CJA01")));
    zv::Registro r(QStringLiteral("cja_conceptos"));
    r.set(QStringLiteral("id_concepto"), txtid->text().trimmed());
    r.set(QStringLiteral("desc_larga"), txtdesclarga->text().trimmed());
    r.set(QStringLiteral("desc_corta"), txtdesccorta->text().trimmed());
    r.set(QStringLiteral("id_doctrib"), QString());
    r.set(QStringLiteral("tipo_calculo"), calculo());
    r.set(QStringLiteral("ahorro"), chkahorro->value());
    r.set(QStringLiteral("ingreso"), ingreso);
    r.set(QStringLiteral("egreso"), egreso);
    r.set(QStringLiteral("estado"), chkestado->value());
    const Caja c;
    // A result of zero or less counts as a failed write. The empty string tells grabar to keep the
    // dialog open with what was typed.
    if ((nuevo_ ? c.concepto_insertar(r) : c.concepto_modificar(r)) <= 0) return QString();
    return txtid->text().trimmed();
}

// ---------------------------------------------------------------- frm_concp_datos

frm_concp_datos::frm_concp_datos(QWidget* padre)
    : frm_editor_anterior(padre, {{QStringLiteral("Monto Fijo"), QStringLiteral("Lectura"), QStringLiteral("Alquiler x Día"),
                                   QStringLiteral("Manual / Variable")},
                                  {QStringLiteral("F"), QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("M")},
                                  QStringLiteral("Tipo de Concepto"), QStringLiteral("Rembolsable (ahorro)")}) {
    cmbtipo->agregar(QStringLiteral("Ingreso"), QStringLiteral("I"));
    cmbtipo->agregar(QStringLiteral("Egreso"), QStringLiteral("E"));
    // Qt selects the first item added to an empty combo, so the choice is cleared again to make
    // the user pick a type. Filling and clearing come before the connect below, which keeps the
    // handler from running during construction.
    cmbtipo->setCurrentIndex(-1);
    // Ingreso unlocks the refundable box; Egreso unticks and locks it.
    connect(cmbtipo, &QComboBox::currentIndexChanged, this, [this] {
        const bool egreso = cmbtipo->value() == QLatin1String("E");
        // escribir reads this box even while it is disabled, so locking it without clearing it
        // would still save the tick.
        if (egreso) chkahorro->set_value(0);
        chkahorro->setEnabled(!egreso);
        // actualizar_bloqueos doesn't touch this box, so the type, the first link of the chain,
        // has to open it here.
        txtdesclarga->setEnabled(!cmbtipo->value().isEmpty());
        actualizar_bloqueos();
    });
    connect(btngrabar, &QPushButton::clicked, this, &frm_concp_datos::grabar);
}


// One argument covers three cases: empty starts a new concept with a free type, "I" or "E" starts
// one with that type fixed, and any other text is the id of a concept to edit. It is upper-cased
// before the test, so an id is looked up in upper case too. Returns false when that concept can't
// be loaded.
bool frm_concp_datos::init(const ui::Argumentos& args) {
    const QString a = argumento(args, 0).toUpper();
    // Set in advance so that a dialog closed without saving counts as cancelled; grabar replaces
    // it with the id.
    retorno = Valor(QStringLiteral("X"));
    if (!a.isEmpty() && !es_tipo(a)) {
        if (!cargar(a)) return false;
        setWindowTitle(QStringLiteral("Edición de Concepto"));
        const int egreso = static_cast<int>(oreg.get(QStringLiteral("egreso")).entero());
        // An egreso of 1 decides for Egreso whatever the other flag says; every other row is shown
        // as Ingreso.
        cmbtipo->set_value(egreso == 1 ? QStringLiteral("E") : QStringLiteral("I"));
        cmbtipo->setEnabled(false);
    } else {
        setWindowTitle(QStringLiteral("Registro de Nuevo Concepto"));
        // A new concept starts active, and the locked box means that this can be changed only in a
        // later edit.
        chkestado->set_value(1);
        chkestado->setEnabled(false);
        txtdesclarga->setEnabled(false);
        if (!a.isEmpty()) {
            cmbtipo->set_value(a);
            cmbtipo->setEnabled(false);
        }
    }
    // The combo's handler runs only when the index changes. A new concept without an argument
    // stays at no selection, so the opening state of the boxes has to be set here as well.
    txtdesclarga->setEnabled(!cmbtipo->value().isEmpty());
    actualizar_bloqueos();
    return true;
}

// The checks follow the order of the boxes, so the message names the first gap. After a failed
// check or a failed write the dialog stays open and retorno is still the "X" from init.
void frm_concp_datos::grabar() {
    if (!pasa({{cmbtipo->value().isEmpty(), "Seleccione Tipo de Concepto"},
               {txtdesclarga->text().trimmed().isEmpty(), "Ingrese Descripción Larga"},
               {txtdesccorta->text().trimmed().isEmpty(), "Ingrese Descripción Corta"},
               {calculo().isEmpty(), "Seleccione tipo de Calculo"}}))
        return;
    const QString id = escribir(cmbtipo->value());
    if (id.isEmpty()) return;
    retorno = Valor(id);
    cerrar();
}

// ---------------------------------------------------------------- frm_concepto_datos

frm_concepto_datos::frm_concepto_datos(QWidget* padre)
    : frm_editor_anterior(padre, {{QStringLiteral("Monto Fijo"), QStringLiteral("Lectura"), QStringLiteral("Alquiler x Día"),
                                   QStringLiteral("Manual / Variable")},
                                  {QStringLiteral("F"), QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("M")},
                                  QStringLiteral("Tipo "), QStringLiteral("Rembolsable (ahorro)")}) {
    cmbtipo->agregar(QStringLiteral("INGRESO"), QStringLiteral("I"));
    cmbtipo->agregar(QStringLiteral("EGRESO"), QStringLiteral("E"));
    // Nothing listens to this combo, so unlike in frm_concp_datos a change of type neither clears
    // nor locks the refundable box.
    cmbtipo->setCurrentIndex(-1);
    connect(btngrabar, &QPushButton::clicked, this, &frm_concepto_datos::grabar);
}

// An argument is the id of the concept to edit, and no argument means a new one. A type can't be
// passed in, and the combo stays open in both cases, so the type can also be changed on an edit.
bool frm_concepto_datos::init(const ui::Argumentos& args) {
    const QString id = argumento(args, 0);
    if (!id.isEmpty()) {
        if (!cargar(id)) return false;
        setWindowTitle(QStringLiteral("Edición de Concepto"));
        // Egreso is tested first, so a row with both flags is shown as Egreso. A row with neither
        // leaves the combo empty, and grabar will then ask for a type.
        if (oreg.get(QStringLiteral("egreso")).entero() == 1) cmbtipo->set_value(QStringLiteral("E"));
        else if (oreg.get(QStringLiteral("ingreso")).entero() == 1) cmbtipo->set_value(QStringLiteral("I"));
    } else {
        setWindowTitle(QStringLiteral("Registro de Nuevo Concepto"));
        chkestado->set_value(1);
        chkestado->setEnabled(false);
    }
    actualizar_bloqueos();
    return true;
}

void frm_concepto_datos::grabar() {
    if (!pasa({{txtdesclarga->text().trimmed().isEmpty(), "Ingrese la Descripción Larga del Concepto"},
               {txtdesccorta->text().trimmed().isEmpty(), "Ingrese la Descripción Corta del Concepto"},
               {calculo().isEmpty(), "Seleccione tipo de Calculo"},
               {cmbtipo->value().isEmpty(), "Debe de Seleccionar al menos un tipo de concepto: Ingreso | Egreso"}}))
        return;
    const bool era_nuevo = nuevo_;
    const QString id = escribir(cmbtipo->value());
    // An empty id means that nothing was stored: no success message appears and the form stays
    // open for another try.
    if (id.isEmpty()) return;
    zv::mensajes().aviso(era_nuevo ? QStringLiteral("Se Registro el Concepto")
                                   : QStringLiteral("Se Actualizo los datos del Concepto"));
    retorno = Valor(id);
    cerrar();
}

// ---------------------------------------------------------------- frm_concep_datos

frm_concep_datos::frm_concep_datos(QWidget* padre)
    : frm_editor_anterior(padre, {{QStringLiteral("Fijo"), QStringLiteral("Lectura "), QStringLiteral("Alquiler x Día"),
                                   QStringLiteral("Variable")},
                                  {QStringLiteral("F"), QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("M")},
                                  QString(), QStringLiteral("Concepto Reembolsable (Ahooro)"), false, false, false}) {
    // The type row is switched off in this design, so cmbtipo is never filled; the type is held in
    // tipo_, which init sets.
    connect(btngrabar, &QPushButton::clicked, this, &frm_concep_datos::grabar);
}

// Takes the type first, "I" or "E" in either case, and then an optional concept id. Without a
// valid type it returns false, even when an id is given. On an edit this type picks the title and
// decides whether grabar insists on a calculation kind.
bool frm_concep_datos::init(const ui::Argumentos& args) {
    tipo_ = argumento(args, 0).toUpper();
    if (!es_tipo(tipo_)) return false;
    const bool ingreso = tipo_ == QLatin1String("I");
    const QString id = argumento(args, 1);
    if (!id.isEmpty()) {
        if (!cargar(id)) return false;
        setWindowTitle(ingreso ? QStringLiteral("Edición de Concepto de Ingreso") : QStringLiteral("Edición de Concepto de Egreso"));
        return true;
    }
    setWindowTitle(ingreso ? QStringLiteral("Registo de Nuevo Concepto de Ingreso")
                           : QStringLiteral("Registo de Nuevo Concepto de Egreso"));
    chkestado->set_value(1);
    chkestado->setEnabled(false);
    // A new expense has no calculation kind and can't be refundable. Option 0 makes calculo()
    // return an empty string, which is what gets stored, and grabar leaves out that check for an
    // expense.
    if (!ingreso) {
        optcalculo->set_value(0);
        optcalculo->setEnabled(false);
        chkahorro->set_value(0);
        chkahorro->setEnabled(false);
    }
    txtdesclarga->setFocus();
    return true;
}

// An edit keeps the concept's stored type; only a new concept takes the type of the argument.
void frm_concep_datos::grabar() {
    // Comes from the argument and not from the stored row; it only decides whether a calculation
    // kind is required.
    const bool ingreso = tipo_ == QLatin1String("I");
    if (!pasa({{txtdesclarga->text().trimmed().isEmpty(), "Ingrese Descripción Larga"},
               {txtdesccorta->text().trimmed().isEmpty(), "Ingrese Descripción Corta"},
               {ingreso && calculo().isEmpty(), "Seleccione Calculo de Valor"}}))
        return;
    QString tipo = tipo_;
    if (!nuevo_) {
        const bool i = oreg.get(QStringLiteral("ingreso")).entero() == 1, e = oreg.get(QStringLiteral("egreso")).entero() == 1;
        // Both flags give "A", so escribir sets both again; with one flag that type is kept, and
        // with neither the argument is used. A concept with ingreso 1 and egreso 1 that was opened
        // with "I" would otherwise lose its egreso flag on saving.
        tipo = i && e ? QStringLiteral("A") : e ? QStringLiteral("E") : i ? QStringLiteral("I") : tipo_;
    }
    const QString id = escribir(tipo);
    if (id.isEmpty()) return;
    zv::mensajes().aviso(QStringLiteral("Registro Grabado | Actualizado"));
    retorno = Valor(id);
    cerrar();
}

// ---------------------------------------------------------------- frm_concepto_ctactb

frm_concepto_ctactb::frm_concepto_ctactb(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Vinculación de Concepto con Cuenta Contable"));
    setModal(true);
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setReadOnly(true);
    cntcuenta = new accounting::cntctacont(this);
    cmbasiento = new ui::cmb(this);
    cmbasiento->setObjectName(QStringLiteral("cmbasiento"));
    cmbasiento->agregar(QStringLiteral("DEBE"), QStringLiteral("D"));
    cmbasiento->agregar(QStringLiteral("HABER"), QStringLiteral("H"));
    // This choice can be shown but not saved: registrar refuses "X" and asks for one of the two
    // sides.
    cmbasiento->agregar(QStringLiteral("NINGUNO"), QStringLiteral("X"));
    btnregistrar = new ui::btn(QStringLiteral("&Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(btnregistrar, &QPushButton::clicked, this, &frm_concepto_ctactb::registrar);
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Concepto"), this), 0, 0);
    g->addWidget(txtdescripcion, 0, 1);
    g->addWidget(cntcuenta, 1, 0, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Asiento"), this), 2, 0);
    g->addWidget(cmbasiento, 2, 1);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(520, 200);
}

// Needs the id of an existing concept and returns false without one. A link already stored is
// shown, so the dialog serves for changing a link as well as for making the first one.
bool frm_concepto_ctactb::init(const ui::Argumentos& args) {
    id_concepto_ = argumento(args, 0);
    if (id_concepto_.isEmpty()) return false;
    const auto r = datos::Contabilidad().registro_a_objeto(QStringLiteral("cja_conceptos"), id_concepto_);
    if (!r || !r->valido()) return false;
    retorno = Valor(QStringLiteral("X"));
    txtdescripcion->setText(r->get(QStringLiteral("desc_larga")).texto().trimmed());
    const QString cuenta = r->get(QStringLiteral("id_ctactb")).texto().trimmed();
    // A stored account made of twelve X letters is treated like an empty one, so the account box
    // stays blank for it.
    if (!cuenta.isEmpty() && cuenta != QLatin1String("XXXXXXXXXXXX")) {
        cntcuenta->txtIdCuenta->setText(cuenta);
        cntcuenta->cargar_cuenta(cuenta);
    }
    const QString tipo = r->get(QStringLiteral("tipo_asiento")).texto().trimmed();
    // A concept without a stored side opens on NINGUNO, which makes the user choose before the
    // link can be saved.
    cmbasiento->set_value(tipo.isEmpty() ? QStringLiteral("X") : tipo);
    return true;
}

// The link goes through a procedure of its own that writes the two columns: the catalogue's
// concept update carries neither, so a save through it would report success and store nothing.
void frm_concepto_ctactb::registrar() {
    const QString tipo = cmbasiento->value();
    const QString cuenta = cntcuenta->txtIdCuenta->text().trimmed();
    // A code in the account box is not enough: it is also refused while the description beside it
    // is empty.
    if (!pasa({{tipo.isEmpty() || tipo == QLatin1String("X"), "Debe de seleccionar un tipo de asiento: Debe | Haber"},
               {cuenta.isEmpty(), "Seleccione una cuenta contable"},
               {cntcuenta->TxtDescripcion->text().trimmed().isEmpty(), "Seleccione la una cuenta contable"}}))
        return;
    // With zero or less the dialog stays open and retorno remains "X", so the caller doesn't take
    // the concept as linked.
    if (Caja().concepto_vincular_cuenta(id_concepto_, cuenta, tipo) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Se ha vinculado el concepto a una cuenta contable"));
    retorno = Valor(id_concepto_);
    cerrar();
}

// ---------------------------------------------------------------- frm_concepto_listado

frm_concepto_listado::frm_concepto_listado(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Listado de Conceptos"));
    setModal(false);
    grdconceptos = new ui::grdlista(this);
    grdconceptos->setObjectName(QStringLiteral("grdconceptos"));
    btnnuevo = new ui::btn(QStringLiteral("&Nuevo Registro"), this);
    btnnuevo->setObjectName(QStringLiteral("btnnuevo"));
    btneditar1 = new ui::btn(QStringLiteral("&Editar Registro"), this);
    btneditar1->setObjectName(QStringLiteral("btneditar1"));
    btnset = new ui::btn(QStringLiteral("&Set Montos"), this);
    btnset->setObjectName(QStringLiteral("btnset"));
    connect(btnnuevo, &QPushButton::clicked, this, [this] { editar({}); });
    connect(btneditar1, &QPushButton::clicked, this, [this] {
        const int f = grdconceptos->fila_actual();
        // The grid's row number is used as an index into qconceptos_. That works because leer
        // fills both from the same cursor, and it must stay so. With no current row the button
        // does nothing.
        if (f >= 0) editar({qconceptos_.valor(f, QStringLiteral("id_concepto")).texto().trimmed()});
    });
    connect(btnset, &QPushButton::clicked, this,
            [this] { set_de_montos_anterior(qconceptos_, grdconceptos->fila_actual(), this); });
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnnuevo);
    pie->addWidget(btneditar1);
    pie->addWidget(btnset);
    pie->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdconceptos, 1);
    v->addLayout(pie);
    resize(560, 460);
}

bool frm_concepto_listado::init(const ui::Argumentos&) {
    leer();
    return true;
}

// The grid shows id, long description and state; the rows keep the type and calculation kind
// that "Set Montos" reads.
void frm_concepto_listado::leer(const QString& posicion) {
    // The column order matters: positions 3 and 4, ingreso and tipo_calculo, are hidden by number
    // further down.
    zv::Cursor filas(zv::generar_nombre_cursor(), {{QStringLiteral("id_concepto")}, {QStringLiteral("desc_larga")},
                                                   {QStringLiteral("estado")}, {QStringLiteral("ingreso")},
                                                   {QStringLiteral("tipo_calculo")}});
    // If the query gives no result, the cursor stays empty and the grid is shown without rows.
    if (const auto cur = Caja().concepto_listado()) {
        for (int f = 0; f < cur->num_filas(); ++f) {
            zv::Fila fila;
            // Values are fetched by name, so the order of the columns in the query plays no part.
            for (int i = 0; i < filas.num_columnas(); ++i) fila.push_back(cur->valor(f, filas.columna(i).nombre));
            filas.agregar_fila(fila);
        }
    }
    // The copy has to come before the move on the next line, which gives the contents of filas
    // away. The buttons read from this copy.
    qconceptos_ = filas;
    grdconceptos->set_cursor(std::move(filas));
    grdconceptos->setColumnHidden(3, true);
    grdconceptos->setColumnHidden(4, true);
    // A concept that isn't found gives a negative row, which max turns into 0, so the first row
    // becomes current. An empty list gets -1 instead, for no row at all.
    const int f = posicion.isEmpty() ? 0 : qconceptos_.localizar(QStringLiteral("id_concepto"), Valor(posicion));
    grdconceptos->set_fila_actual(qconceptos_.num_filas() > 0 ? std::max(f, 0) : -1);
}

// A cancelled or refused editor leaves the list as it is, with its current row. Otherwise the
// result is the saved id, and the rows are read again so that a new or renamed concept shows up
// and becomes current.
void frm_concepto_listado::editar(const ui::Argumentos& args) {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_concp_datos"), args, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    leer(r.texto().trimmed());
}

}  // namespace billing
