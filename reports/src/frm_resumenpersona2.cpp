/*
 * Shows a person's payments with one row per period: fixed concept columns, meter readings, amount
 * paid, date, receipt and balance. Picking a person or leaving the identifier field loads the
 * header and, if that yields a name, goes straight on to the grid. tabla has one layout for
 * members and one for tenants, and encabezados gives the matching captions. The sheet is written
 * from the grid's own cursor without a new query, so socio_grilla_ records the layout the grid was
 * loaded with. The concept lists, tabla, encabezados and the column arithmetic in generar_hoja
 * must change together.
 */
#include "reports/frm_resumenpersona2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "billing/caja.h"
#include "billing/columnas_concepto.h"
#include "cabecera_persona.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace reports {

using zv::Cursor;
using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

namespace {

const QColor kFondoTitulo(21, 96, 130);
// Stands for no payment date: tabla stores it and generar_hoja turns it back into a blank cell.
const QDate kFechaVacia(1900, 1, 1);

QString texto(const Cursor& c, int f, const char* columna) { return c.valor(f, QString::fromLatin1(columna)).texto().trimmed(); }

// The concept columns of each layout, each fed by the concepts of its parameters (first entry
// that names a concept wins).
const QStringList kConceptosSocio = {QStringLiteral("manten"),   QStringLiteral("aportac"),  QStringLiteral("asistsoc"),
                                     QStringLiteral("conselec"), QStringLiteral("consagua"), QStringLiteral("cable"),
                                     QStringLiteral("mesas")};
// Rent takes the place of the three member concepts, so the shared ones start at index 1 here and
// at index 3 for members.
const QStringList kConceptosInquilino = {QStringLiteral("alquiler"), QStringLiteral("conselec"), QStringLiteral("consagua"),
                                         QStringLiteral("cable"), QStringLiteral("mesas")};

// The number is an index into kConceptosSocio. Parameters with the same number add up in one
// column: cja05 and cja10 both feed index 3, conselec.
const billing::TablaColumnas& tabla_socio() {
    static const billing::TablaColumnas t = {{QStringLiteral("cja12"), 0}, {QStringLiteral("cja09"), 1},
                                             {QStringLiteral("cja13"), 2}, {QStringLiteral("cja05"), 3},
                                             {QStringLiteral("cja10"), 3}, {QStringLiteral("cja06"), 4},
                                             {QStringLiteral("cja11"), 4}, {QStringLiteral("cja15"), 5},
                                             {QStringLiteral("cja14"), 6}};
    return t;
}

// The same pairing against kConceptosInquilino, where cja05 and cja10 feed index 1. Reordering
// that list means renumbering here.
const billing::TablaColumnas& tabla_inquilino() {
    static const billing::TablaColumnas t = {{QStringLiteral("cja04"), 0}, {QStringLiteral("cja05"), 1},
                                             {QStringLiteral("cja10"), 1}, {QStringLiteral("cja06"), 2},
                                             {QStringLiteral("cja11"), 2}, {QStringLiteral("cja15"), 3},
                                             {QStringLiteral("cja14"), 4}};
    return t;
}

// A reading as a whole number; 0 when empty.
Decimal lectura(const Cursor& c, int f, const char* columna) {
    return c.valor(f, QString::fromLatin1(columna)).numero().redondear(0);
}

}  // namespace

frm_resumenpersona2::frm_resumenpersona2(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_resumenpersona2"));
    setModal(false);
    setWindowTitle(QStringLiteral("Resumen de "));
    historial::CabeceraPersona cab;
    auto* g = cab.crear(this);
    // The members keep the widget pointers because cab ends with the constructor.
    txtid_persona = cab.txtid_persona;
    btnbuscar = cab.btnbuscar;
    txtnumdni = cab.txtnumdni;
    txtnumruc = cab.txtnumruc;
    txtnombres = cab.txtnombres;
    chksocio = cab.chksocio;
    grddatos = new ui::grddatos(this);
    grddatos->setObjectName(QStringLiteral("grddatos"));
    grddatos->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grddatos->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    btncargar = new ui::btn(QStringLiteral("&Cargar Datos"), this);
    btncargar->setObjectName(QStringLiteral("btncargar"));
    btngenerar = new ui::btn(QStringLiteral("Generar Hoja"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btncargar);
    botones->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grddatos, 1);
    v->addLayout(botones);
    resize(1100, 520);

    // Leaving the field loads the grid too, not just the header, so btncargar serves to repeat the
    // query.
    connect(txtid_persona, &ui::txt::perdio_foco, this, &frm_resumenpersona2::salir_id_persona);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_resumenpersona2::buscar_persona);
    connect(btncargar, &QPushButton::clicked, this, &frm_resumenpersona2::cargar_datos);
    connect(btngenerar, &QPushButton::clicked, this, &frm_resumenpersona2::generar_hoja);
    grilla_vacia();
}

// Filled by position, in the field order of the struct.
historial::CabeceraPersona frm_resumenpersona2::cabecera() const {
    return {txtid_persona, btnbuscar, txtnumdni, txtnumruc, txtnombres, chksocio};
}

// One column and no rows. generar_hoja tells this state from a loaded grid by the number of
// columns.
void frm_resumenpersona2::grilla_vacia() {
    grddatos->set_cursor(Cursor(QString(), {{QStringLiteral("nomperiodo"), TipoColumna::Texto, 35}}));
    grddatos->set_encabezados({QStringLiteral("Periodo")});
}

void frm_resumenpersona2::limpiar_pantalla() {
    cabecera().limpiar();
    grilla_vacia();
}

// The screen is cleared first, so a cancelled picker leaves it blank. The chosen identifier then
// goes through the same path as a typed one.
void frm_resumenpersona2::buscar_persona() {
    limpiar_pantalla();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_listapersonas_registradas"), {}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    txtid_persona->setText(r.texto().trimmed());
    salir_id_persona();
}

// The name tells whether a person was loaded. Without that test cargar_datos would raise its
// notice each time the field is left with an identifier that found nobody.
void frm_resumenpersona2::salir_id_persona() {
    if (txtid_persona->text().trimmed().isEmpty()) return;
    cargar_datos_persona();
    if (!txtnombres->text().trimmed().isEmpty()) cargar_datos();
}

// The outcome of the load is not returned; salir_id_persona judges it by the name field.
void frm_resumenpersona2::cargar_datos_persona() {
    const QString id = txtid_persona->text().trimmed();
    if (id.size() != 8) return;
    cabecera().cargar(id);
}

// Gives 16 captions for a member and 14 for a tenant, in the order of tabla's columns. tabla has
// one column more, the id_periodo at the end, which has no caption.
QStringList frm_resumenpersona2::encabezados(bool socio) {
    QStringList e{QStringLiteral("Nombre Periodo")};
    if (socio)
        e << QStringLiteral("Manten.") << QStringLiteral("Aportac.") << QStringLiteral("As. Soc.");
    else
        e << QStringLiteral("Alquiler");
    e << QStringLiteral("Cons. Elec.") << QStringLiteral("Cons. Agua.") << QStringLiteral("Cable") << QStringLiteral("Mesas")
      << QStringLiteral("Kw. Ini") << QStringLiteral("Kw. Fin") << QStringLiteral("MT3 Ini") << QStringLiteral("MT3 Fin")
      << QStringLiteral("Cancelado") << QStringLiteral("Fec. Pago") << QStringLiteral("Recibo") << QStringLiteral("Saldo");
    return e;
}

// Builds one row per period. For a member, with seven concepts, the columns are period 0, concepts
// 1 to 7, readings 8 to 11, cancelado 12, fecpago 13, recibo 14, saldo 15 and id_periodo 16; for a
// tenant, with five, everything from the readings on lies two places lower.
Cursor frm_resumenpersona2::tabla(const Cursor& lineas, bool socio, const procedimientos::Parametros& p) {
    const QStringList& conceptos = socio ? kConceptosSocio : kConceptosInquilino;
    // Turns the parameter table into a lookup from concept to column index, using the values in p.
    const auto columnas = billing::ColumnasConcepto::desde_tabla(socio ? tabla_socio() : tabla_inquilino(), p);
    std::vector<zv::Columna> cols = {{QStringLiteral("nomperiodo"), TipoColumna::Texto, 35}};
    for (const QString& c : conceptos) cols.push_back({c, TipoColumna::Numero, 10, 2});
    for (const char* c : {"kwini", "kwfin", "m3ini", "m3fin"}) cols.push_back({QString::fromLatin1(c), TipoColumna::Numero, 10, 0});
    cols.push_back({QStringLiteral("cancelado"), TipoColumna::Numero, 10, 2});
    cols.push_back({QStringLiteral("fecpago"), TipoColumna::Fecha});
    cols.push_back({QStringLiteral("recibo"), TipoColumna::Texto, 20});
    cols.push_back({QStringLiteral("saldo"), TipoColumna::Numero, 10, 2});
    cols.push_back({QStringLiteral("id_periodo"), TipoColumna::Texto, 6});
    Cursor r(QString(), cols);
    const int n = static_cast<int>(conceptos.size());
    // The positions after the concepts are counted from here, so the code below serves both
    // layouts.
    const int kw = 1 + n;
    const int cancelado = kw + 4;
    // Maps a period to its row, so lines of one period meet in one row even when they are not
    // adjacent.
    QHash<QString, int> fila_de;
    for (int i = 0; i < lineas.num_filas(); ++i) {
        const QString periodo = texto(lineas, i, "id_periodo");
        auto f = fila_de.find(periodo);
        if (f == fila_de.end()) {
            const int nueva = r.agregar_fila();
            r.set_valor(nueva, 0, Valor(texto(lineas, i, "nomperiodo")));
            // Column n + 5 is cancelado, so this zeroes the concepts, the readings and the amount
            // paid. The balance lies beyond the date and the receipt and is zeroed on its own
            // below.
            for (int c = 1; c <= n + 5; ++c) r.set_valor(nueva, c, Valor(Decimal(0)));
            r.set_valor(nueva, cancelado + 1, Valor(kFechaVacia));
            r.set_valor(nueva, cancelado + 3, Valor(Decimal(0)));
            r.set_valor(nueva, cancelado + 4, Valor(periodo));
            f = fila_de.insert(periodo, nueva);
        }
        const int fila = *f;
        const Decimal monto = lineas.valor(i, QStringLiteral("monto")).numero().redondear(2);
        const Decimal saldo = lineas.valor(i, QStringLiteral("saldo")).numero().redondear(2);
        auto sumar = [&](int col, const Decimal& d) { r.set_valor(fila, col, Valor(r.valor(fila, col).numero() + d)); };
        // A line with amount 50 and balance 20 adds 50 to its concept, 30 to cancelado and 20 to
        // saldo. A concept without a column still counts in the last two, so the concept columns
        // may add up to less than cancelado plus saldo.
        if (const int c = columnas.columna(texto(lineas, i, "id_concepto")); c >= 0) sumar(1 + c, monto);
        sumar(cancelado, monto - saldo);
        sumar(cancelado + 3, saldo);
        // The last line of the period gives these.
        const QDate cobro = lineas.valor(i, QStringLiteral("feccobro")).fecha();
        // These columns are overwritten, not added to, so the order of the query's lines decides
        // which values stay. A line without a valid date puts the empty-date marker back.
        r.set_valor(fila, cancelado + 1, Valor(cobro.isValid() ? cobro : kFechaVacia));
        r.set_valor(fila, cancelado + 2, Valor(texto(lineas, i, "sernum_rec")));
        r.set_valor(fila, kw, Valor(lectura(lineas, i, "medini_elec")));
        r.set_valor(fila, kw + 1, Valor(lectura(lineas, i, "medfin_elec")));
        r.set_valor(fila, kw + 2, Valor(lectura(lineas, i, "medini_agua")));
        r.set_valor(fila, kw + 3, Valor(lectura(lineas, i, "medfin_agua")));
    }
    return r;
}

void frm_resumenpersona2::cargar_datos() {
    if (txtnombres->text().trimmed().isEmpty())
        return zv::mensajes().aviso(QStringLiteral("Debe de Seleccionar una Persona para hacer la consulta"));
    const auto lineas = datos::Caja().control_pagos_x_periodo_persona(txtid_persona->text().trimmed());
    if (!lineas) return;
    const auto& p = zv::ctx().oparametros;
    // Used when the context holds no parameters, so tabla still gets an object to read.
    const procedimientos::Parametros vacios(false);
    // Set only once the query has worked: after a failure the old grid stays on screen, and this
    // must go on describing it.
    socio_grilla_ = chksocio->isChecked();
    Cursor filas = tabla(*lineas, socio_grilla_, p ? *p : vacios);
    const QStringList e = encabezados(socio_grilla_);
    grddatos->set_cursor(std::move(filas));
    grddatos->set_encabezados(e);
    // The number of captions is also the index of id_periodo: 16 for a member, 14 for a tenant. It
    // is hidden because it is only a key.
    grddatos->setColumnHidden(static_cast<int>(e.size()), true);
    grddatos->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grddatos->setColumnWidth(0, 150);
    const QFontMetrics fm = grddatos->horizontalHeader()->fontMetrics();
    // Wide enough for the caption plus 24 pixels, and at least 84.
    for (int c = 1; c < e.size(); ++c) grddatos->setColumnWidth(c, std::max(84, fm.horizontalAdvance(e.at(c)) + 24));
    // Second from the end of the captions is the receipt, column 14 for a member; its fixed width
    // replaces the one set in the loop.
    grddatos->setColumnWidth(static_cast<int>(e.size()) - 2, 110);
    if (grddatos->cursor().num_filas() > 0) grddatos->set_fila_actual(0);
}

// Copies what the grid shows into a copy of the template. With an empty grid the sheet still comes
// out, with the person's data and the headings alone.
void frm_resumenpersona2::generar_hoja() {
    auto& msg = zv::mensajes();
    if (txtnombres->text().trimmed().isEmpty()) return msg.aviso(QStringLiteral("Debe de seleccionar una persona"));
    const auto ruta = plantillas::copiar(QStringLiteral("Hist_Persona.xlsx"), QStringLiteral("Hist"));
    if (!ruta) return;
    // Taken from the last load rather than from the check box, because the columns of the cursor
    // follow that load.
    const bool socio = socio_grilla_;
    const Cursor& filas = grddatos->cursor();
    // The sheet's headings differ from the grid's captions in three places.
    QStringList titulos = encabezados(socio);
    if (socio) {
        titulos[2] = QStringLiteral("Aportación");
        titulos[3] = QStringLiteral("Asis. Sco");
    }
    // Must equal the length of the concept list for the layout.
    const int n = socio ? 7 : 5;
    // Grid column c goes to sheet column 2 + c. The readings start at sheet column 10 for a member
    // and 8 for a tenant, and the payment date falls in 15 and 13.
    const int col_kw = 2 + 1 + n;                                // first reading column
    const int col_fecha = col_kw + 5;
    excel::Libro libro;
    // Once one step fails, ok stops the remaining writes and the first error is the one reported.
    bool ok = libro.abrir(*ruta) && libro.escribir_texto(3, 3, txtid_persona->text()) &&
              libro.escribir_texto(3, 6, txtnumdni->text()) && libro.escribir_texto(3, 9, txtnumruc->text()) &&
              libro.escribir_texto(5, 3, txtnombres->text());
    // The comparison sheet's looks: filled, white, bordered headings; every data cell bordered,
    // amounts with two decimals, readings whole; the readings 8 wide and the order 15.
    const excel::Formato titulo{.relleno = kFondoTitulo, .color = QColor(Qt::white), .borde = true};
    const excel::Formato celda{.borde = true};
    const excel::Formato monto{.numero = QStringLiteral("#,##0.00"), .borde = true};
    const excel::Formato entero{.numero = QStringLiteral("#,##0"), .borde = true};
    for (int c = 0; ok && c < titulos.size(); ++c) {
        const int col = 2 + c;
        ok = libro.escribir_texto(8, col, titulos[c]) && libro.formato(8, col, titulo);
        if (ok && col >= col_kw && col < col_kw + 4) ok = libro.ancho_columna(col, 8);
        // The column after the date is the receipt.
        if (ok && col == col_fecha + 1) ok = libro.ancho_columna(col, 15);
    }
    // Only the rows of a loaded grid have the layout's columns.
    const bool hay_filas = filas.num_columnas() == static_cast<int>(titulos.size()) + 1;
    for (int i = 0; ok && hay_filas && i < filas.num_filas(); ++i) {
        const int fila = 9 + i;
        // Stops at the last heading, which leaves id_periodo out of the sheet.
        for (int c = 0; ok && c < titulos.size(); ++c) {
            const int col = 2 + c;
            const Valor& v = filas.valor(i, c);
            // The date is recognised by its position, before the tests on the value's type,
            // because it needs its own handling of blanks.
            if (col == col_fecha) {
                // The member's date as text, the tenant's as a date value; blank when none.
                const QDate d = v.fecha();
                const bool vacia = !d.isValid() || d == kFechaVacia;
                if (socio)
                    ok = libro.escribir_texto(fila, col, vacia ? QString() : d.toString(QStringLiteral("dd/MM/yyyy")));
                else
                    ok = vacia ? libro.escribir(fila, col, Valor()) : libro.escribir_fecha(fila, col, d);
                ok = ok && libro.formato(fila, col, celda);
            } else if (v.es_numero()) {
                // The four reading columns take the whole-number format; other numbers are amounts
                // with two decimals.
                const bool lectura = col >= col_kw && col < col_kw + 4;
                ok = libro.escribir_numero(fila, col, v.numero()) && libro.formato(fila, col, lectura ? entero : monto);
            } else {
                ok = libro.escribir_texto(fila, col, v.texto().trimmed()) && libro.formato(fila, col, celda);
            }
        }
    }
    // Saving is tried only if the writes worked, and the file is opened only if it was saved.
    if (!ok || !libro.guardar()) return msg.aviso(libro.error());
    shell::abrir_archivo(*ruta);
}

}  // namespace reports
