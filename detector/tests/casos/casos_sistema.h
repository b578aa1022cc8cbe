// The registry, file, process and service cases that both back ends must
// pass: the native tests fill the simulated machine from these tables, the
// Windows program (tests/windows) checks them against the real system after
// ci/prueba has written the same registry values, files and service.
#pragma once

#include <cstdint>

#include "base/texto.h"

namespace tessaly::casos {

// Registry values to write, in the words of `reg add`.
struct ValorRegistro {
  const wchar* raiz;   // "HKLM" or "HKCU"
  const wchar* clave;  // under the root
  const wchar* nombre; // value name ("" the default value)
  const wchar* tipo;   // REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY, REG_MULTI_SZ, REG_QWORD
  // The form depends on the type: hexadecimal digit pairs for REG_BINARY, and for REG_MULTI_SZ a
  // backslash and a zero, typed as two characters, between the strings.
  const wchar* datos;  // as `reg add /d` takes them
  // A row with 0 has the same data in both views, so a test that reads it does not depend on the
  // view chosen.
  int vista;           // 32, 64 or 0 for both
};

// A macro and not a constant, because the tables join it to the literal that follows, which the
// compiler does only with literals. It is undefined at the end so that it does not reach the files
// that include this one.
#define TSL_K TW("Software\\TessalyPrueba")
// Donde has different data in each view, so the text read tells which view answered. Solo64 and
// the Solo32 key exist in one view only, to test what happens when the other is asked. Padre has a
// subkey, while Hoja has a value but no subkeys. Cases elsewhere repeat these texts, so both must
// change together.
inline const ValorRegistro kValores[] = {
    {TW("HKLM"), TSL_K TW("\\Tipos"), TW("Texto"), TW("REG_SZ"), TW("Hola mundo"), 0},
    {TW("HKLM"), TSL_K TW("\\Tipos"), TW("Vacio"), TW("REG_SZ"), TW(""), 0},
    {TW("HKLM"), TSL_K TW("\\Tipos"), TW("Expandible"), TW("REG_EXPAND_SZ"), TW("%SystemRoot%\\acme"), 0},
    {TW("HKLM"), TSL_K TW("\\Tipos"), TW("Maximo"), TW("REG_DWORD"), TW("0xffffffff"), 0},
    {TW("HKLM"), TSL_K TW("\\Tipos"), TW("Cero"), TW("REG_DWORD"), TW("0"), 0},
    {TW("HKLM"), TSL_K TW("\\Tipos"), TW("Bytes"), TW("REG_BINARY"), TW("0100ff"), 0},
    {TW("HKLM"), TSL_K TW("\\Tipos"), TW("Multi"), TW("REG_MULTI_SZ"), TW("a\\0b"), 0},
    {TW("HKLM"), TSL_K TW("\\Tipos"), TW("Qword"), TW("REG_QWORD"), TW("0x1"), 0},
    {TW("HKLM"), TSL_K TW("\\Vistas"), TW("Donde"), TW("REG_SZ"), TW("treintaydos"), 32},
    {TW("HKLM"), TSL_K TW("\\Vistas"), TW("Donde"), TW("REG_SZ"), TW("sesentaycuatro"), 64},
    {TW("HKLM"), TSL_K TW("\\Vistas"), TW("Solo64"), TW("REG_SZ"), TW("nativo"), 64},
    {TW("HKLM"), TSL_K TW("\\Solo32"), TW("Valor"), TW("REG_SZ"), TW("wow"), 32},
    {TW("HKLM"), TSL_K TW("\\Padre\\Hija"), TW("x"), TW("REG_SZ"), TW("1"), 0},
    {TW("HKLM"), TSL_K TW("\\Hoja"), TW("x"), TW("REG_SZ"), TW("1"), 0},
    {TW("HKCU"), TSL_K, TW("Usuario"), TW("REG_SZ"), TW("del usuario"), 0},
};

// How a case reads.
enum class Lectura { valor, cualquierVista, enRuta, existe, primeraSubclave };

struct CasoRegistro {
  const char* caso;
  Lectura lectura;
  // 32 and 64 ask for that view. 0 reads the 32-bit view and does not go on to the other.
  int modoVista;       // for Lectura::valor
  const wchar* clave;  // under HKLM unless the reading is enRuta (a full path)
  const wchar* nombre;
  bool esperado;
  // Null where no text is compared: in the failures and in the existence checks. An empty text is
  // different, since it means a successful read of an empty value.
  const wchar* texto;  // expected text when esperado
};

// Numbers come back as unsigned decimal text, so 0xffffffff is 4294967295, and the bytes 0100ff
// become "1 0 255". Value names match without regard to case, but a root name in a path must be in
// capitals: hkey_current_user is taken as an ordinary key name under HKLM, where it does not
// exist. Reading from either view tries 64 first, so Donde gives sesentaycuatro there and
// treintaydos in mode 0.
inline const CasoRegistro kCasosRegistro[] = {
    {"REG_SZ", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("Texto"), true, TW("Hola mundo")},
    {"REG_SZ vacio", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("Vacio"), true, TW("")},
    {"REG_EXPAND_SZ sin expandir", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("Expandible"), true,
     TW("%SystemRoot%\\acme")},
    {"REG_DWORD maximo", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("Maximo"), true, TW("4294967295")},
    {"REG_DWORD cero", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("Cero"), true, TW("0")},
    {"REG_BINARY", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("Bytes"), true, TW("1 0 255")},
    {"nombre sin mayusculas", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("texto"), true, TW("Hola mundo")},
    {"REG_MULTI_SZ no da texto", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("Multi"), false, nullptr},
    {"REG_QWORD no da texto", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("Qword"), false, nullptr},
    {"valor ausente", Lectura::valor, 0, TSL_K TW("\\Tipos"), TW("NoEsta"), false, nullptr},
    {"clave ausente", Lectura::valor, 0, TSL_K TW("\\NoEsta"), TW("x"), false, nullptr},
    {"vista 32", Lectura::valor, 32, TSL_K TW("\\Vistas"), TW("Donde"), true, TW("treintaydos")},
    {"vista 64", Lectura::valor, 64, TSL_K TW("\\Vistas"), TW("Donde"), true, TW("sesentaycuatro")},
    {"modo 0 toma la vista 32", Lectura::valor, 0, TSL_K TW("\\Vistas"), TW("Donde"), true, TW("treintaydos")},
    {"modo 0 no busca en la otra vista", Lectura::valor, 0, TSL_K TW("\\Vistas"), TW("Solo64"), false, nullptr},
    {"cualquier vista lo encuentra", Lectura::cualquierVista, 0, TSL_K TW("\\Vistas"), TW("Solo64"), true,
     TW("nativo")},
    {"cualquier vista prefiere 64", Lectura::cualquierVista, 0, TSL_K TW("\\Vistas"), TW("Donde"), true,
     TW("sesentaycuatro")},
    {"solo en 32 con modo 0", Lectura::valor, 0, TSL_K TW("\\Solo32"), TW("Valor"), true, TW("wow")},
    {"solo en 32 con vista 64", Lectura::valor, 64, TSL_K TW("\\Solo32"), TW("Valor"), false, nullptr},
    {"existe solo en 32", Lectura::existe, 0, TSL_K TW("\\Solo32"), nullptr, true, nullptr},
    {"no existe", Lectura::existe, 0, TSL_K TW("\\NoEsta"), nullptr, false, nullptr},
    {"primera subclave", Lectura::primeraSubclave, 0, TSL_K TW("\\Padre"), nullptr, true, TW("Hija")},
    {"sin subclaves", Lectura::primeraSubclave, 0, TSL_K TW("\\Hoja"), nullptr, false, nullptr},
    {"ruta HKEY_CURRENT_USER", Lectura::enRuta, 0, TW("HKEY_CURRENT_USER\\") TSL_K, TW("Usuario"), true,
     TW("del usuario")},
    {"ruta sin raiz va a HKLM", Lectura::enRuta, 0, TSL_K TW("\\Tipos"), TW("Texto"), true, TW("Hola mundo")},
    {"ruta HKEY_LOCAL_MACHINE", Lectura::enRuta, 0, TW("HKEY_LOCAL_MACHINE\\") TSL_K TW("\\Tipos"), TW("Cero"),
     true, TW("0")},
    {"raiz en minusculas no es raiz", Lectura::enRuta, 0, TW("hkey_current_user\\") TSL_K, TW("Usuario"), false,
     nullptr},
};

// Files under a base folder (the test's own): path, content, last-write time
// (seconds since 1970, UTC).
struct Archivo {
  const wchar* ruta;
  // No length is kept with it, so the content ends at the first NUL and cannot contain one.
  const char* contenido;
  int64_t tiempo;
};

// Folders have no rows of their own: they exist because a file lies inside. SoloCarpetas therefore
// holds two folders and no file directly. Each ini file has one peculiarity: CR LF line ends, the
// entry in a later section, blanks around names and values, no final line break, a UTF-8 byte
// order mark, or a line that starts with a semicolon. Adding a file under Acme or SoloCarpetas
// changes the lists expected below.
inline const Archivo kArchivos[] = {
    {TW("Acme\\acme.exe"), "MZ", 1370000000},
    {TW("Acme\\leeme.txt"), "hola", 1400000000},
    {TW("Acme\\Datos\\firmas.dat"), "x", 1500000000},
    {TW("SoloCarpetas\\Una\\a.txt"), "a", 1300000000},
    {TW("SoloCarpetas\\Dos\\b.txt"), "b", 1300000000},
    {TW("ini\\crlf.ini"), "[Info]\r\nLastUpdateTime = 42\r\n", 1300000000},
    {TW("ini\\otra.ini"), "[Info]\r\n[Other]\r\nLastUpdateTime = 42\r\n", 1300000000},
    {TW("ini\\blancos.ini"), "[Info]\n  Clave=1\nClave2 =  dos  \n", 1300000000},
    {TW("ini\\final.ini"), "[Info]\nSinSalto=7", 1300000000},
    {TW("ini\\bom.ini"), "\xEF\xBB\xBF[Info]\nA=1\n", 1300000000},
    {TW("ini\\puntoycoma.ini"), "[S]\n;Nota=3\nIgual=a=b\n", 1300000000},
};

// The operation decides which expectations count: existe compares the time, archivos and carpetas
// compare the list of names, and abrir has only its success or failure.
enum class Operacion { existe, archivos, carpetas, abrir };

struct CasoArchivo {
  const char* caso;
  Operacion operacion;
  const wchar* ruta;   // under the base folder
  bool esperado;
  // The folder rows hold -1, because the table above fixes times for files only and so there is
  // none to expect.
  int64_t tiempo;      // existe: expected time
  // An empty text means that the listing succeeds and finds nothing. Null goes with the rows that
  // have no list to compare.
  const wchar* lista;  // archivos / carpetas: names joined by '|', in any order
};

// The two listings without names differ: SoloCarpetas exists and succeeds with an empty list,
// while NoEsta fails. A folder counts as existing, with or without a final backslash, but it
// cannot be opened as a file.
inline const CasoArchivo kCasosArchivo[] = {
    {"archivo existe con su tiempo", Operacion::existe, TW("Acme\\leeme.txt"), true, 1400000000, nullptr},
    {"carpeta existe", Operacion::existe, TW("Acme\\Datos"), true, -1, nullptr},
    {"carpeta con barra final", Operacion::existe, TW("Acme\\Datos\\"), true, -1, nullptr},
    {"no existe", Operacion::existe, TW("Acme\\nada.txt"), false, 0, nullptr},
    {"archivos de una carpeta", Operacion::archivos, TW("Acme"), true, 0, TW("acme.exe|leeme.txt")},
    {"carpetas de una carpeta", Operacion::carpetas, TW("Acme"), true, 0, TW("Datos")},
    {"solo carpetas: sin archivos", Operacion::archivos, TW("SoloCarpetas"), true, 0, TW("")},
    {"carpeta ausente", Operacion::archivos, TW("NoEsta"), false, 0, nullptr},
    {"abrir archivo", Operacion::abrir, TW("Acme\\leeme.txt"), true, 0, nullptr},
    {"abrir carpeta no abre", Operacion::abrir, TW("Acme\\Datos"), false, 0, nullptr},
};

struct CasoIni {
  const char* caso;
  const wchar* ruta;
  const wchar* seccion;
  const wchar* entrada;
  bool esperado;
  // Null when the entry must not be found.
  const wchar* valor;
};

// The section line must match exactly, so the byte order mark in front of [Info] hides that
// section. The search ends at the next section, which is why the entry under [Other] is not found
// for Info. Blanks before an entry's name prevent a match, but those before the equals sign and
// around the value are dropped: "Clave2 =  dos  " gives dos. The first equals sign splits the
// line, so "Igual=a=b" gives a=b, and a semicolon is simply part of the name.
inline const CasoIni kCasosIni[] = {
    {"CR LF", TW("ini\\crlf.ini"), TW("Info"), TW("LastUpdateTime"), true, TW("42")},
    {"entrada distingue mayusculas", TW("ini\\crlf.ini"), TW("Info"), TW("lastupdatetime"), false, nullptr},
    {"seccion distingue mayusculas", TW("ini\\crlf.ini"), TW("info"), TW("LastUpdateTime"), false, nullptr},
    {"otra seccion corta", TW("ini\\otra.ini"), TW("Info"), TW("LastUpdateTime"), false, nullptr},
    {"blancos delante no coinciden", TW("ini\\blancos.ini"), TW("Info"), TW("Clave"), false, nullptr},
    {"blancos alrededor del valor", TW("ini\\blancos.ini"), TW("Info"), TW("Clave2"), true, TW("dos")},
    {"ultima linea sin salto", TW("ini\\final.ini"), TW("Info"), TW("SinSalto"), true, TW("7")},
    {"marca de orden de bytes", TW("ini\\bom.ini"), TW("Info"), TW("A"), false, nullptr},
    {"punto y coma es una linea", TW("ini\\puntoycoma.ini"), TW("S"), TW(";Nota"), true, TW("3")},
    {"primer igual separa", TW("ini\\puntoycoma.ini"), TW("S"), TW("Igual"), true, TW("a=b")},
    {"archivo ausente", TW("ini\\nada.ini"), TW("Info"), TW("A"), false, nullptr},
};

// Processes: the test program's own image and one the system always runs.
constexpr const wchar* kPropioEjecutable = TW("tessaly_prueba.exe");
// The Windows service control manager, which runs for as long as the system is up, so a real
// machine has it without any preparation.
constexpr const wchar* kProcesoDelSistema = TW("services.exe");

struct CasoProceso {
  const char* caso;
  const wchar* nombre;
  // The test can know its own process beforehand and compare it exactly. For a system process it
  // can only ask that one is found.
  int esperado;  // 1 the own process, 2 any process, 0 none
};

// The image name is compared whole and with case: capitals, one letter fewer and a trailing blank
// must each find nothing, although the process is running.
inline const CasoProceso kCasosProceso[] = {
    {"el propio proceso", TW("tessaly_prueba.exe"), 1},
    {"proceso del sistema", TW("services.exe"), 2},
    {"mayusculas no coinciden", TW("TESSALY_PRUEBA.EXE"), 0},
    {"nombre mas corto", TW("tessaly_prueba.ex"), 0},
    {"blanco final", TW("tessaly_prueba.exe "), 0},
    {"ausente", TW("no_corre.exe"), 0},
};

// The service ci/prueba creates (stopped, never started).
constexpr const wchar* kServicioPrueba = TW("TessalyPrueba");

// Every property is compared as text, the numeric ones in decimal. When esperado is false the
// query must fail and texto is null.
struct CasoServicio {
  const char* caso;
  const wchar* servicio;
  const wchar* propiedad;
  bool esperado;
  const wchar* texto;
};

// 1 is the Windows state for a stopped service, and 1077 is the system's error code for one that
// has not been started since the last boot. Starting the service on the test machine would
// therefore break these rows. Service names match without regard to case, while property names
// need the exact one. For a service that is not installed, Exist fails instead of giving the text
// false.
inline const CasoServicio kCasosServicio[] = {
    {"existe", TW("TessalyPrueba"), TW("Exist"), true, TW("true")},
    {"detenido", TW("TessalyPrueba"), TW("CurrentState"), true, TW("1")},
    {"nunca arrancado", TW("TessalyPrueba"), TW("Win32ExitCode"), true, TW("1077")},
    {"nombre del servicio sin mayusculas", TW("tessalyprueba"), TW("Exist"), true, TW("true")},
    {"propiedad en minusculas", TW("TessalyPrueba"), TW("currentstate"), false, nullptr},
    {"propiedad desconocida", TW("TessalyPrueba"), TW("Estado"), false, nullptr},
    {"no instalado", TW("NoInstalado"), TW("Exist"), false, nullptr},
};
#undef TSL_K

}  // namespace tessaly::casos
