// The daily summary: its registration and claims, the code drawn at the first send, its XML
// against golden bytes, the schema and the signature, and its send against the local peer with
// the state each answer leaves.
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <latch>
#include <set>
#include <thread>

#include "einvoice/esquema.h"
#include "einvoice/ubl.h"
#include "par_sunat.h"
#include "resumen_prueba.h"
#include "zentavo/gestor_bd.h"

namespace {

using einvoice::prueba::BaseResumen;
using einvoice::prueba::carpeta_pruebas;
using einvoice::prueba::GuionEnvio;
using einvoice::prueba::GuionEstado;
using einvoice::prueba::leer;
using einvoice::prueba::ParSunat;

// Adds to the database fixture the shortcuts the tests share: direct SQL, registration, and the
// server step that marks a summary as being sent. Subclasses put the XML and the peer on top.
class Resumen : public BaseResumen {
protected:
    // A separate connection to the test database for the tests that run several workstations at
    // once, where each thread needs its own session to be a real rival of the others.
    static std::shared_ptr<conexion::MySql> conexion_propia() {
        const auto s = zv::prueba::leer_servidor();
        return conexion::MySql::desde_valores("PRUEBA", "MariaDB Unicode", s.host, nombre_bd(), s.usuario, s.clave, "Port=" + s.puerto);
    }
    static QString sql(const QString& s, const std::vector<zv::Valor>& v = {}) { return consultar(s, v).texto(); }
    // A result below zero means the statement failed, which is why callers that depend on it
    // assert at least 0.
    static int ejecutar(const QString& s, const std::vector<zv::Valor>& v = {}) {
        conexion::Ambito a;
        return gestor_bd::ejecutar_sentencia(a.cn(), s, v);
    }
    // Through the server step the send runs before anything goes out.
    static QString enviando(const QString& id) {
        // Answers the code the procedure gives, or empty text when the call fails or returns no
        // row; the refusal of the thousandth summary relies on that. Send date, time and user are
        // fixed, so the header can be compared literally.
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("CALL dalu_resumen_enviando(?, ?, ?, ?)"),
                                            {zv::Valor(id), zv::Valor(QDate(2026, 8, 20)), zv::Valor("09:15"), zv::Valor("US001")});
        return c && !c->vacio() ? c->valor(0, 0).texto() : QString();
    }
    // Keeps two outcomes apart: "fallo" is a registration that broke, and empty text is one that
    // ran but found no document free to claim. n receives how many were claimed.
    static QString registrar(const QDate& fecha, const QStringList& ids, int* n = nullptr) {
        return datos::Dalu().registrar_resumen(fecha, ids, n).value_or(QStringLiteral("fallo"));
    }
};

// The same documents are asked for repeatedly, so what each call claims shows which were still
// free. A call that claims none must leave no header.
TEST_F(Resumen, RegistrarReclamaSoloLosLibresYSinReclamoNoDejaCabecera) {
    const QDate dia(2026, 8, 3);
    const auto candidatos = datos::Dalu().documentos_para_resumen_diario(dia);
    ASSERT_TRUE(candidatos);
    EXPECT_EQ(candidatos->num_filas(), 5) << "the invoice of the same date is no candidate";
    QStringList columnas;
    for (const auto& c : candidatos->columnas()) columnas << c.nombre;
    EXPECT_EQ(columnas, QStringList({"desc_documento", "serie", "numero", "razsocial", "total_emitido", "id_documento"}));

    int n = 0;
    // Takes the first two of the five, so that the next call finds a mix of claimed and free ones.
    const QString primero = registrar(dia, registro.mid(0, 2), &n);
    EXPECT_EQ(n, 2);
    const QString segundo = registrar(dia, registro + QStringList{factura_registro}, &n);
    EXPECT_EQ(n, 3) << "of five, two already claimed; the invoice is never claimed";
    EXPECT_NE(segundo, primero);
    // The mark reads as the holding summary's id followed by the sent fields, still at their
    // starting values "0 1900-01-01 0". Documents 0 and 1 must keep the first id although the
    // second call named them too.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(marca(registro[i]), (i < 2 ? primero : segundo) + QStringLiteral(" 0 1900-01-01 0"));
    EXPECT_EQ(marca(factura_registro), "0000000000 0 1900-01-01 0");
    // The header is shown as state, code and ticket with bars between: registered, and the other
    // two still empty.
    EXPECT_EQ(cabecera(segundo), "0||");
    EXPECT_EQ(sql("SELECT CONCAT(fec_genera, ' ', hor_genera, ' ', iduser_genera, ' ', fec_envio) FROM dalu_resumendiario_cab"
                  " WHERE id_resumen = ?",
                  {zv::Valor(segundo)}),
              "2026-08-03 10:00 US001 1900-01-01");

    // From here the calls have nothing to claim. Counting headers before and after proves that the
    // id of an unused one is not merely hidden from the caller.
    const int antes = resumenes();
    EXPECT_EQ(registrar(dia, registro, &n), "");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(registrar(QDate(2026, 8, 4), {registro[0]}, &n), "") << "a document of another date is not claimed";
    EXPECT_EQ(resumenes(), antes);
    // Claimed documents drop out of the candidates, so the day's list is now empty.
    const auto tras = datos::Dalu().documentos_para_resumen_diario(dia);
    ASSERT_TRUE(tras);
    EXPECT_TRUE(tras->vacio());
}

TEST_F(Resumen, UnaFallaTrasLaCabeceraNoDejaNada) {
    // The trigger makes the claim fail after the header has been inserted. It fires only when the
    // summary id of a document changes, so other updates of the table go on working.
    ASSERT_GE(ejecutar(QStringLiteral("CREATE TRIGGER prueba_falla_reclamo BEFORE UPDATE ON ctb_docemitidos_cab FOR EACH ROW"
                                      " BEGIN IF NEW.id_resumencomp <> OLD.id_resumencomp THEN"
                                      " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")),
              0);
    // The counter that numbers the summaries is read before the attempt: it has to roll back
    // together with the header, or the failure would leave a gap.
    const QString contador = sql(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'DALU1'"));
    const int antes = resumenes();
    EXPECT_EQ(registrar(QDate(2026, 8, 3), registro), "fallo");
    // Dropped right after the attempt. Left in place, it would break each later claim in this
    // database.
    ejecutar(QStringLiteral("DROP TRIGGER prueba_falla_reclamo"));
    // The server's own text must reach the user, which also proves that the failure was the forced
    // one.
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QLatin1String("falla forzada")));
    EXPECT_EQ(resumenes(), antes);
    EXPECT_EQ(sql(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'DALU1'")), contador);
    for (const QString& id : registro) EXPECT_EQ(marca(id), "0000000000 0 1900-01-01 0");
}

// Two sessions claim the same four documents at the same moment. One must get them all and the
// other none; a split would declare one day's documents in two summaries. It runs five rounds
// because a race need not show in the first.
TEST_F(Resumen, DosEstacionesConLosMismosDocumentosLosPonenEnUnSoloResumen) {
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        SCOPED_TRACE(vuelta);
        // Each round starts alike: the date's headers are deleted and its documents freed, or from
        // the second round on there would be nothing to claim.
        ejecutar(QStringLiteral("DELETE FROM dalu_resumendiario_cab WHERE fec_genera = '2026-08-11'"));
        ejecutar(QStringLiteral("UPDATE ctb_docemitidos_cab SET id_resumencomp = '0000000000' WHERE fec_emision = '2026-08-11'"));
        // Both connections are opened here, before the threads start, so that connecting doesn't
        // separate the two calls in time.
        auto a = conexion_propia(), b = conexion_propia();
        conexion::Ambito abierta_a(*a), abierta_b(*b);
        ASSERT_TRUE(abierta_a && abierta_b);
        // Each thread counts itself in and waits for the other, so the two calls leave together.
        std::latch salida(2);
        // The procedure takes the ids as one JSON array of strings, ["a","b"], built here by
        // joining them with quotes and commas.
        QString json = QStringLiteral("[\"") + concurrencia.join(QStringLiteral("\",\"")) + QStringLiteral("\"]");
        std::atomic<int> reclamados{0}, vacios{0};
        auto pedir = [&](conexion::MySql& cn) {
            salida.arrive_and_wait();
            const auto r = gestor_bd::consultar(cn, QStringLiteral("CALL dalu_registrar_resumen(?, ?, ?, ?)"),
                                                {zv::Valor(QDate(2026, 8, 11)), zv::Valor("10:00"), zv::Valor("US001"), zv::Valor(json)});
            if (!r || r->vacio()) return;
            reclamados += static_cast<int>(r->valor(0, QStringLiteral("reclamados")).entero());
            if (r->valor(0, QStringLiteral("id_resumen")).texto().isEmpty()) ++vacios;
        };
        std::thread t1(pedir, std::ref(*a)), t2(pedir, std::ref(*b));
        t1.join();
        t2.join();
        // The sum alone would also accept 3 and 1. The count of distinct summary ids below rules
        // that out, and the query in between rules out a header left without documents.
        EXPECT_EQ(reclamados.load(), 4);
        EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM dalu_resumendiario_cab r WHERE fec_genera = '2026-08-11' AND NOT EXISTS"
                                     " (SELECT 1 FROM ctb_docemitidos_cab c WHERE c.id_resumencomp = r.id_resumen)")),
                  "0");
        EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(DISTINCT id_resumencomp) FROM ctb_docemitidos_cab WHERE fec_emision = '2026-08-11'")),
                  "1");
    }
}

// The number in a code is drawn at the first send, per date, and stays with its summary. The test
// sends, fails, sends others and then retries, to show that a failed attempt neither frees its
// number nor gets a second one.
TEST_F(Resumen, ElCodigoSeSacaAlEnviarSeGuardaEnLosReintentosYNoSeRepite) {
    QStringList ids;
    // One summary for each document, all on the same date, so that their codes compete for the
    // same series.
    for (const QString& d : codigos) ids << registrar(QDate(2026, 8, 6), {d});
    const QString otro = registrar(QDate(2026, 8, 7), otra_fecha);
    EXPECT_EQ(cabecera(ids[3]), "0||") << "no code before the first send";
    // The code carries the summary's date, 6 August, and not the 20 August passed as the send
    // date.
    EXPECT_EQ(enviando(ids[0]), "RC-20260806-001");
    EXPECT_EQ(enviando(ids[1]), "RC-20260806-002");
    // A refused send puts it back to registered, keeping its code for the retry.
    {
        // 'F' takes the summary from being sent, 1, back to registered, 0. It is confirmed before
        // the header is read, and the code drawn earlier must still be there.
        conexion::Transaccion t;
        ASSERT_TRUE(datos::Dalu().documentos_para_xml_resdiario(ids[1]));
        ASSERT_GE(gestor_bd::ejecutar_sentencia(t.cn(), QStringLiteral("CALL dalu_resumen_estado(?, 'F', '', '2026-08-20')"),
                                                {zv::Valor(ids[1])}),
                  0);
        ASSERT_TRUE(t.confirmar());
    }
    EXPECT_EQ(cabecera(ids[1]), "0|RC-20260806-002|");
    // At this point only one header is in state 1, while 001 and 002 are both taken. A number
    // worked out from the headers being sent would repeat 002, so held codes must count whatever
    // their state.
    EXPECT_EQ(enviando(ids[2]), "RC-20260806-003");
    EXPECT_EQ(enviando(ids[3]), "RC-20260806-004") << "three codes held, one of them by a failed attempt";
    EXPECT_EQ(enviando(ids[1]), "RC-20260806-002") << "the retry keeps its code";
    // Another date starts again at 001.
    EXPECT_EQ(enviando(otro), "RC-20260807-001");
    // The same step that draws the code also records state 1 with the date, time and user of the
    // send.
    EXPECT_EQ(sql(QStringLiteral("SELECT CONCAT(estado, ' ', fec_envio, ' ', hor_envio, ' ', iduser_envia) FROM dalu_resumendiario_cab"
                                 " WHERE id_resumen = ?"),
                  {zv::Valor(otro)}),
              "1 2026-08-20 09:15 US001");

    // The thousandth summary of a date is refused.
    ejecutar(QStringLiteral("UPDATE dalu_resumendiario_cab SET codigo_resumen = 'RC-20260807-999' WHERE id_resumen = ?"), {zv::Valor(otro)});
    // The document is released by hand so that a second summary of that date can claim it. The
    // first keeps its code ending in 999, the last number three digits can hold.
    ejecutar(QStringLiteral("UPDATE ctb_docemitidos_cab SET id_resumencomp = '0000000000' WHERE id_documento = ?"), {zv::Valor(otra_fecha[0])});
    const QString mil = registrar(QDate(2026, 8, 7), otra_fecha);
    // Clears earlier messages, so that the text found below belongs to this refusal.
    msg().limpiar();
    EXPECT_EQ(enviando(mil), "");
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QLatin1String("999"))) << msg().textos().join(u'\n').toStdString();
    // The refusal leaves the summary as it was, registered and without a code; it is not left
    // halfway in the sending state.
    EXPECT_EQ(cabecera(mil), "0||");
}

// Eight sessions draw a code for the same date at once. Two of them reading the same last number
// would give one code to two summaries.
TEST_F(Resumen, OchoEstacionesEnviandoALaVezSacanOchoCodigos) {
    QStringList ids;
    for (const QString& d : ocho) ids << registrar(QDate(2026, 8, 10), {d});
    // Declared before the scopes on purpose: locals are destroyed in reverse order, so the scopes
    // end while their connections still exist.
    std::vector<std::shared_ptr<conexion::MySql>> cns;
    std::vector<std::unique_ptr<conexion::Ambito>> abiertas;
    for (int i = 0; i < 8; ++i) {
        cns.push_back(conexion_propia());
        abiertas.push_back(std::make_unique<conexion::Ambito>(*cns.back()));
        ASSERT_TRUE(*abiertas.back());
    }
    // Holds all eight threads until the last one is ready, so the calls really overlap.
    std::latch salida(8);
    std::mutex m;
    std::set<QString> vistos;
    std::vector<std::thread> hilos;
    for (int i = 0; i < 8; ++i)
        hilos.emplace_back([&, i] {
            // i is copied into each thread, as the loop goes on changing it. Nothing is asserted
            // in here: a failed call adds no code, and the comparison after the joins notices it.
            salida.arrive_and_wait();
            const auto c = gestor_bd::consultar(*cns[i], QStringLiteral("CALL dalu_resumen_enviando(?, ?, ?, ?)"),
                                                {zv::Valor(ids[i]), zv::Valor(QDate(2026, 8, 20)), zv::Valor("09:15"), zv::Valor("US001")});
            // The set is shared by the eight threads, so inserting needs the lock. The call to the
            // server stays outside it, or the sends would run one after the other.
            std::lock_guard<std::mutex> l(m);
            if (c && !c->vacio()) vistos.insert(c->valor(0, 0).texto());
        });
    for (auto& h : hilos) h.join();
    // A repeated code would collapse in the set and leave fewer than eight. The exact list also
    // shows that no number was skipped.
    EXPECT_EQ(vistos, (std::set<QString>{"RC-20260810-001", "RC-20260810-002", "RC-20260810-003", "RC-20260810-004",
                                         "RC-20260810-005", "RC-20260810-006", "RC-20260810-007", "RC-20260810-008"}));
}

// Prepares one registered summary with an issuer name full of accents, and a workstation clock a
// day later than the documents, so that a wrong date or encoding shows up in the XML.
class ResumenXml : public Resumen {
protected:
    void SetUp() override {
        Resumen::SetUp();
        // Ó stays, Ñ and the other accented capitals are flattened.
        ejecutar(QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = 'GEN02'"),
                 {zv::Valor(QStringLiteral("ASOCIACIÓN DE COMERCIANTES DEL MERCADO ÑAÑA - ÁREA ÚNICA"))});
        // Registered while the clock still has its earlier value; the clock is moved afterwards.
        id = registrar(QDate(2026, 8, 4), resumen_xml);
        // Sent a day after the documents' date.
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 8, 5), QTime(8, 30)); };
    }
    QString id;
};

// Compares the unsigned XML byte for byte with a stored file, so a change in order, spacing or
// encoding fails even where an XML parser would see no difference.
TEST_F(ResumenXml, IgualASusBytesDeReferencia) {
    const datos::Dalu dalu;
    const auto filas = dalu.documentos_para_xml_resdiario(id);
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->num_filas(), 4);
    // Code and date are passed in by hand, so the result depends neither on the counter nor on the
    // clock.
    const QString ruta = dalu.resumen_genera_xml(*filas, QStringLiteral("RC-20260804-001"), QDate(2026, 8, 4));
    ASSERT_EQ(ruta, programa.filePath(QStringLiteral("OutFile/20123456789-RC-20260804-001.xml")));
    const QByteArray texto = leer(ruta);
    EXPECT_EQ(texto, leer(carpeta_pruebas() + QStringLiteral("/patrones/resumen_diario.xml")));
    EXPECT_EQ(texto.count("\xD3"), 2) << "Ó as one ISO-8859-1 byte, in both names";
    // Ó in UTF-8 is the two bytes C3 93, so a C3 would give away text written in the wrong
    // encoding under an ISO-8859-1 declaration.
    EXPECT_FALSE(texto.contains("\xC3")) << "nothing in UTF-8";
    // Written again, it is replaced, not extended.
    EXPECT_EQ(dalu.resumen_genera_xml(*filas, QStringLiteral("RC-20260804-001"), QDate(2026, 8, 4)), ruta);
    // The same bytes after a second run: had the file been opened for appending, it would now be
    // twice as long.
    EXPECT_EQ(leer(ruta), texto);
}

// The signed file goes through two independent judges: the schema, and a signature tool that
// shares no code with the signer. Both work on the bytes as saved, so signing must not turn the
// document into another encoding.
TEST_F(ResumenXml, FirmadoEnSuCodificacionCumpleElEsquemaYLoAceptaXmlsec1) {
    const auto& c = einvoice::prueba::certificado();
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    const datos::Dalu dalu(einvoice::prueba::ajustes_prueba(programa.path()));
    const auto filas = dalu.documentos_para_xml_resdiario(id);
    ASSERT_TRUE(filas);
    // The path of the unsigned file goes straight into the signer. Either step answers "X" instead
    // of a path when it fails, which the next line stops on.
    const QString firmado = dalu.firmar_xml(dalu.resumen_genera_xml(*filas, QStringLiteral("RC-20260804-001"), QDate(2026, 8, 4)));
    ASSERT_NE(firmado, "X") << msg().textos().join(u'\n').toStdString();
    const QByteArray texto = leer(firmado);
    EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << texto.left(60).toStdString();
    // Counted again after signing: the two Ó must still be single bytes, as the declaration
    // checked above promises.
    EXPECT_EQ(texto.count("\xD3"), 2);
    QString error;
    EXPECT_TRUE(einvoice::validar_esquema(texto, carpeta_pruebas() + QStringLiteral("/xsd/maindoc/UBLPE-SummaryDocuments-1.0.xsd"), &error))
        << error.toStdString();
    QProcess p;
    // The tool's diagnostics are merged into its normal output, so that readAll can show them if
    // the check fails.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The test certificate is given as the trusted root, so the chain check has something to end
    // on. Exit code 0 means that the signature verified.
    p.start(QStringLiteral("xmlsec1"), {"--verify", "--trusted-pem", c.pem, firmado});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

// Ω has no byte in ISO-8859-1. Replacing it would declare a name that is not the issuer's, so the
// summary is refused and the message gives the character and its code point.
TEST_F(Resumen, UnCaracterFueraDeLatin1RechazaElResumenYLoNombra) {
    ejecutar(QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = 'GEN02'"),
             {zv::Valor(QStringLiteral("COOPERATIVA Ω DEL MERCADO"))});
    const datos::Dalu dalu;
    const auto filas = dalu.documentos_para_xml_resdiario(registrar(QDate(2026, 8, 4), resumen_xml));
    ASSERT_TRUE(filas);
    EXPECT_EQ(dalu.resumen_genera_xml(*filas, QStringLiteral("RC-20260804-001"), QDate(2026, 8, 4)), "X");
    // The message is read by index just below, so there has to be exactly one.
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_TRUE(msg().cajas()[0].texto.contains(QStringLiteral("\"Ω\" (U+03A9)"))) << msg().cajas()[0].texto.toStdString();
    // The refusal must come before the file is created; a half-written one could later be taken
    // for a finished summary.
    EXPECT_FALSE(QFileInfo::exists(programa.filePath(QStringLiteral("OutFile/20123456789-RC-20260804-001.xml"))));
}

// Runs the same fixture with a local peer, par, that plays the remote service from a script and
// keeps the requests it received.
class EnvioResumen : public einvoice::prueba::ConPar<Resumen> {
protected:
    QString firmados(const QString& nombre) const { return programa.filePath(QStringLiteral("Dalu/xmlfirmados/") + nombre); }
    // Sorted by name, so the expected lists must follow that order too: the names beginning with
    // the issuer's number, then CDR_, STATUS_ and TICKET_.
    QStringList archivos() const {
        return QDir(programa.filePath(QStringLiteral("Dalu/xmlfirmados"))).entryList(QDir::Files, QDir::Name);
    }
};

// One row for each way the exchange can end. A clear failure goes back to 0 and may be sent again;
// anything doubtful stays at 1, since the service may already hold the summary; 2 and 3 are its
// verdicts. Only a rejection frees the documents.
TEST_F(EnvioResumen, CadaRespuestaDejaElEstadoQueLaReglaDice) {
    // The code is 001 in all rounds because the state is reset before each one.
    const QString stem = QStringLiteral("20123456789-RC-20260901-001");
    // The full exchange leaves six files: the signed XML, its ZIP, the base64 text, the receipt,
    // the status answer and the ticket answer. The shorter lists below show how far a round got.
    const QStringList todos{stem + ".xml", stem + ".zip", stem + "_b64.txt", "CDR_" + stem + ".zip", "STATUS_" + stem + ".xml",
                            "TICKET_" + stem + ".txt"};
    const QStringList sin_cdr{stem + ".xml", stem + ".zip", stem + "_b64.txt", "STATUS_" + stem + ".xml", "TICKET_" + stem + ".txt"};
    // The answer to the send is kept even when it is a fault or lacks a ticket, so the TICKET_
    // file exists in those rounds as well.
    const QStringList solo_ticket{stem + ".xml", stem + ".zip", stem + "_b64.txt", "TICKET_" + stem + ".txt"};
    const QStringList sin_respuesta{stem + ".xml", stem + ".zip", stem + "_b64.txt"};
    // What the peer is told to do, and then what must be left behind: state, ticket, marks, files
    // and messages. With sin_servicio set, the send goes to a port where nobody listens.
    struct Caso {
        const char* nombre;
        GuionEnvio envio;
        GuionEstado estado;
        int resultado;
        bool con_ticket;
        const char* marca;  // each document: claimed by the summary ("R"), released ("0"), marked sent ("R 1")
        QStringList archivos;
        QStringList mensajes;
        bool sin_servicio = false;
    };
    // The expected messages are fragments, matched in order. Compare the two rounds without an
    // answer: a timeout leaves 1, because the request went out, while a refused connection leaves
    // 0, because it never did.
    const Caso casos[] = {
        {"aceptado", GuionEnvio::Ticket, GuionEstado::Acepta, 2, true, "R 1 2026-07-27 1", todos,
         {"Se genero el resumen: RC-20260901-001 y se envio a la sunat con Ticket: ", "La SUNAT aceptó el Resumen RC-20260901-001"}},
        {"en proceso", GuionEnvio::Ticket, GuionEstado::Pendiente, 1, true, "R 0 1900-01-01 0", sin_cdr,
         {"Se genero el resumen: ", "sigue en proceso en la SUNAT"}},
        {"rechazado", GuionEnvio::Ticket, GuionEstado::Rechaza, 3, true, "0 0 1900-01-01 0", todos,
         {"Se genero el resumen: ", "La SUNAT rechazó el Resumen RC-20260901-001: 2220 - "}},
        {"estado malformado", GuionEnvio::Ticket, GuionEstado::Malformada, 1, true, "R 0 1900-01-01 0", sin_cdr,
         {"Se genero el resumen: ", "no trae el código de estado"}},
        {"falla en sendSummary", GuionEnvio::Falla, GuionEstado::Acepta, 0, false, "R 0 1900-01-01 0", solo_ticket,
         {"El servicio rechazó el envío: soap-env:Client.0130 - El sistema no puede responder su solicitud"}},
        {"sin ticket", GuionEnvio::SinTicket, GuionEstado::Acepta, 1, false, "R 0 1900-01-01 0", solo_ticket,
         {"no trae el número de ticket"}},
        {"sin respuesta a tiempo", GuionEnvio::SinRespuesta, GuionEstado::Acepta, 1, false, "R 0 1900-01-01 0", sin_respuesta,
         {"no respondió a tiempo"}},
        {"nadie escucha", GuionEnvio::Ticket, GuionEstado::Acepta, 0, false, "R 0 1900-01-01 0", sin_respuesta,
         {"No se pudo enviar el resumen: "}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Without this the documents of the previous round would stay claimed and the next code
        // would be 002.
        reponer_estado();
        // The files of the previous round share the same names, so they are removed or they would
        // pass for this round's.
        QDir(programa.filePath(QStringLiteral("Dalu"))).removeRecursively();
        const QString id = registrar(QDate(2026, 9, 1), envio);
        // Registration may leave its own messages and the peer still remembers the last round;
        // both are cleared so that what is checked comes from this send.
        msg().limpiar();
        par->olvidar_peticiones();
        par->guion_resumen(c.envio, c.estado);
        // fac19 holds the service address used for the send. It is set in every round, so the dead
        // address of one doesn't reach another.
        zv::ctx().oparametros->set(QStringLiteral("fac19"), zv::Valor(c.sin_servicio ? QStringLiteral("http://127.0.0.1:1/billService")
                                                                                      : par->direccion()));
        const datos::Dalu::EnvioResumen r = datos::Dalu(ajustes).enviar_resumen(id);
        // Called in each round after the send, so that a request the peer was told to leave
        // unanswered isn't still held when the next round begins.
        par->soltar();
        EXPECT_EQ(r.estado, c.resultado);
        // The code is drawn before anything goes out, so even the rounds that fail to send have
        // one.
        EXPECT_EQ(r.codigo, "RC-20260901-001");
        const auto pedidas = par->peticiones();
        // The peer chooses the ticket, so the expected one is read from its record of the first
        // request. It is empty when no ticket was given or no request arrived.
        const QString ticket = c.con_ticket && !pedidas.empty() ? pedidas.front().ticket : QString();
        EXPECT_EQ(r.ticket, ticket);
        EXPECT_EQ(cabecera(id), QString::number(c.resultado) + QStringLiteral("|RC-20260901-001|") + ticket);
        for (const QString& d : envio) {
            // Builds the expected mark from the template. "R 1 2026-07-27 1" gets the summary's id
            // in place of R; a leading 0 becomes the ten zeros of a free document.
            QString esperada = QString::fromLatin1(c.marca);
            if (esperada.startsWith(u'R')) esperada.replace(0, 1, id);
            else esperada.replace(0, 1, QStringLiteral("0000000000"));
            EXPECT_EQ(marca(d), esperada);
        }
        EXPECT_EQ(archivos(), c.archivos);
        // Stops on a different number of messages, because the loop below reads them by index.
        ASSERT_EQ(msg().cajas().size(), static_cast<size_t>(c.mensajes.size())) << msg().textos().join(u'\n').toStdString();
        for (int i = 0; i < c.mensajes.size(); ++i)
            EXPECT_TRUE(msg().cajas()[i].texto.contains(c.mensajes[i])) << msg().cajas()[i].texto.toStdString();
        if (!c.sin_servicio && !pedidas.empty()) {
            EXPECT_EQ(pedidas.front().operacion, "sendSummary");
            EXPECT_EQ(pedidas.front().rechazo, "") << "credentials, name, schema and signature pass the peer's checks";
            // The user in the header is the issuer's number and the account name run together,
            // then a colon and the password. The password contains a colon itself, which Basic
            // allows, as only the first one separates.
            EXPECT_EQ(pedidas.front().autorizacion,
                      "Basic " + QByteArray("20123456789MODDATOS:clave:Sol1").toBase64().toStdString());
            EXPECT_EQ(pedidas.front().tipo, "text/xml; charset=utf-8");
        }
        // The stored file of an accepted summary is the signed one, once per document; its dates
        // are the documents', not the day it was sent.
        if (c.resultado == 2) {
            EXPECT_TRUE(leer(firmados(stem + ".xml")).contains("<cbc:ReferenceDate>2026-09-01</cbc:ReferenceDate>"));
            EXPECT_EQ(consultar(QStringLiteral("SELECT archivo FROM gen_archivos WHERE id_documento = ? AND id_tipo = '04'"),
                                {zv::Valor(envio[0])})
                          .bytes(),
                      leer(firmados(stem + ".xml")));
        }
    }
}

// A summary left at 1 with a ticket is asked about, not sent again: a second send would declare
// the same documents twice. Once accepted it is closed to further sends.
TEST_F(EnvioResumen, UnoPendienteConsultadoOtraVezLlegaAAceptadoYMarcaUnaVez) {
    const QString id = registrar(QDate(2026, 9, 1), envio);
    par->guion_resumen(GuionEnvio::Ticket, GuionEstado::Pendiente);
    const datos::Dalu dalu(ajustes);
    ASSERT_EQ(dalu.enviar_resumen(id).estado, 1);
    par->guion_resumen(GuionEnvio::Ticket, GuionEstado::Acepta);
    // Forgets the first send and its query, so the count below covers the second attempt alone.
    par->olvidar_peticiones();
    const auto r = dalu.enviar_resumen(id);
    EXPECT_EQ(r.estado, 2);
    const auto pedidas = par->peticiones();
    // The request is read by index next, so exactly one must be there.
    ASSERT_EQ(pedidas.size(), 1u);
    EXPECT_EQ(pedidas[0].operacion, "getStatus") << "asked again under its ticket, not sent again";
    EXPECT_EQ(pedidas[0].ticket, r.ticket);
    for (const QString& d : envio) EXPECT_EQ(marca(d), id + QStringLiteral(" 1 2026-07-27 1"));
    // A third attempt on the accepted summary answers its state, 2, together with the refusal, and
    // the marks stay as they were.
    msg().limpiar();
    EXPECT_EQ(dalu.enviar_resumen(id).estado, 2);
    EXPECT_EQ(msg().textos(), QStringList{"Este Resumen no se puede enviar"});
    for (const QString& d : envio) EXPECT_EQ(marca(d), id + QStringLiteral(" 1 2026-07-27 1"));
}

// Covers the two ways of being at 1 without a recorded ticket. If none was ever received, the
// summary is sent again under the same code; if one was received but not recorded, it is recovered
// from the saved file.
TEST_F(EnvioResumen, SinTicketSeReenviaBajoSuCodigoYElTicketDelArchivoSeToma) {
    const QString id = registrar(QDate(2026, 9, 1), envio);
    const datos::Dalu dalu(ajustes);
    par->guion_resumen(GuionEnvio::SinRespuesta, GuionEstado::Acepta);
    ASSERT_EQ(dalu.enviar_resumen(id).estado, 1);
    // Lets the unanswered request go before the peer gets a new script.
    par->soltar();
    par->guion_resumen(GuionEnvio::Ticket, GuionEstado::Pendiente);
    par->olvidar_peticiones();
    auto r = dalu.enviar_resumen(id);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.codigo, "RC-20260901-001");
    // Two requests this time: the send, repeated because no ticket was known, and then the query
    // of the ticket it brought.
    ASSERT_EQ(par->peticiones().size(), 2u);
    EXPECT_EQ(par->peticiones()[0].operacion, "sendSummary");
    // The ticket came but was never recorded: the next try reads it from its file.
    ejecutar(QStringLiteral("UPDATE dalu_resumendiario_cab SET resp_sunat = '' WHERE id_resumen = ?"), {zv::Valor(id)});
    // The ticket column has just been blanked, but the TICKET_ file of the previous attempt is
    // still on disk.
    par->guion_resumen(GuionEnvio::Ticket, GuionEstado::Acepta);
    par->olvidar_peticiones();
    r = dalu.enviar_resumen(id);
    EXPECT_EQ(r.estado, 2);
    // A single getStatus and no sendSummary: the file was enough to go on from where the exchange
    // had stopped.
    ASSERT_EQ(par->peticiones().size(), 1u);
    EXPECT_EQ(par->peticiones()[0].operacion, "getStatus");
}

// After a rejection the documents need a new summary. The rejected one keeps its code and its
// state, so the number 001 stays used and the next is 002.
TEST_F(EnvioResumen, UnoRechazadoLiberaSusDocumentosYOtroLosTomaConElCodigoSiguiente) {
    const QString id = registrar(QDate(2026, 9, 1), envio);
    const datos::Dalu dalu(ajustes);
    par->guion_resumen(GuionEnvio::Ticket, GuionEstado::Rechaza);
    ASSERT_EQ(dalu.enviar_resumen(id).estado, 3);
    // Both documents are candidates again, which is what lets them be registered a second time.
    const auto candidatos = dalu.documentos_para_resumen_diario(QDate(2026, 9, 1));
    ASSERT_TRUE(candidatos);
    EXPECT_EQ(candidatos->num_filas(), 2);
    const QString nuevo = registrar(QDate(2026, 9, 1), envio);
    par->guion_resumen(GuionEnvio::Ticket, GuionEstado::Acepta);
    const auto r = dalu.enviar_resumen(nuevo);
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.codigo, "RC-20260901-002");
    // The marks carry the new summary's id; nothing in them points to the rejected one.
    for (const QString& d : envio) EXPECT_EQ(marca(d), nuevo + QStringLiteral(" 1 2026-07-27 1"));
    msg().limpiar();
    // State 3 is as final as 2: sending the rejected summary again is refused, although its
    // documents have moved on.
    EXPECT_EQ(dalu.enviar_resumen(id).estado, 3);
    EXPECT_EQ(msg().textos(), QStringList{"Este Resumen no se puede enviar"});
}

// Asks about a ticket kept in a text file, which may hold the bare number or the number inside its
// XML tag. Both must lead to the same query and the same messages.
TEST_F(EnvioResumen, LaConsultaDeUnTicketGuardadoDaLoMismoConOSinEtiquetas) {
    const QString id = registrar(QDate(2026, 9, 1), envio);
    const datos::Dalu dalu(ajustes);
    par->guion_resumen(GuionEnvio::Ticket, GuionEstado::Pendiente);
    // The pending answer leaves a summary at 1 with a real ticket of the peer's, which is what the
    // files are made from.
    const QString ticket = dalu.enviar_resumen(id).ticket;
    ASSERT_FALSE(ticket.isEmpty());
    par->guion_resumen(GuionEnvio::Ticket, GuionEstado::Acepta);
    // Both forms end in a line break, which must not travel as part of the ticket.
    for (const QByteArray& contenido : {ticket.toUtf8() + "\r\n", "<ticket>" + ticket.toUtf8() + "</ticket>\r\n"}) {
        msg().limpiar();
        const QString archivo = programa.filePath(QStringLiteral("ticket.txt"));
        ASSERT_TRUE(einvoice::prueba::escribir(archivo, contenido));
        dalu.consultar_tiket_rc(archivo);
        ASSERT_EQ(msg().cajas().size(), 2u) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(msg().cajas()[0].texto, "StatusCode: 0\nMensaje: Sin mensaje");
        // The receipt is named after the file that was read: ticket.txt gives CDR_ticket.zip.
        EXPECT_EQ(msg().cajas()[1].texto, "CDR guardado en: " + firmados(QStringLiteral("CDR_ticket.zip")));
        EXPECT_TRUE(QFileInfo::exists(firmados(QStringLiteral("RESPUESTA_STATUS.xml"))));
        // The peer's list keeps growing over the two rounds, so the latest request is the one to
        // look at.
        EXPECT_EQ(par->peticiones().back().ticket, ticket);
    }
    // The peer accepted the summary, yet its header still says 1: this query informs the user and
    // saves files without changing the state.
    EXPECT_EQ(cabecera(id).left(1), "1") << "the query records nothing";
}

}  // namespace
