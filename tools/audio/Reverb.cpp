/*
 * Produces the reverberated signal alone, without the dry input: process() averages the parallel
 * combs and passes the result through the all-passes.
 */
#include "Reverb.h"

Reverb::Reverb(int rate, double room, double damping, int spread)
    : feedback_(static_cast<float>(room)), damping_(static_cast<float>(damping)) {
    const double scale = rate / 44100.0;
    // Each scaled length must be at least 1, because process() takes the position modulo the
    // buffer size.
    auto line = [&](int len) {
        Line l;
        l.buffer.assign(static_cast<std::size_t>(len * scale), 0.0f);
        return l;
    };
    for (int len : {1557, 1617, 1491, 1422}) combs_.push_back(line(len + spread));
    for (int len : {556, 341}) allpasses_.push_back(line(len + spread / 2));
}

float Reverb::process(float x) {
    float out = 0;
    for (Line& c : combs_) {
        float y = c.buffer[c.pos];
        // Low-passes the feedback, so higher damping dulls the tail sooner.
        c.filter = y * (1 - damping_) + c.filter * damping_;
        c.buffer[c.pos] = x + c.filter * feedback_;
        c.pos = (c.pos + 1) % c.buffer.size();
        out += y;
    }
    out *= 0.25f;
    for (Line& a : allpasses_) {
        float b = a.buffer[a.pos];
        a.buffer[a.pos] = out + b * 0.5f;
        a.pos = (a.pos + 1) % a.buffer.size();
        out = b - out;
    }
    return out;
}
