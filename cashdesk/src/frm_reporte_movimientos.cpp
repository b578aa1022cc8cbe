/*
 * Writes the movements of one fund between two dates to an Excel sheet made from a template.
 * habilitar opens the inputs in order, and generar checks them, reads and filters the movements,
 * fills the copy and opens it. resumen_conceptos adds up the same movements by concept for a
 * second block of the sheet. A single ok flag runs through the writing, so the first failure skips
 * the remaining writes and the save.
 */
#include "cashdesk/frm_reporte_movimientos.h"

#include <QColor>
#include <QFormLayout>
#include <QHash>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/contexto.h"

namespace cashdesk {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
QString dma(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

// Colours of the amounts in the sheet: blue for income, red for outgoings.
const QColor kAzul(11, 48, 64);
const QColor kRojo(255, 0, 0);

}  // namespace

frm_reporte_movimientos::frm_reporte_movimientos(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_reporte_movimientos"));
    setWindowTitle(QStringLiteral("Consulta de Movimientos"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    cmbfondo = new billing::cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    txtdesde = new ui::cntfecha(this);
    txtdesde->setObjectName(QStringLiteral("txtdesde"));
    txthasta = new ui::cntfecha(this);
    txthasta->setObjectName(QStringLiteral("txthasta"));
    campos->addRow(QStringLiteral("Seleccione Fondo de Operaciones"), cmbfondo);
    campos->addRow(QStringLiteral("Desde:"), txtdesde);
    campos->addRow(QStringLiteral("Hasta:"), txthasta);
    capa->addLayout(campos);
    btngenerar = new ui::btn(QStringLiteral("&Generar Hoja"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    capa->addWidget(btngenerar, 0, Qt::AlignRight);
    connect(cmbfondo, &ui::cmb::click, this, &frm_reporte_movimientos::habilitar);
    // Qt emits this signal for changes made by code too, so the date boxes also follow a selection
    // that didn't come from a click.
    connect(cmbfondo, &QComboBox::currentIndexChanged, this, &frm_reporte_movimientos::habilitar);
    connect(txtdesde, &ui::cntfecha::cambio_valor, this, &frm_reporte_movimientos::habilitar);
    connect(btngenerar, &QPushButton::clicked, this, &frm_reporte_movimientos::generar);
    setMinimumWidth(460);
}

bool frm_reporte_movimientos::init(const ui::Argumentos&) {
    cmbfondo->preparar();
    habilitar();
    return true;
}

// Each input opens the next one. Disabling a box doesn't clear it, and generar checks all three
// values again.
void frm_reporte_movimientos::habilitar() {
    txtdesde->setEnabled(!cmbfondo->value().isEmpty());
    txthasta->setEnabled(txtdesde->value().has_value());
}

zv::Cursor frm_reporte_movimientos::resumen_conceptos(const zv::Cursor& movimientos) {
    zv::Cursor r(QStringLiteral("qConceptos"), {{S("id_concepto")}, {S("desc_concepto"), zv::TipoColumna::Texto, 140},
                                                {S("ingreso"), zv::TipoColumna::Numero, 12, 2},
                                                {S("egreso"), zv::TipoColumna::Numero, 12, 2}});
    QHash<QString, int> fila;
    for (int i = 0; i < movimientos.num_filas(); ++i) {
        const QString id = movimientos.valor(i, S("id_concepto")).texto().trimmed();
        auto it = fila.constFind(id);
        int f = it == fila.constEnd() ? -1 : *it;
        if (f < 0) {
            // The description comes from the first movement of the concept, cut to the declared
            // width of 140. The zeros give the additions below a number to start from.
            f = r.agregar_fila({id, movimientos.valor(i, S("desc_concepto")).texto().trimmed().left(140), zv::Decimal(0), zv::Decimal(0)});
            fila.insert(id, f);
        }
        const QString tipo = movimientos.valor(i, S("tipo_movim")).texto().trimmed();
        const zv::Decimal monto = movimientos.valor(i, S("monto")).numero();
        if (tipo == QLatin1String("I")) r.set_valor(f, 2, zv::Valor(r.valor(f, 2).numero() + monto));
        if (tipo == QLatin1String("E")) r.set_valor(f, 3, zv::Valor(r.valor(f, 3).numero() + monto));
    }
    return r;
}

void frm_reporte_movimientos::generar() {
    auto& msg = zv::mensajes();
    const QString fondo = cmbfondo->value().trimmed();
    const auto desde = txtdesde->value();
    const auto hasta = txthasta->value();
    if (fondo.isEmpty()) return msg.aviso(QStringLiteral("Ingrese Fondo de Operaciones"));
    if (!desde) return msg.aviso(QStringLiteral("Ingrese Fecha de Inicio"));
    if (!hasta) return msg.aviso(QStringLiteral("Ingrese Fecha de Cierre"));
    const auto filas = datos::Caja().detalle_movimiento_caja_x_fecha(*desde, *hasta);
    if (!filas) return;
    // The header names one fund: the movements are the chosen fund's.
    zv::Cursor movs = filas->filtrar([&fondo](const zv::Cursor& c, int f) { return c.valor(f, S("id_fondo")).texto().trimmed() == fondo; });
    // The sheet rows follow this order, and the first movement also supplies the fund and
    // responsible names of the header.
    movs.ordenar({{S("id_registro")}});
    // Copied only after the query has succeeded, so a failed query leaves no file behind.
    const auto ruta = plantillas::copiar(S("RptMovCaja.xlsx"), S("Hist"));
    if (!ruta) return;
    excel::Libro libro;
    bool ok = libro.abrir(*ruta);
    // Without movements there is no row to take the names from, but the sheet is still produced
    // with its period and zero totals.
    if (ok && !movs.vacio()) {
        ok = libro.escribir_texto(6, 2, movs.valor(0, S("desc_fondo")).texto().trimmed()) &&
             libro.escribir_texto(8, 2, movs.valor(0, S("responsable")).texto().trimmed());
    }
    ok = ok && libro.escribir_texto(10, 2, S("DESDE: ") + dma(*desde) + S(" HASTA ") + dma(*hasta));
    zv::Decimal ingresos = 0, egresos = 0;
    for (int i = 0; ok && i < movs.num_filas(); ++i) {
        const int fila = 14 + i;
        const bool egreso = movs.valor(i, S("tipo_movim")).texto().trimmed() == QLatin1String("E");
        // An outgoing 30.00 is added to egresos as 30.00 but written to its row as -30.00.
        const zv::Decimal monto = movs.valor(i, S("monto")).numero();
        (egreso ? egresos : ingresos) += monto;
        const zv::Valor& persona = movs.valor(i, S("persona"));
        ok = libro.escribir(fila, 1, movs.valor(i, S("fecmov"))) &&
             libro.escribir_texto(fila, 2, movs.valor(i, S("desc_concepto")).texto().trimmed()) &&
             libro.escribir_texto(fila, 3, persona.es_nulo() ? S("SIN REGISTRO DE PERSONA") : persona.texto().trimmed()) &&
             libro.escribir_numero(fila, 4, egreso ? zv::Decimal(0) - monto : monto) &&
             libro.formato(fila, 4, {.color = egreso ? kRojo : kAzul});
    }
    ok = ok && libro.escribir_numero(6, 8, ingresos) && libro.escribir_numero(8, 8, egresos);
    const zv::Cursor resumen = resumen_conceptos(movs);
    // This block uses columns 6, 13 and 14 and the detail columns 1 to 4, so they can share rows:
    // 20 movements fill rows 14 to 33 without touching the summary that starts at 31.
    for (int i = 0; ok && i < resumen.num_filas(); ++i) {
        ok = libro.escribir_texto(31 + i, 6, resumen.valor(i, 1).texto()) && libro.escribir_numero(31 + i, 13, resumen.valor(i, 2).numero()) &&
             libro.escribir_numero(31 + i, 14, resumen.valor(i, 3).numero());
    }
    // The row after the last concept: three concepts take rows 31 to 33 and the totals go to 34.
    const int totales = 31 + resumen.num_filas();
    ok = ok && libro.escribir_texto(totales, 6, S("Totales")) && libro.escribir_numero(totales, 13, ingresos) &&
         libro.escribir_numero(totales, 14, egresos);
    if (!ok || !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    shell::abrir_archivo(*ruta);
    msg.aviso(S("Consulta Generada"));
}

}  // namespace cashdesk
