/*
 * Adds a balance graph above the rows of a statistics page and opens the hand history from its
 * button. AddTo makes room for the block and attaches the component; Awake wires the button and
 * draws for the first time, and Refresh reads the kept rounds anew on each call.
 */
#include "shell/CoachStatisticsGraph.h"

#include "data/CoachHistory.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "presentation/BalanceGraph.h"
#include "shell/CoachHistoryPanel.h"
#include "core/Res.h"
#include "core/UiHelpers.h"

namespace {
constexpr eng::Color kLine{1.0f, 0.894f, 0.604f, 1};
constexpr eng::Color kTick{1, 1, 1, 0.45f};
}  // namespace

CoachStatisticsGraph* CoachStatisticsGraph::AddTo(eng::Node* page) {
  eng::Node* content = page ? page->FindDeep("Content") : nullptr;
  if (!content) return nullptr;
  eng::Node* block = Res::LayoutCreate(LayoutName, content);
  if (!block) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return nullptr;
  }
  // The page's rows hang from the content's top: each moves down by the block.
  const float height = block->SizeDelta().y;
  // Both offsets drop by the same amount, so a row moves without changing its size: with a height
  // of 200, edges at -300 and -250 go to -500 and -450.
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    eng::Node* row = content->Child(i);
    if (row == block) continue;
    row->SetOffsetMin({row->OffsetMin().x, row->OffsetMin().y - height});
    row->SetOffsetMax({row->OffsetMax().x, row->OffsetMax().y - height});
  }
  // The content grows by the same height, so the lowest rows still fit inside it.
  content->SetSizeDelta({content->SizeDelta().x, content->SizeDelta().y + height});
  block->SetAsFirstSibling();
  return block->AddComponent<CoachStatisticsGraph>();
}

void CoachStatisticsGraph::Awake() {
  eng::NodeRef self = GetNode();
  // No click index: the statistics panel binds those to its own buttons.
  eng::Button* button = ui::FindButton(GetNode(), "BtnHistory", LayoutName);
  if (button) button->OnClick = [self] {
    ui::PlayClick();
    // Over the screen the statistics are on.
    eng::Node* n = self.Get();
    // Climbs until the node's parent has no parent itself: from root > A > B > block it stops at
    // A.
    eng::Node* screen = n;
    while (screen && screen->Parent() && screen->Parent()->Parent()) screen = screen->Parent();
    if (screen) CoachHistoryPanel::Open(screen);
  };
  Refresh();
}

void CoachStatisticsGraph::Refresh() {
  // Without a store the series stays empty, and the empty text is shown.
  CoachBalanceSeries series;
  if (eng::PrefStore* prefs = eng::Services::Prefs()) {
    CoachHistory history(*prefs);
    series = BalanceSeries(history.Rounds());
  }
  eng::Node* area = ui::Find(GetNode(), "Area", LayoutName);
  BalanceGraph::Draw(area, BalanceGraph::Make(series.Balances, series.Starts), Res::SpriteGet("Common", "white"), kLine,
                     kTick);
  if (eng::Node* empty = ui::Find(GetNode(), "EmptyText", LayoutName)) empty->SetActive(series.Balances.empty());
}
