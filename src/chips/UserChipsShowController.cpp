/*
 * Counts the shown balance toward the player's chips frame by frame and books pending grants
 * through Tombstone. ShowBuyChipsEffect starts the flying pictures and a real-time timer; when
 * that fires, ClearAndSave books the grants, and later updates count up to the new balance.
 */
#include "chips/UserChipsShowController.h"

#include "chips/ChipsEffectManager.h"
#include "core/Res.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Timers.h"

namespace {
constexpr float kChipsEffectDelay = 0.1f;  // seconds between two granted chip pictures
}  // namespace

void UserChipsShowController::Awake() {
  if (eng::Node* n = eng::Layout::Require(GetNode(), "ChipImage", GetNode()->Name()))
    ChipImage = n->GetComponent<eng::Image>();
  LookUp("EffectImage", true);
}

// The timer of ShowBuyChipsEffect is bound to this node and dies with it, so leaving the screen
// within its 1.5 seconds would otherwise skip the booking.
void UserChipsShowController::OnDestroy() { ClearAndSave(); }

void UserChipsShowController::Update() {
  const bool first = !showText;
  showText = true;
  CountToward(PlayerData::Instance()->UserChips, first);
  if (first) ShowValue();
}

void UserChipsShowController::ShowBuyChipsEffect(eng::Vec3 start_pos) {
  if (Glow) Glow->GetNode()->SetActive(true);
  eng::NodeRef effect = Res::LayoutCreate("ChipsEffectManager", GetNode());
  if (eng::Node* n = effect.Get()) {
    n->SetLocalScale({1, 1, 1});
    n->SetPosition(start_pos);
    auto* manager = n->GetComponent<ChipsEffectManager>();
    if (!manager) manager = n->AddComponent<ChipsEffectManager>();
    eng::Vec3 end = ChipImage ? ChipImage->GetNode()->Position() : GetNode()->Position();
    manager->StartEffect(end, kChipsEffectDelay);
  }
  eng::Timers::After(
      BuyChipsEffectTime,
      [this, effect] {
        if (eng::Node* n = effect.Get()) n->Destroy();
        ClearAndSave();
        HideEffect();
      },
      true, GetNode());
}

void UserChipsShowController::ClearAndSave() {
  Tombstone* ledger = Tombstone::Instance();
  ledger->ClearAndSave("AchieveReward", 0);
  ledger->ClearAndSave("FreeBouns", 0);
  PlayerData* player = PlayerData::Instance();
  // Compared after both bookings so the record takes in the granted chips: with a record of 5000,
  // a balance raised from 4800 to 5300 moves it to 5300.
  if (player->HighestChips < player->UserChips) player->HighestChips = player->UserChips;
  // The table's bet buttons follow the new balance when the table is open.
  if (auto& refresh = Tombstone::GetHooks().RefreshTableBetButtons) refresh();
}
