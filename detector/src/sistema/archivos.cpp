/*
 * Wraps the system's file calls for existence checks, folder listings, timestamps and INI lookups.
 * Paths pass through Ruta before they reach the system, so the ANSI detour for older systems sits
 * in one place. Find handles and file handles are closed by different calls, FindClose and
 * CloseHandle. The functions that return a handle leave closing it to the caller, while the
 * listings, FileEntryTime and ReadIniValue close their own.
 */
#include "sistema/archivos.h"

#include "base/enlace.h"
#include "base/os.h"

namespace tessaly {

namespace {

wstr Ruta(wview path) {
  // Older systems take the path through the ANSI code page.
  return GetOsCode() > 4 ? wstr(path) : AnsiRoundTrip(path);
}

wview SinBarraFinal(wview p) {
  // FindFirstFile fails on a path that ends in a backslash, so one is taken off before a search.
  if (!p.empty() && p.back() == '\\') p.remove_suffix(1);
  return p;
}

// Appends to `list` without clearing it. True means that the search opened, even if no entry was
// of the wanted sort.
bool Lista(wview folder, std::vector<wstr>& list, bool carpetas) {
  if (folder.empty()) return false;
  wstr patron(folder);
  if (patron.back() != '\\') patron.push_back('\\');
  patron.push_back('*');
  wstr nombre;
  uint32_t atributos = 0;
  Handle h = FindFirst(patron, nombre, atributos);
  if (h == kInvalidHandle) return false;
  do {
    const bool esCarpeta = (atributos & kFileAttributeDirectory) != 0;
    // In a do-while loop `continue` jumps to the FindNext condition, so skipped entries still
    // advance the search. For file listings this test also drops "." and "..", which are
    // directories.
    if (carpetas != esCarpeta) continue;
    if (carpetas && (nombre == TW(".") || nombre == TW(".."))) continue;
    list.push_back(nombre);
  } while (FindNext(h, nombre, atributos));
  Sistema().FindClose(h);
  return true;
}

bool Blanco(wchar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

wview Recortar(wview s, bool inicio, bool fin) {
  while (inicio && !s.empty() && Blanco(s.front())) s.remove_prefix(1);
  while (fin && !s.empty() && Blanco(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

Handle FindExisting(wview path, int64_t& time) {
  if (path.empty()) return kInvalidHandle;
  FindData d;
  Handle h = Sistema().FindFirstFile(Ruta(SinBarraFinal(path)), d);
  if (h == kInvalidHandle) return kInvalidHandle;
  int64_t t = 0;
  if (!FileTimeToUnix(d.lastWriteTime, t)) {
    // The caller gets no handle when the time cannot be converted, so the search has to be closed
    // here.
    Sistema().FindClose(h);
    return kInvalidHandle;
  }
  time = t;
  return h;
}

Handle FindFirst(wview pattern, wstr& name, uint32_t& attributes) {
  FindData d;
  Handle h = Sistema().FindFirstFile(Ruta(SinBarraFinal(pattern)), d);
  if (h == kInvalidHandle) return kInvalidHandle;
  name = d.name;
  attributes = d.attributes;
  return h;
}

bool FindNext(Handle search, wstr& name, uint32_t& attributes) {
  FindData d;
  if (!Sistema().FindNextFile(search, d)) return false;
  name = d.name;
  attributes = d.attributes;
  return true;
}

bool ListFolders(wview folder, std::vector<wstr>& list) { return Lista(folder, list, true); }
bool ListFiles(wview folder, std::vector<wstr>& list) { return Lista(folder, list, false); }

Handle OpenForRead(wview path) {
  return Sistema().CreateFile(Ruta(path), kGenericRead, kFileShareRead, kOpenExisting,
                              kFileAttributeNormal);
}

bool GetLastWriteTime(Handle file, int64_t& time) {
  FileTime w = 0;
  if (!Sistema().GetFileTime(file, nullptr, nullptr, &w)) return false;
  return FileTimeToUnix(w, time);
}

bool FileTimeToUnix(FileTime ft, int64_t& time) {
  // FileTimeToSystemTime refuses values with the high bit set.
  if (ft & (FileTime(1) << 63)) return false;
  // FILETIME counts 100 ns units from 1601, and 11644473600 is the number of seconds from there to
  // 1970. 116444736015000000 gives 11644473601 after the division and 1 as the result. Casting
  // before the subtraction lets earlier dates come out negative.
  time = static_cast<int64_t>(ft / 10000000u) - 11644473600LL;
  return true;
}

bool FileEntryTime(wview path, int64_t& time) {
  // FindFirstFile would expand "*" and "?" and return some other file's entry, so such paths are
  // refused beforehand.
  if (path.empty() || path.back() == '\\' || path.find_first_of(TW("*?")) != wview::npos) return false;
  FindData d;
  Handle h = Sistema().FindFirstFile(Ruta(path), d);
  if (h == kInvalidHandle) return false;
  Sistema().FindClose(h);
  int64_t t = 0;
  if ((d.attributes & kFileAttributeDirectory) || !FileTimeToUnix(d.lastWriteTime, t)) return false;
  time = t;
  return true;
}

bool ReadIniValue(wview path, wview section, wview entry, wstr& value) {
  Handle f = OpenForRead(path);
  if (f == kInvalidHandle) return false;
  SystemApi& api = Sistema();
  bool enSeccion = false, resultado = false, terminado = false;
  wstr linea;
  // Examines one complete line; true when the search is over.
  auto examinar = [&](wview l) {
    if (!enSeccion) {
      if (!l.empty() && l[0] == '[') {
        size_t cierre = l.find(wchar(']'), 1);
        // Text after the closing bracket is ignored, but the "[" must be the first character of
        // the line.
        if (cierre != wview::npos && l.substr(1, cierre - 1) == section) enSeccion = true;
      }
      return false;
    }
    // The next header ends the search, so a second section of the same name is not looked at.
    if (!l.empty() && l[0] == '[') return true;
    if (l.size() < 2) return false;
    size_t igual = l.find(wchar('='), 1);
    if (igual == wview::npos) return false;
    // Only blanks before the "=" are trimmed; an indented entry name does not match. "Ver = 1.2"
    // followed by a carriage return gives the name "Ver" and the value "1.2".
    if (Recortar(l.substr(0, igual), false, true) != entry) return false;
    value = wstr(Recortar(l.substr(igual + 1), true, true));
    resultado = true;
    return true;
  };
  uint8_t buffer[4096];
  while (!terminado) {
    uint32_t leidos = 0;
    if (!api.ReadFile(f, buffer, sizeof buffer, leidos) || leidos == 0) {
      // A last line without a line feed is a line all the same.
      if (!linea.empty()) examinar(linea);
      break;
    }
    for (uint32_t i = 0; i < leidos && !terminado; ++i) {
      // `linea` lives outside the read loop, so a line that spans two 4096-byte blocks is still
      // examined whole. Each byte becomes one character, with no code page applied.
      if (buffer[i] == '\n') {
        terminado = examinar(linea);
        linea.clear();
      } else if (linea.size() >= 1023) {
        terminado = true;  // a line of 1024 characters or more ends the search
      } else {
        linea.push_back(static_cast<wchar>(buffer[i]));
      }
    }
  }
  api.CloseHandle(f);
  return resultado;
}

}  // namespace tessaly
