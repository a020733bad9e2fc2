/*
 * Gives each achievement a fixed number and a matching name, held as two parallel lists: an enum
 * and an array of strings indexed by the enum's value. The lookup at the end turns a value into
 * its name, and two further constants mark where the per-room runs begin. An added achievement
 * touches the enum, the array and the count together.
 */
#pragma once
// The 40 achievements. A value indexes XmlConfig.AchieveItemList and
// PlayerData.AchieveCompleteInfoList and builds the localisation keys
// ("Achieve{n}Title"); the values are stored, never renumber them.
#include <array>
#include <cstdint>
#include <string_view>

enum class AchievementStatus : int32_t {
  CasinoRegulars = 0,
  HandMaster = 1,
  Loser = 2,
  GoodFortune = 3,
  RichMan = 4,
  GodofGamblers = 5,
  MakeMoney = 6,
  Hit = 7,
  Stand = 8,
  Double = 9,
  Double8 = 10,
  Double9 = 11,
  Double10 = 12,
  Double11 = 13,
  Split = 14,
  Surrender = 15,
  Pairs = 16,
  Jacks = 17,
  Queens = 18,
  Kings = 19,
  Aces = 20,
  Blackjack = 21,
  LuckySevens = 22,
  Impossible21 = 23,
  Lucky21 = 24,
  Gamblers21 = 25,
  Counters21 = 26,
  Everymans21 = 27,
  BeginnersLuckPro = 28,
  TheVenetianPro = 29,
  CaesarsPalacePro = 30,
  BellagioCasinoPro = 31,
  MGMGrandPro = 32,
  TheMiragePro = 33,
  DowntownCasinoPatron = 34,
  TheVenetianPatron = 35,
  CaesarsPalacePatron = 36,
  BellagioCasinoPatron = 37,
  MGMGrandPatron = 38,
  TheMiragePatron = 39,
};

inline constexpr int32_t AchievementStatusCount = 40;

// The strings stand in enum order because the value is the index: Split = 14 finds the fifteenth.
// Swapping two of them still compiles but gives both achievements the wrong name.
inline constexpr std::array<std::string_view, AchievementStatusCount> AchievementStatusNames = {
    "CasinoRegulars",   "HandMaster",          "Loser",                "GoodFortune",        "RichMan",
    "GodofGamblers",    "MakeMoney",           "Hit",                  "Stand",              "Double",
    "Double8",          "Double9",             "Double10",             "Double11",           "Split",
    "Surrender",        "Pairs",               "Jacks",                "Queens",             "Kings",
    "Aces",             "Blackjack",           "LuckySevens",          "Impossible21",       "Lucky21",
    "Gamblers21",       "Counters21",          "Everymans21",          "BeginnersLuckPro",   "TheVenetianPro",
    "CaesarsPalacePro", "BellagioCasinoPro",   "MGMGrandPro",          "TheMiragePro",       "DowntownCasinoPatron",
    "TheVenetianPatron", "CaesarsPalacePatron", "BellagioCasinoPatron", "MGMGrandPatron",    "TheMiragePatron",
};
static_assert(std::size(AchievementStatusNames) == AchievementStatusCount);
static_assert(static_cast<int32_t>(AchievementStatus::TheMiragePatron) == AchievementStatusCount - 1);

// The room achievements run in room order from these.
inline constexpr int32_t AchievementProFirst = static_cast<int32_t>(AchievementStatus::BeginnersLuckPro);
// One entry per room: room 2 is 34 + 2 = 36, CaesarsPalacePatron.
inline constexpr int32_t AchievementPatronFirst = static_cast<int32_t>(AchievementStatus::DowntownCasinoPatron);

// The range is tested before the cast to size_t, so a number outside 0..39, such as -1 or 40,
// gives an empty view instead of a read past the array.
inline constexpr std::string_view AchievementStatusName(AchievementStatus status) {
  auto index = static_cast<int32_t>(status);
  return index >= 0 && index < AchievementStatusCount ? AchievementStatusNames[static_cast<size_t>(index)] : "";
}
