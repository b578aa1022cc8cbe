/*
 * Turns one year's service readings into an Excel workbook with two sheets: monthly figures by
 * holder and stall, and totals by period. generar reads the data once and gives the same cursor to
 * estadistica and resumen, which only reshape it in memory; escribir then fills a copy of the
 * template from both results. base_mensual ties the two ends together: estadistica stores each
 * value at the index it returns and escribir reads it back from there, so the columns that
 * estadistica declares must stay in the order of that formula.
 */
#include "reports/frm_gerencia_servicios.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>
#include <map>

#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "reports/gerencia.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace reports {

namespace {

using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

// Must equal the number of identifying columns that estadistica declares ahead of the monthly
// ones; one more column there moves every monthly index.
constexpr int kPrimerMensual = 5;  // index of L01MAnt in qResultado
// The same order holds in kNombresValor, in the array built for each reading and in the sheet's
// columns, so a change must be made in all of them.
constexpr int kValores = 5;        // MAnt, MAct, MCons, Fact, Deuda
constexpr int kFilaDatos = 8;
constexpr int kFilaResumen = 4;
const char* const kNombresValor[kValores] = {"MAnt", "MAct", "MCons", "Fact", "Deuda"};

// The index of a kind's and month's first field; -1 for another kind or a month outside 1 to 12.
int base_mensual(const QString& tipo, int mes) {
    if (mes < 1 || mes > 12) return -1;
    const int k = tipo == QLatin1String("L") ? 0 : tipo == QLatin1String("A") ? 1 : -1;
    // All twelve "L" months come before the "A" months. "L" in month 1 gives 5; "A" in month 3
    // gives 5 + (12 + 2) * 5 = 75; "A" in month 12 gives 120, the first of the last five fields.
    return k < 0 ? -1 : kPrimerMensual + (k * 12 + mes - 1) * kValores;
}

// "202403" gives 3. Text that is not a number gives 0, which base_mensual rejects.
int mes_de(const QString& periodo) { return periodo.trimmed().right(2).toInt(); }

// Column positions looked up once per cursor, so the loops over readings need no search by name
// for each cell. A negative position is treated by texto and numero as an absent column.
struct Columnas {
    int persona, nombre, puesto, desc, tipo, periodo, anterior, medida, consumo, facturar, saldo;
    explicit Columnas(const zv::Cursor& c)
        : persona(c.indice_columna(QStringLiteral("id_persona"))),
          nombre(c.indice_columna(QStringLiteral("apenompersona"))),
          puesto(c.indice_columna(QStringLiteral("id_puesto"))),
          desc(c.indice_columna(QStringLiteral("desc_puesto"))),
          tipo(c.indice_columna(QStringLiteral("tipo"))),
          periodo(c.indice_columna(QStringLiteral("id_periodo"))),
          anterior(c.indice_columna(QStringLiteral("med_anterior"))),
          medida(c.indice_columna(QStringLiteral("medida"))),
          consumo(c.indice_columna(QStringLiteral("calc_consumo"))),
          facturar(c.indice_columna(QStringLiteral("monto_facturar"))),
          saldo(c.indice_columna(QStringLiteral("mon_saldo"))) {}
};

// Trimming matters because these texts serve as keys: padded and unpadded forms of one id must
// meet in the same row.
QString texto(const zv::Cursor& c, int fila, int col) { return col < 0 ? QString() : c.valor(fila, col).texto().trimmed(); }
Decimal numero(const zv::Cursor& c, int fila, int col, int lugares) {
    return col < 0 ? Decimal() : c.valor(fila, col).numero().redondear(lugares);
}

}  // namespace

frm_gerencia_servicios::frm_gerencia_servicios(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Estadística Anual de Servicios"));
    spnanio = new QSpinBox(this);
    spnanio->setObjectName(QStringLiteral("spnanio"));
    const int actual = zv::ahora_estacion().date().year();
    // The max keeps the range valid if the station's clock is before 2017; setValue then settles
    // on 2017, since a spin box holds its value within its range.
    spnanio->setRange(2017, std::max(2017, actual));
    spnanio->setValue(actual);
    btngenerar = new ui::btn(QStringLiteral("&Generar Excel"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Seleccione Año"), this));
    fila->addWidget(spnanio);
    fila->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(fila);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngenerar);
    v->addLayout(botones);
    resize(360, 110);
    connect(btngenerar, &QPushButton::clicked, this, [this] { generar(); });
}

// Works in two passes: the first creates the rows, the second fills the months. They cannot be
// merged, because a reading goes to every row of its stall, including rows of holders who appear
// only further down.
zv::Cursor frm_gerencia_servicios::estadistica(const zv::Cursor& lecturas) {
    std::vector<zv::Columna> columnas = {{QStringLiteral("Identificador"), TipoColumna::Texto, 13},
                                         {QStringLiteral("Id_Puesto"), TipoColumna::Texto, 5},
                                         {QStringLiteral("Id_Persona"), TipoColumna::Texto, 8},
                                         {QStringLiteral("ApeNom"), TipoColumna::Texto, 120},
                                         {QStringLiteral("Puesto"), TipoColumna::Texto, 35}};
    for (const QChar tipo : {u'L', u'A'}) {
        for (int mes = 1; mes <= 12; ++mes) {
            const QString prefijo = tipo + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
            // The nesting of kind, month and value produces the order that base_mensual computes,
            // with names such as "L03MAnt". The three meter values have no decimals; the two
            // amounts have two.
            for (int k = 0; k < kValores; ++k)
                columnas.push_back({prefijo + QLatin1String(kNombresValor[k]), TipoColumna::Numero, k < 3 ? 8 : 9, k < 3 ? 0 : 2});
        }
    }
    zv::Cursor r(QStringLiteral("qResultado"), std::move(columnas));
    zv::Fila vacia(static_cast<size_t>(r.num_columnas()));
    // Months without a reading keep this default number, so escribir can treat each monthly field
    // as numeric.
    for (int i = kPrimerMensual; i < r.num_columnas(); ++i) vacia[static_cast<size_t>(i)] = Valor(Decimal());

    const Columnas c(lecturas);
    // One row per distinct holder, stall and names; each stall knows its rows.
    QHash<QString, int> combinaciones;
    QHash<QString, std::vector<int>> por_puesto;
    for (int i = 0; i < lecturas.num_filas(); ++i) {
        const QString persona = texto(lecturas, i, c.persona), puesto = texto(lecturas, i, c.puesto);
        const QString desc = texto(lecturas, i, c.desc), nombre = texto(lecturas, i, c.nombre);
        // The separator keeps different combinations apart: without it, "1" with "23" and "12"
        // with "3" would give the same key.
        const QString clave = persona + u'\x1f' + puesto + u'\x1f' + desc + u'\x1f' + nombre;
        if (combinaciones.contains(clave)) continue;
        zv::Fila f = vacia;
        f[0] = Valor(persona + puesto);
        f[1] = Valor(puesto);
        f[2] = Valor(persona);
        f[3] = Valor(nombre);
        f[4] = Valor(desc);
        const int fila = r.agregar_fila(std::move(f));
        combinaciones.insert(clave, fila);
        por_puesto[puesto].push_back(fila);
    }
    // Each reading's five values on every row of its stall; a later one replaces an earlier.
    for (int i = 0; i < lecturas.num_filas(); ++i) {
        // A skipped reading still has its row from the first pass; it just adds no monthly values.
        const int base = base_mensual(texto(lecturas, i, c.tipo), mes_de(texto(lecturas, i, c.periodo)));
        if (base < 0) continue;
        const Valor valores[kValores] = {Valor(numero(lecturas, i, c.anterior, 0)), Valor(numero(lecturas, i, c.medida, 0)),
                                         Valor(numero(lecturas, i, c.consumo, 0)), Valor(numero(lecturas, i, c.facturar, 2)),
                                         Valor(numero(lecturas, i, c.saldo, 2))};
        // The holder is not compared here: if a stall passed from one holder to another during the
        // year, both rows show the months of both.
        for (const int fila : por_puesto.value(texto(lecturas, i, c.puesto)))
            for (int k = 0; k < kValores; ++k) r.set_valor(fila, base + k, valores[k]);
    }
    // Sorting has to come last, because por_puesto holds row numbers that a new order would make
    // wrong.
    r.ordenar({{QStringLiteral("ApeNom")}});
    return r;
}

// Adds up all readings by period, with four totals for each kind. Here each reading counts once,
// whereas estadistica repeats it on all rows of its stall.
zv::Cursor frm_gerencia_servicios::resumen(const zv::Cursor& lecturas) {
    zv::Cursor r(QStringLiteral("qResumen"), {{QStringLiteral("id_periodo"), TipoColumna::Texto, 6},
                                              {QStringLiteral("lconsumo"), TipoColumna::Numero, 8},
                                              {QStringLiteral("lfact"), TipoColumna::Numero, 9, 2},
                                              {QStringLiteral("lrecauda"), TipoColumna::Numero, 9, 2},
                                              {QStringLiteral("ladeudo"), TipoColumna::Numero, 9, 2},
                                              {QStringLiteral("aconsumo"), TipoColumna::Numero, 8},
                                              {QStringLiteral("afact"), TipoColumna::Numero, 9, 2},
                                              {QStringLiteral("arecauda"), TipoColumna::Numero, 9, 2},
                                              {QStringLiteral("aadeudo"), TipoColumna::Numero, 9, 2}});
    const Columnas c(lecturas);
    std::map<QString, std::array<Decimal, 8>> periodos;  // ascending period
    for (int i = 0; i < lecturas.num_filas(); ++i) {
        const QString tipo = texto(lecturas, i, c.tipo);
        // Offset of the kind's four totals in the array: "L" uses 0 to 3 and "A" uses 4 to 7, in
        // the order of the columns declared above.
        const int k = tipo == QLatin1String("L") ? 0 : tipo == QLatin1String("A") ? 4 : -1;
        if (k < 0) continue;
        // The first reading of a period creates its entry with eight default totals, so a kind
        // without readings still fills its columns.
        auto& s = periodos[texto(lecturas, i, c.periodo)];
        const Decimal facturado = numero(lecturas, i, c.facturar, 2), saldo = numero(lecturas, i, c.saldo, 2);
        s[static_cast<size_t>(k)] += numero(lecturas, i, c.consumo, 0);
        s[static_cast<size_t>(k + 1)] += facturado;
        // What has been collected is derived, not read: 100.00 billed with a balance of 30.00 adds
        // 70.00 here and 30.00 to the debt.
        s[static_cast<size_t>(k + 2)] += facturado - saldo;
        s[static_cast<size_t>(k + 3)] += saldo;
    }
    for (const auto& [periodo, s] : periodos) {
        zv::Fila f{Valor(periodo)};
        for (const Decimal& d : s) f.push_back(Valor(d));
        r.agregar_fila(std::move(f));
    }
    return r;
}

// Stops at the first failed write and returns false, as it does when either sheet cannot be
// selected. The workbook must already be open, and saving is left to the caller.
bool frm_gerencia_servicios::escribir(excel::Libro& libro, const zv::Cursor& est, const zv::Cursor& res,
                                      const std::function<void(int)>& nota) {
    if (!libro.seleccionar_hoja(QStringLiteral("Datos"))) return false;
    bool ok = true;
    for (int r = 0; ok && r < est.num_filas(); ++r) {
        const int fila = kFilaDatos + r;
        if (nota) nota(fila);
        const zv::Fila& f = est.fila(r);
        // Fields 0 and 1, the joined identifier and the stall's id, stay in the cursor and are not
        // written.
        ok = libro.escribir_texto(fila, 1, f[2].texto()) && libro.escribir_texto(fila, 2, f[3].texto()) &&
             libro.escribir_texto(fila, 3, f[4].texto());
        // Month m fills ten columns from 4 + 10 (m - 1): electricity's five values, then water's.
        for (int mes = 1; ok && mes <= 12; ++mes) {
            // March starts at column 24, so electricity takes 24 to 28 and water 29 to 33.
            const int col = 4 + 10 * (mes - 1);
            for (int s = 0; ok && s < 2; ++s) {
                // The cursor keeps the two kinds in separate blocks while the sheet alternates
                // them within each month, so the index is looked up again: for March, 15 and then
                // 75.
                const int base = base_mensual(s == 0 ? QStringLiteral("L") : QStringLiteral("A"), mes);
                for (int k = 0; ok && k < kValores; ++k)
                    ok = libro.escribir_numero(fila, col + s * kValores + k, f[static_cast<size_t>(base + k)].numero());
            }
        }
    }
    if (!ok || !libro.seleccionar_hoja(QStringLiteral("Resumenes"))) return false;
    for (int r = 0; ok && r < res.num_filas(); ++r) {
        const zv::Fila& f = res.fila(r);
        // Field 0, the period, is not written; fields 1 to 8 go to columns 2 to 9, one row per
        // period in ascending order.
        for (int k = 1; ok && k <= 8; ++k) ok = libro.escribir_numero(kFilaResumen + r, 1 + k, f[static_cast<size_t>(k)].numero());
    }
    return ok;
}

void frm_gerencia_servicios::generar() {
    const QString anio = QString::number(spnanio->value());
    const auto lecturas = datos::Gerencia().todas_medidas_servicios(anio);
    if (!lecturas) return;
    const zv::Cursor est = estadistica(*lecturas);
    const zv::Cursor res = resumen(*lecturas);
    const auto ruta = plantillas::copiar(QStringLiteral("plMedidas.xlsx"), QStringLiteral("MvCj"));
    if (!ruta) return;
    auto& msg = zv::mensajes();
    auto* avisos = zv::ctx().avisos.get();
    excel::Libro libro;
    // The chain opens, writes and saves in that order, and a failure skips the rest, so a
    // half-filled workbook is not saved. The row notice is optional because avisos may be null.
    const bool ok = libro.abrir(*ruta) && escribir(libro, est, res, [avisos](int fila) {
                        if (avisos) avisos->aviso_pasajero(QStringLiteral("Escribiendo ") + QString::number(fila));
                    }) && libro.guardar();
    if (!ok) {
        // A failure that leaves no error text is put down to a sheet that could not be selected.
        msg.aviso(libro.error().isEmpty() ? QStringLiteral("La plantilla no tiene las hojas Datos y Resumenes") : libro.error());
        return;
    }
    shell::abrir_archivo(*ruta);
    msg.aviso(QStringLiteral("ya esta"));
}

}  // namespace reports
