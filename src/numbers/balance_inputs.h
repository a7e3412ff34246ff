// BalanceInputs: the game state that the balance formulas read, reached through hooks.
#pragma once

#include <functional>
#include <string_view>

#include "numbers/big_integer.h"
#include "numbers/ownership_multiplier.h"

namespace ulvo {

// The formulas read the artifact manager's factors, the skill manager's running multipliers and the
// registry's ownership multipliers, and write the main hero's damage multiplier. Those managers
// live in the game layer, which numbers/ does not see; so the game layer installs these hooks once
// at start-up (BalanceInputs::Install) and the formulas call them. Every hook that is left empty
// keeps its default, the value of a fresh game:
//   artifactCritChance 0; the five artifact multipliers 1; the three skill multipliers 1;
//   mainHeroDamageMultiplier finds no slot; ownershipMultiplier finds nothing.
// Main thread only, like the formulas themselves.
struct BalanceInputs {
    std::function<float()> artifactCritChance;         // ArtifactManager.critChance, percent points
    std::function<float()> artifactCritDmgMultiplier;  // ArtifactManager.critDmgMultiplier
    std::function<float()> artifactTapDmgMultiplier;   // ArtifactManager.tapDmgMultiplier
    std::function<float()> artifactHeroDmgMultiplier;  // ArtifactManager.heroDmgMultiplier
    std::function<float()> artifactAllDmgMultiplier;   // ArtifactManager.allDmgMultiplier
    std::function<float()> artifactGoldMultiplier;     // ArtifactManager.goldMultiplier
    std::function<float()> bullsEyeMultiplier;         // SkillManager.GetBullsEyeMultiplier()
    std::function<float()> warCryMultiplier;           // SkillManager.GetWarCryMultiplier()
    std::function<float()> makeItRainMultiplier;       // SkillManager.GetMakeItRainMultiplier()
    // The damageMultiplier of GameManager.playerHero, where the tap damage stores its ownership
    // multiplier; nullptr while there is no player hero (then nothing is stored).
    std::function<BigInteger*()> mainHeroDamageMultiplier;
    // ResourceManager.GetOwnershipMultiplier(name); nullptr for a missing name. The definition
    // must stay alive until the hook is replaced.
    std::function<const OwnershipMultiplier*(std::string_view generatorName)> ownershipMultiplier;

    // Replaces the installed hooks; empty ones take their defaults.
    static void Install(BalanceInputs inputs);
    // Back to all defaults (tests, shutdown).
    static void Reset();
    // The installed hooks, every one of them callable.
    static const BalanceInputs& Current();
};

}  // namespace ulvo
