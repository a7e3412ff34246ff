/*
 * Runs the fight loop and owns the player's profile. Queued damage wears down the current enemy,
 * its death pays coins, and the kill count with bossSession decides whether a monster or a boss
 * follows. Spawns are tasks that clear the field, wait, then give up if currentEnemy is set again,
 * so overlapping requests leave one enemy. bossStart runs the boss timer, and onDungeon redirects
 * how a boss fight is spawned, won and lost. Init loads the profile before the first monster, and
 * each local save first copies the live levels into it.
 */
#include "battle/game_manager.h"

#include "battle/balance_wiring.h"
#include "battle/battle_dump.h"
#include "battle/coin_cluster.h"
#include "battle/skill_manager.h"
#include "battle/ulvo_actor.h"
#include "battle/ulvo_page.h"
#include "numbers/game_formulas.h"
#include "persistence/rest_manager.h"
#include "persistence/serialization_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/task/wait_cache.h"
#include "platform/tween/tween.h"
#include "progression/artifact_manager.h"
#include "progression/dungeon_manager.h"
#include "progression/quest_manager.h"
#include "progression/resource_manager.h"
#include "progression/stage_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/save_notice.h"
#include "ui/ui_manager.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(GameManager)

void GameManager::DescribeFields(FieldList<GameManager>& f) {
    f("localSaveEnabled", &GameManager::localSaveEnabled);
    f("onDebugBuild", &GameManager::onDebugBuild);
    f("level", &GameManager::level);
    f("enemiesRequired", &GameManager::enemiesRequired);
    f("monsterPos", &GameManager::monsterPos);
    f("bossPos", &GameManager::bossPos);
    f("bossTime", &GameManager::bossTime);
}

namespace {

// Null when any link of the chain from the UI manager to the page is missing, so callers test the
// result.
UlvoPage* MainHeroPage() {
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    return menu ? menu->ulvoPage.Get() : nullptr;
}

void PlaySound(SFX sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(sound);
}

const WaitForSeconds& WaitMilliseconds(int ms) { return WaitCache::Seconds(static_cast<float>(ms) / 1000.0f); }

}  // namespace

void GameManager::Awake() {
    Store(this);
    BattleDump::Register();
    BalanceWiring::Install();
}

void GameManager::OnDestroy() {
    BattleDump::Unregister();
    BalanceWiring::Remove();
}

void GameManager::Update() {
    const float dt = Time::deltaTime();
    // The timer is handled before the damage queue, so a hit still queued in the frame the time
    // runs out no longer beats the boss.
    if (bossStart) {
        bossTime -= dt;
        if (InGameUI_Top* hud = UIManager::Hud()) hud->UpdateBossTime(bossTime);
        if (bossTime <= 0) {
            bossStart = false;
            CancelBoss();
        }
    }
    saveTime += dt;
    if (saveTime >= AUTOSAVE_INTERVAL) {
        saveTime = 0;
        StartTask(ie_SaveProfile());
    }
    // One hit is applied per frame: three hits queued together take three frames.
    if (!damageQueue.empty()) {
        // Moved out of the queue first, because DamageEnemy may clear the queue and a reference to
        // its front would then dangle.
        BigInteger amount = std::move(damageQueue.front());
        damageQueue.pop_front();
        DamageEnemy(amount);
    }
}

void GameManager::EnqueueDamage(const BigInteger& amount) { damageQueue.push_back(amount); }

// The enemy that may take damage, or null when there is none, it is already at zero health, or it
// is a lost boss still shrinking away.
Enemy* GameManager::FightingEnemy() const {
    Enemy* enemy = currentEnemy.Get();
    if (!enemy || enemy->health.Sign() <= 0 || enemy == leavingBoss.Get()) return nullptr;
    return enemy;
}

void GameManager::DamageEnemy(const BigInteger& amount) {
    // A monster already beaten (waiting to be replaced) takes no more damage, so it can never be
    // counted or paid twice; nor does a boss whose fight is lost, so killing it while it shrinks
    // away cannot skip the boss button's return.
    Enemy* enemy = FightingEnemy();
    if (!enemy) {
        // Hits meant for the enemy that is gone are dropped rather than saved for the next one.
        damageQueue.clear();
        return;
    }
    enemy->health -= amount;
    // Overkill is clamped: 30 health minus 50 gives -20, which counts one kill and is stored as 0.
    // The HUD then shows 0, and the test for zero below recognises the death.
    if (enemy->health.Sign() <= 0) {
        ++enemiesKilled;
        enemy->health = 0;
    }
    if (InGameUI_Top* hud = UIManager::Hud()) hud->UpdateEnemyHealth(enemy->health, enemy->maxHealth);
    if (enemy->health.Sign() != 0) return;
    // Paid before any spawn task starts, since the burst needs the position of the enemy that
    // those tasks destroy.
    GetBounty();
    if (ResourceManager* registry = ResourceManager::Instance())
        if (UlvoActor* ulvo = registry->ulvo.Get()) ulvo->ClearAnimationQueue();
    damageQueue.clear();
    if (bossSession == BossSession::ON_FIGHT) StartTask(ie_DefeatBoss(1000));
    else GetNewEnemy(1000);
}

void GameManager::GetBounty() {
    Enemy* enemy = currentEnemy.Get();
    ResourceManager* registry = ResourceManager::Instance();
    if (!enemy || !registry) return;
    // The gold comes from maxHealth because health is already 0 here.
    registry->SpawnCoinParticle(enemy->transform().position(), GameFormulas::GetEnemyGold(enemy->maxHealth));
    PlaySound(SFX::COIN_COMPILE);
}

// Pays the gold of one ordinary monster of the current level without needing an enemy or counting
// a kill.
void GameManager::GetScaledMoney() {
    if (ResourceManager* registry = ResourceManager::Instance())
        registry->SpawnCoinParticle(SCALED_MONEY_POSITION,
                                    GameFormulas::GetEnemyGold(GameFormulas::GetEnemyHealth(level, false)));
    PlaySound(SFX::COIN_COMPILE);
}

void GameManager::GetEnemy(int wait, bool defeated, bool updateBtn) {
    StartTask(ie_GetEnemy(wait, defeated, updateBtn));
}
void GameManager::GetBoss(int wait) { StartTask(ie_GetBoss(wait)); }
void GameManager::DefeatBoss(int wait) { StartTask(ie_DefeatBoss(wait)); }

// Chooses the successor from the kill count, which DamageEnemy has already raised. With 6
// required, kills 1 to 5 bring another monster and the sixth brings the boss if the session is
// AUTO. In WAIT the count stays complete and ordinary monsters keep coming.
void GameManager::GetNewEnemy(int wait) {
    if (enemiesKilled < enemiesRequired) {
        StartTask(ie_GetEnemy(wait, true, false));
    } else if (bossSession == BossSession::AUTO) {
        // The boss task plays no death explosion, unlike ie_GetEnemy with defeated set, so it is
        // spawned here.
        if (ResourceManager* registry = ResourceManager::Instance())
            registry->SpawnExplodeParticle(MONSTER_DEATH_POSITION);
        StartTask(ie_GetBoss(wait));
    } else {
        StartTask(ie_GetEnemy(wait, true, false));
    }
}

// Creates an enemy, places it and makes it the current one with full health hp. If the registry or
// the Enemy component is missing it returns null and leaves currentEnemy as it was.
Enemy* GameManager::SpawnCurrent(bool boss, Vec3 pos, const BigInteger& hp) {
    ResourceManager* registry = ResourceManager::Instance();
    GameObject* spawned = registry ? (boss ? registry->GetBoss() : registry->GetEnemy()) : nullptr;
    Enemy* enemy = spawned ? spawned->GetComponent<Enemy>() : nullptr;
    if (!enemy) return nullptr;
    spawned->transform.SetPosition(pos);
    currentEnemy = enemy;
    enemy->InitEnemy(hp);
    return enemy;
}

void GameManager::DestroyCurrentEnemy() {
    if (Enemy* enemy = currentEnemy.Get()) Destroy(enemy->gameObject());
    // Emptied at once, because the spawn tasks read an empty handle as a free field.
    currentEnemy.Reset();
}

void GameManager::ShowKillCount() {
    if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeEnemyLeftText(enemiesKilled, enemiesRequired);
}

void GameManager::PlayMusicUnlessShopping(BGM track) {
    UIManager* ui = UIManager::Instance();
    // While the shop is open the playing track is left alone.
    if (ui && ui->onShop) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(track);
}

Task GameManager::ie_GetEnemy(int wait, bool defeated, bool updateBtn) {
    if (defeated) {
        PlaySound(SFX::MONSTER_DIE);
        if (ResourceManager* registry = ResourceManager::Instance())
            registry->SpawnExplodeParticle(MONSTER_DEATH_POSITION);
    }
    // The old enemy goes before the wait, so an enemy found afterwards must come from another
    // spawn.
    DestroyCurrentEnemy();
    ShowKillCount();
    co_await WaitMilliseconds(wait);
    if (currentEnemy) co_return;  // another spawn came first
    // level is read after the wait, so a stage change in the meantime gives the new stage's
    // health.
    Enemy* enemy = SpawnCurrent(false, monsterPos, GameFormulas::GetEnemyHealth(level, false));
    if (!enemy) co_return;
    if (InGameUI_Top* hud = UIManager::Hud()) {
        hud->UpdateEnemyHealth(enemy->health, enemy->maxHealth);
        hud->ChangeMonsterName(enemy->enemyName);
        if (updateBtn) hud->ChangeBossButton(bossSession);
    }
}

// Brings the boss by one of three routes: it replaces an enemy on the field after the full wait,
// ignores a repeated request while a boss is pending, or, when called between two monsters, comes
// after two fixed updates instead of the wait.
Task GameManager::ie_GetBoss(int wait) {
    if (onDungeon) {
        co_await ie_GetDungeonBoss(wait);
        co_return;
    }
    // Set before the boss exists, but Update counts it down only once SpawnBoss sets bossStart, so
    // the waiting costs no fight time.
    bossTime = 30;
    if (InGameUI_Top* hud = UIManager::Hud()) hud->UpdateBossTime(bossTime);
    if (currentEnemy) {
        // Set before the wait, so a second request that finds the field empty stops at the branch
        // below.
        bossSession = BossSession::ON_FIGHT;
        PlayMusicUnlessShopping(BGM::BOSS);
        DestroyCurrentEnemy();
        ShowKillCount();
        co_await WaitMilliseconds(wait);
    } else if (bossSession == BossSession::ON_FIGHT) {
        co_return;  // a boss is already on its way
    } else {
        bossSession = BossSession::ON_FIGHT;
        PlayMusicUnlessShopping(BGM::BOSS);
        co_await WaitCache::FixedUpdate();
        DestroyCurrentEnemy();  // a monster that appeared meanwhile
        ShowKillCount();
        co_await WaitCache::FixedUpdate();
    }
    // A dungeon entered while this boss was on its way has ended the stage's fight.
    if (currentEnemy || onDungeon) co_return;
    SpawnBoss(GameFormulas::GetEnemyHealth(level, true));
}

void GameManager::SpawnBoss(const BigInteger& hp) {
    PlaySound(SFX::MONSTER_BOSS_SPAWN);
    Enemy* boss = SpawnCurrent(true, bossPos, hp);
    if (!boss) return;
    if (InGameUI_Top* hud = UIManager::Hud()) {
        hud->UpdateEnemyHealth(boss->health, boss->maxHealth);
        hud->ChangeMonsterName(boss->enemyName);
        hud->ChangeBossButton(bossSession);
    }
    // Reached only when the boss really spawned; a failed spawn starts no timer.
    bossStart = true;
}

Task GameManager::ie_DefeatBoss(int wait) {
    if (!bossStart) co_return;  // a boss beaten after its timer ran out is no boss kill
    // Session and timer are cleared before the wait below, or the countdown could still cancel a
    // fight already won.
    bossSession = BossSession::AUTO;
    bossStart = false;
    PlaySound(SFX::MONSTER_BOSS_DIE);
    PlayMusicUnlessShopping(BGM::MAIN);
    // Either call starts the next monster's own task; the wait below only delays the indicator and
    // the button.
    if (onDungeon) WinDungeon(wait);
    else AdvanceStage(wait);
    co_await WaitMilliseconds(wait);
    if (InGameUI_Top* hud = UIManager::Hud()) {
        // AdvanceStage has already raised level, so the strip moves to the new stage; after a
        // dungeon win level is unchanged.
        if (StageIndicator* indicator = hud->stageIndicator.Get()) indicator->SwitchStage(level);
        hud->ChangeBossButton(bossSession);
    }
}

void GameManager::AdvanceStage(int wait) {
    ++level;
    if (playerData) playerData->currentLevel = level;
    // Zeroed before GetEnemy, whose task draws the kill count.
    enemiesKilled = 0;
    if (level % SCENERY_STEP == 0) ChangeScenery(false);
    if (QuestManager* quests = QuestManager::Instance()) quests->CheckQuest();
    GetEnemy(wait, true, false);
    if (UlvoPage* page = MainHeroPage()) page->IsPrestigeAvailable();
}

void GameManager::RestartIndicator() {
    if (InGameUI_Top* hud = UIManager::Hud())
        if (StageIndicator* indicator = hud->stageIndicator.Get()) indicator->StartTask(indicator->Init(level));
}

void GameManager::ChangeScenery(bool onInit) {
    if (StageManager* stages = StageManager::Instance()) stages->StartChangeStage(level, onInit);
}

// Ends a lost boss fight. In a dungeon the whole run is left; on a stage the session becomes WAIT
// and enemiesKilled is kept, so monsters come without the kills having to be repeated.
void GameManager::CancelBoss() {
    if (onDungeon) {
        LeaveDungeon();
        return;
    }
    if (bossSession != BossSession::ON_FIGHT) return;
    bossSession = BossSession::WAIT;
    PlayMusicUnlessShopping(BGM::MAIN);
    bossStart = false;
    Enemy* boss = currentEnemy.Get();
    if (!boss) {
        // With no boss to shrink there is no completion callback, so the next monster is requested
        // directly.
        GetEnemy(200, false, true);
        return;
    }
    // The boss stays currentEnemy while it shrinks for 0.1 seconds; this mark makes FightingEnemy
    // refuse it.
    leavingBoss = boss;
    // The callback holds a handle rather than a raw pointer, so it does nothing if the manager is
    // gone by then.
    Handle<GameManager> self = this;
    Tween::Kill(boss->gameObject());
    Tween::Scale(boss->gameObject(), Vec3{0.01f, 0.01f, 0.01f}, 0.1f).OnComplete([self] {
        if (GameManager* gm = self.Get()) gm->GetEnemy(200, false, true);
    });
}

// Moves to any stage with a fresh kill count and the boss back on AUTO. GetEnemy is called
// directly, so an ordinary monster comes without a death explosion, and updateBtn redraws the boss
// button.
void GameManager::JumpToStage(int32_t newLevel) {
    level = newLevel;
    if (playerData) playerData->currentLevel = level;
    enemiesKilled = 0;
    bossStart = false;
    bossSession = BossSession::AUTO;
    damageQueue.clear();
    // Stops a lost boss's shrinking before GetEnemy destroys the object it works on.
    if (Enemy* enemy = currentEnemy.Get()) Tween::Kill(enemy->gameObject());
    PlayMusicUnlessShopping(BGM::MAIN);
    GetEnemy(0, false, true);
    if (UlvoPage* page = MainHeroPage()) page->IsPrestigeAvailable();
    // A jump is no journey: the strip and the scenery are set for the new stage at once.
    RestartIndicator();
    ChangeScenery(true);
}

// Starts the run over at level 1 and saves it. The order matters: level is set before the
// indicator and scenery read it, hero and skills are reset before the multipliers are updated, and
// the save comes last.
void GameManager::ResetProgress() {
    playerHero = Hero{};
    level = 1;
    if (playerData) playerData->currentLevel = 1;
    RestartIndicator();
    ChangeScenery(true);
    enemiesKilled = 0;
    enemiesRequired = 6;
    bossSession = BossSession::AUTO;
    bossStart = false;
    if (playerData) playerData->money = "0";
    if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeMoneyText(BigInteger(0));
    // Coins still lying on the field belong to the old run and would pay onto the zeroed money.
    RemoveUnpaidCoins();
    DestroyCurrentEnemy();
    if (ResourceManager* registry = ResourceManager::Instance()) registry->ResetHero();
    if (SkillManager* skills = SkillManager::Instance()) skills->ResetSkills();
    // The fresh hero's values come from the formulas, with the artifacts that are kept.
    if (ArtifactManager* artifacts = ArtifactManager::Instance()) artifacts->UpdateMultiplier();
    if (UlvoPage* page = MainHeroPage()) {
        page->ResetUlvo();
        page->IsPrestigeAvailable();  // grey again below the prestige stage
    }
    PlayMusicUnlessShopping(BGM::MAIN);
    // With 0 of 6 kills this picks an ordinary monster.
    GetNewEnemy(200);
    // The save left behind restarts into the reset run: the heroes' levels are written afresh.
    if (playerData) {
        EncodeRostersNow();
        WriteSave();
    }
}

void GameManager::RemoveUnpaidCoins() {
    ResourceManager* registry = ResourceManager::Instance();
    GameObject* field = registry ? registry->poolParent.Get() : nullptr;
    if (!field) return;
    // Runs from the last child to the first, so a removal cannot shift children not yet visited.
    // With three children it visits 2, 1, 0; with none the loop is not entered, and i - 1 cannot
    // wrap.
    for (size_t i = field->childCount(); i > 0; --i)
        if (GameObject* burst = field->GetChild(i - 1); burst->GetComponent<CoinCluster>()) Destroy(burst);
}

void GameManager::SaveProfile() { StartTask(ie_SaveProfile()); }

// Saves without tasks, since a quitting game may not live to resume them. False means the write
// failed; true also covers having nothing to save, such as before start-up has finished.
bool GameManager::SaveBeforeQuit() {
    UIManager* ui = UIManager::Instance();
    if (!playerData || !localSaveEnabled || !ui || !ui->OnInit()) return true;
    EncodeRostersNow();
    const bool saved = WriteSave();
    LLogger::D(saved ? "Save on quit complete!" : "Save on quit failed!");
    return saved;
}

// Needs a profile, because CopyLiveLevelsIntoProfile dereferences playerData; callers check it
// first.
bool GameManager::WriteSave() {
    CopyLiveLevelsIntoProfile();
    std::string reason = saveRefusal_;
    // A standing refusal is used as the reason and skips Save altogether, which keeps the
    // unreadable file untouched.
    if (reason.empty() && SerializationManager::Save(SerializationManager::SAVE_NAME, *playerData, &reason))
        return true;
    ReportSaveProblem(reason);
    return false;
}

// Each failure is logged, but TellPlayerOnce lets just the first message through, so periodic
// saves do not repeat the notice.
void GameManager::ReportSaveProblem(const std::string& reason) {
    LLogger::WarnAlways("Cannot save the progress to " + SaveFilePath() + ": " + reason);
    TellPlayerOnce("Progress cannot be saved: " + reason);
}

// If the bad file was kept under another name, saving goes on normally. Otherwise saveRefusal_ is
// set, and every later WriteSave fails with that text.
void GameManager::HandleDamagedSave(const DamagedSave& damaged) {
    if (!damaged.keptAs.empty()) {
        TellPlayerOnce("The save could not be read (" + damaged.reason + "); it was kept as " +
                       damaged.keptAs.filename().string() + " and a new game begins.");
        return;
    }
    // Nothing may replace a save that exists nowhere else.
    saveRefusal_ = "the save " + SaveFilePath() + " could not be used (" + damaged.reason +
                   ") nor kept aside, so this run leaves it as it is";
    ReportSaveProblem(saveRefusal_);
}

void GameManager::TellPlayerOnce(const std::string& text) {
    if (toldPlayer_) return;
    toldPlayer_ = true;
    SaveNotice::Show(text);
}

// Values whose owner is absent, the hero or the skill manager, keep what the profile already
// stores.
void GameManager::CopyLiveLevelsIntoProfile() {
    PlayerProfile& p = *playerData;
    p.currentLevel = level;
    if (playerHero) {
        p.heroSlash = playerHero->slashMastery;
        p.heroCritical = playerHero->criticalMastery;
        p.heroLuck = playerHero->luckMastery;
    }
    if (SkillManager* skills = SkillManager::Instance()) {
        p.superiorStrike = skills->superiorStrikeLevel;
        p.bullsEye = skills->bullsEyeLevel;
        p.makeItRain = skills->makeItRainLevel;
        p.warCry = skills->warCryLevel;
        p.doppelganger = skills->doppelgangerLevel;
    }
}

// With local saves off, the progress goes to the server instead, and only after a login. Otherwise
// the rosters are encoded over several awaits and the file is written at the end.
Task GameManager::ie_SaveProfile() {
    if (!playerData) co_return;
    if (!localSaveEnabled) {
        // Before a login the game holds no account: sending its fresh progress would overwrite
        // the player's progress on the server.
        if (RestManager* rest = RestManager::Instance(); rest && rest->onLogin) co_await rest->SaveToServer();
        co_return;
    }
    // The rosters are encoded only once start-up has restored them; before that the stored codes
    // are the rosters and are written back as they are.
    RestManager* rest = RestManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (rest && ui && ui->OnInit()) {
        co_await rest->LocalSaveHero();
        co_await rest->LocalSaveBarrack();
        co_await rest->LocalSaveArtifact();
    }
    // Checked again because Init empties the profile, which may happen during the awaits above.
    if (!playerData) co_return;
    LLogger::D(WriteSave() ? "Auto save complete!" : "Auto save failed!");
}

// Encodes the rosters in one call for callers that cannot await, under the same start-up condition
// as ie_SaveProfile.
void GameManager::EncodeRostersNow() {
    RestManager* rest = RestManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (rest && ui && ui->OnInit()) rest->EncodeAllNow();
}

std::string GameManager::SaveFilePath() { return SerializationManager::SavePath().string(); }

Task GameManager::Init() {
    co_await WaitCache::FixedUpdate();
    if (!playerHero) playerHero = Hero{};
    co_await WaitCache::FixedUpdate();
    playerData.reset();
    if (localSaveEnabled) {
        DamagedSave damaged;
        if (std::optional<PlayerProfile> saved = SerializationManager::Load(SaveFilePath(), &damaged)) {
            LLogger::D("Save game detected");
            playerData = std::move(*saved);
            level = playerData->currentLevel;
            // The live levels are filled from the profile here; otherwise the next save would copy
            // the unrestored ones over it.
            if (SkillManager* skills = SkillManager::Instance()) {
                skills->superiorStrikeLevel = playerData->superiorStrike;
                skills->bullsEyeLevel = playerData->bullsEye;
                skills->makeItRainLevel = playerData->makeItRain;
                skills->warCryLevel = playerData->warCry;
                skills->doppelgangerLevel = playerData->doppelganger;
            }
        } else {
            LLogger::D("No save game detected!");
            // An empty reason means there was simply no save, so the new game starts without a
            // notice.
            if (!damaged.reason.empty()) HandleDamagedSave(damaged);
        }
        // The player learns at once, not at the first periodic save, that none will succeed.
        std::string reason;
        // Skipped after a refusal, which HandleDamagedSave has already reported.
        if (saveRefusal_.empty() && !SerializationManager::CanSave(&reason)) ReportSaveProblem(reason);
    }
    // Covers a first start, an unusable save and local saves being off; from here on a profile
    // exists.
    if (!playerData) playerData = PlayerProfile{};
    // The first monster comes after the profile, so that it belongs to the loaded stage.
    if (!currentEnemy) {
        if (Enemy* enemy = SpawnCurrent(false, monsterPos, GameFormulas::GetEnemyHealth(level, false)))
            if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeMonsterName(enemy->enemyName);
    }
    co_await WaitCache::FixedUpdate();
}

// ---------------------------------------------------------------------------------------------
// Dungeon runs

void GameManager::StartDungeon(int32_t killsRequired) {
    // Set first, so that a stage boss still waiting to spawn sees it and gives up.
    onDungeon = true;
    // A stage boss fight, or a boss on its way, ends here: its timer stops and its boss goes.
    bossSession = BossSession::AUTO;
    bossStart = false;
    damageQueue.clear();
    DestroyCurrentEnemy();
    // Counting restarts against the dungeon's own target, and with the session on AUTO its boss
    // follows the last required kill, even if the stage was in WAIT.
    enemiesKilled = 0;
    enemiesRequired = killsRequired;
    ShowKillCount();
    if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeBossButton(bossSession);
    GetNewEnemy(200);
}

Task GameManager::ie_GetDungeonBoss(int wait) {
    bossTime = DUNGEON_BOSS_TIME;
    if (InGameUI_Top* hud = UIManager::Hud()) hud->UpdateBossTime(bossTime);
    bossSession = BossSession::ON_FIGHT;
    PlayMusicUnlessShopping(BGM::DUNGEON);
    DestroyCurrentEnemy();
    co_await WaitMilliseconds(wait);
    // The run may have ended during the wait, or another enemy may have taken the field.
    if (currentEnemy || !onDungeon) co_return;
    DungeonManager* dungeons = DungeonManager::Instance();
    const int32_t dungeonLevel = dungeons ? dungeons->dungeonLevel : level;
    // Twice the health of a boss half the required kills further on: dungeon level 10 with 6 kills
    // uses level 13, and with 7 kills also 13, as the division drops the remainder.
    SpawnBoss(BigInteger(2) * GameFormulas::GetEnemyHealth(dungeonLevel + enemiesRequired / 2, true));
}

// Shared by win and loss. level was not changed by the run, so the scenery returns to the stage
// the player left.
void GameManager::EndDungeonRun() {
    onDungeon = false;
    bossStart = false;
    bossSession = BossSession::AUTO;
    enemiesKilled = 0;
    enemiesRequired = 6;
    ChangeScenery(false);
}

void GameManager::WinDungeon(int wait) {
    // Back on the stage, its own music plays under the returning scenery.
    EndDungeonRun();
    if (DungeonManager* dungeons = DungeonManager::Instance()) dungeons->GetRewards();
    // The stage restarts with an ordinary monster at 0 kills; ie_DefeatBoss has already started
    // the main music.
    GetEnemy(wait, true, false);
}

void GameManager::LeaveDungeon() {
    // Comes first, so that the count shown is 0 of 6, the button shows AUTO and GetNewEnemy picks
    // a stage monster.
    EndDungeonRun();
    ShowKillCount();
    DestroyCurrentEnemy();
    PlayMusicUnlessShopping(BGM::MAIN);
    if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeBossButton(bossSession);
    GetNewEnemy(200);
}

}  // namespace ulvo
