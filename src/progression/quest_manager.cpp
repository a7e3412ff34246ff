/*
 * Pays stage-milestone quests and takes turns showing their rewards. Init loads the quest list and
 * runs CheckQuest, which compares the game's level with requiredQuestLevel, claims the reward of
 * activeQuestId and asks the menu to show the next quest. The ledger's callback shows the granted
 * shards in the capsule or, while that is busy, leaves them in waitingRewards_ for Update to
 * retry.
 */
#include "progression/quest_manager.h"

#include "battle/game_manager.h"
#include "content/content_loader.h"
#include "persistence/ledger.h"
#include "platform/core/game_object.h"
#include "platform/store/resource_store.h"
#include "platform/task/wait_cache.h"
#include "progression/resource_manager.h"
#include "protocol/reward_rules.h"
#include "ui/gacha_effect.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(QuestManager)

namespace {

InGameUI_Bottom* Menu() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->gameMenu.Get() : nullptr;
}

}  // namespace

void QuestManager::Awake() { Store(this); }

Task QuestManager::Init() {
    if (const ResourceStore* store = ResourceStore::Installed()) {
        ContentLoader loader(*store);
        questList = loader.LoadQuests();
    }
    co_await WaitCache::FixedUpdate();
    CheckQuest();
}

const VARNHero* QuestManager::RewardOf(std::string_view id) const {
    const ResourceManager* registry = ResourceManager::Instance();
    for (const QuestStage& q : questList)
        if (q.id == id && !q.rewardHero.empty()) return registry ? registry->GetRawVARNHero(q.rewardHero) : nullptr;
    return nullptr;
}

void QuestManager::CheckQuest() {
    GameManager* game = GameManager::Instance();
    if (!game || game->level < requiredQuestLevel) return;
    // The claim comes before ShowQuestFor, which moves the quest in progress on; in the other
    // order the next quest's reward would be claimed.
    GetReward(activeQuestId);
    ShowQuestFor(game->level);
}

void QuestManager::ShowQuestFor(int32_t level) {
    // The menu's quest line makes the quest the one in progress.
    if (InGameUI_Bottom* menu = Menu()) menu->ChangeQuestText(GetQuest(level));
}

const QuestStage* QuestManager::GetQuest(int32_t level) const {
    // The comparison is strict and takes the first match in list order. With required levels 10
    // and 20, level 10 gives the second quest and level 20 gives nullptr.
    for (const QuestStage& q : questList)
        if (q.requiredLevel > level) return &q;
    return nullptr;
}

void QuestManager::GetReward(const std::string& id) {
    const VARNHero* hero = RewardOf(id);
    if (!hero) return;
    // The callback holds a Handle instead of this, so it can tell when the manager no longer
    // exists by the time the ledger answers.
    Handle<QuestManager> self = this;
    Ledger::ClaimReward(std::string(reward_rules::QUEST), id, {{*hero, REWARD_SHARDS}},
                        [self](const Ledger::Grants& grants) {
                            QuestManager* quests = self.Get();
                            if (!quests) return;
                            for (const Ledger::ShardGrant& grant : grants)
                                if (!ShowReward(grant.hero)) quests->waitingRewards_.push_back(grant.hero);
                        });
}

void QuestManager::Update() {
    // A reward leaves the queue once ShowReward has accepted it, and at most one is taken per
    // update.
    if (!waitingRewards_.empty() && ShowReward(waitingRewards_.front())) waitingRewards_.pop_front();
}

bool QuestManager::ShowReward(const VARNHero& hero) {
    GachaEffect* effect = GachaEffect::InMenu();
    if (!effect) return true;  // no capsule to show it in: the shards are granted all the same
    const std::string_view state = effect->State();
    if (state == "waiting" || state == "burst") return false;
    // The lambda copies hero because the reference may point at the front of the queue, which
    // Update pops right after this returns.
    effect->Open(hero.rarity, [hero] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowGachaResult(hero, REWARD_SHARDS);
    });
    return true;
}

}  // namespace ulvo
