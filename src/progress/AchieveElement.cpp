/*
 * Each row joins a player's progress with the configured goals and rewards of the same index. Init
 * sets the id and the fixed texts, then Refresh compares RewardStep (steps collected) with
 * FinishStep (steps reached) to choose one of three states and fill the rest. OnClick collects one
 * step, moves RewardStep on and calls Refresh again, so the row follows the stored progress. Awake
 * has to run before Init, because it looks up the children that the others write to.
 */
#include "progress/AchieveElement.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "chips/ExtensionHelper.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/AchievementPanel.h"

namespace {

// The id is the position in the list. An id outside it gives null, which Refresh and OnClick check
// before they use the result.
AchieveCompleteInfo* Progress(int32_t id) {
  auto& list = PlayerData::Instance()->AchieveCompleteInfoList;
  if (id < 0 || static_cast<size_t>(id) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(id)];
}

const AchieveItem* Item(int32_t id) {
  const auto& list = XmlConfigManager::Instance()->XmlConfig.AchieveItemList;
  if (id < 0 || static_cast<size_t>(id) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(id)];
}

// An index outside the list gives a zero value, so a goal list and a reward list of different
// lengths can both be read at the same step.
template <class T>
T At(const std::vector<T>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : T{};
}

std::string AchievementText(const std::string& key, const std::vector<std::string>& args = {}) {
  return LanguageService::Instance()->GetFromFile("Achievement", key, key, args);
}

void SetText(eng::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetShown(const eng::NodeRef& node, bool shown) {
  if (eng::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

std::string AchieveElement::DescriptionText(int32_t id, int64_t goal) {
  const std::string key = "Achieve" + std::to_string(id) + "Desc";
  const std::vector<std::string> args = {std::to_string(goal)};
  const LanguageService* texts = LanguageService::Instance();
  if (goal == 1) {
    // The empty fallback tells a missing singular text apart from a found one; only then is the
    // plural key read below.
    std::string one = texts->GetFromFile("Achievement", key + "One", "", args);
    if (!one.empty()) return one;
  }
  return texts->GetFromFile("Achievement", key, key, args);
}

void AchieveElement::Awake() {
  eng::Node* root = GetNode();
  IconImage = ui::FindImage(root, "IconImage", LayoutName);
  FinishMark = ui::Find(root, "FinishMark", LayoutName);
  TitleText = ui::FindText(root, "TitleText", LayoutName);
  LvText = ui::FindText(root, "LvText", LayoutName);
  DescText = ui::FindText(root, "DescText", LayoutName);
  Bar = ui::Find(root, "Bar", LayoutName);
  BarFill = ui::Find(root, "BarFill", LayoutName);
  BarText = ui::FindText(root, "BarText", LayoutName);
  RewardGroup = ui::Find(root, "RewardGroup", LayoutName);
  RewardText = ui::FindText(root, "RewardText", LayoutName);
  // The number in the node's name is the state constant, which lets ShowState compare the index
  // with the state directly.
  for (size_t i = 0; i < StateNodes.size(); ++i) StateNodes[i] = ui::Find(root, "State" + std::to_string(i), LayoutName);
  BtnCollect = ui::FindButton(root, "BtnCollect", LayoutName);
  if (BtnCollect) BtnCollect->OnClick = [this] { OnClick(); };
}

void AchieveElement::Init(int32_t id) {
  Id = id;
  SetText(TitleText, AchievementText("Achieve" + std::to_string(id) + "Title"));
  if (IconImage) IconImage->SetSprite(Res::SpriteGet("Achievement", "achieve" + std::to_string(id)));
  Refresh();
}

void AchieveElement::Refresh() {
  const AchieveCompleteInfo* info = Progress(Id);
  const AchieveItem* item = Item(Id);
  if (!info || !item) {
    eng::Log::Mine(eng::LogLevel::Error, "achievement {0} has no progress or configuration; its row stays empty", Id);
    return;
  }
  std::vector<int64_t> goals;
  std::vector<int32_t> rewards;
  // GoalList and GoalRewardList throw on text they can't read. Either throw leaves rewards empty,
  // so n is 0 and a row with nothing waiting takes the collected branch below.
  try {
    goals = item->GoalList();
    rewards = item->GoalRewardList();
  } catch (const std::invalid_argument& e) {
    eng::Log::Mine(eng::LogLevel::Error, "achievement {0} has a bad ladder: {1}", Id, e.what());
  }
  const int32_t r = info->RewardStep;
  const int32_t f = info->FinishStep;
  const auto n = static_cast<int32_t>(rewards.size());

  SetShown(FinishMark, r > 0);
  // Waiting is tested before collected, so a reached step is offered first. With RewardStep 1 and
  // FinishStep 3 the row waits on index 1, the second step, and its bar is full.
  if (r < f) {
    ShowState(StateWaiting);
    SetBar(1);
  } else if (r >= n) {
    ShowState(StateCollected);
    // Nothing is left at index r here, so the level reads r of r and the description uses the last
    // goal.
    SetText(LvText, LanguageService::Instance()->GetFromFile("UI", "Achievement.LvText", "", {std::to_string(r), std::to_string(r)}));
    SetText(DescText, DescriptionText(Id, goals.empty() ? 0 : goals.back()));
    return;
  } else {
    ShowState(StateInProgress);
    const int64_t step_goal = At(goals, r);
    // Dividing as doubles keeps the fraction: 3 of 10 gives 0.3, where integers would give 0. A
    // goal of 0 shows a full bar instead of dividing by it.
    SetBar(step_goal > 0 ? static_cast<float>(static_cast<double>(info->FinishCount) / static_cast<double>(step_goal)) : 1);
  }
  SetText(LvText, LanguageService::Instance()->GetFromFile("UI", "Achievement.LvText", "", {std::to_string(r), std::to_string(n)}));
  // A step already reached shows as full, never past its goal ("10/10", not "24/10").
  const int64_t goal = At(goals, r);
  const int64_t shown_count = goal > 0 ? std::min(info->FinishCount, goal) : info->FinishCount;
  SetText(BarText, ExtensionHelper::NormalChipString(shown_count) + "/" + ExtensionHelper::NormalChipString(At(goals, r)));
  SetText(RewardText, std::to_string(At(rewards, r)));
  SetText(DescText, DescriptionText(Id, At(goals, r)));
}

void AchieveElement::ShowState(int32_t state) {
  State = state;
  for (size_t i = 0; i < StateNodes.size(); ++i) SetShown(StateNodes[i], static_cast<int32_t>(i) == state);
  SetShown(Bar, state != StateCollected);
  SetShown(RewardGroup, state != StateCollected);
}

void AchieveElement::SetBar(float value) {
  BarValue = std::clamp(value, 0.0f, 1.0f);
  eng::Node* fill = BarFill.Get();
  eng::Node* bar = Bar.Get();
  if (!fill || !bar) return;
  // Hidden at zero, because the minimum width below would otherwise show some progress where there
  // is none.
  fill->SetActive(BarValue > 0);
  const float width = bar->Size().x * BarValue;
  // A bar 400 wide at 0.03 would give a fill of 12, narrower than its borders, so it is widened to
  // 24.
  fill->SetSizeDelta({std::max(width, BarFillMinWidth), fill->SizeDelta().y});
}

void AchieveElement::OnClick() {
  Sound::PlayOneShot("button_click");
  AchieveCompleteInfo* info = Progress(Id);
  const AchieveItem* item = Item(Id);
  if (!info || !item || info->RewardStep >= info->FinishStep) return;  // nothing waits: a late second tap
  int64_t reward = 0;
  try {
    // RewardStep is the index of the waiting reward, so the amount is read before the step moves
    // on.
    reward = At(item->GoalRewardList(), info->RewardStep);
  } catch (const std::invalid_argument& e) {
    eng::Log::Mine(eng::LogLevel::Error, "achievement {0} has a bad reward list: {1}", Id, e.what());
  }
  Tombstone::Instance()->AddTempChips(reward, "AchieveReward");
  info->RewardStep += 1;
  // Saved after both the temporary chips and the step have changed, so the save doesn't come
  // between the two.
  Tombstone::Instance()->SavePlayerNow();
  eng::Vec3 from = BtnCollect ? BtnCollect->GetNode()->Position() : GetNode()->Position();
  if (AchievementPanel* panel = AchievementPanel::Instance())
    panel->ShowChipsAddEffect(from);
  else
    Tombstone::Instance()->ClearAndSaveRewards();  // no balance display to carry the chips
  // If more steps wait, the row stays in the waiting state and shows the next one; otherwise it
  // goes to progress or collected.
  Refresh();
  // The hook may be unset, so it is called only when it holds a function.
  if (auto& recount = Tombstone::GetHooks().RefreshAchieveCount) recount();
}
