/*
 * Builds and drives the lobby screen. Awake finds the widgets, clones one card per configured room
 * and centres the current one; after that the strip's content x decides which card is centred.
 * Drags, arrow keys and the wheel choose a resting place, SnapTo eases the content there, and the
 * cards are rescaled by their distance from the centre line. LeftPosX and the cards' own x enter
 * into that sum, so a change to one needs the other laid out again. Buttons open panels beside the
 * lobby or load the table, and the back key saves before it quits.
 */
#include "shell/MenuScene.h"

#include "core/Sound.h"
#include "progress/AchievementPanel.h"
#include "progress/StatisticsPanel.h"
#include "shell/PlayerInfoPanel.h"
#include "shell/ProfilePanel.h"
#include "shell/RulesPanel.h"

#include <algorithm>
#include <cmath>

#include "chips/UserChipsShowController.h"
#include "core/BackKeyManager.h"
#include "core/Res.h"
#include "core/RootHooks.h"
#include "core/UiHelpers.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ScrollArea.h"
#include "platform/Services.h"
#include "platform/ShapeRect.h"
#include "platform/Text.h"
#include "platform/Timers.h"
#include "shell/GameRoot.h"
#include "shell/LobbyRules.h"
#include "shell/RateUsPanel.h"
#include "shell/RoomElement.h"

namespace {
using ui::PlayClick;

// Does nothing when no engine is current.
void LoadTable() {
  if (eng::Engine* engine = eng::Engine::Current()) engine->LoadScreen("NewMain");
}

}  // namespace

// The order matters: the widgets must be found before anything uses them, the centre line must be
// known before cards are placed from it, and the cards must exist before the strip can be sized
// and scrolled to one.
void MenuScene::Awake() {
  Claim(this);
  FindWidgets();
  ui::BindClicks(GetNode(), [this](int index) { OnClick(index); });

  MoveTopBarOnLongScreen();
  RoomList.clear();
  ComputeCentreLine();
  LayOutStrip();
  SizeAndScrollStrip(CardToCentre());
  // SizeAndScrollStrip can return without moving the strip, so the cards get their first scales
  // here in any case.
  OnScorllViewChange({});
  RefreshAchieveCount();
  ShowInterstitialIfWanted();
  PlayLobbyMusic();
  OfferRating();
  RegisterBackKey();
  ReEvaluateAchievements();

  // Both hooks capture this lobby, which is why OnDestroy has to clear them.
  Tombstone::GetHooks().RefreshRoomItem = [this] { RefreshRoomItem(); };
  Tombstone::GetHooks().RefreshAchieveCount = [this] { RefreshAchieveCount(); };
}

// Stops what could still call into the lobby (the ease, the back key, the two hooks) before
// dropping the card pointers and, last, the live instance.
void MenuScene::OnDestroy() {
  snap_.Kill();
  back_key_.LetGo();
  Tombstone::GetHooks().RefreshRoomItem = nullptr;
  Tombstone::GetHooks().RefreshAchieveCount = nullptr;
  RoomList.clear();
  UserChipsController = nullptr;
  Release(this);
}

void MenuScene::FindWidgets() {
  eng::Node* root = GetNode();
  TopUI = ui::Find(root, "TopUI", LayoutName);
  if (eng::Node* chips = ui::Find(root, "UserChips", LayoutName)) {
    // A layout node without the balance component gets one added here.
    UserChipsController = chips->GetComponent<UserChipsShowController>();
    if (!UserChipsController) UserChipsController = chips->AddComponent<UserChipsShowController>();
  }
  scroll_node_ = ui::Find(root, "Scroll", LayoutName);
  if (auto* scroll = scroll_node_ ? scroll_node_->GetComponent<eng::ScrollArea>() : nullptr) {
    ContentRectTransform = scroll->Content();
    scroll->OnValueChanged = [this](eng::Vec2 value) { OnScorllViewChange(value); };
    scroll->OnDragEnd = [this] { OnStripReleased(); };
    // The wheel steps room by room, as the arrow keys do.
    scroll->WheelOverride = [this](eng::Vec2 notches) {
      // One notch down (y = -1) gives n = 1, the next room; one notch up gives -1, the previous
      // one. Only the sign counts, so a fast spin still moves one room per call.
      float n = notches.x - notches.y;  // down or right: the next room
      if (n != 0) StepRoom(n > 0 ? 1 : -1);
      return true;
    };
  } else {
    eng::Log::Mine(eng::LogLevel::Error, "layout {0}: Scroll has no scroll area", LayoutName);
  }
  RoomItemTemp = ui::Find(root, "RoomItemTemp", LayoutName);
  AchieveShowText = ui::Find(root, "AchieveShowText", LayoutName);
  if (eng::Button* profile = ui::FindButton(root, "BtnProfile", LayoutName)) {
    avatar_ = profile->GetNode();
    // A tap on the avatar opens the player's name and avatar.
    profile->OnClick = [this] {
      PlayClick();
      if (eng::Node* screen = GetNode()->Parent()) PlayerInfoPanel::Open(screen);
    };
  }
  RefreshAvatar();
}

void MenuScene::RefreshAvatar() {
  eng::Node* node = avatar_.Get();
  auto* image = node ? node->GetComponent<eng::Image>() : nullptr;
  if (!image) return;
  int32_t icon = CommonSetting::Instance()->IconId;
  // Recorded before the sprite lookup: Update compares against it, so an icon without a sprite is
  // warned about once and not on each frame.
  shown_icon_ = icon;
  if (auto sprite = Res::SpriteGet("Common", "avatar" + std::to_string(icon))) {
    image->SetSprite(sprite);
  } else {
    eng::Log::Mine(eng::LogLevel::Warning, "avatar {0} has no sprite; the lobby keeps the one it shows", icon);
  }
}

// The avatar follows a choice made in the player panel, whoever opened it.
void MenuScene::Update() {
  if (CommonSetting::Instance()->IconId != shown_icon_) RefreshAvatar();
  HandleKeys();
}

bool MenuScene::OnTop() const {
  // A panel open over the lobby has its own handler above ours.
  const auto& stack = BackKeyManager::Init()->Stack;
  return !stack.empty() && stack.back().Key == BackKey;
}

void MenuScene::HandleKeys() {
  // Once a quit is under way, keys can no longer move the strip or start a room.
  if (!OnTop() || Quit_IsProcess) return;
  if (eng::Input::GetKeyDown(eng::Key::Left)) StepRoom(-1);
  if (eng::Input::GetKeyDown(eng::Key::Right)) StepRoom(1);
  if (eng::Input::GetKeyDown(eng::Key::Return)) PlayCentredRoom();
}

void MenuScene::StepRoom(int direction) {
  if (RoomList.empty()) return;
  // During a key or wheel ease the step counts from the card aimed at, not the one nearest so far.
  // Two quick presses from card 1 therefore reach card 3, even if the strip has barely left card
  // 1.
  int from = snap_.Active() && aimed_card_ >= 0 ? aimed_card_ : CentredCard();
  // Clamping makes a step past either end ease back onto the end card.
  int to = std::clamp(from + direction, 0, static_cast<int>(RoomList.size()) - 1);
  auto* scroll = scroll_node_ ? scroll_node_->GetComponent<eng::ScrollArea>() : nullptr;
  // Leftover scroll speed would otherwise pull against the ease.
  if (scroll) scroll->StopMovement();
  // A card is centred when strip x plus card x equals LeftPosX: with the centre line at 360, a
  // card at 1160 needs the strip at -800.
  SnapTo(LeftPosX - RoomList[static_cast<size_t>(to)]->GetNode()->AnchoredPosition().x);
  aimed_card_ = to;
}

void MenuScene::PlayCentredRoom() {
  // Enter pressed in mid-ease plays the room the strip is heading for. The result is -1 only when
  // there are no cards.
  int centred = snap_.Active() && aimed_card_ >= 0 ? aimed_card_ : CentredCard();
  if (centred < 0) return;
  // As a tap on the card would: a locked room shows its minimum-bet prompt.
  RoomList[static_cast<size_t>(centred)]->OnClick();
}

void MenuScene::MoveTopBarOnLongScreen() {
  ui::ApplyLongScreenTopBar(TopUI.Get());
  // The logo hangs just under the top bar: it moves down with it, or the two overlap.
  if (eng::ShapeRect* logo = eng::ShapeRect::Of(GetNode()->FindDeep("Logo"))) {
    // Derived from the portrait position and not from the current one, so a repeated call does not
    // add the shift twice.
    logo->LongAnchoredY = logo->Portrait.AnchoredPosition.y + ui::LongScreenTopBarY;
    logo->Apply();
  }
}

// A missing or zero-width scroll node leaves LeftPosX at its previous value.
void MenuScene::ComputeCentreLine() {
  // Half the strip's visible width in strip units. (Half the screen width in
  // units of a 1280-unit-high screen is the same only on a canvas that keeps
  // 1280 units of height; ours keeps the width and grows in height instead.)
  if (eng::Node* scroll = scroll_node_.Get(); scroll && scroll->Size().x > 0) LeftPosX = scroll->Size().x * 0.5f;
}

void MenuScene::OnCanvasChanged() {
  // The same card stays centred on the new centre line.
  snap_.Kill(true);
  // Has to be read before LeftPosX changes, because CentredCard measures the old card positions
  // against the old centre line.
  int centred = CentredCard();
  ComputeCentreLine();
  for (size_t i = 0; i < RoomList.size(); ++i)
    RoomList[i]->GetNode()->SetAnchoredPosition({LeftPosX + DeltaX * static_cast<float>(i), 0});
  SizeAndScrollStrip(centred);
  OnScorllViewChange({});
}

void MenuScene::LayOutStrip() {
  eng::Node* content = ContentRectTransform.Get();
  eng::Node* temp = RoomItemTemp.Get();
  if (!content || !temp) return;
  const auto& rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList;
  // Starts one step to the left so that the loop's first addition lands on the centre line: with
  // the defaults, x begins at -40 and the cards stand at 360, 760 and 1160. OnCanvasChanged
  // repeats this spacing and must stay in step with it.
  float x = LeftPosX - DeltaX;
  for (size_t i = 0; i < rooms.size(); ++i) {
    eng::Node* card = temp->Clone(content);
    card->SetName("RoomItem" + std::to_string(i));
    card->SetActive(true);
    auto* element = card->AddComponent<RoomElement>();
    element->Init(rooms[i].Id);
    card->SetAnchoredPosition({x + DeltaX, 0});
    RoomList.push_back(element);
    x = card->AnchoredPosition().x;
  }
}

// When no card has the current room's id, the id itself is returned as an index. It may be out of
// range; SizeAndScrollStrip checks for that and then leaves the strip where it is.
int MenuScene::CardToCentre() const {
  int32_t room_id = GameData::Instance()->RoomId;
  for (size_t i = 0; i < RoomList.size(); ++i)
    if (RoomList[i]->Id == room_id) return static_cast<int>(i);
  return room_id;
}

void MenuScene::SizeAndScrollStrip(int centred) {
  eng::Node* content = ContentRectTransform.Get();
  if (!content || RoomList.empty()) return;
  float last_x = RoomList.back()->GetNode()->AnchoredPosition().x;
  // Leaves as much space after the last card as before the first, so both ends can be centred.
  // With the last card at 1160 and the centre line at 360 the strip is 1520 wide, which lets a
  // 720-wide view travel the 800 units that card needs.
  content->SetSize({last_x + LeftPosX, StripHeight});
  if (centred < 0 || static_cast<size_t>(centred) >= RoomList.size()) return;
  SetStripX(LeftPosX - RoomList[static_cast<size_t>(centred)]->GetNode()->AnchoredPosition().x);
}

void MenuScene::ShowInterstitialIfWanted() {
  GameRoot* root = GameRoot::Instance();
  // The flag is not cleared here, so the hook runs for each lobby created while it stays set.
  if (root && root->ShowFullAd && RootHooks::Get().ShowInterstitialAd) RootHooks::Get().ShowInterstitialAd();
}

void MenuScene::PlayLobbyMusic() {
  Sound::PlayMusicControl("bg_lobby");
}

void MenuScene::OfferRating() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  if (!LobbyRules::ShouldOfferRating(CommonSetting::Instance()->IsRated, PlayerData::Instance()->LaunchCountForVetch,
                                     root->ShowLocalFullAd))
    return;
  // ShowLocalFullAd serves as the "already offered this run" mark. It is set before the panel is
  // created, so a failed creation also uses up the offer.
  root->ShowLocalFullAd = true;
  if (RateUsPanel* panel = RateUsPanel::Create(GetNode())) panel->DelayShow();
}

// OnTop looks for this same key at the top of the stack to decide whether the lobby may react to
// the keyboard.
void MenuScene::RegisterBackKey() {
  back_key_.Hold(BackKey, [this] { BackKeyPressed(""); });
}

void MenuScene::ReEvaluateAchievements() {
  Tombstone* ledger = Tombstone::Instance();
  ledger->AchieveModify(AchievementStatus::GoodFortune, PlayerData::Instance()->HighestChips);
  ledger->AchieveRichMan();
  ledger->AchieveLoser();
}

float MenuScene::StripX() const {
  eng::Node* content = ContentRectTransform.Get();
  return content ? content->AnchoredPosition().x : 0;
}

void MenuScene::SetStripX(float x) {
  eng::Node* content = ContentRectTransform.Get();
  if (!content) return;
  float y = content->AnchoredPosition().y;
  if (auto* scroll = scroll_node_ ? scroll_node_->GetComponent<eng::ScrollArea>() : nullptr) {
    scroll->SetContentPosition({x, y});
  } else {
    content->SetAnchoredPosition({x, y});
    // With no scroll area there is no OnValueChanged to rescale the cards, so it is done directly.
    OnScorllViewChange({x, y});
  }
}

// With cards at 360, 760 and 1160, the centre line at 360 and the strip at -500, the distances are
// 500, 100 and 300, so card 1 wins. On a tie the strict comparison keeps the earlier card.
int MenuScene::CentredCard() const {
  int best = -1;
  float best_distance = 0;
  float strip_x = StripX();
  for (size_t i = 0; i < RoomList.size(); ++i) {
    float distance = std::abs(strip_x + RoomList[i]->GetNode()->AnchoredPosition().x - LeftPosX);
    if (best < 0 || distance < best_distance) {
      best = static_cast<int>(i);
      best_distance = distance;
    }
  }
  return best;
}

// A centred card gets scale 1, one 100 units off with DeltaX 400 gets 0.95, and from 400 units on
// it stays at 0.8. scrollScale and delta end up holding the last card's values, not the centred
// card's.
void MenuScene::OnScorllViewChange(eng::Vec2) {
  float strip_x = StripX();
  for (RoomElement* card : RoomList) {
    float offset = strip_x + card->GetNode()->AnchoredPosition().x - LeftPosX;
    float scale = LobbyRules::CardScale(offset, DeltaX);
    scrollScale = scale;
    delta = offset;
    card->SetScale(scale);
  }
}

void MenuScene::OnStripReleased() {
  auto* scroll = scroll_node_ ? scroll_node_->GetComponent<eng::ScrollArea>() : nullptr;
  if (!scroll || RoomList.empty()) return;
  std::vector<float> card_xs;
  card_xs.reserve(RoomList.size());
  for (RoomElement* card : RoomList) card_xs.push_back(card->GetNode()->AnchoredPosition().x);
  float from = StripX();
  // The release speed lets a short flick change rooms. Released at -150 with a speed of -2000, the
  // strip projects to -390 and rests at -400, the second card; without the speed it would fall
  // back to 0.
  float target = LobbyRules::SnapStripX(from + scroll->Velocity().x * SnapLookAhead, card_xs, LeftPosX);
  scroll->StopMovement();
  // Forgets the card of an earlier key step, so a key pressed during this ease counts from the
  // nearest card.
  aimed_card_ = -1;
  SnapTo(target);
}

void MenuScene::SnapTo(float target) {
  float from = StripX();
  // Only one ease may write the strip position at a time.
  snap_.Kill();
  // The callback holds its own reference to the scroll node and tests it on each step. Without a
  // scroll area the ease moves nothing.
  eng::NodeRef scroll_ref = scroll_node_;
  snap_ = eng::Tweens::Float(from, target, SnapTime,
                             [this, scroll_ref](float x) {
                               // A new drag owns the strip; its own release snaps again.
                               auto* area = scroll_ref ? scroll_ref->GetComponent<eng::ScrollArea>() : nullptr;
                               if (area && !area->Dragging()) SetStripX(x);
                             })
              .SetEase(eng::Ease::OutQuad)
              .SetRealtime()
              .Bind(GetNode());
}

void MenuScene::RefreshRoomItem() {
  for (RoomElement* card : RoomList) card->Refresh();
}

// At zero the whole badge is hidden and its text left as it was; the badge must be switched on
// again before a new count can be seen.
void MenuScene::RefreshAchieveCount() {
  eng::Node* text_node = AchieveShowText.Get();
  if (!text_node) return;
  int32_t count = LobbyRules::ReadyRewardCount(PlayerData::Instance()->AchieveCompleteInfoList);
  eng::Node* badge = text_node->Parent();
  if (count == 0) {
    if (badge) badge->SetActive(false);
    return;
  }
  if (badge) badge->SetActive(true);
  if (auto* text = text_node->GetComponent<eng::Text>()) text->SetText(std::to_string(count));
}

// The click sounds for an index without a case too. Panels open under the lobby's parent, so they
// are siblings of the lobby and not its children.
void MenuScene::OnClick(int index) {
  PlayClick();
  switch (index) {
    case 1: {
      GameData* game = GameData::Instance();
      // Button 1 resets the continue flag and the room before the table loads, while button 2
      // loads it with GameData as it stands.
      game->IsContinue = false;
      game->RoomId = 0;
      LoadTable();
      break;
    }
    case 2:
      LoadTable();
      break;
    case 3:
      if (eng::Node* screen = GetNode()->Parent()) StatisticsPanel::Open(screen);
      break;
    case 4:
      if (eng::Node* screen = GetNode()->Parent()) ProfilePanel::Open(screen);
      break;
    case 5:
      if (eng::Node* screen = GetNode()->Parent()) RulesPanel::Open(screen);
      break;
    case 7:
      if (eng::Node* screen = GetNode()->Parent()) AchievementPanel::Open(screen);
      break;
    default:
      break;
  }
}

// The flag is set first, so further presses during the delay neither save again nor start a second
// timer. The save runs before the timer is set, ahead of the quit.
bool MenuScene::BackKeyPressed(const std::string&) {
  if (Quit_IsProcess) return false;
  Quit_IsProcess = true;
  if (GameRoot* root = GameRoot::Instance()) root->DataSave("");
  eng::Timers::AfterFrames(
      QuitDelayFrames,
      [this] {
        // Cleared before the quit call, so the back key and the other keys work again if the app
        // keeps running, for example when there is no device.
        Quit_IsProcess = false;
        if (eng::Device* device = eng::Services::GetDevice()) device->Quit();
      },
      GetNode());
  return false;
}
