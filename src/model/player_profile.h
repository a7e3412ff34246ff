// The persistent player record: what the save file and the server keep of a run.
#pragma once

#include <cstdint>
#include <string>

namespace ulvo {

// Currency amounts are decimal text so the record stores without conversion;
// whoever changes one parses it, computes with BigInteger and writes the text back.
// Field order is the save file's member order.
struct PlayerProfile {
    int32_t heroSlash = 1;
    int32_t heroCritical = 0;
    int32_t heroLuck = 0;
    int32_t currentLevel = 1;
    int32_t highestLevel = 0;
    std::string prestigePoints = "0";
    int32_t prestigeTimes = 0;
    std::string money = "0";
    std::string diamond = "10";
    std::string heroCode;
    std::string barrackCode;
    std::string artifactCode;
    std::string h_code;
    std::string b_code;
    std::string a_code;
    int32_t superiorStrike = 0;
    int32_t bullsEye = 0;
    int32_t makeItRain = 0;
    int32_t warCry = 0;
    int32_t doppelganger = 0;

    bool operator==(const PlayerProfile&) const = default;
};

}  // namespace ulvo
