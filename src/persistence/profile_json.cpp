// Converts the profile to and from the JSON that ulvo-tool and the interoperability checks use.
#include "persistence/profile_json.h"

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/nrbf_format.h"
#include "platform/core/quoted.h"

namespace ulvo {
namespace {

// Returns a pointer into the shared member table, not to a copy, so the caller does not own it;
// null means the name is no profile member.
const NrbfMember* FindMember(const std::string& name) {
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

// Unsigned values are tested before any signed conversion: 18446744073709551615 read as int64_t
// would become -1 and seem to fit. A fraction such as 5.0 is refused, since it is not stored as an
// integer.
bool FitsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}

// On failure the member keeps its value and error is set. A null member.integer pointer marks a
// text member.
bool SetMember(PlayerProfile& profile, const NrbfMember& member, const nlohmann::json& value, std::string& error,
               NrbfEmptyStrings* emptyStrings) {
    const std::string name(member.name);
    if (member.integer) {
        if (!FitsInt32(value)) {
            error = "member " + name + " must be a 32-bit integer";
            return false;
        }
        profile.*member.integer = value.get<int32_t>();
    } else if (value.is_null()) {
        (profile.*member.text).clear();
    } else if (value.is_string()) {
        profile.*member.text = value.get<std::string>();
        // Written for non-empty texts too, so a mark left from an earlier use is cleared. A null
        // value leaves the mark as it was.
        if (emptyStrings) (*emptyStrings)[NrbfMemberIndex(member)] = (profile.*member.text).empty();
    } else {
        error = "member " + name + " must be a string or null";
        return false;
    }
    return true;
}

}  // namespace

nlohmann::ordered_json ProfileJson::ToJson(const PlayerProfile& profile, const NrbfEmptyStrings& emptyStrings) {
    // The ordered kind keeps insertion order; a plain nlohmann::json would sort the members by
    // name and lose the file order.
    nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) {
        const std::string name(member.name);
        if (member.integer) {
            ordered[name] = profile.*member.integer;
        } else if (const std::string& text = profile.*member.text;
                   text.empty() && !emptyStrings[NrbfMemberIndex(member)]) {
            // Null and "" both load as an empty text, so only the emptyStrings mark can tell them
            // apart here.
            ordered[name] = nullptr;
        } else {
            ordered[name] = text;
        }
    }
    return ordered;
}

// Stops at the first fault. emptyStrings may already be partly filled by then, so it is meaningful
// only when a profile is returned.
std::optional<PlayerProfile> ProfileJson::FromJson(const nlohmann::json& json, std::string& error,
                                                   NrbfEmptyStrings* emptyStrings) {
    if (!json.is_object()) {
        error = "expected a JSON object";
        return std::nullopt;
    }
    PlayerProfile profile;
    for (const auto& [name, value] : json.items()) {
        const NrbfMember* member = FindMember(name);
        if (!member) {
            error = "unknown member \"" + name + "\"";
            return std::nullopt;
        }
        if (!SetMember(profile, *member, value, error, emptyStrings)) return std::nullopt;
    }
    return profile;
}

std::optional<nlohmann::json> ProfileJson::Parse(std::string_view text, std::string& error) {
    // The names seen so far in each object being read, innermost last.
    std::vector<std::set<std::string>> objects;
    std::string repeated;
    // The parser keeps one value for a repeated name without complaint, so repeats must be caught
    // while the keys go by.
    const nlohmann::json::parser_callback_t watch = [&](int, nlohmann::json::parse_event_t event,
                                                        nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) objects.emplace_back();
        if (event == Event::object_end && !objects.empty()) objects.pop_back();
        // Only the innermost set is consulted: in {"a":{"b":1},"b":2} the inner "b" goes with its
        // object, and the outer one is new. The first repeat found is the one reported.
        if (event == Event::key && !objects.empty() && !objects.back().insert(parsed.get<std::string>()).second &&
            repeated.empty()) {
            repeated = parsed.get<std::string>();
        }
        return true;
    };
    // The last argument turns exceptions off; a syntax error gives a discarded value instead.
    nlohmann::json json = nlohmann::json::parse(text, watch, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!repeated.empty()) {
        error = "member " + Quoted(repeated) + " is given twice";
        return std::nullopt;
    }
    return json;
}

}  // namespace ulvo
