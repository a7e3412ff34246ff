// The state dump of scenario scripts: JSON that each part of the game adds its own section to.
#pragma once

#include <functional>
#include <span>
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

    // A part's sections as one table, added and removed together.
    struct NamedSection {
        const char* name;
        nlohmann::json (*build)();
    };

    static void AddSection(std::string name, Section section);
    static void RemoveSection(std::string_view name);
    static void AddSections(std::span<const NamedSection> sections);
    static void RemoveSections(std::span<const NamedSection> sections);
    static void Clear();
    static nlohmann::json Build();
};

}  // namespace ulvo
