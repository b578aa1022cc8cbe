/*
 * Maintains the accounting rules of a cash concept: which account is posted, in which column and
 * with which amount. Two list screens show the rules of the concept passed to init(), one for the
 * whole concept and one split by document type, and both share the helpers for filling the grid,
 * deleting a rule and laying out the buttons. The first opens an entry form that inserts the rule
 * itself. The second opens a form that only returns the choices as text and does the insert on its
 * own. Screens talk through retorno, where "X" means nothing was done.
 */
#include "accounting/frm_reglas_contables.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "accounting/contabilidad.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace accounting {

using datos::Contabilidad;

namespace {

// Gives an empty text when the context holds no user, and the rules are then stored with a blank
// user.
QString usuario_actual() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// A missing argument, a null one and a blank one all become an empty text, so each init() needs a
// single test to refuse to open.
QString argumento(const ui::Argumentos& args) {
    return args.empty() || args.at(0).es_nulo() ? QString() : args.at(0).texto().trimmed();
}

// The concept record, or nullopt (after the gateway's message, or "El Concepto no existe").
std::optional<zv::Registro> concepto(const QString& id) {
    auto reg = Contabilidad().registro_a_objeto(QStringLiteral("cja_conceptos"), id);
    if (!reg) return std::nullopt;
    // Two outcomes are kept apart: no value at all means the read failed, while a record that is
    // not valid means the identifier was not found. Only the second gets a message here.
    if (!reg->valido()) {
        zv::mensajes().aviso(QStringLiteral("El Concepto no existe"));
        return std::nullopt;
    }
    return reg;
}

QString titulo_concepto(const zv::Registro& c) {
    return c.get(QStringLiteral("id_concepto")).texto().trimmed() + QStringLiteral(" - ") +
           c.get(QStringLiteral("desc_larga")).texto().trimmed();
}

// One rule deleted by its identifier, the statement the rule screens run; false after the
// gateway's message.
bool borrar_regla(const QString& sentencia, const zv::Valor& id_registro) {
    // The connection comes from this scope object and is used only while it lives; without one the
    // rule is not deleted and the result is false.
    conexion::Ambito a;
    if (!a) return false;
    // Zero also counts as success, so a rule that is already gone is not reported as a failure.
    return gestor_bd::ejecutar_sentencia(a.cn(), sentencia, {id_registro}) >= 0;
}

// The rows of a rule query with the shown columns and the rule's identifier last (hidden).
zv::Cursor columnas(const std::optional<zv::Cursor>& cur, const QStringList& nombres) {
    std::vector<zv::Columna> cols;
    for (const QString& n : nombres) cols.push_back({n});
    zv::Cursor filas(zv::generar_nombre_cursor(), cols);
    // A failed query gives a cursor with columns but no rows, so the grid keeps its headings.
    if (!cur) return filas;
    for (int i = 0; i < cur->num_filas(); ++i) {
        zv::Fila f;
        for (const QString& n : nombres) f.push_back(zv::Valor(cur->valor(i, n).texto().trimmed()));
        filas.agregar_fila(std::move(f));
    }
    return filas;
}

// The last column of filas must be the rule's identifier, which is hidden here but still read by
// the delete actions. Headings and widths therefore number one fewer than the columns: six for the
// seven columns of the concept screen, five for the six of the document screen.
void mostrar_reglas(ui::grddatos* g, zv::Cursor filas, const QStringList& encabezados, const std::vector<int>& anchos) {
    // Counted before the move, since filas cannot be relied on afterwards.
    const int n = filas.num_columnas();
    g->set_cursor(std::move(filas));
    g->set_encabezados(encabezados);
    g->set_anchos(anchos);
    g->setColumnHidden(n - 1, true);
}

// The texts are for the user; the codes D and H are what gets stored. It starts with nothing
// selected, so the save checks can demand a deliberate choice.
ui::cmb* lista_columna(QWidget* padre) {
    auto* c = new ui::cmb(padre);
    c->setObjectName(QStringLiteral("cmbcolumna"));
    c->agregar(QStringLiteral("DEBE"), QStringLiteral("D"));
    c->agregar(QStringLiteral("HABER"), QStringLiteral("H"));
    c->setCurrentIndex(-1);
    return c;
}

ui::cmb* lista_valor(QWidget* padre, const QString& total, const QString& tributo) {
    auto* c = new ui::cmb(padre);
    c->setObjectName(QStringLiteral("cmbvalor"));
    c->agregar(total, QStringLiteral("T"));
    c->agregar(QStringLiteral("MONTO AFECTO"), QStringLiteral("A"));
    c->agregar(tributo, QStringLiteral("I"));
    c->setCurrentIndex(-1);
    return c;
}

// Creates only the exit button; the other two belong to the caller, which connects them. Exit
// closes without touching retorno, so a change already noted there still reaches the caller.
QHBoxLayout* botones_reglas(ui::form_base* f, ui::btn* agregar, ui::btn* eliminar) {
    auto* salir = new ui::btncancelar(f);
    salir->setObjectName(QStringLiteral("btnsalir"));
    salir->setText(QStringLiteral("&Salir"));
    QObject::connect(salir, &QPushButton::clicked, f, &ui::form_base::cerrar);
    auto* b = new QHBoxLayout;
    b->addWidget(agregar);
    b->addWidget(eliminar);
    b->addStretch();
    b->addWidget(salir);
    return b;
}

}  // namespace

// ---------------------------------------------------------------- rules by entry type

frm_ctb_configuracion_conceptos::frm_ctb_configuracion_conceptos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    grdreglas = new ui::grddatos(this);
    grdreglas->setObjectName(QStringLiteral("grdreglas"));
    btnagregar = new ui::btn(QStringLiteral("Agregar Configuración"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btneliminar = new ui::btn(QStringLiteral("Eliminar Configuración"), this);
    btneliminar->setObjectName(QStringLiteral("btneliminar"));
    connect(btnagregar, &QPushButton::clicked, this, &frm_ctb_configuracion_conceptos::agregar);
    connect(btneliminar, &QPushButton::clicked, this, &frm_ctb_configuracion_conceptos::eliminar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdreglas, 1);
    v->addLayout(botones_reglas(this, btnagregar, btneliminar));
    resize(860, 380);
}

bool frm_ctb_configuracion_conceptos::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    id_concepto_ = argumento(args);
    if (id_concepto_.isEmpty()) return false;
    const auto c = concepto(id_concepto_);
    // The message has already been shown by concepto() or the gateway, so the screen just refuses
    // to open.
    if (!c) return false;
    setWindowTitle(QStringLiteral("CONFIGURACIÓN CONTABLE: ") + titulo_concepto(*c));
    cargar();
    return true;
}

// Reads the rules again from the database and refills the grid; init(), agregar() and eliminar()
// all end here when they succeed.
void frm_ctb_configuracion_conceptos::cargar() {
    mostrar_reglas(grdreglas,
                   columnas(Contabilidad().config_x_concepto(id_concepto_),
                            {QStringLiteral("desc_concepto"), QStringLiteral("id_cuenta"), QStringLiteral("desc_cuenta"),
                             QStringLiteral("desc_tipo_asiento"), QStringLiteral("columna"), QStringLiteral("valor"),
                             QStringLiteral("id_registro")}),
                   {QStringLiteral("Descripción del Asiento"), QStringLiteral("Id. Cuenta"),
                    QStringLiteral("Descripción de Cuenta"), QStringLiteral("Tipo de Asiento"), QStringLiteral("Columna"),
                    QStringLiteral("Valor de Asiento")},
                   {230, 90, 200, 170, 70, 110});
}

void frm_ctb_configuracion_conceptos::agregar() {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_add_config_ctb"), {zv::Valor(id_concepto_)}, this);
    // Either answer means the entry form saved nothing, so neither retorno nor the grid changes.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    retorno = zv::Valor(id_concepto_);
    cargar();
}

void frm_ctb_configuracion_conceptos::eliminar() {
    const int f = grdreglas->fila_actual();
    if (f < 0) return;
    if (!zv::mensajes().preguntar(QStringLiteral("Seguro de eliminar la configuracion"))) return;
    // The identifier is taken from the hidden last column of the current row.
    const zv::Valor id = grdreglas->cursor().valor(f, QStringLiteral("id_registro"));
    if (borrar_regla(QStringLiteral("DELETE FROM ctb_config_conceptos WHERE id_registro = ?"), id))
        retorno = zv::Valor(id_concepto_);
    // Runs even when the delete failed, so the grid shows what the table really holds.
    cargar();
}

// Entry form for one rule of the concept screen. txtdesc_cuenta cannot be typed into: it is filled
// only by a successful account check, and grabar() relies on that to know the code was verified.
frm_add_config_ctb::frm_add_config_ctb(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Configuración de Concepto"));
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setMaxLength(150);
    txtid_cuenta = new members::txtvalida(this);
    txtid_cuenta->setObjectName(QStringLiteral("txtid_cuenta"));
    txtid_cuenta->setMaxLength(12);
    // An empty code passes, so the user can move through the field without being held there;
    // grabar() asks for it later. Any other code has to be a registered detail account.
    txtid_cuenta->validar = [this] { return txtid_cuenta->text().trimmed().isEmpty() || comprobar_cuenta(); };
    btnbuscar = members::boton_buscar(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    txtdesc_cuenta = new ui::txt(this);
    txtdesc_cuenta->setObjectName(QStringLiteral("txtdesc_cuenta"));
    txtdesc_cuenta->setReadOnly(true);
    txtdesc_cuenta->setFocusPolicy(Qt::NoFocus);
    cmbtipo_asiento = new cmbtasiento(this);
    cmbtipo_asiento->setObjectName(QStringLiteral("cmbtipo_asiento"));
    cmbcolumna = lista_columna(this);
    cmbvalor = lista_valor(this, QStringLiteral("MONTO TOTAL"), QStringLiteral("MONTO TRIBUTO"));
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btncancelar(this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    connect(btnbuscar, &QPushButton::clicked, this, &frm_add_config_ctb::buscar);
    connect(btngrabar, &QPushButton::clicked, this, &frm_add_config_ctb::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        // Sets the answer back to "X" so the list screen takes the closing as a cancellation.
        retorno = zv::Valor(QStringLiteral("X"));
        cerrar();
    });

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción de Configuración"), this), 0, 0);
    g->addWidget(txtdescripcion, 0, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Cuenta"), this), 1, 0);
    auto* cuenta = new QHBoxLayout;
    cuenta->addWidget(txtid_cuenta);
    cuenta->addWidget(btnbuscar);
    g->addLayout(cuenta, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción de Cuenta"), this), 1, 2);
    g->addWidget(txtdesc_cuenta, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Asiento"), this), 2, 0);
    g->addWidget(cmbtipo_asiento, 2, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Columna"), this), 3, 0);
    g->addWidget(cmbcolumna, 3, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Valor de Aseinto"), this), 4, 0);
    g->addWidget(cmbvalor, 4, 1);
    g->setColumnStretch(3, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btncancelar);
    pie->addWidget(btngrabar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(720, 230);
}

bool frm_add_config_ctb::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    id_concepto_ = argumento(args);
    if (id_concepto_.isEmpty()) return false;
    cmbtipo_asiento->setCurrentIndex(-1);
    txtdescripcion->setFocus();
    return true;
}

// Looks the code up in the chart and accepts only accounts of kind D, filling in the description.
// On failure it empties both fields and returns the focus to the code, so a rejected code never
// stays on screen.
bool frm_add_config_ctb::comprobar_cuenta() {
    const QString codigo = txtid_cuenta->text().trimmed();
    if (codigo.isEmpty()) return true;
    // Cleared before the lookup so that the description of an earlier account cannot stand beside
    // a new code.
    txtdesc_cuenta->clear();
    const auto cta = Contabilidad().registro_a_objeto(QStringLiteral("ctb_plcuentas"), codigo);
    QString falla;
    if (!cta)
        falla = QString();  // the gateway has said why
    else if (!cta->valido())
        falla = QStringLiteral("El código de cuenta ingresado no se encuentra registrado");
    else if (cta->get(QStringLiteral("tipo")).texto().trimmed() != QLatin1String("D"))
        falla = QStringLiteral("La cuenta ingresada no es cuenta detalle o de registro");
    else {
        txtdesc_cuenta->setText(cta->get(QStringLiteral("descripcion")).texto().trimmed());
        return true;
    }
    // When the read itself failed, falla is empty and no second message appears, but the fields
    // are still cleared below.
    if (!falla.isEmpty()) zv::mensajes().aviso(falla);
    txtid_cuenta->clear();
    txtdesc_cuenta->clear();
    txtid_cuenta->setFocus();
    return false;
}

void frm_add_config_ctb::buscar() {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_plctas_seleccion"), {}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    txtid_cuenta->setText(r.texto().trimmed());
    // The picked code goes through the same check as a typed one, which loads the description and
    // refuses a title or subaccount if the picker returned one.
    comprobar_cuenta();
}

// Checks the fields in screen order, stopping at the first gap with a message and the focus on
// that field, then inserts the rule. The form closes only after a successful insert.
void frm_add_config_ctb::grabar() {
    auto falta = [](QWidget* campo, const char* texto) {
        zv::mensajes().aviso(QString::fromUtf8(texto));
        campo->setFocus();
    };
    if (txtdescripcion->text().trimmed().isEmpty())
        return falta(txtdescripcion, "Ingrese descripción de la configuración");
    if (txtid_cuenta->text().trimmed().isEmpty()) return falta(txtid_cuenta, "Ingrese Id. Cuenta");
    // A code without a description has not passed comprobar_cuenta(), so it counts as not valid.
    if (txtdesc_cuenta->text().trimmed().isEmpty()) return falta(txtid_cuenta, "Ingrese Id. Cuenta Valido");
    if (cmbtipo_asiento->value().isEmpty()) return falta(cmbtipo_asiento, "Ingrese Tipo de Cuenta");
    if (cmbcolumna->value().isEmpty()) return falta(cmbcolumna, "Ingrese Tipo de Columna");
    if (cmbvalor->value().isEmpty()) return falta(cmbvalor, "Ingrese valor del asiento");

    // Drawn at each attempt: the identifier of a failed insert is not reused.
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CTB06"));
    // Without an identifier nothing is inserted, and the form stays open with its data.
    if (id.isEmpty()) return;
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_config_conceptos"));
    reg.set(QStringLiteral("id_registro"), id);
    reg.set(QStringLiteral("desc_concepto"), txtdescripcion->text().trimmed());
    reg.set(QStringLiteral("id_concepto"), id_concepto_);
    reg.set(QStringLiteral("id_cuenta"), txtid_cuenta->text().trimmed());
    // The combos give their codes, not their texts: a choice of "HABER" is stored as H.
    reg.set(QStringLiteral("id_tipo_asiento"), cmbtipo_asiento->value());
    reg.set(QStringLiteral("columna"), cmbcolumna->value());
    reg.set(QStringLiteral("valor_asignar"), cmbvalor->value());
    reg.set(QStringLiteral("id_user"), usuario_actual());
    reg.set(QStringLiteral("fec_registro"), zv::ahora_estacion().date());
    // A result of zero or less leaves the form open and retorno at "X", so the user can try again
    // without retyping.
    if (Contabilidad().conceptocnf_insertar(reg) <= 0) return;
    // Any answer other than "X" or false makes the list screen reload; the identifier serves as
    // that sign.
    retorno = zv::Valor(id_concepto_);
    cerrar();
}

// ---------------------------------------------------------------- rules by document type

frm_cnfctbconc::frm_cnfctbconc(QWidget* padre) : frm_cnfctbconc(false, padre) {}

// One class serves two screens. With recibo false the rules depend on the document selected in the
// list; with recibo true the list is hidden and a fixed document code takes its place. The same
// flag picks the letter R or C used when querying and when opening the entry form.
frm_cnfctbconc::frm_cnfctbconc(bool recibo, QWidget* padre) : ui::form_base(padre), recibo_(recibo) {
    setModal(true);
    lstdocumentos = new ui::lst(this);
    lstdocumentos->setObjectName(QStringLiteral("lstdocumentos"));
    grdreglas = new ui::grddatos(this);
    grdreglas->setObjectName(QStringLiteral("grdreglas"));
    btnagregar = new ui::btn(QStringLiteral("Agregar Configuración"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btneliminar = new ui::btn(QStringLiteral("Eliminar Configuración"), this);
    btneliminar->setObjectName(QStringLiteral("btneliminar"));
    connect(btnagregar, &QPushButton::clicked, this, &frm_cnfctbconc::agregar);
    connect(btneliminar, &QPushButton::clicked, this, &frm_cnfctbconc::eliminar);
    // Moving through the documents reloads the rules, so the grid always belongs to the current
    // one.
    connect(lstdocumentos, &QListWidget::currentRowChanged, this, [this] { cargar(); });

    auto* cuerpo = new QHBoxLayout;
    if (recibo_) {
        lstdocumentos->hide();
    } else {
        auto* docs = new QVBoxLayout;
        docs->addWidget(new ui::etiqueta(QStringLiteral("Documentos"), this));
        docs->addWidget(lstdocumentos, 1);
        cuerpo->addLayout(docs);
        lstdocumentos->setMinimumWidth(240);
    }
    cuerpo->addWidget(grdreglas, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cuerpo, 1);
    v->addLayout(botones_reglas(this, btnagregar, btneliminar));
    resize(recibo_ ? 700 : 940, 380);
}

// Only the document mode sets a title and fills the list here. No document is selected at first,
// so that mode opens with an empty grid, while the receipt mode shows its rules at once.
bool frm_cnfctbconc::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    id_concepto_ = argumento(args);
    if (id_concepto_.isEmpty()) return false;
    const auto c = concepto(id_concepto_);
    if (!c) return false;
    if (!recibo_) {
        setWindowTitle(titulo_concepto(*c));
        llenar_documentos();
    }
    cargar();
    return true;
}

// Active document types by description, shown "descripcion [cod_sunat]".
void frm_cnfctbconc::llenar_documentos() {
    // Clearing, filling and resetting the list would each change the current row and run cargar().
    // The blocker holds those signals until the method returns, and init() then loads the grid
    // once.
    const QSignalBlocker quieto(lstdocumentos);
    lstdocumentos->limpiar();
    const auto cur = Contabilidad().doctrib_listado();
    if (!cur) return;
    struct Doc {
        QString descripcion, codigo, id;
    };
    std::vector<Doc> docs;
    for (int i = 0; i < cur->num_filas(); ++i) {
        // Document types whose estado is not 1 are left out, so no new rule can be started for
        // them from this screen.
        if (cur->valor(i, QStringLiteral("estado")).entero() != 1) continue;
        docs.push_back({cur->valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                        cur->valor(i, QStringLiteral("cod_sunat")).texto().trimmed(),
                        cur->valor(i, QStringLiteral("id_doctrib")).texto().trimmed()});
    }
    // The order follows the user's locale, so accented letters fall where they are expected, and
    // equal descriptions keep the order of the query.
    std::stable_sort(docs.begin(), docs.end(),
                     [](const Doc& a, const Doc& b) { return a.descripcion.localeAwareCompare(b.descripcion) < 0; });
    // A row reads like "Factura [01]"; documento() takes the identifier from the item's data and
    // not from this text.
    for (const Doc& d : docs) lstdocumentos->agregar(d.descripcion + QStringLiteral(" [") + d.codigo + u']', d.id);
    // With no current row documento() returns an empty text, so a document has to be picked before
    // a rule can be added.
    lstdocumentos->setCurrentRow(-1);
    lstdocumentos->clearSelection();
}

// Gives the document key used for both reading and inserting rules. The fixed "XXX" of the receipt
// mode must stay the same as the one in the stored rules, or they would no longer be found. An
// empty result means no document is selected.
QString frm_cnfctbconc::documento() const {
    if (recibo_) return QStringLiteral("XXX");
    const QListWidgetItem* i = lstdocumentos->currentItem();
    return i ? i->data(Qt::UserRole).toString().trimmed() : QString();
}

void frm_cnfctbconc::cargar() {
    const QString doc = documento();
    std::optional<zv::Cursor> cur;
    // Without a document the query is skipped, and an empty cursor clears the grid while keeping
    // its headings.
    if (!doc.isEmpty())
        cur = Contabilidad().configuracion_concepto_x_documento(id_concepto_, doc,
                                                                recibo_ ? QStringLiteral("R") : QStringLiteral("C"));
    else
        cur = zv::Cursor();
    mostrar_reglas(grdreglas,
                   columnas(cur, {QStringLiteral("id_cuenta"), QStringLiteral("desc_cuenta"), QStringLiteral("desc_tasiento"),
                                  QStringLiteral("columna"), QStringLiteral("valor"), QStringLiteral("id_registro")}),
                   {QStringLiteral("Id. Cuenta"), QStringLiteral("Nombre de la Cuenta Contable"),
                    QStringLiteral("Tipo de Asiento"), QStringLiteral("Columna"), QStringLiteral("Valor del Asiento")},
                   {90, 220, 170, 70, 110});
}

// The entry form only collects the choices; this method draws the identifier, adds the concept,
// document and user, and inserts the rule. retorno is not changed, so this screen answers "X" even
// after an addition.
void frm_cnfctbconc::agregar() {
    const QString doc = documento();
    if (doc.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("debe de seleccionar un documento"));
        return;
    }
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_config_concepto"),
                                           {zv::Valor(recibo_ ? QStringLiteral("R") : QStringLiteral("C"))}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    // The answer holds four parts in a fixed order, entry type, account, column and value, as in
    // "01|1011|D|T". Any other number of parts is dropped without an insert.
    const QStringList partes = r.texto().split(u'|');
    if (partes.size() != 4) return;
    // Drawn only after the form was accepted, so a cancelled entry uses up no number.
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CTB10"));
    if (id.isEmpty()) return;
    // Read once so that the date and the time stored below come from the same moment, even around
    // midnight.
    const QDateTime ahora = zv::ahora_estacion();
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_cnfconceptos"));
    reg.set(QStringLiteral("id_registro"), id);
    reg.set(QStringLiteral("id_concepto"), id_concepto_);
    reg.set(QStringLiteral("id_tasiento"), partes.at(0).trimmed());
    reg.set(QStringLiteral("id_doctrib"), doc);
    reg.set(QStringLiteral("id_cuenta"), partes.at(1).trimmed());
    reg.set(QStringLiteral("columna"), partes.at(2).trimmed());
    reg.set(QStringLiteral("valor_asigna"), partes.at(3).trimmed());
    reg.set(QStringLiteral("id_user_config"), usuario_actual());
    reg.set(QStringLiteral("fechaconfig"), ahora.date());
    // A new rule starts with its creator and creation date also entered as its last update.
    reg.set(QStringLiteral("iduser_actuliza"), usuario_actual());
    reg.set(QStringLiteral("fecactualiza"), ahora.date());
    reg.set(QStringLiteral("horactualiza"), ahora.toString(QStringLiteral("HH:mm")));
    if (Contabilidad().cnfconcepto_insertar(reg) > 0) cargar();
}

// Does nothing without a document or a current row. After the confirmation the grid is reloaded
// whatever the outcome, so a rule that could not be deleted shows up again.
void frm_cnfctbconc::eliminar() {
    const int f = grdreglas->fila_actual();
    if (documento().isEmpty() || f < 0) return;
    if (!zv::mensajes().preguntar(QStringLiteral("Se va eliminar el registro de configuración"),
                                  QStringLiteral("Confirme Acción")))
        return;
    borrar_regla(QStringLiteral("DELETE FROM ctb_cnfconceptos WHERE id_registro = ?"),
                 grdreglas->cursor().valor(f, QStringLiteral("id_registro")));
    cargar();
}

// Collects the data of a rule for the document screen without writing to the database. Its fields
// open one after another: the entry type opens the account, a verified account opens the column,
// and the column opens the value.
frm_config_concepto::frm_config_concepto(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Set de Configuración Contable"));
    cmbtipo_asiento = new cmbtasiento(this);
    cmbtipo_asiento->setObjectName(QStringLiteral("cmbtipo_asiento"));
    txtid_cuenta = new members::txtvalida(this);
    txtid_cuenta->setObjectName(QStringLiteral("txtid_cuenta"));
    txtid_cuenta->setMaxLength(12);
    txtid_cuenta->validar = [this] {
        if (!txtid_cuenta->text().trimmed().isEmpty()) comprobar_cuenta();
        return true;  // the description stays empty and "Grabar Configuracion" asks again
    };
    btnbuscar = members::boton_buscar(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setReadOnly(true);
    txtdescripcion->setFocusPolicy(Qt::NoFocus);
    cmbcolumna = lista_columna(this);
    cmbvalor = lista_valor(this, QStringLiteral("TOTAL ASIENTO"), QStringLiteral("MONTO IMPUESTO"));
    btngrabar = new ui::btngrabar(this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btngrabar->setText(QStringLiteral("Grabar Configuracion"));
    connect(btnbuscar, &QPushButton::clicked, this, &frm_config_concepto::buscar);
    connect(btngrabar, &QPushButton::clicked, this, &frm_config_concepto::grabar);
    connect(cmbtipo_asiento, &QComboBox::currentIndexChanged, this, &frm_config_concepto::habilitar);
    connect(cmbcolumna, &QComboBox::currentIndexChanged, this, &frm_config_concepto::habilitar);
    // The description changes only through the account check and buscar(), so watching it lets a
    // verified account open the column and a rejected one close it again.
    connect(txtdescripcion, &QLineEdit::textChanged, this, &frm_config_concepto::habilitar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Asiento"), this), 0, 0);
    g->addWidget(cmbtipo_asiento, 0, 1, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Código Cuenta"), this), 1, 0);
    auto* cuenta = new QHBoxLayout;
    cuenta->addWidget(txtid_cuenta);
    cuenta->addWidget(btnbuscar);
    cuenta->addStretch();
    g->addLayout(cuenta, 1, 1, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Descripción"), this), 2, 0);
    g->addWidget(txtdescripcion, 2, 1, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Columna Asiento"), this), 3, 0);
    g->addWidget(cmbcolumna, 3, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Valor Asignable"), this), 4, 0);
    g->addWidget(cmbvalor, 4, 1);
    g->setColumnStretch(2, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(pie);
    resize(560, 240);
}

bool frm_config_concepto::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    // The argument only has to be present; its value is not kept and does not alter the form.
    if (argumento(args).isEmpty()) return false;
    cmbtipo_asiento->setCurrentIndex(-1);
    // Called outright because an index that was already -1 emits no signal, and the fields would
    // otherwise stay enabled.
    habilitar();
    return true;
}

// Works out the enabled state from the current contents each time, so it can be called in any
// order. With an entry type but no verified account, the code and its search button are open and
// both lower combos closed. Closing a combo does not clear its choice.
void frm_config_concepto::habilitar() {
    const bool tipo = !cmbtipo_asiento->value().isEmpty();
    txtid_cuenta->setEnabled(tipo);
    btnbuscar->setEnabled(tipo);
    const bool cuenta = !txtdescripcion->text().trimmed().isEmpty();
    cmbcolumna->setEnabled(cuenta);
    cmbvalor->setEnabled(cuenta && !cmbcolumna->value().isEmpty());
}

// Fills the description only for a registered account of kind D. Unlike the check in
// frm_add_config_ctb, a refused code stays in its field for correction, and the empty description
// is what marks it as not accepted.
bool frm_config_concepto::comprobar_cuenta() {
    // Emptied first, so every early return below leaves the account unverified and the column and
    // value closed.
    txtdescripcion->clear();
    const QString codigo = txtid_cuenta->text().trimmed();
    if (codigo.isEmpty()) return false;
    const auto cta = Contabilidad().registro_a_objeto(QStringLiteral("ctb_plcuentas"), codigo);
    if (!cta) return false;
    if (!cta->valido()) {
        zv::mensajes().aviso(QStringLiteral("El código de cuenta ingresado no esta registado en la base de datos"));
        return false;
    }
    if (cta->get(QStringLiteral("tipo")).texto().trimmed() != QLatin1String("D")) {
        zv::mensajes().aviso(QStringLiteral("El código de cuenta ingresada no es una cuenta de asiento"));
        return false;
    }
    txtdescripcion->setText(cta->get(QStringLiteral("descripcion")).texto().trimmed());
    return true;
}

void frm_config_concepto::buscar() {
    // Everything that depends on the account is emptied before the tree opens, so cancelling the
    // search leaves no account selected rather than the previous one.
    txtid_cuenta->clear();
    txtdescripcion->clear();
    cmbcolumna->setCurrentIndex(-1);
    cmbvalor->setCurrentIndex(-1);
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_selcuentas"), {}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    txtid_cuenta->setText(r.texto().trimmed());
    // The tree returns only a code; this call brings the description, which in turn opens the
    // column.
    comprobar_cuenta();
}

// The checks follow the order in which habilitar() opens the fields, so the first gap reported is
// one the user can fill.
void frm_config_concepto::grabar() {
    auto falta = [](QWidget* campo, const char* texto) {
        zv::mensajes().aviso(QString::fromUtf8(texto));
        if (campo->isEnabled()) campo->setFocus();
    };
    if (cmbtipo_asiento->value().isEmpty()) return falta(cmbtipo_asiento, "Seleccione tipo de asiento");
    if (txtid_cuenta->text().trimmed().isEmpty()) return falta(txtid_cuenta, "Seleccione Cuenta");
    // A code with no description was refused or never checked, so it is treated like a missing
    // account.
    if (txtdescripcion->text().trimmed().isEmpty()) return falta(txtid_cuenta, "Seleccione Cuenta");
    if (cmbcolumna->value().isEmpty()) return falta(cmbcolumna, "Seleccione columan de asiento");
    if (cmbvalor->value().isEmpty()) return falta(cmbvalor, "Seleccione Valor Asignable");
    // Joins entry type, account, column and value with bars, as in "01|1011|D|T".
    // frm_cnfctbconc::agregar() reads the parts by position and expects exactly four, so order and
    // count must change in both places together.
    retorno = zv::Valor(cmbtipo_asiento->value().trimmed() + u'|' + txtid_cuenta->text().trimmed() + u'|' +
                        cmbcolumna->value() + u'|' + cmbvalor->value());
    cerrar();
}

}  // namespace accounting
