/*
 * Adds up cash movements of one kind, income or outflow, over a date range and writes them to a
 * spreadsheet. generar checks the form, fetches the movements, lets panel filter and group them in
 * memory, then has escribir_panel fill a copy of the template, which is saved and opened. The
 * query comes before the copy, so a failed query leaves no new workbook behind. A second, smaller
 * form picks a fund and runs a program named by its creator.
 */
#include "cashdesk/frm_rpttodosmov.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/ctrs_caja.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace cashdesk {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void nota(const QString& t, int segundos = 0) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t, segundos);
}

// Groups by `clave` (and its text), sums the three amounts, highest total first, equal totals by
// identifier.
zv::Cursor agrupar(const zv::Cursor& filas, const QString& clave, const QString& texto) {
    // Grouping by both columns means that an identifier found with two different texts gives two
    // rows.
    zv::Cursor g = filas.agrupar({clave, texto}, {S("subtotal"), S("impuesto"), S("total")});
    g.ordenar({{S("total"), true}, {clave}});
    return g;
}

// An unknown code gives an empty description; its rows still form a group and count in the
// amounts.
QString desc_persona(const QString& t) {
    if (t == QLatin1String("I")) return S("INQUILINOS");
    if (t == QLatin1String("S")) return S("SOCIOS");
    if (t == QLatin1String("E")) return S("CLIENTES EXTERNOS");
    return QString();
}

}  // namespace

frm_rpttodosmov::frm_rpttodosmov(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_rpttodosmov"));
    setWindowTitle(QStringLiteral("Reporte de Movimientos "));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    cmboperacion = new ui::cmb(this);
    cmboperacion->setObjectName(QStringLiteral("cmboperacion"));
    cmboperacion->agregar(QStringLiteral("INGRESOS"), QStringLiteral("I"));
    cmboperacion->agregar(QStringLiteral("EGRESOS"), QStringLiteral("E"));
    // No operation is preselected, so the user has to choose one; generar turns away an empty
    // value.
    cmboperacion->setCurrentIndex(-1);
    txtdesde = new ui::cntfecha(this);
    txtdesde->setObjectName(QStringLiteral("txtdesde"));
    txthasta = new ui::cntfecha(this);
    txthasta->setObjectName(QStringLiteral("txthasta"));
    campos->addRow(S("Tipo de Operación"), cmboperacion);
    campos->addRow(S("Desde"), txtdesde);
    campos->addRow(S("Hasta"), txthasta);
    capa->addLayout(campos);
    btngenerar = new ui::btn(QStringLiteral("&Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    capa->addWidget(btngenerar, 0, Qt::AlignRight);
    connect(btngenerar, &QPushButton::clicked, this, &frm_rpttodosmov::generar);
    setMinimumWidth(380);
}

frm_rpttodosmov::Panel frm_rpttodosmov::panel(const zv::Cursor& m, const QDate& desde, const QDate& hasta, const QString& tipo) {
    // Both ends of the range count: from 1 to 31 July, a movement of 31 July is kept. The type is
    // trimmed before comparing, so padding in the stored value does not lose rows.
    const zv::Cursor kept = m.filtrar([&](const zv::Cursor& c, int f) {
        const QDate d = c.valor(f, S("fec_emision")).fecha();
        return d >= desde && d <= hasta && c.valor(f, S("tipo_movimiento")).texto().trimmed() == tipo;
    });
    Panel p;
    p.conceptos = agrupar(kept, S("id_concepto"), S("desc_concepto"));
    p.tipos = agrupar(kept, S("id_doctrib"), S("docemitido"));
    zv::Cursor conpersona = kept;
    const int d = conpersona.agregar_columna({S("descripcion"), zv::TipoColumna::Texto, 20});
    for (int f = 0; f < conpersona.num_filas(); ++f)
        conpersona.set_valor(f, d, zv::Valor(desc_persona(conpersona.valor(f, S("tpersona")).texto().trimmed()).left(20)));
    p.personas = agrupar(conpersona, S("tpersona"), S("descripcion"));
    return p;
}

bool frm_rpttodosmov::escribir_panel(excel::Libro& libro, const Panel& p, const QDate& desde, const QDate& hasta, const QString& tipo) {
    const bool ingreso = tipo == QLatin1String("I");
    // The && chain stops at the first failed write and leaves ok false, which also keeps the
    // blocks below from writing. Each kept row falls in one group, so the sums over the concepts
    // are those of the whole period.
    bool ok = libro.escribir_texto(3, 1, ingreso ? S("PANEL DE INGRESOS") : S("PANEL DE EGRESOS")) &&
              libro.escribir_texto(3, 5, ingreso ? S("TOTAL DE INGRESOS") : S("TOTAL DE EGRESOS")) && libro.escribir_fecha(5, 3, desde) &&
              libro.escribir_fecha(5, 4, hasta) && libro.escribir_numero(4, 6, p.conceptos.sumar(S("subtotal"))) &&
              libro.escribir_numero(5, 6, p.conceptos.sumar(S("impuesto"))) && libro.escribir_numero(6, 6, p.conceptos.sumar(S("total")));
    // Columns 1 to 4 of a grouping are written and column 0, the identifier, is left out: the
    // first concept puts its text in column 1 of row 11 and its subtotal, tax and total in columns
    // 2 to 4.
    const auto bloque = [&](const zv::Cursor& g, int fila, int columna) {
        for (int i = 0; ok && i < g.num_filas(); ++i)
            for (int k = 0; ok && k < 4; ++k) ok = libro.escribir(fila + i, columna + k, g.valor(i, k + 1));
    };
    bloque(p.conceptos, 11, 1);
    // 23 types fill rows 6 to 28 and the persons start at 29; with 25 types they start at max(29,
    // 6 + 25) = 31.
    bloque(p.tipos, 6, 8);
    // Room for 23 types above row 29; more push the person block down rather than under them.
    bloque(p.personas, std::max(29, 6 + p.tipos.num_filas()), 8);
    return ok;
}

void frm_rpttodosmov::generar() {
    auto& msg = zv::mensajes();
    if (!plantillas::ruta_plantilla(S("pltPanel.xlsx"))) return msg.aviso(S("La plantilla no existe"));
    const auto desde = txtdesde->value();
    const auto hasta = txthasta->value();
    const QString tipo = cmboperacion->value();
    if (!desde) return msg.aviso(S("Ingrese Inicio de Periodo"));
    if (!hasta) return msg.aviso(S("Ingrese Cierre de Periodo"));
    if (tipo.isEmpty()) return msg.aviso(S("Seleccione Operación"));
    if (*desde > *hasta) return msg.aviso(S("Error en las fechas del Periodo"));
    nota(S("Procesando Operaciones"));
    // The query takes neither dates nor type, so all the narrowing is left to panel.
    const auto m = datos::Contabilidad().ctb_movims_caja_total();
    if (!m) return;
    const Panel p = panel(*m, *desde, *hasta, tipo);
    const auto ruta = plantillas::copiar(S("pltPanel.xlsx"), S("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    // The first step that fails ends the chain, so the message shows the error left by that step
    // and the file is opened only once it has been saved.
    if (!libro.abrir(*ruta) || !escribir_panel(libro, p, *desde, *hasta, tipo) || !libro.guardar()) return msg.aviso(libro.error());
    shell::abrir_archivo(*ruta);
    msg.aviso(S("Excel Generado"));
}

// ---------------------------------------------------------------- header and line spreadsheets

frm_movcaja_programa::frm_movcaja_programa(const QString& nombre, const QString& programa, QWidget* padre)
    : ui::form_base(padre), programa_(programa) {
    setObjectName(nombre);
    setWindowTitle(QStringLiteral("Movimientos de Caja"));
    auto* capa = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    cmbfondo = new billing::cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    cmbfondo->setMinimumWidth(260);
    fila->addWidget(new QLabel(QStringLiteral("Fondo de Operaciones"), this));
    fila->addWidget(cmbfondo, 1);
    capa->addLayout(fila);
    btngenerar = new ui::btn(QStringLiteral("Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    capa->addWidget(btngenerar, 0, Qt::AlignRight);
    connect(btngenerar, &QPushButton::clicked, this, &frm_movcaja_programa::generar);
}

void frm_movcaja_programa::generar() {
    const QString fondo = cmbfondo->value();
    if (fondo.isEmpty()) return zv::mensajes().aviso(QStringLiteral("Seleccione fondo"));
    // The program receives its arguments by position: the fund's value first, then its displayed
    // text without outer spaces.
    ui::ejecutar_programa(programa_, {zv::Valor(fondo), zv::Valor(cmbfondo->texto_mostrado().trimmed())});
}

}  // namespace cashdesk
