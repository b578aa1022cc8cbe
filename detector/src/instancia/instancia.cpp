#include "instancia/instancia.h"

#include <algorithm>
#include <new>

#include "base/os.h"
#include "deteccion/analisis.h"
#include "deteccion/security_center.h"
#include "reglas/producto.h"

namespace tessaly {

namespace {

std::atomic<uint32_t> g_opciones{2};

// The instance whose completion callback runs on this thread, if any: from
// there the instance must not be stopped or destroyed (it would wait for
// itself).
thread_local const CTessaly* t_enAviso = nullptr;

constexpr uint8_t kMicrosoftVendorId = 23;
bool EsDefender(uint8_t vendorId, uint32_t code) {
  if (vendorId != kMicrosoftVendorId) return false;
  uint32_t id = code & 0xFFu;
  return id == 1 || id == 4 || id == 5 || id == 8;
}

void Agregar(wstr& texto, wview campo) {
  if (!texto.empty()) texto.push_back('|');
  texto.append(campo);
}

// Appends the asked fields of one product.
void Campos(wstr& texto, uint32_t flags, const VendorResult& v, const FoundProduct& p) {
  if (flags & kFieldCompany) Agregar(texto, v.company);
  if (flags & kFieldProduct) Agregar(texto, p.productName);
  if (flags & kFieldState) {
    Agregar(texto, (p.state & 0x3u) ? TW("1") : TW("0"));
    texto.push_back('|');
    texto.append((p.state & 0xCu) ? TW("1") : TW("0"));
  }
  if ((flags & kFieldSeparator) && !texto.empty()) texto.push_back('|');
}

// Merges the supplementary findings into the main list, emptying it.
void Fusionar(std::list<VendorResult>& destino, std::list<VendorResult>& origen) {
  while (!origen.empty()) {
    VendorResult& s = origen.front();
    VendorResult* d = nullptr;
    for (auto& v : destino)
      if (v.vendorId == s.vendorId) {
        d = &v;
        break;
      }
    if (!d) {
      destino.push_back(s);
    } else {
      for (const auto& p : s.products) {
        bool repetido = false;
        for (const auto& q : d->products) repetido |= q.code == p.code;
        if (!repetido) d->products.push_back(p);
      }
    }
    origen.pop_front();
  }
}

}  // namespace

uint32_t OptionsMask() { return g_opciones.load(); }
void SetOptionsMask(uint32_t mask) { g_opciones.store(mask); }

CTessaly::CTessaly() = default;

CTessaly::~CTessaly() { Uninitialize(); }

void CTessaly::OnProgress(int, uint32_t) {}
void CTessaly::OnComplete() {}

void CTessaly::NotifyForwarder(void* owner, int kind, uint32_t value) {
  if (owner) static_cast<CTessaly*>(owner)->OnProgress(kind, value);
}

bool CTessaly::InOwnCallback() const { return t_enAviso == this; }

std::vector<VendorEntry*> CTessaly::VendorPointers() const {
  std::vector<VendorEntry*> lista;
  lista.reserve(db.vendors.size());
  for (const auto& v : db.vendors) lista.push_back(v.get());
  return lista;
}

void CTessaly::ClearCancel() {
  stopRequested_.store(false);
  if (main) main->cancel.store(false);
  if (supplementary) supplementary->cancel.store(false);
}

void CTessaly::RequestCancel() {
  stopRequested_.store(true);
  if (main) main->cancel.store(true);
  if (supplementary) supplementary->cancel.store(true);
}

int CTessaly::Initialize() {
  try {
    std::lock_guard<std::mutex> guarda(lock_);
    if (resultsReady.load() || state_ != State::idle) return -1;
    // A repeated initialisation starts again from an empty database and
    // fresh detectors, so nothing of the earlier one is loaded twice.
    if (main || supplementary || !db.vendors.empty()) Release();

    const uint32_t opciones = OptionsMask();
    uint32_t flags = 0;
    auto conCentro = [&] {
      return DetectOsFlags(flags) == 0 && (flags & (kOsFlagSecurityCenter1 | kOsFlagSecurityCenter2)) &&
             opciones != 8;
    };
    switch (mode) {
      case kModeAutomatic:
        mode = conCentro() ? kModeSecurityCenter : kModeFileRegs;
        break;
      case kModeFileRegs:
        break;
      case kModeSecurityCenter:
        if (!conCentro()) return -1;
        break;
      default:
        return -1;
    }

    if (db.LoadDatabase() != 0) return -1;

    if (mode == kModeFileRegs) {
      auto d = std::unique_ptr<CDetectFileRegs>(new (std::nothrow) CDetectFileRegs);
      if (!d) return -1;
      fileRegsMain_ = d.get();
      main = std::move(d);
    } else {
      supplementary.reset(new (std::nothrow) CDetectFileRegs);
      main.reset(new (std::nothrow) CDetectSecurityCenter);
      if (!supplementary || !main) {
        Release();
        return -1;
      }
      supplementary->notify = &CTessaly::NotifyForwarder;
      supplementary->owner = this;
    }
    main->notify = &CTessaly::NotifyForwarder;
    main->owner = this;

    const std::vector<VendorEntry*> lista = VendorPointers();
    if (main->SetVendors(lista) != 0 || main->Init() != 0) {
      Release();
      return -1;
    }
    if (mode == kModeFileRegs) db.needsSupplement = false;
    if (!db.needsSupplement) return 0;
    supplementary->forceScanOnly = true;
    if (supplementary->SetVendors(lista) != 0 || supplementary->Init() != 0) {
      Release();
      return -1;
    }
    return 0;
  } catch (...) {
    return -2;
  }
}

int CTessaly::Uninitialize() {
  try {
    std::unique_lock<std::mutex> l(lock_);
    // From its own callback the instance would wait for itself.
    if (InOwnCallback()) return -2;
    // Whatever runs ends first: the worker is stopped, a synchronous run is
    // cancelled and awaited, a callback under way is let finish.
    while (state_ != State::idle) {
      if (state_ == State::async) {
        l.unlock();
        Stop();
        l.lock();
        continue;
      }
      if (state_ == State::sync) RequestCancel();
      changed_.wait(l);
    }
    if (worker.joinable()) worker.join();  // idle: it has nothing left to do
    Release();
    return 0;
  } catch (...) {
    return -2;
  }
}

void CTessaly::Release() {
  if (main) main->Uninit();
  main.reset();
  fileRegsMain_ = nullptr;
  if (supplementary) supplementary->Uninit();
  supplementary.reset();
  results = nullptr;
  db.vendors.clear();
  resultsReady.store(false);
  running.store(false);
}

int CTessaly::RunDetection(bool singleProductFilter) {
  bool detectarPrincipal = true;
  if (singleProductFilter) {
    for (const auto& v : db.vendors) {
      if (v->vendorId != filterVendorId) continue;
      for (const auto& p : v->products) {
        if (p->id != filterVersionId) continue;
        CDetectFileRegs* d = supplementary ? supplementary.get() : fileRegsMain_;
        if (!d) return -1;
        std::list<VendorResult>* lista = nullptr;
        if (d->CheckSingleProduct(*v, *p) != 0 || d->GetResults(lista) != 0) return -1;
        results = lista;
        return 0;
      }
      break;
    }
    // No loaded product is the one asked for: nothing is detected.
    detectarPrincipal = false;
  }

  std::list<VendorResult>* lista = nullptr;
  if (detectarPrincipal) {
    if (main->Detect() != 0) return -1;
  } else {
    main->CDetectBase::Uninit();
  }
  if (main->GetResults(lista) != 0 || !lista) return -1;
  results = lista;

  if (db.needsSupplement && supplementary) {
    std::list<VendorResult>* extra = nullptr;
    if (supplementary->Detect() != 0 || supplementary->GetResults(extra) != 0 || !extra) return -1;
    Fusionar(*results, *extra);
  }
  if (stopRequested_.load()) return -1;

  bool proteger = false;
  Analyze(*results, supplementary.get(), OptionsMask(), proteger);
  disableProtectedService.store(proteger);
  return 0;
}

int CTessaly::Start(const std::function<void()>& prepare) {
  try {
    std::unique_lock<std::mutex> l(lock_);
    // The completion callback may start the next run; any other thread
    // waits until the callback under way has returned.
    const bool propio = InOwnCallback();
    if (!propio) changed_.wait(l, [&] { return state_ != State::callback; });
    if (state_ != (propio ? State::callback : State::idle)) return -1;
    if (!main) return -1;
    if (prepare) prepare();
    // A stop asked of an earlier run does not reach this one.
    ClearCancel();
    running.store(true);
    resultsReady.store(false);
    disableProtectedService.store(false);

    if (async.load()) {
      if (!propio) {
        // An idle instance's earlier worker has already left its last lock.
        if (worker.joinable()) worker.join();
        try {
          // Made under the lock: a stop or the worker's own end cannot come
          // between the thread's start and its being held in `worker`.
          worker = std::thread(&CTessaly::WorkerMain, this);
        } catch (...) {
          running.store(false);
          return -1;
        }
      }
      // From the callback, the worker goes on with this run once the
      // callback returns.
      state_ = State::async;
      changed_.notify_all();
      return 0;
    }

    const State antes = state_;
    state_ = State::sync;
    changed_.notify_all();
    l.unlock();
    int r = RunDetectionGuarded(db.filterMode == kFilterSingleProduct);
    l.lock();
    // A stopped or failed run offers nothing as finished.
    if (r == 0 && stopRequested_.load()) r = -1;
    if (r == 0) resultsReady.store(true);
    running.store(false);
    state_ = antes;
    changed_.notify_all();
    return r;
  } catch (...) {
    return -2;
  }
}

int CTessaly::RunDetectionGuarded(bool singleProductFilter) {
  try {
    return RunDetection(singleProductFilter);
  } catch (...) {
    results = nullptr;
    return -2;
  }
}

void CTessaly::WorkerMain(CTessaly* self) { self->Worker(); }

void CTessaly::Worker() {
  for (;;) {
    int r = RunDetectionGuarded(false);
    std::unique_lock<std::mutex> l(lock_);
    // Abandoned: Stop is waiting for this thread and ends the run.
    if (state_ == State::stopping) return;
    // A failed run, an internal error included, ends like any other, so the
    // host waiting for the callback hears of it; its partial findings are
    // not offered as results.
    if (r == 0) resultsReady.store(true);
    running.store(false);
    state_ = State::callback;
    changed_.notify_all();
    l.unlock();
    t_enAviso = this;
    OnComplete();
    t_enAviso = nullptr;
    l.lock();
    if (state_ == State::async) continue;  // the callback started the next run
    if (state_ == State::stopping) return;  // ... and it was stopped at once
    state_ = State::idle;
    changed_.notify_all();
    return;  // nothing of the instance is touched after this lock
  }
}

int CTessaly::Stop() {
  try {
    std::unique_lock<std::mutex> l(lock_);
    // From its own callback the instance would wait for itself.
    if (InOwnCallback()) return -1;
    switch (state_) {
      case State::idle:
      case State::callback:
        return -1;
      case State::sync:
        // The Start under way returns once its detector has seen the stop.
        RequestCancel();
        return 0;
      case State::stopping:
        // Another thread's stop is ending this run: wait with it.
        changed_.wait(l, [&] { return state_ != State::stopping; });
        return 0;
      case State::async:
        break;
    }
    RequestCancel();
    state_ = State::stopping;
    changed_.notify_all();
    std::thread t = std::move(worker);
    l.unlock();
    if (t.joinable()) t.join();
    l.lock();
    running.store(false);
    state_ = State::idle;
    changed_.notify_all();
    return 0;
  } catch (...) {
    return -1;
  }
}

template <typename F>
int CTessaly::VisitReported(F visit) const {
  for (const auto& v : *results) {
    if (v.vendorId == kOwnVendorId && db.filterMode == kFilterAllButOwn) continue;
    for (const auto& p : v.products) {
      if (hideDefender == 1 && EsDefender(v.vendorId, p.code)) continue;
      visit(v, p);
    }
  }
  return 0;
}

bool CTessaly::TextsAllowed(uint32_t fieldFlags) const {
  return resultsReady.load() && (fieldFlags & OptionsMask()) && results;
}

int CTessaly::BuildResultsEntries(uint32_t fieldFlags, std::vector<wstr>& entries) {
  try {
    entries.clear();
    if (!TextsAllowed(fieldFlags)) return -1;
    return VisitReported([&](const VendorResult& v, const FoundProduct& p) {
      wstr entrada;
      Campos(entrada, fieldFlags, v, p);
      if (std::find(entries.begin(), entries.end(), entrada) == entries.end())
        entries.push_back(std::move(entrada));
    });
  } catch (...) {
    return -2;
  }
}

int CTessaly::BuildResultsText(uint32_t fieldFlags, wstr& text) {
  try {
    text.clear();
    if (!TextsAllowed(fieldFlags)) return -1;
    return VisitReported([&](const VendorResult& v, const FoundProduct& p) { Campos(text, fieldFlags, v, p); });
  } catch (...) {
    return -2;
  }
}

CTessaly_WithNotify::~CTessaly_WithNotify() { Uninitialize(); }

void CTessaly_WithNotify::OnComplete() {
  if (callback) callback(userValue);
}

}  // namespace tessaly
