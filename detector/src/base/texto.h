// UTF-16 text of the library: char16_t on Linux, wchar_t on Windows, behind one type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tessaly.h"

namespace tessaly {

using wchar = tsl_wchar;
using wstr = std::basic_string<wchar>;
using wview = std::basic_string_view<wchar>;

#ifdef _WIN32
#define TW_(x) L##x
#else
#define TW_(x) u##x
#endif
// A UTF-16 literal of the library's text type: TW("abc").
#define TW(x) TW_(x)

// ASCII letters only, as the system compares names.
inline wchar AsciiLower(wchar c) { return (c >= 'A' && c <= 'Z') ? wchar(c + 32) : c; }
bool EqualsNoCase(wview a, wview b);

// Conversions used at the edges (tests, the simulated machine, diagnostics).
wstr Widen(std::string_view utf8);
std::string Narrow(wview text);  // UTF-8
wstr Decimal(uint64_t value);    // unsigned decimal, no sign or separators

}  // namespace tessaly
