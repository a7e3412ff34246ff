/*
 * Converts rosters between their encrypted codes in the profile and JSON lists that spell out
 * rarities and classes. Going out, AddDecodedRosters decodes each code that is not empty and hands
 * the readable entries to ToJson. Coming back, TakePlainRosters first lifts the lists out of the
 * profile's JSON, then EncodePlainRosters checks each with FromJson, encrypts it and stores the
 * code with its IV. The table in StoredRosters drives these steps, so they agree on list keys and
 * profile members.
 */
#include "persistence/roster_json.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "persistence/aes_encryption_base.h"
#include "persistence/roster_letters.h"

namespace ulvo {
namespace {

// The JSON names of the numbers after the letter, by kind.
std::vector<const char*> NumberNames(RosterKind kind) {
    // The order is that of the numbers in a code, since ToJson and FromJson match names to numbers
    // by position. The count has to equal RosterCode::NumberCount, or the closing check in
    // FromJson refuses the entries.
    switch (kind) {
        case RosterKind::Hero: return {"id", "level"};
        case RosterKind::Barrack: return {"id", "stars", "shards"};
        case RosterKind::Artifact: return {"id", "level"};
    }
    return {};
}

const char* LetterKey(RosterKind kind) { return kind == RosterKind::Artifact ? "class" : "rarity"; }

// The member name behind a letter, in the letter table of E (empty for an unknown letter), and back.
template <typename E, size_t N>
std::string NameOfLetter(const EnumNames<E, N>& letters, const std::string& letter) {
    // The letter goes through the enum value: "N" becomes HeroRarity::Normal and then "Normal".
    const std::optional<E> value = letters.Parse(letter);
    return value ? std::string(ToString(*value)) : std::string();
}

template <typename E, size_t N>
std::optional<std::string> LetterOfName(const EnumNames<E, N>& letters, const std::string& name) {
    const std::optional<E> value = ParseEnum<E>(name);
    return value ? std::optional(std::string(letters.Name(*value))) : std::nullopt;
}

std::string NameOfLetter(RosterKind kind, const std::string& letter) {
    // The two letter tables have different types, so the kind known at run time picks between two
    // instances of the template above.
    return kind == RosterKind::Artifact ? NameOfLetter(CLASS_LETTERS, letter) : NameOfLetter(RARITY_LETTERS, letter);
}

std::optional<std::string> LetterOfName(RosterKind kind, const std::string& name) {
    return kind == RosterKind::Artifact ? LetterOfName(CLASS_LETTERS, name) : LetterOfName(RARITY_LETTERS, name);
}

}  // namespace

// The match is exact: "Hero" and the list key "heroes" both give nothing.
std::optional<RosterKind> RosterJson::KindFromName(std::string_view name) {
    if (name == "hero") return RosterKind::Hero;
    if (name == "barrack") return RosterKind::Barrack;
    if (name == "artifact") return RosterKind::Artifact;
    return std::nullopt;
}

nlohmann::json RosterJson::ToJson(RosterKind kind, const std::vector<RosterCodeEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    const std::vector<const char*> names = NumberNames(kind);
    for (const RosterCodeEntry& entry : entries) {
        nlohmann::json item = nlohmann::json::object();
        const std::string name = NameOfLetter(kind, entry.letter);
        // An item under "letter" lacks the key FromJson asks for, so a list holding one is refused
        // when read back.
        if (name.empty()) item["letter"] = entry.letter;
        else item[LetterKey(kind)] = name;
        // An entry with fewer numbers than names simply leaves out the later keys.
        for (std::size_t i = 0; i < names.size() && i < entry.numbers.size(); ++i) item[names[i]] = entry.numbers[i];
        list.push_back(std::move(item));
    }
    return list;
}

std::optional<std::vector<RosterCodeEntry>> RosterJson::FromJson(RosterKind kind, const nlohmann::json& json,
                                                                 std::string& error) {
    // Unlike RosterCode::Parse, which skips a bad entry and reads on, this refuses the whole list
    // at the first problem.
    if (!json.is_array()) {
        error = "a roster must be a list";
        return std::nullopt;
    }
    std::vector<RosterCodeEntry> entries;
    const std::vector<const char*> names = NumberNames(kind);
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& item = json[i];
        const std::string where = "entry " + std::to_string(i + 1);
        const char* letterKey = LetterKey(kind);
        // The order of the tests matters: on a const object, operator[] requires that the key
        // exists.
        if (!item.is_object() || !item.contains(letterKey) || !item[letterKey].is_string()) {
            error = where + ": needs \"" + letterKey + "\" as a name";
            return std::nullopt;
        }
        const auto letter = LetterOfName(kind, item[letterKey].get<std::string>());
        if (!letter) {
            error = where + ": unknown " + letterKey;
            return std::nullopt;
        }
        RosterCodeEntry entry{*letter, {}};
        for (const char* name : names) {
            const auto it = item.find(name);
            // The range is tested in 64 bits before narrowing, so 3000000000 is refused instead of
            // wrapping. An unsigned value beyond int64_t turns negative and fails the first
            // comparison. A number written as 2.0 is not an integer here.
            if (it == item.end() || !it->is_number_integer() || it->get<int64_t>() < 0 ||
                it->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                error = where + ": \"" + name + "\" must be a whole number from 0";
                return std::nullopt;
            }
            entry.numbers.push_back(it->get<int32_t>());
        }
        entries.push_back(std::move(entry));
    }
    // The same bounds as a stored code: what the game would refuse to read is refused here.
    const RosterCode::Parsed check = RosterCode::Parse(RosterCode::Build(entries), kind);
    // Parse also reports a repeated letter and id, so duplicates are refused too. An empty list
    // builds an empty text, has no problems and is returned as an empty roster.
    if (!check.problems.empty()) {
        error = check.problems.front();
        return std::nullopt;
    }
    return entries;
}

const std::vector<RosterJson::Stored>& RosterJson::StoredRosters() {
    static const std::vector<Stored> rosters{
        {RosterKind::Hero, "heroes", &PlayerProfile::heroCode, &PlayerProfile::h_code},
        {RosterKind::Barrack, "barracks", &PlayerProfile::barrackCode, &PlayerProfile::b_code},
        {RosterKind::Artifact, "artifacts", &PlayerProfile::artifactCode, &PlayerProfile::a_code},
    };
    return rosters;
}

void RosterJson::AddDecodedRosters(const PlayerProfile& profile, std::string_view passphrase,
                                   nlohmann::ordered_json& json, std::vector<std::string>& problems) {
    for (const Stored& roster : StoredRosters()) {
        const std::string& code = profile.*roster.code;
        if (code.empty()) continue;
        // The same reading as the game's start-up, so that both name the same problems.
        const RosterCode::Decoded decoded = RosterCode::Decode(code, profile.*roster.iv, passphrase, roster.kind);
        // An unreadable roster gets no key at all, not an empty list: EncodePlainRosters leaves a
        // roster without a key as stored, but clears the code of an empty one.
        if (!decoded.error.empty()) {
            problems.push_back(std::string(roster.listKey) + ": " + decoded.error);
            continue;
        }
        for (const std::string& problem : decoded.problems)
            problems.push_back(std::string(roster.listKey) + ": " + problem);
        json[roster.listKey] = ToJson(roster.kind, decoded.entries);
    }
}

nlohmann::json RosterJson::TakePlainRosters(nlohmann::json& json) {
    nlohmann::json rosters = nlohmann::json::object();
    if (!json.is_object()) return rosters;
    for (const Stored& roster : StoredRosters()) {
        const auto it = json.find(roster.listKey);
        if (it == json.end()) continue;
        // The move leaves an emptied value under the key, so the key is erased as well, and only
        // afterwards, since erasing invalidates the iterator.
        rosters[roster.listKey] = std::move(*it);
        json.erase(roster.listKey);
    }
    return rosters;
}

bool RosterJson::EncodePlainRosters(const nlohmann::json& rosters, std::string_view passphrase, PlayerProfile& profile,
                                    std::string& error) {
    // Rosters are stored one by one: when a later list fails, profile already holds the new codes
    // of the earlier ones.
    for (const Stored& roster : StoredRosters()) {
        const auto it = rosters.find(roster.listKey);
        if (it == rosters.end()) continue;
        const auto entries = FromJson(roster.kind, *it, error);
        if (!entries) {
            error = std::string("\"") + roster.listKey + "\" " + error;
            return false;
        }
        // For an empty list only the code is cleared; the old IV stays but is not used, because
        // AddDecodedRosters passes over empty codes.
        profile.*roster.code = "";
        if (entries->empty()) continue;
        const auto encrypted = AESEncryption_Base::Encrypt(RosterCode::Build(*entries), passphrase);
        if (!encrypted) {
            error = "the cipher failed";
            return false;
        }
        profile.*roster.code = encrypted->EncryptedText;
        // Code and IV come from the same encryption and have to be replaced together, as Decode
        // needs the matching pair.
        profile.*roster.iv = encrypted->IV;
    }
    return true;
}

}  // namespace ulvo
