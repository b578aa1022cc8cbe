/*
 * Builds a demonstration screen that needs no database: a form with the common controls above a
 * grid of fixed collection orders. The constructor creates and lays out the controls, then init
 * fills them from its one argument and the sample cursor and works out the total. The print button
 * opens the print dialog by name and writes its answer into the label that held the total.
 */
#include "frm_ejemplo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/pantallas.h"

// The controls are created with a parent, so Qt deletes them with the screen; the layouts further
// down move some of them into the inner panel.
frm_ejemplo::frm_ejemplo(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Órdenes de Cobro del Socio"));

    txtid_persona = new ui::txt(this);
    txtid_persona->setObjectName(QStringLiteral("txtid_persona"));
    txtid_persona->setMaxLength(8);
    txtnombres = new ui::txt(this);
    txtnombres->setObjectName(QStringLiteral("txtnombres"));
    txtnombres->setReadOnly(true);
    cmbperiodo = new ui::cmb(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    // The caption is what the user sees and the second text, year and month as yyyymm, is the key
    // behind it.
    cmbperiodo->agregar(QStringLiteral("MARZO - 2024"), QStringLiteral("202403"));
    cmbperiodo->agregar(QStringLiteral("FEBRERO - 2024"), QStringLiteral("202402"));
    cmbperiodo->agregar(QStringLiteral("ENERO - 2024"), QStringLiteral("202401"));
    // A combo box selects its first entry when it is filled, so the selection is cleared after the
    // entries are added.
    cmbperiodo->setCurrentIndex(-1);
    // The first flag starts the picker on today's date; the second, left false, lets the calendar
    // close again after it has been opened.
    cntfecha1 = new ui::cntfecha(ui::cntfecha::Diseno{true, false}, this);
    cntfecha1->setObjectName(QStringLiteral("cntfecha1"));
    txtmonto = new ui::txtnumdec(this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    grddatos1 = new ui::grddatos(this);
    grddatos1->setObjectName(QStringLiteral("grddatos1"));
    lbltotal = new ui::etiqueta(this);
    lbltotal->setObjectName(QStringLiteral("lbltotal"));
    lbltotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* datos = new ui::cnt(this);
    auto* g = new QGridLayout(datos);
    g->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), datos), 0, 0);
    g->addWidget(txtid_persona, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Apellidos y Nombres"), datos), 0, 2);
    // Spans columns 3 to 5, so the names end level with the amount box in the row below.
    g->addWidget(txtnombres, 0, 3, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), datos), 1, 0);
    g->addWidget(cmbperiodo, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fecha de Pago"), datos), 1, 2);
    g->addWidget(cntfecha1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Monto a Pagar"), datos), 1, 4);
    g->addWidget(txtmonto, 1, 5);
    // Spare width goes to column 3, leaving the captions and the other boxes at their natural
    // size.
    g->setColumnStretch(3, 1);

    auto* botones = new QHBoxLayout;
    auto* nuevo = new ui::btnnuevo(this);
    nuevo->setObjectName(QStringLiteral("btnnuevo1"));
    auto* editar = new ui::btneditar(this);
    editar->setObjectName(QStringLiteral("btneditar1"));
    auto* grabar = new ui::btngrabar(this);
    grabar->setObjectName(QStringLiteral("btngrabar1"));
    auto* cancelar = new ui::btncancelar(this);
    cancelar->setObjectName(QStringLiteral("btncancelar1"));
    connect(cancelar, &QPushButton::clicked, this, &ui::form_base::cerrar);
    auto* imprimir = new ui::btn(QStringLiteral("&Imprimir"), this);
    // The example program finds the button by this object name to press it, so the two must change
    // together.
    imprimir->setObjectName(QStringLiteral("btnimprimir1"));
    // Screens open other screens by name, as the menu does.
    connect(imprimir, &QPushButton::clicked, this, [this] {
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_imprimir_reporte"),
                                               {zv::Valor("rpt_ordenes_cobro"), zv::Valor("C")}, this);
        // An "X" answer means the dialog was closed without printing. In either case the text
        // replaces the total, which returns when init runs again.
        lbltotal->setText(ui::es_x(r) ? QStringLiteral("Impresión cancelada") : r.texto());
    });
    botones->addWidget(nuevo);
    botones->addWidget(editar);
    botones->addStretch();
    botones->addWidget(imprimir);
    botones->addWidget(grabar);
    botones->addWidget(cancelar);

    auto* v = new QVBoxLayout(this);
    v->addWidget(datos);
    // The stretch of 1 gives extra height to the grid; the rows around it keep theirs.
    v->addWidget(grddatos1, 1);
    v->addWidget(lbltotal);
    v->addLayout(botones);
    resize(760, 420);
}

// Static, so the sample can be had without creating the screen. One order is settled, with a
// payment date and zero balance; the other three carry an empty date and an amount still owed.
zv::Cursor frm_ejemplo::ordenes_de_prueba() {
    zv::Cursor c(QStringLiteral("Cur_ordenes"), {{QStringLiteral("id_recibo"), zv::TipoColumna::Texto, 12, 0},
                                                 {QStringLiteral("fecha_emision"), zv::TipoColumna::Fecha, 0, 0},
                                                 {QStringLiteral("concepto"), zv::TipoColumna::Texto, 60, 0},
                                                 {QStringLiteral("fecha_pago"), zv::TipoColumna::Fecha, 0, 0},
                                                 {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2},
                                                 {QStringLiteral("saldo"), zv::TipoColumna::Numero, 12, 2}});
    // Amounts are parsed from text to keep them exact as decimals. The result is dereferenced
    // unchecked, so the literals must be valid numbers.
    auto d = [](const char* t) { return zv::Valor(*zv::Decimal::desde_texto(QString::fromLatin1(t))); };
    c.agregar_fila({"0010-00000123", QDate(2024, 1, 5), "CUOTA ORDINARIA ENERO", QDate(2024, 1, 20), d("45"), d("0")});
    c.agregar_fila({"0010-00000178", QDate(2024, 2, 5), "ENERGÍA ELÉCTRICA FEBRERO", zv::fecha_vacia(), d("1234.5"), d("1234.5")});
    // Here the amount has three decimals in a column declared with two, while its balance is
    // already 18.26.
    c.agregar_fila({"0010-00000201", QDate(2024, 3, 5), "AGUA POTABLE MARZO", zv::fecha_vacia(), d("18.257"), d("18.26")});
    c.agregar_fila({"0010-00000202", QDate(2024, 3, 5), "MANTENIMIENTO DE ÁREAS COMUNES", zv::fecha_vacia(), d("120"), d("60.1")});
    return c;
}

// Expects one argument, the count the class declares, because at(0) is read without a check.
bool frm_ejemplo::init(const ui::Argumentos& args) {
    txtid_persona->setText(args.at(0).texto().trimmed());
    txtnombres->setText(QStringLiteral("QUISPE MAMANI, ROSA ELENA"));
    grddatos1->set_cursor(ordenes_de_prueba());
    // Headings and widths go by position, so both lists need six entries in the order of the
    // cursor's columns.
    grddatos1->set_encabezados({QStringLiteral("Nro. Orden"), QStringLiteral("Emisión"), QStringLiteral("Concepto"),
                                QStringLiteral("Fecha Pago"), QStringLiteral("Monto S/."), QStringLiteral("Saldo S/.")});
    grddatos1->set_anchos({100, 80, 250, 80, 90, 90});
    // The total comes from the grid's own cursor: 0 + 1234.5 + 18.26 + 60.1 = 1312.86, shown with
    // two decimals.
    lbltotal->setText(QStringLiteral("Saldo total S/. ") + grddatos1->cursor().sumar(QStringLiteral("saldo")).texto_miles(2));
    // Sets the answer in advance, so that closing the screen without another result reads as a
    // cancel to its caller.
    retorno = zv::Valor(QStringLiteral("X"));
    return true;
}
