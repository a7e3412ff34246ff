# The heroes page, the owned-hero and barracks card templates and the legendary summon effect.
# gen_menu_layout.py passes itself in as `ui` (its node helpers and paths) and writes the results.
import glob, json, os

CARD_BG = "Art/UI/UpgradeRow"
RARITY_FRAME = "Art/UI/FrameNormal"  # the card replaces it with the hero's rarity frame


def portrait(ui, x, size):
    """The rarity frame with the hero's portrait inside."""
    return ui.node("Frame", [ui.rt((0, 0.5), (0, 0.5), (0.5, 0.5), (x, 0), (size, size)), ui.img(RARITY_FRAME)], [
        ui.node("Portrait", [ui.stretch((10, 10, 10, 10)), ui.img(None)])])


def hero_card(ui):
    """One owned hero: portrait, name, level, damage and the purchase button."""
    return {"components": [
        ui.rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150)), ui.img(CARD_BG),
        {"type": "LayoutElement", "preferredHeight": 150, "minHeight": 150},
        {"type": "UnlockedCard_Hero", "heroSprite": ui.ref("Frame/Portrait"), "rarityFrame": ui.ref("Frame"),
         "heroName": ui.ref("Name"), "heroLevel": ui.ref("Level"), "heroDps": ui.ref("Damage"),
         "heroUpgradeCost": ui.ref("Price/Cost"), "upgradeBtn": ui.ref("Price")}],
        "children": [
            portrait(ui, 76, 128),
            ui.label("Name", "", (156, 28), (360, 46), 34, ui.WHITE, "MiddleLeft", True),
            ui.label("Level", "Lv 0", (520, 28), (170, 46), 30, ui.GOLD, "MiddleLeft", True),
            ui.label("DamageCaption", "Damage", (156, -26), (140, 40), 26, ui.SOFT),
            ui.label("Damage", "0", (300, -26), (400, 40), 28, ui.GOLD, "MiddleLeft", True),
            ui.price_button("")]}


def barrack_card(ui):
    """One hero of the barracks: portrait, name, stars, shard progress and the evolve button."""
    stars = [ui.node("Star%d" % i, [ui.rt((0, 0.5), (0, 0.5), (0.5, 0.5), (22 + 44 * i, 0), (40, 40)),
                                     ui.img("Art/UI/Star")], active=False) for i in range(5)]
    return {"components": [
        ui.rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 160)), ui.img(CARD_BG),
        {"type": "LayoutElement", "preferredHeight": 160, "minHeight": 160},
        {"type": "BarrackCard_Hero", "cardImg": ui.ref(""), "portraitImg": ui.ref("Frame/Portrait"),
         "rarityFrame": ui.ref("Frame"), "heroName": ui.ref("Name"), "heroShard": ui.ref("Shards/Count"),
         "star": ui.ref("Stars"), "evolveBtn": ui.ref("Evolve"), "shardBar": ui.ref("Shards/Fill"),
         "shardIcon": ui.ref("Shards/Icon")}],
        "children": [
            portrait(ui, 80, 136),
            ui.label("Name", "", (166, 40), (330, 46), 34, ui.WHITE, "MiddleLeft", True),
            ui.node("Stars", [ui.rt((0, 0.5), (0, 0.5), (0, 0.5), (500, 40), (224, 44)),
                              ui.img("Art/UI/StarsPlaceholder"),
                              {"type": "StarRating", "starPlaceholder": ui.ref("Stars"),
                               "stars": [ui.ref("Stars/Star%d" % i) for i in range(5)]}], stars),
            ui.node("Shards", [ui.rt((0, 0.5), (0, 0.5), (0, 0.5), (166, -30), (540, 48)),
                               ui.img("Art/UI/ShardBarFrame")], [
                ui.node("Fill", [ui.stretch((6, 6, 6, 6)),
                                 ui.img("Art/UI/ShardBarFill", fillMethod="Horizontal", fillOrigin=0)]),
                ui.node("Icon", [ui.rt((0, 0.5), (0, 0.5), (0.5, 0.5), (0, 0), (64, 64)), ui.img(None)]),
                ui.node("Count", [ui.stretch((40, 0, 0, 2)), ui.text("0/10", 28, ui.WHITE, "MiddleCenter", True)])]),
            ui.node("Evolve", [ui.rt((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (250, 96)),
                               ui.img("Art/UI/Button", ray=True),
                               {"type": "Button", "disabledSprite": "Art/UI/ButtonDisabled"}], [
                ui.node("Label", [ui.stretch((0, 0, 0, 8)), ui.text("EVOLVE", 32, ui.WHITE, "MiddleCenter", True)])])]}


def card_list(ui, page, view, hint=None):
    """A scroll view whose content stacks cards; its content is where the cards are created."""
    content = ui.node("Content", [ui.rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                                  {"type": "VerticalLayoutGroup", "spacing": 10, "padding": [10, 10, 6, 16],
                                   "childControlWidth": True, "childControlHeight": True,
                                   "childForceExpandWidth": True, "childForceExpandHeight": False},
                                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = ui.node("Viewport", [ui.stretch(), ui.img(None, [0, 0, 0, 0.001], True), {"type": "RectMask"},
                                    {"type": "ScrollRect", "content": ui.ref(page + "/" + view + "/Viewport/Content"),
                                     "vertical": True, "horizontal": False, "scrollSensitivity": 90}], [content])
    children = [viewport] + ([hint] if hint else [])
    return ui.node(view, [ui.stretch((0, 0, 96, 0))], children)


def view_button(ui, name, caption, x):
    return ui.node(name, [ui.rt((0, 1), (0, 1), (0, 1), (x, -8), (520, 84)), ui.img("Art/UI/TabIdle", ray=True),
                          {"type": "Button", "disabledSprite": "Art/UI/TabActive", "disabledColor": [1, 1, 1, 1]}], [
        ui.node("Label", [ui.stretch((0, 0, 0, 4)), ui.text(caption, 30, ui.WHITE, "MiddleCenter", True)])])


def hero_page(ui):
    """The heroes page: owned heroes or the barracks, chosen by the two buttons at its top."""
    page = ui.PAGES + "/HeroPage"
    hint = ui.label("EmptyHint", "No heroes yet. Collect 10 shards of a hero in the barracks to unlock it.",
                    (0, -40), (960, 120), 30, ui.SOFT, "MiddleCenter", False, True, amin=(0.5, 1), pivot=(0.5, 1))
    return ui.node("HeroPage", [ui.stretch(), {
        "type": "HeroPage",
        "heroListParent": ui.ref(page + "/HeroesView/Viewport/Content"),
        "barrackListParent": ui.ref(page + "/BarracksView/Viewport/Content"),
        "heroesView": ui.ref(page + "/HeroesView"), "barracksView": ui.ref(page + "/BarracksView"),
        "heroesButton": ui.ref(page + "/HeroesButton"), "barracksButton": ui.ref(page + "/BarracksButton"),
        "heroesCaption": ui.ref(page + "/HeroesButton/Label"), "emptyHint": ui.ref(page + "/HeroesView/EmptyHint")}], [
        view_button(ui, "HeroesButton", "HEROES (0)", 14), view_button(ui, "BarracksButton", "BARRACKS", 546),
        card_list(ui, page, "HeroesView", hint), card_list(ui, page, "BarracksView")], active=False)


def legendary_pictures(assets):
    """Background and character pictures of the legendary heroes, by id - 1."""
    heroes = [json.load(open(f)) for f in sorted(glob.glob(os.path.join(assets, "VARNHeroScriptables", "*.json")))]
    legendary = sorted((h for h in heroes if h["rarity"] == "Legendary"), key=lambda h: h["id"])
    return (["Art/Effects/LegendarySummon/" + h["heroName"] for h in legendary],
            [h["heroSprite"] for h in legendary])


def sparkle(ui, i):
    x, y = [(-330, 420), (300, 360), (-260, -300), (340, -240), (0, 520), (-420, 40), (420, 60), (60, -420)][i]
    return ui.node("Sparkle%d" % i, [ui.rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, y), (90, 90)),
                                     ui.img("Art/Effects/LegendarySummon/Sparkle")])


def legendary_summon(ui, assets):
    """The effect shown over the modal window while a legendary hero is summoned."""
    backgrounds, characters = legendary_pictures(assets)
    me = "MainModalWindow/LegendarySummon"
    sparkles = [sparkle(ui, i) for i in range(8)]
    particle_tracks = []
    for i in range(8):
        delay = 0.1 * i
        particle_tracks += [
            {"path": "Sparkle%d" % i, "property": "scale", "keys": [[0, 0], [0.3 + delay, 1.3], [2, 0.4]]},
            {"path": "Sparkle%d" % i, "property": "rotation", "keys": [[0, 0], [2, 180 if i % 2 else -180]]},
            {"path": "Sparkle%d" % i, "property": "alpha", "keys": [[0, 0], [0.3 + delay, 1], [1.7, 1], [2, 0]]}]
    particles = {"type": "Animator", "defaultState": "LegendarySummon_particle", "states": [
        {"name": "LegendarySummon_particle", "clip": {"name": "LegendarySummon_particle", "length": 2,
                                                     "loop": False, "tracks": particle_tracks}}]}
    character = {"type": "Animator", "defaultState": "LegendSummon", "states": [
        {"name": "LegendSummon", "clip": {"name": "LegendSummon", "length": 2, "loop": False, "tracks": [
            {"path": "", "property": "scale", "keys": [[0, 0.4], [0.35, 1.12], [0.55, 1], [2, 1.04]]},
            {"path": "", "property": "alpha", "keys": [[0, 0], [0.3, 1], [1.75, 1], [2, 0]]}]}}]}
    return ui.node("LegendarySummon", [ui.stretch(), {
        "type": "LegendarySummonEffect", "summonBackground": ui.ref(me + "/Background"),
        "character": ui.ref(me + "/Character"), "particlesAnim": ui.ref(me + "/Particles"),
        "imageAnim": ui.ref(me + "/Character"), "backgroundList": backgrounds, "characterList": characters}], [
        ui.node("Background", [ui.stretch(), ui.img(backgrounds[0] if backgrounds else None, ray=True)]),
        ui.node("Particles", [ui.stretch(), particles], sparkles),
        ui.node("Character", [ui.rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (760, 760)),
                              ui.img(characters[0] if characters else None), character]),
        ui.label("Caption", "LEGENDARY SUMMON", (0, -560), (1000, 90), 64, ui.GOLD, "MiddleCenter", True,
                 amin=(0.5, 0.5), pivot=(0.5, 0.5))], active=False)
