// XML document model, reader and writer of the product database.
//
// A document keeps the caller's UTF-8 text in place: the parse records only
// byte ranges, and a value is decoded (entities, character references, UTF-8)
// when a caller looks it up. Nodes come from a pool of doubling blocks that
// the document frees at close.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/texto.h"
#include "sistema/system_api.h"

namespace tessaly {

constexpr int32_t XML_NODE_ELEMENT = 5;
constexpr int32_t XML_NODE_ATTRIBUTE = 6;
constexpr int32_t XML_NODE_CONTENT = 9;
constexpr size_t kXmlNameUnits = 50;  // 49 characters and a NUL

struct _XML_NODE {
  int32_t kind = 0;
  wchar name[kXmlNameUnits] = {};
  uint32_t valueSource = 0;  // always 0: the value lies in the input text
  uint32_t valueStart = 0;   // first byte of the raw value
  uint32_t valueEnd = 0;     // one past its last byte
  _XML_NODE* firstChild = nullptr;
  _XML_NODE* nextSibling = nullptr;
  _XML_NODE* parent = nullptr;
};

// Untyped block pool: free, used and block lists, each circular with a sentinel.
class CMemoryStoreManager {
 public:
  struct Link {
    Link* next;
    Link* prev;
  };
  CMemoryStoreManager(size_t itemSize, uint32_t firstBlockItems);
  CMemoryStoreManager(const CMemoryStoreManager&) = delete;
  CMemoryStoreManager& operator=(const CMemoryStoreManager&) = delete;
  virtual void Lock() {}
  virtual void Unlock() {}
  virtual ~CMemoryStoreManager();

  void* Allocate();           // null when no block can be had
  void Release(void* payload);
  void FreeBlocks();          // every block, at once
  uint32_t BlockCount() const;

 private:
  Link free_, used_, blocks_;
  uint32_t firstBlockItems_;
  uint32_t lastBlockItems_ = 0;
  size_t itemSize_;
};

template <typename T, typename Base>
class CMemoryStoreTemplate : public Base {
 public:
  CMemoryStoreTemplate() : Base(sizeof(T), 8) {}
  T* New() {
    void* p = Base::Allocate();
    return p ? new (p) T() : nullptr;
  }
  void Delete(T* item) { Base::Release(item); }
};

// Text record: input text or output buffer.
struct XmlText {
  uint8_t* data = nullptr;
  bool owned = false;
  uint32_t position = 0;  // read position, or bytes written for output
  uint32_t length = 0;    // input length, or the output capacity
  uint32_t counted = 0;   // output: bytes produced, stored or not
  bool overflow = false;
  bool growable = false;
  bool escapeAll = false;
  int encoding = 0;
};

struct _XML_DOCUMENT {
  Handle file = kNullHandle;  // only for a document bound to a file for saving
  XmlText input;
  XmlText output;
  int writeMode = 0;  // 0 none, 1 write, 2 write and flush
  bool scramble = false;
  _XML_NODE root;     // pseudo-node: its firstChild is the root element
  CMemoryStoreTemplate<_XML_NODE, CMemoryStoreManager> pool;
};

// Reader (document model).
_XML_DOCUMENT* XmlCreateDocument(bool escapeAll);
// 0 success, 1 failure. length -1: up to the first NUL. The text must stay
// valid and unchanged until XmlCloseDocument.
int XmlLoadFromMemory(_XML_DOCUMENT* doc, const char* text, int64_t length, int depthBudget);
// 0, or 1 when a save on close failed.
int XmlCloseDocument(_XML_DOCUMENT* doc);
// cursor: 0 to start; holds the next sibling to examine, or -1 when done.
_XML_NODE* XmlNextChildElement(_XML_NODE* parent, uintptr_t& cursor);
// 0 success; 1 missing, undecodable or too long for `capacity` units.
int XmlGetAttribute(_XML_DOCUMENT* doc, _XML_NODE* element, const wchar* name, wchar* buffer,
                    uint32_t capacity);
// capacity in units with the NUL; null buffer measures.
int XmlGetNodeValue(_XML_DOCUMENT* doc, _XML_NODE* node, wchar* buffer, uint32_t& capacity);
void XmlFreeChildren(_XML_DOCUMENT* doc, _XML_NODE* node);
inline _XML_NODE* XmlRootElement(_XML_DOCUMENT* doc) { return doc->root.firstChild; }

// Writer.
// size: buffer bytes on entry, bytes needed with the NUL on return.
// 0 success, 1 undecodable value or failed growth, 2 did not fit.
int XmlSerialize(_XML_DOCUMENT* doc, _XML_NODE* element, char* buffer, uint32_t& size);
int XmlWriteElement(_XML_DOCUMENT* doc, _XML_NODE* element, int depth);
_XML_NODE* XmlFirstContentNode(_XML_NODE* element);
void XmlScrambleBuffer(uint8_t* buffer, size_t length);
// Binds a document to an open file so that XmlCloseDocument saves it there
// (mode 1 write, 2 write and flush); the document closes the handle.
void XmlBindFile(_XML_DOCUMENT* doc, Handle file, int writeMode, bool scramble);

}  // namespace tessaly
