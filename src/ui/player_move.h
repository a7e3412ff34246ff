// The moves a player makes with the game's buttons, by name: the purchases of the main-hero page,
// the hero cards, the barracks and the artifact page, the prestige, the skill bar, the call of the
// boss, the dungeons, the shop's chests and the advert offers. ulvo-tool simulate plays them, and
// the "move" developer command plays one from a script, so a simulated run can be replayed in the
// game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "battle/ulvo_skill.h"
#include "model/artifact_class.h"
#include "model/hero_rarity.h"
#include "numbers/big_integer.h"

namespace ulvo {

class Button;

struct PlayerMove {
    enum class Kind {
        Slash,
        Critical,
        Luck,
        Skill,
        Hero,
        Artifact,
        Prestige,
        Fire,
        Boss,
        Evolve,
        ArtifactLevel,
        Dungeon,
        Chest,
        Offer,
        CloseAdvert
    };

    Kind kind = Kind::Slash;
    ULVOSkill skill = ULVOSkill::NULL_;  // Skill (one level of it) and Fire (start it)
    // Hero and Evolve: the hero card or barracks card of (id, rarity); ArtifactLevel: the card of
    // the artifact (id, rank); Dungeon: the dungeon's card; Chest: the shop item's card.
    int32_t id = 0;
    HeroRarity rarity = HeroRarity::Normal;
    ArtifactClass rank = ArtifactClass::CLASS_C;

    // "slash", "critical", "luck", "skill WAR_CRY", "hero 1 Normal", "artifact", "prestige",
    // "fire WAR_CRY", "boss", "evolve 1 Normal", "artifact-level 2 CLASS_S", "dungeon 1",
    // "chest 3", "offer" (accept the advert offer shown), "close-advert" (close the advert once
    // its countdown is over); Parse reads the same words back (nothing for other text).
    std::string Text() const;
    static std::optional<PlayerMove> Parse(std::string_view text);

    // The button this move presses; null while the game shows none (start-up, no such hero card).
    Button* FindButton() const;
    // What the press charges now, as the button shows it: gold, prestige points for the artifact
    // roll and levels, diamonds for a chest; nothing for the other moves and a move without a
    // button.
    std::optional<BigInteger> Price() const;
    // Presses the button as a click does (its handlers decide what happens, and refuse what the
    // gold does not cover); false when there is no button, for a skill that is locked or cooling
    // down, and for the boss button, an offer, an evolution, a dungeon or the advert's close
    // button while it is not shown or does not take a click.
    bool Make() const;

    bool operator==(const PlayerMove&) const = default;
};

// The "move" developer command (docs/debug.md).
void RegisterPlayerMoveDebugCommand();

}  // namespace ulvo
