// BalanceInputs: defaults and the process-wide installed hooks.
#include "numbers/balance_inputs.h"

namespace ulvo {
namespace {

// An empty std::function tests false, so a hook the caller has set is kept and only a missing one
// takes the fallback.
template <typename F, typename D>
void Default(F& hook, D fallback) {
    if (!hook) hook = std::move(fallback);
}

// Calling an empty std::function throws std::bad_function_call, so a hook added to BalanceInputs
// needs a line here too.
BalanceInputs WithDefaults(BalanceInputs inputs) {
    Default(inputs.artifactCritChance, [] { return 0.0f; });
    Default(inputs.artifactCritDmgMultiplier, [] { return 1.0f; });
    Default(inputs.artifactTapDmgMultiplier, [] { return 1.0f; });
    Default(inputs.artifactHeroDmgMultiplier, [] { return 1.0f; });
    Default(inputs.artifactAllDmgMultiplier, [] { return 1.0f; });
    Default(inputs.artifactGoldMultiplier, [] { return 1.0f; });
    Default(inputs.bullsEyeMultiplier, [] { return 1.0f; });
    Default(inputs.warCryMultiplier, [] { return 1.0f; });
    Default(inputs.makeItRainMultiplier, [] { return 1.0f; });
    Default(inputs.mainHeroDamageMultiplier, []() -> BigInteger* { return nullptr; });
    Default(inputs.ownershipMultiplier, [](std::string_view) -> const OwnershipMultiplier* { return nullptr; });
    return inputs;
}

// Built with the defaults on first use, so Current() works even before Install().
BalanceInputs& Installed() {
    static BalanceInputs installed = WithDefaults({});
    return installed;
}

}  // namespace

// Replaces the whole set: installing only warCryMultiplier puts the other ten hooks back to their
// defaults.
void BalanceInputs::Install(BalanceInputs inputs) { Installed() = WithDefaults(std::move(inputs)); }

void BalanceInputs::Reset() { Installed() = WithDefaults({}); }

// The reference stays valid across Install() and Reset(), which assign into the same object.
const BalanceInputs& BalanceInputs::Current() { return Installed(); }

}  // namespace ulvo
