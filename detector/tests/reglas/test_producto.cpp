/*
 * Checks how a product described by a VERSION element is loaded and then tested against a
 * simulated machine. Loading filters the rules, folders and services and keeps the status sources;
 * the registry rules run next, and the folder they yield feeds the search for base folders.
 * Current and restart status each combine their own sources with an operator, using 1 for on, 2
 * for off and 3 when nothing was determined. Answers are kept until NewRun, so a change in the
 * machine shows up only after that call.
 */
#include <gtest/gtest.h>

#include "reglas/documento.h"
#include "reglas/producto.h"
#include "simulado/maquina.h"

namespace tessaly {
namespace {

using prueba::Documento;

constexpr uint32_t HKLM = kHkeyLocalMachine;
const wchar kAcme[] = TW("SOFTWARE\\Acme");

// Members are destroyed in reverse order, so the product goes before the document it was loaded
// from.
struct Cargado {
  std::unique_ptr<Documento> d;
  std::unique_ptr<CProduct> p;
  bool ok;
};

Cargado Cargar(const std::string& version, int ancho = 1) {
  Cargado c{std::make_unique<Documento>(version), std::make_unique<CProduct>(), false};
  EXPECT_TRUE(c.d->cargado()) << version;
  // Set before Load, because entries are filtered while loading: with width 1, FILES and SERVICE
  // elements marked SYS="32" are left out.
  c.p->platformWidth = ancho;
  c.ok = c.p->Load(c.d->doc(), c.d->raiz(), -1);
  return c;
}

// ---- operators -------------------------------------------------------------

TEST(Operadores, NombresExactos) {
  // Names must match whole and in lower case: "an" and "ands" are as unknown as "AND". Code 0
  // means no operator.
  struct {
    const wchar* texto;
    int32_t codigo;
  } casos[] = {{TW("or"), 1},  {TW("and"), 2}, {TW("xor"), 3}, {TW("nor"), 4},  {TW("nand"), 5},
               {TW("xnor"), 6}, {TW("AND"), 0}, {TW("an"), 0},  {TW("ands"), 0}, {TW(""), 0}};
  for (const auto& c : casos) EXPECT_EQ(OperatorCode(c.texto), c.codigo) << Narrow(c.texto);
}

// `r` is the status so far and `v` the next source, both 1 or 2. A code outside 1 to 6 returns `r`
// unchanged, which is how the first source wins when the operator is missing or misspelt.
TEST(Operadores, TablaDeCombinacion) {
  // {op, r, v, result}
  const int casos[][4] = {
      {1, 1, 2, 1}, {1, 2, 2, 2}, {2, 1, 1, 1}, {2, 1, 2, 2}, {3, 1, 2, 1}, {3, 2, 2, 2},
      {4, 1, 2, 2}, {4, 2, 2, 1}, {5, 1, 1, 2}, {5, 1, 2, 1}, {6, 2, 2, 1}, {6, 1, 2, 2},
      {0, 1, 2, 1}, {0, 2, 1, 2}, {9, 2, 1, 2},
  };
  for (const auto& c : casos) EXPECT_EQ(CombineStatus(c[0], c[1], c[2]), c[3]) << c[0] << c[1] << c[2];
}

// ---- STATUS logic against the machine ------------------------------------

struct CasoEstado {
  const char* nombre;
  const char* status;       // the STATUS element
  std::vector<const wchar*> valores;  // A, B, C as stored ("" : missing)
  // Expected CurrentStatus and RestartStatus, in that order.
  int actual, reinicio;
};
void PrintTo(const CasoEstado& c, std::ostream* os) { *os << c.nombre; }

class LogicaEstado : public ::testing::TestWithParam<CasoEstado> {};

// Sources read values A, B and C of SOFTWARE\Acme: "1" on, "0" off, "9" undetermined.
#define F(elem, v) "<" elem " TYPE=\"reg\" KEY=\"SOFTWARE\\Acme\" PROPERTY=\"" v "\" ON=\"1\" OFF=\"0\"/>"

TEST_P(LogicaEstado, Combina) {
  const CasoEstado& c = GetParam();
  MaquinaSimulada m;
  m.version = MaquinaSimulada::Windows10();
  const wchar* nombres[] = {TW("A"), TW("B"), TW("C")};
  // A case may list three values at most, one for each name. An empty text writes nothing, so the
  // source finds no value rather than an empty one.
  for (size_t i = 0; i < c.valores.size(); ++i)
    if (*c.valores[i]) m.PonerTexto(HKLM, kAcme, nombres[i], c.valores[i]);
  prueba::Instalada instalada(m);
  Cargado v = Cargar(std::string("<VERSION>") + c.status + "</VERSION>");
  ASSERT_TRUE(v.ok);
  EXPECT_EQ(v.p->CurrentStatus(), c.actual);
  // A CURRENT_RESTART source counts for both statuses. With A on and B off, the current status
  // sees just A and is 1, while the restart status joins A and B with "and" and is 2. As an
  // attribute, CURRENT_RESTART sets both operators and overrides CURRENT and RESTART, even when
  // written before them.
  EXPECT_EQ(v.p->RestartStatus(), c.reinicio);
}

// Sources are combined from left to right and undetermined ones are skipped: "9", "1" and a
// missing value under "and" leave the single 1. Three ons under xor give off, then on. With no
// determined source the status is 3, not 0.
const CasoEstado kEstados[] = {
    {"and_on_off", "<STATUS CURRENT=\"and\">" F("CURRENT", "A") F("CURRENT", "B") "</STATUS>", {TW("1"), TW("0")}, 2, 3},
    {"or_on_off", "<STATUS CURRENT=\"or\">" F("CURRENT", "A") F("CURRENT", "B") "</STATUS>", {TW("1"), TW("0")}, 1, 3},
    {"sin_operador_gana_el_primero", "<STATUS>" F("CURRENT", "A") F("CURRENT", "B") "</STATUS>", {TW("0"), TW("1")}, 2, 3},
    {"operador_en_mayusculas", "<STATUS CURRENT=\"AND\">" F("CURRENT", "A") F("CURRENT", "B") "</STATUS>", {TW("1"), TW("0")}, 1, 3},
    {"indeterminados_se_saltan", "<STATUS CURRENT=\"and\">" F("CURRENT", "A") F("CURRENT", "B") F("CURRENT", "C") "</STATUS>",
     {TW("9"), TW("1"), TW("")}, 1, 3},
    {"todos_indeterminados", "<STATUS CURRENT=\"or\">" F("CURRENT", "A") F("CURRENT", "B") "</STATUS>", {TW("9"), TW("")}, 3, 3},
    {"sin_fuentes", "<STATUS CURRENT=\"or\"/>", {}, 3, 3},
    {"nor_de_izquierda_a_derecha", "<STATUS CURRENT=\"nor\">" F("CURRENT", "A") F("CURRENT", "B") F("CURRENT", "C") "</STATUS>",
     {TW("0"), TW("0"), TW("0")}, 2, 3},  // nor(nor(off, off), off) = nor(on, off) = off
    {"xor_tres", "<STATUS CURRENT=\"xor\">" F("CURRENT", "A") F("CURRENT", "B") F("CURRENT", "C") "</STATUS>",
     {TW("1"), TW("1"), TW("1")}, 1, 3},
    {"current_restart_a_ambas", "<STATUS CURRENT_RESTART=\"and\">" F("CURRENT_RESTART", "A") F("RESTART", "B") "</STATUS>",
     {TW("1"), TW("0")}, 1, 2},
    {"restart_con_su_operador", "<STATUS CURRENT=\"and\" RESTART=\"or\">" F("CURRENT", "A") F("CURRENT", "B") F("RESTART", "A") F("RESTART", "B") "</STATUS>",
     {TW("1"), TW("0")}, 2, 1},
    {"current_restart_se_lee_al_final", "<STATUS CURRENT_RESTART=\"or\" CURRENT=\"and\" RESTART=\"and\">" F("CURRENT", "A") F("CURRENT", "B") F("RESTART", "A") F("RESTART", "B") "</STATUS>",
     {TW("1"), TW("0")}, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Casos, LogicaEstado, ::testing::ValuesIn(kEstados),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- loading ---------------------------------------------------------------

TEST(CargaProducto, AtributosYListas) {
  MaquinaSimulada m;
  m.version = MaquinaSimulada::Windows10();
  prueba::Instalada instalada(m);
  // The markup mixes entries that must be kept with ones that must be dropped: unknown elements, a
  // rule for another system (OS="W7" on a Windows 10 machine), entries marked SYS="32", and a list
  // under an unknown parent. The lower-case "reg" element still counts.
  Cargado v = Cargar(R"(<VERSION NAME="Acme 5" PRODUCT="Acme AV" ID="258" WSC_NAME="Acme Antivirus"
                          DESC="d" FORCE_SCAN="2" DISABLE_PROT_SERVICE=" 1x">
      <REGS>
        <REG TYPE="local" KEY="SOFTWARE\Acme"/>
        <OTRO/>
        <REG TYPE="local" KEY="SOFTWARE\Acme" OS="W7"/>
        <reg TYPE="base" KEY="SOFTWARE\Acme" PROPERTY="Dir"/>
      </REGS>
      <FILES PATH="%PROGRAM%\Acme"><FILE NAME="a.exe"/></FILES>
      <FILES PATH="%PROGRAM%\Acme" SYS="32"/>
      <SERVICES><SERVICE NAME="AcmeSvc"/><NADA/><SERVICE SYS="32" NAME="x"/><SERVICE/></SERVICES>
      <EXTRA><REG TYPE="local" KEY="ignored"/></EXTRA>
      <STATUS>
        <UPDATE TYPE="reg" KEY="k1"/><UPDATE TYPE="reg" KEY="k2"/>
        <INSTALL TYPE="reg"/><VEX_STATUS TYPE="reg"/><VEX_EVAL TYPE="reg"/><OTRO TYPE="reg"/>
      </STATUS>
    </VERSION>)");
  ASSERT_TRUE(v.ok);
  const CProduct& p = *v.p;
  EXPECT_EQ(p.name, wstr(TW("Acme 5")));
  EXPECT_EQ(p.product, wstr(TW("Acme AV")));
  EXPECT_EQ(p.wscName, wstr(TW("Acme Antivirus")));
  EXPECT_EQ(p.description, wstr(TW("d")));
  // The id is kept in 8 bits: 258 - 256 = 2.
  EXPECT_EQ(p.id, 2);
  // Just the value 1 turns this on; 2 does not, and neither does "yes" in the test further down.
  EXPECT_FALSE(p.forceScan);
  // " 1x" counts as 1: the leading blank and the trailing letter are ignored when the number is
  // read.
  EXPECT_TRUE(p.disableProtectedService);
  ASSERT_EQ(p.regs.size(), 2u);
  EXPECT_EQ(p.regs[1]->kind, RegRule::kBase);
  EXPECT_EQ(p.dirs.size(), 1u);
  ASSERT_EQ(p.services.size(), 2u);
  EXPECT_EQ(p.services[0]->name, wstr(TW("AcmeSvc")));
  // A SERVICE without NAME is kept with an empty name, so code that walks this list has to expect
  // one.
  EXPECT_TRUE(p.services[1]->name.empty());
  ASSERT_TRUE(p.update);
  EXPECT_EQ(p.update->key, wstr(TW("k2")));  // a second UPDATE replaces the first
  EXPECT_TRUE(p.install && p.vexStatus && p.vexEval);
  EXPECT_TRUE(p.current.empty());
}

TEST(CargaProducto, SinElementoFalla) {
  CProduct p;
  // A null element makes Load return false instead of being dereferenced.
  EXPECT_FALSE(p.Load(nullptr, nullptr, -1));
}

TEST(CargaProducto, ForceScanUno) {
  EXPECT_TRUE(Cargar(R"(<VERSION FORCE_SCAN="1"/>)").p->forceScan);
  EXPECT_FALSE(Cargar(R"(<VERSION FORCE_SCAN="yes"/>)").p->forceScan);
}

// ---- a product against the machine ------------------------------------------

class ProductoEnMaquina : public ::testing::Test {
 protected:
  // Gives %PROGRAM% its value. The machine is not installed here, so a test first adds its own
  // keys and files and then installs it.
  ProductoEnMaquina() {
    m.version = MaquinaSimulada::Windows10();
    m.PonerTexto(HKLM, TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"), TW("ProgramFilesDir"),
                 TW("C:\\Program Files"));
  }
  MaquinaSimulada m;
};

TEST_F(ProductoEnMaquina, ReglasCarpetasYEstado) {
  m.PonerClave(HKLM, TW("SYSTEM\\CurrentControlSet\\Services\\AcmeSvc"));
  m.PonerTexto(HKLM, kAcme, TW("Dir"), TW("D:\\Apps\\Acme"));
  m.PonerTexto(HKLM, kAcme, TW("Version"), TW("5.2.1"));
  m.PonerArchivo(TW("D:\\Apps\\Acme\\acme.exe"), "x", MaquinaSimulada::DesdeUnix(2000));
  m.PonerArchivo(TW("D:\\Apps\\Acme\\engine.dll"), "x", MaquinaSimulada::DesdeUnix(1500));
  m.PonerCarpeta(TW("D:\\Apps\\Acme"), MaquinaSimulada::DesdeUnix(1000));
  m.PonerServicio(TW("AcmeSvc"), kServiceRunning);
  m.PonerTexto(HKLM, kAcme, TW("Modules"), TW(""));
  // Mail is left out on purpose: Guard, Web and Mail then give 1, 2 and 0 in the VEX_STATUS checks
  // below.
  m.PonerDword(HKLM, TW("SOFTWARE\\Acme\\M"), TW("Guard"), 1);
  m.PonerDword(HKLM, TW("SOFTWARE\\Acme\\M"), TW("Web"), 0);
  prueba::Instalada instalada(m);

  Cargado v = Cargar(R"(<VERSION NAME="Acme 5" ID="1">
      <REGS>
        <REG TYPE="service" KEY="SYSTEM\CurrentControlSet\Services\AcmeSvc"/>
        <REG TYPE="base" KEY="SOFTWARE\Acme" PROPERTY="Nada"/>
        <REG TYPE="base" KEY="SOFTWARE\Acme" PROPERTY="Dir"/>
        <REG TYPE="check" KEY="SOFTWARE\Acme" PROPERTY="Version[0-1]" VALUE="5."/>
        <REG TYPE="check" KEY="SOFTWARE\Acme" PROPERTY="Version[0-1]" VALUE="4."/>
      </REGS>
      <FILES PATH="%PROGRAM%\Acme" BASE="yes">
        <FILE NAME="acme.exe" LASTTIME="yes"/>
        <FILE NAME="engine.dll"/>
        <FILE NAME="falta.dll"/>
      </FILES>
      <FILES PATH="%PROGRAM%\NoEsta"/>
      <SERVICES><SERVICE NAME="AcmeSvc"/></SERVICES>
      <STATUS CURRENT="and">
        <CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="CurrentState" ON="4" OFF="1"/>
        <CURRENT TYPE="reg" KEY="SOFTWARE\Acme\M" PROPERTY="Guard" ON="1" OFF="0"/>
        <VEX_STATUS TYPE="reg" KEY="SOFTWARE\Acme\M" PROPERTY="Guard|Web|Mail" ON="1" OFF="0"/>
      </STATUS>
    </VERSION>)");
  ASSERT_TRUE(v.ok);
  CProduct& p = *v.p;
  uint32_t unidades = 0;
  // The lambda captures nothing, so the counter has to reach it through progressContext.
  p.progress = [](void* ctx, int, uint32_t n) { *static_cast<uint32_t*>(ctx) += n; };
  p.progressContext = &unidades;

  // The first rule already matches, yet the other four are evaluated too. The five progress units
  // show it, and later steps depend on it, since the folder comes from the third rule.
  EXPECT_TRUE(p.AnyRegMatched());
  EXPECT_EQ(unidades, 5u);
  std::vector<bool> reglas;
  for (auto& r : p.regs) reglas.push_back(r->matched);
  // The second rule fails because the value "Nada" does not exist. Version[0-1] takes the
  // characters 0 to 1 of "5.2.1", that is "5.", which equals the fourth rule's VALUE but not the
  // fifth's.
  EXPECT_EQ(reglas, (std::vector<bool>{true, false, true, true, false}));

  // Needs AnyRegMatched to have run: the folder found by the matching base rule, D:\Apps\Acme,
  // takes the place of the template path %PROGRAM%\Acme.
  EXPECT_TRUE(p.AnyBaseFolderMatched());
  EXPECT_EQ(p.dirs[0]->name, wstr(TW("D:\\Apps\\Acme\\")));
  EXPECT_FALSE(p.dirs[1]->found);
  uint32_t fc = 0, ff = 0, dc = 0, df = 0;
  int64_t actualizado = 0, instalado = 0;
  // Tally adds to its arguments, so the counters start at zero and gather both folders.
  for (auto& d : p.dirs) d->Tally(fc, ff, dc, df, actualizado, instalado);
  // Two folders and three files are counted; the base folder, acme.exe and engine.dll are the
  // three found.
  EXPECT_EQ(fc + dc, 5u);
  EXPECT_EQ(ff + df, 3u);
  // The update time is that of acme.exe, the file marked LASTTIME; engine.dll, at 1500, has no
  // say. The install time equals the folder's own, 1000.
  EXPECT_EQ(actualizado, 2000);
  EXPECT_EQ(instalado, 1000);

  EXPECT_EQ(p.CurrentStatus(), 1);
  EXPECT_EQ(p.RestartStatus(), 3);
  EXPECT_EQ(p.VexStatusValue(0), 1);
  EXPECT_EQ(p.VexStatusValue(1), 2);
  EXPECT_EQ(p.VexStatusValue(2), 0);
  EXPECT_EQ(p.VexStatusValue(3), 3);  // past the source's results

  // A second run reads the system again once it starts.
  m.PonerServicio(TW("AcmeSvc"), kServiceStopped);
  EXPECT_EQ(p.CurrentStatus(), 1);
  p.NewRun();
  EXPECT_EQ(p.CurrentStatus(), 2);
  // Guard was not changed, so the new run reads the same value again; the stopped service affects
  // the current status alone.
  EXPECT_EQ(p.VexStatusValue(0), 1);
}

// A base rule can match and still yield no folder. The empty text must not replace the template
// path, which is then tried as written and keeps its form without a trailing backslash.
TEST_F(ProductoEnMaquina, SinReglaBasePruebaLaRutaDelTemplate) {
  m.PonerCarpeta(TW("C:\\Program Files\\Acme"));
  m.PonerTexto(HKLM, kAcme, TW("Dir"), TW(""));
  prueba::Instalada instalada(m);
  Cargado v = Cargar(R"(<VERSION>
      <REGS><REG TYPE="base" KEY="SOFTWARE\Acme" PROPERTY="Dir"/></REGS>
      <FILES PATH="%PROGRAM%\Acme" BASE="yes"/>
    </VERSION>)");
  ASSERT_TRUE(v.ok);
  EXPECT_TRUE(v.p->AnyRegMatched());  // matched, but with an empty folder
  EXPECT_TRUE(v.p->AnyBaseFolderMatched());
  EXPECT_EQ(v.p->dirs[0]->name, wstr(TW("C:\\Program Files\\Acme")));
}

// Without rules or folders nothing counts as matched, and both status queries answer 3 rather than
// off.
TEST_F(ProductoEnMaquina, SinReglasNadaCoincide) {
  prueba::Instalada instalada(m);
  Cargado v = Cargar("<VERSION/>");
  ASSERT_TRUE(v.ok);
  EXPECT_FALSE(v.p->AnyRegMatched());
  EXPECT_FALSE(v.p->AnyBaseFolderMatched());
  EXPECT_EQ(v.p->CurrentStatus(), 3);
  EXPECT_EQ(v.p->VexStatusValue(0), 3);
}

}  // namespace
}  // namespace tessaly
