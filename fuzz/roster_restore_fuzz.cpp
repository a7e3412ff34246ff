// Fuzz target of the roster restore at start-up, on the live game: the first byte says how the
// codes are damaged (bit 0: the hero code takes the barrack code's IV, as when the IVs are
// swapped; bit 1: the artifact code loses its IV), the rest is the plain hero, barrack and artifact
// texts, one per line, encrypted under the passphrase as a save keeps them. Restoring must end
// normally and leave nothing the game may not hold (a hero or artifact twice, a level out of its
// bounds, an artifact no definition names), and what the game then writes must read back whole
// as the rosters it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "live_game.h"
#include "persistence/aes_encryption_base.h"
#include "persistence/rest_manager.h"
#include "persistence/serialization_manager.h"

namespace {

using namespace ulvo;

constexpr double MAX_SECONDS = 120;

// The three plain texts of the input, in roster order.
std::vector<std::string> PlainTexts(std::string_view rest) {
    std::vector<std::string> texts(3);
    for (size_t i = 0; i < texts.size() && !rest.empty(); ++i) {
        const size_t end = i + 1 < texts.size() ? rest.find('\n') : std::string_view::npos;
        texts[i] = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return texts;
}

AESEncryption_Base::AESEncryptedText Encrypted(const std::string& plain, const std::string& passphrase) {
    const auto code = AESEncryption_Base::Encrypt(plain, passphrase);
    if (!code) std::abort();
    return *code;
}

// What a save written now holds reads back whole, as the rosters the game holds.
void CheckWrittenCodes(const PlayerProfile& profile, const std::string& passphrase) {
    const struct {
        const std::string& code;
        const std::string& iv;
        RosterKind kind;
        std::vector<RosterCodeEntry> live;
    } written[] = {
        {profile.heroCode, profile.h_code, RosterKind::Hero, RestManager::HeroEntries()},
        {profile.barrackCode, profile.b_code, RosterKind::Barrack, RestManager::BarrackEntries()},
        {profile.artifactCode, profile.a_code, RosterKind::Artifact, RestManager::ArtifactEntries()},
    };
    for (const auto& roster : written) {
        if (roster.code.empty()) {
            if (!roster.live.empty()) std::abort();
            continue;
        }
        const RosterCode::Decoded decoded = RosterCode::Decode(roster.code, roster.iv, passphrase, roster.kind);
        if (decoded.Damaged() || decoded.entries != roster.live) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::LiveGame();
    // A save to copy aside once a roster is found damaged: with its copy made, no code is held back.
    if (!SerializationManager::Save(SerializationManager::SAVE_NAME, PlayerProfile{})) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    testing::GameHarness& game = fuzz::LiveGame();
    RestManager& rest = *RestManager::Instance();
    const std::vector<std::string> plain = PlainTexts({reinterpret_cast<const char*>(data) + 1, size - 1});
    const auto hero = Encrypted(plain[0], rest.rosterPassphrase);
    const auto barrack = Encrypted(plain[1], rest.rosterPassphrase);
    const auto artifact = Encrypted(plain[2], rest.rosterPassphrase);
    const std::string heroIv = data[0] & 1 ? barrack.IV : hero.IV;
    const std::string artifactIv = data[0] & 2 ? std::string() : artifact.IV;

    // Heroes first: the barrack entries update the heroes they create.
    fuzz::RunToEnd(game, rest.DecodeHeroCode(hero.EncryptedText, heroIv), MAX_SECONDS);
    fuzz::RunToEnd(game, rest.DecodeBarrackCode(barrack.EncryptedText, barrack.IV), MAX_SECONDS);
    fuzz::RunToEnd(game, rest.DecodeArtifactCode(artifact.EncryptedText, artifactIv), MAX_SECONDS);
    fuzz::CheckInvariants(game);
    rest.EncodeAllNow();
    CheckWrittenCodes(*game.Game().playerData, rest.rosterPassphrase);
    return 0;
}
