/*
 * Opens operations funds and lists the existing ones, in two windows that share no state and both
 * reach the data through datos::Caja. The opening window validates its fields, draws an
 * identifier, builds a cja_fondoopera_cab record and inserts it, closing only on success. The list
 * window reads the funds when init runs and lays out the grid by column position, so it depends on
 * the column order of that read.
 */
#include "cashdesk/frm_fondos.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "members/ctrs_especificos.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace cashdesk {

frm_apertura_cajachica::frm_apertura_cajachica(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_apertura_cajachica"));
    setWindowTitle(QStringLiteral("Apertura de Fondo de Operaciones"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    txtid_fondo = new ui::txt(this);
    txtid_fondo->setObjectName(QStringLiteral("txtid_fondo"));
    txtid_fondo->setReadOnly(true);
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setMaxLength(120);
    fecapertura = new ui::cntfecha(ui::cntfecha::Diseno{true, false}, this);
    fecapertura->setObjectName(QStringLiteral("fecapertura"));
    txtmonto = new ui::txtnumdec(this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    cmbtipo = new ui::cmb(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    // The second value is the code stored in the record's tipo field; the first is only what the
    // user sees.
    cmbtipo->agregar(QStringLiteral("CAJA"), QStringLiteral("C"));
    cmbtipo->agregar(QStringLiteral("BANCO"), QStringLiteral("B"));
    cmbtipo->set_value(QStringLiteral("C"));
    cmbresponsable = new members::cmbuser(this);
    cmbresponsable->setObjectName(QStringLiteral("cmbresponsable"));
    campos->addRow(QStringLiteral("Id. Fondo"), txtid_fondo);
    campos->addRow(QStringLiteral("Desc. del Fondo"), txtdescripcion);
    campos->addRow(QStringLiteral("Fec. Apertura"), fecapertura);
    campos->addRow(QStringLiteral("Monto Apertura"), txtmonto);
    campos->addRow(QStringLiteral("Tipo de Fondo"), cmbtipo);
    campos->addRow(QStringLiteral("Responsable "), cmbresponsable);
    capa->addLayout(campos);
    btnaperturar = new ui::btn(QStringLiteral("Aperturar"), this);
    btnaperturar->setObjectName(QStringLiteral("btnaperturar"));
    capa->addWidget(btnaperturar, 0, Qt::AlignRight);
    connect(btnaperturar, &QPushButton::clicked, this, &frm_apertura_cajachica::aperturar);
    setMinimumWidth(460);
}

// The checks run before the identifier is drawn, so an incomplete form does not use one up. Each
// failed check shows its message and leaves the window open with what was typed.
void frm_apertura_cajachica::aperturar() {
    const QString descripcion = txtdescripcion->value().trimmed();
    if (descripcion.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Descripcion para el Fondo"));
        return;
    }
    // Two cases are caught here: no date at all, and a date that is present but not valid. The
    // dereference of fecha further down relies on this test.
    const std::optional<QDate> fecha = fecapertura->fecha_caja();
    if (!fecha || !fecha->isValid()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Fecha de Apertura"));
        return;
    }
    const QString responsable = cmbresponsable->value();
    if (responsable.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione Responsable de Fondo"));
        return;
    }
    // Drawn at each attempt: a failed insert uses up its identifier.
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CJA03"));
    // Without an identifier there is no key for the record, so the attempt ends before anything is
    // built or inserted.
    if (id.isEmpty()) return;
    const zv::Decimal monto = txtmonto->valor();
    entidades::aaaentidadesaaa reg(QStringLiteral("cja_fondoopera_cab"));
    reg.set(QStringLiteral("id_fondo"), id);
    reg.set(QStringLiteral("descripcion"), descripcion);
    reg.set(QStringLiteral("fec_apertura"), *fecha);
    reg.set(QStringLiteral("monto_apertura"), monto);
    // A new fund has no movements yet, so its balance starts equal to the opening amount: opening
    // with 500.00 stores 500.00 in both fields.
    reg.set(QStringLiteral("saldo_actual"), monto);
    reg.set(QStringLiteral("user_responsable"), responsable);
    reg.set(QStringLiteral("fec_cierre"), QDate());
    reg.set(QStringLiteral("estado"), 1);
    // An empty choice is stored as "C", the same code the constructor preselects.
    reg.set(QStringLiteral("tipo"), cmbtipo->value().isEmpty() ? QStringLiteral("C") : cmbtipo->value());
    // Zero or a negative result counts as a failed insert. The window then stays open with its
    // data, and pressing the button again goes through the whole sequence.
    if (datos::Caja().fondoop_crear(reg) <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Se aperturo el fondo de operaciones satisfactoriamente"));
    cerrar();
}

frm_fondos_operacion::frm_fondos_operacion(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_fondos_operacion"));
    auto* capa = new QVBoxLayout(this);
    grdfondos = new ui::grddatos(this);
    grdfondos->setObjectName(QStringLiteral("grdfondos"));
    grdfondos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(grdfondos);
    resize(820, 360);
}

// A failed read makes init return false; a list with no funds still counts as success.
bool frm_fondos_operacion::init(const ui::Argumentos&) { return actualizar_grilla(); }

bool frm_fondos_operacion::actualizar_grilla() {
    auto filas = datos::Caja().fondos_operaciones();
    if (!filas) return false;
    // The grid shows the first seven columns of the list.
    QStringList siete;
    // The second bound keeps the loop within the list when it has fewer than seven columns.
    for (int i = 0; i < 7 && i < filas->num_columnas(); ++i) siete << filas->columna(i).nombre;
    grdfondos->set_cursor(filas->proyectar(siete));
    // Headings, decimals and widths below go by position, not by name. Columns 3 and 4 must remain
    // the opening amount and the current balance, or the two decimals would land on other data.
    grdfondos->set_encabezados({QStringLiteral("Id. Fondo"), QStringLiteral("Descripción"), QStringLiteral("Fecha Apertura"),
                                QStringLiteral("Monto Apertura"), QStringLiteral("Saldo Actual"), QStringLiteral("Responsable"),
                                QStringLiteral("Estado")});
    grdfondos->modelo().set_decimales(3, 2);
    grdfondos->modelo().set_decimales(4, 2);
    grdfondos->set_anchos({70, 220, 100, 110, 110, 220, 80});
    return true;
}

}  // namespace cashdesk
