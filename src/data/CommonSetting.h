#pragma once
// The settings and profile record. Element names of the saved XML are the
// field names below, in this order.
#include <cstdint>
#include <memory>
#include <string>

class CommonSetting {
 public:
  static constexpr const char* XmlName = "CommonSetting";
  static constexpr const char* StoreKey = "CommonSetting";

  std::string UserId;  // fresh: a new random GUID
  std::string UserName;  // fresh: "Player"
  int32_t IconId = 0;
  bool IsMusic = false;  // fresh: true
  bool IsSound = false;  // fresh: true
  int32_t CardFace = 0;  // fresh: 1
  int32_t ScreenOrientation = 0;
  int32_t LaunchCount = 0;
  int32_t WinCount = 0;  // reserved
  bool IsRated = false;
  bool IsRateScreenShow = false;  // reserved
  int32_t CardDeck = 0;  // decks in the shoe; fresh: 4
  bool Insurance = false;
  bool Surrender = false;
  bool IsS17StandNeeed = false;  // dealer soft-17 rule; spelling is part of the saved XML
  bool UpdateHandDrag = false;   // fresh: true; marks that HandDrag was introduced
  bool HandDrag = false;         // tap and swipe gestures; fresh: on with a touch screen, off with a mouse
  bool HandDragGuide = false;
  bool TimeZoneFixed = false;  // reserved
  int64_t BaseUtcOffset = 0;   // 100-ns ticks
  bool Version122 = false;     // the achievement migration has run

  static CommonSetting* Instance();
  static void DestroyInstance();
  static CommonSetting CreateFresh();
  // The gestures' first setting: on when the device's pointer is a touch screen.
  static bool GesturesByDefault();

  void Save() const;

  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("UserId", self.UserId);
    v("UserName", self.UserName);
    v("IconId", self.IconId);
    v("IsMusic", self.IsMusic);
    v("IsSound", self.IsSound);
    v("CardFace", self.CardFace);
    v("ScreenOrientation", self.ScreenOrientation);
    v("LaunchCount", self.LaunchCount);
    v("WinCount", self.WinCount);
    v("IsRated", self.IsRated);
    v("IsRateScreenShow", self.IsRateScreenShow);
    v("CardDeck", self.CardDeck);
    v("Insurance", self.Insurance);
    v("Surrender", self.Surrender);
    v("IsS17StandNeeed", self.IsS17StandNeeed);
    v("UpdateHandDrag", self.UpdateHandDrag);
    v("HandDrag", self.HandDrag);
    v("HandDragGuide", self.HandDragGuide);
    v("TimeZoneFixed", self.TimeZoneFixed);
    v("BaseUtcOffset", self.BaseUtcOffset);
    v("Version122", self.Version122);
  }

 private:
  static std::unique_ptr<CommonSetting>& Slot();
};
