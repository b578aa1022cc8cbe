// The configurable balance sheet: the lines' title accounts, the account picker and the yearly
// balance with its workbook.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "books/frm_estados.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace books {

using datos::Contabilidad;
using zv::Cursor;
using zv::Decimal;

namespace {

// Reads a column by name and trims it, so that blanks padding a code do not spoil the comparisons
// and lookups made with it.
QString texto(const Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).texto().trimmed(); }

// The title accounts of the chart, in the listing's order.
std::optional<Cursor> cuentas_titulo() {
    // nullopt means that the listing could not be read; a chart without title accounts gives an
    // empty cursor instead, and callers treat the two differently.
    const auto c = Contabilidad().plcuentas_listado();
    if (!c) return std::nullopt;
    return c->filtrar([](const Cursor& x, int f) { return texto(x, f, "tipo") == QLatin1String("T"); });
}

}  // namespace

// ---------------------------------------------------------------- frm_configbgen

frm_configbgen::frm_configbgen(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    auto* v = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new ui::etiqueta(QStringLiteral("Linea del Balance"), this));
    // The combo box keeps this function and runs it from llenar(). It offers only the lines whose
    // documento is "BG", in id_linea order, showing the description and holding id_linea as the
    // value that the other methods read. If the listing fails, the list stays empty.
    CmbLineas = new cmb_filas(
        [](cmb_filas& l) {
            auto lineas = Contabilidad().bgendetalle_listado();
            if (!lineas) return;
            lineas->ordenar({{QStringLiteral("id_linea")}});
            for (int i = 0; i < lineas->num_filas(); ++i)
                if (texto(*lineas, i, "documento") == QLatin1String("BG"))
                    l.agregar(texto(*lineas, i, "descripcion").toUpper(), texto(*lineas, i, "id_linea"));
        },
        this);
    CmbLineas->setObjectName(QStringLiteral("CmbLineas"));
    fila->addWidget(CmbLineas, 1);
    v->addLayout(fila);
    GrdConfig = new ui::grddatos(this);
    GrdConfig->setObjectName(QStringLiteral("GrdConfig"));
    GrdConfig->set_encabezados({QStringLiteral("Cuenta"), QStringLiteral("Descripción ")});
    v->addWidget(GrdConfig, 1);
    btnagregar = new ui::btn(QStringLiteral("Agregar Cuenta"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btnquitar = new ui::btn(QStringLiteral("Quitar Cuenta"), this);
    btnquitar->setObjectName(QStringLiteral("btnquitar"));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnagregar);
    pie->addWidget(btnquitar);
    v->addLayout(pie);
    connect(CmbLineas, &ui::cmb::click, this, &frm_configbgen::cargar_cuentas);
    connect(btnagregar, &QPushButton::clicked, this, &frm_configbgen::agregar_cuenta);
    connect(btnquitar, &QPushButton::clicked, this, &frm_configbgen::quitar_cuenta);
    resize(560, 440);
}

// Rebuilds the grid for the chosen line by joining two listings in memory: the configuration rows
// give the accounts, the title accounts give their descriptions. It runs after a line is picked
// and again after accounts are added or removed, so the grid shows what is stored and not what was
// asked for.
void frm_configbgen::cargar_cuentas() {
    const QString linea = CmbLineas->value();
    Cursor q(QStringLiteral("qConfig"), {{QStringLiteral("id_cuenta"), zv::TipoColumna::Texto, 12, 0},
                                         {QStringLiteral("descripcion"), zv::TipoColumna::Texto, 150, 0},
                                         {QStringLiteral("id_registro"), zv::TipoColumna::Texto, 10, 0}});
    // With no line chosen, or when either listing fails, the cursor stays without rows and the
    // grid is emptied, so accounts of the former line do not linger under the new one.
    if (!linea.isEmpty()) {
        const auto config = Contabilidad().bgenconfig_listado();
        const auto titulos = config ? cuentas_titulo() : std::nullopt;
        if (config && titulos) {
            for (int i = 0; i < config->num_filas(); ++i) {
                if (texto(*config, i, "id_linea") != linea) continue;
                const QString cuenta = texto(*config, i, "id_cuenta");
                // An account missing from the title accounts keeps its row with a blank
                // description, so the user can still see it and remove it.
                const int t = titulos->localizar(QStringLiteral("id_cuenta"), cuenta);
                q.agregar_fila({cuenta, t >= 0 ? texto(*titulos, t, "descripcion") : QString(), texto(*config, i, "id_registro")});
            }
        }
    }
    q.ordenar({{QStringLiteral("id_cuenta")}});
    GrdConfig->set_cursor(q);
    // The third column, id_registro, gets width 0: it is not for reading, but quitar_cuenta()
    // needs it as the key of the row to delete.
    GrdConfig->set_anchos({90, 360, 0});
    if (!q.vacio()) GrdConfig->set_fila_actual(0);
}

// Opens the picker with the accounts already in the grid left out, inserts one configuration row
// for each code it returns, and reloads the grid.
void frm_configbgen::agregar_cuenta() {
    const QString linea = CmbLineas->value();
    if (linea.isEmpty()) return;
    QString excluir;
    const Cursor& actuales = GrdConfig->cursor();
    // Builds the list of codes to leave out: a grid with accounts 10 and 12 gives "10|12|". The
    // picker skips empty parts, so the closing bar adds no blank code.
    for (int i = 0; i < actuales.num_filas(); ++i) excluir += texto(actuales, i, "id_cuenta") + u'|';
    // An empty grid sends "X", which the picker reads as nothing to leave out.
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("sel_config_cuenta"), {excluir.isEmpty() ? QStringLiteral("X") : excluir});
    // The picker answers "X" unless its load button was pressed, so this return covers a cancelled
    // choice. Pressing the button with nothing ticked answers an empty text, which passes here,
    // inserts nothing and just reloads.
    if (!r.es_texto() || ui::es_x(r)) return;
    const Contabilidad c;
    for (const QString& codigo : r.texto().split(u'|', Qt::SkipEmptyParts)) {
        // Each row takes its own id. An empty id ends the loop, because a row stored without one
        // could not be singled out by quitar_cuenta().
        const QString id = procedimientos::sistema().generar_indice(QStringLiteral("CTB08"));
        if (id.isEmpty()) break;
        entidades::aaaentidadesaaa reg(QStringLiteral("ctb_bgen_config"));
        reg.set(QStringLiteral("id_registro"), id);
        reg.set(QStringLiteral("id_linea"), linea);
        reg.set(QStringLiteral("id_cuenta"), codigo.trimmed());
        // The codes after a failed insert are not inserted.
        if (c.bgenconfig_insertar(reg) <= 0) break;
    }
    // Reached after an early break too, so the accounts inserted before the failure show up in the
    // grid.
    cargar_cuentas();
}

void frm_configbgen::quitar_cuenta() {
    if (CmbLineas->value().isEmpty()) return;
    const int f = GrdConfig->fila_actual();
    // Covers an empty grid and a grid without a current row, before the user is asked to confirm
    // anything.
    if (f < 0 || f >= GrdConfig->cursor().num_filas()) return;
    if (!zv::mensajes().preguntar(QStringLiteral("Seguro de quitar esta cuenta de la confiuración"))) return;
    // The row is deleted by its own id and not by its account, so the same account set up under
    // another line keeps its row.
    const QString id = texto(GrdConfig->cursor(), f, "id_registro");
    conexion::Ambito a;
    if (!a) return;
    // Zero counts as a failure as well: if no row was deleted, the grid is left as it is.
    if (gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DELETE FROM ctb_bgen_config WHERE id_registro = ?"), {id}) <= 0)
        return;
    cargar_cuentas();
}

// ---------------------------------------------------------------- sel_config_cuenta

sel_config_cuenta::sel_config_cuenta(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Seleccione Cuentas "));
    auto* v = new QVBoxLayout(this);
    grdCuentas = new ui::grddatos(this);
    grdCuentas->setObjectName(QStringLiteral("grdCuentas"));
    grdCuentas->set_encabezados({QString(), QStringLiteral("Descripción de Cuenta")});
    v->addWidget(grdCuentas, 1);
    btncargar = new ui::btn(QStringLiteral("&Cargar"), this);
    btncargar->setObjectName(QStringLiteral("btncargar"));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btncargar);
    v->addLayout(pie);
    connect(grdCuentas, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btncargar, &QPushButton::clicked, this, &sel_config_cuenta::cargar);
    resize(560, 480);
}

// Takes the codes to leave out, joined by bars, and lists the remaining title accounts with a tick
// column. It returns false only when the chart cannot be read; if every account is left out, the
// grid is simply empty.
bool sel_config_cuenta::init(const ui::Argumentos& args) {
    // Stays as the answer until cargar() replaces it, which is how the caller tells a closed
    // window from a choice.
    retorno = QStringLiteral("X");
    const QString arg = args.empty() || !args[0].es_texto() ? QString() : args[0].texto().trimmed();
    QStringList fuera;
    // "10|12|" leaves out 10 and 12; an empty argument or "X" leaves out nothing.
    if (!arg.isEmpty() && arg != QLatin1String("X"))
        for (const QString& c : arg.split(u'|', Qt::SkipEmptyParts)) fuera << c.trimmed();
    const auto titulos = cuentas_titulo();
    if (!titulos) return false;
    // marcar() and cargar() rely on this layout: column 0 holds the tick as 0 or 1, and id_cuenta
    // holds the bare code to return, since the visible text mixes it with the description.
    Cursor q(QStringLiteral("qCuentas"), {{QStringLiteral("sel"), zv::TipoColumna::Numero, 1, 0},
                                          {QStringLiteral("descripcion"), zv::TipoColumna::Texto, 200, 0},
                                          {QStringLiteral("id_cuenta"), zv::TipoColumna::Texto, 12, 0}});
    for (int i = 0; i < titulos->num_filas(); ++i) {
        const QString codigo = texto(*titulos, i, "id_cuenta");
        if (fuera.contains(codigo)) continue;
        // Account 10 described as "Caja" with the subclass "Corriente" reads "10 - Caja
        // [Corriente]".
        q.agregar_fila({0, codigo + QStringLiteral(" - ") + texto(*titulos, i, "descripcion") + QStringLiteral(" [") +
                               texto(*titulos, i, "desc_subclasifica") + u']',
                        codigo});
    }
    grdCuentas->set_cursor(q);
    grdCuentas->modelo().set_columna_check(0);
    // The width of 0 hides the code column, whose content already opens the visible text.
    grdCuentas->set_anchos({28, 480, 0});
    return true;
}

// Flips the tick of the clicked row. The click handler passes only the row, so a click on the
// description works like one on the tick itself.
void sel_config_cuenta::marcar(int fila) {
    if (fila < 0 || fila >= grdCuentas->cursor().num_filas()) return;
    grdCuentas->modelo().modificar([fila](Cursor& c) { c.set_valor(fila, 0, c.valor(fila, 0).entero() == 1 ? 0 : 1); });
}

// Joins the ticked codes in the form agregar_cuenta() splits: ticks on 10 and 12 give "10|12|".
// With no ticks the answer is an empty text, not "X".
void sel_config_cuenta::cargar() {
    QString r;
    const Cursor& c = grdCuentas->cursor();
    for (int i = 0; i < c.num_filas(); ++i)
        if (c.valor(i, 0).entero() == 1) r += texto(c, i, "id_cuenta") + u'|';
    retorno = r;
    cerrar();
}

// ---------------------------------------------------------------- frm_bgen_generar

namespace {

// This order is the index shared by grids, totales, balance.grupos, balance.totales and the
// sections of the workbook: 0 and 1 are assets, 2 and 3 liabilities, 4 equity. Moving an entry
// means moving it in all of them.
const char* const kTitulosGrupo[5] = {"Activo Corriente", "Activo No Corriente", "Pasivo Corriente", "Pasivo No Corriente",
                                      "Patrimonio"};

ui::txt* caja_total(const QString& nombre, QWidget* padre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(nombre);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight);
    t->setText(QStringLiteral("0.00"));
    return t;
}

// Rounds for the screen only; exportar_excel() writes the Decimal values as they are in balance.
QString monto(const Decimal& d) { return d.redondear(2).texto_miles(2); }

}  // namespace

frm_bgen_generar::frm_bgen_generar(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Generacón de Balance General"));
    auto* v = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Año"), this));
    CmbAnio = new cmbanios(QString(), this);
    CmbAnio->setObjectName(QStringLiteral("CmbAnio"));
    fila->addWidget(CmbAnio);
    fila->addStretch();
    btnexcel = new ui::btn(QStringLiteral("Excel"), this);
    btnexcel->setObjectName(QStringLiteral("btnexcel"));
    fila->addWidget(btnexcel);
    v->addLayout(fila);
    auto* lados = new QGridLayout;
    static const char* const kNombresGrid[5] = {"grdActCorr", "grdActNCor", "grdPasCorr", "grdPasNCor", "grdPatrimonio"};
    static const char* const kNombresTotal[5] = {"txttotal_actcorr", "txttotal_actncor", "txttotal_pascorr",
                                                 "txttotal_pasncor", "txttotal_patrimonio"};
    // Assets on the left (current ones over two rows), liabilities and equity on the right.
    static const int kColumna[5] = {0, 0, 1, 1, 1};
    // Read with the column and span tables by group index: group 0 takes rows 0 and 1 of the left
    // column and group 1 takes row 2, while groups 2, 3 and 4 take rows 0, 1 and 2 of the right
    // column. Both sides therefore end on the same row.
    static const int kFila[5] = {0, 2, 0, 1, 2};
    static const int kFilas[5] = {2, 1, 1, 1, 1};
    for (int g = 0; g < 5; ++g) {
        auto* caja = new QGroupBox(this);
        auto* cv = new QVBoxLayout(caja);
        grids[g] = new ui::grddatos(caja);
        grids[g]->setObjectName(QString::fromLatin1(kNombresGrid[g]));
        grids[g]->set_encabezados({QString::fromLatin1(kTitulosGrupo[g]), QStringLiteral("Monto")});
        cv->addWidget(grids[g], 1);
        auto* pie = new QHBoxLayout;
        pie->addStretch();
        pie->addWidget(new ui::etiqueta(QStringLiteral("Total de ") + QString::fromLatin1(kTitulosGrupo[g]), caja));
        totales[g] = caja_total(QString::fromLatin1(kNombresTotal[g]), caja);
        pie->addWidget(totales[g]);
        cv->addLayout(pie);
        lados->addWidget(caja, kFila[g], kColumna[g], kFilas[g], 1);
    }
    v->addLayout(lados, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(new ui::etiqueta(QStringLiteral("TOTAL ACTIVOS"), this));
    txttotal_activo = caja_total(QStringLiteral("txttotal_activo"), this);
    pie->addWidget(txttotal_activo);
    pie->addStretch();
    pie->addWidget(new ui::etiqueta(QStringLiteral("TOTAL PASIVO Y PATRIMONIO"), this));
    txttotal_pasivo = caja_total(QStringLiteral("txttotal_pasivo"), this);
    pie->addWidget(txttotal_pasivo);
    v->addLayout(pie);
    connect(CmbAnio, &ui::cmb::click, this, &frm_bgen_generar::generar_balance);
    connect(btnexcel, &QPushButton::clicked, this, &frm_bgen_generar::exportar_excel);
    resize(900, 640);
}

// Reads the year's entry lines, the balance lines and their accounts, and lets
// balance_configurable() combine them. All three reads must succeed before anything on the form
// changes, so after a failure the former balance, its year and the grids still belong together.
void frm_bgen_generar::generar_balance() {
    const QString elegido = CmbAnio->value().trimmed();
    if (elegido.isEmpty()) return;
    // A year becomes its first and twelfth period: "2023" asks for "202301" to "202312".
    const auto lineas = lineas_periodos(elegido + QStringLiteral("01"), elegido + QStringLiteral("12"));
    if (!lineas) return;
    const Contabilidad c;
    const auto config = c.bgenconfig_listado();
    if (!config) return;
    const auto detalle = c.bgendetalle_listado();
    if (!detalle) return;
    balance = balance_configurable(*lineas, *detalle, *config);
    // Set only once the balance is computed, because exportar_excel() takes the year from here and
    // not from the combo box, which may already show a year that failed to load.
    anio = elegido;
    for (int g = 0; g < 5; ++g) {
        grids[g]->set_cursor(balance.grupos[g]);
        // Only the description and the amount are visible; the two columns after them get width 0.
        grids[g]->set_anchos({260, 100, 0, 0});
        if (!balance.grupos[g].vacio()) grids[g]->set_fila_actual(0);
        totales[g]->setText(monto(balance.totales[g]));
    }
    txttotal_activo->setText(monto(balance.total_activo()));
    txttotal_pasivo->setText(monto(balance.total_pasivo_patrimonio()));
}

// Fills a copy of the template with the balance already on the form, without reading the accounts
// again, and opens it once it is saved.
void frm_bgen_generar::exportar_excel() {
    // Empty until generar_balance() has succeeded once, so there is always a balance to write past
    // this point.
    if (anio.isEmpty()) return;
    auto& msg = zv::mensajes();
    // Only years before the current one may be exported, since the title states the position at 31
    // December: during 2024, "2023" passes and "2024" is refused.
    if (anio.toInt() >= zv::ahora_estacion().date().year()) {
        msg.aviso(QStringLiteral("El Balanace General no se puede en un año no terminado"));
        return;
    }
    const auto ruta = plantillas::copiar(QStringLiteral("plBalcGeneral.xlsx"), QStringLiteral("Pdr"));
    if (!ruta) return;
    excel::Libro libro;
    if (!libro.abrir(*ruta)) {
        msg.aviso(libro.error());
        return;
    }
    const auto& p = *zv::ctx().oparametros;
    const excel::Formato negrita{.negrita = true};
    const excel::Formato cursiva{.cursiva = true};
    const excel::Formato negrita_cursiva{.negrita = true, .cursiva = true};
    // From here on, ok is chained through every write: the first failure turns it false, the &&
    // skips the writes that follow, and the file is then neither saved nor opened.
    bool ok = libro.escribir_texto(2, 1, p.texto(QStringLiteral("gen02")).trimmed()) &&
              libro.escribir_texto(3, 1, p.texto(QStringLiteral("gen01")).trimmed()) &&
              libro.escribir_texto(4, 1, QStringLiteral("BALANCE GENERALE AL 31 DE DICIEMBRE DEL ") + anio);
    // One side: its sections from row 7, each a heading, its lines, its total; a blank row between.
    struct Seccion {
        // Index into balance.grupos and balance.totales.
        int grupo;
        const char* titulo;
        const char* total;
        // nullptr leaves the format of that cell untouched.
        const excel::Formato* formato_titulo_monto;  // the heading row's amount cell
        const excel::Formato* formato_total;
    };
    // Writes the sections one below another, texts in the given column and amounts in the next. A
    // first section with three lines has its heading on row 7, lines on 8 to 10 and total on 11;
    // row 12 stays blank and the next heading goes on 13. A group without lines still gets its
    // heading and total.
    const auto lado = [&](int columna, std::initializer_list<Seccion> secciones) {
        int fila = 7;
        bool primera = true;
        for (const Seccion& s : secciones) {
            if (!primera) ++fila;
            primera = false;
            ok = ok && libro.escribir_texto(fila, columna, QString::fromLatin1(s.titulo)) && libro.formato(fila, columna, negrita);
            if (s.formato_titulo_monto) ok = ok && libro.formato(fila, columna + 1, *s.formato_titulo_monto);
            ++fila;
            const Cursor& q = balance.grupos[s.grupo];
            // The first two columns of a group are its text and its amount, the same two the grid
            // shows.
            for (int i = 0; ok && i < q.num_filas(); ++i, ++fila)
                ok = libro.escribir_texto(fila, columna, q.valor(i, 0).texto()) &&
                     libro.escribir_numero(fila, columna + 1, q.valor(i, 1).numero());
            ok = ok && libro.escribir_texto(fila, columna, QString::fromLatin1(s.total)) &&
                 libro.escribir_numero(fila, columna + 1, balance.totales[s.grupo]) &&
                 libro.formato(fila, columna, *s.formato_total) && libro.formato(fila, columna + 1, *s.formato_total);
            ++fila;
        }
        // The row counter already stands one past the last total, hence the minus one.
        return fila - 1;  // the side's last row
    };
    // Assets fill columns 2 and 3; the other side fills 5 and 6, so the two can have different
    // lengths without touching.
    const int izquierda = lado(2, {{0, "ACTIVO CORRIENTE", "TOTAL ACTIVO CORRIENTE:", nullptr, &negrita},
                                   {1, "ACTIVO NO CORRIENTE", "TOTAL ACTIVO NO CORRIENTE:", &cursiva, &negrita_cursiva}});
    const int derecha = lado(5, {{2, "PASIVO CORRIENTE", "TOTAL PASIVO CORRIENTE:", nullptr, &negrita},
                                 {3, "PASIVO NO CORRIENTE", "TOTAL PASIVO NO CORRIENTE:", &cursiva, &negrita},
                                 {4, "PATRIMONIO NETO", "TOTAL PATRIMONIO NETO:", nullptr, &negrita}});
    // Below the longer side, so the closing totals never fall on the other side's rows.
    const int cierre = std::max(izquierda, derecha) + 3;
    const excel::Formato cierre_formato{.negrita = true, .tamano = 10.0};
    // If the sides end on rows 17 and 23, the closing totals go on row 26, with two blank rows
    // above them.
    ok = ok && libro.escribir_texto(cierre, 2, QStringLiteral("TOTAL DE ACTIVO")) &&
         libro.escribir_numero(cierre, 3, balance.total_activo()) &&
         libro.escribir_texto(cierre, 5, QStringLiteral("TOTAL DE PASIVO Y PATRIMONIO")) &&
         libro.escribir_numero(cierre, 6, balance.total_pasivo_patrimonio());
    for (int col : {2, 3, 5, 6}) ok = ok && libro.formato(cierre, col, cierre_formato);
    if (!ok || !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    shell::abrir_archivo(*ruta);
}

}  // namespace books
