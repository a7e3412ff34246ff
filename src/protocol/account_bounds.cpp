/*
 * Checks a decoded answer and returns the first problem found as text for a message, or an empty
 * string when there is none; nothing is corrected or clamped. The account check tests the list
 * lengths first, because later steps take upgrades and balances by position. The gacha and balance
 * answers go through the same diamond check as the account, so that balance is held to one rule in
 * all of them.
 */
#include "protocol/account_bounds.h"

#include <fmt/format.h>

#include "numbers/big_integer.h"
#include "numbers/level_bounds.h"
#include "protocol/common_slugs.h"

namespace ulvo {
namespace {

namespace key = api_key;

constexpr size_t COMMON_COUNT = COMMON_SLUGS.size();
// Position 0 holds diamonds and position 1 prestige points; both are indexed below.
constexpr size_t CERTIFICATE_COUNT = 2;

std::string OutOf(std::string_view what, int64_t value, const LevelRange& range) {
    return fmt::format("{} {} is outside {}", what, value, range.Describe());
}

// A decimal integer of 0 or more as the save writes it: no sign, no leading zeros.
std::optional<BigInteger> PlainAmount(const std::string& text) {
    std::optional<BigInteger> amount = BigInteger::TryParse(text);
    // Writing the number back and comparing refuses other spellings of it: "007" would come back
    // as "7".
    if (!amount || *amount < BigInteger(0) || amount->ToString() != text) return std::nullopt;
    return amount;
}

bool IsDiamondAmount(const std::string& text) {
    const std::optional<BigInteger> amount = PlainAmount(text);
    // Compared as big integers, so a very long text cannot overflow: 2147483647 passes and
    // 2147483648 does not.
    return amount && *amount <= BigInteger(INT32_MAX);
}

// Points have no upper limit, unlike diamonds.
bool IsPointAmount(const std::string& text) { return PlainAmount(text).has_value(); }

std::string DiamondsProblem(const D_Certificate& diamonds) {
    if (IsDiamondAmount(diamonds.pivot.amount)) return {};
    return "the diamond balance \"" + diamonds.pivot.amount + "\" is not a 32-bit decimal amount";
}

std::string PointsProblem(const D_Certificate& points) {
    if (IsPointAmount(points.pivot.amount)) return {};
    return "the prestige points \"" + points.pivot.amount + "\" are not a decimal amount";
}

std::string ShardsProblem(const std::vector<D_HeroShard>& shards) {
    for (const D_HeroShard& entry : shards)
        if (entry.shard < 0) return "hero " + entry.slug + " has negative shards";
    return {};
}

}  // namespace

template <typename Profile>
std::string BoundsProblem(const D_AccountData<Profile>& data) {
    const D_ProfileFields& profile = data.profile;
    const std::vector<D_Common>& commons = data.commons;
    const std::vector<D_Certificate>& certificates = data.certificates;
    if (commons.size() < COMMON_COUNT)
        return fmt::format("{} holds {} entries, fewer than {}", key::COMMONS, commons.size(), COMMON_COUNT);
    if (certificates.size() < CERTIFICATE_COUNT)
        return fmt::format("{} holds {} entries, fewer than {}", key::CERTIFICATES, certificates.size(),
                           CERTIFICATE_COUNT);
    if (!STAGE_LEVELS.Contains(profile.stage)) return OutOf(key::STAGE, profile.stage, STAGE_LEVELS);
    if (profile.wave < 0) return fmt::format("{} {} is negative", key::WAVE, profile.wave);
    if (profile.coin < 0) return fmt::format("{} {} is negative", key::COIN, profile.coin);
    // Entries past the known upgrades are not looked at.
    for (size_t i = 0; i < COMMON_COUNT; ++i) {
        // Held in 64 bits so that level - 1 cannot overflow, even for the lowest 32-bit value.
        const int64_t level = commons[i].pivot.level;
        if (i < FIRST_SKILL && !MASTERY_LEVELS.Contains(level)) return OutOf(COMMON_SLUGS[i], level, MASTERY_LEVELS);
        // A skill is sent one higher than it counts: a sent 1 is tested as 0, and a sent 0 as -1.
        if (i >= FIRST_SKILL && !SKILL_LEVELS.Contains(level - 1))
            return OutOf(std::string(COMMON_SLUGS[i]) + " (held one higher)", level - 1, SKILL_LEVELS);
    }
    // There may be any number of owned heroes, none included; the message names the faulty one by
    // slug.
    for (const D_Hero& hero : data.heroes) {
        if (!HERO_LEVELS.Contains(hero.pivot.current_level))
            return OutOf("hero " + hero.slug + " level", hero.pivot.current_level, HERO_LEVELS);
        if (!HERO_STARS.Contains(hero.pivot.current_star))
            return OutOf("hero " + hero.slug + " star", hero.pivot.current_star, HERO_STARS);
        if (hero.pivot.current_shard < 0) return "hero " + hero.slug + " has negative shards";
    }
    for (const D_Artifact& artifact : data.artifacts)
        if (!ARTIFACT_LEVELS.Contains(artifact.pivot.level))
            return OutOf(fmt::format("artifact {} level", artifact.id), artifact.pivot.level, ARTIFACT_LEVELS);
    if (std::string problem = ShardsProblem(data.barracks); !problem.empty()) return problem;
    if (std::string problem = DiamondsProblem(certificates[0]); !problem.empty()) return problem;
    return PointsProblem(certificates[1]);
}

// The template body is visible only in this file, so each profile type used elsewhere needs an
// instantiation here.
template std::string BoundsProblem(const D_LoginData&);
template std::string BoundsProblem(const D_ProfileData&);

// Only the balance is checked here, not the drawn slugs.
std::string BoundsProblem(const D_GachaData& data) { return DiamondsProblem(data.certificate); }

// The amount is already a 32-bit number, so only its sign is left to check.
std::string BoundsProblem(const D_PrestigeData& data) {
    if (data.amount < 0) return fmt::format("the prestige points {} are negative", data.amount);
    return {};
}

std::string BoundsProblem(const D_BalanceData& data) {
    // Must come before the two indexed reads below.
    if (data.certificates.size() < CERTIFICATE_COUNT)
        return fmt::format("{} holds {} entries, fewer than {}", key::CERTIFICATES, data.certificates.size(),
                           CERTIFICATE_COUNT);
    if (std::string problem = ShardsProblem(data.granted); !problem.empty()) return problem;
    if (std::string problem = DiamondsProblem(data.certificates[0]); !problem.empty()) return problem;
    return PointsProblem(data.certificates[1]);
}

}  // namespace ulvo
