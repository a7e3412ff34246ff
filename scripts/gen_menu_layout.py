#!/usr/bin/env python3
# Writes the game menu layout (GameMenu_20DecNEW) and the skill aura template; the generated
# JSON is committed. Usage: scripts/gen_menu_layout.py [ASSETS_DIR]
import json, sys, os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import roster_layout

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")

from layout_nodes import *
import artifact_layout
import gacha_layout
import shop_layout
import journey_layout

# ---- paths -------------------------------------------------------------------------------------
MENU = "Menu"
HEADER = MENU + "/Header"
PAGES = MENU + "/Pages"
ULVO = PAGES + "/UlvoPage"
VIEW = ULVO + "/Viewport"
CONTENT = VIEW + "/Content"
TABS = MENU + "/TabBar"
BAR = MENU + "/SkillBar"

SCROLL = float(os.environ.get("MENU_SCROLL", "0"))
MENU_TOP = 0.401   # the world's ground line: 770 of 1920 reference pixels
FULL_TOP = 0.76    # full screen keeps the gold counter and the monster's bar in sight

# ---- upgrade rows ------------------------------------------------------------------------------
def price_button(path):
    return node("Price", [rt((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (250, 96)),
                          img("Art/UI/PriceButton", ray=True),
                          {"type": "Button", "disabledSprite": "Art/UI/PriceButtonDisabled"}], [
        node("Coin", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (44, 4), (50, 50)), img("Art/UI/CoinIcon")]),
        label("Cost", "0", (76, 4), (164, 60), 34, WHITE, "MiddleCenter", True, fit=18),
    ])

def row(name, icon, title, extra):
    return node(name, [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 124)), img("Art/UI/UpgradeRow"),
                       {"type": "LayoutElement", "preferredHeight": 124, "minHeight": 124}], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (70, 0), (84, 84)), img(icon)]),
        label("Title", title, (136, 26), (420, 44), 34, WHITE, "MiddleLeft", True),
        label("LevelCaption", "Lv.", (560, 26), (60, 44), 28, DIM, "MiddleRight", True),
        label("Level", "1", (626, 26), (130, 44), 30, GOLD, "MiddleLeft", True, fit=16),
    ] + extra + [price_button(name)])

def slash_row():
    return row("SlashRow", "Art/UI/IconSlash", "Slash", [
        label("DamageCaption", "Tap damage", (136, -22), (200, 40), 26, SOFT),
        label("Damage", "1", (340, -22), (360, 40), 28, GOLD, "MiddleLeft", True, fit=16),
    ])

def mastery_row(name, icon, title, caption):
    return row(name, icon, title, [
        label("DescCaption", caption, (136, -22), (200, 40), 26, SOFT),
        label("Desc", "+0.00", (340, -22), (360, 40), 28, GOLD, "MiddleLeft", True, fit=16),
    ])

SKILLS = [("SUPERIOR_STRIKE", "SuperiorStrike", "Superior Strike"), ("BULLS_EYE", "BullsEye", "Bulls-Eye"),
          ("MAKE_IT_RAIN", "MakeItRain", "Make It Rain"), ("WAR_CRY", "WarCry", "War Cry"),
          ("DOPPELGANGER", "Doppelganger", "Doppelganger")]

def skill_row(i):
    enum, art, title = SKILLS[i]
    name = "Skill%dRow" % (i + 1)
    r = row(name, "Art/UI/Skill" + art, title, [
        label("Desc", "", (136, -24), (620, 60), 22, SOFT, "MiddleLeft", False, True, fit=14),
    ])
    r["components"].append({"type": "UpgradeSkill_Button", "skillType": enum,
                            "upgradeBtn": ref(CONTENT + "/" + name + "/Price"),
                            "skillDesc": ref(CONTENT + "/" + name + "/Desc"),
                            "skillUpgradeCost": ref(CONTENT + "/" + name + "/Price/Cost"),
                            "skillLevel": ref(CONTENT + "/" + name + "/Level")})
    return r

def section(name, t):
    return node(name, [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 48)),
                       {"type": "LayoutElement", "preferredHeight": 48, "minHeight": 48}], [
        node("Text", [stretch((20, 0, 0, 0)), text(t, 28, DIM, "LowerLeft", True)])])

def summary_row():
    return node("Summary", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 64)),
                            {"type": "LayoutElement", "preferredHeight": 64, "minHeight": 64}], [
        node("SlashIcon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (46, 0), (54, 54)), img("Art/UI/IconSlash")]),
        label("Caption", "ULVO tap damage", (86, 0), (420, 56), 32, WHITE, "MiddleLeft", True),
        label("Dps", "1", (500, 0), (520, 56), 40, GOLD, "MiddleRight", True, fit=20),
    ])

def prestige_row():
    return node("PrestigeRow", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 128)),
                                {"type": "LayoutElement", "preferredHeight": 128, "minHeight": 128}], [
        node("PrestigeButton", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 112)),
                                img("Art/UI/PrestigeButton", ray=True), {"type": "Button"}], [
            node("Icon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (80, 2), (80, 80)), img("Art/UI/PrestigeIcon")]),
            label("Title", "PRESTIGE", (140, 16), (500, 50), 40, WHITE, "MiddleLeft", True),
            label("Hint", "Start over stronger - from stage 25", (140, -24), (760, 40), 24, [0.93, 0.88, 1, 1]),
        ])])

def ulvo_page():
    rows = [summary_row(), slash_row(),
            mastery_row("CriticalRow", "Art/UI/IconCritical", "Critical Mastery", "Crit damage"),
            mastery_row("LuckRow", "Art/UI/IconLuck", "Luck Mastery", "Crit chance"),
            section("SkillsTitle", "SKILLS")] + [skill_row(i) for i in range(5)] + [prestige_row()]
    content = node("Content", [rt((0, 1), (1, 1), (0.5, 1), (0, SCROLL), (0, 0)),
                               {"type": "VerticalLayoutGroup", "spacing": 10, "padding": [10, 10, 10, 16],
                                "childControlWidth": True, "childControlHeight": True,
                                "childForceExpandWidth": True, "childForceExpandHeight": False},
                               {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
                               {"type": "Skills_Ulvo", "skillButtons": [ref(CONTENT + "/Skill%dRow" % (i + 1)) for i in range(5)]}],
                   rows)
    viewport = node("Viewport", [stretch((0, 0, 0, 0)), img(None, [0, 0, 0, 0.001], True), {"type": "RectMask"},
                                 {"type": "ScrollRect", "content": ref(CONTENT), "vertical": True,
                                  "horizontal": False, "scrollSensitivity": 90},
                                 {"type": "Mastery_Ulvo",
                                  "criticalUpgrade": ref(CONTENT + "/CriticalRow/Price"),
                                  "luckUpgrade": ref(CONTENT + "/LuckRow/Price"),
                                  "criticalLevel": ref(CONTENT + "/CriticalRow/Level"),
                                  "luckLevel": ref(CONTENT + "/LuckRow/Level"),
                                  "upgradeCriticalCost": ref(CONTENT + "/CriticalRow/Price/Cost"),
                                  "upgradeLuckCost": ref(CONTENT + "/LuckRow/Price/Cost"),
                                  "criticalDesc": ref(CONTENT + "/CriticalRow/Desc"),
                                  "luckDesc": ref(CONTENT + "/LuckRow/Desc")}], [content])
    return node("UlvoPage", [stretch(), {"type": "UlvoPage",
                                         "damageUpgrade": ref(CONTENT + "/SlashRow/Price"),
                                         "damageText": ref(CONTENT + "/SlashRow/Damage"),
                                         "dpsText": ref(CONTENT + "/Summary/Dps"),
                                         "upgradeDamageCost": ref(CONTENT + "/SlashRow/Price/Cost"),
                                         "masterySide": ref(VIEW), "skillSide": ref(CONTENT),
                                         "levelText": ref(CONTENT + "/SlashRow/Level"),
                                         "prestigeBtn": ref(CONTENT + "/PrestigeRow/PrestigeButton"),
                                         "prestigeImg": ref(CONTENT + "/PrestigeRow/PrestigeButton"),
                                         "multiBuy": [ref(HEADER + "/BuyAmount/Buy%d" % i) for i in range(6)]}],
                [viewport])

def holder_page(name, comp, title, hint, lists, extra=None):
    comps = [stretch()]
    fields = {}
    children = [label("Title", title, (30, -34), (700, 56), 40, WHITE, "MiddleLeft", True, amin=(0, 1)),
                label("Hint", hint, (30, -84), (980, 40), 26, DIM, "MiddleLeft", amin=(0, 1))]
    for field, lname in lists:
        children.append(node(lname, [rt((0, 0), (1, 1), (0.5, 1), (0, -110), (-20, -120)),
                                     {"type": "VerticalLayoutGroup", "spacing": 10,
                                      "childControlHeight": True}]))
        fields[field] = ref(PAGES + "/" + name + "/" + lname)
    if extra: children += extra
    c = {"type": comp}
    c.update(fields)
    comps.append(c)
    return node(name, comps, children, active=False)

def dev_panel():
    P = SETTINGS_CONTENT + "/Developer"
    def free(name, t, x):
        return node(name, [rt((0, 1), (0, 1), (0, 1), (x, -62), (220, 84)), img("Art/UI/Button", ray=True),
                           {"type": "Button"}], [
            node("Label", [stretch((0, 0, 0, 8)), text(t, 28, WHITE, "MiddleCenter", True)])])
    return node("Developer", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 330)), img(None, [0.227, 0.204, 0.345, 1]),
                              {"type": "UIMasteryUpgrade", "slashUpgrade": ref(P + "/FreeSlash"),
                               "criticalUpgrade": ref(P + "/FreeCrit"), "luckUpgrade": ref(P + "/FreeLuck"),
                               "prestige": ref(P + "/Prestige"), "statusText": ref(P + "/Status")}], [
        label("Caption", "DEVELOPER", (24, -30), (400, 40), 26, DIM, "MiddleLeft", True, amin=(0, 1)),
        free("FreeSlash", "+1 Slash", 20, ), free("FreeCrit", "+1 Crit", 256), free("FreeLuck", "+1 Luck", 492),
        free("Prestige", "Prestige", 728),
        node("Status", [rt((0, 0), (1, 0), (0.5, 0), (0, 14), (-48, 170)),
                        text("", 24, SOFT, "UpperLeft", False, True)]),
    ])

SETTINGS_CONTENT = PAGES + "/SettingPage/Viewport/Content"

def settings_page():
    """The settings page: its panels in a scroll view, as they do not fit the page's height."""
    content = node("Content", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                               {"type": "VerticalLayoutGroup", "spacing": 14, "padding": [20, 20, 10, 16],
                                "childControlWidth": True, "childControlHeight": True,
                                "childForceExpandWidth": True, "childForceExpandHeight": False},
                               {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                   [label("Title", "Settings", (0, 0), (700, 56), 40, WHITE, "MiddleLeft", True),
                    label("Hint", "Sound and game options", (0, 0), (980, 40), 26, DIM, "MiddleLeft"),
                    sound_panel(), dev_panel()])
    viewport = node("Viewport", [stretch((0, 0, 0, 0)), img(None, [0, 0, 0, 0.001], True), {"type": "RectMask"},
                                 {"type": "ScrollRect", "content": ref(SETTINGS_CONTENT), "vertical": True,
                                  "horizontal": False, "scrollSensitivity": 90}], [content])
    return node("SettingPage", [stretch(), {"type": "SettingPage"}], [viewport], active=False)

def sound_panel():
    P = SETTINGS_CONTENT + "/Sound"
    presets = [0, 25, 50, 75, 100]
    kids = [label("Caption", "SOUND", (24, -26), (300, 40), 26, DIM, "MiddleLeft", True, amin=(0, 1)),
            label("VolumeCaption", "Volume", (24, -86), (200, 50), 30, WHITE, "MiddleLeft", True, amin=(0, 1))]
    for i, percent in enumerate(presets):
        path = P + "/Preset%d" % percent
        kids.append(node("Preset%d" % percent, [rt((0, 1), (0, 1), (0, 0.5), (220 + i * 160, -86), (148, 64)),
                                                img("Art/UI/MultiBuyButton", ray=True),
                                                {"type": "ClickableSlider_SoundSetting", "mainSetting": ref(P),
                                                 "toggleOn": ref(path + "/Selected"), "initialValue": percent}], [
            node("Selected", [stretch(), img("Art/UI/MultiBuySelected")], active=False),
            label("Label", "%d%%" % percent, (0, 0), (148, 64), 28, WHITE, "MiddleCenter", True, amin=(0.5, 0.5), pivot=(0.5, 0.5))]))
    for i, (kind, caption) in enumerate([("Music", "Music"), ("Effects", "Effects"), ("Fanfare", "Fanfares")]):
        path = P + "/Mute" + kind
        kids.append(node("Mute" + kind, [rt((0, 1), (0, 1), (0, 0.5), (24 + i * 336, -176), (316, 70)),
                                          img("Art/UI/Button", ray=True),
                                          {"type": "MuteToggle_SoundSetting", "channel": kind,
                                           "mutedMark": ref(path + "/Muted")}], [
            label("Label", caption + " on", (0, 4), (300, 60), 30, WHITE, "MiddleCenter", True, amin=(0.5, 0.5), pivot=(0.5, 0.5)),
            node("Muted", [stretch(), img("Art/UI/ButtonDisabled")], [
                label("Label", caption + " off", (0, 4), (300, 60), 30, SOFT, "MiddleCenter", True,
                      amin=(0.5, 0.5), pivot=(0.5, 0.5))], active=False)]))
    return node("Sound", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 230)), img(None, [0.227, 0.204, 0.345, 1]),
                          {"type": "Sound_Setting", "sliderSelected": ref(P + "/Preset100")}], kids)

# ---- header: currencies, quest line, expander, buy amount --------------------------------------
def pill(name, icon, x, color):
    return node(name, [rt((0, 1), (0, 1), (0, 1), (x, -10), (200, 58)), img("Art/UI/CurrencyPill")], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (30, 0), (52, 52)), img(icon)]),
        label("Amount", "0", (62, 0), (130, 50), 30, color, "MiddleLeft", True, fit=14),
    ])

AMOUNTS = [("ONE", "x1"), ("TEN", "x10"), ("TWENTY_FIVE", "x25"), ("FIFTY", "x50"), ("HUNDRED", "x100"), ("MAX", "MAX")]

def buy_amount():
    kids = [label("Caption", "BUY", (0, 0), (96, 60), 28, DIM, "MiddleLeft", True)]
    for i, (enum, t) in enumerate(AMOUNTS):
        path = HEADER + "/BuyAmount/Buy%d" % i
        kids.append(node("Buy%d" % i, [rt((0, 0.5), (0, 0.5), (0, 0.5), (96 + i * 150, 0), (140, 62)),
                                       img("Art/UI/MultiBuyButton", ray=True), {"type": "Button"},
                                       {"type": "MultiBuy_Button", "selected": ref(path + "/Selected"),
                                        "multiBuyType": enum}], [
            node("Selected", [stretch(), img("Art/UI/MultiBuySelected")], active=False),
            node("Label", [stretch((0, 0, 0, 6)), text(t, 28, WHITE, "MiddleCenter", True)]),
        ]))
    return node("BuyAmount", [rt((0, 1), (0, 1), (0, 1), (24, -78), (1000, 62))], kids)

def header():
    return node("Header", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150)), img("Art/UI/HeaderStrip", ray=True),
                           {"type": "Currency_GameMenu",
                            "prestigeText": ref(HEADER + "/Prestige/Amount"), "keyText": ref(HEADER + "/Keys/Amount"),
                            "diamondText": ref(HEADER + "/Diamonds/Amount"),
                            "multiBuyButtons": [ref(HEADER + "/BuyAmount/Buy%d" % i) for i in range(6)],
                            "prestigeCurrency": ref(HEADER + "/Prestige"), "keyCurrency": ref(HEADER + "/Keys"),
                            "diamondCurrency": ref(HEADER + "/Diamonds")}], [
        pill("Prestige", "Art/UI/PrestigeIcon", 16, [0.8, 0.66, 1, 1]),
        pill("Diamonds", "Art/UI/DiamondIcon", 224, [0.6, 0.9, 1, 1]),
        pill("Keys", "Art/UI/KeyIcon", 224, GOLD),  # beside the points: the diamonds are the HUD's
        journey_layout.quest_line(),
        node("Expander", [rt((1, 1), (1, 1), (1, 1), (-14, -8), (100, 62)), img("Art/UI/MultiBuyButton", ray=True),
                          {"type": "Button"},
                          {"type": "ButtonCalls", "onClick": [{"target": ref(""), "call": "ToggleExpander"}]}], [
            node("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 4), (48, 48)), img("Art/UI/Expander")])]),
        buy_amount(),
    ])

# ---- tab bar -----------------------------------------------------------------------------------
# Each tab shows (prestige points, keys, diamonds, the buy-amount row) in the header. The diamonds
# are the battle HUD's (where diamonds fly to), not shown twice; the buy amount only where gold or
# points buy levels.
TAB_LIST = [("TabUlvo", "ULVO", "Art/UI/TabUlvo", (True, False, False, True)),
            ("TabHeroes", "HEROES", "Art/UI/TabHeroes", (True, False, False, True)),
            ("TabArtifacts", "ARTIFACTS", "Art/UI/TabArtifacts", (True, False, False, True)),
            ("TabDungeons", "DUNGEONS", "Art/UI/TabDungeons", (True, True, False, False)),
            ("TabShop", "SHOP", "Art/UI/TabShop", (True, True, False, False)),
            ("TabSettings", "SETTINGS", "Art/UI/TabSettings", (True, True, False, False))]

def tab(i, name, t, icon, shows):
    me = TABS + "/" + name
    cur = ref(HEADER)
    selected = [{"target": ref(me), "call": "ChangeSprite", "value": True},
                {"target": cur, "call": "ShowPrestigeCurrency", "value": shows[0]},
                {"target": cur, "call": "ShowKeyCurrency", "value": shows[1]},
                {"target": cur, "call": "ShowDiamondCurrency", "value": shows[2]},
                {"target": ref(HEADER + "/BuyAmount"), "call": "SetActive", "value": shows[3]}]
    deselected = [{"target": ref(me), "call": "ChangeSprite", "value": False}]
    if name == "TabShop":  # the shop is a full-screen view with its own music
        selected.append({"target": ref(""), "call": "ForceExpander", "value": True})
        deselected.append({"target": ref(""), "call": "ForceExpander", "value": False})
    return node(name, [rt((0, 0), (0, 0), (0, 0), (i * 180, 0), (180, 140)), img("Art/UI/TabIdle", ray=True),
                       {"type": "TabButton", "tabGroup": ref(TABS), "background": ref(me),
                        "onTabSelected": selected, "onTabDeselected": deselected},
                       {"type": "SpriteSwapper_TabButton", "activeTab": "Art/UI/TabActive",
                        "nonActiveTab": "Art/UI/TabIdle", "tabImg": ref(me)}], [
        node("Icon", [rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -10), (84, 84)), img(icon)]),
        node("Label", [rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 12), (176, 34)), text(t, 22, WHITE, "MiddleCenter", True)]),
    ])

def tab_bar():
    pages = ["UlvoPage", "HeroPage", "ArtifactPage", "DungeonPage", "ShopPage", "SettingPage"]
    return node("TabBar", [rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 140)), img(None, [0.07, 0.06, 0.11, 1], True),
                           {"type": "TabGroup", "tabIdle": "Art/UI/TabIdle", "tabActive": "Art/UI/TabActive",
                            "objectsToSwap": [ref(PAGES + "/" + p) for p in pages]}],
                [tab(i, *t) for i, t in enumerate(TAB_LIST)])

# ---- skill bar ---------------------------------------------------------------------------------
LOCKED_FX = {"name": "LockedFX", "length": 1.6, "loop": True, "tracks": [
    {"path": "Chain", "property": "alpha", "keys": [[0, 1]]},
    {"path": "Chain", "property": "scale", "keys": [[0, 1]]},
    {"path": "Padlock", "property": "alpha", "keys": [[0, 1]]},
    {"path": "Padlock", "property": "rotation", "keys": [[0, 0]]},
    {"path": "Chain", "property": "rotation", "interpolation": "curve",
     "keys": [{"time": 0, "value": -3, "outTangent": 0}, {"time": 0.8, "value": 3, "inTangent": 0, "outTangent": 0},
              {"time": 1.6, "value": -3, "inTangent": 0}]},
    {"path": "Padlock", "property": "positionY", "keys": [[0, 0], [0.8, -3], [1.6, 0]]}]}
CHAIN_FX = {"name": "ChainFX", "length": 0.9, "loop": False, "tracks": [
    {"path": "Chain", "property": "rotation", "keys": [[0, 0], [0.08, 12], [0.16, -12], [0.24, 10], [0.32, -10], [0.4, 6], [0.48, 0]]},
    {"path": "Chain", "property": "scale", "keys": [[0, 1], [0.48, 1], [0.9, 1.5]]},
    {"path": "Chain", "property": "alpha", "keys": [[0, 1], [0.5, 1], [0.9, 0]]},
    {"path": "Padlock", "property": "positionY", "keys": [[0, 0], [0.48, 0], [0.9, -60]]},
    {"path": "Padlock", "property": "alpha", "keys": [[0, 1], [0.5, 1], [0.9, 0]]},
    {"path": "Padlock", "property": "rotation", "keys": [[0, 0], [0.48, 0], [0.9, -40]]}]}
SPIN = {"name": "Spin", "length": 2.4, "loop": True, "tracks": [
    {"path": "", "property": "rotation", "keys": [[0, 0], [2.4, -360]]},
    {"path": "", "property": "scale", "keys": [[0, 1], [0.6, 1.06], [1.2, 1], [1.8, 1.06], [2.4, 1]]}]}

def skill_button(i):
    enum, art, title = SKILLS[i]
    name = "Skill%d" % (i + 1)
    me = BAR + "/" + name
    icon = "Art/UI/Skill" + art
    return node(name, [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), ((i - 2) * 164, 0), (150, 150)),
                       {"type": "CanvasGroup"},
                       {"type": "Skill_Button", "skillType": enum, "skillBtn": ref(me + "/Button"), "socket": ref(me),
                        "lockAnim": ref(me + "/Lock"), "lockGO": ref(me + "/Lock"), "activeFX": ref(me + "/ActiveFX"),
                        "duration": ref(me + "/Button/Fill"), "cooldownText": ref(me + "/Cooldown"),
                        "cooldownBack": ref(me + "/CooldownBack")}], [
        node("Socket", [stretch((-8, -8, -8, -8)), img("Art/UI/SkillSocket")]),
        node("ActiveFX", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (184, 184)), img("Art/UI/SkillRing"),
                          {"type": "Animator", "defaultState": "Spin", "states": [{"name": "Spin", "clip": SPIN}]}],
             active=False),
        node("Button", [stretch((6, 6, 6, 6)), img(icon, [0.32, 0.3, 0.42, 1], True),
                        {"type": "Button", "disabledColor": [1, 1, 1, 1], "pressedColor": [0.8, 0.8, 0.8, 1]}], [
            node("Fill", [stretch(), img(icon, WHITE, False, fillMethod="Radial360", fillOrigin=2, fillClockwise=True,
                                         fillAmount=0)])]),
        node("CooldownBack", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (124, 124)),
                              img("Art/UI/SkillSocket", [0, 0, 0, 0.5])], active=False),
        node("Cooldown", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (150, 60)),
                          text("", 36, WHITE, "MiddleCenter", True)], active=False),
        node("Lock", [stretch(), {"type": "Animator", "defaultState": "LockedFX",
                                  "states": [{"name": "LockedFX", "clip": LOCKED_FX}, {"name": "ChainFX", "clip": CHAIN_FX}]}], [
            node("Shade", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (138, 138)), img("Art/UI/SkillSocket", [0, 0, 0, 0.45])]),
            node("Chain", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (150, 150)), img("Art/Effects/LockChain")]),
            node("Padlock", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (70, 70)), img("Art/Effects/Lock")]),
        ]),
        node("Key", [rt((1, 0), (1, 0), (0.5, 0.5), (-12, 12), (40, 40)), img("Art/UI/SkillSocket")], [
            node("Label", [stretch(), text(str(i + 1), 24, GOLD, "MiddleCenter", True)])]),
    ])

def skill_bar():
    return node("SkillBar", [rt((0.5, 1), (0.5, 1), (0.5, 0), (0, 18), (820, 160)),
                             {"type": "SkillPage", "skillButtons": [ref(BAR + "/Skill%d" % (i + 1)) for i in range(5)]}],
                [skill_button(i) for i in range(5)])

# ---- menu animation ----------------------------------------------------------------------------
def anchor_track(a, b, length):
    return {"path": "", "component": "RectTransform", "field": "anchorMax", "sub": 1,
            "interpolation": "curve",
            "keys": [{"time": 0, "value": a, "outTangent": 0}, {"time": length, "value": b, "inTangent": 0}]}

MENU_ANIM = {"type": "Animator", "defaultState": "Normal",
             "states": [
                 {"name": "Normal", "clip": {"name": "Normal", "length": 0.01, "tracks": [
                     anchor_track(MENU_TOP, MENU_TOP, 0.01),
                     {"path": "SkillBar", "property": "active", "keys": [[0, 1]]},
                     {"path": "Header/Expander/Icon", "property": "scaleY", "keys": [[0, 1]]}]}},
                 {"name": "Expand", "clip": {"name": "Expand", "length": 0.25, "tracks": [
                     anchor_track(MENU_TOP, FULL_TOP, 0.25),
                     {"path": "SkillBar", "property": "active", "keys": [[0, 0]]},
                     {"path": "Header/Expander/Icon", "property": "scaleY", "keys": [[0, 1], [0.25, -1]]}]}},
                 {"name": "Collapse", "clip": {"name": "Collapse", "length": 0.2, "tracks": [
                     anchor_track(FULL_TOP, MENU_TOP, 0.2),
                     {"path": "SkillBar", "property": "active", "keys": [[0, 0], [0.2, 1]]},
                     {"path": "Header/Expander/Icon", "property": "scaleY", "keys": [[0, -1], [0.2, 1]]}]}}],
             "parameters": [{"name": "FullScreen", "value": False}],
             "transitions": [{"from": "Normal", "to": "Expand", "parameter": "FullScreen", "value": True},
                             {"from": "Collapse", "to": "Expand", "parameter": "FullScreen", "value": True},
                             {"from": "Expand", "to": "Collapse", "parameter": "FullScreen", "value": False}]}

def menu():
    pages = node("Pages", [rt((0, 0), (1, 1), (0.5, 0.5), (0, -5), (0, -290))], [
        ulvo_page(),
        roster_layout.hero_page(UI),
        artifact_layout.artifact_page(),
        journey_layout.dungeon_page(PAGES),
        shop_layout.shop_page(),
        settings_page(),
    ])
    return node("Menu", [rt((0, 0), (1, MENU_TOP), (0.5, 0), (0, 0), (0, 0)), MENU_ANIM], [
        node("Background", [stretch((0, 0, -12, 0)), img("Art/UI/MenuBackground", ray=True)]),
        pages, header(), tab_bar(), skill_bar()])

def layout():
    root = {"components": [
        stretch(),
        {"type": "InGameUI_Bottom", "ulvoPage": ref(ULVO), "skillPage": ref(BAR),
         "heroPage": ref(PAGES + "/HeroPage"), "artifactPage": ref(PAGES + "/ArtifactPage"),
         "dungeonPage": ref(PAGES + "/DungeonPage"), "shopPage": ref(PAGES + "/ShopPage"),
         "menuAnim": ref(MENU), "currencySide": ref(HEADER), "questText": ref(HEADER + "/Quest"),
         "mainModalWindow": ref("MainModalWindow"), "gachaAnimation": ref("MainModalWindow/GachaAnimation"),
         "legendarySummon": ref("MainModalWindow/LegendarySummon"), "prestigeBox": ref(artifact_layout.PRESTIGE),
         "startTab": ref(TABS + "/TabUlvo")},
        {"type": "MenuKeys"}],
        "children": [menu(),
                     node("MainModalWindow", [stretch(), img("Art/UI/Dim", [0, 0, 0, 0.62], True),
                                              {"type": "MainModalWindow"}],
                          [gacha_layout.capsule("MainModalWindow/GachaAnimation"),
                           roster_layout.legendary_summon(UI, ASSETS), artifact_layout.prestige_modal()]),
                     artifact_layout.ui_prestige_panel()]}
    return root

# ---- auras around ULVO ---------------------------------------------------------------------------
def aura(name, sprite, size, y, period, spin):
    return {"name": name, "active": False, "position": [0, y, 0.3], "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "size": [size, size], "sortingOrder": 0,
         "color": [1, 1, 1, 0.9]},
        {"type": "Animator", "defaultState": "Pulse", "states": [{"name": "Pulse", "clip": {
            "name": "Pulse", "length": period, "loop": True, "tracks": [
                {"path": "", "property": "rotation", "keys": [[0, 0], [period, spin]]},
                {"path": "", "property": "scale", "keys": [[0, 0.94], [period / 2, 1.06], [period, 0.94]]},
                {"path": "", "property": "alpha", "keys": [[0, 0.75], [period / 2, 1], [period, 0.75]]}]}}]}]}

def auras():
    return {"components": [{"type": "BuffEffect_ULVO", "bullsEyeEffect": ref("BullsEye"),
                            "makeItRainEffect": ref("MakeItRain"), "warCryEffect": ref("WarCry")}],
            "children": [aura("WarCry", "Art/Effects/AuraWarCry", 4.6, 1.9, 1.6, 0),
                         aura("MakeItRain", "Art/Effects/AuraMakeItRain", 4.0, 2.4, 2.4, 0),
                         aura("BullsEye", "Art/Effects/AuraBullsEye", 3.6, 1.9, 4.0, 360)]}

UI = sys.modules[__name__]
write_json(os.path.join(ASSETS, "Prefabs/UI/GameMenu_20DecNEW.tpl.json"), layout())
write_json(os.path.join(ASSETS, "Prefabs/UI/HeroCard.tpl.json"), roster_layout.hero_card(UI))
write_json(os.path.join(ASSETS, "Prefabs/UI/BarrackCard.tpl.json"), roster_layout.barrack_card(UI))
write_json(os.path.join(ASSETS, "Prefabs/Effects/SkillAuras.tpl.json"), auras())
gacha_layout.write_layouts(ASSETS)
shop_layout.write_layouts(ASSETS)
journey_layout.write_layouts(ASSETS)
artifact_layout.write_layouts(ASSETS)
print("ok")
