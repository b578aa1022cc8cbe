/*
 * Shows the cash book of one fund and account as movements with a running balance and the balance
 * brought forward. init fills the accounts and periods, choosing a type fills the funds, and
 * mostrar checks the choices, fetches the movements without naming a period and passes them to
 * libro_caja_fondo. That function needs the earlier movements too, because it works out the
 * balances before cutting the rows down to the period. The result is kept in impreso_, so imprimir
 * sends the last book shown to the report.
 */
#include "books/frm_rpt_libro_caja_bancos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "books/comun.h"
#include "members/frm_puestos.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace books {

using members::con_nombre;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The notice sink in the context may be null; the message is then dropped.
void nota(const QString& t) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t);
}

// A list read by a literal statement of the screen; a failed read leaves it empty.
void llenar(ui::cmb* c, const QString& sql, const std::vector<zv::Valor>& valores = {}) {
    c->limpiar();
    conexion::Ambito a;
    if (!a) return;
    const auto r = gestor_bd::consultar(a.cn(), sql, valores);
    for (int f = 0; r && f < r->num_filas(); ++f) {
        // Columns are read by position, so a statement passed in must select the id first and the
        // description second. The id is both the stored value and the start of the label.
        const QString id = r->valor(f, 0).texto().trimmed();
        c->agregar(id + S(" - ") + r->valor(f, 1).texto().trimmed(), id);
    }
    c->setCurrentIndex(-1);
}

}  // namespace

// Works on its own copy of m, which it sorts and extends. Take a debit of 100 in January and a
// credit of 30 in February: the balances are 100 and 70, and asking for February returns the
// second row with *anterior = 70 + 30 - 0 = 100. An empty periodo keeps all rows, and anterior may
// be null.
zv::Cursor libro_caja_fondo(zv::Cursor m, const QString& periodo, zv::Decimal* anterior) {
    // The balance depends on the order of the rows, so id_registro settles the order of movements
    // on the same date.
    m.ordenar({{QStringLiteral("fecha")}, {QStringLiteral("id_registro")}});
    const int saldo = m.agregar_columna({QStringLiteral("saldo"), zv::TipoColumna::Numero, 12, 2});
    zv::Decimal s(0), antes(0);
    const QString p = periodo.trimmed();
    // A period of six characters such as 202403 starts on 1 March 2024. Another length or an
    // impossible month leaves the date invalid, and antes then stays 0.
    const QDate inicio = p.size() == 6 ? QDate(p.left(4).toInt(), p.mid(4, 2).toInt(), 1) : QDate();
    for (int f = 0; f < m.num_filas(); ++f) {
        // In decimals: the running balance over every period, in date order.
        s += m.valor(f, QStringLiteral("debe")).numero() - m.valor(f, QStringLiteral("haber")).numero();
        m.set_valor(f, saldo, zv::Valor(s));
        // Rows come in date order, so the last assignment wins and antes ends as the balance after
        // the final movement before the period.
        if (inicio.isValid() && m.valor(f, QStringLiteral("fecha")).fecha() < inicio) antes = s;
    }
    zv::Cursor r(QStringLiteral("qResultado"));
    for (const char* c : {"id_registro", "fecha", "docemitido", "numdocumento", "id_cta_asociada", "desc_cta_asociada", "debe",
                          "haber", "saldo", "id_cuenta", "desc_cuenta"})
        r.agregar_columna(m.columna(m.indice_columna(S(c))));
    for (int f = 0; f < m.num_filas(); ++f) {
        // The balances are already stored in the rows, so leaving a row out here does not alter
        // the saldo of those that stay.
        if (!p.isEmpty() && m.valor(f, QStringLiteral("id_periodo")).texto().trimmed() != p) continue;
        zv::Fila fila;
        for (int c = 0; c < r.num_columnas(); ++c) fila.push_back(m.valor(f, r.columna(c).nombre));
        r.agregar_fila(std::move(fila));
    }
    // The balance before the first row is its saldo with its own debit and credit undone. When no
    // row is left, the balance from earlier dates stands in, or 0 if the period gave no start
    // date.
    if (anterior) {
        *anterior = r.vacio() ? (inicio.isValid() ? antes : zv::Decimal(0))
                              : r.valor(0, QStringLiteral("saldo")).numero() + r.valor(0, QStringLiteral("haber")).numero() -
                                    r.valor(0, QStringLiteral("debe")).numero();
    }
    return r;
}

frm_rpt_libro_caja_bancos::frm_rpt_libro_caja_bancos(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(S("Libro de Caja y Bancos"));
    cmbtipo = con_nombre(new ui::cmb(this), "cmbtipo");
    cmbtipo->agregar(S("EFECTIVO"), QStringLiteral("C"));
    cmbtipo->agregar(S("BANCO"), QStringLiteral("B"));
    cmbtipo->setCurrentIndex(-1);
    cmbfondo = con_nombre(new ui::cmb(this), "cmbfondo");
    cmbcuenta = con_nombre(new ui::cmb(this), "cmbcuenta");
    cmbperiodo = con_nombre(new ui::cmbpercontabilizados(this), "cmbperiodo");
    txtsaldo = con_nombre(new ui::txtnumdec(6, 2, this), "txtsaldo");
    // The balance brought forward can be negative, so the box has to accept a sign.
    txtsaldo->set_con_signo(true);
    txtsaldo->setReadOnly(true);
    grdlibro = con_nombre(new ui::grddatos(this), "grdlibro");
    btnmostrar = con_nombre(new ui::btn(S("&Mostrar"), this), "btnmostrar");
    btnimprimir = con_nombre(new ui::btn(S("&Imprimir"), this), "btnimprimir");

    auto* f = new QFormLayout;
    f->addRow(S("Tipo de Cuenta"), cmbtipo);
    f->addRow(S("Fondo de Operaciones"), cmbfondo);
    f->addRow(S("Tipo de Cuenta"), cmbcuenta);
    f->addRow(S("Periodo"), cmbperiodo);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(f, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(btnmostrar);
    botones->addWidget(btnimprimir);
    botones->addStretch(1);
    arriba->addLayout(botones);
    auto* saldo = new QHBoxLayout;
    saldo->addStretch(1);
    saldo->addWidget(new ui::etiqueta(S("Saldo Anterior:"), this));
    saldo->addWidget(txtsaldo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addLayout(saldo);
    v->addWidget(grdlibro, 1);
    resize(980, 560);

    connect(cmbtipo, &ui::cmb::click, this, &frm_rpt_libro_caja_bancos::elegir_tipo);
    // A change of fund drops the account, which must be chosen again before mostrar gets past its
    // checks.
    connect(cmbfondo, &ui::cmb::click, this, [this] {
        cmbcuenta->setCurrentIndex(-1);
        cmbcuenta->setFocus();
    });
    connect(btnmostrar, &QPushButton::clicked, this, &frm_rpt_libro_caja_bancos::mostrar);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_rpt_libro_caja_bancos::imprimir);
}

// The accounts do not depend on the other choices and are read once here; the funds wait for
// elegir_tipo, since their statement needs the type.
bool frm_rpt_libro_caja_bancos::init(const ui::Argumentos&) {
    llenar(cmbcuenta, QStringLiteral("SELECT id_cuenta, descripcion FROM ctb_plcuentas WHERE tipo = 'D' AND id_cuenta LIKE '10%' "
                                     "ORDER BY id_cuenta"));
    cmbperiodo->id_tipo = QStringLiteral("02");
    cmbperiodo->cargar_periodos();
    txtsaldo->set_valor(zv::Decimal(0));
    return true;
}

// The chosen letter is bound as a parameter of the statement. The account is dropped as well, so a
// new type means choosing both the fund and the account again.
void frm_rpt_libro_caja_bancos::elegir_tipo() {
    cmbcuenta->setCurrentIndex(-1);
    llenar(cmbfondo, QStringLiteral("SELECT id_fondo, descripcion FROM cja_fondoopera_cab WHERE tipo = ? ORDER BY id_fondo"),
           {cmbtipo->value()});
    cmbfondo->setFocus();
}

// Balance and grid are cleared before the checks, so a refused or failed request leaves no old
// rows on screen. impreso_ changes only when a new book has been worked out.
void frm_rpt_libro_caja_bancos::mostrar() {
    auto& msg = zv::mensajes();
    txtsaldo->set_valor(zv::Decimal(0));
    grdlibro->set_cursor(zv::Cursor());
    if (cmbtipo->value().isEmpty()) {
        msg.aviso(S("Seleccione Tipo de Cuenta"));
        return;
    }
    if (cmbfondo->value().isEmpty()) {
        msg.aviso(S("Seleccione Fondo de Operaciones"));
        return;
    }
    if (cmbcuenta->value().isEmpty()) {
        msg.aviso(S("Seleccione Cuenta Contable"));
        return;
    }
    if (cmbtipo->value() == QLatin1String("B")) {
        msg.aviso(S("En Desarrollo"));
        return;
    }
    const auto m = datos::Contabilidad().libro_caja_bancos(cmbcuenta->value().trimmed(), cmbfondo->value().trimmed());
    if (!m) return;
    nota(S("Procesando Caja"));
    zv::Decimal anterior;
    zv::Cursor r = libro_caja_fondo(*m, cmbperiodo->value(), &anterior);
    txtsaldo->set_valor(anterior);
    // The copy for printing has to be taken before r is moved into the grid below.
    impreso_ = r;
    mostrado_ = true;
    grdlibro->set_cursor(std::move(r));
    grdlibro->set_encabezados({S("Asiento"), S("Fecha"), S("Doc. Emitido"), S("Serie - Numero"), S("Id. Cta Asociada"),
                               S("Desc. Cuenta Asociada"), S("Debe"), S("Haber"), S("Saldo")});
    // Nine columns have headings; id_cuenta and desc_cuenta are hidden in the grid but reach the
    // report through impreso_.
    for (int i = 0; i < grdlibro->modelo().columnCount(); ++i) grdlibro->setColumnHidden(i, i >= 9);
    nota(S("Información Cargada"));
}

// Does nothing until a book has been shown once, as impreso_ holds no result before that.
void frm_rpt_libro_caja_bancos::imprimir() {
    if (!mostrado_) return;
    imprimir_reporte(QStringLiteral("rptCjaBco"), impreso_, {});
}

}  // namespace books
