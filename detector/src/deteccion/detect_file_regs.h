// CDetectFileRegs: recognises installed products by the registry keys,
// folders, files and services their definitions name, and scores each one.
#pragma once

#include "base/detect_base.h"

namespace tessaly {

class CDetectFileRegs : public CDetectBase {
 public:
  // Only FORCE_SCAN vendors, and in them only FORCE_SCAN products.
  bool forceScanOnly = false;

  ~CDetectFileRegs() override;
  int Init() override;
  int Detect() override;

  // Fills `record` for `product` of the vendor `vendorResult.vendorId`: the
  // code, names, times and state always; scores and counts only when the
  // product left a trace (`found`). Never fails.
  int CheckProduct(CProduct& product, VendorResult vendorResult, FoundProduct& record, bool& found);
  // The single-product run: reported only when all three scores exceed 500.
  int CheckSingleProduct(VendorEntry& vendor, CProduct& product);

  static void ForwardProgress(void* detector, int kind, uint32_t value);
};

// Work units of a run over these products: registry rules, service rules,
// top folder rules and, for each of those, its children and nested steps.
uint32_t WorkUnits(const CProduct& product);

}  // namespace tessaly
