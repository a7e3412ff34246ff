// Player moves by name: the words the simulation writes are the words the "move" command reads.
#include "ui/player_move.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

TEST(PlayerMoveTest, TextReadsBackAsTheSameMove) {
    using Kind = PlayerMove::Kind;
    // Moves that leave the skill, count or rarity out rely on the default fields, and parsing must
    // give those same defaults back or the comparison fails.
    const PlayerMove moves[] = {
        {Kind::Slash},
        {Kind::Critical},
        {Kind::Luck},
        {Kind::Skill, ULVOSkill::WAR_CRY},
        {Kind::Hero, ULVOSkill::NULL_, 3, HeroRarity::Legendary},
        {Kind::Artifact},
        {Kind::Prestige},
        {Kind::Fire, ULVOSkill::SUPERIOR_STRIKE},
        {Kind::Boss},
    };
    for (const PlayerMove& move : moves) EXPECT_EQ(PlayerMove::Parse(move.Text()), move) << move.Text();
    // The round trip would still pass if writer and reader changed together, so this pins the
    // actual words.
    EXPECT_EQ((PlayerMove{Kind::Hero, ULVOSkill::NULL_, 1, HeroRarity::Normal}.Text()), "hero 1 Normal");
    EXPECT_EQ(PlayerMove::Parse("  fire   DOPPELGANGER "), (PlayerMove{Kind::Fire, ULVOSkill::DOPPELGANGER}));
}

TEST(PlayerMoveTest, RefusesWhatNamesNoMove) {
    // The refused texts cover an unknown word, a missing or unknown argument, a count that is not
    // a number, and words left over after a complete move.
    for (const char* text : {"", "jump", "slash 2", "skill", "skill NULL", "skill FIREBALL", "fire", "hero 1",
                             "hero x Normal", "hero 1 Epic", "hero 1 Normal extra", "prestige now"})
        EXPECT_FALSE(PlayerMove::Parse(text)) << text;
}

}  // namespace
}  // namespace ulvo
