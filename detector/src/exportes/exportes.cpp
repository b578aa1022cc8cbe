// The exported interface: each export checks its handle against the live
// instances, forwards to the instance and turns the outcome into an integer.
// No exception leaves an export.
#include <algorithm>
#include <condition_variable>
#include <new>
#include <vector>

#include "base/cerrojo.h"
#include "base/enlace.h"
#include "instancia/instancia.h"
#include "tessaly.h"

using tessaly::CTessaly_WithNotify;

namespace {

// A live instance and the exports using it right now on any thread.
struct Entrada {
  CTessaly_WithNotify* instancia;
  int usos = 0;
  bool destruyendo = false;  // tslDestroy is waiting for the uses to end
};

tessaly::Cerrojo g_cerrojo;
// Announces an entry's last use ending.
std::condition_variable_any g_sinUsos;

// Live instances. At unload only the list's storage goes, never the
// instances it still names.
std::vector<Entrada>& Registro() {
  static std::vector<Entrada>* lista = new std::vector<Entrada>;
  return *lista;
}

// The caller holds the lock.
Entrada* Buscar(const void* handle) {
  for (auto& e : Registro())
    if (e.instancia == handle) return &e;
  return nullptr;
}

// One export's use of the instance behind a handle, from the lookup to the
// export's return: tslDestroy waits for it, so the instance cannot go while
// another thread is inside an export with it. Null when the handle is no live
// instance (or one being destroyed).
class Uso {
 public:
  explicit Uso(TSL_HANDLE handle) noexcept {
    if (!handle) return;
    try {
      std::lock_guard<tessaly::Cerrojo> g(g_cerrojo);
      Entrada* e = Buscar(handle);
      if (!e || e->destruyendo) return;
      ++e->usos;
      t_ = e->instancia;
    } catch (...) {
      t_ = nullptr;
    }
  }
  ~Uso() {
    if (!t_) return;
    try {
      std::lock_guard<tessaly::Cerrojo> g(g_cerrojo);
      Entrada* e = Buscar(t_);
      if (e && --e->usos == 0 && e->destruyendo) g_sinUsos.notify_all();
    } catch (...) {
    }
  }
  Uso(const Uso&) = delete;
  Uso& operator=(const Uso&) = delete;

  explicit operator bool() const { return t_ != nullptr; }
  CTessaly_WithNotify* operator->() const { return t_; }

 private:
  CTessaly_WithNotify* t_ = nullptr;
};

template <typename F>
int32_t Proteger(F f, int32_t fallo = -2) {
  try {
    return f();
  } catch (...) {
    return fallo;
  }
}

}  // namespace

extern "C" {

TSL_API TSL_HANDLE TSL_CALL tslCreate(void) {
  auto* t = new (std::nothrow) CTessaly_WithNotify;
  if (!t) return nullptr;
  try {
    std::lock_guard<tessaly::Cerrojo> g(g_cerrojo);
    Registro().push_back(Entrada{t});
  } catch (...) {
    delete t;
    return nullptr;
  }
  return t;
}

TSL_API void TSL_CALL tslDestroy(TSL_HANDLE handle) {
  try {
    CTessaly_WithNotify* t = nullptr;
    {
      std::lock_guard<tessaly::Cerrojo> g(g_cerrojo);
      Entrada* e = Buscar(handle);
      // From inside its own completion callback the instance would wait for
      // the very thread that runs it: refused.
      if (!handle || !e || e->destruyendo || e->instancia->InOwnCallback()) return;
      // No export finds it from now on.
      e->destruyendo = true;
      t = e->instancia;
    }
    // The run under way ends first, so that the exports waiting for it (a
    // synchronous start, a stop) return; then the other uses are awaited.
    t->Stop();
    {
      std::unique_lock<tessaly::Cerrojo> g(g_cerrojo);
      g_sinUsos.wait(g, [&] { return Buscar(t)->usos == 0; });
      auto& r = Registro();
      r.erase(std::find_if(r.begin(), r.end(), [&](const Entrada& e) { return e.instancia == t; }));
    }
    t->Uninitialize();
    delete t;
  } catch (...) {
  }
}

TSL_API int32_t TSL_CALL tslDatabaseVersion(TSL_HANDLE handle) {
  Uso t(handle);
  if (!t) return 0;
  return Proteger([&] { return t->DatabaseVersion(); }, 0);
}

TSL_API int32_t TSL_CALL tslDatabaseUpdate(TSL_HANDLE handle, const uint8_t* blob, uint32_t blobSize,
                                           const uint8_t* signature, uint32_t signatureLength) {
  Uso t(handle);
  if (!t) return -1;
  return Proteger([&] { return t->DatabaseUpdate(blob, blobSize, signature, signatureLength); }, -1);
}

TSL_API int32_t TSL_CALL tslSetVendorFilters(TSL_HANDLE handle, uint32_t filterMode, uint32_t hideDefender,
                                             uint32_t vendorId, uint32_t versionId) {
  Uso t(handle);
  if (!t) return -1;
  return Proteger(
      [&] {
        return t->SetVendorFilters(filterMode, hideDefender, static_cast<uint16_t>(vendorId & 0xFFFFu),
                                   static_cast<uint16_t>(versionId & 0xFFFFu));
      },
      -1);
}

TSL_API int32_t TSL_CALL tslInitalize(TSL_HANDLE handle, int32_t async) {
  Uso t(handle);
  if (!t) return -1;
  return Proteger([&] { return t->Initialize([&] { t->async = async != 0; }); });
}

TSL_API int32_t TSL_CALL tslInitalizeEx(TSL_HANDLE handle, int32_t mode, uint32_t options, int32_t async) {
  Uso t(handle);
  if (!t) return -1;
  tessaly::SetOptionsMask(options);
  return Proteger([&] {
    return t->Initialize([&] {
      t->mode = mode;
      t->async = async != 0;
    });
  });
}

TSL_API int32_t TSL_CALL tslStart(TSL_HANDLE handle) {
  Uso t(handle);
  if (!t) return -1;
  return Proteger([&] { return t->Start(); });
}

TSL_API int32_t TSL_CALL tslStartEx(TSL_HANDLE handle, tsl_completion callback, void* userValue) {
  Uso t(handle);
  if (!t) return -1;
  // Stored under the instance's lock once the start is accepted, never while
  // a run is under way; a callback being made has already been read.
  return Proteger([&] {
    return t->Start([&] {
      t->callback = callback;
      t->userValue = userValue;
    });
  });
}

TSL_API int32_t TSL_CALL tslStop(TSL_HANDLE handle) {
  Uso t(handle);
  if (!t) return -1;
  return Proteger([&] { return t->Stop(); }, -1);
}

TSL_API int32_t TSL_CALL tslIsRunning(TSL_HANDLE handle) {
  Uso t(handle);
  return t && t->running.load() ? 1 : 0;
}

TSL_API int32_t TSL_CALL tslGetResultsA(TSL_HANDLE handle, uint32_t fieldFlags, char* buffer,
                                        uint32_t* length) {
  Uso t(handle);
  if (!t || !length) return -1;
  return Proteger([&]() -> int32_t {
    tessaly::wstr texto;
    int r = t->BuildResultsText(fieldFlags, texto);
    if (r != 0) return r;
    int necesarios = tessaly::WideToAnsi(texto.c_str(), nullptr, 0);
    if (necesarios <= 0) return -2;
    const uint32_t capacidad = *length;
    *length = static_cast<uint32_t>(necesarios);
    if (!buffer || capacidad < static_cast<uint32_t>(necesarios)) return -1;
    return tessaly::WideToAnsi(texto.c_str(), buffer, necesarios) == necesarios ? 0 : -2;
  });
}

TSL_API int32_t TSL_CALL tslGetResultsW(TSL_HANDLE handle, uint32_t fieldFlags, tsl_wchar* buffer,
                                        uint32_t* length) {
  Uso t(handle);
  if (!t || !length) return -1;
  return Proteger([&]() -> int32_t {
    std::vector<tessaly::wstr> entradas;
    int r = t->BuildResultsEntries(fieldFlags, entradas);
    if (r != 0) return r;
    tessaly::wstr texto;
    for (const auto& e : entradas) {
      if (!texto.empty() || &e != &entradas.front()) texto.push_back('|');
      texto += e;
    }
    const uint32_t capacidad = *length;
    *length = static_cast<uint32_t>(texto.size() + 1);
    if (!buffer || capacidad < texto.size() + 1) return -1;
    std::copy(texto.begin(), texto.end(), buffer);
    buffer[texto.size()] = 0;
    return 0;
  });
}

TSL_API int32_t TSL_CALL tslShouldDisableProtectedService(TSL_HANDLE handle) {
  Uso t(handle);
  return t && t->disableProtectedService.load() ? 1 : 0;
}

}  // extern "C"
