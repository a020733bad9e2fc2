/*
 * Show builds the rows in RowOrder and takes the back key; Hide gives the key up and destroys the
 * node. Rows are laid out by hand from clones of a hidden template. A row that collects a reward
 * calls ShowChipsAddEffect, which books the pending chips once the flight time has passed. The
 * order is worked out only when the rows are built, so a row stays in its place after a collect.
 */
#include "progress/AchievementPanel.h"

#include "chips/UserChipsShowController.h"
#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Log.h"
#include "platform/ScrollArea.h"
#include "platform/Timers.h"
#include "progress/AchieveElement.h"

namespace {

bool Waiting(const AchieveCompleteInfo& info) { return info.RewardStep < info.FinishStep; }

}  // namespace

AchievementPanel* AchievementPanel::Open(eng::Node* screen_root) { return OpenExisting(screen_root); }

std::vector<int32_t> AchievementPanel::RowOrder() {
  const auto& progress = PlayerData::Instance()->AchieveCompleteInfoList;
  const auto achievements = static_cast<int32_t>(XmlConfigManager::Instance()->XmlConfig.AchieveItemList.size());
  auto waiting = [&progress](int32_t id) {
    // An achievement without a progress record counts as not waiting, so it still gets a row in
    // the second group.
    return static_cast<size_t>(id) < progress.size() && Waiting(progress[static_cast<size_t>(id)]);
  };
  std::vector<int32_t> order;
  // Two passes keep number order inside each group: with 3 and 5 waiting out of 0 to 5, the result
  // is 3, 5, 0, 1, 2, 4.
  for (int32_t id = 0; id < achievements; ++id)
    if (waiting(id)) order.push_back(id);
  for (int32_t id = 0; id < achievements; ++id)
    if (!waiting(id)) order.push_back(id);
  return order;
}

void AchievementPanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  TopUi = ui::Find(root, "TopUi", LayoutName);
  ScrollView = ui::Find(root, "ScrollView", LayoutName);
  Content = ui::Find(root, "Content", LayoutName);
  RowTemp = ui::Find(root, "AchieveElementTemp", LayoutName);
  // The template serves only as the source for clones, so it is hidden and each clone is switched
  // on in BuildRows.
  if (eng::Node* row = RowTemp.Get()) row->SetActive(false);
  if (eng::Node* chips = ui::Find(root, "UserChips", LayoutName)) {
    UserChips = chips->GetComponent<UserChipsShowController>();
    if (!UserChips) UserChips = chips->AddComponent<UserChipsShowController>();
  }
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  ApplyLongScreen();
}

void AchievementPanel::OnDestroy() {
  // Leaving the screen destroys the panel without Hide.
  back_key_.LetGo();
  Rows.clear();
  UserChips = nullptr;
  Release(this);
}

void AchievementPanel::ApplyLongScreen() {
  ui::ApplyLongScreenTopBar(TopUi.Get());
  ui::ApplyLongScreenTop(ScrollView.Get(), LongScreenListTop);
}

void AchievementPanel::Show() {
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
  BuildRows();
  back_key_.Hold(BackKey, [this] { Hide(); });
}

void AchievementPanel::BuildRows() {
  // Rows of an earlier Show are destroyed first, or a second call would put new rows over them.
  for (AchieveElement* row : Rows) row->GetNode()->Destroy();
  Rows.clear();
  eng::Node* content = Content.Get();
  eng::Node* temp = RowTemp.Get();
  if (!content || !temp) return;
  const std::vector<int32_t> order = RowOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    eng::Node* n = temp->Clone(content);
    n->SetName("AchieveElement" + std::to_string(order[i]));
    n->SetActive(true);
    // The first row is centred at -64, the second at -178, the third at -292.
    n->SetAnchoredPosition({n->AnchoredPosition().x, FirstRowY - RowHeight * static_cast<float>(i)});
    auto* row = n->AddComponent<AchieveElement>();
    row->Init(order[i]);
    Rows.push_back(row);
  }
  // The height leaves one extra row of space: 10 rows give 64 + 114 x 11 = 1318.
  content->SetSizeDelta({content->SizeDelta().x, -FirstRowY + RowHeight * static_cast<float>(order.size() + 1)});
  if (eng::Node* view = ScrollView.Get())
    if (auto* scroll = view->GetComponent<eng::ScrollArea>()) scroll->SetContentPosition({0, 0});
}

void AchievementPanel::Hide() {
  back_key_.LetGo();
  Release(this);
  GetNode()->Destroy();
}

void AchievementPanel::OnClick(int index) {
  Sound::PlayOneShot("button_click");
  if (index == 0) Hide();
}

void AchievementPanel::ShowChipsAddEffect(eng::Vec3 position) {
  // Without a display there is no flight to wait for, so the reward is booked at once.
  if (!UserChips) {
    Tombstone::Instance()->ClearAndSaveRewards();
    return;
  }
  UserChips->ShowBuyChipsEffect(position);
  // The callback captures nothing of the panel and reaches the rewards through Tombstone's own
  // instance.
  eng::Timers::After(
      UserChipsShowController::BuyChipsEffectTime, [] { Tombstone::Instance()->ClearAndSaveRewards(); }, true,
      GetNode());
}
