/*
 * Owns the state of the battle and passes itself by reference to the parts that hold the rules:
 * loop_, saves_ and the static functions of BattleLoop and DungeonRun. Start-up runs through Init,
 * which loads the profile and then brings the first monster. From then on Update drives the boss
 * clock, the save timer and the queued damage in every frame. The ie_ methods return tasks, and
 * their plain counterparts start such a task on this component and return at once. JumpToStage and
 * ResetProgress rewrite the shared state first and only then ask for a new monster, so that it is
 * made for the new stage.
 */
#include "battle/game_manager.h"

#include "battle/balance_wiring.h"
#include "battle/battle_dump.h"
#include "battle/battle_screens.h"
#include "battle/coin_cluster.h"
#include "battle/dungeon_run.h"
#include "battle/scenery_and_music.h"
#include "battle/skill_manager.h"
#include "persistence/ledger.h"
#include "persistence/serialization_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/task/wait_cache.h"
#include "platform/tween/tween.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(GameManager)

void GameManager::DescribeFields(FieldList<GameManager>& f) {
    // Only settings and starting values are listed. State that arises in play, such as playerData,
    // enemiesKilled and damageQueue, is left out.
    f("localSaveEnabled", &GameManager::localSaveEnabled);
    f("onDebugBuild", &GameManager::onDebugBuild);
    f("level", &GameManager::level);
    f("enemiesRequired", &GameManager::enemiesRequired);
    f("monsterPos", &GameManager::monsterPos);
    f("bossPos", &GameManager::bossPos);
    f("bossTime", &GameManager::bossTime);
}

void GameManager::Awake() {
    Store(this);
    BattleDump::Register();
    BalanceWiring::Install();
}

// Undoes the registrations of Awake, so a new registration made there needs its counterpart here.
void GameManager::OnDestroy() {
    BattleDump::Unregister();
    BalanceWiring::Remove();
}

// The manager updates at order -100 and the heroes at -40, so damage a hero queues in its own
// Update waits at least until the next frame. One amount is applied per frame: three hits queued
// together land over three frames.
void GameManager::Update() {
    const float dt = Time::deltaTime();
    loop_.CountDownBoss(*this, dt);
    saves_.CountDown(*this, dt);
    loop_.ApplyQueuedDamage(*this);
}

// ---------------------------------------------------------------------------------------------
// The fight (BattleLoop, DungeonRun)

void GameManager::EnqueueDamage(const BigInteger& amount) { damageQueue.push_back(amount); }
void GameManager::DamageEnemy(const BigInteger& amount) { loop_.DamageEnemy(*this, amount); }
Enemy* GameManager::FightingEnemy() const { return loop_.FightingEnemy(*this); }
void GameManager::GetBounty() { BattleLoop::GetBounty(*this); }
void GameManager::GetScaledMoney() { BattleLoop::GetScaledMoney(*this); }
// Returns before the wait is over. Code that must go on after the monster has come awaits
// ie_GetEnemy instead.
void GameManager::GetEnemy(int wait, bool defeated, bool updateBtn) {
    StartTask(ie_GetEnemy(wait, defeated, updateBtn));
}
void GameManager::GetNewEnemy(int wait) { BattleLoop::GetNewEnemy(*this, wait); }
void GameManager::GetBoss(int wait) { StartTask(ie_GetBoss(wait)); }
void GameManager::DefeatBoss(int wait) { StartTask(ie_DefeatBoss(wait)); }
void GameManager::CancelBoss() { loop_.CancelBoss(*this); }
void GameManager::StartDungeon(int32_t killsRequired) { DungeonRun::Start(*this, killsRequired); }

Task GameManager::ie_GetEnemy(int wait, bool defeated, bool updateBtn) {
    return BattleLoop::ie_GetEnemy(*this, wait, defeated, updateBtn);
}
Task GameManager::ie_GetBoss(int wait) { return BattleLoop::ie_GetBoss(*this, wait); }
Task GameManager::ie_DefeatBoss(int wait) { return BattleLoop::ie_DefeatBoss(*this, wait); }
Task GameManager::ie_GetDungeonBoss(int wait) { return DungeonRun::ie_GetDungeonBoss(*this, wait); }

void GameManager::JumpToStage(int32_t newLevel) {
    level = newLevel;
    // The level is held twice, here and in the profile, and both must change together. Before the
    // profile is loaded there is only this one.
    if (playerData) playerData->currentLevel = level;
    enemiesKilled = 0;
    bossStart = false;
    bossSession = BossSession::AUTO;
    // Hits meant for the old monster would otherwise strike the new one, one per frame.
    damageQueue.clear();
    // The old monster may be in the middle of an animation, which is stopped before its successor
    // is asked for.
    if (Enemy* enemy = currentEnemy.Get()) Tween::Kill(enemy->gameObject());
    SceneryAndMusic::PlayMusicUnlessShopping(BGM::MAIN);
    GetEnemy(0, false, true);
    BattleScreens::RefreshPrestigeButton();
    // A jump is no journey: the strip and the scenery are set for the new stage at once.
    BattleScreens::RestartStageStrip(level);
    SceneryAndMusic::ChangeScenery(level, true);
}

// Puts the run back to stage 1 with no gold. The order matters: the fresh hero and the level come
// first, because the resets, formulas and labels below work from them, and the save comes last, so
// that it records the finished result.
void GameManager::ResetProgress() {
    playerHero = Hero{};
    level = 1;
    if (playerData) playerData->currentLevel = 1;
    BattleScreens::RestartStageStrip(level);
    SceneryAndMusic::ChangeScenery(level, true);
    enemiesKilled = 0;
    // The same count as the field's initial value in the header; the two belong together.
    enemiesRequired = 6;
    bossSession = BossSession::AUTO;
    bossStart = false;
    Ledger::SetGold(BigInteger(0));
    RemoveUnpaidCoins();
    BattleLoop::DestroyCurrentEnemy(*this);
    if (ResourceManager* registry = ResourceManager::Instance()) registry->ResetHero();
    if (SkillManager* skills = SkillManager::Instance()) skills->ResetSkills();
    // The fresh hero's values come from the formulas, with the artifacts that are kept.
    if (ArtifactManager* artifacts = ArtifactManager::Instance()) artifacts->UpdateMultiplier();
    BattleScreens::ResetMainHeroPage();
    BattleScreens::RefreshPrestigeButton();  // grey again below the prestige stage
    SceneryAndMusic::PlayMusicUnlessShopping(BGM::MAIN);
    // The new monster comes after 200 milliseconds, the old one having been removed above.
    GetNewEnemy(200);
    // The save left behind restarts into the reset run: the heroes' levels are written afresh.
    saves_.SaveAfterReset(*this);
}

void GameManager::RemoveUnpaidCoins() {
    ResourceManager* registry = ResourceManager::Instance();
    GameObject* field = registry ? registry->poolParent.Get() : nullptr;
    if (!field) return;
    // Counts down, so that removing a child can't shift those still to be visited: with three
    // children the indexes are 2, 1, 0. The unsigned counter stops at 0 before the subtraction, so
    // an empty field is left alone. Children without a CoinCluster stay.
    for (size_t i = field->childCount(); i > 0; --i)
        if (GameObject* burst = field->GetChild(i - 1); burst->GetComponent<CoinCluster>()) Destroy(burst);
}

// ---------------------------------------------------------------------------------------------
// Saving (SaveSchedule)

void GameManager::SaveProfile() { StartTask(ie_SaveProfile()); }
bool GameManager::SaveBeforeQuit() { return saves_.SaveBeforeQuit(*this); }
bool GameManager::SaveNow() { return saves_.SaveNow(*this); }
bool GameManager::Closing() { return saves_.Closing(*this); }
Task GameManager::ie_SaveProfile() { return saves_.ie_SaveProfile(*this); }
std::string GameManager::SaveFilePath() { return SerializationManager::SavePath().string(); }

Task GameManager::Init() {
    co_await WaitCache::FixedUpdate();
    // A hero that is already there is kept; otherwise a default one exists before the profile is
    // loaded.
    if (!playerHero) playerHero = Hero{};
    co_await WaitCache::FixedUpdate();
    saves_.LoadProfile(*this);
    // The first monster comes after the profile, so that it belongs to the loaded stage.
    BattleLoop::SpawnFirstEnemy(*this);
    co_await WaitCache::FixedUpdate();
}

}  // namespace ulvo
