// Sound effects, 44.1 kHz mono 16-bit, all at one loudness and starting at
// once. Usage: bj_gen_sfx <Sounds dir> <group 0..2> (groups run in parallel).
#include "audio/Dsp.h"
#include "audio/Wav.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using dsp::Mono;

namespace {

// Loudest 100 ms of every effect sits here (about -17 dBFS).
constexpr double kTargetRms = 0.14;

// One clay chip hitting another: a few inharmonic ringing modes and a tick.
void chipClack(Mono& b, Rng& rng, double t0, double amp) {
    // Each clack draws its own pitch and ring times, so repeated chips do not sound identical. The
    // draws advance the caller's generator, so an extra one here alters whatever follows in the
    // same effect.
    const double base = rng.range(2300, 2900);
    // With a base of 2500 Hz the modes lie at 2500, 3950, 5600 and 7275 Hz, each then shifted by
    // up to 2 percent. Their strengths fall from 0.6 to 0.35, 0.27 and 0.23 of the amplitude.
    const double ratios[] = {1.0, 1.58, 2.24, 2.91};
    for (int i = 0; i < 4; ++i)
        dsp::partial(b, t0, base * ratios[i] * rng.range(0.98, 1.02), amp * (0.5 / (i + 1) + 0.1), 0.0004,
                     rng.range(0.012, 0.03) / (1 + 0.3 * i));
    dsp::noiseBurst(b, rng, t0, 0.03, amp * 0.6, 0.0003, 0.004, 4200, 1.2);
}

Mono buttonClick(Rng& rng) {
    Mono b = dsp::silence(0.09);
    dsp::partial(b, 0, 1850, 0.6, 0.0005, 0.014);
    dsp::partial(b, 0, 3120, 0.35, 0.0003, 0.008);
    dsp::partial(b, 0, 920, 0.25, 0.0005, 0.02);
    dsp::noiseBurst(b, rng, 0, 0.02, 0.4, 0.0002, 0.003, 5000, 1.0);
    return b;
}

// Softer and deeper than the click: its strongest partial is at 660 Hz instead of 1850, and its
// partials are given longer decays.
Mono buttonTap(Rng& rng) {
    Mono b = dsp::silence(0.14);
    dsp::partial(b, 0, 660, 0.6, 0.0008, 0.03);
    dsp::partial(b, 0, 1370, 0.3, 0.0005, 0.018);
    dsp::partial(b, 0, 2480, 0.12, 0.0003, 0.01);
    dsp::noiseBurst(b, rng, 0, 0.03, 0.3, 0.0002, 0.005, 1800, 1.5);
    return b;
}

// The gaps are uneven and the levels fall from 1.0 to 0.2, like a few chips settling.
Mono chipsBet(Rng& rng) {
    Mono b = dsp::silence(0.38);
    chipClack(b, rng, 0.0, 1.0);
    chipClack(b, rng, 0.052, 0.7);
    chipClack(b, rng, 0.118, 0.45);
    chipClack(b, rng, 0.16, 0.2);
    return b;
}

Mono chipsAdd(Rng& rng) {
    Mono b = dsp::silence(0.8);
    chipClack(b, rng, 0.0, 1.0);
    double t = 0.03;
    // The level shrinks to 5/18 of its random value by the last clack. Gaps are at most 50 ms, so
    // that clack starts no later than 0.68 s, inside the 0.8 s buffer.
    for (int i = 0; i < 14; ++i) {
        chipClack(b, rng, t, rng.range(0.4, 0.9) * (1.0 - i / 18.0));
        t += rng.range(0.025, 0.05);
    }
    return b;
}

Mono chipsFly(Rng& rng) {
    Mono b = dsp::silence(0.75);
    chipClack(b, rng, 0.0, 0.8);
    // Whoosh: noise swept upwards in short band-passed slices.
    for (int i = 0; i < 24; ++i) {
        // Slices start every 18 ms but last 50 ms, so they overlap into one sweep from 900 to 4120
        // Hz. The half sine swells and fades it without either end slice being silent.
        double t = i * 0.018;
        double amp = 0.25 * std::sin(M_PI * (i + 1) / 25.0);
        dsp::noiseBurst(b, rng, t, 0.05, amp, 0.01, 0.03, 900 + i * 140, 2.0);
    }
    // Sparkle when the chips land on the meter.
    const double notes[] = {88, 93, 96};
    // The first note starts at 0.42 s, just after the last whoosh slice at 0.414 s.
    for (int i = 0; i < 3; ++i)
        dsp::fmTone(b, 0.42 + i * 0.06, dsp::midiHz(notes[i]), 0.35, 3.5, 1.2, 0.05, 0.002, 0.12, 0.3);
    return b;
}

Mono cardDeal(Rng& rng) {
    Mono b = dsp::silence(0.24);
    dsp::noiseBurst(b, rng, 0, 0.04, 0.9, 0.0002, 0.006, 2600, 1.4);
    for (int i = 0; i < 10; ++i) {
        double t = 0.005 + i * 0.014;
        // After the sharp slap at zero, ten overlapping slices slide down from 5200 to 2860 Hz,
        // fading to about a sixth of the first one's level.
        dsp::noiseBurst(b, rng, t, 0.06, 0.35 * std::exp(-i / 5.0), 0.008, 0.02, 5200 - i * 260, 1.0);
    }
    return b;
}

Mono shuffle(Rng& rng) {
    Mono b = dsp::silence(1.35);
    // Riffle: clicks that speed up and thin out, over a soft paper noise bed.
    dsp::noiseBurst(b, rng, 0, 0.02, 0.6, 0.0002, 0.004, 3000, 1.2);
    double t = 0.0;
    while (t < 0.95) {
        double amp = 0.35 + 0.3 * rng.uniform();
        dsp::noiseBurst(b, rng, t, 0.012, amp, 0.0002, 0.0022, rng.range(2500, 4500), 1.6);
        // The gap narrows from 22 ms towards 10 ms, plus up to 4 ms of jitter. It stays positive,
        // so the loop always reaches 0.95 s and leaves a short pause before the deck is squared up
        // at 1.02 s.
        t += 0.022 - 0.012 * (t / 0.95) + rng.range(0, 0.004);
    }
    for (int i = 0; i < 12; ++i)
        dsp::noiseBurst(b, rng, i * 0.08, 0.12, 0.07, 0.03, 0.06, 1800 + 100 * i, 0.8);
    // The deck squared up at the end.
    dsp::noiseBurst(b, rng, 1.02, 0.1, 0.8, 0.0005, 0.012, 900, 1.0);
    dsp::partial(b, 1.02, 140, 0.3, 0.001, 0.03);
    return b;
}

// A bright brass-like chord stab, several FM voices.
void brass(Mono& b, double t0, double note, double amp, double length) {
    // The second voice is 0.3 percent sharp and half as strong, which makes the pair beat slowly:
    // 440 Hz against 441.32 Hz gives about 1.3 beats a second.
    dsp::fmTone(b, t0, dsp::midiHz(note), amp, 1.0, 2.2, 0.25, 0.02, 0.9, length);
    dsp::fmTone(b, t0, dsp::midiHz(note) * 1.003, amp * 0.5, 2.0, 0.8, 0.3, 0.025, 0.9, length);
}

// An octave partial at a quarter of the level, with half the decay time, brightens the strike and
// leaves the main tone to ring on.
void bell(Mono& b, double t0, double note, double amp, double tau = 0.5) {
    dsp::fmTone(b, t0, dsp::midiHz(note), amp, 3.5, 1.6, 0.12, 0.001, tau, -1);
    dsp::partial(b, t0, dsp::midiHz(note) * 2, amp * 0.25, 0.001, tau * 0.5);
}

// The overtones at 3.9 and 10 times the pitch fade much sooner than the fundamental, so they
// colour the attack only.
void marimba(Mono& b, double t0, double note, double amp) {
    dsp::partial(b, t0, dsp::midiHz(note), amp, 0.001, 0.22);
    dsp::partial(b, t0, dsp::midiHz(note) * 3.9, amp * 0.25, 0.0005, 0.05);
    dsp::partial(b, t0, dsp::midiHz(note) * 10.0, amp * 0.08, 0.0003, 0.01);
}

void vibes(Mono& b, double t0, double note, double amp, double length) {
    size_t start = static_cast<size_t>(t0 * dsp::kRate);
    // The note is built in a buffer of its own so the tremolo acts on it alone and not on what is
    // already mixed into the target.
    Mono v = dsp::silence(length + 0.05);
    dsp::partial(v, 0, dsp::midiHz(note), amp, 0.002, 0.7, length);
    dsp::partial(v, 0, dsp::midiHz(note) * 4, amp * 0.2, 0.001, 0.15, length);
    // The gain starts at 1.0 and dips to 0.75, 5.5 times a second. Samples that would fall past
    // the end of the target are dropped.
    for (size_t i = 0; i < v.size() && start + i < b.size(); ++i)
        b[start + i] += v[i] * static_cast<float>(1.0 - 0.25 * (1 - std::cos(2 * M_PI * 5.5 * i / dsp::kRate)) / 2);
}

Mono blackjackWin1(Rng& rng) {
    Mono b = dsp::silence(2.3);
    const double run[] = {60, 64, 67, 72};
    // Four rising notes, the last at 0.33 s, lead into the held chord at 0.46 s. Notes here are
    // MIDI numbers, so 60 to 72 is one octave.
    for (int i = 0; i < 4; ++i) brass(b, i * 0.11, run[i], 0.5, 0.16);
    for (double n : {72.0, 76.0, 79.0, 84.0}) brass(b, 0.46, n, 0.28, 1.5);
    for (int i = 0; i < 8; ++i) bell(b, 0.5 + i * 0.09, 96 + (i % 4) * 3, 0.12 * rng.range(0.7, 1.0), 0.3);
    return b;
}

Mono blackjackWin2(Rng& rng) {
    Mono b = dsp::silence(2.4);
    const double run[] = {67, 69, 71, 72, 74, 76, 77, 79};
    for (int i = 0; i < 8; ++i) marimba(b, i * 0.06, run[i], 0.55);
    for (double n : {67.0, 71.0, 74.0, 79.0, 83.0}) brass(b, 0.5, n, 0.22, 1.4);
    for (int i = 0; i < 6; ++i) bell(b, 0.55 + i * 0.12, 91 + i * 2, 0.14 * rng.range(0.7, 1.0), 0.35);
    return b;
}

// The six cheerful win jingles: short motifs on different instruments.
Mono winVoice(int which, Rng& rng) {
    // All six jingles share one buffer length. Numbers 1 to 5 have their own case and 6 falls to
    // the default.
    Mono b = dsp::silence(1.7);
    switch (which) {
        case 1: {
            const double m[] = {72, 76, 79, 84};
            for (int i = 0; i < 4; ++i) marimba(b, i * 0.1, m[i], 0.6);
            for (double n : {72.0, 76.0, 79.0}) vibes(b, 0.4, n, 0.25, 1.1);
            break;
        }
        case 2: {
            const double m[] = {79, 77, 79, 84};
            const double t[] = {0, 0.09, 0.18, 0.3};
            for (int i = 0; i < 4; ++i) bell(b, t[i], m[i], 0.5);
            vibes(b, 0.3, 72, 0.3, 1.1);
            break;
        }
        case 3: {
            const double m[] = {67, 72, 76, 72, 79};
            for (int i = 0; i < 5; ++i) brass(b, i * 0.085, m[i], 0.4, 0.12);
            for (double n : {67.0, 72.0, 76.0, 79.0}) brass(b, 0.45, n, 0.2, 1.0);
            break;
        }
        case 4: {
            // Gives 84, 79, 86, 81, 88, 83: pairs that drop by five semitones, each pair two
            // higher than the one before.
            for (int i = 0; i < 6; ++i) marimba(b, i * 0.07, 84 - (i % 2) * 5 + (i / 2) * 2, 0.5);
            bell(b, 0.45, 91, 0.45, 0.7);
            bell(b, 0.45, 96, 0.3, 0.7);
            break;
        }
        case 5: {
            const double m[] = {76, 79, 83, 88};
            // Each later note is shortened by its own delay, so all four stop together at 1.2 s.
            for (int i = 0; i < 4; ++i) vibes(b, i * 0.12, m[i], 0.5, 1.2 - i * 0.12);
            for (int i = 0; i < 5; ++i) bell(b, 0.5 + i * 0.07, 100 - i * 2, 0.12 * rng.range(0.7, 1.0), 0.25);
            break;
        }
        default: {
            const double m[] = {60, 64, 67, 72, 67, 72};
            for (int i = 0; i < 6; ++i) marimba(b, i * 0.075, m[i], 0.55);
            for (double n : {72.0, 76.0, 79.0}) brass(b, 0.48, n, 0.22, 0.9);
            break;
        }
    }
    return b;
}

Mono achievementToast(Rng& rng) {
    Mono b = dsp::silence(1.4);
    bell(b, 0, 84, 0.55, 0.6);
    bell(b, 0.12, 91, 0.5, 0.8);
    // Ten faint bells at random pitches from 96 upwards shimmer behind the two main notes.
    for (int i = 0; i < 10; ++i) bell(b, 0.2 + i * 0.05, 96 + rng.range(0, 8), 0.06, 0.2);
    return b;
}

struct Effect {
    std::string name;
    std::function<Mono(Rng&)> make;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Sounds dir> <group 0..2>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const int group = std::atoi(argv[2]);
    // The position in this list decides both the group and the seed. Inserting or reordering
    // entries changes how the later effects sound, including the win voices appended below.
    std::vector<Effect> effects = {
        {"button_click", buttonClick},    {"button_tap", buttonTap},         {"chips_bet", chipsBet},
        {"chips_add", chipsAdd},          {"chips_fly_to_meter", chipsFly},  {"card_deal", cardDeal},
        {"shuffle", shuffle},             {"blackjack_win1", blackjackWin1}, {"blackjack_win2", blackjackWin2},
        {"achievement_toast", achievementToast},
    };
    // The number is captured by value because the function is called after this loop has ended.
    for (int i = 1; i <= 6; ++i)
        effects.push_back({"win_voice_" + std::to_string(i), [i](Rng& rng) { return winVoice(i, rng); }});
    for (size_t i = 0; i < effects.size(); ++i) {
        // Sixteen effects are dealt out in turn: group 0 takes indices 0, 3, 6, 9, 12 and 15, and
        // the other two take five each.
        if (static_cast<int>(i % 3) != group) continue;
        // Each effect has its own seed, so the groups can run in any order.
        Rng rng(0xB1AC0000u + i * 7919u);
        Mono b = effects[i].make(rng);
        // Runs on the finished mix, so the amplitudes chosen above set the balance within an
        // effect and not its final loudness.
        dsp::finishEffect(b, kTargetRms);
        writeWav(dir + "/" + effects[i].name + ".wav", dsp::kRate, b);
    }
    return 0;
}
