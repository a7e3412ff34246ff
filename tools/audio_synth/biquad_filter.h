// Second-order low-, high- and band-pass filter whose cutoff may move while it runs.
#pragma once

namespace ulvo::synth {

enum class FilterType { LowPass, HighPass, BandPass };

// One biquad section (direct form I); not thread-safe, one instance per voice.
class BiquadFilter {
public:
    // Sets the response; cutoffHz is clamped to the audible range, q > 0.
    void Configure(FilterType type, double cutoffHz, double q, double sampleRate);
    // Filters one sample.
    double Process(double input);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace ulvo::synth
