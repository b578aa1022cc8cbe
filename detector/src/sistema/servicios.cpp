/*
 * Loads service rules from XML and asks the service manager for a service's status.
 * ServicePropertyText builds on QueryServiceByName, so a service whose status cannot be read gives
 * false for any property, "Exist" included.
 */
#include "sistema/servicios.h"

#include "base/enlace.h"
#include "base/os.h"

namespace tessaly {

int ServiceRule::Load(_XML_DOCUMENT* doc, _XML_NODE* element, int platformWidth) {
  wchar buffer[1024];
  if (XmlGetAttribute(doc, element, TW("OS"), buffer, 1024) == 0 && wview(buffer) == TW("W7")) return 1;
  if (platformWidth != -1 && XmlGetAttribute(doc, element, TW("SYS"), buffer, 1024) == 0) {
    wview sys(buffer);
    // `sys` points into `buffer`, so this decision has to be made before NAME is read into the
    // same buffer.
    if ((sys == TW("32") && platformWidth == 1) || (sys == TW("64") && platformWidth == 0)) return 1;
  }
  defined = true;
  if (XmlGetAttribute(doc, element, TW("NAME"), buffer, 1024) == 0) name = buffer;
  return 0;
}

bool QueryServiceByName(wview name, ServiceStatus& status) {
  SystemApi& api = Sistema();
  Handle manager = api.OpenSCManager(kGenericRead);
  if (manager == kNullHandle) return false;
  const wstr nombre = GetOsCode() > 4 ? wstr(name) : AnsiRoundTrip(name);
  Handle servicio = api.OpenService(manager, nombre, kServiceQueryStatus);
  bool leido = false;
  if (servicio != kNullHandle) {
    ServiceStatus s;
    leido = api.QueryServiceStatus(servicio, s);
    // `status` is written only after a successful query; on failure the caller's copy is
    // unchanged.
    if (leido) status = s;
    api.CloseServiceHandle(servicio);
  }
  api.CloseServiceHandle(manager);
  return leido;
}

bool ServicePropertyText(wview name, wview property, wstr& text) {
  ServiceStatus s;
  if (!QueryServiceByName(name, s)) return false;
  if (property == TW("Exist")) {
    text = TW("true");
    return true;
  }
  const struct {
    const wchar* nombre;
    uint32_t valor;
  } campos[] = {{TW("ServiceType"), s.serviceType},
                {TW("CurrentState"), s.currentState},
                {TW("ControlsAccepted"), s.controlsAccepted},
                {TW("Win32ExitCode"), s.win32ExitCode},
                {TW("ServiceSpecificExitCode"), s.serviceSpecificExitCode},
                {TW("CheckPoint"), s.checkPoint},
                {TW("WaitHint"), s.waitHint}};
  for (const auto& c : campos) {
    if (property == wview(c.nombre)) {
      // The number is given as it stands, not as a word: a running service has the CurrentState
      // "4".
      text = Decimal(c.valor);
      return true;
    }
  }
  return false;
}

}  // namespace tessaly
