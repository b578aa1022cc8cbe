// The binding table: advapi32, ntdll, kernel32 and ole32 slots with their
// fallbacks. kernel32 is bound while the library loads; the other modules at
// the first call through any of their slots.
#include "win32/enlace_win32.h"

#include <objbase.h>

#include <string>

#include "base/enlace.h"

namespace tessaly::win32 {

// Calls system functions through pointer slots that start at a stub and are filled by name later.
// The first call through a slot runs Stub::Llamada, which passes the slot's module to BindModule
// and then calls through the slot again with the same arguments. The tables tie each function name
// to its slot and to a fallback of the same signature, and kModulos groups them by DLL. Modules
// load by full path from the system folder, and a failed or overlong folder lookup gives null.
// Initialisation order matters: slots first, then the tables, then enlaceAlCargar.
HMODULE CargarDelSistema(const wchar_t* nombre) {
  wchar_t carpeta[MAX_PATH];
  UINT n = GetSystemDirectoryW(carpeta, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return nullptr;
  std::wstring ruta(carpeta, n);
  ruta += L'\\';
  ruta += nombre;
  return LoadLibraryW(ruta.c_str());
}

void* LeerRanura(void* const* ranura) { return SlotRead(ranura); }

// RInitializeCriticalSectionEx calls through this slot before TSL_RANURA defines it further down,
// and the header does not list it.
extern void* ranuraInitializeCriticalSectionAndSpinCount;

namespace {

// Gives the binder its two operations. Resolve yields null for a name the module does not export.
class CargadorSistema : public ModuleLoader {
 public:
  void* Load(const wchar* nombre) override { return reinterpret_cast<void*>(CargarDelSistema(nombre)); }
  void* Resolve(void* modulo, const char* nombre) override {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(modulo), nombre));
  }
};

// Built on first use, so it is ready for enlaceAlCargar and for a stub called during static
// initialisation.
CargadorSistema& Cargador() {
  static CargadorSistema c;
  return c;
}

// Declared ahead because the stubs need the table, while the table needs the slots and fallbacks
// that come after them.
BIND_MODULE* Modulos();

// A stub binds its slot's module, then continues into the slot.
template <size_t M, void** S, typename F>
struct Stub;
// Splits the function pointer type into R and A so that the stub has the exact signature and
// WINAPI convention of its function. A stub is not told which slot it was called through, so the
// slot address S is a template argument and each slot gets its own stub.
template <size_t M, void** S, typename R, typename... A>
struct Stub<M, S, R(WINAPI*)(A...)> {
  static R WINAPI Llamada(A... a) {
    BindModule(Modulos()[M], Cargador());
    // The slot is read again because BindModule is expected to have replaced its content. A slot
    // still holding this stub would make it call itself without end.
    return reinterpret_cast<R(WINAPI*)(A...)>(SlotRead(S))(a...);
  }
};

template <typename F>
void* P(F f) {
  return reinterpret_cast<void*>(f);
}

// Fallbacks: the failure values of the missing function; none sets the last error.
SC_HANDLE WINAPI ROpenServiceA(SC_HANDLE, LPCSTR, DWORD) { return nullptr; }
SC_HANDLE WINAPI ROpenServiceW(SC_HANDLE, LPCWSTR, DWORD) { return nullptr; }
// Any nonzero LSTATUS reads as failure, so Win32Api::RegOpenKeyEx leaves its key untouched when it
// gets this 1.
LSTATUS WINAPI RRegCloseKey(HKEY) { return 1; }
LSTATUS WINAPI RRegOpenKeyExA(HKEY, LPCSTR, DWORD, REGSAM, PHKEY) { return 1; }
LSTATUS WINAPI RRegOpenKeyExW(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY) { return 1; }
LSTATUS WINAPI RRegQueryValueExA(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) { return 1; }
LSTATUS WINAPI RRegQueryValueExW(HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) { return 1; }
BOOL WINAPI RCloseServiceHandle(SC_HANDLE) { return FALSE; }
// Nonzero status, so Win32Api::RtlGetVersion returns it before it copies any version field.
LONG WINAPI RRtlGetVersion(OSVERSIONINFOEXW*) { return static_cast<LONG>(0xC0000001); }
// This and REncodePointer return the pointer unchanged, so the two fallbacks undo each other.
PVOID WINAPI RDecodePointer(PVOID p) { return p; }
PVOID WINAPI REncodePointer(PVOID p) { return p; }
BOOL WINAPI RGetModuleHandleExW(DWORD, LPCWSTR nombre, HMODULE* m) {
  HMODULE h = GetModuleHandleW(nombre);
  if (m) *m = h;
  return h != nullptr;
}
// InitializeCriticalSection returns nothing, so success is reported as TRUE; the spin count is
// dropped.
BOOL WINAPI RInitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD) {
  InitializeCriticalSection(cs);
  return TRUE;
}
// Falls back in two steps: the call goes to the older function's slot, which may itself end in the
// fallback above. The flags are dropped, as that function has no such parameter.
BOOL WINAPI RInitializeCriticalSectionEx(LPCRITICAL_SECTION cs, DWORD vueltas, DWORD) {
  return Llamar<decltype(&RInitializeCriticalSectionAndSpinCount)>(ranuraInitializeCriticalSectionAndSpinCount)(
      cs, vueltas);
}
VOID WINAPI RAcquireSRWLockExclusive(PSRWLOCK) {}
BOOL WINAPI RCloseHandle(HANDLE) { return FALSE; }
HANDLE WINAPI RCreateFileA(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
  // CreateFile reports failure with this value, not with null, and callers compare against it.
  return INVALID_HANDLE_VALUE;
}
HANDLE WINAPI RCreateFileW(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
  return INVALID_HANDLE_VALUE;
}
HANDLE WINAPI RCreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD) {
  return nullptr;
}
BOOL WINAPI RGetFileSizeEx(HANDLE, PLARGE_INTEGER) { return FALSE; }
BOOL WINAPI RIsDebuggerPresent() { return FALSE; }
VOID WINAPI RReleaseSRWLockExclusive(PSRWLOCK) {}
BOOL WINAPI RSetFilePointerEx(HANDLE, LARGE_INTEGER, PLARGE_INTEGER, DWORD) { return FALSE; }
BOOLEAN WINAPI RTryAcquireSRWLockExclusive(PSRWLOCK) { return FALSE; }
HRESULT WINAPI RCoCreateInstance(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID* objeto) {
  // Cleared so that a caller testing the pointer, as WmiConnect does, finds no stale value.
  if (objeto) *objeto = nullptr;
  return static_cast<HRESULT>(0x80004005L);  // E_FAIL
}
HRESULT WINAPI RCoInitializeEx(LPVOID, DWORD) { return 1; }  // S_FALSE: already initialised
void WINAPI RCoUninitialize() {}

}  // namespace

// One slot per entry, starting at its stub.
#define TSL_RANURA(modulo, funcion)                                                                      \
  void* ranura##funcion = P(&Stub<modulo, &ranura##funcion, decltype(&R##funcion)>::Llamada);

// The number is an index into kModulos: 0 advapi32, 1 ntdll, 2 kernel32, 3 ole32. With a wrong
// number the stub would bind another module and leave its own slot unbound.
TSL_RANURA(0, OpenServiceA)
TSL_RANURA(0, OpenServiceW)
TSL_RANURA(0, RegCloseKey)
TSL_RANURA(0, RegOpenKeyExA)
TSL_RANURA(0, RegOpenKeyExW)
TSL_RANURA(0, RegQueryValueExA)
TSL_RANURA(0, RegQueryValueExW)
TSL_RANURA(0, CloseServiceHandle)
TSL_RANURA(1, RtlGetVersion)
TSL_RANURA(2, DecodePointer)
TSL_RANURA(2, EncodePointer)
TSL_RANURA(2, GetModuleHandleExW)
TSL_RANURA(2, InitializeCriticalSectionAndSpinCount)
TSL_RANURA(2, InitializeCriticalSectionEx)
TSL_RANURA(2, AcquireSRWLockExclusive)
TSL_RANURA(2, CloseHandle)
TSL_RANURA(2, CreateFileA)
TSL_RANURA(2, CreateFileW)
TSL_RANURA(2, CreateThread)
TSL_RANURA(2, GetFileSizeEx)
TSL_RANURA(2, IsDebuggerPresent)
TSL_RANURA(2, ReleaseSRWLockExclusive)
TSL_RANURA(2, SetFilePointerEx)
TSL_RANURA(2, TryAcquireSRWLockExclusive)
TSL_RANURA(3, CoCreateInstance)
TSL_RANURA(3, CoInitializeEx)
TSL_RANURA(3, CoUninitialize)
#undef TSL_RANURA

namespace {

// Builds name, slot and fallback from one word so they cannot drift apart: RegCloseKey gives
// "RegCloseKey", &ranuraRegCloseKey and RRegCloseKey.
#define TSL_ENTRADA(funcion) {#funcion, &ranura##funcion, P(&R##funcion)}
BIND_ENTRY kAdvapi[] = {TSL_ENTRADA(OpenServiceA),     TSL_ENTRADA(OpenServiceW),       TSL_ENTRADA(RegCloseKey),
                        TSL_ENTRADA(RegOpenKeyExA),    TSL_ENTRADA(RegOpenKeyExW),      TSL_ENTRADA(RegQueryValueExA),
                        TSL_ENTRADA(RegQueryValueExW), TSL_ENTRADA(CloseServiceHandle)};
BIND_ENTRY kNtdll[] = {TSL_ENTRADA(RtlGetVersion)};
BIND_ENTRY kKernel[] = {TSL_ENTRADA(DecodePointer),
                        TSL_ENTRADA(EncodePointer),
                        TSL_ENTRADA(GetModuleHandleExW),
                        TSL_ENTRADA(InitializeCriticalSectionAndSpinCount),
                        TSL_ENTRADA(InitializeCriticalSectionEx),
                        TSL_ENTRADA(AcquireSRWLockExclusive),
                        TSL_ENTRADA(CloseHandle),
                        TSL_ENTRADA(CreateFileA),
                        TSL_ENTRADA(CreateFileW),
                        TSL_ENTRADA(CreateThread),
                        TSL_ENTRADA(GetFileSizeEx),
                        TSL_ENTRADA(IsDebuggerPresent),
                        TSL_ENTRADA(ReleaseSRWLockExclusive),
                        TSL_ENTRADA(SetFilePointerEx),
                        TSL_ENTRADA(TryAcquireSRWLockExclusive)};
BIND_ENTRY kOle[] = {TSL_ENTRADA(CoCreateInstance), TSL_ENTRADA(CoInitializeEx), TSL_ENTRADA(CoUninitialize)};
#undef TSL_ENTRADA

// The order must match the indexes given to TSL_RANURA; a new module goes at the end, with the
// array size raised.
BIND_MODULE kModulos[4] = {{L"advapi32.dll", kAdvapi, std::size(kAdvapi)},
                           {L"ntdll.dll", kNtdll, std::size(kNtdll)},
                           {L"kernel32.dll", kKernel, std::size(kKernel)},
                           {L"ole32.dll", kOle, std::size(kOle)}};

BIND_MODULE* Modulos() { return kModulos; }

// kernel32 is bound on the loading thread, before any export can be called.
struct EnlaceAlCargar {
  // Must stay below the slots and tables. Objects in one source file are initialised in order, and
  // a slot initialised after this ran would be set back to its stub.
  EnlaceAlCargar() { BindModulesByName(kModulos, L"kernel32.dll", Cargador()); }
} enlaceAlCargar;

}  // namespace

}  // namespace tessaly::win32
