/*
 * Turns an account's stored rows and the game content into the records sent back to the client.
 * Login and Profile both start from Account, which gathers the lists through the helpers below,
 * and each then fills in the profile field that is its own. The hero and artifact lists walk the
 * content and look up the account's row for each entry, so the content decides both order and
 * membership. Nothing is kept between calls, so the functions can be called in any order.
 */
#include "server/answer_data.h"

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

// Ids, gold and balances are kept within the answers' 32-bit fields: account ids are drawn below
// 2^31, gold is stored as the 32-bit updates sent it and balances stop at MAX_BALANCE.
int32_t Int32(int64_t kept) { return static_cast<int32_t>(kept); }

std::vector<D_Common> Commons(const AccountRow& account) {
    std::vector<D_Common> commons;
    // COMMON_UPGRADES, COMMON_SLUGS and account.commons are read with one index, so the three must
    // stay in the same order, and the latter two must be at least as long as the first.
    for (size_t i = 0; i < COMMON_UPGRADES.size(); ++i) {
        const CommonUpgrade& upgrade = COMMON_UPGRADES[i];
        commons.push_back({upgrade.id,
                           std::string(upgrade.name),
                           std::string(COMMON_SLUGS[i]),
                           std::string(upgrade.description),
                           upgrade.skillTypeId,
                           {Int32(account.id), upgrade.id, account.commons[i]}});
    }
    return commons;
}

// The row of a hero the content has, or nothing; rows of heroes the content no longer has are
// left out of the answers.
const HeroRow* RowOf(const AccountView& view, const HeroEntry& hero) {
    // The pointer returned leads into view.heroes, so it holds only while the view lives and that
    // vector is unchanged.
    const auto row =
        std::find_if(view.heroes.begin(), view.heroes.end(), [&](const HeroRow& h) { return h.slug == hero.slug; });
    return row == view.heroes.end() ? nullptr : &*row;
}

// Owned heroes in the content's order.
std::vector<D_Hero> Heroes(const AccountView& view, const GameContent& content) {
    std::vector<D_Hero> heroes;
    for (const HeroEntry& hero : content.Heroes()) {
        const HeroRow* row = RowOf(view, hero);
        // A row not owned is passed over here and taken up by Barracks if it has shards, so a hero
        // shows in at most one of the two lists.
        if (!row || !row->owned) continue;
        heroes.push_back({hero.serverId,
                          hero.name,
                          hero.slug,
                          static_cast<int32_t>(hero.rarity),
                          {Int32(view.account.id), hero.serverId, row->level, row->star, row->shard}});
    }
    return heroes;
}

// Heroes not owned that hold shards, in the content's order.
std::vector<D_HeroShard> Barracks(const AccountView& view, const GameContent& content) {
    std::vector<D_HeroShard> barracks;
    for (const HeroEntry& hero : content.Heroes())
        if (const HeroRow* row = RowOf(view, hero); row && !row->owned && row->shard > 0)
            barracks.push_back({hero.slug, row->shard});
    return barracks;
}

std::vector<D_Artifact> Artifacts(const AccountView& view, const GameContent& content) {
    std::vector<D_Artifact> artifacts;
    for (const ArtifactEntry& artifact : content.Artifacts()) {
        const auto row = std::find_if(view.artifacts.begin(), view.artifacts.end(),
                                      [&](const ArtifactRow& a) { return a.artifactId == artifact.serverId; });
        // Having a row is what puts an artifact in the list; its level is not looked at.
        if (row == view.artifacts.end()) continue;
        artifacts.push_back(
            {artifact.serverId, artifact.name, artifact.code, {Int32(view.account.id), artifact.serverId, row->level}});
    }
    return artifacts;
}

}  // namespace

D_Certificate AnswerData::Certificate(int64_t accountId, int id, int64_t amount) {
    // An id other than that of DIAMONDS falls to PRESTIGE. The amount goes out as decimal text,
    // 1500 as "1500", so it is not narrowed to 32 bits as the account id is.
    const CertificateKind& kind = id == DIAMONDS.id ? DIAMONDS : PRESTIGE;
    return {kind.id, kind.name, kind.slug, {Int32(accountId), kind.id, std::to_string(amount)}};
}

template <typename Profile>
D_AccountData<Profile> AnswerData::Account(const AccountView& view, const GameContent& content) {
    const AccountRow& a = view.account;
    D_AccountData<Profile> data;
    // The reference reaches just the fields both profiles share, so Profile must be
    // D_ProfileFields or derive from it. The assignment goes by position and must follow the field
    // order of that struct.
    D_ProfileFields& profile = data.profile;
    profile = {Int32(a.id), a.name, a.email, a.uuid, a.stage, a.wave, Int32(a.coin), a.highestStage};
    data.commons = Commons(a);
    data.heroes = Heroes(view, content);
    data.artifacts = Artifacts(view, content);
    data.certificates = Certificates(a);
    data.barracks = Barracks(view, content);
    return data;
}

std::vector<D_Certificate> AnswerData::Certificates(const AccountRow& account) {
    std::vector<D_Certificate> certificates;
    for (const CertificateKind& kind : CERTIFICATES) {
        // The choice has two outcomes, so a third entry in CERTIFICATES would show the prestige
        // balance until it gets a case here and in Certificate.
        const int64_t amount = kind.id == DIAMONDS.id ? account.diamonds : account.prestige;
        certificates.push_back(Certificate(account.id, kind.id, amount));
    }
    return certificates;
}

D_BalanceData AnswerData::Balances(const AccountRow& account, std::vector<D_HeroShard> granted) {
    return {Certificates(account), std::move(granted)};
}

D_LoginData AnswerData::Login(const AccountView& view, const GameContent& content, const std::string& token) {
    D_LoginData data = Account<D_LoginProfile>(view, content);
    data.profile.token = token;
    return data;
}

D_ProfileData AnswerData::Profile(const AccountView& view, const GameContent& content) {
    D_ProfileData data = Account<D_ProfileProfile>(view, content);
    // An account without an email gets 0 here, while the id among the shared fields is set either
    // way.
    data.profile.user_tolvik_id = view.account.email.empty() ? 0 : Int32(view.account.id);
    return data;
}

D_PrestigeData AnswerData::Prestige(int64_t accountId, int64_t amount) {
    // The amount is a 32-bit number in this record, unlike the text that Certificate writes.
    return {
        Int32(accountId), Int32(accountId), PRESTIGE.id, Int32(amount), {PRESTIGE.id, PRESTIGE.name, PRESTIGE.slug}};
}

D_GachaData AnswerData::Gacha(int64_t accountId, int64_t diamonds, const std::vector<std::string>& slugs) {
    // Carries the diamond balance alone; prestige is not part of this answer.
    return {Certificate(accountId, DIAMONDS.id, diamonds), slugs};
}

}  // namespace ulvo::server
