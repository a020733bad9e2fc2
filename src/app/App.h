#pragma once
// Runs the game from parsed options; returns the process exit code.
#include "app/Options.h"

int RunApp(const Options& options, const char* argv0);
// The user's data folder (XDG data home) for saves.
std::string DefaultDataDir();
// The asset folder beside the executable.
std::string DefaultAssetsDir(const char* argv0);
