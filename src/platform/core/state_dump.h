// The state dump of scenario scripts: JSON that each part of the game adds its own section to.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ulvo {

// A headless run's `dump FILE` line writes Build(): {"time": game seconds since start, then one
// key per section}. Sections are added by name (adding a name again replaces it) and are read
// only when a dump is taken. Main thread only.
class StateDump {
public:
    using Section = std::function<nlohmann::json()>;

    static void AddSection(std::string name, Section section);
    static void RemoveSection(std::string_view name);
    static void Clear();
    static nlohmann::json Build();
};

}  // namespace ulvo
