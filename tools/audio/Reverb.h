#pragma once

#include <cstddef>
#include <vector>

// Small Schroeder room: four damped combs in parallel, two all-passes in
// series. `spread` shifts the delay lengths so two instances decorrelate
// the left and right channels.
class Reverb {
public:
    Reverb(int rate, double room, double damping, int spread);
    float process(float x);

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t pos = 0;
        float filter = 0;
    };
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
    float feedback_;
    float damping_;
};
