// What the server needs of the game's content, read from the same assets as the game: the heroes
// a draw can name, the artifacts an account can own and the diamond chests of the shop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/hero_rarity.h"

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
    std::string code;  // the name in lower case with dashes: "crown-of-ulvo"
};

struct ChestEntry {
    int32_t id = 0;
    std::string name;
    int32_t cost = 0;  // in diamonds
};

class GameContent {
public:
    // Reads the definitions from the asset folders (AssetRoots). Throws std::runtime_error when
    // they hold no hero, which means the folders are wrong.
    static GameContent Load(const std::vector<std::filesystem::path>& roots);
    // From the folders the game of this build or installation reads; given replaces the content
    // folder as the game's --assets does.
    static GameContent Installed(const std::filesystem::path& given = {});

    const std::vector<HeroEntry>& Heroes() const { return heroes_; }
    const std::vector<ArtifactEntry>& Artifacts() const { return artifacts_; }
    const std::vector<ChestEntry>& Chests() const { return chests_; }

    // Nothing (nullptr) for an unknown one.
    const HeroEntry* FindHero(std::string_view slug) const;
    const ArtifactEntry* FindArtifact(int64_t serverId) const;
    const ChestEntry* FindChest(int64_t id) const;

private:
    std::vector<HeroEntry> heroes_;
    std::vector<ArtifactEntry> artifacts_;
    std::vector<ChestEntry> chests_;  // the shop's items priced in diamonds
};

}  // namespace ulvo::server
