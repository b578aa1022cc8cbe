/*
 * Builds a product's rules from its XML element and answers questions about them for a detection
 * run. Load fills the registry, folder, service and status lists, passing platformWidth to the
 * first three, so that field has to be set beforehand. The status methods fold the codes of their
 * sources with an operator read from the STATUS element. NewRun must come before a repeated run,
 * because the status sources otherwise return what they read the first time.
 */
#include "reglas/producto.h"

namespace tessaly {

namespace {

constexpr uint32_t kCapacidad = 512;

// Asks every source, even when the result could no longer change, and skips those that are neither
// on nor off. With no determinate source the result is kStatusNotEvaluated, also when some were
// undetermined.
int Combinar(const std::vector<std::unique_ptr<StatusSource>>& fuentes, int32_t op) {
  int r = kStatusNotEvaluated;
  bool primero = true;
  for (const auto& f : fuentes) {
    int v = f->Evaluate();
    if (v != kStatusOn && v != kStatusOff) continue;
    // The first determinate value is taken as it is, so a lone off under "nor" stays off. Later
    // ones are folded pair by pair: off, off, off under "nor" gives on after the second and off
    // after the third.
    r = primero ? v : CombineStatus(op, r, v);
    primero = false;
  }
  return r;
}

}  // namespace

int32_t OperatorCode(wview text) {
  static const wchar* const kNombres[] = {TW("or"), TW("and"), TW("xor"),
                                          TW("nor"), TW("nand"), TW("xnor")};
  // The position in the table plus one is the operator code, so the names must keep the order of
  // the kOp constants: "xor" at index 2 gives 3.
  for (int32_t i = 0; i < 6; ++i)
    if (TextEquals(text, kNombres[i])) return i + 1;
  return kOpNone;
}

// Xor and xnor compare the codes themselves, which works because both arguments are on or off;
// Combinar filters out other codes. An unknown operator keeps r, so the first determinate source
// decides.
int CombineStatus(int32_t op, int r, int v) {
  auto de = [](bool on) { return on ? kStatusOn : kStatusOff; };
  bool vOn = v == kStatusOn, rOn = r == kStatusOn;
  switch (op) {
    case kOpOr: return de(vOn || rOn);
    case kOpAnd: return de(vOn && rOn);
    case kOpXor: return de(v != r);
    case kOpNor: return de(!(vOn || rOn));
    case kOpNand: return de(!(vOn && rOn));
    case kOpXnor: return de(v == r);
    default: return r;
  }
}

// The rule loaders share one convention: 0 keeps the rule, -1 abandons the product and other
// values drop just that rule. After a false return the lists still hold what was loaded before the
// failure.
bool CProduct::Load(_XML_DOCUMENT* doc, _XML_NODE* element, int keyVersion) {
  if (!element) return false;
  auto texto = [&](const wchar* n, wstr& campo) {
    if (auto v = LeerAtributo(doc, element, n, kCapacidad)) campo = std::move(*v);
  };
  auto entero = [&](const wchar* n) -> std::optional<int32_t> {
    auto v = LeerAtributo(doc, element, n, kCapacidad);
    if (!v) return std::nullopt;
    return LeerEntero(*v);
  };
  texto(TW("NAME"), name);
  texto(TW("PRODUCT"), product);
  // Only the low 8 bits are kept, so an ID of 300 is stored as 44.
  if (auto v = entero(TW("ID"))) id = static_cast<uint8_t>(*v);
  texto(TW("WSC_NAME"), wscName);
  texto(TW("DESC"), description);
  if (auto v = entero(TW("FORCE_SCAN"))) forceScan = *v == 1;
  if (auto v = entero(TW("DISABLE_PROT_SERVICE"))) disableProtectedService = *v == 1;

  uintptr_t cursor = 0;
  while (_XML_NODE* hijo = XmlNextChildElement(element, cursor)) {
    if (NombreEs(hijo, TW("REGS"))) {
      uintptr_t c = 0;
      while (_XML_NODE* reg = XmlNextChildElement(hijo, c)) {
        if (!NombreEs(reg, TW("REG"))) continue;
        auto regla = std::make_unique<RegRule>();
        int r = regla->Load(doc, reg, regs, platformWidth, keyVersion);
        if (r == -1) return false;
        if (r == 0) regs.push_back(std::move(regla));
      }
    } else if (NombreEs(hijo, TW("FILES"))) {
      auto d = std::make_unique<Dir>();
      int r = d->LoadDir(doc, hijo, platformWidth);
      if (r == -1) return false;
      if (r == 0) dirs.push_back(std::move(d));
    } else if (NombreEs(hijo, TW("SERVICES"))) {
      uintptr_t c = 0;
      while (_XML_NODE* s = XmlNextChildElement(hijo, c)) {
        if (!NombreEs(s, TW("SERVICE"))) continue;
        auto regla = std::make_unique<ServiceRule>();
        int r = regla->Load(doc, s, platformWidth);
        if (r == -1) return false;
        if (r == 0) services.push_back(std::move(regla));
      }
    } else if (NombreEs(hijo, TW("STATUS"))) {
      LoadStatus(doc, hijo);
    }
  }
  return true;
}

void CProduct::LoadStatus(_XML_DOCUMENT* doc, _XML_NODE* element) {
  if (auto v = LeerAtributo(doc, element, TW("CURRENT"), kCapacidad)) currentOp = OperatorCode(*v);
  if (auto v = LeerAtributo(doc, element, TW("RESTART"), kCapacidad)) restartOp = OperatorCode(*v);
  // Read last, so it overrides both CURRENT and RESTART when they are given too. An unrecognised
  // name also overrides them, with kOpNone.
  if (auto v = LeerAtributo(doc, element, TW("CURRENT_RESTART"), kCapacidad))
    currentOp = restartOp = OperatorCode(*v);

  auto cargar = [&](_XML_NODE* e) {
    auto f = std::make_unique<StatusSource>();
    f->Load(doc, e);
    return f;
  };
  uintptr_t cursor = 0;
  while (_XML_NODE* hijo = XmlNextChildElement(element, cursor)) {
    if (NombreEs(hijo, TW("CURRENT"))) {
      current.push_back(cargar(hijo));
    } else if (NombreEs(hijo, TW("RESTART"))) {
      restart.push_back(cargar(hijo));
    } else if (NombreEs(hijo, TW("CURRENT_RESTART"))) {
      // Loaded twice because each list owns its sources. The two objects keep separate results, so
      // each reads the system for itself.
      current.push_back(cargar(hijo));
      restart.push_back(cargar(hijo));
    } else if (NombreEs(hijo, TW("UPDATE"))) {
      update = cargar(hijo);
    } else if (NombreEs(hijo, TW("INSTALL"))) {
      install = cargar(hijo);
    } else if (NombreEs(hijo, TW("VEX_STATUS"))) {
      vexStatus = cargar(hijo);
    } else if (NombreEs(hijo, TW("VEX_EVAL"))) {
      vexEval = cargar(hijo);
    }
  }
}

bool CProduct::AnyRegMatched() {
  bool alguna = false;
  for (auto& r : regs) {
    if (!r->defined) continue;
    // The |= does not short-circuit, so every defined rule is checked even after one has matched;
    // AnyBaseFolderMatched looks at the rules' matched and value fields later.
    alguna |= r->Check();
    if (progress) progress(progressContext, 2, 1);
  }
  return alguna;
}

bool CProduct::AnyBaseFolderMatched() {
  // The first matched kBase rule ends the search, even with an empty value. `base` then stays
  // empty and a folder marked BASE falls back on its own PATH, as CheckDir does for an empty base
  // folder. The registry rules are used as they stand and are not checked here.
  wstr base;
  for (auto& r : regs) {
    if (r->kind == RegRule::kBase && r->matched) {
      // An empty value names no folder: a lone backslash is the drive's root.
      if (!r->value.empty()) {
        base = r->value;
        if (base.back() != '\\') base.push_back('\\');
      }
      break;
    }
  }
  bool alguna = false;
  for (auto& d : dirs) {
    if (!d->defined || d->kind != 1) continue;
    d->progress = progress;
    d->progressContext = progressContext;
    alguna |= d->CheckDir(wview(), base, nullptr);
  }
  return alguna;
}

int CProduct::CurrentStatus() {
  return current.empty() ? kStatusNotEvaluated : Combinar(current, currentOp);
}

int CProduct::RestartStatus() {
  return restart.empty() ? kStatusNotEvaluated : Combinar(restart, restartOp);
}

int CProduct::VexStatusValue(size_t index) {
  if (!vexStatus) return kStatusNotEvaluated;
  // Called for its effect on results, which holds one entry per name in a registry source's
  // PROPERTY. With "A|B", indexes 0 and 1 give their results and index 2 gives
  // kStatusNotEvaluated.
  vexStatus->Evaluate();
  return index < vexStatus->results.size() ? vexStatus->results[index] : kStatusNotEvaluated;
}

// Resets the status sources only; registry, folder and service rules keep their state. The four
// single sources are optional, so each pointer is tested.
void CProduct::NewRun() {
  for (auto* lista : {&current, &restart})
    for (auto& f : *lista) f->NewRun();
  for (auto* f : {update.get(), install.get(), vexStatus.get(), vexEval.get()})
    if (f) f->NewRun();
}

}  // namespace tessaly
