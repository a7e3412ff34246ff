/*
 * Answers lookups over the definition lists held by ResourceManager and arranges those lists at
 * start-up. It keeps no state: each call gets the registry as an argument and scans the list
 * concerned from the front. The pointers returned lead into the registry's own vectors, so they
 * hold just until that vector is changed. Locked artifacts form a second list beside the full one,
 * and it shrinks as artifacts are acquired. SortVARNHeroes files templates by the letters in their
 * names, and SortOwnership spreads its copying over fixed steps.
 */
#include "progression/content_registry.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/task/wait_cache.h"
#include "progression/resource_manager.h"

namespace ulvo {
namespace {

// Linear search behind the single-item lookups. With duplicates the earliest entry hides the later
// ones, so list order matters.
template <typename T, typename Match>
const T* FirstWhere(const std::vector<T>& list, Match match) {
    auto it = std::find_if(list.begin(), list.end(), match);
    return it == list.end() ? nullptr : &*it;
}

// The empty case is handled first, as there is no valid index to draw. The index relies on the
// upper bound of the range being exclusive: a list of 3 must give 0, 1 or 2.
template <typename T>
const T* RandomOf(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

const Generator* ContentRegistry::GetGenerator(const ResourceManager& registry, std::string_view name) {
    return FirstWhere(registry.generatorList, [&](const Generator& g) { return g.generatorName == name; });
}

const OwnershipMultiplier* ContentRegistry::GetOwnershipMultiplier(const ResourceManager& registry,
                                                                   std::string_view name) {
    return FirstWhere(registry.ownershipMultiplierList,
                      [&](const OwnershipMultiplier& o) { return o.generatorName == name; });
}

const VARNHero* ContentRegistry::GetRawVARNHero(const ResourceManager& registry, int position) {
    const std::vector<VARNHero>& heroes = registry.rawVarnHeroList;
    // The sign is tested before the cast below, which would turn a negative position into a huge
    // index.
    if (position < 0 || position >= static_cast<int>(heroes.size())) return nullptr;
    return &heroes[static_cast<size_t>(position)];
}

const VARNHero* ContentRegistry::GetRawVARNHero(const ResourceManager& registry, int32_t id, HeroRarity rarity) {
    return FirstWhere(registry.rawVarnHeroList, [&](const VARNHero& h) { return h.id == id && h.rarity == rarity; });
}

const VARNHero* ContentRegistry::GetRawVARNHero(const ResourceManager& registry, std::string_view slug) {
    return FirstWhere(registry.rawVarnHeroList, [&](const VARNHero& h) { return h.slug == slug; });
}

int ContentRegistry::GetVARNHeroCount(const ResourceManager& registry) {
    return static_cast<int>(registry.rawVarnHeroList.size());
}

int ContentRegistry::GetVARNHeroCount(const ResourceManager& registry, HeroRarity rarity) {
    return static_cast<int>(std::count_if(registry.rawVarnHeroList.begin(), registry.rawVarnHeroList.end(),
                                          [rarity](const VARNHero& hero) { return hero.rarity == rarity; }));
}

const Artifact* ContentRegistry::GetArtifact(const ResourceManager& registry, std::string_view name) {
    return FirstWhere(registry.artifactList, [&](const Artifact& a) { return a.artifactName == name; });
}

// The id counts only together with the rank; neither is compared alone. The overload below
// searches by slugId, a different number.
const Artifact* ContentRegistry::GetArtifact(const ResourceManager& registry, int32_t id, ArtifactClass rank) {
    return FirstWhere(registry.artifactList, [&](const Artifact& a) { return a.id == id && a.rank == rank; });
}

const Artifact* ContentRegistry::GetArtifact(const ResourceManager& registry, int32_t slugId) {
    return FirstWhere(registry.artifactList, [&](const Artifact& a) { return a.slugId == slugId; });
}

const Artifact* ContentRegistry::GetRandomArtifact(const ResourceManager& registry) {
    return RandomOf(registry.artifactList);
}

// The result points into the locked list, so it must not be used after RemoveLockedArtifact, which
// shifts or destroys the entry. Copy what is needed first.
const Artifact* ContentRegistry::GetRandomLockedArtifact(const ResourceManager& registry) {
    return RandomOf(registry.lockedArtifactList);
}

// Removes the first match and does nothing when there is none, so a repeated call for a single
// entry is harmless. The full artifact list is left as it is.
void ContentRegistry::RemoveLockedArtifact(ResourceManager& registry, int32_t id, ArtifactClass rank) {
    std::vector<Artifact>& locked = registry.lockedArtifactList;
    auto it =
        std::find_if(locked.begin(), locked.end(), [&](const Artifact& a) { return a.id == id && a.rank == rank; });
    if (it != locked.end()) locked.erase(it);
}

int ContentRegistry::GetArtifactCount(const ResourceManager& registry) {
    return static_cast<int>(registry.artifactList.size());
}

int ContentRegistry::GetArtifactCount(const ResourceManager& registry, ArtifactClass rank) {
    return static_cast<int>(std::count_if(registry.artifactList.begin(), registry.artifactList.end(),
                                          [rank](const Artifact& artifact) { return artifact.rank == rank; }));
}

// Strips the letters from both ends and reads the rest as a number. For "H12N" begin stops at 1
// and end at 3, leaving "12", which builds up as 1 and then 12. A letter between digits, as in
// "1N2", is not stripped and makes the name invalid.
std::optional<int32_t> ContentRegistry::HeroIdFromTemplateName(std::string_view name) {
    auto isLetter = [](char c) { return c == 'H' || c == 'N' || c == 'L' || c == 'R'; };
    size_t begin = 0, end = name.size();
    while (begin < end && isLetter(name[begin])) ++begin;
    while (end > begin && isLetter(name[end - 1])) --end;
    const std::string_view digits = name.substr(begin, end - begin);
    // A name of letters alone leaves nothing to read. Nine digits give at most 999999999, which
    // fits 32 bits, so the loop below cannot overflow.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int32_t id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    return id;
}

std::optional<HeroRarity> ContentRegistry::HeroRarityFromTemplateName(std::string_view name) {
    if (name.find('N') != std::string_view::npos) return HeroRarity::Normal;
    if (name.find('R') != std::string_view::npos) return HeroRarity::Rare;
    if (name.find('L') != std::string_view::npos) return HeroRarity::Legendary;
    return std::nullopt;
}

// Appends to the lists without clearing them, so a second run would enter each template twice.
// Within a rarity the order of templates is kept.
void ContentRegistry::SortVARNHeroes(ResourceManager& registry, const std::vector<TemplateRef>& templates) {
    for (const TemplateRef& t : templates) {
        if (!HeroIdFromTemplateName(t->name())) continue;  // refused by the content check
        std::optional<HeroRarity> rarity = HeroRarityFromTemplateName(t->name());
        if (!rarity) continue;
        if (*rarity == HeroRarity::Normal) registry.normalVarnHeroList.push_back(t);
        else if (*rarity == HeroRarity::Rare) registry.rareVarnHeroList.push_back(t);
        else registry.legendaryVarnHeroList.push_back(t);
    }
}

// The task holds a reference to the registry and an iterator into generatorList while it waits, so
// the registry must outlive it and the list must not grow or shrink until it is done.
Task ContentRegistry::SortOwnership(ResourceManager& registry) {
    for (Generator& generator : registry.generatorList) {
        const OwnershipMultiplier* own = GetOwnershipMultiplier(registry, generator.generatorName);
        // Leaves before the wait, so a generator without an entry costs no step: 5 generators with
        // 3 matches take 3 waits.
        if (!own) continue;
        generator.ownershipMultiplier = own->multiplierList;
        co_await WaitCache::FixedUpdate();
    }
}

}  // namespace ulvo
