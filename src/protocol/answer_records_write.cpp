// The answers' data records as the server writes them: each key in its record's order.
#include "protocol/answer_records.h"

namespace ulvo {
namespace {

namespace key = api_key;
using Json = nlohmann::ordered_json;

// Holds the keys both profile records share; each to_json below appends its own after them. Json
// is the ordered kind, which keeps insertion order, so the order of this list is the order in the
// answer.
Json ProfileFields(const D_ProfileFields& p) {
    return {{key::ID, p.id},       {key::NAME, p.name}, {key::EMAIL, p.email}, {key::UUID, p.uuid},
            {key::STAGE, p.stage}, {key::WAVE, p.wave}, {key::COIN, p.coin}};
}

// Serves both the login and the profile answer: Profile is deduced from the record passed, and
// d.profile then goes through that type's own to_json.
template <typename Profile>
Json AccountData(const D_AccountData<Profile>& d) {
    return {{key::PROFILE, d.profile},     {key::COMMONS, d.commons},           {key::HEROES, d.heroes},
            {key::ARTIFACTS, d.artifacts}, {key::CERTIFICATES, d.certificates}, {key::BARRACKS, d.barracks}};
}

}  // namespace

void to_json(Json& j, const D_LoginProfile& p) {
    j = ProfileFields(p);
    // Assigning to a new key appends it, so token and highest_stage follow coin in this order.
    j[key::TOKEN] = p.token;
    j[key::HIGHEST_STAGE] = p.highest_stage;
}

void to_json(Json& j, const D_ProfileProfile& p) {
    j = ProfileFields(p);
    j[key::USER_TOLVIK_ID] = p.user_tolvik_id;
    j[key::HIGHEST_STAGE] = p.highest_stage;
}

void to_json(Json& j, const D_Common& c) {
    // A braced list of pairs led by a text becomes an object, and so does the nested list under
    // pivot.
    j = {{key::ID, c.id},
         {key::NAME, c.name},
         {key::SLUG, c.slug},
         {key::DESCRIPTION, c.description},
         {key::SKILL_TYPE_ID, c.skill_type_id},
         {key::PIVOT,
          {{key::USER_ID, c.pivot.user_id}, {key::SKILL_ID, c.pivot.skill_id}, {key::LEVEL, c.pivot.level}}}};
}

void to_json(Json& j, const D_Hero& h) {
    // The hero's pivot writes its level as current_level, where commons and artifacts use plain
    // level.
    j = {{key::ID, h.id},
         {key::NAME, h.name},
         {key::SLUG, h.slug},
         {key::HERO_TYPE_ID, h.hero_type_id},
         {key::PIVOT,
          {{key::USER_ID, h.pivot.user_id},
           {key::HERO_ID, h.pivot.hero_id},
           {key::CURRENT_LEVEL, h.pivot.current_level},
           {key::CURRENT_STAR, h.pivot.current_star},
           {key::CURRENT_SHARD, h.pivot.current_shard}}}};
}

void to_json(Json& j, const D_Artifact& a) {
    j = {{key::ID, a.id},
         {key::NAME, a.name},
         {key::CODE, a.code},
         {key::PIVOT,
          {{key::USER_ID, a.pivot.user_id}, {key::ARTIFACT_ID, a.pivot.artifact_id}, {key::LEVEL, a.pivot.level}}}};
}

void to_json(Json& j, const D_Certificate& c) {
    j = {{key::ID, c.id},
         {key::NAME, c.name},
         {key::SLUG, c.slug},
         {key::PIVOT,
          {{key::USER_ID, c.pivot.user_id},
           {key::CERTIFICATE_ID, c.pivot.certificate_id},
           {key::AMOUNT, c.pivot.amount}}}};
}

void to_json(Json& j, const D_LoginData& d) { j = AccountData(d); }
void to_json(Json& j, const D_ProfileData& d) { j = AccountData(d); }

// The user id and amount sit at the top level, not under a pivot as in D_Certificate, and the
// nested certificate is spelt out with three keys.
void to_json(Json& j, const D_PrestigeData& d) {
    j = {{key::ID, d.id},
         {key::USER_ID, d.user_id},
         {key::CERTIFICATE_ID, d.certificate_id},
         {key::AMOUNT, d.amount},
         {key::CERTIFICATE,
          {{key::ID, d.certificate.id}, {key::NAME, d.certificate.name}, {key::SLUG, d.certificate.slug}}}};
}

void to_json(Json& j, const D_GachaData& d) { j = {{key::CERTIFICATE, d.certificate}, {key::RESULT, d.result}}; }

// Also writes the barracks entries of the B_ImportAccount request body, so a key changed here must
// change in that body's reader too.
void to_json(Json& j, const D_HeroShard& h) { j = {{key::SLUG, h.slug}, {key::SHARD, h.shard}}; }

void to_json(Json& j, const D_BalanceData& d) { j = {{key::CERTIFICATES, d.certificates}, {key::GRANTED, d.granted}}; }

}  // namespace ulvo
