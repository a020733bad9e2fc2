// Skipping: Space, or a tap on the felt, while the player has nothing to
// press runs the table at the Instant pace until the player can act again.
// A skipped round must end exactly as one played at its own pace: every
// picture and text of the table where it would be, and the same balance.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "TableWorld.h"
#include "data/AccessSettings.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/Text.h"
#include "table/TablePace.h"

namespace {

// What a player sees of one node of the table.
struct Seen {
  std::string name, picture;
  eng::Vec2 low, high;  // the rect's corners on the canvas (place, size, turn)
  float alpha = 1;
};

enum class Phase { Deal, DealerDraws, Payout };
enum class Way { Space, Tap };

struct SkipCase {
  Phase phase;
  Way way;
};

class SkipTest : public TableWorld, public ::testing::WithParamInterface<SkipCase> {
 protected:
  // Player 10,8 stands on 18; the dealer shows 6, holds 5 and draws 2, 3, 10 to bust.
  void OpenHand() {
    Open({.Chips = 5000, .LastBet = 100});
    Stack(Ranks({10, 6, 8, 5, 2, 3, 10}));
  }
  TablePace* Pace() { return TablePace::Of(Page()); }
  // Nothing of the round waits, the player can act (or bet), and the balance has counted up.
  bool AtRest() {
    TablePace* pace = Pace();
    UserChipsController* chips = UserChipsController::Instance();
    return !pace->Skipping() && !pace->Busy() && (pace->PlayerCanAct() || State() == GameState::LevelClear) &&
           chips && chips->currentChip == chips->tempChips;
  }
  void RunToRest() { ASSERT_TRUE(Game().RunUntil([&] { return AtRest(); }, 20)) << "the table never came to rest"; }

  std::vector<Seen> Look() {
    std::vector<Seen> out;
    Walk(Page()->GetNode(), out);
    return out;
  }
  void Walk(eng::Node* n, std::vector<Seen>& out) {
    if (!n->ActiveSelf() || n->PendingDestroy()) return;
    Seen s;
    s.name = n->Name();
    if (auto* image = n->GetComponent<eng::Image>(); image && image->Enabled())
      s.picture = image->GetSprite() ? image->GetSprite()->Name : "(none)";
    if (auto* text = n->GetComponent<eng::Text>(); text && text->Enabled()) s.picture += "|" + text->GetText();
    const eng::Affine m = n->LocalToCanvas();
    const eng::Rect r = n->LocalRect();
    s.low = m.Apply({r.x, r.y});
    s.high = m.Apply({r.x + r.w, r.y + r.h});
    s.alpha = n->HierarchyAlpha();
    if (!s.picture.empty() && s.alpha > 0) out.push_back(s);
    for (size_t i = 0; i < n->ChildCount(); ++i) Walk(n->Child(i), out);
  }
  static std::string Differences(const std::vector<Seen>& want, const std::vector<Seen>& got) {
    std::ostringstream diff;
    if (want.size() != got.size()) diff << want.size() << " things shown at its own pace, " << got.size() << " skipped\n";
    auto far = [](eng::Vec2 a, eng::Vec2 b) { return std::fabs(a.x - b.x) > 0.5f || std::fabs(a.y - b.y) > 0.5f; };
    for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
      const Seen& w = want[i];
      const Seen& g = got[i];
      if (w.name != g.name || w.picture != g.picture || far(w.low, g.low) || far(w.high, g.high) ||
          std::fabs(w.alpha - g.alpha) > 1e-3f)
        diff << w.name << " '" << w.picture << "' at " << w.low.x << "," << w.low.y << " a" << w.alpha << " vs " << g.name
             << " '" << g.picture << "' at " << g.low.x << "," << g.low.y << " a" << g.alpha << "\n";
    }
    return diff.str();
  }

  void Ask(Way way) {
    if (way == Way::Space) {
      eng::Input::QueueKey(eng::Key::Space, true);
      eng::Input::QueueKey(eng::Key::Space, false);
    } else {
      Game().Engine().InjectTap(FeltPoint());
    }
    Game().Frames(1);
  }
  // A point of the bare felt, where a tap finds nothing but the skip area.
  eng::Vec2 FeltPoint() {
    const eng::Vec2 size = Game().Engine().CanvasSize();
    for (float y = size.y * 0.45f; y > -size.y * 0.45f; y -= 20)
      for (float x = -size.x * 0.45f; x < size.x * 0.45f; x += 20) {
        eng::Node* hit = Game().Engine().HitTest({x, y});
        if (hit && hit->Name() == "SkipArea") return {x, y};
      }
    ADD_FAILURE() << "no bare felt to tap";
    return {};
  }

  // Plays the hand to its end; `skip` runs once at the phase's moment.
  void PlayHand(Phase phase, const std::function<void()>& skip) {
    ASSERT_TRUE(Game().Press("BtnDeal"));
    if (phase == Phase::Deal) skip();
    Press("BtnStand");
    if (phase == Phase::DealerDraws) {
      ASSERT_TRUE(Game().RunUntil([&] { return Dealer()->DealCardList.size() >= 3; }, 10)) << "the dealer never drew";
      skip();
    }
    if (phase == Phase::Payout) {
      RunToResult();
      skip();
    }
    RunToRest();
  }
};

TEST_P(SkipTest, ASkippedRoundEndsAsOnePlayedAtItsOwnPace) {
  const SkipCase c = GetParam();
  OpenHand();
  PlayHand(c.phase, [] {});
  const std::vector<Seen> paced = Look();
  const int64_t paced_chips = Chips();
  ASSERT_EQ(paced_chips, 5100) << "the hand is won";

  OpenHand();
  bool skipped = false;
  PlayHand(c.phase, [&] {
    Ask(c.way);
    skipped = Pace()->Skipping();
    EXPECT_EQ(Page()->GetNode()->Pace(), AccessSettings::PaceOf(GameSpeed::Instant));
  });
  EXPECT_TRUE(skipped) << "nothing was skipped";
  EXPECT_EQ(Page()->GetNode()->Pace(), 1) << "the skip ends at rest";
  EXPECT_EQ(Chips(), paced_chips);
  EXPECT_EQ(Differences(paced, Look()), "");
}

std::string CaseName(const ::testing::TestParamInfo<SkipCase>& param) {
  static constexpr const char* kPhases[] = {"Deal", "DealerDraws", "Payout"};
  return std::string(kPhases[static_cast<int>(param.param.phase)]) + (param.param.way == Way::Space ? "BySpace" : "ByTap");
}

INSTANTIATE_TEST_SUITE_P(Phases, SkipTest,
                         ::testing::Values(SkipCase{Phase::Deal, Way::Space}, SkipCase{Phase::Deal, Way::Tap},
                                           SkipCase{Phase::DealerDraws, Way::Space},
                                           SkipCase{Phase::DealerDraws, Way::Tap}, SkipCase{Phase::Payout, Way::Space},
                                           SkipCase{Phase::Payout, Way::Tap}),
                         CaseName);

class SkipWhileToAct : public SkipTest {};

TEST_F(SkipWhileToAct, NothingIsSkippedWhileThePlayerIsToAct) {
  OpenHand();
  ASSERT_TRUE(Game().Press("BtnDeal"));
  ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnStand"); }, 5));
  Game().Frames(30);  // the cards have landed
  for (Way way : {Way::Space, Way::Tap}) {
    Ask(way);
    EXPECT_FALSE(Pace()->Skipping());
    EXPECT_EQ(Page()->GetNode()->Pace(), 1);
    EXPECT_TRUE(Game().CanPress("BtnStand"));
  }
  EXPECT_EQ(State(), GameState::Playing);
}

// At Instant the result stays up a moment of real time before Deal returns,
// unless automated play turned that wait off; at Normal Deal returns on its
// own timing.
TEST_F(SkipWhileToAct, AtInstantTheResultStaysUpAMomentUnlessAutomatedPlayTurnsItOff) {
  for (bool hold : {true, false}) {
    SCOPED_TRACE(hold);
    OpenHand();
    AccessSettings::OverrideSpeed(GameSpeed::Instant);
    AccessSettings::SetResultHold(hold);
    ASSERT_TRUE(Game().Press("BtnDeal"));
    Press("BtnStand");
    RunToResult();
    const double result_at = eng::Time::RealtimeSinceStartup();
    ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnDeal"); }, 5)) << "Deal never came back";
    const double waited = eng::Time::RealtimeSinceStartup() - result_at;
    if (hold) {
      EXPECT_GE(waited, TablePace::InstantResultHold - 0.02);
      EXPECT_LT(waited, TablePace::InstantResultHold + 0.2);
    } else {
      EXPECT_LT(waited, 0.2);
    }
  }
}

}  // namespace
