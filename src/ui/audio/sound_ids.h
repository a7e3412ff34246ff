// Sound identifiers: each value is also the index of its clip in the audio manager's lists.
#pragma once

#include <array>
#include <string_view>

namespace ulvo {

// Ties each sound to its clip by number. An enumerator's value is the position of its path in the
// matching array, and the audio manager loads the paths in that order, so BGM::BOSS, which is 1,
// plays the clip of BGM_PATHS[1]. An enumeration and its array have to change together: the
// compiler does not compare them, and a path in the wrong place plays the wrong sound without an
// error.
enum class BGM { MAIN = 0, BOSS = 1, DUNGEON = 2, SHOP = 3, TRAILER = 4 };

// The values run from 0 to 24 without gaps, matching the 25 entries of SFX_PATHS. A new sound
// belongs at the end of both, since one inserted in the middle shifts the index of each later one.
// GACHA_TAP, for example, is 19 and picks SFX_PATHS[19].
enum class SFX {
    BUTTON_UPGRADE_NEWSUMMON = 0,
    COIN_COMPILE = 1,
    COIN_PICKUP = 2,
    GACHA_LEGENDARY = 3,
    GACHA_NORMAL = 4,
    GACHA_RARE = 5,
    MONSTER_BOSS_DIE = 6,
    MONSTER_BOSS_SPAWN = 7,
    MONSTER_DIE = 8,
    OPEN_PANEL = 9,
    OPEN_POPUPWINDOW = 10,
    SKILL_UNLOCKED = 11,
    SKILL_USE = 12,
    // PlaySlashSound draws any number from SLASH_A to SLASH_C, so the three have to stay
    // consecutive, with A lowest and C highest.
    SLASH_A = 13,
    SLASH_B = 14,
    SLASH_C = 15,
    // PlayTapAttackSound draws from this pair in the same way, so nothing may come between them.
    TAP_ATTACK_A = 16,
    TAP_ATTACK_B = 17,
    TAP_BUTTON = 18,
    GACHA_TAP = 19,
    HERO_ARROW = 20,
    HERO_BLADE = 21,
    HERO_ORB = 22,
    HERO_PUNCH = 23,
    IMPACT_ORGANIC = 24,
};

// Numbered separately from SFX: GACHA_LEGENDARY is 0 here and 3 there, so a value of one
// enumeration must not be used for the other.
enum class FANFARE { GACHA_LEGENDARY = 0, GACHA_NORMAL = 1, GACHA_RARE = 2, PRESTIGE = 3 };

// Resource-store paths, in enumeration order.
inline constexpr std::array<std::string_view, 5> BGM_PATHS{"Audios/BGM/BGM_Normal_Fight", "Audios/BGM/BGM_Boss_Fight",
                                                           "Audios/BGM/BGM_Dungeon", "Audios/BGM/BGM_Shop",
                                                           "Audios/BGM/Sound_Trailer_PageStore"};

// The array size rejects a 26th path, but a missing one still compiles and leaves an empty path at
// the end, so the count needs checking by hand.
inline constexpr std::array<std::string_view, 25> SFX_PATHS{"Audios/SFX/SFX_Button_Upgrade_NewSummon",
                                                            "Audios/SFX/SFX_Coin_compile",
                                                            "Audios/SFX/SFX_Coin_pickup",
                                                            "Audios/SFX/SFX_Gacha_Legendary",
                                                            "Audios/SFX/SFX_Gacha_Normal",
                                                            "Audios/SFX/SFX_Gacha_Rare",
                                                            "Audios/SFX/SFX_Monster_Boss_Die",
                                                            "Audios/SFX/SFX_Monster_Boss_Spawn",
                                                            "Audios/SFX/SFX_Monster_Die",
                                                            "Audios/SFX/SFX_Open_Panel",
                                                            "Audios/SFX/SFX_Open_PopUpWindow",
                                                            "Audios/SFX/SFX_Skill_Unlocked",
                                                            "Audios/SFX/SFX_Skill_Use",
                                                            "Audios/SFX/SFX_SlashA",
                                                            "Audios/SFX/SFX_SlashB",
                                                            "Audios/SFX/SFX_SlashC",
                                                            "Audios/SFX/SFX_Tap_AttackA",
                                                            "Audios/SFX/SFX_Tap_AttackB",
                                                            "Audios/SFX/SFX_Tap_Button",
                                                            "Audios/SFX/SFX_Gacha_Tap",
                                                            "Audios/SFX/SFX_Hero_Arrow",
                                                            "Audios/SFX/SFX_Hero_Blade",
                                                            "Audios/SFX/SFX_Hero_Orb",
                                                            "Audios/SFX/SFX_Hero_Punch",
                                                            "Audios/SFX/SFX_Impact_Organic"};

// These paths share the effects folder, yet their clips go into fanfareClips and play on
// fanfareSource, which has its own mute flag.
inline constexpr std::array<std::string_view, 4> FANFARE_PATHS{
    "Audios/SFX/Fanfare_Gacha_Legendary", "Audios/SFX/Fanfare_Gacha_Normal", "Audios/SFX/Fanfare_Gacha_Rare",
    "Audios/SFX/Fanfare_Prestige"};

}  // namespace ulvo
