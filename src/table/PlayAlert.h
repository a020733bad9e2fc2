#pragma once
// Messages of the table's washing prompt; the name builds the key "Play.<name>".
#include <array>
#include <cstdint>
#include <string_view>

enum class PlayAlert : int32_t { NoBet = 0, WashingCard = 1 };

inline constexpr std::array<std::string_view, 2> PlayAlertNames = {"NoBet", "WashingCard"};
static_assert(std::size(PlayAlertNames) == static_cast<size_t>(PlayAlert::WashingCard) + 1);

inline constexpr std::string_view PlayAlertName(PlayAlert alert) {
  auto i = static_cast<size_t>(alert);
  return i < PlayAlertNames.size() ? PlayAlertNames[i] : "";
}
