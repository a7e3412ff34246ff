#!/usr/bin/env python3
# Writes the gacha, shop-stamp and advert art (SVG) in the rarity colours; the SVG is committed.
# Usage: scripts/gen_gacha_art.py [ASSETS_DIR]
import math, os, sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
INK = "#1E1A2E"
# base, shade, light per rarity
RARITY = {"Normal": ("#6FA8DC", "#3D6E9E", "#CFE6FA"),
          "Rare": ("#A56BFF", "#6A3BC0", "#E2CCFF"),
          "Legendary": ("#FFC83D", "#D88A12", "#FFF1B8")}

def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s\n</svg>\n' % (w, h, w, h, body))

def star(cx, cy, r, inner, fill, stroke=INK, sw=4, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else inner
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (
        " ".join(pts), fill, stroke, sw)

def capsule_top():
    """The clear dome of an upright toy capsule, with a star showing through."""
    dome = "M14,236 L14,150 A126,136 0 0 1 266,150 L266,236 Z"
    return svg(280, 250, (
        '<path d="%s" fill="#5FC6D9" stroke="%s" stroke-width="8" stroke-linejoin="round"/>'
        '<path d="M26,230 L26,152 A112,124 0 0 1 250,146 L250,230 Z" fill="#9BE7F2"/>'
        '%s'
        '<path d="M58,120 Q80,62 136,44" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" opacity="0.85"/>'
        '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round"/>'
        '<rect x="4" y="222" width="272" height="24" rx="10" fill="#FFFFFF" stroke="%s" stroke-width="6"/>')
        % (dome, INK, star(150, 160, 44, 20, "#FFD54F", INK, 5), dome, INK, INK))

def capsule_bottom():
    """The coloured base of the capsule, with a band of dots."""
    base = "M14,4 L14,90 A126,136 0 0 0 266,90 L266,4 Z"
    dots = "".join('<circle cx="%d" cy="58" r="10" fill="#FFE0B2" stroke="%s" stroke-width="4"/>' % (x, INK)
                   for x in (60, 110, 160, 210))
    return svg(280, 250, (
        '<path d="%s" fill="#D9572B" stroke="%s" stroke-width="8" stroke-linejoin="round"/>'
        '<path d="M14,4 L14,84 A114,124 0 0 0 240,118 L254,4 Z" fill="#FF8A50"/>'
        '%s'
        '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round"/>')
        % (base, INK, dots, base, INK))

def rays(name):
    base, shade, light = RARITY[name]
    n = 16 if name != "Legendary" else 24
    parts = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n * 0.7
        p = "M450,450 L%.1f,%.1f L%.1f,%.1f Z" % (450 + 450 * math.cos(a0), 450 + 450 * math.sin(a0),
                                                 450 + 450 * math.cos(a1), 450 + 450 * math.sin(a1))
        parts.append('<path d="%s" fill="%s" opacity="%s"/>' % (p, light if i % 2 else base, "0.55" if i % 2 else "0.8"))
    return svg(900, 900, (
        '<defs><radialGradient id="g" cx="50%%" cy="50%%" r="50%%">'
        '<stop offset="0%%" stop-color="#FFFFFF" stop-opacity="1"/><stop offset="35%%" stop-color="%s" stop-opacity="0.7"/>'
        '<stop offset="100%%" stop-color="%s" stop-opacity="0"/></radialGradient></defs>' % (light, base))
        + "".join(parts) + '<circle cx="450" cy="450" r="450" fill="url(#g)"/>')

def glow(name):
    base, shade, light = RARITY[name]
    return svg(256, 256, (
        '<defs><radialGradient id="g" cx="50%%" cy="50%%" r="50%%"><stop offset="0%%" stop-color="%s" stop-opacity="1"/>'
        '<stop offset="55%%" stop-color="%s" stop-opacity="0.55"/><stop offset="100%%" stop-color="%s" stop-opacity="0"/>'
        '</radialGradient></defs><circle cx="128" cy="128" r="128" fill="url(#g)"/>') % (light, base, base))

def badge(name, count):
    base, shade, light = RARITY[name]
    w = 60 + 56 * count
    body = ('<rect x="4" y="4" width="%d" height="72" rx="36" fill="%s" stroke="%s" stroke-width="6"/>'
            '<rect x="12" y="10" width="%d" height="30" rx="15" fill="%s" opacity="0.6"/>') % (w - 8, shade, INK, w - 24, light)
    for i in range(count):
        body += star(58 + i * 56, 41, 24, 11, "#FFFFFF" if name == "Normal" else light)
    return svg(w, 80, body)

def banner(name):
    base, shade, light = RARITY[name]
    return svg(900, 200, (
        '<polygon points="0,40 80,40 60,110 80,180 0,180 30,110" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
        '<polygon points="900,40 820,40 840,110 820,180 900,180 870,110" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
        '<rect x="60" y="16" width="780" height="150" rx="24" fill="%s" stroke="%s" stroke-width="8"/>'
        '<rect x="76" y="28" width="748" height="56" rx="20" fill="%s" opacity="0.55"/>')
        % (shade, INK, shade, INK, base, INK, light))

def plate():
    return svg(900, 1100, (
        '<rect x="6" y="6" width="888" height="1088" rx="56" fill="#221E36" stroke="%s" stroke-width="8"/>'
        '<rect x="22" y="22" width="856" height="1056" rx="44" fill="#2E2850"/>'
        '<rect x="40" y="40" width="820" height="1020" rx="36" fill="none" stroke="#4A4278" stroke-width="4"/>') % INK)

def shard_frame():
    return svg(200, 200, (
        '<polygon points="100,6 182,52 182,148 100,194 18,148 18,52" fill="#2A2540" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
        '<polygon points="100,20 170,60 170,140 100,180 30,140 30,60" fill="none" stroke="#5B5290" stroke-width="4" stroke-linejoin="round"/>') % INK)

def best_value():
    body = '<g transform="rotate(-14 90 90)">' + star(90, 90, 84, 64, "#FF5A5F", INK, 6, 12)
    body += '<circle cx="90" cy="90" r="52" fill="#FFD54F" stroke="%s" stroke-width="5"/>' % INK
    body += '</g>'
    return svg(180, 180, body)

def offer_button(kind):
    colours = {"Gacha": ("#A56BFF", "#6A3BC0"), "Money": ("#FFC83D", "#D88A12"), "Diamond": ("#4FC3F7", "#1C7FB8")}
    base, shade = colours[kind]
    return svg(180, 180, (
        '<circle cx="90" cy="90" r="82" fill="%s" stroke="%s" stroke-width="7"/>'
        '<circle cx="84" cy="82" r="70" fill="%s"/>'
        '<path d="M40,60 Q60,28 100,24" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.6"/>'
        '<rect x="58" y="128" width="64" height="36" rx="10" fill="%s" stroke="%s" stroke-width="5"/>'
        '<polygon points="82,136 82,156 100,146" fill="#FFFFFF"/>') % (shade, INK, base, INK, INK))

def advert_frame():
    return svg(960, 1400, (
        '<rect x="8" y="8" width="944" height="1384" rx="60" fill="#1B1730" stroke="%s" stroke-width="10"/>'
        '<rect x="30" y="30" width="900" height="1340" rx="44" fill="none" stroke="#FFC83D" stroke-width="6"/>'
        '<rect x="60" y="1180" width="840" height="16" rx="8" fill="#3A3458"/>') % INK)

def close_button():
    return svg(120, 120, (
        '<circle cx="60" cy="60" r="54" fill="#FF5A5F" stroke="%s" stroke-width="6"/>'
        '<path d="M38,38 L82,82 M82,38 L38,82" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round"/>') % INK)

def write(rel, text):
    path = os.path.join(ASSETS, "Art", rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)

write("Gacha/CapsuleTop", capsule_top())
write("Gacha/CapsuleBottom", capsule_bottom())
for i, r in enumerate(RARITY):
    write("Gacha/Rays" + r, rays(r))
    write("Gacha/Glow" + r, glow(r))
    write("Gacha/Badge" + r, badge(r, i + 1))
    write("Gacha/Banner" + r, banner(r))
write("Gacha/Plate", plate())
write("Gacha/ShardFrame", shard_frame())
write("Shop/BestValue", best_value())
for kind in ("Gacha", "Money", "Diamond"):
    write("UI/Offer" + kind, offer_button(kind))
write("UI/AdvertFrame", advert_frame())
write("UI/CloseButton", close_button())
print("ok")
