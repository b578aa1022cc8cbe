/*
 * Seeds one month of register data per suite and gives each test its own output folder,
 * parameters, captured printing and scripted dialogs. The free helpers turn name and value pairs
 * into records and send them through the data classes, asserting on the result. The suite step
 * empties the tables, fills the catalogues, writes the journal runs and then the sales and
 * purchases; a derived suite calls it first and adds its own rows. The test step links the layouts
 * into a temporary folder and swaps the printing and dialog services, which are global, and the
 * closing step puts the earlier ones back.
 */
#pragma once
// A month of purchase and sales documents for the register screens, written through the record
// procedures the vouchers and payables use; 202111 posted under parameter CTB03.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "accounting/contabilidad.h"
#include "accounting/escritura_asientos.h"
#include "books/pantallas.h"
#include "plataforma/reportes.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/datos.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace books::prueba {

// Fills an entity of the named table pair by pair and returns it as the plain record type that the
// insert calls take. Columns left out of the list are not set here and keep whatever the entity
// starts with.
inline zv::Registro registro(const QString& tabla, const std::vector<std::pair<QString, zv::Valor>>& valores) {
    entidades::aaaentidadesaaa r(tabla);
    for (const auto& [k, v] : valores) r.set(k, v);
    return r;
}

// The using-declaration republishes ejecutar_registro in a public section, so the free function
// venta can run a stored procedure by name.
struct Escritor : datos::aaadatosaaa {
    using datos::aaadatosaaa::ejecutar_registro;
};

// A result of 0 passes, unlike the "> 0" of the insert helpers, because a DELETE may find nothing
// to remove. A failed ASSERT leaves this function only: the caller goes on with its next
// statement, although the failure is recorded. The same holds for venta, compra and corrida.
inline void sentencia(const QString& sql, const std::vector<zv::Valor>& v = {}) {
    conexion::Ambito a;
    ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), sql, v), 0) << sql.toStdString();
}

// An issued sales document of 202111.
inline void venta(const char* id, const char* doctrib, const char* serie, const char* numero, const char* ruc, const char* dni,
                  const char* nombre, const zv::Decimal& base, const zv::Decimal& igv, const QDate& emision = QDate(2021, 11, 12)) {
    // The total is worked out here, so a base of 100 with 18 of tax stores 118. The emission date
    // also serves as due date and as fecemi_docsustento.
    ASSERT_GT(Escritor().ejecutar_registro(
                  QStringLiteral("ctbdocemitidoscab_Insertar"),
                  registro("ctb_docemitidos_cab",
                           {{"id_documento", id}, {"tipo_documento", "I"}, {"id_doctrib", doctrib}, {"serie", serie},
                            {"correlativo", numero}, {"fec_emision", emision}, {"fecvenc", emision}, {"numruc", ruc},
                            {"numdni", dni}, {"razsocial", nombre}, {"subtotal", base}, {"impuesto", igv},
                            {"total", base + igv}, {"estado", 1}, {"fecemi_docsustento", emision},
                            {"id_docreferencia", "0000000000"}})),
              0);
}

// A received purchase document (a payable) of 202111.
inline void compra(const char* id, const char* serie, const char* numero, const char* ruc, const char* dni, const char* nombre,
                   const zv::Decimal& base, const zv::Decimal& igv, const QDate& emision = QDate(2021, 11, 12)) {
    // The due date is one calendar month after the emission, so the default 2021-11-12 falls due
    // on 2021-12-12. The saldo starts equal to the total: 250 and 45 give 295 in both.
    ASSERT_GT(datos::Contabilidad().docxpagar_insertar(
                  registro("ctb_docxpagar", {{"id_documento", id}, {"id_doctrib", "001"}, {"serie", serie}, {"correlativo", numero},
                                             {"fec_emision", emision}, {"fecvenc", emision.addMonths(1)}, {"numruc", ruc},
                                             {"numdni", dni}, {"razsocial", nombre}, {"forpago", "CR0"}, {"afecto", base},
                                             {"impuesto", igv}, {"total", base + igv}, {"saldo", base + igv},
                                             {"id_detraccion", "000"}})),
              0);
}

// Amounts come as text so that the decimals are exact. The parsed result is dereferenced at once,
// so the text has to be a valid number.
inline accounting::LineaAsiento linea(const char* cuenta, const char* debe, const char* haber, const QDate& fecha,
                               const char* torigen = "", const char* cabecera = "") {
    // The line is initialised by position, so this order has to follow the order of the fields in
    // LineaAsiento.
    return {QString::fromLatin1(cuenta), *zv::Decimal::desde_texto(QString::fromLatin1(debe)),
            *zv::Decimal::desde_texto(QString::fromLatin1(haber)), QStringLiteral("XXXXXXXXXX"), fecha,
            QString::fromLatin1(torigen), QString::fromLatin1(cabecera), QString()};
}

// Writes the lines as one run of the real journal writer. It asks for no replacement because
// suites put several runs into the same period, as BaseLibros does in 202111 with RC, ZZ and IM.
inline void corrida(const char* periodo, const char* tipo, const std::vector<accounting::LineaAsiento>& lineas) {
    accounting::CorridaAsientos c;
    c.id_periodo = QString::fromLatin1(periodo);
    c.tipo_documento = QString::fromLatin1(tipo);
    c.tipo = QStringLiteral("M");
    c.reemplazo = accounting::CorridaAsientos::Reemplazo::Ninguno;
    ASSERT_TRUE(accounting::escribir_asientos(c, lineas).ok());
}

// With the variable set to a file name, a picture of the screen as it stands (looked at under Xvfb).
inline void capturar(QWidget& w, const char* variable) {
    // When the variable is unset or empty the function returns before show(), so an ordinary run
    // never puts the screen up.
    const QString ruta = qEnvironmentVariable(variable);
    if (ruta.isEmpty()) return;
    w.show();
    // Lets the events queued by show() run first, so that the picture is taken of a screen already
    // laid out.
    QCoreApplication::processEvents();
    w.grab().save(ruta);
}

// Database rows are seeded once for the suite, while the folder, the parameters and the installed
// services are made anew for each test.
class BaseRegistros : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        // The context collects the messages raised while seeding; m is kept to check at the end
        // that there were none.
        auto m = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // Each suite of the program seeds the same month over what the previous one left.
        for (const char* t : {"ctb_regcomven", "ctb_regcomven_archivo", "ctb_docemitidos_cab", "ctb_docxpagar", "ctb_asientos",
                              "ctb_doctributario", "prg_periodo"})
            sentencia(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // 001 is both issued and received, 003 is issued only. That is why compra always uses 001,
        // while the sales use both.
        sentencia(QStringLiteral("INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, recepcion, afecto_igv, cod_sunat, estado) "
                                 "VALUES ('001', 'FACTURA', 1, 1, 1, '01', 1), ('003', 'BOLETA DE VENTA', 1, 0, 1, '03', 1)"));
        // 202109 gets a period row but no journal run below, unlike the other three.
        sentencia(QStringLiteral("INSERT INTO prg_periodo (id_periodo, nomperiodo) VALUES ('202110', 'OCTUBRE 2021'), "
                                 "('202111', 'NOVIEMBRE 2021'), ('202112', 'DICIEMBRE 2021'), ('202109', '')"));
        // The blanks around RC are deliberate: the runs below are written with the kind "RC", so
        // the two match only if the reader trims the parameter.
        sentencia(QStringLiteral("UPDATE prg_parametros SET valor_parametro = ' RC ' WHERE id_parametro = 'CTB03'"));
        // Journal lines: 202110 and 202111 posted as registers, 202112 only under another kind.
        zv::ctx().oconexion->desconectar();
        // Each of the three runs balances, 10 in debe against 10 in haber, and is dated on the
        // last day of its period.
        corrida("202110", "RC", {linea("121201", "10", "0", QDate(2021, 10, 31)), linea("701101", "0", "10", QDate(2021, 10, 31))});
        corrida("202111", "RC", {linea("121201", "10", "0", QDate(2021, 11, 30)), linea("701101", "0", "10", QDate(2021, 11, 30))});
        corrida("202112", "MV", {linea("121201", "10", "0", QDate(2021, 12, 31)), linea("701101", "0", "10", QDate(2021, 12, 31))});
        // Sales: a valid invoice, a receipt without any number, a valid receipt by DNI; one of 202110.
        venta("0000000011", "001", "F001", "00000011", "20555666777", "", "FERRETERIA EL SOL SAC", zv::Decimal(100), zv::Decimal(18));
        venta("0000000012", "003", "B001", "00000012", "", "", "CLIENTE VARIOS", zv::Decimal(50), zv::Decimal(9),
              QDate(2021, 11, 13));
        venta("0000000013", "003", "B001", "00000013", "", "45879632", "SALAZAR MENDOZA RICARDO", zv::Decimal(200),
              zv::Decimal(36), QDate(2021, 11, 14));
        // Emitted on 2021-10-30, so a listing of 202111 by emission date has to leave it out.
        venta("0000000014", "001", "F001", "00000009", "20111222333", "", "OTRO MES SAC", zv::Decimal(10), zv::Decimal(0),
              QDate(2021, 10, 30));
        // Purchases: a supplier by RUC, one by DNI only (invalid in the first generation), one without.
        compra("0000000021", "F002", "00004410", "20555666777", "", "FERRETERIA EL SOL SAC", zv::Decimal(250), zv::Decimal(45));
        compra("0000000022", "E001", "00000077", "", "40506978", "MAMANI FLORES TEODORO", zv::Decimal(80), zv::Decimal(0),
               QDate(2021, 11, 3));
        compra("0000000023", "F010", "00000123", "", "", "SIN DOCUMENTO EIRL", zv::Decimal(40), zv::Decimal(0),
               QDate(2021, 11, 20));
        // A message box raised during the seeding fails the suite, and its text is printed as the
        // reason.
        ASSERT_TRUE(m->textos().isEmpty()) << m->textos().join(u'\n').toStdString();
    }
    void SetUp() override {
        PruebaBD::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // The layouts and templates of the repository (the test context's program folder); OutFile/ of our own.
        for (const QString& d : {QStringLiteral("Reportes"), QStringLiteral("Plantillas")})
            QFile::link(QDir(zv::ctx().carpeta_programa).absoluteFilePath(d), dir_.filePath(d));
        // Replaced only after the loop, because the link sources are resolved against the old
        // program folder. Done earlier, each link would point at itself.
        zv::ctx().carpeta_programa = dir_.path();
        auto p = std::make_shared<procedimientos::Parametros>(false);
        // The same number that BaseLibros::ruta passes to ruta_libro.
        p->set(QStringLiteral("gen01"), zv::Valor("20456789012"));
        p->set(QStringLiteral("set05"), zv::Valor(18));
        zv::ctx().oparametros = p;
        ui::registrar_pantallas();
        books::registrar_pantallas();
        captura = std::make_shared<reportes::ImpresionCaptura>(dir_.path(), QStringList{QStringLiteral("PDF")});
        // Installing returns the service that was active, which is kept so that TearDown can
        // restore it. The script of dialogs below follows the same pattern.
        previo_ = reportes::instalar_servicio_impresion(captura);
        guion = std::make_shared<ui::GuionPantallas>();
        guion_previo_ = ui::instalar_guion_pantallas(guion);
    }
    // The services are global, so they are restored here; otherwise the next test would start with
    // this one's capture and script.
    void TearDown() override {
        reportes::instalar_servicio_impresion(previo_);
        ui::instalar_guion_pantallas(guion_previo_);
        PruebaBD::TearDown();
    }
    QString salida(const QString& nombre) const { return dir_.filePath(QStringLiteral("OutFile/") + nombre); }
    // A missing file and an empty one both give an empty array, so a test that cares about the
    // difference has to check that the file exists.
    QByteArray leer(const QString& nombre) const {
        QFile f(salida(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The value is set first and the click emitted by hand afterwards, so a slot connected to
    // click already finds the new choice.
    static void elegir(ui::cmb* c, const QString& valor) {
        c->set_value(valor);
        emit c->click();
    }
    // The correction dialog answered by typing a RUC and pressing its button.
    void corregir_con(const QString& ruc) {
        // The answer is only registered here and runs when the dialog opens, after this method has
        // returned, hence the capture of ruc by value. The two object names must match those of
        // the dialog, as the pointers found are used directly.
        guion->responder(QStringLiteral("frm_actualizar_documento"), [ruc](ui::form_base& f) {
            f.findChild<QLineEdit*>(QStringLiteral("txtnumruc"))->setText(ruc);
            f.findChild<QPushButton*>(QStringLiteral("btnactualizar"))->click();
        });
    }
    // The text of the n-th job printed (pdftotext -layout), empty when there is none.
    QString texto_pdf(std::size_t n = 0) const {
        if (n >= captura->trabajos.size()) return QString();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), captura->trabajos[n].pdf, QStringLiteral("-")});
        // A program that does not start, takes over 60 seconds or exits with an error also gives
        // an empty text, so an empty result does not prove that nothing was printed.
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Declared before captura, which is built on its path, so the fixture releases its capture
    // before the folder is removed.
    QTemporaryDir dir_;
    std::shared_ptr<reportes::ImpresionCaptura> captura;
    std::shared_ptr<ui::GuionPantallas> guion;

private:
    std::shared_ptr<reportes::ServicioImpresion> previo_;
    std::shared_ptr<ui::GuionPantallas> guion_previo_;
};

}  // namespace books::prueba
