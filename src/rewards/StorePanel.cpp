/*
 * Creates the chips panel from its layout, stacks its entries and keeps the line about the bonus
 * clock current. Open makes the node, whose Awake claims the single-panel slot and wires the
 * children, and then calls Show, which lays out the entries and takes the back key. Hide gives up
 * both the key and the slot before destroying the node, so the next Open builds a new panel.
 */
#include "rewards/StorePanel.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "chips/ExtensionHelper.h"
#include "chips/UserChipsShowController.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "data/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "rewards/StoreItemElement.h"
#include "rewards/TimeManager.h"
#include "rewards/VideoController.h"

namespace {
}

StorePanel* StorePanel::Open() {
  if (!Instance()) {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return nullptr;
    eng::Node* node = Res::LayoutCreate(LayoutName, engine->ScreenRoot());
    if (!node) {
      eng::Log::Mine(eng::LogLevel::Error, "layout {0} is missing; the chips panel does not open", LayoutName);
      return nullptr;
    }
    node->AddComponent<StorePanel>();
  }
  // Asked again because the component added above registers itself in Awake; an existing panel is
  // simply shown again.
  if (Instance()) Instance()->Show();
  return Instance();
}

void StorePanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  TopUi = ui::Find(root, "TopUi", LayoutName);
  if (eng::Node* display = ui::Find(root, "UserChips", LayoutName)) {
    UserChipsController = display->GetComponent<UserChipsShowController>();
    // The layout may already carry the component; it is added only when absent, so the display
    // never gets two. The entries below follow the same rule.
    if (!UserChipsController) UserChipsController = display->AddComponent<UserChipsShowController>();
  }
  ChipsText = ui::FindText(root, "ChipText", LayoutName);
  if (eng::Node* clock = root->FindDeep("ClockText")) ClockText = clock->GetComponent<eng::Text>();
  if (eng::Node* items = ui::Find(root, "Items", LayoutName)) {
    for (auto& child : items->Children()) {
      eng::Node* item = child.get();
      // Every child is listed, even one without a known name, because the position in this list
      // decides the height in Show.
      StoreItemElementList.emplace_back(item);
      if (item->Name() == "FreeBonus" && !item->GetComponent<StoreItemElement>())
        item->AddComponent<StoreItemElement>()->Id = StoreItemElement::FreeBonusId;
      if (item->Name() == "Video" && !item->GetComponent<VideoController>()) item->AddComponent<VideoController>();
    }
  }
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  ui::ApplyLongScreenTopBar(TopUi.Get());
}

void StorePanel::OnDestroy() {
  // Repeats what Hide does, for a panel that is destroyed without Hide being called.
  back_key_.LetGo();
  Release(this);
}

void StorePanel::Show() {
  if (ChipsText) ChipsText->SetText(ExtensionHelper::NormalChipString(PlayerData::Instance()->UserChips));
  if (!StoreItemElementList.empty())
    if (eng::Node* first = StoreItemElementList[0].Get()) firstPos = first->LocalPosition();
  back_key_.Hold(BackKey, [this] { Hide(); });
  // Starts at 1 because entry 0 only lends its position. With a step of 130, entry 1 lands on
  // firstPos.y, entry 2 at 130 below it and entry 3 at 260 below. Entry 0 itself never moves, so
  // showing the panel again gives the same layout.
  for (size_t i = 1; i < StoreItemElementList.size(); ++i) {
    eng::Node* item = StoreItemElementList[i].Get();
    if (!item) continue;
    float y = firstPos.y - DeltaHeight * static_cast<float>(i - 1);
    item->SetLocalPosition({firstPos.x, y, firstPos.z});
    if (auto* element = item->GetComponent<StoreItemElement>()) element->Init();
  }
  GetNode()->SetActive(true);
  // Fills the clock line at once rather than leaving the layout's text until the next frame.
  Update();
}

std::string StorePanel::ClockLine(TimeManager* time) {
  LanguageService* texts = LanguageService::Instance();
  auto text = [texts](const std::string& key, const std::vector<std::string>& args = {}) {
    return texts->GetFromFile("UI", key, key, args);
  };
  if (!time) return text("Store.ClockDevice");
  switch (time->Clock()) {
    case TimeManager::BonusClock::Network: return text("Store.ClockNetwork");
    case TimeManager::BonusClock::Waiting: return text("Store.ClockWaiting");
    // The device clock has two causes, no endpoint or no usable answer, which are told apart
    // below.
    case TimeManager::BonusClock::Device: break;
  }
  if (!time->Configured()) return text("Store.ClockDevice");
  // Rounded up, so the text does not reach 00:00 while part of a second is left: 75.2 s becomes 76
  // and reads 01:16.
  auto seconds = static_cast<int64_t>(std::ceil(time->RetryInSeconds()));
  return text("Alert.DailyNetFailAlert") + " " +
         text("Store.ClockRetry", {fmt::format("{:02}", seconds / 60), fmt::format("{:02}", seconds % 60)});
}

void StorePanel::Update() {
  if (!ClockText) return;
  std::string line = ClockLine(TimeManager::Init());
  // Runs every frame, so the text is set only when the line differs.
  if (line != ClockText->GetText()) ClockText->SetText(line);
}

void StorePanel::Hide() {
  // Withdrawn now, not at the end of the frame, so a panel opened again at once can register.
  back_key_.LetGo();
  Release(this);
  GetNode()->Destroy();
}

void StorePanel::OnClick(int index) {
  Sound::PlayOneShot("button_click");
  // Index 0 is the close button; other indices only make the click sound.
  if (index == 0) Hide();
}

void StorePanel::ShowChipsAddEffect(eng::Vec3 position) {
  if (UserChipsController) UserChipsController->ShowBuyChipsEffect(position);
}
