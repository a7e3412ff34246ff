// Sample-by-sample rendering of a voice: pitch, oscillator, filters, colouring, envelope.
#include "synth_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ulvo::synth {
namespace {

// Renders a voice one repeat at a time and mixes the repeats into the caller's buffer.
// ForEachRepeat works out pitch, gate, seed and gain, has RenderOnce fill a scratch buffer, and
// hands that to a mono or stereo sink that adds it in. Within RenderOnce each sample passes from
// oscillator copies through the filters and colouring to the envelope and tremolo. VoiceEndSeconds
// uses the same GateOf and SoundingSeconds, so its answer agrees with the rendered length.
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr int FILTER_UPDATE_INTERVAL = 16;  // samples between coefficient updates of a sweeping filter

// Small deterministic generator so that every build renders the same noise.
class NoiseSource {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Band-limited step correction for the saw and square edges (polynomial BLEP).
double PolyBlep(double phase, double step) {
    // Phase and step are in cycles, step being the advance per sample. The correction runs from 0
    // up to 1 just before the wrap, then from -1 back to 0 after it, so the saw passes through the
    // middle of its jump. With step 0.1 and phase 0.05, t is 0.5 and the result -0.25.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillate(Wave wave, double phase, double step, double duty, NoiseSource& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(TWO_PI * phase);
        case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, step);
        case Wave::Square: {
            // Centred on zero whatever the duty, so narrow pulses carry no offset.
            double value = (phase < duty ? 1.0 : -1.0) - (2.0 * duty - 1.0);
            value += PolyBlep(phase, step);
            // Shifts the falling edge to phase 0, where PolyBlep expects a jump: with duty 0.25,
            // phase 0.25 becomes 0. It is subtracted because this edge goes down.
            value -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), step);
            return value;
        }
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Noise: return noise.Next();
    }
    return 0.0;
}

// Picks the hold time by priority: a one-shot's attack plus decay, the voice's fixed gate, the
// note's gate, then attack plus decay again.
double GateOf(const VoiceSpec& voice, const NoteTrigger& trigger) {
    if (voice.oneShot) return voice.envelope.attack + voice.envelope.decay;
    if (voice.gateSeconds >= 0) return voice.gateSeconds;
    if (trigger.gateSeconds >= 0) return trigger.gateSeconds;
    return voice.envelope.attack + voice.envelope.decay;
}

// Level while the gate is held; decays follow a squared curve, which sounds closer to a natural fade.
double HeldLevel(const Envelope& env, double t) {
    if (t < env.attack) return t / env.attack;
    double x = t - env.attack;
    if (x < env.decay) {
        double rest = 1.0 - x / env.decay;
        return env.sustain + (1.0 - env.sustain) * rest * rest;
    }
    return env.sustain;
}

// The release starts from the level reached at the gate, so a note let go during its attack does
// not jump. With attack 0.1 and gate 0.05 it starts at 0.5 and is at 0.125 halfway through the
// release.
double EnvelopeLevel(const Envelope& env, double gate, double t) {
    if (t < gate) return HeldLevel(env, t);
    double x = (t - gate) / env.release;
    if (x >= 1.0) return 0.0;
    double rest = 1.0 - x;
    return HeldLevel(env, gate) * rest * rest;
}

// Seconds one repeat sounds: until the release ends, or earlier when the level has decayed to nothing.
double SoundingSeconds(const VoiceSpec& voice, double gate) {
    const Envelope& env = voice.envelope;
    // With no sustain a long gate holds only silence: attack 0.002, decay 0.1 and a gate of 2 s
    // need 0.102 s of samples.
    if (env.sustain <= 0.0 && gate > env.attack + env.decay) return env.attack + env.decay;
    return gate + env.release;
}

double PitchRatio(const VoiceSpec& voice, double startHz, double t) {
    double ratio = 1.0;
    if (voice.sweepTarget > 0 && voice.sweepSeconds > 0) {
        // Targets in Hz become a ratio to this repeat's start pitch. From 440 to 880 Hz the target
        // is 2; halfway the even glide gives 1.41 (622 Hz) and the linear one 1.5 (660 Hz).
        double target = voice.sweepIsRatio ? voice.sweepTarget : voice.sweepTarget / startHz;
        double x = std::min(t / voice.sweepSeconds, 1.0);
        ratio = voice.sweepLinear ? 1.0 + (target - 1.0) * x : std::pow(target, x);
    }
    double semitones = 0.0;
    if (!voice.arpeggio.empty() && voice.arpeggioStep > 0) {
        size_t index = std::min(static_cast<size_t>(t / voice.arpeggioStep), voice.arpeggio.size() - 1);
        semitones += voice.arpeggio[index];
    }
    if (voice.vibratoHz > 0) semitones += voice.vibratoSemitones * std::sin(TWO_PI * voice.vibratoHz * t);
    return semitones == 0.0 ? ratio : ratio * std::pow(2.0, semitones / 12.0);
}

double FilterCutoff(const FilterSpec& filter, double t) {
    if (filter.endCutoffHz <= 0 || filter.sweepSeconds <= 0) return filter.cutoffHz;
    double x = std::min(t / filter.sweepSeconds, 1.0);
    // Glides evenly in octaves: from 4000 to 1000 Hz, the halfway cutoff is 2000.
    return filter.cutoffHz * std::pow(filter.endCutoffHz / filter.cutoffHz, x);
}

double Colour(const VoiceSpec& voice, double value) {
    // Dividing by the curve's value at 1 keeps an input of 1 at 1 whatever the drive.
    if (voice.drive > 0) value = std::tanh(value * (1.0 + voice.drive)) / std::tanh(1.0 + voice.drive);
    if (voice.crushBits > 0) {
        // Four bits give 8 levels per unit, so 0.3 becomes round(2.4) / 8 = 0.25.
        double levels = std::pow(2.0, voice.crushBits - 1);
        value = std::round(value * levels) / levels;
    }
    return value;
}

// Renders one repeat of the voice into `out` from sample 0.
void RenderOnce(const VoiceSpec& voice, double startHz, double gate, uint32_t seed, std::vector<float>& out) {
    size_t length = static_cast<size_t>(std::ceil(SoundingSeconds(voice, gate) * SAMPLE_RATE)) + 1;
    out.assign(length, 0.0f);
    NoiseSource noise(seed);
    int copies = std::max(voice.unison, 1);
    std::vector<double> phases(copies), offsets(copies, 1.0);
    for (int c = 0; c < copies; ++c) {
        // Random start phases keep unison copies from beginning in step; a single copy starts at
        // 0.
        phases[c] = copies > 1 ? (noise.Next() + 1.0) * 0.5 : 0.0;
        if (copies > 1) {
            // Spreads the copies evenly about the pitch: three copies over 20 cents sit at -10, 0
            // and +10.
            double cents = voice.unisonCents * (static_cast<double>(c) / (copies - 1) - 0.5);
            offsets[c] = std::pow(2.0, cents / 1200.0);
        }
    }
    std::vector<BiquadFilter> filters(voice.filters.size());
    bool sweeping = std::any_of(voice.filters.begin(), voice.filters.end(),
                                [](const FilterSpec& f) { return f.endCutoffHz > 0 && f.sweepSeconds > 0; });
    double held = 1.0;
    int holdCounter = 0;
    double copyGain = 1.0 / std::sqrt(static_cast<double>(copies));
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        if (i == 0 || (sweeping && i % FILTER_UPDATE_INTERVAL == 0)) {
            for (size_t f = 0; f < filters.size(); ++f) {
                const FilterSpec& filter = voice.filters[f];
                filters[f].Configure(filter.type, FilterCutoff(filter, t), filter.q, SAMPLE_RATE);
            }
        }
        double hz = startHz * PitchRatio(voice, startHz, t);
        double value = 0.0;
        for (int c = 0; c < copies; ++c) {
            // Staying under half a cycle per sample keeps the two PolyBlep windows apart and lets
            // one subtraction wrap the phase.
            double step = std::min(hz * offsets[c] / SAMPLE_RATE, 0.49);
            value += Oscillate(voice.wave, phases[c], step, voice.duty, noise);
            phases[c] += step;
            if (phases[c] >= 1.0) phases[c] -= 1.0;
        }
        value *= copyGain;
        // Filters run on every sample, even while the crusher holds a value, so their state
        // advances at the full rate.
        for (BiquadFilter& filter : filters) value = filter.Process(value);
        // The crusher's hold lowers the effective sample rate for a grittier tone.
        if (holdCounter++ % std::max(voice.crushHold, 1) == 0) held = Colour(voice, value);
        // Applied after the hold, so the fade stays smooth over the crusher's steps.
        double level = EnvelopeLevel(voice.envelope, gate, t);
        if (voice.tremoloHz > 0) {
            level *= 1.0 - voice.tremoloDepth * 0.5 * (1.0 - std::cos(TWO_PI * voice.tremoloHz * t));
        }
        out[i] = static_cast<float>(held * level);
    }
}

// Calls sink(startSample, samples, gain) for each repeat of the voice.
template <typename Sink>
void ForEachRepeat(const VoiceSpec& voice, const NoteTrigger& trigger, Sink sink) {
    // Reused between calls to save allocations; the next repeat overwrites it, so a sink must use
    // the samples at once.
    thread_local std::vector<float> scratch;
    double baseHz = trigger.pitchHz > 0 ? trigger.pitchHz : voice.frequencyHz;
    baseHz *= std::pow(2.0, (voice.transposeSemitones + voice.detuneCents / 100.0) / 12.0);
    double gate = GateOf(voice, trigger);
    double gain = voice.gain * trigger.velocity;
    for (int r = 0; r < std::max(voice.repeatCount, 1); ++r) {
        double hz = baseHz * std::pow(2.0, r * voice.repeatSemitones / 12.0);
        // Unsigned arithmetic wraps, and adding r gives each repeat its own noise while the same
        // voice and trigger always render alike.
        RenderOnce(voice, hz, gate, voice.seed * 2654435761u + trigger.seed * 40503u + r, scratch);
        double start = trigger.startSeconds + voice.startSeconds + r * voice.repeatEvery;
        // A negative start is moved to 0 because the sample index is unsigned.
        sink(static_cast<size_t>(std::llround(std::max(start, 0.0) * SAMPLE_RATE)), scratch, gain);
        gain *= voice.repeatGain;
    }
}

}  // namespace

double VoiceEndSeconds(const VoiceSpec& voice, const NoteTrigger& trigger) {
    int repeats = std::max(voice.repeatCount, 1);
    // Three default repeats 0.1 s apart, triggered at 0, end at 0.2 + 0.122 = 0.322 s.
    return trigger.startSeconds + voice.startSeconds + (repeats - 1) * voice.repeatEvery +
           SoundingSeconds(voice, GateOf(voice, trigger));
}

void RenderVoice(const VoiceSpec& voice, const NoteTrigger& trigger, double gain, std::vector<float>& out) {
    ForEachRepeat(voice, trigger, [&](size_t start, const std::vector<float>& samples, double repeatGain) {
        if (out.size() < start + samples.size()) out.resize(start + samples.size(), 0.0f);
        float g = static_cast<float>(gain * repeatGain);
        for (size_t i = 0; i < samples.size(); ++i) out[start + i] += samples[i] * g;
    });
}

void RenderVoiceStereo(const VoiceSpec& voice, const NoteTrigger& trigger, double leftGain, double rightGain,
                       std::vector<float>& interleaved) {
    ForEachRepeat(voice, trigger, [&](size_t start, const std::vector<float>& samples, double repeatGain) {
        size_t need = 2 * (start + samples.size());
        if (interleaved.size() < need) interleaved.resize(need, 0.0f);
        float left = static_cast<float>(leftGain * repeatGain);
        float right = static_cast<float>(rightGain * repeatGain);
        // Taken after the resize, which may move the storage.
        float* frame = interleaved.data() + 2 * start;
        for (size_t i = 0; i < samples.size(); ++i) {
            frame[2 * i] += samples[i] * left;
            frame[2 * i + 1] += samples[i] * right;
        }
    });
}

}  // namespace ulvo::synth
