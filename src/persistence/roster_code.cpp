// Building and reading the plain roster texts.
#include "persistence/roster_code.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "numbers/level_bounds.h"
#include "persistence/aes_encryption_base.h"
#include "platform/core/quoted.h"

namespace ulvo {
namespace {

// Empty parts are kept: "N--1" gives "N", "" and "1", and an empty text gives one empty part. The
// views point into text, so text has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // At the last part end is npos; npos - start is then at least as long as what remains, and
        // substr cuts it at the end of text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A plain decimal number: digits only, no sign, within 32 bits.
bool ParseNumber(std::string_view field, int32_t& value) {
    // The empty test comes first because front() needs a character. from_chars would itself accept
    // a leading minus for a signed type.
    if (field.empty() || field.front() == '+' || field.front() == '-') return false;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Both tests are needed: "12x" converts to 12 but stops at the x, while "3000000000" is all
    // digits but reports an out-of-range error.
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

// Text as a roster writes it: UTF-8 without control characters. Garbled bytes are not.
bool IsCleanText(std::string_view entry) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative; without the
    // cast they would count as control characters.
    return AESEncryption_Base::IsUtf8(entry) && std::none_of(entry.begin(), entry.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
           });
}

}  // namespace

std::size_t RosterCode::NumberCount(RosterKind kind) { return kind == RosterKind::Barrack ? 3 : 2; }

std::string RosterCode::Build(const std::vector<RosterCodeEntry>& entries) {
    std::string text;
    for (const RosterCodeEntry& entry : entries) {
        // Hero entries N, 3, 12 and R, 1, 5 become "N-3-12|R-1-5".
        if (!text.empty()) text += '|';
        text += entry.letter;
        for (const int32_t number : entry.numbers) text += '-' + std::to_string(number);
    }
    return text;
}

RosterCode::Parsed RosterCode::Parse(std::string_view plain, RosterKind kind) {
    Parsed parsed;
    // Split would turn an empty text into one empty entry, and a roster with nothing in it would
    // be reported as damaged.
    if (plain.empty()) return parsed;
    const std::vector<std::string_view> entries = Split(plain, '|');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = "entry " + std::to_string(i + 1) + " " + Quoted(entries[i]);
        if (!IsCleanText(entries[i])) {
            parsed.problems.push_back(where + ": garbled bytes");
            continue;
        }
        const std::vector<std::string_view> fields = Split(entries[i], '-');
        // A negative number fails here: "N-3--5" splits into four fields, the third of them empty,
        // where a hero has three.
        if (fields.size() != 1 + NumberCount(kind)) {
            parsed.problems.push_back(where + ": expected " + std::to_string(1 + NumberCount(kind)) + " fields");
            continue;
        }
        RosterCodeEntry entry{std::string(fields[0]), {}};
        for (std::size_t f = 1; f < fields.size(); ++f) {
            int32_t value = 0;
            const LevelRange bound = BoundOf(kind, f - 1);
            if (!ParseNumber(fields[f], value) || !bound.Contains(value)) {
                // Fields are counted from 1 with the letter as the first, so a hero's level is
                // field 3.
                parsed.problems.push_back(where + ": field " + std::to_string(f + 1) + " is not a number " +
                                          bound.Describe());
                break;
            }
            entry.numbers.push_back(value);
        }
        // The break above leaves only the loop over the fields; the short number list is what
        // shows that the entry was refused.
        if (entry.numbers.size() != NumberCount(kind)) continue;
        // A second entry of one hero or artifact would restore it twice (or, for an artifact,
        // acquire a random one in its place): the first is kept.
        const auto first = std::find_if(parsed.entries.begin(), parsed.entries.end(), [&](const RosterCodeEntry& e) {
            return e.letter == entry.letter && e.numbers[0] == entry.numbers[0];
        });
        // Only letter and id are compared: of "N-3-12|N-3-20" the entry with level 12 stays.
        if (first != parsed.entries.end()) {
            parsed.problems.push_back(where + ": " + entry.letter + "-" + std::to_string(entry.numbers[0]) +
                                      " is already read, this entry is ignored");
            continue;
        }
        parsed.entries.push_back(std::move(entry));
    }
    return parsed;
}

RosterCode::Decoded RosterCode::Decode(std::string_view code, std::string_view iv, std::string_view passphrase,
                                       RosterKind kind) {
    Decoded decoded;
    const AESEncryption_Base::Decrypted plain = AESEncryption_Base::DecryptBytes(code, iv, passphrase);
    if (!plain) {
        decoded.error = plain.error;
        return decoded;
    }
    // Only the Parsed part of decoded is assigned, so error stays empty and Damaged() then depends
    // on problems alone.
    static_cast<Parsed&>(decoded) = Parse(*plain.text, kind);
    return decoded;
}

}  // namespace ulvo
