// What the server needs of the game's content, read from the same assets as the game: the heroes
// a draw can name, the artifacts an account can own and their prices, the diamond chests of the
// shop with their capsule tables, the quests and dungeons that pay shards, and the advert table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/capsule_table.h"
#include "model/hero_rarity.h"
#include "numbers/generator.h"

namespace ulvo::server {

struct HeroEntry {
    int32_t serverId = 0;  // its position in the content, from 1
    std::string slug;
    std::string name;
    HeroRarity rarity = HeroRarity::Normal;
};

struct ArtifactEntry {
    int32_t serverId = 0;  // the definition's slugId
    std::string name;
    std::string code;     // the name in lower case with dashes: "crown-of-ulvo"
    Generator generator;  // prices its levels, as on the artifact's card
};

struct ChestEntry {
    int32_t id = 0;
    std::string name;
    int32_t cost = 0;  // in diamonds
    int32_t draws = 1;
    CapsuleTable table;  // the rarity of each draw
};

struct QuestEntry {
    std::string id;
    int32_t requiredLevel = 0;
    std::string rewardHero;  // empty: the quest pays nothing
};

struct DungeonEntry {
    int32_t id = 0;
    int32_t startingLevels = 0;  // the stage from which it is open
    int32_t baseRewards = 0;     // shards of random heroes a win pays
};

class GameContent {
public:
    // The capsule table of the shard advert's draw.
    static constexpr std::string_view ADVERT_TABLE = "advert";

    // Reads the definitions from the asset folders (AssetRoots). Throws std::runtime_error when
    // they hold no hero, or a chest names a capsule table that is not there, which means the
    // folders are wrong.
    static GameContent Load(const std::vector<std::filesystem::path>& roots);
    // From the folders the game of this build or installation reads; given replaces the content
    // folder as the game's --assets does.
    static GameContent Installed(const std::filesystem::path& given = {});

    const std::vector<HeroEntry>& Heroes() const { return heroes_; }
    const std::vector<ArtifactEntry>& Artifacts() const { return artifacts_; }
    const std::vector<ChestEntry>& Chests() const { return chests_; }
    const CapsuleTable& AdvertTable() const { return advertTable_; }

    // Nothing (nullptr) for an unknown one.
    const HeroEntry* FindHero(std::string_view slug) const;
    const ArtifactEntry* FindArtifact(int64_t serverId) const;
    const ChestEntry* FindChest(int64_t id) const;
    const QuestEntry* FindQuest(std::string_view id) const;
    const DungeonEntry* FindDungeon(int64_t id) const;

private:
    std::vector<HeroEntry> heroes_;
    std::vector<ArtifactEntry> artifacts_;
    std::vector<ChestEntry> chests_;  // the shop's items priced in diamonds
    std::vector<QuestEntry> quests_;
    std::vector<DungeonEntry> dungeons_;
    CapsuleTable advertTable_;
};

}  // namespace ulvo::server
