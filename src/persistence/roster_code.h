// The plain texts inside the roster codes: entries "L-1-2" joined by "|", read back entry by entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ulvo {

// The three rosters a save keeps, each with its own fields after the letter:
// hero: id, level; barrack: id, star rating, shards; artifact: id, level.
enum class RosterKind { Hero, Barrack, Artifact };

// One entry as stored: a letter (rarity or artifact class) and its numbers in field order.
struct RosterCodeEntry {
    std::string letter;
    std::vector<int32_t> numbers;

    bool operator==(const RosterCodeEntry&) const = default;
};

class RosterCode {
public:
    // The entries that could be read, in order, and one line per entry that could not.
    struct Parsed {
        std::vector<RosterCodeEntry> entries;
        std::vector<std::string> problems;
    };

    // How many numbers follow the letter in an entry of this kind.
    static std::size_t NumberCount(RosterKind kind);

    // Joins the entries as the codes store them: fields by "-", entries by "|", numbers in plain
    // decimal.
    static std::string Build(const std::vector<RosterCodeEntry>& entries);

    // Splits a plain text into entries. An entry that is not clean text (bytes that are not
    // UTF-8, control characters: a garbled cipher block), has the wrong number of fields, a field
    // that is not a plain decimal number, a level, star rating or shard count outside its bounds,
    // or the letter and id of an entry read before it, is skipped and named in problems; the
    // others are read. Letters are kept as written: an unknown letter is the caller's to ignore.
    static Parsed Parse(std::string_view plain, RosterKind kind);

    // A stored code read back: the parse of its plain text, or, when it does not decrypt at all
    // (another passphrase, damaged Base64, bad padding), no entries and the reason in error.
    struct Decoded : Parsed {
        std::string error;
        // Whether anything is wrong: the code does not decrypt, or entries were skipped.
        bool Damaged() const { return !error.empty() || !problems.empty(); }
    };
    // Decrypts code with its IV under passphrase and parses the plain text. A damaged IV or first
    // cipher block garbles only the first 16 bytes: the entries after them are read.
    static Decoded Decode(std::string_view code, std::string_view iv, std::string_view passphrase, RosterKind kind);
};

}  // namespace ulvo
