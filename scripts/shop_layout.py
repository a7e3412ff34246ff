# The shop's layouts: the SHOP page of the game menu, the item card and row templates, the battle
# screen's offer buttons (added to the HUD layout IngameUI_17Dec) and the house advert's card and
# banner. Used by gen_menu_layout.py, which writes every layout.
import json, os

from layout_nodes import *
from gacha_layout import clip, key_track

SHOP_CONTENT = "Menu/Pages/ShopPage/Viewport/Content"
# Two rows of cards fit the full-screen shop between the header and the tab bar.
CARD_W, CARD_H = 500, 480
ROW_H = CARD_H + 20

def shop_page():
    """The SHOP page: a title, then the rows of item cards in a scroll view."""
    content = node("Content", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                               {"type": "VerticalLayoutGroup", "spacing": 12, "padding": [20, 20, 16, 20],
                                "childControlWidth": True, "childControlHeight": True,
                                "childForceExpandWidth": True, "childForceExpandHeight": False},
                               {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [
        label("Title", "Shop", (30, -34), (700, 56), 40, WHITE, "MiddleLeft", True, amin=(0, 1)),
        label("Hint", "Chests of hero shards, paid in diamonds", (30, -84), (980, 40), 26, DIM, "MiddleLeft", amin=(0, 1)),
    ])
    viewport = node("Viewport", [stretch((0, 0, 0, 0)), img(None, [0, 0, 0, 0.001], True), {"type": "RectMask"},
                                 {"type": "ScrollRect", "content": ref(SHOP_CONTENT), "vertical": True,
                                  "horizontal": False, "scrollSensitivity": 90}], [content])
    return node("ShopPage", [stretch(), {"type": "ShopPage", "contentTransform": ref(SHOP_CONTENT)}], [viewport],
                active=False)

def shop_row():
    return {"name": "ShopLayout", "components": [
        rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, ROW_H)),
        {"type": "LayoutElement", "preferredHeight": ROW_H, "minHeight": ROW_H},
        {"type": "ShopLayout_Shop", "leftSide": ref("Left"), "rightSide": ref("Right")}],
        "children": [node("Left", [rt((0.25, 0.5), (0.25, 0.5), (0.5, 0.5), (0, 0), (CARD_W, CARD_H))]),
                     node("Right", [rt((0.75, 0.5), (0.75, 0.5), (0.5, 0.5), (0, 0), (CARD_W, CARD_H))])]}

def shop_card():
    stamp_pulse = clip("Pulse", 1.2, [key_track("", "scale", [(0, 1), (0.6, 1.08), (1.2, 1)])], loop=True)
    return {"name": "ShopItemCard", "components": [
        stretch(), img("Art/UI/Panel"),
        {"type": "ShopItemCard_Shop", "itemName": ref("Name"), "itemCostText": ref("Buy/Cost"),
         "diamondText": ref("Buy/Diamond/Amount"), "thumbnail": ref("Thumbnail"), "purchaseBtn": ref("Buy"),
         "stamp": ref("Stamp"), "diamondGO": ref("Buy/Diamond")}],
        "children": [
            node("Glow", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -165), (290, 290)), img("Art/Gacha/GlowRare", [1, 1, 1, 0.6])]),
            node("Thumbnail", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -165), (250, 250)), img("Art/Shop/HeroChest")]),
            label("Name", "", (0, -318), (460, 56), 36, WHITE, "MiddleCenter", True, amin=(0.5, 1), pivot=(0.5, 0.5)),
            node("Buy", [rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 20), (400, 96)), img("Art/UI/PriceButton", ray=True),
                         {"type": "Button", "disabledSprite": "Art/UI/PriceButtonDisabled"}], [
                node("Diamond", [stretch()], [
                    node("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-70, 4), (60, 60)), img("Art/UI/DiamondIcon")]),
                    label("Amount", "0", (30, 4), (200, 70), 44, WHITE, "MiddleCenter", True, amin=(0.5, 0.5), pivot=(0.5, 0.5))]),
                label("Cost", "", (0, 4), (360, 70), 40, WHITE, "MiddleCenter", True, amin=(0.5, 0.5), pivot=(0.5, 0.5))]),
            node("Stamp", [rt((1, 1), (1, 1), (0.5, 0.5), (-70, -70), (170, 170)), img("Art/Shop/BestValue"),
                           {"type": "Animator", "defaultState": "Pulse", "states": [stamp_pulse]}], [
                label("Label", "BEST\nVALUE", (0, 0), (100, 70), 19, INK, "MiddleCenter", True, True,
                      amin=(0.5, 0.5), pivot=(0.5, 0.5))], active=False)]}

# ---- the battle screen's offers ------------------------------------------------------------------
OFFERS = [("FreeGacha", "Gacha", "Art/Gacha/CapsuleTop", "FREE SHARD"),
          ("FreeMoney", "Money", "Art/Effects/Coin", "FREE GOLD"),
          ("FreeDiamond", "Diamond", "Art/Effects/Diamond", "FREE GEMS")]

def offer_button(name, art, icon, caption):
    bob = clip("Bob", 1.4, [key_track("", "scale", [(0, 1), (0.7, 1.1), (1.4, 1)]),
                            key_track("Icon", "rotation", [(0, -8), (0.7, 8), (1.4, -8)])], loop=True)
    return node(name, [rt((1, 1), (1, 1), (0.5, 0.5), (-114, -660), (170, 170)), img("Art/UI/Offer" + art, ray=True),
                       {"type": "Button"}, {"type": "Animator", "defaultState": "Bob", "states": [bob]}], [
        node("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 14), (90, 90)), img(icon)]),
        label("Caption", caption, (0, -104), (240, 44), 26, WHITE, "MiddleCenter", True, amin=(0.5, 0.5),
              pivot=(0.5, 0.5))], active=False)

def add_offers(hud):
    """Puts the offer buttons into the HUD layout and names them on InGameUI_Top."""
    hud["children"] = [c for c in hud["children"] if c.get("name") != "Offers"]
    hud["children"].append(node("Offers", [stretch(), {"type": "SidePopUp_InGameTop",
                                                       "popUpFreeGacha": ref("Offers/FreeGacha"),
                                                       "popUpFreeMoney": ref("Offers/FreeMoney"),
                                                       "popUpFreeDiamond": ref("Offers/FreeDiamond")}],
                                [offer_button(*o) for o in OFFERS]))
    top = next(c for c in hud["components"] if c["type"] == "InGameUI_Top")
    top["popUpSide"] = ref("Offers")
    return hud

# ---- the house advert ----------------------------------------------------------------------------
# What the game has and a player may not have met yet: the legendary heroes and the later dungeons.
ADVERT_SUBJECTS = [("Art/Heroes/Azhar", "Azhar, the Sun Lancer - a legend waiting in the chests"),
                   ("Art/Heroes/Nyxa", "Nyxa joins the fight - find her shards in the shop"),
                   ("Art/Heroes/Tharok", "Tharok rises - summon the legend in the shop"),
                   ("Art/Dungeons/VoidSpire", "The Void Spire opens its gates at stage 80"),
                   ("Art/Dungeons/EmberHalls", "The Ember Halls burn with hero shards")]

def house_advert():
    float_clip = clip("Float", 2.0, [key_track("Card/Picture", "scale", [(0, 1), (1, 1.06), (2, 1)]),
                                     key_track("Card/Glow", "scale", [(0, 1), (1, 1.2), (2, 1)]),
                                     key_track("Card/Soon", "scale", [(0, 1), (0.5, 1.08), (1, 1), (2, 1)])], loop=True)
    return {"name": "HouseAdvert", "components": [
        stretch(), img(None, [0.04, 0.03, 0.08, 0.96], True),
        {"type": "Animator", "defaultState": "Float", "states": [float_clip]},
        {"type": "AdvertCard", "picture": ref("Card/Picture"), "caption": ref("Card/Caption"),
         "countdownText": ref("Card/Countdown"), "closeButton": ref("Close"), "progressBar": ref("Card/Progress"),
         "pictures": [p for p, _ in ADVERT_SUBJECTS], "captions": [c for _, c in ADVERT_SUBJECTS]}],
        "children": [
            node("Card", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (960, 1400)), img("Art/UI/AdvertFrame")], [
                label("Sponsor", "ULVO PRESENTS", (0, -90), (800, 50), 32, DIM, "MiddleCenter", True, amin=(0.5, 1), pivot=(0.5, 0.5)),
                node("Glow", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 160), (760, 760)), img("Art/Gacha/GlowLegendary")]),
                node("Picture", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 160), (560, 560)), img("Art/Heroes/Azhar")]),
                label("Soon", "IN ULVO NOW", (0, -200), (860, 100), 76, GOLD, "MiddleCenter", True, amin=(0.5, 0.5), pivot=(0.5, 0.5)),
                label("Caption", "", (0, -320), (820, 120), 36, WHITE, "MiddleCenter", False, True, amin=(0.5, 0.5), pivot=(0.5, 0.5)),
                node("Progress", [rt((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 212), (832, 12)),
                                  img(None, GOLD, fillMethod="Horizontal", fillOrigin=0, fillAmount=0)]),
                label("Countdown", "", (0, 120), (860, 60), 34, SOFT, "MiddleCenter", True, amin=(0.5, 0), pivot=(0.5, 0.5))]),
            node("Close", [rt((1, 1), (1, 1), (0.5, 0.5), (-110, -110), (110, 110)), img("Art/UI/CloseButton", ray=True),
                           {"type": "Button"}], active=False)]}

def house_banner():
    return {"name": "HouseBanner", "components": [
        rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 120)), img(None, [0.1, 0.08, 0.18, 0.95], True)],
        "children": [node("Logo", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (90, 0), (140, 100)), img("Art/UI/Logo")]),
                     label("Text", "Legendary heroes wait in the shop's chests!", (180, 0), (860, 80), 32,
                           WHITE, "MiddleLeft", True)]}

def write_layouts(assets):
    ui = os.path.join(assets, "Prefabs/UI")
    write_json(os.path.join(ui, "ShopLayout.tpl.json"), shop_row())
    write_json(os.path.join(ui, "ShopItemCard.tpl.json"), shop_card())
    write_json(os.path.join(ui, "HouseAdvert.tpl.json"), house_advert())
    write_json(os.path.join(ui, "HouseBanner.tpl.json"), house_banner())
    hud_path = os.path.join(ui, "IngameUI_17Dec.tpl.json")
    with open(hud_path) as f:
        hud = json.load(f)
    write_json(hud_path, add_offers(hud))
