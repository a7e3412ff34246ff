// Sound-effect recipes: a few layered voices plus master settings, parsed from text and rendered to a mono
// clip.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio_clip.h"
#include "master_effects.h"
#include "synth_voice.h"

namespace ulvo::synth {

// A parsed effect recipe.
struct SfxRecipe {
    double peakDb = -4.0;        // loudest sample of the finished clip, dBFS
    double durationSeconds = 0;  // 0 = as long as the voices and effects ring
    EffectsSpec effects;
    std::vector<VoiceSpec> voices;
};

// The recipe, or the first error as "line N: message".
struct SfxParseResult {
    std::optional<SfxRecipe> recipe;
    std::string error;
};

// Parses recipe text; never throws.
SfxParseResult ParseSfxRecipe(std::string_view text);

// Renders the recipe to a finished mono clip at the recipe's peak level.
AudioClip RenderSfx(const SfxRecipe& recipe);

}  // namespace ulvo::synth
