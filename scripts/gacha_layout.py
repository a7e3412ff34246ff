# The gacha's layouts: the capsule inside the game menu's modal window and the result screen
# (Prefabs/UI/Gacha_Result). Used by gen_menu_layout.py, which writes every layout.
import json, os

from layout_nodes import *

RARITIES = ["Normal", "Rare", "Legendary"]
RARITY_COLOR = {"Normal": [0.44, 0.66, 0.86, 1], "Rare": [0.65, 0.42, 1, 1], "Legendary": [1, 0.78, 0.24, 1]}

def key_track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}

def y_track(path, keys):
    return {"path": path, "component": "RectTransform", "field": "anchoredPosition", "sub": 1,
            "keys": [list(k) for k in keys]}

def clip(name, length, tracks, loop=False):
    return {"name": name, "clip": {"name": name, "length": length, "loop": loop, "tracks": tracks}}

# ---- the capsule -------------------------------------------------------------------------------
CAPSULE_Y = 260   # the capsule's centre above the screen's middle
TOP_REST, BOTTOM_REST = 113, -113

def capsule_rest(except_paths=()):
    """Keys every animated part at its resting pose, so each state starts from a clean capsule."""
    tracks = [key_track("Body", "rotation", [(0, 0)]), key_track("Body", "scale", [(0, 1)]),
              y_track("Body/Top", [(0, TOP_REST)]), key_track("Body/Top", "alpha", [(0, 1)]),
              y_track("Body/Bottom", [(0, BOTTOM_REST)]), key_track("Body/Bottom", "alpha", [(0, 1)]),
              key_track("Flash", "alpha", [(0, 0)]), key_track("Shadow", "scale", [(0, 1)])]
    for r in RARITIES:
        tracks.append(key_track("Rays" + r, "active", [(0, 0)]))
        tracks.append(key_track("Glow" + r, "active", [(0, 0)]))
    return [t for t in tracks if (t["path"], t.get("property", t.get("field"))) not in except_paths]

def burst_state(rarity, length):
    rays, glow = "Rays" + rarity, "Glow" + rarity
    legendary = rarity == "Legendary"
    tracks = [
        key_track("Body", "scale", [(0, 1), (0.25, 1.25), (0.35, 1.1), (length, 1.1)]),
        key_track("Body", "rotation", [(0, 0), (0.08, -10), (0.16, 10), (0.24, 0)]),
        y_track("Body/Top", [(0, TOP_REST), (0.3, TOP_REST), (0.7, 520)]),
        key_track("Body/Top", "alpha", [(0, 1), (0.45, 1), (0.8, 0)]),
        y_track("Body/Bottom", [(0, BOTTOM_REST), (0.3, BOTTOM_REST), (0.7, -420)]),
        key_track("Body/Bottom", "alpha", [(0, 1), (0.45, 1), (0.8, 0)]),
        key_track("Flash", "alpha", [(0, 0), (0.3, 0), (0.38, 0.95 if legendary else 0.8), (0.8, 0)]),
        key_track(rays, "active", [(0, 0), (0.3, 1)]),
        key_track(rays, "scale", [(0, 0.2), (0.3, 0.2), (0.7, 1.25), (length, 1.05)]),
        key_track(rays, "alpha", [(0, 1), (length * 0.6, 1), (length, 0.7)]),
        key_track(glow, "active", [(0, 0), (0.3, 1)]),
        key_track(glow, "scale", [(0.3, 0.5), (0.6, 1.6)] + ([(1.2, 1.2), (1.8, 1.7), (2.4, 1.4)] if legendary else [(1.5, 1.3)])),
    ]
    done = {(t["path"], t.get("property", t.get("field"))) for t in tracks}
    return clip("Gacha_" + rarity, length, capsule_rest(done) + tracks)

def capsule_animator():
    idle = capsule_rest({("Body", "scale"), ("Shadow", "scale")}) + [
        key_track("Body", "scale", [(0, 1), (0.8, 1.04), (1.6, 1)]),
        key_track("Shadow", "scale", [(0, 1), (0.8, 0.92), (1.6, 1)])]
    tap = capsule_rest({("Body", "rotation"), ("Body", "scale")}) + [
        key_track("Body", "rotation", [(0, 0), (0.05, -14), (0.1, 14), (0.15, -9), (0.2, 9), (0.26, 0)]),
        key_track("Body", "scale", [(0, 1), (0.08, 1.12), (0.26, 1)])]
    return {"type": "Animator", "defaultState": "Gacha_Idle",
            "states": [clip("Gacha_Idle", 1.6, idle, loop=True), clip("Gacha_Tap", 0.26, tap),
                       burst_state("Normal", 1.5), burst_state("Rare", 1.5), burst_state("Legendary", 2.4)],
            "transitions": [{"from": "Gacha_Tap", "to": "Gacha_Idle", "atEnd": True}]}

def centred(name, sprite, size, y=0, color=WHITE, active=True):
    return node(name, [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, y), size), img(sprite, color)], active=active)

def capsule(base):
    """The capsule node; base is its path inside the layout (for the references)."""
    me = base
    kids = [centred("Shadow", None, (260, 36), CAPSULE_Y - 270, [0, 0, 0, 0.35])]
    for r in RARITIES:
        kids.append(centred("Glow" + r, "Art/Gacha/Glow" + r, (700, 700), CAPSULE_Y, active=False))
        kids.append(centred("Rays" + r, "Art/Gacha/Rays" + r, (1300, 1300), CAPSULE_Y, active=False))
    kids.append(node("Body", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, CAPSULE_Y), (280, 480))], [
        node("Bottom", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, BOTTOM_REST), (280, 250)), img("Art/Gacha/CapsuleBottom")]),
        node("Top", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, TOP_REST), (280, 250)), img("Art/Gacha/CapsuleTop")]),
    ]))
    kids.append(node("Flash", [stretch(), img(None, [1, 1, 1, 0])]))
    kids.append(node("Hint", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, CAPSULE_Y - 360), (900, 80)),
                              text("Tap to open! x5", 52, WHITE, "MiddleCenter", True)]))
    return node("GachaAnimation", [stretch(), img(None, [0, 0, 0, 0.001], True), {"type": "Button", "normalColor": [1, 1, 1, 1],
                                                                           "pressedColor": [1, 1, 1, 1]},
                                   capsule_animator(),
                                   {"type": "GachaEffect", "anim": ref(me), "tapArea": ref(me), "tapHint": ref(me + "/Hint"),
                                    "tapLimit": 5}], kids, active=False)

# ---- the result screen ---------------------------------------------------------------------------
def shard_animator():
    states = []
    for r in RARITIES:
        tracks = [key_track("Glow" + o, "active", [(0, 1 if o == r else 0)]) for o in RARITIES]
        tracks.append(key_track("", "scale", [(0, 0.3), (0.25, 1.15), (0.4, 1)]))
        tracks.append(key_track("Glow" + r, "scale", [(0, 0.6), (0.4, 1.2)]))
        states.append(clip("Result_Solo_" + r, 0.4, tracks))
    return {"type": "Animator", "states": states}

def shard(name, base, size, pos, amin=(0.5, 0.5), named=False):
    """named: the hero's name under the shard (the ten-hero plate names every hero)."""
    me = base + "/" + name
    kids = [centred("Glow" + r, "Art/Gacha/Glow" + r, (size * 1.6, size * 1.6), active=False) for r in RARITIES]
    kids += [centred("Frame", "Art/Gacha/ShardFrame", (size, size)),
             centred("Shard", "Art/Shards/Squire", (size * 0.7, size * 0.7))]
    slot = {"type": "Shard_Gacha", "shardImage": ref(me + "/Shard"), "shardAnim": ref(me)}
    if named:
        kids.append(label("Name", "", (0, -size * 0.5 - 26), (170, 40), 26, WHITE, "MiddleCenter", True, fit=14,
                          amin=(0.5, 0.5), pivot=(0.5, 0.5)))
        slot["nameText"] = ref(me + "/Name")
    return node(name, [rt(amin, amin, (0.5, 0.5), pos, (size, size)), shard_animator(), slot], kids)

def plate_animator():
    states = []
    for r in RARITIES:
        tracks = [key_track("", "scale", [(0, 0.6), (0.2, 1.06), (0.32, 1)]),
                  key_track("Rays", "active", [(0, 1 if r == "Legendary" else 0)]),
                  key_track("Rays", "scale", [(0, 0.6), (0.32, 1)])]
        states.append(clip("Result_single_only_" + r.lower(), 0.32, tracks))
    return {"type": "Animator", "states": states}

def single_plate():
    me = "Single"
    badges = [centred("Badge" + r, "Art/Gacha/Badge" + r, (60 + 56 * (i + 1), 80), -110, active=False)
              for i, r in enumerate(RARITIES)]
    return node("Single", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (900, 1100)), plate_animator(),
                           {"type": "SingleResult_Gacha", "heroName": ref(me + "/Name"), "heroTitle": ref(me + "/Title"),
                            "rarityImage": ref(me + "/Banner"), "plateAnim": ref(me), "shardText": ref(me + "/Count"),
                            "gachaShard": ref(me + "/Shard"),
                            "rarityImgList": [ref(me + "/Badge" + r) for r in RARITIES]}], [
        centred("Rays", "Art/Gacha/RaysLegendary", (1200, 1200), 120, active=False),
        node("Plate", [stretch(), img("Art/Gacha/Plate")]),
        centred("Banner", "Art/Gacha/BannerNormal", (820, 180), 430),
        centred("Caption", None, (700, 80), 445, [0, 0, 0, 0]),
        label("Heading", "NEW SHARD", (0, 445), (700, 80), 56, WHITE, "MiddleCenter", True, amin=(0.5, 0.5), pivot=(0.5, 0.5)),
        shard("Shard", me, 340, (0, 150)),
        label("Count", "x2", (120, 40), (200, 80), 60, GOLD, "MiddleCenter", True, amin=(0.5, 0.5), pivot=(0.5, 0.5)),
        ] + badges + [
        label("Name", "", (0, -200), (820, 90), 64, WHITE, "MiddleCenter", True, amin=(0.5, 0.5), pivot=(0.5, 0.5)),
        label("Title", "", (0, -290), (820, 70), 38, SOFT, "MiddleCenter", amin=(0.5, 0.5), pivot=(0.5, 0.5)),
    ])

def multi_plate():
    me = "Multi"
    # Two rows of five named shards, then the draw's tally by rarity at the foot of the plate.
    # As tall as the one-hero plate, so that the result fills the screen as that one does.
    slots = [shard("Slot%d" % i, me, 165, ((i % 5 - 2) * 170, 165 if i < 5 else -145), named=True) for i in range(10)]
    return node("Multi", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (900, 1100)),
                          {"type": "MultiResult_Gacha", "rarityImage": ref(me + "/Banner"),
                           "gachaShardList": [ref(me + "/Slot%d" % i) for i in range(10)],
                           "tallyText": ref(me + "/Tally")}], [
        node("Plate", [stretch(), img("Art/Gacha/Plate")]),
        centred("Banner", "Art/Gacha/BannerLegendary", (820, 180), 430),
        label("Heading", "10 NEW SHARDS", (0, 445), (700, 80), 56, WHITE, "MiddleCenter", True, amin=(0.5, 0.5), pivot=(0.5, 0.5)),
    ] + slots + [
        label("Tally", "", (0, -400), (820, 60), 38, GOLD, "MiddleCenter", True, fit=18, amin=(0.5, 0.5),
              pivot=(0.5, 0.5))], active=False)

def gacha_result():
    return {"name": "Gacha_Result", "components": [
        stretch(), img("Art/UI/Dim", [0, 0, 0, 0.78], True), {"type": "Button", "pressedColor": [1, 1, 1, 1]},
        {"type": "GachaResult", "singleResult": ref("Single"), "multiResult": ref("Multi"),
         "rarityImgList": ["Art/Gacha/Banner" + r for r in RARITIES], "closeArea": ref("")}],
        "children": [single_plate(), multi_plate(),
                     label("Continue", "Tap anywhere to continue", (0, 180), (900, 60), 36, DIM, "MiddleCenter",
                           amin=(0.5, 0), pivot=(0.5, 0.5))]}

def write_layouts(assets):
    write_json(os.path.join(assets, "Prefabs/UI/Gacha_Result.tpl.json"), gacha_result())
