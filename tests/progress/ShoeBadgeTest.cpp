// The shoe's commitment on the table: the short form on the shoe as soon as
// a shoe of the table's is shuffled, the whole of it a tap away, and after
// the wash the seed that answers it.
#include <gtest/gtest.h>

#include "app/HeadlessGame.h"
#include "data/TableShoes.h"
#include "platform/Crypto.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/ShoeBadge.h"
#include "progress/ShoePanel.h"
#include "rules/Shoe.h"

namespace {

std::string TextOf(eng::Node* root, const std::string& name) {
  eng::Node* n = root ? root->FindDeep(name) : nullptr;
  auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
  return t ? t->GetText() : "<no " + name + ">";
}

TEST(ShoeBadgeTest, CommitmentOnTheShoeAndInFullOnATap) {
  eng::Log::SetEcho(false);
  HeadlessGame game;  // seed 1: the shoes of --seed 1
  game.Frames(2);
  game.Engine().LoadScreen("NewMain");
  game.Frames(2);
  eng::Node* screen = game.Engine().ScreenRoot();
  eng::Node* badge = screen->FindDeep("ShoeBadge");
  ASSERT_TRUE(badge) << "the badge sits on the shoe";

  // The table built its first shoe as it opened: shoe 0 of --seed 1.
  TableShoes* shoes = TableShoes::Instance();
  ASSERT_TRUE(shoes);
  const std::string commitment = TableShoes::CommitmentOf(rules::ShoeSeed::Derived(1, 0));
  ASSERT_EQ(shoes->Commitment(), commitment);
  game.Frames(1);
  EXPECT_EQ(TextOf(badge, "CommitmentText"), "Shoe " + commitment.substr(0, 8) + "\u2026");

  ASSERT_TRUE(game.Press("BtnShoe"));
  game.Frames(1);
  ShoePanel* panel = ShoePanel::Instance();
  ASSERT_TRUE(panel);
  EXPECT_EQ(TextOf(panel->GetNode(), "CommitmentText"), commitment.substr(0, 32) + "\n" + commitment.substr(32));
  EXPECT_EQ(TextOf(panel->GetNode(), "LastSeedText"), "No shoe has been revealed yet.");

  // A wash: a new shoe, and the old one's seed, which hashes to what was shown.
  rules::Shoe shoe(4, shoes->Stream());
  shoes->Sync(4);
  game.Frames(1);
  const std::string seed = rules::ShoeSeed::Derived(1, 0).ToText();
  EXPECT_EQ(TextOf(panel->GetNode(), "LastSeedText"), seed.substr(0, 32) + "\n" + seed.substr(32));
  EXPECT_EQ(eng::Crypto::Sha256Hex(seed), commitment);
  EXPECT_NE(TextOf(panel->GetNode(), "CheckText").find("--decks 4"), std::string::npos);
  EXPECT_EQ(TextOf(badge, "CommitmentText"),
            "Shoe " + TableShoes::CommitmentOf(rules::ShoeSeed::Derived(1, 1)).substr(0, 8) + "\u2026");

  game.BackKey();
  game.Frames(1);
  EXPECT_EQ(ShoePanel::Instance(), nullptr);
}

}  // namespace
