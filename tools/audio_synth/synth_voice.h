// One synthesiser voice: oscillator, pitch movement, envelope, filters and colouring, rendered to samples.
#pragma once

#include <cstdint>
#include <vector>

#include "biquad_filter.h"

namespace ulvo::synth {

inline constexpr double SAMPLE_RATE = 44100.0;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain as a level 0..1.
struct Envelope {
    double attack = 0.002;
    double decay = 0.1;
    double sustain = 0.0;
    double release = 0.02;
};

// A filter in the voice's chain; the cutoff glides to endCutoffHz over sweepSeconds when both are set.
struct FilterSpec {
    FilterType type = FilterType::LowPass;
    double cutoffHz = 1000;
    double q = 0.707;
    double endCutoffHz = 0;
    double sweepSeconds = 0;
};

// Everything that defines one voice; times are seconds from the voice's own start.
struct VoiceSpec {
    Wave wave = Wave::Sine;
    double frequencyHz = 440;
    double duty = 0.5;       // square waves: fraction of the period spent high
    double sweepTarget = 0;  // Hz, or a ratio of the start pitch when sweepIsRatio; 0 = no sweep
    bool sweepIsRatio = false;
    bool sweepLinear = false;  // linear glide instead of an even glide in pitch
    double sweepSeconds = 0;
    std::vector<double> arpeggio;  // semitone offsets stepped through, the last one held
    double arpeggioStep = 0;       // seconds per arpeggio note
    double vibratoHz = 0;
    double vibratoSemitones = 0;
    double tremoloHz = 0;
    double tremoloDepth = 0;  // 0..1
    double transposeSemitones = 0;
    double detuneCents = 0;
    int unison = 1;          // detuned copies of the oscillator
    double unisonCents = 0;  // spread of the copies, total
    double startSeconds = 0;
    double gateSeconds = -1;  // time the note is held; < 0 means attack + decay (or the note's length)
    bool oneShot = false;     // ignores the note's length: always attack + decay, like a drum
    Envelope envelope;
    double gain = 1.0;  // linear
    std::vector<FilterSpec> filters;
    double drive = 0;   // tanh saturation amount; 0 = clean
    int crushBits = 0;  // 0 = no bit reduction
    int crushHold = 1;  // sample-and-hold factor of the crusher
    int repeatCount = 1;
    double repeatEvery = 0;      // seconds between repeats
    double repeatSemitones = 0;  // pitch step per repeat
    double repeatGain = 1.0;     // linear gain step per repeat
    uint32_t seed = 1;
};

// How a voice is triggered: when, at what pitch, held how long, how loud.
struct NoteTrigger {
    double startSeconds = 0;
    double pitchHz = 0;       // 0 = the voice's own frequency
    double gateSeconds = -1;  // < 0 = the voice's own gate; a voice with a fixed gate or oneshot ignores it
    double velocity = 1.0;
    uint32_t seed = 0;  // mixed into the voice's noise seed
};

// Seconds from the trigger until the voice (with all repeats) falls silent.
double VoiceEndSeconds(const VoiceSpec& voice, const NoteTrigger& trigger);

// Adds the voice into `out` (mono, SAMPLE_RATE), scaled by `gain`, growing `out` as needed.
void RenderVoice(const VoiceSpec& voice, const NoteTrigger& trigger, double gain, std::vector<float>& out);

// Adds the voice into an interleaved stereo buffer with separate left and right gains.
void RenderVoiceStereo(const VoiceSpec& voice, const NoteTrigger& trigger, double leftGain, double rightGain,
                       std::vector<float>& interleaved);

}  // namespace ulvo::synth
