// Profit and loss by year and by period, the balance sheet on its fixed layout, and the lists
// the statement screens share.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "books/frm_estados.h"
#include "estados_comun.h"
#include "plataforma/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace books {

namespace {

// A grid showing the first two columns of its cursor: a description and an amount.
ui::grddatos* grid_montos(const QString& nombre, const QString& descripcion, QWidget* padre) {
    auto* g = new ui::grddatos(padre);
    g->setObjectName(nombre);
    g->set_encabezados({descripcion, QStringLiteral("Monto")});
    return g;
}

// The widths follow the cursor's own column count: four columns give 360, 110, 0 and 0, which
// hides everything after the amount. A cursor with fewer than two columns gets only zeros, and an
// empty one gets no current row.
void mostrar_dos_columnas(ui::grddatos* g, const zv::Cursor& c) {
    g->set_cursor(c);
    std::vector<int> anchos(static_cast<size_t>(c.num_columnas()), 0);
    if (anchos.size() >= 2) {
        anchos[0] = 360;
        anchos[1] = 110;
    }
    g->set_anchos(anchos);
    if (!c.vacio()) g->set_fila_actual(0);
}

}  // namespace

// ---------------------------------------------------------------- lists

cmb_filas::cmb_filas(Llenado llenado, QWidget* padre) : ui::cmb(padre), llenado_(std::move(llenado)) {}

// Replaces the whole list by running the function given to the constructor, so each refill reads
// its source anew.
void cmb_filas::llenar() {
    marcar_llena();
    limpiar();
    llenado_(*this);
    // Comes after the filling because a combo box makes the first item added to an empty list the
    // current one; without this a value would seem chosen that the user never picked.
    setCurrentIndex(-1);
}

// The function holds its own copy of the prefix, since llenar() runs it after the constructor's
// argument may be gone.
cmbanios::cmbanios(const QString& prefijo, QWidget* padre)
    : cmb_filas(
          [prefijo](cmb_filas& c) {
              const auto anios = anios_asientos();
              if (!anios) return;
              for (int i = 0; i < anios->num_filas(); ++i) {
                  const QString anio = anios->valor(i, 0).texto().trimmed();
                  // The prefix is for display only: with "AL AÑO: " the list shows "AL AÑO: 2023"
                  // while the value stays "2023", ready for the forms to append a month.
                  c.agregar(prefijo + anio, anio);
              }
          },
          padre) {}

cmbperiodos_asientos::cmbperiodos_asientos(bool recientes_primero, QWidget* padre)
    : members::cmb_lista({[] { return datos::Contabilidad().lista_periodos_contabilizados(); }, nullptr,
                          QStringLiteral("id_periodo"), recientes_primero, QStringLiteral("nomperiodo"),
                          QStringLiteral("id_periodo"), QString()},
                         padre) {}

// ---------------------------------------------------------------- profit and loss

frm_ctb_estado_per_gan::frm_ctb_estado_per_gan(QWidget* padre) : frm_ctb_estado_per_gan(false, padre) {}

// The monthly form is the yearly one with the flag set. The flag changes the title, the list
// offered, the range of periods read and the text printed as the heading; the calculation is the
// same.
frm_ctb_estado_per_gan_mensual::frm_ctb_estado_per_gan_mensual(QWidget* padre) : frm_ctb_estado_per_gan(true, padre) {}

frm_ctb_estado_per_gan::frm_ctb_estado_per_gan(bool mensual, QWidget* padre) : ui::form_base(padre), mensual_(mensual) {
    setModal(false);
    setWindowTitle(mensual ? QStringLiteral("Generación de Estado Pérdida y Ganacia por Mes")
                           : QStringLiteral("Generación de Estado Pérdida y Ganacia por Año"));
    auto* v = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Año"), this));
    // Both lists go into the same CmbAnios, so on the monthly form its value is a period such as
    // "202305" and not a year.
    if (mensual)
        CmbAnios = new cmbperiodos_asientos(true, this);
    else
        CmbAnios = new cmbanios(QString(), this);
    CmbAnios->setObjectName(QStringLiteral("CmbAnios"));
    fila->addWidget(CmbAnios, 1);
    v->addLayout(fila);
    GrdResumen = grid_montos(QStringLiteral("GrdResumen"), QStringLiteral("Descripcion del Elemento"), this);
    v->addWidget(GrdResumen, 1);
    btnimprimir = boton_pie(v, QStringLiteral("Imprimir"), "btnimprimir", this);
    connect(CmbAnios, &ui::cmb::click, this, &frm_ctb_estado_per_gan::generar);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_ctb_estado_per_gan::imprimir);
    resize(560, 520);
}

// Reads the entry lines of the choice, has estado_perdidas_ganancias() compute the result, shows
// it and keeps it for printing. It runs as soon as an item is picked.
void frm_ctb_estado_per_gan::generar() {
    const QString elegido = CmbAnios->value().trimmed();
    if (elegido.isEmpty()) return;
    // Only a notice: the statement of the current year is still computed. The monthly form skips
    // it.
    if (!mensual_ && elegido.toInt() == zv::ahora_estacion().date().year())
        zv::mensajes().aviso(QStringLiteral("Estas consultado el año actual, El estado de Perdidas y Ganancias no sera preciso"));
    // Reset before the read, so that if it fails the grid is empty and imprimir() does nothing,
    // instead of offering the former result under the new choice.
    calculado_ = false;
    GrdResumen->set_cursor(zv::Cursor());
    aviso_pasajero(QStringLiteral("Obteniendo el total de asientos del año seleccionados"));
    // A month is a range with equal ends; a year such as "2023" runs from "202301" to "202312".
    const auto lineas = mensual_ ? lineas_periodos(elegido, elegido)
                                 : lineas_periodos(elegido + QStringLiteral("01"), elegido + QStringLiteral("12"));
    if (!lineas) return;
    aviso_pasajero(QStringLiteral("Calculando los Ingresos Operacionales"));
    qResultado = estado_perdidas_ganancias(*lineas);
    mostrar_dos_columnas(GrdResumen, qResultado);
    // The heading is fixed together with the result, so a later change in the combo box cannot put
    // another period's name on this statement.
    lcanio_ = mensual_ ? CmbAnios->texto_mostrado() : elegido;
    calculado_ = true;
    aviso_pasajero(QStringLiteral("Estado de Ganacia y Perdidas generado"), 1);
}

void frm_ctb_estado_per_gan::imprimir() {
    // Prints the result kept by generar(), without reading or computing again.
    if (!calculado_) return;
    reportes::Globales g;
    g.set(QStringLiteral("lcanio"), lcanio_);
    reportes::vista_previa(QStringLiteral("rpt_ctb_ppgg"), qResultado, g);
}

// ---------------------------------------------------------------- fixed balance sheet

frm_ctb_balance_general::frm_ctb_balance_general(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Generación Balance General"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    CmbDesde = new cmbperiodos_asientos(false, this);
    CmbDesde->setObjectName(QStringLiteral("CmbDesde"));
    CmbHasta = new cmbperiodos_asientos(false, this);
    CmbHasta->setObjectName(QStringLiteral("CmbHasta"));
    btngenerar = new ui::btn(QStringLiteral("&Generarar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    g->addWidget(new ui::etiqueta(QStringLiteral("Desde"), this), 0, 0);
    g->addWidget(CmbDesde, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Hasta"), this), 1, 0);
    g->addWidget(CmbHasta, 1, 1);
    g->addWidget(btngenerar, 0, 2, 2, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    GrdResultado = grid_montos(QStringLiteral("GrdResultado"), QStringLiteral("Descripción del Item"), this);
    v->addWidget(GrdResultado, 1);
    btnimprimir = boton_pie(v, QStringLiteral("&Imprimir"), "btnimprimir", this);
    // Two periods are needed, so the calculation waits for the button; picking in either list
    // leaves the shown result as it is.
    connect(btngenerar, &QPushButton::clicked, this, &frm_ctb_balance_general::generar);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_ctb_balance_general::imprimir);
    resize(600, 640);
}

void frm_ctb_balance_general::generar() {
    auto& msg = zv::mensajes();
    // Done before the choices are checked, so pressing the button with a period missing also
    // clears the former balance and blocks its printing.
    calculado_ = false;
    GrdResultado->set_cursor(zv::Cursor());
    const QString desde = CmbDesde->value().trimmed();
    const QString hasta = CmbHasta->value().trimmed();
    if (desde.isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione Desde"));
        return;
    }
    if (hasta.isEmpty()) {
        msg.aviso(QStringLiteral("Seleccione Hasta"));
        return;
    }
    const auto lineas = lineas_periodos(desde, hasta);
    if (!lineas) return;
    // The shown names of both periods are handed over with the lines, because imprimir() sends the
    // report only this cursor and no separate values.
    qResultado = balance_general(*lineas, CmbDesde->texto_mostrado(), CmbHasta->texto_mostrado());
    mostrar_dos_columnas(GrdResultado, qResultado);
    calculado_ = true;
}

void frm_ctb_balance_general::imprimir() {
    if (!calculado_) return;
    reportes::vista_previa(QStringLiteral("rpt_ctb_balance"), qResultado);
}

}  // namespace books
