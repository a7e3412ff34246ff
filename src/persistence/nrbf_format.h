// The save file's shape in MS-NRBF: record and type codes, and the profile's members in file order.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/player_profile.h"

namespace ulvo {

// The record types the save file uses (first byte of every record).
enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
};

// Binary type codes of the member type table.
enum class NrbfBinaryType : uint8_t { Primitive = 0, String = 1 };

// Primitive type code of a 32-bit signed integer.
inline constexpr uint8_t NRBF_PRIMITIVE_INT32 = 8;
inline constexpr int32_t NRBF_MAJOR_VERSION = 1;
inline constexpr int32_t NRBF_MINOR_VERSION = 0;
inline constexpr std::string_view NRBF_PROFILE_CLASS_NAME = "PlayerProfile";

// One member of the profile record: exactly one of integer and text is set.
struct NrbfMember {
    std::string_view name;
    int32_t PlayerProfile::*integer = nullptr;
    std::string PlayerProfile::*text = nullptr;

    constexpr NrbfBinaryType Type() const { return integer ? NrbfBinaryType::Primitive : NrbfBinaryType::String; }
};

// The 20 members in declaration order, as the class record lists them.
inline constexpr std::array<NrbfMember, 20> NRBF_PROFILE_MEMBERS{{
    {"heroSlash", &PlayerProfile::heroSlash, nullptr},
    {"heroCritical", &PlayerProfile::heroCritical, nullptr},
    {"heroLuck", &PlayerProfile::heroLuck, nullptr},
    {"currentLevel", &PlayerProfile::currentLevel, nullptr},
    {"highestLevel", &PlayerProfile::highestLevel, nullptr},
    {"prestigePoints", nullptr, &PlayerProfile::prestigePoints},
    {"prestigeTimes", &PlayerProfile::prestigeTimes, nullptr},
    {"money", nullptr, &PlayerProfile::money},
    {"diamond", nullptr, &PlayerProfile::diamond},
    {"heroCode", nullptr, &PlayerProfile::heroCode},
    {"barrackCode", nullptr, &PlayerProfile::barrackCode},
    {"artifactCode", nullptr, &PlayerProfile::artifactCode},
    {"h_code", nullptr, &PlayerProfile::h_code},
    {"b_code", nullptr, &PlayerProfile::b_code},
    {"a_code", nullptr, &PlayerProfile::a_code},
    {"superiorStrike", &PlayerProfile::superiorStrike, nullptr},
    {"bullsEye", &PlayerProfile::bullsEye, nullptr},
    {"makeItRain", &PlayerProfile::makeItRain, nullptr},
    {"warCry", &PlayerProfile::warCry, nullptr},
    {"doppelganger", &PlayerProfile::doppelganger, nullptr},
}};

// Text members, by their index in NRBF_PROFILE_MEMBERS, whose empty text is an empty string record
// in the file rather than a null record. The game treats both as no text; the save tool keeps the
// difference, so that a file written elsewhere goes through dump and write unchanged.
using NrbfEmptyStrings = std::bitset<NRBF_PROFILE_MEMBERS.size()>;

// The index of member in NRBF_PROFILE_MEMBERS.
inline size_t NrbfMemberIndex(const NrbfMember& member) {
    return static_cast<size_t>(&member - NRBF_PROFILE_MEMBERS.data());
}

}  // namespace ulvo
