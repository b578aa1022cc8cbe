#include <atomic>

#include "sistema/system_api.h"

namespace tessaly {

// Provided by the back end built in: the Win32 one or the simulated machine.
SystemApi& SistemaPredeterminado();

namespace {
std::atomic<SystemApi*> instalado{nullptr};
}

SystemApi& Sistema() {
  SystemApi* api = instalado.load(std::memory_order_acquire);
  return api ? *api : SistemaPredeterminado();
}

SystemApi* InstalarSistema(SystemApi* api) { return instalado.exchange(api); }

}  // namespace tessaly
