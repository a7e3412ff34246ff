// The registry's content: lookups in the definitions ResourceManager holds (generators, ownership
// multipliers, summoned heroes, artifacts), the naming of hero templates, and the start-up steps
// that arrange what was loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/artifact.h"
#include "model/hero_rarity.h"
#include "model/varn_hero.h"
#include "numbers/generator.h"
#include "numbers/ownership_multiplier.h"
#include "platform/core/object_template.h"
#include "platform/task/task.h"

namespace ulvo {

class ResourceManager;

class ContentRegistry {
public:
    // Lookups: the first match in list order, or nothing.
    static const Generator* GetGenerator(const ResourceManager& registry, std::string_view name);
    static const OwnershipMultiplier* GetOwnershipMultiplier(const ResourceManager& registry, std::string_view name);
    // The definition at position in file order, or nothing outside the list.
    static const VARNHero* GetRawVARNHero(const ResourceManager& registry, int position);
    static const VARNHero* GetRawVARNHero(const ResourceManager& registry, int32_t id, HeroRarity rarity);
    static const VARNHero* GetRawVARNHero(const ResourceManager& registry, std::string_view slug);
    // How many heroes are defined, in all or of one rarity.
    static int GetVARNHeroCount(const ResourceManager& registry);
    static int GetVARNHeroCount(const ResourceManager& registry, HeroRarity rarity);
    static const Artifact* GetArtifact(const ResourceManager& registry, std::string_view name);
    static const Artifact* GetArtifact(const ResourceManager& registry, int32_t id, ArtifactClass rank);
    static const Artifact* GetArtifact(const ResourceManager& registry, int32_t slugId);
    // A uniformly drawn artifact of all, or of those not yet acquired; nothing when there is none.
    static const Artifact* GetRandomArtifact(const ResourceManager& registry);
    static const Artifact* GetRandomLockedArtifact(const ResourceManager& registry);
    // The artifact is acquired: it is drawn no more.
    static void RemoveLockedArtifact(ResourceManager& registry, int32_t id, ArtifactClass rank);
    // How many artifacts are defined, in all or of one class.
    static int GetArtifactCount(const ResourceManager& registry);
    static int GetArtifactCount(const ResourceManager& registry, ArtifactClass rank);

    // Hero template naming: a decimal id with letters H, N, L, R around it. Nothing when the
    // name does not reduce to a decimal id.
    static std::optional<int32_t> HeroIdFromTemplateName(std::string_view name);
    // The rarity a hero template's name spells: N, R or L (the first found in that order).
    static std::optional<HeroRarity> HeroRarityFromTemplateName(std::string_view name);

    // Start-up: the heroes' battle templates into the three lists of their rarity.
    static void SortVARNHeroes(ResourceManager& registry, const std::vector<TemplateRef>& templates);
    // Start-up: each generator takes its ownership multipliers, one generator per fixed step.
    static Task SortOwnership(ResourceManager& registry);
};

}  // namespace ulvo
