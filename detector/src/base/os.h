// Operating-system identification: one code per Windows release (0 to 23,
// 10 and 15 unused) and the security-center feature flags.
#pragma once

#include <cstdint>

namespace tessaly {

// 0 not recognised; 1-3 Windows 9x; 4 NT 4; 5 2000; 6-9 XP and its service
// packs; 11 Server 2003; 12-14 Vista; 16 Server 2008; 17-22 Windows 7 to
// Server 2012 R2; 23 every NT 10.0 system.
int GetOsCode();

constexpr uint32_t kOsFlagBase = 1;
constexpr uint32_t kOsFlagSecurityCenter1 = 2;  // root\SecurityCenter
constexpr uint32_t kOsFlagSecurityCenter2 = 4;  // root\SecurityCenter2
uint32_t OsFlagsForCode(int code);
int DetectOsFlags(uint32_t& flags);  // 0

}  // namespace tessaly
