#pragma once
// The totals page of the statistics screen: every counter summed over the
// rooms, except the records (longest runs, best gain, biggest bet), which are
// the largest of any room; the average over the sums, and the highest balance
// ever held.
#include "progress/StaticsItem.h"

class StaticsTotalItem : public StaticsItem {
 public:
  eng::Text* HighestChipText = nullptr;

  void Refresh() override;
  void Awake() override;

 protected:
  int64_t Value(const std::vector<int32_t>& list) const override;
  int64_t Value(const std::vector<int64_t>& list) const override;
  int64_t Largest(const std::vector<int32_t>& list) const override;
  int64_t Largest(const std::vector<int64_t>& list) const override;
};
