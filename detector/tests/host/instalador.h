// Installs a product of the database onto a simulated machine: the registry
// keys and values, folders and files and services its definition names, the
// way its installer would leave them. Shared by the host tests and the
// benchmarks.
#pragma once

#include <cstdint>

#include "basedatos/base_productos.h"
#include "reglas/producto.h"
#include "simulado/maquina.h"

namespace tessaly::instalador {

// Which traces to leave.
constexpr unsigned kRegistro = 1, kArchivos = 2, kServicios = 4, kTodo = 7;

inline const wchar* const kProgramas = TW("C:\\Program Files");

// Root folders that %PROGRAM%, %COMMON%, %APPDATA% and %SYSTEM32% name.
inline void PrepararRaices(MaquinaSimulada& m) {
  const wview cv = TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
  m.PonerTexto(kHkeyLocalMachine, cv, TW("ProgramFilesDir"), kProgramas, Vista::v64);
  m.PonerTexto(kHkeyLocalMachine, cv, TW("ProgramFilesDir"), TW("C:\\Program Files (x86)"), Vista::v32);
  m.PonerTexto(kHkeyLocalMachine, cv, TW("CommonFilesDir"), TW("C:\\Program Files\\Common Files"),
               Vista::ambas);
  m.PonerTexto(kHkeyLocalMachine, TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
               TW("Common AppData"), TW("C:\\ProgramData"), Vista::ambas);
  m.PonerTexto(kHkeyLocalMachine, TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer"),
               TW("InstallerLocation"), TW("C:\\Windows\\System32"), Vista::ambas);
}

// A %NAME% of a key (the subkey an embedded rule found) becomes "X".
inline wstr SinVariables(wview texto) {
  wstr out;
  for (size_t i = 0; i < texto.size(); ++i) {
    size_t fin = texto[i] == '%' ? texto.find('%', i + 1) : wview::npos;
    if (fin == wview::npos) {
      out.push_back(texto[i]);
    } else {
      out.push_back('X');
      i = fin;
    }
  }
  return out;
}

// A folder path with its templates resolved; false for one read from the registry.
inline bool Carpeta(wview plantilla, wstr& out) {
  struct {
    const wchar* nombre;
    const wchar* raiz;
  } const raices[] = {{TW("%PROGRAM%"), kProgramas},
                      {TW("%COMMON%"), TW("C:\\Program Files\\Common Files")},
                      {TW("%APPDATA%"), TW("C:\\ProgramData")},
                      {TW("%SYSTEM32%"), TW("C:\\Windows\\System32")}};
  out = plantilla;
  for (const auto& r : raices) {
    wview n = r.nombre;
    if (size_t a = out.find(n); a != wstr::npos) out.replace(a, n.size(), r.raiz);
  }
  if (out.find('%') != wstr::npos) return false;
  for (auto& c : out)
    if (c == '*') c = '1';
  return true;
}

inline void InstalarCarpeta(MaquinaSimulada& m, const Dir& d, wstr carpeta) {
  // A folder wildcard ("...\Engine\*") stands for what is in the folder
  // before it: one program there.
  if (carpeta.size() > 2 && carpeta.compare(carpeta.size() - 2, 2, TW("\\1")) == 0) {
    carpeta.resize(carpeta.size() - 2);
    m.PonerArchivo(carpeta + TW("\\programa.exe"), "MZ", MaquinaSimulada::DesdeUnix(1650000000));
  }
  m.PonerCarpeta(carpeta, MaquinaSimulada::DesdeUnix(1600000000));
  for (const auto& hijo : d.children) {
    if (!hijo->defined) continue;
    wstr nombre;
    if (!Carpeta(hijo->name, nombre)) continue;
    if (const auto* sub = dynamic_cast<const Dir*>(hijo.get())) {
      InstalarCarpeta(m, *sub, carpeta + TW("\\") + nombre);
    } else {
      m.PonerArchivo(carpeta + TW("\\") + nombre, "MZ", MaquinaSimulada::DesdeUnix(1650000000));
    }
  }
}

inline void Instalar(MaquinaSimulada& m, const CProduct& p, unsigned partes = kTodo) {
  // The folder that the product's BASE registry value names.
  wstr base;
  for (const auto& d : p.dirs)
    if (d->defined && d->base && Carpeta(d->name, base)) break;

  if (partes & kArchivos) {
    for (const auto& d : p.dirs) {
      wstr carpeta;
      if (!d->defined) continue;
      if (d->base && !base.empty()) carpeta = base;
      else if (!Carpeta(d->name, carpeta)) continue;
      InstalarCarpeta(m, *d, carpeta);
    }
  }
  if (partes & kRegistro) {
    for (const auto& r : p.regs) {
      if (!r->defined || r->root == 0) continue;
      const wstr clave = SinVariables(r->key);
      switch (r->kind) {
        case RegRule::kService:
        case RegRule::kApp:
        case RegRule::kLocal:
          m.PonerClave(r->root, clave, Vista::ambas);
          break;
        case RegRule::kBase:
          m.PonerTexto(r->root, clave, r->property, base, Vista::ambas);
          break;
        case RegRule::kVersion:
        case RegRule::kEmbedded:
          if (r->nextKey) m.PonerClave(r->root, clave + TW("\\X"), Vista::ambas);
          else m.PonerTexto(r->root, clave, r->property, TW("1.0"), Vista::ambas);
          break;
        case RegRule::kCheck: {
          wstr nombre = r->property.substr(0, r->property.find('['));
          m.PonerTexto(r->root, clave, nombre, r->second, Vista::ambas);
          break;
        }
        case RegRule::kUninstall:
          m.PonerTexto(r->root, clave, r->property, TW("uninstall.exe"), Vista::ambas);
          break;
        default:
          break;
      }
    }
  }
  if (partes & kServicios) {
    for (const auto& s : p.services)
      if (s->defined && !s->name.empty()) m.PonerServicio(s->name, kServiceRunning);
  }
}

// The embedded database with every vendor, as the machine sees it.
inline ProductDatabase TodaLaBase() {
  ProductDatabase db;
  db.filterMode = 0xFFFF;
  LoadEmbeddedDatabase(db);
  return db;
}

inline const CProduct* Buscar(const ProductDatabase& db, unsigned vendorId, unsigned productId) {
  for (const auto& v : db.vendors)
    if (v->vendorId == vendorId)
      for (const auto& p : v->products)
        if (p->id == productId) return p.get();
  return nullptr;
}

}  // namespace tessaly::instalador
