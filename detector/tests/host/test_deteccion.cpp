// The detectors and the analysis below the exported interface: scores and
// records of the file-and-registry detector, the security center's name
// matching and entries, and the reduction to one product per vendor.
#include <gtest/gtest.h>

#include <string>

#include "basedatos/base_productos.h"
#include "deteccion/analisis.h"
#include "deteccion/detect_file_regs.h"
#include "deteccion/security_center.h"
#include "reglas/regla_archivo.h"
#include "simulado/maquina.h"

namespace tessaly {
namespace {

// Runs both detectors and the reduction step directly, on a simulated machine and small databases
// written as XML text. Maquina installs the simulated system for a test and Base parses the
// vendors; a detector takes Base's list through SetVendors, is prepared by Init, and leaves what
// it finds in results when Detect runs. The analysis tests skip detection: Vendedor builds such
// results by hand, Analyze reduces them in place, and Quedan prints what is left for comparison.
constexpr uint32_t HKLM = kHkeyLocalMachine;

// A machine installed for one test.
struct Maquina {
  MaquinaSimulada m;
  std::unique_ptr<SistemaDePrueba> instalada;
  Maquina() {
    m.version = MaquinaSimulada::Windows10();
    m.PonerTexto(HKLM, TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"), TW("ProgramFilesDir"),
                 TW("C:\\Program Files"), Vista::ambas);
    instalada = std::make_unique<SistemaDePrueba>(m);
    // Drops root folders remembered from an earlier machine, so %PROGRAM% is resolved from the
    // value set above.
    ForgetRootFolders();
  }
  ~Maquina() {
    // Uninstalls the system while m still exists, then forgets its root folders so the next test
    // does not inherit them.
    instalada.reset();
    ForgetRootFolders();
  }
};

// Vendors loaded from a database text (every vendor accepted).
struct Base {
  ProductDatabase db;
  // Borrowed pointers into db, so a Base must outlive the use of its list by a detector.
  std::vector<VendorEntry*> lista;
  explicit Base(const std::string& vendors) {
    db.filterMode = 0xFFFF;
    std::string texto = "<VENDORS FORMAT=\"1\" VERSION=\"1\">" + vendors + "</VENDORS>";
    EXPECT_EQ(LoadVendors(db, texto.data(), texto.size()), 0) << texto;
    for (auto& v : db.vendors) lista.push_back(v.get());
  }
};

// ---- file-and-registry detector -------------------------------------------------

const char kAcme[] = R"(<VENDOR COMPANY="Acme" ID="7">
  <VERSION NAME="Acme 1" PRODUCT="Acme AV" ID="3" WSC_NAME="Acme AV">
    <REGS>
      <REG TYPE="service" KEY="HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\AcmeSvc"/>
      <REG TYPE="local" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Acme"/>
      <REG TYPE="local" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Acme\Uno"/>
      <REG TYPE="local" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Acme\Dos"/>
    </REGS>
    <FILES PATH="%PROGRAM%\Acme">
      <FILE NAME="a.exe"/><FILE NAME="b.exe"/><FILE NAME="c.exe"/><FILE NAME="d.exe"/><FILE NAME="e.exe"/>
    </FILES>
    <SERVICES><SERVICE NAME="AcmeSvc"/><SERVICE NAME="AcmeOtro"/></SERVICES>
  </VERSION>
  <VERSION NAME="Acme vacio" PRODUCT="Nada" ID="4"/>
  <VERSION NAME="Acme servicio" PRODUCT="Solo servicio" ID="5">
    <SERVICES><SERVICE NAME="SoloSvc"/></SERVICES>
  </VERSION>
  <VERSION NAME="Acme barra" PRODUCT="Barra final" ID="6">
    <REGS><REG TYPE="service" KEY="HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\"/></REGS>
  </VERSION>
</VENDOR>)";

TEST(DetectorArchivos, PuntajesDelEjemplo) {
  Maquina maq;
  // 3 of 4 registry rules, the folder and 2 of its 5 files, 1 of 2 services.
  maq.m.PonerClave(HKLM, TW("SYSTEM\\CurrentControlSet\\Services\\AcmeSvc"));
  // Creating this subkey also makes its parent SOFTWARE\Acme exist, which satisfies a second rule;
  // only Dos is missing, so 3 of 4 gives 7500.
  maq.m.PonerClave(HKLM, TW("SOFTWARE\\Acme\\Uno"));
  // The folder counts as a rule of its own: with a.exe and b.exe that is 3 of 6, or 5000.
  maq.m.PonerArchivo(TW("C:\\Program Files\\Acme\\a.exe"), "x");
  maq.m.PonerArchivo(TW("C:\\Program Files\\Acme\\b.exe"), "x");
  maq.m.PonerServicio(TW("AcmeSvc"), kServiceRunning);
  // Stopped on purpose: the service score asks whether the service exists, so this product still
  // gets 10000.
  maq.m.PonerServicio(TW("SoloSvc"), kServiceStopped);
  Base base(kAcme);
  CDetectFileRegs d;
  d.SetVendors(base.lista);
  ASSERT_EQ(d.Init(), 0);
  ASSERT_EQ(d.Detect(), 0);
  ASSERT_EQ(d.results.size(), 1u);
  const VendorResult& v = d.results.front();
  // The product without rules leaves no record; the one with only a service does.
  ASSERT_EQ(v.products.size(), 3u);
  const FoundProduct& p = v.products.front();
  // A product code is vendor * 256 + product, here 1795.
  EXPECT_EQ(p.code, 7u * 256 + 3);
  EXPECT_EQ(p.regsScore, 7500u);
  EXPECT_EQ(p.filesScore, 5000u);
  EXPECT_EQ(p.servicesScore, 5000u);
  EXPECT_EQ(p.regsCount, 4u);
  EXPECT_EQ(p.filesCount, 6u);
  EXPECT_EQ(p.servicesCount, 2u);
  EXPECT_EQ(p.Field(kStateServiceRuns), kStatusOn);
  EXPECT_EQ(v.regsScore, 7500u);
  const FoundProduct& s = *std::next(v.products.begin());
  EXPECT_EQ(s.code, 7u * 256 + 5);
  EXPECT_EQ(s.servicesScore, 10000u);
  EXPECT_EQ(s.regsScore, 0u);
  EXPECT_EQ(s.filesScore, 0u);
  // Without a registry rule of type service the running state stays at 3, even though the
  // product's service was found.
  EXPECT_EQ(s.Field(kStateServiceRuns), 3u);
  // A service key ending in a backslash names no service: "not running".
  EXPECT_EQ(v.products.back().Field(kStateServiceRuns), kStatusOff);

  // Alone, the service-only product is not enough.
  ASSERT_EQ(d.CheckSingleProduct(*base.lista[0], *base.lista[0]->products[2]), 0);
  // Detect had left one vendor in results, so an empty list also shows that the check discards
  // earlier results.
  EXPECT_TRUE(d.results.empty());
  ASSERT_EQ(d.CheckSingleProduct(*base.lista[0], *base.lista[0]->products[0]), 0);
  EXPECT_EQ(d.results.size(), 1u);
}

TEST(DetectorArchivos, SoloForceScan) {
  Maquina maq;
  maq.m.PonerClave(HKLM, TW("SOFTWARE\\Uno"));
  maq.m.PonerClave(HKLM, TW("SOFTWARE\\Dos"));
  maq.m.PonerClave(HKLM, TW("SOFTWARE\\Tres"));
  Base base(R"(<VENDOR COMPANY="Sin" ID="1">
      <VERSION NAME="a" PRODUCT="a" ID="1"><REGS><REG TYPE="local" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Uno"/></REGS></VERSION>
    </VENDOR>
    <VENDOR COMPANY="Con" ID="2">
      <VERSION NAME="b" PRODUCT="b" ID="1"><REGS><REG TYPE="local" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Dos"/></REGS></VERSION>
      <VERSION NAME="c" PRODUCT="c" ID="2" FORCE_SCAN="1"><REGS><REG TYPE="local" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Tres"/></REGS></VERSION>
    </VENDOR>)");
  CDetectFileRegs d;
  // Limits the scan to products marked FORCE_SCAN, here only "c". The keys of "a" and "b" exist
  // too, so their absence from the results comes from the flag.
  d.forceScanOnly = true;
  d.SetVendors(base.lista);
  d.Init();
  // The work total counts the skipped products too; only the checked ones report units.
  struct Avance {
    uint32_t total = 0, hechas = 0;
  } avance;
  d.owner = &avance;
  // Kind 1 announces the total amount of work; other kinds are added up as finished units.
  d.notify = [](void* owner, int kind, uint32_t value) {
    auto* a = static_cast<Avance*>(owner);
    (kind == 1 ? a->total : a->hechas) += value;
  };
  ASSERT_EQ(d.Detect(), 0);
  EXPECT_EQ(avance.total, 3u);
  EXPECT_EQ(avance.hechas, 1u);
  ASSERT_EQ(d.results.size(), 1u);
  EXPECT_EQ(d.results.front().vendorId, 2);
  ASSERT_EQ(d.results.front().products.size(), 1u);
  EXPECT_EQ(d.results.front().products.front().code, 2u * 256 + 2);
}

// The single-product check needs more than 500 in each score.
TEST(DetectorArchivos, UmbralDelProductoSolo) {
  for (int reglas : {20, 19}) {
    Maquina maq;
    std::string regs;
    for (int i = 0; i < reglas; ++i)
      regs += "<REG TYPE=\"local\" KEY=\"HKEY_LOCAL_MACHINE\\SOFTWARE\\R" + std::to_string(i) + "\"/>";
    // Only R0 exists, so the registry score is 10000 / reglas, rounded down. The folder, file and
    // service are all present, which leaves the registry score to decide.
    maq.m.PonerClave(HKLM, TW("SOFTWARE\\R0"));
    maq.m.PonerArchivo(TW("C:\\Program Files\\Uno\\u.exe"), "x");
    maq.m.PonerServicio(TW("UnoSvc"), kServiceRunning);
    Base base("<VENDOR COMPANY=\"Uno\" ID=\"1\"><VERSION NAME=\"u\" PRODUCT=\"u\" ID=\"1\"><REGS>" + regs +
              "</REGS><FILES PATH=\"%PROGRAM%\\Uno\"><FILE NAME=\"u.exe\"/></FILES>"
              "<SERVICES><SERVICE NAME=\"UnoSvc\"/></SERVICES></VERSION></VENDOR>");
    // Neither SetVendors nor Init is called: the single check gets its vendor and product as
    // arguments.
    CDetectFileRegs d;
    ASSERT_EQ(d.CheckSingleProduct(*base.lista[0], *base.lista[0]->products[0]), 0);
    // 1 of 20 is 500, not enough; 1 of 19 is 526.
    EXPECT_EQ(d.results.size(), reglas == 20 ? 0u : 1u) << reglas;
  }
}

TEST(DetectorArchivos, ParadaEntreVendedoresYRenovadaPorInit) {
  Maquina maq;
  maq.m.PonerClave(HKLM, TW("SOFTWARE\\Uno"));
  Base base(R"(<VENDOR COMPANY="A" ID="1">
      <VERSION NAME="a" PRODUCT="a" ID="1"><REGS><REG TYPE="local" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Uno"/></REGS></VERSION>
    </VENDOR>)");
  CDetectFileRegs d;
  d.SetVendors(base.lista);
  d.Init();
  // Set after Init, because Init clears the flag. Detect still returns 0 when stopped; it just
  // leaves no results.
  d.cancel.store(true);
  ASSERT_EQ(d.Detect(), 0);
  EXPECT_TRUE(d.results.empty());
  // The same detector finds the product now, which shows that a stop lasts until the next Init.
  d.Init();
  ASSERT_EQ(d.Detect(), 0);
  EXPECT_EQ(d.results.size(), 1u);
}

// ---- security center ---------------------------------------------------------

TEST(CentroSeguridad, Patrones) {
  // Case is ignored, * takes zero or more characters and ? exactly one, and the pattern has to
  // cover the whole name. That is why "Product ?.0" refuses "Product 17.0" and "*Shield" refuses
  // "Big Shields".
  struct {
    const wchar* patron;
    const wchar* nombre;
    bool coincide;
  } casos[] = {
      {TW("Avast*"), TW("avast! Antivirus"), true},
      {TW("Product ?.0"), TW("Product 7.0"), true},
      {TW("Product ?.0"), TW("Product 17.0"), false},
      {TW("ACME AV"), TW("acme av"), true},
      {TW("Acme-AV"), TW("Acme_AV"), false},
      {TW("Acme*"), TW("Acme"), true},
      {TW("Acme**"), TW("Acme"), true},
      {TW("*Shield"), TW("Big Shield"), true},
      {TW("*Shield"), TW("Big Shields"), false},
      {TW("Acme"), TW("Acme AV"), false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(WscPatternMatches(c.patron, c.nombre), c.coincide) << Narrow(c.patron) << " ~ " << Narrow(c.nombre);
}

// Vendor 1 covers a versioned name, a five-letter name, no name at all and two overlapping
// wildcards; vendor 2 repeats one wildcard, so a single name can hit both vendors.
const char kWsc[] = R"(<VENDOR COMPANY="Uno" ID="1">
    <VERSION NAME="p47" PRODUCT="Product" ID="1" WSC_NAME="Product 4.7"/>
    <VERSION NAME="corto" PRODUCT="Corto" ID="2" WSC_NAME="Short"/>
    <VERSION NAME="vacio" PRODUCT="Vacio" ID="3"/>
    <VERSION NAME="shield" PRODUCT="Shield" ID="4" WSC_NAME="Big Shield*"/>
    <VERSION NAME="shield2" PRODUCT="Shield 2" ID="5" WSC_NAME="Big Shield 2*"/>
  </VENDOR>
  <VENDOR COMPANY="Dos" ID="2">
    <VERSION NAME="shield" PRODUCT="Otro Shield" ID="1" WSC_NAME="Big Shield*"/>
  </VENDOR>)";

TEST(CentroSeguridad, Coincidencias) {
  Maquina maq;
  Base base(kWsc);
  // "Product 4.8" is accepted for the listed "Product 4.7", but 5.0 and 14.8 are not. "Short"
  // finds nothing although a product has exactly that name. "Big Shield 2 Pro" fits both wildcards
  // of vendor 1, codes 256 + 4 and 256 + 5, and the one of vendor 2, code 512 + 1.
  struct {
    const wchar* nombre;
    std::vector<std::pair<int, std::vector<uint32_t>>> esperado;  // vendor -> codes
  } casos[] = {
      {TW("Product 4.8"), {{1, {257}}}},
      {TW("Product 5.0"), {{255, {}}}},
      {TW("Product 14.8"), {{255, {}}}},
      {TW("Short"), {{255, {}}}},
      {TW("Big Shield 2 Pro"), {{1, {260, 261}}, {2, {513}}}},
  };
  for (const auto& c : casos) {
    // A new detector for each name, so results hold the matches of that name alone.
    CDetectSecurityCenter d;
    d.SetVendors(base.lista);
    wstr nombre = c.nombre;
    ASSERT_EQ(d.MatchSecurityCenterName(&nombre, 0), 0);
    std::vector<std::pair<int, std::vector<uint32_t>>> visto;
    for (const auto& v : d.results) {
      visto.push_back({v.vendorId, {}});
      for (const auto& p : v.products) visto.back().second.push_back(p.code);
      // An unmatched name is still reported, under vendor 255 with no products, and its text is
      // kept as the company.
      if (v.vendorId == 255) {
        EXPECT_EQ(v.company, nombre);
      }
    }
    EXPECT_EQ(visto, c.esperado) << Narrow(c.nombre);
  }
  CDetectSecurityCenter d;
  wstr corto = TW("abcd");
  // Four characters are refused with -1, while the five of "Short" above were accepted and merely
  // went unmatched.
  EXPECT_EQ(d.MatchSecurityCenterName(&corto, 0), -1);
  EXPECT_EQ(d.MatchSecurityCenterName(nullptr, 0), -1);
}

TEST(CentroSeguridad, EstadoDelProducto) {
  Maquina maq;
  Base base(kWsc);
  // Bit 0x1000 means protection is on and bit 0x10 means signatures are out of date. 0x1010 sets
  // both, so protection is on but not up to date, and so does 0xFFFFFFFF, the unsigned form of -1.
  struct {
    uint32_t estado;
    uint32_t proteccion, alDia;
  } casos[] = {{0x1000, kStatusOn, kStatusOn},
               {0x0010, kStatusOff, kStatusOff},
               {0x1010, kStatusOn, kStatusOff},
               {0xFFFFFFFF, kStatusOn, kStatusOff}};
  for (const auto& c : casos) {
    CDetectSecurityCenter d;
    d.SetVendors(base.lista);
    wstr nombre = TW("Product 4.8");
    ASSERT_EQ(d.MatchSecurityCenterName(&nombre, c.estado), 0);
    const FoundProduct& p = d.results.front().products.front();
    EXPECT_EQ(p.Field(kStateRealTimeOn), c.proteccion) << c.estado;
    EXPECT_EQ(p.Field(kStateSignaturesUpToDate), c.alDia) << c.estado;
    // The remaining fields do not depend on the state: the service counts as running and
    // kStateCurrent stays 3.
    EXPECT_EQ(p.Field(kStateServiceRuns), kStatusOn);
    EXPECT_EQ(p.Field(kStateCurrent), 3u);
    // A security center match carries fixed marker scores rather than computed ones; the analysis
    // tests below use the same constants.
    EXPECT_EQ(p.regsScore, kWscRegsScore);
  }
}

TEST(CentroSeguridad, EntradasDelSistema) {
  Maquina maq;
  // Only the first generation: no product state, and a name too short to match.
  maq.m.seguridad[TW("\\\\.\\root\\SecurityCenter")] = {
      {TW("Product 4.8"), std::nullopt}, {TW("WINDOWS defender"), 0}, {TW("ab"), 0}, {TW("Big Shield"), 0x1000}};
  Base base(kWsc);
  CDetectSecurityCenter d;
  d.SetVendors(base.lista);
  ASSERT_EQ(d.Init(), 0);
  ASSERT_NE(d.connection, nullptr);
  // With only the older namespace on the machine, Init falls back to it.
  EXPECT_EQ(d.connection->namespacePath, TW("\\\\.\\root\\SecurityCenter"));
  ASSERT_EQ(d.Detect(), 0);
  std::vector<int> vendedores;
  for (const auto& v : d.results) vendedores.push_back(v.vendorId);
  // "Product 4.8" gives the first 1, and "Big Shield" gives 1 and 2. Results are not merged
  // between entries, so vendor 1 appears twice. Windows Defender is skipped whatever its case,
  // without even a 255 record, and "ab" is too short.
  EXPECT_EQ(vendedores, (std::vector<int>{1, 1, 2}));
  // No state read: -1, protection on and signatures not up to date.
  const FoundProduct& p = d.results.front().products.front();
  EXPECT_EQ(p.Field(kStateRealTimeOn), kStatusOn);
  EXPECT_EQ(p.Field(kStateSignaturesUpToDate), kStatusOff);

  // A stop before the first entry leaves nothing.
  d.cancel.store(true);
  ASSERT_EQ(d.Detect(), 0);
  EXPECT_TRUE(d.results.empty());
}

TEST(CentroSeguridad, SinCentroNiComFalla) {
  Maquina maq;
  Base base(kWsc);
  CDetectSecurityCenter d;
  d.SetVendors(base.lista);
  EXPECT_EQ(d.Init(), -1);  // neither namespace
  // The namespace exists from here on, so the next failure can only come from COM initialisation.
  maq.m.seguridad[TW("\\\\.\\root\\SecurityCenter2")] = {};
  maq.m.coInitResultado = static_cast<int32_t>(0x80010106u);  // RPC_E_CHANGED_MODE
  EXPECT_EQ(d.Init(), -1);
  maq.m.coInitResultado = 1;  // S_FALSE: already initialised on this thread
  EXPECT_EQ(d.Init(), 0);
  EXPECT_EQ(d.connection->namespacePath, TW("\\\\.\\root\\SecurityCenter2"));
  // A server has no security center: no connection, and Detect fails.
  maq.m.version = MaquinaSimulada::Version(2, 6, 3, 0, 3);
  // A new detector, because d already holds a connection from the workstation case.
  CDetectSecurityCenter s;
  // A missing security center on a server is no error for Init, so a caller has to look at
  // connection, not just at the return value.
  EXPECT_EQ(s.Init(), 0);
  EXPECT_EQ(s.connection, nullptr);
  EXPECT_EQ(s.Detect(), -1);
}

// ---- analysis ----------------------------------------------------------------

struct Candidato {
  // Filled by position: three scores, three rule counts, then the code. Counts left out are 1, so
  // ties on count arise unless a case sets them; code 0 asks Vendedor for a number.
  uint32_t regs, files, services;
  uint32_t regsCount = 1, filesCount = 1, servicesCount = 1;
  uint32_t code = 0;
};

VendorResult Vendedor(uint8_t id, std::initializer_list<Candidato> lista) {
  VendorResult v;
  v.vendorId = id;
  uint32_t n = 0;
  for (const auto& c : lista) {
    FoundProduct p;
    p.regsScore = c.regs;
    p.filesScore = c.files;
    p.servicesScore = c.services;
    p.regsCount = c.regsCount;
    p.filesCount = c.filesCount;
    p.servicesCount = c.servicesCount;
    // n advances only for candidates without a code of their own, so vendor 1 numbers them 257,
    // 258 and so on in list order.
    p.code = c.code ? c.code : uint32_t(id) * 256 + ++n;
    v.products.push_back(p);
  }
  return v;
}

// The codes left per vendor, active ones marked with '+'.
std::string Quedan(const std::list<VendorResult>& r) {
  // Only the low byte of a code is printed, so 300 shows as 44 and 301 as 45. Every vendor ends
  // with a space, and an empty list gives an empty string.
  std::string s;
  for (const auto& v : r) {
    s += std::to_string(v.vendorId) + ":";
    for (const auto& p : v.products) {
      s += p.active ? "+" : "-";
      s += std::to_string(p.code & 0xFF);
    }
    s += " ";
  }
  return s;
}

TEST(Analisis, Reduccion) {
  const uint32_t M = kWscRegsScore, F = kWscFilesScore, S = kWscServicesScore;
  // Each score must reach 3400 by itself, and 3399 in one is enough to drop a product. Equal
  // scores are decided by rule counts; a complete tie leaves nothing. With kOptionKeepCandidates
  // those beaten on score stay as inactive, after the winner, but one that ties on score and loses
  // on service count is still removed. Entries of one vendor with the same code merge into one,
  // while different codes both stay.
  struct {
    const char* nombre;
    std::list<VendorResult> entrada;
    uint32_t opciones;
    const char* quedan;
  } casos[] = {
      {"umbral justo", {Vendedor(1, {{3400, 3400, 3400}})}, 0, "1:+1 "},
      {"3399 en registro", {Vendedor(1, {{3399, 3400, 3400}})}, 0, ""},
      {"3399 en archivos", {Vendedor(1, {{3400, 3399, 3400}})}, 0, ""},
      {"3399 en servicios", {Vendedor(1, {{3400, 3400, 3399}})}, 0, ""},
      {"marca del centro pierde con un puntaje mayor", {Vendedor(1, {{M, F, S}, {5000, 3400, 3400}})}, 0, "1:+2 "},
      {"marca del centro sola", {Vendedor(1, {{M, F, S}})}, 0, "1:+1 "},
      {"mas reglas de registro", {Vendedor(1, {{9000, 9000, 9000, 9}, {9000, 9000, 9000, 12}})}, 0, "1:+2 "},
      {"empate total", {Vendedor(1, {{9000, 9000, 9000}, {9000, 9000, 9000}})}, 0, ""},
      {"vendedor 255", {Vendedor(255, {{9000, 9000, 9000}})}, 0, ""},
      {"conservar candidatos, el mejor primero",
       {Vendedor(1, {{4000, 9000, 9000}, {9000, 9000, 9000}, {5000, 9000, 9000}})},
       kOptionKeepCandidates,
       "1:+2-1-3 "},
      {"el que pierde por servicios se va igual",
       {Vendedor(1, {{9000, 9000, 9000, 1, 1, 1}, {9000, 9000, 9000, 1, 1, 2}, {4000, 9000, 9000}})},
       kOptionKeepCandidates,
       "1:+2-3 "},
      {"mismo codigo en dos entradas", {Vendedor(1, {{9000, 9000, 9000, 1, 1, 1, 300}}), Vendedor(1, {{9000, 9000, 9000, 1, 1, 1, 300}})},
       0, "1:+44 "},
      {"codigos distintos",
       {Vendedor(1, {{9000, 9000, 9000, 1, 1, 1, 300}}), Vendedor(1, {{9000, 9000, 9000, 1, 1, 1, 301}})},
       0,
       "1:+44 1:+45 "},
  };
  // Not const, because Analyze changes the list it is given.
  for (auto& c : casos) {
    bool proteger = false;
    Analyze(c.entrada, nullptr, c.opciones, proteger);
    EXPECT_EQ(Quedan(c.entrada), c.quedan) << c.nombre;
    // These candidates have no product attached, so nothing may raise the flag.
    EXPECT_FALSE(proteger);
  }
}

TEST(Analisis, ServicioProtegidoDeUnCandidatoInactivo) {
  CProduct normal, protegido;
  protegido.disableProtectedService = true;
  // The second candidate passes the threshold but loses on its registry score, 4000 against 9000,
  // so it stays only as an inactive one.
  std::list<VendorResult> r{Vendedor(1, {{9000, 9000, 9000}, {4000, 9000, 9000}})};
  r.front().products.front().product = &normal;
  r.front().products.back().product = &protegido;
  bool proteger = false;
  Analyze(r, nullptr, kOptionKeepCandidates, proteger);
  EXPECT_EQ(Quedan(r), "1:+1-2 ");
  // The winner's product does not ask for protection; the flag comes from the inactive candidate,
  // so kept losers count here as well.
  EXPECT_TRUE(proteger);
}

}  // namespace
}  // namespace tessaly
