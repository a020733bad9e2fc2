#pragma once
// `--simulate N`: rounds played with the rules alone, on every core, with the
// automated player's report as the last line.
#include <string>

#include "app/Options.h"
#include "rules/Simulator.h"

// Plays options.Simulate rounds and prints the JSON line; 0, or 1 when the
// balance ran out before the end (the line then covers the rounds played).
int RunSimulate(const Options& options);

// The report line of `counts` (the automated player's fields, plus threads and seed).
std::string SimulationJson(const rules::SimulationCounts& counts, double wall_seconds, int threads, uint64_t seed);
