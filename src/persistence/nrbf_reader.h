// Reads a save file's MS-NRBF bytes back into a PlayerProfile, strictly and without trusting them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/player_profile.h"
#include "persistence/nrbf_format.h"

namespace ulvo {

// What the reader saw on the way, for diagnostics and interoperability checks.
struct NrbfReadInfo {
    std::string libraryName;
    NrbfEmptyStrings emptyStrings;  // text members read from an empty string record, not a null
    int stringRecords = 0;
    int memberReferences = 0;
    int nullRecords = 0;
};

// Either a profile, or nothing and a one-line reason naming the byte offset where reading stopped.
struct NrbfReadResult {
    std::optional<PlayerProfile> profile;
    std::string error;
    NrbfReadInfo info;

    explicit operator bool() const { return profile.has_value(); }
};

class NrbfReader {
public:
    // Accepts exactly one graph whose root is a "PlayerProfile" with the 20 members in order,
    // any non-zero ids and any library name; strings may be shared through member references.
    // Every length and count is checked against the bytes left; nothing named by the file is
    // ever instantiated. Null records and empty strings read as empty texts. The texts of the
    // values are taken as the bytes they hold, UTF-8 or not; names must be UTF-8.
    static NrbfReadResult Read(std::string_view bytes);
};

}  // namespace ulvo
