/*
 * Update takes entries from the front of the Tombstone queue, one at a time. Fill parses an entry
 * and sets the texts and the icon, then ShowNext starts both slides. IsShow is the lock between
 * them: it is set before an entry is taken and cleared when the slide out completes or the entry
 * is rejected. Awake must have stored RestY before the first slide, since both slides are measured
 * from it.
 */
#include "progress/AchieveFinishElement.h"

#include <stdexcept>
#include <vector>

#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "data/GameData.h"
#include "data/TextParse.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Engine.h"
#include "platform/Ease.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "progress/AchieveElement.h"

void InstallAchievementNotice(eng::Node* overlay_root) {
  if (!overlay_root) return;
  // Only a node that also carries the component counts as installed; one that merely has the name
  // doesn't stop a new notice.
  if (eng::Node* existing = overlay_root->Find(AchieveFinishElement::LayoutName))
    if (existing->GetComponent<AchieveFinishElement>()) return;
  if (eng::Node* n = Res::LayoutCreate(AchieveFinishElement::LayoutName, overlay_root))
    n->AddComponent<AchieveFinishElement>();
}

void AchieveFinishElement::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  IconImage = ui::FindImage(root, "IconImage", LayoutName);
  TitleText = ui::FindText(root, "TitleText", LayoutName);
  DescText = ui::FindText(root, "DescText", LayoutName);
  // Read while the node still stands where the layout put it; later the slides change the anchored
  // y.
  RestY = root->AnchoredPosition().y;
}

void AchieveFinishElement::OnDestroy() {
  Release(this);
}

bool AchieveFinishElement::RoundUnderWay() {
  const eng::Engine* engine = eng::Engine::Current();
  const GameState s = GameData::Instance()->state;
  // Both conditions are needed: a state of Start or Playing on another screen, or with no engine
  // running, doesn't hold notices back.
  return engine && engine->CurrentScreen() == "NewMain" && (s == GameState::Start || s == GameState::Playing);
}

void AchieveFinishElement::Update() {
  if (IsShow) return;
  auto& queue = Tombstone::Instance()->AchieveFinishIndex;
  if (queue.empty()) return;
  // It would slide over the table's top bar while the player acts: the
  // notices wait for the round to end (one already sliding finishes).
  if (RoundUnderWay()) return;
  IsShow = true;
  Sound::PlayOneShot("achievement_toast");
  // Copied, not referenced, because erasing the front element would leave a reference to it
  // invalid.
  std::string entry = queue.front();
  queue.erase(queue.begin());
  if (!Fill(entry)) {
    IsShow = false;  // the next entry is tried on the next frame
    return;
  }
  ShowNext();
}

bool AchieveFinishElement::Fill(const std::string& entry) {
  int32_t achievement = 0;
  int32_t step = 0;
  try {
    // An entry such as "3|2" means index 3 in the achievement list and its second step.
    std::vector<std::string_view> parts = TextParse::Split(entry, '|');
    if (parts.size() != 2) throw std::invalid_argument("not two parts");
    achievement = TextParse::ParseInt32(parts[0]);
    step = TextParse::ParseInt32(parts[1]);
  } catch (const std::invalid_argument&) {
    eng::Log::Mine(eng::LogLevel::Error, "achievement notice \"{0}\" does not read; skipped", entry);
    return false;
  }
  const auto& items = XmlConfigManager::Instance()->XmlConfig.AchieveItemList;
  if (achievement < 0 || static_cast<size_t>(achievement) >= items.size()) {
    eng::Log::Mine(eng::LogLevel::Error, "achievement notice \"{0}\" names no achievement; skipped", entry);
    return false;
  }
  const AchieveItem& item = items[static_cast<size_t>(achievement)];
  int64_t goal = 0;
  try {
    const std::vector<int64_t>& goals = item.GoalList();
    // Steps count from 1, so step 2 reads goals[1]. A step outside the list leaves the goal at 0
    // and the notice is still shown.
    if (step >= 1 && static_cast<size_t>(step) <= goals.size()) goal = goals[static_cast<size_t>(step) - 1];
  } catch (const std::invalid_argument& e) {
    eng::Log::Mine(eng::LogLevel::Error, "achievement {0} has a bad goal list: {1}", achievement, e.what());
  }
  // The entry gives a position in the list, while texts and icon are keyed by the item's own Id.
  const std::string id = std::to_string(item.Id);
  const LanguageService* texts = LanguageService::Instance();
  if (TitleText) TitleText->SetText(texts->GetFromFile("Achievement", "Achieve" + id + "Title", ""));
  if (DescText) DescText->SetText(AchieveElement::DescriptionText(item.Id, goal));
  if (IconImage) IconImage->SetSprite(Res::SpriteGet("Achievement", "achieve" + id));
  return true;
}

void AchieveFinishElement::ShowNext() {
  eng::Node* n = GetNode();
  eng::Tweens::KillAll(n, false);
  // Starts from the resting height again, wherever an earlier slide left the node.
  n->SetAnchoredPosition({n->AnchoredPosition().x, RestY});
  n->SetAsLastSibling();
  eng::Tweens::AnchorMoveY(n, -RestY, SlideTime).SetEase(eng::Ease::InOutBack).SetRealtime();
  // Both slides are started now, the second with a delay: in from 0 to 0.2 s, still until 2.0 s,
  // out by 2.2 s. Only then may Update take the next entry.
  eng::Tweens::AnchorMoveY(n, RestY, SlideTime)
      .SetDelay(StayTime)
      .SetEase(eng::Ease::InOutBack)
      .SetRealtime()
      .OnComplete([this] { IsShow = false; });
}
