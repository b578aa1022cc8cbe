/*
 * Turns a month's charges and cash movements into accounting entry lines, shows them summed by
 * account, and hands them to escribir_asientos. In each posting screen a read step first clears
 * the form, fetches rows through Contabilidad, splits off what has no account or rule, and keeps
 * the result in members stamped with the period, plus the type where the user chooses one. The
 * posting step writes that kept result and refuses to run when the stamp is empty or no longer
 * matches the choosers, so what is written is what was previewed. Double-clicking a row opens a
 * configuration screen, and the read step runs again when that screen returns a result. The last
 * form posts nothing: it exports the provisions of a range of periods to an Excel workbook.
 */
#include "accounting/frm_contabilizacion_antigua.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QSpinBox>
#include <QVBoxLayout>
#include <map>
#include <optional>

#include "accounting/contabilidad.h"
#include "accounting/contabilizacion.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace accounting {

using datos::Contabilidad;
using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

namespace {

// Marker found in id_cuenta when a row's concept has no account linked. Rows carrying it are shown
// to the user but are kept out of the lines to write.
const QString kSinCuenta = QStringLiteral("XXXXXXXXXXXX");
// Stands in for the marker in the frm_procesar_base preview. As text, zeros sort ahead of other
// digit codes where the X marker would sort after them, so the unlinked rows come first in the
// grid.
const QString kCeros = QStringLiteral("000000000000");

// Trimmed, so blanks around a stored code cannot break the equality tests and hash lookups made
// with it.
QString texto(const zv::Cursor& c, int fila, const QString& columna) {
    return c.valor(fila, columna).texto().trimmed();
}

// Does nothing when the context has no notifier, so callers need not check. They pass an empty
// text once a step ends, to take its progress message away.
void aviso(const QString& t, int segundos = 0) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t, segundos);
}

// Reads year and month from a yyyymm text: "202403" gives 1 March 2024. A text without month
// digits gives an invalid date, so callers check for an empty period first.
QDate primer_dia(const QString& periodo) {
    return QDate(periodo.left(4).toInt(), periodo.mid(4, 2).toInt(), 1);
}

// The month as a yyyymm number, 202403 for March 2024, so that periods compare as plain integers
// across a change of year.
long long periodo_actual() {
    const QDate hoy = zv::ahora_estacion().date();
    return hoy.year() * 100LL + hoy.month();
}

// A total of zero counts as finished and gives 100.00, which also avoids dividing by zero. 1 of 3
// gives 33.33.
QString porcentaje(int hecho, int total) {
    return QString::number(total > 0 ? 100.0 * hecho / total : 100.0, 'f', 2);
}

// A grid of account (or concept), description, debit and credit, with hidden columns after them.
zv::Cursor cursor_montos(const QString& nombre, const QString& primera) {
    // The order of these four columns is relied on elsewhere: rows are appended by position, debe
    // and haber are read as columns 2 and 3, and mostrar hides from column 4 on. Only the name of
    // the key column varies.
    return zv::Cursor(nombre, {{primera, TipoColumna::Texto, 12},
                               {QStringLiteral("descripcion"), TipoColumna::Texto, 190},
                               {QStringLiteral("debe"), TipoColumna::Numero, 12, 2},
                               {QStringLiteral("haber"), TipoColumna::Numero, 12, 2}});
}

// The cursor set here is an empty placeholder with the right shape; each form calls its vaciar
// later in the constructor, which puts in one with the real key name.
ui::grddatos* grilla(const QString& nombre, const QStringList& encabezados, QWidget* padre) {
    auto* g = new ui::grddatos(padre);
    g->setObjectName(nombre);
    g->set_cursor(cursor_montos(nombre, QStringLiteral("id")));
    g->set_encabezados(encabezados);
    g->set_anchos({110, 340, 110, 110});
    return g;
}

// The column count is taken first because the cursor is moved into the grid on the next line.
// Columns from 4 on are hidden, not dropped, so a handler can still read them through the grid's
// cursor.
void mostrar(ui::grddatos* g, zv::Cursor c) {
    const int columnas = c.num_columnas();
    g->set_cursor(std::move(c));
    for (int i = 4; i < columnas; ++i) g->setColumnHidden(i, true);
}

// Sums of a cursor's debe and haber by the key columns, in key order.
zv::Cursor sumar_por(const zv::Cursor& filas, const QString& nombre, const QString& clave, const QString& descripcion) {
    // Works on a sorted copy, so the caller's rows keep their order. The description is part of
    // the grouping key: two rows of one account with debits 5 and 7 become a single row of 12, but
    // the same account under two descriptions stays as two rows.
    zv::Cursor ordenadas = filas;
    ordenadas.ordenar({{clave}, {descripcion}});
    zv::Cursor s = ordenadas.agrupar({clave, descripcion}, {QStringLiteral("debe"), QStringLiteral("haber")});
    // The groups are poured into a cursor of the standard shape, so that the grid gets the same
    // column types and decimals whatever the grouping returns.
    zv::Cursor r = cursor_montos(nombre, clave);
    for (int i = 0; i < s.num_filas(); ++i) r.agregar_fila(s.fila(i));
    return r;
}

// The chart's descriptions by code; with solo_detalle only those of detail accounts.
QHash<QString, QString> descripciones(const zv::Cursor& plan, bool solo_detalle) {
    // If a code comes twice in the plan, the later row wins. A code that is absent gives an empty
    // text through value(), so an unknown account shows with a blank description and is not
    // dropped.
    QHash<QString, QString> d;
    for (int i = 0; i < plan.num_filas(); ++i) {
        if (solo_detalle && texto(plan, i, QStringLiteral("tipo")) != QLatin1String("D")) continue;
        d.insert(texto(plan, i, QStringLiteral("id_cuenta")), texto(plan, i, QStringLiteral("descripcion")));
    }
    return d;
}

// A run of the write step, its progress shown; false after "No se puede contabilizar".
bool escribir(const CorridaAsientos& corrida, const std::vector<LineaAsiento>& lineas,
              const std::function<QString(int, int)>& progreso) {
    // The caller supplies the wording of the progress through progreso, which receives the lines
    // done and the total of this run.
    const ResultadoEscritura r = escribir_asientos(corrida, lineas, [&](int hechas, int total) {
        aviso(progreso(hechas, total));
    });
    // Cleared before the result is looked at, so the progress text does not stay on screen after a
    // failure. On false the callers return with their kept rows untouched, and the user can try
    // again.
    aviso(QString());
    if (!r.ok()) {
        zv::mensajes().aviso(QStringLiteral("No se puede contabilizar"));
        return false;
    }
    return true;
}

// The period chooser's month or year changed.
void al_cambiar_periodo(members::cntctbperiodo* c, QObject* receptor, const std::function<void()>& f) {
    // The chooser is refreshed before f runs, because f may read id_periodo. The lambda holds its
    // own copy of f, so the caller may pass a temporary, and receptor as context ends the
    // connection when that object is destroyed.
    QObject::connect(c->CmbPeriodo, &ui::cmb::click, receptor, [c, f] {
        c->actualizar();
        f();
    });
    QObject::connect(c->SpnAnio, &QSpinBox::valueChanged, receptor, [c, f] {
        c->actualizar();
        f();
    });
}

// The empty month decides, not id_periodo: with no month chosen the result is empty, which callers
// take as no period selected. The refresh makes the answer current even if no change signal came
// before.
QString periodo_de(members::cntctbperiodo* c) {
    c->actualizar();
    return c->CmbPeriodo->value().isEmpty() ? QString() : c->id_periodo;
}

// The amount split of a concept: total, base without tax and tax, rounded half away from zero.
struct Partes {
    // When partir splits a taxed amount, base plus impuesto equals total exactly; for an untaxed
    // one base equals total and impuesto keeps its default.
    Decimal total, base, impuesto;
};
Partes partir(const Decimal& monto, bool afecto, const Decimal& igv) {
    Partes p;
    // Rounded before the split, so that base and tax are derived from the same two-decimal amount
    // that is posted as the total.
    p.total = monto.redondear(2);
    if (afecto) {
        // The amount already includes the tax, so the base is found by division. With a rate of
        // 18, 100.00 / 1.18 gives a base of 84.75, and the tax is the remainder, 15.25. Rounding
        // the tax on its own could leave the two parts a cent away from the total.
        p.base = (p.total / (Decimal(1) + igv / Decimal(100))).redondear(2);
        p.impuesto = p.total - p.base;
    } else {
        p.base = p.total;
    }
    return p;
}

// Copies a split made by desglose_linea into the same shape, with no rounding or rate applied
// here, so that the rule loop handles both sources alike.
Partes de_linea(const Desglose& d) { return {d.total, d.base, d.impuesto}; }

// Chooses the part a rule posts: "A" the base, "I" the tax, and anything else, an empty text
// included, the total. The reference points into p, so p must outlive its use.
const Decimal& parte(const Partes& p, const QString& valor) {
    return valor == QLatin1String("A") ? p.base : valor == QLatin1String("I") ? p.impuesto : p.total;
}

}  // namespace

// ---------------------------------------------------------------- contabilizar_periodo

contabilizar_periodo::contabilizar_periodo(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Contabilización y Generación de Asientos"));
    auto* v = new QVBoxLayout(this);
    auto* arriba = new QGridLayout;
    cntperiodo = new members::cntctbperiodo(this);
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodo"), this), 0, 0);
    arriba->addWidget(cntperiodo, 0, 1);
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Contabilización"), this), 1, 0);
    arriba->addWidget(cmbtipo, 1, 1);
    arriba->setColumnStretch(1, 1);
    v->addLayout(arriba);
    v->addWidget(new ui::etiqueta(QStringLiteral("Resumen de Asientos"), this));
    grdresumen = grilla(QStringLiteral("grdresumen"), {QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción de Cuenta"),
                                                       QStringLiteral("Debe"), QStringLiteral("Haber")}, this);
    v->addWidget(grdresumen, 2);
    v->addWidget(new ui::etiqueta(QStringLiteral("Conceptos sin Configurar en Provisión"), this));
    grdnocontab = new ui::grddatos(this);
    grdnocontab->setObjectName(QStringLiteral("grdnocontab"));
    v->addWidget(grdnocontab, 1);
    btndetalle = new ui::btn(QStringLiteral("Detalle"), this);
    btndetalle->setObjectName(QStringLiteral("btndetalle"));
    btncontabilizar = new ui::btn(QStringLiteral("Contabilizar"), this);
    btncontabilizar->setObjectName(QStringLiteral("btncontabilizar"));
    auto* pie = new QHBoxLayout;
    pie->addWidget(btndetalle);
    pie->addStretch();
    pie->addWidget(btncontabilizar);
    v->addLayout(pie);
    // If the types cannot be read, the chooser stays empty; calcular then returns early for want
    // of a type.
    if (const auto tipos = Contabilidad().tipo_asientos_activos(QString())) {
        for (int i = 0; i < tipos->num_filas(); ++i)
            cmbtipo->agregar(texto(*tipos, i, QStringLiteral("descripcion")), texto(*tipos, i, QStringLiteral("id_tipo_asiento")));
    }
    // No type is selected at the start, and the signals are connected further down, so opening the
    // screen runs no calculation.
    cmbtipo->setCurrentIndex(-1);
    vaciar();
    connect(cmbtipo, &ui::cmb::click, this, &contabilizar_periodo::calcular);
    // A new period recalculates at once when a type is already chosen; otherwise the old figures
    // are cleared, as they belong to another month.
    al_cambiar_periodo(cntperiodo, this, [this] {
        if (!cmbtipo->value().isEmpty()) calcular();
        else vaciar();
    });
    connect(grdnocontab, &QAbstractItemView::doubleClicked, this, &contabilizar_periodo::configurar_concepto);
    connect(btndetalle, &QPushButton::clicked, this, &contabilizar_periodo::detalle);
    connect(btncontabilizar, &QPushButton::clicked, this, &contabilizar_periodo::contabilizar);
    resize(820, 600);
}

// Clearing the two listo_ stamps is what blocks posting: contabilizar does nothing until a
// calculation has run to its end and set them again.
void contabilizar_periodo::vaciar() {
    lineas_.clear();
    listo_periodo_.clear();
    listo_tipo_.clear();
    mostrar(grdresumen, cursor_montos(QStringLiteral("qResumen"), QStringLiteral("id_cuenta")));
    grdnocontab->set_cursor(zv::Cursor(QStringLiteral("qNoContab"), {{QStringLiteral("id_concepto"), TipoColumna::Texto, 4},
                                                                    {QStringLiteral("descripcion"), TipoColumna::Texto, 120},
                                                                    {QStringLiteral("monto"), TipoColumna::Numero, 12, 2}}));
    grdnocontab->set_encabezados({QStringLiteral("Id. Concepto"), QStringLiteral("Descripción del Concepto"),
                                  QStringLiteral("Monto")});
    grdnocontab->set_anchos({110, 450, 110});
}

// Clears first and publishes last, so any early return leaves an empty screen that cannot be
// posted. Ordinary rows are turned into lines in a first pass and discounts in a second; rows
// whose concept has no rule for the type are gathered apart with their amounts.
void contabilizar_periodo::calcular() {
    vaciar();
    const QString periodo = periodo_de(cntperiodo);
    const QString id_tipo = cmbtipo->value();
    if (periodo.isEmpty() || id_tipo.isEmpty()) return;
    const Contabilidad ctb;
    const auto plan = ctb.plcuentas_listado();
    if (!plan) return;
    const auto tipo = ctb.registro_a_objeto(QStringLiteral("ctb_tipo_asientos"), id_tipo);
    if (!tipo) return;
    // A type whose origen is "C" takes its rows from datos_asientos_x_periodo; any other value
    // takes them from datos_provisiones_x_periodo. The choice also settles how amounts are split
    // and dated below.
    const bool de_ordenes = tipo->get(QStringLiteral("origen")).texto().trimmed() != QLatin1String("C");
    const auto fuente = de_ordenes ? ctb.datos_provisiones_x_periodo(periodo) : ctb.datos_asientos_x_periodo(periodo);
    if (!fuente) return;
    const auto& par = procedimientos::parametros();
    // The tax rate as a percentage, since partir divides it by 100.
    const Decimal igv = par.numero(QStringLiteral("set05"));
    // The concept id that marks a row as a discount. When the parameter is empty no row is treated
    // as one.
    const QString dscto = par.texto(QStringLiteral("ctb01")).trimmed();
    const QDate inicio = primer_dia(periodo);

    // The concept records and each concept's rules of the type, read once per concept.
    struct Concepto {
        bool afecto = false;
        QString descripcion;
        struct Regla {
            // columna is the side the rule posts to, "D" for debit and otherwise credit; valor
            // picks the part of the amount, as parte reads it.
            QString cuenta, columna, valor;
        };
        std::vector<Regla> reglas;
    };
    QHash<QString, Concepto> conceptos;
    // Set when a catalogue or rule read fails. It stops both passes, and the calculation is then
    // abandoned whole, so a partial result cannot be posted.
    bool fallo = false;
    // Looks a concept up in the cache and reads it on first use, which spares two reads for each
    // further row of the same concept. The pointer is good only until the next call, because
    // inserting into a QHash can move its elements.
    auto concepto = [&](const QString& id) -> const Concepto* {
        if (auto it = conceptos.constFind(id); it != conceptos.constEnd()) return &*it;
        Concepto c;
        const auto reg = ctb.registro_a_objeto(QStringLiteral("cja_conceptos"), id);
        const auto reglas = ctb.configuracion_x_concepto(id);
        // A failed read returns before the insert, so nothing half-read enters the cache. This
        // differs from a concept that is simply absent, which is kept with no tax and no
        // description.
        if (!reg || !reglas) {
            fallo = true;
            return nullptr;
        }
        // A concept missing from the catalogue counts as untaxed.
        c.afecto = reg->valido() && reg->get(QStringLiteral("afecto_impuesto")).entero() == 1;
        c.descripcion = reg->valido() ? reg->get(QStringLiteral("desc_larga")).texto().trimmed() : QString();
        for (int r = 0; r < reglas->num_filas(); ++r) {
            // The configuration covers every entry type of the concept, so rules of other types
            // are skipped. The list may end up empty, and that sends the row to the grid of
            // unconfigured concepts.
            if (texto(*reglas, r, QStringLiteral("id_tipo_asiento")) != id_tipo) continue;
            c.reglas.push_back({texto(*reglas, r, QStringLiteral("id_cuenta")), texto(*reglas, r, QStringLiteral("columna")),
                                texto(*reglas, r, QStringLiteral("valor_asignar"))});
        }
        return &*conceptos.insert(id, std::move(c));
    };

    std::vector<LineaAsiento> lineas;
    std::vector<std::pair<QString, Decimal>> sin_reglas;  // in the order first met
    // Adds one line that keeps the id of the row it came from. Callers pass a default Decimal for
    // the side that has no amount.
    auto linea = [&](const QString& cuenta, const Decimal& debe, const Decimal& haber, const QString& origen,
                     const QDate& fecha) {
        LineaAsiento l;
        l.id_cuenta = cuenta;
        l.debe = debe;
        l.haber = haber;
        l.id_regasiento = origen;
        l.fec_asiento = fecha;
        lineas.push_back(std::move(l));
    };
    const zv::Cursor& f = *fuente;
    const int total = f.num_filas();
    std::vector<int> descuentos;
    for (int i = 0; i < total && !fallo; ++i) {
        aviso(QStringLiteral("Procesando la información obtenida al ") + porcentaje(i + 1, total) + u'%');
        const QString id_concepto = texto(f, i, QStringLiteral("id_concepto"));
        // Set aside by index, because a discount is posted through the rules of another concept,
        // named in its own row. Its lines therefore come after the ordinary ones.
        if (de_ordenes && !dscto.isEmpty() && id_concepto == dscto) {
            descuentos.push_back(i);
            continue;
        }
        const Concepto* c = concepto(id_concepto);
        if (!c) break;
        // The amount as it comes, with its sign; a document line split as it stores it.
        const Decimal monto = f.valor(i, QStringLiteral("monto")).numero();
        const Partes p = de_ordenes ? partir(monto, c->afecto, igv)
                                    : de_linea(desglose_linea(monto, f.valor(i, QStringLiteral("impuesto")).numero()));
        if (c->reglas.empty()) {
            // A linear search in a vector, not a map, keeps the order of first appearance. A
            // concept met with 50.00 and later with 30.00 ends as one row of 80.00.
            auto it = std::find_if(sin_reglas.begin(), sin_reglas.end(), [&](const auto& x) { return x.first == id_concepto; });
            if (it == sin_reglas.end()) sin_reglas.emplace_back(id_concepto, p.total);
            else it->second += p.total;
            continue;
        }
        // Rows from provisions are dated on the first day of the period, the others on their own
        // date.
        const QDate fecha = de_ordenes ? inicio : f.valor(i, QStringLiteral("fecha")).fecha();
        // One line for each rule. A taxed 118.00 at 18 percent, with rules D on the total, H on
        // the base and H on the tax, gives a debit of 118.00 and credits of 100.00 and 18.00.
        // Whether a row balances depends on its rules; nothing here checks it.
        for (const auto& r : c->reglas) {
            const Decimal& m = parte(p, r.valor);
            const bool debe = r.columna == QLatin1String("D");
            linea(r.cuenta, debe ? m : Decimal(), debe ? Decimal() : m, texto(f, i, QStringLiteral("id_registro")), fecha);
        }
    }
    // Discounts through the rules of the concept each one lowers, sides swapped.
    for (int i : descuentos) {
        if (fallo) break;
        const Concepto* c = concepto(texto(f, i, QStringLiteral("id_concep_dscto")));
        if (!c) break;
        // The absolute value is taken because the swapped side already expresses the reduction, so
        // the stored sign makes no difference. With D on the total, H on the base and H on the
        // tax, a taxed discount of 11.80 at 18 percent credits 11.80 and debits 10.00 and 1.80.
        const Partes p = partir(f.valor(i, QStringLiteral("monto")).numero().abs(), c->afecto, igv);
        for (const auto& r : c->reglas) {
            const Decimal& m = parte(p, r.valor);
            const bool al_debe = r.columna == QLatin1String("H");
            linea(r.cuenta, al_debe ? m : Decimal(), al_debe ? Decimal() : m, texto(f, i, QStringLiteral("id_registro")),
                  f.valor(i, QStringLiteral("fecha")).fecha());
        }
    }
    aviso(QString());
    // On failure the members stay as vaciar left them, with no stamps, so posting remains blocked.
    if (fallo) return;

    // Names come from detail accounts alone. A line on any other account is still summed and kept,
    // but its description is blank.
    const QHash<QString, QString> nombres = descripciones(*plan, true);
    zv::Cursor detalle = cursor_montos(QStringLiteral("qDetalle"), QStringLiteral("id_cuenta"));
    for (const LineaAsiento& l : lineas)
        detalle.agregar_fila({Valor(l.id_cuenta), Valor(nombres.value(l.id_cuenta)), Valor(l.debe), Valor(l.haber)});
    mostrar(grdresumen, sumar_por(detalle, QStringLiteral("qResumen"), QStringLiteral("id_cuenta"),
                                  QStringLiteral("descripcion")));
    // vaciar has just emptied this grid, so its cursor serves as a blank one with the right
    // columns and rows from an earlier run do not pile up.
    zv::Cursor nc = grdnocontab->cursor();
    // Each id here went through concepto in the first pass, so its description is found in the
    // cache without another read.
    for (const auto& [id, monto] : sin_reglas) nc.agregar_fila({Valor(id), Valor(conceptos.value(id).descripcion), Valor(monto)});
    grdnocontab->set_cursor(std::move(nc));
    // The lines are kept one by one, not as the sums on screen, so that each written entry still
    // points to its source row. The stamps follow last and make the result available for posting.
    lineas_ = std::move(lineas);
    listo_periodo_ = periodo;
    listo_tipo_ = id_tipo;
}

// Returns without a message when nothing is calculated or when period or type differ from the
// stamps. The choosers are read again here rather than trusting that a change signal has cleared
// the result.
void contabilizar_periodo::contabilizar() {
    const QString periodo = periodo_de(cntperiodo);
    if (listo_periodo_.isEmpty() || listo_periodo_ != periodo || listo_tipo_ != cmbtipo->value()) return;
    CorridaAsientos c;
    c.id_periodo = periodo;
    c.tipo_documento = listo_tipo_;
    // This run is marked "A" and asks to replace Automaticas, whereas the other posting screens
    // here send an empty tipo and ask for Todas.
    c.tipo = QStringLiteral("A");
    c.reemplazo = CorridaAsientos::Reemplazo::Automaticas;
    if (!escribir(c, lineas_, [](int hechas, int total) {
            return QStringLiteral("Espere por favor, se esta procesando: ") + porcentaje(hechas, total) + u'%';
        }))
        return;
    // The screen stays open after posting, so another type or period can follow.
    zv::mensajes().aviso(QStringLiteral("Asientos de Contable\n") + cmbtipo->texto_mostrado() + u'\n' +
                         cntperiodo->CmbPeriodo->texto_mostrado() + u' ' + periodo.left(4) +
                         QStringLiteral("\nEfectuado satisfactoriamente"));
}

// Needs a selected row and a finished calculation. The period passed on is the stamped one, so the
// documents shown belong to the figures in the grid.
void contabilizar_periodo::detalle() {
    const int f = grdnocontab->fila_actual();
    if (f < 0 || listo_periodo_.isEmpty()) return;
    ui::abrir_pantalla(QStringLiteral("frm_ver_documentos"),
                       {grdnocontab->cursor().valor(f, 0).texto().trimmed(), listo_periodo_}, this);
}

void contabilizar_periodo::configurar_concepto() {
    const int f = grdnocontab->fila_actual();
    if (f < 0) return;
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_ctb_configuracion_conceptos"),
                                       {grdnocontab->cursor().valor(f, 0).texto().trimmed()}, this);
    // An x or false result leaves the figures alone. Anything else recalculates, and since the
    // concept cache is local to calcular, the changed rules are read afresh.
    if (!ui::es_x(r) && !ui::es_falso(r)) calcular();
}

// ---------------------------------------------------------------- frm_contabilización_asientos

frm_contabilizacion_asientos::frm_contabilizacion_asientos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Contabilización de Periodo"));
    auto* v = new QVBoxLayout(this);
    auto* arriba = new QGridLayout;
    cntperiodo = new members::cntctbperiodo(this);
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    // These codes are compared literally in visualizar and are sent as tipo_documento when
    // posting, so a code changed here must be changed there as well.
    cmbtipo->agregar(QStringLiteral("Provisiones de Recibos"), QStringLiteral("RB"));
    cmbtipo->agregar(QStringLiteral("Movimientos en Caja"), QStringLiteral("MV"));
    cmbtipo->agregar(QStringLiteral("Reconocimiento"), QStringLiteral("RC"));
    cmbtipo->setCurrentIndex(-1);
    btnvisualizar = new ui::btn(QStringLiteral("Visualizar"), this);
    btnvisualizar->setObjectName(QStringLiteral("btnvisualizar"));
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodo"), this), 0, 0);
    arriba->addWidget(cntperiodo, 0, 1);
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Contabilización"), this), 1, 0);
    arriba->addWidget(cmbtipo, 1, 1);
    arriba->addWidget(btnvisualizar, 1, 2);
    arriba->setColumnStretch(1, 1);
    v->addLayout(arriba);
    grdvinculados = grilla(QStringLiteral("grdvinculados"), {QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción"),
                                                             QStringLiteral("Debe"), QStringLiteral("Haber")}, this);
    grdsinvincular = grilla(QStringLiteral("grdsinvincular"), {QStringLiteral("Id. Concepto"), QStringLiteral("Descripción"),
                                                               QStringLiteral("Debe"), QStringLiteral("Haber")}, this);
    v->addWidget(grdvinculados, 2);
    v->addWidget(grdsinvincular, 1);
    btncontabilizar = new ui::btn(QStringLiteral("Contabilizar"), this);
    btncontabilizar->setObjectName(QStringLiteral("btncontabilizar"));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btncontabilizar);
    v->addLayout(pie);
    vaciar();
    // Choosing a type loads the data at once; the button repeats the load for the same choice. A
    // new period only clears, so the user has to load again before posting.
    connect(cmbtipo, &ui::cmb::click, this, &frm_contabilizacion_asientos::visualizar);
    connect(btnvisualizar, &QPushButton::clicked, this, &frm_contabilizacion_asientos::visualizar);
    al_cambiar_periodo(cntperiodo, this, [this] { vaciar(); });
    connect(grdsinvincular, &QAbstractItemView::doubleClicked, this, &frm_contabilizacion_asientos::vincular);
    connect(btncontabilizar, &QPushButton::clicked, this, &frm_contabilizacion_asientos::contabilizar);
    resize(820, 600);
}

// Drops the raw rows together with the stamps, so contabilizar cannot use rows of an earlier
// selection.
void frm_contabilizacion_asientos::vaciar() {
    filas_ = zv::Cursor();
    listo_periodo_.clear();
    listo_tipo_.clear();
    mostrar(grdvinculados, cursor_montos(QStringLiteral("qVinculados"), QStringLiteral("id_cuenta")));
    mostrar(grdsinvincular, cursor_montos(QStringLiteral("qSinVincular"), QStringLiteral("id_concepto")));
}

void frm_contabilizacion_asientos::visualizar() {
    const QString periodo = periodo_de(cntperiodo);
    const QString tipo = cmbtipo->value();
    auto& msg = zv::mensajes();
    if (periodo.isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione un Periodo a Procesar"));
        return;
    }
    if (tipo.isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione tipo de contabilización"));
        return;
    }
    aviso(QStringLiteral("Obteniendo Información"));
    // Cleared before the reads, so if one of them fails there is nothing left to post from the
    // previous load.
    vaciar();
    const Contabilidad ctb;
    const auto plan = ctb.plcuentas_listado();
    if (!plan) return;
    // Any code other than RB and MV falls to the last query; the chooser offers just RC besides
    // those two.
    const auto filas = tipo == QLatin1String("RB")   ? ctb.obtener_registros_asientos_provision(periodo)
                       : tipo == QLatin1String("MV") ? ctb.obtener_registros_asientos_mvcaja(periodo)
                                                     : ctb.obtener_registros_asientos_reconoc(periodo);
    aviso(QString());
    if (!filas) return;
    // Takes every account of the chart, not just detail ones, so linked rows get a description at
    // whatever level they are.
    const QHash<QString, QString> nombres = descripciones(*plan, false);
    zv::Cursor con = cursor_montos(QStringLiteral("qVinculados"), QStringLiteral("id_cuenta"));
    zv::Cursor sin = cursor_montos(QStringLiteral("qSinVincular"), QStringLiteral("id_concepto"));
    for (int i = 0; i < filas->num_filas(); ++i) {
        const QString cuenta = texto(*filas, i, QStringLiteral("id_cuenta"));
        const Valor debe = filas->valor(i, QStringLiteral("debe")), haber = filas->valor(i, QStringLiteral("haber"));
        // Unlinked rows are grouped by concept instead of account, as the concept is what the user
        // has to link.
        if (cuenta == kSinCuenta) {
            sin.agregar_fila({Valor(texto(*filas, i, QStringLiteral("id_concepto"))),
                              Valor(texto(*filas, i, QStringLiteral("desc_concepto"))), debe, haber});
        } else {
            con.agregar_fila({Valor(cuenta), Valor(nombres.value(cuenta)), debe, haber});
        }
    }
    mostrar(grdvinculados, sumar_por(con, QStringLiteral("qVinculados"), QStringLiteral("id_cuenta"), QStringLiteral("descripcion")));
    mostrar(grdsinvincular,
            sumar_por(sin, QStringLiteral("qSinVincular"), QStringLiteral("id_concepto"), QStringLiteral("descripcion")));
    // The unsummed rows are kept, unlinked ones included. Posting works from them and not from the
    // grids, because the sums have lost the source id and the date of each row.
    filas_ = *filas;
    listo_periodo_ = periodo;
    listo_tipo_ = tipo;
}

void frm_contabilizacion_asientos::contabilizar() {
    auto& msg = zv::mensajes();
    const QString tipo = cmbtipo->value();
    if (tipo.isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione Tipo de Contabilizacion"));
        return;
    }
    const QString periodo = periodo_de(cntperiodo);
    if (listo_periodo_.isEmpty() || listo_periodo_ != periodo || listo_tipo_ != tipo) {
        msg.aviso(QStringLiteral("Visualice la información del periodo antes de contabilizar"));
        return;
    }
    // The question is asked only when unlinked rows exist. Answering yes posts the linked rows
    // alone, and answering no writes nothing.
    if (grdsinvincular->cursor().num_filas() > 0 &&
        !msg.preguntar(QStringLiteral("Existen registro cuyos conceptos no tiene seteadas las cuentas contables "
                                     "correpondientes\n¿Desea porcesar lo registros validos?"),
                      QStringLiteral("Confirme Acción")))
        return;
    const QDate inicio = primer_dia(periodo);
    std::vector<LineaAsiento> lineas;
    for (int i = 0; i < filas_.num_filas(); ++i) {
        const QString cuenta = texto(filas_, i, QStringLiteral("id_cuenta"));
        // Here the unlinked rows are left out, matching what the user has just confirmed.
        if (cuenta == kSinCuenta) continue;
        LineaAsiento l;
        l.id_cuenta = cuenta;
        l.debe = filas_.valor(i, QStringLiteral("debe")).numero();
        l.haber = filas_.valor(i, QStringLiteral("haber")).numero();
        l.id_regasiento = texto(filas_, i, QStringLiteral("id_registro"));
        // RB lines are dated on the first of the period; MV and RC lines keep the date of their
        // own row.
        l.fec_asiento = tipo == QLatin1String("RB") ? inicio : filas_.valor(i, QStringLiteral("fecha")).fecha();
        lineas.push_back(std::move(l));
    }
    CorridaAsientos c;
    c.id_periodo = periodo;
    c.tipo_documento = tipo;
    c.tipo = QString();
    c.reemplazo = CorridaAsientos::Reemplazo::Todas;
    if (!escribir(c, lineas, [](int hechas, int total) {
            return QStringLiteral("Contabilizando ") + QString::number(hechas) + QStringLiteral(" de ") + QString::number(total);
        }))
        return;
    msg.aviso(QStringLiteral("Proceso de Contabilización Efectuado"));
    // Closes only after a successful write; a failure leaves the form open with its rows still
    // loaded.
    cerrar();
}

// Column 0 of this grid holds the concept id, which is what the linking screen is given. A result
// other than x or false loads the rows again, so newly linked ones move to the upper grid.
void frm_contabilizacion_asientos::vincular() {
    const int f = grdsinvincular->fila_actual();
    if (f < 0) return;
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_vinc_concepto_contab"),
                                       {grdsinvincular->cursor().valor(f, 0).texto().trimmed()}, this);
    if (!ui::es_x(r) && !ui::es_falso(r)) visualizar();
}

// ---------------------------------------------------------------- frm_procesar_asientos / _provision

frm_procesar_base::frm_procesar_base(bool provision, QWidget* padre) : ui::form_base(padre), provision_(provision) {
    setModal(false);
    setWindowTitle(provision ? QStringLiteral("Provisión por Periodo") : QStringLiteral("Contabilización de Movimientos"));
    auto* v = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    cntperiodo = new members::cntctbperiodo(this);
    btnprevisualizar = new ui::btn(QStringLiteral("Previsualizar"), this);
    btnprevisualizar->setObjectName(QStringLiteral("btnprevisualizar"));
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), this));
    arriba->addWidget(cntperiodo);
    arriba->addWidget(btnprevisualizar);
    arriba->addStretch();
    v->addLayout(arriba);
    // The provision flag changes headings, captions and the counters; both variants share the same
    // grids and handlers.
    const QStringList encabezados =
        provision ? QStringList{QStringLiteral("Cuenta"), QStringLiteral("Descripción de Cuenta"), QStringLiteral("Debe"),
                                QStringLiteral("Haber")}
                  : QStringList{QStringLiteral("Id. Cuenta"), QStringLiteral("Descripción de la Cuenta"),
                                QStringLiteral("Debe"), QStringLiteral("Haber")};
    if (provision) v->addWidget(new ui::etiqueta(QStringLiteral("Asiento Detallado"), this));
    grddetalle = grilla(QStringLiteral("grddetalle"), encabezados, this);
    v->addWidget(grddetalle, 2);
    if (provision) v->addWidget(new ui::etiqueta(QStringLiteral("Resumen de Asientos"), this));
    grdresumen = grilla(QStringLiteral("grdresumen"), encabezados, this);
    v->addWidget(grdresumen, 1);
    auto* pie = new QHBoxLayout;
    // The three counters exist in the provision variant only. Code that touches them has to test
    // the pointer, as vaciar does, or provision_, as previsualizar does.
    if (provision) {
        auto contador = [&](const QString& nombre, const QString& etiqueta) {
            auto* t = new ui::txt(this);
            t->setObjectName(nombre);
            t->setReadOnly(true);
            t->setMaximumWidth(90);
            pie->addWidget(new ui::etiqueta(etiqueta, this));
            pie->addWidget(t);
            return t;
        };
        txtse_contabilizan = contador(QStringLiteral("txtse_contabilizan"), QStringLiteral("Se Contabilizan"));
        txtno_contabilizan = contador(QStringLiteral("txtno_contabilizan"), QStringLiteral("No se Contabilizan"));
        txttotal_registros = contador(QStringLiteral("txttotal_registros"), QStringLiteral("Total de Registros"));
    }
    btncontabilizar = new ui::btn(QStringLiteral("Contabilizar"), this);
    btncontabilizar->setObjectName(QStringLiteral("btncontabilizar"));
    pie->addStretch();
    pie->addWidget(btncontabilizar);
    v->addLayout(pie);
    // Must come after the grids and counters are created, because it writes to them.
    vaciar();
    connect(btnprevisualizar, &QPushButton::clicked, this, &frm_procesar_base::previsualizar);
    al_cambiar_periodo(cntperiodo, this, [this] { vaciar(); });
    connect(grddetalle, &QAbstractItemView::doubleClicked, this, &frm_procesar_base::vincular);
    connect(btncontabilizar, &QPushButton::clicked, this, &frm_procesar_base::contabilizar);
    resize(820, 600);
}

// Leaves filas_ empty but with its full set of eight columns. previsualizar copies it as the
// template for its rows, and the grids hide the last four.
void frm_procesar_base::vaciar() {
    listo_periodo_.clear();
    filas_ = cursor_montos(QStringLiteral("qDetalle"), QStringLiteral("id_cuenta"));
    // The order of these additions fixes positions 4, 5 and 6, with fecha at 7. contabilizar reads
    // the rows by those numbers, so a column added or moved here means changing the indexes there.
    for (const char* c : {"id_concepto", "id_registro", "contabilizar"}) filas_.agregar_columna({QString::fromLatin1(c)});
    filas_.agregar_columna({QStringLiteral("fecha"), TipoColumna::Fecha});
    mostrar(grddetalle, filas_);
    mostrar(grdresumen, cursor_montos(QStringLiteral("qResumen"), QStringLiteral("id_cuenta")));
    // In the variant without counters these pointers are null and are skipped.
    for (ui::txt* t : {txtse_contabilizan, txtno_contabilizan, txttotal_registros})
        if (t) t->setText(QStringLiteral("0"));
}

void frm_procesar_base::previsualizar() {
    vaciar();
    const QString periodo = periodo_de(cntperiodo);
    if (periodo.isEmpty()) return;
    // Only closed months are accepted. During March 2024, 202403 and anything later is refused
    // while 202402 passes. The screen has been cleared by then, so a refused period cannot be
    // posted.
    if (periodo.toLongLong() >= periodo_actual()) {
        zv::mensajes().aviso(QStringLiteral("No se puede procesar datos del periodo actual o a futuro"));
        return;
    }
    aviso(provision_ ? QStringLiteral("Procesando Espere por favor") : QStringLiteral("Procesando Información, espere por favor"));
    const Contabilidad ctb;
    const auto filas = provision_ ? ctb.obtener_registros_procesar_provicional(periodo)
                                  : ctb.obtener_registros_procesar_asientos(periodo);
    // The chart is read only if the rows arrived. Both results are tested together after the
    // progress text is removed, so neither failure leaves it on screen.
    const auto plan = filas ? ctb.plcuentas_listado() : std::nullopt;
    aviso(QString());
    if (!filas || !plan) return;
    const QHash<QString, QString> nombres = descripciones(*plan, false);
    // Columns looked up once: a period holds some hundred thousand rows.
    const zv::Cursor& f = *filas;
    const int c_cuenta = f.indice_columna(QStringLiteral("id_cuenta")), c_debe = f.indice_columna(QStringLiteral("debe")),
              c_haber = f.indice_columna(QStringLiteral("haber")), c_concepto = f.indice_columna(QStringLiteral("id_concepto")),
              c_desc_concepto = f.indice_columna(QStringLiteral("desc_concepto")),
              c_desc_cuenta = f.indice_columna(QStringLiteral("desc_cuenta")),
              c_registro = f.indice_columna(QStringLiteral("id_registro")), c_fecha = f.indice_columna(QStringLiteral("fecha")),
              c_contabilizar = f.indice_columna(QStringLiteral("contabilizar"));
    const int n = f.num_filas();
    std::vector<zv::Fila> previa;
    previa.reserve(static_cast<size_t>(n));
    // Only a flag of exactly "1" counts as si; an empty or other value counts as no, so the two
    // add up to the number of rows.
    int si = 0, no = 0;
    for (int i = 0; i < n; ++i) {
        QString cuenta = f.valor(i, c_cuenta).texto().trimmed();
        QString descripcion;
        // Provision rows carry their own flag. Movement rows have none taken from the query and
        // start as "1", so just a missing account can hold them back.
        QString contabilizar = provision_ ? f.valor(i, c_contabilizar).texto().trimmed() : QStringLiteral("1");
        const QString concepto = f.valor(i, c_desc_concepto).texto().trimmed();
        // An unlinked row stays visible under the zero account with its concept in the
        // description, and its flag is forced to "0" even if the query had sent "1".
        if (cuenta == kSinCuenta) {
            cuenta = kCeros;
            contabilizar = QStringLiteral("0");
            descripcion = provision_ ? concepto + QStringLiteral(" (SIN VINC. CUENTA)") : QStringLiteral("SIN REG. CUENTA - ") + concepto;
        } else {
            // Provision rows bring the account's description with them; movements take it from the
            // chart, which gives a blank for an unknown code.
            descripcion = provision_ ? f.valor(i, c_desc_cuenta).texto().trimmed() : nombres.value(cuenta);
        }
        (contabilizar == QLatin1String("1") ? si : no) += 1;
        // Built in the column order of filas_. A result with no fecha column gives a negative
        // index, and the cell then gets an empty value instead of a read at that index.
        previa.push_back({Valor(cuenta), Valor(descripcion), f.valor(i, c_debe), f.valor(i, c_haber),
                          Valor(f.valor(i, c_concepto).texto().trimmed()), Valor(f.valor(i, c_registro).texto().trimmed()),
                          Valor(contabilizar), c_fecha >= 0 ? f.valor(i, c_fecha) : Valor()});
    }
    // In account order (codes of digits: their order as texts), keeping the server's order within
    // an account; the summary by account and description in the same order.
    std::vector<int> orden(static_cast<size_t>(n));
    // The account texts are taken out once, so the comparisons of the sort do not build them
    // again. Sorting indexes instead of rows also avoids moving whole rows about: accounts 70, 12,
    // 70 give the order 1, 0, 2.
    std::vector<QString> claves(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        orden[static_cast<size_t>(i)] = i;
        claves[static_cast<size_t>(i)] = previa[static_cast<size_t>(i)][0].texto();
    }
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int x, int y) { return claves[static_cast<size_t>(x)] < claves[static_cast<size_t>(y)]; });
    zv::Cursor d = filas_;
    // A map ordered by account and then description, so walking it yields the summary already
    // sorted.
    std::map<std::pair<QString, QString>, std::pair<Decimal, Decimal>> sumas;
    for (int i : orden) {
        zv::Fila& r = previa[static_cast<size_t>(i)];
        auto& s = sumas[{r[0].texto(), r[1].texto()}];
        // Both sums have to be read before the row is moved into the cursor below; after that r no
        // longer holds usable values. Each index appears once in orden, so no row is visited
        // again.
        s.first += r[2].numero();
        s.second += r[3].numero();
        d.agregar_fila(std::move(r));
    }
    zv::Cursor resumen = cursor_montos(QStringLiteral("qResumen"), QStringLiteral("id_cuenta"));
    for (const auto& [clave, monto] : sumas)
        resumen.agregar_fila({Valor(clave.first), Valor(clave.second), Valor(monto.first), Valor(monto.second)});
    // Copied before d is moved into the grid, so the rows shown and the rows to post are the same
    // set in the same order.
    filas_ = d;
    mostrar(grddetalle, std::move(d));
    mostrar(grdresumen, std::move(resumen));
    if (provision_) {
        txtse_contabilizan->setText(QString::number(si));
        txtno_contabilizan->setText(QString::number(no));
        txttotal_registros->setText(QString::number(si + no));
    }
    // Set last, so a preview that stopped early leaves no period stamped and cannot be posted.
    listo_periodo_ = periodo;
}

void frm_procesar_base::contabilizar() {
    const QString periodo = periodo_de(cntperiodo);
    if (listo_periodo_.isEmpty() || listo_periodo_ != periodo) {
        zv::mensajes().aviso(QStringLiteral("Previsualice la información del periodo antes de contabilizar"));
        return;
    }
    const QDate inicio = primer_dia(periodo);
    // filas_ columns: id_cuenta, descripcion, debe, haber, id_concepto, id_registro, contabilizar, fecha.
    std::vector<LineaAsiento> lineas;
    lineas.reserve(static_cast<size_t>(filas_.num_filas()));
    for (const zv::Fila& r : filas_.filas()) {
        // Leaves out the zero account and any row whose flag is not "1". Provision rows may have
        // an account and still be held back by their flag.
        if (r[0].texto() == kCeros || r[6].texto() != QLatin1String("1")) continue;
        LineaAsiento l;
        l.id_cuenta = r[0].texto();
        l.debe = r[2].numero();
        l.haber = r[3].numero();
        l.id_regasiento = r[5].texto();
        // Provisions are dated on the first of the period, movements on the date of their row.
        l.fec_asiento = provision_ ? inicio : r[7].fecha();
        lineas.push_back(std::move(l));
    }
    CorridaAsientos c;
    c.id_periodo = periodo;
    // The same codes that frm_contabilizacion_asientos uses for these two kinds, also with Todas,
    // so both screens address the same period and document type.
    c.tipo_documento = provision_ ? QStringLiteral("RB") : QStringLiteral("MV");
    c.tipo = QString();
    c.reemplazo = CorridaAsientos::Reemplazo::Todas;
    // Progress is shown against the number of previewed rows, skipped ones included, and so the
    // total passed to the callback is ignored.
    const int todas = filas_.num_filas();
    if (!escribir(c, lineas, [todas](int hechas, int) {
            return QStringLiteral("Contabilizando ") + QString::number(hechas) + QStringLiteral(" de ") + QString::number(todas);
        }))
        return;
    zv::mensajes().aviso(provision_ ? QStringLiteral("Se contabilizo las provisiones de contabilización")
                                    : QStringLiteral("Se contabilizo correctamente"));
    cerrar();
}

// The concept id sits in a hidden column, so it is read by name from the grid's cursor. The
// handler works on any row, linked or not, and a result other than x or false rebuilds the whole
// preview.
void frm_procesar_base::vincular() {
    const int f = grddetalle->fila_actual();
    if (f < 0) return;
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_vinc_concepto_contab"),
                                       {grddetalle->cursor().valor(f, QStringLiteral("id_concepto")).texto().trimmed()}, this);
    if (!ui::es_x(r) && !ui::es_falso(r)) previsualizar();
}

// ---------------------------------------------------------------- frm_provicion

frm_provicion::frm_provicion(QWidget* padre) : ui::form_base(padre) {
    // Modal, unlike the posting screens above.
    setModal(true);
    setWindowTitle(QStringLiteral("Proyección de Provisión"));
    auto* v = new QGridLayout(this);
    cmbdesde = new members::cmbperiodo(this);
    cmbdesde->setObjectName(QStringLiteral("cmbdesde"));
    cmbhasta = new members::cmbperiodo(this);
    cmbhasta->setObjectName(QStringLiteral("cmbhasta"));
    btngenerar = new ui::btn(QStringLiteral("Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    v->addWidget(new ui::etiqueta(QStringLiteral("Desde"), this), 0, 0);
    v->addWidget(cmbdesde, 0, 1);
    v->addWidget(new ui::etiqueta(QStringLiteral("Hasta"), this), 1, 0);
    v->addWidget(cmbhasta, 1, 1);
    v->addWidget(btngenerar, 2, 1, Qt::AlignRight);
    v->setColumnStretch(1, 1);
    connect(btngenerar, &QPushButton::clicked, this, &frm_provicion::generar);
    resize(420, 160);
}

void frm_provicion::generar() {
    auto& msg = zv::mensajes();
    const QString desde = cmbdesde->value(), hasta = cmbhasta->value();
    if (desde.isEmpty()) {
        msg.aviso(QStringLiteral("Selecione Periodo de Inicio"));
        return;
    }
    if (hasta.isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione Periodo de Cierre"));
        return;
    }
    // Compared as numbers; equal periods are allowed and export a single month.
    if (desde.toLongLong() > hasta.toLongLong()) {
        msg.aviso(QStringLiteral("Error de incoherencia de inicio o fin"));
        return;
    }
    const auto filas = Contabilidad().rpt_provisiones_periodo(desde, hasta);
    if (!filas) return;
    zv::Cursor q = *filas;
    q.ordenar({{QStringLiteral("id_periodo"), true}});
    // The workbook is filled in on the copy, and the same path is saved and opened at the end, so
    // the template itself is not written to.
    const auto ruta = plantillas::copiar(QStringLiteral("plProvision.xlsx"), QStringLiteral("Pdr"));
    if (!ruta) return;
    const auto& sis = procedimientos::sistema();
    excel::Libro libro;
    // ok carries through the rest of the export: the first call to fail makes the && chains and
    // loop conditions skip every later write, so libro.error() is asked right after the failing
    // step.
    bool ok = libro.abrir(*ruta) && libro.escribir(QStringLiteral("D3"), sis.obtener_nombre_periodo(desde).value_or(QString())) &&
              libro.escribir(QStringLiteral("D4"), sis.obtener_nombre_periodo(hasta).value_or(QString()));
    // The order of the names is the order of the sheet's columns: these fill columns 1 to 6 and
    // kFinales fills 10 to 13, with amounts, date and assignment type in 7, 8, 9 and 14.
    // Reordering a list shifts the data under the template's headings.
    static const char* const kTextos[] = {"id_persona", "numdni", "numruc", "apenom", "id_concepto", "concepto"};
    static const char* const kFinales[] = {"id_periodo", "nomperiodo", "id_puesto", "desc_puesto"};
    for (int r = 0; ok && r < q.num_filas(); ++r) {
        aviso(QStringLiteral("Procesando datos"));
        // Data starts at sheet row 8, so the first record goes to row 8 and the fourth to row 11.
        const int fila = 8 + r;
        for (int c = 0; ok && c < 6; ++c) ok = libro.escribir_texto(fila, 1 + c, texto(q, r, QString::fromLatin1(kTextos[c])));
        // An invalid or empty date leaves column 9 as it is and counts as success, so a record
        // without an issue date does not stop the export.
        const QDate emision = q.valor(r, QStringLiteral("fecemision")).fecha();
        ok = ok && libro.escribir_numero(fila, 7, q.valor(r, QStringLiteral("monto")).numero()) &&
             libro.escribir_numero(fila, 8, q.valor(r, QStringLiteral("saldo")).numero()) &&
             (!emision.isValid() || zv::es_fecha_vacia(emision) || libro.escribir_fecha(fila, 9, emision));
        for (int c = 0; ok && c < 4; ++c) ok = libro.escribir_texto(fila, 10 + c, texto(q, r, QString::fromLatin1(kFinales[c])));
        const QString tipo = texto(q, r, QStringLiteral("tipo_asigna"));
        // Codes other than "S" and "A" write a single blank.
        ok = ok && libro.escribir_texto(fila, 14, tipo == QLatin1String("S")   ? QStringLiteral("ASIGNADO POR SOCIO")
                                                  : tipo == QLatin1String("A") ? QStringLiteral("ALQUILADO")
                                                                               : QStringLiteral(" "));
    }
    aviso(QString());
    // Saving is tried only if every cell was written. A failed write and a failed save end in the
    // same message, taken from the workbook's own error.
    if (!ok || !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    msg.aviso(QStringLiteral("Excel generado"));
    // Opened only once the save has succeeded, so the user does not get a half-filled sheet.
    shell::abrir_archivo(*ruta);
}

}  // namespace accounting
