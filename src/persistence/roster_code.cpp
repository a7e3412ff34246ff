// Building and reading the plain roster texts.
#include "persistence/roster_code.h"

#include <charconv>
#include <limits>

#include "numbers/level_bounds.h"

namespace ulvo {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A plain decimal number: digits only, no sign, within 32 bits.
bool ParseNumber(std::string_view field, int32_t& value) {
    if (field.empty() || field.front() == '+' || field.front() == '-') return false;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return ec == std::errc{} && end == field.data() + field.size();
}

// The bounds of the numbers after the id, by kind; ids and shard counts are any whole number.
LevelRange BoundOf(RosterKind kind, std::size_t position) {
    constexpr LevelRange ANY_COUNT{0, std::numeric_limits<int32_t>::max()};
    if (position == 0) return ANY_COUNT;  // the id
    switch (kind) {
        case RosterKind::Hero: return HERO_LEVELS;
        case RosterKind::Artifact: return ARTIFACT_LEVELS;
        case RosterKind::Barrack: return position == 1 ? HERO_STARS : ANY_COUNT;
    }
    return ANY_COUNT;
}

std::string Quote(std::string_view text) {
    constexpr std::size_t SHOWN = 40;
    std::string shown(text.substr(0, SHOWN));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return "\"" + shown + (text.size() > SHOWN ? "...\"" : "\"");
}

}  // namespace

std::size_t RosterCode::NumberCount(RosterKind kind) { return kind == RosterKind::Barrack ? 3 : 2; }

std::string RosterCode::Build(const std::vector<RosterCodeEntry>& entries) {
    std::string text;
    for (const RosterCodeEntry& entry : entries) {
        if (!text.empty()) text += '|';
        text += entry.letter;
        for (const int32_t number : entry.numbers) text += '-' + std::to_string(number);
    }
    return text;
}

RosterCode::Parsed RosterCode::Parse(std::string_view plain, RosterKind kind) {
    Parsed parsed;
    if (plain.empty()) return parsed;
    const std::vector<std::string_view> entries = Split(plain, '|');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = "entry " + std::to_string(i + 1) + " " + Quote(entries[i]);
        const std::vector<std::string_view> fields = Split(entries[i], '-');
        if (fields.size() != 1 + NumberCount(kind)) {
            parsed.problems.push_back(where + ": expected " + std::to_string(1 + NumberCount(kind)) + " fields");
            continue;
        }
        RosterCodeEntry entry{std::string(fields[0]), {}};
        for (std::size_t f = 1; f < fields.size(); ++f) {
            int32_t value = 0;
            const LevelRange bound = BoundOf(kind, f - 1);
            if (!ParseNumber(fields[f], value) || !bound.Contains(value)) {
                parsed.problems.push_back(where + ": field " + std::to_string(f + 1) + " is not a number " +
                                          bound.Describe());
                break;
            }
            entry.numbers.push_back(value);
        }
        if (entry.numbers.size() == NumberCount(kind)) parsed.entries.push_back(std::move(entry));
    }
    return parsed;
}

}  // namespace ulvo
