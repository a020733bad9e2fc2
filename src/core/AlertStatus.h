#pragma once
// The reasons for the one-button alert and their text keys (file "UI").
// The values are part of the game's interface: never renumber them.
#include <array>
#include <cstdint>
#include <string_view>

enum class AlertStatus : int32_t {
  VegasAlert = 0,
  DailyNetFail = 1,
  DailyDataError = 2,
  EmptyDealCard = 3,
  ChangePlayMode = 4,
};

inline constexpr int32_t AlertStatusCount = 5;

inline constexpr std::array<std::string_view, AlertStatusCount> AlertStatusKeys = {
    "Alert.VegasAlert", "Alert.DailyNetFailAlert", "Alert.DailyDataErrorAlert", "Alert.EmptyDealCard",
    "Alert.ChangePlayMode",
};
static_assert(std::size(AlertStatusKeys) == AlertStatusCount);
static_assert(static_cast<int32_t>(AlertStatus::ChangePlayMode) == AlertStatusCount - 1);

// The text key of `status`; empty for a value outside the table.
inline constexpr std::string_view AlertStatusKey(AlertStatus status) {
  auto index = static_cast<int32_t>(status);
  return index >= 0 && index < AlertStatusCount ? AlertStatusKeys[static_cast<size_t>(index)] : "";
}
