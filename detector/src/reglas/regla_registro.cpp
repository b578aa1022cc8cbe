/*
 * Turns a REG element into a registry rule and later tests that rule against the registry. Load
 * applies the OS and SYS filters, picks the key, fills in a variable, splits off the root and then
 * reads the attributes its TYPE calls for; Check uses only the stored fields. Rules must load in
 * document order, because an embedded rule reads its value during Load and later keys draw on it
 * through the list of rules already loaded.
 */
#include "reglas/regla_registro.h"

#include "reglas/atributos.h"
#include "sistema/registro.h"
#include "sistema/system_api.h"

namespace tessaly {

namespace {

constexpr uint32_t kCapacidad = 1024;

std::optional<wstr> Atributo(_XML_DOCUMENT* doc, _XML_NODE* e, const wchar* name) {
  return LeerAtributo(doc, e, name, kCapacidad);
}

// The first %name% pair of the key, replaced by the value of the first
// embedded rule loaded before this one that defines that name.
void SustituirVariable(wstr& key, const std::vector<std::unique_ptr<RegRule>>& loaded) {
  // With "Software\%Ver%\Core" and an embedded rule named Ver holding "12", the key becomes
  // "Software\12\Core". A lone "%" or a name that no loaded rule defines leaves the key as it is.
  size_t a = key.find('%');
  if (a == wstr::npos) return;
  size_t b = key.find('%', a + 1);
  if (b == wstr::npos) return;
  wview nombre = wview(key).substr(a + 1, b - a - 1);
  for (const auto& r : loaded) {
    if (r->kind == RegRule::kEmbedded && r->second == nombre) {
      key.replace(a, b - a + 1, r->value);
      return;
    }
  }
}

// Selects characters of `text` by a selector "a" or "a-b" (indexes from 0).
wstr Seleccionar(const wstr& text, wview selector) {
  size_t i = 0;
  while (i < selector.size() && (selector[i] == ' ' || (selector[i] >= 9 && selector[i] <= 13))) ++i;
  // finDigitos ends just past the first number, which is where a "-" has to stand for the selector
  // to be a range.
  size_t finDigitos = i;
  while (finDigitos < selector.size() && selector[finDigitos] >= '0' && selector[finDigitos] <= '9')
    ++finDigitos;
  int64_t a = LeerEntero(selector);
  // A start beyond the text selects nothing; this also keeps substr from throwing below.
  if (a < 0 || static_cast<size_t>(a) >= text.size()) return wstr();
  if (finDigitos < selector.size() && selector[finDigitos] == '-' && finDigitos > i) {
    int64_t b = LeerEntero(selector.substr(finDigitos + 1));
    if (b < a) return wstr();  // an empty range selects nothing
    // Both ends are included: "0-1" on "10.0" gives a = 0, b = 1 and a length of 2, so "10". An
    // end past the text is cut at its last character.
    return text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a + 1));
  }
  return text.substr(static_cast<size_t>(a), 1);
}

}  // namespace

bool FiltradaPorSistema(_XML_DOCUMENT* doc, _XML_NODE* element, uint32_t capacity,
                        int platformWidth) {
  if (auto os = LeerAtributo(doc, element, TW("OS"), capacity); os && TextEquals(*os, TW("W7")))
    return true;
  // A width of -1 means the platform is not known, so SYS filters nothing. Otherwise 1 drops the
  // elements marked "32" and 0 those marked "64".
  if (platformWidth != -1) {
    if (auto sys = LeerAtributo(doc, element, TW("SYS"), capacity)) {
      if (TextEquals(*sys, TW("32")) && platformWidth == 1) return true;
      if (TextEquals(*sys, TW("64")) && platformWidth == 0) return true;
    }
  }
  return false;
}

int RegRule::Load(_XML_DOCUMENT* doc, _XML_NODE* element,
                  const std::vector<std::unique_ptr<RegRule>>& loaded, int platformWidth,
                  int keyVersion) {
  if (FiltradaPorSistema(doc, element, kCapacidad, platformWidth)) return 1;
  defined = true;

  if (keyVersion < -1) return 1;
  std::optional<wstr> k;
  // The highest KEY_VER_n not above keyVersion wins: 3 tries KEY_VER_3, KEY_VER_2, KEY_VER_1 and
  // then KEY. With 0 or -1 the loop does not run and KEY alone counts.
  for (int n = keyVersion; n >= 1 && !k; --n) {
    wstr nombre = TW("KEY_VER_") + Decimal(static_cast<uint64_t>(n));
    k = Atributo(doc, element, nombre.c_str());
  }
  if (!k) k = Atributo(doc, element, TW("KEY"));
  if (!k) return 1;
  key = std::move(*k);
  // Must come before the root is split off, so that a variable's value can supply the root name
  // too.
  SustituirVariable(key, loaded);

  root = 0;
  if (size_t barra = key.find('\\'); barra != wstr::npos) {
    // "HKEY_CURRENT_USER\Software\X" leaves that root and the key "Software\X". If the first part
    // names no root, it stays in the key and root stays 0 for the TYPE branches to fill in.
    root = RegistryRootByName(wview(key).substr(0, barra));
    if (root != 0) key.erase(0, barra + 1);
  }

  auto type = Atributo(doc, element, TW("TYPE"));
  auto propertyAttr = [&] { return Atributo(doc, element, TW("PROPERTY")); };
  auto localSiNinguna = [&] {
    if (root == 0) root = kHkeyLocalMachine;
  };
  wview t = type ? wview(*type) : wview();
  if (!type) {
    kind = kUndefined;
  } else if (TextEquals(t, TW("service"))) {
    kind = kService;
    // Replaces even a root that the key named; the other types set a root only when the key gave
    // none.
    root = kHkeyLocalMachine;
  } else if (TextEquals(t, TW("app"))) {
    kind = kApp;
    if (root == 0) root = kHkeyCurrentUser;
  } else if (TextEquals(t, TW("local"))) {
    kind = kLocal;
    localSiNinguna();
  } else if (TextEquals(t, TW("base"))) {
    kind = kBase;
    localSiNinguna();
    if (auto p = propertyAttr()) property = *p;
  } else if (TextEquals(t, TW("version"))) {
    kind = kVersion;
    localSiNinguna();
    // PROPERTY takes precedence over NEXTKEY, which is looked up only when PROPERTY is absent and
    // counts by its presence, not its text.
    nextKey = false;
    if (auto p = propertyAttr()) {
      property = *p;
    } else if (Atributo(doc, element, TW("NEXTKEY"))) {
      nextKey = true;
    }
  } else if (TextEquals(t, TW("embedded"))) {
    kind = kEmbedded;
    localSiNinguna();
    if (auto n = Atributo(doc, element, TW("NAME"))) {
      second = *n;
      nextKey = false;
      // Read now, so that later rules of the product can use the value.
      if (auto p = propertyAttr()) {
        property = *p;
        // The result is not tested: a failed read leaves `value` empty, and a later %name% is then
        // replaced by nothing.
        RegistryValueTextAnyView(root, key, property, value);
      } else if (Atributo(doc, element, TW("NEXTKEY"))) {
        nextKey = true;
        RegistryFirstSubkey(root, key, value);
      }
    }
  } else if (TextEquals(t, TW("check"))) {
    kind = kCheck;
    localSiNinguna();
    if (auto p = propertyAttr()) {
      property = *p;
      if (auto v = Atributo(doc, element, TW("VALUE"))) second = *v;
    }
  } else if (TextEquals(t, TW("uninstall"))) {
    kind = kUninstall;
    localSiNinguna();
    if (auto p = propertyAttr()) {
      property = *p;
      if (auto v = Atributo(doc, element, TW("VALUE"))) second = *v;
    }
    if (auto n = Atributo(doc, element, TW("NAME"))) {
      uninstallName = *n;
      // For this type `value` can be filled from the XML before any registry read; Check relies on
      // that for the name "GUID".
      if (auto v = Atributo(doc, element, TW("VALUE"))) value = *v;
    }
  } else {
    kind = kUndefined;
  }
  return 0;
}

bool RegRule::Check() {
  matched = false;
  switch (kind) {
    case kService:
    case kApp:
    case kLocal:
      matched = RegistryKeyExists(root, key);
      break;
    case kBase:
      matched = RegistryValueTextAnyView(root, key, property, value);
      break;
    case kVersion:
    case kEmbedded:
      // nextKey decides what lands in `value`: the name of the key's first subkey, or the text of
      // the named property.
      matched = nextKey ? RegistryFirstSubkey(root, key, value)
                        : RegistryValueTextAnyView(root, key, property, value);
      break;
    case kCheck: {
      // A property such as "Build[0-1]" reads the value "Build" and compares only its first two
      // characters. Both views point into `property`, so overwriting `value` below does not
      // disturb them.
      wview nombre = property;
      std::optional<wview> selector;
      if (size_t a = property.find('['); a != wstr::npos) {
        nombre = wview(property).substr(0, a);
        size_t b = property.find(']', a + 1);
        // Without a closing bracket the selector runs to the end of the property.
        selector = wview(property).substr(a + 1, b == wstr::npos ? wstr::npos : b - a - 1);
      }
      if (!RegistryValueTextAnyView(root, key, nombre, value)) break;
      if (selector) value = Seleccionar(value, *selector);
      matched = TextEquals(value, second);
      break;
    }
    case kUninstall:
      // A "GUID" rule that already holds a value matches without touching the registry.
      if (EqualsNoCase(uninstallName, TW("GUID")) && !value.empty()) {
        matched = true;
      } else {
        matched = RegistryValueTextAnyView(root, key, property, value);
      }
      break;
    default:
      // A rule of no known kind counts among the product's rules but never matches.
      break;
  }
  return matched;
}

}  // namespace tessaly
