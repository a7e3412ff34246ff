#!/usr/bin/env bash
# Plays a fixed set of headless scenes with seed 1 and keeps their screenshots and dumps in OUT,
# so that two builds can be compared byte for byte (diff -r OUT_A OUT_B).
# Usage: scripts/capture-screens.sh BIN_DIR OUT
set -euo pipefail
bin=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
menu=Game/MasterCanvas/GameMenu_20DecNEW

# play NAME FLAGS... : runs the script on stdin in a fresh data folder; its files land in OUT/NAME-*.
play() {
    local name=$1
    shift
    local dir
    dir=$(mktemp -d)
    cat >"$dir/script.txt"
    (cd "$dir" && "$bin/ulvo" --headless --seed 1 --script script.txt --data-dir "$dir/data" "$@" >/dev/null 2>&1) ||
        echo "capture-screens: $name exited with $?" >&2
    for f in "$dir"/*.png "$dir"/*.json; do
        [ -e "$f" ] && mv "$f" "$out/$name-$(basename "$f")"
    done
    rm -rf "$dir"
}

play login --login ask --tutorial done <<'S'
at 9 screenshot login.png
at 9 dump login.json
at 9.1 quit
S

play booklet --login guest --tutorial show <<'S'
at 9 screenshot booklet.png
at 9.1 quit
S

{
    echo "at 8 tap 540 1260"
    echo "at 8.5 tap 540 1260"
    echo "at 9 screenshot battle.png"
    echo "at 9 dump battle.json"
    t=10
    for tab in TabUlvo TabHeroes TabArtifacts TabDungeons TabShop TabSettings; do
        echo "at $t click $menu/Menu/TabBar/$tab"
        echo "at $((t + 1)) screenshot page-$tab.png"
        t=$((t + 2))
    done
    echo "at $t quit"
} | play pages --login guest --tutorial done --debug

play capsule --login guest --tutorial done --debug <<S
at 8 debug gacha-draw
at 9 screenshot capsule-closed.png
at 9.2 click $menu/MainModalWindow/GachaAnimation
at 9.4 click $menu/MainModalWindow/GachaAnimation
at 9.6 click $menu/MainModalWindow/GachaAnimation
at 9.8 click $menu/MainModalWindow/GachaAnimation
at 10 click $menu/MainModalWindow/GachaAnimation
at 13 screenshot capsule-result.png
at 13 dump capsule.json
at 13.1 quit
S

play prestige --login guest --tutorial done --debug <<'S'
at 8 debug level 30
at 9 key p
at 10 screenshot prestige-modal.png
at 10 dump prestige.json
at 10.1 quit
S

# shadow_fighting: script lines for stage 20 with every skill learned and the shadow called at 10 s.
shadow_fighting() {
    echo "at 8 debug level 20"
    echo "at 8.5 debug gold 100000000000"
    for skill in SUPERIOR_STRIKE BULLS_EYE MAKE_IT_RAIN WAR_CRY DOPPELGANGER; do echo "at 9 debug move skill $skill"; done
    echo "at 10 debug move fire DOPPELGANGER"
}

# Every skill learned, the shadow fighting beside taps at five a second: the damage numbers.
{
    shadow_fighting
    for ((i = 0; i < 40; i++)); do printf 'at %d.%d tap 540 1260\n' $((10 + i / 5)) $((i % 5 * 2)); done
    echo "at 14.1 screenshot damage-numbers.png"
    echo "at 14.2 quit"
} | play skills --login guest --tutorial done --debug

# The full-screen advert of the diamond offer while the shadow fights: nothing draws over it.
{
    shadow_fighting
    echo "at 10.2 debug offer diamond"
    echo "at 11 click Game/MasterCanvas/IngameUI_17Dec/Offers/FreeDiamond"
    for ((i = 0; i < 20; i++)); do printf 'at %d.%d tap 540 1260\n' $((10 + i / 5)) $((i % 5 * 2)); done
    echo "at 13.5 screenshot advert.png"
    echo "at 13.6 quit"
} | play advert --login guest --tutorial done --debug

# A hero just unlocked and not summoned yet: "New hero", "FREE".
play new-hero --login guest --tutorial done --debug <<S
at 8.5 debug shards 1 Normal 10
at 9 click $menu/Menu/TabBar/TabHeroes
at 10 screenshot new-hero.png
at 10.1 quit
S

# A ten-hero draw: every shard named, the tally of its rarities.
{
    echo "at 8.5 debug gacha-answer vorel zemrik kessa dorran ilwen brakka sefa maelis azhar nyxa"
    for t in 9.0 9.2 9.4 9.6 9.8; do echo "at $t click $menu/MainModalWindow/GachaAnimation"; done
    echo "at 13 screenshot ten-draw.png"
    echo "at 13.1 quit"
} | play ten --login guest --tutorial done --debug

# Long stage numbers in the indicator, a press the gold does not cover, the boss's timer and its
# escape when the time runs out.
{
    echo "at 8 debug level 1234"
    echo "at 11 screenshot stage-1234.png"
    echo "at 11.5 debug level 123456"
    echo "at 14.5 screenshot stage-123456.png"
    echo "at 15 click $menu/Menu/Pages/UlvoPage/Viewport/Content/CriticalRow/Price"
    echo "at 15.2 screenshot refused.png"
    echo "at 16 debug level 10"
    for ((i = 0; i < 6; i++)); do echo "at $((19 + 2 * i)).5 debug kill"; done
    echo "at 40 screenshot boss-timer.png"
    echo "at 61.8 screenshot boss-escaped.png"
    echo "at 62 quit"
} | play boss --login guest --tutorial done --debug

# A dungeon entered from stage 30: its own plate and scenery, then its boss after the 25th kill.
{
    echo "at 8 debug level 30"
    echo "at 11 click $menu/Menu/TabBar/TabDungeons"
    echo "at 12 click $menu/Menu/Pages/DungeonPage/Viewport/Content/Dungeon1/Enter"
    echo "at 12.6 screenshot dungeon-plate.png"
    for ((i = 0; i < 25; i++)); do printf 'at %d.%d debug kill\n' $((15 + i * 13 / 10)) $((i * 13 % 10)); done
    echo "at 51 screenshot dungeon-boss.png"
    echo "at 51 dump dungeon-boss.json"
    echo "at 51.1 quit"
} | play dungeon --login guest --tutorial done --debug

# Three minutes of play at five taps a second with purchases, a dump every thirty seconds.
{
    for ((i = 0; i < 860; i++)); do printf 'at %d.%d tap 540 1260\n' $((8 + i / 5)) $((i % 5 * 2)); done
    echo "at 8 debug shards 1 Normal 10"
    for ((t = 20; t < 188; t += 6)); do
        echo "at $t debug move slash"
        echo "at $t.3 debug move critical"
        echo "at $t.6 debug move hero 1 Normal"
    done
    for ((t = 38; t <= 188; t += 30)); do echo "at $t dump run-$t.json"; done
    echo "at 188 screenshot run-end.png"
    echo "at 188.1 quit"
} | play run --login guest --tutorial done --debug
