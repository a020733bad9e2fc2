#include "platform/Crypto.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using eng::Crypto;

// Digests checked with `printf %s TEXT | sha256sum`.
TEST(CryptoTest, Sha256HexOfKnownTexts) {
  EXPECT_EQ(Crypto::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Crypto::Sha256Hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"),
            "6c86c6aac5fb24bcf5d9939cb7d7d5645ce39418f449e03b262dd4fa14b4b92b");
}

TEST(CryptoTest, SecureBytesFillTheBuffer) {
  std::array<uint8_t, 32> a{}, b{};
  ASSERT_TRUE(Crypto::SecureBytes(a));
  ASSERT_TRUE(Crypto::SecureBytes(b));
  // Two 256-bit draws agree, or stay all zero, with probability 2^-256.
  EXPECT_NE(a, b);
  EXPECT_NE(a, decltype(a){});
}

}  // namespace
