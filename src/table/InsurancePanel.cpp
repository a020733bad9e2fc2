/*
 * Asks the insurance or even-money question over the table and hands the answer to the page. Ask
 * words the question from the round's stake, Show builds or reuses the panel, and Place fits its
 * rectangles to the canvas. Update places it again when the canvas size changes and turns the Y
 * and N keys into button clicks. OnClick closes the panel and passes the answer on.
 */
#include "table/InsurancePanel.h"

#include <algorithm>

#include "chips/ExtensionHelper.h"
#include "core/LanguageService.h"
#include "core/Sound.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Layout.h"
#include "platform/Text.h"
#include "rules/Round.h"
#include "rules/Settlement.h"
#include "table/NewGamePage.h"
#include "table/TableRects.h"

namespace {
constexpr float Margin = 8;  // canvas units kept from the cards, labels and edges

void SetRect(eng::Node* n, eng::Vec2 pos, eng::Vec2 size) {
  if (!n) return;
  n->SetAnchoredPosition(pos);
  n->SetSizeDelta(size);
}
}  // namespace

InsurancePanel* InsurancePanel::Ask(const rules::Round& round, eng::Node* parent) {
  return Ask(round, round.Main().IsBlackjack(), parent);
}

InsurancePanel* InsurancePanel::Ask(const rules::Round& round, bool even_money, eng::Node* parent) {
  LanguageService* lang = LanguageService::Instance();
  const int64_t stake = rules::Settlement::InsuranceStake(round.Main().Stake);
  const std::string cost = ExtensionHelper::NormalChipString(stake);
  InsurancePanel* panel = Show(even_money ? lang->GetFromFile("UI", "Insurance.EvenMoney", "Even Money")
                                          : lang->GetFromFile("UI", "Insurance.Title", "Insurance"),
                               parent);
  if (panel && panel->DescText) {
    const std::string blackjack = ExtensionHelper::NormalChipString(rules::Settlement::BlackjackWin(round.Main().Stake));
    // Even money also passes what the blackjack would win, so its text can set the two against
    // each other.
    panel->DescText->SetText(even_money ? lang->GetFromFile("UI", "Insurance.EvenMoneyCost", "", {cost, cost, blackjack})
                                        : lang->GetFromFile("UI", "Insurance.Cost", "", {cost, cost}));
  }
  return panel;
}

InsurancePanel* InsurancePanel::Show(const std::string& title, eng::Node* parent) {
  InsurancePanel* panel = LiveOrBuild(parent);
  if (!panel) return nullptr;
  if (panel->TitleText) panel->TitleText->SetText(title);
  panel->Present();
  panel->GetNode()->SetAsLastSibling();
  // A reused panel may have been placed for an older layout. If Place has to give up for want of
  // an engine or a panel node, the flag stays false and Update tries again.
  panel->placed_ = false;
  panel->Place();
  return panel;
}

void InsurancePanel::Awake() {
  TablePrompt::Awake();
  eng::Node* root = GetNode();
  auto find = [root](const char* name) { return eng::Layout::Require(root, name, Key); };
  if (eng::Node* t = find("TitleText")) TitleText = t->GetComponent<eng::Text>();
  if (eng::Node* t = find("DescText")) DescText = t->GetComponent<eng::Text>();
  if (eng::Node* b = find("BtnYes")) BtnYes = b->GetComponent<eng::Button>();
  if (eng::Node* b = find("BtnNo")) BtnNo = b->GetComponent<eng::Button>();
  Panel = find("Panel");
  // The table stays in view: the question covers it only where it stands.
  if (eng::Node* dim = root->Find("Dim"))
    if (auto* image = dim->GetComponent<eng::Image>()) image->SetColor({0, 0, 0, 0.15f});
  AddKeyTag(BtnYes, "Y");
  AddKeyTag(BtnNo, "N");
}

void InsurancePanel::AddKeyTag(eng::Button* button, const char* key) {
  if (!button) return;
  eng::Node* tag = eng::Node::Create("KeyTag", button->GetNode());
  // Anchored to the middle of the button's right edge, so the tag keeps its place when Place
  // resizes the button.
  tag->SetAnchors({1, 0.5f}, {1, 0.5f});
  tag->SetAnchoredPosition({-22, 0});
  tag->SetSizeDelta({30, 30});
  auto* text = tag->AddComponent<eng::Text>();
  text->SetText(key);
  text->FontSize = 20;
  text->Bold = true;
  text->SetColor({1, 1, 1, 0.8f});
}

void InsurancePanel::Update() {
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) return;
  // Comparing the full size, not just the orientation, also catches a canvas that only grew
  // taller.
  if (engine->CanvasSize() != placed_for_ || !placed_) Place();
  // Keys act where a press would: on a button nothing covers.
  if (eng::Input::GetKeyDown(eng::Key::Y) && BtnYes && engine->CanPress(BtnYes)) {
    BtnYes->Click();
  } else if (eng::Input::GetKeyDown(eng::Key::N) && BtnNo && engine->CanPress(BtnNo)) {
    BtnNo->Click();
  }
}

void InsurancePanel::Place() {
  eng::Engine* engine = eng::Engine::Current();
  eng::Node* panel = Panel.Get();
  if (!engine || !panel) return;
  placed_ = true;
  landscape_ = engine->IsLandscape();
  // Remembered so that Update places the panel again only after a change. Positions below are
  // measured from the canvas centre, with y growing upwards.
  placed_for_ = engine->CanvasSize();
  const eng::Vec2 canvas = engine->CanvasSize();
  eng::Node* header = panel->Find("Header");
  const float header_h = 56;
  if (header) header->SetSizeDelta({0, header_h});
  if (TitleText) TitleText->FontSize = 28;
  if (DescText) DescText->FontSize = 22;
  NewGamePage* page = NewGamePage::Instance();
  if (landscape_) {
    // The button column at the right, under the top bar.
    const float w = 290, h = std::min(440.0f, canvas.y - 160);
    // The fallback keeps 14 units from the right edge: a canvas 1920 wide gives 960 - 145 - 14 =
    // 801.
    float x = canvas.x / 2 - w / 2 - 14;
    if (page && page->BtnHit && page->BtnSplit) {
      const eng::Rect hit = table_rects::OnCanvas(page->BtnHit->GetNode());
      const eng::Rect split = table_rects::OnCanvas(page->BtnSplit->GetNode());
      // Centred between Hit and Split, but never so far right that less than Margin is left at the
      // edge.
      x = std::min((hit.Center().x + split.Center().x) / 2, canvas.x / 2 - w / 2 - Margin);
    }
    // Puts the lower edge 30 units above the canvas bottom: at a height of 1080 the panel is 440
    // high and its centre is at -290.
    const float y = -canvas.y / 2 + 30 + h / 2;
    SetRect(panel, {x, std::min(y, canvas.y / 2 - 120 - h / 2)}, {w, h});
    SetRect(DescText ? DescText->GetNode() : nullptr, {0, h / 2 - header_h - 95}, {w - 30, 180});
    // Yes stands above No: the centres are 80 apart and each is 70 high, which leaves a gap of 10.
    SetRect(BtnYes ? BtnYes->GetNode() : nullptr, {0, -h / 2 + 130}, {230, 70});
    SetRect(BtnNo ? BtnNo->GetNode() : nullptr, {0, -h / 2 + 50}, {230, 70});
    return;
  }
  // Over the playing buttons, which hide while it asks: from under the stake
  // label down to the bottom of the table.
  const float w = std::min(680.0f, canvas.x - 2 * Margin);
  const float bottom = -canvas.y / 2 + Margin;
  float top = canvas.y / 2 - Margin;
  // Each rectangle pulls the limit down to Margin below its lower edge, so the lowest one decides.
  for (const eng::Rect& r : table_rects::KeepClear()) top = std::min(top, r.y - Margin);
  // The panel gives up height when less than 250 units are free.
  const float h = std::min(250.0f, top - bottom);
  float centre = bottom + h / 2;
  if (page && page->BtnHit) centre = table_rects::OnCanvas(page->BtnHit->GetNode()).Center().y;
  // Stays over the Hit button as far as the free strip allows. With bottom -952, top -600 and
  // height 250 the centre may lie from -827 to -725, so a Hit button at -700 gives -725. The max
  // keeps the upper bound from falling below the lower one, which std::clamp requires.
  centre = std::clamp(centre, bottom + h / 2, std::max(bottom + h / 2, top - h / 2));
  SetRect(panel, {0, centre}, {w, h});
  SetRect(DescText ? DescText->GetNode() : nullptr, {0, h / 2 - header_h - 45}, {w - 40, 84});
  // Side by side in portrait: a width of 680 gives two buttons 300 wide at -170 and 170, 40 apart.
  SetRect(BtnYes ? BtnYes->GetNode() : nullptr, {-w / 4, -h / 2 + 50}, {w / 2 - 40, 70});
  SetRect(BtnNo ? BtnNo->GetNode() : nullptr, {w / 4, -h / 2 + 50}, {w / 2 - 40, 70});
}

void InsurancePanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  if (index != 0 && index != 1) return;
  // Closed first, so the question is already down when the page acts on the answer.
  Close(false);
  if (NewGamePage* page = NewGamePage::Instance()) page->InsuranceOperate(index == 1);
}
