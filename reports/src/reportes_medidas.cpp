// The metering outputs of the report service: the yearly control of readings, one stall's
// consumption history and the reading sheet of the meter readers.
#include <QColor>
#include <QHash>

#include "metering/operaciones.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace datos {

namespace {

using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

QString texto(const zv::Cursor& c, int fila, const QString& columna) {
    return c.valor(fila, columna).texto().trimmed();
}

// The notice service, unless the caller listens itself.
Reportes::Nota nota_o_avisos(const Reportes::Nota& nota) {
    // An empty function counts as no listener. The replacement looks up the notice service at each
    // call, and drops the text if there is none at that moment.
    if (nota) return nota;
    return [](const QString& t) {
        if (auto a = zv::ctx().avisos) a->aviso_pasajero(t);
    };
}

// "<texto><n>%" with two decimals, about once per hundredth of the work and at its end.
class Avance {
public:
    // The step is a whole number: 250 items report at every second one. With fewer than 100 the
    // division gives 0, which is raised to 1 because hecho divides by it.
    Avance(const Reportes::Nota& nota, QString texto, int total)
        : nota_(nota), texto_(std::move(texto)), total_(total), paso_(std::max(1, total / 100)) {}
    // Expects the count of finished items, starting at 1. With 250 items the first text ends in
    // "0.80%". The second test makes the last item report even when it is no multiple of the step.
    // With nothing to do, the callers' loops never get here, so total_ is not 0 in the division.
    void hecho(int n) {
        if (n % paso_ != 0 && n != total_) return;
        nota_(texto_ + QString::number(100.0 * n / total_, 'f', 2) + u'%');
    }

private:
    // Only a reference is kept, so the function must outlive this object. That is why the callers
    // store the result of nota_o_avisos in a local first and do not pass it in directly.
    const Reportes::Nota& nota_;
    QString texto_;
    int total_, paso_;
};

// The nine reading fields of each service, in the sheet's column order, after the prefix.
const QStringList kCamposLectura = {QStringLiteral("fecmed"),    QStringLiteral("medant"),
                                    QStringLiteral("medactual"), QStringLiteral("calculo"),
                                    QStringLiteral("mcalculo"),  QStringLiteral("ocobro"),
                                    QStringLiteral("mocobro"),   QStringLiteral("comprob"),
                                    QStringLiteral("saldo")};
// Where each reading field comes from in gen_consumos_serv_x_anio.
const QStringList kOrigenLectura = {QStringLiteral("fec_medida"),   QStringLiteral("med_anterior"),
                                    QStringLiteral("medida"),       QStringLiteral("calc_consumo"),
                                    QStringLiteral("monto_facturar"), QStringLiteral("orden_cobro"),
                                    QStringLiteral("facturado"),    QStringLiteral("doccobro"),
                                    QStringLiteral("saldo")};
// Seven descriptive columns come first, from id_puesto to nomperiodo. The light fields then take
// the indexes 7 to 15 and the water fields 16 to 24. Adding a column to the front of
// columnas_control moves this number.
constexpr int kPrimeraLectura = 7;  // index of lfecmed in qResultado
constexpr int kFilaInicio = 8;
const QColor kRojoClaro(255, 215, 215);

// One classification drives three places: the column's type, the conversion in campo_lectura and
// the way the cell is written.
enum class Clase { Fecha, Entero, Monto, Texto };
// The argument is the position in kCamposLectura: 0 is the date, 1 to 3 are the readings and the
// consumption, 5 and 7 texts, and 4, 6 and 8 amounts. Inserting or moving a field there means
// changing these numbers too.
Clase clase_campo(int i) {
    if (i == 0) return Clase::Fecha;
    if (i <= 3) return Clase::Entero;
    if (i == 5 || i == 7) return Clase::Texto;
    return Clase::Monto;
}

// Builds 7 + 2 * 9 = 25 columns. The light block must come before the water block, since the code
// below reaches the fields by offset and not by name.
std::vector<zv::Columna> columnas_control() {
    std::vector<zv::Columna> c = {{QStringLiteral("id_puesto"), TipoColumna::Texto, 5},
                                  {QStringLiteral("luz"), TipoColumna::Numero, 1},
                                  {QStringLiteral("agua"), TipoColumna::Numero, 1},
                                  {QStringLiteral("cod_interno"), TipoColumna::Texto, 20},
                                  {QStringLiteral("titular"), TipoColumna::Texto, 120},
                                  {QStringLiteral("id_periodo"), TipoColumna::Texto, 6},
                                  {QStringLiteral("nomperiodo"), TipoColumna::Texto, 40}};
    for (const QChar prefijo : {u'l', u'a'}) {
        for (int i = 0; i < kCamposLectura.size(); ++i) {
            const Clase k = clase_campo(i);
            // The prefix and the field make the name, for example lfecmed for light and afecmed
            // for water.
            c.push_back({prefijo + kCamposLectura[i],
                         k == Clase::Fecha   ? TipoColumna::Fecha
                         : k == Clase::Texto ? TipoColumna::Texto
                                             : TipoColumna::Numero,
                         k == Clase::Texto ? 16 : k == Clase::Entero ? 6 : 9, k == Clase::Monto ? 2 : 0});
        }
    }
    return c;
}

// A reading field as the control keeps it: whole readings, amounts to two places, trimmed texts,
// the empty date for none.
Valor campo_lectura(int i, const Valor& v) {
    switch (clase_campo(i)) {
    // Anything that is not a date, or is an empty one, becomes the one agreed empty date, so the
    // writer needs a single test to leave the cell blank.
    case Clase::Fecha: return v.es_fecha() && !zv::es_fecha_vacia(v.fecha()) ? v : Valor(zv::fecha_vacia());
    case Clase::Entero: return Valor(v.numero().redondear(0));
    case Clase::Monto: return Valor(v.numero().redondear(2));
    case Clase::Texto: return Valor(v.texto().trimmed());
    }
    // The switch returns for each of the four classes; this line gives the function a value on its
    // remaining path.
    return v;
}

}  // namespace

// Works in two passes. The first lays out one row for each stall and period, so 3 stalls and 12
// periods give 36 rows even without readings. The second puts each reading into its row. The rows
// keep the order of puestos and, within a stall, that of periodos.
zv::Cursor Reportes::control_medidas(const zv::Cursor& puestos, const zv::Cursor& lecturas,
                                     const zv::Cursor& periodos, const Nota& nota_dada) {
    // Held in a local because both Avance objects below keep a reference to it.
    const Nota nota = nota_o_avisos(nota_dada);
    zv::Cursor control(QStringLiteral("qResultado"), columnas_control());
    const int num_campos = static_cast<int>(kCamposLectura.size());
    // A new row: an empty date, zeros and blank texts in every reading field.
    zv::Fila vacia(static_cast<size_t>(control.num_columnas()));
    for (const QChar prefijo : {u'l', u'a'}) {
        // The offset is 7 for light and 16 for water, the same arithmetic as in the second pass.
        const int base = kPrimeraLectura + (prefijo == u'l' ? 0 : num_campos);
        for (int i = 0; i < num_campos; ++i) {
            const Clase k = clase_campo(i);
            vacia[static_cast<size_t>(base + i)] = k == Clase::Fecha   ? Valor(zv::fecha_vacia())
                                                   : k == Clase::Texto ? Valor(QString())
                                                                       : Valor(Decimal());
        }
    }
    // Each stall and period's row by key, so that laying a reading in costs one look-up.
    QHash<QString, int> filas;
    filas.reserve(puestos.num_filas() * periodos.num_filas());
    // The separator keeps the two parts apart: without it, stall "1" with period "23" and stall
    // "12" with period "3" would share a key.
    const auto clave = [](const QString& puesto, const QString& periodo) { return puesto + u'|' + periodo; };
    Avance recopilar(nota, QStringLiteral("Recopilando datos de los puestos al "), puestos.num_filas());
    for (int p = 0; p < puestos.num_filas(); ++p) {
        const QString id = texto(puestos, p, QStringLiteral("id_puesto"));
        // The two flags are read once per stall and repeated in each of its rows.
        // escribir_control_medidas asks only whether they are 0.
        const Valor luz(Decimal::prefijo_numerico(texto(puestos, p, QStringLiteral("medluz"))).entero());
        const Valor agua(Decimal::prefijo_numerico(texto(puestos, p, QStringLiteral("medagua"))).entero());
        const Valor cod(texto(puestos, p, QStringLiteral("codigo_interno")));
        const Valor titular(texto(puestos, p, QStringLiteral("persona")));
        for (int q = 0; q < periodos.num_filas(); ++q) {
            // Starts from a copy of the blank row, so a period without a reading already holds
            // values of the right type.
            zv::Fila f = vacia;
            const QString periodo = texto(periodos, q, QStringLiteral("id_periodo"));
            f[0] = id;
            f[1] = luz;
            f[2] = agua;
            f[3] = cod;
            f[4] = titular;
            f[5] = periodo;
            f[6] = texto(periodos, q, QStringLiteral("nomperiodo"));
            // Stores the index of the added row, through which the second pass writes. If a stall
            // and period came twice, the later row would receive the readings.
            filas.insert(clave(id, periodo), control.agregar_fila(std::move(f)));
        }
        recopilar.hecho(p + 1);
    }
    std::vector<int> origen;
    // Gives, for each field position, the matching column in the readings. kOrigenLectura must
    // therefore keep the same length and order as kCamposLectura.
    for (const QString& c : kOrigenLectura) origen.push_back(lecturas.indice_columna(c));
    const int col_tipo = lecturas.indice_columna(QStringLiteral("tipo"));
    const int col_puesto = lecturas.indice_columna(QStringLiteral("id_puesto"));
    const int col_periodo = lecturas.indice_columna(QStringLiteral("id_periodo"));
    Avance cargar(nota, QStringLiteral("Cargando información de las Medidas "), lecturas.num_filas());
    for (int r = 0; r < lecturas.num_filas(); ++r) {
        const QString tipo = lecturas.valor(r, col_tipo).texto().trimmed();
        // Readings of another type are skipped, but they still count for the progress below.
        if (tipo == QLatin1String("L") || tipo == QLatin1String("A")) {
            const auto it = filas.constFind(clave(lecturas.valor(r, col_puesto).texto().trimmed(),
                                                  lecturas.valor(r, col_periodo).texto().trimmed()));
            // A reading whose stall or period is not in the grid is left out. If two readings
            // share type, stall and period, the later one replaces the earlier, as nothing is
            // added up here.
            if (it != filas.constEnd()) {
                const int base = kPrimeraLectura + (tipo == QLatin1String("L") ? 0 : num_campos);
                for (int i = 0; i < num_campos; ++i)
                    control.set_valor(*it, base + i, campo_lectura(i, lecturas.valor(r, origen[static_cast<size_t>(i)])));
            }
        }
        // Stands outside both conditions, so that skipped readings count too and the progress ends
        // at 100.00%.
        cargar.hecho(r + 1);
    }
    return control;
}

// Writes one sheet row per control row, starting at row 8, and returns false at the first cell
// that fails. Opening and saving are left to generar_excel_medidas.
bool Reportes::escribir_control_medidas(excel::Libro& libro, const QString& anio, const zv::Cursor& control,
                                        const Nota& nota_dada) {
    const Nota nota = nota_o_avisos(nota_dada);
    if (!libro.escribir_texto(4, 2, anio)) return false;
    const int num_campos = static_cast<int>(kCamposLectura.size());
    const excel::Formato monto{.numero = QStringLiteral("#,##0.00")};
    const excel::Formato no_aplica{.relleno = kRojoClaro};
    Avance escribir(nota, QStringLiteral("Escribiendo Excel "), control.num_filas());
    bool ok = true;
    for (int r = 0; ok && r < control.num_filas(); ++r) {
        const int fila = kFilaInicio + r;
        const zv::Fila& f = control.fila(r);
        // Columns 1 to 4 get the id, the internal code, the holder and the period's name. The two
        // flags and the period's id, at indexes 1, 2 and 5, are not written.
        ok = libro.escribir_texto(fila, 1, f[0].texto()) && libro.escribir_texto(fila, 2, f[3].texto()) &&
             libro.escribir_texto(fila, 3, f[4].texto()) && libro.escribir_texto(fila, 4, f[6].texto());
        // The first round is light, in columns 5 to 13 with its flag in f[1]; the second is water,
        // in columns 14 to 22 with its flag in f[2].
        for (int s = 0; ok && s < 2; ++s) {
            const int col = 5 + s * num_campos;
            const int base = kPrimeraLectura + s * num_campos;
            // The flag outweighs the data: with 0, all nine cells say NO APLICA in light red, even
            // if a reading was laid into that row.
            if (f[static_cast<size_t>(1 + s)].entero() == 0) {
                for (int i = 0; ok && i < num_campos; ++i)
                    ok = libro.escribir_texto(fila, col + i, QStringLiteral("NO APLICA")) &&
                         libro.formato(fila, col + i, no_aplica);
                // Goes on to the other service of the same row; the normal cells of this one must
                // not overwrite the text just written.
                continue;
            }
            for (int i = 0; ok && i < num_campos; ++i) {
                const Valor& v = f[static_cast<size_t>(base + i)];
                switch (clase_campo(i)) {
                case Clase::Fecha:
                    // Blank when the row has no reading.
                    if (!zv::es_fecha_vacia(v.fecha())) ok = libro.escribir_fecha(fila, col + i, v.fecha());
                    break;
                case Clase::Entero: ok = libro.escribir_numero(fila, col + i, v.numero()); break;
                case Clase::Monto:
                    // The number format is set cell by cell, and only for amounts; whole readings
                    // keep the template's format.
                    ok = libro.escribir_numero(fila, col + i, v.numero()) && libro.formato(fila, col + i, monto);
                    break;
                case Clase::Texto: ok = libro.escribir_texto(fila, col + i, v.texto()); break;
                }
            }
        }
        escribir.hecho(r + 1);
    }
    return ok;
}

// The three queries and the grid are finished before the template is copied, so a failed query
// leaves no file behind. A query or copy that gives nothing ends the run without a message from
// here.
void Reportes::generar_excel_medidas(const QString& anio_dado) const {
    const QString anio = anio_dado.trimmed();
    auto& avisos = *zv::ctx().avisos;
    avisos.aviso_pasajero(QStringLiteral("Generando Excel, Espere por favor"));
    const auto puestos = consultar(QStringLiteral("gen_puestos_para_servicios"));
    if (!puestos) return;
    const auto lecturas = consultar(QStringLiteral("gen_consumos_serv_x_anio"), {anio});
    if (!lecturas) return;
    const auto periodos = consultar(QStringLiteral("gen_periodos_x_anio"), {anio});
    if (!periodos) return;
    zv::Cursor control = control_medidas(*puestos, *lecturas, *periodos);
    const auto ruta = plantillas::copiar(QStringLiteral("plMedAnio.xlsx"), QStringLiteral("Med"));
    if (!ruta) return;
    auto& msg = zv::mensajes();
    excel::Libro libro;
    // The workbook is saved only after each row was written; otherwise its error is shown and the
    // file is not opened.
    if (!libro.abrir(*ruta) || !escribir_control_medidas(libro, anio, control) || !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    // The grid can be large, stalls times periods, and is no longer needed once the workbook is
    // saved.
    control.vaciar();
    avisos.aviso_pasajero(QStringLiteral("Excel Generado"), 1);
    shell::abrir_archivo(*ruta);
    msg.aviso(QStringLiteral("Excel Generado"));
}

// Fills a fixed block about the stall and below it one line per period. A stall without history
// still gets its workbook, with neither part filled.
void Reportes::consumo_x_puesto(const QString& id_puesto) const {
    const auto filas = consultar(QStringLiteral("consumo_puestos"), {id_puesto.trimmed()});
    if (!filas) return;
    zv::Cursor q = *filas;
    q.set_nombre(QStringLiteral("qRptPuesto"));
    const auto ruta = plantillas::copiar(QStringLiteral("plConsumos.xlsx"), QStringLiteral("Pdr"));
    if (!ruta) return;
    auto& msg = zv::mensajes();
    excel::Libro libro;
    // From here on ok collects the results, so a workbook that does not open skips all the writing
    // and ends in the one error branch below.
    bool ok = libro.abrir(*ruta);
    // The stall block from the first row; an empty history leaves it blank.
    struct Celda {
        int fila, columna;
        const char* dato;
    };
    // Each entry is sheet row, sheet column and field name. The positions belong to
    // plConsumos.xlsx and must change together with that template.
    static const Celda bloque[] = {{5, 1, "codinterno"},     {5, 3, "desc_puesto"},     {5, 5, "numpuesto"},
                                   {5, 6, "afec_tgrasa"},    {5, 7, "tarif_tgrasa"},    {6, 2, "asignado"},
                                   {7, 2, "tipo_asignacion"}, {10, 2, "conex_luz"},     {11, 2, "origen_medluz"},
                                   {12, 2, "ml_funciona"},   {10, 5, "conex_agua"},     {11, 5, "origen_medagua"},
                                   {12, 5, "ma_funciona"}};
    // The block is read from row 0, which exists only if the query gave rows.
    if (ok && !q.vacio()) {
        for (const Celda& c : bloque) {
            const Valor v = q.valor(0, QString::fromLatin1(c.dato));
            // ok is tested first, so after a failed cell the remaining ones are not written.
            ok = ok && libro.escribir(c.fila, c.columna, v.es_texto() ? Valor(v.texto().trimmed()) : v);
        }
    }
    // The first name is a text and the other six are numbers; the loop below depends on that split
    // and on the count of seven.
    static const char* const periodo[] = {"nomperiodo",     "ml_medanterior", "ml_medactual", "ml_calconsumo",
                                          "ma_medanterior", "ma_medactual",   "ma_calconsumo"};
    // The history starts at sheet row 14, just under the block, whose last row is 12. The rows
    // follow the query's order.
    for (int r = 0; ok && r < q.num_filas(); ++r) {
        ok = libro.escribir_texto(14 + r, 1, texto(q, r, QString::fromLatin1(periodo[0])));
        for (int c = 1; ok && c < 7; ++c)
            ok = libro.escribir_numero(14 + r, 1 + c, q.valor(r, QString::fromLatin1(periodo[c])).numero().redondear(0));
    }
    // guardar is not called after a failed write.
    if (!ok || !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    shell::abrir_archivo(*ruta);
    msg.aviso(QStringLiteral("Excel Creado"));
}

zv::Cursor Reportes::filas_lista_toma_medida(const zv::Cursor& lista, const QString& orden) {
    zv::Cursor q = lista;
    q.set_nombre(QStringLiteral("qRptLista"));
    static const QHash<QString, QString> columnas = {{QStringLiteral("P"), QStringLiteral("responsable")},
                                                     {QStringLiteral("B"), QStringLiteral("desc_puesto")},
                                                     {QStringLiteral("S"), QStringLiteral("id_socio")}};
    // The letter is trimmed and upper-cased, so " b " sorts by desc_puesto. A letter that is not
    // in the table leaves the rows in the query's order.
    if (const auto it = columnas.constFind(orden.trimmed().toUpper()); it != columnas.constEnd()) q.ordenar({{*it}});
    return q;
}

bool Reportes::lista_toma_medida(const QString& orden) const {
    // A blank order ends the call before the query, without a print. An unknown letter does print,
    // unsorted, because filas_lista_toma_medida accepts it.
    if (orden.trimmed().isEmpty()) return false;
    const auto lista = consultar(QStringLiteral("rpt_lista_toma_medida"));
    if (!lista) return false;
    imprimir(QStringLiteral("rpt_lista_medidas"), QStringLiteral("C"), filas_lista_toma_medida(*lista, orden));
    return true;
}

}  // namespace datos

namespace datos {

void Reportes::generar_excel_consumos(const QString& id_puesto_dado, const QString& desde_dado,
                                      const QString& hasta_dado) const {
    const QString id_puesto = id_puesto_dado.trimmed(), desde = desde_dado.trimmed(), hasta = hasta_dado.trimmed();
    // Fetches all the stall's readings; the range is applied later, while writing.
    const auto lecturas = Operaciones().consumos_agua_luz_x_puesto(id_puesto);
    if (!lecturas) return;
    const auto ruta = plantillas::copiar(QStringLiteral("Plant_Consumos.xlsx"), QStringLiteral("Hist"));
    if (!ruta) return;
    auto& msg = zv::mensajes();
    excel::Libro libro;
    // The three values were trimmed above, so the sheet's heading and the comparison of periods
    // use the same text.
    if (!libro.abrir(*ruta) || !escribir_consumos(libro, id_puesto, desde, hasta, *lecturas) || !libro.guardar()) {
        msg.aviso(libro.error());
        return;
    }
    shell::abrir_archivo(*ruta);
    msg.aviso(QStringLiteral("Excel Generado"));
}

// Writes the heading and then the periods from desde to hasta, both included. The periods are
// compared as numbers, and the rows keep the order of lecturas.
bool Reportes::escribir_consumos(excel::Libro& libro, const QString& id_puesto, const QString& desde,
                                 const QString& hasta, const zv::Cursor& lecturas) {
    // Two runs of four, light and then water, each ending in its amount. The test for amounts
    // below depends on this pattern.
    static const char* const lectura[] = {"ml_medanterior", "ml_medactual", "ml_calconsumo", "ml_monto",
                                          "ma_medanterior", "ma_medactual", "ma_calconsumo", "ma_monto"};
    // A bound that is not a number reads as 0, so a blank hasta leaves out all positive periods.
    const long long d = desde.toLongLong(), h = hasta.toLongLong();
    bool ok = libro.escribir_texto(3, 2, id_puesto) && libro.escribir_texto(4, 2, desde) && libro.escribir_texto(4, 5, hasta);
    const excel::Formato monto{.numero = QStringLiteral("#,##0.00")};
    // Counts sheet rows apart from r: a period outside the range does not use one up, so the list
    // has no gaps.
    int fila = 7;
    for (int r = 0; ok && r < lecturas.num_filas(); ++r) {
        const QString periodo = texto(lecturas, r, QStringLiteral("id_periodo"));
        const long long n = periodo.toLongLong();
        if (n < d || n > h) continue;
        ok = libro.escribir_texto(fila, 1, periodo) &&
             libro.escribir_texto(fila, 2, texto(lecturas, r, QStringLiteral("nomperiodo")));
        for (int c = 0; ok && c < 8; ++c) {
            // True for c = 3 and c = 7, the amounts in sheet columns 6 and 10. They keep two
            // decimals and get the number format; the readings are rounded to whole numbers.
            const bool es_monto = c % 4 == 3;
            ok = libro.escribir_numero(fila, 3 + c,
                                       lecturas.valor(r, QString::fromLatin1(lectura[c])).numero().redondear(es_monto ? 2 : 0)) &&
                 (!es_monto || libro.formato(fila, 3 + c, monto));
        }
        // Reached only for periods within the range, since the others leave through continue
        // above.
        ++fila;
    }
    return ok;
}

}  // namespace datos
