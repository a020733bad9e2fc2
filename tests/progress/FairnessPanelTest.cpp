// The fairness report over the statistics screen, from rounds kept in the
// game's own store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/HeadlessGame.h"
#include "data/ShoeHistory.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/FairnessPanel.h"
#include "progress/StatisticsPanel.h"
#include "rules/ShoeOrder.h"

namespace {

// The code must be one that CardFromCode accepts, because the result is dereferenced at once.
rules::Card Code(const char* code) { return *rules::CardFromCode(code); }

// Builds a finished round with a single player hand. The shoe text becomes the commitment, so
// rounds given the same text belong to the same shoe. The flat card list holds the player's cards
// first and the dealer's after them.
ShoeRound MakeRound(const std::string& shoe, std::vector<const char*> player, std::vector<const char*> dealer,
                    rules::HandResult result) {
  ShoeRound r;
  r.PlayedAt = "2026-12-25T05:00:00.0000000Z";
  r.Round.Commitment = shoe;
  r.Round.Decks = 6;
  for (const char* c : dealer) r.Round.Dealer.push_back(Code(c));
  r.Round.DealerPlayed = true;
  rules::KeptHand hand;
  for (const char* c : player) hand.Cards.push_back(Code(c));
  hand.Result = result;
  r.Round.Hands.push_back(hand);
  r.Cards = hand.Cards;
  r.Cards.insert(r.Cards.end(), r.Round.Dealer.begin(), r.Round.Dealer.end());
  return r;
}

// A missing node or text component yields a readable placeholder, so the comparison fails with the
// missing name in its message and nothing is dereferenced.
std::string TextOf(eng::Node* root, const std::string& name) {
  eng::Node* n = root->FindDeep(name);
  auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
  return t ? t->GetText() : "<no " + name + ">";
}

eng::Rect Bounds(const eng::Node* n) {
  eng::Affine m = n->LocalToCanvas();
  eng::Rect r = n->LocalRect();
  eng::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Inside(const eng::Rect& in, const eng::Rect& out) {
  return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
         in.y + in.h <= out.y + out.h + 0.5f;
}

bool Apart(const eng::Rect& a, const eng::Rect& b) {
  return a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f;
}

class FairnessScreen : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }
  void Start(const std::string& language = "English", int width = 720, int height = 1280) {
    HeadlessGame::Config config;
    config.Language = language;
    config.ScreenWidth = width;
    config.ScreenHeight = height;
    game_ = std::make_unique<HeadlessGame>(config);
  }
  HeadlessGame& Game() { return *game_; }
  FairnessPanel* OpenFromStatistics() {
    StatisticsPanel::Open(Game().Engine().ScreenRoot());
    Game().Frames(1);
    if (!Game().Press("BtnFair")) return nullptr;
    Game().Frames(1);
    return FairnessPanel::Instance();
  }

  // A dealer that shows a six forty times and never busts: it draws to 21
  // against the player's 20 every time.
  void KeepCrookedRounds() {
    ShoeHistory history(Game().Prefs());
    for (int i = 0; i < 40; ++i) {
      // 63 letters and one digit make a 64-character commitment. The digit repeats after ten
      // rounds, so rounds 0, 10, 20 and 30 share a shoe and the 40 rounds come from 10 shoes, as
      // the summary text later states.
      const std::string shoe = std::string(63, 'a') + static_cast<char>('0' + i % 10);
      history.BeginShoe(shoe, 6, "t");
      // The dealer's first card is the six that shows, and 6 + 10 + 5 = 21 beats the player's 20.
      history.AddRound(MakeRound(shoe, {"TS", "KH"}, {"6C", "TD", "5S"}, rules::HandResult::Loss));
    }
  }

  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(FairnessScreen, ACrookedHistoryIsCalledOutsideAndItsRowsShowWhere) {
  Start();
  KeepCrookedRounds();
  FairnessPanel* panel = OpenFromStatistics();
  ASSERT_TRUE(panel);
  eng::Node* root = panel->GetNode();
  EXPECT_EQ(TextOf(root, "VerdictText"), "Outside: 40 rounds, p = < 0.001");
  EXPECT_EQ(TextOf(root, "SummaryText"), "40 rounds from 10 shoes, the last 500 kept");
  ASSERT_EQ(panel->Rows.size(), panel->Summary.Lines.size());
  // Blackjacks, busts under a six, wins, pushes, losses.
  ASSERT_EQ(panel->Rows.size(), 5u);
  eng::Node* bust_row = panel->Rows[1].Get();
  ASSERT_TRUE(bust_row);
  EXPECT_EQ(TextOf(bust_row, "Label"), "Dealer busts, 6 up");
  // The first ten characters hold the observed share, so the test does not depend on the expected
  // range printed after it.
  EXPECT_EQ(TextOf(bust_row, "ValueText").substr(0, 10), "0.0% seen,");
  auto* dot = bust_row->FindDeep("Observed")->GetComponent<eng::Image>();
  auto* band = bust_row->FindDeep("Band");
  // Dot and band are placed by their horizontal anchors, so comparing the left anchors compares
  // the observed share with the lower edge of the expected range.
  EXPECT_LT(dot->GetNode()->RectInfo().AnchorMin.x, band->RectInfo().AnchorMin.x) << "the dot sits left of the band";
  EXPECT_GT(dot->GetColor().r, 0.9f) << "and is red";
  eng::Node* blackjack_row = panel->Rows[0].Get();
  EXPECT_EQ(TextOf(blackjack_row, "Label"), "Player blackjacks");
  EXPECT_LT(blackjack_row->FindDeep("Observed")->GetComponent<eng::Image>()->GetColor().r, 0.9f)
      << "no blackjack in 40 rounds is within the band";

  // The panel's instance is checked a frame after the key, once the removal has taken effect.
  Game().BackKey();
  Game().Frames(1);
  EXPECT_EQ(FairnessPanel::Instance(), nullptr);
  EXPECT_NE(StatisticsPanel::Instance(), nullptr) << "the back key closes the report only";
}

TEST_F(FairnessScreen, VerdictsInGermanAndWithoutRounds) {
  Start("German");
  FairnessPanel* panel = OpenFromStatistics();
  ASSERT_TRUE(panel);
  EXPECT_EQ(TextOf(panel->GetNode(), "VerdictText"), "Noch keine Runden gespeichert: Spiele ein paar Hände und komm dann zurück.");
  EXPECT_TRUE(panel->Rows.empty());
  Game().BackKey();
  Game().Frames(1);
  ASSERT_EQ(FairnessPanel::Instance(), nullptr);

  ShoeHistory history(Game().Prefs());
  // One lost round, 17 against 19, makes the share of lost hands 100 %, yet a single round is too
  // little evidence for a verdict outside chance.
  history.AddRound(MakeRound(std::string(64, 'b'), {"TS", "7H"}, {"9C", "TD"}, rules::HandResult::Loss));
  panel = FairnessPanel::Open(Game().Engine().ScreenRoot());
  ASSERT_TRUE(panel);
  EXPECT_EQ(TextOf(panel->GetNode(), "VerdictText"), "Im Rahmen des Zufalls");
  EXPECT_EQ(TextOf(panel->Rows.back().Get(), "Label"), "Verlorene Hände");
  EXPECT_NE(TextOf(panel->Rows.back().Get(), "ValueText").find("100,0 % gesehen"), std::string::npos)
      << TextOf(panel->Rows.back().Get(), "ValueText");

  // The 40 crooked rounds join the one already stored, hence 41. They are written while the panel
  // is open, so Show has to read the store again and build a new verdict, here with the German
  // decimal comma.
  KeepCrookedRounds();
  panel->Show();
  EXPECT_EQ(TextOf(panel->GetNode(), "VerdictText"), "Außerhalb: 41 Runden, p = < 0,001");
}

// The verdict shows below the top bar, and all fourteen rows stand inside the
// panel, apart from each other and from the legend and the note below them:
// in one column on a phone, in two across a wide window.
TEST_F(FairnessScreen, EveryRowFitsThePanelAtEveryShape) {
  struct Shape {
    int W, H;
    bool Columns;
  };
  for (Shape shape : {Shape{540, 960, false}, Shape{1080, 2340, false}, Shape{1920, 1080, true}, Shape{1366, 768, true}}) {
    Start("German", shape.W, shape.H);
    FairnessPanel* panel = FairnessPanel::Open(Game().Engine().ScreenRoot());
    ASSERT_TRUE(panel);
    rules::FairnessSummary summary;
    summary.Rounds = 400;
    auto line = [](rules::FairnessMeasure m, int32_t up) {
      rules::FairnessLine l;
      l.Measure = m;
      l.Up = up;
      l.Trials = 400;
      l.Observed = 120;
      l.Expected = 118.5;
      l.Sd = 9.1;
      return l;
    };
    summary.Lines.push_back(line(rules::FairnessMeasure::PlayerBlackjack, 0));
    for (int32_t up : {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) summary.Lines.push_back(line(rules::FairnessMeasure::DealerBust, up));
    for (auto m : {rules::FairnessMeasure::Win, rules::FairnessMeasure::Push, rules::FairnessMeasure::Loss})
      summary.Lines.push_back(line(m, 0));
    panel->Fill(summary, 14);
    Game().Frames(1);
    const std::string where = std::to_string(shape.W) + "x" + std::to_string(shape.H);
    ASSERT_EQ(panel->Rows.size(), 14u) << where;
    eng::Node* root = panel->GetNode();
    const eng::Rect body = Bounds(root->FindDeep("Body"));
    const eng::Rect legend = Bounds(root->FindDeep("LegendText"));
    const eng::Rect note = Bounds(root->FindDeep("NoteText"));
    const eng::Rect summary_line = Bounds(root->FindDeep("SummaryText"));
    EXPECT_TRUE(Apart(legend, note)) << where;
    EXPECT_TRUE(Apart(Bounds(root->FindDeep("VerdictText")), Bounds(root->FindDeep("TopUi"))))
        << where << ": the verdict under the top bar";
    float left = 1e9f, right = -1e9f;
    for (size_t i = 0; i < panel->Rows.size(); ++i) {
      const eng::Rect r = Bounds(panel->Rows[i].Get());
      EXPECT_TRUE(Inside(r, body)) << where << ": row " << i;
      EXPECT_TRUE(Apart(r, legend) && Apart(r, note) && Apart(r, summary_line)) << where << ": row " << i;
      for (size_t k = 0; k < i; ++k)
        EXPECT_TRUE(Apart(r, Bounds(panel->Rows[k].Get()))) << where << ": rows " << k << " and " << i;
      left = std::min(left, r.x);
      right = std::max(right, r.x);
    }
    EXPECT_EQ(right > left + 1, shape.Columns) << where << ": two columns in landscape only";
    game_.reset();
  }
}

}  // namespace
