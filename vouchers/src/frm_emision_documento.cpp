/*
 * Runs two linked screens: a small dialog that picks one billing concept with its amount, and the
 * main form that issues an income or expense voucher. On the main form the choices open step by
 * step: operation, document type, series, payment terms, fund and recipient, with each handler
 * calling the next when a choice is made by code. Rows come either from the dialog, as a text
 * split at bars, or from an existing order, and the marked ones make up the total. Saving checks
 * the whole screen, builds a Documento from the widgets and the tipo_ record, registers it, then
 * prints and closes. Both screens answer through retorno, which holds "X" until the work succeeds.
 */
#include "vouchers/frm_emision_documento.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "mesa_comun.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "vouchers/envio.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace vouchers {

namespace {

using mesa::aviso;
using mesa::caja;
using mesa::fecha;
using mesa::campo;
using mesa::importe;
using mesa::lectura;
using mesa::numero;
using mesa::texto;

// Column order of the grid's cursor. agregar_fila fills the cells by position, so a column added
// or moved here must be changed there too, and kMarca must follow "marca".
const QStringList kLineas = {"descripcion", "monto", "marca", "desc_concepto", "adicional", "id_concepto", "id_detorden"};
// Position of "marca" in kLineas: 1 means the row is charged, 0 that it is left out. Columns after
// it are hidden in the grid but still read by documento().
constexpr int kMarca = 2;


}  // namespace

// ---------------------------------------------------------------- frm_add_concepto

frm_add_concepto::frm_add_concepto(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Adicionar Item a Documento"));
    txtid_concepto = caja(this, "txtid_concepto", 4);
    btnbuscar = new ui::btn(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    txtdescripcion = lectura(this, "txtdescripcion");
    txtdescripcion->setMaxLength(240);
    txtadicional = caja(this, "txtadicional", 240);
    // Note and amount stay locked until cargar_concepto has looked at a code, because the concept
    // decides whether the amount may be typed.
    txtadicional->setEnabled(false);
    txtmonto = new ui::txtnumdec(5, 2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    txtmonto->setEnabled(false);
    btnagregar = new ui::btn(QStringLiteral("&Agregar"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));

    connect(txtid_concepto, &QLineEdit::editingFinished, this, &frm_add_concepto::cargar_concepto);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_add_concepto::buscar);
    connect(btnagregar, &QPushButton::clicked, this, &frm_add_concepto::agregar);

    auto* f = new QFormLayout;
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(txtid_concepto);
    codigo->addWidget(btnbuscar);
    codigo->addStretch();
    f->addRow(QStringLiteral("Id. Concepto"), codigo);
    f->addRow(QStringLiteral("Desc. Concepto"), txtdescripcion);
    f->addRow(QStringLiteral("Info. Adicional"), txtadicional);
    f->addRow(QStringLiteral("Monto "), txtmonto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnagregar, 0, Qt::AlignRight);
    resize(520, 180);
}

// Accepts "I" or "E" in any letter case and refuses to open otherwise, since the type selects both
// the concept list and the check on the code. The "X" put in retorno is what the caller reads as
// cancelled if the dialog closes without agregar().
bool frm_add_concepto::init(const ui::Argumentos& args) {
    tipo_ = args[0].texto().trimmed().toUpper();
    if (tipo_ != QLatin1String("I") && tipo_ != QLatin1String("E")) return false;
    retorno = zv::Valor("X");
    return true;
}

// Looks up the typed code and fills the rest of the dialog. cargado_ turns true on the last step
// alone, so every early exit past the reset leaves agregar() refusing to answer.
void frm_add_concepto::cargar_concepto() {
    const QString escrito = txtid_concepto->text().trimmed();
    if (escrito.isEmpty()) return;
    // Short codes are filled with zeros on the left: "12" becomes "0012". Padding does not
    // shorten, so a longer text still fails the length test below.
    const QString id = escrito.rightJustified(4, u'0');
    txtid_concepto->setText(id);
    if (id.size() != 4) return;
    // The previous concept is wiped before the query, so a failed lookup cannot leave its
    // description or amount beside a new code.
    cargado_ = false;
    txtdescripcion->clear();
    txtadicional->clear();
    txtmonto->set_valor(zv::Decimal(0));
    txtmonto->setEnabled(true);
    const auto c = datos::Caja().concepto_obtener_x_id(id);
    // A query that gives no cursor ends here without a message; an empty cursor is a different
    // case, an unknown code, and is reported below.
    if (!c) return;
    if (c->vacio()) {
        txtid_concepto->clear();
        return aviso(QStringLiteral("El código de concepto no esta registrado"));
    }
    const bool ingreso = tipo_ == QLatin1String("I");
    // A concept carries separate flags for income and expense, and the one matching tipo_ must be
    // 1. An expense concept typed in an income voucher is therefore refused even though the code
    // exists.
    if (c->valor(0, QLatin1String(ingreso ? "ingreso" : "egreso")).entero() != 1) {
        txtid_concepto->clear();
        return aviso(ingreso ? QStringLiteral("El concepto ingresado no es un ingreso") : QStringLiteral("El concepto ingresado no es un egreso"));
    }
    txtdescripcion->setText(texto(*c, 0, "desc_larga").left(240));
    txtadicional->setEnabled(true);
    // Concepts of calculation type "F" take their current value from the system, rounded to two
    // decimals, and the box is locked. For the other types the box stays open at zero and
    // agregar() insists on an amount.
    if (texto(*c, 0, "tipo_calculo") == QLatin1String("F")) {
        txtmonto->set_valor(procedimientos::sistema().obtener_valor_actual_concepto(id).redondear(2));
        txtmonto->setEnabled(false);
    }
    cargado_ = true;
    txtadicional->setFocus();
}

// Picks the concept from a list limited to tipo_. The form is emptied first, so cancelling the
// list leaves no concept loaded.
void frm_add_concepto::buscar() {
    cargado_ = false;
    txtid_concepto->clear();
    txtdescripcion->clear();
    txtadicional->clear();
    txtmonto->set_valor(zv::Decimal(0));
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_selec_concepto"), {zv::Valor(tipo_)}, this);
    if (ui::es_falso(r) || ui::es_x(r) || r.texto().trimmed().isEmpty()) return;
    // setText does not fire editingFinished, so the lookup has to be called by hand. It also
    // applies the same checks to a picked code as to a typed one.
    txtid_concepto->setText(r.texto().trimmed());
    cargar_concepto();
}

// Answers with four parts joined by bars: code, description, note and amount, for example
// "0012|CUOTA|MARZO|50.00". frm_emision_documento::agregar_respuesta expects exactly this order
// and number of parts.
void frm_add_concepto::agregar() {
    if (!cargado_) return aviso(QStringLiteral("Ingrese Concepto"));
    if (txtmonto->valor() == zv::Decimal(0)) return aviso(QStringLiteral("Ingrese un monto"));
    // The answer is split at its bars: a bar typed in the text must not shift the amount.
    QString adicional = txtadicional->text().trimmed().replace(u'|', u' ');
    // An empty note becomes " . " and is trimmed to "." when joined, so the row description built
    // by the main form reads "CUOTA / ." instead of ending at the slash.
    if (adicional.isEmpty()) adicional = QStringLiteral(" . ");
    retorno = zv::Valor(QStringList{txtid_concepto->text().trimmed(), txtdescripcion->text().trimmed().replace(u'|', u' '),
                                    adicional.trimmed(), txtmonto->valor().texto(2)}
                            .join(u'|'));
    cerrar();
}

// ---------------------------------------------------------------- frm_emision_documento

frm_emision_documento::frm_emision_documento(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Emisión de Comprobante"));
    cmboperacion = new ui::cmb(this);
    cmboperacion->setObjectName(QStringLiteral("cmboperacion"));
    cmboperacion->agregar(QStringLiteral("INGRESO"), QStringLiteral("I"));
    cmboperacion->agregar(QStringLiteral("EGRESO"), QStringLiteral("E"));
    // Starts with no operation selected, so that the user has to choose one unless init() receives
    // it; grabar() refuses an empty choice.
    cmboperacion->setCurrentIndex(-1);
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    cmbserie = new ui::cmb(this);
    cmbserie->setObjectName(QStringLiteral("cmbserie"));
    txtcorrelativo = lectura(this, "txtcorrelativo");
    cmbfpago = new ui::cmb(this);
    cmbfpago->setObjectName(QStringLiteral("cmbfpago"));
    // The codes are read by other methods: "CT0" is compared literally as cash, and in the others
    // the two digits after the C are the days of credit that documento() adds to the emission
    // date. A new term must keep that shape, such as "C15" for 15 days.
    for (auto [t, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CONTADO", "CT0"}, {"CRÉDITO A 7 DÍAS", "C07"}, {"CRÉDITO A  15 DÍAS", "C15"}, {"CRÉDITO A  30 DÍAS", "C30"}})
        cmbfpago->agregar(QString::fromUtf8(t), QString::fromLatin1(v));
    cmbfpago->setCurrentIndex(-1);
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    cntfecemision = fecha(this, "cntfecemision");
    cntfecoperacion = fecha(this, "cntfecoperacion");
    optbuscar = new ui::opts(this, Qt::Horizontal);
    optbuscar->setObjectName(QStringLiteral("optbuscar"));
    optbuscar->agregar_opcion(QStringLiteral("Id. Persona"));
    optbuscar->agregar_opcion(QStringLiteral("D.N.I."));
    optbuscar->agregar_opcion(QStringLiteral("R.U.C."));
    txtid_persona = caja(this, "txtid_persona", 8);
    txtdni = caja(this, "txtdni", 8);
    txtruc = caja(this, "txtruc", 11);
    txtnombre = caja(this, "txtnombre", 240);
    cmbsustento = new ui::cmb(this);
    cmbsustento->setObjectName(QStringLiteral("cmbsustento"));
    txtserie_sustento = caja(this, "txtserie_sustento", 4);
    txtnumero_sustento = caja(this, "txtnumero_sustento", 8);
    cntfecsustento = fecha(this, "cntfecsustento");
    cmbautoriza = new ui::cmb(this);
    cmbautoriza->setObjectName(QStringLiteral("cmbautoriza"));
    cmbautoriza->agregar(QStringLiteral("CONCEJO DE ADMINISTRACIÓN"), QStringLiteral("CS"));
    cmbautoriza->agregar(QStringLiteral("GERENCIA"), QStringLiteral("GR"));
    cmbautoriza->setCurrentIndex(-1);
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    btnagregar = new ui::btn(this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btnagregar->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btneliminar = new ui::btn(this);
    btneliminar->setObjectName(QStringLiteral("btneliminar"));
    btneliminar->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    txttotal = importe(this, "txttotal");
    txtrecibido = importe(this, "txtrecibido");
    // The received amount is the one money box the user types in; total and change are computed.
    txtrecibido->setReadOnly(false);
    txtrecibido->set_con_signo(false);
    btnigual = new ui::btn(this);
    btnigual->setObjectName(QStringLiteral("btnigual"));
    btnigual->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    txtvuelto = importe(this, "txtvuelto");
    txtglosa = caja(this, "txtglosa", 240);
    btngrabar = new ui::btn(QStringLiteral("&Grabar"), this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    btncancelar = new ui::btn(QStringLiteral("&Cancelar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));

    // Starts with an empty table that already has all the columns, so rows can be added and summed
    // before any order or concept is loaded.
    grdlineas->set_cursor(mesa::tabla(QStringLiteral("qLineas"), kLineas));
    grdlineas->set_encabezados({QStringLiteral("Descripción de Concepto "), QStringLiteral("Monto"), QString()});
    grdlineas->modelo().set_decimales(1, 2);
    grdlineas->modelo().set_columna_check(kMarca);
    // The hidden columns carry the texts and ids that documento() copies into each detail line.
    for (int k = kMarca + 1; k < kLineas.size(); ++k) grdlineas->setColumnHidden(k, true);

    // QComboBox::activated fires when the user picks an item, not when code changes the index.
    // That is why the handlers below call one another directly after selecting something
    // themselves.
    connect(cmboperacion, &QComboBox::activated, this, &frm_emision_documento::elegir_operacion);
    connect(cmbdocumento, &QComboBox::activated, this, &frm_emision_documento::elegir_documento);
    connect(cmbserie, &QComboBox::activated, this, &frm_emision_documento::elegir_serie);
    connect(cmbfpago, &QComboBox::activated, this, &frm_emision_documento::elegir_fpago);
    connect(optbuscar, &ui::opts::cambio, this, &frm_emision_documento::elegir_criterio);
    connect(txtid_persona, &QLineEdit::editingFinished, this, [this] { buscar(u'P'); });
    connect(txtdni, &QLineEdit::editingFinished, this, [this] { buscar(u'D'); });
    connect(txtruc, &QLineEdit::editingFinished, this, [this] { buscar(u'R'); });
    mesa::rellenar_al_salir(txtnumero_sustento);
    // Double-clicking anywhere on a row switches its mark, not just on the check column.
    connect(grdlineas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btnagregar, &QPushButton::clicked, this, &frm_emision_documento::agregar_linea);
    connect(btneliminar, &QPushButton::clicked, this, &frm_emision_documento::eliminar_linea);
    // textEdited updates the change while typing and editingFinished once more on leaving the box.
    // Neither fires for values set by code, so igual() and totales() call recibido() themselves.
    connect(txtrecibido, &QLineEdit::textEdited, this, &frm_emision_documento::recibido);
    connect(txtrecibido, &QLineEdit::editingFinished, this, &frm_emision_documento::recibido);
    connect(btnigual, &QPushButton::clicked, this, &frm_emision_documento::igual);
    connect(txtglosa, &QLineEdit::editingFinished, this, [this] { txtglosa->setText(txtglosa->text().trimmed().toUpper()); });
    connect(btngrabar, &QPushButton::clicked, this, &frm_emision_documento::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = zv::Valor("X");
        cerrar();
    });

    auto* doc = new QFormLayout;
    doc->addRow(QStringLiteral("Operación"), cmboperacion);
    doc->addRow(QStringLiteral("Documento"), cmbdocumento);
    auto* num = new QHBoxLayout;
    num->addWidget(cmbserie);
    num->addWidget(new ui::etiqueta(QStringLiteral("Correlativo"), this));
    num->addWidget(txtcorrelativo);
    doc->addRow(QStringLiteral("Serie"), num);
    doc->addRow(QStringLiteral("Condición de Pago"), cmbfpago);
    doc->addRow(QStringLiteral("Fondo de Operaciones"), cmbfondo);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(cntfecemision);
    fechas->addWidget(new ui::etiqueta(QStringLiteral("Fec. Operacion"), this));
    fechas->addWidget(cntfecoperacion);
    doc->addRow(QStringLiteral("Fec. Emisión"), fechas);
    auto* per = new QFormLayout;
    per->addRow(QStringLiteral("Buscar por"), optbuscar);
    per->addRow(QStringLiteral("Id. Persona"), txtid_persona);
    per->addRow(QStringLiteral("D.N.I."), txtdni);
    per->addRow(QStringLiteral("R.U.C."), txtruc);
    per->addRow(QStringLiteral("Razón Social | Apelldios y Nombres"), txtnombre);
    per->addRow(QStringLiteral("Documento de Sustento"), cmbsustento);
    txtserie_sustento->setMinimumWidth(60);
    txtnumero_sustento->setMinimumWidth(100);
    auto* sus = new QHBoxLayout;
    sus->addWidget(txtserie_sustento);
    sus->addWidget(txtnumero_sustento);
    sus->addWidget(new ui::etiqueta(QStringLiteral("Fec. Emisión"), this));
    sus->addWidget(cntfecsustento);
    per->addRow(QStringLiteral("Serie - Numero"), sus);
    per->addRow(QStringLiteral("Operación Autorizada por "), cmbautoriza);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(doc, 1);
    arriba->addLayout(per, 1);
    auto* dinero = new QHBoxLayout;
    dinero->addWidget(new ui::etiqueta(QStringLiteral("Total:"), this));
    dinero->addWidget(txttotal);
    dinero->addWidget(new ui::etiqueta(QStringLiteral("Monto Recibido"), this));
    dinero->addWidget(txtrecibido);
    dinero->addWidget(btnigual);
    dinero->addWidget(new ui::etiqueta(QStringLiteral("Vuelto:"), this));
    dinero->addWidget(txtvuelto);
    dinero->addStretch();
    auto* pie = new QHBoxLayout;
    pie->addWidget(new ui::etiqueta(QStringLiteral("Glosa | Anotación"), this));
    pie->addWidget(txtglosa, 1);
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    // The grid row is the one with a stretch factor, so extra window height goes to the lines.
    v->addLayout(mesa::grilla_con_botones(grdlineas, btnagregar, btneliminar), 1);
    v->addLayout(dinero);
    v->addLayout(pie);
    resize(1040, 620);
}

// Takes an optional operation and an optional order id; null arguments count as empty. An empty
// operation lets the user choose, while a value other than "I" or "E" is refused. The reads come
// first, so a failed one returns false before any widget is changed.
bool frm_emision_documento::init(const ui::Argumentos& args) {
    const QString tipo = args[0].es_nulo() ? QString() : args[0].texto().trimmed().toUpper();
    const QString orden = args[1].es_nulo() ? QString() : args[1].texto().trimmed();
    if (!tipo.isEmpty() && tipo != QLatin1String("I") && tipo != QLatin1String("E")) return false;
    const auto fondos = datos::Caja().fondos_aperturados();
    if (!fondos) return false;
    // At least one open fund is required to use the screen at all, even for a voucher that will
    // later be set to credit.
    if (fondos->vacio()) {
        aviso(QStringLiteral("No existen fondos de operaciones Aperturados"));
        return false;
    }
    const datos::Contabilidad ctb;
    const auto tipos = ctb.doctrib_listado();
    const auto series = ctb.seriedoc_listado();
    if (!tipos || !series) return false;
    // Only types with estado 1 are kept, sorted by description. This list feeds both the
    // supporting documents here and the document types in elegir_operacion, so both combos share
    // the order.
    qtipos_ = tipos->filtrar([](const zv::Cursor& c, int f) { return c.valor(f, QStringLiteral("estado")).entero() == 1; });
    qtipos_.ordenar({{QStringLiteral("descripcion")}});
    qseries_ = *series;
    // Supporting documents are the active types flagged for reception and without valor_inverso.
    // The list does not depend on the operation, so it is filled once.
    for (int f = 0; f < qtipos_.num_filas(); ++f)
        if (qtipos_.valor(f, QStringLiteral("recepcion")).entero() == 1 && qtipos_.valor(f, QStringLiteral("valor_inverso")).entero() == 0)
            cmbsustento->agregar(texto(qtipos_, f, "descripcion"), texto(qtipos_, f, "id_doctrib"));
    cmbsustento->setCurrentIndex(-1);
    // Everything that depends on an earlier choice starts locked. The elegir_ methods unlock it in
    // turn, so a control added to this list needs a place there that enables it.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbdocumento, cmbserie, cmbfpago, cmbfondo, optbuscar, txtid_persona, txtdni,
                                                      txtruc, txtnombre, cmbsustento, txtserie_sustento, txtnumero_sustento,
                                                      cmbautoriza, btnagregar, btnigual, txtrecibido})
        w->setEnabled(false);
    const QDate hoy = zv::ahora_estacion().date();
    cntfecemision->mostrar_fecha(hoy);
    cntfecoperacion->mostrar_fecha(hoy);
    cntfecsustento->mostrar_fecha(hoy);
    const auto& u = zv::ctx().ouser;
    // The emission date can be changed only by a user whose cja04 is 1. With no user in the
    // context the test is false and today's date stays fixed.
    cntfecemision->setEnabled(u && u->get(QStringLiteral("cja04")).entero() == 1);
    // An operation given by the caller is selected and locked, and the handler is called by hand
    // to fill the document types.
    if (!tipo.isEmpty()) {
        cmboperacion->set_value(tipo);
        cmboperacion->setEnabled(false);
        elegir_operacion();
    }
    // The callers that hand an order wait for the answer; the menu's screen stays beside others.
    setModal(!orden.isEmpty());
    // Must run after elegir_operacion, which enables the add button while orden_ is still empty;
    // loading the order then disables and hides it.
    if (!orden.isEmpty()) cargar_orden(orden);
    retorno = zv::Valor("X");
    return true;
}

QString frm_emision_documento::operacion() const { return cmboperacion->value(); }

// Restarts the chain from the top: the old document, series, number, payment and type record are
// dropped, because they belong to the other operation's list.
void frm_emision_documento::elegir_operacion() {
    const QString op = operacion();
    if (op.isEmpty()) return;
    cmbdocumento->limpiar();
    cmbserie->limpiar();
    txtcorrelativo->clear();
    cmbfpago->setCurrentIndex(-1);
    cmbfpago->setEnabled(false);
    tipo_ = zv::Registro();
    // The flag column to test takes its name from the operation, so a type flagged for both income
    // and expense appears under either one.
    const char* columna = op == QLatin1String("I") ? "ingreso" : "egreso";
    for (int f = 0; f < qtipos_.num_filas(); ++f)
        if (qtipos_.valor(f, QLatin1String(columna)).entero() == 1 && qtipos_.valor(f, QStringLiteral("valor_inverso")).entero() == 0)
            cmbdocumento->agregar(texto(qtipos_, f, "descripcion"), texto(qtipos_, f, "id_doctrib"));
    cmbdocumento->setCurrentIndex(-1);
    cmbdocumento->setEnabled(true);
    // Supporting document and authoriser belong to expenses. Switching to income clears the
    // choices and texts as well as locking them, so documento() does not carry them into an income
    // voucher.
    const bool egreso = op == QLatin1String("E");
    for (QWidget* w : std::initializer_list<QWidget*>{cmbsustento, txtserie_sustento, txtnumero_sustento, cmbautoriza}) w->setEnabled(egreso);
    cmbsustento->setCurrentIndex(-1);
    if (!egreso) {
        txtserie_sustento->clear();
        txtnumero_sustento->clear();
        cmbautoriza->setCurrentIndex(-1);
    }
    txtrecibido->setEnabled(!egreso);
    if (egreso) {
        txtrecibido->set_valor(zv::Decimal(0));
        txtvuelto->set_valor(zv::Decimal(0));
    }
    // Concepts can be added by hand only when the lines do not come from an order.
    btnagregar->setEnabled(orden_.isEmpty());
    // With a single possible document there is nothing to choose: it is selected, locked and
    // handled as if the user had picked it.
    if (cmbdocumento->count() == 1) {
        cmbdocumento->setCurrentIndex(0);
        cmbdocumento->setEnabled(false);
        elegir_documento();
    }
}

// Fills the series of the chosen type and loads its full record into tipo_. Its flags later decide
// on credit, tax, the demand for an R.U.C. and electronic sending, so tipo_ is emptied first and
// stays empty if the lookup fails.
void frm_emision_documento::elegir_documento() {
    cmbserie->limpiar();
    txtcorrelativo->clear();
    tipo_ = zv::Registro();
    const QString id = cmbdocumento->value();
    if (id.isEmpty()) return;
    mesa::llenar_series(cmbserie, qseries_, id);
    if (const auto t = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("ctb_doctributario"), id)) tipo_ = *t;
    // A type without credit is fixed to cash. One with credit starts with no terms and a locked
    // combo, which elegir_serie opens once there is a number.
    if (tipo_.get(QStringLiteral("credito")).entero() == 0) {
        cmbfpago->set_value(QStringLiteral("CT0"));
        cmbfpago->setEnabled(false);
    } else {
        cmbfpago->setCurrentIndex(-1);
        cmbfpago->setEnabled(false);
    }
    // llenar_series may leave a series already selected; its number is then worked out at once.
    // The call to elegir_fpago after it still matters when none is selected, to lock the fund and
    // the received amount.
    if (!cmbserie->value().isEmpty()) elegir_serie();
    elegir_fpago();
}

// The number shown is a preview taken from the series read in init(); grabar() replaces it with
// the one given at registration. Without a number, payment terms and the recipient search stay
// closed.
void frm_emision_documento::elegir_serie() {
    txtcorrelativo->setText(mesa::siguiente_numero(qseries_, cmbserie->value()));
    const bool numero = !txtcorrelativo->text().isEmpty();
    cmbfpago->setEnabled(numero && tipo_.get(QStringLiteral("credito")).entero() == 1);
    optbuscar->setEnabled(numero);
    elegir_fpago();
}

// Cash with a number needs a fund, and a single fund is chosen and locked by itself. Other terms
// drop the fund selection, since no cash moves.
void frm_emision_documento::elegir_fpago() {
    const QString fp = cmbfpago->value();
    const bool contado = fp == QLatin1String("CT0") && !txtcorrelativo->text().isEmpty();
    cmbfondo->preparar();
    if (!contado) {
        cmbfondo->setCurrentIndex(-1);
        cmbfondo->setEnabled(false);
    } else if (cmbfondo->count() == 1) {
        cmbfondo->setCurrentIndex(0);
        cmbfondo->setEnabled(false);
    } else {
        cmbfondo->setEnabled(true);
    }
    // Money is received from the client only in cash income, so the box and its shortcut stay
    // closed for expenses and credit.
    btnigual->setEnabled(contado && operacion() == QLatin1String("I"));
    txtrecibido->setEnabled(contado && operacion() == QLatin1String("I"));
    if (!contado) {
        txtrecibido->set_valor(zv::Decimal(0));
        txtvuelto->set_valor(zv::Decimal(0));
    }
}

// Switching the criterion empties all recipient boxes, so data of one person cannot mix with the
// number of another. Only the box for the chosen criterion opens.
void frm_emision_documento::elegir_criterio() {
    for (ui::txt* t : {txtid_persona, txtdni, txtruc, txtnombre}) {
        t->clear();
        t->setEnabled(false);
    }
    ui::txt* elegida = nullptr;
    // The values follow the order in which the constructor added the options, starting at 1;
    // grabar() treats 0 as nothing chosen.
    switch (optbuscar->value()) {
        case 1: elegida = txtid_persona; break;
        case 2: elegida = txtdni; break;
        case 3: elegida = txtruc; break;
        default: return;
    }
    elegida->setEnabled(true);
    elegida->setFocus();
}

// Finds the recipient by "P" person id, "D" D.N.I. or "R" R.U.C. and completes the other boxes
// from the result.
void frm_emision_documento::buscar(QChar criterio) {
    ui::txt* t = criterio == u'P' ? txtid_persona : criterio == u'D' ? txtdni : txtruc;
    // A locked box is ignored, except with an order: cargar_orden fills the person id by code and
    // searches whatever the state of the box.
    if (!t->isEnabled() && orden_.isEmpty()) return;
    const QString valor = t->text().trimmed();
    if (valor.isEmpty()) return;
    // An R.U.C. has 11 characters and the other two have 8. A text of another length is left as
    // typed, with no search and no message.
    const int largo = criterio == u'R' ? 11 : 8;
    if (valor.size() != largo) return;
    const mesa::Destinatario d = mesa::buscar_destinatario(criterio, valor, true);
    // An unknown recipient can still be used: the typed number stays and the name box opens for
    // the user to fill in.
    if (!d.encontrado) {
        txtnombre->clear();
        txtnombre->setEnabled(true);
        txtnombre->setFocus();
        return;
    }
    if (criterio != u'P') txtid_persona->setText(d.id);
    if (criterio != u'D') txtdni->setText(d.dni);
    if (criterio != u'R') txtruc->setText(d.ruc);
    txtnombre->setText(d.razsocial);
    txtnombre->setEnabled(false);
}

// Turns an order into voucher rows. Its lines may be marked or unmarked but not added or removed,
// so both buttons are hidden.
void frm_emision_documento::cargar_orden(const QString& id_orden) {
    const auto c = datos::DocEmitir().info_orden_comprobante(id_orden);
    btnagregar->setEnabled(false);
    btnagregar->hide();
    btneliminar->setEnabled(false);
    btneliminar->hide();
    optbuscar->set_value(1);
    optbuscar->setEnabled(false);
    // Set before the search below, because buscar() lets a locked box through only when orden_ has
    // a value.
    orden_ = id_orden;
    // If the order cannot be read or has no lines, the screen opens with an empty grid and
    // grabar() stops at the missing detail.
    if (!c || c->vacio()) return;
    // Every row repeats the order's position and person, so the first one is enough for the
    // header.
    puesto_ = texto(*c, 0, "id_puesto");
    txtid_persona->setText(texto(*c, 0, "id_persona"));
    buscar(u'P');
    txtid_persona->setEnabled(false);
    for (int f = 0; f < c->num_filas(); ++f) {
        const QString desc = texto(*c, f, "desc_larga"), adic = texto(*c, f, "adcional"), per = texto(*c, f, "nomperiodo");
        // The visible text joins concept, note and period: "CUOTA", "A" and "MARZO" give "CUOTA A
        // - MARZO". The parts are also kept apart for the detail line, and id_registro ties the
        // row to its order line.
        agregar_fila(desc + u' ' + adic + QStringLiteral(" - ") + per, numero(*c, f, "monto"), desc, adic + QStringLiteral(" - ") + per,
                     texto(*c, f, "id_concepto"), texto(*c, f, "id_registro"));
    }
    totales();
}

// Adds a row already marked for charging, with the cells in the order of kLineas and the texts cut
// to 240 and 120 characters. It does not refresh the total: callers run totales() afterwards,
// which lets cargar_orden do so once for all rows.
void frm_emision_documento::agregar_fila(const QString& descripcion, const zv::Decimal& monto, const QString& desc_concepto,
                                         const QString& adicional, const QString& id_concepto, const QString& id_detorden) {
    grdlineas->modelo().modificar([&](zv::Cursor& c) {
        c.agregar_fila({zv::Valor(descripcion.left(240)), zv::Valor(monto), zv::Valor(1), zv::Valor(desc_concepto.left(120)),
                        zv::Valor(adicional.left(120)), zv::Valor(id_concepto), zv::Valor(id_detorden)});
    });
}

// Turns the dialog's answer into a row. "0012|CUOTA|MARZO|50.00" gives the description "CUOTA /
// MARZO" and the amount 50.00. An answer without four parts or with an unreadable amount adds
// nothing and returns false.
bool frm_emision_documento::agregar_respuesta(const QString& respuesta) {
    const QStringList p = respuesta.split(u'|');
    if (p.size() != 4) return false;
    const auto monto = zv::Decimal::desde_texto(p[3].trimmed());
    if (!monto) return false;
    // Rows entered by hand have no order line, so the id_detorden column gets a fixed filler of
    // ten X characters.
    agregar_fila(p[1].trimmed() + QStringLiteral(" / ") + p[2].trimmed(), *monto, p[1].trimmed(), p[2].trimmed(), p[0].trimmed(),
                 QStringLiteral("XXXXXXXXXX"));
    totales();
    return true;
}

// Switches the row between charged and left out. An unmarked row remains in the grid but counts
// neither in the total nor in the document.
void frm_emision_documento::marcar(int fila) {
    if (fila < 0 || fila >= grdlineas->cursor().num_filas()) return;
    grdlineas->modelo().modificar(
        [fila](zv::Cursor& c) { c.set_valor(fila, kMarca, zv::Valor(c.valor(fila, kMarca).entero() == 1 ? 0 : 1)); });
    totales();
}

void frm_emision_documento::agregar_linea() {
    if (operacion().isEmpty() || !orden_.isEmpty()) return;
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_add_concepto"), {zv::Valor(operacion())}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    agregar_respuesta(r.texto());
}

void frm_emision_documento::eliminar_linea() {
    const int f = grdlineas->fila_actual();
    // The row index is checked before its description is read for the confirmation, as there may
    // be no current row.
    if (!orden_.isEmpty() || f < 0 || f >= grdlineas->cursor().num_filas()) return;
    if (!mesa::confirmar_eliminar(texto(grdlineas->cursor(), f, "descripcion"))) return;
    grdlineas->modelo().modificar([f](zv::Cursor& c) { c.eliminar_fila(f); });
    totales();
}

// Sums the marked rows only, the same condition documento() uses, so the header total matches the
// lines sent. The change depends on the total and is worked out again.
void frm_emision_documento::totales() {
    txttotal->set_valor(grdlineas->cursor().sumar(QStringLiteral("monto"),
                                                  [](const zv::Cursor& c, int f) { return c.valor(f, kMarca).entero() == 1; }));
    recibido();
}

// The change is received less total: 100.00 against 80.00 gives 20.00, and a smaller amount gives
// a negative figure. Nothing is computed while the received amount is zero.
void frm_emision_documento::recibido() {
    if (txtrecibido->valor() > zv::Decimal(0)) txtvuelto->set_valor(txtrecibido->valor() - txttotal->valor());
}

// Copies the total into the received box. grabar() accepts cash income only when both are equal,
// so this is the quick way to meet that rule.
void frm_emision_documento::igual() {
    txtrecibido->set_valor(txttotal->valor());
    recibido();
}

// Builds the header and details from the current state of the screen without changing it. It does
// no checks of its own: grabar() validates first, for instance that the emission date exists.
Documento frm_emision_documento::documento() const {
    Documento doc;
    const QDate emision = cntfecemision->fecha_caja().value_or(QDate());
    const QString fp = cmbfpago->value();
    const bool contado = fp == QLatin1String("CT0");
    const bool afecto = tipo_.get(QStringLiteral("afecto_igv")).entero() == 1;
    // Splits an amount into net and tax, used for the header and for each line alike. For a type
    // not subject to IGV the whole amount is net: 50.00 gives 50.00 and 0.
    const auto division = [afecto](const zv::Decimal& m) {
        return afecto ? mesa::dividir_igv(m, 10) : mesa::Division{m, zv::Decimal(0)};
    };
    const zv::Decimal total = txttotal->valor();
    const mesa::Division d = division(total);
    const QString fondo = contado ? cmbfondo->id_fondo() : QString();
    const QString control = contado ? cmbfondo->id_control() : QString();
    // 1 January 1900 stands for "no date" in the fields that must carry one.
    const QDate sustento = cntfecsustento->fecha_caja().value_or(QDate(1900, 1, 1));
    zv::Registro cab = mesa::cabecera_ingreso();
    // Cash leaves no balance and falls due on the emission date; credit leaves the whole total as
    // balance. The due date comes from the payment code: for "C15", mid(1, 2) gives "15", so 15
    // days are added. The values overwrite those of the record from cabecera_ingreso.
    const std::pair<const char*, zv::Valor> valores[] = {
        {"tipo_documento", zv::Valor(operacion())}, {"id_doctrib", zv::Valor(cmbdocumento->value())},
        {"id_serie", zv::Valor(cmbserie->value())}, {"serie", zv::Valor(cmbserie->currentText().trimmed())},
        {"fec_emision", zv::Valor(emision)}, {"id_persona", zv::Valor(txtid_persona->text().trimmed())},
        {"numdni", zv::Valor(txtdni->text().trimmed())}, {"numruc", zv::Valor(txtruc->text().trimmed())},
        {"razsocial", zv::Valor(txtnombre->text().trimmed())}, {"subtotal", zv::Valor(d.neto)}, {"impuesto", zv::Valor(d.impuesto)},
        {"total", zv::Valor(total)}, {"total_inafecto", zv::Valor(zv::Decimal(0))}, {"total_exonerado", zv::Valor(zv::Decimal(0))},
        {"dscto_sinimp", zv::Valor(zv::Decimal(0))}, {"saldo", zv::Valor(contado ? zv::Decimal(0) : total)},
        {"estado_sunat", zv::Valor("000")}, {"id_doc_sustento", zv::Valor(cmbsustento->value())},
        {"serdoc_sustento", zv::Valor(txtserie_sustento->text().trimmed())},
        {"numdoc_sutento", zv::Valor(txtnumero_sustento->text().trimmed())}, {"fecemi_docsustento", zv::Valor(sustento)},
        {"fec_registro", zv::Valor(cntfecoperacion->fecha_caja().value_or(QDate(1900, 1, 1)))}, {"fpago", zv::Valor(fp)},
        {"fecvenc", zv::Valor(contado ? emision : emision.addDays(fp.mid(1, 2).toInt()))},
        {"monto_recibido", zv::Valor(txtrecibido->valor())}, {"monto_vuelto", zv::Valor(txtvuelto->valor())},
        {"id_puesto", zv::Valor(puesto_)}, {"autoriza", zv::Valor(cmbautoriza->value())},
        {"glosa", zv::Valor(txtglosa->text().trimmed().toUpper())}};
    for (const auto& [k, v] : valores) cab.set(QLatin1String(k), v);
    doc.oCabecera = cab;
    const zv::Cursor& c = grdlineas->cursor();
    for (int f = 0; f < c.num_filas(); ++f) {
        if (c.valor(f, kMarca).entero() != 1) continue;
        const zv::Decimal monto = numero(c, f, "monto");
        const mesa::Division l = division(monto);
        zv::Registro det = mesa::linea_ingreso();
        // The fund, its control and the cash date go on each line rather than on the header. For
        // credit they are two empty ids and the 1900 date, as no cash moves.
        const std::pair<const char*, zv::Valor> linea[] = {
            {"id_detorden", zv::Valor(texto(c, f, "id_detorden"))}, {"id_concepto", zv::Valor(texto(c, f, "id_concepto"))},
            {"desc_concepto", zv::Valor(texto(c, f, "desc_concepto"))}, {"adicional_concepto", zv::Valor(texto(c, f, "adicional"))},
            {"subtotal", zv::Valor(l.neto)}, {"impuesto", zv::Valor(l.impuesto)}, {"total", zv::Valor(monto)},
            {"exonerado", zv::Valor(zv::Decimal(0))}, {"inafecto", zv::Valor(zv::Decimal(0))}, {"id_caja", zv::Valor(fondo)},
            {"id_control", zv::Valor(control)}, {"fecmovcj", zv::Valor(contado ? emision : QDate(1900, 1, 1))}};
        for (const auto& [k, x] : linea) det.set(QLatin1String(k), x);
        // A refused line ends the loop with the lines taken so far, which is why grabar() compares
        // the marked rows with kMaxDetalles beforehand.
        if (!doc.agregar(det)) break;
    }
    return doc;
}

// Validates, registers, sends if the type asks for it, prints and closes. Any failure up to
// registration returns with the screen intact, so the user can correct it and save again.
void frm_emision_documento::grabar() {
    const QString op = operacion();
    const bool egreso = op == QLatin1String("E");
    const QString fp = cmbfpago->value();
    const bool contado = fp == QLatin1String("CT0");
    const zv::Decimal total = txttotal->valor(), recibido = txtrecibido->valor();
    // All conditions are evaluated when the table is built, and the first that fails gives the
    // message. So a new condition must be computable even when earlier ones fail, and its place in
    // the list sets its priority.
    const struct {
        bool falla;
        const char* mensaje;
    } chequeos[] = {
        {op.isEmpty(), "Debe de seleccionar el tipo de movimiento"},
        {cmbdocumento->value().isEmpty(), "Selecciona Documento a emitir"},
        {cmbserie->value().isEmpty(), "Seleccione Serie"},
        {txtcorrelativo->text().trimmed().isEmpty(), "Error en la generación del correlativo"},
        {fp.isEmpty(), "Seleccione Forma de Pago"},
        {!cntfecemision->fecha_caja(), "Ingrese fecha de emisión"},
        {optbuscar->value() == 0, "Seleccione Criterio de Busqueda de Persona"},
        {txtnombre->text().trimmed().isEmpty(), "Seleccione un destinatario permitido"},
        // A type that demands a taxpayer number is refused a recipient without one.
        {tipo_.get(QStringLiteral("obliga_ruc")).entero() == 1 && txtruc->text().trimmed().size() != 11,
         "Este comprobante se debe emitir a un RUC"},
        {egreso && cmbsustento->value().isEmpty(), "Seleccione documento de sustento"},
        {egreso && txtserie_sustento->text().trimmed().isEmpty(), "Ingrese Serie de Documento de Sustento"},
        {egreso && txtnumero_sustento->text().trimmed().isEmpty(), "Ingrese numero de documento de sustento"},
        {egreso && cmbautoriza->value().isEmpty(), "Debe de seleccionar autorizante de la operación"},
        // Cash moves only in a session: a cash voucher without a fund would move none.
        {contado && cmbfondo->value().isEmpty(), "Seleccione fondo de operaciones"},
        {!egreso && contado && recibido == zv::Decimal(0), "Debe de ingresar el monto recibido"},
        {!egreso && contado && recibido != total, "El monto recibido no coincide con lo cancelado"},
        {egreso && !cntfecsustento->fecha_caja(), "No es posible registrar un egreso sin documento de sustento"},
    };
    for (const auto& ch : chequeos)
        if (ch.falla) return aviso(QString::fromUtf8(ch.mensaje));
    const zv::Cursor& c = grdlineas->cursor();
    int marcadas = 0;
    for (int f = 0; f < c.num_filas(); ++f) marcadas += c.valor(f, kMarca).entero() == 1 ? 1 : 0;
    if (marcadas == 0 || total <= zv::Decimal(0)) return aviso(QStringLiteral("Debe de ingresar detalle"));
    // With a limit of 99, 101 marked rows ask the user to unmark 2. The 99 is written in the text
    // while the difference uses kMaxDetalles, so both must change together.
    if (marcadas > Documento::kMaxDetalles)
        return aviso(QStringLiteral("Un comprobante lleva a lo más 99 líneas: desmarque %1").arg(marcadas - Documento::kMaxDetalles));
    const mesa::Emitido e = mesa::registrar(documento(), QStringLiteral("No se pudo registrar la cabecera del documento"));
    // An empty id means nothing was registered: the screen stays open and retorno keeps its "X".
    if (e.id.isEmpty()) return;
    const QString& id = e.id;
    // Shows the number actually assigned, which may differ from the preview if the series moved on
    // since the screen opened.
    txtcorrelativo->setText(e.correlativo);
    // Sending needs the id of a registered voucher, so it comes after registrar. It is limited to
    // income whose type has envsunat set and "01" as cod_sunat.
    if (!egreso && tipo_.get(QStringLiteral("envsunat")).entero() == 1 && campo(tipo_, "cod_sunat") == QLatin1String("01"))
        enviar_comprobante(id);
    // The caller now receives the voucher's id in place of "X", so this has to be set before
    // cerrar().
    retorno = zv::Valor(id);
    mesa::adjuntar_e_imprimir(id, this);
    cerrar();
}

}  // namespace vouchers
