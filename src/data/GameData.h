#pragma once
// The round-in-progress record. The card lists are kept in memory only; the
// other fields are saved in the order below, element names = field names.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameState.h"
#include "data/PokerCardOptions.h"
#include "platform/DateTime.h"

class GameData {
 public:
  static constexpr const char* XmlName = "GameData";
  static constexpr const char* StoreKey = "GameData";

  bool IsContinue = false;  // a round was under way at the last save from the table
  bool IsRestart = false;   // stored, never read
  std::vector<std::vector<PokerCardOptions>> PokerCardOptionsLists;  // not saved
  GameState state = GameState::Start;  // fresh: LevelClear
  bool WinningDeal = false;
  std::optional<std::string> WinningDealNumber;  // none: not written
  eng::DateTime OpenDateTime;   // last new-day reset
  bool DailyChallenge = false;
  eng::DateTime DailyDateTime;
  int32_t RoomId = 0;   // index of the current room
  int32_t CardDeck = 0;  // decks of the shoe on the table
  int64_t QuitAndBetAmout = 0;  // chips at stake at the last save during a round; spelling is part of the saved XML

  static GameData* Instance() { return current_ ? current_ : LoadInstance(); }  // read many times a frame: inline
  static void DestroyInstance();
  static GameData CreateFresh();

  void Save() const;
  // Back to a settled table: not continuing, not restarting, LevelClear.
  void Intial();  // spelling used by every caller

  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("IsContinue", self.IsContinue);
    v("IsRestart", self.IsRestart);
    v("state", self.state);
    v("WinningDeal", self.WinningDeal);
    v("WinningDealNumber", self.WinningDealNumber);
    v("OpenDateTime", self.OpenDateTime);
    v("DailyChallenge", self.DailyChallenge);
    v("DailyDateTime", self.DailyDateTime);
    v("RoomId", self.RoomId);
    v("CardDeck", self.CardDeck);
    v("QuitAndBetAmout", self.QuitAndBetAmout);
  }

 private:
  static GameData* LoadInstance();
  static inline GameData* current_ = nullptr;  // the live instance
  static std::unique_ptr<GameData>& Slot();
};
