/*
 * Checks the path from a 32-byte seed to the card order of a shoe. Seeds are read from text or
 * derived from a number and an index, SeededStream turns a seed into bounded picks, and ShoeOrder
 * arranges decks from a seed or from such picks. Golden strings pin the orders, while counting and
 * a chi-square statistic test completeness and fairness. The last tests tie a playing Shoe to the
 * same orders through ShoeStream, which holds the seed in use and the next one and moves on by one
 * with each shoe built or washed.
 */
#include "rules/ShoeOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "rules/SeededStream.h"
#include "rules/Shoe.h"
#include "rules/ShoeStream.h"
#include "rules/ShoeSeed.h"

namespace {

using rules::Card;
using rules::ShoeSeed;

// Bytes 00 01 02 ... 1f.
const char* const kCountingSeed = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Stops at the end of the cards, so a vector that is too short gives a shorter string and a failed
// comparison, not a read out of range.
std::string Codes(const std::vector<Card>& cards, size_t from, size_t count) {
  std::string s;
  for (size_t i = from; i < from + count && i < cards.size(); ++i) {
    if (!s.empty()) s += ' ';
    s += rules::CardCode(cards[i]);
  }
  return s;
}

// The golden orders were re-dealt independently by the Python script of the
// fairness document.
TEST(ShoeOrderTest, GoldenShoes) {
  std::vector<Card> cards;
  rules::ShoeOrder(*ShoeSeed::FromText(kCountingSeed), 1, cards);
  EXPECT_EQ(Codes(cards, 0, 52),
            "AD 7C 8S 3C 8D TS AS 9C AC 6C KS JD QD 4H 8C TC 7H 9S QS 2H AH 3D 7S KD KC KH "
            "4S 5D TD 4D 3H 5S 6S 9H 9D QH 3S 6H 6D TH 2C 8H 4C JH 5H JC 2D 7D QC 5C JS 2S");

  const ShoeSeed derived = ShoeSeed::Derived(42, 0);
  EXPECT_EQ(derived.ToText(), "f31acf308f910aa1561833abd04fa55df35e0bdf8b80ea0144eb84481fcdb1db");
  EXPECT_EQ(ShoeSeed::Derived(42, 1).ToText(), "113b6536bc1ab3e7d6a9736a67a0fc7a726a4c63ca7501a8fca9042588368aae");
  rules::ShoeOrder(derived, 8, cards);
  // The vector still held the 52 cards of the first shoe, so 416 also shows that ShoeOrder
  // replaces the contents; appending would give 468.
  ASSERT_EQ(cards.size(), 416u);
  EXPECT_EQ(Codes(cards, 0, 12), "4S 9C 5H 4H QD 7H 7S AS JC 7C JD TD");
  EXPECT_EQ(Codes(cards, 412, 4), "9C JS KH 8H");
}

TEST(ShoeOrderTest, EveryCardOncePerDeck) {
  for (int32_t decks : {1, 2, 4, 6, 8}) {
    for (uint64_t index : {0u, 1u, 77u}) {
      std::vector<Card> cards;
      rules::ShoeOrder(ShoeSeed::Derived(9, index), decks, cards);
      ASSERT_EQ(cards.size(), 52u * static_cast<size_t>(decks));
      std::map<std::string, int> seen;
      for (const Card& c : cards) ++seen[rules::CardCode(c)];
      // The map only knows codes that turned up, so a missing card leaves no entry for the loop
      // below to look at.
      EXPECT_EQ(seen.size(), 52u) << decks << " decks";
      for (const auto& [code, count] : seen) EXPECT_EQ(count, decks) << code << " in " << decks << " decks";
    }
  }
}

TEST(ShoeOrderTest, FreshDecksAreBuiltSpadeDiamondClubHeartAceToKing) {
  const std::vector<Card> cards = rules::FreshDecks(2);
  ASSERT_EQ(cards.size(), 104u);
  EXPECT_EQ(Codes(cards, 0, 3), "AS 2S 3S");
  // Positions 12 and 13 straddle the first change of suit; 51 and 52, further down, the change
  // from the first deck to the second.
  EXPECT_EQ(Codes(cards, 12, 2), "KS AD");
  EXPECT_EQ(Codes(cards, 26, 1), "AC");
  EXPECT_EQ(Codes(cards, 51, 2), "KH AS");
}

TEST(ShoeSeedTest, TextFormAndItsErrors) {
  const auto seed = ShoeSeed::FromText(kCountingSeed);
  ASSERT_TRUE(seed);
  // Each word takes four bytes, the first one highest: 00 01 02 03 becomes 0x00010203, and bytes
  // 28 to 31 make the last word.
  EXPECT_EQ(seed->Words[0], 0x00010203u);
  EXPECT_EQ(seed->Words[7], 0x1c1d1e1fu);
  EXPECT_EQ(seed->ToText(), kCountingSeed);

  std::array<uint8_t, 32> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(ShoeSeed::FromBytes(bytes), *seed);

  // Upper case is read; the text written back, and committed to, is lower case.
  const std::string upper = "ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789";
  ASSERT_TRUE(ShoeSeed::FromText(upper));
  EXPECT_EQ(ShoeSeed::FromText(upper)->ToText(), "abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789");

  const std::string good(kCountingSeed);
  // The first three have the wrong length (0, 63 and 65). The other four are exactly 64 long, so
  // only the check of the characters can refuse the g, the space, the newline and the x.
  for (const std::string& bad : {std::string(), good.substr(1), good + "0", good.substr(1) + "g", " " + good.substr(1),
                                 good.substr(0, 63) + "\n", "0x" + good.substr(2)}) {
    EXPECT_FALSE(ShoeSeed::FromText(bad)) << '"' << bad << '"';
  }
}

TEST(SeededStreamTest, BelowStaysInRangeAndRepeats) {
  const ShoeSeed seed = ShoeSeed::Derived(5, 5);
  rules::SeededStream a(seed), b(seed);
  for (uint32_t n : {1u, 2u, 3u, 52u, 416u, 0x80000000u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 200; ++i) {
      // Each call advances its stream, so the pick is kept for both checks and b is called once
      // per call of a, to stay in step.
      const uint32_t x = a.Below(n);
      ASSERT_LT(x, n);
      ASSERT_EQ(x, b.Below(n));
    }
  }
}

// A pick with the classic modulo bias: one byte reduced mod n.
class ByteModuloPicks : public rules::RandomSource {
 public:
  explicit ByteModuloPicks(const ShoeSeed& seed) : stream_(seed) {}
  // For n = 52 the 256 byte values do not divide evenly: 256 = 4 * 52 + 48, so results 0 to 47
  // come from five bytes each and 48 to 51 from only four.
  uint32_t Below(uint32_t n) override { return static_cast<uint32_t>(stream_.Next() & 0xFF) % n; }

 private:
  rules::SeededStream stream_;
};

// Pearson's statistic for the first card of one-deck shoes dealt from
// `shoes` derived seeds; 51 degrees of freedom.
template <typename MakePicks>
double FirstCardChiSquare(int shoes, MakePicks make_picks) {
  std::array<int, 52> counts{};
  std::vector<Card> cards;
  for (int i = 0; i < shoes; ++i) {
    // Each shoe gets a source of its own from its own seed, so the statistic tests how seeds
    // spread over first cards, not one long stream.
    auto picks = make_picks(ShoeSeed::Derived(2024, static_cast<uint64_t>(i)));
    rules::ShoeOrder(picks, 1, cards);
    ++counts[static_cast<size_t>(cards[0].CardSuit) * 13 + cards[0].CardNumber - 1];
  }
  const double expected = shoes / 52.0;
  double chi2 = 0;
  // With 52,000 shoes each card is expected 1,000 times; a card seen 1,030 times adds 30 * 30 /
  // 1000 = 0.9.
  for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
  return chi2;
}

TEST(SeededStreamTest, FirstCardIsUniformAndABiasedPickIsCaught) {
  // 88.0 is the 0.999 quantile of chi-square with 51 degrees of freedom.
  constexpr double kBound = 88.0;
  constexpr int kShoes = 52'000;
  // The derived seeds are fixed, so both statistics repeat exactly from run to run and the test
  // cannot fail by chance now and then.
  const double fair = FirstCardChiSquare(kShoes, [](const ShoeSeed& s) { return rules::SeededStream(s); });
  EXPECT_LT(fair, kBound);
  // The byte picks favour 48 results with about 1,016 hits against 813 for the other four. That
  // adds roughly 152 to the 51 or so expected from chance, well over the bound.
  const double biased = FirstCardChiSquare(kShoes, [](const ShoeSeed& s) { return ByteModuloPicks(s); });
  EXPECT_GT(biased, kBound);
  RecordProperty("chi2_fair", std::to_string(fair));
  RecordProperty("chi2_biased", std::to_string(biased));
}

}  // namespace

namespace {

std::vector<Card> ShoeCards(const rules::Shoe& shoe) { return {shoe.Cards().begin(), shoe.Cards().end()}; }

// The table's shoe and --shoe deal the same cards: a rules::Shoe drawing from
// a ShoeStream equals ShoeOrder of each shoe's seed, wash after wash, however
// the discard pile was collected.
TEST(ShoeStreamTest, EveryShoeIsItsSeedsShoeOrder) {
  for (bool reversed_discards : {false, true}) {
    rules::ShoeStream stream(42);
    EXPECT_EQ(stream.Upcoming(), ShoeSeed::Derived(42, 0)) << "known before the first shuffle";
    // Building the shoe takes the upcoming seed, so index 0 becomes current and index 1 is next.
    rules::Shoe shoe(6, stream);
    std::vector<Card> want;
    rules::ShoeOrder(ShoeSeed::Derived(42, 0), 6, want);
    EXPECT_EQ(ShoeCards(shoe), want);
    EXPECT_EQ(stream.Current(), ShoeSeed::Derived(42, 0));
    EXPECT_EQ(stream.Upcoming(), ShoeSeed::Derived(42, 1));

    for (uint64_t k = 1; k <= 3; ++k) {
      // Six decks are 312 cards, and the shoe asks for a wash once 156 are left.
      std::vector<Card> drawn;
      while (!shoe.NeedsWash(6)) drawn.push_back(shoe.Draw());
      if (reversed_discards) std::reverse(drawn.begin(), drawn.end());
      // All drawn cards must be back before the wash: cards still out are not shuffled in, and the
      // shoe would fall short of the 312 in the expected order.
      for (Card c : drawn) shoe.Discard(c);
      shoe.Wash(6, stream);
      rules::ShoeOrder(ShoeSeed::Derived(42, k), 6, want);
      EXPECT_EQ(ShoeCards(shoe), want) << "shoe " << k;
      EXPECT_EQ(stream.ShoeIndex(), k);
      EXPECT_EQ(stream.Current(), ShoeSeed::Derived(42, k));
    }
    // Another deck count builds a new shoe from the next seed too.
    shoe.Wash(2, stream);
    // Indexes 0 to 3 went to the first build and the three washes, so this shoe takes 4.
    rules::ShoeOrder(ShoeSeed::Derived(42, 4), 2, want);
    EXPECT_EQ(ShoeCards(shoe), want);
  }
}

TEST(ShoeStreamTest, SuppliedSeedsAreTakenOnePerShoe) {
  uint32_t drawn = 0;
  rules::ShoeStream stream([&drawn] {
    ShoeSeed s;
    // Numbers the seeds in their last word, so the checks can tell which call supplied each one.
    s.Words[7] = ++drawn;
    return s;
  });
  // The stream fetches one seed ahead, at construction, so the supplier stays one call ahead of
  // the shoes: three calls after a build and a wash.
  EXPECT_EQ(drawn, 1u);
  rules::Shoe shoe(1, stream);
  EXPECT_EQ(stream.Current().Words[7], 1u);
  EXPECT_EQ(stream.Upcoming().Words[7], 2u);
  // Nothing was drawn from the shoe, yet washing it still uses up a seed.
  shoe.Wash(1, stream);
  EXPECT_EQ(stream.Current().Words[7], 2u);
  EXPECT_EQ(drawn, 3u);
  std::vector<Card> want;
  rules::ShoeOrder(stream.Current(), 1, want);
  EXPECT_EQ(ShoeCards(shoe), want);
}

}  // namespace
