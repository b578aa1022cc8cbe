/*
 * Two dialogs that each export a query to an Excel workbook copied from a template. Both check
 * their input, read the rows, copy the template, fill and save the copy, and open it only after it
 * was saved. The provisions dialog also needs a concept, which buscar_concepto keeps in
 * id_concepto for generar, and it adjusts the balances to the chosen period before writing them. A
 * step that fails ends the export at once.
 */
#include "reports/frm_analitico_movimientos.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "members/ctrs_especificos.h"
#include "members/ctrs_personas.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace reports {

using zv::Cursor;
using zv::Valor;

namespace {

// The movement line's fields in the order of the sheet's columns 1 to 19.
const char* const kCampos[] = {"movimiento", "fondo", "documento", "num_docemitido", "ser_docemitido", "fecemision",
                               "id_persona", "numdni", "numruc", "codunico", "razonsocial", "id_concepto",
                               "desc_concepto", "numcochera", "subtotal", "impuesto", "total", "per_genera",
                               "permovimiento"};

// The stretch in front takes the spare width and pushes the widget to the right. The layout has no
// parent until the caller adds it to another one.
QHBoxLayout* a_la_derecha(QWidget* w) {
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(w);
    return h;
}

}  // namespace

// ---------------------------------------------------------------- movement analytics

frm_analitico_movimientos::frm_analitico_movimientos(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_analitico_movimientos"));
    setModal(true);
    setWindowTitle(QStringLiteral("Analitico de Movimiento"));
    txtdesde = new ui::cntfecha(this);
    txtdesde->setObjectName(QStringLiteral("txtdesde"));
    txthasta = new ui::cntfecha(this);
    txthasta->setObjectName(QStringLiteral("txthasta"));
    btngenerar = new ui::btn(QStringLiteral("Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Desde"), txtdesde);
    form->addRow(QStringLiteral("Hasta"), txthasta);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(a_la_derecha(btngenerar));
    resize(340, 130);
    connect(btngenerar, &QPushButton::clicked, this, &frm_analitico_movimientos::generar);
}

// Each early return leaves the dialog open with its dates, so the user can correct them and try
// again.
void frm_analitico_movimientos::generar() {
    auto& msg = zv::mensajes();
    // A date still being typed counts once it is a date.
    const auto desde = txtdesde->fecha_caja();
    const auto hasta = txthasta->fecha_caja();
    if (!desde) return msg.aviso(QStringLiteral("Ingrese Inicio"));
    if (!hasta) return msg.aviso(QStringLiteral("Ingrese Fin"));
    const auto movimientos = datos::Contabilidad().movimientos_x_periodo(*desde, *hasta);
    // An empty optional ends the export before a template copy is made. A read without rows is not
    // a failure: it goes on and yields a workbook with no lines.
    if (!movimientos) return;
    zv::ctx().avisos->aviso_pasajero(QStringLiteral("Generando Excel...Espere por favor"));
    // The template is tested after the read.
    const auto ruta = plantillas::copiar(QStringLiteral("AnalMovCaja.xlsx"), QStringLiteral("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    bool ok = libro.abrir(*ruta);
    const Cursor& m = *movimientos;
    // Line i goes to sheet row 2 + i, which leaves row 1 of the template as it is, and field c
    // goes to column 1 + c. The bound 19 is the length of kCampos; the two must change together.
    for (int i = 0; ok && i < m.num_filas(); ++i) {
        for (int c = 0; ok && c < 19; ++c) {
            const Valor& v = m.valor(i, QString::fromLatin1(kCampos[c]));
            // An empty parking number is written as empty text, never left out.
            ok = c == 13 && v.texto().trimmed().isEmpty() ? libro.escribir_texto(2 + i, 14, QString())
                                                          : libro.escribir(2 + i, 1 + c, v);
        }
    }
    // A failure to open or to write leaves ok false, which skips guardar, so a half-filled copy is
    // not saved. The one message serves all three kinds of failure, since the text comes from the
    // workbook.
    if (!ok || !libro.guardar()) return msg.aviso(libro.error());
    msg.aviso(QStringLiteral("Excel Generado"));
    shell::abrir_archivo(*ruta);
}

// ---------------------------------------------------------------- concept provisions

frm_ctb_proviciones::frm_ctb_proviciones(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_ctb_proviciones"));
    setModal(false);
    setWindowTitle(QStringLiteral("Reporte de Conceptos por Periodo"));
    cmbperiodo = new members::cmbperiodo(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    txtconcepto = new ui::txt(this);
    txtconcepto->setObjectName(QStringLiteral("txtconcepto"));
    txtconcepto->setReadOnly(true);
    txtconcepto->setFocusPolicy(Qt::NoFocus);
    txtconcepto->setMinimumWidth(320);
    btnbuscar = members::boton_buscar(this);
    btngenerar = new ui::btn(QStringLiteral("Genera Excel"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), this), 0, 0);
    g->addWidget(cmbperiodo, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Concepto"), this), 1, 0);
    g->addWidget(txtconcepto, 1, 1);
    g->addWidget(btnbuscar, 1, 2);
    g->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(a_la_derecha(btngenerar));
    connect(btnbuscar, &QPushButton::clicked, this, &frm_ctb_proviciones::buscar_concepto);
    connect(btngenerar, &QPushButton::clicked, this, &frm_ctb_proviciones::generar);
}

bool frm_ctb_proviciones::init(const ui::Argumentos&) {
    cmbperiodo->preparar();
    return true;
}

void frm_ctb_proviciones::buscar_concepto() {
    // The text and the identifier are cleared together before the search opens. A search that ends
    // without a choice therefore leaves no concept, and generar asks for one instead of using the
    // previous one.
    txtconcepto->clear();
    id_concepto.clear();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_seladdingreso"), {}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    const QString id = r.texto().trimmed();
    if (id.isEmpty()) return;
    // The identifier is kept before the description is read. If that read fails or finds nothing,
    // the box stays blank but generar can still run, because it tests only id_concepto.
    id_concepto = id;
    if (const auto c = datos::Caja().concepto_obtener_x_id(id); c && !c->vacio())
        txtconcepto->setText(c->valor(0, QStringLiteral("desc_larga")).texto().trimmed());
}

// Takes the balances back to the end of the chosen period. A line whose payment period is later
// had not been paid by then, so its balance becomes the full amount. For 202403, a line paid in
// 202405 gets saldo = monto, while one paid in 202403 or earlier keeps its saldo. Periods are
// compared as numbers, and text that is not a number counts as 0.
void frm_ctb_proviciones::saldos_al_periodo(Cursor& lineas, const QString& periodo) {
    const long long tope = periodo.trimmed().toLongLong();
    for (int i = 0; i < lineas.num_filas(); ++i) {
        // An empty perpago (never paid) is 0 and keeps the server's balance.
        if (lineas.valor(i, QStringLiteral("perpago")).texto().trimmed().toLongLong() > tope)
            lineas.set_valor(i, QStringLiteral("saldo"), lineas.valor(i, QStringLiteral("monto")));
    }
}

// The period and the concept are both required, and are tested before the notice appears and the
// server is asked.
void frm_ctb_proviciones::generar() {
    auto& msg = zv::mensajes();
    const QString periodo = cmbperiodo->value().trimmed();
    if (periodo.isEmpty()) return msg.aviso(QStringLiteral("Seleccione el Periodo"));
    if (id_concepto.isEmpty()) return msg.aviso(QStringLiteral("Seleccione Concepto"));
    auto& avisos = *zv::ctx().avisos;
    avisos.aviso_pasajero(QStringLiteral("Generando Archivo en Excel"));
    auto lineas = datos::Contabilidad().preprovicio_x_concepto_periodo(id_concepto, periodo);
    if (!lineas) return;
    // Changes the cursor in place, so it has to come before the loop that writes the saldo column.
    saldos_al_periodo(*lineas, periodo);
    const auto ruta = plantillas::copiar(QStringLiteral("PlPrevConcepto.xlsx"), QStringLiteral("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    // The arguments are row and column, so the period shown in the list goes to cell B2 and the
    // concept's description to B4.
    bool ok = libro.abrir(*ruta) && libro.escribir_texto(2, 2, cmbperiodo->texto_mostrado().trimmed()) &&
              libro.escribir_texto(4, 2, txtconcepto->text().trimmed());
    const char* const campos[] = {"id_persona", "apenom", "id_puesto", "desc_puesto", "fecemision", "monto", "saldo"};
    for (int i = 0; ok && i < lineas->num_filas(); ++i) {
        // Lines start at sheet row 7, below those two cells, and the seven fields fill columns 1
        // to 7 in the order of campos.
        for (int c = 0; ok && c < 7; ++c) ok = libro.escribir(7 + i, 1 + c, lineas->valor(i, QString::fromLatin1(campos[c])));
    }
    if (!ok || !libro.guardar()) return msg.aviso(libro.error());
    avisos.aviso_pasajero(QString(), 1);
    msg.aviso(QStringLiteral("Excel Generado"));
    shell::abrir_archivo(*ruta);
}

}  // namespace reports
