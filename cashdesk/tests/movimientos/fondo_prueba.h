/*
 * Fills the test database once per process with two funds, their documents, lines, movements and
 * cash sessions, then gives each test a context in which fund 007 is the default, the clock is
 * fixed and notices are recorded. The suite set-up seeds after the base class has prepared its
 * database; the per-test set-up only changes the shared context, and tear-down puts the notices
 * back. Rows a test changes therefore stay changed for the tests that follow, so such a test has
 * to restore them itself. A small helper turns a cursor column into texts that can be compared as
 * a list.
 */
#pragma once
// One fixture fund for every movement screen: 007 CAJA FERIA (opening 500.00, stored balance
// 640.00), six documents over 10, 11 and 12 July 2026, one per session of that day:
//   DOC0000701 income 100.00 (one line, a stored file)      10/07
//   DOC0000702 income 50.00 in two lines (30.00 with a period, 20.00 without) 10/07
//   DOC0000703 outflow 40.00 with a supporting invoice       11/07
//   DOC0000704 income 80.00                                  11/07
//   DOC0000705 outflow 25.00                                 12/07
//   DOC0000706 outflow 15.00, a contribution handed back     12/07
// with the fund's own movements mirroring them (FM...). Fund 008 CAJA VACIA (opening 200.00,
// stored balance 260.50) has no movement at all. The workstation's clock stands at 27/07/2026.
#include "exportes_prueba.h"
#include "zentavo/parametros.h"

namespace cashdesk::prueba {

// The flag lives in an inline function, so the test files of one program share it and the second
// suite finds the data already there. It is raised before the work begins: the seed is attempted
// once, and a later call with another database name does nothing.
inline void sembrar_fondo(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    auto& cn = a.cn();
    // A negative result is the failure; zero affected rows is accepted, which the INSERT IGNORE
    // below can give when its types already exist. ADD_FAILURE doesn't stop the function, so one
    // bad statement is reported together with the messages of the script and the next ones still
    // run.
    const auto ejecutar = [&](const QString& s) {
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) ADD_FAILURE() << "sembrado: " << s.toStdString() << "\n" << guion->textos().join(u'\n').toStdString();
    };
    // The movements give 500 + 100 + 50 - 40 + 80 - 25 - 15 = 650, while 007 stores 640. The tests
    // rely on that gap to tell a computed balance from the stored one, so a new document changes
    // both the running balances and the expected row counts. The description of 007 carries a
    // trailing blank that the expected texts don't have, and the doubled apostrophe is the SQL
    // escape for a single one.
    const char* sentencias[] = {
        "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual,"
        " user_responsable, fec_cierre, estado, tipo) VALUES"
        " ('007', 'CAJA FERIA ', '2026-07-01', 500, 640, 'U0001', '1900-01-01', 1, 'C'),"
        " ('008', 'CAJA VACIA', '2026-07-01', 200, 260.50, '', '1900-01-01', 1, 'C')",
        "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion) VALUES ('07', 'NOTA DE CREDITO'), ('01', 'FACTURA')",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " id_persona, numdni, razsocial, subtotal, impuesto, total, estado, id_doc_sustento, serdoc_sustento, numdoc_sutento) VALUES"
        " ('DOC0000701', 'I', '03', 'B001', '00000101', '2026-07-10', 'S0000001', '12345678', 'PEREZ O''NEIL ANA', 84.75, 15.25, 100, 1, '', '', ''),"
        " ('DOC0000702', 'I', '03', 'B001', '00000102', '2026-07-10', 'S0000001', '12345678', 'PEREZ O''NEIL ANA', 50, 0, 50, 1, '', '', ''),"
        " ('DOC0000703', 'E', '50', 'E001', '00000011', '2026-07-11', '', '', 'LIBRERIA CENTRAL', 40, 0, 40, 1, '01', 'F010', '000123'),"
        " ('DOC0000704', 'I', '03', 'B001', '00000103', '2026-07-11', 'S0000001', '12345678', 'PEREZ O''NEIL ANA', 80, 0, 80, 1, '', '', ''),"
        " ('DOC0000705', 'E', '50', 'E001', '00000012', '2026-07-12', '', '', 'FERRETERIA LUZ', 25, 0, 25, 1, '', '', ''),"
        " ('DOC0000706', 'E', '50', 'E001', '00000013', '2026-07-12', 'S0000001', '12345678', 'PEREZ O''NEIL ANA', 15, 0, 15, 1, '', '', '')",
        "INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, descripcion) VALUES ('AR00000701', 'DOC0000701', '01', 'BOLETA')",
        "INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, fecmov) VALUES"
        " ('FM00000701', '007', 'I', 100, '0001', '2026-07-10'), ('FM00000702', '007', 'I', 50, '0001', '2026-07-10'),"
        " ('FM00000703', '007', 'E', 40, '0050', '2026-07-11'), ('FM00000704', '007', 'I', 80, '0001', '2026-07-11'),"
        " ('FM00000705', '007', 'E', 25, '0050', '2026-07-12'), ('FM00000706', '007', 'E', 15, '0001', '2026-07-12')",
    };
    for (const char* s : sentencias) ejecutar(QString::fromUtf8(s));
    struct Linea {
        const char* id;
        const char* doc;
        const char* concepto;
        const char* desc;
        const char* subtotal;
        const char* impuesto;
        const char* total;
        const char* orden;  // the order line that gives the period
    };
    struct Sesion {
        const char* id;
        const char* dia;
        std::vector<Linea> lineas;
    };
    // The totals of a document's lines must add up to its header: DOC0000702 is 30 + 20 = 50. With
    // that document split in two, the views by line have seven rows and the views by document six.
    // Line ids rise with the dates, and the order expected within a day depends on them.
    const Sesion sesiones[] = {
        {"C000000701", "2026-07-10",
         {{"DL00000701", "DOC0000701", "0001", "APORTE MENSUAL", "84.75", "15.25", "100", ""},
          {"DL00000702", "DOC0000702", "0001", "APORTE MENSUAL", "30", "0", "30", "D000000001"},
          {"DL00000703", "DOC0000702", "0041", "CUOTA EXTRAORDINARIA", "20", "0", "20", ""}}},
        {"C000000702", "2026-07-11",
         {{"DL00000704", "DOC0000703", "0050", "UTILES DE OFICINA", "40", "0", "40", ""},
          {"DL00000705", "DOC0000704", "0001", "APORTE MENSUAL", "80", "0", "80", ""}}},
        {"C000000703", "2026-07-12",
         {{"DL00000706", "DOC0000705", "0050", "UTILES DE OFICINA", "25", "0", "25", ""},
          {"DL00000707", "DOC0000706", "0001", "APORTE MENSUAL", "15", "0", "15", ""}}},
    };
    // Each session is opened, given its lines and closed, one at a time (one open session per fund).
    for (const Sesion& s : sesiones) {
        const QString dia = QString::fromLatin1(s.dia);
        ejecutar(QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura,"
                                " id_usuario, estado) VALUES ('%1', '007', '%2', '08:00', 0, 'U0001', 1)")
                     .arg(QString::fromLatin1(s.id), dia));
        for (const Linea& l : s.lineas) {
            // One call to arg with all ten texts replaces the markers in a single pass, and Qt
            // reads %10 as marker ten, not as %1 followed by a zero. Amounts go in unquoted, as
            // SQL numbers. Texts go in as they are, so an apostrophe in the table above would have
            // to be written doubled.
            ejecutar(QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto,"
                                    " subtotal, impuesto, total, id_caja, estado, fecmovcj, id_control) VALUES"
                                    " ('%1', '%2', '%3', '%4', '%5', %6, %7, %8, '007', 1, '%9', '%10')")
                         .arg(QString::fromLatin1(l.id), QString::fromLatin1(l.doc), QString::fromLatin1(l.orden),
                              QString::fromLatin1(l.concepto), QString::fromLatin1(l.desc), QString::fromLatin1(l.subtotal),
                              QString::fromLatin1(l.impuesto), QString::fromLatin1(l.total), dia, QString::fromLatin1(s.id)));
        }
        ejecutar(QStringLiteral("UPDATE cja_control_caja SET estado = 0, fecha_cierre = '%1', hora_cierre = '17:00' WHERE id_control = '%2'")
                     .arg(dia, QString::fromLatin1(s.id)));
    }
}

class BaseFondo : public BaseExportes {
protected:
    static void SetUpTestSuite() {
        BaseExportes::SetUpTestSuite();
        sembrar_fondo(nombre_bd());
    }
    void SetUp() override {
        BaseExportes::SetUp();
        // The parameters are created only if the context has none, so existing ones keep their
        // other values and just the default fund is set.
        if (!zv::ctx().oparametros) zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>(false);
        zv::ctx().oparametros->set(QStringLiteral("cja34"), zv::Valor(QStringLiteral("007")));
        // The fixed day decides what counts as today in the range picker: 27/07 is its default end
        // date, and a start on 28/07 is refused.
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 7, 27), QTime(10, 0)); };
        avisos = std::make_shared<zv::AvisosRegistro>();
        // The previous service is kept before it is replaced, because the context outlives the
        // test and would otherwise go on writing to this test's record.
        avisos_previos = zv::ctx().avisos;
        zv::ctx().avisos = avisos;
    }
    void TearDown() override {
        zv::ctx().avisos = avisos_previos;
        zv::ctx().reloj_estacion = nullptr;
        BaseExportes::TearDown();
    }
    std::shared_ptr<zv::AvisosRegistro> avisos;
    std::shared_ptr<zv::ServicioAvisos> avisos_previos;
};

// The texts of a column: amounts with two places, dates dd/mm.
inline QStringList columna(const zv::Cursor& c, const char* nombre) {
    QStringList r;
    const int k = c.indice_columna(QString::fromLatin1(nombre));
    for (int i = 0; i < c.num_filas(); ++i) {
        // The number is tested first, then the date, and the rest is taken as text: 650 gives
        // "650.00", 10 July gives "10/07". A count that the tests expect as "0" or "1" is thus a
        // text column, since a number would come out as "0.00". A cursor without rows gives an
        // empty list.
        const zv::Valor& v = c.valor(i, k);
        r << (v.es_numero() ? v.numero().texto(2) : v.es_fecha() ? v.fecha().toString(QStringLiteral("dd/MM")) : v.texto());
    }
    return r;
}

}  // namespace cashdesk::prueba
