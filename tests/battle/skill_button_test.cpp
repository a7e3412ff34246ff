// The skill bar's button: the cool-down label, the fill and the click state over a cool-down.
#include <gtest/gtest.h>

#include "battle/skill_button.h"
#include "platform/core/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace ulvo {
namespace {

// Checks the button in two parts: the static text formatting on bare numbers, and the cool-down on
// a small hand-built scene stepped one frame at a time. SetCooldown starts the count, and running
// a frame then updates the label, fill and click state from game time. The scene tests therefore
// move cooldownEnd and run a frame before they look at the result.
TEST(SkillButtonTest, CooldownLabelShowsMinutesAboveOneMinuteAndTenthsBelow) {
    struct Case {
        float left;
        const char* shown;
    };
    // Minutes start strictly above 60 seconds, and neither part is padded: 545.2 is 9 * 60 + 5.2,
    // so "9:5", while exactly 60 still reads "60.0". Negative time left shows as zero.
    for (const Case& c : std::vector<Case>{{2099.98f, "34:59"},
                                           {545.2f, "9:5"},
                                           {60.5f, "1:0"},
                                           {60.0f, "60.0"},
                                           {59.94f, "59.9"},
                                           {0.04f, "0.0"},
                                           {-1.0f, "0.0"}})
        EXPECT_EQ(Skill_Button::FormatCooldown(c.left), c.shown) << c.left;
}

class SkillButtonScene : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        GameObject* root = GameObject::Create("Skill");
        button = root->AddComponent<Skill_Button>();
        GameObject* btn = GameObject::Create("Button", root);
        button->skillBtn = btn->AddComponent<Button>();
        button->duration = GameObject::Create("Fill", root)->AddComponent<Image>();
        button->cooldownText = GameObject::Create("Cooldown", root)->AddComponent<Text>();
        button->cooldownText->gameObject()->SetActive(false);
    }
    void TearDown() override { Scene::SetActive(nullptr); }
    void Frame() { loop.RunFrame(1 / 60.0); }

    Scene scene;
    // Members are initialised in declaration order, so the scene must stay above the loop built
    // from it.
    FrameLoop loop{scene};
    Skill_Button* button = nullptr;
};

TEST_F(SkillButtonScene, WarCryCooldownCountsDownThenFreesTheButton) {
    button->SetCooldown(2100);
    Frame();
    Text* label = button->cooldownText.Get();
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text, "34:59");
    EXPECT_FALSE(button->skillBtn->interactable);
    EXPECT_NEAR(button->duration->fillAmount, (1 / 60.0f) / 2100, 1e-6);

    // The cool-down counts in game time: move its end instead of waiting for it.
    const auto endIn = [&](double seconds) { button->cooldownEnd = Time::time() + seconds + 1 / 60.0; };
    // endIn adds one frame because Frame moves the clock on before the label is read, leaving 60.5
    // seconds: one minute and a dropped half second.
    endIn(60.5);
    Frame();
    EXPECT_EQ(label->text, "1:0");
    endIn(42.0);
    Frame();
    EXPECT_EQ(label->text, "42.0");
    EXPECT_NEAR(button->elapsedTime, 2100 - 42.0f, 1e-3);

    button->cooldownEnd = Time::time() + 0.01;  // ends within the next frame
    Frame();
    EXPECT_FALSE(button->onCooldown);
    EXPECT_TRUE(button->skillBtn->interactable);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_EQ(button->duration->fillAmount, 1);
}

TEST_F(SkillButtonScene, ZeroCooldownMeansThirtySeconds) {
    button->SetCooldown(0);
    // Zero is replaced by the default length, so the button still goes through a real cool-down.
    EXPECT_EQ(button->cooldownDuration, 30);
    EXPECT_TRUE(button->onCooldown);
    EXPECT_EQ(button->duration->fillAmount, 0);
}

}  // namespace
}  // namespace ulvo
