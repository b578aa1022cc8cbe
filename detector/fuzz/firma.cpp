// libFuzzer target: the update signature check, with the built-in key and
// with keys taken from the input (arbitrary moduli for the big-number code).
#include <cstddef>
#include <cstdint>

#include "firma/firma.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // First byte: the signature's length, so that every length is tried.
  const size_t largoFirma = data[0] % 48;
  ++data;
  --size;
  if (size < largoFirma) return 0;
  const uint8_t* firma = data;
  VerifyUpdateSignature(data + largoFirma, size - largoFirma, firma, largoFirma);
  constexpr size_t kClave = 128 + 20 + 128 + 128;
  if (size >= largoFirma + kClave) {
    const uint8_t* k = data + largoFirma;
    DsaPublicKey clave{k, k + 128, k + 148, k + 276};
    VerifySignatureWithKey(clave, k + kClave, size - largoFirma - kClave, firma, largoFirma);
  }
  return 0;
}
