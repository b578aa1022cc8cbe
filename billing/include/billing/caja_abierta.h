#pragma once
// Cash enters a fund only inside an open session of the logged-in user on that fund (the server
// refuses anything else too): the money dialogs ask before they hand the fund back, so a cashier
// without one is told before anything is written.
#include <QString>

namespace billing {

inline constexpr const char* kSinCajaAbierta = "El fondo de operaciones no tiene una caja aperturada por el usuario";

// True when the logged-in user has an open session on `id_fondo`; otherwise says so (or the
// gateway has said why the question failed) and gives false.
bool caja_abierta_para_cobrar(const QString& id_fondo);

}  // namespace billing
