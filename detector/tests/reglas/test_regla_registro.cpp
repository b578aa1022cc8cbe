/*
 * Checks RegRule, the rule built from a REG element, against a simulated registry. The table loads
 * one rule per row, runs Check and compares the match, the value read and the handles left open.
 * The later tests load several rules in order, because Load replaces a %NAME% in a key with the
 * value of an embedded rule loaded earlier. Embedded rules read the registry while loading, so the
 * machine has to be filled and in place before Load, not just before Check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "reglas/documento.h"
#include "reglas/regla_registro.h"
#include "simulado/maquina.h"

namespace tessaly {
namespace {

using prueba::Documento;

constexpr uint32_t HKLM = kHkeyLocalMachine;
constexpr uint32_t HKCU = kHkeyCurrentUser;

struct Caso {
  const char* nombre;
  const char* reg;  // one REG element
  int ancho;        // platform width
  std::function<void(MaquinaSimulada&)> preparar;
  // 0 means the rule is kept, 1 that Load turned the element away; the test then stops, since
  // there is no rule to check.
  int carga;        // RegRule::Load result
  bool coincide;
  const wchar* valor;  // expected value text (null: not checked)
};
// Lets gtest name the failing row instead of printing the bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// For rows that need an empty registry, or whose rule is decided without reading it.
void Nada(MaquinaSimulada&) {}

class ReglaRegistro : public ::testing::TestWithParam<Caso> {};

TEST_P(ReglaRegistro, CargaYPrueba) {
  const Caso& c = GetParam();
  MaquinaSimulada m;
  m.version = MaquinaSimulada::Windows10();
  c.preparar(m);
  prueba::Instalada instalada(m);
  // The element is wrapped in REGS because Hijos() hands out the children of the root element.
  Documento d(std::string("<REGS>") + c.reg + "</REGS>");
  ASSERT_TRUE(d.cargado()) << c.reg;
  std::vector<std::unique_ptr<RegRule>> previas;
  RegRule regla;
  // previas is empty, so no placeholder could be replaced here. The final -1 is the key version,
  // which makes Load use KEY alone; a rule with nothing but KEY_VER_2 is therefore turned away.
  ASSERT_EQ(regla.Load(d.doc(), d.Hijos().at(0), previas, c.ancho, -1), c.carga);
  if (c.carga != 0) return;
  EXPECT_TRUE(regla.defined);
  // What counts as a match depends on TYPE. local, app and service need the key to exist; base and
  // version need something to read; check compares the text with VALUE, where a missing VALUE
  // counts as empty but a missing registry value does not match even VALUE="". An uninstall rule
  // named guid with a non-empty VALUE matches without the registry. An unknown or missing TYPE
  // loads but does not match.
  EXPECT_EQ(regla.Check(), c.coincide);
  EXPECT_EQ(regla.matched, c.coincide);
  if (c.valor) {
    // For a check rule this is the text after its selector was applied. Positions count from 0 and
    // both ends are included: [0-2] on "3.1.4" gives "3.1", and [2] on "abcd" gives "c". "[1-2"
    // without its bracket still gives "bc", and the reversed [3-1] gives an empty text.
    EXPECT_EQ(regla.value, wstr(c.valor));
  }
  EXPECT_EQ(m.HandlesAbiertos(), 0u);
}

// In the filter rows, a SYS that contradicts a known width is turned away, while width -1 accepts
// both. In the root rows, app honours HKEY_CURRENT_USER and also falls back to it when no root is
// written, whereas service looks in HKEY_LOCAL_MACHINE whatever root the key names. Root names are
// case-sensitive: a lower-case one stays part of the path, so that key is not found. Attribute
// names, in contrast, may be written in lower case.
const Caso kCasos[] = {
    // OS and SYS filters.
    {"os_w7_nunca", R"(<REG TYPE="local" OS="W7" KEY="SOFTWARE\A"/>)", 1, Nada, 1, false, nullptr},
    {"os_xp_siempre", R"(<REG TYPE="local" OS="XP" KEY="SOFTWARE\A"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKLM, TW("SOFTWARE\\A")); }, 0, true, nullptr},
    {"sys32_en_64", R"(<REG TYPE="local" SYS="32" KEY="SOFTWARE\A"/>)", 1, Nada, 1, false, nullptr},
    {"sys32_en_32", R"(<REG TYPE="local" SYS="32" KEY="SOFTWARE\A"/>)", 0, Nada, 0, false, nullptr},
    {"sys64_en_32", R"(<REG TYPE="local" SYS="64" KEY="SOFTWARE\A"/>)", 0, Nada, 1, false, nullptr},
    {"sys64_en_64", R"(<REG TYPE="local" SYS="64" KEY="SOFTWARE\A"/>)", 1, Nada, 0, false, nullptr},
    {"sys32_ancho_desconocido", R"(<REG TYPE="local" SYS="32" KEY="SOFTWARE\A"/>)", -1, Nada, 0, false, nullptr},
    {"sys64_ancho_desconocido", R"(<REG TYPE="local" SYS="64" KEY="SOFTWARE\A"/>)", -1, Nada, 0, false, nullptr},
    {"sin_key", R"(<REG TYPE="local"/>)", 1, Nada, 1, false, nullptr},
    {"solo_key_ver_2", R"(<REG TYPE="local" KEY_VER_2="SOFTWARE\A"/>)", 1, Nada, 1, false, nullptr},
    // Roots and key kinds.
    {"app_bajo_hkcu", R"(<REG TYPE="app" KEY="HKEY_CURRENT_USER\Software\Vendor"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKCU, TW("Software\\Vendor")); }, 0, true, nullptr},
    {"app_sin_raiz_es_hkcu", R"(<REG TYPE="app" KEY="Software\Vendor"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKCU, TW("Software\\Vendor")); }, 0, true, nullptr},
    {"service_siempre_hklm", R"(<REG TYPE="service" KEY="HKEY_CURRENT_USER\Software\Vendor"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKCU, TW("Software\\Vendor")); }, 0, false, nullptr},
    {"service_encuentra_en_hklm", R"(<REG TYPE="service" KEY="HKEY_CURRENT_USER\Software\Vendor"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKLM, TW("Software\\Vendor")); }, 0, true, nullptr},
    {"raiz_en_minusculas_no_es_raiz", R"(<REG TYPE="local" KEY="hkey_local_machine\SOFTWARE\A"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKLM, TW("SOFTWARE\\A")); }, 0, false, nullptr},
    {"local_solo_vista_32", R"(<REG TYPE="local" KEY="SOFTWARE\A"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKLM, TW("SOFTWARE\\A"), Vista::v32); }, 0, true, nullptr},
    {"local_falta", R"(<REG TYPE="local" KEY="SOFTWARE\A"/>)", 1, Nada, 0, false, nullptr},
    // Values.
    {"base_lee_carpeta", R"(<REG TYPE="base" KEY="SOFTWARE\A" PROPERTY="Dir"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("Dir"), TW("D:\\Apps\\A")); },
     0, true, TW("D:\\Apps\\A")},
    {"base_sin_property_lee_el_predeterminado", R"(<REG TYPE="base" KEY="SOFTWARE\A"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW(""), TW("C:\\A")); }, 0, true,
     TW("C:\\A")},
    {"base_valor_en_vista_32", R"(<REG TYPE="base" KEY="SOFTWARE\A" PROPERTY="Dir"/>)", 1,
     [](MaquinaSimulada& m) {
       // The value exists in the 32-bit view alone, so the match shows that reading does not stop
       // at the 64-bit view.
       m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("Dir"), TW("C:\\x86"), Vista::v32);
     },
     0, true, TW("C:\\x86")},
    {"version_nextkey", R"(<REG TYPE="version" KEY="SOFTWARE\A" NEXTKEY="no"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKLM, TW("SOFTWARE\\A\\7.1")); }, 0, true, TW("7.1")},
    {"version_sin_subclaves", R"(<REG TYPE="version" KEY="SOFTWARE\A" NEXTKEY="1"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKLM, TW("SOFTWARE\\A")); }, 0, false, nullptr},
    {"version_property_gana_a_nextkey", R"(<REG TYPE="version" KEY="SOFTWARE\A" PROPERTY="V" NEXTKEY="1"/>)", 1,
     [](MaquinaSimulada& m) {
       // A subkey and the value V are both there, so either could supply the version; the expected
       // 2.0 shows that PROPERTY comes before NEXTKEY.
       m.PonerClave(HKLM, TW("SOFTWARE\\A\\sub"));
       m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("V"), TW("2.0"));
     },
     0, true, TW("2.0")},
    // Check rules and their selectors.
    {"check_rango_coincide", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="Version[0-2]" VALUE="3.1"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("Version"), TW("3.1.4")); }, 0,
     true, TW("3.1")},
    {"check_rango_distinto", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="Version[0-2]" VALUE="3.1"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("Version"), TW("3.2")); }, 0,
     false, TW("3.2")},
    {"check_rango_texto_corto", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="Version[0-2]" VALUE="3.1"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("Version"), TW("3.")); }, 0,
     false, TW("3.")},
    {"check_indice_de_texto_vacio", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="Version[0]"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("Version"), TW("")); }, 0, true,
     TW("")},
    {"check_indice_vacio_contra_valor", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="Version[0]" VALUE="1"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("Version"), TW("")); }, 0, false,
     nullptr},
    {"check_indice_unico", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="V[2]" VALUE="c"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("V"), TW("abcd")); }, 0, true,
     TW("c")},
    {"check_selector_sin_cierre", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="V[1-2" VALUE="bc"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("V"), TW("abcd")); }, 0, true,
     TW("bc")},
    {"check_rango_invertido_selecciona_nada", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="V[3-1]"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("V"), TW("abcd")); }, 0, true,
     TW("")},
    {"check_dword_en_decimal", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="N" VALUE="4294967295"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerDword(HKLM, TW("SOFTWARE\\A"), TW("N"), 0xFFFFFFFFu); }, 0, true,
     nullptr},
    {"check_valor_ausente", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="N" VALUE=""/>)", 1, Nada, 0,
     false, nullptr},
    {"check_mayusculas_cuentan", R"(<REG TYPE="check" KEY="SOFTWARE\A" PROPERTY="N" VALUE="yes"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("N"), TW("YES")); }, 0, false,
     nullptr},
    // Uninstall rules.
    {"uninstall_guid_sin_registro", R"(<REG TYPE="uninstall" KEY="SOFTWARE\U" NAME="guid" VALUE="{1}"/>)", 1,
     Nada, 0, true, TW("{1}")},
    {"uninstall_guid_vacio_lee", R"(<REG TYPE="uninstall" KEY="SOFTWARE\U" NAME="GUID" VALUE=""/>)", 1,
     Nada, 0, false, nullptr},
    {"uninstall_lee_property", R"(<REG TYPE="uninstall" KEY="SOFTWARE\U" PROPERTY="DisplayName"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\U"), TW("DisplayName"), TW("X")); }, 0,
     true, TW("X")},
    // A TYPE the database does not define is a rule that never matches.
    {"tipo_desconocido", R"(<REG TYPE="update" KEY="SOFTWARE\A"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKLM, TW("SOFTWARE\\A")); }, 0, false, nullptr},
    {"sin_tipo", R"(<REG KEY="SOFTWARE\A"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerClave(HKLM, TW("SOFTWARE\\A")); }, 0, false, nullptr},
    {"nombres_de_atributo_sin_mayusculas", R"(<REG type="base" key="SOFTWARE\A" property="Dir"/>)", 1,
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\A"), TW("Dir"), TW("x")); }, 0, true,
     TW("x")},
};

// Row names end up in the test names, so they have to be unique and limited to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casos, ReglaRegistro, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Rules of one product loaded in order, as the product loads them.
std::vector<std::unique_ptr<RegRule>> CargarTodas(Documento& d) {
  std::vector<std::unique_ptr<RegRule>> reglas;
  for (_XML_NODE* e : d.Hijos()) {
    auto r = std::make_unique<RegRule>();
    // A rule joins the list as soon as it is loaded, so later elements can refer to it and earlier
    // ones cannot. An element that Load turns away is skipped, which would shift the indexes of
    // those after it.
    if (r->Load(d.doc(), e, reglas, 1, -1) == 0) reglas.push_back(std::move(r));
  }
  return reglas;
}

// Covers which earlier rule a placeholder picks. X is defined twice, first as {ABC} and then by a
// failed read; the first definition is the one used.
TEST(ReglaRegistroVariables, SustituyeLaPrimeraDefinidaAntes) {
  MaquinaSimulada m;
  m.version = MaquinaSimulada::Windows10();
  m.PonerTexto(HKLM, TW("SOFTWARE\\V"), TW("Id"), TW("{ABC}"));
  m.PonerClave(HKLM, TW("SOFTWARE\\K\\7.0"));
  prueba::Instalada instalada(m);
  Documento d(R"(<REGS>
      <REG TYPE="local" KEY="Uninstall\%Y%"/>
      <REG TYPE="embedded" KEY="SOFTWARE\V" PROPERTY="Id" NAME="X"/>
      <REG TYPE="embedded" KEY="SOFTWARE\V" PROPERTY="Otro" NAME="X"/>
      <REG TYPE="embedded" KEY="SOFTWARE\K" NEXTKEY="" NAME="Y"/>
      <REG TYPE="local" KEY="HKEY_LOCAL_MACHINE\Uninstall\%X%\%Y%"/>
      <REG TYPE="local" KEY="Uninstall\%NADIE%"/>
      <REG TYPE="local" KEY="Uninstall\%Y%"/>
      <REG TYPE="local" KEY="Uninstall\%X"/>
    </REGS>)");
  ASSERT_TRUE(d.cargado());
  auto reglas = CargarTodas(d);
  // All eight elements load, so the indexes below are the positions in the XML.
  ASSERT_EQ(reglas.size(), 8u);
  EXPECT_EQ(reglas[0]->key, wstr(TW("Uninstall\\%Y%")));  // Y is defined later
  EXPECT_EQ(reglas[1]->value, wstr(TW("{ABC}")));         // read at load time
  EXPECT_EQ(reglas[2]->value, wstr());                    // a failed read is empty
  EXPECT_EQ(reglas[3]->value, wstr(TW("7.0")));
  // NEXTKEY="" is enough to set the flag: its presence counts, not its text. The NEXTKEY="no" row
  // in the table relies on the same rule.
  EXPECT_TRUE(reglas[3]->nextKey);
  // %X% becomes {ABC}, and %Y% stays although Y is defined by then, as one replacement is made per
  // key.
  EXPECT_EQ(reglas[4]->key, wstr(TW("Uninstall\\{ABC}\\%Y%")));  // only the first pair
  // The root prefix is taken off the key and kept separately in root.
  EXPECT_EQ(reglas[4]->root, HKLM);
  // A name that no earlier rule defines stays in the key as it was written.
  EXPECT_EQ(reglas[5]->key, wstr(TW("Uninstall\\%NADIE%")));
  EXPECT_EQ(reglas[6]->key, wstr(TW("Uninstall\\7.0")));
  // Without a closing percent sign there is no placeholder, even though X is defined.
  EXPECT_EQ(reglas[7]->key, wstr(TW("Uninstall\\%X")));

  // An embedded rule with NEXTKEY reads the first subkey again when tested.
  m.PonerClave(HKLM, TW("SOFTWARE\\K\\7.0"));
  EXPECT_TRUE(reglas[3]->Check());
  EXPECT_EQ(reglas[3]->value, wstr(TW("7.0")));
}

// An embedded rule with an empty value still defines its name, unlike %NADIE% above: the
// placeholder is replaced by nothing.
TEST(ReglaRegistroVariables, UnEmbebidoVacioSustituyeNada) {
  MaquinaSimulada m;
  m.version = MaquinaSimulada::Windows10();
  m.PonerTexto(HKLM, TW("SOFTWARE\\V"), TW("Id"), TW(""));
  prueba::Instalada instalada(m);
  Documento d(R"(<REGS>
      <REG TYPE="embedded" KEY="SOFTWARE\V" PROPERTY="Id" NAME="X"/>
      <REG TYPE="local" KEY="A\%X%\B"/>
    </REGS>)");
  auto reglas = CargarTodas(d);
  ASSERT_EQ(reglas.size(), 2u);
  // The backslashes on both sides of %X% remain, so the key has two in a row between A and B.
  EXPECT_EQ(reglas[1]->key, wstr(TW("A\\\\B")));
}

// Load looks for KEY_VER_n from the given version downwards and ends at plain KEY. For the first
// element, version 2 finds no KEY_VER_2 and takes K1, while version 5 passes over 5 and 4 and
// takes K3. Versions 0 and -1 go straight to KEY, and -2 is turned away even though KEY exists.
// The second element has no KEY, so it loads for version 2 but not for 1 or -1. No machine is
// installed, since these rules are loaded but not checked.
TEST(ReglaRegistroVersionDeClave, ProbarDeLaMayorALaClave) {
  Documento d(R"(<REGS>
      <REG TYPE="local" KEY="K0" KEY_VER_1="K1" KEY_VER_3="K3"/>
      <REG TYPE="local" KEY_VER_2="K2"/>
    </REGS>)");
  auto hijos = d.Hijos();
  std::vector<std::unique_ptr<RegRule>> previas;
  struct {
    int version;
    // Index into hijos: 0 for the element with KEY, 1 for the one with KEY_VER_2 alone.
    size_t elemento;
    int carga;
    // Null where Load is expected to turn the element away and there is no key to compare.
    const wchar* clave;
  } casos[] = {
      {-1, 0, 0, TW("K0")}, {0, 0, 0, TW("K0")}, {2, 0, 0, TW("K1")}, {5, 0, 0, TW("K3")},
      {-2, 0, 1, nullptr},  {-1, 1, 1, nullptr}, {1, 1, 1, nullptr},  {2, 1, 0, TW("K2")},
  };
  for (const auto& c : casos) {
    // A new rule for each row, so a key left by one load cannot pass for the result of the next.
    RegRule r;
    ASSERT_EQ(r.Load(d.doc(), hijos[c.elemento], previas, 1, c.version), c.carga) << c.version;
    if (c.clave) {
      EXPECT_EQ(r.key, wstr(c.clave)) << c.version;
    }
  }
}

}  // namespace
}  // namespace tessaly
