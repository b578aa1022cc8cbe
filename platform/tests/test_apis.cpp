/*
 * Runs the lookup client, and the HTTP client it rests on, against peers started inside the test
 * process on free loopback ports. A test sets the reply a peer will give, makes a lookup, then
 * checks the parsed object, the message boxes recorded by the context and the requests the peer
 * saw. Peers answer on their own thread, so what they share with the test sits behind a mutex. The
 * fixture also captures the Qt log and, as each test ends, searches the log and the boxes for the
 * tokens.
 */
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>
#include <QUrl>

#include "comun.h"
#include "plataforma/apis.h"
#include "plataforma/http.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

using namespace prueba_plataforma;

namespace {

// A local peer standing in for the lookup services; records what it was asked.
class Servicio {
public:
    // Requests are kept as plain strings because httplib's Request does not outlive its handler. A
    // parameter or header that did not arrive is stored as an empty string, which is how tests see
    // that a token was not sent.
    struct Pedido {
        std::string ruta, token, fecha, autorizacion, accept;
    };

    Servicio() {
        // The last group accepts anything, so a malformed number that did go out would be recorded
        // here and fail the test that expects no requests, instead of vanishing in a 404.
        srv_.Get(R"(/api/v1/(dni|ruc)/(.*))", [this](const httplib::Request& q, httplib::Response& r) { atender(q, r); });
        srv_.Get("/v2/sunat/tipo-cambio", [this](const httplib::Request& q, httplib::Response& r) { atender(q, r); });
        // The port is bound before the thread starts, so base() is already right when the
        // constructor returns.
        puerto_ = srv_.bind_to_any_port("127.0.0.1");
        hilo_ = std::thread([this] { srv_.listen_after_bind(); });
        // stop() before the loop runs would be lost and the loop would never end.
        while (!srv_.is_running()) std::this_thread::yield();
    }
    ~Servicio() {
        // The listening loop returns only after stop(), and a std::thread destroyed while still
        // joinable ends the process, so the order is stop, then join.
        srv_.stop();
        hilo_.join();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(puerto_); }
    // The reply serves both routes and stays in force until the next call, so one peer can go
    // through a table of cases.
    void responder(int estado, std::string cuerpo) {
        std::lock_guard<std::mutex> l(m_);
        estado_ = estado;
        cuerpo_ = std::move(cuerpo);
    }
    // Returns a copy made under the lock, so a test can index it without racing the server thread.
    std::vector<Pedido> pedidos() {
        std::lock_guard<std::mutex> l(m_);
        return pedidos_;
    }

private:
    // The request is recorded before the reply leaves, so once the client has its answer the test
    // is sure to find the request in the list. The same lock keeps the status and the body of one
    // responder() call together.
    void atender(const httplib::Request& q, httplib::Response& r) {
        std::lock_guard<std::mutex> l(m_);
        pedidos_.push_back({q.path, q.get_param_value("token"), q.get_param_value("date"),
                            q.get_header_value("Authorization"), q.get_header_value("Accept")});
        r.status = estado_;
        r.set_content(cuerpo_, "application/json");
    }
    httplib::Server srv_;
    int puerto_ = 0;
    std::thread hilo_;
    std::mutex m_;
    int estado_ = 200;
    std::string cuerpo_ = "{}";
    std::vector<Pedido> pedidos_;
};

// A peer that takes the connection and never answers.
class Mudo {
public:
    // The socket listens but accept() is not called. The kernel completes the handshake from the
    // backlog, so a client connects normally and then waits for a reply that does not come. That
    // exercises the limit on the whole request, not the one on connecting.
    Mudo() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 4);
        socklen_t n = sizeof a;
        // The port was left at zero, which asks the system for a free one; getsockname() tells
        // which it chose.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        puerto_ = ntohs(a.sin_port);
    }
    ~Mudo() { close(fd_); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(puerto_); }

private:
    int fd_ = -1;
    int puerto_ = 0;
};

// Everything the program logs while a test runs.
QStringList* registro_actual = nullptr;
// Qt takes a plain function pointer here, so the handler cannot carry the fixture with it and
// reaches the test's list through the global pointer. Outside a fixture test that pointer is null
// and messages are dropped.
void capturar(QtMsgType, const QMessageLogContext&, const QString& m) {
    if (registro_actual) registro_actual->append(m);
}

// Holds characters that must be escaped in a query string. Sent raw, the ampersand would end the
// parameter early and the peer would record only the first part.
const char* kToken = "tok&en secreto/1";

class Apis : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        // The list is set before the handler goes in, and TearDown takes them away in the opposite
        // order. The previo_ used here is this class's own and hides the base member of that name,
        // which holds the previous context.
        registro_actual = &registro;
        previo_ = qInstallMessageHandler(capturar);
    }
    void TearDown() override {
        qInstallMessageHandler(previo_);
        registro_actual = nullptr;
        // Neither token, as given or as it travels in the address, in the log or in a box.
        const QString token = QString::fromUtf8(kToken);
        const QStringList secretos{token, QString::fromLatin1(QUrl::toPercentEncoding(token)),
                                   QStringLiteral("Bearer abc"), QStringLiteral("clave01")};
        // The log covers the whole test, the boxes only those raised since the last limpiar().
        for (const QString& l : registro + msg().textos())
            for (const QString& s : secretos) EXPECT_FALSE(l.contains(s)) << "token shown: " << l.toStdString();
        ConCarpeta::TearDown();
    }
    // One base is given without a final slash and the other with it, so both forms must join into
    // a correct address. The blanks around the token must be trimmed off by the client. The 400 ms
    // total keeps the test with the silent peer short.
    datos::Apis apis(const QString& base) {
        datos::AjustesApis a;
        a.base_identidad = base;
        a.base_tcambio = base + u'/';
        a.token_tcambio = QStringLiteral("Bearer abc");
        a.http.conexion_ms = 2000;
        a.http.total_ms = 400;
        return datos::Apis(a, QStringLiteral("  ") + QString::fromUtf8(kToken) + QStringLiteral(" "));
    }
    QStringList registro;
    QtMessageHandler previo_ = nullptr;
};

TEST_F(Apis, NumerosRechazadosSinPedirNada) {
    Servicio s;
    struct Caso {
        const char* numero;
        bool ruc;
        const char* mensaje;
    };
    // The table also fixes the order of the checks: empty, then width, then digits. "1234567a" and
    // "../../x?" are both eight characters long, so they pass the width check and fail on digits.
    // "20601234567 " is twelve characters looked up as a dni, so width is what it fails on.
    const Caso casos[] = {
        {"", false, "Debe de Pasar un numero de dni"},
        {"1234567", false, "El ancho del dni no es correcto"},
        {"123456789", false, "El ancho del dni no es correcto"},
        {"1234567a", false, "El numero de dni solo debe tener digitos"},
        {"../../x?", false, "El numero de dni solo debe tener digitos"},
        {"", true, "Debe de Pasar un numero de ruc"},
        {"2060123456", true, "El ancho del ruc no es correcto"},
        {"20601234567 ", false, "El ancho del dni no es correcto"},
        {"2060123456%", true, "El numero de ruc solo debe tener digitos"},
    };
    for (const Caso& c : casos) {
        // Boxes pile up in the shared message object, so they are cleared for each case to make
        // the count of one hold.
        msg().limpiar();
        datos::Apis a = apis(s.base());
        auto r = c.ruc ? a.ejecutar_consulta_ruc(QString::fromUtf8(c.numero)) : a.ejecutar_consulta_dni(QString::fromUtf8(c.numero));
        EXPECT_FALSE(r.has_value()) << c.numero;
        ASSERT_EQ(msg().cajas().size(), 1u) << c.numero;
        EXPECT_EQ(msg().cajas()[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_TRUE(msg().cajas()[0].titulo.isEmpty());
        EXPECT_EQ(msg().cajas()[0].botones, zv::Botones::Ok);
    }
    // Checked once after the loop: none of the nine cases may have reached the peer.
    EXPECT_TRUE(s.pedidos().empty());
}

TEST_F(Apis, ConsultaDeDniConNulosYEscapes) {
    Servicio s;
    s.responder(200, R"({"success":true,"dni":"07654321","nombres":"JOS\u00c9 MAR\u00cdA","apellidoPaterno":"NU\u00D1EZ pe\u00f1a",)"
                     R"("apellidoMaterno":null,"codVerifica":3,"lista":[],"direccion":"AV. LIMA 123, CERCADO: ALTURA 5"})");
    datos::Apis a = apis(s.base());
    auto r = a.ejecutar_consulta_dni(QStringLiteral("07654321"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->get(QStringLiteral("success")).texto(), QStringLiteral("TRUE"));
    EXPECT_EQ(r->get(QStringLiteral("DNI")).texto(), QStringLiteral("07654321"));
    EXPECT_EQ(r->get(QStringLiteral("NOMBRES")).texto(), QStringLiteral("JOSÉ MARÍA"));
    EXPECT_EQ(r->get(QStringLiteral("ApellidoPaterno")).texto(), QStringLiteral("NUÑEZ PEÑA"));
    // A null becomes a property with empty text. That differs from a key missing from the reply,
    // such as RAZONSOCIAL below, for which existe() is false.
    EXPECT_TRUE(r->existe(QStringLiteral("APELLIDOMATERNO")));
    EXPECT_EQ(r->get(QStringLiteral("APELLIDOMATERNO")).texto(), QString());
    EXPECT_EQ(r->get(QStringLiteral("CODVERIFICA")).texto(), QStringLiteral("3"));
    EXPECT_EQ(r->get(QStringLiteral("LISTA")).texto(), QString());
    // A comma or a colon inside a value no longer cuts it.
    EXPECT_EQ(r->get(QStringLiteral("DIRECCION")).texto(), QStringLiteral("AV. LIMA 123, CERCADO: ALTURA 5"));
    EXPECT_FALSE(r->existe(QStringLiteral("RAZONSOCIAL")));
    ASSERT_EQ(s.pedidos().size(), 1u);
    EXPECT_EQ(s.pedidos()[0].ruta, "/api/v1/dni/07654321");
    EXPECT_EQ(s.pedidos()[0].token, kToken);  // trimmed, and it arrives whole
    EXPECT_EQ(a.dirdni, s.base() + QStringLiteral("/api/v1/dni/"));
    EXPECT_TRUE(a.odevolver.has_value());
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Apis, ConsultaDeRucConDatosAnidados) {
    Servicio s;
    // razonSocial appears only inside "data" and must still be found by its plain name. estado
    // appears at both levels, so "activo" gives way to the outer "x". The escaped quotes and the
    // comma must not split the value.
    s.responder(200, R"({"success":true,"data":{"razonSocial":"COOPERATIVA \"EL SOL\", LTDA","estado":"activo"},"estado":"x"})");
    datos::Apis a = apis(s.base());
    auto r = a.ejecutar_consulta_ruc(QStringLiteral("20601234567"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->get(QStringLiteral("RAZONSOCIAL")).texto(), QStringLiteral("COOPERATIVA \"EL SOL\", LTDA"));
    EXPECT_EQ(r->get(QStringLiteral("ESTADO")).texto(), QStringLiteral("X"));  // the top level wins
    ASSERT_EQ(s.pedidos().size(), 1u);
    EXPECT_EQ(s.pedidos()[0].ruta, "/api/v1/ruc/20601234567");
}

TEST_F(Apis, TipoDeCambioConSuDireccionYCabeceras) {
    Servicio s;
    // The prices are unquoted numbers. Passed through a double, 3.750 would come back as 3.75, so
    // the test asks for the digits as they were sent.
    s.responder(200, R"({"precioCompra":3.750,"precioVenta":3.756,"moneda":"USD","fecha":"2025-01-15"})");
    datos::Apis a = apis(s.base());
    EXPECT_EQ(a.dirtcambio, s.base() + QStringLiteral("/v2/sunat/tipo-cambio?date="));
    auto r = a.ejecutar_consulta_tcambio(QDate(2025, 1, 15));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->get(QStringLiteral("PRECIOCOMPRA")).texto(), QStringLiteral("3.750"));  // as written
    EXPECT_EQ(r->get(QStringLiteral("precioventa")).texto(), QStringLiteral("3.756"));
    ASSERT_EQ(s.pedidos().size(), 1u);
    const auto p = s.pedidos()[0];
    EXPECT_EQ(p.ruta, "/v2/sunat/tipo-cambio");
    EXPECT_EQ(p.fecha, "2025-01-15");
    EXPECT_EQ(p.autorizacion, "Bearer abc");
    EXPECT_EQ(p.accept, "application/json");
    // The two services have separate tokens: this one gets its own in the Authorization header and
    // must not see the identity token in the address.
    EXPECT_TRUE(p.token.empty());

    // An empty date asks nothing and says nothing.
    EXPECT_FALSE(a.ejecutar_consulta_tcambio(QDate()).has_value());
    EXPECT_FALSE(a.ejecutar_consulta_tcambio(zv::fecha_vacia()).has_value());
    // Still the one request from the valid date above.
    EXPECT_EQ(s.pedidos().size(), 1u);
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Apis, UnServidorQueNoRespondeAgotaElTiempo) {
    Mudo m;
    datos::Apis a = apis(m.base());
    // The connection is accepted at once, so it is the 400 ms total that runs out, not the 2000 ms
    // allowed for connecting. With no earlier success, odevolver stays without a value.
    EXPECT_FALSE(a.ejecutar_consulta_dni(QStringLiteral("07654321")).has_value());
    EXPECT_TRUE(a.ores.tiempo_agotado);
    EXPECT_FALSE(a.odevolver.has_value());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("El servicio de consulta no respondió a tiempo")});
    msg().limpiar();
    // The exchange rate lookup must report the time-out with the same text, so the box is cleared
    // and the wait repeated.
    EXPECT_FALSE(a.ejecutar_consulta_tcambio(QDate(2025, 1, 15)).has_value());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("El servicio de consulta no respondió a tiempo")});
}

TEST_F(Apis, ServicioCaidoOInseguro) {
    QString base;
    {
        // Borrowing the port of a peer that has just closed gives an address that refuses
        // connections, without guessing at a free number.
        Servicio s;
        base = s.base();
    }  // nothing listens there now
    datos::Apis a = apis(base);
    EXPECT_FALSE(a.ejecutar_consulta_dni(QStringLiteral("07654321")).has_value());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No se pudo conectar con el servicio de consulta")});

    // The token is never sent in the clear to another machine.
    msg().limpiar();
    datos::Apis b = apis(QStringLiteral("http://consultas.example"));
    EXPECT_FALSE(b.ejecutar_consulta_ruc(QStringLiteral("20601234567")).has_value());
    // A host name that merely begins like a loopback address. A check on the "127." prefix would
    // let it through, so the whole host has to be judged.
    datos::Apis c = apis(QStringLiteral("http://127.evil.example"));
    EXPECT_FALSE(c.ejecutar_consulta_dni(QStringLiteral("07654321")).has_value());
    // One box for each of the two refused lookups.
    EXPECT_EQ(msg().cajas().size(), 2u);
}

TEST_F(Apis, RespuestasMalFormadas) {
    Servicio s;
    datos::Apis a = apis(s.base());
    s.responder(200, R"({"success":true,"nombres":"ANA"})");
    // A good lookup comes first so that odevolver holds ANA; the loop then shows that failed ones
    // leave it alone.
    ASSERT_TRUE(a.ejecutar_consulta_dni(QStringLiteral("07654321")).has_value());

    struct Caso {
        int estado;
        const char* cuerpo;
        bool mensaje;
    };
    // A 200 whose body is not exactly one JSON object raises a box, and that includes a valid
    // object followed by other text. An empty body or an error status also fails the lookup but
    // raises none, even when the body is valid JSON, as in the 404 case.
    const Caso casos[] = {
        {200, R"({"success":tru)", true},
        {200, R"([{"success":true}])", true},
        {200, R"("texto")", true},
        {200, R"({"a":1} basura)", true},
        {200, "", false},
        {404, R"({"success":false,"message":"no encontrado"})", false},
        {500, "<html>error</html>", false},
    };
    for (const Caso& c : casos) {
        msg().limpiar();
        s.responder(c.estado, c.cuerpo);
        EXPECT_FALSE(a.ejecutar_consulta_dni(QStringLiteral("07654321")).has_value()) << c.cuerpo;
        EXPECT_EQ(msg().cajas().size(), c.mensaje ? 1u : 0u) << c.cuerpo;
        // The earlier lookup's object is not passed off as this one's answer.
        ASSERT_TRUE(a.odevolver.has_value());
        EXPECT_EQ(a.odevolver->get(QStringLiteral("NOMBRES")).texto(), QStringLiteral("ANA"));
    }
}

TEST_F(Apis, ObjetoResultadoYLineaDeComando) {
    datos::Apis a = apis(QStringLiteral("https://consultas.example"));
    EXPECT_FALSE(a.crear_objeto_resultado(QString()));
    EXPECT_FALSE(a.odevolver.has_value());
    // Keys are trimmed and upper-cased, so " con blancos " is read as CON BLANCOS. A list of texts
    // is joined with a comma and a blank, giving "A, B", while a list holding an object yields
    // empty text. false and -12 are kept as text.
    ASSERT_TRUE(a.crear_objeto_resultado(
        QStringLiteral(R"({ " con blancos " : "x", "lista":["a","b"], "objetos":[{"k":1}], "ok":false, "n":-12})")));
    EXPECT_EQ(a.odevolver->get(QStringLiteral("CON BLANCOS")).texto(), QStringLiteral("X"));
    EXPECT_EQ(a.odevolver->get(QStringLiteral("LISTA")).texto(), QStringLiteral("A, B"));
    EXPECT_EQ(a.odevolver->get(QStringLiteral("OBJETOS")).texto(), QString());
    EXPECT_EQ(a.odevolver->get(QStringLiteral("OK")).texto(), QStringLiteral("FALSE"));
    EXPECT_EQ(a.odevolver->get(QStringLiteral("N")).texto(), QStringLiteral("-12"));

    EXPECT_FALSE(a.ejecutar_linea());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No hay comando")});
    msg().limpiar();
    // An empty linea fails with a box, but QUIT returns false in silence.
    a.linea = QStringLiteral("QUIT");
    EXPECT_FALSE(a.ejecutar_linea());
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Apis, LosAjustesSonDeLaInstalacionYElTokenDelParametro) {
    Servicio s;
    ASSERT_TRUE(QDir().mkpath(ruta("Soporte")));
    QFile ini(ruta("Soporte/servicios.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The single arg() call fills both %1 marks. Here it is the identity base that ends in a
    // slash, the reverse of what the fixture's apis() does.
    ini.write(QStringLiteral("[identidad]\nbase=%1/\n[tipo_cambio]\nbase=%1\ntoken=Bearer abc\n[http]\ntotal_ms=5000\n")
                  .arg(s.base())
                  .toUtf8());
    ini.close();
    auto p = std::make_shared<procedimientos::Parametros>(false);
    // Stored scrambled; the lookup sends it in clear.
    p->set(QStringLiteral("api01"), procedimientos::sistema().encriptar(QStringLiteral(" clave01 ")));
    // The parameters must be in the context, and the file on disk, before the default constructor
    // below runs: token and dirruc are checked right after it.
    zv::ctx().oparametros = p;
    datos::Apis a;
    EXPECT_EQ(a.token, QStringLiteral("clave01"));
    EXPECT_EQ(a.dirruc, s.base() + QStringLiteral("/api/v1/ruc/"));
    s.responder(200, R"({"precioCompra":3.7})");
    ASSERT_TRUE(a.ejecutar_consulta_tcambio(QDate(2025, 2, 1)).has_value());
    ASSERT_TRUE(a.ejecutar_consulta_dni(QStringLiteral("07654321")).has_value());
    ASSERT_EQ(s.pedidos().size(), 2u);
    // Each service got its own credential, though one peer plays both.
    EXPECT_EQ(s.pedidos()[0].autorizacion, "Bearer abc");
    EXPECT_EQ(s.pedidos()[1].token, "clave01");
    EXPECT_EQ(datos::AjustesApis::de_instalacion().http.total_ms, 5000);

    // Time-outs that are not positive numbers keep their defaults.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One value is not a number and the other is a number but not positive. Both fall back, to
    // 10000 and 20000, and the earlier 5000 is gone because de_instalacion() reads the file again
    // on this call.
    ini.write("[http]\nconexion_ms=diez\ntotal_ms=0\n");
    ini.close();
    const datos::AjustesApis b = datos::AjustesApis::de_instalacion();
    EXPECT_EQ(b.http.conexion_ms, 10000);
    EXPECT_EQ(b.http.total_ms, 20000);
}

TEST(ClienteHttp, PedidosQueNoSeHacen) {
    http::Cliente c;
    EXPECT_FALSE(c.get(QStringLiteral("file:///etc/passwd")).ok);
    EXPECT_FALSE(c.get(QStringLiteral("ftp://127.0.0.1/x")).ok);
    // Plain http goes no further than this machine.
    struct Caso {
        const char* url;
        bool permitida;
    };
    // The scheme is matched in either case. Plain http passes only for localhost and the loopback
    // addresses, so a private network address counts as another machine. https passes for any
    // named host but still needs one.
    const Caso casos[] = {{"https://api.example/v1", true},      {"HTTPS://api.example", true},
                          {"http://127.0.0.1:8080/x", true},     {"http://localhost/x", true},
                          {"http://[::1]:9/x", true},            {"http://consultas.example/x", false},
                          {"http://127.evil.example/x", false},  {"http://10.0.0.5/x", false},
                          {"https:///sin-host", false},          {"", false}};
    for (const Caso& k : casos) EXPECT_EQ(http::direccion_permitida(QString::fromUtf8(k.url)), k.permitida) << k.url;
    const auto fuera = c.get(QStringLiteral("http://consultas.example/x"));
    EXPECT_FALSE(fuera.ok);
    EXPECT_EQ(fuera.error, QStringLiteral("Dirección no válida"));
    // The line break in the value would start a second header, X-B, in the request. The expected
    // error is about the header, not the connection, so it must be caught before anything is sent.
    const auto r = c.get(QStringLiteral("http://127.0.0.1:9/"), {{QStringLiteral("X-A"), QStringLiteral("1\r\nX-B: 2")}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Cabecera no válida"));
}

TEST(ClienteHttp, RespuestaDemasiadoGrande) {
    httplib::Server srv;
    srv.Get("/grande", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(100000, 'x'), "text/plain"); });
    srv.Post("/eco", [](const httplib::Request& q, httplib::Response& r) { r.set_content(q.body, q.get_header_value("Content-Type")); });
    const int puerto = srv.bind_to_any_port("127.0.0.1");
    std::thread hilo([&] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::yield();
    http::Opciones o;
    // The reply is a hundred times this limit. The body must come back empty, so a caller cannot
    // mistake a cut-off reply for a whole one.
    o.max_bytes = 1000;
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(puerto);
    const auto r = http::Cliente(o).get(base + QStringLiteral("/grande"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cuerpo.isEmpty());
    // A client with default options; the peer returns the body it received, so equality shows the
    // post arrived unchanged.
    const auto e = http::Cliente().post(base + QStringLiteral("/eco"), "<a/>", QStringLiteral("text/xml"));
    EXPECT_TRUE(e.exito());
    EXPECT_EQ(e.cuerpo, QByteArray("<a/>"));
    srv.stop();
    hilo.join();
}

// Certificates are verified: a peer whose certificate nobody vouches for is refused, and the
// same peer is accepted once its certificate is the trusted authority.
TEST_F(Apis, ElCertificadoDelServidorSeVerifica) {
    REQUIERE_PROGRAMA(hay_programa(QStringLiteral("openssl")), "openssl");
    const QString cert = ruta("servidor.pem"), clave = ruta("servidor.key");
    // The certificate names both the loopback address and localhost. The redirect below moves from
    // one to the other, and without both names the second lookup would fail on the certificate
    // before showing anything about the token.
    ASSERT_TRUE(ejecutar(QStringLiteral("openssl"),
                         {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", clave, "-out", cert, "-days", "2",
                          "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"})
                    .has_value());
    httplib::SSLServer srv(cert.toLocal8Bit().constData(), clave.toLocal8Bit().constData());
    ASSERT_TRUE(srv.is_valid());
    std::mutex m;
    std::vector<std::string> autorizaciones;
    srv.Get("/v2/sunat/tipo-cambio", [&](const httplib::Request& q, httplib::Response& r) {
        std::lock_guard<std::mutex> l(m);
        autorizaciones.push_back(q.get_header_value("Authorization"));
        r.set_content(R"({"precioVenta":"3.80"})", "application/json");
    });
    // Declared ahead of the handler that captures it by reference. Its value is set by the bind
    // further down and read only when a request arrives.
    int puerto = 0;
    // The same service under another host name, reached by a redirect.
    srv.Get("/salto/v2/sunat/tipo-cambio", [&](const httplib::Request& q, httplib::Response& r) {
        r.set_redirect("https://localhost:" + std::to_string(puerto) + "/v2/sunat/tipo-cambio?date=" +
                       q.get_param_value("date"));
    });
    puerto = srv.bind_to_any_port("127.0.0.1");
    std::thread hilo([&] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::yield();
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(puerto);

    // No authority file is given here, so the self-signed certificate is refused during the
    // handshake and the handler records nothing.
    const auto r = http::Cliente().get(base + QStringLiteral("/v2/sunat/tipo-cambio?date=2025-01-15"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());

    datos::AjustesApis a;
    a.base_tcambio = base;
    a.token_tcambio = QStringLiteral("Bearer abc");
    // A self-signed certificate is its own issuer, so naming it as the authority is enough for the
    // same peer to be accepted.
    a.http.archivo_ca = cert;
    datos::Apis apis(a, QString());
    auto res = apis.ejecutar_consulta_tcambio(QDate(2025, 1, 15));
    ASSERT_TRUE(res.has_value()) << apis.ores.error.toStdString();
    EXPECT_EQ(res->get(QStringLiteral("PRECIOVENTA")).texto(), QStringLiteral("3.80"));

    // A redirect to another host gets the answer but not the token.
    a.base_tcambio = base + QStringLiteral("/salto");
    datos::Apis saltando(a, QString());
    res = saltando.ejecutar_consulta_tcambio(QDate(2025, 1, 15));
    ASSERT_TRUE(res.has_value()) << saltando.ores.error.toStdString();
    EXPECT_EQ(res->get(QStringLiteral("PRECIOVENTA")).texto(), QStringLiteral("3.80"));
    {
        std::lock_guard<std::mutex> l(m);
        // The first entry comes from the direct lookup and the second from the redirected one. The
        // redirecting route does not record what it received.
        EXPECT_EQ(autorizaciones, (std::vector<std::string>{"Bearer abc", ""}));
    }
    srv.stop();
    hilo.join();
}

}  // namespace
