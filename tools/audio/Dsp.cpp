/*
 * Synthesises sounds by summing tones and noise into a mono buffer, then levels the result. A
 * caller gets a buffer from silence(), lets the generators add to it, and runs finishEffect()
 * last, since that rescales everything already there. The generators share one envelope and one
 * end calculation, and they clip at the buffer's end instead of growing it.
 */
#include "Dsp.h"

#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace dsp {

Mono silence(double seconds) { return Mono(static_cast<size_t>(seconds * kRate), 0.0f); }

// Note 69 gives 440 Hz and each 12 steps double it, so 81 gives 880. Fractions of a note work too.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

namespace {
// Envelope value at time t after the start.
double envelope(double t, double attack, double tau, double length) {
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = std::exp(-std::max(0.0, t - attack) / tau);
    double r = 1.0;
    if (length > 0) {
        const double release = 0.01;
        if (t > length) return 0;
        if (t > length - release) r = (length - t) / release;
    }
    return a * d * r;
}
size_t endSample(const Mono& buf, double t0, double attack, double tau, double length) {
    // Without a length the tone runs for nine time constants, where the decay is down to about
    // 0.0001.
    double span = length > 0 ? length : attack + tau * 9.0;
    return std::min(buf.size(), static_cast<size_t>((t0 + span) * kRate) + 1);
}
}  // namespace

void partial(Mono& buf, double t0, double hz, double amp, double attack, double tau, double length) {
    size_t start = static_cast<size_t>(t0 * kRate);
    size_t end = endSample(buf, t0, attack, tau, length);
    for (size_t i = start; i < end; ++i) {
        double t = static_cast<double>(i - start) / kRate;
        buf[i] += static_cast<float>(amp * envelope(t, attack, tau, length) * std::sin(2 * M_PI * hz * t));
    }
}

void noiseBurst(Mono& buf, Rng& rng, double t0, double length, double amp, double attack, double tau, double bp_hz,
                double q) {
    Biquad f = Biquad::bandPass(kRate, bp_hz, q);
    size_t start = static_cast<size_t>(t0 * kRate);
    size_t end = endSample(buf, t0, attack, tau, length);
    // Band-passing loses level; the gain keeps amp roughly the peak level.
    const double gain = std::sqrt(q) * 2.0;
    for (size_t i = start; i < end; ++i) {
        double t = static_cast<double>(i - start) / kRate;
        float n = f.process(static_cast<float>(rng.bipolar()));
        buf[i] += static_cast<float>(amp * gain * envelope(t, attack, tau, length) * n);
    }
}

void fmTone(Mono& buf, double t0, double hz, double amp, double ratio, double index, double index_tau, double attack,
            double tau, double length) {
    size_t start = static_cast<size_t>(t0 * kRate);
    size_t end = endSample(buf, t0, attack, tau, length);
    for (size_t i = start; i < end; ++i) {
        double t = static_cast<double>(i - start) / kRate;
        // The modulator shifts the carrier's phase in radians. Its depth fades with index_tau,
        // apart from the loudness, so the timbre can mellow faster than the tone dies.
        double mod = index * std::exp(-t / index_tau) * std::sin(2 * M_PI * hz * ratio * t);
        buf[i] += static_cast<float>(amp * envelope(t, attack, tau, length) * std::sin(2 * M_PI * hz * t + mod));
    }
}

double loudestWindowRms(const Mono& buf, double window_seconds) {
    const size_t w = std::min(buf.size(), static_cast<size_t>(window_seconds * kRate));
    if (w == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < w; ++i) sum += double(buf[i]) * buf[i];
    double best = sum;
    for (size_t i = w; i < buf.size(); ++i) {
        // Slides the window by one sample, so the cost doesn't depend on its length.
        sum += double(buf[i]) * buf[i] - double(buf[i - w]) * buf[i - w];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / w);
}

void finishEffect(Mono& buf, double target_rms) {
    const double knee = 0.6;
    // Limiting the peaks lowers the RMS again, so gain and limiter are repeated to approach the
    // target.
    for (int round = 0; round < 6; ++round) {
        double rms = loudestWindowRms(buf, 0.1);
        if (rms <= 0) return;
        double g = target_rms / rms;
        for (float& x : buf) {
            double v = x * g;
            double a = std::fabs(v);
            // Below the knee the level is unchanged; above it, it bends towards 1. An input of 1.0
            // becomes about 0.905, then 0.887 after the 0.98 factor.
            if (a > knee) a = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
            x = static_cast<float>(std::copysign(a * 0.98, v));
        }
    }
    const size_t fade = std::min(buf.size(), static_cast<size_t>(0.004 * kRate));
    // Runs backwards from the last sample, which becomes exactly 0.
    for (size_t i = 0; i < fade; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace dsp
