// The answers as the client reads them: every field the game reads must be there with its type;
// the fields it only carries may be missing.
#include <stdexcept>

#include "protocol/answer_records.h"

namespace ulvo {
namespace {

namespace key = api_key;
using Json = nlohmann::json;

// The path of a field, for messages: "data.profile.stage".
std::string At(const std::string& path, const char* key) { return path + "." + key; }

// Reading stops at the first field that does not read; the message names it by its path.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field the game reads must be there; one it only carries may be missing.
enum class Use { Read, Carried };

// Applies the missing-field rule for all the readers. A JSON null counts as missing. With
// Use::Read the result is never nullptr; with Use::Carried nullptr tells the caller to leave its
// default. The pointer leads into the parsed document and is good only while that lives. A parent
// that is not an object throws for both uses.
const Json* Field(const Json& object, const std::string& path, const char* key, Use use) {
    if (!object.is_object()) throw DecodeError(path + " is not an object");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (use == Use::Read) throw DecodeError(At(path, key) + " is missing");
        return nullptr;
    }
    return &*it;
}

// Carried excuses only absence: a value that is there with the wrong type still throws. This holds
// for the text and boolean readers too.
void Read(const Json& object, const std::string& path, const char* key, int32_t& out, Use use = Use::Read) {
    const Json* value = Field(object, path, key, use);
    if (!value) return;
    const std::optional<int32_t> number = Int32Of(*value);
    if (!number) throw DecodeError(At(path, key) + " is not a 32-bit integer");
    out = *number;
}

void Read(const Json& object, const std::string& path, const char* key, std::string& out, Use use = Use::Read) {
    const Json* value = Field(object, path, key, use);
    if (!value) return;
    if (!value->is_string()) throw DecodeError(At(path, key) + " is not a text");
    out = value->get<std::string>();
}

void Read(const Json& object, const std::string& path, const char* key, bool& out, Use use = Use::Read) {
    const Json* value = Field(object, path, key, use);
    if (!value) return;
    if (!value->is_boolean()) throw DecodeError(At(path, key) + " is not a boolean");
    out = value->get<bool>();
}

// Reads each element with readOne and appends it. The index goes into the path, so a fault in the
// third element is named with [2]. The type of readOne is deduced, so the function passed must not
// be overloaded: ReadCommon works, ReadData would not.
template <typename Record, typename ReadOne>
void ReadList(const Json& object, const std::string& path, const char* key, std::vector<Record>& out, ReadOne readOne,
              Use use = Use::Read) {
    const Json* list = Field(object, path, key, use);
    if (!list) return;
    if (!list->is_array()) throw DecodeError(At(path, key) + " is not a list");
    for (size_t i = 0; i < list->size(); ++i) {
        // A fresh record per element, so a carried field missing in one entry does not keep the
        // value of the entry before.
        Record record;
        readOne((*list)[i], At(path, key) + "[" + std::to_string(i) + "]", record);
        out.push_back(std::move(record));
    }
}

// Returns a reference into the parsed document, not a copy. Field has already thrown for a missing
// value, so the dereference needs no check.
const Json& Object(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key, Use::Read);
    if (!value->is_object()) throw DecodeError(At(path, key) + " is not an object");
    return *value;
}

// Only the level is required, since BoundsProblem identifies the upgrades by position and not by
// slug.
void ReadCommon(const Json& j, const std::string& path, D_Common& c) {
    Read(j, path, key::ID, c.id, Use::Carried);
    Read(j, path, key::NAME, c.name, Use::Carried);
    Read(j, path, key::SLUG, c.slug, Use::Carried);
    Read(j, path, key::DESCRIPTION, c.description, Use::Carried);
    Read(j, path, key::SKILL_TYPE_ID, c.skill_type_id, Use::Carried);
    const Json& pivot = Object(j, path, key::PIVOT);
    Read(pivot, At(path, key::PIVOT), key::USER_ID, c.pivot.user_id, Use::Carried);
    Read(pivot, At(path, key::PIVOT), key::SKILL_ID, c.pivot.skill_id, Use::Carried);
    Read(pivot, At(path, key::PIVOT), key::LEVEL, c.pivot.level);
}

// Unlike an upgrade's, a hero's slug is required: BoundsProblem names the hero by it, not by
// position.
void ReadHero(const Json& j, const std::string& path, D_Hero& h) {
    Read(j, path, key::ID, h.id, Use::Carried);
    Read(j, path, key::NAME, h.name, Use::Carried);
    Read(j, path, key::SLUG, h.slug);
    Read(j, path, key::HERO_TYPE_ID, h.hero_type_id, Use::Carried);
    const Json& pivot = Object(j, path, key::PIVOT);
    const std::string at = At(path, key::PIVOT);
    Read(pivot, at, key::USER_ID, h.pivot.user_id, Use::Carried);
    Read(pivot, at, key::HERO_ID, h.pivot.hero_id, Use::Carried);
    Read(pivot, at, key::CURRENT_LEVEL, h.pivot.current_level);
    Read(pivot, at, key::CURRENT_STAR, h.pivot.current_star);
    Read(pivot, at, key::CURRENT_SHARD, h.pivot.current_shard);
}

// An artifact is identified by its id, so that is required while name and code are carried.
void ReadArtifact(const Json& j, const std::string& path, D_Artifact& a) {
    Read(j, path, key::ID, a.id);
    Read(j, path, key::NAME, a.name, Use::Carried);
    Read(j, path, key::CODE, a.code, Use::Carried);
    const Json& pivot = Object(j, path, key::PIVOT);
    Read(pivot, At(path, key::PIVOT), key::USER_ID, a.pivot.user_id, Use::Carried);
    Read(pivot, At(path, key::PIVOT), key::ARTIFACT_ID, a.pivot.artifact_id, Use::Carried);
    Read(pivot, At(path, key::PIVOT), key::LEVEL, a.pivot.level);
}

void ReadCertificate(const Json& j, const std::string& path, D_Certificate& c) {
    Read(j, path, key::ID, c.id, Use::Carried);
    Read(j, path, key::NAME, c.name, Use::Carried);
    Read(j, path, key::SLUG, c.slug, Use::Carried);
    const Json& pivot = Object(j, path, key::PIVOT);
    Read(pivot, At(path, key::PIVOT), key::USER_ID, c.pivot.user_id, Use::Carried);
    Read(pivot, At(path, key::PIVOT), key::CERTIFICATE_ID, c.pivot.certificate_id, Use::Carried);
    // The amount is a text in the protocol, so a JSON number here throws. Whether the text is a
    // proper decimal is left to BoundsProblem.
    Read(pivot, At(path, key::PIVOT), key::AMOUNT, c.pivot.amount);
}

void ReadHeroShard(const Json& j, const std::string& path, D_HeroShard& h) {
    Read(j, path, key::SLUG, h.slug);
    Read(j, path, key::SHARD, h.shard);
}

// Fills the part both profile types inherit, so each ReadProfile passes its own record and adds
// just its last field.
void ReadProfileFields(const Json& j, const std::string& path, D_ProfileFields& p) {
    Read(j, path, key::ID, p.id, Use::Carried);
    Read(j, path, key::NAME, p.name, Use::Carried);
    Read(j, path, key::EMAIL, p.email, Use::Carried);
    Read(j, path, key::UUID, p.uuid, Use::Carried);
    Read(j, path, key::STAGE, p.stage);
    Read(j, path, key::WAVE, p.wave);
    Read(j, path, key::COIN, p.coin);
    Read(j, path, key::HIGHEST_STAGE, p.highest_stage, Use::Carried);
}

void ReadProfile(const Json& j, const std::string& path, D_LoginProfile& p) {
    ReadProfileFields(j, path, p);
    Read(j, path, key::TOKEN, p.token);
}

void ReadProfile(const Json& j, const std::string& path, D_ProfileProfile& p) {
    ReadProfileFields(j, path, p);
    Read(j, path, key::USER_TOLVIK_ID, p.user_tolvik_id, Use::Carried);
}

// Profile decides which ReadProfile overload runs; the rest is shared by both account answers. An
// empty list passes here, and the lengths the game needs are checked by BoundsProblem.
template <typename Profile>
void ReadData(const Json& j, const std::string& path, D_AccountData<Profile>& d) {
    ReadProfile(Object(j, path, key::PROFILE), At(path, key::PROFILE), d.profile);
    ReadList(j, path, key::COMMONS, d.commons, ReadCommon);
    ReadList(j, path, key::HEROES, d.heroes, ReadHero);
    ReadList(j, path, key::ARTIFACTS, d.artifacts, ReadArtifact);
    ReadList(j, path, key::CERTIFICATES, d.certificates, ReadCertificate);
    // A server of the original protocol sends no barracks.
    ReadList(j, path, key::BARRACKS, d.barracks, ReadHeroShard, Use::Carried);
}

void ReadData(const Json& j, const std::string& path, D_PrestigeData& d) {
    Read(j, path, key::ID, d.id, Use::Carried);
    Read(j, path, key::USER_ID, d.user_id, Use::Carried);
    Read(j, path, key::CERTIFICATE_ID, d.certificate_id, Use::Carried);
    Read(j, path, key::AMOUNT, d.amount);
    // Looser than the other carried fields: a certificate that is not an object is passed over
    // without an error. Inside an object, a field of the wrong type still throws.
    if (const Json* c = Field(j, path, key::CERTIFICATE, Use::Carried); c && c->is_object()) {
        Read(*c, At(path, key::CERTIFICATE), key::ID, d.certificate.id, Use::Carried);
        Read(*c, At(path, key::CERTIFICATE), key::NAME, d.certificate.name, Use::Carried);
        Read(*c, At(path, key::CERTIFICATE), key::SLUG, d.certificate.slug, Use::Carried);
    }
}

void ReadData(const Json& j, const std::string& path, D_GachaData& d) {
    ReadCertificate(Object(j, path, key::CERTIFICATE), At(path, key::CERTIFICATE), d.certificate);
    // Read by hand because the elements are bare texts with no keys to look up.
    const Json* result = Field(j, path, key::RESULT, Use::Read);
    if (!result->is_array()) throw DecodeError(At(path, key::RESULT) + " is not a list");
    for (const Json& slug : *result) {
        if (!slug.is_string()) throw DecodeError(At(path, key::RESULT) + " holds something other than texts");
        d.result.push_back(slug.get<std::string>());
    }
}

void ReadData(const Json& j, const std::string& path, D_BalanceData& d) {
    ReadList(j, path, key::CERTIFICATES, d.certificates, ReadCertificate);
    ReadList(j, path, key::GRANTED, d.granted, ReadHeroShard);
}

// Problems with the content come back in decoded.error, so callers need no try block for them. The
// values of code and status are read but not judged.
template <typename Data>
Decoded<R_Answer<Data>> DecodeAnswer(std::string_view text) {
    Decoded<R_Answer<Data>> decoded;
    // With exceptions switched off, bad JSON gives a discarded value instead of a throw.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        decoded.error = "the answer is not JSON";
        return decoded;
    }
    try {
        // Filled apart from decoded, so a failure halfway never leaves a partly read record in the
        // result.
        R_Answer<Data> answer;
        Read(j, "answer", key::STATUS, answer.status, Use::Carried);
        Read(j, "answer", key::CODE, answer.code);
        Read(j, "answer", key::MESSAGE, answer.message, Use::Carried);
        // Paths inside the data start at the data key, which gives "data.profile.stage" without a
        // leading "answer". Data that is null, as in a refusal, ends in "answer.data is missing",
        // so a refusal yields an error and no record.
        ReadData(Object(j, "answer", key::DATA), key::DATA, answer.data);
        decoded.record = std::move(answer);
    } catch (const DecodeError& e) {
        decoded.error = e.what();
    }
    return decoded;
}

}  // namespace

// The decoders differ only in the data type, which picks the ReadData overload.
Decoded<R_GuestLogin> DecodeGuestLogin(std::string_view text) { return DecodeAnswer<D_LoginData>(text); }
Decoded<R_GetProfile> DecodeGetProfile(std::string_view text) { return DecodeAnswer<D_ProfileData>(text); }
Decoded<R_UpdatePrestige> DecodeUpdatePrestige(std::string_view text) { return DecodeAnswer<D_PrestigeData>(text); }
Decoded<R_StoreGacha> DecodeStoreGacha(std::string_view text) { return DecodeAnswer<D_GachaData>(text); }
Decoded<R_Balances> DecodeBalances(std::string_view text) { return DecodeAnswer<D_BalanceData>(text); }

}  // namespace ulvo
