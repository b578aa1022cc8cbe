// Registry access: the one layer through which the rules read the registry.
// It settles the view tried first, wide or ANSI names, and how a value of each
// type becomes text. No handle outlives an operation.
#pragma once

#include <cstdint>

#include "base/texto.h"
#include "sistema/system_api.h"

namespace tessaly {

// View modes of RegistryValueText.
constexpr int kView32 = 32;
constexpr int kView64 = 64;
constexpr int kView32Then64 = 0;

// KEY_WOW64_32KEY from Windows XP on; older systems open without a view flag.
uint32_t View32Flag();
uint32_t View64Flag();

// `root` is a predefined root (kHkey...) or an open key.
bool OpenRegistryKey(Handle root, wview subkey, uint32_t viewFlag, Handle& key);
bool RegistryKeyExists(Handle root, wview subkey);
bool RegistryFirstSubkey(Handle root, wview subkey, wstr& name);
// REG_SZ and REG_EXPAND_SZ as stored (unexpanded), REG_DWORD in unsigned
// decimal, REG_BINARY as the bytes' decimal values joined by one blank.
// Every other type gives false. On failure `text` is left as it was.
bool RegistryValueText(int viewMode, Handle root, wview subkey, wview valueName, wstr& text);
bool RegistryValueTextAnyView(Handle root, wview subkey, wview valueName, wstr& text);
// A key path that begins with a root name ("HKEY_CURRENT_USER\..."; exact
// case), else the whole path under HKEY_LOCAL_MACHINE; view mode 0.
bool RegistryValueAtPath(wview keyPath, wview valueName, wstr& text);
// The root named exactly by `name`, or 0.
uint32_t RegistryRootByName(wview name);

}  // namespace tessaly
