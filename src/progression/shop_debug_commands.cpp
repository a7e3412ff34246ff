/*
 * Drives the shop's advert offers and gacha draws from the console, with no advert or server
 * involved. The handlers call the same pop-up and ShopManager methods as the running game, after
 * StartedShop has confirmed that start-up is over. They return an error text, or an empty string
 * on success.
 */
#include "progression/shop_debug_commands.h"

#include "platform/core/debug_commands.h"
#include "progression/shop_manager.h"
#include "ui/side_pop_up_in_game_top.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

constexpr const char* NOT_STARTED = "the game has not finished starting";

// The running game's shop, or null while start-up is still running.
ShopManager* StartedShop() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->OnInit() ? ShopManager::Instance() : nullptr;
}

// Shows an offer as the offer timer would; the timer and its count are left alone.
std::string Offer(const DebugCommands::Args& args) {
    SidePopUp_InGameTop* offers = SidePopUp_InGameTop::OnHud();
    if (!StartedShop() || !offers) return NOT_STARTED;
    if (args.size() != 1) return "one kind is needed";
    const std::string& kind = args[0];
    // Handled ahead of the availability check, which would refuse the command in the very case it
    // is for: an offer on screen.
    if (kind == "end") {
        offers->EndOffer();
        return {};
    }
    if (!offers->IsPopUpAvailable()) return "another offer is showing";
    if (kind == "shard") offers->CallPopUpFreeGacha();
    else if (kind == "money") offers->CallPopUpFreeMoney();
    else if (kind == "diamond") offers->CallPopUpFreeDiamond();
    else return "unknown kind " + kind;
    return {};
}

std::string GachaAnswer(const DebugCommands::Args& args) {
    ShopManager* shop = StartedShop();
    if (!shop) return NOT_STARTED;
    // A lone "failed" becomes an empty optional, meaning no answer came. Other words go through as
    // slugs, and no words at all make an empty list that grants nothing.
    if (args.size() == 1 && args[0] == "failed") shop->OnStoreGachaAnswer(std::nullopt);
    else shop->OnStoreGachaAnswer(args);
    return {};
}

std::string GachaDraw(const DebugCommands::Args& args) {
    ShopManager* shop = StartedShop();
    if (!shop) return NOT_STARTED;
    if (!args.empty()) return "it takes no arguments";
    // This is a real draw: the shard is claimed through the Ledger, not just shown.
    shop->GetLocalGacha();
    return {};
}

}  // namespace

void ShopDebugCommands::Register() {
    DebugCommands::Register("offer", "offer shard|money|diamond|end: shows that advert offer, or withdraws it", Offer);
    DebugCommands::Register("gacha-answer",
                            "gacha-answer SLUG...|failed: plays the server's answer to a chest purchase", GachaAnswer);
    DebugCommands::Register("gacha-draw", "gacha-draw: the shard advert's draw, without the advert", GachaDraw);
}

}  // namespace ulvo
