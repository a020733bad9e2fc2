/*
 * Runs the statistics screen as a row of sliding pages, totals first and then one per room. Awake
 * clones the pages and dots from templates, Show puts the pages in their starting places and fills
 * them, and Turn moves between them for buttons, swipes and the wheel alike. The shared state is
 * currentIndex, which indexes both Pages and Dots and must stay within 0 to LastPage() while there
 * are pages. Turning only moves pages; their numbers are read again in Show and after a reset.
 */
#include "progress/StatisticsPanel.h"

#include <algorithm>

#include "core/LanguageService.h"
#include "core/SelectAlertPanel.h"
#include "core/UiHelpers.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "presentation/PageSwipe.h"
#include "progress/FairnessPanel.h"
#include "progress/StaticsItem.h"
#include "progress/StaticsTotalItem.h"

namespace {
using ui::PlayClick;

std::string UiText(const std::string& key) { return LanguageService::Instance()->GetFromFile("UI", key, key); }

}  // namespace

// Returns a reference to one shared function, so callers assign to the result. It has to be set
// before the panel wakes, since BuildPages reads it then; while it is empty the totals page goes
// without the block.
std::function<void(eng::Node*)>& StatisticsPanel::AddCoachGraph() {
  static std::function<void(eng::Node*)> add;
  return add;
}

StatisticsPanel* StatisticsPanel::Open(eng::Node* screen_root) { return OpenExisting(screen_root); }

void StatisticsPanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  TopUi = ui::Find(root, "TopUi", LayoutName);
  TitleText = ui::FindText(root, "TitleText", LayoutName);
  BtnPrev = ui::FindButton(root, "BtnPrev", LayoutName);
  BtnNext = ui::FindButton(root, "BtnNext", LayoutName);
  DotOn = ui::Find(root, "DotOn", LayoutName);
  eng::Node* pages = ui::Find(root, "Pages", LayoutName);
  eng::Node* page_temp = ui::Find(root, "PageTemp", LayoutName);
  // The pages come before the dots and the long-screen step, because both of those work from
  // Pages.
  if (pages && page_temp) BuildPages(pages, page_temp);
  if (pages) {
    // A sideways swipe turns the page as the buttons do; up and down, a page
    // scrolls by itself (its scroll area hands sideways drags up to here).
    auto* swipe = pages->AddComponent<PageSwipe>();
    // Looks up the page at the time of the swipe, as currentIndex changes. With no pages
    // LastPage() is -1, so this returns null.
    swipe->CurrentPage = [this]() -> eng::Node* {
      if (currentIndex < 0 || currentIndex > LastPage()) return nullptr;
      return Pages[static_cast<size_t>(currentIndex)]->GetNode();
    };
    swipe->OnTurn = [this](int step) { Turn(step); };
  }
  eng::Node* dots = ui::Find(root, "Dots", LayoutName);
  eng::Node* dot_temp = ui::Find(root, "DotTemp", LayoutName);
  if (dots && dot_temp) BuildDots(dots, dot_temp);
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  ApplyLongScreen();
}

void StatisticsPanel::OnDestroy() {
  // Leaving the screen destroys the panel without Hide.
  back_key_.LetGo();
  Release(this);
}

void StatisticsPanel::BuildPages(eng::Node* pages, eng::Node* page_temp) {
  size_t rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList.size();
  Pages.clear();
  // Runs one past the room count because page 0 holds the totals: three rooms give PageTotal and
  // PageRoom0 to PageRoom2.
  for (size_t page = 0; page <= rooms; ++page) {
    eng::Node* n = page_temp->Clone(pages);
    n->SetName(page == 0 ? "PageTotal" : "PageRoom" + std::to_string(page - 1));
    n->SetActive(true);  // the page's texts are looked up when it wakes
    if (page == 0) {
      if (AddCoachGraph()) AddCoachGraph()(n);
      Pages.push_back(n->AddComponent<StaticsTotalItem>());
      continue;
    }
    if (eng::Node* row = n->FindDeep("RowHighestChip")) row->SetActive(false);
    Pages.push_back(n->AddComponent<StaticsItem>());
  }
  page_temp->Destroy();
}

void StatisticsPanel::BuildDots(eng::Node* dots, eng::Node* dot_temp) {
  Dots.clear();
  // Centres the dots around x = 0: four pages start at -36 * 3 / 2 = -54 and go on to -18, 18 and
  // 54. The test for an empty list keeps the unsigned size from wrapping below zero.
  const float first_x = -DotSpacing * static_cast<float>(Pages.size() > 0 ? Pages.size() - 1 : 0) / 2;
  for (size_t i = 0; i < Pages.size(); ++i) {
    eng::Node* dot = dot_temp->Clone(dots);
    dot->SetName("Dot" + std::to_string(i));
    dot->SetActive(true);
    dot->SetAnchoredPosition({first_x + DotSpacing * static_cast<float>(i), 0});
    Dots.emplace_back(dot);
  }
  dot_temp->Destroy();
  // The cloned dots were added after the highlight, so it is moved to the end to lie above them.
  if (eng::Node* on = DotOn.Get()) on->SetAsLastSibling();
}

void StatisticsPanel::ApplyLongScreen() {
  ui::ApplyLongScreenTopBar(TopUi.Get());
  for (StaticsItem* page : Pages) ui::ApplyLongScreenTop(page->GetNode(), LongScreenPageTop);
}

void StatisticsPanel::Show() {
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
  // A page slides by the panel's own width, so it leaves the panel whole
  // whatever the canvas's shape.
  width = GetNode()->Size().x;
  currentIndex = 0;
  Refresh();
  // Starts again from the totals page. Running slides are stopped first, or they would go on
  // moving pages after they are placed. The other pages wait one width to the right, with y kept
  // because the long-screen step may have changed it.
  for (size_t i = 0; i < Pages.size(); ++i) {
    eng::Node* n = Pages[i]->GetNode();
    eng::Tweens::KillAll(n, false);
    if (i == 0) {
      n->SetAnchoredPosition({0, n->AnchoredPosition().y});
      n->SetActive(true);
      Pages[i]->Refresh();
      continue;
    }
    n->SetAnchoredPosition({width, n->AnchoredPosition().y});
    // Page i shows room i - 1, so page 1 reads entry 0 of each list. The totals page has no room
    // and is only refreshed.
    Pages[i]->Init(static_cast<int32_t>(i) - 1);
    n->SetActive(false);
  }
  back_key_.Hold(BackKey, [this] { Hide(); });
}

void StatisticsPanel::Refresh() {
  if (TitleText) {
    std::string key = "Play.Room" + std::to_string(currentIndex);
    TitleText->SetText(LanguageService::Instance()->GetFromFile("UI", key, TitleText->GetText()));
  }
  if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < Dots.size())
    if (eng::Node* on = DotOn.Get(); on && Dots[static_cast<size_t>(currentIndex)])
      on->SetAnchoredPosition(Dots[static_cast<size_t>(currentIndex)]->AnchoredPosition());
  // Both buttons are switched on first and then off at the ends, so nothing is left over from the
  // last page. With a single page both end up off.
  if (BtnPrev) BtnPrev->SetInteractable(true);
  if (BtnNext) BtnNext->SetInteractable(true);
  if (currentIndex == 0 && BtnPrev) BtnPrev->SetInteractable(false);
  if (currentIndex == LastPage() && BtnNext) BtnNext->SetInteractable(false);
}

void StatisticsPanel::Hide() {
  back_key_.LetGo();
  Release(this);
  GetNode()->Destroy();
}

void StatisticsPanel::OnClick(int index) {
  PlayClick();
  switch (index) {
    case 0: Hide(); break;
    case 1: AskReset(); break;
    case 2: Turn(-1); break;
    case 3: Turn(+1); break;
    case 4: FairnessPanel::Open(GetNode()->Parent()); break;
    default: break;
  }
}

// With steps of one, pages before the current one rest a width to the left and later ones a width
// to the right, so the coming page enters from the correct side. At either end the clamp makes the
// coming page the leaving one: its slide out is stopped and it is brought back to 0, which is why
// the leaving slide must be started first.
void StatisticsPanel::Turn(int32_t step) {
  // Without pages LastPage() is -1, and std::clamp is undefined when its upper bound is below its
  // lower one.
  if (Pages.empty()) return;
  // The page leaves on the side it came from when going back, and the other side going on.
  eng::Node* leaving = Pages[static_cast<size_t>(currentIndex)]->GetNode();
  eng::Tweens::KillAll(leaving, false);
  eng::Tweens::AnchorMoveX(leaving, step < 0 ? width : -width, SlideTime);
  currentIndex = std::clamp(currentIndex + step, 0, LastPage());
  Refresh();
  eng::Node* coming = Pages[static_cast<size_t>(currentIndex)]->GetNode();
  eng::Tweens::KillAll(coming, false);  // also the page that could not turn: it stays
  coming->SetActive(true);
  eng::Tweens::AnchorMoveX(coming, 0, SlideTime);
}

bool StatisticsPanel::OnWheel(eng::Vec2, eng::Vec2 notches) {
  // Wheel down has a negative y, so notches of (0, -1) give n = 1 and go on a page. Only the sign
  // counts: three notches in one event still turn one page.
  float n = notches.x - notches.y;
  if (n == 0 || Pages.empty()) return false;
  int32_t step = n > 0 ? 1 : -1;
  // At the first or last page the wheel is still the panel's: nothing behind it moves.
  if (std::clamp(currentIndex + step, 0, LastPage()) != currentIndex) Turn(step);
  return true;
}

void StatisticsPanel::AskReset() {
  SelectAlertPanel* alert = SelectAlertPanel::Open(GetNode()->Parent());
  if (!alert) {
    eng::Log::Mine(eng::LogLevel::Error, "the reset confirmation could not be created; nothing is reset");
    return;
  }
  alert->GetNode()->SetAsLastSibling();  // above this screen, also when it was created before it
  // The answer may come after this panel has been closed, so the callback keeps a node reference
  // and looks the panel up again.
  eng::NodeRef self = GetNode();
  alert->Show(UiText("Statistis.ResetTitle"), UiText("UI.PlayCancel"), UiText("UI.OK"), [self](bool confirmed) {
    if (eng::Node* n = self.Get())
      if (auto* panel = n->GetComponent<StatisticsPanel>()) panel->Reset(confirmed);
  });
}

void StatisticsPanel::Reset(bool confirmed) {
  if (!confirmed) return;
  PlayerData* player = PlayerData::Instance();
  player->ResetData();
  Tombstone::Instance()->SavePlayerNow();
  // Hidden pages are refreshed too, since turning to a page does not read its counters again.
  for (StaticsItem* page : Pages) page->Refresh();
}
