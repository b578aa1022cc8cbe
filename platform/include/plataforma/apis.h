#pragma once
// Outside lookups (`Datos.Apis`): a person's names by DNI and a taxpayer's business name by RUC
// from the identity-document service, and the day's exchange rate. One synchronous GET each; the
// JSON answer becomes a record object with one text property per key, in capitals.
//
// The service addresses, the exchange-rate token and the time-outs are installation settings
// (Soporte/servicios.ini, see AjustesApis); the identity service's token is system parameter api01, stored scrambled.
#include <QDate>
#include <QString>
#include <optional>

#include "plataforma/http.h"
#include "zentavo/datos.h"
#include "zentavo/registro.h"

namespace datos {

struct AjustesApis {
    QString base_identidad;  // identity-document service, e.g. "https://servicio.example"
    QString base_tcambio;    // exchange-rate service
    QString token_tcambio;   // travels only in the Authorization header
    QString base_facturador;  // e-invoicing web service of the developer check test_api
    http::Opciones http;

    // Soporte/servicios.ini of the program's folder:
    //   [identidad] base=...    [tipo_cambio] base=... token=...    [facturador] base=...
    //   [http] conexion_ms=10000 total_ms=20000 archivo_ca=...
    // and the environment, which wins: ZENTAVO_API_IDENTIDAD, ZENTAVO_API_TCAMBIO,
    // ZENTAVO_API_TCAMBIO_TOKEN, ZENTAVO_API_FACTURADOR.
    static AjustesApis de_instalacion();
};

class Apis : public aaadatosaaa {
public:
    Apis();  // installation settings, token from parameter api01
    Apis(const AjustesApis& ajustes, const QString& token_identidad);

    QString token;       // identity service token (trimmed)
    QString dirdni;      // base + "/api/v1/dni/"
    QString dirruc;      // base + "/api/v1/ruc/"
    QString dirtcambio;  // base + "/v2/sunat/tipo-cambio?date="
    http::Respuesta ores;                 // the last request's answer
    std::optional<zv::Registro> odevolver;  // the last result object
    QString linea;

    // The result object, or nullopt (after the message for a refused number or a failed request).
    std::optional<zv::Registro> ejecutar_consulta_dni(const QString& dni);
    std::optional<zv::Registro> ejecutar_consulta_ruc(const QString& ruc);
    std::optional<zv::Registro> ejecutar_consulta_tcambio(const QDate& fecha);
    // Flattens a JSON object into odevolver; false (odevolver untouched) for an empty text or
    // anything that is not a JSON object.
    bool crear_objeto_resultado(const QString& texto);
    // Running program text is not offered; with an empty `linea` shows "No hay comando".
    bool ejecutar_linea();

private:
    std::optional<zv::Registro> consulta_documento(const QString& numero, int ancho, const QString& tipo,
                                                   const QString& prefijo);
    std::optional<zv::Registro> pedir(const QString& url, const http::Cabeceras& cabeceras);
    AjustesApis ajustes_;
};

}  // namespace datos
