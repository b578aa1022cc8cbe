// SystemApi: the one interface through which the library reaches the system.
//
// Two back ends implement it: platform/win32 (the real Windows calls) and
// platform/simulado (a machine that tests fill from a table). The calls keep
// the shape and the result conventions of the Windows functions they stand
// for, so the portable code above them follows the same steps on both.
//
// Text is always UTF-16 (`wchar`). On systems older than Windows 2000 the
// callers first pass names through the ANSI code page (AnsiRoundTrip), which
// gives the same outcome as calling the ANSI functions there; the Win32 back
// end itself always calls the wide functions.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "base/texto.h"

namespace tessaly {

using Handle = uintptr_t;                     // HANDLE, SC_HANDLE, HKEY, search handles
constexpr Handle kNullHandle = 0;
constexpr Handle kInvalidHandle = ~Handle(0);  // INVALID_HANDLE_VALUE

// Predefined registry roots, as their 32-bit handle values.
constexpr uint32_t kHkeyClassesRoot = 0x80000000u;
constexpr uint32_t kHkeyCurrentUser = 0x80000001u;
constexpr uint32_t kHkeyLocalMachine = 0x80000002u;
constexpr uint32_t kHkeyUsers = 0x80000003u;
constexpr uint32_t kHkeyCurrentConfig = 0x80000005u;

// Registry value types and access bits.
constexpr uint32_t kRegNone = 0, kRegSz = 1, kRegExpandSz = 2, kRegBinary = 3, kRegDword = 4,
                   kRegMultiSz = 7, kRegQword = 11;
constexpr uint32_t kKeyRead = 0x20019;
constexpr uint32_t kKeyWow64_64 = 0x0100;
constexpr uint32_t kKeyWow64_32 = 0x0200;

// Win32 error codes the back ends return.
constexpr int32_t kErrorSuccess = 0;
constexpr int32_t kErrorFileNotFound = 2;
constexpr int32_t kErrorAccessDenied = 5;
constexpr int32_t kErrorMoreData = 234;
constexpr int32_t kErrorNoMoreItems = 259;

// File attributes, access and sharing.
constexpr uint32_t kFileAttributeDirectory = 0x10;
constexpr uint32_t kFileAttributeNormal = 0x80;
constexpr uint32_t kGenericRead = 0x80000000u;
constexpr uint32_t kGenericWrite = 0x40000000u;
constexpr uint32_t kFileShareRead = 1;
constexpr uint32_t kFileShareWrite = 2;
constexpr uint32_t kCreateAlways = 2;
constexpr uint32_t kOpenExisting = 3;

// Service manager.
constexpr uint32_t kServiceQueryStatus = 0x0004;
constexpr uint32_t kServiceStopped = 1;
constexpr uint32_t kServiceRunning = 4;

// Process access.
constexpr uint32_t kProcessQueryInformation = 0x0400;
constexpr uint32_t kProcessVmRead = 0x0010;

// 100-nanosecond units since 1601-01-01 UTC, as FILETIME.
using FileTime = uint64_t;

// OSVERSIONINFOEXW, the fields the library reads.
struct OsVersionInfo {
  uint32_t size = 284;
  uint32_t majorVersion = 0;
  uint32_t minorVersion = 0;
  uint32_t buildNumber = 0;
  uint32_t platformId = 0;  // 1 Windows 9x, 2 NT
  uint16_t servicePackMajor = 0;
  uint16_t servicePackMinor = 0;
  uint16_t suiteMask = 0;
  uint8_t productType = 0;  // 1 workstation, 2 domain controller, 3 server
};

// SERVICE_STATUS.
struct ServiceStatus {
  uint32_t serviceType = 0;
  uint32_t currentState = 0;
  uint32_t controlsAccepted = 0;
  uint32_t win32ExitCode = 0;
  uint32_t serviceSpecificExitCode = 0;
  uint32_t checkPoint = 0;
  uint32_t waitHint = 0;
};

// WIN32_FIND_DATAW, the fields the library reads.
struct FindData {
  uint32_t attributes = 0;
  FileTime creationTime = 0;
  FileTime lastAccessTime = 0;
  FileTime lastWriteTime = 0;
  uint64_t size = 0;
  wstr name;  // entry name without its folder
};

// PROCESSENTRY32W, the fields the library reads.
struct ProcessEntry {
  uint32_t processId = 0;
  uint32_t parentProcessId = 0;
  wstr exeFile;
};

// One WMI connection to a namespace (the security center). Values of
// properties are read from the object that Next fetched last.
class WmiSession {
 public:
  virtual ~WmiSession() = default;
  // ExecQuery of a WQL text with forward-only, return-immediately flags.
  virtual bool ExecQuery(wview wql) = 0;
  // The next object of the last query; false at the end or on failure.
  virtual bool Next() = 0;
  // A string property of the current object; false when missing or not a string.
  virtual bool GetString(wview property, wstr& out) = 0;
  // An integer property: 1 read as a 16- or 32-bit integer, 0 read with another
  // type, -1 not readable.
  virtual int GetInteger(wview property, int64_t& out) = 0;
};

class SystemApi {
 public:
  virtual ~SystemApi() = default;

  // --- OS version -------------------------------------------------------
  // RtlGetVersion: 0 (STATUS_SUCCESS) and the record, or a failure status.
  virtual int32_t RtlGetVersion(OsVersionInfo& info) = 0;
  // VerifyVersionInfoW with major, minor and service-pack major, each >=.
  virtual bool VerifyVersionAtLeast(uint32_t major, uint32_t minor, uint16_t servicePackMajor) = 0;
  // IsWow64Process of the current process: -1 the function is missing,
  // 0 the call failed, 1 success with `wow64` set.
  virtual int IsWow64Process(bool& wow64) = 0;

  // --- ANSI code page ---------------------------------------------------
  // WideCharToMultiByte(CP_ACP, 0, text, -1 or length, ...): `text` is
  // converted with its NUL when `withNul`. Without a buffer returns the bytes
  // needed; with one, the bytes written or 0 when they do not fit.
  virtual int WideToMultiByte(wview text, bool withNul, char* buffer, int size) = 0;
  // MultiByteToWideChar(CP_ACP, 0, ...) of `length` bytes.
  virtual wstr MultiByteToWide(const char* bytes, int length) = 0;

  // --- Registry ---------------------------------------------------------
  // RegOpenKeyExW(root or key, subkey, 0, access, &key).
  virtual int32_t RegOpenKeyEx(Handle root, wview subkey, uint32_t access, Handle& key) = 0;
  // RegQueryValueExW: `data` null asks only for type and size. On a short
  // buffer ERROR_MORE_DATA and the size needed.
  virtual int32_t RegQueryValueEx(Handle key, wview name, uint32_t* type, uint8_t* data,
                                  uint32_t* size) = 0;
  // RegQueryInfoKeyW, the subkey count only.
  virtual int32_t RegQueryInfoKey(Handle key, uint32_t& subkeys) = 0;
  // RegEnumKeyExW: `nameLength` is the capacity in units on entry, the
  // name's length without NUL on return.
  virtual int32_t RegEnumKeyEx(Handle key, uint32_t index, wchar* name, uint32_t& nameLength) = 0;
  virtual int32_t RegCloseKey(Handle key) = 0;

  // --- Service manager --------------------------------------------------
  virtual Handle OpenSCManager(uint32_t access) = 0;  // local machine, default database
  virtual Handle OpenService(Handle manager, wview name, uint32_t access) = 0;
  virtual bool QueryServiceStatus(Handle service, ServiceStatus& status) = 0;
  virtual bool CloseServiceHandle(Handle handle) = 0;

  // --- Processes --------------------------------------------------------
  // CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0); kInvalidHandle on failure.
  virtual Handle CreateProcessSnapshot() = 0;
  virtual bool Process32First(Handle snapshot, ProcessEntry& entry) = 0;
  virtual bool Process32Next(Handle snapshot, ProcessEntry& entry) = 0;
  virtual Handle OpenProcess(uint32_t access, bool inherit, uint32_t processId) = 0;

  // --- Files ------------------------------------------------------------
  virtual Handle FindFirstFile(wview pattern, FindData& data) = 0;
  virtual bool FindNextFile(Handle search, FindData& data) = 0;
  virtual bool FindClose(Handle search) = 0;
  virtual Handle CreateFile(wview path, uint32_t access, uint32_t share, uint32_t disposition,
                            uint32_t flags) = 0;
  virtual bool ReadFile(Handle file, void* buffer, uint32_t size, uint32_t& read) = 0;
  virtual bool WriteFile(Handle file, const void* buffer, uint32_t size, uint32_t& written) = 0;
  virtual bool SetFilePointer(Handle file, int64_t position) = 0;  // from the start
  virtual bool SetEndOfFile(Handle file) = 0;
  virtual bool FlushFileBuffers(Handle file) = 0;
  // GetFileTime: any of the three may be null.
  virtual bool GetFileTime(Handle file, FileTime* creation, FileTime* access, FileTime* write) = 0;
  virtual bool CloseHandle(Handle handle) = 0;

  // --- Security center (WMI) --------------------------------------------
  // CoInitializeEx(null, COINIT_MULTITHREADED): an HRESULT.
  virtual int32_t CoInitializeEx() = 0;
  virtual void CoUninitialize() = 0;
  // Creates the locator and connects it to the namespace path (such as
  // "\\.\root\SecurityCenter2"); null when either step fails.
  virtual std::unique_ptr<WmiSession> WmiConnect(wview namespacePath) = 0;

  // --- Clock and time zone (the C run-time's 64-bit time functions) -----
  virtual int64_t Time() = 0;                                // _time64
  virtual bool GmTime(int64_t seconds, std::tm& out) = 0;    // _gmtime64
  virtual bool LocalTime(int64_t seconds, std::tm& out) = 0; // _localtime64
  virtual int64_t MakeLocalTime(std::tm& record) = 0;        // _mktime64, -1 on failure
};

// The system the library works on: the Win32 back end in the Windows build,
// the simulated machine natively. Tests install their own machine.
SystemApi& Sistema();
// Replaces the system (null restores the default); returns the previous one.
SystemApi* InstalarSistema(SystemApi* api);

}  // namespace tessaly
