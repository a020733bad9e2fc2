#pragma once
// The system's secure random source and SHA-256, for the shoe's seed and its
// commitment.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class Crypto {
 public:
  // Fills `out` from the secure random source (OpenSSL RAND_bytes). False when
  // the source cannot deliver; `out` is then not to be used.
  static bool SecureBytes(std::span<uint8_t> out);
  // SHA-256 of the bytes of `text`, as 64 lowercase hex digits.
  static std::string Sha256Hex(std::string_view text);
  // Sets OpenSSL up once, without the system's configuration file: nothing
  // here needs it, and reading it costs start-up time and memory. Every use of
  // the library calls this first, since the first set-up decides.
  static void Prepare();
};

}  // namespace eng
