// The exported interface: each export checks its handle against the live
// instances, forwards to the instance and turns the outcome into an integer.
// No exception leaves an export.
#include <algorithm>
#include <new>
#include <vector>

#include "base/cerrojo.h"
#include "base/enlace.h"
#include "instancia/instancia.h"
#include "tessaly.h"

using tessaly::CTessaly_WithNotify;

namespace {

tessaly::Cerrojo g_cerrojo;
// Live instances. At unload only the list's storage goes, never the
// instances it still names.
std::vector<CTessaly_WithNotify*>& Registro() {
  static std::vector<CTessaly_WithNotify*>* lista = new std::vector<CTessaly_WithNotify*>;
  return *lista;
}

// The instance behind a handle, or null when it is not a live one.
CTessaly_WithNotify* Instancia(TSL_HANDLE handle) noexcept {
  if (!handle) return nullptr;
  try {
    std::lock_guard<tessaly::Cerrojo> g(g_cerrojo);
    auto& r = Registro();
    auto it = std::find(r.begin(), r.end(), static_cast<CTessaly_WithNotify*>(handle));
    return it == r.end() ? nullptr : *it;
  } catch (...) {
    return nullptr;
  }
}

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
    Registro().push_back(t);
  } catch (...) {
    delete t;
    return nullptr;
  }
  return t;
}

TSL_API void TSL_CALL tslDestroy(TSL_HANDLE handle) {
  try {
    CTessaly_WithNotify* t = Instancia(handle);
    // From inside its own completion callback the instance would wait for
    // the very thread that runs it: refused.
    if (!t || t->InOwnCallback()) return;
    {
      std::lock_guard<tessaly::Cerrojo> g(g_cerrojo);
      auto& r = Registro();
      auto it = std::find(r.begin(), r.end(), t);
      if (it == r.end()) return;
      r.erase(it);
    }
    t->Stop();
    t->Uninitialize();
    delete t;
  } catch (...) {
  }
}

TSL_API int32_t TSL_CALL tslDatabaseVersion(TSL_HANDLE handle) {
  CTessaly_WithNotify* t = Instancia(handle);
  if (!t) return 0;
  return static_cast<int32_t>((uint32_t(t->db.dbFormat) << 16) + t->db.dbVersion);
}

TSL_API int32_t TSL_CALL tslDatabaseUpdate(TSL_HANDLE handle, const uint8_t* blob, uint32_t blobSize,
                                           const uint8_t* signature, uint32_t signatureLength) {
  CTessaly_WithNotify* t = Instancia(handle);
  if (!t) return -1;
  return Proteger([&] { return t->db.SetDatabaseUpdate(blob, blobSize, signature, signatureLength) ? 0 : -1; },
                  -1);
}

TSL_API int32_t TSL_CALL tslSetVendorFilters(TSL_HANDLE handle, uint32_t filterMode, uint32_t hideDefender,
                                             uint32_t vendorId, uint32_t versionId) {
  CTessaly_WithNotify* t = Instancia(handle);
  if (!t) return -1;
  t->db.filterMode = filterMode;
  t->hideDefender = hideDefender;
  t->filterVendorId = static_cast<uint16_t>(vendorId & 0xFFFFu);
  t->filterVersionId = static_cast<uint16_t>(versionId & 0xFFFFu);
  return 0;
}

TSL_API int32_t TSL_CALL tslInitalize(TSL_HANDLE handle, int32_t async) {
  CTessaly_WithNotify* t = Instancia(handle);
  if (!t) return -1;
  t->async = async != 0;
  return Proteger([&] { return t->Initialize(); });
}

TSL_API int32_t TSL_CALL tslInitalizeEx(TSL_HANDLE handle, int32_t mode, uint32_t options, int32_t async) {
  CTessaly_WithNotify* t = Instancia(handle);
  if (!t) return -1;
  t->mode = mode;
  tessaly::SetOptionsMask(options);
  t->async = async != 0;
  return Proteger([&] { return t->Initialize(); });
}

TSL_API int32_t TSL_CALL tslStart(TSL_HANDLE handle) {
  CTessaly_WithNotify* t = Instancia(handle);
  if (!t) return -1;
  return Proteger([&] { return t->Start(); });
}

TSL_API int32_t TSL_CALL tslStartEx(TSL_HANDLE handle, tsl_completion callback, void* userValue) {
  CTessaly_WithNotify* t = Instancia(handle);
  if (!t) return -1;
  // Stored only once the start is accepted: never while a run is under way
  // or its worker is calling the earlier callback.
  return Proteger([&] {
    return t->Start([&] {
      t->callback = callback;
      t->userValue = userValue;
    });
  });
}

TSL_API int32_t TSL_CALL tslStop(TSL_HANDLE handle) {
  CTessaly_WithNotify* t = Instancia(handle);
  if (!t) return -1;
  return Proteger([&] { return t->Stop(); }, -1);
}

TSL_API int32_t TSL_CALL tslIsRunning(TSL_HANDLE handle) {
  CTessaly_WithNotify* t = Instancia(handle);
  return t && t->running.load() ? 1 : 0;
}

TSL_API int32_t TSL_CALL tslGetResultsA(TSL_HANDLE handle, uint32_t fieldFlags, char* buffer,
                                        uint32_t* length) {
  CTessaly_WithNotify* t = Instancia(handle);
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
  CTessaly_WithNotify* t = Instancia(handle);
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
  CTessaly_WithNotify* t = Instancia(handle);
  return t && t->disableProtectedService.load() ? 1 : 0;
}

}  // extern "C"
