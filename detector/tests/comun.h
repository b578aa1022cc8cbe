// Shared by the native tests: a simulated Windows 10 machine installed as the
// library's system for the life of each test, and text helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/texto.h"
#include "simulado/maquina.h"

namespace tessaly::prueba {

inline std::string U8(wview t) { return Narrow(t); }
inline wstr W(std::string_view s) { return Widen(s); }

class ConMaquina : public ::testing::Test {
 protected:
  ConMaquina() {
    maquina.version = MaquinaSimulada::Windows10();
    instalada = std::make_unique<SistemaDePrueba>(maquina);
  }
  MaquinaSimulada maquina;
  std::unique_ptr<SistemaDePrueba> instalada;
};

}  // namespace tessaly::prueba
