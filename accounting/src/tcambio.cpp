/*
 * Stores a day's buying and selling exchange rates from a lookup service, and shows the stored
 * ones by period. The one-argument act_tcambio() gets a client from lookup() and hands it to the
 * other overload, which asks the service only for a day without a row and inserts only when both
 * rates are positive. The form reads the list once: init() keeps it in tasas_ and
 * mostrar_periodo() filters that copy, so changing period needs no new read.
 */
#include "accounting/tcambio.h"

#include <QHBoxLayout>

#include "accounting/contabilidad.h"
#include "zentavo/contexto.h"
#include "zentavo/decimal.h"

namespace accounting {

using datos::Contabilidad;

namespace {

// Gives an empty string when the context holds no user, so a rate can still be recorded then.
QString usuario() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// A rate as the lookup wrote it, or empty when it is missing or not a positive number.
QString tasa(const zv::Registro& r, const QString& clave) {
    const QString t = r.get(clave).texto().trimmed();
    // The number is parsed only to test it; the text is returned as received, so no digit is lost
    // to rounding. "3.742" comes back unchanged, while "0" gives an empty string.
    const auto v = zv::Decimal::desde_texto(t);
    return v && *v > zv::Decimal() ? t : QString();
}

}  // namespace

// Takes the client by reference so that a run over several days can share one. Calling it again
// for a day already stored makes no lookup.
void act_tcambio(const QDate& fecha, datos::Apis& apis) {
    if (!fecha.isValid()) return;
    // The row's key is the date as eight digits: 5 March 2025 gives "20250305".
    const QString id = fecha.toString(QStringLiteral("yyyyMMdd"));
    const Contabilidad ctb;
    const auto existe = ctb.tc_obtener_x_id(id);
    // A failed read was reported; the lookup is asked only for a day known to have no row.
    if (!existe || existe->num_filas() > 0) return;
    const auto r = apis.ejecutar_consulta_tcambio(fecha);
    if (!r) return;
    const QString compra = tasa(*r, QStringLiteral("PRECIOCOMPRA"));
    const QString venta = tasa(*r, QStringLiteral("PRECIOVENTA"));
    // Both rates or nothing: half a row would make the day count as stored, and the missing rate
    // would not be asked for again.
    if (compra.isEmpty() || venta.isEmpty()) return;
    zv::Registro reg(QStringLiteral("ctb_tcambio"));
    reg.set(QStringLiteral("idfecha"), id);
    reg.set(QStringLiteral("fecha"), fecha);
    reg.set(QStringLiteral("compra"), compra);
    reg.set(QStringLiteral("venta"), venta);
    reg.set(QStringLiteral("user_registra"), usuario());
    ctb.tc_insertar(reg);  // the server keeps a row another workstation stored meanwhile
}

namespace {

// The rate lookup needs no identity token; an installation without its address gets no rates
// and no message at every start.
std::optional<datos::Apis> lookup() {
    const auto ajustes = datos::AjustesApis::de_instalacion();
    if (!http::direccion_permitida(ajustes.base_tcambio)) return std::nullopt;
    return datos::Apis(ajustes, QString());
}

}  // namespace

void act_tcambio(const QDate& fecha) {
    if (auto apis = lookup()) act_tcambio(fecha, *apis);
}

// Goes through 1 to 31 January 2025, both included, with one client. Days that already have a row
// are passed over, so it can be run again after an interruption.
void tcambio2024() {
    auto apis = lookup();
    if (!apis) return;
    for (QDate d(2025, 1, 1); d <= QDate(2025, 1, 31); d = d.addDays(1)) act_tcambio(d, *apis);
}

frm_tcambio::frm_tcambio(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Tipo de Cambio"));
    grdperiodos = new ui::grddatos(this);
    grdperiodos->setObjectName(QStringLiteral("grdperiodos"));
    grddias = new ui::grddatos(this);
    grddias->setObjectName(QStringLiteral("grddias"));
    connect(grdperiodos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { mostrar_periodo(i.row()); });
    auto* h = new QHBoxLayout(this);
    h->addWidget(grdperiodos, 1);
    h->addWidget(grddias, 3);
    resize(720, 420);
}

// The form opens even when the list cannot be read; both grids are then empty.
bool frm_tcambio::init(const ui::Argumentos&) {
    zv::Cursor periodos(zv::generar_nombre_cursor(), {{QStringLiteral("nomperiodo")}, {QStringLiteral("id_periodo")}});
    if (auto cur = Contabilidad().lista_tcambio()) {
        tasas_ = std::move(*cur);
        // The list comes latest day first, so periods appear newest first.
        QString ultimo;
        for (int i = 0; i < tasas_.num_filas(); ++i) {
            const QString p = tasas_.valor(i, QStringLiteral("id_periodo")).texto().trimmed();
            // Only the previous period is compared, which is enough because equal periods come
            // together: 202502, 202502, 202501 gives two rows.
            if (p == ultimo) continue;
            ultimo = p;
            periodos.agregar_fila({tasas_.valor(i, QStringLiteral("nomperiodo")).texto().trimmed(), p});
        }
    }
    grdperiodos->set_cursor(std::move(periodos));
    grdperiodos->set_encabezados({QStringLiteral("Periodo")});
    grdperiodos->set_anchos({160, 0});
    // Called directly because the grid's signal fires on a mouse click, not when the row is set by
    // code. With no periods, row 0 is out of range and the days grid is simply set up empty.
    mostrar_periodo(0);
    if (grdperiodos->cursor().num_filas() > 0) grdperiodos->set_fila_actual(0);
    return true;
}

// Rebuilds the days grid from tasas_ for the period in the given row. A row outside the list gives
// an empty grid with its headings.
void frm_tcambio::mostrar_periodo(int fila) {
    zv::Cursor dias(zv::generar_nombre_cursor(),
                    {{QStringLiteral("fecha"), zv::TipoColumna::Fecha}, {QStringLiteral("compra"), zv::TipoColumna::Numero},
                     {QStringLiteral("venta"), zv::TipoColumna::Numero}, {QStringLiteral("registrado")}});
    const auto& periodos = grdperiodos->cursor();
    if (fila >= 0 && fila < periodos.num_filas()) {
        const QString p = periodos.valor(fila, 1).texto();
        for (int i = 0; i < tasas_.num_filas(); ++i) {
            // Only this side is trimmed, because init() already trimmed the period it put in the
            // other grid.
            if (tasas_.valor(i, QStringLiteral("id_periodo")).texto().trimmed() != p) continue;
            dias.agregar_fila({tasas_.valor(i, QStringLiteral("fecha")), tasas_.valor(i, QStringLiteral("compra")),
                               tasas_.valor(i, QStringLiteral("venta")),
                               tasas_.valor(i, QStringLiteral("registrado")).texto().trimmed()});
        }
    }
    grddias->set_cursor(std::move(dias));
    // The rates as stored, to four decimals (3.7425 is not 3.74).
    grddias->modelo().set_decimales(1, 4);
    grddias->modelo().set_decimales(2, 4);
    grddias->set_encabezados(
        {QStringLiteral("Fecha"), QStringLiteral("Compra"), QStringLiteral("Venta"), QStringLiteral("Registrado por")});
}

}  // namespace accounting
