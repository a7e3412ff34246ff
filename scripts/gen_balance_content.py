#!/usr/bin/env python3
# Writes the numbers of the balance content from the curves below: the slash's damage steps, the
# heroes' prices, damage and damage steps, and the artifacts' effects and level prices. Only the
# numeric fields of the existing definitions change; names, pictures and ids stay as they are.
# docs/balance.md says why each curve is what it is; re-run `ulvo-tool simulate --strategy player`
# after a change. Usage: scripts/gen_balance_content.py [ASSETS_DIR]
import json
import os
import sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# ---- the slash ("Hero"): x2 at each of these levels --------------------------------------------
# Early steps as the first ten minutes have always played; from SLASH_DENSER the steps come closer,
# so that a run slows gradually instead of stopping at stage 50.
SLASH_EARLY = [10, 25] + list(range(50, 110, 15))
SLASH_DENSER = 110
SLASH_SPACING = 15
SLASH_LAST = 3000

# ---- the slash's first price: the first kill (3 gold a coin) pays the first level with its first
# two coins ---------------------------------------------------------------------------------------
SLASH_INITIAL_COST = "5"

# ---- the critical mastery: its damage grows 1.1 times a level, so its price must grow faster or
# one row would outgrow every other ------------------------------------------------------------
CRITICAL_COEFFICIENT = 1.6

# ---- the skills: (file stem, coefficient) ------------------------------------------------------
# Each skill multiplies by base ^ level while it runs; a price that grows much faster keeps its
# level modest, or a gold or damage window would dwarf everything else.
SKILL_COEFFICIENTS = [("011_BullsEye", 5.0), ("012_MakeItRain", 8.0), ("013_WarCry", 5.0), ("014_Doppelganger", 5.0)]

# ---- the heroes: (file stem, initialCost, initialRevenue) --------------------------------------
HEROES = [
    ("101_Vorel", "50", "8"), ("102_Zemrik", "400", "40"), ("103_Kessa", "3000", "220"),
    ("104_Dorran", "25000", "1400"), ("105_Ilwen", "250000", "11000"), ("106_Brakka", "3000000", "66000"),
    ("201_Sefa", "800", "110"), ("202_Tuvo", "5000", "520"), ("203_Maelis", "60000", "4000"),
    ("204_Orrin", "900000", "37000"),
    ("301_Azhar", "20000", "2700"), ("302_Nyxa", "400000", "32000"), ("303_Tharok", "8000000", "370000"),
]
HERO_COEFFICIENT = 1.075
# A hero's damage steps add (multiplier - 1) each: +1 at 10 and 25 and +2 at 50 and 100 as before, then the bonus
# doubles every HERO_SPACING levels, so that a hero's damage grows almost as fast as its price.
HERO_FIRST_STEPS = [(10, 2.0), (25, 2.0), (50, 3.0), (100, 3.0)]
HERO_SPACING = 12
HERO_LAST = 1200

# ---- the artifacts: (file stem, [(effect, percent per level)], initialCost, coefficient) ---------
ARTIFACTS = [
    ("101_CrownOfUlvo", [("ALL_DAMAGE", 150.0)], "5", 1.35),
    ("102_HeartOfTheTitan", [("TAP_DAMAGE", 180.0), ("CRITICAL_DAMAGE", 80.0)], "5", 1.35),
    ("103_EyeOfEternity", [("CRITICAL_CHANCE", 3.0), ("ALL_DAMAGE", 90.0)], "5", 1.35),
    ("201_StormBanner", [("HERO_DAMAGE", 120.0)], "3", 1.3),
    ("202_DragonboneGauntlet", [("TAP_DAMAGE", 120.0)], "3", 1.3),
    ("203_GildedHourglass", [("GOLD", 80.0), ("ALL_DAMAGE", 45.0)], "3", 1.3),
    ("204_PhoenixFeather", [("CRITICAL_DAMAGE", 90.0), ("TAP_DAMAGE", 45.0)], "3", 1.3),
    ("301_HuntersCompass", [("CRITICAL_CHANCE", 2.0), ("TAP_DAMAGE", 75.0)], "2", 1.25),
    ("302_WarlordsHorn", [("HERO_DAMAGE", 120.0), ("ALL_DAMAGE", 30.0)], "2", 1.25),
    ("303_MinersLuckyCoin", [("GOLD", 120.0)], "2", 1.25),
    ("304_SharpeningStone", [("TAP_DAMAGE", 135.0)], "2", 1.25),
    ("401_EmberCharm", [("TAP_DAMAGE", 90.0)], "1", 1.2),
    ("402_RustedLocket", [("GOLD", 75.0)], "1", 1.2),
    ("403_OwlTotem", [("HERO_DAMAGE", 90.0), ("GOLD", 30.0)], "1", 1.2),
    ("404_CrackedLens", [("CRITICAL_DAMAGE", 60.0), ("ALL_DAMAGE", 40.0)], "1", 1.2),
    ("405_CloverPendant", [("CRITICAL_CHANCE", 1.5), ("GOLD", 60.0)], "1", 1.2),
]


def path(*parts):
    return os.path.join(ASSETS, *parts)


def read(rel):
    with open(path(rel)) as f:
        return json.load(f)


def write(rel, data):
    with open(path(rel), "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def steps(pairs):
    return [{"ownedRequirement": level, "multiplier": float(m)} for level, m in pairs]


def slash_steps():
    levels = SLASH_EARLY + list(range(SLASH_DENSER, SLASH_LAST + 1, SLASH_SPACING))
    return [(level, 2.0) for level in levels]


def hero_steps():
    pairs = list(HERO_FIRST_STEPS)
    bonus = sum(m - 1 for _, m in pairs)  # what the steps so far add to 1
    level = pairs[-1][0] + HERO_SPACING
    while level <= HERO_LAST:
        pairs.append((level, bonus + 1 + 1))  # adds bonus + 1: the total doubles
        bonus += bonus + 1
        level += HERO_SPACING
    return pairs


def artifact_generator_file(stem):
    rank_digit, rest = stem[0], stem.split("_", 1)[1]
    return "Generators/5{}{}_{}.json".format(rank_digit, int(stem[1:3]), rest)


def main():
    write("OwnershipMultipliers/001_Hero.json", {"generatorName": "Hero", "multiplierList": steps(slash_steps())})
    slash = read("Generators/001_Hero.json")
    slash["initialCost"] = SLASH_INITIAL_COST
    write("Generators/001_Hero.json", slash)
    critical = read("Generators/002_HeroCritical.json")
    critical["coefficient"] = CRITICAL_COEFFICIENT
    write("Generators/002_HeroCritical.json", critical)
    for stem, coefficient in SKILL_COEFFICIENTS:
        skill = read("Generators/{}.json".format(stem))
        skill["coefficient"] = coefficient
        write("Generators/{}.json".format(stem), skill)
    for stem, cost, revenue in HEROES:
        gen = read("Generators/{}.json".format(stem))
        gen["initialCost"], gen["initialRevenue"], gen["coefficient"] = cost, revenue, HERO_COEFFICIENT
        write("Generators/{}.json".format(stem), gen)
        owner = read("OwnershipMultipliers/{}.json".format(stem))
        owner["multiplierList"] = steps(hero_steps())
        write("OwnershipMultipliers/{}.json".format(stem), owner)
    for stem, effects, cost, coefficient in ARTIFACTS:
        artifact = read("Artifacts/{}.json".format(stem))
        artifact["effects"] = [e for e, _ in effects]
        artifact["baseEffects"] = [float(a) for _, a in effects]
        write("Artifacts/{}.json".format(stem), artifact)
        gen_file = artifact_generator_file(stem)
        gen = read(gen_file)
        gen["initialCost"], gen["coefficient"] = cost, coefficient
        write(gen_file, gen)


if __name__ == "__main__":
    main()
