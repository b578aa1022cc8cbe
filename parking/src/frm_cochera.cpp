/*
 * Lists the parking sheets by period and edits one sheet with its vehicle lines. The list reads
 * every sheet into todas_ on each refresh and filters that copy when the period changes. In the
 * sheet screen accion is "N" until the header is stored and "E" afterwards, and oreg holds the
 * stored header, from which new lines take their sheet id and date. Entering a plate drives the
 * rest: it saves the header if needed, picks the shift, finds or registers the vehicle, prices the
 * line and inserts it. Saving a new header also puts its id in retorno, with which the list
 * refreshes and looks for that sheet.
 */
#include "parking/frm_cochera.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QVBoxLayout>

#include "members/generales.h"
#include "members/frm_puestos.h"
#include "parking/coch.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace parking {

using datos::Coch;
using zv::Valor;

namespace {

// Marks a line that is on no voucher. New lines are stored with it, and deleting or editing
// compares against it, so it must stay equal to what the table holds.
const QString kSinComprobante = QStringLiteral("0000000000");

}  // namespace

// The button carries no text, so the tooltip is the only wording the user gets.
ui::btn* boton_icono(QWidget* padre, const char* nombre, const QString& consejo, QStyle::StandardPixmap icono) {
    auto* b = members::con_nombre(new ui::btn(padre), nombre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setToolTip(consejo);
    return b;
}

// Trims, uppercases and pads on the left with zeros: "123" at width 8 gives "00000123" and "ab12"
// at width 6 gives "00AB12". Longer text is cut to its first `ancho` characters. Blank input stays
// empty instead of turning into zeros, which lets callers test for a missing entry.
QString rellenar(const QString& valor, int ancho) {
    const QString t = valor.trimmed().toUpper();
    return t.isEmpty() ? t : t.rightJustified(ancho, u'0', true);
}

// Returns true when the check failed, after the message and after moving the focus to the field.
// Checks joined with || therefore stop at the first failure and show one message.
bool falta(bool falla, QWidget* campo, const QString& mensaje) {
    if (!falla) return false;
    zv::mensajes().aviso(mensaje);
    campo->setFocus();
    return true;
}

void campos_y_botones(QWidget* pantalla, std::initializer_list<std::pair<const char*, QWidget*>> campos,
                      std::initializer_list<QPushButton*> botones) {
    // Created without a parent; adding it to the outer layout below hands over its ownership. The
    // same holds for `pie`.
    auto* g = new QGridLayout;
    int i = 0;
    for (const auto& [texto, w] : campos) {
        // An empty label still takes up column 0, which keeps tick boxes aligned with the other
        // fields.
        g->addWidget(new ui::etiqueta(QString::fromUtf8(texto), pantalla), i, 0);
        g->addWidget(w, i++, 1);
    }
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    for (QPushButton* b : botones) pie->addWidget(b);
    // The screen must not have a layout yet, because Qt does not replace an existing one.
    auto* v = new QVBoxLayout(pantalla);
    v->addLayout(g);
    v->addLayout(pie);
}

// ---------------------------------------------------------------- sheet list

frm_cochera_listado::frm_cochera_listado(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Control de Registrio de Cochera"));
    cmbperiodo = members::con_nombre(new ui::cmb(this), "cmbperiodo");
    grdplantillas = members::con_nombre(new ui::grddatos(this), "grdplantillas");
    btnnuevo = members::con_nombre(new ui::btn(QStringLiteral("Nueva Plantilla"), this), "btnnuevo");
    btneditar = members::con_nombre(new ui::btn(QStringLiteral("EditarPlantilla"), this), "btneditar");
    btncomprobante = members::con_nombre(new ui::btn(QStringLiteral("Generar Comprobante"), this), "btncomprobante");
    btnimprimir = members::con_nombre(new ui::btn(QStringLiteral("Imprimir Plantilla"), this), "btnimprimir");
    btnresumen = members::con_nombre(new ui::btn(QStringLiteral("Resumen "), this), "btnresumen");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(cmbperiodo, &ui::cmb::click, this, &frm_cochera_listado::mostrar_periodo);
    // An empty id asks for a new sheet.
    connect(btnnuevo, &QPushButton::clicked, this, [this] { abrir_plantilla(QString()); });
    connect(btneditar, &QPushButton::clicked, this, [this] {
        const QString id = plantilla_actual();
        if (!id.isEmpty()) abrir_plantilla(id);
    });
    // Routed through the button so that a double click and the button share one path, including
    // the check for a current row.
    connect(grdplantillas, &QAbstractItemView::doubleClicked, btneditar, &QPushButton::click);
    // Takes no sheet id, so unlike printing and the summary it does not depend on the current row.
    connect(btncomprobante, &QPushButton::clicked, this,
            [this] { ui::abrir_pantalla(QStringLiteral("frm_emision_comprobante_cochera"), {}, this); });
    connect(btnimprimir, &QPushButton::clicked, this, [this] {
        const QString id = plantilla_actual();
        if (!id.isEmpty()) ui::ejecutar_programa(QStringLiteral("rpt_plantilla_vehiculos"), {Valor(id)});
    });
    connect(btnresumen, &QPushButton::clicked, this, [this] {
        const QString id = plantilla_actual();
        if (!id.isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_conteo_x_plantilla"), {Valor(id)}, this);
    });
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Periodo"), this));
    arriba->addWidget(cmbperiodo, 1);
    arriba->addStretch();
    auto* pie = new QHBoxLayout;
    for (QPushButton* b : {static_cast<QPushButton*>(btnnuevo), static_cast<QPushButton*>(btneditar),
                           static_cast<QPushButton*>(btncomprobante), static_cast<QPushButton*>(btnimprimir),
                           static_cast<QPushButton*>(btnresumen)})
        pie->addWidget(b);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdplantillas, 1);
    v->addLayout(pie);
    resize(720, 460);
}

bool frm_cochera_listado::init(const ui::Argumentos&) {
    actualizar();
    return true;
}

// Reloads everything, then tries to return to the given period and sheet; both may be empty. A
// failed listing is treated as having no sheets, which empties the list and the grid.
void frm_cochera_listado::actualizar(const QString& periodo, const QString& plantilla) {
    const auto c = Coch().listado_plantillas();
    todas_ = c ? *c : zv::Cursor();
    cmbperiodo->limpiar();
    // The distinct periods, newest first.
    zv::Cursor periodos = todas_.proyectar({QStringLiteral("id_periodo"), QStringLiteral("nomperiodo")});
    // Sorting puts equal periods next to each other, so comparing with the previous id is enough
    // to drop repeats: 3, 3, 2 gives two entries. A blank id equals the initial `previo` and is
    // skipped.
    periodos.ordenar({{QStringLiteral("id_periodo"), true}});
    QString previo;
    for (int f = 0; f < periodos.num_filas(); ++f) {
        const QString id = periodos.valor(f, 0).texto().trimmed();
        if (id == previo) continue;
        previo = id;
        cmbperiodo->agregar(periodos.valor(f, 1).texto().trimmed(), id);
    }
    if (cmbperiodo->count() > 0) {
        // The newest period is the starting choice, the requested one replaces it, and if that
        // leaves nothing selected the newest is taken again.
        cmbperiodo->setCurrentIndex(0);
        if (!periodo.isEmpty()) cmbperiodo->set_value(periodo);
        if (cmbperiodo->currentIndex() < 0) cmbperiodo->setCurrentIndex(0);
    }
    // The grid must be filled for the chosen period before the sheet can be searched for in it. If
    // the sheet is not among those rows, the first one stays current.
    mostrar_periodo();
    if (!plantilla.isEmpty()) {
        const int f = grdplantillas->cursor().localizar(QStringLiteral("id_plantilla"), Valor(plantilla));
        if (f >= 0) grdplantillas->set_fila_actual(f);
    }
}

// Works only on todas_, so changing the period makes no query.
void frm_cochera_listado::mostrar_periodo() {
    const QString periodo = cmbperiodo->value();
    zv::Cursor filas = todas_.filtrar([&](const zv::Cursor& c, int f) {
        return c.valor(f, QStringLiteral("id_periodo")).texto().trimmed() == periodo;
    });
    // The projection fixes the column order that the headings and the hiding below depend on. It
    // must also keep fecha and id_plantilla, which are the sort keys.
    filas = filas.proyectar({QStringLiteral("id_plantilla"), QStringLiteral("fecha"), QStringLiteral("responsable"),
                             QStringLiteral("desc_estado"), QStringLiteral("estado")});
    // Newest date first, and the higher id first among sheets of the same date.
    filas.ordenar({{QStringLiteral("fecha"), true}, {QStringLiteral("id_plantilla"), true}});
    grdplantillas->set_cursor(std::move(filas));
    grdplantillas->set_encabezados({QStringLiteral("Id. Plantilla"), QStringLiteral("Fecha"), QStringLiteral("Responsable")});
    // From column 3 on are the state columns, kept in the cursor but not shown.
    for (int c = 3; c < grdplantillas->cursor().num_columnas(); ++c) grdplantillas->setColumnHidden(c, true);
    grdplantillas->set_fila_actual(0);
}

// Empty when the grid has no current row; the callers take that as nothing to do.
QString frm_cochera_listado::plantilla_actual() const {
    const int f = grdplantillas->fila_actual();
    return f < 0 ? QString() : grdplantillas->cursor().valor(f, QStringLiteral("id_plantilla")).texto().trimmed();
}

void frm_cochera_listado::abrir_plantilla(const QString& id) {
    // Read before the dialog opens and kept for actualizar, which empties the period list.
    const QString periodo = cmbperiodo->value();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_cochera_datos"), {id.isEmpty() ? Valor() : Valor(id)}, this);
    // "X" or false means that no new header was stored, so the list is left as it is.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    actualizar(periodo, r.texto().trimmed());
}

// ---------------------------------------------------------------- sheet

frm_cochera_datos::frm_cochera_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    txtid_plantilla = members::con_nombre(new ui::txt(this), "txtid_plantilla");
    // Matches the width of 8 to which rellenar pads the sheet number.
    txtid_plantilla->setMaxLength(8);
    cntfecha1 = members::con_nombre(new ui::cntfecha(this), "cntfecha1");
    cmbresponsable = members::con_nombre(new ui::cmb(this), "cmbresponsable");
    txtplaca = members::con_nombre(new ui::txt(this), "txtplaca");
    txtplaca->setMaxLength(6);
    btnbuscar = members::con_nombre(new ui::btn(this), "btnbuscar");
    btnbuscar->setIcon(QIcon(zv::ruta_programa(QStringLiteral("Graficos/Pngs/buscar.png"))));
    btnbuscar->setToolTip(QStringLiteral("Buscar Vehiculo"));
    grddetalle = members::con_nombre(new ui::grddatos(this), "grddetalle");
    btnresumen = boton_icono(this, "btnresumen", QStringLiteral("Resumen de Ingreso"), QStyle::SP_FileDialogInfoView);
    btnimprimir = boton_icono(this, "btnimprimir", QStringLiteral("Imprimir Reporte"), QStyle::SP_DialogSaveButton);
    btneliminar = boton_icono(this, "btneliminar", QStringLiteral("Eliminar Registro"), QStyle::SP_TrashIcon);
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(txtid_plantilla, &ui::txt::perdio_foco, this, &frm_cochera_datos::salir_numero);
    // The number, the date and the responsible person each decide what is open, so a change in any
    // of them recalculates it.
    connect(txtid_plantilla, &QLineEdit::textChanged, this, &frm_cochera_datos::aplicar_habilitacion);
    connect(cntfecha1, &ui::cntfecha::cambio_valor, this, &frm_cochera_datos::aplicar_habilitacion);
    connect(cmbresponsable, &QComboBox::currentIndexChanged, this, &frm_cochera_datos::aplicar_habilitacion);
    // Enter and losing the focus both register the plate. A message or dialog opened during the
    // first call can take the focus away and trigger the second, which en_registro_ turns back.
    connect(txtplaca, &ui::txt::perdio_foco, this, &frm_cochera_datos::registrar_placa);
    connect(txtplaca, &QLineEdit::returnPressed, this, &frm_cochera_datos::registrar_placa);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_cochera_datos::buscar_vehiculo);
    connect(btneliminar, &QPushButton::clicked, this, &frm_cochera_datos::eliminar_registro);
    connect(grddetalle, &QAbstractItemView::doubleClicked, this, &frm_cochera_datos::editar_registro);
    connect(btnresumen, &QPushButton::clicked, this, [this] {
        // Until the header is stored there are no lines to count, so the button does nothing.
        if (accion == QLatin1String("E"))
            ui::abrir_pantalla(QStringLiteral("frm_conteo_x_plantilla"), {Valor(txtid_plantilla->text().trimmed())}, this);
    });
    connect(btnimprimir, &QPushButton::clicked, this, [this] {
        if (accion == QLatin1String("E"))
            ui::ejecutar_programa(QStringLiteral("rpt_plantilla_vehiculos"), {Valor(txtid_plantilla->text().trimmed())});
    });
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* datos = new QHBoxLayout;
    datos->addWidget(new ui::etiqueta(QStringLiteral("Num. Plantilla"), this));
    datos->addWidget(txtid_plantilla);
    datos->addWidget(new ui::etiqueta(QStringLiteral("Fecha "), this));
    datos->addWidget(cntfecha1);
    datos->addWidget(new ui::etiqueta(QStringLiteral("Responsable"), this));
    datos->addWidget(cmbresponsable, 1);
    auto* placa = new QHBoxLayout;
    placa->addWidget(new ui::etiqueta(QStringLiteral("Placa"), this));
    placa->addWidget(txtplaca);
    placa->addWidget(btnbuscar);
    placa->addStretch();
    placa->addWidget(btnresumen);
    placa->addWidget(btnimprimir);
    placa->addWidget(btneliminar);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(datos);
    v->addLayout(placa);
    v->addWidget(grddetalle, 1);
    v->addLayout(pie);
    resize(860, 480);
}

bool frm_cochera_datos::init(const ui::Argumentos& args) {
    // Set first so that closing the screen without storing a new header reports no change. Only
    // grabar_cabecera replaces it.
    retorno = Valor(QStringLiteral("X"));
    if (const auto r = datos::Generales().reponsables_cochera()) {
        for (int f = 0; f < r->num_filas(); ++f)
            cmbresponsable->agregar(r->valor(f, QStringLiteral("apenom")).texto().trimmed(),
                                    r->valor(f, QStringLiteral("numdni")).texto().trimmed());
    }
    // Must come after filling, because Qt selects the first entry added, and before
    // cargar_plantilla, which selects the stored person.
    cmbresponsable->setCurrentIndex(-1);
    // No argument, a null one or a blank one starts a new sheet dated with the station's date; any
    // other id is padded to 8 and loaded.
    const QString id = args.empty() ? QString() : args[0].texto().trimmed();
    if (id.isEmpty()) {
        setWindowTitle(QStringLiteral("Registro de nueva plantilla"));
        accion = QStringLiteral("N");
        cntfecha1->mostrar_fecha(zv::ahora_estacion().date());
        mostrar_detalle();
        txtid_plantilla->setFocus();
    } else if (!cargar_plantilla(rellenar(id, 8))) {
        return false;
    }
    aplicar_habilitacion();
    return true;
}

// Falls back to the box's fecha_caja when value() has nothing. The result can still be empty, so
// callers must test it.
std::optional<QDate> frm_cochera_datos::fecha() const {
    const auto f = cntfecha1->value();
    return f ? f : cntfecha1->fecha_caja();
}

// The date can be changed only on a sheet not yet stored that already has a number. Plate entry
// needs number, date and responsible person, since the first plate stores the header. A closed
// sheet blocks entry and the delete button whatever else is filled in.
void frm_cochera_datos::aplicar_habilitacion() {
    const bool numero = !txtid_plantilla->text().trimmed().isEmpty();
    const bool nueva = accion != QLatin1String("E");
    cntfecha1->setEnabled(nueva && numero);
    const bool completa = numero && fecha().has_value() && !cmbresponsable->value().isEmpty();
    txtplaca->setEnabled(completa && !cerrada_);
    btnbuscar->setEnabled(completa && !cerrada_);
    btneliminar->setEnabled(!cerrada_);
}

void frm_cochera_datos::salir_numero() {
    // On a stored sheet the number is fixed and needs no lookup.
    if (accion == QLatin1String("E")) return;
    const QString id = rellenar(txtid_plantilla->text(), 8);
    if (id.isEmpty()) return;
    txtid_plantilla->setText(id);
    const auto c = Coch().plantcab_obtener_x_id(id);
    // A failed query is not the same as an unused number, so the screen neither loads a sheet nor
    // moves on.
    if (!c) return;
    // A number already in use switches the screen to editing that sheet instead of creating a
    // second one.
    if (!c->vacio()) {
        cargar_plantilla(id);
        aplicar_habilitacion();
        return;
    }
    cntfecha1->TxtFecha->setFocus();
}

// Turns the screen into the editor of a stored sheet. Returns false with the screen unchanged if
// the read fails or the sheet does not exist; only the second case shows a message here.
bool frm_cochera_datos::cargar_plantilla(const QString& id) {
    const auto r = Coch().registro_a_objeto(QStringLiteral("chc_cochera_cabecera"), id);
    if (!r) return false;
    if (!r->valido()) {
        zv::mensajes().aviso(QStringLiteral("No existe la plantilla ") + id);
        return false;
    }
    // oreg and accion must both be set before mostrar_detalle, which takes the sheet id from one
    // and reads lines only when the other is "E".
    oreg = *r;
    txtid_plantilla->setText(id);
    cntfecha1->mostrar_fecha(r->get(QStringLiteral("fecha")).fecha());
    cmbresponsable->set_value(r->get(QStringLiteral("id_responsable")).texto().trimmed());
    txtid_plantilla->setEnabled(false);
    cmbresponsable->setEnabled(false);
    accion = QStringLiteral("E");
    setWindowTitle(QStringLiteral("Edición de Plantilla"));
    // An estado of 2 means closed; new headers are stored with 1.
    cerrada_ = r->get(QStringLiteral("estado")).numero().a_entero() == 2;
    if (cerrada_) setWindowTitle(QStringLiteral("Visualización de Plantilla Cerrada"));
    mostrar_detalle();
    // The setText above already raised a recalculation, but at that point accion and cerrada_
    // still had their old values.
    aplicar_habilitacion();
    return true;
}

// Stores the header of a new sheet and moves the screen from "N" to "E". Number, date and person
// are checked in that order, and the first one missing gets the message and the focus. On any
// false return accion and oreg are unchanged, so the user can correct the data and try again.
bool frm_cochera_datos::grabar_cabecera() {
    const QString id = rellenar(txtid_plantilla->text(), 8);
    const auto f = fecha();
    if (id.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Reqiere ingresar un numero de plantilla"));
        txtid_plantilla->setFocus();
        return false;
    }
    if (!f) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Fecha de la plantilla"));
        cntfecha1->TxtFecha->setFocus();
        return false;
    }
    if (cmbresponsable->value().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione Responsable de la Cochera"));
        cmbresponsable->setFocus();
        return false;
    }
    entidades::aaaentidadesaaa cab(QStringLiteral("chc_cochera_cabecera"));
    cab.set(QStringLiteral("id_plantilla"), Valor(id));
    cab.set(QStringLiteral("fecha"), Valor(*f));
    cab.set(QStringLiteral("id_responsable"), Valor(cmbresponsable->value()));
    cab.set(QStringLiteral("estado"), Valor(zv::Decimal(1)));
    // Zero or less means no row was inserted; the boxes stay open and accion stays "N".
    if (Coch().plantcab_insertar(cab) <= 0) return false;
    // From now on the lines take their sheet id and date from this copy and not from the boxes.
    oreg = cab;
    // Tells the list which sheet to look for after this screen closes.
    retorno = Valor(id);
    txtid_plantilla->setText(id);
    txtid_plantilla->setEnabled(false);
    cntfecha1->setEnabled(false);
    cmbresponsable->setEnabled(false);
    accion = QStringLiteral("E");
    mostrar_detalle();
    return true;
}

// Adds one line for the plate in the box. Every step that fails or is cancelled returns before the
// insert, so no partial line is stored. The header is different: once saved for the first plate it
// remains, even if a later step stops.
void frm_cochera_datos::registrar_placa() {
    if (en_registro_) return;
    const QString placa = rellenar(txtplaca->text(), 6);
    if (placa.isEmpty()) return;
    en_registro_ = true;
    // Clears the flag on every way out, including the many early returns; a flag left set would
    // block all further plates.
    struct Fin {
        frm_cochera_datos* f;
        ~Fin() { f->en_registro_ = false; }
    } fin{this};
    txtplaca->setText(placa);
    if (accion != QLatin1String("E") && !grabar_cabecera()) return;
    const QDate dia = oreg.get(QStringLiteral("fecha")).fecha();
    // The search key is plate, date and shift joined: for ABC123 that is the plate, eight date
    // digits and N or D, 15 characters in all.
    const QString parte = dia.toString(QStringLiteral("yyyyMMdd"));
    const Coch coch;

    // The first line of a plate and date is the night shift, the second the day shift, on any sheet.
    QString turno;
    for (const QString& t : {QStringLiteral("N"), QStringLiteral("D")}) {
        const auto c = coch.buscar_registro_x_idbusca(placa + parte + t);
        // A failed search must not be taken for a free shift, so the registration stops.
        if (!c) return;
        if (c->vacio()) {
            turno = t;
            break;
        }
    }
    // Still empty only if both searches found a line. With N taken and D free, turno is "D" by
    // now.
    if (turno.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("La placa: ") + placa +
                             QStringLiteral(" ya se encuentra registrado para este día en ambos turnos, no se puede repetir el registro"));
        return;
    }

    auto vehiculo = coch.registro_a_objeto(QStringLiteral("chc_vehiculos"), placa);
    if (!vehiculo) return;
    QString placa_vehiculo = placa;
    // An unknown plate is registered first. The dialog returns the plate it stored, which may
    // differ from the text typed, so the vehicle is read again with that one and the line uses it.
    if (!vehiculo->valido()) {
        const Valor r = ui::abrir_pantalla(QStringLiteral("frm_vehiculo_datos"), {Valor(placa)}, this);
        if (ui::es_x(r) || ui::es_falso(r)) {
            txtplaca->clear();
            return;
        }
        placa_vehiculo = r.texto().trimmed();
        vehiculo = coch.registro_a_objeto(QStringLiteral("chc_vehiculos"), placa_vehiculo);
        if (!vehiculo || !vehiculo->valido()) return;
    }
    const auto tipo = coch.registro_a_objeto(QStringLiteral("chc_tipoautos"), vehiculo->get(QStringLiteral("tipo")).texto().trimmed());
    if (!tipo) return;

    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("COC01"));
    // Without an id the line cannot be stored, so nothing is inserted.
    if (id.isEmpty()) return;
    // The shift selects the rate of the vehicle's type: "N" reads tarif_noct and "D" reads
    // tarif_diur. Zero counts as not configured and is refused, so no line is inserted free of
    // charge.
    const zv::Decimal tarifa =
        tipo->get(turno == QLatin1String("N") ? QStringLiteral("tarif_noct") : QStringLiteral("tarif_diur")).numero();
    if (tarifa.es_cero()) {
        zv::mensajes().aviso(QStringLiteral("No existe tarifa configurada para este turno y tipo de vehiculo"));
        return;
    }
    const QDateTime ahora = zv::ahora_estacion();
    const QString usuario = zv::ctx().ouser ? zv::ctx().ouser->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
    entidades::aaaentidadesaaa linea(QStringLiteral("chc_cochera_detalle"));
    linea.set(QStringLiteral("id_regitro"), Valor(id));
    linea.set(QStringLiteral("id_plantilla"), oreg.get(QStringLiteral("id_plantilla")));
    linea.set(QStringLiteral("placa"), Valor(placa_vehiculo));
    linea.set(QStringLiteral("importe"), Valor(tarifa));
    linea.set(QStringLiteral("tipo_estadia"), Valor(turno));
    // Copied from the vehicle, so the line starts with that vehicle's payment form.
    linea.set(QStringLiteral("forma_pago"), vehiculo->get(QStringLiteral("fpago")));
    linea.set(QStringLiteral("id_comprobante"), Valor(kSinComprobante));
    linea.set(QStringLiteral("id_userreg"), Valor(usuario));
    // The moment of entry, which can differ from fecha, the day of the sheet.
    linea.set(QStringLiteral("fecregistro"), Valor(ahora.date()));
    linea.set(QStringLiteral("horregistro"), Valor(ahora.toString(QStringLiteral("HH:mm"))));
    linea.set(QStringLiteral("fecha"), Valor(dia));
    // Must be built the same way as the key searched above; otherwise a later entry of the plate
    // would not find this line and the shift would be given twice.
    linea.set(QStringLiteral("idbusca"), Valor(placa_vehiculo + parte + turno));
    // The plate stays in the box when the insert fails, so it can be tried again.
    if (coch.plantdet_insertar(linea) <= 0) return;
    mostrar_detalle();
    txtplaca->clear();
    // Ready for the next plate without touching the mouse.
    txtplaca->setFocus();
}

void frm_cochera_datos::buscar_vehiculo() {
    // Cleared first so that a cancelled search leaves no old plate behind to be registered when
    // the box loses the focus.
    txtplaca->clear();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_buscar_vehiculo"), {}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    txtplaca->setText(r.texto().trimmed());
    // Setting the text raises neither Enter nor a loss of focus, so the registration is called
    // directly.
    registrar_placa();
}

// Reads the lines again and makes the one with the given id current, or the first if the id is
// empty or no longer there.
void frm_cochera_datos::mostrar_detalle(const QString& id_regitro) {
    const QString id = oreg.get(QStringLiteral("id_plantilla")).texto().trimmed();
    // A sheet not yet stored has no lines to read. It and a failed read both end in an empty grid.
    const auto c = accion == QLatin1String("E") ? Coch().detalle_plantilla(id) : std::nullopt;
    grddetalle->set_cursor(c ? *c : zv::Cursor());
    grddetalle->set_encabezados({QStringLiteral("Placa"), QStringLiteral("Tipo de Vehiculo"),
                                 QStringLiteral("Color de Vehiculo"), QStringLiteral("Propietario | Chofer"),
                                 QStringLiteral("Turno"), QStringLiteral("Forma de Pago"), QStringLiteral("Monto")});
    // Columns past the seven with headings are hidden but stay in the cursor, where deleting and
    // editing read id_regitro and id_comprobante by name.
    for (int col = 7; col < grddetalle->cursor().num_columnas(); ++col) grddetalle->setColumnHidden(col, true);
    // An empty cursor has no column 6 to format.
    if (grddetalle->cursor().num_columnas() > 6) grddetalle->modelo().set_decimales(6, 2);
    const int f = id_regitro.isEmpty() ? 0 : grddetalle->cursor().localizar(QStringLiteral("id_regitro"), Valor(id_regitro));
    grddetalle->set_fila_actual(f < 0 ? 0 : f);
}

void frm_cochera_datos::eliminar_registro() {
    const int f = grddetalle->fila_actual();
    if (f < 0 || grddetalle->cursor().vacio()) return;
    const zv::Cursor& c = grddetalle->cursor();
    const QString mensaje_facturado = QStringLiteral("Este item ya esta en un comprobante, no puede ser eliminado");
    // Checked on the rows already read, so the user is not asked to confirm a deletion that would
    // be refused.
    if (c.valor(f, QStringLiteral("id_comprobante")).texto().trimmed() != kSinComprobante) {
        zv::mensajes().aviso(mensaje_facturado);
        return;
    }
    if (!zv::mensajes().preguntar(QStringLiteral("Esta seguro de eliminar o quitar el registro"))) return;
    // The server deletes only a line still unbilled: a voucher may have billed it since it was read.
    const auto n = Coch().eliminar_registro(c.valor(f, QStringLiteral("id_regitro")).texto().trimmed());
    // No value means the call failed, and the grid is left alone. Zero means the line was not
    // deleted and gets the voucher message; more than zero confirms the removal.
    if (!n) return;
    zv::mensajes().aviso(*n > 0 ? QStringLiteral("Se ha quitado el Item") : mensaje_facturado);
    // Also needed when nothing was deleted, since the row on screen is then out of date. It
    // replaces the grid's cursor, so `c` and `f` must not be used after it.
    mostrar_detalle();
}

void frm_cochera_datos::editar_registro() {
    const int f = grddetalle->fila_actual();
    if (f < 0 || grddetalle->cursor().vacio()) return;
    const zv::Cursor& c = grddetalle->cursor();
    // Lines on a voucher are refused here as they are for deletion.
    if (c.valor(f, QStringLiteral("id_comprobante")).texto().trimmed() != kSinComprobante) {
        zv::mensajes().aviso(QStringLiteral("EL Item ya esta en registrado en un comprobante"));
        return;
    }
    // Taken as a copy before the dialog opens, so the line can be found again after the grid is
    // reloaded.
    const QString id = c.valor(f, QStringLiteral("id_regitro")).texto().trimmed();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_edt_reg_cochera"), {Valor(id)}, this);
    // Cancelled, so there is nothing to reload and the current row stays.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    mostrar_detalle(id);
}

}  // namespace parking
