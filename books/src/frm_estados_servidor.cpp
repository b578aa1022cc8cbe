// The statements the server computes: changes in equity and cash flow of a year, and the entry
// summary of a range of posted periods.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "books/frm_estados.h"
#include "estados_comun.h"
#include "plataforma/reportes.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace books {

using datos::Contabilidad;
using zv::Cursor;

namespace {

// The print dialog's answer over the rows, format "C".
void imprimir_con_dialogo(const QString& reporte, const Cursor& filas, const reportes::Globales& g = {}) {
    // The dialog gets the report's name and its answer says what to do with the rows. An answer
    // that is not text prints nothing.
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_imprimir_reporte"), {reporte, QStringLiteral("C")});
    if (!r.es_texto()) return;
    reportes::imprimir_segun_respuesta(r.texto(), filas, g);
}

}  // namespace

// ---------------------------------------------------------------- yearly statements

frm_estado_anual::frm_estado_anual(const QString& titulo, const QString& reporte, QWidget* padre)
    : ui::form_base(padre), reporte_(reporte) {
    setModal(false);
    setWindowTitle(titulo);
    auto* v = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    // The prefix appears only in the list; value() gives the plain year that leer() expects.
    CmbAnios = new cmbanios(QStringLiteral("AL AÑO: "), this);
    CmbAnios->setObjectName(QStringLiteral("CmbAnios"));
    fila->addWidget(CmbAnios);
    fila->addStretch();
    v->addLayout(fila);
    GrdReporte = new ui::grddatos(this);
    GrdReporte->setObjectName(QStringLiteral("GrdReporte"));
    v->addWidget(GrdReporte, 1);
    btnimprimir = boton_pie(v, QStringLiteral("Imprimir"), "btnimprimir", this);
    connect(CmbAnios, &ui::cmb::click, this, &frm_estado_anual::generar);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_estado_anual::imprimir);
    resize(760, 460);
}

// Common course of both yearly statements: the derived form supplies the rows through leer(), and
// this method shows them and keeps them for printing. It runs as soon as a year is picked.
void frm_estado_anual::generar() {
    const QString anio = CmbAnios->value().trimmed();
    // Returns before the reset, so an empty choice leaves the statement shown and still printable.
    if (anio.isEmpty()) return;
    // From here a failed read leaves an empty grid and nothing to print, so the former year's rows
    // cannot be taken for the new one's.
    calculado_ = false;
    GrdReporte->set_cursor(Cursor());
    const auto filas = leer(anio);
    if (!filas) return;
    qReporte = *filas;
    GrdReporte->set_cursor(qReporte);
    if (!qReporte.vacio()) GrdReporte->set_fila_actual(0);
    // Set even when the server returned no rows: an empty statement can be printed, a failed one
    // cannot.
    calculado_ = true;
}

void frm_estado_anual::imprimir() {
    if (!calculado_) return;
    imprimir_con_dialogo(reporte_, qReporte);
}

frm_cmabios_patrimonio::frm_cmabios_patrimonio(QWidget* padre)
    : frm_estado_anual(QStringLiteral("Estado de Cambios en el Patrimonio"), QStringLiteral("rptPatrimonio"), padre) {
    // The base constructor has already created the grid, so the headings can be set here. They
    // name the columns by position and must follow the order in which leer() builds them.
    GrdReporte->set_encabezados({QStringLiteral("Cuenta"), QStringLiteral("Saldo Inicial"), QStringLiteral("Incrementos"),
                                 QStringLiteral("Egresos"), QStringLiteral("Saldo Final")});
}

// Copies the server's rows into a cursor of its own, so that the columns match the grid's five
// headings and the account's code and name share the first one. nullopt means that the read
// failed, which generar() tells apart from a year without rows.
std::optional<Cursor> frm_cmabios_patrimonio::leer(const QString& anio) const {
    const auto c = Contabilidad().generar_estado_cambio_patrimonio(anio);
    if (!c) return std::nullopt;
    Cursor q(QStringLiteral("qReporte"), {{QStringLiteral("cuenta"), zv::TipoColumna::Texto, 200, 0},
                                          {QStringLiteral("saldo_inicial"), zv::TipoColumna::Numero, 12, 2},
                                          {QStringLiteral("aumentos"), zv::TipoColumna::Numero, 12, 2},
                                          {QStringLiteral("disminuciones"), zv::TipoColumna::Numero, 12, 2},
                                          {QStringLiteral("saldo_final"), zv::TipoColumna::Numero, 12, 2}});
    for (int i = 0; i < c->num_filas(); ++i) {
        // Reads by column name, so the order of the server's columns does not matter here.
        const auto v = [&](const char* col) { return c->valor(i, QString::fromLatin1(col)); };
        // Code 50 with the name "Capital" becomes "50 - Capital".
        q.agregar_fila({v("id_cuenta").texto().trimmed() + QStringLiteral(" - ") + v("cuenta").texto().trimmed(),
                        v("saldo_inicial").numero(), v("aumentos").numero(), v("disminuciones").numero(),
                        v("saldo_final").numero()});
    }
    return q;
}

frm_flujo_efectivo::frm_flujo_efectivo(QWidget* padre)
    : frm_estado_anual(QStringLiteral("Flujo Efectivo"), QStringLiteral("rptFlujoefec"), padre) {
    // leer() passes the server's columns through unchanged, so these headings depend on the order
    // in which the server returns them.
    GrdReporte->set_encabezados({QStringLiteral("Actuvidad"), QStringLiteral("Ingresos"), QStringLiteral("Egresos"),
                                 QStringLiteral("Flujo Neto")});
}

std::optional<Cursor> frm_flujo_efectivo::leer(const QString& anio) const {
    auto c = Contabilidad().flujo_efectivo_anio(anio);
    // Gives the cursor the same name as the equity statement's; a failed read goes back as
    // nullopt, untouched.
    if (c) c->set_nombre(QStringLiteral("qReporte"));
    return c;
}

// ---------------------------------------------------------------- entry summary

namespace {

// Fills a list with the title accounts, shown as code and description with the code as the value.
// Both account lists use it, and each reads the chart for itself. If the chart cannot be read, the
// list stays empty and resumen() then stops for want of a choice.
void llenar_titulos(cmb_filas& c) {
    const auto cuentas = Contabilidad().plcuentas_listado();
    if (!cuentas) return;
    for (int i = 0; i < cuentas->num_filas(); ++i) {
        if (cuentas->valor(i, QStringLiteral("tipo")).texto().trimmed() != QLatin1String("T")) continue;
        const QString codigo = cuentas->valor(i, QStringLiteral("id_cuenta")).texto().trimmed();
        c.agregar(codigo + QStringLiteral(" - ") + cuentas->valor(i, QStringLiteral("descripcion")).texto().trimmed(), codigo);
    }
}

}  // namespace

frm_resumen_asientos_x_periodo::frm_resumen_asientos_x_periodo(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Resumen de Asientos"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const auto periodos = [this](const char* nombre) {
        auto* c = new members::cmb_lista({[] { return Contabilidad().lista_periodos_contabilizados(); }, nullptr, QString(),
                                          false, QStringLiteral("nomperiodo"), QStringLiteral("id_periodo"), QString()},
                                         this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    const auto cuentas = [this](const char* nombre) {
        auto* c = new cmb_filas(llenar_titulos, this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    cmbDesde = periodos("cmbDesde");
    cmbHasta = periodos("cmbHasta");
    CmbCtaDesde = cuentas("CmbCtaDesde");
    CmbCtaHasta = cuentas("CmbCtaHasta");
    CmbMostrar = new ui::cmb(this);
    CmbMostrar->setObjectName(QStringLiteral("CmbMostrar"));
    // resumen() compares this value with "M"; "T" simply means that no filter on amounts is
    // applied.
    CmbMostrar->agregar(QStringLiteral("MOSTRAR TODAS LA CUENTAS"), QStringLiteral("T"));
    CmbMostrar->agregar(QStringLiteral("MOSTRAR SOLO CUENTAS CON INFORMACIÓN"), QStringLiteral("M"));
    // Undoes the automatic choice of the first item, so that the user has to state which accounts
    // to print.
    CmbMostrar->setCurrentIndex(-1);
    const std::pair<const char*, ui::cmb*> filas[] = {{"Seleccione Periodo de Inicio", cmbDesde},
                                                      {"Seleccione Periodo de Cierre", cmbHasta},
                                                      {"Seleccione Cuenta de Inico ", CmbCtaDesde},
                                                      {"Seleccione Cuenta de Cierre", CmbCtaHasta},
                                                      {"Mostrar Cuentas", CmbMostrar}};
    int r = 0;
    // The row number advances only after the combo box is placed, which keeps each label on the
    // same row as its box.
    for (const auto& [etiqueta, combo] : filas) {
        g->addWidget(new ui::etiqueta(QString::fromUtf8(etiqueta), this), r, 0);
        g->addWidget(combo, r++, 1);
    }
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch();
    btnimprimir = boton_pie(v, QStringLiteral("Imprimir"), "btnimprimir", this);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_resumen_asientos_x_periodo::imprimir);
    resize(560, 260);
}

// Checks the five choices, reads the summary for the range of periods and narrows it here to the
// chosen accounts. nullopt stands for a missing choice as well as for a failed read; this method
// shows a message only for the first.
std::optional<Cursor> frm_resumen_asientos_x_periodo::resumen() {
    auto& msg = zv::mensajes();
    const std::pair<ui::cmb*, const char*> chequeos[] = {{cmbDesde, "Seleccione Inicio de Periodo"},
                                                         {cmbHasta, "Seleccione Fin del Periodo"},
                                                         {CmbCtaDesde, "Seleccione Cuenta de Inicio del Reporte"},
                                                         {CmbCtaHasta, "Seleccione Cuenta de Fin del Reporte"},
                                                         {CmbMostrar, "Seleccione Filtro de Datos a Mostrar"}};
    // Goes in the order of the form and stops at the first empty box, so the user sees one message
    // at a time.
    for (const auto& [combo, texto] : chequeos) {
        if (combo->value().trimmed().isEmpty()) {
            msg.aviso(QString::fromUtf8(texto));
            return std::nullopt;
        }
    }
    aviso_pasajero(QStringLiteral("Procesando Información"));
    // The server is given only the periods; the accounts and the choice of what to show are
    // applied to its rows afterwards.
    const auto filas = Contabilidad().resumen_asientos_rango_periodo(cmbDesde->value(), cmbHasta->value());
    if (!filas) return std::nullopt;
    // The start and end codes read as numbers against each account's first two digits.
    const int desde = CmbCtaDesde->value().trimmed().toInt();
    const int hasta = CmbCtaHasta->value().trimmed().toInt();
    const bool con_movimiento = CmbMostrar->value() == QLatin1String("M");
    Cursor q = filas->filtrar([&](const Cursor& c, int f) {
        bool numero = false;
        // Account "1041" counts as 10, so a range from 10 to 12 keeps it, while "4011" counts as
        // 40 and is dropped. Both ends are included.
        const int clase = c.valor(f, QStringLiteral("id_cuenta")).texto().trimmed().left(2).toInt(&numero);
        // An account whose first two characters are not a number, or that is empty, is dropped
        // whatever the range.
        if (!numero || clase < desde || clase > hasta) return false;
        if (!con_movimiento) return true;
        // Adds both sides instead of netting them: 100 of debit and 100 of credit give 200, so an
        // account that moved but ended level is kept, and only one with nothing on either side is
        // left out.
        return c.valor(f, QStringLiteral("total_debe")).numero() + c.valor(f, QStringLiteral("total_haber")).numero() >
               zv::Decimal();
    });
    q.set_nombre(QStringLiteral("qResultado"));
    return q;
}

// Reads the summary again on each press, so the choices on the form at that moment are the ones
// printed; there is no earlier result to clear.
void frm_resumen_asientos_x_periodo::imprimir() {
    const auto q = resumen();
    if (!q) return;
    qResultado = *q;
    reportes::Globales g;
    // The report gets the limits as the lists show them, code and description, and not the bare
    // codes used by the filter.
    g.set(QStringLiteral("pctadesde"), CmbCtaDesde->texto_mostrado());
    g.set(QStringLiteral("pctahasta"), CmbCtaHasta->texto_mostrado());
    // Replaces the notice set by resumen() with an empty text before the print dialog opens, as
    // the processing is over by then.
    aviso_pasajero(QString());
    imprimir_con_dialogo(QStringLiteral("rptResAsientos"), qResultado, g);
}

}  // namespace books
