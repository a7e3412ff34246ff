// Writes a PlayerProfile as one MS-NRBF object graph (the save file's bytes).
#pragma once

#include <cstdint>
#include <string>

#include "model/player_profile.h"
#include "persistence/nrbf_format.h"

namespace ulvo {

// How the writer names the library and numbers the records; every choice reads back the same.
struct NrbfWriteOptions {
    // Identifies the library that defines the class; readers accept any name.
    std::string libraryName = "Ulvo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    int32_t libraryId = 2;
    // Ids of string records count up from here (the root object is always 1).
    int32_t firstStringId = 3;
    // Equal texts are written once and referred to from later members with a member reference.
    bool shareEqualStrings = true;
    // Members whose empty text is written as an empty string record; other empty texts are nulls.
    NrbfEmptyStrings emptyStrings;
};

class NrbfWriter {
public:
    // The complete file content for profile. Empty texts are written as null records unless
    // options.emptyStrings names their member.
    static std::string Write(const PlayerProfile& profile, const NrbfWriteOptions& options = {});
};

}  // namespace ulvo
