/*
 * Holds the prestige points as decimal text in the game's player data and turns them into a
 * BigInteger for arithmetic. Set stores the text first, then passes the change to whichever menu
 * parts exist. Spend is a read, a comparison and a Set.
 */
#include "progression/prestige_points.h"

#include "battle/game_manager.h"
#include "ui/artifact_card_artifact.h"
#include "ui/artifact_page.h"
#include "ui/currency_game_menu.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {

BigInteger PrestigePoints::Get() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerData) return BigInteger(0);
    return BigInteger::TryParse(game->playerData->prestigePoints).value_or(BigInteger(0));
}

void PrestigePoints::Set(const BigInteger& points) {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerData) return;
    game->playerData->prestigePoints = points.ToString();
    if (Currency_GameMenu* currency = UIManager::MenuCurrency()) currency->ChangePrestigePointText(points);
    ArtifactCard_Artifact::RefreshShownPrices();
    UIManager* ui = UIManager::Instance();
    if (InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr)
        if (ArtifactPage* page = menu->artifactPage.Get()) page->ShowAffordable();
}

bool PrestigePoints::Spend(const BigInteger& price) {
    // Get answers 0 without a profile, so without this check a price of 0 would report success
    // with nothing stored.
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerData) return false;
    const BigInteger points = Get();
    // An exact match is enough: 5 points pay a price of 5 and leave 0.
    if (points < price) return false;
    Set(points - price);
    return true;
}

}  // namespace ulvo
