// Biquad coefficients after the well-known audio-EQ cookbook formulas.
#include "biquad_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ulvo::synth {

// Computes filter coefficients and runs samples through them one at a time. Configuring replaces
// the coefficients but keeps the stored past samples, so the cutoff can move between Process calls
// without restarting the filter. Before the first Configure, the defaults pass the input through
// unchanged.
void BiquadFilter::Configure(FilterType type, double cutoffHz, double q, double sampleRate) {
    // The upper limit stays below half the sample rate: 19845 Hz at 44100 Hz.
    double cutoff = std::clamp(cutoffHz, 20.0, sampleRate * 0.45);
    double w0 = 2.0 * std::numbers::pi * cutoff / sampleRate;
    double cosW = std::cos(w0);
    double alpha = std::sin(w0) / (2.0 * std::max(q, 0.05));
    double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
        case FilterType::LowPass:
            b0 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            b2 = b0;
            break;
        case FilterType::HighPass:
            b0 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            b2 = b0;
            break;
        case FilterType::BandPass:
            // Constant 0 dB peak gain, so a narrow band does not get louder.
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares Process that division on each sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosW / a0;
    a2_ = (1.0 - alpha) / a0;
}

double BiquadFilter::Process(double input) {
    double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value is shifted first, or x1_ would be lost.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

}  // namespace ulvo::synth
