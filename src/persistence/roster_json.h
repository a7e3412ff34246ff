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
};

}  // namespace ulvo
