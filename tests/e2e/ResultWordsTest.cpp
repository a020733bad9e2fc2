// The words of the line under a result, laid out as the window draws them
// (real fonts, a software renderer: no display needed): inside the line's box,
// large enough to read, and off the banner's words, the hands' cards, totals
// and tag and the table's fittings, at every window shape in English and
// German, for the longest line a round says and for short ones.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "platform/Assets.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/SdlLetterbox.h"
#include "platform/sdl/SdlRenderer.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"
#include "table/TableFeedback.h"
#include "table/TableRects.h"
#include "support/TableAtShape.h"

namespace {

struct Shape {
  int w, h;
  const char* language;
};

std::vector<Shape> Shapes() {
  std::vector<Shape> out;
  for (auto [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {720, 1280}, {1080, 2340}, {1920, 1080}, {1366, 768}})
    for (const char* language : {"English", "German"}) out.push_back({w, h, language});
  return out;
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& p) {
  return std::to_string(p.param.w) + "x" + std::to_string(p.param.h) + p.param.language;
}

// The smallest type, in canvas units, the line may take for these rounds: a
// little under the table's small labels (18).
constexpr float kReadable = 16;

class ResultWords : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    game_.reset();
    texts_.reset();  // its fonts go before the font library does
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
  }

  void Open(bool insurance) {
    HeadlessGame::Config config;
    config.ScreenWidth = GetParam().w;
    config.ScreenHeight = GetParam().h;
    config.Language = GetParam().language;
    game_ = OpenTableAtShape(config, insurance);
    ASSERT_NE(NewGamePage::Instance(), nullptr);
    game_->Seconds(1.0f);
  }

  void Press(const std::string& button) {
    ASSERT_TRUE(game_->RunUntil([&] { return game_->CanPress(button); }, 5)) << button << " never became pressable";
    ASSERT_TRUE(game_->Press(button));
  }

  // The canvas rect of a label's words as the window draws them, and their type size in canvas units.
  bool Words(const eng::DrawList& list, const eng::Node* label, eng::Rect* rect, float* size) {
    const auto* text = label ? label->GetComponent<eng::Text>() : nullptr;
    for (const eng::DrawItem& item : list) {
      if (item.Type != eng::DrawItem::Kind::Text || item.Label.Source != text) continue;
      eng::SdlRenderer::PlacedWords words;
      if (!eng::SdlRenderer::PlaceWords(item.Label, box_, *texts_, &words)) return false;
      const eng::Vec2 origin = item.Label.Corners[0];  // the labels here are upright
      *rect = {origin.x + words.X, origin.y + words.Y, words.W, words.H};
      *size = static_cast<float>(words.PixelSize) / (box_.Scale() * item.Label.Scale);
      return true;
    }
    return false;
  }

  std::unique_ptr<HeadlessGame> game_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  eng::SdlLetterbox box_;
  std::unique_ptr<eng::SdlTextCache> texts_;
};

TEST_P(ResultWords, StayInTheLinesBoxAtAReadableSizeOffTheBannerAndTheHands) {
  struct Round {
    const char* name;
    bool insurance;
    std::vector<std::pair<Suit, int32_t>> shoe;
    std::vector<const char*> presses;
  };
  // Bet 100; the deal is player, dealer, player, dealer (hole).
  const Round rounds[] = {
      // Eights against an ace and a 9: insured and lost, split, both hands lost.
      {"a split with a lost insurance", true,
       {{Suit::Club, 8}, {Suit::Diamond, 1}, {Suit::Spade, 8}, {Suit::Heart, 9}, {Suit::Club, 10}, {Suit::Diamond, 3}},
       {"BtnYes", "BtnSplit", "BtnStand", "BtnStand"}},
      {"an insured hand lost", true, {{Suit::Club, 10}, {Suit::Diamond, 1}, {Suit::Spade, 8}, {Suit::Heart, 8}},
       {"BtnYes", "BtnStand"}},
      {"a loss", false, {{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 7}, {Suit::Diamond, 9}}, {"BtnStand"}},
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.name);
    ASSERT_NO_FATAL_FAILURE(Open(round.insurance));
    box_.Update(GetParam().w, GetParam().h);
    texts_ = std::make_unique<eng::SdlTextCache>(renderer_);
    NewGamePage* page = NewGamePage::Instance();
    page->StackShoeTop(round.shoe);
    ASSERT_TRUE(game_->Press("BtnDeal"));
    for (const char* press : round.presses) ASSERT_NO_FATAL_FAILURE(Press(press));
    ASSERT_TRUE(game_->RunUntil([&] { return !TableFeedback::Instance()->ResultShown().empty(); }, 15)) << "no result";
    game_->Seconds(0.6f);  // the banner has popped
    SCOPED_TRACE(TableFeedback::Instance()->ResultShown());
    eng::DrawList list;
    game_->Engine().BuildDrawList(list);
    const eng::Node* line = page->GetNode()->FindDeep("ResultLine");
    ASSERT_NE(line, nullptr);
    eng::Rect words;
    float size = 0;
    ASSERT_TRUE(Words(list, line->FindDeep("Line"), &words, &size)) << "the line's words are not drawn";
    const eng::Rect box = table_rects::OnCanvas(line);
    EXPECT_GE(words.x, box.x - 0.5f);
    EXPECT_GE(words.y, box.y - 0.5f) << "the words run out of the bottom of their box";
    EXPECT_LE(words.x + words.w, box.x + box.w + 0.5f);
    EXPECT_LE(words.y + words.h, box.y + box.h + 0.5f) << "the words run out of the top of their box";
    EXPECT_GE(size, kReadable) << "the words shrank too far to read";

    std::vector<std::pair<std::string, eng::Rect>> clear;
    eng::Rect banner;
    float banner_size = 0;
    if (Words(list, page->GetNode()->FindDeep("GameOverText"), &banner, &banner_size))
      clear.emplace_back("the banner's words", banner);
    for (Player* seat : {page->MyPlayer, page->SplitPlayer, page->EnemyPlayer}) {
      for (PokerCard* card : seat->DealCardList) clear.emplace_back(card->GetNode()->Path(), table_rects::OnCanvas(card->GetNode()));
      if (const eng::Node* badge = seat->ScoreBg.Get(); badge && badge->ActiveInHierarchy())
        clear.emplace_back(badge->Path(), table_rects::OnCanvas(badge));
    }
    for (const char* name : {"HandTag", "Discard", "Shoe"})
      if (const eng::Node* n = page->GetNode()->FindDeep(name); n && n->ActiveInHierarchy())
        clear.emplace_back(name, table_rects::OnCanvas(n));
    ASSERT_FALSE(clear.empty());
    for (const auto& [name, r] : clear) EXPECT_FALSE(table_rects::Overlap(words, r)) << "the words lie over " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultWords, ::testing::ValuesIn(Shapes()), ShapeName);

}  // namespace
