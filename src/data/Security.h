#pragma once
// The text cipher of the saved records: AES-128-CBC with PKCS#7 under a random
// 16-character key that is also the IV, Base64 of the ciphertext, and the key
// inserted into the Base64 text at (its length % 16). The key travels inside the
// stored text; nothing else is stored.
#include <string>
#include <string_view>

class Security {
 public:
  // The 64 characters of standard Base64, in order.
  static constexpr std::string_view KeySeed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  static constexpr size_t KeyLength = 16;

  static std::string RandomKey();
  static std::string Encrypt(std::string_view input);
  // Throws std::runtime_error when the text is too short, not Base64, of a
  // wrong length or padding, or does not decipher into UTF-8 text.
  static std::string Decrypt(std::string_view input);

  // Key given explicitly; Encrypt uses RandomKey().
  static std::string EncryptWithKey(std::string_view input, std::string_view key);
  static std::string Base64Encode(std::string_view bytes);
  static std::string Base64Decode(std::string_view text);  // throws std::runtime_error
};
