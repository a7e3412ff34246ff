// The recipe lines that describe a voice ("wave square", "adsr 0.01 0.1 0.5 0.2", ...), shared by effects and
// scores.
#pragma once

#include "recipe_text.h"
#include "synth_voice.h"

namespace ulvo::synth {

// Applies one voice property line to `voice`; false when the keyword is not a voice property.
// Throws ParseError when the keyword is known but its values are malformed.
bool ApplyVoiceProperty(VoiceSpec& voice, const TextLine& line);

}  // namespace ulvo::synth
