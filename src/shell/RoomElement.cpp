/*
 * Drives one card of the lobby strip. Type decides the kind of card and must be set before Init,
 * which either blanks the room parts of a promotion card or fills in icon, bet range and lock
 * state from the room's configuration. Refresh can be repeated later to follow changed locks and
 * rules. A click opens a link, shows the minimum-bet prompt or enters the room through GameData.
 */
#include "shell/RoomElement.h"

#include "chips/ExtensionHelper.h"
#include "core/LanguageService.h"
#include "core/LanguageText.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "shell/HouseEdgeText.h"
#include "shell/LobbyRules.h"
#include "shell/MenuScene.h"
#include "shell/MinBetPanel.h"

namespace {
using ui::PlayClick;
constexpr const char* kLayout = "Menu";

}  // namespace

void RoomElement::Awake() {
  eng::Node* n = GetNode();
  DescText = ui::Find(n, "DescText", kLayout);
  EdgeText = ui::Find(n, "EdgeText", kLayout);
  IconImage = ui::Find(n, "IconImage", kLayout);
  LightImage = ui::Find(n, "LightImage", kLayout);
  BtnPlay = ui::Find(n, "BtnPlay", kLayout);
  LockImage = ui::Find(n, "LockImage", kLayout);
  // The play button and the card share one handler, so OnClick has to check the lock itself;
  // hiding the play button does not stop a tap on the card.
  if (auto* b = BtnPlay ? BtnPlay->GetComponent<eng::Button>() : nullptr) b->OnClick = [this] { OnClick(); };
  if (auto* b = n->GetComponent<eng::Button>()) b->OnClick = [this] { OnClick(); };
}

void RoomElement::Init(int32_t id) {
  // Returning here leaves Id as it was, normally -1, so a later Refresh does nothing and cannot
  // bring the play button or lock back.
  if (!Type.empty()) {
    if (auto* t = DescText ? DescText->GetComponent<eng::Text>() : nullptr) t->SetText("");
    if (EdgeText) EdgeText->SetActive(false);
    if (BtnPlay) BtnPlay->SetActive(false);
    if (LockImage) LockImage->SetActive(false);
    return;
  }
  Id = id;
  const auto& rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList;
  // An id outside the list gives a null record: with three rooms, id 3 is refused. The bet text is
  // then set without arguments.
  roomItem = (id >= 0 && static_cast<size_t>(id) < rooms.size()) ? &rooms[static_cast<size_t>(id)] : nullptr;
  if (auto* icon = IconImage ? IconImage->GetComponent<eng::Image>() : nullptr)
    icon->SetSprite(Res::SpriteGet(IconAtlas, IconPrefix + std::to_string(id), false));
  if (auto* t = DescText ? DescText->GetComponent<eng::Text>() : nullptr) {
    std::vector<std::string> args;
    if (roomItem) args = {ExtensionHelper::ToBetString(roomItem->MinBet), ExtensionHelper::ToBetString(roomItem->MaxBet)};
    // Set from code, so the text's own LanguageText must not refill it when it shows.
    if (auto* lt = DescText->GetComponent<LanguageText>()) {
      lt->SetText("UI", "Room.BetInfo", args);
    } else {
      t->SetText(LanguageService::Instance()->GetFromFile("UI", "Room.BetInfo", t->GetText(), args));
    }
  }
  Refresh();
}

bool RoomElement::IsLocked() const { return LobbyRules::IsRoomLocked(PlayerData::Instance()->RoomLock, Id); }

void RoomElement::Refresh() {
  if (Id < 0) return;
  bool locked = IsLocked();
  if (BtnPlay) BtnPlay->SetActive(!locked);
  if (LockImage) LockImage->SetActive(locked);
  if (auto* t = EdgeText ? EdgeText->GetComponent<eng::Text>() : nullptr) t->SetText(HouseEdgeText::ForSettings());
}

void RoomElement::SetScale(float scale) {
  GetNode()->SetLocalScale({scale, scale, scale});
  // The light depends on the scale alone, so it has to be updated with each change of scale.
  if (LightImage) LightImage->SetActive(LobbyRules::IsHighlighted(scale));
}

void RoomElement::OnClick() {
  if (!Type.empty()) {
    if (eng::Device* device = eng::Services::GetDevice(); device && !Url.empty()) device->OpenUrl(Url);
    return;
  }
  PlayClick();
  // A room card that has not been through Init has no room to enter.
  if (Id < 0) return;
  if (IsLocked()) {
    // Over the lobby, so that it goes with the lobby's screen.
    MinBetPanel::Show(Id, MenuScene::Instance() ? MenuScene::Instance()->GetNode() : nullptr);
    return;
  }
  GameData* game = GameData::Instance();
  // The new screen is loaded last, after the room, the deck count from the settings and the
  // fresh-start flag are in GameData.
  game->RoomId = Id;
  game->CardDeck = CommonSetting::Instance()->CardDeck;
  game->IsContinue = false;
  if (eng::Engine* engine = eng::Engine::Current()) engine->LoadScreen("NewMain");
}
