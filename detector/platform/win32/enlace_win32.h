// The binding table of the Win32 back end: the system functions the library
// does not import, called through slots bound by name at run time.
#pragma once

#include <windows.h>

namespace tessaly::win32 {

// Slots; call through Llamar<decltype(&::Function)>(ranuraFunction).
extern void* ranuraOpenServiceA;
extern void* ranuraOpenServiceW;
extern void* ranuraRegCloseKey;
extern void* ranuraRegOpenKeyExA;
extern void* ranuraRegOpenKeyExW;
extern void* ranuraRegQueryValueExA;
extern void* ranuraRegQueryValueExW;
extern void* ranuraCloseServiceHandle;
extern void* ranuraRtlGetVersion;
extern void* ranuraCloseHandle;
extern void* ranuraCreateFileA;
extern void* ranuraCreateFileW;
extern void* ranuraCreateThread;
extern void* ranuraCoCreateInstance;
extern void* ranuraCoInitializeEx;
extern void* ranuraCoUninitialize;

void* LeerRanura(void* const* ranura);

template <typename F>
F Llamar(void*& ranura) {
  return reinterpret_cast<F>(LeerRanura(&ranura));
}

// A system module loaded from the system folder, never by a bare name.
HMODULE CargarDelSistema(const wchar_t* nombre);

using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);

}  // namespace tessaly::win32
