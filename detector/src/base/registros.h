// What detectors report: one candidate finding of a product version
// (FoundProduct) and the findings of one vendor (VendorResult). They point to
// the product database's definitions and never own them. Copies are deep.
#pragma once

#include <cstdint>
#include <list>

#include "base/texto.h"

namespace tessaly {

struct VendorEntry;  // one vendor of the product database
class CProduct;      // one product version with its rules

// The 2-bit fields hold the status codes of reglas/fuente_estado.h: 1 on or
// yes, 2 off or no, 3 undetermined.
// Bit positions of the 2-bit fields of FoundProduct::state.
enum StateField : unsigned {
  kStateServiceRuns = 0,
  kStateSignaturesUpToDate = 2,
  kStateRealTimeOn = 4,
  kStateCurrent = 6,
  kStateRestart = 8,
  kStateUpdateTime = 10,
  kStateInstallTime = 12,
  kStateVexStatus = 14,  // five fields, 14 to 23
  kStateVexEval = 24,
};

// Scores that mark a product reported by the security center alone.
constexpr uint32_t kWscRegsScore = 0x1234;
constexpr uint32_t kWscFilesScore = 0x5678;
constexpr uint32_t kWscServicesScore = 0xABCD;
constexpr uint8_t kWscUnknownVendor = 255;

struct FoundProduct {
  uint32_t regsScore = 0;  // hundredths of a percent, 0 to 10000
  uint32_t filesScore = 0;
  uint32_t servicesScore = 0;
  uint32_t regsCount = 0;
  uint32_t filesCount = 0;
  uint32_t servicesCount = 0;
  int64_t updateTime = 0;  // seconds since 1970, 0 none
  int64_t installTime = 0;
  int64_t appUpdateTime = 0;
  int64_t appInstallTime = 0;
  uint32_t code = 0;  // vendor id * 256 + product id
  wstr productName;
  wstr versionName;
  wstr description;
  uint32_t state = 0xFFFFFF;  // every field 3
  VendorEntry* vendor = nullptr;
  CProduct* product = nullptr;
  bool active = true;

  uint32_t Field(unsigned bit) const { return (state >> bit) & 3u; }
  void SetField(unsigned bit, uint32_t value) {
    state = (state & ~(3u << bit)) | ((value & 3u) << bit);
  }
};

struct VendorResult {
  uint8_t vendorId = 0;
  wstr company;
  std::list<FoundProduct> products;
  uint32_t regsScore = 0, filesScore = 0, servicesScore = 0;
  uint32_t regsCount = 0, filesCount = 0, servicesCount = 0;
};

}  // namespace tessaly
