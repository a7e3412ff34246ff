// The bounds of every level the game keeps, in one place: whatever reads a level from outside (the
// save file, the save tool, a server answer) checks it against these, and the balance formulas
// refuse levels past the ceiling, so that no input reaches a computation without end.
#pragma once

#include <cstdint>
#include <string>

namespace ulvo {

// Whole numbers from lowest to highest, both included.
struct LevelRange {
    int32_t lowest;
    int32_t highest;

    constexpr bool Contains(int64_t value) const { return value >= lowest && value <= highest; }
    // "from 0 to 1000000", for messages.
    std::string Describe() const { return "from " + std::to_string(lowest) + " to " + std::to_string(highest); }
};

// The highest level of anything: far beyond what play reaches (stage 3500 already carries
// 223-digit hit points), low enough that every formula answers in milliseconds.
inline constexpr int32_t MAX_LEVEL = 1'000'000;

// The stage the player is on (currentLevel) and the one he last prestiged from (highestLevel,
// 0 before any prestige).
inline constexpr LevelRange STAGE_LEVELS{1, MAX_LEVEL};
inline constexpr LevelRange HIGHEST_STAGE_LEVELS{0, MAX_LEVEL};
// The main hero's slash, critical and luck masteries.
inline constexpr LevelRange MASTERY_LEVELS{0, MAX_LEVEL};
// The five skills (0: not bought).
inline constexpr LevelRange SKILL_LEVELS{0, MAX_LEVEL};
// A summoned hero's level (0: not owned) and star rating.
inline constexpr LevelRange HERO_LEVELS{0, MAX_LEVEL};
inline constexpr LevelRange HERO_STARS{0, 5};
// An owned artifact's level.
inline constexpr LevelRange ARTIFACT_LEVELS{0, MAX_LEVEL};
// What the balance formulas accept: a level or count past these is refused with
// LevelOutOfRangeError. Twice the stored ceiling, so that the prices of the levels after a
// stored one (a purchase of up to MAX_LEVEL levels at once) can always be computed; negative
// levels are allowed where the formulas define them.
inline constexpr LevelRange FORMULA_LEVELS{-2 * MAX_LEVEL, 2 * MAX_LEVEL};

}  // namespace ulvo
