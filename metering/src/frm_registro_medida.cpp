/*
 * Shows the meter readings of one period, for electricity or water, as an editable sheet of stalls
 * and saves the rows the user changed. mostrar saves what is pending and has leer build the sheet;
 * leaving a cell checks the reading and marks its row; guardar writes the marked rows and corrects
 * the previous period's record where needed. abierta_ tells whether the sheet takes input and may
 * be saved, and periodo_hoja_ which period it belongs to, whatever the chooser says. A save closes
 * the sheet until mostrar opens it again.
 */
#include "metering/frm_registro_medida.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "metering/operaciones.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace metering {

using zv::Decimal;
using zv::Valor;

namespace {
// This id stands for no record: guardar sends an empty id in its place, and skips the correction
// when the previous record has it.
const QString kSinRegistro = QStringLiteral("XXXXXXXXXX");
const QString kPeriodoInicial = QStringLiteral("202501");
// Positions in the cursor that leer builds; a column put before med_actual there would move them.
constexpr int kColAnterior = 3, kColActual = 4;
}  // namespace

frm_registro_medida::frm_registro_medida(Servicio s, QWidget* padre) : ui::form_base(padre), servicio_(s) {
    setWindowTitle(s == Servicio::Luz ? QStringLiteral("Registro de Medidas de Consumo Electrico")
                                      : QStringLiteral("Registro de Medidas de Consumo Agua"));
    setModal(false);
    cntperiodo1 = new members::cntperiodo(this);
    cntperiodo1->setObjectName(QStringLiteral("cntperiodo1"));
    fecmedida = new ui::cntfecha(this);
    fecmedida->setObjectName(QStringLiteral("fecmedida"));
    btnmostrar = new ui::btn(QStringLiteral("Mostrar"), this);
    btnmostrar->setObjectName(QStringLiteral("btnmostrar"));
    btngrabar = new ui::btn(QStringLiteral("&Grabar"), this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    grdhoja = new ui::grdeditable(this);
    grdhoja->setObjectName(QStringLiteral("grdhoja"));
    grdhoja->set_columna_editable(kColActual);
    grdhoja->set_fila_roja([](const zv::Cursor& c, int f) { return c.valor(f, QStringLiteral("regmedant")).entero() == 0; });
    grdhoja->set_al_entrar([this](int fila, int columna) {
        if (!abierta_) return false;  // a closed sheet would drop what is typed on it
        // Settled by period before the test below, so the warning about a missing previous record
        // does not come up for this column.
        if (columna == kColAnterior) return periodo_hoja_ == kPeriodoInicial;
        if (grdhoja->cursor().valor(fila, QStringLiteral("regmedant")).entero() == 0) {
            zv::mensajes().aviso(
                QStringLiteral("No se puede registrar medida actual por que el periodo anterior no tiene medida registrada"));
            return false;
        }
        return true;
    });
    grdhoja->set_al_salir([this](int fila, int columna, const Valor& antes) { salir_celda(fila, columna, antes); });
    // The chooser handles the pick first (it may refuse it), then the sheet is shown.
    connect(cntperiodo1->CmbMes, &ui::cmb::click, this, &frm_registro_medida::mostrar);
    connect(cntperiodo1->CmbAnio, &ui::cmb::click, this, &frm_registro_medida::mostrar);
    connect(btnmostrar, &QPushButton::clicked, this, &frm_registro_medida::mostrar);
    connect(btngrabar, &QPushButton::clicked, this, &frm_registro_medida::grabar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(cntperiodo1);
    arriba->addWidget(btnmostrar);
    arriba->addSpacing(16);
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Fecha de Medida"), this));
    arriba->addWidget(fecmedida);
    arriba->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngrabar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdhoja, 1);
    v->addLayout(botones);
    resize(860, 560);
}

// Electricity starts with the station's current date, while water gets its date in mostrar. No
// sheet is loaded here; that waits for mostrar.
bool frm_registro_medida::init(const ui::Argumentos&) {
    if (servicio_ == Servicio::Luz) fecmedida->mostrar_fecha(zv::ahora_estacion().date());
    return true;
}

void frm_registro_medida::leer(const QString& id_periodo) {
    const datos::Medidas m;
    const auto t = servicio_ == Servicio::Luz ? m.plantilla_electricidad(id_periodo) : m.plantilla_agua(id_periodo);
    // The first six columns are shown; those from index 6 on are hidden and carry ids and flags
    // that are looked up by name. If the query fails, the sheet is empty but keeps its columns.
    zv::Cursor hoja(QStringLiteral("hoja"), {{QStringLiteral("id_puesto"), zv::TipoColumna::Texto},
                                             {QStringLiteral("codinterno"), zv::TipoColumna::Texto},
                                             {QStringLiteral("responsable"), zv::TipoColumna::Texto},
                                             {QStringLiteral("med_anterior"), zv::TipoColumna::Numero, 12, 2},
                                             {QStringLiteral("med_actual"), zv::TipoColumna::Numero, 12, 2},
                                             {QStringLiteral("calculo"), zv::TipoColumna::Numero, 12, 2},
                                             {QStringLiteral("id_registro"), zv::TipoColumna::Texto},
                                             {QStringLiteral("id_reganterior"), zv::TipoColumna::Texto},
                                             {QStringLiteral("procesado"), zv::TipoColumna::Numero},
                                             {QStringLiteral("regmedant"), zv::TipoColumna::Numero},
                                             {QStringLiteral("facturado"), zv::TipoColumna::Numero}});
    if (t) {
        for (int f = 0; f < t->num_filas(); ++f) {
            auto v = [&](const char* c) { return t->valor(f, QString::fromLatin1(c)); };
            // A negative difference is shown as 0: 150 against 120 gives 30, while 0 against 120,
            // with no reading yet, gives 0 and not -120.
            const Decimal calculo = v("med_actual").numero() - v("med_anterior").numero();
            hoja.agregar_fila({v("id_puesto"), v("codinterno"), v("responsable"), Valor(v("med_anterior").numero()),
                               Valor(v("med_actual").numero()), Valor(calculo > Decimal() ? calculo : Decimal()),
                               v("id_registro"), v("id_reganterior"), Valor(0),
                               Valor(v("existe_reg_anterior").numero().es_cero() ? 0 : 1),
                               Valor(v("facturado").texto().trimmed() == QLatin1String("1") ? 1 : 0)});
        }
    }
    grdhoja->set_cursor(std::move(hoja));
    grdhoja->set_encabezados({QStringLiteral("Id. Puesto"), QStringLiteral("Identificador"), QStringLiteral("Responsable"),
                              QStringLiteral("Med Anterior"), QStringLiteral("Med. Actual"), QStringLiteral("Calculo")});
    for (int c = 6; c < grdhoja->cursor().num_columnas(); ++c) grdhoja->setColumnHidden(c, true);
    grdhoja->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    periodo_hoja_ = id_periodo;
    grdhoja->modelo().set_columna_editable(kColAnterior, periodo_hoja_ == kPeriodoInicial);
}

void frm_registro_medida::mostrar() {
    // Pending readings are saved before the sheet is replaced. If guardar stops for want of a
    // date, the sheet stays with what was typed.
    if (abierta_ && guardar() == Guardado::Parado) return;
    leer(cntperiodo1->id_periodo);
    abierta_ = true;
    if (servicio_ == Servicio::Agua) {
        // The water date is the 19th of the sheet's period: 202503 gives 2025-03-19.
        const QDate d(periodo_hoja_.left(4).toInt(), periodo_hoja_.mid(4, 2).toInt(), 19);
        if (d.isValid()) fecmedida->mostrar_fecha(d);
    }
}

void frm_registro_medida::grabar() {
    if (!abierta_) return;
    // After Hecho the sheet is closed, so the mostrar below does not save twice; after Nada its
    // own call to guardar finds nothing to write either.
    if (guardar() == Guardado::Parado) return;
    // The electricity sheet shows the stored state again, open for the next readings; the water
    // sheet stays as saved, closed.
    if (servicio_ == Servicio::Luz) mostrar();
}

void frm_registro_medida::salir_celda(int fila, int columna, const Valor&) {
    if (columna != kColActual) return;  // a changed previous reading neither marks nor recomputes
    const zv::Cursor& h = grdhoja->cursor();
    const Decimal actual = h.valor(fila, QStringLiteral("med_actual")).numero();
    // Zero counts as no reading, so the row is not marked. A mark set earlier stays, and guardar
    // passes over such a row because its reading is not above 0.
    if (actual.es_cero()) return;
    const Decimal anterior = h.valor(fila, QStringLiteral("med_anterior")).numero();
    if (anterior > actual) {
        zv::mensajes().aviso(QStringLiteral("No puede ingresar esta medida por que es menor a la del periodo anterior"));
        grdhoja->cambiar(fila, QStringLiteral("med_actual"), Valor(Decimal()));
        return;
    }
    // 150 after 120 gives 30; equal readings give 0 and still mark the row. guardar looks for the
    // mark, so rows nobody edited are not written.
    grdhoja->cambiar(fila, QStringLiteral("calculo"), Valor(actual - anterior));
    grdhoja->cambiar(fila, QStringLiteral("procesado"), Valor(1));
}

// Nada means that the sheet was closed or had no marked row, Parado that the date is missing and
// nothing was written, and Hecho that the write loop has run and the sheet is now closed.
frm_registro_medida::Guardado frm_registro_medida::guardar() {
    const zv::Cursor h = grdhoja->cursor();
    if (!abierta_ || h.localizar(QStringLiteral("procesado"), Valor(1)) < 0) return Guardado::Nada;
    // Checked before the loop, which takes the date's value without testing it again.
    if (!fecmedida->value()) {
        zv::mensajes().aviso(QStringLiteral("Debe de ingresar la fecha de medida"));
        return Guardado::Parado;
    }
    Variante v;
    v.redondea = false;
    v.carga_guardado = false;
    auto& avisos = *zv::ctx().avisos;
    GrabadorLecturas grabador(servicio_, v);  // one connection and statements prepared once
    for (int f = 0; grabador && f < h.num_filas(); ++f) {
        auto c = [&](const char* col) { return h.valor(f, QString::fromLatin1(col)); };
        if (c("procesado").entero() != 1 || c("med_actual").numero() <= Decimal()) continue;
        // A reading already on an order keeps its amount and its link to the order line.
        if (c("facturado").entero() == 1) continue;
        avisos.aviso_pasajero(QStringLiteral("Grabando Información de Datos"));
        const QString id = c("id_registro").texto().trimmed();
        Lectura l;
        l.id_registro = id == kSinRegistro ? QString() : id;
        l.id_puesto = c("id_puesto").texto().trimmed();
        // Not the chooser's period: when a new month is picked, mostrar runs this save with the
        // chooser already on that month.
        l.id_periodo = periodo_hoja_;
        l.anterior = c("med_anterior").numero();
        l.medida = c("med_actual").numero();
        l.fecha = *fecmedida->value();
        bool bien = grabador.grabar(l) > 0;
        // The previous record is corrected after the row's own reading is stored. A failure of
        // either ends the loop, so later rows are not tried.
        const QString anterior = c("id_reganterior").texto().trimmed();
        if (bien && anterior != kSinRegistro && !anterior.isEmpty())
            bien = corregir_anterior(anterior, l.id_puesto, l.anterior);
        if (!bien) break;
    }
    abierta_ = false;
    return Guardado::Hecho;
}

// The previous period's record takes the sheet's previous reading as its reading, with its
// consumption and amount worked out again at the tariff it was priced with. A billed record is
// left as it is.
bool frm_registro_medida::corregir_anterior(const QString& id_reganterior, const QString& id_puesto, const Decimal& medida) {
    const datos::Operaciones o;
    const auto r = o.registro_a_objeto(datos_servicio(servicio_).tabla, id_reganterior);
    // A previous record that cannot be found counts as nothing to correct, so the save goes on; a
    // failed query for the unbilled ones below returns false and stops it.
    if (!r || !r->valido()) return true;
    if (r->get(QStringLiteral("medida")).numero() == medida) return true;
    const QString periodo = r->get(QStringLiteral("id_periodo")).texto().trimmed();
    // Billing is judged by absence: a record that is not among the unbilled readings counts as
    // billed.
    const auto libres = servicio_ == Servicio::Luz ? o.obtener_medelect_sin_facturar(id_puesto, periodo)
                                                   : o.obtener_medagua_sin_facturar(id_puesto, periodo);
    if (!libres) return false;
    if (libres->localizar(QStringLiteral("id_registro"), Valor(id_reganterior)) < 0) return true;  // billed
    zv::Registro reg = *r;
    // With med_anterior at 100, a reading corrected from 140 to 150 gives a consumption of 50 and,
    // at a monto_tarif of 0.8, an amount of 40. The call below names the same three fields, so
    // they change together.
    const Decimal consumo = medida - reg.get(QStringLiteral("med_anterior")).numero();
    reg.set(QStringLiteral("medida"), medida);
    reg.set(QStringLiteral("calc_consumo"), consumo);
    reg.set(QStringLiteral("monto_facturar"), (consumo * reg.get(QStringLiteral("monto_tarif")).numero()).redondear(6));
    return modificar_lectura(servicio_, reg,
                             {QStringLiteral("medida"), QStringLiteral("calc_consumo"), QStringLiteral("monto_facturar")}) > 0;
}

}  // namespace metering
