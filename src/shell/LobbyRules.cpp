/*
 * Works out lobby decisions from its arguments alone, keeping no state between calls.
 */
#include "shell/LobbyRules.h"

#include <algorithm>
#include <cmath>

float LobbyRules::CardScale(float offset, float delta_x) {
  if (delta_x == 0) return MinCardScale;
  // With a step of 400, an offset of 100 gives 0.95, 200 gives 0.9, and 400 or more stays at 0.8.
  return std::max(MinCardScale, 1.0f - 0.2f * std::fabs(offset / delta_x));
}

bool LobbyRules::IsRoomLocked(const std::vector<bool>& room_lock, int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= room_lock.size()) return false;
  return !room_lock[static_cast<size_t>(id)];
}

int32_t LobbyRules::ReadyRewardCount(const std::vector<AchieveCompleteInfo>& list) {
  return static_cast<int32_t>(
      std::count_if(list.begin(), list.end(), [](const AchieveCompleteInfo& a) { return a.RewardStep < a.FinishStep; }));
}

bool LobbyRules::ShouldOfferRating(bool is_rated, int32_t launch_count_for_vetch, bool offered_this_run) {
  // A start count of 0 also passes the modulo test.
  return !is_rated && launch_count_for_vetch % RatingEveryStarts == 0 && !offered_this_run;
}

float LobbyRules::SnapStripX(float projected_x, const std::vector<float>& card_xs, float left_pos_x) {
  float best = projected_x;
  float best_distance = INFINITY;
  for (float card_x : card_xs) {
    float distance = std::fabs(projected_x + card_x - left_pos_x);
    // Strict comparison, so the earlier card wins a tie. With cards at 360 and 760, the line at
    // 360 and a projection of -240, the distances are 240 and 160, so the strip rests at -400.
    if (distance < best_distance) {
      best_distance = distance;
      best = left_pos_x - card_x;
    }
  }
  return best;
}
