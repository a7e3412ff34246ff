// The state dump of scenario scripts.
#include "platform/core/state_dump.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/time.h"

namespace ulvo {
namespace {

// Created on first use, so sections can be added during static initialization. The transparent
// std::less<> lets RemoveSection search by string_view without building a string.
std::map<std::string, StateDump::Section, std::less<>>& Sections() {
    static std::map<std::string, StateDump::Section, std::less<>> sections;
    return sections;
}

}  // namespace

void StateDump::AddSection(std::string name, Section section) { Sections()[std::move(name)] = std::move(section); }

void StateDump::RemoveSection(std::string_view name) {
    auto& s = Sections();
    if (auto it = s.find(name); it != s.end()) s.erase(it);
}

void StateDump::AddSections(std::span<const NamedSection> sections) {
    for (const NamedSection& section : sections) AddSection(section.name, section.build);
}

void StateDump::RemoveSections(std::span<const NamedSection> sections) {
    for (const NamedSection& section : sections) RemoveSection(section.name);
}

void StateDump::Clear() { Sections().clear(); }

// Sections are called in name order, and empty functions are skipped. They are written after
// "time", so a section of that name replaces the clock value. A section must not remove itself
// while it is being called, as the loop still stands on its entry.
nlohmann::json StateDump::Build() {
    nlohmann::json out = nlohmann::json::object();
    out["time"] = Time::time();
    for (const auto& [name, section] : Sections())
        if (section) out[name] = section();
    return out;
}

}  // namespace ulvo
