/*
 * Turns request records into ordered JSON objects and reads them back from text in two stages that
 * the caller runs in order. ReadLoginBody or ReadBody first checks that the fields are present,
 * typed and short enough; BoundsProblem then judges the values of a record already read. In the
 * first stage BodyFields throws BodyError at the first field that does not read, and Decode turns
 * it into the error of a Decoded. The second stage reports by its returned text instead, empty
 * when nothing is out of bounds.
 */
#include "protocol/request_bodies.h"

#include <stdexcept>

#include "numbers/level_bounds.h"
#include "protocol/api_names.h"
#include "protocol/common_slugs.h"

namespace ulvo {

namespace key = api_key;

// Even a single pair in double braces becomes an object, {"type":"guest"} by default, not an
// array.
void to_json(nlohmann::ordered_json& j, const B_GuestLogin& b) { j = {{key::TYPE, b.type}}; }
void to_json(nlohmann::ordered_json& j, const B_TolvikLogin& b) {
    j = {{key::TYPE, b.type}, {key::EMAIL, b.email}, {key::PASSWORD, b.password}};
}
void to_json(nlohmann::ordered_json& j, const B_RefreshToken& b) {
    j = {{key::EMAIL, b.email}, {key::NAME, b.name}, {key::TOKEN, b.token}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateCoin& b) {
    j = {{key::STAGE, b.stage}, {key::WAVE, b.wave}, {key::COIN, b.coin}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateSkill& b) {
    j = {{key::SKILL_SLUG, b.skill_slug}, {key::LEVEL, b.level}, {key::COIN, b.coin}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateHero& b) {
    j = {{key::HERO_SLUG, b.hero_slug}, {key::LEVEL, b.level}, {key::COIN, b.coin}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateBarrack& b) {
    j = {{key::HERO_SLUG, b.hero_slug}, {key::STAR, b.star}, {key::COIN, b.coin}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateArtifact& b) {
    j = {{key::LEVEL, b.level}, {key::POINT, b.point}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdatePrestige& b) { j = {{key::STAGE, b.stage}}; }
void to_json(nlohmann::ordered_json& j, const B_StoreGacha& b) { j = {{key::CHEST_ID, b.chest_id}}; }
void to_json(nlohmann::ordered_json& j, const B_ClaimReward& b) {
    j = {{key::KIND, b.kind}, {key::ID, b.id}, {key::AMOUNT, b.amount}};
}
void to_json(nlohmann::ordered_json& j, const B_RollArtifact& b) { j = {{key::ARTIFACT_ID, b.artifact_id}}; }
void to_json(nlohmann::ordered_json& j, const B_ImportAccount& b) {
    // Starts as an array, not null: a save without heroes must be written as [], since List
    // refuses null as not a list. The artifacts below need the same.
    nlohmann::ordered_json heroes = nlohmann::ordered_json::array();
    for (const B_ImportHero& h : b.heroes)
        heroes.push_back({{key::SLUG, h.slug}, {key::LEVEL, h.level}, {key::STAR, h.star}, {key::SHARD, h.shard}});
    nlohmann::ordered_json artifacts = nlohmann::ordered_json::array();
    for (const B_ImportArtifact& a : b.artifacts) artifacts.push_back({{key::ID, a.id}, {key::LEVEL, a.level}});
    // The barracks need no loop: the library turns the vector into an array through the to_json of
    // D_HeroShard.
    j = {{key::STAGE, b.stage},       {key::HIGHEST_STAGE, b.highest_stage},
         {key::DIAMONDS, b.diamonds}, {key::POINT, b.point},
         {key::HEROES, heroes},       {key::BARRACKS, b.barracks},
         {key::ARTIFACTS, artifacts}};
}

namespace {

// Reading stops at the first field that does not read; the message is the answer's.
class BodyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields of one body, read as the server takes them.
class BodyFields {
public:
    // With exceptions turned off, broken text parses to a discarded value, so "{" and "[1]" both
    // end in the same BodyError.
    explicit BodyFields(std::string_view text) : object_(nlohmann::json::parse(text, nullptr, false)) {
        if (object_.is_discarded() || !object_.is_object()) throw BodyError("The body is not a JSON object");
    }
    // An element of a list field; named for messages as "key[i]".
    BodyFields(nlohmann::json object, std::string name) : object_(std::move(object)), name_(std::move(name)) {
        // Uses name_, because the parameter name has already been moved from.
        if (!object_.is_object()) throw BodyError("The element " + name_ + " is not a JSON object");
    }

    int32_t Int(const char* key) const {
        // Int32Of goes by the JSON type as well as the range: 2147483648, 1.0, "7" and true are
        // all refused.
        const std::optional<int32_t> number = Int32Of(Field(key));
        if (!number) throw BodyError(Named(key) + " is not a 32-bit integer");
        return *number;
    }

    std::string Text(const char* key, size_t maxLength) const {
        const nlohmann::json& value = Field(key);
        if (!value.is_string()) throw BodyError(Named(key) + " is not a text");
        const auto& text = value.get_ref<const std::string&>();
        // Counts bytes, not characters, so a letter outside ASCII takes two or more. A text of
        // exactly maxLength passes, and so does an empty one.
        if (text.size() > maxLength)
            throw BodyError(Named(key) + " is longer than " + std::to_string(maxLength) + " bytes");
        return text;
    }

    // The elements of a list field, at most maxLength of them.
    std::vector<BodyFields> List(const char* key, size_t maxLength) const {
        const nlohmann::json& value = Field(key);
        if (!value.is_array()) throw BodyError(Named(key) + " is not a list");
        // Checked before any element is copied, so an overlong list costs no copies here.
        if (value.size() > maxLength)
            throw BodyError(Named(key) + " holds more than " + std::to_string(maxLength) + " entries");
        std::vector<BodyFields> elements;
        // Each element gets its own copy of the JSON and a name such as "heroes[1]". All elements
        // are built before the caller reads a field of any, so a non-object at heroes[1] is
        // reported ahead of a missing slug in heroes[0].
        for (size_t i = 0; i < value.size(); ++i)
            elements.emplace_back(value[i], std::string(key) + "[" + std::to_string(i) + "]");
        return elements;
    }

private:
    std::string Named(const char* key) const {
        // Gives The field "level" for the body itself and The field "heroes[1].level" for a list's
        // element.
        return "The field \"" + (name_.empty() ? std::string() : name_ + ".") + std::string(key) + "\"";
    }

    // The reference points into object_ and lasts only as long as this BodyFields. A key holding
    // null counts as found and fails the caller's type check instead.
    const nlohmann::json& Field(const char* key) const {
        const auto found = object_.find(key);
        if (found == object_.end()) throw BodyError(Named(key) + " is missing");
        return *found;
    }

    nlohmann::json object_;
    std::string name_;  // of a list's element; empty for the body itself
};

// ReadBody picks among these overloads by the body's type. The order of the reads decides which
// field an error names when several are wrong.
void Read(const BodyFields& f, B_RefreshToken& b) {
    b.email = f.Text(key::EMAIL, MAX_REFRESH_FIELD);
    b.name = f.Text(key::NAME, MAX_REFRESH_FIELD);
    b.token = f.Text(key::TOKEN, MAX_REFRESH_FIELD);
}
// Only type and 32-bit range are checked here: a wave of -1 reads and is left to BoundsProblem.
void Read(const BodyFields& f, B_UpdateCoin& b) {
    b.stage = f.Int(key::STAGE);
    b.wave = f.Int(key::WAVE);
    b.coin = f.Int(key::COIN);
}
// The coin is not asked for, so a body without it still reads and the record keeps its 0.
void Read(const BodyFields& f, B_UpdateSkill& b) {
    b.skill_slug = f.Text(key::SKILL_SLUG, MAX_SLUG);
    b.level = f.Int(key::LEVEL);
}
void Read(const BodyFields& f, B_UpdateHero& b) {
    b.hero_slug = f.Text(key::HERO_SLUG, MAX_SLUG);
    b.level = f.Int(key::LEVEL);
}
void Read(const BodyFields& f, B_UpdateBarrack& b) {
    b.hero_slug = f.Text(key::HERO_SLUG, MAX_SLUG);
    b.star = f.Int(key::STAR);
}
void Read(const BodyFields& f, B_UpdateArtifact& b) {
    b.level = f.Int(key::LEVEL);
    b.point = f.Int(key::POINT);
}
void Read(const BodyFields& f, B_UpdatePrestige& b) { b.stage = f.Int(key::STAGE); }
void Read(const BodyFields& f, B_StoreGacha& b) { b.chest_id = f.Int(key::CHEST_ID); }
// The amount is required whatever the kind, so a claim that does not use it must still send an
// integer.
void Read(const BodyFields& f, B_ClaimReward& b) {
    b.kind = f.Text(key::KIND, MAX_SLUG);
    b.id = f.Text(key::ID, MAX_SLUG);
    b.amount = f.Int(key::AMOUNT);
}
void Read(const BodyFields& f, B_RollArtifact& b) { b.artifact_id = f.Int(key::ARTIFACT_ID); }
void Read(const BodyFields& f, B_ImportAccount& b) {
    b.stage = f.Int(key::STAGE);
    b.highest_stage = f.Int(key::HIGHEST_STAGE);
    b.diamonds = f.Int(key::DIAMONDS);
    b.point = f.Int(key::POINT);
    // The values fill B_ImportHero by position, so they must follow its member order; swapped ints
    // would still compile. Braces evaluate left to right, so the slug is also the first to be
    // reported. An empty list is fine, a missing one is an error.
    for (const BodyFields& h : f.List(key::HEROES, MAX_LIST))
        b.heroes.push_back({h.Text(key::SLUG, MAX_SLUG), h.Int(key::LEVEL), h.Int(key::STAR), h.Int(key::SHARD)});
    for (const BodyFields& h : f.List(key::BARRACKS, MAX_LIST))
        b.barracks.push_back({h.Text(key::SLUG, MAX_SLUG), h.Int(key::SHARD)});
    for (const BodyFields& a : f.List(key::ARTIFACTS, MAX_LIST))
        b.artifacts.push_back({a.Int(key::ID), a.Int(key::LEVEL)});
}

LoginBody ReadLogin(const BodyFields& f) {
    const std::string type = f.Text(key::TYPE, MAX_SLUG);
    // The type texts come from default-built records, so reader and writer share one spelling. A
    // guest's other keys are not looked at.
    if (type == B_GuestLogin{}.type) return B_GuestLogin{};
    if (type == B_TolvikLogin{}.type) {
        B_TolvikLogin account;
        account.email = f.Text(key::EMAIL, MAX_EMAIL);
        account.password = f.Text(key::PASSWORD, MAX_PASSWORD);
        return account;
    }
    throw BodyError("The login type must be \"" + B_GuestLogin{}.type + "\" or \"" + B_TolvikLogin{}.type + "\"");
}

template <typename Record, typename ReadAll>
Decoded<Record> Decode(std::string_view text, ReadAll readAll) {
    Decoded<Record> decoded;
    try {
        // BodyFields is built inside the try, so text that does not parse is reported like a bad
        // field. A throw skips the assignment and leaves record empty; exceptions other than
        // BodyError pass on to the caller.
        decoded.record = readAll(BodyFields(text));
    } catch (const BodyError& e) {
        decoded.error = e.what();
    }
    return decoded;
}

// The kill count the save sends stops at 5: the sixth kill brings the boss.
constexpr LevelRange WAVES{0, 5};
// Gold and prestige points as the bodies' 32-bit fields carry them.
constexpr LevelRange AMOUNTS{0, 2'147'483'647};

// Empty when the value is in range. A wave of 9 gives "wave must be", the range's own description,
// then ", not 9".
std::string Outside(const LevelRange& range, int64_t value, const char* key) {
    if (range.Contains(value)) return {};
    return std::string(key) + " must be " + range.Describe() + ", not " + std::to_string(value);
}

// The first problem of a body's fields, in their order.
std::string First(std::initializer_list<std::string> problems) {
    // The problems are all worked out before the call; this only picks the earliest, so the
    // caller's list order sets the priority.
    for (const std::string& problem : problems)
        if (!problem.empty()) return problem;
    return {};
}

}  // namespace

// Has its own reader because the record's type is known only once the type field has been read.
Decoded<LoginBody> ReadLoginBody(std::string_view text) { return Decode<LoginBody>(text, ReadLogin); }

template <typename Body>
Decoded<Body> ReadBody(std::string_view text) {
    return Decode<Body>(text, [](const BodyFields& f) {
        // A fresh record for each call: fields that Read leaves alone keep their defaults, and its
        // lists start empty.
        Body body;
        Read(f, body);
        return body;
    });
}
// The header only declares the template, so other source files link against these instantiations.
// A new body needs a line here as well as a Read overload.
template Decoded<B_RefreshToken> ReadBody(std::string_view);
template Decoded<B_UpdateCoin> ReadBody(std::string_view);
template Decoded<B_UpdateSkill> ReadBody(std::string_view);
template Decoded<B_UpdateHero> ReadBody(std::string_view);
template Decoded<B_UpdateBarrack> ReadBody(std::string_view);
template Decoded<B_UpdateArtifact> ReadBody(std::string_view);
template Decoded<B_UpdatePrestige> ReadBody(std::string_view);
template Decoded<B_StoreGacha> ReadBody(std::string_view);
template Decoded<B_ClaimReward> ReadBody(std::string_view);
template Decoded<B_RollArtifact> ReadBody(std::string_view);
template Decoded<B_ImportAccount> ReadBody(std::string_view);

std::string BoundsProblem(const B_UpdateCoin& b) {
    // The coin is already a 32-bit integer, so only a negative one can fall outside AMOUNTS.
    return First({Outside(STAGE_LEVELS, b.stage, key::STAGE), Outside(WAVES, b.wave, key::WAVE),
                  Outside(AMOUNTS, b.coin, key::COIN)});
}

std::string BoundsProblem(const B_UpdateSkill& b) {
    const int index = IndexOfCommon(b.skill_slug);
    // Must come before the cast: -1 as a size_t would be a huge index, which StoredLevels would
    // treat as a skill.
    if (index < 0) return "There is no upgrade \"" + b.skill_slug + "\"";
    // The slug chooses the range: "luck-mastery" at index 2 gets MASTERY_LEVELS, "superior-strike"
    // at index 3 gets STORED_SKILL_LEVELS.
    return Outside(StoredLevels(static_cast<size_t>(index)), b.level, key::LEVEL);
}

// Unlike a skill's, the hero's slug plays no part: one range serves all heroes.
std::string BoundsProblem(const B_UpdateHero& b) { return Outside(HERO_LEVELS, b.level, key::LEVEL); }

std::string BoundsProblem(const B_UpdateBarrack& b) { return Outside(HERO_STARS, b.star, key::STAR); }

std::string BoundsProblem(const B_UpdateArtifact& b) {
    return First({Outside(ARTIFACT_LEVELS, b.level, key::LEVEL), Outside(AMOUNTS, b.point, key::POINT)});
}

std::string BoundsProblem(const B_UpdatePrestige& b) { return Outside(STAGE_LEVELS, b.stage, key::STAGE); }

std::string BoundsProblem(const B_ClaimReward& b) { return Outside(AMOUNTS, b.amount, key::AMOUNT); }

std::string BoundsProblem(const B_ImportAccount& b) {
    // The first problem found is kept: each loop below tests a further entry only while this is
    // still empty, so the order is the body's own fields, heroes, barracks, artifacts.
    std::string problem = First({Outside(STAGE_LEVELS, b.stage, key::STAGE),
                                 Outside(HIGHEST_STAGE_LEVELS, b.highest_stage, key::HIGHEST_STAGE),
                                 Outside(AMOUNTS, b.diamonds, key::DIAMONDS), Outside(AMOUNTS, b.point, key::POINT)});
    // These messages name the key without the entry's index, unlike those from reading: a hero's
    // level and an artifact's both appear as "level".
    for (const B_ImportHero& h : b.heroes)
        if (problem.empty())
            problem = First({Outside(HERO_LEVELS, h.level, key::LEVEL), Outside(HERO_STARS, h.star, key::STAR),
                             Outside(AMOUNTS, h.shard, key::SHARD)});
    for (const D_HeroShard& h : b.barracks)
        if (problem.empty()) problem = Outside(AMOUNTS, h.shard, key::SHARD);
    for (const B_ImportArtifact& a : b.artifacts)
        if (problem.empty()) problem = Outside(ARTIFACT_LEVELS, a.level, key::LEVEL);
    return problem;
}

}  // namespace ulvo
