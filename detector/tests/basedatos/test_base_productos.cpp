/*
 * Checks how the product database goes from compressed XML to vendor records, both from an update
 * blob and from the embedded image. The helpers build the input in layers: Carga compresses a text
 * behind two lengths, Blob puts a size, a format and a version in front, and the embedded image
 * tests cut the payload into pieces. The tests enter at different depths, from the whole blob down
 * to plain XML, and read back the vendor list and the version word. An update is first recorded
 * and read only at LoadDatabase, so its buffer must live until then. The Base fixture keeps a
 * simulated Windows 10 installed during each of its tests.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <set>

#include "basedatos/base_productos.h"
#include "basedatos/firmante.h"
#include "reglas/documento.h"
#include "simulado/maquina.h"

namespace tessaly {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the lowest byte first, whatever the byte order of the machine: 300 becomes 44, 1, 0, 0.
void U32(Bytes& b, uint32_t x) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void U16(Bytes& b, uint16_t x) {
  b.push_back(static_cast<uint8_t>(x));
  b.push_back(static_cast<uint8_t>(x >> 8));
}

// The compressed payload of an XML text.
Bytes Carga(const std::string& xml) {
  // n goes in as the capacity, the worst case for this input, and comes back as the real
  // compressed size. The buffer is cut to it below, or the payload would end in unused bytes.
  uLongf n = compressBound(xml.size());
  Bytes z(n);
  EXPECT_EQ(compress2(z.data(), &n, reinterpret_cast<const Bytef*>(xml.data()), xml.size(), 9), Z_OK);
  z.resize(n);
  Bytes p;
  // The first length, A, counts the whole payload with its own eight header bytes. The second, P,
  // is the size of the plain text.
  U32(p, static_cast<uint32_t>(8 + z.size()));
  U32(p, static_cast<uint32_t>(xml.size()));
  p.insert(p.end(), z.begin(), z.end());
  return p;
}

// The header takes eight bytes: the payload size N at offset 0, the format at 4 and the version at
// 6. Tests that change single header bytes depend on these offsets. N does not count the header,
// unlike the length A inside the payload.
Bytes Blob(const Bytes& carga, uint16_t formato, uint16_t version) {
  Bytes b;
  U32(b, static_cast<uint32_t>(carga.size()));
  U16(b, formato);
  U16(b, version);
  b.insert(b.end(), carga.begin(), carga.end());
  return b;
}

// Joins format and version in one number: format 1, version 101 gives 65536 + 101 = 65637, the
// word that the tests expect of the embedded database.
uint32_t Palabra(const ProductDatabase& db) { return (uint32_t(db.dbFormat) << 16) + db.dbVersion; }

// Keeps the order of the vendor list, so comparing the result also checks that the document's
// order is kept.
std::vector<int> Ids(const ProductDatabase& db) {
  std::vector<int> ids;
  for (auto& v : db.vendors) ids.push_back(v->vendorId);
  return ids;
}

// Three vendors in the order 32, 23, 5, the last with tag and attributes in lower case. The array
// ends in a NUL that is not part of the XML, so its length is sizeof minus 1.
const char kTres[] = R"(<?xml version="1.0"?>
<!-- three vendors -->
<VENDORS>
  <VENDOR COMPANY="Korvel" ID="32"><VERSION NAME="a" ID="1"/></VENDOR>
  <VENDOR COMPANY="Microsoft" ID="23"><VERSION NAME="b" ID="1"/><VERSION NAME="c" ID="3"/></VENDOR>
  <vendor company="Otra" id="5"/>
</VENDORS>)";

class Base : public ::testing::Test {
 protected:
  Base() { m.version = MaquinaSimulada::Windows10(); }
  MaquinaSimulada m;
  // Must be declared after m: it takes the machine by reference, and the reverse order of
  // destruction removes it before the machine goes away.
  prueba::Instalada instalada{m};
};

// ---- update blobs ------------------------------------------------------------

TEST_F(Base, BlobsRechazados) {
  Bytes bueno = Blob(Carga(kTres), 1, 7);
  Bytes formato2 = Blob(Carga(kTres), 2, 7);
  Bytes largo = bueno;
  largo[0] = static_cast<uint8_t>(largo[0] + 1);  // N one past the end
  // Three zero bytes are no valid payload, yet the blob is accepted: at this point only the frame
  // is checked, and the contents are inflated at load.
  Bytes justo = Blob(Bytes(3, 0), 1, 7);           // N exactly size - 8
  // One byte short of the eight-byte header.
  Bytes siete(bueno.begin(), bueno.begin() + 7);
  Bytes firma40(40, 1), firma41(41, 1);
  struct {
    const char* caso;
    const Bytes* blob;
    uint32_t size;
    const uint8_t* firma;
    uint32_t largoFirma;
    bool aceptado;
  } casos[] = {
      {"bueno", &bueno, uint32_t(bueno.size()), nullptr, 0, true},
      {"nulo", nullptr, 10, nullptr, 0, false},
      {"vacio", &bueno, 0, nullptr, 0, false},
      {"siete_bytes", &siete, 7, nullptr, 0, false},
      {"formato_2", &formato2, uint32_t(formato2.size()), nullptr, 0, false},
      {"n_pasa_el_final", &largo, uint32_t(largo.size()), nullptr, 0, false},
      {"n_justo", &justo, uint32_t(justo.size()), nullptr, 0, true},
      {"firma_de_40", &bueno, uint32_t(bueno.size()), firma40.data(), 40, false},
      {"firma_que_no_verifica", &bueno, uint32_t(bueno.size()), firma41.data(), 41, false},
      {"firma_de_largo_0_es_sin_firma", &bueno, uint32_t(bueno.size()), firma41.data(), 0, true},
      {"largo_sin_firma_es_sin_firma", &bueno, uint32_t(bueno.size()), nullptr, 41, true},
  };
  for (const auto& c : casos) {
    ProductDatabase db;
    // Each row starts with an accepted blob in a new database. Without it, a refusal that wiped
    // the record would look the same as one that kept it.
    Bytes previo = Blob(Carga(kTres), 1, 1);
    ASSERT_TRUE(db.SetDatabaseUpdate(previo.data(), uint32_t(previo.size()), nullptr, 0));
    // The test compares addresses, not contents: the database records the caller's pointer, so the
    // buffer has to outlive its use.
    const uint8_t* datos = c.blob ? c.blob->data() : nullptr;
    EXPECT_EQ(db.SetDatabaseUpdate(datos, c.size, c.firma, c.largoFirma), c.aceptado) << c.caso;
    // A refusal keeps the blob recorded before.
    EXPECT_EQ(db.updateBlob, c.aceptado ? datos : previo.data()) << c.caso;
  }
}

TEST_F(Base, ActualizacionFirmadaReemplazaLaEmbebida) {
  static const prueba::Firmante firmante;
  // The embedded database has no vendor 70, which the loop below confirms, so this ID tells which
  // of the two was loaded.
  Bytes blob = Blob(Carga(R"(<VENDORS><VENDOR COMPANY="Nueva" ID="70"><VERSION ID="1"/></VENDOR></VENDORS>)"),
                    1, 202);
  Bytes firma = firmante.Firmar(blob);

  ProductDatabase db;
  // The key has to be set before the update is offered, because the signature is checked in
  // SetDatabaseUpdate and not at load.
  db.updateKey = &firmante.Publica();
  EXPECT_EQ(Palabra(db), 65637u);
  ASSERT_TRUE(db.SetDatabaseUpdate(blob.data(), uint32_t(blob.size()), firma.data(), 41));
  EXPECT_EQ(Palabra(db), 65637u);  // until the database is loaded
  ASSERT_EQ(db.LoadDatabase(), 0);
  EXPECT_EQ(Palabra(db), (1u << 16) + 202u);
  EXPECT_EQ(Ids(db), std::vector<int>{70});

  // One changed byte anywhere, header included, is refused; the embedded
  // database is loaded instead.
  for (size_t at : {size_t(6), blob.size() / 2, blob.size() - 1}) {
    Bytes cambiado = blob;
    // Offset 6 is the low byte of the version, so 202 becomes 203. The other two positions fall in
    // the middle and on the last byte of the blob.
    cambiado[at] ^= 0x01;
    ProductDatabase otra;
    otra.updateKey = &firmante.Publica();
    EXPECT_FALSE(otra.SetDatabaseUpdate(cambiado.data(), uint32_t(cambiado.size()), firma.data(), 41))
        << at;
    // The refused blob was not recorded, so the load succeeds from the embedded data and does not
    // report an error.
    ASSERT_EQ(otra.LoadDatabase(), 0);
    EXPECT_EQ(Palabra(otra), 65637u);
    std::vector<int> ids = Ids(otra);
    EXPECT_GT(ids.size(), 3u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 70), 0);
  }

  // The library's own key did not sign it.
  ProductDatabase propia;
  EXPECT_FALSE(propia.SetDatabaseUpdate(blob.data(), uint32_t(blob.size()), firma.data(), 41));
}

// The three blobs have a correct frame and are accepted, then fail at load. The load must return
// -1 without falling back to the embedded data, leave no vendors, and keep the embedded version
// word instead of showing version 300.
TEST_F(Base, ActualizacionQueNoCargaNoDejaNada) {
  Bytes corrupta = Carga(kTres);
  // Offset 12 lies past the eight header bytes, so the damage is in the compressed stream.
  corrupta[12] ^= 0xFF;
  // This one inflates well and its first vendor is valid. The unknown element after it must make
  // the load drop the vendor already read.
  Bytes mala = Carga(R"(<VENDORS><VENDOR COMPANY="A" ID="1"/><OTRO/></VENDORS>)");
  Bytes corta = Carga(kTres);
  corta.resize(corta.size() - 6);  // the stream ends early; A still counts it whole
  for (const Bytes* carga : {&corrupta, &mala, &corta}) {
    Bytes blob = Blob(*carga, 1, 300);
    ProductDatabase db;
    // Lets every vendor through, so an empty list cannot be the work of the filter.
    db.filterMode = 0xFFFF;
    ASSERT_TRUE(db.SetDatabaseUpdate(blob.data(), uint32_t(blob.size()), nullptr, 0));
    EXPECT_EQ(db.LoadDatabase(), -1);
    EXPECT_TRUE(db.vendors.empty());
    EXPECT_EQ(Palabra(db), 65637u);
  }
}

TEST_F(Base, CabeceraCambiadaTrasAceptarCargaLaEmbebida) {
  Bytes blob = Blob(Carga(kTres), 1, 5);
  ProductDatabase db;
  ASSERT_TRUE(db.SetDatabaseUpdate(blob.data(), uint32_t(blob.size()), nullptr, 0));
  // Offset 4 is the low byte of the format. The change is seen because the database reads the
  // caller's buffer again at load. A header that no longer fits leads to the embedded database,
  // while a payload that does not load gives -1.
  blob[4] = 2;  // the host changed it before initialising
  ASSERT_EQ(db.LoadDatabase(), 0);
  EXPECT_EQ(Palabra(db), 65637u);
  EXPECT_GT(db.vendors.size(), 3u);
}

TEST_F(Base, CargarOtraVezNoDuplica) {
  ProductDatabase db;
  ASSERT_EQ(db.LoadDatabase(), 0);
  size_t n = db.vendors.size();
  // The second load must replace the list and not add to it.
  ASSERT_EQ(db.LoadDatabase(), 0);
  EXPECT_EQ(db.vendors.size(), n);
}

// ---- payload -------------------------------------------------------------------

TEST(CargaUtil, LongitudesComprobadas) {
  Bytes buena = Carga(kTres);
  // Returns the good payload with A and P overwritten and the stream untouched, so that a failure
  // comes from the lengths alone.
  auto con = [&](uint32_t a, uint32_t p) {
    Bytes b = buena;
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(a >> (8 * i));
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(p >> (8 * i));
    return b;
  };
  const uint32_t a = uint32_t(buena.size()), p = uint32_t(sizeof(kTres) - 1);
  // disponible is the byte count the caller claims, checked against A, so either a larger A or a
  // smaller count fails. P is an upper bound for the text: one byte too few is refused, 100 too
  // many are accepted.
  struct {
    const char* caso;
    Bytes carga;
    size_t disponible;
    int resultado;
  } casos[] = {
      {"buena", buena, buena.size(), 0},
      {"a_mas_alla_de_lo_disponible", con(a + 1, p), buena.size(), -1},
      {"disponible_corto", buena, buena.size() - 1, -1},
      {"a_menor_que_la_cabecera", con(7, p), buena.size(), -1},
      {"p_sobre_el_limite", con(a, kMaxPlainLength + 1), buena.size(), -1},
      {"p_corto", con(a, p - 1), buena.size(), -1},
      {"p_de_sobra", con(a, p + 100), buena.size(), 0},
      {"menos_de_ocho_bytes", Bytes(buena.begin(), buena.begin() + 7), 7, -1},
  };
  for (const auto& c : casos) {
    std::string texto;
    EXPECT_EQ(InflateUpdatePayload(c.carga.data(), c.disponible, texto), c.resultado) << c.caso;
    if (c.resultado == 0) {
      // The exact comparison also shows that the text is cut to what was really inflated: with P
      // 100 too large, leftover bytes at the end would make it differ.
      EXPECT_EQ(texto, std::string(kTres)) << c.caso;
    }
  }
}

// ---- the vendor filter and the document's shape --------------------------------

TEST_F(Base, FiltroDeVendedores) {
  // The text holds vendors 32, 23 and 5. Mode 1 lets only 32 through and 0x4000 lets through the
  // others. With both bits, as in 0x4001, vendor 32 stays out. 0x8000 alone admits everyone, but
  // 0x18000, which contains that bit, admits nobody.
  struct {
    uint32_t modo;
    std::vector<int> ids;
  } casos[] = {
      {0, {}},
      {1, {32}},
      {0x4001, {23, 5}},
      {0x4000, {23, 5}},
      {0xFFFF, {32, 23, 5}},
      {0xFFFFFFFF, {32, 23, 5}},
      {0x8000, {32, 23, 5}},
      {0x18000, {}},  // not exactly 0x8000, no other bit
      {2, {}},
  };
  for (const auto& c : casos) {
    ProductDatabase db;
    db.filterMode = c.modo;
    // The result is 0 even when the filter leaves no vendor: an empty list is not an error.
    EXPECT_EQ(LoadVendors(db, kTres, sizeof(kTres) - 1), 0) << c.modo;
    EXPECT_EQ(Ids(db), c.ids) << std::hex << c.modo;
  }
}

TEST_F(Base, FormaDelDocumento) {
  // IDs are cut to eight bits: 300 - 256 gives 44, -1 gives 255, and text without digits gives 0.
  // The root's name does not matter, and an empty root is a valid document. On failure no vendor
  // may remain, even where the first one was well formed, as in the sin_id row.
  struct {
    const char* caso;
    std::string xml;
    int resultado;
    std::vector<int> ids;
  } casos[] = {
      {"vendor_en_minusculas", R"(<V><vendor COMPANY="a" ID="1"/></V>)", 0, {1}},
      {"id_300_es_44", R"(<V><VENDOR COMPANY="a" ID="300"/></V>)", 0, {44}},
      {"id_con_blancos_y_signo", R"(<V><VENDOR COMPANY="a" ID=" -1"/></V>)", 0, {255}},
      {"id_sin_cifras_es_0", R"(<V><VENDOR COMPANY="a" ID="x"/></V>)", 0, {0}},
      {"sin_id", R"(<V><VENDOR COMPANY="a" ID="1"/><VENDOR COMPANY="b"/></V>)", -1, {}},
      {"sin_company", R"(<V><VENDOR ID="1"/></V>)", -1, {}},
      {"otro_elemento", R"(<V><VENDOR COMPANY="a" ID="1"/><OTRO/></V>)", -1, {}},
      {"otro_hijo_de_vendor", R"(<V><VENDOR COMPANY="a" ID="1"><VERSION/><X/></VENDOR></V>)", -1, {}},
      {"raiz_vacia", R"(<V/>)", 0, {}},
      {"xml_roto", R"(<V><VENDOR COMPANY='a' ID="1"/></V>)", -1, {}},
      {"company_demasiado_larga", "<V><VENDOR COMPANY=\"" + std::string(256, 'c') + "\" ID=\"1\"/></V>", -1, {}},
  };
  for (const auto& c : casos) {
    ProductDatabase db;
    db.filterMode = 0xFFFF;
    EXPECT_EQ(LoadVendors(db, c.xml.data(), c.xml.size()), c.resultado) << c.caso;
    EXPECT_EQ(Ids(db), c.ids) << c.caso;
  }
  ProductDatabase db;
  // No text and zero length are failures, unlike an empty root, which loads with no vendors.
  EXPECT_EQ(LoadVendors(db, nullptr, 5), -1);
  EXPECT_EQ(LoadVendors(db, kTres, 0), -1);
}

// One marked VERSION is enough to mark its vendor and the whole database. The second vendor checks
// that the mark does not spread to its neighbours.
TEST_F(Base, ForceScanPideElSuplemento) {
  const char xml[] = R"(<V>
      <VENDOR COMPANY="a" ID="1"><VERSION ID="1"/><VERSION ID="2" FORCE_SCAN="1"/></VENDOR>
      <VENDOR COMPANY="b" ID="2"><VERSION ID="1"/></VENDOR>
    </V>)";
  ProductDatabase db;
  ASSERT_EQ(LoadVendors(db, xml, sizeof(xml) - 1), 0);
  ASSERT_EQ(db.vendors.size(), 2u);
  EXPECT_TRUE(db.vendors[0]->forceScan);
  EXPECT_FALSE(db.vendors[1]->forceScan);
  EXPECT_TRUE(db.needsSupplement);
  // Products keep the order of the document, so index 1 is the second VERSION.
  EXPECT_EQ(db.vendors[0]->products[1]->id, 2);
  EXPECT_EQ(db.vendors[0]->company, wstr(TW("a")));
}

// ---- the embedded database -------------------------------------------------------

const std::set<wstr> kFormatos = {TW("time_t"), TW("yyyy-mm-dd"), TW("yyyymmdd"),
                                   TW("yyyy-mm-dd HH:MM:SS"), TW("dd-mm-yyyy HH:MM:SS"),
                                   TW("8bytes"), TW("16bytes")};

TEST_F(Base, LaEmbebidaCarga) {
  ProductDatabase db;
  // With the default filter our own vendor would be left out, and its data would go unchecked.
  db.filterMode = 0xFFFF;
  ASSERT_EQ(LoadEmbeddedDatabase(db), 0);
  EXPECT_EQ(Palabra(db), 65637u);
  std::set<int> microsoft, vendedores;
  for (auto& v : db.vendors) {
    // insert reports false for an ID already seen, which catches two VENDOR entries with the same
    // number.
    EXPECT_TRUE(vendedores.insert(v->vendorId).second) << "vendor " << int(v->vendorId) << " twice";
    EXPECT_FALSE(v->products.empty()) << Narrow(v->company);
    for (auto& p : v->products) {
      EXPECT_FALSE(p->product.empty()) << Narrow(v->company);
      // A product needs at least one registry rule, folder or service. With all three lists empty
      // there would be nothing to look for.
      EXPECT_FALSE(p->regs.empty() && p->dirs.empty() && p->services.empty()) << Narrow(p->name);
      if (v->vendorId == 23) microsoft.insert(p->id);
      // Hand-written data: every rule must be of a kind the library knows.
      for (auto& r : p->regs) EXPECT_NE(r->kind, RegRule::kUndefined) << Narrow(p->name);
      for (auto* lista : {&p->current, &p->restart})
        for (auto& f : *lista) EXPECT_NE(f->kind, StatusSource::kNone) << Narrow(p->name);
      // Both are optional, and a null pointer means that the product has no such date. Where one
      // exists, its format must be spelled exactly as in kFormatos.
      for (auto* f : {p->update.get(), p->install.get()}) {
        if (!f) continue;
        EXPECT_TRUE(kFormatos.count(f->format)) << Narrow(p->name) << ": " << Narrow(f->format);
      }
      // A folder may lack a name or a base, but not both.
      for (auto& d : p->dirs) EXPECT_FALSE(d->name.empty() && !d->base) << Narrow(p->name);
    }
  }
  // The numbering has a gap at 2. The sets are compared whole, so adding or removing a Microsoft
  // product ID in the data also means changing this line.
  EXPECT_EQ(microsoft, (std::set<int>{1, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(vendedores.count(32));
  EXPECT_GE(vendedores.size(), 15u);
  EXPECT_TRUE(db.needsSupplement);  // the own agent is FORCE_SCAN

  ProductDatabase sinPropia;  // the default filter leaves our own products out
  ASSERT_EQ(LoadEmbeddedDatabase(sinPropia), 0);
  EXPECT_EQ(sinPropia.vendors.size(), db.vendors.size() - 1);
}

TEST_F(Base, ImagenesEmbebidas) {
  Bytes carga = Carga(kTres);
  // The payload in pieces of at most `n` bytes, each with its length.
  auto trocear = [&](size_t n, const Bytes& c) {
    std::vector<Bytes> piezas;
    // The last piece takes what is left: 16 bytes cut by 7 give pieces of 7, 7 and 2, each behind
    // its own four-byte length.
    for (size_t at = 0; at < c.size(); at += n) {
      Bytes p;
      size_t k = std::min(n, c.size() - at);
      U32(p, uint32_t(k));
      p.insert(p.end(), c.begin() + long(at), c.begin() + long(at + k));
      piezas.push_back(p);
    }
    return piezas;
  };
  Bytes rota = carga;
  rota[20] ^= 0x55;
  Bytes largaA = carga;
  // A now asks for 40 bytes more than all the pieces hold together.
  largaA[0] = static_cast<uint8_t>(largaA[0] + 40);
  Bytes primeraCorta(4, 0);
  U32(primeraCorta, 0);
  // Pieces of seven bytes split the eight-byte payload header in two and must still load. A first
  // piece of three bytes is refused, as it cannot even hold the four bytes of A.
  struct {
    const char* caso;
    std::vector<Bytes> piezas;
    int resultado;
  } casos[] = {
      {"una_pieza", trocear(100000, carga), 0},
      {"muchas_piezas", trocear(7, carga), 0},
      {"sin_piezas", {}, -1},
      {"a_mayor_que_las_piezas", trocear(10, largaA), -1},
      {"stream_roto", trocear(10, rota), -1},
      {"primera_pieza_corta", {Bytes{3, 0, 0, 0, 1, 2, 3}}, -1},
  };
  for (const auto& c : casos) {
    // Holds only pointers into the row's pieces, which therefore must stay alive and unchanged
    // during the load.
    std::vector<const uint8_t*> tabla;
    for (const Bytes& p : c.piezas) tabla.push_back(p.data());
    EmbeddedDatabase imagen{tabla.data(), tabla.size(), 1, 101};
    ProductDatabase db;
    EXPECT_EQ(LoadEmbeddedDatabase(db, imagen), c.resultado) << c.caso;
    // The text has three vendors, but the default filter leaves out 32, so a good load gives two.
    EXPECT_EQ(db.vendors.size(), c.resultado == 0 ? 2u : 0u) << c.caso;
  }
}

// When the system call fails, a 64-bit build can still answer 1 from its own pointer size, as it
// could not run on a 32-bit Windows. A 32-bit build cannot tell the two apart and answers -1.
TEST(AnchoDePlataforma, UnaBibliotecaDe64BitsEstaEnWindowsDe64) {
  MaquinaSimulada m;
  m.wow64Resultado = 0;  // the call fails
  prueba::Instalada instalada(m);
  EXPECT_EQ(PlatformWidth(), sizeof(void*) == 8 ? 1 : -1);
}

}  // namespace
}  // namespace tessaly
