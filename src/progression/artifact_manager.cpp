/*
 * Keeps the list of owned artifacts and derives six factors from it. An addition copies the
 * definition into the list, recomputes the factors, refreshes the live hero and his page, then
 * takes the artifact off the locked list and adds its card. The factors are stored results, not
 * live sums: code that changes a level through GetActiveArtifact must call UpdateMultiplier for it
 * to count.
 */
#include "progression/artifact_manager.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/mastery_ulvo.h"
#include "battle/ulvo_page.h"
#include "numbers/game_formulas.h"
#include "progression/artifact_dump.h"
#include "progression/resource_manager.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ArtifactManager)

namespace {

// UpdateMultiplier pairs these with its field pointers by index, so both lists must keep the same
// order and length.
constexpr ArtifactEffect kEffects[] = {ArtifactEffect::GOLD,
                                       ArtifactEffect::TAP_DAMAGE,
                                       ArtifactEffect::HERO_DAMAGE,
                                       ArtifactEffect::CRITICAL_DAMAGE,
                                       ArtifactEffect::CRITICAL_CHANCE,
                                       ArtifactEffect::ALL_DAMAGE};

// The live main hero's tap damage and critical values read the factors, so they follow a change
// at once instead of waiting for the next mastery purchase.
void RefreshPlayerHero() {
    GameManager* game = GameManager::Instance();
    // Without a live hero there is nothing to refresh; the factors themselves are already stored
    // by then.
    if (!game || !game->playerHero) return;
    Hero& hero = *game->playerHero;
    hero.damage = GameFormulas::GetHeroCalculatedDamage(hero.slashMastery);
    hero.critDmgMultiplier = GameFormulas::GetHeroCritDamageMultiplier(hero.criticalMastery);
    hero.critChance = GameFormulas::GetHeroCritChance(hero.luckMastery);
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    UlvoPage* page = menu ? menu->ulvoPage.Get() : nullptr;
    // The hero's values are set by now, so a missing page costs only the text update.
    if (!page) return;
    page->ChangeDamageText(hero.damage);
    if (Mastery_Ulvo* mastery = page->GetMasteryPage()) {
        mastery->ChangeCriticalDesc();
        mastery->ChangeLuckDesc();
    }
}

}  // namespace

void ArtifactManager::Awake() {
    Store(this);
    ArtifactDump::Register();
}

void ArtifactManager::OnDestroy() { ArtifactDump::Unregister(); }

const ActiveArtifact* ArtifactManager::AddArtifact(int32_t id, ArtifactClass rank, int32_t level) {
    ResourceManager* registry = ResourceManager::Instance();
    if (!registry) return nullptr;
    // An artifact already owned is exchanged for a random locked one, which starts at level 1
    // whatever level was passed in.
    if (IsArtifactAlreadyAdded(id, rank)) return AddArtifact(registry->GetRandomLockedArtifact(), 1);
    return AddArtifact(registry->GetArtifact(id, rank), level);
}

const ActiveArtifact* ArtifactManager::AddArtifact(const Artifact* artifact, int32_t level) {
    if (!artifact) {
        LLogger::D("Artifact is null!");
        return nullptr;
    }
    // Duplicates are told by name here, but by id and class in the overload above; a repeat adds
    // nothing and returns null.
    if (IsArtifactAlreadyAdded(artifact->artifactName)) return nullptr;
    // The definition may live in the locked list, which the removal below changes.
    const Artifact definition = *artifact;
    ActiveArtifact owned;
    owned.id = definition.id;
    owned.artifactName = definition.artifactName;
    owned.artifactRank = definition.rank;
    owned.slug = definition.slugId;
    owned.level = level;
    // These stay the base amounts; the level is multiplied in only when GetArtifactMultiplier sums
    // them.
    owned.effectsAmount = definition.baseEffects;
    owned.artifactEffects = definition.effects;
    activeArtifacts.push_back(std::move(owned));
    UpdateMultiplier();
    if (ResourceManager* registry = ResourceManager::Instance())
        registry->RemoveLockedArtifact(definition.id, definition.rank);
    if (UIManager* ui = UIManager::Instance()) ui->AddArtifactCard(definition, level);
    // Looked up afresh because owned was moved into the list. The pointer refers to a vector
    // element, so a later addition may invalidate it.
    return GetActiveArtifact(definition.artifactName);
}

bool ArtifactManager::IsArtifactAlreadyAdded(int32_t id, ArtifactClass rank) const {
    return std::any_of(activeArtifacts.begin(), activeArtifacts.end(),
                       [&](const ActiveArtifact& a) { return a.id == id && a.artifactRank == rank; });
}

bool ArtifactManager::IsArtifactAlreadyAdded(std::string_view name) const {
    return std::any_of(activeArtifacts.begin(), activeArtifacts.end(),
                       [&](const ActiveArtifact& a) { return a.artifactName == name; });
}

ActiveArtifact* ArtifactManager::GetActiveArtifact(std::string_view name) {
    auto it = std::find_if(activeArtifacts.begin(), activeArtifacts.end(),
                           [&](const ActiveArtifact& a) { return a.artifactName == name; });
    return it == activeArtifacts.end() ? nullptr : &*it;
}

ActiveArtifact* ArtifactManager::GetActiveArtifact(int32_t id, ArtifactClass rank) {
    auto it = std::find_if(activeArtifacts.begin(), activeArtifacts.end(),
                           [&](const ActiveArtifact& a) { return a.id == id && a.artifactRank == rank; });
    return it == activeArtifacts.end() ? nullptr : &*it;
}

int ArtifactManager::GetActiveArtifactCount() const { return static_cast<int>(activeArtifacts.size()); }

int ArtifactManager::GetActiveArtifactCount(ArtifactClass rank) const {
    return static_cast<int>(std::count_if(activeArtifacts.begin(), activeArtifacts.end(),
                                          [rank](const ActiveArtifact& a) { return a.artifactRank == rank; }));
}

bool ArtifactManager::OwnsEveryArtifact() const {
    ResourceManager* registry = ResourceManager::Instance();
    // Without a registry the total is unknown, and the answer is false.
    return registry && GetActiveArtifactCount() >= registry->GetArtifactCount();
}

float ArtifactManager::GetArtifactMultiplier(ArtifactEffect effect) const {
    float factor = 1;
    for (const ActiveArtifact& a : activeArtifacts) {
        // Artifacts add up rather than multiply: gold amounts of 20 at level 3 and 10 at level 2
        // give 1 + 0.6 + 0.2 = 1.8. Critical chance is not divided by 100, so an amount of 2 at
        // level 3 gives 1 + 6 = 7.
        const float amount = a.GetEffectAmount(effect) * static_cast<float>(a.level);
        factor += effect == ArtifactEffect::CRITICAL_CHANCE ? amount : amount / 100.0f;
    }
    return factor;
}

void ArtifactManager::UpdateMultiplier() {
    float* fields[] = {&goldMultiplier,    &tapDmgMultiplier, &heroDmgMultiplier,
                       &critDmgMultiplier, &critChance,       &allDmgMultiplier};
    for (size_t i = 0; i < std::size(kEffects); ++i) *fields[i] = GetArtifactMultiplier(kEffects[i]);
    // Critical chance is a plain sum, not a factor, so the starting 1 is taken off again: 7
    // becomes 6, and no artifacts give 0.
    critChance -= 1;
    // Comes last, since the hero formulas read the fields written above.
    RefreshPlayerHero();
}

}  // namespace ulvo
