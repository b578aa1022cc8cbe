/*
 * Screen that builds a parking sheet by ticking vehicles: the grid joins the lines stored for the
 * sheet with the other known plates, unticked. Leaving the number box runs salir_numero, which
 * resets the header and calls construir to fill the grid. Adding and editing change the grid alone
 * and wait for grabar, but unticking a stored line deletes it from the database at once. The
 * voucher, summary, print and export actions each call grabar first and stop if it fails. Two ids
 * in each row carry its state, and construida_ remembers which number the grid was built for.
 */
#include "parking/frm_registro_cochera.h"

#include <QHBoxLayout>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

#include "billing/objeto_dialogo.h"
#include "members/frm_puestos.h"
#include "members/generales.h"
#include "parking/cochera.h"
#include "parking/frm_add_vehic_plantilla.h"
#include "parking/frm_cochera.h"
#include "parking/frm_new_registro_cochera.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace parking {

using datos::Cochera;
using zv::Valor;

namespace {

// Marks an id that is not assigned yet, in both id columns: a row with it in kIdRegistro has not
// been stored, and one with it in kIdComprobante has not been billed.
const QString kSinId = QStringLiteral("0000000000");

// The grid's columns, in order; the last three stay hidden.
enum Col { kSel, kPlaca, kTipo, kColor, kChofer, kMonto, kContado, kIdTipo, kIdRegistro, kIdComprobante };

QString texto(const zv::Cursor& c, int f, int col) { return c.valor(f, col).texto().trimmed(); }
// The tick is a number in the cursor, so any value other than zero counts as ticked.
bool marcada(const zv::Cursor& c, int f) { return c.valor(f, kSel).numero() != zv::Decimal(); }
// True once the row has a registration id of its own. grabar relies on it to choose between update
// and insert, and marcar to know whether there is a stored line to delete.
bool guardada(const zv::Cursor& c, int f) { return texto(c, f, kIdRegistro) != kSinId; }
// True once a voucher holds the line; from then on marcar, editar_linea and grabar leave it alone.
bool facturada(const zv::Cursor& c, int f) { return texto(c, f, kIdComprobante) != kSinId; }

// Shows a passing notice, or does nothing when the context has no notifier, so callers need no
// check.
void avisar_de_paso(const QString& t, int segundos = 0) {
    if (auto* a = zv::ctx().avisos.get()) a->aviso_pasajero(t, segundos);
}

}  // namespace

frm_registro_cochera::frm_registro_cochera(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Registro de Ingresos de Cochera"));
    txtnumplantilla = members::con_nombre(new ui::txt(this), "txtnumplantilla");
    txtnumplantilla->setMaxLength(8);
    cntfecha1 = members::con_nombre(new ui::cntfecha(this), "cntfecha1");
    cmbresponsable = members::con_nombre(new ui::cmb(this), "cmbresponsable");
    txtbuscar = members::con_nombre(new ui::txt(this), "txtbuscar");
    txtbuscar->setMaxLength(6);
    txtbuscar->setMaximumWidth(110);
    grddetalle = members::con_nombre(new ui::grddatos(this), "grddetalle");
    // Cells cannot be edited in place. Ticks change only through marcar and values only through
    // editar_linea, where the billed lines are refused.
    grddetalle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnagregar = members::con_nombre(new ui::btn(QStringLiteral("Agregar Vehiculo"), this), "btnagregar");
    btneditar = members::con_nombre(new ui::btn(QStringLiteral("Editar Linea"), this), "btneditar");
    btngrabar = members::con_nombre(new ui::btn(QStringLiteral("Grabar Datos"), this), "btngrabar");
    btncomprobante = members::con_nombre(new ui::btn(QStringLiteral("Generar Comprobante"), this), "btncomprobante");
    btnresumen = boton_icono(this, "btnresumen", QStringLiteral("Resumen de Ingreso"), QStyle::SP_FileDialogInfoView);
    btnimprimir = boton_icono(this, "btnimprimir", QStringLiteral("Imprimir Reporte"), QStyle::SP_DialogSaveButton);
    btnexportar = boton_icono(this, "btnexportar", QStringLiteral("Exportar a Excel"), QStyle::SP_FileDialogDetailedView);
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(txtnumplantilla, &ui::txt::perdio_foco, this, &frm_registro_cochera::salir_numero);
    // Enter and loss of focus both look the number up. Enter followed by leaving the box does not
    // build twice, because salir_numero skips a number equal to construida_.
    connect(txtnumplantilla, &QLineEdit::returnPressed, this, &frm_registro_cochera::salir_numero);
    // textEdited fires for the user's typing only, so the clear in marcar does not start a search.
    connect(txtbuscar, &QLineEdit::textEdited, this, &frm_registro_cochera::buscar);
    // A double click anywhere in a row toggles its tick, not just on the check column.
    connect(grddetalle, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btnagregar, &QPushButton::clicked, this, &frm_registro_cochera::agregar_vehiculo);
    connect(btneditar, &QPushButton::clicked, this, &frm_registro_cochera::editar_linea);
    connect(btngrabar, &QPushButton::clicked, this, &frm_registro_cochera::grabar);
    connect(btncomprobante, &QPushButton::clicked, this, &frm_registro_cochera::generar_comprobante);
    connect(btnresumen, &QPushButton::clicked, this, &frm_registro_cochera::resumen);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_registro_cochera::imprimir);
    connect(btnexportar, &QPushButton::clicked, this, &frm_registro_cochera::exportar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::pedir_cierre);

    auto* datos = new QHBoxLayout;
    datos->addWidget(new ui::etiqueta(QStringLiteral("Plantilla"), this));
    datos->addWidget(txtnumplantilla);
    datos->addWidget(new ui::etiqueta(QStringLiteral("Fecha"), this));
    datos->addWidget(cntfecha1);
    datos->addWidget(new ui::etiqueta(QStringLiteral("Responsable"), this));
    datos->addWidget(cmbresponsable, 1);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new ui::etiqueta(QStringLiteral("Buscar: "), this));
    busca->addWidget(txtbuscar);
    busca->addWidget(btnagregar);
    busca->addWidget(btneditar);
    busca->addStretch();
    for (QPushButton* b : {static_cast<QPushButton*>(btnresumen), static_cast<QPushButton*>(btnimprimir),
                           static_cast<QPushButton*>(btnexportar)})
        busca->addWidget(b);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btngrabar);
    pie->addWidget(btncomprobante);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(datos);
    v->addLayout(busca);
    v->addWidget(grddetalle, 1);
    v->addLayout(pie);
    resize(900, 560);
}

// Loads the attendants, showing the name and keeping the numdni as the value. If that query fails
// the list stays empty and the screen still opens.
bool frm_registro_cochera::init(const ui::Argumentos&) {
    if (const auto r = datos::Generales().reponsables_cochera()) {
        for (int f = 0; f < r->num_filas(); ++f)
            cmbresponsable->agregar(r->valor(f, QStringLiteral("apenom")).texto().trimmed(),
                                    r->valor(f, QStringLiteral("numdni")).texto().trimmed());
    }
    // Leaves no attendant chosen, so the first one in the list is not saved by default.
    cmbresponsable->setCurrentIndex(-1);
    grddetalle->set_cursor(lineas_vacias());
    return true;
}

// An empty cursor with the grid's structure. The column order here must match enum Col and the
// order of values in every agregar_fila, because cells are read by position; inserting a column in
// one place only would shift the ids and ticks.
zv::Cursor frm_registro_cochera::lineas_vacias() const {
    using zv::TipoColumna;
    return zv::Cursor(QStringLiteral("lineas"), {{QStringLiteral("sel"), TipoColumna::Numero, 1, 0},
                                                 {QStringLiteral("placa"), TipoColumna::Texto, 6, 0},
                                                 {QStringLiteral("tipo"), TipoColumna::Texto, 35, 0},
                                                 {QStringLiteral("color"), TipoColumna::Texto, 30, 0},
                                                 {QStringLiteral("chofer"), TipoColumna::Texto, 120, 0},
                                                 {QStringLiteral("importe"), TipoColumna::Numero, 12, 2},
                                                 {QStringLiteral("ct"), TipoColumna::Numero, 1, 0},
                                                 {QStringLiteral("id_tipo"), TipoColumna::Texto, 3, 0},
                                                 {QStringLiteral("id_registro"), TipoColumna::Texto, 10, 0},
                                                 {QStringLiteral("id_comprobante"), TipoColumna::Texto, 10, 0}});
}

QString frm_registro_cochera::numero() const { return txtnumplantilla->text().trimmed(); }

// Tests the same three fields that grabar demands, but silently: adding or editing a vehicle just
// does nothing until number, date and attendant are there. Either the control's value or its
// fecha_caja counts as the date.
bool frm_registro_cochera::completa() const {
    return !numero().isEmpty() && (cntfecha1->value() || cntfecha1->fecha_caja()) && !cmbresponsable->value().isEmpty();
}

// Starts the sheet whose number was typed. An empty number, or the one already built, changes
// nothing.
void frm_registro_cochera::salir_numero() {
    const QString n = rellenar(txtnumplantilla->text(), 8);
    // Leaving the box again without changing the number keeps the ticks not yet saved.
    if (n.isEmpty() || n == construida_) return;
    txtnumplantilla->setText(n);
    // The header is unlocked and emptied before the build, because construir fills it only for a
    // sheet with stored lines. Without this a new number would keep the date and attendant of the
    // sheet shown before.
    cntfecha1->setEnabled(true);
    cntfecha1->set_value(std::nullopt);
    cntfecha1->TxtFecha->clear();
    cmbresponsable->setEnabled(true);
    cmbresponsable->setCurrentIndex(-1);
    construir();
}

// The sheet's registrations ticked, then every other plate ever registered unticked, by type.
void frm_registro_cochera::construir() {
    const Cochera cochera;
    const QString n = numero();
    zv::Cursor lineas = lineas_vacias();
    const auto hoja = cochera.registros_x_plantilla(n);
    if (!hoja) return;
    // Set only after the sheet's lines could be read, so after a failed read the same number is
    // tried again the next time the box is left.
    construida_ = n;
    if (!hoja->vacio()) {
        // Date and attendant come from the first stored line and stand for the whole sheet.
        cntfecha1->mostrar_fecha(hoja->valor(0, QStringLiteral("fecha")).fecha());
        cmbresponsable->set_value(hoja->valor(0, QStringLiteral("responsable")).texto().trimmed());
        // Locked because grabar passes neither field when it updates a stored line: a change made
        // here would reach only the new lines and split the sheet.
        cntfecha1->setEnabled(false);
        cmbresponsable->setEnabled(false);
    }
    QSet<QString> en_hoja;
    for (int f = 0; f < hoja->num_filas(); ++f) {
        const auto v = [&](const char* c) { return hoja->valor(f, QString::fromLatin1(c)); };
        // Plates are trimmed both here and in the lookup below, so padding cannot make one vehicle
        // appear twice.
        en_hoja.insert(v("placa").texto().trimmed());
        // Values go in the order of Col, starting with the tick. The payment form becomes a 0/1
        // check: "CT" gives 1 and any other text 0, and grabar turns it back into "CT" or "CR".
        lineas.agregar_fila({Valor(1), v("placa"), v("tipo"), v("color"), v("chofer"), v("importe"),
                             Valor(v("fpago").texto().trimmed() == QLatin1String("CT") ? 1 : 0), v("id_tipo"),
                             v("id_registro"), v("id_comprobante")});
    }
    const auto unicos = cochera.registros_unicos_cohera();
    if (!unicos) return;
    for (int f = 0; f < unicos->num_filas(); ++f) {
        const auto v = [&](const char* c) { return unicos->valor(f, QString::fromLatin1(c)); };
        // With ABC123 on the sheet and ABC123 and XYZ789 among the known plates, the grid gets
        // ABC123 ticked from the sheet and only XYZ789 from here.
        if (en_hoja.contains(v("placa").texto().trimmed())) continue;
        // Offered plates carry no ids, even though they come from earlier registrations; once
        // ticked, grabar inserts them as new lines of this sheet.
        lineas.agregar_fila({Valor(0), v("placa"), v("tipo"), v("color"), v("chofer"), v("importe"),
                             Valor(v("fpago").texto().trimmed() == QLatin1String("CT") ? 1 : 0), v("id_tipo"),
                             Valor(kSinId), Valor(kSinId)});
    }
    // Sorting mixes ticked and unticked rows, and has to come before the cursor is moved into the
    // grid.
    lineas.ordenar({{QStringLiteral("tipo"), false}, {QStringLiteral("placa"), false}});
    grddetalle->set_cursor(std::move(lineas));
    grddetalle->set_encabezados({QString(), QStringLiteral("Placa"), QStringLiteral("Tipo Vehiculo"),
                                 QStringLiteral("Color del Vehiculo"), QStringLiteral("Propietario | Chofer "),
                                 QStringLiteral("Monto"), QStringLiteral("CT")});
    grddetalle->modelo().set_columna_check(kSel);
    grddetalle->modelo().set_columna_check(kContado);
    grddetalle->modelo().set_decimales(kMonto, 2);
    // Columns 7 to 9 hold the type and the two ids that the other methods read, so they are hidden
    // and not dropped.
    for (int col = kIdTipo; col <= kIdComprobante; ++col) grddetalle->setColumnHidden(col, true);
    grddetalle->set_fila_actual(0);
}

// Moves to the first row whose plate begins with the typed text, in capitals: "ab" becomes "AB"
// and stops at AB1234. An empty box or no match leaves the current row where it is.
void frm_registro_cochera::buscar(const QString& t) {
    const QString buscado = t.trimmed().toUpper();
    if (buscado.isEmpty()) return;
    const int f = grddetalle->cursor().localizar(
        [&](const zv::Cursor& c, int i) { return texto(c, i, kPlaca).startsWith(buscado); });
    if (f >= 0) grddetalle->set_fila_actual(f);
}

// Toggles the tick of a row. Ticking touches only the grid, while unticking a stored line deletes
// it from the database first and clears the tick only if that worked.
void frm_registro_cochera::marcar(int f) {
    const zv::Cursor& c = grddetalle->cursor();
    if (f < 0 || f >= c.num_filas()) return;
    const QString refusa = QStringLiteral("No es posible modificar esta linea, ya se encuentra como componente de un comprobante");
    if (facturada(c, f)) {
        zv::mensajes().aviso(refusa);
        return;
    }
    if (marcada(c, f) && guardada(c, f)) {
        // The server deletes only an unbilled line: a voucher may have billed it since the sheet was built.
        const auto n = Cochera().eliminar_registro(texto(c, f, kIdRegistro));
        // No result means that the query failed, so the row keeps its tick and its id.
        if (!n) return;
        // Zero lines deleted means that the grid is out of date. It is built again from the
        // database, which also drops ticks not yet saved.
        if (*n == 0) {
            zv::mensajes().aviso(refusa);
            construir();
            return;
        }
    }
    const bool tick = !marcada(c, f);
    grddetalle->modelo().modificar([&](zv::Cursor& m) {
        m.set_valor(f, kSel, Valor(tick ? 1 : 0));
        // The id belonged to the deleted line. Left in place, ticking the row again would make
        // guardada true, and grabar would update a line that no longer exists instead of inserting
        // one.
        if (!tick) m.set_valor(f, kIdRegistro, Valor(kSinId));
    });
    // The search box is made ready for the next plate, so a series of vehicles can be ticked
    // without reaching for it.
    txtbuscar->clear();
    txtbuscar->setFocus();
}

// Gets a vehicle from the dialog, which fills the linea object passed to it, and appends it to the
// grid. The row is accepted only if Accion is "N" and there is a plate.
void frm_registro_cochera::agregar_vehiculo() {
    if (!completa()) return;
    zv::Registro linea = linea_vehiculo();
    if (!billing::abrir_con_objeto(QStringLiteral("frm_add_vehic_plantilla"), linea, this)) return;
    const QString placa = linea.get(QStringLiteral("Placa")).texto().trimmed();
    if (linea.get(QStringLiteral("Accion")).texto().trimmed() != QLatin1String("N") || placa.isEmpty()) return;
    const auto p = [&](const char* k) { return linea.get(QString::fromLatin1(k)); };
    const int contado = p("Contado").numero() != zv::Decimal() ? 1 : 0;
    grddetalle->modelo().modificar([&](zv::Cursor& m) {
        // The row enters ticked and with both ids unassigned, so it exists in the grid alone until
        // grabar inserts it.
        m.agregar_fila({Valor(1), Valor(placa), p("Tipo"), p("ColVehic"), p("Propietario"), p("Monto"), Valor(contado),
                        p("Id_Tipo"), Valor(kSinId), Valor(kSinId)});
    });
    // Selects the row just appended: with 13 rows after the addition, that is index 12.
    grddetalle->set_fila_actual(grddetalle->cursor().num_filas() - 1);
}

// Sends the current row to the vehicle dialog and copies the answer back into the grid. Nothing is
// written to the sheet's stored lines here; grabar does that later, and only for ticked rows.
void frm_registro_cochera::editar_linea() {
    if (!completa()) return;
    const zv::Cursor& c = grddetalle->cursor();
    const int f = grddetalle->fila_actual();
    if (f < 0 || f >= c.num_filas()) return;
    // A billed line is refused before the dialog opens.
    if (facturada(c, f)) {
        zv::mensajes().aviso(QStringLiteral("Esta linea ya ha tiene generado comprobante, no es posible editarlo"));
        return;
    }
    zv::Registro linea = linea_vehiculo();
    linea.set(QStringLiteral("Accion"), Valor(QStringLiteral("E")));
    linea.set(QStringLiteral("Seleccionado"), Valor(marcada(c, f) ? 1 : 0));
    linea.set(QStringLiteral("Placa"), Valor(texto(c, f, kPlaca)));
    linea.set(QStringLiteral("Tipo"), Valor(texto(c, f, kTipo)));
    linea.set(QStringLiteral("ColVehic"), Valor(texto(c, f, kColor)));
    linea.set(QStringLiteral("Propietario"), Valor(texto(c, f, kChofer)));
    linea.set(QStringLiteral("Monto"), Valor(c.valor(f, kMonto).numero()));
    linea.set(QStringLiteral("Contado"), c.valor(f, kContado));
    linea.set(QStringLiteral("Id_Tipo"), Valor(texto(c, f, kIdTipo)));
    linea.set(QStringLiteral("Id_Registro"), Valor(texto(c, f, kIdRegistro)));
    linea.set(QStringLiteral("IdComprobante"), Valor(texto(c, f, kIdComprobante)));
    // A copy taken before the dialog opens, since the dialog works on linea itself; it is what the
    // answer is compared with to see whether anything changed.
    const zv::Registro enviada = linea;
    if (!billing::abrir_con_objeto(QStringLiteral("frm_add_vehic_plantilla"), linea, this)) return;
    // Closed without "Registrar" the object comes back as sent: nothing to give the plate's lines.
    if (linea.get(QStringLiteral("Accion")).texto().trimmed() != QLatin1String("E") ||
        linea.propiedades() == enviada.propiedades())
        return;
    const QString placa = linea.get(QStringLiteral("Placa")).texto().trimmed();
    const auto p = [&](const char* k) { return linea.get(QString::fromLatin1(k)); };
    const int contado = p("Contado").numero() != zv::Decimal() ? 1 : 0;
    // Every line of the edited plate takes the vehicle's data; each keeps its own ids and tick,
    // and a billed one its values.
    grddetalle->modelo().modificar([&](zv::Cursor& m) {
        for (int i = 0; i < m.num_filas(); ++i) {
            if (i != f && (texto(m, i, kPlaca) != texto(c, f, kPlaca) || facturada(m, i))) continue;
            m.set_valor(i, kPlaca, Valor(placa));
            m.set_valor(i, kTipo, p("Tipo"));
            m.set_valor(i, kColor, p("ColVehic"));
            m.set_valor(i, kChofer, p("Propietario"));
            m.set_valor(i, kMonto, p("Monto"));
            m.set_valor(i, kContado, Valor(contado));
            m.set_valor(i, kIdTipo, p("Id_Tipo"));
        }
    });
}

// Stores the ticked lines in one transaction: stored ones are updated, new ones inserted, and
// unticked or billed ones skipped. Returns true only after the commit, and the voucher, summary,
// print and export actions depend on that. With nothing ticked it still commits and reports the
// sheet as saved.
bool frm_registro_cochera::grabar() {
    // The checks run in the order of the fields on screen and stop at the first one missing.
    if (falta(numero().isEmpty(), txtnumplantilla, QStringLiteral("Ingrese numero de plantilla"))) return false;
    const auto fecha = cntfecha1->value() ? cntfecha1->value() : cntfecha1->fecha_caja();
    if (falta(!fecha, cntfecha1->TxtFecha, QStringLiteral("Ingrese fecha"))) return false;
    if (falta(cmbresponsable->value().isEmpty(), cmbresponsable, QStringLiteral("Seleccione responsable"))) return false;
    avisar_de_paso(QStringLiteral("Grabando registros"));
    const zv::Cursor& c = grddetalle->cursor();
    // New lines' ids are drawn before the transaction, so the counter row is not held while the
    // lines are written (a number lost to a failed save is harmless).
    std::vector<QString> nuevos(c.num_filas());
    for (int f = 0; f < c.num_filas(); ++f) {
        if (!marcada(c, f) || guardada(c, f)) continue;
        // Ids are kept by row index, so the second loop finds each one without a search. With row
        // 0 stored, row 1 new and row 2 unticked, only nuevos[1] is filled. A number that cannot
        // be drawn ends the save before any line is written.
        nuevos[f] = procedimientos::sistema().generar_indice(QStringLiteral("PRC01")).trimmed();
        if (nuevos[f].isEmpty()) return false;
    }
    const Cochera cochera;
    const QString n = numero();
    // Any return between here and confirmar leaves the transaction unconfirmed, so a failure on
    // one line fails the whole save.
    conexion::Transaccion t;
    if (!t) return false;
    for (int f = 0; f < c.num_filas(); ++f) {
        // Stored lines that were unticked need no handling here, because marcar has already
        // deleted them.
        if (!marcada(c, f) || facturada(c, f)) continue;
        const QString fpago = c.valor(f, kContado).numero() != zv::Decimal() ? QStringLiteral("CT") : QStringLiteral("CR");
        if (guardada(c, f)) {
            if (!cochera.actualizar_linea_hoja(texto(c, f, kIdRegistro), texto(c, f, kPlaca), texto(c, f, kIdTipo),
                                               texto(c, f, kColor), texto(c, f, kChofer), fpago,
                                               c.valor(f, kMonto).numero()))
                return false;
            continue;
        }
        entidades::aaaentidadesaaa reg(QStringLiteral("proc_registro_cochera"));
        reg.set(QStringLiteral("id_registro"), Valor(nuevos[f]));
        reg.set(QStringLiteral("numplantilla"), Valor(n));
        // The dereference is good because the check above returned when neither date source had a
        // value.
        reg.set(QStringLiteral("fecha"), Valor(*fecha));
        reg.set(QStringLiteral("placa"), Valor(texto(c, f, kPlaca)));
        reg.set(QStringLiteral("turno"), Valor(QString()));
        reg.set(QStringLiteral("id_tipo"), Valor(texto(c, f, kIdTipo)));
        reg.set(QStringLiteral("color"), Valor(texto(c, f, kColor)));
        reg.set(QStringLiteral("chofer"), Valor(texto(c, f, kChofer)));
        reg.set(QStringLiteral("fpago"), Valor(fpago));
        reg.set(QStringLiteral("importe"), Valor(c.valor(f, kMonto).numero()));
        reg.set(QStringLiteral("responsable"), Valor(cmbresponsable->value()));
        reg.set(QStringLiteral("id_comprobante"), Valor(kSinId));
        reg.set(QStringLiteral("tipo"), Valor(QString()));
        if (cochera.registro_cochera_insertar(reg) <= 0) return false;
    }
    if (!t.confirmar()) return false;
    zv::mensajes().aviso(QStringLiteral("Datos de Plantilla Grabados"));
    avisar_de_paso(QStringLiteral("Datos de Plantilla Grabados"), 1);
    // Reading the sheet again brings the new ids into the grid. Without it the rows just inserted
    // would still look unsaved, and the next grabar would insert them a second time.
    construir();
    // construir locks the header only when the sheet has stored lines, so these two lines cover a
    // save with none. The fields stay locked until another number is entered.
    cntfecha1->setEnabled(false);
    cmbresponsable->setEnabled(false);
    return true;
}

// Asks first and saves second, so a refusal writes nothing. The voucher screen receives just the
// sheet number, and ticks not yet saved exist only in this grid.
void frm_registro_cochera::generar_comprobante() {
    if (!zv::mensajes().preguntar(QStringLiteral("Confirme la generación del comprobante"),
                                  QStringLiteral("Confirme Acción")))
        return;
    if (!grabar()) return;
    ui::abrir_pantalla(QStringLiteral("frm_genera_comprobante_cochera"), {Valor(numero())}, this);
}

// Saves first, because the summary gets only the number and could not know of unsaved ticks.
void frm_registro_cochera::resumen() {
    if (grabar()) ui::abrir_pantalla(QStringLiteral("frm_conteo_plantilla"), {Valor(numero())}, this);
}

// Same order as the summary: a failed save prints nothing.
void frm_registro_cochera::imprimir() {
    if (grabar()) ui::ejecutar_programa(QStringLiteral("vehiculos_plantilla"), {Valor(numero())});
}

void frm_registro_cochera::exportar() {
    if (!grabar()) return;
    // The stored lines are exported and not the grid, which also holds the unticked plates that
    // are not part of the sheet.
    const auto lineas = Cochera().registros_x_plantilla(numero());
    if (!lineas) return;
    // currentText gives the attendant's name; the combo's value, used when saving, is the numdni.
    exportar_plantilla(numero(), cntfecha1->value(), cmbresponsable->currentText(), *lineas);
}

}  // namespace parking
