#include "parking/frm_consulta_ingresos_cochera.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "parking/cochera.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace parking {

using datos::Cochera;
using zv::Valor;

frm_consulta_ingresos_cochera::frm_consulta_ingresos_cochera(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Consulta de Ingresos a Cochera por Vehiculo"));
    cntdesde = members::con_nombre(new ui::cntfecha(this), "cntdesde");
    cnthasta = members::con_nombre(new ui::cntfecha(this), "cnthasta");
    txtplaca = members::con_nombre(new ui::txt(this), "txtplaca");
    txtplaca->setMaxLength(6);
    txttipo = members::con_nombre(new ui::txt(this), "txttipo");
    txttipo->setEnabled(false);
    txtcolor = members::con_nombre(new ui::txt(this), "txtcolor");
    txtcolor->setEnabled(false);
    grdingresos = members::con_nombre(new ui::grddatos(this), "grdingresos");
    btnimprimir = members::con_nombre(new ui::btn(QStringLiteral("Imprimir"), this), "btnimprimir");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    for (ui::cntfecha* f : {cntdesde, cnthasta}) connect(f, &ui::cntfecha::cambio_valor, this, [this] { actualizar(); });
    connect(txtplaca, &ui::txt::perdio_foco, this, [this] { actualizar(); });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_consulta_ingresos_cochera::imprimir);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Desde:"), this), 0, 0);
    g->addWidget(cntdesde, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Hasta:"), this), 0, 2);
    g->addWidget(cnthasta, 0, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Placa"), this), 0, 4);
    g->addWidget(txtplaca, 0, 5);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Vehiculo"), this), 1, 0);
    g->addWidget(txttipo, 1, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Color"), this), 1, 4);
    g->addWidget(txtcolor, 1, 5);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnimprimir);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grdingresos, 1);
    v->addLayout(pie);
    resize(860, 460);
}

bool frm_consulta_ingresos_cochera::init(const ui::Argumentos&) { return true; }

bool frm_consulta_ingresos_cochera::actualizar() {
    const QString placa = txtplaca->text().trimmed().toUpper();
    const auto desde = cntdesde->value(), hasta = cnthasta->value();
    if (placa.isEmpty() || !desde || !hasta) return false;
    grdingresos->set_cursor(zv::Cursor());
    txttipo->clear();
    txtcolor->clear();
    auto c = Cochera().ingresos_x_placa_periodo(placa, *desde, *hasta);
    if (!c) return false;
    if (c->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No existe datos en base a los parametros de consulta"));
        txtplaca->setFocus();
        return true;
    }
    txttipo->setText(c->valor(0, QStringLiteral("tipo_vehiculo")).texto().trimmed());
    txtcolor->setText(c->valor(0, QStringLiteral("color")).texto().trimmed());
    zv::Cursor filas = c->proyectar({QStringLiteral("fecha"), QStringLiteral("numplantilla"), QStringLiteral("responsable"),
                                     QStringLiteral("chofer"), QStringLiteral("forma_pago"), QStringLiteral("importe"),
                                     QStringLiteral("comprobante")});
    filas.ordenar({{QStringLiteral("fecha"), true}});
    grdingresos->set_cursor(std::move(filas));
    grdingresos->set_encabezados({QStringLiteral("Fecha"), QStringLiteral("Plantilla"), QStringLiteral("Responsable"),
                                  QStringLiteral("Chofer | Propietario"), QStringLiteral("Forma Pago"), QStringLiteral("Importe"),
                                  QStringLiteral("Comprobante")});
    grdingresos->modelo().set_decimales(5, 2);
    grdingresos->set_fila_actual(0);
    return true;
}

void frm_consulta_ingresos_cochera::imprimir() {
    if (!actualizar()) return;
    ui::ejecutar_programa(QStringLiteral("ingresos_cochera_placa_periodo"),
                          {Valor(txtplaca->text().trimmed().toUpper()), Valor(*cntdesde->value()), Valor(*cnthasta->value())});
}

}  // namespace parking
