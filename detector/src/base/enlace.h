// Run-time binding of system functions by name, with a fallback for each.
//
// A slot is one pointer-sized word that callers call through. Until its
// module is bound the slot holds a stub that binds the module and continues
// into the slot; a module or function that cannot be had leaves the entry's
// fallback in the slot. The Win32 back end holds the real table; the
// mechanism is portable so that its rules are tested natively.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/texto.h"

namespace tessaly {

struct BIND_ENTRY {
  const char* name;  // as exported
  void** slot;
  void* fallback;
};

struct BIND_MODULE {
  const wchar* fileName;
  BIND_ENTRY* entries;
  size_t count;
  std::atomic<uint8_t> bound{0};
};

// Loads modules and looks up their functions (LoadLibrary / GetProcAddress).
class ModuleLoader {
 public:
  virtual ~ModuleLoader() = default;
  virtual void* Load(const wchar* fileName) = 0;  // null when it cannot be loaded
  virtual void* Resolve(void* module, const char* name) = 0;
};

void* ResolveEntry(ModuleLoader& loader, void* module, const BIND_ENTRY& entry);
void BindModule(BIND_MODULE& module, ModuleLoader& loader);
// Binds each module named in a list separated by single spaces; names are
// compared exactly, case counting; unknown words are ignored.
void BindModulesByName(std::span<BIND_MODULE> table, wview list, ModuleLoader& loader);

// One slot read or written as one aligned word.
inline void* SlotRead(void* const* slot) {
  return std::atomic_ref<void*>(*const_cast<void**>(slot)).load(std::memory_order_acquire);
}
inline void SlotWrite(void** slot, void* value) {
  std::atomic_ref<void*>(*slot).store(value, std::memory_order_release);
}

// --- system helpers ---
// TRUE when the running Windows is at least major.minor with that service pack.
bool VersionAtLeast(uint16_t major, uint16_t minor, uint16_t servicePackMajor);
// Converts `text` and its NUL to the ANSI code page. With a buffer: the bytes
// written (the last byte of the buffer is always 0), 0 when it failed or did
// not fit. Without: the bytes needed, NUL included.
int WideToAnsi(const wchar* text, char* buffer, int size);
// A name as the ANSI functions of an older system would see it.
wstr AnsiRoundTrip(wview text);

}  // namespace tessaly
