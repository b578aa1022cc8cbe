/*
 * Three parking dialogs that read and write through Coch: one sums the rows of a template by
 * column, one edits a single chc_cochera_detalle line, and one swaps a plate across the registered
 * lines. The constructors build the widgets and connect signals; init then receives the arguments
 * and prepares the form, and a false result means there was nothing to show. The line editor
 * answers through retorno, X until a save succeeds and S afterwards. The plate dialog keeps a
 * count taken when the original plate loses focus, and its processing step depends on it.
 */
#include "parking/frm_registros.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "parking/coch.h"
#include "parking/frm_cochera.h"
#include "parking/frm_vehiculos.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"

namespace parking {

using datos::Coch;
using zv::Valor;

namespace {

// Builds a display-only box: code can still fill it with setText, but the user cannot type in it
// or reach it with Tab or a click. The parent widget owns it, so callers keep the bare pointer and
// need not delete it.
ui::txt* solo_lectura(QWidget* padre, const QString& nombre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(nombre);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

}  // namespace

// ---------------------------------------------------------------- counts

frm_conteo_x_plantilla::frm_conteo_x_plantilla(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    grdconteo = members::con_nombre(new ui::grddatos(this), "grdconteo");
    // The order here has to match columnas in init, because label, box and summed column are
    // paired by index alone: index 5 is No Facturado here and no_facturado there.
    static const char* const etiquetas[8] = {"Total Ingresos", "Ingreso Contado", "Ingreso Créditos", "Total Contado",
                                             "Total Crédito",  "No Facturado",    "Facturado",        "Monto Total"};
    auto* g = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        txttotales[i] = solo_lectura(this, QStringLiteral("txttotal%1").arg(i + 1));
        txttotales[i]->setAlignment(Qt::AlignRight);
        // Four pairs to a row, each label right above its box. For i = 5, i / 4 * 2 gives row 2
        // and i % 4 gives column 1, so the label sits at (2, 1) and the box at (3, 1).
        g->addWidget(new ui::etiqueta(QString::fromUtf8(etiquetas[i]), this), i / 4 * 2, i % 4);
        g->addWidget(txttotales[i], i / 4 * 2 + 1, i % 4);
    }
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdconteo, 1);
    v->addLayout(g);
    v->addLayout(pie);
    resize(900, 380);
}

bool frm_conteo_x_plantilla::init(const ui::Argumentos& args) {
    const QString id = args.empty() ? QString() : args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    setWindowTitle(QStringLiteral("Resumen de Plantilla: ") + id);
    const auto c = Coch().conteo_vehiculos_x_plantilla(id);
    // A failed query is treated as no rows: the totals come out as zero, the grid stays empty, and
    // init still succeeds.
    zv::Cursor filas = c ? *c : zv::Cursor();
    static const char* const columnas[8] = {"total_ingresos", "cntd_contado", "cntd_credito", "monto_contado",
                                            "monto_credito",  "no_facturado", "facturado",    "total"};
    for (int i = 0; i < 8; ++i) {
        // total_ingresos comes as text; it adds up as a number all the same.
        zv::Decimal suma;
        for (int f = 0; f < filas.num_filas(); ++f) {
            const Valor v = filas.valor(f, QString::fromLatin1(columnas[i]));
            suma += v.es_numero() ? v.numero() : zv::Decimal::desde_texto(v.texto().trimmed()).value_or(zv::Decimal());
        }
        // Indexes 0 to 2 are vehicle counts, shown without decimals; from 3 on they are amounts
        // with two.
        txttotales[i]->setText(i < 3 ? suma.texto(0) : suma.texto_miles(2));
    }
    // The rows are moved into the grid here, so the sums above must be finished first; afterwards
    // they are read through grdconteo->cursor().
    grdconteo->set_cursor(std::move(filas));
    grdconteo->set_encabezados({QStringLiteral("Id. Tipo"), QStringLiteral("Descripción"), QStringLiteral("Total Ingresos"),
                                QStringLiteral("Ingresos Contado"), QStringLiteral("Ingresos Crédito"),
                                QStringLiteral("Monto Contado"), QStringLiteral("Monto Crédito"),
                                QStringLiteral("No Facturado"), QStringLiteral("Facturado"), QStringLiteral("Total")});
    // Grid columns 5 to 9 hold the amounts, after the id, the description and the three counts.
    // The bound on num_columnas keeps columns from being addressed when the cursor has fewer, as
    // after a failed query.
    for (int col = 5; col <= 9 && col < grdconteo->cursor().num_columnas(); ++col) grdconteo->modelo().set_decimales(col, 2);
    grdconteo->set_fila_actual(0);
    return true;
}

// ---------------------------------------------------------------- line edit

frm_edt_reg_cochera::frm_edt_reg_cochera(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Modificación de Registro"));
    txtplaca = solo_lectura(this, QStringLiteral("txtplaca"));
    cmbtipo = members::con_nombre(new ui::cmb(this), "cmbtipo");
    cmbtipo->setEnabled(false);
    txtchofer = solo_lectura(this, QStringLiteral("txtchofer"));
    txtcolor = solo_lectura(this, QStringLiteral("txtcolor"));
    cmbturno = members::con_nombre(new ui::cmb(this), "cmbturno");
    cmbturno->agregar(QStringLiteral("NOCTURNO"), QStringLiteral("N"));
    cmbturno->agregar(QStringLiteral("DIURNO"), QStringLiteral("D"));
    txtmonto = members::con_nombre(new ui::txtnumdec(this), "txtmonto");
    optfpago = members::con_nombre(new ui::opts(this, Qt::Horizontal), "optfpago");
    optfpago->agregar_opcion(QStringLiteral("Contado"));
    optfpago->agregar_opcion(QStringLiteral("Crédito"));
    btnactualizar = members::con_nombre(new ui::btn(QStringLiteral("Actualizar"), this), "btnactualizar");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(cmbturno, &ui::cmb::click, this, &frm_edt_reg_cochera::elegir_turno);
    connect(btnactualizar, &QPushButton::clicked, this, &frm_edt_reg_cochera::actualizar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    campos_y_botones(this,
                     {{"Placa", txtplaca},
                      {"Tipo Vehiculo", cmbtipo},
                      {"Chofer | Propietario", txtchofer},
                      {"Color Vehiculo", txtcolor},
                      {"Turno de Estadia", cmbturno},
                      {"Monto", txtmonto},
                      {"Condición de Pago", optfpago}},
                     {btnactualizar, salir});
    resize(480, 300);
}

// Loads the line first and then the vehicle behind its plate. A missing line makes it return
// false, while a missing vehicle only leaves type, driver and colour unfilled.
bool frm_edt_reg_cochera::init(const ui::Argumentos& args) {
    retorno = Valor(QStringLiteral("X"));
    id_regitro_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_regitro_.isEmpty()) return false;
    llenar_tipos_vehiculo(cmbtipo);
    const Coch coch;
    const auto linea = coch.registro_a_objeto(QStringLiteral("chc_cochera_detalle"), id_regitro_);
    if (!linea || !linea->valido()) return false;
    oreg = *linea;
    const QString placa = linea->get(QStringLiteral("placa")).texto().trimmed();
    const auto vehiculo = coch.registro_a_objeto(QStringLiteral("chc_vehiculos"), placa);
    txtplaca->setText(placa);
    if (vehiculo && vehiculo->valido()) {
        tipo_ = vehiculo->get(QStringLiteral("tipo")).texto().trimmed();
        cmbtipo->set_value(tipo_);
        txtchofer->setText(vehiculo->get(QStringLiteral("chofer")).texto().trimmed());
        txtcolor->setText(vehiculo->get(QStringLiteral("color")).texto().trimmed());
    }
    cmbturno->set_value(linea->get(QStringLiteral("tipo_estadia")).texto().trimmed());
    // Filled after the shift, so the box ends with the amount stored in the line and not with the
    // current tariff.
    txtmonto->set_valor(linea->get(QStringLiteral("importe")).numero());
    const QString fpago = linea->get(QStringLiteral("forma_pago")).texto().trimmed();
    // Options count from 1: CT selects Contado, CR selects Crédito, and any other code selects 0,
    // which actualizar takes as no choice.
    optfpago->set_value(fpago == QLatin1String("CT") ? 1 : fpago == QLatin1String("CR") ? 2 : 0);
    // Shift, amount and payment form stay editable only while the line has no voucher.
    const bool facturada = linea->get(QStringLiteral("id_comprobante")).texto().trimmed() != QLatin1String("0000000000");
    cmbturno->setEnabled(!facturada);
    txtmonto->setEnabled(!facturada);
    optfpago->setEnabled(!facturada);
    return true;
}

// Prices the line from the vehicle type read in init: D takes tarif_diur, any other value
// tarif_noct. This replaces an amount typed earlier. If the type record cannot be read, the amount
// stays as it is.
void frm_edt_reg_cochera::elegir_turno() {
    const auto tipo = Coch().registro_a_objeto(QStringLiteral("chc_tipoautos"), tipo_);
    if (!tipo || !tipo->valido()) return;
    txtmonto->set_valor(
        tipo->get(cmbturno->value() == QLatin1String("D") ? QStringLiteral("tarif_diur") : QStringLiteral("tarif_noct")).numero());
}

void frm_edt_reg_cochera::actualizar() {
    const Coch coch;
    // Read again at save time, so fields this dialog does not edit carry the values stored now
    // rather than those from when it opened.
    auto linea = coch.registro_a_objeto(QStringLiteral("chc_cochera_detalle"), id_regitro_);
    if (!linea || !linea->valido()) return;
    linea->set(QStringLiteral("Valido"), Valor());
    entidades::aaaentidadesaaa reg(QStringLiteral("chc_cochera_detalle"));
    // Copies just the properties the table's entity declares, which gives the update a full record
    // before the edited fields are laid over it.
    for (const auto& [nombre, valor] : reg.propiedades()) reg.set(nombre, linea->get(nombre));
    // With no option chosen, the payment form copied from the line is kept; an empty shift combo
    // keeps the stored shift in the same way.
    if (optfpago->value() != 0)
        reg.set(QStringLiteral("forma_pago"), Valor(optfpago->value() == 1 ? QStringLiteral("CT") : QStringLiteral("CR")));
    const QString turno = cmbturno->value().isEmpty() ? reg.get(QStringLiteral("tipo_estadia")).texto().trimmed()
                                                      : cmbturno->value();
    reg.set(QStringLiteral("tipo_estadia"), Valor(turno));
    reg.set(QStringLiteral("importe"), Valor(txtmonto->valor()));
    // The search key follows the shift, so the plate's shifts of a date stay one line each.
    const QString clave = reg.get(QStringLiteral("idbusca")).texto().trimmed();
    // Keeps the first 14 characters and puts the shift code after them: a key of 14 characters
    // plus N becomes, with D chosen, the same 14 plus D.
    reg.set(QStringLiteral("idbusca"), Valor(clave.left(14) + turno));
    // Zero or less means nothing was updated: the dialog stays open and retorno is still X.
    if (coch.plantdet_modificar(reg) <= 0) return;
    retorno = Valor(QStringLiteral("S"));
    cerrar();
}

// ---------------------------------------------------------------- plate replacement

frm_remplazaplaca::frm_remplazaplaca(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Reemplazo de Placa "));
    txtoriginal = members::con_nombre(new ui::txt(this), "txtoriginal");
    txtoriginal->setMaxLength(6);
    lbloriginal = members::con_nombre(new ui::etiqueta(this), "lbloriginal");
    txtreemplazo = members::con_nombre(new ui::txt(this), "txtreemplazo");
    txtreemplazo->setMaxLength(6);
    lblreemplazo = members::con_nombre(new ui::etiqueta(this), "lblreemplazo");
    btnprocesar = members::con_nombre(new ui::btn(QStringLiteral("Procesar Reemplazo"), this), "btnprocesar");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(txtoriginal, &ui::txt::perdio_foco, this, &frm_remplazaplaca::salir_original);
    // The replacement box is enabled only while the original holds more than blanks; init sets the
    // matching starting state, as no text change has fired by then.
    connect(txtoriginal, &QLineEdit::textChanged, this,
            [this](const QString& t) { txtreemplazo->setEnabled(!t.trimmed().isEmpty()); });
    connect(txtreemplazo, &ui::txt::perdio_foco, this, &frm_remplazaplaca::salir_reemplazo);
    connect(btnprocesar, &QPushButton::clicked, this, &frm_remplazaplaca::procesar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Ingrese Placa Original"), this), 0, 0);
    g->addWidget(txtoriginal, 0, 1);
    g->addWidget(lbloriginal, 0, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Ingrese Placa de Reemplazo"), this), 1, 0);
    g->addWidget(txtreemplazo, 1, 1);
    g->addWidget(lblreemplazo, 1, 2);
    g->setColumnStretch(2, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnprocesar);
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(520, 150);
}

bool frm_remplazaplaca::init(const ui::Argumentos&) {
    txtreemplazo->setEnabled(false);
    return true;
}

namespace {

// Pads the box's plate and shows how many lines carry it; -1 after a failed count.
int contar(ui::txt* caja, ui::etiqueta* etiqueta) {
    const QString placa = rellenar(caja->text(), 6);
    // An empty plate counts as 0 without a query and leaves box and label as they were.
    if (placa.isEmpty()) return 0;
    caja->setText(placa);
    const auto n = Coch().contar_placa(placa);
    if (!n) return -1;
    etiqueta->setText(QStringLiteral("Existen %1 registradas").arg(*n));
    return *n;
}

}  // namespace

// Keeps the count for procesar, which does not query again. A failed count, -1, is not stored.
void frm_remplazaplaca::salir_original() {
    const int n = contar(txtoriginal, lbloriginal);
    if (n >= 0) cantidad_original_ = n;
}

void frm_remplazaplaca::salir_reemplazo() { contar(txtreemplazo, lblreemplazo); }

void frm_remplazaplaca::procesar() {
    const QString original = rellenar(txtoriginal->text(), 6);
    const QString reemplazo = rellenar(txtreemplazo->text(), 6);
    if (original.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de ingresar placa original"));
        txtoriginal->setFocus();
        return;
    }
    if (reemplazo.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("debe de ingresar placa de Reemplazo"));
        txtreemplazo->setFocus();
        return;
    }
    // Uses the count taken when txtoriginal lost focus; with no lines under that plate there is
    // nothing to replace.
    if (cantidad_original_ <= 0) {
        zv::mensajes().aviso(QStringLiteral("No existen placas regsitradas"));
        return;
    }
    if (!zv::mensajes().preguntar(QStringLiteral("Este proceso reemplazará todos los registros de la Placa: ") + original +
                                  QStringLiteral(" por la placa: ") + reemplazo + QStringLiteral(", ¿Seguro de Procesar?")))
        return;
    if (Coch().reemplazar_placa(original, reemplazo) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Se hizo el remplazo"));
    cerrar();
}

}  // namespace parking
