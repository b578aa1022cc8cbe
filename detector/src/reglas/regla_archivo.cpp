/*
 * Finds the folders and files a product rule names and records their times. LoadDir builds a tree
 * in which a Dir is itself a File, and CheckDir walks it from the top, expanding templates and
 * wildcards and handing each child the full path of its parent. Checking changes the tree: names
 * are replaced by what they resolved to and wildcard matches become new children. Tally and Dump
 * then read the state that the last check left. The root folders behind the templates are cached
 * for the whole process under one mutex until ForgetRootFolders clears them.
 */
#include "reglas/regla_archivo.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "base/os.h"
#include "reglas/regla_registro.h"
#include "sistema/archivos.h"
#include "sistema/registro.h"
#include "sistema/system_api.h"

namespace tessaly {

namespace {

constexpr uint32_t kCapacidad = 512;
// Templates resolved in one path at most; a registry value that names a
// template again cannot make the expansion go on for ever.
constexpr int kMaxPlantillas = 16;

const wchar kCurrentVersion[] = TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");

// cerrojo guards the five strings. An empty string means that the folder has not been read yet or
// could not be read.
struct Raices {
  std::mutex cerrojo;
  wstr program64, program32, common, appData, system32;
};
Raices& LasRaices() {
  static Raices r;
  return r;
}

// A failed read leaves the string empty, so the next call tries again. `leer` runs with the lock
// held and must not call another root function, because std::mutex cannot be locked twice by one
// thread. The caller gets a copy made while the lock is still held.
template <typename Lectura>
wstr Raiz(wstr Raices::*campo, Lectura leer) {
  Raices& r = LasRaices();
  std::lock_guard<std::mutex> guarda(r.cerrojo);
  wstr& valor = r.*campo;
  if (valor.empty()) {
    wstr leido;
    if (leer(leido)) valor = std::move(leido);
  }
  return valor;
}

// The search handle only proves that the path exists and has to be closed with FindClose.
bool Existe(wview path) {
  int64_t t = 0;
  Handle h = FindExisting(path, t);
  if (h == kInvalidHandle) return false;
  Sistema().FindClose(h);
  return true;
}

// The folder a path names up to a wildcard component.
wview HastaComodin(wview path) {
  size_t estrella = path.find('*');
  if (estrella == wview::npos) return path;
  // Drops the star and the one character before it, taken as the separator: "C:\Foo\*\bar" has its
  // star at index 7 and gives the first 6 characters, "C:\Foo". A leading star gives an empty
  // path.
  return path.substr(0, estrella > 0 ? estrella - 1 : 0);
}

bool EsSi(const std::optional<wstr>& v) { return v && TextEquals(*v, TW("yes")); }

void EscribirLinea(const wstr& linea) {
  std::string s = Narrow(linea);
  s.push_back('\n');
  std::fputs(s.c_str(), stdout);
}

}  // namespace

wstr ProgramRoot64() {
  // Same key and value name as in ProgramRoot32; only the registry view differs, since 64-bit
  // Windows keeps a separate value for 32-bit programs.
  return Raiz(&Raices::program64, [](wstr& v) {
    return RegistryValueText(kView64, kHkeyLocalMachine, kCurrentVersion, TW("ProgramFilesDir"), v);
  });
}
wstr ProgramRoot32() {
  return Raiz(&Raices::program32, [](wstr& v) {
    return RegistryValueText(kView32, kHkeyLocalMachine, kCurrentVersion, TW("ProgramFilesDir"), v);
  });
}
wstr CommonRoot() {
  return Raiz(&Raices::common, [](wstr& v) {
    return RegistryValueTextAnyView(kHkeyLocalMachine, kCurrentVersion, TW("CommonFilesDir"), v);
  });
}
wstr AppDataRoot() {
  return Raiz(&Raices::appData, [](wstr& v) {
    return RegistryValueTextAnyView(
        kHkeyLocalMachine, TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
        TW("Common AppData"), v);
  });
}
wstr System32Root() {
  return Raiz(&Raices::system32, [](wstr& v) {
    return RegistryValueText(kView32, kHkeyLocalMachine,
                             TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer"),
                             TW("InstallerLocation"), v);
  });
}

void ForgetRootFolders() {
  Raices& r = LasRaices();
  std::lock_guard<std::mutex> guarda(r.cerrojo);
  r.program64.clear();
  r.program32.clear();
  r.common.clear();
  r.appData.clear();
  r.system32.clear();
}

// ---- File -----------------------------------------------------------------

int File::Load(_XML_DOCUMENT* doc, _XML_NODE* element, int platformWidth) {
  // A rule filtered out for this system returns 1 with `defined` not set, and LoadDir then
  // discards it.
  if (FiltradaPorSistema(doc, element, kCapacidad, platformWidth)) return 1;
  defined = true;
  if (auto n = LeerAtributo(doc, element, TW("NAME"), kCapacidad)) name = std::move(*n);
  if (EsSi(LeerAtributo(doc, element, TW("LASTTIME"), kCapacidad))) lastTime = true;
  return 0;
}

// Needs a '*' in name. Only the first star is a wildcard; a second one stays in the suffix and is
// matched literally. The first match replaces the pattern, so a later Check looks for that one
// file without listing again. When nothing matches, the pattern stays and is tried again next
// time.
void File::ExpandFileWildcard(wview folder, Dir* owner) {
  size_t estrella = name.find('*');
  wstr prefijo = name.substr(0, estrella), sufijo = name.substr(estrella + 1);
  std::vector<wstr> entradas;
  if (!ListFiles(folder, entradas)) return;
  bool primera = true;
  for (const wstr& e : entradas) {
    // The length test stops prefix and suffix from sharing characters: "ab*ba" must not match
    // "aba", which has 3 characters where 4 are needed. It also keeps the subtraction for the
    // suffix position from wrapping below zero.
    if (e.size() < prefijo.size() + sufijo.size() || e.compare(0, prefijo.size(), prefijo) != 0 ||
        e.compare(e.size() - sufijo.size(), sufijo.size(), sufijo) != 0)
      continue;
    if (primera) {
      name = e;
      primera = false;
    } else if (owner) {
      auto extra = std::make_unique<File>();
      extra->name = e;
      extra->lastTime = lastTime;
      // May reallocate the owner's vector while this object is being checked. That is harmless to
      // `this`, as the vector moves only the pointers. CheckDir reaches the new entry later in its
      // loop.
      owner->children.push_back(std::move(extra));
    }
  }
}

bool File::Check(wview folder, Dir* owner) {
  found = false;
  if (name.find('*') != wstr::npos) ExpandFileWildcard(folder, owner);
  // From the directory entry, not by opening it: a product holds its own files open for writing.
  int64_t t = 0;
  // Joined without a separator, so `folder` must already end in a backslash, which CheckDir sees
  // to.
  if (FileEntryTime(wstr(folder) + name, t)) {
    time = t;
    found = true;
  }
  return found;
}

// The update time is the latest among entries marked LASTTIME, the install time the earliest among
// all, with 0 meaning none yet. Times 300, 100 and 200 with only the last two marked give update
// 200 and install 100, starting from 0.
void File::FoldTime(int64_t& updateTime, int64_t& installTime) const {
  if (lastTime && time > updateTime) updateTime = time;
  if (installTime == 0 || time < installTime) installTime = time;
}

void File::Tally(uint32_t& filesCounted, uint32_t& filesFound, uint32_t&, uint32_t&,
                 int64_t& updateTime, int64_t& installTime) {
  ++filesCounted;
  if (!found) return;
  ++filesFound;
  FoldTime(updateTime, installTime);
}

void File::Dump() {
  wstr linea = TW("file: ") + name;
  if (found) linea += TW(" found");
  std::tm t{};
  if (Sistema().GmTime(time, t)) {
    // Appended piece by piece: g++ 12 at -O3 misreads a chain of + here as
    // an overlapping copy (-Wrestrict).
    auto campo = [&](const wchar* antes, int x) {
      linea += antes;
      linea += Decimal(static_cast<uint64_t>(x));
    };
    campo(TW(" "), t.tm_mday);
    campo(TW("."), t.tm_mon + 1);
    campo(TW("."), t.tm_year + 1900);
    campo(TW(" "), t.tm_hour);
    campo(TW(":"), t.tm_min);
    campo(TW(":"), t.tm_sec);
  }
  EscribirLinea(linea);
}

// ---- Dir ------------------------------------------------------------------

int Dir::LoadDir(_XML_DOCUMENT* doc, _XML_NODE* element, int platformWidth) {
  if (FiltradaPorSistema(doc, element, kCapacidad, platformWidth)) return 1;
  defined = true;
  if (auto v = LeerAtributo(doc, element, TW("PATH"), kCapacidad)) name = std::move(*v);
  if (EsSi(LeerAtributo(doc, element, TW("BASE"), kCapacidad))) base = true;
  if (EsSi(LeerAtributo(doc, element, TW("LASTTIME"), kCapacidad))) lastTime = true;
  if (auto v = LeerAtributo(doc, element, TW("KEY"), kCapacidad)) key = std::move(*v);
  if (auto v = LeerAtributo(doc, element, TW("PROPERTY"), kCapacidad)) property = std::move(*v);

  uintptr_t cursor = 0;
  while (_XML_NODE* hijo = XmlNextChildElement(element, cursor)) {
    if (NombreEs(hijo, TW("FILE"))) {
      auto f = std::make_unique<File>();
      if (f->Load(doc, hijo, platformWidth) == 0) children.push_back(std::move(f));
    } else if (NombreEs(hijo, TW("FILES"))) {
      auto d = std::make_unique<Dir>();
      int r = d->LoadDir(doc, hijo, platformWidth);
      if (r == -1) return -1;
      if (r == 0) {
        // Counts the progress steps below the direct children, so that a missing folder can report
        // them in one go. Two files and a nested folder with three files give 3 children and 3
        // nested steps; with the folder's own step that makes 7, the same as walking them.
        nestedSteps += static_cast<uint32_t>(d->children.size()) + d->nestedSteps;
        children.push_back(std::move(d));
      }
    }
  }
  return 0;
}

// Each pass replaces the first %NAME% and looks again, since the inserted text may hold another
// template. The pass that finds no '%' returns true. On false, name may already be partly
// expanded.
bool Dir::ExpandTemplate() {
  for (int n = 0; n < kMaxPlantillas; ++n) {
    size_t a = name.find('%');
    if (name.empty() || a == wstr::npos) return true;
    size_t b = name.find('%', a + 1);
    if (b == wstr::npos) return false;  // an unclosed template names nothing
    // A view into name's own buffer, so it must not be read once name has been assigned.
    wview plantilla = wview(name).substr(a + 1, b - a - 1);
    wstr antes = name.substr(0, a), despues = name.substr(b + 1);

    if (TextEquals(plantilla, TW("PROGRAM"))) {
      // A root that cannot be read, or a path under neither root, is not
      // found: the remainder alone would be probed at the drive's root.
      if (GetOsCode() < 12) {
        // Here only the 32-bit view's root is used, and the path is not probed for existence.
        wstr raiz = ProgramRoot32();
        if (raiz.empty()) return false;
        name = antes + raiz + despues;
        continue;
      }
      bool resuelto = false;
      // The 64-bit root is tried first and the first existing candidate wins. The path is cut at
      // its wildcard for the test, because the starred component is a pattern and not a name on
      // disk.
      for (const wstr& raiz : {ProgramRoot64(), ProgramRoot32()}) {
        if (raiz.empty()) continue;
        wstr candidato = antes + raiz + despues;
        if (Existe(HastaComodin(candidato))) {
          name = std::move(candidato);
          resuelto = true;
          break;
        }
      }
      if (!resuelto) return false;
    } else if (TextEquals(plantilla, TW("COMMON")) || TextEquals(plantilla, TW("SYSTEM32")) ||
               TextEquals(plantilla, TW("APPDATA"))) {
      wstr raiz = TextEquals(plantilla, TW("COMMON"))     ? CommonRoot()
                  : TextEquals(plantilla, TW("SYSTEM32")) ? System32Root()
                                                          : AppDataRoot();
      if (raiz.empty()) return false;
      name = antes + raiz + despues;
    } else if (TextEquals(plantilla, TW("REG"))) {
      wstr valor;
      if (!RegistryValueAtPath(key, property, valor)) return false;
      name = antes + valor + despues;
    } else {
      return false;
    }
  }
  return false;
}

void Dir::ExpandFolderWildcard(wview prefix) {
  // Whatever follows the wildcard component is dropped and the matches become children instead.
  // With the star gone from name, a second check does not expand the folder again.
  name = wstr(HastaComodin(name));
  // Lists `carpeta` into `destino`, its subfolders to the depth limit.
  auto poblar = [this](auto& self, Dir& destino, const wstr& carpeta, int nivel) -> void {
    std::vector<wstr> archivos, carpetas;
    if (ListFiles(carpeta, archivos)) {
      for (wstr& a : archivos) {
        auto f = std::make_unique<File>();
        f->name = std::move(a);
        f->lastTime = lastTime;
        destino.children.push_back(std::move(f));
      }
    }
    if (!ListFolders(carpeta, carpetas)) return;
    for (wstr& c : carpetas) {
      auto d = std::make_unique<Dir>();
      d->name = c;
      d->lastTime = lastTime;
      // Folders at the depth limit are still added as children, but their contents are not listed.
      if (nivel + 1 < kWildcardDepth) self(self, *d, carpeta + TW("\\") + c, nivel + 1);
      destino.children.push_back(std::move(d));
    }
  };
  wstr carpeta = wstr(prefix) + name;
  if (!carpeta.empty()) poblar(poblar, *this, carpeta, 0);
}

void Dir::Report(size_t units) {
  if (progress) progress(progressContext, 2, static_cast<uint32_t>(units));
}

// `found` is cleared first, so an early return cannot leave the result of an earlier check. A BASE
// folder ignores `prefix`: it takes the given base folder, or else its own PATH as a full path.
bool Dir::CheckDir(wview prefix, wview baseFolder, Dir*) {
  found = false;
  wstr carpeta;
  if (base) {
    if (!baseFolder.empty()) {
      name = wstr(baseFolder);
    } else if (!ExpandTemplate()) {
      return false;
    }
    carpeta = name;
  } else {
    if (!ExpandTemplate()) return false;
    if (name.find('*') != wstr::npos) ExpandFolderWildcard(prefix);
    carpeta = wstr(prefix) + name;
  }

  int64_t t = 0;
  Handle h = carpeta.empty() ? kInvalidHandle : FindExisting(carpeta, t);
  if (h == kInvalidHandle) {
    // The children are not visited, so their steps are reported together to keep the progress
    // total in line.
    Report(children.size() + nestedSteps);
  } else {
    Sistema().FindClose(h);
    time = t;
    found = true;
    // Children append their names directly to this path.
    if (carpeta.back() != '\\') carpeta.push_back('\\');
    // By index: a file pattern appends its further matches while we walk.
    for (size_t i = 0; i < children.size(); ++i) {
      // The raw pointer stays valid if the vector grows during the call, since the object itself
      // does not move.
      File* hijo = children[i].get();
      if (auto* d = dynamic_cast<Dir*>(hijo)) {
        d->progress = progress;
        d->progressContext = progressContext;
        // The empty base folder makes a nested BASE folder resolve its own PATH.
        d->CheckDir(carpeta, wview(), this);
      } else {
        hijo->Check(carpeta, this);
        Report(1);
      }
    }
  }
  Report(1);
  return found;
}

void Dir::Tally(uint32_t& filesCounted, uint32_t& filesFound, uint32_t& foldersCounted,
                uint32_t& foldersFound, int64_t& updateTime, int64_t& installTime) {
  ++foldersCounted;
  // Children of a missing folder are not counted, not even as missing. CheckDir did not visit
  // them, so their found flags may date from an earlier check.
  if (!found) return;
  ++foldersFound;
  FoldTime(updateTime, installTime);
  for (auto& hijo : children)
    hijo->Tally(filesCounted, filesFound, foldersCounted, foldersFound, updateTime, installTime);
}

// Prints the names as they stand after checking, so templates and wildcards appear in resolved
// form where they could be resolved.
void Dir::Dump() {
  wstr linea = TW("dir: ") + name;
  if (base) linea += TW(" BASE");
  EscribirLinea(linea);
  for (auto& hijo : children) hijo->Dump();
}

}  // namespace tessaly
