/*
 * Adds a "shards" console command that checks its three words, looks the hero up and grants the
 * shards through the Ledger. The handler's returned text is the error to show; an empty string
 * means success.
 */
#include "progression/roster_debug_commands.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "persistence/ledger.h"
#include "platform/core/debug_commands.h"
#include "progression/resource_manager.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

// Accepts a word that is a number from end to end: "12x" fails because parsing stops at the x,
// 3000000000 fails as out of range, and "-1" fails when low is 0.
std::optional<int32_t> WholeNumber(const std::string& word, int32_t low) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < low) return std::nullopt;
    return value;
}

std::string GrantShards(const DebugCommands::Args& args) {
    if (args.size() != 3) return "shards needs a hero id, a rarity and a count";
    const std::optional<int32_t> id = WholeNumber(args[0], std::numeric_limits<int32_t>::min());
    const std::optional<HeroRarity> rarity = ParseEnum<HeroRarity>(args[1]);
    const std::optional<int32_t> count = WholeNumber(args[2], 0);
    if (!id) return "the hero id must be a whole number";
    if (!rarity) return "the rarity must be Normal, Rare or Legendary";
    if (!count) return "the count must be a whole number from 0 to 2147483647";
    UIManager* ui = UIManager::Instance();
    ResourceManager* registry = ResourceManager::Instance();
    // The registry instance exists from its Awake, before its lists are filled, so its presence
    // alone does not prove that start-up is done.
    if (!ui || !ui->OnInit() || !registry) return "the game has not finished starting";
    const VARNHero* hero = registry->GetRawVARNHero(*id, *rarity);
    if (!hero) return fmt::format("no hero {} {} is defined", *id, args[1]);
    Ledger::DebugGrantShards(*hero, *count);
    return {};
}

}  // namespace

void RosterDebugCommands::Register() {
    DebugCommands::Register("shards", "shards ID RARITY N: grants N shards of a hero (0 counts as 1), as a reward does",
                            GrantShards);
}

}  // namespace ulvo
