// The game started once for a fuzz target that feeds the live game: the whole scene on the virtual
// clock, its rosters and profile checked after each input against what the game must never hold.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>

#include "battle/game_manager.h"
#include "battle/hero_actor.h"
#include "numbers/level_bounds.h"
#include "persistence/profile_check.h"
#include "platform/task/task.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"
#include "support/game_harness.h"
#include "util/l_logger.h"

namespace ulvo::fuzz {

// The one game of the process, started on first use.
inline testing::GameHarness& LiveGame() {
    static testing::GameHarness* game = [] {
        auto* started = new testing::GameHarness("fuzz");
        if (!started->StartGame()) std::abort();
        LLogger::debugActive = false;
        return started;
    }();
    game->log.clear();
    return *game;
}

// Plays frames until task ends; a task that outlives maxSeconds of play is a hang.
inline void RunToEnd(testing::GameHarness& game, Task task, double maxSeconds) {
    TaskHandle running = GameManager::Instance()->StartTask(std::move(task));
    if (!game.Until([&] { return running.IsDone(); }, maxSeconds)) std::abort();
}

// What the game must never hold, whatever it was fed: a profile that fails its checks, a hero or
// an artifact owned twice or outside its bounds, an artifact no definition names.
inline void CheckInvariants(testing::GameHarness& game) {
    if (!ProfileCheck::Problems(*game.Game().playerData).empty()) std::abort();
    const auto& heroes = game.Registry().activeVarnHeroList;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const HeroActor* hero = heroes[i].Get();
        if (!hero) continue;
        if (!HERO_LEVELS.Contains(hero->level) || !HERO_STARS.Contains(hero->starRating)) std::abort();
        for (size_t j = 0; j < i; ++j) {
            const HeroActor* other = heroes[j].Get();
            if (other && other->GetHeroProperties().id == hero->GetHeroProperties().id &&
                other->GetHeroProperties().rarity == hero->GetHeroProperties().rarity)
                std::abort();
        }
    }
    const auto& artifacts = ArtifactManager::Instance()->activeArtifacts;
    for (size_t i = 0; i < artifacts.size(); ++i) {
        if (!ARTIFACT_LEVELS.Contains(artifacts[i].level)) std::abort();
        if (!game.Registry().GetArtifact(artifacts[i].id, artifacts[i].artifactRank)) std::abort();
        for (size_t j = 0; j < i; ++j)
            if (artifacts[j].id == artifacts[i].id && artifacts[j].artifactRank == artifacts[i].artifactRank)
                std::abort();
    }
}

}  // namespace ulvo::fuzz
