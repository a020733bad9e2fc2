/*
 * Fills one statistics page from PlayerData's per-room lists. Awake finds the text nodes, Init
 * picks the room, and Refresh writes each number through Value or Largest. Those two are virtual,
 * so the totals page can reuse Refresh with its own way of reducing a list to one number.
 */
#include "progress/StaticsItem.h"

#include "chips/ExtensionHelper.h"
#include "core/UiHelpers.h"
#include "data/PlayerData.h"
#include "platform/Text.h"

namespace {

// An index outside the list counts as 0 and not as an error: with three entries, index 2 reads the
// last one, while 3 and -1 give 0. A room beyond the end of a list therefore shows zero.
template <class T>
int64_t Entry(const std::vector<T>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return 0;
  return list[static_cast<size_t>(index)];
}

// A text that was not found is skipped, so one missing child does not stop the rest of the page
// from filling.
void SetCount(eng::Text* text, int64_t value) {
  if (text) text->SetText(std::to_string(value));
}

void SetChips(eng::Text* text, int64_t value) {
  if (text) text->SetText(ExtensionHelper::NormalChipString(value));
}

}  // namespace

eng::Text* StaticsItem::FindText(const char* name) const { return ui::FindText(GetNode(), name, LayoutName); }

void StaticsItem::Awake() {
  HandPlayText = FindText("HandPlayText");
  PlayWinText = FindText("PlayWinText");
  DealerWinText = FindText("DealerWinText");
  PushText = FindText("PushText");
  SurrenderText = FindText("SurrenderText");
  DoubleText = FindText("DoubleText");
  DoubleWinText = FindText("DoubleWinText");
  SplitText = FindText("SplitText");
  SplitWinText = FindText("SplitWinText");
  PlayerBustText = FindText("PlayerBustText");
  DealerBustText = FindText("DealerBustText");
  PlayerBjText = FindText("PlayerBjText");
  DealBjText = FindText("DealBjText");
  CurrenWinText = FindText("CurrenWinText");
  LongWinText = FindText("LongWinText");
  LongLostText = FindText("LongLostText");
  TotalGainText = FindText("TotalGainText");
  BestGainText = FindText("BestGainText");
  TotalBetText = FindText("TotalBetText");
  BiggestBetText = FindText("BiggestBetText");
  AverageBetText = FindText("AverageBetText");
}

// The room must be set before Refresh, because Value and Largest use Id as the index into each
// list.
void StaticsItem::Init(int32_t id) {
  Id = id;
  Refresh();
}

// Value and Largest do the same here and differ only where the totals page overrides them:
// counters go through Value, records through Largest. A new statistic must use the right one or
// its total will be wrong.
int64_t StaticsItem::Value(const std::vector<int32_t>& list) const { return Entry(list, Id); }
int64_t StaticsItem::Value(const std::vector<int64_t>& list) const { return Entry(list, Id); }
int64_t StaticsItem::Largest(const std::vector<int32_t>& list) const { return Entry(list, Id); }
int64_t StaticsItem::Largest(const std::vector<int64_t>& list) const { return Entry(list, Id); }

std::string StaticsItem::AverageBetString(int64_t total_bet, int64_t hands) {
  // Guards the division for a room without hands. Otherwise the division drops the remainder: 1000
  // bet over 3 hands gives 333.
  if (hands == 0) return "0";
  return ExtensionHelper::NormalChipString(total_bet / hands);
}

void StaticsItem::Refresh() {
  const PlayerData* player = PlayerData::Instance();
  SetCount(HandPlayText, Value(player->HandPlayList));
  SetCount(PlayWinText, Value(player->PlayWinList));
  SetCount(DealerWinText, Value(player->DealerWinList));
  SetCount(PushText, Value(player->PushList));
  SetCount(SurrenderText, Value(player->SurrenderList));
  SetCount(DoubleText, Value(player->DoubleList));
  SetCount(DoubleWinText, Value(player->DoubleWinList));
  SetCount(SplitText, Value(player->SplitList));
  SetCount(SplitWinText, Value(player->SplitWinList));
  SetCount(PlayerBustText, Value(player->PlayerBustList));
  SetCount(DealerBustText, Value(player->DealerBustList));
  SetCount(PlayerBjText, Value(player->PlayerBjList));
  SetCount(DealBjText, Value(player->DealBjList));
  SetCount(CurrenWinText, Value(player->CurrentWinList));
  SetCount(LongWinText, Largest(player->LongWinList));
  SetCount(LongLostText, Largest(player->LongLostList));
  SetChips(TotalGainText, Value(player->TotalGainList));
  SetChips(BestGainText, Largest(player->BestGainList));
  SetChips(TotalBetText, Value(player->TotalBetList));
  SetChips(BiggestBetText, Largest(player->BiggestBetList));
  // Both numbers go through Value, so on the totals page this divides summed bets by summed hands.
  // Rooms with 100 over 1 hand and 100 over 4 hands give 200 / 5 = 40, not the mean of their own
  // averages.
  if (AverageBetText)
    AverageBetText->SetText(AverageBetString(Value(player->TotalBetList), Value(player->HandPlayList)));
}
