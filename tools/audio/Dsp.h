#pragma once

#include "art/Rng.h"

#include <vector>

// Building blocks of the synthesised sounds. Times in seconds, mono buffers
// at kRate; every generator adds into a buffer it sized beforehand.
namespace dsp {

constexpr int kRate = 44100;
using Mono = std::vector<float>;

Mono silence(double seconds);
double midiHz(double note);

// A sine partial with a linear attack and an exponential decay (time
// constant tau), cut off smoothly at `length` when it is given.
void partial(Mono& buf, double t0, double hz, double amp, double attack, double tau, double length = -1);
// Band-passed noise with the same envelope shape.
void noiseBurst(Mono& buf, Rng& rng, double t0, double length, double amp, double attack, double tau, double bp_hz,
                double q);
// Two-operator FM tone: bells with inharmonic ratios, brass with ratio 1.
void fmTone(Mono& buf, double t0, double hz, double amp, double ratio, double index, double index_tau,
            double attack, double tau, double length);

// RMS of the loudest window of the given length.
double loudestWindowRms(const Mono& buf, double window_seconds);
// Scales to the house loudness (loudest 100 ms at target_rms), soft-limits
// peaks, and ends with a short fade so the tail never clicks.
void finishEffect(Mono& buf, double target_rms);

}  // namespace dsp
