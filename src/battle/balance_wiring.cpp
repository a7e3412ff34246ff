/*
 * Fills a set of hooks with functions that look up the live managers, and installs it for the
 * balance formulas. No manager is read while installing: each hook fetches its manager again
 * whenever it is called, so the wiring can be installed before the managers exist. While a manager
 * is absent, its hook answers with null or a fixed fallback.
 */
#include "battle/balance_wiring.h"

#include "battle/game_manager.h"
#include "battle/skill_manager.h"
#include "numbers/balance_inputs.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"

namespace ulvo {

void BalanceWiring::Install() {
    BalanceInputs inputs;
    // Hands out the address of the hero's own multiplier, not a copy, so the pointer must not be
    // kept beyond that hero's life.
    inputs.mainHeroDamageMultiplier = []() -> BigInteger* {
        GameManager* game = GameManager::Instance();
        return game && game->playerHero ? &game->playerHero->damageMultiplier : nullptr;
    };
    // Each artifact factor through the manager; the fresh game's value while there is none.
    const auto artifactFactor = [](float ArtifactManager::*factor, float none) {
        // Both are captured by value, since the hook runs long after this call's parameters are
        // gone.
        return [factor, none] {
            ArtifactManager* artifacts = ArtifactManager::Instance();
            return artifacts ? artifacts->*factor : none;
        };
    };
    // The chance falls back to 0, while the multipliers below fall back to 1, which leaves a
    // product unchanged.
    inputs.artifactCritChance = artifactFactor(&ArtifactManager::critChance, 0.0f);
    inputs.artifactCritDmgMultiplier = artifactFactor(&ArtifactManager::critDmgMultiplier, 1.0f);
    inputs.artifactTapDmgMultiplier = artifactFactor(&ArtifactManager::tapDmgMultiplier, 1.0f);
    inputs.artifactHeroDmgMultiplier = artifactFactor(&ArtifactManager::heroDmgMultiplier, 1.0f);
    inputs.artifactAllDmgMultiplier = artifactFactor(&ArtifactManager::allDmgMultiplier, 1.0f);
    inputs.artifactGoldMultiplier = artifactFactor(&ArtifactManager::goldMultiplier, 1.0f);
    inputs.bullsEyeMultiplier = [] {
        SkillManager* skills = SkillManager::Instance();
        return skills ? skills->GetBullsEyeMultiplier() : 1.0f;
    };
    inputs.warCryMultiplier = [] {
        SkillManager* skills = SkillManager::Instance();
        return skills ? skills->GetWarCryMultiplier() : 1.0f;
    };
    inputs.makeItRainMultiplier = [] {
        SkillManager* skills = SkillManager::Instance();
        return skills ? skills->GetMakeItRainMultiplier() : 1.0f;
    };
    inputs.ownershipMultiplier = [](std::string_view name) -> const OwnershipMultiplier* {
        ResourceManager* registry = ResourceManager::Instance();
        return registry ? registry->GetOwnershipMultiplier(name) : nullptr;
    };
    BalanceInputs::Install(std::move(inputs));
}

// Resets the whole set of hooks, including one that other code may have installed since.
void BalanceWiring::Remove() { BalanceInputs::Reset(); }

}  // namespace ulvo
