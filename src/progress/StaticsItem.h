#pragma once
// One page of the statistics screen: the counters of one room (`Id` = room
// index), read from PlayerData when the page is filled. The totals page
// (StaticsTotalItem) shows the same texts summed over the rooms.
//
// Children looked up in Awake, by the names of the fields below.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace eng {
class Text;
}  // namespace eng

class StaticsItem : public eng::Component {
 public:
  static constexpr const char* LayoutName = "StatisticsPanel";

  int32_t Id = 0;  // room index

  eng::Text* HandPlayText = nullptr;
  eng::Text* PlayWinText = nullptr;
  eng::Text* DealerWinText = nullptr;
  eng::Text* PushText = nullptr;
  eng::Text* SurrenderText = nullptr;
  eng::Text* DoubleText = nullptr;
  eng::Text* DoubleWinText = nullptr;
  eng::Text* SplitText = nullptr;
  eng::Text* SplitWinText = nullptr;
  eng::Text* PlayerBustText = nullptr;
  eng::Text* DealerBustText = nullptr;
  eng::Text* PlayerBjText = nullptr;
  eng::Text* DealBjText = nullptr;
  eng::Text* CurrenWinText = nullptr;  // spelling as in the screen's field list
  eng::Text* LongWinText = nullptr;
  eng::Text* LongLostText = nullptr;
  eng::Text* TotalGainText = nullptr;
  eng::Text* BestGainText = nullptr;
  eng::Text* TotalBetText = nullptr;
  eng::Text* BiggestBetText = nullptr;
  eng::Text* AverageBetText = nullptr;

  // Shows room `id` and fills the page.
  void Init(int32_t id);
  // Reads the counters again.
  virtual void Refresh();

  // Average stake per hand in the chip-amount format, the remainder dropped; "0" without hands.
  static std::string AverageBetString(int64_t total_bet, int64_t hands);

  void Awake() override;

 protected:
  // The value a page shows for one per-room list: its room's entry here, the sum on the totals page.
  virtual int64_t Value(const std::vector<int32_t>& list) const;
  virtual int64_t Value(const std::vector<int64_t>& list) const;
  // For the records (longest runs, best win, biggest bet): the room's entry here, the largest on the totals page.
  virtual int64_t Largest(const std::vector<int32_t>& list) const;
  virtual int64_t Largest(const std::vector<int64_t>& list) const;
  eng::Text* FindText(const char* name) const;
};
