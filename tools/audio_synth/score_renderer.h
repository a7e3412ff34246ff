// Renders a parsed music score to a finished stereo clip, seamless when the score loops.
#pragma once

#include "audio_clip.h"
#include "music_score.h"

namespace ulvo::synth {

// Renders every track, applies the master effects and sets the peak level. A looping score comes out exactly
// `bars` long with its ringing tail wrapped onto the start; a one-shot score (a fanfare) ends when it falls
// silent.
AudioClip RenderScore(const MusicScore& score);

}  // namespace ulvo::synth
