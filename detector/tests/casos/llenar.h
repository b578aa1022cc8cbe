// Fills a simulated machine with the shared system cases, the way ci/prueba
// fills the wine prefix.
#pragma once

#include <cstdlib>

#include "casos/casos_sistema.h"
#include "simulado/maquina.h"

namespace tessaly::casos {

// Turns the shared case tables into registry values and files of a simulated machine.
// LlenarRegistro walks kValores, picks root and view, and has TipoReg and DatosReg translate the
// textual type and data into a type code and little-endian bytes; LlenarArchivos puts the entries
// of kArchivos below a base folder. A type name outside the known ones gives empty data from
// DatosReg but kRegQword from TipoReg.
inline std::vector<uint8_t> DatosReg(wview tipo, wview datos) {
  std::vector<uint8_t> out;
  auto unidad = [&](wchar c) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  };
  auto numero = [&](wview d) {
    std::string s = Narrow(d);
    // Base 0 lets a case write 16 or 0x10 for the same number.
    return std::strtoull(s.c_str(), nullptr, 0);
  };
  if (tipo == TW("REG_SZ") || tipo == TW("REG_EXPAND_SZ")) {
    for (wchar c : datos) unidad(c);
    unidad(0);
  } else if (tipo == TW("REG_MULTI_SZ")) {
    // The two characters \0 in the text become one NUL unit; the two units after the loop end the
    // last string and the list.
    for (size_t i = 0; i < datos.size(); ++i) {
      if (datos[i] == '\\' && i + 1 < datos.size() && datos[i + 1] == '0') {
        unidad(0);
        ++i;
      } else {
        unidad(datos[i]);
      }
    }
    unidad(0);
    unidad(0);
  } else if (tipo == TW("REG_DWORD") || tipo == TW("REG_QWORD")) {
    uint64_t v = numero(datos);
    for (int i = 0; i < (tipo == TW("REG_DWORD") ? 4 : 8); ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  } else if (tipo == TW("REG_BINARY")) {
    std::string s = Narrow(datos);
    // "0AFF" gives the bytes 0A FF.
    for (size_t i = 0; i + 1 < s.size(); i += 2)
      out.push_back(static_cast<uint8_t>(std::strtoul(s.substr(i, 2).c_str(), nullptr, 16)));
  }
  return out;
}

inline uint32_t TipoReg(wview t) {
  if (t == TW("REG_SZ")) return kRegSz;
  if (t == TW("REG_EXPAND_SZ")) return kRegExpandSz;
  if (t == TW("REG_DWORD")) return kRegDword;
  if (t == TW("REG_BINARY")) return kRegBinary;
  if (t == TW("REG_MULTI_SZ")) return kRegMultiSz;
  return kRegQword;
}

inline void LlenarRegistro(MaquinaSimulada& m) {
  for (const ValorRegistro& v : kValores) {
    uint32_t raiz = wview(v.raiz) == TW("HKCU") ? kHkeyCurrentUser : kHkeyLocalMachine;
    // A vista other than 32 or 64 puts the value in both views.
    Vista vista = v.vista == 32 ? Vista::v32 : v.vista == 64 ? Vista::v64 : Vista::ambas;
    m.PonerValor(raiz, v.clave, v.nombre, TipoReg(v.tipo), DatosReg(v.tipo, v.datos), vista);
  }
}

inline void LlenarArchivos(MaquinaSimulada& m, wview base) {
  for (const Archivo& a : kArchivos)
    m.PonerArchivo(wstr(base) + TW("\\") + a.ruta, a.contenido, MaquinaSimulada::DesdeUnix(a.tiempo));
}

}  // namespace tessaly::casos
