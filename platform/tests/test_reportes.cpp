/*
 * Renders report layouts to PDF and reads them back as text, so that what is checked is the
 * printed result and not the drawing calls. Most tests write a layout into a temporary folder,
 * build a cursor and a set of globals, load a Reporte by name and compare the lines of its PDF
 * with values computed from the same cursor. Printing tests go through the installed print
 * service, normally a capture that keeps jobs in a list, and near the end through the system's own
 * back end. The service and the current printer are shared by the whole process, so the fixture
 * sets both before each test and restores the service afterwards. The rest covers reply parsing,
 * value formats, faulty layouts and the layouts that ship with the program.
 */
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>

#include "comun.h"
#include "plataforma/reportes.h"
#include "zentavo/raiz.h"
#include "zentavo/sistema.h"

using namespace prueba_plataforma;

namespace {

// Payments by stall: a group per stall with its total, a grand total, page numbers.
const char* kDisenoPagos = R"zrl(<?xml version="1.0" encoding="UTF-8"?>
<reporte nombre="rptPagos" cursor="qRptPagos" papel="A4" margenes="10,10,10,10" tamano="9">
  <titulo alto="14">
    <texto x="0" y="0" ancho="190" alto="7" alinear="centro" negrita="si" tamano="13">{@pctitulo}</texto>
    <texto x="0" y="7" ancho="190" alto="6" alinear="centro">Emitido el {#fecha|fecha}</texto>
  </titulo>
  <encabezado_pagina alto="8">
    <texto x="0" y="0" ancho="30" negrita="si">RECIBO</texto>
    <texto x="32" y="0" ancho="80" negrita="si">SOCIO</texto>
    <texto x="115" y="0" ancho="30" negrita="si">FECHA</texto>
    <texto x="150" y="0" ancho="40" alinear="derecha" negrita="si">IMPORTE</texto>
    <linea x1="0" y1="6" x2="190" y2="6" grosor="0.3"/>
  </encabezado_pagina>
  <grupo por="puesto">
    <encabezado alto="7">
      <texto x="0" y="0" ancho="190" negrita="si">PUESTO {puesto}</texto>
    </encabezado>
    <pie alto="8">
      <texto x="60" y="1" ancho="85" alinear="derecha">TOTAL PUESTO {puesto} ({cuenta()} pagos)</texto>
      <campo x="150" y="1" ancho="40" alinear="derecha" dato="suma(importe)" formato="monto"/>
    </pie>
  </grupo>
  <detalle alto="5">
    <campo x="0" y="0" ancho="30" dato="recibo"/>
    <campo x="32" y="0" ancho="80" dato="socio" formato="recortar"/>
    <campo x="115" y="0" ancho="30" dato="fecha" formato="fecha"/>
    <campo x="150" y="0" ancho="40" alinear="derecha" dato="importe" formato="monto"/>
  </detalle>
  <resumen alto="12">
    <caja x="100" y="1" ancho="90" alto="9" grosor="0.3" relleno="#eeeeee"/>
    <texto x="102" y="2" ancho="45">TOTAL GENERAL</texto>
    <campo x="150" y="2" ancho="38" alinear="derecha" dato="suma(importe)" formato="monto"/>
  </resumen>
  <pie_pagina alto="8">
    <texto x="0" y="2" ancho="190" alinear="derecha">Página {#pagina} de {#paginas}</texto>
  </pie_pagina>
</reporte>
)zrl";

// Builds the rows already ordered by puesto, as the grouped layout needs, with group sizes that
// depend on filas. For 70 rows, 70 / 3 is 23, so rows 0 to 22 are P-01, rows 23 to 67 are P-02 and
// the last two are P-03. With 1 or 2 rows they are all P-03, and with 0 the cursor has its columns
// but no rows.
zv::Cursor pagos(int filas) {
    zv::Cursor c(QStringLiteral("qRptPagos"), {{QStringLiteral("puesto"), zv::TipoColumna::Texto},
                                               {QStringLiteral("recibo"), zv::TipoColumna::Texto},
                                               {QStringLiteral("socio"), zv::TipoColumna::Texto},
                                               {QStringLiteral("fecha"), zv::TipoColumna::Fecha},
                                               {QStringLiteral("importe"), zv::TipoColumna::Numero, 12, 2}});
    for (int i = 0; i < filas; ++i) {
        // The index is padded to two digits and the receipt number to six, which gives keys of
        // fixed width such as P-02 and R000001. The tests search the PDF text for exactly these
        // widths. The member name ends in two spaces on purpose, to give the recortar format
        // something to trim, and the amount grows by 7 per row, from 1000.5 to 1483.5 for row 69,
        // so no two rows share one.
        const QString puesto = QStringLiteral("P-%1").arg(i < filas / 3 ? 1 : i < filas - 2 ? 2 : 3, 2, 10, QChar(u'0'));
        c.agregar_fila({puesto, QStringLiteral("R%1").arg(i + 1, 6, 10, QChar(u'0')),
                        QStringLiteral("SOCIO NUMERO %1  ").arg(i + 1), QDate(2025, 1, 1).addDays(i),
                        zv::Decimal::desde_texto(QStringLiteral("%1.5").arg(1000 + i * 7)).value()});
    }
    return c;
}

// Each test gets a folder with rptPagos.zrl in it, a capturing print service with two printers, no
// current printer and a g that holds the report title. Tests that need other layouts add them with
// escribir.
class Reportes : public ConCarpeta {
protected:
    // The base SetUp comes first because the steps after it use the folder. The Reportes directory
    // must exist before escribir can create a file in it, and the capture is given the same folder
    // path.
    void SetUp() override {
        ConCarpeta::SetUp();
        ASSERT_TRUE(QDir().mkpath(ruta("Reportes")));
        escribir(QStringLiteral("Reportes/rptPagos.zrl"), kDisenoPagos);
        captura = std::make_shared<reportes::ImpresionCaptura>(
            carpeta.path(), QStringList{QStringLiteral("Laser01"), QStringLiteral("Matricial")});
        // Installing a service returns the one it replaces. It is kept here so that TearDown can
        // put it back even when a test has installed a third one in the meantime.
        previo = reportes::instalar_servicio_impresion(captura);
        reportes::set_impresora_actual(QString());
        // Fills the {@pctitulo} reference in the payments layout, which is looked up in the
        // globals and not in the cursor.
        g.set(QStringLiteral("pctitulo"), QStringLiteral("PAGOS DEL MES"));
    }
    // Undoes SetUp in reverse: the earlier service returns and the current printer is cleared
    // while the folder still exists, and the base class finishes last. Without this, a printer
    // chosen in one test would still be current in the next.
    void TearDown() override {
        reportes::instalar_servicio_impresion(previo);
        reportes::set_impresora_actual(QString());
        ConCarpeta::TearDown();
    }
    // Writes the text up to its terminating zero, replacing a file of the same name. The QFile
    // closes when it goes out of scope, so the layout is complete on disk before a test loads it.
    // A failed ASSERT here leaves this helper but not the test that called it.
    void escribir(const QString& relativa, const char* texto) {
        QFile f(ruta(relativa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }

    // Jobs recorded by the capture, in trabajos, are what the printing tests inspect. A test that
    // prints more than once clears the list in between.
    std::shared_ptr<reportes::ImpresionCaptura> captura;
    std::shared_ptr<reportes::ServicioImpresion> previo;
    reportes::Globales g;
};

// Prints 70 payments and checks the PDF from the inside out: rows, group totals, grand total, then
// the title and the page bands. The expected figures come from the cursor's own sums, so the test
// compares two separate calculations.
TEST_F(Reportes, ElPdfTieneLasFilasDelCursorConSusGruposYTotales) {
    const zv::Cursor c = pagos(70);  // more than one A4 page
    reportes::Reporte r;
    ASSERT_TRUE(r.cargar(QStringLiteral("RPTPAGOS"))) << r.error().toStdString();  // case-blind
    ASSERT_TRUE(r.a_pdf(ruta("pagos.pdf"), c, g));
    const int paginas = paginas_pdf(ruta("pagos.pdf"));
    ASSERT_GE(paginas, 2);
    auto texto = texto_pdf(ruta("pagos.pdf"));
    ASSERT_TRUE(texto.has_value());

    // Every row once, in the cursor's order, with its date and its amount in two decimals.
    const QRegularExpression fila(QStringLiteral("^\\s*(R\\d{6})\\s+(SOCIO NUMERO \\d+)\\s+(\\d\\d/\\d\\d/\\d{4})\\s+([\\d,]+\\.\\d\\d)\\s*$"),
                                  QRegularExpression::MultilineOption);
    // A line counts as a row if it has a receipt, a member, a date and an amount and nothing else,
    // so titles, headers and totals are skipped. Comparing the number found with num_filas catches
    // lost and repeated rows before the loop indexes leidas.
    std::vector<QStringList> leidas;
    for (auto it = fila.globalMatch(*texto); it.hasNext();) {
        auto m = it.next();
        leidas.push_back({m.captured(1), m.captured(2), m.captured(3), m.captured(4)});
    }
    ASSERT_EQ(static_cast<int>(leidas.size()), c.num_filas());
    for (int i = 0; i < c.num_filas(); ++i) {
        EXPECT_EQ(leidas[i][0], c.valor(i, QStringLiteral("recibo")).texto());
        EXPECT_EQ(leidas[i][1], c.valor(i, QStringLiteral("socio")).texto().trimmed());
        EXPECT_EQ(leidas[i][2], c.valor(i, QStringLiteral("fecha")).fecha().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(leidas[i][3], c.valor(i, QStringLiteral("importe")).numero().texto_miles(2));
    }
    EXPECT_TRUE(r.columnas_faltantes(c).isEmpty());
    // With only recibo and fecha left in the cursor, the layout must report the other three
    // columns it uses, including puesto, which it needs for grouping.
    EXPECT_EQ(r.columnas_faltantes(c.proyectar({QStringLiteral("recibo"), QStringLiteral("fecha")})),
              (QStringList{QStringLiteral("puesto"), QStringLiteral("socio"), QStringLiteral("importe")}));
    EXPECT_EQ(leidas.front()[2], QStringLiteral("01/01/2025"));
    EXPECT_EQ(leidas.front()[3], QStringLiteral("1,000.50"));

    // Group totals and counts, and the grand total, as the cursor sums them.
    for (const QString& puesto : {QStringLiteral("P-01"), QStringLiteral("P-02"), QStringLiteral("P-03")}) {
        // The same condition gives both the expected sum and the expected count. For P-01 the 23
        // rows add up to 23 x 1000.5 + 7 x 253 = 24,782.50, so the footer reads TOTAL PUESTO P-01
        // (23 pagos) followed by 24,782.50.
        const auto es = [&](const zv::Cursor& cc, int i) { return cc.valor(i, QStringLiteral("puesto")).texto() == puesto; };
        const QString total = c.sumar(QStringLiteral("importe"), es).texto_miles(2);
        const int n = c.filtrar(es).num_filas();
        // The total is escaped because its decimal point would otherwise match any character in
        // the pattern.
        EXPECT_TRUE(texto->contains(QRegularExpression(
            QStringLiteral("TOTAL PUESTO %1 \\(%2 pagos\\)\\s+%3").arg(puesto).arg(n).arg(QRegularExpression::escape(total)))))
            << puesto.toStdString();
        // The words PUESTO P-01 occur in the group header and again inside TOTAL PUESTO P-01 in
        // the footer, hence two. A header repeated after a page break would raise the count and
        // fail.
        EXPECT_EQ(texto->count(QStringLiteral("PUESTO ") + puesto), 2) << "header and footer once";
    }
    EXPECT_TRUE(texto->contains(QRegularExpression(
        QStringLiteral("TOTAL GENERAL\\s+%1").arg(QRegularExpression::escape(c.sumar(QStringLiteral("importe")).texto_miles(2))))));
    EXPECT_EQ(texto->count(QStringLiteral("PAGOS DEL MES")), 1);  // the title once, above the page header
    EXPECT_LT(texto->indexOf(QStringLiteral("PAGOS DEL MES")), texto->indexOf(QStringLiteral("IMPORTE")));
    // The expected day is a constant, so this holds only when {#fecha} gives that day and not the
    // date of the run.
    EXPECT_TRUE(texto->contains(QStringLiteral("Emitido el 27/07/2026")));
    EXPECT_EQ(texto->count(QStringLiteral("IMPORTE")), paginas);  // the page header on every page
    // Page 1 must already show the final number of pages, so the total has to be known before the
    // first footer is drawn.
    for (int p = 1; p <= paginas; ++p)
        EXPECT_TRUE(texto->contains(QStringLiteral("Página %1 de %2").arg(p).arg(paginas))) << p;
}

// Checks the scope of each aggregate with two nested groups, the outer one, anio, declared first.
// The full list of lines is compared, so the order of headers, rows and footers counts too: the
// month closes before its year.
TEST_F(Reportes, GruposAnidadosYSaltoDePaginaPorGrupo) {
    escribir(QStringLiteral("Reportes/rptAnidado.zrl"), R"zrl(<reporte papel="A5" margenes="10">
      <grupo por="anio" nueva_pagina="si">
        <encabezado alto="6"><texto x="0" y="0" ancho="100">AÑO {anio}</texto></encabezado>
        <pie alto="6"><texto x="0" y="0" ancho="120">FIN AÑO {anio} {suma(monto)|monto} {cuenta()}</texto></pie>
      </grupo>
      <grupo por="mes">
        <encabezado alto="6"><texto x="5" y="0" ancho="100">MES {mes}</texto></encabezado>
        <pie alto="6"><texto x="5" y="0" ancho="120">FIN MES {mes} {suma(monto)|monto} van {suma(monto, reporte)|monto}</texto></pie>
      </grupo>
      <detalle alto="5"><texto x="10" y="0" ancho="100">{#fila_grupo}. {monto|monto}</texto></detalle>
      <pie_pagina alto="6"><texto x="0" y="0" ancho="120">PAGINA {#pagina} SUMA {suma(monto)|monto}</texto></pie_pagina>
    </reporte>)zrl");
    zv::Cursor c(QStringLiteral("q"), {{QStringLiteral("anio")}, {QStringLiteral("mes")}, {QStringLiteral("monto"), zv::TipoColumna::Numero}});
    // Year, month and amount. Month 11 sums to 30 and month 12 to 5, so 2024 closes at 35 with 3
    // rows. The two months of 2025 sum to 3 and 4, so it closes at 7. The total with the reporte
    // scope never restarts and runs 30, 35, 38, 42, while {#fila_grupo} goes back to 1 in each
    // month.
    const int filas[][3] = {{2024, 11, 10}, {2024, 11, 20}, {2024, 12, 5}, {2025, 1, 1}, {2025, 1, 2}, {2025, 2, 4}};
    for (const auto& f : filas) c.agregar_fila({QString::number(f[0]), QString::number(f[1]), zv::Decimal(f[2])});
    reportes::Reporte r;
    ASSERT_TRUE(r.cargar(QStringLiteral("rptAnidado"))) << r.error().toStdString();
    ASSERT_TRUE(r.a_pdf(ruta("anidado.pdf"), c, g));
    EXPECT_EQ(paginas_pdf(ruta("anidado.pdf")), 2);  // each year on its own page
    auto texto = texto_pdf(ruta("anidado.pdf"));
    ASSERT_TRUE(texto.has_value());
    QStringList lineas;
    // Collapsing blanks and dropping empty lines leaves the text and its order, so the comparison
    // does not depend on how the text extraction spaces the columns.
    for (const QString& l : texto->split(u'\n')) {
        const QString t = l.simplified();
        if (!t.isEmpty()) lineas << t;
    }
    EXPECT_EQ(lineas, (QStringList{"AÑO 2024", "MES 11", "1. 10.00", "2. 20.00", "FIN MES 11 30.00 van 30.00", "MES 12",
                                   "1. 5.00", "FIN MES 12 5.00 van 35.00", "FIN AÑO 2024 35.00 3", "PAGINA 1 SUMA 35.00",
                                   "AÑO 2025", "MES 1", "1. 1.00", "2. 2.00", "FIN MES 1 3.00 van 38.00", "MES 2",
                                   "1. 4.00", "FIN MES 2 4.00 van 42.00", "FIN AÑO 2025 7.00 3", "PAGINA 2 SUMA 7.00"}));
}

// With no rows the title, the summary and the page footer are still printed, and the sum over
// nothing shows as 0.00, not as blank. No group opens, so there is no group total.
TEST_F(Reportes, UnCursorVacioImprimeElDisenoSinFilas) {
    reportes::Reporte r;
    ASSERT_TRUE(r.cargar(QStringLiteral("rptPagos")));
    ASSERT_TRUE(r.a_pdf(ruta("vacio.pdf"), pagos(0), g));
    auto texto = texto_pdf(ruta("vacio.pdf"));
    ASSERT_TRUE(texto.has_value());
    EXPECT_TRUE(texto->contains(QStringLiteral("PAGOS DEL MES")));
    EXPECT_TRUE(texto->contains(QRegularExpression(QStringLiteral("TOTAL GENERAL\\s+0\\.00"))));
    EXPECT_FALSE(texto->contains(QStringLiteral("TOTAL PUESTO")));
    EXPECT_TRUE(texto->contains(QStringLiteral("Página 1 de 1")));
}

// Follows replies of the form layout|printer|copies|preview through to the recorded jobs. Three
// copies make three jobs, each with its own PDF, and the printer in the reply becomes the current
// one.
TEST_F(Reportes, LasCopiasVanALaImpresoraElegida) {
    const zv::Cursor c = pagos(5);
    // The dialog answers the printer in capitals; the system's own name is used.
    EXPECT_TRUE(reportes::imprimir_segun_respuesta(QStringLiteral("rptPagos|LASER01|  3|0"), c, g));
    ASSERT_EQ(captura->trabajos.size(), 3u);
    for (const auto& t : captura->trabajos) {
        EXPECT_EQ(t.impresora, QStringLiteral("Laser01"));
        EXPECT_FALSE(t.vista_previa);
        EXPECT_EQ(t.reporte, QStringLiteral("rptPagos"));
        auto texto = texto_pdf(t.pdf);
        ASSERT_TRUE(texto.has_value());
        // Five rows printed twice in one job would give ten matches, so this also shows that
        // copies are separate jobs and not repeated pages.
        EXPECT_EQ(texto->count(QRegularExpression(QStringLiteral("R\\d{6}\\s"))), 5) << "each copy has every row";
    }
    EXPECT_EQ(reportes::impresora_actual(), QStringLiteral("Laser01"));

    // A preview runs once whatever the copies, and makes its printer the current one.
    captura->trabajos.clear();
    EXPECT_TRUE(reportes::imprimir_segun_respuesta(QStringLiteral("rptPagos|MATRICIAL|  5|1"), c, g));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(captura->trabajos[0].vista_previa);
    EXPECT_EQ(reportes::impresora_actual(), QStringLiteral("Matricial"));

    // A closed dialog prints nothing and leaves the current printer.
    captura->trabajos.clear();
    // The reply X returns false without a message: leaving the dialog is a normal outcome, unlike
    // a missing layout, which does tell the user.
    EXPECT_FALSE(reportes::imprimir_segun_respuesta(QStringLiteral("X"), c, g));
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(reportes::impresora_actual(), QStringLiteral("Matricial"));
    EXPECT_TRUE(msg().textos().isEmpty());
}

TEST_F(Reportes, ComandosCrudosALaImpresoraActual) {
    reportes::set_impresora_actual(QStringLiteral("Matricial"));
    // The length is passed explicitly, so the array holds exactly these ten bytes. They must reach
    // the job unchanged, with no text conversion on the way.
    const QByteArray inicio("\x1b@\x1bk\x01\x1bP\x1bx\x01", 10);
    EXPECT_TRUE(reportes::enviar_crudo(inicio));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Matricial"));
    EXPECT_EQ(captura->trabajos[0].crudo, inicio);
    // The system's back end sends nothing to a printer it does not know.
    reportes::ImpresionSistema sistema;
    // The name begins with a dash, as a command-line option would. It must still be treated as a
    // printer name that is not found: the call returns false and one message is shown.
    EXPECT_FALSE(sistema.enviar_crudo(QStringLiteral("-oNoExiste"), inicio));
    EXPECT_EQ(msg().textos().size(), 1);
}

// Binds the current printer to a variable outside the module. Reads go through the first function
// and choices through the second, so printing to MATRICIAL changes fuera to the system's spelling.
TEST_F(Reportes, LaImpresoraActualPuedeGuardarseFuera) {
    QString fuera = QStringLiteral("Laser01");
    reportes::enlazar_impresora_actual([&] { return fuera; }, [&](const QString& n) { fuera = n; });
    EXPECT_EQ(reportes::impresora_actual(), QStringLiteral("Laser01"));
    EXPECT_TRUE(reportes::imprimir_segun_respuesta(QStringLiteral("rptPagos|MATRICIAL|  1|0"), pagos(1), g));
    EXPECT_EQ(fuera, QStringLiteral("Matricial"));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].impresora, QStringLiteral("Matricial"));
    // Both functions capture the local fuera by reference, so they must be unbound before the test
    // returns: TearDown sets the current printer and would otherwise write to a variable that no
    // longer exists. Once unbound, the current printer is empty again, although Matricial was
    // chosen in the meantime.
    reportes::enlazar_impresora_actual({}, {});
    EXPECT_EQ(reportes::impresora_actual(), QString());
}

// Covers the parsing alone, without printing. The layout name loses its padding and the copies may
// have leading blanks, but the printer stays as typed, since matching it to an installed one
// happens later. An empty printer is accepted. An empty layout name, a missing field or copies
// that are not a number make the whole reply invalid.
TEST_F(Reportes, RespuestasDelDialogo) {
    struct Caso {
        const char* texto;
        bool valida;
        const char* reporte;
        const char* impresora;
        int copias;
        bool vista;
    };
    const Caso casos[] = {
        {"rptPagos|LASER01|  3|0", true, "rptPagos", "LASER01", 3, false},
        {"rpt_recibo |EPSON LX-350|  1|1", true, "rpt_recibo", "EPSON LX-350", 1, true},
        {"rptPagos||100|0", true, "rptPagos", "", 100, false},
        {"X", false, "", "", 0, false},
        {" X ", false, "", "", 0, false},
        {"", false, "", "", 0, false},
        {"rptPagos|LASER01|  3", false, "", "", 0, false},
        {"rptPagos|LASER01|tres|0", false, "", "", 0, false},
        {"|LASER01|  3|0", false, "", "", 0, false},
    };
    for (const Caso& c : casos) {
        auto r = reportes::leer_respuesta(QString::fromUtf8(c.texto));
        ASSERT_EQ(r.has_value(), c.valida) << c.texto;
        // An invalid reply has no value to look into, so the remaining fields of such a case are
        // placeholders that are never compared.
        if (!r) continue;
        EXPECT_EQ(r->reporte, QString::fromUtf8(c.reporte));
        EXPECT_EQ(r->impresora, QString::fromUtf8(c.impresora));
        EXPECT_EQ(r->copias, c.copias);
        EXPECT_EQ(r->vista_previa, c.vista);
    }
}

// Two copies are requested, yet the message must appear once, so the layout is loaded before the
// copies are sent.
TEST_F(Reportes, UnDisenoQueNoExisteDaElMensajeYNoImprime) {
    EXPECT_FALSE(reportes::imprimir_segun_respuesta(QStringLiteral("rptNoHay|LASER01|  2|0"), pagos(2), g));
    EXPECT_TRUE(captura->trabajos.empty());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No existe el reporte rptNoHay")});
    // A layout name is never a path.
    escribir(QStringLiteral("fuera.zrl"), kDisenoPagos);
    // The file does exist one folder above Reportes, so the failure comes from refusing the name
    // and not from a missing file.
    reportes::Reporte r;
    EXPECT_FALSE(r.cargar(QStringLiteral("../fuera")));
}

// Each text has one mistake, and the error must contain a word that points to it. A misspelt
// attribute such as fromato or an unknown element such as circulo is rejected, not ignored, so a
// typing error in a layout cannot pass unnoticed.
TEST_F(Reportes, DisenosMalEscritosSeRechazanConSuMotivo) {
    struct Caso {
        const char* xml;
        const char* motivo;
    };
    const Caso casos[] = {
        {"<reporte", "XML"},
        {"<informe/>", "<reporte>"},
        {"<reporte papel=\"B7\"/>", "papel"},
        {"<reporte><detalle alto=\"5\"><texto x=\"0\" ancho=\"10\">{col</texto></detalle></reporte>", "llave"},
        {"<reporte><detalle alto=\"5\"><campo x=\"0\" ancho=\"10\" dato=\"c\" formato=\"moneda\"/></detalle></reporte>", "formato"},
        {"<reporte><detalle alto=\"5\"><campo x=\"0\" ancho=\"10\" dato=\"c\" fromato=\"monto\"/></detalle></reporte>", "fromato"},
        {"<reporte><detalle alto=\"5\"><circulo/></detalle></reporte>", "circulo"},
        {"<reporte><detalle alto=\"300\"/></reporte>", "no cabe"},
        {"<reporte><detalle alto=\"5\"/><detalle alto=\"5\"/></reporte>", "repetida"},
        {"<reporte><grupo><pie alto=\"5\"/></grupo></reporte>", "por"},
        {"<reporte><detalle alto=\"5\"><caja x=\"0\" y=\"0\" ancho=\"0\" alto=\"3\"/></detalle></reporte>", "ancho"},
        {"<reporte><detalle alto=\"5\"><campo x=\"0\" ancho=\"10\"/></detalle></reporte>", "dato"},
        {"<reporte><detalle alto=\"cinco\"/></reporte>", "medida"},
    };
    for (const Caso& c : casos) {
        // A new Reporte for each case keeps the error of one layout from satisfying the check of
        // the next.
        reportes::Reporte r;
        EXPECT_FALSE(r.cargar_texto(c.xml)) << c.xml;
        EXPECT_TRUE(r.error().contains(QString::fromUtf8(c.motivo))) << c.xml << " -> " << r.error().toStdString();
    }
}

TEST(FormatosReporte, ComoSeMuestraCadaValor) {
    // The amount lies exactly halfway between two cents. Two decimals must round it up to
    // 1234567.01, while numero:3 shows it unchanged as 1234567.005.
    const zv::Decimal monto = zv::Decimal::desde_texto(QStringLiteral("1234567.005")).value();
    struct Caso {
        zv::Valor valor;
        const char* formato;
        QString esperado;
    };
    const Caso casos[] = {
        {monto, "monto", QStringLiteral("1,234,567.01")},
        {zv::Decimal(-5), "monto", QStringLiteral("-5.00")},
        {zv::Valor(), "monto", QString()},
        {QStringLiteral("12.5"), "monto", QStringLiteral("12.50")},
        {monto, "numero", QStringLiteral("1234567.01")},
        {monto, "numero:3", QStringLiteral("1234567.005")},
        {monto, "entero", QStringLiteral("1234567")},
        {zv::Decimal(42), "ceros:8", QStringLiteral("00000042")},
        {QDate(2025, 1, 5), "fecha", QStringLiteral("05/01/2025")},
        {zv::fecha_vacia(), "fecha", QString()},
        {QDateTime(QDate(2025, 1, 5), QTime(17, 4, 9)), "fechahora", QStringLiteral("05/01/2025 17:04")},
        {QDateTime(QDate(2025, 1, 5), QTime(17, 4, 9)), "hora", QStringLiteral("17:04")},
        {QStringLiteral("  juan  "), "recortar", QStringLiteral("juan")},
        {QStringLiteral("peña"), "mayusculas", QStringLiteral("PEÑA")},
        {QDate(2025, 1, 5), "", QStringLiteral("05/01/2025")},
        {zv::Decimal(7), "", QStringLiteral("7")},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(reportes::formatear(c.valor, QString::fromUtf8(c.formato)), c.esperado) << c.formato;
        EXPECT_TRUE(reportes::formato_valido(QString::fromUtf8(c.formato))) << c.formato;
    }
    // Words and long dates come from the system services.
    procedimientos::Sistema s;
    EXPECT_EQ(reportes::formatear(monto, QStringLiteral("letras")), s.numero_a_letra(monto));
    EXPECT_FALSE(reportes::formatear(monto, QStringLiteral("letras")).isEmpty());
    EXPECT_EQ(reportes::formatear(zv::Decimal(12), QStringLiteral("letras_simple")), s.numero_a_letra(zv::Decimal(12), true));
    EXPECT_EQ(reportes::formatear(QDate(2025, 1, 5), QStringLiteral("fecha_larga")), s.fecha_larga(QDate(2025, 1, 5)));
    // Refused in turn: an unknown name, an argument that is not a number, a width out of range and
    // a missing argument. Validity is asked separately from formatting, so a layout can be turned
    // down before it meets any data.
    for (const char* f : {"moneda", "numero:x", "ceros:99", "numero:"}) EXPECT_FALSE(reportes::formato_valido(QString::fromUtf8(f))) << f;
}

// Puts the less common layout features in one page: a picture, dotted globals, a field with a
// condition and text that wraps. The size and the picture cannot be seen in the extracted text, so
// pdfinfo and pdfimages are run on the same file.
TEST_F(Reportes, MediaPaginaValoresGlobalesImagenesYCondiciones) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(QDir().mkpath(ruta("Graficos")));
    // Saved in lower case, while the layout asks for GRAFICOS\LOGO.PNG. The picture must be found
    // despite the different case and the backslash.
    ASSERT_TRUE(logo.save(ruta("Graficos/logo.png")));
    escribir(QStringLiteral("Reportes/rpt_egresomitad.zrl"), R"zrl(<reporte papel="media" margenes="8">
      <titulo alto="20">
        <imagen x="0" y="0" ancho="30" alto="15" archivo="GRAFICOS\LOGO.PNG"/>
        <texto x="35" y="0" ancho="150">ASAMBLEA {@oasm.Desc_Tipo} - {@oasm.Filtro}</texto>
        <texto x="35" y="6" ancho="150">SON: {@pnmonto|letras}</texto>
        <texto x="35" y="12" ancho="150">[{@noexiste}]</texto>
      </titulo>
      <detalle alto="6">
        <campo x="0" y="0" ancho="60" dato="apenom"/>
        <texto x="70" y="0" ancho="20" visible_si="exmulta">EXONERADO</texto>
        <texto x="100" y="0" ancho="80" ajustar="si">{nota}</texto>
      </detalle>
    </reporte>)zrl");
    zv::Registro oasm;
    oasm.set(QStringLiteral("Desc_Tipo"), QStringLiteral("ORDINARIA"));
    oasm.set(QStringLiteral("Filtro"), QStringLiteral("SOCIOS HABILES"));
    g.set(QStringLiteral("oasm"), oasm);
    g.set(QStringLiteral("pnmonto"), zv::Decimal(150));
    zv::Cursor c(QStringLiteral("qRptLista"), {{QStringLiteral("apenom")}, {QStringLiteral("exmulta"), zv::TipoColumna::Numero},
                                               {QStringLiteral("nota")}});
    c.agregar_fila({QStringLiteral("PEREZ JUAN"), zv::Decimal(1), QStringLiteral("corta")});
    // The condition column takes the values 1, 0 and null over the three rows, and EXONERADO must
    // be printed for the 1 alone. The long note belongs to the middle row so that there is a row
    // below it to be pushed down.
    c.agregar_fila({QStringLiteral("QUISPE ANA"), zv::Decimal(0),
                    QStringLiteral("una nota bastante larga que no entra en una sola linea del ancho dado y debe "
                                   "pasar a las siguientes sin pisar la fila de abajo")});
    c.agregar_fila({QStringLiteral("ROJAS LUIS"), zv::Valor(), QString()});
    reportes::Reporte r;
    ASSERT_TRUE(r.cargar(QStringLiteral("rpt_egresomitad"))) << r.error().toStdString();
    ASSERT_TRUE(r.a_pdf(ruta("media.pdf"), c, g));

    auto info = ejecutar(QStringLiteral("pdfinfo"), {ruta("media.pdf")});
    ASSERT_TRUE(info.has_value());
    // Half an A4 sheet is 210 x 148.5 mm, or about 595.3 x 420.9 points. An A5 sheet on its side,
    // 148 mm high, would come to 419.5 and not match.
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 42\\d(\\.\\d+)? pts"))))
        << info->toStdString();
    auto imagenes = ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta("media.pdf")});
    ASSERT_TRUE(imagenes.has_value());
    EXPECT_EQ(imagenes->trimmed().split(u'\n').size(), 3) << "two heading lines and one picture";

    auto texto = texto_pdf(ruta("media.pdf"));
    ASSERT_TRUE(texto.has_value());
    EXPECT_TRUE(texto->contains(QStringLiteral("ASAMBLEA ORDINARIA - SOCIOS HABILES")));
    EXPECT_TRUE(texto->contains(QStringLiteral("SON: ") + procedimientos::Sistema().numero_a_letra(zv::Decimal(150))));
    // A global that was never set prints as nothing between the brackets and does not stop the
    // report.
    EXPECT_TRUE(texto->contains(QStringLiteral("[]")));
    EXPECT_EQ(texto->count(QStringLiteral("EXONERADO")), 1);
    // The wrapped note pushes the next row down instead of overprinting it.
    const QStringList lineas = texto->split(u'\n');
    // The indexes start at -1, so a text that is not found fails the comparisons below. The order
    // needed is ana, then fin_nota, then luis.
    int ana = -1, luis = -1, fin_nota = -1;
    for (int i = 0; i < lineas.size(); ++i) {
        if (lineas[i].contains(QLatin1String("QUISPE ANA"))) ana = i;
        if (lineas[i].contains(QLatin1String("ROJAS LUIS"))) luis = i;
        if (lineas[i].contains(QLatin1String("fila de abajo"))) fin_nota = i;
    }
    ASSERT_GE(ana, 0);
    EXPECT_GT(fin_nota, ana);
    EXPECT_GT(luis, fin_nota);
}

// Every layout the program ships reads and renders, also over no rows.
TEST(DisenosDelPrograma, SeLeenYSeDibujan) {
    // The path is joined from adjacent literals at compile time, so ZENTAVO_RAIZ has to be a macro
    // that expands to a string literal.
    const QDir dir(QStringLiteral(ZENTAVO_RAIZ "/Reportes"));
    const QStringList archivos = dir.entryList({QStringLiteral("*.zrl")}, QDir::Files);
    // Without this check an empty or misplaced folder would run the loop zero times and the test
    // would pass.
    ASSERT_FALSE(archivos.isEmpty()) << "no layouts in " << dir.path().toStdString();
    QTemporaryDir tmp;
    for (const QString& a : archivos) {
        reportes::Reporte r;
        ASSERT_TRUE(r.cargar_archivo(dir.filePath(a))) << r.error().toStdString();
        // The default cursor and the empty globals leave the layout's references unresolved.
        // Drawing must still succeed.
        EXPECT_TRUE(r.a_pdf(tmp.filePath(a + QStringLiteral(".pdf")), zv::Cursor(), reportes::Globales())) << a.toStdString();
    }
    // Each reads only the columns its report method hands it.
    const std::pair<const char*, QStringList> contratos[] = {
        {"RptListaCargo", {"num", "id_socio", "numdni", "persona"}},
        {"rpt_asist_asamblea", {"id_persona", "numdni", "apenom", "exmulta"}},
        {"rptPadronSocio", {"id_persona", "numdni", "numruc", "nombres", "sexo", "edad", "folio", "estado", "totaporta",
                            "codinterno"}},
    };
    for (const auto& [nombre, columnas] : contratos) {
        // Only the column names matter here, so the cursor gets no rows. A layout may use fewer
        // columns than listed, but one that uses a column outside the list fails, and the name is
        // shown. When a layout needs a new column, its list here has to grow together with the
        // report that supplies it.
        std::vector<zv::Columna> cols;
        for (const QString& c : columnas) cols.push_back({c});
        reportes::Reporte r;
        ASSERT_TRUE(r.cargar_archivo(dir.filePath(QString::fromUtf8(nombre) + QStringLiteral(".zrl")))) << nombre;
        EXPECT_EQ(r.columnas_faltantes(zv::Cursor(QStringLiteral("q"), cols)), QStringList()) << nombre;
    }
}

// The real back end: the preview dialog paints the layout; an unknown printer is refused.
class ImpresionSinPantalla : public reportes::ImpresionSistema {
public:
    // Pages counted in the last preview. It stays at -1 while none has been shown, which sets that
    // case apart from a preview with zero pages.
    int paginas = -1;

protected:
    // Takes the place of showing the dialog and waiting for the user. It finds the preview widget
    // among the dialog's children, has it repaint, which runs the layout's drawing code, and notes
    // how many pages came out. Returning true reports the preview as shown.
    bool mostrar(QPrintPreviewDialog& dialogo) override {
        auto* vista = dialogo.findChild<QPrintPreviewWidget*>();
        EXPECT_NE(vista, nullptr);
        if (!vista) return false;
        vista->updatePreview();
        paginas = vista->pageCount();
        return true;
    }
};

TEST_F(Reportes, LaVistaPreviaDelSistemaPintaElDiseno) {
    auto sistema = std::make_shared<ImpresionSinPantalla>();
    // The returned service can be ignored, because the fixture already holds the one that TearDown
    // restores.
    reportes::instalar_servicio_impresion(sistema);
    EXPECT_TRUE(reportes::vista_previa(QStringLiteral("rptPagos"), pagos(70), g));
    EXPECT_GE(sistema->paginas, 2);
    // The print dialog's preview without a printer (none installed) paints too, and leaves the
    // current printer as it was.
    reportes::set_impresora_actual(QStringLiteral("LASER01"));
    // Reset so that the 1 expected below can only come from the second preview and not from a
    // count left by the first.
    sistema->paginas = -1;
    EXPECT_TRUE(reportes::imprimir_segun_respuesta(QStringLiteral("rptPagos||  1|1"), pagos(3), g));
    EXPECT_EQ(sistema->paginas, 1);
    EXPECT_EQ(reportes::impresora_actual(), QStringLiteral("LASER01"));
    reportes::set_impresora_actual(QString());

    reportes::Reporte r;
    ASSERT_TRUE(r.cargar(QStringLiteral("rptPagos")));
    EXPECT_FALSE(sistema->imprimir(r, QStringLiteral("NO-EXISTE-ESTA"), pagos(1), g));
    // The list holds this one message, which also shows that the two previews before it raised
    // none.
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No se encontró la impresora NO-EXISTE-ESTA")});
}

}  // namespace

namespace {

// Without a screen the system's back end opens no preview a user would have to close, and
// prints nothing for real: a test that forgot its capture fails here instead of hanging.
TEST_F(Reportes, SinPantallaElSistemaNoAbreLaVistaPrevia) {
    // On a desktop the real back end would open its dialog, so the test is skipped there and not
    // counted as passed.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP() << "only without a screen";
    reportes::instalar_servicio_impresion(std::make_shared<reportes::ImpresionSistema>());
    // Should a dialog open all the same, it is closed as soon as the event loop runs, so the
    // test fails rather than waits.
    const auto cerrar_dialogos = [] {
        // A zero timer fires once the event loop runs, and a modal dialog runs one while it waits.
        // Each shot works once, so it is set again before the second call. If no dialog is open by
        // then, the null check makes it do nothing.
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
    };
    const QString aviso = QStringLiteral("Sin pantalla no se imprime ni se muestra la vista previa");
    cerrar_dialogos();
    EXPECT_FALSE(reportes::vista_previa(QStringLiteral("rptPagos"), pagos(3), g));
    EXPECT_EQ(msg().textos(), QStringList{aviso});
    // Cleared so that the second comparison sees only the message of the second call.
    msg().limpiar();
    cerrar_dialogos();
    EXPECT_FALSE(reportes::imprimir_segun_respuesta(QStringLiteral("rptPagos|LASER01|  1|1"), pagos(3), g));
    EXPECT_EQ(msg().textos(), QStringList{aviso});
    // The printer in the reply becomes current even though the preview was refused. It keeps the
    // capitals of the reply, whereas with the capture the listed printer supplied the spelling.
    EXPECT_EQ(reportes::impresora_actual(), QStringLiteral("LASER01"));
}

}  // namespace
