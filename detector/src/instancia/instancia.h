// CTessaly: the detector instance behind a handle of the exported interface.
// It owns the loaded product database and the detectors of the chosen mode,
// runs a detection inline or on one worker thread, merges and analyses the
// findings and builds the results texts. CTessaly_WithNotify adds the host's
// completion callback; every handle is one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/detect_base.h"
#include "base/registros.h"
#include "basedatos/base_productos.h"
#include "deteccion/detect_file_regs.h"
#include "tessaly.h"

namespace tessaly {

// Detection modes.
constexpr int32_t kModeAutomatic = 1;
constexpr int32_t kModeFileRegs = 2;
constexpr int32_t kModeSecurityCenter = 3;

// Field flags of the results texts.
constexpr uint32_t kFieldCompany = 1;
constexpr uint32_t kFieldProduct = 2;
constexpr uint32_t kFieldState = 4;
constexpr uint32_t kFieldSeparator = 8;

// The process-wide options mask (2 at load; the last initialisation that
// gives one wins).
uint32_t OptionsMask();
void SetOptionsMask(uint32_t mask);

class CTessaly {
 public:
  CTessaly();
  CTessaly(const CTessaly&) = delete;
  CTessaly& operator=(const CTessaly&) = delete;
  virtual ~CTessaly();

  virtual void OnProgress(int kind, uint32_t value);
  virtual void OnComplete();

  // `settings` runs under the instance's lock first, whether the
  // initialisation is then accepted or not (the exports store the mode and
  // the async flag there).
  int Initialize(const std::function<void()>& settings = nullptr);
  int Uninitialize();
  // `prepare` runs under the instance's lock once the start is accepted,
  // before the run begins (tslStartEx stores its callback there).
  int Start(const std::function<void()>& prepare = nullptr);
  int Stop();
  int BuildResultsText(uint32_t fieldFlags, wstr& text);
  int BuildResultsEntries(uint32_t fieldFlags, std::vector<wstr>& entries);

  // The settings of the exports, each under the instance's lock.
  int SetVendorFilters(uint32_t filterModeValue, uint32_t hideDefenderValue, uint16_t vendorId,
                       uint16_t versionId);
  int DatabaseUpdate(const uint8_t* blob, uint32_t size, const uint8_t* signature, uint32_t signatureLength);
  int32_t DatabaseVersion();

  static void NotifyForwarder(void* owner, int kind, uint32_t value);
  // True on the thread that is running this instance's completion callback.
  bool InOwnCallback() const;

  // The fields below change under the instance's lock; a run reads what it
  // needs of them when it is started.
  std::list<VendorResult>* results = nullptr;  // the main detector's list
  ProductDatabase db;  // version word, update blob, filter mode, key version, vendors
  uint32_t hideDefender = 0;
  uint16_t filterVendorId = 0;
  uint16_t filterVersionId = 0;
  int32_t mode = kModeAutomatic;
  std::atomic<bool> async{true};
  std::atomic<bool> running{false};
  std::atomic<bool> resultsReady{false};
  std::unique_ptr<CDetectFileRegs> supplementary;
  std::unique_ptr<CDetectBase> main;
  std::atomic<bool> disableProtectedService{false};

 protected:
  // The instance's lock; CTessaly_WithNotify reads its callback under it.
  std::mutex lock_;

 private:
  // Where the instance stands. It changes only under `lock_`, and every
  // change is announced on `changed_`.
  //   idle      no run; the texts give the last run's results, if any
  //   sync      a synchronous Start is running on some thread
  //   async     the worker `worker_` is running
  //   stopping  Stop is waiting for the worker to end
  // Completion callbacks run beside these states, counted in `inCallback_`:
  // a run has ended (idle) before its callback is made, so the callback may
  // start the next run, which goes on a new worker at once.
  enum class State { idle, sync, async, stopping };

  // A worker thread, held until it is joined: Stop joins the run it
  // abandons; a worker past its completion call is joined by the next start
  // or by Uninitialize.
  struct Worker {
    std::thread thread;
    bool done = false;  // past its last use of the instance
  };
  using WorkerIt = std::list<Worker>::iterator;

  // The one product that a synchronous run under filter 0x8000 checks.
  struct SingleProduct {
    bool on = false;
    uint16_t vendorId = 0, versionId = 0;
  };

  static void WorkerMain(CTessaly* self, WorkerIt self_worker);
  void RunWorker(WorkerIt self_worker);
  // The full run shared by a synchronous start and the worker: 0, -1 failed.
  int RunDetection(const SingleProduct& single);
  int RunDetectionGuarded(const SingleProduct& single);
  void ClearCancel();
  void RequestCancel();
  // Joins the workers past their completion call; the caller holds the lock.
  void JoinDoneWorkers();
  // Detectors and database released; the caller holds the lock, idle.
  void Release();
  std::vector<VendorEntry*> VendorPointers() const;
  bool TextsAllowed(uint32_t fieldFlags) const;
  // Calls visit(vendor result, product) for each product the texts report.
  template <typename F>
  int VisitReported(F visit) const;

  CDetectFileRegs* fileRegsMain_ = nullptr;  // `main` when it is a CDetectFileRegs
  std::atomic<bool> stopRequested_{false};
  std::condition_variable changed_;
  State state_ = State::idle;
  std::list<Worker> workers_;
  WorkerIt worker_;      // the running worker's entry, while async or stopping
  int inCallback_ = 0;   // workers making their completion call
};

// Host completion function: standard call, one pointer-sized argument.
using CompletionFn = tsl_completion;

class CTessaly_WithNotify : public CTessaly {
 public:
  ~CTessaly_WithNotify() override;
  void OnComplete() override;

  CompletionFn callback = nullptr;
  void* userValue = nullptr;
};

}  // namespace tessaly
