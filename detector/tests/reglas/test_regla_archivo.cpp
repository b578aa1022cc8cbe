/*
 * Checks Dir, the rule built from a FILES element, against a simulated Windows machine whose
 * registry, folders and files each test sets up. A test prepares a MaquinaSimulada, puts it in
 * place with prueba::Instalada, parses XML through Cargar, runs CheckDir and then reads what the
 * check left behind: name, found, children and the totals from Tally. CheckDir rewrites the rule
 * it runs on, so a test that wants a second independent answer loads the XML again, while a
 * repeated check on the same rule tests the rewritten state. The table covers path templates; the
 * later tests cover base folders, nesting, wildcards, cached roots, the dump and the load filters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "reglas/documento.h"
#include "reglas/regla_archivo.h"
#include "simulado/maquina.h"

namespace tessaly {
namespace {

using prueba::Documento;

constexpr uint32_t HKLM = kHkeyLocalMachine;
const wchar kCv[] = TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");

// File times are written as Unix seconds, the unit Tally also reports: a file put at T(5000) comes
// back as 5000.
FileTime T(int64_t unix) { return MaquinaSimulada::DesdeUnix(unix); }

// A 64-bit Windows 10 with its standard folders in the registry.
MaquinaSimulada Maquina() {
  MaquinaSimulada m;
  m.version = MaquinaSimulada::Windows10();
  // The two registry views hold different program folders, so the resolved path shows which root a
  // rule ended up under.
  m.PonerTexto(HKLM, kCv, TW("ProgramFilesDir"), TW("C:\\Program Files"), Vista::v64);
  m.PonerTexto(HKLM, kCv, TW("ProgramFilesDir"), TW("C:\\Program Files (x86)"), Vista::v32);
  m.PonerTexto(HKLM, kCv, TW("CommonFilesDir"), TW("C:\\Program Files\\Common Files"), Vista::v64);
  m.PonerTexto(HKLM, TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
               TW("Common AppData"), TW("C:\\ProgramData"), Vista::v64);
  // This value ends in a backslash, and the system32 case writes %SYSTEM32%drivers without a
  // separator; joined they give C:\Windows\System32\drivers.
  m.PonerTexto(HKLM, TW("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer"),
               TW("InstallerLocation"), TW("C:\\Windows\\System32\\"), Vista::v32);
  return m;
}

// Keeps the document together with the rule loaded from it, so the XML lives as long as the rule
// does. Members are destroyed in reverse order, so dir goes before d; keep them declared this way
// round.
struct Carga {
  std::unique_ptr<Documento> d;
  std::unique_ptr<Dir> dir;
  int resultado;
};

// ancho is the platform width given to the SYS filter: 1 for 64-bit, 0 for 32-bit, -1 for unknown.
// The parse check is an EXPECT because gtest's ASSERT macros need a function that returns void;
// callers that depend on a loaded rule test resultado themselves.
Carga Cargar(const std::string& xml, int ancho = 1) {
  Carga c{std::make_unique<Documento>(xml), std::make_unique<Dir>(), 0};
  EXPECT_TRUE(c.d->cargado()) << xml;
  c.resultado = c.dir->LoadDir(c.d->doc(), c.d->raiz(), ancho);
  return c;
}

// The zero start matters for instalado, which ends as the oldest time found: Tally has to take 0
// as "no time yet", or the minimum would never leave 0.
struct Cuenta {
  uint32_t archivos = 0, archivosHallados = 0, carpetas = 0, carpetasHalladas = 0;
  int64_t actualizado = 0, instalado = 0;
};
Cuenta Contar(Dir& d) {
  Cuenta c;
  // Passed by position: files, files found, folders, folders found, newest time, oldest time.
  // Neighbours share a type, so a swapped pair would still compile.
  d.Tally(c.archivos, c.archivosHallados, c.carpetas, c.carpetasHalladas, c.actualizado, c.instalado);
  return c;
}

// ---- templates ---------------------------------------------------------------

struct CasoPlantilla {
  const char* nombre;
  const char* files;  // a FILES element
  // Runs on top of Maquina() and may replace the machine altogether, as program_sin_raices does.
  std::function<void(MaquinaSimulada&)> preparar;
  bool hallada;
  const wchar* ruta;  // the rule's name after the check
};
// gtest finds this through argument-dependent lookup and shows the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const CasoPlantilla& c, std::ostream* os) { *os << c.nombre; }

void Nada(MaquinaSimulada&) {}

class Plantillas : public ::testing::TestWithParam<CasoPlantilla> {};

TEST_P(Plantillas, ResuelveYPrueba) {
  const CasoPlantilla& c = GetParam();
  MaquinaSimulada m = Maquina();
  // The case changes the machine before it is put in place, so the rule sees the finished state
  // from its first lookup.
  c.preparar(m);
  prueba::Instalada instalada(m);
  Carga carga = Cargar(c.files);
  ASSERT_EQ(carga.resultado, 0);
  // Both folder arguments are empty, so the path has to come from the rule's own PATH, KEY and
  // PROPERTY.
  EXPECT_EQ(carga.dir->CheckDir(wview(), wview(), nullptr), c.hallada);
  EXPECT_EQ(carga.dir->found, c.hallada);
  EXPECT_EQ(carga.dir->name, wstr(c.ruta));
  // Catches a lookup that returns early, for instance on a missing value, and leaves a registry or
  // file handle open.
  EXPECT_EQ(m.HandlesAbiertos(), 0u);
}

// In each row that expects no match, the expected name is the PATH exactly as written, so a failed
// check must not leave a half-resolved path behind. Template names are case-sensitive and need
// both percent signs: %program% and %PROGRAM\Acme stay plain text. A registry value is not
// expanded again, so a %REG% that reads "%REG%" is not found and does not loop. A trailing \* is
// dropped once the folder is found, while a trailing backslash on an absolute path is kept.
const CasoPlantilla kPlantillas[] = {
    {"program_64", R"(<FILES PATH="%PROGRAM%\Acme"/>)",
     [](MaquinaSimulada& m) {
       // Both folders exist, so the expected path proves that the 64-bit root is tried before the
       // 32-bit one.
       m.PonerCarpeta(TW("C:\\Program Files\\Acme"));
       m.PonerCarpeta(TW("C:\\Program Files (x86)\\Acme"));
     },
     true, TW("C:\\Program Files\\Acme")},
    {"program_solo_32", R"(<FILES PATH="%PROGRAM%\Acme"/>)",
     [](MaquinaSimulada& m) { m.PonerCarpeta(TW("C:\\Program Files (x86)\\Acme")); }, true,
     TW("C:\\Program Files (x86)\\Acme")},
    // Under neither root the rule is not found, and the remainder is not
    // probed at the drive's root; the template stays for a later run.
    {"program_en_ninguna", R"(<FILES PATH="%PROGRAM%\Acme"/>)",
     [](MaquinaSimulada& m) { m.PonerCarpeta(TW("C:\\Acme")); }, false, TW("%PROGRAM%\\Acme")},
    {"program_antes_de_vista_es_32", R"(<FILES PATH="%PROGRAM%\Acme"/>)",
     [](MaquinaSimulada& m) {
       m.version = MaquinaSimulada::Version(2, 5, 1, 3, 1);  // XP SP3
       m.PonerCarpeta(TW("C:\\Program Files (x86)\\Acme"));
     },
     true, TW("C:\\Program Files (x86)\\Acme")},
    {"program_sin_raices", R"(<FILES PATH="%PROGRAM%\Acme"/>)",
     [](MaquinaSimulada& m) {
       // Replaces the machine with one that has no root folders in its registry. The assignment
       // wipes the version as well, which is why it is set again. C:\Acme exists to catch a check
       // that joins an empty root to \Acme and probes the result.
       m = MaquinaSimulada();
       m.version = MaquinaSimulada::Windows10();
       m.PonerCarpeta(TW("C:\\Acme"));
     },
     false, TW("%PROGRAM%\\Acme")},
    {"program_con_comodin", R"(<FILES PATH="%PROGRAM%\S1\*"/>)",
     [](MaquinaSimulada& m) { m.PonerCarpeta(TW("C:\\Program Files (x86)\\S1")); }, true,
     TW("C:\\Program Files (x86)\\S1")},
    {"common", R"(<FILES PATH="%COMMON%\Acme"/>)",
     [](MaquinaSimulada& m) { m.PonerCarpeta(TW("C:\\Program Files\\Common Files\\Acme")); }, true,
     TW("C:\\Program Files\\Common Files\\Acme")},
    {"appdata", R"(<FILES PATH="%APPDATA%\Acme\Bases"/>)",
     [](MaquinaSimulada& m) { m.PonerCarpeta(TW("C:\\ProgramData\\Acme\\Bases")); }, true,
     TW("C:\\ProgramData\\Acme\\Bases")},
    {"system32", R"(<FILES PATH="%SYSTEM32%drivers"/>)",
     [](MaquinaSimulada& m) { m.PonerCarpeta(TW("C:\\Windows\\System32\\drivers")); }, true,
     TW("C:\\Windows\\System32\\drivers")},
    {"raiz_sin_valor", R"(<FILES PATH="%APPDATA%\Acme"/>)",
     [](MaquinaSimulada& m) {
       // The same trap as in program_sin_raices, for a template with a single root: without a
       // value for %APPDATA%, C:\Acme must not count as a match.
       m = MaquinaSimulada();
       m.version = MaquinaSimulada::Windows10();
       m.PonerCarpeta(TW("C:\\Acme"));
     },
     false, TW("%APPDATA%\\Acme")},
    {"reg", R"(<FILES PATH="%REG%\bin" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Acme" PROPERTY="Dir"/>)",
     [](MaquinaSimulada& m) {
       // The PROPERTY value stands in for %REG%: E:\Acme followed by \bin gives E:\Acme\bin.
       m.PonerTexto(HKLM, TW("SOFTWARE\\Acme"), TW("Dir"), TW("E:\\Acme"));
       m.PonerCarpeta(TW("E:\\Acme\\bin"));
     },
     true, TW("E:\\Acme\\bin")},
    {"reg_sin_valor", R"(<FILES PATH="%REG%\bin" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Acme" PROPERTY="Dir"/>)",
     Nada, false, TW("%REG%\\bin")},
    {"reg_que_nombra_reg", R"(<FILES PATH="%REG%" KEY="SOFTWARE\Acme" PROPERTY="Dir"/>)",
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, TW("SOFTWARE\\Acme"), TW("Dir"), TW("%REG%")); },
     false, TW("%REG%")},
    {"plantilla_desconocida", R"(<FILES PATH="%WINDIR%\Acme"/>)", Nada, false, TW("%WINDIR%\\Acme")},
    {"plantilla_en_minusculas", R"(<FILES PATH="%program%\Acme"/>)",
     [](MaquinaSimulada& m) { m.PonerCarpeta(TW("C:\\Program Files\\Acme")); }, false,
     TW("%program%\\Acme")},
    {"porcentaje_sin_cierre", R"(<FILES PATH="%PROGRAM\Acme"/>)",
     [](MaquinaSimulada& m) { m.PonerCarpeta(TW("C:\\Program Files\\Acme")); }, false,
     TW("%PROGRAM\\Acme")},
    {"ruta_absoluta", R"(<FILES PATH="D:\Tools\Acme\"/>)",
     [](MaquinaSimulada& m) { m.PonerCarpeta(TW("D:\\Tools\\Acme")); }, true, TW("D:\\Tools\\Acme\\")},
    {"sin_path", R"(<FILES/>)", Nada, false, TW("")},
};

// The row name becomes the last part of the test name, so it has to be unique in the table and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, Plantillas, ::testing::ValuesIn(kPlantillas),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- base folder, nesting, tallies ---------------------------------------

class ReglaCarpeta : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so what one test does to m does not reach the
  // next.
  MaquinaSimulada m = Maquina();
};

// Both candidate folders exist, so the name tells which one was taken. A BASE rule uses the folder
// in the second argument when there is one, keeping its trailing backslash, and otherwise resolves
// its own PATH.
TEST_F(ReglaCarpeta, BaseTomaLaCarpetaDelRegistro) {
  m.PonerCarpeta(TW("D:\\Apps\\Vendor"));
  m.PonerCarpeta(TW("C:\\Program Files\\Vendor"));
  prueba::Instalada instalada(m);
  const std::string xml = R"(<FILES PATH="%PROGRAM%\Vendor" BASE="yes"/>)";

  Carga con = Cargar(xml);
  EXPECT_TRUE(con.dir->CheckDir(wview(), TW("D:\\Apps\\Vendor\\"), nullptr));
  EXPECT_EQ(con.dir->name, wstr(TW("D:\\Apps\\Vendor\\")));

  // Loaded anew because the first check has already rewritten the name. The first argument has no
  // effect here, as this PATH begins with a root template and is not relative.
  Carga sin = Cargar(xml);
  EXPECT_TRUE(sin.dir->CheckDir(TW("X:\\ignorado\\"), wview(), nullptr));
  EXPECT_EQ(sin.dir->name, wstr(TW("C:\\Program Files\\Vendor")));
}

TEST_F(ReglaCarpeta, AnidadasRelativasYBase) {
  m.PonerCarpeta(TW("C:\\Program Files\\X\\Drivers"));
  m.PonerArchivo(TW("C:\\Program Files\\X\\Drivers\\x.sys"), "", T(100));
  m.PonerCarpeta(TW("C:\\Program Files\\Y"));
  prueba::Instalada instalada(m);
  Carga c = Cargar(R"(<FILES PATH="%PROGRAM%\X">
      <FILES PATH="Drivers"><FILE NAME="x.sys"/></FILES>
      <FILES PATH="%PROGRAM%\Y" BASE="yes"/>
      <FILES PATH="Falta"><FILE NAME="a"/><FILE NAME="b"/></FILES>
    </FILES>)");
  // An ASSERT, since the lines below index children up to 2.
  ASSERT_EQ(c.dir->children.size(), 3u);
  EXPECT_EQ(c.dir->nestedSteps, 3u);  // 1 + 0 + 2 children of the nested rules

  std::vector<uint32_t> unidades;
  // The lambda captures nothing; the vector reaches it through progressContext, which has to be
  // set before CheckDir and stay alive until it returns.
  c.dir->progress = [](void* ctx, int kind, uint32_t n) {
    EXPECT_EQ(kind, 2);
    static_cast<std::vector<uint32_t>*>(ctx)->push_back(n);
  };
  c.dir->progressContext = &unidades;
  EXPECT_TRUE(c.dir->CheckDir(wview(), wview(), nullptr));
  // The casts hold because the three children all come from FILES elements, in XML order; a FILE
  // child would not be a Dir.
  auto* drivers = static_cast<Dir*>(c.dir->children[0].get());
  auto* y = static_cast<Dir*>(c.dir->children[1].get());
  auto* falta = static_cast<Dir*>(c.dir->children[2].get());
  EXPECT_TRUE(drivers->found);
  EXPECT_TRUE(drivers->children[0]->found);
  EXPECT_TRUE(y->found);  // at its own path, not under X
  EXPECT_EQ(y->name, wstr(TW("C:\\Program Files\\Y")));
  EXPECT_FALSE(falta->found);
  // x.sys, Drivers, Y, Falta's two children at once and Falta, then X itself.
  EXPECT_EQ(unidades, (std::vector<uint32_t>{1, 1, 1, 2, 1, 1}));

  Cuenta t = Contar(*c.dir);
  // X, Drivers, Y and Falta make 4 folders; Falta does not exist, which leaves 3 found.
  EXPECT_EQ(t.carpetas, 4u);
  EXPECT_EQ(t.carpetasHalladas, 3u);
  EXPECT_EQ(t.archivos, 1u);  // the missing folder's files are not counted
  EXPECT_EQ(t.archivosHallados, 1u);
}

TEST_F(ReglaCarpeta, CuentaArchivosYCarpetas) {
  m.PonerArchivo(TW("C:\\Program Files\\Acme\\a.exe"), "a", T(5000));
  m.PonerArchivo(TW("C:\\Program Files\\Acme\\b.dll"), "b", T(3000));
  m.PonerArchivo(TW("C:\\Program Files\\Acme\\c.dat"), "c", T(9000));
  m.PonerArchivo(TW("C:\\Program Files\\Acme\\bloqueado.dat"), "d", T(100));
  m.BloquearArchivo(TW("C:\\Program Files\\Acme\\bloqueado.dat"));
  // Set after the files, because adding a file creates its parent folder anew. At 1000 the folder
  // is older than a.exe but newer than bloqueado.dat, so it does not decide either time below.
  m.PonerCarpeta(TW("C:\\Program Files\\Acme"), T(1000));
  m.PonerCarpeta(TW("C:\\Program Files\\Acme\\d.exe"));  // a folder is no file
  prueba::Instalada instalada(m);
  Carga c = Cargar(R"(<FILES PATH="%PROGRAM%\Acme">
      <FILE NAME="a.exe" LASTTIME="yes"/>
      <FILE NAME="b.dll" LASTTIME="YES"/>
      <FILE NAME="c.dat"/>
      <FILE NAME="d.exe" LASTTIME="yes"/>
      <FILE NAME="bloqueado.dat" LASTTIME="yes"/>
      <FILE/>
      <OTRO NAME="x"/>
    </FILES>)");
  // Of the seven child elements OTRO is dropped, while the FILE without a NAME is kept as a rule
  // that is never found.
  ASSERT_EQ(c.dir->children.size(), 6u);
  // LASTTIME is compared with case: "yes" sets the flag, "YES" does not.
  EXPECT_TRUE(c.dir->children[0]->lastTime);
  EXPECT_FALSE(c.dir->children[1]->lastTime);
  EXPECT_TRUE(c.dir->CheckDir(wview(), wview(), nullptr));
  std::vector<bool> hallados;
  for (auto& h : c.dir->children) hallados.push_back(h->found);
  // A file its product holds open is there all the same.
  EXPECT_EQ(hallados, (std::vector<bool>{true, true, true, false, true, false}));

  Cuenta t = Contar(*c.dir);
  // Six file rules plus the folder itself make 7. The folder d.exe and the nameless rule are not
  // found, which leaves 5.
  EXPECT_EQ(t.archivos + t.carpetas, 7u);
  EXPECT_EQ(t.archivosHallados + t.carpetasHalladas, 5u);
  // c.dat is newer at 9000 but has no LASTTIME, so a.exe decides with 5000.
  EXPECT_EQ(t.actualizado, 5000);  // the newest of the LASTTIME ones
  EXPECT_EQ(t.instalado, 100);     // the oldest of all found

  Carga falta = Cargar(R"(<FILES PATH="%PROGRAM%\Nada"><FILE NAME="a"/></FILES>)");
  EXPECT_FALSE(falta.dir->CheckDir(wview(), wview(), nullptr));
  Cuenta f = Contar(*falta.dir);
  // A missing folder counts itself and leaves out the file below it: 1 expected, 0 found.
  EXPECT_EQ(f.carpetas + f.archivos, 1u);
  EXPECT_EQ(f.carpetasHalladas + f.archivosHallados, 0u);
}

// A pattern in NAME is expanded by CheckDir: one match takes over the pattern's own rule and each
// further match is appended as a new rule. That is why the matches stand at 0 and 2, with z* still
// at 1.
TEST_F(ReglaCarpeta, PatronDeArchivo) {
  // Two of these match base*.avc: base012.avc, and base.avc because the star may stand for
  // nothing. BASE013.AVC fails on case, and base9.avcx and xbase1.avc fail because the pattern has
  // to cover the whole name.
  for (const wchar* n : {TW("base012.avc"), TW("BASE013.AVC"), TW("base.avc"), TW("base9.avcx"),
                         TW("xbase1.avc")})
    m.PonerArchivo(wstr(TW("C:\\Av\\")) + n, "", T(10));
  m.PonerCarpeta(TW("C:\\Av\\base7.avc"));  // a folder, not listed as a file
  prueba::Instalada instalada(m);
  Carga c = Cargar(R"(<FILES PATH="C:\Av"><FILE NAME="base*.avc" LASTTIME="yes"/><FILE NAME="z*"/></FILES>)");
  EXPECT_TRUE(c.dir->CheckDir(wview(), wview(), nullptr));
  std::vector<wstr> nombres;
  for (auto& h : c.dir->children) {
    nombres.push_back(h->name);
    EXPECT_EQ(h->found, h->name != TW("z*")) << Narrow(h->name);
  }
  ASSERT_EQ(nombres.size(), 3u);
  EXPECT_EQ(nombres[1], wstr(TW("z*")));  // no match keeps the pattern
  // A set, so the test does not depend on the order in which the folder is listed.
  std::set<wstr> hallados{nombres[0], nombres[2]};
  EXPECT_EQ(hallados, (std::set<wstr>{TW("base012.avc"), TW("base.avc")}));
  // The appended rule takes LASTTIME over from the pattern, but is not marked as defined.
  EXPECT_TRUE(c.dir->children[2]->lastTime);
  EXPECT_FALSE(c.dir->children[2]->defined);

  // The next run starts from the rewritten rules: the extra match stays one rule.
  EXPECT_TRUE(c.dir->CheckDir(wview(), wview(), nullptr));
  EXPECT_EQ(c.dir->children.size(), 3u);
}

// A PATH ending in \* turns the whole tree below the folder into rules, subfolders included, and
// the LASTTIME of the FILES element reaches the files listed that way.
TEST_F(ReglaCarpeta, ComodinDeCarpeta) {
  const wstr plataforma = TW("C:\\ProgramData\\Microsoft\\Windows Defender\\Platform");
  m.PonerArchivo(plataforma + TW("\\leeme.txt"), "", T(60));
  m.PonerArchivo(plataforma + TW("\\4.18.1\\MsMpEng.exe"), "", T(70));
  m.PonerArchivo(plataforma + TW("\\4.18.2\\MsMpEng.exe"), "", T(90));
  m.PonerArchivo(plataforma + TW("\\4.18.2\\x64\\mpengine.dll"), "", T(80));
  // Folder times after their files, which create their parents anew.
  m.PonerCarpeta(plataforma + TW("\\4.18.2\\x64"), T(55));
  m.PonerCarpeta(plataforma + TW("\\4.18.2"), T(55));
  m.PonerCarpeta(plataforma + TW("\\4.18.1"), T(55));
  m.PonerCarpeta(plataforma, T(50));
  prueba::Instalada instalada(m);
  Carga c = Cargar(R"(<FILES PATH="%APPDATA%\Microsoft\Windows Defender\Platform\*" LASTTIME="yes"/>)");
  EXPECT_TRUE(c.dir->CheckDir(wview(), wview(), nullptr));
  EXPECT_EQ(c.dir->name, plataforma);
  Cuenta t = Contar(*c.dir);
  // leeme.txt, the two MsMpEng.exe and mpengine.dll.
  EXPECT_EQ(t.archivos, 4u);
  EXPECT_EQ(t.archivosHallados, 4u);
  EXPECT_EQ(t.carpetas, 4u);  // Platform, 4.18.1, 4.18.2, x64
  EXPECT_EQ(t.carpetasHalladas, 4u);
  // 90 is MsMpEng.exe in 4.18.2. The 50 below is the time of Platform itself, so folder times
  // count towards the oldest.
  EXPECT_EQ(t.actualizado, 90);
  EXPECT_EQ(t.instalado, 50);

  // A second run finds the same rules, without listing again.
  size_t hijos = c.dir->children.size();
  EXPECT_TRUE(c.dir->CheckDir(wview(), wview(), nullptr));
  EXPECT_EQ(c.dir->children.size(), hijos);

  Carga falta = Cargar(R"(<FILES PATH="C:\Nada\*"/>)");
  EXPECT_FALSE(falta.dir->CheckDir(wview(), wview(), nullptr));
  EXPECT_TRUE(falta.dir->children.empty());
}

TEST_F(ReglaCarpeta, ReescrituraEnSitio) {
  m.PonerCarpeta(TW("C:\\Program Files\\Acme"));
  prueba::Instalada instalada(m);
  Carga c = Cargar(R"(<FILES PATH="%PROGRAM%\Acme"/>)");
  EXPECT_TRUE(c.dir->CheckDir(wview(), wview(), nullptr));
  // The root folders are kept for the process: a later change is not seen,
  // and the rule's resolved path is used as it is.
  m.PonerTexto(HKLM, kCv, TW("ProgramFilesDir"), TW("Z:\\Otro"), Vista::v64);
  EXPECT_EQ(ProgramRoot64(), wstr(TW("C:\\Program Files")));
  EXPECT_TRUE(c.dir->CheckDir(wview(), wview(), nullptr));
  EXPECT_EQ(c.dir->name, wstr(TW("C:\\Program Files\\Acme")));
}

// An empty root is not kept: the first call finds nothing, and the second reads the registry again
// and sees the new value. That value is in the 32-bit view, so the lookup covers that view too.
TEST_F(ReglaCarpeta, RaizVaciaSeLeeOtraVez) {
  m = MaquinaSimulada();
  m.version = MaquinaSimulada::Windows10();
  prueba::Instalada instalada(m);
  EXPECT_EQ(CommonRoot(), wstr());
  m.PonerTexto(HKLM, kCv, TW("CommonFilesDir"), TW("C:\\CF"), Vista::v32);
  EXPECT_EQ(CommonRoot(), wstr(TW("C:\\CF")));
}

// Both threads may be the first to ask for the root, and each must get the complete string. They
// write to separate variables, and both are joined before a and b are read.
TEST_F(ReglaCarpeta, RaicesDesdeDosHilos) {
  prueba::Instalada instalada(m);
  wstr a, b;
  std::thread h1([&] { a = ProgramRoot64(); });
  std::thread h2([&] { b = ProgramRoot64(); });
  h1.join();
  h2.join();
  EXPECT_EQ(a, wstr(TW("C:\\Program Files")));
  EXPECT_EQ(b, a);
}

TEST_F(ReglaCarpeta, Traza) {
  m.PonerArchivo(TW("C:\\Acme\\a.exe"), "", T(1371291630));  // 2013-06-15 10:20:30 UTC
  prueba::Instalada instalada(m);
  Carga c = Cargar(R"(<FILES PATH="C:\Acme" BASE="yes"><FILE NAME="a.exe"/><FILE NAME="b.exe"/></FILES>)");
  // Run for its effect on the rule, so that Dump has found flags and times to print. It comes
  // before the capture starts, which keeps the captured text to the dump alone.
  c.dir->CheckDir(wview(), wview(), nullptr);
  ::testing::internal::CaptureStdout();
  c.dir->Dump();
  // Dates are day first and without leading zeros. A rule that was not found lacks the word
  // "found" and prints time 0, which reads as 1.1.1970 0:0:0.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "dir: C:\\Acme BASE\n"
            "file: a.exe found 15.6.2013 10:20:30\n"
            "file: b.exe 1.1.1970 0:0:0\n");
}

struct CasoFiltro {
  const char* xml;
  int ancho;
  // Expected LoadDir result: 0 when the rule is loaded, 1 when a filter turns it away.
  int carga;
};

// OS="W7" turns a rule away at either width tried, while "XP" and lower-case "w7" let it through.
// SYS has to agree with a known width, 32 with 0 and 64 with 1; an unknown width of -1 accepts
// both.
TEST(ReglaCarpetaFiltros, OsYSys) {
  const CasoFiltro casos[] = {
      {R"(<FILES OS="W7" PATH="x"/>)", 1, 1},  {R"(<FILES OS="W7" PATH="x"/>)", -1, 1},
      {R"(<FILES OS="XP" PATH="x"/>)", 1, 0},  {R"(<FILES OS="w7" PATH="x"/>)", 1, 0},
      {R"(<FILES SYS="32" PATH="x"/>)", 1, 1}, {R"(<FILES SYS="32" PATH="x"/>)", 0, 0},
      {R"(<FILES SYS="64" PATH="x"/>)", 0, 1}, {R"(<FILES SYS="64" PATH="x"/>)", 1, 0},
      {R"(<FILES SYS="32" PATH="x"/>)", -1, 0}, {R"(<FILES SYS="64" PATH="x"/>)", -1, 0},
  };
  for (const auto& c : casos) EXPECT_EQ(Cargar(c.xml, c.ancho).resultado, c.carga) << c.xml << c.ancho;

  // The filters also apply to children. At width 1, a and d go because of SYS="32" and c because
  // of OS="W7", which leaves b and e in their XML order.
  Carga hijos = Cargar(R"(<FILES PATH="x">
      <FILE NAME="a" SYS="32"/><FILE NAME="b" SYS="64"/><FILE NAME="c" OS="W7"/>
      <FILES PATH="d" SYS="32"/><FILES PATH="e"/>
    </FILES>)", 1);
  ASSERT_EQ(hijos.dir->children.size(), 2u);
  EXPECT_EQ(hijos.dir->children[0]->name, wstr(TW("b")));
  EXPECT_EQ(hijos.dir->children[1]->name, wstr(TW("e")));
}

// The limit is 511 characters. A value of 512 is not cut short but treated as missing, so the name
// ends up empty.
TEST(ReglaCarpetaFiltros, ValorDemasiadoLargoCuentaComoAusente) {
  std::string largo(511, 'a'), demasiado(512, 'a');
  EXPECT_EQ(Cargar("<FILES PATH=\"" + largo + "\"/>").dir->name.size(), 511u);
  EXPECT_TRUE(Cargar("<FILES PATH=\"" + demasiado + "\"/>").dir->name.empty());
}

}  // namespace
}  // namespace tessaly
