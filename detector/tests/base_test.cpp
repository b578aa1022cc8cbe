// OS identification, the system helpers, the binding table, detection records
// and the detector base.
#include <map>
#include <string>

#include "base/detect_base.h"
#include "base/enlace.h"
#include "base/os.h"
#include "comun.h"

namespace tessaly {
namespace {

using prueba::ConMaquina;

// One simulated system: the five version fields, passed in this order to MaquinaSimulada::Version,
// then the code and the flags expected back. A row's name is used only in the failure trace.
struct CasoOs {
  const char* sistema;
  uint32_t plataforma, mayor, menor;
  uint16_t sp;
  uint8_t producto;
  int codigo;
  uint32_t banderas;
};

// A combination that matches no known system expects code 0 and flags 1. The product type
// separates systems that share a version number: 6.1 SP1 gives 17 for type 1 and 18 for type 3. XP
// x64 reports 5.2 yet expects the same 8 and 3 as XP SP2, because its type is 1 and not 3. The
// Windows 10 and 11 rows have equal inputs, since a row has no build number, and so both expect
// 23.
const CasoOs kCasosOs[] = {
    {"Windows 95", 1, 4, 0, 0, 0, 1, 1},
    {"Windows 98", 1, 4, 10, 0, 0, 2, 1},
    {"Windows Me", 1, 4, 90, 0, 0, 3, 1},
    {"9x de otra version mayor", 1, 5, 0, 0, 0, 0, 1},
    {"NT 4", 2, 4, 0, 6, 1, 4, 1},
    {"Windows 2000", 2, 5, 0, 4, 1, 5, 1},
    {"XP", 2, 5, 1, 0, 1, 6, 1},
    {"XP SP1", 2, 5, 1, 1, 1, 7, 1},
    {"XP SP2", 2, 5, 1, 2, 1, 8, 3},
    {"XP SP3", 2, 5, 1, 3, 1, 9, 3},
    {"XP SP4 desconocido", 2, 5, 1, 4, 1, 0, 1},
    {"XP x64", 2, 5, 2, 2, 1, 8, 3},
    {"Server 2003", 2, 5, 2, 2, 3, 11, 1},
    {"NT 5.3", 2, 5, 3, 0, 1, 0, 1},
    {"Vista", 2, 6, 0, 0, 1, 12, 3},
    {"Vista SP1", 2, 6, 0, 1, 1, 13, 5},
    {"Vista SP2", 2, 6, 0, 2, 1, 14, 5},
    {"Vista SP3 desconocido", 2, 6, 0, 3, 1, 0, 1},
    {"Server 2008", 2, 6, 0, 1, 3, 16, 1},
    {"Server 2008 controlador", 2, 6, 0, 2, 2, 16, 1},
    {"6.0 tipo desconocido", 2, 6, 0, 0, 4, 0, 1},
    {"Windows 7", 2, 6, 1, 1, 1, 17, 5},
    {"Server 2008 R2", 2, 6, 1, 1, 3, 18, 1},
    {"Windows 8", 2, 6, 2, 0, 1, 19, 5},
    {"Server 2012", 2, 6, 2, 0, 3, 20, 1},
    {"Windows 8.1", 2, 6, 3, 0, 1, 21, 5},
    {"Server 2012 R2", 2, 6, 3, 0, 3, 22, 1},
    {"6.4", 2, 6, 4, 0, 1, 0, 1},
    {"Windows 10", 2, 10, 0, 0, 1, 23, 5},
    {"Windows 11", 2, 10, 0, 0, 1, 23, 5},
    {"Server 2022", 2, 10, 0, 0, 3, 23, 5},
    {"10.1", 2, 10, 1, 0, 1, 0, 1},
    {"NT 3", 2, 3, 51, 0, 1, 0, 1},
    {"otra plataforma", 3, 10, 0, 0, 1, 0, 1},
};

// Runs both queries on each row. The flags start from 0 each time, so a value left by an earlier
// row cannot make a later one pass.
TEST_F(ConMaquina, CodigosYBanderasDelSistema) {
  for (const CasoOs& c : kCasosOs) {
    SCOPED_TRACE(c.sistema);
    maquina.version = MaquinaSimulada::Version(c.plataforma, c.mayor, c.menor, c.sp, c.producto);
    EXPECT_EQ(GetOsCode(), c.codigo);
    uint32_t banderas = 0;
    EXPECT_EQ(DetectOsFlags(banderas), 0);
    EXPECT_EQ(banderas, c.banderas);
  }
  maquina.version.reset();  // RtlGetVersion fails
  // With no version to read, the result is the same as for an unknown system: code 0 and flag 1.
  uint32_t banderas = 0;
  EXPECT_EQ(GetOsCode(), 0);
  DetectOsFlags(banderas);
  EXPECT_EQ(banderas, 1u);
}

TEST_F(ConMaquina, VersionAtLeastXpSp2) {
  maquina.version = MaquinaSimulada::Version(2, 5, 1, 1, 1);
  EXPECT_FALSE(VersionAtLeast(5, 1, 2));
  maquina.version = MaquinaSimulada::Version(2, 5, 1, 2, 1);
  EXPECT_TRUE(VersionAtLeast(5, 1, 2));
  maquina.version = MaquinaSimulada::Version(2, 5, 2, 0, 3);
  EXPECT_TRUE(VersionAtLeast(5, 1, 2));
  maquina.version = MaquinaSimulada::Version(2, 5, 0, 4, 1);
  EXPECT_FALSE(VersionAtLeast(5, 1, 2));
}

// A null buffer measures: six characters and the NUL give 7. A buffer that is too small returns 0
// but still ends in a NUL, and a success counts the NUL, so "abc" returns 4.
TEST_F(ConMaquina, WideToAnsiTerminaSiempre) {
  // Filled with a non-zero letter so that the NUL found later in the last byte must have been
  // written by the call.
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(WideToAnsi(TW("abcdef"), nullptr, 0), 7);
  EXPECT_EQ(WideToAnsi(TW("abcdef"), buffer, 4), 0);
  EXPECT_EQ(buffer[3], 0);
  char grande[8];
  EXPECT_EQ(WideToAnsi(TW("abc"), grande, 8), 4);
  EXPECT_STREQ(grande, "abc");
}

// A loader with a fixed set of modules and their exports.
class Cargador : public ModuleLoader {
 public:
  std::map<std::u16string, std::map<std::string, void*>> modulos;
  int cargas = 0;
  // The handle returned is the address of the module's export map inside modulos. It stays valid
  // while other modules are added, because std::map does not move its elements. A name that is not
  // in the map, compared with case, gives null, as for a failed load.
  void* Load(const wchar* nombre) override {
    ++cargas;
    std::u16string n;
    for (const wchar* p = nombre; *p; ++p) n.push_back(static_cast<char16_t>(*p));
    auto it = modulos.find(n);
    return it == modulos.end() ? nullptr : &it->second;
  }
  // The handle must come from Load on this same object, as it is cast back without a check. A
  // missing export gives null, which makes the binder take the entry's fallback.
  void* Resolve(void* modulo, const char* nombre) override {
    auto* m = static_cast<std::map<std::string, void*>*>(modulo);
    auto it = m->find(nombre);
    return it == m->end() ? nullptr : it->second;
  }
};

// Each function returns its own number, so calling through a slot shows what was bound there:
// positive for an export, negative for a fallback.
int Real1() { return 10; }
int Real2() { return 20; }
int Reserva1() { return -1; }
int Reserva2() { return -2; }
void* P(int (*f)()) { return reinterpret_cast<void*>(f); }
// The slot must have been bound before, since its value is called without a null check.
int Llamar(void* slot) { return reinterpret_cast<int (*)()>(SlotRead(&slot))(); }

// The entries hold the addresses of a1, a2 and k1 in this same object, and the modules point to
// its arrays. A copy would still bind the slots of the original, so each test builds its own
// table, which also gives it fresh bound marks.
struct Tabla {
  void* a1 = nullptr;
  void* a2 = nullptr;
  void* k1 = nullptr;
  BIND_ENTRY advapi[2] = {{"OpenServiceA", &a1, P(Reserva1)}, {"OpenServiceW", &a2, P(Reserva2)}};
  BIND_ENTRY kernel[1] = {{"CloseHandle", &k1, P(Reserva1)}};
  BIND_MODULE modulos[2] = {{TW("advapi32.dll"), advapi, 2}, {TW("kernel32.dll"), kernel, 1}};
};

TEST(Enlace, FuncionAusenteTomaSuReservaYLasDemasSeEnlazan) {
  Cargador c;
  c.modulos[u"advapi32.dll"] = {{"OpenServiceA", P(Real1)}};
  Tabla t;
  BindModule(t.modulos[0], c);
  EXPECT_EQ(Llamar(t.a1), 10);
  EXPECT_EQ(Llamar(t.a2), -2);
  // The module counts as bound although one of its two functions fell back.
  EXPECT_EQ(t.modulos[0].bound.load(), 1);
  // Bound once: a second bind changes nothing.
  c.modulos[u"advapi32.dll"]["OpenServiceW"] = P(Real2);
  BindModule(t.modulos[0], c);
  EXPECT_EQ(Llamar(t.a2), -2);
}

// The loader has no modules, so Load returns null. Each slot must then get the fallback of its own
// entry, -1 and -2, and not one shared by the module.
TEST(Enlace, ModuloQueNoCargaTomaTodasLasReservas) {
  Cargador c;
  Tabla t;
  BindModule(t.modulos[0], c);
  EXPECT_EQ(Llamar(t.a1), -1);
  EXPECT_EQ(Llamar(t.a2), -2);
}

// The list holds names separated by blanks, matched whole and with case. The unknown otro.dll does
// not stop the others from being bound.
TEST(Enlace, ListaDeNombresExactos) {
  Cargador c;
  c.modulos[u"advapi32.dll"] = {{"OpenServiceA", P(Real1)}, {"OpenServiceW", P(Real2)}};
  c.modulos[u"kernel32.dll"] = {{"CloseHandle", P(Real2)}};
  {
    Tabla t;
    BindModulesByName(t.modulos, TW("KERNEL32.DLL"), c);
    EXPECT_EQ(t.modulos[1].bound.load(), 0);
    // The slot is compared and not called: no fallback is stored either when the name does not
    // match.
    EXPECT_EQ(t.k1, nullptr);
  }
  {
    Tabla t;
    BindModulesByName(t.modulos, TW("kernel32.dll advapi32.dll otro.dll"), c);
    EXPECT_EQ(t.modulos[0].bound.load(), 1);
    EXPECT_EQ(t.modulos[1].bound.load(), 1);
    EXPECT_EQ(Llamar(t.k1), 20);
    EXPECT_EQ(Llamar(t.a2), 20);
  }
}

TEST(Registros, CopiaProfunda) {
  VendorResult v;
  v.vendorId = 7;
  v.company = TW("Acme");
  FoundProduct p;
  p.productName = TW("Acme AV");
  // 7 * 256 + 3 is 1795: the vendor's number sits above the low byte, which holds the 3.
  p.code = 7 * 256 + 3;
  v.products.push_back(p);
  VendorResult copia = v;
  v.products.front().productName = TW("cambiado");
  v.company = TW("otro");
  EXPECT_EQ(prueba::U8(copia.company), "Acme");
  ASSERT_EQ(copia.products.size(), 1u);
  EXPECT_EQ(prueba::U8(copia.products.front().productName), "Acme AV");
  // A new product starts with all 24 state bits set. Writing one field must leave the others
  // alone, so the service field still reads 3, both of its bits set.
  EXPECT_EQ(FoundProduct().state, 0xFFFFFFu);
  FoundProduct f;
  f.SetField(kStateRealTimeOn, 1);
  EXPECT_EQ(f.Field(kStateRealTimeOn), 1u);
  EXPECT_EQ(f.Field(kStateServiceRuns), 3u);
}

class Detector : public CDetectBase {
 public:
  int Init() override { return 0; }
  // Adds one empty result so that Uninit has something to clear.
  int Detect() override {
    results.emplace_back();
    return 0;
  }
};

TEST(DetectorBase, VendedoresYResultados) {
  Detector d;
  // The pointers are made-up addresses that serve only to be compared. Nothing in this test may
  // dereference them.
  std::vector<VendorEntry*> tres = {reinterpret_cast<VendorEntry*>(8), reinterpret_cast<VendorEntry*>(16),
                                    reinterpret_cast<VendorEntry*>(24)};
  d.SetVendors(tres);
  d.SetVendors({tres[2]});
  EXPECT_EQ(d.vendors, std::vector<VendorEntry*>{tres[2]});
  // The argument is the member itself, so an implementation that cleared its list before copying
  // would lose the entry.
  d.SetVendors(d.vendors);
  EXPECT_EQ(d.vendors.size(), 1u);
  d.Detect();
  std::list<VendorResult>* r = nullptr;
  EXPECT_EQ(d.GetResults(r), 0);
  // The caller gets the detector's own list and not a copy, so what it points to is emptied by
  // Uninit.
  EXPECT_EQ(r, &d.results);
  EXPECT_EQ(d.Uninit(), 0);
  EXPECT_TRUE(d.results.empty());
}

}  // namespace
}  // namespace tessaly
