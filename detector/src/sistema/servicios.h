// Service rules and the two service-manager queries the library makes.
#pragma once

#include "base/texto.h"
#include "sistema/system_api.h"
#include "xml/xml.h"

namespace tessaly {

struct ServiceRule {
  bool defined = false;
  wstr name;           // NAME; empty when the element has none
  bool found = false;  // written by the detector in each run

  // 0 loaded, 1 left out by its OS or SYS filter. platformWidth: 1 64-bit
  // Windows, 0 32-bit, -1 not determined.
  int Load(_XML_DOCUMENT* doc, _XML_NODE* element, int platformWidth);
};

// True when the status of the named service was read.
bool QueryServiceByName(wview name, ServiceStatus& status);
// "Exist" gives "true"; "ServiceType", "CurrentState", "ControlsAccepted",
// "Win32ExitCode", "ServiceSpecificExitCode", "CheckPoint", "WaitHint" the
// field in unsigned decimal. Names exact; anything else false.
bool ServicePropertyText(wview name, wview property, wstr& text);

}  // namespace tessaly
