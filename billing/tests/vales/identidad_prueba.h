/*
 * Answers name lookups over HTTP from a background thread, so screen tests need no outside
 * service. The constructor sets the two routes, takes a free port and returns once the server is
 * running; ajustes() then points a client at that port. The object must outlive the screens that
 * use it.
 */
#pragma once
// A local identity service: DNI 41414141 is "QUISPE MAMANI, ROSA", RUC 20424242421 is
// "COMERCIAL ANDINA SAC", any other number has no name.
#include <httplib.h>

#include <QString>
#include <optional>
#include <thread>

#include "plataforma/apis.h"

namespace billing::prueba {

class Identidad {
public:
    Identidad() {
        srv_.Get(R"(/api/v1/dni/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
            // The names carry stray spaces on purpose: the caller has to trim and join them.
            r.set_content(q.matches[1] == "41414141"
                              ? R"({"success":true,"nombres":"ROSA ","apellidoPaterno":"QUISPE","apellidoMaterno":" MAMANI"})"
                              : R"({"success":false})",
                          "application/json");
        });
        srv_.Get(R"(/api/v1/ruc/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.matches[1] == "20424242421" ? R"({"success":true,"razonSocial":" COMERCIAL ANDINA SAC "})"
                                                        : R"({"success":false})",
                          "application/json");
        });
        puerto_ = srv_.bind_to_any_port("127.0.0.1");
        hilo_ = std::thread([this] { srv_.listen_after_bind(); });
        while (!srv_.is_running()) std::this_thread::yield();
    }
    ~Identidad() {
        // Stopping comes first, because it ends the listening loop that join() waits for.
        srv_.stop();
        hilo_.join();
    }
    datos::AjustesApis ajustes() const {
        datos::AjustesApis a;
        a.base_identidad = QStringLiteral("http://127.0.0.1:%1").arg(puerto_);
        a.http.total_ms = 2000;
        return a;
    }

private:
    httplib::Server srv_;
    int puerto_ = 0;
    std::thread hilo_;
};

}  // namespace billing::prueba
