// The whole game, started, with handles on the game menu's pieces and ways to press them.
#pragma once

#include "battle/skill_manager.h"
#include "battle/skill_page.h"
#include "battle/skills_ulvo.h"
#include "battle/ulvo_page.h"
#include "numbers/game_formulas.h"
#include "platform/ui/button.h"
#include "scenario/game_fixture.h"
#include "ui/in_game_ui_bottom.h"

namespace ulvo::testing {

class MenuFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameFormulas::buyMultiplier = 1;
        GameFormulas::onMaxBuy = false;
        StartGame();
    }
    void TearDown() override {
        GameFormulas::buyMultiplier = 1;
        GameFormulas::onMaxBuy = false;
        GameFixture::TearDown();
    }

    InGameUI_Bottom& Menu() { return *UIManager::Instance()->gameMenu.Get(); }
    UlvoPage& Page() { return *Menu().ulvoPage.Get(); }
    SkillManager& Skills() { return *SkillManager::Instance(); }
    Skill_Button& BarButton(ULVOSkill s) { return *Menu().skillPage->ButtonFor(s); }
    UpgradeSkill_Button& SkillRow(ULVOSkill s) { return *Page().skillSide->skillButtons[static_cast<size_t>(s)].Get(); }
    Hero& Ulvo() { return *Game().playerHero; }
    const Generator& Gen(std::string_view name) { return *Registry().GetGenerator(name); }

    // The gold as coins would bring it: the price buttons see it on the next frame.
    void SetMoney(const BigInteger& money) {
        Game().playerData->money = money.ToString();
        Frame();
    }
    BigInteger Money() { return BigInteger::Parse(Game().playerData->money); }
    // A pointer click: nothing while the button does not take clicks.
    static void Click(Button* button) {
        ASSERT_TRUE(button);
        if (button->isActiveAndEnabled() && button->IsInteractable()) button->onClick.Invoke();
    }
    void PressKey(Key key) {
        Input::FeedKey(key, true);
        loop().RunFrame(kFrame);
        Input::BeginFrame();
        Input::FeedKey(key, false);
    }
    // Teaches a skill without paying, as a restored save would.
    void Learn(ULVOSkill s, int32_t level) {
        Skills().Level(s) = level;
        Menu().skillPage->ReInitSkillBtn();
    }
};

}  // namespace ulvo::testing
