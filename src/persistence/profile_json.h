// The profile as a flat JSON object: the 20 members by name, empty texts as null.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/player_profile.h"

namespace ulvo {

class ProfileJson {
public:
    // Members in file order; integers as numbers, texts as strings, empty texts as null.
    static nlohmann::ordered_json ToJson(const PlayerProfile& profile);
    // A profile from such an object; a missing member keeps the fresh-profile default and null
    // means no text. Nothing, with error set, for a non-object, an unknown member name, a
    // value of the wrong kind or an integer outside 32 bits.
    static std::optional<PlayerProfile> FromJson(const nlohmann::json& json, std::string& error);
};

}  // namespace ulvo
