/*
 * Pairs each banner outcome with the name its text key is built from; the names must stay in enum
 * order.
 */
#pragma once
// What the result banner says. The name builds the text key "GameOver.<name>".
#include <array>
#include <cstdint>
#include <string_view>

enum class GameOverStatus : int32_t { Win = 0, Lost = 1, Push = 2, Split = 3, Bust = 4, Surrender = 5, InsuranceLost = 6 };

inline constexpr std::array<std::string_view, 7> GameOverStatusNames = {"Win",  "Lost",      "Push",         "Split",
                                                                         "Bust", "Surrender", "InsuranceLost"};
// Stops the build when a status is added at the end without a name: 7 names, last value 6.
static_assert(std::size(GameOverStatusNames) == static_cast<size_t>(GameOverStatus::InsuranceLost) + 1);

inline constexpr std::string_view GameOverStatusName(GameOverStatus status) {
  // A negative value becomes a huge index, so one comparison covers both ends.
  auto i = static_cast<size_t>(status);
  return i < GameOverStatusNames.size() ? GameOverStatusNames[i] : "";
}
