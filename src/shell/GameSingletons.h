#pragma once
// Drops every process-wide game object, so that the next use builds a fresh
// world (tests; a restart of the run object).
void ResetGameSingletons();
