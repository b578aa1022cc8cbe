/*
 * Opens keys, reads values as text and finds first subkeys, choosing between the 32-bit and 64-bit
 * registry views. Keys opened for a read are held by ClaveAbierta, which closes them on every
 * return path. RegistryValueText does the conversion by type; the any-view and key-path functions
 * only choose the view order or the root and pass the work to it.
 */
#include "sistema/registro.h"

#include <vector>

#include "base/enlace.h"
#include "base/os.h"

namespace tessaly {

namespace {

bool UsaAnsi() { return GetOsCode() <= 4; }

wstr Nombre(wview s, bool ansi) { return ansi ? AnsiRoundTrip(s) : wstr(s); }

// Owns one open key. Copying is barred because two owners would close the same handle twice.
class ClaveAbierta {
 public:
  ClaveAbierta() = default;
  ~ClaveAbierta() {
    if (abierta) Sistema().RegCloseKey(h);
  }
  ClaveAbierta(const ClaveAbierta&) = delete;
  ClaveAbierta& operator=(const ClaveAbierta&) = delete;
  Handle h = kNullHandle;
  bool abierta = false;
};

// The value's data: its size first, then a read into a buffer of that size.
bool LeerDatos(Handle key, const wstr& nombre, std::vector<uint8_t>& datos) {
  uint32_t size = 0;
  if (Sistema().RegQueryValueEx(key, nombre, nullptr, nullptr, &size) != kErrorSuccess) return false;
  datos.assign(size, 0);
  // A value of size 0 is complete after the first call and gives empty data. If the value grows
  // between the two calls, the second one fails for lack of room and so does the read.
  if (size && Sistema().RegQueryValueEx(key, nombre, nullptr, datos.data(), &size) != kErrorSuccess)
    return false;
  datos.resize(size);
  return true;
}

bool Abrir(Handle root, wview subkey, uint32_t flag, ClaveAbierta& k) {
  // A failed open leaves `k` unopened, so the same object can serve for a second view. Calling
  // this again after a success would lose the first handle.
  k.abierta = OpenRegistryKey(root, subkey, flag, k.h);
  return k.abierta;
}

}  // namespace

uint32_t View32Flag() { return GetOsCode() > 5 ? kKeyWow64_32 : 0; }
uint32_t View64Flag() { return kKeyWow64_64; }

bool OpenRegistryKey(Handle root, wview subkey, uint32_t viewFlag, Handle& key) {
  Handle h = kNullHandle;
  if (Sistema().RegOpenKeyEx(root, Nombre(subkey, UsaAnsi()), kKeyRead | viewFlag, h) != kErrorSuccess)
    return false;
  key = h;
  return true;
}

bool RegistryKeyExists(Handle root, wview subkey) {
  {
    ClaveAbierta k;
    if (Abrir(root, subkey, View64Flag(), k)) return true;
  }
  ClaveAbierta k;
  return Abrir(root, subkey, View32Flag(), k);
}

bool RegistryFirstSubkey(Handle root, wview subkey, wstr& name) {
  ClaveAbierta k;
  // The 32-bit view comes first here. The 64-bit view is tried only if the key does not open, not
  // when the opened key has no subkeys.
  if (!Abrir(root, subkey, View32Flag(), k) && !Abrir(root, subkey, View64Flag(), k)) return false;
  uint32_t subkeys = 0;
  if (Sistema().RegQueryInfoKey(k.h, subkeys) != kErrorSuccess || subkeys == 0) return false;
  wchar buffer[512];
  // On input the length is the buffer's room including the terminator; on output it is the name's
  // length without it.
  uint32_t largo = 512;
  if (Sistema().RegEnumKeyEx(k.h, 0, buffer, largo) != kErrorSuccess) return false;
  wstr n(buffer, largo);
  if (UsaAnsi()) {
    n = AnsiRoundTrip(n);
    if (n.size() > 511) n.resize(511);
  }
  name = n;
  return true;
}

bool RegistryValueText(int viewMode, Handle root, wview subkey, wview valueName, wstr& text) {
  ClaveAbierta k;
  bool abierta = false;
  if (viewMode == kView32)
    abierta = Abrir(root, subkey, View32Flag(), k);
  else if (viewMode == kView64)
    abierta = Abrir(root, subkey, View64Flag(), k);
  else
    abierta = Abrir(root, subkey, View32Flag(), k) || Abrir(root, subkey, View64Flag(), k);
  if (!abierta) return false;

  SystemApi& api = Sistema();
  const bool ansi = UsaAnsi();
  const wstr nombre = Nombre(valueName, ansi);
  uint32_t tipo = 0;
  if (api.RegQueryValueEx(k.h, nombre, &tipo, nullptr, nullptr) != kErrorSuccess) return false;
  switch (tipo) {
    case kRegSz:
    case kRegExpandSz: {
      std::vector<uint8_t> datos;
      if (!LeerDatos(k.h, nombre, datos)) return false;
      const uint32_t size = static_cast<uint32_t>(datos.size());
      wstr t;
      // Joins two bytes, low one first, into each character: 41 00 42 00 00 00 gives "AB". The
      // loop ends at the first zero or at the end of the data, so an unterminated string is read
      // too, and an odd last byte is dropped.
      for (uint32_t i = 0; i + 2 <= size; i += 2) {
        wchar c = static_cast<wchar>(datos[i] | (datos[i + 1] << 8));
        if (c == 0) break;
        t.push_back(c);
      }
      text = ansi ? AnsiRoundTrip(t) : t;
      return true;
    }
    case kRegDword: {
      uint32_t otra = 0;
      if (api.RegQueryValueEx(k.h, nombre, &otra, nullptr, nullptr) != kErrorSuccess || otra != kRegDword)
        return false;
      uint8_t b[4] = {0, 0, 0, 0};
      uint32_t size = 4;
      if (api.RegQueryValueEx(k.h, nombre, nullptr, b, &size) != kErrorSuccess) return false;
      // The low byte comes first: 2A 00 00 00 gives "42". The casts keep the shift by 24 in
      // unsigned arithmetic.
      text = Decimal(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
      return true;
    }
    case kRegBinary: {
      std::vector<uint8_t> datos;
      if (!LeerDatos(k.h, nombre, datos)) return false;
      const uint32_t size = static_cast<uint32_t>(datos.size());
      wstr t;
      for (uint32_t i = 0; i < size && i < datos.size(); ++i) {
        // The bytes 0A 00 FF become "10 0 255"; an empty value gives empty text and still
        // succeeds.
        if (i) t.push_back(' ');
        t += Decimal(datos[i]);
      }
      text = t;
      return true;
    }
    default:
      return false;
  }
}

bool RegistryValueTextAnyView(Handle root, wview subkey, wview valueName, wstr& text) {
  // Each view gets a complete attempt, so a value missing from the 64-bit key is still found in
  // the 32-bit one. This differs from kView32Then64, which settles on the first key that opens.
  return RegistryValueText(kView64, root, subkey, valueName, text) ||
         RegistryValueText(kView32, root, subkey, valueName, text);
}

uint32_t RegistryRootByName(wview name) {
  static const struct {
    const wchar* nombre;
    uint32_t root;
  } raices[] = {{TW("HKEY_CLASSES_ROOT"), kHkeyClassesRoot},
                {TW("HKEY_CURRENT_USER"), kHkeyCurrentUser},
                {TW("HKEY_LOCAL_MACHINE"), kHkeyLocalMachine},
                {TW("HKEY_USERS"), kHkeyUsers},
                {TW("HKEY_CURRENT_CONFIG"), kHkeyCurrentConfig}};
  // Only the full names match; an abbreviation such as "HKLM" gives 0 and is treated by callers as
  // an ordinary key part.
  for (const auto& r : raices)
    if (name == wview(r.nombre)) return r.root;
  return 0;
}

bool RegistryValueAtPath(wview keyPath, wview valueName, wstr& text) {
  size_t corte = keyPath.find(wchar('\\'));
  // A root name alone (no backslash) opens that root itself.
  uint32_t root = RegistryRootByName(corte == wview::npos ? keyPath : keyPath.substr(0, corte));
  if (root) {
    wview subkey = corte == wview::npos ? wview() : keyPath.substr(corte + 1);
    return RegistryValueText(kView32Then64, root, subkey, valueName, text);
  }
  // A path such as "Software\X" names no root, so it is used whole, first part included.
  return RegistryValueText(kView32Then64, kHkeyLocalMachine, keyPath, valueName, text);
}

}  // namespace tessaly
