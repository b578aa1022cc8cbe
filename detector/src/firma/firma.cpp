// DSA verification over SHA-1 with fixed-width numbers: 1024 bits as 32
// words of 32 bits, least significant first; products of 2048 bits.
#include "firma/firma.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace tessaly {

// --- SHA-1 --------------------------------------------------------------------

namespace {

// `n` must lie between 1 and 31, because a shift by 32 is undefined.
inline uint32_t Rotar(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Folds one 64-byte block into `h`: 16 big-endian words are expanded to 80, one for each round.
void BloqueSha1(uint32_t h[5], const uint8_t* b) {
  uint32_t w[80];
  for (int i = 0; i < 16; ++i)
    w[i] = uint32_t(b[4 * i]) << 24 | uint32_t(b[4 * i + 1]) << 16 | uint32_t(b[4 * i + 2]) << 8 | b[4 * i + 3];
  for (int i = 16; i < 80; ++i) w[i] = Rotar(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
  uint32_t a = h[0], bb = h[1], c = h[2], d = h[3], e = h[4];
  for (int i = 0; i < 80; ++i) {
    uint32_t f, k;
    if (i < 20) f = (bb & c) | (~bb & d), k = 0x5A827999;
    else if (i < 40) f = bb ^ c ^ d, k = 0x6ED9EBA1;
    else if (i < 60) f = (bb & c) | (bb & d) | (c & d), k = 0x8F1BBCDC;
    else f = bb ^ c ^ d, k = 0xCA62C1D6;
    uint32_t t = Rotar(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = Rotar(bb, 30);
    bb = a;
    a = t;
  }
  // The rounds work on copies; adding the result to the old state chains this block to those
  // before it.
  h[0] += a;
  h[1] += bb;
  h[2] += c;
  h[3] += d;
  h[4] += e;
}

// The SHA instructions (x86): four rounds per instruction.
#if defined(__x86_64__) || defined(__i386__)
#define TSL_SHA_X86 1
// The target attribute compiles these instructions in whatever the build flags say, so this may be
// called only after CpuConSha has returned true.
__attribute__((target("sha,sse4.1"))) void BloquesSha1Instrucciones(uint32_t h[5], const uint8_t* b, size_t n) {
  // Reverses all 16 bytes, which decodes the big-endian words and puts the first one in the top
  // lane, where the SHA instructions expect it.
  const __m128i orden = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0x1B);
  __m128i e0 = _mm_set_epi32(static_cast<int>(h[4]), 0, 0, 0);
  for (; n; --n, b += 64) {
    const __m128i abcdAntes = abcd, eAntes = e0;
    __m128i w[4];
    for (int i = 0; i < 4; ++i)
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * i)), orden);
    __m128i previo = abcd;
    for (int k = 0; k < 20; ++k) {
      // Words 4k..4k+3 of the schedule, from the four groups before them.
      if (k >= 4)
        w[k % 4] = _mm_sha1msg2_epu32(
            _mm_xor_si128(_mm_sha1msg1_epu32(w[k % 4], w[(k + 1) % 4]), w[(k + 2) % 4]), w[(k + 3) % 4]);
      // The first group adds the stored e directly. Later groups derive e from the a of four
      // rounds earlier, which is why `previo` lags one group behind `abcd`.
      __m128i e = k == 0 ? _mm_add_epi32(e0, w[0]) : _mm_sha1nexte_epu32(previo, w[k % 4]);
      previo = abcd;
      // Five groups of four rounds share one function and constant; group 7, rounds 28 to 31, uses
      // number 1. The selector must be a compile-time constant, hence the switch.
      switch (k / 5) {
        case 0: abcd = _mm_sha1rnds4_epu32(abcd, e, 0); break;
        case 1: abcd = _mm_sha1rnds4_epu32(abcd, e, 1); break;
        case 2: abcd = _mm_sha1rnds4_epu32(abcd, e, 2); break;
        default: abcd = _mm_sha1rnds4_epu32(abcd, e, 3); break;
      }
    }
    e0 = _mm_sha1nexte_epu32(previo, eAntes);
    abcd = _mm_add_epi32(abcd, abcdAntes);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_shuffle_epi32(abcd, 0x1B));
  h[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}

bool CpuConSha() {
  unsigned a, b, c, d;
  // Leaf 7 may be queried only if the processor reports it; bit 29 of its EBX announces the SHA
  // instructions.
  if (__get_cpuid_max(0, nullptr) < 7) return false;
  __cpuid_count(7, 0, a, b, c, d);
  (void)a, (void)c, (void)d;
  return (b >> 29) & 1;
}
#endif

void BloquesSha1Portables(uint32_t h[5], const uint8_t* b, size_t n) {
  for (; n; --n, b += 64) BloqueSha1(h, b);
}

using RutinaSha1 = void (*)(uint32_t h[5], const uint8_t* b, size_t n);

// Chosen once per process, at the first digest.
RutinaSha1 Rutina() {
  static const RutinaSha1 rutina = [] {
#ifdef TSL_SHA_X86
    if (CpuConSha()) return &BloquesSha1Instrucciones;
#endif
    return &BloquesSha1Portables;
  }();
  return rutina;
}

void Sha1Con(RutinaSha1 bloques, const uint8_t* data, size_t length, uint8_t digest[20]) {
  uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  const size_t completos = length / 64;
  if (completos) bloques(h, data, completos);
  size_t i = completos * 64;
  uint8_t final[128] = {};
  size_t resto = length - i;
  // Skipped for an empty rest, since `data` may be null when the length is 0.
  if (resto) std::memcpy(final, data + i, resto);
  final[resto] = 0x80;
  // The 0x80 byte and the 8-byte length must fit behind the rest: 55 bytes fill exactly one block,
  // 56 need a second.
  size_t total = resto + 1 + 8 <= 64 ? 64 : 128;
  const uint64_t bits = static_cast<uint64_t>(length) * 8;
  for (int k = 0; k < 8; ++k) final[total - 1 - k] = static_cast<uint8_t>(bits >> (8 * k));
  bloques(h, final, total / 64);
  for (int k = 0; k < 5; ++k)
    for (int j = 0; j < 4; ++j) digest[4 * k + j] = static_cast<uint8_t>(h[k] >> (24 - 8 * j));
}

}  // namespace

void Sha1(const uint8_t* data, size_t length, uint8_t digest[20]) { Sha1Con(Rutina(), data, length, digest); }
void Sha1Portable(const uint8_t* data, size_t length, uint8_t digest[20]) {
  Sha1Con(&BloquesSha1Portables, data, length, digest);
}
bool Sha1Accelerated() { return Rutina() != &BloquesSha1Portables; }

// --- fixed-width numbers ----------------------------------------------------------

namespace {

constexpr int N = 32;  // words of a 1024-bit number

struct Num {
  uint32_t w[N];
};
struct Ancho {
  uint32_t w[2 * N];
};

Num Cero() {
  Num n;
  std::memset(n.w, 0, sizeof n.w);
  return n;
}

// Turns big-endian bytes into words with the least significant first: 01 02 03 04 05 becomes w[0]
// = 0x02030405 and w[1] = 1. `largo` may be at most 128.
Num DesdeBytes(const uint8_t* b, size_t largo) {
  Num n = Cero();
  for (size_t i = 0; i < largo; ++i) {
    size_t desdeAbajo = largo - 1 - i;
    n.w[desdeAbajo / 4] |= uint32_t(b[i]) << (8 * (desdeAbajo % 4));
  }
  return n;
}

int Comparar(const Num& a, const Num& b) {
  for (int i = N - 1; i >= 0; --i) {
    if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
  }
  return 0;
}

bool EsCero(const Num& a) {
  for (uint32_t x : a.w)
    if (x) return false;
  return true;
}

// Returns 1 when a is less than b; the result has then wrapped by 2^1024. `r` may be the same
// object as `a` or `b`, because each word is read before it is written.
uint32_t Restar(Num& r, const Num& a, const Num& b) {
  uint64_t prestamo = 0;
  for (int i = 0; i < N; ++i) {
    uint64_t d = uint64_t(a.w[i]) - b.w[i] - prestamo;
    r.w[i] = static_cast<uint32_t>(d);
    prestamo = (d >> 32) & 1;
  }
  return static_cast<uint32_t>(prestamo);
}

Ancho Multiplicar(const Num& a, const Num& b) {
  Ancho r;
  std::memset(r.w, 0, sizeof r.w);
  for (int j = 0; j < N; ++j) {  // one word of the multiplier at a time
    uint64_t acarreo = 0;
    if (!b.w[j]) continue;
    for (int i = 0; i < N; ++i) {
      // Cannot overflow: the largest product plus two 32-bit values is exactly 2^64 - 1.
      uint64_t t = uint64_t(a.w[i]) * b.w[j] + r.w[i + j] + acarreo;
      r.w[i + j] = static_cast<uint32_t>(t);
      acarreo = t >> 32;
    }
    // A plain assignment is enough, because earlier passes reached no further than word j + N - 1.
    r.w[j + N] = static_cast<uint32_t>(acarreo);
  }
  return r;
}

// Remainder (and quotient) of a 2048-bit number by a 1024-bit one: Knuth's
// algorithm D on normalised words. The divisor must not be zero.
void Dividir(const Ancho& u, const Num& v, Ancho* cociente, Num& resto) {
  // Counts the significant words of the divisor, and `m` below those of the dividend; the steps
  // that follow read word n - 1, so n must be at least 1.
  int n = N;
  while (n > 0 && v.w[n - 1] == 0) --n;
  int m = 2 * N;
  while (m > 0 && u.w[m - 1] == 0) --m;
  if (cociente) std::memset(cociente->w, 0, sizeof cociente->w);
  resto = Cero();
  // A dividend with fewer words is smaller than the divisor: the quotient stays 0 and the dividend
  // is the remainder.
  if (m < n) {
    std::memcpy(resto.w, u.w, sizeof(uint32_t) * static_cast<size_t>(m));
    return;
  }
  // Shifting both numbers until the divisor's top bit is set leaves the quotient unchanged and
  // keeps each estimated digit at most two too large.
  int s = 0;
  while (!(v.w[n - 1] & (0x80000000u >> s))) ++s;
  // The dividend gets one extra word for the bits shifted out at the top.
  uint32_t vn[N], un[2 * N + 1];
  for (int i = n - 1; i > 0; --i) vn[i] = (v.w[i] << s) | (s ? v.w[i - 1] >> (32 - s) : 0);
  vn[0] = v.w[0] << s;
  un[m] = s ? u.w[m - 1] >> (32 - s) : 0;
  for (int i = m - 1; i > 0; --i) un[i] = (u.w[i] << s) | (s ? u.w[i - 1] >> (32 - s) : 0);
  un[0] = u.w[0] << s;
  for (int j = m - n; j >= 0; --j) {
    uint64_t numerador = (uint64_t(un[j + n]) << 32) | un[j + n - 1];
    uint64_t qhat = numerador / vn[n - 1];
    uint64_t rhat = numerador % vn[n - 1];
    // The second divisor word corrects the estimate. Once `rhat` exceeds 32 bits the test can no
    // longer succeed and its shift would overflow, so the loop ends.
    while (qhat > 0xFFFFFFFFull || (n >= 2 && qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2]))) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat > 0xFFFFFFFFull) break;
    }
    // Subtracts qhat times the divisor in place; `acarreo` carries the product and `prestamo` the
    // borrow of the subtraction.
    int64_t prestamo = 0;
    uint64_t acarreo = 0;
    for (int i = 0; i < n; ++i) {
      uint64_t p = qhat * vn[i] + acarreo;
      acarreo = p >> 32;
      int64_t t = int64_t(un[i + j]) - prestamo - int64_t(p & 0xFFFFFFFFull);
      un[i + j] = static_cast<uint32_t>(t);
      prestamo = t < 0 ? 1 : 0;
    }
    int64_t t = int64_t(un[j + n]) - prestamo - int64_t(acarreo);
    un[j + n] = static_cast<uint32_t>(t);
    if (t < 0) {  // the estimate was one too large: add the divisor back
      --qhat;
      uint64_t c = 0;
      for (int i = 0; i < n; ++i) {
        uint64_t suma = uint64_t(un[i + j]) + vn[i] + c;
        un[i + j] = static_cast<uint32_t>(suma);
        c = suma >> 32;
      }
      // This carry cancels the borrow that made the top word negative, so the wrap is intended.
      un[j + n] += static_cast<uint32_t>(c);
    }
    if (cociente) cociente->w[j] = static_cast<uint32_t>(qhat);
  }
  // The remainder is still shifted left by `s` and is moved back here. Reading word n is valid
  // because `un` holds m + 1 words and m is at least n.
  for (int i = 0; i < n; ++i) resto.w[i] = (un[i] >> s) | (s && i + 1 <= n ? uint32_t(uint64_t(un[i + 1]) << (32 - s)) : 0);
}

Ancho Ensanchar(const Num& a) {
  Ancho r;
  std::memset(r.w, 0, sizeof r.w);
  std::memcpy(r.w, a.w, sizeof a.w);
  return r;
}

Num Reducir(const Num& a, const Num& m) {
  Num r;
  Dividir(Ensanchar(a), m, nullptr, r);
  return r;
}

Num MultiplicarMod(const Num& a, const Num& b, const Num& m) {
  Num r;
  Dividir(Multiplicar(a, b), m, nullptr, r);
  return r;
}

Num PotenciaMod(Num base, const Num& exponente, const Num& m) {
  Num r = Cero();
  r.w[0] = 1;
  // Gives 0 instead of 1 for a modulus of 1.
  r = Reducir(r, m);
  base = Reducir(base, m);
  int alto = N - 1;
  while (alto >= 0 && exponente.w[alto] == 0) --alto;
  // Walks the exponent from its lowest bit while `base` is squared: for 5, binary 101, the result
  // takes base^1 and base^4. An exponent of 0 skips the loop and leaves 1 mod m.
  for (int i = 0; i <= alto; ++i) {
    for (int bit = 0; bit < 32; ++bit) {
      if (exponente.w[i] & (1u << bit)) r = MultiplicarMod(r, base, m);
      base = MultiplicarMod(base, base, m);
    }
  }
  return r;
}

// a^-1 mod m by the extended Euclidean algorithm, coefficients kept mod m.
Num InversoMod(const Num& a, const Num& m) {
  // In each step t times a equals r modulo m, for both pairs. For 3 modulo 7 the remainders run 7,
  // 3, 1, 0 and the coefficients 0, 1, 5, 0, so the result is 5, as 3 * 5 = 15 = 2 * 7 + 1. It is
  // an inverse only if a and m share no factor.
  Num r0 = m, r1 = Reducir(a, m);
  Num t0 = Cero(), t1 = Cero();
  t1.w[0] = 1;
  while (!EsCero(r1)) {
    Ancho q;
    Num resto;
    Dividir(Ensanchar(r0), r1, &q, resto);
    Num cociente;
    // The upper half can be dropped, since the quotient never exceeds r0, a 1024-bit number.
    std::memcpy(cociente.w, q.w, sizeof cociente.w);
    // t0 - q * t1 (mod m)
    Num producto = MultiplicarMod(Reducir(cociente, m), t1, m);
    Num nuevo;
    // A borrow means the difference is negative; the wrapped value is then replaced by one between
    // 0 and m.
    if (Restar(nuevo, t0, producto)) {
      Num tmp;
      Restar(tmp, m, producto);  // m - producto + t0, without overflow
      uint64_t c = 0;
      for (int i = 0; i < N; ++i) {
        uint64_t s = uint64_t(tmp.w[i]) + t0.w[i] + c;
        nuevo.w[i] = static_cast<uint32_t>(s);
        c = s >> 32;
      }
    }
    r0 = r1;
    r1 = resto;
    t0 = t1;
    t1 = nuevo;
  }
  return t0;
}

}  // namespace

int VerifySignatureWithKey(const DsaPublicKey& key, const uint8_t* data, size_t length,
                           const uint8_t* signature, size_t signatureLength) {
  // Returns 0 for a valid signature, 1 if it is missing or does not begin with 1, 2 for a wrong
  // length and 3 for failed arithmetic checks. The length is tested first, so the fixed offsets
  // below can be read.
  if (signatureLength != kSignatureLength) return 2;
  if (!signature || signature[0] != 1) return 1;
  uint8_t h[20];
  Sha1(length ? data : nullptr, length, h);
  const Num r = DesdeBytes(signature + 1, 20), s = DesdeBytes(signature + 21, 20);
  const Num p = DesdeBytes(key.p, 128), q = DesdeBytes(key.q, 20), g = DesdeBytes(key.g, 128),
            y = DesdeBytes(key.y, 128);
  // Both serve as divisors below, and Dividir needs a nonzero one.
  if (EsCero(q) || EsCero(p)) return 3;
  // Both halves must lie between 1 and q - 1; a zero `s` would have no inverse.
  if (EsCero(r) || Comparar(r, q) >= 0 || EsCero(s) || Comparar(s, q) >= 0) return 3;
  const Num w = InversoMod(s, q);
  const Num u1 = MultiplicarMod(DesdeBytes(h, 20), w, q);
  const Num u2 = MultiplicarMod(r, w, q);
  // Combines g^u1 and y^u2 modulo p before reducing modulo q; the order matters, because reducing
  // the factors modulo q first would give another value. The signature holds if the result equals
  // r.
  const Num v = Reducir(MultiplicarMod(PotenciaMod(g, u1, p), PotenciaMod(y, u2, p), p), q);
  return Comparar(v, r) == 0 ? 0 : 3;
}

int VerifyUpdateSignature(const uint8_t* data, size_t length, const uint8_t* signature,
                          size_t signatureLength) {
  return VerifySignatureWithKey(UpdatePublicKey(), data, length, signature, signatureLength);
}

}  // namespace tessaly
