// Stage-milestone quests: the quest in progress, its reward when the stage reaches it, the next one.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hero_rarity.h"
#include "model/quest_stage.h"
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

    // A reward id's hero and the rarity its capsule bursts in.
    struct Reward {
        std::string_view id;
        HeroRarity capsule;
        int32_t heroId;
        HeroRarity heroRarity;
    };

    std::string activeQuestId;          // empty until a quest is shown
    int32_t requiredQuestLevel = -1;    // NO_QUEST_LEVEL once every quest is done
    std::vector<QuestStage> questList;  // in load order, the quest order

    // Staged start-up: loads the quests of "Quests", then CheckQuest.
    Task Init();
    // When the stage has reached the quest in progress: pays its reward and shows the next quest.
    void CheckQuest();
    // Shows the capsule of a known reward id; once it is tapped open, grants the hero's shards and
    // shows them. Any other id gives nothing. While the capsule still waits for another draw, the
    // reward waits its turn instead of replacing that draw.
    void GetReward(const std::string& id);
    // The first quest whose required stage is above level, or nullptr.
    const QuestStage* GetQuest(int32_t level) const;
    // The reward of an id, or nothing.
    static std::optional<Reward> RewardOf(std::string_view id);

protected:
    void Awake() override;
    // Opens the next waiting reward once the capsule is free.
    void Update() override;

private:
    // Opens the capsule for a known reward; false while the capsule is busy with another draw.
    bool OpenReward(const Reward& reward);

    std::deque<Reward> waitingRewards_;
};

}  // namespace ulvo
