/*
 * Builds the pieces that the voucher screens share: named input boxes, the item and summary grids,
 * and the lists of document types, series and funds. Item rows from any source are copied into one
 * fixed column layout, ticks are changed on that copy inside the grid, and the ticked rows are
 * then read back as items. The series functions work on a cursor that the caller passes in, so
 * choosing a type or a series causes no new query here. Where a listing, the parameters or the
 * user are absent, the result is an empty list or value.
 */
#include "comprobantes_comun.h"

#include "accounting/contabilidad.h"
#include "cashdesk/ctrs_cajas.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/modelo_cursor.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace parking::comprobantes {

// The order is a contract: mostrar_items appends its values by position and then addresses columns
// 0, 5, 6 and 7 by number.
const QStringList kItems = {"sel", "fecha", "id_plantilla", "placa", "tipo_vehiculo", "importe", "id_regitro", "tvehc"};
// Positional as well: mostrar_resumen formats column 2 and hides column 3.
const QStringList kResumen = {"cantd", "tipo_vehiculo", "monto", "tvehc"};

void aviso(const QString& t) { zv::mensajes().aviso(t); }

ui::cntfecha* fecha(QWidget* padre, const char* nombre) {
    auto* f = new ui::cntfecha(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    return f;
}
ui::cmb* lista(QWidget* padre, const char* nombre) {
    auto* c = new ui::cmb(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}
ui::txt* lectura(QWidget* padre, const char* nombre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setReadOnly(true);
    // A read-only box can still take the focus, so this makes Tab and the mouse pass it by.
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}
ui::txtnumdec* importe(QWidget* padre, const char* nombre) {
    auto* t = new ui::txtnumdec(6, 2, padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

zv::Cursor tabla(const QString& nombre, const QStringList& columnas) {
    std::vector<zv::Columna> c;
    // Only sel, importe and monto become numeric. Every other column is text, cantd included,
    // which is why mostrar_resumen hands the count over as a string.
    for (const QString& n : columnas)
        c.push_back({n, n == u"sel" || n == u"importe" || n == u"monto" ? zv::TipoColumna::Numero : zv::TipoColumna::Texto});
    return zv::Cursor(nombre, c);
}

void mostrar_items(ui::grddatos* g, const zv::Cursor& filas, const char* tipo, const QStringList& encabezados) {
    zv::Cursor c = tabla(QStringLiteral("qListado"), kItems);
    // Any tick other than 1 is stored as 0. The column named by `tipo` lands under tvehc, so code
    // reading the grid's cursor afterwards must ask for tvehc.
    for (int f = 0; f < filas.num_filas(); ++f)
        c.agregar_fila({zv::Valor(entero(filas, f, "sel") == 1 ? 1 : 0), filas.valor(f, QStringLiteral("fecha")),
                        zv::Valor(texto(filas, f, "id_plantilla")), zv::Valor(texto(filas, f, "placa")),
                        zv::Valor(texto(filas, f, "tipo_vehiculo")), zv::Valor(filas.valor(f, QStringLiteral("importe")).numero()),
                        zv::Valor(texto(filas, f, "id_regitro")), zv::Valor(texto(filas, f, tipo))});
    g->set_cursor(std::move(c));
    g->set_encabezados(QStringList{QString()} + encabezados);
    g->modelo().set_columna_check(0);
    g->modelo().set_decimales(5, 2);
    // id_regitro and tvehc are hidden but stay in the cursor, where marcados can still read them.
    g->setColumnHidden(6, true);
    g->setColumnHidden(7, true);
}

void alternar(ui::grddatos* g, int fila) {
    if (fila < 0 || fila >= g->cursor().num_filas()) return;
    // The change is made on the grid's own cursor; the rows once given to mostrar_items keep their
    // old ticks.
    g->modelo().modificar([fila](zv::Cursor& c) {
        c.set_valor(fila, QStringLiteral("sel"), zv::Valor(entero(c, fila, "sel") == 1 ? 0 : 1));
    });
    g->set_fila_actual(fila);
}

std::vector<ItemCochera> marcados(const zv::Cursor& c, const char* tipo) {
    std::vector<ItemCochera> r;
    for (int f = 0; f < c.num_filas(); ++f)
        if (entero(c, f, "sel") == 1)
            r.push_back({texto(c, f, "id_regitro"), texto(c, f, tipo), texto(c, f, "tipo_vehiculo"),
                         c.valor(f, QStringLiteral("importe")).numero()});
    return r;
}

void mostrar_resumen(ui::grddatos* g, const std::vector<ResumenCochera>& r, bool tres_cifras, const QStringList& encabezados) {
    zv::Cursor c = tabla(QStringLiteral("qResumen"), kResumen);
    // Three digits is a minimum width: 7 becomes "007", while 1234 is shown whole.
    for (const ResumenCochera& x : r)
        c.agregar_fila({zv::Valor(tres_cifras ? QStringLiteral("%1").arg(x.cantd, 3, 10, QChar(u'0')) : QString::number(x.cantd)),
                        zv::Valor(x.tipo_vehiculo), zv::Valor(x.monto), zv::Valor(x.tvehc)});
    g->set_cursor(std::move(c));
    g->set_encabezados(encabezados);
    g->modelo().set_decimales(2, 2);
    g->setColumnHidden(3, true);
}

void llenar_documentos(ui::cmb* c, const std::function<bool(const zv::Cursor&, int)>& admite) {
    c->limpiar();
    if (auto t = datos::Contabilidad().doctrib_listado()) {
        zv::Cursor tipos = t->filtrar(admite);
        tipos.ordenar({{QStringLiteral("descripcion")}});
        for (int f = 0; f < tipos.num_filas(); ++f) c->agregar(texto(tipos, f, "descripcion"), texto(tipos, f, "id_doctrib"));
    }
    // Qt selects the first entry added to an empty combo, so the choice is cleared after filling.
    c->setCurrentIndex(-1);
}

zv::Cursor series() {
    const auto s = datos::Contabilidad().seriedoc_listado();
    // A failed listing becomes a cursor without rows, for which ofrecer_series offers nothing.
    return s ? *s : zv::Cursor(QStringLiteral("qSeries"));
}

void ofrecer_series(const QString& id_doctrib, const zv::Cursor& series, ui::cmb* lista, ui::txt* numero, bool activas) {
    lista->limpiar();
    lista->setEnabled(true);
    numero->clear();
    int n = 0;
    // An empty type is ruled out explicitly, otherwise it would match series whose id_documento is
    // blank.
    for (int f = 0; f < series.num_filas(); ++f)
        if (!id_doctrib.isEmpty() && texto(series, f, "id_documento") == id_doctrib && (!activas || entero(series, f, "activo") == 1)) {
            lista->agregar(texto(series, f, "serie"), texto(series, f, "id_serie"));
            ++n;
        }
    // The selection is cleared first so that a choice is made only when n is exactly 1; with none
    // or several the list stays open.
    lista->setCurrentIndex(-1);
    if (n == 1) {
        lista->setCurrentIndex(0);
        lista->setEnabled(false);
    }
}

QString numero_siguiente(const zv::Cursor& series, const QString& id_serie) {
    // No series, or one not found, gives an empty text. A correlativo of 41 gives "00000042".
    const int f = id_serie.isEmpty() ? -1 : series.localizar(QStringLiteral("id_serie"), zv::Valor(id_serie));
    return f < 0 ? QString() : QStringLiteral("%1").arg(entero(series, f, "correlativo") + 1, 8, 10, QChar(u'0'));
}

void llenar_fondos(cashdesk::cmbfondosop* c) {
    c->cargar_datos();
    if (c->count() == 1) c->setCurrentIndex(0);
}

QString parametro(const char* codigo) {
    const auto& p = zv::ctx().oparametros;
    // An absent parameter object and a blank value both come back as empty text, so callers cannot
    // tell them apart.
    return p ? p->texto(QString::fromLatin1(codigo)).trimmed() : QString();
}

zv::Decimal tasa_igv() {
    const auto& p = zv::ctx().oparametros;
    // Without parameters the rate is a default Decimal, not an error.
    return p ? p->numero(QStringLiteral("set05")) : zv::Decimal();
}

QString usuario() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto() : QString();
}

}  // namespace parking::comprobantes
