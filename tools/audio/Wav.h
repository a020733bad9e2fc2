#pragma once

#include <string>
#include <vector>

// Writes 16-bit PCM WAV. `left` alone gives mono; with `right` stereo.
// Samples are floats in -1..1, clipped at full scale.
void writeWav(const std::string& path, int rate, const std::vector<float>& left,
              const std::vector<float>* right = nullptr);
