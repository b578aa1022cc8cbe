// Registry, files, INI, processes and services on the simulated machine: the
// shared table of cases, then what only the simulation can stage.
#include <algorithm>
#include <set>

#include "casos/leer.h"
#include "casos/llenar.h"
#include "comun.h"
#include "sistema/archivos.h"
#include "sistema/procesos.h"
#include "sistema/registro.h"
#include "sistema/servicios.h"

namespace tessaly {
namespace {

using namespace casos;
using prueba::ConMaquina;
using prueba::U8;

const wchar* const kBase = TW("C:\\prueba");

// Lays the shared cases' registry, files, processes and service on the simulated machine before
// each test, so a test may alter them without touching the next one.
class Sistema_ : public ConMaquina {
 protected:
  Sistema_() {
    LlenarRegistro(maquina);
    LlenarArchivos(maquina, kBase);
    maquina.PonerProceso(TW("System"), 4);
    maquina.PonerProceso(kProcesoDelSistema, 500);
    // The process cases with esperado 1 look for this pid, 1234.
    maquina.PonerProceso(kPropioEjecutable, 1234);
    ServiceStatus nunca;
    // 1077 is the exit code Windows gives for a service not started since boot.
    nunca.win32ExitCode = 1077;
    maquina.PonerServicio(kServicioPrueba, kServiceStopped, nunca);
  }
  // Runs after each test, so a search or file handle obtained in a test body has to be closed
  // there.
  void TearDown() override { EXPECT_EQ(maquina.HandlesAbiertos(), 0u) << "a handle was left open"; }
};


TEST_F(Sistema_, CasosDeRegistro) {
  for (const CasoRegistro& c : kCasosRegistro) {
    SCOPED_TRACE(c.caso);
    // A marker for the output: a failed read must leave it as it was.
    wstr texto = TW("sin tocar");
    EXPECT_EQ(LeerCaso(c, texto), c.esperado);
    // A null texto means the case checks the result alone.
    if (c.esperado && c.texto) {
      EXPECT_EQ(U8(texto), U8(c.texto));
    }
    if (!c.esperado) {
      EXPECT_EQ(U8(texto), "sin tocar");
    }
  }
}


TEST_F(Sistema_, CasosDeArchivos) {
  for (const CasoArchivo& c : kCasosArchivo) {
    SCOPED_TRACE(c.caso);
    wstr ruta = wstr(kBase) + TW("\\") + c.ruta;
    switch (c.operacion) {
      case Operacion::existe: {
        int64_t t = 0;
        Handle h = FindExisting(ruta, t);
        EXPECT_EQ(h != kInvalidHandle, c.esperado);
        // A search handle is closed with FindClose; the one from OpenForRead below takes
        // CloseHandle.
        if (h != kInvalidHandle) Sistema().FindClose(h);
        // A negative tiempo marks a case whose time is not compared.
        if (c.esperado && c.tiempo >= 0) {
          EXPECT_EQ(t, c.tiempo);
        }
        break;
      }
      case Operacion::archivos:
      case Operacion::carpetas: {
        std::vector<wstr> lista;
        bool ok = c.operacion == Operacion::archivos ? ListFiles(ruta, lista) : ListFolders(ruta, lista);
        EXPECT_EQ(ok, c.esperado);
        if (ok) {
          // Compared as sets, since the order of a listing is not part of the case.
          std::set<std::string> vistos;
          for (const wstr& n : lista) vistos.insert(U8(n));
          EXPECT_EQ(vistos, Conjunto(c.lista));
        }
        break;
      }
      case Operacion::abrir: {
        Handle h = OpenForRead(ruta);
        EXPECT_EQ(h != kInvalidHandle, c.esperado);
        if (h != kInvalidHandle) Sistema().CloseHandle(h);
        break;
      }
    }
  }
}

TEST_F(Sistema_, CasosIni) {
  for (const CasoIni& c : kCasosIni) {
    SCOPED_TRACE(c.caso);
    wstr valor = TW("sin tocar");
    EXPECT_EQ(ReadIniValue(wstr(kBase) + TW("\\") + c.ruta, c.seccion, c.entrada, valor), c.esperado);
    if (c.esperado) {
      EXPECT_EQ(U8(valor), U8(c.valor));
    }
  }
}

// esperado is a code and not a pid: 0 wants no process, 1 this program's own, 2 any process with a
// nonzero pid.
TEST_F(Sistema_, CasosDeProcesos) {
  for (const CasoProceso& c : kCasosProceso) {
    SCOPED_TRACE(c.caso);
    uint32_t pid = FindProcess(c.nombre);
    if (c.esperado == 1) {
      EXPECT_EQ(pid, 1234u);
    }
    if (c.esperado == 2) {
      EXPECT_NE(pid, 0u);
    }
    if (c.esperado == 0) {
      EXPECT_EQ(pid, 0u);
    }
  }
}

TEST_F(Sistema_, CasosDeServicios) {
  for (const CasoServicio& c : kCasosServicio) {
    SCOPED_TRACE(c.caso);
    wstr texto = TW("sin tocar");
    EXPECT_EQ(ServicePropertyText(c.servicio, c.propiedad, texto), c.esperado);
    if (c.esperado) {
      EXPECT_EQ(U8(texto), U8(c.texto));
    }
  }
}

// --- what the simulation alone can stage --------------------------------------

TEST_F(Sistema_, RegistroVacioYDenegado) {
  // A value with no data still reads successfully, as empty text; a key that denies access counts
  // as absent.
  maquina.PonerValor(kHkeyLocalMachine, TW("SOFTWARE\\B"), TW("Nada"), kRegBinary, {});
  maquina.DenegarClave(kHkeyLocalMachine, TW("SOFTWARE\\Cerrada"), Vista::ambas);
  wstr t = TW("x");
  EXPECT_TRUE(RegistryValueText(0, kHkeyLocalMachine, TW("SOFTWARE\\B"), TW("Nada"), t));
  EXPECT_EQ(U8(t), "");
  EXPECT_FALSE(RegistryKeyExists(kHkeyLocalMachine, TW("SOFTWARE\\Cerrada")));
}

TEST_F(Sistema_, TextoSinNulHastaElFinDeLosDatos) {
  // The bytes are UTF-16 with the low byte first. Without a NUL the text runs to the end of the
  // data, giving "ab"; in the second value it stops at the NUL after "a", and the "b" behind it is
  // dropped.
  maquina.PonerValor(kHkeyLocalMachine, TW("SOFTWARE\\B"), TW("SinNul"), kRegSz, {'a', 0, 'b', 0});
  maquina.PonerValor(kHkeyLocalMachine, TW("SOFTWARE\\B"), TW("DosNul"), kRegSz, {'a', 0, 0, 0, 'b', 0});
  wstr t;
  ASSERT_TRUE(RegistryValueText(0, kHkeyLocalMachine, TW("SOFTWARE\\B"), TW("SinNul"), t));
  EXPECT_EQ(U8(t), "ab");
  ASSERT_TRUE(RegistryValueText(0, kHkeyLocalMachine, TW("SOFTWARE\\B"), TW("DosNul"), t));
  EXPECT_EQ(U8(t), "a");
}

TEST_F(Sistema_, VistaDe32SinBanderaAntesDeXp) {
  // Windows 2000: the 32-bit attempt goes without a view flag (the native view here).
  maquina.version = MaquinaSimulada::Version(2, 5, 0, 4, 1);
  EXPECT_EQ(View32Flag(), 0u);
  wstr t;
  // Asks for the 32-bit view but gets the native value, because the flag is 0 on this version.
  // Changing the version below changes the flag at once, so it must not be remembered from an
  // earlier call.
  ASSERT_TRUE(RegistryValueText(32, kHkeyLocalMachine, TW("Software\\TessalyPrueba\\Vistas"), TW("Donde"), t));
  EXPECT_EQ(U8(t), "sesentaycuatro");
  maquina.version = MaquinaSimulada::Version(2, 5, 1, 0, 1);
  EXPECT_EQ(View32Flag(), kKeyWow64_32);
}

TEST_F(Sistema_, ArchivoRetenidoPorSuProductoSigueEstando) {
  wstr ruta = wstr(kBase) + TW("\\Acme\\acme.exe");
  maquina.BloquearArchivo(ruta);
  // The file cannot be opened, yet the search still finds it and gives its time, so presence must
  // not be decided by opening.
  EXPECT_EQ(OpenForRead(ruta), kInvalidHandle);
  int64_t t = 0;
  Handle h = FindExisting(ruta, t);
  ASSERT_NE(h, kInvalidHandle);
  Sistema().FindClose(h);
  EXPECT_EQ(t, 1370000000);
  // Cleared so that the second check cannot pass on the time left by the search.
  t = 0;
  EXPECT_TRUE(FileEntryTime(ruta, t));
  EXPECT_EQ(t, 1370000000);
}

// A folder, a pattern, a missing file and an empty path are all refused, and the 5 in t survives
// the four calls. The pattern is refused even though acme.exe would match it.
TEST_F(Sistema_, EntradaDeArchivoNoEsCarpetaNiComodin) {
  int64_t t = 5;
  EXPECT_FALSE(FileEntryTime(wstr(kBase) + TW("\\Acme\\Datos"), t));
  EXPECT_FALSE(FileEntryTime(wstr(kBase) + TW("\\Acme\\*.exe"), t));
  EXPECT_FALSE(FileEntryTime(wstr(kBase) + TW("\\Acme\\nada.exe"), t));
  EXPECT_FALSE(FileEntryTime(TW(""), t));
  EXPECT_EQ(t, 5);
}

TEST_F(Sistema_, IniConLineaDemasiadoLarga) {
  // A line of 1024 characters makes the whole read fail, even for an entry that comes after it;
  // with 1023 the same entry is found.
  std::string largo = "[S]\n" + std::string(1024, 'x') + "\nA=1\n";
  maquina.PonerArchivo(TW("C:\\l.ini"), largo);
  maquina.PonerArchivo(TW("C:\\m.ini"), "[S]\n" + std::string(1023, 'x') + "\nA=1\n");
  wstr v;
  EXPECT_FALSE(ReadIniValue(TW("C:\\l.ini"), TW("S"), TW("A"), v));
  EXPECT_TRUE(ReadIniValue(TW("C:\\m.ini"), TW("S"), TW("A"), v));
}

TEST(TiempoDeArchivo, ConversionIndependienteDeLaZona) {
  int64_t t = 99;
  // This count of 100 ns ticks since 1601 is the start of 1970, hence 0. Adding 15,000,000 ticks
  // is 1.5 seconds, which gives 1. A value with the top bit set is refused.
  EXPECT_TRUE(FileTimeToUnix(116444736000000000ull, t));
  EXPECT_EQ(t, 0);
  EXPECT_TRUE(FileTimeToUnix(116444736000000000ull + 15'000'000ull, t));
  EXPECT_EQ(t, 1);  // fractions dropped
  EXPECT_FALSE(FileTimeToUnix(0x8000000000000000ull, t));
}

TEST_F(Sistema_, ProcesosEnSistemasAnsi) {
  maquina.version = MaquinaSimulada::Version(1, 4, 10, 0, 0);  // Windows 98
  // On this version a process entry may carry a full path, and its last part is matched without
  // regard to case. With the Windows 10 version the same entry no longer matches the bare name.
  maquina.PonerProceso(TW("C:\\WINDOWS\\AVP.EXE"), 77);
  EXPECT_EQ(FindProcess(TW("avp.exe")), 77u);
  EXPECT_EQ(FindProcess(TW("TESSALY_PRUEBA.EXE")), 1234u);
  maquina.version = MaquinaSimulada::Windows10();
  EXPECT_EQ(FindProcess(TW("avp.exe")), 0u);
}

TEST_F(Sistema_, ProcesosPrimeroEnLaInstantanea) {
  maquina.PonerProceso(TW("dup.exe"), 10);
  maquina.PonerProceso(TW("dup.exe"), 11);
  // Of two processes with one name, the first in the snapshot wins. Without a snapshot the answer
  // is 0, the same as for a process that is not running.
  EXPECT_EQ(FindProcess(TW("dup.exe")), 10u);
  maquina.snapshotDisponible = false;
  EXPECT_EQ(FindProcess(TW("dup.exe")), 0u);
}

TEST_F(Sistema_, ServiciosEstadosYGestorAusente) {
  maquina.PonerServicio(TW("Corre"), kServiceRunning);
  wstr t;
  // The state is returned as decimal text: running is 4.
  ASSERT_TRUE(ServicePropertyText(TW("Corre"), TW("CurrentState"), t));
  EXPECT_EQ(U8(t), "4");
  maquina.managerDisponible = false;
  // Without the service manager even the Exist property fails, rather than giving a text that says
  // the service is absent.
  EXPECT_FALSE(ServicePropertyText(TW("Corre"), TW("Exist"), t));
}

}  // namespace
}  // namespace tessaly
