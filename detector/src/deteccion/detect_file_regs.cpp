/*
 * Looks for the registry, folder, file and service traces a product definition names and turns the
 * matched share of each group into a score in hundredths of a percent. Detect announces the total
 * work, then has CheckProduct fill one record per product and reports the vendors with at least
 * one trace. CheckSingleProduct runs the same check for one product but also demands minimum
 * scores. Progress travels from the product's callback through ForwardProgress to the owner's
 * notify function.
 */
#include "deteccion/detect_file_regs.h"

#include "basedatos/base_productos.h"
#include "reglas/producto.h"
#include "sistema/servicios.h"

namespace tessaly {

namespace {

// The product is formed in 64 bits so that large counts do not wrap, and the division rounds down:
// 1 of 3 gives 3333, 2 of 3 gives 6666. A group without rules scores 0.
uint32_t Puntaje(uint32_t aciertos, uint32_t total) {
  return total == 0 ? 0 : static_cast<uint32_t>(uint64_t(aciertos) * 10000u / total);
}

bool EstadoActivo(uint32_t estado) {
  // start pending, running, continue pending, pause pending, paused
  return estado == 2 || (estado >= 4 && estado <= 7);
}

// The vendor result carries the scores and counts of one of its products.
void CopiarValores(VendorResult& vr, const FoundProduct& p) {
  vr.regsScore = p.regsScore;
  vr.filesScore = p.filesScore;
  vr.servicesScore = p.servicesScore;
  vr.regsCount = p.regsCount;
  vr.filesCount = p.filesCount;
  vr.servicesCount = p.servicesCount;
}

}  // namespace

// A product with 3 registry rules, 2 services and one folder holding 4 children and 2 nested steps
// gives 3 + 2 + 1 + 4 + 2 = 12.
uint32_t WorkUnits(const CProduct& product) {
  uint32_t total = static_cast<uint32_t>(product.regs.size() + product.services.size() +
                                         product.dirs.size());
  for (const auto& d : product.dirs) total += static_cast<uint32_t>(d->children.size()) + d->nestedSteps;
  return total;
}

CDetectFileRegs::~CDetectFileRegs() { Uninit(); }

int CDetectFileRegs::Init() {
  cancel.store(false);
  return 0;
}

// Static, because products store a plain function pointer and a context; CheckProduct sets that
// context to the detector, which is cast back here.
void CDetectFileRegs::ForwardProgress(void* detector, int kind, uint32_t value) {
  auto* d = static_cast<CDetectFileRegs*>(detector);
  if (d && d->notify) d->notify(d->owner, kind, value);
}

int CDetectFileRegs::Detect() {
  Uninit();
  uint32_t total = 0;
  for (VendorEntry* v : vendors)
    for (const auto& p : v->products) total += WorkUnits(*p);
  // Kind 1 carries the total of the run, kind 2 the steps done since the last call.
  if (notify) notify(owner, 1, total);

  for (VendorEntry* v : vendors) {
    VendorResult vr;
    vr.vendorId = v->vendorId;
    vr.company = v->company;
    if (forceScanOnly && !v->forceScan) continue;
    // A stop is noticed between vendors and is no failure: the vendors already finished stay in
    // `results`.
    if (cancel.load()) return 0;
    for (const auto& p : v->products) {
      if (forceScanOnly && !p->forceScan) continue;
      FoundProduct record;
      bool found = false;
      if (CheckProduct(*p, vr, record, found) == -1) return -1;
      if (found) {
        // Plain pointers into the database, so the results may be used only as long as its vendors
        // and products exist.
        record.vendor = v;
        record.product = p.get();
        vr.products.push_back(record);
      }
    }
    if (vr.products.empty()) continue;
    CopiarValores(vr, vr.products.front());
    results.push_back(std::move(vr));
  }
  return 0;
}

int CDetectFileRegs::CheckProduct(CProduct& product, VendorResult vendorResult, FoundProduct& record,
                                  bool& found) {
  product.progress = &CDetectFileRegs::ForwardProgress;
  product.progressContext = this;
  // The status sources read the machine again in every check.
  product.NewRun();

  // Vendor 3 with product id 5 gives 773. The security-center detector builds the code by the same
  // formula, so codes from both detectors can be compared.
  record.code = uint32_t(vendorResult.vendorId) * 256u + product.id;
  record.productName = product.product;
  record.versionName = product.name;
  record.description = product.description;
  record.updateTime = record.installTime = record.appUpdateTime = record.appInstallTime = 0;
  // Sets each two-bit field in the low 24 bits to 3; fields not set below keep that value.
  record.state = 0xFFFFFF;
  found = false;

  found |= product.AnyRegMatched();

  // The first service rule alone decides this field. The service name is the part of the key after
  // the last backslash, or the whole key without one, and a failed query counts as off.
  for (const auto& r : product.regs) {
    if (r->kind != RegRule::kService) continue;
    size_t barra = r->key.rfind('\\');
    wstr nombre = barra == wstr::npos ? r->key : r->key.substr(barra + 1);
    ServiceStatus st;
    bool leido = QueryServiceByName(nombre, st);
    record.SetField(kStateServiceRuns, leido && EstadoActivo(st.currentState) ? kStatusOn : kStatusOff);
    break;
  }

  // `|=` evaluates its right side even when a trace is already known, so an earlier hit does not
  // skip this check.
  found |= product.AnyBaseFolderMatched();

  for (auto& s : product.services) {
    if (!s->defined) continue;
    ServiceStatus st;
    // Kept in the rule as well, because the service score further down counts these flags.
    s->found = QueryServiceByName(s->name, st);
    found |= s->found;
    if (product.progress) product.progress(product.progressContext, 2, 1);
  }

  // From here on a trace exists. On this exit scores and counts stay as the caller had them.
  if (!found) return 0;

  record.SetField(kStateCurrent, static_cast<uint32_t>(product.CurrentStatus()));
  record.SetField(kStateRestart, static_cast<uint32_t>(product.RestartStatus()));
  record.SetField(kStateUpdateTime,
                  product.update ? static_cast<uint32_t>(product.update->EvaluateTime(record.appUpdateTime))
                                 : kStatusNotEvaluated);
  record.SetField(kStateInstallTime,
                  product.install ? static_cast<uint32_t>(product.install->EvaluateTime(record.appInstallTime))
                                  : kStatusNotEvaluated);
  // The protection-module fields belong to the products that define their
  // sources; every other product keeps 3 in them and 0 in the evaluation field.
  if (product.vexStatus || product.vexEval) {
    for (unsigned i = 0; i < 5; ++i)
      record.SetField(kStateVexStatus + 2 * i, static_cast<uint32_t>(product.VexStatusValue(i)));
    uint32_t eval = kStatusNotEvaluated;
    if (product.vexEval) {
      // One result that is on is enough; with a source but no such result the field is off.
      product.vexEval->Evaluate();
      eval = kStatusOff;
      for (int r : product.vexEval->results)
        if (r == kStatusOn) eval = kStatusOn;
    }
    record.SetField(kStateVexEval, eval);
  }

  uint32_t definidas = 0, acertadas = 0;
  for (const auto& r : product.regs) {
    if (!r->defined) continue;
    ++definidas;
    if (r->matched) ++acertadas;
  }
  record.regsCount = definidas;
  record.regsScore = Puntaje(acertadas, definidas);

  uint32_t archivosContados = 0, archivosHallados = 0, carpetasContadas = 0, carpetasHalladas = 0;
  for (auto& d : product.dirs) {
    if (!d->defined) continue;
    d->Tally(archivosContados, archivosHallados, carpetasContadas, carpetasHalladas, record.updateTime,
             record.installTime);
  }
  record.filesCount = archivosContados + carpetasContadas;
  // Folders alone score nothing. With 3 files of which 2 were found, and 1 folder found, the score
  // is 3 of 4, or 7500.
  record.filesScore =
      archivosContados == 0 ? 0 : Puntaje(archivosHallados + carpetasHalladas, record.filesCount);

  definidas = acertadas = 0;
  for (const auto& s : product.services) {
    if (!s->defined) continue;
    ++definidas;
    if (s->found) ++acertadas;
  }
  record.servicesCount = definidas;
  record.servicesScore = Puntaje(acertadas, definidas);
  return 0;
}

int CDetectFileRegs::CheckSingleProduct(VendorEntry& vendor, CProduct& product) {
  Uninit();
  VendorResult vr;
  vr.vendorId = vendor.vendorId;
  vr.company = vendor.company;
  FoundProduct record;
  bool found = false;
  if (CheckProduct(product, vr, record, found) == -1) return -1;
  if (found) {
    CopiarValores(vr, record);
    // A group without defined rules scores 0, so a product lacking any of the three kinds is not
    // reported here.
    if (record.regsScore > 500 && record.filesScore > 500 && record.servicesScore > 500) {
      record.vendor = &vendor;
      record.product = &product;
      vr.products.push_back(std::move(record));
      results.push_back(std::move(vr));
    }
  }
  return 0;
}

}  // namespace tessaly
