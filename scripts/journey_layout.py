# The journey's parts of the game menu: the dungeons page, the dungeon card template
# (Prefabs/UI/DungeonCard) and the quest line of the menu header. Used by
# gen_menu_layout.py, which writes every layout.
import json, os

from layout_nodes import *

CARD = "Prefabs/UI/DungeonCard"
CARD_HEIGHT = 236

# A tap on a locked card rattles its chain.
LOCK_RATTLE = {"name": "LockedFX", "length": 0.5, "tracks": [
    {"path": "Chain", "property": "rotation", "keys": [[0, 0], [0.06, 9], [0.14, -9], [0.22, 6], [0.3, -6], [0.4, 2], [0.5, 0]]},
    {"path": "Padlock", "property": "positionY", "keys": [[0, 0], [0.1, 6], [0.25, -3], [0.5, 0]]}]}


def quest_line():
    """The header's quest text: the goal in progress, hidden once every quest is done."""
    # Two lines at most, shrunk to fit: a third would run into the buy-amount row below.
    return label("Quest", "", (642, -38), (320, 54), 20, GOLD, "MiddleLeft", True, True, amin=(0, 1), pivot=(0, 0.5),
                 fit=13)


def dungeon_page(path):
    """The title, then the dungeon cards in a scroll view, so that every card can be reached."""
    me = path + "/DungeonPage"
    content = node("Content", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                               {"type": "VerticalLayoutGroup", "spacing": 14, "padding": [12, 12, 6, 24],
                                "childControlWidth": True, "childControlHeight": True,
                                "childForceExpandWidth": True, "childForceExpandHeight": False},
                               {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = node("Viewport", [stretch((0, 0, 110, 0)), img(None, [0, 0, 0, 0.001], True), {"type": "RectMask"},
                                 {"type": "ScrollRect", "content": ref(me + "/Viewport/Content"), "vertical": True,
                                  "horizontal": False, "scrollSensitivity": 90}], [content])
    return node("DungeonPage", [stretch(), {"type": "DungeonPage", "contentTransform": ref(me + "/Viewport/Content")}], [
        label("Title", "Dungeons", (30, -34), (700, 56), 40, WHITE, "MiddleLeft", True, amin=(0, 1)),
        label("Hint", "Beat a dungeon's monsters and its boss for hero shards. 3 entries each per launch.",
              (30, -84), (1000, 40), 24, DIM, "MiddleLeft", amin=(0, 1)),
        viewport,
    ], active=False)


def caption(name, t, pos, size=(200, 36)):
    return label(name, t, pos, size, 24, DIM, "MiddleLeft", amin=(0, 0.5))


def value(name, pos, size=(260, 40), color=WHITE):
    return label(name, "", pos, size, 28, color, "MiddleLeft", True, amin=(0, 0.5))


def dungeon_card():
    return {"components": [
        rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, CARD_HEIGHT)),
        {"type": "LayoutElement", "preferredHeight": CARD_HEIGHT},
        img("Art/UI/Panel", [0.23, 0.2, 0.35, 1]),
        {"type": "DungeonCard_Dungeon", "dungeonNameTab": ref("Tab/Name"), "dungeonNameCard": ref("Name"),
         "levelText": ref("Level"), "rewardText": ref("Reward"), "entryText": ref("Entries"),
         "diffText": ref("Difficulty"), "dungeonThumbnail": ref("Thumbnail"), "enterDungeon": ref("Enter"),
         "lockCover": ref("Lock"), "enterLabel": ref("Enter/Label")}],
        "children": [
            node("Thumbnail", [rt((0, 0.5), None, (0, 0.5), (22, 0), (320, 192)), img()]),
            node("Tab", [rt((0, 1), None, (0, 0.5), (34, -30), (290, 44)), img("Art/UI/CurrencyPill", [0.1, 0.09, 0.16, 0.9])], [
                node("Name", [stretch((16, 16, 0, 0)), text("", 22, GOLD, "MiddleLeft", True)])]),
            label("Name", "", (366, 70), (660, 56), 40, WHITE, "MiddleLeft", True, amin=(0, 0.5)),
            label("Difficulty", "", (366, 26), (400, 36), 26, SOFT, "MiddleLeft", amin=(0, 0.5)),
            caption("LevelCaption", "Opens at stage", (366, -22)),
            value("Level", (560, -22), (160, 40), GOLD),
            caption("RewardCaption", "Reward", (366, -66)),
            value("Reward", (560, -66), (260, 40), GOLD),
            caption("EntriesCaption", "Entries", (830, 70), (180, 36)),
            label("Entries", "", (830, 30), (180, 44), 32, WHITE, "MiddleLeft", True, amin=(0, 0.5)),
            # Locked, the card is dimmed and chained at its picture; the enter button stays above the
            # cover, saying why it does not open (its press tells it too).
            node("Lock", [stretch(), img("Art/UI/Panel", [0.04, 0.03, 0.08, 0.7], True),
                          {"type": "Animator", "states": [{"name": "LockedFX", "clip": LOCK_RATTLE}]},
                          {"type": "LockChainEffect", "lockAnim": ref("Lock")}], [
                node("Chain", [rt((0, 0.5), None, (0.5, 0.5), (182, 0), (150, 150)), img("Art/Effects/LockChain")]),
                node("Padlock", [rt((0, 0.5), None, (0.5, 0.5), (182, 0), (76, 76)), img("Art/Effects/Lock")]),
            ], active=False),
            node("Enter", [rt((1, 0), None, (1, 0), (-22, 22), (220, 88)), img("Art/UI/Button", ray=True),
                           {"type": "Button", "disabledSprite": "Art/UI/ButtonDisabled"}], [
                node("Label", [stretch((8, 8, 0, 8)), text("ENTER", 30, WHITE, "MiddleCenter", True, fit=18)])]),
        ]}


def write_layouts(assets):
    path = os.path.join(assets, CARD + ".tpl.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(dungeon_card(), f, indent=1)
        f.write("\n")
