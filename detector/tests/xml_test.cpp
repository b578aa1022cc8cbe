// The XML reader (load outcomes, lookups, value decoding) and the writer's
// exact output, sizes, scramble and save.
#include <memory>
#include <string>

#include "comun.h"
#include "xml/xml.h"

namespace tessaly {
namespace {

using prueba::U8;

// A document with the text it reads from, which must outlive it.
class Doc {
 public:
  // The text sits behind a pointer so that its characters keep their address when a Doc is moved.
  // A short std::string holds them inside itself, and moving it would leave the document reading
  // from the old place.
  explicit Doc(_XML_DOCUMENT* d, std::string texto = {}) : texto_(std::make_unique<std::string>(std::move(texto))), d_(d) {}
  Doc(Doc&&) = default;
  ~Doc() {
    // Closed in the destructor's body, while texto_ is still alive; members are destroyed after
    // it.
    if (d_) XmlCloseDocument(d_);
  }
  _XML_DOCUMENT* get() const { return d_; }
  _XML_DOCUMENT* operator->() const { return d_; }
  const std::string& texto() const { return *texto_; }

 private:
  std::unique_ptr<std::string> texto_;
  _XML_DOCUMENT* d_;
};

// Loads from the text stored in the Doc and not from the parameter, which has been moved from by
// then. A failed load is not checked here: the caller gets the code through resultado, or a
// document without a root.
Doc Cargar(std::string texto, int presupuesto = 500, int* resultado = nullptr) {
  Doc d(XmlCreateDocument(false), std::move(texto));
  int r = XmlLoadFromMemory(d.get(), d.texto().data(), static_cast<int64_t>(d.texto().size()), presupuesto);
  if (resultado) *resultado = r;
  return d;
}

// Anidado(2) gives <a><a></a></a>.
std::string Anidado(int niveles) {
  std::string s;
  for (int i = 0; i < niveles; ++i) s += "<a>";
  for (int i = 0; i < niveles; ++i) s += "</a>";
  return s;
}

struct CasoCarga {
  const char* caso;
  std::string texto;
  bool carga;
};

// The limits sit in pairs: names of 49 characters load and names of 50 do not. With the budget of
// 500, 499 nested elements load and 500 do not, and a declaration uses up one level. A closing
// tag's name is not compared with the opening one, and reading stops at the end of the root. A
// comment ahead of the root needs a declaration before it.
const CasoCarga kCasosCarga[] = {
    {"raiz vacia con cierre", "<r></r>", true},
    {"raiz de una etiqueta", "<r/>", true},
    {"raiz con atributos", "<r a=\"1\" b=\"2\"/>", true},
    {"cierre de otro nombre", "<r><a></b></r>", true},
    {"lo que sigue a la raiz no se lee", "<r/>basura < sin cerrar", true},
    {"espacios despues del igual", "<r a=   \"1\"/>", true},
    {"comillas simples", "<r a='1'/>", false},
    {"espacio antes del igual", "<r a =\"1\"/>", false},
    {"valor sin comillas", "<r a=1/>", false},
    {"nombre de 49", "<" + std::string(49, 'n') + "/>", true},
    {"nombre de 50", "<" + std::string(50, 'n') + "/>", false},
    {"atributo de 49", "<r " + std::string(49, 'b') + "=\"1\"/>", true},
    {"atributo de 50", "<r " + std::string(50, 'b') + "=\"1\"/>", false},
    {"punto en un nombre", "<r.x/>", false},
    {"nombres con _ : -", "<a_b:c-d/>", true},
    {"499 niveles", Anidado(499), true},
    {"500 niveles", Anidado(500), false},
    {"declaracion y 498 niveles", "<?xml version=\"1.0\"?>" + Anidado(498), true},
    {"declaracion y 499 niveles", "<?xml version=\"1.0\"?>" + Anidado(499), false},
    {"marca de orden de bytes", "\xEF\xBB\xBF<r/>", false},
    {"comentario sin declaracion", "<!-- c --><r/>", false},
    {"declaracion, comentario y raiz", "<?xml version=\"1.0\"?><!-- c --><r/>", true},
    {"declaracion con codificacion", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<r/>", true},
    {"declaracion sin version primero", "<?xml encoding=\"UTF-8\" version=\"1.0\"?><r/>", false},
    {"declaracion con dos espacios", "<?xml  version=\"1.0\"?><r/>", false},
    {"declaracion en mayusculas", "<?XML VERSION=\"1.0\"?><r/>", true},
    {"declaracion de otra version", "<?xml version=\"1.1\"?><r/>", false},
    {"declaracion con espacio tras el igual", "<?xml version= \"1.0\"?><r/>", false},
    {"DOCTYPE", "<!DOCTYPE r><r/>", false},
    {"CDATA", "<r><![CDATA[x]]></r>", false},
    {"comentario dentro", "<r><!-- <a> --><b/></r>", true},
    {"texto sin cerrar", "<r>abc", false},
    {"etiqueta cortada", "<r a=\"1", false},
    {"vacio", "", false},
    {"solo espacios", "  \r\n\t ", false},
    {"texto suelto", "abc", false},
};

TEST(XmlLector, CasosDeCarga) {
  for (const CasoCarga& c : kCasosCarga) {
    SCOPED_TRACE(c.caso);
    // Starts as a failure, so a result that was not stored cannot pass for a load.
    int r = -1;
    Doc d = Cargar(c.texto, 500, &r);
    EXPECT_EQ(r == 0, c.carga);
    if (!c.carga) {
      // A failed load must not leave a partial tree to be read.
      EXPECT_EQ(XmlRootElement(d.get()), nullptr);
    }
  }
}

TEST(XmlLector, SegundaCargaFalla) {
  std::string t = "<r/>";
  Doc d = Cargar(t);
  // A document takes one load, so even valid text is refused the second time. The length -1 stands
  // for text that ends at its NUL.
  EXPECT_EQ(XmlLoadFromMemory(d.get(), t.data(), -1, 500), 1);
}

// Counts the direct children of every kind. Attributes are in the same list as texts and elements,
// so they count too.
int Hijos(_XML_NODE* n) {
  int k = 0;
  for (_XML_NODE* h = n->firstChild; h; h = h->nextSibling) ++k;
  return k;
}

TEST(XmlLector, RaicesSinHijosYTextoDeSoloBlancos) {
  for (const char* t : {"<r></r>", "<r/>"}) {
    Doc d = Cargar(t);
    ASSERT_NE(XmlRootElement(d.get()), nullptr);
    EXPECT_EQ(Hijos(XmlRootElement(d.get())), 0) << t;
  }
  // The blanks around <a/> make no text node, which leaves one child.
  Doc d = Cargar("<r> <a/> \r\n\t</r>");
  _XML_NODE* r = XmlRootElement(d.get());
  ASSERT_EQ(Hijos(r), 1);
  EXPECT_EQ(r->firstChild->kind, XML_NODE_ELEMENT);
}

// Gives a marker text on failure, so a missing attribute cannot be mistaken for an empty one. The
// value is taken up to its first NUL.
wstr Atributo(_XML_DOCUMENT* d, _XML_NODE* e, const wchar* nombre, int* r = nullptr) {
  wchar b[256];
  int res = XmlGetAttribute(d, e, nombre, b, 256);
  if (r) *r = res;
  return res == 0 ? wstr(b) : wstr(TW("<fallo>"));
}

struct CasoValor {
  const char* caso;
  std::string valor;  // written between the quotes of attribute v
  bool lee;
  std::string esperado;  // UTF-8
};

// A reference with no digits gives character 0, so that expected string is built with its length,
// or it would end at the NUL. Numbers wrap at 65536: 65601 - 65536 = 65, which is "A". Stray UTF-8
// bytes read as a space, but a sequence that is cut short fails. The literal with \x80 is split
// because the "b" would otherwise be taken as another hex digit.
const CasoValor kCasosValor[] = {
    {"amp entre letras", "a&amp;b", true, "a&b"},
    {"decimal 65", "&#65;", true, "A"},
    {"hexadecimal 41", "&#x41;", true, "A"},
    {"hexadecimal en mayuscula", "&#X41;", true, "A"},
    {"nbsp en mayusculas", "&NBSP;", true, " "},
    {"las ocho entidades", "&lt;&gt;&amp;&apos;&quot;&copy;&reg;", true, "<>&'\"\xC2\xA9\xC2\xAE"},
    {"entidad desconocida", "&foo;", false, ""},
    {"entidad sin punto y coma", "&amp", false, ""},
    {"nombre de entidad demasiado largo", "&abcdefghi;", false, ""},
    {"digito no valido", "&#6x;", false, ""},
    {"referencia sin digitos", "a&#;b", true, std::string("a\0b", 3)},
    {"modulo 65536", "&#65601;", true, "A"},
    {"CR LF desaparecen", "a\r\nb", true, "ab"},
    {"TAB es espacio", "a\tb", true, "a b"},
    {"salto final", "ab\n", true, "ab"},
    {"UTF-8 de dos bytes", "\xC3\xA9", true, "\xC3\xA9"},
    {"UTF-8 de tres bytes", "\xE2\x82\xAC", true, "\xE2\x82\xAC"},
    {"continuacion sola", "a\x80" "b", true, "a b"},
    {"byte 255", "\xFF", true, " "},
    {"continuacion que falta", "\xC3" "a", false, ""},
    {"secuencia cortada por el fin", "a\xE2\x82", false, ""},
};

TEST(XmlLector, DecodificacionDeValores) {
  for (const CasoValor& c : kCasosValor) {
    SCOPED_TRACE(c.caso);
    std::string texto = "<r v=\"" + c.valor + "\"/>";
    Doc d = Cargar(texto);
    ASSERT_NE(XmlRootElement(d.get()), nullptr) << "bad values do not fail the load";
    wchar b[64];
    uint32_t cap = 64;
    // The root's first child is its attribute v. cap goes in as the buffer's size and comes back
    // as the length with the NUL.
    int r = XmlGetNodeValue(d.get(), XmlRootElement(d.get())->firstChild, b, cap);
    EXPECT_EQ(r == 0, c.lee);
    // Built from the returned length, so that a NUL inside the value is kept and compared.
    wstr v(b, r == 0 ? cap - 1 : 0);
    if (c.lee) {
      EXPECT_EQ(U8(v), c.esperado);
    }
  }
}

TEST(XmlLector, BusquedasSinMayusculasYElPrimero) {
  Doc d = Cargar("<Root Company=\"uno\" company=\"dos\"><Vendor id=\"1\"/>texto<VENDOR id=\"2\"/><x/></Root>");
  _XML_NODE* r = XmlRootElement(d.get());
  // Two attributes differ only in case, and the first one wins.
  EXPECT_EQ(U8(Atributo(d.get(), r, TW("COMPANY"))), "uno");
  int res = 0;
  Atributo(d.get(), r, TW("nada"), &res);
  EXPECT_EQ(res, 1);
  // The cursor starts at 0 and moves on with each call. The text between the elements is skipped,
  // and the names come back in the case they were written in. At the end it becomes all ones, and
  // from then on the calls return null.
  uintptr_t cursor = 0;
  std::string vistos;
  while (_XML_NODE* e = XmlNextChildElement(r, cursor)) vistos += U8(e->name) + ",";
  EXPECT_EQ(vistos, "Vendor,VENDOR,x,");
  EXPECT_EQ(cursor, ~uintptr_t(0));
  EXPECT_EQ(XmlNextChildElement(r, cursor), nullptr);
}

TEST(XmlLector, ValorDeNodoMideYRechazaLoCorto) {
  Doc d = Cargar("<r v=\"abcd\"/>");
  _XML_NODE* a = XmlRootElement(d.get())->firstChild;
  uint32_t cap = 0;
  // Without a buffer the call measures: four letters and the NUL make 5.
  EXPECT_EQ(XmlGetNodeValue(d.get(), a, nullptr, cap), 0);
  EXPECT_EQ(cap, 5u);
  wchar b[5];
  uint32_t corta = 4;
  EXPECT_EQ(XmlGetNodeValue(d.get(), a, b, corta), 1);
  // A buffer that is too short fails and leaves cap alone; the size needed comes from the
  // measuring call. XmlSerialize differs, as it reports the size on this failure.
  EXPECT_EQ(corta, 4u);
  uint32_t justa = 5;
  EXPECT_EQ(XmlGetNodeValue(d.get(), a, b, justa), 0);
  EXPECT_EQ(U8(b), "abcd");
  EXPECT_EQ(XmlGetAttribute(d.get(), XmlRootElement(d.get()), TW("v"), b, 4), 1);
}

TEST(XmlLector, TextoDeUnElemento) {
  Doc d = Cargar("<r> hola <b/>despues</r>");
  _XML_NODE* r = XmlRootElement(d.get());
  // Gives the first text of the element. Its outer spaces are kept, because the text is not made
  // of blanks alone.
  _XML_NODE* t = XmlFirstContentNode(r);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(U8(t->name), "__content__");
  wchar b[32];
  uint32_t cap = 32;
  ASSERT_EQ(XmlGetNodeValue(d.get(), t, b, cap), 0);
  EXPECT_EQ(U8(b), " hola ");
  // The first text, the element b and the second text.
  EXPECT_EQ(Hijos(r), 3);
}

TEST(XmlLector, PoolDeBloquesQueDoblan) {
  std::string t = "<r>";
  for (int i = 0; i < 100; ++i) t += "<a/>";
  t += "</r>";
  Doc d = Cargar(t);
  // The root and its 100 children need 101 nodes. The first three blocks hold 56, so a fourth is
  // taken.
  EXPECT_EQ(d->pool.BlockCount(), 4u);  // 8 + 16 + 32 + 64 >= 101
  XmlFreeChildren(d.get(), XmlRootElement(d.get()));
  EXPECT_EQ(Hijos(XmlRootElement(d.get())), 0);
}

// --- writer -----------------------------------------------------------------------

std::string Serializar(_XML_DOCUMENT* d, int* r = nullptr) {
  uint32_t size = 0;
  int medir = XmlSerialize(d, XmlRootElement(d), nullptr, size);
  EXPECT_EQ(medir, 2);
  std::string b(size, 'x');
  uint32_t s2 = size;
  int res = XmlSerialize(d, XmlRootElement(d), b.data(), s2);
  if (r) *r = res;
  EXPECT_EQ(s2, size);
  // The size includes the final NUL, which is dropped for comparing.
  b.resize(size - 1);
  return b;
}

const char kDecl[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

struct CasoEscritura {
  const char* caso;
  std::string entrada;
  std::string salida;  // after the declaration
};

// Indentation is one space per level. An element with attributes and no content closes itself,
// while one with neither gets its closing tag on a new line. A second text in the same element is
// not written. CR and LF come out as references of four hex digits, since the reader drops the
// plain characters.
const CasoEscritura kCasosEscritura[] = {
    {"solo atributos", "<r a=\"1\" b=\"2\"></r>", "<r a=\"1\" b=\"2\" />\n"},
    {"vacio", "<r/>", "<r>\n</r>\n"},
    {"hijos con sangria",
     "<r><a><b x=\"1\"/><c><d/></c></a></r>",
     "<r>\n <a>\n  <b x=\"1\" />\n  <c>\n   <d>\n   </d>\n  </c>\n </a>\n</r>\n"},
    {"texto en la linea de apertura", "<r k=\"v\">hola</r>", "<r k=\"v\">hola</r>\n"},
    {"texto e hijos", "<r>t<a/></r>", "<r>t <a>\n </a>\n</r>\n"},
    {"solo el primer texto", "<r>uno<a/>dos</r>", "<r>uno <a>\n </a>\n</r>\n"},
    {"escapes", "<r v=\"&lt;&amp;&apos;&quot;&gt;\">&#13;&#10;</r>",
     "<r v=\"&lt;&amp;&apos;&quot;&gt;\">&#x000D;&#x000A;</r>\n"},
    {"UTF-8", "<r v=\"\xC3\xA9\"/>", "<r v=\"\xC3\xA9\" />\n"},
};

TEST(XmlEscritor, SalidaExacta) {
  for (const CasoEscritura& c : kCasosEscritura) {
    SCOPED_TRACE(c.caso);
    Doc d = Cargar(c.entrada);
    ASSERT_NE(XmlRootElement(d.get()), nullptr);
    int r = -1;
    EXPECT_EQ(Serializar(d.get(), &r), kDecl + c.salida);
    EXPECT_EQ(r, 0);
  }
}

TEST(XmlEscritor, EscaparTodoSinCodificacion) {
  // With true, characters beyond ASCII are written as references and the declaration names no
  // encoding. The bytes C3 A9 are the character E9, hence &#x00E9;.
  Doc d(XmlCreateDocument(true), "<r v=\"\xC3\xA9\"/>");
  ASSERT_EQ(XmlLoadFromMemory(d.get(), d.texto().data(), -1, 500), 0);
  EXPECT_EQ(Serializar(d.get()), "<?xml version=\"1.0\"?>\n<r v=\"&#x00E9;\" />\n");
}

TEST(XmlEscritor, TamanosYFallos) {
  Doc d = Cargar("<r a=\"1\"/>");
  const std::string esperado = std::string(kDecl) + "<r a=\"1\" />\n";
  uint32_t size = 0;
  EXPECT_EQ(XmlSerialize(d.get(), XmlRootElement(d.get()), nullptr, size), 2);
  EXPECT_EQ(size, esperado.size() + 1);
  std::string b(size, 'x');
  // One byte too few, the space for the NUL: the call returns 2 and puts the full size in menos,
  // so the caller can retry with it.
  uint32_t menos = size - 1;
  EXPECT_EQ(XmlSerialize(d.get(), XmlRootElement(d.get()), b.data(), menos), 2);
  EXPECT_EQ(menos, size);
  EXPECT_EQ(b.find('\0'), std::string::npos) << "no NUL when the text did not fit";
  Doc malo = Cargar("<r a=\"&foo;\"/>");
  uint32_t s = 1000;
  std::string m(1000, 'x');
  // Returns 1, not 2: a larger buffer would not help with a value that cannot be decoded. The
  // document loaded because values are decoded when they are read.
  EXPECT_EQ(XmlSerialize(malo.get(), XmlRootElement(malo.get()), m.data(), s), 1);
  Doc nul = Cargar("<r>&#0;</r>");
  s = 1000;
  // A character 0 cannot be written in XML, so writing fails with 1.
  EXPECT_EQ(XmlSerialize(nul.get(), XmlRootElement(nul.get()), m.data(), s), 1);
}

TEST(XmlEscritor, MezclaDosVecesDejaIgual) {
  std::string t = "un texto de prueba bastante largo para pasar de treinta y un bytes";
  std::string m = t;
  XmlScrambleBuffer(reinterpret_cast<uint8_t*>(m.data()), m.size());
  EXPECT_NE(m, t);
  // The same call scrambles and restores, so there is no separate inverse. An empty buffer with a
  // null pointer is accepted.
  XmlScrambleBuffer(reinterpret_cast<uint8_t*>(m.data()), m.size());
  EXPECT_EQ(m, t);
  XmlScrambleBuffer(nullptr, 0);
}

class XmlGuardar : public prueba::ConMaquina {};

TEST_F(XmlGuardar, GuardaAlCerrarYCortaLaCola) {
  maquina.PonerCarpeta(TW("C:\\x"));
  // Longer than what will be written, so any of the old bytes left behind the new text would show
  // in the comparison.
  maquina.PonerArchivo(TW("C:\\x\\d.xml"), std::string(500, 'z'));
  for (bool mezclar : {false, true}) {
    SCOPED_TRACE(mezclar);
    std::string t = "<r a=\"1\"/>";
    _XML_DOCUMENT* d = XmlCreateDocument(false);
    ASSERT_EQ(XmlLoadFromMemory(d, t.data(), -1, 500), 0);
    // Opening an existing file keeps its contents, which leaves the cutting to the save.
    Handle f = Sistema().CreateFile(TW("C:\\x\\d.xml"), kGenericRead | kGenericWrite, 0, kOpenExisting, 0);
    ASSERT_NE(f, kInvalidHandle);
    XmlBindFile(d, f, 2, mezclar);
    // Closing the document is what writes the file. It also closes the handle it was bound to: the
    // test does not close f, and no handle may remain open.
    EXPECT_EQ(XmlCloseDocument(d), 0);
    std::string escrito = *maquina.Contenido(TW("C:\\x\\d.xml"));
    // Works on a copy of the contents. Undoing the scramble must give the same text as the plain
    // pass.
    if (mezclar) XmlScrambleBuffer(reinterpret_cast<uint8_t*>(escrito.data()), escrito.size());
    EXPECT_EQ(escrito, std::string(kDecl) + "<r a=\"1\" />\n");
    EXPECT_EQ(maquina.HandlesAbiertos(), 0u);
  }
}

}  // namespace
}  // namespace tessaly
