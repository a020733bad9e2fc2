/*
 * Checks the shared random generator: equal seeds repeat a sequence, draws stay inside half-open
 * ranges, and GUIDs have the version 4 layout. The generator is static, so a seed set in one test
 * stays in force until something reseeds it.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using eng::Random;

TEST(RandomTest, SeedRepeatsTheSequence) {
  auto draw = [] {
    std::vector<int> values;
    for (int i = 0; i < 50; ++i) values.push_back(Random::Range(0, 52));
    return values;
  };
  Random::Seed(1234);
  const std::vector<int> first = draw();
  Random::Seed(1234);
  EXPECT_EQ(draw(), first);
  Random::Seed(1235);
  EXPECT_NE(draw(), first);
  // Keeps the fixed seed from carrying over into later tests.
  Random::SeedFromEntropy();
}

TEST(RandomTest, RangeStaysInBoundsAndCoversThem) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // The upper bound is excluded, which leaves the seven values -3 to 3.
  EXPECT_EQ(seen.size(), 7u);
  // An empty or reversed range yields its lower argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    const double v = Random::Value01();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
  }
}

TEST(RandomTest, GuidsAreVersion4Text) {
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    const std::string guid = Random::NewGuid();
    ASSERT_EQ(guid.size(), 36u);
    for (size_t k = 0; k < guid.size(); ++k) {
      if (k == 8 || k == 13 || k == 18 || k == 23) {
        ASSERT_EQ(guid[k], '-') << guid;
      } else {
        ASSERT_TRUE((guid[k] >= '0' && guid[k] <= '9') || (guid[k] >= 'a' && guid[k] <= 'f')) << guid;
      }
    }
    // Index 14 holds the version digit and index 19 the variant, whose top bits 10 allow only 8,
    // 9, a or b.
    EXPECT_EQ(guid[14], '4') << guid;
    EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 500u);
}

}  // namespace
