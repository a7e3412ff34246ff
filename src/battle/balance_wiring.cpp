#include "battle/balance_wiring.h"

#include "battle/game_manager.h"
#include "battle/skill_manager.h"
#include "numbers/balance_inputs.h"
#include "progression/resource_manager.h"

namespace ulvo {

void BalanceWiring::Install() {
    BalanceInputs inputs;
    inputs.playerHero = []() -> Hero* {
        GameManager* game = GameManager::Instance();
        return game && game->playerHero ? &*game->playerHero : nullptr;
    };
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

void BalanceWiring::Remove() { BalanceInputs::Reset(); }

}  // namespace ulvo
