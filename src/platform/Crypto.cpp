/*
 * Random bytes and text digests come from OpenSSL, and both calls run the one-time set-up first.
 */
#include "platform/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <climits>

namespace eng {

void Crypto::Prepare() {
  // A local static's initialiser runs once, even when threads race to the first call.
  static const bool done [[maybe_unused]] = OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1;
}

bool Crypto::SecureBytes(std::span<uint8_t> out) {
  Prepare();
  // RAND_bytes takes an int count; a larger size would not survive the cast.
  if (out.size() > static_cast<size_t>(INT_MAX)) return false;
  return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

std::string Crypto::Sha256Hex(std::string_view text) {
  Prepare();
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (unsigned char byte : digest) {
    // High nibble first: 0x3A gives '3', then 'a'.
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

}  // namespace eng
