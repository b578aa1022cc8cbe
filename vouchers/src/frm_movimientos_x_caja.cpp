/*
 * Shows the movements of a chosen cash fund in a grid with a running balance, and sends those same
 * rows to a report or an Excel workbook. init loads the funds into fondos_, and picking one stores
 * its row number in fondo_, which cargar needs before it can query. filas turns the raw query
 * result into the display cursor, either one row per document or one per concept line. Printing
 * and exporting read the cursor held by the grid instead of querying again, so they output what
 * was last loaded.
 */
#include "vouchers/frm_movimientos_x_caja.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

#include "cashdesk/saldo_corrido.h"
#include "mesa_comun.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/reportes.h"
#include "plataforma/shell.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "zentavo/contexto.h"

namespace vouchers {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// Gives an empty text for an invalid date or the application's empty date, so labels and the
// workbook period show a blank instead of a meaningless day.
QString dma(const QDate& f) { return f.isValid() && !zv::es_fecha_vacia(f) ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Does nothing when the context has no notice service, so callers need not check for one.
void aviso_pasajero(const QString& t, int segundos = 0) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t, segundos);
}

// The thirteen columns of the workbook rows, in sheet order.
const char* const kColumnasLibro[] = {"fecemision", "descripcion", "codigo",     "razon_social",    "ingreso",
                                      "egreso",     "saldo",       "doctrib",    "serie",           "correlativo",
                                      "doc_sustento", "serdoc_sustento", "numdoc_sustento"};

}  // namespace

frm_movimientos_x_caja::frm_movimientos_x_caja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_movimientos_x_caja"));
    setWindowTitle(QStringLiteral("Movimiento en Caja"));
    setModal(false);
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    cmbcaja = new ui::cmb(this);
    cmbcaja->setObjectName(QStringLiteral("cmbcaja"));
    txtresponsable = mesa::lectura(this, "txtresponsable");
    txtfecapertura = mesa::lectura(this, "txtfecapertura");
    txtmontoapertura = new ui::txtnumdec(6, 2, this);
    txtmontoapertura->setObjectName(QStringLiteral("txtmontoapertura"));
    txtmontoapertura->setReadOnly(true);
    txtestado = mesa::lectura(this, "txtestado");
    optmostrar = new ui::opts(this, Qt::Horizontal);
    optmostrar->setObjectName(QStringLiteral("optmostrar"));
    optmostrar->agregar_opcion(QStringLiteral("Documento"));
    optmostrar->agregar_opcion(QStringLiteral("Concepto"));
    // The default is set before cambio is connected, so choosing it here cannot trigger cargar.
    optmostrar->set_value(1);
    campos->addRow(QStringLiteral("Seleccione Caja"), cmbcaja);
    campos->addRow(QStringLiteral("Resposable"), txtresponsable);
    campos->addRow(QStringLiteral("Fec. Apertura"), txtfecapertura);
    campos->addRow(QStringLiteral("Monto Apertura"), txtmontoapertura);
    campos->addRow(QStringLiteral("Activo"), txtestado);
    campos->addRow(QStringLiteral("Mostrar por"), optmostrar);
    capa->addLayout(campos);
    grdmovimientos = new ui::grddatos(this);
    grdmovimientos->setObjectName(QStringLiteral("grdmovimientos"));
    grdmovimientos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(grdmovimientos, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    btnimprimir = new ui::btn(QStringLiteral("Imprimir"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    btnexcel = new ui::btn(QStringLiteral("Genera Excel"), this);
    btnexcel->setObjectName(QStringLiteral("btnexcel"));
    botones->addWidget(btnimprimir);
    botones->addWidget(btnexcel);
    capa->addLayout(botones);
    // activated fires only when the user picks an entry, so filling the combo and resetting its
    // index in init load nothing.
    connect(cmbcaja, QOverload<int>::of(&QComboBox::activated), this, [this](int) { elegir_fondo(); });
    connect(optmostrar, &ui::opts::cambio, this, [this](int) { cargar(); });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_movimientos_x_caja::imprimir);
    connect(btnexcel, &QPushButton::clicked, this, &frm_movimientos_x_caja::generar_excel);
    // An empty cursor run through filas still has the full column layout, so printing or exporting
    // before the first load finds every column it reads, with zero rows.
    grdmovimientos->set_cursor(filas(zv::Cursor(), true, zv::Decimal()));
    resize(1000, 560);
}

// Returns false when the fund query fails, leaving the combo empty. fondos_ is kept because
// elegir_fondo, cargar and generar_excel later read the fund's details from it without a new
// query.
bool frm_movimientos_x_caja::init(const ui::Argumentos&) {
    const auto f = datos::DocEmitir().cabeceras_caja();
    if (!f) return false;
    fondos_ = *f;
    for (int i = 0; i < fondos_.num_filas(); ++i)
        cmbcaja->agregar(mesa::texto(fondos_, i, "descripcion"), mesa::texto(fondos_, i, "id_fondo"));
    // A combo box selects the first item added to it; clearing the index leaves no fund chosen
    // until the user picks one.
    cmbcaja->setCurrentIndex(-1);
    return true;
}

// Any value other than 2 counts as document mode.
bool frm_movimientos_x_caja::por_documento() const { return optmostrar->value() != 2; }

void frm_movimientos_x_caja::elegir_fondo() {
    // fondo_ is a row index into fondos_, not the fund's id. A negative value means no fund was
    // found, and cargar and generar_excel test for it.
    fondo_ = fondos_.localizar(QStringLiteral("id_fondo"), zv::Valor(cmbcaja->value()));
    if (fondo_ < 0) return;
    txtresponsable->setText(mesa::texto(fondos_, fondo_, "apenom_responsable"));
    txtfecapertura->setText(dma(fondos_.valor(fondo_, QStringLiteral("fec_apertura")).fecha()));
    txtmontoapertura->set_valor(mesa::numero(fondos_, fondo_, "monto_apertura"));
    txtestado->setText(mesa::texto(fondos_, fondo_, "descestado"));
    cargar();
}

// Works only from its arguments, which lets the constructor call it before any data exists. The
// steps depend on each other: rows are built with empty amounts, then sorted, then numbered and
// split into income and expense, and only then given a balance.
zv::Cursor frm_movimientos_x_caja::filas(const zv::Cursor& m, bool por_documento, const zv::Decimal& apertura) {
    const auto monto = [](const char* c) { return zv::Columna{S(c), zv::TipoColumna::Numero, 12, 2}; };
    zv::Cursor r(QStringLiteral("qMovCajaNew"),
                 {{S("fecemision"), zv::TipoColumna::Fecha}, {S("descripcion")}, {S("codigo")}, {S("razon_social")},
                  monto("ingreso"), monto("egreso"), monto("saldo"), {S("doctrib")}, {S("serie")}, {S("correlativo")},
                  monto("subtotal"), monto("impuesto"), monto("total"), {S("doc_sustento")}, {S("serdoc_sustento")},
                  {S("numdoc_sustento")}, {S("id_registro")}, {S("id_documento")}, {S("tipo_movimiento")},
                  {S("numero"), zv::TipoColumna::Numero}});
    // The query can bring several lines for one document. In document mode only the first is kept,
    // because its amounts come from the document-wide columns and repeating them would count the
    // total again. With lines of 30 and 20 and a total_doc of 50, document mode gives one row of
    // 50, while concept mode gives two rows of 30 and 20.
    QSet<QString> vistos;
    for (int i = 0; i < m.num_filas(); ++i) {
        const auto t = [&](const char* c) { return mesa::texto(m, i, c); };
        // No supporting document stays null: a blank cell, not an empty text.
        const auto sustento = [&](const char* c) { return t(c).isEmpty() ? zv::Valor() : zv::Valor(t(c)); };
        const QString doc = t("id_documento");
        if (por_documento) {
            if (vistos.contains(doc)) continue;
            vistos.insert(doc);
        }
        const QString serie = t("serie") + u'-' + t("correlativo");
        const QString descripcion = por_documento ? t("doctrib") + QStringLiteral(" :") + serie
                                                  : t("desc_concepto") + u' ' + t("adicional_concepto") + QStringLiteral(" [") + serie + u']';
        QString codigo = t("id_persona");
        // An id_persona of exactly 8 characters is used as it is. Otherwise an 8-character numdni
        // is taken, and failing that numruc, whatever its length and even if empty.
        if (codigo.size() != 8) codigo = t("numdni").size() == 8 ? t("numdni") : t("numruc");
        static const char* const kDocumento[] = {"subtotal_doc", "impuesto_doc", "total_doc"};
        static const char* const kLinea[] = {"subtotal", "impuesto", "total"};
        const char* const* importes = por_documento ? kDocumento : kLinea;
        // Values are positional and must follow the column list declared for r. The null cells are
        // ingreso, egreso, saldo and numero, which can be filled only once the rows are in order.
        // id_registro stays empty in document mode, since the row stands for the whole document
        // rather than one line.
        r.agregar_fila({m.valor(i, S("fecemision")), descripcion, codigo, t("razon_social"), zv::Valor(), zv::Valor(), zv::Valor(),
                        t("doctrib"), t("serie"), t("correlativo"), zv::Valor(mesa::numero(m, i, importes[0])),
                        zv::Valor(mesa::numero(m, i, importes[1])), zv::Valor(mesa::numero(m, i, importes[2])), sustento("doc_sustento"),
                        sustento("serdoc_sustento"), sustento("numdoc_sustento"), por_documento ? QString() : t("id_registro"), doc,
                        t("tipo_movimiento"), zv::Valor()});
    }
    std::vector<zv::Cursor::Orden> asc = {{S("fecemision")}, {S("id_documento")}, {S("id_registro")}};
    r.ordenar(asc);
    for (int i = 0; i < r.num_filas(); ++i) {
        // Numbering follows the sort, so numero runs from 1 in display order.
        r.set_valor(i, S("numero"), zv::Valor(i + 1));
        const QString tipo = r.valor(i, S("tipo_movimiento")).texto();
        const zv::Decimal total = r.valor(i, S("total")).numero();
        r.set_valor(i, S("ingreso"), zv::Valor(tipo == QLatin1String("I") ? total : zv::Decimal()));
        r.set_valor(i, S("egreso"), zv::Valor(tipo == QLatin1String("E") ? total : zv::Decimal()));
    }
    cashdesk::SaldoCorrido s;
    s.inicio = apertura;
    s.orden = asc;
    s.movimiento = [](const zv::Cursor& c, int f) {
        const QString tipo = c.valor(f, S("tipo_movimiento")).texto();
        const zv::Decimal total = c.valor(f, S("total")).numero();
        return tipo == QLatin1String("I") ? total : tipo == QLatin1String("E") ? zv::Decimal() - total : zv::Decimal();
    };
    s.mostrar = {{S("fecemision"), true}, {S("id_documento"), true}, {S("id_registro"), true}};
    cashdesk::aplicar_saldo(r, s);
    // A movement of neither kind shows no balance of its own.
    for (int i = 0; i < r.num_filas(); ++i) {
        const QString tipo = r.valor(i, S("tipo_movimiento")).texto();
        // This must come after aplicar_saldo, so that the zero replaces whatever that call left in
        // the cell. Later rows are unaffected, because such a movement contributed nothing to the
        // sum.
        if (tipo != QLatin1String("I") && tipo != QLatin1String("E")) r.set_valor(i, S("saldo"), zv::Valor(zv::Decimal()));
    }
    return r;
}

// Runs when a fund is picked and when the grouping option changes, and queries afresh each time.
// Without a chosen fund it does nothing, and if the query fails the grid keeps its earlier rows.
void frm_movimientos_x_caja::cargar() {
    if (fondo_ < 0) return;
    aviso_pasajero(QStringLiteral("Cargado Movimientos"));
    const auto m = datos::DocEmitir().movimientos_x_caja(mesa::texto(fondos_, fondo_, "id_fondo"));
    if (!m) return;
    grdmovimientos->set_cursor(filas(*m, por_documento(), mesa::numero(fondos_, fondo_, "monto_apertura")));
    grdmovimientos->set_encabezados({S("Fecha"), S("Descripción"), S("Código"), S("Razón Social | Apellidos y Nombres"), S("Ingreso"),
                                     S("Egreso"), S("Saldo")});
    // The seven headings cover columns 0 to 6 and everything from 7 on is hidden. Hidden columns
    // stay in the cursor, where the export still needs doctrib, serie and the supporting document.
    // Showing another column means changing the column order in filas, the headings and this start
    // index together.
    for (int c = 7; c < grdmovimientos->modelo().columnCount(); ++c) grdmovimientos->setColumnHidden(c, true);
    aviso_pasajero(QStringLiteral("Información Mostrada"), 2);
}

void frm_movimientos_x_caja::imprimir() {
    reportes::Globales g;
    g.set(S("ptitulo"), zv::Valor(por_documento() ? S("REPORTE DE MOVIMIENTOS POR DOCUMENTO") : S("REPORTE DE MOVIMIENTOS POR CONCEPTO")));
    g.set(S("pfondo"), zv::Valor(cmbcaja->currentIndex() >= 0 ? cmbcaja->currentText().trimmed() : QString()));
    g.set(S("presponsable"), zv::Valor(txtresponsable->text().trimmed()));
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_imprimir_reporte"), {S("MovCajaNew"), S("C")}, this);
    // An X or false answer from the print dialog ends here with nothing printed; any other answer
    // is passed on to select the kind of output.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    zv::Cursor datos = grdmovimientos->cursor();
    datos.set_nombre(S("qMovCajaNew"));
    reportes::imprimir_segun_respuesta(r.texto(), datos, g);
}

// Cell positions are fixed to the template's layout: title in row 2, fund, responsible person and
// period in column 2 of rows 4, 6 and 8, and movements from row 12 down. For i = 2 and k = 6,
// saldo goes to row 14, column 7. Writing stops at the first failure and returns false.
bool frm_movimientos_x_caja::escribir_libro(excel::Libro& libro, const zv::Cursor& c, const QString& titulo, const QString& fondo,
                                            const QString& responsable, const QString& periodo) {
    bool ok = libro.escribir_texto(2, 1, titulo) && libro.escribir_texto(4, 2, fondo) && libro.escribir_texto(6, 2, responsable) &&
              libro.escribir_texto(8, 2, periodo);
    for (int i = 0; ok && i < c.num_filas(); ++i)
        for (int k = 0; ok && k < 13; ++k) ok = libro.escribir(12 + i, k + 1, c.valor(i, S(kColumnasLibro[k])));
    return ok;
}

void frm_movimientos_x_caja::generar_excel() {
    // Writing goes to a copy, so the template itself stays unchanged for the next export.
    const auto ruta = plantillas::copiar(S("PlMovCaja.xlsx"), S("MvCj"));
    if (!ruta) return;
    const QString apertura = fondo_ >= 0 ? dma(fondos_.valor(fondo_, S("fec_apertura")).fecha()) : QString();
    excel::Libro libro;
    // The && chain means nothing is written unless the workbook opened.
    const bool ok = libro.abrir(*ruta) &&
                    escribir_libro(libro, grdmovimientos->cursor(),
                                   por_documento() ? S("REPORTE DE MOVIMIENTO DE CAJA POR DOCUMENTO")
                                                   : S("REPORTE DE MOVIMIENTO DE CAJA POR CONCEPTO"),
                                   cmbcaja->currentIndex() >= 0 ? cmbcaja->currentText().trimmed() : QString(),
                                   txtresponsable->text().trimmed(),
                                   S("DESDE ") + apertura + S(" AL ") + dma(zv::ahora_estacion().date()));
    // Saving is attempted only after every write succeeded; on failure the workbook's own error is
    // shown and the file is not opened.
    if (!ok || !libro.guardar()) {
        mesa::aviso(libro.error());
        return;
    }
    mesa::aviso(S("Archivo de Excel generado"));
    shell::abrir_archivo(*ruta);
}

}  // namespace vouchers
