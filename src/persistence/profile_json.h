// The profile as a flat JSON object: the 20 members by name, texts that are not there as null.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "model/player_profile.h"
#include "persistence/nrbf_format.h"

namespace ulvo {

class ProfileJson {
public:
    // Members in file order; integers as numbers, texts as strings, empty texts as null unless
    // emptyStrings names their member (then "").
    static nlohmann::ordered_json ToJson(const PlayerProfile& profile, const NrbfEmptyStrings& emptyStrings = {});
    // A profile from such an object; a missing member keeps the fresh-profile default and null
    // means no text. Members given as "" are marked in emptyStrings, when given. Nothing, with
    // error set, for a non-object, an unknown member name, a value of the wrong kind or an
    // integer outside 32 bits.
    static std::optional<PlayerProfile> FromJson(const nlohmann::json& json, std::string& error,
                                                 NrbfEmptyStrings* emptyStrings = nullptr);
    // JSON text as a value, refusing what a JSON reader would silently take: nothing, with error
    // set, when the text does not parse or an object names a member twice.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
};

}  // namespace ulvo
