/*
 * Turns request bodies into JSON objects and answer texts into typed records, stopping at the
 * first field that does not fit. A decoder hands its text to DecodeAnswer, which parses it, reads
 * the envelope and lets the ReadData overload for the expected data walk down through profiles,
 * lists and pivots. These readers fetch keys through Field, which settles whether a key may be
 * absent, and report trouble by throwing DecodeError with the path built so far. DecodeAnswer
 * catches that, so a caller gets either a whole answer or the text naming the field that failed.
 */
#include "persistence/api_records.h"

#include <limits>
#include <stdexcept>

namespace ulvo {

// BodyText reaches these overloads by argument-dependent lookup, so they must stay in the
// namespace of the records. ordered_json keeps insertion order, so each brace list below fixes the
// order of the text: stage 3, wave 2 and coin 50 become {"stage":3,"wave":2,"coin":50}.
void to_json(nlohmann::ordered_json& j, const B_GuestLogin& b) { j = {{"type", b.type}}; }
void to_json(nlohmann::ordered_json& j, const B_TolvikLogin& b) {
    j = {{"type", b.type}, {"email", b.email}, {"password", b.password}};
}
void to_json(nlohmann::ordered_json& j, const B_RefreshToken& b) {
    j = {{"email", b.email}, {"name", b.name}, {"token", b.token}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateCoin& b) {
    j = {{"stage", b.stage}, {"wave", b.wave}, {"coin", b.coin}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateSkill& b) {
    j = {{"skill_slug", b.skill_slug}, {"level", b.level}, {"coin", b.coin}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateHero& b) {
    j = {{"hero_slug", b.hero_slug}, {"level", b.level}, {"coin", b.coin}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateBarrack& b) {
    j = {{"hero_slug", b.hero_slug}, {"star", b.star}, {"coin", b.coin}};
}
void to_json(nlohmann::ordered_json& j, const B_UpdateArtifact& b) { j = {{"level", b.level}, {"point", b.point}}; }
void to_json(nlohmann::ordered_json& j, const B_UpdatePrestige& b) { j = {{"stage", b.stage}}; }
void to_json(nlohmann::ordered_json& j, const B_StoreGacha& b) { j = {{"chest_id", b.chest_id}}; }

namespace {

using Json = nlohmann::json;

// Reading stops at the first field that does not read; the message names it by its path.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field the game reads must be there; one it only carries may be missing.
enum class Use { Read, Carried };

// A JSON null counts as missing: Use::Read throws for both, Use::Carried gives nullptr for both. A
// caller passing Use::Read may therefore dereference the result unchecked, as ReadList and Object
// do. The pointer leads into the parsed document and is good only as long as that lives.
const Json* Field(const Json& object, const std::string& path, const char* key, Use use) {
    if (!object.is_object()) throw DecodeError(path + " is not an object");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (use == Use::Read) throw DecodeError(path + "." + key + " is missing");
        return nullptr;
    }
    return &*it;
}

// Carried excuses absence, not a wrong type: a carried "id" holding the text "7" still throws and
// fails the whole answer. The same holds for the text and boolean overloads.
void Read(const Json& object, const std::string& path, const char* key, int32_t& out, Use use = Use::Read) {
    const Json* value = Field(object, path, key, use);
    // Leaves out untouched, so a missing carried field keeps the default its record was built
    // with.
    if (!value) return;
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so the unsigned case must come first. 3000000000 is compared as uint64_t with
    // 2147483647 and refused; 18446744073709551615 read as int64_t would turn into -1 and pass. -5
    // takes the signed branch. Fractions, and 5.0 as well, are floats and fail both tests.
    const bool fits = value->is_number_unsigned()
                          ? value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : value->is_number_integer() &&
                                value->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw DecodeError(path + "." + key + " is not a 32-bit integer");
    out = static_cast<int32_t>(value->get<int64_t>());
}

void Read(const Json& object, const std::string& path, const char* key, std::string& out, Use use = Use::Read) {
    const Json* value = Field(object, path, key, use);
    if (!value) return;
    if (!value->is_string()) throw DecodeError(path + "." + key + " is not a text");
    out = value->get<std::string>();
}

void Read(const Json& object, const std::string& path, const char* key, bool& out, Use use = Use::Read) {
    const Json* value = Field(object, path, key, use);
    if (!value) return;
    if (!value->is_boolean()) throw DecodeError(path + "." + key + " is not a boolean");
    out = value->get<bool>();
}

// Appends one Record per element, in the list's order. An empty list is fine and adds nothing,
// while a missing one throws. The index goes into the path, so a bad slug in the third hero is
// reported as "data.heroes[2].slug".
template <typename Record, typename ReadOne>
void ReadList(const Json& object, const std::string& path, const char* key, std::vector<Record>& out, ReadOne readOne) {
    const Json* list = Field(object, path, key, Use::Read);
    if (!list->is_array()) throw DecodeError(path + "." + key + " is not a list");
    for (size_t i = 0; i < list->size(); ++i) {
        // A new record for each element: a carried field missing here must show its default, not
        // the value of the element before.
        Record record;
        readOne((*list)[i], path + "." + key + "[" + std::to_string(i) + "]", record);
        out.push_back(std::move(record));
    }
}

// Steps down into a nested object that must be there. The reference points into the document of
// the caller, so nothing is copied.
const Json& Object(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key, Use::Read);
    if (!value->is_object()) throw DecodeError(path + "." + key + " is not an object");
    return *value;
}

void ReadCommon(const Json& j, const std::string& path, D_Common& c) {
    Read(j, path, "id", c.id, Use::Carried);
    Read(j, path, "name", c.name, Use::Carried);
    Read(j, path, "slug", c.slug, Use::Carried);
    Read(j, path, "description", c.description, Use::Carried);
    Read(j, path, "skill_type_id", c.skill_type_id, Use::Carried);
    // The pivot itself is required although its ids are only carried, because the level the game
    // reads sits inside it.
    const Json& pivot = Object(j, path, "pivot");
    Read(pivot, path + ".pivot", "user_id", c.pivot.user_id, Use::Carried);
    Read(pivot, path + ".pivot", "skill_id", c.pivot.skill_id, Use::Carried);
    Read(pivot, path + ".pivot", "level", c.pivot.level);
}

void ReadHero(const Json& j, const std::string& path, D_Hero& h) {
    Read(j, path, "id", h.id, Use::Carried);
    Read(j, path, "name", h.name, Use::Carried);
    Read(j, path, "slug", h.slug);
    Read(j, path, "hero_type_id", h.hero_type_id, Use::Carried);
    const Json& pivot = Object(j, path, "pivot");
    const std::string at = path + ".pivot";
    Read(pivot, at, "user_id", h.pivot.user_id, Use::Carried);
    Read(pivot, at, "hero_id", h.pivot.hero_id, Use::Carried);
    Read(pivot, at, "current_level", h.pivot.current_level);
    Read(pivot, at, "current_star", h.pivot.current_star);
    Read(pivot, at, "current_shard", h.pivot.current_shard);
}

void ReadArtifact(const Json& j, const std::string& path, D_Artifact& a) {
    Read(j, path, "id", a.id);
    Read(j, path, "name", a.name, Use::Carried);
    Read(j, path, "code", a.code, Use::Carried);
    const Json& pivot = Object(j, path, "pivot");
    Read(pivot, path + ".pivot", "user_id", a.pivot.user_id, Use::Carried);
    Read(pivot, path + ".pivot", "artifact_id", a.pivot.artifact_id, Use::Carried);
    Read(pivot, path + ".pivot", "level", a.pivot.level);
}

void ReadCertificate(const Json& j, const std::string& path, D_Certificate& c) {
    Read(j, path, "id", c.id, Use::Carried);
    Read(j, path, "name", c.name, Use::Carried);
    Read(j, path, "slug", c.slug, Use::Carried);
    const Json& pivot = Object(j, path, "pivot");
    Read(pivot, path + ".pivot", "user_id", c.pivot.user_id, Use::Carried);
    Read(pivot, path + ".pivot", "certificate_id", c.pivot.certificate_id, Use::Carried);
    // The amount is a JSON text here, unlike the integer amount of D_PrestigeData; a bare number
    // such as 12 throws.
    Read(pivot, path + ".pivot", "amount", c.pivot.amount);
}

void ReadProfileFields(const Json& j, const std::string& path, D_ProfileFields& p) {
    Read(j, path, "id", p.id, Use::Carried);
    Read(j, path, "name", p.name, Use::Carried);
    Read(j, path, "email", p.email, Use::Carried);
    Read(j, path, "uuid", p.uuid, Use::Carried);
    Read(j, path, "stage", p.stage);
    Read(j, path, "wave", p.wave);
    Read(j, path, "coin", p.coin);
}

// The two ReadProfile overloads let ReadData serve both account kinds: the static type of
// d.profile picks the one that also reads the field its kind adds. The login kind cannot do
// without its token.
void ReadProfile(const Json& j, const std::string& path, D_LoginProfile& p) {
    ReadProfileFields(j, path, p);
    Read(j, path, "token", p.token);
}

void ReadProfile(const Json& j, const std::string& path, D_ProfileProfile& p) {
    ReadProfileFields(j, path, p);
    Read(j, path, "user_tolvik_id", p.user_tolvik_id, Use::Carried);
}

template <typename Profile>
void ReadData(const Json& j, const std::string& path, D_AccountData<Profile>& d) {
    ReadProfile(Object(j, path, "profile"), path + ".profile", d.profile);
    ReadList(j, path, "commons", d.commons, ReadCommon);
    ReadList(j, path, "heroes", d.heroes, ReadHero);
    ReadList(j, path, "artifacts", d.artifacts, ReadArtifact);
    ReadList(j, path, "certificates", d.certificates, ReadCertificate);
}

void ReadData(const Json& j, const std::string& path, D_PrestigeData& d) {
    Read(j, path, "id", d.id, Use::Carried);
    Read(j, path, "user_id", d.user_id, Use::Carried);
    Read(j, path, "certificate_id", d.certificate_id, Use::Carried);
    Read(j, path, "amount", d.amount);
    // Two levels of leniency: a certificate that is missing, null or not an object is passed over
    // and keeps its defaults, but inside a real object a field of the wrong type still throws.
    if (const Json* c = Field(j, path, "certificate", Use::Carried); c && c->is_object()) {
        Read(*c, path + ".certificate", "id", d.certificate.id, Use::Carried);
        Read(*c, path + ".certificate", "name", d.certificate.name, Use::Carried);
        Read(*c, path + ".certificate", "slug", d.certificate.slug, Use::Carried);
    }
}

void ReadData(const Json& j, const std::string& path, D_GachaData& d) {
    ReadCertificate(Object(j, path, "certificate"), path + ".certificate", d.certificate);
    const Json* result = Field(j, path, "result", Use::Read);
    if (!result->is_array()) throw DecodeError(path + ".result is not a list");
    // Slugs keep their order and their repeats, so drawing the same one twice gives two entries. A
    // null entry is not a text and fails the answer.
    for (const Json& slug : *result) {
        if (!slug.is_string()) throw DecodeError(path + ".result holds something other than texts");
        d.result.push_back(slug.get<std::string>());
    }
}

// The answer is filled in a local and moved out only after the last field has read, so
// decoded.answer is never half filled: on failure it stays empty and error holds the reason. The
// code is stored without being judged, so callers must look at it themselves.
template <typename Data>
Decoded<R_Answer<Data>> DecodeAnswer(std::string_view text) {
    Decoded<R_Answer<Data>> decoded;
    // With false as the third argument a syntax error yields a discarded value instead of an
    // exception. Empty text ends here too.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        decoded.error = "the answer is not JSON";
        return decoded;
    }
    try {
        R_Answer<Data> answer;
        Read(j, "answer", "status", answer.status, Use::Carried);
        Read(j, "answer", "code", answer.code);
        Read(j, "answer", "message", answer.message, Use::Carried);
        // The path starts anew at "data", so messages read "data.profile.coin is missing"; only
        // the data object itself is reported as "answer.data".
        ReadData(Object(j, "answer", "data"), "data", answer.data);
        decoded.answer = std::move(answer);
    } catch (const DecodeError& e) {
        decoded.error = e.what();
    }
    return decoded;
}

}  // namespace

// The template argument alone selects the ReadData overload, and for accounts the ReadProfile one.
// A new answer type needs its own ReadData above DecodeAnswer and one line here.
Decoded<R_GuestLogin> DecodeGuestLogin(std::string_view text) { return DecodeAnswer<D_LoginData>(text); }
Decoded<R_GetProfile> DecodeGetProfile(std::string_view text) { return DecodeAnswer<D_ProfileData>(text); }
Decoded<R_UpdatePrestige> DecodeUpdatePrestige(std::string_view text) { return DecodeAnswer<D_PrestigeData>(text); }
Decoded<R_StoreGacha> DecodeStoreGacha(std::string_view text) { return DecodeAnswer<D_GachaData>(text); }

}  // namespace ulvo
