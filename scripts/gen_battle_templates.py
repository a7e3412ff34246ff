#!/usr/bin/env python3
"""Writes the battle's scene templates (assets/**/*.tpl.json) from the art and the tables below.

    python3 scripts/gen_battle_templates.py            # rewrite every generated template
    python3 scripts/gen_battle_templates.py --preview DIR
        # also draw every rig animation's keyframes as SVG (and PNG when rsvg-convert is there)

What it writes (paths under assets/):
  ULVO_Spine                      ULVO: UlvoActor + idle, slash, superior-strike and summoning rigs
  Prefabs/Shadow/Doppelganger     the shadow copy's slash rigs (Art/Shadow)
  Prefabs/Enemies/M1..M8, Prefabs/Bosses/B1..B5
                                  Enemy + Animator (idle loop, "CR_Monster_<n>_Damaged" hit state)
  VARNHeroes/H{N,R,L}<id>         HeroActor + Animator per summoned hero, and their projectiles
                                  Prefabs/Shots/H{N,R,L}<id> (ranged heroes)
  Prefabs/Effects/*               tap rings, slashes, damage numbers, bursts, coin and diamond clusters
  Animations/Heroes/*.json        the heroes' shared idle and attack clips
Each summoned hero stands where its definition's `fixedPos` says (VARNHeroScriptables/*.json, read
and never written here); its attack and its aim come from its row of HEROES.

Rigs: every part of Art/<Rig>/parts.json becomes a node named after the part, under a "hips" node
at the waist (so the body can lean, leap and spin). parts.json is in file pixels with y down and
clockwise angles; the scene is in world units (80 px each) with y up and counter-clockwise angles,
so positions are divided by 80 with y negated and angles are negated. Draw order comes from a small
depth step per part (larger z is further away). Poses are written as angles of each limb in the
torso's (arms) or the hips' (legs) frame, clockwise like parts.json; the legs are solved so the feet
stay on the ground unless a pose says "air".

World conventions: feet of ULVO at (-4.0, -0.4), monsters at (0, -0.8, 5), bosses at (0, -1.3, 5)
(world x = 0 is where damage numbers rise; the lower feet keep the tallest figures below the top
HUD); templates have their pivot at the feet.
"""

import json
import math
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
PPU = 80.0  # art pixels per world unit

ULVO_FEET = (-4.0, -0.4)
MONSTER_FEET = (0.0, -0.8)
BOSS_FEET = (0.0, -1.3)
# Where hits land: the middle of a monster's body, in world units.
MONSTER_BODY = (-0.3, 1.1)

SORT_FIGHTERS = 1
SORT_EFFECTS = 20
SORT_COINS = 30


def r4(v):
    return round(float(v), 4)


def write_json(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def sprite(path, size, pivot=(0.5, 0.5), order=SORT_FIGHTERS, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "size": [r4(size[0]), r4(size[1])],
         "pivot": [r4(pivot[0]), r4(pivot[1])], "sortingOrder": order}
    if color is not None:
        c["color"] = color
    return c


def track(path, prop, keys, interpolation=None, **extra):
    t = {"path": path, "property": prop, "keys": [[r4(a), r4(b)] for a, b in keys]}
    if interpolation:
        t["interpolation"] = interpolation
    t.update(extra)
    return t


# ------------------------------------------------------------------------------------------------
# Rigs

REST = {
    "T": 0.0, "H": 0.0, "SC": 0.0,                      # torso lean, head, scarf (local, clockwise)
    "uF": -15.0, "lF": -60.0, "wF": 0.0, "sF": 70.0,    # front arm in the torso frame, wrist, sword
    "uB": 25.0, "lB": -10.0, "wB": 0.0,                 # back arm
    "thB": 14.0, "shB": 4.0, "thF": -18.0, "shF": -2.0,  # legs in the hips frame (used with "air")
    "hx": 0.0, "hy": 0.0, "hr": 0.0,                    # hips offset (px, y up) and turn
    "tsy": 1.0,                                         # torso breathing (scale y)
    "fxB": 0.0, "fxF": 0.0,                             # feet moved along the ground (px)
    "air": 0,
}

THIGH_LEN = 48.0  # hip (22, 14) to knee (22, 62) in the thigh file
SHIN_LEN = 62.0   # knee (22, 12) to ankle (22, 74) in the shin file
HIP_Y = -118.0


def dir_of(theta):
    """Unit direction (y down) of a limb hanging at clockwise angle theta."""
    a = math.radians(theta)
    return (-math.sin(a), math.cos(a))


def angle_of(v):
    return math.degrees(math.atan2(-v[0], v[1]))


def rot_cw(p, theta):
    a = math.radians(theta)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def hip_joint(pose, side):
    off = rot_cw((side * 10.0, 0.0), pose["hr"])
    return (pose["hx"] + off[0], HIP_Y - pose["hy"] + off[1])


def rest_ankle(side):
    p = dict(REST)
    th, sh = (p["thF"], p["shF"]) if side > 0 else (p["thB"], p["shB"])
    h = hip_joint(p, side)
    k = (h[0] + THIGH_LEN * dir_of(th)[0], h[1] + THIGH_LEN * dir_of(th)[1])
    return (k[0] + SHIN_LEN * dir_of(sh)[0], k[1] + SHIN_LEN * dir_of(sh)[1])


def solve_leg(pose, side):
    """World (root-frame) angles of thigh and shin that keep the ankle planted, knee forward."""
    h = hip_joint(pose, side)
    a = rest_ankle(side)
    a = (a[0] + pose["fxF" if side > 0 else "fxB"], a[1])
    v = (a[0] - h[0], a[1] - h[1])
    d = min(math.hypot(*v), THIGH_LEN + SHIN_LEN - 0.01)
    cos_k = (THIGH_LEN ** 2 + d ** 2 - SHIN_LEN ** 2) / (2 * THIGH_LEN * d)
    k = math.degrees(math.acos(max(-1.0, min(1.0, cos_k))))
    thigh = angle_of(v) - k
    knee = (h[0] + THIGH_LEN * dir_of(thigh)[0], h[1] + THIGH_LEN * dir_of(thigh)[1])
    shin = angle_of((a[0] - knee[0], a[1] - knee[1]))
    return thigh, shin


def local_pose(p):
    """Pose parameters -> local clockwise rotation of every part, plus hips and torso placement."""
    out = {
        "torso": p["T"], "head": p["H"], "scarf": p["SC"], "scarfWrap": 0.0,
        "upperArmFront": p["uF"], "lowerArmFront": p["lF"] - p["uF"], "handFront": p["wF"],
        "sword": p["sF"] - (p["lF"] + p["wF"]),
        "upperArmBack": p["uB"], "lowerArmBack": p["lB"] - p["uB"], "handBack": p["wB"],
    }
    if p["air"]:
        legs = {-1: (p["thB"], p["shB"]), 1: (p["thF"], p["shF"])}
    else:
        legs = {}
        for side in (-1, 1):
            th, sh = solve_leg(p, side)
            legs[side] = (th - p["hr"], sh - p["hr"])
    out["thighBack"], out["shinBack"] = legs[-1][0], legs[-1][1] - legs[-1][0]
    out["thighFront"], out["shinFront"] = legs[1][0], legs[1][1] - legs[1][0]
    return out


def full(pose):
    p = dict(REST)
    p.update(pose)
    return p


def unwrap(values):
    """Keeps consecutive angles within 180 degrees of each other so turns take the short way."""
    out = [values[0]]
    for v in values[1:]:
        while v - out[-1] > 180:
            v -= 360
        while v - out[-1] < -180:
            v += 360
        out.append(v)
    return out


def curve_track(path, prop, times, values, spin=False):
    """Hermite keys with smooth (Catmull-Rom) tangents, flat at both ends and at turning points."""
    if not spin and prop == "rotation":
        values = unwrap(values)
    keys = []
    n = len(times)
    for i in range(n):
        if i == 0 or i == n - 1:
            tan = 0.0
        else:
            prev_d = values[i] - values[i - 1]
            next_d = values[i + 1] - values[i]
            tan = 0.0 if prev_d * next_d <= 0 else (values[i + 1] - values[i - 1]) / (times[i + 1] - times[i - 1])
        keys.append({"time": r4(times[i]), "value": r4(values[i]), "inTangent": r4(tan), "outTangent": r4(tan)})
    return {"path": path, "property": prop, "interpolation": "curve", "keys": keys}


class Rig:
    def __init__(self, art):
        with open(os.path.join(ASSETS, "Art", art, "parts.json")) as f:
            data = json.load(f)
        self.art = art
        self.parts = {p["name"]: p for p in data["parts"]}
        self.order = [p["name"] for p in data["parts"]]
        self.paths = {}
        for name in self.order:
            chain = [name]
            while self.parts[chain[-1]]["parent"]:
                chain.append(self.parts[chain[-1]]["parent"])
            self.paths[name] = "hips/" + "/".join(reversed(chain))

    def depth(self, name):
        return -0.01 * self.parts[name]["z"]

    def node(self, name):
        p = self.parts[name]
        parent = p["parent"]
        if parent:
            base = self.parts[parent]["pivot"]
            parent_depth = self.depth(parent)
        else:
            base = (0.0, HIP_Y)
            parent_depth = 0.0
        x = (p["offset"][0] - base[0]) / PPU
        y = -(p["offset"][1] - base[1]) / PPU
        w, h = p["size"]
        comp = sprite("Art/%s/%s" % (self.art, p["file"][:-4]), (w / PPU, h / PPU),
                      (p["pivot"][0] / w, 1 - p["pivot"][1] / h))
        children = [self.node(c) for c in self.order if self.parts[c]["parent"] == name]
        n = {"name": name, "position": [r4(x), r4(y), r4(self.depth(name) - parent_depth)],
             "rotation": r4(-p["rotation"]), "components": [comp]}
        if children:
            n["children"] = children
        return n

    def animation(self, name, length, keyframes, loop=False, spin_hips=False):
        times = [t for t, _ in keyframes]
        poses = [full(p) for _, p in keyframes]
        locals_ = [local_pose(p) for p in poses]
        tracks = []
        for part in self.order:
            values = [-lp[part] for lp in locals_]
            if max(values) - min(values) > 1e-3 or abs(values[0] + self.parts[part]["rotation"]) > 1e-3:
                tracks.append(curve_track(self.paths[part], "rotation", times, values))
        tracks.append(curve_track("hips", "positionX", times, [p["hx"] / PPU for p in poses]))
        tracks.append(curve_track("hips", "positionY", times, [(p["hy"] - HIP_Y) / PPU for p in poses]))
        tracks.append(curve_track("hips", "rotation", times, [-p["hr"] for p in poses], spin=spin_hips))
        tracks.append(curve_track("hips/torso", "scaleY", times, [p["tsy"] for p in poses]))
        clip = {"name": name, "length": r4(length), "loop": loop, "tracks": tracks}
        return clip, poses

    def rig_node(self, node_name, animations, active, default_anim, default_loop):
        hips = {"name": "hips", "position": [0, r4(-HIP_Y / PPU), 0],
                "children": [self.node(n) for n in self.order if self.parts[n]["parent"] is None]}
        return {"name": node_name, "active": active,
                "components": [{"type": "SkeletonAnimation", "animations": animations,
                                "defaultAnimation": default_anim, "defaultLoop": default_loop}],
                "children": [hips]}

    # -- preview: the same drawing rule as the art's composed rest pose --------------------------
    def preview_svg(self, pose):
        lp = local_pose(full(pose))
        p = full(pose)
        ox, oy = 200.0, 400.0
        groups = []

        def world(name):
            chain = []
            n = name
            while n:
                chain.append(n)
                n = self.parts[n]["parent"]
            return list(reversed(chain))

        for name in sorted(self.order, key=lambda n: self.parts[n]["z"]):
            tf = "translate(%.2f %.2f) rotate(%.2f)" % (ox + p["hx"], oy + HIP_Y - p["hy"], p["hr"])
            chain = world(name)
            for i, part in enumerate(chain):
                q = self.parts[part]
                base = (0.0, HIP_Y) if i == 0 else self.parts[chain[i - 1]]["pivot"]
                tf += " translate(%.2f %.2f) rotate(%.2f)" % (q["offset"][0] - base[0], q["offset"][1] - base[1],
                                                               lp[part])
            pivot = self.parts[name]["pivot"]
            tf += " translate(%.2f %.2f)" % (-pivot[0], -pivot[1])
            with open(os.path.join(ASSETS, "Art", self.art, self.parts[name]["file"])) as f:
                body = f.read()
            inner = body[body.index(">", body.index("<svg")) + 1: body.rindex("</svg>")]
            groups.append('<g transform="%s">%s</g>' % (tf, inner))
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="520" height="440" viewBox="0 0 520 440">'
                '<rect width="520" height="440" fill="#9bc49b"/><line x1="0" y1="400" x2="440" y2="400" '
                'stroke="#444"/>%s</svg>' % "".join(groups))


# Poses (clockwise degrees like parts.json; hx/hy in px with y up).
IDLE = [
    (0.0, {}),
    (0.8, {"hy": -3, "tsy": 1.02, "H": 3, "SC": -6, "uF": -18, "lF": -63, "sF": 66, "uB": 29, "lB": -6}),
    (1.6, {}),
]

SLASHES = {
    # Overhead chop: the blade goes back over the shoulder, then over the top and down in front.
    "Slash1": (0.42, [
        (0.0, {}),
        (0.11, {"T": -10, "H": -6, "uF": 160, "lF": 150, "sF": 230, "uB": -10, "lB": -40, "hy": 2, "SC": -10}),
        (0.20, {"T": 14, "H": 4, "uF": -80, "lF": -95, "sF": 105, "uB": 10, "lB": -30, "hx": 8, "hy": -6}),
        (0.30, {"T": 18, "H": 6, "uF": -40, "lF": -45, "sF": 160, "uB": 5, "lB": -20, "hx": 8, "hy": -8,
                "SC": 8}),
        (0.42, {}),
    ]),
    # Rising cut: the blade dips low behind, sweeps forward and up over the head.
    "Slash2": (0.40, [
        (0.0, {}),
        (0.10, {"T": 10, "uF": 30, "lF": 45, "sF": 215, "uB": 15, "hy": -10, "H": 4}),
        (0.19, {"T": -10, "H": -8, "uF": -110, "lF": -135, "sF": 20, "uB": 40, "lB": 20, "hy": 6, "hx": 6}),
        (0.29, {"T": -14, "H": -10, "uF": -125, "lF": -150, "sF": -10, "uB": 45, "lB": 25, "hy": 4,
                "hx": 6, "SC": -12}),
        (0.40, {}),
    ]),
    # Lunging thrust: the arm pulls the blade back level, then drives it straight at the monster.
    "Slash3": (0.38, [
        (0.0, {}),
        (0.10, {"T": -6, "uF": 50, "lF": -85, "wF": -5, "sF": 90, "uB": -20, "lB": -60, "hx": -6, "hy": -4}),
        (0.19, {"T": 16, "H": 6, "uF": -82, "lF": -92, "sF": 92, "uB": 45, "lB": 30, "hx": 18, "hy": -14,
                "fxF": 30, "SC": 10}),
        (0.28, {"T": 14, "H": 4, "uF": -75, "lF": -88, "sF": 95, "uB": 40, "lB": 25, "hx": 16, "hy": -12,
                "fxF": 30}),
        (0.38, {}),
    ]),
    # Backhand: from high in front down and across behind, body turning with it.
    "Slash4": (0.40, [
        (0.0, {}),
        (0.10, {"T": -8, "H": -4, "uF": -100, "lF": -140, "sF": 20, "uB": 30, "hy": 4}),
        (0.20, {"T": 16, "H": 6, "uF": -35, "lF": -20, "sF": 200, "uB": -5, "lB": -30, "hx": 6, "hy": -10,
                "SC": 10}),
        (0.30, {"T": 12, "H": 4, "uF": -20, "lF": 5, "sF": 225, "uB": 0, "lB": -25, "hx": 4, "hy": -8}),
        (0.40, {}),
    ]),
}

# Superior strike, 1.2 s: crouch, leap with a forward flip, slam down, recover.
SUPERIOR = [
    (0.0, {}),
    (0.22, {"T": 12, "H": 6, "uF": 35, "lF": 0, "sF": -120, "uB": -30, "lB": -70, "hy": -28, "SC": 10}),
    (0.42, {"air": 1, "T": -8, "uF": -150, "lF": -200, "sF": -60, "uB": 60, "lB": 40, "hy": 120, "hx": 40,
            "hr": 120, "thB": -60, "shB": 20, "thF": -80, "shF": 0, "SC": -20}),
    (0.62, {"air": 1, "T": -5, "uF": -160, "lF": -210, "sF": -80, "uB": 60, "lB": 40, "hy": 130, "hx": 70,
            "hr": 300, "thB": -70, "shB": 10, "thF": -90, "shF": -10, "SC": -20}),
    (0.80, {"T": 22, "H": 10, "uF": -45, "lF": -40, "sF": 115, "uB": 20, "lB": -20, "hy": -30, "hx": 60,
            "hr": 360, "fxF": 70, "fxB": 50, "SC": 14}),
    (1.00, {"T": 20, "H": 8, "uF": -40, "lF": -35, "sF": 118, "uB": 15, "lB": -20, "hy": -26, "hx": 60,
            "hr": 360, "fxF": 70, "fxB": 50}),
    (1.20, {"hr": 360}),
]

SUMMON = [
    (0.0, {}),
    (0.25, {"T": -6, "H": -12, "uF": 150, "lF": 170, "wF": 0, "sF": -2, "uB": -40, "lB": -100, "hy": 4}),
    (0.60, {"T": -8, "H": -14, "uF": 152, "lF": 172, "sF": 0, "uB": -45, "lB": -105, "hy": 6, "SC": -10}),
    (0.80, {}),
]


def build_ulvo(preview):
    rig = Rig("Ulvo")
    idle, idle_poses = rig.animation("Idle", 1.6, IDLE, loop=True)
    nodes = [rig.rig_node("IdleRig", [idle], True, "Idle", True)]
    previews = {"Idle": idle_poses}
    names = []
    for name, (length, keys) in SLASHES.items():
        clip, poses = rig.animation(name, length, keys)
        nodes.append(rig.rig_node(name + "Rig", [clip], False, "", False))
        names.append(name)
        previews[name] = poses
    strike, poses = rig.animation("SuperiorStrike", 1.2, SUPERIOR, spin_hips=True)
    previews["SuperiorStrike"] = poses
    nodes.append(rig.rig_node("SuperiorStrikeRig", [strike], False, "", False))
    summon, poses = rig.animation("SpawnDoppelganger", 0.8, SUMMON)
    previews["SpawnDoppelganger"] = poses
    nodes.append(rig.rig_node("SummonRig", [summon], False, "", False))
    actor = {
        "type": "UlvoActor",
        "doppelgangerTemplate": "Prefabs/Shadow/Doppelganger",
        "auraTemplate": "Prefabs/Effects/SkillAuras",
        "mainSkeleton": {"$ref": "IdleRig"},
        "superiorStrikeSkeleton": {"$ref": "SuperiorStrikeRig"},
        "spawnDoppelgangerSkeleton": {"$ref": "SummonRig"},
        "idleAnim": "Idle",
        "superiorStrikeAnim": "SuperiorStrike",
        "spawnDoppelgangerAnim": "SpawnDoppelganger",
        "animList": [{"$ref": n + "Rig"} for n in names],
        "referenceAnimList": names,
    }
    write_json("ULVO_Spine.tpl.json", {"components": [actor], "children": nodes})

    shadow = Rig("Shadow")
    snodes = []
    for i, (name, (length, keys)) in enumerate(SLASHES.items()):
        # The shadow strikes ten times a second, so its slashes run a little quicker.
        fast = [(t * 0.8, p) for t, p in keys]
        clip, _ = shadow.animation(name, length * 0.8, fast)
        snodes.append(shadow.rig_node(name + "Rig", [clip], i == 0, "", False))
    shadow_names = list(SLASHES)
    write_json("Prefabs/Shadow/Doppelganger.tpl.json", {
        "components": [{"type": "Doppelganger_ULVO",
                        "animList": [{"$ref": n + "Rig"} for n in shadow_names],
                        "referenceAnimList": shadow_names}],
        "children": snodes})

    if preview:
        draw_previews(rig, previews, preview)


def draw_previews(rig, previews, folder):
    os.makedirs(folder, exist_ok=True)
    for name, poses in previews.items():
        files = []
        for i, pose in enumerate(poses):
            svg = os.path.join(folder, "%s_%d.svg" % (name, i))
            with open(svg, "w") as f:
                f.write(rig.preview_svg(pose))
            files.append(svg)
        if shutil.which("rsvg-convert") and shutil.which("montage"):
            pngs = []
            for svg in files:
                png = svg[:-4] + ".png"
                subprocess.run(["rsvg-convert", "-w", "220", svg, "-o", png], check=True)
                pngs.append(png)
            subprocess.run(["montage", *pngs, "-tile", "%dx1" % len(pngs), "-geometry", "+1+1",
                            os.path.join(folder, name + ".png")], check=True)


# ------------------------------------------------------------------------------------------------
# Monsters and bosses

MONSTERS = [
    # n, name, figure height (world units), flies
    (1, "Gloop the Slime", 3.4, False),
    (2, "Sporecap", 3.8, False),
    (3, "Nightwing Bat", 3.4, True),
    (4, "Snagtooth Goblin", 3.8, False),
    (5, "Cragmaw Golem", 4.0, False),
    (6, "Wailing Wisp", 3.8, True),
    (7, "Pinchjaw Crab", 3.5, False),
    (8, "Cinder Imp", 3.6, True),
]
# The top HUD ends about 2.9 units above the ground line; from their lower feet the bosses reach
# just under it.
BOSSES = [
    (1, "Grumm the Ogre King", 4.4),
    (2, "Emberwing the Whelp", 4.2),
    (3, "Morvane the Lich", 4.55),
    (4, "Abyssal Kraken", 4.3),
    (5, "Varkhul the Demon Knight", 4.6),
]


def enemy_template(folder, letter, n, enemy_name, height, boss, flies):
    # The figures fill about 88 % of their box, the ground shadow sits at 92 % of its height.
    size = height / 0.88
    hit_state = ("CR_Boss_%d_Damaged" if boss else "CR_Monster_%d_Damaged") % n
    bob = 0.18 if flies else 0.0
    idle_len = 1.1 if flies else 1.4
    idle_tracks = [
        track("Rig", "scaleX", [(0, 1), (idle_len / 2, 1.035), (idle_len, 1)]),
        track("Rig", "scaleY", [(0, 1), (idle_len / 2, 0.965), (idle_len, 1)]),
    ]
    if flies:
        idle_tracks.append(track("Rig", "positionY", [(0, 0), (idle_len / 2, bob), (idle_len, 0)]))
    kick = 0.35 if boss else 0.25
    hit_tracks = [
        track("Rig", "scaleX", [(0, 1), (0.05, 1.14), (0.14, 0.94), (0.25, 1)]),
        track("Rig", "scaleY", [(0, 1), (0.05, 0.84), (0.14, 1.05), (0.25, 1)]),
        track("Rig", "positionX", [(0, 0), (0.05, kick), (0.25, 0)]),
        track("Rig", "positionY", [(0, 0), (0.25, 0)]),
        track("Rig", "rotation", [(0, 0), (0.05, -5), (0.14, 2), (0.25, 0)]),
        track("Rig/Body", "active", [(0, 0), (0.18, 1)]),
        track("Rig/Hit", "active", [(0, 1), (0.18, 0)]),
    ]
    art = "Art/Monsters/%s%d" % (letter, n)
    pivot = (0.5, 0.08)
    tpl = {
        "components": [
            {"type": "Enemy", "enemyName": enemy_name, "isBoss": boss},
            {"type": "Animator", "defaultState": "Idle",
             "states": [{"name": "Idle", "clip": {"name": "Idle", "length": idle_len, "loop": True,
                                                  "tracks": idle_tracks}},
                        {"name": hit_state, "clip": {"name": hit_state, "length": 0.25, "tracks": hit_tracks}}],
             "transitions": [{"from": hit_state, "to": "Idle", "atEnd": True}]},
        ],
        "children": [{"name": "Rig", "children": [
            {"name": "Body", "components": [sprite(art, (size, size), pivot)]},
            {"name": "Hit", "active": False, "components": [sprite(art + "_Hit", (size, size), pivot)]},
        ]}],
    }
    write_json("%s/%s%d.tpl.json" % (folder, letter, n), tpl)


def build_enemies():
    for n, name, h, flies in MONSTERS:
        enemy_template("Prefabs/Enemies", "M", n, name, h, False, flies)
    for n, name, h in BOSSES:
        enemy_template("Prefabs/Bosses", "B", n, name, h, True, n in (2, 3))


# ------------------------------------------------------------------------------------------------
# Summoned heroes

# One row per summoned hero, by heroName: how it attacks (its template's heroAttackType) and the
# spot on the monster it aims at, in steps of AIM_STEP from the middle of the body, so that the
# heroes' hits do not all land on one point. A new hero gets a row of its own; no other hero's
# template changes.
AIM_STEP = (0.08, 0.12)
HEROES = {
    "Vorel": {"attack": "ARROW", "aim": (-3, -2)},
    "Zemrik": {"attack": "BLADE", "aim": (-1, 1)},
    "Kessa": {"attack": "ORB", "aim": (1, -1)},
    "Dorran": {"attack": "PUNCH", "aim": (3, 2)},
    "Ilwen": {"attack": "ARROW", "aim": (-2, 0)},
    "Brakka": {"attack": "BLADE", "aim": (0, -2)},
    "Sefa": {"attack": "ORB", "aim": (2, 1)},
    "Tuvo": {"attack": "PUNCH", "aim": (-3, -1)},
    "Maelis": {"attack": "ARROW", "aim": (-1, 2)},
    "Orrin": {"attack": "BLADE", "aim": (1, 0)},
    "Azhar": {"attack": "ORB", "aim": (3, -2)},
    "Nyxa": {"attack": "BLADE", "aim": (-2, 1)},
    "Tharok": {"attack": "PUNCH", "aim": (0, -1)},
}
HERO_HEIGHT = 3.0
HERO_SIZE = HERO_HEIGHT / 0.9  # the figure fills about 90 % of its 300 px box
HERO_PIVOT = (0.5, 14 / 300)   # feet at (150, 286)

ATTACK_CLIPS = {
    # Draw, hold, loose: the shot leaves 0.3 s before the end.
    "ARROW": {"name": "AttackBow", "length": 1.0, "tracks": [
        track("Body", "rotation", [(0, 0), (0.35, 6), (0.7, 7), (0.78, -4), (1.0, 0)]),
        track("Body", "scaleX", [(0, 1), (0.35, 0.94), (0.7, 0.93), (0.78, 1.06), (1.0, 1)]),
        track("Body", "positionX", [(0, 0), (0.35, -0.12), (0.7, -0.14), (0.8, 0.05), (1.0, 0)]),
    ]},
    "ORB": {"name": "AttackCast", "length": 1.0, "tracks": [
        track("Body", "positionY", [(0, 0), (0.4, 0.25), (0.7, 0.3), (0.8, 0.05), (1.0, 0)]),
        track("Body", "scaleY", [(0, 1), (0.4, 1.05), (0.7, 1.06), (0.76, 0.92), (1.0, 1)]),
        track("Body", "rotation", [(0, 0), (0.4, 4), (0.7, 5), (0.78, -6), (1.0, 0)]),
    ]},
    "BLADE": {"name": "AttackBlade", "length": 1.0, "tracks": [
        track("Body", "positionX", [(0, 0), (0.35, -0.2), (0.62, 0.9), (0.72, 1.0), (1.0, 0)]),
        track("Body", "rotation", [(0, 0), (0.35, 10), (0.62, -14), (0.72, -16), (1.0, 0)]),
        track("Body", "positionY", [(0, 0), (0.5, 0.25), (0.62, 0), (1.0, 0)]),
    ]},
    "PUNCH": {"name": "AttackPunch", "length": 0.9, "tracks": [
        track("Body", "positionX", [(0, 0), (0.3, -0.15), (0.55, 0.8), (0.65, 0.85), (0.9, 0)]),
        track("Body", "scaleX", [(0, 1), (0.3, 0.9), (0.55, 1.12), (0.65, 1.1), (0.9, 1)]),
        track("Body", "scaleY", [(0, 1), (0.3, 1.06), (0.55, 0.94), (0.9, 1)]),
    ]},
}
HERO_IDLE = {"name": "Idle", "length": 1.5, "loop": True, "tracks": [
    track("Body", "scaleY", [(0, 1), (0.75, 1.025), (1.5, 1)]),
    track("Body", "scaleX", [(0, 1), (0.75, 0.99), (1.5, 1)]),
]}


def rarity_letter(rarity):
    return {"Normal": "N", "Rare": "R", "Legendary": "L"}[rarity]


def hero_definitions():
    """The summoned heroes' definitions, each checked against HEROES before anything is written."""
    folder = "VARNHeroScriptables"
    definitions = []
    problems = []
    for fname in sorted(os.listdir(os.path.join(ASSETS, folder))):
        if not fname.endswith(".json"):
            continue
        with open(os.path.join(ASSETS, folder, fname)) as f:
            d = json.load(f)
        where = "assets/%s/%s" % (folder, fname)
        if d.get("heroName") not in HEROES:
            problems.append("%s: hero %r has no row in HEROES (its attack and aim)" % (where, d.get("heroName")))
        pos = d.get("fixedPos")
        if not isinstance(pos, dict) or not all(isinstance(pos.get(c), (int, float)) for c in "xyz"):
            problems.append('%s: field "fixedPos": must be {"x", "y", "z"}: where the hero stands' % where)
        definitions.append(d)
    named = {d.get("heroName") for d in definitions}
    for name in HEROES:
        if name not in named:
            problems.append("HEROES: row %r names no hero of assets/%s" % (name, folder))
    if problems:
        sys.exit("\n".join("gen_battle_templates.py: " + p for p in problems))
    return definitions


def shot_template(hero_key, kind, start, target):
    """A projectile that flies from the hero's hand to the monster, flashes and switches itself off."""
    fly = 0.55 if kind == "ARROW" else 0.6
    end = 0.8
    dx, dy = target[0] - start[0], target[1] - start[1]
    lift = 0.6 if kind == "ARROW" else 0.25
    mid = (start[0] + dx / 2, start[1] + dy / 2 + lift)
    slope0 = math.degrees(math.atan2(dy / 2 + lift, dx / 2))
    slope1 = math.degrees(math.atan2(dy / 2 - lift, dx / 2))
    tracks = [
        track("Shot", "positionX", [(0, start[0]), (fly, target[0])]),
        track("Shot", "positionY", [(0, start[1]), (fly / 2, mid[1]), (fly, target[1])], "curve"),
        track("Shot", "active", [(0, 1), (fly, 0)]),
        track("Flash", "active", [(0, 0), (fly, 1)]),
        track("Flash", "scale", [(0, 0.4), (fly, 0.4), (end, 1.3)]),
        track("Flash", "alpha", [(0, 1), (fly, 1), (end, 0)]),
    ]
    if kind == "ARROW":
        tracks.append(track("Shot", "rotation", [(0, slope0), (fly, slope1)]))
        shot_sprite = sprite("Art/Effects/Arrow", (1.2, 0.3), (0.8, 0.5), SORT_EFFECTS)
        flash = sprite("Art/Effects/BladeHit", (1.4, 1.4), order=SORT_EFFECTS)
    else:
        tracks.append(track("Shot", "rotation", [(0, 0), (fly, -540)]))
        tracks.append(track("Shot", "scale", [(0, 0.6), (fly / 2, 1.1), (fly, 1.0)]))
        shot_sprite = sprite("Art/Effects/Orb", (0.9, 0.9), order=SORT_EFFECTS)
        flash = sprite("Art/Effects/Orb", (1.6, 1.6), order=SORT_EFFECTS)
    tpl = {
        "position": [0, 0, 11],
        "components": [{"type": "Animator", "defaultState": "Fly",
                        "states": [{"name": "Fly", "clip": {"name": "Fly", "length": end, "tracks": tracks}}]},
                       {"type": "AutoDestroy", "lifetimeMs": int(end * 1000)}],
        "children": [
            {"name": "Shot", "position": [r4(start[0]), r4(start[1]), 0], "components": [shot_sprite]},
            {"name": "Flash", "active": False, "position": [r4(target[0]), r4(target[1]), 0],
             "components": [flash]},
        ],
    }
    write_json("Prefabs/Shots/%s.tpl.json" % hero_key, tpl)


def build_heroes(definitions):
    clip_paths = {}
    for kind, clip in ATTACK_CLIPS.items():
        path = "Animations/Heroes/" + clip["name"]
        write_json(path + ".json", clip)
        clip_paths[kind] = path
    write_json("Animations/Heroes/Idle.json", HERO_IDLE)

    for d in definitions:
        name = d["heroName"]
        x, y = d["fixedPos"]["x"], d["fixedPos"]["y"]
        key = "H%s%d" % (rarity_letter(d["rarity"]), d["id"])
        kind = HEROES[name]["attack"]
        aim = HEROES[name]["aim"]
        target = (MONSTER_BODY[0] + aim[0] * AIM_STEP[0], MONSTER_BODY[1] + aim[1] * AIM_STEP[1])
        actor = {"type": "HeroActor", "heroAnim": {"$ref": ""}, "heroAttackType": kind,
                 "attackClip": clip_paths[kind]}
        children = [{"name": "Body", "components": [sprite("Art/Heroes/Battle/" + name, (HERO_SIZE, HERO_SIZE),
                                                           HERO_PIVOT)]}]
        if kind in ("ARROW", "ORB"):
            hand = (x + 0.9, y + 1.7)
            shot_template(key, kind, hand, target)
            actor["shotParticle"] = "Prefabs/Shots/" + key
        else:
            effect = "BladeHit" if kind == "BLADE" else "PunchHit"
            actor["meleeParticle"] = "Prefabs/Effects/" + effect
            actor["meleeParticlePos"] = {"$ref": "MeleePoint"}
            # The hit shows on the monster: the point is placed relative to where the hero stands.
            children.append({"name": "MeleePoint", "position": [r4(target[0] - x), r4(target[1] - y), 0]})
        animator = {"type": "Animator", "defaultState": "Idle",
                    "states": ["Animations/Heroes/Idle", clip_paths[kind]],
                    "transitions": [{"from": ATTACK_CLIPS[kind]["name"], "to": "Idle", "atEnd": True}]}
        write_json("VARNHeroes/%s.tpl.json" % key, {"components": [actor, animator], "children": children})


# ------------------------------------------------------------------------------------------------
# Effects

def one_shot(name, length, tracks, loop=False):
    return {"type": "Animator", "defaultState": name,
            "states": [{"name": name, "clip": {"name": name, "length": length, "loop": loop, "tracks": tracks}}]}


def ring(name, art, size, lifetime):
    grow = lifetime * 0.9
    write_json("Prefabs/Effects/%s.tpl.json" % name, {
        "components": [{"type": "TapEffect", "lifetime": lifetime}],
        "children": [{"name": "Ring", "components": [
            sprite(art, (size, size), order=SORT_EFFECTS + 5),
            one_shot("Ring", grow, [track("", "scale", [(0, 0.35), (grow, 1.25)]),
                                    track("", "alpha", [(0, 1), (grow * 0.4, 0.9), (grow, 0)])]),
        ]}],
    })


def menu_ring(name, art, size, lifetime):
    """A tap over the menu: the same ring, drawn on a canvas of its own above the UI canvases."""
    grow = lifetime * 0.9
    pixels = size * 100  # the canvas is scaled to 0.01 world units per unit
    write_json("Prefabs/Effects/%s.tpl.json" % name, {
        "scale": [0.01, 0.01, 1],
        "components": [{"type": "TapEffect", "lifetime": lifetime},
                       {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 50},
                       {"type": "RectTransform", "sizeDelta": [pixels, pixels]}],
        "children": [{"name": "Ring", "components": [
            {"type": "RectTransform", "sizeDelta": [pixels, pixels]},
            {"type": "Image", "sprite": art, "raycastTarget": False},
            one_shot("Ring", grow, [track("", "scale", [(0, 0.35), (grow, 1.25)]),
                                    track("", "alpha", [(0, 1), (grow * 0.4, 0.9), (grow, 0)])]),
        ]}],
    })


def slash_effect():
    # Spawned at ULVO's x with y = 1.1; the variants sit on the monster, each with its own angle.
    dx = MONSTER_BODY[0] - ULVO_FEET[0]
    dy = MONSTER_BODY[1] - 1.1
    variants = []
    angles = {1: 0, 2: 8, 3: -6, 4: 4}
    for n in range(1, 5):
        variants.append({
            "name": "Slash%d" % n, "active": False, "position": [r4(dx), r4(dy), 0], "rotation": angles[n],
            "components": [sprite("Art/Effects/Slash%d" % n, (4.6, 4.6), order=SORT_EFFECTS),
                           one_shot("Swipe", 0.3, [track("", "scale", [(0, 0.7), (0.08, 1.05), (0.3, 1.15)]),
                                                   track("", "alpha", [(0, 0.6), (0.05, 1), (0.16, 1), (0.3, 0)])])],
        })
    write_json("Prefabs/Effects/Slash.tpl.json", {
        "components": [{"type": "SlashEffect", "lifetime": 0.35,
                        "slashList": [{"$ref": "Slash%d" % n} for n in range(1, 5)]}],
        "children": variants,
    })


def text_node(component, font, color, size=(500, 160), text="0", extra=None, outline=None):
    """outline: (colour, width) of a dark edge that keeps the number readable over any backdrop."""
    label = {"type": "Text", "text": text, "fontSize": font, "bold": True, "color": color,
             "alignment": "MiddleCenter", "wrap": False, "richText": False, "raycastTarget": False,
             # A huge amount shrinks to the box instead of running off the screen.
             "bestFit": True, "minFontSize": font // 3}
    if outline:
        label.update({"outlineColor": outline[0], "outlineWidth": outline[1]})
    comps = [{"type": "RectTransform", "sizeDelta": list(size)}, label]
    comps.append(dict(component, **(extra or {})))
    # Sizes are in the game canvas's units: it is scaled so that 100 of them make one world unit.
    return {"components": comps}


def burst(name, art, size, length, spin, centre_y=0.0, order=SORT_EFFECTS, self_removing=False, peak=1.3):
    tracks = [track("Burst", "scale", [(0, 0.3), (length * 0.35, peak), (length, peak * 1.1)]),
              track("Burst", "alpha", [(0, 1), (length * 0.5, 0.95), (length, 0)]),
              track("Burst", "rotation", [(0, 0), (length, spin)])]
    components = [one_shot(name, length, tracks)]
    if self_removing:
        # Nobody removes this burst: it removes itself once its clip has played.
        components.append({"type": "AutoDestroy", "lifetimeMs": int(length * 1000) + 50})
    write_json("Prefabs/Effects/%s.tpl.json" % name, {
        "components": components,
        "children": [{"name": "Burst", "position": [0, r4(centre_y), 0],
                      "components": [sprite(art, (size, size), order=order)]}],
    })


def coin_cluster():
    offsets = [(-0.3, 0.05), (-0.18, 0.2), (0.0, 0.28), (0.18, 0.2), (0.3, 0.05)]
    coins = []
    for i, (x, y) in enumerate(offsets, 1):
        coins.append({
            "name": "Coin%d" % i, "position": [x, y, 0],
            "components": [
                {"type": "Coin", "rb": {"$ref": "Coin%d" % i}, "col": {"$ref": "Coin%d" % i},
                 "raycaster": {"$ref": "Coin%d/Raycaster" % i}},
                {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 0.5, "gravityScale": 0, "linearDrag": 3,
                 "freezeRotation": True},
                {"type": "CircleCollider2D", "radius": 0.3},
                sprite("Art/Effects/Coin", (0.6, 0.6), order=SORT_COINS),
            ],
            "children": [{"name": "Raycaster", "tag": "Coin", "layer": 8, "components": [
                {"type": "Coin_Raycaster", "mainCoin": {"$ref": "Coin%d" % i}},
                {"type": "CircleCollider2D", "radius": 0.45, "isTrigger": True},
            ]}],
        })
    write_json("Prefabs/Effects/CoinCluster.tpl.json", {
        # A stronger push than the default, so light coins spread about two units before they settle.
        "components": [{"type": "CoinCluster", "force": 220, "coins": [{"$ref": "Coin%d" % i} for i in range(1, 6)],
                        "autoDestroy": {"$ref": ""}},
                       {"type": "AutoDestroy"}],
        "children": coins,
    })


def diamond_cluster():
    offsets = [(-0.25, 0.05), (0.0, 0.25), (0.25, 0.05)]
    nodes = []
    for i, (x, y) in enumerate(offsets, 1):
        nodes.append({"name": "Diamond%d" % i, "position": [x, y, 0], "components": [
            {"type": "Diamond", "rb": {"$ref": "Diamond%d" % i}, "col": {"$ref": "Diamond%d" % i}},
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "linearDrag": 3,
             "freezeRotation": True},
            {"type": "CircleCollider2D", "radius": 0.3},
            sprite("Art/Effects/Diamond", (0.7, 0.7), order=SORT_COINS),
        ]})
    write_json("Prefabs/Effects/DiamondCluster.tpl.json", {
        "components": [{"type": "DiamondCluster", "diamondList": [{"$ref": "Diamond%d" % i} for i in range(1, 4)],
                        "autoDestroy": {"$ref": ""}},
                       {"type": "AutoDestroy"}],
        "children": nodes,
    })


def melee_hit(name, art):
    # Shown for 0.5 s where the hero's blow lands.
    write_json("Prefabs/Effects/%s.tpl.json" % name, {
        "components": [one_shot("Hit", 0.45, [track("", "scale", [(0, 0.4), (0.1, 1.15), (0.45, 1.25)]),
                                              track("", "alpha", [(0, 1), (0.2, 1), (0.45, 0)]),
                                              track("", "rotation", [(0, -10), (0.45, 10)])]),
                       sprite("Art/Effects/" + art, (2.0, 2.0), order=SORT_EFFECTS)],
    })


def build_effects():
    ring("Tap", "Art/Effects/Tap", 1.4, 0.5)
    menu_ring("MenuTap", "Art/Effects/MenuTap", 1.0, 0.4)
    slash_effect()
    # A tap's number is one of the two or three a second rise (NumberMerge): at this size they
    # rise clear of each other.
    write_json("Prefabs/Effects/TextDamage.tpl.json",
               text_node({"type": "TextDamageFloat", "dmgText": {"$ref": ""}}, 72, "#FFF4C2", size=(1000, 120),
                         outline=("#2A1A33", 5)))
    # The critical number lives under half a second: big, bright yellow on a thick dark edge.
    write_json("Prefabs/Effects/TextDamageCritical.tpl.json",
               text_node({"type": "TextDamageCriticalFloat", "dmgText": {"$ref": ""}}, 200, "#FFF03A",
                         size=(1300, 280), outline=("#3A0A00", 12)))
    write_json("Prefabs/Effects/TextDamageShadow.tpl.json",
               text_node({"type": "TextDamage", "textDamage": {"$ref": ""}}, 72, "#C9A8FF", size=(500, 120),
                         outline=("#241238", 5)))
    write_json("Prefabs/Effects/TextDamageSuperior.tpl.json",
               text_node({"type": "TextDamage", "textDamage": {"$ref": ""}}, 180, "#FFC83D", size=(1000, 300)))
    # Nobody removes the critical burst, so its clip ends by switching it off.
    burst("CriticalBurst", "Art/Effects/CriticalBurst", 3.2, 0.4, 35, centre_y=1.9, self_removing=True)
    burst("MonsterDeath", "Art/Effects/MonsterDeath", 3.6, 0.5, -10, peak=1.2)
    burst("SummonBurst", "Art/Effects/SummonBurst", 3.2, 0.7, 120, centre_y=1.4, peak=1.15)
    coin_cluster()
    diamond_cluster()
    melee_hit("BladeHit", "BladeHit")
    melee_hit("PunchHit", "PunchHit")
    # Full-screen rays on the master canvas: fade in, pulse, fade out within the 2 s it lives.
    write_json("Prefabs/Effects/Ascend.tpl.json", {
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "sprite": "Art/Effects/Ascend", "raycastTarget": False, "color": [1, 1, 1, 0]},
            one_shot("Ascend", 2.0, [track("", "alpha", [(0, 0), (0.3, 1), (1.4, 0.9), (2.0, 0)]),
                                     track("", "scale", [(0, 1), (1.0, 1.08), (2.0, 1.15)])]),
        ],
    })


def main(argv):
    preview = None
    if len(argv) > 2 and argv[1] == "--preview":
        preview = argv[2]
    heroes = hero_definitions()
    build_ulvo(preview)
    build_enemies()
    build_heroes(heroes)
    build_effects()


if __name__ == "__main__":
    main(sys.argv)
