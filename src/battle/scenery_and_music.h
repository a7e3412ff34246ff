// The battle's surroundings: the stage scenery behind the fight, its music and its sound effects.
#pragma once

#include <cstdint>

#include "ui/audio/sound_ids.h"

namespace ulvo {

class SceneryAndMusic {
public:
    // The stage manager shows the scenery of level: at once when onInit, else with its transition.
    static void ChangeScenery(int32_t level, bool onInit);
    // Plays track, unless the shop page is open: the shop keeps its own music.
    static void PlayMusicUnlessShopping(BGM track);
    // Plays a sound effect over whatever music runs.
    static void PlaySound(SFX sound);
};

}  // namespace ulvo
