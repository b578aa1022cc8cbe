// Loading of service rules: the OS and SYS filters and the NAME attribute.
#include <string>

#include "comun.h"
#include "sistema/servicios.h"

namespace tessaly {
namespace {

// One rule element with the platform width it is loaded for. Load returns 0 when the rule applies
// and 1 when a filter drops it; a dropped rule keeps an empty name.
struct CasoRegla {
  const char* caso;
  std::string elemento;
  int ancho;  // platform width: 1 64-bit, 0 32-bit, -1 not determined
  int resultado;
  const char* nombre;
};

// The OS value is compared with its case, so "w7" passes where "W7" is dropped, while element and
// attribute names match in either case. An undetermined width lets SYS="64" through. A NAME of
// 1024 characters leaves the name empty but does not drop the rule.
const CasoRegla kCasos[] = {
    {"sin filtros", "<SERVICE NAME=\"AcmeSvc\"/>", 1, 0, "AcmeSvc"},
    {"OS W7 no se carga", "<SERVICE OS=\"W7\" NAME=\"a\"/>", 1, 1, ""},
    {"OS XP se carga", "<SERVICE OS=\"XP\" NAME=\"a\"/>", 1, 0, "a"},
    {"OS en minusculas se carga", "<SERVICE OS=\"w7\" NAME=\"a\"/>", 1, 0, "a"},
    {"SYS 64 en 32 bits", "<SERVICE SYS=\"64\" NAME=\"a\"/>", 0, 1, ""},
    {"SYS 64 en 64 bits", "<SERVICE SYS=\"64\" NAME=\"a\"/>", 1, 0, "a"},
    {"SYS 64 sin ancho", "<SERVICE SYS=\"64\" NAME=\"a\"/>", -1, 0, "a"},
    {"SYS 32 en 64 bits", "<SERVICE SYS=\"32\" NAME=\"a\"/>", 1, 1, ""},
    {"sin NAME", "<SERVICE/>", 1, 0, ""},
    {"atributos sin mayusculas", "<service name=\"b\" sys=\"32\"/>", 0, 0, "b"},
    {"NAME demasiado largo cuenta como ausente", "<SERVICE NAME=\"" + std::string(1024, 'n') + "\"/>", 1, 0, ""},
};

TEST(ReglaDeServicio, Carga) {
  for (const CasoRegla& c : kCasos) {
    SCOPED_TRACE(c.caso);
    _XML_DOCUMENT* doc = XmlCreateDocument(false);
    ASSERT_EQ(XmlLoadFromMemory(doc, c.elemento.data(), static_cast<int64_t>(c.elemento.size()), 500), 0);
    ServiceRule r;
    EXPECT_EQ(r.Load(doc, XmlRootElement(doc), c.ancho), c.resultado);
    EXPECT_EQ(r.defined, c.resultado == 0);
    EXPECT_EQ(Narrow(r.name), c.nombre);
    // Loading does not look for the service, so found must still be false here.
    EXPECT_FALSE(r.found);
    XmlCloseDocument(doc);
  }
}

}  // namespace
}  // namespace tessaly
