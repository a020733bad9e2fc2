#pragma once
// `blackjack --shoe SEED --decks N`: the shoe a revealed seed deals, so a
// player can check it against the commitment and the cards they saw.
#include <cstdint>
#include <string>

#include "rules/ShoeSeed.h"

// One JSON line: {"seed": "...", "commitment": "...", "cards": ["AS", ...]},
// the cards in dealing order.
std::string ShoeJson(const rules::ShoeSeed& seed, int32_t decks);
// Prints ShoeJson to stdout; exit code.
int RunShoeCommand(const std::string& seed_text, int32_t decks);
