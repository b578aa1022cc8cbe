/*
 * Points the slots of a binding table at the functions a module exports, or at each entry's
 * fallback, and converts names through the ANSI code page. A word list picks modules, and each one
 * picked is loaded, resolved entry by entry and marked bound at the end. Two threads may bind one
 * module at once, since a slot is written as one atomic word.
 */
#include "base/enlace.h"

#include <string>
#include <vector>

#include "sistema/system_api.h"

namespace tessaly {

void* ResolveEntry(ModuleLoader& loader, void* module, const BIND_ENTRY& entry) {
  return module ? loader.Resolve(module, entry.name) : nullptr;
}

void BindModule(BIND_MODULE& module, ModuleLoader& loader) {
  // The module stays loaded for the life of the process.
  void* handle = loader.Load(module.fileName);
  if (module.bound.load(std::memory_order_acquire)) return;
  for (size_t i = 0; i < module.count && !module.bound.load(std::memory_order_acquire); ++i) {
    const BIND_ENTRY& e = module.entries[i];
    void* f = ResolveEntry(loader, handle, e);
    // A module that did not load resolves to null here, so its slots get their fallbacks and it
    // still ends up bound.
    SlotWrite(e.slot, f ? f : e.fallback);
  }
  // Set only after every slot is written: a thread that finds it clear merely binds again.
  module.bound.store(1, std::memory_order_release);
}

void BindModulesByName(std::span<BIND_MODULE> table, wview list, ModuleLoader& loader) {
  size_t i = 0;
  // For "a b" i goes 0, 2, 4 and stops; a trailing space or an empty list yields one empty word.
  while (i <= list.size()) {
    size_t j = list.find(wchar(' '), i);
    if (j == wview::npos) j = list.size();
    wview palabra = list.substr(i, j - i);
    for (BIND_MODULE& m : table) {
      if (palabra == wview(m.fileName)) {
        BindModule(m, loader);
        break;
      }
    }
    i = j + 1;
  }
}

bool VersionAtLeast(uint16_t major, uint16_t minor, uint16_t servicePackMajor) {
  return Sistema().VerifyVersionAtLeast(major, minor, servicePackMajor);
}

int WideToAnsi(const wchar* text, char* buffer, int size) {
  if (!text) return 0;
  wview t(text);
  if (!buffer || size <= 0) return Sistema().WideToMultiByte(t, true, nullptr, 0);
  int n = Sistema().WideToMultiByte(t, true, buffer, size);
  // Written after a failed conversion too, so the buffer still ends in a zero.
  buffer[size - 1] = 0;
  return n;
}

wstr AnsiRoundTrip(wview text) {
  wstr s(text);
  int n = Sistema().WideToMultiByte(s, false, nullptr, 0);
  if (n <= 0) return s;
  std::string bytes(static_cast<size_t>(n), '\0');
  if (Sistema().WideToMultiByte(s, false, bytes.data(), n) != n) return s;
  return Sistema().MultiByteToWide(bytes.data(), n);
}

}  // namespace tessaly
