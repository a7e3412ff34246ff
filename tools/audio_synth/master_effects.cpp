// A small comb-and-allpass room reverb and a feedback echo.
#include "master_effects.h"

#include <algorithm>
#include <cmath>

#include "synth_voice.h"

namespace ulvo::synth {
namespace {

// Delay lengths in samples at 44.1 kHz; mutually prime so the echoes do not pile up into a tone.
constexpr int COMB_DELAYS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
// These run one after another on the summed comb output, while the combs run side by side.
constexpr int ALLPASS_DELAYS[] = {556, 441, 341, 225};
// Added to each delay of the second channel, so its first comb is 1139 samples long instead of
// 1116 and the two sides ring differently.
constexpr int STEREO_SPREAD = 23;
constexpr float INPUT_GAIN = 0.015f;

// Maps size 0..1 to 0.7..0.98, so 0.5 gives 0.84. Staying below 1 makes the combs die away and
// keeps the logarithm in EffectsTailSeconds negative.
double CombFeedback(const EffectsSpec& e) { return 0.7 + 0.28 * std::clamp(e.reverbSize, 0.0, 1.0); }

// A delay line that feeds back into itself. The fed-back signal passes through the smoothing in
// `store_`, so high frequencies fade sooner than low ones as damp grows.
class Comb {
public:
    explicit Comb(int size) : buffer_(size, 0.0f) {}
    float Process(float input, float feedback, float damp) {
        float output = buffer_[index_];
        store_ = output * (1.0f - damp) + store_ * damp;
        // The slot is read before it is overwritten, which makes the delay exactly the buffer's
        // size.
        buffer_[index_] = input + store_ * feedback;
        if (++index_ == buffer_.size()) index_ = 0;
        return output;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
    float store_ = 0;
};

// A delay line with a fixed feedback of 0.5 that also subtracts the input from its output, which
// thickens the echoes coming from the combs.
class Allpass {
public:
    explicit Allpass(int size) : buffer_(size, 0.0f) {}
    float Process(float input) {
        float delayed = buffer_[index_];
        buffer_[index_] = input + delayed * 0.5f;
        if (++index_ == buffer_.size()) index_ = 0;
        return delayed - input;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
};

void Reverb(const EffectsSpec& e, std::vector<float>& data, int channels) {
    size_t frames = data.size() / channels;
    float feedback = static_cast<float>(CombFeedback(e));
    float damp = static_cast<float>(std::clamp(e.reverbDamp, 0.0, 1.0) * 0.4);
    float wet = static_cast<float>(e.reverbMix * 3.0);
    for (int ch = 0; ch < channels; ++ch) {
        // Built anew for each channel and call, so no ringing carries over from an earlier buffer.
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
        for (int d : COMB_DELAYS) combs.emplace_back(d + ch * STEREO_SPREAD);
        for (int d : ALLPASS_DELAYS) allpasses.emplace_back(d + ch * STEREO_SPREAD);
        for (size_t i = 0; i < frames; ++i) {
            // Both channels feed the room, as in a real space.
            float input = 0;
            for (int c = 0; c < channels; ++c) input += data[i * channels + c];
            input *= INPUT_GAIN / static_cast<float>(channels);
            float out = 0;
            for (Comb& comb : combs) out += comb.Process(input, feedback, damp);
            for (Allpass& allpass : allpasses) out = allpass.Process(out);
            data[i * channels + ch] += out * wet;
        }
    }
}

void Echo(const EffectsSpec& e, std::vector<float>& data, int channels) {
    // The delay is cut to whole frames before multiplying by the channels, so an echo lands on its
    // own channel: 0.25 s in stereo is 11025 frames or 22050 entries. At least one frame keeps
    // line[i - delay] pointing at a finished entry.
    size_t delay = static_cast<size_t>(std::max(1.0, e.echoSeconds * SAMPLE_RATE)) * channels;
    // As long as the input, so echoes past the end are cut; room for the tail must already be in
    // the buffer.
    std::vector<float> line(data.size(), 0.0f);
    // line[n] = x[n - delay] + feedback * line[n - delay]: the echoes without the dry signal.
    for (size_t i = delay; i < data.size(); ++i) {
        line[i] = data[i - delay] + static_cast<float>(e.echoFeedback) * line[i - delay];
    }
    for (size_t i = 0; i < data.size(); ++i) data[i] += static_cast<float>(e.echoMix) * line[i];
}

}  // namespace

bool ApplyEffectProperty(EffectsSpec& effects, const TextLine& line) {
    const std::string& key = line.tokens[0];
    if (key == "reverb") {
        ExpectArgs(line, 1, 3);
        effects.reverbMix = ParseNumberIn(line.tokens[1], line.number, "reverb mix", 0.0, 2.0);
        // Values left out keep what the settings already hold, so a later "reverb 0.3" changes the
        // mix alone.
        if (line.tokens.size() > 2) {
            effects.reverbSize = ParseNumberIn(line.tokens[2], line.number, "reverb size", 0.0, 1.0);
        }
        if (line.tokens.size() > 3) {
            effects.reverbDamp = ParseNumberIn(line.tokens[3], line.number, "reverb damp", 0.0, 1.0);
        }
        return true;
    }
    if (key == "echo") {
        ExpectArgs(line, 3, 3);
        effects.echoSeconds = ParseNumberIn(line.tokens[1], line.number, "echo delay", 0.01, 2.0);
        // The limit of 0.9 makes repeats fade and gives the tail a finite length.
        effects.echoFeedback = ParseNumberIn(line.tokens[2], line.number, "echo feedback", 0.0, 0.9);
        effects.echoMix = ParseNumberIn(line.tokens[3], line.number, "echo mix", 0.0, 1.0);
        return true;
    }
    return false;
}

double EffectsTailSeconds(const EffectsSpec& effects) {
    double tail = 0;
    if (effects.reverbMix > 0) {
        // Time for the longest comb to fall by 80 dB.
        double combSeconds = COMB_DELAYS[7] / SAMPLE_RATE;
        // A fall of 80 dB is a factor of 10^-4, which takes 4 / -log10(feedback) passes. At size
        // 0.5 that is about 52.8 passes of 0.0367 s, or 2.04 s with the extra 0.1.
        tail = std::max(tail, 4.0 * combSeconds / -std::log10(CombFeedback(effects)) + 0.1);
    }
    if (effects.echoMix > 0) {
        // Without feedback there is a single echo, and log10(0) is avoided. A feedback of 0.3
        // needs about 7.65 repeats, so a 0.25 s echo rings for about 2.16 s.
        double repeats = effects.echoFeedback > 0 ? 4.0 / -std::log10(effects.echoFeedback) : 1.0;
        tail = std::max(tail, effects.echoSeconds * (repeats + 1.0));
    }
    return tail;
}

void ApplyEffects(const EffectsSpec& effects, std::vector<float>& interleaved, int channels) {
    // The echo runs first, so its repeats get reverb as well.
    if (effects.echoMix > 0) Echo(effects, interleaved, channels);
    if (effects.reverbMix > 0) Reverb(effects, interleaved, channels);
}

}  // namespace ulvo::synth
