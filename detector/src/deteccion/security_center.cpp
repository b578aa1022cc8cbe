/*
 * Asks the Windows security center over WMI for the registered anti-virus products and matches
 * their display names to the database. Init opens a connection, and Detect walks the rows with
 * BeginQuery, Next and GetProduct, handing each name to MatchSecurityCenterName. That adds one
 * result per matching vendor, or an unknown-vendor result when none matches. Findings carry fixed
 * marker scores in place of measured ones, which Analyze recognises.
 */
#include "deteccion/security_center.h"

#include "base/enlace.h"
#include "base/os.h"
#include "basedatos/base_productos.h"
#include "deteccion/detect_file_regs.h"
#include "reglas/producto.h"

namespace tessaly {

// ---- connection --------------------------------------------------------------

WindowsSecurityCenterBase::~WindowsSecurityCenterBase() { Close(); }

int WindowsSecurityCenterBase::Open() {
  if (!VersionAtLeast(5, 1, 2)) return -1;
  SystemApi& api = Sistema();
  if (api.CoInitializeEx() < 0) return -1;
  // Set before connecting: if WmiConnect fails, Close or the destructor must still balance the
  // successful CoInitializeEx.
  comInitialized = true;
  wmiServices = api.WmiConnect(namespacePath);
  return wmiServices ? 0 : -1;
}

int WindowsSecurityCenterBase::Close() {
  current_ = false;
  // The session holds COM objects, so it has to go before COM is uninitialised.
  wmiServices.reset();
  if (comInitialized) {
    Sistema().CoUninitialize();
    comInitialized = false;
  }
  return 0;
}

int WindowsSecurityCenterBase::BeginQuery() {
  if (!wmiServices) return -1;
  current_ = false;
  return wmiServices->ExecQuery(wstr(TW("SELECT * FROM ")) + TW("AntiVirusProduct")) ? 0 : -1;
}

int WindowsSecurityCenterBase::Next() {
  if (!wmiServices) return -1;
  current_ = wmiServices->Next();
  return current_ ? 0 : -1;
}

int WindowsSecurityCenterBase::GetProduct(wstr& name, bool& hasName, uint32_t& state) {
  if (!current_) return -1;
  hasName = wmiServices->GetString(TW("displayName"), name);
  int64_t valor = 0;
  int leido = wmiServices->GetInteger(TW("productState"), valor);
  if (leido == 1) state = static_cast<uint32_t>(valor);
  else if (leido == 0) state = 0;
  // Each fetched row can be read once; another call fails until Next succeeds again.
  current_ = false;
  return 0;
}

int WindowsSecurityCenter1::Open() {
  namespacePath = TW("\\\\.\\root\\SecurityCenter");
  return WindowsSecurityCenterBase::Open();
}

int WindowsSecurityCenter2::Open() {
  namespacePath = TW("\\\\.\\root\\SecurityCenter2");
  return WindowsSecurityCenterBase::Open();
}

// ---- matching ------------------------------------------------------------------

bool WscPatternMatches(wview pattern, wview name) {
  // Iterative wildcard match with one back-track point.
  size_t p = 0, n = 0, estrella = wview::npos, marca = 0;
  auto igual = [](wchar a, wchar b) {
    if (a == b) return true;
    return (a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z') ? AsciiLower(a) == AsciiLower(b) : false;
  };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // Remembers the latest star and the name position where its run starts; at first the star
      // covers nothing.
      estrella = p++;
      marca = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || igual(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (estrella != wview::npos) {
      // On a mismatch the star takes one more character and matching resumes behind it. For "*ab"
      // and "aab" the first try fails at the second "a", then the star covers one "a" and the rest
      // fits.
      p = estrella + 1;
      n = ++marca;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

namespace {

// Compares the text before the first dot, with regard to case: "Suite.one" and "Suite.two" agree.
// A position of 0 stands for no dot or a leading one, and neither qualifies.
bool MismoPrefijoDePunto(wview name, size_t punto, wview wsc) {
  if (punto == 0) return false;
  size_t otro = wsc.find('.');
  return otro == punto && name.substr(0, punto) == wsc.substr(0, punto);
}

FoundProduct Hallazgo(VendorEntry& v, CProduct& p, uint32_t state) {
  FoundProduct f;
  f.regsScore = kWscRegsScore;
  f.filesScore = kWscFilesScore;
  f.servicesScore = kWscServicesScore;
  f.code = uint32_t(v.vendorId) * 256u + p.id;
  f.productName = p.product;
  f.versionName = p.name;
  f.description = p.description;
  // The base leaves bits 2 to 5 clear, so the additions cannot carry. With 0x1000 set and 0x10
  // clear in `state`, 16 and 4 are added, giving 0xFFFFD5.
  f.state = 0xFFFFC1u + ((state & 0x1000u) ? 16u : 32u) + ((state & 0x10u) ? 8u : 4u);
  f.vendor = &v;
  f.product = &p;
  f.active = true;
  return f;
}

// COM for the thread that runs the query, which may not be the one that
// opened the connection (the instance's worker thread).
class ComDelHilo {
 public:
  // A failed CoInitializeEx must not be balanced, hence the remembered outcome.
  ComDelHilo() : ok_(Sistema().CoInitializeEx() >= 0) {}
  ~ComDelHilo() {
    if (ok_) Sistema().CoUninitialize();
  }
  ComDelHilo(const ComDelHilo&) = delete;
  ComDelHilo& operator=(const ComDelHilo&) = delete;

 private:
  bool ok_;
};

}  // namespace

int CDetectSecurityCenter::MatchSecurityCenterName(const wstr* name, uint32_t state) {
  if (!name || name->size() < 5) return -1;
  size_t punto = name->find('.');
  if (punto == wstr::npos) punto = 0;
  bool alguno = false;
  for (VendorEntry* v : vendors) {
    VendorResult vr;
    vr.vendorId = v->vendorId;
    vr.company = v->company;
    for (const auto& p : v->products) {
      // Short patterns are skipped, so a lone "*" cannot claim every name.
      if (p->wscName.size() < 6) continue;
      if (MismoPrefijoDePunto(*name, punto, p->wscName) || WscPatternMatches(p->wscName, *name))
        vr.products.push_back(Hallazgo(*v, *p, state));
    }
    if (!vr.products.empty()) {
      alguno = true;
      results.push_back(std::move(vr));
    }
  }
  // Keeps the reported name visible in the raw results; Analyze later removes entries with this
  // vendor id.
  if (!alguno) {
    VendorResult desconocido;
    desconocido.vendorId = kWscUnknownVendor;
    desconocido.company = *name;
    results.push_back(std::move(desconocido));
  }
  return 0;
}

// ---- detector ------------------------------------------------------------------

CDetectSecurityCenter::~CDetectSecurityCenter() { Uninit(); }

int CDetectSecurityCenter::Init() {
  cancel.store(false);
  uint32_t flags = 0;
  DetectOsFlags(flags);
  // A system without a security center is no error for Init, but Detect then fails for want of a
  // connection.
  if (!(flags & (kOsFlagSecurityCenter1 | kOsFlagSecurityCenter2))) return 0;
  if (connection) return 0;
  // The second generation first: where it is missing the first one serves.
  auto segunda = std::make_unique<WindowsSecurityCenter2>();
  if (segunda->Open() == 0) {
    connection = std::move(segunda);
    return 0;
  }
  // Destroying the failed attempt releases the COM initialisation it may hold before the next
  // attempt makes its own.
  segunda.reset();
  auto primera = std::make_unique<WindowsSecurityCenter1>();
  if (primera->Open() != 0) return -1;
  connection = std::move(primera);
  return 0;
}

int CDetectSecurityCenter::Uninit() {
  if (connection) {
    connection->Close();
    connection.reset();
  }
  return CDetectBase::Uninit();
}

int CDetectSecurityCenter::Detect() {
  // The base version is named explicitly, since this class's own Uninit would close the connection
  // the query needs.
  CDetectBase::Uninit();
  if (!connection) return -1;
  ComDelHilo com;
  if (connection->BeginQuery() != 0) return -1;
  // Every call into WMI may take long: a stop is looked at between them.
  if (cancel.load()) return 0;
  while (connection->Next() == 0) {
    if (cancel.load()) return 0;
    // Stays in place when the state property does not exist; both bits tested in Hallazgo then
    // count as set.
    uint32_t state = 0xFFFFFFFFu;
    wstr nombre;
    bool conNombre = false;
    connection->GetProduct(nombre, conNombre, state);
    if (conNombre && EqualsNoCase(nombre, TW("Windows Defender"))) continue;
    // An entry without a usable name is left out; the others still count.
    MatchSecurityCenterName(conNombre ? &nombre : nullptr, state);
  }
  // Counts each finding's definition, so a product matched by two entries is counted twice.
  uint32_t total = 0;
  for (const auto& v : results)
    for (const auto& f : v.products)
      if (f.product) total += WorkUnits(*f.product);
  if (notify) notify(owner, 1, total);
  return 0;
}

}  // namespace tessaly
