#include "base/detect_base.h"

#include "base/os.h"

namespace tessaly {

// Only the base's own Uninit can run here: a derived object is gone by now.
CDetectBase::~CDetectBase() { CDetectBase::Uninit(); }

int CDetectBase::GetResults(std::list<VendorResult>*& out) {
  out = &results;
  return 0;
}

int CDetectBase::Uninit() {
  results.clear();
  return 0;
}

int CDetectBase::SetVendors(const std::vector<VendorEntry*>& list) {
  if (&list != &vendors) vendors.assign(list.begin(), list.end());
  return 0;
}

int CDetectBase::GetOsCode() { return tessaly::GetOsCode(); }
int CDetectBase::DetectOsFlags(uint32_t& flags) { return tessaly::DetectOsFlags(flags); }

}  // namespace tessaly
