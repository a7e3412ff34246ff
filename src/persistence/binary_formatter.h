// The MS-NRBF serializer of the save file: turns a profile into file bytes and back.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "model/player_profile.h"
#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"

namespace ulvo {

class BinaryFormatter {
public:
    explicit BinaryFormatter(NrbfWriteOptions options = {}) : options_(std::move(options)) {}

    // The whole file content for profile.
    std::string Serialize(const PlayerProfile& profile) const { return NrbfWriter::Write(profile, options_); }
    // The profile in bytes, or nothing and the reason.
    NrbfReadResult Deserialize(std::string_view bytes) const { return NrbfReader::Read(bytes); }

private:
    NrbfWriteOptions options_;
};

}  // namespace ulvo
