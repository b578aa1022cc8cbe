/*
 * Walks a snapshot of the running processes until an image name matches. Once the snapshot is
 * open, the loop leaves by break, not return, so that the handle is closed on the way out.
 */
#include "sistema/procesos.h"

#include "base/enlace.h"
#include "base/os.h"
#include "sistema/system_api.h"

namespace tessaly {

uint32_t FindProcess(wview imageName) {
  SystemApi& api = Sistema();
  const bool ansi = GetOsCode() < 5;
  Handle snapshot = api.CreateProcessSnapshot();
  if (snapshot == kInvalidHandle || snapshot == kNullHandle) return 0;
  const wstr buscado = ansi ? AnsiRoundTrip(imageName) : wstr(imageName);
  uint32_t pid = 0;
  ProcessEntry e;
  for (bool hay = api.Process32First(snapshot, e); hay; hay = api.Process32Next(snapshot, e)) {
    bool igual;
    if (ansi) {
      // Both names take the same ANSI round trip, so characters the code page cannot hold change
      // alike on both sides.
      wstr exe = AnsiRoundTrip(e.exeFile);
      size_t barra = exe.find_last_of(wchar('\\'));
      igual = EqualsNoCase(barra == wstr::npos ? wview(exe) : wview(exe).substr(barra + 1), buscado);
    } else {
      igual = e.exeFile == buscado;
    }
    if (igual) {
      pid = e.processId;
      break;
    }
  }
  api.CloseHandle(snapshot);
  return pid;
}

}  // namespace tessaly
