/*
 * Drives three screens for the monthly orders of the stalls, all working by period, a number of
 * the form yyyymm. The first checks a stall here and then creates its order in a server call, for
 * the current row or for the rows still lacking one. The second keeps a `gen` flag per row, sends
 * pending stalls in blocks and can delete an unpaid order; the third lists a period's stalls
 * without writing anything. Choosing a period loads the grid, the grid's cursor feeds the later
 * steps, and a run that writes ends with a reload so that the flags match the server.
 */
#include "billing/frm_ordenes_mensuales.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "billing/ocobros.h"
#include "ordenes_comun.h"
#include "members/ctrs_especificos.h"
#include "members/generales.h"
#include "metering/operaciones.h"
#include "ui/cntfecha.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace billing {

namespace {

// Indexed by month minus one: month 3 is kMeses[2], MARZO. frm_generacion_recibo builds its period
// captions from it.
const QString kMeses[] = {QStringLiteral("ENERO"),     QStringLiteral("FEBRERO"), QStringLiteral("MARZO"),
                          QStringLiteral("ABRIL"),     QStringLiteral("MAYO"),    QStringLiteral("JUNIO"),
                          QStringLiteral("JULIO"),     QStringLiteral("AGOSTO"),  QStringLiteral("SEPTIEMBRE"),
                          QStringLiteral("OCTUBRE"),   QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")};

using comun::avisar;
using comun::numero;
using comun::texto;
using comun::usuario;

// Packs year and month into one integer, so that periods compare in calendar order: March 2025
// gives 2025 * 100 + 3 = 202503, which is above 202412.
int periodo_actual() {
    const QDate hoy = zv::ahora_estacion().date();
    return hoy.year() * 100 + hoy.month();
}

QProgressBar* barra(QWidget* padre) {
    auto* b = new QProgressBar(padre);
    b->setObjectName(QStringLiteral("pgbavance"));
    b->setFormat(QStringLiteral("%v de %m"));
    b->setVisible(false);
    return b;
}

// Shows the run's progress and lets the screen repaint between stalls.
void avance(QProgressBar* b, int hechos, int total) {
    // QProgressBar treats a range of 0 to 0 as a busy indicator, so the maximum is kept at 1 or
    // more.
    b->setRange(0, qMax(total, 1));
    b->setValue(hechos);
    // The bar hides itself once hechos reaches total, which is why the runs end with
    // avance(pgbavance, 1, 1).
    b->setVisible(total > 0 && hechos < total);
    // Repaints happen here, but clicks and keys are held back, so the user cannot start a second
    // run or change the period in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// ---------------------------------------------------------------- frm_genera_ocobro_mensual

frm_genera_ocobro_mensual::frm_genera_ocobro_mensual(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Orden de Cobro Mensual"));
    setModal(true);
    cmbperiodo = new members::cmbperiodo(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    cntfecha = new ui::cntfecha(ui::cntfecha::Diseno{.cargar_dia_hoy = true}, this);
    cntfecha->setObjectName(QStringLiteral("cntfecha"));
    grdpuestos = new ui::grddatos(this);
    grdpuestos->setObjectName(QStringLiteral("grdpuestos"));
    btnseleccionado = new ui::btn(this);
    btnseleccionado->setObjectName(QStringLiteral("btnseleccionado"));
    btnseleccionado->setText(QStringLiteral("Generar Orden de &Seleccionado"));
    btntodos = new ui::btn(this);
    btntodos->setObjectName(QStringLiteral("btntodos"));
    btntodos->setText(QStringLiteral("Generar Orden de &Todos"));
    pgbavance = barra(this);
    connect(cmbperiodo, &ui::cmb::click, this, &frm_genera_ocobro_mensual::cargar_listado);
    connect(btnseleccionado, &QPushButton::clicked, this, &frm_genera_ocobro_mensual::generar_seleccionado);
    connect(btntodos, &QPushButton::clicked, this, &frm_genera_ocobro_mensual::generar_todos);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodo"), this));
    arriba->addWidget(cmbperiodo, 1);
    arriba->addSpacing(12);
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Fecha Emisión"), this));
    arriba->addWidget(cntfecha);
    auto* botones = new QHBoxLayout;
    botones->addWidget(pgbavance, 1);
    botones->addStretch();
    botones->addWidget(btnseleccionado);
    botones->addWidget(btntodos);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdpuestos, 1);
    v->addLayout(botones);
    resize(760, 520);
}

void frm_genera_ocobro_mensual::cargar_listado() {
    const QString periodo = cmbperiodo->value();
    if (periodo.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Selecione Periodo a Procesar"));
        return;
    }
    // The grid is emptied before the query, so if that fails no rows of the previously chosen
    // period remain under the new one.
    grdpuestos->set_cursor(zv::Cursor());
    auto c = datos::Operaciones().lista_puestos_gen_ocmensual(periodo);
    if (!c) return;
    // `ocobro` is rewritten as a number, because column 2 is shown as a check box and the
    // generating methods compare it with 0 and 1.
    for (int f = 0; f < c->num_filas(); ++f) c->set_valor(f, QStringLiteral("ocobro"), zv::Valor(numero(*c, f, "ocobro")));
    c->ordenar({{QStringLiteral("id_socio")}});
    grdpuestos->set_cursor(std::move(*c));
    grdpuestos->set_encabezados({QStringLiteral("Desc. Puesto"), QStringLiteral("Resposable"), QStringLiteral("O. Cobro"),
                                 QStringLiteral("Id. Persona")});
    grdpuestos->modelo().set_columna_check(2);
    for (int col = 4; col < grdpuestos->cursor().num_columnas(); ++col) grdpuestos->hideColumn(col);
}

void frm_genera_ocobro_mensual::generar_seleccionado() {
    const int fila = grdpuestos->fila_actual();
    const zv::Cursor& c = grdpuestos->cursor();
    if (fila < 0 || fila >= c.num_filas()) return;
    if (numero(c, fila, "ocobro") == 1) {
        zv::mensajes().aviso(QStringLiteral("la Orden de Cobro ya ha sido generada"));
        return;
    }
    // With masivo at 0, generar_orden confirms the new order with a message, reloads the list and
    // returns to the stall's row.
    masivo = 0;
    avisar(QStringLiteral("Procesando el Puesto: ") + texto(c, fila, "desc_puesto") + QStringLiteral(" Responsable: ") +
           texto(c, fila, "persona"));
    generar_orden(fila);
    avisar(QStringLiteral("Generación Terminada"), 10);
}

// Runs generar_orden over the rows whose `ocobro` is 0. A refused stall is passed over and the run
// goes on; a failed one stops it, and nothing here undoes the orders created until then.
void frm_genera_ocobro_mensual::generar_todos() {
    // With masivo at 1, generar_orden skips its reload. A reload would replace the grid's rows,
    // and the row numbers collected below could point at other stalls.
    masivo = 1;
    // The rows are taken before the run: the list is not reloaded until it ends.
    const zv::Cursor lista = grdpuestos->cursor();
    std::vector<int> filas;
    for (int f = 0; f < lista.num_filas(); ++f)
        if (numero(lista, f, "ocobro") == 0) filas.push_back(f);
    int hechos = 0;
    for (int f : filas) {
        // The count goes in before it is raised: with 3 rows the bar gets 0, 1 and 2 of 3, and so
        // stays visible while a row is being worked on.
        avance(pgbavance, hechos++, static_cast<int>(filas.size()));
        avisar(QStringLiteral("Procesando el Puesto: ") + texto(lista, f, "desc_puesto") + QStringLiteral(" Responsable: ") +
               texto(lista, f, "persona"));
        if (generar_orden(f) == Generacion::Fallida) break;
    }
    avance(pgbavance, 1, 1);
    masivo = 0;
    zv::mensajes().aviso(QStringLiteral("Proceso Terminado"));
    avisar(QStringLiteral("Generación Terminada"), 10);
    cargar_listado();
}

// The screen's checks in their order, then the server's one step. Nothing is drawn or written
// for a refused stall.
Generacion frm_genera_ocobro_mensual::generar_orden(int fila) {
    // c refers to the grid's own cursor, so the values needed after a reload are copied into
    // strings first; cargar_listado replaces the rows behind c.
    const zv::Cursor& c = grdpuestos->cursor();
    if (fila < 0 || fila >= c.num_filas()) return Generacion::Rechazada;
    const QString periodo = cmbperiodo->value();
    const QString nombre_periodo = cmbperiodo->texto_mostrado();
    const QString id_puesto = texto(c, fila, "id_puesto");
    const QString id_socio = texto(c, fila, "id_socio");
    // The refusal messages from here on do not depend on masivo, so a run over the whole list
    // shows them too, one stall after another.
    if (numero(c, fila, "ocobro") == 1) {
        zv::mensajes().aviso(QStringLiteral("Este puesto ya tiene Orden de Cobro generada para el Periodo: ") + nombre_periodo);
        return Generacion::Rechazada;
    }
    const datos::OCobros oc;
    const auto puesto = oc.registro_a_objeto(QStringLiteral("gen_puestos"), id_puesto);
    // A failed read and a record that is not valid both count as Fallida, which ends a bulk run
    // instead of passing to the next row.
    if (!puesto || !puesto->valido()) return Generacion::Fallida;
    // `medluz` S asks for an electricity reading of the period. The lookup has three outcomes:
    // null is a failed call, sin_medida() means there is no reading and refuses the stall, and
    // another id lets the checks go on.
    if (texto(c, fila, "medluz") == QLatin1String("S")) {
        const auto id = oc.obtener_id_medida(QStringLiteral("E"), id_puesto, periodo);
        if (!id) return Generacion::Fallida;
        if (*id == datos::OCobros::sin_medida()) {
            zv::mensajes().aviso(QStringLiteral("No se puede generar la Orden de Cobro por que no se ha registrado la "
                                                "medida electrica del periodo"));
            return Generacion::Rechazada;
        }
    }
    // Water needs both conditions: `medagua` S in the row and `mafunciona` 1 in the stall's
    // record. With S and 0 the checks go on without looking for a water reading.
    if (texto(c, fila, "medagua") == QLatin1String("S") && puesto->get(QStringLiteral("mafunciona")).entero() == 1) {
        const auto id = oc.obtener_id_medida(QStringLiteral("A"), id_puesto, periodo);
        if (!id) return Generacion::Fallida;
        if (*id == datos::OCobros::sin_medida()) {
            zv::mensajes().aviso(QStringLiteral("No se puede generar la Orden de Cobro por que no se ha registrado la "
                                                "medida de agua del periodo"));
            return Generacion::Rechazada;
        }
    }
    const auto emision = cntfecha->value();
    if (!emision) {
        zv::mensajes().aviso(QStringLiteral("Ingrese fecha de emisión del comprobante"));
        return Generacion::Rechazada;
    }
    // The note carries today's date, while the order itself is issued with the date chosen on the
    // form; the two may differ.
    const QString glosa = QStringLiteral("Orden de Cobro generada el: ") +
                          zv::ahora_estacion().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" por: ") +
                          usuario("nombres") + u' ' + usuario("apellidos");
    if (oc.generar_orden_mensual(id_puesto, periodo, id_socio, *emision, glosa, usuario("id_usuario")) <= 0)
        return Generacion::Fallida;
    if (masivo == 0) {
        zv::mensajes().aviso(QStringLiteral("Se ha generado la Orden de Cobro Mensual por el: ") +
                             puesto->get(QStringLiteral("codinterno")).texto().trimmed() + QStringLiteral(" del periodo: ") +
                             nombre_periodo);
        cargar_listado();
        // The reload may leave the stall at another row number, so it is found again by id_puesto
        // instead of by fila.
        grdpuestos->set_fila_actual(grdpuestos->cursor().localizar(QStringLiteral("id_puesto"), zv::Valor(id_puesto)));
    }
    return Generacion::Generada;
}

// ---------------------------------------------------------------- frm_generar_recibo_mensual

frm_generar_recibo_mensual::frm_generar_recibo_mensual(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Recibo Mensual / Orden de Cobro"));
    setModal(false);
    cmbperiodo = new ui::cmb(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    optorden = new ui::opts(this, Qt::Horizontal);
    optorden->setObjectName(QStringLiteral("optorden"));
    optorden->agregar_opcion(QStringLiteral("Código de Identificación"));
    optorden->agregar_opcion(QStringLiteral("Id. Puesto"));
    optorden->agregar_opcion(QStringLiteral("Responsable del Puesto"));
    grdpuestos = new ui::grddatos(this);
    grdpuestos->setObjectName(QStringLiteral("grdpuestos"));
    btnpendientes = new ui::btn(this);
    btnpendientes->setObjectName(QStringLiteral("btnpendientes"));
    btnpendientes->setText(QStringLiteral("Generar Ordenes Pendientes"));
    btneliminar = new ui::btn(this);
    btneliminar->setObjectName(QStringLiteral("btneliminar"));
    btneliminar->setText(QStringLiteral("Eliminar Orden de Cobro Seleccionada"));
    pgbavance = barra(this);
    connect(cmbperiodo, &ui::cmb::click, this, [this] { cargar_datos(cmbperiodo->value()); });
    connect(optorden, &ui::opts::cambio, this, [this](int) { ordenar(); });
    connect(grdpuestos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { generar_orden(i.row()); });
    connect(btnpendientes, &QPushButton::clicked, this, &frm_generar_recibo_mensual::generar_pendientes);
    connect(btneliminar, &QPushButton::clicked, this, &frm_generar_recibo_mensual::eliminar_orden);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), this));
    arriba->addWidget(cmbperiodo, 1);
    auto* grupo = new QGroupBox(QStringLiteral("Selecciona Orden de Lista"), this);
    auto* g = new QHBoxLayout(grupo);
    g->addWidget(optorden);
    auto* botones = new QHBoxLayout;
    botones->addWidget(pgbavance, 1);
    botones->addStretch();
    botones->addWidget(btnpendientes);
    botones->addWidget(btneliminar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grupo);
    v->addWidget(grdpuestos, 1);
    v->addWidget(new ui::etiqueta(QStringLiteral("Doble click para generar la orden de cobro del puesto"), this));
    v->addLayout(botones);
    resize(780, 560);
}

bool frm_generar_recibo_mensual::init(const ui::Argumentos&) {
    {
        // The blocker keeps set_value from emitting cambio, which would call ordenar before a
        // period has been loaded.
        const QSignalBlocker b(optorden);
        optorden->set_value(1);
    }
    llenar_periodos();
    if (cmbperiodo->count() > 0) {
        cmbperiodo->setCurrentIndex(0);
        cargar_datos(cmbperiodo->value());
    }
    return true;
}

void frm_generar_recibo_mensual::llenar_periodos() {
    cmbperiodo->limpiar();
    auto c = datos::Generales().periodos_listado();
    if (!c) return;
    const int actual = periodo_actual();
    c->ordenar({{QStringLiteral("id_periodo"), true}});
    for (int f = 0; f < c->num_filas(); ++f) {
        const QString id = texto(*c, f, "id_periodo");
        // toInt gives 0 for text that is not a number, so such an id fails the lower limit. 202312
        // is left out and 202401 is accepted, as are later periods up to the current month.
        const int n = id.toInt();
        if (n >= 202401 && n <= actual) cmbperiodo->agregar(texto(*c, f, "nomperiodo"), id);
    }
}

// The stall list of a period, with `gen` (the order count as a number) as its first column.
void frm_generar_recibo_mensual::cargar_datos(const QString& id_periodo) {
    // Kept as a member because generating, deleting and reloading use it as the period of the
    // list, without asking the combo box again.
    periodo_ = id_periodo;
    auto c = datos::Generales().puestos_puesto_recibo_x_periodo(id_periodo);
    if (!c) return;
    zv::Cursor lista(c->nombre(), {zv::Columna{QStringLiteral("gen"), zv::TipoColumna::Numero}});
    for (int i = 0; i < c->num_columnas(); ++i) lista.agregar_columna(c->columna(i));
    for (int f = 0; f < c->num_filas(); ++f) {
        zv::Fila fila;
        // `gen` is 0 or 1 whatever the count is: a rec_mensual of 2 gives 1, as suits the check
        // box in column 0.
        fila.push_back(zv::Valor(numero(*c, f, "rec_mensual") > 0 ? 1 : 0));
        for (int i = 0; i < c->num_columnas(); ++i) fila.push_back(c->valor(f, i));
        lista.agregar_fila(std::move(fila));
    }
    grdpuestos->set_cursor(std::move(lista));
    ordenar();
}

void frm_generar_recibo_mensual::ordenar() {
    static const char* columnas[] = {"descripcion", "id_puesto", "responsable"};
    if (grdpuestos->cursor().num_columnas() == 0) return;
    zv::Cursor c = grdpuestos->cursor();
    // The options count from 1. Value 2 gives index 1, id_puesto; qBound brings a value of 0 up to
    // 1 and thus to descripcion, so the array is not read outside its three names.
    c.ordenar({{QLatin1String(columnas[qBound(1, optorden->value(), 3) - 1])}});
    grdpuestos->set_cursor(std::move(c));
    // gen, rec_mensual (hidden), descripcion, id_puesto, responsable, then the hidden rest.
    grdpuestos->set_encabezados({QStringLiteral("Gen"), QString(), QStringLiteral("Código de Identificación"),
                                 QStringLiteral("Id. Puesto"), QStringLiteral("Responsable del Puesto")});
    grdpuestos->modelo().set_columna_check(0);
    grdpuestos->hideColumn(1);
    for (int col = 5; col < grdpuestos->cursor().num_columnas(); ++col) grdpuestos->hideColumn(col);
    grdpuestos->set_anchos({40, 0, 180, 90});
}

// The screen's checks of a row, in their order: an order already there, then the working meters'
// readings and the holder, each with its message unless the run is passing over rows.
bool frm_generar_recibo_mensual::admitida(int fila, bool masivo) const {
    const zv::Cursor& c = grdpuestos->cursor();
    if (fila < 0 || fila >= c.num_filas()) return false;
    // The lambda returns false so that a check can show its message and refuse in one statement;
    // in a bulk run the message is left out and the row is skipped silently.
    auto rechazo = [masivo](const char* texto) {
        if (!masivo) zv::mensajes().aviso(QString::fromUtf8(texto));
        return false;
    };
    if (numero(c, fila, "gen") > 0) {
        if (masivo) return false;
        return rechazo("Este puesto ya tiene recibo mensual generado para este periodo");
    }
    // In this query `medluz` and `medagua` are tested as numbers, where 0 stands for a missing
    // reading; frm_genera_ocobro_mensual compares columns of the same names with S. A meter whose
    // flag is not 1 needs no reading.
    if (numero(c, fila, "mlfunciona") == 1 && numero(c, fila, "medluz") == 0)
        return rechazo("Este puesto requiere que este registrada la medida de consumo electrico para el periodo "
                       "correspondiente");
    if (numero(c, fila, "mafunciona") == 1 && numero(c, fila, "medagua") == 0)
        return rechazo("Este puesto requiere que este registrada la medida de consumo de agua para el periodo "
                       "correspondiente");
    // This id marks a stall without a holder, so there is nobody to charge.
    if (texto(c, fila, "id_persona") == QLatin1String("XXXXXXXX"))
        return rechazo("Este puesto no se encuentra asignado ni alquilado");
    return true;
}

// Creates one order on double click. admitida shows the reason when it refuses; on success the
// reload refreshes `gen`, on which admitida relies to refuse a second order for the same stall.
Generacion frm_generar_recibo_mensual::generar_orden(int fila) {
    if (!admitida(fila, false)) return Generacion::Rechazada;
    const QString id_puesto = texto(grdpuestos->cursor(), fila, "id_puesto");
    if (datos::Generales().generar_ord_cobro_mensual(id_puesto, periodo_, usuario("id_usuario")) <= 0)
        return Generacion::Fallida;
    zv::mensajes().aviso(QStringLiteral("Orden de Cobro generada"));
    cargar_datos(periodo_);
    return Generacion::Generada;
}

// Every row without its order that passes the screen's checks, in the list's order, sent to the
// server in blocks of kPuestosPorBloque stalls (one call and one transaction each). The server
// builds a block's stalls up to the first one it refuses; that refusal, or a failed call, ends
// the run, and the orders built before it stay.
void frm_generar_recibo_mensual::generar_pendientes() {
    if (grdpuestos->cursor().num_columnas() == 0) return;
    {
        // Sorting fixes the order in which stalls are sent, by tipo and then id_puesto,
        // independent of the option chosen in optorden. It also decides which stalls are already
        // done when a refusal ends the run.
        zv::Cursor c = grdpuestos->cursor();
        c.ordenar({{QStringLiteral("tipo"), true}, {QStringLiteral("id_puesto")}});
        grdpuestos->set_cursor(std::move(c));
    }
    const zv::Cursor& c = grdpuestos->cursor();
    // Counts the rows without an order, including those that admitida will pass over, because the
    // bar advances with the rows looked at and not with the orders made.
    int pendientes = 0;
    for (int f = 0; f < c.num_filas(); ++f)
        if (numero(c, f, "gen") == 0) ++pendientes;
    int contador = 0;
    int vistos = 0;
    QStringList bloque;
    const QString id_usuario = usuario("id_usuario");
    // False once the server refused a stall of the block or the call failed.
    auto enviar = [&] {
        // An empty block counts as success, so the last call needs no test of its own and makes no
        // empty request.
        if (bloque.isEmpty()) return true;
        const auto hechas = datos::Generales().generar_ord_cobro_mensual_lote(bloque, periodo_, id_usuario);
        // The size is saved before clear, since the return value compares it with the number
        // created.
        const auto enviados = bloque.size();
        bloque.clear();
        if (!hechas) return false;
        // Added before the comparison, so a partly built block still counts: with 10 sent and 7
        // created, contador grows by 7 and the result is false.
        contador += *hechas;
        return *hechas == enviados;
    };
    bool seguir = true;
    for (int f = 0; f < c.num_filas() && seguir; ++f) {
        if (numero(c, f, "gen") != 0) continue;
        avance(pgbavance, vistos++, pendientes);
        avisar(QStringLiteral("Procesando: ") + texto(c, f, "descripcion"));
        if (!admitida(f, true)) continue;
        bloque << texto(c, f, "id_puesto");
        // A full block goes out at once. If the block size were 10, 25 admitted stalls would be
        // sent as 10, 10 and 5, the last by the call after the loop.
        if (bloque.size() >= datos::kPuestosPorBloque) seguir = enviar();
    }
    if (seguir) enviar();
    avance(pgbavance, 1, 1);
    // The number is padded with zeros to at least three digits: 7 becomes 007, while 1250 is
    // printed whole.
    const QString total = QStringLiteral("Se han generado: %1 Odenes de cobro").arg(contador, 3, 10, QLatin1Char('0'));
    // A half-second note: the notice service counts whole seconds, the message follows at once.
    avisar(total, 1);
    zv::mensajes().aviso(total);
    cargar_datos(periodo_);
}

// Deletes the order of the current row. The tests come before the question, so the user is asked
// to confirm an order that has already passed them, and the server call follows the answer.
void frm_generar_recibo_mensual::eliminar_orden() {
    const zv::Cursor& c = grdpuestos->cursor();
    const int fila = grdpuestos->fila_actual();
    if (fila < 0 || fila >= c.num_filas()) return;
    if (numero(c, fila, "gen") == 0) {
        zv::mensajes().aviso(QStringLiteral("La Orden de Cobro no ha sido generada"));
        return;
    }
    const QString id_puesto = texto(c, fila, "id_puesto");
    const datos::OCobros oc;
    const auto ordenes = oc.recmensual_x_puesto(id_puesto);
    if (!ordenes) return;
    // The stall may have orders of several periods, so the one of periodo_ is searched for; a
    // negative index means there is none.
    const int f = ordenes->localizar(QStringLiteral("id_periodo"), zv::Valor(periodo_));
    if (f < 0) {
        zv::mensajes().aviso(QStringLiteral("No es posible eliminar esta Orden"));
        return;
    }
    const auto cab = oc.registro_a_objeto(QStringLiteral("cja_recibo_cab"), texto(*ordenes, f, "id_recibo"));
    if (!cab || !cab->valido()) {
        zv::mensajes().aviso(QStringLiteral("No es posible eliminar esta Orden"));
        return;
    }
    // The balance equals the amount as long as nothing has been paid. An amount of 100.00 with a
    // balance of 60.00 has 40.00 collected and is refused.
    if (cab->get(QStringLiteral("monto")).numero() != cab->get(QStringLiteral("saldo")).numero()) {
        zv::mensajes().aviso(
            QStringLiteral("Esta Orden ha sido ya cobrado parcial o totalmente, por lo que no se puede eliminar"));
        return;
    }
    const auto& u = zv::ctx().ouser;
    // With no user record the right is treated as missing, so deletion is refused in that case as
    // well.
    if (!u || u->get(QStringLiteral("cja05")).entero() == 0) {
        zv::mensajes().aviso(QStringLiteral("El usuario logueado no tiene acceso a este atributo"));
        return;
    }
    const QString numero_orden =
        cab->get(QStringLiteral("serie")).texto().trimmed() + QStringLiteral(" - ") + cab->get(QStringLiteral("correlativo")).texto().trimmed();
    if (!zv::mensajes().preguntar(QStringLiteral("¿Esta seguro de eliminar la Orden: ") + numero_orden + u'?')) return;
    if (datos::Generales().eliminar_orden_cobro(id_puesto, periodo_) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Orden de Cobro: ") + numero_orden + QStringLiteral(" ha sido eliminado"));
    cargar_datos(periodo_);
}

// ---------------------------------------------------------------- frm_generacion_recibo

frm_generacion_recibo::frm_generacion_recibo(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    cmbperiodo = new ui::cmb(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    optorden = new ui::opts(this, Qt::Horizontal);
    optorden->setObjectName(QStringLiteral("optorden"));
    optorden->agregar_opcion(QStringLiteral("Por Id. Persona"));
    optorden->agregar_opcion(QStringLiteral("Por Descripción del Puesto"));
    optorden->agregar_opcion(QStringLiteral("Orden Alfabetico de Responsable"));
    grdpuestos = new ui::grddatos(this);
    grdpuestos->setObjectName(QStringLiteral("grdpuestos"));
    connect(cmbperiodo, &ui::cmb::click, this, &frm_generacion_recibo::cargar_informacion_periodo);
    // A change of order queries the server again, unlike frm_generar_recibo_mensual, which sorts
    // the rows it holds.
    connect(optorden, &ui::opts::cambio, this, [this](int) { cargar_informacion_periodo(); });

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodo"), this));
    arriba->addWidget(cmbperiodo, 1);
    auto* orden = new QHBoxLayout;
    orden->addWidget(new ui::etiqueta(QStringLiteral("Ordenar Lista por:"), this));
    orden->addWidget(optorden, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addLayout(orden);
    v->addWidget(grdpuestos, 1);
    resize(700, 520);
}

bool frm_generacion_recibo::init(const ui::Argumentos&) {
    {
        const QSignalBlocker b(optorden);
        optorden->set_value(1);
    }
    llenar_periodos();
    if (cmbperiodo->count() > 0) {
        cmbperiodo->setCurrentIndex(0);
        cargar_informacion_periodo();
    }
    return true;
}

void frm_generacion_recibo::llenar_periodos() {
    cmbperiodo->limpiar();
    const QDate hoy = zv::ahora_estacion().date();
    const int actual = periodo_actual();
    // The oldest year comes from parameter set03; without parameters the list covers just the
    // current year.
    const int desde = zv::ctx().oparametros ? zv::ctx().oparametros->numero(QStringLiteral("set03")).a_entero() : hoy.year();
    for (int anio = hoy.year(); anio >= desde; --anio) {
        for (int mes = 12; mes >= 1; --mes) {
            const int id = anio * 100 + mes;
            // Months still to come are skipped: in March 2025, 202512 down to 202504 are left out
            // and the list begins with 202503, the entry that init selects.
            if (id > actual) continue;
            cmbperiodo->agregar(kMeses[mes - 1] + QStringLiteral(" - ") + QString::number(anio), QString::number(id));
        }
    }
}

void frm_generacion_recibo::cargar_informacion_periodo() {
    static const char* columnas[] = {"id_socio", "desc_puesto", "responsable"};
    const QString periodo = cmbperiodo->value();
    if (periodo.isEmpty()) return;
    auto c = datos::Operaciones().lista_puesto_socios_activo_para_proceso(periodo);
    if (!c) return;
    c->ordenar({{QLatin1String(columnas[qBound(1, optorden->value(), 3) - 1])}});
    grdpuestos->set_cursor(std::move(*c));
    grdpuestos->set_encabezados({QStringLiteral("Desc. Puesto"), QStringLiteral("Responsable"), QStringLiteral("Recibo Mensual")});
    for (int col = 3; col < grdpuestos->cursor().num_columnas(); ++col) grdpuestos->hideColumn(col);
}

}  // namespace billing
