// A product definition: one VERSION element of the product database with
// its registry, folder and file, service and status rules.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/texto.h"
#include "reglas/atributos.h"
#include "reglas/fuente_estado.h"
#include "reglas/regla_archivo.h"
#include "reglas/regla_registro.h"
#include "sistema/servicios.h"
#include "xml/xml.h"

namespace tessaly {

// Operators of the STATUS element's CURRENT, RESTART and CURRENT_RESTART.
constexpr int32_t kOpNone = 0, kOpOr = 1, kOpAnd = 2, kOpXor = 3, kOpNor = 4, kOpNand = 5,
                  kOpXnor = 6;
// The operator named exactly (case counting) by `text`, or kOpNone.
int32_t OperatorCode(wview text);
// Folds a determinate status `v` (1 or 2) into `r` under `op`.
int CombineStatus(int32_t op, int r, int v);

class CProduct {
 public:
  CProduct() = default;
  CProduct(const CProduct&) = delete;
  CProduct& operator=(const CProduct&) = delete;
  virtual ~CProduct() = default;

  ProgressFn progress = nullptr;
  void* progressContext = nullptr;
  wstr name;
  wstr product;
  wstr wscName;
  wstr description;
  uint8_t id = 0;
  bool forceScan = false;
  bool disableProtectedService = false;
  std::vector<std::unique_ptr<RegRule>> regs;
  std::vector<std::unique_ptr<Dir>> dirs;
  std::vector<std::unique_ptr<ServiceRule>> services;
  std::vector<std::unique_ptr<StatusSource>> current;
  std::vector<std::unique_ptr<StatusSource>> restart;
  std::unique_ptr<StatusSource> update, install, vexStatus, vexEval;
  int32_t currentOp = kOpNone;
  int32_t restartOp = kOpNone;
  int32_t platformWidth = -1;

  bool Load(_XML_DOCUMENT* doc, _XML_NODE* element, int keyVersion);
  bool AnyRegMatched();
  bool AnyBaseFolderMatched();
  int CurrentStatus();
  int RestartStatus();
  int VexStatusValue(size_t index);
  // Starts a detection run: the status sources read the system again instead
  // of giving an earlier run's results.
  void NewRun();

 private:
  void LoadStatus(_XML_DOCUMENT* doc, _XML_NODE* element);
};

}  // namespace tessaly
