/*
 * Shows parking income in two dialogs: the entries of one plate over a period, and the totals by
 * vehicle type with a day by day breakdown. In both, actualizar validates the input, queries and
 * fills the grids, and its result tells the printing or exporting step whether it may go on.
 * desglose_ingresos turns the detail rows into a table with a pair of columns for each day, and
 * that column order is relied on by the grid headings and by the spreadsheet. Exporting reruns the
 * query and then copies the grids, not the raw query results, into a copy of a template.
 */
#include "parking/frm_consulta_ingresos_cochera.h"

#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "parking/cochera.h"
#include "parking/frm_cochera.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace parking {

using datos::Cochera;
using zv::Valor;

frm_consulta_ingresos_cochera::frm_consulta_ingresos_cochera(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Consulta de Ingresos a Cochera por Vehiculo"));
    cntdesde = members::con_nombre(new ui::cntfecha(this), "cntdesde");
    cnthasta = members::con_nombre(new ui::cntfecha(this), "cnthasta");
    txtplaca = members::con_nombre(new ui::txt(this), "txtplaca");
    txtplaca->setMaxLength(6);
    txttipo = members::con_nombre(new ui::txt(this), "txttipo");
    txttipo->setEnabled(false);
    txtcolor = members::con_nombre(new ui::txt(this), "txtcolor");
    txtcolor->setEnabled(false);
    grdingresos = members::con_nombre(new ui::grddatos(this), "grdingresos");
    btnimprimir = members::con_nombre(new ui::btn(QStringLiteral("Imprimir"), this), "btnimprimir");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    // The query runs by itself whenever a date changes or the plate box loses focus; there is no
    // search button. The lambdas drop the result of actualizar, which only imprimir needs.
    for (ui::cntfecha* f : {cntdesde, cnthasta}) connect(f, &ui::cntfecha::cambio_valor, this, [this] { actualizar(); });
    connect(txtplaca, &ui::txt::perdio_foco, this, [this] { actualizar(); });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_consulta_ingresos_cochera::imprimir);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Desde:"), this), 0, 0);
    g->addWidget(cntdesde, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Hasta:"), this), 0, 2);
    g->addWidget(cnthasta, 0, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Placa"), this), 0, 4);
    g->addWidget(txtplaca, 0, 5);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Vehiculo"), this), 1, 0);
    g->addWidget(txttipo, 1, 1, 1, 3);
    g->addWidget(new ui::etiqueta(QStringLiteral("Color"), this), 1, 4);
    g->addWidget(txtcolor, 1, 5);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnimprimir);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grdingresos, 1);
    v->addLayout(pie);
    resize(860, 460);
}

// Needs no arguments. The grid stays empty until the plate and both dates have been given.
bool frm_consulta_ingresos_cochera::init(const ui::Argumentos&) { return true; }

// Returns true when the query was carried out, even if it found nothing, and false when a field is
// missing or the query failed.
bool frm_consulta_ingresos_cochera::actualizar() {
    const QString placa = txtplaca->text().trimmed().toUpper();
    const auto desde = cntdesde->value(), hasta = cnthasta->value();
    // Silent on purpose of use: this runs while the user is still filling in the fields, so
    // incomplete input is no error and leaves the screen untouched.
    if (placa.isEmpty() || !desde || !hasta) return false;
    // Cleared before the query, so a failure or an empty result never leaves another vehicle's
    // entries beside the new plate.
    grdingresos->set_cursor(zv::Cursor());
    txttipo->clear();
    txtcolor->clear();
    auto c = Cochera().ingresos_x_placa_periodo(placa, *desde, *hasta);
    if (!c) return false;
    if (c->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No existe datos en base a los parametros de consulta"));
        txtplaca->setFocus();
        // An empty result still counts as done, so imprimir goes on to the report in this case
        // too.
        return true;
    }
    // Type and color are taken from the first row for the whole list. They are read from c because
    // the projection below does not carry those two columns.
    txttipo->setText(c->valor(0, QStringLiteral("tipo_vehiculo")).texto().trimmed());
    txtcolor->setText(c->valor(0, QStringLiteral("color")).texto().trimmed());
    // This column order is what the headings and the decimals below refer to by position; importe
    // is column 5, counting from 0.
    zv::Cursor filas = c->proyectar({QStringLiteral("fecha"), QStringLiteral("numplantilla"), QStringLiteral("responsable"),
                                     QStringLiteral("chofer"), QStringLiteral("forma_pago"), QStringLiteral("importe"),
                                     QStringLiteral("comprobante")});
    filas.ordenar({{QStringLiteral("fecha"), true}});
    grdingresos->set_cursor(std::move(filas));
    grdingresos->set_encabezados({QStringLiteral("Fecha"), QStringLiteral("Plantilla"), QStringLiteral("Responsable"),
                                  QStringLiteral("Chofer | Propietario"), QStringLiteral("Forma Pago"), QStringLiteral("Importe"),
                                  QStringLiteral("Comprobante")});
    grdingresos->modelo().set_decimales(5, 2);
    grdingresos->set_fila_actual(0);
    return true;
}

void frm_consulta_ingresos_cochera::imprimir() {
    // Runs the query again so the report matches the fields as they are now. A true result also
    // guarantees that both dates are present, which the dereferences below depend on.
    if (!actualizar()) return;
    ui::ejecutar_programa(QStringLiteral("ingresos_cochera_placa_periodo"),
                          {Valor(txtplaca->text().trimmed().toUpper()), Valor(*cntdesde->value()), Valor(*cnthasta->value())});
}

}  // namespace parking

namespace parking {

namespace {

const QColor kFondoTitulo(21, 96, 130);
// Thousands separator and two decimals: 1234.5 is shown as 1,234.50.
const QString kMiles = QStringLiteral("#,##0.00");

// One text for each day, used both as the lookup key and as the tail of the column names, so
// building and finding a column cannot disagree.
QString clave_dia(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

// Makes one row for each trimmed description, with count and amount for each day and a final pair
// of totals. For two days the columns are 0 description, 1 and 2 the first day, 3 and 4 the
// second, 5 and 6 the totals. An entry of 5.00 on the second day adds 1 to columns 3 and 5, and
// 5.00 to columns 4 and 6.
zv::Cursor desglose_ingresos(const zv::Cursor& detalle, const QDate& desde, const QDate& hasta) {
    using zv::TipoColumna;
    zv::Cursor r(QStringLiteral("desglose"), {{QStringLiteral("descripcion"), TipoColumna::Texto, 85, 0}});
    QHash<QString, int> columna_dia;  // yyyymmdd -> its count column; the amount is the next one
    // Both ends are included, and days without entries get their columns too, so the layout
    // depends on the range alone.
    for (QDate d = desde; d <= hasta; d = d.addDays(1)) {
        columna_dia.insert(clave_dia(d), r.agregar_columna({QStringLiteral("C") + clave_dia(d), TipoColumna::Numero, 4, 0}));
        r.agregar_columna({QStringLiteral("M") + clave_dia(d), TipoColumna::Numero, 9, 2});
    }
    // Added after the last day: the headings and the spreadsheet expect the totals as the final
    // pair.
    const int tc = r.agregar_columna({QStringLiteral("TCantidad"), TipoColumna::Numero, 4, 0});
    const int tm = r.agregar_columna({QStringLiteral("TMonto"), TipoColumna::Numero, 9, 2});
    QHash<QString, int> fila_de;  // trimmed description -> its row
    const int cd = detalle.indice_columna(QStringLiteral("descripcion"));
    const int cf = detalle.indice_columna(QStringLiteral("fecha"));
    const int ci = detalle.indice_columna(QStringLiteral("importe"));
    for (int i = 0; i < detalle.num_filas(); ++i) {
        const QString desc = detalle.valor(i, cd).texto().trimmed();
        auto it = fila_de.find(desc);
        if (it == fila_de.end()) {
            const int f = r.agregar_fila();
            r.set_valor(f, 0, zv::Valor(desc));
            // All figures start at zero, so suma always has a number to add to and a day without
            // entries shows 0 rather than a blank.
            for (int c = 1; c < r.num_columnas(); ++c) r.set_valor(f, c, zv::Valor(zv::Decimal()));
            it = fila_de.insert(desc, f);
        }
        const int f = *it;
        const zv::Decimal importe = detalle.valor(i, ci).numero();
        const auto suma = [&](int c, const zv::Decimal& v) { r.set_valor(f, c, zv::Valor(r.valor(f, c).numero() + v)); };
        // An entry dated outside the range has no day column, yet it still counts in the two
        // totals below.
        if (const auto c = columna_dia.find(clave_dia(detalle.valor(i, cf).fecha())); c != columna_dia.end()) {
            suma(*c, zv::Decimal(1));
            suma(*c + 1, importe);
        }
        suma(tc, zv::Decimal(1));
        suma(tm, importe);
    }
    // Sorting has to wait until the end: fila_de stores row numbers, which would point at other
    // rows once the order changed.
    r.ordenar({{QStringLiteral("descripcion"), false}});
    return r;
}

frm_resume_cochera_ingreso_x_fecha::frm_resume_cochera_ingreso_x_fecha(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Resumen de Ingresos por Periodo"));
    cntdesde = members::con_nombre(new ui::cntfecha(this), "cntdesde");
    cnthasta = members::con_nombre(new ui::cntfecha(this), "cnthasta");
    grdresumen = members::con_nombre(new ui::grddatos(this), "grdresumen");
    txttotal = members::con_nombre(new ui::txtnumdec(6, 2, this), "txttotal");
    txttotal->setEnabled(false);
    txttotal->setMaximumWidth(140);
    grddesglose = members::con_nombre(new ui::grddatos(this), "grddesglose");
    // Keeps the description in view while the day columns scroll sideways.
    grddesglose->set_columnas_fijas(1);
    btnactualizar = boton_icono(this, "btnactualizar", QStringLiteral("Actualizar"), QStyle::SP_BrowserReload);
    btnexcel = boton_icono(this, "btnexcel", QStringLiteral("Exportar a Excel"), QStyle::SP_FileDialogDetailedView);
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(btnactualizar, &QPushButton::clicked, this, [this] { actualizar(); });
    connect(btnexcel, &QPushButton::clicked, this, &frm_resume_cochera_ingreso_x_fecha::exportar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* fechas = new QHBoxLayout;
    fechas->addWidget(new ui::etiqueta(QStringLiteral("Desde:"), this));
    fechas->addWidget(cntdesde);
    fechas->addWidget(new ui::etiqueta(QStringLiteral("Hasta:"), this));
    fechas->addWidget(cnthasta);
    fechas->addWidget(btnactualizar);
    fechas->addWidget(btnexcel);
    fechas->addStretch();
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new ui::etiqueta(QStringLiteral("Total"), this));
    total->addWidget(txttotal);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(fechas);
    v->addWidget(grdresumen, 1);
    v->addLayout(total);
    v->addWidget(grddesglose, 2);
    v->addLayout(pie);
    resize(900, 600);
}

bool frm_resume_cochera_ingreso_x_fecha::init(const ui::Argumentos&) { return true; }

// Returns true only when both grids have been filled. Missing dates change nothing on screen;
// reversed dates, or a failed first query, leave the grids and the total cleared.
bool frm_resume_cochera_ingreso_x_fecha::actualizar() {
    const auto desde = cntdesde->value(), hasta = cnthasta->value();
    if (!desde || !hasta) return false;
    // The old figures go before anything is checked or queried, so they are not seen under dates
    // they do not belong to.
    grdresumen->set_cursor(zv::Cursor());
    grddesglose->set_cursor(zv::Cursor());
    txttotal->set_valor(zv::Decimal());
    if (*desde > *hasta) {
        zv::mensajes().aviso(QStringLiteral("Error de coherencia de las fechas"));
        return false;
    }
    const datos::Cochera cochera;
    const auto resumen = cochera.resumen_ingresos_x_fecha(*desde, *hasta);
    if (!resumen) return false;
    txttotal->set_valor(resumen->sumar(QStringLiteral("monto")));
    grdresumen->set_cursor(resumen->proyectar({QStringLiteral("descripcion"), QStringLiteral("numero"), QStringLiteral("monto")}));
    grdresumen->set_encabezados({QStringLiteral("Tipo Vehiculo"), QStringLiteral("Cantidad"), QStringLiteral("Monto")});
    grdresumen->modelo().set_decimales(2, 2);
    const auto detalle = cochera.detalle_ingreso_x_fecha(*desde, *hasta);
    // The summary is already on screen at this point, but the false result keeps exportar from
    // writing a sheet without its breakdown.
    if (!detalle) return false;
    grddesglose->set_cursor(desglose_ingresos(*detalle, *desde, *hasta));
    QStringList titulos{QStringLiteral("Tipo de Vehiculo")};
    int c = 1;
    // Walks the days just as desglose_ingresos does, with c on the count column of each. For three
    // days c takes 1, 3 and 5 and ends on 7, the total count, so the decimals set after the loop
    // fall on column 8, the total amount.
    for (QDate d = *desde; d <= *hasta; d = d.addDays(1), c += 2) {
        const QString dia = d.toString(QStringLiteral("dd/MM/yyyy"));
        titulos << QStringLiteral("CANTD. ") + dia << QStringLiteral("MONTO ") + dia;
        grddesglose->modelo().set_decimales(c + 1, 2);
    }
    titulos << QStringLiteral("TOTAL CANTD") << QStringLiteral("TOTAL MONTO");
    grddesglose->modelo().set_decimales(c + 1, 2);
    grddesglose->set_encabezados(titulos);
    return true;
}

void frm_resume_cochera_ingreso_x_fecha::exportar() {
    // Refreshes both grids first, because the sheet is filled from them and the dates may have
    // changed since the last update. If that fails, nothing is exported.
    if (!cntdesde->value() || !cnthasta->value() || !actualizar()) return;
    const QDate desde = *cntdesde->value(), hasta = *cnthasta->value();
    // Both ends count: from day 1 to day 3 there are two steps but three days.
    const int dias = static_cast<int>(desde.daysTo(hasta)) + 1;
    // Every address comes from the column map: the count and amount of each day from column 6,
    // then the totals' pair.
    QHash<int, QString> letras;
    const zv::Cursor mapa = datos::Cochera().obtener_mapa_excel();
    for (int i = 0; i < mapa.num_filas(); ++i)
        letras.insert(static_cast<int>(mapa.valor(i, QStringLiteral("codcolumna")).numero().a_entero()),
                      mapa.valor(i, QStringLiteral("nomcolumna")).texto().trimmed());
    // The last sheet column needed, namely the amount of the totals' pair. Three days take columns
    // 6 to 11 and the totals 12 and 13, and the formula gives 6 + 6 + 1 = 13.
    const int ultima = 6 + 2 * dias + 1;
    // Checks the whole range before a file is created. The later uses of letras[c] rely on this,
    // since a missing entry would give an empty column name.
    for (int c = 1; c <= ultima; ++c) {
        if (!letras.contains(c)) {
            // Counts the unbroken run of mapped columns from 1 and turns it into days for the
            // message. With 26 columns, (26 - 7) / 2 gives 9 days, which end at column 25; a tenth
            // would need 27. The lower limit of 0 covers a map too short for even one day.
            int hay = 0;
            while (letras.contains(hay + 1)) ++hay;
            zv::mensajes().aviso(QStringLiteral("El rango de fechas es muy amplio para la hoja de cálculo: "
                                                "abarque como máximo %1 días")
                                     .arg(std::max(0, (hay - 7) / 2)));
            return;
        }
    }
    // Work is done on a copy, so the template itself stays as it is for the next export.
    const auto ruta = plantillas::copiar(QStringLiteral("PltResCochera.xlsx"), QStringLiteral("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    // From here on ok carries the first failure: each later step is skipped once it is false, and
    // the one check at the end reports it.
    bool ok = libro.abrir(*ruta);
    const excel::Formato titulo{.alinear = QStringLiteral("centro"), .relleno = kFondoTitulo, .color = QColor(Qt::white)};
    // Writes one pair's heading: the day or "TOTALES" in row 5, merged over both columns, and the
    // two captions in row 6. The column passed in must be the left one of the pair.
    const auto cabecera = [&](int c, const zv::Valor& arriba) {
        ok = ok && libro.escribir(5, c, arriba) && libro.combinar(letras[c] + QStringLiteral("5:") + letras[c + 1] + QStringLiteral("5")) &&
             libro.escribir_texto(6, c, QStringLiteral("Cantd")) && libro.escribir_texto(6, c + 1, QStringLiteral("Monto"));
        // Both cells of the pair are formatted in both rows, including the one hidden by the
        // merge.
        for (int f = 5; f <= 6; ++f) ok = ok && libro.formato(f, c, titulo) && libro.formato(f, c + 1, titulo);
    };
    for (int k = 0; k < dias; ++k) cabecera(6 + 2 * k, zv::Valor(desde.addDays(k)));
    cabecera(6 + 2 * dias, zv::Valor(QStringLiteral("TOTALES")));
    ok = ok && libro.escribir_fecha(3, 2, desde) && libro.escribir_fecha(3, 3, hasta);

    // The grid was refilled by the actualizar call above, so it holds the period being exported.
    // Its rows go to columns 1 to 3, starting at row 7.
    const zv::Cursor& resumen = grdresumen->cursor();
    for (int i = 0; ok && i < resumen.num_filas(); ++i) {
        ok = libro.escribir_texto(7 + i, 1, resumen.valor(i, QStringLiteral("descripcion")).texto().trimmed()) &&
             libro.escribir_numero(7 + i, 2, resumen.valor(i, QStringLiteral("numero")).numero()) &&
             libro.escribir_numero(7 + i, 3, resumen.valor(i, QStringLiteral("monto")).numero()) &&
             libro.formato(7 + i, 3, {.numero = kMiles});
    }
    // The last data row, used as the end of the sums. With four types the data fills rows 7 to 10,
    // the formula is =SUM(B7:B10) and the totals stand in row 11.
    const QString fin_resumen = QString::number(6 + resumen.num_filas());
    const int pie_resumen = 7 + resumen.num_filas();
    ok = ok && libro.escribir_texto(pie_resumen, 1, QStringLiteral("TOTALES")) &&
         libro.escribir_formula(pie_resumen, 2, QStringLiteral("=SUM(B7:B") + fin_resumen + u')') &&
         libro.escribir_formula(pie_resumen, 3, QStringLiteral("=SUM(C7:C") + fin_resumen + u')') &&
         libro.formato(pie_resumen, 3, {.numero = kMiles});

    const zv::Cursor& desglose = grddesglose->cursor();
    for (int i = 0; ok && i < desglose.num_filas(); ++i) {
        // The breakdown sits to the right of the summary: grid column c goes to sheet column 5 +
        // c, so the description lands in 5 and the first day's count in 6.
        ok = libro.escribir_texto(7 + i, 5, desglose.valor(i, 0).texto().trimmed());
        for (int c = 1; ok && c < desglose.num_columnas(); ++c) {
            ok = libro.escribir_numero(7 + i, 5 + c, desglose.valor(i, c).numero());
            // In the grid the amounts are the even columns, 2, 4 and so on; only they get the
            // money format, while counts stay plain.
            if (ok && c % 2 == 0) ok = libro.formato(7 + i, 5 + c, {.numero = kMiles});
        }
    }
    const QString fin_desglose = QString::number(6 + desglose.num_filas());
    const int pie_desglose = 7 + desglose.num_filas();
    ok = ok && libro.escribir_texto(pie_desglose, 5, QStringLiteral("TOTALES"));
    for (int c = 6; ok && c <= ultima; ++c) {
        ok = libro.escribir_formula(pie_desglose, c,
                                    QStringLiteral("=SUM(") + letras[c] + QStringLiteral("7:") + letras[c] + fin_desglose + u')');
        // Here c is a sheet column, shifted by 5 from the grid, so the amounts are now the odd
        // ones: grid column 2 is sheet column 7.
        if (ok && c % 2 == 1) ok = libro.formato(pie_desglose, c, {.numero = kMiles});
    }
    // Saving is the last step and is tried only if all the writing worked. Any failure ends here
    // with the book's own error text, and the file is not opened.
    if (!ok || !libro.activar_celda(QStringLiteral("A1")) || !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return;
    }
    shell::abrir_archivo(*ruta);
    zv::mensajes().aviso(QStringLiteral("Archivo Excel Generado"));
}

}  // namespace parking
