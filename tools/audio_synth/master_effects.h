// Effects applied to a whole mix: a room reverb and an echo. Both are linear, so a loop's tail can be folded.
#pragma once

#include <vector>

#include "recipe_text.h"

namespace ulvo::synth {

// Reverb and echo settings; a mix of 0 switches an effect off.
struct EffectsSpec {
    double reverbMix = 0;     // wet level added to the dry signal
    double reverbSize = 0.5;  // 0..1, longer tail when larger
    double reverbDamp = 0.5;  // 0..1, darker tail when larger
    double echoMix = 0;
    double echoSeconds = 0.25;
    double echoFeedback = 0.3;
};

// Applies "reverb <mix> [size] [damp]" or "echo <seconds> <feedback> <mix>"; false for other keywords.
bool ApplyEffectProperty(EffectsSpec& effects, const TextLine& line);

// Seconds the effects ring on after the input stops.
double EffectsTailSeconds(const EffectsSpec& effects);

// Processes an interleaved buffer of `channels` channels in place (mono or stereo).
void ApplyEffects(const EffectsSpec& effects, std::vector<float>& interleaved, int channels);

}  // namespace ulvo::synth
