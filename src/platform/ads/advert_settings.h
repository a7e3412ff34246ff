// How the house-advert provider behaves: on or off, and which failure it plays.
#pragma once

#include <optional>
#include <string_view>

namespace ulvo {

// The failure a run asks the provider to play, so that every path of the advert flows can be seen.
enum class AdvertFailure { NONE, LOAD, SHOW, NO_REWARD };

// The names used by settings and flags: "none", "load", "show", "no_reward".
std::optional<AdvertFailure> ParseAdvertFailure(std::string_view name);
std::string_view ToString(AdvertFailure failure);

struct AdvertSettings {
    bool enabled = true;  // off: nothing ever loads, so no offer is made
    AdvertFailure failure = AdvertFailure::NONE;
    float countdownSeconds = 5;  // real seconds before the close button goes live

    // The settings of this run (defaults until Install). Main thread; read before adverts load.
    static const AdvertSettings& Current();
    static void Install(const AdvertSettings& settings);
};

}  // namespace ulvo
