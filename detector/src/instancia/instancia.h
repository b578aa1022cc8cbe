// CTessaly: the detector instance behind a handle of the exported interface.
// It owns the loaded product database and the detectors of the chosen mode,
// runs a detection inline or on one worker thread, merges and analyses the
// findings and builds the results texts. CTessaly_WithNotify adds the host's
// completion callback; every handle is one.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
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

  int Initialize();
  int Uninitialize();
  int Start();
  int Stop();
  int BuildResultsText(uint32_t fieldFlags, wstr& text);
  int BuildResultsEntries(uint32_t fieldFlags, std::vector<wstr>& entries);

  static void NotifyForwarder(void* owner, int kind, uint32_t value);
  // True on the thread that is running this instance's completion callback.
  bool InOwnCallback() const;

  std::list<VendorResult>* results = nullptr;  // the main detector's list
  ProductDatabase db;  // version word, update blob, filter mode, key version, vendors
  uint32_t hideDefender = 0;
  uint16_t filterVendorId = 0;
  uint16_t filterVersionId = 0;
  int32_t mode = kModeAutomatic;
  bool async = true;
  std::atomic<bool> running{false};
  std::atomic<bool> resultsReady{false};
  std::unique_ptr<CDetectFileRegs> supplementary;
  std::unique_ptr<CDetectBase> main;
  std::thread worker;
  std::atomic<bool> disableProtectedService{false};

 private:
  static void WorkerMain(CTessaly* self);
  // The full run shared by a synchronous start and the worker: 0, -1 failed.
  int RunDetection(bool singleProductFilter);
  int RunDetectionGuarded(bool singleProductFilter);
  void ClearCancel();
  void JoinFinishedWorker();
  std::vector<VendorEntry*> VendorPointers() const;
  bool TextsAllowed(uint32_t fieldFlags) const;
  // Calls visit(vendor result, product) for each product the texts report.
  template <typename F>
  int VisitReported(F visit) const;

  CDetectFileRegs* fileRegsMain_ = nullptr;  // `main` when it is a CDetectFileRegs
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> launched_{false};  // `worker` holds the thread just started
  // Whether the run under way went to a worker: `async` may be changed by a
  // (refused) initialisation while it runs.
  std::atomic<bool> runAsync_{false};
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
