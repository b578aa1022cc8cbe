/*
 * Runs the members' current accounts through four forms: a list of balances, one member's movement
 * history, a deposit and a withdrawal. The list opens the other three with the id of the selected
 * row and reloads itself when the result is neither false nor an X. The deposit and withdrawal
 * forms set retorno to X at the start and replace it with an id once the operation has gone
 * through, so leaving them early causes no reload. The history adds up its balance from the
 * movements, while the withdrawal takes its ceiling from the same balance query as the list.
 */
#include "loans/frm_ctacte.h"

#include "comunes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "listas_egreso.h"
#include "loans/auxecon.h"
#include "loans/frm_aprobar.h"
#include "reports/reportes.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace loans {

namespace {

// Marks a movement that has no issued document. The deposit form writes it to id_doccja, and the
// history compares id_documento with it: such a row is not printed on double click, and a deposit
// must carry it to have its amount changed.
const QString kSinDocumento = QStringLiteral("XXXXXXXXXX");

}  // namespace

// ---------------------------------------------------------------- balances

frm_saldos_ctacte_socios::frm_saldos_ctacte_socios(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Saldos de Cuenta Corriente de Socios"));
    grdsaldos = control(new ui::grddatos(this), "grdsaldos");
    btnhistorial = control(new ui::btn(QStringLiteral("Historial"), this), "btnhistorial");
    btnhistorial->setToolTip(QStringLiteral("Visualizar Historial"));
    btnabono = control(new ui::btn(QStringLiteral("Abono"), this), "btnabono");
    btnabono->setToolTip(QStringLiteral("Registrar Abono"));
    btnretiro = control(new ui::btn(QStringLiteral("Retiro"), this), "btnretiro");
    btnretiro->setToolTip(QStringLiteral("Registrar Retiro | Devolución"));
    btnimprimir = control(new ui::btn(QStringLiteral("Imprimir"), this), "btnimprimir");
    btnimprimir->setToolTip(QStringLiteral("Imprimir Listado"));
    auto* b = new QHBoxLayout;
    for (ui::btn* x : {btnhistorial, btnabono, btnretiro, btnimprimir}) b->addWidget(x);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdsaldos);
    v->addLayout(b);
    // Only the deposit passes true: it can start without a selected member, because its form has
    // its own search. History and withdrawal need an id.
    connect(btnhistorial, &QPushButton::clicked, this, [this] { abrir(QStringLiteral("frm_ctacte_socio"), false); });
    connect(btnabono, &QPushButton::clicked, this, [this] { abrir(QStringLiteral("frm_abono_ctacte_socio"), true); });
    connect(btnretiro, &QPushButton::clicked, this, [this] { abrir(QStringLiteral("frm_retiro_ctacte_socio"), false); });
    connect(btnimprimir, &QPushButton::clicked, this, [] { datos::Reportes().imprimir_listado_x_devolver(); });
}

bool frm_saldos_ctacte_socios::init(const ui::Argumentos&) { return cargar(); }

// Reads the balances again and selects the row of posicionar. An empty posicionar selects the
// first row, and so does a member no longer in the list, for whom localizar() gives a negative
// index.
bool frm_saldos_ctacte_socios::cargar(const QString& posicionar) {
    auto c = datos::Contabilidad().saldo_ctacte_socio();
    if (!c) return false;
    grdsaldos->set_cursor(std::move(*c));
    grdsaldos->set_encabezados({QStringLiteral("Id. Socio"), QStringLiteral("Apellidos y Nombres"), QStringLiteral("Saldo")});
    grdsaldos->modelo().set_decimales(2, 2);
    const auto& filas = grdsaldos->cursor();
    const int f = posicionar.isEmpty() ? 0 : filas.localizar(QStringLiteral("id_persona"), posicionar);
    if (filas.num_filas() > 0) grdsaldos->set_fila_actual(f < 0 ? 0 : f);
    return true;
}

QString frm_saldos_ctacte_socios::actual() const {
    const int f = grdsaldos->fila_actual();
    return f < 0 ? QString() : grdsaldos->cursor().valor(f, "id_persona").texto().trimmed();
}

void frm_saldos_ctacte_socios::abrir(const QString& pantalla, bool sin_socio_abre) {
    // The id is read before the form opens, so that the same member can be selected again after
    // the reload, even if the rows have moved.
    const QString id = actual();
    if (id.isEmpty() && !sin_socio_abre) return;
    const zv::Valor r = ui::abrir_pantalla(pantalla, {id}, this);
    // The list is read again only when the form was neither refused nor abandoned. The history
    // returns A and therefore also causes a reload, which picks up amounts changed there.
    if (!ui::es_falso(r) && !ui::es_x(r)) cargar(id);
}

// ---------------------------------------------------------------- history

frm_ctacte_socio::frm_ctacte_socio(QWidget* padre) : ui::form_base(padre) {
    grdmovimientos = control(new ui::grddatos(this), "grdmovimientos");
    txtsaldo = control(new ui::txtnumdec(6, 2, this), "txtsaldo", true);
    txtsaldo->set_con_signo(true);
    btnimprimir = control(new ui::btn(QStringLiteral("Imprimir"), this), "btnimprimir");
    btnimprimir->setToolTip(QStringLiteral("Imprimir Listado"));
    btnmodificar = control(new ui::btn(this), "btnmodificar");
    // Hidden until F3 is pressed in the grid; eventFilter() then shows it, and nothing hides it
    // again while the form lives.
    btnmodificar->setVisible(false);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Saldo Actual"), txtsaldo);
    auto* b = new QHBoxLayout;
    b->addLayout(f);
    b->addStretch();
    b->addWidget(btnmodificar);
    b->addWidget(btnimprimir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdmovimientos);
    v->addLayout(b);
    // Key presses go to the grid, not to the form, so the filter must be installed on the grid to
    // see F3.
    grdmovimientos->installEventFilter(this);
    connect(grdmovimientos, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { imprimir_documento(i.row()); });
    connect(btnimprimir, &QPushButton::clicked, this, [this] { datos::Reportes().imprimir_historial_aporta(id_socio_); });
    connect(btnmodificar, &QPushButton::clicked, this, [this] { modificar_monto(); });
}

bool frm_ctacte_socio::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == grdmovimientos && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        btnmodificar->setVisible(true);
        return true;
    }
    return ui::form_base::eventFilter(objeto, e);
}

bool frm_ctacte_socio::init(const ui::Argumentos& args) {
    id_socio_ = args.at(0).texto().trimmed();
    if (id_socio_.isEmpty()) return false;
    const auto p = datos::AuxEcon().registro_a_objeto(QStringLiteral("gen_personas"), id_socio_);
    if (!p) return false;
    setWindowTitle(QStringLiteral("Cuenta Corriente: ") + nombre_persona(*p));
    if (!cargar()) return false;
    retorno = QStringLiteral("A");
    return true;
}

// Rebuilds the grid from the query and computes the balance on the way. It is also called after an
// amount has been modified, so the sum starts from zero each time instead of adjusting the old
// balance.
bool frm_ctacte_socio::cargar() {
    const auto c = datos::Contabilidad().ctacte_socio(id_socio_);
    if (!c) return false;
    // A separate cursor is built because the grid shows values the query lacks: the type in words
    // and the description joined with adicional_concepto. id_documento and id_registro get no
    // heading but are carried along for the double click and for modificar_monto().
    zv::Cursor filas(QStringLiteral("qMovimientos"),
                     {{QStringLiteral("fecregistro"), zv::TipoColumna::Fecha}, {QStringLiteral("descripcion")},
                      {QStringLiteral("tipo")}, {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2},
                      {QStringLiteral("docum_ingreso")}, {QStringLiteral("id_documento")}, {QStringLiteral("tipo_registro")},
                      {QStringLiteral("id_registro")}});
    zv::Decimal saldo(0);
    for (int i = 0; i < c->num_filas(); ++i) {
        const QString tipo = c->valor(i, "tipo").texto().trimmed();
        const zv::Decimal monto = c->valor(i, "monto").numero();
        // A adds and R subtracts: A 100.00, R 30.00 and A 5.50 leave 75.50. A row of another type
        // is listed with a blank type and doesn't touch the balance.
        if (tipo == QLatin1String("A")) saldo = saldo + monto;
        else if (tipo == QLatin1String("R")) saldo = saldo - monto;
        filas.agregar_fila({c->valor(i, "fecregistro"),
                            c->valor(i, "descripcion").texto().trimmed() + c->valor(i, "adicional_concepto").texto().trimmed(),
                            tipo == QLatin1String("A")   ? QStringLiteral("ABONO")
                            : tipo == QLatin1String("R") ? QStringLiteral("RETIRO")
                                                         : QString(),
                            zv::Valor(monto), c->valor(i, "docum_ingreso"), c->valor(i, "id_documento"),
                            c->valor(i, "tipo_registro"), c->valor(i, "id_registro")});
    }
    grdmovimientos->set_cursor(std::move(filas));
    grdmovimientos->set_encabezados({QStringLiteral("Fecha"), QStringLiteral("Descripcion"), QStringLiteral("Tipo"),
                                     QStringLiteral("Monto"), QStringLiteral("Documento Emitido")});
    grdmovimientos->set_anchos({90, 300, 70, 90, 180, 0, 0, 0});
    grdmovimientos->modelo().set_decimales(3, 2);
    txtsaldo->set_valor(saldo);
    return true;
}

void frm_ctacte_socio::imprimir_documento(int fila) {
    const QString doc = grdmovimientos->cursor().valor(fila, "id_documento").texto().trimmed();
    if (fila < 0 || doc.isEmpty() || doc == kSinDocumento) return;
    datos::Reportes().genera_docemitido(doc);
}

// Opens the amount form for the selected movement, provided it is a deposit without an issued
// document. Only id_registro is handed over; unless the form was refused or abandoned, cargar()
// then rebuilds the history and its balance.
void frm_ctacte_socio::modificar_monto() {
    const int f = grdmovimientos->fila_actual();
    if (f < 0) return;
    const auto& c = grdmovimientos->cursor();
    // The grid holds the word written by cargar(), not the query's A, so a change of that word
    // there must be made here too.
    if (c.valor(f, "tipo").texto() != QLatin1String("ABONO") ||
        c.valor(f, "id_documento").texto().trimmed() != kSinDocumento)
        return;
    const zv::Valor r =
        ui::abrir_pantalla(QStringLiteral("frm_modificar_monto_ctacte"), {c.valor(f, "id_registro").texto().trimmed()}, this);
    if (!ui::es_falso(r) && !ui::es_x(r)) cargar();
}

// ---------------------------------------------------------------- deposit

frm_abono_ctacte_socio::frm_abono_ctacte_socio(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Abono en Cuenta Corriente del Socio"));
    txtidsocio = control(new ui::txt(this), "txtidsocio");
    // One letter, turned to upper case, and seven digits, as in A0012345: the 8 characters
    // buscar() asks for.
    txtidsocio->setInputMask(QStringLiteral(">A9999999;"));
    txtnombre = control(new ui::txt(this), "txtnombre", true);
    txtnombre->setMinimumWidth(300);
    btnbuscar = control(new ui::btn(QStringLiteral("..."), this), "btnbuscar");
    txtdescripcion = control(new ui::txt(this), "txtdescripcion");
    txtdescripcion->setMaxLength(120);
    txtanotacion = control(new ui::txt(this), "txtanotacion");
    txtanotacion->setMaxLength(240);
    txtmonto = control(new ui::txtnumdec(6, 2, this), "txtmonto");
    txtfecha = control(new ui::txt(this), "txtfecha", true);
    txtusuario = control(new ui::txt(this), "txtusuario", true);
    btnregistrar = control(new ui::btn(QStringLiteral("&Registrar"), this), "btnregistrar");
    auto* socio = new QHBoxLayout;
    socio->addWidget(txtidsocio);
    socio->addWidget(txtnombre);
    socio->addWidget(btnbuscar);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Socio"), socio);
    f->addRow(QStringLiteral("Descripción"), txtdescripcion);
    f->addRow(QStringLiteral("Anotación"), txtanotacion);
    f->addRow(QStringLiteral("Monto"), txtmonto);
    f->addRow(QStringLiteral("Fecha de Registro"), txtfecha);
    f->addRow(QStringLiteral("User. Registra"), txtusuario);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    connect(txtidsocio, &ui::txt::perdio_foco, this, [this] { buscar(); });
    connect(btnbuscar, &QPushButton::clicked, this, [this] {
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_listado_buscar_persona"), {QStringLiteral("S"), 1}, this);
        if (ui::es_falso(r) || ui::es_x(r)) return;
        txtidsocio->setText(r.texto().trimmed());
        buscar();
    });
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
}

// With an id in args the member is fixed: the code is filled in, looked up and locked. With an
// empty id the field stays open for typing or searching. The balance list sends one value even
// when no row is selected, so args.at(0) exists.
bool frm_abono_ctacte_socio::init(const ui::Argumentos& args) {
    retorno = QStringLiteral("X");
    txtfecha->setText(hoy().toString(QStringLiteral("dd/MM/yyyy")));
    txtusuario->setText(usuario("nombre_usuario"));
    const QString id = args.at(0).texto().trimmed();
    if (!id.isEmpty()) {
        txtidsocio->setText(id);
        buscar();
        txtidsocio->setEnabled(false);
    }
    return true;
}

// Fills in the name for the code in the box. A code that isn't 8 characters long returns at once
// and leaves buscado_ and the fields as they were, so registrar() still sees an incomplete code as
// not looked up.
void frm_abono_ctacte_socio::buscar() {
    const QString codigo = txtidsocio->text().trimmed();
    if (codigo.size() != 8) return;
    // Set before the query, so buscado_ means the last code tried, not the last code found. An
    // empty txtnombre is what tells registrar() that the lookup failed.
    buscado_ = codigo;
    txtnombre->clear();
    txtdescripcion->clear();
    txtanotacion->clear();
    txtmonto->set_valor(zv::Decimal(0));
    const auto p = datos::AuxEcon().registro_a_objeto(QStringLiteral("gen_personas"), codigo);
    if (!p) return;
    if (!p->valido()) {
        zv::mensajes().aviso(QStringLiteral("El Código ingresado no se encuentra registrado"));
        return;
    }
    txtnombre->setText(nombre_persona(*p, true));
    txtdescripcion->setFocus();
}

void frm_abono_ctacte_socio::registrar() {
    const QString codigo = txtidsocio->text().trimmed();
    // A code changed after its lookup is looked up again: the name shown must be its person's.
    if (codigo != buscado_) {
        // buscar() clears these three fields, so they are saved and put back. The amount is read
        // again further down, because the checks must use what the box finally holds.
        const QString descripcion = txtdescripcion->text(), anotacion = txtanotacion->text();
        const zv::Decimal monto = txtmonto->valor();
        txtnombre->clear();
        buscar();
        // A full code without a name was already dealt with in buscar(), so no second notice
        // follows. A shorter code didn't get that far: its name is blank from the clear() above,
        // and the checks below report it.
        if (txtnombre->text().isEmpty() && codigo.size() == 8) return;
        txtdescripcion->setText(descripcion);
        txtanotacion->setText(anotacion);
        txtmonto->set_valor(monto);
    }
    const zv::Decimal monto = txtmonto->valor();
    // The first failed check wins, so the order decides which notice appears. The name is checked
    // as well as the code, because a code can be typed without belonging to a registered person.
    const QString falta = codigo.isEmpty()                            ? QStringLiteral("Seleccione Socio")
                          : txtnombre->text().trimmed().isEmpty()     ? QStringLiteral("Seleccione socio")
                          : txtdescripcion->text().trimmed().isEmpty() ? QStringLiteral("Ingrese Descripción")
                          : txtanotacion->text().trimmed().isEmpty()  ? QStringLiteral("Ingrese Anotación")
                          : monto == zv::Decimal(0)                   ? QStringLiteral("Ingrese Monto")
                          : monto < zv::Decimal(0) ? QStringLiteral("El monto del abono debe ser mayor a 0.00")
                                                   : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CTB03"));
    if (id.isEmpty()) return;
    entidades::aaaentidadesaaa r(QStringLiteral("ctb_ctacte_socio"));
    r.set(QStringLiteral("id_registro"), id);
    r.set(QStringLiteral("id_socio"), codigo);
    r.set(QStringLiteral("tipo"), QStringLiteral("A"));
    r.set(QStringLiteral("descripcion"), txtdescripcion->text().trimmed());
    r.set(QStringLiteral("justifica"), txtanotacion->text().trimmed());
    r.set(QStringLiteral("monto"), monto);
    r.set(QStringLiteral("fecregistro"), hoy());
    r.set(QStringLiteral("iduserreg"), usuario());
    r.set(QStringLiteral("id_doccja"), kSinDocumento);
    // If no row was inserted, the form stays open with its data and retorno remains X.
    if (datos::Contabilidad().regmovimctacte_insertar(r) <= 0) return;
    retorno = id;
    zv::mensajes().aviso(QStringLiteral("Abono en Cuenta Corriente de Socio Registrado"));
    cerrar();
}

// ---------------------------------------------------------------- withdrawal

frm_retiro_ctacte_socio::frm_retiro_ctacte_socio(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Retiro o Devolución a Socio"));
    txtsocio = control(new ui::txt(this), "txtsocio", true);
    txtsocio->setMinimumWidth(340);
    txtconcepto = control(new ui::txt(this), "txtconcepto", true);
    cmbdocumento = control(new ui::cmb(this), "cmbdocumento");
    cmbserie = control(new ui::cmb(this), "cmbserie");
    txtcorrelativo = control(new ui::txt(this), "txtcorrelativo", true);
    cmbfondo = control(new cashdesk::cmbfondosop(this), "cmbfondo");
    fecoperacion = control(new ui::cntfecha(this), "fecoperacion");
    txtmonto = control(new ui::txtnumdec(6, 2, this), "txtmonto");
    txtanotacion = control(new ui::txt(this), "txtanotacion");
    txtanotacion->setMaxLength(240);
    btnregistrar = control(new ui::btn(QStringLiteral("&Registar Retiro"), this), "btnregistrar");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Socio"), txtsocio);
    f->addRow(QStringLiteral("Concepto"), txtconcepto);
    f->addRow(QStringLiteral("Documento"), cmbdocumento);
    f->addRow(QStringLiteral("Serie"), cmbserie);
    f->addRow(QStringLiteral("Número"), txtcorrelativo);
    f->addRow(QStringLiteral("Fondo"), cmbfondo);
    f->addRow(QStringLiteral("Fec. Operación"), fecoperacion);
    f->addRow(QStringLiteral("Monto"), txtmonto);
    f->addRow(QStringLiteral("Anotación"), txtanotacion);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    connect(cmbdocumento, &ui::cmb::click, this, [this] { elegir_documento(); });
    connect(cmbserie, &ui::cmb::click, this, [this] { elegir_serie(); });
    connect(btnregistrar, &QPushButton::clicked, this, [this] { registrar(); });
}

// Prepares a withdrawal for one member and stores what the later steps need: series_ for filling
// the series and number, maximo_ for the limit in registrar(). Both are read once here and not
// refreshed while the form is open.
bool frm_retiro_ctacte_socio::init(const ui::Argumentos& args) {
    retorno = QStringLiteral("X");
    id_socio_ = args.at(0).texto().trimmed();
    if (id_socio_.isEmpty()) return false;
    const datos::Contabilidad ctb;
    const auto saldos = ctb.saldo_ctacte_socio();
    const auto series = ctb.seriedoc_listado();
    if (!saldos || !series) return false;
    series_ = *series;
    const int s = saldos->localizar(QStringLiteral("id_persona"), id_socio_);
    // A member missing from the balance list gets a limit of 0, which makes registrar() refuse any
    // positive amount.
    maximo_ = s < 0 ? zv::Decimal(0) : saldos->valor(s, "monto").numero();
    txtsocio->setText(id_socio_ + QStringLiteral(" - ") + (s < 0 ? QString() : saldos->valor(s, "apenom").texto().trimmed()));
    const auto& p = zv::ctx().oparametros;
    const QString concepto = p ? p->texto(QStringLiteral("cja27")).trimmed() : QString();
    if (const auto c = datos::Caja().concepto_obtener_x_id(concepto); c && !c->vacio())
        txtconcepto->setText(c->valor(0, "desc_larga").texto().trimmed());
    const auto tipos = llenar_tipos_egreso(cmbdocumento);
    if (!tipos) return false;
    cmbserie->setFocusPolicy(Qt::NoFocus);
    // With a single type there is no choice to make: it is selected and locked, and
    // elegir_documento() is called directly to fill the series without waiting for a click.
    if (tipos->num_filas() == 1) {
        cmbdocumento->setCurrentIndex(0);
        cmbdocumento->setEnabled(false);
        elegir_documento();
    }
    fecoperacion->mostrar_fecha(hoy());
    return true;
}

// The old number is cleared first because it belonged to a series chosen under the previous type.
// If llenar_series_egreso() returns 1, elegir_serie() runs at once and a new number is set;
// otherwise the number stays blank until the user picks a series.
void frm_retiro_ctacte_socio::elegir_documento() {
    txtcorrelativo->clear();
    cmbserie->setFocusPolicy(cmbdocumento->value().isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    if (llenar_series_egreso(cmbserie, series_, cmbdocumento->value()) == 1) elegir_serie();
}

// The number is a preview taken from series_: registrar() sends the series but not this number.
void frm_retiro_ctacte_socio::elegir_serie() { txtcorrelativo->setText(siguiente_numero(series_, cmbserie->value())); }

void frm_retiro_ctacte_socio::registrar() {
    const zv::Decimal monto = txtmonto->valor();
    // The first failed check wins. The limit is inclusive: with maximo_ at 50.00, a withdrawal of
    // 50.00 passes and 50.01 is refused. Zero and negative amounts are caught earlier, since they
    // could pass the comparison with maximo_.
    const QString falta =
        txtanotacion->text().trimmed().isEmpty() ? QStringLiteral("Debe de Ingresar anotación de la operacion")
        : cmbfondo->value().isEmpty()            ? QStringLiteral("Seleccione Caja o Fondo de Operaciones afectado")
        : monto == zv::Decimal(0)                ? QStringLiteral("Ingrese Monto a Retiro")
        : monto < zv::Decimal(0)                 ? QStringLiteral("El monto a retirar debe ser mayor a 0.00")
        : monto > maximo_                        ? QStringLiteral("No puede retirar el monto ingresado")
        : cmbdocumento->value().isEmpty() || cmbserie->value().isEmpty()
            ? QStringLiteral("Seleccione el tipo y la serie del documento de egreso")
            : QString();
    if (!falta.isEmpty()) {
        zv::mensajes().aviso(falta);
        return;
    }
    datos::retiro_ctacte r;
    r.id_socio = id_socio_;
    r.fecha = fecoperacion->fecha_caja().value_or(hoy());
    r.id_doctrib = cmbdocumento->value();
    r.id_serie = cmbserie->value();
    r.id_control = cmbfondo->id_control();
    r.id_fondo = cmbfondo->id_fondo();
    r.monto = monto;
    r.anotacion = txtanotacion->text().trimmed();
    r.id_usuario = usuario();
    r.hoy = hoy();
    const auto c = datos::AuxEcon().retirar_ctacte(r);
    // Without a returned row there is no document to show: the form stays open and retorno remains
    // X.
    if (!c || c->vacio()) return;
    const QString doc = c->valor(0, "id_documento").texto().trimmed();
    retorno = doc;
    if (zv::mensajes().preguntar(QStringLiteral("Desea imprmir el comprobante"))) datos::Reportes().genera_docemitido(doc);
    cerrar();
}

}  // namespace loans
