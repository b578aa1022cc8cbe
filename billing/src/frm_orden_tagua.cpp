/*
 * Lists the stalls that have a grease trap and creates a collection order for the ones the user
 * ticks. init fills the grid through cargar, which puts a `sel` column in front of the queried
 * data; marcar and seleccionar_todos change that column, and generar reads it back to decide which
 * rows go to the server. The grid's cursor is therefore the state the methods share. Orders are
 * sent one stall at a time, so a run can end part way.
 */
#include "billing/frm_orden_tagua.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "billing/ocobros.h"
#include "members/generales.h"
#include "ui/cntfecha.h"
#include "zentavo/contexto.h"

namespace billing {

frm_genera_orden_tagua::frm_genera_orden_tagua(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Ordenes de Cobro por Servicio de Limpieza de Trampa de Grasa"));
    setModal(false);
    cntfecha = new ui::cntfecha(ui::cntfecha::Diseno{.cargar_dia_hoy = true}, this);
    cntfecha->setObjectName(QStringLiteral("cntfecha"));
    grdpuestos = new ui::grddatos(this);
    grdpuestos->setObjectName(QStringLiteral("grdpuestos"));
    btnseleccionar = new ui::btn(this);
    btnseleccionar->setObjectName(QStringLiteral("btnseleccionar"));
    btnseleccionar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnseleccionar->setToolTip(QStringLiteral("Seleccionar todos"));
    btngenerar = new ui::btn(this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    btngenerar->setText(QStringLiteral("Generar"));
    connect(grdpuestos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btnseleccionar, &QPushButton::clicked, this, &frm_genera_orden_tagua::seleccionar_todos);
    connect(btngenerar, &QPushButton::clicked, this, &frm_genera_orden_tagua::generar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Fecha de Generación"), this));
    arriba->addWidget(cntfecha);
    arriba->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnseleccionar);
    botones->addStretch();
    botones->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdpuestos, 1);
    v->addLayout(botones);
    resize(820, 480);
}

bool frm_genera_orden_tagua::init(const ui::Argumentos&) {
    cargar();
    return true;
}

// The stalls with a grease trap, by id_puesto, with an unticked `sel` first.
void frm_genera_orden_tagua::cargar() {
    auto c = datos::Generales().listado_puestos_trampa_agua();
    // A null result leaves the grid as it was; init still returns true, so the form then opens
    // with an empty list.
    if (!c) return;
    c->ordenar({{QStringLiteral("id_puesto")}});
    // The list is rebuilt because `sel` has to be column 0, where the check box is drawn; the
    // queried columns follow in their own order, so query column i ends up at i + 1.
    zv::Cursor lista(c->nombre(), {zv::Columna{QStringLiteral("sel"), zv::TipoColumna::Numero}});
    for (int i = 0; i < c->num_columnas(); ++i) lista.agregar_columna(c->columna(i));
    for (int f = 0; f < c->num_filas(); ++f) {
        zv::Fila fila;
        fila.push_back(zv::Valor(0));
        for (int i = 0; i < c->num_columnas(); ++i) fila.push_back(c->valor(f, i));
        lista.agregar_fila(std::move(fila));
    }
    grdpuestos->set_cursor(std::move(lista));
    // sel, id_puesto, apenom, descripcion, desc_tarifa, then the hidden rest.
    grdpuestos->set_encabezados({QString(), QStringLiteral("Id. Puesto"), QStringLiteral("Apellidos y Nombres de Responsable"),
                                 QStringLiteral("Codigo Puesto"), QStringLiteral("Tarifa Asignada")});
    grdpuestos->modelo().set_columna_check(0);
    // Columns 5 and up stay in the cursor though hidden: generar reads id_persona, numdni, numruc
    // and tgrasa from them by name.
    for (int col = 5; col < grdpuestos->cursor().num_columnas(); ++col) grdpuestos->hideColumn(col);
    grdpuestos->set_anchos({30, 80, 300, 110, 150});
}

void frm_genera_orden_tagua::marcar(int fila) {
    if (fila < 0 || fila >= grdpuestos->cursor().num_filas()) return;
    // The change goes through the model's modificar, since cursor() is just read in this form; a
    // `sel` of 1 becomes 0 and another value becomes 1.
    grdpuestos->modelo().modificar([fila](zv::Cursor& c) {
        c.set_valor(fila, QStringLiteral("sel"), zv::Valor(c.valor(fila, QStringLiteral("sel")).entero() == 1 ? 0 : 1));
    });
}

void frm_genera_orden_tagua::seleccionar_todos() {
    grdpuestos->modelo().modificar([](zv::Cursor& c) {
        for (int f = 0; f < c.num_filas(); ++f) c.set_valor(f, QStringLiteral("sel"), zv::Valor(1));
    });
}

void frm_genera_orden_tagua::generar() {
    const zv::Cursor& c = grdpuestos->cursor();
    std::vector<int> filas;
    // Row numbers are collected before anything is sent, so an empty selection is refused with no
    // order written. Ticked rows 0, 3 and 4 give {0, 3, 4}.
    for (int f = 0; f < c.num_filas(); ++f)
        if (c.valor(f, QStringLiteral("sel")).entero() == 1) filas.push_back(f);
    if (filas.empty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione al menos un registro par generar orden"));
        return;
    }
    // An empty date control falls back to today's date as given by ahora_estacion, so the order
    // has a date in both cases.
    const QDate fecha = cntfecha->value().value_or(zv::ahora_estacion().date());
    const QString usuario = zv::ctx().ouser ? zv::ctx().ouser->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
    auto* avisos = zv::ctx().avisos.get();
    const datos::OCobros oc;
    auto texto = [&c](int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); };
    // Orders go out in grid order. With three rows ticked and the second one failing, the first
    // order exists, the third is not attempted and the form stays open with its ticks.
    for (int f : filas) {
        if (avisos)
            avisos->aviso_pasajero(QStringLiteral("Generando Orden de Cobro de ") + texto(f, "apenom") + QStringLiteral(" - ") +
                                   texto(f, "id_puesto"));
        // A failure has been shown by the gateway; the orders written before it stay.
        if (oc.generar_orden_tagua(texto(f, "id_puesto"), texto(f, "id_persona"), texto(f, "numdni"), texto(f, "numruc"),
                                   texto(f, "apenom"), texto(f, "tgrasa"), fecha, usuario) <= 0)
            return;
    }
    if (avisos) avisos->aviso_pasajero(QString(), 1);
    zv::mensajes().aviso(QStringLiteral("Ordenes Creadas"));
    cerrar();
}

}  // namespace billing
