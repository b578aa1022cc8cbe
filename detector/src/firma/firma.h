// Verification of database update signatures: DSA (FIPS 186) over the SHA-1
// digest (FIPS 180) of the whole blob, 1024-bit p and 160-bit q. Our own
// fixed-width arithmetic; nothing is allocated on the heap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaly {

struct DsaPublicKey {
  const uint8_t* p;  // 128 bytes, big-endian
  const uint8_t* q;  // 20 bytes
  const uint8_t* g;  // 128 bytes
  const uint8_t* y;  // 128 bytes
};

// The update key built into the library (a build setting).
const DsaPublicKey& UpdatePublicKey();

constexpr size_t kSignatureLength = 41;  // format byte 1, r and s of 20 bytes

// 0 valid, 1 format byte is not 1, 2 length is not 41, 3 does not verify.
int VerifyUpdateSignature(const uint8_t* data, size_t length, const uint8_t* signature,
                          size_t signatureLength);
int VerifySignatureWithKey(const DsaPublicKey& key, const uint8_t* data, size_t length,
                           const uint8_t* signature, size_t signatureLength);

// SHA-1 of `length` bytes into 20 bytes. The block routine is chosen at the
// first digest: the processor's SHA instructions when it has them.
void Sha1(const uint8_t* data, size_t length, uint8_t digest[20]);
void Sha1Portable(const uint8_t* data, size_t length, uint8_t digest[20]);
bool Sha1Accelerated();

}  // namespace tessaly
