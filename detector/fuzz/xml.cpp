// libFuzzer target: the XML reader and writer on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xml/xml.h"

using namespace tessaly;

namespace {

// Walks the tree below n depth first, calling the readers on each child; only elements are
// descended into.
void Recorrer(_XML_DOCUMENT* doc, _XML_NODE* n, int profundidad) {
  for (_XML_NODE* h = n->firstChild; h; h = h->nextSibling) {
    uint32_t capacidad = 0;
    // The null buffer asks for the size and the second call fills a buffer of that size. Values of
    // 1 << 20 units or more are not fetched, which bounds the allocation.
    if (XmlGetNodeValue(doc, h, nullptr, capacidad) == 0 && capacidad < (1u << 20)) {
      std::vector<wchar> b(capacidad);
      uint32_t c = capacidad;
      XmlGetNodeValue(doc, h, b.data(), c);
    }
    wchar corto[4];
    XmlGetAttribute(doc, n, h->name, corto, 4);
    if (h->kind == XML_NODE_ELEMENT) Recorrer(doc, h, profundidad + 1);
  }
  uintptr_t cursor = 0;
  while (XmlNextChildElement(n, cursor)) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the writer's escape mode and the depth budget.
  const bool escaparTodo = size > 0 && (data[0] & 1);
  // Bit 0 is the escape mode, the other seven bits the budget: byte 7 gives escaping and 1 + 3 * 4
  // = 13. The range is 1 to 509.
  const int presupuesto = size > 0 ? 1 + (data[0] >> 1) * 4 : 500;
  std::string texto(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
  _XML_DOCUMENT* doc = XmlCreateDocument(escaparTodo);
  if (!doc) return 0;
  if (XmlLoadFromMemory(doc, texto.data(), static_cast<int64_t>(texto.size()), presupuesto) == 0) {
    Recorrer(doc, &doc->root, 0);
    uint32_t medida = 0;
    XmlSerialize(doc, XmlRootElement(doc), nullptr, medida);
    std::string salida(medida, '\0');
    uint32_t s = medida;
    XmlSerialize(doc, XmlRootElement(doc), salida.data(), s);
    // Half the measured size, to exercise the writer with a buffer that is too small.
    uint32_t corto = medida / 2;
    XmlSerialize(doc, XmlRootElement(doc), salida.data(), corto);
    XmlScrambleBuffer(reinterpret_cast<uint8_t*>(salida.data()), salida.size());
  }
  XmlCloseDocument(doc);
  return 0;
}
