#pragma once
// The house edge of the rules now set (decks, soft 17, surrender), as the
// localised line the room cards and the rules page show:
// "House edge 0.46% with perfect play".
#include <string>
#include <utility>

class HouseEdgeText {
 public:
  static constexpr const char* Key = "Room.HouseEdge";  // {0} whole part with sign, {1} two decimals

  // Empty when the deck setting is one the table does not deal.
  static std::string ForSettings();
  static std::string For(int decks, bool dealer_hits_soft17, bool surrender);
  // 0.4569 -> {"0", "46"}; -0.154 -> {"-0", "15"}: the text puts its own decimal mark between.
  static std::pair<std::string, std::string> Parts(double percent);
};
