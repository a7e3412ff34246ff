// Rosters as JSON, for people and tools: what `ulvo-tool code` and `ulvo-tool save` print and read.
//   hero:     {"rarity": "Normal", "id": 3, "level": 12}
//   barrack:  {"rarity": "Rare", "id": 1, "stars": 2, "shards": 40}
//   artifact: {"class": "CLASS_B", "id": 2, "level": 7}
// An entry whose letter names no rarity or class is shown with "letter" instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/player_profile.h"
#include "persistence/roster_code.h"

namespace ulvo {

class RosterJson {
public:
    static nlohmann::json ToJson(RosterKind kind, const std::vector<RosterCodeEntry>& entries);
    // Nothing, with the reason in error, for a value that is not a list of such objects.
    static std::optional<std::vector<RosterCodeEntry>> FromJson(RosterKind kind, const nlohmann::json& json,
                                                                std::string& error);
    // "hero", "barrack", "artifact".
    static std::optional<RosterKind> KindFromName(std::string_view name);

    // A roster as the profile stores it: its code and IV members, and the list key under which
    // `ulvo-tool save` shows it in plain ("heroes", "barracks", "artifacts").
    struct Stored {
        RosterKind kind;
        const char* listKey;
        std::string PlayerProfile::*code;
        std::string PlayerProfile::*iv;
    };
    static const std::vector<Stored>& StoredRosters();

    // Adds the decoded rosters of profile to json under their list keys (codes left empty add
    // nothing), read as the game reads them at start-up (RosterCode::Decode); every entry it would
    // skip, and every code that does not decode with the passphrase, is named in problems.
    static void AddDecodedRosters(const PlayerProfile& profile, std::string_view passphrase,
                                  nlohmann::ordered_json& json, std::vector<std::string>& problems);
    // Moves the plain roster lists out of a profile's JSON into an object of their own.
    static nlohmann::json TakePlainRosters(nlohmann::json& json);
    // Encodes such lists into profile's code members; false, with the reason in error, for a list
    // that is not a roster. A list given empty stores an empty code.
    static bool EncodePlainRosters(const nlohmann::json& rosters, std::string_view passphrase, PlayerProfile& profile,
                                   std::string& error);
};

}  // namespace ulvo
