// Internal to the XML component: value decoding and the save on close.
#pragma once

#include "xml/xml.h"

namespace tessaly {

// Decodes a node's raw value range (value mode); false on a bad reference or
// bad UTF-8.
bool XmlDecodeValue(const _XML_DOCUMENT* doc, const _XML_NODE* node, wstr& out);
// Writes the document over its file when it is in a write mode; 0 or 1.
int XmlSaveOnClose(_XML_DOCUMENT* doc);

}  // namespace tessaly
