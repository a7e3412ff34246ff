#include "progression/gacha_dump.h"

#include "platform/core/game_object.h"
#include "platform/core/state_dump.h"
#include "ui/gacha_effect.h"
#include "ui/gacha_result.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

const GachaEffect* Capsule() {
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    GameObject* node = menu ? menu->gachaAnimation.Get() : nullptr;
    return node ? node->GetComponent<GachaEffect>() : nullptr;
}

nlohmann::json LastResult() {
    UIManager* ui = UIManager::Instance();
    const GachaResult* result = ui ? ui->gachaResult.Get() : nullptr;
    nlohmann::json heroes = nlohmann::json::array();
    if (result)
        for (const GachaResult::Entry& e : result->lastResult)
            heroes.push_back({{"id", e.id}, {"rarity", ToString(e.rarity)}, {"shards", e.shards}});
    return {{"heroes", heroes}, {"showing", result && result->gameObject()->activeInHierarchy()}};
}

nlohmann::json Gacha() {
    nlohmann::json j;
    if (const GachaEffect* capsule = Capsule())
        j = {{"state", capsule->State()}, {"taps", capsule->tap}, {"rarity", ToString(capsule->currentRarity)}};
    j["lastResult"] = LastResult();
    return j;
}

}  // namespace

void GachaDump::Register() { StateDump::AddSection("gacha", Gacha); }

void GachaDump::Unregister() { StateDump::RemoveSection("gacha"); }

}  // namespace ulvo
