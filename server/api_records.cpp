/*
 * Builds the JSON answers from account rows, game content and plain numbers. A login or profile
 * answer starts with its own profile object, and AddLists then appends the lists both share; the
 * prestige and gacha answers need no AccountView. Json is an ordered type, so the order of the
 * statements and initializers here is the order of the fields in the answer. Nothing here keeps
 * state or reads the database: the caller loads the rows first and wraps the result in Envelope
 * last.
 */
#include "server/api_records.h"

#include <algorithm>

namespace ulvo::server {
namespace {

struct CertificateKind {
    int id;
    const char* name;
    const char* slug;
};
// The client reads diamonds first and prestige points second.
constexpr CertificateKind DIAMONDS{1, "Diamond", "diamond"};
constexpr CertificateKind PRESTIGE{2, "Prestige Point", "prestige-point"};
constexpr CertificateKind CERTIFICATES[] = {DIAMONDS, PRESTIGE};

// Stored levels are paired with COMMON_UPGRADES by position alone, so account.commons must be
// filled in that table's order. Index 3, for example, is superior-strike, and its level goes out
// as stored, one above the game's own.
Json Commons(const AccountRow& account) {
    Json commons = Json::array();
    for (size_t i = 0; i < COMMON_UPGRADES.size(); ++i) {
        const CommonUpgrade& upgrade = COMMON_UPGRADES[i];
        commons.push_back(
            {{"id", upgrade.id},
             {"name", upgrade.name},
             {"slug", upgrade.slug},
             {"description", upgrade.description},
             {"skill_type_id", upgrade.skillTypeId},
             {"pivot", {{"user_id", account.id}, {"skill_id", upgrade.id}, {"level", account.commons[i]}}}});
    }
    return commons;
}

// Heroes in the content's order; rows of heroes the content no longer has are left out.
Json Heroes(const AccountView& view, const GameContent& content) {
    Json heroes = Json::array();
    for (const HeroEntry& hero : content.Heroes()) {
        // A hero the account has no row for is skipped as well, so the list can be shorter than
        // the content's, or empty.
        const auto row =
            std::find_if(view.heroes.begin(), view.heroes.end(), [&](const HeroRow& h) { return h.slug == hero.slug; });
        if (row == view.heroes.end()) continue;
        heroes.push_back({{"id", hero.serverId},
                          {"name", hero.name},
                          {"slug", hero.slug},
                          {"hero_type_id", static_cast<int>(hero.rarity)},
                          {"pivot",
                           {{"user_id", view.account.id},
                            {"hero_id", hero.serverId},
                            {"current_level", row->level},
                            {"current_star", row->star},
                            {"current_shard", row->shard}}}});
    }
    return heroes;
}

// Works as Heroes does, in the content's order, but matches rows by the numeric serverId instead
// of a slug.
Json Artifacts(const AccountView& view, const GameContent& content) {
    Json artifacts = Json::array();
    for (const ArtifactEntry& artifact : content.Artifacts()) {
        const auto row = std::find_if(view.artifacts.begin(), view.artifacts.end(),
                                      [&](const ArtifactRow& a) { return a.artifactId == artifact.serverId; });
        if (row == view.artifacts.end()) continue;
        artifacts.push_back(
            {{"id", artifact.serverId},
             {"name", artifact.name},
             {"code", artifact.code},
             {"pivot", {{"user_id", view.account.id}, {"artifact_id", artifact.serverId}, {"level", row->level}}}});
    }
    return artifacts;
}

}  // namespace

// Without data the field is still written, as a JSON null, so the envelope has the same four
// fields in each answer.
Json ApiRecords::Envelope(int code, const std::string& message, Json data) {
    return {{"status", code < 400}, {"code", code}, {"message", message}, {"data", std::move(data)}};
}

Json ApiRecords::Certificate(int64_t accountId, int id, int64_t amount) {
    // Any id other than that of DIAMONDS selects PRESTIGE, so a third kind would need its own case
    // here and in AddLists.
    const CertificateKind& kind = id == DIAMONDS.id ? DIAMONDS : PRESTIGE;
    // The amount is sent as text here: a balance of 250 becomes "250". PrestigeData sends its
    // amount as a number.
    return {{"id", kind.id},
            {"name", kind.name},
            {"slug", kind.slug},
            {"pivot", {{"user_id", accountId}, {"certificate_id", kind.id}, {"amount", std::to_string(amount)}}}};
}

void ApiRecords::AddLists(Json& data, const AccountView& view, const GameContent& content) {
    data["commons"] = Commons(view.account);
    data["heroes"] = Heroes(view, content);
    data["artifacts"] = Artifacts(view, content);
    Json certificates = Json::array();
    for (const CertificateKind& kind : CERTIFICATES) {
        const int64_t amount = kind.id == DIAMONDS.id ? view.account.diamonds : view.account.prestige;
        certificates.push_back(Certificate(view.account.id, kind.id, amount));
    }
    data["certificates"] = std::move(certificates);
}

Json ApiRecords::LoginData(const AccountView& view, const GameContent& content, const std::string& token) {
    const AccountRow& a = view.account;
    Json data;
    // The token goes out in plain form, as the client has to send it back in later requests.
    data["profile"] = {{"id", a.id},       {"name", a.name}, {"email", a.email}, {"uuid", a.uuid},
                       {"stage", a.stage}, {"wave", a.wave}, {"coin", a.coin},   {"token", token}};
    AddLists(data, view, content);
    return data;
}

Json ApiRecords::ProfileData(const AccountView& view, const GameContent& content) {
    const AccountRow& a = view.account;
    Json data;
    // user_tolvik_id is 0 for a guest, recognised by the empty e-mail, and otherwise repeats the
    // account id: account 42 with an e-mail gets 42. The int64_t{0} gives both branches one type.
    data["profile"] = {{"id", a.id},       {"name", a.name},
                       {"email", a.email}, {"uuid", a.uuid},
                       {"stage", a.stage}, {"wave", a.wave},
                       {"coin", a.coin},   {"user_tolvik_id", a.email.empty() ? int64_t{0} : a.id}};
    AddLists(data, view, content);
    return data;
}

// The account id fills both id and user_id.
Json ApiRecords::PrestigeData(int64_t accountId, int64_t amount) {
    return {{"id", accountId},
            {"user_id", accountId},
            {"certificate_id", PRESTIGE.id},
            {"amount", amount},
            {"certificate", {{"id", PRESTIGE.id}, {"name", PRESTIGE.name}, {"slug", PRESTIGE.slug}}}};
}

Json ApiRecords::GachaData(int64_t accountId, int64_t diamonds, const std::vector<std::string>& slugs) {
    return {{"certificate", Certificate(accountId, DIAMONDS.id, diamonds)}, {"result", slugs}};
}

}  // namespace ulvo::server
