/*
 * Reports the movements of one cash fund, by document or by concept, with a running balance.
 * frm_gencaja gathers and checks the criteria, then opens frm_movcaja with five positional
 * arguments. There init reads the fund and its movements, and filas turns them into the rows the
 * grid shows. Printing and the workbook both take their rows from the grid's cursor, so they
 * repeat what is on screen without reading the data again, and both rely on the fund data and
 * range that init stored.
 */
#include "cashdesk/frm_movcaja.h"

#include <QFormLayout>
#include <QSet>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/saldo_corrido.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/reportes.h"
#include "plataforma/shell.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace cashdesk {

namespace {

// Literals with accents, such as "Fecha Emisión", are UTF-8 bytes and have to be decoded as such.
QString S(const char* t) { return QString::fromUtf8(t); }
// Gives an empty string for an invalid date and for the date that stands for "no date", so neither
// is printed as if it were a real day.
QString dma(const QDate& f) { return f.isValid() && !zv::es_fecha_vacia(f) ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

// ---------------------------------------------------------------- selection

frm_gencaja::frm_gencaja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_gencaja"));
    setWindowTitle(QStringLiteral("Generar Reporte de Caja"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    cmbfondo = new billing::cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    campos->addRow(QStringLiteral("Seleccione Caja"), cmbfondo);
    optmostrar = new ui::opts(this, Qt::Horizontal);
    optmostrar->setObjectName(QStringLiteral("optmostrar"));
    // The order of the options matters: the chosen number travels to frm_movcaja, where 1 means by
    // document and 2 by concept, while 0 means that nothing was chosen.
    optmostrar->agregar_opcion(QStringLiteral("Por Documento"));
    optmostrar->agregar_opcion(QStringLiteral("Por Conceptos"));
    campos->addRow(QStringLiteral("Mostrar"), optmostrar);
    chkrango = new ui::chk(QStringLiteral("Rango de Fechas a Mostrar"), this);
    chkrango->setObjectName(QStringLiteral("chkrango"));
    campos->addRow(QString(), chkrango);
    txtdesde = new ui::cntfecha(this);
    txtdesde->setObjectName(QStringLiteral("txtdesde"));
    txthasta = new ui::cntfecha(this);
    txthasta->setObjectName(QStringLiteral("txthasta"));
    campos->addRow(QStringLiteral("Desde"), txtdesde);
    campos->addRow(QStringLiteral("Hasta"), txthasta);
    capa->addLayout(campos);
    btngenerar = new ui::btn(QStringLiteral("&Generar"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    capa->addWidget(btngenerar, 0, Qt::AlignRight);
    connect(chkrango, &QCheckBox::toggled, this, &frm_gencaja::cambiar_rango);
    connect(btngenerar, &QPushButton::clicked, this, &frm_gencaja::generar);
    // The box starts unticked and toggled has not fired yet, so this call is what disables the two
    // dates at the start.
    cambiar_rango();
    setMinimumWidth(420);
}

bool frm_gencaja::init(const ui::Argumentos&) {
    cmbfondo->preparar();
    return true;
}

// Switching the range off also empties both dates. generar passes on whatever dates the fields
// hold, so a leftover one would otherwise travel with a request that has no range.
void frm_gencaja::cambiar_rango() {
    const bool si = chkrango->isChecked();
    if (!si) {
        txtdesde->set_value(std::nullopt);
        txtdesde->TxtFecha->clear();
        txthasta->set_value(std::nullopt);
        txthasta->TxtFecha->clear();
    }
    txtdesde->setEnabled(si);
    txthasta->setEnabled(si);
}

void frm_gencaja::generar() {
    auto& msg = zv::mensajes();
    const QString fondo = cmbfondo->value().trimmed();
    const bool rango = chkrango->isChecked();
    const auto desde = txtdesde->value();
    const auto hasta = txthasta->value();
    // The checks run in order and the first failure ends the method. Returning the call is legal
    // in a void method because aviso itself returns void.
    if (fondo.isEmpty()) return msg.aviso(QStringLiteral("Seleccione Caja a consultar"));
    if (optmostrar->value() == 0) return msg.aviso(QStringLiteral("Seleccione criterio de mostrar"));
    if (rango) {
        if (!desde) return msg.aviso(QStringLiteral("Ingrese Valor Inicial para el Rango de Fecha"));
        if (!hasta) return msg.aviso(QStringLiteral("Ingrese Valor Final para el Rango de Fecha"));
        // Only the end date is compared with today, by the workstation clock. The next check keeps
        // the start from passing the end, so together they bound both dates.
        if (*hasta > zv::ahora_estacion().date()) return msg.aviso(QStringLiteral("No puede solicitar datos posteriores a la fecha de hoy"));
        if (*desde > *hasta) return msg.aviso(QStringLiteral("Error en el filtro de fecha"));
    }
    // frm_movcaja::init reads these by position: fund, view, range flag, start and end. A missing
    // date is sent as an empty value instead of being dropped, so the positions hold.
    ui::abrir_no_modal(QStringLiteral("frm_movcaja"),
                       {zv::Valor(fondo), zv::Valor(optmostrar->value()), zv::Valor(rango ? 1 : 0),
                        desde ? zv::Valor(*desde) : zv::Valor(), hasta ? zv::Valor(*hasta) : zv::Valor()},
                       this);
}

// ---------------------------------------------------------------- results

frm_movcaja::frm_movcaja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_movcaja"));
    setModal(false);
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    txtfondo = caja_lectura(this, QStringLiteral("txtfondo"));
    txtresponsable = caja_lectura(this, QStringLiteral("txtresponsable"));
    txtapertura = new txtimporte(this);
    txtapertura->setObjectName(QStringLiteral("txtapertura"));
    txtsaldo = new txtimporte(this);
    txtsaldo->setObjectName(QStringLiteral("txtsaldo"));
    campos->addRow(QStringLiteral("Fondo"), txtfondo);
    campos->addRow(QStringLiteral("Responsable"), txtresponsable);
    campos->addRow(QStringLiteral("Monto Apertura"), par(txtapertura, new QWidget(this)));
    campos->addRow(QStringLiteral("Saldo Actual"), par(txtsaldo, new QWidget(this)));
    capa->addLayout(campos);
    grdmovimientos = new ui::grddatos(this);
    grdmovimientos->setObjectName(QStringLiteral("grdmovimientos"));
    grdmovimientos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(grdmovimientos, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    btnimprimir = new ui::btn(QStringLiteral("&Imprimir"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    btnexcel = new ui::btn(QStringLiteral("Generar Excel"), this);
    btnexcel->setObjectName(QStringLiteral("btnexcel"));
    botones->addWidget(btnimprimir);
    botones->addWidget(btnexcel);
    capa->addLayout(botones);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_movcaja::imprimir);
    connect(btnexcel, &QPushButton::clicked, this, &frm_movcaja::generar_excel);
    resize(1000, 520);
}

// Builds the rows in two passes: first one row per document or per line with saldo left empty,
// then the balance over all of them. The range is applied only at the end. The four columns after
// saldo are for the workbook.
zv::Cursor frm_movcaja::filas(const zv::Cursor& movimientos, int vista, const zv::Decimal& apertura, bool rango, const QDate& desde,
                              const QDate& hasta) {
    zv::Cursor r(QStringLiteral("qMovCaja"),
                 {{S("fecemision"), zv::TipoColumna::Fecha}, {S("descripcion")}, {S("id_persona")}, {S("razon_social")},
                  {S("ingreso"), zv::TipoColumna::Numero, 12, 2}, {S("egreso"), zv::TipoColumna::Numero, 12, 2},
                  {S("saldo"), zv::TipoColumna::Numero, 12, 2}, {S("nomdocumento")}, {S("serie")}, {S("correlativo")},
                  {S("id_documento")}});
    const bool por_documento = vista == 1;
    QSet<QString> vistos;
    // The column is optional. Without it, or with a null in it, a movement counts as live; only an
    // explicit 0 drops the row. That happens before the document is noted as seen, so a cancelled
    // first line does not hide the document's other lines.
    const bool con_estado = movimientos.tiene_columna(S("estado"));
    for (int i = 0; i < movimientos.num_filas(); ++i) {
        // A cancelled line moved no money: it stays out of the balance.
        if (con_estado && !movimientos.valor(i, S("estado")).es_nulo() && movimientos.valor(i, S("estado")).entero() == 0) continue;
        const auto t = [&](const char* c) { return movimientos.valor(i, S(c)).texto().trimmed(); };
        const QString doc = t("id_documento");
        // A document can come as several lines, each repeating its total in mt_documento. Only the
        // first one is kept, or the total would count more than once. For a document of 100.00
        // with lines of 60.00 and 40.00, this view gives one row of 100.00 and the concept view
        // gives two, from mt_linea.
        if (por_documento) {
            if (vistos.contains(doc)) continue;
            vistos.insert(doc);
        }
        const zv::Decimal monto = movimientos.valor(i, S(por_documento ? "mt_documento" : "mt_linea")).numero();
        const QString tipo = t("tipo");
        const QString descripcion = por_documento ? t("nomdocumento") + QStringLiteral(": ") + t("serie") + u'-' + t("correlativo")
                                                  : t("desc_concepto");
        // The amount goes to one side only, "I" to ingreso and "E" to egreso. Another type puts
        // zero on both sides and so leaves the balance as it was.
        r.agregar_fila({movimientos.valor(i, S("fecemision")), descripcion, t("id_persona"), t("razon_social"),
                        zv::Valor(tipo == QLatin1String("I") ? monto : zv::Decimal(0)),
                        zv::Valor(tipo == QLatin1String("E") ? monto : zv::Decimal(0)), zv::Valor(), t("nomdocumento"), t("serie"),
                        t("correlativo"), doc});
    }
    SaldoCorrido s;
    // The balance starts at the opening amount and follows the emission date, with the document
    // settling equal dates. Opening with 100.00, an income of 50.00 gives 150.00 and then an
    // expense of 30.00 gives 120.00.
    s.inicio = apertura;
    s.orden = {{S("fecemision")}, {S("id_documento")}};
    s.movimiento = ingreso_menos_egreso();
    aplicar_saldo(r, s);
    // Rows are removed only after the balance is worked out, so those that remain still carry what
    // happened before the range. If the 50.00 came in on the 1st and the 30.00 went out on the
    // 5th, a range starting on the 5th shows that expense with 120.00. Both end dates are
    // included.
    if (rango) {
        r.eliminar_filas([&](const zv::Cursor& c, int f) {
            const QDate d = c.valor(f, S("fecemision")).fecha();
            return d < desde || d > hasta;
        });
    }
    return r;
}

// Arguments are read by position and those at the end may be missing. Without a fund, or with a
// view other than 1 or 2, the window refuses to start.
bool frm_movcaja::init(const ui::Argumentos& args) {
    id_fondo = args.size() > 0 ? args[0].texto().trimmed() : QString();
    const int vista = args.size() > 1 ? static_cast<int>(args[1].entero()) : 0;
    if (id_fondo.isEmpty() || (vista != 1 && vista != 2)) return false;
    tipo = vista == 1 ? QStringLiteral("DOC") : QStringLiteral("CON");
    rango = args.size() > 2 && args[2].entero() == 1 ? 1 : 0;
    desde = args.size() > 3 ? args[3].fecha() : QDate();
    hasta = args.size() > 4 ? args[4].fecha() : QDate();
    setWindowTitle(vista == 1 ? QStringLiteral("MOVIMIENTO DE CAJA POR DOCUMENTO") : QStringLiteral("MOVIMIENTO DE CAJA POR CONCEPTO"));
    const datos::Caja caja;
    const auto fondos = caja.fondos_operaciones();
    if (!fondos) return false;
    // A fund missing from the list does not stop the window: the movements are still read, and the
    // fields are filled from what the members hold.
    const int f = fondos->localizar(S("id_fondo"), zv::Valor(id_fondo));
    zv::Decimal apertura;
    if (f >= 0) {
        descripcion_ = fondos->valor(f, S("descripcion")).texto().trimmed();
        responsable_ = fondos->valor(f, S("responsable")).texto().trimmed();
        apertura = fondos->valor(f, S("monto_apertura")).numero();
        txtsaldo->set_valor(fondos->valor(f, S("saldo_actual")).numero());
    }
    txtfondo->setText(descripcion_);
    txtresponsable->setText(responsable_);
    txtapertura->set_valor(apertura);
    // The whole history is fetched even when a range was asked for, because filas needs the
    // earlier movements for the balance.
    const auto movimientos = caja.todos_los_movimientos_x_id_fondo(id_fondo);
    if (!movimientos) return false;
    grdmovimientos->set_cursor(filas(*movimientos, vista, apertura, rango == 1, desde, hasta));
    grdmovimientos->set_encabezados({S("Fecha Emisión"), S("Descripción"), S("Código"), S("Razón Social | Apellidos y Nombres"),
                                     S("Ingreso"), S("Egreso"), S("Saldo")});
    grdmovimientos->set_anchos({90, 260, 80, 260, 90, 90, 90});
    // Columns from 7 on are hidden but not removed, as escribir_libro still looks them up by name
    // in the grid's cursor.
    for (int c = 7; c < grdmovimientos->modelo().columnCount(); ++c) grdmovimientos->setColumnHidden(c, true);
    return true;
}

// With a range, the text gives the dates asked for, joined by union_rango. Without one it takes
// the dates of the first and last rows, which works because filas orders by emission date; there
// the joining word is fixed. An empty grid leaves both dates blank.
QString frm_movcaja::periodo(const QString& union_rango) const {
    const zv::Cursor& c = grdmovimientos->cursor();
    if (rango == 1) return QStringLiteral("DESDE ") + dma(desde) + union_rango + dma(hasta);
    const QDate primera = c.vacio() ? QDate() : c.valor(0, S("fecemision")).fecha();
    const QDate ultima = c.vacio() ? QDate() : c.valor(c.num_filas() - 1, S("fecemision")).fecha();
    return QStringLiteral("DESDE ") + dma(primera) + QStringLiteral(" AL ") + dma(ultima);
}

void frm_movcaja::imprimir() {
    reportes::Globales g;
    // tipo was derived from the view in init, so the title matches the rows already in the grid.
    g.set(S("ptitulo"), zv::Valor(tipo == QLatin1String("DOC") ? S("MOVIMIENTOS EN CAJA POR DOCUMENTO")
                                                                 : S("MOVIMIENTOS EN CAJA POR CONCEPTO")));
    g.set(S("pfondo"), zv::Valor(S("FONDO DE OPERACIONES: ") + descripcion_));
    g.set(S("presponsable"), zv::Valor(S("RESPONSABLE: ") + responsable_));
    g.set(S("pperiodo"), zv::Valor(periodo(S(" HASTA "))));
    zv::Cursor datos = grdmovimientos->cursor();
    datos.set_nombre(S("qMovCaja"));
    reportes::vista_previa(S("rpt_movcaja"), datos, g);
}

// Writes at fixed cells that must match the layout of the template. The chained conditions stop at
// the first failed write, and the result tells the caller whether the workbook is fit to be saved.
bool frm_movcaja::escribir_libro(excel::Libro& libro, const zv::Cursor& c, const QString& titulo, const QString& fondo,
                                 const QString& responsable, const QString& periodo) {
    bool ok = libro.escribir_texto(2, 1, titulo) && libro.escribir_texto(4, 2, fondo) && libro.escribir_texto(6, 2, responsable) &&
              libro.escribir_texto(8, 2, periodo);
    static const char* const columnas[] = {"fecemision", "descripcion", "id_persona", "razon_social", "ingreso",
                                           "egreso",     "saldo",       "nomdocumento", "serie",      "correlativo"};
    int indices[10];
    // Positions are looked up once by name, which keeps the sheet's column order independent of
    // the cursor's.
    for (int k = 0; k < 10; ++k) indices[k] = c.indice_columna(S(columnas[k]));
    for (int i = 0; ok && i < c.num_filas(); ++i) {
        // Data starts at row 11 and column 1, so saldo, with k = 6, goes to column 7.
        for (int k = 0; ok && k < 10; ++k) ok = libro.escribir(11 + i, k + 1, c.valor(i, indices[k]));
    }
    return ok;
}

void frm_movcaja::generar_excel() {
    const auto ruta = plantillas::copiar(S("PlMovCaja.xlsx"), S("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    // The chain opens the copy before writing to it. The failure of either step, or of saving,
    // ends in the same message, taken from the workbook's own error text, and the file is not
    // opened.
    const bool ok = libro.abrir(*ruta) &&
                    escribir_libro(libro, grdmovimientos->cursor(),
                                   tipo == QLatin1String("DOC") ? S("REPORTE DE MOVIMIENTO DE CAJA POR DOCUMENTO")
                                                                : S("REPORTE DE MOVIMIENTO DE CAJA POR CONCEPTO"),
                                   descripcion_, responsable_, periodo(S(" AL ")));
    if (!ok || !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return;
    }
    zv::mensajes().aviso(S("Archivo de Excel generado"));
    shell::abrir_archivo(*ruta);
}

}  // namespace cashdesk
