#include "protocol/account_bounds.h"

#include <fmt/format.h>

#include "numbers/big_integer.h"
#include "numbers/level_bounds.h"
#include "protocol/common_slugs.h"

namespace ulvo {
namespace {

namespace key = api_key;

constexpr size_t COMMON_COUNT = COMMON_SLUGS.size();
constexpr size_t CERTIFICATE_COUNT = 2;

std::string OutOf(std::string_view what, int64_t value, const LevelRange& range) {
    return fmt::format("{} {} is outside {}", what, value, range.Describe());
}

bool IsPointAmount(const std::string& text) {
    const std::optional<BigInteger> amount = BigInteger::TryParse(text);
    return amount && *amount >= BigInteger(0);
}

}  // namespace

bool IsDiamondBalance(const std::string& text) {
    const std::optional<BigInteger> amount = BigInteger::TryParse(text);
    return amount && *amount >= BigInteger(0) && *amount <= BigInteger(INT32_MAX) && amount->ToString() == text;
}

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
    for (size_t i = 0; i < COMMON_COUNT; ++i) {
        const int64_t level = commons[i].pivot.level;
        if (i < FIRST_SKILL && !MASTERY_LEVELS.Contains(level)) return OutOf(COMMON_SLUGS[i], level, MASTERY_LEVELS);
        if (i >= FIRST_SKILL && !SKILL_LEVELS.Contains(level - 1))
            return OutOf(std::string(COMMON_SLUGS[i]) + " (held one higher)", level - 1, SKILL_LEVELS);
    }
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
    if (!IsDiamondBalance(certificates[0].pivot.amount))
        return "the diamond balance \"" + certificates[0].pivot.amount + "\" is not a 32-bit decimal amount";
    if (!IsPointAmount(certificates[1].pivot.amount))
        return "the prestige points \"" + certificates[1].pivot.amount + "\" are not a decimal amount";
    return {};
}

template std::string BoundsProblem(const D_LoginData&);
template std::string BoundsProblem(const D_ProfileData&);

}  // namespace ulvo
