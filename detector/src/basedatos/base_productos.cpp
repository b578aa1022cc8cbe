/*
 * Turns a compressed XML text into the vendors and products a detector works from. A recorded
 * update has its header checked when it is handed over and again on loading; without a usable one,
 * the built-in pieces are joined into the same payload form. Both sources then take one path:
 * inflate, parse, filter by vendor, load the versions. New vendors gather in a local list and
 * reach the database only once the whole text has loaded, so a rejected text adds nothing.
 */
#include "basedatos/base_productos.h"

#include <zlib.h>

#include <cstring>

#include "reglas/atributos.h"
#include "sistema/system_api.h"

namespace tessaly {

namespace {

constexpr int kPresupuestoAnidado = 500;
constexpr uint32_t kCapacidadVendedor = 256;

// Built byte by byte, so neither alignment nor host byte order matters: 01 02 00 00 reads as 513.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Closes the document on every way out, exceptions included.
struct Documento {
  _XML_DOCUMENT* doc;
  explicit Documento(_XML_DOCUMENT* d) : doc(d) {}
  ~Documento() {
    if (doc) XmlCloseDocument(doc);
  }
  Documento(const Documento&) = delete;
  Documento& operator=(const Documento&) = delete;
};

}  // namespace

bool VendorAccepted(uint32_t filterMode, uint8_t vendorId) {
  if (filterMode == kFilterSingleProduct || (filterMode & 0xFFFFu) == 0xFFFFu) return true;
  // The order decides mixed modes: 0x4001 has both bits set and leaves the own vendor out.
  if (filterMode & kFilterAllButOwn) return vendorId != kOwnVendorId;
  if (filterMode & kFilterOwnOnly) return vendorId == kOwnVendorId;
  return false;
}

int PlatformWidth() {
  // A 64-bit library runs only on 64-bit Windows; IsWow64Process would answer
  // "no" there, which means 32-bit Windows only to a 32-bit process.
  if constexpr (sizeof(void*) == 8) return 1;
  bool wow64 = false;
  switch (Sistema().IsWow64Process(wow64)) {
    case -1: return 0;  // no such function: a system older than 64-bit Windows
    case 0: return -1;
    default: return wow64 ? 1 : 0;
  }
}

ProductDatabase::ProductDatabase()
    : dbVersion(EmbeddedDatabaseImage().version), dbFormat(EmbeddedDatabaseImage().format) {}

bool UpdateHeaderValid(const uint8_t* blob, uint32_t size) {
  if (!blob || size < 8) return false;
  if (U16(blob + 4) != 1) return false;
  // The subtraction cannot wrap because size is at least 8 here, whereas N + 8 could; N = 100
  // needs a blob of 108 bytes or more.
  return U32(blob) <= size - 8;
}

bool ProductDatabase::SetDatabaseUpdate(const uint8_t* blob, uint32_t size,
                                        const uint8_t* signature, uint32_t signatureLength) {
  if (!blob || size == 0) return false;
  if (signature && signatureLength != 0) {
    const DsaPublicKey& clave = updateKey ? *updateKey : UpdatePublicKey();
    if (VerifySignatureWithKey(clave, blob, size, signature, signatureLength) != 0) return false;
  }
  if (!UpdateHeaderValid(blob, size)) return false;
  // Only the pointer is kept, so the host's bytes must stay in place for every later LoadDatabase.
  // A refused blob returns before this and leaves the earlier one recorded.
  updateBlob = blob;
  updateSize = size;
  return true;
}

int ProductDatabase::LoadDatabase() {
  // Frees the entries, so pointers that detectors and findings still hold to them must not be
  // followed after this.
  vendors.clear();
  needsSupplement = false;
  if (!updateBlob) return LoadEmbeddedDatabase(*this);
  if (!UpdateHeaderValid(updateBlob, updateSize)) return LoadEmbeddedDatabase(*this);

  // A blob that does not inflate or load leaves nothing of itself behind.
  std::string texto;
  // Past a valid header there is no falling back to the embedded database: a bad payload ends in
  // -1.
  if (InflateUpdatePayload(updateBlob + 8, U32(updateBlob), texto) != 0) return -1;
  if (LoadVendors(*this, texto.data(), texto.size()) != 0) return -1;
  dbFormat = U16(updateBlob + 4);
  dbVersion = U16(updateBlob + 6);
  return 0;
}

int InflateUpdatePayload(const uint8_t* payload, size_t available, std::string& text) {
  if (!payload || available < 8) return -1;
  uint32_t a = U32(payload), p = U32(payload + 4);
  // A counts its own 8-byte header, so a smaller value would wrap in the subtraction below.
  if (a < 8 || a > available || p > kMaxPlainLength) return -1;
  text.assign(static_cast<size_t>(p) + 1, '\0');
  // Passing P rather than the buffer size keeps the spare byte out of zlib's reach and makes a
  // stream longer than P fail.
  uLongf producido = p;
  uLong fuente = a - 8;
  if (uncompress2(reinterpret_cast<Bytef*>(text.data()), &producido, payload + 8, &fuente) != Z_OK)
    return -1;
  text.resize(producido);
  return 0;
}

int LoadEmbeddedDatabase(ProductDatabase& db, const EmbeddedDatabase& image) {
  if (!image.pieces || image.pieceCount == 0) return -1;
  const uint8_t* primera = image.pieces[0];
  if (U32(primera) < 4) return -1;  // A is the first piece's first four bytes
  uint32_t a = U32(primera + 4);
  if (a < 8) return -1;
  std::vector<uint8_t> carga;
  carga.reserve(a);
  for (size_t i = 0; i < image.pieceCount && carga.size() < a; ++i) {
    const uint8_t* pieza = image.pieces[i];
    // The last piece is cut to what is still needed: with A = 10, pieces of 6 and 8 bytes give 6
    // and 4.
    size_t n = std::min<size_t>(U32(pieza), a - carga.size());
    carga.insert(carga.end(), pieza + 4, pieza + 4 + n);
  }
  if (carga.size() != a) return -1;  // the pieces hold less than the payload claims

  std::string texto;
  if (InflateUpdatePayload(carga.data(), carga.size(), texto) != 0) return -1;
  size_t largo = strnlen(texto.data(), texto.size());
  return LoadVendors(db, texto.data(), largo);
}

int LoadVendors(ProductDatabase& db, const char* text, size_t length) {
  int ancho = PlatformWidth();
  if (!text || length == 0) return -1;
  Documento d(XmlCreateDocument(false));
  if (!d.doc) return -1;
  if (XmlLoadFromMemory(d.doc, text, static_cast<int64_t>(length), kPresupuestoAnidado) != 0)
    return -1;
  _XML_NODE* raiz = XmlRootElement(d.doc);
  if (!raiz) return -1;

  VendorList nuevos;
  bool suplemento = false;
  uintptr_t cursor = 0;
  while (_XML_NODE* e = XmlNextChildElement(raiz, cursor)) {
    if (!NombreEs(e, TW("VENDOR"))) return -1;
    auto company = LeerAtributo(d.doc, e, TW("COMPANY"), kCapacidadVendedor);
    auto id = LeerAtributo(d.doc, e, TW("ID"), kCapacidadVendedor);
    if (!company || !id) return -1;
    uint8_t vendorId = static_cast<uint8_t>(LeerEntero(*id));
    // Skipped before its versions are read, so an error inside them does not fail the load.
    if (!VendorAccepted(db.filterMode, vendorId)) continue;
    auto entrada = std::make_unique<VendorEntry>();
    entrada->company = std::move(*company);
    entrada->vendorId = vendorId;
    if (LoadVendorVersions(*entrada, d.doc, e, ancho, db.keyVersion) != 0) return -1;
    suplemento |= entrada->forceScan;
    nuevos.push_back(std::move(entrada));
  }
  for (auto& v : nuevos) db.vendors.push_back(std::move(v));
  db.needsSupplement |= suplemento;
  return 0;
}

int LoadVendorVersions(VendorEntry& entry, _XML_DOCUMENT* doc, _XML_NODE* vendor,
                       int platformWidth, int keyVersion) {
  uintptr_t cursor = 0;
  while (_XML_NODE* e = XmlNextChildElement(vendor, cursor)) {
    if (!NombreEs(e, TW("VERSION"))) return -1;
    auto producto = std::make_unique<CProduct>();
    producto->platformWidth = platformWidth;
    if (!producto->Load(doc, e, keyVersion)) return -1;
    // One product that forces a scan marks its vendor, and through it the database's
    // needsSupplement once the whole text has loaded.
    entry.forceScan |= producto->forceScan;
    entry.products.push_back(std::move(producto));
  }
  return 0;
}

}  // namespace tessaly
