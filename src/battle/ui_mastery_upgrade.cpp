/*
 * Raises the main hero's three mastery levels without payment and prints his current values into a
 * text label every frame. Each free upgrade bumps a level on the live hero, recomputes through
 * GameFormulas the one value that depends on it, and then has the hero page redraw its texts and
 * prices. Start wires the four buttons only while debug logging is on and otherwise hides the
 * object. Hero and pages are looked up again on each call.
 */
#include "battle/ui_mastery_upgrade.h"

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "battle/mastery_ulvo.h"
#include "battle/ulvo_page.h"
#include "numbers/game_formulas.h"
#include "platform/core/game_object.h"
#include "ui/button_courser.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"
#include "ui/ui_prestige.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UIMasteryUpgrade)

void UIMasteryUpgrade::DescribeFields(FieldList<UIMasteryUpgrade>& f) {
    f("slashUpgrade", &UIMasteryUpgrade::slashUpgrade);
    f("criticalUpgrade", &UIMasteryUpgrade::criticalUpgrade);
    f("luckUpgrade", &UIMasteryUpgrade::luckUpgrade);
    f("prestige", &UIMasteryUpgrade::prestige);
    f("statusText", &UIMasteryUpgrade::statusText);
}

namespace {

Hero* PlayerHero() {
    // Null until the game manager exists and holds a hero, so each caller tests the result first.
    GameManager* game = GameManager::Instance();
    return game && game->playerHero ? &*game->playerHero : nullptr;
}

UlvoPage* Page() {
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    return menu ? menu->ulvoPage.Get() : nullptr;
}

// The page's critical and luck rows, whose descriptions and prices follow a free level.
Mastery_Ulvo* MasteryRows() {
    UlvoPage* page = Page();
    return page ? page->masterySide.Get() : nullptr;
}

}  // namespace

void UIMasteryUpgrade::Start() {
    if (!LLogger::debugActive) {
        gameObject()->SetActive(false);
        return;
    }
    // The click handlers hold a handle instead of this and resolve it when clicked, so a click
    // that outlives the panel finds null and does nothing.
    Handle<UIMasteryUpgrade> self = this;
    const auto bind = [self](const Handle<Button>& button, void (UIMasteryUpgrade::*action)()) {
        ButtonCourser::AddFunction(button.Get(), [self, action] {
            if (UIMasteryUpgrade* panel = self.Get()) (panel->*action)();
        });
    };
    bind(slashUpgrade, &UIMasteryUpgrade::FreeSlash);
    bind(criticalUpgrade, &UIMasteryUpgrade::FreeCritical);
    bind(luckUpgrade, &UIMasteryUpgrade::FreeLuck);
    bind(prestige, &UIMasteryUpgrade::OpenPrestige);
}

void UIMasteryUpgrade::FreeSlash() {
    Hero* hero = PlayerHero();
    if (!hero) return;
    ++hero->slashMastery;
    hero->damage = GameFormulas::GetHeroCalculatedDamage(hero->slashMastery);
    // The page's labels and price follow, so the next paid purchase continues from here.
    if (UlvoPage* page = Page()) {
        page->ChangeDamageText(hero->damage);
        page->ChangeLevelText(hero->slashMastery);
        page->RefreshForCurrentAmount();
    }
}

void UIMasteryUpgrade::FreeCritical() {
    Hero* hero = PlayerHero();
    if (!hero) return;
    ++hero->criticalMastery;
    hero->critDmgMultiplier = GameFormulas::GetHeroCritDamageMultiplier(hero->criticalMastery);
    // The hero is already changed here; without the page only the redraw is skipped.
    if (Mastery_Ulvo* rows = MasteryRows()) {
        rows->ChangeCriticalDesc();
        rows->RefreshForCurrentAmount();
    }
}

void UIMasteryUpgrade::FreeLuck() {
    Hero* hero = PlayerHero();
    if (!hero) return;
    ++hero->luckMastery;
    hero->critChance = GameFormulas::GetHeroCritChance(hero->luckMastery);
    if (Mastery_Ulvo* rows = MasteryRows()) {
        rows->ChangeLuckDesc();
        rows->RefreshForCurrentAmount();
    }
}

// There is no stage-level check here, unlike UlvoPage::OnPrestige, so the panel opens at any
// level.
void UIMasteryUpgrade::OpenPrestige() {
    UIManager* ui = UIManager::Instance();
    if (UIPrestige* panel = ui ? ui->uiPrestige.Get() : nullptr) {
        panel->gameObject()->SetAsLastSibling();
        panel->gameObject()->SetActive(true);
    }
}

// Chance and multiplier are printed unscaled with two decimals: a critChance of 12.5 reads
// "12.50%".
std::string UIMasteryUpgrade::Status(const Hero& hero) {
    return fmt::format(
        "Slash Level: {}\nCrit Level: {}\nLuck Level: {}\nTap Damage: {}\nCrit Chance: {:.2f}%\nCrit Dmg: {:.2f}%",
        hero.slashMastery, hero.criticalMastery, hero.luckMastery, hero.damage.ToString(), hero.critChance,
        hero.critDmgMultiplier);
}

void UIMasteryUpgrade::Update() {
    Hero* hero = PlayerHero();
    // Without a hero the label keeps its last text.
    if (Text* label = statusText.Get(); label && hero) label->text = Status(*hero);
}

}  // namespace ulvo
