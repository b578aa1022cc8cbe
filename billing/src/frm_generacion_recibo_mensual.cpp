/*
 * Shows the puestos of one billing period, marks which already have a monthly order, and generates
 * orders for one or all of them or deletes one. Choosing a period runs cargar_puestos, which fills
 * puestos_; ordenar then sorts that cursor and rebuilds the list from it. Generating and deleting
 * start from an id, find its row in puestos_, test it there and only then call the data layer.
 * After a change the periods and puestos are read again, because puestos_ is a snapshot that does
 * not follow the database. The masivo flag tells genera_orden whether it runs alone or inside the
 * bulk loop.
 */
#include "billing/frm_generacion_recibo_mensual.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QProgressBar>
#include <QVBoxLayout>

#include "billing/ocobros.h"
#include "members/generales.h"
#include "ordenes_comun.h"
#include "zentavo/contexto.h"

namespace billing {

namespace {

using comun::avisar;
using comun::numero;
using comun::texto;
using comun::usuario;

// Both icons are built on the first call and kept for the whole run, so refilling the list builds
// none again and the returned reference stays valid.
const QIcon& icono(bool generado) {
    static const QIcon si(zv::ruta_programa(QStringLiteral("Graficos/Pngs/si_generado.png")));
    static const QIcon no(zv::ruta_programa(QStringLiteral("Graficos/Pngs/no_generado.png")));
    return generado ? si : no;
}

}  // namespace

frm_generacion_recibo_mensual::frm_generacion_recibo_mensual(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Orden de Cobro Mensual"));
    setModal(false);
    cmbperiodo = new ui::cmb(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    optorden = new ui::opts(this, Qt::Horizontal);
    optorden->setObjectName(QStringLiteral("optorden"));
    // The options are used by number, from 1, in the order they are added here. ordenar maps 1, 2
    // and 3 to its column table, so a new or moved option needs the same change there.
    optorden->agregar_opcion(QStringLiteral("Id. de Puesto"));
    optorden->agregar_opcion(QStringLiteral("Descripción de Puesto"));
    optorden->agregar_opcion(QStringLiteral("Responsable de Puesto"));
    lstpuestos = new ui::lstplus(this);
    lstpuestos->setObjectName(QStringLiteral("lstpuestos"));
    lstpuestos->setColumnCount(3);
    lstpuestos->setHeaderLabels({QStringLiteral("Id. Puesto"), QStringLiteral("Descripción"), QStringLiteral("Responsable")});
    lstpuestos->setRootIsDecorated(false);
    // The state picture stands in the first column, before the identifier.
    lstpuestos->setColumnWidth(0, 85);
    lstpuestos->setColumnWidth(1, 110);
    lstpuestos->setColumnWidth(2, 300);
    btngenerar = new ui::btn(this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    btngenerar->setText(QStringLiteral("Generar Orden de Cobro del Selecionado"));
    btneliminar = new ui::btn(this);
    btneliminar->setObjectName(QStringLiteral("btneliminar"));
    btneliminar->setText(QStringLiteral("Eliminar Orden de Cobro"));
    btntodos = new ui::btn(this);
    btntodos->setObjectName(QStringLiteral("btntodos"));
    btntodos->setText(QStringLiteral("Generar Todas las Ordenes de Cobro"));
    pgbavance = new QProgressBar(this);
    pgbavance->setObjectName(QStringLiteral("pgbavance"));
    pgbavance->setFormat(QStringLiteral("%v de %m"));
    pgbavance->setVisible(false);
    // A click on the period reads the puestos from the database, while a change of order only
    // sorts the cursor already held and costs no query.
    connect(cmbperiodo, &ui::cmb::click, this, &frm_generacion_recibo_mensual::cargar_puestos);
    connect(optorden, &ui::opts::cambio, this, [this](int) { ordenar(); });
    connect(btngenerar, &QPushButton::clicked, this, &frm_generacion_recibo_mensual::generar_seleccionado);
    connect(btneliminar, &QPushButton::clicked, this, &frm_generacion_recibo_mensual::eliminar_orden);
    connect(btntodos, &QPushButton::clicked, this, &frm_generacion_recibo_mensual::generar_todos);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), this));
    arriba->addWidget(cmbperiodo, 1);
    auto* grupo = new QGroupBox(QStringLiteral("Ordenar por"), this);
    auto* g = new QHBoxLayout(grupo);
    g->addWidget(optorden);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btngenerar);
    botones->addWidget(btneliminar);
    botones->addWidget(btntodos);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grupo);
    v->addWidget(lstpuestos, 1);
    v->addWidget(pgbavance);
    v->addLayout(botones);
    resize(620, 560);
}

bool frm_generacion_recibo_mensual::init(const ui::Argumentos&) {
    actualizar_grilla();
    return true;
}

// Reads the periods again and goes to the first one. A caller that wants to stay on another period
// must set it afterwards and call cargar_puestos itself, as genera_orden and generar_todos do.
void frm_generacion_recibo_mensual::actualizar_grilla() {
    cmbperiodo->limpiar();
    const auto c = datos::OCobros().periodos_ordenes_puesto();
    if (!c) return;
    for (int f = 0; f < c->num_filas(); ++f) cmbperiodo->agregar(texto(*c, f, "nomperiodo"), texto(*c, f, "id_periodo"));
    if (cmbperiodo->count() > 0) {
        cmbperiodo->setCurrentIndex(0);
        cargar_puestos();
    }
}

void frm_generacion_recibo_mensual::cargar_puestos() {
    // Emptying the cursor first means that a missing period or a failed query leaves no columns
    // behind, which is the state ordenar and generar_todos test before they work.
    puestos_ = zv::Cursor();
    lstpuestos->clear();
    const QString periodo = cmbperiodo->value();
    if (periodo.isEmpty()) return;
    auto c = datos::OCobros().puestos_ordenes_x_periodo(periodo);
    if (!c) return;
    puestos_ = std::move(*c);
    {
        // A change of option runs ordenar through the cambio signal. Blocking it here leaves the
        // single call below, so the list is not built twice.
        const QSignalBlocker b(optorden);
        optorden->set_value(1);
    }
    ordenar();
}

void frm_generacion_recibo_mensual::ordenar() {
    static const char* columnas[] = {"id_puesto", "desc_puesto", "apenom_persona"};
    if (puestos_.num_columnas() == 0) return;
    // qBound moves a value outside 1 to 3 to the nearest option, so the index stays inside the
    // table: 0 becomes 1 and reads columnas[0], id_puesto, while 3 reads columnas[2],
    // apenom_persona. The sort moves the rows of puestos_, so a row number found earlier must not
    // be kept across this call.
    puestos_.ordenar({{QLatin1String(columnas[qBound(1, optorden->value(), 3) - 1])}});
    lstpuestos->clear();
    for (int f = 0; f < puestos_.num_filas(); ++f) {
        // The tree passed as parent owns the item and clear() deletes it, so a pointer to an item
        // is good only until the next rebuild.
        auto* item = new QTreeWidgetItem(lstpuestos, {texto(puestos_, f, "id_puesto"), texto(puestos_, f, "desc_puesto"),
                                                      texto(puestos_, f, "apenom_persona")});
        item->setIcon(0, icono(numero(puestos_, f, "generado") == 1));
        // puesto_elegido and elegir_puesto read the id from this role, so they do not depend on
        // the text shown in the columns.
        item->setData(0, Qt::UserRole, texto(puestos_, f, "id_puesto"));
    }
    if (lstpuestos->topLevelItemCount() > 0) lstpuestos->setCurrentItem(lstpuestos->topLevelItem(0));
}

// An empty string means that no row is current; both button handlers that call this stop on it.
QString frm_generacion_recibo_mensual::puesto_elegido() const {
    const QTreeWidgetItem* i = lstpuestos->currentItem();
    return i ? i->data(0, Qt::UserRole).toString() : QString();
}

// An id that is not in the list leaves the current row as it is.
void frm_generacion_recibo_mensual::elegir_puesto(const QString& id_puesto) {
    for (int i = 0; i < lstpuestos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstpuestos->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toString() == id_puesto) {
            lstpuestos->setCurrentItem(item);
            return;
        }
    }
}

// The screen's refusals in their order, then the server's one step (which checks the control row
// and the readings again inside its transaction).
Generacion frm_generacion_recibo_mensual::genera_orden(const QString& id_puesto, const QString& id_periodo) {
    // The tests below read this row of the snapshot. An id that is not in it is refused without a
    // message, even for a single order.
    const int f = puestos_.localizar(QStringLiteral("id_puesto"), zv::Valor(id_puesto));
    if (f < 0) return Generacion::Rechazada;
    // Both modes return Rechazada, but only a single order shows the reason; the bulk run passes
    // over the puesto silently.
    auto rechazo = [this](const QString& texto) {
        if (!masivo) zv::mensajes().aviso(texto);
        return Generacion::Rechazada;
    };
    const QString sin = datos::OCobros::sin_medida();
    if (numero(puestos_, f, "generado") == 1)
        return rechazo(QStringLiteral("El puesto: ") + id_puesto + QStringLiteral(" | ") + texto(puestos_, f, "desc_puesto") +
                       QStringLiteral(" ya tiene orden de cobro generado para el periodo seleccionado"));
    // A reading is demanded only when all four conditions hold. With cnxelect 1, medluz MP and
    // mlfunciona 1, an id_regmedluz equal to sin is refused; with mlfunciona 0 the same row goes
    // on and its reading id is passed as it stands. The water test below has the same shape.
    if (numero(puestos_, f, "cnxelect") == 1 && texto(puestos_, f, "medluz") == QLatin1String("MP") &&
        numero(puestos_, f, "mlfunciona") == 1 && texto(puestos_, f, "id_regmedluz") == sin)
        return rechazo(QStringLiteral("Este puesto requiere el registro de consumo eléctrico"));
    if (numero(puestos_, f, "cnxagua") == 1 && texto(puestos_, f, "medagua") == QLatin1String("MP") &&
        numero(puestos_, f, "mafunciona") == 1 && texto(puestos_, f, "id_regmedagua") == sin)
        return rechazo(QStringLiteral("Este puesto requiere el registro de consumo de agua"));

    const QString nota = QStringLiteral("PROCESANDO EL PUESTO: ") + texto(puestos_, f, "desc_puesto");
    avisar(nota);
    const QString glosa = QStringLiteral("ORDEN GENERADA POR: ") + usuario("nombres") + u' ' + usuario("apellidos");
    const auto r = datos::OCobros().generar_orden_puesto(
        id_puesto, id_periodo, texto(puestos_, f, "id_socio"), texto(puestos_, f, "tipo"), texto(puestos_, f, "id_regmedluz"),
        texto(puestos_, f, "id_regmedagua"), zv::ahora_estacion().date(), glosa, usuario("id_usuario"));
    // The note goes away by itself (the notice service counts whole seconds).
    avisar(nota, 1);
    // No result and an empty result both count as failure. The bulk loop stops on this value,
    // whereas it carries on after Rechazada.
    if (!r || r->vacio()) return Generacion::Fallida;
    // In the bulk run the reload is left to generar_todos, once at the end, so until then puestos_
    // still holds the state from before the run.
    if (!masivo) {
        const QString numero_orden = texto(*r, 0, "serie") + QStringLiteral(" - ") + texto(*r, 0, "correlativo");
        // The order matters: actualizar_grilla goes back to the first period, so the period is
        // restored before its puestos are loaded, and the row can be chosen only once the new list
        // holds it.
        actualizar_grilla();
        cmbperiodo->set_value(id_periodo);
        cargar_puestos();
        elegir_puesto(id_puesto);
        zv::mensajes().aviso(QStringLiteral("Orden de Cobro: ") + numero_orden + QStringLiteral(" se genero satisfactoriamente"));
    }
    return Generacion::Generada;
}

void frm_generacion_recibo_mensual::generar_seleccionado() {
    const QString puesto = puesto_elegido();
    if (puesto.isEmpty()) return;
    // With the flag off, genera_orden shows its refusals and reloads the screen after a success.
    masivo = false;
    genera_orden(puesto, cmbperiodo->value());
}

void frm_generacion_recibo_mensual::generar_todos() {
    const QString periodo = cmbperiodo->value();
    if (periodo.isEmpty() || puestos_.num_columnas() == 0) return;
    if (!zv::mensajes().preguntar(QStringLiteral("Seguro de generar las orden de cobro para el Periodo: ") +
                                  cmbperiodo->texto_mostrado()))
        return;
    masivo = true;
    zv::Cursor lista = puestos_;
    lista.ordenar({{QStringLiteral("id_puesto")}});
    // The pending ids are gathered before the first order is made, in id_puesto order whatever
    // sort the list shows. Rows already generated are left out here, so they do not count in the
    // progress.
    QStringList pendientes;
    for (int f = 0; f < lista.num_filas(); ++f)
        if (numero(lista, f, "generado") == 0) pendientes << texto(lista, f, "id_puesto");
    // QProgressBar treats a range of 0 to 0 as a busy indicator, so the maximum is kept at 1 or
    // more; with nothing pending the bar stays hidden.
    pgbavance->setRange(0, qMax(1, static_cast<int>(pendientes.size())));
    pgbavance->setVisible(!pendientes.isEmpty());
    int hechos = 0;
    for (const QString& p : pendientes) {
        // The bar shows how many puestos were handled before the present one: with three pending
        // it reads 0, 1 and 2.
        pgbavance->setValue(hechos++);
        // Lets the bar and the list repaint during the loop. User input is held back, so a click
        // cannot start a second run or replace puestos_ halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        elegir_puesto(p);
        if (genera_orden(p, periodo) == Generacion::Fallida) break;
    }
    pgbavance->setVisible(false);
    masivo = false;
    // This also runs when the loop breaks off, so orders made before the failure show their new
    // state.
    actualizar_grilla();
    cmbperiodo->set_value(periodo);
    cargar_puestos();
}

// The refusals go from the snapshot to the stored receipt and then to the user's permission. The
// question comes last, so nobody is asked to confirm a deletion these tests would refuse.
void frm_generacion_recibo_mensual::eliminar_orden() {
    const QString puesto = puesto_elegido();
    const QString periodo = cmbperiodo->value();
    const int f = puestos_.localizar(QStringLiteral("id_puesto"), zv::Valor(puesto));
    if (puesto.isEmpty() || f < 0) return;
    if (numero(puestos_, f, "generado") == 0) {
        zv::mensajes().aviso(QStringLiteral("No se ha generado orden de este puesto"));
        return;
    }
    const datos::OCobros oc;
    const auto ordenes = oc.recmensual_x_puesto(puesto);
    if (!ordenes) return;
    // The query is by puesto alone, so the row of the chosen period must be found in its result
    // before the receipt header can be read.
    const int o = ordenes->localizar(QStringLiteral("id_periodo"), zv::Valor(periodo));
    if (o < 0) return;
    const auto cab = oc.registro_a_objeto(QStringLiteral("cja_recibo_cab"), texto(*ordenes, o, "id_recibo"));
    if (!cab || !cab->valido()) return;
    // A balance that differs from the amount means the order has already been acted on: 120.00
    // against 70.00 is refused, 120.00 against 120.00 goes on.
    if (cab->get(QStringLiteral("monto")).numero() != cab->get(QStringLiteral("saldo")).numero()) {
        zv::mensajes().aviso(
            QStringLiteral("No es posible eliminar esta orden, por que al parecer ya se ha efectuado operaciones en ella"));
        return;
    }
    if (cab->get(QStringLiteral("castigado")).entero() == 1) {
        zv::mensajes().aviso(
            QStringLiteral("Este Orden de Cobro cuenta con recargo por pago a destiempo, no es posible eliminarla"));
        return;
    }
    const auto& u = zv::ctx().ouser;
    // When there is no user object, the permission counts as not given.
    if (!u || u->get(QStringLiteral("cja05")).entero() == 0) {
        zv::mensajes().aviso(QStringLiteral("El usuario logueado no tiene acceso a este atributo"));
        return;
    }
    if (!zv::mensajes().preguntar(QStringLiteral("Esta seguro de eliminar la orden de cobro"))) return;
    // Header, lines and control row go in one server transaction, or not at all.
    if (datos::Generales().eliminar_orden_cobro(puesto, periodo) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Se ha eliminado la orden de compra"));
    actualizar_grilla();
    elegir_puesto(puesto);
}

}  // namespace billing
