/*
 * Edits one vehicle line held in a record obtained from billing::objeto_en_curso. The path starts
 * with a blank record marked "X", which init turns into "N" for a new line, while a record marked
 * "E" has its values loaded into the boxes. Registering copies the boxes back into that same
 * record and closes the dialog; nothing is written to the database here, so the caller reads the
 * outcome from the record. Accion is the state that tells both sides which case applies.
 */
#include "parking/frm_add_vehic_plantilla.h"

#include "billing/objeto_dialogo.h"
#include "members/frm_puestos.h"
#include "parking/cochera.h"
#include "parking/frm_cochera.h"

namespace parking {

using datos::Cochera;
using zv::Valor;

// Each field starts with a value of the kind that init and registrar use later: empty text, 0 for
// the two ticks and a Decimal for the amount. Accion "X" marks the record as blank until init has
// seen it.
zv::Registro linea_vehiculo() {
    zv::Registro r;
    r.set(QStringLiteral("Accion"), Valor(QStringLiteral("X")));
    r.set(QStringLiteral("Seleccionado"), Valor(0));
    for (const char* p : {"Placa", "Tipo", "ColVehic", "Propietario"}) r.set(QString::fromLatin1(p), Valor(QString()));
    r.set(QStringLiteral("Monto"), Valor(zv::Decimal()));
    r.set(QStringLiteral("Contado"), Valor(0));
    for (const char* p : {"Id_Tipo", "Id_Registro", "IdComprobante"}) r.set(QString::fromLatin1(p), Valor(QString()));
    return r;
}

frm_add_vehic_plantilla::frm_add_vehic_plantilla(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Agregar Vehiculo"));
    chkseleccionado = members::con_nombre(new ui::chk(QStringLiteral("Seleccionado"), this), "chkseleccionado");
    txtplaca = members::con_nombre(new ui::txt(this), "txtplaca");
    // Six characters is also the width to which the sheet screen pads a plate.
    txtplaca->setMaxLength(6);
    cmbtipo = members::con_nombre(new ui::cmb(this), "cmbtipo");
    txtcolor = members::con_nombre(new ui::txt(this), "txtcolor");
    txtcolor->setMaxLength(30);
    txtpropietario = members::con_nombre(new ui::txt(this), "txtpropietario");
    txtpropietario->setMaxLength(120);
    txtmonto = members::con_nombre(new ui::txtnumdec(2, this), "txtmonto");
    chkcontado = members::con_nombre(new ui::chk(QStringLiteral("Contado"), this), "chkcontado");
    btnregistrar = members::con_nombre(new ui::btn(QStringLiteral("Registrar"), this), "btnregistrar");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    // Each field opens once the one before it is filled: plate, type, colour, owner.
    for (QLineEdit* t : {txtplaca, txtcolor}) connect(t, &QLineEdit::textChanged, this, &frm_add_vehic_plantilla::habilitar);
    // An index change only recalculates which boxes are open. The price query hangs on click and
    // salida instead, so it is not tied to every index change made while the list is filled.
    connect(cmbtipo, &QComboBox::currentIndexChanged, this, &frm_add_vehic_plantilla::habilitar);
    connect(cmbtipo, &ui::cmb::click, this, &frm_add_vehic_plantilla::elegir_tipo);
    connect(cmbtipo, &ui::cmb::salida, this, &frm_add_vehic_plantilla::elegir_tipo);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_add_vehic_plantilla::registrar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    campos_y_botones(this,
                     {{"", chkseleccionado},
                      {"Placa", txtplaca},
                      {"Tipo", cmbtipo},
                      {"Color", txtcolor},
                      {"Propietario | Chofer", txtpropietario},
                      {"Monto", txtmonto},
                      {"", chkcontado}},
                     {btnregistrar, salir});
    resize(440, 300);
}

bool frm_add_vehic_plantilla::init(const ui::Argumentos&) {
    // With no record in course objeto_ keeps its earlier value, which must point to a record
    // because it is dereferenced below.
    if (zv::Registro* o = billing::objeto_en_curso()) objeto_ = o;
    if (const auto t = Cochera().tipo_vehiculo_listado()) {
        // Only types whose estado is 1 are offered. If the listing fails the list stays empty and
        // the dialog still opens.
        zv::Cursor activos = t->filtrar(
            [](const zv::Cursor& c, int f) { return c.valor(f, QStringLiteral("estado")).numero() == zv::Decimal(1); });
        activos.ordenar({{QStringLiteral("descripcion"), false}});
        for (int f = 0; f < activos.num_filas(); ++f)
            cmbtipo->agregar(activos.valor(f, QStringLiteral("descripcion")).texto().trimmed(),
                             activos.valor(f, QStringLiteral("id_tipo")).texto().trimmed());
    }
    // Undoes Qt's automatic choice of the first entry. It has to come before the "E" branch, which
    // selects the stored type.
    cmbtipo->setCurrentIndex(-1);
    zv::Registro& o = *objeto_;
    if (o.get(QStringLiteral("Accion")).texto().trimmed() == QLatin1String("X")) {
        // From here on the record counts as new, and registrar relies on "N" to fill in the ids.
        o.set(QStringLiteral("Accion"), Valor(QStringLiteral("N")));
        chkseleccionado->set_value(1);
        // A new line is always selected: the tick is set and locked.
        chkseleccionado->setEnabled(false);
        chkcontado->set_value(1);
    } else if (o.get(QStringLiteral("Accion")).texto().trimmed() == QLatin1String("E")) {
        chkseleccionado->set_value(static_cast<int>(o.get(QStringLiteral("Seleccionado")).numero().a_entero()));
        txtplaca->setText(o.get(QStringLiteral("Placa")).texto().trimmed());
        cmbtipo->set_value(o.get(QStringLiteral("Id_Tipo")).texto().trimmed());
        txtcolor->setText(o.get(QStringLiteral("ColVehic")).texto().trimmed());
        txtpropietario->setText(o.get(QStringLiteral("Propietario")).texto().trimmed());
        // Filled after the type, so the stored amount is the one that remains even if choosing the
        // type fetched a price.
        txtmonto->set_valor(o.get(QStringLiteral("Monto")).numero());
        chkcontado->set_value(static_cast<int>(o.get(QStringLiteral("Contado")).numero().a_entero()));
    }
    // Called directly because an empty plate and an empty type list may raise no change signal,
    // and the later boxes must start closed.
    habilitar();
    return true;
}

// Each box looks at whether the one before it is open as well as filled, so a gap closes
// everything after it. Clearing the plate closes type, colour and owner at once, though their
// contents stay. The amount and the ticks are not part of the chain.
void frm_add_vehic_plantilla::habilitar() {
    cmbtipo->setEnabled(!txtplaca->text().trimmed().isEmpty());
    txtcolor->setEnabled(cmbtipo->isEnabled() && !cmbtipo->value().isEmpty());
    txtpropietario->setEnabled(txtcolor->isEnabled() && !txtcolor->text().trimmed().isEmpty());
}

void frm_add_vehic_plantilla::elegir_tipo() {
    const QString tipo = cmbtipo->value();
    if (tipo.isEmpty()) return;
    const auto t = Cochera().tipo_vehiculo_obtener_x_id(tipo);
    // The type's precio replaces whatever the amount box holds, including an amount typed by hand.
    // A failed or empty lookup leaves the amount as it was.
    if (t && !t->vacio()) txtmonto->set_valor(t->valor(0, QStringLiteral("precio")).numero());
}

// Works on the record itself, so the caller sees the new values once the dialog closes. Accion is
// left as "N" or "E" to say whether the line is to be added or changed.
void frm_add_vehic_plantilla::registrar() {
    zv::Registro& o = *objeto_;
    o.set(QStringLiteral("Seleccionado"), Valor(chkseleccionado->value()));
    o.set(QStringLiteral("Placa"), Valor(txtplaca->text().trimmed().toUpper()));
    // Both the shown name and, further down, the id of the type are stored, so the caller can
    // display the line without another lookup.
    o.set(QStringLiteral("Tipo"), Valor(cmbtipo->texto_mostrado().trimmed()));
    o.set(QStringLiteral("ColVehic"), Valor(txtcolor->text().trimmed()));
    o.set(QStringLiteral("Propietario"), Valor(txtpropietario->text().trimmed()));
    o.set(QStringLiteral("Monto"), Valor(txtmonto->valor()));
    o.set(QStringLiteral("Contado"), Valor(chkcontado->value()));
    o.set(QStringLiteral("Id_Tipo"), Valor(cmbtipo->value()));
    // Only a new line gets its ids set here; an edited one keeps those it came with.
    if (o.get(QStringLiteral("Accion")).texto().trimmed() == QLatin1String("N")) {
        o.set(QStringLiteral("Id_Registro"), Valor(QStringLiteral("0000000000")));
        o.set(QStringLiteral("IdComprobante"), Valor(QStringLiteral("0000000000")));
    }
    cerrar();
}

}  // namespace parking
