// The security-center detector: the anti-virus products registered with the
// operating system's security center (WMI), matched to the database by their
// WSC_NAME and reported with the security-center marker scores.
#pragma once

#include <cstdint>
#include <memory>

#include "base/detect_base.h"
#include "sistema/system_api.h"

namespace tessaly {

// One connection to a security-center namespace. COM is initialised by Open
// on the calling thread and uninitialised by Close or the destructor.
class WindowsSecurityCenterBase {
 public:
  WindowsSecurityCenterBase() = default;
  WindowsSecurityCenterBase(const WindowsSecurityCenterBase&) = delete;
  WindowsSecurityCenterBase& operator=(const WindowsSecurityCenterBase&) = delete;
  virtual ~WindowsSecurityCenterBase();

  virtual int Open();
  virtual int Close();
  virtual int BeginQuery();
  // 0 a product was fetched; -1 at the end or on failure.
  virtual int Next();
  // The fetched product's display name (`hasName` false without one) and its
  // product state (left as it was when the namespace has no such property).
  virtual int GetProduct(wstr& name, bool& hasName, uint32_t& state);

  std::unique_ptr<WmiSession> wmiServices;
  bool comInitialized = false;
  wstr namespacePath;

 protected:
  bool current_ = false;
};

class WindowsSecurityCenter1 : public WindowsSecurityCenterBase {
 public:
  int Open() override;
};

class WindowsSecurityCenter2 : public WindowsSecurityCenterBase {
 public:
  int Open() override;
};

class CDetectSecurityCenter : public CDetectBase {
 public:
  ~CDetectSecurityCenter() override;
  int Init() override;
  int Detect() override;
  int Uninit() override;

  // Adds the findings of one security-center entry to `results`; -1 for a
  // name that is missing or shorter than five characters.
  int MatchSecurityCenterName(const wstr* name, uint32_t state);

  std::unique_ptr<WindowsSecurityCenterBase> connection;
};

// The security center's name pattern: "*" any run, "?" any one character,
// ASCII letters without regard to case, the whole name covered.
bool WscPatternMatches(wview pattern, wview name);

}  // namespace tessaly
