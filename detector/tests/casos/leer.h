// How both test programs read a registry case and split an expected list.
#pragma once

#include <set>
#include <string>

#include "casos/casos_sistema.h"
#include "sistema/registro.h"

namespace tessaly::casos {

inline bool LeerCaso(const CasoRegistro& c, wstr& texto) {
  switch (c.lectura) {
    case Lectura::valor: return RegistryValueText(c.modoVista, kHkeyLocalMachine, c.clave, c.nombre, texto);
    case Lectura::cualquierVista: return RegistryValueTextAnyView(kHkeyLocalMachine, c.clave, c.nombre, texto);
    case Lectura::enRuta: return RegistryValueAtPath(c.clave, c.nombre, texto);
    case Lectura::existe: return RegistryKeyExists(kHkeyLocalMachine, c.clave);
    case Lectura::primeraSubclave: return RegistryFirstSubkey(kHkeyLocalMachine, c.clave, texto);
  }
  return false;
}

// "a|b" as a set of UTF-8 names; "" is the empty set.
inline std::set<std::string> Conjunto(wview lista) {
  std::set<std::string> s;
  size_t i = 0;
  while (!lista.empty() && i <= lista.size()) {
    size_t j = lista.find(wchar('|'), i);
    if (j == wview::npos) j = lista.size();
    s.insert(Narrow(lista.substr(i, j - i)));
    i = j + 1;
  }
  return s;
}

}  // namespace tessaly::casos
