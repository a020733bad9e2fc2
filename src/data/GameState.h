#pragma once
// Phase of a round at the table. Stored by member name in the GameData record,
// so names and values stay as they are.
#include <cstdint>
#include <optional>
#include <string_view>

enum class GameState : int32_t { Start = 0, Playing = 1, GameOver = 2, WashCard = 3, LevelClear = 4 };

inline constexpr int32_t GameStateCount = 5;

inline constexpr std::string_view GameStateName(GameState state) {
  switch (state) {
    case GameState::Start: return "Start";
    case GameState::Playing: return "Playing";
    case GameState::GameOver: return "GameOver";
    case GameState::WashCard: return "WashCard";
    case GameState::LevelClear: return "LevelClear";
  }
  return "";
}

inline constexpr std::optional<GameState> GameStateFromName(std::string_view name) {
  for (int32_t i = 0; i < GameStateCount; ++i) {
    if (GameStateName(static_cast<GameState>(i)) == name) return static_cast<GameState>(i);
  }
  return std::nullopt;
}
