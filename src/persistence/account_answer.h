// The account that a login, a token refresh or a profile fetch answers with, checked whole before
// any of it reaches the running game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/player_profile.h"
#include "protocol/account_bounds.h"
#include "protocol/answer_records.h"

namespace ulvo {

struct AccountAnswer {
    int32_t code = 0;
    int32_t stage = 1;
    int32_t wave = 0;
    int32_t coin = 0;
    int32_t highestStage = 0;       // the stage of the last prestige, 0 from an original server
    std::vector<D_Common> commons;  // the eight main-hero upgrades, in COMMON_SLUGS order
    std::vector<D_Hero> heroes;
    std::vector<D_Artifact> artifacts;
    std::vector<D_Certificate> certificates;  // diamonds, then prestige points
    std::vector<D_HeroShard> barracks;        // heroes not owned that hold shards
    // Why the answer cannot be applied (empty when it can): the protocol's BoundsProblem.
    std::string problem;

    template <typename Profile>
    static AccountAnswer From(const R_Answer<D_AccountData<Profile>>& answer) {
        const D_AccountData<Profile>& data = answer.data;
        return {
            answer.code,        data.profile.stage, data.profile.wave, data.profile.coin, data.profile.highest_stage,
            data.commons,       data.heroes,        data.artifacts,    data.certificates, data.barracks,
            BoundsProblem(data)};
    }

    // The stage, gold, kill count, mastery and skill levels into the running game and its pages.
    // The rosters and balances are restored by the paced decoders. Call only when problem is empty.
    void ApplyProgress() const;
    // A save's progress in the same form: its stage, gold (cut to 32 bits; the caller sets the
    // whole amount), upgrades and balances, no wave.
    static AccountAnswer FromSave(const PlayerProfile& saved);
    // The kill count a wave stands for: at most 5, so that the stage's boss is still to come.
    static int32_t KillsOfWave(int32_t wave) { return wave < 6 ? wave : 5; }
};

}  // namespace ulvo
