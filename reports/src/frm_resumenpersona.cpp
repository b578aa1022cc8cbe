/*
 * Lays out one person's receipt lines as a table of periods by concepts, in a grid or in an Excel
 * sheet. Leaving the identifier field or picking a person fills the header and the list of years;
 * the grid then also needs a choice of amount and a starting year. Grid and sheet run their own
 * queries and share two helpers: conjunto_conceptos picks the concepts, whose row order becomes
 * the column order, and tabla turns the lines into one row per period. The sheet therefore depends
 * on the loaded person and the year box, not on what the grid holds.
 */
#include "reports/frm_resumenpersona.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "billing/caja.h"
#include "cabecera_persona.h"
#include "members/generales.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace reports {

using zv::Cursor;
using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

namespace {

const QColor kFondoTitulo(21, 96, 130);

// Trimmed, so that codes used as lookup keys match between cursors whatever padding their columns
// carry.
QString texto(const Cursor& c, int f, const char* columna) { return c.valor(f, QString::fromLatin1(columna)).texto().trimmed(); }

}  // namespace

frm_resumenpersona::frm_resumenpersona(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_resumenpersona"));
    setModal(false);
    setWindowTitle(QStringLiteral("Cuadro Comparativo Recibos Persona"));
    // The struct lives only during construction; its pointers are copied into the members, and
    // cabecera() rebuilds an equal one later.
    historial::CabeceraPersona cab;
    auto* g = cab.crear(this);
    txtid_persona = cab.txtid_persona;
    btnbuscar = cab.btnbuscar;
    txtnumdni = cab.txtnumdni;
    txtnumruc = cab.txtnumruc;
    txtnombres = cab.txtnombres;
    chksocio = cab.chksocio;
    // Typing takes a member's identifier (S and seven digits); the picker may bring any person's.
    txtid_persona->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[Ss][0-9]{0,7}")), txtid_persona));
    cmbmostrar = new ui::cmb(this);
    cmbmostrar->setObjectName(QStringLiteral("cmbmostrar"));
    cmbmostrar->agregar(QStringLiteral("MONTO EMITIDO"), QStringLiteral("E"));
    cmbmostrar->agregar(QStringLiteral("MONTO DEUDOR"), QStringLiteral("D"));
    cmbmostrar->setCurrentIndex(-1);
    cmbanio = new ui::cmb(this);
    cmbanio->setObjectName(QStringLiteral("cmbanio"));
    cmbanio->setMinimumContentsLength(6);
    grddatos = new ui::grddatos(this);
    grddatos->setObjectName(QStringLiteral("grddatos"));
    grddatos->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    btncargar = new ui::btn(QStringLiteral("&Cargar Datos"), this);
    btncargar->setObjectName(QStringLiteral("btncargar"));
    btngenerar = new ui::btn(QStringLiteral("Generar Hoja"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));

    g->addWidget(new ui::etiqueta(QStringLiteral("Mostrar"), this), 2, 0);
    g->addWidget(cmbmostrar, 2, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Desde:"), this), 2, 2);
    g->addWidget(cmbanio, 2, 3);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btncargar);
    botones->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grddatos, 1);
    v->addLayout(botones);
    resize(980, 520);

    connect(txtid_persona, &ui::txt::perdio_foco, this, &frm_resumenpersona::cargar_datos_persona);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_resumenpersona::buscar_persona);
    // Changing the kind of amount reloads the grid at once, but only when a year is chosen;
    // without this test cargar_datos would answer with its notice about the missing year.
    connect(cmbmostrar, &ui::cmb::click, this, [this] {
        if (!cmbanio->value().isEmpty()) cargar_datos();
    });
    connect(btncargar, &QPushButton::clicked, this, &frm_resumenpersona::cargar_datos);
    connect(btngenerar, &QPushButton::clicked, this, &frm_resumenpersona::generar_hoja);
    grilla_vacia();
}

// The braces fill the struct by position, so the order here must follow the order of its fields.
historial::CabeceraPersona frm_resumenpersona::cabecera() const {
    return {txtid_persona, btnbuscar, txtnumdni, txtnumruc, txtnombres, chksocio};
}

// Swaps in a cursor with no rows and a single column, so the concept columns of the previous
// person go away along with the data.
void frm_resumenpersona::grilla_vacia() {
    grddatos->set_cursor(Cursor(QString(), {{QStringLiteral("nomperiodo"), TipoColumna::Texto, 35}}));
    grddatos->set_encabezados({QStringLiteral("Periodo")});
}

void frm_resumenpersona::limpiar_pantalla() {
    cabecera().limpiar();
    grilla_vacia();
    cmbmostrar->setCurrentIndex(-1);
    cmbanio->limpiar();
    // cargar_datos_persona locks the box for a person with a single year; the lock must not
    // outlast that person.
    cmbanio->setEnabled(true);
}

// Clears before the picker opens, so cancelling it leaves a blank screen rather than the previous
// person.
void frm_resumenpersona::buscar_persona() {
    limpiar_pantalla();
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_listapersonas_registradas"), {}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    txtid_persona->setText(r.texto().trimmed());
    // Setting the text from code does not make the field lose focus, so the load is called
    // directly.
    cargar_datos_persona();
}

void frm_resumenpersona::cargar_datos_persona() {
    const QString id = txtid_persona->text().trimmed();
    // A full identifier has eight characters; anything shorter or longer ends here without a
    // message.
    if (id.size() != 8) return;
    if (!cabecera().cargar(id)) return;
    // These lines serve only to find the years; cargar_datos queries them again when it builds the
    // grid.
    const auto lineas = datos::Caja().detalle_emitido_cobrado_x_persona(id);
    if (!lineas) return;
    // This runs each time the field loses focus, so the old years must go first or they would be
    // listed twice. A failed query returns above and leaves the list as it was.
    cmbanio->limpiar();
    cmbanio->setEnabled(true);
    QStringList anios;
    for (int i = 0; i < lineas->num_filas(); ++i) {
        const QString a = texto(*lineas, i, "anio");
        if (!a.isEmpty() && !anios.contains(a)) anios << a;
    }
    // Newest year first, compared as numbers.
    std::sort(anios.begin(), anios.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& a : anios) cmbanio->agregar(a, a);
    cmbanio->setCurrentIndex(-1);
    // With one year there is nothing to choose, so it is set and locked.
    if (anios.size() == 1) {
        cmbanio->set_value(anios.front());
        cmbanio->setEnabled(false);
    }
}

// Keeps the concepts whose flag for members or for tenants is 1. A concept's row in the result is
// its index in tabla, in the headings and in the sheet.
Cursor frm_resumenpersona::conjunto_conceptos(const Cursor& conceptos, bool socio) {
    const QString marca = socio ? QStringLiteral("afcsocio") : QStringLiteral("afcinquilino");
    return conceptos
        .filtrar([&marca](const Cursor& c, int f) { return c.valor(f, marca).entero() == 1; })
        .proyectar({QStringLiteral("id_concepto"), QStringLiteral("desc_corta")});
}

// Sums the lines into one row per period and one column, or pair of columns, per concept. With
// three concepts the plain layout is period 0, amounts 1 to 3, total 4, id_periodo 5; with pares
// it is period 0, amount and balance pairs 1 to 6, id_periodo 7. emitido has no effect when pares
// is set.
Cursor frm_resumenpersona::tabla(const Cursor& lineas, const Cursor& conjunto, int desde, bool emitido, bool pares) {
    const int n = conjunto.num_filas();
    std::vector<zv::Columna> cols = {{QStringLiteral("nomperiodo"), TipoColumna::Texto, 35}};
    QHash<QString, int> posicion;  // concept -> its index in the set
    for (int k = 0; k < n; ++k) {
        posicion.insert(texto(conjunto, k, "id_concepto"), k);
        if (pares) {
            cols.push_back({QStringLiteral("e%1").arg(k + 1), TipoColumna::Numero, 10, 2});
            cols.push_back({QStringLiteral("s%1").arg(k + 1), TipoColumna::Numero, 10, 2});
        } else {
            cols.push_back({QStringLiteral("c%1").arg(k + 1), TipoColumna::Numero, 10, 2});
        }
    }
    if (!pares) cols.push_back({QStringLiteral("total"), TipoColumna::Numero, 10, 2});
    // The period key is the last column in both layouts; the zero filling below and the callers
    // count on that place.
    cols.push_back({QStringLiteral("id_periodo"), TipoColumna::Texto, 6});
    Cursor r(QString(), cols);
    // Finds the row of a period already seen, so its lines need not be adjacent. Rows stand in the
    // order in which the lines first name each period.
    QHash<QString, int> fila_de;
    for (int i = 0; i < lineas.num_filas(); ++i) {
        // A start of 0 means no limit. With a limit, a line whose year is not a number counts as 0
        // and is left out.
        if (desde > 0 && texto(lineas, i, "anio").toInt() < desde) continue;
        const auto k = posicion.constFind(texto(lineas, i, "id_concepto"));
        // Tested before the row is made, so a period whose lines all fall outside the set gets no
        // row.
        if (k == posicion.constEnd()) continue;
        const QString periodo = texto(lineas, i, "id_periodo");
        auto f = fila_de.find(periodo);
        if (f == fila_de.end()) {
            const int nueva = r.agregar_fila();
            r.set_valor(nueva, 0, Valor(texto(lineas, i, "nomperiodo")));
            // Amounts start at zero, so a concept without lines shows 0 and sumar has a number to
            // add to. The loop stops short of the key column.
            for (int c = 1; c < r.num_columnas() - 1; ++c) r.set_valor(nueva, c, Valor(Decimal(0)));
            r.set_valor(nueva, r.num_columnas() - 1, Valor(periodo));
            f = fila_de.insert(periodo, nueva);
        }
        // Each line is rounded before it is added, so the sums agree with the two decimals shown.
        const Decimal monto = lineas.valor(i, QStringLiteral("monto")).numero().redondear(2);
        const Decimal saldo = lineas.valor(i, QStringLiteral("saldo")).numero().redondear(2);
        auto sumar = [&](int col, const Decimal& d) { r.set_valor(*f, col, Valor(r.valor(*f, col).numero() + d)); };
        if (pares) {
            // The concept with index 2 adds its amount to column 5 and its balance to column 6.
            sumar(1 + 2 * *k, monto);
            sumar(2 + 2 * *k, saldo);
        } else {
            sumar(1 + *k, emitido ? monto : saldo);
        }
    }
    // Runs after the last line, since any line may still add to any row. The total sits just past
    // the concepts, at n + 1.
    if (!pares) {
        for (int f = 0; f < r.num_filas(); ++f) {
            Decimal t;
            for (int k = 0; k < n; ++k) t += r.valor(f, 1 + k).numero();
            r.set_valor(f, n + 1, Valor(t));
        }
    }
    return r;
}

void frm_resumenpersona::cargar_datos() {
    auto& msg = zv::mensajes();
    // The test is on the name rather than the identifier: typing an identifier is not enough, the
    // person must have been loaded.
    if (txtnombres->text().trimmed().isEmpty()) return msg.aviso(QStringLiteral("Seleccione Persona a Consultar"));
    const QString mostrar = cmbmostrar->value();
    if (mostrar.isEmpty()) return msg.aviso(QStringLiteral("Seleccione Datos a Mostar"));
    if (cmbanio->value().isEmpty()) return msg.aviso(QStringLiteral("Seleccione Año desde donde se va mostrar"));
    const datos::Caja caja;
    const auto conceptos = caja.concepto_listado();
    if (!conceptos) return;
    const Cursor conjunto = conjunto_conceptos(*conceptos, chksocio->isChecked());
    const auto lineas = caja.detalle_emitido_cobrado_x_persona(txtid_persona->text().trimmed());
    if (!lineas) return;
    // Called without pares, tabla gives the layout with a total, which the headings and column
    // numbers below assume.
    Cursor filas = tabla(*lineas, conjunto, cmbanio->value().toInt(), mostrar == QLatin1String("E"));
    const int n = conjunto.num_filas();
    QStringList encabezados{QStringLiteral("Periodo")};
    for (int k = 0; k < n; ++k) encabezados << texto(conjunto, k, "desc_corta");
    encabezados << QStringLiteral("TOTAL");
    grddatos->set_cursor(std::move(filas));
    grddatos->set_encabezados(encabezados);
    // Hides id_periodo, which has no heading. With three concepts that is column 5, after the
    // total in column 4.
    grddatos->setColumnHidden(n + 2, true);
    // Fixed widths: past ten columns the grid scrolls sideways.
    grddatos->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grddatos->setColumnWidth(0, 150);
    const QFontMetrics fm = grddatos->horizontalHeader()->fontMetrics();
    // Each amount column fits its heading plus 24 pixels and is never under 92.
    for (int c = 1; c <= n + 1; ++c)
        grddatos->setColumnWidth(c, std::max(92, fm.horizontalAdvance(encabezados.at(c)) + 24));
    if (grddatos->cursor().num_filas() > 0) grddatos->set_fila_actual(0);
}

// Needs a person but no kind of amount, since both amounts are written. With no year chosen the
// start becomes 0 and the whole history goes out.
void frm_resumenpersona::generar_hoja() {
    auto& msg = zv::mensajes();
    if (txtnombres->text().trimmed().isEmpty()) return msg.aviso(QStringLiteral("Debe de seleccionar una persona"));
    const QString id = txtid_persona->text().trimmed();
    const Cursor mapa = datos::Generales().obtener_mapa_excel();
    const auto persona = datos::Generales().persona_obtener_x_id(id);
    if (!persona) return;
    // Taken from the person's fresh record, not from the check box; an empty record counts as not
    // a member.
    const bool socio = !persona->vacio() && persona->valor(0, QStringLiteral("socio")).entero() == 1;
    const datos::Caja caja;
    const auto conceptos = caja.concepto_listado();
    if (!conceptos) return;
    const Cursor conjunto = conjunto_conceptos(*conceptos, socio);
    const auto lineas = caja.detalle_emitido_cobrado_x_persona(id);
    if (!lineas) return;
    const Cursor filas = tabla(*lineas, conjunto, cmbanio->value().toInt(), true, true);
    // The template is copied after the queries, so a failed query leaves no file behind.
    const auto ruta = plantillas::copiar(QStringLiteral("RecEmiPlant.xlsx"), QStringLiteral("Hist"));
    if (!ruta) return;
    // The letters of a column number from the map (numbers above 2); one the map lacks takes the
    // letters its number gives.
    QHash<int, QString> letras;
    for (int i = 0; i < mapa.num_filas(); ++i) {
        const int n = static_cast<int>(mapa.valor(i, QStringLiteral("codcolumna")).entero());
        if (n > 2) letras.insert(n, texto(mapa, i, "nomcolumna"));
    }
    auto letra = [&letras](int n) { return letras.value(n, excel::letras_columna(n)); };
    excel::Libro libro;
    // From here on ok carries the first failure: later writes are skipped, so error() still tells
    // of that one.
    bool ok = libro.abrir(*ruta) && libro.escribir_texto(3, 3, id) &&
              libro.escribir_texto(3, 6, persona->vacio() ? QString() : texto(*persona, 0, "numdni")) &&
              libro.escribir_texto(3, 9, persona->vacio() ? QString() : texto(*persona, 0, "numruc")) &&
              libro.escribir_texto(5, 3, historial::apellidos_nombres(*persona));
    const excel::Formato titulo{.relleno = kFondoTitulo, .color = QColor(Qt::white), .borde = true};
    for (int k = 1; ok && k <= conjunto.num_filas(); ++k) {
        // Concept 1 takes columns 3 and 4, concept 2 takes 5 and 6; row 8 merges each pair under
        // the concept's name.
        const int ce = 2 * k + 1;
        const int cs = 2 * k + 2;
        ok = libro.combinar(letra(ce) + QStringLiteral("8:") + letra(cs) + QStringLiteral("8")) &&
             libro.escribir_texto(8, ce, texto(conjunto, k - 1, "desc_corta")) &&
             libro.escribir_texto(9, ce, QStringLiteral("EMITIDO")) && libro.escribir_texto(9, cs, QStringLiteral("SALDO"));
        // Both cells of the merged heading get the format, not just the one holding the text.
        for (int fila = 8; ok && fila <= 9; ++fila) ok = libro.formato(fila, ce, titulo) && libro.formato(fila, cs, titulo);
    }
    // Data starts under the two heading rows. Table column c goes to sheet column 2 + c, so the
    // first amount lands in column 3 under its heading; id_periodo is not written.
    for (int i = 0; ok && i < filas.num_filas(); ++i) {
        ok = libro.escribir_texto(10 + i, 2, filas.valor(i, 0).texto());
        for (int c = 1; ok && c <= 2 * conjunto.num_filas(); ++c) ok = libro.escribir_numero(10 + i, 2 + c, filas.valor(i, c).numero());
    }
    // After a failed write the book is not saved, and the copy is opened only once saving has
    // worked.
    if (!ok || !libro.guardar()) return msg.aviso(libro.error());
    shell::abrir_archivo(*ruta);
}

}  // namespace reports
