/*
 * Lets the user pick a stall, look through its past readings and enter or correct one of them in a
 * dialog. The first screen keeps the service in servicio_, set by init, and uses it to choose the
 * queries behind both grids. A double click on a past reading packs that row and its stall into a
 * SolicitudMedida, which travels to the dialog as a positional argument list and is rebuilt there
 * by desde. The dialog checks the date and the figure, saves through grabar_lectura and leaves "S"
 * or "X" in retorno. Unless "X" comes back, the history is read again.
 */
#include "metering/frm_control_consumo.h"

#include "formulario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "metering/lectura.h"
#include "metering/operaciones.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace metering {

using zv::Decimal;
using zv::Valor;

namespace {
// Record id that means the period has no saved reading yet. The dialog picks its title by it, and
// registrar turns it into an empty id before saving.
const QString kSinRegistro = QStringLiteral("0000000000");
}

// The position of each value is the contract with desde, which reads the same eleven places by
// index. A field added or moved here must be added or moved there too.
ui::Argumentos SolicitudMedida::argumentos() const {
    // An invalid date travels as 1900-01-01, so this place in the list holds a date in every case.
    return {nom_periodo, id_periodo, medida_anterior, medida_actual, calculo, id_registro,
            fec_medida.isValid() ? Valor(fec_medida) : Valor(QDate(1900, 1, 1)), recibo, servicio, id_puesto, responsable};
}

SolicitudMedida SolicitudMedida::desde(const ui::Argumentos& a) {
    // A short argument list is accepted: places past its end read as an empty Valor.
    auto at = [&](size_t i) { return i < a.size() ? a[i] : Valor(); };
    SolicitudMedida s;
    s.nom_periodo = at(0).texto().trimmed();
    s.id_periodo = at(1).texto().trimmed();
    s.medida_anterior = at(2).numero();
    s.medida_actual = at(3).numero();
    s.calculo = at(4).numero();
    s.id_registro = at(5).texto().trimmed();
    const QDate f = at(6).es_fecha() ? at(6).fecha() : QDate();
    s.fec_medida = f.isValid() && f.year() > 1900 ? f : QDate();
    s.recibo = at(7).numero();
    s.servicio = at(8).texto().trimmed();
    s.id_puesto = at(9).texto().trimmed();
    s.responsable = at(10).texto().trimmed();
    return s;
}

// ---------------------------------------------------------------- frm_control_consumo_electrico

frm_control_consumo_electrico::frm_control_consumo_electrico(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    optorden = new ui::opts(this, Qt::Horizontal);
    optorden->setObjectName(QStringLiteral("optorden"));
    // The order of these options must match columnas in cargar_puestos, which turns the chosen
    // number into a sort column.
    optorden->agregar_opcion(QStringLiteral("Id. Puesto"));
    optorden->agregar_opcion(QStringLiteral("Codigo Interno"));
    optorden->agregar_opcion(QStringLiteral("Id. Persona"));
    optorden->agregar_opcion(QStringLiteral("Responsable del Puesto"));
    grdpuestos = new ui::grddatos(this);
    grdpuestos->setObjectName(QStringLiteral("grdpuestos"));
    grdmedidas = new ui::grddatos(this);
    grdmedidas->setObjectName(QStringLiteral("grdmedidas"));
    connect(optorden, &ui::opts::cambio, this, [this](int) { cargar_puestos(); });
    // Moving to another stall reloads the history, so the right-hand grid follows the current row
    // without a button.
    connect(grdpuestos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&) { mostrar_historial(); });
    connect(grdmedidas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { abrir_medida(i.row()); });
    auto* orden = new QHBoxLayout;
    orden->addWidget(new ui::etiqueta(QStringLiteral("Ordenar por"), this));
    orden->addWidget(optorden, 1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(grdpuestos, 3);
    cuerpo->addWidget(grdmedidas, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(orden);
    v->addLayout(cuerpo, 1);
    resize(900, 520);
}

bool frm_control_consumo_electrico::init(const ui::Argumentos& args) {
    // Spaces and case are ignored, so " a " selects water. With no argument, or with anything
    // other than "A", the screen works on electricity.
    const QString s = args.empty() ? QString() : args[0].texto().trimmed().toUpper();
    servicio_ = s == QLatin1String("A") ? s : QStringLiteral("E");
    setWindowTitle(servicio_ == QLatin1String("A") ? QStringLiteral("Registro de Consumo de Agua y Desagüe")
                                                   : QStringLiteral("Registro de Consumo Electrico"));
    // The order has to be set before the load, because cargar_puestos reads it to choose the sort
    // column.
    optorden->set_value(1);
    cargar_puestos();
    return true;
}

void frm_control_consumo_electrico::cargar_puestos() {
    static const QString columnas[] = {QStringLiteral("id_puesto"), QStringLiteral("codinterno"),
                                       QStringLiteral("id_persona"), QStringLiteral("responsable")};
    const datos::CtrMedida c;
    auto cur = servicio_ == QLatin1String("A") ? c.puestos_habil_medida_agua() : c.puestos_habil_medida_electricidad();
    // A query that gives no result is treated as an empty list, so the rest of the method needs no
    // separate failure path.
    zv::Cursor lista = cur ? std::move(*cur) : zv::Cursor();
    // The option is clamped to 1..4 and shifted to a zero-based index: 4 gives columnas[3],
    // responsable, and a value of 0 becomes 1 and sorts by id_puesto.
    lista.ordenar({{columnas[qBound(1, optorden->value(), 4) - 1]}});
    {
        // Row-change signals are held back while the rows are replaced and the first one is
        // selected. The history is then loaded once, by the call after this block.
        const QSignalBlocker b(grdpuestos->selectionModel());
        // The projection fixes id_puesto as column 0, which mostrar_historial reads by index. A
        // cursor without that column, such as the empty one, is not projected.
        grdpuestos->set_cursor(lista.tiene_columna(QStringLiteral("id_puesto"))
                                   ? lista.proyectar({QStringLiteral("id_puesto"), QStringLiteral("codinterno"),
                                                      QStringLiteral("id_persona"), QStringLiteral("responsable")})
                                   : zv::Cursor());
        grdpuestos->set_encabezados({QStringLiteral("Id. Puesto"), QStringLiteral("Cod. Interno"),
                                     QStringLiteral("Id. Persona"), QStringLiteral("Apellidos y Nombres")});
        grdpuestos->set_fila_actual(grdpuestos->cursor().vacio() ? -1 : 0);
    }
    mostrar_historial();
}

// Works from the current row of the stall grid. With no current row, or when the query fails, the
// history grid is filled with an empty cursor, so readings of the previous stall do not linger.
void frm_control_consumo_electrico::mostrar_historial() {
    const int f = grdpuestos->fila_actual();
    zv::Cursor historial;
    if (f >= 0) {
        const QString puesto = grdpuestos->cursor().valor(f, 0).texto().trimmed();
        const datos::CtrMedida c;
        auto cur = servicio_ == QLatin1String("A") ? c.medida_consumo_agua(puesto) : c.medida_consumo_electrico(puesto);
        if (cur) historial = std::move(*cur);
    }
    grdmedidas->set_cursor(std::move(historial));
    grdmedidas->set_encabezados({QStringLiteral("Periodo")});
    // Only the period and the three figures show; the rest of the row builds the request.
    const zv::Cursor& h = grdmedidas->cursor();
    const QStringList vistas = {QStringLiteral("nomperiodo"), QStringLiteral("medida_anterior"),
                                QStringLiteral("medida_actual"), QStringLiteral("calc_consumo")};
    QStringList encabezados;
    // Columns are matched by lower-cased name, so the order in which the query returns them does
    // not matter. vistas and titulos run in parallel: MEDIDA_ACTUAL is found at 2 and gets
    // titulos[2], "Med. Actual". An unmatched column keeps its own name and is hidden, but
    // abrir_medida can still read it.
    for (int c = 0; c < h.num_columnas(); ++c) {
        const int i = vistas.indexOf(h.columna(c).nombre.toLower());
        static const QStringList titulos = {QStringLiteral("Periodo"), QStringLiteral("Med. Anterior"),
                                            QStringLiteral("Med. Actual"), QStringLiteral("Calculo")};
        encabezados << (i >= 0 ? titulos[i] : h.columna(c).nombre);
        grdmedidas->setColumnHidden(c, i < 0);
    }
    grdmedidas->set_encabezados(encabezados);
    grdmedidas->set_fila_actual(h.vacio() ? -1 : 0);
}

void frm_control_consumo_electrico::abrir_medida(int fila) {
    const zv::Cursor& h = grdmedidas->cursor();
    const int p = grdpuestos->fila_actual();
    // A reading needs both a valid history row and a current stall, since the request takes values
    // from the two grids.
    if (fila < 0 || fila >= h.num_filas() || p < 0) return;
    auto v = [&](const char* c) { return h.valor(fila, QString::fromLatin1(c)); };
    SolicitudMedida s;
    s.nom_periodo = v("nomperiodo").texto().trimmed();
    s.id_periodo = v("id_periodo").texto().trimmed();
    s.medida_anterior = v("medida_anterior").numero();
    s.medida_actual = v("medida_actual").numero();
    s.calculo = v("calc_consumo").numero();
    s.id_registro = v("id_registro").texto().trimmed();
    // A value that is not a date becomes a null QDate, which argumentos then sends as 1900-01-01.
    s.fec_medida = v("fecmedida").es_fecha() ? v("fecmedida").fecha() : QDate();
    s.recibo = v("recibo").numero();
    s.servicio = servicio_;
    s.id_puesto = grdpuestos->cursor().valor(p, QStringLiteral("id_puesto")).texto().trimmed();
    s.responsable = grdpuestos->cursor().valor(p, QStringLiteral("responsable")).texto().trimmed();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_reg_medida_electricidad"), s.argumentos(), this);
    // "X" means that nothing was saved, so the grid and its current row are left as they are.
    if (ui::es_x(r)) return;
    mostrar_historial();
    // mostrar_historial goes back to the first row, so the row that was opened is selected again
    // afterwards.
    grdmedidas->set_fila_actual(fila);
}

// ---------------------------------------------------------------- frm_reg_medida_electricidad

frm_reg_medida_electricidad::frm_reg_medida_electricidad(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    txtid_puesto = new ui::txt(this);
    solo_lectura(txtid_puesto, "txtid_puesto");
    txtresponsable = new ui::txt(this);
    solo_lectura(txtresponsable, "txtresponsable");
    txtperiodo = new ui::txt(this);
    solo_lectura(txtperiodo, "txtperiodo");
    txtmedida_anterior = new ui::txtnumdec(2, this);
    solo_lectura(txtmedida_anterior, "txtmedida_anterior");
    txtcalculo = new ui::txtnumdec(2, this);
    solo_lectura(txtcalculo, "txtcalculo");
    fecmedida = new ui::cntfecha(this);
    fecmedida->setObjectName(QStringLiteral("fecmedida"));
    txtmedida_actual = new ui::txtnumdec(2, this);
    txtmedida_actual->setObjectName(QStringLiteral("txtmedida_actual"));
    btnregistrar = new ui::btn(QStringLiteral("&Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(btnregistrar, &QPushButton::clicked, this, &frm_reg_medida_electricidad::registrar);
    // Leaving the reading field refreshes the consumption; a change of date opens or closes that
    // field.
    connect(txtmedida_actual, &ui::txt::perdio_foco, this, &frm_reg_medida_electricidad::salir_medida);
    connect(fecmedida, &ui::cntfecha::cambio_valor, this, &frm_reg_medida_electricidad::habilitar_medida);

    Formulario(this)
        .fila(QStringLiteral("Id. Puesto"), txtid_puesto)
        .fila(QStringLiteral("Responsable"), txtresponsable)
        .fila(QStringLiteral("Periodo"), txtperiodo)
        .fila(QStringLiteral("Fecha de Medida"), fecmedida)
        .fila(QStringLiteral("Medida Anterior"), txtmedida_anterior)
        .fila(QStringLiteral("Medida Actual"), txtmedida_actual)
        .fila(QStringLiteral("Calculo"), txtcalculo)
        .terminar(btnregistrar);
    resize(440, 300);
}

bool frm_reg_medida_electricidad::init(const ui::Argumentos& args) {
    // Set before anything can fail, so every way out except a completed save reports "X" to the
    // calling screen.
    retorno = Valor(QStringLiteral("X"));
    sol_ = SolicitudMedida::desde(args);
    // A reading is stored against a stall and a period, so the dialog refuses to open when either
    // is missing.
    if (sol_.id_puesto.isEmpty() || sol_.id_periodo.isEmpty()) return false;
    setWindowTitle(sol_.id_registro == kSinRegistro || sol_.id_registro.isEmpty()
                       ? QStringLiteral("Registro de Medida")
                       : QStringLiteral("Modificación de Registro de Medida"));
    txtid_puesto->setText(sol_.id_puesto);
    txtresponsable->setText(sol_.responsable);
    txtperiodo->setText(sol_.nom_periodo);
    txtmedida_anterior->set_valor(sol_.medida_anterior);
    txtcalculo->set_valor(sol_.calculo);
    txtmedida_actual->set_valor(sol_.medida_actual);
    fecmedida->mostrar_fecha(sol_.fec_medida);
    // A receipt number above zero means the reading is billed. The date and the save button are
    // then disabled, leaving the dialog for viewing only.
    const bool libre = sol_.recibo <= Decimal();
    fecmedida->setEnabled(libre);
    btnregistrar->setEnabled(libre);
    // Has to follow mostrar_fecha, because it decides by what the date field holds.
    habilitar_medida();
    if (libre) fecmedida->TxtFecha->setFocus();
    return true;
}

// The reading cannot be entered while the date is empty, nor at all once the reading is billed.
void frm_reg_medida_electricidad::habilitar_medida() {
    txtmedida_actual->setEnabled(sol_.recibo <= Decimal() && fecmedida->value().has_value());
}

// Consumption is the current reading less the previous one: 135.75 after 120.50 shows 15.25. A
// zero reading counts as not entered yet and leaves the figure that is already shown.
void frm_reg_medida_electricidad::salir_medida() {
    const Decimal m = txtmedida_actual->valor();
    if (!m.es_cero()) txtcalculo->set_valor(m - txtmedida_anterior->valor());
}

void frm_reg_medida_electricidad::registrar() {
    // Repeats the billed check of init, so the rule does not rest on the button's state alone.
    if (sol_.recibo > Decimal()) return;
    auto& msg = zv::mensajes();
    // Brings the displayed consumption up to date with the reading about to be saved. It is for
    // display: the Lectura built below carries the two readings, not their difference.
    salir_medida();
    if (!fecmedida->value()) {
        msg.aviso(QStringLiteral("Ingrese Fecha de Registro de Medida"));
        fecmedida->TxtFecha->setFocus();
        return;
    }
    // Equal readings pass as zero consumption, so 120 after 120 is accepted. A zero left in the
    // field after 120 is refused like any other lower figure.
    const Decimal medida = txtmedida_actual->valor();
    // Below the previous reading would bill a negative consumption.
    if (medida < txtmedida_anterior->valor()) {
        msg.aviso(QStringLiteral("La medida ingresada no puede ser menor a la anterior"));
        txtmedida_actual->setFocus();
        return;
    }
    Variante v;
    v.redondea = false;
    v.carga_guardado = true;
    v.conserva_anterior = true;
    Lectura l;
    // The placeholder id goes out as an empty one; a real id is passed on unchanged, so the saved
    // row can be identified.
    l.id_registro = sol_.id_registro == kSinRegistro ? QString() : sol_.id_registro;
    l.id_puesto = sol_.id_puesto;
    l.id_periodo = sol_.id_periodo;
    l.anterior = txtmedida_anterior->valor();
    l.medida = medida;
    // Relies on the early return above for an empty date; without it this would dereference an
    // empty optional.
    l.fecha = *fecmedida->value();
    const Servicio s = sol_.servicio == QLatin1String("A") ? Servicio::Agua : Servicio::Luz;
    // When the save gives no positive result, the dialog stays open with the typed values and
    // retorno is still "X".
    if (grabar_lectura(s, l, v).resultado <= 0) return;
    // Must be set before closing, as the calling screen rereads its history on any answer other
    // than "X".
    retorno = Valor(QStringLiteral("S"));
    cerrar();
}

}  // namespace metering
