// The debt and payment boards offscreen on their own seed (deudas_prueba.h): what each screen shows,
// the sheets they write read back, and the two debt prints.
#include <zip.h>

#include <QRadioButton>
#include <QRegularExpression>

#include "billing/caja.h"
#include "deudas_prueba.h"
#include "members/ctrs_contenedores.h"
#include "members/ctrs_especificos.h"
#include "plataforma/excel.h"
#include "reports/frm_deudas.h"

namespace {

using reports::prueba::BaseDeudas;
using zv::Cursor;

QStringList encabezados(const ui::grddatos* g) {
    QStringList r;
    auto* m = g->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (!g->isColumnHidden(c)) r << m->headerData(c, Qt::Horizontal).toString();
    return r;
}

QStringList columna(const Cursor& c, const QString& n) {
    QStringList r;
    for (int i = 0; i < c.num_filas(); ++i) r << c.valor(i, n).texto().trimmed();
    return r;
}

// The cells of a row from column `desde` to `hasta`, as text (numbers with two decimals).
QStringList fila(const excel::Hoja& h, int f, int desde, int hasta) {
    QStringList r;
    for (int c = desde; c <= hasta; ++c) {
        const zv::Valor& v = h.valor(f, c);
        r << (v.es_numero() ? v.numero().texto(2) : v.texto());
    }
    return r;
}

QByteArray parte(const QString& ruta, const char* nombre) {
    int err = 0;
    zip_t* z = zip_open(ruta.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray r;
    zip_stat_t st;
    if (zip_stat(z, nombre, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, nombre, 0)) {
            r.resize(static_cast<qsizetype>(st.size));
            zip_fread(f, r.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return r;
}

// The solid fill of a cell of the first sheet as "RRGGBB" (empty without one).
QString relleno(const QString& ruta, const QString& celda) {
    const QString hoja = QString::fromUtf8(parte(ruta, "xl/worksheets/sheet1.xml"));
    const auto m = QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*\\ss=\"(\\d+)\"").arg(celda)).match(hoja);
    if (!m.hasMatch()) return {};
    const QString estilos = QString::fromUtf8(parte(ruta, "xl/styles.xml"));
    const QString xfs = estilos.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    const auto todos = QRegularExpression(QStringLiteral("<xf [^>]*")).globalMatch(xfs);
    QStringList lista;
    for (auto it = todos; it.hasNext();) lista << it.next().captured(0);
    const int s = m.captured(1).toInt();
    if (s >= lista.size()) return {};
    const auto f = QRegularExpression(QStringLiteral("fillId=\"(\\d+)\"")).match(lista[s]);
    if (!f.hasMatch()) return {};
    const QString fills = estilos.section(QStringLiteral("<fills"), 1).section(QStringLiteral("</fills>"), 0, 0);
    const QStringList cada = fills.split(QStringLiteral("<fill>"));
    const int id = f.captured(1).toInt() + 1;
    if (id >= cada.size()) return {};
    const auto rgb = QRegularExpression(QStringLiteral("fgColor rgb=\"(?:FF)?([0-9A-Fa-f]{6})\"")).match(cada[id]);
    return rgb.hasMatch() ? rgb.captured(1).toUpper() : QString();
}

// Hides every open line while it lives: the boards then read no debt at all.
struct SinDeudas {
    SinDeudas() { correr("UPDATE cja_recibo_cab SET tipo_recibo = 'X' WHERE tipo_recibo = 'I'"); }
    ~SinDeudas() { correr("UPDATE cja_recibo_cab SET tipo_recibo = 'I' WHERE tipo_recibo = 'X'"); }
    static void correr(const char* s) {
        conexion::Ambito a;
        ASSERT_TRUE(a);
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromLatin1(s)), 0);
    }
};

// ---------------------------------------------------------------- cdr_pendiente_pago

class PendientePago : public BaseDeudas {};

TEST_F(PendientePago, ListaMiembrosPrimeroYCadaPersonaConSusColumnas) {
    reports::cdr_pendiente_pago f;
    ASSERT_TRUE(f.init({}));
    const Cursor& ps = f.grdpersonas->cursor();
    // Members first, then by identifier; the order without person is one more "tenant".
    EXPECT_EQ(columna(ps, "id_persona"), (QStringList{"S0000001", "S0000002", "", "20000001", "P0000031"}));
    EXPECT_EQ(encabezados(f.grdpersonas), (QStringList{"Id.", "Apelldios y Nombres"}));

    struct Caso {
        const char* persona;
        QStringList captions;
        QStringList periodos;
        QStringList primera;  // the first row's amounts
    };
    const std::vector<Caso> casos = {
        // The fine without period sorts first; rent and the outside concept show nowhere.
        {"S0000001",
         {"Periodo", "Manten", "Aporta", "Asist.", "Cons. Elect", "Cons. Agua", "Cable", "Alq. Mesas", "Multas"},
         {"SIN PERIODO ASIG.", "ENERO - 2026", "FEBRERO - 2026", "MARZO - 2026"},
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "20.00"}},
        // A tenant's period holding only a fine is a row of zeros.
        {"20000001", {"Periodo", "Alquiler", "Cons. Elect", "Cons. Agua", "Alq. Mesas"},
         {"FEBRERO - 2026", "MARZO - 2026"}, {"50.00", "0.00", "6.00", "0.00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.persona);
        const int p = ps.localizar(QStringLiteral("id_persona"), zv::Valor(QString::fromLatin1(c.persona)));
        ASSERT_GE(p, 0);
        f.mostrar_persona(p);
        EXPECT_EQ(encabezados(f.grddetalle), c.captions);
        const Cursor& d = f.grddetalle->cursor();
        EXPECT_EQ(columna(d, "nomperiodo"), c.periodos);
        QStringList m;
        for (int k = 1; k < static_cast<int>(c.captions.size()); ++k) m << d.valor(0, k).numero().texto(2);
        EXPECT_EQ(m, c.primera);
        EXPECT_EQ(f.grddetalle->model()->data(f.grddetalle->model()->index(0, 1)).toString(), c.primera.front());
    }
    // The member's March: metered and fixed electricity in one cell, the rent line in no column.
    f.mostrar_persona(0);
    const Cursor& d = f.grddetalle->cursor();
    EXPECT_EQ(d.valor(3, "conselect").numero().texto(2), "10.00");
    EXPECT_EQ(d.valor(3, "manten").numero().texto(2), "0.00");
}

TEST_F(PendientePago, LaHojaPoneCadaBloqueBajoElAnteriorSinTotales) {
    reports::cdr_pendiente_pago f;
    ASSERT_TRUE(f.init({}));
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"Excel Generado"});
    const QString ruta = exportado(QStringLiteral("CdResumen"));
    const auto h = excel::leer_hoja(ruta);
    ASSERT_TRUE(h);
    // S0000001: heading on 5, four periods; S0000002: heading on 10, one period; then the order
    // without person, the tenant 20000001 and P0000031.
    EXPECT_EQ(fila(*h, 5, 1, 9), (QStringList{"S0000001 - ARIAS BRAVO ANA", "Mantenimiento", "Aportación", "Asistencia",
                                              "Cons.Elect", "Cons. Agua", "Cable", "Alq. Mesa", "Multas"}));
    EXPECT_EQ(fila(*h, 6, 1, 9), (QStringList{"SIN PERIODO ASIG.", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                              "0.00", "20.00"}));
    EXPECT_EQ(fila(*h, 9, 1, 5), (QStringList{"MARZO - 2026", "0.00", "0.00", "0.00", "10.00"}));
    EXPECT_EQ(h->valor(10, 1).texto(), "S0000002 - ZEGARRA PAZ LUIS");
    // The assembly fine is one of the fine concepts by its description ("MULTA DE ASAMBLEA").
    EXPECT_EQ(fila(*h, 11, 1, 9), (QStringList{"FEBRERO - 2026", "8.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                               "9.00"}));
    const int tenant = 14;
    EXPECT_EQ(fila(*h, tenant, 1, 6), (QStringList{"20000001 - CAMPOS DIAZ ROSA", "Alquiler", "Cons.Elect",
                                                   "Cons. Agua", "Alq. Mesa", ""}));
    for (const char* c : {"A", "B", "C", "D", "E"}) EXPECT_EQ(relleno(ruta, c + QString::number(tenant)), "D9D9D9") << c;
    EXPECT_EQ(relleno(ruta, QStringLiteral("F%1").arg(tenant)), "");
    EXPECT_EQ(relleno(ruta, QStringLiteral("I5")), "D9D9D9");
    EXPECT_EQ(fila(*h, 15, 1, 5), (QStringList{"FEBRERO - 2026", "50.00", "0.00", "6.00", "0.00"}));
    EXPECT_EQ(fila(*h, 16, 1, 5), (QStringList{"MARZO - 2026", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(h->valor(17, 1).texto(), "P0000031 - BARRIOS LOPEZ JUAN");
    EXPECT_EQ(fila(*h, 18, 1, 2), (QStringList{"MARZO - 2026", "40.00"}));
    EXPECT_EQ(h->ultima_fila(), 18);  // no total row
    EXPECT_EQ(h->ultima_columna(), 9);
    EXPECT_TRUE(avisos().contains("Generando Excel: P0000031 - BARRIOS LOPEZ JUAN"));
    EXPECT_EQ(avisos().last(), "EXCEL GENERADO");
    // The grids follow the export to its last person.
    EXPECT_EQ(f.grdpersonas->fila_actual(), 4);
    EXPECT_EQ(encabezados(f.grddetalle).size(), 5);
}

TEST_F(PendientePago, SinDeudasListaVaciaYHojaVaciaBajoLaFila4) {
    SinDeudas sin;
    reports::cdr_pendiente_pago f;
    ASSERT_TRUE(f.init({}));
    EXPECT_TRUE(f.grdpersonas->cursor().vacio());
    EXPECT_TRUE(f.grddetalle->cursor().vacio());
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"Excel Generado"});
    const auto h = excel::leer_hoja(exportado(QStringLiteral("CdResumen")));
    ASSERT_TRUE(h);
    EXPECT_LE(h->ultima_fila(), 4);
}

// ---------------------------------------------------------------- cdr_socio_periodo

class SocioPeriodo : public BaseDeudas {};

TEST_F(SocioPeriodo, SinPeriodoNadaCambiaYLaHojaSeNiega) {
    reports::cdr_socio_periodo f;
    f.optorden->opcion(2)->click();
    f.cmbtipo->set_value(QStringLiteral("A"));
    emit f.cmbtipo->click();
    EXPECT_EQ(f.grdsocios->cursor().num_filas(), 0);
    EXPECT_EQ(f.grdsocios->model()->columnCount(), 0);
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"Seleccione el Periodo a exportar"});
    EXPECT_TRUE(exportados(QStringLiteral("CS")).isEmpty());
}

TEST_F(SocioPeriodo, OrdenYClaseRefrescanAmbosCuadrosYLaHojaSigueElOrden) {
    reports::cdr_socio_periodo f;
    f.cmbperiodo->set_value(QStringLiteral("202602"));
    emit f.cmbperiodo->click();
    // By person: S0000001 (stall B-02) before S0000002 (stall A-01).
    EXPECT_EQ(columna(f.grdsocios->cursor(), "id_socio"), (QStringList{"S0000001", "S0000002"}));
    EXPECT_EQ(columna(f.grdinquilinos->cursor(), "id_socio"), (QStringList{"20000001"}));
    EXPECT_EQ(encabezados(f.grdinquilinos), (QStringList{"Id. Persona", "Apellidos y Nombres", "Puesto", "Alquiler",
                                                         "Cons. Elect.", "Cons. Agua", "Alquiler Mesas"}));
    f.optorden->opcion(3)->click();  // "Puesto ": by the stall's text
    EXPECT_EQ(columna(f.grdsocios->cursor(), "id_socio"), (QStringList{"S0000002", "S0000001"}));
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"Hoja de Excel Generada"});
    const auto h = excel::leer_hoja(exportado(QStringLiteral("CS")));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->valor("C5").texto(), "FEBRERO - 2026");
    EXPECT_EQ(fila(*h, 8, 2, 6), (QStringList{"202602", "S0000002", "ZEGARRA PAZ LUIS", "A-01", "8.00"}));
    EXPECT_EQ(fila(*h, 9, 2, 5), (QStringList{"202602", "S0000001", "ARIAS BRAVO ANA", "B-02"}));
    EXPECT_EQ(h->valor(8, 13).numero().texto(2), "9.00");  // M multas
    EXPECT_EQ(h->ultima_columna(), 13);

    // "Acumulador": the March lines join February's (the member's electricity of March).
    EXPECT_EQ(f.grdsocios->cursor().valor(1, "cons_elect").numero().texto(2), "0.00");
    f.cmbtipo->set_value(QStringLiteral("A"));
    emit f.cmbtipo->click();
    const Cursor& s = f.grdsocios->cursor();
    EXPECT_EQ(columna(s, "id_socio"), (QStringList{"S0000002", "S0000001"}));
    EXPECT_EQ(s.valor(1, "cons_elect").numero().texto(2), "0.00");
    f.cmbperiodo->set_value(QStringLiteral("202603"));
    emit f.cmbperiodo->click();
    EXPECT_EQ(f.grdsocios->cursor().valor(1, "cons_elect").numero().texto(2), "10.00");
    EXPECT_EQ(f.grdsocios->cursor().valor(1, "mantenimiento").numero().texto(2), "20.00");
    // The tenant without a stall sorts first by stall.
    EXPECT_EQ(columna(f.grdinquilinos->cursor(), "id_socio"), (QStringList{"20000001", "P0000031"}));
}

// ---------------------------------------------------------------- debts at a period

class DeudasPeriodo : public BaseDeudas {};

TEST_F(DeudasPeriodo, TresPeriodosDanTresFilasDetalladasYUnaConsolidadaIguales) {
    reports::frm_rptdeudas_al_periodo f;
    f.cntperiodo->id_periodo = QStringLiteral("202603");
    f.imprimir_detallado();
    f.imprimir_consolidado();
    ASSERT_EQ(captura->trabajos.size(), 2u);
    EXPECT_TRUE(captura->trabajos[0].vista_previa);
    EXPECT_EQ(captura->trabajos[0].reporte, "RptDeudasdet");
    EXPECT_EQ(captura->trabajos[1].reporte, "RptDeudas");
    const Cursor& con = f.grddeudas->cursor();
    const int i = con.localizar(QStringLiteral("id_persona"), zv::Valor(QStringLiteral("S0000001")));
    ASSERT_GE(i, 0);
    EXPECT_EQ(con.num_filas(), 5);
    // S0000001 owes maintenance 20, contribution 5, electricity 10 (rent, the fine 0030 and 0099 count nowhere).
    EXPECT_EQ(con.valor(i, "total").numero().texto(2), "35.00");

    const auto lineas = datos::Caja().detalle_deuda_socios_al_periodo(QStringLiteral("202603"));
    ASSERT_TRUE(lineas);
    const Cursor det = reports::filas_detalladas(*lineas, *zv::ctx().oparametros);
    const Cursor suyas = det.filtrar([](const Cursor& c, int r) { return c.valor(r, "id_persona").texto() == "S0000001"; });
    EXPECT_EQ(columna(suyas, "idregistro"), (QStringList{"S0000001202601", "S0000001202602", "S0000001202603"}));
    EXPECT_EQ(suyas.sumar(QStringLiteral("total")), con.valor(i, "total").numero());
    // Per person, the consolidated total equals the detailed rows' sum; fines go to multas.
    for (int r = 0; r < con.num_filas(); ++r) {
        const QString p = con.valor(r, "id_persona").texto().trimmed();
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(det.sumar(QStringLiteral("total"), [&](const Cursor& c, int k) { return c.valor(k, "id_persona").texto() == p; }),
                  con.valor(r, "total").numero());
    }
    const QString pdf = reports::prueba::texto_pdf(captura->trabajos[0].pdf);
    EXPECT_TRUE(pdf.contains("CONSOLIDADO A: MARZO - 2026")) << pdf.toStdString();
    EXPECT_TRUE(reports::prueba::texto_pdf(captura->trabajos[1].pdf).contains("CONSOLIDADO A: MARZO - 2026"));
}

// The period boards group concepts as the debt prints do. Orders of April written by the
// multi-person order procedure (every board concept, rent, a concept no parameter names, and
// maintenance's concept named by cja15 too) beside the seeded months: for the period and up to
// it, each member's columns and total are those of the member's detailed print rows, and each
// tenant's shared columns too, his total adding the rent.
TEST_F(DeudasPeriodo, LosCuadrosDelPeriodoAgrupanComoLaImpresionDetallada) {
    {
        conexion::Ambito a;
        ASSERT_TRUE(a);
        for (const char* t : {"INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES"
                              " ('S09', 'R009', 0, 'I', 1)",
                              "UPDATE prg_parametros SET valor_parametro = 'S09' WHERE id_parametro = 'CJA18'",
                              "UPDATE prg_parametros SET valor_parametro = '0012' WHERE id_parametro = 'CJA15'",
                              "INSERT INTO prg_periodo VALUES ('202604', 'ABRIL - 2026', '2026-04-30')",
                              "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso,"
                              " estado) VALUES ('0014', 'ALQUILER DE MESAS', 'MESAS', 'F', 1, 0, 1)"})
            ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromLatin1(t)), 0) << t;
        gestor_bd::MySql g;
        g.set_procedimiento(QStringLiteral("cja_generar_ordenes_personas"));
        for (const zv::Valor& v :
             {zv::Valor(QStringLiteral("[\"S0000001\", \"S0000002\", \"20000001\"]")),
              zv::Valor(QStringLiteral("[[\"0012\", 10.00], [\"0009\", 5.00], [\"0005\", 7.30], [\"0010\", 2.00],"
                                       " [\"0006\", 3.10], [\"0014\", 6.00], [\"0017\", 9.00], [\"0004\", 15.00],"
                                       " [\"0099\", 4.00]]")),
              zv::Valor(QDate(2026, 4, 10)), zv::Valor(QStringLiteral("ABRIL")), zv::Valor(QStringLiteral("US001"))})
            g.add_parametro(v);
        ASSERT_EQ(g.ejecutar(a.cn()), 1) << msg().textos().join(u'\n').toStdString();
    }
    zv::ctx().oparametros->set(QStringLiteral("cja15"), zv::Valor(QStringLiteral("0012")));
    const datos::Caja caja;
    const auto lineas = caja.detalle_deuda_socios_al_periodo(QStringLiteral("202604"));
    ASSERT_TRUE(lineas);
    const Cursor det = reports::filas_detalladas(*lineas, *zv::ctx().oparametros);
    // The detailed print's sum of a field over a person's rows of the period, or up to it.
    auto impreso = [&](const QString& persona, const char* campo, bool acumulado) {
        return det.sumar(QString::fromLatin1(campo), [&](const Cursor& c, int k) {
            return c.valor(k, "id_persona").texto().trimmed() == persona &&
                   (acumulado || c.valor(k, "idperiodo").texto().trimmed() == QLatin1String("202604"));
        });
    };
    const std::pair<const char*, const char*> del_socio[] = {
        {"mantenimiento", "manten"}, {"aprotacion", "aportc"}, {"asistencia", "asistsoc"}, {"cons_elect", "conselect"},
        {"cons_agua", "consagua"},   {"cable", "cnxcable"},    {"alqmesas", "alqmesas"},  {"multas", "multas"},
        {"total", "total"}};
    const std::pair<const char*, const char*> del_inquilino[] = {
        {"cons_elect", "conselect"}, {"cons_agua", "consagua"}, {"alqmesas", "alqmesas"}};
    for (const bool acumulado : {false, true}) {
        SCOPED_TRACE(acumulado ? "acumulado" : "del periodo");
        const auto s = acumulado ? caja.cuadro_periodo_socio_acum(QStringLiteral("202604"))
                                 : caja.cuadro_periodo_socio(QStringLiteral("202604"));
        ASSERT_TRUE(s);
        EXPECT_EQ(columna(*s, "id_socio"), (QStringList{"S0000001", "S0000002"}));
        for (int f = 0; f < s->num_filas(); ++f) {
            const QString p = s->valor(f, "id_socio").texto().trimmed();
            for (const auto& [cuadro, impresion] : del_socio) {
                SCOPED_TRACE((p + u' ' + QString::fromLatin1(cuadro)).toStdString());
                EXPECT_EQ(s->valor(f, QString::fromLatin1(cuadro)).numero().texto(2), impreso(p, impresion, acumulado).texto(2));
            }
        }
        const auto i = acumulado ? caja.cuadro_periodo_inquilino_acum(QStringLiteral("202604"))
                                 : caja.cuadro_periodo_inquilino(QStringLiteral("202604"));
        ASSERT_TRUE(i);
        const int r = i->localizar(QStringLiteral("id_socio"), zv::Valor(QStringLiteral("20000001")));
        ASSERT_GE(r, 0);
        for (const auto& [cuadro, impresion] : del_inquilino) {
            SCOPED_TRACE(cuadro);
            EXPECT_EQ(i->valor(r, QString::fromLatin1(cuadro)).numero().texto(2),
                      impreso(QStringLiteral("20000001"), impresion, acumulado).texto(2));
        }
        EXPECT_EQ(i->valor(r, "alquiler").numero().texto(2), acumulado ? "65.00" : "15.00");
        EXPECT_EQ(i->valor(r, "total").numero().texto(2),
                  (i->valor(r, "alquiler").numero() + i->valor(r, "cons_elect").numero() + i->valor(r, "cons_agua").numero() +
                   i->valor(r, "alqmesas").numero())
                      .texto(2));
    }
    // Maintenance's concept, also cja15's, is maintenance only.
    const auto s = caja.cuadro_periodo_socio(QStringLiteral("202604"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->valor(0, "mantenimiento").numero().texto(2), "10.00");
    EXPECT_EQ(s->valor(0, "cable").numero().texto(2), "0.00");
    EXPECT_EQ(s->valor(0, "total").numero().texto(2), "42.40");
}

TEST_F(DeudasPeriodo, HistDeudasSinPeriodoNoEscribeYTrasExportarSeCierra) {
    {
        reports::frm_hist_deudas f;
        f.generar_excel();
        EXPECT_EQ(msg().textos(), QStringList{"Seleccione el Periodo"});
        EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
        EXPECT_FALSE(f.cerrado());
        msg().limpiar();
        f.cmbperiodo->set_value(QStringLiteral("202602"));
        f.generar_excel();
        EXPECT_EQ(msg().textos(), QStringList{"Excel Generado"});
        EXPECT_TRUE(f.cerrado());
        const auto h = excel::leer_hoja(exportado(QStringLiteral("MvCj")));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->valor("B2").texto(), "FEBRERO - 2026");
        EXPECT_GE(h->ultima_fila(), 5);
    }
    QFile::remove(exportado(QStringLiteral("MvCj")));
    msg().limpiar();
    reports::frm_analitico_deudas a;
    EXPECT_TRUE(a.isModal());
    a.generar();
    EXPECT_EQ(msg().textos(), QStringList{"Excel Generado"});
    EXPECT_FALSE(a.cerrado());
    const auto h = excel::leer_hoja(exportado(QStringLiteral("MvCj")));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->valor("B4").texto(), "JULIO - 2026");
    EXPECT_GE(h->ultima_fila(), 7);
}

// ---------------------------------------------------------------- debts by concept and per person

class DeudasConcepto : public BaseDeudas {};

TEST_F(DeudasConcepto, CruceSinLineasSinPersonaYMiembrosPrimero) {
    reports::frm_deudas_conceptos f;
    f.generar_excel();
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().cajas()[0].texto, "Procesado");
    EXPECT_FALSE(msg().cajas()[0].titulo.isEmpty());
    const QString ruta = exportado(QStringLiteral("MvCj"));
    const auto h = excel::leer_hoja(ruta);
    ASSERT_TRUE(h);
    // 0088 is owed only on the order without a person: no column.
    EXPECT_EQ(fila(*h, 4, 4, 12), (QStringList{"0004 - ALQUILER", "0005 - LUZ", "0006 - AGUA", "0009 - APORTE", "0010 - LUZ F",
                                               "0012 - MANT", "0017 - MULTA", "0030 - HUMO", "0099 - OTROS"}));
    EXPECT_TRUE(h->valor(4, 13).es_nulo());
    EXPECT_EQ(relleno(ruta, QStringLiteral("D4")), "0080C0");
    // Members by name, then the others by name: P0000031 after every member.
    QStringList ids;
    for (int r = 5; r <= h->ultima_fila(); ++r) ids << h->valor(r, 1).texto();
    EXPECT_EQ(ids, (QStringList{"S0000001", "S0000002", "P0000031", "20000001"}));
    EXPECT_EQ(fila(*h, 5, 2, 3), (QStringList{"ARIAS BRAVO ANA", "74.00"}));
    EXPECT_EQ(h->valor(5, 9).numero().texto(2), "20.00");  // 0012 maintenance of two months
}

TEST_F(DeudasConcepto, SinDeudaLaHojaNoTieneColumnasNiFilas) {
    SinDeudas sin;
    reports::frm_deudas_conceptos f;
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"Procesado"});
    const auto h = excel::leer_hoja(exportado(QStringLiteral("MvCj")));
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->valor(4, 4).es_nulo());
    EXPECT_LE(h->ultima_fila(), 4);
}

TEST_F(DeudasConcepto, PendientesPorPersonaPorNombreYLaHojaMiembrosPrimero) {
    reports::frm_rptdeudas f;
    ASSERT_TRUE(f.init({}));
    // All persons by name alone (the order without a person has no name and comes first).
    EXPECT_EQ(columna(f.grdpersonas->cursor(), "id_persona"), (QStringList{"", "S0000001", "P0000031", "20000001", "S0000002"}));
    f.mostrar_persona(1);
    EXPECT_EQ(f.txttotal->valor().texto(2), "74.00");
    EXPECT_EQ(encabezados(f.grdlineas), (QStringList{"Id. Concepto", "Descripción del Concepto", "Fec. Emision",
                                                     "Periodo", "Saldo", "Usuario Reg."}));
    f.generar_excel();
    EXPECT_TRUE(msg().textos().isEmpty());
    const auto h = excel::leer_hoja(exportado(QStringLiteral("MvCj")));
    ASSERT_TRUE(h);
    QStringList ids;
    for (int r = 6; r <= h->ultima_fila(); ++r) ids << h->valor(r, 1).texto();
    EXPECT_EQ(ids, (QStringList{"S0000001", "S0000001", "S0000001", "S0000001", "S0000001", "S0000001", "S0000001",
                                "S0000001", "S0000002", "S0000002", "P0000031", "20000001", "20000001", "20000001"}));
    EXPECT_EQ(h->valor(6, 9).texto(), "B-02");
    EXPECT_EQ(h->valor(16, 9).texto(), "C-03");
    EXPECT_EQ(h->valor(6, 4).texto(), "MANTENIMIENTO MENSUAL");
    EXPECT_TRUE(avisos().contains("GENERADO REPORTE DE: CAMPOS DIAZ ROSA"));
    EXPECT_EQ(avisos().last(), "ARCHIVO DE EXCEL GENEADO");
    EXPECT_EQ(f.grdpersonas->fila_actual(), 3);  // the last person written
}

}  // namespace
