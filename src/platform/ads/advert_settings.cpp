/*
 * Keeps the run's one set of advert settings and turns failure names into enum values and back.
 */
#include "platform/ads/advert_settings.h"

#include <array>

namespace ulvo {
namespace {

// The position in this list is the enum value, in both directions, so "show" at index 2 is
// AdvertFailure::SHOW; the order must match the enum.
constexpr std::array<std::string_view, 4> kNames{"none", "load", "show", "no_reward"};

AdvertSettings& Stored() {
    static AdvertSettings settings;
    return settings;
}

}  // namespace

std::optional<AdvertFailure> ParseAdvertFailure(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<AdvertFailure>(i);
    return std::nullopt;
}

std::string_view ToString(AdvertFailure failure) { return kNames[static_cast<size_t>(failure)]; }

const AdvertSettings& AdvertSettings::Current() { return Stored(); }

void AdvertSettings::Install(const AdvertSettings& settings) { Stored() = settings; }

}  // namespace ulvo
