#pragma once
// Core-internal services of the gateway: literal statements that show no message (their callers
// show their own), and the driver's text of the last failure, for tests and developers.
#include <QString>
#include <optional>
#include <vector>

#include "zentavo/conexion.h"
#include "zentavo/cursor.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/valor.h"

namespace gestor_bd::interno {

std::optional<zv::Cursor> consultar_silencioso(conexion::MySql& cn, const QString& sql,
                                               const std::vector<zv::Valor>& valores,
                                               const QString& nombre_cursor = QString(), QString* error = nullptr);
// Rows changed (matched), or -1.
long long ejecutar_silencioso(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores,
                              QString* error = nullptr);
// The driver's diagnostics of this thread's last procedure call ("" after a success).
QString& ultimo_error();
// What ultimo_fallo() gives (this thread's).
Fallo& fallo();
// Forgets the parameter types and procedure bodies learnt from the server (after procedures were
// redefined).
void olvidar_tipos_parametros();

}  // namespace gestor_bd::interno
