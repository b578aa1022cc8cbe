// Fuzz target of the update blob loader: header checks, inflating and the
// vendor list built from the text.
//
// The first byte picks what the rest is: 0 an update blob as a host hands
// it in; 1 the XML text itself, wrapped into a valid blob here so that the
// parse of vendors and rules is reached; 2 a compressed payload alone.
//
//   fuzz_blob -max_total_time=60 corpus/ fuzz/blob_semillas/
// (a seed of byte 1 followed by data/productos.xml reaches every rule kind).
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "basedatos/base_productos.h"

using namespace tessaly;

namespace {

void U32(std::vector<uint8_t>& b, uint32_t x) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

std::vector<uint8_t> Envolver(const uint8_t* xml, size_t n) {
  uLongf z = compressBound(n);
  std::vector<uint8_t> comprimido(z);
  if (compress2(comprimido.data(), &z, xml, n, 1) != Z_OK) return {};
  std::vector<uint8_t> blob;
  U32(blob, static_cast<uint32_t>(8 + z));
  blob.insert(blob.end(), {1, 0, 7, 0});
  U32(blob, static_cast<uint32_t>(8 + z));
  U32(blob, static_cast<uint32_t>(n));
  blob.insert(blob.end(), comprimido.begin(), comprimido.begin() + static_cast<long>(z));
  return blob;
}

void Cargar(const uint8_t* blob, size_t size) {
  ProductDatabase db;
  db.filterMode = 0xFFFF;
  if (db.SetDatabaseUpdate(blob, static_cast<uint32_t>(size), nullptr, 0)) db.LoadDatabase();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const uint8_t* resto = data + 1;
  size_t n = size - 1;
  switch (data[0] % 3) {
    case 0:
      Cargar(resto, n);
      break;
    case 1: {
      std::vector<uint8_t> blob = Envolver(resto, n);
      if (!blob.empty()) Cargar(blob.data(), blob.size());
      break;
    }
    default: {
      std::string texto;
      InflateUpdatePayload(resto, n, texto);
      break;
    }
  }
  return 0;
}
