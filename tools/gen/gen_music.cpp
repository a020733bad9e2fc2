// The two music loops, 32 s of stereo 16-bit at 44.1 kHz: soft jazz with an
// electric piano, walking bass and brushes. Notes and reverb wrap round the
// loop end into its start, so the loop has no seam.
// Usage: bj_gen_music <Sounds dir> <lobby|table>
#include "art/Rng.h"
#include "audio/Biquad.h"
#include "audio/Dsp.h"
#include "audio/Reverb.h"
#include "audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kLoopSeconds = 32.0;
constexpr int kRate = dsp::kRate;

// A stereo loop buffer; writes past the end wrap round to the start.
struct Loop {
    std::vector<float> l, r;
    explicit Loop(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
    size_t size() const { return l.size(); }
    void add(size_t i, double v, double pan) {
        size_t k = i % l.size();
        // Constant-power pan, pan in -1..1.
        double a = (pan + 1) * M_PI / 4;
        l[k] += static_cast<float>(v * std::cos(a));
        r[k] += static_cast<float>(v * std::sin(a));
    }
};

size_t at(double t) { return static_cast<size_t>(std::llround(t * kRate)); }

// Electric piano: FM with a bright decaying index and a tine transient.
void piano(Loop& out, double t0, double note, double vel, double length, double pan) {
    const double hz = dsp::midiHz(note);
    const double release = 0.25;
    const size_t n = at(length + release);
    const size_t s = at(t0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 1.6);
        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
        double index = 1.3 * std::exp(-t / 0.35) + 0.2;
        double mod = index * std::sin(2 * M_PI * hz * t);
        double tine = 0.12 * std::exp(-t / 0.03) * std::sin(2 * M_PI * hz * 7.0 * t);
        out.add(s + i, vel * env * (std::sin(2 * M_PI * hz * t + mod) + tine), pan);
    }
}

// Upright bass: a plucked fundamental with a little second harmonic.
void bass(Loop& out, double t0, double note, double vel, double length) {
    const double hz = dsp::midiHz(note);
    const size_t n = at(length + 0.08);
    const size_t s = at(t0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.008) * std::exp(-t / 0.7);
        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / 0.08);
        double thump = std::exp(-t / 0.02);
        double v = std::sin(2 * M_PI * hz * t) + 0.35 * std::sin(4 * M_PI * hz * t) * (0.4 + thump) +
                   0.1 * std::sin(6 * M_PI * hz * t) * thump;
        out.add(s + i, vel * env * v, -0.1);
    }
}

// Vibraphone: sine with the 4th partial and a slow tremolo.
void vibes(Loop& out, double t0, double note, double vel, double length, double pan) {
    const double hz = dsp::midiHz(note);
    const size_t n = at(length + 0.6);
    const size_t s = at(t0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.003) * std::exp(-t / 1.8);
        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / 0.6);
        double trem = 1.0 - 0.3 * (0.5 - 0.5 * std::cos(2 * M_PI * 5.0 * t));
        double v = std::sin(2 * M_PI * hz * t) + 0.25 * std::exp(-t / 0.2) * std::sin(2 * M_PI * hz * 4 * t);
        out.add(s + i, vel * env * trem * v, pan);
    }
}

// Brush sweep: soft band-limited noise swelling and fading.
void brush(Loop& out, Rng& rng, double t0, double vel, double length, double pan) {
    Biquad bp = Biquad::bandPass(kRate, 3800, 0.6);
    const size_t n = at(length);
    const size_t s = at(t0);
    for (size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / n;
        double env = std::sin(M_PI * std::pow(x, 0.6));
        out.add(s + i, vel * env * bp.process(static_cast<float>(rng.bipolar())), pan);
    }
}

// Brush tap / ride tick: a short bright noise with a metallic ring.
void tap(Loop& out, Rng& rng, double t0, double vel, double pan) {
    Biquad hp = Biquad::highPass(kRate, 6000, 0.7);
    const size_t n = at(0.35);
    const size_t s = at(t0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double ring = std::sin(2 * M_PI * 5100 * t + 2.0 * std::sin(2 * M_PI * 7300 * t));
        double v = hp.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.03) + 0.25 * ring * std::exp(-t / 0.12);
        out.add(s + i, vel * v, pan);
    }
}

void kick(Loop& out, double t0, double vel) {
    const size_t n = at(0.3);
    const size_t s = at(t0);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double hz = 48 + 50 * std::exp(-t / 0.03);
        phase += 2 * M_PI * hz / kRate;
        out.add(s + i, vel * std::exp(-t / 0.09) * std::sin(phase), 0);
    }
}

struct Chord {
    int root;                // MIDI note of the bass root
    std::vector<int> voice;  // piano voicing, MIDI notes
    double beats;
};

struct Tune {
    double bpm;
    std::vector<Chord> chords;
    bool melody;
    unsigned long long seed;
};

// Four walking notes from this root towards the next one.
std::vector<int> walk(int root, int next, const std::vector<int>& voice, Rng& rng, int count) {
    std::vector<int> notes = {root};
    int third = voice.size() > 1 ? root + ((voice[1] - root) % 12 + 12) % 12 : root + 4;
    int fifth = root + 7;
    if (count >= 3) notes.push_back(rng.uniform() < 0.5 ? third : fifth);
    if (count >= 4) notes.push_back(rng.uniform() < 0.5 ? fifth : root + 12 - 2);
    // Chromatic approach into the next bar.
    notes.push_back(next + (rng.uniform() < 0.5 ? 1 : -1));
    notes.resize(count);
    return notes;
}

void render(const Tune& tune, const std::string& path) {
    const size_t n = at(kLoopSeconds);
    Loop dry(n);
    Rng rng(tune.seed);
    const double beat = 60.0 / tune.bpm;
    const double swing = beat * 2.0 / 3.0;
    double t = 0;
    for (size_t c = 0; c < tune.chords.size(); ++c) {
        const Chord& ch = tune.chords[c];
        const Chord& next = tune.chords[(c + 1) % tune.chords.size()];
        const int beats = static_cast<int>(ch.beats);
        // Piano comping: on the beat and an anticipation on the swung "and".
        for (size_t v = 0; v < ch.voice.size(); ++v) {
            double pan = -0.35 + 0.7 * v / std::max<size_t>(1, ch.voice.size() - 1);
            double strum = v * 0.008;
            piano(dry, t + strum, ch.voice[v], 0.085, beat * 1.4, pan);
            if (beats >= 4) piano(dry, t + beat + swing + strum, ch.voice[v], 0.06, beat * 0.9, pan);
        }
        // Walking bass.
        std::vector<int> line = walk(ch.root, next.root, ch.voice, rng, beats);
        for (int b = 0; b < beats; ++b) bass(dry, t + b * beat, line[b], 0.32, beat * 0.92);
        // Brushes: a sweep on every beat, taps on 2 and 4 plus swung ride.
        for (int b = 0; b < beats; ++b) {
            brush(dry, rng, t + b * beat, 0.05, beat * 0.95, 0.3);
            tap(dry, rng, t + b * beat, (b % 2 == 1) ? 0.07 : 0.045, 0.45);
            if (b % 2 == 1) tap(dry, rng, t + b * beat + swing, 0.03, 0.45);
            if (b % 2 == 0) kick(dry, t + b * beat, 0.12);
        }
        // Lobby melody: sparse vibraphone phrases from the chord tones.
        if (tune.melody) {
            for (int b = 0; b < beats; ++b) {
                if (rng.uniform() < 0.45) continue;
                int tone = ch.voice[static_cast<size_t>(rng.uniform() * ch.voice.size())] + 12;
                double off = (rng.uniform() < 0.5) ? 0 : swing;
                vibes(dry, t + b * beat + off, tone, 0.09, beat * 0.8, -0.2 + 0.4 * rng.uniform());
            }
        }
        t += ch.beats * beat;
    }
    // The reverb runs over the loop twice; the second pass keeps the tail of
    // the first, so the end flows into the start.
    Reverb rl(kRate, 0.82, 0.35, 0), rr(kRate, 0.82, 0.35, 23);
    std::vector<float> left(n), right(n);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            float wl = rl.process(0.5f * (dry.l[i] + dry.r[i] * 0.3f));
            float wr = rr.process(0.5f * (dry.r[i] + dry.l[i] * 0.3f));
            if (pass == 1) {
                left[i] = dry.l[i] + 0.45f * wl;
                right[i] = dry.r[i] + 0.45f * wr;
            }
        }
    }
    // Music plays under the effects: peaks at about -4 dBFS.
    float peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    const float g = peak > 0 ? 0.63f / peak : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        left[i] *= g;
        right[i] *= g;
    }
    writeWav(path, kRate, left, &right);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Sounds dir> <lobby|table>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::string which = argv[2];
    if (which == "lobby") {
        // 90 bpm, 12 bars of 4/4 = 32 s. F major: I vi ii V, iii VI ii V, I IV ii-V I.
        Tune tune{90, {{41, {57, 60, 64, 69}, 4},  // Fmaj7
                       {38, {57, 60, 65, 69}, 4},  // Dm7
                       {43, {58, 62, 65, 70}, 4},  // Gm7
                       {36, {58, 62, 64, 69}, 4},  // C9
                       {45, {55, 60, 64, 67}, 4},  // Am7
                       {38, {57, 60, 64, 66}, 4},  // D9
                       {43, {58, 62, 65, 70}, 4},  // Gm7
                       {36, {58, 62, 64, 69}, 4},  // C9
                       {41, {57, 60, 64, 69}, 4},  // Fmaj7
                       {46, {57, 62, 65, 69}, 4},  // Bbmaj7
                       {43, {58, 62, 65, 70}, 2},  // Gm7
                       {36, {58, 62, 64, 69}, 2},  // C9
                       {41, {57, 60, 64, 69}, 4}},  // Fmaj7
                  true, 0x10BB1ull};
        render(tune, dir + "/bg_lobby.wav");
    } else if (which == "table") {
        // 105 bpm, 14 bars of 4/4 = 32 s. Bb major, a slow ii-V turnaround feel.
        Tune tune{105, {{46, {57, 62, 65, 69}, 4},  // Bbmaj7
                        {43, {59, 62, 65, 69}, 4},  // G7
                        {48, {58, 63, 67, 70}, 4},  // Cm7
                        {41, {57, 63, 67, 69}, 4},  // F9
                        {50, {57, 60, 65, 69}, 4},  // Dm7
                        {43, {59, 62, 65, 69}, 4},  // G7
                        {48, {58, 63, 67, 70}, 4},  // Cm7
                        {41, {57, 63, 67, 69}, 4},  // F9
                        {51, {58, 62, 67, 70}, 4},  // Ebmaj7
                        {51, {58, 60, 66, 70}, 4},  // Ebm6
                        {50, {57, 60, 65, 69}, 4},  // Dm7
                        {43, {59, 62, 65, 69}, 4},  // G7
                        {48, {58, 63, 67, 70}, 2},  // Cm7
                        {41, {57, 63, 67, 69}, 2},  // F9
                        {46, {57, 62, 65, 69}, 4}},  // Bbmaj7
                   false, 0x7AB1Eull};
        render(tune, dir + "/bg_table.wav");
    } else {
        std::fprintf(stderr, "unknown track %s\n", which.c_str());
        return 2;
    }
    return 0;
}
