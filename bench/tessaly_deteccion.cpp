// tessaly: one full detection on a simulated machine with 20 products
// installed, over the embedded database and over databases of 10 times as
// many vendors (the copies name keys, folders and services nobody installed).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "deteccion/analisis.h"
#include "deteccion/detect_file_regs.h"
#include "host/instalador.h"
#include "reglas/regla_archivo.h"
#include "tessaly.h"

using namespace tessaly;

namespace {

// One product of each of 20 vendors.
constexpr struct {
  unsigned vendor, producto;
} kInstalados[] = {{23, 8}, {2, 1},  {3, 2},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 1},  {9, 1},  {10, 1},
                   {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1}};

struct Maquina {
  MaquinaSimulada m;
  std::unique_ptr<SistemaDePrueba> instalada;

  Maquina() {
    m.version = MaquinaSimulada::Windows10();
    instalador::PrepararRaices(m);
    instalada = std::make_unique<SistemaDePrueba>(m);
    ForgetRootFolders();
    ProductDatabase db = instalador::TodaLaBase();
    for (const auto& i : kInstalados)
      if (const CProduct* p = instalador::Buscar(db, i.vendor, i.producto)) instalador::Instalar(m, *p);
  }
};

void Reemplazar(std::string& s, const std::string& de, const std::string& a) {
  for (size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + a.size())) s.replace(i, de.size(), a);
}

// The database text with every vendor repeated `veces` times; copies get
// their own ids and names that match nothing on the machine.
std::string BaseMultiplicada(int veces) {
  std::ifstream f(TESSALY_PRODUCTOS_XML, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string xml = ss.str();
  const size_t inicio = xml.find("<VENDOR "), fin = xml.rfind("</VENDORS>");
  std::string cuerpo = xml.substr(inicio, fin - inicio);
  std::string salida = xml.substr(0, inicio) + cuerpo;
  int id = 100;
  for (int k = 1; k < veces; ++k) {
    std::string copia = cuerpo;
    const std::string marca = "Copia" + std::to_string(k);
    Reemplazar(copia, "KEY=\"HKEY_LOCAL_MACHINE\\", "KEY=\"HKEY_LOCAL_MACHINE\\SOFTWARE\\" + marca + "\\");
    Reemplazar(copia, "PATH=\"%PROGRAM%\\", "PATH=\"%PROGRAM%\\" + marca + "\\");
    Reemplazar(copia, "SERVICE NAME=\"", "SERVICE NAME=\"" + marca);
    // New vendor ids, in the order the copies appear (the id is the
    // VENDOR element's own ID attribute).
    for (size_t i = copia.find("<VENDOR "); i != std::string::npos; i = copia.find("<VENDOR ", i + 1)) {
      size_t a = copia.find(" ID=\"", i), b = copia.find('"', a + 5);
      std::string nuevo = std::to_string(id++ % 254 + 1);
      copia.replace(a + 5, b - a - 5, nuevo);
    }
    salida += copia;
  }
  return salida + xml.substr(fin);
}

// Through the exported interface: create, initialise once, detect again and
// again on the same database.
void BM_DeteccionCompleta(benchmark::State& state) {
  Maquina maquina;
  TSL_HANDLE h = tslCreate();
  tslSetVendorFilters(h, 0xFFFF, 0, 0, 0);  // every vendor of the database
  tslInitalizeEx(h, TSL_MODE_FILES_AND_REGISTRY, 0x0F, 0);
  for (auto _ : state) benchmark::DoNotOptimize(tslStart(h));
  char texto[4096];
  uint32_t largo = sizeof texto;
  tslGetResultsA(h, TSL_FIELD_COMPANY, texto, &largo);
  size_t empresas = 0;
  for (uint32_t i = 0; i + 1 < largo; ++i) empresas += texto[i] == '|';
  state.counters["vendedores"] = static_cast<double>(largo > 1 ? empresas + 1 : 0);
  tslDestroy(h);
}
BENCHMARK(BM_DeteccionCompleta)->Unit(benchmark::kMillisecond);

// The detector and the analysis over a database of N times the vendors.
void BM_DeteccionPorTamano(benchmark::State& state) {
  Maquina maquina;
  const std::string texto = BaseMultiplicada(static_cast<int>(state.range(0)));
  ProductDatabase db;
  db.filterMode = 0xFFFF;
  if (LoadVendors(db, texto.data(), texto.size()) != 0) {
    state.SkipWithError("the multiplied database does not load");
    return;
  }
  std::vector<VendorEntry*> lista;
  size_t productos = 0;
  for (const auto& v : db.vendors) {
    lista.push_back(v.get());
    productos += v->products.size();
  }
  CDetectFileRegs detector;
  detector.SetVendors(lista);
  detector.Init();
  size_t vendedores = 0;
  for (auto _ : state) {
    detector.Detect();
    bool proteger = false;
    Analyze(detector.results, nullptr, 0x0F, proteger);
    vendedores = detector.results.size();
  }
  state.counters["vendedores_base"] = static_cast<double>(db.vendors.size());
  state.counters["productos_base"] = static_cast<double>(productos);
  state.counters["vendedores_hallados"] = static_cast<double>(vendedores);
}
BENCHMARK(BM_DeteccionPorTamano)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
