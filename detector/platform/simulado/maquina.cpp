/*
 * Simulates in memory the Windows services that the library reaches through SystemApi: registry,
 * services, processes, files, version, WMI and clock. The Poner functions, DenegarClave and
 * BloquearArchivo set the machine up, and the functions with Windows names then answer from that
 * state. Opening anything stores a typed Abierto in abiertos_ under a new handle, which later
 * calls look up with Obtener and the matching close function erases. One lock, cerrojo_, guards
 * these tables; it has to be recursive, because several functions call others while holding it.
 */
#include "simulado/maquina.h"

#include <algorithm>
#include <cstring>

namespace tessaly {

namespace {

// Lowers ASCII letters only, so names that differ in the case of an accented letter stay different
// keys.
wstr Minusculas(wview s) {
  wstr out(s);
  for (auto& c : out) c = AsciiLower(c);
  return out;
}

std::vector<wstr> Partes(wview path) {
  std::vector<wstr> out;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find(wchar('\\'), i);
    if (j == wview::npos) j = path.size();
    if (j > i) out.emplace_back(path.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// Windows wildcard match of one name, ASCII case ignored.
bool Comodin(wview patron, wview nombre) {
  // Greedy match with one point of return: estrella is the last asterisk seen and marca the
  // position in the name where the text after it was last tried. For a*b against acab, the b fails
  // at c and at the second a, each time moving marca on by one, and then matches the final b.
  size_t p = 0, n = 0, estrella = wview::npos, marca = 0;
  while (n < nombre.size()) {
    if (p < patron.size() && (patron[p] == '?' || AsciiLower(patron[p]) == AsciiLower(nombre[n]))) {
      ++p;
      ++n;
    } else if (p < patron.size() && patron[p] == '*') {
      estrella = p++;
      marca = n;
    } else if (estrella != wview::npos) {
      // On a mismatch the last asterisk swallows one more character. Going back to an earlier
      // asterisk is not needed, since the last one can absorb whatever an earlier one could.
      p = estrella + 1;
      n = ++marca;
    } else {
      return false;
    }
  }
  while (p < patron.size() && patron[p] == '*') ++p;
  // The name is used up; what is left of the pattern may only be asterisks, skipped above.
  return p == patron.size();
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
int64_t DiasDesdeCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0. For 1970-01-01 the year is 1969, era 4 and yoe 369; doy
  // is (153 * 10 + 2) / 5 = 306 and doe 135080, so the result is 584388 + 135080 - 719468 = 0.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DiasDesdeCivil, through the same 400-year eras of 146097 days that start on 1 March.
void CivilDesdeDias(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The leap days are taken out before dividing by 365; otherwise the last days of an era would
  // fall into a year too many.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0: day 306 gives 10, which the lines below turn into January and
  // the following calendar year.
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y += m <= 2;
}

bool Calendario(int64_t s, std::tm& out) {
  // Rounds down for negative times too, so that resto stays within 0 to 86399: s = -1 gives day -1
  // and resto 86399, that is 23:59:59 on 1969-12-31.
  int64_t dias = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t resto = s - dias * 86400;
  int64_t y;
  int m, d;
  CivilDesdeDias(dias, y, m, d);
  out = std::tm{};
  out.tm_year = static_cast<int>(y - 1900);
  out.tm_mon = m - 1;
  out.tm_mday = d;
  out.tm_hour = static_cast<int>(resto / 3600);
  out.tm_min = static_cast<int>(resto / 60 % 60);
  out.tm_sec = static_cast<int>(resto % 60);
  // Adding 11 instead of 4 keeps the sum positive for days before 1970: day -1 gives 10 % 7 = 3, a
  // Wednesday.
  out.tm_wday = static_cast<int>(((dias % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  out.tm_yday = static_cast<int>(dias - DiasDesdeCivil(y, 1, 1));
  return true;
}

// WMI session over a list of products. Calls go in the order ExecQuery, Next, then the getters,
// which read the row that Next last reached.
class SesionWmi : public WmiSession {
 public:
  explicit SesionWmi(const std::vector<MaquinaSimulada::ProductoWsc>& p) : productos_(p) {}
  bool ExecQuery(wview wql) override {
    // Only the end of the query text is examined: its last 16 characters must be the class name. A
    // query with anything after the name, such as a WHERE clause, is refused.
    consultado_ = wql.size() >= 16 && EqualsNoCase(wql.substr(wql.size() - 16), TW("AntiVirusProduct"));
    actual_ = -1;
    return consultado_;
  }
  bool Next() override {
    if (!consultado_ || actual_ + 1 >= static_cast<long>(productos_.size())) return false;
    ++actual_;
    return true;
  }
  bool GetString(wview propiedad, wstr& out) override {
    if (actual_ < 0 || !EqualsNoCase(propiedad, TW("displayName"))) return false;
    out = productos_[static_cast<size_t>(actual_)].displayName;
    return true;
  }
  // Returns 1 with the value, or -1 when there is no current row, the property is another one or
  // the product was set up without a state.
  int GetInteger(wview propiedad, int64_t& out) override {
    if (actual_ < 0 || !EqualsNoCase(propiedad, TW("productState"))) return -1;
    const auto& e = productos_[static_cast<size_t>(actual_)].productState;
    if (!e) return -1;
    out = *e;
    return 1;
  }

 private:
  // The session's own copy, so a change to the machine's product list does not disturb an
  // enumeration under way.
  std::vector<MaquinaSimulada::ProductoWsc> productos_;
  bool consultado_ = false;
  long actual_ = -1;
};

}  // namespace

OsVersionInfo MaquinaSimulada::Version(uint32_t platform, uint32_t major, uint32_t minor,
                                       uint16_t servicePack, uint8_t productType) {
  OsVersionInfo v;
  v.platformId = platform;
  v.majorVersion = major;
  v.minorVersion = minor;
  v.servicePackMajor = servicePack;
  v.productType = productType;
  return v;
}

wstr MaquinaSimulada::Normalizar(wview path) {
  wstr out;
  for (wchar c : path) out.push_back(c == '/' ? wchar('\\') : AsciiLower(c));
  while (out.size() > 1 && out.back() == '\\') out.pop_back();
  return out;
}

// --- registry --------------------------------------------------------------

MaquinaSimulada::Clave& MaquinaSimulada::Raiz(uint32_t root, bool v32) {
  // The 32-bit and 64-bit views are separate trees, and nothing written to one shows in the other.
  // The root is created on first use.
  return (v32 ? vista32_ : vista64_)[root];
}

// Walks down from raiz one path piece at a time; an empty subkey yields raiz itself. With crear
// the missing levels are added, otherwise the first missing one ends the search with null.
MaquinaSimulada::Clave* MaquinaSimulada::Buscar(Clave& raiz, wview subkey, bool crear) {
  Clave* k = &raiz;
  for (const wstr& parte : Partes(subkey)) {
    wstr llave = Minusculas(parte);
    auto it = k->hijas.find(llave);
    if (it == k->hijas.end()) {
      if (!crear) return nullptr;
      it = k->hijas.emplace(llave, Clave{}).first;
      // The map key is in lower case for lookup; the spelling first given is kept here for
      // RegEnumKeyEx to report.
      it->second.nombre = parte;
    }
    k = &it->second;
  }
  return k;
}

void MaquinaSimulada::PonerClave(uint32_t root, wview subkey, Vista vista) {
  Guarda g(cerrojo_);
  // A vista that is neither v32 nor v64 passes both tests and writes to both trees.
  if (vista != Vista::v32) Buscar(Raiz(root, false), subkey, true);
  if (vista != Vista::v64) Buscar(Raiz(root, true), subkey, true);
}

void MaquinaSimulada::PonerValor(uint32_t root, wview subkey, wview name, uint32_t type,
                                 const std::vector<uint8_t>& data, Vista vista) {
  Guarda g(cerrojo_);
  for (bool v32 : {false, true}) {
    if ((v32 && vista == Vista::v64) || (!v32 && vista == Vista::v32)) continue;
    Clave* k = Buscar(Raiz(root, v32), subkey, true);
    // A value of the same name in any ASCII case is replaced, together with its type and spelling.
    k->valores[Minusculas(name)] = {wstr(name), Valor{type, data}};
  }
}

void MaquinaSimulada::PonerTexto(uint32_t root, wview subkey, wview name, wview text, Vista vista,
                                 uint32_t type) {
  Guarda g(cerrojo_);
  // Stored as UTF-16 little-endian with a terminating zero unit that counts in the size: the text
  // ab takes 61 00 62 00 00 00, six bytes.
  std::vector<uint8_t> data((text.size() + 1) * 2, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    data[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
    data[2 * i + 1] = static_cast<uint8_t>((text[i] >> 8) & 0xFF);
  }
  PonerValor(root, subkey, name, type, data, vista);
}

void MaquinaSimulada::PonerDword(uint32_t root, wview subkey, wview name, uint32_t value,
                                 Vista vista) {
  Guarda g(cerrojo_);
  // Low byte first, as the registry stores a DWORD: 0x1234 becomes 34 12 00 00.
  PonerValor(root, subkey, name, kRegDword,
             {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)},
             vista);
}

void MaquinaSimulada::DenegarClave(uint32_t root, wview subkey, Vista vista) {
  Guarda g(cerrojo_);
  for (bool v32 : {false, true}) {
    if ((v32 && vista == Vista::v64) || (!v32 && vista == Vista::v32)) continue;
    // Creates the key if needed. The mark is tested only on the key being opened, so subkeys below
    // a denied key can still be opened by their full path.
    Buscar(Raiz(root, v32), subkey, true)->denegada = true;
  }
}

// Handles grow by 4 and are not used again, so a closed handle stays invalid instead of naming a
// newer object.
Handle MaquinaSimulada::Nuevo(Abierto a) {
  Handle h = siguiente_;
  siguiente_ += 4;
  abiertos_.emplace(h, std::move(a));
  return h;
}

// Yields null for an unknown handle and also for one of another kind, so each function accepts
// only its own handles.
MaquinaSimulada::Abierto* MaquinaSimulada::Obtener(Handle h, Tipo t) {
  auto it = abiertos_.find(h);
  return it != abiertos_.end() && it->second.tipo == t ? &it->second : nullptr;
}

int32_t MaquinaSimulada::RegOpenKeyEx(Handle root, wview subkey, uint32_t access, Handle& key) {
  Guarda g(cerrojo_);
  // The access flag chooses the tree only below a predefined root. A subkey opened from an open
  // key stays in that key's tree, whatever the flag says.
  const bool v32 = (access & kKeyWow64_32) != 0;
  Clave* base = nullptr;
  if (root >= kHkeyClassesRoot && root <= kHkeyCurrentConfig) {
    base = &Raiz(static_cast<uint32_t>(root), v32);
  } else if (Abierto* a = Obtener(root, Tipo::clave)) {
    base = a->clave;
  } else {
    return 6;  // ERROR_INVALID_HANDLE
  }
  Clave* k = Buscar(*base, subkey, false);
  if (!k) return kErrorFileNotFound;
  if (k->denegada) return kErrorAccessDenied;
  Abierto a(Tipo::clave);
  // The handle points at the node of the tree itself, so values set after the opening are seen
  // through it.
  a.clave = k;
  key = Nuevo(std::move(a));
  return kErrorSuccess;
}

int32_t MaquinaSimulada::RegQueryValueEx(Handle key, wview name, uint32_t* type, uint8_t* data,
                                         uint32_t* size) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(key, Tipo::clave);
  if (!a) return 6;
  auto it = a->clave->valores.find(Minusculas(name));
  if (it == a->clave->valores.end()) return kErrorFileNotFound;
  const Valor& v = it->second.second;
  if (type) *type = v.type;
  const uint32_t necesario = static_cast<uint32_t>(v.data.size());
  // Without a buffer only the type and the size are reported. With one too small, nothing is
  // copied and size returns the bytes needed.
  if (data) {
    if (!size) return 998;  // ERROR_NOACCESS
    if (*size < necesario) {
      *size = necesario;
      return kErrorMoreData;
    }
    std::copy(v.data.begin(), v.data.end(), data);
  }
  if (size) *size = necesario;
  return kErrorSuccess;
}

int32_t MaquinaSimulada::RegQueryInfoKey(Handle key, uint32_t& subkeys) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(key, Tipo::clave);
  if (!a) return 6;
  subkeys = static_cast<uint32_t>(a->clave->hijas.size());
  return kErrorSuccess;
}

int32_t MaquinaSimulada::RegEnumKeyEx(Handle key, uint32_t index, wchar* name,
                                      uint32_t& nameLength) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(key, Tipo::clave);
  if (!a) return 6;
  if (index >= a->clave->hijas.size()) return kErrorNoMoreItems;
  auto it = a->clave->hijas.begin();
  std::advance(it, index);
  const wstr& n = it->second.nombre;
  // nameLength is the capacity with room for the terminator on entry, and the length without it on
  // return: a name of 3 units needs 4 and returns 3.
  if (nameLength <= n.size()) return kErrorMoreData;
  std::copy(n.begin(), n.end(), name);
  name[n.size()] = 0;
  nameLength = static_cast<uint32_t>(n.size());
  return kErrorSuccess;
}

int32_t MaquinaSimulada::RegCloseKey(Handle key) {
  Guarda g(cerrojo_);
  // Predefined roots are not in abiertos_; closing one succeeds and changes nothing.
  if (key >= kHkeyClassesRoot && key <= kHkeyCurrentConfig) return kErrorSuccess;
  return Obtener(key, Tipo::clave) && abiertos_.erase(key) ? kErrorSuccess : 6;
}

// --- services ----------------------------------------------------------------

void MaquinaSimulada::PonerServicio(wview name, uint32_t currentState, ServiceStatus status) {
  Guarda g(cerrojo_);
  // The argument wins over whatever state the status structure carries.
  status.currentState = currentState;
  if (!status.serviceType) status.serviceType = 0x10;  // SERVICE_WIN32_OWN_PROCESS
  servicios_[Minusculas(name)] = Servicio{status};
}

Handle MaquinaSimulada::OpenSCManager(uint32_t) {
  Guarda g(cerrojo_);
  // This family reports failure with a null handle, whereas snapshots, searches and CreateFile use
  // kInvalidHandle.
  return managerDisponible ? Nuevo(Abierto(Tipo::manager)) : kNullHandle;
}

Handle MaquinaSimulada::OpenService(Handle manager, wview name, uint32_t) {
  Guarda g(cerrojo_);
  if (!Obtener(manager, Tipo::manager)) return kNullHandle;
  if (!servicios_.count(Minusculas(name))) return kNullHandle;
  Abierto a(Tipo::servicio);
  a.nombre = Minusculas(name);
  return Nuevo(std::move(a));
}

bool MaquinaSimulada::QueryServiceStatus(Handle service, ServiceStatus& status) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(service, Tipo::servicio);
  if (!a) return false;
  // The handle holds only the service's name, so a state set with PonerServicio after the opening
  // is what the next query returns.
  auto it = servicios_.find(a->nombre);
  if (it == servicios_.end()) return false;
  status = it->second.status;
  return true;
}

bool MaquinaSimulada::CloseServiceHandle(Handle handle) {
  Guarda g(cerrojo_);
  if (!Obtener(handle, Tipo::servicio) && !Obtener(handle, Tipo::manager)) return false;
  abiertos_.erase(handle);
  return true;
}

// --- processes ---------------------------------------------------------------

void MaquinaSimulada::PonerProceso(wview exeFile, uint32_t processId, bool abrible) {
  Guarda g(cerrojo_);
  procesos_.push_back(Proceso{ProcessEntry{processId, 0, wstr(exeFile)}, abrible});
}

Handle MaquinaSimulada::CreateProcessSnapshot() {
  Guarda g(cerrojo_);
  if (!snapshotDisponible) return kInvalidHandle;
  // The handle holds just a position. Entries come from procesos_ at each step, so a process added
  // meanwhile is listed too.
  return Nuevo(Abierto(Tipo::snapshot));
}

bool MaquinaSimulada::Process32First(Handle snapshot, ProcessEntry& entry) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(snapshot, Tipo::snapshot);
  if (!a) return false;
  // Rewinds, so the same snapshot can be walked again from the start.
  a->indice = 0;
  return Process32Next(snapshot, entry);
}

bool MaquinaSimulada::Process32Next(Handle snapshot, ProcessEntry& entry) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(snapshot, Tipo::snapshot);
  if (!a || a->indice >= procesos_.size()) return false;
  entry = procesos_[a->indice++].entrada;
  return true;
}

Handle MaquinaSimulada::OpenProcess(uint32_t, bool, uint32_t processId) {
  Guarda g(cerrojo_);
  // The first entry with the identifier decides; one that was set up as not openable gives a null
  // handle, just like an unknown process.
  for (const Proceso& p : procesos_)
    if (p.entrada.processId == processId) return p.abrible ? Nuevo(Abierto(Tipo::proceso)) : kNullHandle;
  return kNullHandle;
}

// --- files -------------------------------------------------------------------

void MaquinaSimulada::PonerCarpeta(wview path, FileTime lastWrite) {
  Guarda g(cerrojo_);
  std::vector<wstr> partes = Partes(path);
  wstr actual;
  for (size_t i = 0; i < partes.size(); ++i) {
    // Each ancestor gets a node of its own, C:\A\B making c:, c:\a and c:\a\b, because
    // FindFirstFile and CreateFile look the parent folder up. Only the last one receives
    // lastWrite.
    actual += (i ? TW("\\") : TW("")) + partes[i];
    Nodo& n = archivos_[Normalizar(actual)];
    n.carpeta = true;
    n.nombre = partes[i];
    if (i + 1 == partes.size()) n.escritura = lastWrite;
  }
}

void MaquinaSimulada::PonerArchivo(wview path, std::string_view content, FileTime lastWrite) {
  Guarda g(cerrojo_);
  size_t corte = path.find_last_of(wchar('\\'));
  // This also resets the parent folder's write time to the default of PonerCarpeta; a folder time
  // that matters has to be set after its files.
  if (corte != wview::npos) PonerCarpeta(path.substr(0, corte));
  Nodo& n = archivos_[Normalizar(path)];
  n.carpeta = false;
  n.contenido = std::string(content);
  n.escritura = lastWrite;
  n.nombre = wstr(corte == wview::npos ? path : path.substr(corte + 1));
}

void MaquinaSimulada::BloquearArchivo(wview path) {
  Guarda g(cerrojo_);
  auto it = archivos_.find(Normalizar(path));
  // Has no effect on a path that does not exist yet, so the file must be put first.
  if (it != archivos_.end()) it->second.bloqueado = true;
}

std::optional<std::string> MaquinaSimulada::Contenido(wview path) const {
  Guarda g(cerrojo_);
  auto it = archivos_.find(Normalizar(path));
  if (it == archivos_.end() || it->second.carpeta) return std::nullopt;
  return it->second.contenido;
}

Handle MaquinaSimulada::FindFirstFile(wview pattern, FindData& data) {
  Guarda g(cerrojo_);
  if (pattern.empty() || pattern.back() == '\\' || pattern.back() == '/') return kInvalidHandle;
  size_t corte = pattern.find_last_of(TW("\\/"));
  wview carpeta = corte == wview::npos ? wview() : pattern.substr(0, corte);
  wview ultimo = corte == wview::npos ? pattern : pattern.substr(corte + 1);
  Abierto a(Tipo::busqueda);
  auto entrada = [](const Nodo& n) {
    FindData f;
    f.attributes = n.carpeta ? kFileAttributeDirectory : kFileAttributeNormal;
    f.creationTime = f.lastAccessTime = f.lastWriteTime = n.escritura;
    f.size = n.contenido.size();
    f.name = n.nombre;
    return f;
  };
  // Without wildcards this is a plain lookup of one file or folder, and the search has a single
  // result.
  if (ultimo.find_first_of(TW("*?")) == wview::npos) {
    auto it = archivos_.find(Normalizar(pattern));
    if (it == archivos_.end()) return kInvalidHandle;
    a.lista.push_back(entrada(it->second));
  } else {
    wstr base = Normalizar(carpeta);
    auto it = archivos_.find(base);
    if (it == archivos_.end() || !it->second.carpeta) return kInvalidHandle;
    if (base.find(wchar('\\')) != wstr::npos) {  // not a drive's root
      // Both dot entries carry the folder's own attributes and time, and appear only if the
      // pattern matches them: an asterisk alone lists them, *.txt does not.
      for (const wchar* punto : {TW("."), TW("..")}) {
        if (!Comodin(ultimo, punto)) continue;
        FindData f = entrada(it->second);
        f.name = punto;
        a.lista.push_back(f);
      }
    }
    wstr prefijo = base + TW("\\");
    // The map is ordered, so the keys that begin with the folder's prefix are adjacent and the
    // scan stops at the first that does not.
    for (auto h = archivos_.lower_bound(prefijo);
         h != archivos_.end() && h->first.compare(0, prefijo.size(), prefijo) == 0; ++h) {
      if (h->first.find(wchar('\\'), prefijo.size()) != wstr::npos) continue;
      if (Comodin(ultimo, h->second.nombre)) a.lista.push_back(entrada(h->second));
    }
    if (a.lista.empty()) return kInvalidHandle;
  }
  // The first result is delivered here, so FindNextFile continues from index 1. The list is fixed
  // now and later file changes do not alter it.
  data = a.lista[0];
  a.indice = 1;
  return Nuevo(std::move(a));
}

bool MaquinaSimulada::FindNextFile(Handle search, FindData& data) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(search, Tipo::busqueda);
  if (!a || a->indice >= a->lista.size()) return false;
  data = a->lista[a->indice++];
  return true;
}

bool MaquinaSimulada::FindClose(Handle search) {
  Guarda g(cerrojo_);
  if (!Obtener(search, Tipo::busqueda)) return false;
  abiertos_.erase(search);
  return true;
}

Handle MaquinaSimulada::CreateFile(wview path, uint32_t access, uint32_t share,
                                   uint32_t disposition, uint32_t) {
  Guarda g(cerrojo_);
  wstr clave = Normalizar(path);
  auto it = archivos_.find(clave);
  if (disposition == kOpenExisting) {
    if (it == archivos_.end() || it->second.carpeta) return kInvalidHandle;
    // The holder writes without sharing: only an open that shares writing gets in.
    if (it->second.bloqueado && !(share & kFileShareWrite)) return kInvalidHandle;
  } else if (disposition == kCreateAlways) {
    // Creation replaces an existing file, but not a folder or a blocked file, and its parent
    // folder must already exist.
    if (it != archivos_.end() && (it->second.carpeta || it->second.bloqueado)) return kInvalidHandle;
    size_t corte = clave.find_last_of(wchar('\\'));
    if (corte != wstr::npos) {
      auto padre = archivos_.find(clave.substr(0, corte));
      if (padre == archivos_.end() || !padre->second.carpeta) return kInvalidHandle;
    }
    size_t c2 = path.find_last_of(TW("\\/"));
    Nodo& n = archivos_[clave];
    // Drops the old contents and attributes; the name is then taken from path, since clave has
    // lost its upper case.
    n = Nodo{};
    n.nombre = wstr(c2 == wview::npos ? path : path.substr(c2 + 1));
    n.escritura = DesdeUnix(ahora);
  } else {
    return kInvalidHandle;
  }
  Abierto a(Tipo::archivo);
  a.nombre = clave;
  // Only the right to write is remembered; ReadFile works with any open file handle.
  a.escritura = (access & kGenericWrite) != 0;
  return Nuevo(std::move(a));
}

bool MaquinaSimulada::ReadFile(Handle file, void* buffer, uint32_t size, uint32_t& read) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(file, Tipo::archivo);
  read = 0;
  if (!a) return false;
  auto it = archivos_.find(a->nombre);
  if (it == archivos_.end()) return false;
  const std::string& c = it->second.contenido;
  // At or past the end the read succeeds with 0 bytes, which is how a caller sees the end of the
  // file. With 10 bytes, position 8 and size 4, it returns 2.
  if (a->posicion < static_cast<int64_t>(c.size())) {
    read = static_cast<uint32_t>(std::min<int64_t>(size, static_cast<int64_t>(c.size()) - a->posicion));
    std::memcpy(buffer, c.data() + a->posicion, read);
    a->posicion += read;
  }
  return true;
}

bool MaquinaSimulada::WriteFile(Handle file, const void* buffer, uint32_t size, uint32_t& written) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(file, Tipo::archivo);
  written = 0;
  if (!a || !a->escritura) return false;
  std::string& c = archivos_[a->nombre].contenido;
  // Writing past the end fills the gap with zeros: 2 bytes at position 10 of a 4-byte file leave
  // 12 bytes, with 4 to 9 zero.
  if (c.size() < static_cast<size_t>(a->posicion) + size) c.resize(static_cast<size_t>(a->posicion) + size);
  std::memcpy(c.data() + a->posicion, buffer, size);
  a->posicion += size;
  written = size;
  archivos_[a->nombre].escritura = DesdeUnix(ahora);
  return true;
}

bool MaquinaSimulada::SetFilePointer(Handle file, int64_t position) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(file, Tipo::archivo);
  if (!a || position < 0) return false;
  // The position is absolute and may lie past the end; the file does not grow until WriteFile or
  // SetEndOfFile.
  a->posicion = position;
  return true;
}

bool MaquinaSimulada::SetEndOfFile(Handle file) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(file, Tipo::archivo);
  if (!a || !a->escritura) return false;
  // Cuts the file at the current position, or extends it with zeros up to there.
  archivos_[a->nombre].contenido.resize(static_cast<size_t>(a->posicion));
  return true;
}

bool MaquinaSimulada::FlushFileBuffers(Handle file) {
  Guarda g(cerrojo_);
  // Writes reach the contents at once, so there is nothing to flush beyond checking the handle.
  return Obtener(file, Tipo::archivo) != nullptr;
}

bool MaquinaSimulada::GetFileTime(Handle file, FileTime* creation, FileTime* access, FileTime* write) {
  Guarda g(cerrojo_);
  Abierto* a = Obtener(file, Tipo::archivo);
  if (!a) return false;
  // A node keeps a single time, which serves as creation, access and write time.
  FileTime t = archivos_[a->nombre].escritura;
  if (creation) *creation = t;
  if (access) *access = t;
  if (write) *write = t;
  return true;
}

bool MaquinaSimulada::CloseHandle(Handle handle) {
  Guarda g(cerrojo_);
  auto it = abiertos_.find(handle);
  if (it == abiertos_.end()) return false;
  // Registry, service and search handles have their own close functions and are refused here, left
  // open.
  if (it->second.tipo != Tipo::archivo && it->second.tipo != Tipo::snapshot &&
      it->second.tipo != Tipo::proceso)
    return false;
  abiertos_.erase(it);
  return true;
}

// --- version, code page, WMI, clock -----------------------------------------

int32_t MaquinaSimulada::RtlGetVersion(OsVersionInfo& info) {
  // Without a configured version the call fails with STATUS_UNSUCCESSFUL, which is negative as a
  // signed value.
  if (!version) return static_cast<int32_t>(0xC0000001u);
  info = *version;
  return 0;
}

bool MaquinaSimulada::VerifyVersionAtLeast(uint32_t major, uint32_t minor, uint16_t sp) {
  if (!version) return false;
  // A lower field counts only when the higher ones are equal: 10.0 is at least 6.3 because 10 > 6,
  // whatever the minor numbers.
  if (version->majorVersion != major) return version->majorVersion > major;
  if (version->minorVersion != minor) return version->minorVersion > minor;
  return version->servicePackMajor >= sp;
}

int MaquinaSimulada::IsWow64Process(bool& wow64Out) {
  // The output is written only when the configured result is 1; otherwise the caller's variable
  // keeps its value.
  if (wow64Resultado == 1) wow64Out = wow64;
  return wow64Resultado;
}

int MaquinaSimulada::WideToMultiByte(wview text, bool withNul, char* buffer, int size) {
  const int necesario = static_cast<int>(text.size()) + (withNul ? 1 : 0);
  if (!buffer || size == 0) return necesario;
  // A buffer that is too small is still filled with as much as fits, but the function then returns
  // 0.
  const int n = std::min(necesario, size);
  for (int i = 0; i < n; ++i) {
    wchar c = i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : wchar(0);
    // With codigoAnsiLatin1 units up to 0xFF pass as they are, without it only ASCII does: 0xE9
    // gives the byte E9 or a question mark. Units above 0xFF always give a question mark.
    buffer[i] = static_cast<char>(c <= 0xFF && codigoAnsiLatin1 ? c : (c < 0x80 ? c : '?'));
  }
  return necesario <= size ? necesario : 0;
}

wstr MaquinaSimulada::MultiByteToWide(const char* bytes, int length) {
  wstr out;
  // Going through unsigned char avoids sign extension: byte E9 becomes 0x00E9 and not 0xFFE9.
  for (int i = 0; i < length; ++i) out.push_back(static_cast<wchar>(static_cast<unsigned char>(bytes[i])));
  return out;
}

int32_t MaquinaSimulada::CoInitializeEx() { return coInitResultado; }
void MaquinaSimulada::CoUninitialize() {}

std::unique_ptr<WmiSession> MaquinaSimulada::WmiConnect(wview namespacePath) {
  Guarda g(cerrojo_);
  // The namespace is compared without regard to case; one that is not configured yields null, as a
  // failed connection.
  for (const auto& [ruta, productos] : seguridad)
    if (EqualsNoCase(ruta, namespacePath)) return std::make_unique<SesionWmi>(productos);
  return nullptr;
}

int64_t MaquinaSimulada::Time() { return ahora; }
bool MaquinaSimulada::GmTime(int64_t seconds, std::tm& out) { return Calendario(seconds, out); }
bool MaquinaSimulada::LocalTime(int64_t seconds, std::tm& out) {
  // zonaSegundos is added to UTC, so it is positive east of Greenwich; MakeLocalTime subtracts it
  // again.
  return Calendario(seconds + zonaSegundos, out);
}

int64_t MaquinaSimulada::MakeLocalTime(std::tm& r) {
  // The simulated zone has no daylight saving time: tm_isdst is not consulted.
  int64_t mes = r.tm_mon;
  // Months outside 0 to 11 carry into the year, rounding down: month 14 is March of the next year,
  // month -1 December of the one before.
  int64_t anio = r.tm_year + 1900 + (mes >= 0 ? mes / 12 : -((11 - mes) / 12));
  mes = ((mes % 12) + 12) % 12;
  // The day is simply added to the first of the month, so day 0 or day 32 runs into the
  // neighbouring month.
  int64_t dias = DiasDesdeCivil(anio, mes + 1, 1) + r.tm_mday - 1;
  int64_t s = dias * 86400 + int64_t(r.tm_hour) * 3600 + int64_t(r.tm_min) * 60 + r.tm_sec - zonaSegundos;
  // Times before 1970 are reported as -1, with r left as it came.
  if (s < 0) return -1;
  // Writes the fields back normalised, weekday and day of the year included, as mktime does.
  LocalTime(s, r);
  return s;
}

SystemApi& SistemaPredeterminado() {
  // Built once, on the first call, and shared by all callers, so what one sets up on it the next
  // one finds.
  static MaquinaSimulada maquina = [] {
    MaquinaSimulada m;
    m.version = MaquinaSimulada::Windows10();
    return m;
  }();
  return maquina;
}

}  // namespace tessaly
