// Score rendering: notes to voices, panning, master effects, loop folding and level.
#include "score_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ulvo::synth {
namespace {

constexpr double END_FADE_SECONDS = 0.01;
constexpr double SILENCE_DB = -60.0;

// Renders one track's notes into the stereo buffer; returns the second at which the last one falls silent.
double RenderTrack(const MusicScore& score, const ScoreTrack& track, std::vector<float>& stereo) {
    const Instrument& instrument = score.instruments[track.instrument];
    // Equal-power panning.
    double angle = (instrument.pan + 1.0) * std::numbers::pi / 4.0;
    double left = std::cos(angle) * std::numbers::sqrt2 * instrument.level;
    double right = std::sin(angle) * std::numbers::sqrt2 * instrument.level;
    double beat = score.BeatSeconds();
    double end = 0;
    uint32_t noteIndex = 0;
    for (const ScoreNote& note : track.notes) {
        std::vector<double> pitches = note.pitchesHz;
        if (pitches.empty()) pitches.push_back(0.0);
        // A chord's notes share the level of one note.
        double chordGain = 1.0 / std::sqrt(static_cast<double>(pitches.size()));
        for (double pitch : pitches) {
            NoteTrigger trigger;
            trigger.startSeconds = note.beat * beat;
            trigger.pitchHz = pitch;
            trigger.gateSeconds = note.lengthBeats * beat * instrument.legato;
            trigger.velocity = note.velocity * chordGain;
            trigger.seed = ++noteIndex;
            for (const VoiceSpec& voice : instrument.voices) {
                RenderVoiceStereo(voice, trigger, left, right, stereo);
                end = std::max(end, VoiceEndSeconds(voice, trigger));
            }
        }
    }
    return end;
}

}  // namespace

AudioClip RenderScore(const MusicScore& score) {
    AudioClip clip;
    clip.channels = 2;
    double end = 0;
    for (const ScoreTrack& track : score.tracks) end = std::max(end, RenderTrack(score, track, clip.samples));
    double written = score.tracks.front().lengthBeats * score.BeatSeconds();
    double tail = EffectsTailSeconds(score.effects);
    size_t frames = static_cast<size_t>(std::ceil((std::max(end, written) + tail) * SAMPLE_RATE)) + 1;
    clip.samples.resize(std::max(clip.samples.size(), 2 * frames), 0.0f);
    ApplyEffects(score.effects, clip.samples, 2);
    if (score.loop) {
        // Everything that rings past the loop point belongs to the start of the next pass.
        FoldIntoLoop(clip, static_cast<size_t>(std::llround(written * SAMPLE_RATE)));
        HalveRate(clip, true);
    } else {
        TrimTrailingSilence(clip, SILENCE_DB, static_cast<size_t>(written * SAMPLE_RATE));
        FadeOutEnd(clip, END_FADE_SECONDS);
    }
    NormalisePeak(clip, score.peakDb);
    return clip;
}

}  // namespace ulvo::synth
