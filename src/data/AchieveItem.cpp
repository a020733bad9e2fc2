/*
 * Splits the '|'-separated Goal and Reward texts on first call and caches the lists, so later
 * edits go unnoticed.
 */
#include "data/AchieveItem.h"

#include "data/TextParse.h"

const std::vector<int64_t>& AchieveItem::GoalList() const {
  if (!goal_list_) goal_list_ = TextParse::ToListLong(Goal, '|');
  return *goal_list_;
}

const std::vector<int32_t>& AchieveItem::GoalRewardList() const {
  if (!goal_reward_list_) goal_reward_list_ = TextParse::ToListInt(Reward, '|');
  return *goal_reward_list_;
}
