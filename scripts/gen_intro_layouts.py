#!/usr/bin/env python3
# Writes what the player sees before the battle: the loading and login panel and the version label
# of the game scene (the "LoadingPanel" and "VersionText" nodes of Scenes/Game, replaced in place,
# and the UI manager's references to them), the how-to-play booklet (Prefabs/UI/HTP) and their
# art (SVG). The generated files are committed. Usage: scripts/gen_intro_layouts.py [ASSETS_DIR]
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_nodes import *

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
INK_HEX = "#1E1A2E"
WARNING = [1, 0.45, 0.42, 1]
VERSION = "ULVO\n1.0"

# ---- art -----------------------------------------------------------------------------------------
def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s\n</svg>\n' % (w, h, w, h, body))

def rounded(x, y, w, h, r, fill, stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%d" stroke-linejoin="round"' % (stroke, sw) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s"%s %s/>' % (
        x, y, w, h, r, r, fill, s, extra)

def wide_button(base, shade, light, w=640, h=132):
    """A chunky pill button: a darker lip under the face and a shine along the top."""
    r = h * 0.27
    return svg(w, h, rounded(4, 10, w - 8, h - 14, r, shade, INK_HEX, 6) + rounded(7, 6, w - 14, h - 26, r - 2, base)
               + rounded(28, 16, w - 56, 16, 8, light, extra='opacity="0.7"')
               + rounded(4, 4, w - 8, h - 8, r, "none", INK_HEX, 6))

def panel(w, h):
    return svg(w, h, rounded(4, 4, w - 8, h - 8, 44, "#2A2540", INK_HEX, 6)
               + rounded(16, 16, w - 32, h - 32, 34, "none", "#3A3458", 3)
               + rounded(40, 24, w - 80, 10, 5, "#4A4270", extra='opacity="0.8"'))

def loading_background():
    """A night over the meadow: stars, two rows of hills and the path the hero walks."""
    stars = "".join('<circle cx="%d" cy="%d" r="%g" fill="#FFF6D8" opacity="%.2f"/>' % (
        (i * 397) % 1080, 60 + (i * 211) % 900, 2 + (i % 3), 0.35 + (i % 5) * 0.12) for i in range(48))
    body = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#141126"/><stop offset="0.55" stop-color="#2E2A5A"/>'
            '<stop offset="1" stop-color="#5A4A8A"/></linearGradient></defs>'
            '<rect width="1080" height="1920" fill="url(#sky)"/>' + stars +
            '<circle cx="820" cy="300" r="90" fill="#FFE9A8"/><circle cx="790" cy="280" r="90" fill="#2A2650" opacity="0.35"/>'
            '<path d="M0,1300 C220,1180 380,1220 560,1290 C760,1370 900,1200 1080,1250 L1080,1920 L0,1920 Z" fill="#3B3470"/>'
            '<path d="M0,1460 C200,1380 420,1430 600,1480 C800,1530 940,1420 1080,1440 L1080,1920 L0,1920 Z" fill="#2A4A3C"/>'
            '<path d="M0,1600 C300,1560 700,1640 1080,1580 L1080,1920 L0,1920 Z" fill="#1F3A2E"/>'
            '<path d="M420,1920 C470,1760 560,1660 640,1600 L690,1600 C640,1680 600,1790 620,1920 Z" fill="#6B5A44" opacity="0.8"/>')
    return svg(1080, 1920, body)

def bar_frame():
    return svg(760, 64, rounded(3, 3, 754, 58, 29, "#1A1628", INK_HEX, 6) + rounded(10, 10, 740, 44, 22, "#0F0C18"))

def bar_fill():
    return svg(740, 44, rounded(0, 0, 740, 44, 22, "#FFC83D") + rounded(16, 7, 708, 10, 5, "#FFF1B8", extra='opacity="0.7"'))

def input_box():
    return svg(760, 112, rounded(4, 4, 752, 104, 26, "#17142A", INK_HEX, 6) + rounded(12, 12, 736, 12, 6, "#0E0C1A", extra='opacity="0.9"'))

def page_arrow(points):
    return svg(120, 120, '<circle cx="60" cy="60" r="54" fill="#6FA8DC" stroke="%s" stroke-width="6"/>'
               '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" '
               'stroke-linejoin="round"/>' % (INK_HEX, points))

def page_picture(inner):
    """The rounded frame of a booklet page's picture."""
    return svg(720, 640, rounded(4, 4, 712, 632, 36, "#8FD0F0", INK_HEX, 6) + inner +
               rounded(4, 4, 712, 632, 36, "none", INK_HEX, 6))

def write_art():
    art = {
        "UI/LoadingBackground": loading_background(),
        "UI/LoadingBarFrame": bar_frame(),
        "UI/LoadingBarFill": bar_fill(),
        "UI/LoginPanel": panel(900, 620),
        "UI/LoginForm": panel(900, 900),
        "UI/ButtonGuest": wide_button("#FF8A1F", "#C85A0A", "#FFB45C"),
        "UI/ButtonAccount": wide_button("#4F8EDB", "#2D5E9E", "#9CC6F5"),
        "UI/InputField": input_box(),
        "UI/PageNext": page_arrow("M48,32 L78,60 L48,88"),
        "UI/PagePrevious": page_arrow("M72,32 L42,60 L72,88"),
        "UI/Booklet": panel(920, 1400),
        "Tutorial/Frame": page_picture('<path d="M10,520 C200,470 520,500 710,470 L710,628 L10,628 Z" fill="#7CC46A"/>'
                                       '<path d="M10,560 C240,540 480,580 710,550 L710,628 L10,628 Z" fill="#C9A76A"/>'),
    }
    for name, text in art.items():
        with open(os.path.join(ASSETS, "Art", name + ".svg"), "w") as f:
            f.write(text)

# ---- the loading and login panel ------------------------------------------------------------------
PANEL = "MasterCanvas/LoadingPanel"
CHOICES = PANEL + "/LoginScreen"
FORM = PANEL + "/TolvikLogin"

def picture(name, sprite, pos, size, amin=(0.5, 0.5), ray=False, **kw):
    return node(name, [rt(amin, amin, (0.5, 0.5), pos, size), img(sprite, ray=ray, **kw)])

def wide_button_node(name, sprite, caption, pos, size=(640, 132)):
    return node(name, [rt((0.5, 0.5), None, (0.5, 0.5), pos, size), img(sprite, ray=True), {"type": "Button"}], [
        node("Label", [stretch((20, 20, 8, 22)), text(caption, 40, WHITE, "MiddleCenter", True, fit=24)])])

def progress_bar():
    return node("Progress", [rt((0.5, 0), None, (0.5, 0.5), (0, 380), (760, 64))], [
        picture("Frame", "Art/UI/LoadingBarFrame", (0, 0), (760, 64)),
        node("Fill", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-20, -20)),
                      img("Art/UI/LoadingBarFill", fillMethod="Horizontal", fillAmount=0)]),
        node("Step", [rt((0.5, 0.5), None, (0.5, 1), (0, -50), (900, 60)),
                      text("", 34, SOFT, "MiddleCenter", False, fit=20)]),
        node("Failure", [rt((0.5, 0.5), None, (0.5, 1), (0, -50), (960, 140)),
                         text("", 36, WARNING, "UpperCenter", True, True, fit=20)], active=False),
    ])

def login_choices():
    return node("LoginScreen", [rt((0.5, 0), None, (0.5, 0), (0, 240), (900, 620)), img("Art/UI/LoginPanel", ray=True),
                                {"type": "LoginScreen", "guestLogin": ref(CHOICES + "/Guest"),
                                 "tolvikLogin": ref(CHOICES + "/Account"), "warningText": ref(CHOICES + "/Warning"),
                                 "hintText": ref(CHOICES + "/Hint"), "guestLabel": ref(CHOICES + "/Guest/Label")}], [
        node("Title", [rt((0.5, 1), None, (0.5, 1), (0, -56), (800, 70)), text("Ready for battle?", 50, GOLD, "MiddleCenter", True)]),
        node("Hint", [rt((0.5, 1), None, (0.5, 1), (0, -130), (800, 60)),
                      text("Play as a guest, or log in with your account.", 30, SOFT, "MiddleCenter", fit=20)]),
        wide_button_node("Guest", "Art/UI/ButtonGuest", "PLAY AS GUEST", (0, 30)),
        wide_button_node("Account", "Art/UI/ButtonAccount", "LOG IN WITH ACCOUNT", (0, -140)),
        node("Warning", [rt((0.5, 0), None, (0.5, 0), (0, 30), (800, 56)),
                         text("", 32, WARNING, "MiddleCenter", True, fit=20)], active=False),
    ], active=False)

def field(name, caption, y, password):
    path = FORM + "/" + name
    return node(name, [rt((0.5, 1), None, (0.5, 1), (0, y), (760, 112)), img("Art/UI/InputField", ray=True),
                       {"type": "InputField", "textComponent": ref(path + "/Text"), "placeholder": ref(path + "/Placeholder"),
                        "contentType": "Password" if password else "Standard", "characterLimit": 64}], [
        node("Caption", [rt((0, 1), None, (0, 0), (8, 6), (600, 48)), text(caption, 30, SOFT, "MiddleLeft", True)]),
        node("Text", [stretch((30, 30, 12, 12)), dict(text("", 40, WHITE, "MiddleLeft"), richText=False)]),
        node("Placeholder", [stretch((30, 30, 12, 12)),
                             text("password" if password else "name@example.com", 36, DIM, "MiddleLeft")]),
    ])

def account_form():
    return node("TolvikLogin", [rt((0.5, 0), None, (0.5, 0), (0, 180), (900, 900)), img("Art/UI/LoginForm", ray=True),
                                {"type": "TolvikLogin", "logonBtn": ref(FORM + "/Logon"), "closeBtn": ref(FORM + "/Close"),
                                 "usernameInput": ref(FORM + "/Email"), "passwordInput": ref(FORM + "/Password"),
                                 "warningText": ref(FORM + "/Warning")}], [
        node("Title", [rt((0.5, 1), None, (0.5, 1), (0, -52), (700, 70)), text("Account login", 50, GOLD, "MiddleCenter", True)]),
        node("Close", [rt((1, 1), None, (0.5, 0.5), (-64, -64), (96, 96)), img("Art/UI/CloseButton", ray=True),
                       {"type": "Button"}]),
        field("Email", "E-mail", -210, False),
        field("Password", "Password", -420, True),
        node("Warning", [rt((0.5, 1), None, (0.5, 1), (0, -560), (800, 60)),
                         text("", 32, WARNING, "MiddleCenter", True, fit=20)], active=False),
        wide_button_node("Logon", "Art/UI/ButtonGuest", "LOG IN", (0, -300)),
    ], active=False)

def loading_panel():
    return node("LoadingPanel", [stretch(), img("Art/UI/LoadingBackground", ray=True),
                                 {"type": "LoadingScreen", "loginScreen": ref(CHOICES), "tolvikLoginScreen": ref(FORM),
                                  "progressFill": ref(PANEL + "/Progress/Fill"), "stepText": ref(PANEL + "/Progress/Step"),
                                  "failureText": ref(PANEL + "/Progress/Failure")}], [
        picture("Logo", "Art/UI/Logo", (0, 560), (720, 360)),
        node("Tagline", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 330), (900, 60)),
                         text("Tap. Slash. Grow stronger.", 38, SOFT, "MiddleCenter", True)]),
        progress_bar(), login_choices(), account_form(),
    ])

def version_label():
    # The top right corner inside the battle HUD's panel (clear of its rounded edge), above the kill
    # counter.
    return node("VersionText", [rt((1, 1), None, (1, 1), (-46, -26), (200, 46)),
                                dict(text(VERSION, 18, [1, 1, 1, 0.45], "UpperRight", True), lineSpacing=0.9)])

def write_scene():
    path = os.path.join(ASSETS, "Scenes/Game.tpl.json")
    scene = json.load(open(path))
    canvas = next(c for c in scene["children"] if c["name"] == "MasterCanvas")
    kept = [c for c in canvas["children"] if c["name"] not in ("LoadingPanel", "VersionText")]
    # Under the splash cover, which start-up destroys first.
    canvas["children"] = [loading_panel(), version_label()] + kept
    managers = next(c for c in scene["children"] if c["name"] == "Managers")
    ui = next(c for c in managers["components"] if c["type"] == "UIManager")
    ui.update({"loading": ref(PANEL), "loadingPanel": ref(PANEL), "versionText": ref("MasterCanvas/VersionText")})
    write_json(path, scene)

# ---- the how-to-play booklet ------------------------------------------------------------------------
HTP_PAGES = "Booklet/Pages"

def page(index, title, caption, pictures):
    return node("Page%d" % index, [stretch()], [
        node("Title", [rt((0.5, 1), None, (0.5, 1), (0, -150), (800, 80)), text(title, 54, GOLD, "MiddleCenter", True)]),
        node("Picture", [rt((0.5, 1), None, (0.5, 1), (0, -250), (720, 640)), img("Art/Tutorial/Frame")], pictures),
        node("Caption", [rt((0.5, 1), None, (0.5, 1), (0, -920), (780, 240)),
                         text(caption, 36, WHITE, "UpperCenter", False, True, fit=22)]),
    ], active=index == 1)

def pages():
    tap = [picture("Ulvo", "Art/Ulvo/ULVO", (-150, -20), (330, 315)),
           picture("Monster", "Art/Monsters/M1", (170, -30), (300, 300)),
           picture("Slash", "Art/Effects/Slash1", (150, -10), (260, 260)),
           picture("Tap", "Art/Effects/Tap", (210, 90), (150, 150)),
           picture("Coin1", "Art/UI/CoinIcon", (60, -220), (70, 70)),
           picture("Coin2", "Art/UI/CoinIcon", (150, -250), (70, 70)),
           picture("Coin3", "Art/UI/CoinIcon", (240, -215), (70, 70))]
    grow = [picture("Hero1", "Art/Heroes/Vorel", (-200, 120), (190, 190)),
            picture("Hero2", "Art/Heroes/Sefa", (0, 150), (190, 190)),
            picture("Hero3", "Art/Heroes/Azhar", (200, 120), (190, 190)),
            picture("Row", "Art/UI/UpgradeRow", (0, -120), (660, 81)),
            picture("Icon", "Art/UI/IconSlash", (-270, -120), (64, 64)),
            picture("Coin", "Art/UI/CoinIcon", (200, -120), (56, 56)),
            node("Gold", [rt((0.5, 0.5), None, (0.5, 0.5), (0, -230), (600, 60)),
                          text("+1 level", 40, GOLD, "MiddleCenter", True)])]
    boss = [picture("Boss", "Art/Monsters/B1", (0, -10), (420, 420)),
            picture("TimerFrame", "Art/UI/TimerBarFrame", (0, 240), (560, 41)),
            node("TimerFill", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 240), (540, 22)),
                               img("Art/UI/TimerBarFill", fillMethod="Horizontal", fillAmount=0.6)]),
            node("Seconds", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 180), (400, 60)),
                             text("0:18", 40, WHITE, "MiddleCenter", True)])]
    return [page(1, "Tap to slash", "Tap the battlefield and ULVO slashes the monster in front of him. "
                 "Every monster bursts into coins: tap them or let them fly to your purse.", tap),
            page(2, "Grow stronger", "Spend gold on ULVO's slash, mastery and skills below the battle. "
                 "Recruit heroes with shards: they fight at your side on their own.", grow),
            page(3, "Beat the boss", "After six monsters the boss comes. Beat it within 30 seconds to reach "
                 "the next stage; if time runs out, call it again when you are ready.", boss)]

def htp():
    booklet_buttons = [
        node("Prev", [rt((0, 0), None, (0.5, 0.5), (110, 110), (120, 120)), img("Art/UI/PagePrevious", ray=True),
                      {"type": "Button"}], active=False),
        node("Next", [rt((1, 0), None, (0.5, 0.5), (-110, 110), (120, 120)), img("Art/UI/PageNext", ray=True),
                      {"type": "Button"}]),
        wide_button_node("Battle", "Art/UI/ButtonGuest", "BATTLE!", (0, 0), (460, 120)),
    ]
    booklet_buttons[2]["components"][0] = rt((0.5, 0), None, (0.5, 0.5), (0, 110), (460, 120))
    booklet_buttons[2]["active"] = False
    comps = [stretch(), img(None, [0.05, 0.04, 0.1, 0.78], True),
             {"type": "HowToPlay", "pages": [ref(HTP_PAGES + "/Page%d" % i) for i in (1, 2, 3)],
              "prevBtn": ref("Booklet/Prev"), "nextBtn": ref("Booklet/Next"), "battleBtn": ref("Booklet/Battle")}]
    booklet = node("Booklet", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 0), (920, 1400)), img("Art/UI/Booklet", ray=True)],
                   [node("Pages", [stretch()], pages())] + booklet_buttons)
    return node("HTP", comps, [booklet])

write_art()
write_scene()
write_json(os.path.join(ASSETS, "Prefabs/UI/HTP.tpl.json"), htp())
