// The stage indicator's labels, marks and slide; the transition plates; the drifting cloud.
#include <gtest/gtest.h>

#include "platform/core/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_manager.h"
#include "progression/stage_manager.h"
#include "support/frame_steps.h"
#include "ui/cloud_lerp.h"
#include "ui/stage_indicator.h"
#include "ui/stage_indicator_bubble.h"
#include "ui/stage_transition_overlay.h"

namespace ulvo {
namespace {

// Builds a strip of four stage bubbles by hand and checks the labels, marks, colours and positions
// the indicator gives them, then tests the transition plates and a drifting cloud. Each fixture
// makes its own scene active before it creates objects, and time passes only when a test plays
// seconds through the frame loop. Run starts an indicator task and plays its first moments; Labels
// and Marks then reduce the four bubbles to short strings, so that one comparison covers the
// strip.
class StageIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        TweenManager::Install(&tweens);
        loop.AddSystem(&tweens);
        StageManager* stages = GameObject::Create("Managers")->AddComponent<StageManager>();
        stages->stageSpriteList = {"Area0", "Area1", "Area2"};
        GameObject* strip = GameObject::Create("Strip");
        strip->AddComponent<RectTransform>();
        indicator = strip->AddComponent<StageIndicator>();
        indicator->onGone = GameObject::Create("OnGone", strip)->AddComponent<RectTransform>();
        indicator->onGone->anchoredPosition = {-256, 0};
        const char* names[] = {"Previous", "Current", "Next", "NextAfter"};
        // The bubbles land at x = -128, 0, 128 and 256, which leaves onGone one step of 128 to the
        // left of the first.
        for (int i = 0; i < 4; ++i) bubbles[i] = Bubble(strip, names[i], static_cast<float>(i - 1) * 128);
        indicator->previous = bubbles[0];
        indicator->current = bubbles[1];
        indicator->next = bubbles[2];
        indicator->nextAfter = bubbles[3];
        indicator->nextImage = bubbles[2]->stageImage.Get();
        indicator->nextAfterImage = bubbles[3]->stageImage.Get();
        indicator->currToPrevLine = GameObject::Create("PrevLine", strip);
        indicator->currToNextLine = GameObject::Create("NextLine", strip);
    }
    // Both globals point at members of the fixture, so they are cleared before those members are
    // destroyed.
    void TearDown() override {
        TweenManager::Install(nullptr);
        Scene::SetActive(nullptr);
    }
    StageIndicator_Bubble* Bubble(GameObject* strip, const char* name, float x) {
        GameObject* go = GameObject::Create(name, strip);
        go->AddComponent<RectTransform>()->anchoredPosition = {x, 0};
        auto* bubble = go->AddComponent<StageIndicator_Bubble>();
        bubble->stageImage = go->AddComponent<Image>();
        GameObject* number = GameObject::Create("Number", go);
        number->AddComponent<RectTransform>();
        bubble->stageText = number->AddComponent<Text>();
        bubble->questionMark = GameObject::Create("QuestionMark", go);
        bubble->questionMark->SetActive(false);
        return bubble;
    }
    void Run(Task task) {
        indicator->StartTask(std::move(task));
        Seconds(0.1);
    }
    void Seconds(double s) { testing::PlaySeconds(loop, s); }
    // Joins the texts in strip order with single spaces. Inactive bubbles are read too, so the
    // waiting fourth label can be checked while it is hidden.
    std::string Labels() const {
        std::string all;
        for (const auto* b : bubbles) all += (all.empty() ? "" : " ") + b->stageText->text;
        return all;
    }
    // Per bubble left to right: '?' grey and marked, 'w' white and unmarked, 'x' a mix.
    std::string Marks() const {
        std::string all;
        for (const auto* b : bubbles) {
            const bool grey = b->stageImage->color == StageIndicator::MARKED_TINT;
            const bool marked = b->questionMark->activeSelf();
            // A bubble whose tint and question mark disagree gives 'x', so a half-applied change
            // fails the comparison instead of passing as either state.
            all += grey && marked ? '?' : !grey && !marked ? 'w' : 'x';
        }
        return all;
    }

    Scene scene;
    FrameLoop loop{scene};
    TweenManager tweens;
    StageIndicator* indicator = nullptr;
    StageIndicator_Bubble* bubbles[4] = {};
};

TEST_F(StageIndicatorTest, InitLabelsAndMarksTheBubblesAroundTheLevel) {
    const struct {
        int level;
        const char* labels;  // the three shown bubbles and the waiting fourth
        const char* marks;
    } cases[] = {
        {9, "8 9 10 11", "www?"},
        {10, "9 10 11 12", "ww?w"},
        {1, "", "wwww"},
    };
    // The cases share one indicator, so each Init must also undo what the one before it left. In
    // the first two rows the '?' falls on stage 11: the fourth bubble from level 9, the third from
    // level 10. Level 1 comes last because the checks after the loop read the strip it leaves.
    for (const auto& c : cases) {
        Run(indicator->Init(c.level));
        // Level 1 has no previous stage, so the text of the first bubble is left open and the
        // other three are checked after the loop.
        if (c.level != 1) {
            EXPECT_EQ(Labels(), c.labels) << c.level;
        }
        EXPECT_EQ(Marks(), c.marks) << c.level;
        EXPECT_FALSE(bubbles[3]->gameObject()->activeSelf()) << "after next waits off-strip";
        EXPECT_EQ(bubbles[3]->gameObject()->GetComponent<RectTransform>()->sizeDelta, StageIndicator::HIDDEN_SIZE);
    }
    EXPECT_FALSE(bubbles[0]->gameObject()->activeSelf()) << "level 1 has no previous stage";
    EXPECT_FALSE(indicator->currToPrevLine->activeSelf());
    EXPECT_EQ(bubbles[1]->stageText->text + bubbles[2]->stageText->text + bubbles[3]->stageText->text, "123");
}

TEST_F(StageIndicatorTest, TheMarkedNextStageTurnsWhiteAsItSlidesIntoTheCentre) {
    Run(indicator->Init(10));
    const Vec2 centre = indicator->currAnchorPos;
    indicator->SwitchStage(11);
    // Stops inside the slide: the question mark must be gone already, while the red channel is
    // still strictly between the grey tint and white.
    Seconds(0.25);
    EXPECT_FALSE(bubbles[2]->questionMark->activeSelf());
    const Color halfway = bubbles[2]->stageImage->color;
    EXPECT_GT(halfway.r, StageIndicator::MARKED_TINT.r);
    EXPECT_LT(halfway.r, 1.0f) << "fading, not switched";
    EXPECT_TRUE(bubbles[3]->gameObject()->activeSelf()) << "after next grows in during the slide";
    Seconds(0.35);
    EXPECT_EQ(Labels(), "10 11 12 13");
    EXPECT_EQ(Marks(), "wwww");
    // The bubble objects keep their roles after the slide: bubbles[1] is again the centre one, now
    // labelled 11, at the position noted before the move.
    RectTransform* middle = bubbles[1]->gameObject()->GetComponent<RectTransform>();
    EXPECT_EQ(middle->anchoredPosition, centre) << "the same bubbles jump back home";
    EXPECT_EQ(middle->sizeDelta, indicator->bigStage);
    EXPECT_FALSE(bubbles[3]->gameObject()->activeSelf());
    EXPECT_TRUE(indicator->currToNextLine->activeSelf());
}

TEST_F(StageIndicatorTest, EachBubbleShowsTheArtworkOfItsStagesArea) {
    // Level 21 shows stages 20, 21 and 22, which puts the change from the second artwork to the
    // third between the current and the next bubble.
    Run(indicator->Init(21));
    EXPECT_EQ(bubbles[0]->stageImage->sprite, "Area1");
    EXPECT_EQ(bubbles[1]->stageImage->sprite, "Area1");
    EXPECT_EQ(bubbles[2]->stageImage->sprite, "Area2") << "stage 22";
}

class StageDecorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        root = GameObject::Create("Overlay");
        overlay = root->AddComponent<StageTransitionOverlay>();
        for (int i = 0; i < 4; ++i) overlay->stagePlates.push_back(GameObject::Create("Stage", root));
        for (int i = 0; i < 2; ++i) overlay->dungeonPlates.push_back(GameObject::Create("Dungeon", root));
        // Left inactive because the display time counts from activation, which the test triggers
        // itself.
        root->SetActive(false);
    }
    void TearDown() override { Scene::SetActive(nullptr); }
    void Seconds(double s) { testing::PlaySeconds(loop, s); }
    Scene scene;
    FrameLoop loop{scene};
    GameObject* root = nullptr;
    StageTransitionOverlay* overlay = nullptr;
};

TEST_F(StageDecorTest, APlateShowsAloneForThreeSecondsFromTheFirstActivation) {
    // The number counts from one, so 3 selects the plate at index 2. It is chosen while the root
    // is still inactive.
    overlay->ShowTransition(3);
    root->SetActive(true);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(overlay->stagePlates[i]->activeSelf(), i == 2) << i;
    for (const auto& plate : overlay->dungeonPlates) EXPECT_FALSE(plate->activeSelf());

    Seconds(2);
    overlay->ShowDungeonTransition(2);
    root->SetActive(true);  // already shown: no new timer
    EXPECT_FALSE(overlay->stagePlates[2]->activeSelf());
    EXPECT_TRUE(overlay->dungeonPlates[1]->activeSelf());
    // This makes 3.1 seconds since the first activation but only 1.1 since the second plate, so a
    // restarted timer would still be showing it.
    Seconds(1.1);
    EXPECT_FALSE(root->activeSelf()) << "the first timer ends the display";
}

TEST_F(StageDecorTest, APingPongCloudWithoutLoopingGoesOutAndBackThenRestsAtItsStart) {
    GameObject* go = GameObject::Create("Cloud");
    go->transform.SetPosition({0, 0, 3});
    CloudLerp* cloud = go->AddComponent<CloudLerp>();
    cloud->startX = -4;
    cloud->endX = 4;
    cloud->minY = cloud->maxY = 2;
    // Equal minimum and maximum leave nothing to chance: each way takes one second and the height
    // is 2.
    cloud->minDuration = cloud->maxDuration = 1;
    cloud->pingPong = true;
    cloud->easeCurve = AnimationCurve::Linear();
    // The cloud covers 8 units in a second, so 0.02 seconds into the way back it is about 0.16
    // from the far end, within the tolerance of 0.2.
    Seconds(1.02);
    EXPECT_NEAR(go->transform.position().x, 4, 0.2) << "out";
    Seconds(1.1);
    EXPECT_TRUE(cloud->pingPongDone);
    Seconds(1.0);
    EXPECT_EQ(go->transform.position(), (Vec3{-4, 2, 3})) << "rests exactly at its start";
}

}  // namespace
}  // namespace ulvo
