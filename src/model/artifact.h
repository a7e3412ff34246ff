// Artifact: the content definition of one artifact.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/artifact_class.h"
#include "model/artifact_effect.h"

namespace ulvo {

// Identified by (id, rank); its generator carries artifactName and prices its levels.
struct Artifact {
    int32_t id = 0;
    std::string artifactName;
    ArtifactClass rank = ArtifactClass::CLASS_C;
    std::string sprite;                   // asset path without extension
    std::vector<float> baseEffects;       // amount of each effect per level, in percent points
    std::vector<ArtifactEffect> effects;  // parallel to baseEffects
    int32_t slugId = 0;                   // the artifact's identifier on the server
};

}  // namespace ulvo
