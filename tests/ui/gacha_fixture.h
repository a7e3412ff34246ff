// The whole game, started, with the gacha capsule and the result screen at hand.
#pragma once

#include "platform/core/game_object.h"
#include "scenario/game_fixture.h"
#include "ui/gacha_effect.h"
#include "ui/gacha_result.h"
#include "ui/in_game_ui_bottom.h"
#include "util/l_logger.h"

namespace ulvo::testing {

class GachaFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        LLogger::debugActive = true;
    }

    InGameUI_Bottom& Menu() { return *UIManager::Instance()->gameMenu.Get(); }
    GachaEffect& Capsule() { return *Menu().gachaAnimation->GetComponent<GachaEffect>(); }
    GameObject& ModalWindow() { return *Capsule().gameObject()->parent(); }
    GachaResult& Result() { return *UIManager::Instance()->gachaResult.Get(); }
    std::string CapsuleState() { return Capsule().anim->currentState(); }
    // A click on the capsule's tap area, as the pointer gives it.
    void TapCapsule() {
        Button* area = Capsule().tapArea.Get();
        ASSERT_TRUE(area && area->isActiveAndEnabled());
        area->onClick.Invoke();
        Frame();
    }
    const VARNHero& Hero(int position) { return *Registry().GetRawVARNHero(position); }
    const VARNHero& HeroOf(HeroRarity rarity) {
        for (int i = 0; i < Registry().GetVARNHeroCount(); ++i)
            if (Hero(i).rarity == rarity) return Hero(i);
        return Hero(0);
    }
};

}  // namespace ulvo::testing
