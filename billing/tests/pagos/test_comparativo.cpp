// The comparison sheet of frm_personas_deudas: a member's and a tenant's charges per period
// written from the repository's template into OutFile/ and read back (values, looks, widths),
// the file opened by LibreOffice, and the refusals.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "billing/cuadro_comparativo.h"
#include "billing/frm_pagos_persona.h"
#include "pagos_prueba.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"

namespace {

using zv::Valor;

class Comparativo : public billing::prueba::BasePagos {
protected:
    void SetUp() override {
        BasePagos::SetUp();
        ASSERT_TRUE(programa.isValid());
        repo_ = zv::ctx().carpeta_programa;
        ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Plantillas"))));
        ASSERT_TRUE(QFile::copy(repo_ + QStringLiteral("/Plantillas/Hist_Persona.xlsx"),
                                programa.filePath(QStringLiteral("Plantillas/Hist_Persona.xlsx"))));
        zv::ctx().carpeta_programa = programa.path();
        lanzador_previo = shell::instalar_lanzador([this](const QString&, const QStringList& args) {
            abiertos << args;
            return true;
        });
        // A member's rent order of 202607 (a rent line adds nothing to a member's sheet), taken
        // out again so the other tests' orders stay as seeded.
        ASSERT_EQ(sentencia("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision,"
                            " id_persona, numdni, id_periodo, monto, saldo, idpuesto) VALUES ('R000000090', 'I', 'S01', 'R001',"
                            " '00000090', '2026-07-06', 'S0000021', '42222222', '202607', 20, 0, '00031')"),
                  1);
        ASSERT_EQ(sentencia("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja,"
                            " id_periodo, fecha) VALUES ('D000000090', 'R000000090', '0004', 20, 0, '', '202607', '2026-07-06')"),
                  1);
    }
    void TearDown() override {
        sentencia("DELETE FROM cja_recibo_det WHERE id_registro = 'D000000090'");
        sentencia("DELETE FROM cja_recibo_cab WHERE id_registro = 'R000000090'");
        shell::instalar_lanzador(lanzador_previo);
        zv::ctx().carpeta_programa = repo_;
        BasePagos::TearDown();
    }
    QStringList exportados() const {
        QStringList r;
        for (const QString& f : QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({QStringLiteral("Hist*.xlsx")}, QDir::Files))
            r << programa.filePath(QStringLiteral("OutFile/") + f);
        return r;
    }
    // Loads the person and asks for the sheet; the sheet read back from the one file written.
    std::optional<excel::Hoja> generar(const char* persona) {
        billing::frm_personas_deudas f;
        EXPECT_TRUE(f.init({}));
        f.txtcriterio->setText(QString::fromLatin1(persona));
        f.cargar();
        msg().limpiar();
        f.btncomparativo->click();
        EXPECT_EQ(msg().textos(), QStringList{});
        const QStringList l = exportados();
        EXPECT_EQ(l.size(), 1) << l.join(u' ').toStdString();
        if (l.size() != 1) return std::nullopt;
        // The spreadsheet program is handed a copy of the file under its own name.
        EXPECT_EQ(abiertos.size(), 1);
        EXPECT_EQ(QFileInfo(abiertos.value(0)).fileName(), QFileInfo(l.first()).fileName());
        EXPECT_TRUE(QFileInfo(l.first()).fileName().startsWith(QLatin1String("Hist")));
        ultimo = l.first();
        QString error;
        auto h = excel::leer_hoja(l.first(), QString(), &error);
        EXPECT_TRUE(h.has_value()) << error.toStdString();
        return h;
    }
    // One row of the sheet from column B as texts (numbers with their places), for comparing.
    static QStringList fila(const excel::Hoja& h, int f, int hasta) {
        QStringList r;
        for (int c = 2; c <= hasta; ++c) {
            const Valor& v = h.valor(f, c);
            r << (v.es_numero() ? v.numero().texto(v.numero().fraccion().es_cero() ? 0 : 2) : v.texto());
        }
        return r;
    }
    // Looks: headings filled and white, every cell bordered, readings "#,##0", amounts two places.
    static void looks(const excel::Hoja& h, int filas, const QStringList& encabezados, const std::vector<int>& lecturas) {
        const int hasta = 1 + static_cast<int>(encabezados.size());
        for (int c = 2; c <= hasta; ++c) {
            const excel::EstiloCelda& e = h.estilo(8, c);
            const std::string dir = excel::direccion(8, c).toStdString();
            EXPECT_EQ(e.relleno, QColor(21, 96, 130)) << dir;
            EXPECT_EQ(e.color, QColor(Qt::white)) << dir;
            EXPECT_EQ(e.borde, "thin") << dir;
            for (int f = 9; f < 9 + filas; ++f) {
                const excel::EstiloCelda& d = h.estilo(f, c);
                const std::string df = excel::direccion(f, c).toStdString();
                EXPECT_EQ(d.borde, "thin") << df;
                EXPECT_EQ(d.relleno, std::nullopt) << df;
                const bool lectura = std::find(lecturas.begin(), lecturas.end(), c) != lecturas.end();
                if (lectura) {
                    EXPECT_EQ(d.numero, "#,##0") << df;
                } else if (h.valor(f, c).es_numero()) {
                    EXPECT_EQ(d.numero, "#,##0.00") << df;
                }
            }
        }
        EXPECT_EQ(h.estilo(8, hasta + 1).borde, "") << "nothing past the last heading";
        EXPECT_EQ(h.estilo(9 + filas, 2).borde, "") << "nothing below the last period";
        const int recibo = 2 + static_cast<int>(encabezados.indexOf(QStringLiteral("Recibo")));
        for (int c : lecturas) EXPECT_EQ(h.ancho_columna(c), 8.0) << c;
        EXPECT_EQ(h.ancho_columna(recibo), 15.0);
    }

    QTemporaryDir programa;
    QStringList abiertos;
    QString ultimo;
    shell::Lanzador lanzador_previo;

private:
    QString repo_;
};

const QString kSinFecha = QStringLiteral("  /  /    ");

TEST_F(Comparativo, HojaDeUnSocio) {
    const auto h = generar("S0000021");
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->valor("C3").texto(), "S0000021");
    EXPECT_EQ(h->valor("F3").texto(), "42222222");
    EXPECT_EQ(h->valor("I3").texto(), "");
    EXPECT_EQ(h->valor("C5").texto(), "NORA ROJAS CCAMA");
    const QStringList encabezados{"Nombre Periodo", "Manten.", "Aportación", "Asis. Sco", "Cons. Elec.", "Cons. Agua.",
                                  "Cable",          "Mesas",   "Kw. Ini",    "Kw. Fin",   "MT3 Ini",     "MT3 Fin",
                                  "Cancelado",      "Fec. Pago", "Recibo",   "Saldo"};
    EXPECT_EQ(fila(*h, 8, 17), encabezados);
    EXPECT_TRUE(h->valor("R8").es_nulo());
    // Periods as the server orders the lines: the fine without period first (a concept of no
    // column: zeros and blanks); in 202606 the last line that fed a column (metered electricity,
    // unpaid) gives the readings, the order and no date; in 202607 the rent line of a member
    // adds nothing, not even its order's number.
    const std::vector<QStringList> filas{
        {"", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", kSinFecha, "", "0"},
        {"JUNIO - 2026", "10", "12", "0", "40", "0", "0", "0", "100", "150", "0", "0", "12", kSinFecha, "R001-00000001", "50"},
        {"JULIO - 2026", "0", "0", "0", "25", "0", "0", "0", "0", "0", "0", "0", "0", kSinFecha, "R001-00000002", "25"},
        {"ENERO - 2099", "0", "12", "0", "0", "0", "0", "0", "0", "0", "0", "0", "12", "20/07/2026", "R001-00000005", "0"},
        {"FEBRERO - 2099", "0", "12", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", kSinFecha, "R001-00000006", "12"},
    };
    for (size_t i = 0; i < filas.size(); ++i) EXPECT_EQ(fila(*h, 9 + static_cast<int>(i), 17), filas[i]) << "fila " << 9 + i;
    EXPECT_TRUE(h->valor("B14").es_nulo());
    EXPECT_TRUE(h->valor("C9").es_numero());
    looks(*h, static_cast<int>(filas.size()), encabezados, {10, 11, 12, 13});

    // LibreOffice opens the file and keeps the values.
    QString soffice;
    for (const char* p : {"soffice", "libreoffice"})
        if (soffice.isEmpty()) soffice = QStandardPaths::findExecutable(QString::fromLatin1(p));
    if (soffice.isEmpty() && qEnvironmentVariableIntValue("ZENTAVO_OMITIR_FALTANTES")) GTEST_SKIP() << "LibreOffice no está instalado";
    ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice no está instalado (scripts/instalar-paquetes)";
    QTemporaryDir salida;
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + salida.filePath(QStringLiteral("perfil")),
                      QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"), QStringLiteral("--outdir"),
                      salida.path(), ultimo});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile csv(salida.filePath(QFileInfo(ultimo).completeBaseName() + QStringLiteral(".csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(csv.readAll()).split(u'\n');
    ASSERT_GE(lineas.size(), 13);
    EXPECT_TRUE(lineas[2].startsWith(QLatin1String(",Id. Persona:,S0000021,"))) << lineas[2].toStdString();
    EXPECT_EQ(lineas[9].trimmed(),
              ",JUNIO - 2026,10.00,12.00,0.00,40.00,0.00,0.00,0.00,100,150,0,0,12.00,  /  /    ,R001-00000001,50.00");
    EXPECT_EQ(lineas[11].trimmed(),
              ",ENERO - 2099,0.00,12.00,0.00,0.00,0.00,0.00,0.00,0,0,0,0,12.00,20/07/2026,R001-00000005,0.00");
}

TEST_F(Comparativo, HojaDeUnInquilino) {
    const auto h = generar("20000022");
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->valor("C3").texto(), "20000022");
    EXPECT_EQ(h->valor("F3").texto(), "20000022");
    EXPECT_EQ(h->valor("C5").texto(), "HUGO ALVA PINTO");
    const QStringList encabezados{"Nombre Periodo", "Alquiler", "Cons. Elec.", "Cons. Agua.", "Cable",     "Mesas",  "Kw. Ini",
                                  "Kw. Fin",        "MT3 Ini",  "MT3 Fin",     "Cancelado",   "Fec. Pago", "Recibo", "Saldo"};
    EXPECT_EQ(fila(*h, 8, 15), encabezados);
    EXPECT_TRUE(h->valor("P8").es_nulo());
    // Rent part-paid and water unpaid, read through the older link; the water line is last.
    EXPECT_EQ(fila(*h, 9, 15), (QStringList{"JUNIO - 2026", "100", "0", "15", "0", "0", "0", "0", "20", "28", "40", kSinFecha,
                                            "R001-00000003", "75"}));
    EXPECT_TRUE(h->valor("B10").es_nulo());
    looks(*h, 1, encabezados, {8, 9, 10, 11});
}

// What the table takes from the lines: maintenance has no column on a tenant's sheet but counts
// in Cancelado and Saldo; a contribution counts for nobody but a member; a code two parameters
// share goes to the lower one's column; a null reading is 0 and the last line that fed a column
// gives the period's date, order and readings.
TEST_F(Comparativo, TablaDeTrabajo) {
    zv::Cursor lineas(QString(), {{"id_periodo"}, {"nomperiodo"}, {"id_concepto"}, {"monto", zv::TipoColumna::Numero},
                                  {"saldo", zv::TipoColumna::Numero}, {"sernum_rec"}, {"feccobro", zv::TipoColumna::Fecha},
                                  {"medini_elec", zv::TipoColumna::Numero}, {"medfin_elec", zv::TipoColumna::Numero},
                                  {"medini_agua", zv::TipoColumna::Numero}, {"medfin_agua", zv::TipoColumna::Numero}});
    const auto d = [](const char* t) { return Valor(*zv::Decimal::desde_texto(QString::fromLatin1(t))); };
    lineas.agregar_fila({"202601", "ENERO - 2026", "0012", d("10.004"), d("0"), "R-1", QDate(2026, 1, 9), d("5"), d("9"), Valor(), Valor()});
    lineas.agregar_fila({"202601", "ENERO - 2026", "0009", d("7"), d("7"), "R-2", Valor(), Valor(), Valor(), d("1"), d("2")});
    lineas.agregar_fila({"202601", "ENERO - 2026", "0013", d("3"), d("3"), "R-3", QDate(2026, 1, 30), d("8"), d("8"), d("8"), d("8")});
    lineas.agregar_fila({"202602", "FEBRERO - 2026", "0014", d("4"), d("1"), "R-4", QDate(2026, 2, 3), Valor(), Valor(), Valor(), Valor()});
    struct Caso {
        const char* nombre;
        bool socio;
        std::vector<std::pair<const char*, const char*>> esperado;  // column -> value of 202601
    };
    // The parameters as seeded, with the table-rental code also named by cja15 (cable), lower down.
    zv::ctx().oparametros->set(QStringLiteral("cja15"), Valor("0014"));
    const Caso casos[] = {
        {"socio", true,
         {{"mantenim", "10.00"}, {"aportacion", "7.00"}, {"asistsoc", "0.00"}, {"cancelado", "10.00"}, {"saldo", "7.00"},
          {"recibo", "R-2"}, {"fecpago", ""}, {"kwini", "0"}, {"agfin", "2"}}},
        {"otro", false,
         {{"mantenim", "10.00"}, {"alquiler", "0.00"}, {"cancelado", "10.00"}, {"saldo", "0.00"}, {"recibo", "R-1"},
          {"fecpago", "2026-01-09"}, {"kwini", "5"}, {"kwfin", "9"}, {"agini", "0"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const zv::Cursor t = billing::cuadro_comparativo::tabla(
            lineas, c.socio,
            billing::ColumnasConcepto::desde_tabla(billing::cuadro_comparativo::tabla_conceptos(c.socio), *zv::ctx().oparametros));
        ASSERT_EQ(t.num_filas(), 2);
        EXPECT_EQ(t.valor(0, QStringLiteral("id_periodo")).texto(), "202601");
        for (const auto& [columna, valor] : c.esperado) {
            const Valor& v = t.valor(0, QString::fromLatin1(columna));
            const QString texto = v.es_numero() ? v.numero().texto(t.columna(t.indice_columna(QString::fromLatin1(columna))).decimales)
                                  : v.es_fecha() ? (zv::es_fecha_vacia(v.fecha()) ? QString() : v.texto())
                                                 : v.texto();
            EXPECT_EQ(texto, QString::fromLatin1(valor)) << columna;
        }
        EXPECT_EQ(t.tiene_columna(QStringLiteral("aportacion")), c.socio);
        EXPECT_EQ(t.tiene_columna(QStringLiteral("alquiler")), !c.socio);
        // 0014 goes to cable, not to the tables.
        EXPECT_EQ(t.valor(1, QStringLiteral("cable")).numero().texto(2), "4.00");
        EXPECT_EQ(t.valor(1, QStringLiteral("mesas")).numero().texto(2), "0.00");
    }
}

TEST_F(Comparativo, SinPersonaOSinPlantilla) {
    billing::frm_personas_deudas f;
    ASSERT_TRUE(f.init({}));
    msg().limpiar();
    f.btncomparativo->click();
    EXPECT_EQ(msg().textos(), QStringList{"Debe de seleccionar una persona"});
    f.txtcriterio->setText(QStringLiteral("S0000021"));
    f.cargar();
    ASSERT_TRUE(QFile::remove(programa.filePath(QStringLiteral("Plantillas/Hist_Persona.xlsx"))));
    msg().limpiar();
    f.btncomparativo->click();
    EXPECT_EQ(msg().textos(), QStringList{"La plantilla no existe"});
    EXPECT_TRUE(exportados().isEmpty());
    EXPECT_TRUE(abiertos.isEmpty());
}

}  // namespace
