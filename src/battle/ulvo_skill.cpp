#include "battle/ulvo_skill.h"

#include <array>

namespace ulvo {
namespace {

constexpr std::array<std::string_view, 6> kNames{"SUPERIOR_STRIKE", "BULLS_EYE", "MAKE_IT_RAIN",
                                                 "WAR_CRY",         "DOPPELGANGER", "NULL"};
constexpr std::array<std::string_view, 6> kGenerators{"SuperiorStrike", "BullsEye", "MakeItRain",
                                                      "WarCry",         "Doppelganger", ""};

size_t Index(ULVOSkill skill) {
    const auto i = static_cast<size_t>(skill);
    return i < kNames.size() ? i : kNames.size() - 1;
}

}  // namespace

bool ParseEnumName(std::string_view name, ULVOSkill& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<ULVOSkill>(i);
            return true;
        }
    }
    return false;
}

std::string_view ToString(ULVOSkill skill) { return kNames[Index(skill)]; }

std::string_view SkillGeneratorName(ULVOSkill skill) { return kGenerators[Index(skill)]; }

}  // namespace ulvo
