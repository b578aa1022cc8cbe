// The concept's own ledger accounts: its six links (frm_vinc_concepto_contab) and its fifteen
// fixed slots (frm_config_ctb_conceptos).
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "accounting/frm_reglas_contables.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"

namespace accounting {

using datos::Contabilidad;

namespace {

// Stored in a link column of cja_conceptos when its box is left blank. init treats this value like
// an empty column and does not try to load it as an account.
const QString kSinCuenta = QStringLiteral("XXXXXXXXXXXX");
// The blank mark for the fifteen slot columns of ctb_confg_conceptos. It differs from kSinCuenta,
// and each form tests for and writes only its own mark, so the two cannot be swapped.
const QString kSlotVacio = QStringLiteral("000000000000");

// One link column of cja_conceptos and the texts that go with its box.
struct Vinculo {
    // Serves three ends: the name of the column read in init, of the column written in registrar,
    // and the object name of the box.
    const char* columna;
    const char* grupo;
    const char* lado;
};
// The entries come in pairs, debit at the even index and credit at the next one. The constructor
// takes the group title from the even entry alone, so a new order must keep both halves of a pair
// together under the same title.
constexpr Vinculo kVinculos[6] = {
    {"db_provic", "Cuentas para Provisiones", "Debe"},
    {"hb_provic", "Cuentas para Provisiones", "Haber"},
    {"db_movcja", "Cuenta de Movimientos en Caja", "Debe"},
    {"hb_movcja", "Cuenta de Movimientos en Caja", "Haber"},
    {"db_reconoc", "Cuentas para Reconocimieto del Ingreso Contable", "Debe"},
    {"hb_reconoc", "Cuentas para Reconocimieto del Ingreso Contable", "Haber"},
};

// The slots in the order the screen lists them.
struct Slot {
    // Copied into the hidden fourth column of filas_, which is how a grid row finds its table
    // column when it is loaded and saved.
    const char* columna;
    const char* etiqueta;
};
// The position here becomes the row number in filas_. Loading and saving go by the column name in
// the row, so changing the order changes only what the screen lists first.
constexpr Slot kSlots[15] = {
    {"db_provic_afecto", "Debe Provisión Afecto"},
    {"hb_provic_afecto", "Haber Provision Afecto"},
    {"db_provic_impuesto", "Debe Provision Tributos"},
    {"hb_provic_impuesto", "Haber Provision Tributos"},
    {"db_provic_fracc", "Debe Provisión Afecto Fraccionamiento"},
    {"hb_provic_fracc", "Haber Provisión Afecto Fraccionamiento"},
    {"hb_provic_frac_capital", "Haber Provisión Capital Fraccionamiento"},
    {"db_caja_afecto", "Debe Movimiento en Caja"},
    {"hb_caja_afecto", "Haber Movimiento en Caja"},
    {"db_caja_ingreso", "Debe Caja Ingreso"},
    {"hb_caja_ing_impuesto", "Haber Ingreso de Impuesto"},
    {"hb_caja_ing_afecto", "Haber Caja Ingreso Afecto"},
    {"db_cta_banco", "Debe Ingreso Cuenta Banco"},
    {"db_reconoc", "Debe Reconocimiento"},
    {"hb_reconoc", "Haber Reconocimiento"},
};

// A missing, null or blank first argument comes out as an empty string, so both init methods need
// a single isEmpty test to refuse to open.
QString argumento(const ui::Argumentos& args) {
    return args.empty() || args.at(0).es_nulo() ? QString() : args.at(0).texto().trimmed();
}

}  // namespace

// ---------------------------------------------------------------- frm_vinc_concepto_contab

frm_vinc_concepto_contab::frm_vinc_concepto_contab(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    auto* v = new QVBoxLayout(this);
    // Steps by two so that each pass builds one group box: i is 0, 2 and 4, and i + j covers boxes
    // 0 to 5.
    for (int i = 0; i < 6; i += 2) {
        auto* grupo = new QGroupBox(QString::fromUtf8(kVinculos[i].grupo), this);
        auto* g = new QGridLayout(grupo);
        for (int j = 0; j < 2; ++j) {
            cuentas[i + j] = new cntctacont(grupo);
            cuentas[i + j]->setObjectName(QString::fromLatin1(kVinculos[i + j].columna));
            g->addWidget(new ui::etiqueta(QString::fromUtf8(kVinculos[i + j].lado), grupo), j, 0);
            g->addWidget(cuentas[i + j], j, 1);
        }
        g->setColumnStretch(1, 1);
        v->addWidget(grupo);
    }
    btnregistrar = new ui::btngrabar(this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    btnregistrar->setText(QStringLiteral("Registrar"));
    connect(btnregistrar, &QPushButton::clicked, this, &frm_vinc_concepto_contab::registrar);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnregistrar);
    v->addStretch();
    v->addLayout(pie);
    resize(720, 420);
}

// Loads the concept and fills the six boxes. The false returns come with no notice from here
// except for a concept that does not exist.
bool frm_vinc_concepto_contab::init(const ui::Argumentos& args) {
    // Set before the first early return, so a refused or abandoned screen hands back "X";
    // registrar replaces it only after a successful save.
    retorno = zv::Valor(QStringLiteral("X"));
    id_concepto_ = argumento(args);
    if (id_concepto_.isEmpty()) return false;
    // Two different failures follow: no result at all, which ends quietly here, and a result that
    // is not valid, which means the concept was not found.
    const auto c = Contabilidad().registro_a_objeto(QStringLiteral("cja_conceptos"), id_concepto_);
    if (!c) return false;
    if (!c->valido()) {
        zv::mensajes().aviso(QStringLiteral("El Concepto no existe"));
        return false;
    }
    setWindowTitle(c->get(QStringLiteral("id_concepto")).texto().trimmed() + QStringLiteral(" - ") +
                   c->get(QStringLiteral("desc_larga")).texto().trimmed());
    for (int i = 0; i < 6; ++i) {
        const QString codigo = c->get(QString::fromLatin1(kVinculos[i].columna)).texto().trimmed();
        // A stored code that is no longer a detail account shows the box's message and starts empty.
        if (!codigo.isEmpty() && codigo != kSinCuenta && !cuentas[i]->cargar_cuenta(codigo))
            cuentas[i]->TxtDescripcion->clear();
    }
    return true;
}

// Writes all six links at once, blank ones included, so clearing a box removes the link that was
// stored.
void frm_vinc_concepto_contab::registrar() {
    entidades::aaaentidadesaaa reg(QStringLiteral("cja_conceptos"));
    reg.set(QStringLiteral("id_concepto"), id_concepto_);
    for (int i = 0; i < 6; ++i) {
        const QString codigo = cuentas[i]->txtIdCuenta->text().trimmed();
        reg.set(QString::fromLatin1(kVinculos[i].columna), codigo.isEmpty() ? kSinCuenta : codigo);
    }
    // Zero or less counts as not saved: the form stays open with what the user typed, and retorno
    // is still "X".
    if (Contabilidad().conceptos_vincular_contable(reg) <= 0) return;
    retorno = zv::Valor(id_concepto_);
    zv::mensajes().aviso(QStringLiteral("Datos Contables Actualizados"));
    cerrar();
}

// ---------------------------------------------------------------- frm_config_ctb_conceptos

frm_config_ctb_conceptos::frm_config_ctb_conceptos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Configuración de Cuentas Contables de Conceptos"));
    txtconcepto = new ui::txt(this);
    txtconcepto->setObjectName(QStringLiteral("txtconcepto"));
    txtconcepto->setReadOnly(true);
    txtconcepto->setFocusPolicy(Qt::NoFocus);
    grdcuentas = new ui::grddatos(this);
    grdcuentas->setObjectName(QStringLiteral("grdcuentas"));
    // Routes the grid's key presses through eventFilter, which is where F4 is caught while the
    // grid has the focus.
    grdcuentas->installEventFilter(this);
    connect(grdcuentas, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { elegir_cuenta(i.row()); });
    btnregistrar = new ui::btngrabar(this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    btnregistrar->setText(QStringLiteral("Registrar"));
    connect(btnregistrar, &QPushButton::clicked, this, &frm_config_ctb_conceptos::registrar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Concepto"), this));
    arriba->addWidget(txtconcepto, 1);
    auto* pie = new QHBoxLayout;
    auto* ayudas = new QVBoxLayout;
    ayudas->addWidget(new ui::etiqueta(QStringLiteral("Doble clik sobre registro para modificar Cuenta"), this));
    ayudas->addWidget(new ui::etiqueta(QStringLiteral("F4 sobre el regustro para quitar la configuración"), this));
    pie->addLayout(ayudas);
    pie->addStretch();
    pie->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdcuentas, 1);
    v->addLayout(pie);
    resize(760, 520);

    // The column order matters, because the other methods address these columns by number: 0 is
    // the label, 1 the account code, 2 its description and 3 the table column to save to.
    filas_ = zv::Cursor(zv::generar_nombre_cursor(), {{QStringLiteral("tipo_movimiento")},
                                                       {QStringLiteral("id_cuenta")},
                                                       {QStringLiteral("desc_cuenta")},
                                                       {QStringLiteral("columna")}});
    // All fifteen rows exist from the start, so a concept with no stored configuration still shows
    // every slot, with blank accounts.
    for (const Slot& s : kSlots)
        filas_.agregar_fila({QString::fromUtf8(s.etiqueta), QString(), QString(), QString::fromLatin1(s.columna)});
}

bool frm_config_ctb_conceptos::init(const ui::Argumentos& args) {
    retorno = zv::Valor(QStringLiteral("X"));
    id_concepto_ = argumento(args);
    if (id_concepto_.isEmpty()) return false;
    const Contabilidad c;
    // The chart has to be in plan_ before the slots are read, since descripcion looks each code up
    // there.
    auto plan = c.plcuentas_listado();
    if (!plan) return false;
    plan_ = std::move(*plan);
    const auto concepto = c.registro_a_objeto(QStringLiteral("cja_conceptos"), id_concepto_);
    if (!concepto) return false;
    if (!concepto->valido()) {
        zv::mensajes().aviso(QStringLiteral("El Concepto no existe"));
        return false;
    }
    txtconcepto->setText(concepto->get(QStringLiteral("desc_larga")).texto().trimmed());
    const auto fila = c.cnfctbconcep_obtener_x_id(id_concepto_);
    if (!fila) return false;
    // Remembers whether a stored row was found, which later decides between updating and inserting
    // in registrar.
    existe_ = fila->num_filas() == 1;
    if (existe_) {
        for (int i = 0; i < filas_.num_filas(); ++i) {
            // The hidden column name of grid row i picks the field of the single stored row: for i
            // = 0 that is db_provic_afecto.
            QString codigo = fila->valor(0, filas_.valor(i, 3).texto()).texto().trimmed();
            // The twelve zeros become a blank cell, so the mark never reaches the grid and
            // quitar_cuenta sees the slot as empty.
            if (codigo == kSlotVacio) codigo.clear();
            filas_.set_valor(i, 1, codigo);
            filas_.set_valor(i, 2, descripcion(codigo));
        }
    }
    mostrar(0);
    return true;
}

// The chart's description of a code; empty for an empty code or one the chart no longer holds.
QString frm_config_ctb_conceptos::descripcion(const QString& cuenta) const {
    if (cuenta.isEmpty()) return QString();
    const int i = plan_.localizar(QStringLiteral("id_cuenta"), zv::Valor(cuenta));
    return i < 0 ? QString() : plan_.valor(i, QStringLiteral("descripcion")).texto().trimmed();
}

// Hands filas_ to the grid again after it has been filled or changed, then repeats the headings
// and hides the column name. The caller passes the row to select, so an edit leaves the user on
// the row just touched.
void frm_config_ctb_conceptos::mostrar(int fila_actual) {
    grdcuentas->set_cursor(filas_);
    grdcuentas->set_encabezados(
        {QStringLiteral("Tipo de Movimiento"), QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción de Cuenta")});
    grdcuentas->setColumnHidden(3, true);
    grdcuentas->set_fila_actual(fila_actual);
}

// Replaces the account of one row with the one picked in the selection screen. Only filas_
// changes; nothing is stored until registrar runs.
void frm_config_ctb_conceptos::elegir_cuenta(int fila) {
    if (fila < 0 || fila >= filas_.num_filas()) return;
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_plctas_seleccion"), {}, this);
    // "X" or a false value means nothing was picked, and the row keeps its account.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    const QString codigo = r.texto().trimmed();
    filas_.set_valor(fila, 1, codigo);
    filas_.set_valor(fila, 2, descripcion(codigo));
    mostrar(fila);
}

// Blanks one row after confirmation. An already empty row returns before the question is asked,
// and the removal reaches the table only through registrar.
void frm_config_ctb_conceptos::quitar_cuenta(int fila) {
    if (fila < 0 || fila >= filas_.num_filas()) return;
    const QString codigo = filas_.valor(fila, 1).texto().trimmed();
    if (codigo.isEmpty()) return;
    const QString pregunta = QStringLiteral("¿Esta seguro de quitar esta cuenta?\n") + filas_.valor(fila, 0).texto() +
                             u'\n' + codigo + QStringLiteral(" - ") + filas_.valor(fila, 2).texto();
    if (!zv::mensajes().preguntar(pregunta)) return;
    filas_.set_valor(fila, 1, QString());
    filas_.set_valor(fila, 2, QString());
    mostrar(fila);
}

bool frm_config_ctb_conceptos::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == grdcuentas && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
        // With no current row the number is expected to be out of range, and the bounds test in
        // quitar_cuenta ends the call.
        quitar_cuenta(grdcuentas->fila_actual());
        // Returning true consumes the key, so the grid does not act on F4 as well.
        return true;
    }
    return ui::form_base::eventFilter(objeto, e);
}

// Builds one record with the concept and all fifteen columns, so slots cleared on screen overwrite
// their old accounts with the blank mark.
void frm_config_ctb_conceptos::registrar() {
    entidades::aaaentidadesaaa reg(QStringLiteral("ctb_confg_conceptos"));
    reg.set(QStringLiteral("id_concepto"), id_concepto_);
    for (int i = 0; i < filas_.num_filas(); ++i) {
        const QString codigo = filas_.valor(i, 1).texto().trimmed();
        reg.set(filas_.valor(i, 3).texto(), codigo.isEmpty() ? kSlotVacio : codigo);
    }
    const Contabilidad c;
    // Zero or less from either call leaves the form open, with existe_ and retorno unchanged, so
    // the user can try again.
    if ((existe_ ? c.cnfctbconcep_modificar(reg) : c.cnfctbconcep_insertar(reg)) <= 0) return;
    // The row now exists, so any later save through this object must update it instead of
    // inserting a second one.
    existe_ = true;
    zv::mensajes().aviso(QStringLiteral("Configuracion Actualizada"));
    retorno = zv::Valor(id_concepto_);
    cerrar();
}

}  // namespace accounting
