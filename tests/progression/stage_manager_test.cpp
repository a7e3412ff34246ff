// The stage sceneries: which one a stage shows, when a change plays the transition, dungeon
// sceneries and the area pictures.
#include <gtest/gtest.h>

#include "platform/core/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "progression/stage_info.h"
#include "progression/stage_manager.h"
#include "support/frame_steps.h"

namespace ulvo {
namespace {

class StageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        stages = GameObject::Create("Managers")->AddComponent<StageManager>();
        // Two stage sceneries with upper stages 20 and 40, and one dungeon scenery.
        for (float upper : {20.0f, 40.0f}) stages->stageList.push_back(Scenery(false, upper));
        stages->dungeonList.push_back(Scenery(true, 0));
    }
    void TearDown() override { Scene::SetActive(nullptr); }
    StageInfo* Scenery(bool dungeon, float upper) {
        GameObject* go = GameObject::Create(dungeon ? "Dungeon" : "Stage" + std::to_string(static_cast<int>(upper)));
        go->SetActive(false);
        StageInfo* info = go->AddComponent<StageInfo>();
        info->stageRange = {0, upper};
        info->isDungeon = dungeon;
        return info;
    }
    void Seconds(double s) { testing::PlaySeconds(loop, s); }
    void Change(int level, bool onInit) {
        stages->StartChangeStage(level, onInit);
        Seconds(0.05);
    }
    GameObject* Shown() {
        StageInfo* shown = stages->ShownScene();
        return shown ? shown->gameObject() : nullptr;
    }
    GameObject* StageScene(size_t i) { return stages->stageList[i]->gameObject(); }

    Scene scene;
    // Declared after the scene because it is built from it; members are constructed in this order.
    FrameLoop loop{scene};
    StageManager* stages = nullptr;
};

TEST_F(StageManagerTest, StagesChooseTheFirstSceneryAboveThemAndChangeBehindTheTransition) {
    Change(5, true);
    EXPECT_EQ(Shown(), StageScene(0)) << "start-up at stage 5";
    EXPECT_EQ(stages->maxRange, 20);

    Change(22, false);
    EXPECT_EQ(Shown(), StageScene(0)) << "the old scenery stays while the plate comes in";
    Seconds(StageManager::TRANSITION_LEAD);
    EXPECT_EQ(Shown(), StageScene(1));
    EXPECT_EQ(stages->maxRange, 40);

    // 33 lies below the current upper stage of 40, so even a full second later nothing may have
    // changed.
    Change(33, false);
    Seconds(1);
    EXPECT_EQ(Shown(), StageScene(1)) << "stage 33 is still covered";
}

TEST_F(StageManagerTest, LeavingADungeonBringsTheStageSceneryBack) {
    Change(22, true);
    stages->ChangeDungeonStage();
    EXPECT_EQ(Shown(), stages->dungeonList[0]->gameObject());
    EXPECT_TRUE(stages->DungeonSceneShown());

    // The same stage as before the dungeon. If the manager still held 40 as its range, it would
    // find 22 covered and leave the dungeon on screen.
    Change(22, false);
    Seconds(1);
    EXPECT_EQ(Shown(), StageScene(1)) << "the shown upper stage is forgotten after a dungeon";
}

TEST_F(StageManagerTest, EnteringADungeonDropsAStageChangeStillBehindItsPlate) {
    Change(5, true);
    Change(22, false);
    // Comes while the change to stage 22 is still waiting. The second that follows is long enough
    // for that change to replace the dungeon if it were not dropped.
    stages->ChangeDungeonStage();
    Seconds(1);
    EXPECT_TRUE(stages->DungeonSceneShown());
}

// Past the last area the stages stay in the last scenery, and so does the indicator's picture
// (it once wrapped around to the first area's art at stage 66).
TEST_F(StageManagerTest, AreasPastTheLastKeepTheLastPictureAndNegativeAreasHaveNone) {
    EXPECT_FALSE(stages->GetStageSprite(0)) << "no pictures";
    stages->stageSpriteList = {"A", "B", "C"};
    EXPECT_EQ(stages->GetStageSprite(1), "B");
    EXPECT_EQ(stages->GetStageSprite(3), "C");
    EXPECT_EQ(stages->GetStageSprite(100), "C");
    EXPECT_FALSE(stages->GetStageSprite(-1));
}

}  // namespace
}  // namespace ulvo
