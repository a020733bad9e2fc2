// The shoe: build order, the selection shuffle against a plain list, the wash
// rule, and the count of 52 x decks cards whatever happens to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/Shoe.h"

namespace {

using rules::Card;
using rules::Shoe;
using rules::Suit;

// A small LCG: the same picks on every run.
class LcgSource : public rules::RandomSource {
 public:
  explicit LcgSource(uint64_t seed) : state_(seed) {}
  uint32_t Below(uint32_t n) override {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>((state_ >> 33) % n);
  }

 private:
  uint64_t state_;
};

// Always the same pick, clamped to what is left.
class FixedSource : public rules::RandomSource {
 public:
  explicit FixedSource(uint32_t pick) : pick_(pick) {}
  uint32_t Below(uint32_t n) override { return pick_ < n ? pick_ : n - 1; }

 private:
  uint32_t pick_;
};

std::string Name(Card c) {
  static const char* suits = "CDSH";
  return std::string(1, suits[static_cast<int>(c.CardSuit)]) + std::to_string(c.CardNumber);
}

std::string Top(const Shoe& shoe, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + Name(shoe.At(i));
  return out;
}

// The shuffle as the table first wrote it: pick an index of a list, erase it.
std::vector<Card> PlainSelection(std::vector<Card> from, rules::RandomSource& random) {
  std::vector<Card> out;
  while (!from.empty()) {
    auto k = random.Below(static_cast<uint32_t>(from.size()));
    out.push_back(from[k]);
    from.erase(from.begin() + k);
  }
  return out;
}

std::vector<Card> BuildOrder(int decks) {
  std::vector<Card> cards;
  for (int d = 0; d < decks; ++d)
    for (Suit s : {Suit::Spade, Suit::Diamond, Suit::Club, Suit::Heart})
      for (uint8_t n = 1; n <= 13; ++n) cards.push_back({s, n});
  return cards;
}

TEST(ShoeTest, BuildOrderWithFirstPicksIsTheDeckOrder) {
  FixedSource first(0);
  Shoe shoe(1, first);
  EXPECT_EQ(Top(shoe, 15), "S1 S2 S3 S4 S5 S6 S7 S8 S9 S10 S11 S12 S13 D1 D2");
  EXPECT_EQ(Name(shoe.At(51)), "H13");
  FixedSource last(1000);
  Shoe reversed(1, last);
  EXPECT_EQ(Top(reversed, 3), "H13 H12 H11");
}

TEST(ShoeTest, GoldenOrderForASeedMatchesAPlainListSelection) {
  for (int decks : {1, 2, 4, 6, 8}) {
    LcgSource a(42), b(42);
    Shoe shoe(decks, a);
    const std::vector<Card> want = PlainSelection(BuildOrder(decks), b);
    ASSERT_EQ(shoe.Count(), 52 * decks);
    for (int i = 0; i < shoe.Count(); ++i) ASSERT_EQ(shoe.At(i), want[static_cast<size_t>(i)]) << decks << " @" << i;
    EXPECT_EQ(shoe.Inconsistency(), nullptr);
  }
  // Pinned, so a change of the build order or of the picks shows.
  LcgSource seed(7);
  Shoe six(6, seed);
  EXPECT_EQ(Top(six, 12), "S3 H6 D11 S8 D9 D6 S9 S1 D3 S10 D8 D1");
}

TEST(ShoeTest, WashRuleAtTheDeal) {
  LcgSource random(1);
  Shoe shoe(1, random);
  EXPECT_FALSE(shoe.NeedsWash(1));
  EXPECT_TRUE(shoe.NeedsWash(2)) << "another deck setting washes even a full shoe";
  while (shoe.Count() > 27) shoe.Discard(shoe.Draw());
  EXPECT_FALSE(shoe.NeedsWash(1)) << "27 cards left in one deck deal";
  shoe.Discard(shoe.Draw());
  EXPECT_TRUE(shoe.NeedsWash(1)) << "26 left wash first";
  for (int decks : {2, 4, 6, 8}) {
    Shoe s(decks, random);
    while (s.Count() > 26 * decks + 1) s.Discard(s.Draw());
    EXPECT_FALSE(s.NeedsWash(decks)) << decks;
    s.Discard(s.Draw());
    EXPECT_TRUE(s.NeedsWash(decks)) << decks;
  }
}

TEST(ShoeTest, WashShufflesRestAndDiscardsTogetherAndLeavesTableCardsOut) {
  LcgSource random(3), replay(3);
  Shoe shoe(1, random);
  std::vector<Card> discarded, rest;
  for (int i = 0; i < 20; ++i) {
    Card c = shoe.Draw();
    shoe.Discard(c);
    discarded.push_back(c);
  }
  const Card on_table[] = {shoe.Draw(), shoe.Draw(), shoe.Draw()};
  for (Card c : shoe.Cards()) rest.push_back(c);
  // Same picks, on the build order less the three cards on the table.
  for (int i = 0; i < 52; ++i) replay.Below(static_cast<uint32_t>(52 - i));
  std::vector<Card> pile;
  std::vector<Card> out(std::begin(on_table), std::end(on_table));
  for (Card c : BuildOrder(1)) {
    auto it = std::find(out.begin(), out.end(), c);
    if (it != out.end()) {
      out.erase(it);
      continue;
    }
    pile.push_back(c);
  }
  const std::vector<Card> want = PlainSelection(pile, replay);

  shoe.Wash(1, random);
  ASSERT_EQ(shoe.Count(), 49);
  for (int i = 0; i < 49; ++i) ASSERT_EQ(shoe.At(i), want[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(shoe.DiscardCount(), 0);
  EXPECT_EQ(shoe.OutCount(), 3);
  for (Card c : on_table) shoe.Discard(c);
  EXPECT_EQ(shoe.Total(), 52);
  EXPECT_EQ(shoe.Inconsistency(), nullptr);
}

TEST(ShoeTest, ADeckChangeOrRebuildHoldsExactlyTheNewSize) {
  LcgSource random(5);
  Shoe shoe(1, random);
  for (int i = 0; i < 10; ++i) shoe.Discard(shoe.Draw());
  shoe.Draw();  // left on the table when the shoe is rebuilt
  const uint32_t generation = shoe.Generation();
  shoe.Wash(2, random);
  EXPECT_EQ(shoe.Decks(), 2);
  EXPECT_EQ(shoe.Count(), 104);
  EXPECT_EQ(shoe.Total(), 104) << "the old shoe's cards are gone, the table's included";
  EXPECT_NE(shoe.Generation(), generation);
  // Rebuilding again and again never grows it.
  for (int i = 0; i < 3; ++i) shoe.Build(1, random);
  EXPECT_EQ(shoe.Total(), 52);
  EXPECT_EQ(shoe.Inconsistency(), nullptr);
}

TEST(ShoeTest, StackTopMovesTheNamedCardsUp) {
  LcgSource random(9);
  Shoe shoe(1, random);
  const Card want[] = {{Suit::Heart, 8}, {Suit::Club, 8}, {Suit::Heart, 8}};
  EXPECT_EQ(shoe.StackTop(want), 2) << "a one-deck shoe has a single eight of hearts";
  EXPECT_EQ(Top(shoe, 2), "H8 C8");
  EXPECT_EQ(shoe.Count(), 52);
  EXPECT_EQ(shoe.Inconsistency(), nullptr);
}

}  // namespace
