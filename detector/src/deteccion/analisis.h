// The analysis of a detection run: reduces the candidate findings to at most
// one product per vendor.
#pragma once

#include <cstdint>
#include <list>

#include "base/registros.h"

namespace tessaly {

class CDetectFileRegs;

// Options-mask bit that keeps eliminated candidates, marked inactive.
constexpr uint32_t kOptionKeepCandidates = 0x40;
// Lowest share (hundredths of a percent) each of the three scores needs.
constexpr uint32_t kScoreThreshold = 3400;

// Changes `results` in place. `supplementary` (may be null) re-scores every
// candidate; `disableProtectedService` is raised when a remaining product's
// definition asks for it.
void Analyze(std::list<VendorResult>& results, CDetectFileRegs* supplementary, uint32_t options,
             bool& disableProtectedService);

}  // namespace tessaly
