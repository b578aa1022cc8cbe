// Small readers shared by the rules of the product database.
#pragma once

#include <cstdint>
#include <optional>

#include "base/texto.h"
#include "xml/xml.h"

namespace tessaly {

// The decoded value of an attribute read into a buffer of `capacity` UTF-16
// units (NUL included): absent, undecodable and too long all give nullopt.
std::optional<wstr> LeerAtributo(_XML_DOCUMENT* doc, _XML_NODE* element, const wchar* name,
                                 uint32_t capacity);

// A decimal integer as the database writes them: leading blanks, an optional
// sign, digits up to the first non-digit; no digits give 0. Wraps at 32 bits.
int32_t LeerEntero(wview text);

// Same length and the same characters, case counting.
bool TextEquals(wview text, wview literal);

// Element names compare without regard to ASCII case.
bool NombreEs(const _XML_NODE* element, const wchar* name);

// Progress callback the product and its folder rules report through:
// (context, kind, value); kind 2 carries a number of work units just done.
using ProgressFn = void (*)(void* context, int kind, uint32_t value);

}  // namespace tessaly
