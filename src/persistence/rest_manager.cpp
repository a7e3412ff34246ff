/*
 * Turns the hero, barrack and artifact rosters into encrypted codes in the live profile, and
 * restores the rosters from such codes. For saving, an EntryAt function reads one slot at a time,
 * either in one go for EncodeAllNow or spread over fixed updates by the LocalSave tasks, and Store
 * writes the code with its IV. For loading, the Decode tasks get the entries from Read and apply
 * them one per wait. Read and Store share rosterDamage_: a code must have been read before Store
 * can know to hold it back.
 */
#include "persistence/rest_manager.h"

#include "battle/game_manager.h"
#include "battle/hero_actor.h"
#include "model/player_profile.h"
#include "persistence/aes_encryption_base.h"
#include "persistence/roster_letters.h"
#include "persistence/roster_restore.h"
#include "platform/task/wait_cache.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"
#include "ui/artifact_page.h"
#include "ui/barrack_card_hero.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(RestManager)

void RestManager::DescribeFields(FieldList<RestManager>&) {}

namespace {

// Points into the game's own data, so it must be fetched anew after a wait and not kept across
// one.
PlayerProfile* LiveProfile() {
    GameManager* game = GameManager::Instance();
    return game && game->playerData ? &*game->playerData : nullptr;
}

// The walks below read a roster's current length at every step, so an entry added while a paced
// task waits is seen when its turn comes.
size_t HeroCount() {
    const ResourceManager* registry = ResourceManager::Instance();
    return registry ? registry->activeVarnHeroList.size() : 0;
}

// Nothing is returned for an index past the end or a hero that is gone, and callers simply skip
// the slot. The numbers are id, then level, the order in which ApplyHeroEntry reads them.
std::optional<RosterCodeEntry> HeroEntryAt(size_t index) {
    const ResourceManager* registry = ResourceManager::Instance();
    if (!registry || index >= registry->activeVarnHeroList.size()) return std::nullopt;
    const HeroActor* hero = registry->activeVarnHeroList[index].Get();
    if (!hero) return std::nullopt;
    const VARNHero& definition = hero->GetHeroProperties();
    return RosterCodeEntry{std::string(RARITY_LETTERS.Name(definition.rarity)), {definition.id, hero->level}};
}

size_t BarrackCount() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->barrackCardList.size() : 0;
}

// A card is written when its hero is owned or it holds shards toward unlocking.
std::optional<RosterCodeEntry> BarrackEntryAt(size_t index) {
    const UIManager* ui = UIManager::Instance();
    const ResourceManager* registry = ResourceManager::Instance();
    if (!ui || index >= ui->barrackCardList.size()) return std::nullopt;
    const BarrackCard_Hero* card = ui->barrackCardList[index].Get();
    if (!card) return std::nullopt;
    const bool owned = registry && registry->IsHeroOwned(card->id, card->rarity);
    // An owned card is written even with 0 shards, so that its stars are kept; a card not owned
    // needs at least one shard.
    if (!owned && card->shards == 0) return std::nullopt;
    // The order id, stars, shards is part of the stored form: ApplyBarrackEntry picks the numbers
    // by position.
    return RosterCodeEntry{std::string(RARITY_LETTERS.Name(card->rarity)), {card->id, card->GetStar(), card->shards}};
}

size_t ArtifactCount() {
    const ArtifactManager* artifacts = ArtifactManager::Instance();
    return artifacts ? artifacts->activeArtifacts.size() : 0;
}

std::optional<RosterCodeEntry> ArtifactEntryAt(size_t index) {
    const ArtifactManager* artifacts = ArtifactManager::Instance();
    if (!artifacts || index >= artifacts->activeArtifacts.size()) return std::nullopt;
    const ActiveArtifact& artifact = artifacts->activeArtifacts[index];
    // The numbers are id, then level, matching ApplyArtifactEntry.
    return RosterCodeEntry{std::string(CLASS_LETTERS.Name(artifact.artifactRank)), {artifact.id, artifact.level}};
}

// Has no waits, so the result shows the roster at a single moment. Empty slots are dropped and the
// rest keep their order.
template <typename Count, typename EntryAt>
std::vector<RosterCodeEntry> AllEntries(Count count, EntryAt entryAt) {
    std::vector<RosterCodeEntry> entries;
    for (size_t i = 0; i < count(); ++i)
        if (std::optional<RosterCodeEntry> entry = entryAt(i)) entries.push_back(std::move(*entry));
    return entries;
}

// An entry with an unknown letter is dropped without stopping the restore of the others. Two
// numbers must be present, as they are read unchecked.
void ApplyHeroEntry(const RosterCodeEntry& entry) {
    const std::optional<HeroRarity> rarity = RARITY_LETTERS.Parse(entry.letter);
    ResourceManager* registry = ResourceManager::Instance();
    if (!rarity || !registry) return;
    registry->AddActiveVARNHeroes(entry.numbers[0], *rarity, entry.numbers[1], 0, true);
}

// Needs three numbers in the entry: id, stars and shards.
void ApplyBarrackEntry(const RosterCodeEntry& entry) {
    if (const std::optional<HeroRarity> rarity = RARITY_LETTERS.Parse(entry.letter))
        RosterRestore::StarsAndShards(entry.numbers[0], *rarity, entry.numbers[1], entry.numbers[2]);
}

// An artifact owned already takes the stored level: a restore never acquires a random one.
void ApplyArtifactEntry(const RosterCodeEntry& entry) {
    if (const std::optional<ArtifactClass> rank = CLASS_LETTERS.Parse(entry.letter))
        RosterRestore::Artifact(entry.numbers[0], *rank, entry.numbers[1]);
}

}  // namespace

std::vector<RosterCodeEntry> RestManager::HeroEntries() { return AllEntries(HeroCount, HeroEntryAt); }
std::vector<RosterCodeEntry> RestManager::BarrackEntries() { return AllEntries(BarrackCount, BarrackEntryAt); }
std::vector<RosterCodeEntry> RestManager::ArtifactEntries() { return AllEntries(ArtifactCount, ArtifactEntryAt); }

// False means only that encryption failed, and then code and iv are both untouched. True covers a
// new code, a cleared one and one that was held back.
bool RestManager::Store(RosterKind kind, const std::vector<RosterCodeEntry>& entries, std::string& code,
                        std::string& iv) {
    // A stored roster that could not be read stays in the save until a copy of it exists elsewhere.
    if (rosterDamage_.HoldBack(kind, code, iv)) return true;
    // An empty roster is stored as an empty code. The old IV may stay, because the Decode tasks
    // return on an empty code before using it.
    if (entries.empty()) {
        code.clear();
        return true;
    }
    const auto encrypted = AESEncryption_Base::Encrypt(RosterCode::Build(entries), rosterPassphrase);
    if (!encrypted) {
        LLogger::WarnAlways("A roster code could not be encrypted; the stored one is kept");
        return false;
    }
    // Code and IV form a pair: a code stored beside the IV of another encryption could not be
    // decrypted properly.
    code = encrypted->EncryptedText;
    iv = encrypted->IV;
    return true;
}

// The entries gather in a local list and the profile is touched only at the end, so a task that
// stops halfway leaves the stored code as it was.
Task RestManager::LocalSaveHero() {
    std::vector<RosterCodeEntry> entries;
    for (size_t i = 1; i <= HeroCount(); ++i) {
        if (std::optional<RosterCodeEntry> entry = HeroEntryAt(i - 1)) entries.push_back(std::move(*entry));
        // Counting from 1 puts the wait after every third slot: 7 heroes wait after the 3rd and
        // the 6th. Empty slots count too.
        if (i % 3 == 0) co_await WaitCache::FixedUpdate();
    }
    // Looked up only now, because the game or its profile may have changed during the waits.
    if (PlayerProfile* profile = LiveProfile()) Store(RosterKind::Hero, entries, profile->heroCode, profile->h_code);
}

Task RestManager::LocalSaveBarrack() {
    std::vector<RosterCodeEntry> entries;
    for (size_t i = 1; i <= BarrackCount(); ++i) {
        std::optional<RosterCodeEntry> entry = BarrackEntryAt(i - 1);
        if (!entry) continue;  // a card left out costs no wait
        entries.push_back(std::move(*entry));
        // Goes by the card's position, not by the number written: of cards 1 to 4 with the 2nd
        // left out, only the 4th brings a wait.
        if (i % 2 == 0) co_await WaitCache::FixedUpdate();
    }
    if (PlayerProfile* profile = LiveProfile())
        Store(RosterKind::Barrack, entries, profile->barrackCode, profile->b_code);
}

Task RestManager::LocalSaveArtifact() {
    std::vector<RosterCodeEntry> entries;
    for (size_t i = 1; i <= ArtifactCount(); ++i) {
        if (std::optional<RosterCodeEntry> entry = ArtifactEntryAt(i - 1)) entries.push_back(std::move(*entry));
        if (i % 3 == 0) co_await WaitCache::FixedUpdate();
    }
    if (PlayerProfile* profile = LiveProfile())
        Store(RosterKind::Artifact, entries, profile->artifactCode, profile->a_code);
}

// Finishes before returning, for callers that cannot wait. Each roster is stored on its own, so
// one that fails to encrypt keeps its old code while the others are renewed.
void RestManager::EncodeAllNow() {
    PlayerProfile* profile = LiveProfile();
    if (!profile) return;
    Store(RosterKind::Hero, HeroEntries(), profile->heroCode, profile->h_code);
    Store(RosterKind::Barrack, BarrackEntries(), profile->barrackCode, profile->b_code);
    Store(RosterKind::Artifact, ArtifactEntries(), profile->artifactCode, profile->a_code);
}

std::optional<std::vector<RosterCodeEntry>> RestManager::Read(const std::string& code, const std::string& iv,
                                                              RosterKind kind) {
    RosterCode::Decoded decoded = RosterCode::Decode(code, iv, rosterPassphrase, kind);
    // Noted before the error check, so that a failed read is recorded as well; Store consults this
    // record before it overwrites a code.
    rosterDamage_.Note(kind, code, iv, decoded);
    // An error discards the whole roster, even if some entries were decoded.
    if (!decoded.error.empty()) return std::nullopt;
    return std::move(decoded.entries);
}

// Code and IV are taken by value, so the task keeps its own copies even if the profile's texts are
// rewritten while it waits.
Task RestManager::DecodeHeroCode(std::string code, std::string iv) {
    // An empty code means no roster was stored. It does not reach Read, so no damage is noted for
    // it.
    if (code.empty()) co_return;
    const auto entries = Read(code, iv, RosterKind::Hero);
    if (!entries) co_return;
    for (const RosterCodeEntry& entry : *entries) {
        ApplyHeroEntry(entry);
        // One entry per wait spreads the work: a roster of 12 heroes takes 12 waits.
        co_await WaitCache::FixedUpdate();
    }
}

Task RestManager::DecodeBarrackCode(std::string code, std::string iv) {
    if (code.empty()) co_return;
    const auto entries = Read(code, iv, RosterKind::Barrack);
    if (!entries) co_return;
    for (const RosterCodeEntry& entry : *entries) {
        ApplyBarrackEntry(entry);
        co_await WaitCache::FixedUpdate();
    }
}

// An empty or unreadable code returns early, leaving both the roll price and the multiplier as
// they were.
Task RestManager::DecodeArtifactCode(std::string code, std::string iv) {
    if (code.empty()) co_return;
    const auto entries = Read(code, iv, RosterKind::Artifact);
    if (!entries) co_return;
    for (const RosterCodeEntry& entry : *entries) {
        ApplyArtifactEntry(entry);
        co_await WaitCache::FixedUpdate();
    }
    // Every entry read counts toward the roll price, whatever its letter.
    if (UIManager* ui = UIManager::Instance())
        if (InGameUI_Bottom* menu = ui->gameMenu.Get())
            if (ArtifactPage* page = menu->artifactPage.Get())
                page->ChangeRollCost(static_cast<int32_t>(entries->size()));
    // Done once after the last entry, so the multiplier is worked out from the complete set of
    // artifacts.
    if (ArtifactManager* artifacts = ArtifactManager::Instance()) artifacts->UpdateMultiplier();
    co_await WaitCache::FixedUpdate();
}

}  // namespace ulvo
