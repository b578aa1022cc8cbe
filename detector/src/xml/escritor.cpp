// XML writer: the declaration and the root element's tree, one element a
// line, indented by depth, values re-escaped; the save on close.
#include <cstdlib>
#include <cstring>

#include "xml/valor.h"
#include "xml/xml.h"

namespace tessaly {

namespace {

// Keystream sub-tables of the saved-file scramble (our own values).
const uint8_t kTabla31[31] = {0x51, 0x38, 0xDC, 0x99, 0xCF, 0x27, 0x68, 0x32, 0xC1, 0x16, 0xEC,
                              0xD2, 0xE2, 0x04, 0xD6, 0x35, 0x27, 0x57, 0x2C, 0xF9, 0x5C, 0x44,
                              0x3A, 0x71, 0x4E, 0x26, 0x91, 0x70, 0x05, 0x06, 0x01};
const uint8_t kTabla29[29] = {0x73, 0x49, 0x85, 0x7A, 0x15, 0xDF, 0x8D, 0x6C, 0x41, 0xF8,
                              0x11, 0x49, 0xF7, 0x92, 0x81, 0xE1, 0x90, 0x40, 0x77, 0x9F,
                              0x2E, 0x9E, 0x34, 0xA2, 0xB5, 0x09, 0xB9, 0x05, 0x6B};
const uint8_t kTabla23[23] = {0xC6, 0x44, 0xFF, 0x61, 0x04, 0x9A, 0x4D, 0xEC, 0xD8, 0xF4, 0x64, 0xF4,
                              0x3A, 0x25, 0x0A, 0x79, 0x89, 0x60, 0x77, 0xC3, 0x45, 0xDB, 0xD5};
const uint8_t kTabla17[17] = {0x5E, 0x32, 0x9B, 0xA9, 0xEE, 0x1E, 0xBB, 0xE0, 0x8A,
                              0x33, 0xAE, 0xB2, 0xC5, 0x75, 0x05, 0xB9, 0x23};
const uint8_t kTabla13[13] = {0x3F, 0xAD, 0xF6, 0x97, 0x8F, 0x83, 0x56, 0xFE, 0xD0, 0x13, 0x1F, 0xB0, 0x80};
const uint8_t kTabla11[11] = {0x97, 0xD6, 0x0D, 0x5E, 0x3E, 0x3D, 0x00, 0x8D, 0x10, 0x7E, 0xCD};

// Returns false only when a growable record cannot grow.
bool Byte(XmlText& o, uint8_t b) {
  ++o.counted;
  if (o.position < o.length) {
    o.data[o.position++] = b;
    return true;
  }
  if (o.growable) {
    auto* nuevo = static_cast<uint8_t*>(std::realloc(o.data, o.length + 4096u));
    if (!nuevo) return false;
    o.data = nuevo;
    o.length += 4096;
    o.data[o.position++] = b;
    return true;
  }
  // A full fixed buffer is no failure: writing goes on, and since bytes without room are counted
  // too, XmlSerialize still learns the whole size.
  o.overflow = true;
  return true;
}

bool Crudo(XmlText& o, const char* s) {
  for (; *s; ++s)
    if (!Byte(o, static_cast<uint8_t>(*s))) return false;
  return true;
}

bool Crudo(XmlText& o, const wchar* s) {
  for (; *s; ++s)
    if (!Byte(o, static_cast<uint8_t>(*s & 0xFF))) return false;
  return true;
}

bool Escapado(XmlText& o, wchar c) {
  switch (c) {
    case '<': return Crudo(o, "&lt;");
    case '>': return Crudo(o, "&gt;");
    case '&': return Crudo(o, "&amp;");
    case '\'': return Crudo(o, "&apos;");
    case '"': return Crudo(o, "&quot;");
    // CR and LF become references because the reader drops raw ones inside a value.
    case 13: return Crudo(o, "&#x000D;");
    case 10: return Crudo(o, "&#x000A;");
    default: break;
  }
  const uint32_t v = static_cast<uint16_t>(c);
  if (v >= 32 && v <= 126) return Byte(o, static_cast<uint8_t>(v));
  // Four hex digits, highest first: 0x00E9 gives 0, 0, E, 9 and so &#x00E9;, which keeps the
  // output plain ASCII.
  if (o.escapeAll) {
    static const char hex[] = "0123456789ABCDEF";
    char ref[] = "&#x0000;";
    for (int i = 0; i < 4; ++i) ref[3 + i] = hex[(v >> (12 - 4 * i)) & 0xF];
    return Crudo(o, ref);
  }
  // A NUL fails the whole write in this mode; only the branch above can write it, as a reference.
  if (v == 0) return false;
  if (v < 0x80) return Byte(o, static_cast<uint8_t>(v));
  // Two bytes below 0x800, three from there on: 0x00E9 gives C3 A9, and 0x20AC gives E2 82 AC.
  if (v < 0x800)
    return Byte(o, static_cast<uint8_t>(0xC0 | (v >> 6))) && Byte(o, static_cast<uint8_t>(0x80 | (v & 0x3F)));
  return Byte(o, static_cast<uint8_t>(0xE0 | (v >> 12))) &&
         Byte(o, static_cast<uint8_t>(0x80 | ((v >> 6) & 0x3F))) &&
         Byte(o, static_cast<uint8_t>(0x80 | (v & 0x3F)));
}

bool Valor(_XML_DOCUMENT* doc, const _XML_NODE* n) {
  wstr v;
  if (!XmlDecodeValue(doc, n, v)) return false;
  for (wchar c : v)
    if (!Escapado(doc->output, c)) return false;
  return true;
}

bool Sangria(XmlText& o, int depth) {
  for (int i = 0; i < depth; ++i)
    if (!Byte(o, ' ')) return false;
  return true;
}

}  // namespace

_XML_NODE* XmlFirstContentNode(_XML_NODE* element) {
  if (!element) return nullptr;
  for (_XML_NODE* n = element->firstChild; n; n = n->nextSibling)
    if (n->kind == XML_NODE_CONTENT) return n;
  return nullptr;
}

// Attributes, text and child elements share one sibling list, so each kind gets its own pass: the
// attributes must stand in the opening tag wherever they are in the list.
int XmlWriteElement(_XML_DOCUMENT* doc, _XML_NODE* element, int depth) {
  XmlText& o = doc->output;
  size_t atributos = 0, elementos = 0;
  for (_XML_NODE* n = element->firstChild; n; n = n->nextSibling) {
    if (n->kind == XML_NODE_ATTRIBUTE) ++atributos;
    if (n->kind == XML_NODE_ELEMENT) ++elementos;
  }
  _XML_NODE* texto = XmlFirstContentNode(element);
  if (!Sangria(o, depth) || !Byte(o, '<') || !Crudo(o, element->name)) return 1;
  for (_XML_NODE* n = element->firstChild; n; n = n->nextSibling) {
    if (n->kind != XML_NODE_ATTRIBUTE) continue;
    if (!Byte(o, ' ') || !Crudo(o, n->name) || !Crudo(o, "=\"") || !Valor(doc, n) || !Byte(o, '"')) return 1;
  }
  // Text follows '>' at once, because the reader counts spaces after '>' as part of the value.
  // With attributes but no text or child elements the tag closes itself; an element with none of
  // the three still gets a separate closing tag.
  if (texto) {
    if (!Byte(o, '>') || !Valor(doc, texto)) return 1;
  } else if (atributos > 0 && elementos == 0) {
    return Crudo(o, " />\n") ? 0 : 1;
  } else if (!Crudo(o, ">\n")) {
    return 1;
  }
  for (_XML_NODE* n = element->firstChild; n; n = n->nextSibling) {
    if (n->kind != XML_NODE_ELEMENT) continue;
    if (int r = XmlWriteElement(doc, n, depth + 1)) return r;
  }
  if (!texto && !Sangria(o, depth)) return 1;
  if (!Crudo(o, "</") || !Crudo(o, element->name) || !Crudo(o, ">\n")) return 1;
  return 0;
}

// On entry `size` is the capacity of the buffer, on return the bytes needed with the NUL. Returns
// 0 on success, 1 on failure and 2 when the text did not fit, which takes precedence over 1. A
// null buffer gives 2 and serves to ask for the size.
int XmlSerialize(_XML_DOCUMENT* doc, _XML_NODE* element, char* buffer, uint32_t& size) {
  XmlText& o = doc->output;
  o.data = reinterpret_cast<uint8_t*>(buffer);
  o.position = 0;
  o.counted = 0;
  o.overflow = false;
  o.growable = false;
  // Keeps one byte back for the NUL: a capacity of 10 takes 9 bytes of text.
  o.length = buffer && size > 0 ? size - 1 : 0;
  int r = Crudo(o, o.escapeAll ? "<?xml version=\"1.0\"?>\n" : "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")
              ? 0
              : 1;
  if (r == 0 && element) r = XmlWriteElement(doc, element, 0);
  if (!o.overflow && buffer) buffer[o.position] = 0;
  size = o.counted + 1;
  o.data = nullptr;
  return o.overflow ? 2 : r;
}

// XORs each byte with one byte from each table, so a second run over the same bytes restores them.
// The counters start at zero on each call, so a text must go through in one piece. The table
// lengths are distinct primes, so the six positions line up again only after 50,265,787 bytes.
void XmlScrambleBuffer(uint8_t* buffer, size_t length) {
  static const uint8_t* const tablas[6] = {kTabla31, kTabla29, kTabla23, kTabla17, kTabla13, kTabla11};
  static const uint8_t largos[6] = {31, 29, 23, 17, 13, 11};
  uint8_t contador[6] = {0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < length; ++i) {
    for (int t = 0; t < 6; ++t) {
      buffer[i] ^= tablas[t][contador[t]];
      if (++contador[t] == largos[t]) contador[t] = 0;
    }
  }
}

// From here on the document owns the handle, and XmlCloseDocument closes it. Mode 0 saves nothing
// on close, other modes save, and 2 also flushes.
void XmlBindFile(_XML_DOCUMENT* doc, Handle file, int writeMode, bool scramble) {
  doc->file = file;
  doc->writeMode = writeMode;
  doc->scramble = scramble;
}

// Returns 0 when the text was written or nothing had to be. A non-zero count means the document
// was already serialized, and then it is not saved.
int XmlSaveOnClose(_XML_DOCUMENT* doc) {
  if (doc->writeMode == 0 || doc->output.counted != 0) return 0;
  _XML_NODE* raiz = XmlRootElement(doc);
  uint32_t size = 0;
  // The first pass only measures and ends in 2; the second fills a block of exactly that size.
  if (XmlSerialize(doc, raiz, nullptr, size) == 1) return 1;
  char* texto = static_cast<char*>(std::malloc(size));
  if (!texto) return 1;
  uint32_t capacidad = size;
  int r = XmlSerialize(doc, raiz, texto, capacidad) == 0 ? 0 : 1;
  if (r == 0) {
    SystemApi& api = Sistema();
    api.SetFilePointer(doc->file, 0);
    texto[size - 1] = 0;
    // The length is taken before scrambling, which can produce zero bytes; the text itself holds
    // none.
    const uint32_t largo = static_cast<uint32_t>(std::strlen(texto));
    if (doc->scramble) XmlScrambleBuffer(reinterpret_cast<uint8_t*>(texto), largo);
    uint32_t escritos = 0;
    if (!api.WriteFile(doc->file, texto, largo, escritos)) {
      // With zero bytes counted, the cut below leaves the file empty; after a short write it keeps
      // what was written.
      escritos = 0;
      r = 1;
    } else if (escritos != size - 1) {
      r = 1;
    }
    // Ends the file after the text, so a shorter document leaves no tail.
    api.SetFilePointer(doc->file, escritos);
    api.SetEndOfFile(doc->file);
  }
  std::free(texto);
  return r;
}

}  // namespace tessaly
