#pragma once
// The lobby: the strip of room cards, the balance, the achievement badge and
// the button row. It decides when the rating prompt and the lobby
// interstitial show, and quits the app on the back key.
//
// Children of the "Menu" layout looked up in Awake: "TopUI", "UserChips"
// (the balance display), "Scroll" (the strip's scroll area) with its
// "Content", "RoomItemTemp" (the card template), "AchieveShowText" (inside
// the badge), and the bottom buttons by name.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BackKeyHold.h"
#include "core/LiveInstance.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Tween.h"

class RoomElement;
class UserChipsShowController;
namespace eng {
class ScrollArea;
class Text;
}  // namespace eng

// Instance() is the live lobby, or null while the table is shown. A screen,
// not a panel (the screen switch makes it; nothing opens it over another), so
// it shares only the live instance with the panels.
class MenuScene : public eng::Component, public LiveInstance<MenuScene> {
 public:
  static constexpr const char* LayoutName = "Menu";
  static constexpr const char* BackKey = "MenuScreen";
  static constexpr float StripHeight = 700;        // strip units
  static constexpr float SnapTime = 0.25f;         // seconds to ease a released strip onto a card
  static constexpr float SnapLookAhead = 0.12f;    // seconds of release speed counted when choosing the card
  static constexpr int QuitDelayFrames = 4;        // frames between the quit save and the end of the run

  std::vector<RoomElement*> RoomList;  // strip order
  float DeltaX = 400;     // distance between neighbouring cards, strip units
  float LeftPosX = 360;   // x of the centre line in strip units; recomputed at creation
  float scrollScale = 1;  // last scale computed for a card
  float delta = 0;        // last offset computed for a card
  bool Quit_IsProcess = false;  // a quit is under way

  UserChipsShowController* UserChipsController = nullptr;
  eng::NodeRef ContentRectTransform;  // the scrolling strip
  eng::NodeRef RoomItemTemp;          // the card template
  eng::NodeRef AchieveShowText;       // badge text; its parent is the badge
  eng::NodeRef TopUI;

  void RefreshRoomItem();
  void RefreshAchieveCount();
  void OnScorllViewChange(eng::Vec2 value);  // the value is not used
  void OnClick(int index);
  bool BackKeyPressed(const std::string& args);

  // The strip position (content x) now; the card at `index` centred by SetStripX(LeftPosX - card x).
  float StripX() const;
  void SetStripX(float x);
  // Index in RoomList of the card nearest to the centre line; -1 when empty.
  int CentredCard() const;
  // Desktop play: the strip eases one room on (arrow keys, the wheel), and
  // Enter plays the centred room as a tap on its card does.
  void StepRoom(int direction);
  void PlayCentredRoom();

  // Shows the chosen avatar (CommonSetting.IconId) on the profile button.
  void RefreshAvatar();

  void Awake() override;
  void OnDestroy() override;
  void OnCanvasChanged() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  void FindWidgets();
  void MoveTopBarOnLongScreen();
  void ComputeCentreLine();
  void LayOutStrip();
  int CardToCentre() const;
  void SizeAndScrollStrip(int centred);
  void ShowInterstitialIfWanted();
  void PlayLobbyMusic();
  void OfferRating();
  void RegisterBackKey();
  void ReEvaluateAchievements();
  void OnStripReleased();
  void SnapTo(float strip_x);
  bool OnTop() const;  // no panel over the lobby
  void HandleKeys();

  eng::NodeRef scroll_node_;
  eng::NodeRef avatar_;          // the profile button's image
  int32_t shown_icon_ = -1;      // the IconId the avatar shows
  eng::TweenHandle snap_;
  int aimed_card_ = -1;  // the card a key or wheel step eases to
  BackKeyHold back_key_;
};
