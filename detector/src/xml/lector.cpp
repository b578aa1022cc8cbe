// XML reader: node pool, parser and value decoding.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "xml/xml.h"
#include "xml/valor.h"

namespace tessaly {

// --- node pool ---------------------------------------------------------------

namespace {
constexpr size_t kAlineacion = alignof(std::max_align_t);
// Rounds up to a multiple of the alignment: with 16, a size of 40 becomes 48. Headers and items
// both use it, so each payload in a block stays aligned for any standard type.
size_t Redondear(size_t n) { return (n + kAlineacion - 1) / kAlineacion * kAlineacion; }
constexpr size_t kCabecera = (sizeof(CMemoryStoreManager::Link) + kAlineacion - 1) / kAlineacion * kAlineacion;

// The lists are rings closed by a head link, so neighbours are never null. The links of `l` itself
// stay stale until AlFinal puts it in another list.
void Desenlazar(CMemoryStoreManager::Link* l) {
  l->prev->next = l->next;
  l->next->prev = l->prev;
}
void AlFinal(CMemoryStoreManager::Link* cabeza, CMemoryStoreManager::Link* l) {
  l->prev = cabeza->prev;
  l->next = cabeza;
  cabeza->prev->next = l;
  cabeza->prev = l;
}
}  // namespace

// An empty ring is a head linked to itself. `firstBlockItems` must be at least 1, since Allocate
// takes an item from a new block without testing the free list again.
CMemoryStoreManager::CMemoryStoreManager(size_t itemSize, uint32_t firstBlockItems)
    : firstBlockItems_(firstBlockItems), itemSize_(Redondear(itemSize)) {
  free_.next = free_.prev = &free_;
  used_.next = used_.prev = &used_;
  blocks_.next = blocks_.prev = &blocks_;
}

CMemoryStoreManager::~CMemoryStoreManager() { FreeBlocks(); }

void* CMemoryStoreManager::Allocate() {
  Lock();
  if (free_.next == &free_) {
    // Each new block doubles the last one: a first block of 8 items is followed by 16 and 32.
    const uint32_t n = lastBlockItems_ ? lastBlockItems_ * 2 : firstBlockItems_;
    const size_t paso = kCabecera + itemSize_;
    // One link heads the block and one heads each item. With 16-byte links, 48-byte items and n =
    // 4 that is 16 + 4 * 64 = 272 bytes.
    auto* bloque = static_cast<uint8_t*>(std::malloc(kCabecera + paso * n));
    if (!bloque) {
      Unlock();
      return nullptr;
    }
    // Set only once the memory is there, so a failed call is retried with the same size.
    lastBlockItems_ = n;
    AlFinal(&blocks_, reinterpret_cast<Link*>(bloque));
    for (uint32_t i = 0; i < n; ++i)
      AlFinal(&free_, reinterpret_cast<Link*>(bloque + kCabecera + paso * i));
  }
  Link* item = free_.next;
  Desenlazar(item);
  AlFinal(&used_, item);
  Unlock();
  return reinterpret_cast<uint8_t*>(item) + kCabecera;
}

// The payload must come from this pool and still be in use, because its link is found by stepping
// back over the header. The memory stays with the pool for a later Allocate; null is ignored.
void CMemoryStoreManager::Release(void* payload) {
  if (!payload) return;
  Lock();
  Link* item = reinterpret_cast<Link*>(static_cast<uint8_t*>(payload) - kCabecera);
  Desenlazar(item);
  AlFinal(&free_, item);
  Unlock();
}

// Ends the life of all payloads at once without running destructors. It takes no lock, so nobody
// else may be using the pool. Afterwards the pool is empty and usable, starting again at the first
// block size.
void CMemoryStoreManager::FreeBlocks() {
  for (Link* b = blocks_.next; b != &blocks_;) {
    Link* siguiente = b->next;
    std::free(b);
    b = siguiente;
  }
  free_.next = free_.prev = &free_;
  used_.next = used_.prev = &used_;
  blocks_.next = blocks_.prev = &blocks_;
  lastBlockItems_ = 0;
}

uint32_t CMemoryStoreManager::BlockCount() const {
  uint32_t n = 0;
  for (const Link* b = blocks_.next; b != &blocks_; b = b->next) ++n;
  return n;
}

// --- parser ------------------------------------------------------------------

namespace {

// Lies outside what Leer can return for a byte; -1 would not do, as byte 255 reads as -1.
constexpr int kFin = 0x7FFFFFFF;  // end of the text

// Only elemento, atributo and texto have put a node in the caller's slot. finEtiqueta is a '>'
// with markup next, and etiquetaCierre ends the element being read.
enum class Resultado { fallo, elemento, atributo, texto, finEtiqueta, etiquetaCierre, comentario };
enum class Nombre { fallo, espacio, abierto, igual };  // abierto: '/' or '>' left unread

// Recursive parser over the raw bytes. Its position is a reference to the one in the document, and
// nodes store offsets into the text instead of copies.
class Analizador {
 public:
  explicit Analizador(_XML_DOCUMENT* d) : doc_(d), t_(d->input.data), len_(d->input.length), pos_(d->input.position) {}

  Resultado Paso(_XML_NODE* padre, _XML_NODE** enlace, int presupuesto);

 private:
  // Markup mode: CR and LF dropped, TAB a space, bytes >= 128 sign-extended.
  int Leer() {
    while (pos_ < len_) {
      uint8_t b = t_[pos_++];
      if (b == 13 || b == 10) continue;
      if (b == 9) return ' ';
      if (b >= 128) return static_cast<int>(static_cast<int8_t>(b));
      return b;
    }
    return kFin;
  }
  // Skips spaces; returns the next character, left unread.
  int SaltarEspacios() {
    for (;;) {
      // Characters are unread by restoring a saved position, not by subtracting one, because Leer
      // may have passed dropped line breaks as well.
      uint32_t antes = pos_;
      int c = Leer();
      if (c != ' ') {
        pos_ = antes;
        return c;
      }
    }
  }
  static bool CaracterDeNombre(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-';
  }
  // A space or '=' that ends the name is consumed, while '/' and '>' are left for the next Paso to
  // act on. Any other character, the end of the text or a name that leaves no room for its NUL is
  // a failure.
  Nombre LeerNombre(wchar (&nombre)[kXmlNameUnits]) {
    size_t n = 0;
    nombre[0] = 0;
    for (;;) {
      uint32_t antes = pos_;
      int c = Leer();
      if (c == ' ') return Nombre::espacio;
      if (c == '/' || c == '>') {
        pos_ = antes;
        return Nombre::abierto;
      }
      if (c == '=') return Nombre::igual;
      if (!CaracterDeNombre(c) || n + 1 >= kXmlNameUnits) return Nombre::fallo;
      nombre[n++] = static_cast<wchar>(c);
      nombre[n] = 0;
    }
  }
  _XML_NODE* Nodo(int32_t tipo, const wchar* nombre, _XML_NODE* padre, _XML_NODE** enlace) {
    _XML_NODE* n = doc_->pool.New();
    if (!n) return nullptr;
    n->kind = tipo;
    size_t i = 0;
    for (; nombre[i] && i + 1 < kXmlNameUnits; ++i) n->name[i] = nombre[i];
    n->name[i] = 0;
    // The node hangs in the tree before its content is read, so a later failure has to clear the
    // slot again.
    n->parent = padre;
    *enlace = n;
    return n;
  }
  // After the '=': an attribute value in double quotes, linked as a node.
  Resultado Atributo(const wchar (&nombre)[kXmlNameUnits], _XML_NODE* padre, _XML_NODE** enlace) {
    if (SaltarEspacios() != '"') return Resultado::fallo;
    Leer();
    // The range leaves out both quotes and stays undecoded: in a="x", starting at offset 0, it
    // runs from 3 to 4. The node is made only after the closing quote is found, so a failure
    // before that leaves nothing to undo.
    const uint32_t inicio = pos_;
    uint32_t fin;
    for (;;) {
      fin = pos_;
      int c = Leer();
      if (c == kFin) return Resultado::fallo;
      if (c == '"') break;
    }
    _XML_NODE* n = Nodo(XML_NODE_ATTRIBUTE, nombre, padre, enlace);
    if (!n) return Resultado::fallo;
    n->valueStart = inicio;
    n->valueEnd = fin;
    return Resultado::atributo;
  }
  void Liberar(_XML_NODE* n) {
    XmlFreeChildren(doc_, n);
    doc_->pool.Delete(n);
  }
  Resultado Declaracion(_XML_NODE* padre, _XML_NODE** enlace, int presupuesto);
  // A quoted value that starts right here and closes within 49 characters.
  bool ValorCorto(std::string& valor) {
    if (Leer() != '"') return false;
    valor.clear();
    for (;;) {
      int c = Leer();
      if (c == kFin) return false;
      if (c == '"') return true;
      if (valor.size() >= 49) return false;
      valor.push_back(static_cast<char>(c));
    }
  }

  _XML_DOCUMENT* doc_;
  const uint8_t* t_;
  uint32_t len_;
  uint32_t& pos_;
};

// Entered after the opening '<?'. The version must come first and be 1.0; names match in any case.
// Later attributes other than the encoding are read and ignored.
Resultado Analizador::Declaracion(_XML_NODE* padre, _XML_NODE** enlace, int presupuesto) {
  wchar nombre[kXmlNameUnits];
  if (LeerNombre(nombre) != Nombre::espacio || !EqualsNoCase(nombre, TW("XML"))) return Resultado::fallo;
  if (LeerNombre(nombre) != Nombre::igual || !EqualsNoCase(nombre, TW("VERSION"))) return Resultado::fallo;
  std::string valor;
  if (!ValorCorto(valor) || valor != "1.0") return Resultado::fallo;
  doc_->input.encoding = 1;
  for (;;) {
    int c = SaltarEspacios();
    if (c == '?') {
      Leer();
      if (SaltarEspacios() != '>') return Resultado::fallo;
      Leer();
      // The declaration yields no node, so the result is that of the first node after it. A
      // comment takes two rounds: one for its body and one for the '>' it leaves unread.
      for (;;) {
        Resultado r = Paso(padre, enlace, presupuesto - 1);
        if (r != Resultado::comentario && r != Resultado::finEtiqueta) return r;
      }
    }
    if (c == kFin) return Resultado::fallo;
    if (LeerNombre(nombre) != Nombre::igual || !ValorCorto(valor)) return Resultado::fallo;
    if (EqualsNoCase(nombre, TW("encoding")) && valor == "UTF-8") doc_->input.encoding = 0;
  }
}

// Reads one item and puts its node, if it has one, in `*enlace`. Each nested call gets one less in
// the budget, which bounds the recursion: without a declaration, a budget of 3 accepts elements
// two levels deep. A declaration uses up one level.
Resultado Analizador::Paso(_XML_NODE* padre, _XML_NODE** enlace, int presupuesto) {
  if (presupuesto <= 0) return Resultado::fallo;
  if (SaltarEspacios() == kFin) return Resultado::fallo;
  uint32_t antes = pos_;
  int c = Leer();
  if (c == '<') {
    if (SaltarEspacios() == kFin) return Resultado::fallo;
    uint32_t antesD = pos_;
    int d = Leer();
    if (d == '?') return Declaracion(padre, enlace, presupuesto);
    wchar nombre[kXmlNameUnits];
    if (d == '/') {
      // The '>' after the name stays unread. The next step of the parent takes it as the end of a
      // tag or, if characters follow, as the start of text.
      Nombre r = LeerNombre(nombre);
      return r == Nombre::espacio || r == Nombre::abierto ? Resultado::etiquetaCierre : Resultado::fallo;
    }
    if (d == '!') {
      if (Leer() != '-' || Leer() != '-') return Resultado::fallo;
      // The last two characters read. They start at zero, so the dashes that open the comment
      // cannot also close it.
      int a = 0, b = 0;
      for (;;) {
        uint32_t p = pos_;
        int e = Leer();
        if (e == kFin) return Resultado::fallo;
        if (a == '-' && b == '-' && e == '>') {
          pos_ = p;  // the final '>' stays unread
          return Resultado::comentario;
        }
        a = b;
        b = e;
      }
    }
    pos_ = antesD;
    Nombre r = LeerNombre(nombre);
    if (r == Nombre::fallo) return Resultado::fallo;
    // A name joined to '=' right after '<' becomes an attribute of the enclosing element, and the
    // rest up to '>' is skipped.
    if (r == Nombre::igual) {
      Resultado a = Atributo(nombre, padre, enlace);
      if (a != Resultado::atributo) return a;
      for (;;) {
        int e = Leer();
        if (e == '>') return Resultado::atributo;
        if (e == kFin) return Resultado::fallo;
      }
    }
    _XML_NODE* el = Nodo(XML_NODE_ELEMENT, nombre, padre, enlace);
    if (!el) return Resultado::fallo;
    el->valueStart = pos_;
    // Points to the slot for the next node, so children are appended in document order without
    // walking the list.
    _XML_NODE** sig = &el->firstChild;
    for (;;) {
      // An element with one attribute and a text takes three rounds: atributo, texto and
      // etiquetaCierre. The last one ends the loop.
      Resultado h = Paso(el, sig, presupuesto - 1);
      switch (h) {
        case Resultado::fallo:
          *enlace = nullptr;
          // The slot is cleared above first, so the levels further up, which free their own
          // children in turn, do not meet this node again.
          Liberar(el);
          return Resultado::fallo;
        case Resultado::atributo:
        case Resultado::texto:
        case Resultado::elemento:
          // Moves on only when a node was linked; after the other results the slot is still empty
          // and is used again.
          sig = &(*sig)->nextSibling;
          break;
        case Resultado::finEtiqueta:
        case Resultado::comentario:
          break;
        case Resultado::etiquetaCierre:
          el->valueEnd = pos_;
          return Resultado::elemento;
      }
    }
  }
  if (c == '/') {
    if (SaltarEspacios() != '>') return Resultado::fallo;
    return Resultado::etiquetaCierre;
  }
  if (c == '>') {
    // Taken before the spaces are skipped, so leading spaces belong to the text. A run of only
    // spaces or line breaks before '<' makes no node.
    const uint32_t inicio = pos_;
    int e = SaltarEspacios();
    if (e == kFin) return Resultado::fallo;
    if (e == '<') return Resultado::finEtiqueta;
    uint32_t fin;
    for (;;) {
      fin = pos_;
      int f = Leer();
      if (f == kFin) return Resultado::fallo;
      if (f == '<') break;
    }
    // Leaves the '<' unread, as it opens the next item.
    pos_ = fin;
    _XML_NODE* n = Nodo(XML_NODE_CONTENT, TW("__content__"), padre, enlace);
    if (!n) return Resultado::fallo;
    n->valueStart = inicio;
    n->valueEnd = fin;
    return Resultado::texto;
  }
  pos_ = antes;
  wchar nombre[kXmlNameUnits];
  if (LeerNombre(nombre) != Nombre::igual) return Resultado::fallo;
  return Atributo(nombre, padre, enlace);
}

}  // namespace

// --- value decoding ----------------------------------------------------------

namespace {

// Decodes a value range in value mode, handing each character to `out`.
template <typename Salida>
bool Decodificar(const _XML_DOCUMENT* doc, const _XML_NODE* node, Salida&& out) {
  // Here bytes from 128 up are read as UTF-8, unlike in markup mode. On false, `out` may already
  // have received the characters before the bad spot.
  const uint8_t* t = doc->input.data;
  uint32_t p = node->valueStart;
  const uint32_t fin = node->valueEnd > doc->input.length ? doc->input.length : node->valueEnd;
  while (p < fin) {
    uint8_t b = t[p++];
    if (b == 13 || b == 10) continue;
    if (b == 9) {
      out(' ');
      continue;
    }
    if (b == '&') {
      if (p < fin && t[p] == '#') {
        ++p;
        unsigned base = 10;
        if (p < fin && (t[p] == 'x' || t[p] == 'X')) {
          base = 16;
          ++p;
        }
        uint32_t v = 0;
        for (;;) {
          if (p >= fin) return false;
          uint8_t d = t[p++];
          if (d == ';') break;
          int digito = -1;
          if (d >= '0' && d <= '9') digito = d - '0';
          else if (base == 16 && d >= 'a' && d <= 'f') digito = d - 'a' + 10;
          else if (base == 16 && d >= 'A' && d <= 'F') digito = d - 'A' + 10;
          if (digito < 0) return false;
          // The mask keeps the number within 16 bits at each digit, so a long reference cannot
          // overflow it.
          v = (v * base + static_cast<uint32_t>(digito)) & 0xFFFFu;
        }
        out(static_cast<wchar>(v));
        continue;
      }
      wchar nombre[9];
      size_t n = 0;
      bool cerrado = false;
      // Accepts names of up to 8 characters before the ';'. A bare '&', a longer name or an
      // unknown one fails the whole value.
      while (n < 9) {
        if (p >= fin) return false;
        uint8_t d = t[p++];
        if (d == ';') {
          cerrado = true;
          break;
        }
        nombre[n++] = d;
      }
      if (!cerrado) return false;
      wview e(nombre, n);
      static const struct {
        const wchar* nombre;
        wchar c;
      } entidades[] = {{TW("lt"), '<'},   {TW("gt"), '>'},    {TW("amp"), '&'},      {TW("apos"), '\''},
                       {TW("quot"), '"'}, {TW("nbsp"), ' '},  {TW("copy"), 0x00A9}, {TW("reg"), 0x00AE}};
      bool conocida = false;
      for (const auto& en : entidades) {
        if (EqualsNoCase(e, en.nombre)) {
          out(en.c);
          conocida = true;
          break;
        }
      }
      if (!conocida) return false;
      continue;
    }
    if (b < 128) {
      out(b);
      continue;
    }
    // The lead byte tells how many bytes follow, and each adds six bits: E2 82 AC starts with 2,
    // then gives 0x82 and 0x20AC. A sequence cut short is a failure.
    int siguen;
    uint32_t cp;
    if ((b & 0xE0) == 0xC0) siguen = 1, cp = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) siguen = 2, cp = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) siguen = 3, cp = b & 0x07;
    else if ((b & 0xFC) == 0xF8) siguen = 4, cp = b & 0x03;
    else if ((b & 0xFE) == 0xFC) siguen = 5, cp = b & 0x01;
    else {
      out(' ');  // a lone continuation byte, 254 or 255
      continue;
    }
    for (int i = 0; i < siguen; ++i) {
      if (p >= fin || (t[p] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t[p++] & 0x3F);
    }
    out(static_cast<wchar>(cp & 0xFFFF));
  }
  return true;
}

}  // namespace

bool XmlDecodeValue(const _XML_DOCUMENT* doc, const _XML_NODE* node, wstr& out) {
  out.clear();
  return Decodificar(doc, node, [&](wchar c) { out.push_back(c); });
}

// --- document ----------------------------------------------------------------

_XML_DOCUMENT* XmlCreateDocument(bool escapeAll) {
  auto* doc = new (std::nothrow) _XML_DOCUMENT();
  if (!doc) return nullptr;
  doc->input.escapeAll = doc->output.escapeAll = escapeAll;
  return doc;
}

// Returns 0 on success and 1 on failure; a negative length means the text ends at its NUL. The
// text is not copied, so it must outlive the nodes, and the save on close reads it too. A document
// that already has a tree is refused.
int XmlLoadFromMemory(_XML_DOCUMENT* doc, const char* text, int64_t length, int depthBudget) {
  if (!doc || !text || doc->root.firstChild) return 1;
  size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  if (n > 0xFFFFFFF0u) return 1;  // offsets are 32-bit
  doc->input.data = reinterpret_cast<uint8_t*>(const_cast<char*>(text));
  doc->input.owned = false;
  doc->input.length = static_cast<uint32_t>(n);
  doc->input.position = 0;
  Analizador a(doc);
  if (a.Paso(&doc->root, &doc->root.firstChild, depthBudget) == Resultado::elemento) return 0;
  // Also empties the root, so another load can be tried on the same document.
  XmlFreeChildren(doc, &doc->root);
  return 1;
}

// Saving comes first because it needs the nodes, the input text and the open file. All is released
// even when the save fails, and the result only reports that failure.
int XmlCloseDocument(_XML_DOCUMENT* doc) {
  if (!doc) return 0;
  int r = XmlSaveOnClose(doc);
  XmlFreeChildren(doc, &doc->root);
  if (doc->file != kNullHandle && doc->file != kInvalidHandle) {
    if (doc->writeMode == 2) Sistema().FlushFileBuffers(doc->file);
    Sistema().CloseHandle(doc->file);
  }
  if (doc->input.owned) std::free(doc->input.data);
  doc->pool.FreeBlocks();
  delete doc;
  return r;
}

// The cursor is 0 to start, then the next sibling to look at, and all ones at the end. The nodes
// must stay alive between calls.
_XML_NODE* XmlNextChildElement(_XML_NODE* parent, uintptr_t& cursor) {
  if (!parent || cursor == ~uintptr_t(0)) return nullptr;
  _XML_NODE* n = cursor == 0 ? parent->firstChild : reinterpret_cast<_XML_NODE*>(cursor);
  while (n && n->kind != XML_NODE_ELEMENT) n = n->nextSibling;
  if (!n) {
    cursor = ~uintptr_t(0);
    return nullptr;
  }
  // A missing sibling may not be stored as null, since 0 would start over from the first child.
  cursor = n->nextSibling ? reinterpret_cast<uintptr_t>(n->nextSibling) : ~uintptr_t(0);
  return n;
}

// `capacity` counts units with the NUL: "abc" needs 4. A null buffer only asks for that number.
// When the buffer is too small the result is 1, `capacity` keeps its value and no NUL is added.
int XmlGetNodeValue(_XML_DOCUMENT* doc, _XML_NODE* node, wchar* buffer, uint32_t& capacity) {
  if (!doc || !node) return 1;
  // Decoded straight into the caller's buffer; past its end only counted.
  uint32_t n = 0;
  const uint32_t cabe = buffer ? capacity : 0;
  if (!Decodificar(doc, node, [&](wchar c) {
        if (n + 1 < cabe) buffer[n] = c;
        ++n;
      }))
    return 1;
  const uint32_t necesario = n + 1;
  if (!buffer) {
    capacity = necesario;
    return 0;
  }
  if (necesario > capacity) return 1;
  buffer[n] = 0;
  capacity = necesario;
  return 0;
}

int XmlGetAttribute(_XML_DOCUMENT* doc, _XML_NODE* element, const wchar* name, wchar* buffer,
                    uint32_t capacity) {
  if (!element || !name) return 1;
  for (_XML_NODE* n = element->firstChild; n; n = n->nextSibling) {
    if (n->kind == XML_NODE_ATTRIBUTE && EqualsNoCase(n->name, name)) {
      // Works on a copy, so the size needed does not reach the caller. A missing attribute, a bad
      // value and a short buffer all give 1.
      uint32_t c = capacity;
      return XmlGetNodeValue(doc, n, buffer, c);
    }
  }
  return 1;
}

void XmlFreeChildren(_XML_DOCUMENT* doc, _XML_NODE* node) {
  if (!doc || !node) return;
  for (_XML_NODE* n = node->firstChild; n;) {
    // Read before the node goes back to the pool, which may hand it out again.
    _XML_NODE* siguiente = n->nextSibling;
    XmlFreeChildren(doc, n);
    doc->pool.Delete(n);
    n = siguiente;
  }
  node->firstChild = nullptr;
}

}  // namespace tessaly
