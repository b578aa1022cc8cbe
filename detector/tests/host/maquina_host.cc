// The C tests' simulated machine: a MaquinaSimulada held here, filled through
// the product installer, with a gate that holds a worker thread mid-run.
#include "maquina_host.h"

#include <atomic>
#include <memory>
#include <thread>

#include "host/instalador.h"
#include "instancia/instancia.h"
#include "reglas/regla_archivo.h"

using namespace tessaly;

namespace {

// Keeps the one simulated machine of the C tests and installs it as the library's system.
// maq_nueva or maq_servidor must come first, because the other calls use g_maquina unchecked.
// maq_puerta arms a gate for a handle, maq_esperar_puerta waits until a worker reaches it in
// RegOpenKeyEx, and the worker goes on once the run's cancel flag is set.
const wstr kCentro2 = TW("\\\\.\\root\\SecurityCenter2");

class MaquinaConPuerta : public MaquinaSimulada {
 public:
  int32_t RegOpenKeyEx(Handle root, wview subkey, uint32_t access, Handle& key) override {
    CTessaly* t = esperando.load();
    // The exchange lets one thread take the gate and disarms it, so later reads pass. The arming
    // thread is let through, or it could wait for its own stop request.
    if (t && std::this_thread::get_id() != dueno && esperando.compare_exchange_strong(t, nullptr)) {
      enPuerta.store(true);
      // Opens once the stop request has reached the detectors.
      while (!(t->main && t->main->cancel.load())) std::this_thread::yield();
    }
    return MaquinaSimulada::RegOpenKeyEx(root, subkey, access, key);
  }

  std::atomic<CTessaly*> esperando{nullptr};
  std::atomic<bool> enPuerta{false};
  std::thread::id dueno;
};

std::unique_ptr<MaquinaConPuerta> g_maquina;
std::unique_ptr<SistemaDePrueba> g_instalada;

void Nueva(const OsVersionInfo& version) {
  // The old installation was built on the old machine, so it goes first.
  g_instalada.reset();
  g_maquina = std::make_unique<MaquinaConPuerta>();
  g_maquina->version = version;
  // A workstation's security center, with nothing registered yet.
  if (version.productType == 1) g_maquina->seguridad[kCentro2];
  instalador::PrepararRaices(*g_maquina);
  g_instalada = std::make_unique<SistemaDePrueba>(*g_maquina);
  ForgetRootFolders();
}

}  // namespace

extern "C" {

void maq_nueva(void) { Nueva(MaquinaSimulada::Windows10()); }

void maq_servidor(void) { Nueva(MaquinaSimulada::Version(2, 6, 3, 0, 3)); }

int maq_instalar(unsigned vendorId, unsigned productId, unsigned partes) {
  ProductDatabase db = instalador::TodaLaBase();
  const CProduct* p = instalador::Buscar(db, vendorId, productId);
  if (!p) return -1;
  instalador::Instalar(*g_maquina, *p, partes);
  return 0;
}

void maq_centro(const char* displayName, int64_t productState) {
  g_maquina->seguridad[kCentro2].push_back({Widen(displayName), productState});
}

void maq_puerta(TSL_HANDLE handle) {
  g_maquina->dueno = std::this_thread::get_id();
  g_maquina->enPuerta.store(false);
  // Stored last: a worker that sees the handle then also sees dueno and the cleared enPuerta.
  g_maquina->esperando.store(static_cast<CTessaly*>(static_cast<CTessaly_WithNotify*>(handle)));
}

void maq_esperar_puerta(void) {
  while (!g_maquina->enPuerta.load()) std::this_thread::yield();
}

}  // extern "C"
