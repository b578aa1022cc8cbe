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
// there the instance must not be uninitialised or destroyed (it would wait
// for its own callback to return).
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

int CTessaly::Initialize(const std::function<void()>& settings) {
  try {
    std::lock_guard<std::mutex> guarda(lock_);
    if (settings) settings();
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
    // cancelled and awaited, the callbacks under way are let finish (a run
    // one of them starts meanwhile is stopped in turn).
    while (state_ != State::idle || inCallback_ > 0) {
      if (state_ == State::async) {
        l.unlock();
        Stop();
        l.lock();
        continue;
      }
      if (state_ == State::sync) RequestCancel();
      changed_.wait(l);
    }
    JoinDoneWorkers();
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

void CTessaly::JoinDoneWorkers() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (!it->done) {
      ++it;
      continue;
    }
    // It has left its last lock and only returns: the join is immediate.
    if (it->thread.joinable()) it->thread.join();
    it = workers_.erase(it);
  }
}

int CTessaly::RunDetection(const SingleProduct& single) {
  bool detectarPrincipal = true;
  if (single.on) {
    for (const auto& v : db.vendors) {
      if (v->vendorId != single.vendorId) continue;
      for (const auto& p : v->products) {
        if (p->id != single.versionId) continue;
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
    // A start from a completion callback of this instance goes ahead at
    // once (the callback may wait for the run it starts). Any other thread
    // waits until the callbacks under way have returned, so that none of
    // them finds its results replaced by a run it did not start.
    const bool propio = InOwnCallback();
    if (!propio) changed_.wait(l, [&] { return state_ != State::idle || inCallback_ == 0; });
    if (state_ != State::idle) return -1;
    if (!main) return -1;
    const bool asincrono = async.load();
    if (asincrono) {
      JoinDoneWorkers();
      // The worker's entry is made before anything changes: when it cannot
      // be, the start is refused with the instance as it was.
      try {
        workers_.emplace_back();
      } catch (...) {
        return -1;
      }
    }
    if (prepare) prepare();
    // A stop asked of an earlier run does not reach this one.
    ClearCancel();
    running.store(true);
    resultsReady.store(false);
    disableProtectedService.store(false);

    if (asincrono) {
      const WorkerIt propia = std::prev(workers_.end());
      try {
        // Made under the lock: a stop or the worker's own end cannot come
        // between the thread's start and its being held in `worker_`.
        propia->thread = std::thread(&CTessaly::WorkerMain, this, propia);
      } catch (...) {
        workers_.erase(propia);
        running.store(false);
        return -1;
      }
      worker_ = propia;
      state_ = State::async;
      changed_.notify_all();
      return 0;
    }

    // What the run reads of the filters is taken here, under the lock.
    SingleProduct solo;
    solo.on = db.filterMode == kFilterSingleProduct;
    solo.vendorId = filterVendorId;
    solo.versionId = filterVersionId;
    state_ = State::sync;
    changed_.notify_all();
    l.unlock();
    int r = RunDetectionGuarded(solo);
    l.lock();
    // A stopped or failed run offers nothing as finished.
    if (r == 0 && stopRequested_.load()) r = -1;
    if (r == 0) resultsReady.store(true);
    running.store(false);
    state_ = State::idle;
    changed_.notify_all();
    return r;
  } catch (...) {
    return -2;
  }
}

int CTessaly::RunDetectionGuarded(const SingleProduct& single) {
  try {
    return RunDetection(single);
  } catch (...) {
    results = nullptr;
    return -2;
  }
}

void CTessaly::WorkerMain(CTessaly* self, WorkerIt self_worker) { self->RunWorker(self_worker); }

void CTessaly::RunWorker(WorkerIt self_worker) {
  // The worker ignores filter 0x8000: it detects everything loaded.
  int r = RunDetectionGuarded(SingleProduct{});
  std::unique_lock<std::mutex> l(lock_);
  // Abandoned: Stop is waiting for this thread and ends the run.
  if (state_ == State::stopping) return;
  // A failed run, an internal error included, ends like any other, so the
  // host waiting for the callback hears of it; its partial findings are
  // not offered as results.
  if (r == 0) resultsReady.store(true);
  running.store(false);
  state_ = State::idle;
  ++inCallback_;
  changed_.notify_all();
  l.unlock();
  const CTessaly* antes = t_enAviso;
  t_enAviso = this;
  try {
    OnComplete();
  } catch (...) {
    // Nothing leaves the worker: the run is over either way.
  }
  t_enAviso = antes;
  l.lock();
  --inCallback_;
  self_worker->done = true;
  changed_.notify_all();
  // Nothing of the instance is touched after this lock.
}

int CTessaly::Stop() {
  try {
    std::unique_lock<std::mutex> l(lock_);
    switch (state_) {
      case State::idle:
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
    // The worker is never this thread: a worker making its completion call
    // has already left `worker_`, so a callback may stop the run it started.
    RequestCancel();
    state_ = State::stopping;
    changed_.notify_all();
    const WorkerIt w = worker_;
    l.unlock();
    if (w->thread.joinable()) w->thread.join();
    l.lock();
    workers_.erase(w);
    running.store(false);
    state_ = State::idle;
    changed_.notify_all();
    return 0;
  } catch (...) {
    return -1;
  }
}

int CTessaly::SetVendorFilters(uint32_t filterModeValue, uint32_t hideDefenderValue, uint16_t vendorId,
                               uint16_t versionId) {
  std::lock_guard<std::mutex> guarda(lock_);
  db.filterMode = filterModeValue;
  hideDefender = hideDefenderValue;
  filterVendorId = vendorId;
  filterVersionId = versionId;
  return 0;
}

int CTessaly::DatabaseUpdate(const uint8_t* blob, uint32_t size, const uint8_t* signature,
                             uint32_t signatureLength) {
  std::lock_guard<std::mutex> guarda(lock_);
  return db.SetDatabaseUpdate(blob, size, signature, signatureLength) ? 0 : -1;
}

int32_t CTessaly::DatabaseVersion() {
  std::lock_guard<std::mutex> guarda(lock_);
  return static_cast<int32_t>((uint32_t(db.dbFormat) << 16) + db.dbVersion);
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

// The texts are built under the lock: a start, which clears `resultsReady`
// under it before its run writes the list, cannot come in mid-text.
int CTessaly::BuildResultsEntries(uint32_t fieldFlags, std::vector<wstr>& entries) {
  try {
    std::lock_guard<std::mutex> guarda(lock_);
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
    std::lock_guard<std::mutex> guarda(lock_);
    text.clear();
    if (!TextsAllowed(fieldFlags)) return -1;
    return VisitReported([&](const VendorResult& v, const FoundProduct& p) { Campos(text, fieldFlags, v, p); });
  } catch (...) {
    return -2;
  }
}

CTessaly_WithNotify::~CTessaly_WithNotify() { Uninitialize(); }

void CTessaly_WithNotify::OnComplete() {
  CompletionFn f;
  void* valor;
  {
    // Stored by tslStartEx under the lock, maybe from another thread.
    std::lock_guard<std::mutex> guarda(lock_);
    f = callback;
    valor = userValue;
  }
  if (f) f(valor);
}

}  // namespace tessaly
