// The Win32 back end of SystemApi: the real system calls. The functions of
// the binding table are called through their slots.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <tlhelp32.h>
#include <wbemidl.h>

#include <mutex>

#include "win32/sin_macros.h"

#include "sistema/system_api.h"
#include "win32/enlace_win32.h"

namespace tessaly {

namespace {

using namespace win32;

// Answers SystemApi calls with the real Windows functions, converting between the library's types
// and the Win32 ones on the way in and out. Text arrives as views, so Win32Api copies it into a
// wstr where the system needs a terminated string. WmiConnect returns a SesionWmi, on which
// ExecQuery comes first, then Next before the properties of each row are read. Process listing
// goes through functions that Procesos looks up once. SistemaPredeterminado hands out one shared
// instance, so its service manager lock covers every caller.
HANDLE H(Handle h) { return reinterpret_cast<HANDLE>(h); }
// Keeps the value as it is, so a null HANDLE becomes 0.
Handle D(HANDLE h) { return reinterpret_cast<Handle>(h); }
// Joins the two halves into one count of 100-nanosecond units. The high half is widened before the
// shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 5 give 4294967301.
FileTime F(const FILETIME& f) { return (FileTime(f.dwHighDateTime) << 32) | f.dwLowDateTime; }

// Turns a library handle into an HKEY. In a 64-bit process the root 0x80000002 becomes
// 0xFFFFFFFF80000002, the form the Windows headers give HKEY_LOCAL_MACHINE. Values outside the
// root range are keys opened earlier and pass unchanged.
HKEY Clave(Handle h) {
  // Predefined roots are sign-extended 32-bit values.
  if (h >= kHkeyClassesRoot && h <= kHkeyCurrentConfig)
    return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(static_cast<uint32_t>(h))));
  return reinterpret_cast<HKEY>(h);
}

// The process-snapshot functions, looked up once per process.
struct FuncionesDeProcesos {
  // Each pointer stays null if kernel32 or its name is not found, so callers test before use.
  decltype(&::CreateToolhelp32Snapshot) snapshot = nullptr;
  decltype(&::Process32FirstW) primero = nullptr;
  decltype(&::Process32NextW) siguiente = nullptr;
};

// call_once makes concurrent first callers wait until the pointers are filled. The early return
// also counts as done, so a failed load is not tried again.
const FuncionesDeProcesos& Procesos() {
  static std::once_flag una;
  static FuncionesDeProcesos f;
  std::call_once(una, [] {
    // This module reference is never released, which keeps the pointers below valid.
    HMODULE k = CargarDelSistema(L"Kernel32.dll");
    if (!k) return;
    f.snapshot = reinterpret_cast<decltype(f.snapshot)>(
        reinterpret_cast<void*>(GetProcAddress(k, "CreateToolhelp32Snapshot")));
    // The W names match the PROCESSENTRY32W records passed in; the names without W take the
    // narrow-character record.
    f.primero = reinterpret_cast<decltype(f.primero)>(reinterpret_cast<void*>(GetProcAddress(k, "Process32FirstW")));
    f.siguiente = reinterpret_cast<decltype(f.siguiente)>(reinterpret_cast<void*>(GetProcAddress(k, "Process32NextW")));
  });
  return f;
}

// Translates a directory entry for both FindFirstFile and FindNextFile.
void Copiar(const WIN32_FIND_DATAW& w, FindData& d) {
  d.attributes = w.dwFileAttributes;
  d.creationTime = F(w.ftCreationTime);
  d.lastAccessTime = F(w.ftLastAccessTime);
  d.lastWriteTime = F(w.ftLastWriteTime);
  // Sizes of 4 GB and more need the high half: high 1 and low 0 mean 4294967296 bytes.
  d.size = (uint64_t(w.nFileSizeHigh) << 32) | w.nFileSizeLow;
  d.name = w.cFileName;
}

void Copiar(const PROCESSENTRY32W& p, ProcessEntry& e) {
  e.processId = p.th32ProcessID;
  e.parentProcessId = p.th32ParentProcessID;
  e.exeFile = p.szExeFile;
}

// Longest wait for the next security-center entry, in milliseconds.
constexpr LONG kEsperaWmiMs = 10000;

// One WMI connection with at most one open query and one current row. It takes over the caller's
// references to both pointers without adding its own, and the services pointer must not be null,
// because ExecQuery uses it unchecked.
class SesionWmi : public WmiSession {
 public:
  SesionWmi(IWbemLocator* l, IWbemServices* s) : locator_(l), servicios_(s) {}
  ~SesionWmi() override {
    // Releases in reverse order of acquisition: row, enumerator, services, locator.
    Soltar();
    if (servicios_) servicios_->Release();
    if (locator_) locator_->Release();
  }
  bool ExecQuery(wview wql) override {
    // Drops the previous query's results first; otherwise the new enumerator would overwrite the
    // old pointer and leak it.
    Soltar();
    BSTR lenguaje = SysAllocString(L"WQL");
    // Takes an explicit length, since a view need not end in NUL.
    BSTR consulta = SysAllocStringLen(wql.data(), static_cast<UINT>(wql.size()));
    // The call returns before the results are ready, so a query that fails later may show up only
    // in Next. Forward-only rows cannot be visited twice.
    HRESULT hr = servicios_->ExecQuery(lenguaje, consulta, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                       nullptr, &enumerador_);
    SysFreeString(consulta);
    SysFreeString(lenguaje);
    return SUCCEEDED(hr) && enumerador_;
  }
  // Moves to the next row. The old row is released first because the enumerator writes over
  // actual_, so a row's properties must be read before the next call.
  bool Next() override {
    if (actual_) {
      actual_->Release();
      actual_ = nullptr;
    }
    if (!enumerador_) return false;
    ULONG devueltos = 0;
    // A security center that does not answer ends the list instead of
    // holding the detection (and a stop request) for ever.
    HRESULT hr = enumerador_->Next(kEsperaWmiMs, 1, &actual_, &devueltos);
    // The end of the list and a timeout are both success codes in WMI, so the returned count has
    // to be checked as well.
    return SUCCEEDED(hr) && devueltos == 1 && actual_;
  }
  // Returns false, with out unchanged, when there is no row, the property cannot be read, or it is
  // not text. A null BSTR also counts as no text.
  bool GetString(wview propiedad, wstr& out) override {
    VARIANT v;
    if (!Leer(propiedad, v)) return false;
    bool ok = v.vt == VT_BSTR && v.bstrVal;
    // Copied before VariantClear frees the string. The stored length is used, so an embedded NUL
    // does not cut the text.
    if (ok) out.assign(v.bstrVal, SysStringLen(v.bstrVal));
    VariantClear(&v);
    return ok;
  }
  // Returns -1 if the property cannot be read, 0 if it holds another type, such as null or text,
  // and 1 if out was set.
  int GetInteger(wview propiedad, int64_t& out) override {
    VARIANT v;
    if (!Leer(propiedad, v)) return -1;
    int r = 0;
    switch (v.vt) {
      case VT_I4: out = v.lVal, r = 1; break;
      // The unsigned members keep large values positive: 4294967295 stays that number instead of
      // becoming -1.
      case VT_UI4: out = v.ulVal, r = 1; break;
      case VT_I2: out = v.iVal, r = 1; break;
      case VT_UI2: out = v.uiVal, r = 1; break;
      default: break;
    }
    VariantClear(&v);
    return r;
  }

 private:
  // Reads a property of the current row. After true, the caller owns v and must clear it with
  // VariantClear.
  bool Leer(wview propiedad, VARIANT& v) {
    if (!actual_) return false;
    VariantInit(&v);
    wstr nombre(propiedad);
    return SUCCEEDED(actual_->Get(nombre.c_str(), 0, &v, nullptr, nullptr));
  }
  // Sets each pointer to null after its release, so a repeated call does nothing. ExecQuery and
  // the destructor both rely on this.
  void Soltar() {
    if (actual_) actual_->Release(), actual_ = nullptr;
    if (enumerador_) enumerador_->Release(), enumerador_ = nullptr;
  }
  IWbemLocator* locator_;
  IWbemServices* servicios_;
  IEnumWbemClassObject* enumerador_ = nullptr;
  // Current row; null until Next has fetched one.
  IWbemClassObject* actual_ = nullptr;
};

// Keeps no record of the handles it gives out. The caller returns each one through the matching
// close: RegCloseKey, CloseServiceHandle, FindClose or CloseHandle.
class Win32Api : public SystemApi {
 public:
  int32_t RtlGetVersion(OsVersionInfo& info) override {
    OSVERSIONINFOEXW v{};
    // The system uses this size to tell the extended structure from the shorter one, so it must be
    // set before the call.
    v.dwOSVersionInfoSize = sizeof v;
    LONG st = Llamar<RtlGetVersionFn>(ranuraRtlGetVersion)(&v);
    if (st != 0) return st;
    info.size = v.dwOSVersionInfoSize;
    info.majorVersion = v.dwMajorVersion;
    info.minorVersion = v.dwMinorVersion;
    info.buildNumber = v.dwBuildNumber;
    info.platformId = v.dwPlatformId;
    info.servicePackMajor = v.wServicePackMajor;
    info.servicePackMinor = v.wServicePackMinor;
    info.suiteMask = v.wSuiteMask;
    info.productType = v.wProductType;
    return 0;
  }
  // The system compares major, then minor, then service pack, and the first difference decides. A
  // request for 6.1 with service pack 1 therefore passes on 6.2 without one. From Windows 8.1 on,
  // the answer also depends on the host program's manifest.
  bool VerifyVersionAtLeast(uint32_t major, uint32_t minor, uint16_t sp) override {
    OSVERSIONINFOEXW v{};
    v.dwOSVersionInfoSize = sizeof v;  // 284
    v.dwMajorVersion = major;
    v.dwMinorVersion = minor;
    v.wServicePackMajor = sp;
    DWORDLONG m = 0;
    // Each call adds one condition to the mask built so far. The three fields must be the same
    // ones named in the VerifyVersionInfoW flags.
    m = VerSetConditionMask(m, VER_MAJORVERSION, VER_GREATER_EQUAL);
    m = VerSetConditionMask(m, VER_MINORVERSION, VER_GREATER_EQUAL);
    m = VerSetConditionMask(m, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&v, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, m) != FALSE;
  }
  // Returns -1 if the function does not exist, 0 if the call fails and 1 if wow64 was set.
  // kernel32 is already loaded in every Win32 process, so its handle is borrowed and needs no
  // release.
  int IsWow64Process(bool& wow64) override {
    using Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
    HMODULE k = GetModuleHandleW(L"kernel32.dll");
    auto f = k ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(k, "IsWow64Process"))) : nullptr;
    if (!f) return -1;
    BOOL w = FALSE;
    if (!f(GetCurrentProcess(), &w)) return 0;
    wow64 = w != FALSE;
    return 1;
  }
  // Returns the byte count, or the size needed when buffer is null. With withNul the length -1
  // makes the terminator count too: "abc" gives 4, otherwise 3, in a single-byte code page. A
  // result of 0 means failure, which includes empty text without its NUL.
  int WideToMultiByte(wview text, bool withNul, char* buffer, int size) override {
    wstr t(text);
    return WideCharToMultiByte(CP_ACP, 0, t.c_str(), withNul ? -1 : static_cast<int>(t.size()), buffer,
                               buffer ? size : 0, nullptr, nullptr);
  }
  wstr MultiByteToWide(const char* bytes, int length) override {
    // The system call rejects a length of 0 and takes -1 to mean terminated input, so neither may
    // reach it.
    if (length <= 0) return {};
    // The first call only measures; the second fills a string of exactly that many characters.
    int n = MultiByteToWideChar(CP_ACP, 0, bytes, length, nullptr, 0);
    wstr out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, bytes, length, out.data(), n);
    return out;
  }

  int32_t RegOpenKeyEx(Handle root, wview subkey, uint32_t access, Handle& key) override {
    wstr s(subkey);
    HKEY k = nullptr;
    LONG r = Llamar<decltype(&::RegOpenKeyExW)>(ranuraRegOpenKeyExW)(Clave(root), s.c_str(), 0, access, &k);
    // key is written only on success, so a failed open leaves the caller's value alone.
    if (r == ERROR_SUCCESS) key = reinterpret_cast<Handle>(k);
    return r;
  }
  // With data null and size given, this asks for the size alone. Sizes are in bytes, also for
  // text.
  int32_t RegQueryValueEx(Handle key, wview name, uint32_t* type, uint8_t* data, uint32_t* size) override {
    wstr n(name);
    DWORD t = 0, s = size ? *size : 0;
    LONG r = Llamar<decltype(&::RegQueryValueExW)>(ranuraRegQueryValueExW)(Clave(key), n.c_str(), nullptr,
                                                                          type ? &t : nullptr, data,
                                                                          size ? &s : nullptr);
    // ERROR_MORE_DATA also carries a valid type and the needed size: a 4-byte value read with a
    // size of 2 returns it with size set to 4.
    if (type && (r == ERROR_SUCCESS || r == ERROR_MORE_DATA)) *type = t;
    if (size) *size = s;
    return r;
  }
  // The count bounds the indexes for RegEnumKeyEx: 3 subkeys have indexes 0 to 2.
  int32_t RegQueryInfoKey(Handle key, uint32_t& subkeys) override {
    DWORD n = 0;
    LONG r = RegQueryInfoKeyW(Clave(key), nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
    if (r == ERROR_SUCCESS) subkeys = n;
    return r;
  }
  // On entry nameLength is the buffer size in characters with room for the NUL; on success it is
  // the name's length without it. "Acme" needs at least 5 and returns 4.
  int32_t RegEnumKeyEx(Handle key, uint32_t index, wchar* name, uint32_t& nameLength) override {
    DWORD n = nameLength;
    LONG r = RegEnumKeyExW(Clave(key), index, name, &n, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_SUCCESS) nameLength = n;
    return r;
  }
  int32_t RegCloseKey(Handle key) override {
    return Llamar<decltype(&::RegCloseKey)>(ranuraRegCloseKey)(Clave(key));
  }

  // Wine's service manager client is not safe for calls from several
  // threads at once: a handle it gave out is now and then refused as invalid
  // while other threads open and close theirs. The calls go one at a time;
  // each is short.
  Handle OpenSCManager(uint32_t access) override {
    std::lock_guard<std::mutex> g(servicios_);
    // The two nulls select the local machine and its default service database.
    return D(OpenSCManagerW(nullptr, nullptr, access));
  }
  Handle OpenService(Handle manager, wview name, uint32_t access) override {
    wstr n(name);
    std::lock_guard<std::mutex> g(servicios_);
    return D(Llamar<decltype(&::OpenServiceW)>(ranuraOpenServiceW)(static_cast<SC_HANDLE>(H(manager)), n.c_str(),
                                                                   access));
  }
  bool QueryServiceStatus(Handle service, ServiceStatus& status) override {
    SERVICE_STATUS s{};
    {
      // The lock covers only the system call; the fields are copied from a local record after it
      // is released.
      std::lock_guard<std::mutex> g(servicios_);
      if (!::QueryServiceStatus(static_cast<SC_HANDLE>(H(service)), &s)) return false;
    }
    status.serviceType = s.dwServiceType;
    status.currentState = s.dwCurrentState;
    status.controlsAccepted = s.dwControlsAccepted;
    status.win32ExitCode = s.dwWin32ExitCode;
    status.serviceSpecificExitCode = s.dwServiceSpecificExitCode;
    status.checkPoint = s.dwCheckPoint;
    status.waitHint = s.dwWaitHint;
    return true;
  }
  // Closes both manager and service handles.
  bool CloseServiceHandle(Handle handle) override {
    std::lock_guard<std::mutex> g(servicios_);
    return Llamar<decltype(&::CloseServiceHandle)>(ranuraCloseServiceHandle)(static_cast<SC_HANDLE>(H(handle)));
  }

  Handle CreateProcessSnapshot() override {
    const auto& f = Procesos();
    // All three functions are required before a snapshot is taken, so none is handed out that
    // could not be walked.
    if (!f.snapshot || !f.primero || !f.siguiente) return kInvalidHandle;
    return D(f.snapshot(TH32CS_SNAPPROCESS, 0));
  }
  bool Process32First(Handle snapshot, ProcessEntry& entry) override {
    PROCESSENTRY32W p{};
    // Process32FirstW fails if the record does not state its own size.
    p.dwSize = sizeof p;  // 556
    if (!Procesos().primero || !Procesos().primero(H(snapshot), &p)) return false;
    Copiar(p, entry);
    return true;
  }
  bool Process32Next(Handle snapshot, ProcessEntry& entry) override {
    PROCESSENTRY32W p{};
    p.dwSize = sizeof p;
    if (!Procesos().siguiente || !Procesos().siguiente(H(snapshot), &p)) return false;
    Copiar(p, entry);
    return true;
  }
  // A process that cannot be opened gives 0, not kInvalidHandle as in CreateFile.
  Handle OpenProcess(uint32_t access, bool inherit, uint32_t processId) override {
    return D(::OpenProcess(access, inherit, processId));
  }

  // The first match arrives together with the handle, so the caller must use data before asking
  // FindNextFile for more.
  Handle FindFirstFile(wview pattern, FindData& data) override {
    wstr p(pattern);
    WIN32_FIND_DATAW w;
    HANDLE h = FindFirstFileW(p.c_str(), &w);
    if (h == INVALID_HANDLE_VALUE) return kInvalidHandle;
    Copiar(w, data);
    return D(h);
  }
  bool FindNextFile(Handle search, FindData& data) override {
    WIN32_FIND_DATAW w;
    // The end of the listing and an error both give false.
    if (!FindNextFileW(H(search), &w)) return false;
    Copiar(w, data);
    return true;
  }
  bool FindClose(Handle search) override { return ::FindClose(H(search)) != FALSE; }
  Handle CreateFile(wview path, uint32_t access, uint32_t share, uint32_t disposition, uint32_t flags) override {
    wstr p(path);
    HANDLE h = Llamar<decltype(&::CreateFileW)>(ranuraCreateFileW)(p.c_str(), access, share, nullptr, disposition,
                                                                   flags, nullptr);
    // Maps the system's failure value to the library's own, so callers need to test only
    // kInvalidHandle.
    return h == INVALID_HANDLE_VALUE ? kInvalidHandle : D(h);
  }
  // At the end of a file this succeeds with read at 0, so a reading loop must check the count as
  // well as the result.
  bool ReadFile(Handle file, void* buffer, uint32_t size, uint32_t& read) override {
    DWORD n = 0;
    BOOL ok = ::ReadFile(H(file), buffer, size, &n, nullptr);
    read = n;
    return ok != FALSE;
  }
  bool WriteFile(Handle file, const void* buffer, uint32_t size, uint32_t& written) override {
    DWORD n = 0;
    BOOL ok = ::WriteFile(H(file), buffer, size, &n, nullptr);
    written = n;
    return ok != FALSE;
  }
  // The position counts from the start of the file. It may lie past the end, and SetEndOfFile then
  // cuts or extends the file there.
  bool SetFilePointer(Handle file, int64_t position) override {
    LARGE_INTEGER p;
    p.QuadPart = position;
    return SetFilePointerEx(H(file), p, nullptr, FILE_BEGIN) != FALSE;
  }
  bool SetEndOfFile(Handle file) override { return ::SetEndOfFile(H(file)) != FALSE; }
  bool FlushFileBuffers(Handle file) override { return ::FlushFileBuffers(H(file)) != FALSE; }
  // A null pointer skips that time; the others are written only if the call succeeds.
  bool GetFileTime(Handle file, FileTime* creation, FileTime* access, FileTime* write) override {
    FILETIME c, a, w;
    if (!::GetFileTime(H(file), creation ? &c : nullptr, access ? &a : nullptr, write ? &w : nullptr)) return false;
    if (creation) *creation = F(c);
    if (access) *access = F(a);
    if (write) *write = F(w);
    return true;
  }
  bool CloseHandle(Handle handle) override {
    return Llamar<decltype(&::CloseHandle)>(ranuraCloseHandle)(H(handle)) != FALSE;
  }

  // Each success, S_FALSE included, needs its own CoUninitialize on the same thread. A thread
  // already set up as single-threaded gets a failure code.
  int32_t CoInitializeEx() override {
    return Llamar<decltype(&::CoInitializeEx)>(ranuraCoInitializeEx)(nullptr, COINIT_MULTITHREADED);
  }
  void CoUninitialize() override { Llamar<decltype(&::CoUninitialize)>(ranuraCoUninitialize)(); }
  // COM must be initialised on the calling thread, and the session must be destroyed before the
  // matching CoUninitialize, since it holds COM pointers.
  std::unique_ptr<WmiSession> WmiConnect(wview namespacePath) override {
    IWbemLocator* locator = nullptr;
    HRESULT hr = Llamar<decltype(&::CoCreateInstance)>(ranuraCoCreateInstance)(
        CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator, reinterpret_cast<void**>(&locator));
    if (FAILED(hr) || !locator) return nullptr;
    BSTR ruta = SysAllocStringLen(namespacePath.data(), static_cast<UINT>(namespacePath.size()));
    IWbemServices* servicios = nullptr;
    // At most the system's own limit (two minutes) for a namespace that hangs.
    hr = locator->ConnectServer(ruta, nullptr, nullptr, nullptr, WBEM_FLAG_CONNECT_USE_MAX_WAIT, nullptr,
                                nullptr, &servicios);
    SysFreeString(ruta);
    if (FAILED(hr) || !servicios) {
      // No session exists yet to own the locator, so it is released here.
      locator->Release();
      return nullptr;
    }
    // Both references pass to the session, which releases them in its destructor.
    return std::make_unique<SesionWmi>(locator, servicios);
  }

  int64_t Time() override { return _time64(nullptr); }
  bool GmTime(int64_t seconds, std::tm& out) override {
    __time64_t t = seconds;
    return _gmtime64_s(&out, &t) == 0;
  }
  bool LocalTime(int64_t seconds, std::tm& out) override {
    __time64_t t = seconds;
    return _localtime64_s(&out, &t) == 0;
  }
  // Reads the record as local time and also normalises it in place: 32 January becomes 1 February.
  // Returns -1 if the time cannot be represented.
  int64_t MakeLocalTime(std::tm& record) override { return _mktime64(&record); }

 private:
  std::mutex servicios_;  // the service manager's calls, one at a time
};

}  // namespace

// Built on the first call, which the language makes thread-safe, and kept until the program ends.
SystemApi& SistemaPredeterminado() {
  static Win32Api api;
  return api;
}

}  // namespace tessaly
