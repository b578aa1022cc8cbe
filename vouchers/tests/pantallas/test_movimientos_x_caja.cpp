// A fund's movements through its issued documents offscreen: the opening amount and the vouchers
// the one-call issue wrote in the cashier's session, balanced oldest first and shown newest
// first, by document and by line; the print to PDF and the workbook read back cell by cell.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include "mesa_prueba.h"
#include "plataforma/excel.h"
#include "plataforma/reportes.h"
#include "plataforma/shell.h"
#include "vouchers/frm_movimientos_x_caja.h"

namespace {

using vouchers::frm_movimientos_x_caja;
using zv::Decimal;
using zv::Valor;

class MovimientosCaja : public vouchers::prueba::MesaPrueba {
protected:
    void SetUp() override {
        MesaPrueba::SetUp();
        ASSERT_TRUE(programa.isValid());
        // Kept before the switch below: it is both the source of the copies and the value to
        // restore.
        repo_ = zv::ctx().carpeta_programa;
        for (const char* carpeta : {"Plantillas", "Reportes"}) {
            const QString c = QString::fromLatin1(carpeta);
            ASSERT_TRUE(QDir().mkpath(programa.filePath(c)));
            for (const char* f : {"PlMovCaja.xlsx", "MovCajaNew.zrl"}) {
                const QString origen = repo_ + u'/' + c + u'/' + QLatin1String(f);
                // Both names are tried in both folders, so combinations that don't exist are
                // skipped. A file missing from its proper folder is skipped too and shows up later
                // as a failed export or print.
                if (QFile::exists(origen)) {
                    ASSERT_TRUE(QFile::copy(origen, programa.filePath(c + u'/' + QLatin1String(f))));
                }
            }
        }
        // Switched after copying, so exports and the deletion of the template happen in the
        // temporary folder.
        zv::ctx().carpeta_programa = programa.path();
        // The lambda holds this fixture's pointer, so it has to be uninstalled before the fixture
        // goes away. Answering true reports a successful launch without starting anything.
        lanzador_ = shell::instalar_lanzador([this](const QString&, const QStringList& a) {
            abiertos << a;
            return true;
        });
        // Offers a single printer named "PDF" and keeps each job for reading.
        captura = std::make_shared<reportes::ImpresionCaptura>(programa.path(), QStringList{QStringLiteral("PDF")});
        impresion_ = reportes::instalar_servicio_impresion(captura);
        avisos = std::make_shared<zv::AvisosRegistro>();
        avisos_ = zv::ctx().avisos;
        zv::ctx().avisos = avisos;
    }
    // Undoes the replacements in reverse order, with the base class last because its own teardown
    // should see the original environment.
    void TearDown() override {
        zv::ctx().avisos = avisos_;
        reportes::instalar_servicio_impresion(impresion_);
        shell::instalar_lanzador(lanzador_);
        zv::ctx().carpeta_programa = repo_;
        MesaPrueba::TearDown();
    }

    // A voucher of kind "I" or "E" in the cashier's session of fund 001, lines (description, total).
    static QString emitir(const char* tipo, const char* fecha, std::vector<std::pair<const char*, const char*>> lineas) {
        const QDate dia = QDate::fromString(QString::fromLatin1(fecha), QStringLiteral("yyyy-MM-dd"));
        // Lines share concept 0150, fund 001, the cashier's session and the voucher's date; just
        // the description and the total vary.
        std::vector<LineaPrueba> l;
        for (const auto& [desc, total] : lineas) l.push_back({"0150", total, desc, "001", "C000000041", dia});
        return emitir_prueba({{"tipo_documento", Valor(tipo)}, {"fec_emision", Valor(dia)}, {"fec_registro", Valor(dia)}}, l);
    }
    // The opening of 200.00, an income of 75.50 in two lines and an expense of 20.25 a day later.
    static void sembrar() {
        conexion::Ambito a;
        // The fund opens at 200.00, the figure each expected balance starts from. Zero affected
        // rows is accepted, since MySQL may report that when the values already match.
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE cja_fondoopera_cab SET monto_apertura = 200,"
                                                                       " fec_apertura = '2026-07-01' WHERE id_fondo = '001'")),
                  0);
        // Balances by document: 200.00 + 75.50 = 275.50, then 275.50 - 20.25 = 255.25.
        emitir("I", "2026-07-26", {{"VENTA BASES", "50.00"}, {"ALQUILER", "25.50"}});
        emitir("E", "2026-07-27", {{"UTILES", "20.25"}});
    }
    // With decimales at 0 or more the values are formatted as numbers; the default -1 gives their
    // plain text, as needed for codes.
    static QStringList columna(const zv::Cursor& c, const char* nombre, int decimales = -1) {
        QStringList r;
        for (int i = 0; i < c.num_filas(); ++i) {
            const Valor v = c.valor(i, QLatin1String(nombre));
            r << (decimales >= 0 ? v.numero().texto(decimales) : v.texto());
        }
        return r;
    }
    static void elegir(frm_movimientos_x_caja& f, const char* fondo) {
        f.cmbcaja->set_value(QString::fromLatin1(fondo));
        f.elegir_fondo();
    }
    // Converts the nth captured job with pdftotext, which writes to standard output because of the
    // last "-". A missing job, a failed start, a timeout of 60 seconds or an error code gives an
    // empty string, so the text checks fail.
    QString pdf_texto(std::size_t n = 0) const {
        if (n >= captura->trabajos.size()) return QString();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), captura->trabajos[n].pdf, QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // QDir::Time sorts newest first and Reversed turns that round, so the latest export is last. A
    // folder not yet created gives an empty list.
    QStringList exportados() const {
        QStringList r;
        for (const QString& f : QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({QStringLiteral("MvCj*")}, QDir::Files, QDir::Time | QDir::Reversed))
            r << programa.filePath(QStringLiteral("OutFile/") + f);
        return r;
    }

    QTemporaryDir programa;
    // Holds launch arguments in one flat list, not launches: two arguments in a single launch
    // would count as two.
    QStringList abiertos;
    std::shared_ptr<reportes::ImpresionCaptura> captura;
    std::shared_ptr<zv::AvisosRegistro> avisos;

private:
    // Previous folder and services, held from SetUp to TearDown.
    QString repo_;
    shell::Lanzador lanzador_;
    std::shared_ptr<reportes::ServicioImpresion> impresion_;
    std::shared_ptr<zv::ServicioAvisos> avisos_;
};

// One form goes from no fund, to fund 001 by document, to the same fund by line; a second form
// takes a fund with no movements.
TEST_F(MovimientosCaja, ElSaldoCorreDesdeLaAperturaYSeMuestraLoMasNuevoPrimero) {
    sembrar();
    frm_movimientos_x_caja f;
    ASSERT_TRUE(f.init({}));
    // No fund is preselected, so the grid stays empty until one is chosen.
    EXPECT_EQ(f.cmbcaja->currentIndex(), -1);
    EXPECT_EQ(f.optmostrar->value(), 1);
    EXPECT_TRUE(f.grdmovimientos->cursor().vacio());
    elegir(f, "001");
    EXPECT_EQ(f.txtmontoapertura->valor().texto(2), "200.00");
    EXPECT_EQ(f.txtfecapertura->text(), "01/07/2026");
    EXPECT_EQ(f.txtestado->text(), "ACTIVO");
    EXPECT_EQ(avisos->avisos, (QStringList{"Cargado Movimientos", QString::fromUtf8("Información Mostrada")}));
    const zv::Cursor& c = f.grdmovimientos->cursor();
    // The balance is accumulated from the oldest movement and the rows are then turned round, so
    // the top row carries the final 255.25.
    EXPECT_EQ(columna(c, "saldo", 2), (QStringList{"255.25", "275.50"}));
    EXPECT_EQ(columna(c, "ingreso", 2), (QStringList{"0.00", "75.50"}));
    EXPECT_EQ(columna(c, "egreso", 2), (QStringList{"20.25", "0.00"}));
    // Numbers follow the accumulation, not the display: the oldest voucher is 1 and sits at the
    // bottom.
    EXPECT_EQ(columna(c, "numero"), (QStringList{"2", "1"}));
    EXPECT_EQ(columna(c, "codigo"), (QStringList{"P0000041", "P0000041"}));
    ASSERT_EQ(c.num_filas(), 2);
    EXPECT_TRUE(c.valor(1, QStringLiteral("descripcion")).texto().startsWith("RECIBO DE CAJA :R011-"));
    QStringList cab;
    // Seven headings are visible; the column after them is hidden.
    for (int k = 0; k < 7; ++k) cab << f.grdmovimientos->modelo().headerData(k, Qt::Horizontal).toString();
    EXPECT_EQ(cab, (QStringList{"Fecha", QString::fromUtf8("Descripción"), QString::fromUtf8("Código"),
                                QString::fromUtf8("Razón Social | Apellidos y Nombres"), "Ingreso", "Egreso", "Saldo"}));
    EXPECT_TRUE(f.grdmovimientos->isColumnHidden(7));

    // By line: each line moves the balance by its own total.
    f.optmostrar->opcion(2)->click();
    // Three lines now: 200.00 + 50.00 = 250.00, + 25.50 = 275.50, - 20.25 = 255.25. The final
    // balance matches the view by document.
    EXPECT_EQ(columna(f.grdmovimientos->cursor(), "saldo", 2), (QStringList{"255.25", "275.50", "250.00"}));
    // The middle row is the second income line; its voucher number follows in brackets so the line
    // can be traced.
    EXPECT_TRUE(f.grdmovimientos->cursor().valor(1, QStringLiteral("descripcion")).texto().startsWith("ALQUILER JULIO [R011-"));

    // A fund without movements: an empty list, nothing added to its opening.
    conexion::Ambito a;
    // Fund 009 is given an opening of 80.00 and no vouchers.
    ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado,"
                                                                   " monto_apertura) VALUES ('009', 'CAJA SIN MOVIMIENTOS', 1, 80)")),
              0);
    frm_movimientos_x_caja g;
    ASSERT_TRUE(g.init({}));
    elegir(g, "009");
    EXPECT_TRUE(g.grdmovimientos->cursor().vacio());
    EXPECT_EQ(g.txtmontoapertura->valor().texto(2), "80.00");
}

// The same two movements are followed into the workbook and then onto paper, ending with the
// export that has no template to fill.
TEST_F(MovimientosCaja, ElLibroSeLeeCeldaACeldaYLaImpresionVaAlPdf) {
    sembrar();
    frm_movimientos_x_caja f;
    ASSERT_TRUE(f.init({}));
    elegir(f, "001");
    msg().limpiar();
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"Archivo de Excel generado"});
    // The new workbook is handed to the launcher as its one argument.
    EXPECT_EQ(abiertos.size(), 1);
    const QStringList l = exportados();
    ASSERT_EQ(l.size(), 1);
    QString error;
    const auto h = excel::leer_hoja(l.first(), QString(), &error);
    ASSERT_TRUE(h.has_value()) << error.toStdString();
    // The period in B8 runs from the fund's opening date to the workstation's today.
    const QString hoy = zv::ahora_estacion().date().toString(QStringLiteral("dd/MM/yyyy"));
    // Data starts at row 12 with the newest voucher, as in the grid. Amounts read "75.5" and
    // "275.5" because the cells hold numbers, whose text has no padding zeros.
    const struct {
        const char* celda;
        QString texto;
    } celdas[] = {
        {"A2", "REPORTE DE MOVIMIENTO DE CAJA POR DOCUMENTO"}, {"B4", "CAJA PRINCIPAL"},
        {"B8", "DESDE 01/07/2026 AL " + hoy},                {"A12", "2026-07-27"},
        {"C12", "P0000041"},                                  {"D12", "QUISPE MAMANI ANA"},
        {"E12", "0"},                                         {"F12", "20.25"},
        {"G12", "255.25"},                                    {"H12", "RECIBO DE CAJA"},
        {"I12", "R011"},                                      {"A13", "2026-07-26"},
        {"E13", "75.5"},                                      {"G13", "275.5"},
    };
    for (const auto& k : celdas) EXPECT_EQ(h->valor(QString::fromLatin1(k.celda)).texto(), k.texto) << k.celda;
    // The text comparison can't tell a real date or number from a string, so the cell types are
    // checked too.
    EXPECT_TRUE(h->valor("A12").es_fecha());
    EXPECT_TRUE(h->valor("G12").es_numero());
    // No supporting document: K to M empty; nothing past the last row or column.
    EXPECT_TRUE(h->valor("K12").es_nulo());
    EXPECT_TRUE(h->valor("N12").es_nulo());
    EXPECT_TRUE(h->valor("A14").es_nulo());

    // The print dialog answers one copy to "PDF"; closed, nothing is printed.
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), Valor("X"));
    f.imprimir();
    EXPECT_TRUE(captura->trabajos.empty());
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), Valor("MovCajaNew|PDF|  1|0"));
    // The answer starts with the report's name, the printer and the number of copies, separated by
    // bars.
    f.imprimir();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].reporte, "MovCajaNew");
    const QString t = pdf_texto();
    for (const char* parte : {"REPORTE DE MOVIMIENTOS POR DOCUMENTO", "CAJA PRINCIPAL", "20.25", "255.25", "275.50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte << "\n" << t.toStdString();
    // On paper too, the newer balance 255.25 comes before 275.50.
    EXPECT_LT(t.indexOf("255.25"), t.indexOf("275.50"));

    // No template: said, no file.
    QFile::remove(programa.filePath(QStringLiteral("Plantillas/PlMovCaja.xlsx")));
    // The template is gone from the temporary copy only, and messages are cleared so the refusal
    // stands alone.
    msg().limpiar();
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"La plantilla no existe"});
    // Still the one workbook from before, so the refused export left no partial file.
    EXPECT_EQ(exportados().size(), 1);
}

}  // namespace
