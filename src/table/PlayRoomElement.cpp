/*
 * Dresses the table layout for the current room. Refresh reads RoomId once, then fills in the
 * texts, swaps the felt textures and tints the fittings from the colour tables. It keeps no state
 * of its own, so it can be run again after the room changes.
 */
#include "table/PlayRoomElement.h"

#include <algorithm>

#include "chips/ExtensionHelper.h"
#include "chips/GameConfig.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "data/GameData.h"
#include "data/XmlConfigManager.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Text.h"

void PlayRoomElement::Awake() { Refresh(); }

void PlayRoomElement::Refresh() {
  eng::Node* root = GetNode();
  const int32_t room_id = GameData::Instance()->RoomId;
  // Clamped because it indexes the colour tables: a negative id takes row 0 and one too large
  // takes the last row. The texts and the felt use the unclamped room_id.
  const auto row = static_cast<size_t>(std::clamp(room_id, 0, GameConfig::RoomCount - 1));
  LanguageService* lang = LanguageService::Instance();
  auto text = [root](const char* name) -> eng::Text* {
    eng::Node* n = eng::Layout::Require(root, name, "NewMain");
    return n ? n->GetComponent<eng::Text>() : nullptr;
  };
  auto image = [root](const char* name) -> eng::Image* {
    eng::Node* n = eng::Layout::Require(root, name, "NewMain");
    return n ? n->GetComponent<eng::Image>() : nullptr;
  };
  if (eng::Text* title = text("RoomTitleText")) {
    // The text keys count rooms from 1, so room 0 reads Play.Room1.
    std::string key = "Play.Room" + std::to_string(room_id + 1);
    title->SetText(lang->GetFromFile("UI", key, key));
  }
  const auto& rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList;
  // The list is loaded configuration and may be shorter than the id needs; the range text is then
  // left as the layout has it.
  if (eng::Text* range = text("BetRangeText"); range && room_id >= 0 && static_cast<size_t>(room_id) < rooms.size()) {
    const RoomItem& room = rooms[static_cast<size_t>(room_id)];
    range->SetText(lang->GetFromFile(
        "UI", "Play.BetInfo", "Play.BetInfo",
        {ExtensionHelper::ToBetString(room.MinBet), ExtensionHelper::ToBetString(room.MaxBet)}));
  }
  // The felt texture already carries the room's colour; "Bg" is a white accent tinted by the theme.
  if (eng::Image* table = image("TableBg")) {
    const std::string felt = "Textures/GameScreen/bg_table" + std::to_string(room_id);
    // Each texture replaces the layout's own only when it is found, so a missing landscape felt
    // leaves the other one in use.
    if (auto tex = Res::TextureGet(felt)) table->SetSprite(tex);
    if (auto tex = Res::TextureGet(felt + "_landscape")) table->SetLandscapeSprite(tex);
  }
  if (eng::Image* bg = image("Bg")) bg->SetColor(GameConfig::BackgroundColor[row]);
  struct Tint {
    const char* Name;
    const GameConfig::RoomColors& Colors;
  };
  const Tint tints[] = {{"BetBgImage", GameConfig::BetBgColor4},
                        {"SoftBg", GameConfig::BackgroundColor1},
                        {"Soft17Image", GameConfig::BackgroundColor2},
                        {"LogoImage", GameConfig::BackgroundColor3},
                        {"SoftLine", GameConfig::BackgroundColor4}};
  // The soft-17 sign's words in the colour of its frame.
  if (eng::Text* words = text("Soft17Text")) words->SetColor(GameConfig::BackgroundColor2[row]);
  // One row number picks the colour from every table, which keeps the fittings in one theme.
  for (const Tint& t : tints)
    if (eng::Image* img = image(t.Name)) img->SetColor(t.Colors[row]);
}
