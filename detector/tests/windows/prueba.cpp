// The Windows test program: the shared registry, file, process and service
// cases against the real system (run under wine by ci/prueba).
//
//   tessaly_prueba registro       prints the `reg add` arguments of the cases' values
//   tessaly_prueba casos <base>   creates the cases' files under <base>, runs every case
//
// The exit code of "casos" is the number of failed cases.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "win32/sin_macros.h"

#include "base/enlace.h"
#include "base/os.h"
#include "casos/casos_sistema.h"
#include "casos/leer.h"
#include "firma/firma.h"
#include "sistema/archivos.h"
#include "sistema/procesos.h"
#include "sistema/registro.h"
#include "sistema/servicios.h"
#include "win32/enlace_win32.h"

using namespace tessaly;
using namespace tessaly::casos;

namespace {

// Resultado does the counting, and wmain turns fallos into the exit code.
int fallos = 0, total = 0;

// Counts and prints one case. The detail is printed for passing cases too, so the log shows what
// the real system answered.
void Resultado(const char* grupo, const char* caso, bool bien, const std::string& detalle = {}) {
  ++total;
  if (!bien) ++fallos;
  std::printf("%s %s: %s%s%s\n", bien ? "ok   " : "FALLO", grupo, caso, detalle.empty() ? "" : " -- ",
              detalle.c_str());
}

std::string U8(wview t) { return Narrow(t); }

// Turns Unix seconds into 100 ns ticks since 1601; the two epochs are 11644473600 seconds apart.
// So 0 becomes 116444736000000000, split into the two 32-bit halves of a FILETIME.
FILETIME DesdeUnix(int64_t s) {
  uint64_t v = static_cast<uint64_t>((s + 11644473600LL) * 10000000LL);
  FILETIME f;
  f.dwLowDateTime = static_cast<DWORD>(v);
  f.dwHighDateTime = static_cast<DWORD>(v >> 32);
  return f;
}

// Creates every folder along an absolute path. It starts at index 3 to step over the drive: for
// C:\a\b it creates C:\a when i is 4 and C:\a\b when i is 6. Failures are ignored, because a
// folder that already exists also makes CreateDirectoryW fail.
void CrearCarpetas(const std::wstring& ruta) {
  for (size_t i = 3; i <= ruta.size(); ++i)
    if (i == ruta.size() || ruta[i] == L'\\') CreateDirectoryW(ruta.substr(0, i).c_str(), nullptr);
}

// Writes the cases' files with fixed contents and times, replacing those of an earlier run. Stops
// with false at the first file that cannot be created, and wmain then runs no case.
bool CrearArchivos(const std::wstring& base) {
  for (const Archivo& a : kArchivos) {
    std::wstring ruta = base + L"\\" + a.ruta;
    CrearCarpetas(ruta.substr(0, ruta.find_last_of(L'\\')));
    HANDLE h = ::CreateFileW(ruta.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    std::string c = a.contenido;
    ::WriteFile(h, c.data(), static_cast<DWORD>(c.size()), &n, nullptr);
    // Set after the write, which would otherwise replace the last-write time that the cases
    // compare.
    FILETIME t = DesdeUnix(a.tiempo);
    ::SetFileTime(h, nullptr, nullptr, &t);
    ::CloseHandle(h);
  }
  return true;
}

// Prints one line per value and registry view, with the arguments separated by bars. A value whose
// vista is 0 belongs to both views and gives two lines, /reg:32 and /reg:64; one with vista 32
// gives just the first.
void ImprimirRegistro() {
  for (const ValorRegistro& v : kValores) {
    for (int vista : {32, 64}) {
      if (v.vista && v.vista != vista) continue;
      std::printf("%s\\%s|/v|%s|/t|%s|/d|%s|/reg:%d|/f\n", U8(v.raiz).c_str(), U8(v.clave).c_str(),
                  U8(v.nombre).c_str(), U8(v.tipo).c_str(), U8(v.datos).c_str(), vista);
    }
  }
}


void CasosRegistro() {
  for (const CasoRegistro& c : kCasosRegistro) {
    wstr texto = L"sin tocar";
    bool ok = LeerCaso(c, texto);
    // Three conditions: the result is the expected one, a successful read gives the expected text
    // if the case has one, and a failed read leaves the marker in place.
    bool bien = ok == c.esperado && (!ok || !c.texto || texto == c.texto) && (ok || texto == L"sin tocar");
    Resultado("registro", c.caso, bien, "leido " + std::to_string(ok) + " '" + U8(texto) + "'");
  }
}


void CasosArchivos(const std::wstring& base) {
  for (const CasoArchivo& c : kCasosArchivo) {
    std::wstring ruta = base + L"\\" + c.ruta;
    bool bien = false;
    std::string detalle;
    switch (c.operacion) {
      case Operacion::existe: {
        int64_t t = 0;
        Handle h = FindExisting(ruta, t);
        // The time counts only when the file should exist and the case gives one; a negative
        // tiempo means it is not compared.
        bien = (h != kInvalidHandle) == c.esperado && (!c.esperado || c.tiempo < 0 || t == c.tiempo);
        detalle = "tiempo " + std::to_string(t);
        if (h != kInvalidHandle) Sistema().FindClose(h);
        break;
      }
      case Operacion::archivos:
      case Operacion::carpetas: {
        std::vector<wstr> lista;
        bool ok = c.operacion == Operacion::archivos ? ListFiles(ruta, lista) : ListFolders(ruta, lista);
        std::set<std::string> vistos;
        for (const wstr& n : lista) vistos.insert(U8(n)), detalle += U8(n) + " ";
        // The names are compared only after a successful listing, and as a set, so their order
        // does not matter.
        bien = ok == c.esperado && (!ok || vistos == Conjunto(c.lista));
        break;
      }
      case Operacion::abrir: {
        Handle h = OpenForRead(ruta);
        bien = (h != kInvalidHandle) == c.esperado;
        if (h != kInvalidHandle) Sistema().CloseHandle(h);
        break;
      }
    }
    Resultado("archivos", c.caso, bien, detalle);
  }
  // A file its product holds open for writing does not open, but is there.
  std::wstring retenido = base + L"\\Acme\\acme.exe";
  // Share mode 0 refuses other opens for as long as h is open, so it has to stay open until
  // OpenForRead and both time lookups are done.
  HANDLE h = ::CreateFileW(retenido.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  int64_t t = 0;
  Handle b = FindExisting(retenido, t);
  Handle f = OpenForRead(retenido);
  int64_t t2 = 0;
  // FileEntryTime is reached only when the earlier conditions hold, and it fills t2 separately
  // from the time the search gave.
  Resultado("archivos", "retenido: no abre, pero existe con su tiempo",
            h != INVALID_HANDLE_VALUE && f == kInvalidHandle && b != kInvalidHandle && t == 1370000000 &&
                FileEntryTime(retenido, t2) && t2 == 1370000000);
  Resultado("archivos", "entrada de archivo: una carpeta no cuenta", !FileEntryTime(base + L"\\Acme\\Datos", t2));
  // Each handle goes back through the call for its kind, and h last.
  if (b != kInvalidHandle) Sistema().FindClose(b);
  if (f != kInvalidHandle) Sistema().CloseHandle(f);
  if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
}

void CasosIni(const std::wstring& base) {
  for (const CasoIni& c : kCasosIni) {
    wstr valor = L"sin tocar";
    bool ok = ReadIniValue(base + L"\\" + c.ruta, c.seccion, c.entrada, valor);
    Resultado("ini", c.caso, ok == c.esperado && (!ok || valor == c.valor), U8(valor));
  }
}

void CasosProcesos() {
  for (const CasoProceso& c : kCasosProceso) {
    uint32_t pid = FindProcess(c.nombre);
    // The own process is checked against the pid Windows gives this run; 2 accepts any nonzero
    // pid, and 0 requires that nothing was found.
    bool bien = c.esperado == 1 ? pid == GetCurrentProcessId() : c.esperado == 2 ? pid != 0 : pid == 0;
    Resultado("procesos", c.caso, bien, "pid " + std::to_string(pid));
  }
}

void CasosServicios() {
  for (const CasoServicio& c : kCasosServicio) {
    wstr texto = L"sin tocar";
    // Cleared so that an error left by an earlier call is not printed as this one's. It is read
    // straight after the call, before the printing can change it.
    SetLastError(0);
    bool ok = ServicePropertyText(c.servicio, c.propiedad, texto);
    DWORD error = GetLastError();
    Resultado("servicios", c.caso, ok == c.esperado && (!ok || texto == c.texto),
              U8(texto) + " (error " + std::to_string(error) + ")");
  }
}

// True when the slot holds the very address GetProcAddress gives. GetModuleHandleW does not load
// anything, so a module not yet in the process gives false.
bool Enlazada(void*& ranura, const wchar_t* modulo, const char* funcion) {
  HMODULE m = GetModuleHandleW(modulo);
  return m && win32::LeerRanura(&ranura) == reinterpret_cast<void*>(GetProcAddress(m, funcion));
}

// The binding table: kernel32 at load, the others at the first call through
// any slot of their module.
void CasosEnlace() {
  Resultado("enlace", "kernel32 enlazado al cargar", Enlazada(win32::ranuraCloseHandle, L"kernel32.dll", "CloseHandle"));
  // Has to be read before CoInitializeEx, whose first call binds the module; afterwards it could
  // no longer show that the slot was unbound.
  const bool antes = !Enlazada(win32::ranuraCoUninitialize, L"ole32.dll", "CoUninitialize");
  const int32_t hr = Sistema().CoInitializeEx();
  // Neither of the two functions checked has been called yet, so finding them bound shows that one
  // call bound the other slots as well.
  Resultado("enlace", "ole32 se enlaza entero en su primera llamada",
            antes && hr >= 0 && Enlazada(win32::ranuraCoUninitialize, L"ole32.dll", "CoUninitialize") &&
                Enlazada(win32::ranuraCoCreateInstance, L"ole32.dll", "CoCreateInstance"));
  // Printed as a note and not counted as a case, since what is registered here depends on the
  // machine.
  std::string wmi = "sin conexion";
  if (auto s = Sistema().WmiConnect(L"\\\\.\\root\\SecurityCenter2")) {
    wmi = "conectado";
    if (s->ExecQuery(L"SELECT * FROM AntiVirusProduct")) {
      while (s->Next()) {
        wstr nombre;
        int64_t estado = -1;
        s->GetString(L"displayName", nombre);
        int r = s->GetInteger(L"productState", estado);
        wmi += ", " + U8(nombre) + " " + std::to_string(r) + ":" + std::to_string(estado);
      }
    }
  }
  std::printf("nota  centro de seguridad: %s\n", wmi.c_str());
  // The WMI path itself, on a namespace every system has.
  wstr titulo;
  int64_t idioma = -1;
  // Stays at -1 unless a row was reached and its integer read, so a failed connection or an empty
  // query fails the case.
  int leido = -1;
  if (auto s = Sistema().WmiConnect(L"\\\\.\\root\\cimv2")) {
    if (s->ExecQuery(L"SELECT * FROM Win32_OperatingSystem") && s->Next()) {
      s->GetString(L"Caption", titulo);
      leido = s->GetInteger(L"OSLanguage", idioma);
    }
  }
  Resultado("wmi", "root\\cimv2 responde", !titulo.empty() && leido != -1,
            U8(titulo) + " " + std::to_string(leido) + ":" + std::to_string(idioma));
  // A successful CoInitializeEx, S_FALSE included, needs its matching CoUninitialize; a failed one
  // must not have it.
  if (hr >= 0) Sistema().CoUninitialize();
}

void CasosSistema() {
  int codigo = GetOsCode();
  uint32_t banderas = 0;
  DetectOsFlags(banderas);
  Resultado("sistema", "codigo reconocido", codigo > 0, "codigo " + std::to_string(codigo) + " banderas " +
                                                            std::to_string(banderas));
  Resultado("sistema", "Windows XP SP2 o posterior", VersionAtLeast(5, 1, 2));
  Resultado("sistema", "no mas alla de la version que corre", !VersionAtLeast(99, 0, 0));
  char corto[4];
  // Six letters do not fit in 4 bytes: the call returns 0 but must still leave a terminated string
  // of at most three characters.
  Resultado("sistema", "WideToAnsi cortado termina en NUL",
            WideToAnsi(L"abcdef", corto, 4) == 0 && corto[3] == 0);
  // With no buffer it returns the size needed: three letters and the NUL.
  Resultado("sistema", "WideToAnsi mide", WideToAnsi(L"abc", nullptr, 0) == 4);
  wchar_t exe[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // The DLL is looked for beside this program: the executable's path up to its last backslash,
  // plus the DLL's name.
  std::wstring dll = std::wstring(exe, n).substr(0, std::wstring(exe, n).find_last_of(L'\\')) + L"\\tessaly.dll";
  uint8_t a[20], b[20];
  Sha1(reinterpret_cast<const uint8_t*>("abc"), 3, a);
  static const uint8_t abc[20] = {0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81, 0x6a, 0xba, 0x3e,
                                  0x25, 0x71, 0x78, 0x50, 0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d};
  std::string largo(1000, 'z');
  // 1000 bytes are 15 full blocks of 64 and 40 bytes more, so this covers hashing over many
  // blocks. Comparing with Sha1Portable makes sure that the SHA instructions, where they are used,
  // give the same digest.
  Sha1(reinterpret_cast<const uint8_t*>(largo.data()), largo.size(), b);
  uint8_t c[20];
  Sha1Portable(reinterpret_cast<const uint8_t*>(largo.data()), largo.size(), c);
  Resultado("sistema", "SHA-1 conocido", std::equal(a, a + 20, abc) && std::equal(b, b + 20, c),
            Sha1Accelerated() ? "con instrucciones SHA" : "portable");
  HMODULE m = LoadLibraryW(dll.c_str());
  Resultado("sistema", "tessaly.dll carga", m != nullptr);
  if (m) FreeLibrary(m);
}

}  // namespace

// "registro" prints and leaves without creating files. "casos" creates the files first, because
// the file and INI cases read them, and relies on the registry values having been added
// beforehand.
int wmain(int argc, wchar_t** argv) {
  std::wstring orden = argc > 1 ? argv[1] : L"";
  if (orden == L"registro") {
    ImprimirRegistro();
    return 0;
  }
  if (orden != L"casos" || argc < 3) {
    std::fprintf(stderr, "uso: tessaly_prueba registro | casos <carpeta>\n");
    return 2;
  }
  std::wstring base = argv[2];
  if (!CrearArchivos(base)) {
    std::fprintf(stderr, "no se pudieron crear los archivos\n");
    return 2;
  }
  CasosSistema();
  CasosEnlace();
  CasosRegistro();
  // Must stand between the registry and the service cases: no service function has been called
  // yet, so the bound slot comes from the registry calls alone.
  Resultado("enlace", "advapi32 enlazado entero por el registro",
            Enlazada(win32::ranuraOpenServiceW, L"advapi32.dll", "OpenServiceW"));
  CasosArchivos(base);
  CasosIni(base);
  CasosProcesos();
  CasosServicios();
  std::printf("%d casos, %d fallos\n", total, fallos);
  // Capped because shells reserve 126 and above, and because a status cut to 8 bits would turn 256
  // failures into 0. So 300 failures give 125.
  return fallos > 125 ? 125 : fallos;
}
