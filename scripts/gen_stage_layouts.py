#!/usr/bin/env python3
# Writes the stage sceneries (Stages/), the stage transition overlay
# (Prefabs/UI/Particles/StageTransition_16Dec), the stage indicator node of the battle HUD
# (the "StageIndicator" child of Prefabs/UI/IngameUI_17Dec, replaced in place) and their art:
# drifting clouds and mist, the area pictures of the indicator bubbles and the plates' rays.
# The generated files are committed. Usage: scripts/gen_stage_layouts.py [ASSETS_DIR]
import json, math, os, sys

from layout_nodes import GOLD, WHITE, img, node, ref, rt, text, write_json

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
INK = "#1E1A2E"

# The scenery switches at stages 11, 22, 33, ...; an area's upper stage lies between its last
# stage and the next multiple of 11, so the start-up choice (the first upper stage above the
# stage) and the switch at the multiple of 11 (the shown upper stage is below it) agree with the
# indicator's areas (stage / 11).
# (template, stageName, first stage, upper stage, background, cloud tint, area picture colours)
AREAS = [
    ("Stage01_SunnyMeadows", "Sunny Meadows", 1, 10.5, "Stage1", [1, 1, 1, 0.92]),
    ("Stage02_AshWoods", "Ash Woods", 11, 21.5, "Stage2", [0.94, 0.98, 0.96, 0.85]),
    ("Stage03_SaltDunes", "Salt Dunes", 22, 32.5, "Stage3", [1, 0.96, 0.86, 0.85]),
    ("Stage04_FrostPeaks", "Frost Peaks", 33, 43.5, "Stage4", [0.92, 0.96, 1, 0.95]),
    ("Stage05_EmberWastes", "Ember Wastes", 44, 54.5, "Stage5", [0.36, 0.3, 0.32, 0.8]),
    ("Stage06_SkyCitadel", "Sky Citadel", 55, 1000000, "Stage6", [1, 1, 1, 0.95]),
]
# One scenery per dungeon, in the dungeons' id order (Dungeons/): a dungeon shows its own scenery
# and plate. (template, stageName = the dungeon's name, background, background tint, mist tint)
DUNGEON_SCENES = [
    ("Dungeon01_MossyBurrows", "Mossy Burrows", "Dungeon1", [0.78, 1, 0.72, 1], [0.55, 0.9, 0.45, 0.45]),
    ("Dungeon02_EmberHalls", "Ember Halls", "Dungeon1", [1, 0.62, 0.5, 1], [1, 0.55, 0.3, 0.4]),
    ("Dungeon03_VoidSpire", "Void Spire", "Dungeon2", [1, 1, 1, 1], [0.75, 0.6, 1, 0.4]),
]
PLATE_COLORS = [[0.36, 0.78, 0.36, 1], [0.18, 0.56, 0.23, 1], [0.91, 0.7, 0.35, 1], [0.45, 0.62, 0.86, 1],
                [0.9, 0.35, 0.2, 1], [0.56, 0.36, 0.85, 1]]
DUNGEON_PLATE_COLORS = [[0.25, 0.5, 0.28, 1], [0.7, 0.28, 0.15, 1], [0.45, 0.3, 0.7, 1]]


def write_asset(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_json(path, data)


def write_svg(rel, w, h, body):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (w, h, w, h))
        f.write(body)
        f.write("\n</svg>\n")


# ---- art ---------------------------------------------------------------------------------------
def puff(cx, cy, parts, base, light):
    shade = "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx + x, cy + y, r, base)
                    for x, y, r in parts)
    top = "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx + x - 4, cy + y - 6, r * 0.9, light)
                  for x, y, r in parts)
    return shade + top


def cloud_art():
    # Drawn white: the scenery tints each cloud.
    parts = [(-70, 10, 38), (-25, -12, 50), (30, -4, 44), (75, 14, 32), (0, 20, 40)]
    write_svg("Art/Effects/Cloud.svg", 240, 130, puff(120, 70, parts, "#D8DCE8", "#FFFFFF"))
    small = [(-36, 6, 24), (0, -8, 32), (36, 6, 22)]
    write_svg("Art/Effects/CloudSmall.svg", 140, 80, puff(70, 44, small, "#D8DCE8", "#FFFFFF"))
    mist = "".join('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#FFFFFF" opacity="%.2f"/>' % e
                   for e in [(200, 60, 190, 40, 0.35), (140, 52, 110, 30, 0.45), (270, 66, 100, 26, 0.45),
                             (200, 60, 70, 18, 0.6)])
    write_svg("Art/Effects/Mist.svg", 400, 120, mist)


def ground(y, color, r=38, cx=48, cy=50):
    """The part of the bubble's disc below height y."""
    dx = math.sqrt(max(r * r - (y - cy) ** 2, 0))
    return '<path d="M%.1f,%.1f A%d,%d 0 0 0 %.1f,%.1f Z" fill="%s"/>' % (cx + dx, y, r, r, cx - dx, y, color)


AREA_ART = [
    # sky, features
    ("#5FB6FF", '<circle cx="66" cy="26" r="8" fill="#FFF3B0"/>' + ground(60, "#5BC85B") +
     '<circle cx="32" cy="66" r="3" fill="#FF7A6B"/><circle cx="62" cy="70" r="3" fill="#FFE58A"/>'),
    ("#9FD8C8", '<polygon points="26,64 36,30 46,64" fill="#2F8F3A"/><polygon points="50,64 62,24 74,64" fill="#236B2C"/>'
     + ground(62, "#6B3A1C")),
    ("#FFD27A", '<circle cx="30" cy="28" r="7" fill="#FFF3B0"/>' + ground(62, "#E8B25A") +
     '<rect x="60" y="40" width="7" height="24" rx="3" fill="#2F8F3A"/><rect x="54" y="46" width="5" height="10" rx="2" fill="#2F8F3A"/>'),
    ("#9CC8F0", '<polygon points="18,70 42,28 66,70" fill="#8A8FA3"/><polygon points="42,28 34,42 50,42" fill="#FFFFFF"/>'
     '<polygon points="46,70 64,38 82,70" fill="#5C6073"/><polygon points="64,38 58,48 70,48" fill="#FFFFFF"/>'),
    ("#6B2F2F", '<polygon points="20,74 40,36 56,36 76,74" fill="#4A3328"/><ellipse cx="48" cy="36" rx="9" ry="4" fill="#FF8A1F"/>'
     '<path d="M46,36 L42,56 L48,50 L52,62" fill="none" stroke="#FF8A1F" stroke-width="3"/>'
     '<circle cx="44" cy="22" r="6" fill="#8A8FA3" opacity="0.7"/><circle cx="54" cy="16" r="5" fill="#8A8FA3" opacity="0.6"/>'),
    ("#B892F0", '<ellipse cx="48" cy="70" rx="30" ry="9" fill="#FFFFFF"/><rect x="36" y="38" width="24" height="28" fill="#E9EEF7"/>'
     '<rect x="30" y="30" width="9" height="36" fill="#DDE6F0"/><rect x="57" y="30" width="9" height="36" fill="#DDE6F0"/>'
     '<polygon points="30,30 34.5,20 39,30" fill="#2F80ED"/><polygon points="57,30 61.5,20 66,30" fill="#2F80ED"/>'
     '<rect x="44" y="52" width="8" height="14" rx="4" fill="#5A2F9E"/>'),
]


def area_art():
    for i, (sky, features) in enumerate(AREA_ART):
        body = ('<circle cx="48" cy="50" r="42" fill="%s" stroke="%s" stroke-width="5"/>' % (sky, INK) +
                features +
                '<circle cx="48" cy="50" r="21" fill="%s" opacity="0.45"/>' % INK +
                '<ellipse cx="32" cy="28" rx="11" ry="6" fill="#FFFFFF" opacity="0.4" transform="rotate(-35 32 28)"/>'
                '<circle cx="48" cy="50" r="42" fill="none" stroke="%s" stroke-width="5"/>' % INK)
        write_svg("Art/UI/Areas/Area%d.svg" % (i + 1), 96, 96, body)
    rays = "".join('<polygon points="200,200 %.1f,%.1f %.1f,%.1f" fill="#FFFFFF" opacity="0.5"/>' % (
        200 + 200 * math.cos(a), 200 + 200 * math.sin(a), 200 + 200 * math.cos(a + 0.2), 200 + 200 * math.sin(a + 0.2))
        for a in [k * math.pi / 8 for k in range(16)])
    write_svg("Art/UI/PlateRays.svg", 400, 400, rays)


# ---- sceneries ---------------------------------------------------------------------------------
LINEAR = {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}
EASE_IN_OUT = {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}


def cloud(name, sprite, size, tint, z, path, heights, durations, ping_pong, curve):
    return {"name": name, "position": [path[0], heights[0], z], "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "size": size, "color": tint, "sortingOrder": -99},
        {"type": "CloudLerp", "startX": path[0], "endX": path[1], "minY": heights[0], "maxY": heights[1],
         "easeCurve": curve, "minDuration": durations[0], "maxDuration": durations[1], "looping": True,
         "pingPong": ping_pong}]}


def scenery(name, stage_name, lower, upper, stage_id, background, clouds, dungeon, tint=None):
    back = {"type": "SpriteRenderer", "sprite": "Art/Backgrounds/" + background, "size": [13.5, 24],
            "sortingOrder": -100}
    if tint and tint != [1, 1, 1, 1]:
        back["color"] = tint
    return {"name": name, "active": False, "components": [
        {"type": "StageInfo", "stageName": stage_name, "stageRange": [lower, upper], "stageId": stage_id,
         "isDungeon": dungeon}],
        "children": [{"name": "Background", "components": [back]}] + clouds}


def sky_clouds(tint):
    # Heights are world y: the strip of sky between the HUD and the fighters.
    return [cloud("CloudDrift", "Art/Effects/Cloud", [3.6, 1.95], tint, -0.2, (-9, 9), (3.6, 5.2), (38, 55), False,
                  LINEAR),
            cloud("CloudSway", "Art/Effects/Cloud", [2.8, 1.5], tint, -0.3, (-4.5, 3.5), (2.4, 3.4), (18, 26), True,
                  EASE_IN_OUT),
            cloud("CloudSmall", "Art/Effects/CloudSmall", [1.8, 1.0], tint, -0.1, (4, -4.5), (4.2, 5.6), (24, 34),
                  True, EASE_IN_OUT)]


def mist(tint):
    return [cloud("MistNear", "Art/Effects/Mist", [6, 1.8], tint, -0.4, (-6, 6), (-0.8, -0.2), (14, 20), True,
                  EASE_IN_OUT),
            cloud("MistFar", "Art/Effects/Mist", [5, 1.5], tint, -0.3, (7, -7), (1.2, 2.4), (30, 42), False, LINEAR)]


def sceneries():
    for i, (name, stage_name, lower, upper, bg, tint) in enumerate(AREAS):
        write_asset("Stages/%s.tpl.json" % name, scenery(name, stage_name, lower, upper, i + 1, bg, sky_clouds(tint), False))
    for i, (name, stage_name, bg, bg_tint, tint) in enumerate(DUNGEON_SCENES):
        write_asset("Stages/%s.tpl.json" % name,
                    scenery(name, stage_name, 0, 0, i + 1, bg, mist(tint), True, bg_tint))


# ---- UI helpers (the node builders are layout_nodes.py's) --------------------------------------
def fill():
    """Stretched over the parent with no inset."""
    return rt((0, 0), (1, 1), size=(0, 0))


# ---- transition overlay ------------------------------------------------------------------------
PLATE_SECONDS = 2.9
PLATE_CLIP = {"name": "PlateIn", "length": PLATE_SECONDS, "tracks": [
    {"path": "", "component": "CanvasGroup", "field": "alpha",
     "keys": [[0, 0], [0.25, 1], [PLATE_SECONDS - 0.45, 1], [PLATE_SECONDS, 0]]},
    {"path": "Banner", "property": "scale", "interpolation": "curve",
     "keys": [{"time": 0, "value": 0.6, "outTangent": 6}, {"time": 0.25, "value": 1.06, "inTangent": 0, "outTangent": 0},
              {"time": 0.45, "value": 1, "inTangent": 0, "outTangent": 0},
              {"time": PLATE_SECONDS, "value": 0.96, "inTangent": 0}]},
    {"path": "Rays", "property": "scale", "keys": [[0, 0.4], [0.4, 1], [PLATE_SECONDS, 1.1]]}]}


def plate(path, name, caption, title, icon, color):
    me = path + "/" + name
    children = [
        node("Rays", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 0), (760, 760)), img("Art/UI/PlateRays", [1, 0.95, 0.7, 0.35]),
                      {"type": "BasicRotation", "m_RotationPower": 18}]),
        node("Banner", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 0), (940, 250)), img("Art/UI/Panel", color)], [
            node("Inner", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-28, -28)), img("Art/UI/Panel", [0.1, 0.09, 0.16, 0.82])]),
            node("Icon", [rt((0, 0.5), None, (0.5, 0.5), (140, 0), (170, 170)), img(icon)]),
            node("Caption", [rt((0, 0.5), None, (0, 0.5), (250, 52), (660, 50)), text(caption, 30, GOLD, "MiddleLeft", True)]),
            node("Name", [rt((0, 0.5), None, (0, 0.5), (250, -22), (660, 96)), text(title, 62, WHITE, "MiddleLeft", True)]),
        ]),
    ]
    return node(name, [rt((0.5, 0.5), None, (0.5, 0.5), (0, 170), (1000, 300)), {"type": "CanvasGroup", "alpha": 0,
                                                                               "blocksRaycasts": False},
                       {"type": "Animator", "defaultState": "PlateIn", "states": [{"name": "PlateIn", "clip": PLATE_CLIP}]},
                       {"type": "StageTransition", "stageNameText": ref(me + "/Banner/Name"), "animClip": PLATE_CLIP}],
                children, active=False)


def stage_caption(lower, upper):
    return "STAGES %d+" % lower if upper >= 1000 else "STAGES %d - %d" % (lower, math.floor(upper))


def overlay():
    stage_plates = [plate("StagePlates", "Stage%d" % (i + 1), stage_caption(lower, upper), stage_name,
                          "Art/UI/Areas/Area%d" % (i + 1), PLATE_COLORS[i])
                    for i, (_, stage_name, lower, upper, _, _) in enumerate(AREAS)]
    dungeon_plates = [plate("DungeonPlates", "Dungeon%d" % (i + 1), "ENTERING A DUNGEON", stage_name,
                            "Art/UI/TabDungeons", DUNGEON_PLATE_COLORS[i])
                      for i, (_, stage_name, _, _, _) in enumerate(DUNGEON_SCENES)]
    return {"components": [fill(), {"type": "StageTransitionOverlay",
                                       "stagePlates": [ref("StagePlates/" + p["name"]) for p in stage_plates],
                                       "dungeonPlates": [ref("DungeonPlates/" + p["name"]) for p in dungeon_plates]}],
            "children": [node("StagePlates", [fill()], stage_plates),
                         node("DungeonPlates", [fill()], dungeon_plates)]}


# ---- stage indicator (a node of the battle HUD) ------------------------------------------------
INDICATOR = "StageIndicator"
SPACING = 128
MINI, BIG = 101, 123


def bubble(name, x, size, active=True):
    me = INDICATOR + "/" + name
    return node(name, [rt((0.5, 0.5), None, (0.5, 0.5), (x, 0), (size, size)), img("Art/UI/Areas/Area1"),
                       {"type": "StageIndicator_Bubble", "stageImage": ref(me), "stageText": ref(me + "/Number"),
                        "questionMark": ref(me + "/QuestionMark")}], [
        # Inside the disc, shrunk to fit: stage 123456 stays one readable number.
        node("Number", [rt((0.1, 0.1), (0.9, 0.9), size=(0, 0)), text("1", 40, WHITE, bold=True, fit=12)]),
        node("QuestionMark", [rt((1, 1), None, (0.5, 0.5), (-8, -8), (46, 46)), img("Art/UI/StageBubble")], [
            node("Mark", [fill(), text("?", 32, [0.12, 0.1, 0.18, 1], bold=True)])], active=False),
    ], active=active)


def line(name, x):
    return node(name, [rt((0.5, 0.5), None, (0.5, 0.5), (x, 0), (SPACING - 40, 10)), img(None, [1, 0.86, 0.35, 0.9])])


def indicator():
    comps = [rt((0, 1), None, (0.5, 0.5), (540, -104), (4 * SPACING + MINI, BIG)),
             {"type": "StageIndicator", "onGone": ref(INDICATOR + "/OnGone"),
              "previous": ref(INDICATOR + "/Previous"), "current": ref(INDICATOR + "/Current"),
              "next": ref(INDICATOR + "/Next"), "nextAfter": ref(INDICATOR + "/NextAfter"),
              "currToNextLine": ref(INDICATOR + "/CurrToNextLine"), "currToPrevLine": ref(INDICATOR + "/CurrToPrevLine"),
              "nextImage": ref(INDICATOR + "/Next"), "nextAfterImage": ref(INDICATOR + "/NextAfter"),
              "miniStage": [MINI, MINI], "bigStage": [BIG, BIG]}]
    return node(INDICATOR, comps, [
        node("OnGone", [rt((0.5, 0.5), None, (0.5, 0.5), (-2 * SPACING, 0), (1, 1))]),
        line("CurrToPrevLine", -SPACING / 2), line("CurrToNextLine", SPACING / 2),
        bubble("Previous", -SPACING, MINI), bubble("Current", 0, BIG), bubble("Next", SPACING, MINI),
        bubble("NextAfter", 2 * SPACING, 1, active=False)])


def place_indicator_in_hud():
    path = os.path.join(ASSETS, "Prefabs/UI/IngameUI_17Dec.tpl.json")
    with open(path) as f:
        hud = json.load(f)
    kids = [c for c in hud["children"] if c.get("name") != INDICATOR]
    kids.insert(1, indicator())  # drawn over the top shade, under everything else
    hud["children"] = kids
    for c in hud["components"]:
        if c["type"] == "InGameUI_Top":
            c["stageIndicator"] = ref(INDICATOR)
    write_json(path, hud)


cloud_art()
area_art()
sceneries()
write_asset("Prefabs/UI/Particles/StageTransition_16Dec.tpl.json", overlay())
place_indicator_in_hud()
print("ok")
