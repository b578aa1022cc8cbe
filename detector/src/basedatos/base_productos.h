// The product database: the embedded one or a (signed) update blob, inflated
// and loaded into the vendor list under the vendor filter.
//
// Update blob: u32 payload length N, u16 format (1), u16 version, then the
// payload: u32 compressed length A (header included), u32 plain length P,
// zlib stream of the XML text. Every length is checked against the bytes
// actually there before anything is read, and P is capped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/texto.h"
#include "basedatos/embebida.h"
#include "firma/firma.h"
#include "reglas/producto.h"
#include "xml/xml.h"

namespace tessaly {

// Largest XML text an update or the embedded database may inflate to.
constexpr uint32_t kMaxPlainLength = 64u << 20;

struct VendorEntry {
  wstr company;
  uint8_t vendorId = 0;
  std::vector<std::unique_ptr<CProduct>> products;
  bool forceScan = false;
};
using VendorList = std::vector<std::unique_ptr<VendorEntry>>;

// Filter modes of the vendor filter.
constexpr uint32_t kFilterSingleProduct = 0x8000;
constexpr uint32_t kFilterAllButOwn = 0x4000;
constexpr uint32_t kFilterOwnOnly = 1;
constexpr uint8_t kOwnVendorId = 32;
bool VendorAccepted(uint32_t filterMode, uint8_t vendorId);

// The database part of a detector instance: the recorded update, the filter
// and key version it loads with, and what it loaded.
struct ProductDatabase {
  ProductDatabase();

  uint16_t dbVersion;
  uint16_t dbFormat;
  const uint8_t* updateBlob = nullptr;  // the host's, read in place
  uint32_t updateSize = 0;
  uint32_t filterMode = kFilterAllButOwn;
  int32_t keyVersion = -1;
  VendorList vendors;
  bool needsSupplement = false;
  // The key update signatures are checked with; null: the library's own.
  const DsaPublicKey* updateKey = nullptr;

  // tslDatabaseUpdate: verifies and records the blob (true accepted).
  bool SetDatabaseUpdate(const uint8_t* blob, uint32_t size, const uint8_t* signature,
                         uint32_t signatureLength);
  // The database load of Initialize: the recorded blob when its header is
  // valid, else the embedded database. Starts from an empty vendor list; on
  // -1 the list is left empty and the version word unchanged.
  int LoadDatabase();
};

// True when the blob's header is one an update may have.
bool UpdateHeaderValid(const uint8_t* blob, uint32_t size);

int LoadEmbeddedDatabase(ProductDatabase& db, const EmbeddedDatabase& image = EmbeddedDatabaseImage());
// Inflates a payload of `available` bytes into `text` (its bytes produced).
int InflateUpdatePayload(const uint8_t* payload, size_t available, std::string& text);
// Parses the XML text and appends the accepted vendors; on -1 nothing is appended.
int LoadVendors(ProductDatabase& db, const char* text, size_t length);
int LoadVendorVersions(VendorEntry& entry, _XML_DOCUMENT* doc, _XML_NODE* vendor,
                       int platformWidth, int keyVersion);
// 1 on 64-bit Windows, 0 on 32-bit Windows, -1 when it cannot be told.
int PlatformWidth();

}  // namespace tessaly
