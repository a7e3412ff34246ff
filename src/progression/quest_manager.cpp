#include "progression/quest_manager.h"

#include "battle/game_manager.h"
#include "content/content_loader.h"
#include "platform/core/game_object.h"
#include "platform/store/resource_store.h"
#include "platform/task/wait_cache.h"
#include "progression/resource_manager.h"
#include "ui/gacha_effect.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(QuestManager)

namespace {

constexpr QuestManager::Reward kRewards[] = {
    {"get_vorel", HeroRarity::Normal, 1, HeroRarity::Normal},
    {"get_zemrik", HeroRarity::Normal, 2, HeroRarity::Normal},
    {"get_tuvo", HeroRarity::Rare, 2, HeroRarity::Rare},
};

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

std::optional<QuestManager::Reward> QuestManager::RewardOf(std::string_view id) {
    for (const Reward& r : kRewards)
        if (r.id == id) return r;
    return std::nullopt;
}

void QuestManager::CheckQuest() {
    GameManager* game = GameManager::Instance();
    if (!game || game->level < requiredQuestLevel) return;
    GetReward(activeQuestId);
    // The menu's quest line makes the next quest the one in progress.
    if (InGameUI_Bottom* menu = Menu()) menu->ChangeQuestText(GetQuest(game->level));
}

const QuestStage* QuestManager::GetQuest(int32_t level) const {
    for (const QuestStage& q : questList)
        if (q.requiredLevel > level) return &q;
    return nullptr;
}

void QuestManager::GetReward(const std::string& id) {
    if (const std::optional<Reward> reward = RewardOf(id))
        if (!OpenReward(*reward)) waitingRewards_.push_back(*reward);
}

void QuestManager::Update() {
    if (!waitingRewards_.empty() && OpenReward(waitingRewards_.front())) waitingRewards_.pop_front();
}

bool QuestManager::OpenReward(const Reward& reward) {
    GachaEffect* effect = GachaEffect::InMenu();
    if (!effect) return true;  // no capsule to show it in: the reward is dropped, as with no menu
    const std::string_view state = effect->State();
    if (state == "waiting" || state == "burst") return false;
    const int32_t heroId = reward.heroId;
    const HeroRarity rarity = reward.heroRarity;
    effect->Open(reward.capsule, [heroId, rarity] {
        ResourceManager* registry = ResourceManager::Instance();
        const VARNHero* hero = registry ? registry->GetRawVARNHero(heroId, rarity) : nullptr;
        if (!hero) return;
        registry->AddActiveVARNHeroes(heroId, rarity, 0, REWARD_SHARDS, false);
        if (UIManager* ui = UIManager::Instance()) ui->ShowGachaResult(*hero, REWARD_SHARDS);
    });
    return true;
}

}  // namespace ulvo
