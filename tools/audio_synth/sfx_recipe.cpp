// Parsing and rendering of sound-effect recipes.
#include "sfx_recipe.h"

#include <algorithm>
#include <cmath>

#include "voice_syntax.h"

namespace ulvo::synth {
namespace {

// Builds a recipe from text and renders it to mono. Parse treats the last voice in the list as the
// current one: a 'voice' line appends a voice, and later voice properties change it. RenderSfx
// mixes the voices into one buffer, then applies the effects, settles the length, fades the end
// and sets the peak, in that order.
constexpr double END_FADE_SECONDS = 0.004;
constexpr double SILENCE_DB = -60.0;

bool ApplyMasterProperty(SfxRecipe& recipe, const TextLine& line) {
    const std::string& key = line.tokens[0];
    if (key == "peak") {
        ExpectArgs(line, 1, 1);
        recipe.peakDb = ParseNumberIn(line.tokens[1], line.number, "peak (dBFS)", -40.0, -1.0);
        return true;
    }
    if (key == "duration") {
        ExpectArgs(line, 1, 1);
        // The lower limit keeps 0 out of reach of the text, so 0 still means that no duration was
        // given.
        recipe.durationSeconds = ParseNumberIn(line.tokens[1], line.number, "duration", 0.01, 30.0);
        return true;
    }
    return ApplyEffectProperty(recipe.effects, line);
}

SfxRecipe Parse(std::string_view text) {
    SfxRecipe recipe;
    std::vector<TextLine> lines = SplitLines(text);
    for (const TextLine& line : lines) {
        // Master keywords are tried first, so they may stand between a voice's properties without
        // ending that voice.
        if (ApplyMasterProperty(recipe, line)) continue;
        if (line.tokens[0] == "voice") {
            ExpectArgs(line, 0, 1);
            VoiceSpec voice;
            voice.seed = static_cast<uint32_t>(recipe.voices.size() + 1);
            recipe.voices.push_back(voice);
            continue;
        }
        if (recipe.voices.empty()) {
            // A throwaway voice tells a misplaced voice property from an unknown word, for a more
            // specific error.
            VoiceSpec probe;
            if (ApplyVoiceProperty(probe, line)) {
                throw ParseError(line.number, "'" + line.tokens[0] + "' belongs to a voice; start one with 'voice'");
            }
            throw ParseError(line.number, "unknown keyword '" + line.tokens[0] + "'");
        }
        if (!ApplyVoiceProperty(recipe.voices.back(), line)) {
            throw ParseError(line.number, "unknown keyword '" + line.tokens[0] + "'");
        }
    }
    if (recipe.voices.empty()) {
        throw ParseError(lines.empty() ? 1 : lines.back().number, "the recipe has no voice");
    }
    return recipe;
}

}  // namespace

SfxParseResult ParseSfxRecipe(std::string_view text) {
    try {
        return {Parse(text), ""};
    } catch (const ParseError& error) {
        return {std::nullopt, error.what()};
    }
}

AudioClip RenderSfx(const SfxRecipe& recipe) {
    AudioClip clip;
    clip.channels = 1;
    double end = 0;
    for (const VoiceSpec& voice : recipe.voices) {
        RenderVoice(voice, NoteTrigger{}, 1.0, clip.samples);
        end = std::max(end, VoiceEndSeconds(voice, NoteTrigger{}));
    }
    // The buffer is extended by the effects' tail before ApplyEffects runs, so there is room for
    // the ringing.
    size_t ringing = static_cast<size_t>((end + EffectsTailSeconds(recipe.effects)) * SAMPLE_RATE) + 1;
    clip.samples.resize(std::max(clip.samples.size(), ringing), 0.0f);
    ApplyEffects(recipe.effects, clip.samples, 1);
    if (recipe.durationSeconds > 0) {
        clip.samples.resize(static_cast<size_t>(recipe.durationSeconds * SAMPLE_RATE), 0.0f);
    } else {
        TrimTrailingSilence(clip, SILENCE_DB, static_cast<size_t>(0.02 * SAMPLE_RATE));
    }
    // Follows the length step so that a duration cutting through a sound still ends in a fade. The
    // peak is set last because effects and fade both change it.
    FadeOutEnd(clip, END_FADE_SECONDS);
    NormalisePeak(clip, recipe.peakDb);
    return clip;
}

}  // namespace ulvo::synth
