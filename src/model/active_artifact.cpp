// ActiveArtifact: the effect lookup of an owned artifact.
#include "model/active_artifact.h"

namespace ulvo {

float ActiveArtifact::GetEffectAmount(ArtifactEffect effect) const {
    for (size_t i = 0; i < artifactEffects.size(); ++i) {
        if (artifactEffects[i] != effect) continue;
        // Content with a shorter amount list gives nothing rather than reading past its end.
        return i < effectsAmount.size() ? effectsAmount[i] : 0.0f;
    }
    return 0.0f;
}

}  // namespace ulvo
