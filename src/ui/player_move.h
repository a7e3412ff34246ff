// The moves a player makes with the game's buttons, by name: the purchases of the main-hero page,
// the hero cards and the artifact roll, the prestige, the skill bar and the call of the boss. ulvo-tool simulate plays
// them, and the "move" developer command plays one from a script, so a simulated run can be
// replayed in the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "battle/ulvo_skill.h"
#include "model/hero_rarity.h"
#include "numbers/big_integer.h"

namespace ulvo {

class Button;

struct PlayerMove {
    enum class Kind { Slash, Critical, Luck, Skill, Hero, Artifact, Prestige, Fire, Boss };

    Kind kind = Kind::Slash;
    ULVOSkill skill = ULVOSkill::NULL_;  // Skill (one level of it) and Fire (start it)
    int32_t heroId = 0;                  // Hero: the card of (heroId, rarity)
    HeroRarity rarity = HeroRarity::Normal;

    // "slash", "critical", "luck", "skill WAR_CRY", "hero 1 Normal", "artifact", "prestige",
    // "fire WAR_CRY", "boss"; Parse reads the same words back (nothing for other text).
    std::string Text() const;
    static std::optional<PlayerMove> Parse(std::string_view text);

    // The button this move presses; null while the game shows none (start-up, no such hero card).
    Button* FindButton() const;
    // What the press charges now, as the button shows it: gold, or prestige points for the
    // artifact roll; nothing for the prestige, the skill bar and a move without a button.
    std::optional<BigInteger> Price() const;
    // Presses the button as a click does (its handlers decide what happens, and refuse what the
    // gold does not cover); false when there is no button, for a skill that is locked or cooling
    // down, and for the boss button while it is not shown.
    bool Make() const;

    bool operator==(const PlayerMove&) const = default;
};

// The "move" developer command (docs/debug.md).
void RegisterPlayerMoveDebugCommand();

}  // namespace ulvo
