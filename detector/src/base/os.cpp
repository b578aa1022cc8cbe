/*
 * Turns the version the system reports into one small code, and that code into feature flags.
 * Platform, major and minor number choose the branch, and where needed the product type or service
 * pack picks the code within it. A combination outside the table gives 0, as does a failed version
 * query, and code 0 still gets the base flag.
 */
#include "base/os.h"

#include "sistema/system_api.h"

namespace tessaly {

namespace {

int CodeFromVersion(const OsVersionInfo& v) {
  const bool workstation = v.productType == 1;
  const bool server = v.productType == 2 || v.productType == 3;
  if (v.platformId == 1) {
    if (v.majorVersion != 4) return 0;
    if (v.minorVersion == 0) return 1;
    if (v.minorVersion == 90) return 3;
    return 2;
  }
  if (v.platformId != 2) return 0;
  switch (v.majorVersion) {
    case 4:
      return 4;
    case 5:
      if (v.minorVersion == 0) return 5;
      // Service pack 2 gives 6 + 2 = 8; a fourth pack would run into code 10, so it counts as
      // unrecognised.
      if (v.minorVersion == 1) return v.servicePackMajor <= 3 ? 6 + v.servicePackMajor : 0;
      if (v.minorVersion == 2) return workstation ? 8 : 11;
      return 0;
    case 6:
      if (v.minorVersion == 0) {
        if (workstation) return v.servicePackMajor <= 2 ? 12 + v.servicePackMajor : 0;
        return server ? 16 : 0;
      }
      if (v.minorVersion >= 1 && v.minorVersion <= 3) {
        static const int cliente[] = {17, 19, 21}, servidor[] = {18, 20, 22};
        if (workstation) return cliente[v.minorVersion - 1];
        return server ? servidor[v.minorVersion - 1] : 0;
      }
      return 0;
    case 10:
      return v.minorVersion == 0 ? 23 : 0;
    default:
      return 0;
  }
}

}  // namespace

int GetOsCode() {
  OsVersionInfo v;
  if (Sistema().RtlGetVersion(v) != 0) return 0;
  return CodeFromVersion(v);
}

uint32_t OsFlagsForCode(int code) {
  uint32_t flags = kOsFlagBase;
  switch (code) {
    // Code 8 also stands for the 5.2 workstation, which therefore gets the same flag as XP service
    // pack 2.
    case 8: case 9: case 12:
      flags |= kOsFlagSecurityCenter1;
      break;
    case 13: case 14: case 17: case 19: case 21: case 23:
      flags |= kOsFlagSecurityCenter2;
      break;
    default:
      break;
  }
  return flags;
}

int DetectOsFlags(uint32_t& flags) {
  flags = OsFlagsForCode(GetOsCode());
  return 0;
}

}  // namespace tessaly
