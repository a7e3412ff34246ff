#include "server/game_content.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "content/content_loader.h"
#include "platform/store/asset_roots.h"
#include "platform/store/resource_store.h"

namespace ulvo::server {
namespace {

std::string CodeOf(std::string_view name) {
    std::string code;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!code.empty() && code.back() != '-') {
            code += '-';
        }
    }
    while (!code.empty() && code.back() == '-') code.pop_back();
    return code;
}

template <typename Entry, typename Matches>
const Entry* FindFirst(const std::vector<Entry>& entries, Matches matches) {
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

GameContent GameContent::Load(const std::vector<std::filesystem::path>& roots) {
    const ResourceStore store(roots);
    ContentLoader loader(store);
    GameContent content;
    int32_t position = 0;
    for (const VARNHero& hero : loader.LoadVARNHeroes()) {
        content.heroes_.push_back({++position, hero.slug, hero.heroName, hero.rarity});
    }
    for (const Artifact& artifact : loader.LoadArtifacts()) {
        content.artifacts_.push_back({artifact.slugId, artifact.artifactName, CodeOf(artifact.artifactName)});
    }
    for (const ShopItem& item : loader.LoadShopItems()) {
        if (item.withDiamond) content.chests_.push_back({item.itemId, item.itemName, item.cost});
    }
    if (content.heroes_.empty()) {
        throw std::runtime_error("no hero definitions under " +
                                 (roots.empty() ? std::string("?") : roots.front().string()));
    }
    return content;
}

GameContent GameContent::Installed(const std::filesystem::path& given) {
    return Load(AssetRoots::For("ulvo-server", given));
}

const HeroEntry* GameContent::FindHero(std::string_view slug) const {
    return FindFirst(heroes_, [&](const HeroEntry& h) { return h.slug == slug; });
}

const ArtifactEntry* GameContent::FindArtifact(int64_t serverId) const {
    return FindFirst(artifacts_, [&](const ArtifactEntry& a) { return a.serverId == serverId; });
}

const ChestEntry* GameContent::FindChest(int64_t id) const {
    return FindFirst(chests_, [&](const ChestEntry& c) { return c.id == id; });
}

}  // namespace ulvo::server
