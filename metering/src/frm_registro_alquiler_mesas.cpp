/*
 * Lists the table rentals of the stalls for one period and lets the user register or change one of
 * them. A double click packs the chosen row into a SolicitudAlquiler, which travels to the modal
 * form as positional arguments. That form works out the amount from days, tables and unit value,
 * saves it and answers S, or X when nothing was saved. On an answer other than X the list is read
 * again for the period it shows and goes back to the same stall.
 */
#include "metering/frm_registro_alquiler_mesas.h"

#include "formulario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "metering/lectura.h"
#include "metering/operaciones.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace metering {

using zv::Decimal;
using zv::Valor;

namespace {
// An id of ten zeros counts as no rental record yet: init picks the title for a new rental by it,
// and registrar sends an empty id in its place.
const QString kSinRegistro = QStringLiteral("0000000000");

// Falls back to 2 when the parameters or set01 are missing, and clamps to 0..6: 9 gives 6 and -1
// gives 0. The clamp comes before the cast to int, which could cut a large value.
int decimales_set01() {
    const auto& p = zv::ctx().oparametros;
    const long long d = p && p->existe(QStringLiteral("set01")) ? p->numero(QStringLiteral("set01")).a_entero() : 2;
    return static_cast<int>(qBound(0LL, d, 6LL));
}

Valor fecha_o_vacia(const QDate& f) { return f.isValid() ? Valor(f) : Valor(QDate(1900, 1, 1)); }
// fecha_o_vacia sends a missing date as 1900-01-01 and this turns it back into a null QDate. The
// cut is by year, so 1901-01-01 is the earliest date kept.
QDate fecha_de(const Valor& v) {
    const QDate f = v.es_fecha() ? v.fecha() : QDate();
    return f.isValid() && f.year() > 1900 ? f : QDate();
}
}  // namespace

// The order is a contract with desde_argumentos, which reads by position from 0 (desc_puesto) to
// 10 (id_periodo). Add a new field at the end of both, or the later positions shift.
ui::Argumentos SolicitudAlquiler::argumentos() const {
    return {desc_puesto, responsable, num_mesas, num_dia, monto, id_puesto, id_registro, recibo, fecha_o_vacia(desde),
            fecha_o_vacia(hasta), id_periodo};
}

SolicitudAlquiler SolicitudAlquiler::desde_argumentos(const ui::Argumentos& a) {
    auto at = [&](size_t i) { return i < a.size() ? a[i] : Valor(); };
    SolicitudAlquiler s;
    s.desc_puesto = at(0).texto().trimmed();
    s.responsable = at(1).texto().trimmed();
    s.num_mesas = static_cast<int>(at(2).entero());
    s.num_dia = static_cast<int>(at(3).entero());
    s.monto = at(4).numero();
    s.id_puesto = at(5).texto().trimmed();
    s.id_registro = at(6).texto().trimmed();
    s.recibo = at(7).numero();
    s.desde = fecha_de(at(8));
    s.hasta = fecha_de(at(9));
    s.id_periodo = at(10).texto().trimmed();
    return s;
}

// Takes yyyyMM text and pulls the day into that month: 202402 with 31 gives 2024-02-29, and with 0
// gives 2024-02-01. Text without a valid year and month gives a null date, which leer treats as
// nothing to list.
QDate primer_dia_listado(const QString& id_periodo, int dia_parametro) {
    const QDate primero(id_periodo.left(4).toInt(), id_periodo.mid(4, 2).toInt(), 1);
    if (!primero.isValid()) return QDate();
    return primero.addDays(qBound(1, dia_parametro, primero.daysInMonth()) - 1);
}

// ---------------------------------------------------------------- frm_registro_alquiler_mesas

frm_registro_alquiler_mesas::frm_registro_alquiler_mesas(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Alquiler de Mesas en Puesto"));
    setModal(false);
    cntperiodo1 = new members::cntperiodo(this);
    cntperiodo1->setObjectName(QStringLiteral("cntperiodo1"));
    btncargar = new ui::btn(QStringLiteral("&Cargar Listado"), this);
    btncargar->setObjectName(QStringLiteral("btncargar"));
    grdalquileres = new ui::grddatos(this);
    grdalquileres->setObjectName(QStringLiteral("grdalquileres"));
    connect(btncargar, &QPushButton::clicked, this, &frm_registro_alquiler_mesas::cargar_listado);
    connect(grdalquileres, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { abrir_alquiler(i.row()); });
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), this));
    arriba->addWidget(cntperiodo1);
    arriba->addWidget(btncargar);
    arriba->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdalquileres, 1);
    resize(760, 480);
}

bool frm_registro_alquiler_mesas::init(const ui::Argumentos&) {
    cargar_listado();
    return true;
}

void frm_registro_alquiler_mesas::cargar_listado() { leer(cntperiodo1->id_periodo); }

// Clears the grid first, so an early return leaves it empty instead of showing another period's
// rows. periodo_lista_ then keeps its old value, but with no rows abrir_alquiler stops at its row
// check.
void frm_registro_alquiler_mesas::leer(const QString& id_periodo) {
    grdalquileres->set_cursor(zv::Cursor());
    const auto& p = zv::ctx().oparametros;
    const int dia = p ? static_cast<int>(p->numero(QStringLiteral("set04")).a_entero()) : 1;
    const QDate desde = primer_dia_listado(id_periodo, dia);
    // The list opens on the day given by set04: with 15, period 202503 stays empty until the
    // station's date reaches 2025-03-15.
    if (!desde.isValid() || zv::ahora_estacion().date() < desde) return;
    const datos::Operaciones o;
    auto cur = o.lista_registro_alquiler_mesas(id_periodo);
    if (!cur) return;
    cur->ordenar({{QStringLiteral("desc_puesto")}});
    const QStringList vistas = {QStringLiteral("desc_puesto"), QStringLiteral("responsable"), QStringLiteral("nummesas"),
                                QStringLiteral("numdia"), QStringLiteral("monto")};
    // The list keeps every column (the request is built from the row); five of them show.
    grdalquileres->set_cursor(std::move(*cur));
    const zv::Cursor& c = grdalquileres->cursor();
    QStringList encabezados;
    static const QStringList titulos = {QStringLiteral("Descripción Puesto"), QStringLiteral("Responsable"),
                                        QStringLiteral("Mesas"), QStringLiteral("Días"), QStringLiteral("Calculo")};
    // vistas and titulos run in parallel, so a column's index in the first picks its title in the
    // second, and -1 hides the column. Index 4 is monto, so reordering the lists means changing
    // that number too.
    for (int col = 0; col < c.num_columnas(); ++col) {
        const int i = vistas.indexOf(c.columna(col).nombre.toLower());
        encabezados << (i >= 0 ? titulos[i] : c.columna(col).nombre);
        grdalquileres->setColumnHidden(col, i < 0);
        if (i == 4) grdalquileres->modelo().set_decimales(col, decimales_set01());
    }
    grdalquileres->set_encabezados(encabezados);
    // Set once the rows are in the grid, so it names the period of the rows on show even if the
    // chooser has since moved on.
    periodo_lista_ = id_periodo;
}

void frm_registro_alquiler_mesas::abrir_alquiler(int fila) {
    const zv::Cursor& c = grdalquileres->cursor();
    if (fila < 0 || fila >= c.num_filas()) return;
    auto v = [&](const char* col) { return c.valor(fila, QString::fromLatin1(col)); };
    SolicitudAlquiler s;
    s.desc_puesto = v("desc_puesto").texto().trimmed();
    s.responsable = v("responsable").texto().trimmed();
    s.num_mesas = static_cast<int>(v("nummesas").entero());
    s.num_dia = static_cast<int>(v("numdia").entero());
    s.monto = v("monto").numero();
    s.id_puesto = v("id_puesto").texto().trimmed();
    s.id_registro = v("id_registro").texto().trimmed();
    s.recibo = v("recibo").numero();
    s.desde = fecha_de(v("desde"));
    s.hasta = fecha_de(v("hasta"));
    s.id_periodo = periodo_lista_;
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_registro_alqmesas"), s.argumentos(), this);
    if (ui::es_x(r)) return;
    leer(periodo_lista_);
    // The reread may put the stall on another row, so it is found again by id_puesto instead of
    // reusing fila.
    grdalquileres->set_fila_actual(grdalquileres->cursor().localizar(QStringLiteral("id_puesto"), Valor(s.id_puesto)));
}

// ---------------------------------------------------------------- frm_registro_alqmesas

frm_registro_alqmesas::frm_registro_alqmesas(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    // Read before txtmonto is built, since that box and the rounding in calcular both use it.
    decimales_ = decimales_set01();
    txtperiodo = new ui::txt(this);
    solo_lectura(txtperiodo, "txtperiodo");
    txtpuesto = new ui::txt(this);
    solo_lectura(txtpuesto, "txtpuesto");
    txtresponsable = new ui::txt(this);
    solo_lectura(txtresponsable, "txtresponsable");
    txtconcepto = new ui::txt(this);
    solo_lectura(txtconcepto, "txtconcepto");
    txtvalor_unitario = new ui::txtnumdec(4, this);
    solo_lectura(txtvalor_unitario, "txtvalor_unitario");
    txtnum_mesas = new ui::txtnumdec(0, this);
    txtnum_mesas->setObjectName(QStringLiteral("txtnum_mesas"));
    txtdias = new ui::txtnumdec(0, this);
    txtdias->setObjectName(QStringLiteral("txtdias"));
    txtmonto = new ui::txtnumdec(decimales_, this);
    solo_lectura(txtmonto, "txtmonto");
    btnregistrar = new ui::btn(QStringLiteral("&Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(txtnum_mesas, &ui::txt::perdio_foco, this, &frm_registro_alqmesas::calcular);
    connect(txtdias, &ui::txt::perdio_foco, this, &frm_registro_alqmesas::calcular);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_registro_alqmesas::registrar);

    Formulario(this)
        .fila(QStringLiteral("Periodo"), txtperiodo)
        .fila(QStringLiteral("Puesto"), txtpuesto)
        .fila(QStringLiteral("Responsable"), txtresponsable)
        .fila(QStringLiteral("Concepto"), txtconcepto)
        .fila(QStringLiteral("Valor Unitario"), txtvalor_unitario)
        .fila(QStringLiteral("Num. Mesas"), txtnum_mesas)
        .fila(QStringLiteral("Días"), txtdias)
        .fila(QStringLiteral("Monto a Facturar"), txtmonto)
        .terminar(btnregistrar);
    resize(460, 320);
}

bool frm_registro_alqmesas::init(const ui::Argumentos& args) {
    // X is set before anything can fail, so closing the form without a save tells the list that
    // nothing changed; registrar replaces it.
    retorno = Valor(QStringLiteral("X"));
    sol_ = SolicitudAlquiler::desde_argumentos(args);
    if (sol_.id_puesto.isEmpty() || sol_.id_periodo.isEmpty()) return false;
    setWindowTitle(sol_.id_registro == kSinRegistro || sol_.id_registro.isEmpty()
                       ? QStringLiteral("Registro de Alquiler de Mesa")
                       : QStringLiteral("Modificación de Registro de Alquiler de Mesa"));
    auto& c = zv::ctx();
    txtperiodo->setText(c.osistema->obtener_nombre_periodo(sol_.id_periodo).value_or(QString()));
    txtpuesto->setText(sol_.desc_puesto);
    txtresponsable->setText(sol_.responsable);
    const QString concepto = c.oparametros ? c.oparametros->texto(QStringLiteral("cja14")) : QString();
    const datos::Caja caja;
    if (const auto cur = caja.concepto_obtener_x_id(concepto); cur && !cur->vacio())
        txtconcepto->setText(cur->valor(0, QStringLiteral("desc_larga")).texto().trimmed());
    txtvalor_unitario->set_valor(c.osistema->obtener_valor_actual_concepto(concepto));
    txtnum_mesas->set_valor(Decimal(sol_.num_mesas));
    txtdias->set_valor(Decimal(sol_.num_dia));
    // The amount starts at 0, not at the sol_.monto received, and registrar refuses 0, so calcular
    // has to run before a save can go ahead.
    txtmonto->set_valor(Decimal());
    // A receipt number above 0 locks the rental: it is shown, with its inputs and button off.
    const bool libre = sol_.recibo <= Decimal();
    txtnum_mesas->setEnabled(libre);
    txtdias->setEnabled(libre);
    btnregistrar->setEnabled(libre);
    return true;
}

// The product is rounded once, at the end, to the set01 decimals: 7 days, 1 table and a unit value
// of 1.2345 make 8.6415, shown as 8.64 with 2 decimals.
void frm_registro_alqmesas::calcular() {
    txtmonto->set_valor((txtdias->valor() * txtnum_mesas->valor() * txtvalor_unitario->valor()).redondear(decimales_));
}

void frm_registro_alqmesas::registrar() {
    if (sol_.recibo > Decimal()) return;
    const Decimal monto = txtmonto->valor();
    if (monto.es_cero()) return;
    Alquiler a;
    a.id_registro = sol_.id_registro == kSinRegistro ? QString() : sol_.id_registro;
    a.id_puesto = sol_.id_puesto;
    a.id_periodo = sol_.id_periodo;
    a.mesas = static_cast<int>(txtnum_mesas->valor().a_entero());
    a.dias = static_cast<int>(txtdias->valor().a_entero());
    // The start date is the station's date at the time of saving, not the sol_.desde that came
    // with the request.
    a.desde = zv::ahora_estacion().date();
    a.monto = monto;
    Variante v;
    v.carga_guardado = false;
    // A failed save leaves the form open with the typed values, and X remains its answer.
    if (grabar_alquiler(a, v).resultado <= 0) return;
    retorno = Valor(QStringLiteral("S"));
    cerrar();
}

}  // namespace metering
