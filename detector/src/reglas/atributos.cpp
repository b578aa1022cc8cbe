/*
 * Turns XML attribute text into strings and integers and compares names, keeping no state between
 * calls.
 */
#include "reglas/atributos.h"

#include <vector>

namespace tessaly {

std::optional<wstr> LeerAtributo(_XML_DOCUMENT* doc, _XML_NODE* element, const wchar* name,
                                 uint32_t capacity) {
  std::vector<wchar> buffer(capacity);
  if (XmlGetAttribute(doc, element, name, buffer.data(), capacity) != 0) return std::nullopt;
  // Building from the pointer ends the string at the first NUL, dropping the buffer's unused tail.
  return wstr(buffer.data());
}

int32_t LeerEntero(wview text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13))) ++i;
  bool negativo = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativo = text[i++] == '-';
  // Unsigned, since signed overflow would be undefined: "4294967295" comes out as -1, " -12x" as
  // -12.
  uint32_t valor = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    valor = valor * 10u + static_cast<uint32_t>(text[i] - '0');
  if (negativo) valor = 0u - valor;
  return static_cast<int32_t>(valor);
}

bool TextEquals(wview text, wview literal) { return text == literal; }

bool NombreEs(const _XML_NODE* element, const wchar* name) {
  // A null element matches no name.
  return element && EqualsNoCase(wview(element->name), wview(name));
}

}  // namespace tessaly
