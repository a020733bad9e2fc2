/*
 * Turns the single-room page into the totals page by overriding how a list becomes one number:
 * Value sums it and Largest takes its maximum. The base Refresh does the rest, and the highest
 * balance is added after it.
 */
#include "progress/StaticsTotalItem.h"

#include <algorithm>

#include "chips/ExtensionHelper.h"
#include "data/PlayerData.h"
#include "data/RecordRanges.h"
#include "platform/Text.h"

namespace {
// Saturating: six rooms of capped totals must not wrap into a negative total.
template <class T>
int64_t Sum(const std::vector<T>& list) {
  return RecordRanges::Sum(list);
}
// An empty list has no largest element to dereference, so it counts as 0.
template <class T>
int64_t Max(const std::vector<T>& list) {
  return list.empty() ? 0 : *std::max_element(list.begin(), list.end());
}
}  // namespace

void StaticsTotalItem::Awake() {
  // The base call looks up the texts both kinds of page share; without it they would stay null and
  // be skipped.
  StaticsItem::Awake();
  HighestChipText = FindText("HighestChipText");
}

int64_t StaticsTotalItem::Value(const std::vector<int32_t>& list) const { return Sum(list); }
int64_t StaticsTotalItem::Value(const std::vector<int64_t>& list) const { return Sum(list); }
int64_t StaticsTotalItem::Largest(const std::vector<int32_t>& list) const { return Max(list); }
int64_t StaticsTotalItem::Largest(const std::vector<int64_t>& list) const { return Max(list); }

void StaticsTotalItem::Refresh() {
  StaticsItem::Refresh();
  if (HighestChipText) HighestChipText->SetText(ExtensionHelper::NormalChipString(PlayerData::Instance()->HighestChips));
}
