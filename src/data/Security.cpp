/*
 * Encrypts saved text and reads it back, with the key carried inside the result. Encrypt draws a
 * key, runs AES, encodes to Base64 and splices the key in; Decrypt cuts the key out first and then
 * undoes the other steps in reverse. RunCipher serves both directions, and text that cannot be
 * read back is refused with std::runtime_error.
 */
#include "data/Security.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Crypto.h"
#include "platform/Random.h"

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Takes 16 bytes from the start of `key`, once as key and once as IV, without looking at its
// length, so callers must pass at least that many.
std::string RunCipher(bool encrypt, std::string_view input, std::string_view key) {
  eng::Crypto::Prepare();
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("cipher context could not be created");
  const unsigned char* key_bytes = Bytes(key);
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_bytes, key_bytes, encrypt ? 1 : 0) != 1) {
    throw std::runtime_error("cipher could not be initialised");
  }
  // Padding adds 1 to 16 bytes when encrypting, which the spare 32 cover: 10 bytes in give 16 out,
  // 16 give 32.
  std::vector<unsigned char> out(input.size() + 32);
  int written = 0;
  int total = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, Bytes(input), static_cast<int>(input.size())) != 1) {
    throw std::runtime_error("cipher failed");
  }
  total = written;
  // Writes the padded last block, or checks and strips the padding when decrypting, hence the two
  // messages. Its output goes behind what the update step produced.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) {
    throw std::runtime_error(encrypt ? "cipher failed" : "the stored text has a wrong padding");
  }
  total += written;
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(total));
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must still be inside the text.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr uint32_t min_by_length[] = {0, 0x80, 0x800, 0x10000};
    // Refuses a form longer than the character needs (C0 80 gives 0, below 0x80), values past the
    // Unicode range, and surrogates.
    if (code < min_by_length[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string Security::RandomKey() {
  std::string key;
  key.reserve(KeyLength);
  for (size_t i = 0; i < KeyLength; ++i) key.push_back(KeySeed[static_cast<size_t>(eng::Random::Range(0, 64))]);
  return key;
}

std::string Security::Encrypt(std::string_view input) { return EncryptWithKey(input, RandomKey()); }

std::string Security::EncryptWithKey(std::string_view input, std::string_view key) {
  if (key.size() != KeyLength) throw std::invalid_argument("the cipher key must have 16 characters");
  std::string text = Base64Encode(RunCipher(true, input, key));
  // Ten input bytes give 16 cipher bytes and 24 Base64 characters, so the key goes in at 24 % 16 =
  // 8.
  size_t at = text.size() % KeyLength;
  text.insert(at, key);
  return text;
}

std::string Security::Decrypt(std::string_view input) {
  if (input.size() < KeyLength) throw std::runtime_error("the stored text is too short to hold a key");
  // The 16 inserted characters leave the remainder unchanged (40 % 16 = 8), so the same position
  // comes out. With 16 characters or more, the key always fits between `at` and the end.
  size_t at = input.size() % KeyLength;
  std::string key(input.substr(at, KeyLength));
  std::string base64 = std::string(input.substr(0, at)) + std::string(input.substr(at + KeyLength));
  std::string cipher = Base64Decode(base64);
  if (cipher.empty() || cipher.size() % 16 != 0) {
    throw std::runtime_error("the stored text is not a whole number of cipher blocks");
  }
  std::string plain = RunCipher(false, cipher, key);
  // A wrong key can still end in valid padding by chance, so the resulting text is checked as
  // well.
  if (!IsValidUtf8(plain)) throw std::runtime_error("the stored text does not decipher into UTF-8 text");
  return plain;
}

std::string Security::Base64Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

std::string Security::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) throw std::runtime_error("the stored text is not Base64 (length)");
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // Only up to two trailing "=" are exempt, so one elsewhere is refused. White space is refused
  // too, though EVP_DecodeBlock would trim it at the ends.
  for (size_t i = 0; i < text.size() - padding; ++i) {
    char c = text[i];
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (!ok) throw std::runtime_error("the stored text is not Base64");
  }
  if (text.empty()) return {};
  // 24 characters make room for 18 bytes; with two "=" the final resize brings that down to the
  // real 16.
  std::string out(text.size() / 4 * 3, '\0');
  int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text), static_cast<int>(text.size()));
  if (written < 0) throw std::runtime_error("the stored text is not Base64");
  // EVP_DecodeBlock counts the "=" padding as data bytes.
  out.resize(static_cast<size_t>(written) - padding);
  return out;
}
