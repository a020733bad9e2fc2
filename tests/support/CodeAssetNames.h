#pragma once

// Every sprite, texture and sound that game code asks for by name (not through
// a layout). The asset catalogue test checks that the build made each one.

#include <string>
#include <utility>
#include <vector>

// (atlas key, sprite name); the file is Sprites/<atlas>/<name>.png.
inline const std::vector<std::pair<std::string, std::string>> kCodeSprites = {
    {"GameScreen", "Bet1"},      {"GameScreen", "Bet5"},       {"GameScreen", "Bet10"},
    {"GameScreen", "Bet25"},     {"GameScreen", "Bet50"},      {"GameScreen", "Bet100"},
    {"GameScreen", "Bet250"},    {"GameScreen", "Bet500"},     {"GameScreen", "Bet1000"},
    {"GameScreen", "Bet2000"},   {"GameScreen", "Bet5000"},    {"GameScreen", "Bet10000"},
    {"GameScreen", "Bet20000"},  {"GameScreen", "Bet50000"},   {"GameScreen", "Bet200000"},
    {"GameScreen", "ico_score"}, {"GameScreen", "ico_lose"},   {"GameScreen", "ico_win"},
    {"GameScreen", "bg_soft17"},
    {"GameScreen", "card_back"}, {"GameScreen", "card_shadow"},
    {"Home", "roomitem0"},       {"Home", "roomitem1"},        {"Home", "roomitem2"},
    {"Home", "roomitem3"},       {"Home", "roomitem4"},        {"Home", "roomitem5"},
    {"Setting", "btn_on"},       {"Setting", "btn_off"},
    {"Setting", "btn_left_white"}, {"Setting", "btn_middle_white"}, {"Setting", "btn_right_white"},
    {"Setting", "btn_left_blue"},  {"Setting", "btn_middle_blue"},  {"Setting", "btn_right_blue"},
    {"Setting", "btn_deck_small"}, {"Setting", "btn_deck_small_blue"},
    {"Common", "avatar0"}, {"Common", "avatar1"}, {"Common", "avatar2"}, {"Common", "avatar3"},
    {"Common", "avatar4"}, {"Common", "avatar5"}, {"Common", "avatar6"}, {"Common", "avatar7"},
};

// The four card-face sets: name prefix and atlas per face style 0..3.
inline const std::vector<std::pair<std::string, std::string>> kCardFaceSets = {
    {"card", "GameScreen"}, {"bigcard", "GameScreen"}, {"standard", "StandardCard"}, {"fresh", "StandardCard"}};

// All 52 faces of every set, named "<prefix>_<suit><number>".
inline std::vector<std::pair<std::string, std::string>> codeCardFaceSprites() {
    static const char* suits[] = {"club", "diamond", "spade", "heart"};
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& [prefix, atlas] : kCardFaceSets)
        for (const char* suit : suits)
            for (int n = 1; n <= 13; ++n) names.emplace_back(atlas, prefix + "_" + suit + std::to_string(n));
    return names;
}

// Paths below the asset folder, without the .png extension.
inline const std::vector<std::string> kCodeTextures = {
    "Textures/GameScreen/bg_table0", "Textures/GameScreen/bg_table1", "Textures/GameScreen/bg_table2",
    "Textures/GameScreen/bg_table3", "Textures/GameScreen/bg_table4", "Textures/GameScreen/bg_table5",
    "Textures/GameScreen/bg_table0_landscape", "Textures/GameScreen/bg_table1_landscape",
    "Textures/GameScreen/bg_table2_landscape", "Textures/GameScreen/bg_table3_landscape",
    "Textures/GameScreen/bg_table4_landscape", "Textures/GameScreen/bg_table5_landscape"};

// Clip names; the file is Sounds/<name>.wav.
inline const std::vector<std::string> kCodeMusic = {"bg_lobby", "bg_table"};
inline const std::vector<std::string> kCodeSounds = {
    "bg_lobby",       "bg_table",       "button_click", "button_tap",  "chips_bet",   "chips_add",
    "chips_fly_to_meter", "card_deal",  "shuffle",      "blackjack_win1", "blackjack_win2",
    "win_voice_1",    "win_voice_2",    "win_voice_3",  "win_voice_4", "win_voice_5", "win_voice_6",
    "achievement_toast"};
