// Stage-milestone quests: the quest in progress, its reward when the stage reaches it, the next one.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/quest_stage.h"
#include "model/varn_hero.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"
#include "platform/task/task.h"

namespace ulvo {

class QuestManager : public Component, public SceneSingleton<QuestManager> {
    ULVO_COMPONENT(QuestManager)
public:
    // Shards of its hero that a quest reward grants.
    static constexpr int32_t REWARD_SHARDS = 10;

    std::string activeQuestId;          // empty until a quest is shown
    int32_t requiredQuestLevel = -1;    // NO_QUEST_LEVEL once every quest is done
    std::vector<QuestStage> questList;  // in load order, the quest order

    // Staged start-up: loads the quests of "Quests", then CheckQuest.
    Task Init();
    // When the stage has reached the quest in progress: pays its reward and shows the next quest.
    void CheckQuest();
    // Shows the quest in progress for a stage the game now stands at, paying nothing: the first
    // above it, as at a start (a login that brought the account's stage).
    void ShowQuestFor(int32_t level);
    // Grants the reward of a quest id (the shards of its content's rewardHero, through the
    // Ledger), then shows them in the capsule; once it is tapped open, the result panel. Any
    // other id gives nothing. While the capsule still waits for another draw, the showing waits
    // its turn instead of replacing that draw.
    void GetReward(const std::string& id);
    // The first quest whose required stage is above level, or nullptr.
    const QuestStage* GetQuest(int32_t level) const;
    // The hero a quest id's reward pays shards of, or nullptr.
    const VARNHero* RewardOf(std::string_view id) const;

protected:
    void Awake() override;
    // Opens the next waiting reward once the capsule is free.
    void Update() override;

private:
    // Opens the capsule for a granted reward; false while the capsule is busy with another draw.
    static bool ShowReward(const VARNHero& hero);

    std::deque<VARNHero> waitingRewards_;
};

}  // namespace ulvo
