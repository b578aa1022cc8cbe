/*
 * Narrows each vendor's candidates to one active product, or drops the vendor. Candidates are
 * optionally re-scored, then filtered by a threshold and by stages that keep the highest value of
 * one field at a time. All of them work on the `active` flag, and a tie left after the last stage
 * removes the vendor. The winner moves to the front of its list, where the later search for equal
 * product codes expects it.
 */
#include "deteccion/analisis.h"

#include "deteccion/detect_file_regs.h"
#include "reglas/producto.h"

namespace tessaly {

namespace {

bool EsMarcaWsc(const FoundProduct& p) {
  return p.regsScore == kWscRegsScore && p.filesScore == kWscFilesScore &&
         p.servicesScore == kWscServicesScore;
}

size_t Activos(const VendorResult& v) {
  size_t n = 0;
  for (const auto& p : v.products) n += p.active;
  return n;
}

class Eliminador {
 public:
  Eliminador(VendorResult& v, bool conservar) : v_(v), conservar_(conservar) {}

  // Eliminates every active product for which `pierde` holds.
  template <typename F>
  void Eliminar(F pierde, bool siempreQuitar = false) {
    for (auto it = v_.products.begin(); it != v_.products.end();) {
      if (it->active && pierde(*it)) {
        if (conservar_ && !siempreQuitar) {
          it->active = false;
        } else {
          it = v_.products.erase(it);
          continue;
        }
      }
      ++it;
    }
  }

  // Keeps only the active products with the highest value of the field.
  void Etapa(uint32_t FoundProduct::*campo, bool siempreQuitar = false) {
    // If all active products hold 0 nobody falls below `mejor`, and equal leaders all stay, so a
    // stage never removes the last active product.
    uint32_t mejor = 0;
    for (const auto& p : v_.products)
      if (p.active && p.*campo > mejor) mejor = p.*campo;
    Eliminar([&](const FoundProduct& p) { return p.*campo < mejor; }, siempreQuitar);
  }

 private:
  VendorResult& v_;
  bool conservar_;
};

}  // namespace

void Analyze(std::list<VendorResult>& results, CDetectFileRegs* supplementary, uint32_t options,
             bool& disableProtectedService) {
  const bool conservar = (options & kOptionKeepCandidates) != 0;
  for (auto v = results.begin(); v != results.end();) {
    if (v->vendorId == kWscUnknownVendor) {
      v = results.erase(v);
      continue;
    }
    if (supplementary) {
      for (auto& p : v->products) {
        if (!p.product) continue;
        bool found = false;
        // `found` is not consulted: a candidate without traces is judged by the scores it came
        // with, so a security-center marker survives the re-check.
        supplementary->CheckProduct(*p.product, *v, p, found);
      }
    }
    Eliminador e(*v, conservar);
    // A marker turned into zeros loses the next stage to a rival with, say, 5000, but wins when it
    // stands alone.
    e.Eliminar([](FoundProduct& p) {
      if (EsMarcaWsc(p)) {
        // A security-center report passes and then counts as nothing.
        p.regsScore = p.filesScore = p.servicesScore = 0;
        return false;
      }
      return !(p.regsScore >= kScoreThreshold && p.filesScore >= kScoreThreshold &&
               p.servicesScore >= kScoreThreshold);
    });
    e.Etapa(&FoundProduct::regsScore);
    e.Etapa(&FoundProduct::filesScore);
    e.Etapa(&FoundProduct::servicesScore);
    if (Activos(*v) > 1) {
      e.Etapa(&FoundProduct::regsCount);
      e.Etapa(&FoundProduct::filesCount);
      // Losers of this last stage are erased even when candidates are kept; those deactivated
      // earlier stay.
      e.Etapa(&FoundProduct::servicesCount, true);
    }
    if (Activos(*v) != 1) {
      v = results.erase(v);
      continue;
    }
    for (auto p = v->products.begin(); p != v->products.end(); ++p) {
      if (p->active) {
        v->products.splice(v->products.begin(), v->products, p);
        break;
      }
    }
    ++v;
  }

  for (auto v = results.begin(); v != results.end(); ++v) {
    if (Activos(*v) != 1) continue;
    const uint32_t codigo = v->products.front().code;
    // The vendor earlier in the list keeps a shared code.
    for (auto w = std::next(v); w != results.end();) {
      if (Activos(*w) == 1 && w->products.front().code == codigo) {
        w = results.erase(w);
      } else {
        ++w;
      }
    }
  }

  for (const auto& v : results)
    for (const auto& p : v.products)
      if (p.product && p.product->disableProtectedService) disableProtectedService = true;
}

}  // namespace tessaly
