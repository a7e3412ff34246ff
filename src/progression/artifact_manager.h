// The owned artifacts and the six bonus factors they give the balance formulas.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/active_artifact.h"
#include "model/artifact.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"

namespace ulvo {

class ArtifactManager : public Component, public SceneSingleton<ArtifactManager> {
    ULVO_COMPONENT(ArtifactManager)
public:
    std::vector<ActiveArtifact> activeArtifacts;  // in order of acquisition
    // The stored factors (UpdateMultiplier): multipliers start at 1, critChance (percent points) at 0.
    float goldMultiplier = 1;
    float tapDmgMultiplier = 1;
    float heroDmgMultiplier = 1;
    float critDmgMultiplier = 1;
    float critChance = 0;
    float allDmgMultiplier = 1;

    static void DescribeFields(FieldList<ArtifactManager>&) {}

    // Acquires (id, rank) at level; when it is owned already, a random locked artifact at level 1
    // instead (nothing when none is left). The acquired one, or null.
    const ActiveArtifact* AddArtifact(int32_t id, ArtifactClass rank, int32_t level);
    // Acquires this definition at level, removes it from the registry's locked list and asks the
    // UI manager for its card. Nothing for a null definition ("Artifact is null!") or an owned name.
    const ActiveArtifact* AddArtifact(const Artifact* artifact, int32_t level);

    bool IsArtifactAlreadyAdded(int32_t id, ArtifactClass rank) const;
    bool IsArtifactAlreadyAdded(std::string_view name) const;
    ActiveArtifact* GetActiveArtifact(std::string_view name);
    ActiveArtifact* GetActiveArtifact(int32_t id, ArtifactClass rank);
    int GetActiveArtifactCount() const;
    int GetActiveArtifactCount(ArtifactClass rank) const;
    // True when every artifact definition of the registry is owned.
    bool OwnsEveryArtifact() const;

    // 1 plus each owned artifact's amount (level x base) over 100; CRITICAL_CHANCE adds the
    // amounts undivided. Computed afresh.
    float GetArtifactMultiplier(ArtifactEffect effect) const;
    // Recomputes the six stored factors, then the live main hero's values that read them.
    void UpdateMultiplier();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ulvo
