// api01 stored scrambled through the one-value write reaches the identity lookup's peer in clear.
#include <httplib.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <mutex>
#include <thread>

#include "admin_prueba.h"
#include "plataforma/apis.h"
#include "zentavo/parametros.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"

namespace {

class Api01 : public admin::prueba::BaseAdmin {};

// A local HTTP server plays the identity service and records the token it receives, which must
// contain the clear text although the database holds it scrambled.
TEST_F(Api01, ElTokenCifradoLlegaEnClaro) {
    httplib::Server srv;
    std::mutex m;
    std::string token;
    // Runs on the server's thread, hence the mutex. The token is taken from the query if present,
    // otherwise from the Authorization header.
    srv.Get(R"(/api/v1/dni/(.*))", [&](const httplib::Request& q, httplib::Response& r) {
        std::lock_guard<std::mutex> l(m);
        token = q.has_param("token") ? q.get_param_value("token") : q.get_header_value("Authorization");
        r.set_content(R"({"nombres":"ANA","apellidoPaterno":"PEREZ","apellidoMaterno":"ROJAS"})", "application/json");
    });
    // Binding comes before the thread starts, so the port is already known for the ini file.
    const int puerto = srv.bind_to_any_port("127.0.0.1");
    std::thread hilo([&] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::yield();

    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Soporte"));
    QFile ini(dir.filePath("Soporte/servicios.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[identidad]\nbase=http://127.0.0.1:%1\n").arg(puerto).toUtf8());
    ini.close();
    zv::ctx().carpeta_programa = dir.path();

    const QString claro = QStringLiteral("tk-Identidad_2026");
    ASSERT_GT(datos::Seguridad().actualizar_valor_parametro(
                  QStringLiteral("API01"), zv::Valor(procedimientos::sistema().encriptar(claro))),
              0);
    EXPECT_NE(leer("SELECT valor_parametro FROM prg_parametros WHERE id_parametro = 'API01'").texto(), claro);
    // Built after the write, so that the object can pick up the new value.
    auto p = std::make_shared<procedimientos::Parametros>();
    zv::ctx().oparametros = p;
    datos::Apis a;
    const auto r = a.ejecutar_consulta_dni(QStringLiteral("07654321"));
    // Stopping makes listen_after_bind return, which lets the join finish.
    srv.stop();
    hilo.join();
    EXPECT_TRUE(r.has_value());
    std::lock_guard<std::mutex> l(m);
    // A search and not an equality, as a header may put a scheme before the token.
    EXPECT_NE(token.find(claro.toStdString()), std::string::npos) << token;
}

}  // namespace
