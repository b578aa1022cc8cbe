/*
 * Runs StatusSource against a simulated machine and compares its answers with tables of expected
 * results. In both table-driven tests a case fills the machine, installs it for the life of the
 * test, loads one XML element wrapped in a STATUS root and evaluates that source. A result is 1
 * for on, 2 for off, 0 when the source cannot tell and 3 for a kind that is not evaluated.
 * Evaluate keeps its answer until NewRun, while EvaluateTime reads again when repeated and returns
 * the time through its argument. The last tests check the hour offset, the octal escapes and the
 * byte comparisons on their own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "reglas/documento.h"
#include "reglas/fuente_estado.h"
#include "simulado/maquina.h"

namespace tessaly {
namespace {

using prueba::Documento;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

constexpr uint32_t HKLM = kHkeyLocalMachine;
const wchar kAcme[] = TW("SOFTWARE\\Acme");

// A service status with the given fields.
ServiceStatus Estado(uint32_t controles) {
  // The mask cases need just the accepted controls; the running state goes to PonerServicio as a
  // separate argument.
  ServiceStatus s;
  s.controlsAccepted = controles;
  return s;
}

// A file of `n` bytes with `byte` at `at`.
std::string Archivo(size_t n, size_t at, char byte) {
  std::string s(n, 'x');
  // A position at or past `n` leaves the filler alone instead of writing outside the string.
  if (at < n) s[at] = byte;
  return s;
}

// Stores the folder that the path_reg sources look up through KEY and PROPERTY. PATH is joined to
// it, so "s.bin" becomes C:\Acme\s.bin although the stored text has no trailing backslash. Cases
// that leave this out test a folder that cannot be resolved.
void CarpetaDatos(MaquinaSimulada& m) {
  m.PonerTexto(HKLM, kAcme, TW("Data"), TW("C:\\Acme"));
}

struct Caso {
  const char* nombre;
  const char* fuente;  // one child element of STATUS
  // Runs before the machine is installed, so the library sees the finished state from its first
  // read.
  std::function<void(MaquinaSimulada&)> preparar;
  // One result per name in PROPERTY, in order. It must not be empty, because the test compares the
  // return value with back().
  std::vector<int> resultados;
  const char* salida;  // what goes to standard output
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso.
// A failure then shows the case name instead of a dump of bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// Leaves the machine without the value, service or file that the source asks for. The DEFAULT
// cases rely on it: a missing value gives 1 for "true" and 2 for "false", but 0 for "TRUE", since
// the text is compared with its case.
void Nada(MaquinaSimulada&) {}

class Fuente : public ::testing::TestWithParam<Caso> {};

TEST_P(Fuente, Evalua) {
  const Caso& c = GetParam();
  MaquinaSimulada m;
  m.version = MaquinaSimulada::Windows10();
  c.preparar(m);
  // Declared after the machine, so it is destroyed first and puts the previous system back while
  // the simulated one still exists.
  prueba::Instalada instalada(m);
  Documento d(std::string("<STATUS>") + c.fuente + "</STATUS>");
  ASSERT_TRUE(d.cargado()) << c.fuente;
  StatusSource s;
  // Hijos gives the children of the root, which is why the fragment is wrapped in STATUS; at(0)
  // throws if there is no child element.
  s.Load(d.doc(), d.Hijos().at(0));
  // Capturing starts right before the call so that the text compared comes from Evaluate alone. A
  // service in state 7, for instance, must print UNKNOWN and give 0.
  CaptureStdout();
  int r = s.Evaluate();
  EXPECT_EQ(GetCapturedStdout(), c.salida);
  EXPECT_EQ(s.results, c.resultados);
  // With several names the return value is the last result, not a combination: 2, 0, 1 returns 1.
  EXPECT_EQ(r, c.resultados.back());
  EXPECT_TRUE(s.evaluated);
  // No handle may stay open on the simulated machine, also when the source stopped early because
  // something was missing or locked.
  EXPECT_EQ(m.HandlesAbiertos(), 0u);
}

// ON="*" asks just for presence: found gives 1, missing gives 2. Otherwise the text read is
// compared with ON and OFF, and a value equal to neither gives 0. A service that is not installed
// gives 0 even for Exist with OFF="false". A process gives 1 if it can be opened, 2 if it exists
// but cannot be opened, and 0 if it is absent.
const Caso kCasos[] = {
    // Registry values.
    {"reg_tres_nombres", R"(<CURRENT TYPE="reg" KEY="HKEY_LOCAL_MACHINE\SOFTWARE\Acme" PROPERTY="A|B|C" ON="1" OFF="0"/>)",
     [](MaquinaSimulada& m) {
       // The numbers are compared as decimal text: A is "0" and equals OFF, so 2; B is "7" and
       // equals neither, so 0; C is "1" and equals ON, so 1.
       m.PonerDword(HKLM, kAcme, TW("A"), 0);
       m.PonerDword(HKLM, kAcme, TW("B"), 7);
       m.PonerDword(HKLM, kAcme, TW("C"), 1);
     },
     {2, 0, 1}, ""},
    {"reg_on_estrella_existe", R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" PROPERTY="V" ON="*" OFF="0"/>)",
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, kAcme, TW("V"), TW("0")); }, {1}, ""},
    {"reg_on_estrella_falta", R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" PROPERTY="V" ON="*"/>)", Nada, {2}, ""},
    {"reg_off_estrella", R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" PROPERTY="V" ON="1" OFF="*"/>)",
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, kAcme, TW("V"), TW("9")); }, {2}, ""},
    {"reg_default_true", R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" PROPERTY="V" ON="0" OFF="1" DEFAULT="true"/>)",
     Nada, {1}, ""},
    {"reg_default_false", R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" PROPERTY="V" ON="0" OFF="1" DEFAULT="false"/>)",
     Nada, {2}, ""},
    {"reg_default_otro", R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" PROPERTY="V" ON="0" OFF="1" DEFAULT="TRUE"/>)",
     Nada, {0}, ""},
    {"reg_sin_default", R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" PROPERTY="V" ON="0" OFF="1"/>)", Nada, {0}, ""},
    {"reg_on_vacio_y_valor_vacio", R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" PROPERTY="V" OFF="1"/>)",
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, kAcme, TW("V"), TW("")); }, {1}, ""},
    {"reg_property_vacia_lee_predeterminado", R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" ON="si"/>)",
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, kAcme, TW(""), TW("si")); }, {1}, ""},
    // Service status fields.
    {"servicio_en_marcha", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="CurrentState" ON="4" OFF="1"/>)",
     [](MaquinaSimulada& m) { m.PonerServicio(TW("AcmeSvc"), kServiceRunning); }, {1}, ""},
    {"servicio_parado", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="CurrentState" ON="4" OFF="1"/>)",
     [](MaquinaSimulada& m) { m.PonerServicio(TW("AcmeSvc"), kServiceStopped); }, {2}, ""},
    {"servicio_en_pausa", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="CurrentState" ON="4" OFF="1"/>)",
     [](MaquinaSimulada& m) { m.PonerServicio(TW("AcmeSvc"), 7); }, {0}, "UNKNOWN\n"},
    {"servicio_no_instalado", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="CurrentState" ON="4" OFF="1"/>)",
     Nada, {0}, ""},
    {"servicio_acepta_parar", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="ControlsAccepted" ANDMASK="1" ON="0" OFF="1"/>)",
     [](MaquinaSimulada& m) { m.PonerServicio(TW("AcmeSvc"), kServiceRunning, Estado(5)); }, {2}, ""},
    {"servicio_no_acepta_parar", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="ControlsAccepted" ANDMASK="1" ON="0" OFF="1"/>)",
     [](MaquinaSimulada& m) { m.PonerServicio(TW("AcmeSvc"), kServiceRunning, Estado(4)); }, {1}, ""},
    {"servicio_mascara_sin_coincidir", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="ControlsAccepted" ANDMASK="6" ON="2" OFF="0"/>)",
     [](MaquinaSimulada& m) { m.PonerServicio(TW("AcmeSvc"), kServiceRunning, Estado(4)); }, {0}, ""},
    {"servicio_existe", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="Exist" ON="true" OFF="false"/>)",
     [](MaquinaSimulada& m) { m.PonerServicio(TW("AcmeSvc"), kServiceStopped); }, {1}, ""},
    {"servicio_no_existe", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="Exist" ON="true" OFF="false"/>)",
     Nada, {0}, ""},
    {"servicio_on_estrella_sin_servicio", R"(<CURRENT TYPE="service" NAME="AcmeSvc" PROPERTY="Exist" ON="*"/>)",
     Nada, {2}, ""},
    // Processes.
    {"proceso_abrible", R"(<CURRENT TYPE="process" NAME="acme.exe"/>)",
     [](MaquinaSimulada& m) { m.PonerProceso(TW("acme.exe"), 400, true); }, {1}, ""},
    {"proceso_no_abrible", R"(<CURRENT TYPE="process" NAME="acme.exe"/>)",
     [](MaquinaSimulada& m) { m.PonerProceso(TW("acme.exe"), 400, false); }, {2}, ""},
    {"proceso_ausente", R"(<CURRENT TYPE="process" NAME="acme.exe"/>)",
     [](MaquinaSimulada& m) { m.PonerProceso(TW("otro.exe"), 400, true); }, {0}, ""},
    // Byte ranges of a file.
    {"archivo_byte_uno", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" OFFSET="3868" SIZE="1" ON="\001" OFF="\000"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       m.PonerArchivo(TW("C:\\Acme\\s.bin"), Archivo(4000, 3868, 1));
     },
     {1}, ""},
    {"archivo_byte_cero", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" OFFSET="3868" SIZE="1" ON="\001" OFF="\000"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       // With 3869 bytes, offset 3868 is the last one, so a range of one byte just fits.
       // OFF="\000" has to decode to a pattern one byte long; taken as an empty string it would
       // lose the zero it must match.
       m.PonerArchivo(TW("C:\\Acme\\s.bin"), Archivo(3869, 3868, 0));
     },
     {2}, ""},
    {"archivo_otro_byte", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" OFFSET="3868" SIZE="1" ON="\001" OFF="\000"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       m.PonerArchivo(TW("C:\\Acme\\s.bin"), Archivo(4000, 3868, 5));
     },
     {0}, ""},
    {"archivo_corto", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" OFFSET="3868" SIZE="1" ON="\001" OFF="\000"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       // The last byte is at offset 3867, one before the range asked for, so nothing can be read
       // and the result is 0 rather than off.
       m.PonerArchivo(TW("C:\\Acme\\s.bin"), Archivo(3868, 0, 1));
     },
     {0}, ""},
    {"archivo_ff", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" OFFSET="0" SIZE="2" ON="\377A"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       // The literal is split because "\xffA" would be read as a single hex escape that swallows
       // the A.
       m.PonerArchivo(TW("C:\\Acme\\s.bin"), "\xff" "A");
     },
     {1}, ""},
    {"archivo_on_vacio_coincide_todo", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" OFFSET="1" SIZE="3" OFF="x"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       // Offset 1 and size 3 select "wer". ON is absent and therefore empty, and an empty pattern
       // matches whatever was read, so the result is 1 without regard to OFF.
       m.PonerArchivo(TW("C:\\Acme\\s.bin"), "qwerty");
     },
     {1}, ""},
    {"archivo_con_mascara", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" OFFSET="0" SIZE="1" ANDMASK="1" ON="1" OFF="\000"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       // For a file the mask is text: ANDMASK="1" is the byte 0x31, and ON="1" is that same byte.
       // For a service the mask is a number: controls 5 & 1 = 1, which equals OFF="1" and gives 2,
       // while 4 & 1 = 0 equals ON="0" and gives 1.
       m.PonerArchivo(TW("C:\\Acme\\s.bin"), "\x33");  // 0x33 & 0x31 = 0x31
     },
     {1}, ""},
    {"archivo_sin_carpeta", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" SIZE="1" ON="*"/>)",
     Nada, {0}, ""},
    {"archivo_falta_on_estrella", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" SIZE="1" ON="*"/>)",
     CarpetaDatos, {2}, ""},
    {"archivo_bloqueado", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" SIZE="1" ON="x"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       m.PonerArchivo(TW("C:\\Acme\\s.bin"), "x");
       // The content equals ON, so a result of 0 can come only from the file failing to open. A
       // locked file is undetermined, unlike a missing one, which gives 2 with ON="*".
       m.BloquearArchivo(TW("C:\\Acme\\s.bin"));
     },
     {0}, ""},
    {"archivo_sin_size_no_dice_nada", R"(<CURRENT TYPE="path_reg+file" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="s.bin" ON=""/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       m.PonerArchivo(TW("C:\\Acme\\s.bin"), "x");
     },
     {0}, ""},
    // INI entries.
    {"ini_on", R"(<CURRENT TYPE="path_reg+ini" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="a.ini" SECTION="Guard" ENTRY="On" ON="1" OFF="0"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       // The blanks around the equals sign are not part of the value; otherwise " 1" would not
       // equal ON="1".
       m.PonerArchivo(TW("C:\\Acme\\a.ini"), "[Guard]\r\nOn = 1\r\n");
     },
     {1}, ""},
    {"ini_falta_entrada", R"(<CURRENT TYPE="path_reg+ini" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="a.ini" SECTION="Guard" ENTRY="Off" ON="*"/>)",
     [](MaquinaSimulada& m) {
       CarpetaDatos(m);
       // The file is there but the entry is not, which ON="*" reports as 2. If the folder itself
       // cannot be resolved, the same ON gives 0.
       m.PonerArchivo(TW("C:\\Acme\\a.ini"), "[Guard]\r\nOn = 1\r\n");
     },
     {2}, ""},
    {"ini_sin_carpeta", R"(<CURRENT TYPE="path_reg+ini" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="a.ini" SECTION="G" ENTRY="On" ON="*"/>)",
     Nada, {0}, ""},
    // Kinds that are loaded but not evaluated, and the folder-only XML kind.
    {"xml_con_carpeta", R"(<CURRENT TYPE="path_reg+xml" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="a.xml" ON="*"/>)",
     CarpetaDatos, {2}, ""},
    {"xml_sin_carpeta", R"(<CURRENT TYPE="path_reg+xml" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="a.xml" ON="*"/>)",
     Nada, {0}, ""},
    {"file", R"(<CURRENT TYPE="file"/>)", Nada, {3}, ""},
    {"call", R"(<CURRENT TYPE="call" NAME="Funcion"/>)", Nada, {3}, ""},
    {"log", R"(<CURRENT TYPE="path_reg+log" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="a.log" RE="x" INDEX="2"/>)",
     CarpetaDatos, {3}, ""},
    {"tipo_desconocido", R"(<CURRENT TYPE="Reg" KEY="SOFTWARE\Acme" PROPERTY="V" ON="*"/>)",
     [](MaquinaSimulada& m) { m.PonerTexto(HKLM, kAcme, TW("V"), TW("1")); }, {3}, ""},
    {"sin_tipo", R"(<CURRENT KEY="SOFTWARE\Acme"/>)", Nada, {3}, ""},
};

// The case name becomes the last part of the test name, so it must be unique in the table and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, Fuente, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Unlike the table test, this fixture installs the machine before the test body runs, so a test
// can change the machine between two evaluations.
class FuenteMaquina : public ::testing::Test {
 protected:
  FuenteMaquina() { m.version = MaquinaSimulada::Windows10(); }
  StatusSource Cargar(const std::string& xml) {
    docs.push_back(std::make_unique<Documento>("<STATUS>" + xml + "</STATUS>"));
    // An ASSERT would not compile here, since it returns without a value and this method returns a
    // source.
    EXPECT_TRUE(docs.back()->cargado()) << xml;
    StatusSource s;
    s.Load(docs.back()->doc(), docs.back()->Hijos().at(0));
    return s;
  }
  MaquinaSimulada m;
  // Keep this after `m`: it is built from the machine and must be destroyed before it.
  prueba::Instalada instalada{m};
  // Holds the loaded documents open until the fixture ends, longer than the sources returned to
  // the test body.
  std::vector<std::unique_ptr<Documento>> docs;
};

TEST_F(FuenteMaquina, UnaLecturaPorEjecucion) {
  StatusSource s = Cargar(R"(<CURRENT TYPE="reg" KEY="SOFTWARE\Acme" PROPERTY="V" ON="1" OFF="0"/>)");
  m.PonerTexto(HKLM, kAcme, TW("V"), TW("1"));
  EXPECT_EQ(s.Evaluate(), 1);
  m.PonerTexto(HKLM, kAcme, TW("V"), TW("0"));
  EXPECT_EQ(s.Evaluate(), 1);  // the same run: read once
  EXPECT_EQ(s.results.size(), 1u);
  s.NewRun();  // the next run reads the registry again
  EXPECT_EQ(s.Evaluate(), 2);
  // One element shows that the new run replaced the earlier result instead of adding to it.
  EXPECT_EQ(s.results, std::vector<int>{2});
  EXPECT_EQ(s.propertyNames, std::vector<wstr>{TW("V")});
}

TEST_F(FuenteMaquina, AtributosDeOtrosTiposNoSeLeen) {
  // Attribute names are accepted in lower case, though the value of TYPE is matched exactly, as
  // "Reg" shows above. A process source leaves KEY and FORMAT unread, so both stay empty.
  StatusSource s = Cargar(R"(<UPDATE type="process" name="a.exe" KEY="k" OFFSET="70000" FORMAT="time_t"/>)");
  EXPECT_EQ(s.kind, StatusSource::kProcess);
  EXPECT_EQ(s.name, wstr(TW("a.exe")));
  EXPECT_TRUE(s.key.empty());
  EXPECT_TRUE(s.format.empty());
  StatusSource f = Cargar(R"(<CURRENT TYPE="path_reg+file" OFFSET="70000" SIZE="-1" INDEX="3"/>)");
  EXPECT_EQ(f.offset, 70000 - 65536);  // kept in 16 bits
  // The same 16 bits turn -1 into 65535.
  EXPECT_EQ(f.size, 0xFFFF);
}

// ---- update and install times --------------------------------------------

struct CasoTiempo {
  const char* nombre;
  const char* fuente;
  const wchar* guardado;  // the stored text; null: no value
  int32_t zona;           // seconds east of UTC
  int resultado;
  // 77 is a start value that no conversion in the table produces, so finding it afterwards means
  // the time was not written.
  int64_t tiempo;         // the time after the call (starts at 77)
  const char* salida;
};
void PrintTo(const CasoTiempo& c, std::ostream* os) { *os << c.nombre; }

constexpr int64_t k15Jun2013 = 1371254400;  // 2013-06-15 00:00 UTC
constexpr int32_t kOeste5 = -5 * 3600;

class Tiempo : public ::testing::TestWithParam<CasoTiempo> {};

TEST_P(Tiempo, Convierte) {
  const CasoTiempo& c = GetParam();
  MaquinaSimulada m;
  m.version = MaquinaSimulada::Windows10();
  m.zonaSegundos = c.zona;
  if (c.guardado) m.PonerTexto(HKLM, kAcme, TW("T"), c.guardado);
  CarpetaDatos(m);
  // The same text goes to the registry and to an INI file, so one table serves both kinds of
  // source. With a null text neither is written.
  if (c.guardado) m.PonerArchivo(TW("C:\\Acme\\u.ini"), "[U]\nT=" + Narrow(c.guardado) + "\n");
  prueba::Instalada instalada(m);
  Documento d(std::string("<STATUS>") + c.fuente + "</STATUS>");
  ASSERT_TRUE(d.cargado()) << c.fuente;
  StatusSource s;
  s.Load(d.doc(), d.Hijos().at(0));
  int64_t t = 77;
  CaptureStdout();
  EXPECT_EQ(s.EvaluateTime(t), c.resultado);
  EXPECT_EQ(GetCapturedStdout(), c.salida);
  EXPECT_EQ(t, c.tiempo);
  // Every call reads again and appends its result.
  EXPECT_EQ(s.EvaluateTime(t), c.resultado);
  EXPECT_EQ(s.results.size(), 2u);
}

// `formato` must be a string literal, because it is joined to its neighbours at compile time.
// There is no ON: stored text other than "ffffffff" gives 1, and "ffffffff" gives 2 and leaves the
// time as it was.
#define REG_T(formato) "<UPDATE TYPE=\"reg\" KEY=\"SOFTWARE\\Acme\" PROPERTY=\"T\" FORMAT=\"" formato "\" OFF=\"ffffffff\"/>"

// A time_t value is shifted by the whole hours of the zone: 100 at five and a half hours east
// becomes 100 + 18000. Written dates are not shifted. 10:20:30 adds 36000 + 1200 + 30 = 37230
// seconds, and June 31 rolls over to July 1, 16 days after the 15th. The byte formats set the time
// to 0. Format names are matched with their case, and an unknown one still returns 1 but prints an
// error and leaves 77.
const CasoTiempo kTiempos[] = {
    {"time_t_oeste", REG_T("time_t"), TW("1371254400"), kOeste5, 1, k15Jun2013 - 5 * 3600, ""},
    {"time_t_utc", REG_T("time_t"), TW("1371254400"), 0, 1, k15Jun2013, ""},
    {"time_t_este_media_hora", REG_T("time_t"), TW("100"), 5 * 3600 + 1800, 1, 100 + 5 * 3600, ""},
    {"yyyymmdd", REG_T("yyyymmdd"), TW("20130615"), kOeste5, 1, k15Jun2013, ""},
    {"yyyymmdd_utc", REG_T("yyyymmdd"), TW("20130615"), 0, 1, k15Jun2013, ""},
    {"yyyy_mm_dd", REG_T("yyyy-mm-dd"), TW("2013-06-15"), kOeste5, 1, k15Jun2013, ""},
    {"separador_cualquiera", REG_T("yyyy-mm-dd"), TW("2013/06/15"), kOeste5, 1, k15Jun2013, ""},
    {"fecha_y_hora", REG_T("yyyy-mm-dd HH:MM:SS"), TW("2013-06-15 10:20:30"), 0, 1,
     k15Jun2013 + 37230, ""},
    {"dia_primero", REG_T("dd-mm-yyyy HH:MM:SS"), TW("15.06.2013 10:20:30"), kOeste5, 1,
     k15Jun2013 + 37230, ""},
    {"campos_fuera_de_rango", REG_T("yyyy-mm-dd"), TW("2013-06-31"), 0, 1, k15Jun2013 + 16 * 86400, ""},
    {"ocho_bytes", REG_T("8bytes"), TW("1 2 3 4 5 6 7 8"), 0, 1, 0, ""},
    {"dieciseis_bytes", REG_T("16bytes"), TW("x"), 0, 1, 0, ""},
    {"formato_desconocido", REG_T("YYYYMMDD"), TW("20130615"), 0, 1, 77,
     "ERROR: undefined time format!\n"},
    {"off_deja_el_tiempo", REG_T("time_t"), TW("ffffffff"), 0, 2, 77, ""},
    {"sin_valor", REG_T("time_t"), nullptr, 0, 0, 77, ""},
    {"ini", R"(<INSTALL TYPE="path_reg+ini" KEY="SOFTWARE\Acme" PROPERTY="Data" PATH="u.ini" SECTION="U" ENTRY="T" FORMAT="yyyymmdd"/>)",
     TW("20130615"), 0, 1, k15Jun2013, ""},
    {"otro_tipo", R"(<UPDATE TYPE="service" NAME="x" PROPERTY="Exist"/>)", TW("1"), 0, 3, 77, ""},
};

INSTANTIATE_TEST_SUITE_P(Casos, Tiempo, ::testing::ValuesIn(kTiempos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(DesplazamientoHorario, HorasEnterasConSigno) {
  // The part of an hour is cut towards zero, on both sides of UTC: 19800 seconds give 5, and
  // -34200 give -9, not -10.
  for (auto [zona, horas] : {std::pair{kOeste5, -5}, {0, 0}, {5 * 3600 + 1800, 5}, {-(9 * 3600 + 1800), -9},
                             {13 * 3600, 13}}) {
    MaquinaSimulada m;
    m.zonaSegundos = zona;
    prueba::Instalada instalada(m);
    EXPECT_EQ(LocalHourOffset(), horas) << zona;
  }
}

// An escape is a backslash and exactly three octal digits. On failure the output keeps what was
// decoded before the bad escape: "ab\01" is one digit short and leaves "ab", and "x\08" stops at
// the 8 and leaves "x".
TEST(Octales, Decodifica) {
  struct {
    const wchar* texto;
    bool ok;
    wstr resultado;
  } casos[] = {
      {TW("\\001"), true, wstr(1, wchar(1))},
      {TW("a\\377b"), true, wstr(TW("a")) + wchar(255) + TW("b")},
      {TW("\\000"), true, wstr(1, wchar(0))},
      {TW("sin escapes"), true, TW("sin escapes")},
      {TW("x\\08"), false, TW("x")},
      {TW("ab\\01"), false, TW("ab")},
      {TW("\\"), false, TW("")},
  };
  for (const auto& c : casos) {
    wstr out;
    EXPECT_EQ(DecodeOctalEscapes(c.texto, out), c.ok) << Narrow(c.texto);
    EXPECT_EQ(out, c.resultado) << Narrow(c.texto);
  }
}

TEST(Bytes, PrefijoYMascara) {
  std::vector<uint8_t> datos{0xFF, 0x33, 0x00};
  EXPECT_TRUE(BytesMatchPrefix(datos, wstr(1, wchar(0xFF))));
  EXPECT_TRUE(BytesMatchPrefix(datos, TW("")));
  // With no data the comparison succeeds whatever the pattern, so it cannot by itself tell a
  // failed read from a match; for a range past the end of a file the source must still give 0.
  EXPECT_TRUE(BytesMatchPrefix({}, TW("abc")));
  EXPECT_FALSE(BytesMatchPrefix(datos, TW("a")));
  // Both mask bytes are 0x31: 0xFF & 0x31 and 0x33 & 0x31 each give 0x31. The pattern is compared
  // with the masked data, so the 0x33 in the next check fails. The third data byte lies past the
  // pattern and does not count.
  EXPECT_TRUE(BytesMatchMasked(datos, TW("11"), wstr{wchar(0x31), wchar(0x31)}));
  EXPECT_FALSE(BytesMatchMasked(datos, TW("11"), wstr{wchar(0x31), wchar(0x33)}));
  // Past a short mask the bytes compare unmasked.
  EXPECT_TRUE(BytesMatchMasked(datos, TW("1"), wstr{wchar(0x31), wchar(0x33)}));
}

}  // namespace
}  // namespace tessaly
