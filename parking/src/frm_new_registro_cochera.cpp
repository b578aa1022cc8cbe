/*
 * Keeps the daily sheet of vehicles parked under one sheet number, together with the dialog that
 * captures or edits a single line. The sheet moves between two states: a new number with an
 * editable header, and a loaded one whose header is locked, with cargada_ telling them apart.
 * After a line is inserted or edited the sheet is read again through cargar, so the grid shows
 * stored rows, not local edits. The dialog hands its fields back as one delimited string, which
 * aplicar_campos copies by position into a registration. The free functions take a cursor and row
 * instead of the screen's own widgets.
 */
#include "parking/frm_new_registro_cochera.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "members/generales.h"
#include "parking/cochera.h"
#include "parking/frm_cochera.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace parking {

using datos::Cochera;
using zv::Valor;

namespace {

// Serves two purposes: as id_comprobante it marks a line that no voucher has billed, which is what
// editing and deleting test for, and in the dialog it fills the registration id of a line not
// stored yet.
const QString kSinComprobante = QStringLiteral("0000000000");
// Shared by both ends of the dialog's result: confirmar writes the date with it and aplicar_campos
// parses it back, so a change here applies to both at once.
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

}  // namespace

// Positions must match the list built in frm_addvehicplant::confirmar. Index 2, the displayed type
// name, and index 9, the registration id, are skipped: the type is stored by its id from index 8,
// and the callers set the registration id themselves. A list that is too short yields empty
// strings, not an out-of-range access.
void aplicar_campos(zv::Registro& reg, const QStringList& c) {
    reg.set(QStringLiteral("fecha"), Valor(QDate::fromString(c.value(0), kFormatoFecha)));
    reg.set(QStringLiteral("placa"), Valor(c.value(1)));
    reg.set(QStringLiteral("color"), Valor(c.value(3)));
    reg.set(QStringLiteral("chofer"), Valor(c.value(4)));
    reg.set(QStringLiteral("turno"), Valor(c.value(5)));
    reg.set(QStringLiteral("fpago"), Valor(c.value(6)));
    // Text that does not parse as a number becomes a default Decimal; confirmar sends the amount
    // with two decimals, such as "12.50".
    reg.set(QStringLiteral("importe"), Valor(zv::Decimal::desde_texto(c.value(7)).value_or(zv::Decimal())));
    reg.set(QStringLiteral("id_tipo"), Valor(c.value(8)));
}

// The number is passed as a function, not a string, so each click uses the sheet number as it
// stands then rather than as it was when the buttons were wired. With an empty number both buttons
// do nothing.
void conectar_resumen_e_impresion(QWidget* pantalla, QPushButton* resumen, QPushButton* imprimir,
                                  std::function<QString()> numero) {
    // Passing pantalla as context ends the connection when the screen is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(resumen, &QPushButton::clicked, pantalla, [pantalla, numero] {
        if (!numero().isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_conteo_plantilla"), {Valor(numero())}, pantalla);
    });
    QObject::connect(imprimir, &QPushButton::clicked, pantalla, [numero] {
        if (!numero().isEmpty()) ui::ejecutar_programa(QStringLiteral("vehiculos_plantilla"), {Valor(numero())});
    });
}

// Joins fields so that partir_campos_linea can recover them even when a typed colour or driver
// contains the separator. For example, the fields "A|B" and "C" become A\|B|C, which splits back
// into the same two.
QString unir_campos_linea(const QStringList& campos) {
    QStringList r;
    // Backslashes are doubled before the bars are escaped. In the reverse order the backslash just
    // added in front of a bar would be doubled too, and the bar would split the field again. The
    // loop copies each string because replace changes it in place.
    for (QString c : campos) r << c.replace(u'\\', QStringLiteral("\\\\")).replace(u'|', QStringLiteral("\\|"));
    return r.join(u'|');
}

// Reads one character at a time, since a plain split on the bar would also cut at escaped ones.
QStringList partir_campos_linea(const QString& texto) {
    // Starting with one empty field gives last() something to append to, and means empty text
    // yields one empty field rather than an empty list. A trailing bar likewise yields a final
    // empty field.
    QStringList r{QString()};
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // The character after a backslash is taken literally and skipped by the increment. A
        // backslash at the very end has nothing to escape and falls through to be kept as an
        // ordinary character.
        if (c == u'\\' && i + 1 < texto.size()) {
            r.last() += texto.at(++i);
        } else if (c == u'|') {
            r << QString();
        } else {
            r.last() += c;
        }
    }
    return r;
}

// ---------------------------------------------------------------- line dialog

frm_addvehicplant::frm_addvehicplant(QWidget* padre) : ui::form_base(padre) {
    // Builds the widgets and wiring only; the vehicle types, the incoming date and plate and any
    // stored values arrive later in init.
    setModal(true);
    setWindowTitle(QStringLiteral("Registro de Vehiculo"));
    cntfecha1 = members::con_nombre(new ui::cntfecha(this), "cntfecha1");
    txtplaca = members::con_nombre(new ui::txt(this), "txtplaca");
    // Matches the six-character test in salir_placa, which looks a vehicle up only when the plate
    // is complete.
    txtplaca->setMaxLength(6);
    cmbtipo = members::con_nombre(new ui::cmb(this), "cmbtipo");
    txtcolor = members::con_nombre(new ui::txt(this), "txtcolor");
    txtcolor->setMaxLength(30);
    txtchofer = members::con_nombre(new ui::txt(this), "txtchofer");
    txtchofer->setMaxLength(120);
    cmbturno = members::con_nombre(new ui::cmb(this), "cmbturno");
    // The second argument is the code that value() gives back and that ends up in the
    // registration; proponer_monto compares it with "D" to choose the tariff.
    cmbturno->agregar(QStringLiteral("NOCTURNO"), QStringLiteral("N"));
    cmbturno->agregar(QStringLiteral("DIURNO"), QStringLiteral("D"));
    cmbfpago = members::con_nombre(new ui::cmb(this), "cmbfpago");
    cmbfpago->agregar(QStringLiteral("CONTADO"), QStringLiteral("CT"));
    cmbfpago->agregar(QStringLiteral("CRÉDITO"), QStringLiteral("CR"));
    txtmonto = members::con_nombre(new ui::txtnumdec(2, this), "txtmonto");
    // A typed sign stays, so that an amount below zero is refused rather than turned positive.
    txtmonto->set_con_signo(true);
    btnagregar = members::con_nombre(new ui::btn(QStringLiteral("Agregar"), this), "btnagregar");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(cntfecha1, &ui::cntfecha::cambio_valor, this, &frm_addvehicplant::habilitar);
    connect(txtplaca, &QLineEdit::textChanged, this, &frm_addvehicplant::habilitar);
    connect(txtplaca, &ui::txt::perdio_foco, this, &frm_addvehicplant::salir_placa);
    // Type and shift together decide the tariff, so a change in either one proposes the amount
    // again. This also happens on leaving the box, and it replaces an amount typed earlier; a
    // special price has to be entered after both are settled.
    for (ui::cmb* c : {cmbtipo, cmbturno}) {
        connect(c, &ui::cmb::click, this, &frm_addvehicplant::proponer_monto);
        connect(c, &ui::cmb::salida, this, &frm_addvehicplant::proponer_monto);
    }
    connect(btnagregar, &QPushButton::clicked, this, &frm_addvehicplant::confirmar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    campos_y_botones(this,
                     {{"Fecha", cntfecha1},
                      {"Placa", txtplaca},
                      {"Tipo", cmbtipo},
                      {"Color", txtcolor},
                      {"Propietario | Chofer", txtchofer},
                      {"Turno", cmbturno},
                      {"Forma Pago", cmbfpago},
                      {"Monto", txtmonto}},
                     {btnagregar, salir});
    resize(460, 320);
}

// Arguments are date, plate and registration id, each optional. An id that is present switches the
// dialog from adding to editing.
bool frm_addvehicplant::init(const ui::Argumentos& args) {
    // Set first, so that closing without confirming leaves the "X" that callers test with es_x;
    // confirmar is what replaces it.
    retorno = Valor(QStringLiteral("X"));
    const Valor fecha = args.size() > 0 ? args[0] : Valor();
    const QString placa = args.size() > 1 ? args[1].texto().trimmed() : QString();
    id_registro_ = args.size() > 2 ? args[2].texto().trimmed() : QString();
    const Cochera cochera;
    if (const auto t = cochera.tipo_vehiculo_listado()) {
        for (int f = 0; f < t->num_filas(); ++f)
            cmbtipo->agregar(t->valor(f, QStringLiteral("descripcion")).texto().trimmed(),
                             t->valor(f, QStringLiteral("id_tipo")).texto().trimmed());
    }
    // Nothing is preselected, so the user has to choose, and confirmar refuses a box whose value
    // is still empty. This comes before the stored values are applied, as it would wipe them
    // otherwise.
    cmbtipo->setCurrentIndex(-1);
    cmbturno->setCurrentIndex(-1);
    cmbfpago->setCurrentIndex(-1);
    // A date handed over by the sheet is fixed here, which keeps the line on the same date as the
    // rest of its sheet.
    if (fecha.es_fecha() && fecha.fecha().isValid()) {
        cntfecha1->mostrar_fecha(fecha.fecha());
        cntfecha1->setEnabled(false);
    }
    txtplaca->setText(placa);
    if (id_registro_.isEmpty()) {
        id_registro_ = kSinComprobante;
    } else {
        // A failed query stops the dialog from opening with blank data, whereas a query that
        // succeeds without rows lets it open with the date and plate received as arguments.
        const auto r = cochera.registro_cochera_obtener_x_id(id_registro_);
        if (!r) return false;
        if (!r->vacio()) {
            cntfecha1->mostrar_fecha(r->valor(0, QStringLiteral("fecha")).fecha());
            cntfecha1->setEnabled(false);
            txtplaca->setText(r->valor(0, QStringLiteral("placa")).texto().trimmed());
            cmbtipo->set_value(r->valor(0, QStringLiteral("id_tipo")).texto().trimmed());
            txtcolor->setText(r->valor(0, QStringLiteral("color")).texto().trimmed());
            txtchofer->setText(r->valor(0, QStringLiteral("chofer")).texto().trimmed());
            cmbturno->set_value(r->valor(0, QStringLiteral("turno")).texto().trimmed());
            cmbfpago->set_value(r->valor(0, QStringLiteral("fpago")).texto().trimmed());
            txtmonto->set_valor(r->valor(0, QStringLiteral("importe")).numero());
        }
        btnagregar->setText(QStringLiteral("Actualizar"));
    }
    habilitar();
    return true;
}

// Enforces the entry order: a date opens the plate, and a plate opens the type. It runs on changes
// to the date or plate and once at the end of init, when the initial values are in place.
void frm_addvehicplant::habilitar() {
    const bool fecha = cntfecha1->value() || cntfecha1->fecha_caja();
    txtplaca->setEnabled(fecha);
    cmbtipo->setEnabled(!txtplaca->text().trimmed().isEmpty());
}

// On leaving a complete plate, copies the details held for that vehicle into the form and then
// proposes the tariff. A shorter plate, an unknown one or a failed lookup leaves the fields as
// they are, and focus still moves to the type unless the plate is blank.
void frm_addvehicplant::salir_placa() {
    const QString placa = txtplaca->text().trimmed().toUpper();
    if (placa.size() == 6) {
        const auto c = Cochera().obtener_registro_vehiculo(placa);
        if (c && !c->vacio()) {
            cmbtipo->set_value(c->valor(0, QStringLiteral("id_tipo")).texto().trimmed());
            txtcolor->setText(c->valor(0, QStringLiteral("color")).texto().trimmed());
            txtchofer->setText(c->valor(0, QStringLiteral("chofer")).texto().trimmed());
            cmbturno->set_value(c->valor(0, QStringLiteral("turno")).texto().trimmed());
            cmbfpago->set_value(c->valor(0, QStringLiteral("fpago")).texto().trimmed());
            proponer_monto();
        }
    }
    if (!placa.isEmpty()) cmbtipo->setFocus();
}

// Needs both type and shift, and keeps the current amount if either is missing or the type's
// record cannot be read. Shift "D" takes tarif_diur and any other value takes tarif_noct.
void frm_addvehicplant::proponer_monto() {
    const QString tipo = cmbtipo->value();
    const QString turno = cmbturno->value();
    if (tipo.isEmpty() || turno.isEmpty()) return;
    const auto t = Cochera().registro_a_objeto(QStringLiteral("proc_tipovehiculos"), tipo);
    if (!t || !t->valido()) return;
    txtmonto->set_valor(t->get(turno == QLatin1String("D") ? QStringLiteral("tarif_diur") : QStringLiteral("tarif_noct")).numero());
}

// Checks the fields in screen order and stops at the first one missing. The date check also guards
// the dereference of fecha further down, so it has to stay ahead of the result.
void frm_addvehicplant::confirmar() {
    const auto fecha = cntfecha1->value() ? cntfecha1->value() : cntfecha1->fecha_caja();
    if (falta(!fecha, cntfecha1->TxtFecha, QStringLiteral("Ingrese fecha"))) return;
    if (falta(txtplaca->text().trimmed().isEmpty(), txtplaca, QStringLiteral("Ingrese Placa del Vehiculo"))) return;
    if (falta(cmbtipo->value().isEmpty(), cmbtipo, QStringLiteral("Seleccione tipo de vehiculo"))) return;
    if (falta(txtcolor->text().trimmed().isEmpty(), txtcolor, QStringLiteral("Ingrese color del vehiculo"))) return;
    if (falta(txtchofer->text().trimmed().isEmpty(), txtchofer, QStringLiteral("Ingrese Propietario / Chofer"))) return;
    if (falta(cmbturno->value().isEmpty(), cmbturno, QStringLiteral("Seleccione Turno"))) return;
    if (falta(cmbfpago->value().isEmpty(), cmbfpago, QStringLiteral("Seleccione Forma de Pago"))) return;
    // Below zero is no charge either.
    if (falta(txtmonto->valor() <= zv::Decimal(), txtmonto, QStringLiteral("No puede cobrar 0.00"))) return;
    // Ten fields in a fixed order: date 0, plate 1, type name 2, colour 3, driver 4, shift 5,
    // payment 6, amount 7, type id 8, registration id 9. aplicar_campos reads by these indexes, so
    // inserting or moving one here means changing it there too.
    retorno = Valor(unir_campos_linea({fecha->toString(kFormatoFecha), txtplaca->text().trimmed().toUpper(),
                                       cmbtipo->texto_mostrado().trimmed(), txtcolor->text().trimmed(),
                                       txtchofer->text().trimmed(), cmbturno->value(), cmbfpago->value(),
                                       txtmonto->valor().texto(2), cmbtipo->value(), id_registro_}));
    cerrar();
}

// ---------------------------------------------------------------- daily sheet

frm_new_registro_cochera::frm_new_registro_cochera(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Registro de Ingresos en Cochera"));
    txtnumplantilla = members::con_nombre(new ui::txt(this), "txtnumplantilla");
    txtnumplantilla->setMaxLength(8);
    cntfecha1 = members::con_nombre(new ui::cntfecha(this), "cntfecha1");
    cmbresponsable = members::con_nombre(new ui::cmb(this), "cmbresponsable");
    txtplaca = members::con_nombre(new ui::txt(this), "txtplaca");
    txtplaca->setMaxLength(6);
    btnregistrar = boton_icono(this, "btnregistrar", QStringLiteral("Registrar Placa"),
                               QStyle::SP_DialogApplyButton);
    grddetalle = members::con_nombre(new ui::grddatos(this), "grddetalle");
    btneliminar = members::con_nombre(new ui::btn(QStringLiteral("Eliminar Registro"), this), "btneliminar");
    btnresumen = boton_icono(this, "btnresumen", QStringLiteral("Resumen de Ingreso"),
                             QStyle::SP_FileDialogInfoView);
    btnimprimir = boton_icono(this, "btnimprimir", QStringLiteral("Imprimir Reporte"),
                              QStyle::SP_DialogSaveButton);
    btnexportar = boton_icono(this, "btnexportar", QStringLiteral("Exportar a Excel"),
                              QStyle::SP_FileDialogDetailedView);
    btnremplazar = boton_icono(this, "btnremplazar", QStringLiteral("Remplazo de Placa"),
                               QStyle::SP_BrowserReload);
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    // Leaving the number box is what looks the sheet up; editing number, date or attendant merely
    // re-evaluates whether plates may be entered.
    connect(txtnumplantilla, &ui::txt::perdio_foco, this, &frm_new_registro_cochera::salir_numero);
    connect(txtnumplantilla, &QLineEdit::textChanged, this, &frm_new_registro_cochera::habilitar);
    connect(cntfecha1, &ui::cntfecha::cambio_valor, this, &frm_new_registro_cochera::habilitar);
    connect(cmbresponsable, &QComboBox::currentIndexChanged, this, &frm_new_registro_cochera::habilitar);
    // Enter in the plate box and the button share one slot, so its own checks cover both routes.
    connect(txtplaca, &QLineEdit::returnPressed, this, &frm_new_registro_cochera::registrar_placa);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_new_registro_cochera::registrar_placa);
    connect(grddetalle, &QAbstractItemView::doubleClicked, this, &frm_new_registro_cochera::editar_linea);
    connect(btneliminar, &QPushButton::clicked, this, &frm_new_registro_cochera::eliminar_linea);
    conectar_resumen_e_impresion(this, btnresumen, btnimprimir, [this] { return numero(); });
    connect(btnexportar, &QPushButton::clicked, this, &frm_new_registro_cochera::exportar);
    connect(btnremplazar, &QPushButton::clicked, this,
            [this] { ui::abrir_pantalla(QStringLiteral("frm_remplaza_placa"), {}, this); });
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* datos = new QHBoxLayout;
    datos->addWidget(new ui::etiqueta(QStringLiteral("Num. Plantilla"), this));
    datos->addWidget(txtnumplantilla);
    datos->addWidget(new ui::etiqueta(QStringLiteral("Fecha"), this));
    datos->addWidget(cntfecha1);
    datos->addWidget(new ui::etiqueta(QStringLiteral("Responsable"), this));
    datos->addWidget(cmbresponsable, 1);
    auto* placa = new QHBoxLayout;
    placa->addWidget(new ui::etiqueta(QStringLiteral("Ingrese Placa"), this));
    placa->addWidget(txtplaca);
    placa->addWidget(btnregistrar);
    placa->addStretch();
    for (QPushButton* b : {static_cast<QPushButton*>(btnresumen), static_cast<QPushButton*>(btnimprimir),
                           static_cast<QPushButton*>(btnexportar), static_cast<QPushButton*>(btnremplazar)})
        placa->addWidget(b);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btneliminar);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(datos);
    v->addLayout(placa);
    v->addWidget(grddetalle, 1);
    v->addLayout(pie);
    resize(880, 500);
}

// Takes an optional sheet number. Attendants are listed first because cargar selects the stored
// one by its numdni value, and nueva runs before cargar so that a failed or empty load leaves a
// usable blank sheet.
bool frm_new_registro_cochera::init(const ui::Argumentos& args) {
    if (const auto r = datos::Generales().reponsables_cochera()) {
        for (int f = 0; f < r->num_filas(); ++f)
            cmbresponsable->agregar(r->valor(f, QStringLiteral("apenom")).texto().trimmed(),
                                    r->valor(f, QStringLiteral("numdni")).texto().trimmed());
    }
    // The result stays "X" until cargar has read a sheet with lines, and then becomes that sheet's
    // number.
    retorno = Valor(QStringLiteral("X"));
    const QString n = args.empty() ? QString() : rellenar(args[0].texto(), 8);
    nueva();
    if (!n.isEmpty()) cargar(n);
    return true;
}

// Falls back to fecha_caja when the control has no value, the same rule the line dialog applies
// when it confirms.
std::optional<QDate> frm_new_registro_cochera::fecha() const {
    const auto f = cntfecha1->value();
    return f ? f : cntfecha1->fecha_caja();
}

// A number without registrations: number, date (today) and attendant editable, no lines.
void frm_new_registro_cochera::nueva() {
    cargada_ = false;
    txtnumplantilla->setEnabled(true);
    cntfecha1->setEnabled(true);
    cmbresponsable->setEnabled(true);
    // A date already present is kept, so a user who goes on to another new number does not have to
    // enter it again; the same holds for a chosen attendant.
    if (!fecha()) cntfecha1->mostrar_fecha(zv::ahora_estacion().date());
    if (cmbresponsable->value().isEmpty()) cmbresponsable->setCurrentIndex(-1);
    // An empty cursor clears lines of the sheet shown before, which registrar_placa would
    // otherwise count towards its limit of two.
    grddetalle->set_cursor(zv::Cursor());
    habilitar();
}

// Plates can be entered only with number, date and attendant all present. registrar_placa relies
// on this: it tests that the plate box is enabled and then dereferences fecha() without checking
// it again.
void frm_new_registro_cochera::habilitar() {
    const bool completa = !numero().isEmpty() && fecha().has_value() && !cmbresponsable->value().isEmpty();
    txtplaca->setEnabled(completa);
    btnregistrar->setEnabled(completa);
}

void frm_new_registro_cochera::salir_numero() {
    // A loaded sheet has its number locked, so there is nothing to look up. eliminar_linea resets
    // this flag to get past the return.
    if (cargada_) return;
    const QString n = rellenar(txtnumplantilla->text(), 8);
    if (n.isEmpty()) return;
    txtnumplantilla->setText(n);
    // A failed count leaves the screen untouched, so an error is not mistaken for an unused
    // number. A count that is missing, unreadable or zero means the number is new.
    const auto c = Cochera().contar_registros_x_plantilla(n);
    if (!c) return;
    const auto items = c->vacio() ? std::nullopt : zv::Decimal::desde_texto(c->valor(0, QStringLiteral("items")).texto().trimmed());
    if (items && *items > zv::Decimal()) {
        cargar(n);
        return;
    }
    nueva();
    cntfecha1->TxtFecha->setFocus();
}

// Shows the stored sheet and locks its header, because number, date and attendant belong to lines
// already saved. A failed query changes nothing, while a sheet without lines goes to nueva with
// the number kept in its box.
void frm_new_registro_cochera::cargar(const QString& n) {
    const auto c = Cochera().registros_x_plantilla(n);
    if (!c) return;
    txtnumplantilla->setText(n);
    if (c->vacio()) {
        nueva();
        return;
    }
    cntfecha1->mostrar_fecha(c->valor(0, QStringLiteral("fecha")).fecha());
    cmbresponsable->set_value(c->valor(0, QStringLiteral("responsable")).texto().trimmed());
    txtnumplantilla->setEnabled(false);
    cntfecha1->setEnabled(false);
    cmbresponsable->setEnabled(false);
    cargada_ = true;
    // Column order matters to the steps below: the first seven have headings, the rest are hidden,
    // and column 6 is the amount shown with two decimals. A new visible column means adjusting all
    // three. The hidden ones still serve, since editing and deleting read id_comprobante and
    // id_registro from this cursor by name.
    grddetalle->set_cursor(c->proyectar({QStringLiteral("placa"), QStringLiteral("tipo"), QStringLiteral("color"),
                                         QStringLiteral("chofer"), QStringLiteral("turno"), QStringLiteral("fpago"),
                                         QStringLiteral("importe"), QStringLiteral("id_tipo"), QStringLiteral("id_comprobante"),
                                         QStringLiteral("id_registro"), QStringLiteral("responsable")}));
    grddetalle->set_encabezados({QStringLiteral("Placa"), QStringLiteral("Tipo de Vehiculo"), QStringLiteral("Color de Vehiculo"),
                                 QStringLiteral("Propietario | Chofer"), QStringLiteral("Tur."), QStringLiteral("F. Pago"),
                                 QStringLiteral("Monto")});
    for (int col = 7; col < grddetalle->cursor().num_columnas(); ++col) grddetalle->setColumnHidden(col, true);
    grddetalle->modelo().set_decimales(6, 2);
    grddetalle->set_fila_actual(0);
    retorno = Valor(n);
    habilitar();
    txtplaca->setFocus();
}

// Registers a plate in one step when the vehicle is known, and through the dialog when it is not.
// Each early return comes before the insert, so a refusal, cancellation or failed lookup stores
// nothing and leaves the typed plate in its box.
void frm_new_registro_cochera::registrar_placa() {
    const QString placa = txtplaca->text().trimmed().toUpper();
    if (placa.size() != 6 || !txtplaca->isEnabled()) return;
    const Cochera cochera;
    const auto vehiculo = cochera.obtener_registro_vehiculo(placa);
    if (!vehiculo) return;
    // The limit counts the lines loaded last (Part of the sheet's own rule, not the server's).
    int veces = 0;
    const zv::Cursor& lineas = grddetalle->cursor();
    for (int f = 0; f < lineas.num_filas(); ++f)
        if (lineas.valor(f, QStringLiteral("placa")).texto().trimmed() == placa) ++veces;
    // Two lines for the same plate fill its quota, whichever shifts they carry.
    if (veces >= 2) {
        zv::mensajes().aviso(QStringLiteral("Un vehiculo solo puede registarse dos veces en una plantilla"));
        return;
    }
    const QString n = rellenar(numero(), 8);
    entidades::aaaentidadesaaa reg(QStringLiteral("proc_registro_cochera"));
    if (vehiculo->vacio()) {
        // The dialog receives the sheet's date and the plate; shift, payment and amount then come
        // from the user instead of the automatic choice made for known vehicles.
        const Valor r = ui::abrir_pantalla(QStringLiteral("frm_addvehicplant"), {Valor(*fecha()), Valor(placa)}, this);
        if (ui::es_x(r) || ui::es_falso(r)) return;
        aplicar_campos(reg, partir_campos_linea(r.texto()));
    } else {
        const QString id_tipo = vehiculo->valor(0, QStringLiteral("id_tipo")).texto().trimmed();
        const auto tipo = cochera.registro_a_objeto(QStringLiteral("proc_tipovehiculos"), id_tipo);
        if (!tipo) return;
        // A known vehicle's first line on the sheet is a night stay and its second a day stay.
        // With no earlier line veces is 0, giving "N" and tarif_noct; with one it is 1, giving "D"
        // and tarif_diur.
        const bool noche = veces == 0;
        reg.set(QStringLiteral("fecha"), Valor(*fecha()));
        reg.set(QStringLiteral("placa"), Valor(placa));
        reg.set(QStringLiteral("turno"), Valor(noche ? QStringLiteral("N") : QStringLiteral("D")));
        reg.set(QStringLiteral("id_tipo"), Valor(id_tipo));
        for (const char* col : {"color", "chofer", "fpago"})
            reg.set(QString::fromLatin1(col), Valor(vehiculo->valor(0, QString::fromLatin1(col)).texto().trimmed()));
        reg.set(QStringLiteral("importe"),
                Valor(tipo->get(noche ? QStringLiteral("tarif_noct") : QStringLiteral("tarif_diur")).numero()));
    }
    // Requested after the dialog and the tariff lookup, so a cancelled entry does not ask for an
    // index. The fields set from here on are common to both branches.
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("PRC01"));
    if (id.isEmpty()) return;
    reg.set(QStringLiteral("id_registro"), Valor(id));
    reg.set(QStringLiteral("numplantilla"), Valor(n));
    reg.set(QStringLiteral("responsable"), Valor(cmbresponsable->value()));
    reg.set(QStringLiteral("id_comprobante"), Valor(kSinComprobante));
    reg.set(QStringLiteral("tipo"), Valor(QStringLiteral("D")));
    if (cochera.registro_cochera_insertar(reg) <= 0) return;
    // Reloading brings in the new line and, if it was the first, locks the header. The plate box
    // is cleared last, ready for the next vehicle.
    cargar(n);
    txtplaca->clear();
}

// Returns true only when the server reports a modified row, which tells the caller to reload. No
// row, a billed line, a cancelled dialog or a failed read all give false.
bool editar_registro(const zv::Cursor& c, int f, const QDate& fecha, QWidget* padre) {
    if (f < 0 || c.vacio()) return false;
    if (c.valor(f, QStringLiteral("id_comprobante")).texto().trimmed() != kSinComprobante) {
        zv::mensajes().aviso(QStringLiteral("No puede eliminar este registro, es parte de un comprobante"));
        return false;
    }
    const QString id = c.valor(f, QStringLiteral("id_registro")).texto().trimmed();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_addvehicplant"),
                                       {Valor(fecha), Valor(c.valor(f, QStringLiteral("placa")).texto().trimmed()), Valor(id)},
                                       padre);
    if (ui::es_x(r) || ui::es_falso(r)) return false;
    const Cochera cochera;
    // The dialog's fields over the stored registration: its attendant, kind and document stay as
    // stored, so a line billed since the sheet was read is refused by the server, never un-billed.
    const auto guardado = cochera.registro_a_objeto(QStringLiteral("proc_registro_cochera"), id);
    if (!guardado || !guardado->valido()) return false;
    entidades::aaaentidadesaaa reg(QStringLiteral("proc_registro_cochera"));
    // Fills each property of the new object from the stored row before the dialog's values go on
    // top. Reversing these two steps would put the old values back over the edit.
    for (const auto& [nombre, valor] : reg.propiedades()) reg.set(nombre, guardado->get(nombre));
    aplicar_campos(reg, partir_campos_linea(r.texto()));
    return cochera.registro_cochera_modificar(reg) > 0;
}

// Three outcomes: true when deleted, false when refused because a voucher covers the line, and no
// value when there was no row or the server call failed. The caller refreshes differently for
// each.
std::optional<bool> eliminar_registro(const zv::Cursor& c, int f) {
    if (f < 0 || c.vacio()) return std::nullopt;
    const QString refusa = QStringLiteral("No puede eliminar este registro, es parte de un comprobante");
    if (c.valor(f, QStringLiteral("id_comprobante")).texto().trimmed() != kSinComprobante) {
        zv::mensajes().aviso(refusa);
        return false;
    }
    // The server deletes only a line still unbilled: a voucher may have billed it since it was read.
    const auto n = Cochera().eliminar_registro(c.valor(f, QStringLiteral("id_registro")).texto().trimmed());
    if (!n) return std::nullopt;
    zv::mensajes().aviso(*n > 0 ? QStringLiteral("Registro Eliminado") : refusa);
    return *n > 0;
}

// Fills a copy of the template and opens it once saved. Each write depends on ok, so the first
// failure skips the remaining ones and the workbook's error is shown. A missing date or attendant
// leaves that cell as the template has it.
void exportar_plantilla(const QString& numero, const std::optional<QDate>& fecha, const QString& responsable,
                        const zv::Cursor& c) {
    if (numero.isEmpty()) return;
    const auto ruta = plantillas::copiar(QStringLiteral("pltCochera.xlsx"), QStringLiteral("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    bool ok = libro.abrir(*ruta) && libro.escribir_texto(4, 3, numero);
    if (ok && fecha) ok = libro.escribir_fecha(6, 3, *fecha);
    if (ok && !responsable.isEmpty()) ok = libro.escribir_texto(8, 3, responsable);
    // Lines start at row 11, so the third one (f = 2) lands on row 13. Four text fields take
    // columns 1 to 4 and the amount goes to column 5 as a number, not text.
    for (int f = 0; ok && f < c.num_filas(); ++f) {
        int col = 1;
        for (const char* campo : {"placa", "tipo", "color", "chofer"})
            ok = ok && libro.escribir_texto(11 + f, col++, c.valor(f, QString::fromLatin1(campo)).texto().trimmed());
        ok = ok && libro.escribir_numero(11 + f, 5, c.valor(f, QStringLiteral("importe")).numero());
    }
    if (!ok || !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return;
    }
    shell::abrir_archivo(*ruta);
}

void frm_new_registro_cochera::editar_linea() {
    if (editar_registro(grddetalle->cursor(), grddetalle->fila_actual(), *fecha(), this)) {
        // Reads the sheet again only after a saved change, as the dialog may have altered the
        // plate, amount or other columns shown.
        cargar(rellenar(numero(), 8));
        txtplaca->clear();
    }
    txtplaca->setFocus();
}

void frm_new_registro_cochera::eliminar_linea() {
    const auto r = eliminar_registro(grddetalle->cursor(), grddetalle->fila_actual());
    if (!r) return;
    // A refusal can mean the line was billed after the sheet was read, so reloading brings its
    // current voucher into the grid.
    if (!*r) {
        cargar(rellenar(numero(), 8));
        return;
    }
    // With the flag down, salir_numero counts the sheet again: remaining lines are reloaded, and
    // if the deleted line was the last, nueva unlocks the header for the now empty number.
    cargada_ = false;
    salir_numero();
}

void frm_new_registro_cochera::exportar() {
    // Passes the attendant's displayed name, not the numdni behind it, since this text is printed
    // in the workbook.
    exportar_plantilla(numero(), fecha(), cmbresponsable->currentText(), grddetalle->cursor());
}

}  // namespace parking
