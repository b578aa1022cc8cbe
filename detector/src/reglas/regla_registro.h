// Registry rules: the REG elements of a product version.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/texto.h"
#include "xml/xml.h"

namespace tessaly {

class RegRule {
 public:
  enum Kind : int {
    kService = 0,
    kApp = 1,
    kLocal = 2,
    kBase = 3,
    kVersion = 4,
    kEmbedded = 5,
    kCheck = 6,
    kUninstall = 7,
    kUndefined = -1,  // no TYPE, or one the database does not define
  };

  int kind = kUndefined;
  bool defined = false;
  uint32_t root = 0;  // one of the five predefined roots, or 0
  wstr key;
  wstr property;
  wstr value;
  wstr second;        // check: expected text; embedded: variable name
  bool nextKey = false;
  bool matched = false;
  wstr uninstallName;

  // 0 loaded, 1 not loaded (filtered out, or no key). `loaded` are the rules
  // of the same product loaded so far, searched for %variables%.
  int Load(_XML_DOCUMENT* doc, _XML_NODE* element,
           const std::vector<std::unique_ptr<RegRule>>& loaded, int platformWidth,
           int keyVersion);
  // Tests the rule against the registry; leaves the text read in `value`.
  bool Check();
};

// The OS and SYS filters shared by REG, FILES, FILE and SERVICE elements:
// true when the element is to be left out.
bool FiltradaPorSistema(_XML_DOCUMENT* doc, _XML_NODE* element, uint32_t capacity,
                        int platformWidth);

}  // namespace tessaly
