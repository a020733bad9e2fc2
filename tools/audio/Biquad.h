/*
 * Filters a signal one sample at a time: a factory sets the coefficients and process() combines
 * the input with the last two inputs and outputs. That history makes an instance belong to one
 * continuous stream, fed in order.
 */
#pragma once

#include <cmath>

// Second-order filter (RBJ cookbook forms), direct form I.
class Biquad {
public:
    static Biquad lowPass(double rate, double hz, double q) { return make(rate, hz, q, 0); }
    static Biquad highPass(double rate, double hz, double q) { return make(rate, hz, q, 1); }
    static Biquad bandPass(double rate, double hz, double q) { return make(rate, hz, q, 2); }

    // The older history value must be overwritten first, or both slots would hold the same sample.
    float process(float x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    // Needs non-zero rate and q, and hz below rate / 2. Dividing by a0 here spares process() a
    // division per sample.
    static Biquad make(double rate, double hz, double q, int kind) {
        Biquad f;
        double w = 2 * M_PI * hz / rate;
        double alpha = std::sin(w) / (2 * q);
        double c = std::cos(w);
        double a0 = 1 + alpha;
        if (kind == 0) {
            f.b0_ = (1 - c) / 2 / a0;
            f.b1_ = (1 - c) / a0;
            f.b2_ = (1 - c) / 2 / a0;
        } else if (kind == 1) {
            f.b0_ = (1 + c) / 2 / a0;
            f.b1_ = -(1 + c) / a0;
            f.b2_ = (1 + c) / 2 / a0;
        } else {
            f.b0_ = alpha / a0;
            f.b1_ = 0;
            f.b2_ = -alpha / a0;
        }
        f.a1_ = -2 * c / a0;
        f.a2_ = (1 - alpha) / a0;
        return f;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
