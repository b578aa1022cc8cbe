// Update signatures: a DSA key pair generated with OpenSSL signs blobs, and
// the library's own verification must agree.
#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/dsa.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "firma/firma.h"

namespace tessaly {
namespace {

using Bytes = std::vector<uint8_t>;

// Checks the library's DSA verification and SHA-1 against keys and signatures made by OpenSSL.
// ClaveDePrueba holds the key pair, Firmar signs a blob and repacks the DER result into the
// 41-byte form, and Verificar passes the raw public numbers to VerifySignatureWithKey. The tests
// expect 0 for a match, 1 for a wrong format byte, 2 for a wrong length and 3 for a signature that
// does not fit the data. The key that publica returns points into the vectors of its Clave, which
// must outlive it.
struct Clave {
  EVP_PKEY* pkey = nullptr;
  Bytes p, q, g, y;
  DsaPublicKey publica() const { return {p.data(), q.data(), g.data(), y.data()}; }
};

Bytes Parametro(EVP_PKEY* k, const char* nombre, int ancho) {
  // Starting from null makes OpenSSL allocate the number, so it has to be freed here.
  BIGNUM* bn = nullptr;
  EXPECT_EQ(EVP_PKEY_get_bn_param(k, nombre, &bn), 1);
  Bytes b(static_cast<size_t>(ancho));
  // Pads with leading zeros, so a number that happens to be short still fills ancho bytes.
  EXPECT_EQ(BN_bn2binpad(bn, b.data(), ancho), ancho);
  BN_free(bn);
  return b;
}

const Clave& ClaveDePrueba() {
  // The static local generates the pair once, on the first call, so signing and verifying share
  // the same key.
  static const Clave clave = [] {
    Clave c;
    EVP_PKEY_CTX* pctx = EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr);
    EVP_PKEY* params = nullptr;
    EXPECT_EQ(EVP_PKEY_paramgen_init(pctx), 1);
    // 1024 bits for p and 160 for q fix the 128- and 20-byte widths read below, and the 20 bytes
    // each of r and s.
    EXPECT_EQ(EVP_PKEY_CTX_set_dsa_paramgen_bits(pctx, 1024), 1);
    EXPECT_EQ(EVP_PKEY_CTX_set_dsa_paramgen_q_bits(pctx, 160), 1);
    EXPECT_EQ(EVP_PKEY_paramgen(pctx, &params), 1);
    EVP_PKEY_CTX* kctx = EVP_PKEY_CTX_new_from_pkey(nullptr, params, nullptr);
    EXPECT_EQ(EVP_PKEY_keygen_init(kctx), 1);
    EXPECT_EQ(EVP_PKEY_keygen(kctx, &c.pkey), 1);
    EVP_PKEY_CTX_free(kctx);
    EVP_PKEY_free(params);
    EVP_PKEY_CTX_free(pctx);
    c.p = Parametro(c.pkey, OSSL_PKEY_PARAM_FFC_P, 128);
    c.q = Parametro(c.pkey, OSSL_PKEY_PARAM_FFC_Q, 20);
    c.g = Parametro(c.pkey, OSSL_PKEY_PARAM_FFC_G, 128);
    c.y = Parametro(c.pkey, OSSL_PKEY_PARAM_PUB_KEY, 128);
    return c;
  }();
  return clave;
}

// Reads one DER INTEGER into 20 big-endian bytes.
bool Entero(const uint8_t*& p, const uint8_t* fin, uint8_t* destino) {
  // One length byte is enough: under a 160-bit q, r and s take at most 21 bytes. On success p ends
  // after the integer, ready for the next one.
  if (fin - p < 2 || p[0] != 0x02) return false;
  size_t n = p[1];
  p += 2;
  if (static_cast<size_t>(fin - p) < n) return false;
  const uint8_t* v = p;
  p += n;
  while (n > 20 && *v == 0) ++v, --n;
  if (n > 20) return false;
  // DER integers vary in length: a 21-byte one loses its leading 00 above, and a 19-byte one lands
  // at offset 1 behind a zero.
  std::fill(destino, destino + 20, 0);
  std::copy(v, v + n, destino + (20 - n));
  return true;
}

// Format byte 1, r and s of 20 bytes each.
Bytes Firmar(const Bytes& datos) {
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  EXPECT_EQ(EVP_DigestSignInit(md, nullptr, EVP_sha1(), nullptr, ClaveDePrueba().pkey), 1);
  size_t largo = 0;
  // With a null buffer this gives only an upper bound; the second call sets largo to the real
  // length, which can be shorter.
  EXPECT_EQ(EVP_DigestSign(md, nullptr, &largo, datos.data(), datos.size()), 1);
  Bytes der(largo);
  EXPECT_EQ(EVP_DigestSign(md, der.data(), &largo, datos.data(), datos.size()), 1);
  EVP_MD_CTX_free(md);
  Bytes firma(41, 0);
  firma[0] = 1;
  // The header is two bytes because the body is at most 2 * (2 + 21) = 46, below the 128 where DER
  // lengths grow.
  const uint8_t* p = der.data() + 2;  // SEQUENCE of r and s
  const uint8_t* fin = der.data() + largo;
  EXPECT_TRUE(Entero(p, fin, firma.data() + 1));
  EXPECT_TRUE(Entero(p, fin, firma.data() + 21));
  return firma;
}

int Verificar(const Bytes& datos, const Bytes& firma) {
  return VerifySignatureWithKey(ClaveDePrueba().publica(), datos.data(), datos.size(), firma.data(),
                                firma.size());
}

Bytes Blob(size_t n) {
  Bytes b(n);
  // A repeatable pattern that wraps at 256: 7, 138, then 269 - 256 = 13.
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 131 + 7);
  return b;
}

TEST(Firma, FirmaValidaYUnByteCambiado) {
  const Bytes datos = Blob(5000);
  const Bytes firma = Firmar(datos);
  EXPECT_EQ(Verificar(datos, firma), 0);
  for (size_t pos : {size_t(0), size_t(3), size_t(7), size_t(8), size_t(2500), datos.size() - 1}) {
    Bytes otro = datos;
    otro[pos] ^= 0x01;
    EXPECT_EQ(Verificar(otro, firma), 3) << "byte " << pos;
  }
  // First and last bytes of r, then of s. Byte 0 is left out because a wrong format gives 1, not
  // 3.
  for (size_t pos : {size_t(1), size_t(20), size_t(21), size_t(40)}) {
    Bytes otra = firma;
    otra[pos] ^= 0x80;
    EXPECT_EQ(Verificar(datos, otra), 3) << "signature byte " << pos;
  }
}

TEST(Firma, VariasLongitudesDeDatos) {
  // Around the SHA-1 block and padding boundaries, and the empty blob.
  for (size_t n : {0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 100000}) {
    const Bytes datos = Blob(n);
    EXPECT_EQ(Verificar(datos, Firmar(datos)), 0) << n << " bytes";
  }
}

TEST(Firma, FormaDeLaFirma) {
  const Bytes datos = Blob(10);
  Bytes firma = Firmar(datos);
  struct Caso {
    const char* caso;
    Bytes firma;
    int esperado;
  };
  Bytes corta(firma.begin(), firma.end() - 1), larga = firma;
  larga.push_back(0);
  Bytes cero = firma, dos = firma;
  cero[0] = 0;
  dos[0] = 2;
  // A first byte of 0 would give 1 at the right length, so the 2 expected for corta0 shows that
  // length is judged before format.
  Bytes corta0(40, 0), larga1(42, 1);
  // DSA requires r and s between 1 and q - 1, so 0 and q are the nearest values outside.
  Bytes r0 = firma, s0 = firma, rq = firma, sq = firma;
  std::fill(r0.begin() + 1, r0.begin() + 21, 0);
  std::fill(s0.begin() + 21, s0.end(), 0);
  std::copy(ClaveDePrueba().q.begin(), ClaveDePrueba().q.end(), rq.begin() + 1);
  std::copy(ClaveDePrueba().q.begin(), ClaveDePrueba().q.end(), sq.begin() + 21);
  const Caso casos[] = {
      {"40 bytes", corta, 2},     {"42 bytes", larga, 2},   {"40 ceros", corta0, 2}, {"42 unos", larga1, 2},
      {"formato 0", cero, 1},     {"formato 2", dos, 1},    {"r = 0", r0, 3},        {"s = 0", s0, 3},
      {"r = q", rq, 3},           {"s = q", sq, 3},
  };
  for (const Caso& c : casos) EXPECT_EQ(Verificar(datos, c.firma), c.esperado) << c.caso;
}

TEST(Firma, ClaveIncorporadaNoAceptaFirmasAjenas) {
  const Bytes datos = Blob(100);
  const Bytes firma = Firmar(datos);
  // Well formed but signed with the test key, so it must fail against the built-in one; cut to 40
  // bytes it fails on length instead.
  EXPECT_EQ(VerifyUpdateSignature(datos.data(), datos.size(), firma.data(), firma.size()), 3);
  EXPECT_EQ(VerifyUpdateSignature(datos.data(), datos.size(), firma.data(), 40), 2);
}

TEST(Firma, Sha1Conocido) {
  auto hex = [](const std::string& s) {
    uint8_t d[20];
    Sha1(reinterpret_cast<const uint8_t*>(s.data()), s.size(), d);
    std::string out;
    for (uint8_t b : d) out += "0123456789abcdef"[b >> 4], out += "0123456789abcdef"[b & 15];
    return out;
  };
  // The last message has 56 bytes, the first length whose padding spills into a second block.
  EXPECT_EQ(hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

TEST(Firma, RutinaConInstruccionesIgualALaPortable) {
  // Where the processor has no SHA instructions both paths are the portable one.
  Bytes datos = Blob(5000);
  // Lengths on both sides of the padding limit and of one and two 64-byte blocks; each hashes a
  // prefix of the same blob.
  for (size_t n : {0, 3, 55, 56, 64, 65, 127, 128, 129, 1000, 4999}) {
    uint8_t a[20], b[20];
    Sha1(datos.data(), n, a);
    Sha1Portable(datos.data(), n, b);
    EXPECT_EQ(std::vector<uint8_t>(a, a + 20), std::vector<uint8_t>(b, b + 20)) << n << " bytes";
  }
  std::printf("SHA instructions in use: %s\n", Sha1Accelerated() ? "yes" : "no");
}

}  // namespace
}  // namespace tessaly
