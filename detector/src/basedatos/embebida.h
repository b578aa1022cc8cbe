// The product database built into the library (generated from data/productos.xml).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaly {

// The compressed payload as a table of pieces, each a 4-byte little-endian
// length followed by that many bytes; concatenated in order they form the
// payload (compressed length A, plain length P, zlib stream).
struct EmbeddedDatabase {
  const uint8_t* const* pieces;
  size_t pieceCount;
  uint16_t format;   // the database's format and version word halves
  uint16_t version;
};

const EmbeddedDatabase& EmbeddedDatabaseImage();

}  // namespace tessaly
