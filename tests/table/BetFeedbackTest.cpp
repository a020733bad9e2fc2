// What the bet says between rounds: the rebet, why there is none, a chip the
// balance does not cover, Undo, and chips that rest while a round is played.
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "core/LanguageService.h"
#include "table/BetFeedback.h"
#include "TableWorld.h"

namespace {
// 17 against the dealer's 19: the hand loses its bet.
std::vector<Card> Losing() { return Ranks({10, 10, 7, 9}); }
}  // namespace

// Each language gets a newly opened table and one lost round, after which the bet of 100 is back
// on the spot without a press. The note goes away after its time, but the bet it announced must
// stay.
TEST_F(TableWorld, TheRepeatedBetSaysItIsARebet) {
  for (const char* language : {"English", "German"}) {
    Open();
    LanguageService::Instance()->SetLanguage(LanguageInfo(language));
    Stack(Losing());
    Deal();
    Press("BtnStand");
    RunToResult();
    Game().Frames(2);
    ASSERT_NE(BetFeedback::Instance(), nullptr);
    EXPECT_EQ(BetFeedback::Instance()->RebetShown(), std::string(language) == "German" ? "Erneut 100" : "Rebet 100");
    EXPECT_EQ(BetFeedback::Instance()->ShortShown(), "");
    Game().Seconds(BetFeedback::RebetSeconds + 0.5f);
    EXPECT_EQ(BetFeedback::Instance()->RebetShown(), "");
    EXPECT_EQ(Me()->BetAmount, 100);
  }
  // The loop ends in German, so English is put back for whatever runs next.
  LanguageService::Instance()->SetLanguage(LanguageInfo("English"));
}

// 150 chips less the lost bet of 100 leave 50, too few to repeat 100. Nothing is bet then, and the
// short-balance note appears in place of the rebet note.
TEST_F(TableWorld, ABalanceShortOfTheLastBetSaysWhyNothingIsBet) {
  TableOptions o;
  o.Chips = 150;
  Open(o);
  Stack(Losing());
  Deal();
  Press("BtnStand");
  RunToSettled();
  ASSERT_EQ(Chips(), 50);
  EXPECT_EQ(Me()->BetAmount, 0);
  EXPECT_EQ(BetFeedback::Instance()->RebetShown(), "");
  EXPECT_EQ(BetFeedback::Instance()->ShortShown(), "Balance 50 does not cover the last bet of 100");
  // A new bet answers it.
  ASSERT_TRUE(Game().Press("BetItemBtn0"));
  Game().Seconds(0.5f);
  EXPECT_EQ(BetFeedback::Instance()->ShortShown(), "");
  EXPECT_EQ(Me()->BetAmount, 10);
}

// The bet on the spot counts against the balance: 550 less 100 leaves 450, which covers the 100
// chip but not the 500 one, although 550 alone would.
TEST_F(TableWorld, AChipTheBalanceDoesNotCoverSaysSo) {
  TableOptions o;
  o.Chips = 550;  // 100 on the spot: the 500 chip is out of reach
  Open(o);
  Game().Frames(1);
  eng::Node* face = Page()->BetItemBtn[4]->GetNode()->Find("Image");
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->GetComponent<eng::Image>()->GetColor() == eng::Color::White()) << "dimmed";
  // The position is taken before the press, as the shake moves the face. The last check compares
  // with it exactly, so the shake must end on the same x and not merely near it.
  const eng::Vec3 rest = face->LocalPosition();
  ASSERT_TRUE(Game().Press("BetItemBtn4"));
  Game().Frames(3);
  EXPECT_EQ(BetFeedback::Instance()->ChipNoteShown(), "Not enough chips");
  EXPECT_NE(face->LocalPosition().x, rest.x) << "the chip shakes";
  EXPECT_EQ(Me()->BetAmount, 100);
  Game().Seconds(BetFeedback::ChipNoteSeconds + 0.5f);
  EXPECT_EQ(BetFeedback::Instance()->ChipNoteShown(), "");
  EXPECT_EQ(face->LocalPosition().x, rest.x) << "and comes to rest where it was";
  ASSERT_TRUE(Game().Press("BetItemBtn3"));  // 100 is covered
  Game().Seconds(0.6f);
  EXPECT_EQ(Me()->BetAmount, 200);
  EXPECT_EQ(BetFeedback::Instance()->ChipNoteShown(), "");
}

// The stake goes 100, 110 with the chip, 220 doubled, 0 cleared, and the three undos walk back
// through 220 and 110 to 100. The opening bet of 100 is not a step of its own, so Undo is
// unavailable both before the first chip and after the last undo.
TEST_F(TableWorld, UndoTakesBackTheLastChipDoubleOrClear) {
  Open();
  ASSERT_FALSE(Game().CanPress("BtnUndo")) << "nothing to undo yet";
  ASSERT_TRUE(Game().Press("BetItemBtn0"));  // 10
  Game().Seconds(0.6f);
  ASSERT_TRUE(Game().Press("BtnDoubleBet"));
  Game().Seconds(0.6f);
  ASSERT_TRUE(Game().Press("BtnClearBet"));
  Game().Seconds(0.6f);
  ASSERT_EQ(Me()->BetAmount, 0);
  ASSERT_TRUE(Game().Press("BtnUndo"));
  Game().Seconds(0.6f);
  EXPECT_EQ(Me()->BetAmount, 220) << "Clear taken back";
  eng::Input::QueueKey(eng::Key::U, true);
  Game().Seconds(0.6f);
  EXPECT_EQ(Me()->BetAmount, 110) << "2x taken back by the key";
  ASSERT_TRUE(Game().Press("BtnUndo"));
  Game().Seconds(0.6f);
  EXPECT_EQ(Me()->BetAmount, 100) << "the chip taken back";
  EXPECT_FALSE(Game().CanPress("BtnUndo"));
  EXPECT_EQ(PlayerData::Instance()->RoomLastBet[0], 100);
  // The stake the undo left is the one dealt.
  Stack(Ranks({10, 10, 10, 8}));
  // The player's 20 against the dealer's 18 is no blackjack, so the round is still open when Undo
  // is checked.
  Deal();
  EXPECT_EQ(Page()->TableRound.Main().Stake, 100);
  EXPECT_FALSE(Game().CanPress("BtnUndo")) << "no undo in a round";
}

TEST_F(TableWorld, ChipsRestWhileARoundIsPlayed) {
  Open();
  Game().Frames(1);
  // A chip counts as dimmed when its face has any tint other than plain white.
  auto dimmed = [&](size_t i) {
    eng::Node* face = Page()->BetItemBtn[i]->GetNode()->Find("Image");
    return !(face->GetComponent<eng::Image>()->GetColor() == eng::Color::White());
  };
  EXPECT_TRUE(Game().CanPress("BetItemBtn0"));
  EXPECT_FALSE(dimmed(0));
  Stack(Ranks({10, 10, 10, 8}));
  Deal();
  for (size_t i = 0; i < Page()->BetItemBtn.size(); ++i) {
    const std::string name = "BetItemBtn" + std::to_string(i);
    EXPECT_FALSE(Game().CanPress(name)) << name;
    EXPECT_TRUE(dimmed(i)) << name;
  }
  const int64_t stake = Me()->BetAmount;
  // Click is called on the button itself, without the CanPress check made above, so the bet has to
  // hold even when the button's state does not stop the press.
  Page()->BetItemBtn[0]->Click();  // even a press that gets through changes nothing
  Game().Frames(2);
  EXPECT_EQ(Me()->BetAmount, stake);
  Page()->BetItemBtn[1]->SetInteractable(true);  // another part of the table sets a chip back: it rests again
  // One frame is enough for the table to set the chip's state again, here and after the round.
  Game().Frames(1);
  EXPECT_FALSE(Game().CanPress("BetItemBtn1"));
  Press("BtnStand");
  RunToSettled();
  EXPECT_TRUE(Game().CanPress("BetItemBtn0"));
  EXPECT_FALSE(dimmed(0));
  Page()->BetItemBtn[1]->SetInteractable(false);  // and between rounds it is pressable again
  Game().Frames(1);
  EXPECT_TRUE(Game().CanPress("BetItemBtn1"));
}

TEST_F(TableWorld, TheChipsDimmingFollowsTheBalanceAtOnce) {
  TableOptions o;
  o.Chips = 550;  // 100 on the spot
  Open(o);
  Game().Frames(1);
  auto dimmed = [&](size_t i) {
    eng::Node* face = Page()->BetItemBtn[i]->GetNode()->Find("Image");
    return !(face->GetComponent<eng::Image>()->GetColor() == eng::Color::White());
  };
  ASSERT_TRUE(dimmed(4));
  ASSERT_FALSE(dimmed(3));
  // The balance is written straight into the player data, with no press or bet to announce it, so
  // the dimming has to be worked out anew within a frame. 5000 less the 100 bet covers the 500
  // chip.
  PlayerData::Instance()->UserChips = 5000;  // a gift, a purchase: nothing else on the table moves
  Game().Frames(1);
  EXPECT_FALSE(dimmed(4));
  PlayerData::Instance()->UserChips = 150;
  Game().Frames(1);
  // With 150 chips and 100 on the spot, 50 are free: chips 3 and 4 (100 and 500) dim, while chip 0
  // (10) stays bright.
  EXPECT_TRUE(dimmed(4));
  EXPECT_TRUE(dimmed(3)) << "50 free does not cover 100";
  EXPECT_FALSE(dimmed(0));
  EXPECT_TRUE(Game().CanPress("BetItemBtn4")) << "still pressable, to say it is not covered";
}
