/*
 * Seeds a test database once per program and gives each test a clean program folder.
 * SetUpTestSuite fills the tables, then emitir() issues invoices and nota_de() turns issued ones
 * into credit notes; the ids go to static members that the tests share. That order matters, since
 * documents need the seeded parameters, series and cash session, and a note needs its invoice. The
 * helpers outside the class handle files, run openssl and make one shared certificate on first
 * use.
 */
#pragma once
// A small cooperative for the e-invoicing tests: its parameters, an invoice type and a credit-note
// type with their series, a customer with a RUC and one with a DNI, an open cash session, and the
// documents issued through the real one-call issue (a cash invoice, a credit invoice) and a credit
// note made as the cancellation makes it. A program folder of its own, a signing certificate made
// with openssl (a current and a legacy PKCS#12 of the same key) and Dalu settings pointing there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "einvoice/dalu.h"
#include "prueba.h"
#include "prueba_servicios.h"
#include "vouchers/docemitir.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

// GoogleTest finds PrintTo by the argument's own namespace. QString lives in the global one, so
// this must stay outside einvoice::prueba, or failed comparisons would stop showing readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace einvoice::prueba {

// The build must define ZV_EINVOICE_PRUEBAS as a string literal, because QStringLiteral works on
// literals alone.
inline QString carpeta_pruebas() { return QStringLiteral(ZV_EINVOICE_PRUEBAS); }

// An unreadable file and an empty one both give an empty array, so a test that must tell them
// apart has to check the file itself.
inline QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any earlier content. A short write counts as failure, and the folder must already
// exist, as QFile does not create it.
inline bool escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

// openssl with its arguments; the output on failure.
inline bool openssl(const QStringList& args, QString* salida = nullptr) {
    QProcess p;
    // openssl writes its messages to standard error; merging the channels is what lets readAll()
    // pick them up.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    // The exit code means something only once the process has ended normally, hence the order of
    // the tests. A missing program or a run longer than 60 seconds fails at the first one.
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // Filled after a successful run too, so a non-empty text is not a sign of failure; the return
    // value is.
    if (salida) *salida = QString::fromLocal8Bit(p.readAll());
    return ok;
}

// A self-signed RSA-2048 certificate: cert.pem, clave.pem, cert.pfx (current) and
// cert_legacy.pfx (RC2/3DES, OpenSSL's legacy provider), both with `clave`.
struct Certificado {
    // All paths lie under `carpeta`, which must exist beforehand and outlive the use of the files.
    QString carpeta, pem, pfx, pfx_antiguo;
    // The password has an accented letter and an ampersand, so code that carries it through a
    // command line or XML has to deal with both encoding and escaping.
    QString clave = QStringLiteral("Fírma&2026");
    bool ok = false;
    QString error;
    explicit Certificado(const QString& dir) : carpeta(dir) {
        pem = dir + QStringLiteral("/cert.pem");
        pfx = dir + QStringLiteral("/cert.pfx");
        pfx_antiguo = dir + QStringLiteral("/cert_legacy.pfx");
        const QString k = dir + QStringLiteral("/clave.pem");
        // The three runs depend on each other: the first makes the key and certificate that the
        // other two pack, and && stops at the first failure. "-nodes" leaves the key file without
        // a password, so the later commands do not stop to ask for one. `error` holds the output
        // of the last run made, and `ok` is true only if all three worked, which needs an openssl
        // that knows "-legacy".
        ok = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", k, "-out", pem, "-days", "3650", "-subj",
                      "/C=PE/O=COOPERATIVA DE PRUEBA/CN=20123456789"},
                     &error) &&
             openssl({"pkcs12", "-export", "-inkey", k, "-in", pem, "-out", pfx, "-passout", "pass:" + clave}, &error) &&
             openssl({"pkcs12", "-export", "-legacy", "-inkey", k, "-in", pem, "-out", pfx_antiguo, "-passout", "pass:" + clave},
                     &error);
    }
};

// One certificate for the whole test program (making an RSA key costs a moment).
inline const Certificado& certificado() {
    // Declared before the certificate so that it exists first and is destroyed last. The folder
    // and its files go when the program ends.
    static QTemporaryDir dir;
    static const Certificado c(dir.path());
    return c;
}

// Dalu settings that sign with the test certificate under `carpeta`, with a short total time-out.
inline datos::AjustesDalu ajustes_prueba(const QString& carpeta) {
    // Settings not named here keep their defaults. The first call also makes the certificate, so
    // it takes longer than the rest.
    datos::AjustesDalu a;
    a.carpeta_base = carpeta;
    a.certificado = certificado().pfx;
    // The settings hold the password in its scrambled form, so it goes through encriptar(), which
    // relies on the program's context being set up.
    a.clave_certificado = procedimientos::sistema().encriptar(certificado().clave);
    // 1500 milliseconds: a test whose server never answers ends soon instead of waiting out a
    // normal limit.
    a.http.total_ms = 1500;
    return a;
}

// Fixture for tests that need issued documents in the database. The seeded data is shared by all
// suites of the program, while the program folder and the parameters object are new for each test.
// A test that changes a shared document changes it for those that run after it.
class BaseEfactura : public zv::prueba::PruebaBD {
protected:
    // Set once by SetUpTestSuite and empty if seeding stopped early. The cash invoice behind
    // id_contado is already cancelled when tests start, because nota_de() made id_nota from it;
    // id_credito is left as issued.
    static inline QString id_contado, id_credito, id_nota, id_nota_dni;

    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        static bool hecho = false;
        if (hecho) return;
        // Set before the work, not after, so a later suite does not insert the same rows again,
        // even when the first attempt failed half way.
        hecho = true;
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // Rows that others name come first: document types before their series, the cash fund
        // before its session. In the first statement the ELSE branch matters, because without it
        // the CASE would set all parameters not listed to NULL.
        const char* sentencias[] = {
            "UPDATE prg_parametros SET valor_parametro = CASE id_parametro"
            " WHEN 'GEN01' THEN '20123456789' WHEN 'GEN02' THEN 'COOPERATIVA DE SERVICIOS MÚLTIPLES MERCADO ÑAÑA'"
            " WHEN 'GEN03' THEN 'AV. LOS ÁLAMOS 123' WHEN 'GEN14' THEN 'LIMA' WHEN 'GEN15' THEN 'LIMA'"
            " WHEN 'GEN16' THEN 'ATE' WHEN 'FAC03' THEN 'PEN' WHEN 'FAC07' THEN 'ZZ' WHEN 'FAC15' THEN 'MODDATOS'"
            " ELSE valor_parametro END",
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio) VALUES"
            " ('S0000041', '41111111', 'QUISPE', 'MAMANI', 'JUAN', 1)",
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat, envsunat, credito, afecto_igv)"
            " VALUES ('001', 'FACTURA ELECTRONICA', 1, 1, 1, '01', 1, 1, 1),"
            " ('007', 'NOTA DE CREDITO ELECTRONICA', 1, 1, 1, '07', 1, 0, 1)",
            "UPDATE ctb_doctributario SET valor_inverso = 1 WHERE id_doctrib = '007'",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES"
            " ('021', '001', 'F001', 41, 1), ('027', '007', 'FC01', 6, 1)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, estado, afecto_impuesto) VALUES"
            " ('0112', 'MANTENIMIENTO MENSUAL', 1, 1, 1), ('0150', 'VENTA DE BASES', 1, 1, 0)",
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('001', 'CAJA PRINCIPAL', 1)",
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado) VALUES"
            " ('C000000001', '001', '2026-07-15', 'US001', 1)",
        };
        {
            // The inner block ends the connection scope before the documents are issued, as that
            // code is not handed this connection.
            conexion::Ambito a;
            ASSERT_TRUE(a);
            ejecutar(a.cn(), sentencias, *guion);
            // The service password is stored scrambled, as the parameter editor stores it.
            gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = 'FAC16'"),
                                          {zv::Valor(procedimientos::sistema().encriptar(QStringLiteral("clave:Sol1")))});
        }
        // Made anew after the UPDATE statements, so that issuing does not work with a parameters
        // object created before them.
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
        const Linea gravada{"MANTENIMIENTO MENSUAL", "JULIO 2026", "100.00", "18.00", "0", "0", "118.00", "0112"};
        // The ampersand and angle brackets give the XML writers something to escape.
        const Linea inafecta{"VENTA DE BASES & <ANEXOS>", "", "0", "0", "0", "25.50", "25.50", "0150"};
        // Two lines, one taxed and one not: subtotal 100.00, tax 18.00, unaffected 25.50, total
        // 143.50.
        id_contado = emitir("CT0", QDate(2026, 7, 15), "20999888777", "COMERCIAL SAN JUAN S.A.C.", {gravada, inafecta});
        id_credito = emitir("C30", QDate(2026, 8, 14), "20555444333", "COMPAÑÍA ÚNICA DEL NORTE E.I.R.L.", {gravada});
        id_nota = nota_de(id_contado, "DEVOLUCION DEL COBRO");
        // The customer without a RUC, identified by DNI. The invoice's id is not kept in a member,
        // since the fixture exposes just its note.
        const QString otro = emitir("CT0", QDate(2026, 7, 15), "", "QUISPE MAMANI JUAN", {inafecta}, "41111111");
        id_nota_dni = nota_de(otro, "");
        ASSERT_FALSE(id_contado.isEmpty() || id_credito.isEmpty() || id_nota.isEmpty() || id_nota_dni.isEmpty())
            << guion->textos().join(u'\n').toStdString();
    }

    // Seeding statements of the fixtures, each reported with the gateway's messages when it fails.
    template <size_t N>
    static void ejecutar(conexion::MySql& cn, const char* const (&sentencias)[N], const zv::MensajesGuion& guion) {
        // A negative result means failure; zero rows changed does not. ADD_FAILURE lets the loop
        // go on, so one run reports every statement that fails.
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(cn, QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << s << "\n" << guion.textos().join(u'\n').toStdString();
    }

    // Amounts are text, so they become exact decimals without passing through binary floating
    // point. Lines are filled by position, in this order.
    struct Linea {
        const char *desc, *adicional, *subtotal, *impuesto, *exonerado, *inafecto, *total, *concepto;
    };

    // The optional is dereferenced without a test, so the text must be a valid number: "0" for no
    // amount, never an empty string.
    static zv::Decimal d(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }

    // Issued through docemitir_procesar_file_comprobante, as the voucher screen issues it.
    // A document of another type goes in that type's series.
    struct Tipo {
        // id_serie and serie must describe the same seeded row of ctb_serie_doc, as "021" and
        // "F001" do.
        const char *id_doctrib, *id_serie, *serie;
    };
    static constexpr Tipo kFactura{"001", "021", "F001"};

    // Returns the new document's id, or an empty string on any failure. The texts for name and
    // descriptions are read as UTF-8, so they may carry accents.
    static QString emitir(const char* fpago, const QDate& vence, const char* ruc, const char* nombre, const std::vector<Linea>& lineas,
                          const char* dni = "", const Tipo& tipo = kFactura, const QDate& fecha = QDate(2026, 7, 15)) {
        vouchers::Documento doc;
        doc.oCabecera = entidades::aaaentidadesaaa(QStringLiteral("ctb_docemitidos_cab"));
        zv::Decimal sub, imp, exo, ina, tot;
        for (const Linea& l : lineas) {
            entidades::aaaentidadesaaa det(QStringLiteral("ctb_docemitidos_det"));
            det.set(QStringLiteral("id_detorden"), zv::Valor("XXXXXXXXXX"));
            det.set(QStringLiteral("id_concepto"), zv::Valor(l.concepto));
            det.set(QStringLiteral("desc_concepto"), zv::Valor(QString::fromUtf8(l.desc)));
            det.set(QStringLiteral("adicional_concepto"), zv::Valor(QString::fromUtf8(l.adicional)));
            det.set(QStringLiteral("subtotal"), zv::Valor(d(l.subtotal)));
            det.set(QStringLiteral("impuesto"), zv::Valor(d(l.impuesto)));
            det.set(QStringLiteral("exonerado"), zv::Valor(d(l.exonerado)));
            det.set(QStringLiteral("inafecto"), zv::Valor(d(l.inafecto)));
            det.set(QStringLiteral("total"), zv::Valor(d(l.total)));
            det.set(QStringLiteral("id_caja"), zv::Valor("001"));
            det.set(QStringLiteral("estado"), zv::Valor(1));
            det.set(QStringLiteral("fecmovcj"), zv::Valor(fecha));
            det.set(QStringLiteral("id_control"), zv::Valor("C000000001"));
            doc.agregar(det);
            // The header's totals are summed from the lines, so header and detail agree whatever
            // lines a test passes.
            sub += d(l.subtotal);
            imp += d(l.impuesto);
            exo += d(l.exonerado);
            ina += d(l.inafecto);
            tot += d(l.total);
        }
        const std::pair<const char*, zv::Valor> valores[] = {
            {"tipo_documento", zv::Valor("I")}, {"id_doctrib", zv::Valor(tipo.id_doctrib)}, {"id_serie", zv::Valor(tipo.id_serie)},
            {"serie", zv::Valor(tipo.serie)}, {"fec_emision", zv::Valor(fecha)}, {"id_persona", zv::Valor("S0000041")},
            {"numdni", zv::Valor(dni)}, {"numruc", zv::Valor(ruc)}, {"razsocial", zv::Valor(QString::fromUtf8(nombre))},
            {"id_user_genera", zv::Valor("US001")}, {"estado", zv::Valor(1)}, {"fec_registro", zv::Valor(fecha)},
            {"fpago", zv::Valor(fpago)}, {"fecvenc", zv::Valor(vence)}, {"subtotal", zv::Valor(sub)},
            {"impuesto", zv::Valor(imp)}, {"total_exonerado", zv::Valor(exo)}, {"total_inafecto", zv::Valor(ina)},
            {"total", zv::Valor(tot)}, {"glosa", zv::Valor("VENTA")}};
        for (const auto& [k, v] : valores) doc.oCabecera.set(QString::fromLatin1(k), v);
        const auto r = datos::DocEmitir().emitir_comprobante(doc);
        if (!r || r->vacio() || r->valor(0, QStringLiteral("estado")).entero() != 1) return QString();
        // When estado is 1, the column named "error" carries the id of the new document, not a
        // message.
        return r->valor(0, QStringLiteral("error")).texto();
    }

    // The cancellation's credit note: the cancelled header read again with its replacements,
    // then each line read again under the note's id. `anterior`: the earlier cancellation's note
    // of an invoice instead: the invoice left valid, every amount negated, the reference as
    // "reason|01|series|number" in glosa and no id_docreferencia, the lines off their order line
    // and cash session.
    static constexpr Tipo kNotaFactura{"007", "027", "FC01"};
    // Works on one header object throughout: it is read from the invoice, changed, given a new id
    // and inserted, so columns not replaced here pass from the invoice to the note. Returns the
    // note's id, or an empty string as soon as a step fails.
    static QString nota_de(const QString& id, const char* motivo, const Tipo& tipo = kNotaFactura, bool anterior = false,
                           const QDate& fecha = QDate(2026, 7, 20)) {
        datos::DocEmitir de;
        auto cab = de.registro_a_objeto(QStringLiteral("ctb_docemitidos_cab"), id);
        if (!cab || !cab->valido()) return QString();
        const auto negar = [](zv::Registro& r, std::initializer_list<const char*> columnas) {
            for (const char* k : columnas) r.set(QString::fromLatin1(k), zv::Valor(-r.get(QString::fromLatin1(k)).numero()));
        };
        if (anterior) {
            // With the reason "ERROR" on series F001, number 42, this gives "ERROR|01|F001|42".
            cab->set(QStringLiteral("glosa"), zv::Valor(QString::fromUtf8(motivo) + QStringLiteral("|01|") +
                                                        cab->get(QStringLiteral("serie")).texto() + u'|' +
                                                        cab->get(QStringLiteral("correlativo")).texto()));
            cab->set(QStringLiteral("envio_sunat"), zv::Valor(0));
            cab->set(QStringLiteral("estado_sunat"), zv::Valor("000"));
            negar(*cab, {"subtotal", "total_inafecto", "total_exonerado", "impuesto", "total", "saldo"});
        } else {
            cab->set(QStringLiteral("estado"), zv::Valor(0));
            cab->set(QStringLiteral("motv_anulacion"), zv::Valor(QString::fromUtf8(motivo)));
            cab->set(QStringLiteral("fec_anula"), zv::Valor(fecha));
            // Saved while the object still has the invoice's id. The reference is set afterwards,
            // so that the invoice's own row does not end up pointing at itself.
            if (de.documentocab_modificar(*cab) <= 0) return QString();
            cab->set(QStringLiteral("id_docreferencia"), zv::Valor(id));
        }
        const QString nueva = procedimientos::sistema().generar_indice(QStringLiteral("DTE01"));
        cab->set(QStringLiteral("id_documento"), zv::Valor(nueva));
        cab->set(QStringLiteral("id_doctrib"), zv::Valor(tipo.id_doctrib));
        cab->set(QStringLiteral("id_serie"), zv::Valor(tipo.id_serie));
        cab->set(QStringLiteral("serie"), zv::Valor(tipo.serie));
        cab->set(QStringLiteral("correlativo"),
                 zv::Valor(procedimientos::sistema().generar_correlativo_doc_emitido(QString::fromLatin1(tipo.id_serie))));
        cab->set(QStringLiteral("fec_emision"), zv::Valor(fecha));
        // Undoes for the note what was set to cancel the invoice: valid again, and the
        // cancellation date back to 1900-01-01. The reason in motv_anulacion is left in place and
        // so goes into the note.
        cab->set(QStringLiteral("estado"), zv::Valor(1));
        cab->set(QStringLiteral("fec_anula"), zv::Valor(QDate(1900, 1, 1)));
        if (de.documentocab_insertar(*cab) <= 0) return QString();
        const auto lineas = de.detalle_comprobante(id);
        if (!lineas) return QString();
        for (int i = 0; i < lineas->num_filas(); ++i) {
            // Each line is read again as a full record and given new ids, so the insert adds a row
            // and the invoice keeps its own lines.
            auto det = de.registro_a_objeto(QStringLiteral("ctb_docemitidos_det"), lineas->valor(i, QStringLiteral("id_registro")).texto());
            if (!det || !det->valido()) return QString();
            det->set(QStringLiteral("id_registro"), zv::Valor(procedimientos::sistema().generar_indice(QStringLiteral("DTE02"))));
            det->set(QStringLiteral("id_documento"), zv::Valor(nueva));
            if (anterior) {
                det->set(QStringLiteral("id_detorden"), zv::Valor(""));
                det->set(QStringLiteral("id_control"), zv::Valor("XXXXXXXXXX"));
                negar(*det, {"subtotal", "impuesto", "exonerado", "inafecto", "total"});
            }
            if (de.documentosdet_insertar(*det) <= 0) return QString();
        }
        return nueva;
    }

    // The context is global, so it is pointed at this test's folder before each test. The new
    // Parametros keeps one that an earlier test replaced or altered from carrying over.
    void SetUp() override {
        PruebaBD::SetUp();
        ASSERT_TRUE(programa.isValid());
        zv::ctx().carpeta_programa = programa.path();
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    }

    // Returns the first column of the first row. No connection, a failed query and an empty result
    // all give the same default Valor, so an expected empty value does not prove that the query
    // ran.
    static zv::Valor consultar(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }

    // GoogleTest builds a new fixture object per test, so each gets its own folder, removed with
    // the object. The path left in the context is stale until the next SetUp.
    QTemporaryDir programa;
};

}  // namespace einvoice::prueba
