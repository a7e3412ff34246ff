// libFuzzer target: a save file as the game takes it at start-up. SerializationManager::Load reads
// it into a live profile (its damaged fields reset) or keeps it aside as unreadable, and keeps
// every damaged file aside whole; from a loaded profile, what start-up and
// the first minutes of play compute must come back normally and soon: the monster's and the
// boss's hit points and gold, the main hero's tap damage and critical values, and the prices of
// the next levels of every mastery and skill, single and in the largest purchase the gold allows.
// A level the formulas would take minutes over shows as a libFuzzer timeout; a refused level as
// a crash (uncaught exception).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/upgrade_price.h"
#include "numbers/game_formulas.h"
#include "persistence/profile_check.h"
#include "persistence/serialization_manager.h"
#include "platform/core/platform_log.h"
#include "platform/store/app_paths.h"
#include "util/l_logger.h"

namespace {

using namespace ulvo;

// The curves start-up prices with: the three masteries and the five skills, from the shipped content.
const std::map<std::string, Generator>& Curves() {
    static const std::map<std::string, Generator> curves = [] {
        std::map<std::string, Generator> found;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(ULVO_ASSETS_DIR) / "Generators")) {
            const nlohmann::json j = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
            if (!j.is_object() || !j.contains("generatorName")) continue;
            Generator g;
            g.generatorName = j.value("generatorName", "");
            g.initialCost = j.value("initialCost", "0");
            g.coefficient = j.value("coefficient", 1.0f);
            g.initialRevenue = j.value("initialRevenue", "0");
            found[g.generatorName] = g;
        }
        for (const char* name : {"Hero", "HeroCritical", "HeroLuck", "SuperiorStrike", "BullsEye", "MakeItRain",
                                 "WarCry", "Doppelganger"}) {
            if (!found.count(name)) std::abort();  // the fuzzer must price what the game prices
        }
        return found;
    }();
    return curves;
}

void PriceNextLevels(int32_t level, const Generator& gen, const BigInteger& money) {
    GameFormulas::GetUpgradeCost(level + 1, gen, 1);
    UpgradePrice::Sum(level, gen, GameFormulas::BUYING_MULTIPLIER.back());
    UpgradePrice::Max(level, gen, money);
}

// What start-up and play compute from a loaded profile.
void Play(const PlayerProfile& p) {
    if (!ProfileCheck::Problem(p).empty()) std::abort();  // Load gave a profile the check refuses
    const BigInteger money = BigInteger::Parse(p.money);
    BigInteger::Parse(p.prestigePoints);
    BigInteger::Parse(p.diamond).ToInt64();
    GameFormulas::GetEnemyGold(GameFormulas::GetEnemyHealth(p.currentLevel, false));
    GameFormulas::GetEnemyGold(GameFormulas::GetEnemyHealth(p.currentLevel, true));
    GameFormulas::GetEnemyHealth(p.currentLevel + 1, true);
    GameFormulas::GetHeroCalculatedDamage(p.heroSlash);
    GameFormulas::GetHeroCritDamageMultiplier(p.heroCritical);
    GameFormulas::GetHeroCritChance(p.heroLuck);
    GameFormulas::CalculatePrestigePoint(p.currentLevel);
    const auto& curves = Curves();
    PriceNextLevels(p.heroSlash, curves.at("Hero"), money);
    PriceNextLevels(p.heroCritical, curves.at("HeroCritical"), money);
    PriceNextLevels(p.heroLuck, curves.at("HeroLuck"), money);
    PriceNextLevels(p.superiorStrike, curves.at("SuperiorStrike"), money);
    PriceNextLevels(p.bullsEye, curves.at("BullsEye"), money);
    PriceNextLevels(p.makeItRain, curves.at("MakeItRain"), money);
    PriceNextLevels(p.warCry, curves.at("WarCry"), money);
    PriceNextLevels(p.doppelganger, curves.at("Doppelganger"), money);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (std::filesystem::temp_directory_path() / "ulvo-profile-fuzz-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    AppPaths::SetDataDirOverride(folder);
    std::filesystem::create_directories(SerializationManager::SavesFolder());
    PlatformLog::SetSink([](LogSeverity, std::string_view) {});
    LLogger::debugActive = false;
    Curves();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path path = SerializationManager::SavePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    DamagedSave damaged;
    const std::optional<PlayerProfile> profile = SerializationManager::Load(path, &damaged);
    // A damaged save is kept whole; a profile comes with a report only when fields were reset.
    if (!damaged.reason.empty()) {
        if (damaged.keptAs.empty() || ReadFile(damaged.keptAs) != bytes) std::abort();
        if (profile.has_value() == damaged.resetFields.empty()) std::abort();
        std::filesystem::remove(damaged.keptAs);
    } else if (!profile) {
        std::abort();  // a file that is there gives a profile or a report
    }
    if (profile) Play(*profile);
    return 0;
}
