#pragma once
// `--advise`: the exact value of each play for one hand, as one JSON line.
#include <string>
#include <vector>

#include "app/Options.h"

// Prints the JSON line on stdout and returns 0, or a message on stderr and 2
// for cards that cannot be parsed or are not in the shoe.
int RunAdvise(const Options& options);

// "T,6" -> values 1..10 (A = 1, T/J/Q/K/10 = 10); false on anything else.
bool ParseCardValues(const std::string& text, std::vector<int>* values);
