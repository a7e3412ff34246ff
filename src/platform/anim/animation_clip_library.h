// Animation clips read from definition files of the resource store, each read once.
#pragma once

#include <string_view>

#include "platform/anim/animation_clip.h"

namespace ulvo {

class AnimationClipLibrary {
public:
    // The clip in the definition file at path (no extension, e.g. "Animations/Hero/Attack") of the
    // installed resource store, named after the file unless it names itself. nullptr, with one log
    // line, when there is no store, no such file, or the file is not a valid clip; a failed path is
    // not retried.
    static AnimationClipRef Load(std::string_view path);
    // Forgets every cached clip (tests, or after the store changed).
    static void Clear();
};

}  // namespace ulvo
