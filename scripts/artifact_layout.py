# The artifacts' and the prestige's layouts: the artifact page of the game menu, the artifact card
# (Prefabs/UI/ArtifactCard), the prestige modal inside the modal window and the developer's prestige
# panel. Used by gen_menu_layout.py, which writes every layout.
import json, os

from layout_nodes import *

ARTIFACTS = "Menu/Pages/ArtifactPage"
ARTIFACT_LIST = ARTIFACTS + "/Viewport/Content"
PRESTIGE = "MainModalWindow/PrestigeModal"
DEV_PRESTIGE = "DevPrestige"
PRESTIGE_INK = [0.93, 0.88, 1, 1]

def artifact_page():
    """The roll capsule above a scrolling list of the owned artifacts' cards."""
    roll = node("Roll", [rt((0, 1), (1, 1), (0.5, 1), (0, -96), (-60, 132)), img("Art/UI/RollCapsule", ray=True),
                         {"type": "Button", "disabledSprite": "Art/UI/RollCapsuleDisabled",
                          "disabledColor": [1, 1, 1, 1]}], [
        node("Cost", [stretch((170, 70, 10, 20)), text("", 30, WHITE, "MiddleCenter", True, True)])])
    content = node("Content", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                               {"type": "VerticalLayoutGroup", "spacing": 10, "padding": [20, 20, 6, 16],
                                "childControlWidth": True, "childControlHeight": True,
                                "childForceExpandWidth": True, "childForceExpandHeight": False},
                               {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = node("Viewport", [stretch((0, 0, 240, 0)), img(None, [0, 0, 0, 0.001], True), {"type": "RectMask"},
                                 {"type": "ScrollRect", "content": ref(ARTIFACT_LIST), "vertical": True,
                                  "horizontal": False, "scrollSensitivity": 90}], [content])
    return node("ArtifactPage", [stretch(), {"type": "ArtifactPage", "rollArtifactBtn": ref(ARTIFACTS + "/Roll"),
                                             "rollCostText": ref(ARTIFACTS + "/Roll/Cost"),
                                             "contentTransform": ref(ARTIFACT_LIST)}], [
        label("Title", "Artifacts", (30, -44), (700, 56), 40, WHITE, "MiddleLeft", True, amin=(0, 1)),
        roll, viewport], active=False)

def artifact_card():
    """One owned artifact: its framed picture with the class badge, name, level, effects and price."""
    price = node("Price", [rt((1, 0.5), (1, 0.5), (1, 0.5), (-16, 0), (250, 96)), img("Art/UI/PriceButton", ray=True),
                           {"type": "Button", "disabledSprite": "Art/UI/PriceButtonDisabled"}], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (44, 4), (50, 50)), img("Art/UI/PrestigeIcon")]),
        label("Cost", "0", (76, 4), (164, 60), 30, WHITE, "MiddleCenter", True)])
    return {"components": [
        rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 160)), img("Art/UI/ArtifactCard"),
        {"type": "LayoutElement", "preferredHeight": 160, "minHeight": 160},
        {"type": "ArtifactCard_Artifact", "portrait": ref("Portrait"), "artifactNameText": ref("Name"),
         "artifactDesc": ref("Desc"), "artifactUpgradeCostText": ref("Price/Cost"),
         "artifactLevelText": ref("Level"), "upgradeBtn": ref("Price"), "rankFrame": ref("Frame"),
         "rankText": ref("Badge/Rank")}],
        "children": [
            node("Frame", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (84, 0), (132, 132)), img("Art/UI/ArtifactFrame")]),
            node("Portrait", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (84, 0), (100, 100)), img(None)]),
            node("Badge", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (136, -46), (52, 52)), img("Art/UI/RankBadge")], [
                node("Rank", [stretch((0, 0, 0, 4)), text("", 26, INK, "MiddleCenter", True, False)])]),
            label("Name", "", (176, 40), (440, 46), 34, WHITE, "MiddleLeft", True),
            label("LevelCaption", "Lv.", (600, 40), (60, 44), 28, DIM, "MiddleRight", True),
            label("Level", "1", (666, 40), (110, 44), 30, GOLD, "MiddleLeft", True),
            node("Desc", [rt((0, 0.5), (0, 0.5), (0, 1), (176, 14), (600, 84)),
                          text("", 26, [0.6, 0.9, 0.6, 1], "UpperLeft", True, True)]),
            price]}

def prestige_modal():
    """The prestige confirmation: the stage of the last prestige against now, and the reward."""
    P = PRESTIGE
    def stage_box(name, x):
        return node(name, [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (x, -344), (360, 220)), img("Art/UI/StageBox")], [
            node("Text", [stretch((10, 10, 12, 12)), text("", 32, WHITE, "MiddleCenter", True, True)])])
    def action(name, sprite, t, x):
        return node(name, [rt((0.5, 0), (0.5, 0), (0.5, 0), (x, 60), (380, 150)), img(sprite, ray=True),
                           {"type": "Button"}], [
            node("Label", [stretch((0, 0, 0, 14)), text(t, 40, WHITE, "MiddleCenter", True)])])
    return node("PrestigeModal", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (920, 1040)),
                                  img("Art/UI/PrestigePanel", ray=True),
                                  {"type": "Prestige_Modal", "rewardText": ref(P + "/Reward"),
                                   "beforeStageText": ref(P + "/Before/Text"), "afterStageText": ref(P + "/After/Text"),
                                   "confirmBtn": ref(P + "/Confirm"), "closeBtn": ref(P + "/Close")}], [
        node("Icon", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (-200, -78), (84, 84)), img("Art/UI/PrestigeIcon")]),
        label("Title", "PRESTIGE", (0, -78), (400, 80), 56, WHITE, "MiddleCenter", True, amin=(0.5, 1), pivot=(0.5, 0.5)),
        label("Hint", "Start again at stage 1. Prestige points, diamonds, artifacts and hero shards stay.",
              (0, -200), (840, 64), 24, PRESTIGE_INK, "MiddleCenter", False, True, amin=(0.5, 1), pivot=(0.5, 0.5)),
        stage_box("Before", -232), stage_box("After", 232),
        node("Arrow", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -344), (80, 64)), img("Art/UI/StageArrow")]),
        node("RewardIcon", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -520), (110, 110)), img("Art/UI/PrestigeIcon")]),
        node("Reward", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -660), (820, 150)),
                        text("", 52, WHITE, "MiddleCenter", True, True)]),
        action("Close", "Art/UI/ButtonDisabled", "CANCEL", -210), action("Confirm", "Art/UI/Button", "PRESTIGE", 210),
    ], active=False)

def ui_prestige_panel():
    """The developer's prestige panel: the stage and relic count, and a reset without a reward."""
    P = DEV_PRESTIGE
    def button(name, sprite, t, x):
        return node(name, [rt((0.5, 0), (0.5, 0), (0.5, 0), (x, 40), (300, 120)), img(sprite, ray=True),
                           {"type": "Button"}], [
            node("Label", [stretch((0, 0, 0, 12)), text(t, 36, WHITE, "MiddleCenter", True)])])
    panel = node("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (760, 560)), img("Art/UI/Panel", ray=True)], [
        label("Caption", "DEVELOPER PRESTIGE", (0, -50), (700, 50), 30, DIM, "MiddleCenter", True, amin=(0.5, 1), pivot=(0.5, 0.5)),
        node("Stage", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (-170, -180), (320, 150)), text("", 40, WHITE, "MiddleCenter", True, True)]),
        node("Relic", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (170, -180), (320, 150)), text("", 40, GOLD, "MiddleCenter", True, True)]),
        button("Cancel", "Art/UI/ButtonDisabled", "CANCEL", -170), button("Prestige", "Art/UI/Button", "RESET", 170)])
    return node(DEV_PRESTIGE, [stretch(), img("Art/UI/Dim", [0, 0, 0, 0.62], True),
                               {"type": "UIPrestige", "relicText": ref(P + "/Panel/Relic"),
                                "stageText": ref(P + "/Panel/Stage"), "prestigeBtn": ref(P + "/Panel/Prestige"),
                                "cancelBtn": ref(P + "/Panel/Cancel")}], [panel], active=False)

def write_layouts(assets):
    path = os.path.join(assets, "Prefabs/UI/ArtifactCard.tpl.json")
    with open(path, "w") as f:
        json.dump(artifact_card(), f, indent=1)
        f.write("\n")
