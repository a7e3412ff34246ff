// RestManager: the progress updates, the save's chain of them and the chest purchase.
#include <algorithm>

#include "battle/game_manager.h"
#include "battle/hero_actor.h"
#include "battle/skill_manager.h"
#include "persistence/ledger.h"
#include "persistence/rest_manager.h"
#include "platform/task/wait_cache.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"
#include "protocol/account_bounds.h"
#include "protocol/api_names.h"
#include "protocol/common_slugs.h"
#include "ui/ui_manager.h"
#include "util/l_logger.h"

namespace ulvo {

// Reports the player's progress to the server and buys chests from it. The single updates share
// UpdateTask, which waits for the outcome and clears chainReached_ when the server was not
// reached. SaveToServer sets that flag, then awaits coins, skills, heroes and artifacts one after
// another, and RunSync reads the flag once the chain has ended. StoreGacha calls Exchange itself
// and leaves the flag alone, since its outcome goes to the caller's callback.
Task RestManager::UpdateTask(std::string path, std::string body, const char* doneLine) {
    HttpResult result;
    co_await Exchange("POST", std::move(path), true, std::move(body), result);
    RecordStatus(result);
    // A failed update ends quietly: the next periodic save sends the progress again.
    if (result.ok) LLogger::D(doneLine);
    // Only ever cleared here: the chain goes on after a failure, and one unreached request is
    // enough to mark the whole sync incomplete.
    if (!Reached(result)) chainReached_ = false;
}

Task RestManager::UpdateCoin(int32_t c, int32_t w, int32_t s) {
    // The body lists the values in reverse: UpdateCoin(10, 2, 7) fills it as {7, 2, 10}.
    return UpdateTask(api_path::COINS, BodyText(B_UpdateCoin{s, w, c}), "Update Coin Request Done");
}

Task RestManager::UpdateSkill(std::string skillSlug, int32_t lvl) {
    return UpdateTask(api_path::SKILLS_UPGRADE, BodyText(B_UpdateSkill{std::move(skillSlug), lvl, 0}),
                      "Update Skill Request Done");
}

Task RestManager::UpdateHero(std::string heroSlug, int32_t lvl) {
    return UpdateTask(api_path::HEROES_UPGRADE, BodyText(B_UpdateHero{std::move(heroSlug), lvl, 0}),
                      "Update Hero Request Done");
}

Task RestManager::UpdateBarrack(std::string heroSlug, int32_t s) {
    return UpdateTask(api_path::BARRACKS_UPGRADE, BodyText(B_UpdateBarrack{std::move(heroSlug), s, 0}),
                      "Update Barrack Request Done");
}

Task RestManager::UpdateArtifact(int32_t artifactId, int32_t lvl, int32_t prestige) {
    return UpdateTask(api_path::ARTIFACT_BUY_HEAD + std::to_string(artifactId) + api_path::ARTIFACT_BUY_TAIL,
                      BodyText(B_UpdateArtifact{lvl, prestige}), "Update Artifact Request Done");
}

namespace {

// The live values are read anew at every step of the chain: the game goes on meanwhile.
struct HeroToSend {
    // Empty for a slot whose hero is gone: SaveToServer skips it, whereas nullopt from HeroAt ends
    // its loop.
    std::string slug;
    int32_t level;
};
std::optional<HeroToSend> HeroAt(size_t index) {
    const ResourceManager* registry = ResourceManager::Instance();
    if (!registry || index >= registry->activeVarnHeroList.size()) return std::nullopt;
    const HeroActor* hero = registry->activeVarnHeroList[index].Get();
    if (!hero) return HeroToSend{};
    return HeroToSend{hero->GetHeroProperties().slug, hero->level};
}

std::optional<ActiveArtifact> ArtifactAt(size_t index) {
    const ArtifactManager* artifacts = ArtifactManager::Instance();
    if (!artifacts || index >= artifacts->activeArtifacts.size()) return std::nullopt;
    // Returned as a copy, so the entry outlives changes to the list while its request is awaited.
    return artifacts->activeArtifacts[index];
}

// Without a profile the text is "0", which AsBodyInt reads as an amount, not as damaged text.
std::string ProfileText(std::string PlayerProfile::*field) {
    Ledger::SettleGoldText();
    const GameManager* game = GameManager::Instance();
    return game && game->playerData ? *game->playerData.*field : std::string("0");
}

int32_t SkillLevel(size_t skill) {
    const SkillManager* skills = SkillManager::Instance();
    return skills ? skills->Level(static_cast<ULVOSkill>(skill)) : 0;
}

}  // namespace

Task RestManager::SaveToServer() {
    // Reset before the early return, so a chain with no profile to send counts as reached.
    chainReached_ = true;
    const GameManager* game = GameManager::Instance();
    if (!game || !game->playerData) co_return;
    // Copied before the first wait, so the masteries are those of the chain's start, unlike the
    // levels read later.
    const Hero hero = game->playerHero.value_or(Hero{});
    // The arguments are evaluated before the task suspends, and game is not used after that. A
    // kill count of 12 is sent as 5, one of 3 as 3.
    co_await UpdateCoin(AsBodyInt(ProfileText(&PlayerProfile::money), "gold"), std::min(game->enemiesKilled, 5),
                        game->level);
    // Paired by index with the first FIRST_SKILL entries of COMMON_SLUGS, so both orders must
    // change together.
    const int32_t masteries[] = {hero.slashMastery, hero.criticalMastery, hero.luckMastery};
    for (size_t i = 0; i < FIRST_SKILL; ++i) co_await UpdateSkill(std::string(COMMON_SLUGS[i]), masteries[i]);
    // The slug at FIRST_SKILL + 2 belongs to skill 2; a level of 0 is sent as 1.
    for (size_t i = FIRST_SKILL; i < COMMON_SLUGS.size(); ++i)
        co_await UpdateSkill(std::string(COMMON_SLUGS[i]), SkillLevel(i - FIRST_SKILL) + 1);
    for (size_t i = 0;; ++i) {
        const std::optional<HeroToSend> next = HeroAt(i);
        if (!next) break;
        if (!next->slug.empty()) co_await UpdateHero(next->slug, next->level);
        co_await WaitCache::FixedUpdate();
    }
    for (size_t i = 0;; ++i) {
        const std::optional<ActiveArtifact> next = ArtifactAt(i);
        if (!next) break;
        // Read again for each artifact, so a balance that changes during the chain is sent as it
        // then stands.
        const int32_t points = AsBodyInt(ProfileText(&PlayerProfile::prestigePoints), "prestige points");
        co_await UpdateArtifact(next->slug, next->level, points);
    }
}

Task RestManager::StoreGacha(int32_t chestId, GachaAnswered answered) {
    if (UIManager* ui = UIManager::Instance()) ui->EnableLoadingDim(true);
    HttpResult result;
    co_await Exchange("POST", api_path::GACHA, true, BodyText(B_StoreGacha{chestId}), result);
    // A failed request leaves both record and error empty, so the warning below is kept for
    // answers that came but do not check.
    const Decoded<R_StoreGacha> decoded = result.ok ? DecodeStoreGacha(result.body) : Decoded<R_StoreGacha>{};
    const std::string problem = decoded.record ? BoundsProblem(decoded.record->data) : decoded.error;
    if (result.ok && !problem.empty())
        LLogger::W("The chest's answer is refused (" + problem + "); nothing of it is applied");
    const bool granted = decoded.record && problem.empty();
    // The balance is replaced before answered runs, so the callback already sees the new one.
    if (granted) Ledger::TakeDiamonds(decoded.record->data.certificate.pivot.amount);
    if (UIManager* ui = UIManager::Instance()) ui->EnableLoadingDim(false);
    if (!granted) {
        // Nothing is granted and no balance changes.
        RecordStatus(result);
        if (answered) answered(std::nullopt);
        LLogger::D("Store Gacha Request Failed");
        co_return;
    }
    currentStatus = decoded.record->code;
    if (answered) answered(decoded.record->data.result);
    LLogger::D("Store Gacha Request Done");
}

}  // namespace ulvo
