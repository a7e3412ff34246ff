// ActiveArtifact: one artifact the player owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/artifact_class.h"
#include "model/artifact_effect.h"

namespace ulvo {

struct ActiveArtifact {
    int32_t id = 0;
    std::string artifactName;
    ArtifactClass artifactRank = ArtifactClass::CLASS_C;
    std::vector<float> effectsAmount;             // per level, percent points
    std::vector<ArtifactEffect> artifactEffects;  // parallel to effectsAmount
    int32_t level = 0;
    int32_t slug = 0;  // the artifact's identifier on the server

    // The amount at the position of the first entry equal to effect; 0 when there is none
    // (or when the two lists are shorter than each other there).
    float GetEffectAmount(ArtifactEffect effect) const;
};

}  // namespace ulvo
