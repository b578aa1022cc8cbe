// The simulated machine: a SystemApi that a test fills from a table.
//
//   MaquinaSimulada m;
//   m.version = MaquinaSimulada::Windows10();
//   m.PonerValor(kHkeyLocalMachine, TW("SOFTWARE\\Acme"), TW("Ver"), kRegSz, TW("1.0"), Vista::v64);
//   m.PonerServicio(TW("AcmeSvc"), kServiceRunning);
//   m.PonerProceso(TW("acme.exe"), 400);
//   m.PonerArchivo(TW("C:\\Program Files\\Acme\\acme.exe"), "contents", tiempo);
//   SistemaDePrueba instalar(m);   // the library now sees this machine
//
// Paths and key names compare without regard to ASCII case, as on Windows.
// Like the system it stands for, one machine may be used from several
// threads at once: its tables and handles are under one lock. The settings
// in the public fields are made before the library runs.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sistema/system_api.h"

namespace tessaly {

// Registry view of a key: the 64-bit view is the native one.
enum class Vista { v32, v64, ambas };

class MaquinaSimulada : public SystemApi {
 public:
  // --- filling ----------------------------------------------------------
  std::optional<OsVersionInfo> version;  // nullopt: RtlGetVersion fails
  // IsWow64Process: -1 missing, 0 failing, 1 answers `wow64`.
  int wow64Resultado = 1;
  bool wow64 = false;
  // Clock: current time and the zone's offset from UTC in seconds (east positive).
  int64_t ahora = 1700000000;
  int32_t zonaSegundos = 0;
  // Code page used for the ANSI conversion: characters above 0xFF become '?'.
  bool codigoAnsiLatin1 = true;

  static OsVersionInfo Version(uint32_t platform, uint32_t major, uint32_t minor,
                               uint16_t servicePack, uint8_t productType);
  static OsVersionInfo Windows10() { return Version(2, 10, 0, 0, 1); }

  // Creates the key (and its parents) in the given view.
  void PonerClave(uint32_t root, wview subkey, Vista vista = Vista::v64);
  void PonerValor(uint32_t root, wview subkey, wview name, uint32_t type,
                  const std::vector<uint8_t>& data, Vista vista = Vista::v64);
  // REG_SZ / REG_EXPAND_SZ text (stored with its NUL).
  void PonerTexto(uint32_t root, wview subkey, wview name, wview text, Vista vista = Vista::v64,
                  uint32_t type = kRegSz);
  void PonerDword(uint32_t root, wview subkey, wview name, uint32_t value, Vista vista = Vista::v64);
  // A key the caller may not open (access denied).
  void DenegarClave(uint32_t root, wview subkey, Vista vista = Vista::v64);

  void PonerServicio(wview name, uint32_t currentState, ServiceStatus status = {});
  bool managerDisponible = true;  // OpenSCManager succeeds

  // Processes in snapshot order; `abrible` false makes OpenProcess fail.
  void PonerProceso(wview exeFile, uint32_t processId, bool abrible = true);
  bool snapshotDisponible = true;

  // Files and folders; parents are created as folders. Times are FILETIMEs.
  void PonerCarpeta(wview path, FileTime lastWrite = 0);
  void PonerArchivo(wview path, std::string_view content, FileTime lastWrite = 0);
  // A file held open for writing by another process: it does not open for
  // reading, but its directory entry is there.
  void BloquearArchivo(wview path);
  std::optional<std::string> Contenido(wview path) const;

  // Security center: namespace path -> products (displayName, productState;
  // a state of nullopt has no such property, as in the first generation).
  struct ProductoWsc {
    wstr displayName;
    std::optional<int64_t> productState;
  };
  std::map<wstr, std::vector<ProductoWsc>> seguridad;
  int32_t coInitResultado = 0;

  static FileTime DesdeUnix(int64_t seconds) {
    return static_cast<FileTime>((seconds + 11644473600LL) * 10000000LL);
  }

  // --- SystemApi --------------------------------------------------------
  int32_t RtlGetVersion(OsVersionInfo& info) override;
  bool VerifyVersionAtLeast(uint32_t major, uint32_t minor, uint16_t servicePackMajor) override;
  int IsWow64Process(bool& wow64Out) override;
  int WideToMultiByte(wview text, bool withNul, char* buffer, int size) override;
  wstr MultiByteToWide(const char* bytes, int length) override;
  int32_t RegOpenKeyEx(Handle root, wview subkey, uint32_t access, Handle& key) override;
  int32_t RegQueryValueEx(Handle key, wview name, uint32_t* type, uint8_t* data,
                          uint32_t* size) override;
  int32_t RegQueryInfoKey(Handle key, uint32_t& subkeys) override;
  int32_t RegEnumKeyEx(Handle key, uint32_t index, wchar* name, uint32_t& nameLength) override;
  int32_t RegCloseKey(Handle key) override;
  Handle OpenSCManager(uint32_t access) override;
  Handle OpenService(Handle manager, wview name, uint32_t access) override;
  bool QueryServiceStatus(Handle service, ServiceStatus& status) override;
  bool CloseServiceHandle(Handle handle) override;
  Handle CreateProcessSnapshot() override;
  bool Process32First(Handle snapshot, ProcessEntry& entry) override;
  bool Process32Next(Handle snapshot, ProcessEntry& entry) override;
  Handle OpenProcess(uint32_t access, bool inherit, uint32_t processId) override;
  Handle FindFirstFile(wview pattern, FindData& data) override;
  bool FindNextFile(Handle search, FindData& data) override;
  bool FindClose(Handle search) override;
  Handle CreateFile(wview path, uint32_t access, uint32_t share, uint32_t disposition,
                    uint32_t flags) override;
  bool ReadFile(Handle file, void* buffer, uint32_t size, uint32_t& read) override;
  bool WriteFile(Handle file, const void* buffer, uint32_t size, uint32_t& written) override;
  bool SetFilePointer(Handle file, int64_t position) override;
  bool SetEndOfFile(Handle file) override;
  bool FlushFileBuffers(Handle file) override;
  bool GetFileTime(Handle file, FileTime* creation, FileTime* access, FileTime* write) override;
  bool CloseHandle(Handle handle) override;
  int32_t CoInitializeEx() override;
  void CoUninitialize() override;
  std::unique_ptr<WmiSession> WmiConnect(wview namespacePath) override;
  int64_t Time() override;
  bool GmTime(int64_t seconds, std::tm& out) override;
  bool LocalTime(int64_t seconds, std::tm& out) override;
  int64_t MakeLocalTime(std::tm& record) override;

  // Handles still open (tests check that every operation closes its own).
  size_t HandlesAbiertos() const {
    Guarda g(cerrojo_);
    return abiertos_.size();
  }

 private:
  // Recursive: some operations are made of others (Process32First, the
  // filling helpers).
  // A copy of a machine (tests build one and assign it) gets a lock of
  // its own.
  struct Cerrojo : std::recursive_mutex {
    Cerrojo() = default;
    Cerrojo(const Cerrojo&) : std::recursive_mutex() {}
    Cerrojo& operator=(const Cerrojo&) { return *this; }
  };
  using Guarda = std::lock_guard<std::recursive_mutex>;
  mutable Cerrojo cerrojo_;

  struct Valor {
    uint32_t type;
    std::vector<uint8_t> data;
  };
  struct Clave {
    wstr nombre;  // as written
    std::map<wstr, Clave> hijas;  // by lower-case name, in order of that key
    std::map<wstr, std::pair<wstr, Valor>> valores;  // lower-case -> (name, value)
    bool denegada = false;
  };
  struct Nodo {
    bool carpeta = false;
    bool bloqueado = false;
    FileTime escritura = 0;
    std::string contenido;
    wstr nombre;
  };
  enum class Tipo { clave, manager, servicio, snapshot, proceso, busqueda, archivo };
  struct Abierto {
    explicit Abierto(Tipo t) : tipo(t) {}
    Tipo tipo;
    Clave* clave = nullptr;
    wstr nombre;                 // service, file path
    size_t indice = 0;           // snapshot / search position
    std::vector<FindData> lista; // search results
    int64_t posicion = 0;        // file position
    bool escritura = false;
  };

  Clave& Raiz(uint32_t root, bool v32);
  Clave* Buscar(Clave& raiz, wview subkey, bool crear);
  Clave* Abrir(Handle root, wview subkey, bool v32, int32_t& error);
  Handle Nuevo(Abierto a);
  Abierto* Obtener(Handle h, Tipo t);
  static wstr Normalizar(wview path);

  std::map<uint32_t, Clave> vista64_, vista32_;
  struct Servicio {
    ServiceStatus status;
  };
  std::map<wstr, Servicio> servicios_;
  struct Proceso {
    ProcessEntry entrada;
    bool abrible;
  };
  std::vector<Proceso> procesos_;
  std::map<wstr, Nodo> archivos_;  // normalised path -> node
  std::map<Handle, Abierto> abiertos_;
  Handle siguiente_ = 0x1000;
};

// Installs a machine as the library's system for the life of the object.
class SistemaDePrueba {
 public:
  explicit SistemaDePrueba(SystemApi& api) : previo_(InstalarSistema(&api)) {}
  ~SistemaDePrueba() { InstalarSistema(previo_); }
  SistemaDePrueba(const SistemaDePrueba&) = delete;
  SistemaDePrueba& operator=(const SistemaDePrueba&) = delete;

 private:
  SystemApi* previo_;
};

}  // namespace tessaly
