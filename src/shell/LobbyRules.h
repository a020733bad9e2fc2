#pragma once
// The lobby's rules, free of any screen object: card scale on the strip, room
// locks, the badge count, when the rating prompt is offered, and where a
// released strip comes to rest.
#include <cstdint>
#include <vector>

#include "data/AchieveCompleteInfo.h"

class LobbyRules {
 public:
  static constexpr float MinCardScale = 0.8f;   // a card one step or more from the centre line
  static constexpr float HighlightScale = 0.9f; // the highlight shows strictly above this
  static constexpr int32_t RatingEveryStarts = 3;

  // max(0.8, 1 - 0.2 * |offset / delta_x|); `offset` is the card's distance from the centre line.
  static float CardScale(float offset, float delta_x);
  static bool IsHighlighted(float scale) { return scale > HighlightScale; }

  // A room is locked only when its lock entry exists and says false.
  static bool IsRoomLocked(const std::vector<bool>& room_lock, int32_t id);

  // Achievements with steps finished and not yet claimed.
  static int32_t ReadyRewardCount(const std::vector<AchieveCompleteInfo>& list);

  // Every third start until the player has rated, once per run.
  static bool ShouldOfferRating(bool is_rated, int32_t launch_count_for_vetch, bool offered_this_run);

  // The strip position (content x) that puts the card nearest to `projected_x`
  // on the centre line. `card_xs` are the cards' x in strip units; empty gives `projected_x`.
  static float SnapStripX(float projected_x, const std::vector<float>& card_xs, float left_pos_x);
};
