// CDetectBase: what both detectors share and what the instance drives
// without knowing which kind it holds.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "base/registros.h"

namespace tessaly {

// Progress: (owner, kind, value).
using NotifyFunction = void (*)(void* owner, int kind, uint32_t value);

class CDetectBase {
 public:
  CDetectBase() = default;
  CDetectBase(const CDetectBase&) = delete;
  CDetectBase& operator=(const CDetectBase&) = delete;
  virtual ~CDetectBase();

  virtual int Init() = 0;
  virtual int Detect() = 0;
  // Hands out the detector's own list, not a copy.
  virtual int GetResults(std::list<VendorResult>*& out);
  virtual int Uninit();

  int SetVendors(const std::vector<VendorEntry*>& list);
  static int GetOsCode();
  static int DetectOsFlags(uint32_t& flags);

  std::list<VendorResult> results;
  NotifyFunction notify = nullptr;
  void* owner = nullptr;
  std::vector<VendorEntry*> vendors;  // not owned
  std::atomic<bool> cancel{false};    // written by Stop from another thread
};

}  // namespace tessaly
