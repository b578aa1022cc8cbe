/*
 * Compares and converts the library's UTF-16 text. Code points beyond 0xFFFF take two units, so
 * one direction splits them into surrogates and the other joins the pair before choosing the
 * number of UTF-8 bytes. Neither conversion reports an error.
 */
#include "base/texto.h"

namespace tessaly {

bool EqualsNoCase(wview a, wview b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

wstr Widen(std::string_view s) {
  wstr out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = c;
    size_t n = 1;
    // The lead byte gives the sequence length and each following byte adds six bits: C3 A9 becomes
    // 3 << 6 | 0x29 = 0xE9.
    if (c >= 0xF0 && i + 3 < s.size() + 0) {
      cp = ((c & 7u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      n = 4;
    } else if (c >= 0xE0 && i + 2 < s.size()) {
      cp = ((c & 0xFu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      n = 3;
    } else if (c >= 0xC0 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      n = 2;
    }
    i += n;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 make D83D DE00.
      cp -= 0x10000;
      out.push_back(static_cast<wchar>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<wchar>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<wchar>(cp));
    }
  }
  return out;
}

std::string Narrow(wview t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    uint32_t cp = static_cast<uint16_t>(t[i]);
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < t.size()) {
      uint32_t lo = static_cast<uint16_t>(t[i + 1]);
      // Only a proper low half is joined and consumed; an unpaired half keeps its own value and
      // goes out as three bytes.
      if (lo >= 0xDC00 && lo < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      }
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

wstr Decimal(uint64_t v) {
  wchar buf[24];
  int n = 0;
  // Digits come lowest first and are reversed below. Testing after the first pass makes zero print
  // as one digit, and the largest value has 20 digits, which fit the buffer.
  do {
    buf[n++] = static_cast<wchar>('0' + v % 10);
    v /= 10;
  } while (v);
  wstr out;
  while (n) out.push_back(buf[--n]);
  return out;
}

}  // namespace tessaly
