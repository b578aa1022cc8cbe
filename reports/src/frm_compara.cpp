/*
 * Compares income with expense over a run of up to twelve periods and delivers the result as an
 * Excel workbook. The button runs generar, which checks the template and the two chosen periods,
 * narrows the period list with periodos_del_rango and passes it with the cash movements to
 * comparar. comparar works on cursors alone and returns one row for each period, which generar
 * writes to a copy of the template. kImportes names the amount columns of that result and fixes
 * their order on the sheet.
 */
#include "reports/frm_compara.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "members/ctrs_contenedores.h"
#include "members/generales.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "zentavo/contexto.h"
#include "zentavo/sistema.h"

namespace reports {

using zv::Cursor;
using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

namespace {

const QString kPlantilla = QStringLiteral("PltCiompara.xlsx");

// The twelve amounts in the order of the sheet's columns 2 to 13.
const char* const kImportes[] = {"isocio", "iinquilino", "iexterno", "itotal", "esocio", "einquilino",
                                 "eexterno", "etotal", "dsocio", "dinquilino", "dexterno", "dtotal"};

// A period id is year and month run together, so its number sorts in calendar order: 202312 is
// below 202401. Blank or non-numeric text gives 0.
int numero(const QString& periodo) { return periodo.trimmed().toInt(); }

}  // namespace

frm_compara::frm_compara(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_compara"));
    setModal(false);
    setWindowTitle(QStringLiteral("Reporte Comparativo de Ingresos | Egresos"));
    cntdesde = new members::cntperiodo(this);
    cntdesde->setObjectName(QStringLiteral("cntdesde"));
    cnthasta = new members::cntperiodo(this);
    cnthasta->setObjectName(QStringLiteral("cnthasta"));
    // "Desde" opens on January of the current year, "Hasta" on the current month.
    cntdesde->CmbMes->set_value(QStringLiteral("01"));
    cntdesde->elegir();
    chkimpuesto = new ui::chk(QStringLiteral("Mostrar resultados incluido el impuesto"), this);
    chkimpuesto->setObjectName(QStringLiteral("chkimpuesto"));
    btngenerar = new ui::btn(QStringLiteral("&Generar Excel"), this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Desde"), cntdesde);
    form->addRow(QStringLiteral("Hasta"), cnthasta);
    form->addRow(QString(), chkimpuesto);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    connect(btngenerar, &QPushButton::clicked, this, &frm_compara::generar);
}

// "202403" splits by 100 into 2024 and 3, hence 1 March 2024. Text that gives 0 yields an invalid
// QDate.
QDate frm_compara::primer_dia(const QString& periodo) {
    const int n = numero(periodo);
    return QDate(n / 100, n % 100, 1);
}

// Month lengths and leap years are left to QDate: "202402" goes to 1 March 2024 and back to 29
// February.
QDate frm_compara::ultimo_dia(const QString& periodo) {
    // The day before the first of the next month (January of the next year after a December).
    return primer_dia(periodo).addMonths(1).addDays(-1);
}

// Both ends are included: from "202311" to "202402" the ids 202311, 202312, 202401 and 202402
// pass. An inverted range gives no rows.
Cursor frm_compara::periodos_del_rango(const Cursor& periodos, const QString& desde, const QString& hasta) {
    const int d = numero(desde);
    const int h = numero(hasta);
    return periodos.filtrar([d, h](const Cursor& c, int f) {
        const int n = numero(c.valor(f, QStringLiteral("id_periodo")).texto());
        return n >= d && n <= h;
    });
}

// Works in three passes: a zeroed row for each period, then the movements added into the six
// columns of income and expense by kind of person, then the totals and differences derived from
// those six. A period without movements stays in the result with zeros.
Cursor frm_compara::comparar(const Cursor& periodos, const Cursor& movimientos, const QDate& inicio, const QDate& fin,
                             bool con_impuesto) {
    std::vector<zv::Columna> cols = {{QStringLiteral("id_periodo"), TipoColumna::Texto, 6},
                                     {QStringLiteral("descperiodo"), TipoColumna::Texto, 40}};
    for (const char* n : kImportes) cols.push_back({QString::fromLatin1(n), TipoColumna::Numero, 10, 2});
    Cursor r(QString(), cols);
    QHash<QString, int> fila_de;
    for (int i = 0; i < periodos.num_filas(); ++i) {
        const QString id = periodos.valor(i, QStringLiteral("id_periodo")).texto().trimmed();
        const int f = r.agregar_fila({Valor(id), Valor(periodos.valor(i, QStringLiteral("nomperiodo")).texto().trimmed())});
        for (const char* n : kImportes) r.set_valor(f, QString::fromLatin1(n), Valor(Decimal(0)));
        // Ids are trimmed here and at the lookup so that padding cannot break the match. If an id
        // came twice, the later row would take all its movements.
        fila_de.insert(id, f);
    }
    const QString columna = con_impuesto ? QStringLiteral("total") : QStringLiteral("subtotal");
    for (int i = 0; i < movimientos.num_filas(); ++i) {
        const QDate fecha = movimientos.valor(i, QStringLiteral("fec_emision")).fecha();
        // A movement must pass two tests, its date and its idperiodo. With a range ending in March
        // 2024, one dated 2 April but assigned to 202403 is left out.
        if (!fecha.isValid() || fecha < inicio || fecha > fin) continue;
        const auto f = fila_de.constFind(movimientos.valor(i, QStringLiteral("idperiodo")).texto().trimmed());
        if (f == fila_de.constEnd()) continue;
        const QString mov = movimientos.valor(i, QStringLiteral("tipo_movimiento")).texto().trimmed();
        const QString tipo = movimientos.valor(i, QStringLiteral("tpersona")).texto().trimmed();
        // The same letters mean different things in the two fields: "I" is income in
        // tipo_movimiento but "inquilino" in tpersona, and "E" is expense or "externo". An unknown
        // code in either field drops the movement.
        const char* lado = mov == QLatin1String("I") ? "i" : mov == QLatin1String("E") ? "e" : nullptr;
        const char* clase = tipo == QLatin1String("S")   ? "socio"
                            : tipo == QLatin1String("I") ? "inquilino"
                            : tipo == QLatin1String("E") ? "externo"
                                                         : nullptr;
        if (!lado || !clase) continue;
        // "E" with "S" gives "esocio"; the pieces must keep spelling names found in kImportes.
        const QString destino = QString::fromLatin1(lado) + QString::fromLatin1(clase);
        r.set_valor(*f, destino, Valor(r.valor(*f, destino).numero() + movimientos.valor(i, columna).numero()));
    }
    for (int f = 0; f < r.num_filas(); ++f) {
        auto v = [&](const char* n) { return r.valor(f, QString::fromLatin1(n)).numero(); };
        auto poner = [&](const char* n, const Decimal& d) { r.set_valor(f, QString::fromLatin1(n), Valor(d)); };
        // The helpers read back what the row already holds, so dtotal needs the three differences
        // stored first. With income of 100, 50 and 0 and expense of 30, 20 and 5, the differences
        // are 70, 30 and -5, and dtotal is 95, equal to itotal 150 less etotal 55.
        poner("itotal", v("isocio") + v("iinquilino") + v("iexterno"));
        poner("etotal", v("esocio") + v("einquilino") + v("eexterno"));
        poner("dsocio", v("isocio") - v("esocio"));
        poner("dinquilino", v("iinquilino") - v("einquilino"));
        poner("dexterno", v("iexterno") - v("eexterno"));
        poner("dtotal", v("dsocio") + v("dinquilino") + v("dexterno"));
    }
    return r;
}

void frm_compara::generar() {
    auto& msg = zv::mensajes();
    // The template first: nothing is read without it.
    if (!plantillas::ruta_plantilla(kPlantilla)) return msg.aviso(QStringLiteral("La plantilla no existe"));
    const auto periodos = datos::Generales().periodos_listado();
    if (!periodos) return;
    const QString desde = cntdesde->id_periodo;
    const QString hasta = cnthasta->id_periodo;
    if (numero(desde) > numero(hasta)) return msg.aviso(QStringLiteral("Error de selección de periodos a consultar"));
    const QDate inicio = primer_dia(desde);
    const QDate fin = ultimo_dia(hasta);
    // The cap counts the period rows, not the months between the two choices.
    const Cursor rango = periodos_del_rango(*periodos, desde, hasta);
    if (rango.num_filas() > 12) return msg.aviso(QStringLiteral("Este reporte solo permite un máximo de 12 meses"));
    const auto movimientos = datos::Contabilidad().ctb_movims_caja_total();
    if (!movimientos) return;
    const Cursor filas = comparar(rango, *movimientos, inicio, fin, chkimpuesto->isChecked());
    const auto ruta = plantillas::copiar(kPlantilla, QStringLiteral("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    bool ok = libro.abrir(*ruta);
    for (int i = 0; ok && i < filas.num_filas(); ++i) {
        // Data starts at row 7, and the cap of twelve periods keeps it within rows 7 to 18. The
        // first failed write ends both loops.
        const int fila = 7 + i;
        ok = libro.escribir_texto(fila, 1, filas.valor(i, QStringLiteral("descperiodo")).texto());
        for (int c = 0; ok && c < 12; ++c)
            ok = libro.escribir_numero(fila, 2 + c, filas.valor(i, QString::fromLatin1(kImportes[c])).numero());
    }
    if (!ok || !libro.guardar()) return msg.aviso(libro.error());
    shell::abrir_archivo(*ruta);
    msg.aviso(QStringLiteral("Excel Generado"));
}

}  // namespace reports
